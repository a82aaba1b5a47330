/*
 * Builds and runs a maintenance window for inventory documents: a filtered list on the left, and
 * on the right the header, line entry and grid of the selected document. The Descripcion passed to
 * the constructor supplies table, column names and captions, and the methods called here without a
 * body belong to the particular document. Loading builds the widgets, defines the columns, fills
 * the list and shows its first row. From then on the mode in modo_ decides what is enabled and
 * what accepting does. Accepting moves the typed line into the grid, saves header and marked lines
 * in one transaction and reloads the list. The list columns and the current mode are shared by the
 * whole program, so they are checked or restored before use.
 */
#include "Forma_documento_inventario.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Caja_fecha.h"
#include "Catalogo_iconos.h"
#include "Configuracion_usuario.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Interaccion.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Menu_busqueda.h"
#include "Numeros.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Programa.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Teclado.h"
#include "lisPRODUCTO.h"
#include "lisUM.h"

namespace {

// Tooltip of a tool whose window Forma_disponible does not find; Disponible and Estado_click both
// set it.
const QString PROXIMAMENTE = QStringLiteral("Disponible próximamente");

// The walk starts at the object itself, so a container counts as inside itself, and a null object
// gives false. It follows QObject parents, which also takes in the temporary cell editors that
// live under the grid.
bool Dentro_de(QObject* objeto, const QWidget* contenedor)
{
    for (QObject* o = objeto; o; o = o->parent())
        if (o == contenedor)
            return true;
    return false;
}

// The label belongs to padre, which deletes it; callers keep the pointer only to change its text
// or place it.
QLabel* Etiqueta(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

// The widgets that Tab reaches in a layout, row by row and left to right, nested layouts included.
void Campos_tabulacion(QLayout* capa, QList<QWidget*>& campos)
{
    // Each item is paired with its (row, column). A layout that is not a grid has no rows, so its
    // items get (0, index) and stay in the order they were added.
    QList<std::pair<std::pair<int, int>, QLayoutItem*>> items;
    auto* rejilla = qobject_cast<QGridLayout*>(capa);
    for (int i = 0; i < capa->count(); ++i) {
        int fila = 0, col = i, filas = 0, cols = 0;
        if (rejilla)
            rejilla->getItemPosition(i, &fila, &col, &filas, &cols);
        items.append({{fila, col}, capa->itemAt(i)});
    }
    // A grid lists its items in the order they were added, not by position, hence the sort: a
    // widget at (0, 3) added last still comes before one at (1, 0). Being stable, the sort keeps
    // the order of items that share a cell.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [posicion, item] : std::as_const(items)) {
        if (QWidget* w = item->widget()) {
            // Labels do not take Tab and drop out here. Spacers are neither widget nor layout, so
            // both branches pass them by.
            if (w->focusPolicy() & Qt::TabFocus)
                campos << w;
        } else if (QLayout* anidada = item->layout()) {
            Campos_tabulacion(anidada, campos);
        }
    }
}

} // namespace

// No widget is created here: Al_cargar calls Diseno later. Until then only d_, the key callbacks
// and the event filter exist, so whatever runs in between must not touch the controls.
Forma_documento_inventario::Forma_documento_inventario(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : Ventana_forma(nombre, padre), d_(std::move(descripcion))
{
    // Closing the window leaves the object alive; whoever created it decides when it is deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ponMemoria({.estado = true, .tamano = true, .tamanoInicial = QSize(1100, 650)});
    Instala_teclado(this, {[this] { Aceptar(); },
                           [this] {
                               // Typing not saved yet is dropped only when the user says so.
                               const bool edita = modo_ == MODO_AGREGAR || modo_ == MODO_MODIFICAR;
                               if (!edita || Descarta_cambios(Mantenimiento))
                                   Opciones_click(QStringLiteral("Salir"));
                           },
                           [this] { Muestra_menu(QCursor::pos()); },
                           [this] {
                               // busqueda_ is created in Diseno, after this callback is installed,
                               // hence the test before it is used.
                               if (busqueda_ && busqueda_->hayCriterios())
                                   busqueda_->siguiente();
                           }});
    // The filter sits on the application, not on one widget, so eventFilter sees the events of
    // other windows too and has to check the target of each one.
    qApp->installEventFilter(this);
}

Forma_documento_inventario::~Forma_documento_inventario()
{
    // Undoes the constructor's install before the child widgets are destroyed, so the events of
    // their destruction do not come back to a half-destroyed window.
    qApp->removeEventFilter(this);
}

// --- Design -------------------------------------------------------------------------------------

void Forma_documento_inventario::Diseno()
{
    // Creates and connects the controls without reading any document. The order of creation
    // matters in several places: the member's hooks get a layout and a row to add to, and some
    // signals are connected only after their widget has been filled.
    Opciones = new QToolBar(this);
    Opciones->setObjectName(QStringLiteral("Opciones"));
    Opciones->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Tools close together: a member's extra tool still leaves "Salir" in sight on a small screen.
    Opciones->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; }"));
    // The key serves twice: as the action's object name, by which boton finds it, and as the
    // argument the click handler receives. A changed key must therefore change in the handlers
    // too.
    auto agrega = [this](QToolBar* barra, const QString& texto, const QString& clave, bool habilitado, auto accion) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(clave);
        a->setEnabled(habilitado);
        connect(a, &QAction::triggered, this, [accion, clave] { accion(clave); });
        return a;
    };
    auto opcion = [this](const QString& clave) { Opciones_click(clave); };
    agrega(Opciones, QStringLiteral("&Primero"), QStringLiteral("Primero"), true, opcion);
    agrega(Opciones, QStringLiteral("A&nterior"), QStringLiteral("Anterior"), true, opcion);
    agrega(Opciones, QStringLiteral("Siguien&te"), QStringLiteral("Siguiente"), true, opcion);
    agrega(Opciones, QStringLiteral("&Ultimo"), QStringLiteral("Ultimo"), true, opcion);
    Opciones->addSeparator();
    // The rights enable these when the form loads.
    agrega(Opciones, QStringLiteral("&Agregar"), QStringLiteral("Agregar"), false, opcion);
    agrega(Opciones, QStringLiteral("&Eliminar"), QStringLiteral("Eliminar"), false, opcion);
    agrega(Opciones, QStringLiteral("&Modificar"), QStringLiteral("Modificar"), false, opcion);
    agrega(Opciones, QStringLiteral("&Consultar"), QStringLiteral("Consultar"), true, opcion);
    Opciones->addSeparator();
    QAction* autoriza = agrega(Opciones, QStringLiteral("Autori&zar"), QStringLiteral("Autorizar"), false, opcion);
    QString icono = d_.imagenAutorizar;
    Imagen_boton(autoriza, icono);
    agrega(Opciones, QStringLiteral("Imp &Doc."), QStringLiteral("Listado"), false, opcion);
    // These keys reach botonPropio through the last branch of Opciones_click, so they must differ
    // from the standard keys, whose branches are tried first.
    for (const BotonPropio& b : std::as_const(d_.botones)) {
        QAction* a = agrega(Opciones, b.texto, b.clave, true, opcion);
        if (!b.icono.isEmpty()) {
            QString clave = b.icono;
            Imagen_boton(a, clave);
        }
    }
    Opciones->addSeparator();
    agrega(Opciones, QStringLiteral("&Salir"), QStringLiteral("Salir"), true, opcion);

    // Left: the selectors, the state filter and the list.
    divisor_ = new QSplitter(Qt::Horizontal, this);
    auto* izquierda = new QWidget(divisor_);
    auto* capaIzquierda = new QVBoxLayout(izquierda);
    capaIzquierda->setContentsMargins(0, 0, 0, 0);
    capaSeleccion_ = new QFormLayout;
    Controles_seleccion(capaSeleccion_);
    TIPO = new QComboBox(izquierda);
    TIPO->setObjectName(QStringLiteral("TIPO"));
    capaSeleccion_->addRow(Etiqueta(d_.etiquetaTipo, QStringLiteral("lblTIPO"), izquierda), TIPO);
    // The selectors keep a dozen characters; a long description is cut, not the window widened.
    for (int i = 0; i < capaSeleccion_->rowCount(); ++i)
        if (QLayoutItem* campo = capaSeleccion_->itemAt(i, QFormLayout::FieldRole))
            if (auto* combo = qobject_cast<QComboBox*>(campo->widget())) {
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setMinimumContentsLength(12);
            }
    // The state band: its caption's leading blanks give way to the selectors' column.
    auto* lblFILTRO = Etiqueta(QStringLiteral("                 Estados"), QStringLiteral("lblFILTRO"), izquierda);
    lblFILTRO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The limit is the width of the word "Estados" alone. With right alignment the word stays in
    // view and the leading blanks fall outside the left edge.
    lblFILTRO->setMaximumWidth(lblFILTRO->fontMetrics().horizontalAdvance(lblFILTRO->text().trimmed()));
    auto* filtro = new QHBoxLayout;
    Pendiente = new QCheckBox(QStringLiteral("Pendientes"), izquierda);
    Pendiente->setObjectName(QStringLiteral("Pendiente"));
    Autorizado = new QCheckBox(QStringLiteral("Autorizados"), izquierda);
    Autorizado->setObjectName(QStringLiteral("Autorizado"));
    filtro->addWidget(Pendiente);
    filtro->addWidget(Autorizado);
    filtro->addStretch(1);
    capaSeleccion_->addRow(lblFILTRO, filtro);
    capaIzquierda->addLayout(capaSeleccion_);
    // A narrow list puts the selectors below their captions instead of widening the window
    // (Ajusta_seleccion); the list may narrow down to the selectors' own width.
    izquierda_ = izquierda;
    // Measured while the captions stand beside their fields, so before the policy changes below.
    // Ajusta_seleccion compares the panel's width with it to decide when to wrap.
    anchoSeleccion_ = capaSeleccion_->minimumSize().width();
    // Wrapping is switched on only long enough to read the smaller minimum width it allows, and is
    // switched off again two lines further down.
    capaSeleccion_->setRowWrapPolicy(QFormLayout::WrapAllRows);
    izquierda->setMinimumWidth(capaSeleccion_->minimumSize().width());
    capaSeleccion_->setRowWrapPolicy(QFormLayout::DontWrapRows);
    Registros = new ListaRegistros(izquierda);
    capaIzquierda->addWidget(Registros, 1);

    // Right: the header, the audit, the line entry and the grid.
    Mantenimiento = new QGroupBox(QStringLiteral("Consultando"), divisor_);
    Mantenimiento->setObjectName(QStringLiteral("Mantenimiento"));
    auto* capaMarco = new QVBoxLayout(Mantenimiento);
    auto* encabezado = new QGridLayout;
    // fila is the row where the next control goes. The member's header hook gets it first, and
    // below it moves on with the last widget of each row.
    int fila = 0;
    Controles_encabezado(encabezado, fila);
    lblNUMERO = Etiqueta(QStringLiteral("Documento :"), QStringLiteral("lblNUMERO_DOCUMENTO"), Mantenimiento);
    NUMERO = Etiqueta(QString(), d_.columnaNumero, Mantenimiento);
    NUMERO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = NUMERO->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    NUMERO->setFont(grande);
    encabezado->addWidget(lblNUMERO, fila, 0);
    encabezado->addWidget(NUMERO, fila++, 1);
    const QString formato = Formato_fecha(sesion().patronFecha);
    FECHA = new Caja_fecha(Mantenimiento);
    FECHA->setObjectName(d_.columnaFecha);
    FECHA->setCalendarPopup(true);
    FECHA->setDisplayFormat(formato);
    auto* lblFECHA = Etiqueta(QStringLiteral("Fecha transacción :"), QStringLiteral("lbl") + d_.columnaFecha, Mantenimiento);
    lblFECHA->setBuddy(FECHA);   // the captions name their fields in the checks' messages
    encabezado->addWidget(lblFECHA, fila, 0);
    encabezado->addWidget(FECHA, fila, 1);
    lblFECHA_CONTABILIDAD = Etiqueta(QStringLiteral("Contabilización :"), QStringLiteral("lblFECHA_CONTABILIDAD"), Mantenimiento);
    conFECHA_CONTABILIDAD = new QCheckBox(Mantenimiento);
    conFECHA_CONTABILIDAD->setObjectName(QStringLiteral("chkFECHA_CONTABILIDAD"));
    FECHA_CONTABILIDAD = new Caja_fecha(Mantenimiento);
    FECHA_CONTABILIDAD->setObjectName(QStringLiteral("FECHA_CONTABILIDAD"));
    FECHA_CONTABILIDAD->setCalendarPopup(true);
    FECHA_CONTABILIDAD->setDisplayFormat(formato);
    // The check box stands for an accounting date not given yet (an empty picker): ticking it gives
    // one. The picker is typed in only while the mode edits.
    connect(conFECHA_CONTABILIDAD, &QCheckBox::toggled, this, [this](bool marcada) {
        FECHA_CONTABILIDAD->setEnabled(marcada && (modo_ == MODO_AGREGAR || modo_ == MODO_MODIFICAR));
    });
    auto* contab = new QHBoxLayout;
    contab->addWidget(conFECHA_CONTABILIDAD);
    contab->addWidget(FECHA_CONTABILIDAD, 1);
    encabezado->addWidget(lblFECHA_CONTABILIDAD, fila, 2);
    encabezado->addLayout(contab, fila, 3);
    MASK = Etiqueta(QLatin1Char('(') + sesion().patronFecha.toUpper() + QLatin1Char(')'), QStringLiteral("MASK"), Mantenimiento);
    encabezado->addWidget(MASK, fila++, 4);
    OBSERVACION = new QPlainTextEdit(Mantenimiento);
    OBSERVACION->setObjectName(QStringLiteral("OBSERVACION"));
    OBSERVACION->setTabChangesFocus(true);
    OBSERVACION->setMaximumHeight(OBSERVACION->fontMetrics().lineSpacing() * 3 + 10);
    connect(OBSERVACION, &QPlainTextEdit::textChanged, this, [this] {
        // At most 80 characters.
        const QString t = OBSERVACION->toPlainText();
        // A paste of 95 characters keeps the first 80. Signals are blocked so that setPlainText
        // does not enter this slot again, and the cursor goes back to the end because replacing
        // the text moves it to the start.
        if (t.size() > 80) {
            const QSignalBlocker bloqueo(OBSERVACION);
            OBSERVACION->setPlainText(t.left(80));
            OBSERVACION->moveCursor(QTextCursor::End);
        }
    });
    encabezado->addWidget(Etiqueta(QStringLiteral("Observaciones :"), QStringLiteral("lblOBSERVACION"), Mantenimiento), fila, 0);
    encabezado->addWidget(OBSERVACION, fila++, 1, 1, 5);
    ESTADO = new QComboBox(Mantenimiento);
    ESTADO->setObjectName(d_.columnaEstado);
    // Pendiente has to stay first: Limpiar and Registros_ItemClick choose index 0 for a new
    // document, and Estado_click compares the code with "P".
    ESTADO->addItems({QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizado")});
    ESTADO->setEnabled(false);
    // Connected after the items are added: the first item added to an empty combo becomes current
    // at once, and Estado_click would then look for tools in CONPROD, which is created further
    // down.
    connect(ESTADO, &QComboBox::currentIndexChanged, this, [this] { Estado_click(); });
    encabezado->addWidget(Etiqueta(QStringLiteral("Estado :"), QStringLiteral("lbl") + d_.columnaEstado, Mantenimiento), fila, 0);
    encabezado->addWidget(ESTADO, fila++, 1);
    // The free width goes after the date pattern, which so stays beside the pickers (beside the
    // document date when the accounting date is hidden).
    encabezado->setColumnStretch(5, 1);
    // The audit frame beside the header, not below it: the grid keeps the window's height.
    auto* cabecera = new QHBoxLayout;
    cabecera->addLayout(encabezado, 1);
    capaMarco->addLayout(cabecera);

    auto* frmAUDIT = new QGroupBox(QStringLiteral("Auditoría"), Mantenimiento);
    frmAUDIT->setObjectName(QStringLiteral("frmAUDIT"));
    auto* capaAudit = new QGridLayout(frmAUDIT);
    capaAudit->addWidget(new QLabel(QStringLiteral("Creación"), frmAUDIT), 0, 1);
    capaAudit->addWidget(new QLabel(QStringLiteral("Autorización"), frmAUDIT), 0, 2);
    capaAudit->addWidget(new QLabel(QStringLiteral("Fecha "), frmAUDIT), 1, 0);
    capaAudit->addWidget(new QLabel(QStringLiteral("Usuario "), frmAUDIT), 2, 0);
    // The same order as the four audit columns in Datos_seleccion: Registros_ItemClick copies them
    // by index, so both lists must change together.
    const char* nombres[] = {"FECHA_CREACION", "USUARIO_CREACION", "FECHA_AUTORIZO", "USUARIO_AUTORIZO"};
    // A long login gives way before the window widens: the labels keep at least a date's width.
    const int anchoAuditoria = frmAUDIT->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"));
    for (int i = 0; i < 4; ++i) {
        audit_[i] = Etiqueta(QString(), QString::fromLatin1(nombres[i]), frmAUDIT);
        audit_[i]->setMinimumWidth(anchoAuditoria);
        // The two first labels fill the creation column and the two last the authorisation column:
        // i = 1 goes to row 2, column 1, and i = 2 to row 1, column 2.
        capaAudit->addWidget(audit_[i], 1 + i % 2, 1 + i / 2);
    }
    cabecera->addWidget(frmAUDIT, 0, Qt::AlignBottom);

    auto* frmDET = new QGroupBox(QStringLiteral("Detalle del movimiento"), Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capaDet = new QVBoxLayout(frmDET);
    auto* entrada = new QGridLayout;
    int filaDet = 0;
    // The member is called twice: with true for the rows above the location, and with false,
    // further down, for those below the quantity.
    Controles_linea(entrada, filaDet, true);
    UBICACION = new QComboBox(frmDET);
    UBICACION->setObjectName(QStringLiteral("UBICACION"));
    // The user may type a code instead of opening the list. NoInsert keeps typed text from
    // becoming a new item, which matters because Ubicacion_de_lista accepts only what the list
    // holds.
    UBICACION->setEditable(true);
    UBICACION->setInsertPolicy(QComboBox::NoInsert);
    auto* lblUBICACION = Etiqueta(QStringLiteral("Ubicación :"), QStringLiteral("lblUBICACION"), frmDET);
    lblUBICACION->setBuddy(UBICACION);
    entrada->addWidget(lblUBICACION, filaDet, 0);
    entrada->addWidget(UBICACION, filaDet++, 1, 1, 3);
    auto* lblPRODUCTO = Etiqueta(d_.etiquetaProducto, QStringLiteral("lblPRODUCTO"), frmDET);
    PRODUCTO = new QLineEdit(frmDET);
    PRODUCTO->setObjectName(QStringLiteral("PRODUCTO"));
    PRODUCTO->setMaxLength(30);
    desPRODUCTO = Etiqueta(QString(), QStringLiteral("desPRODUCTO"), frmDET);
    // A long description is cut at the frame's edge instead of widening the window.
    desPRODUCTO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Positions 0 and 1 must be the product's and the unit's icons, since the clicks below are
    // tied to CONLIS(0) and CONLIS(1). Nothing may be added to conlis_ before this line; further
    // icons take 2 and up and go to CONLIS_propio.
    conlis_ << Icono_lista(frmDET) << Icono_lista(frmDET);
    conlis_[0]->setObjectName(QStringLiteral("CONLIS_0"));
    conlis_[1]->setObjectName(QStringLiteral("CONLIS_1"));
    entrada->addWidget(lblPRODUCTO, filaDet, 0);
    entrada->addWidget(conlis_[0], filaDet, 1);
    entrada->addWidget(PRODUCTO, filaDet, 2);
    entrada->addWidget(desPRODUCTO, filaDet++, 3);
    auto* lblUM = Etiqueta(d_.etiquetaUnidad, QStringLiteral("lblUM"), frmDET);
    UM = new QLineEdit(frmDET);
    UM->setObjectName(QStringLiteral("UM"));
    UM->setMaxLength(5);
    lblPRODUCTO->setBuddy(PRODUCTO);
    lblUM->setBuddy(UM);
    entrada->addWidget(lblUM, filaDet, 0);
    entrada->addWidget(conlis_[1], filaDet, 1);
    entrada->addWidget(UM, filaDet++, 2);
    lblCANTIDAD = Etiqueta(QStringLiteral("Cantidad :"), QStringLiteral("lblCANTIDAD"), frmDET);
    CANTIDAD = new QLineEdit(frmDET);
    CANTIDAD->setObjectName(QStringLiteral("CANTIDAD"));
    CANTIDAD->setAlignment(Qt::AlignRight);
    CANTIDAD->setMaxLength(16);
    entrada->addWidget(lblCANTIDAD, filaDet, 0);
    entrada->addWidget(Icono_ayuda(QStringLiteral("Utilice el teclado numérico para cambiar la cantidad del último "
                                                  "producto ingresado"),
                                   frmDET),
                       filaDet, 1);
    entrada->addWidget(CANTIDAD, filaDet++, 2);
    Controles_linea(entrada, filaDet, false);
    // The boxes keep the width of their longest usual text (a 13-digit barcode, a quantity with its
    // decimals) whatever the length of the description beside the product.
    const int ancho = PRODUCTO->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('0')));
    for (QLineEdit* caja : {PRODUCTO, UM, CANTIDAD})
        caja->setMinimumWidth(ancho);
    desPRODUCTO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    entrada->setColumnStretch(3, 1);
    capaDet->addLayout(entrada);
    // The member's fields join Tab's order where they stand, not after the template's own.
    QList<QWidget*> campos;
    // Gathered while OBSERVACION still accepts Tab. Set_mantenimiento takes its focus away when
    // consulting, and a later pass would leave it out of the chain.
    Campos_tabulacion(encabezado, campos);
    Campos_tabulacion(entrada, campos);
    // Each field is linked to the one before it, so a single chain runs from the first header
    // field to the last entry box.
    for (int i = 1; i < campos.size(); ++i)
        setTabOrder(campos.at(i - 1), campos.at(i));
    Caja_mayusculas(PRODUCTO);
    Caja_mayusculas(UM);
    Caja_selecciona(PRODUCTO);
    Caja_selecciona(UM);
    Caja_selecciona(CANTIDAD);
    // The label, the description and the icon are handed over together with the box, and the
    // callback opens the product list. The unit below works the same way with index 1.
    Caja_lista(PRODUCTO, {lblPRODUCTO, desPRODUCTO, conlis_[0]}, [this] { CONLIS(0); });
    Caja_lista(UM, {lblUM, conlis_[1]}, [this] { CONLIS(1); });
    connect(CANTIDAD, &QLineEdit::editingFinished, this, [this] {
        // The current product's decimals also when nothing was typed (the lookup's "1" passed through).
        const int d = Decimales_actuales();
        Redondea_texto(CANTIDAD, d, true, d == 2);
    });

    CONPROD = new QToolBar(frmDET);
    CONPROD->setObjectName(QStringLiteral("CONPROD"));
    CONPROD->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto consulta = [this](const QString& clave) { CONPROD_click(clave); };
    QAction* a = agrega(CONPROD, QStringLiteral("&1"), QStringLiteral("Producto"), true, consulta);
    a->setToolTip(QStringLiteral("Consulta detallada del producto"));
    a = agrega(CONPROD, QStringLiteral("&2"), QStringLiteral("Movimiento"), true, consulta);
    a->setToolTip(QStringLiteral("Consulta detallada del movimiento"));
    // Export and import start disabled; Estado_click enables them according to the state and the
    // mode.
    agrega(CONPROD, QStringLiteral("&3"), QStringLiteral("exportar"), false, consulta);
    agrega(CONPROD, QStringLiteral("&4"), QStringLiteral("importar"), false, consulta);
    for (const auto& [clave, imagen] : {std::pair{"Producto", "CUSTOM8"}, std::pair{"Movimiento", "CUSTOM9"},
                                         std::pair{"exportar", "CUSTOM12"}, std::pair{"importar", "CUSTOM11"}}) {
        QString i = QString::fromLatin1(imagen);
        Imagen_boton(boton(QString::fromLatin1(clave)), i);
    }
    capaDet->addWidget(CONPROD);
    DETALLE = new Grid(frmDET);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    capaDet->addWidget(DETALLE, 1);
    capaMarco->addWidget(frmDET, 1);
    // Graba_DET writes only marked rows, so an edit in any column other than graba marks its row
    // here; without the mark the change would not be saved. Row numbers below 1 are not lines.
    connect(DETALLE, &Grid::cambio, this, [this](int col, int fila) {
        if (col != d_.columnas.graba && fila >= 1)
            ::Linea_Grid(DETALLE, d_.columnas).marca(fila);
    });
    connect(DETALLE, &Grid::teclaAbajo, this, &Forma_documento_inventario::Grid_tecla);

    const BarraAceptar barra = Crea_botones_aceptar(Mantenimiento);
    Botones = barra.barra;
    Aceptar_ = barra.aceptar;
    Cancelar_ = barra.cancelar;
    connect(Aceptar_, &QAction::triggered, this, &Forma_documento_inventario::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &Forma_documento_inventario::Cancelar);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Etiqueta(QStringLiteral("** Shift+Del = Elimina línea"), QStringLiteral("lblNota"), Mantenimiento));
    pie->addStretch(1);
    pie->addWidget(Botones);
    capaMarco->addLayout(pie);

    divisor_->addWidget(izquierda);
    divisor_->addWidget(Mantenimiento);
    // When the window grows, the extra width goes to the list; the document side keeps its own.
    divisor_->setStretchFactor(0, 1);
    divisor_->setStretchFactor(1, 0);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->addWidget(Opciones);
    capa->addWidget(divisor_, 1);

    // The search gets the address of copia_, the same copy that Llena refills, so copia_ must live
    // as long as the menu does.
    busqueda_ = new Menu_busqueda(Registros, &copia_, this);
    // A row found by the search takes the same path as a clicked one, so the document is loaded
    // either way.
    connect(busqueda_, &Menu_busqueda::buscado, this, &Forma_documento_inventario::Registros_ItemClick);
    connect(Registros, &ListaRegistros::itemClick, this, &Forma_documento_inventario::Registros_ItemClick);
    connect(Registros, &ListaRegistros::columnClick, this, &Forma_documento_inventario::Ordena);
    // The double click goes through the tool and not straight to the mode change, so it obeys the
    // same checks: tool enabled, document pending, permission confirmed.
    connect(Registros, &ListaRegistros::dobleClick, this, [this] { Opciones_click(QStringLiteral("Modificar")); });
    connect(Registros, &ListaRegistros::menuBusqueda, this, &Forma_documento_inventario::Muestra_menu);
    connect(TIPO, &QComboBox::currentIndexChanged, this, [this] {
        if (!llenando_)
            ActualizaLista();
    });
    // clicked and not toggled: setChecked in Define_Sel and Tras_guardar does not fire it, so the
    // list is reloaded only when the user clicks or when the code asks for it.
    for (QCheckBox* c : {Pendiente, Autorizado})
        connect(c, &QCheckBox::clicked, this, [this] { ActualizaLista(); });
    Mnemonicos(this);
}

// --- Load, activation, unload --------------------------------------------------------------------

void Forma_documento_inventario::Al_cargar()
{
    // The order of these calls counts. The widgets come first; Define_Sel then sets the columns
    // and selectors that Llena needs for its query; only with the list filled can a row be
    // selected and shown; the rights are applied to the toolbar at the end.
    Diseno();
    Pon_modo(MODO_CONSULTAR);
    Prepara_botones(Opciones, 32);
    Prepara_botones(CONPROD, 24);
    Prepara_botones(Botones, 24);
    Disponible(boton(QStringLiteral("Producto")), QStringLiteral("conPRODUCTO"));
    // Disponible only disables, so a single window of Formas_consulta that is not available is
    // enough to turn the Movimiento tool off.
    for (const QString& forma : Formas_consulta())
        Disponible(boton(QStringLiteral("Movimiento")), forma);
    Define_Sel();
    Define_Llaves();
    Llena();
    // Tells the first Al_activar that the columns were built a moment ago and need no rebuilding.
    cargaOrden_ = QStringLiteral("Cargada");
    busqueda_->criterios.clear();
    productoActual.clear();
    decimales_.clear();
    linea_ = LineaActual();
    // Consulta_Registro loads whatever row is selected. With an empty list nothing is selected and
    // it clears the frame instead.
    if (Registros->cuenta() > 0)
        Registros->selecciona(1);
    Consulta_Registro();
    // Its counterpart, called with the window's name, is in Al_descargar.
    servicios().Bloquea_EMPSUC();
    Permiso_usuario(QStringLiteral("OPE"), Opciones);
    Permiso_usuario(QStringLiteral("AUT"), Opciones);
    Permiso_usuario(QStringLiteral("IMP"), Opciones);
}

// Three cases. Just after loading, only the marker is cleared. Back from a dialog, the columns are
// rebuilt only if the dialog replaced them. Back from another window, they are rebuilt without
// asking.
void Forma_documento_inventario::Al_activar(bool trasDialogo)
{
    if (cargaOrden_ == QLatin1String("Cargada"))
        cargaOrden_.clear();
    else if (!trasDialogo || !Columnas_propias())
        Datos_seleccion();
    // Other windows change the program's one mode: this window's is read back from its frame.
    Modo_forma(Mantenimiento);
    modo_ = sesion().modoActual;
}

// The column list belongs to the whole program, so its count is set to zero when this window loses
// its turn; Al_activar and the Columnas_propias checks bring the columns back when they are
// needed.
void Forma_documento_inventario::Al_desactivar()
{
    sesion().cuentaColumnas = 0;
}

void Forma_documento_inventario::Al_descargar()
{
    // No question: lines not yet accepted are lost.
    Graba_posicion(this);
    Graba_columnas(this, Registros);
    // A grid whose columns were not defined yet has no widths to remember.
    if (DETALLE->columnas() > 0)
        Graba_anchos(DETALLE, objectName(), true);
    Guarda_selectores();
    // Define_Sel reads both values back. Nothing stored yet means "1" for Pnd and "0" for Aut, so
    // a first run lists the pending documents only.
    Guarda_configuracion(QStringLiteral("Pnd"), Pendiente->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Guarda_configuracion(QStringLiteral("Aut"), Autorizado->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    servicios().Bloquea_EMPSUC(objectName());
}

QString Forma_documento_inventario::Configuracion(const QString& clave, const QString& omision) const
{
    return Lee_config(Seccion_ventana(this), clave, omision).toString();
}

void Forma_documento_inventario::Guarda_configuracion(const QString& clave, const QString& valor) const
{
    Graba_config(Seccion_ventana(this), clave, valor);
}

bool Forma_documento_inventario::Forma_disponible(const QString& forma)
{
    return servicios().Forma_disponible(forma);
}

// A null action is ignored, so a key that boton does not find does no harm. An available window
// leaves the action as it was: this method does not enable anything.
void Forma_documento_inventario::Disponible(QAction* accion, const QString& forma)
{
    if (!accion || Forma_disponible(forma))
        return;
    accion->setEnabled(false);
    accion->setToolTip(PROXIMAMENTE);
    // Disabling once is not enough, since rights and modes enable tools again later. Estado_click
    // looks for this property and turns those tools off each time it runs.
    accion->setProperty("qev_proximamente", true);
}

// --- Public procedures ---------------------------------------------------------------------------

void Forma_documento_inventario::Define_Sel()
{
    // The query is put together in pieces and Consulta_valor adds the last one and runs it.
    // contable_ is true only for "S"; any other value, an empty one included, hides the accounting
    // date. It must be known before Datos_seleccion, which adds a column for that date.
    Agrega_SQL(QStringLiteral("Select INFORMACION_CONTABLE"));
    Agrega_SQL(QStringLiteral("  From IN_PARAMETRO"));
    contable_ = Consulta_valor(QStringLiteral(" Where CODIGO_EMPRESA = ") + Texto_SQL(servicios().ID_EMPRESA()), true).trimmed()
        == QLatin1String("S");
    Datos_seleccion();
    lblFECHA_CONTABILIDAD->setVisible(contable_);
    FECHA_CONTABILIDAD->setVisible(contable_);
    conFECHA_CONTABILIDAD->setVisible(false);   // shown with a document that lacks the date
    Registros->modelo()->limpiaTodo();
    Define_columnas(Registros, 3);
    Titulo_forma(this, d_.titulo);
    {
        // Filling TIPO changes its current index, and its signal would reload the list with
        // half-filled selectors. The flag holds that back and is restored at the end of the block,
        // even on an early exit.
        const QScopedValueRollback<bool> llenando(llenando_, true);
        Llena_selectores();
        Pendiente->setChecked(Configuracion(QStringLiteral("Pnd"), QStringLiteral("1")) == QLatin1String("1"));
        Autorizado->setChecked(Configuracion(QStringLiteral("Aut"), QStringLiteral("0")) == QLatin1String("1"));
    }
    // Comes after the selectors are filled because the grid may depend on them, as
    // Grid_por_seleccion tells in ActualizaLista.
    Define_Grid();
    // Takes the shared columns, so it has to run while they are still the ones that
    // Datos_seleccion set above.
    busqueda_->defineColumnas(sesion().columnasLista);
    busqueda_->conectaCopia(Lee_columnas(this, Registros, busqueda_->menu()));
}

// Rewrites the program's shared column list with this window's columns. The order is a contract:
// Columna_lista, Estado_fila and Registros_ItemClick find values by position, so a column added,
// removed or moved here must be followed there.
void Forma_documento_inventario::Datos_seleccion()
{
    Limpia_columnas();
    Agrega_columna(d_.columnaNumero, QStringLiteral("Número"), 1050, 0, QStringLiteral("N"), 10, 0);
    // The member's columns go in right after the number. Their count is kept because Columna_lista
    // has to skip them.
    propiasLista_ = Columnas_lista();
    Agrega_columna(d_.columnaFecha, QStringLiteral("Fecha"), 1070, 0, QStringLiteral("C"), 10, 0);
    if (contable_)
        Agrega_columna(QStringLiteral("FECHA_CONTABILIDAD"), QStringLiteral("F.Contabilidad"), 1200, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("OBSERVACION"), QStringLiteral("Observaciones"), 4230, 0, QStringLiteral("C"), 80, 0);
    // The text begins with the state's letter, which is what Estado_fila and Registros_ItemClick
    // cut out with left(1). Any state other than 'P' reads as authorised.
    Agrega_columna(QStringLiteral("Case %1 When 'P' Then 'P: Pendiente' Else 'A: Autorizado' End").arg(d_.columnaEstado),
                   QStringLiteral("Estado"), 1180, 0, QStringLiteral("C"), 15, 0);
    Agrega_columna(QStringLiteral("FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("FECHA_AUTORIZO"), QStringLiteral("F.Autorización"), 1220, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("USUARIO_AUTORIZO"), QStringLiteral("U.Autorización"), 1280, 0, QStringLiteral("C"), 10, 0);
    // Rebuilding the columns also puts the list's order back to its first column.
    Orden_lista() = QStringLiteral("1");
    // A copy of the result, which Columnas_propias compares with the shared list to find out
    // whether another window has replaced it.
    propias_ = sesion().columnasLista;
}

bool Forma_documento_inventario::Columnas_propias() const
{
    return Columnas_compartidas_son(propias_);
}

// Columns count from 1. With one column of the member and the accounting date, the date is
// Columna_lista(1) = 3, the accounting date 4, the remarks Columna_lista(3) = 5, the state 6 and
// the audit 7 to 10. Without the accounting date, the remarks are Columna_lista(2) = 4 and the
// rest move up one as well.
int Forma_documento_inventario::Columna_lista(int subitem) const
{
    // Sub-items after the number and the member's columns: 1 date, (2 accounting date), then
    // remarks, state and the four audit columns, the shift included by the caller.
    return 1 + propiasLista_ + subitem;
}

void Forma_documento_inventario::Define_Llaves()
{
    llaves_ = QStringLiteral("1;");
}

// Reads the check boxes and the member's keys each time it is called, so Llena follows the
// selectors without any other step.
Condicion Forma_documento_inventario::Cond_seleccion()
{
    return Condicion_documentos{.columnaEstado = d_.columnaEstado,
                                .llaves = Llaves_seleccion(),
                                .pendientes = Pendiente->isChecked(),
                                .autorizados = Autorizado->isChecked()}
        .condicion();
}

void Forma_documento_inventario::Llena()
{
    Llena_lista(Registros, d_.tabla, Cond_seleccion(), copia_);
}

// Called when a selector or a state box changes. It does nothing until the window is loaded or
// while code fills the selectors; after that the grid and the columns are put right before the
// query runs, and the first row is loaded as if its tool had been pressed.
void Forma_documento_inventario::ActualizaLista()
{
    if (!cargada() || llenando_)
        return;
    if (Grid_por_seleccion())
        Define_Grid();
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    Opciones_click(QStringLiteral("Primero"));
    // An empty list, or one without pending documents, leaves nothing to go on editing, so the
    // window falls back to consulting. In the other cases the mode in force is kept.
    if (Registros->cuenta() == 0 || !Pendiente->isChecked())
        Consulta_Registro();
}

// modo_ is this window's mode and sesion().modoActual the one shared by the program. Mode changes
// go through here so that both agree.
void Forma_documento_inventario::Pon_modo(int modo)
{
    modo_ = modo;
    sesion().modoActual = modo;
}

// The mode is set first because the row is loaded according to it: loaded while adding, it would
// be taken as a model for the new document.
void Forma_documento_inventario::Consulta_Registro()
{
    Pon_modo(MODO_CONSULTAR);
    Habilitar();
}

// The row is loaded before the controls are enabled because loading can change the mode: an
// authorised document turns it back to MODO_CONSULTAR, and Set_mantenimiento must see that. Adding
// loads no row; Set_mantenimiento clears the frame instead.
void Forma_documento_inventario::Habilitar()
{
    if (modo_ != MODO_AGREGAR)
        Registros_ItemClick();
    Set_mantenimiento();
}

// Puts every control in the state that modo_ calls for. It can be called again at any time, but in
// MODO_AGREGAR each call clears the document through Limpiar.
void Forma_documento_inventario::Set_mantenimiento()
{
    int modo = modo_;
    // The window's own visibility is asked first: before it is shown none of its children is
    // visible, and that must not count as a hidden frame.
    if (modo != MODO_CONSULTAR && isVisible() && !Mantenimiento->isVisible()) {
        Mensaje_error(QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento"));
        modo = MODO_CONSULTAR;
        Pon_modo(modo);
    }
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    lblNUMERO->setText(modo == MODO_AGREGAR ? QStringLiteral("Sig. Documento :") : QStringLiteral("Documento :"));
    FECHA->setEnabled(edita);
    conFECHA_CONTABILIDAD->setEnabled(edita);
    FECHA_CONTABILIDAD->setEnabled(edita && conFECHA_CONTABILIDAD->isChecked());
    // Read-only instead of disabled, so the text is still shown normally. Without editing it takes
    // no focus either, which keeps Tab and clicks from landing in it.
    OBSERVACION->setReadOnly(!edita);
    OBSERVACION->setFocusPolicy(edita ? Qt::StrongFocus : Qt::NoFocus);
    for (QLabel* c : std::as_const(conlis_))
        c->setVisible(edita);
    for (QWidget* w : std::initializer_list<QWidget*>{PRODUCTO, UM, CANTIDAD, UBICACION})
        w->setEnabled(edita);
    Bloquea_lineas();
    // Aceptar and Cancelar check these same flags at their start, so while consulting the keys do
    // nothing either.
    Botones->setEnabled(modo != MODO_CONSULTAR);
    Aceptar_->setEnabled(modo != MODO_CONSULTAR);
    Cancelar_->setEnabled(modo != MODO_CONSULTAR);
    Habilita_propios(modo);
    switch (modo) {
    case MODO_AGREGAR:
        Mantenimiento->setTitle(QStringLiteral("Agregando"));
        // Needs the mode already set: Limpiar shows the preview of the next number only in
        // MODO_AGREGAR.
        Limpiar();
        OBSERVACION->setFocus();
        break;
    case MODO_ELIMINAR:
        Mantenimiento->setTitle(QStringLiteral("Eliminando"));
        break;
    case MODO_MODIFICAR:
        Mantenimiento->setTitle(QStringLiteral("Modificando"));
        PRODUCTO->setFocus();
        break;
    default:
        Mantenimiento->setTitle(QStringLiteral("Consultando"));
        break;
    }
    // Last of the enabling steps, because the export and import tools depend on both the mode and
    // the state that are now in place.
    Estado_click();
    // What the controls hold now becomes the point of comparison, so Descarta_cambios asks only
    // about what the user types from here on.
    Marca_sin_cambios(Mantenimiento);
}

// Without columns there is nothing to lock, which is the case until Define_Grid has run. Out of
// the editing modes the whole grid is locked; in them, only the columns named in d_.bloqueadas.
// New rows need the call again, as Linea_Grid does.
void Forma_documento_inventario::Bloquea_lineas()
{
    if (DETALLE->columnas() == 0)
        return;
    // Only the quantity (and what the member unlocks) is ever typed.
    const bool edita = modo_ == MODO_AGREGAR || modo_ == MODO_MODIFICAR;
    Bloquea_grid(DETALLE, !edita, edita ? d_.bloqueadas : QString(), QString());
    Bloquea_propios(modo_);
}

void Forma_documento_inventario::Vacia_lineas()
{
    DETALLE->ponFilas(0);
}

// Export and import need three things at once: a pending document, an editing mode and the window
// that does the exchange. It runs when the state changes and at the end of Set_mantenimiento.
void Forma_documento_inventario::Estado_click()
{
    const QString estado = Codigo(ESTADO);
    const bool intercambia = estado == QLatin1String("P") && (modo_ == MODO_AGREGAR || modo_ == MODO_MODIFICAR)
        && Forma_disponible(QStringLiteral("parMOV_INVE_EI"));
    for (const char* clave : {"exportar", "importar"})
        if (QAction* a = boton(QString::fromLatin1(clave))) {
            a->setEnabled(intercambia);
            a->setToolTip(Forma_disponible(QStringLiteral("parMOV_INVE_EI")) ? QString() : PROXIMAMENTE);
        }
    // The member's rules go before the loop below, so a tool they enable still ends disabled if
    // its window is not available.
    Estado_propio(estado);
    // A tool whose window the program does not have yet stays disabled.
    for (QToolBar* barra : {Opciones, CONPROD})
        for (QAction* a : barra->actions())
            if (a->property("qev_proximamente").toBool())
                a->setEnabled(false);
}

// Empties the document: header, audit, entry boxes and lines. It also runs when nothing is
// selected, after a save and before a model is copied, and only in MODO_AGREGAR does it show a
// number.
void Forma_documento_inventario::Limpiar()
{
    ponNumero(modo_ == MODO_AGREGAR ? Vista_numero() : QString());
    // The date comes from the database so that workstations with a wrong clock agree. If the
    // answer does not follow the session's date pattern, the local date is used.
    const QString hoy = Consulta_valor(QStringLiteral("Select getdate()"), true);
    const QDate fecha = QDate::fromString(hoy, Formato_fecha(sesion().patronFecha));
    FECHA->setDate(fecha.isValid() ? fecha : QDate::currentDate());
    // A new document's accounting date is its date: given, so without the check box.
    conFECHA_CONTABILIDAD->setChecked(true);
    conFECHA_CONTABILIDAD->setVisible(false);
    FECHA_CONTABILIDAD->setDate(FECHA->date());
    OBSERVACION->clear();
    ESTADO->setCurrentIndex(0);
    // A preview of who creates the document and when; the authorisation labels stay empty.
    audit_[0]->setText(FECHA->date().toString(Formato_fecha(sesion().patronFecha)));
    audit_[1]->setText(Consulta_valor(QStringLiteral("Select suser_sname()"), true));
    audit_[2]->clear();
    audit_[3]->clear();
    Limpiar_Det();
    Vacia_lineas();
    Limpia_propios();
    primeraTecla = true;
}

// Clears what was typed, but leaves productoActual, linea_ and the location alone. That is what
// lets a quantity typed afterwards, with no product, change the last line, and lets the next
// product go to the same location.
void Forma_documento_inventario::Limpiar_Det()
{
    PRODUCTO->clear();
    desPRODUCTO->clear();
    UM->clear();
    CANTIDAD->clear();
    Limpia_det_propios();
}

void Forma_documento_inventario::ponNumero(const QString& numero)
{
    NUMERO->setText(numero);
}

// While adding, NUMERO holds only a preview. The number given is then the last one read from the
// list, that of the document taken as model.
QString Forma_documento_inventario::numeroMostrado() const
{
    return modo_ == MODO_AGREGAR ? numeroLeido_ : numeroDocumento();
}

// The thousands separators go away, so "1,234" on screen becomes "1234" for messages, keys and
// queries.
QString Forma_documento_inventario::numeroDocumento() const
{
    QString n = NUMERO->text().trimmed();
    n.remove(QLatin1Char(','));
    return n;
}

// Null for an index outside 0 to 3, so the caller has to test it.
QLabel* Forma_documento_inventario::auditoria(int i) const
{
    return i >= 0 && i < 4 ? audit_[i] : nullptr;
}

// --- The list -------------------------------------------------------------------------------------

QString Forma_documento_inventario::Texto_fila(int fila, int columna) const
{
    return Registros->texto(fila, columna);
}

// Empty when no row is selected. The state is sub-item 3, or 4 when the accounting date is listed;
// a cell with "A: Autorizado" gives "A".
QString Forma_documento_inventario::Estado_fila() const
{
    const int fila = Registros->seleccionada();
    return fila > 0 ? Texto_fila(fila, Columna_lista((contable_ ? 1 : 0) + 3)).left(1) : QString();
}

// Loads the selected row: the header comes from the list's own cells and the lines from LeerDatos.
// Clicks, searches, navigation and Habilitar all end here, and the mode decides whether the row is
// shown, edited or copied into a new document.
void Forma_documento_inventario::Registros_ItemClick()
{
    const int fila = Registros->seleccionada();
    // Row 0 means that nothing is selected. The old number is forgotten too, so it cannot serve as
    // the model of a document added later.
    if (Registros->cuenta() == 0 || fila == 0) {
        numeroLeido_.clear();
        Limpiar();
        Marca_sin_cambios(Mantenimiento);
        return;
    }
    const int s = contable_ ? 1 : 0;
    // Only pending documents can be changed, deleted or copied. For any other the mode goes back
    // to consulting, and the method carries on and shows the row in that mode.
    if (modo_ != MODO_CONSULTAR && Estado_fila() != QLatin1String("P")) {
        // Every document form words it so, whatever its document.
        Mensaje_aviso(QStringLiteral("Se detectó que este movimiento ya está autorizado, solo puede consultar el registro"));
        Pon_modo(MODO_CONSULTAR);
        Set_mantenimiento();
    } else if (modo_ == MODO_AGREGAR) {
        // A row clicked while adding is the new document's model: the frame starts clean (the entry
        // boxes too, the number previewed again), then takes the model's date, remarks and lines.
        Limpiar();
    }
    // Set after Limpiar and before LeerDatos: while adding, numeroMostrado answers with this
    // value. The separators are removed as in numeroDocumento.
    numeroLeido_ = Texto_fila(fila, 1).trimmed();
    numeroLeido_.remove(QLatin1Char(','));
    if (modo_ != MODO_AGREGAR)
        ponNumero(numeroLeido_);
    const QString formato = Formato_fecha(sesion().patronFecha);
    FECHA->setDate(QDate::fromString(Texto_fila(fila, Columna_lista(1)), formato));
    if (contable_) {
        const QString contab = Texto_fila(fila, Columna_lista(2));
        // Only a document without one shows the check box, unticked.
        conFECHA_CONTABILIDAD->setVisible(contab.isEmpty());
        conFECHA_CONTABILIDAD->setChecked(!contab.isEmpty());
        if (!contab.isEmpty())
            FECHA_CONTABILIDAD->setDate(QDate::fromString(contab, formato));
    }
    // s is 1 when the accounting date is listed and moves the remarks, the state and the audit one
    // column to the right.
    OBSERVACION->setPlainText(Texto_fila(fila, Columna_lista(s + 2)));
    Busca_combo(ESTADO, Texto_fila(fila, Columna_lista(s + 3)).left(1), false);
    if (modo_ == MODO_AGREGAR)
        ESTADO->setCurrentIndex(0);
    for (int i = 0; i < 4; ++i)
        audit_[i]->setText(Texto_fila(fila, Columna_lista(s + 4 + i)));
    Muestra_propios(fila);
    LeerDatos();
    // A row just loaded, or a model just copied, counts as unchanged until the user types
    // something.
    Marca_sin_cambios(Mantenimiento);
}

// The order is applied to the shared columns, so they have to be this window's before it is
// switched. The list is then queried again instead of being sorted on screen.
void Forma_documento_inventario::Ordena(int columna)
{
    if (!Columnas_propias())
        Datos_seleccion();
    Alterna_orden(cargaOrden_, columna);
    Llena();
}

void Forma_documento_inventario::Muestra_menu(const QPoint& global)
{
    busqueda_->muestra(global);
}

// Searches the three toolbars by object name, so a key must not repeat between them. Callers test
// the result, since a key may not be found.
QAction* Forma_documento_inventario::boton(const QString& clave) const
{
    return Accion_de({Opciones, CONPROD, Botones}, clave);
}

// --- Buttons ----------------------------------------------------------------------------------------

void Forma_documento_inventario::Opciones_click(const QString& clave)
{
    // All the main toolbar's work passes through here, whether from a click, a key, a double click
    // or the code itself. An unknown or disabled tool is ignored, so every one of those paths
    // respects the rights.
    QAction* accion = boton(clave);
    if (!accion || !accion->isEnabled())
        return;
    // Moving does not change the mode: someone modifying goes on modifying the next document,
    // unless Registros_ItemClick finds it authorised.
    if (const QString mover = Mover_navegacion(clave, Registros->cuenta()); !mover.isEmpty()) {
        Selecciona_item(Registros, QString(), 0, false, mover);
        Registros_ItemClick();
    } else if (clave == QLatin1String("Agregar")) {
        if (!Confirma_permiso(accion))
            return;
        // The permission is confirmed before the mode changes, so a refusal leaves the window as
        // it was. Habilitar needs the new mode already set.
        Pon_modo(MODO_AGREGAR);
        Habilitar();
    } else if (clave == QLatin1String("Eliminar") || clave == QLatin1String("Modificar")) {
        const QString accionTexto = clave == QLatin1String("Eliminar") ? QStringLiteral("eliminar") : QStringLiteral("modificar");
        if (Registros->cuenta() == 0) {
            Mensaje_aviso(QStringLiteral("No existen registros para ") + accionTexto);
            return;
        }
        if (Estado_fila() == QLatin1String("A")) {
            const QString& documento = d_.documentoAutorizado.isEmpty() ? d_.documento : d_.documentoAutorizado;
            Mensaje_error(QStringLiteral("El ") + documento + QStringLiteral(" que desea ") + accionTexto
                          + QStringLiteral(" ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"));
            return;
        }
        if (!Confirma_permiso(accion))
            return;
        Pon_modo(clave == QLatin1String("Eliminar") ? MODO_ELIMINAR : MODO_MODIFICAR);
        Habilitar();
    } else if (clave == QLatin1String("Consultar")) {
        Consulta_Registro();
    } else if (clave == QLatin1String("Autorizar")) {
        if (Registros->cuenta() == 0) {
            Mensaje_aviso(QStringLiteral("No existen registros para autorizar"));
            return;
        }
        if (!Confirma_permiso(accion))
            return;
        // Reloads the selected row in consulting mode first, so the number that Autoriza_mov reads
        // is that of a stored document and not the preview of a new one.
        Consulta_Registro();
        Autoriza_mov();
    } else if (clave == QLatin1String("Listado")) {
        if (Registros->cuenta() == 0) {
            Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
            return;
        }
        if (!Confirma_permiso(accion))
            return;
        Registros->setFocus();
        Imprime_documento(QStringLiteral("P"));
    } else if (clave == QLatin1String("Salir")) {
        Cierra();
    } else {
        // What is left are the tools that the member declared in d_.botones.
        botonPropio(clave);
    }
}

void Forma_documento_inventario::Cancelar()
{
    if (!Botones->isEnabled() || !Cancelar_->isEnabled())
        return;
    Registros_ItemClick();
    // Sets the consulting mode before loading the row once more, so a number previewed while
    // adding gives way to the row's own.
    Consulta_Registro();
}

// --- Line entry -----------------------------------------------------------------------------------

QString Forma_documento_inventario::Uso_producto() const
{
    // The direction is taken from the title of the quantity column: one that begins with "E", such
    // as "Entrada", asks for "INVE", and any other, or a grid still without columns, for "INVS".
    // Renaming that column can therefore change which products are found. The model counts columns
    // from 0 and d_.columnas from 1, hence the -1.
    const QString titulo = DETALLE->columnas() >= d_.columnas.cantidad
        ? DETALLE->model()->headerData(d_.columnas.cantidad - 1, Qt::Horizontal).toString()
        : QString();
    return titulo.startsWith(QLatin1Char('E')) ? QStringLiteral("INVE") : QStringLiteral("INVS");
}

// Looks up the typed code and keeps the result in productoActual, which is left empty when nothing
// matches. An empty box changes nothing, so the last product remains for the numeric keypad.
// eventFilter, CONLIS and Linea_pendiente call it, possibly several times for one entry.
void Forma_documento_inventario::PRODUCTO_LostFocus()
{
    QString codigo = PRODUCTO->text().trimmed();
    if (codigo.isEmpty())
        return;
    QString descripcion, unidad, cantidad;
    productoActual = Busca_Producto(servicios().ID_EMPRESA(), codigo, Uso_producto(), descripcion, unidad, cantidad);
    // The decimals kept belong to the previous product; emptied, they are asked for again when
    // first needed.
    decimales_.clear();
    desPRODUCTO->setText(descripcion);   // none after a code that matched nothing
    if (productoActual.isEmpty())
        return;
    // The unit and quantity that the lookup proposes fill only empty boxes; what the user typed
    // stays.
    if (UM->text().trimmed().isEmpty())
        UM->setText(unidad);
    if (CANTIDAD->text().trimmed().isEmpty())
        CANTIDAD->setText(cantidad);
}

// Asks for the product's decimals once and keeps the answer as text, where empty means not asked
// yet. Whoever changes productoActual has to clear decimales_ as well.
int Forma_documento_inventario::Decimales_actuales()
{
    if (decimales_.isEmpty())
        decimales_ = Decimales_Producto(servicios().ID_EMPRESA(), productoActual, QStringLiteral("C"));
    return decimales_.toInt();
}

// Puts the entry into the grid. The global ::Linea_Grid, a helper type, needs the leading colons
// because this method has the same name. reemplaza is true when only a quantity was typed, for the
// line entered last, and false when a product came with it.
void Forma_documento_inventario::Linea_Grid(bool reemplaza)
{
    ::Linea_Grid linea(DETALLE, d_.columnas);
    bool nueva = false;
    // Asked for linea_.producto and not taken from Decimales_actuales, because productoActual may
    // have changed since the line was entered.
    const int decimales = Decimales_Producto(servicios().ID_EMPRESA(), linea_.producto, QStringLiteral("C")).toInt();
    const int fila = linea.pon(linea_, desPRODUCTO->text(), CANTIDAD->text(), decimales, reemplaza, &nueva);
    // Only a new row empties the boxes at once and needs locking. After a change to an existing
    // row they are emptied by Limpiar, once the save succeeds.
    if (nueva) {
        Linea_nueva(fila, decimales);
        Limpiar_Det();
        Bloquea_lineas();
    }
}

// Opens a pick list for the product (0), the unit (1) or one of the member's fields (2 and up),
// and accepts the line as soon as something is picked.
void Forma_documento_inventario::CONLIS(int indice)
{
    if (modo_ == MODO_ELIMINAR || modo_ == MODO_CONSULTAR)
        return;
    if (indice >= 2) {
        CONLIS_propio(indice);
        return;
    }
    bool ok = false;
    if (indice == 0) {
        // Values travel on a stack: two go in before the list opens, and a flag comes out first.
        // Only when the flag is true is there a picked value under it, so a cancelled list must
        // not be popped twice.
        Apila_valor(true);
        Apila_valor(QString());
        Lista_seleccion::muestra<lisPRODUCTO>();
        ok = Saca_valor().toBool();
        if (ok)
            PRODUCTO->setText(Saca_valor().toString());
    } else {
        if (PRODUCTO->text().trimmed().isEmpty()) {
            Mensaje_error(QStringLiteral("Debe asignar producto a consultar"));
            return;
        }
        Apila_valor(true);
        Apila_valor(PRODUCTO->text());
        Lista_seleccion::muestra<lisUM>();
        ok = Saca_valor().toBool();
        if (ok)
            UM->setText(Saca_valor().toString());
    }
    // A picked product or unit is taken at once: the line and the document are saved. A product
    // with no unit of its own for this document waits for the unit, the next thing to enter: the
    // focus goes there, with nothing checked yet and so no message.
    if (ok && indice == 0) {
        PRODUCTO_LostFocus();
        if (!productoActual.isEmpty() && UM->text().trimmed().isEmpty()) {
            UM->setFocus();
            // Skips Aceptar below, which would complain about the missing unit.
            ok = false;
        }
    }
    if (ok)
        Aceptar();
    // The list may have left its own columns and mode in the shared session; activating again puts
    // this window's back.
    Form_Activate(true);
}

bool Forma_documento_inventario::Ubicacion_de_lista()
{
    // A typed location is a whole code of the list (codes never match by their beginning).
    const QString codigo = Codigo(UBICACION);
    for (int i = 0; i < UBICACION->count(); ++i)
        if (Codigo_item(UBICACION->itemText(i)) == codigo) {
            // The typed code becomes a real selection, so from here on the box shows the whole
            // item.
            UBICACION->setCurrentIndex(i);
            return true;
        }
    Mensaje_error(QStringLiteral("Se detectó que ha ingresado un valor que no existe en la lista, por favor seleccione uno "
                                 "válido."));
    UBICACION->setFocus();
    return false;
}

// Valida_requerido answers true when the value is missing, the opposite of the other two, hence
// the negation. The checks stop at the first failure, so the user is told of one problem at a
// time.
bool Forma_documento_inventario::Valida_lugar()
{
    return Valida_bodega() && !Valida_requerido(UBICACION) && Ubicacion_de_lista();
}

// Takes what is in the entry boxes to the grid before a save. A product makes a line; a quantity
// alone replaces that of the last line entered, so typing 5 after a line of 3 leaves 5; with both
// empty there is nothing to do and the save goes on. False means that something is missing or
// wrong and nothing may be saved.
bool Forma_documento_inventario::Linea_pendiente()
{
    if (!PRODUCTO->text().trimmed().isEmpty()) {
        // Looked up again because Enter accepts with the focus still in the product box, when no
        // FocusOut has brought a lookup yet.
        PRODUCTO_LostFocus();
        // The member chooses whether the warehouse and location are checked before or after the
        // product and its unit. Only one of the two Valida_lugar calls runs.
        const bool lugarPrimero = Lugar_antes_del_producto();
        if (lugarPrimero && !Valida_lugar())
            return false;
        if (productoActual.isEmpty()) {
            PRODUCTO->setFocus();
            return false;
        }
        if (Valida_requerido(UM))
            return false;
        if (!lugarPrimero && !Valida_lugar())
            return false;
        if (!Valida_linea())
            return false;
        // Filled only when all the checks have passed, so a rejected entry leaves linea_ with the
        // last good line, which a quantity alone may still change.
        linea_.producto = productoActual;
        linea_.unidad = UM->text().trimmed();
        // The location's whole code: the list check let through only a text of exactly one item.
        linea_.ubicacion = Codigo(UBICACION);
        linea_.bodega = Bodega_linea();
        Linea_Grid(false);
    } else if (!CANTIDAD->text().trimmed().isEmpty()) {
        if (linea_.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            PRODUCTO->setFocus();
            return false;
        }
        Linea_Grid(true);
    }
    return true;
}

// --- Acceptance -------------------------------------------------------------------------------------

void Forma_documento_inventario::Aceptar()
{
    // Runs on Enter, on the button, after a pick and before an exchange. The pending edits close
    // first, then the fields are checked, then the typed line goes into the grid, and only then is
    // anything written, because the save reads the grid and not the boxes.
    if (!Botones->isEnabled() || !Aceptar_->isEnabled())
        return;
    // A cell being typed in keeps its value: the editor gives it up before the save reads the grid.
    if (!Termina_ediciones())
        return;
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != DETALLE && Dentro_de(foco, DETALLE))
        DETALLE->setFocus();
    const int modo = modo_;
    // Another window may have changed the shared mode since; it is put back before the checks and
    // the save.
    sesion().modoActual = modo;
    if (modo == MODO_ELIMINAR) {
        if (numeroDocumento().isEmpty()) {
            Mensaje_error(QStringLiteral("No existe documento a eliminar!"));
            return;
        }
        const QString pregunta = QStringLiteral("¿¿¿ Está seguro de eliminar el ") + lblNUMERO->text().toLower()
            + QLatin1Char(' ') + numeroDocumento()
            + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los productos !!!");
        // 6 is the answer for yes; any other result, closing the message included, cancels the
        // deletion.
        if (Mensaje_confirmacion(pregunta) != 6)
            return;
        CANTIDAD->clear();
        Limpia_det_propios();
    } else {
        if (Valida_requerido(FECHA))
            return;
        if (!Valida_encabezado())
            return;
        // Reached only for a document that came without an accounting date: a new one has the box
        // ticked by Limpiar. The beep and the focus ask the user to give the date.
        if (contable_ && !conFECHA_CONTABILIDAD->isChecked()) {
            QApplication::beep();
            conFECHA_CONTABILIDAD->setFocus();
            return;
        }
        if (!Linea_pendiente())
            return;
    }
    if (!Guarda())
        return;   // the database's message was shown; marks and entries stay
    // The number is read after Guarda, since a new document gets its own inside the transaction.
    Tras_guardar(numeroDocumento());
}

// Runs the whole save as one transaction, and the first step that fails undoes it all. The steps
// depend on each other: the number first, then the details to be removed, the header, the stock
// locks and at last the lines. When deleting, the last two return at once and there is no number
// to take.
bool Forma_documento_inventario::Guarda()
{
    // The steps read everything from the form, so the executor may run them again whole.
    const QString vista = NUMERO->text();
    const bool guardado = En_transaccion([this] {
        if (modo_ == MODO_AGREGAR && !CORR_Doc())
            return false;
        if (!Elimina_DET())
            return false;
        // Ejecuta_ABC is not given the mode as an argument, so the shared one is set again right
        // before it, on each run of the block.
        sesion().modoActual = modo_;
        return Ejecuta_ABC(d_.tabla, Parametros_encabezado()) && Bloquea_existencias() && Graba_DET();
    });
    // A save undone took no number: the preview stays.
    if (!guardado && modo_ == MODO_AGREGAR)
        ponNumero(vista);
    return guardado;
}

// The ledger rows of the lines about to be written, locked in the engine's key order before the
// first of them: each line's statement locks its own rows, in the grid's order, and two saves (or a
// save and an authorisation) with products in common would otherwise wait on each other in a cycle.
bool Forma_documento_inventario::Bloquea_existencias()
{
    // A deletion writes no lines, so there is nothing to lock here.
    if (modo_ == MODO_ELIMINAR)
        return true;
    const QList<int> filas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
    if (filas.isEmpty())
        return true;
    const auto codigo = [this](int columna, int fila) { return Codigo_celda(DETALLE, columna, fila).trimmed(); };
    // Three parallel lists: position i of each one describes the same line, so every row adds
    // exactly one value to each.
    QStringList bodegas, ubicaciones, productos;
    const QString empresa = Valor_SQL(servicios().ID_EMPRESA());
    for (int fila : filas) {
        // A grid with a warehouse column gives each line its own; without one (0) the document's
        // warehouse is repeated for each line.
        bodegas << Valor_SQL(d_.columnas.bodega > 0 ? codigo(d_.columnas.bodega, fila) : Bodega_documento());
        ubicaciones << Valor_SQL(codigo(d_.columnas.ubicacion, fila));
        productos << Valor_SQL(codigo(d_.columnas.producto, fila));
    }
    const auto arreglo = [](const QStringList& valores) {
        // Two warehouses a and b give ARRAY[a, b]::text[]. The values arrive already quoted by
        // Valor_SQL, and the cast fixes the type that the function expects.
        return QStringLiteral("ARRAY[") + valores.join(QStringLiteral(", ")) + QStringLiteral("]::text[]");
    };
    Agrega_SQL(QStringLiteral("SELECT in_bloquea_existencias(") + empresa + QStringLiteral(", ") + arreglo(bodegas)
               + QStringLiteral(", ") + arreglo(ubicaciones) + QStringLiteral(", ") + arreglo(productos) + QLatin1Char(')'));
    return Ejecuta_SQL();
}

// Writes the marked rows in grid order and stops at the first that fails, placing the cursor on it
// so the user sees which one. The false result makes the transaction undo the rows already
// written.
bool Forma_documento_inventario::Graba_DET()
{
    if (modo_ == MODO_ELIMINAR)
        return true;
    for (int fila : ::Linea_Grid(DETALLE, d_.columnas).marcadas())
        if (!Graba_linea(fila)) {
            Ubica_celda(DETALLE, fila, 1);
            return false;
        }
    return true;
}

void Forma_documento_inventario::Tras_guardar(const QString& guardado)
{
    // Kept aside because refilling the list can change the mode: ActualizaLista goes to consulting
    // when no document is listed.
    const int modo = modo_;
    // Kept because Limpiar, on the next line, replaces the number shown.
    tagNumero_ = guardado;
    Limpiar();
    if (!Columnas_propias())
        Datos_seleccion();
    if (Pendiente->isChecked()) {
        Llena();
    } else {
        // A document just saved is pending and would not appear in a list that leaves those out,
        // so the box is ticked. setChecked does not fire clicked, hence the explicit reload.
        Pendiente->setChecked(true);
        ActualizaLista();
    }
    if (modo == MODO_ELIMINAR) {
        // The first document is shown, only consulted: another Enter deletes nothing.
        Selecciona_item(Registros, QString(), 0, false, QStringLiteral("1"));
        Consulta_Registro();
        return;
    }
    Selecciona_item(Registros, tagNumero_, 0, true, QString());
    tagNumero_.clear();
    // The saved document stays open for modifying, new ones included, so the user can go on
    // entering lines one after another.
    Pon_modo(MODO_MODIFICAR);
    Habilitar();
    PRODUCTO->setFocus();
}

// Asks and then deletes the stored line. False covers no active row, a refusal and a failed
// deletion alike. The row itself stays in the grid: Grid_tecla removes it after a true result.
bool Forma_documento_inventario::Del_DET()
{
    const int fila = DETALLE->filaActiva();
    if (fila < 1)
        return false;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el producto: ")
                             + DETALLE->texto(d_.columnas.producto, fila).trimmed() + QStringLiteral("?"))
        != 6)
        return false;
    return Borra_linea(fila);
}

// Handles Shift+Del on the grid. The keypad flag is ignored, so the keypad's Del works as well.
// Setting the key to 0 tells the grid that it has been dealt with; on every early return the key
// goes on as usual.
void Forma_documento_inventario::Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores)
{
    if (*tecla != Qt::Key_Delete || (modificadores & ~Qt::KeypadModifier) != Qt::ShiftModifier)
        return;
    if (DETALLE->filas() == 0 || modo_ == MODO_CONSULTAR)
        return;
    const int fila = DETALLE->filaActiva();
    if (fila < 1)
        return;
    // Adding, the line only leaves the grid; a stored line goes at once, after the question.
    if (modo_ != MODO_AGREGAR && !Del_DET())
        return;
    *tecla = 0;
    // Only reached once the stored line is gone or when it had not been stored, so the grid does
    // not lose a row that the database still has.
    DETALLE->eliminaFila(fila);
    DETALLE->setFocus();
}

// Authorises the document shown, prints it and refreshes the list. It expects the consulting mode
// that Opciones_click sets just before calling it.
void Forma_documento_inventario::Autoriza_mov()
{
    const QString numero = numeroDocumento();
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de autorizar el movimiento: ") + numero
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != 6)
        return;
    if (!En_transaccion([&] { return Autoriza_documento(numero); })) {
        Mensaje_error(QStringLiteral("No se pudo autorizar el documento: ") + numero);
        return;
    }
    Imprime_documento(QStringLiteral("I"));
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    // The document is no longer pending, so it can be found again only if the list shows
    // authorised ones; if not, the first row is taken.
    if (Autorizado->isChecked())
        Selecciona_item(Registros, numero, 0, true, QString());
    else
        Selecciona_item(Registros, QString(), 0, false, QStringLiteral("1"));
    Consulta_Registro();
}

// --- Inquiries and exchange -----------------------------------------------------------------------

void Forma_documento_inventario::CONPROD_click(const QString& clave)
{
    QAction* accion = boton(clave);
    if (!accion || !accion->isEnabled())
        return;
    // The keys are compared in lower case: the tools are named "Producto" and "Movimiento", but
    // "exportar" and "importar".
    const QString c = clave.toLower();
    if (c == QLatin1String("producto")) {
        QString codigo = PRODUCTO->text().trimmed();
        QString producto;
        // A typed code wins over the active grid row. The results go to local variables, so
        // looking at a product does not disturb productoActual or the entry in progress.
        if (!codigo.isEmpty()) {
            QString descripcion, unidad, cantidad;
            producto = Busca_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("INVT"), descripcion, unidad, cantidad);
        } else if (DETALLE->filas() > 0 && DETALLE->filaActiva() > 0) {
            producto = DETALLE->texto(d_.columnas.producto, DETALLE->filaActiva()).trimmed();
        }
        if (producto.isEmpty()) {
            Mensaje_aviso(QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar"));
            return;
        }
        // The window opened next finds the product on the value stack.
        Apila_valor(producto);
        if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conPRODUCTO")))
            servicios().Muestra_forma(forma);
    } else if (c == QLatin1String("movimiento")) {
        if (numeroDocumento().isEmpty()) {
            Mensaje_aviso(QStringLiteral("No existe documento que consultar, seleccione uno de la lista"));
            return;
        }
        Consulta_documento();
    } else if (c == QLatin1String("exportar") || c == QLatin1String("importar")) {
        Intercambio(c);
    }
}

// Leaves at most three keys on the stack, in the member's order, for the inquiry window to take.
// The last one pushed is the first to come out.
void Forma_documento_inventario::Consulta_documento()
{
    const QStringList llaves = Llaves_intercambio();
    for (int i = 0; i < 3 && i < llaves.size(); ++i)
        Apila_valor(llaves.at(i));
    if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(forma);
}

// Exports or imports the lines through a modal window that works on a stored document, which is
// why a new one has to be saved first.
void Forma_documento_inventario::Intercambio(const QString& clave)
{
    if (modo_ == MODO_CONSULTAR)
        return;
    if (numeroDocumento().isEmpty()) {
        Mensaje_error(QStringLiteral("Debe utilizar un ") + d_.documento + QStringLiteral(" válido, para poder ") + clave
                      + QStringLiteral(" información."));
        return;
    }
    if (modo_ == MODO_AGREGAR) {
        if (Mensaje_confirmacion(QStringLiteral("Se detectó que no ha grabado el ") + d_.documento + QStringLiteral(", para ")
                                 + clave + QStringLiteral(" tienen que grabar la información, desea hacerlo ahora?"))
            != 6)
            return;
        Aceptar();
        // A successful save ends in MODO_MODIFICAR, set by Tras_guardar, so a mode still adding
        // means that it was stopped or failed.
        if (modo_ == MODO_AGREGAR) {
            Mensaje_aviso(QStringLiteral("Se detecto que NO logró grabar la información, ingrese todos los valores y vuelva "
                                         "a intentar"));
            return;
        }
    }
    QWidget* forma = servicios().Nueva_forma(QStringLiteral("parMOV_INVE_EI"));
    auto* dialogo = qobject_cast<QDialog*>(forma);
    if (!dialogo) {
        // Null or not a dialog: whatever was created is deleted, since nothing will show it.
        // Deleting null is allowed.
        delete forma;
        return;
    }
    Apila_valor(d_.clase);
    QStringList llaves = Llaves_intercambio();
    // The receiver takes a fixed number of values from the stack, so missing keys are filled with
    // empty ones up to four.
    while (llaves.size() < 4)
        llaves << QString();
    for (const QString& l : std::as_const(llaves))
        Apila_valor(l);
    // "exportar" gives "E" and "importar" gives "I", the direction, pushed last and so taken out
    // first.
    Apila_valor(clave.left(1).toUpper());
    interaccion().ejecutaModal(*dialogo);
    delete dialogo;
    // Saca_valor stands first in the condition so that the answer leaves the stack on an export as
    // well; the other way round it would stay there for the next reader. Only an import changes
    // the lines, so only then are they read again.
    if (Saca_valor().toBool() && clave == QLatin1String("importar"))
        LeerDatos();
}

// --- Helpers ---------------------------------------------------------------------------------------

QString Forma_documento_inventario::Codigo(const QComboBox* combo)
{
    return Codigo_combo(combo).trimmed();
}

// Refills the combo without firing its signals, so a caller that depends on the selection has to
// update itself afterwards.
void Forma_documento_inventario::Llena_combo(QComboBox* combo, const QString& consulta, const QString& codigo)
{
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    Resultado rs;
    if (Lee_consulta(rs, consulta) == Lectura::Filas)
        combo->addItems(Items_codigo(rs, true));
    const int i = Indice_codigo(combo, codigo);
    // The requested code is selected if present, otherwise the first item; an empty list gets -1.
    combo->setCurrentIndex(i >= 0 ? i : (combo->count() > 0 ? 0 : -1));
}

// Loads the locations of one warehouse. The previous ones go away first, so a failed or empty
// query leaves the list empty.
void Forma_documento_inventario::Llena_ubicaciones(const QString& bodega)
{
    UBICACION->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA"));
    Agrega_SQL(QStringLiteral("  From IN_UBICACION"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Texto_SQL(servicios().ID_EMPRESA()));
    Resultado rs;
    QStringList items;
    if (Lee_consulta(rs, QStringLiteral("   And CODIGO_BODEGA  = ") + Texto_SQL(bodega)) == Lectura::Filas)
        items = Items_codigo(rs, true);
    UBICACION->addItems(items);
    // A single location is chosen for the user. With none or several, nothing is selected and the
    // text is emptied, so the user has to pick one before Valida_lugar lets the line through.
    UBICACION->setCurrentIndex(items.size() == 1 ? 0 : -1);
    if (items.size() != 1)
        UBICACION->setEditText(QString());
}

QString Forma_documento_inventario::Literal_fecha() const
{
    return Texto_SQL(FECHA->date().toString(Formato_fecha(sesion().patronFecha)), false, true);
}

// Null, without quotes, both for companies that keep no accounting information and for a document
// whose date has not been given.
QString Forma_documento_inventario::Literal_contabilidad() const
{
    if (!contable_ || !conFECHA_CONTABILIDAD->isChecked())
        return QStringLiteral("Null");
    return Texto_SQL(FECHA_CONTABILIDAD->date().toString(Formato_fecha(sesion().patronFecha)), false, true);
}

QString Forma_documento_inventario::Literal_observacion() const
{
    return Texto_SQL(OBSERVACION->toPlainText());
}

// --- Keys ------------------------------------------------------------------------------------------

void Forma_documento_inventario::Ajusta_seleccion()
{
    // Switched by hand, not WrapLongRows: a height-for-width layout would let the window shrink
    // below its controls instead of scrolling.
    const auto politica = izquierda_->width() < anchoSeleccion_ ? QFormLayout::WrapAllRows : QFormLayout::DontWrapRows;
    // Changed only when it differs: setting the policy lays the panel out again, which can bring a
    // new Resize event back to this method.
    if (capaSeleccion_->rowWrapPolicy() != politica)
        capaSeleccion_->setRowWrapPolicy(politica);
}

// Sees the events of the whole application, so each block first checks whose event it is.
// Returning true swallows the event; what no block takes goes on to the base class.
bool Forma_documento_inventario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize && objeto == izquierda_)
        Ajusta_seleccion();
    if (evento->type() == QEvent::FocusIn && objeto == OBSERVACION)
        OBSERVACION->selectAll();
    // The product is looked up whenever the focus leaves its box for another control of the window;
    // a pick list or a message opening above it leaves the code as typed (part of one, say).
    if (evento->type() == QEvent::FocusOut && objeto == PRODUCTO) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && !PRODUCTO->text().trimmed().isEmpty()
            && (modo_ == MODO_AGREGAR || modo_ == MODO_MODIFICAR))
            PRODUCTO_LostFocus();
    }
    // Qt also delivers a key to the window object that is not a widget; isWidgetType leaves that
    // one out, and Dentro_de those of other windows.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() && cargada()
        && Dentro_de(objeto, this)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The remarks are one line: Enter accepts (the form's keys), with Shift or Ctrl it is dropped.
        if (objeto == OBSERVACION && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            int t = tecla->key();
            return !Tecla_Enter(t, tecla->modifiers());
        }
        QWidget* foco = QApplication::focusWidget();
        // The quantity box: its length and decimals follow the current product.
        if (objeto == CANTIDAD && !tecla->text().isEmpty() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Plain text keys only: shortcuts with Ctrl or Alt, such as paste, go through
            // untouched.
            const int d = Decimales_actuales();
            // The box allows 16 characters with 5 decimals. Each decimal less takes one away, and
            // with none the point goes too: d = 2 gives 13 and d = 0 gives 16 - 5 - 1 = 10.
            Largo_maximo(CANTIDAD, 16 - (5 - d) - (d == 0 ? 1 : 0));
            if (Tecla_numero(CANTIDAD, *tecla, {.decimales = d}))
                return true;
        }
        // The numeric keypad types into the quantity box from any control but the grid and it.
        const bool teclado = (tecla->modifiers() & Qt::KeypadModifier)
            && (modo_ == MODO_AGREGAR || modo_ == MODO_MODIFICAR) && foco != CANTIDAD
            && !Dentro_de(foco, DETALLE) && !Teclado_propio(foco);
        // The call gets the current product and the kept decimals, the same state that
        // PRODUCTO_LostFocus and Decimales_actuales maintain. A key it does not handle goes on to
        // the control that has the focus.
        if (teclado) {
            bool manejada = false;
            Teclado_Numerico(*tecla, CANTIDAD, primeraTecla, manejada, servicios().ID_EMPRESA(), productoActual, decimales_);
            if (manejada)
                return true;
        }
    }
    return Ventana_forma::eventFilter(objeto, evento);
}
