// The inquiry's tab "Movimiento": the goods in transit and reserved by pending kind (movements,
// receipts, transfers leaving and arriving, orders), the authorised movements of a date range, a
// movement opened from either grid.
#include "conPRODUCTO.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "Catalogo_iconos.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Piezas_consulta.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Sesion.h"
#include "conPRODUCTO_comun.h"

using namespace conPRODUCTO_comun;

namespace {

// The costs come only through their masking view, and only for a login with the right COS: without
// it they are never read. A login with it reads the lines themselves through the view, which
// filters the companies as the table's row security does: each line is read once, its cost with
// it (a join of the view to the table would look every line up a second time by its key).
QString Lineas_movimiento(bool costos)
{
    return costos ? QStringLiteral("IN_MOVIMIENTO_DET_COSTO") : QStringLiteral("IN_MOVIMIENTO_DET");
}

// Must get the same flag as Lineas_movimiento: COSTO_TOTAL_MOV is asked of the view, and the table
// goes with Null. The Null holds the place of the cost, so the columns after it stay where the
// grid expects them.
QString Costo_linea_movimiento(bool costos)
{
    return costos ? QStringLiteral("D.COSTO_TOTAL_MOV") : QStringLiteral("Null");
}

// A movement's warehouse and kind by their keys (one row each at most): the description, or nothing
// when there is none.
const QString UNION_BODEGA_TIPO = QStringLiteral(
    " Left Join IN_BODEGA B On B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.CODIGO_BODEGA"
    " Left Join IN_TIPO_MOVIMIENTO T On T.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
    " And T.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO");

// The pending kinds: their columns (caption, width, kind, length, decimals: "q" the product's
// quantity decimals) and their query ($1 company, $2 product, $3 the cost or Null without COS).
struct ColumnaPendiente {
    const char* titulo;
    const char* ancho;
    const char* tipo;
    const char* largo;
    const char* decimales;
};
struct Pendiente_def {
    QList<ColumnaPendiente> columnas;
    // Counted from 1. It must point at the column where the query puts %COSTO%: 10 for the
    // movements, as query column 9 lands one further on.
    int costo;           // grid column of the cost (0: none)
    int transito;        // grid column coloured as the transit total (0: none)
    int reserva;         // grid column coloured as the reservation total (0: none)
    int desde;           // the grid column the query's first column goes to
    const char* sql;
};

const QString DESC_BODEGA = QStringLiteral(
    "rtrim(%1) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B Where B.CODIGO_EMPRESA = %2"
    " And B.CODIGO_BODEGA = %1), '')");

// Indexed by Pendiente, so the movements come first and the receipts second. The columns of each
// entry follow the order of its Select, and the %COSTO%, %LINEAS% and %UNIONES% marks are filled
// in by Sql_pendientes and Sql_movimientos_pendientes. The test on $3 is true for either value of
// a boolean: it filters nothing, but it gives the third parameter a use, so that the same three
// values can be bound for each kind.
const Pendiente_def PENDIENTES[] = {
    {{{" ", "1", "B", "0", "0"}, {"Bodega", "13.2", "T", "86", "0"}, {"Fecha", "7", "F", "0", "0"},
      {"Tipo", "12.5", "T", "86", "0"}, {"Número", "5.9", "N", "10", "0"}, {"Ubi.", "7", "T", "10", "0"},
      {"U.M.", "4", "T", "5", "0"}, {"Entrada UM", "5.9", "N", "10", "q"}, {"Salida  UM", "5.9", "N", "10", "q"},
      {"Costo total", "13.4", "N", "20", "10"}, {"Entrada ST", "5.9", "N", "10", "q"}, {"Salida ST", "5.9", "N", "10", "q"}},
     10, 11, 12, 2,
     "Select rtrim(E.CODIGO_BODEGA) || ': ' || coalesce(B.DESCRIPCION_BODEGA, '') As BODEGA, E.FECHA_MOVIMIENTO,"
     " rtrim(E.CODIGO_TIPO_MOVIMIENTO) || ': ' || coalesce(T.DESCRIPCION_CORTA_TIPO_MOVIMIENTO, '') As TIPO,"
     " E.NUMERO_MOVIMIENTO, rtrim(D.CODIGO_UBICA), rtrim(D.CODIGO_UM), D.ENTRADA_UM, D.SALIDA_UM,"
     " %COSTO%, D.ENTRADA_ST, D.SALIDA_ST"
     " From IN_MOVIMIENTO_ENC E Join %LINEAS% D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
     " And D.CODIGO_BODEGA = E.CODIGO_BODEGA And D.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO"
     " And D.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO%UNIONES%"
     " Where E.CODIGO_EMPRESA = $1 And E.ESTADO_MOVIMIENTO = 'P' And D.CODIGO_PRODUCTO = $2 And $3::boolean Is Not Null"
     " Order By BODEGA, E.FECHA_MOVIMIENTO, TIPO, E.NUMERO_MOVIMIENTO"},
    {{{"Sucursal", "12.25", "T", "86", "0"}, {"Tipo ing.", "12.5", "T", "86", "0"}, {"Número", "6.25", "N", "10", "0"},
      {"Fecha", "7.1", "F", "0", "0"}, {"Bodega", "13.2", "T", "86", "0"}, {"Ubi.", "7", "T", "10", "0"},
      {"U.M.", "4", "T", "5", "0"}, {"Entrada UM", "6.4", "N", "10", "q"}, {"Costo total", "12.5", "N", "20", "10"},
      {"Entrada ST", "6.2", "N", "10", "q"}},
     9, 10, 0, 1,
     "Select rtrim(E.CODIGO_SUCURSAL) || ': ' || coalesce((Select S.NOMBRE_CORTO_SUCURSAL From GN_SUCURSAL S"
     " Where S.CODIGO_EMPRESA = E.CODIGO_EMPRESA And S.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL), '') As SUCURSAL,"
     " rtrim(E.CODIGO_TIPO_INGRESO) || ': ' || coalesce((Select T.DESCRIPCION_TIPO_INGRESO From IN_TIPO_INGRESO T"
     " Where T.CODIGO_EMPRESA = E.CODIGO_EMPRESA And T.CODIGO_TIPO_INGRESO = E.CODIGO_TIPO_INGRESO), '') As TIPO,"
     " E.NUMERO_INGRESO, E.FECHA_INGRESO,"
     " rtrim(D.CODIGO_BODEGA) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B"
     " Where B.CODIGO_EMPRESA = D.CODIGO_EMPRESA And B.CODIGO_BODEGA = D.CODIGO_BODEGA), ''),"
     " rtrim(D.CODIGO_UBICA), rtrim(D.CODIGO_UM), D.CANTIDAD_PRODUCTO_UM + D.CANTIDAD_BONIFICADA_UM,"
     " %COSTO%,"
     " (D.CANTIDAD_PRODUCTO_UM + D.CANTIDAD_BONIFICADA_UM) * (Select U.FACTOR_CONVERSION From IN_PRODUCTO_UM U"
     " Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA And U.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO And U.CODIGO_UM = D.CODIGO_UM)"
     " From IN_INGRESO_ENC E Join IN_INGRESO_DET D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
     " And D.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL And D.CODIGO_TIPO_INGRESO = E.CODIGO_TIPO_INGRESO"
     " And D.NUMERO_INGRESO = E.NUMERO_INGRESO"
     " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_PRODUCTO = $2 And E.ESTADO_INGRESO = 'P' And $3::boolean Is Not Null"
     " Order By SUCURSAL, TIPO, E.NUMERO_INGRESO"},
};

// The transfers' layout, leaving ('P') or arriving ('S', what is still to be received).
QString Sql_traslados(bool llegan)
{
    // A transfer of 10 with 4 received still has 6 to arrive; a received quantity that is Null
    // counts as 0. The quantity goes into the Select twice, the second time in parentheses before
    // the conversion: with a factor of 12, (10 - 4) * 12 gives 72, where 10 - 4 * 12 would give
    // -38.
    const QString cantidad = llegan ? QStringLiteral("D.CANTIDAD_TRASLADO_UM - coalesce(D.CANTIDAD_RECIBIDA_UM, 0)")
                                    : QStringLiteral("D.CANTIDAD_TRASLADO_UM");
    return QStringLiteral(
               "Select rtrim(E.CODIGO_BODEGA) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B"
               " Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.CODIGO_BODEGA), '') As ORIGEN,"
               " E.NUMERO_TRASLADO, E.FECHA_TRASLADO, rtrim(D.CODIGO_UBICA), rtrim(D.CODIGO_UM), %1,"
               " (%1) * (Select U.FACTOR_CONVERSION From IN_PRODUCTO_UM U Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
               " And U.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO And U.CODIGO_UM = D.CODIGO_UM),"
               " rtrim(E.BODEGA_DESTINO) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B"
               " Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.BODEGA_DESTINO), ''),"
               " rtrim(D.UBICA_DESTINO)"
               " From IN_TRASLADO_BODEGA_ENC E Join IN_TRASLADO_BODEGA_DET D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
               " And D.CODIGO_BODEGA = E.CODIGO_BODEGA And D.NUMERO_TRASLADO = E.NUMERO_TRASLADO"
               " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_PRODUCTO = $2 And E.ESTADO_TRASLADO = '%2' And $3::boolean Is Not Null"
               " Order By ORIGEN, E.NUMERO_TRASLADO")
        .arg(cantidad, llegan ? QStringLiteral("S") : QStringLiteral("P"));
}

// The match on CORR_RESERVA takes only the reservation whose number the order's header holds;
// lines under another number are left out. The joins are inner, so a line whose branch or
// warehouse has no row does not come either.
const char* SQL_PEDIDOS =
    "Select rtrim(S.CODIGO_SUCURSAL) || ': ' || S.NOMBRE_SUCURSAL As SUCURSAL, E.NUMERO_PEDIDO, E.FECHA_PEDIDO,"
    " P.CORR_RESERVA, rtrim(B.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, rtrim(P.CODIGO_UBICA), rtrim(P.CODIGO_UM),"
    " P.RESERVA_UM, P.RESERVA_ST"
    " From FA_PEDIDO_RESERVA P Join FA_PEDIDO_ENC E On E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " And E.CODIGO_SUCURSAL = P.CODIGO_SUCURSAL And E.NUMERO_PEDIDO = P.NUMERO_PEDIDO And E.CORR_RESERVA = P.CORR_RESERVA"
    " Join GN_SUCURSAL S On S.CODIGO_EMPRESA = P.CODIGO_EMPRESA And S.CODIGO_SUCURSAL = P.CODIGO_SUCURSAL"
    " Join IN_BODEGA B On B.CODIGO_EMPRESA = P.CODIGO_EMPRESA And B.CODIGO_BODEGA = P.CODIGO_BODEGA"
    " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2 And $3::boolean Is Not Null"
    " Order By SUCURSAL, E.NUMERO_PEDIDO";

// In the order of the Select in Sql_traslados, the same for both directions; only the captions of
// the two quantities change. Column 7, the quantity converted by the unit's factor, is the one
// Llena_pendientes colours.
const QList<ColumnaPendiente> COLUMNAS_TRASLADO(bool llegan)
{
    return {{"Bodega Origen", "13.7", "T", "86", "0"},
            {"Número", "6.2", "N", "10", "0"},
            {"Fecha", "7.5", "F", "0", "0"},
            {"U.Origen", "7", "T", "10", "0"},
            {"U.M.", "4", "T", "5", "0"},
            {llegan ? "Entrada UM" : "Salida UM", "7", "N", "10", "q"},
            {llegan ? "Entrada ST" : "Salida ST", "7", "N", "10", "q"},
            {"B.Destino", "17.5", "T", "86", "0"},
            {"U.Destino", "7", "T", "10", "0"}};
}

// In the order of the Select in SQL_PEDIDOS. Column 9, RESERVA_ST, gets the reservation colour, so
// moving a column means changing that number in Llena_pendientes.
const QList<ColumnaPendiente> COLUMNAS_PEDIDO = {
    {"Sucursal", "19.7", "T", "86", "0"},           {"Número", "6.2", "N", "10", "0"},
    {"Fecha", "7.5", "F", "0", "0"},                {"Correlativo Reserva", "7.4", "N", "10", "0"},
    {"Bodega", "24.6", "T", "86", "0"},             {"Ubicación", "7", "T", "91", "0"},
    {"U.M.", "4", "T", "5", "0"},                   {"Reserva UM", "7", "N", "10", "q"},
    {"Reserva ST", "7", "N", "10", "q"}};

} // namespace

QWidget* conPRODUCTO::Pestana_movimiento()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    auto* frmPENDIENTE = new QGroupBox(QStringLiteral("Integración de mercadería en tránsito y reserva"), pagina);
    frmPENDIENTE->setObjectName(QStringLiteral("frmPENDIENTE"));
    auto* pend = new QGridLayout(frmPENDIENTE);
    // These two totals come from the product's global stock, written by Llena_existencia_global;
    // they are not added up from the rows of the grid below.
    QLineEdit* transito = Caja(QStringLiteral("TOT_TRANSITO"));
    QLineEdit* reserva = Caja(QStringLiteral("TOT_RESERVA"));
    Colores_transito(transito);
    Colores_reserva(reserva);
    MOVS = new QTabBar(frmPENDIENTE);
    MOVS->setObjectName(QStringLiteral("MOVS"));
    // The index of a tab is cast to Pendiente, so these captions must keep the order of its
    // values.
    for (const char* t : {" Movimiento", " Ingreso c/costo", " Salida * traslado", " Entrada * traslado", " Pedido"})
        MOVS->addTab(QString::fromUtf8(t));
    pend->addWidget(MOVS, 0, 0, 2, 1, Qt::AlignBottom);
    pend->addWidget(new QLabel(QStringLiteral("TOTAL Tránsito "), frmPENDIENTE), 0, 1);
    pend->addWidget(transito, 0, 2);
    pend->addWidget(new QLabel(QStringLiteral("TOTAL Reserva "), frmPENDIENTE), 1, 1);
    pend->addWidget(reserva, 1, 2);
    pend->setColumnStretch(0, 1);
    pend->addWidget(Grid_nuevo(QStringLiteral("MOV_PEND"), frmPENDIENTE), 2, 0, 1, 3);
    capa->addWidget(frmPENDIENTE, 1);
    // Connected after the tabs are added: the first addTab makes tab 0 current and emits
    // currentChanged, which would run Pendientes while the page is still being built. An index of
    // -1 means no tab.
    connect(MOVS, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0)
            Pendientes(Pendiente(i));
    });
    connect(grid(QStringLiteral("MOV_PEND")), &Grid::botonPresionado, this, [this](int, int fila) {
        Abre_movimiento(grid(QStringLiteral("MOV_PEND")), fila);
    });

    auto* frmAUTORIZADO = new QGroupBox(QStringLiteral("          Entradas y salidas autorizadas"), pagina);
    frmAUTORIZADO->setObjectName(QStringLiteral("frmAUTORIZADO"));
    auto* aut = new QGridLayout(frmAUTORIZADO);
    auto* CON_MOV = new QToolBar(frmAUTORIZADO);
    CON_MOV->setObjectName(QStringLiteral("CON_MOV"));
    // Enabled tells whether the dates have changed since the last read: a change of either turns
    // it on and Llena_autorizados turns it off.
    buscarMov_ = CON_MOV->addAction(Icono(QStringLiteral("BUSCAR")), QStringLiteral("&Buscar"));
    buscarMov_->setObjectName(QStringLiteral("Consultar"));
    CON_MOV->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Prepara_botones(CON_MOV, 32);
    connect(buscarMov_, &QAction::triggered, this, [this] { Movimientos_autorizados(); });
    FECHAI = new QDateEdit(frmAUTORIZADO);
    FECHAI->setObjectName(QStringLiteral("FECHAI"));
    FECHAF = new QDateEdit(frmAUTORIZADO);
    FECHAF->setObjectName(QStringLiteral("FECHAF"));
    for (QDateEdit* f : {FECHAI, FECHAF}) {
        f->setCalendarPopup(true);
        f->setDisplayFormat(Formato_fecha(sesion().patronFecha));
        connect(f, &QDateEdit::dateChanged, buscarMov_, [this] { buscarMov_->setEnabled(true); });
    }
    aut->addWidget(CON_MOV, 0, 0, 2, 1, Qt::AlignRight);
    aut->addWidget(new QLabel(QStringLiteral("Fecha inicial"), frmAUTORIZADO), 0, 1);
    aut->addWidget(FECHAI, 0, 2);
    aut->addWidget(new QLabel(QStringLiteral("Fecha final"), frmAUTORIZADO), 1, 1);
    aut->addWidget(FECHAF, 1, 2);
    aut->setColumnStretch(0, 1);
    aut->addWidget(Grid_nuevo(QStringLiteral("MOV_AUT"), frmAUTORIZADO), 2, 0, 1, 3);
    capa->addWidget(frmAUTORIZADO, 2);
    connect(grid(QStringLiteral("MOV_AUT")), &Grid::botonPresionado, this, [this](int, int fila) {
        Abre_movimiento(grid(QStringLiteral("MOV_AUT")), fila);
    });
    // The range is read after the design (Tras_disenar).
    return pagina;
}

// Columns 8 and 9 are the quantities in and out (ENTRADA_UM and SALIDA_UM): the query's columns 7
// and 8, one further on because of the button. Their decimals depend on decCantidad_, so this has
// to run again when that changes.
void conPRODUCTO::Decimales_movimientos()
{
    Grid* g = grid(QStringLiteral("MOV_AUT"));
    for (int c : {8, 9})
        g->modelo()->ponDecimalesColumna(c, decCantidad_);
}

// --- Movements -----------------------------------------------------------------------------------

void conPRODUCTO::Lee_Tab1()
{
    // The totals of transit and reservation come with the global stock, current when the stock tab
    // was read for this product.
    if (!pestanaLeida(0))
        Tab0_Existencia_global();
    // Without the blocker, going back to tab 0 from another one would run Pendientes and read the
    // movements a second time, outside the joint read below.
    const QSignalBlocker bloqueo(MOVS);
    MOVS->setCurrentIndex(0);
    // The pending movements and the authorised ones in one round trip.
    Resultado pendientes, autorizados;
    Consultas_propias({Sentencia_ligada{Sql_pendientes(Movimientos), {servicios().ID_EMPRESA(), producto(), costos_}, &pendientes},
                       Lectura_autorizados(&autorizados)});
    // The rows go in by pointer, so Llena_pendientes does not read them again; if the result did
    // not open, the grid ends laid out and empty.
    Llena_pendientes(Movimientos, &pendientes);
    Llena_autorizados(autorizados);
}

void conPRODUCTO::Pendientes(Pendiente tipo)
{
    Llena_pendientes(tipo, nullptr);
}

// Gives the statement of a kind. Each one takes the company, the product and costos_ as $1, $2 and
// $3, which lets Llena_pendientes and Lee_Tab1 bind the same list whatever the kind.
QString conPRODUCTO::Sql_pendientes(Pendiente tipo) const
{
    if (tipo == Movimientos)
        return Sql_movimientos_pendientes(costos_);
    // The cost of a receipt line is looked up by the line's key columns, and Limit 1 keeps the
    // subquery to one value, as PostgreSQL fails on a second row. Without costos_ the cost table
    // is not named at all.
    if (tipo == Ingresos)
        return QString::fromUtf8(PENDIENTES[Ingresos].sql)
            .replace(QStringLiteral("%COSTO%"),
                     costos_ ? QStringLiteral("(Select C.TOTAL_LINEA_COMPRA From IN_INGRESO_DET_COSTO C"
                                              " Where C.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                                              " And C.CODIGO_SUCURSAL = D.CODIGO_SUCURSAL And C.CODIGO_TIPO_INGRESO = D.CODIGO_TIPO_INGRESO"
                                              " And C.NUMERO_INGRESO = D.NUMERO_INGRESO And C.CODIGO_BODEGA = D.CODIGO_BODEGA"
                                              " And C.CODIGO_UBICA = D.CODIGO_UBICA And C.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                                              " And C.CODIGO_UM = D.CODIGO_UM Limit 1)")
                             : QStringLiteral("Null"));
    if (tipo == Salidas || tipo == Entradas)
        return Sql_traslados(tipo == Entradas);
    // What is left is the orders, as in the last branch of Llena_pendientes; a new kind needs its
    // own branch in both.
    return QString::fromUtf8(SQL_PEDIDOS);
}

// The grid laid out for the kind, and its rows: those of `leidas` when given (the statement of
// Sql_pendientes, nothing when it did not run), else read now.
void conPRODUCTO::Llena_pendientes(Pendiente tipo, Resultado* leidas)
{
    QList<ColumnaPendiente> columnas;
    // 0 stands for no such column. The transfers and the orders have neither a cost nor a button,
    // so they keep these defaults but for the coloured column.
    int costo = 0, transito = 0, reserva = 0, desde = 1;
    if (tipo == Movimientos || tipo == Ingresos) {
        const Pendiente_def& d = PENDIENTES[tipo];
        columnas = d.columnas;
        costo = d.costo;
        transito = d.transito;
        reserva = d.reserva;
        desde = d.desde;
    } else if (tipo == Salidas || tipo == Entradas) {
        // Both directions share the layout; the assignment that follows colours column 7 as
        // transit when the goods arrive and as reservation when they leave.
        columnas = COLUMNAS_TRASLADO(tipo == Entradas);
        (tipo == Entradas ? transito : reserva) = 7;
    } else {
        columnas = COLUMNAS_PEDIDO;
        reserva = 9;
    }
    // The definitions are gathered apart from the grid: emptied here, added one by one by Columna
    // and applied by Configura_grid. Without this call the former kind's columns would still be
    // among them.
    Limpia_columnas_grid();
    for (int i = 0; i < columnas.size(); ++i) {
        const ColumnaPendiente& c = columnas.at(i);
        const QString dec = QString::fromLatin1(c.decimales) == QLatin1String("q") ? QString::number(decCantidad_)
                                                                                 : QString::fromLatin1(c.decimales);
        // i counts from 0 and the grid's columns from 1, hence i + 1. The cost is hidden without
        // costos_ but keeps its place, so the numbers of the coloured columns hold. The button
        // column of the movements is the one left unlocked.
        Columna(QString::fromUtf8(c.titulo), QString::fromLatin1(c.ancho), QString::fromLatin1(c.tipo),
                QString::fromLatin1(c.largo), dec, i + 1 == costo && !costos_, !(tipo == Movimientos && i == 0));
    }
    Grid* g = grid(QStringLiteral("MOV_PEND"));
    Configura_grid(g, NOMBRE, false, false, false, false, false, true, true, 0);
    g->ponFilas(0);
    // If the cost's width is 0 or less after Configura_grid, a user who may see the cost gets the
    // width of the definition, 13.4 for the movements.
    if (costo && costos_ && g->anchoColumna(costo) <= 0)
        g->ponAnchoColumna(costo, QString::fromLatin1(columnas.at(costo - 1).ancho).toDouble());
    Resultado propias;
    if (!leidas) {
        leidas = &propias;
        if (!Lee(propias, Sql_pendientes(tipo), {servicios().ID_EMPRESA(), producto(), costos_}))
            return;
    }
    Resultado& rs = *leidas;
    if (!rs.abierto())
        return;
    const QColor fondoTransito = QApplication::palette().color(QPalette::Shadow);
    const QColor fondoReserva = QApplication::palette().color(QPalette::ToolTipBase);
    QList<bool> fechas;
    for (const ColumnaPendiente& c : std::as_const(columnas))
        fechas << (QString::fromLatin1(c.tipo) == QLatin1String("F"));
    const ModeloGrid::Llenado llenado(g->modelo());
    int f = g->filas();
    Nuevas_filas(g, rs.filas() - rs.fila(), true);
    for (; !rs.eof(); rs.siguiente()) {
        ++f;
        for (int c = desde; c <= g->columnas(); ++c) {
            // For the movements desde is 2: grid column 2 takes query column 1 and column 12 takes
            // column 11. The loop ends early if the query has fewer columns than the grid.
            const int q = c - desde + 1;
            if (q > rs.columnas())
                break;
            g->ponTexto(c, f, fechas.at(c - 1) ? Valor_campo(rs, q) : Texto_celda(rs, q));
        }
        if (transito)
            g->modelo()->ponFondo(transito, f, fondoTransito);
        if (reserva)
            g->modelo()->ponFondo(reserva, f, fondoReserva);
    }
    // Column 1 holds the button that leads to Abre_movimiento, so its cells are unlocked in each
    // row.
    if (tipo == Movimientos)
        for (int fila = 1; fila <= g->filas(); ++fila)
            g->modelo()->ponBloqueo(1, fila, false);
}

// The cost expression and the source of the lines go in under one flag, since COSTO_TOTAL_MOV is
// read from the view. The joins in UNION_BODEGA_TIPO use the header's alias E, so their mark
// stands after the header and its lines.
QString conPRODUCTO::Sql_movimientos_pendientes(bool costos)
{
    return QString::fromUtf8(PENDIENTES[Movimientos].sql)
        .replace(QStringLiteral("%COSTO%"), Costo_linea_movimiento(costos))
        .replace(QStringLiteral("%LINEAS%"), Lineas_movimiento(costos))
        .replace(QStringLiteral("%UNIONES%"), UNION_BODEGA_TIPO);
}

// Gives nine columns, which Llena_autorizados puts into grid columns 2 to 10. With a range ending
// on the 31st, a movement at 23:59 that day is in and one at 00:00 of the next is out. A line
// whose header is not in state 'A' finds no row in the lateral lookup and is dropped, while a line
// without a warehouse or kind description stays, with the text after the code empty.
QString conPRODUCTO::Sql_movimientos_autorizados(bool costos)
{
    // The range takes its whole last day: movements before the start of the day after it. The
    // product's lines of the range are read by their own date (the index by company, product and
    // date), and each one's header by its key (never pulled up into a join, which could read every
    // header of the company to match them): what it reads follows the product's lines in the
    // range, neither the company's movements nor the product's history. The warehouse and the kind
    // are found by the line's own key columns, the header's: outside the header's lookup, the
    // warehouses are read once for the statement, not once per line.
    return QStringLiteral("Select rtrim(D.CODIGO_BODEGA) || ': ' || coalesce(B.DESCRIPCION_BODEGA, '') As BODEGA,"
                          " E.FECHA_MOVIMIENTO,"
                          " rtrim(D.CODIGO_TIPO_MOVIMIENTO) || ': ' || coalesce(T.DESCRIPCION_CORTA_TIPO_MOVIMIENTO, '') As TIPO,"
                          " D.NUMERO_MOVIMIENTO, rtrim(D.CODIGO_UBICA), rtrim(D.CODIGO_UM), D.ENTRADA_UM, D.SALIDA_UM,"
                          " %1"
                          " From %2 D Cross Join Lateral (Select M.FECHA_MOVIMIENTO From IN_MOVIMIENTO_ENC M"
                          " Where M.CODIGO_EMPRESA = D.CODIGO_EMPRESA And M.CODIGO_BODEGA = D.CODIGO_BODEGA"
                          " And M.CODIGO_TIPO_MOVIMIENTO = D.CODIGO_TIPO_MOVIMIENTO And M.NUMERO_MOVIMIENTO = D.NUMERO_MOVIMIENTO"
                          " And M.ESTADO_MOVIMIENTO = 'A' Offset 0) E"
                          " Left Join IN_BODEGA B On B.CODIGO_EMPRESA = D.CODIGO_EMPRESA And B.CODIGO_BODEGA = D.CODIGO_BODEGA"
                          " Left Join IN_TIPO_MOVIMIENTO T On T.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                          " And T.CODIGO_TIPO_MOVIMIENTO = D.CODIGO_TIPO_MOVIMIENTO"
                          " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_PRODUCTO = $2"
                          " And D.FECHA_MOVIMIENTO >= $3::date And D.FECHA_MOVIMIENTO < $4::date + 1"
                          " Order By E.FECHA_MOVIMIENTO, BODEGA, TIPO, D.NUMERO_MOVIMIENTO, D.CODIGO_UBICA, D.CODIGO_UM")
        .arg(Costo_linea_movimiento(costos), Lineas_movimiento(costos));
}

void conPRODUCTO::Movimientos_autorizados()
{
    Resultado rs;
    Lectura_autorizados(&rs).ejecuta();
    Llena_autorizados(rs);
}

Sentencia_ligada conPRODUCTO::Lectura_autorizados(Resultado* rs) const
{
    // The dates go as ISO text, year first, whatever format the boxes show, and the statement
    // casts them to date.
    return {Sql_movimientos_autorizados(costos_),
            {servicios().ID_EMPRESA(), producto(), FECHAI->date().toString(Qt::ISODate), FECHAF->date().toString(Qt::ISODate)},
            rs};
}

void conPRODUCTO::Llena_autorizados(Resultado& rs)
{
    Grid* g = grid(QStringLiteral("MOV_AUT"));
    g->ponFilas(0);
    if (rs.abierto()) {
        const ModeloGrid::Llenado llenado(g->modelo());
        const int n = rs.filas();
        g->ponFilas(n);
        // The grid's row and the result advance together, so rs has to come in at its first row: n
        // counts all of them.
        for (int f = 1; f <= n; ++f, rs.siguiente()) {
            // Query column c - 1 goes to grid column c, with 1 left to the button; grid column 3
            // is the movement's date, query column 2.
            for (int c = 2; c <= 10; ++c)
                g->ponTexto(c, f, c == 3 ? Valor_campo(rs, 2) : Texto_celda(rs, c - 1));
            g->modelo()->ponBloqueo(1, f, false);
        }
    }
    // Done with or without rows: the search stays off until a date changes.
    buscarMov_->setEnabled(false);
}

// Serves both grids because they keep the same places: 2 the warehouse, 4 the kind and 5 the
// number, which together with the company identify a movement.
void conPRODUCTO::Abre_movimiento(Grid* grid, int fila)
{
    if (fila < 1 || fila > grid->filas())
        return;
    // The three values are stacked before the form is created, so that they are there when it
    // starts; keep the order: warehouse, kind, number.
    Apila_valor(Codigo_celda(grid, 2, fila));
    Apila_valor(Codigo_celda(grid, 4, fila));
    Apila_valor(Codigo_celda(grid, 5, fila));
    if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(forma);
}
