#include "SyncPdv_FD.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include "Archivo_sync.h"
#include "Conexion_sync.h"
#include "Ejecucion_sync.h"
#include "Manejo_FTP.h"
#include "Tablas_fin_dia.h"

namespace {
const QString ENVIADOS = QStringLiteral("enviados/");

// The machine's set (its 16 files and its manifest) in `carpeta`, removed.
void Borra_fin_dia(const QString& carpeta, const QString& maquina)
{
    for (const QString& n : Nombres_fin_dia(maquina))
        QFile::remove(carpeta + n);
}

// The set just written into the processing folder moved into its own folder enviados/<id>/, where
// it is kept, never replaced, until the centre has posted it.
bool Guarda_fin_enviado(const QString& carpeta, const QString& maquina, const QString& id, QString& guardado)
{
    guardado = carpeta + ENVIADOS + id + QLatin1Char('/');
    if (!QDir().mkpath(guardado))
        return false;
    for (const QString& n : Nombres_fin_dia(maquina)) {
        QFile::remove(guardado + n);
        if (!QFile::rename(carpeta + n, guardado + n))
            return false;
    }
    return true;
}

// A set the till keeps until the centre has posted it: its folder and its manifest.
struct Guardado {
    QString carpeta;
    Manifiesto m;
};

// The sets kept in enviados/, the oldest first.
QList<Guardado> Guardados(const QString& carpeta)
{
    QList<Guardado> g;
    const QDir dir(carpeta + ENVIADOS);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString ruta = dir.filePath(sub) + QLatin1Char('/');
        const QStringList manifiestos = QDir(ruta).entryList({QStringLiteral("*_") + DIRECCION_FIN_DIA + QStringLiteral(".Qev")},
                                                             QDir::Files);
        Guardado x;
        x.carpeta = ruta;
        if (manifiestos.size() == 1 && Lee_manifiesto(ruta + manifiestos.first(), x.m, nullptr)
            && x.m.direccion == DIRECCION_FIN_DIA && x.m.id == sub)
            g << x;
    }
    std::sort(g.begin(), g.end(), [](const Guardado& a, const Guardado& b) { return a.m.creado < b.m.creado; });
    return g;
}

// The extraction: the till database writes the set of the rows still to send in one REPEATABLE READ
// snapshot (pv_fin_dia_extrae), so that the set is what the till held at one instant, and records
// its manifest (the files' digests) and the keys of the rows it carries; it signs that manifest,
// never a text of ours. The files are written as the database gave them, the manifest last, and
// the record kept only once they are all written. Nothing is marked here: a row is marked sent
// when the centre has posted its set. Empty when written (the manifest's id in `id`); else the message.
QString Extrae_fin_dia(Conexion_sync& c, const QString& carpeta, const QString& maquina, QString& id,
                       Corrida_sync& corrida)
{
    if (!c.ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")))
        return Error_fin_dia(c);
    QList<QStringList> filas;
    QString error, estado;
    bool ok = c.consulta(QStringLiteral("SELECT archivo, contenido FROM pv_fin_dia_extrae($1)"), {maquina}, filas);
    if (!ok) {
        error = Error_fin_dia(c, &estado);
        if (estado == QLatin1String("42501"))
            error = QStringLiteral("El usuario de esta corrida no puede generar el fin de día de la caja: el sincronizador"
                                   " entra en la caja con un administrador");
    }
    // The tables' files first, the manifest (the last row) last.
    for (int i = 0; ok && i < filas.size(); ++i) {
        const QString nombre = filas[i].value(0) == DIRECCION_FIN_DIA ? Nombre_manifiesto(maquina, DIRECCION_FIN_DIA)
                                                                     : Nombre_archivo(maquina, filas[i].value(0));
        QSaveFile archivo(carpeta + nombre);
        archivo.setDirectWriteFallback(false);
        const QByteArray datos = filas[i].value(1).toUtf8();
        ok = archivo.open(QIODevice::WriteOnly) && archivo.write(datos) == datos.size() && archivo.commit();
        if (!ok)
            error = QStringLiteral("No se pudo escribir ") + carpeta + nombre + QStringLiteral(": ") + archivo.errorString();
        else
            corrida.Avanza_Progreso();
    }
    Manifiesto m;
    if (ok && (filas.size() != Tablas_fin_dia().size() + 1
               || !Lee_manifiesto(carpeta + Nombre_manifiesto(maquina, DIRECCION_FIN_DIA), m, &error))) {
        ok = false;
        if (error.isEmpty())
            error = QStringLiteral("La caja no generó los archivos del fin de día");
    }
    if (ok && !c.ejecuta(QStringLiteral("COMMIT"))) {
        ok = false;
        error = Error_fin_dia(c);
    }
    if (!ok) {
        c.ejecuta(QStringLiteral("ROLLBACK"));
        c.toma_errores();
        Borra_fin_dia(carpeta, maquina);
        return error.isEmpty() ? QStringLiteral("No se pudo generar el fin de día") : error;
    }
    id = m.id;
    corrida.Escribe_Bitacora(QStringLiteral("Fin de día ") + m.id + QStringLiteral(" generado"));
    return QString();
}

// A kept set made ready to send again: its manifest as this till's database recorded it, signed
// now (a secret replaced since signs it too), written over the kept one; then the files checked
// against it. A set this database did not make (it was made again from a backup older than the
// set) goes as it was signed. Empty when sound, else the message; `dano` when the copy is damaged.
QString Prepara_reenvio(Conexion_sync& c, const QString& carpeta, const QString& maquina, const QString& id, bool& dano)
{
    dano = false;
    QList<QStringList> filas;
    if (!c.consulta(QStringLiteral("SELECT pv_fin_dia_manifiesto($1)"), {id}, filas))
        return Error_fin_dia(c);
    const QString texto = filas.value(0).value(0);
    if (!texto.isNull()) {
        QSaveFile archivo(carpeta + Nombre_manifiesto(maquina, DIRECCION_FIN_DIA));
        archivo.setDirectWriteFallback(false);
        const QByteArray datos = texto.toUtf8();
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size() || !archivo.commit())
            return QStringLiteral("No se pudo escribir ") + archivo.fileName() + QStringLiteral(": ") + archivo.errorString();
    }
    Manifiesto m;
    QString error = Revisa_set(carpeta, maquina, DIRECCION_FIN_DIA, PREFIJO_FIN_DIA, Tablas_fin_dia(), m);
    if (error.isEmpty() && m.id != id)
        error = QStringLiteral("su resumen es de otro fin de día");
    dano = !error.isEmpty();
    return error;
}

// What the other side holds of the machine's end of day: whether its manifest is there, and the
// centre's answer (fetched into `acuse`) when there is one.
bool Consulta_otro_lado(Destino_sync& otro, const QString& carpeta, const QString& maquina, bool& manifiesto,
                        bool& hay_acuse, Acuse_fin& acuse, Corrida_sync& corrida)
{
    QStringList nombres;
    manifiesto = hay_acuse = false;
    if (!otro.lista(maquina + QStringLiteral("_FIN_DIA"), nombres)) {
        corrida.Falla(otro.error);
        return false;
    }
    manifiesto = nombres.contains(Nombre_manifiesto(maquina, DIRECCION_FIN_DIA));
    if (!nombres.contains(Nombre_acuse(maquina)))
        return true;
    const QString local = carpeta + Nombre_acuse(maquina) + QStringLiteral(".recibido");
    QString error;
    if (!otro.baja(Nombre_acuse(maquina), local)) {
        corrida.Falla(otro.error);
        return false;
    }
    hay_acuse = Lee_acuse(local, acuse, &error);
    QFile::remove(local);
    if (!hay_acuse)
        corrida.Escribe_Bitacora(error);
    return true;
}
} // namespace

void Procesa_Pdv_FD(const Contexto_sync& contexto, Corrida_sync& corrida)
{
    const QString maquina = contexto.maquina;
    const QString carpeta = contexto.par.path_ref;
    corrida.Fija_progreso(static_cast<int>(Tablas_fin_dia().size()) + 2);
    if (maquina.isEmpty()) {
        corrida.Falla(QStringLiteral("No se pudo determinar el nombre de esta máquina"), SYNC_PARAMETROS);
        return;
    }
    // One run at a time on this till: a run started meanwhile waits here, before it looks for a
    // waiting set, so two runs never write or send the folder's set over each other. A lock left
    // by a run that died is taken over.
    QLockFile turno(carpeta + QStringLiteral("fin_dia.bloqueo"));
    turno.setStaleLockTime(0);
    if (!turno.tryLock()) {
        corrida.Escribe_Bitacora(QStringLiteral("Esperando a otro fin de día de esta caja…"));
        if (!turno.lock()) {
            corrida.Falla(QStringLiteral("No se pudo tomar el turno del fin de día en ") + carpeta);
            return;
        }
    }
    // The other side: the shared folder or the FTP directory; without either, the processing
    // folder itself is where the centre takes the set and leaves its answer.
    std::unique_ptr<Destino_sync> destino = Destino_del_modo(contexto);
    const bool propio = !destino;
    if (propio)
        destino = Destino_carpeta(carpeta);
    const QString manifiesto = Nombre_manifiesto(maquina, DIRECCION_FIN_DIA);

    // A set an earlier version left in the processing folder (not sent, or its sending not
    // finished; or, where that folder is where the centre takes it, not yet taken) is kept as any
    // set the centre has not posted.
    Manifiesto previo;
    if (QFile::exists(carpeta + manifiesto) && Lee_manifiesto(carpeta + manifiesto, previo, nullptr)
        && !QDir(carpeta + ENVIADOS + previo.id).exists()) {
        QString guardado = carpeta + ENVIADOS + previo.id + QLatin1Char('/');
        if (propio) {
            QDir().mkpath(guardado);
            for (const QString& n : Nombres_fin_dia(maquina))
                QFile::copy(carpeta + n, guardado + n);
        } else
            Guarda_fin_enviado(carpeta, maquina, previo.id, guardado);
    } else if (!propio)
        Borra_fin_dia(carpeta, maquina);

    Conexion_sync c;
    const auto conecta = [&]() {
        if (c.abierta())
            return true;
        const QString falla = c.abre(contexto.par.dsn, contexto.par.usr_name, contexto.contrasena);
        if (falla.isEmpty())
            return true;
        corrida.Falla(falla, SYNC_SIN_BASE);
        return false;
    };

    // The sets sent and not yet posted: each is marked once the centre says it posted it, sent
    // again when it set it aside or never took it, and waited for while it lies on the other side.
    // While one waits nothing new is extracted: a row travels in one set at a time.
    QStringList esperan;
    for (const Guardado& g : Guardados(carpeta)) {
        const QString& id = g.m.id;
        const QString& suya = g.m.maquina;
        bool en_otro = false, hay_acuse = false;
        Acuse_fin acuse;
        if (!Consulta_otro_lado(*destino, carpeta, suya, en_otro, hay_acuse, acuse, corrida))
            return;
        bool responde = hay_acuse && acuse.id == id && acuse.maquina.compare(suya, Qt::CaseInsensitive) == 0;
        if (responde) {
            // The answer counts only when the till's database finds it signed by the centre with the
            // till's secret; then, for a set posted, it marks the rows that set carried, if it made it.
            if (!conecta())
                return;
            QString verificado;
            const QString error = Verifica_acuse(c, acuse, verificado);
            if (!error.isEmpty()) {
                corrida.Falla((acuse.registrado ? QStringLiteral("No se pudieron marcar como enviadas las filas del fin de día ")
                                                : QStringLiteral("No se pudo comprobar la respuesta de la central sobre el fin de día "))
                              + id + QStringLiteral(": ") + error);
                return;
            }
            if (verificado.isEmpty()) {
                corrida.Escribe_Bitacora(QStringLiteral("La respuesta de la central sobre el fin de día ") + id
                                         + QStringLiteral(" no lleva una firma válida de la central; no se toma en cuenta"));
                responde = false;
            } else if (acuse.registrado) {
                corrida.Escribe_Bitacora(
                    QStringLiteral("El fin de día ") + id + QStringLiteral(" fue registrado por la central")
                    + (verificado == QLatin1String("AJENO")
                           ? QStringLiteral("; no lo generó esta base de datos de la caja (fue hecha de nuevo), que no marca nada por él")
                           : QString()));
                QDir(g.carpeta).removeRecursively();
                if (!destino->borra(Nombre_acuse(suya)))
                    corrida.Escribe_Bitacora(destino->error);
                continue;
            }
        }
        QString espera;
        if (responde && suya.compare(maquina, Qt::CaseInsensitive) != 0) {
            // Set aside, and made under another name than this till's now (a renamed till): its
            // rows, never marked, go in a new set under the new name; the copy stays aside.
            corrida.Escribe_Bitacora(QStringLiteral("El fin de día ") + id + QStringLiteral(" de ") + suya
                                     + QStringLiteral(" fue apartado por la central: ") + acuse.motivo
                                     + QStringLiteral("; sus filas irán en un nuevo fin de día de ") + maquina);
            destino->borra(Nombre_acuse(suya));
            QDir().rename(g.carpeta, carpeta + ENVIADOS + QStringLiteral("apartado-") + id);
            continue;
        }
        if (responde) {
            espera = QStringLiteral("El fin de día ") + id + QStringLiteral(" fue apartado por la central: ") + acuse.motivo
                + QStringLiteral("; se envía de nuevo");
            destino->borra(Nombre_acuse(suya));
        } else if (en_otro)
            espera = QStringLiteral("El fin de día ") + id
                + QStringLiteral(" aún no ha sido recibido por la central; se reintentará");
        else
            espera = QStringLiteral("El fin de día ") + id
                + QStringLiteral(" aún no ha sido registrado por la central; se envía de nuevo");
        corrida.Escribe_Bitacora(espera);
        esperan << espera;
        if (!en_otro) {
            // The kept copy is sent as it was made, under the manifest the database recorded; one
            // damaged here is set aside and its rows, never marked, go in a new set.
            if (!conecta())
                return;
            bool dano = false;
            const QString problema = Prepara_reenvio(c, g.carpeta, suya, id, dano);
            if (dano) {
                corrida.Falla(QStringLiteral("El fin de día ") + id + QStringLiteral(" guardado en ") + g.carpeta
                              + QStringLiteral(" está dañado (") + problema + QStringLiteral("); sus filas irán en un nuevo fin de día"));
                QDir().rename(g.carpeta, carpeta + ENVIADOS + QStringLiteral("danado-") + id);
                esperan.removeLast();
                continue;
            }
            if (!problema.isEmpty()) {
                corrida.Falla(QStringLiteral("No se pudo firmar el fin de día ") + id + QStringLiteral(": ") + problema);
                continue;
            }
            corrida.Escribe_Bitacora(QStringLiteral("Enviando a ") + destino->descripcion());
            Envia_sets(*destino, g.carpeta, {suya}, DIRECCION_FIN_DIA, PREFIJO_FIN_DIA, corrida);
        }
    }
    if (!esperan.isEmpty()) {
        corrida.Falla(esperan.join(QLatin1Char('\n')), SYNC_EN_ESPERA);
        return;
    }

    if (!conecta())
        return;
    QString error, id;
    for (int intento = 0; intento < 5; ++intento) {
        corrida.Fija_progreso(static_cast<int>(Tablas_fin_dia().size()) + 2);
        error = Extrae_fin_dia(c, carpeta, maquina, id, corrida);
        if (error.isEmpty() || !c.perdida() || !c.abre(contexto.par.dsn, contexto.par.usr_name, contexto.contrasena).isEmpty())
            break;
    }
    if (!error.isEmpty()) {
        corrida.Falla(QStringLiteral("No se generó el fin de día de ") + maquina + QStringLiteral(": ") + error);
        return;
    }
    corrida.Avanza_Progreso();
    QString guardado;
    if (!Guarda_fin_enviado(carpeta, maquina, id, guardado)) {
        corrida.Falla(QStringLiteral("No se pudo guardar el fin de día ") + id + QStringLiteral(" en ") + guardado);
        return;
    }
    corrida.Escribe_Bitacora(QStringLiteral("Enviando a ") + destino->descripcion());
    Envia_sets(*destino, guardado, {maquina}, DIRECCION_FIN_DIA, PREFIJO_FIN_DIA, corrida);
    corrida.Avanza_Progreso();
}
