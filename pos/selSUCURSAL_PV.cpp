/*
 * Lists the points of sale of one branch in a grid, with the cash drawers of the active point
 * below, and saves both. Showing the record runs Lee_Puntos, which fills the points and then calls
 * Info_Gaveta for row 1; moving to another row, changing a list cell or removing a row calls
 * Info_Gaveta again. gavetasLeidas_ keeps the drawers as read, in grid order, and Gavetas lays the
 * typed cells over it. A save checks Puntos and Gavetas in Valida_propios and then passes both to
 * Pasos_puntos_PV. Permite_abrir must have set monedaBase_ before drawers are read.
 */
#include "selSUCURSAL_PV.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

#include "Columna_PV.h"
#include "Grid.h"
#include "Filas_SQL.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Mensajes.h"
#include "Sesion.h"

namespace {
// The grids' columns by name: the points of sale and a point's drawers.
const QString PUNTO_CODIGO = QStringLiteral("CODIGO"), PUNTO_FUNCION = QStringLiteral("FUNCION"), PUNTO_SERIE = QStringLiteral("SERIE"),
              PUNTO_PC = QStringLiteral("PC"), PUNTO_RESPONSABLE = QStringLiteral("RESPONSABLE");
// Controles_propios gives the columns these names and the cell reads and writes look them up by
// name, so a column can be moved in the definition without touching the rest of the code.
const QString GAVETA_MARCA = QStringLiteral("MARCA"), GAVETA_MONEDA = QStringLiteral("MONEDA"),
              GAVETA_DESCRIPCION = QStringLiteral("DESCRIPCION"), GAVETA_MONTO = QStringLiteral("MONTO");
// Both fields are for display: seGuarda keeps them out of the save and Edicion::Nunca away from
// the user. The code is read through RTrim, so a padded column comes back without its trailing
// blanks.
Forma_catalogo::Descripcion Descripcion_puntos()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Puntos de venta en sucursal");
    d.tabla = QStringLiteral("PV_PARAMETRO");
    d.proporcion = true;
    d.sinPermisos = true;
    d.campos = {
        {.columna = "CODIGO_SUCURSAL", .etiqueta = "Código :", .largo = 5, .seGuarda = false, .titulo = "Código",
         .ancho = 675, .expresion = "RTrim(CODIGO_SUCURSAL)", .edicion = Edicion::Nunca},
        {.columna = "NOMBRE_SUCURSAL", .etiqueta = "Nombre :", .tipo = Forma_catalogo::Campo::Multilinea, .largo = 80,
         .seGuarda = false, .titulo = "Nombre", .ancho = 3000, .edicion = Edicion::Nunca},
    };
    return d;
}


} // namespace

selSUCURSAL_PV::selSUCURSAL_PV(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selSUCURSAL_PV"), Descripcion_puntos(), padre)
{
}

// The base currency is looked up ahead of the template's own check, because each read of drawers
// passes it to Gavetas_punto_PV. Without one the user gets the message and the opening is refused.
bool selSUCURSAL_PV::Permite_abrir()
{
    monedaBase_ = Moneda_base_PV(servicios().ID_EMPRESA());
    if (monedaBase_.isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que no ha especificado moneda base, POR FAVOR INDIQUE CUAL DE LAS EXISTENTES "
                                     "ES LA BASE"));
        return false;
    }
    return Forma_catalogo::Permite_abrir();
}

// Taken from the form's code box, not from the session, so reads, deletes and saves all follow the
// record on screen.
QString selSUCURSAL_PV::Sucursal() const
{
    return texto(QStringLiteral("CODIGO_SUCURSAL")).trimmed();
}

// The label, not the grid's active row, tells whose drawers are on screen, and Guarda_registro
// passes them on under this code. Until Controles_propios has made the label the pointer is null
// and the answer is an empty text.
QString selSUCURSAL_PV::puntoMostrado() const
{
    return CODIGO_PUNTO_VENTA ? CODIGO_PUNTO_VENTA->text().trimmed() : QString();
}

void selSUCURSAL_PV::Controles_propios(QGridLayout* capa)
{
    // The branch is neither added nor deleted here.
    for (const char* clave : {"Agregar", "Eliminar"})
        if (QAction* a = boton(QLatin1String(clave)))
            a->setVisible(false);
    // Must be taken before anything is added: the points go on the first free row and the drawers
    // on the next, and the stretches of 3 and 2 use the same two rows. With 2 rows already in the
    // layout, the frames get rows 2 and 3.
    const int fila = capa->rowCount();
    auto* frmPUNTOS_VENTA = new QGroupBox(QStringLiteral("Puntos de venta"), marco());
    frmPUNTOS_VENTA->setObjectName(QStringLiteral("frmPUNTOS_VENTA"));
    PUNTO = new Grid(frmPUNTOS_VENTA);
    PUNTO->setObjectName(QStringLiteral("PUNTO"));
    (new QVBoxLayout(frmPUNTOS_VENTA))->addWidget(PUNTO);
    capa->addWidget(frmPUNTOS_VENTA, fila, 0, 1, 2);
    frmGAVETA = new QGroupBox(marco());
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
    capa->addWidget(frmGAVETA, fila + 1, 0, 1, 2);
    capa->setRowStretch(fila, 3);
    capa->setRowStretch(fila + 1, 2);
    // Info_Gaveta shows the frame once the active point's function calls for drawers.
    frmGAVETA->hide();

    // A list cell holds its code before the colon, and the code alone is compared and passed on:
    // "F: Facturación" counts as "F". The series list is left empty here because it depends on the
    // branch; Lee_Puntos fills it.
    Detalle_grid::Descripcion puntos{
        .columnas = {Columna_PV("Código", "5", "T", "5", "").llamada(PUNTO_CODIGO).enMayusculas(),
                     Columna_PV("Función", "11.25", "C", "", "",
                                {QStringLiteral("P: Pedidos"), QStringLiteral("F: Facturación"), QStringLiteral("A: Ambos")})
                         .llamada(PUNTO_FUNCION),
                     Columna_PV("Serie", "5.5", "C", "", "").llamada(PUNTO_SERIE),
                     Columna_PV("PC Asignada", "17.75", "T", "63", "").llamada(PUNTO_PC).enMayusculas(),
                     Columna_PV("Responsable", "30", "T", "80", "").llamada(PUNTO_RESPONSABLE)},
        .tabMueve = false,
        .encabezadosFila = false,
        .alFrente = true,
        .sigueFoco = false,
    };
    puntos_ = new Detalle_grid(puntos, PUNTO, objectName(), this);
    gavetas_ = new Detalle_grid({.seccion = QStringLiteral("-GAVETAS"),
                                 .columnas = {Columna_PV(" ", "1.5", "K", "0", "").llamada(GAVETA_MARCA),
                                              Columna_PV("Moneda", "11.875", "T", "86", "").llamada(GAVETA_MONEDA).fijada(),
                                              Columna_PV("Descripción", "16.125", "T", "80", "").llamada(GAVETA_DESCRIPCION),
                                              Columna_PV("Monto inicio dia", "10", "N", "14", "2").llamada(GAVETA_MONTO)},
                                 .tabMueve = false,
                                 .encabezadosFila = false,
                                 .alFrente = true,
                                 .lineas = false},
                                GAVETA, objectName(), this);
    Agrega_detalle(puntos_);
    Agrega_detalle(gavetas_);
    puntos_->define();
    gavetas_->define();
    puntos_->puedeBorrar = [this] { return Del_Punto(); };
    // With no active row left, qMax turns 0 into 1, so the first row's drawers are shown.
    connect(puntos_, &Detalle_grid::lineaQuitada, this, [this] { Info_Gaveta(qMax(PUNTO->filaActiva(), 1)); });
    connect(puntos_, &Detalle_grid::avanzo, this, [this] { Info_Gaveta(PUNTO->filaActiva()); });
    // A new function can bring the drawers in or take them away, as when P becomes F, so the frame
    // is worked out again for the changed row.
    connect(PUNTO, &Grid::cambiaCombo, this, [this](int, int f) { Info_Gaveta(f); });
    // The model counts rows from 0 and the grid from 1, hence the + 1: model row 2 is grid row 3.
    // Moves are ignored while Lee_Puntos fills the grid; otherwise drawers would be queried for
    // rows still being written.
    connect(PUNTO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) {
                if (!leyendo_ && actual.isValid())
                    Info_Gaveta(actual.row() + 1);
            });
}

void selSUCURSAL_PV::Habilita_propios(int modo)
{
    // Both grids can be browsed in every mode; they are edited only in Modificar. Showing the
    // record before this has read the points in the new mode already.
    Q_UNUSED(modo);
    marco()->setEnabled(true);
}

void selSUCURSAL_PV::Limpia_propios()
{
    Limpia_grid(PUNTO);
    CODIGO_PUNTO_VENTA->clear();
    GAVETA->ponFilas(0);
    frmGAVETA->hide();
}

void selSUCURSAL_PV::Muestra_propios()
{
    Lee_Puntos();
}

// Rebuilds the points grid from the database: the rows are read into a list, written to the grid
// and locked for the current mode, and the first row's drawers are loaded last. leyendo_ stays up
// during the fill, so moves of the current row do not load drawers before that.
void selSUCURSAL_PV::Lee_Puntos()
{
    leyendo_ = true;
    const QString empresa = servicios().ID_EMPRESA();
    Limpia_grid(PUNTO);
    // Only the branch's series are offered.
    Lista_columna(PUNTO, puntos_->columna(PUNTO_SERIE), Series_sucursal_PV(empresa, Sucursal()));
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA"));
    sql.agrega(QStringLiteral("  From PV_PUNTO_VENTA"));
    sql.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + sql.ligado(empresa));
    sql.agrega(QStringLiteral("   And CODIGO_SUCURSAL = ") + sql.ligado(Sucursal()));
    QList<QStringList> filas;
    // Sent even without a branch (it reads nothing then), so the buffer never outlives the read.
    Resultado rs;
    sql.agrega(QStringLiteral(" Order By CODIGO_PUNTO_VENTA"));
    if (sql.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            filas << QStringList{Valor_campo(rs, 1).trimmed(), Valor_campo(rs, 2).trimmed(), Valor_campo(rs, 3).trimmed(), Valor_campo(rs, 4),
                                 Valor_campo(rs, 5)};
    for (const QStringList& p : std::as_const(filas)) {
        // The last row is the one to fill, so the count is read again on each pass; Nueva_fila
        // then makes room for the next point.
        const int fila = PUNTO->filas();
        puntos_->ponTexto(PUNTO_CODIGO, fila, p.at(0));
        Pon_codigo_celda(PUNTO, puntos_->columna(PUNTO_FUNCION), fila, p.at(1));
        Pon_codigo_celda(PUNTO, puntos_->columna(PUNTO_SERIE), fila, p.at(2));
        puntos_->ponTexto(PUNTO_PC, fila, p.at(3));
        puntos_->ponTexto(PUNTO_RESPONSABLE, fila, p.at(4));
        Nueva_fila(PUNTO, false);
    }
    puntos_->bloquea(modo());
    leyendo_ = false;
    Info_Gaveta(1);
}

// Takes a grid row counted from 1. A row outside the grid, such as 0, gives an empty point and
// function, so the label empties and the frame hides. Function "A" or "F" shows the frame; "P"
// hides it, though the drawers are read all the same.
void selSUCURSAL_PV::Info_Gaveta(int fila)
{
    const bool valida = fila >= 1 && fila <= PUNTO->filas();
    const QString punto = valida ? puntos_->texto(PUNTO_CODIGO, fila).trimmed() : QString();
    const QString tipo = valida ? Codigo_celda(PUNTO, puntos_->columna(PUNTO_FUNCION), fila).trimmed() : QString();
    CODIGO_PUNTO_VENTA->setText(punto);
    frmGAVETA->setVisible(tipo == QLatin1String("F") || tipo == QLatin1String("A"));
    gavetasLeidas_ = Gavetas_punto_PV(servicios().ID_EMPRESA(), Sucursal(), punto, monedaBase_);
    // Going through 0 rows drops the old cells, so nothing of the previous point remains in the
    // rows made next.
    GAVETA->ponFilas(0);
    GAVETA->ponFilas(int(gavetasLeidas_.size()));
    // Entry i of the list sits on grid row i + 1. Gavetas relies on this pairing to return typed
    // cells to the right currency.
    for (int i = 0; i < gavetasLeidas_.size(); ++i) {
        const GavetaPV& g = gavetasLeidas_.at(i);
        gavetas_->ponTexto(GAVETA_MARCA, i + 1, g.marcada ? QStringLiteral("1") : QString());
        gavetas_->ponTexto(GAVETA_MONEDA, i + 1, g.texto);
        gavetas_->ponTexto(GAVETA_DESCRIPCION, i + 1, g.descripcion);
        gavetas_->ponTexto(GAVETA_MONTO, i + 1, g.monto);
    }
    gavetas_->bloquea(modo());
}

QList<PuntoPV> selSUCURSAL_PV::Puntos() const
{
    // Text cells are taken whole; only the two lists are cut at their ":".
    QList<PuntoPV> puntos;
    // Blank rows are taken too, so entry i stays grid row i + 1.
    for (int f = 1; f <= PUNTO->filas(); ++f)
        puntos << PuntoPV{puntos_->texto(PUNTO_CODIGO, f), Codigo_celda(PUNTO, puntos_->columna(PUNTO_FUNCION), f), Codigo_celda(PUNTO, puntos_->columna(PUNTO_SERIE), f), puntos_->texto(PUNTO_PC, f),
                          puntos_->texto(PUNTO_RESPONSABLE, f)};
    return puntos;
}

// Starts from the list as read, so what is not taken from the grid, such as the currency, keeps
// its value; mark, description and amount are replaced by position. The loop stops at the shorter
// side: 3 entries against 2 rows change only the first 2.
QList<GavetaPV> selSUCURSAL_PV::Gavetas() const
{
    QList<GavetaPV> gavetas = gavetasLeidas_;
    for (int i = 0; i < gavetas.size() && i < GAVETA->filas(); ++i) {
        // Info_Gaveta writes "1" for a marked drawer and an empty text for the others; a value
        // other than 1 counts as unmarked.
        gavetas[i].marcada = GAVETA->valor(gavetas_->columna(GAVETA_MARCA), i + 1) == 1;
        gavetas[i].descripcion = gavetas_->texto(GAVETA_DESCRIPCION, i + 1);
        gavetas[i].monto = gavetas_->texto(GAVETA_MONTO, i + 1);
    }
    return gavetas;
}

// Decides whether the active row may leave the grid. A row with no code, or with a code not in the
// table, has nothing stored and goes without a question. A stored point needs a yes and a
// successful delete. That delete does not wait for the form's save.
bool selSUCURSAL_PV::Del_Punto()
{
    const int fila = PUNTO->filaActiva();
    const QString codigo = fila >= 1 ? puntos_->texto(PUNTO_CODIGO, fila).trimmed() : QString();
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select 1 from PV_PUNTO_VENTA Where CODIGO_EMPRESA = ") + sql.ligado(servicios().ID_EMPRESA())
               + QStringLiteral(" And CODIGO_SUCURSAL = ") + sql.ligado(Sucursal()));
    sql.agrega(QStringLiteral(" And CODIGO_PUNTO_VENTA = ") + sql.ligado(codigo));
    // The empty code is tested first, so a blank row sends no statement.
    if (codigo.isEmpty() || !sql.existe())
        return true;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el punto de venta: ") + codigo + QLatin1Char('?'))
        != RESPUESTA_SI)
        return false;
    if (!Elimina_punto_PV(servicios().ID_EMPRESA(), Sucursal(), codigo))
        return false;
    // The drawers shown may be the deleted point's: they follow the grid again.
    if (puntoMostrado() == codigo) {
        CODIGO_PUNTO_VENTA->clear();
        GAVETA->ponFilas(0);
        // Emptied along with the grid: with 0 rows, Gavetas would return this list unchanged and
        // so hand over the deleted point's drawers.
        gavetasLeidas_.clear();
    }
    return true;
}

// The drawers are checked only when the points show no problem and Con_gavetas_PV agrees for the
// point shown. The grid variable follows the check being made, so the cursor lands in the grid
// that holds the faulty cell. Modes other than Modificar are refused.
bool selSUCURSAL_PV::Valida_propios()
{
    if (modo() != MODO_MODIFICAR)
        return false;
    const QList<PuntoPV> puntos = Puntos();
    ProblemaFila problema = Revisa_puntos_PV(puntos);
    Grid* grid = PUNTO;
    if (problema.mensaje.isEmpty() && Con_gavetas_PV(puntos, puntoMostrado())) {
        problema = Revisa_gavetas_PV(Gavetas());
        grid = GAVETA;
    }
    if (problema.mensaje.isEmpty())
        return true;
    Mensaje_error(problema.mensaje);
    Ubica_celda(grid, problema.fila, problema.columna);
    return false;
}

bool selSUCURSAL_PV::Guarda_registro()
{
    // The branch row itself is not written here: the points and the drawers of the point shown.
    return Pasos_puntos_PV(servicios().ID_EMPRESA(), Sucursal(), Puntos(), puntoMostrado(), Gavetas());
}
