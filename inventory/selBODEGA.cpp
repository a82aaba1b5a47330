/*
 * Builds and runs the warehouse form: a general tab described by a field table, plus three grids
 * for the branches, locations and counters of the current warehouse. Reading starts in
 * Muestra_propios, which loads the grids for the company and the code in the box. Saving starts in
 * Guarda, which copies boxes and grids into one DatosBodega before the template's save runs, and
 * Guarda_registro then writes that copy. If a step fails, its kind and index are used to bring the
 * user back to the right tab and row. The counters also live in correlativos_, whose order must
 * match the grid's rows.
 */
#include "selBODEGA.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Columnas_IN.h"
#include "Grid.h"
#include "Lineas_grid.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {
// The grids' columns by name: the branches, the locations and the counters.
const QString SUCURSAL_CODIGO = QStringLiteral("SUCURSAL");
// These names tie a column's definition to every later read, write and cursor move, so the code
// below refers to columns by name rather than by position.
const QString UBICA_CODIGO = QStringLiteral("CODIGO"), UBICA_DESCRIPCION = QStringLiteral("DESCRIPCION"),
              UBICA_BARRAS = QStringLiteral("BARRAS"), UBICA_ESTADO = QStringLiteral("ESTADO");
const QString CORR_TIPO = QStringLiteral("TIPO"), CORR_NUMERO = QStringLiteral("NUMERO");
using Campo = Forma_catalogo::Campo;

// The largest number a counter holds.
const qlonglong NUMERO_MAXIMO = 2147483647;

Forma_catalogo::Descripcion Descripcion_BODEGA()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Bodegas");
    d.tabla = QStringLiteral("IN_BODEGA");
    d.entidad = QStringLiteral("BODEGA");
    d.anchoEstado = 1000;
    d.anchoMarco = 9000;
    d.pestanas = QStringLiteral("Bodega");
    // The second string of each button is the key that botonPropio compares. It has no accent even
    // where the visible label does: "Ubicación" is shown, "Ubicacion" is the key.
    d.botones = {{QStringLiteral("Bodegas"), QStringLiteral("Bodegas"), QStringLiteral("CUSTOM7")},
                 {QStringLiteral("Ubicación"), QStringLiteral("Ubicacion"), QStringLiteral("CUSTOM7")}};
    // The texts of a combo field must agree in two places: the SQL expression has to produce
    // exactly one of the entries in elementos. For BODEGA_PARA_FACTURAR a stored S becomes "S:
    // Para facturación", and anything else, null included, becomes "N: Otro". Changing one of
    // those texts means changing both.
    d.campos = {
        {.columna = "CODIGO_BODEGA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 675, .expresion = "RTrim(CODIGO_BODEGA)", .pestana = "General"},
        {.columna = "DESCRIPCION_BODEGA", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3000, .pestana = "General"},
        {.columna = "DIRECCION_BODEGA", .etiqueta = "Dirección :", .tipo = Campo::Multilinea, .largo = 80,
         .titulo = "Dirección", .ancho = 3000, .pestana = "General"},
        {.columna = "TELEFONO_BODEGA", .etiqueta = "Teléfono(s) :", .largo = 30, .titulo = "Teléfono", .ancho = 1455,
         .pestana = "General"},
        {.columna = "RESPONSABLE_BODEGA", .etiqueta = "Responsable :", .largo = 80, .titulo = "Responsable",
         .ancho = 1455, .pestana = "General"},
        // Written by the save's guard, not by abc_IN_BODEGA.
        {.columna = "ULTIMO_TRASLADO", .etiqueta = "Último traslado productos :", .tipo = Campo::Numero, .largo = 10,
         .requerido = true, .seGuarda = false, .titulo = "Último traslado", .ancho = 1215, .alineacion = 1,
         .pestana = "General"},
        {.columna = "CODIGO_BARRAS", .etiqueta = "Código de barras :", .largo = 30, .titulo = "Código barras",
         .ancho = 1455, .expresion = "Rtrim(CODIGO_BARRAS)", .pestana = "General",
         .ayuda = "Se utilizará para identificar fácilmente la bodega en las tomas físicas"},
        {.columna = "BODEGA_PARA_FACTURAR", .etiqueta = "Uso de mercadería :", .tipo = Campo::Combo,
         .elementos = {"N: Otro", "S: Para facturación"}, .requerido = true, .titulo = "Uso mercadería", .ancho = 1560,
         .expresion = "Case BODEGA_PARA_FACTURAR When 'S' Then 'S: Para facturación' Else 'N: Otro' End",
         .pestana = "General", .inicial = "S"},
    };
    return d;
}

// Settings shared by the three grids. A caller can still adjust the returned description before
// building its Detalle_grid, as the counters do with lineas.
Detalle_grid::Descripcion Grid_bodega(const QString& seccion, QList<ColumnaDetalle> columnas)
{
    return {.seccion = seccion, .columnas = std::move(columnas), .tabMueve = true, .encabezadosFila = false,
            .alFrente = true};
}

// Returns the framed page and hands the new grid back through the reference, which is how the
// form's grid pointers get their value. The grid belongs to the frame, and the frame has no parent
// until addTab takes it over.
QGroupBox* Marco(const QString& nombre, const QString& titulo, Grid*& grid, const QString& nombreGrid)
{
    auto* marco = new QGroupBox(QStringLiteral("          ") + titulo);
    marco->setObjectName(nombre);
    grid = new Grid(marco);
    grid->setObjectName(nombreGrid);
    (new QVBoxLayout(marco))->addWidget(grid);
    return marco;
}

// Accepts an empty text and whole numbers from 0 to the maximum, with or without thousands commas.
// "1,234" is read as 1234 and passes; "-1", "12.5" and "2,147,483,648" are refused.
bool Numero_valido(const QString& texto)
{
    QString limpio = texto.trimmed();
    limpio.remove(QLatin1Char(','));
    if (limpio.isEmpty())
        return true;
    bool ok = false;
    // Read as 64 bits so that a number just above the maximum still converts and is refused by the
    // comparison. A longer one that overflows even this type leaves ok false.
    const qlonglong n = limpio.toLongLong(&ok);
    return ok && n >= 0 && n <= NUMERO_MAXIMO;
}

QString Mensaje_numero()
{
    return QStringLiteral("El número debe ser un entero de 0 a 2,147,483,647.");
}
} // namespace

// Only the description is passed on here. The grids and their Detalle_grid helpers are created in
// Controles_propios, so they cannot be used before it has run.
selBODEGA::selBODEGA(QWidget* padre) : Forma_catalogo(QStringLiteral("selBODEGA"), Descripcion_BODEGA(), padre) {}

QString selBODEGA::Empresa() const
{
    return servicios().ID_EMPRESA();
}

// The code as it stands in the box, without outer spaces. It is empty while a new warehouse has no
// code yet, and the reads and writes below all take it from here.
QString selBODEGA::Codigo() const
{
    return texto(QStringLiteral("CODIGO_BODEGA")).trimmed();
}

// --- Layout --------------------------------------------------------------------------------------

void selBODEGA::Controles_propios(QGridLayout*)
{
    // The order of the addTab calls fixes the tab indexes, so it must agree with the TAB_
    // constants used for the note, the validation and the failed saves.
    QTabWidget* bodega = pestanas_bodega();
    bodega->addTab(::Marco(QStringLiteral("frmSUCURSAL"), QStringLiteral("Sucursales que administran mercadería de la bodega"),
                         SUCURSAL, QStringLiteral("SUCURSAL")),
                   QStringLiteral("Sucursales"));
    bodega->addTab(::Marco(QStringLiteral("frmUBICACION"), QStringLiteral("Ubicaciones dentro de bodega"), UBICACION,
                         QStringLiteral("UBICACION")),
                   QStringLiteral("Ubicaciones"));
    bodega->addTab(::Marco(QStringLiteral("frmCORR"), QStringLiteral("Correlativos para movimientos de inventario"),
                         CORRELATIVO, QStringLiteral("CORRELATIVO")),
                   QStringLiteral("Correlativos"));
    connect(bodega, &QTabWidget::currentChanged, this, &selBODEGA::Pestana_cambiada);
    bodega->tabBar()->installEventFilter(this);

    Detalle_grid::Descripcion sucursales =
        Grid_bodega(QStringLiteral("-Sucursal"), {{.grid = Columna_IN("Sucursal", "37", "C", ""), .nombre = SUCURSAL_CODIGO}});
    sucursales_ = new Detalle_grid(sucursales, SUCURSAL, objectName(), this);
    // A branch line just goes: every save writes the warehouse's branches again.
    sucursales_->puedeBorrar = [] { return true; };

    ubicaciones_ = new Detalle_grid(Grid_bodega(QStringLiteral("-Ubicacion"),
                                                {{.grid = Columna_IN("Código", "7.5", "T", "10"), .nombre = UBICA_CODIGO, .mayusculas = true},
                                                 {.grid = Columna_IN("Descripción", "19.25", "T", "80"), .nombre = UBICA_DESCRIPCION},
                                                 {.grid = Columna_IN("Código barras", "15", "T", "30"), .nombre = UBICA_BARRAS},
                                                 {.grid = Columna_IN("Estado", "8.6", "C", ""), .nombre = UBICA_ESTADO,
                                                  .elementos = ESTADOS_FEMENINOS}}),
                                    UBICACION, objectName(), this);
    // A location may be stored already, so the answer depends on the database and the user, unlike
    // a branch line.
    ubicaciones_->puedeBorrar = [this] { return Del_Ubicacion(); };

    Detalle_grid::Descripcion corr =
        Grid_bodega(QStringLiteral("-Corr"), {{.grid = Columna_IN("Tipo movimiento", "27", "T", "86"), .nombre = CORR_TIPO, .fija = true},
                                              {.grid = Columna_IN("Último documento", "12", "N", "10", "0"), .nombre = CORR_NUMERO}});
    // The counter rows must keep the order of correlativos_, because Datos and Guarda match a row
    // to its counter by position alone.
    corr.lineas = false;
    contadores_ = new Detalle_grid(corr, CORRELATIVO, objectName(), this);
    for (Detalle_grid* d : {sucursales_, ubicaciones_, contadores_}) {
        d->define();
        Agrega_detalle(d);
    }
    // Comes after the loop because it assigns the branch list to a column of sucursales_, which
    // has to be defined by then.
    Llena_Grid();
}

void selBODEGA::Pestana_cambiada(int indice)
{
    // The note shows only on the two grids where lines are added or removed, and not while
    // consulting. The form may have no note at all, hence the check.
    if (nota())
        nota()->setVisible(modo() != MODO_CONSULTAR && (indice == TAB_SUCURSALES || indice == TAB_UBICACIONES));
}

bool selBODEGA::eventFilter(QObject* objeto, QEvent* evento)
{
    // The up and down arrows on the tab strip move to the next or previous tab.
    QTabWidget* bodega = pestanas_bodega();
    if (bodega && objeto == bodega->tabBar() && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // A key used to change tabs stops here, so the tab bar does not handle it a second time.
        // Other keys go on to the base class.
        if (Navega_pestanas(bodega, k->key(), k->modifiers()))
            return true;
    }
    return Forma_catalogo::eventFilter(objeto, evento);
}

void selBODEGA::Habilita_propios(int)
{
    // A change of mode can show or hide the note without any change of tab, so the rule is applied
    // again to the current tab.
    Pestana_cambiada(pestanas_bodega()->currentIndex());
}

// The branches of the company, active or not; a company without any offers none.
void selBODEGA::Llena_Grid()
{
    // The combo list is a shared buffer: it is emptied, filled row by row and then assigned to the
    // column. Without this step, entries left by an earlier use would appear among the branches.
    Limpia_lista_combo();
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL"));
    s.agrega(QStringLiteral("  From GN_SUCURSAL"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(Empresa()));
    s.agrega(QStringLiteral(" Order By CODIGO_SUCURSAL"));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            Agrega_lista_combo(rs.texto(1).trimmed(), rs.texto(2));
    // The last argument is true when the list came out empty, which happens both when the company
    // has no branches and when the query gives no rows because it failed.
    Asigna_lista_combo(SUCURSAL, sucursales_->columna(SUCURSAL_CODIGO), true, 0, definicionesGrid().listaCombo.isEmpty());
}

void selBODEGA::Refresca_propios()
{
    Llena_Grid();
}

// --- Reading -------------------------------------------------------------------------------------

void selBODEGA::Limpia_propios()
{
    sucursales_->limpia();
    ubicaciones_->limpia();
    trasladoLeido_.clear();
    // The counters are read again instead of cleared, because a new warehouse also needs its rows
    // of movement types to type numbers into.
    LeeCorr();
}

void selBODEGA::Muestra_propios()
{
    // Keeps the transfer number as it was read, before the user can edit the box. Datos later
    // hands over both this value and the one then in the box.
    trasladoLeido_ = texto(QStringLiteral("ULTIMO_TRASLADO"));
    Lee_Sucursal();
}

// Despite its name it fills all three grids. The code box must already hold the warehouse, since
// each query takes its key from there.
void selBODEGA::Lee_Sucursal()
{
    const QStringList sucursales = Lee_sucursales_bodega(Empresa(), Codigo());
    sucursales_->limpia();
    for (int i = 0; i < sucursales.size(); ++i) {
        // A cleared grid still has its first row, so a row is added only from the second item on.
        // Three branches fill rows 1 to 3 with two additions, and the step after the loop adds
        // blank row 4. With no branches, row 1 is itself the blank line.
        if (i > 0)
            Nueva_fila(SUCURSAL, false);
        Pon_codigo_celda(SUCURSAL, sucursales_->columna(SUCURSAL_CODIGO), i + 1, sucursales.at(i));
    }
    // Both grids end with one blank line.
    if (!sucursales.isEmpty())
        Nueva_fila(SUCURSAL, false);
    SUCURSAL->ponCeldaEnEncabezado(1);

    const QList<Ubicacion> ubicaciones = Lee_ubicaciones(Empresa(), Codigo());
    ubicaciones_->limpia();
    for (int i = 0; i < ubicaciones.size(); ++i) {
        const int fila = i + 1;
        if (fila > 1)
            Nueva_fila(UBICACION, false);
        const Ubicacion& u = ubicaciones.at(i);
        ubicaciones_->ponTexto(UBICA_CODIGO, fila, u.codigo);
        ubicaciones_->ponTexto(UBICA_DESCRIPCION, fila, u.descripcion);
        ubicaciones_->ponTexto(UBICA_BARRAS, fila, u.barras);
        // The state is a combo cell, so it is set by its code, and Datos reads it back with
        // Codigo_celda rather than as plain text.
        Pon_codigo_celda(UBICACION, ubicaciones_->columna(UBICA_ESTADO), fila, u.estado);
    }
    if (!ubicaciones.isEmpty())
        Nueva_fila(UBICACION, false);
    UBICACION->ponCeldaEnEncabezado(1);
    LeeCorr();
}

// Replaces the list and the grid together. Datos starts from correlativos_ and lays the typed
// numbers over it by position, so refilling only one of them would pair numbers with the wrong
// movement types.
void selBODEGA::LeeCorr()
{
    // With an empty code box (adding) every number cell is empty.
    correlativos_ = Lee_correlativos_bodega(Empresa(), Codigo());
    Muestra_correlativos(CORRELATIVO, correlativos_);
}

// --- Lines deleted at once -----------------------------------------------------------------------

bool selBODEGA::Del_Ubicacion()
{
    // The answer is about the active row: true lets the line go, false keeps it. A row without a
    // code has nothing stored under it and needs no question.
    const QString codigo = ubicaciones_->texto(UBICA_CODIGO, UBICACION->filaActiva()).trimmed();
    if (codigo.isEmpty())
        return true;
    bool error = false;
    if (!Existe_linea(TipoLinea::Ubicacion, Empresa(), Codigo(), codigo, &error))
        return !error;   // a line never stored just goes; a failed query keeps it
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar la ubicación: ") + codigo + QLatin1Char('?'))
        != RESPUESTA_SI)
        return false;
    // Deletes the stored location now, without waiting for the form to be saved. If the deletion
    // fails, the line stays in the grid.
    return Elimina_linea(TipoLinea::Ubicacion, Empresa(), Codigo(), codigo);
}

// --- Save ----------------------------------------------------------------------------------------

DatosBodega selBODEGA::Datos() const
{
    DatosBodega d;
    d.empresa = Empresa();
    d.codigo = Codigo();
    d.descripcion = texto(QStringLiteral("DESCRIPCION_BODEGA"));
    d.direccion = texto(QStringLiteral("DIRECCION_BODEGA"));
    d.telefono = texto(QStringLiteral("TELEFONO_BODEGA"));
    d.responsable = texto(QStringLiteral("RESPONSABLE_BODEGA"));
    d.barras = texto(QStringLiteral("CODIGO_BARRAS"));
    d.estado = campos()->valor(QStringLiteral("ESTADO_BODEGA"));
    d.paraFacturar = campos()->valor(QStringLiteral("BODEGA_PARA_FACTURAR"));
    d.trasladoLeido = trasladoLeido_;
    d.traslado = texto(QStringLiteral("ULTIMO_TRASLADO"));
    for (int fila = 1; fila <= SUCURSAL->filas(); ++fila) {
        // Blank rows and repeated branches are dropped, keeping the first appearance. Rows 01, 02,
        // 01 and a blank give the list 01, 02.
        const QString codigo = Codigo_celda(SUCURSAL, sucursales_->columna(SUCURSAL_CODIGO), fila).trimmed();
        if (!codigo.isEmpty() && !d.sucursales.contains(codigo))
            d.sucursales << codigo;
    }
    // Skipping empty rows means an index in d.ubicaciones is not a row number. With rows 1 and 3
    // filled and row 2 empty, row 3 becomes index 1, which is why Guarda looks a failed location
    // up by its code.
    for (int fila = 1; fila <= UBICACION->filas(); ++fila)
        if (!Fila_vacia(UBICACION, fila, true, 0, 0))
            d.ubicaciones << Ubicacion{ubicaciones_->texto(UBICA_CODIGO, fila).trimmed(), ubicaciones_->texto(UBICA_DESCRIPCION, fila),
                                       ubicaciones_->texto(UBICA_BARRAS, fila).trimmed(), Codigo_celda(UBICACION, ubicaciones_->columna(UBICA_ESTADO), fila).trimmed()};
    d.correlativos = correlativos_;
    // Types and order come from the list as read; only the numbers are taken from the grid, row i
    // + 1 for counter i. A counter without a row keeps the number it was read with.
    for (int i = 0; i < d.correlativos.size() && i < CORRELATIVO->filas(); ++i)
        d.correlativos[i].numero = contadores_->texto(CORR_NUMERO, i + 1);
    return d;
}

// Checks the general tab, then the locations, then the counters, and stops at the first fault with
// its tab opened. Branches need no check here because Datos already drops blanks and repeats.
bool selBODEGA::Valida_propios()
{
    QTabWidget* bodega = pestanas_bodega();
    if (!Numero_valido(texto(QStringLiteral("ULTIMO_TRASLADO")))) {
        bodega->setCurrentIndex(TAB_GENERAL);
        Mensaje_error(Mensaje_numero());
        control(QStringLiteral("ULTIMO_TRASLADO"))->setFocus();
        return false;
    }
    // Valida_fila answers true when the row has a fault, so true ends the validation. Rows that
    // are wholly empty are passed over, among them the blank line at the end of the grid.
    for (int fila = 1; fila <= UBICACION->filas(); ++fila)
        if (!Fila_vacia(UBICACION, fila, true, 0, 0)
            && Valida_fila(UBICACION, fila, ubicaciones_->lista({UBICA_CODIGO, UBICA_DESCRIPCION, UBICA_ESTADO}), true, bodega, TAB_UBICACIONES, true))
            return false;
    // Unique codes also matter after a failed save, when the code is what identifies the row to
    // return to.
    if (!Valida_codigos_unicos(UBICACION, TipoLinea::Ubicacion)) {
        bodega->setCurrentIndex(TAB_UBICACIONES);
        return false;
    }
    for (int fila = 1; fila <= CORRELATIVO->filas(); ++fila)
        if (!Numero_valido(contadores_->texto(CORR_NUMERO, fila))) {
            bodega->setCurrentIndex(TAB_CORRELATIVOS);
            Mensaje_error(Mensaje_numero());
            Ubica_celda(CORRELATIVO, fila, contadores_->columna(CORR_NUMERO));
            return false;
        }
    return true;
}

// Relies on Guarda having called prepara first: the steps work on that prepared copy and do not
// read the grids again.
bool selBODEGA::Guarda_registro()
{
    // The warehouse with its branches, locations and counters, inside the template's transaction.
    return guardado_.graba([this](const DatosBodega& d) { return Graba_pasos_bodega(d, modo()); });
}

bool selBODEGA::Guarda()
{
    // The copy has to be taken before the base save, which leads to Guarda_registro. It also
    // remains available afterwards to explain a failure.
    guardado_.prepara(Datos());
    if (Forma_catalogo::Guarda())
        return true;
    // Rolled back: the tab and the row of the step that failed.
    QTabWidget* bodega = pestanas_bodega();
    const DatosBodega& d = guardado_.datos;
    const FalloBodega& fallo = guardado_.fallo;
    switch (fallo.paso) {
    case FalloBodega::Sucursal:
        bodega->setCurrentIndex(TAB_SUCURSALES);
        return false;
    case FalloBodega::Ubicacion: {
        // The index counts only the filled rows, so it is turned into a code first and the grid is
        // then searched for that code.
        const QString codigo = d.ubicaciones.at(fallo.indice).codigo;
        bodega->setCurrentIndex(TAB_UBICACIONES);
        for (int fila = 1; fila <= UBICACION->filas(); ++fila)
            if (ubicaciones_->texto(UBICA_CODIGO, fila).trimmed() == codigo)
                Ubica_celda(UBICACION, fila, ubicaciones_->columna(UBICA_CODIGO));
        return false;
    }
    case FalloBodega::Correlativo:
        bodega->setCurrentIndex(TAB_CORRELATIVOS);
        // Counters are copied without skipping any, so here the row is simply the index plus one:
        // index 0 is row 1.
        Ubica_celda(CORRELATIVO, fallo.indice + 1, contadores_->columna(CORR_NUMERO));
        return false;
    case FalloBodega::Traslado:
        bodega->setCurrentIndex(TAB_GENERAL);
        return false;
    // Any other failure leaves the current tab alone. Valida_propios, for one, has already opened
    // the tab with the fault.
    default:
        return false;
    }
}

// --- Labels --------------------------------------------------------------------------------------

void selBODEGA::botonPropio(const QString& clave)
{
    if (clave == QLatin1String("Bodegas")) {
        // These labels are printed for the company as a whole, so an empty list of warehouses
        // gives a notice instead.
        if (lista()->cuenta() == 0)
            Mensaje_aviso(QStringLiteral("No existen registros para imprimir código de barras"));
        else
            Imprime_CBAR_BOD(Empresa());
    } else if (clave == QLatin1String("Ubicacion")) {
        // Location labels are limited to the warehouse whose code is in the box.
        Imprime_CBAR_UBI(Empresa(), texto(QStringLiteral("CODIGO_BODEGA")));
    }
}
