// The invoice a return refers to: its series, branch and number, its terms copied into the
// header, and the complete return of what it still has pending.
#include "selFAC_DEVOLUCION.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "Ayudas_forma.h"
#include "Factura_devolucion.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"
#include "selFAC_DEVOLUCION_comun.h"

using namespace selFAC_DEVOLUCION_comun;

// --- Invoice reference -----------------------------------------------------------------------------

Factura_referida selFAC_DEVOLUCION::Factura() const
{
    // Two branches travel here: the one that sold, from the combo, and the one that makes the
    // return, from the session. Boxes left blank give empty texts, so callers that need a full
    // reference test serie, numero and sucursal themselves.
    return {servicios().ID_EMPRESA(), Codigo(FACTURA_SUCURSAL), FACTURA_SERIE->currentText().trimmed(),
            FACTURA_NUMERO->currentText().trimmed(), servicios().ID_SUCURSAL(), encabezado()->numeroDocumento()};
}

void selFAC_DEVOLUCION::Serie_factura()
{
    // While a stored return is being read, its branch is not to be replaced by the first one of
    // the series.
    if (leyendoDev_)
        return;
    // Cleared before the series is tested, so a branch of the former series never stays beside a
    // new or blank one.
    FACTURA_SUCURSAL->clear();
    const QString serie = FACTURA_SERIE->currentText().trimmed();
    if (serie.isEmpty())
        return;
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("Select rtrim(SE.CODIGO_SUCURSAL), SU.NOMBRE_SUCURSAL From GN_SERIE SE"
                                        " Join GN_SUCURSAL SU On SU.CODIGO_EMPRESA = SE.CODIGO_EMPRESA"
                                        " And SU.CODIGO_SUCURSAL = SE.CODIGO_SUCURSAL"
                                        " Where SE.CODIGO_EMPRESA = $1 And SE.CODIGO_SERIE = $2 Order By 1"),
                         {servicios().ID_EMPRESA(), serie}, &rs}.ejecuta())
        for (; !rs.eof(); rs.siguiente())
            FACTURA_SUCURSAL->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2).trimmed());
    // The query orders by code, so the lowest branch code is the one proposed.
    if (FACTURA_SUCURSAL->count() > 0)
        FACTURA_SUCURSAL->setCurrentIndex(0);
}

void selFAC_DEVOLUCION::Lista_facturas()
{
    if (FACTURA_SERIE->currentText().trimmed().isEmpty()) {
        Mensaje_error(QStringLiteral("Para buscar una factura, debe indicar la serie a la que pertenece."));
        FACTURA_SERIE->setFocus();
        return;
    }
    // The typed text is kept aside because clear() and setCurrentIndex(-1) both empty the edit
    // box. It goes back last, and typing "12" before opening the list still leaves "12" there.
    const QString texto = FACTURA_NUMERO->currentText();
    const QStringList numeros = Numeros_factura(servicios().ID_EMPRESA(), Codigo(FACTURA_SUCURSAL),
                                                FACTURA_SERIE->currentText().trimmed(), texto);
    // Refilling the list is not a choice of the user, so the combo's signals stay silent until the
    // method ends.
    const QSignalBlocker bloqueo(FACTURA_NUMERO);
    FACTURA_NUMERO->clear();
    FACTURA_NUMERO->addItems(numeros);
    // Adding items to an empty combo makes the first one current; this undoes it, so no invoice
    // counts as chosen yet.
    FACTURA_NUMERO->setCurrentIndex(-1);
    FACTURA_NUMERO->setEditText(texto);
}

// Runs both when a number is picked from the list and when its edit ends, so one choice can bring
// it here twice. Each run reads the invoice again and writes the same terms over the header.
void selFAC_DEVOLUCION::Factura_elegida()
{
    // Only a new return takes its terms from the invoice. One being modified keeps the customer
    // and discounts it was stored with.
    if (leyendoDev_ || modo() != MODO_AGREGAR)
        return;
    const Factura_referida f = Factura();
    QLineEdit* cliente = cuadros().campo(QStringLiteral("CODIGO_CLIENTE"));
    QLineEdit* vendedor = cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"));
    // An earlier invoice may have locked these two. They are opened before the query, so a blank
    // or unknown number leaves them free to be typed.
    cliente->setEnabled(true);
    vendedor->setEnabled(true);
    Resultado rs;
    bool leida = false;
    // The tests run left to right, so an incomplete reference never reaches the database and leida
    // stays false: no message. A complete one that finds no row leaves leida true, and the message
    // follows. A failed query also leaves it false.
    if (f.serie.isEmpty() || f.numero.isEmpty() || f.sucursal.isEmpty()
        || !(leida = Sentencia_ligada{QStringLiteral("Select DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION,"
                                                     " CODIGO_CLIENTE, rtrim(CODIGO_VENDEDOR), rtrim(EXPORTACION), rtrim(CODIGO_MONEDA)"
                                                     "  From FA_FACTURA_ENC"
                                                     " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And CODIGO_SERIE = $3"
                                                     " And NUMERO_FACTURA = $4::integer"),
                                      {f.empresa, f.sucursal, f.serie, f.numero}, &rs}
                         .ejecuta())
        || rs.eof()) {
        // A number the series' branch never billed is said at once, where it was typed.
        if (leida) {
            Mensaje_error(QStringLiteral("No existe la factura ") + f.numero + QStringLiteral(" en la serie ") + f.serie
                          + QStringLiteral(" de la sucursal ") + f.sucursal + QLatin1Char('.'));
            FACTURA_NUMERO->setFocus();
            FACTURA_NUMERO->lineEdit()->selectAll();
        }
        // The complete return is judged again on this path too, or the tool could stay shown for
        // the invoice typed before.
        Analiza_devolucion_pendiente();
        return;
    }
    const QString dc = rs.texto(1), dd = rs.texto(2), dt = rs.texto(3), codigoCliente = rs.texto(4).trimmed(),
                  codigoVendedor = rs.texto(5), exportacion = rs.texto(6), moneda = rs.texto(7);
    // The customer as when it is typed, then the invoice's terms over the customer's.
    cliente->setText(codigoCliente);
    Forma_venta::cliente().Confirma_cliente();
    vendedor->setText(codigoVendedor);
    cuadros().etiqueta(QStringLiteral("desVENDEDOR"))
        ->setText(Sentencia_ligada{QStringLiteral("Select NOMBRE_VENDEDOR From GN_VENDEDOR Where CODIGO_EMPRESA = $1"
                                                  " And CODIGO_VENDEDOR = $2"),
                                   {f.empresa, codigoVendedor}}
                      .valor_unico());
    // Shown with three decimals, as the form's other percentages: 5 becomes 5.000. It must follow
    // Confirma_cliente, so that the invoice's discounts are the ones that remain.
    cuadros().campo(QStringLiteral("DESCUENTO_CLIENTE"))->setText(Porcentaje(dc));
    cuadros().campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(dd));
    cuadros().campo(QStringLiteral("DESCUENTO_TRANSACCION"))->setText(Porcentaje(dt));
    QComboBox* origen = cuadros().lista(QStringLiteral("EXPORTACION"));
    Busca_combo(origen, exportacion, true);
    origen->setEnabled(false);
    // The combo is searched by a code padded to five characters, the same five the save takes with
    // left(5): "USD" is looked up as "USD" and two spaces.
    Busca_combo(cuadros().lista(QStringLiteral("CODIGO_MONEDA")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    cliente->setEnabled(false);
    vendedor->setEnabled(false);
    Analiza_devolucion_pendiente();
}

// Shows the tool only while the return can be edited, its grid has no lines and the invoice still
// has something pending. The pending query stands last, so it is spared when one of the cheaper
// tests fails.
void selFAC_DEVOLUCION::Analiza_devolucion_pendiente()
{
    // The tool is created in Tras_diseno, after the tabs are connected in Diseno, so a tab change
    // can arrive before it exists.
    if (!completa_)
        return;
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    completa_->setVisible(edita && lineas()->grid()->filas() == 0 && Devolucion_pendiente(Factura()));
}

void selFAC_DEVOLUCION::Devolucion_Completa()
{
    // Valida_requerido returns true when the box is missing its value. The state is asked for
    // before the confirmation because it will be given to the whole of the goods.
    if (Valida_requerido(VALOR_MOTIVO_DET, pestanas().tabs(), indice_devolucion(DEV_MERCADERIA)))
        return;
    const QString pregunta = QStringLiteral(
        "Toda la mercadería de la factura asociada que esté pendiente de devolver, será incluida en esta devolución; utilizando "
        "para toda la mercadería las mismas características en: \r    a) Bodega\r    b) Ubicación\r    c) Estado de mercadería\r"
        "    d) Porcentale aplicable\rEstá seguro de continuar???");
    if (Mensaje_confirmacion(pregunta) != RESPUESTA_SI)
        return;
    for (const Pendiente_factura& l : Lineas_pendientes(Factura()))
        Linea_Grid_devolucion(false, l.producto, l.descripcion, l.unidad, l.cantidad, false);
    // The entry row is emptied once the lines are in the grid and before Aceptar starts the save.
    Limpia_entrada();
    Aceptar();
}
