#include "FUN_PV_PRODUCTO.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <utility>

#include <libpq-fe.h>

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
// The associated products of the last product looked up, until the line it makes takes them.
struct Asociados_buscados {
    QString empresa, producto;
    QList<QStringList> filas;
    bool hay = false;
} ultimaBusqueda;
} // namespace

namespace {
// What a lookup found for a typed code.
struct Producto_buscado {
    QString producto, descripcion, unidad, decimales;
    QList<QStringList> asociados;
};

// The till's catalogue copies change only with a start of day (the synchroniser's load, recorded in
// PV_SINCRONIZACION), so the lookups found are kept for the codes typed again, under the start of
// day they were read in. The first lookup for each document the line entry works on reads the
// catalogue again, with the start of day now loaded: another one forgets every kept answer. The
// lookups for that document then answer a code already found without asking the database.
struct Busquedas_guardadas {
    QString carga;        // the start of day the kept answers were read under
    QString documento;    // the document whose first lookup read the catalogue again
    bool vigentes = false;
    PGconn* conexion = nullptr;   // the connection that read them
    QHash<QString, Producto_buscado> productos;   // by company and typed code
} busquedas;

QString Llave_busqueda(const QString& empresa, const QString& codigo)
{
    return empresa + QChar(u'\x1f') + codigo;
}

void Toma_busqueda(const QString& empresa, const Producto_buscado& p, QString& descripcion, QString& unidad,
                   QString& cantidad, QString* decimales)
{
    descripcion = p.descripcion;
    unidad = p.unidad;
    cantidad = QStringLiteral("1");
    if (decimales)
        *decimales = p.decimales;
    ultimaBusqueda = {.empresa = empresa, .producto = p.producto, .filas = p.asociados, .hay = true};
}
// The document the next lookups are for: another one than the last reads the catalogue again.
void Documento_busquedas(const QString& documento)
{
    if (documento != busquedas.documento)
        busquedas.vigentes = false;
    busquedas.documento = documento;
}

// The lookup; `guardadas`: a code found before for the document may be answered as kept.
QString Busca_producto(const QString& codigo, QString& descripcion, QString& unidad, QString& cantidad, QString* decimales,
                       bool guardadas)
{
    ultimaBusqueda = {};
    const QString empresa = servicios().ID_EMPRESA();
    const QString llave = Llave_busqueda(empresa, codigo);
    if (guardadas && busquedas.vigentes && busquedas.conexion == sesion().conexion)
        if (const auto p = busquedas.productos.constFind(llave); p != busquedas.productos.cend()) {
            Toma_busqueda(empresa, *p, descripcion, unidad, cantidad, decimales);
            return p->producto;
        }
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select b.*, (Select s.ID_CONJUNTO::text From PV_SINCRONIZACION s"
                                        " Where s.DIRECCION = 'INICIO_DIA') From pv_busca_producto($1, $2) b"), {empresa, codigo}, &rs}.ejecuta()
        || rs.eof()) {
        Mensaje_error(QStringLiteral("No se puede encontrar el producto relacionado a: ") + codigo
                      + QStringLiteral(", INGRESE OTRO CODIGO."));
        return QString();
    }
    Producto_buscado p{.producto = rs.texto(1).trimmed(),
                       .descripcion = Valor_campo(rs, 2),
                       .unidad = Valor_campo(rs, 4),
                       .decimales = Valor_campo(rs, 3)};
    // The start of day on this connection's database: another connection (a login again, another
    // database) reads everything again.
    PGconn* c = sesion().conexion;
    const QString carga = rs.texto(8) + QChar(u'\x1f') + QString::number(quintptr(c)) + QChar(u'\x1f')
        + QString::number(c ? PQbackendPID(c) : 0) + QChar(u'\x1f') + QString::fromUtf8(c ? PQdb(c) : "");
    for (; !rs.eof(); rs.siguiente())
        if (!rs.texto(5).isEmpty())
            p.asociados << QStringList{rs.texto(5), rs.texto(6), rs.texto(7)};
    // Read now: the kept answers stand for this document while the same start of day is loaded.
    if (carga != busquedas.carga || !busquedas.vigentes) {
        if (carga != busquedas.carga)
            busquedas.productos.clear();
        busquedas.carga = carga;
        busquedas.conexion = c;
        busquedas.vigentes = true;
    }
    busquedas.productos.insert(llave, p);
    Toma_busqueda(empresa, p, descripcion, unidad, cantidad, decimales);
    return p.producto;
}
} // namespace

QString Busca_Producto_PV(const QString& codigo, QString& descripcion, QString& unidad, QString& cantidad, QString* decimales)
{
    return Busca_producto(codigo, descripcion, unidad, cantidad, decimales, false);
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
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select DECIMALES_CANTIDAD, DECIMALES_PRECIO From PV_PRODUCTO Where CODIGO_EMPRESA = ")
               + sql.valor(servicios().ID_EMPRESA()));
    sql.agrega(QStringLiteral("   And CODIGO_PRODUCTO = ") + sql.valor(QVariant(producto)));
    Resultado decimales;
    if (sql.lee(decimales) != Lectura::Filas)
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
                return Busca_producto(codigo, descripcion, unidad, cantidad, &decimales, true);
            },
            .documento = [](const QString& documento) { Documento_busquedas(documento); },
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
