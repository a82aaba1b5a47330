#include "Reserva_PV.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "Caja_codigo.h"
#include "Entrada_linea.h"
#include "FUN_PV_PRODUCTO.h"
#include "Grid.h"
#include "Lineas_PV.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {
const char* const CIFRAS[] = {"CP_UM", "CR_UM", "PR_UM", "CP_ST", "CR_ST", "PR_ST"};
} // namespace

Reserva_PV::Reserva_PV(std::function<QString()> numero, std::function<bool()> edita, QWidget* padre)
    : QWidget(padre), numero_(std::move(numero)), edita_(std::move(edita))
{
    auto* capa = new QGridLayout(this);
    const auto combo = [this](const char* nombre) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(24);
        return c;
    };
    CODIGO_PRODUCTO = combo("CODIGO_PRODUCTO");
    CODIGO_BODEGA = combo("CODIGO_BODEGA");
    CODIGO_UBICA = combo("CODIGO_UBICA");
    int fila = 0;
    for (const auto& [c, titulo] : {std::pair{CODIGO_PRODUCTO, "Producto solicitado en factura :"},
                                    std::pair{CODIGO_BODEGA, "Bodega que entrega mercadería :"},
                                    std::pair{CODIGO_UBICA, "Ubicación de mercadería :"}}) {
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + c->objectName(), this), fila, 0);
        capa->addWidget(c, fila++, 1, 1, 2);
    }
    // Ordered, reserved and pending in the line's unit and in stock units.
    auto* frmCANTIDADES = new QGroupBox(QStringLiteral("Unidades del producto en factura"), this);
    frmCANTIDADES->setObjectName(QStringLiteral("frmCANTIDADES"));
    auto* c = new QGridLayout(frmCANTIDADES);
    UM_SOLICITADA = combo("UM_SOLICITADA");
    UM_SOLICITADA->setMinimumContentsLength(6);
    c->addWidget(UM_SOLICITADA, 1, 0);
    Resultado st;
    const QString unidadStock =
        Consulta_propia(QStringLiteral("Select rtrim(UNIDAD_MEDIDA_ST) From PV_PARAMETRO Where CODIGO_EMPRESA = $1"),
                        {servicios().ID_EMPRESA()}, st)
            && !st.eof()
        ? st.texto(1)
        : QStringLiteral("ST");
    auto* CST = Etiqueta_documento(unidadStock, QStringLiteral("CST"), frmCANTIDADES);
    c->addWidget(CST, 2, 0);
    int col = 1;
    for (const char* titulo : {"Pedido", "Reservado", "Pendiente de reserva"})
        c->addWidget(new QLabel(QString::fromUtf8(titulo), frmCANTIDADES), 0, col++);
    for (int i = 0; i < 6; ++i) {
        auto* l = Etiqueta_documento(QString(), QString::fromLatin1(CIFRAS[i]), frmCANTIDADES);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cifras_ << l;
        c->addWidget(l, 1 + i / 3, 1 + i % 3);
    }
    capa->addWidget(frmCANTIDADES, 0, 3, 3, 1);
    CODIGO_UM = new QLineEdit(this);
    CODIGO_UM->setObjectName(QStringLiteral("CODIGO_UM"));
    CODIGO_UM->setMaxLength(5);
    Caja_mayusculas(CODIGO_UM);
    Caja_selecciona(CODIGO_UM);
    RESERVA_UM = new QLineEdit(this);
    RESERVA_UM->setObjectName(QStringLiteral("RESERVA_UM"));
    RESERVA_UM->setAlignment(Qt::AlignRight);
    Caja_selecciona(RESERVA_UM);
    RESERVA_UM->installEventFilter(this);
    capa->addWidget(Etiqueta_documento(QStringLiteral("UM a reservar :"), QStringLiteral("lblCODIGO_UM"), this), fila, 0);
    capa->addWidget(CODIGO_UM, fila++, 1);
    capa->addWidget(Etiqueta_documento(QStringLiteral("Cantidad a reservar :"), QStringLiteral("lblRESERVA_UM"), this), fila, 0);
    capa->addWidget(RESERVA_UM, fila++, 1);
    RESERVA = new Grid(this);
    RESERVA->setObjectName(QStringLiteral("RESERVA"));
    Limpia_columnas_grid();
    const QColor fondo = palette().color(QPalette::Window);
    Define_columna_grid(QStringLiteral("Bodega"), QStringLiteral("23.75"), false, QStringLiteral("T"), false, QStringLiteral("87"),
                        QStringLiteral("0"), false, true, QString(), QString(), false, false, fondo, false);
    Define_columna_grid(QStringLiteral("Ubicación"), QStringLiteral("7.375"), false, QStringLiteral("T"), false, QStringLiteral("10"),
                        QStringLiteral("0"), false, true, QString(), QString(), false, false, fondo, false);
    Define_columna_grid(QStringLiteral("UM"), QStringLiteral("4.6"), false, QStringLiteral("T"), false, QStringLiteral("5"),
                        QStringLiteral("0"), false, true, QString(), QString(), false, false, fondo, false);
    for (const char* titulo : {"UM Reservado", "ST Reservado"})
        Define_columna_grid(QString::fromLatin1(titulo), QStringLiteral("7.4"), false, QStringLiteral("N"), false, QStringLiteral("10"),
                            QStringLiteral("5"), false, true, QString(), QString(), false, false, fondo, false);
    Configura_grid(RESERVA, QStringLiteral("selPV_FACTURA-Reserva"), false, false, true, false, false, true, true, 0);
    Limpia_grid(RESERVA);
    capa->addWidget(RESERVA, fila++, 0, 1, 4);
    capa->addWidget(Etiqueta_documento(QStringLiteral("** Shift+Del = Elimina línea"), QStringLiteral("lblNota_2"), this), fila, 0, 1, 4);
    capa->setRowStretch(fila - 1, 1);
    capa->setColumnStretch(2, 1);

    // The keys go the way a cashier fills the tab: product, warehouse, location, the quantity, then
    // the unit and the ordered unit (already proposed), and the reservations.
    QWidget::setTabOrder(CODIGO_PRODUCTO, CODIGO_BODEGA);
    QWidget::setTabOrder(CODIGO_BODEGA, CODIGO_UBICA);
    QWidget::setTabOrder(CODIGO_UBICA, RESERVA_UM);
    QWidget::setTabOrder(RESERVA_UM, CODIGO_UM);
    QWidget::setTabOrder(CODIGO_UM, UM_SOLICITADA);
    QWidget::setTabOrder(UM_SOLICITADA, RESERVA);

    connect(CODIGO_PRODUCTO, &QComboBox::currentIndexChanged, this, [this] { Producto_elegido(); });
    connect(CODIGO_BODEGA, &QComboBox::currentIndexChanged, this, [this] { Bodega_elegida(); });
    connect(UM_SOLICITADA, &QComboBox::currentIndexChanged, this, [this] { Unidad_elegida(); });
    connect(RESERVA, &Grid::teclaAbajo, this, [this](int* tecla, Qt::KeyboardModifiers m) {
        if (*tecla == Qt::Key_Delete && m == Qt::ShiftModifier && edita_() && RESERVA->filas() > 0
            && !RESERVA->texto(1, RESERVA->filaActiva()).isEmpty()) {
            *tecla = 0;
            Elimina(RESERVA->filaActiva());
        }
    });
}

bool Reserva_PV::eventFilter(QObject* objeto, QEvent* evento)
{
    // The quantity in the chosen product's decimals, checked key by key.
    if (objeto == RESERVA_UM && evento->type() == QEvent::KeyPress
        && Tecla_numero(RESERVA_UM, *static_cast<QKeyEvent*>(evento), {.decimales = decimales_}))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

QString Reserva_PV::Codigo(const QComboBox* combo) const
{
    return combo->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
}

QLabel* Reserva_PV::cifra(const QString& nombre) const
{
    for (QLabel* l : cifras_)
        if (l->objectName() == nombre)
            return l;
    return nullptr;
}

void Reserva_PV::Llena_bodegas()
{
    const QSignalBlocker bloqueo(CODIGO_BODEGA);
    CODIGO_BODEGA->clear();
    CODIGO_BODEGA->addItem(QString());
    Resultado rs;
    if (Consulta_propia(QStringLiteral("Select rtrim(CODIGO_BODEGA), DESCRIPCION_BODEGA From PV_BODEGA Where CODIGO_EMPRESA = $1"
                                       " And BODEGA_DEL_PUNTO = 1 Order By CODIGO_BODEGA"),
                        {servicios().ID_EMPRESA()}, rs))
        for (; !rs.eof(); rs.siguiente())
            CODIGO_BODEGA->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2));
    CODIGO_BODEGA->setCurrentIndex(0);
    CODIGO_UBICA->clear();
}

void Reserva_PV::Limpia()
{
    const QSignalBlocker bloqueo(CODIGO_PRODUCTO);
    CODIGO_PRODUCTO->clear();
    Producto_elegido();
}

void Reserva_PV::Habilita(bool edita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_BODEGA, CODIGO_UBICA, CODIGO_UM, RESERVA_UM})
        w->setEnabled(edita);
}

void Reserva_PV::Lee()
{
    const QString elegido = Codigo(CODIGO_PRODUCTO);
    {
        const QSignalBlocker bloqueo(CODIGO_PRODUCTO);
        CODIGO_PRODUCTO->clear();
        CODIGO_PRODUCTO->addItem(QString());
        Resultado rs;
        if (!numero_().isEmpty()
            && Consulta_propia(QStringLiteral("Select rtrim(D.CODIGO_PRODUCTO), coalesce(max(P.DESCRIPCION_PRODUCTO), '')"
                                              " From PV_FACTURA_DET D Left Join PV_PRODUCTO P On P.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                                              " And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                                              " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_SUCURSAL = $2 And D.SECUENCIA_INGRESO = $3"
                                              " Group By D.CODIGO_PRODUCTO Order By min(D.CORR_INGRESO)"),
                               {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_()}, rs))
            for (; !rs.eof(); rs.siguiente())
                CODIGO_PRODUCTO->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2));
        CODIGO_PRODUCTO->setCurrentIndex(0);
    }
    // A save keeps the product it reserved.
    if (!elegido.isEmpty())
        Elige_producto(elegido);
    else
        Producto_elegido();
}

void Reserva_PV::Elige_producto(const QString& producto)
{
    for (int i = 0; i < CODIGO_PRODUCTO->count(); ++i)
        if (CODIGO_PRODUCTO->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed() == producto.trimmed()) {
            if (CODIGO_PRODUCTO->currentIndex() == i)
                Producto_elegido();
            else
                CODIGO_PRODUCTO->setCurrentIndex(i);
            return;
        }
}

void Reserva_PV::Producto_elegido()
{
    Lee_producto(nullptr);
}

QString Reserva_PV::Lectura(bool todas)
{
    // One statement: the lines (the product's, or every one of the transaction when asked), in
    // their order, with each unit's ordered, reserved and pending figures and the product's
    // quantity decimals; then the product's stored reservations.
    return QStringLiteral("Select 1 As K, D.CORR_INGRESO As C, D.CODIGO_PRODUCTO = $4 As DEL_PRODUCTO, rtrim(D.CODIGO_UM) As UM,"
                          " D.CANTIDAD_UM As CUM, D.CANTIDAD_ST As CST, D.RESERVA_ST As RST, D.CANTIDAD_ST - D.RESERVA_ST As PST,"
                          " P.DECIMALES_CANTIDAD As DEC, P.CODIGO_PRODUCTO Is Not Null As HAY,"
                          " Null As BODEGA, Null As UBICA, Null As R_UM, Null As R_RUM, Null As R_RST,"
                          " Null As O_BODEGA, Null As O_UBICA, Null As O_UM"
                          " From PV_FACTURA_DET D Left Join PV_PRODUCTO P On P.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                          " And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                          " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_SUCURSAL = $2 And D.SECUENCIA_INGRESO = $3")
        + (todas ? QString() : QStringLiteral(" And D.CODIGO_PRODUCTO = $4"))
        + QStringLiteral(" Union All Select 2, Null, Null, Null, Null, Null, Null, Null, Null, Null,"
                         " rtrim(R.CODIGO_BODEGA) || ': ' || coalesce(B.DESCRIPCION_BODEGA, ''), rtrim(R.CODIGO_UBICA),"
                         " rtrim(R.CODIGO_UM), R.RESERVA_UM, R.RESERVA_ST, R.CODIGO_BODEGA, R.CODIGO_UBICA, R.CODIGO_UM"
                         " From PV_FACTURA_RESERVA R Left Join PV_BODEGA B On B.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
                         " And B.CODIGO_BODEGA = R.CODIGO_BODEGA"
                         " Where R.CODIGO_EMPRESA = $1 And R.CODIGO_SUCURSAL = $2 And R.SECUENCIA_INGRESO = $3"
                         " And R.CODIGO_PRODUCTO = $4 Order By K, C, O_BODEGA, O_UBICA, O_UM");
}

bool Reserva_PV::Lee_producto(QList<Cifras_guardadas>* todas)
{
    const QString producto = Codigo(CODIGO_PRODUCTO);
    // What the save read in its own transaction, after storing the product's reservation, serves
    // the read of every line that follows it; it serves once.
    Resultado rs = std::exchange(leidaGrabada_, Resultado());
    const bool grabada = std::exchange(productoGrabado_, QString()) == producto && todas && !producto.isEmpty();
    QList<QStringList> lineas, reservas;
    QString decimales;
    bool leido = true;
    if (!producto.isEmpty() || todas) {
        if (!grabada)
            leido = Consulta_propia(Lectura(todas), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto}, rs);
        for (; leido && !rs.eof(); rs.siguiente()) {
            if (rs.texto(1) == QLatin1String("2")) {
                reservas << QStringList{rs.texto(11), rs.texto(12), rs.texto(13), rs.texto(14), rs.texto(15)};
                continue;
            }
            if (todas)
                *todas << Cifras_guardadas{rs.texto(2), rs.texto(8), rs.texto(7)};
            if (rs.texto(3) != QLatin1String("t"))
                continue;
            lineas << QStringList{rs.texto(4), rs.texto(5), rs.texto(6), rs.texto(7), rs.texto(8)};
            if (decimales.isEmpty())
                decimales = rs.texto(10) == QLatin1String("t") ? Valor_campo(rs, 9) : QStringLiteral("5");
        }
    }
    Muestra_reservas(reservas);
    if (producto.isEmpty())
        decimales_ = 5;
    else
        decimales_ = (decimales.isEmpty() ? Decimales_Producto_PV(producto, QStringLiteral("C")) : decimales).toInt();
    {
        // The units of the product's lines, the first chosen; a list already showing them is kept.
        QStringList unidades;
        for (const QStringList& l : std::as_const(lineas))
            unidades << l.first();
        const QSignalBlocker bloqueo(UM_SOLICITADA);
        bool iguales = UM_SOLICITADA->count() == unidades.size();
        for (int i = 0; iguales && i < unidades.size(); ++i)
            iguales = UM_SOLICITADA->itemText(i) == unidades.at(i);
        if (!iguales) {
            UM_SOLICITADA->clear();
            UM_SOLICITADA->addItems(unidades);
        }
        UM_SOLICITADA->setCurrentIndex(UM_SOLICITADA->count() > 0 ? 0 : -1);
    }
    // The figures and the unit of the first line, or nothing (setting a box's text clears what it
    // held, its undo history and its modified mark, as clearing it first would).
    if (!lineas.isEmpty()) {
        const QStringList& l = lineas.first();
        Muestra_cifras(l.at(1), l.at(2), l.at(3), l.at(4));
        CODIGO_UM->setText(UM_SOLICITADA->currentText());
    } else {
        for (QLabel* l : std::as_const(cifras_))
            l->clear();
        CODIGO_UM->clear();
    }
    RESERVA_UM->clear();
    return leido;
}

void Reserva_PV::Muestra_reservas(const QList<QStringList>& reservas)
{
    // One row per reservation, or one empty row, the first cell current. A grid that already has
    // that many rows has its texts replaced: emptying and filling it again lays the whole grid out
    // anew, as its cells are all of the columns' kind (locked, none given their own).
    const int filas = qMax<int>(1, reservas.size());
    if (RESERVA->filas() != filas) {
        Limpia_grid(RESERVA);
        for (int fila = 2; fila <= filas; ++fila)
            Nueva_fila(RESERVA, false);
    }
    // Its cells are locked (no editor to refresh): a cell already showing the text keeps it.
    for (int fila = 1; fila <= filas; ++fila)
        for (int c = 1; c <= 5; ++c) {
            const QString texto = fila <= reservas.size() ? reservas.at(fila - 1).at(c - 1) : QString();
            if (RESERVA->texto(c, fila) != texto)
                RESERVA->ponTexto(c, fila, texto);
        }
    // At the top, the first cell in view, as a grid emptied and filled again shows it.
    const bool enPrimera = RESERVA->currentIndex() == RESERVA->model()->index(0, 0);
    RESERVA->ponCeldaActiva(1, 1);
    RESERVA->scrollToTop();
    if (enPrimera && RESERVA->isVisible() && RESERVA->hasAutoScroll())
        RESERVA->scrollTo(RESERVA->currentIndex());
}

void Reserva_PV::Muestra_cifras(const QString& pedido_um, const QString& pedido_st, const QString& reservado_st,
                                const QString& pendiente_st)
{
    const Cifras_linea_PV c = Cifras_linea(pedido_um, pedido_st, reservado_st, pendiente_st);
    const QString valores[] = {c.pedido_um, c.reservado_um, c.pendiente_um, c.pedido_st, c.reservado_st, c.pendiente_st};
    for (int i = 0; i < 6; ++i)
        cifras_.at(i)->setText(valores[i]);
}

void Reserva_PV::Unidad_elegida()
{
    for (QLabel* l : std::as_const(cifras_))
        l->clear();
    const QString producto = Codigo(CODIGO_PRODUCTO);
    if (producto.isEmpty() || UM_SOLICITADA->currentText().isEmpty())
        return;
    Resultado rs;
    if (!Consulta_propia(QStringLiteral("Select CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, CANTIDAD_ST - RESERVA_ST From PV_FACTURA_DET"
                                        " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And SECUENCIA_INGRESO = $3"
                                        " And CODIGO_PRODUCTO = $4 And CODIGO_UM = $5"),
                         {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto, UM_SOLICITADA->currentText()}, rs)
        || rs.eof())
        return;
    Muestra_cifras(rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4));
}

void Reserva_PV::Bodega_elegida()
{
    CODIGO_UBICA->clear();
    const QString bodega = Codigo(CODIGO_BODEGA);
    Resultado rs;
    if (!bodega.isEmpty()
        && Consulta_propia(QStringLiteral("Select rtrim(CODIGO_UBICA), DESCRIPCION_UBICA From PV_UBICACION Where CODIGO_EMPRESA = $1"
                                          " And CODIGO_BODEGA = $2 Order By CODIGO_UBICA"),
                           {servicios().ID_EMPRESA(), bodega}, rs))
        for (; !rs.eof(); rs.siguiente())
            CODIGO_UBICA->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2));
    CODIGO_UBICA->setCurrentIndex(CODIGO_UBICA->count() > 0 ? 0 : -1);
}

bool Reserva_PV::Pendiente() const
{
    return !RESERVA_UM->text().trimmed().isEmpty();
}

bool Reserva_PV::Graba()
{
    const QString producto = Codigo(CODIGO_PRODUCTO), bodega = Codigo(CODIGO_BODEGA), ubica = Codigo(CODIGO_UBICA);
    const QString um = CODIGO_UM->text().trimmed(), solicitada = UM_SOLICITADA->currentText().trimmed();
    QString cantidad = RESERVA_UM->text().trimmed();
    cantidad.remove(QLatin1Char(','));
    if (producto.isEmpty() || bodega.isEmpty() || ubica.isEmpty() || um.isEmpty()) {
        Mensaje_error(QStringLiteral("Indique el producto, la bodega, la ubicación y la unidad de la reserva"));
        return false;
    }
    // The same warehouse, location, product and unit is stored again: the earlier row goes first.
    // The product's units, figures and reservations and every line's figures are read after it in
    // the same transaction (the sale is locked by then), in the COMMIT's round trip when nothing
    // follows them: the form shows them once the save is confirmed (Lee_producto).
    leidaGrabada_ = Resultado();
    productoGrabado_.clear();
    return Ejecuta_al_confirmar({{QStringLiteral("CALL pv_factura_reserva_graba($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
                                  {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), bodega, ubica, producto, um,
                                   solicitada.isEmpty() ? QVariant() : QVariant(solicitada), QVariant(cantidad)}},
                                 {Lectura(true), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto},
                                  &leidaGrabada_}},
                                [this, producto](bool ok) {
                                    if (ok)
                                        productoGrabado_ = producto;
                                });
}

bool Reserva_PV::Elimina(int fila)
{
    const QString bodega = RESERVA->texto(1, fila).section(QLatin1Char(':'), 0, 0).trimmed();
    const QString ubica = RESERVA->texto(2, fila).trimmed(), um = RESERVA->texto(3, fila).trimmed();
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar la reserva en: ") + um + QStringLiteral(", ")
                             + RESERVA->texto(1, fila).trimmed() + QStringLiteral(", ") + ubica)
        != RESPUESTA_SI)
        return false;
    const QString producto = Codigo(CODIGO_PRODUCTO);
    const bool hecho = En_transaccion([&] {
        return Ejecuta_parametros(QStringLiteral("Delete From PV_FACTURA_RESERVA Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                                 " And SECUENCIA_INGRESO = $3 And CODIGO_BODEGA = $4 And CODIGO_UBICA = $5"
                                                 " And CODIGO_PRODUCTO = $6 And CODIGO_UM = $7"),
                                  {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), bodega, ubica, producto, um});
    });
    if (hecho)
        Elige_producto(producto);
    return hecho;
}
