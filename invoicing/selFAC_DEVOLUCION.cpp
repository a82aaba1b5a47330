#include "selFAC_DEVOLUCION.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Catalogo_iconos.h"
#include "Columnas_venta.h"
#include "Devolucion_impresion.h"
#include "Factura_devolucion.h"
#include "Grid.h"
#include "Lineas_devolucion.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Permiso_usuario.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {

using L = Lineas_devolucion;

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

QString Dinero(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("###,###,###,###,##0.00"));
}

QString Porcentaje(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("##0.000"));
}

QVariant Dato_o_nulo(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

Forma_documento::Descripcion Descripcion_devolucion()
{
    using C = Forma_documento::Columna;
    const auto numero = &Columnas_venta::Numero;
    return {
        .titulo = QStringLiteral("Devoluciones"),
        .tabla = Columnas_venta::Tabla_lista(QStringLiteral("FA_DEVOLUCION_ENC")),
        .columnaNumero = QStringLiteral("NUMERO_DEVOLUCION"),
        .columnaFecha = QStringLiteral("FECHA_DEVOLUCION"),
        .columnaEstado = QStringLiteral("ESTADO_DEVOLUCION"),
        .etiquetaProducto = QStringLiteral("Producto a incluir en devolución :"),
        .etiquetaUnidad = QStringLiteral("U.M. :"),
        .documento = QStringLiteral("devolución"),
        .articulo = QStringLiteral("la"),
        .columnas = {.producto = L::PRODUCTO, .descripcion = L::DESCRIPCION, .unidad = L::UM, .cantidad = L::CANTIDAD,
                     .ubicacion = L::UBICA, .bodega = L::BODEGA, .graba = L::GRABA},
        // The percentage (7) by the parameters, in Bloquea_propios.
        .bloqueadas = QStringLiteral("2,3,4,5,6,8,10,11,12,13,14,15,16,17,18,19,20,"),
        // What the return applies after the line's total; the goods' warehouse and location after the prices.
        .lineas = QList<C>{{.titulo = "Unidades", .ancho = "7.3", .tipo = "N", .decimales = "5", .bloqueada = false, .decimalesProducto = true},
                           {.titulo = "UM", .ancho = "4.6", .largo = "5"},
                           {.titulo = "Producto", .ancho = "13.5", .largo = "30"},
                           {.titulo = "Descripción", .ancho = "37", .largo = "80"},
                           numero("Precio Devolución", "8.5", "10", "5"),
                           numero("Sub-Total Línea", "8.5", "10", "2"),
                           numero("% Aplicado", "6.75", "3", "3"),
                           numero("Sub-Total Aplicado", "8.5", "10", "2"),
                           C{.titulo = "Estado mercadería", .ancho = "17", .tipo = "C", .largo = "40", .bloqueada = false}}
            + Columnas_venta::Precios()
            + QList<C>{{.titulo = "Bodega", .ancho = "6", .largo = "5"},
                       {.titulo = "Ubicación", .ancho = "7.625", .largo = "10"},
                       Columnas_venta::Graba()},
        .tablaLineas = QStringLiteral("FA_DEVOLUCION_DET"),
        .procedimientoLinea = QStringLiteral("abc_fa_devolucion_det"),
        .autoriza = QStringLiteral("fa_autoriza_devolucion")};
}

Forma_venta::Venta Venta_devolucion()
{
    Forma_venta::Venta v{.documento = QStringLiteral("devolución"),
                         // A return has no billing data of its own: the sales tab reads none.
                         .tablaNit = QStringLiteral("(Select CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION,"
                                                    " Null::varchar As NIT_CLIENTE, Null::varchar As NOMBRE_FACTURA,"
                                                    " Null::varchar As DIRECCION_FACTURA From FA_DEVOLUCION_ENC) N"),
                         .tablaObservacion = QStringLiteral("FA_DEVOLUCION_OBS"),
                         .eliminaLinea = QStringLiteral("fa_devolucion_det_elimina"),
                         .columnaTotal = L::TOTAL};
    Forma_venta::Catalogos& c = v.catalogos;
    c.encabezado = QStringLiteral("FA_DEVOLUCION_ENC");
    c.procedimiento = QStringLiteral("abc_fa_devolucion_enc");
    c.lectura = QStringLiteral(
        "C.NOMBRE_CLIENTE, C.UBICACION_CLIENTE, V.NOMBRE_VENDEDOR, Null"
        " From FA_DEVOLUCION_ENC E Left Join GN_CLIENTE C On C.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
        " And C.CODIGO_CLIENTE = E.CODIGO_CLIENTE"
        " Left Join GN_VENDEDOR V On V.CODIGO_EMPRESA = E.CODIGO_EMPRESA And V.CODIGO_VENDEDOR = E.CODIGO_VENDEDOR");
    c.sinColumnas = {QStringLiteral("CODIGO_CONDICION"), QStringLiteral("CORR_RESERVA"), QStringLiteral("MONTO_EFECTIVO"),
                     QStringLiteral("MONTO_CHEQUE"), QStringLiteral("MONTO_TC"), QStringLiteral("MONTO_OTROS"),
                     QStringLiteral("MONTO_DEVOLUCION")};
    // The grid's 20 columns (the goods state as its item), then the decimals; in product and unit order.
    c.lineas = QStringLiteral(
        "Select M.CANTIDAD_UM, rtrim(M.CODIGO_UM), rtrim(M.CODIGO_PRODUCTO), P.DESCRIPCION_PRODUCTO, M.PRECIO_UM_IVA,"
        " M.VALOR_TOTAL, M.PORCENTAJE_APLICADO, M.TOTAL_APLICADO,"
        " rtrim(M.VALOR_MOTIVO) || ': ' || coalesce(EM.DESCRIPCION_MOTIVO, ''), M.PRECIO_UM, M.DESCUENTO_PRODUCTO,"
        " M.PRECIO_UM_NETO, M.VALOR_BRUTO, M.VALOR_DESCUENTO_P, M.VALOR_DESCUENTO_C, M.VALOR_NETO, M.VALOR_IVA, M.CANTIDAD_ST,"
        " rtrim(M.CODIGO_BODEGA), rtrim(M.CODIGO_UBICA), T.DECIMAL_EN_CANTIDAD, T.DECIMAL_EN_PRECIO"
        " From (Select D.*, row_number() Over (Partition By D.CODIGO_EMPRESA, D.CODIGO_SUCURSAL, D.NUMERO_DEVOLUCION"
        " Order By D.CODIGO_PRODUCTO, D.CODIGO_UM) As CORR_INGRESO From FA_DEVOLUCION_DET D) M"
        " Join IN_PRODUCTO P On P.CODIGO_EMPRESA = M.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = M.CODIGO_PRODUCTO"
        " Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"
        " Left Join GN_MOTIVO EM On EM.CODIGO_EMPRESA = M.CODIGO_EMPRESA And EM.TIPO_MOTIVO = 'ESTME'"
        " And EM.VALOR_MOTIVO = M.VALOR_MOTIVO");
    c.decimalesCantidad = {L::CANTIDAD, L::STOCK};
    c.decimalesPrecio = {L::PRECIO_DEVOLUCION, L::PRECIO_LISTA, L::PRECIO_NETO};
    c.correlativo = 0;
    c.condiciones.clear();
    c.clienteNits.clear();
    v.acciones = {{QStringLiteral("Autor&izar"), QStringLiteral("Autorizar"), QStringLiteral("CUSTOM11")},
                  {QStringLiteral("(&x) Anular"), QStringLiteral("Anular"), QStringLiteral("CUSTOM12")},
                  {QStringLiteral("Imp &Doc."), QStringLiteral("Listado"), QString()}};
    v.columnaObservacion = QStringLiteral("OBSERVACION_DEVOLUCION");
    v.articulo = QStringLiteral("la");
    v.noEditable = QStringLiteral("PENDIENTE");
    v.eliminable = true;
    v.casillas = {{QStringLiteral("Autorizada"), QStringLiteral("Aut"), {QStringLiteral("A")}},
                  {QStringLiteral("Anulada"), QStringLiteral("Anul"), {QStringLiteral("X")}}};
    v.estados = {{QStringLiteral("P"), QStringLiteral("P: Pendiente"), QStringLiteral("P: Pendiente")},
                 {QStringLiteral("A"), QStringLiteral("A: Autorizada"), QStringLiteral("A: Autorizada")},
                 {QStringLiteral("X"), QStringLiteral("X: Anulada"), QStringLiteral("X: Anulada")}};
    v.columnasLista = {{.expresion = QStringLiteral("FA_DEVOLUCION_ENC.FACTURA_SERIE"), .titulo = QStringLiteral("Serie"),
                        .ancho = 700},
                       {.expresion = QStringLiteral("FA_DEVOLUCION_ENC.FACTURA_NUMERO"), .titulo = QStringLiteral("No.Factura"),
                        .ancho = 1000, .alineacion = 1, .tipo = QStringLiteral("N")}};
    return v;
}

} // namespace

selFAC_DEVOLUCION::selFAC_DEVOLUCION(QWidget* padre)
    : Forma_venta(QStringLiteral("selFAC_DEVOLUCION"), Descripcion_devolucion(), Venta_devolucion(), padre)
{
}

selFAC_DEVOLUCION::~selFAC_DEVOLUCION() = default;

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
    QTabWidget* t = pestanas();
    const QSignalBlocker bloqueo(t);
    const int venta = indice(FACTURACION);
    QWidget* facturacion = t->widget(venta);
    t->removeTab(venta);
    t->insertTab(venta, Pestana_venta(facturacion), QStringLiteral("(F6) Información de venta"));
    t->setTabVisible(indice(DESCUENTOS), false);
    t->setTabVisible(indice(PAGOS), false);
    t->setTabText(indice(AUDITORIA), QStringLiteral("(F7) Auditoría"));
    t->setTabText(indice(TOTALES), QStringLiteral("(F8) Valor estadístico"));
    t->setTabText(indice(OBSERVACIONES), QStringLiteral("(F9) Observaciones"));
    t->addTab(Pestana_aplicable(), QStringLiteral("(F10) Valor aplicable"));
    // The lines read when their tab is shown: the complete return is offered only to a return without them.
    connect(t, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == indice(MERCADERIA))
            Analiza_devolucion_pendiente();
    });
    // The location box of the entry is the receiving warehouse's.
    ubicacion()->show();
    if (auto* lbl = Mantenimiento->findChild<QLabel*>(QStringLiteral("lblUBICACION"))) {
        lbl->setText(QStringLiteral("Ubicación de mercadería :"));
        lbl->show();
    }
    // The cost kind beside the state.
    for (QGridLayout* capa : Mantenimiento->findChildren<QGridLayout*>()) {
        const int i = capa->indexOf(estado());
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
    disconnect(grid(), &Grid::cambio, this, nullptr);
    connect(grid(), &Grid::cambio, this, [this](int col, int fila) {
        static bool dentro = false;
        if (dentro || leyendoDev_)
            return;
        const QScopedValueRollback<bool> guarda(dentro, true);
        const Lineas_devolucion::Entrada entrada{unidad()->text().trimmed(), cantidad()->text(), PORCENTAJE_APLICADO->text(),
                                                 VALOR_MOTIVO_DET->currentText(), Codigo(CODIGO_BODEGA), Codigo(ubicacion())};
        Lineas().Cambio_celda(col, fila, entrada);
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
        QComboBox* combo = lista_(QString::fromLatin1(n));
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
        h->addWidget(campo(QString::fromLatin1(n)));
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
    const QStringList titulos{QStringLiteral("Valor mercadería "), QStringLiteral("Desc. Producto (-)"),
                              QStringLiteral("Desc. Cliente (-)"), QStringLiteral("Sub - Total (=)"),
                              QStringLiteral("I.V.A. (+)"), QStringLiteral("TOTAL Aplicable :")};
    const QStringList nombres{QStringLiteral("BRUTO_APLICADO"), QStringLiteral("DP_APLICADO"), QStringLiteral("DC_APLICADO"),
                              QStringLiteral("NETO_APLICADO"), QStringLiteral("IVA_APLICADO"), QStringLiteral("TOTAL_APLICADO")};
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
    case DEV_MERCADERIA: return indice(MERCADERIA);
    case DEV_VENTA: return indice(FACTURACION);
    case DEV_AUDITORIA: return indice(AUDITORIA);
    case DEV_VALOR: return indice(TOTALES);
    case DEV_OBSERVACIONES: return indice(OBSERVACIONES);
    case DEV_APLICABLE: return pestanas()->count() - 1;
    }
    return 0;
}

bool selFAC_DEVOLUCION::eventFilter(QObject* objeto, QEvent* evento)
{
    // F5 to F10 select the shown tabs in their order (the hidden ones take no key).
    if (evento->type() == QEvent::KeyPress && pestanas() && cargada() && objeto->isWidgetType()
        && (objeto == this || isAncestorOf(static_cast<QWidget*>(objeto)))) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        if (k >= Qt::Key_F5 && k <= Qt::Key_F10 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            pestanas()->setCurrentIndex(indice_devolucion(Pestana_devolucion(k - Qt::Key_F5)));
            return true;
        }
        if (k == Qt::Key_F11 || k == Qt::Key_F12)
            return true;
    }
    return Forma_venta::eventFilter(objeto, evento);
}

// --- Loading ------------------------------------------------------------------------------------

void selFAC_DEVOLUCION::Antes_de_columnas()
{
    Forma_venta::Antes_de_columnas();
    const QString empresa = servicios().ID_EMPRESA(), sucursal = servicios().ID_SUCURSAL();
    // The company's defaults: the cost kind (fixed when the parameters give one), the percentage
    // recognised (also its maximum) and whether it may be changed per line.
    Resultado rs;
    QString costo;
    if (Consulta_propia(QStringLiteral("Select COSTO_A_DEVOLVER, PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL From FA_PARAMETRO"
                                       " Where CODIGO_EMPRESA = $1"),
                        {empresa}, rs)
        && !rs.eof()) {
        costo = rs.texto(1).trimmed();
        porcentajeMaximo_ = rs.texto(2).trimmed();
        opcional_ = rs.texto(3).trimmed() == QLatin1String("S");
    }
    porcentajeOmision_ = Porcentaje(porcentajeMaximo_.isEmpty() ? QStringLiteral("100") : porcentajeMaximo_);
    costoOmision_ = -1;
    for (int i = 0; i < COSTO_A_DEVOLVER->count(); ++i)
        if (!costo.isEmpty() && COSTO_A_DEVOLVER->itemText(i).startsWith(costo))
            costoOmision_ = i;
    if (auto* maximo = findChild<QLabel*>(QStringLiteral("PORCENTAJE_MAXIMO")))
        maximo->setText(porcentajeOmision_);
    // The invoicing series of the branch, a blank one first.
    {
        const QSignalBlocker bloqueo(FACTURA_SERIE);
        FACTURA_SERIE->clear();
        FACTURA_SERIE->addItem(QString());
        Resultado series;
        if (Consulta_propia(QStringLiteral("Select Distinct rtrim(CODIGO_SERIE) From GN_SERIE Where CODIGO_EMPRESA = $1"
                                           " And CODIGO_SUCURSAL = $2 And MODULO_FA = 'S' Order By 1"),
                            {empresa, sucursal}, series))
            for (; !series.eof(); series.siguiente())
                FACTURA_SERIE->addItem(series.texto(1));
    }
    // The active goods states and the branch's active warehouses; the first warehouse chosen.
    {
        const QSignalBlocker bloqueo(VALOR_MOTIVO_DET);
        Llena_combo(VALOR_MOTIVO_DET,
                    QStringLiteral("Select VALOR_MOTIVO, DESCRIPCION_MOTIVO From GN_MOTIVO Where CODIGO_EMPRESA = $1"
                                   " And TIPO_MOTIVO = 'ESTME' And ESTADO_MOTIVO = 'A' Order By VALOR_MOTIVO"),
                    QString());
        VALOR_MOTIVO_DET->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker bloqueo(CODIGO_BODEGA);
        Llena_combo(CODIGO_BODEGA,
                    QStringLiteral("Select B.CODIGO_BODEGA, B.DESCRIPCION_BODEGA From IN_BODEGA B Join IN_BODEGA_SUCURSAL BS"
                                   " On BS.CODIGO_EMPRESA = B.CODIGO_EMPRESA And BS.CODIGO_BODEGA = B.CODIGO_BODEGA"
                                   " Where B.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2 And B.ESTADO_BODEGA = 'A'"
                                   " Order By B.CODIGO_BODEGA"),
                    QString());
    }
    Bodega_elegida();
}

void selFAC_DEVOLUCION::Define_Grid()
{
    Forma_venta::Define_Grid();
    Grid* g = grid();
    // The applicable total in the colours of its box below.
    ColumnaGrid& d = g->modelo()->columna(L::APLICADO).definicion;
    d.fondo = g->palette().color(QPalette::ToolTipBase);
    d.letra = g->palette().color(QPalette::ToolTipText);
    Limpia_lista_combo();
    if (VALOR_MOTIVO_DET)
        for (int i = 0; i < VALOR_MOTIVO_DET->count(); ++i) {
            const QString item = VALOR_MOTIVO_DET->itemText(i);
            Agrega_lista_combo(item.section(QLatin1Char(':'), 0, 0).trimmed(), item);
        }
    Asigna_lista_combo(g, L::ESTADO, true, 0, true);
}

void selFAC_DEVOLUCION::Bodega_elegida()
{
    Llena_ubicaciones(Codigo(CODIGO_BODEGA));
    if (ubicacion()->count() > 0 && ubicacion()->currentIndex() < 0)
        ubicacion()->setCurrentIndex(0);
}

// --- The document shown --------------------------------------------------------------------------

void selFAC_DEVOLUCION::LeerDatos()
{
    const QScopedValueRollback<bool> leyendo(leyendoDev_, true);
    {
        const QSignalBlocker b1(FACTURA_SERIE), b2(FACTURA_SUCURSAL), b3(FACTURA_NUMERO);
        FACTURA_SUCURSAL->clear();
        FACTURA_SERIE->setCurrentIndex(-1);
        FACTURA_NUMERO->clear();
        FACTURA_NUMERO->setEditText(QString());
    }
    Forma_venta::LeerDatos();
    Lee_aplicados();
}

void selFAC_DEVOLUCION::Lee_aplicados()
{
    Resultado rs;
    if (numeroDocumento().isEmpty()
        || !Consulta_propia(QStringLiteral("Select E.COSTO_A_DEVOLVER, rtrim(E.FACTURA_SUCURSAL), S.NOMBRE_SUCURSAL, E.FACTURA_NUMERO,"
                                           " rtrim(E.FACTURA_SERIE), E.BRUTO_APLICADO, E.DP_APLICADO, E.DC_APLICADO, E.NETO_APLICADO,"
                                           " E.IVA_APLICADO, E.TOTAL_APLICADO, rtrim(E.VALOR_MOTIVO), M.DESCRIPCION_MOTIVO"
                                           " From FA_DEVOLUCION_ENC E"
                                           " Left Join GN_SUCURSAL S On S.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                           " And S.CODIGO_SUCURSAL = E.FACTURA_SUCURSAL"
                                           " Left Join GN_MOTIVO M On M.CODIGO_EMPRESA = E.CODIGO_EMPRESA And M.TIPO_MOTIVO = 'ANDEV'"
                                           " And M.VALOR_MOTIVO = E.VALOR_MOTIVO"
                                           " Where E.CODIGO_EMPRESA = $1 And E.CODIGO_SUCURSAL = $2 And E.NUMERO_DEVOLUCION = $3"),
                            {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numeroDocumento()}, rs)
        || rs.eof())
        return;
    const QSignalBlocker b1(FACTURA_SERIE), b2(FACTURA_SUCURSAL), b3(FACTURA_NUMERO);
    Busca_combo(COSTO_A_DEVOLVER, rs.texto(1).trimmed(), true);
    if (!rs.texto(2).isEmpty()) {
        FACTURA_SUCURSAL->addItem(rs.texto(2) + QStringLiteral(": ") + rs.texto(3).trimmed());
        FACTURA_SUCURSAL->setCurrentIndex(0);
    }
    FACTURA_NUMERO->setEditText(rs.texto(4).trimmed());
    FACTURA_SERIE->setCurrentIndex(rs.texto(5).isEmpty() ? -1 : FACTURA_SERIE->findText(rs.texto(5)));
    if (FACTURA_SERIE->currentIndex() < 0 && !rs.texto(5).isEmpty()) {
        // A series the branch no longer lists still shows.
        FACTURA_SERIE->addItem(rs.texto(5));
        FACTURA_SERIE->setCurrentIndex(FACTURA_SERIE->count() - 1);
    }
    const QStringList aplicados{"BRUTO_APLICADO", "DP_APLICADO", "DC_APLICADO", "NETO_APLICADO", "IVA_APLICADO", "TOTAL_APLICADO"};
    for (int i = 0; i < aplicados.size(); ++i)
        if (auto* l = findChild<QLabel*>(aplicados.at(i)))
            l->setText(Dinero(rs.texto(6 + i)));
    if (!rs.texto(12).isEmpty())
        etiqueta(QStringLiteral("VALOR_MOTIVO"))->setText(rs.texto(12) + QStringLiteral(": ") + rs.texto(13).trimmed());
    Analiza_devolucion_pendiente();
}

void selFAC_DEVOLUCION::Limpiar()
{
    const QScopedValueRollback<bool> leyendo(leyendoDev_, true);
    Forma_venta::Limpiar();
    if (!FACTURA_SERIE)
        return;
    {
        const QSignalBlocker b1(FACTURA_SERIE), b2(FACTURA_SUCURSAL), b3(FACTURA_NUMERO);
        FACTURA_SERIE->setCurrentIndex(modo() == MODO_AGREGAR ? 0 : -1);
        FACTURA_SUCURSAL->clear();
        FACTURA_NUMERO->clear();
        FACTURA_NUMERO->setEditText(QString());
    }
    COSTO_A_DEVOLVER->setCurrentIndex(costoOmision_);
    for (const char* n : {"BRUTO_APLICADO", "DP_APLICADO", "DC_APLICADO", "NETO_APLICADO", "IVA_APLICADO", "TOTAL_APLICADO"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(n)))
            l->setText(QStringLiteral("0.00"));
    Limpia_entrada();
}

void selFAC_DEVOLUCION::Limpia_entrada()
{
    Limpiar_Det();
    if (VALOR_MOTIVO_DET)
        VALOR_MOTIVO_DET->setCurrentIndex(-1);
    if (PORCENTAJE_APLICADO)
        PORCENTAJE_APLICADO->setText(porcentajeOmision_);
}

// --- Modes and rights -------------------------------------------------------------------------------

void selFAC_DEVOLUCION::Aplica_modo(int modo)
{
    Forma_venta::Aplica_modo(modo);
    const bool agrega = modo == MODO_AGREGAR;
    const bool edita = agrega || modo == MODO_MODIFICAR;
    // The invoice, the customer and its terms are set while the return is added only.
    for (QWidget* w : {static_cast<QWidget*>(FACTURA_SERIE), static_cast<QWidget*>(FACTURA_NUMERO),
                       static_cast<QWidget*>(FACTURA_SUCURSAL), static_cast<QWidget*>(lista_(QStringLiteral("EXPORTACION"))),
                       static_cast<QWidget*>(campo(QStringLiteral("CODIGO_CLIENTE"))),
                       static_cast<QWidget*>(campo(QStringLiteral("CODIGO_VENDEDOR"))),
                       static_cast<QWidget*>(lista_(QStringLiteral("CODIGO_MONEDA")))})
        w->setEnabled(agrega);
    lista_(QStringLiteral("CODIGO_NIVEL_PRECIO"))->setEnabled(false);
    COSTO_A_DEVOLVER->setEnabled(agrega && costoOmision_ < 0);
    for (QWidget* w : {static_cast<QWidget*>(CODIGO_BODEGA), static_cast<QWidget*>(ubicacion()),
                       static_cast<QWidget*>(VALOR_MOTIVO_DET)})
        w->setEnabled(edita);
    PORCENTAJE_APLICADO->setEnabled(edita && opcional_);
    for (const char* n : {"CONLIS_2", "CONLIS_4"})
        if (auto* icono = findChild<QWidget*>(QString::fromLatin1(n)))
            icono->setVisible(agrega);
    Analiza_devolucion_pendiente();
}

void selFAC_DEVOLUCION::Bloquea_propios(int modo)
{
    // Without the optional percentage every line keeps the company's.
    if ((modo != MODO_AGREGAR && modo != MODO_MODIFICAR) || opcional_)
        return;
    ModeloGrid* m = grid()->modelo();
    m->columna(L::PORCENTAJE).bloqueada = true;
    for (int f = 1; f <= m->filas(); ++f)
        m->ponBloqueo(L::PORCENTAJE, f, true);
}

void selFAC_DEVOLUCION::Enfoca(int modo)
{
    Forma_venta::Enfoca(modo);
    if (modo == MODO_AGREGAR) {
        pestanas()->setCurrentIndex(indice_devolucion(DEV_VENTA));
        FACTURA_SERIE->setFocus();
    } else if (modo == MODO_MODIFICAR) {
        Limpia_entrada();
        pestanas()->setCurrentIndex(indice_devolucion(DEV_MERCADERIA));
        VALOR_MOTIVO_DET->setFocus();
    }
}

void selFAC_DEVOLUCION::Aplica_derechos(const QString& estado, const QString& creador)
{
    const QString usuario = Lee_valor(QStringLiteral("Select suser_sname()")).trimmed().toUpper();
    const bool pendiente = estado.trimmed().startsWith(QLatin1Char('P'));
    const bool aut = Permiso_usuario(QStringLiteral("AUT"));
    const bool propio = Permiso_usuario(QStringLiteral("OPE")) && !usuario.isEmpty() && usuario == creador.trimmed().toUpper();
    boton(QStringLiteral("Modificar"))->setEnabled(pendiente && (aut || propio));
    boton(QStringLiteral("Eliminar"))->setEnabled(pendiente && (aut || propio));
    boton(QStringLiteral("Anular"))->setEnabled(pendiente && (aut || propio));
    boton(QStringLiteral("Autorizar"))->setEnabled(pendiente && aut);
    boton(QStringLiteral("Listado"))->setEnabled(!estado.trimmed().isEmpty());
}

bool selFAC_DEVOLUCION::Teclado_propio(QWidget* foco) const
{
    return foco && (foco == PORCENTAJE_APLICADO || FACTURA_NUMERO->isAncestorOf(foco) || foco == FACTURA_NUMERO);
}

// --- Invoice reference -----------------------------------------------------------------------------

Factura_referida selFAC_DEVOLUCION::Factura() const
{
    return {servicios().ID_EMPRESA(), Codigo(FACTURA_SUCURSAL), FACTURA_SERIE->currentText().trimmed(),
            FACTURA_NUMERO->currentText().trimmed(), servicios().ID_SUCURSAL(), numeroDocumento()};
}

void selFAC_DEVOLUCION::Serie_factura()
{
    if (leyendoDev_)
        return;
    FACTURA_SUCURSAL->clear();
    const QString serie = FACTURA_SERIE->currentText().trimmed();
    if (serie.isEmpty())
        return;
    Resultado rs;
    if (Consulta_propia(QStringLiteral("Select rtrim(SE.CODIGO_SUCURSAL), SU.NOMBRE_SUCURSAL From GN_SERIE SE"
                                       " Join GN_SUCURSAL SU On SU.CODIGO_EMPRESA = SE.CODIGO_EMPRESA"
                                       " And SU.CODIGO_SUCURSAL = SE.CODIGO_SUCURSAL"
                                       " Where SE.CODIGO_EMPRESA = $1 And SE.CODIGO_SERIE = $2 Order By 1"),
                        {servicios().ID_EMPRESA(), serie}, rs))
        for (; !rs.eof(); rs.siguiente())
            FACTURA_SUCURSAL->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2).trimmed());
    if (FACTURA_SUCURSAL->count() > 0)
        FACTURA_SUCURSAL->setCurrentIndex(0);
}

void selFAC_DEVOLUCION::Lista_facturas()
{
    if (FACTURA_SERIE->currentText().trimmed().isEmpty()) {
        Mensaje_error(QStringLiteral("Para buscar una factura, debe indicar la serie a la que pertenece."));
        FACTURA_SERIE->setFocus();
        return;
    }
    const QString texto = FACTURA_NUMERO->currentText();
    const QStringList numeros = Numeros_factura(servicios().ID_EMPRESA(), Codigo(FACTURA_SUCURSAL),
                                                FACTURA_SERIE->currentText().trimmed(), texto);
    const QSignalBlocker bloqueo(FACTURA_NUMERO);
    FACTURA_NUMERO->clear();
    FACTURA_NUMERO->addItems(numeros);
    FACTURA_NUMERO->setCurrentIndex(-1);
    FACTURA_NUMERO->setEditText(texto);
}

void selFAC_DEVOLUCION::Factura_elegida()
{
    if (leyendoDev_ || modo() != MODO_AGREGAR)
        return;
    const Factura_referida f = Factura();
    QLineEdit* cliente = campo(QStringLiteral("CODIGO_CLIENTE"));
    QLineEdit* vendedor = campo(QStringLiteral("CODIGO_VENDEDOR"));
    cliente->setEnabled(true);
    vendedor->setEnabled(true);
    Resultado rs;
    bool leida = false;
    if (f.serie.isEmpty() || f.numero.isEmpty() || f.sucursal.isEmpty()
        || !(leida = Consulta_propia(QStringLiteral("Select DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE,"
                                           " rtrim(CODIGO_VENDEDOR), rtrim(EXPORTACION), rtrim(CODIGO_MONEDA) From FA_FACTURA_ENC"
                                           " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And CODIGO_SERIE = $3"
                                           " And NUMERO_FACTURA = $4::integer"),
                            {f.empresa, f.sucursal, f.serie, f.numero}, rs))
        || rs.eof()) {
        // A number the series' branch never billed is said at once, where it was typed.
        if (leida) {
            Mensaje_error(QStringLiteral("No existe la factura ") + f.numero + QStringLiteral(" en la serie ") + f.serie
                          + QStringLiteral(" de la sucursal ") + f.sucursal + QLatin1Char('.'));
            FACTURA_NUMERO->setFocus();
            FACTURA_NUMERO->lineEdit()->selectAll();
        }
        Analiza_devolucion_pendiente();
        return;
    }
    const QString dc = rs.texto(1), dd = rs.texto(2), dt = rs.texto(3), codigoCliente = rs.texto(4).trimmed(),
                  codigoVendedor = rs.texto(5), exportacion = rs.texto(6), moneda = rs.texto(7);
    // The customer as when it is typed, then the invoice's terms over the customer's.
    cliente->setText(codigoCliente);
    Confirma_cliente();
    vendedor->setText(codigoVendedor);
    etiqueta(QStringLiteral("desVENDEDOR"))
        ->setText(Lee_valor(QStringLiteral("Select NOMBRE_VENDEDOR From GN_VENDEDOR Where CODIGO_EMPRESA = $1 And CODIGO_VENDEDOR = $2"),
                            {f.empresa, codigoVendedor}));
    campo(QStringLiteral("DESCUENTO_CLIENTE"))->setText(Porcentaje(dc));
    campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(dd));
    campo(QStringLiteral("DESCUENTO_TRANSACCION"))->setText(Porcentaje(dt));
    QComboBox* origen = lista_(QStringLiteral("EXPORTACION"));
    Busca_combo(origen, exportacion, true);
    origen->setEnabled(false);
    Busca_combo(lista_(QStringLiteral("CODIGO_MONEDA")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    cliente->setEnabled(false);
    vendedor->setEnabled(false);
    Analiza_devolucion_pendiente();
}

void selFAC_DEVOLUCION::Analiza_devolucion_pendiente()
{
    if (!completa_)
        return;
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    completa_->setVisible(edita && grid()->filas() == 0 && Devolucion_pendiente(Factura()));
}

void selFAC_DEVOLUCION::Devolucion_Completa()
{
    if (Valida_requerido(VALOR_MOTIVO_DET, pestanas(), indice_devolucion(DEV_MERCADERIA)))
        return;
    const QString pregunta = QStringLiteral(
        "Toda la mercadería de la factura asociada que esté pendiente de devolver, será incluida en esta devolución; utilizando "
        "para toda la mercadería las mismas características en: \r    a) Bodega\r    b) Ubicación\r    c) Estado de mercadería\r"
        "    d) Porcentale aplicable\rEstá seguro de continuar???");
    if (Mensaje_confirmacion(pregunta) != RESPUESTA_SI)
        return;
    for (const Pendiente_factura& l : Lineas_pendientes(Factura()))
        Linea_Grid_devolucion(false, l.producto, l.descripcion, l.unidad, l.cantidad, false);
    Limpia_entrada();
    Aceptar();
}

// --- Lines --------------------------------------------------------------------------------------

Lineas_devolucion selFAC_DEVOLUCION::Lineas()
{
    const Factura_referida f = Factura();
    const bool conFactura = !f.serie.isEmpty() && !f.numero.isEmpty() && !f.sucursal.isEmpty();
    const Lineas_venta::Fuente central = Asociaciones_centrales();
    return Lineas_devolucion(
        grid(),
        {.compuesto = central.compuesto,
         .asociados = central.asociados,
         // With an invoice only its goods come back.
         .admite = conFactura ? std::function<bool(const QString&)>([f](const QString& producto) {
             Resultado rs;
             return Consulta_propia(QStringLiteral("Select 1 From FA_FACTURA_DET Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                                   " And CODIGO_SERIE = $3 And NUMERO_FACTURA = $4::integer And CODIGO_PRODUCTO = $5"),
                                    {f.empresa, f.sucursal, f.serie, f.numero, producto}, rs)
                 && !rs.eof();
         })
                               : std::function<bool(const QString&)>()});
}

void selFAC_DEVOLUCION::Linea_Grid_devolucion(bool reemplaza, const QString& producto, const QString& descripcion,
                                              const QString& unidad, const QString& cantidad, bool asociados)
{
    const Lineas_devolucion::Entrada fila{this->unidad()->text().trimmed(), this->cantidad()->text(),
                                          PORCENTAJE_APLICADO->text(), VALOR_MOTIVO_DET->currentText(), Codigo(CODIGO_BODEGA),
                                          Codigo(ubicacion())};
    Lineas().Linea_Grid(reemplaza, producto, descripcion, unidad, cantidad, entrada()->decimales_de(producto), asociados, fila);
    Bloquea_lineas();
}

bool selFAC_DEVOLUCION::Linea_pendiente_devolucion()
{
    const int mercaderia = indice_devolucion(DEV_MERCADERIA);
    if (!producto()->text().trimmed().isEmpty()) {
        PRODUCTO_LostFocus();
        if (Valida_requerido(VALOR_MOTIVO_DET, pestanas(), mercaderia))
            return false;
        if (entrada()->productoActual.isEmpty()) {
            pestanas()->setCurrentIndex(mercaderia);
            entrada()->enfoca_producto();
            return false;
        }
        if (Valida_requerido(unidad(), pestanas(), mercaderia) || Valida_requerido(CODIGO_BODEGA, pestanas(), mercaderia))
            return false;
        entrada()->linea = {.producto = entrada()->productoActual, .unidad = unidad()->text().trimmed()};
        Linea_Grid_devolucion(false, entrada()->linea.producto, descripcionProducto()->text(), entrada()->linea.unidad,
                              cantidad()->text(), true);
        Limpia_entrada();
    } else if (!cantidad()->text().trimmed().isEmpty()) {
        if (entrada()->linea.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            pestanas()->setCurrentIndex(mercaderia);
            producto()->setFocus();
            return false;
        }
        Linea_Grid_devolucion(true, entrada()->linea.producto, QString(), entrada()->linea.unidad, cantidad()->text(), true);
        cantidad()->clear();
    }
    return true;
}

// --- Save ---------------------------------------------------------------------------------------

QString selFAC_DEVOLUCION::Vista_numero()
{
    // Only a suggestion: the number is taken by the save.
    return Lee_valor(QStringLiteral("Select coalesce(max(NUMERO_DEVOLUCION), 0) + 1 From FA_DEVOLUCION_ENC"
                                    " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"),
                     {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()})
        .remove(QLatin1Char(','));
}

bool selFAC_DEVOLUCION::Numera()
{
    // The branch's counter of returns, inside the save's transaction.
    Resultado rs;
    if (!Consulta_propia(QStringLiteral("Select numero From fa_correlativo($1, $2, 'D')"),
                         {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()}, rs)
        || rs.eof())
        return false;
    ponNumero(rs.texto(1).trimmed());
    campo(QStringLiteral("NUMERO_FACTURA"))->setText(numeroDocumento());
    return !numeroDocumento().isEmpty();
}

bool selFAC_DEVOLUCION::Valida_encabezado()
{
    // A customer typed and accepted with Enter is committed first.
    Confirma_cliente();
    if (etiqueta(QStringLiteral("PORCENTAJE_IVA"))->text() == QLatin1String("___")) {
        Mensaje_error(QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar "
                                     "hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION"));
        return false;
    }
    if (Valida_requerido(COSTO_A_DEVOLVER))
        return false;
    const int venta = indice_devolucion(DEV_VENTA);
    if (modo() == MODO_AGREGAR
        && Lee_valor(QStringLiteral("Select FACTURA_EN_DEVOLUCION From FA_PARAMETRO Where CODIGO_EMPRESA = $1"),
                     {servicios().ID_EMPRESA()})
                .trimmed()
            != QLatin1String("O")
        && (Valida_requerido(FACTURA_SERIE, pestanas(), venta) || Valida_requerido(FACTURA_NUMERO, pestanas(), venta)
            || Valida_requerido(FACTURA_SUCURSAL, pestanas(), venta)))
        return false;
    if (Valida_requerido(campo(QStringLiteral("CODIGO_VENDEDOR"))) || Valida_requerido(campo(QStringLiteral("CODIGO_CLIENTE"))))
        return false;
    if (Valida_requerido(lista_(QStringLiteral("CODIGO_MONEDA")), pestanas(), indice_devolucion(DEV_VALOR)))
        return false;
    return Linea_pendiente_devolucion();
}

void selFAC_DEVOLUCION::Encabezado_venta(QList<QPair<QString, QVariant>>& v)
{
    const Factura_referida f = Factura();
    const auto codigo = [](const QComboBox* c) {
        const QString t = Codigo(c);
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    const bool conFactura = !f.serie.isEmpty() && !f.numero.isEmpty() && !f.sucursal.isEmpty();
    v << qMakePair(QStringLiteral("fecha_devolucion"), QVariant(fecha()->date()))
      << qMakePair(QStringLiteral("fecha_contabilidad"), QVariant())
      << qMakePair(QStringLiteral("costo_a_devolver"), codigo(COSTO_A_DEVOLVER))
      << qMakePair(QStringLiteral("factura_sucursal"), conFactura ? QVariant(f.sucursal) : QVariant())
      << qMakePair(QStringLiteral("factura_numero"), conFactura ? QVariant(f.numero) : QVariant())
      << qMakePair(QStringLiteral("factura_serie"), conFactura ? QVariant(f.serie) : QVariant())
      << qMakePair(QStringLiteral("exportacion"), codigo(lista_(QStringLiteral("EXPORTACION"))))
      << qMakePair(QStringLiteral("porcentaje_iva"), Dato_o_nulo(etiqueta(QStringLiteral("PORCENTAJE_IVA"))->text()))
      << qMakePair(QStringLiteral("descuento_cliente"), Dato_o_nulo(campo(QStringLiteral("DESCUENTO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("descuento_dispositivo"), Dato_o_nulo(campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text()))
      << qMakePair(QStringLiteral("descuento_transaccion"), Dato_o_nulo(campo(QStringLiteral("DESCUENTO_TRANSACCION"))->text()))
      << qMakePair(QStringLiteral("codigo_cliente"), Dato_o_nulo(campo(QStringLiteral("CODIGO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("codigo_nivel_precio"), codigo(lista_(QStringLiteral("CODIGO_NIVEL_PRECIO"))))
      << qMakePair(QStringLiteral("codigo_vendedor"), Dato_o_nulo(campo(QStringLiteral("CODIGO_VENDEDOR"))->text()))
      << qMakePair(QStringLiteral("codigo_moneda"),
                   Dato_o_nulo(lista_(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5)))
      << qMakePair(QStringLiteral("tasa_cliente"), Dato_o_nulo(etiqueta(QStringLiteral("TASA_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("tasa_moneda_base"), Dato_o_nulo(etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->text()))
      << qMakePair(QStringLiteral("tasa_dolar"), Dato_o_nulo(etiqueta(QStringLiteral("TASA_DOLAR"))->text()));
}

void selFAC_DEVOLUCION::Linea_venta(int fila, QList<QPair<QString, QVariant>>& v)
{
    // The line with the header's values the procedure is called with (it values the line from the
    // stored header).
    Grid* g = grid();
    const auto celda = [g](int c, int f) { return QVariant(Codigo_celda(g, c, f).trimmed()); };
    QList<QPair<QString, QVariant>> encabezado;
    Encabezado_venta(encabezado);
    QHash<QString, QVariant> e;
    for (const auto& [nombre, valor] : std::as_const(encabezado))
        e.insert(nombre, valor);
    v << qMakePair(QStringLiteral("codigo_cliente"), e.value("codigo_cliente"))
      << qMakePair(QStringLiteral("codigo_moneda"), e.value("codigo_moneda"))
      << qMakePair(QStringLiteral("fecha_devolucion"), e.value("fecha_devolucion"))
      << qMakePair(QStringLiteral("exportacion"), e.value("exportacion"))
      << qMakePair(QStringLiteral("codigo_nivel"), e.value("codigo_nivel_precio"))
      << qMakePair(QStringLiteral("descuento_tran"), e.value("descuento_transaccion"))
      << qMakePair(QStringLiteral("porc_iva"), e.value("porcentaje_iva"))
      << qMakePair(QStringLiteral("costo_a_devolver"), e.value("costo_a_devolver"))
      << qMakePair(QStringLiteral("factura_sucursal"), e.value("factura_sucursal"))
      << qMakePair(QStringLiteral("factura_serie"), e.value("factura_serie"))
      << qMakePair(QStringLiteral("factura_numero"), e.value("factura_numero"))
      << qMakePair(QStringLiteral("codigo_producto"), celda(L::PRODUCTO, fila))
      << qMakePair(QStringLiteral("codigo_um"), celda(L::UM, fila))
      << qMakePair(QStringLiteral("codigo_bodega"), celda(L::BODEGA, fila))
      << qMakePair(QStringLiteral("codigo_ubica"), celda(L::UBICA, fila))
      << qMakePair(QStringLiteral("cantidad_um"), QVariant(Linea_Grid::Numero(g->texto(L::CANTIDAD, fila))))
      << qMakePair(QStringLiteral("porcentaje_aplicado"), QVariant(Linea_Grid::Numero(g->texto(L::PORCENTAJE, fila))))
      << qMakePair(QStringLiteral("valor_motivo"), Dato_o_nulo(Codigo_celda(g, L::ESTADO, fila)));
}

bool selFAC_DEVOLUCION::Elimina_DET()
{
    // The header's deletion takes its lines and remarks with it.
    return true;
}

bool selFAC_DEVOLUCION::Tras_lineas()
{
    // The remarks, when they were read (or the return is new): written, or deleted when emptied.
    if (!leida(OBSERVACIONES) || modo() == MODO_ELIMINAR)
        return true;
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numeroDocumento()};
    if (observacionFactura()->toPlainText().trimmed().isEmpty())
        return Ejecuta_parametros(QStringLiteral("Delete From FA_DEVOLUCION_OBS Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                                 " And NUMERO_DEVOLUCION = $3"),
                                  llave);
    return Ejecuta_parametros(QStringLiteral("Insert Into FA_DEVOLUCION_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION,"
                                             " OBSERVACION_DEVOLUCION) Values ($1, $2, $3, $4)"
                                             " On Conflict (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)"
                                             " Do Update Set OBSERVACION_DEVOLUCION = excluded.OBSERVACION_DEVOLUCION"),
                              llave + QList<QVariant>{observacionFactura()->toHtml()});
}

void selFAC_DEVOLUCION::Tras_guardar(const QString& guardado)
{
    Forma_venta::Tras_guardar(guardado);
    // Ready for the next line: its goods state first.
    pestanas()->setCurrentIndex(indice_devolucion(DEV_MERCADERIA));
    if (VALOR_MOTIVO_DET->isEnabled())
        VALOR_MOTIVO_DET->setFocus();
}

bool selFAC_DEVOLUCION::Borra_linea(int fila)
{
    if (!Forma_venta::Borra_linea(fila))
        return false;
    Lee_aplicados();
    return true;
}

// --- Authorisation, cancellation, printing ----------------------------------------------------------

void selFAC_DEVOLUCION::Opcion(const QString& clave, QAction* accion)
{
    Q_UNUSED(accion);
    if (clave == QLatin1String("Autorizar")) {
        if (lista()->cuenta() == 0) {
            Mensaje_aviso(QStringLiteral("No existen registros para generar autorizar"));
            return;
        }
        Consulta_Registro();
        Autoriza_Devolucion();
    } else if (clave == QLatin1String("Anular")) {
        if (lista()->cuenta() == 0) {
            Mensaje_aviso(QStringLiteral("No existen registros para anular"));
            return;
        }
        const int fila = lista()->seleccionada();
        if (fila > 0 && !lista()->texto(fila, venta().columnaEstadoLista).startsWith(QLatin1Char('P'))) {
            Mensaje_error(QStringLiteral("Se detectó que la devolución no está disponible para: ANULAR, porque no está PENDIENTE"));
            return;
        }
        Anula_Doc();
    }
}

void selFAC_DEVOLUCION::Autoriza_Devolucion()
{
    const QString numero = numeroDocumento().trimmed();
    if (numero.isEmpty()
        || Mensaje_confirmacion(QStringLiteral("Está seguro de autorizar la devolución: ") + numero
                                + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
            != RESPUESTA_SI)
        return;
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero};
    if (!En_transaccion([&] { return Ejecuta_parametros(QStringLiteral("CALL fa_autoriza_devolucion($1, $2, $3)"), llave); })) {
        Mensaje_error(QStringLiteral("No se pudo autorizar la devolución: ") + numero);
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("Se autorizó correctamente la devolución, desea imprimir el documento autorizado?"))
        == RESPUESTA_SI)
        Formato_DEV({servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero}, QStringLiteral("I"));
    Refresca(numero, QStringLiteral("Autorizada"));
}

void selFAC_DEVOLUCION::Anula_Doc()
{
    const QString numero = numeroDocumento().trimmed();
    QString motivo, observacion;
    if (numero.isEmpty() || !Pide_anulacion(numero, QStringLiteral("ANDEV"), true, motivo, observacion))
        return;
    // The database stamps who and when, and lets only a pending return be cancelled.
    if (!Ejecuta_parametros(QStringLiteral("Update FA_DEVOLUCION_ENC Set ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = $4,"
                                           " OBS_CANCELACION = $5 Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                           " And NUMERO_DEVOLUCION = $3"),
                            {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero, motivo,
                             observacion.trimmed().isEmpty() ? QVariant() : QVariant(observacion)}))
        return;
    Refresca(numero, QStringLiteral("Anulada"));
}

void selFAC_DEVOLUCION::Imprime_documento(const QString& destino)
{
    lista()->setFocus();
    Formato_DEV({servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numeroDocumento().trimmed()}, destino);
}
