#include "Configuracion_usuario.h"

#include <memory>

#include "Programa.h"

namespace {
std::unique_ptr<QSettings> Almacen()
{
    return std::make_unique<QSettings>(QStringLiteral("QEV"), Titulo_programa());
}
} // namespace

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
    auto almacen = Almacen();
    return almacen->value(Seccion_config(seccion) + QLatin1Char('/') + clave, omision);
}

void Graba_config(const QString& seccion, const QString& clave, const QVariant& valor)
{
    auto almacen = Almacen();
    almacen->setValue(Seccion_config(seccion) + QLatin1Char('/') + clave, valor);
    almacen->sync();
}

void Borra_config(const QString& seccion, const QString& clave)
{
    auto almacen = Almacen();
    almacen->remove(Seccion_config(seccion) + QLatin1Char('/') + clave);
    almacen->sync();
}
