/*
 * Makes one label request out of a company and a product code with two reads. The company's
 * setting picks the product column that serves as barcode text; that column and the description
 * are then read and handed to Imprime_etiqueta. The order is fixed, because the second statement
 * is built around the column name the first read yields.
 */
#include "Etiquetas_producto.h"

#include "Imprime_etiqueta.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"

namespace {

// The product column printed as the barcode text, by the code the company types.
QString Columna_barras(const QString& utiliza)
{
    if (utiliza == QLatin1String("S"))
        return QStringLiteral("CODIGO_PRODUCTO");
    if (utiliza == QLatin1String("B"))
        return QStringLiteral("CODIGO_BARRAS");
    if (utiliza == QLatin1String("P"))
        return QStringLiteral("COD_PRODUCTO_PROVEEDOR");
    // An unknown or empty code gives an empty name, which the caller takes as a missing setting.
    return QString();
}

} // namespace

bool Imprime_etiquetas_producto(const QString& empresa, const QString& producto, int copias)
{
    Sentencia_ligada utiliza;
    utiliza.agrega(QStringLiteral("Select CODIGO_UTILIZA from IN_PARAMETRO where CODIGO_EMPRESA = ") + utiliza.valor(empresa));
    Resultado parametro;
    const Lectura lectura = utiliza.lee(parametro);
    if (lectura == Lectura::Error)
        return false;
    // No parameter row and an unusable code both end as an empty column, so they share one
    // message.
    const QString columna = lectura == Lectura::Filas ? Columna_barras(parametro.texto(1).trimmed()) : QString();
    if (columna.isEmpty()) {
        Mensaje_error(QStringLiteral("No se encontraron los parámetros de inventario de la empresa, IMPOSIBLE IMPRIMIR "
                                     "LAS ETIQUETAS."));
        return false;
    }
    // The column is one of the three names above, never a text of the database's.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select Ltrim(Rtrim(") + columna + QStringLiteral("))"));
    s.agrega(QStringLiteral("     , DESCRIPCION_PRODUCTO"));
    s.agrega(QStringLiteral("  From IN_PRODUCTO"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.valor(empresa));
    s.agrega(QStringLiteral("   And CODIGO_PRODUCTO = ") + s.valor(producto));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return false;
    // A named variable, because Imprime_etiqueta takes the file name by reference and may replace
    // it.
    QString archivo = QStringLiteral("Datamax.txt");
    return Imprime_etiqueta(producto, rs.texto(1), rs.texto(2), copias, archivo);
}
