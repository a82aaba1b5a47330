/*
 * Stores the path of the count file and the on/off flag of its action log, and appends that log's
 * lines. The path sits in the settings store under one section and key, while the flag has a
 * one-line text file of its own. Genera_bitacora takes the flag and the count file as arguments
 * and reads neither setting itself, so the caller's values decide. A failed write of the flag or
 * the log shows a message and returns false; a flag that cannot be read just counts as 0, no log.
 */
#include "Configuracion_INF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

#include "Detalle_espanol.h"
#include "Configuracion_usuario.h"
#include "Mensajes.h"
#include "Programa.h"
#include "Valor_texto.h"

namespace {
const QString SECCION_INF = QStringLiteral("CONFIGURACION");
const QString CLAVE_BD = QStringLiteral("BD");
// The settings file holds one short line; anything far beyond is not read to its end.
constexpr qint64 TAMANO_FLAG = 64 * 1024;
} // namespace

QString Texto_nuevo_producto()
{
    return QStringLiteral("   ** N U E V O     P R O D U C T O **");
}

QString Archivo_toma()
{
    return Lee_config(SECCION_INF, CLAVE_BD, QString()).toString();
}

void Graba_archivo_toma(const QString& ruta)
{
    Graba_config(SECCION_INF, CLAVE_BD, ruta);
}

bool Existe_archivo_toma(const QString& ruta)
{
    // Only this test works on the trimmed copy. A path stored with blanks around it passes here,
    // so whoever opens the file must trim it too. A folder of that name does not pass.
    const QString limpia = ruta.trimmed();
    return !limpia.isEmpty() && QFileInfo(limpia).isFile();
}

QString Archivo_flag_debug()
{
    return Carpeta_usuario() + Titulo_programa() + QStringLiteral(".ini");
}

int Obtenemos_flag_debug()
{
    // The user's file; until there is one, the one an earlier version kept beside the program.
    QFile archivo(Archivo_flag_debug());
    if (!QFileInfo::exists(archivo.fileName()))
        archivo.setFileName(Carpeta_programa() + Titulo_programa() + QStringLiteral(".ini"));
    if (!QFileInfo(archivo.fileName()).isFile() || !archivo.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray contenido = archivo.read(TAMANO_FLAG);
    int flag = 0;
    for (QByteArray linea : contenido.split('\n')) {
        if (linea.endsWith('\r'))
            linea.chop(1);
        // There is no early exit, so the last matching line wins. The prefix must open the line in
        // capitals. Rounding goes to the even neighbour: "DEB=0.5" gives 0 and leaves the log off,
        // while "DEB=1.5" gives 2 and turns it on.
        if (linea.startsWith("DEB="))
            flag = static_cast<int>(std::nearbyint(Numero_inicial(QString::fromUtf8(linea.mid(4)))));
    }
    return flag;
}

bool Grabamos_flag_debug(int valor)
{
    // Owner-only, as every file of the user's settings folder (made 0700 first), also over one an
    // earlier version left open to others, whose mode QSaveFile would keep.
    Prepara_carpeta_usuario();
    QSaveFile archivo(Archivo_flag_debug());
    if (archivo.open(QIODevice::WriteOnly)) {
        archivo.write("DEB=" + QByteArray::number(valor) + "\r\n");
        // QSaveFile puts the new content in place only at commit, so a write that fails before it
        // leaves the former flag file intact. The permissions come after, because they must apply
        // to the final file.
        if (archivo.commit() && QFile::setPermissions(Archivo_flag_debug(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return true;
    }
    Mensaje_error(QStringLiteral("No se pudo grabar el archivo: ") + Archivo_flag_debug() + QStringLiteral(", ")
                  + Detalle_espanol(archivo.errorString()));
    return false;
}

QByteArray Linea_bitacora(const QString& accion, const QString& bodega, const QString& ubicacion,
                          const QString& producto, const QString& identificador, const QString& um,
                          const QString& cantidad, const QString& confirmacion)
{
    const QStringList campos{accion, bodega, ubicacion, producto, identificador, um, cantidad, confirmacion};
    // An empty value still keeps its place: with no confirmation the line ends in a tab before CR
    // LF.
    return campos.join(QLatin1Char('\t')).toUtf8() + "\r\n";
}

bool Genera_bitacora(int flag, const QString& accion, const QString& bodega, const QString& ubicacion,
                     const QString& producto, const QString& identificador, const QString& um,
                     const QString& cantidad, const QString& archivo, const QString& confirmacion)
{
    // True here means that nothing failed, not that a line was written.
    if (flag == 0)
        return true;
    QFile bitacora(archivo + QStringLiteral(".Bit"));
    if (bitacora.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const QByteArray linea = Linea_bitacora(accion, bodega, ubicacion, producto, identificador, um, cantidad,
                                                confirmacion);
        // QFile buffers what it is given, so a full count from write is not enough; a full disk
        // may show only at the flush.
        if (bitacora.write(linea) == linea.size() && bitacora.flush())
            return true;
    }
    Mensaje_error(QStringLiteral("No se pudo escribir en la bitácora: ") + bitacora.fileName() + QStringLiteral(", ")
                  + Detalle_espanol(bitacora.errorString()));
    return false;
}
