#include "Programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include "Interaccion.h"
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

void Termina_sistema()
{
    sesion().cierraConexion();
    interaccion().terminaPrograma();
}

bool Abre_documento(QWidget*, const QString& archivo)
{
    return interaccion().abreDocumento(archivo);
}

QString Directorio_Windows()
{
    // A private per-user folder (XDG runtime folder, owner-only) for files taken from the database.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString carpeta = base + QStringLiteral("/QEV/");
    QDir().mkpath(carpeta);
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return carpeta;
}

bool Es_nombre_equipo(const QString& nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9-]{1,63})*$"));
    return nombre.size() <= 255 && patron.match(nombre).hasMatch();
}

QString Nombre_PC()
{
    const QString equipo = QSysInfo::machineHostName().left(255).trimmed();
    return Es_nombre_equipo(equipo) ? equipo : QString();
}

QString Version_Windows()
{
    return QString();
}
