#include "Reserva_pedido.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Entrada_linea.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Filas_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "lisUM.h"

namespace {

const char* const CIFRAS[] = {"CP_UM", "CR_UM", "PR_UM", "CP_ST", "CR_ST", "PR_ST"};

// The order's key, then the rows of its current reservation sequence.
const QString LLAVE_RESERVA = QStringLiteral("CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And NUMERO_PEDIDO = $3");
const QString VIGENTE_RESERVA = QStringLiteral(" And CORR_RESERVA = (Select E.CORR_RESERVA From FA_PEDIDO_ENC E Where E.CODIGO_EMPRESA = $1"
                                       " And E.CODIGO_SUCURSAL = $2 And E.NUMERO_PEDIDO = $3)");

} // namespace

Reserva_pedido::Reserva_pedido(std::function<QString()> numero, std::function<bool()> edita, QWidget* padre)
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
    CODIGO_BODEGA = combo("CODIGO_BODEGA");
    CODIGO_UBICA = combo("CODIGO_UBICA");
    CODIGO_UBICA->setEditable(true);
    CODIGO_PRODUCTO = combo("CODIGO_PRODUCTO");
    int fila = 0;
    for (const auto& [c, titulo] : {std::pair{CODIGO_BODEGA, "Bodega que entrega mercadería :"},
                                    std::pair{CODIGO_UBICA, "Ubicación de mercadería :"},
                                    std::pair{CODIGO_PRODUCTO, "Producto solicitado en pedido :"}}) {
        auto* lbl = Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + c->objectName(), this);
        lbl->setBuddy(c);
        capa->addWidget(lbl, fila, 0);
        capa->addWidget(c, fila++, 1, 1, 2);
    }
    // Ordered, reserved and pending in the line's unit and in stock units.
    auto* frmCANTIDADES = new QGroupBox(QStringLiteral("Unidades del producto en pedido"), this);
    frmCANTIDADES->setObjectName(QStringLiteral("frmCANTIDADES"));
    auto* c = new QGridLayout(frmCANTIDADES);
    UM_SOLICITADA = combo("UM_SOLICITADA");
    UM_SOLICITADA->setMinimumContentsLength(6);
    c->addWidget(UM_SOLICITADA, 1, 0);
    CST = Etiqueta_documento(QStringLiteral("ST"), QStringLiteral("CST"), frmCANTIDADES);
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
    auto* lblUM = Etiqueta_documento(QStringLiteral("UM a reservar :"), QStringLiteral("lblCODIGO_UM"), this);
    lblUM->setBuddy(CODIGO_UM);
    auto* icono = Icono_lista(this);
    icono->setObjectName(QStringLiteral("CONLIS_5"));
    // The units of the chosen product (F4 or a double click), in Agregar and Modificar only.
    Caja_lista(CODIGO_UM, {lblUM, icono}, [this] {
        if (!edita_())
            return;
        const QString producto = Codigo(CODIGO_PRODUCTO);
        if (producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Debe asignar producto a consultar"));
            CODIGO_PRODUCTO->setFocus();
            return;
        }
        Apila_valor(false);
        Apila_valor(producto);
        Lista_seleccion::muestra<lisUM>();
        if (Saca_valor().toBool())
            CODIGO_UM->setText(Saca_valor().toString().trimmed());
    });
    capa->addWidget(lblUM, fila, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(icono);
    h->addWidget(CODIGO_UM, 1);
    capa->addLayout(h, fila++, 1);
    auto* lblCantidad = Etiqueta_documento(QStringLiteral("Cantidad a reservar :"), QStringLiteral("lblRESERVA_UM"), this);
    lblCantidad->setBuddy(RESERVA_UM);
    capa->addWidget(lblCantidad, fila, 0);
    capa->addWidget(RESERVA_UM, fila++, 1);
    RESERVA = new Grid(this);
    RESERVA->setObjectName(QStringLiteral("RESERVA"));
    Limpia_columnas_grid();
    const QColor fondo = palette().color(QPalette::Window);
    const auto columna = [&](const char* titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales) {
        Define_columna_grid(QString::fromUtf8(titulo), QString::fromLatin1(ancho), false, QString::fromLatin1(tipo), false,
                            QString::fromLatin1(largo), QString::fromLatin1(decimales), false, true, QString(), QString(), false,
                            false, fondo, false);
    };
    columna("Bodega", "23.75", "T", "87", "0");
    columna("Ubicación", "7.375", "T", "10", "0");
    columna("UM", "4.6", "T", "5", "0");
    columna("UM Reservado", "7.4", "N", "10", "5");
    columna("ST Reservado", "7.4", "N", "10", "5");
    Configura_grid(RESERVA, QStringLiteral("selFAC_PEDIDO-Reserva"), false, false, true, false, false, true, true, 0);
    Limpia_grid(RESERVA);
    capa->addWidget(RESERVA, fila++, 0, 1, 4);
    capa->addWidget(Etiqueta_documento(QStringLiteral("** Shift+Del = Elimina línea"), QStringLiteral("lblNota_2"), this), fila, 0, 1, 4);
    capa->setRowStretch(fila - 1, 1);
    capa->setColumnStretch(2, 1);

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

bool Reserva_pedido::eventFilter(QObject* objeto, QEvent* evento)
{
    // The quantity in the chosen product's decimals, checked key by key.
    if (objeto == RESERVA_UM && evento->type() == QEvent::KeyPress
        && Tecla_numero(RESERVA_UM, *static_cast<QKeyEvent*>(evento), {.decimales = decimales_}))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

QString Reserva_pedido::Codigo(const QComboBox* combo)
{
    return combo->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
}

QLabel* Reserva_pedido::cifra(const QString& nombre) const
{
    for (QLabel* l : cifras_)
        if (l->objectName() == nombre)
            return l;
    return nullptr;
}

void Reserva_pedido::Llena_bodegas()
{
    {
        const QSignalBlocker bloqueo(CODIGO_BODEGA);
        CODIGO_BODEGA->clear();
        CODIGO_BODEGA->addItem(QString());
        Resultado rs;
        if (Consulta_propia(QStringLiteral("Select rtrim(B.CODIGO_BODEGA), B.DESCRIPCION_BODEGA From IN_BODEGA B"
                                           " Join IN_BODEGA_SUCURSAL BS On BS.CODIGO_EMPRESA = B.CODIGO_EMPRESA"
                                           " And BS.CODIGO_BODEGA = B.CODIGO_BODEGA"
                                           " Where BS.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2 Order By B.CODIGO_BODEGA"),
                            {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()}, rs))
            for (; !rs.eof(); rs.siguiente())
                CODIGO_BODEGA->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2));
        CODIGO_BODEGA->setCurrentIndex(0);
    }
    CODIGO_UBICA->clear();
    Resultado st;
    if (Consulta_propia(QStringLiteral("Select rtrim(UNIDAD_MEDIDA_ST) From IN_PARAMETRO Where CODIGO_EMPRESA = $1"),
                        {servicios().ID_EMPRESA()}, st)
        && !st.eof() && !st.texto(1).isEmpty())
        CST->setText(st.texto(1));
}

void Reserva_pedido::Limpia()
{
    {
        const QSignalBlocker bloqueo(CODIGO_PRODUCTO);
        CODIGO_PRODUCTO->clear();
    }
    CODIGO_BODEGA->setCurrentIndex(0);
    Producto_elegido();
}

void Reserva_pedido::Habilita(bool edita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_BODEGA, CODIGO_UBICA, CODIGO_UM, RESERVA_UM})
        w->setEnabled(edita);
    if (auto* icono = findChild<QWidget*>(QStringLiteral("CONLIS_5")))
        icono->setVisible(edita);
}

void Reserva_pedido::Lee()
{
    const QString elegido = Codigo(CODIGO_PRODUCTO);
    {
        const QSignalBlocker bloqueo(CODIGO_PRODUCTO);
        CODIGO_PRODUCTO->clear();
        CODIGO_PRODUCTO->addItem(QString());
        Resultado rs;
        if (!numero_().isEmpty()
            && Consulta_propia(QStringLiteral("Select rtrim(D.CODIGO_PRODUCTO), coalesce(max(P.DESCRIPCION_PRODUCTO), '')"
                                              " From FA_PEDIDO_DET D Left Join IN_PRODUCTO P On P.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                                              " And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO Where D.")
                                   + LLAVE_RESERVA + QStringLiteral(" Group By D.CODIGO_PRODUCTO Order By min(D.CORR_INGRESO)"),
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

void Reserva_pedido::Elige_producto(const QString& producto)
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

void Reserva_pedido::Producto_elegido()
{
    CODIGO_UM->clear();
    RESERVA_UM->clear();
    const QString producto = Codigo(CODIGO_PRODUCTO);
    decimales_ = producto.isEmpty() ? 5 : Decimales_Producto(servicios().ID_EMPRESA(), producto, QStringLiteral("C")).toInt();
    Largo_maximo(RESERVA_UM, 16 - (5 - decimales_) - (decimales_ == 0 ? 1 : 0));
    {
        const QSignalBlocker bloqueo(UM_SOLICITADA);
        UM_SOLICITADA->clear();
        Resultado rs;
        if (!producto.isEmpty()
            && Consulta_propia(QStringLiteral("Select rtrim(CODIGO_UM) From FA_PEDIDO_DET Where ") + LLAVE_RESERVA
                                   + QStringLiteral(" And CODIGO_PRODUCTO = $4 Order By CORR_INGRESO"),
                               {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto}, rs))
            for (; !rs.eof(); rs.siguiente())
                UM_SOLICITADA->addItem(rs.texto(1));
        UM_SOLICITADA->setCurrentIndex(UM_SOLICITADA->count() > 0 ? 0 : -1);
    }
    Unidad_elegida();
    Lee_reservas();
}

void Reserva_pedido::Unidad_elegida()
{
    for (QLabel* l : std::as_const(cifras_))
        l->clear();
    const QString producto = Codigo(CODIGO_PRODUCTO);
    if (producto.isEmpty() || UM_SOLICITADA->currentText().isEmpty())
        return;
    // The line's units per its stock units to 5 decimals, as the database divides them; the
    // figures without trailing zeros. A line of no quantity has no factor: its unit figures stay empty.
    Resultado rs;
    if (!Consulta_propia(QStringLiteral("Select trim_scale(D.CANTIDAD_UM), trim_scale(round(D.RESERVA_ST / f.f, 5)),"
                                        " trim_scale(round((D.CANTIDAD_ST - D.RESERVA_ST) / f.f, 5)), trim_scale(D.CANTIDAD_ST),"
                                        " trim_scale(D.RESERVA_ST), trim_scale(D.CANTIDAD_ST - D.RESERVA_ST)"
                                        " From FA_PEDIDO_DET D Cross Join Lateral (Select nullif(round(D.CANTIDAD_ST"
                                        " / nullif(D.CANTIDAD_UM, 0), 5), 0) f) f Where D.")
                             + LLAVE_RESERVA + QStringLiteral(" And D.CODIGO_PRODUCTO = $4 And D.CODIGO_UM = $5"),
                         {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto, UM_SOLICITADA->currentText()},
                         rs)
        || rs.eof())
        return;
    for (int i = 0; i < 6; ++i)
        cifras_.at(i)->setText(rs.texto(i + 1));
}

void Reserva_pedido::Lee_reservas()
{
    Limpia_grid(RESERVA);
    const QString producto = Codigo(CODIGO_PRODUCTO);
    if (producto.isEmpty())
        return;
    Resultado rs;
    if (!Consulta_propia(QStringLiteral("Select rtrim(R.CODIGO_BODEGA) || ': ' || coalesce(B.DESCRIPCION_BODEGA, ''), rtrim(R.CODIGO_UBICA),"
                                        " rtrim(R.CODIGO_UM), R.RESERVA_UM, R.RESERVA_ST"
                                        " From FA_PEDIDO_RESERVA R Left Join IN_BODEGA B On B.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
                                        " And B.CODIGO_BODEGA = R.CODIGO_BODEGA Where R.")
                             + LLAVE_RESERVA + VIGENTE_RESERVA
                             + QStringLiteral(" And R.CODIGO_PRODUCTO = $4 Order By R.CODIGO_BODEGA, R.CODIGO_UBICA, R.CODIGO_UM"),
                         {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto}, rs))
        return;
    bool primera = true;
    for (; !rs.eof(); rs.siguiente()) {
        if (!primera || !RESERVA->texto(1, 1).isEmpty() || RESERVA->filas() == 0)
            Nueva_fila(RESERVA, false);
        primera = false;
        const int fila = RESERVA->filas();
        RESERVA->modelo()->ponDecimales(4, fila, decimales_);
        RESERVA->modelo()->ponDecimales(5, fila, decimales_);
        for (int c = 1; c <= 5; ++c)
            RESERVA->ponTexto(c, fila, rs.texto(c));
    }
}

void Reserva_pedido::Bodega_elegida()
{
    CODIGO_UBICA->clear();
    const QString bodega = Codigo(CODIGO_BODEGA);
    Resultado rs;
    if (!bodega.isEmpty()
        && Consulta_propia(QStringLiteral("Select rtrim(CODIGO_UBICA), DESCRIPCION_UBICA From IN_UBICACION Where CODIGO_EMPRESA = $1"
                                          " And CODIGO_BODEGA = $2 Order By CODIGO_UBICA"),
                           {servicios().ID_EMPRESA(), bodega}, rs))
        for (; !rs.eof(); rs.siguiente())
            CODIGO_UBICA->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2));
    CODIGO_UBICA->setCurrentIndex(CODIGO_UBICA->count() > 0 ? 0 : -1);
}

bool Reserva_pedido::Pendiente() const
{
    return !Codigo(CODIGO_BODEGA).isEmpty() || !CODIGO_UBICA->currentText().trimmed().isEmpty()
        || !CODIGO_UM->text().trimmed().isEmpty() || !RESERVA_UM->text().trimmed().isEmpty();
}

bool Reserva_pedido::Valida()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM})
        if (Valida_requerido(w))
            return false;
    // The location typed must begin exactly one item of the warehouse's list.
    const QString ubica = CODIGO_UBICA->currentText().trimmed();
    int coincidencias = 0;
    for (int i = 0; i < CODIGO_UBICA->count(); ++i)
        coincidencias += CODIGO_UBICA->itemText(i).startsWith(ubica, Qt::CaseInsensitive) ? 1 : 0;
    if (coincidencias != 1) {
        Mensaje_error(QStringLiteral("El valor ingresado no es válido en: ") + QStringLiteral("Ubicación de mercadería"));
        CODIGO_UBICA->setFocus();
        return false;
    }
    Resultado rs;
    if (!Consulta_propia(QStringLiteral("Select 1 From IN_PRODUCTO_UM Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"
                                        " And CODIGO_UM = $3"),
                         {servicios().ID_EMPRESA(), Codigo(CODIGO_PRODUCTO), CODIGO_UM->text().trimmed()}, rs))
        return false;
    if (rs.eof()) {
        Mensaje_error(QStringLiteral("La unidad de medida que ha definido no existe"));
        CODIGO_UM->setFocus();
        return false;
    }
    return true;
}

bool Reserva_pedido::Control() const
{
    const QString solicitada = UM_SOLICITADA->currentText().trimmed();
    return Ejecuta_parametros(QStringLiteral("Insert Into TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP) Values (0, $1)"),
                              {solicitada.isEmpty() ? QVariant() : QVariant(solicitada)});
}

bool Reserva_pedido::Graba()
{
    QString ubica = CODIGO_UBICA->currentText().trimmed();
    for (int i = 0; i < CODIGO_UBICA->count(); ++i)
        if (CODIGO_UBICA->itemText(i).startsWith(ubica, Qt::CaseInsensitive))
            ubica = CODIGO_UBICA->itemText(i);
    ubica = ubica.section(QLatin1Char(':'), 0, 0).trimmed();
    QString cantidad = RESERVA_UM->text().trimmed();
    cantidad.remove(QLatin1Char(','));
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), Codigo(CODIGO_BODEGA), ubica,
                                Codigo(CODIGO_PRODUCTO), CODIGO_UM->text().trimmed()};
    // The same warehouse, location, product and unit is stored again: the earlier row goes first.
    return Control()
        && Ejecuta_parametros(QStringLiteral("Delete From FA_PEDIDO_RESERVA Where ") + LLAVE_RESERVA + VIGENTE_RESERVA
                                  + QStringLiteral(" And CODIGO_BODEGA = $4 And CODIGO_UBICA = $5 And CODIGO_PRODUCTO = $6"
                                                   " And CODIGO_UM = $7"),
                              llave)
        && Control()
        && Ejecuta_parametros(QStringLiteral("Insert Into FA_PEDIDO_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO,"
                                             " CORR_RESERVA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM)"
                                             " Select E.CODIGO_EMPRESA, E.CODIGO_SUCURSAL, E.NUMERO_PEDIDO, E.CORR_RESERVA, $4, $5,"
                                             " $6, $7, $8 From FA_PEDIDO_ENC E Where E.")
                                  + LLAVE_RESERVA,
                              QList<QVariant>(llave) << QVariant(cantidad));
}

bool Reserva_pedido::Elimina(int fila)
{
    const QString bodega = RESERVA->texto(1, fila).section(QLatin1Char(':'), 0, 0).trimmed();
    const QString ubica = RESERVA->texto(2, fila).trimmed(), um = RESERVA->texto(3, fila).trimmed();
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar la reserva en: ") + um + QStringLiteral(", para la bodega: ")
                             + bodega + QStringLiteral(" y ubicación: ") + ubica + QLatin1Char('?'))
        != RESPUESTA_SI)
        return false;
    const QString producto = Codigo(CODIGO_PRODUCTO);
    const bool hecho = En_transaccion([&] {
        return Control()
            && Ejecuta_parametros(QStringLiteral("Delete From FA_PEDIDO_RESERVA Where ") + LLAVE_RESERVA + VIGENTE_RESERVA
                                      + QStringLiteral(" And CODIGO_BODEGA = $4 And CODIGO_UBICA = $5 And CODIGO_PRODUCTO = $6"
                                                       " And CODIGO_UM = $7"),
                                  {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), bodega, ubica, producto, um});
    });
    if (hecho)
        Elige_producto(producto);
    RESERVA->setFocus();
    return hecho;
}
