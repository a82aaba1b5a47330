/*
 * Runs the physical stock count on top of Forma_documento, which receives the tables, line
 * columns, states and buttons as one description. Ticked warehouses feed the line's warehouse
 * selector, which in turn loads its locations; saving rewrites those warehouses around the header.
 * Authorising first calculates the differences and warns about them, then calls the database and
 * remembers the number, so that the print that follows takes the same count. The flag nueva_ is
 * shared state: it tells whether the warehouse list is a choice to tick or the fixed set of a
 * stored count.
 */
#include "selTOMAFISICA.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Filas_SQL.h"
#include "Imprime_movimiento.h"
#include "Interaccion.h"
#include "Numeros.h"
#include "Impresion_documento.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Manejo_Listas.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Traslado_comun.h"
#include "lisPRODUCTO.h"
#include "parMOTIVO.h"

namespace {

using E = Forma_documento::Estado;
using A = Forma_documento::Auditoria;

// The last item of both family lists: the count uses no family.
const QString SIN_FAMILIAS = QStringLiteral("     : No utilizar familias");

// The names in argumentosLinea and llaveLinea refer to the line columns declared above them, so a
// column renamed in one place must be renamed in the others. The second text of a button is the
// key that botonPropio and Derechos look for.
Forma_documento::Descripcion Descripcion_toma()
{
    using C = Forma_documento::Columna;
    return {
        .titulo = QStringLiteral("Toma física"),
        .tabla = QStringLiteral("IN_TOMA_FISICA_ENC"),
        .columnaNumero = QStringLiteral("NUMERO_TOMA"),
        .columnaFecha = QStringLiteral("FECHA_TOMA"),
        .columnaEstado = QStringLiteral("ESTADO_TOMA"),
        .etiquetaProducto = QStringLiteral("Producto a incluir en movimiento :"),
        .documento = QStringLiteral("toma física"),
        .articulo = QStringLiteral("la"),
        .clase = QStringLiteral("TM"),
        .errorAutorizar = QStringLiteral("No se pudo autorizar la toma, REVISE LOS MENSAJES E INTENTE NUEVAMENTE"),
        .preguntaAutoriza = QStringLiteral("Está seguro de autorizar la toma física número: %1?  Esta operación NO TIENE REVERSION."),
        .botones = {{QStringLiteral("Anular"), QStringLiteral("Anular"), QStringLiteral("CANCELAR")},
                    {QStringLiteral("T. &Física"), QStringLiteral("Tfisica"), QStringLiteral("CUSTOM6")}},
        .lineas = {C{.nombre = "PRODUCTO", .titulo = "Producto", .ancho = "8.25", .largo = "30", .lectura = "M.CODIGO_PRODUCTO"},
                   C{.nombre = "DESCRIPCION", .titulo = "Descripción", .ancho = "22.25", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                   C{.nombre = "UM", .titulo = "UM", .ancho = "3", .largo = "5", .lectura = "M.CODIGO_UM"},
                   C{.nombre = "CANTIDAD", .titulo = "Cantidad", .ancho = "6.875", .tipo = "N", .decimales = "5", .bloqueada = false,
                     .lectura = "M.CANTIDAD_FISCA_UM", .decimalesProducto = true},
                   C{.nombre = "BODEGA", .titulo = "Bodega", .ancho = "6.625", .largo = "5", .lectura = "M.CODIGO_BODEGA"},
                   C{.nombre = "UBICACION", .titulo = "Ubicación", .ancho = "7", .lectura = "M.CODIGO_UBICA"},
                   C{.nombre = "GRABA", .titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
        .tablaLineas = QStringLiteral("IN_TOMA_FISICA_DET"),
        .lecturaLineas = QStringLiteral("IN_TOMA_FISICA_DET M Join IN_PRODUCTO P Using (CODIGO_EMPRESA, CODIGO_PRODUCTO)"
                                        " Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                        " And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"),
        .decimalesLineas = QStringLiteral("T.DECIMAL_EN_CANTIDAD"),
        .ordenLineas = QStringLiteral("M.CODIGO_BODEGA, M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM"),
        .procedimientoLinea = QStringLiteral("abc_in_toma_fisica_det"),
        .argumentosLinea = {"BODEGA", "UBICACION", "PRODUCTO", "UM", "CANTIDAD"},
        .llaveLinea = {{"CODIGO_BODEGA", "BODEGA"}, {"CODIGO_UBICA", "UBICACION"}, {"CODIGO_PRODUCTO", "PRODUCTO"},
                       {"CODIGO_UM", "UM"}},
        .autoriza = QStringLiteral("in_autoriza_toma_fisica"),
        // The line's warehouse: one of the ticked ones (the member fills it; the query gives none).
        .camposLinea = {{.nombre = "CODIGO_BODEGA", .etiqueta = "Bodega :", .columna = "BODEGA",
                         .consulta = "Select CODIGO_BODEGA, DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = $1 And false",
                         .configuracion = "BodegaLinea"}},
        .referencias = true,
        .tipoReferencia = QStringLiteral("TO"),
        .estados = {E{"P", "Pendientes", "Pendiente", QString(), "Pnd", "1", "P: Pendiente"},
                    E{"A", "Autorizados", "Autorizado", QString(), "Aut", "0", "A: Autorizado"},
                    E{"C", "Anulados", "Anulados", QString(), "Anul", "0", "C: Anulado"}},
        .columnaObservacion = QStringLiteral("RESPONSABLE_TOMA"),
        .etiquetaObservacion = QStringLiteral("Responsable :"),
        .listaObservacion = QStringLiteral("Responsable"),
        .conContabilidad = false,
        .etiquetaNumero = QStringLiteral("Toma :"),
        .etiquetaSiguiente = QStringLiteral("Sig. Toma :"),
        .auditorias = {A{"Creación", "FECHA_CREACION", "USUARIO_CREACION", "F.Creación", "U.Creación"},
                       A{"Autorización", "FECHA_AUTORIZO", "USUARIO_AUTORIZO", "F.Autorización", "U.Autorización"},
                       A{"Anulación", "FECHA_ANULACION", "USUARIO_ANULACION", "F.Anulación", "U.Anulación"}},
        .avisoNoEditable = QStringLiteral("Se detectó que este movimiento no está pendiente, solo puede consultar el registro")};
}

} // namespace

selTOMAFISICA::selTOMAFISICA(QWidget* padre)
    : Forma_documento(QStringLiteral("selTOMAFISICA"), Descripcion_toma(), padre) {}

// Gives null when the line area has no such combo, which is why Rehace_bodegas_linea tests the
// result before using it.
QComboBox* selTOMAFISICA::bodegaLinea() const
{
    return qobject_cast<QComboBox*>(lineas()->camposLinea()->control(QStringLiteral("CODIGO_BODEGA")));
}

// The first argument is an SQL expression over IN_TOMA_FISICA_ENC, so a column may be a Case or a
// subquery as well as a plain name.
void selTOMAFISICA::Columnas_lista()
{
    const QString c = QStringLiteral("C");
    Agrega_columna(QStringLiteral("NUMERO_TOMA"), QStringLiteral("Número"), 1050, 0, QStringLiteral("N"), 10, 0);
    Agrega_columna(QStringLiteral("FECHA_TOMA"), QStringLiteral("Fecha"), 1070, 0, c, 10, 0);
    Agrega_columna(QStringLiteral("RESPONSABLE_TOMA"), QStringLiteral("Responsable"), 4230, 0, c, 80, 0);
    Agrega_columna(QStringLiteral("Case ESTADO_TOMA When 'P' Then 'P: Pendiente' When 'A' Then 'A: Autorizado'"
                                  " Else 'C: Anulado' End"),
                   QStringLiteral("Estado"), 1180, 0, c, 15, 0);
    // A count without families has null here; the coalesce turns it into one blank.
    Agrega_columna(QStringLiteral("coalesce(rtrim(CODIGO_FAMILIA_I), ' ')"), QStringLiteral("Familia Ini"), 1050, 0, c, 5, 0);
    Agrega_columna(QStringLiteral("coalesce(rtrim(CODIGO_FAMILIA_F), ' ')"), QStringLiteral("Familia Fin"), 1050, 0, c, 5, 0);
    Agrega_columna(QStringLiteral("rtrim(CODIGO_PRODUCTO_I)"), QStringLiteral("Producto Ini"), 1500, 0, c, 30, 0);
    Agrega_columna(QStringLiteral("rtrim(CODIGO_PRODUCTO_F)"), QStringLiteral("Producto Fin"), 1500, 0, c, 30, 0);
    // The reason's text comes from a subquery tied to the row's company and value. Joining a null
    // with || gives null in SQL, so a count that was not cancelled, having no reason, shows no
    // lone ": " here.
    Agrega_columna(QStringLiteral("rtrim(VALOR_MOTIVO) || ': ' || (Select DESCRIPCION_MOTIVO From GN_MOTIVO"
                                  " Where GN_MOTIVO.CODIGO_EMPRESA = IN_TOMA_FISICA_ENC.CODIGO_EMPRESA"
                                  " And GN_MOTIVO.VALOR_MOTIVO = IN_TOMA_FISICA_ENC.VALOR_MOTIVO"
                                  " And GN_MOTIVO.TIPO_MOTIVO = 'TOMAF')"),
                   QStringLiteral("Motivo cancelación"), 2580, 0, c, 87, 0);
    Agrega_columna(QStringLiteral("OBS_CANCELACION"), QStringLiteral("Observaciones cancelación"), 3500, 0, c, 80, 0);
}

// Builds the area under the header: the cancellation frame on top, then the family and product
// ranges beside the warehouse list. Limpiar and Habilita_propios return early while BODEGA is
// null, and Estado_propio does the same for frmCANCELA, so these pointers also tell whether the
// area exists yet.
QWidget* selTOMAFISICA::Marco_propio(QWidget* padre)
{
    auto* marco = new QWidget(padre);
    auto* capa = new QVBoxLayout(marco);
    capa->setContentsMargins(0, 0, 0, 0);
    frmCANCELA = Marco_cancelacion(marco, VALOR_MOTIVO, OBS_CANCELACION);
    capa->addWidget(frmCANCELA);

    auto* frmFILTRO = new QGroupBox(QStringLiteral("Condiciones a utilizar"), marco);
    frmFILTRO->setObjectName(QStringLiteral("frmFILTRO"));
    auto* filtro = new QGridLayout(frmFILTRO);
    filtro->addWidget(Etiqueta_documento(QStringLiteral("Inicial"), QStringLiteral("lblINICIO"), frmFILTRO), 0, 1);
    filtro->addWidget(Etiqueta_documento(QStringLiteral("Final"), QStringLiteral("lblFINAL"), frmFILTRO), 0, 2);
    filtro->addWidget(Etiqueta_documento(QStringLiteral("Familias "), QStringLiteral("lblFAMILIAS"), frmFILTRO), 1, 0);
    filtro->addWidget(Etiqueta_documento(QStringLiteral("Productos "), QStringLiteral("lblPRODUCTOS"), frmFILTRO), 2, 0);
    CODIGO_FAMILIA_I = new QComboBox(frmFILTRO);
    CODIGO_FAMILIA_F = new QComboBox(frmFILTRO);
    CODIGO_PRODUCTO_I = new QLineEdit(frmFILTRO);
    CODIGO_PRODUCTO_F = new QLineEdit(frmFILTRO);
    CODIGO_FAMILIA_I->setObjectName(QStringLiteral("CODIGO_FAMILIA_I"));
    CODIGO_FAMILIA_F->setObjectName(QStringLiteral("CODIGO_FAMILIA_F"));
    CODIGO_PRODUCTO_I->setObjectName(QStringLiteral("CODIGO_PRODUCTO_I"));
    CODIGO_PRODUCTO_F->setObjectName(QStringLiteral("CODIGO_PRODUCTO_F"));
    filtro->addWidget(CODIGO_FAMILIA_I, 1, 1);
    filtro->addWidget(CODIGO_FAMILIA_F, 1, 2);
    filtro->addWidget(CODIGO_PRODUCTO_I, 2, 1);
    filtro->addWidget(CODIGO_PRODUCTO_F, 2, 2);
    // The filter sends the keys and double clicks of both boxes to eventFilter, which opens the
    // product list.
    for (QLineEdit* caja : {CODIGO_PRODUCTO_I, CODIGO_PRODUCTO_F}) {
        caja->setMaxLength(30);
        caja->installEventFilter(this);
    }
    // The signal activated comes from a choice by the user and not from setCurrentIndex. So the
    // copy made in Familia_click does not call it back for the other list, and loading a stored
    // count does not alter its range.
    connect(CODIGO_FAMILIA_I, &QComboBox::activated, this, [this] { Familia_click(CODIGO_FAMILIA_I, CODIGO_FAMILIA_F); });
    connect(CODIGO_FAMILIA_F, &QComboBox::activated, this, [this] { Familia_click(CODIGO_FAMILIA_F, CODIGO_FAMILIA_I); });
    // The conditions and the warehouses side by side: the grid keeps the frame's height.
    auto* fila = new QHBoxLayout;
    fila->addWidget(frmFILTRO, 1);
    capa->addLayout(fila);

    auto* frmSUC = new QGroupBox(QStringLiteral("Bodegas para toma física"), marco);
    frmSUC->setObjectName(QStringLiteral("frmSUC"));
    auto* capaSuc = new QVBoxLayout(frmSUC);
    BODEGA = new QTreeWidget(frmSUC);
    BODEGA->setObjectName(QStringLiteral("BODEGA"));
    BODEGA->setRootIsDecorated(false);
    BODEGA->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
    // Room for four lines of text plus the heading; longer lists scroll.
    BODEGA->setMaximumHeight(BODEGA->fontMetrics().lineSpacing() * 4 + BODEGA->header()->sizeHint().height());
    // A tick changed by the user changes the item, and the line's selector follows at once.
    // Llenamos_bodegas blocks this signal while it loads and rebuilds the selector itself.
    connect(BODEGA, &QTreeWidget::itemChanged, this, [this] { Rehace_bodegas_linea(); });
    capaSuc->addWidget(BODEGA);
    fila->addWidget(frmSUC, 1);
    return marco;
}

void selTOMAFISICA::Define_propios()
{
    // The company's families, and the item that uses none when it has some.
    for (QComboBox* combo : {CODIGO_FAMILIA_I, CODIGO_FAMILIA_F}) {
        // Clearing and filling move the current index, and the blocker keeps those moves from
        // being announced as choices.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        Resultado rs;
        if (Sentencia_ligada{QStringLiteral("Select CODIGO_FAMILIA, DESCRIPCION_FAMILIA From IN_FAMILIA Where CODIGO_EMPRESA = $1"
                                            " Order By CODIGO_FAMILIA"),
                             {servicios().ID_EMPRESA()}, &rs}.ejecuta()
            && !rs.eof()) {
            // With families A and B the list has three items and the one without family is at
            // index 2. Familia_click, Limpiar and Lee_propios find that item by being last, so
            // nothing may be added after it. A company with no families, or a failed read, leaves
            // the combo empty.
            combo->addItems(Items_codigo(rs, true));
            combo->addItem(SIN_FAMILIAS);
        }
    }
    Forma_documento::Define_propios();
    Llenamos_bodegas(QString());
}

// Choosing a family copies its position to the other list when that one uses no family (or none
// is chosen there), or when "no family" was chosen.
void selTOMAFISICA::Familia_click(QComboBox* elegida, QComboBox* otra)
{
    // Both lists hold the same items in the same order, so a position can be copied between them.
    // An empty list gives -1 here and there is nothing to copy.
    const int ultimo = elegida->count() - 1;
    if (ultimo < 0)
        return;
    // With A at 0, B at 1 and no family at 2, and both lists at 2, choosing A as the initial
    // family moves the final one to 0 as well. Choosing B as the final one then leaves the initial
    // at A, giving the range A to B. Choosing no family in either list puts both at 2, so a range
    // is not left with one end.
    if (otra->currentIndex() < 0 || otra->currentIndex() == ultimo || Codigo_combo(otra).trimmed().isEmpty()
        || elegida->currentIndex() == ultimo)
        otra->setCurrentIndex(elegida->currentIndex());
}

// An empty number loads the company's warehouses for a new count, unticked; a number loads the
// ones stored with that count. The method also sets nueva_, on which Bodegas_marcadas and
// Rehace_bodegas_linea depend, so the list should be filled through here.
void selTOMAFISICA::Llenamos_bodegas(const QString& numero)
{
    // Without the blocker, the flags and check states set below would emit itemChanged and rebuild
    // the line's selector for one item after another, from a half-filled list.
    const QSignalBlocker bloqueo(BODEGA);
    BODEGA->clear();
    nueva_ = numero.isEmpty();
    Resultado rs;
    const bool leido = nueva_
        ? Sentencia_ligada{QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = $1"
                                          " Order By CODIGO_BODEGA"),
                           {servicios().ID_EMPRESA()}, &rs}.ejecuta()
        : Sentencia_ligada{QStringLiteral("Select B.CODIGO_BODEGA, B.DESCRIPCION_BODEGA From IN_BODEGA B"
                                          " Join IN_TOMA_FISICA_BODEGA T On T.CODIGO_EMPRESA = B.CODIGO_EMPRESA"
                                          " And T.CODIGO_BODEGA = B.CODIGO_BODEGA"
                                          " Where T.CODIGO_EMPRESA = $1 And T.NUMERO_TOMA = $2::integer Order By B.CODIGO_BODEGA"),
                           {servicios().ID_EMPRESA(), numero}, &rs}.ejecuta();
    // A failed read skips the loop, and the list stays empty with the selector rebuilt to match.
    for (; leido && !rs.eof(); rs.siguiente()) {
        auto* item = new QTreeWidgetItem(BODEGA, {rs.texto(1).trimmed(), rs.texto(2).trimmed()});
        // A new count's warehouses are ticked by the user; a stored count's are fixed.
        if (nueva_) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        } else {
            // No check state is set here, so the item shows no box and checkState would read as
            // unchecked. That is why the readers of this list test nueva_ before looking at the
            // state.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
    }
    Rehace_bodegas_linea();
}

// Gives the codes Guarda_encabezado writes: the ticked items of a new count, or the whole list of
// a stored one, in the order shown.
QStringList selTOMAFISICA::Bodegas_marcadas() const
{
    QStringList codigos;
    for (int i = 0; i < BODEGA->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = BODEGA->topLevelItem(i);
        if (!nueva_ || item->checkState(0) == Qt::Checked)
            codigos << item->text(0);
    }
    return codigos;
}

// The line's warehouse selector: the ticked warehouses (a stored count's all), in list order.
void selTOMAFISICA::Rehace_bodegas_linea()
{
    QComboBox* combo = bodegaLinea();
    if (!combo)
        return;
    // The warehouse chosen stays chosen, with its location, while it is still there.
    const QString elegida = Codigo_combo(combo).trimmed();
    {
        // Items are removed and added in silence; the locations are reloaded at most once, after
        // the block, when the final choice is known.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        for (int i = 0; i < BODEGA->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = BODEGA->topLevelItem(i);
            if (!nueva_ || item->checkState(0) == Qt::Checked)
                combo->addItem(item->text(0) + QStringLiteral(": ") + item->text(1));
        }
        // Adding the first item to an empty combo selects it, so the index is set explicitly, with
        // -1 for no choice. A single warehouse is chosen by itself; otherwise the previous one is
        // looked up by its code, since its position may have moved.
        int indice = combo->count() == 1 ? 0 : -1;
        for (int i = 0; !elegida.isEmpty() && i < combo->count(); ++i)
            if (Codigo_item(combo->itemText(i)) == elegida)
                indice = i;
        combo->setCurrentIndex(indice);
    }
    // With 01 and 02 ticked and 02 chosen, ticking 03 keeps 02 and its locations are left alone,
    // so the chosen location survives. Unticking 02 leaves 01 and 03 with none chosen, and the
    // locations are then filled for an empty code.
    const QString ahora = Codigo_combo(combo).trimmed();
    if (ahora != elegida || ahora.isEmpty())
        lineas()->entrada()->Llena_ubicaciones(ahora);
}

// The base clears its own fields first; the rest empties the ranges, the cancellation and,
// depending on the mode, the warehouses.
void selTOMAFISICA::Limpiar()
{
    Forma_documento::Limpiar();
    if (!BODEGA)
        return;
    // The last item is the one without family. In an empty list the count less one is -1, which a
    // combo takes as no selection.
    for (QComboBox* combo : {CODIGO_FAMILIA_I, CODIGO_FAMILIA_F})
        combo->setCurrentIndex(combo->count() - 1);
    CODIGO_PRODUCTO_I->clear();
    CODIGO_PRODUCTO_F->clear();
    VALOR_MOTIVO->clear();
    OBS_CANCELACION->clear();
    // Adding starts from the full list with nothing ticked and deleting empties it. In the
    // remaining modes the warehouses stay until LeerDatos loads those of the count shown.
    if (modo() == MODO_AGREGAR)
        Llenamos_bodegas(QString());
    else if (modo() == MODO_ELIMINAR) {
        BODEGA->clear();
        Rehace_bodegas_linea();
    }
}

// The number is taken once, before the base reads, so that the warehouses and the ranges belong to
// the same count. When adding, the warehouses come as a fresh list to tick even if a number is on
// display.
void selTOMAFISICA::LeerDatos()
{
    const QString numero = numeroMostrado();
    Llenamos_bodegas(modo() == MODO_AGREGAR ? QString() : numero);
    Forma_documento::LeerDatos();
    Lee_propios(numero);
}

// The count's ranges and its cancellation.
void selTOMAFISICA::Lee_propios(const QString& numero)
{
    // With an empty number, a failed query or no row, the method returns before touching a
    // control. The left join keeps the row of a count that has no cancellation reason.
    Resultado rs;
    if (numero.isEmpty()
        || !Sentencia_ligada{QStringLiteral("Select coalesce(rtrim(E.CODIGO_FAMILIA_I), ''), coalesce(rtrim(E.CODIGO_FAMILIA_F), ''),"
                                            " E.CODIGO_PRODUCTO_I, E.CODIGO_PRODUCTO_F,"
                                            " rtrim(E.VALOR_MOTIVO) || ': ' || coalesce(M.DESCRIPCION_MOTIVO, ''), E.OBS_CANCELACION"
                                            "  From IN_TOMA_FISICA_ENC E Left Join GN_MOTIVO M On M.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                            " And M.TIPO_MOTIVO = 'TOMAF' And M.VALOR_MOTIVO = E.VALOR_MOTIVO"
                                            " Where E.CODIGO_EMPRESA = $1 And E.NUMERO_TOMA = $2::integer"),
                             {servicios().ID_EMPRESA(), numero}, &rs}.ejecuta()
        || rs.eof())
        return;
    // Three cases: an empty code selects the last item, no family; a known code selects its item;
    // a code missing from the list selects nothing, so that a different family is not shown in its
    // place.
    const auto pon_familia = [](QComboBox* combo, const QString& codigo) {
        if (codigo.isEmpty()) {
            combo->setCurrentIndex(combo->count() - 1);
            return;
        }
        int indice = -1;
        for (int i = 0; i < combo->count() && indice < 0; ++i)
            if (Codigo_item(combo->itemText(i)) == codigo)
                indice = i;
        combo->setCurrentIndex(indice);
    };
    pon_familia(CODIGO_FAMILIA_I, rs.texto(1));
    pon_familia(CODIGO_FAMILIA_F, rs.texto(2));
    CODIGO_PRODUCTO_I->setText(rs.texto(3).trimmed());
    CODIGO_PRODUCTO_F->setText(rs.texto(4).trimmed());
    VALOR_MOTIVO->setText(rs.texto(5));
    OBS_CANCELACION->setText(rs.texto(6));
}

// Asks the database for the company's next count number. An empty text means the query failed or
// gave no row, and CORR_Doc takes it as a failure.
QString selTOMAFISICA::Vista_numero()
{
    Resultado rs;
    return Sentencia_ligada{QStringLiteral("Select in_correlativo_toma($1)"), {servicios().ID_EMPRESA()}, &rs}.ejecuta() && !rs.eof()
        ? rs.texto(1)
        : QString();
}

bool selTOMAFISICA::CORR_Doc()
{
    // Inside the save's transaction: the number is the company's until the commit.
    const QString numero = Vista_numero();
    if (numero.isEmpty())
        return false;
    // The number is asked for again at this point instead of reusing one shown earlier, and goes
    // into the header because Guarda_encabezado reads it from there for the warehouse rows.
    encabezado()->ponNumero(numero);
    return true;
}

// Adds the ranges to the header's values. A blank end goes as null, not as an empty text. The item
// without family has only blanks before its colon, so it is trimmed to nothing and stored as null;
// Lee_propios turns that null into an empty code and selects the last item again.
void selTOMAFISICA::Encabezado_propio(QList<QPair<QString, QVariant>>& valores)
{
    const auto codigo = [](QComboBox* combo) {
        const QString c = Codigo_combo(combo).trimmed();
        return c.isEmpty() ? QVariant() : QVariant(c);
    };
    const auto texto = [](QLineEdit* caja) {
        const QString t = caja->text().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    valores << qMakePair(QStringLiteral("CODIGO_FAMILIA_I"), codigo(CODIGO_FAMILIA_I))
            << qMakePair(QStringLiteral("CODIGO_FAMILIA_F"), codigo(CODIGO_FAMILIA_F))
            << qMakePair(QStringLiteral("CODIGO_PRODUCTO_I"), texto(CODIGO_PRODUCTO_I))
            << qMakePair(QStringLiteral("CODIGO_PRODUCTO_F"), texto(CODIGO_PRODUCTO_F));
}

// The count's warehouses are deleted in every mode and, but when the count itself goes, written
// again from the list, around the header; the lines follow them.
bool selTOMAFISICA::Guarda_encabezado()
{
    const QString empresa = servicios().ID_EMPRESA();
    const QString numero = encabezado()->numeroDocumento();
    // Rows go before the header is handled and come back after it, so a deleted count leaves no
    // warehouse rows behind and a new one has its header before they name it. A failure between
    // the two steps relies on the surrounding transaction to restore the deleted rows.
    if (!Sentencia_ligada{QStringLiteral("Delete From IN_TOMA_FISICA_BODEGA Where CODIGO_EMPRESA = $1 And NUMERO_TOMA = $2::integer"),
                          {empresa, numero}}.ejecuta())
        return false;
    if (!Forma_documento::Guarda_encabezado())
        return false;
    if (modo() == MODO_ELIMINAR)
        return true;
    // For a stored count the list holds its fixed warehouses, so the same set is written back; for
    // a new one these are the ticked codes.
    for (const QString& bodega : Bodegas_marcadas())
        if (!Sentencia_ligada{QStringLiteral("Insert Into IN_TOMA_FISICA_BODEGA (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA)"
                                             " Values ($1, $2::integer, $3)"),
                              {empresa, numero, bodega}}.ejecuta())
            return false;
    return true;
}

// After a save the count goes on in Modificar at the warehouse and location of the last entry.
void selTOMAFISICA::Tras_guardar(const QString& guardado)
{
    // Both codes are read before the base runs, because its work after a save may reload the lines
    // and change what the selectors show.
    const QString bodega = Codigo_combo(bodegaLinea()).trimmed();
    const QString lugar = Codigo_combo(lineas()->entrada()->ubicacion()).trimmed();
    Forma_documento::Tras_guardar(guardado);
    if (modo() != MODO_MODIFICAR)
        return;
    QComboBox* combo = bodegaLinea();
    // The warehouse is restored before the location, since the locations on offer are those of the
    // chosen warehouse. Both are found by code, and one that is no longer listed leaves the
    // selection as it stands.
    for (int i = 0; i < combo->count(); ++i)
        if (Codigo_item(combo->itemText(i)) == bodega && combo->currentIndex() != i)
            combo->setCurrentIndex(i);
    for (int i = 0; i < lineas()->entrada()->ubicacion()->count(); ++i)
        if (Codigo_item(lineas()->entrada()->ubicacion()->itemText(i)) == lugar)
            lineas()->entrada()->ubicacion()->setCurrentIndex(i);
    // The cursor waits at the product, ready for the next article counted in the same place.
    lineas()->entrada()->producto()->setFocus();
}

// The responsible and at least one warehouse taking part; a warehouse and a location only for an
// entry: with the line area empty the header (and the quantities edited in the grid) are saved
// without one, so that nothing names a location that was not counted.
bool selTOMAFISICA::Valida_encabezado()
{
    // The checks run in order and the first failure beeps, takes the focus to the control to fill
    // in and returns false.
    if (encabezado()->observacion()->toPlainText().trimmed().isEmpty()) {
        QApplication::beep();
        encabezado()->observacion()->setFocus();
        return false;
    }
    QComboBox* bodega = bodegaLinea();
    // An empty selector means that no warehouse takes part, so the focus goes to the list where
    // they are ticked and not to the selector, which has nothing to offer.
    if (bodega && bodega->count() == 0) {
        QApplication::beep();
        BODEGA->setFocus();
        return false;
    }
    // Both boxes must be blank to skip the place. A quantity typed without a product still counts
    // as an entry and goes on to the checks below.
    if (lineas()->entrada()->producto()->text().trimmed().isEmpty() && lineas()->entrada()->cantidad()->text().trimmed().isEmpty())
        return true;
    if (bodega && Codigo_combo(bodega).trimmed().isEmpty()) {
        QApplication::beep();
        bodega->setFocus();
        return false;
    }
    // The result is negated: a true from Valida_requerido makes the header invalid.
    return !Valida_requerido(lineas()->entrada()->ubicacion());
}

// The ranges and the warehouse list accept input when adding or modifying. Enabling the list for a
// stored count lets it be scrolled, but its items have no box to tick.
void selTOMAFISICA::Habilita_propios(int modo)
{
    if (!BODEGA)
        return;
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_FAMILIA_I, CODIGO_FAMILIA_F, CODIGO_PRODUCTO_I, CODIGO_PRODUCTO_F, BODEGA})
        w->setEnabled(edita);
}

// The cancellation frame appears for state C and is hidden for the others.
void selTOMAFISICA::Estado_propio(const QString& estado)
{
    // The state box changes while the window is still being made.
    if (frmCANCELA)
        frmCANCELA->setVisible(estado == QLatin1String("C"));
}

// Lets a pending row through, and also one with an empty state; other states are refused with a
// message. The flag elimina changes just the verb of that message, not the decision.
bool selTOMAFISICA::Permite_cambio(bool elimina)
{
    if (seleccion()->estado_fila() == QLatin1String("P") || seleccion()->estado_fila().isEmpty())
        return true;
    Mensaje_error(QStringLiteral("El movimiento que desea ") + (elimina ? QStringLiteral("eliminar") : QStringLiteral("modificar"))
                  + QStringLiteral(" no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION"));
    return false;
}

// The base sets the rights of the common buttons first, and the one of this form is set after it.
void selTOMAFISICA::Derechos()
{
    Forma_documento::Derechos();
    // Cancelling, as authorising, is the right AUT's.
    if (QAction* anular = boton(QStringLiteral("Anular"))) {
        anular->setEnabled(Permiso_usuario(QStringLiteral("AUT")));
        anular->setProperty("qev_permiso", QStringLiteral("AUT"));
    }
}

// Receives the key of a button from the description. Keys other than the two handled here do
// nothing.
void selTOMAFISICA::botonPropio(const QString& clave)
{
    if (clave == QLatin1String("Anular")) {
        // Cancelling needs a row in the list, then a pending state, then the right AUT, asked for
        // again at this moment although Derechos already used it for the button. The database
        // checks the state once more when the count is cancelled.
        if (lista()->cuenta() == 0) {
            Mensaje_aviso(QStringLiteral("No existen registros para anular"));
            return;
        }
        if (seleccion()->estado_fila() != QLatin1String("P")) {
            Mensaje_error(QStringLiteral("El movimiento que desea anular no esta pendiente, IMPOSIBLE EFECTUAR LA OPERACION"));
            return;
        }
        if (Confirma_permiso(QStringLiteral("AUT")))
            Anula_mov();
    } else if (clave == QLatin1String("Tfisica")) {
        // The sheet for counting by hand needs a row in the list but no particular state, so
        // authorised and cancelled counts can be printed too.
        if (lista()->cuenta() == 0) {
            Mensaje_aviso(QStringLiteral("No existen registros para imprimir reporte"));
            return;
        }
        lista()->setFocus();
        Toma_manual();
    }
}

// Cancels the count shown: a question, a reason from parMOTIVO, one database call, and then the
// list filled again. The number is taken at the start, so what happens to the form while the
// dialogs are open does not change which count is cancelled.
void selTOMAFISICA::Anula_mov()
{
    const QString numero = encabezado()->numeroDocumento();
    // An answer other than 6 leaves the count untouched.
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de anular la toma física número: ") + numero
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != 6)
        return;
    // The dialog talks through the shared value stack: a flag and the reason type go in. TOMAF is
    // the same type that the list column and Lee_propios use to find a reason's description.
    Apila_valor(true);
    Apila_valor(QStringLiteral("TOMAF"));
    Lista_seleccion::muestra<parMOTIVO>();
    // Whatever the answer, the mode is this form's again (the dialog set its own).
    Form_Activate(true);
    // The top value tells whether a reason was accepted. When it is false nothing more is taken
    // from the stack.
    if (!Saca_valor().toBool())
        return;
    // Values leave the stack in reverse order, so the comment comes out before the reason;
    // swapping these two lines would send each in the other's place. An empty comment goes to the
    // database as null.
    const QString comentario = Saca_valor().toString();
    const QVariant motivo = Saca_valor();
    // One call: the database checks the state under its lock, the right and the reason, computes
    // the results and closes the count.
    if (!En_transaccion([&] {
            return Sentencia_ligada{QStringLiteral("CALL in_anula_toma_fisica($1, $2::integer, $3, $4)"),
                                    {servicios().ID_EMPRESA(), numero, motivo,
                                     comentario.isEmpty() ? QVariant() : QVariant(comentario)}}.ejecuta();
        }))
        return;
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    // With the box of state C ticked, the list can still contain the count, and it is selected by
    // number. Otherwise the cancelled count has left the states listed, so the selection is made
    // without a number. Consulta_Registro then shows the resulting row.
    if (seleccion()->casilla(QStringLiteral("C"))->isChecked())
        Selecciona_item(lista(), numero, 0, true, QString());
    else
        Selecciona_item(lista(), QString(), 0, false, QStringLiteral("1"));
    Consulta_Registro();
}

// Calls the database procedure and, when it succeeds, keeps the number for Imprime_Toma. A failed
// call leaves autorizada_ as it was, so a count that was not authorised is not put forward for
// printing.
bool selTOMAFISICA::Autoriza_documento(const QString& numero)
{
    if (!Sentencia_ligada{QStringLiteral("CALL in_autoriza_toma_fisica($1, $2::integer)"), {servicios().ID_EMPRESA(), numero}}.ejecuta())
        return false;
    autorizada_ = numero;
    return true;
}

// Before the question: the products the authorisation sets to zero (a line of 0 where the stock
// holds some: their location was counted and they were not, or were counted as none) and the
// largest differences, compared with the stock as it is now. Without a printer the results printed
// after the authorisation would never be seen: their totals go first. Nothing to say with a
// printer and nothing set to zero: only the question.
bool selTOMAFISICA::Antes_de_autorizar(const QString& numero)
{
    const QString empresa = servicios().ID_EMPRESA();
    // The calculation must come first, because the queries below read its results; if it fails the
    // method returns false and shows no figures.
    if (!Sentencia_ligada{QStringLiteral("CALL in_calcula_toma_fisica($1, $2::integer)"), {empresa, numero}}.ejecuta())
        return false;
    const bool impresora = interaccion().impresoraDisponible();
    // Without the right COS the quantities are still shown, but the values in money are left out
    // of the totals and of the detail.
    const bool costos = Permiso_usuario(QStringLiteral("COS"));
    const QString montos = QStringLiteral("###,###,###,##0.00");
    // A sum over no rows is null in SQL and reaches here as an empty text, so it is replaced by
    // "0" before the mask is applied. The unit sums need no such help, as their query uses
    // coalesce.
    const auto valor = [&](const QString& v) { return Formato_numero(v.isEmpty() ? QStringLiteral("0") : v, montos); };
    // Results with their product's description: zeroed first (by place), then by size of difference.
    const QString resultados = QStringLiteral(
        "Select rtrim(R.CODIGO_PRODUCTO), P.DESCRIPCION_PRODUCTO, rtrim(R.CODIGO_BODEGA), rtrim(R.CODIGO_UBICA),"
        " trim_scale(R.CANTIDAD_CONTADA), trim_scale(R.CANTIDAD_SISTEMA), trim_scale(R.DIFERENCIA), R.VALOR_DIFERENCIA"
        "  From IN_TOMA_FISICA_RESULTADO_V R"
        "  Join IN_PRODUCTO P On P.CODIGO_EMPRESA = R.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = R.CODIGO_PRODUCTO"
        " Where R.CODIGO_EMPRESA = $1 And R.NUMERO_TOMA = $2::integer And R.DIFERENCIA <> 0");
    // The condition on the difference is already in the shared text, so a product counted as 0
    // whose stock is also 0 does not appear. The rows are lists counted from 0: 0 to 3 hold the
    // product, its description, the warehouse and the location, 4 the counted quantity, 5 the
    // stock, 6 the difference and 7 its value.
    const QList<QStringList> aCero = Lee_filas(Sentencia_ligada{
        resultados + QStringLiteral(" And R.CANTIDAD_CONTADA = 0 Order By R.CODIGO_BODEGA, R.CODIGO_UBICA, R.CODIGO_PRODUCTO"),
        {empresa, numero}});
    if (impresora && aCero.isEmpty())
        return true;
    // The size is compared without its sign, so a shortage of 8 comes before a surplus of 5. The
    // place and the product settle ties, which keeps the five rows the same from one run to the
    // next. A zeroed product may appear here as well.
    const QList<QStringList> mayores = Lee_filas(Sentencia_ligada{
        resultados + QStringLiteral(" Order By abs(R.DIFERENCIA) Desc, R.CODIGO_BODEGA, R.CODIGO_UBICA, R.CODIGO_PRODUCTO Limit 5"),
        {empresa, numero}});
    const auto lugar = [](const QStringList& r) {
        return QStringLiteral("  ") + r.value(0) + QLatin1Char(' ') + r.value(1).trimmed() + QStringLiteral(" (bodega ") + r.value(2)
            + QStringLiteral(", ubicación ") + r.value(3) + QStringLiteral(")");
    };
    QStringList partes;
    if (!impresora) {
        // Positive differences are totalled as surplus and negative ones as shortage with the sign
        // turned: -3 and -2 read as 5 units. The counts are of result rows, so a product with
        // differences in two locations counts twice. A failed query returns false instead of
        // showing a notice without totals.
        Resultado rs;
        if (!Sentencia_ligada{QStringLiteral("Select count(Distinct (CODIGO_BODEGA, CODIGO_UBICA)),"
                                             " count(*) Filter (Where DIFERENCIA > 0),"
                                             " trim_scale(coalesce(sum(DIFERENCIA) Filter (Where DIFERENCIA > 0), 0)),"
                                             " sum(VALOR_DIFERENCIA) Filter (Where DIFERENCIA > 0),"
                                             " count(*) Filter (Where DIFERENCIA < 0),"
                                             " trim_scale(coalesce(-sum(DIFERENCIA) Filter (Where DIFERENCIA < 0), 0)),"
                                             " -sum(VALOR_DIFERENCIA) Filter (Where DIFERENCIA < 0)"
                                             "  From IN_TOMA_FISICA_RESULTADO_V Where CODIGO_EMPRESA = $1 And NUMERO_TOMA = $2::integer"),
                              {empresa, numero}, &rs}.ejecuta()
            || rs.eof())
            return false;
        // The arguments are column positions of the totals query, counted from 1: surplus takes 2,
        // 3 and 4, and shortage 5, 6 and 7. Changing the order of the Select means changing these
        // numbers too.
        const auto linea = [&](const QString& titulo, int productos, int unidades, int v) {
            QString texto = titulo + rs.texto(productos) + QStringLiteral(" productos, ") + rs.texto(unidades) + QStringLiteral(" unidades");
            if (costos)
                texto += QStringLiteral(", valor ") + valor(rs.texto(v));
            return texto;
        };
        partes << QStringLiteral("No hay impresora configurada: el resultado de la toma física número ") + numero
                      + QStringLiteral(" no se imprimirá al autorizarla. Sus diferencias con la existencia actual:\n")
                      + QStringLiteral("Ubicaciones contadas: ") + rs.texto(1) + QLatin1Char('\n')
                      + linea(QStringLiteral("Sobrantes: "), 2, 3, 4) + QLatin1Char('\n') + linea(QStringLiteral("Faltantes: "), 5, 6, 7);
    }
    if (!aCero.isEmpty()) {
        // A long list is cut: the box stays within the screen.
        constexpr int MAXIMO = 15;
        QStringList nombres{QStringLiteral("Quedarán en existencia cero, porque su ubicación se contó y ellos no (o se contaron en 0):")};
        for (int i = 0; i < aCero.size() && i < MAXIMO; ++i)
            nombres << lugar(aCero.at(i)) + QStringLiteral(": tenía ") + aCero.at(i).value(5);
        // With 20 zeroed products, 15 are named and the last line says that there are 5 more.
        if (aCero.size() > MAXIMO)
            nombres << QStringLiteral("  … y %1 más.").arg(aCero.size() - MAXIMO);
        partes << nombres.join(QLatin1Char('\n'));
    }
    if (!mayores.isEmpty()) {
        QStringList lineas{QStringLiteral("Mayores diferencias:")};
        for (const QStringList& r : mayores) {
            QString texto = lugar(r) + QStringLiteral(": contado ") + r.value(4) + QStringLiteral(", existencia ") + r.value(5)
                + QStringLiteral(", diferencia ") + r.value(6);
            if (costos)
                texto += QStringLiteral(", valor ") + valor(r.value(7));
            lineas << texto;
        }
        partes << lineas.join(QLatin1Char('\n'));
    }
    if (!impresora)
        partes << QStringLiteral("El detalle se ve con \"Imp Doc.\".");
    // The parts are separated by a blank line. This is a notice with no answer to give, so the
    // method returns true whatever the differences are; the decision belongs to the question that
    // follows.
    Mensaje_aviso(partes.join(QStringLiteral("\n\n")));
    return true;
}

void selTOMAFISICA::Imprime_Toma(const QString& destino)
{
    // After an authorisation, the count just authorised, whatever row the list shows now.
    const QString numero = autorizada_.isEmpty() ? encabezado()->numeroDocumento() : autorizada_;
    // The remembered number serves one print. Left in place, it would make a later print take the
    // authorised count instead of the one on display.
    autorizada_.clear();
    const QString empresa = servicios().ID_EMPRESA();
    if (numero.isEmpty())
        return;
    // A pending count is compared again; the others print what they stored.
    if (!Sentencia_ligada{QStringLiteral("CALL in_calcula_toma_fisica($1, $2::integer)"), {empresa, numero}}.ejecuta())
        return;
    // The object lives until the method returns, so the results and the movements after them are
    // printed during its lifetime.
    const Lote_impresion lote;
    const bool costos = Permiso_usuario(QStringLiteral("COS"));
    // SUPRIME_COSTO is the right COS turned round: a user without it gets True. If this report
    // fails, the movements are not printed.
    if (!Imprime_con_detalle({.encabezado = QStringLiteral("IN_TOMA_FISICA_ENC"),
                              .detalle = QStringLiteral("IN_TOMA_FISICA_RESULTADO"),
                              .llave = {{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("NUMERO_TOMA"), numero}},
                              .reporte = QStringLiteral("IN_Resultado_Toma"),
                              .titulo = QStringLiteral("Resultados de toma física"),
                              .palabra = QStringLiteral("resultado de la toma física"),
                              .formulas = {QStringLiteral("_empresa=") + Texto_SQL(empresa),
                                           QStringLiteral("_toma=") + Numero_SQL(numero),
                                           QStringLiteral("SUPRIME_COSTO=") + (costos ? QStringLiteral("False") : QStringLiteral("True"))}},
                             destino))
        return;
    // Every movement is read before the first prints: each print runs statements of its own.
    Resultado rs;
    QList<QStringList> movimientos;
    // The movements are found by their reference to the count, with the same type TO that the
    // description declares. A failed read leaves the list empty and the results stand alone.
    if (Sentencia_ligada{QStringLiteral("Select CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO From IN_MOVIMIENTO_REFERENCIA"
                                        " Where CODIGO_EMPRESA = $1 And TIPO_REFERENCIA = 'TO' And REFERENCIA1 = $2"
                                        " Order By CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO"),
                         {empresa, numero}, &rs}.ejecuta())
        for (; !rs.eof(); rs.siguiente())
            movimientos << QStringList{rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3).trimmed()};
    for (const QStringList& m : std::as_const(movimientos))
        Imprime_movimiento(m.at(0), m.at(1), m.at(2), destino);
}

// Prints the sheet on which the count is written by hand, for the count shown in the header.
void selTOMAFISICA::Toma_manual()
{
    // Room for the two parameters is made first, because they are then assigned by position in a
    // list shared with the report code.
    Dimensiona_parametros(2);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
    Parametros_reporte().lista[1] = QStringLiteral("_numero_toma=") + Numero_SQL(encabezado()->numeroDocumento());
    Imprime_reporte(QStringLiteral("IN_Toma_Manual"), QString(), QStringLiteral("Toma física manual de existencias"),
                    QStringLiteral("P"), QString(), QStringLiteral("V"));
}

// The product range's boxes open the product list with F4 or a double click.
void selTOMAFISICA::Lista_rango(QLineEdit* caja)
{
    // Outside adding and modifying, the keys and clicks have no effect, so a range being consulted
    // is not altered.
    if (modo() != MODO_AGREGAR && modo() != MODO_MODIFICAR)
        return;
    // The flag and the empty text are the dialog's input on the value stack. On return the flag is
    // on top, and the product code is taken out just when that flag is true; a cancelled dialog
    // leaves the box as it was.
    Apila_valor(false);
    Apila_valor(QString());
    Lista_seleccion::muestra<lisPRODUCTO>();
    if (Saca_valor().toBool())
        caja->setText(Saca_valor().toString());
    // Runs after acceptance and cancellation alike, since the product list, like the reason dialog
    // in Anula_mov, sets a mode of its own.
    Form_Activate(true);
}

bool selTOMAFISICA::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == CODIGO_PRODUCTO_I || objeto == CODIGO_PRODUCTO_F) {
        // The cast needs no check, because the comparison above has already matched one of the two
        // boxes.
        auto* caja = static_cast<QLineEdit*>(objeto);
        if (evento->type() == QEvent::MouseButtonDblClick) {
            Lista_rango(caja);
            // Returning true keeps the double click from the box, which would otherwise use it to
            // select a word.
            return true;
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // Shift, Ctrl or Alt with F4 is left to its usual handling, so Alt+F4 does not open
            // the list. Other modifiers are ignored.
            if (tecla->key() == Qt::Key_F4 && (tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
                Lista_rango(caja);
                return true;
            }
        }
    }
    // Events not taken above go to the base, which may be filtering other objects through this
    // same method.
    return Forma_documento::eventFilter(objeto, evento);
}
