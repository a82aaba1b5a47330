#include "Forma_venta.h"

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
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Caja_fecha.h"
#include "Catalogo_iconos.h"
#include "Derechos_venta.h"
#include "Condicion_ventas.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Interaccion.h"
#include "Lista_seleccion.h"
#include "Literales_SQL.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Filas_SQL.h"
#include "Reporta_errores.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pagos_documento.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "lisCLIENTE.h"
#include "lisVENDEDOR.h"
#include "parMOTIVO.h"

namespace {

const QString SIN_IVA = QStringLiteral("___");

// The grid layout that holds the widget, searched from a layout down.
QGridLayout* Rejilla_de(QLayout* capa, QWidget* w)
{
    if (!capa)
        return nullptr;
    if (auto* g = qobject_cast<QGridLayout*>(capa); g && g->indexOf(w) >= 0)
        return g;
    for (int i = 0; i < capa->count(); ++i)
        if (QLayout* l = capa->itemAt(i)->layout())
            if (QGridLayout* r = Rejilla_de(l, w))
                return r;
    return nullptr;
}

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

// A percentage as the header shows it, "##0.000".
QString Porcentaje(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("##0.000"));
}

// The IVA % as its label shows it: "12", "12.5"; 0 shows nothing.
QString Porcentaje_iva(const QString& valor)
{
    QString t = Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("###.###"));
    if (t.contains(QLatin1Char('.')))
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("0") ? QString() : t;
}

QString Dinero(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("###,###,###,###,##0.00"));
}

QString Tasa(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("###,##0.0000000"));
}

QVariant Numero_o_nulo(const QString& texto)
{
    QString n = texto.trimmed();
    n.remove(QLatin1Char(','));
    return n.isEmpty() ? QVariant() : QVariant(n);
}

QVariant Texto_o_nulo(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

Forma_venta::Forma_venta(const QString& nombre, Descripcion descripcion, Venta venta, QWidget* padre)
    : Forma_documento(nombre,
                      [&] {
                          descripcion.inventario = false;
                          descripcion.conSucursal = true;
                          return std::move(descripcion);
                      }(),
                      padre),
      v_(std::move(venta))
{
}

// --- Design -------------------------------------------------------------------------------------

void Forma_venta::Botones_medio(const Agrega_boton& agrega)
{
    Opciones->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; }"));
    // Posting, cancelling and the document's print: enabled by the rights matrix, handled by the member.
    for (const BotonPropio& b : std::as_const(v_.acciones)) {
        QAction* a = agrega(b.texto, b.clave, false);
        if (!b.icono.isEmpty()) {
            QString icono = b.icono;
            Imagen_boton(a, icono);
        }
    }
    Opciones->addSeparator();
}

void Forma_venta::Diseno()
{
    Forma_documento::Diseno();
    Diseno_encabezado_venta();
    Diseno_pestanas();
    if (QComboBox* serie = selector(QStringLiteral("SERIE")))
        connect(serie, &QComboBox::currentIndexChanged, this, [this] { Serie_elegida(); });

    // The list's band: the three states and the date range, above the list.
    auto* izquierda = Registros->parentWidget();
    auto* capa = qobject_cast<QVBoxLayout*>(izquierda->layout());
    auto* estados = new QHBoxLayout;
    auto* lblFILTRO = Etiqueta_documento(QStringLiteral("Estados"), QStringLiteral("lblFILTRO_0"), izquierda);
    estados->addWidget(lblFILTRO);
    pendiente()->setText(v_.casillaPendiente);
    estados->addWidget(pendiente());
    pendiente()->setVisible(true);
    for (const Casilla& casilla : std::as_const(v_.casillas)) {
        auto* c = new QCheckBox(casilla.nombre, izquierda);
        c->setObjectName(casilla.nombre);
        connect(c, &QCheckBox::clicked, this, [this] { ActualizaLista(); });
        campos_.insert(c->objectName(), c);
        estados->addWidget(c);
    }
    estados->addStretch(1);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(Etiqueta_documento(QStringLiteral("Del"), QStringLiteral("lblFILTRO_1"), izquierda));
    const QString formato = Formato_fecha(sesion().patronFecha);
    for (const char* n : {"FECHA_I", "FECHA_F"}) {
        auto* f = new Caja_fecha(izquierda);
        f->setObjectName(QString::fromLatin1(n));
        f->setCalendarPopup(true);
        f->setDisplayFormat(formato);
        campos_.insert(f->objectName(), f);
        connect(f, &QDateEdit::dateChanged, this, [this] {
            if (!leyendo_)
                ActualizaLista();
        });
        fechas->addWidget(f);
        if (fechas->count() == 2)
            fechas->addWidget(Etiqueta_documento(QStringLiteral("Al"), QStringLiteral("lblFILTRO_2"), izquierda));
    }
    fechas->addStretch(1);
    const int i = capa->indexOf(Registros);
    capa->insertLayout(i, fechas);
    capa->insertLayout(i, estados);
}

QLineEdit* Forma_venta::campo(const QString& nombre) const
{
    if (QWidget* w = campos_.value(nombre))
        return qobject_cast<QLineEdit*>(w);
    // A member's own box is found by its name, once (a save reads some for every line).
    QPointer<QLineEdit>& propio = propios_[nombre];
    if (!propio)
        propio = findChild<QLineEdit*>(nombre);
    return propio;
}

QComboBox* Forma_venta::lista_(const QString& nombre) const
{
    return qobject_cast<QComboBox*>(campos_.value(nombre));
}

QLabel* Forma_venta::etiqueta(const QString& nombre) const
{
    return qobject_cast<QLabel*>(campos_.value(nombre));
}

const Valor_recordado& Forma_venta::recordado(const QString& nombre) const
{
    if (nombre == QLatin1String("NIT_CLIENTE"))
        return nit_;
    if (nombre == QLatin1String("CODIGO_DESCUENTO"))
        return descuento_;
    if (nombre == QLatin1String("CODIGO_MONEDA"))
        return moneda_;
    if (nombre == QLatin1String("EXPORTACION"))
        return exportacion_;
    return cliente_;
}

void Forma_venta::Diseno_encabezado_venta()
{
    QWidget* m = Mantenimiento;
    // Sales lines have no location.
    ubicacion()->hide();
    if (auto* lbl = m->findChild<QLabel*>(QStringLiteral("lblUBICACION")))
        lbl->hide();
    QGridLayout* capa = Rejilla_de(m->layout(), fecha());
    // The remarks are the rich text of their tab; the number is a box (typed for a manual series).
    for (QWidget* w : {static_cast<QWidget*>(observacion()), static_cast<QWidget*>(m->findChild<QLabel*>(QStringLiteral("lblOBSERVACION"))),
                       static_cast<QWidget*>(numero())})
        if (w)
            w->hide();
    auto* NUMERO_FACTURA = new QLineEdit(m);
    NUMERO_FACTURA->setObjectName(descripcion().columnaNumero);
    NUMERO_FACTURA->setMaxLength(10);
    NUMERO_FACTURA->setAlignment(Qt::AlignRight);
    NUMERO_FACTURA->setFont(numero()->font());
    Caja_numero(NUMERO_FACTURA, {.decimales = 0, .esLong = true});
    Caja_selecciona(NUMERO_FACTURA);
    campos_.insert(QStringLiteral("NUMERO_FACTURA"), NUMERO_FACTURA);
    int fila = 0, col = 0, filas = 0, cols = 0;
    capa->getItemPosition(capa->indexOf(numero()), &fila, &col, &filas, &cols);
    capa->addWidget(NUMERO_FACTURA, fila, col);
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
        auto* des = Etiqueta_documento(QString(), QStringLiteral("des") + n.mid(7), m);
        des->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* icono = Icono_lista(m);
        icono->setObjectName(QStringLiteral("CONLIS_") + QString::number(indice));
        Caja_selecciona(e);
        Caja_lista(e, {lbl, des, icono}, [this, indice] { Lista_propia(indice); });
        const int f = capa->rowCount();
        capa->addWidget(lbl, f, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(icono);
        h->addWidget(e, 1);
        capa->addLayout(h, f, 1);
        capa->addWidget(des, f, 2, 1, 4);
        campos_.insert(n, e);
        campos_.insert(des->objectName(), des);
        campos_.insert(icono->objectName(), icono);
        return e;
    };
    QLineEdit* cliente = caja("CODIGO_CLIENTE", "Cliente :", 10, 2);
    cliente->setAlignment(Qt::AlignRight);
    Caja_numero(cliente, {.decimales = 0, .esLong = true});
    connect(cliente, &QLineEdit::editingFinished, this, [this] { Confirma_cliente(); });
    // Any key typed in the customer empties the tax number: it belongs to the customer being typed.
    // A new document empties the name and address printed with it too (a stored one keeps them
    // until its change is answered and saved).
    connect(cliente, &QLineEdit::textEdited, this, [this] {
        if (QLineEdit* nit = campo(QStringLiteral("NIT_CLIENTE")))
            nit->clear();
        if (modo() != MODO_AGREGAR)
            return;
        nitMostrado_.clear();
        for (const char* n : {"NOMBRE_FACTURA", "DIRECCION_FACTURA", "TELEFONO_CLIENTE"})
            if (auto* caja = findChild<QLineEdit*>(QString::fromLatin1(n)))
                caja->clear();
    });
    QLineEdit* vendedor = caja("CODIGO_VENDEDOR", "Vendedor :", 5, 4);
    Caja_mayusculas(vendedor);
    connect(vendedor, &QLineEdit::editingFinished, this, [this] { Vendedor_cambio(); });

    // The document's total, large, beside the state.
    auto* lblTotal = Etiqueta_documento(QStringLiteral("TOTAL Documento :"), QStringLiteral("lblMONTO_TOTAL"), m);
    auto* total = Etiqueta_documento(QStringLiteral("0.00"), QStringLiteral("MONTO_TOTAL"), m);
    QFont grande = total->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    total->setFont(grande);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setAutoFillBackground(true);
    QPalette p = total->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, Qt::white);
    total->setPalette(p);
    capa->getItemPosition(capa->indexOf(estado()), &fila, &col, &filas, &cols);
    capa->addWidget(lblTotal, fila, 2);
    capa->addWidget(total, fila, 3, 1, 2);
    campos_.insert(total->objectName(), total);
}

void Forma_venta::Diseno_pestanas()
{
    QWidget* m = Mantenimiento;
    auto* frmDET = m->findChild<QGroupBox*>(QStringLiteral("frmDET"));
    QBoxLayout* capa = Caja_de(m->layout(), frmDET);
    FAC_FACTURA = new QTabWidget(m);
    FAC_FACTURA->setObjectName(QStringLiteral("FAC_FACTURA"));
    delete capa->replaceWidget(frmDET, FAC_FACTURA);
    capa->setStretchFactor(FAC_FACTURA, 1);
    frmDET->setTitle(QString());
    FAC_FACTURA->addTab(frmDET, QStringLiteral("(F5) Mercadería"));
    FAC_FACTURA->addTab(Pestana_facturacion(), QStringLiteral("(F6) Facturación"));
    FAC_FACTURA->addTab(Pestana_descuentos(), QStringLiteral("(F7) Descuentos"));
    FAC_FACTURA->addTab(Pestana_auditoria(), QStringLiteral("(F8) Auditoría"));
    FAC_FACTURA->addTab(Pestana_totales(), QStringLiteral("(F9) Totales"));
    FAC_FACTURA->addTab(Pestana_observaciones(), QStringLiteral("(F10) Observaciones"));
    orden_ = {MERCADERIA, FACTURACION, DESCUENTOS, AUDITORIA, TOTALES, OBSERVACIONES};
    if (v_.reserva) {
        FAC_FACTURA->addTab(v_.reserva(), QStringLiteral("(F11) Reserva"));
        orden_ << RESERVA;
    }
    if (v_.conPagos) {
        FAC_FACTURA->addTab(Pestana_pagos(), v_.reserva ? QStringLiteral("(F12) Pagos") : QStringLiteral("(F11) Pagos"));
        orden_ << PAGOS;
    }
    if (!v_.devolucion.isEmpty()) {
        FAC_FACTURA->addTab(v_.devolucionContenido ? v_.devolucionContenido() : Proximamente(), v_.devolucion);
        orden_ << DEVOLUCION;
    }
    FAC_FACTURA->setTabEnabled(indice(PAGOS), false);
    connect(FAC_FACTURA, &QTabWidget::currentChanged, this, [this](int i) { Muestra_pestana(i); });
    connect(lista_(QStringLiteral("CODIGO_CONDICION")), &QComboBox::activated, this, [this] { Condicion_cambio(); });
    // What a document without payment conditions or destination does not show.
    QStringList ocultos;
    if (v_.catalogos.condiciones.isEmpty())
        ocultos << QStringLiteral("CODIGO_CONDICION");
    if (!v_.destino)
        ocultos << QStringLiteral("EXPORTACION") << QStringLiteral("NUMERO_PEDIDO") << QStringLiteral("CORR_RESERVA");
    for (const QString& n : std::as_const(ocultos)) {
        campos_.value(n)->hide();
        if (auto* lbl = m->findChild<QLabel*>(QStringLiteral("lbl") + n))
            lbl->hide();
    }
    if (auto* nota = m->findChild<QLabel*>(QStringLiteral("lblNota")))
        nota->setText(QStringLiteral("** Shift+Del = Elimina línea"));
    connect(grid(), &Grid::cambio, this, [this](int col, int fila) {
        static bool dentro = false;
        if (dentro || col != descripcion().columnas.cantidad || fila < 1 || leyendo_)
            return;
        const QScopedValueRollback<bool> guarda(dentro, true);
        lineas().cambio_cantidad(fila);
    });
}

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
    Caja_lista(nit, {lblNIT, icono}, [this] { Lista_propia(3); });
    connect(nit, &QLineEdit::editingFinished, this, [this] { Confirma_nit(); });
    campos_.insert(nit->objectName(), nit);
    campos_.insert(icono->objectName(), icono);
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
        campos_.insert(e->objectName(), e);
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + e->objectName(), w), fila, 0);
        capa->addWidget(e, fila++, 1, 1, 3);
    }
    for (const auto& [nombre, titulo] : {std::pair{"EXPORTACION", "Destino de mercadería :"},
                                         std::pair{"CODIGO_CONDICION", "Condición de pago :"},
                                         std::pair{"CODIGO_NIVEL_PRECIO", "Nivel de precio :"}}) {
        auto* c = new QComboBox(w);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(16);
        campos_.insert(c->objectName(), c);
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + c->objectName(), w), fila, 0);
        capa->addWidget(c, fila++, 1);
    }
    lista_(QStringLiteral("EXPORTACION"))->addItems({QStringLiteral("N: Nacional"), QStringLiteral("S: Exportación")});
    connect(lista_(QStringLiteral("EXPORTACION")), &QComboBox::activated, this,
            [this] { Sensible_lista(lista_(QStringLiteral("EXPORTACION")), exportacion_, 1); });
    // The origin's label keeps its name whatever its caption says.
    for (const auto& [nombre, titulo] : {std::pair{QStringLiteral("NUMERO_PEDIDO"), v_.tituloOrigen},
                                         std::pair{QStringLiteral("CORR_RESERVA"), QStringLiteral("Corr. Reserva :")}}) {
        auto* l = Etiqueta_documento(QString(), nombre, w);
        campos_.insert(l->objectName(), l);
        capa->addWidget(Etiqueta_documento(titulo, QStringLiteral("lbl") + l->objectName(), w), fila, 0);
        capa->addWidget(l, fila++, 1);
    }
    capa->setColumnStretch(3, 1);
    capa->setRowStretch(fila, 1);
    return w;
}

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
        e->setMaxLength(7);
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000")));
        campos_.insert(e->objectName(), e);
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + e->objectName(), w), fila, 0);
        capa->addWidget(e, fila++, 1);
    }
    auto* id = new QLineEdit(w);
    id->setObjectName(QStringLiteral("CODIGO_DESCUENTO"));
    id->setMaxLength(30);
    id->setEchoMode(QLineEdit::Password);
    connect(id, &QLineEdit::editingFinished, this, [this] { Confirma_descuento(); });
    campos_.insert(id->objectName(), id);
    capa->addWidget(Etiqueta_documento(QStringLiteral("Identificador del descuento :"), QStringLiteral("lblCODIGO_DESCUENTO"), w), fila, 0);
    capa->addWidget(id, fila, 1, 1, 2);
    auto* estadoDisp = Etiqueta_documento(QString(), QStringLiteral("ESTADO_DISP"), w);
    campos_.insert(estadoDisp->objectName(), estadoDisp);
    capa->addWidget(Etiqueta_documento(QStringLiteral("Estado :"), QStringLiteral("lblESTADO_DISP"), w), fila, 3);
    capa->addWidget(estadoDisp, fila++, 4);
    for (int i = 0; i < 3; ++i) {
        auto* d = Etiqueta_documento(QString(), QStringLiteral("DESCRIPCION_%1").arg(i), w);
        campos_.insert(d->objectName(), d);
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
        if (QBoxLayout* anterior = Caja_de(Mantenimiento->layout(), frmAUDIT))
            anterior->removeWidget(frmAUDIT);
        frmAUDIT->setParent(w);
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
        campos_.insert(l->objectName(), l);
        c->addWidget(new QLabel(QString::fromUtf8(titulo), frmCANCELA), fila, 0);
        c->addWidget(l, fila++, 1);
    }
    capa->addWidget(frmCANCELA, 1, 0, 1, 2);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(1, 1);
    return w;
}

QWidget* Forma_venta::Pestana_totales()
{
    auto* w = new QWidget;
    auto* capa = new QHBoxLayout(w);
    const auto marco = [&](const char* titulo, const char* moneda, const char* tasa, const char* tituloTasa,
                           QStringList montos) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), w);
        g->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(moneda));
        auto* c = new QGridLayout(g);
        auto* combo = new QComboBox(g);
        combo->setObjectName(QString::fromLatin1(moneda));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(10);
        campos_.insert(combo->objectName(), combo);
        c->addWidget(combo, 0, 0, 1, 2);
        auto* t = Etiqueta_documento(Tasa(QStringLiteral("1")), QString::fromLatin1(tasa), g);
        t->setAlignment(Qt::AlignRight);
        campos_.insert(t->objectName(), t);
        c->addWidget(new QLabel(QString::fromUtf8(tituloTasa), g), 1, 0);
        c->addWidget(t, 1, 1);
        const QStringList titulos{QStringLiteral("Valor bruto :"), QStringLiteral("Desc. producto :"),
                                  QStringLiteral("Desc. cliente :"), QStringLiteral("Sub-total :"), QStringLiteral("IVA :"),
                                  QStringLiteral("Total :")};
        for (int i = 0; i < montos.size(); ++i) {
            auto* l = Etiqueta_documento(QStringLiteral("0.00"), montos.at(i), g);
            l->setAlignment(Qt::AlignRight);
            campos_.insert(l->objectName(), l);
            c->addWidget(new QLabel(titulos.at(i), g), 2 + i, 0);
            c->addWidget(l, 2 + i, 1);
        }
        c->setRowStretch(2 + int(montos.size()), 1);
        capa->addWidget(g, 1);
        return combo;
    };
    QComboBox* doc = marco("Valores en moneda de documento :", "CODIGO_MONEDA", "TASA_MONEDA_BASE", "Tasa base :",
                           {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "TOTAL_DOC"});
    marcoCliente_ = qobject_cast<QGroupBox*>(marco("Valores en moneda de cliente :", "MON_CLIENTE", "TASA_CLIENTE", "Doc. <--> Cliente :",
                                                   {"BRUTO_MC", "DESC_MC_P", "DESC_MC_C", "NETO_MC", "IVA_MC", "TOTAL_MC"})
                                                 ->parentWidget());
    marcoDolar_ = qobject_cast<QGroupBox*>(marco("Valores en moneda dólar :", "MON_DOLAR", "TASA_DOLAR", "Doc. <--> Dólar :",
                                                 {"BRUTO_MD", "DESC_MD_P", "DESC_MD_C", "NETO_MD", "IVA_MD", "TOTAL_MD"})
                                               ->parentWidget());
    auto* iva = Etiqueta_documento(SIN_IVA, QStringLiteral("PORCENTAJE_IVA"), w);
    campos_.insert(iva->objectName(), iva);
    auto* capaIva = new QVBoxLayout;
    capaIva->addWidget(new QLabel(QStringLiteral("% IVA :"), w));
    capaIva->addWidget(iva);
    capaIva->addStretch(1);
    capa->addLayout(capaIva);
    connect(doc, &QComboBox::activated, this, [this, doc] { Sensible_lista(doc, moneda_, 5); });
    for (const char* n : {"CODIGO_MONEDA", "MON_CLIENTE", "MON_DOLAR"})
        connect(lista_(QString::fromLatin1(n)), &QComboBox::currentIndexChanged, this, [this] {
            if (difiereMoneda_)
                monedaPendiente_ = true;
            else
                Moneda_cambio();
        });
    return w;
}

QWidget* Forma_venta::Pestana_observaciones()
{
    auto* w = new QWidget;
    auto* capa = new QVBoxLayout(w);
    OBSERVACION_FACTURA = new QTextEdit(w);
    OBSERVACION_FACTURA->setObjectName(QStringLiteral("OBSERVACION_FACTURA"));
    OBSERVACION_FACTURA->setAcceptRichText(true);
    OBSERVACION_FACTURA->setTabChangesFocus(true);
    capa->addWidget(OBSERVACION_FACTURA, 1);
    return w;
}

QWidget* Forma_venta::Proximamente()
{
    auto* w = new QLabel(QStringLiteral("Disponible próximamente"));
    w->setObjectName(QStringLiteral("PROXIMAMENTE"));
    w->setAlignment(Qt::AlignCenter);
    return w;
}

QWidget* Forma_venta::Pestana_pagos()
{
    // A document without payment tables takes its payments with the cash documents to come.
    if (v_.tablaCheques.isEmpty())
        return Proximamente();
    Pagos_documento::Descripcion d{.encabezado = v_.catalogos.encabezado,
                                  .cheques = v_.tablaCheques,
                                  .tarjetas = v_.tablaTarjetas,
                                  .otros = v_.tablaOtros,
                                  .forma = objectName(),
                                  .llave =
                                      [this] {
                                          auto llave = Llave();
                                          llave << qMakePair(descripcion().columnaNumero, QVariant(numeroDocumento()));
                                          return llave;
                                      },
                                  .modo = [this] { return modo(); },
                                  .total = [this] { return etiqueta(QStringLiteral("MONTO_TOTAL"))->text(); },
                                  .moneda = [this] { return lista_(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5).trimmed(); },
                                  .cliente = [this] { return campo(QStringLiteral("CODIGO_CLIENTE"))->text(); },
                                  .distribuye = {}};
    if (v_.pagos)
        v_.pagos(d);
    pagos_ = new Pagos_documento(std::move(d));
    return pagos_;
}

bool Forma_venta::Es_contado(const QString& condicion) const
{
    if (v_.catalogos.condiciones.isEmpty())
        return true;
    Resultado rs;
    return !condicion.isEmpty() && Consulta_propia(v_.catalogos.plazo, {servicios().ID_EMPRESA(), condicion}, rs) && !rs.eof()
        && rs.texto(1).trimmed() == QLatin1String("0");
}

void Forma_venta::Habilita_pagos(int modo)
{
    // A stored document of a cash condition; never while it is being added. The reservation goes
    // with it: a new document is saved before it is reserved.
    const bool guardado = modo != MODO_AGREGAR && !numeroDocumento().isEmpty();
    FAC_FACTURA->setTabEnabled(indice(PAGOS), guardado && Es_contado(Codigo(lista_(QStringLiteral("CODIGO_CONDICION")))));
    if (indice(RESERVA) >= 0)
        FAC_FACTURA->setTabEnabled(indice(RESERVA), guardado);
    if (indice(DEVOLUCION) >= 0 && v_.devolucionContenido)
        FAC_FACTURA->setTabEnabled(indice(DEVOLUCION), guardado);
}

bool Forma_venta::Pagos_en_espera(bool* fallo)
{
    if (fallo)
        *fallo = false;
    if (v_.puertaPagos.isEmpty() || numeroDocumento().isEmpty())
        return false;
    QList<QVariant> valores;
    for (const auto& [columna, valor] : Llave())
        valores << valor;
    valores << QVariant(numeroDocumento());
    Resultado rs;
    // A failed read keeps the gate closed (its error already shown).
    if (!Consulta_propia(v_.puertaPagos, valores, rs)) {
        if (fallo)
            *fallo = true;
        return true;
    }
    return !rs.eof();
}

bool Forma_venta::Puerta_pagos()
{
    bool fallo = false;
    if (!Pagos_en_espera(&fallo))
        return true;
    if (fallo)
        return false;
    Mensaje_aviso(v_.avisoPagos);
    return false;
}

bool Forma_venta::Contado() const
{
    return Es_contado(Codigo(lista_(QStringLiteral("CODIGO_CONDICION"))));
}

void Forma_venta::Condicion_cambio()
{
    if (leyendo_ || !pagos_)
        return;
    const QString nueva = Codigo(lista_(QStringLiteral("CODIGO_CONDICION")));
    if (modo() == MODO_MODIFICAR && condicion_.difiere(nueva) && Es_contado(condicion_.valor) && !Es_contado(nueva)) {
        // The payments go with the save that stores the credit condition, inside its transaction.
        if (Mensaje_confirmacion(QStringLiteral("Con este cambio perderá la información del desgloce de pagos, está seguro de "
                                                "efectuar el cambio?"))
            != 6) {
            Busca_combo(lista_(QStringLiteral("CODIGO_CONDICION")), condicion_.valor + QLatin1Char(':'), true);
            return;
        }
        const QString efectivo = pagos_->efectivo();
        pagos_->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QStringLiteral("0.00"));
        guardado_ = false;
        Aceptar();
        if (!guardado_) {
            const QScopedValueRollback<bool> leyendo(leyendo_, true);
            Busca_combo(lista_(QStringLiteral("CODIGO_CONDICION")), condicion_.valor + QLatin1Char(':'), true);
            pagos_->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(Dinero(efectivo));
        }
    }
    Habilita_pagos(modo());
}

void Forma_venta::Tras_diseno()
{
    Forma_documento::Tras_diseno();
    // A sales document is cancelled, not deleted; a till's pending order is deleted.
    if (QAction* eliminar = boton(QStringLiteral("Eliminar")))
        eliminar->setVisible(v_.eliminable);
    if (QAction* mov = boton(QStringLiteral("Movimiento")))
        mov->setToolTip(QStringLiteral("Consulta detallada de movimiento(s) generado(s)"));
    for (const char* clave : {"exportar", "importar"})
        if (QAction* a = boton(QString::fromLatin1(clave)))
            a->setVisible(false);
}

// --- Loading ------------------------------------------------------------------------------------

void Forma_venta::Antes_de_columnas()
{
    Forma_documento::Antes_de_columnas();
    const QString empresa = servicios().ID_EMPRESA();
    ivaEmpresa_ = SIN_IVA;
    Resultado rs;
    // The working period: its month's first day less the slack to its last day plus it.
    if (Consulta_propia(v_.catalogos.parametros, {empresa}, rs)
        && !rs.eof()) {
        ivaEmpresa_ = Porcentaje_iva(rs.texto(1));
        desde_ = QDate::fromString(rs.texto(2), Qt::ISODate);
        hasta_ = QDate::fromString(rs.texto(3), Qt::ISODate);
    }
    if (!desde_.isValid()) {
        const QDate hoy = QDate::currentDate();
        desde_ = QDate(hoy.year(), hoy.month(), 1);
        hasta_ = desde_.addMonths(1).addDays(-1);
    }
    {
        const QScopedValueRollback<bool> leyendo(leyendo_, true);
        qobject_cast<QDateEdit*>(campos_.value(QStringLiteral("FECHA_I")))->setDate(desde_);
        qobject_cast<QDateEdit*>(campos_.value(QStringLiteral("FECHA_F")))->setDate(hasta_);
    }
    etiqueta(QStringLiteral("PORCENTAJE_IVA"))->setText(ivaEmpresa_);
    Resultado dolar;
    monedaDolar_.clear();
    if (Consulta_propia(v_.catalogos.dolar, {empresa}, dolar)
        && !dolar.eof())
        monedaDolar_ = dolar.texto(1).trimmed();
}

void Forma_venta::Define_propios()
{
    Forma_documento::Define_propios();
    const QScopedValueRollback<bool> leyendo(leyendo_, true);
    pendiente()->setChecked(Configuracion(v_.clavePendiente, QStringLiteral("1")) == QLatin1String("1"));
    for (const Casilla& c : std::as_const(v_.casillas))
        qobject_cast<QCheckBox*>(campos_.value(c.nombre))->setChecked(Configuracion(c.clave, QStringLiteral("0")) == QLatin1String("1"));
    const auto llena = [](QComboBox* c, const QString& consulta) {
        const QSignalBlocker bloqueo(c);
        Llena_combo(c, consulta, QString());
        c->setCurrentIndex(-1);
    };
    if (!v_.catalogos.condiciones.isEmpty())
        llena(lista_(QStringLiteral("CODIGO_CONDICION")), v_.catalogos.condiciones);
    llena(lista_(QStringLiteral("CODIGO_NIVEL_PRECIO")), v_.catalogos.niveles);
    Resultado rs;
    QStringList monedas;
    if (Consulta_propia(QStringLiteral("Select CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO From ") + v_.catalogos.moneda
                            + QStringLiteral(" Where CODIGO_EMPRESA = $1 Order By CODIGO_MONEDA"),
                        {servicios().ID_EMPRESA()}, rs))
        for (; !rs.eof(); rs.siguiente())
            monedas << rs.texto(1).trimmed().leftJustified(5, QLatin1Char(' ')) + QStringLiteral(": ") + rs.texto(2).trimmed()
                    + QStringLiteral(" (") + rs.texto(3).trimmed() + QLatin1Char(')');
    for (const char* n : {"CODIGO_MONEDA", "MON_CLIENTE", "MON_DOLAR"}) {
        QComboBox* c = lista_(QString::fromLatin1(n));
        const QSignalBlocker bloqueo(c);
        c->clear();
        c->addItems(monedas);
        c->setCurrentIndex(-1);
    }
    Busca_combo(lista_(QStringLiteral("MON_DOLAR")), monedaDolar_.leftJustified(5, QLatin1Char(' ')), true);
    if (pagos_)
        pagos_->Configura_OtrosPagos();
    Serie_elegida();
}

void Forma_venta::Serie_elegida()
{
    tipoSerie_.clear();
    Resultado rs;
    if (!codigoSerie().isEmpty() && !v_.catalogos.tipoSerie.isEmpty()
        && Consulta_propia(v_.catalogos.tipoSerie, {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), codigoSerie()}, rs)
        && !rs.eof())
        tipoSerie_ = rs.texto(1).trimmed();
    // The series is remembered per branch as soon as it is chosen.
    if (!codigoSerie().isEmpty())
        Guarda_configuracion(QStringLiteral("SERIE_") + servicios().ID_SUCURSAL().trimmed(), codigoSerie());
    if (modo() == MODO_AGREGAR && numeraSerie()) {
        QLineEdit* n = campo(QStringLiteral("NUMERO_FACTURA"));
        n->setText(Vista_numero());
        ponNumero(n->text());
        n->setEnabled(tipoSerie_ == QLatin1String("M"));
    }
}

void Forma_venta::Columnas_lista()
{
    const QString e = v_.catalogos.encabezado + QLatin1Char('.');
    Agrega_columna(e + descripcion().columnaNumero, QStringLiteral("Número"), 810, 0, QStringLiteral("N"), 10, 0);
    Agrega_columna(e + descripcion().columnaFecha, QStringLiteral("Fecha"), 1080, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("GN_CLIENTE.CODIGO_CLIENTE || ': ' || GN_CLIENTE.NOMBRE_CLIENTE"), QStringLiteral("Cliente"),
                   3050, 0, QStringLiteral("C"), 86, 0);
    Agrega_columna(QStringLiteral("rtrim(GN_VENDEDOR.CODIGO_VENDEDOR) || ': ' || GN_VENDEDOR.NOMBRE_VENDEDOR"),
                   QStringLiteral("Vendedor"), 3050, 0, QStringLiteral("C"), 86, 0);
    // The states' texts are the declaration's literals, never input.
    QString estados = QStringLiteral("Case ") + e + descripcion().columnaEstado;
    for (qsizetype i = 0; i + 1 < v_.estados.size(); ++i)
        estados += QStringLiteral(" When ") + Texto_SQL(v_.estados.at(i).letra) + QStringLiteral(" Then ") + Texto_SQL(v_.estados.at(i).lista);
    estados += QStringLiteral(" Else ") + Texto_SQL(v_.estados.isEmpty() ? QString() : v_.estados.last().lista) + QStringLiteral(" End");
    Agrega_columna(estados, QStringLiteral("Estado"), v_.anchoEstado, 0, QStringLiteral("C"), 11, 0);
    Agrega_columna(e + QStringLiteral("FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(e + QStringLiteral("USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, QStringLiteral("C"), 10, 0);
    for (const Columna_lista& c : std::as_const(v_.columnasLista))
        Agrega_columna(c.expresion, c.titulo, c.ancho, c.alineacion, c.tipo, c.largo, c.decimales);
    Agrega_columna(e + QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 765, 1, QStringLiteral("C"), 5, 0);
    Agrega_columna(e + QStringLiteral("MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, QStringLiteral("N"), 15, 2);
}

Condicion Forma_venta::Cond_seleccion()
{
    QList<QPair<QString, QString>> llaves;
    for (const auto& [columna, valor] : Llave())
        llaves << qMakePair(columna, valor.toString());
    QStringList estados;
    if (pendiente()->isChecked())
        estados << v_.pendientes;
    for (const Casilla& c : std::as_const(v_.casillas))
        if (qobject_cast<QCheckBox*>(campos_.value(c.nombre))->isChecked())
            estados << c.estados;
    const auto fecha = [this](const char* n) { return qobject_cast<QDateEdit*>(campos_.value(QString::fromLatin1(n)))->date(); };
    return Condicion_ventas{.tabla = v_.catalogos.encabezado,
                            .columnaEstado = descripcion().columnaEstado,
                            .columnaFecha = descripcion().columnaFecha,
                            .llaves = llaves,
                            .estados = estados,
                            .desde = fecha("FECHA_I"),
                            .hasta = fecha("FECHA_F")}
        .condicion();
}

void Forma_venta::Descarga_propia()
{
    Forma_documento::Descarga_propia();
    const auto marca = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    Guarda_configuracion(v_.clavePendiente, marca(pendiente()));
    for (const Casilla& c : std::as_const(v_.casillas))
        Guarda_configuracion(c.clave, marca(qobject_cast<QCheckBox*>(campos_.value(c.nombre))));
}

void Forma_venta::Derechos()
{
    servicios().Bloquea_EMPSUC();
    if (Permiso_usuario(QStringLiteral("OPE")))
        boton(QStringLiteral("Agregar"))->setEnabled(true);
    // The document's print again: a re-print, for users with IMP.
    Permiso_usuario(QStringLiteral("IMP"), Opciones);
}

// --- Modes --------------------------------------------------------------------------------------

void Forma_venta::Aplica_modo(int modo)
{
    Forma_documento::Aplica_modo(modo);
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    campo(QStringLiteral("NUMERO_FACTURA"))->setEnabled(modo == MODO_AGREGAR && numeraSerie() && tipoSerie_ == QLatin1String("M"));
    for (const char* n : {"CODIGO_CLIENTE", "CODIGO_VENDEDOR", "NIT_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA",
                          "CODIGO_DESCUENTO", "EXPORTACION", "CODIGO_CONDICION", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO"})
        campos_.value(QString::fromLatin1(n))->setEnabled(edita);
    for (const char* n : {"CONLIS_2", "CONLIS_3", "CONLIS_4"})
        campos_.value(QString::fromLatin1(n))->setVisible(edita);
    OBSERVACION_FACTURA->setReadOnly(!edita);
    estado()->setEnabled(false);
    if (pagos_)
        pagos_->Habilita(modo);
    Habilita_pagos(modo);
}

void Forma_venta::Enfoca(int modo)
{
    Forma_documento::Enfoca(modo);
    if (modo == MODO_AGREGAR) {
        ponNumero(campo(QStringLiteral("NUMERO_FACTURA"))->text());
        // A new document: nothing of its tabs read yet, but nothing stored to read either.
        leidas_.clear();
        if (FAC_FACTURA->currentIndex() == FACTURACION)
            Muestra_pestana(FACTURACION);
        else
            FAC_FACTURA->setCurrentIndex(FACTURACION);
        (numeraSerie() && tipoSerie_ == QLatin1String("M") ? campo(QStringLiteral("NUMERO_FACTURA")) : campo(QStringLiteral("CODIGO_CLIENTE")))
            ->setFocus();
    } else if (modo == MODO_MODIFICAR) {
        FAC_FACTURA->setCurrentIndex(MERCADERIA);
        producto()->setFocus();
    }
}

bool Forma_venta::Permite_cambio(bool elimina)
{
    const int fila = Registros->seleccionada();
    const QString estado = fila > 0 ? Registros->texto(fila, v_.columnaEstadoLista).left(1) : QString();
    if (!estado.isEmpty() && v_.editables.contains(estado))
        return true;
    const QString documento = v_.documentoCambio.isEmpty() ? v_.articulo + QLatin1Char(' ') + v_.documento : v_.documentoCambio;
    Mensaje_error(QStringLiteral("Se detectó que ") + documento + QStringLiteral(" no está disponible para: ")
                  + (elimina ? QStringLiteral("ELIMINAR") : QStringLiteral("MODIFICAR")) + QStringLiteral(", porque no está ")
                  + v_.noEditable);
    return false;
}

void Forma_venta::Aplica_derechos(const QString& estado, const QString& creador)
{
    const QString usuario = Lee_valor(QStringLiteral("Select suser_sname()")).trimmed().toUpper();
    const Derechos_venta d = Derechos_venta::de(estado, Permiso_usuario(QStringLiteral("AUT")),
                                                Permiso_usuario(QStringLiteral("OPE")),
                                                !usuario.isEmpty() && usuario == creador.trimmed().toUpper());
    boton(QStringLiteral("Modificar"))->setEnabled(d.modificar);
    boton(QStringLiteral("Factura"))->setEnabled(d.factura);
    boton(QStringLiteral("Anular"))->setEnabled(d.anular);
}

// --- The document shown --------------------------------------------------------------------------

void Forma_venta::Muestra_registro(int fila)
{
    if (fila == 0) {
        Limpiar();
        boton(QStringLiteral("Modificar"))->setEnabled(false);
        return;
    }
    QString numero = Registros->texto(fila, 1).trimmed();
    numero.remove(QLatin1Char(','));
    // Another document forgets the last product entered (the keypad's quantity is for it).
    if (numero != mostrado_)
        entrada()->reinicia();
    mostrado_ = numero;
    if (modo() == MODO_AGREGAR) {
        // A row clicked while adding is only shown.
        Pon_modo(MODO_CONSULTAR);
        Set_mantenimiento();
    }
    ponNumero(numero);
    campo(QStringLiteral("NUMERO_FACTURA"))->setText(numero);
    LeerDatos();
    if (modo() != MODO_CONSULTAR && !boton(QStringLiteral("Modificar"))->isEnabled()) {
        Mensaje_aviso(QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede "
                                     "consultar el registro"));
        Pon_modo(MODO_CONSULTAR);
        if (!habilitando())
            Set_mantenimiento();
    }
}

QString Forma_venta::Donde_documento(QList<QVariant>& valores, const QString& alias) const
{
    const QString prefijo = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList condiciones;
    auto llave = Llave();
    llave << qMakePair(descripcion().columnaNumero, QVariant(numeroDocumento()));
    for (const auto& [columna, valor] : std::as_const(llave)) {
        valores << valor;
        condiciones << prefijo + columna + QStringLiteral(" = ") + Valor_SQL(valor);
    }
    return QStringLiteral(" Where ") + condiciones.join(QStringLiteral(" And "));
}

void Forma_venta::LeerDatos()
{
    const QScopedValueRollback<bool> leyendo(leyendo_, true);
    // The currency boxes the read sets have their rates read once: with the totals (Lee_totales),
    // or at the end when a box changed after them.
    const QScopedValueRollback<bool> difiere(difiereMoneda_, true);
    const auto tasas = qScopeGuard([this] {
        if (monedaPendiente_)
            Moneda_cambio();
    });
    leidas_.clear();
    Vacia_lineas();
    // The date and the state first, under the declaration's names.
    QStringList columnas{
        descripcion().columnaFecha, descripcion().columnaEstado, "CODIGO_CLIENTE", "CODIGO_VENDEDOR", "EXPORTACION", "CODIGO_CONDICION",
        "CODIGO_NIVEL_PRECIO", "DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION", "CODIGO_MONEDA",
        "TASA_MONEDA_BASE", "TASA_CLIENTE", "TASA_DOLAR", "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C",
        "MONTO_NETO", "MONTO_IVA", "MONTO_TOTAL", "PORCENTAJE_IVA", "CORR_RESERVA", "FECHA_CREACION",
        "USUARIO_CREACION", "FECHA_AUTORIZACION", "USUARIO_AUTORIZACION", "FECHA_CANCELO", "USUARIO_CANCELO",
        "VALOR_MOTIVO", "OBS_CANCELACION", "MONTO_EFECTIVO", "MONTO_CHEQUE", "MONTO_TC", "MONTO_OTROS", "MONTO_DEVOLUCION"};
    // Billing data kept in the header are read with it: every save sends them back.
    const bool nitEnEncabezado = v_.tablaNit.isEmpty();
    if (nitEnEncabezado)
        columnas << QStringLiteral("NIT_CLIENTE") << QStringLiteral("NOMBRE_FACTURA") << QStringLiteral("DIRECCION_FACTURA");
    QStringList seleccion;
    for (const QString& c : columnas)
        seleccion << (v_.catalogos.sinColumnas.contains(c) ? QStringLiteral("Null") : QStringLiteral("E.") + c);
    // Then the names of the customer and salesperson, the customer's location, the order it came from.
    const QString lectura = QStringLiteral("Select ") + seleccion.join(QStringLiteral(", ")) + QStringLiteral(", ") + v_.catalogos.lectura;
    Resultado rs;
    lineasLeidas_.reset();
    tasasLeidas_.reset();
    // A stored document shown on its lines' tab has them read in the same round trip (Lee_detalles
    // takes them).
    const bool conLineas = orden_.value(FAC_FACTURA->currentIndex(), MERCADERIA) == MERCADERIA && modo() != MODO_AGREGAR
                           && !numeroDocumento().isEmpty() && sesion().bufferSQL.isEmpty() && sesion().valoresSQL.isEmpty();
    bool leido = false;
    if (conLineas) {
        QList<QVariant> valores, valoresLineas;
        // Each condition numbers its own values from $1 (the buffer's values are not used).
        const QString donde = Donde_documento(valores, QStringLiteral("E"));
        sesion().valoresSQL.clear();
        const QString dondeLineas = Donde_documento(valoresLineas, QStringLiteral("M"));
        sesion().valoresSQL.clear();
        // Then the rates of the header's currency, as Moneda_cambio reads them for the boxes.
        const QString cliente = lista_(QStringLiteral("MON_CLIENTE"))->currentText().left(5).trimmed();
        const QString dolar = lista_(QStringLiteral("MON_DOLAR"))->currentText().left(5).trimmed();
        QList<QVariant> valoresTasas;
        const QString dondeTasas = Donde_documento(valoresTasas, QStringLiteral("E"));
        sesion().valoresSQL.clear();
        const int n = int(valoresTasas.size());
        valoresTasas << cliente << dolar;
        Resultado lineas, tasas;
        leido = Consultas_propias({{lectura + donde, valores, &rs},
                                   {v_.catalogos.lineas + dondeLineas + QStringLiteral(" Order By M.CORR_INGRESO"), valoresLineas,
                                    &lineas},
                                   {Lectura_tasas(QStringLiteral("$%1").arg(n + 1), QStringLiteral("$%1").arg(n + 2))
                                        + QStringLiteral(" Join ") + v_.catalogos.encabezado
                                        + QStringLiteral(" E On E.CODIGO_EMPRESA = D.CODIGO_EMPRESA And E.CODIGO_MONEDA = D.CODIGO_MONEDA")
                                        + dondeTasas,
                                    valoresTasas, &tasas}})
                && !rs.eof();
        if (leido) {
            lineasLeidas_ = std::move(lineas);
            // No row (a currency the table lacks): the boxes' own read, as before.
            if (!tasas.eof())
                tasasLeidas_ = Tasas_leidas{tasas.texto(4).trimmed(), cliente, dolar, tasas.texto(1), tasas.texto(2), tasas.texto(3)};
        }
    } else {
        QList<QVariant> valores;
        Agrega_SQL(lectura);
        leido = Lee_consulta(rs, Donde_documento(valores, QStringLiteral("E"))) == Lectura::Filas;
    }
    if (!leido) {
        lineasLeidas_.reset();
        Aplica_derechos(QString(), QString());
        Muestra_pestana(FAC_FACTURA->currentIndex());
        return;
    }
    const QString patron = sesion().patronFecha;
    QHash<QString, QString> e;
    for (int i = 0; i < columnas.size(); ++i)
        e.insert(columnas.at(i), Formatea_campo(rs, i + 1, false, patron));
    const int extra = int(columnas.size());
    Encabezado_leido(rs, extra + 5);
    const QString letra = e.value(descripcion().columnaEstado).trimmed().left(1);
    fecha()->setDate(QDate::fromString(e.value(descripcion().columnaFecha), Formato_fecha(patron)));
    Busca_combo(estado(), letra, false);
    const QString cliente = e.value("CODIGO_CLIENTE").trimmed().remove(QLatin1Char(','));
    cliente_.recuerda(cliente);
    clienteMostrado_ = cliente;
    campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente);
    etiqueta(QStringLiteral("desCLIENTE"))->setText(rs.texto(extra + 1).trimmed());
    lista_(QStringLiteral("EXPORTACION"))->setEnabled(rs.texto(extra + 2).trimmed() != QLatin1String("L"));
    campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(e.value("CODIGO_VENDEDOR").trimmed());
    etiqueta(QStringLiteral("desVENDEDOR"))->setText(rs.texto(extra + 3).trimmed());
    etiqueta(QStringLiteral("NUMERO_PEDIDO"))->setText(rs.texto(extra + 4).trimmed());
    Busca_combo(lista_(QStringLiteral("EXPORTACION")), e.value("EXPORTACION").trimmed(), true);
    exportacion_.recuerda(e.value("EXPORTACION").trimmed());
    Busca_combo(lista_(QStringLiteral("CODIGO_NIVEL_PRECIO")), e.value("CODIGO_NIVEL_PRECIO").trimmed() + QLatin1Char(':'), true);
    Busca_combo(lista_(QStringLiteral("CODIGO_CONDICION")), e.value("CODIGO_CONDICION").trimmed() + QLatin1Char(':'), true);
    condicion_.recuerda(e.value("CODIGO_CONDICION").trimmed());
    for (const char* n : {"DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION"})
        campo(QString::fromLatin1(n))->setText(Porcentaje(e.value(QString::fromLatin1(n))));
    const QString moneda = e.value("CODIGO_MONEDA").trimmed();
    moneda_.recuerda(moneda);
    Busca_combo(lista_(QStringLiteral("CODIGO_MONEDA")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    etiqueta(QStringLiteral("PORCENTAJE_IVA"))->setText(Porcentaje_iva(e.value("PORCENTAJE_IVA")));
    etiqueta(QStringLiteral("CORR_RESERVA"))->setText(e.value("CORR_RESERVA").trimmed());
    const QStringList audit{"FECHA_CREACION", "USUARIO_CREACION", "FECHA_AUTORIZACION", "USUARIO_AUTORIZACION"};
    // A member that declares its own audit columns may have fewer.
    for (int i = 0; i < audit.size(); ++i)
        if (QLabel* a = auditoria(i))
            a->setText(e.value(audit.at(i)).trimmed());
    for (const char* n : {"FECHA_CANCELO", "USUARIO_CANCELO", "VALOR_MOTIVO", "OBS_CANCELACION"})
        etiqueta(QString::fromLatin1(n))->setText(e.value(QString::fromLatin1(n)).trimmed());
    Lee_totales(e);
    if (nitEnEncabezado) {
        const QString nit = e.value("NIT_CLIENTE").trimmed();
        nit_.recuerda(nit);
        nitMostrado_ = nit;
        campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
        campo(QStringLiteral("NOMBRE_FACTURA"))->setText(e.value("NOMBRE_FACTURA"));
        campo(QStringLiteral("DIRECCION_FACTURA"))->setText(e.value("DIRECCION_FACTURA"));
        leidas_.insert(FACTURACION, true);
    }
    if (pagos_)
        pagos_->Pon_montos(e.value("MONTO_EFECTIVO"), e.value("MONTO_CHEQUE"), e.value("MONTO_TC"), e.value("MONTO_OTROS"),
                           e.value("MONTO_DEVOLUCION"));
    Habilita_pagos(modo());
    Aplica_derechos(letra, e.value("USUARIO_CREACION"));
    Muestra_pestana(FAC_FACTURA->currentIndex());
    lineasLeidas_.reset();
    tasasLeidas_.reset();
}

void Forma_venta::Lee_totales(const QHash<QString, QString>& e)
{
    for (const char* n : {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA"})
        etiqueta(QString::fromLatin1(n))->setText(Dinero(e.value(QString::fromLatin1(n))));
    etiqueta(QStringLiteral("MONTO_TOTAL"))->setText(Dinero(e.value("MONTO_TOTAL")));
    etiqueta(QStringLiteral("TOTAL_DOC"))->setText(Dinero(e.value("MONTO_TOTAL")));
    Moneda_cambio();
}

void Forma_venta::Muestra_pestana(int indice)
{
    if (!FAC_FACTURA)
        return;
    if (FAC_FACTURA->currentIndex() != indice) {
        FAC_FACTURA->setCurrentIndex(indice);   // comes back here through its signal
        return;
    }
    const Pestana p = orden_.value(indice, MERCADERIA);
    // The payments of a document whose lines are not wholly reserved wait: back to its lines.
    if (p == PAGOS && !leyendo_ && !Puerta_pagos()) {
        FAC_FACTURA->setCurrentIndex(this->indice(MERCADERIA));
        return;
    }
    Lee_pestana(indice);
    if (pagos_)
        pagos_->Muestra(p == PAGOS && FAC_FACTURA->isTabEnabled(indice));
    if (leyendo_ || p == PAGOS)
        return;
    QWidget* foco = nullptr;
    switch (p) {
    case MERCADERIA: foco = producto(); break;
    case FACTURACION: foco = campo(QStringLiteral("NIT_CLIENTE")); break;
    case DESCUENTOS: foco = campo(QStringLiteral("CODIGO_DESCUENTO")); break;
    case TOTALES: foco = lista_(QStringLiteral("CODIGO_MONEDA")); break;
    case OBSERVACIONES: foco = OBSERVACION_FACTURA; break;
    case RESERVA: foco = v_.focoReserva ? v_.focoReserva() : nullptr; break;
    default: break;
    }
    if (foco && foco->isEnabled() && isVisible())
        foco->setFocus();
}

void Forma_venta::Lee_pestana(int indice)
{
    const Pestana p = orden_.value(indice, MERCADERIA);
    if (leidas_.value(p, false))
        return;
    // A document being added has nothing stored: its tabs count as read, so its first save writes them.
    const bool guardado = modo() != MODO_AGREGAR && !numeroDocumento().isEmpty();
    const QScopedValueRollback<bool> leyendo(leyendo_, true);
    switch (p) {
    case MERCADERIA:
        if (guardado)
            Lee_detalles();
        break;
    case RESERVA:
        if (guardado && v_.leeReserva)
            v_.leeReserva();
        break;
    case DEVOLUCION:
        if (guardado && v_.leeDevolucion)
            v_.leeDevolucion();
        break;
    case FACTURACION:
        if (guardado)
            Lee_nit();
        break;
    case DESCUENTOS:
        if (guardado)
            Lee_descuento();
        break;
    case OBSERVACIONES:
        if (guardado)
            Lee_observacion();
        break;
    default:
        return;
    }
    leidas_.insert(p, true);
}

void Forma_venta::Lee_detalles()
{
    Vacia_lineas();
    Resultado rs;
    if (lineasLeidas_) {
        rs = std::move(*lineasLeidas_);
        lineasLeidas_.reset();
        if (rs.eof())
            return;
    } else {
        QList<QVariant> valores;
        Agrega_SQL(v_.catalogos.lineas);
        if (Lee_consulta(rs, Donde_documento(valores, QStringLiteral("M")) + QStringLiteral(" Order By M.CORR_INGRESO"))
            != Lectura::Filas)
            return;
    }
    Grid* g = grid();
    const int ultima = descripcion().columnas.graba - 1;
    const ColumnasLinea& k = descripcion().columnas;
    // Every line's row at once (a new row starts empty), then filled.
    int fila = g->filas();
    g->ponFilas(fila + rs.filas() - rs.fila());
    for (; !rs.eof(); rs.siguiente()) {
        ++fila;
        const int cantidad = rs.texto(ultima + 1).toInt();
        const int precio = rs.texto(ultima + 2).toInt();
        for (int c : std::as_const(v_.catalogos.decimalesCantidad))
            g->modelo()->ponDecimales(c, fila, cantidad);
        for (int c : std::as_const(v_.catalogos.decimalesPrecio))
            g->modelo()->ponDecimales(c, fila, precio);
        for (int c = 1; c <= ultima; ++c)
            g->ponTexto(c, fila, c == k.unidad || c == k.producto || c == k.descripcion ? rs.texto(c).trimmed() : rs.texto(c));
        g->ponTexto(descripcion().columnas.graba, fila, QString());
    }
    Bloquea_lineas();
}

void Forma_venta::Lee_nit()
{
    // An invoice without billing data shows none, not the one shown before it.
    for (const char* n : {"NIT_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA"})
        campo(QString::fromLatin1(n))->clear();
    nit_.olvida();
    nitMostrado_.clear();
    QList<QVariant> valores;
    // Without a table of its own the billing data are the header's.
    Agrega_SQL(QStringLiteral("Select rtrim(NIT_CLIENTE), NOMBRE_FACTURA, DIRECCION_FACTURA From ")
               + (v_.tablaNit.isEmpty() ? v_.catalogos.encabezado : v_.tablaNit));
    Resultado rs;
    if (Lee_consulta(rs, Donde_documento(valores)) != Lectura::Filas)
        return;
    nit_.recuerda(rs.texto(1));
    nitMostrado_ = rs.texto(1);
    campo(QStringLiteral("NIT_CLIENTE"))->setText(rs.texto(1));
    campo(QStringLiteral("NOMBRE_FACTURA"))->setText(rs.texto(2));
    campo(QStringLiteral("DIRECCION_FACTURA"))->setText(rs.texto(3));
}

void Forma_venta::Lee_descuento()
{
    campo(QStringLiteral("CODIGO_DESCUENTO"))->clear();
    descuento_.olvida();
    descuentoMostrado_.clear();
    QList<QVariant> valores;
    Agrega_SQL(QStringLiteral("Select rtrim(CODIGO_DESCUENTO) From ") + v_.tablaDescuento);
    Resultado rs;
    if (Lee_consulta(rs, Donde_documento(valores)) != Lectura::Filas)
        return;
    const QString id = rs.texto(1).trimmed();
    descuento_.recuerda(id);
    descuentoMostrado_ = id;
    campo(QStringLiteral("CODIGO_DESCUENTO"))->setText(id);
    Datos_Dispositivo(id);
}

void Forma_venta::Lee_observacion()
{
    OBSERVACION_FACTURA->clear();
    QList<QVariant> valores;
    if (!Nombres_validos({v_.columnaObservacion}))
        return;
    Agrega_SQL(QStringLiteral("Select ") + v_.columnaObservacion + QStringLiteral(" From ") + v_.tablaObservacion);
    Resultado rs;
    if (Lee_consulta(rs, Donde_documento(valores)) != Lectura::Filas)
        return;
    const QString texto = rs.texto(1);
    if (Qt::mightBeRichText(texto))
        OBSERVACION_FACTURA->setHtml(texto);
    else
        OBSERVACION_FACTURA->setPlainText(texto);
}

// --- Clearing -----------------------------------------------------------------------------------

void Forma_venta::Limpiar()
{
    const QScopedValueRollback<bool> leyendo(leyendo_, true);
    Forma_documento::Limpiar();
    if (!FAC_FACTURA)
        return;
    campo(QStringLiteral("NUMERO_FACTURA"))->setText(numeroDocumento());
    Limpia_cliente();
    cliente_.olvida();
    clienteMostrado_.clear();
    campo(QStringLiteral("CODIGO_CLIENTE"))->clear();
    for (const char* n : {"NIT_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA", "CODIGO_DESCUENTO"})
        campo(QString::fromLatin1(n))->clear();
    nit_.olvida();
    nitMostrado_.clear();
    descuento_.olvida();
    descuentoMostrado_.clear();
    moneda_.olvida();
    exportacion_.olvida();
    condicion_.olvida();
    if (pagos_)
        pagos_->Limpia();
    for (const char* n : {"NUMERO_PEDIDO", "CORR_RESERVA", "FECHA_CANCELO", "USUARIO_CANCELO", "VALOR_MOTIVO", "OBS_CANCELACION"})
        etiqueta(QString::fromLatin1(n))->clear();
    OBSERVACION_FACTURA->clear();
    for (int i : {2, 3})
        if (QLabel* a = auditoria(i))
            a->clear();
    // The salesperson whose login is the user's proposes itself for a new document (not for one
    // about to be shown as saved).
    QString vendedor;
    if (modo() == MODO_AGREGAR) {
        Resultado rs;
        if (!Limpia_para_mostrar()
            && Consulta_propia(QStringLiteral("Select CODIGO_VENDEDOR From ") + v_.catalogos.vendedores
                                + QStringLiteral(" Where USUARIO = suser_sname() And CODIGO_EMPRESA = $1 Order By CODIGO_VENDEDOR"),
                            {servicios().ID_EMPRESA()}, rs)
            && !rs.eof())
            vendedor = rs.texto(1).trimmed();
        // A new document takes the company's IVA %, not the one of the document shown before.
        etiqueta(QStringLiteral("PORCENTAJE_IVA"))->setText(ivaEmpresa_);
    }
    campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(vendedor);
    Vendedor_cambio();
    Limpia_totales();
}

void Forma_venta::Limpia_cliente()
{
    etiqueta(QStringLiteral("desCLIENTE"))->clear();
    for (int i = 0; i < 3; ++i)
        etiqueta(QStringLiteral("DESCRIPCION_%1").arg(i))->clear();
    etiqueta(QStringLiteral("ESTADO_DISP"))->clear();
    for (const char* n : {"EXPORTACION", "CODIGO_CONDICION", "MON_CLIENTE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO"})
        lista_(QString::fromLatin1(n))->setCurrentIndex(-1);
    lista_(QStringLiteral("EXPORTACION"))->setEnabled(modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR);
    campo(QStringLiteral("DESCUENTO_CLIENTE"))->setText(Porcentaje(QString()));
    campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(QString()));
    Descuentos_suma();
}

void Forma_venta::Limpia_totales()
{
    for (const char* n : {"MONTO_TOTAL", "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA",
                          "TOTAL_DOC", "BRUTO_MC", "DESC_MC_P", "DESC_MC_C", "NETO_MC", "IVA_MC", "TOTAL_MC", "BRUTO_MD",
                          "DESC_MD_P", "DESC_MD_C", "NETO_MD", "IVA_MD", "TOTAL_MD"})
        etiqueta(QString::fromLatin1(n))->setText(QStringLiteral("0.00"));
    Moneda_cambio();
}

// --- Header: customer, tax number, device, salesperson, currency ----------------------------------

bool Forma_venta::Cambio(const std::function<void()>& asigna)
{
    ++sensibles_;
    const Cambio_sensitivo cambio({.modifica = [this] { return modo() == MODO_MODIFICAR; },
                                   .confirma = [] { return Mensaje_confirmacion(Cambio_sensitivo::PREGUNTA) == 6; },
                                   .guarda = [this] {
                                       guardado_ = false;
                                       Aceptar();
                                       return guardado_;
                                   }});
    return cambio.aplica(asigna);
}

void Forma_venta::Confirma_cliente()
{
    if (leyendo_)
        return;
    const QString codigo = campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    if (codigo == clienteMostrado_)
        return;
    if (codigo.isEmpty() || !Existe_registro_cliente(codigo)) {
        clienteMostrado_ = codigo;
        Limpia_cliente();
        return;
    }
    if (modo() == MODO_MODIFICAR && cliente_.difiere(codigo)) {
        if (!Cambio([&] { Asigna_CLIENTE(codigo); })) {
            // No, or the save failed: the stored customer back, refilled from the master.
            campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente_.valor);
            clienteMostrado_.clear();
            Asigna_CLIENTE(cliente_.valor);
        }
        return;
    }
    Asigna_CLIENTE(codigo);
}

bool Forma_venta::Existe_registro_cliente(const QString& codigo) const
{
    Resultado rs;
    return Consulta_propia(v_.catalogos.clienteExiste, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, rs)
        && !rs.eof();
}

bool Forma_venta::Asigna_CLIENTE(const QString& codigo)
{
    Limpia_cliente();
    clienteMostrado_ = codigo;
    campo(QStringLiteral("CODIGO_CLIENTE"))->setText(codigo);
    Resultado rs;
    if (!Consulta_propia(v_.catalogos.cliente, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, rs)
        || rs.eof())
        return false;
    // Every value first: the selections below run their own reads.
    const QString nombre = rs.texto(1).trimmed(), ubicacion = rs.texto(2).trimmed(), condicion = rs.texto(3).trimmed(),
                  descuento = rs.texto(4), moneda = rs.texto(5).trimmed(), nivel = rs.texto(6).trimmed();
    etiqueta(QStringLiteral("desCLIENTE"))->setText(nombre);
    QComboBox* exportacion = lista_(QStringLiteral("EXPORTACION"));
    const bool local = ubicacion == QLatin1String("L");
    Busca_combo(exportacion, local ? QStringLiteral("N") : QStringLiteral("S"), true);
    exportacion->setEnabled(!local && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR));
    campo(QStringLiteral("DESCUENTO_CLIENTE"))->setText(Porcentaje(descuento));
    Busca_combo(lista_(QStringLiteral("CODIGO_NIVEL_PRECIO")), nivel + QLatin1Char(':'), true);
    Busca_combo(lista_(QStringLiteral("CODIGO_CONDICION")), condicion + QLatin1Char(':'), true);
    // The customer's currency before the document's: the document's rates divide by it.
    Busca_combo(lista_(QStringLiteral("MON_CLIENTE")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    Busca_combo(lista_(QStringLiteral("CODIGO_MONEDA")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    Descuentos_suma();
    Datos_Dispositivo(QString());
    // A new document takes the customer's only tax number.
    if (modo() == MODO_AGREGAR) {
        Resultado nits;
        if (!v_.catalogos.clienteNits.isEmpty()
            && Consulta_propia(v_.catalogos.clienteNits, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, nits)
            && nits.filas() == 1) {
            campo(QStringLiteral("NIT_CLIENTE"))->setText(nits.texto(1));
            Confirma_nit();
        }
    }
    // A customer with one salesperson of its own brings it.
    Resultado vendedores;
    if (!v_.catalogos.clienteVendedores.isEmpty()
        && Consulta_propia(v_.catalogos.clienteVendedores, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, vendedores)
        && vendedores.filas() == 1) {
        campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(vendedores.texto(1));
        Vendedor_cambio();
    }
    return true;
}

void Forma_venta::Confirma_nit()
{
    if (leyendo_)
        return;
    const QString nit = campo(QStringLiteral("NIT_CLIENTE"))->text().trimmed();
    if (nit == nitMostrado_)
        return;
    nitMostrado_ = nit;
    if (nit.isEmpty())
        return;
    const QString cliente = campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    QList<QVariant> valores{servicios().ID_EMPRESA(), nit};
    QString sql = v_.catalogos.nit;
    if (!cliente.isEmpty()) {
        sql += v_.catalogos.nitCliente;
        valores << Numero_o_nulo(cliente);
    } else {
        sql += v_.catalogos.nitOrden;
    }
    Resultado rs;
    // A tax number the customers do not list is kept as typed, with the name and address typed by hand.
    if (!Consulta_propia(sql, valores, rs) || rs.eof())
        return;
    const QString dueno = rs.texto(1).trimmed(), nombre = rs.texto(2), direccion = rs.texto(3);
    // A fourth column is the telephone, for a form with its box.
    if (auto* telefono = findChild<QLineEdit*>(QStringLiteral("TELEFONO_CLIENTE")); telefono && rs.columnas() >= 4)
        telefono->setText(rs.texto(4));
    if (modo() == MODO_MODIFICAR && nit_.difiere(nit)) {
        // One question for both: the customer it brings is no second sensitive change.
        cliente_.olvida();
        if (!Cambio([&] { Asigna_NIT(nit, dueno, nombre, direccion); })) {
            campo(QStringLiteral("NIT_CLIENTE"))->setText(nit_.valor);
            nitMostrado_ = nit_.valor;
        }
        return;
    }
    Asigna_NIT(nit, dueno, nombre, direccion);
}

void Forma_venta::Asigna_NIT(const QString& nit, const QString& cliente, const QString& nombre, const QString& direccion)
{
    nit_.recuerda(nit);
    nitMostrado_ = nit;
    campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
    campo(QStringLiteral("DIRECCION_FACTURA"))->setText(direccion);
    campo(QStringLiteral("NOMBRE_FACTURA"))->setText(nombre);
    if (cliente != clienteMostrado_) {
        campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente);
        Confirma_cliente();
    }
}

void Forma_venta::Elige_cliente(const QString& cliente, const QString& nit)
{
    if (modo() == MODO_MODIFICAR && cliente_.difiere(cliente)) {
        // The customer and its tax number picked together: one question, one save.
        if (!Cambio([&] {
                Asigna_CLIENTE(cliente);
                campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
                nitMostrado_.clear();
                const Valor_recordado antes = nit_;
                nit_.olvida();
                Confirma_nit();
                if (!nit_.recordado)
                    nit_ = antes;
            })) {
            campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente_.valor);
            clienteMostrado_.clear();
            Asigna_CLIENTE(cliente_.valor);
            campo(QStringLiteral("NIT_CLIENTE"))->setText(nit_.valor);
            nitMostrado_ = nit_.valor;
        }
        return;
    }
    campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente);
    Confirma_cliente();
    campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
    Confirma_nit();
}

void Forma_venta::Confirma_descuento()
{
    if (leyendo_)
        return;
    const QString id = campo(QStringLiteral("CODIGO_DESCUENTO"))->text().trimmed();
    if (id == descuentoMostrado_)
        return;
    descuentoMostrado_ = id;
    etiqueta(QStringLiteral("ESTADO_DISP"))->clear();
    campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(QString()));
    Descuentos_suma();
    Resultado rs;
    if (id.isEmpty()
        || !Consulta_propia(QStringLiteral("Select 1 From ") + v_.catalogos.descuentos
                                + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_DESCUENTO = $2"),
                            {servicios().ID_EMPRESA(), id}, rs)
        || rs.eof())
        return;
    if (modo() == MODO_MODIFICAR && descuento_.difiere(id)) {
        if (!Cambio([&] { Asigna_DESCUENTO(id); })) {
            campo(QStringLiteral("CODIGO_DESCUENTO"))->setText(descuento_.valor);
            descuentoMostrado_.clear();
            Confirma_descuento();
        }
        return;
    }
    Asigna_DESCUENTO(id);
}

bool Forma_venta::Asigna_DESCUENTO(const QString& codigo)
{
    Resultado rs;
    if (!Consulta_propia(QStringLiteral("Select ") + v_.catalogos.estadoDescuento
                             + QStringLiteral(", DESCUENTO_CLIENTE, CODIGO_CLIENTE From ") + v_.catalogos.descuentos
                             + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_DESCUENTO = $2"),
                         {servicios().ID_EMPRESA(), codigo}, rs)
        || rs.eof())
        return false;
    const bool valido = rs.texto(1).trimmed() == QLatin1String("A");
    const QString porcentaje = rs.texto(2), dueno = rs.texto(3).trimmed();
    QLabel* e = etiqueta(QStringLiteral("ESTADO_DISP"));
    e->setText(valido ? QStringLiteral("Válido") : QStringLiteral("Inválido"));
    e->setStyleSheet(valido ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    descuentoMostrado_ = codigo;
    // Another customer's device brings its customer (a device that is not valid only to an empty header).
    const QString actual = campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    if ((valido && actual != dueno) || actual.isEmpty()) {
        const Valor_recordado antes = cliente_;
        cliente_.olvida();   // one question for the device and the customer it brings
        Asigna_CLIENTE(dueno);
        cliente_ = antes.recordado ? antes : cliente_;
    }
    if (valido)
        campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(porcentaje));
    Descuentos_suma();
    Datos_Dispositivo(codigo);
    return true;
}

void Forma_venta::Datos_Dispositivo(const QString& identificador)
{
    for (int i = 0; i < 3; ++i)
        etiqueta(QStringLiteral("DESCRIPCION_%1").arg(i))->clear();
    QList<QVariant> valores{servicios().ID_EMPRESA(), Numero_o_nulo(campo(QStringLiteral("CODIGO_CLIENTE"))->text())};
    QString sql = QStringLiteral("Select TIPO_DISPOSITIVO, DEDO_HUELLA, MANO_HUELLA From ") + v_.catalogos.descuentos
        + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2");
    if (identificador.isEmpty()) {
        sql += QStringLiteral(" And ") + v_.catalogos.estadoDescuento + QStringLiteral(" = 'A'");
    } else {
        sql += QStringLiteral(" And CODIGO_DESCUENTO = $3");
        valores << identificador;
    }
    Resultado rs;
    if (!Consulta_propia(sql + QStringLiteral(" Order By CODIGO_DESCUENTO"), valores, rs) || rs.eof())
        return;
    const bool tarjeta = rs.texto(1).trimmed() == QLatin1String("B");
    etiqueta(QStringLiteral("DESCRIPCION_0"))
        ->setText((tarjeta ? QStringLiteral("Tarjeta") : QStringLiteral("Huella dactilar")) + QStringLiteral(" de cliente especial"));
    etiqueta(QStringLiteral("DESCRIPCION_1"))
        ->setText(QStringLiteral("Utilice el lector de: ")
                  + (tarjeta ? QStringLiteral("códigos de barras") : QStringLiteral("huellas digitales")));
    if (tarjeta)
        return;
    static const QHash<QString, QString> dedos{{"P", "PULGAR"}, {"I", "INDICE"}, {"M", "MEDIO"}, {"A", "ANULAR"}, {"N", "MEÑIQUE"}};
    etiqueta(QStringLiteral("DESCRIPCION_2"))
        ->setText(QStringLiteral("Presione el dedo: ") + dedos.value(rs.texto(2).trimmed()) + QStringLiteral(", de la mano: ")
                  + (rs.texto(3).trimmed() == QLatin1String("D") ? QStringLiteral("DERECHA") : QStringLiteral("IZQUIERDA")));
}

void Forma_venta::Descuentos_suma()
{
    const QString suma = Suma_decimal(Linea_Grid::Numero(campo(QStringLiteral("DESCUENTO_CLIENTE"))->text()),
                                      Linea_Grid::Numero(campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text()));
    campo(QStringLiteral("DESCUENTO_TRANSACCION"))->setText(Porcentaje(suma));
}

void Forma_venta::Vendedor_cambio()
{
    const QString codigo = campo(QStringLiteral("CODIGO_VENDEDOR"))->text().trimmed();
    Resultado rs;
    const bool hay = !codigo.isEmpty()
        && Consulta_propia(QStringLiteral("Select NOMBRE_VENDEDOR From ") + v_.catalogos.vendedores
                               + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_VENDEDOR = $2"),
                           {servicios().ID_EMPRESA(), codigo}, rs)
        && !rs.eof();
    etiqueta(QStringLiteral("desVENDEDOR"))->setText(hay ? rs.texto(1).trimmed() : QString());
}

QString Forma_venta::Lectura_tasas(const QString& cliente, const QString& dolar) const
{
    // The rate to the base currency, and to the customer's and the dollar's currency (the values
    // named), of the currencies D; then D's code.
    return QStringLiteral("Select D.TASA_EQUIVALENTE_A_BASE,"
                          " round(D.TASA_EQUIVALENTE_A_BASE / coalesce((Select C.TASA_EQUIVALENTE_A_BASE From %1 C"
                          " Where C.CODIGO_EMPRESA = D.CODIGO_EMPRESA And C.CODIGO_MONEDA = %2), D.TASA_EQUIVALENTE_A_BASE), 7),"
                          " round(D.TASA_EQUIVALENTE_A_BASE / coalesce((Select U.TASA_EQUIVALENTE_A_BASE From %1 U"
                          " Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA And U.CODIGO_MONEDA = %3), D.TASA_EQUIVALENTE_A_BASE), 7),"
                          " D.CODIGO_MONEDA From %1 D")
        .arg(v_.catalogos.moneda, cliente, dolar);
}

void Forma_venta::Moneda_cambio()
{
    // The document's rate to the base currency and the rates to the customer's and the dollar's;
    // the converted figures are only shown.
    monedaPendiente_ = false;
    const auto codigo = [this](const char* n) { return lista_(QString::fromLatin1(n))->currentText().left(5).trimmed(); };
    // A frame in the document's own currency would only repeat it (the dollar's then takes the
    // customer's place).
    if (marcoCliente_)
        marcoCliente_->setVisible(codigo("MON_CLIENTE") != codigo("CODIGO_MONEDA"));
    if (marcoDolar_)
        marcoDolar_->setVisible(codigo("MON_DOLAR") != codigo("CODIGO_MONEDA"));
    const std::optional<Tasas_leidas> leidas = std::exchange(tasasLeidas_, std::nullopt);
    Resultado rs;
    QString base = QStringLiteral("1"), cliente = QStringLiteral("1"), dolar = QStringLiteral("1");
    if (leidas && !leidas->moneda.isEmpty() && leidas->moneda == codigo("CODIGO_MONEDA") && leidas->cliente == codigo("MON_CLIENTE")
        && leidas->dolar == codigo("MON_DOLAR")) {
        // Read with the document's header.
        base = leidas->base;
        cliente = leidas->tasaCliente;
        dolar = leidas->tasaDolar;
    } else if (!codigo("CODIGO_MONEDA").isEmpty()
               && Consulta_propia(Lectura_tasas(QStringLiteral("$3"), QStringLiteral("$4"))
                                      + QStringLiteral(" Where D.CODIGO_EMPRESA = $1 And D.CODIGO_MONEDA = $2"),
                                  {servicios().ID_EMPRESA(), codigo("CODIGO_MONEDA"), codigo("MON_CLIENTE"), codigo("MON_DOLAR")}, rs,
                                  false)
               && !rs.eof()) {
        base = rs.texto(1);
        cliente = rs.texto(2);
        dolar = rs.texto(3);
    }
    etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->setText(Tasa(base));
    etiqueta(QStringLiteral("TASA_CLIENTE"))->setText(Tasa(cliente));
    etiqueta(QStringLiteral("TASA_DOLAR"))->setText(Tasa(dolar));
    Convierte_montos();
}

namespace {
// The labels monto() finds, by their place: the header's totals, the document's (TOTAL_DOC last), in
// the customer's currency, in the dollar, then the two rates.
enum { MONTO_ENCABEZADO = 0, MONTO_DOC = 6, MONTO_CLIENTE = 12, MONTO_DOLAR = 18 };
constexpr int MONTO_TASA_CLIENTE = 24, MONTO_TASA_DOLAR = 25;
const char* const NOMBRES_MONTOS[] = {
    "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "MONTO_TOTAL",
    "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "TOTAL_DOC",
    "BRUTO_MC",    "DESC_MC_P",         "DESC_MC_C",         "NETO_MC",    "IVA_MC",    "TOTAL_MC",
    "BRUTO_MD",    "DESC_MD_P",         "DESC_MD_C",         "NETO_MD",    "IVA_MD",    "TOTAL_MD",
    "TASA_CLIENTE", "TASA_DOLAR"};
} // namespace

QLabel* Forma_venta::monto(int i)
{
    QLabel*& l = montos_[std::size_t(i)];
    if (!l)
        l = etiqueta(QString::fromLatin1(NOMBRES_MONTOS[i]));
    return l;
}

void Forma_venta::Convierte_montos()
{
    // Every save of a line shows them again: each rate read once (the labels: see monto()).
    const double cliente = Linea_Grid::Numero(monto(MONTO_TASA_CLIENTE)->text()).toDouble();
    const double dolar = Linea_Grid::Numero(monto(MONTO_TASA_DOLAR)->text()).toDouble();
    for (int i = 0; i < 6; ++i) {
        const double valor = Linea_Grid::Numero(monto(MONTO_DOC + i)->text()).toDouble();
        monto(MONTO_CLIENTE + i)->setText(Dinero(QString::number(valor * cliente, 'f', 2)));
        monto(MONTO_DOLAR + i)->setText(Dinero(QString::number(valor * dolar, 'f', 2)));
    }
}

void Forma_venta::Sensible_lista(QComboBox* combo, Valor_recordado& recordado, int largoCodigo)
{
    // A choice the user made in the list: on a stored document, saved at once or taken back.
    const QString codigo = combo->currentText().left(largoCodigo).trimmed();
    if (leyendo_ || modo() != MODO_MODIFICAR || !recordado.difiere(codigo))
        return;
    if (!Cambio({}))
        Busca_combo(combo, recordado.valor.leftJustified(largoCodigo, QLatin1Char(' ')), true);
}

// --- Pick lists ---------------------------------------------------------------------------------

void Forma_venta::Lista_propia(int indice)
{
    if (modo() != MODO_AGREGAR && modo() != MODO_MODIFICAR)
        return;
    const QString cliente = campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    if ((indice == 2 || indice == 3) && v_.catalogos.listaClientes) {
        QString codigo, nit;
        if (v_.catalogos.listaClientes(indice == 2 ? QString() : cliente, codigo, nit))
            Elige_cliente(codigo, nit);
    } else if (indice == 2 || indice == 3) {
        Apila_valor(indice == 2 ? QString() : cliente);
        Lista_seleccion::muestra<lisCLIENTE>();
        if (Saca_valor().toBool()) {
            const QString nit = Saca_valor().toString().trimmed();
            const QString codigo = Saca_valor().toString().trimmed();
            Elige_cliente(codigo, nit);
        }
    } else if (indice == 4) {
        QList<QVariant> propios;
        Resultado rs;
        if (!cliente.isEmpty() && !v_.catalogos.clienteVendedores.isEmpty()
            && Consulta_propia(v_.catalogos.clienteVendedores, {servicios().ID_EMPRESA(), Numero_o_nulo(cliente)}, rs))
            for (; !rs.eof(); rs.siguiente())
                propios << rs.texto(1);
        if (propios.isEmpty()) {
            Apila_valor(false);
        } else {
            Apila_valor(QVariant::fromValue(Condicion_vendedores{Condicion::en(QStringLiteral("CODIGO_VENDEDOR"), propios)}));
            Apila_valor(true);
        }
        if (v_.catalogos.listaVendedores)
            v_.catalogos.listaVendedores();
        else
            Lista_seleccion::muestra<lisVENDEDOR>();
        if (Saca_valor().toBool()) {
            campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(Saca_valor().toString().trimmed());
            Vendedor_cambio();
        }
    } else {
        return;
    }
    Form_Activate(true);
}

void Forma_venta::Opcion(const QString& clave, QAction* accion)
{
    Q_UNUSED(accion);
    Q_UNUSED(clave);   // posting and cancelling come with their routines
}

// --- Save ---------------------------------------------------------------------------------------

Lineas_venta::Fuente Forma_venta::Asociaciones_centrales()
{
    return {.compuesto =
                [](const QString& producto) {
                    Resultado rs;
                    return Consulta_propia(QStringLiteral("Select PRODUCTO_COMPUESTO From IN_PRODUCTO"
                                                          " Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
                                           {servicios().ID_EMPRESA(), producto}, rs)
                        && !rs.eof() && rs.texto(1).trimmed() == QLatin1String("S");
                },
            .asociados =
                [](const QString& producto) {
                    QList<Lineas_venta::Asociado> l;
                    Resultado rs;
                    if (Consulta_propia(QStringLiteral("Select rtrim(PRODUCTO_ASOCIADO), rtrim(CODIGO_UM), CANTIDAD_ASOCIADA"
                                                       " From IN_PRODUCTO_ASOCIADO Where CODIGO_EMPRESA = $1"
                                                       " And CODIGO_PRODUCTO = $2 Order By PRODUCTO_ASOCIADO"),
                                        {servicios().ID_EMPRESA(), producto}, rs))
                        for (; !rs.eof(); rs.siguiente())
                            l << Lineas_venta::Asociado{rs.texto(1), rs.texto(2), rs.texto(3)};
                    return l;
                }};
}

Lineas_venta Forma_venta::lineas()
{
    const ColumnasLinea& k = descripcion().columnas;
    const Lineas_venta::Columnas columnas{
        .cantidad = k.cantidad, .unidad = k.unidad, .producto = k.producto, .descripcion = k.descripcion, .graba = k.graba};
    if (v_.catalogos.asociados)
        return Lineas_venta(grid(), {.compuesto = nullptr, .asociados = v_.catalogos.asociados}, columnas);
    return Lineas_venta(grid(), Asociaciones_centrales(), columnas);
}

bool Forma_venta::Pide_anulacion(const QString& numero, const QString& tipoMotivo, bool conservaApostrofes, QString& motivo,
                                 QString& observacion)
{
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de anular ") + v_.articulo + QLatin1Char(' ') + v_.documento
                             + QStringLiteral(" número: ") + numero + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != 6)
        return false;
    Apila_valor(conservaApostrofes);
    Apila_valor(tipoMotivo);
    Lista_seleccion::muestra<parMOTIVO>();
    // The dialog declared its own list columns: the form's come back.
    Form_Activate(true);
    if (!Saca_valor().toBool())
        return false;
    observacion = Saca_valor().toString();
    motivo = Saca_valor().toString().trimmed();
    return true;
}

void Forma_venta::Refresca(const QString& numero, const QString& casilla)
{
    // Shown in Consultar already when the refill ended so; else here, once.
    if (!ActualizaLista(false))
        Consulta_Registro();
    const auto* marca = findChild<QCheckBox*>(casilla);
    if (!marca || !marca->isChecked())
        return;
    Selecciona_item(Registros, numero, 0, true, QString());
    if (Registros->seleccionada() > 0 && Registros->texto(Registros->seleccionada(), 1).remove(QLatin1Char(',')).trimmed() == numero)
        Registros_ItemClick();
}

bool Forma_venta::Linea_pendiente_venta()
{
    // The template's entry strip, with the sales kind's grid rules (associated products, no location).
    if (!producto()->text().trimmed().isEmpty()) {
        PRODUCTO_LostFocus();
        if (entrada()->productoActual.isEmpty()) {
            FAC_FACTURA->setCurrentIndex(MERCADERIA);
            entrada()->enfoca_producto();
            return false;
        }
        if (Valida_requerido(unidad(), FAC_FACTURA, MERCADERIA))
            return false;
        entrada()->linea = {.producto = entrada()->productoActual, .unidad = unidad()->text().trimmed()};
        lineas().pon(entrada()->linea.producto, entrada()->linea.unidad, descripcionProducto()->text(), cantidad()->text(),
                     Decimales_actuales(), false);
        Limpiar_Det();
    } else if (!cantidad()->text().trimmed().isEmpty()) {
        if (entrada()->linea.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            FAC_FACTURA->setCurrentIndex(MERCADERIA);
            producto()->setFocus();
            return false;
        }
        const int d = entrada()->decimales_de(entrada()->linea.producto);
        lineas().pon(entrada()->linea.producto, entrada()->linea.unidad, QString(), cantidad()->text(), d, true);
        Limpiar_Det();
    }
    Bloquea_lineas();
    return true;
}

bool Forma_venta::Valida_encabezado()
{
    // A box typed in and accepted with Enter is committed first; a sensitive change saves by itself.
    const int antes = sensibles_;
    Confirma_cliente();
    Confirma_nit();
    Confirma_descuento();
    if (sensibles_ != antes)
        return false;
    if (etiqueta(QStringLiteral("PORCENTAJE_IVA"))->text() == SIN_IVA) {
        Mensaje_error(QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar "
                                     "hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION"));
        return false;
    }
    if (codigoSerie().isEmpty() && v_.catalogos.secuencia.isEmpty()) {
        QApplication::beep();
        Mensaje_error(QStringLiteral("No puede agregar facturas hasta que defina la serie de las facturas"));
        return false;
    }
    if (modo() == MODO_AGREGAR && numeraSerie() && tipoSerie_ == QLatin1String("M")
        && Valida_requerido(campo(QStringLiteral("NUMERO_FACTURA")), FAC_FACTURA, FACTURACION))
        return false;
    if (Valida_requerido(campo(QStringLiteral("CODIGO_VENDEDOR"))))
        return false;
    if (leida(FACTURACION) && Valida_requerido(campo(QStringLiteral("NIT_CLIENTE")), FAC_FACTURA, FACTURACION))
        return false;
    if (v_.clienteRequerido && Valida_requerido(campo(QStringLiteral("CODIGO_CLIENTE"))))
        return false;
    if (Valida_requerido(lista_(QStringLiteral("CODIGO_MONEDA")), FAC_FACTURA, TOTALES))
        return false;
    return Linea_pendiente_venta();
}

QString Forma_venta::Vista_numero()
{
    // A document of its own counter shows the declared preview, if any.
    if (!numeraSerie())
        return descripcion().vistaNumero.isEmpty() ? QString() : Forma_documento::Vista_numero();
    // A manual series' number is typed; an automatic one shows the next legal number, which the
    // first save takes under the ranges' lock (another user may take it first).
    if (tipoSerie_ != QLatin1String("A") && tipoSerie_ != QLatin1String("T"))
        return QString();
    Resultado rs;
    if (!Consulta_propia(QStringLiteral("Select gn_serie_siguiente($1, $2, $3)"),
                         {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), codigoSerie()}, rs)
        || rs.eof())
        return QString();
    return rs.texto(1).trimmed();
}

bool Forma_venta::Numera()
{
    if (!v_.catalogos.secuencia.isEmpty()) {
        // The key's next number, taken under the function's lock inside the save's transaction.
        QStringList marcas;
        QList<QVariant> valores;
        for (const auto& [columna, valor] : Llave()) {
            valores << valor;
            marcas << QStringLiteral("$%1").arg(valores.size());
        }
        for (const QVariant& a : std::as_const(v_.catalogos.argumentosSecuencia)) {
            valores << a;
            marcas << QStringLiteral("$%1").arg(valores.size());
        }
        Resultado rs;
        if (!Nombres_validos({v_.catalogos.secuencia})
            || !Consulta_propia(QStringLiteral("Select ") + v_.catalogos.secuencia + QLatin1Char('(') + marcas.join(QStringLiteral(", "))
                                    + QLatin1Char(')'),
                                valores, rs)
            || rs.eof())
            return false;
        ponNumero(rs.texto(1).trimmed());
        return !numeroDocumento().isEmpty();
    }
    if (tipoSerie_ == QLatin1String("M")) {
        ponNumero(campo(QStringLiteral("NUMERO_FACTURA"))->text().trimmed());
        return !numeroDocumento().isEmpty();
    }
    ponNumero(QString());   // the header's procedure numbers it and hands the number back
    return true;
}

void Forma_venta::Encabezado_venta(QList<QPair<QString, QVariant>>& v)
{
    const auto codigo = [this](const char* n) {
        const QString c = Codigo(lista_(QString::fromLatin1(n)));
        return c.isEmpty() ? QVariant() : QVariant(c);
    };
    v << qMakePair(descripcion().columnaFecha.toLower(), QVariant(fecha()->date()))
      << qMakePair(QStringLiteral("fecha_contabilidad"), QVariant())
      << qMakePair(QStringLiteral("exportacion"), codigo("EXPORTACION"))
      << qMakePair(QStringLiteral("porcentaje_iva"), Numero_o_nulo(etiqueta(QStringLiteral("PORCENTAJE_IVA"))->text()))
      << qMakePair(QStringLiteral("descuento_cliente"), Numero_o_nulo(campo(QStringLiteral("DESCUENTO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("descuento_dispositivo"), Numero_o_nulo(campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text()))
      << qMakePair(QStringLiteral("descuento_transaccion"), Numero_o_nulo(campo(QStringLiteral("DESCUENTO_TRANSACCION"))->text()))
      << qMakePair(QStringLiteral("codigo_cliente"), Numero_o_nulo(campo(QStringLiteral("CODIGO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("codigo_condicion"), codigo("CODIGO_CONDICION"))
      << qMakePair(QStringLiteral("codigo_nivel_precio"), codigo("CODIGO_NIVEL_PRECIO"))
      << qMakePair(QStringLiteral("codigo_vendedor"), Texto_o_nulo(campo(QStringLiteral("CODIGO_VENDEDOR"))->text().trimmed()))
      << qMakePair(QStringLiteral("codigo_moneda"),
                   Texto_o_nulo(lista_(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5).trimmed()))
      << qMakePair(QStringLiteral("tasa_cliente"), Numero_o_nulo(etiqueta(QStringLiteral("TASA_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("tasa_moneda_base"), Numero_o_nulo(etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->text()))
      << qMakePair(QStringLiteral("tasa_dolar"), Numero_o_nulo(etiqueta(QStringLiteral("TASA_DOLAR"))->text()))
      << qMakePair(QStringLiteral("monto_efectivo"), QVariant(pagos_ ? pagos_->efectivo() : QStringLiteral("0")));
}

bool Forma_venta::Guarda_encabezado()
{
    // CALL abc_<tabla>(modo_abc => mode, ..., numero => ..., ...), every value bound; the number
    // comes back (an automatic series' first save takes it here).
    QList<QPair<QString, QVariant>> valores;
    for (const auto& [columna, valor] : Llave())
        valores << qMakePair(columna.toLower(), valor);
    const QString numero = numeroDocumento();
    valores << qMakePair(descripcion().columnaNumero.toLower(), numero.isEmpty() ? QVariant() : QVariant(numero));
    Encabezado_venta(valores);
    if (!Nombres_validos({v_.catalogos.procedimiento}))
        return false;
    QString llamada = QStringLiteral("CALL ") + v_.catalogos.procedimiento + QStringLiteral("(modo_abc => ") + Valor_SQL(modo());
    for (const auto& [nombre, valor] : std::as_const(valores))
        llamada += QStringLiteral(", ") + nombre + QStringLiteral(" => ") + Valor_SQL(valor);
    // A document numbered before its header keeps that number: the procedure hands nothing back.
    if (!v_.catalogos.secuencia.isEmpty())
        return Ejecuta_SQL(llamada + QLatin1Char(')'));
    Agrega_SQL(llamada + QLatin1Char(')'));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas)
        return false;
    const QString devuelto = rs.texto(descripcion().columnaNumero.toLower().toLatin1().constData()).trimmed();
    if (!devuelto.isEmpty())
        ponNumero(devuelto);
    return !numeroDocumento().isEmpty();
}

void Forma_venta::Linea_venta(int fila, QList<QPair<QString, QVariant>>& v)
{
    Grid* g = grid();
    const auto celda = [g](int c, int f) { return Codigo_celda(g, c, f).trimmed(); };
    v << qMakePair(QStringLiteral("codigo_producto"), QVariant(celda(3, fila)))
      << qMakePair(QStringLiteral("codigo_um"), QVariant(celda(2, fila)))
      << qMakePair(QStringLiteral("cantidad_um"), QVariant(Linea_Grid::Numero(g->texto(1, fila))))
      << qMakePair(QStringLiteral("corr_ingreso"), Numero_o_nulo(g->texto(v_.catalogos.correlativo, fila)));
}

void Forma_venta::Define_Grid()
{
    Forma_documento::Define_Grid();
    Lineas_venta::Aspecto(grid(), v_.columnaTotal);
}

bool Forma_venta::Graba_DET()
{
    if (v_.grabaLineas.isEmpty() || modo() == MODO_ELIMINAR)
        return Forma_documento::Graba_DET();
    const QList<int> filas = lineas().marcadas();
    if (filas.isEmpty())
        return true;
    // CALL <procedure>(key => ..., number => ..., codigo_producto => ARRAY[...], codigo_um => ...,
    // cantidad_um => ...), the marked lines in the grid's order, every value bound.
    const QStringList nombres{QStringLiteral("codigo_producto"), QStringLiteral("codigo_um"), QStringLiteral("cantidad_um")};
    QList<QStringList> arreglos(nombres.size());
    for (int fila : filas) {
        QList<QPair<QString, QVariant>> linea;
        Linea_venta(fila, linea);
        for (const auto& [nombre, valor] : std::as_const(linea))
            if (const qsizetype k = nombres.indexOf(nombre); k >= 0)
                arreglos[k] << Valor_SQL(valor);
    }
    QString llamada = QStringLiteral("CALL ") + v_.grabaLineas + QLatin1Char('(');
    for (const auto& [columna, valor] : Llave())
        llamada += columna.toLower() + QStringLiteral(" => ") + Valor_SQL(valor) + QStringLiteral(", ");
    llamada += descripcion().columnaNumero.toLower() + QStringLiteral(" => ") + Valor_SQL(QVariant(numeroDocumento()));
    const QStringList tipos{QStringLiteral("bpchar[]"), QStringLiteral("bpchar[]"), QStringLiteral("numeric[]")};
    for (qsizetype k = 0; k < nombres.size(); ++k)
        llamada += QStringLiteral(", ") + nombres.at(k) + QStringLiteral(" => ARRAY[") + arreglos.at(k).join(QStringLiteral(", "))
                   + QStringLiteral("]::") + tipos.at(k);
    Olvida_detalle_error();
    if (Ejecuta_SQL(llamada + QLatin1Char(')')))
        return true;
    // A refusal names its line ("línea <n>", from 1 in the order sent): the cursor goes there.
    static const QRegularExpression linea(QStringLiteral("^línea (\\d+)$"));
    const QRegularExpressionMatch m = linea.match(Detalle_ultimo_error());
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n >= 1 && n <= filas.size())
        Ubica_celda(grid(), filas.at(n - 1), 1);
    return false;
}

bool Forma_venta::Sentencia_linea(int fila, Sentencia_ligada& sentencia)
{
    QList<QPair<QString, QVariant>> valores;
    for (const auto& [columna, valor] : Llave())
        valores << qMakePair(columna.toLower(), valor);
    valores << qMakePair(descripcion().columnaNumero.toLower(), QVariant(numeroDocumento()));
    Linea_venta(fila, valores);
    sentencia = Llamada_nombrada(QStringLiteral("CALL ") + descripcion().procedimientoLinea, valores);
    return true;
}

Sentencia_ligada Forma_venta::Llamada_nombrada(const QString& inicio, const QList<QPair<QString, QVariant>>& valores)
{
    Sentencia_ligada sentencia;
    QStringList argumentos;
    for (const auto& [nombre, valor] : valores) {
        sentencia.valores << valor;
        argumentos << nombre + QStringLiteral(" => $") + QString::number(sentencia.valores.size());
    }
    sentencia.texto = inicio + QLatin1Char('(') + argumentos.join(QStringLiteral(", ")) + QLatin1Char(')');
    return sentencia;
}

bool Forma_venta::Tras_lineas()
{
    // A document deleted takes its one-row tables with its header.
    if (modo() == MODO_ELIMINAR)
        return true;
    // The one-row tables of the tabs read for the document: written, or deleted when emptied.
    QList<QPair<QString, QVariant>> llave;
    for (const auto& [columna, valor] : Llave())
        llave << qMakePair(columna, valor);
    llave << qMakePair(descripcion().columnaNumero, QVariant(numeroDocumento()));
    QStringList columnasLlave;
    for (const auto& l : std::as_const(llave))
        columnasLlave << l.first;
    const auto escribe = [&](const QString& tabla, const QList<QPair<QString, QVariant>>& propios) {
        ParametrosABC v = llave;
        v << propios;
        return Agrega_upsert(tabla, columnasLlave, v) && Ejecuta_SQL();
    };
    const auto borra = [&](const QString& tabla) {
        QList<QVariant> valores;
        Agrega_SQL(QStringLiteral("Delete From ") + tabla);
        return Ejecuta_SQL(Donde_documento(valores));
    };
    if (leida(FACTURACION) && !v_.tablaNit.isEmpty()
        && !escribe(v_.tablaNit, {{QStringLiteral("NIT_CLIENTE"), QVariant(campo(QStringLiteral("NIT_CLIENTE"))->text().trimmed())},
                                  {QStringLiteral("NOMBRE_FACTURA"), Texto_o_nulo(campo(QStringLiteral("NOMBRE_FACTURA"))->text())},
                                  {QStringLiteral("DIRECCION_FACTURA"), Texto_o_nulo(campo(QStringLiteral("DIRECCION_FACTURA"))->text())}}))
        return false;
    if (leida(DESCUENTOS)) {
        // A device that gives no discount is not stored.
        if (Compara_decimal(Linea_Grid::Numero(campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text()), QStringLiteral("0")) == 0)
            campo(QStringLiteral("CODIGO_DESCUENTO"))->clear();
        const QString id = campo(QStringLiteral("CODIGO_DESCUENTO"))->text().trimmed();
        if (!(id.isEmpty() ? borra(v_.tablaDescuento) : escribe(v_.tablaDescuento, {{QStringLiteral("CODIGO_DESCUENTO"), QVariant(id)}})))
            return false;
    }
    // A credit document keeps no payments: a switch to credit deletes them with the save.
    const QString condicion = Codigo(lista_(QStringLiteral("CODIGO_CONDICION")));
    if (pagos_ && modo() == MODO_MODIFICAR && condicion_.difiere(condicion) && !Es_contado(condicion) && !pagos_->Borra_todos())
        return false;
    if (leida(OBSERVACIONES)) {
        const bool vacia = OBSERVACION_FACTURA->toPlainText().trimmed().isEmpty();
        if (!(vacia ? borra(v_.tablaObservacion)
                    : escribe(v_.tablaObservacion, {{v_.columnaObservacion, QVariant(OBSERVACION_FACTURA->toHtml())}})))
            return false;
    }
    return true;
}

bool Forma_venta::Borra_linea(int fila)
{
    QStringList marcas;
    for (const auto& [columna, valor] : Llave())
        marcas << Valor_SQL(valor);
    marcas << Valor_SQL(numeroDocumento()) << Valor_SQL(Codigo_celda(grid(), 3, fila).trimmed())
           << Valor_SQL(Codigo_celda(grid(), 2, fila).trimmed());
    if (!Ejecuta_SQL(QStringLiteral("CALL ") + v_.eliminaLinea + QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')')))
        return false;
    Lee_montos();
    return true;
}

QString Forma_venta::Lee_montos()
{
    // The totals as the database now holds them, converted at the rates shown.
    QList<QVariant> valores;
    Agrega_SQL(QStringLiteral("Select MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL From ")
               + v_.catalogos.encabezado);
    Resultado rs;
    if (Lee_consulta(rs, Donde_documento(valores)) != Lectura::Filas)
        return QString();
    QStringList montos;
    for (int i = 1; i <= 6; ++i)
        montos << rs.texto(i);
    Pon_montos(montos);
    return rs.texto(6);
}

void Forma_venta::Pon_montos(const QStringList& montos)
{
    for (int i = 0; i < 6 && i < montos.size(); ++i)
        monto(MONTO_ENCABEZADO + i)->setText(Dinero(montos.at(i)));
    monto(MONTO_DOC + 5)->setText(Dinero(montos.value(5)));
    Convierte_montos();
    // The payments' difference is against the total just shown.
    if (pagos_)
        pagos_->Calcula_Pagos();
}

void Forma_venta::Tras_guardar(const QString& guardado)
{
    guardado_ = true;
    mostrado_ = guardado;
    // The saved document stays inside the list's dates.
    auto* desde = qobject_cast<QDateEdit*>(campos_.value(QStringLiteral("FECHA_I")));
    auto* hasta = qobject_cast<QDateEdit*>(campos_.value(QStringLiteral("FECHA_F")));
    {
        const QScopedValueRollback<bool> leyendo(leyendo_, true);
        if (fecha()->date() < desde->date())
            desde->setDate(fecha()->date());
        else if (fecha()->date() > hasta->date())
            hasta->setDate(fecha()->date());
    }
    // The saved document is shown on its lines' tab: on it before it is read again, the read takes
    // the lines with the header and reads no other tab (a save from the payments left them there).
    FAC_FACTURA->setCurrentIndex(MERCADERIA);
    {
        // The form is cleared and then shows the document read again: its currency boxes read their
        // rates once, for what is shown at the end.
        const QScopedValueRollback<bool> difiere(difiereMoneda_, true);
        Forma_documento::Tras_guardar(guardado);
    }
    if (monedaPendiente_)
        Moneda_cambio();
    FAC_FACTURA->setCurrentIndex(MERCADERIA);
    producto()->setFocus();
}

// --- Keys ----------------------------------------------------------------------------------------

bool Forma_venta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && FAC_FACTURA && cargada() && objeto->isWidgetType()
        && (objeto == this || isAncestorOf(static_cast<QWidget*>(objeto)))) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        // F5 to F12 show the tabs, the list having the focus too.
        if (k >= Qt::Key_F5 && k <= Qt::Key_F12 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            const int i = k - Qt::Key_F5;
            if (i >= FAC_FACTURA->count())
                return Forma_documento::eventFilter(objeto, evento);
            if (FAC_FACTURA->isTabEnabled(i))
                FAC_FACTURA->setCurrentIndex(i);
            return true;
        }
    }
    return Forma_documento::eventFilter(objeto, evento);
}
