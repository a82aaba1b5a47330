#include "Programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>

#include <dirent.h>

#include <sys/stat.h>
#include <unistd.h>

#include "Arbol_construccion.h"
#include "Interaccion.h"
#include "Mensajes.h"
#include "Sesion.h"

namespace {
QString tituloPrograma = QStringLiteral("QEV");
QString descripcionPrograma;
} // namespace

void Define_programa(const QString& titulo, const QString& descripcion)
{
    tituloPrograma = titulo;
    descripcionPrograma = descripcion;
}

QString Titulo_programa()
{
    return tituloPrograma;
}

QString Descripcion_programa()
{
    return descripcionPrograma;
}

QString Carpeta_programa()
{
    QString carpeta = qEnvironmentVariable("QEV_HOME");
    if (carpeta.isEmpty())
        carpeta = QCoreApplication::applicationDirPath();
    carpeta = QDir::fromNativeSeparators(carpeta);
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta;
}

namespace {
// Changeable only by root and the user running the program. A folder above the program's may be
// writable by all when it is sticky (/tmp): nobody else can then rename what lies in it.
bool Solo_root_y_usuario(const struct stat& datos, bool arriba)
{
    if (datos.st_uid != 0 && datos.st_uid != ::geteuid())
        return false;
    if (S_ISLNK(datos.st_mode))
        return true;
    if ((datos.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    return arriba && S_ISDIR(datos.st_mode) && (datos.st_mode & S_ISVTX) != 0;
}

// The first entry under `carpeta` (up to `niveles` folders down: plugin folders hold their files one
// level down) that others may change; empty when none.
QString Entrada_insegura(const QByteArray& carpeta, int niveles)
{
    DIR* lista = ::opendir(carpeta.constData());
    if (!lista)
        return QString();
    QString insegura;
    while (const dirent* entrada = ::readdir(lista)) {
        const QByteArray nombre(entrada->d_name);
        if (nombre == "." || nombre == "..")
            continue;
        const QByteArray ruta = carpeta + '/' + nombre;
        struct stat datos {};
        if (::lstat(ruta.constData(), &datos) != 0)
            continue;
        if (!Solo_root_y_usuario(datos, false)) {
            insegura = QFile::decodeName(ruta);
            break;
        }
        if (S_ISDIR(datos.st_mode) && niveles > 0) {
            insegura = Entrada_insegura(ruta, niveles - 1);
            if (!insegura.isEmpty())
                break;
        }
    }
    ::closedir(lista);
    return insegura;
}
} // namespace

QString Carpeta_insegura_en(const QString& carpeta)
{
    const QString real = QFileInfo(carpeta).canonicalFilePath();
    if (real.isEmpty())
        return QString();
    struct stat datos {};
    // The folder itself: nobody else may add a file (a qt.conf, a plugin folder) or replace one.
    if (::stat(QFile::encodeName(real).constData(), &datos) != 0 || !Solo_root_y_usuario(datos, false))
        return real;
    // The folders above it: nobody else may rename them to put another folder in their place.
    for (QString arriba = QFileInfo(real).path(); ; arriba = QFileInfo(arriba).path()) {
        if (::stat(QFile::encodeName(arriba).constData(), &datos) != 0 || !Solo_root_y_usuario(datos, true))
            return arriba;
        if (arriba == QLatin1String("/"))
            break;
    }
    return Entrada_insegura(QFile::encodeName(real), 2);
}

QString Carpeta_insegura()
{
    // The executable's folder from the system, before the application object exists.
    const QString programa = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (programa.isEmpty())
        return QString();
    const QString carpeta = QFileInfo(programa).path();
    const QString exento = QStringLiteral(QEV_ARBOL_CONSTRUCCION);
    const QString arbol = exento.isEmpty() ? QString() : QFileInfo(exento).canonicalFilePath();
    if (!arbol.isEmpty() && (carpeta == arbol || carpeta.startsWith(arbol + QLatin1Char('/'))))
        return QString();
    return Carpeta_insegura_en(carpeta);
}

QString Mensaje_carpeta_insegura(const QString& carpeta)
{
    // The entry that others can change: a folder, or a file (a program, a library) inside one.
    struct stat datos {};
    const bool archivo = ::lstat(QFile::encodeName(carpeta).constData(), &datos) == 0 && !S_ISDIR(datos.st_mode);
    return (archivo ? QStringLiteral("El archivo ") : QStringLiteral("La carpeta ")) + carpeta
        + QStringLiteral(" permite que otros usuarios cambien los programas; corrija sus permisos.");
}

void Termina_sistema()
{
    sesion().cierraConexion();
    interaccion().terminaPrograma();
}

bool Abre_documento(const QString& archivo)
{
    return interaccion().abreDocumento(archivo);
}

namespace {
// A folder of this user's that nobody else may change.
bool Base_propia(const QString& carpeta)
{
    struct stat datos {};
    return ::stat(QFile::encodeName(carpeta).constData(), &datos) == 0 && S_ISDIR(datos.st_mode)
        && datos.st_uid == ::geteuid() && (datos.st_mode & 022) == 0;
}

// A real folder (no symbolic link) of this user's, which nobody else may enter or change.
bool Carpeta_propia(const QString& carpeta)
{
    const QByteArray ruta = QFile::encodeName(carpeta);
    struct stat datos {};
    if (::lstat(ruta.constData(), &datos) != 0 || !S_ISDIR(datos.st_mode) || datos.st_uid != ::geteuid())
        return false;
    if ((datos.st_mode & 077) != 0 && ::chmod(ruta.constData(), 0700) != 0)
        return false;
    return ::lstat(ruta.constData(), &datos) == 0 && (datos.st_mode & 077) == 0;
}
} // namespace

namespace {
// The private folder, or empty; `carpeta` the folder tried.
QString Carpeta_privada(QString& carpeta)
{
    // The user's own runtime folder (Qt hands it over only when it is the user's, mode 0700) and
    // our folder inside it. There is no fallback: a shared folder such as /tmp would let another
    // user put a link or a file of theirs where the program writes and opens.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Named without a final "/", which would make lstat follow a link.
    carpeta = base.isEmpty() ? QString() : base + QStringLiteral("/QEV");
    if (!carpeta.isEmpty() && Base_propia(base)) {
        const QByteArray ruta = QFile::encodeName(carpeta);
        if ((::mkdir(ruta.constData(), 0700) == 0 || errno == EEXIST) && Carpeta_propia(carpeta))
            return carpeta + QLatin1Char('/');
    }
    return QString();
}
} // namespace

QString Enchufe_programa(const QString& programa)
{
    QString carpeta;
    const QString privada = Carpeta_privada(carpeta);
    return privada.isEmpty() ? QString() : privada + programa + QStringLiteral(".sock");
}

QString Directorio_Windows()
{
    QString carpeta;
    const QString privada = Carpeta_privada(carpeta);
    if (!privada.isEmpty())
        return privada;
    Mensaje_error(QStringLiteral("No hay una carpeta privada utilizable para los archivos tomados de la base de datos")
                  + (carpeta.isEmpty() ? QStringLiteral(" (revise la variable XDG_RUNTIME_DIR).")
                                       : QStringLiteral(": ") + carpeta));
    return QString();
}

bool Es_nombre_equipo(const QString& nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9-]{1,63})*$"));
    return nombre.size() <= 255 && patron.match(nombre).hasMatch();
}

QString Nombre_PC()
{
    // QEV_NOMBRE_PC stands in for the computer's name (tests, a till's steps run elsewhere).
    const QString otro = qEnvironmentVariable("QEV_NOMBRE_PC").trimmed();
    const QString equipo = Es_nombre_equipo(otro) ? otro : QSysInfo::machineHostName().left(255).trimmed();
    return Es_nombre_equipo(equipo) ? equipo.toUpper() : QString();
}

QString Version_Windows()
{
    return QString();
}
