/*
 * Builds the version text and the captions from the QEV_ macros and the program's description. The
 * overloads without arguments pass this program's own values to those that take them, so each
 * format is written once.
 */
#include "Version_programa.h"

#include "Programa.h"
#include "VersionInfo.h"

QString Texto_version(int mayor, int menor, int revision)
{
    return QString::number(mayor) + QLatin1Char('.') + QString::number(menor) + QString::number(revision);
}

QString Version_programa()
{
    return Texto_version(QEV_VERSION_MAYOR, QEV_VERSION_MENOR, QEV_VERSION_REVISION);
}

QString Producto_programa()
{
    // QStringLiteral needs the macro to expand to a string literal, not to a variable.
    return QStringLiteral(QEV_PRODUCTO);
}

QString Empresa_programa()
{
    return QStringLiteral(QEV_EMPRESA);
}

QString Derechos_programa()
{
    return QStringLiteral(QEV_COPYRIGHT);
}

QString Titulo_principal(const QString& producto, const QString& version, const QString& comentario)
{
    return producto + QStringLiteral(" [") + version + QStringLiteral("] - ") + comentario;
}

QString Titulo_principal()
{
    return Titulo_principal(Producto_programa(), Version_programa(), Descripcion_programa());
}

QString NSeccion(const QString& producto, const QString& version)
{
    // The text names a settings section, so another version number leads to another section.
    return producto + QStringLiteral(" [") + version + QStringLiteral("] - Punto de Venta");
}

QString NSeccion()
{
    return NSeccion(Producto_programa(), Version_programa());
}
