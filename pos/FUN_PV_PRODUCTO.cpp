#include "FUN_PV_PRODUCTO.h"

#include "FUN_IN_PRODUCTO.h"
#include "Filas_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
QString Empresa()
{
    return Valor_SQL(servicios().ID_EMPRESA());
}
} // namespace

QString Busca_Producto_PV(const QString& codigo, QString& descripcion, QString& unidad, QString& cantidad)
{
    Agrega_SQL(QStringLiteral("Select CODIGO_UTILIZA From PV_PARAMETRO Where CODIGO_EMPRESA = ") + Empresa());
    const QString utiliza = Lee_valor().trimmed();
    const QString columna = utiliza == QLatin1String("S")   ? QStringLiteral("CODIGO_PRODUCTO")
                            : utiliza == QLatin1String("B") ? QStringLiteral("CODIGO_BARRAS")
                                                            : QStringLiteral("COD_PRODUCTO_PROVEEDOR");
    Agrega_SQL(QStringLiteral("Select CODIGO_PRODUCTO From PV_PRODUCTO Where CODIGO_EMPRESA = ") + Empresa());
    Agrega_SQL(QStringLiteral("   And ") + columna + QStringLiteral(" = ") + Valor_SQL(codigo));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_PRODUCTO"));
    const QString producto = Lee_valor().trimmed();
    if (producto.isEmpty()) {
        Mensaje_error(QStringLiteral("No se puede encontrar el producto relacionado a: ") + codigo
                      + QStringLiteral(", INGRESE OTRO CODIGO."));
        return QString();
    }

    Agrega_SQL(QStringLiteral("Select DESCRIPCION_PRODUCTO From PV_PRODUCTO Where CODIGO_EMPRESA = ") + Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Valor_SQL(producto));
    descripcion = Lee_valor();

    // The unit only when the product has exactly one.
    unidad.clear();
    Agrega_SQL(QStringLiteral("Select RTrim(CODIGO_UM) From PV_PRODUCTO_UM Where CODIGO_EMPRESA = ") + Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Valor_SQL(producto) + QStringLiteral(" Limit 2"));
    Resultado unidades;
    if (Lee_consulta(unidades) == Lectura::Filas && unidades.filas() == 1)
        unidad = Valor_campo(unidades, 1);
    cantidad = QStringLiteral("1");
    return producto;
}

QString Decimales_Producto_PV(const QString& producto, const QString& tipo)
{
    Agrega_SQL(QStringLiteral("Select DECIMALES_CANTIDAD, DECIMALES_PRECIO From PV_PRODUCTO Where CODIGO_EMPRESA = ")
               + Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Valor_SQL(producto.isEmpty() ? QVariant() : QVariant(producto)));
    Resultado decimales;
    if (Lee_consulta(decimales) != Lectura::Filas)
        return QStringLiteral("5");
    return Valor_campo(decimales, tipo == QLatin1String("C") ? 1 : 2);
}

int Teclado_Numerico_PV(const QKeyEvent& evento, QLineEdit* caja, bool& primeraTecla, bool& manejada,
                        const QString& producto, QString& decimales)
{
    if (decimales.isEmpty())
        decimales = Decimales_Producto_PV(producto, QStringLiteral("C"));
    return Teclado_Numerico(evento, caja, primeraTecla, manejada, servicios().ID_EMPRESA(), producto, decimales);
}
