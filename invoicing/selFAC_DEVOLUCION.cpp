// The form: its description (captions, tables, columns, the sales kind's catalogues and states)
// and what it reads once set up (the company's defaults, the series, goods states and warehouses).
// Its jobs live in files named for them: the design (selFAC_DEVOLUCION_diseno), the document shown
// (_lectura), the modes and rights (_modos), the invoice reference and the complete return
// (_factura), the lines (_lineas), the save and the numbering (_guardar), the authorisation, the
// cancellation and the printing (_autoriza).
#include "selFAC_DEVOLUCION.h"

#include <QComboBox>
#include <QLabel>

#include "Columnas_venta.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"
#include "selFAC_DEVOLUCION_comun.h"

using namespace selFAC_DEVOLUCION_comun;

namespace {

// Builds the template's description of a return, above all the grid's columns. Their order is also
// the order of the fields read, and their SQL expressions use the aliases P and EM, which
// Venta_devolucion defines in its line joins; the two must change together.
Forma_documento::Descripcion Descripcion_devolucion()
{
    using C = Forma_documento::Columna;
    // A short name for the column builder. A call through a function pointer cannot use default
    // arguments, so each call spells all of them out.
    const auto numero = &Columnas_venta::Numero;
    // Kept as a variable because its lock has to be changed before the list below takes its copy;
    // a later change would not reach the grid.
    C aplicado = numero(L::PORCENTAJE, "% Aplicado", "6.75", "3", "3", "M.PORCENTAJE_APLICADO");
    // The percentage is open or locked by the parameters, in Bloquea_propios.
    aplicado.bloqueada = false;
    // Three pieces joined in order: the return's own columns, the shared price columns, then
    // warehouse, location and the save mark. The goods state reads as code, colon and description,
    // such as "01: Usado"; coalesce is needed because joining a null description would make the
    // whole text null. Define_Grid offers its choices in the same form.
    return {
        .titulo = QStringLiteral("Devoluciones"),
        .tabla = Columnas_venta::Tabla_lista(QStringLiteral("FA_DEVOLUCION_ENC")),
        .rutinaLectura = QStringLiteral("fa_devolucion_lee"),
        .columnaNumero = QStringLiteral("NUMERO_DEVOLUCION"),
        .columnaFecha = QStringLiteral("FECHA_DEVOLUCION"),
        .columnaEstado = QStringLiteral("ESTADO_DEVOLUCION"),
        .etiquetaProducto = QStringLiteral("Producto a incluir en devolución :"),
        .etiquetaUnidad = QStringLiteral("U.M. :"),
        .documento = QStringLiteral("devolución"),
        .articulo = QStringLiteral("la"),
        // What the return applies after the line's total (the goods state as its item); the goods'
        // warehouse and location after the prices. Lineas_devolucion keeps these places.
        .lineas = QList<C>{{.nombre = C::CANTIDAD, .titulo = "Unidades", .ancho = "7.3", .tipo = "N", .decimales = "5", .bloqueada = false,
                            .lectura = "M.CANTIDAD_UM", .decimalesProducto = true},
                           {.nombre = C::UNIDAD, .titulo = "UM", .ancho = "4.6", .largo = "5", .lectura = "rtrim(M.CODIGO_UM)"},
                           {.nombre = C::PRODUCTO, .titulo = "Producto", .ancho = "13.5", .largo = "30", .lectura = "rtrim(M.CODIGO_PRODUCTO)"},
                           {.nombre = C::DESCRIPCION, .titulo = "Descripción", .ancho = "37", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                           Columnas_venta::Precio("PRECIO_DEVOLUCION", "Precio Devolución", "8.5", "M.PRECIO_UM_IVA"),
                           numero(C::TOTAL, "Sub-Total Línea", "8.5", "10", "2", "M.VALOR_TOTAL"),
                           aplicado,
                           numero(L::APLICADO, "Sub-Total Aplicado", "8.5", "10", "2", "M.TOTAL_APLICADO"),
                           C{.nombre = L::ESTADO, .titulo = "Estado mercadería", .ancho = "17", .tipo = "C", .largo = "40", .bloqueada = false,
                             .lectura = "rtrim(M.VALOR_MOTIVO) || ': ' || coalesce(EM.DESCRIPCION_MOTIVO, '')"}}
            + Columnas_venta::Precios()
            + QList<C>{{.nombre = C::BODEGA, .titulo = "Bodega", .ancho = "6", .largo = "5", .lectura = "rtrim(M.CODIGO_BODEGA)"},
                       {.nombre = C::UBICACION, .titulo = "Ubicación", .ancho = "7.625", .largo = "10", .lectura = "rtrim(M.CODIGO_UBICA)"},
                       Columnas_venta::Graba()},
        .tablaLineas = QStringLiteral("FA_DEVOLUCION_DET"),
        .procedimientoLinea = QStringLiteral("abc_fa_devolucion_det"),
        .autoriza = QStringLiteral("fa_autoriza_devolucion")};
}

// Describes the return to the sales kind: its tables, joins, tools, states and extra list columns.
// What is not assigned keeps the structure's default.
Forma_venta::Venta Venta_devolucion()
{
    // The billing table is a derived one, with the key columns and three nulls under the expected
    // names, so that a query naming them still finds them. The alias N is part of the text.
    Forma_venta::Venta v{.documento = QStringLiteral("devolución"),
                         // A return has no billing data of its own: the sales tab reads none.
                         .tablaNit = QStringLiteral("(Select CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION,"
                                                    " Null::varchar As NIT_CLIENTE, Null::varchar As NOMBRE_FACTURA,"
                                                    " Null::varchar As DIRECCION_FACTURA From FA_DEVOLUCION_ENC) N"),
                         .tablaObservacion = QStringLiteral("FA_DEVOLUCION_OBS"),
                         .eliminaLinea = QStringLiteral("fa_devolucion_det_elimina")};
    Forma_venta::Catalogos& c = v.catalogos;
    c.encabezado = QStringLiteral("FA_DEVOLUCION_ENC");
    c.procedimiento = QStringLiteral("abc_fa_devolucion_enc");
    // The closing Null holds the fourth place, where the quotation reads its order number, so both
    // forms give the same count of fields.
    c.lectura = QStringLiteral("C.NOMBRE_CLIENTE, C.UBICACION_CLIENTE, V.NOMBRE_VENDEDOR, Null");
    // Unlike the quotation's list, this one does not name the authorisation's date and user, since
    // a return does get authorised.
    c.sinColumnas = {QStringLiteral("CODIGO_CONDICION"), QStringLiteral("CORR_RESERVA"), QStringLiteral("MONTO_EFECTIVO"),
                     QStringLiteral("MONTO_CHEQUE"), QStringLiteral("MONTO_TC"), QStringLiteral("MONTO_OTROS"),
                     QStringLiteral("MONTO_DEVOLUCION")};
    // The goods state is a left join, so a line whose state has no catalogue entry is still read.
    // It does not ask for an active state either: an old return keeps the description of one since
    // retired, though the entry combo offers only active ones. Product and type are inner joins,
    // and a line without them would not be read.
    c.unionesLineas = QStringLiteral(
        " Join IN_PRODUCTO P On P.CODIGO_EMPRESA = M.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = M.CODIGO_PRODUCTO"
        " Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"
        " Left Join GN_MOTIVO EM On EM.CODIGO_EMPRESA = M.CODIGO_EMPRESA And EM.TIPO_MOTIVO = 'ESTME'"
        " And EM.VALOR_MOTIVO = M.VALOR_MOTIVO");
    // The return has neither a payment condition nor billing data, so both default catalogues are
    // emptied.
    c.condiciones.clear();
    c.clienteNits.clear();
    // The second word of each tool is the key by which its action is found and handled, so it must
    // stay the same wherever the form uses it.
    v.acciones = {{QStringLiteral("Autor&izar"), QStringLiteral("Autorizar"), QStringLiteral("CUSTOM11")},
                  {QStringLiteral("(&x) Anular"), QStringLiteral("Anular"), QStringLiteral("CUSTOM12")},
                  {QStringLiteral("Imp &Doc."), QStringLiteral("Listado"), QString()}};
    v.columnaObservacion = QStringLiteral("OBSERVACION_DEVOLUCION");
    v.articulo = QStringLiteral("la");
    v.noEditable = QStringLiteral("PENDIENTE");
    v.eliminable = true;
    // Boxes for the authorised and cancelled states; the pending state P appears among the state
    // texts below, but its box is not set here.
    v.casillas = {{QStringLiteral("Autorizada"), QStringLiteral("Aut"), {QStringLiteral("A")}},
                  {QStringLiteral("Anulada"), QStringLiteral("Anul"), {QStringLiteral("X")}}};
    v.estados = {{QStringLiteral("P"), QStringLiteral("P: Pendiente"), QStringLiteral("P: Pendiente")},
                 {QStringLiteral("A"), QStringLiteral("A: Autorizada"), QStringLiteral("A: Autorizada")},
                 {QStringLiteral("X"), QStringLiteral("X: Anulada"), QStringLiteral("X: Anulada")}};
    // The columns carry the table's name because the list's query joins further tables.
    v.columnasLista = {{.expresion = QStringLiteral("FA_DEVOLUCION_ENC.FACTURA_SERIE"), .titulo = QStringLiteral("Serie"),
                        .ancho = 700},
                       {.expresion = QStringLiteral("FA_DEVOLUCION_ENC.FACTURA_NUMERO"), .titulo = QStringLiteral("No.Factura"),
                        .ancho = 1000, .alineacion = 1, .tipo = QStringLiteral("N")}};
    return v;
}

} // namespace

selFAC_DEVOLUCION::selFAC_DEVOLUCION(QWidget* padre)
    : Forma_venta(QStringLiteral("selFAC_DEVOLUCION"), Descripcion_devolucion(), Venta_devolucion(), padre)
{
}

selFAC_DEVOLUCION::~selFAC_DEVOLUCION() = default;

// --- Loading ------------------------------------------------------------------------------------

void selFAC_DEVOLUCION::Antes_de_columnas()
{
    // The template's own preparation goes first; the return's defaults and combos are added to it.
    Forma_venta::Antes_de_columnas();
    const QString empresa = servicios().ID_EMPRESA(), sucursal = servicios().ID_SUCURSAL();
    // The company's defaults: the cost kind (fixed when the parameters give one), the percentage
    // recognised (also its maximum) and whether it may be changed per line.
    Resultado rs;
    // Stays empty when the query fails or the company has no parameter row, which below means no
    // default cost kind.
    QString costo;
    // The fields are counted from 1, in the order of the Select. Without a row the maximum
    // percentage and the per-line permission keep their earlier values, at first blank and false.
    if (Sentencia_ligada{QStringLiteral("Select COSTO_A_DEVOLVER, PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL From FA_PARAMETRO"
                                        " Where CODIGO_EMPRESA = $1"),
                         {empresa}, &rs}.ejecuta()
        && !rs.eof()) {
        costo = rs.texto(1).trimmed();
        porcentajeMaximo_ = rs.texto(2).trimmed();
        opcional_ = rs.texto(3).trimmed() == QLatin1String("S");
    }
    // A blank maximum counts as 100 percent, so a company without the parameter recognises the
    // full value by default.
    porcentajeOmision_ = Porcentaje(porcentajeMaximo_.isEmpty() ? QStringLiteral("100") : porcentajeMaximo_);
    // Stands for no fixed cost kind, and remains so when no item begins with the parameter's
    // value.
    costoOmision_ = -1;
    // The items are matched by how their text begins. The test for an empty cost is needed because
    // every text begins with an empty one: with three items the loop would end on index 2. If
    // several match, the last one wins.
    for (int i = 0; i < COSTO_A_DEVOLVER->count(); ++i)
        if (!costo.isEmpty() && COSTO_A_DEVOLVER->itemText(i).startsWith(costo))
            costoOmision_ = i;
    // Shows the default percentage, which is the maximum too, when the design has such a label.
    if (auto* maximo = findChild<QLabel*>(QStringLiteral("PORCENTAJE_MAXIMO")))
        maximo->setText(porcentajeOmision_);
    // The invoicing series of the branch, a blank one first.
    {
        // Clearing and refilling a combo changes its current item and would signal each time,
        // setting off whatever is connected to it halfway through the fill. The block ends with
        // the braces, so each combo is silenced only for its own fill.
        const QSignalBlocker bloqueo(FACTURA_SERIE);
        FACTURA_SERIE->clear();
        // The first item added to an empty combo becomes the current one, so the form starts with
        // no series chosen.
        FACTURA_SERIE->addItem(QString());
        Resultado series;
        // Distinct, because a code may have several rows in the branch; trailing blanks are cut so
        // that the combo holds the bare code.
        if (Sentencia_ligada{QStringLiteral("Select Distinct rtrim(CODIGO_SERIE) From GN_SERIE Where CODIGO_EMPRESA = $1"
                                            " And CODIGO_SUCURSAL = $2 And MODULO_FA = 'S' Order By 1"),
                             {empresa, sucursal}, &series}.ejecuta())
            for (; !series.eof(); series.siguiente())
                FACTURA_SERIE->addItem(series.texto(1));
    }
    // The active goods states and the branch's active warehouses; the first warehouse chosen.
    {
        const QSignalBlocker bloqueo(VALOR_MOTIVO_DET);
        Llena_combo(VALOR_MOTIVO_DET,
                    QStringLiteral("Select VALOR_MOTIVO, DESCRIPCION_MOTIVO From GN_MOTIVO Where CODIGO_EMPRESA = $1"
                                   " And TIPO_MOTIVO = 'ESTME' And ESTADO_MOTIVO = 'A' Order By VALOR_MOTIVO"),
                    QString());
        // No state is chosen beforehand, so the goods' state has to be picked on purpose.
        VALOR_MOTIVO_DET->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker bloqueo(CODIGO_BODEGA);
        Llena_combo(CODIGO_BODEGA,
                    QStringLiteral("Select B.CODIGO_BODEGA, B.DESCRIPCION_BODEGA From IN_BODEGA B Join IN_BODEGA_SUCURSAL BS"
                                   " On BS.CODIGO_EMPRESA = B.CODIGO_EMPRESA And BS.CODIGO_BODEGA = B.CODIGO_BODEGA"
                                   " Where B.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2 And B.ESTADO_BODEGA = 'A'"
                                   " Order By B.CODIGO_BODEGA"),
                    QString());
    }
    // The warehouse combo was filled with its signals blocked, so nothing has reacted to its
    // choice; this call loads the locations that belong to it.
    Bodega_elegida();
}

// Adjusts the template's grid and gives the goods state column its drop-down list. The choices are
// copied from VALOR_MOTIVO_DET, so Antes_de_columnas must have filled it by then.
void selFAC_DEVOLUCION::Define_Grid()
{
    // The columns are found by name and changed in place below, so the template has to define them
    // first.
    Forma_venta::Define_Grid();
    Grid* g = lineas()->grid();
    // The applicable total in the colours of its box below.
    ColumnaGrid& d = g->modelo()->columna(columna(L::APLICADO)).definicion;
    d.fondo = g->palette().color(QPalette::ToolTipBase);
    d.letra = g->palette().color(QPalette::ToolTipText);
    // The drop-down is built in a shared list, which is emptied first so that items of another
    // column do not get into this one.
    Limpia_lista_combo();
    if (VALOR_MOTIVO_DET)
        for (int i = 0; i < VALOR_MOTIVO_DET->count(); ++i) {
            // The code is what stands before the first colon: "01: Usado" is stored under "01" and
            // shown whole. An item without a colon is its own code.
            const QString item = VALOR_MOTIVO_DET->itemText(i);
            Agrega_lista_combo(item.section(QLatin1Char(':'), 0, 0).trimmed(), item);
        }
    // Goes last, once the shared list holds all the states.
    Asigna_lista_combo(g, columna(L::ESTADO), true, 0, true);
}

// Reloads the entry row's locations for the warehouse now chosen, so that none of another
// warehouse is left on offer.
void selFAC_DEVOLUCION::Bodega_elegida()
{
    lineas()->entrada()->Llena_ubicaciones(Codigo(CODIGO_BODEGA));
    // Takes the first location only when none is chosen; a warehouse without locations leaves the
    // box empty.
    if (lineas()->entrada()->ubicacion()->count() > 0 && lineas()->entrada()->ubicacion()->currentIndex() < 0)
        lineas()->entrada()->ubicacion()->setCurrentIndex(0);
}
