/*
 * Checks that a document has detail rows, raises its print count, then hands its report to
 * Imprime_reporte. One key serves all three steps: Agrega_llave binds it into the detail lookup
 * and the header update, and the report's selection repeats it as literals. A step that fails ends
 * the run, so a document without detail is not counted.
 */
#include "Impresion_documento.h"

#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {

// " Where <key column> = $n And ..." of the document, its values bound (the number as a number).
void Agrega_llave(const Documento_impreso& d, Sentencia_ligada& s)
{
    // Only the last entry is bound as a number: B01, ENT, 15 gives two texts, then 15. The key
    // needs at least one entry, or the Where has no condition.
    QStringList condiciones;
    for (int i = 0; i < d.llave.size(); ++i) {
        const auto& [columna, valor] = d.llave.at(i);
        condiciones << columna + QStringLiteral(" = ")
                + (i + 1 == d.llave.size() ? s.numero_ligado(valor) : s.texto_ligado(valor));
    }
    s.agrega(QStringLiteral(" Where ") + condiciones.join(QStringLiteral(" And ")));
}

} // namespace

bool Imprime_con_detalle(const Documento_impreso& d, const QString& destino)
{
    Sentencia_ligada consulta;
    consulta.agrega(QStringLiteral("Select 1 From ") + d.detalle);
    Agrega_llave(d, consulta);
    consulta.agrega(QStringLiteral(" Limit 1"));
    Resultado lineas;
    const Lectura hay = consulta.lee(lineas);
    if (hay == Lectura::Error)
        return false;
    if (hay == Lectura::SinFilas) {
        Mensaje_error(QStringLiteral("Se detectó que ") + d.articulo + QLatin1Char(' ') + d.palabra
                      + QStringLiteral(" a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR EL MOVIMIENTO SIN DETALLE DE "
                                       "PRODUCTOS"));
        return false;
    }
    Sentencia_ligada marca;
    // A null count becomes 0 + 1 = 1.
    marca.agrega(QStringLiteral("Update ") + d.encabezado + QStringLiteral(" Set CORR_IMPRESION = IsNull(CORR_IMPRESION,0) + 1"));
    Agrega_llave(d, marca);
    if (!marca.ejecuta())
        return false;
    // The report's selection formula is its own language: literals, by the helpers.
    QStringList seleccion;
    // Same order rule as in Agrega_llave. Reporte_datos refuses a selection on a table the report
    // does not read, so the report must list the header table.
    for (int i = 0; i < d.llave.size(); ++i) {
        const auto& [columna, valor] = d.llave.at(i);
        seleccion << QLatin1Char('{') + d.encabezado + QLatin1Char('.') + columna + QStringLiteral("} = ")
                + (i + 1 == d.llave.size() ? Numero_SQL(valor) : Texto_SQL(valor));
    }
    // The list is sized first, since its entries are then set by index.
    if (!d.formulas.isEmpty()) {
        Dimensiona_parametros(int(d.formulas.size()));
        for (int i = 0; i < d.formulas.size(); ++i)
            Parametros_reporte().lista[i] = d.formulas.at(i);
    }
    // Its PDF is offered under its kind and key: "Movimiento B01-ENT-15".
    QStringList llave;
    // The company is left out of the name, and padding is trimmed from the other values.
    for (const auto& [columna, valor] : d.llave)
        if (columna != QLatin1String("CODIGO_EMPRESA"))
            llave << valor.trimmed();
    const QString archivo = d.palabra.left(1).toUpper() + d.palabra.mid(1) + QLatin1Char(' ') + llave.join(QLatin1Char('-'));
    Imprime_reporte(d.reporte, seleccion.join(QStringLiteral(" And ")), d.titulo, destino, QString(), QStringLiteral("V"),
                    {.archivo = archivo});
    return true;
}
