#include "Ejecucion_sync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

#include "Interaccion.h"
#include "Manejo_FTP.h"
#include "Programa.h"
#include "SyncPdv_FD.h"
#include "SyncPdv_ID.h"
#include "SyncSrv_FD.h"
#include "SyncSrv_ID.h"

QString Titulo_modo(int modo)
{
    switch (modo) {
    case 1: return QStringLiteral("Generación de inicio de día");
    case 2: return QStringLiteral("Carga inicio de día");
    case 3: return QStringLiteral("Generación de fin de día");
    case 4: return QStringLiteral("Carga fin de día");
    default: return QString();
    }
}

QString Archivo_bitacora()
{
    // The user's state folder ($XDG_STATE_HOME, else ~/.local/state), which any user can write;
    // the program's folder is the package's.
    QString estado = qEnvironmentVariable("XDG_STATE_HOME");
    if (estado.isEmpty() || !QDir::isAbsolutePath(estado))
        estado = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(estado) + QStringLiteral("/qev/QEV_SYNC.Bit");
}

std::unique_ptr<Destino_sync> Destino_del_modo(const Contexto_sync& c)
{
    // The centre lays out the directories the tills fetch from; a till never makes one.
    if (c.par.copia_ftp)
        return Destino_FTP(c.par, c.pwd_ftp, c.modo == 1);
    if ((c.modo == 2 || c.modo == 3) && !c.par.path_copy.trimmed().isEmpty())
        return Destino_carpeta(c.par.path_copy);
    return nullptr;
}

void DIAL_UP_Conceta(const Contexto_sync& c, Corrida_sync& corrida)
{
    const auto casilla = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    corrida.Escribe_Bitacora(QStringLiteral("Evalua si debe marcar el Dial-Up: ") + casilla(c.par.dial_up));
    if (c.par.dial_up) {
        corrida.Escribe_Bitacora(QStringLiteral("Dial-Up conectado"));
        corrida.Escribe_Bitacora(QStringLiteral("Evalua si debe activar el directorio: ") + casilla(c.par.act_dir));
        if (c.par.act_dir && c.porMano) {
            interaccion().abreDocumento(QUrl::fromLocalFile(c.modo == 2 ? c.par.path_copy : c.par.path_ref).toString());
            corrida.Escribe_Bitacora(QStringLiteral("    Directorio activado!"));
        }
    }
    corrida.Escribe_Bitacora(QStringLiteral("Evalua si hay directorio de copia: ") + c.par.path_copy.trimmed());
    corrida.Escribe_Bitacora(QStringLiteral("Evalua si hay copia FTP: ") + casilla(c.par.copia_ftp));
}

void DIAL_UP_Desconecta(const Contexto_sync& c, Corrida_sync& corrida)
{
    if (c.par.dial_up)
        corrida.Escribe_Bitacora(QStringLiteral("Dial-Up desconectado"));
}

namespace {
// The processing folder, made private to the user when the run makes it.
bool Prepara_carpeta(const QString& carpeta, Corrida_sync& corrida)
{
    QDir dir(carpeta);
    if (!dir.exists()) {
        if (!QDir().mkpath(carpeta)) {
            corrida.Falla(QStringLiteral("No se pudo crear el directorio para proceso ") + carpeta, SYNC_PARAMETROS);
            return false;
        }
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return true;
}
} // namespace

Estado_sync Ejecuta_sync(const Contexto_sync& entrada, Corrida_sync& corrida)
{
    Contexto_sync c = entrada;
    const QString titulo = Titulo_modo(c.modo);
    if (titulo.isEmpty()) {
        corrida.Falla(QStringLiteral("El modo debe ser 1, 2, 3 o 4"), SYNC_PARAMETROS);
        return corrida.estado();
    }
    const QString refusa = Valida_Par(c.modo, c.par, c.pwd_ftp);
    if (!refusa.isEmpty()) {
        corrida.Falla(refusa, SYNC_PARAMETROS);
        return corrida.estado();
    }
    c.par.path_ref = Normaliza_carpeta(c.par.path_ref);
    c.par.path_copy = Normaliza_carpeta(c.par.path_copy);
    c.par.usr_name = c.par.usr_name.trimmed();
    Graba_par(c.modo, c.par);
    Graba_bitacora(c.bitacora);
    if (!Prepara_carpeta(c.par.path_ref, corrida))
        return corrida.estado();

    if (c.bitacora) {
        // The log's folder is its user's only, also one an earlier version made open to others.
        const QString carpeta = QFileInfo(Archivo_bitacora()).absolutePath();
        if (QFileInfo::exists(carpeta) || QDir().mkpath(carpeta)) {
            const QFileInfo datos(carpeta);
            if (datos.isDir() && !datos.isSymLink() && datos.ownerId() == ::geteuid())
                QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    corrida.Abre_Bitacora(c.bitacora, Archivo_bitacora());
    const QString asteriscos(35, QLatin1Char('*'));
    corrida.Escribe_Bitacora(asteriscos, false);
    corrida.Escribe_Bitacora(titulo.toUpper(), false);
    corrida.Escribe_Bitacora(asteriscos, false);
    // Modes 1 and 2 write the transport's lines where their transport runs (after the sets are
    // written, before the set is loaded); the end of day's steps take them from here.
    if (c.modo == 3 || c.modo == 4)
        corrida.Escribe_Bitacora(QStringLiteral("Evalua si debe marcar el Dial-Up: ") + (c.par.dial_up ? QLatin1Char('1') : QLatin1Char('0')));
    switch (c.modo) {
    case 1:
        Procesa_Srv_ID(c, corrida);
        break;
    case 2:
        Procesa_Pdv_ID(c, corrida);
        // The frame's own last step: a whole load fills the bar.
        corrida.Avanza_Progreso();
        break;
    case 3:
        corrida.Escribe_Bitacora(QStringLiteral("Procesando máquina: ") + c.maquina);
        Procesa_Pdv_FD(c, corrida);
        break;
    case 4:
        Procesa_Srv_FD(c, corrida);
        break;
    default:
        corrida.Falla(QStringLiteral("Disponible próximamente"), SYNC_PARAMETROS);
        break;
    }
    corrida.Escribe_Bitacora(QStringLiteral("Finalización de ") + titulo.toLower());
    corrida.Cierra_Bitacora();
    return corrida.estado();
}
