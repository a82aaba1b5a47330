/*
 * Adapts the sales document template to quotations: two builder functions and the constructor
 * describe tables, states and tools, and the overrides adjust what the template does with rights,
 * header values and lines. Opcion takes the key of the tool pressed, tests the list's state where
 * the form itself must refuse, and hands over to the conversion, the cancellation or the template.
 * Conversion, cancellation and print take the document number from the header and not from the
 * list, so the header must already hold the quotation meant. The state letters C, P and X tie the
 * parts together: C is the one that allows changing, deleting or cancelling. The reason dialog
 * answers through the shared value stack, whose values must come off in a fixed order.
 */
#include "selFAC_COTIZACION.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "Columnas_venta.h"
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
#include "Numeros.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "parMOTIVO.h"

namespace {

// Names the tables, columns and routines the document template works with. The state given as
// editable, C, is the letter that Estado_lista and Aplica_derechos also test, so a change here has
// to be made there too.
Forma_documento::Descripcion Descripcion_cotizacion()
{
    // Designated initialisers must follow the order in which the structure declares its members;
    // one left out keeps its default, as the unit's caption does here.
    return {
        .titulo = QStringLiteral("Cotizaciones"),
        // The list joins the customer and the salesperson (a quotation without them is not listed).
        .tabla = Columnas_venta::Tabla_lista(QStringLiteral("FA_COTIZACION_ENC")),
        .rutinaLectura = QStringLiteral("fa_cotizacion_lee"),
        .columnaNumero = QStringLiteral("NUMERO_COTIZACION"),
        .columnaFecha = QStringLiteral("FECHA_COTIZACION"),
        .columnaEstado = QStringLiteral("ESTADO_COTIZACION"),
        .etiquetaProducto = QStringLiteral("Producto a incluir en cotización :"),
        .documento = QStringLiteral("cotización"),
        .lineas = Columnas_venta::Lineas(),
        .tablaLineas = QStringLiteral("FA_COTIZACION_DET"),
        .procedimientoLinea = QStringLiteral("abc_fa_cotizacion_det"),
        .auditorias = {{.titulo = QStringLiteral("Creación"),
                        .fecha = QStringLiteral("FECHA_CREACION"),
                        .usuario = QStringLiteral("USUARIO_CREACION"),
                        .listaFecha = QStringLiteral("F.Creación"),
                        .listaUsuario = QStringLiteral("U.Creación")}},
        .estadoEditable = QStringLiteral("C")};
}

// Starts from the sales kind's default catalogues and replaces what differs for a quotation;
// fields not assigned keep the defaults.
Forma_venta::Catalogos Catalogos_cotizacion()
{
    Forma_venta::Catalogos c;
    c.encabezado = QStringLiteral("FA_COTIZACION_ENC");
    c.procedimiento = QStringLiteral("abc_fa_cotizacion_enc");
    // Then the customer's name and location, the salesperson's name and the order it was made into.
    c.lectura = QStringLiteral("C.NOMBRE_CLIENTE, C.UBICACION_CLIENTE, V.NOMBRE_VENDEDOR, E.NUMERO_PEDIDO");
    // The reservation, authorisation and payment columns, in line with a form that reserves
    // nothing, authorises nothing and is built with conPagos false.
    c.sinColumnas = {QStringLiteral("CORR_RESERVA"), QStringLiteral("FECHA_AUTORIZACION"), QStringLiteral("USUARIO_AUTORIZACION"),
                     QStringLiteral("MONTO_EFECTIVO"), QStringLiteral("MONTO_CHEQUE"), QStringLiteral("MONTO_TC"),
                     QStringLiteral("MONTO_OTROS"), QStringLiteral("MONTO_DEVOLUCION")};
    // No series: the branch's counter numbers a quotation in its first save.
    c.tipoSerie.clear();
    c.secuencia = QStringLiteral("fa_correlativo");
    c.argumentosSecuencia = {QStringLiteral("C"), QStringLiteral("S")};
    return c;
}

// Turns a number as typed into a value for the database: "1,250.50" goes as "1250.50", and a blank
// box, or one holding just commas, goes as null instead of an empty text. The result stays text,
// so no digits are lost in a floating-point conversion; whether it really is a number is not
// checked here.
QVariant Numero_o_nulo(const QString& texto)
{
    QString n = texto.trimmed();
    n.remove(QLatin1Char(','));
    return n.isEmpty() ? QVariant() : QVariant(n);
}

} // namespace

// The second word of each tool is its key: Opcion compares it and boton() finds the action by it,
// so a key renamed here must be renamed in Opcion, Derechos and Aplica_derechos. The state letters
// repeat across the list's boxes, the state texts and the editable states; a new state needs its
// place in each of them that applies.
selFAC_COTIZACION::selFAC_COTIZACION(QWidget* padre)
    : Forma_venta(QStringLiteral("selFAC_COTIZACION"), Descripcion_cotizacion(),
                  {.documento = QStringLiteral("cotización"),
                   .articulo = QStringLiteral("la"),
                   .tablaNit = QStringLiteral("FA_COTIZACION_NIT"),
                   .tablaDescuento = QStringLiteral("FA_COTIZACION_DESCUENTO"),
                   .tablaObservacion = QStringLiteral("FA_COTIZACION_OBS"),
                   .eliminaLinea = QStringLiteral("fa_cotizacion_det_elimina"),
                   .grabaLineas = QStringLiteral("abc_fa_cotizacion_lineas"),
                   .catalogos = Catalogos_cotizacion(),
                   .eliminable = true,
                   .casillaPendiente = QStringLiteral("Cotizado"),
                   .clavePendiente = QStringLiteral("Coti"),
                   .pendientes = {QStringLiteral("C")},
                   .casillas = {{QStringLiteral("Pedido"), QStringLiteral("Pedi"), {QStringLiteral("P")}},
                                {QStringLiteral("Anulado"), QStringLiteral("Anul"), {QStringLiteral("X")}}},
                   .estados = {{QStringLiteral("C"), QStringLiteral("C: Cotizada"), QStringLiteral("C: Cotizado")},
                               {QStringLiteral("P"), QStringLiteral("P: Pedido"), QStringLiteral("P: Pedido")},
                               {QStringLiteral("X"), QStringLiteral("X: Anulado"), QStringLiteral("X: Anulado")}},
                   .editables = {QStringLiteral("C")},
                   .columnasLista = {{.expresion = QStringLiteral("FA_COTIZACION_ENC.NUMERO_PEDIDO"),
                                      .titulo = QStringLiteral("# Pedido"),
                                      .ancho = 1220}},
                   .columnaObservacion = QStringLiteral("OBSERVACION_COTIZACION"),
                   .tituloOrigen = QStringLiteral("Pedido generado :"),
                   .acciones = {{QStringLiteral("Ped&ido"), QStringLiteral("Pedido"), QStringLiteral("CUSTOM2")},
                                {QStringLiteral("(&x) Anular"), QStringLiteral("Anular"), QStringLiteral("CUSTOM3")},
                                {QStringLiteral("Imp &Doc."), QStringLiteral("Listado"), QString()}},
                   .conPagos = false},
                  padre)
{
}

// Runs the tool whose key was pressed. The conversion and the cancellation first stop when
// Sin_documento says there is nothing to work on; its argument is the verb for the message.
void selFAC_COTIZACION::Opcion(const QString& clave, QAction* accion)
{
    if (clave == QLatin1String("Pedido")) {
        if (Sin_documento(QStringLiteral("generar pedido")))
            return;
        // Genera_Pedido reads the number from the header, so the chosen quotation has to be
        // brought there first.
        Consulta_elegido();
        Genera_Pedido();
    } else if (clave == QLatin1String("Anular")) {
        if (Sin_documento(QStringLiteral("anular")))
            return;
        // Tested on the list's row before the user is asked anything. The conversion has no such
        // test here, because its refusal is left to the database. With no row selected the state
        // is empty, which also ends in the message.
        if (Estado_lista() != QLatin1String("C")) {
            Mensaje_error(QStringLiteral("Se detectó que la cotización no está disponible para: ANULAR, porque no está COTIZADA"));
            return;
        }
        Anula_Doc();
    } else {
        // Keys not handled above, the print's "Listado" among them, are the template's business.
        Forma_venta::Opcion(clave, accion);
    }
}

// Lets the template change or delete only while the selected row's state is C; otherwise the
// message names the operation refused, chosen by the flag.
bool selFAC_COTIZACION::Permite_cambio(bool elimina)
{
    if (Estado_lista() == QLatin1String("C"))
        return true;
    Mensaje_error(QStringLiteral("Se detectó que la cotización no está disponible para: ")
                  + (elimina ? QStringLiteral("ELIMINAR") : QStringLiteral("MODIFICAR")) + QStringLiteral(", porque no está COTIZADA"));
    return false;
}

// Cuts the state cell to its first letter, so "C: Cotizado" gives "C". Without a selected row it
// gives an empty text, which equals no state letter, and the callers then refuse. The value is as
// old as the list's last filling.
QString selFAC_COTIZACION::Estado_lista() const
{
    const int fila = lista()->seleccionada();
    return fila > 0 ? lista()->texto(fila, columnaEstadoLista()).left(1) : QString();
}

void selFAC_COTIZACION::Tras_diseno()
{
    // The template's own design goes first, so that what is hidden below is not set up again after
    // it. A label or tool that is not found is simply passed over.
    Forma_venta::Tras_diseno();
    // A quotation is never reserved and makes no movements.
    for (const char* n : {"CORR_RESERVA", "lblCORR_RESERVA"})
        if (auto* w = findChild<QLabel*>(QString::fromLatin1(n)))
            w->hide();
    if (QAction* movimiento = boton(QStringLiteral("Movimiento")))
        movimiento->setVisible(false);
}

void selFAC_COTIZACION::Encabezado_venta(QList<QPair<QString, QVariant>>& valores)
{
    // The quotation's header has no accounting date and takes no cash.
    Forma_venta::Encabezado_venta(valores);
    // The template has already put its values in the list, and these two are taken out by name.
    // The comparison is exact, including lower case: if the template renamed one, it would stay in
    // and reach the quotation's procedure.
    valores.removeIf([](const QPair<QString, QVariant>& v) {
        return v.first == QLatin1String("fecha_contabilidad") || v.first == QLatin1String("monto_efectivo");
    });
}

void selFAC_COTIZACION::Derechos()
{
    // Must go before the line below, which overrides whatever the template decided for the print
    // tool. That action is used without a null test, so its key has to remain among the
    // constructor's tools.
    Forma_venta::Derechos();
    // A quotation prints without a right of its own.
    boton(QStringLiteral("Listado"))->setEnabled(true);
}

// Sets the tools for the document's state and creator. The AUT right covers anybody's quotations,
// OPE only those the user created; changing, deleting and cancelling also need state C.
void selFAC_COTIZACION::Aplica_derechos(const QString& estado, const QString& creador)
{
    const bool aut = Permiso_usuario(QStringLiteral("AUT"));
    const bool ope = Permiso_usuario(QStringLiteral("OPE"));
    // The login comes from the database session. Both names are trimmed and upper-cased, so "oper1
    // " and "OPER1" are the same user; the test for an empty login keeps an unknown user from
    // matching a blank creator.
    const QString usuario = Sentencia_ligada{QStringLiteral("Select suser_sname()")}.valor_unico().trimmed().toUpper();
    const bool propio = aut || (ope && !usuario.isEmpty() && usuario == creador.trimmed().toUpper());
    const bool editable = estado.trimmed().startsWith(QLatin1Char('C')) && propio;
    for (const char* clave : {"Modificar", "Eliminar", "Anular"})
        boton(QString::fromLatin1(clave))->setEnabled(editable);
    // The conversion of any state: the database refuses one no longer quoted.
    boton(QStringLiteral("Pedido"))->setEnabled(aut || ope);
}

// Adds one to the highest number of the company's branch: with 41 as the last it shows 42, and
// with no quotations coalesce turns the null into 0 and it shows 1.
QString selFAC_COTIZACION::Vista_numero()
{
    // Only shown: the save takes the branch's next number under the counter's lock.
    return Sentencia_ligada{QStringLiteral("Select coalesce(max(NUMERO_COTIZACION), 0) + 1 From FA_COTIZACION_ENC"
                                           " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"),
                            {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()}}.valor_unico();
}

bool selFAC_COTIZACION::Elimina_DET()
{
    // The header's procedure deletes a quotation with its rows.
    return true;
}

// Appends the named values of one grid row for the line procedure. The names are the procedure's
// parameters, so they have to change together with it.
void selFAC_COTIZACION::Linea_venta(int fila, QList<QPair<QString, QVariant>>& v)
{
    // The line procedure prices from the header as stored; the header's terms go as the form shows them.
    const auto codigo = [this](const char* n) {
        // An empty choice goes as null, so that the database sees no value instead of a blank
        // code.
        const QString c = Codigo(cuadros().lista(QString::fromLatin1(n)));
        return c.isEmpty() ? QVariant() : QVariant(c);
    };
    Grid* g = lineas()->grid();
    // The currency is whatever the first five characters of the combo's text hold, trimmed, so its
    // items must keep the code there. Customer and discount pass through Numero_o_nulo, because
    // their boxes may be blank or carry thousands commas.
    v << qMakePair(QStringLiteral("codigo_cliente"), Numero_o_nulo(cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("codigo_moneda"),
                   QVariant(cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5).trimmed()))
      << qMakePair(QStringLiteral("fecha_cotizacion"), QVariant(encabezado()->fecha()->date()))
      << qMakePair(QStringLiteral("exportacion"), codigo("EXPORTACION"))
      << qMakePair(QStringLiteral("codigo_nivel"), codigo("CODIGO_NIVEL_PRECIO"))
      << qMakePair(QStringLiteral("descuento_tran"), Numero_o_nulo(cuadros().campo(QStringLiteral("DESCUENTO_TRANSACCION"))->text()))
      << qMakePair(QStringLiteral("codigo_producto"), QVariant(Codigo_celda(g, posiciones().producto, fila).trimmed()))
      << qMakePair(QStringLiteral("codigo_um"), QVariant(Codigo_celda(g, posiciones().unidad, fila).trimmed()))
      << qMakePair(QStringLiteral("cantidad_um"), QVariant(Linea_Grid::Numero(g->texto(posiciones().cantidad, fila))));
}

// Asks for confirmation, has the database routine make the order in a single call, and reports the
// number it returns.
void selFAC_COTIZACION::Genera_Pedido()
{
    const QString numero = encabezado()->numeroDocumento().trimmed();
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de generar el pedido correspondiente a la cotización: ") + numero
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != RESPUESTA_SI)
        return;
    // A refusal is the routine's own message, already shown; only a missing number is told here.
    Resultado rs;
    const Lectura lectura = Sentencia_ligada{QStringLiteral("Select numero From fa_cotizacion_a_pedido($1, $2, $3)"),
                                             {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero}}.lee(rs);
    if (lectura == Lectura::Error)
        return;
    // No row at all and a row with a blank number both end as an empty text, so one test covers
    // the two.
    const QString pedido = lectura == Lectura::Filas ? rs.texto(1).trimmed() : QString();
    if (pedido.isEmpty()) {
        Mensaje_error(QStringLiteral("No se pudo generar el pedido de la cotización: ") + numero);
        return;
    }
    Mensaje_aviso(QStringLiteral("Se generó correctamente el pedido: ") + pedido);
    posteo().conserva(numero);
}

// Confirms, asks for the reason in a dialog, marks the quotation X and refreshes its row. Leaving
// at the question or in the dialog changes nothing in the database.
void selFAC_COTIZACION::Anula_Doc()
{
    const QString numero = encabezado()->numeroDocumento().trimmed();
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de anular la cotización número: ") + numero
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != RESPUESTA_SI)
        return;
    // The dialog takes its arguments from the value stack, so both must be there before it is
    // shown.
    Apila_valor(true);
    Apila_valor(QStringLiteral("SOLVT"));
    Lista_seleccion::muestra<parMOTIVO>();
    // The dialog declared its own list columns: the form's come back.
    Form_Activate(true);
    // The dialog's answer lies on top: false means no reason was chosen, and nothing more is taken
    // off.
    if (!Saca_valor().toBool())
        return;
    // A stack gives back the last value first: the remark comes off before the reason. Swapping
    // these two lines would store each in the other's column.
    const QString observacion = Saca_valor().toString();
    const QString motivo = Saca_valor().toString().trimmed();
    // The database stamps the user and the date, and refuses a quotation no longer quoted.
    if (!Sentencia_ligada{QStringLiteral("Update FA_COTIZACION_ENC Set ESTADO_COTIZACION = 'X', VALOR_MOTIVO = $1,"
                                         " OBS_CANCELACION = $2 Where CODIGO_EMPRESA = $3 And CODIGO_SUCURSAL = $4"
                                         " And NUMERO_COTIZACION = $5"),
                          {motivo, observacion.trimmed().isEmpty() ? QVariant() : QVariant(observacion), servicios().ID_EMPRESA(),
                           servicios().ID_SUCURSAL(), numero}}.ejecuta())
        return;
    // Reached only after the update went through, so a refused cancellation leaves the list as it
    // was.
    posteo().refresca(numero, QStringLiteral("Anulado"));
}

// Fills the shared report parameters and launches the report to the destination given.
void selFAC_COTIZACION::Formato_Cotizacion(const QString& destino)
{
    const QString numero = encabezado()->numeroDocumento().trimmed();
    // The size must cover the indexes filled below, 0 to 2; a further parameter needs a larger
    // number here. They are set anew for this print because other reports use the same list.
    Dimensiona_parametros(3);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
    Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(servicios().ID_SUCURSAL());
    Parametros_reporte().lista[2] = QStringLiteral("_num_docto=") + Numero_SQL(numero);
    // The number also goes into the file name: quotation 57 gives "Cotización 57".
    Imprime_reporte(QStringLiteral("FA_Cotizacion"), QString(), QStringLiteral("Cotización de mercadería"), destino, QString(),
                    QStringLiteral("V"), {.archivo = QStringLiteral("Cotización ") + numero});
}
