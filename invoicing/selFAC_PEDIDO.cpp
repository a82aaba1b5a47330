/*
 * Sets up the sales template for orders and adds the reservation tab, the conversion to an
 * invoice, cancelling and the order's print. Saving runs through the template's hooks:
 * Valida_encabezado checks the reservation, Tras_lineas stores it and Tras_guardar returns to its
 * tab, with reservaGrabada_ carrying the outcome from the second to the third. Serie_cambio shows
 * the invoice number box for a manual series, and Genera_Factura reads that box when it calls
 * fa_pedido_a_factura. Cancelling and deleting a line touch reservations and order in one
 * transaction. reserva_ is made by a callback given to the template and must exist before the
 * modes are applied.
 */
#include "selFAC_PEDIDO.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Caja_codigo.h"
#include "Catalogo_iconos.h"
#include "Columnas_venta.h"
#include "Derechos_venta.h"
#include "Entrada_linea.h"
#include "Factura_legal.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Reserva_pedido.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "parMOTIVO.h"

namespace {

// Uses $1 to $3, so what a statement adds starts at $4, and its values must begin with company,
// branch and number in this order.
const QString LLAVE_PEDIDO = QStringLiteral("CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And NUMERO_PEDIDO = $3");

Forma_documento::Descripcion Descripcion_pedido()
{
    return {
        .titulo = QStringLiteral("Pedidos"),
        // The list joins the customer and the salesperson (an order without them is not listed).
        .tabla = Columnas_venta::Tabla_lista(QStringLiteral("FA_PEDIDO_ENC")),
        .rutinaLectura = QStringLiteral("fa_pedido_lee"),
        .columnaNumero = QStringLiteral("NUMERO_PEDIDO"),
        .columnaFecha = QStringLiteral("FECHA_PEDIDO"),
        .columnaEstado = QStringLiteral("ESTADO_PEDIDO"),
        // The series the invoices are made in: the branch's active ones, but a point of sale's
        // (as the invoices'); not a part of the order's key.
        .selectores = {{.nombre = "SERIE",
                        .etiqueta = "Serie ",
                        .columna = "CODIGO_SERIE",
                        .consulta = "Select S.CODIGO_SERIE, S.DESCRIPCION_SERIE From GN_SERIE S Where S.CODIGO_EMPRESA = $1"
                                    " And S.CODIGO_SUCURSAL = $2 And S.MODULO_FA = 'S' And S.ESTADO_SERIE = 'A'"
                                    " And Not Exists (Select 1 From GN_PUNTO_VENTA PV Where PV.CODIGO_EMPRESA = S.CODIGO_EMPRESA"
                                    " And PV.CODIGO_SUCURSAL = S.CODIGO_SUCURSAL And PV.CODIGO_SERIE = S.CODIGO_SERIE"
                                    " And PV.ESTADO_PUNTO_VENTA = 'A' And PV.TIPO_PUNTO_VENTA In ('F', 'A'))",
                        .configuracion = QStringLiteral("SERIE_") + servicios().ID_SUCURSAL().trimmed(),
                        .llave = false}},
        .etiquetaProducto = QStringLiteral("Producto a incluir en pedido :"),
        .documento = QStringLiteral("pedido"),
        .lineas = Columnas_venta::Lineas_reserva(),
        .tablaLineas = QStringLiteral("FA_PEDIDO_DET"),
        .procedimientoLinea = QStringLiteral("abc_fa_pedido_det")};
}

Forma_venta::Catalogos Catalogos_pedido()
{
    Forma_venta::Catalogos c;
    c.encabezado = QStringLiteral("FA_PEDIDO_ENC");
    // The aliases C, V and E in the columns below must be those of the query the template puts
    // them in.
    c.procedimiento = QStringLiteral("abc_fa_pedido_enc");
    // The origin shown on the billing tab is the quotation it was made from.
    c.lectura = QStringLiteral(
        "C.NOMBRE_CLIENTE, C.UBICACION_CLIENTE, V.NOMBRE_VENDEDOR, E.NUMERO_COTIZACION");
    c.sinColumnas = {QStringLiteral("FECHA_AUTORIZACION"), QStringLiteral("USUARIO_AUTORIZACION"), QStringLiteral("MONTO_DEVOLUCION")};
    c.secuencia = QStringLiteral("fa_correlativo");
    c.argumentosSecuencia = {QStringLiteral("P")};
    return c;
}

} // namespace

// Hands the template the order's tables, states and callbacks. State R shares the Facturado box
// with F but remains editable like P. The query in puertaPagos finds goods lines whose reservation
// differs from what is left to invoice: with 10 ordered and 4 invoiced, RESERVA_ST must be 6, and
// 5 makes the line turn up. The callbacks that read and focus the reservation use reserva_
// untested, so the one that creates it has to run before them.
selFAC_PEDIDO::selFAC_PEDIDO(QWidget* padre)
    : Forma_venta(QStringLiteral("selFAC_PEDIDO"), Descripcion_pedido(),
                  {.documento = QStringLiteral("pedido"),
                   .articulo = QStringLiteral("el"),
                   .noEditable = QStringLiteral("PEDIDO"),
                   .tablaNit = QStringLiteral("FA_PEDIDO_NIT"),
                   .tablaDescuento = QStringLiteral("FA_PEDIDO_DESCUENTO"),
                   .tablaObservacion = QStringLiteral("FA_PEDIDO_OBS"),
                   .eliminaLinea = QStringLiteral("fa_pedido_det_elimina"),
                   .tablaCheques = QStringLiteral("FA_PEDIDO_CHEQUE"),
                   .tablaTarjetas = QStringLiteral("FA_PEDIDO_TC"),
                   .tablaOtros = QStringLiteral("FA_PEDIDO_OTROS"),
                   .catalogos = Catalogos_pedido(),
                   .eliminable = true,
                   .casillaPendiente = QStringLiteral("Pedido"),
                   .clavePendiente = QStringLiteral("Pedi"),
                   .casillas = {{QStringLiteral("Facturado"), QStringLiteral("Fact"), {QStringLiteral("F"), QStringLiteral("R")}},
                                {QStringLiteral("Anulado"), QStringLiteral("Anul"), {QStringLiteral("X")}}},
                   .estados = {{QStringLiteral("P"), QStringLiteral("P: Pedido"), QStringLiteral("P: Pedido")},
                               {QStringLiteral("F"), QStringLiteral("F: Totalmente facturado"), QStringLiteral("F: Fact.TOTAL")},
                               {QStringLiteral("R"), QStringLiteral("R: Parcialmente facturado"), QStringLiteral("R: Fact.PARCIAL")},
                               {QStringLiteral("X"), QStringLiteral("X: Anulado"), QStringLiteral("X: Anulado")}},
                   .anchoEstado = 2025,
                   .editables = {QStringLiteral("P"), QStringLiteral("R")},
                   .columnasLista = {{.expresion = QStringLiteral("FA_PEDIDO_ENC.NUMERO_COTIZACION"),
                                      .titulo = QStringLiteral("# Cotización"),
                                      .ancho = 1220}},
                   .columnaObservacion = QStringLiteral("OBSERVACION_PEDIDO"),
                   .tituloOrigen = QStringLiteral("Cotización que originó :"),
                   .reserva =
                       [this] {
                           // The tab gets functions, not values, so it asks for the number and the
                           // mode at the moment it needs them, also after another order is shown.
                           reserva_ = new Reserva_pedido([this] { return encabezado()->numeroDocumento(); },
                                                         [this] { return modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR; });
                           return reserva_;
                       },
                   .leeReserva = [this] { reserva_->Lee(); },
                   .focoReserva = [this] { return static_cast<QWidget*>(reserva_->producto()); },
                   // A goods line whose reservation is not its pending quantity (services reserve nothing).
                   .puertaPagos = QStringLiteral(
                       "Select 1 From FA_PEDIDO_DET D Join IN_PRODUCTO P On P.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                       " And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO Left Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                       " And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD Where D.CODIGO_EMPRESA = $1 And D.CODIGO_SUCURSAL = $2"
                       " And D.NUMERO_PEDIDO = $3 And coalesce(T.TIPO_PRODUCTO, 'P') <> 'S'"
                       " And D.RESERVA_ST <> D.CANTIDAD_ST - D.FACTURADO_ST"),
                   .avisoPagos = QStringLiteral(
                       "Se detectó que algún producto no esta totalmente reservado, por lo que NO podrá integrar el desgloce de pagos "
                       "hasta que esté completamente reservados. UTILICE LA COLUMNA  \"Pendiente reserva (ST)\"  PARA DETERMINAR "
                       "CUAL ES EL QUE ESTA INCOMPLETO.")},
                  padre)
{
}

void selFAC_PEDIDO::Botones_medio(const Agrega_boton& agrega)
{
    // The base adds its buttons first; before that, boton() would have no Anular to give a picture
    // to.
    Forma_venta::Botones_medio(agrega);
    // The posting's and the cancelling's pictures are the order's own.
    if (QAction* anular = boton(QStringLiteral("Anular"))) {
        QString icono = QStringLiteral("CUSTOM5");
        Imagen_boton(anular, icono);
    }
}

void selFAC_PEDIDO::Diseno()
{
    // The base must have built the series box, since its parent and layout receive the number box.
    Forma_venta::Diseno();
    // The invoice number of a manual series, at the series' right.
    QComboBox* combo = serie();
    QWidget* padre = combo->parentWidget();
    lblNUM_FACTURA = Etiqueta_documento(QStringLiteral("# Factura "), QStringLiteral("lblNUM_FACTURA"), padre);
    NUM_FACTURA = new QLineEdit(padre);
    NUM_FACTURA->setObjectName(QStringLiteral("NUM_FACTURA"));
    NUM_FACTURA->setMaxLength(10);
    NUM_FACTURA->setAlignment(Qt::AlignRight);
    Caja_numero(NUM_FACTURA, {.decimales = 0, .esLong = true});
    Caja_selecciona(NUM_FACTURA);
    lblNUM_FACTURA->setBuddy(NUM_FACTURA);
    if (auto* capa = qobject_cast<QBoxLayout*>(padre->layout()); capa && capa->indexOf(combo) >= 0) {
        // Both go in at i + 1 and the label second, so it pushes the box to the right: with the
        // series at 2, the label ends at 3 and the box at 4.
        const int i = capa->indexOf(combo);
        capa->insertWidget(i + 1, NUM_FACTURA);
        capa->insertWidget(i + 1, lblNUM_FACTURA);
    } else if (padre->layout()) {
        // A layout that is not a box, or does not hold the series directly, takes the two at its
        // end.
        padre->layout()->addWidget(lblNUM_FACTURA);
        padre->layout()->addWidget(NUM_FACTURA);
    }
    lblNUM_FACTURA->hide();
    NUM_FACTURA->hide();
    // Connected once label and box exist, as Serie_cambio uses both.
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { Serie_cambio(); });
}

void selFAC_PEDIDO::Define_propios()
{
    // Serie_cambio is then called by hand so the number box agrees with the series in place,
    // whether or not choosing it raised the signal.
    Forma_venta::Define_propios();
    reserva_->Llena_bodegas();
    Serie_cambio();
}

void selFAC_PEDIDO::Serie_cambio()
{
    // The box is created in Diseno; before that there is nothing to show or hide.
    if (!NUM_FACTURA)
        return;
    // A number typed for one series must not be carried to the next one chosen.
    NUM_FACTURA->clear();
    // 'A' and 'T' take their numbers themselves; a manual series' number is typed.
    const bool manual = numeracion().tipo() == QLatin1String("M");
    lblNUM_FACTURA->setVisible(manual);
    NUM_FACTURA->setVisible(manual);
    // isVisible is true only with the whole window on screen, so the focus is not moved while the
    // form is still being built.
    if (manual && NUM_FACTURA->isVisible())
        NUM_FACTURA->setFocus();
}

void selFAC_PEDIDO::Aplica_modo(int modo)
{
    Forma_venta::Aplica_modo(modo);
    // The reservation is open in the same two modes in which its own callback reports editing.
    reserva_->Habilita(modo == MODO_AGREGAR || modo == MODO_MODIFICAR);
}

void selFAC_PEDIDO::Aplica_derechos(const QString& estado, const QString& creador)
{
    // A partly invoiced order may still be changed and invoiced; only a pending one deleted or cancelled.
    const QString usuario = Sentencia_ligada{QStringLiteral("Select suser_sname()")}.valor_unico().trimmed().toUpper();
    // Reduced to one capital letter, so "R: Fact.PARCIAL" and "r" both compare as R.
    const QString e = estado.trimmed().left(1).toUpper();
    // R goes to the rules as P, which gives a partly invoiced order the same answers as a pending
    // one. The real state then limits Eliminar and Anular below: for an order in R both stay off,
    // whatever the rules allow.
    const Derechos_venta d = Derechos_venta::de(e == QLatin1String("R") ? QStringLiteral("P") : e,
                                                Permiso_usuario(QStringLiteral("AUT")), Permiso_usuario(QStringLiteral("OPE")),
                                                !usuario.isEmpty() && usuario == creador.trimmed().toUpper());
    const bool pendiente = e == QLatin1String("P");
    boton(QStringLiteral("Modificar"))->setEnabled(d.modificar);
    boton(QStringLiteral("Eliminar"))->setEnabled(d.modificar && pendiente);
    boton(QStringLiteral("Factura"))->setEnabled(d.factura);
    boton(QStringLiteral("Anular"))->setEnabled(d.anular && pendiente);
}

void selFAC_PEDIDO::Limpiar()
{
    Forma_venta::Limpiar();
    // The base may clear the form before the reservation tab has been created.
    if (reserva_)
        reserva_->Limpia();
}

bool selFAC_PEDIDO::Valida_encabezado()
{
    // The template's checks come first. The reservation can stop the save only if its tab was read
    // for this order and holds something unstored; a deletion is not held back by it.
    if (!Forma_venta::Valida_encabezado())
        return false;
    // A reservation typed on the tab read for this order must be whole.
    if (modo() != MODO_ELIMINAR && pestanas().leida(RESERVA) && reserva_->Pendiente() && !reserva_->Valida()) {
        // The refusal brings its tab forward, so the user sees what has to be completed.
        pestanas().tabs()->setCurrentIndex(pestanas().indice(RESERVA));
        return false;
    }
    return true;
}

// Runs once the lines are stored. A deletion has no reservation to write and ends with the base's
// answer.
bool selFAC_PEDIDO::Tras_lineas()
{
    if (!Forma_venta::Tras_lineas())
        return false;
    if (modo() == MODO_ELIMINAR)
        return true;
    // Noted before Graba, while Pendiente still tells of the typed data; Tras_guardar needs to
    // know it later.
    reservaGrabada_ = pestanas().leida(RESERVA) && reserva_->Pendiente();
    // With nothing pending it succeeds without writing; otherwise the answer is Graba's, and a
    // failure is passed on to the save.
    return !reservaGrabada_ || reserva_->Graba();
}

bool selFAC_PEDIDO::Borra_linea(int fila)
{
    // The product's reservations, the line and the product's reserved quantity again, at once.
    const QString producto = Codigo_celda(lineas()->grid(), posiciones().producto, fila).trimmed();
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), encabezado()->numeroDocumento()};
    // The three steps are joined by &&, so the first that fails skips the rest and the transaction
    // gets false. The product was read from the grid beforehand, because its row may be gone after
    // the base's step.
    const bool hecho = En_transaccion([&] {
        // Only the reservation whose CORR_RESERVA the order's header names is deleted. The key
        // text is used twice with the same $1 to $3; inside the subselect its columns belong to E,
        // also those without the prefix.
        return Sentencia_ligada{QStringLiteral("Delete From FA_PEDIDO_RESERVA Where ") + LLAVE_PEDIDO
                                    + QStringLiteral(" And CODIGO_PRODUCTO = $4 And CORR_RESERVA = (Select E.CORR_RESERVA"
                                                     " From FA_PEDIDO_ENC E Where E.")
                                    + LLAVE_PEDIDO + QLatin1Char(')'),
                                QList<QVariant>(llave) << producto}.ejecuta()
            && Forma_venta::Borra_linea(fila)
            && Sentencia_ligada{QStringLiteral("CALL fa_reserva_producto($1, $2, $3, $4)"), QList<QVariant>(llave) << producto}.ejecuta();
    });
    // Read again only after the transaction is done, and only if the tab had been read for this
    // order.
    if (hecho && pestanas().leida(RESERVA))
        reserva_->Lee();
    return hecho;
}

void selFAC_PEDIDO::Tras_guardar(const QString& guardado)
{
    // Taken and lowered before the base runs, so a later save without a reservation does not jump
    // to the tab.
    const bool reservada = reservaGrabada_;
    reservaGrabada_ = false;
    // Kept before the base's work, which may refill the list. The code is what stands before the
    // colon: "A100: Mesa" gives A100.
    const QString producto = reserva_->producto()->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    Forma_venta::Tras_guardar(guardado);
    // A reservation stored: back on its tab, the same product chosen.
    if (reservada) {
        // The tab comes first and then the product, so the user goes on from the reservation just
        // stored.
        pestanas().tabs()->setCurrentIndex(pestanas().indice(RESERVA));
        reserva_->Elige_producto(producto);
    }
}

void selFAC_PEDIDO::Opcion(const QString& clave, QAction* accion)
{
    // The state comes from the selected row of the list, by its first letter. With no row it is
    // empty, which the Anular branch refuses like any state other than P.
    const int fila = lista()->seleccionada();
    const QString estado = fila > 0 ? lista()->texto(fila, columnaEstadoLista()).left(1) : QString();
    if (clave == QLatin1String("Factura")) {
        if (Sin_documento(QStringLiteral("generar factura")))
            return;
        // Loads the chosen order, since Genera_Factura works on the header's number and on the
        // payment terms shown.
        Consulta_elegido();
        Genera_Factura();
    } else if (clave == QLatin1String("Anular")) {
        if (Sin_documento(QStringLiteral("anular")))
            return;
        // An order in R is refused too: part of it is already invoiced, though the rest may still
        // be.
        if (estado != QLatin1String("P")) {
            Mensaje_error(QStringLiteral("Se detectó que el pedido no está disponible para: ANULAR, porque no está PEDIDO"));
            return;
        }
        Anula_Doc();
    } else if (clave == QLatin1String("Listado")) {
        if (Sin_documento(QStringLiteral("imprimir")))
            return;
        Imprime_pedido();
    } else {
        Forma_venta::Opcion(clave, accion);
    }
}

// Turns the order into an invoice. Number, series, cash reservation and report are checked before
// the user is asked, and the database routine then returns the invoice's number. Every early
// return before the call leaves the order as it was.
void selFAC_PEDIDO::Genera_Factura()
{
    const QString n = encabezado()->numeroDocumento().trimmed();
    if (n.isEmpty())
        return;
    // isVisibleTo asks whether the box is shown within the form, which for a manual series is the
    // mark that the number must be typed. Unlike isVisible, it does not depend on the form itself
    // being on screen.
    if (NUM_FACTURA->isVisibleTo(this) && NUM_FACTURA->text().trimmed().isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR "
                                     "INGRESE EL NUMERO DE FACTURA A GENERAR"));
        NUM_FACTURA->setFocus();
        return;
    }
    // A number left in a hidden box would otherwise be sent as if it had been typed for this
    // series.
    if (!NUM_FACTURA->isVisibleTo(this))
        NUM_FACTURA->clear();
    if (numeracion().codigo().isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA."));
        serie()->setFocus();
        return;
    }
    // A cash order is converted only wholly reserved (the database asks again under its lock).
    if (cobros().contado() && cobros().en_espera()) {
        Mensaje_error(QStringLiteral("Para los documentos con PAGO DE CONTADO, no se permite dejar productos reservados parcialmente. "
                                     "POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA"));
        return;
    }
    // Looked up before the confirmation and kept for the print: a series without a report stops
    // here, with no invoice made.
    const QString formato = Formato_factura(numeracion().codigo());
    if (formato.isEmpty())
        return;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de generar la factura correspondiente al pedido: ") + n
                             + QStringLiteral("?  Esta operación afecta múltiples módulos."))
        != RESPUESTA_SI)
        return;
    // Blank goes to the routine as null, the case of a series that numbers itself.
    const QString tecleado = NUM_FACTURA->text().trimmed();
    Resultado rs;
    // A refusal is the routine's own message, already shown; only a missing number is told here.
    if (!Sentencia_ligada{QStringLiteral("Select numero From fa_pedido_a_factura($1, $2, $3, $4, $5)"),
                          {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), n, numeracion().codigo(),
                           tecleado.isEmpty() ? QVariant() : QVariant(tecleado)},
                          &rs}.ejecuta())
        return;
    // The call can succeed and still bring no number, as no row or as a blank; neither may reach
    // the print.
    if (rs.eof() || rs.texto(1).trimmed().isEmpty()) {
        Mensaje_error(QStringLiteral("No se pudo generar la factura del pedido: ") + n);
        return;
    }
    // Print and notice use the number the routine returned, not the one typed.
    const QString factura = rs.texto(1).trimmed();
    Imprime_factura_legal(formato, numeracion().codigo(), factura, QStringLiteral("I"));
    Mensaje_aviso(QStringLiteral("Se generó correctamente la factura: ") + factura);
    // Emptied so the next order of a manual series asks for its own number.
    NUM_FACTURA->clear();
    // The order's number goes here, not the invoice's, because the form and its list are of
    // orders.
    posteo().conserva(n);
}

// Confirms, asks for a reason and cancels. The state is checked again in the database, since the
// one Opcion looked at came from the list.
void selFAC_PEDIDO::Anula_Doc()
{
    const QString n = encabezado()->numeroDocumento().trimmed();
    if (n.isEmpty())
        return;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de anular el pedido número: ") + n
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != RESPUESTA_SI)
        return;
    // Arguments and answers travel on the value stack: these two are for the dialog, and what it
    // leaves is taken off below.
    Apila_valor(true);
    Apila_valor(QStringLiteral("SOLVT"));
    Lista_seleccion::muestra<parMOTIVO>();
    // The dialog declared its own list columns: the form's come back.
    Form_Activate(true);
    // The mark of acceptance is on top. When it is false nothing more is taken from the stack.
    if (!Saca_valor().toBool())
        return;
    // The last value pushed comes off first, so the comment is read before the reason; swapping
    // these two lines would store each in the other's column.
    const QString comentario = Saca_valor().toString();
    const QString motivo = Saca_valor().toString().trimmed();
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), n};
    // The reservations freed and the order cancelled together; only a pending one (an order
    // invoiced meanwhile is not cancelled). The user and the date are the database's.
    bool anulado = false;
    // Two results are told apart: hecho says whether the transaction went through, anulado whether
    // the order was really cancelled.
    const bool hecho = En_transaccion([&] {
        Resultado rs;
        // For Update holds the header's row until the transaction ends, so the state found here
        // cannot change before the update below.
        if (!Sentencia_ligada{QStringLiteral("Select 1 From FA_PEDIDO_ENC Where ") + LLAVE_PEDIDO
                                  + QStringLiteral(" And ESTADO_PEDIDO = 'P' For Update"),
                              llave, &rs}.ejecuta())
            return false;
        // No row means the order is not pending any more. That is no failure of the database, so
        // it answers true with anulado still false and the message comes after the transaction.
        if (rs.eof())
            return true;
        // The reservations of the whole order go, without regard to CORR_RESERVA, unlike in
        // Borra_linea. If either statement fails, anulado is false and so is the answer, and the
        // deletion does not stay without the update.
        anulado = Sentencia_ligada{QStringLiteral("Delete From FA_PEDIDO_RESERVA Where ") + LLAVE_PEDIDO, llave}.ejecuta()
            && Sentencia_ligada{QStringLiteral("Update FA_PEDIDO_ENC Set ESTADO_PEDIDO = 'X', VALOR_MOTIVO = $4, OBS_CANCELACION = $5"
                                               " Where ")
                                    + LLAVE_PEDIDO,
                                QList<QVariant>(llave) << motivo
                                                       << (comentario.trimmed().isEmpty() ? QVariant() : QVariant(comentario))}.ejecuta();
        return anulado;
    });
    // A failed statement ends here with no further message; the one below is for an order that was
    // no longer pending.
    if (!hecho)
        return;
    if (!anulado) {
        Mensaje_error(QStringLiteral("Se detectó que el pedido no está disponible para: ANULAR, porque no está PEDIDO"));
        return;
    }
    posteo().refresca(n, QStringLiteral("Anulado"));
}

void selFAC_PEDIDO::Imprime_pedido()
{
    Registros->setFocus();
    // The size must match the three entries filled below, 0 to 2.
    Dimensiona_parametros(3);
    // Company and branch go as quoted text and the order as a number, each through its own helper,
    // since the report receives them as SQL.
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
    Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(servicios().ID_SUCURSAL());
    Parametros_reporte().lista[2] = QStringLiteral("_num_docto=") + Numero_SQL(encabezado()->numeroDocumento().trimmed());
    // Any answer but yes prints the plain report; the question does not cancel the print.
    const bool imagenes = Mensaje_confirmacion(QStringLiteral("Desea incluir imágenes?")) == RESPUESTA_SI;
    // The file takes the order's number: order 125 gives "Pedido 125".
    Imprime_reporte(imagenes ? QStringLiteral("FA_Pedido_Imagen") : QStringLiteral("FA_Pedido"), QString(),
                    QStringLiteral("Pedido de mercadería"), QStringLiteral("P"), QString(), QStringLiteral("V"),
                    {.archivo = QStringLiteral("Pedido ") + encabezado()->numeroDocumento().trimmed()});
}

void selFAC_PEDIDO::Imprime_documento(const QString& destino)
{
    // The order has one way out, so a print asked for from the template ignores the destination
    // and also asks about the images.
    Q_UNUSED(destino);
    Imprime_pedido();
}
