/*
 * Finds the report a series prints its invoices with and sends an invoice to it. Formato_factura
 * gives the report name that Imprime_factura_legal takes. Both work with the company and branch of
 * the session, so the series must be one of that branch. The report's formulas travel in a
 * parameter list outside these functions, filled just before the print.
 */
#include "Factura_legal.h"

#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

QString Formato_factura(const QString& serie)
{
    Resultado rs;
    QString formato;
    // A failed query, an unknown series and a blank format all end in the same message and an
    // empty name.
    if (Sentencia_ligada{QStringLiteral("Select FORMATO_FA From GN_SERIE Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                        " And CODIGO_SERIE = $3"),
                         {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), serie}, &rs}.ejecuta(true)
        && !rs.eof())
        formato = rs.texto(1).trimmed();
    if (formato.isEmpty())
        Mensaje_error(QStringLiteral("Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que "
                                     "tenga formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE"));
    return formato;
}

void Imprime_factura_legal(const QString& formato, const QString& serie, const QString& numero, const QString& destino)
{
    // The list is sized before positions 0 to 3 are written; another formula needs a larger size
    // here.
    Dimensiona_parametros(4);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
    Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(servicios().ID_SUCURSAL());
    Parametros_reporte().lista[2] = QStringLiteral("_serie=") + Texto_SQL(serie);
    Parametros_reporte().lista[3] = QStringLiteral("_num_docto=") + Numero_SQL(numero.trimmed());
    // The print counts when it goes out (to the printer, or from the preview to a printer or a PDF),
    // never when no printer could take it; the counting refuses a re-print without its right.
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), serie, numero.trimmed()};
    // Series "A" and number "15" give the file name "Factura A-15". The key is captured by copy
    // because the callback may run from the preview, after this function's variables are gone.
    Imprime_reporte(formato, QString(), QStringLiteral("Factura legal"), destino, QString(), QStringLiteral("V"),
                    {.archivo = QStringLiteral("Factura ") + serie.trimmed() + QLatin1Char('-') + numero.trimmed(),
                     .alSalir = [llave] {
                         return Sentencia_ligada{QStringLiteral("CALL fa_cuenta_impresion($1, $2, $3, $4)"), llave}.ejecuta();
                     }});
}
