/*
 * Runs the capture window of the physical count as a view over one Captura_toma, which holds the
 * line being entered and the list of readings. Recording and leaving a barcode box follow one
 * path: Toma_linea copies the boxes into captura_, a method of captura_ works on them, and
 * Muestra_linea and Muestra_lecturas draw the outcome. Where captura_ names a box to go on with,
 * Enfoca comes last. While mostrando_ is set, text changes come from the window itself and are not
 * passed back. An event filter on the whole application catches keys and focus changes before the
 * boxes see them.
 */
#include "manTOMA_FISICA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Cantidad_etiquetas.h"
#include "Catalogo_iconos.h"
#include "ComboSelector.h"
#include "Configuracion_INF.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Teclado.h"

namespace {
const QString SECCION_GRID = QStringLiteral("manTOMA_FISICA");
// Grid columns count from 1 in the order Definimos_Grid defines them, which makes BOTON 6 and
// ETIQUETAS 7. A column added or moved there needs the same change here, or the readings land in
// the wrong cells.
enum ColumnaToma { PRODUCTO = 1, DESCRIPCION, IDENTIFICADOR, UM, CONTEO, BOTON, ETIQUETAS };

QLabel* Etiqueta_toma(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    Etiqueta_campo(etiqueta);
    return etiqueta;
}

// A scanned or typed code, its list filled afresh whenever it drops down. A scan is typed text:
// no completion may change it, and Enter never adds it to the list.
ComboSelector* Combo_toma(const QString& nombre, QWidget* padre)
{
    auto* combo = new ComboSelector(padre);
    combo->setObjectName(nombre);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(20);
    return combo;
}

// A disabled box for a code that is shown but not typed: Muestra_linea fills it from captura_, and
// Toma_linea does not read it back.
QLineEdit* Codigo_toma(const QString& nombre, int largo, QWidget* padre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setMaxLength(largo);
    caja->setEnabled(false);
    return caja;
}

// Writes only a different text, because setting the same one again would still move the cursor and
// drop the selection.
void Pon_texto_combo(ComboSelector* combo, const QString& texto)
{
    if (combo->currentText() != texto)
        combo->setEditText(texto);
}

// Replaces the list but keeps what is typed, and does nothing when the items are already the same.
// The refill changes the edit text for a moment, so callers set mostrando_ around it.
void Pon_items(ComboSelector* combo, const QStringList& items)
{
    QStringList actuales;
    for (int i = 0; i < combo->count(); ++i)
        actuales << combo->itemText(i);
    if (actuales == items)
        return;
    const QString texto = combo->currentText();
    combo->clear();
    combo->addItems(items);
    // Filling an empty combo selects its first item; this undoes that before the typed text is put
    // back.
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
}

// A widget counts as inside itself, and a null on either side gives false. isAncestorOf does not
// cross windows, so the drop-down list of a combo is not inside, while its line edit is.
bool Dentro(const QWidget* hijo, const QWidget* padre)
{
    return hijo && padre && (hijo == padre || padre->isAncestorOf(hijo));
}
} // namespace

bool manTOMA_FISICA::Revisa_archivo(const QString& ruta)
{
    if (Existe_archivo_toma(ruta))
        return true;
    // What to do about it: the file is chosen in "Configuración".
    Mensaje_error(QStringLiteral("Se detectó que NO ESTA parametrizado o NO EXISTE el archivo de la base de datos, NO "
                                 "PODRA HACER LA TOMA FISICA")
                  + (ruta.trimmed().isEmpty() ? QString() : QStringLiteral("\nNo existe el archivo: ") + ruta.trimmed())
                  + QStringLiteral("\nElija el archivo de la toma física en \"Configuración\"."));
    return false;
}

manTOMA_FISICA::manTOMA_FISICA(const QString& nombreACC, QWidget* padre) : QWidget(padre), nombreACC_(nombreACC)
{
    setObjectName(QStringLiteral("manTOMA_FISICA"));
    setWindowTitle(QStringLiteral("Detalle de transacción"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The text for new products comes from Saca_valor first; Texto_nuevo_producto supplies it when
    // that gives an empty one.
    QString nuevo = Texto_de(Saca_valor());
    if (nuevo.isEmpty())
        nuevo = Texto_nuevo_producto();
    // Has to exist before Muestra_linea and the handlers connected below, which use it without a
    // null check.
    captura_ = std::make_unique<Captura_toma>(Archivo_toma(), nuevo, Obtenemos_flag_debug());

    CODIGO_BARRAS_BODEGA = Combo_toma(QStringLiteral("CODIGO_BARRAS_BODEGA"), this);
    CODIGO_BODEGA = Codigo_toma(QStringLiteral("CODIGO_BODEGA"), 5, this);
    cmdDEL_BODEGA = new QToolButton(this);
    cmdDEL_BODEGA->setObjectName(QStringLiteral("cmdDEL_BODEGA"));
    cmdDEL_BODEGA->setIcon(Icono(QStringLiteral("ELIMINAR")));
    cmdDEL_BODEGA->setToolTip(QStringLiteral("Elimina las lecturas de la bodega"));
    CODIGO_BARRAS_UBICACION = Combo_toma(QStringLiteral("CODIGO_BARRAS_UBICACION"), this);
    CODIGO_UBICA = Codigo_toma(QStringLiteral("CODIGO_UBICA"), 10, this);
    cmdDEL_UBICACION = new QToolButton(this);
    cmdDEL_UBICACION->setObjectName(QStringLiteral("cmdDEL_UBICACION"));
    cmdDEL_UBICACION->setIcon(Icono(QStringLiteral("ELIMINAR")));
    cmdDEL_UBICACION->setToolTip(QStringLiteral("Elimina las lecturas de la ubicación"));
    CODIGO_BARRAS_PRODUCTO = Combo_toma(QStringLiteral("CODIGO_BARRAS_PRODUCTO"), this);
    CODIGO_PRODUCTO = Codigo_toma(QStringLiteral("CODIGO_PRODUCTO"), 30, this);
    CODIGO_UM = Combo_toma(QStringLiteral("CODIGO_UM"), this);
    CANTIDAD = new QLineEdit(this);
    CANTIDAD->setObjectName(QStringLiteral("CANTIDAD"));
    CANTIDAD->setAlignment(Qt::AlignRight);
    CANTIDAD->setMaxLength(20);
    lblDESCRIPCION_PRODUCTO =
        Etiqueta_toma(QStringLiteral("Descripción de nuevo producto :"), QStringLiteral("lblDESCRIPCION_PRODUCTO"), this);
    DESCRIPCION_PRODUCTO = new QLineEdit(this);
    DESCRIPCION_PRODUCTO->setObjectName(QStringLiteral("DESCRIPCION_PRODUCTO"));
    DESCRIPCION_PRODUCTO->setMaxLength(80);
    lblDESCRIPCION_PRODUCTO->setBuddy(DESCRIPCION_PRODUCTO);
    lblDESCRIPCION_PRODUCTO->hide();
    DESCRIPCION_PRODUCTO->hide();
    DETALLE_TOMA = new Grid(this);
    DETALLE_TOMA->setObjectName(QStringLiteral("DETALLE_TOMA"));
    lblNota = new QLabel(QStringLiteral("** Shift+Del = Elimina línea"), this);
    lblNota->setObjectName(QStringLiteral("lblNota"));

    auto* rejilla = new QGridLayout;
    // Puts a label in the given row and its box in the row beneath, so the calls go up by two rows
    // and the delete buttons sit in rows 1 and 3, beside their boxes.
    auto pon = [&](int fila, int columna, const QString& titulo, const QString& nombre, QWidget* caja) {
        QLabel* etiqueta = Etiqueta_toma(titulo, nombre, this);
        etiqueta->setBuddy(caja);
        rejilla->addWidget(etiqueta, fila, columna);
        rejilla->addWidget(caja, fila + 1, columna);
    };
    pon(0, 0, QStringLiteral("Código barra de bodega :"), QStringLiteral("lblCODIGO_BARRAS_BODEGA"), CODIGO_BARRAS_BODEGA);
    pon(0, 1, QStringLiteral("Código bodega :"), QStringLiteral("lblCODIGO_BODEGA"), CODIGO_BODEGA);
    rejilla->addWidget(cmdDEL_BODEGA, 1, 2);
    pon(2, 0, QStringLiteral("Código barra de ubicación :"), QStringLiteral("lblCODIGO_BARRAS_UBICACION"),
        CODIGO_BARRAS_UBICACION);
    pon(2, 1, QStringLiteral("Código ubicación :"), QStringLiteral("lblCODIGO_UBICA"), CODIGO_UBICA);
    rejilla->addWidget(cmdDEL_UBICACION, 3, 2);
    pon(4, 0, QStringLiteral("Identificador del producto :"), QStringLiteral("lblCODIGO_BARRAS_PRODUCTO"),
        CODIGO_BARRAS_PRODUCTO);
    pon(4, 1, QStringLiteral("Código producto :"), QStringLiteral("lblCODIGO_PRODUCTO"), CODIGO_PRODUCTO);
    pon(6, 0, QStringLiteral("Unidad de medida :"), QStringLiteral("lblCODIGO_UM"), CODIGO_UM);
    pon(6, 1, QStringLiteral("Cantidad :"), QStringLiteral("lblCANTIDAD"), CANTIDAD);
    rejilla->addWidget(lblDESCRIPCION_PRODUCTO, 8, 0, 1, 2);
    rejilla->addWidget(DESCRIPCION_PRODUCTO, 9, 0, 1, 2);
    rejilla->setColumnStretch(3, 1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 2, 2);
    capa->addLayout(rejilla);
    capa->addWidget(DETALLE_TOMA, 1);
    capa->addWidget(lblNota);

    Titulo_forma(this, QString());
    Definimos_Grid();
    CANTIDAD->setText(QStringLiteral("1"));
    Muestra_linea();

    // Boxes: focus selects the text, leaving one looks up what it holds.
    for (QWidget* caja : {static_cast<QWidget*>(CODIGO_BARRAS_BODEGA), static_cast<QWidget*>(CODIGO_BARRAS_UBICACION),
                          static_cast<QWidget*>(CODIGO_BARRAS_PRODUCTO), static_cast<QWidget*>(CODIGO_UM)})
        caja->installEventFilter(this);
    Caja_selecciona(CANTIDAD);
    Caja_selecciona(DESCRIPCION_PRODUCTO);
    connect(CODIGO_BARRAS_BODEGA, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        // Muestra_linea and the refill of the list change this text too; without the test those
        // writes would come back as if the user had typed them.
        if (mostrando_)
            return;
        captura_->Cambia_barras_bodega(texto);
        Muestra_linea();
    });
    connect(CODIGO_BARRAS_UBICACION, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        if (!mostrando_)
            captura_->Cambia_barras_ubicacion(texto);
    });
    connect(CODIGO_BARRAS_BODEGA, &ComboSelector::abriendo, this, [this] {
        mostrando_ = true;
        Pon_items(CODIGO_BARRAS_BODEGA, captura_->Lista_bodegas());
        mostrando_ = false;
    });
    connect(CODIGO_BARRAS_UBICACION, &ComboSelector::abriendo, this, [this] {
        mostrando_ = true;
        Pon_items(CODIGO_BARRAS_UBICACION, captura_->Lista_ubicaciones());
        mostrando_ = false;
    });
    connect(CODIGO_BARRAS_PRODUCTO, &ComboSelector::abriendo, this, [this] {
        mostrando_ = true;
        // This list depends on what is typed so far, so the current text goes along with the
        // request.
        Pon_items(CODIGO_BARRAS_PRODUCTO, captura_->Lista_identificadores(CODIGO_BARRAS_PRODUCTO->currentText()));
        mostrando_ = false;
    });
    connect(cmdDEL_BODEGA, &QToolButton::clicked, this, [this] {
        const Caja_toma caja = captura_->Elimina_bodega();
        Muestra_linea();
        Muestra_lecturas();
        // The focus moves after both redraws, because Enfoca selects the text of the box and a
        // later write would lose that selection.
        Enfoca(caja, false, false);
    });
    connect(cmdDEL_UBICACION, &QToolButton::clicked, this, [this] {
        const Caja_toma caja = captura_->Elimina_ubicacion();
        Muestra_linea();
        Muestra_lecturas();
        Enfoca(caja, false, false);
    });
    connect(DETALLE_TOMA, &Grid::teclaAbajo, this, &manTOMA_FISICA::Tecla_grid);
    connect(DETALLE_TOMA, &Grid::cambio, this, [this](int col, int fila) {
        // Grid rows count from 1 and readings from 0, so row 3 is lecturas[2]. Row 0 and rows past
        // the last reading are ignored.
        if (fila < 1 || fila > captura_->lecturas.size())
            return;
        if (col == ETIQUETAS) {
            // The cell already shows the new count, so storing it is enough; a change of unit goes
            // through captura_ and redraws the rows.
            captura_->lecturas[fila - 1].etiquetas = DETALLE_TOMA->texto(ETIQUETAS, fila);
        } else if (col == UM) {
            captura_->Cambia_um(fila - 1, Codigo_celda(DETALLE_TOMA, UM, fila));
            Muestra_lecturas();
        }
    });
    connect(DETALLE_TOMA, &Grid::botonPresionado, this, [this](int col, int fila) {
        if (col != BOTON || fila < 1 || fila > captura_->lecturas.size())
            return;
        // Takes the label count as the cell shows it now, so that the reading holds it before
        // Imprime_etiquetas is called for that row.
        captura_->lecturas[fila - 1].etiquetas = DETALLE_TOMA->texto(ETIQUETAS, fila);
        if (captura_->Imprime_etiquetas(fila - 1))
            return;
        // Nothing was printed. When the count gives no copies, the active cell goes to the label
        // count and the grid takes the focus, ready for a number; for another cause it goes to the
        // product.
        const bool sinCantidad = Cantidad_etiquetas(Captura_toma::Valor(DETALLE_TOMA->texto(ETIQUETAS, fila))).copias() <= 0;
        DETALLE_TOMA->ponCeldaActiva(sinCantidad ? ETIQUETAS : PRODUCTO, fila);
        if (sinCantidad)
            DETALLE_TOMA->setFocus();
    });
    connect(DETALLE_TOMA, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        // A QModelIndex counts rows from 0, so nothing is subtracted here, unlike in the handlers
        // of the grid's own signals.
        if (captura_->Cambia_descripcion(indice.row()))
            Muestra_lecturas();
    });

    // The window's focus is the warehouse barcode: the first scan goes there.
    setFocusProxy(CODIGO_BARRAS_BODEGA);
    Instala_teclado(this, {[this] { Grabamos_lectura(); }, [this] { Cierra_ventana(this); }, nullptr, nullptr});
    qApp->installEventFilter(this);
}

manTOMA_FISICA::~manTOMA_FISICA()
{
    // Taken off before the members are destroyed, so that no event reaches eventFilter once
    // captura_ is gone.
    qApp->removeEventFilter(this);
}

void manTOMA_FISICA::Definimos_Grid()
{
    // Column definitions name no grid: they gather in a common list until Configura_grid applies
    // them to DETALLE_TOMA. The list is emptied first so that no columns of another grid are mixed
    // in.
    Limpia_columnas_grid();
    // The last argument locks a column. The unit, the button and the label count stay open; the
    // other four only show what was recorded.
    auto columna = [](const char* titulo, const char* ancho, const char* tipo, const char* largo, bool bloqueada) {
        Define_columna_grid(QString::fromUtf8(titulo), QLatin1String(ancho), false, QLatin1String(tipo), false,
                            QLatin1String(largo), QStringLiteral("0"), false, bloqueada, QString(), QString(), false, false,
                            QColor(), false);
    };
    columna("Producto", "9", "T", "30", true);
    columna("Descripción", "28", "T", "80", true);
    columna("Identificador", "9", "T", "30", true);
    columna("UM", "6", "C", "5", false);
    columna("Conteo físico", "9.5", "N", "10", true);
    columna(" ", "2.75", "B", "1", false);
    columna("Cant.Impresión", "9.5", "N", "10", false);
    Configura_grid(DETALLE_TOMA, SECCION_GRID, false, false, false, false, false, false, true, 0);
    DETALLE_TOMA->ponFilas(0);
}

// --- The line and the readings --------------------------------------------------------------------

void manTOMA_FISICA::Muestra_linea()
{
    const Linea_toma& l = captura_->linea;
    // l refers to the live line, so a change signal passed back to captura_ halfway through could
    // alter the values still to be shown.
    mostrando_ = true;
    Pon_texto_combo(CODIGO_BARRAS_BODEGA, l.barrasBodega);
    CODIGO_BODEGA->setText(l.bodega);
    Pon_texto_combo(CODIGO_BARRAS_UBICACION, l.barrasUbicacion);
    CODIGO_UBICA->setText(l.ubicacion);
    Pon_texto_combo(CODIGO_BARRAS_PRODUCTO, l.identificador);
    CODIGO_PRODUCTO->setText(l.producto);
    Pon_items(CODIGO_UM, l.unidades);
    Pon_texto_combo(CODIGO_UM, l.um);
    // Rewritten only when different, which keeps the cursor and the selection of someone working
    // in the box.
    if (CANTIDAD->text() != l.cantidad)
        CANTIDAD->setText(l.cantidad);
    // The description box and its label appear only while the line is for a new product.
    lblDESCRIPCION_PRODUCTO->setVisible(l.nuevoProducto);
    DESCRIPCION_PRODUCTO->setVisible(l.nuevoProducto);
    if (DESCRIPCION_PRODUCTO->text() != l.descripcionNueva)
        DESCRIPCION_PRODUCTO->setText(l.descripcionNueva);
    mostrando_ = false;
}

// Copies what can be typed into the line of captura_. The looked-up codes are left out, since
// captura_ is their source.
void manTOMA_FISICA::Toma_linea()
{
    Linea_toma& l = captura_->linea;
    l.barrasBodega = CODIGO_BARRAS_BODEGA->currentText();
    l.barrasUbicacion = CODIGO_BARRAS_UBICACION->currentText();
    l.identificador = CODIGO_BARRAS_PRODUCTO->currentText();
    l.um = CODIGO_UM->currentText();
    l.cantidad = CANTIDAD->text();
    l.descripcionNueva = DESCRIPCION_PRODUCTO->text();
    const int fila = Fila_activa();
    // With no valid row active in the grid, captura_ keeps the reading it had as active.
    if (fila >= 0)
        captura_->activa = fila;
}

// Turns the active grid row into a position in lecturas, or -1 when there is none. With three
// readings, row 1 gives 0, row 3 gives 2, and rows 0 and 4 give -1.
int manTOMA_FISICA::Fila_activa() const
{
    const int fila = DETALLE_TOMA->filaActiva();
    return fila >= 1 && fila <= captura_->lecturas.size() ? fila - 1 : -1;
}

// Empties the grid and builds it again from lecturas, so grid row i + 1 always stands for reading
// i. The other methods rely on that match, and it is why each change to the list is followed by
// this call.
void manTOMA_FISICA::Muestra_lecturas()
{
    const QList<Lectura_toma>& lecturas = captura_->lecturas;
    // Noted before the rows are removed, so that the active cell can return to the same column;
    // the product column serves when none was active.
    const int columna = DETALLE_TOMA->columnaActiva() >= 1 ? DETALLE_TOMA->columnaActiva() : static_cast<int>(PRODUCTO);
    const QPixmap barras = Icono(QStringLiteral("B_ETIQUETA")).pixmap(16, 16);
    DETALLE_TOMA->ponFilas(0);
    ModeloGrid* modelo = DETALLE_TOMA->modelo();
    for (int i = 0; i < lecturas.size(); ++i) {
        const Lectura_toma& l = lecturas.at(i);
        const int fila = i + 1;
        Nueva_fila(DETALLE_TOMA, false);
        modelo->ponTexto(PRODUCTO, fila, l.producto);
        modelo->ponTexto(DESCRIPCION, fila, l.descripcion);
        modelo->ponTexto(IDENTIFICADOR, fila, l.identificador);
        modelo->ponElementos(UM, fila, l.unidades);
        // Looks the unit up among the items of the cell, so the list has to be in place first.
        Busca_combo_celda(DETALLE_TOMA, l.um, UM, fila);
        modelo->ponDecimales(CONTEO, fila, l.decimales);
        modelo->ponTexto(CONTEO, fila, l.cantidad);
        modelo->ponDecimales(ETIQUETAS, fila, l.decimales);
        modelo->ponTexto(ETIQUETAS, fila, l.etiquetas);
        modelo->ponImagen(BOTON, fila, barras);
    }
    // The active reading may be -1 or lie beyond the list after a deletion; no cell is chosen
    // then.
    if (captura_->activa >= 0 && captura_->activa < lecturas.size())
        DETALLE_TOMA->ponCeldaActiva(columna, captura_->activa + 1);
}

// Translates the box named by captura_ into its widget. Ninguna gives null, which Enfoca takes as
// leaving the focus alone.
QWidget* manTOMA_FISICA::Caja(Caja_toma caja) const
{
    switch (caja) {
    case Caja_toma::BarrasBodega: return CODIGO_BARRAS_BODEGA;
    case Caja_toma::BarrasUbicacion: return CODIGO_BARRAS_UBICACION;
    case Caja_toma::Identificador: return CODIGO_BARRAS_PRODUCTO;
    case Caja_toma::Unidad: return CODIGO_UM;
    case Caja_toma::Cantidad: return CANTIDAD;
    case Caja_toma::Descripcion: return DESCRIPCION_PRODUCTO;
    case Caja_toma::Ninguna: break;
    }
    return nullptr;
}

// Beeps if asked, even when no box is named. With seleccion the focus stays where it is and only
// the text of a combo is selected; otherwise the box takes the focus.
void manTOMA_FISICA::Enfoca(Caja_toma caja, bool pitido, bool seleccion)
{
    if (pitido)
        QApplication::beep();
    QWidget* destino = Caja(caja);
    if (!destino)
        return;
    if (seleccion) {
        if (auto* combo = qobject_cast<ComboSelector*>(destino); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        return;
    }
    // This reason is not one of the two that eventFilter passes over, so a barcode box losing the
    // focus here has its look-up run as if the user had left it.
    destino->setFocus(Qt::OtherFocusReason);
    if (auto* combo = qobject_cast<ComboSelector*>(destino); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

// --- Recording ------------------------------------------------------------------------------------

void manTOMA_FISICA::Grabamos_lectura()
{
    // A cell being edited gives its value first (a label count typed just before Enter).
    DETALLE_TOMA->terminaEdicion();
    // Must come after the cell edit has ended and before recording, which works on the line in
    // captura_ and not on the boxes.
    Toma_linea();
    const Paso_toma paso = captura_->Grabamos_lectura();
    Muestra_linea();
    Muestra_lecturas();
    // Muestra_linea may have only just made the description box visible; pending events are
    // handled first so that it is laid out before it takes the focus.
    if (paso.caja == Caja_toma::Descripcion)
        QCoreApplication::processEvents();
    Enfoca(paso.caja, paso.pitido, paso.seleccion);
    // Sixteen characters hold ten integer digits, the point and five decimals; Tecla adjusts the
    // limit to the product at the next key typed in the box.
    if (paso.registrado)
        CANTIDAD->setMaxLength(16);
}

// Looks up what a barcode box holds once the focus has left it. The product box affects only the
// line, so the grid is left alone; a warehouse or location also redraws the readings.
void manTOMA_FISICA::Salida_caja(QObject* caja)
{
    if (cerrando_)
        return;
    Toma_linea();
    if (caja == CODIGO_BARRAS_PRODUCTO) {
        captura_->Recuperamos_producto();
        Muestra_linea();
        return;
    }
    captura_->Recuperamos_bod_ubica();
    Muestra_linea();
    Muestra_lecturas();
}

// The keypad flag is masked out, so Shift with the Del of the keypad counts too. The key is set to
// 0 as soon as it matches, even if there turns out to be no active line to delete.
void manTOMA_FISICA::Tecla_grid(int* tecla, Qt::KeyboardModifiers modificadores)
{
    // Shift+Del, Shift alone held, deletes the active line.
    if (*tecla != Qt::Key_Delete || (modificadores & ~Qt::KeypadModifier) != Qt::ShiftModifier)
        return;
    *tecla = 0;
    const int fila = Fila_activa();
    if (fila < 0)
        return;
    const Caja_toma caja = captura_->Elimina_linea(fila);
    Muestra_lecturas();
    Enfoca(caja, false, false);
}

// Returns true when the key has been dealt with and must not reach its box. The keypad is tried
// first, then the quantity, then upper case for the barcode boxes.
bool manTOMA_FISICA::Tecla(QWidget* destino, QKeyEvent* tecla)
{
    const Qt::KeyboardModifiers estado = tecla->modifiers();
    QWidget* foco = QApplication::focusWidget();
    // The numeric keypad types into the quantity from any control but the quantity and the grid;
    // a scanner's digits come from the main row and are typed where they go.
    if ((estado & Qt::KeypadModifier) && !Dentro(foco, CANTIDAD) && !Dentro(foco, DETALLE_TOMA)) {
        // Until the line has a number of decimals, five are allowed.
        QString decimales = captura_->linea.decimales.isEmpty() ? QStringLiteral("5") : captura_->linea.decimales;
        bool manejada = false;
        Teclado_Numerico(*tecla, CANTIDAD, captura_->limpiaCantidad, manejada, QString(), QString(), decimales);
        if (manejada)
            return true;
    }
    const QString texto = tecla->text();
    // Arrows, function keys and combinations with Ctrl or Alt type nothing and go on to their
    // usual handling.
    if (texto.isEmpty() || (estado & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The quantity: ten integer digits, the point and the product's decimals.
    if (destino == CANTIDAD) {
        const int d = (captura_->linea.decimales.isEmpty() ? QStringLiteral("5") : captura_->linea.decimales).toInt();
        // Five decimals give 16 characters, and two give 16 - 3 = 13. With none it is 16 - 5 - 1 =
        // 10, because the point is not needed either.
        Largo_maximo(CANTIDAD, 16 - (5 - d) - (d == 0 ? 1 : 0));
        return Tecla_numero(CANTIDAD, *tecla, {.decimales = d});
    }
    // Barcode boxes take upper case.
    for (ComboSelector* combo : {CODIGO_BARRAS_BODEGA, CODIGO_BARRAS_UBICACION, CODIGO_BARRAS_PRODUCTO})
        if ((destino == combo || destino == combo->lineEdit()) && texto != texto.toUpper() && combo->lineEdit()) {
            // insert replaces the selected text as typing would, and returning true stops the
            // lower-case key from being typed as well. Digits and capitals equal their upper case
            // and pass untouched.
            combo->lineEdit()->insert(texto.toUpper());
            return true;
        }
    return false;
}

// Sees the events of the whole program, so keys and focus changes outside this window are let
// through. Only a key that Tecla has handled is stopped; focus events are always passed on, since
// the boxes need them too.
bool manTOMA_FISICA::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        // Key events are also delivered to objects that are not widgets, for which the cast below
        // would be invalid.
        if (!objeto->isWidgetType())
            return false;
        auto* destino = static_cast<QWidget*>(objeto);
        if (!Dentro(destino, this))
            return false;
        return Tecla(destino, static_cast<QKeyEvent*>(evento));
    }
    case QEvent::FocusIn:
        // Selecting the old text on entry lets the next scan replace it instead of adding to it.
        if (auto* combo = qobject_cast<ComboSelector*>(objeto); combo && combo->lineEdit() && Dentro(combo, this))
            combo->lineEdit()->selectAll();
        return false;
    case QEvent::FocusOut: {
        // The unit combo is not in this test: leaving it starts no look-up, and Toma_linea reads
        // its text later.
        if (objeto != CODIGO_BARRAS_BODEGA && objeto != CODIGO_BARRAS_UBICACION && objeto != CODIGO_BARRAS_PRODUCTO)
            return false;
        // A message or a list opening above the window leaves the box as it is.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            Salida_caja(objeto);
        return false;
    }
    default:
        return false;
    }
}

// --- Window ---------------------------------------------------------------------------------------

bool manTOMA_FISICA::Activacion()
{
    // The path is the one captura_ works with. If the file is gone, Revisa_archivo gives the
    // message before the window closes.
    if (Revisa_archivo(captura_->archivo()))
        return true;
    // Closing moves the focus out of the boxes: without the file, their look-ups have nothing to say.
    cerrando_ = true;
    Cierra_ventana(this);
    return false;
}

void manTOMA_FISICA::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Only the first show goes on; a second pass would connect the activation check twice and move
    // the window back.
    if (posicionLeida_)
        return;
    posicionLeida_ = true;
    // The count file is checked at every activation: one removed meanwhile closes the window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Each dimension takes the largest of the current size, the hint and 750 by 520: a window
        // of 600 by 700 with a hint of 700 by 400 becomes 750 by 700.
        sub->resize(sub->size().expandedTo(sub->sizeHint()).expandedTo(QSize(750, 520)));
        // The signal comes before the activation is complete. Queuing the check lets that finish
        // first, as Activacion may open a message and close this very window.
        connect(sub, &QMdiSubWindow::aboutToActivate, this,
                [this] { QMetaObject::invokeMethod(this, &manTOMA_FISICA::Activacion, Qt::QueuedConnection); });
    }
    // Runs after the default size is set, so that what it restores is not overwritten by it.
    Lee_posicion(this, true, true);
}

void manTOMA_FISICA::closeEvent(QCloseEvent* evento)
{
    Graba_posicion(this);
    // Saved under the same section name that Configura_grid receives when the window is built.
    Graba_anchos(DETALLE_TOMA, SECCION_GRID, true);
    QWidget::closeEvent(evento);
}
