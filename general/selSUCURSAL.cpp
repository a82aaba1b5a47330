/*
 * Edits the branches of the current company in a tabbed catalogue form: the plain fields come from
 * a descriptor, and two added tabs hold the income counters and the points of sale, with a panel
 * for the drawers of one point. Reading fills the counters and the points, then the panel follows
 * the active row of the points grid. Drawer edits of a point left behind wait in gavetasPuntos_,
 * keyed by point code. To save, Datos() gathers the grids, the panel and that memory, and Guarda()
 * prepares them before the template runs its transaction. Deleting a stored point or its drawers
 * acts on the database at once.
 */
#include "selSUCURSAL.h"
#include "lisMONEDA.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "Ayudas_forma.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
// The grids' columns by name: the counters, the points of sale and a point's drawers.
const QString CORR_TIPO = QStringLiteral("TIPO"), CORR_NUMERO = QStringLiteral("NUMERO");
const QString PUNTO_CODIGO = QStringLiteral("CODIGO"), PUNTO_FUNCION = QStringLiteral("FUNCION"), PUNTO_SERIE = QStringLiteral("SERIE"),
              PUNTO_PC = QStringLiteral("PC"), PUNTO_RESPONSABLE = QStringLiteral("RESPONSABLE"), PUNTO_ESTADO = QStringLiteral("ESTADO");
const QString GAVETA_MARCA = QStringLiteral("MARCA"), GAVETA_MONEDA = QStringLiteral("MONEDA"),
              GAVETA_DESCRIPCION = QStringLiteral("DESCRIPCION"), GAVETA_MONTO = QStringLiteral("MONTO");
using Campo = Forma_catalogo::Campo;

const QString SECCION_CORR = QStringLiteral("-Corr");
const QString SECCION_GAVETAS = QStringLiteral("-GAVETAS");
// Tab positions in the order the tabs are added: the template's General first, then the two that
// Controles_propios appends. Validation and save errors jump to a tab by these numbers, so a tab
// inserted earlier must be counted here too.
enum { TAB_GENERAL = 0, TAB_CORRELATIVOS = 1, TAB_PUNTOS = 2 };

// The column names double as keys: Codigo() and Datos() read the controls by them through texto(),
// so a column renamed here must be renamed there as well.
Forma_catalogo::Descripcion Descripcion_SUCURSAL()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Sucursales");
    d.tabla = QStringLiteral("GN_SUCURSAL");
    d.entidad = QStringLiteral("SUCURSAL");
    d.anchoEstado = 1000;
    d.reporte = QStringLiteral("GN_Sucursal");
    d.tituloReporte = QStringLiteral("Catálogo de sucursales");
    d.anchoMarco = 9000;
    d.pestanas = QStringLiteral("SUCURSAL");
    d.muestraAgregado = true;
    d.recarga = Forma_catalogo::Recarga::Sucursales;
    d.campos = {
        {.columna = "CODIGO_SUCURSAL", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 675, .expresion = "RTrim(CODIGO_SUCURSAL)", .pestana = "General"},
        {.columna = "NOMBRE_SUCURSAL", .etiqueta = "Nombre sucursal :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Nombre", .ancho = 3000, .pestana = "General"},
        {.columna = "NOMBRE_CORTO_SUCURSAL", .etiqueta = "Nombre corto :", .largo = 20, .titulo = "Nombre corto",
         .ancho = 1455, .pestana = "General"},
        {.columna = "DIRECCION_SUCURSAL", .etiqueta = "Dirección :", .tipo = Campo::Multilinea, .largo = 80,
         .titulo = "Dirección", .ancho = 3000, .pestana = "General"},
        {.columna = "TELEFONO_SUCURSAL", .etiqueta = "Teléfono(s) :", .largo = 30, .titulo = "Teléfono", .ancho = 1455,
         .pestana = "General"},
    };
    return d;
}

// The grids of the form are configured alike: Tab not taken, no row headers, the grid's own typing
// rules first; the counters and the drawers are fixed sets of rows.
Detalle_grid::Descripcion Grid_sucursal(const QString& seccion, QList<ColumnaDetalle> columnas)
{
    return {.seccion = seccion, .columnas = std::move(columnas), .tabMueve = false,
            .encabezadosFila = false, .alFrente = true, .lineas = false};
}

// The code part of a drop-down cell's item; codes are matched whole.
QString Codigo_combo_celda(Grid* grid, int col, int fila)
{
    // The trim also takes off the blank that Define_Grids appends to each computer name.
    return Codigo_celda(grid, col, fila).trimmed();
}

// The ticked lines of a drawer panel, as the save writes them.
QList<Gaveta> Marcadas(const QList<LineaGaveta>& lineas)
{
    QList<Gaveta> gavetas;
    for (int i = 0; i < lineas.size(); ++i) {
        const LineaGaveta& l = lineas.at(i);
        if (l.marcada)
            gavetas << Gaveta{Codigo_item(l.moneda), l.descripcion.trimmed(), l.monto.trimmed(),
                              i + 1};
    }
    return gavetas;
}

// An unticked line is never incomplete, whatever it lacks. Blanks count as missing, while an
// amount of "0" is text and passes.
bool Incompleta(const LineaGaveta& l)
{
    return l.marcada && (l.descripcion.trimmed().isEmpty() || l.monto.trimmed().isEmpty());
}
} // namespace

selSUCURSAL::selSUCURSAL(QWidget* padre) : Forma_catalogo(QStringLiteral("selSUCURSAL"), Descripcion_SUCURSAL(), padre)
{
}

// Asked for at each call rather than kept, so reads and writes follow a change of company;
// monedaBase_, which is kept, has to be renewed in Refresca_propios.
QString selSUCURSAL::Empresa() const
{
    return servicios().ID_EMPRESA();
}

// The code in the field at this moment. It can differ from sucursalPuntos_, the code under which
// the points on the grid were read, once the user types another one.
QString selSUCURSAL::Codigo() const
{
    return texto(QStringLiteral("CODIGO_SUCURSAL")).trimmed();
}

// The label is the record of which point the panel shows: an empty text means none, and the memory
// of drawers is keyed by it. The null test covers a call made before Controles_propios has built
// the label.
QString selSUCURSAL::puntoGavetas() const
{
    return CODIGO_PUNTO_VENTA ? CODIGO_PUNTO_VENTA->text() : QString();
}

// --- Layout --------------------------------------------------------------------------------------

void selSUCURSAL::Controles_propios(QGridLayout* capa)
{
    // The fields sit on the tab "General"; the counters and the points of sale take two more.
    Q_UNUSED(capa);
    SUCURSAL = Forma_catalogo::pestanas();
    auto* frmCORR = new QGroupBox(QStringLiteral("          Correlativos para ingresos con costo"));
    frmCORR->setObjectName(QStringLiteral("frmCORR"));
    CORRELATIVO = new Grid(frmCORR);
    CORRELATIVO->setObjectName(QStringLiteral("CORRELATIVO"));
    (new QVBoxLayout(frmCORR))->addWidget(CORRELATIVO);
    SUCURSAL->addTab(frmCORR, QStringLiteral("Correlativos"));

    auto* frmPUNTOS_VENTA = new QWidget;
    frmPUNTOS_VENTA->setObjectName(QStringLiteral("frmPUNTOS_VENTA"));
    auto* capaPuntos = new QVBoxLayout(frmPUNTOS_VENTA);
    PUNTO = new Grid(frmPUNTOS_VENTA);
    PUNTO->setObjectName(QStringLiteral("PUNTO"));
    capaPuntos->addWidget(PUNTO, 3);
    frmGAVETA = new QGroupBox(frmPUNTOS_VENTA);
    frmGAVETA->setObjectName(QStringLiteral("frmGAVETA"));
    auto* capaGaveta = new QVBoxLayout(frmGAVETA);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("Gavetas en punto : "), frmGAVETA));
    CODIGO_PUNTO_VENTA = new QLabel(frmGAVETA);
    CODIGO_PUNTO_VENTA->setObjectName(QStringLiteral("CODIGO_PUNTO_VENTA"));
    titulo->addWidget(CODIGO_PUNTO_VENTA, 1);
    capaGaveta->addLayout(titulo);
    GAVETA = new Grid(frmGAVETA);
    GAVETA->setObjectName(QStringLiteral("GAVETA"));
    capaGaveta->addWidget(GAVETA);
    capaPuntos->addWidget(frmGAVETA, 2);
    // Hidden until Muestra_gavetas meets a point whose function works with drawers.
    frmGAVETA->hide();
    SUCURSAL->addTab(frmPUNTOS_VENTA, QStringLiteral("Puntos de venta"));

    connect(SUCURSAL, &QTabWidget::currentChanged, this, &selSUCURSAL::Pestana_cambiada);

    contadores_ = new Detalle_grid(
        Grid_sucursal(SECCION_CORR, {Columna_detalle("Tipo ingresos", "27", "T", "86", "", {}, "", true).llamada(CORR_TIPO).fijada().enMayusculas(),
                                     Columna_detalle("Último documento", "12.375", "N", "10", "0").llamada(CORR_NUMERO)}),
        CORRELATIVO, objectName(), this);
    // In the lists with fixed items, the letter before the colon is the code that is read back,
    // compared and saved. Cierra_punto tests for "P", so a letter changed here changes the rule
    // there.
    Detalle_grid::Descripcion puntos = Grid_sucursal(
        QString(),
        {Columna_detalle("Código", "5", "T", "5").llamada(PUNTO_CODIGO).enMayusculas(),
         Columna_detalle("Función", "11.25", "C", "", "", {"P: Pedidos", "F: Facturación", "A: Ambos"}).llamada(PUNTO_FUNCION),
         Columna_detalle("Serie", "5.5", "C", "", "", {}, "1").llamada(PUNTO_SERIE),
         Columna_detalle("PC Asignada", "17.4", "C").llamada(PUNTO_PC).enMayusculas(),
         Columna_detalle("Responsable", "30", "T", "80").llamada(PUNTO_RESPONSABLE),
         Columna_detalle("Estado", "9.5", "C", "", "", {"A: Activo", "I: Inactivo"}).llamada(PUNTO_ESTADO)});
    puntos.lineas = true;
    puntos.sigueFoco = false;   // the drawer panel follows the grid's focus (Conecta_puntos)
    puntosVenta_ = new Detalle_grid(puntos, PUNTO, objectName(), this);
    gavetas_ = new Detalle_grid(Grid_sucursal(SECCION_GAVETAS, {Columna_detalle(" ", "1.5", "K", "0").llamada(GAVETA_MARCA).enMayusculas(),
                                                                Columna_detalle("Moneda", "10", "T", "86", "", {}, "", true).llamada(GAVETA_MONEDA).fijada(),
                                                                Columna_detalle("Descripción", "17.875", "T", "80").llamada(GAVETA_DESCRIPCION),
                                                                Columna_detalle("Monto inicio dia", "10", "N", "14", "2").llamada(GAVETA_MONTO)}),
                                GAVETA, objectName(), this);
    for (Detalle_grid* d : {contadores_, puntosVenta_, gavetas_})
        Agrega_detalle(d);

    // Conecta_puntos comes last because it hooks puntosVenta_ and the selection model PUNTO has at
    // that moment, so both must already exist.
    monedaBase_ = Moneda_base(Empresa());
    Define_Grids();
    Conecta_puntos();
}

void selSUCURSAL::Pestana_cambiada(int indice)
{
    // The template's note gives way on the counters tab and comes back on the other two; a form
    // without a note has nothing to toggle.
    if (nota())
        nota()->setVisible(indice != TAB_CORRELATIVOS);
}

// Runs when the form is built and again on a change of company. The series list is not loaded
// here: it depends on the branch, so Lee_Puntos loads it through Llena_Series.
void selSUCURSAL::Define_Grids()
{
    contadores_->define();
    puntosVenta_->define();
    QStringList equipos;
    for (const QString& nombre : Nombres_equipos())
        equipos << nombre + QLatin1Char(' ');
    Lista_columna(PUNTO, puntosVenta_->columna(PUNTO_PC), equipos);
    // The drawer grid has no columns until a point of sale is shown.
    gavetas_->define(true);
}

// Ties the drawer panel to the points grid. Row changes, the removal of a row, focus entering the
// grid and the drop-down lists all end in Muestra_gavetas; leyendoPuntos_ silences the row-change
// handler while the code itself moves the active row.
void selSUCURSAL::Conecta_puntos()
{
    // Shift+Del and a changed key are the detail grid's; a stored point asks and goes with its
    // drawers (Del_Punto), and the panel follows.
    puntosVenta_->puedeBorrar = [this] { return Del_Punto(); };
    puntosVenta_->antesDeQuitar = [this](int fila) {
        // The row's drawers go with it: none is written for a point that is not saved.
        gavetasPuntos_.remove(puntosVenta_->texto(PUNTO_CODIGO, fila).trimmed());
        // Clearing the panel empties its label, so the Guarda_panel call made by the next display
        // finds no point and stores nothing. Otherwise the lines of the removed point would return
        // to gavetasPuntos_ and Datos() would hand them to the save.
        if (fila == filaGavetas_)
            Limpia_gavetas();
        // Stays raised until lineaQuitada, so that row changes caused by the removal do not load
        // drawers for a row that is about to shift.
        leyendoPuntos_ = true;
    };
    connect(puntosVenta_, &Detalle_grid::lineaQuitada, this, [this] {
        leyendoPuntos_ = false;
        // With no active row left, the display falls back to row 1.
        Muestra_gavetas(qMax(PUNTO->filaActiva(), 1));
    });
    connect(puntosVenta_, &Detalle_grid::avanzo, this, [this] { Muestra_gavetas(PUNTO->filaActiva()); });
    connect(puntosVenta_, &Detalle_grid::lineaConservada, this, &selSUCURSAL::Muestra_gavetas);
    // The panel follows the active row, however it moves (click, arrows, a new line, a deleted row).
    connect(PUNTO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) {
                // The model counts rows from 0 and filaGavetas_ from 1: model row 2 is grid row 3.
                // A row already on display is not loaded again.
                if (!leyendoPuntos_ && actual.isValid() && actual.row() + 1 != filaGavetas_)
                    Muestra_gavetas(actual.row() + 1);
            });
    // Entering the grid from another control of the window starts on its first row and shows that
    // row's drawers; focus coming back from the grid's own editors or after a message does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        // A null previous widget means the focus did not come from a control of this application,
        // and another window's control, such as a message's, is ruled out as well. A grid without
        // rows has no first row to go to.
        if (ahora != PUNTO || !antes || antes->window() != PUNTO->window() || antes == PUNTO
            || PUNTO->isAncestorOf(antes) || PUNTO->filas() == 0)
            return;
        // The flag keeps the row-change handler quiet, so the drawers of row 1 are loaded once, by
        // the explicit call below.
        leyendoPuntos_ = true;
        PUNTO->ponCeldaActiva(puntosVenta_->columna(PUNTO_CODIGO), 1);
        leyendoPuntos_ = false;
        Muestra_gavetas(1);
    });
    // The three handlers work in sequence: opening remembers the code, a change of selection
    // refreshes the panel, and closing compares the remembered code with the chosen one.
    connect(PUNTO, &Grid::despliegaCombo, this, &selSUCURSAL::Despliega_punto);
    connect(PUNTO, &Grid::cambiaCombo, this, &selSUCURSAL::Cambia_punto);
    connect(PUNTO, &Grid::cierraCombo, this, [this](int col, int fila, int) { Cierra_punto(col, fila); });
}

// --- Modes ---------------------------------------------------------------------------------------

void selSUCURSAL::Limpia_gavetas()
{
    // The panel's lines are dropped, not stored: a caller that wants to keep them must call
    // Guarda_panel first, while the label still names the point.
    CODIGO_PUNTO_VENTA->clear();
    frmGAVETA->hide();
    GAVETA->ponFilas(0);
    // Grid rows start at 1, so 0 matches none and the next row change is sure to load its drawers.
    filaGavetas_ = 0;
}

void selSUCURSAL::Olvida_gavetas()
{
    // Cleared with the points, so that no drawers are ever written under another branch or point.
    gavetasPuntos_.clear();
    Limpia_gavetas();
}

void selSUCURSAL::Limpia_propios()
{
    // The counters of a new branch: every active income type, 0 unless the user types another.
    correlativos_ = Lee_correlativos(Empresa(), QString());
    // Entry i of correlativos_ and grid row i + 1 describe the same counter. Datos() and the error
    // handling in Guarda() rely on this pairing, so the list and the rows must be filled together.
    CORRELATIVO->ponFilas(int(correlativos_.size()));
    for (int i = 0; i < correlativos_.size(); ++i) {
        correlativos_[i].numero = QStringLiteral("0");
        contadores_->ponTexto(CORR_TIPO, i + 1, Item_codigo(correlativos_.at(i).tipo, correlativos_.at(i).descripcion));
        contadores_->ponTexto(CORR_NUMERO, i + 1, QStringLiteral("0"));
    }
    CORRELATIVO->ponCeldaEnEncabezado(1);
    // Emptying the points grid moves its active row; with the flag up, that does not bring back
    // the panel just cleared.
    leyendoPuntos_ = true;
    Olvida_gavetas();
    sucursalPuntos_.clear();
    Limpia_grid(PUNTO);
    PUNTO->ponCeldaEnEncabezado(1);
    leyendoPuntos_ = false;
}

// --- Reading -------------------------------------------------------------------------------------

void selSUCURSAL::Muestra_propios()
{
    LeeCorr();
    Lee_Puntos(true);
}

void selSUCURSAL::LeeCorr()
{
    correlativos_ = Lee_correlativos(Empresa(), Codigo());
    Muestra_correlativos(CORRELATIVO, correlativos_);
}

void selSUCURSAL::Llena_Series()
{
    Lista_columna(PUNTO, puntosVenta_->columna(PUNTO_SERIE), Series_sucursal(Empresa(), Codigo()));
}

void selSUCURSAL::Lee_Puntos(bool alEncabezado)
{
    // Filling the grid must not load drawers row by row. The memory is cleared first, because a
    // point code of the previous branch may exist in this one too.
    leyendoPuntos_ = true;
    Olvida_gavetas();
    // Remembered apart from the field, since Lineas_punto may need the drawers of this branch
    // after another code has been typed.
    sucursalPuntos_ = Codigo();
    Limpia_grid(PUNTO);
    Llena_Series();
    for (const PuntoVenta& p : Lee_puntos(Empresa(), Codigo())) {
        // A point goes into the last row and Nueva_fila then appends the next, so the grid ends
        // with a blank row for typing, which Datos() skips.
        const int fila = PUNTO->filas();
        puntosVenta_->ponTexto(PUNTO_CODIGO, fila, p.codigo);
        Pon_codigo_celda(PUNTO, puntosVenta_->columna(PUNTO_FUNCION), fila, p.tipo);
        Pon_codigo_celda(PUNTO, puntosVenta_->columna(PUNTO_SERIE), fila, p.serie);
        Pon_codigo_celda(PUNTO, puntosVenta_->columna(PUNTO_PC), fila, p.pc);
        puntosVenta_->ponTexto(PUNTO_RESPONSABLE, fila, p.responsable);
        Pon_codigo_celda(PUNTO, puntosVenta_->columna(PUNTO_ESTADO), fila, p.estado);
        Nueva_fila(PUNTO, false);
    }
    if (alEncabezado)
        PUNTO->ponCeldaEnEncabezado(1);
    leyendoPuntos_ = false;
    // With the flag lowered, the first row's drawers are loaded once, after all points are in
    // place.
    Muestra_gavetas(1);
}

// --- Drawers -------------------------------------------------------------------------------------

void selSUCURSAL::Muestra_gavetas(int fila)
{
    filaGavetas_ = fila;
    // While a list is open with a remembered code the panel stays visible, so it does not flicker
    // as the user passes over "P". Otherwise the function of the row decides. Info_Gaveta runs
    // even when the panel is hidden, which keeps its label and lines in step with the row.
    const bool visible = !recordado_.isEmpty() || Punto_con_gavetas(Codigo_combo_celda(PUNTO, puntosVenta_->columna(PUNTO_FUNCION), fila));
    frmGAVETA->setVisible(visible);
    Info_Gaveta(fila);
}

void selSUCURSAL::Info_Gaveta(int fila)
{
    if (fila < 0)
        fila = PUNTO->filaActiva();
    // Must come before the label changes, because the label is the key the lines are stored under.
    // Going from point 01 to 02 stores the lines under 01, sets the label to 02 and fetches the
    // lines of 02. Showing the same point again stores and takes back its own lines, so edits
    // survive.
    Guarda_panel();
    CODIGO_PUNTO_VENTA->setText(fila >= 1 && fila <= PUNTO->filas() ? puntosVenta_->texto(PUNTO_CODIGO, fila).trimmed() : QString());
    gavetas_->define();
    GAVETA->ponFilas(0);
    const QString punto = puntoGavetas();
    if (!punto.isEmpty()) {
        // Taken as a copy, so removing the entry from the memory on the next line does not affect
        // it.
        const QList<LineaGaveta> lineas = Lineas_punto(punto);
        gavetasPuntos_.remove(punto);   // held by the panel while on display
        GAVETA->ponFilas(int(lineas.size()));
        for (int i = 0; i < lineas.size(); ++i) {
            const LineaGaveta& l = lineas.at(i);
            gavetas_->ponTexto(GAVETA_MARCA, i + 1, l.marcada ? QStringLiteral("1") : QString());
            gavetas_->ponTexto(GAVETA_MONEDA, i + 1, l.moneda);
            gavetas_->ponTexto(GAVETA_DESCRIPCION, i + 1, l.descripcion);
            gavetas_->ponTexto(GAVETA_MONTO, i + 1, l.monto);
        }
    }
    // The rows have just been rebuilt, so the lock that belongs to the current mode is applied
    // again.
    gavetas_->bloquea(modo());
}

bool selSUCURSAL::Elimina_Gaveta(bool pregunta)
{
    if (pregunta) {
        if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar las gavetas del punto de venta?")) != RESPUESTA_SI)
            return false;
        frmGAVETA->hide();
        // Unticking the rows matters besides the delete: Datos() reads the panel, and ticked lines
        // left there would be written again by the next save.
        for (int fila = 1; fila <= GAVETA->filas(); ++fila)
            gavetas_->ponTexto(GAVETA_MARCA, fila, QString());
    }
    // A branch being added has nothing stored yet: the rows shown may be a model branch's.
    const QString punto = puntoGavetas();
    return punto.isEmpty() || modo() == MODO_AGREGAR || Elimina_gavetas(Empresa(), Codigo(), punto);
}

QList<LineaGaveta> selSUCURSAL::Lineas_panel() const
{
    QList<LineaGaveta> lineas;
    // Before the grid is defined it has fewer columns than its descriptor, and its cells cannot be
    // read as drawers.
    if (GAVETA->columnas() < gavetas_->descripcion().columnas.size())
        return lineas;
    for (int fila = 1; fila <= GAVETA->filas(); ++fila)
        lineas << LineaGaveta{GAVETA->valor(gavetas_->columna(GAVETA_MARCA), fila) == 1, gavetas_->texto(GAVETA_MONEDA, fila), gavetas_->texto(GAVETA_DESCRIPCION, fila),
                              gavetas_->texto(GAVETA_MONTO, fila)};
    return lineas;
}

void selSUCURSAL::Guarda_panel()
{
    const QString punto = puntoGavetas();
    // An undefined grid stores nothing at all. An empty list stored here would be taken by
    // Lineas_punto as the user's own and would hide what the database holds.
    if (!punto.isEmpty() && GAVETA->columnas() >= gavetas_->descripcion().columnas.size())
        gavetasPuntos_.insert(punto, Lineas_panel());
}

QList<LineaGaveta> selSUCURSAL::Lineas_punto(const QString& punto) const
{
    // A list found in memory wins even when it is empty; the database is asked just for points
    // without an entry.
    const auto guardadas = gavetasPuntos_.constFind(punto);
    if (guardadas != gavetasPuntos_.cend())
        return *guardadas;
    // Read under the branch the points came from, not under Codigo(): when a branch is added from
    // a model, the field may already hold the new code, which has no drawers stored.
    return Lee_gavetas(Empresa(), sucursalPuntos_, punto, monedaBase_);
}

bool selSUCURSAL::Valida_gavetas(const QList<PuntoVenta>& puntos)
{
    for (const PuntoVenta& p : puntos) {
        if (!Punto_con_gavetas(p.tipo))
            continue;
        // The point on display is checked straight from the grid. The others are first tested on
        // their lines in memory or in the database, and the panel moves only for one that has an
        // incomplete drawer.
        if (p.codigo != puntoGavetas()) {
            const QList<LineaGaveta> lineas = Lineas_punto(p.codigo);
            if (std::none_of(lineas.cbegin(), lineas.cend(), Incompleta))
                continue;
            // The point's drawers on display, so that the message points at the cell.
            leyendoPuntos_ = true;
            PUNTO->ponCeldaActiva(puntosVenta_->columna(PUNTO_CODIGO), p.fila);
            leyendoPuntos_ = false;
            Muestra_gavetas(p.fila);
        }
        // By now the panel shows the point being checked. Valida_fila returns true when it finds a
        // fault, and unticked lines are passed over.
        for (int fila = 1; fila <= GAVETA->filas(); ++fila)
            if (GAVETA->valor(gavetas_->columna(GAVETA_MARCA), fila) == 1
                && Valida_fila(GAVETA, fila, gavetas_->lista({GAVETA_DESCRIPCION, GAVETA_MONTO}), true, SUCURSAL, TAB_PUNTOS, true))
                return false;
    }
    return true;
}

// --- Points-grid handlers ------------------------------------------------------------------------

void selSUCURSAL::Despliega_punto(int col, int fila)
{
    // Kept until Cierra_punto; meanwhile Muestra_gavetas reads a code here as a sign that a list
    // is open.
    recordado_ = Codigo_combo_celda(PUNTO, col, fila);
}

void selSUCURSAL::Cambia_punto(int col, int fila)
{
    Q_UNUSED(col);
    Muestra_gavetas(fila);
}

void selSUCURSAL::Cierra_punto(int col, int fila)
{
    // Copied and cleared first, because a remembered code would force the panel visible in the
    // Muestra_gavetas call below.
    const QString antes = recordado_;
    recordado_.clear();
    // Example: the list opens on "F" and closes on "P", so the question is asked. A refusal or a
    // failed delete puts "F" back and the panel returns; otherwise the cell keeps "P" and the
    // panel hides.
    if (Punto_con_gavetas(antes) && Codigo_combo_celda(PUNTO, col, fila) == QLatin1String("P")) {
        // The drawers of a point that stops invoicing go at once, after the question.
        if (!Elimina_Gaveta(true))
            Pon_codigo_celda(PUNTO, col, fila, antes);
    }
    if (col == puntosVenta_->columna(PUNTO_FUNCION))
        Muestra_gavetas(fila);
}

bool selSUCURSAL::Del_Punto()
{
    const int fila = PUNTO->filaActiva();
    const QString codigo = fila >= 1 ? puntosVenta_->texto(PUNTO_CODIGO, fila).trimmed() : QString();
    // True tells the grid that the row may go. A blank or unsaved point needs no question, as
    // there is nothing stored to delete.
    if (codigo.isEmpty() || !Existe_punto(Empresa(), Codigo(), codigo))
        return true;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el punto de venta: ") + codigo + QLatin1Char('?'))
        != RESPUESTA_SI)
        return false;
    // Its own drawers go with it, whichever point the panel shows.
    if (!Elimina_punto(Empresa(), Codigo(), codigo))
        return false;
    // Forgotten after the delete has succeeded, so a failure leaves the edited drawers as they
    // were.
    gavetasPuntos_.remove(codigo);
    if (puntoGavetas() == codigo)
        Limpia_gavetas();
    return true;
}

// --- Save ----------------------------------------------------------------------------------------

DatosSucursal selSUCURSAL::Datos() const
{
    DatosSucursal d;
    d.empresa = Empresa();
    d.codigo = Codigo();
    d.nombre = texto(QStringLiteral("NOMBRE_SUCURSAL"));
    d.nombreCorto = texto(QStringLiteral("NOMBRE_CORTO_SUCURSAL"));
    d.direccion = texto(QStringLiteral("DIRECCION_SUCURSAL"));
    d.telefono = texto(QStringLiteral("TELEFONO_SUCURSAL"));
    d.estado = Codigo_combo(estado());
    // The counters are copied as they were read and just their numbers are replaced by the grid's,
    // so the save can still work with the rest of each entry. The loop stops at the shorter of
    // list and grid.
    d.correlativos = correlativos_;
    for (int i = 0; i < d.correlativos.size() && i < CORRELATIVO->filas(); ++i)
        d.correlativos[i].numero = contadores_->texto(CORR_NUMERO, i + 1);
    // Blank rows are skipped, so an index in d.puntos is not a grid row: with rows 1 and 3 filled,
    // the indexes are 0 and 1. Each point carries its row in the last member, for validation and
    // errors to find the cell.
    for (int fila = 1; fila <= PUNTO->filas(); ++fila) {
        if (Fila_vacia(PUNTO, fila, true, 0, 0))
            continue;
        // Only the drop-down cells are cut at ":"; a responsible's name keeps its colon.
        d.puntos << PuntoVenta{puntosVenta_->texto(PUNTO_CODIGO, fila).trimmed(), Codigo_combo_celda(PUNTO, puntosVenta_->columna(PUNTO_FUNCION), fila),
                               Codigo_combo_celda(PUNTO, puntosVenta_->columna(PUNTO_SERIE), fila), Codigo_combo_celda(PUNTO, puntosVenta_->columna(PUNTO_PC), fila),
                               puntosVenta_->texto(PUNTO_RESPONSABLE, fila).trimmed(), Codigo_combo_celda(PUNTO, puntosVenta_->columna(PUNTO_ESTADO), fila), fila};
    }
    // The drawers of the point on display and of every point edited before; a new branch also
    // takes those of the other points as shown (a model branch's, or none).
    QSet<QString> conGavetas;
    const QString mostrado = puntoGavetas();
    // The panel goes first, since its point has no entry in the memory while on display.
    // conGavetas then keeps a point from being added twice.
    if (!mostrado.isEmpty() && GAVETA->columnas() >= gavetas_->descripcion().columnas.size()) {
        d.gavetas << GavetasPunto{mostrado, Marcadas(Lineas_panel())};
        conGavetas.insert(mostrado);
    }
    for (auto it = gavetasPuntos_.cbegin(); it != gavetasPuntos_.cend(); ++it)
        if (!conGavetas.contains(it.key())) {
            // A point without ticked lines still gets an entry, with an empty list, so the save
            // learns that the user left it without drawers.
            d.gavetas << GavetasPunto{it.key(), Marcadas(it.value())};
            conGavetas.insert(it.key());
        }
    // When modifying, points that were neither shown nor edited are left out, and their stored
    // drawers are not part of the data to write.
    if (modo() == MODO_AGREGAR)
        for (const PuntoVenta& p : std::as_const(d.puntos))
            if (Punto_con_gavetas(p.tipo) && !conGavetas.contains(p.codigo)) {
                d.gavetas << GavetasPunto{p.codigo, Marcadas(Lineas_punto(p.codigo))};
                conGavetas.insert(p.codigo);
            }
    return d;
}

bool selSUCURSAL::Valida_propios()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    // Nothing is written while a row of the grids is incomplete or a point of sale is repeated.
    const DatosSucursal d = Datos();
    // A negative result means no repetition; otherwise it is an index into d.puntos, turned into a
    // grid row through the point's own fila.
    const int repetido = Punto_repetido(d.puntos);
    if (repetido >= 0) {
        Mensaje_error(Mensaje_punto_repetido(d.puntos.at(repetido).codigo));
        SUCURSAL->setCurrentIndex(TAB_PUNTOS);
        Ubica_celda(PUNTO, d.puntos.at(repetido).fila, puntosVenta_->columna(PUNTO_CODIGO));
        return false;
    }
    for (const PuntoVenta& p : d.puntos)
        if (Valida_fila(PUNTO, p.fila, puntosVenta_->lista(puntosVenta_->nombres()), true, SUCURSAL, TAB_PUNTOS, true))
            return false;
    return Valida_gavetas(d.puntos);
}

bool selSUCURSAL::Guarda_registro()
{
    // The branch with its counters, points of sale and drawers, inside the template's transaction.
    return guardado_.graba([this](const DatosSucursal& d) { return Graba_pasos_sucursal(d, modo()); });
}

bool selSUCURSAL::Guarda()
{
    // Must precede the template's save: Guarda_registro, which runs within it, writes the data
    // prepared here and leaves in guardado_ the step that failed.
    guardado_.prepara(Datos());
    if (Forma_catalogo::Guarda())
        return true;
    // Rolled back: the tab and the cell of the step that failed.
    const DatosSucursal& d = guardado_.datos;
    const FalloSucursal& fallo = guardado_.fallo;
    switch (fallo.paso) {
    case FalloSucursal::Correlativo:
        SUCURSAL->setCurrentIndex(TAB_CORRELATIVOS);
        // The index counts from 0 and the rows from 1, so a failure at index 2 points at row 3.
        Ubica_celda(CORRELATIVO, fallo.indice + 1, contadores_->columna(CORR_TIPO));
        return false;
    case FalloSucursal::Punto:
        SUCURSAL->setCurrentIndex(TAB_PUNTOS);
        // Goes through the stored row, because blank rows make index and row differ.
        Ubica_celda(PUNTO, d.puntos.at(fallo.indice).fila, puntosVenta_->columna(PUNTO_CODIGO));
        return false;
    case FalloSucursal::Gaveta: {
        SUCURSAL->setCurrentIndex(TAB_PUNTOS);
        // A negative group names no point, so showing the tab is as close as the cursor can get.
        if (fallo.grupo < 0)
            return false;
        const GavetasPunto& grupo = d.gavetas.at(fallo.grupo);
        // The failing drawers may belong to a point other than the one shown. Its row is activated
        // and its lines loaded before the cursor can be placed in the drawer grid.
        if (grupo.punto != puntoGavetas())
            for (const PuntoVenta& p : d.puntos)
                if (p.codigo == grupo.punto) {
                    leyendoPuntos_ = true;
                    PUNTO->ponCeldaActiva(puntosVenta_->columna(PUNTO_CODIGO), p.fila);
                    leyendoPuntos_ = false;
                    Muestra_gavetas(p.fila);
                }
        if (fallo.indice >= 0)
            Ubica_celda(GAVETA, grupo.gavetas.at(fallo.indice).fila, gavetas_->columna(GAVETA_MARCA));
        return false;
    }
    default:
        return false;
    }
}

void selSUCURSAL::Refresca_propios()
{
    // A change of company brings its own base currency and computer names.
    monedaBase_ = Moneda_base(Empresa());
    Define_Grids();
    // What was held belongs to the company left behind, where the same point code may mean another
    // point.
    Olvida_gavetas();
}
