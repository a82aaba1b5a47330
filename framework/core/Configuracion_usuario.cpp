#include "Configuracion_usuario.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "Programa.h"

QString Carpeta_usuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/qev/");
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
        if (QFile::exists(anterior) && QDir().mkpath(Carpeta_usuario()))
            QFile::copy(anterior, archivo);
    }
    return std::make_unique<QSettings>(archivo, QSettings::IniFormat);
}

QString Seccion_config(const QString& seccion)
{
    QString s = seccion;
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
    if (almacen->contains(llave))
        return almacen->value(llave);
    const QSettings maquina(Carpeta_sistema() + programa + QStringLiteral(".conf"), QSettings::IniFormat);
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
    almacen->sync();
}

void Borra_config(const QString& seccion, const QString& clave)
{
    auto almacen = Almacen_usuario();
    almacen->remove(Seccion_config(seccion) + QLatin1Char('/') + clave);
    almacen->sync();
}
