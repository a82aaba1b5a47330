// The sales document's header boxes and its tabs: their layout, and the tab shown with its focus.
#include "Forma_venta.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

#include "Caja_codigo.h"
#include "Forma_venta_interno.h"
#include "Grid.h"
#include "Pagos_documento.h"

using namespace Forma_venta_interno;

namespace {

// The grid layout that holds the widget, searched from a layout down.
QGridLayout* Rejilla_de(QLayout* capa, QWidget* w)
{
    // A null layout ends the search with null, so callers may pass m->layout() without testing it.
    // The caller must still handle a null result.
    if (!capa)
        return nullptr;
    // indexOf() sees only the layout's own items, so the grid returned holds the widget directly
    // and its cell can be read with getItemPosition().
    if (auto* g = qobject_cast<QGridLayout*>(capa); g && g->indexOf(w) >= 0)
        return g;
    // Goes down only through nested layouts. An item that is a widget gives no layout() here, so
    // whatever lies inside a group box's own layout is not reached.
    for (int i = 0; i < capa->count(); ++i)
        if (QLayout* l = capa->itemAt(i)->layout())
            if (QGridLayout* r = Rejilla_de(l, w))
                return r;
    return nullptr;
}

// The same depth-first search as Rejilla_de, for a row or column layout: the result is the one
// whose direct item is the widget, as replaceWidget() and removeWidget() need.
QBoxLayout* Caja_de(QLayout* capa, QWidget* w)
{
    if (!capa)
        return nullptr;
    if (auto* b = qobject_cast<QBoxLayout*>(capa); b && b->indexOf(w) >= 0)
        return b;
    for (int i = 0; i < capa->count(); ++i)
        if (QLayout* l = capa->itemAt(i)->layout())
            if (QBoxLayout* r = Caja_de(l, w))
                return r;
    return nullptr;
}

} // namespace

// Reworks the template's header for sales: hides what sales do not use, puts an editable number
// over the template's, and adds customer, salesperson and total. The widgets made here are
// children of Mantenimiento, which deletes them.
void Forma_venta::Diseno_encabezado_venta()
{
    QWidget* m = Mantenimiento;
    // Sales lines have no location.
    ubicacion()->hide();
    if (auto* lbl = m->findChild<QLabel*>(QStringLiteral("lblUBICACION")))
        lbl->hide();
    // The number's and the state's cells are looked up in this same grid further down, so the
    // date, the number and the state must share it, and it must exist.
    QGridLayout* capa = Rejilla_de(m->layout(), fecha());
    // The remarks are the rich text of their tab; the number is a box (typed for a manual series).
    for (QWidget* w : {static_cast<QWidget*>(observacion()), static_cast<QWidget*>(m->findChild<QLabel*>(QStringLiteral("lblOBSERVACION"))),
                       static_cast<QWidget*>(numero())})
        if (w)
            w->hide();
    // Two names lead to this box: its object name is the document's own number column, while
    // cuadros_ knows it by the fixed key NUMERO_FACTURA whatever that column is called.
    auto* NUMERO_FACTURA = new QLineEdit(m);
    NUMERO_FACTURA->setObjectName(descripcion().columnaNumero);
    NUMERO_FACTURA->setMaxLength(10);
    NUMERO_FACTURA->setAlignment(Qt::AlignRight);
    NUMERO_FACTURA->setFont(numero()->font());
    Caja_numero(NUMERO_FACTURA, {.decimales = 0, .esLong = true});
    Caja_selecciona(NUMERO_FACTURA);
    cuadros_.pon(QStringLiteral("NUMERO_FACTURA"), NUMERO_FACTURA);
    int fila = 0, col = 0, filas = 0, cols = 0;
    // Hiding a widget does not take it out of its layout, so the hidden number still has a cell to
    // read. The new box goes into that same cell.
    capa->getItemPosition(capa->indexOf(numero()), &fila, &col, &filas, &cols);
    capa->addWidget(NUMERO_FACTURA, fila, col);
    // Signals stay blocked while the states are refilled. Otherwise clear() and the first
    // addItem() would change the current index and run whatever listens to the combo.
    estado()->blockSignals(true);
    estado()->clear();
    for (const Estado& e : std::as_const(v_.estados))
        estado()->addItem(e.caja);
    estado()->blockSignals(false);

    // Customer and salesperson below the state, each with its name and pick list.
    const auto caja = [&](const char* nombre, const char* titulo, int largo, int indice) {
        const QString n = QString::fromLatin1(nombre);
        auto* lbl = Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + n, m);
        auto* e = new QLineEdit(m);
        e->setObjectName(n);
        lbl->setBuddy(e);   // the required checks name the box by its caption
        e->setMaxLength(largo);
        // mid(7) drops the "CODIGO_" prefix: CODIGO_CLIENTE gives desCLIENTE and CODIGO_VENDEDOR
        // gives desVENDEDOR. A name without that seven-letter prefix would be cut wrongly.
        auto* des = Etiqueta_documento(QString(), QStringLiteral("des") + n.mid(7), m);
        // With an ignored width the label takes the room there is, so a long name cannot widen the
        // form.
        des->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* icono = Icono_lista(m);
        icono->setObjectName(QStringLiteral("CONLIS_") + QString::number(indice));
        Caja_selecciona(e);
        // The number given as indice both names the icon (CONLIS_2 for the customer, CONLIS_4 for
        // the salesperson) and picks the list to open. The inner lambda copies it, because it runs
        // long after this one has returned.
        Caja_lista(e, {lbl, des, icono}, [this, indice] { cliente_.Lista_propia(indice); });
        // rowCount() is the first row after those in use, so each call adds its own row: the
        // customer, called first, stands above the salesperson.
        const int f = capa->rowCount();
        capa->addWidget(lbl, f, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(icono);
        h->addWidget(e, 1);
        capa->addLayout(h, f, 1);
        capa->addWidget(des, f, 2, 1, 4);
        cuadros_.pon(n, e);
        cuadros_.pon(des);
        cuadros_.pon(icono);
        return e;
    };
    QLineEdit* cliente = caja("CODIGO_CLIENTE", "Cliente :", 10, 2);
    cliente->setAlignment(Qt::AlignRight);
    Caja_numero(cliente, {.decimales = 0, .esLong = true});
    connect(cliente, &QLineEdit::editingFinished, this, [this] { cliente_.Confirma_cliente(); });
    // Any key typed in the customer empties the tax number: it belongs to the customer being typed.
    // A new document empties the name and address printed with it too (a stored one keeps them
    // until its change is answered and saved).
    connect(cliente, &QLineEdit::textEdited, this, [this] {
        // textEdited comes only from the user's typing, not from setText(), so filling the boxes
        // from a stored document does not empty the tax number. The box belongs to the invoicing
        // tab, hence the lookup at the time of typing.
        if (QLineEdit* nit = campo(QStringLiteral("NIT_CLIENTE")))
            nit->clear();
        if (modo() != MODO_AGREGAR)
            return;
        cliente_.nit_editado();
        // Looked up by name and tested, so a box that this form does not have is skipped.
        for (const char* n : {"NOMBRE_FACTURA", "DIRECCION_FACTURA", "TELEFONO_CLIENTE"})
            if (auto* caja = findChild<QLineEdit*>(QString::fromLatin1(n)))
                caja->clear();
    });
    QLineEdit* vendedor = caja("CODIGO_VENDEDOR", "Vendedor :", 5, 4);
    Caja_mayusculas(vendedor);
    connect(vendedor, &QLineEdit::editingFinished, this, [this] { cliente_.Vendedor_cambio(); });

    // The document's total, large, beside the state.
    auto* lblTotal = Etiqueta_documento(QStringLiteral("TOTAL Documento :"), QStringLiteral("lblMONTO_TOTAL"), m);
    auto* total = Etiqueta_documento(QStringLiteral("0.00"), QStringLiteral("MONTO_TOTAL"), m);
    QFont grande = total->font();
    grande.setBold(true);
    // Relative to the form's font: 10 points become 16.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    total->setFont(grande);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label does not paint its own background by default. Without this the dark Window colour
    // set below would not show, and the white text would stand on the form's colour.
    total->setAutoFillBackground(true);
    QPalette p = total->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, Qt::white);
    total->setPalette(p);
    // fila is used again, now for the state's row: the caption goes in column 2 and the total
    // across columns 3 and 4.
    capa->getItemPosition(capa->indexOf(estado()), &fila, &col, &filas, &cols);
    capa->addWidget(lblTotal, fila, 2);
    capa->addWidget(total, fila, 3, 1, 2);
    cuadros_.pon(total);
}

// Puts the tab widget where the lines' frame was and makes that frame the first tab. The pages are
// built before the signals are connected, because the connections and the hiding below look up
// boxes that the pages create.
void Forma_venta::Diseno_pestanas()
{
    QWidget* m = Mantenimiento;
    auto* frmDET = m->findChild<QGroupBox*>(QStringLiteral("frmDET"));
    QBoxLayout* capa = Caja_de(m->layout(), frmDET);
    FAC_FACTURA = new QTabWidget(m);
    FAC_FACTURA->setObjectName(QStringLiteral("FAC_FACTURA"));
    // Must come before addTab() takes the frame, while the layout still holds it. replaceWidget()
    // hands back the old layout item, which the caller owns; deleting it leaves frmDET itself
    // alive.
    delete capa->replaceWidget(frmDET, FAC_FACTURA);
    capa->setStretchFactor(FAC_FACTURA, 1);
    frmDET->setTitle(QString());
    FAC_FACTURA->addTab(frmDET, QStringLiteral("(F5) Mercadería"));
    FAC_FACTURA->addTab(Pestana_facturacion(), QStringLiteral("(F6) Facturación"));
    FAC_FACTURA->addTab(Pestana_descuentos(), QStringLiteral("(F7) Descuentos"));
    FAC_FACTURA->addTab(Pestana_auditoria(), QStringLiteral("(F8) Auditoría"));
    FAC_FACTURA->addTab(montos_.pestana(), QStringLiteral("(F9) Totales"));
    FAC_FACTURA->addTab(Pestana_observaciones(), QStringLiteral("(F10) Observaciones"));
    // orden_ runs parallel to the tabs: position i says what tab i is. Every optional tab below
    // must be appended to both together and in the same order, or Muestra_pestana would treat one
    // tab as another. With payments but no reservation PAGOS is at 6; with both it is at 7.
    orden_ = {MERCADERIA, FACTURACION, DESCUENTOS, AUDITORIA, TOTALES, OBSERVACIONES};
    if (v_.reserva) {
        FAC_FACTURA->addTab(v_.reserva(), QStringLiteral("(F11) Reserva"));
        orden_ << RESERVA;
    }
    if (v_.conPagos) {
        // The caption's key follows the position: the payments take F11 when there is no
        // reservation tab and move to F12 when there is.
        FAC_FACTURA->addTab(cobros_.pestana(objectName()), v_.reserva ? QStringLiteral("(F12) Pagos") : QStringLiteral("(F11) Pagos"));
        orden_ << PAGOS;
    }
    if (!v_.devolucion.isEmpty()) {
        // A return tab with a title but no content of its own shows the placeholder.
        // Habilita_pagos then leaves its enabled state alone.
        FAC_FACTURA->addTab(v_.devolucionContenido ? v_.devolucionContenido() : Proximamente(), v_.devolucion);
        orden_ << DEVOLUCION;
    }
    // Closed from the start; Habilita_pagos opens it once the document is stored and its condition
    // is cash.
    FAC_FACTURA->setTabEnabled(indice(PAGOS), false);
    // Connected after the tabs are added: the first addTab() already makes a tab current, and that
    // would run Muestra_pestana on a half-built form.
    connect(FAC_FACTURA, &QTabWidget::currentChanged, this, [this](int i) { Muestra_pestana(i); });
    // activated comes only from a choice by the user, so setting the condition from code while a
    // document is read does not count as a change of condition.
    connect(lista_(QStringLiteral("CODIGO_CONDICION")), &QComboBox::activated, this, [this] { cobros_.condicion_cambio(); });
    // What a document without payment conditions or destination does not show.
    QStringList ocultos;
    if (v_.catalogos.condiciones.isEmpty())
        ocultos << QStringLiteral("CODIGO_CONDICION");
    if (!v_.destino)
        ocultos << QStringLiteral("EXPORTACION") << QStringLiteral("NUMERO_PEDIDO") << QStringLiteral("CORR_RESERVA");
    for (const QString& n : std::as_const(ocultos)) {
        // Hidden, not removed: code that looks these up by name still finds them.
        cuadros_.cuadro(n)->hide();
        if (auto* lbl = m->findChild<QLabel*>(QStringLiteral("lbl") + n))
            lbl->hide();
    }
    if (auto* nota = m->findChild<QLabel*>(QStringLiteral("lblNota")))
        nota->setText(QStringLiteral("** Shift+Del = Elimina línea"));
    connect(grid(), &Grid::cambio, this, [this](int col, int fila) {
        // Stops the recalculation from calling itself if cambio_cantidad() writes to the grid and
        // cambio fires again. Being static, the flag is shared by all open forms of this class.
        // Changes in other columns, in rows below 1 or during a read are ignored.
        static bool dentro = false;
        if (dentro || col != descripcion().columnas.cantidad || fila < 1 || leyendo_)
            return;
        // Puts the flag back on every way out of the lambda, an exception included; left at true,
        // later quantity changes would be ignored.
        const QScopedValueRollback<bool> guarda(dentro, true);
        lineas().cambio_cantidad(fila);
    });
}

// Builds the page without a parent; addTab() takes ownership of it. The running fila lays out the
// rows: tax number in 0, name and address in 1 and 2, the combos in 3 to 5, the origin labels in 6
// and 7, so the stretch falls on the empty row 8.
QWidget* Forma_venta::Pestana_facturacion()
{
    auto* w = new QWidget;
    auto* capa = new QGridLayout(w);
    auto* lblNIT = Etiqueta_documento(QStringLiteral("N.I.T. :"), QStringLiteral("lblNIT_CLIENTE"), w);
    auto* nit = new QLineEdit(w);
    nit->setObjectName(QStringLiteral("NIT_CLIENTE"));
    nit->setMaxLength(25);
    QFont f = nit->font();
    f.setPointSizeF(f.pointSizeF() * 1.2);
    nit->setFont(f);
    Caja_mayusculas(nit);
    Caja_selecciona(nit);
    auto* icono = Icono_lista(w);
    icono->setObjectName(QStringLiteral("CONLIS_3"));
    Caja_lista(nit, {lblNIT, icono}, [this] { cliente_.Lista_propia(3); });
    connect(nit, &QLineEdit::editingFinished, this, [this] { cliente_.Confirma_nit(); });
    cuadros_.pon(nit);
    cuadros_.pon(icono);
    capa->addWidget(lblNIT, 0, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(icono);
    h->addWidget(nit, 1);
    capa->addLayout(h, 0, 1);
    int fila = 1;
    for (const auto& [nombre, titulo] : {std::pair{"NOMBRE_FACTURA", "Nombre a imprimir en factura :"},
                                         std::pair{"DIRECCION_FACTURA", "Dirección a imprimir en factura :"}}) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(80);
        Caja_selecciona(e);
        cuadros_.pon(e);
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + e->objectName(), w), fila, 0);
        capa->addWidget(e, fila++, 1, 1, 3);
    }
    for (const auto& [nombre, titulo] : {std::pair{"EXPORTACION", "Destino de mercadería :"},
                                         std::pair{"CODIGO_CONDICION", "Condición de pago :"},
                                         std::pair{"CODIGO_NIVEL_PRECIO", "Nivel de precio :"}}) {
        auto* c = new QComboBox(w);
        c->setObjectName(QString::fromLatin1(nombre));
        // The width comes from the 16 characters set next, not from the longest item, so long
        // descriptions do not stretch the page.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(16);
        cuadros_.pon(c);
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + c->objectName(), w), fila, 0);
        capa->addWidget(c, fila++, 1);
    }
    lista_(QStringLiteral("EXPORTACION"))->addItems({QStringLiteral("N: Nacional"), QStringLiteral("S: Exportación")});
    connect(lista_(QStringLiteral("EXPORTACION")), &QComboBox::activated, this,
            [this] { cliente_.Sensible_lista(lista_(QStringLiteral("EXPORTACION")), QStringLiteral("EXPORTACION"), 1); });
    // The origin's label keeps its name whatever its caption says.
    for (const auto& [nombre, titulo] : {std::pair{QStringLiteral("NUMERO_PEDIDO"), v_.tituloOrigen},
                                         std::pair{QStringLiteral("CORR_RESERVA"), QStringLiteral("Corr. Reserva :")}}) {
        // The value label carries the plain name and its caption the same name with "lbl" in
        // front. Diseno_pestanas relies on that pair to hide both.
        auto* l = Etiqueta_documento(QString(), nombre, w);
        cuadros_.pon(l);
        capa->addWidget(Etiqueta_documento(titulo, QStringLiteral("lbl") + l->objectName(), w), fila, 0);
        capa->addWidget(l, fila++, 1);
    }
    capa->setColumnStretch(3, 1);
    capa->setRowStretch(fila, 1);
    return w;
}

// The three percentages are only shown: read-only, and passed over by the Tab key. What the user
// types here is the discount's identifier, confirmed when the box is left or Enter is pressed.
QWidget* Forma_venta::Pestana_descuentos()
{
    auto* w = new QWidget;
    auto* capa = new QGridLayout(w);
    int fila = 0;
    for (const auto& [nombre, titulo] : {std::pair{"DESCUENTO_CLIENTE", "% Del cliente :"},
                                         std::pair{"DESCUENTO_DISPOSITIVO", "% Dispositivo :"},
                                         std::pair{"DESCUENTO_TRANSACCION", "% Aplicado en transacción :"}}) {
        auto* e = new QLineEdit(QStringLiteral("0.000"), w);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        // Seven characters hold up to 100.000; the width below is measured on nine, which leaves
        // room for the box's frame.
        e->setMaxLength(7);
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000")));
        cuadros_.pon(e);
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + e->objectName(), w), fila, 0);
        capa->addWidget(e, fila++, 1);
    }
    auto* id = new QLineEdit(w);
    id->setObjectName(QStringLiteral("CODIGO_DESCUENTO"));
    id->setMaxLength(30);
    id->setEchoMode(QLineEdit::Password);
    connect(id, &QLineEdit::editingFinished, this, [this] { cliente_.Confirma_descuento(); });
    cuadros_.pon(id);
    capa->addWidget(Etiqueta_documento(QStringLiteral("Identificador del descuento :"), QStringLiteral("lblCODIGO_DESCUENTO"), w), fila, 0);
    capa->addWidget(id, fila, 1, 1, 2);
    auto* estadoDisp = Etiqueta_documento(QString(), QStringLiteral("ESTADO_DISP"), w);
    cuadros_.pon(estadoDisp);
    capa->addWidget(Etiqueta_documento(QStringLiteral("Estado :"), QStringLiteral("lblESTADO_DISP"), w), fila, 3);
    // fila advances only here because the identifier and its state share one row. The three
    // description lines then take rows 4 to 6.
    capa->addWidget(estadoDisp, fila++, 4);
    for (int i = 0; i < 3; ++i) {
        auto* d = Etiqueta_documento(QString(), QStringLiteral("DESCRIPCION_%1").arg(i), w);
        cuadros_.pon(d);
        capa->addWidget(d, fila++, 0, 1, 5);
    }
    capa->setColumnStretch(5, 1);
    capa->setRowStretch(fila, 1);
    return w;
}

QWidget* Forma_venta::Pestana_auditoria()
{
    auto* w = new QWidget;
    auto* capa = new QGridLayout(w);
    // The template's audit frame (creation and posting), shown here, then the cancellation.
    if (auto* frmAUDIT = Mantenimiento->findChild<QGroupBox*>(QStringLiteral("frmAUDIT"))) {
        // The frame leaves its old layout before it changes parent. If no box layout holds it
        // there is nothing to take out.
        if (QBoxLayout* anterior = Caja_de(Mantenimiento->layout(), frmAUDIT))
            anterior->removeWidget(frmAUDIT);
        frmAUDIT->setParent(w);
        // setParent() hides a widget, so the frame has to be shown again.
        frmAUDIT->setVisible(true);
        capa->addWidget(frmAUDIT, 0, 0, 1, 2);
    }
    auto* frmCANCELA = new QGroupBox(QStringLiteral("Cancelación"), w);
    auto* c = new QGridLayout(frmCANCELA);
    int fila = 0;
    for (const auto& [nombre, titulo] : {std::pair{"FECHA_CANCELO", "Fecha "}, std::pair{"USUARIO_CANCELO", "Usuario "},
                                         std::pair{"VALOR_MOTIVO", "Motivo de cancelación :"},
                                         std::pair{"OBS_CANCELACION", "Observaciones en cancelación :"}}) {
        auto* l = Etiqueta_documento(QString(), QString::fromLatin1(nombre), frmCANCELA);
        cuadros_.pon(l);
        c->addWidget(new QLabel(QString::fromUtf8(titulo), frmCANCELA), fila, 0);
        c->addWidget(l, fila++, 1);
    }
    capa->addWidget(frmCANCELA, 1, 0, 1, 2);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(1, 1);
    return w;
}

QWidget* Forma_venta::Pestana_observaciones()
{
    auto* w = new QWidget;
    auto* capa = new QVBoxLayout(w);
    OBSERVACION_FACTURA = new QTextEdit(w);
    OBSERVACION_FACTURA->setObjectName(QStringLiteral("OBSERVACION_FACTURA"));
    OBSERVACION_FACTURA->setAcceptRichText(true);
    // Tab moves on to the next widget instead of writing a tab character into the remarks.
    OBSERVACION_FACTURA->setTabChangesFocus(true);
    capa->addWidget(OBSERVACION_FACTURA, 1);
    return w;
}

QWidget* Forma_venta_interno::Proximamente()
{
    auto* w = new QLabel(QStringLiteral("Disponible próximamente"));
    w->setObjectName(QStringLiteral("PROXIMAMENTE"));
    w->setAlignment(Qt::AlignCenter);
    return w;
}

// Runs both when called directly and from the tab widget's currentChanged. A call for another tab
// only switches to it, and the signal brings control back with the index already current, so the
// work below is done once.
void Forma_venta::Muestra_pestana(int indice)
{
    if (!FAC_FACTURA)
        return;
    if (FAC_FACTURA->currentIndex() != indice) {
        FAC_FACTURA->setCurrentIndex(indice);   // comes back here through its signal
        return;
    }
    // A position outside orden_, such as the -1 of a tab widget without a current tab, counts as
    // the lines' tab.
    const Pestana p = orden_.value(indice, MERCADERIA);
    // The payments of a document whose lines are not wholly reserved wait: back to its lines.
    if (p == PAGOS && !leyendo_ && !cobros_.puerta()) {
        // This switch raises the signal again, so the nested call has already read the lines' tab
        // and set its focus when this one returns. Returning here keeps the refused payments tab
        // from being read.
        FAC_FACTURA->setCurrentIndex(this->indice(MERCADERIA));
        return;
    }
    Lee_pestana(indice);
    // Called for every tab, not only for the payments: leaving them passes false. A disabled
    // payments tab also counts as not shown.
    if (pagos())
        pagos()->Muestra(p == PAGOS && FAC_FACTURA->isTabEnabled(indice));
    // During a read the focus stays where it is, and on the payments tab it is not set here.
    if (leyendo_ || p == PAGOS)
        return;
    QWidget* foco = nullptr;
    // Tabs without a case, such as the audit and the return, leave foco null and the focus
    // unchanged.
    switch (p) {
    case MERCADERIA: foco = producto(); break;
    case FACTURACION: foco = campo(QStringLiteral("NIT_CLIENTE")); break;
    case DESCUENTOS: foco = campo(QStringLiteral("CODIGO_DESCUENTO")); break;
    case TOTALES: foco = lista_(QStringLiteral("CODIGO_MONEDA")); break;
    case OBSERVACIONES: foco = OBSERVACION_FACTURA; break;
    case RESERVA: foco = v_.focoReserva ? v_.focoReserva() : nullptr; break;
    default: break;
    }
    // Skips a disabled box, and moves no focus while the form is not yet on screen.
    if (foco && foco->isEnabled() && isVisible())
        foco->setFocus();
}

// Takes the mode from its argument, which hides the method modo() in this body. A new or
// unnumbered document has these tabs closed; a stored credit document opens the reservation but
// not the payments. If the tab being shown is disabled, Qt moves to another one and
// Muestra_pestana runs.
void Forma_venta::Habilita_pagos(int modo)
{
    // A stored document of a cash condition; never while it is being added. The reservation goes
    // with it: a new document is saved before it is reserved.
    const bool guardado = modo != MODO_AGREGAR && !numeroDocumento().isEmpty();
    // The condition is asked for only when the document is stored, because && stops at a false
    // guardado.
    FAC_FACTURA->setTabEnabled(indice(PAGOS), guardado && cobros_.contado());
    if (indice(RESERVA) >= 0)
        FAC_FACTURA->setTabEnabled(indice(RESERVA), guardado);
    // Only a return tab with real content follows the document; the placeholder stays as it was
    // added.
    if (indice(DEVOLUCION) >= 0 && v_.devolucionContenido)
        FAC_FACTURA->setTabEnabled(indice(DEVOLUCION), guardado);
}

