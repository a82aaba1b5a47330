/*
 * Describes and runs the till's form for goods-return vouchers on top of Forma_documento.
 * Descripcion_vale gives the template the tables, columns, line key and database routines, and the
 * class adds the goods state and return percentage to the line entry. Controles_linea makes those
 * two boxes, Tras_diseno fills the percentage and Define_Grid the states, so the boxes must exist
 * before either runs. For each new line Valida_linea requires both values and Linea_nueva copies
 * them to the grid. Numbering, list columns and printing are supplied at the end.
 */
#include "selVALE_DEV_PV.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>

#include "Caja_codigo.h"
#include "FUN_PV_PRODUCTO.h"
#include "Grid.h"
#include "Lista_seleccion.h"
#include "Listas_PV.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Valores_SQL.h"
#include "Venta_PV.h"

namespace {

// The customer lookup returns codes; a customer made at the till (code 0) is not yet known to the
// central database, so it cannot take a voucher: the box is emptied.
int Lista_clientes_vale()
{
    // The three values pushed are the lookup's input. It leaves its answer on the same stack: the
    // accepted flag on top and, only when that is true, the code beneath.
    Apila_valor(QStringLiteral("2"));
    Apila_valor(QString());
    Apila_valor(QString());
    const int r = Lista_seleccion::muestra<lisCLIENTE_PV>();
    const bool ok = Saca_valor().toBool();
    if (ok) {
        QString codigo = Texto_de(Saca_valor()).trimmed();
        // toLongLong gives 0 for "0", for an empty text and for text that is no number, so all of
        // these are refused.
        if (codigo.toLongLong() == 0) {
            Mensaje_error(QStringLiteral("No se puede utilizar clientes que aún no se han enviado a la central"));
            codigo.clear();
        }
        // Pushed back in the order they were found, code first and flag last, because the caller
        // pops the flag first. After a refused customer the flag stays true with an empty code;
        // after a cancelled lookup only the flag goes back.
        Apila_valor(codigo);
    }
    Apila_valor(ok);
    return r;
}

// A line is identified by product, unit, warehouse and location. The goods state is not part of
// that key, so the same product in two locations makes two lines, while a different state alone
// does not.
Forma_documento::Descripcion Descripcion_vale()
{
    using C = Forma_documento::Columna;
    // The state is read as code, colon and description, the form in which the state cells are
    // later cut. The left join and coalesce keep a line whose state is no longer in PV_MOTIVO: it
    // shows its code and colon with no description.
    return {
        .titulo = QStringLiteral("Vales por devolución de mercadería"),
        .tabla = QStringLiteral("PV_VALE_DEV_ENC"),
        .columnaNumero = QStringLiteral("NUMERO_VALE"),
        .columnaFecha = QStringLiteral("FECHA_VALE"),
        .columnaEstado = QStringLiteral("ESTADO_VALE"),
        .conSucursal = true,
        .campos = {{.columna = "CODIGO_CLIENTE", .etiqueta = "Cliente :", .tipo = Campo_forma::Codigo, .largo = 10,
                    .requerido = true, .noCero = true, .mensajeCero = "Ingrese un valor mayor a CERO (0)",
                    .descripcion = "desCLIENTE",
                    .consulta = "Select NOMBRE_FACTURA From PV_CLIENTE Where CODIGO_CLIENTE = $1 And CODIGO_EMPRESA = $2"
                                " Order By NIT_CLIENTE Limit 1",
                    .soloDigitos = true, .lista = &Lista_clientes_vale}},
        .etiquetaProducto = QStringLiteral("Producto a incluir en movimiento :"),
        .documento = QStringLiteral("vale"),
        .errorAutorizar = QStringLiteral("No se pudo autorizar el vale, REVISE LOS MENSAJES E INTENTE NUEVAMENTE"),
        .preguntaAutoriza = QStringLiteral("Está seguro de autorizar el vale: %1?  Esta operación NO TIENE REVERSION."),
        .imagenAutorizar = QStringLiteral("CUSTOM9"),
        // Only the quantity and the goods state are typed in the grid: the warehouse and location are
        // the line's key, price, percentage and value the database's.
        .lineas = {{.nombre = "PRODUCTO", .titulo = "Producto", .ancho = "12.5", .largo = "30", .lectura = "M.CODIGO_PRODUCTO"},
                   {.nombre = "DESCRIPCION", .titulo = "Descripción", .ancho = "27.4", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                   {.nombre = "UM", .titulo = "UM", .ancho = "4", .largo = "5", .lectura = "M.CODIGO_UM"},
                   C{.nombre = "CANTIDAD", .titulo = "Unidades", .ancho = "6.25", .tipo = "N", .decimales = "5", .bloqueada = false,
                     .lectura = "M.CANTIDAD_UM", .decimalesProducto = true},
                   C{.nombre = "PRECIO", .titulo = "Precio", .ancho = "7", .tipo = "N", .decimales = "5", .lectura = "M.PRECIO_UM"},
                   C{.nombre = "PORCENTAJE", .titulo = "% Aplicado", .ancho = "6", .tipo = "N", .largo = "3", .decimales = "3",
                     .lectura = "M.PORC_APLICABLE"},
                   C{.nombre = "TOTAL_LINEA", .titulo = "Total Línea", .ancho = "8", .tipo = "N", .decimales = "2", .lectura = "M.TOTAL_APLICADO"},
                   {.nombre = "BODEGA", .titulo = "Bodega", .ancho = "7", .largo = "5", .lectura = "M.CODIGO_BODEGA"},
                   {.nombre = "UBICACION", .titulo = "Ubicación", .ancho = "7", .largo = "10", .lectura = "M.CODIGO_UBICA"},
                   {.nombre = "ESTADO", .titulo = "Estado mercadería", .ancho = "16.75", .largo = "86", .bloqueada = false,
                    .lectura = "rtrim(M.VALOR_MOTIVO) || ': ' || coalesce(R.DESCRIPCION_MOTIVO, '')"},
                   C{.nombre = "CANTIDAD_ST", .titulo = "Cant.ST", .ancho = "6.25", .tipo = "N", .decimales = "5", .oculta = true,
                     .lectura = "M.CANTIDAD_ST", .decimalesProducto = true},
                   {.nombre = "GRABA", .titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
        .tablaLineas = QStringLiteral("PV_VALE_DEV_DET"),
        .lecturaLineas = QStringLiteral("PV_VALE_DEV_DET M Join PV_PRODUCTO P On P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
                                        " And P.CODIGO_PRODUCTO = M.CODIGO_PRODUCTO"
                                        " Left Join PV_MOTIVO R On R.CODIGO_EMPRESA = M.CODIGO_EMPRESA And R.TIPO_MOTIVO = 'ESTME'"
                                        " And R.VALOR_MOTIVO = M.VALOR_MOTIVO"),
        .decimalesLineas = QStringLiteral("P.DECIMALES_CANTIDAD"),
        .ordenLineas = QStringLiteral("M.CODIGO_PRODUCTO, M.CODIGO_UM, M.CODIGO_BODEGA, M.CODIGO_UBICA"),
        .procedimientoLinea = QStringLiteral("abc_pv_vale_dev_det"),
        .argumentosLinea = {"PRODUCTO", "UM", "BODEGA", "UBICACION", "CANTIDAD", "ESTADO", "PORCENTAJE"},
        .llaveLinea = {{"CODIGO_PRODUCTO", "PRODUCTO"}, {"CODIGO_UM", "UM"}, {"CODIGO_BODEGA", "BODEGA"}, {"CODIGO_UBICA", "UBICACION"}},
        .releeGuardadas = true,
        .autoriza = QStringLiteral("pv_autoriza_vale"),
        .camposLinea = {{.nombre = QStringLiteral("CODIGO_BODEGA"), .etiqueta = QStringLiteral("Bodega :"), .columna = QStringLiteral("BODEGA"),
                         .consulta = QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From PV_BODEGA"
                                                    " Where CODIGO_EMPRESA = $1 And BODEGA_DEL_PUNTO = 1 Order By CODIGO_BODEGA"),
                         .configuracion = QStringLiteral("Bodega")}},
        .columnaObservacion = QStringLiteral("OBSERVACION_VALE"),
        .largoObservacion = 255,
        .conContabilidad = false,
        .etiquetaNumero = QStringLiteral("No. Vale :"),
        .etiquetaSiguiente = QStringLiteral("No. Vale :"),
        .auditorias = {{QStringLiteral("Creación"), QStringLiteral("FECHA_CREACION"), QStringLiteral("USUARIO_CREACION"),
                        QStringLiteral("F.Creación"), QStringLiteral("U.Creación")}},
        .avisoNoEditable = QStringLiteral("Se detectó que este movimiento no está pendiente, solo puede consultar el registro"),
        .productos = Productos_PV(),
        .consultaProducto = QStringLiteral("conPRODUCTO_PV"),
        // Its header routine is a plain save, and the lines' guard checks the state.
        .encabezadoSoloCambiado = true};
}

} // namespace

selVALE_DEV_PV::selVALE_DEV_PV(QWidget* padre) : Forma_documento(QStringLiteral("selVALE_DEV_PV"), Descripcion_vale(), padre) {}

// The box is not made by this class: the template builds it from the camposLinea entry of the
// description, so the name here must match the one given there. The same holds for the customer
// box and its entry in campos.
QComboBox* selVALE_DEV_PV::bodega() const
{
    return qobject_cast<QComboBox*>(lineas()->camposLinea()->control(QStringLiteral("CODIGO_BODEGA")));
}

QLineEdit* selVALE_DEV_PV::cliente() const
{
    return qobject_cast<QLineEdit*>(encabezado()->control(QStringLiteral("CODIGO_CLIENTE")));
}

void selVALE_DEV_PV::Tras_diseno()
{
    // The base step goes first; the code below works on the finished form.
    Forma_documento::Tras_diseno();
    // No stock inquiries nor exchange at the till.
    consultas()->hide();
    // The till's return percentage, as read when the form opens, goes with every line.
    Resultado rs;
    // If the statement fails or finds no row the box stays empty, and Valida_linea then refuses
    // new lines, since the percentage is required.
    if (Sentencia_ligada{QStringLiteral("Select PORCENTAJE_DEVOLUCION From PV_PARAMETRO Where CODIGO_EMPRESA = $1"), {servicios().ID_EMPRESA()}, &rs}.ejecuta()
        && !rs.eof())
        PORCENTAJE_APLICADO->setText(rs.texto(1).trimmed());
}

void selVALE_DEV_PV::Derechos()
{
    servicios().Bloquea_EMPSUC();
    // Vouchers are the till's own work; authorising them takes PERMITE_FAC. A login without a till
    // user row is an administrator; the database checks every save and authorisation again.
    const Derechos_PV d = Derechos_PV::Lee();
    for (const char* b : {"Agregar", "Eliminar", "Modificar", "Listado"})
        if (QAction* a = boton(QString::fromLatin1(b)))
            a->setEnabled(true);
    // With a till user row the right decides: without PERMITE_FAC the button is off. With no row
    // read, leidos is false and the button is on.
    if (QAction* a = boton(QStringLiteral("Autorizar")))
        a->setEnabled(!d.leidos || d.facturas);
}

void selVALE_DEV_PV::Controles_linea(QGridLayout* capa, int& fila, bool antes)
{
    // The template passes its place in the layout through antes; the two boxes are added just
    // once, on the call where it is true. fila is the caller's own counter and is moved on by two
    // rows, so whatever is added next goes below them.
    if (!antes)
        return;
    // A layout not yet installed on a widget has no parent widget; Mantenimiento then takes the
    // controls.
    QWidget* padre = capa->parentWidget() ? capa->parentWidget() : Mantenimiento;
    auto* lbl = Etiqueta_documento(QStringLiteral("Estado en que devuelven la mercadería :"), QStringLiteral("lblVALOR_MOTIVO"), padre);
    VALOR_MOTIVO = new QComboBox(padre);
    VALOR_MOTIVO->setObjectName(QStringLiteral("VALOR_MOTIVO"));
    // With this policy the box is sized for the 20 characters set below and not for its longest
    // entry, so a long state description does not widen the form.
    VALOR_MOTIVO->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    VALOR_MOTIVO->setMinimumContentsLength(20);
    lbl->setBuddy(VALOR_MOTIVO);
    auto* lblPorcentaje = Etiqueta_documento(QStringLiteral("% Aplicable :"), QStringLiteral("lblPORCENTAJE_APLICADO"), padre);
    PORCENTAJE_APLICADO = new QLineEdit(padre);
    PORCENTAJE_APLICADO->setObjectName(QStringLiteral("PORCENTAJE_APLICADO"));
    PORCENTAJE_APLICADO->setMaxLength(7);
    PORCENTAJE_APLICADO->setAlignment(Qt::AlignRight);
    // The user cannot type here or tab into it; setText from Tras_diseno still works on a
    // read-only box.
    PORCENTAJE_APLICADO->setReadOnly(true);
    PORCENTAJE_APLICADO->setFocusPolicy(Qt::NoFocus);
    // Wide enough for "100.000" inside the box's frame.
    QStyleOptionFrame opcion;
    opcion.initFrom(PORCENTAJE_APLICADO);
    const QFontMetrics metricas = PORCENTAJE_APLICADO->fontMetrics();
    // Seven zeros stand for the widest content: "100.000" has seven characters and a point is no
    // wider than a digit. The style adds its frame to that size, so the width suits the style and
    // font in use.
    PORCENTAJE_APLICADO->setFixedWidth(
        PORCENTAJE_APLICADO->style()
            ->sizeFromContents(QStyle::CT_LineEdit, &opcion,
                               QSize(metricas.horizontalAdvance(QStringLiteral("0000000")) + 4, metricas.height()),
                               PORCENTAJE_APLICADO)
            .width());
    lblPorcentaje->setBuddy(PORCENTAJE_APLICADO);
    // The goods state takes the row; the percentage goes on the row below, so the long caption fits.
    capa->addWidget(lbl, fila, 0);
    // fila++ uses the current row and then steps on, so the percentage's label and box below land
    // on the next one.
    capa->addWidget(VALOR_MOTIVO, fila++, 1, 1, 3);
    capa->addWidget(lblPorcentaje, fila, 0);
    // The stretch takes up the spare width, which keeps the fixed-width box at the left edge.
    auto* h = new QHBoxLayout;
    h->addWidget(PORCENTAJE_APLICADO);
    h->addStretch(1);
    capa->addLayout(h, fila++, 1, 1, 3);
}

// Fills the list of goods states and offers the same states in the grid. The base call comes first
// because it defines the grid that receives the list at the end. The chosen code is read before
// the refill and handed to Llena_combo, so a refill does not lose the user's choice.
void selVALE_DEV_PV::Define_Grid()
{
    Forma_documento::Define_Grid();
    // The goods states, in the entry box and in the grid's state cells.
    const QString actual = Codigo(VALOR_MOTIVO);
    Llena_combo(VALOR_MOTIVO,
                QStringLiteral("Select VALOR_MOTIVO, DESCRIPCION_MOTIVO From PV_MOTIVO Where CODIGO_EMPRESA = $1"
                               " And TIPO_MOTIVO = 'ESTME' Order By VALOR_MOTIVO"),
                actual);
    // A combo box filled from empty selects its first entry by itself. Going back to -1 leaves it
    // blank, so the user has to choose a state and Valida_linea can notice when none was chosen.
    if (actual.isEmpty())
        VALOR_MOTIVO->setCurrentIndex(-1);
    // The list is built up in one shared place, so it is emptied first; otherwise entries of an
    // earlier list would end up in the state cells.
    Limpia_lista_combo();
    for (int i = 0; i < VALOR_MOTIVO->count(); ++i) {
        // Only the first colon separates: "B1: Caja: rota" gives the code "B1" and the description
        // "Caja: rota".
        const QString item = VALOR_MOTIVO->itemText(i);
        Agrega_lista_combo(item.section(QLatin1Char(':'), 0, 0).trimmed(), item.section(QLatin1Char(':'), 1).trimmed());
    }
    Asigna_lista_combo(lineas()->grid(), columna(QStringLiteral("ESTADO")), true, 0, true);
}

void selVALE_DEV_PV::Tras_leer_lineas()
{
    // Modifying, the entry takes the last line's place and goods state.
    const int n = lineas()->grid()->filas();
    // In other modes, or with no lines, the entry boxes are left as they are.
    if (modo() != MODO_MODIFICAR || n == 0)
        return;
    // After each Aceptar the boxes mostly show these already; a box is only set when it shows
    // another code (setting a box repaints and restyles it).
    const auto elige = [](QComboBox* caja, const QString& codigo) {
        if (Codigo(caja) != codigo)
            Busca_combo(caja, codigo, false);
    };
    // The order matters. listadas has to be worked out before the warehouse is set, because
    // afterwards the box shows the line's warehouse in any case. If the box shows B1 with
    // locations listed and the last line is in B1, nothing is reloaded; if that line is in B2, the
    // locations of B2 are filled.
    const QString bodegaLinea = lineas()->grid()->texto(posiciones().bodega, n).trimmed();
    // The locations already listed are that warehouse's when it stays chosen (choosing one fills them).
    const bool listadas = Codigo(bodega()) == bodegaLinea && lineas()->entrada()->ubicacion()->count() > 0;
    elige(bodega(), bodegaLinea);
    if (!listadas)
        lineas()->entrada()->Llena_ubicaciones(bodegaLinea);
    // Comes after the locations are filled, since a code can be found only in a list that already
    // holds it.
    elige(lineas()->entrada()->ubicacion(), lineas()->grid()->texto(posiciones().ubicacion, n).trimmed());
    elige(VALOR_MOTIVO, Codigo_celda(lineas()->grid(), columna(QStringLiteral("ESTADO")), n).trimmed());
}

// The percentage and state are copied as text into the new row, from where they go to the line's
// routine as PORCENTAJE and ESTADO. The state is the whole entry, code and description, the same
// form the stored lines are read in.
void selVALE_DEV_PV::Linea_nueva(int fila, int decimales)
{
    Q_UNUSED(decimales);
    lineas()->grid()->ponTexto(columna(QStringLiteral("PORCENTAJE")), fila, PORCENTAJE_APLICADO->text());
    lineas()->grid()->ponTexto(columna(QStringLiteral("ESTADO")), fila, VALOR_MOTIVO->currentText());
}

// Valida_requerido answers true when a box is empty. The percentage is tested first, and if it is
// missing the state is not tested, so the user gets one message at a time.
bool selVALE_DEV_PV::Valida_linea()
{
    return !Valida_requerido(PORCENTAJE_APLICADO) && !Valida_requerido(VALOR_MOTIVO);
}

// Leaving the editing modes blanks the state and the location, so nothing from the last entry
// shows beside a voucher that is just being viewed. While adding or modifying they are kept, ready
// for the next line.
void selVALE_DEV_PV::Habilita_propios(int modo)
{
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    VALOR_MOTIVO->setEnabled(edita);
    if (!edita) {
        VALOR_MOTIVO->setCurrentIndex(-1);
        lineas()->entrada()->ubicacion()->setCurrentIndex(-1);
    }
}

// The template's focus is set first and then replaced when adding, because a new voucher starts
// with its customer.
void selVALE_DEV_PV::Enfoca(int modo)
{
    Forma_documento::Enfoca(modo);
    if (modo == MODO_AGREGAR)
        cliente()->setFocus();
}

// The code is padded to 10 characters so that the text sorts in number order: 9 comes before 10.
// min() makes the subquery return one value even when the customer has several rows, which would
// otherwise make the statement fail.
int selVALE_DEV_PV::Columnas_propias_lista()
{
    // A voucher whose customer left the till's copy keeps its code.
    Agrega_columna(QStringLiteral("lpad(CODIGO_CLIENTE::text, 10) || ': ' || coalesce((Select min(C.NOMBRE_FACTURA) From PV_CLIENTE C"
                                  " Where C.CODIGO_EMPRESA = PV_VALE_DEV_ENC.CODIGO_EMPRESA"
                                  " And C.CODIGO_CLIENTE = PV_VALE_DEV_ENC.CODIGO_CLIENTE), '')"),
                   QStringLiteral("Cliente"), 3050, 0, QStringLiteral("C"), 86, 0);
    Agrega_columna(QStringLiteral("VALOR_VALE"), QStringLiteral("Valor"), 1180, 1, QStringLiteral("N"), 15, 2);
    Agrega_columna(QStringLiteral("SALDO_VALE"), QStringLiteral("Saldo"), 1180, 1, QStringLiteral("N"), 15, 2);
    // Must equal the number of Agrega_columna calls above; change both together.
    return 3;
}

// Asks the database for the company's next voucher number and puts it in the header. When no row
// comes back the header's number is left untouched and the answer is false.
bool selVALE_DEV_PV::CORR_Doc()
{
    Resultado rs;
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("SELECT pv_siguiente_vale(") + sql.valor(servicios().ID_EMPRESA()) + QLatin1Char(')'));
    if (sql.lee(rs) != Lectura::Filas)
        return false;
    encabezado()->ponNumero(rs.texto(1).trimmed());
    return true;
}

// The empty number makes Imprime_Vale take the voucher on screen.
void selVALE_DEV_PV::Imprime_documento(const QString& destino)
{
    Imprime_Vale(destino, QString());
}

// A blank number means the voucher in the header; a given one is trimmed, so " 15 " prints voucher
// 15 whatever the form shows.
void selVALE_DEV_PV::Imprime_Vale(const QString& destino, const QString& numero)
{
    const QString vale = numero.trimmed().isEmpty() ? encabezado()->numeroDocumento() : numero.trimmed();
    // The parameters are not passed to Imprime_reporte but left in a shared list, so they must be
    // set before that call. The size has to match the entries filled, 0 to 2. Company and branch
    // go as SQL text and the voucher as a number.
    Dimensiona_parametros(3);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
    Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(servicios().ID_SUCURSAL());
    Parametros_reporte().lista[2] = QStringLiteral("_vale=") + Numero_SQL(vale);
    Imprime_reporte(QStringLiteral("PV_Vale"), QString(), QStringLiteral("Vale"), destino, QString(), QStringLiteral("V"));
}
