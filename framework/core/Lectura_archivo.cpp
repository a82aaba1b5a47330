/*
 * Opens a file for reading and, when that fails, turns the cause into a Spanish sentence. Missing
 * files and folders are recognised beforehand; other failures are told by errno. On success the
 * file is left open and the message untouched.
 */
#include "Lectura_archivo.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

QString Razon_archivo(int numeroError)
{
    switch (numeroError) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permiso denegado");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("no existe");
    case EISDIR:
        return QStringLiteral("es una carpeta");
    case EFBIG:
    case EOVERFLOW:
        return QStringLiteral("es demasiado grande");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case ELOOP:
        return QStringLiteral("tiene demasiados enlaces");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados archivos abiertos");
    case EIO:
        return QStringLiteral("error de lectura del disco");
    default:
        return QStringLiteral("error del sistema %1").arg(numeroError);
    }
}

QString Mensaje_archivo_ilegible(const QString& ruta, int numeroError)
{
    return QStringLiteral("No se puede leer el archivo ") + ruta + QStringLiteral(": ") + Razon_archivo(numeroError);
}

bool Abre_lectura(QFile& archivo, QString& mensaje)
{
    const QFileInfo info(archivo.fileName());
    int numero = 0;
    if (!info.exists())
        numero = ENOENT;
    else if (info.isDir())
        numero = EISDIR;
    else {
        // Cleared so that a number left by an earlier call is not taken for this failure; if it is
        // still 0 afterwards, readability decides between EIO and EACCES.
        errno = 0;
        if (archivo.open(QIODevice::ReadOnly))
            return true;
        // Qt keeps only the system's text; the number is still in errno after the failed open(2).
        numero = errno != 0 ? errno : (info.isReadable() ? EIO : EACCES);
    }
    mensaje = Mensaje_archivo_ilegible(archivo.fileName(), numero);
    return false;
}
