/*
 * Looks a setting up in the user's store first, then in the machine's file, then takes the
 * caller's default; writes and removals touch the user's store alone. Each call opens its own
 * QSettings, so no settings are held in memory between calls. A write keeps a fixed order: change
 * the value, prepare the folder, sync to disk, then narrow the file's permissions.
 */
#include "Configuracion_usuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "Programa.h"

QString Carpeta_usuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/qev/");
}

bool Prepara_carpeta_usuario()
{
    QString carpeta = Carpeta_usuario();
    // Without the final slash, path() below yields the parent folder and lstat sees a link itself;
    // with it, the system would follow the link.
    carpeta.chop(1);
    const QByteArray ruta = QFile::encodeName(carpeta);
    if (!QDir().mkpath(QFileInfo(carpeta).path()))
        return false;
    // Giving the mode here closes a new folder from its first moment. EEXIST is no failure, since
    // the checks below judge what is already there.
    if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // A folder an earlier version made open to all is closed; a link or another's folder is left.
    struct stat datos {};
    if (::lstat(ruta.constData(), &datos) != 0 || !S_ISDIR(datos.st_mode))
        return false;
    // 077 covers the group and others: 0755 leaves 055, so that folder is set to 0700.
    if (datos.st_uid == ::geteuid() && (datos.st_mode & 077) != 0)
        ::chmod(ruta.constData(), 0700);
    return true;
}

void Privado_usuario(const QString& archivo)
{
    if (!QFileInfo(archivo).absoluteFilePath().startsWith(Carpeta_usuario()))
        return;
    Prepara_carpeta_usuario();
    const QByteArray ruta = QFile::encodeName(archivo);
    struct stat datos {};
    // The owner's bits are kept and the others cleared: 0644 becomes 0600. Links are passed over,
    // as chmod would change their target.
    if (::lstat(ruta.constData(), &datos) == 0 && S_ISREG(datos.st_mode) && datos.st_uid == ::geteuid()
        && (datos.st_mode & 077) != 0)
        ::chmod(ruta.constData(), datos.st_mode & 0700);
}

QString Carpeta_sistema()
{
    return QStringLiteral("/etc/qev/");
}

std::unique_ptr<QSettings> Almacen_usuario()
{
    return Almacen_usuario(Titulo_programa());
}

std::unique_ptr<QSettings> Almacen_usuario(const QString& programa)
{
    const QString archivo = Carpeta_usuario() + programa + QStringLiteral(".conf");
    // Settings an earlier version kept under ~/.config/QEV/ come along once.
    if (!QFile::exists(archivo)) {
        const QString anterior = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/QEV/") + programa + QStringLiteral(".conf");
        // QFile::copy carries the old file's permissions over, hence the narrowing afterwards.
        if (QFile::exists(anterior) && Prepara_carpeta_usuario() && QFile::copy(anterior, archivo))
            Privado_usuario(archivo);
    }
    return std::make_unique<QSettings>(archivo, QSettings::IniFormat);
}

QString Seccion_config(const QString& seccion)
{
    QString s = seccion;
    // The percent sign goes first, or those added for the slashes would be escaped again.
    // QSettings takes "/" as a group separator, so "A/B%" is stored as "A%2FB%25".
    s.replace(QLatin1Char('%'), QStringLiteral("%25"));
    s.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    s.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return s;
}

QVariant Lee_config(const QString& seccion, const QString& clave, const QVariant& omision)
{
    return Lee_config_programa(Titulo_programa(), seccion, clave, omision);
}

QVariant Lee_config_programa(const QString& programa, const QString& seccion, const QString& clave,
                             const QVariant& omision)
{
    const QString llave = Seccion_config(seccion) + QLatin1Char('/') + clave;
    auto almacen = Almacen_usuario(programa);
    // contains() tells a stored empty value from a missing key, so the user's empty value still
    // wins over the machine's.
    if (almacen->contains(llave))
        return almacen->value(llave);
    // The machine's file, which the programs only read, is opened only when there is one (most
    // machines have none, and every window reads its settings as it opens).
    const QString archivoMaquina = Carpeta_sistema() + programa + QStringLiteral(".conf");
    if (!QFileInfo::exists(archivoMaquina))
        return omision;
    const QSettings maquina(archivoMaquina, QSettings::IniFormat);
    return maquina.value(llave, omision);
}

void Graba_config(const QString& seccion, const QString& clave, const QVariant& valor)
{
    Graba_config_programa(Titulo_programa(), seccion, clave, valor);
}

void Graba_config_programa(const QString& programa, const QString& seccion, const QString& clave, const QVariant& valor)
{
    auto almacen = Almacen_usuario(programa);
    almacen->setValue(Seccion_config(seccion) + QLatin1Char('/') + clave, valor);
    // The folder must exist, already closed, before sync writes into it; the file can be narrowed
    // only after sync has created it.
    Prepara_carpeta_usuario();
    almacen->sync();
    Privado_usuario(almacen->fileName());
}

void Borra_config(const QString& seccion, const QString& clave)
{
    auto almacen = Almacen_usuario();
    almacen->remove(Seccion_config(seccion) + QLatin1Char('/') + clave);
    Prepara_carpeta_usuario();
    almacen->sync();
    Privado_usuario(almacen->fileName());
}
