#include "FUN_PV_PRODUCTO.h"

#include <QList>
#include <QStringList>
#include <utility>

#include "FUN_IN_PRODUCTO.h"
#include "Lista_seleccion.h"
#include "Listas_PV.h"
#include "Pila_valores.h"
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

namespace {
// The associated products of the last product looked up, until the line it makes takes them.
struct Asociados_buscados {
    QString empresa, producto;
    QList<QStringList> filas;
    bool hay = false;
} ultimaBusqueda;
} // namespace

QString Busca_Producto_PV(const QString& codigo, QString& descripcion, QString& unidad, QString& cantidad, QString* decimales)
{
    ultimaBusqueda = {};
    Resultado rs;
    if (!Consulta_propia(QStringLiteral("Select * From pv_busca_producto($1, $2)"), {servicios().ID_EMPRESA(), codigo}, rs)
        || rs.eof()) {
        Mensaje_error(QStringLiteral("No se puede encontrar el producto relacionado a: ") + codigo
                      + QStringLiteral(", INGRESE OTRO CODIGO."));
        return QString();
    }
    const QString producto = rs.texto(1).trimmed();
    descripcion = Valor_campo(rs, 2);
    unidad = Valor_campo(rs, 4);
    cantidad = QStringLiteral("1");
    if (decimales)
        *decimales = Valor_campo(rs, 3);
    ultimaBusqueda = {.empresa = servicios().ID_EMPRESA(), .producto = producto, .hay = true};
    for (; !rs.eof(); rs.siguiente())
        if (!rs.texto(5).isEmpty())
            ultimaBusqueda.filas << QStringList{rs.texto(5), rs.texto(6), rs.texto(7)};
    return producto;
}

bool Toma_asociados_PV(const QString& producto, QList<QStringList>& asociados)
{
    if (!ultimaBusqueda.hay || ultimaBusqueda.producto != producto || ultimaBusqueda.empresa != servicios().ID_EMPRESA())
        return false;
    asociados = std::exchange(ultimaBusqueda, {}).filas;
    return true;
}

QString Decimales_Producto_PV(const QString& producto, const QString& tipo)
{
    // No product is no row: the default, without asking.
    if (producto.isEmpty())
        return QStringLiteral("5");
    Agrega_SQL(QStringLiteral("Select DECIMALES_CANTIDAD, DECIMALES_PRECIO From PV_PRODUCTO Where CODIGO_EMPRESA = ")
               + Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Valor_SQL(QVariant(producto)));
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

Entrada_linea::Productos Productos_PV()
{
    return {.busca = [](const QString& codigo, QString& descripcion, QString& unidad, QString& cantidad, QString& decimales) {
                return Busca_Producto_PV(codigo, descripcion, unidad, cantidad, &decimales);
            },
            .decimales = [](const QString& producto, const QString& tipo) { return Decimales_Producto_PV(producto, tipo); },
            .listaProductos =
                [](QString& producto) {
                    Apila_valor(true);
                    Apila_valor(QString());
                    Lista_seleccion::muestra<lisPRODUCTO_PV>();
                    if (!Saca_valor().toBool())
                        return false;
                    producto = Saca_valor().toString();
                    return true;
                },
            .listaUnidades =
                [](const QString& producto, QString& unidad) {
                    Apila_valor(true);
                    Apila_valor(producto);
                    Lista_seleccion::muestra<lisUM_PV>();
                    if (!Saca_valor().toBool())
                        return false;
                    unidad = Saca_valor().toString();
                    return true;
                },
            .ubicaciones = QStringLiteral("PV_UBICACION")};
}
