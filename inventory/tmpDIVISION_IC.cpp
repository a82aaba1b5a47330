/*
 * Shares out the lines of an authorised income among destination warehouses and saves the result
 * as transfers. The figures live in modelo_: Procesar loads the rows, Agrega_destino adds a column
 * by percentage, cell edits and Agrega_producto correct it, and Muestra redraws the grid from it
 * after each change. Procesar succeeds once per form and then locks the income; the enabled state
 * of the frames and buttons records how far the work has got. Generar asks its questions and runs
 * Genera in one transaction, so the transfers are saved together or not at all. Imprimir sends the
 * grid as it stands to a report.
 */
#include "tmpDIVISION_IC.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Catalogo_iconos.h"
#include "Interaccion.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Sesion.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {

// The fixed columns before the destinations: product, description, unit, available.
constexpr int FIJAS = 4;

// Runs a query of code and description with bound values and gives the entries for a box or list,
// from which Codigo_combo and Codigo_item later take the code back. A query that fails gives an
// empty list, so the form still opens.
QStringList Items(const QString& sql, const QList<QVariant>& valores)
{
    Resultado rs;
    return Sentencia_ligada{sql, valores, &rs}.ejecuta() ? Items_codigo(rs, true) : QStringList();
}

} // namespace

// Sets the title only. The widgets are made in Al_cargar, which has to run before any of the other
// methods, since they use those widgets without checking them.
tmpDIVISION_IC::tmpDIVISION_IC(QWidget* padre) : Ventana_forma(QStringLiteral("tmpDIVISION_IC"), padre)
{
    setWindowTitle(QStringLiteral("Generación de traslados entre bodegas desde ingresos con costo"));
}

// Builds the widgets, connects them, fills the boxes from the database and draws the empty grid.
// Each widget gets a parent here or through its layout, and Qt deletes it with that parent.
void tmpDIVISION_IC::Al_cargar()
{
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    capa->addLayout(arriba);
    auto* izquierda = new QVBoxLayout;
    arriba->addLayout(izquierda, 1);

    frmINGRESO = new QGroupBox(QStringLiteral("           Ingreso con costo a distribuir (Origen)"), this);
    frmINGRESO->setObjectName(QStringLiteral("frmINGRESO"));
    auto* ingreso = new QGridLayout(frmINGRESO);
    TIPO = new QComboBox(frmINGRESO);
    TIPO->setObjectName(QStringLiteral("TIPO"));
    DOCUMENTO = new QLineEdit(frmINGRESO);
    DOCUMENTO->setObjectName(QStringLiteral("DOCUMENTO"));
    DOCUMENTO->setMaxLength(10);
    DOCUMENTO->setAlignment(Qt::AlignRight);
    // The top is the largest 32-bit integer, because Procesar casts the number to integer in its
    // SQL; its ten digits are also the maximum length. The validator limits typing only: setText,
    // as in Ultimo_autorizado, goes past it.
    DOCUMENTO->setValidator(new QIntValidator(0, 2147483647, DOCUMENTO));
    auto* ultimo = new QPushButton(QStringLiteral("&Ultimo autorizado"), frmINGRESO);
    ultimo->setObjectName(QStringLiteral("Ult_Autorizado"));
    auto* procesar = new QPushButton(QStringLiteral("&Procesar ingreso"), frmINGRESO);
    procesar->setObjectName(QStringLiteral("Procesar"));
    ingreso->addWidget(new QLabel(QStringLiteral("Tipo :"), frmINGRESO), 0, 0);
    ingreso->addWidget(TIPO, 0, 1, 1, 2);
    ingreso->addWidget(new QLabel(QStringLiteral("Documento :"), frmINGRESO), 1, 0);
    ingreso->addWidget(DOCUMENTO, 1, 1);
    ingreso->addWidget(ultimo, 2, 1);
    ingreso->addWidget(procesar, 2, 2);
    izquierda->addWidget(frmINGRESO);
    connect(ultimo, &QPushButton::clicked, this, &tmpDIVISION_IC::Ultimo_autorizado);
    connect(procesar, &QPushButton::clicked, this, &tmpDIVISION_IC::Procesar);

    frmBODEGA = new QGroupBox(QStringLiteral("          Recepción de mercadería (Destino)"), this);
    frmBODEGA->setObjectName(QStringLiteral("frmBODEGA"));
    auto* bodega = new QHBoxLayout(frmBODEGA);
    BODEGA_DESTINO = new QComboBox(frmBODEGA);
    BODEGA_DESTINO->setObjectName(QStringLiteral("BODEGA_DESTINO"));
    PORCENTAJE = new QLineEdit(frmBODEGA);
    PORCENTAJE->setObjectName(QStringLiteral("PORCENTAJE"));
    PORCENTAJE->setMaxLength(3);
    PORCENTAJE->setAlignment(Qt::AlignRight);
    // Three digits can be typed, up to 999; the real limit of 100 is checked in Agrega_destino.
    PORCENTAJE->setValidator(new QIntValidator(0, 999, PORCENTAJE));
    auto* nueva = new QPushButton(QStringLiteral("->"), frmBODEGA);
    nueva->setObjectName(QStringLiteral("cmdNewCol"));
    bodega->addWidget(new QLabel(QStringLiteral("Bodega :"), frmBODEGA));
    bodega->addWidget(BODEGA_DESTINO, 1);
    bodega->addWidget(PORCENTAJE);
    bodega->addWidget(new QLabel(QStringLiteral("%"), frmBODEGA));
    bodega->addWidget(nueva);
    izquierda->addWidget(frmBODEGA);
    // Closed until Procesar has loaded rows, since a percentage needs quantities to work on.
    frmBODEGA->setEnabled(false);
    connect(nueva, &QPushButton::clicked, this, &tmpDIVISION_IC::Agrega_destino);

    auto* filtro = new QGroupBox(QStringLiteral("          Familias a trabajar del ingreso (Filtro)"), this);
    filtro->setObjectName(QStringLiteral("frmFILTRO"));
    auto* capaFiltro = new QVBoxLayout(filtro);
    FAMILIA = new QListWidget(filtro);
    FAMILIA->setObjectName(QStringLiteral("FAMILIA"));
    capaFiltro->addWidget(FAMILIA);
    arriba->addWidget(filtro, 1);

    auto* distribucion = new QGroupBox(QStringLiteral("          Detalle de distribución ( Traslado entre bodegas )"), this);
    distribucion->setObjectName(QStringLiteral("DISTRIBUCION"));
    auto* capaDist = new QVBoxLayout(distribucion);
    DETALLE = new QTableWidget(distribucion);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->verticalHeader()->hide();
    capaDist->addWidget(DETALLE);
    // Sends the grid's events through eventFilter first, which is how the Insert key is caught.
    DETALLE->installEventFilter(this);
    capa->addWidget(distribucion, 1);
    // cellChanged also fires when Muestra fills the grid; without the mostrando_ test each redraw
    // would be taken for typing and start another redraw. Changes in the fixed columns are
    // ignored.
    connect(DETALLE, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (mostrando_ || col < FIJAS)
            return;
        // Grid column to destination index: with 4 fixed columns, column 5 is destination 1. Text
        // that is not a whole number converts to 0.
        modelo_.Pon_cantidad(fila, col - FIJAS, DETALLE->item(fila, col)->text().trimmed().toLongLong());
        // Redraws everything, because the pending quantity and its colour depend on the cell just
        // typed.
        Muestra();
    });

    auto* botones = new QToolBar(this);
    botones->setObjectName(QStringLiteral("Botones"));
    imprimir_ = botones->addAction(QStringLiteral("I&mprimir"));
    imprimir_->setObjectName(QStringLiteral("Imprimir"));
    imprimir_->setToolTip(QStringLiteral("Generación de traslados entre bodegas"));
    // Printing and generating stay off until an income is processed. Imprimir and Generar test
    // this same state at their start, so a direct call does nothing either.
    imprimir_->setEnabled(false);
    generar_ = botones->addAction(QStringLiteral("Genera&r"));
    generar_->setObjectName(QStringLiteral("Aceptar"));
    generar_->setEnabled(false);
    QAction* cancelar = botones->addAction(QStringLiteral("Cance&lar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    cancelar->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
    capa->addWidget(botones);
    Prepara_botones(botones, 24);
    QString imagen = QStringLiteral("CUSTOM10");
    Imagen_boton(imprimir_, imagen);
    connect(imprimir_, &QAction::triggered, this, &tmpDIVISION_IC::Imprimir);
    connect(generar_, &QAction::triggered, this, &tmpDIVISION_IC::Generar);
    connect(cancelar, &QAction::triggered, this, [this] { Cierra(); });

    const QString empresa = servicios().ID_EMPRESA();
    // Only active income types are offered, in order of code.
    TIPO->addItems(Items(QStringLiteral("Select CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO From IN_TIPO_INGRESO"
                                        " Where CODIGO_EMPRESA = $1 And ESTADO_TIPO_INGRESO = 'A' Order By 1"),
                         {empresa}));
    // Only active warehouses that do not belong to the working branch receive.
    BODEGA_DESTINO->addItems(Items(QStringLiteral("Select B.CODIGO_BODEGA, B.DESCRIPCION_BODEGA From IN_BODEGA B"
                                                  " Where B.CODIGO_EMPRESA = $1 And B.ESTADO_BODEGA = 'A' And Not Exists"
                                                  " (Select 1 From IN_BODEGA_SUCURSAL S Where S.CODIGO_EMPRESA = B.CODIGO_EMPRESA"
                                                  " And S.CODIGO_BODEGA = B.CODIGO_BODEGA And S.CODIGO_SUCURSAL = $2) Order By 1"),
                                   {empresa, servicios().ID_SUCURSAL()}));
    // Qt draws a check box only for an item that has a check state, so it is set even to unticked.
    // All start unticked, which makes the user choose families before Procesar goes on.
    for (const QString& f : Items(QStringLiteral("Select CODIGO_FAMILIA, DESCRIPCION_FAMILIA From IN_FAMILIA Where CODIGO_EMPRESA = $1"
                                                 " Order By 1"),
                                  {empresa})) {
        auto* item = new QListWidgetItem(f, FAMILIA);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // With no rows or destinations yet, this leaves the headings alone: 4 fixed columns plus the
    // pending one.
    Muestra();
}

// Looks up the income of the working branch that was authorised last, the higher number winning on
// equal dates, puts it in the boxes and goes on as if the user had pressed the process button. The
// families must still be ticked for that to succeed.
void tmpDIVISION_IC::Ultimo_autorizado()
{
    if (!frmINGRESO->isEnabled())
        return;
    Resultado rs;
    // A query that fails and a branch with no authorised income end in the same message.
    if (!Sentencia_ligada{QStringLiteral("Select CODIGO_TIPO_INGRESO, NUMERO_INGRESO From IN_INGRESO_ENC Where CODIGO_EMPRESA = $1"
                                         " And CODIGO_SUCURSAL = $2 And FECHA_AUTORIZO Is Not Null Order By FECHA_AUTORIZO Desc,"
                                         " NUMERO_INGRESO Desc Limit 1"),
                          {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()}, &rs}.ejecuta()
        || rs.eof()) {
        Mensaje_error(QStringLiteral("Para la sucursal de trabajo, no se encontro ningún ingreso autorizado"));
        return;
    }
    // Both boxes are filled before the call below, because Procesar takes its key from them and
    // not from parameters.
    TIPO->setCurrentIndex(Indice_codigo(TIPO, rs.texto(1).trimmed()));
    DOCUMENTO->setText(rs.texto(2).trimmed());
    Procesar();
}

// Checks the boxes, the families, the income and its lines in that order, and touches the model
// only when all have passed, so a refused try leaves the form ready for another. After a success
// the frame is disabled and a second call returns at once; otherwise the rows would be appended
// twice.
void tmpDIVISION_IC::Procesar()
{
    if (!frmINGRESO->isEnabled())
        return;
    // Beeps and moves to the first box that is missing, the type before the number.
    if (TIPO->currentIndex() < 0 || DOCUMENTO->text().trimmed().isEmpty()) {
        QApplication::beep();
        (TIPO->currentIndex() < 0 ? static_cast<QWidget*>(TIPO) : DOCUMENTO)->setFocus();
        return;
    }
    QStringList marcadas;
    for (int i = 0; i < FAMILIA->count(); ++i)
        if (FAMILIA->item(i)->checkState() == Qt::Checked)
            marcadas << Codigo_item(FAMILIA->item(i)->text());
    if (marcadas.isEmpty()) {
        Mensaje_error(QStringLiteral("No ha especificado familias a trabajar, NO PODRA DEFINIR DISTRIBUCION HASTA QUE SELECCIONE QUE "
                                     "FAMILIAS UTILIZARA."));
        FAMILIA->setFocus();
        return;
    }
    // Values $1 to $4 of both queries below, in this order. The number travels as text and is cast
    // to integer in the SQL.
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), Codigo_combo(TIPO), DOCUMENTO->text().trimmed()};
    Resultado rs;
    // An income counts as authorised when its authorisation date is filled. No row and a failed
    // query are refused alike.
    if (!Sentencia_ligada{QStringLiteral("Select 1 From IN_INGRESO_ENC Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                         " And CODIGO_TIPO_INGRESO = $3 And NUMERO_INGRESO = $4::integer And FECHA_AUTORIZO Is Not Null"),
                          llave, &rs}.ejecuta()
        || rs.eof()) {
        Mensaje_error(QStringLiteral("El ingreso que ha especificado NO EXISTE o NO ESTA AUTORIZADO, solo puede utilizar ingresos "
                                     "autorizados."));
        return;
    }
    QList<QVariant> valores = llave;
    // The families go as one text such as "A,B", which the query splits into an array; so it has
    // five parameters however many families are ticked.
    valores << marcadas.join(QLatin1Char(','));
    Resultado lineas;
    // The quantity to share out is the bought one plus the bonus. The order matters beyond the
    // display: the first row is the one whose warehouse and location Agrega_producto uses as
    // origin.
    if (!Sentencia_ligada{QStringLiteral("Select I.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO, I.CODIGO_BODEGA, I.CODIGO_UBICA, I.CODIGO_UM,"
                                         " I.CANTIDAD_PRODUCTO_UM + I.CANTIDAD_BONIFICADA_UM"
                                         "  From IN_INGRESO_DET I Join IN_PRODUCTO P Using (CODIGO_EMPRESA, CODIGO_PRODUCTO)"
                                         " Where I.CODIGO_EMPRESA = $1 And I.CODIGO_SUCURSAL = $2 And I.CODIGO_TIPO_INGRESO = $3"
                                         "   And I.NUMERO_INGRESO = $4::integer And P.CODIGO_FAMILIA = Any (string_to_array($5, ','))"
                                         " Order By I.CODIGO_BODEGA, I.CODIGO_UBICA, I.CODIGO_PRODUCTO, I.CODIGO_UM"),
                          valores, &lineas}.ejecuta()
        || lineas.eof()) {
        Mensaje_aviso(QStringLiteral("No se encontró productos relacionados, verifique el documento y las familias utilizadas."));
        return;
    }
    // Called without a position, Agrega_fila puts each line at the end, which keeps the order of
    // the query.
    for (; !lineas.eof(); lineas.siguiente())
        modelo_.Agrega_fila({lineas.texto(1).trimmed(), lineas.texto(2).trimmed(), lineas.texto(3).trimmed(),
                             lineas.texto(4).trimmed(), lineas.texto(5).trimmed(), lineas.texto(6).toDouble()});
    // Only the ticked families stay, fixed.
    for (int i = FAMILIA->count() - 1; i >= 0; --i)
        if (FAMILIA->item(i)->checkState() != Qt::Checked)
            delete FAMILIA->takeItem(i);
    // The rows were chosen by these families, so the ticks may no longer change.
    FAMILIA->setEnabled(false);
    // From here the income is fixed. These four states are what the other methods test to know
    // that there is something to work on.
    frmINGRESO->setEnabled(false);
    frmBODEGA->setEnabled(true);
    imprimir_->setEnabled(true);
    generar_->setEnabled(true);
    Muestra();
}

// Adds a destination column, or replaces the one the warehouse already has. The model works out a
// quantity for each row from its available one: at 50 %, 10 gives 5, and 7 gives 3.5, rounded to
// 4.
void tmpDIVISION_IC::Agrega_destino()
{
    if (BODEGA_DESTINO->currentIndex() < 0 || PORCENTAJE->text().trimmed().isEmpty()) {
        QApplication::beep();
        (BODEGA_DESTINO->currentIndex() < 0 ? static_cast<QWidget*>(BODEGA_DESTINO) : PORCENTAJE)->setFocus();
        return;
    }
    const int porcentaje = PORCENTAJE->text().trimmed().toInt();
    // Over 100 the focus just goes back to the box, without a message. 0 is accepted and gives a
    // column of zeros to be typed over.
    if (porcentaje > 100) {
        PORCENTAJE->setFocus();
        return;
    }
    const QString bodega = Codigo_combo(BODEGA_DESTINO);
    // A negative index means the warehouse has no column yet, and then nothing is asked. If it has
    // one, only the answer 6 (yes) goes on, because the quantities typed in that column are
    // replaced by calculated ones.
    if (modelo_.Destino_de(bodega) >= 0
        && Mensaje_confirmacion(QStringLiteral("La bodega que desea agregar ya existe, desea reemplazar la columna actual? (LAS "
                                               "CANTIDADES SERAN CALCULADAS NUEVAMENTE)"))
               != 6)
        return;
    modelo_.Pon_destino(bodega, porcentaje);
    Muestra();
}

// Takes the Insert key pressed in the grid and leaves every other event to the base class.
bool tmpDIVISION_IC::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DETALLE && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // With Shift held the key is not taken. Returning true below keeps the grid itself from
        // handling it as well.
        if (tecla->key() == Qt::Key_Insert && !(tecla->modifiers() & Qt::ShiftModifier)) {
            Agrega_producto();
            return true;
        }
    }
    return Ventana_forma::eventFilter(objeto, evento);
}

// Adds a product that the income did not bring. It asks for the code, checks it, inserts the row
// with nothing available, and only then asks for the quantity, so the user sees the new row while
// answering.
void tmpDIVISION_IC::Agrega_producto()
{
    const QString titulo = QStringLiteral("Agregar producto a la distribución");
    // Shows the error and gives the focus back to the grid, so that Insert can be pressed again
    // straight away.
    const auto rechaza = [this](const QString& mensaje) {
        Mensaje_error(mensaje);
        DETALLE->setFocus();
    };
    // The origin is the first row's, whichever row is active.
    const auto& filas = modelo_.filas();
    if (filas.isEmpty() || filas.first().bodega.isEmpty() || filas.first().ubicacion.isEmpty()) {
        rechaza(QStringLiteral("Seleccione un detalle que tenga información."));
        return;
    }
    // A cancelled box and one with only blanks both end up empty after trimming, and leave without
    // a message.
    const QString codigo =
        interaccion().entrada(titulo, QStringLiteral("Ingrese el código del producto a ingresar:"), QString()).trimmed();
    if (codigo.isEmpty())
        return;
    // One match is enough to refuse, whatever the warehouse or unit of that row. The comparison is
    // exact, upper and lower case included.
    for (const auto& f : filas)
        if (f.producto == codigo) {
            rechaza(QStringLiteral("El producto que desea distribuir, ya existe en los detalles. IMPOSIBLE AGREGAR ESTE PRODUCTO"));
            return;
        }
    const QString empresa = servicios().ID_EMPRESA();
    Resultado producto;
    if (!Sentencia_ligada{QStringLiteral("Select DESCRIPCION_PRODUCTO From IN_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
                          {empresa, codigo}, &producto}.ejecuta()
        || producto.eof()) {
        rechaza(QStringLiteral("El código de producto NO EXISTE."));
        return;
    }
    // The product's last unit by code (none: empty, which the transfer then refuses).
    Resultado unidad;
    // Stays empty when the product has no unit. With CAJ and UNI the descending order gives UNI.
    QString um;
    if (Sentencia_ligada{QStringLiteral("Select CODIGO_UM From IN_PRODUCTO_UM Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"
                                        " Order By CODIGO_UM Desc Limit 1"),
                         {empresa, codigo}, &unidad}.ejecuta()
        && !unidad.eof())
        um = unidad.texto(1).trimmed();
    // The new row takes the place of the active one, which moves down: with row 1 active out of
    // rows 0 and 1, it becomes row 1 and the old one row 2. With no active row it goes to the end.
    const int activa = DETALLE->currentRow();
    const int fila = activa >= 0 && activa < filas.size() ? activa : static_cast<int>(filas.size());
    modelo_.Agrega_fila({codigo, producto.texto(1).trimmed(), filas.first().bodega, filas.first().ubicacion, um, 0}, fila);
    Muestra();
    // The redraw replaced every cell, so the new row has to be made current again.
    DETALLE->setCurrentCell(fila, 0);
    // Whole units above 0, asked until given.
    for (;;) {
        const QString cantidad =
            interaccion().entrada(titulo, QStringLiteral("Ingrese la cantidad de producto a distribuir"), QString()).trimmed();
        bool numero = false;
        // "2.5", "tres" and an empty answer fail the conversion; "0" and "-4" convert but are not
        // above 0. A leading plus sign would convert, so it is refused by itself. The upper limit
        // is ten digits.
        const qint64 valor = cantidad.toLongLong(&numero);
        if (numero && valor > 0 && valor <= 9999999999LL && !cantidad.startsWith(QLatin1Char('+'))) {
            // Setting the available quantity also proposes the share of each destination already
            // there: 9 at 50 % gives 4.5, rounded to 5, and leaves 4 pending.
            modelo_.Pon_disponible(fila, static_cast<double>(valor));
            break;
        }
        Mensaje_error(QStringLiteral("Defina corectamente la cantidad a distribuir"));
    }
    Muestra();
    DETALLE->setCurrentCell(fila, 0);
    DETALLE->setFocus();
}

// Rebuilds the whole grid from the model, which is the only source of its figures. The columns are
// the 4 fixed ones, one per destination and the pending one last: two destinations make 7 columns,
// with the pending quantity in column 6.
void tmpDIVISION_IC::Muestra()
{
    // Held until the last cell is in place, so that the cellChanged signals of the filling are not
    // taken for typing.
    mostrando_ = true;
    const auto& filas = modelo_.filas();
    const auto& destinos = modelo_.destinos();
    // clear() removes the headings along with the cells, which is why they are set again below.
    DETALLE->clear();
    DETALLE->setRowCount(static_cast<int>(filas.size()));
    DETALLE->setColumnCount(FIJAS + static_cast<int>(destinos.size()) + 1);
    QStringList titulos{QStringLiteral("Producto"), QStringLiteral("Descripción"), QStringLiteral("UM"), QStringLiteral("Disponible")};
    for (int d = 0; d < destinos.size(); ++d)
        titulos << modelo_.Titulo(d);
    titulos << QStringLiteral("Pendiente");
    DETALLE->setHorizontalHeaderLabels(titulos);
    // Makes one cell and hands it to the grid, which then owns it; the returned pointer serves to
    // colour it. Items are editable by default, so the flag is removed where typing is not
    // allowed. From column 3 on the cells are numbers and align right.
    const auto celda = [this](int f, int c, const QString& texto, bool edita) {
        auto* item = new QTableWidgetItem(texto);
        if (!edita)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c >= FIJAS - 1)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DETALLE->setItem(f, c, item);
        return item;
    };
    for (int f = 0; f < filas.size(); ++f) {
        const auto& fila = filas.at(f);
        celda(f, 0, fila.producto, false);
        celda(f, 1, fila.descripcion, false);
        celda(f, 2, fila.unidad, false);
        celda(f, 3, QString::number(fila.disponible, 'f', 0), false);
        for (int d = 0; d < destinos.size(); ++d)
            celda(f, FIJAS + d, QString::number(destinos.at(d).cantidades.value(f)), true);
        // What is available less what goes to the destinations, for example 7 - 4 - 1 = 2. It is
        // calculated, so it cannot be typed.
        QTableWidgetItem* pendiente = celda(f, FIJAS + static_cast<int>(destinos.size()), QString::number(modelo_.Pendiente(f)), false);
        // The model decides the colour and this only translates it; Normal keeps the grid's own
        // text colour.
        switch (modelo_.Color_pendiente(f)) {
        case Distribucion_traslados::Color::Azul: pendiente->setForeground(Qt::blue); break;
        case Distribucion_traslados::Color::Rojo: pendiente->setForeground(Qt::red); break;
        case Distribucion_traslados::Color::Normal: break;
        }
    }
    mostrando_ = false;
}

// Nothing is written until every question has been answered with 6 (yes) and every check has
// passed. The work itself is done by Genera inside the transaction.
void tmpDIVISION_IC::Generar()
{
    if (!generar_->isEnabled())
        return;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de genera los traslados entre bodegas utilizando esta distribución???")) != 6)
        return;
    if (modelo_.destinos().isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que no ha definido las bodegas destino para los traslados"));
        return;
    }
    // The second question appears only when the distribution is incomplete.
    if (modelo_.Incompleta()
        && Mensaje_confirmacion(QStringLiteral("Se detectó que no existe una distribución completa, ESTA SEGURO DE GENERAR TRASLADOS CON "
                                               "ESTA INFORMACION?"))
               != 6)
        return;
    // There can be destinations and still no transfers, when all the quantities are 0, as with a
    // single destination at 0 %.
    if (modelo_.Traslados().isEmpty()) {
        Mensaje_aviso(QStringLiteral("No existen cantidades para generar traslados"));
        return;
    }
    QStringList mensajes;
    // A false result from the block means that nothing is saved, and the form stays as it was for
    // another try. The messages are emptied at the start of the block, so a repeated run could not
    // list documents twice.
    if (!En_transaccion([&] {
            mensajes.clear();
            return Genera(mensajes);
        }))
        return;
    // Committed: then the report of what was made.
    generar_->setEnabled(false);
    Mensaje_aviso(mensajes.join(QLatin1Char('\n')));
}

// Runs inside the transaction of Generar: reads the date, finds the receiving locations, executes
// the statements that the model lists, and composes the messages. Any false return abandons all
// the transfers, including those already written in this run.
bool tmpDIVISION_IC::Genera(QStringList& mensajes)
{
    const QString empresa = servicios().ID_EMPRESA();
    Resultado rs;
    Sentencia_ligada hoyContable;
    // The date is the server's, not the workstation's. A company without a parameter row counts as
    // one without accounting information, because coalesce turns the missing value into 0.
    hoyContable.agrega(QStringLiteral("Select getdate()::date, coalesce((Select (INFORMACION_CONTABLE = 'S')::int From IN_PARAMETRO"
                                      " Where CODIGO_EMPRESA = ") + hoyContable.valor(empresa) + QStringLiteral("), 0)"));
    if (hoyContable.lee(rs) != Lectura::Filas)
        return false;
    const QString hoy = rs.texto(1).left(10);
    const bool contable = rs.texto(2) == QLatin1String("1");
    // Taken once and kept: ubicas and numeros below have one entry per transfer in this same
    // order, and the steps refer to transfers by that index.
    const QList<Distribucion_traslados::Traslado> traslados = modelo_.Traslados();
    // The destination's only active location receives; with several, the reception chooses.
    QList<QVariant> ubicas;
    for (const auto& t : traslados) {
        Resultado u;
        QVariant ubica;
        // One query gives both answers: when the count is 1, the minimum is that only location. B3
        // with T1 active and T9 inactive gives T1; B5 with two active ones leaves the value null,
        // and so does a failed query.
        if (Sentencia_ligada{QStringLiteral("Select min(CODIGO_UBICA), count(*) From IN_UBICACION Where CODIGO_EMPRESA = $1"
                                            " And CODIGO_BODEGA = $2 And ESTADO_UBICA = 'A'"),
                             {empresa, t.destino}, &u}.ejecuta()
            && !u.eof() && u.texto(2).trimmed() == QLatin1String("1"))
            ubica = u.texto(1).trimmed();
        ubicas << ubica;
    }
    // Sent in the order every document save takes its locks (counters, ledger rows, lines).
    QStringList numeros(traslados.size());
    for (const auto& paso : Distribucion_traslados::Guardado(empresa, traslados, ubicas, hoy,
                                                             contable ? QVariant(hoy) : QVariant())) {
        Sentencia_ligada s;
        // Puts the numbers obtained so far into the statement, so the step that numbers a transfer
        // has to come before those that use its number.
        s.agrega(Distribucion_traslados::Con_numeros(paso.sql, numeros));
        // An index of 0 or more marks a counter step, which must return a row with the number of
        // that transfer. The others have a negative index and return nothing that is used.
        if (paso.numera >= 0) {
            Resultado n;
            if (s.lee(n) != Lectura::Filas) {
                Mensaje_error(QStringLiteral("No se puede determinar el correlativo para la bodega: ")
                              + traslados.at(paso.numera).origen
                              + QStringLiteral(", defina los correlativos e intenten nuevamente (NINGUNA INFORMACION FUE GRABADA)"));
                return false;
            }
            numeros[paso.numera] = n.texto(1).trimmed();
            continue;
        }
        if (!s.ejecuta()) {
            // The message is chosen by how the statement begins, so renaming that procedure in the
            // model means changing this text too. Whatever is not a header is reported as detail.
            Mensaje_error(paso.sql.startsWith(QLatin1String("CALL abc_in_traslado_bodega_enc"))
                              ? QStringLiteral("No se puede genera el encabezado del traslado entre bodega, VERIFIQUE LOS MENSAJES E "
                                               "INTENTE NUEVAMENTE (NINGUNA INFORMACION FUE GRABADA)")
                              : QStringLiteral("No se puede genera el detalle del traslado entre bodega, VERIFIQUE LOS MENSAJES E "
                                               "INTENTE NUEVAMENTE (NINGUNA INFORMACION FUE GRABADA)"));
            return false;
        }
    }
    // QHash keeps no order, so this list remembers the warehouses as they first appear and the
    // messages follow it.
    QStringList origenes;
    QHash<QString, QStringList> numerosOrigen;
    for (int i = 0; i < traslados.size(); ++i) {
        if (!origenes.contains(traslados.at(i).origen))
            origenes << traslados.at(i).origen;
        numerosOrigen[traslados.at(i).origen] << numeros.at(i);
    }
    // One line per origin, such as B1 with documents 1, 2. as_const keeps the loop from making a
    // copy of the shared list.
    for (const QString& o : std::as_const(origenes))
        mensajes << QStringLiteral("Para la bodega: ") + o + QStringLiteral(", se generó los siguientes documentos: ")
                        + numerosOrigen.value(o).join(QStringLiteral(", "));
    return true;
}

// Prints the distribution as the grid shows it, typed quantities included, whether or not the
// transfers have been generated.
void tmpDIVISION_IC::Imprimir()
{
    if (!imprimir_->isEnabled() || modelo_.filas().isEmpty())
        return;
    // The grid goes to the report as one text formula (JSON rows); the report's query reads it
    // as a bound value, so nothing typed in the grid reaches the statement's text.
    QJsonArray filas;
    for (int f = 0; f < modelo_.filas().size(); ++f) {
        const auto& fila = modelo_.filas().at(f);
        QStringList destinos;
        // Joins all the destinations of the row in one text, because their number varies and the
        // report's fields do not: "Bod: B3 - 50%: 5   Bod: B5 - 20%: 3". simplified() keeps each
        // title on one line.
        for (int d = 0; d < modelo_.destinos().size(); ++d)
            destinos << modelo_.Titulo(d).simplified() + QStringLiteral(": ")
                            + QString::number(modelo_.destinos().at(d).cantidades.value(f));
        // The numbers go as text already formatted like the grid's, so the report shows the same
        // digits.
        filas.append(QJsonObject{{QStringLiteral("producto"), fila.producto},
                                 {QStringLiteral("descripcion"), fila.descripcion},
                                 {QStringLiteral("um"), fila.unidad},
                                 {QStringLiteral("disponible"), QString::number(fila.disponible, 'f', 0)},
                                 {QStringLiteral("destinos"), destinos.join(QStringLiteral("   "))},
                                 {QStringLiteral("pendiente"), QString::number(modelo_.Pendiente(f))}});
    }
    // Wraps a text in single quotes and doubles those inside, so 1/2' becomes '1/2'''. The text is
    // a copy, and the caller's is not changed.
    const auto literal = [](QString texto) { return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    // Makes room for the two formulas before they are assigned by index.
    Dimensiona_parametros(2);
    Parametros_reporte().lista[0] =
        QStringLiteral("INGRESO=") + literal(Codigo_combo(TIPO) + QStringLiteral(" - ") + DOCUMENTO->text().trimmed());
    // The compact form writes the JSON without line breaks or indentation, and its single quotes
    // are doubled by literal.
    Parametros_reporte().lista[1] =
        QStringLiteral("DETALLE=") + literal(QString::fromUtf8(QJsonDocument(filas).toJson(QJsonDocument::Compact)));
    Imprime_reporte(QStringLiteral("IN_Distribucion_traslados"),
                    QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA()),
                    QStringLiteral("Generación de traslados entre bodegas"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}
