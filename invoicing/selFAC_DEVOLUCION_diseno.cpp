// The return form's design: the entry row's boxes (receiving warehouse, goods state, percentage),
// the tabs (the sales data with the invoice, the applicable value), the complete-return tool and
// the keys F5 to F10.
#include "selFAC_DEVOLUCION.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Caja_codigo.h"
#include "Catalogo_iconos.h"
#include "Grid.h"
#include "Lineas_devolucion.h"
#include "Marco_venta.h"
#include "selFAC_DEVOLUCION_comun.h"

using namespace selFAC_DEVOLUCION_comun;

namespace {

// A combo that tells before its list drops down (the invoice numbers are read then).
class Combo_desplegable : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> alDesplegar;
    void showPopup() override
    {
        if (alDesplegar)
            alDesplegar();
        QComboBox::showPopup();
    }
};

} // namespace

// --- Design -------------------------------------------------------------------------------------

void selFAC_DEVOLUCION::Controles_linea(QGridLayout* capa, int& fila, bool antes)
{
    QWidget* padre = capa->parentWidget() ? capa->parentWidget() : Mantenimiento;
    const auto combo = [&](QComboBox*& c, const char* nombre, const char* titulo) {
        auto* lbl = Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + QString::fromLatin1(nombre), padre);
        c = new QComboBox(padre);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        lbl->setBuddy(c);
        capa->addWidget(lbl, fila, 0);
    };
    if (antes) {
        combo(CODIGO_BODEGA, "CODIGO_BODEGA", "Bodega que recibe mercadería :");
        capa->addWidget(CODIGO_BODEGA, fila++, 1, 1, 3);
        connect(CODIGO_BODEGA, &QComboBox::currentIndexChanged, this, [this] { Bodega_elegida(); });
        return;
    }
    // The goods' state and the percentage share one row, as a sale's price boxes do: the grid
    // keeps its rows on a small screen.
    combo(VALOR_MOTIVO_DET, "VALOR_MOTIVO_DET", "Estado en que devuelven la mercadería :");
    auto* lbl = Etiqueta_documento(QStringLiteral("% Aplicable :"), QStringLiteral("lblPORCENTAJE_APLICADO"), padre);
    PORCENTAJE_APLICADO = new QLineEdit(padre);
    PORCENTAJE_APLICADO->setObjectName(QStringLiteral("PORCENTAJE_APLICADO"));
    PORCENTAJE_APLICADO->setMaxLength(7);
    PORCENTAJE_APLICADO->setAlignment(Qt::AlignRight);
    // Wide enough for "100.000" with the frame's margins, never wider.
    {
        QStyleOptionFrame opcion;
        opcion.initFrom(PORCENTAJE_APLICADO);
        const QSize texto(PORCENTAJE_APLICADO->fontMetrics().horizontalAdvance(QStringLiteral("00000.000")),
                          PORCENTAJE_APLICADO->fontMetrics().height());
        PORCENTAJE_APLICADO->setFixedWidth(
            PORCENTAJE_APLICADO->style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, texto, PORCENTAJE_APLICADO).width());
    }
    PORCENTAJE_APLICADO->setToolTip(
        QStringLiteral("Determina cuánto del valor del producto devuelto (en porcentaje) le será reconocido al cliente"));
    Caja_numero(PORCENTAJE_APLICADO, {.decimales = 3});
    Caja_selecciona(PORCENTAJE_APLICADO);
    connect(PORCENTAJE_APLICADO, &QLineEdit::editingFinished, this, [this] {
        PORCENTAJE_APLICADO->setText(Porcentaje(PORCENTAJE_APLICADO->text()));
    });
    lbl->setBuddy(PORCENTAJE_APLICADO);
    auto* maximo = Etiqueta_documento(QString(), QStringLiteral("PORCENTAJE_MAXIMO"), padre);
    auto* h = new QHBoxLayout;
    h->addWidget(VALOR_MOTIVO_DET);
    h->addWidget(lbl);
    h->addWidget(PORCENTAJE_APLICADO);
    h->addWidget(Etiqueta_documento(QStringLiteral("(%) Máximo :"), QStringLiteral("lblPORCENTAJE_MAXIMO"), padre));
    h->addWidget(maximo);
    h->addStretch(1);
    capa->addLayout(h, fila++, 1, 1, 3);
}

void selFAC_DEVOLUCION::Diseno()
{
    Forma_venta::Diseno();
    // The returns' tabs: the billing tab becomes the sales data (with the invoice), the discounts
    // and payments are not a return's, and the applicable value comes last.
    QTabWidget* t = pestanas().tabs();
    const QSignalBlocker bloqueo(t);
    const int venta = pestanas().indice(FACTURACION);
    QWidget* facturacion = t->widget(venta);
    t->removeTab(venta);
    t->insertTab(venta, Pestana_venta(facturacion), QStringLiteral("(F6) Información de venta"));
    t->setTabVisible(pestanas().indice(DESCUENTOS), false);
    t->setTabVisible(pestanas().indice(PAGOS), false);
    t->setTabText(pestanas().indice(AUDITORIA), QStringLiteral("(F7) Auditoría"));
    t->setTabText(pestanas().indice(TOTALES), QStringLiteral("(F8) Valor estadístico"));
    t->setTabText(pestanas().indice(OBSERVACIONES), QStringLiteral("(F9) Observaciones"));
    const int aplicable = t->addTab(Pestana_aplicable(), QStringLiteral("(F10) Valor aplicable"));
    // The applicable total stands beside the document's at the frame's foot; on its own tab it
    // takes the document total's place.
    Marco_venta::Total_pie(Mantenimiento, QStringLiteral("TOTAL_APLICADO"), QStringLiteral("TOTAL Aplicable :"));
    const auto pie = [this, aplicable] {
        if (QWidget* documento = findChild<QWidget*>(QStringLiteral("pieMONTO_TOTAL")))
            documento->setVisible(pestanas().tabs()->currentIndex() != aplicable);
    };
    // The lines read when their tab is shown: the complete return is offered only to a return without them.
    connect(t, &QTabWidget::currentChanged, this, [this, pie](int i) {
        pie();
        if (i == pestanas().indice(MERCADERIA))
            Analiza_devolucion_pendiente();
    });
    // The location box of the entry is the receiving warehouse's.
    lineas()->entrada()->ubicacion()->show();
    if (auto* lbl = Mantenimiento->findChild<QLabel*>(QStringLiteral("lblUBICACION"))) {
        lbl->setText(QStringLiteral("Ubicación de mercadería :"));
        lbl->show();
    }
    // The cost kind beside the state.
    for (QGridLayout* capa : Mantenimiento->findChildren<QGridLayout*>()) {
        const int i = capa->indexOf(encabezado()->estado());
        if (i < 0)
            continue;
        int fila = 0, col = 0, filas = 0, cols = 0;
        capa->getItemPosition(i, &fila, &col, &filas, &cols);
        auto* lbl = Etiqueta_documento(QStringLiteral("Costo a registrar :"), QStringLiteral("lblCOSTO_A_DEVOLVER"), Mantenimiento);
        COSTO_A_DEVOLVER = new QComboBox(Mantenimiento);
        COSTO_A_DEVOLVER->setObjectName(QStringLiteral("COSTO_A_DEVOLVER"));
        COSTO_A_DEVOLVER->addItems({QStringLiteral("A: Actual"), QStringLiteral("O: Original")});
        COSTO_A_DEVOLVER->setCurrentIndex(-1);
        lbl->setBuddy(COSTO_A_DEVOLVER);
        capa->addWidget(lbl, capa->rowCount(), 0);
        capa->addWidget(COSTO_A_DEVOLVER, capa->rowCount() - 1, 1);
        break;
    }
    // The grid's cells changed by the user: this form's own rules (the goods state and place of
    // the associated lines), not the sales kind's.
    disconnect(lineas()->grid(), &Grid::cambio, this, nullptr);
    connect(lineas()->grid(), &Grid::cambio, this, [this](int col, int fila) {
        static bool dentro = false;
        if (dentro || leyendoDev_)
            return;
        const QScopedValueRollback<bool> guarda(dentro, true);
        Entrada_linea* e = lineas()->entrada();
        const Lineas_devolucion::Entrada valores{e->unidad()->text().trimmed(), e->cantidad()->text(), PORCENTAJE_APLICADO->text(),
                                                 VALOR_MOTIVO_DET->currentText(), Codigo(CODIGO_BODEGA), Codigo(e->ubicacion())};
        Lineas().Cambio_celda(col, fila, valores);
    });
}

QWidget* selFAC_DEVOLUCION::Pestana_venta(QWidget* anterior)
{
    auto* w = new QWidget;
    auto* capa = new QVBoxLayout(w);
    auto* grupo = new QGroupBox(QStringLiteral("Factura"), w);
    auto* g = new QGridLayout(grupo);
    const auto fila = [&](QComboBox* c, const char* nombre, const char* titulo, int f) {
        c->setObjectName(QString::fromLatin1(nombre));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
        auto* lbl = Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + c->objectName(), grupo);
        lbl->setBuddy(c);
        g->addWidget(lbl, f, 0);
        g->addWidget(c, f, 1);
    };
    FACTURA_SERIE = new QComboBox(grupo);
    fila(FACTURA_SERIE, "FACTURA_SERIE", "Serie :", 0);
    auto* numero = new Combo_desplegable(grupo);
    numero->setEditable(true);
    numero->setInsertPolicy(QComboBox::NoInsert);
    numero->lineEdit()->setMaxLength(10);
    Caja_numero(numero->lineEdit(), {.decimales = 0, .esLong = true});
    numero->alDesplegar = [this] { Lista_facturas(); };
    FACTURA_NUMERO = numero;
    fila(FACTURA_NUMERO, "FACTURA_NUMERO", "Número :", 1);
    FACTURA_SUCURSAL = new QComboBox(grupo);
    fila(FACTURA_SUCURSAL, "FACTURA_SUCURSAL", "Sucursal que realizó venta :", 2);
    g->setColumnStretch(2, 1);
    connect(FACTURA_SERIE, &QComboBox::activated, this, [this] { Serie_factura(); });
    connect(FACTURA_NUMERO, &QComboBox::activated, this, [this] { Factura_elegida(); });
    connect(FACTURA_NUMERO->lineEdit(), &QLineEdit::editingFinished, this, [this] { Factura_elegida(); });
    capa->addWidget(grupo);
    // What the invoice gave: origin and price level (the billing tab's), its discounts.
    auto* condiciones = new QGroupBox(QStringLiteral("Condiciones recepción"), w);
    auto* c = new QGridLayout(condiciones);
    int f = 0;
    for (const char* n : {"EXPORTACION", "CODIGO_NIVEL_PRECIO"}) {
        QComboBox* combo = cuadros().lista(QString::fromLatin1(n));
        QLabel* lbl = anterior->findChild<QLabel*>(QStringLiteral("lbl") + QString::fromLatin1(n));
        if (lbl) {
            lbl->setText(n[0] == 'E' ? QStringLiteral("Origen de mercadería :") : lbl->text());
            c->addWidget(lbl, f, 0);
        }
        c->addWidget(combo, f++, 1);
    }
    c->addWidget(Etiqueta_documento(QStringLiteral("Descuento aplicado en facturación"), QStringLiteral("lblDESCUENTO_0"), condiciones),
                 f++, 0, 1, 4);
    c->addWidget(Etiqueta_documento(QStringLiteral("Cliente (+)   Dispositivo (=)   %Transacción"), QStringLiteral("lblDESCUENTO_1"),
                                    condiciones),
                 f++, 0, 1, 4);
    auto* h = new QHBoxLayout;
    for (const char* n : {"DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION"})
        h->addWidget(cuadros().campo(QString::fromLatin1(n)));
    h->addStretch(1);
    c->addLayout(h, f++, 0, 1, 4);
    c->setColumnStretch(3, 1);
    capa->addWidget(condiciones);
    capa->addStretch(1);
    // The billing page stays behind, unshown: the template's boxes on it are a sales document's.
    anterior->setParent(w);
    anterior->hide();
    return w;
}

QWidget* selFAC_DEVOLUCION::Pestana_aplicable()
{
    auto* w = new QWidget;
    auto* capa = new QGridLayout(w);
    // Their total is under the tabs, at the frame's foot (Diseno).
    const QStringList titulos{QStringLiteral("Valor mercadería "), QStringLiteral("Desc. Producto (-)"),
                              QStringLiteral("Desc. Cliente (-)"), QStringLiteral("Sub - Total (=)"),
                              QStringLiteral("I.V.A. (+)")};
    const QStringList nombres{QStringLiteral("BRUTO_APLICADO"), QStringLiteral("DP_APLICADO"), QStringLiteral("DC_APLICADO"),
                              QStringLiteral("NETO_APLICADO"), QStringLiteral("IVA_APLICADO")};
    for (int i = 0; i < nombres.size(); ++i) {
        auto* l = Etiqueta_documento(QStringLiteral("0.00"), nombres.at(i), w);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        capa->addWidget(new QLabel(titulos.at(i), w), i, 0);
        capa->addWidget(l, i, 1);
    }
    capa->addWidget(Etiqueta_documento(QStringLiteral("** Estos valores son los que se reconocen al cliente como efectivo o como nota "
                                                      "de crédito por concepto de devolución"),
                                       QStringLiteral("lblNota_2"), w),
                    int(nombres.size()) + 1, 0, 1, 3);
    capa->setColumnStretch(2, 1);
    capa->setRowStretch(int(nombres.size()), 1);
    return w;
}

void selFAC_DEVOLUCION::Tras_diseno()
{
    Forma_venta::Tras_diseno();
    completa_ = consultas()->addAction(QStringLiteral("&3"));
    completa_->setObjectName(QStringLiteral("Devolucion_Completa"));
    completa_->setToolTip(QStringLiteral("Devolver productos pendientes desde factura"));
    QString icono = QStringLiteral("CUSTOM10");
    Imagen_boton(completa_, icono);
    completa_->setVisible(false);
    // Alt+3 like a click, while the tool is shown. The stock documents' off-line exchange ("&3",
    // "&4") is no tool of a return: hidden, it holds no key.
    for (const char* otra : {"exportar", "importar"})
        if (QAction* a = consultas()->findChild<QAction*>(QString::fromLatin1(otra))) {
            a->setShortcut(QKeySequence());
            a->setVisible(false);
        }
    // The key works on every tab: the form holds the tool too, not only the lines' bar, which is
    // hidden while another tab is shown.
    completa_->setShortcut(QKeySequence::mnemonic(completa_->text()));
    addAction(completa_);
    connect(completa_, &QAction::triggered, this, [this] {
        if (completa_->isVisible() && completa_->isEnabled())
            Devolucion_Completa();
    });
}

int selFAC_DEVOLUCION::indice_devolucion(Pestana_devolucion p) const
{
    switch (p) {
    case DEV_MERCADERIA: return pestanas().indice(MERCADERIA);
    case DEV_VENTA: return pestanas().indice(FACTURACION);
    case DEV_AUDITORIA: return pestanas().indice(AUDITORIA);
    case DEV_VALOR: return pestanas().indice(TOTALES);
    case DEV_OBSERVACIONES: return pestanas().indice(OBSERVACIONES);
    case DEV_APLICABLE: return pestanas().tabs()->count() - 1;
    }
    return 0;
}

bool selFAC_DEVOLUCION::eventFilter(QObject* objeto, QEvent* evento)
{
    // F5 to F10 select the shown tabs in their order (the hidden ones take no key).
    if (evento->type() == QEvent::KeyPress && pestanas().tabs() && cargada() && objeto->isWidgetType()
        && (objeto == this || isAncestorOf(static_cast<QWidget*>(objeto)))) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        if (k >= Qt::Key_F5 && k <= Qt::Key_F10 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            pestanas().tabs()->setCurrentIndex(indice_devolucion(Pestana_devolucion(k - Qt::Key_F5)));
            return true;
        }
        if (k == Qt::Key_F11 || k == Qt::Key_F12)
            return true;
    }
    return Forma_venta::eventFilter(objeto, evento);
}
