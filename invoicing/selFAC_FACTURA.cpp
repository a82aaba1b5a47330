/*
 * Sets up the sales template for invoices and adds posting, legal printing and cancelling.
 * Descripcion_factura gives the template its list, series selector and line columns, and the
 * constructor the names of the tables and routines it stores through. Opcion takes the toolbar's
 * keys: posting loads the chosen invoice, checks series and report, confirms, calls fa_facturacion
 * and then prints, while cancelling asks for a reason and calls fa_anula_factura. The methods
 * share the current series from numeracion() and the number in the NUMERO_FACTURA box. Printing
 * must follow posting, because Formato_Factura accepts only an invoice the database holds in state
 * 'F'.
 */
#include "selFAC_FACTURA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "Columnas_venta.h"
#include "Factura_legal.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {

// The stock units of the line already returned.
Forma_documento::Columna Devuelto()
{
    Forma_documento::Columna c = Columnas_venta::Numero("DEVUELTO", "Cant.ST Devuelto", "9", "10", "5", "M.DEVUELTO_ST");
    c.decimalesProducto = true;
    return c;
}

Forma_documento::Descripcion Descripcion_factura()
{
    // The key that ends the selector carries the branch: for branch 01 it is SERIE_01, so the
    // entries of two branches do not mix. It is built when the form is, from the branch in use at
    // that moment.
    return {
        .titulo = QStringLiteral("Facturas"),
        // The list joins the customer and the salesperson (an invoice without them is not listed).
        .tabla = Columnas_venta::Tabla_lista(QStringLiteral("FA_FACTURA_ENC")),
        .rutinaLectura = QStringLiteral("fa_factura_lee"),
        .columnaNumero = QStringLiteral("NUMERO_FACTURA"),
        .columnaFecha = QStringLiteral("FECHA_FACTURA"),
        .columnaEstado = QStringLiteral("ESTADO_FACTURA"),
        // The branch's active invoicing series, but those a point of sale of the branch numbers
        // (both would take numbers from copies of one range).
        .selectores = {{"SERIE", "Serie ", "CODIGO_SERIE",
                        "Select S.CODIGO_SERIE, S.DESCRIPCION_SERIE From GN_SERIE S Where S.CODIGO_EMPRESA = $1"
                        " And S.CODIGO_SUCURSAL = $2 And S.MODULO_FA = 'S' And S.ESTADO_SERIE = 'A'"
                        " And Not Exists (Select 1 From GN_PUNTO_VENTA PV Where PV.CODIGO_EMPRESA = S.CODIGO_EMPRESA"
                        " And PV.CODIGO_SUCURSAL = S.CODIGO_SUCURSAL And PV.CODIGO_SERIE = S.CODIGO_SERIE"
                        " And PV.ESTADO_PUNTO_VENTA = 'A' And PV.TIPO_PUNTO_VENTA In ('F', 'A'))",
                        QStringLiteral("SERIE_") + servicios().ID_SUCURSAL().trimmed()}},
        .etiquetaProducto = QStringLiteral("Producto a incluir en factura :"),
        .documento = QStringLiteral("factura"),
        .lineas = Columnas_venta::Lineas({}, {Columnas_venta::Correlativo(), Devuelto()}),
        .tablaLineas = QStringLiteral("FA_FACTURA_DET"),
        .procedimientoLinea = QStringLiteral("abc_fa_factura_det")};
}

} // namespace

selFAC_FACTURA::selFAC_FACTURA(QWidget* padre)
    : Forma_venta(QStringLiteral("selFAC_FACTURA"), Descripcion_factura(),
                  {.documento = QStringLiteral("factura"),
                   .tablaNit = QStringLiteral("FA_FACTURA_NIT"),
                   .tablaDescuento = QStringLiteral("FA_FACTURA_DESCUENTO"),
                   .tablaObservacion = QStringLiteral("FA_FACTURA_OBS"),
                   .eliminaLinea = QStringLiteral("fa_factura_det_elimina"),
                   .grabaLineas = QStringLiteral("abc_fa_factura_lineas"),
                   .tablaCheques = QStringLiteral("FA_FACTURA_CHEQUE"),
                   .tablaTarjetas = QStringLiteral("FA_FACTURA_TC"),
                   .tablaOtros = QStringLiteral("FA_FACTURA_OTROS")},
                  padre)
{
}

// Takes the two keys whose work differs from the template's and hands the others to the base. Both
// stop first when no document is chosen.
void selFAC_FACTURA::Opcion(const QString& clave, QAction* accion)
{
    if (clave == QLatin1String("Factura")) {
        if (Sin_documento(QStringLiteral("generar factura")))
            return;
        // Brings the chosen invoice to the form first: Genera_Factura takes the number from the
        // box, not from the list.
        Consulta_elegido();
        Genera_Factura();
    } else if (clave == QLatin1String("Anular")) {
        if (Sin_documento(QStringLiteral("anular")))
            return;
        // A row of 0 or less means none is selected. The state is the one the list shows and may
        // have aged, so this just spares the user the reason dialog; fa_anula_factura is still
        // called for the rest.
        const int fila = lista()->seleccionada();
        if (fila > 0 && lista()->texto(fila, columnaEstadoLista()).startsWith(QLatin1Char('X'))) {
            Mensaje_error(QStringLiteral("Se detectó que la factura no está disponible para: ANULAR, porque ya está anulada"));
            return;
        }
        Anula_Doc();
    } else {
        Forma_venta::Opcion(clave, accion);
    }
}

QString selFAC_FACTURA::Formato_Serie()
{
    return Formato_factura(numeracion().codigo());
}

// Whatever can stop the posting is asked before the call: first a series, then its report, then
// the user's yes. The number is trimmed once and the same value goes to the routine and the
// notices.
void selFAC_FACTURA::Genera_Factura()
{
    const QString numero = cuadros().campo(QStringLiteral("NUMERO_FACTURA"))->text().trimmed();
    if (numeracion().codigo().isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA."));
        serie()->setFocus();
        return;
    }
    // Asked before posting, so that a series without a report stops here and does not leave a
    // posted invoice that cannot be printed.
    if (Formato_Serie().isEmpty())
        return;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de generar la factura: ") + numero
                             + QStringLiteral("?  Esta operación afecta múltiples módulos."))
        != RESPUESTA_SI)
        return;
    // A refusal (no stock, posted meanwhile...) is the routine's own message, already shown.
    if (!Sentencia_ligada{QStringLiteral("CALL fa_facturacion($1, $2, $3, $4)"),
                          {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numeracion().codigo(), numero}}.ejecuta())
        return;
    // Comes after the call because Formato_Factura looks for state 'F', which an invoice not yet
    // posted lacks.
    Formato_Factura(QStringLiteral("I"));
    Mensaje_aviso(QStringLiteral("Se generó correctamente la factura: ") + numero);
    posteo().conserva(numero);
}

// Serves both the first print after posting and the reprint. The state is read again from the
// table instead of trusting the form, and a query that fails ends in the same message as an
// invoice not in state 'F'.
void selFAC_FACTURA::Formato_Factura(const QString& destino)
{
    const QString numero = cuadros().campo(QStringLiteral("NUMERO_FACTURA"))->text();
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numeracion().codigo(), numero.trimmed()};
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select 1 From FA_FACTURA_ENC Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                         " And CODIGO_SERIE = $3 And NUMERO_FACTURA = $4 And ESTADO_FACTURA = 'F'"),
                          llave, &rs}.ejecuta(true)
        || rs.eof()) {
        Mensaje_error(QStringLiteral("Se detectó que la factura no esta FACTURADA por lo que no podrá emitir la impresión o "
                                     "reimpresión del documento."));
        return;
    }
    // Looked up here too, since a reprint does not pass through Genera_Factura.
    const QString formato = Formato_Serie();
    if (formato.isEmpty())
        return;
    Imprime_factura_legal(formato, numeracion().codigo(), numero, destino);
}

void selFAC_FACTURA::Anula_Doc()
{
    const QString numero = cuadros().campo(QStringLiteral("NUMERO_FACTURA"))->text().trimmed();
    QString motivo, observacion;
    // Fills motivo and observacion; on false the invoice is left untouched.
    if (!posteo().pide_anulacion(numero, QStringLiteral("ANFAC"), false, motivo, observacion))
        return;
    // An observation of blanks goes as null, any other as it was typed, untrimmed.
    if (!Sentencia_ligada{QStringLiteral("CALL fa_anula_factura($1, $2, $3, $4, $5, $6)"),
                          {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numeracion().codigo(), numero, motivo,
                           observacion.trimmed().isEmpty() ? QVariant() : QVariant(observacion)}}.ejecuta())
        return;
    // Reached only when the routine succeeded, so a refused cancelling does not reach the list.
    posteo().refresca(numero, QStringLiteral("Anulado"));
}
