#include "Reserva_documento.h"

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
#include "Filas_SQL.h"
#include "Grid.h"
#include "Lista_seleccion.h"
#include "Manejo_combo.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Servicios.h"
#include "lisUM.h"

namespace {

const char* const CIFRAS_RESERVA[] = {"CP_UM", "CR_UM", "PR_UM", "CP_ST", "CR_ST", "PR_ST"};

// A box given the text as setText gives it (its undo history and modified mark cleared, the
// cursor at the end, nothing selected), left alone when it already is so.
void Pon_texto(QLineEdit* caja, const QString& texto)
{
    if (caja->text() == texto && !caja->isModified() && !caja->isUndoAvailable() && !caja->isRedoAvailable()
        && !caja->hasSelectedText() && caja->cursorPosition() == texto.size())
        return;
    caja->setText(texto);
}

// A code of the till's read as stored (a char column comes padded): its text without the padding,
// as a cast to text gives it.
QString Sin_relleno(const PGresult* r, int fila, int columna)
{
    if (PQgetisnull(r, fila, columna - 1))
        return QString();
    const char* valor = PQgetvalue(r, fila, columna - 1);
    int largo = PQgetlength(r, fila, columna - 1);
    while (largo > 0 && valor[largo - 1] == ' ')
        --largo;
    return QString::fromUtf8(valor, largo);
}

} // namespace

Reserva_documento::Reserva_documento(Declaracion declaracion, std::function<QString()> numero, std::function<bool()> edita,
                                     QWidget* padre)
    : QWidget(padre), d_(std::move(declaracion)), numero_(std::move(numero)), edita_(std::move(edita))
{
    auto* capa = new QGridLayout(this);
    const auto combo = [this](const char* nombre) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(24);
        return c;
    };
    // The boxes are made in the order they stand (the keys' order of the tab).
    if (d_.caja)
        CODIGO_PRODUCTO = combo("CODIGO_PRODUCTO");
    CODIGO_BODEGA = combo("CODIGO_BODEGA");
    CODIGO_UBICA = combo("CODIGO_UBICA");
    if (!d_.caja) {
        CODIGO_UBICA->setEditable(true);
        CODIGO_PRODUCTO = combo("CODIGO_PRODUCTO");
    }
    const auto producto = std::pair{CODIGO_PRODUCTO, QStringLiteral("Producto solicitado en %1 :").arg(d_.documento)};
    QList<std::pair<QComboBox*, QString>> filas{{CODIGO_BODEGA, QStringLiteral("Bodega que entrega mercadería :")},
                                                {CODIGO_UBICA, QStringLiteral("Ubicación de mercadería :")}};
    if (d_.caja)
        filas.prepend(producto);
    else
        filas.append(producto);
    int fila = 0;
    for (const auto& [c, titulo] : std::as_const(filas)) {
        auto* lbl = Etiqueta_documento(titulo, QStringLiteral("lbl") + c->objectName(), this);
        lbl->setBuddy(c);
        capa->addWidget(lbl, fila, 0);
        capa->addWidget(c, fila++, 1, 1, 2);
    }
    // Ordered, reserved and pending in the line's unit and in stock units.
    auto* frmCANTIDADES = new QGroupBox(QStringLiteral("Unidades del producto en %1").arg(d_.documento), this);
    frmCANTIDADES->setObjectName(QStringLiteral("frmCANTIDADES"));
    auto* c = new QGridLayout(frmCANTIDADES);
    UM_SOLICITADA = combo("UM_SOLICITADA");
    UM_SOLICITADA->setMinimumContentsLength(6);
    c->addWidget(UM_SOLICITADA, 1, 0);
    // The till names its stock unit at once; the central tab when its warehouses are read.
    QString unidadStock = QStringLiteral("ST");
    Resultado st;
    if (d_.caja && Sentencia_ligada{d_.unidadStock, {servicios().ID_EMPRESA()}, &st}.ejecuta() && !st.eof())
        unidadStock = st.texto(1);
    CST = Etiqueta_documento(unidadStock, QStringLiteral("CST"), frmCANTIDADES);
    c->addWidget(CST, 2, 0);
    int col = 1;
    for (const char* titulo : {"Pedido", "Reservado", "Pendiente de reserva"})
        c->addWidget(new QLabel(QString::fromUtf8(titulo), frmCANTIDADES), 0, col++);
    for (int i = 0; i < 6; ++i) {
        auto* l = Etiqueta_documento(QString(), QString::fromLatin1(CIFRAS_RESERVA[i]), frmCANTIDADES);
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
    capa->addWidget(lblUM, fila, 0);
    if (d_.caja) {
        capa->addWidget(CODIGO_UM, fila++, 1);
    } else {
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
        auto* h = new QHBoxLayout;
        h->addWidget(icono);
        h->addWidget(CODIGO_UM, 1);
        capa->addLayout(h, fila++, 1);
    }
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
    Configura_grid(RESERVA, d_.configuracion, false, false, true, false, false, true, true, 0);
    Limpia_grid(RESERVA);
    capa->addWidget(RESERVA, fila++, 0, 1, 4);
    capa->addWidget(Etiqueta_documento(QStringLiteral("** Shift+Del = Elimina línea"), QStringLiteral("lblNota_2"), this), fila, 0, 1, 4);
    capa->setRowStretch(fila - 1, 1);
    capa->setColumnStretch(2, 1);

    // The keys go the way a cashier fills the tab: product, warehouse, location, the quantity, then
    // the unit and the ordered unit (already proposed), and the reservations.
    if (d_.caja) {
        QWidget::setTabOrder(CODIGO_PRODUCTO, CODIGO_BODEGA);
        QWidget::setTabOrder(CODIGO_BODEGA, CODIGO_UBICA);
        QWidget::setTabOrder(CODIGO_UBICA, RESERVA_UM);
        QWidget::setTabOrder(RESERVA_UM, CODIGO_UM);
        QWidget::setTabOrder(CODIGO_UM, UM_SOLICITADA);
        QWidget::setTabOrder(UM_SOLICITADA, RESERVA);
    }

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

bool Reserva_documento::eventFilter(QObject* objeto, QEvent* evento)
{
    // The quantity in the chosen product's decimals, checked key by key.
    if (objeto == RESERVA_UM && evento->type() == QEvent::KeyPress
        && Tecla_numero(RESERVA_UM, *static_cast<QKeyEvent*>(evento), {.decimales = decimales_}))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

QString Reserva_documento::Codigo(const QComboBox* combo)
{
    return Codigo_item(combo->currentText());
}

QString Reserva_documento::Decimales(const QString& producto) const
{
    return d_.decimales ? d_.decimales(producto) : Decimales_Producto(servicios().ID_EMPRESA(), producto, QStringLiteral("C"));
}

QString Reserva_documento::Llave(const QString& alias) const
{
    return alias + QStringLiteral("CODIGO_EMPRESA = $1 And ") + alias + QStringLiteral("CODIGO_SUCURSAL = $2 And ") + alias
        + d_.numero + QStringLiteral(" = $3");
}

QString Reserva_documento::Vigente() const
{
    if (d_.encabezado.isEmpty())
        return QString();
    return QStringLiteral(" And CORR_RESERVA = (Select E.CORR_RESERVA From ") + d_.encabezado + QStringLiteral(" E Where ")
        + Llave(QStringLiteral("E.")) + QLatin1Char(')');
}

QLabel* Reserva_documento::cifra(const QString& nombre) const
{
    for (QLabel* l : cifras_)
        if (l->objectName() == nombre)
            return l;
    return nullptr;
}

void Reserva_documento::Llena_bodegas()
{
    {
        const QSignalBlocker bloqueo(CODIGO_BODEGA);
        CODIGO_BODEGA->clear();
        CODIGO_BODEGA->addItem(QString());
        QList<QVariant> valores{servicios().ID_EMPRESA()};
        if (d_.bodegas.contains(QLatin1String("$2")))
            valores << servicios().ID_SUCURSAL();
        Resultado rs;
        if (Sentencia_ligada{d_.bodegas, valores, &rs}.ejecuta())
            for (; !rs.eof(); rs.siguiente())
                CODIGO_BODEGA->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2));
        CODIGO_BODEGA->setCurrentIndex(0);
    }
    CODIGO_UBICA->clear();
    if (d_.caja)
        return;
    Resultado st;
    if (Sentencia_ligada{d_.unidadStock, {servicios().ID_EMPRESA()}, &st}.ejecuta() && !st.eof() && !st.texto(1).isEmpty())
        CST->setText(st.texto(1));
}

void Reserva_documento::Limpia()
{
    {
        const QSignalBlocker bloqueo(CODIGO_PRODUCTO);
        CODIGO_PRODUCTO->clear();
    }
    if (!d_.caja)
        CODIGO_BODEGA->setCurrentIndex(0);
    Producto_elegido();
}

void Reserva_documento::Habilita(bool edita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_BODEGA, CODIGO_UBICA, CODIGO_UM, RESERVA_UM})
        w->setEnabled(edita);
    if (auto* icono = findChild<QWidget*>(QStringLiteral("CONLIS_5")))
        icono->setVisible(edita);
}

void Reserva_documento::Lee()
{
    const QString elegido = Codigo(CODIGO_PRODUCTO);
    {
        const QSignalBlocker bloqueo(CODIGO_PRODUCTO);
        CODIGO_PRODUCTO->clear();
        CODIGO_PRODUCTO->addItem(QString());
        Resultado rs;
        if (!numero_().isEmpty()
            && Sentencia_ligada{QStringLiteral("Select rtrim(D.CODIGO_PRODUCTO), coalesce(max(P.DESCRIPCION_PRODUCTO), '') From ")
                                   + d_.lineas + QStringLiteral(" D Left Join ") + d_.productos
                                   + QStringLiteral(" P On P.CODIGO_EMPRESA = D.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                                                    " Where ")
                                   + Llave(QStringLiteral("D.")) + QStringLiteral(" Group By D.CODIGO_PRODUCTO Order By min(D.CORR_INGRESO)"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_()}, &rs}.ejecuta())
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

void Reserva_documento::Elige_producto(const QString& producto)
{
    const int i = Indice_codigo(CODIGO_PRODUCTO, producto.trimmed());
    if (i < 0)
        return;
    if (CODIGO_PRODUCTO->currentIndex() == i)
        Producto_elegido();
    else
        CODIGO_PRODUCTO->setCurrentIndex(i);
}

void Reserva_documento::Producto_elegido()
{
    if (d_.caja) {
        Lee_producto(nullptr);
        return;
    }
    CODIGO_UM->clear();
    RESERVA_UM->clear();
    const QString producto = Codigo(CODIGO_PRODUCTO);
    decimales_ = producto.isEmpty() ? 5 : Decimales(producto).toInt();
    Largo_maximo(RESERVA_UM, 16 - (5 - decimales_) - (decimales_ == 0 ? 1 : 0));
    {
        const QSignalBlocker bloqueo(UM_SOLICITADA);
        UM_SOLICITADA->clear();
        Resultado rs;
        if (!producto.isEmpty()
            && Sentencia_ligada{QStringLiteral("Select rtrim(CODIGO_UM) From ") + d_.lineas + QStringLiteral(" Where ") + Llave()
                                   + QStringLiteral(" And CODIGO_PRODUCTO = $4 Order By CORR_INGRESO"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto}, &rs}.ejecuta())
            for (; !rs.eof(); rs.siguiente())
                UM_SOLICITADA->addItem(rs.texto(1));
        UM_SOLICITADA->setCurrentIndex(UM_SOLICITADA->count() > 0 ? 0 : -1);
    }
    Unidad_elegida();
    Lee_reservas();
}

void Reserva_documento::Unidad_elegida()
{
    for (QLabel* l : std::as_const(cifras_))
        l->clear();
    const QString producto = Codigo(CODIGO_PRODUCTO);
    if (producto.isEmpty() || UM_SOLICITADA->currentText().isEmpty())
        return;
    const QList<QVariant> valores{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto,
                                  UM_SOLICITADA->currentText()};
    Resultado rs;
    if (d_.caja) {
        if (Sentencia_ligada{QStringLiteral("Select CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, CANTIDAD_ST - RESERVA_ST From ") + d_.lineas
                                + QStringLiteral(" Where ") + Llave() + QStringLiteral(" And CODIGO_PRODUCTO = $4 And CODIGO_UM = $5"), valores, &rs}.ejecuta()
            && !rs.eof())
            Muestra_cifras(rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4));
        return;
    }
    // The line's units per its stock units to 5 decimals, as the database divides them; the
    // figures without trailing zeros. A line of no quantity has no factor: its unit figures stay empty.
    if (!Sentencia_ligada{QStringLiteral("Select trim_scale(D.CANTIDAD_UM), trim_scale(round(D.RESERVA_ST / f.f, 5)),"
                                        " trim_scale(round((D.CANTIDAD_ST - D.RESERVA_ST) / f.f, 5)), trim_scale(D.CANTIDAD_ST),"
                                        " trim_scale(D.RESERVA_ST), trim_scale(D.CANTIDAD_ST - D.RESERVA_ST) From ")
                             + d_.lineas
                             + QStringLiteral(" D Cross Join Lateral (Select nullif(round(D.CANTIDAD_ST"
                                              " / nullif(D.CANTIDAD_UM, 0), 5), 0) f) f Where D.")
                             + Llave() + QStringLiteral(" And D.CODIGO_PRODUCTO = $4 And D.CODIGO_UM = $5"), valores, &rs}.ejecuta()
        || rs.eof())
        return;
    for (int i = 0; i < 6; ++i)
        cifras_.at(i)->setText(rs.texto(i + 1));
}

void Reserva_documento::Muestra_cifras(const QString& pedido_um, const QString& pedido_st, const QString& reservado_st,
                                       const QString& pendiente_st)
{
    const QStringList valores = d_.cifras(pedido_um, pedido_st, reservado_st, pendiente_st);
    for (int i = 0; i < 6; ++i)
        cifras_.at(i)->setText(valores.value(i));
}

void Reserva_documento::Lee_reservas()
{
    Limpia_grid(RESERVA);
    const QString producto = Codigo(CODIGO_PRODUCTO);
    if (producto.isEmpty())
        return;
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select rtrim(R.CODIGO_BODEGA) || ': ' || coalesce(B.DESCRIPCION_BODEGA, ''), rtrim(R.CODIGO_UBICA),"
                                        " rtrim(R.CODIGO_UM), R.RESERVA_UM, R.RESERVA_ST From ")
                             + d_.reservas + QStringLiteral(" R Left Join ") + d_.nombresBodega
                             + QStringLiteral(" B On B.CODIGO_EMPRESA = R.CODIGO_EMPRESA And B.CODIGO_BODEGA = R.CODIGO_BODEGA Where R.")
                             + Llave() + Vigente()
                             + QStringLiteral(" And R.CODIGO_PRODUCTO = $4 Order By R.CODIGO_BODEGA, R.CODIGO_UBICA, R.CODIGO_UM"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto}, &rs}.ejecuta())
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

QString Reserva_documento::Lectura(bool todas) const
{
    // The declared routine's one read: the lines (the product's, or every one of the document when
    // asked), in their order, with each unit's ordered, reserved and pending figures and the
    // product's quantity decimals; then the stored reservations (the product's, or every product's
    // when every line is asked). Each row names its product last, which is what the reader goes by
    // (a read of every line may serve a product other than $4).
    return QStringLiteral("Select * From ") + d_.lectura + QStringLiteral("($1, $2, $3, $4, ")
        + (todas ? QStringLiteral("true)") : QStringLiteral("false)"));
}

bool Reserva_documento::Lee_producto(QList<Cifras_guardadas>* todas)
{
    const QString producto = Codigo(CODIGO_PRODUCTO);
    // What the save read in its own transaction, after storing the product's reservation, serves
    // the read of every line that follows it; it serves once.
    Resultado rs = std::exchange(leidaGrabada_, Resultado());
    const bool grabada = std::exchange(productoGrabado_, QString()) == producto && todas && !producto.isEmpty();
    // A read of every line holds every product's figures and reservations: while nothing else went
    // to the server since, the product chosen next is shown from it, as the lines' grid shows it.
    const bool vigente = !todas && !producto.isEmpty() && vigente_.filas() > 0 && vigenteEnvio_ == Envios_hechos()
        && vigenteNumero_ == numero_();
    if (vigente)
        rs = std::move(vigente_);
    vigente_ = Resultado();
    QList<QStringList> lineas, reservas;
    QString decimales;
    bool leido = true;
    if (!producto.isEmpty() || todas) {
        if (!grabada && !vigente)
            leido = Sentencia_ligada{Lectura(todas), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto}, &rs}.ejecuta();
        const quint64 envio = grabada ? leidaEnvio_ : Envios_hechos();
        // Each row's kind and product are compared as the server wrote them, no text made of them:
        // every line and reservation of the document is gone through at each reservation, by
        // index over the read's one result set; the reader stands on a row only to make texts.
        const QByteArray buscado = producto.toUtf8();
        const PGresult* r = leido ? rs.actual() : nullptr;
        const int filas = r ? PQntuples(r) : 0;
        if (todas)
            todas->reserve(todas->size() + filas);
        for (int i = 0; i < filas; ++i) {
            const bool delProducto = QByteArrayView(PQgetvalue(r, i, 18), PQgetlength(r, i, 18)).trimmed() == buscado;
            if (*PQgetvalue(r, i, 0) == '2' && PQgetlength(r, i, 0) == 1) {
                if (delProducto) {
                    rs.ir(i);
                    reservas << QStringList{rs.texto(11), Sin_relleno(r, i, 12), Sin_relleno(r, i, 13), rs.texto(14), rs.texto(15)};
                }
                continue;
            }
            if (todas) {
                // The figures as the server wrote them: the read is kept (vigente_) past the caller's use.
                const auto cifra = [r, i](int columna) {
                    return PQgetisnull(r, i, columna - 1) ? QByteArrayView()
                                                          : QByteArrayView(PQgetvalue(r, i, columna - 1), PQgetlength(r, i, columna - 1));
                };
                *todas << Cifras_guardadas{cifra(2), cifra(8), cifra(7)};
            }
            if (!delProducto)
                continue;
            rs.ir(i);
            lineas << QStringList{Sin_relleno(r, i, 4), rs.texto(5), rs.texto(6), rs.texto(7), rs.texto(8)};
            if (decimales.isEmpty())
                decimales = rs.texto(10) == QLatin1String("t") ? Valor_campo(rs, 9) : QStringLiteral("5");
        }
        if (leido && (todas || vigente)) {
            vigente_ = std::move(rs);
            vigenteEnvio_ = envio;
            vigenteNumero_ = numero_();
        }
    }
    Muestra_reservas(reservas);
    if (producto.isEmpty())
        decimales_ = 5;
    else
        decimales_ = (decimales.isEmpty() ? Decimales(producto) : decimales).toInt();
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
    // held, its undo history and its modified mark, as clearing it first would; a box already so
    // is left alone: the save's read and the product chosen next mostly show the same unit).
    if (!lineas.isEmpty()) {
        const QStringList& l = lineas.first();
        Muestra_cifras(l.at(1), l.at(2), l.at(3), l.at(4));
        Pon_texto(CODIGO_UM, UM_SOLICITADA->currentText());
    } else {
        for (QLabel* l : std::as_const(cifras_))
            l->clear();
        CODIGO_UM->clear();
    }
    RESERVA_UM->clear();
    return leido;
}

void Reserva_documento::Muestra_reservas(const QList<QStringList>& reservas)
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
    // Its cells are locked (no editor to refresh): a cell already showing the text keeps it. The
    // view hears of the cells written once, at the end, not cell by cell.
    {
        const ModeloGrid::Llenado llenado(RESERVA->modelo());
        for (int fila = 1; fila <= filas; ++fila)
            for (int c = 1; c <= 5; ++c) {
                const QString texto = fila <= reservas.size() ? reservas.at(fila - 1).at(c - 1) : QString();
                if (RESERVA->texto(c, fila) != texto)
                    RESERVA->ponTexto(c, fila, texto);
            }
    }
    // At the top, the first cell in view, as a grid emptied and filled again shows it.
    const bool enPrimera = RESERVA->currentIndex() == RESERVA->model()->index(0, 0);
    RESERVA->ponCeldaActiva(1, 1);
    RESERVA->scrollToTop();
    if (enPrimera && RESERVA->isVisible() && RESERVA->hasAutoScroll())
        RESERVA->scrollTo(RESERVA->currentIndex());
}

void Reserva_documento::Bodega_elegida()
{
    CODIGO_UBICA->clear();
    const QString bodega = Codigo(CODIGO_BODEGA);
    Resultado rs;
    if (!bodega.isEmpty()
        && Sentencia_ligada{QStringLiteral("Select rtrim(CODIGO_UBICA), DESCRIPCION_UBICA From ") + d_.ubicaciones
                               + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2 Order By CODIGO_UBICA"), {servicios().ID_EMPRESA(), bodega}, &rs}.ejecuta())
        for (; !rs.eof(); rs.siguiente())
            CODIGO_UBICA->addItem(rs.texto(1) + QStringLiteral(": ") + rs.texto(2));
    CODIGO_UBICA->setCurrentIndex(CODIGO_UBICA->count() > 0 ? 0 : -1);
}

bool Reserva_documento::Pendiente() const
{
    if (d_.caja)
        return !RESERVA_UM->text().trimmed().isEmpty();
    return !Codigo(CODIGO_BODEGA).isEmpty() || !CODIGO_UBICA->currentText().trimmed().isEmpty()
        || !CODIGO_UM->text().trimmed().isEmpty() || !RESERVA_UM->text().trimmed().isEmpty();
}

bool Reserva_documento::Valida()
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
    if (!Sentencia_ligada{QStringLiteral("Select 1 From ") + d_.unidadesProducto
                             + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2 And CODIGO_UM = $3"), {servicios().ID_EMPRESA(), Codigo(CODIGO_PRODUCTO), CODIGO_UM->text().trimmed()}, &rs}.ejecuta())
        return false;
    if (rs.eof()) {
        Mensaje_error(QStringLiteral("La unidad de medida que ha definido no existe"));
        CODIGO_UM->setFocus();
        return false;
    }
    return true;
}

bool Reserva_documento::Control() const
{
    const QString solicitada = UM_SOLICITADA->currentText().trimmed();
    return Sentencia_ligada{QStringLiteral("Insert Into TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP) Values (0, $1)"), {solicitada.isEmpty() ? QVariant() : QVariant(solicitada)}}.ejecuta();
}

bool Reserva_documento::Graba()
{
    QString cantidad = RESERVA_UM->text().trimmed();
    cantidad.remove(QLatin1Char(','));
    if (d_.caja) {
        const QString producto = Codigo(CODIGO_PRODUCTO), bodega = Codigo(CODIGO_BODEGA), ubica = Codigo(CODIGO_UBICA);
        const QString um = CODIGO_UM->text().trimmed(), solicitada = UM_SOLICITADA->currentText().trimmed();
        if (producto.isEmpty() || bodega.isEmpty() || ubica.isEmpty() || um.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto, la bodega, la ubicación y la unidad de la reserva"));
            return false;
        }
        // The routine replaces an earlier row of the same warehouse, location, product and unit.
        // The product's units, figures and reservations and every line's figures are read after it
        // in the same transaction (the document is locked by then), in the COMMIT's round trip when
        // nothing follows them: the form shows them once the save is confirmed (Lee_producto).
        leidaGrabada_ = Resultado();
        productoGrabado_.clear();
        return Ejecuta_al_confirmar({{QStringLiteral("CALL ") + d_.graba + QStringLiteral("($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
                                      {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), bodega, ubica, producto, um,
                                       solicitada.isEmpty() ? QVariant() : QVariant(solicitada), QVariant(cantidad)}},
                                     {Lectura(true), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), producto},
                                      &leidaGrabada_}},
                                    [this, producto](bool ok) {
                                        if (ok) {
                                            productoGrabado_ = producto;
                                            leidaEnvio_ = Envios_hechos();
                                        }
                                    });
    }
    QString ubica = CODIGO_UBICA->currentText().trimmed();
    for (int i = 0; i < CODIGO_UBICA->count(); ++i)
        if (CODIGO_UBICA->itemText(i).startsWith(ubica, Qt::CaseInsensitive))
            ubica = CODIGO_UBICA->itemText(i);
    ubica = ubica.section(QLatin1Char(':'), 0, 0).trimmed();
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), Codigo(CODIGO_BODEGA), ubica,
                                Codigo(CODIGO_PRODUCTO), CODIGO_UM->text().trimmed()};
    // The same warehouse, location, product and unit is stored again: the earlier row goes first.
    return Control()
        && Sentencia_ligada{QStringLiteral("Delete From ") + d_.reservas + QStringLiteral(" Where ") + Llave() + Vigente()
                                  + QStringLiteral(" And CODIGO_BODEGA = $4 And CODIGO_UBICA = $5 And CODIGO_PRODUCTO = $6"
                                                   " And CODIGO_UM = $7"), llave}.ejecuta()
        && Control()
        && Sentencia_ligada{QStringLiteral("Insert Into ") + d_.reservas + QStringLiteral(" (CODIGO_EMPRESA, CODIGO_SUCURSAL, ")
                                  + d_.numero
                                  + QStringLiteral(", CORR_RESERVA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM)"
                                                   " Select E.CODIGO_EMPRESA, E.CODIGO_SUCURSAL, E.")
                                  + d_.numero + QStringLiteral(", E.CORR_RESERVA, $4, $5, $6, $7, $8 From ") + d_.encabezado
                                  + QStringLiteral(" E Where E.") + Llave(), QList<QVariant>(llave) << QVariant(cantidad)}.ejecuta();
}

bool Reserva_documento::Elimina(int fila)
{
    const QString bodega = RESERVA->texto(1, fila).section(QLatin1Char(':'), 0, 0).trimmed();
    const QString ubica = RESERVA->texto(2, fila).trimmed(), um = RESERVA->texto(3, fila).trimmed();
    const QString pregunta = d_.caja ? QStringLiteral("Está seguro de eliminar la reserva en: ") + um + QStringLiteral(", ")
                                           + RESERVA->texto(1, fila).trimmed() + QStringLiteral(", ") + ubica
                                     : QStringLiteral("Está seguro de eliminar la reserva en: ") + um
                                           + QStringLiteral(", para la bodega: ") + bodega + QStringLiteral(" y ubicación: ")
                                           + ubica + QLatin1Char('?');
    if (Mensaje_confirmacion(pregunta) != RESPUESTA_SI)
        return false;
    const QString producto = Codigo(CODIGO_PRODUCTO);
    const bool hecho = En_transaccion([&] {
        return (d_.caja || Control())
            && Sentencia_ligada{QStringLiteral("Delete From ") + d_.reservas + QStringLiteral(" Where ") + Llave() + Vigente()
                                      + QStringLiteral(" And CODIGO_BODEGA = $4 And CODIGO_UBICA = $5 And CODIGO_PRODUCTO = $6"
                                                       " And CODIGO_UM = $7"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero_(), bodega, ubica, producto, um}}.ejecuta();
    });
    if (hecho)
        Elige_producto(producto);
    if (!d_.caja)
        RESERVA->setFocus();
    return hecho;
}
