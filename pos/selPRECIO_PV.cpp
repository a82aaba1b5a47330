/*
 * Maintains prices whose key is four codes: product, unit, currency and level. The description
 * holds the fields and pick lists, but the unit depends on the product, so the form supplies its
 * list and its description itself. A change in either box looks the description up again, and
 * Llave_propia completes the key from the selected row of the list.
 */
#include "selPRECIO_PV.h"

#include <QLabel>

#include "Campos_PV.h"
#include "ListaRegistros.h"
#include "Listas_PV.h"
#include "Filas_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString PRODUCTO = QStringLiteral("CODIGO_PRODUCTO");
const QString UNIDAD = QStringLiteral("CODIGO_UM");

// The unit's list needs the product typed in the form, which a free function cannot see; the form
// passes it in as a callback.
Forma_catalogo::Descripcion Descripcion_PRECIO_PV(const std::function<int()>& unidades)
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Precios");
    d.tabla = QStringLiteral("PV_LISTA_PRECIO");
    d.proporcion = true;
    d.sinPermisos = true;
    // Works on a copy of the field and makes it a required key. The expression comes from the
    // column's own name, so CODIGO_UM is listed as Rtrim(CODIGO_UM).
    auto llave = [](Campo c, const char* titulo, int ancho) {
        c.requerido = true;
        c.edicion = Edicion::Llave;
        c.titulo = QString::fromUtf8(titulo);
        c.ancho = ancho;
        c.expresion = QStringLiteral("Rtrim(%1)").arg(c.columna);
        return c;
    };
    Campo producto{.columna = PRODUCTO, .etiqueta = "Producto :", .tipo = Campo::Codigo, .largo = 30, .mayusculas = true,
                   .consulta = "SELECT DESCRIPCION_PRODUCTO FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO = $1 AND CODIGO_EMPRESA = $2",
                   .lista = [] {
                       // The list's arguments go on the shared stack before it opens, in the same
                       // order as in Lista_unidades: the false first, the text last.
                       Apila_valor(false);
                       Apila_valor(QString());
                       return Lista_seleccion::muestra<lisPRODUCTO_PV>();
                   }};
    // The unit's description depends on the product too: the form looks it up (Describe_unidad).
    Campo unidad{.columna = UNIDAD, .etiqueta = "Unidad de medida :", .tipo = Campo::Codigo, .largo = 5, .mayusculas = true,
                 .lista = unidades};
    d.campos = {
        llave(producto, "Producto", 1500),
        llave(unidad, "U.M.", 705),
        llave(Caja_moneda_PV(QString(), true, true), "Moneda", 705),
        llave(Caja_nivel_PV(QString(), true, true), "Nivel", 705),
        {.columna = "PRECIO_VENTA", .etiqueta = "Precio :", .tipo = Campo::Numero, .largo = 10, .decimales = 4,
         .requerido = true, .noCero = true, .mensajeCero = "Ingrese un valor mayor a CERO (0)", .titulo = "Precio",
         .ancho = 1500, .alineacion = 1},
    };
    return d;
}
} // namespace

// The description is built before the base is constructed, so the lambda only captures this here;
// calling it needs the finished form.
selPRECIO_PV::selPRECIO_PV(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selPRECIO_PV"), Descripcion_PRECIO_PV([this] { return Lista_unidades(); }), padre)
{
}

void selPRECIO_PV::Controles_propios(QGridLayout*)
{
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == PRODUCTO || nombre == UNIDAD)
            Describe_unidad();
    });
}

// Opens the units of the product now in its box. Without a product it reports the error, moves the
// focus there, leaves a lone false on the stack and returns 0 without opening the list.
int selPRECIO_PV::Lista_unidades()
{
    const QString producto = campos()->valor(PRODUCTO);
    if (producto.isEmpty()) {
        // Nothing on the stack: the box takes no value.
        Mensaje_error(QStringLiteral("Debe ingresar un valor en el código del producto"));
        if (QWidget* w = control(PRODUCTO))
            w->setFocus();
        Apila_valor(false);
        return 0;
    }
    Apila_valor(false);
    Apila_valor(producto);
    return Lista_seleccion::muestra<lisUM_PV>();
}

void selPRECIO_PV::Describe_unidad()
{
    QLabel* etiqueta = campos()->descripcion(UNIDAD);
    if (!etiqueta)
        return;
    const QString producto = campos()->valor(PRODUCTO);
    const QString unidad = campos()->valor(UNIDAD);
    // Stays empty when either code is missing or the query yields no text, so the label never
    // keeps the description of an earlier unit.
    QString texto;
    if (!producto.isEmpty() && !unidad.isEmpty()) {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("Select DESCRIPCION_UM From PV_PRODUCTO_UM Where CODIGO_EMPRESA = ")
                   + sql.valor(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_PRODUCTO = ") + sql.valor(producto)
                   + QStringLiteral(" And CODIGO_UM = ") + sql.valor(unidad));
        texto = sql.valor_unico();
    }
    etiqueta->setText(texto);
}

void selPRECIO_PV::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    // The list's row: the product is its first column, unit, currency and level the next three.
    const int fila = lista()->seleccionada();
    const QStringList columnas = {UNIDAD, QStringLiteral("CODIGO_MONEDA"), QStringLiteral("CODIGO_NIVEL_PRECIO")};
    // Column i + 2 pairs each name with its list column: unit 2, currency 3, level 4. This follows
    // the order of campos, so both must change together. With no row selected the three values are
    // empty texts.
    for (int i = 0; i < columnas.size(); ++i)
        llave << qMakePair(columnas.at(i), QVariant(fila > 0 ? lista()->texto(fila, i + 2).trimmed() : QString()));
}
