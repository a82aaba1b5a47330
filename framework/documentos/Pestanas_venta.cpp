/*
 * Builds the tab pages of a sales document's form, reads a page's stored data when it is first
 * shown, and saves the pages that were read. llena creates the pages and records in orden_ which
 * Pestana sits at each index; from then on the tab widget's currentChanged drives muestra, which
 * asks the payments gate, reads through lee and places the focus. Boxes are registered in
 * f_.cuadros under their object names and found there again by the reads and the save. guarda
 * writes only pages marked as read, so the stored rows of a page nobody opened stay untouched.
 */
#include "Pestanas_venta.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

#include "Caja_codigo.h"
#include "Cliente_venta.h"
#include "Cuadros_venta.h"
#include "Entrada_linea.h"
#include "Forma_documento.h"
#include "Forma_venta_interno.h"
#include "Manejo_SQL.h"
#include "Montos_venta.h"
#include "Numeros.h"
#include "Pagos_venta.h"
#include "Resultado.h"
#include "Sesion.h"

using namespace Forma_venta_interno;

// The object names given here are the keys by which lee_nit, guarda, muestra and llena later ask
// f_.cuadros for these boxes. Renaming one compiles but breaks those lookups at run time.
QWidget* Pestanas_venta::facturacion()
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
    Caja_lista(nit, {lblNIT, icono}, [this] { f_.cliente.Lista_propia(3); });
    QObject::connect(nit, &QLineEdit::editingFinished, tabs_, [this] { f_.cliente.Confirma_nit(); });
    f_.cuadros.pon(nit);
    f_.cuadros.pon(icono);
    capa->addWidget(lblNIT, 0, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(icono);
    h->addWidget(nit, 1);
    capa->addLayout(h, 0, 1);
    int fila = 1;
    // std::pair deduces const char* from the literals, so entries of different lengths share one
    // type. The captions carry accents and need fromUtf8, while the names are plain ASCII. The
    // label takes row fila and the box then advances it: these two fill rows 1 and 2, the lists 3
    // to 5, the origin and reservation labels 6 and 7, and the stretch ends up on row 8.
    for (const auto& [nombre, titulo] : {std::pair{"NOMBRE_FACTURA", "Nombre a imprimir en factura :"},
                                         std::pair{"DIRECCION_FACTURA", "Dirección a imprimir en factura :"}}) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(80);
        Caja_selecciona(e);
        f_.cuadros.pon(e);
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
        f_.cuadros.pon(c);
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + c->objectName(), w), fila, 0);
        capa->addWidget(c, fila++, 1);
    }
    f_.cuadros.lista(QStringLiteral("EXPORTACION"))->addItems({QStringLiteral("N: Nacional"), QStringLiteral("S: Exportación")});
    // activated fires only when the user picks an entry, not when code sets the index, so filling
    // the list from a stored document does not start this reaction.
    QObject::connect(f_.cuadros.lista(QStringLiteral("EXPORTACION")), &QComboBox::activated, tabs_, [this] { f_.cliente.Sensible_lista(f_.cuadros.lista(QStringLiteral("EXPORTACION")), QStringLiteral("EXPORTACION"), 1); });
    // The origin's label keeps its name whatever its caption says.
    for (const auto& [nombre, titulo] : {std::pair{QStringLiteral("NUMERO_PEDIDO"), f_.tituloOrigen},
                                         std::pair{QStringLiteral("CORR_RESERVA"), QStringLiteral("Corr. Reserva :")}}) {
        auto* l = Etiqueta_documento(QString(), nombre, w);
        f_.cuadros.pon(l);
        capa->addWidget(Etiqueta_documento(titulo, QStringLiteral("lbl") + l->objectName(), w), fila, 0);
        capa->addWidget(l, fila++, 1);
    }
    capa->setColumnStretch(3, 1);
    capa->setRowStretch(fila, 1);
    return w;
}

// The three percentages are for display: read-only and out of the Tab order. The discount code is
// the one box the user can type in here. DESCUENTO_DISPOSITIVO still matters to the save, because
// guarda decides from its text whether the code is stored at all.
QWidget* Pestanas_venta::descuentos()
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
        // Seven characters are enough for "100.000"; the width is measured on a nine-character
        // sample, which leaves room for the frame and margins.
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000")));
        f_.cuadros.pon(e);
        capa->addWidget(Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + e->objectName(), w), fila, 0);
        capa->addWidget(e, fila++, 1);
    }
    // The device's block under its heading, with a double rule from the heading to the tab's right end.
    auto* titulo = new QHBoxLayout;
    auto* lblDISPOSITIVO = Etiqueta_documento(QStringLiteral("Información del descuento a través de dispositivo"),
                                              QStringLiteral("lblDISPOSITIVO"), w);
    QFont negrita = lblDISPOSITIVO->font();
    negrita.setBold(true);
    lblDISPOSITIVO->setFont(negrita);
    titulo->addWidget(lblDISPOSITIVO);
    auto* reglas = new QVBoxLayout;
    reglas->setSpacing(2);
    // This stretch and the one after the loop take equal shares of the spare height, which keeps
    // the two lines centred beside the heading.
    reglas->addStretch(1);
    for (const char* n : {"Linea_Arriba", "Linea_Abajo"}) {
        auto* linea = new QFrame(w);
        linea->setObjectName(QString::fromLatin1(n));
        linea->setFrameShape(QFrame::HLine);
        linea->setFrameShadow(QFrame::Sunken);
        reglas->addWidget(linea);
    }
    reglas->addStretch(1);
    titulo->addLayout(reglas, 1);
    capa->addLayout(titulo, fila++, 0, 1, 6);
    auto* id = new QLineEdit(w);
    id->setObjectName(QStringLiteral("CODIGO_DESCUENTO"));
    id->setMaxLength(30);
    id->setEchoMode(QLineEdit::Password);
    QObject::connect(id, &QLineEdit::editingFinished, tabs_, [this] { f_.cliente.Confirma_descuento(); });
    f_.cuadros.pon(id);
    capa->addWidget(Etiqueta_documento(QStringLiteral("Identificador del descuento :"), QStringLiteral("lblCODIGO_DESCUENTO"), w), fila, 0);
    // fila is not advanced yet, because the device's state goes on this same row, in columns 3 and
    // 4. The three description labels then take the rows below.
    capa->addWidget(id, fila, 1, 1, 2);
    auto* estadoDisp = Etiqueta_documento(QString(), QStringLiteral("ESTADO_DISP"), w);
    f_.cuadros.pon(estadoDisp);
    capa->addWidget(Etiqueta_documento(QStringLiteral("Estado :"), QStringLiteral("lblESTADO_DISP"), w), fila, 3);
    capa->addWidget(estadoDisp, fila++, 4);
    for (int i = 0; i < 3; ++i) {
        auto* d = Etiqueta_documento(QString(), QStringLiteral("DESCRIPCION_%1").arg(i), w);
        f_.cuadros.pon(d);
        capa->addWidget(d, fila++, 0, 1, 5);
    }
    capa->setColumnStretch(5, 1);
    capa->setRowStretch(fila, 1);
    return w;
}

QWidget* Pestanas_venta::auditoria(QWidget* marco)
{
    auto* w = new QWidget;
    auto* capa = new QGridLayout(w);
    // The template's audit frame (creation and posting), shown here, then the cancellation.
    // The template's audit frame (creation and posting), shown here, then the cancellation.
    if (marco) {
        // setParent hides the widget it moves, so without the setVisible that follows the frame
        // would stay invisible. From here on the page owns the frame. With a null marco the page
        // holds just the cancellation block.
        marco->setParent(w);
        marco->setVisible(true);
        capa->addWidget(marco, 0, 0, 1, 2);
    }
    auto* frmCANCELA = new QGroupBox(QStringLiteral("Cancelación"), w);
    auto* c = new QGridLayout(frmCANCELA);
    int fila = 0;
    for (const auto& [nombre, titulo] : {std::pair{"FECHA_CANCELO", "Fecha "}, std::pair{"USUARIO_CANCELO", "Usuario "},
                                         std::pair{"VALOR_MOTIVO", "Motivo de cancelación :"},
                                         std::pair{"OBS_CANCELACION", "Observaciones en cancelación :"}}) {
        auto* l = Etiqueta_documento(QString(), QString::fromLatin1(nombre), frmCANCELA);
        f_.cuadros.pon(l);
        c->addWidget(new QLabel(QString::fromUtf8(titulo), frmCANCELA), fila, 0);
        c->addWidget(l, fila++, 1);
    }
    capa->addWidget(frmCANCELA, 1, 0, 1, 2);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(1, 1);
    return w;
}

QWidget* Pestanas_venta::observaciones()
{
    auto* w = new QWidget;
    auto* capa = new QVBoxLayout(w);
    // Unlike the boxes of the other pages, this editor is not registered in f_.cuadros;
    // lee_observacion, guarda and muestra reach it through the member, so this page must be built
    // before any of them uses it.
    observacion_ = new QTextEdit(w);
    observacion_->setObjectName(QStringLiteral("OBSERVACION_FACTURA"));
    observacion_->setAcceptRichText(true);
    // Makes Tab move to the next control instead of inserting a tab character in the remarks.
    observacion_->setTabChangesFocus(true);
    capa->addWidget(observacion_, 1);
    return w;
}

// Works both as the way to open a tab from code and as the handler of the tab widget's signal. A
// call for another index only switches the tab; the signal then calls it again with the indexes
// equal, and the work is done once, in that second pass.
void Pestanas_venta::muestra(int indice)
{
    if (!tabs_)
        return;
    if (tabs_->currentIndex() != indice) {
        tabs_->setCurrentIndex(indice);   // comes back here through its signal
        return;
    }
    const Pestana p = orden_.value(indice, MERCADERIA);
    Pagos_documento* pagos = f_.cobros.pagos();
    const bool conPagos = p == PAGOS && tabs_->isTabEnabled(indice);
    // The payments of a document whose lines are not wholly reserved wait: back to its lines. The
    // customer's cheques flag and the card grid's rows, which showing them reads (the cards' unless
    // the customer pays with cheques), travel with the gate's query.
    Resultado cheques, emisores, tarjetas;
    // leidas points at the two local results above, so it and whatever it refers to are valid only
    // until this call returns.
    const Pagos_documento::Tarjetas_leidas leidas{&emisores, &tarjetas};
    bool chequesLeidos = false;
    if (p == PAGOS && !f_.leyendo()) {
        QList<Sentencia_ligada> con;
        if (pagos && conPagos) {
            // The destination is set through last(), so it has to follow the cheques read at once.
            // Were the card reads appended first, the cheques flag would be delivered to the wrong
            // statement.
            con << pagos->lectura_cheques();
            con.last().destino = &cheques;
            con << pagos->lecturas_tarjetas(leidas);
        }
        if (!f_.cobros.puerta(con, &chequesLeidos)) {
            // Needs this-> because the parameter indice hides the method of the same name. The
            // switch re-enters muestra for the lines tab, which does its own reading and focus, so
            // nothing is left to do here.
            tabs_->setCurrentIndex(this->indice(MERCADERIA));
            return;
        }
    }
    lee(p);
    // The totals shown read the rates again: those on screen, and saved next, are the current ones.
    if (p == TOTALES) {
        f_.montos.olvida_leidas();
        f_.montos.cambio();
    }
    // Called whichever tab is shown, with conPagos false when it is another one or the payments
    // tab is disabled. The results are handed over only if the gate's round trip really brought
    // them; otherwise null pointers say that there are none.
    if (pagos)
        pagos->Muestra(conPagos, chequesLeidos ? &cheques : nullptr, chequesLeidos ? &leidas : nullptr);
    if (f_.leyendo() || p == PAGOS)
        return;
    // The member's own choice of focus comes first; the switch is the fallback when there is no
    // such function or it returns null.
    QWidget* foco = f_.foco ? f_.foco(p) : nullptr;
    if (!foco)
        switch (p) {
        case MERCADERIA: foco = f_.focoLineas(); break;
        case FACTURACION: foco = f_.cuadros.campo(QStringLiteral("NIT_CLIENTE")); break;
        case DESCUENTOS: foco = f_.cuadros.campo(QStringLiteral("CODIGO_DESCUENTO")); break;
        case TOTALES: foco = f_.cuadros.lista(QStringLiteral("CODIGO_MONEDA")); break;
        case OBSERVACIONES: foco = observacion_; break;
        case RESERVA: foco = f_.focoReserva ? f_.focoReserva() : nullptr; break;
        default: break;
        }
    if (foco && foco->isEnabled() && f_.visible())
        foco->setFocus();
}

// Depends on the mode given, on the document having a number and on the condition on screen, so it
// has to be called again when one of them changes. The condition is asked only for a stored
// document, because && stops at a false guardado.
void Pestanas_venta::habilita(int modo)
{
    // A stored document of a cash condition; never while it is being added. The reservation goes
    // with it: a new document is saved before it is reserved.
    const bool guardado = modo != MODO_AGREGAR && f_.numerado();
    tabs_->setTabEnabled(indice(PAGOS), guardado && f_.cobros.contado());
    if (indice(RESERVA) >= 0)
        tabs_->setTabEnabled(indice(RESERVA), guardado);
    // A returns tab that holds only the placeholder of Proximamente keeps its state: the mode does
    // not enable or disable it.
    if (indice(DEVOLUCION) >= 0 && f_.devolucionContenido)
        tabs_->setTabEnabled(indice(DEVOLUCION), guardado);
}

// A page already marked returns at once, so coming back to a tab does not replace what the user
// typed with the stored values. Audit, totals and payments fall to the default case: they have no
// read here and are not marked.
void Pestanas_venta::lee(Pestana p)
{
    if (leida(p))
        return;
    // A document being added has nothing stored: its tabs count as read, so its first save writes them.
    const bool guardado = f_.modo() != MODO_AGREGAR && f_.numerado();
    std::function<void()> lectura;
    switch (p) {
    case MERCADERIA: lectura = f_.leeLineas; break;
    case RESERVA: lectura = f_.leeReserva; break;
    case DEVOLUCION: lectura = f_.leeDevolucion; break;
    case FACTURACION: lectura = [this] { lee_nit(); }; break;
    case DESCUENTOS: lectura = [this] { lee_descuento(); }; break;
    case OBSERVACIONES: lectura = [this] { lee_observacion(); }; break;
    default: return;
    }
    // como_lectura holds the boxes' reactions while the values go in, so they are not taken for
    // the user's changes. A tab whose reading function is empty is skipped, since calling an empty
    // std::function throws.
    if (guardado && lectura)
        f_.como_lectura(lectura);
    marca(p);
}

void Pestanas_venta::lee_nit()
{
    // An invoice without billing data shows none, not the one shown before it.
    for (const char* n : {"NIT_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA"})
        f_.cuadros.campo(QString::fromLatin1(n))->clear();
    f_.cliente.olvida(QStringLiteral("NIT_CLIENTE"));
    // Without a table of its own the billing data are the header's.
    Sentencia_ligada sql;
    sql.texto = QStringLiteral("Select rtrim(NIT_CLIENTE), NOMBRE_FACTURA, DIRECCION_FACTURA From ")
                + (f_.tablaNit.isEmpty() ? f_.encabezado : f_.tablaNit) + f_.donde(sql);
    Resultado rs;
    if (sql.lee(rs) != Lectura::Filas)
        return;
    // Result columns count from 1 in the order of the Select: 1 the N.I.T., 2 the name, 3 the
    // address. Changing that list means changing these numbers too.
    f_.cliente.toma(QStringLiteral("NIT_CLIENTE"), rs.texto(1));
    f_.cuadros.campo(QStringLiteral("NIT_CLIENTE"))->setText(rs.texto(1));
    f_.cuadros.campo(QStringLiteral("NOMBRE_FACTURA"))->setText(rs.texto(2));
    f_.cuadros.campo(QStringLiteral("DIRECCION_FACTURA"))->setText(rs.texto(3));
}

void Pestanas_venta::lee_descuento()
{
    f_.cuadros.campo(QStringLiteral("CODIGO_DESCUENTO"))->clear();
    f_.cliente.olvida(QStringLiteral("CODIGO_DESCUENTO"));
    Sentencia_ligada sql;
    sql.texto = QStringLiteral("Select rtrim(CODIGO_DESCUENTO) From ") + f_.tablaDescuento + f_.donde(sql);
    Resultado rs;
    if (sql.lee(rs) != Lectura::Filas)
        return;
    f_.cliente.toma(QStringLiteral("CODIGO_DESCUENTO"), rs.texto(1).trimmed());
}

void Pestanas_venta::lee_observacion()
{
    observacion_->clear();
    // A column name cannot be sent as a bound value and becomes part of the statement's text, so
    // it is checked first; if it is not valid, the editor stays empty and no query is sent.
    if (!Nombres_validos({f_.columnaObservacion}))
        return;
    Sentencia_ligada sql;
    sql.texto = QStringLiteral("Select ") + f_.columnaObservacion + QStringLiteral(" From ") + f_.tablaObservacion + f_.donde(sql);
    Resultado rs;
    if (sql.lee(rs) != Lectura::Filas)
        return;
    const QString texto = rs.texto(1);
    // guarda stores HTML, which comes back through the first branch. Text without markup goes in
    // as plain text, because setHtml would treat its line breaks as ordinary blanks and run the
    // lines together.
    if (Qt::mightBeRichText(texto))
        observacion_->setHtml(texto);
    else
        observacion_->setPlainText(texto);
}

// The label is created without a parent; the tab widget takes ownership when llena adds it as a
// page.
QWidget* Forma_venta_interno::Proximamente()
{
    auto* w = new QLabel(QStringLiteral("Disponible próximamente"));
    w->setObjectName(QStringLiteral("PROXIMAMENTE"));
    w->setAlignment(Qt::AlignCenter);
    return w;
}


// Needs llena to have set tabs_. An index that orden_ does not hold, such as the -1 of a widget
// without tabs, counts as the lines tab.
Pestanas_venta::Pestana Pestanas_venta::actual() const
{
    return orden_.value(tabs_->currentIndex(), MERCADERIA);
}

void Pestanas_venta::llena(QTabWidget* tabs, QWidget* lineas, QWidget* marcoAuditoria)
{
    // Must come before the pages are built: facturacion and descuentos use tabs_ as the context of
    // their connections, and Qt refuses a connection with a null context.
    tabs_ = tabs;
    tabs_->addTab(lineas, QStringLiteral("(F5) Mercadería"));
    tabs_->addTab(facturacion(), QStringLiteral("(F6) Facturación"));
    tabs_->addTab(descuentos(), QStringLiteral("(F7) Descuentos"));
    tabs_->addTab(auditoria(marcoAuditoria), QStringLiteral("(F8) Auditoría"));
    tabs_->addTab(f_.montos.pestana(), QStringLiteral("(F9) Totales"));
    tabs_->addTab(observaciones(), QStringLiteral("(F10) Observaciones"));
    // orden_ has to follow the addTab calls one for one, since a tab's index is its place here.
    // These six are 0 to 5; with a reservation tab that one is 6 and payments 7, without it
    // payments are 6. The function key in the payments caption shifts likewise, F12 or F11.
    orden_ = {MERCADERIA, FACTURACION, DESCUENTOS, AUDITORIA, TOTALES, OBSERVACIONES};
    if (f_.reserva) {
        tabs_->addTab(f_.reserva(), QStringLiteral("(F11) Reserva"));
        orden_ << RESERVA;
    }
    if (f_.conPagos) {
        tabs_->addTab(f_.cobros.pestana(f_.nombre()), f_.reserva ? QStringLiteral("(F12) Pagos") : QStringLiteral("(F11) Pagos"));
        orden_ << PAGOS;
    }
    if (!f_.devolucion.isEmpty()) {
        tabs_->addTab(f_.devolucionContenido ? f_.devolucionContenido() : Proximamente(), f_.devolucion);
        orden_ << DEVOLUCION;
    }
    tabs_->setTabEnabled(indice(PAGOS), false);
    // Connected after the pages are in: the first addTab already changes the current index, and
    // muestra would otherwise run while the pages and orden_ were incomplete.
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int i) { muestra(i); });
    QComboBox* condicion = f_.cuadros.lista(QStringLiteral("CODIGO_CONDICION"));
    QObject::connect(condicion, &QComboBox::activated, tabs_, [this] { f_.cobros.condicion_cambio(); });
}

// Returns False at the first statement that fails, leaving the later pages unwritten; it does not
// undo what was written before, which is up to the caller. llave supplies the key columns and
// values that identify the document's row in each table written.
bool Pestanas_venta::guarda(const QList<QPair<QString, QVariant>>& llave)
{
    QStringList columnasLlave;
    for (const auto& l : llave)
        columnasLlave << l.first;
    const auto escribe = [&](const QString& tabla, const QList<QPair<QString, QVariant>>& propios) {
        QList<QPair<QString, QVariant>> v = llave;
        v << propios;
        Sentencia_ligada sql;
        return sql.agrega_upsert(tabla, columnasLlave, v) && sql.ejecuta();
    };
    const auto borra = [&](const QString& tabla) {
        Sentencia_ligada sql;
        sql.texto = QStringLiteral("Delete From ") + tabla + f_.donde(sql);
        return sql.ejecuta();
    };
    const auto campo = [this](const char* n) { return f_.cuadros.campo(QString::fromLatin1(n)); };
    // Without a billing table of its own the data belong to the header, so nothing is written here
    // for this page.
    if (leida(FACTURACION) && !f_.tablaNit.isEmpty()
        && !escribe(f_.tablaNit, {{QStringLiteral("NIT_CLIENTE"), QVariant(campo("NIT_CLIENTE")->text().trimmed())},
                                  {QStringLiteral("NOMBRE_FACTURA"), Texto_o_nulo(campo("NOMBRE_FACTURA")->text())},
                                  {QStringLiteral("DIRECCION_FACTURA"), Texto_o_nulo(campo("DIRECCION_FACTURA")->text())}}))
        return false;
    if (leida(DESCUENTOS)) {
        // A device that gives no discount is not stored.
        if (Compara_decimal(Linea_Grid::Numero(campo("DESCUENTO_DISPOSITIVO")->text()), QStringLiteral("0")) == 0)
            campo("CODIGO_DESCUENTO")->clear();
        const QString id = campo("CODIGO_DESCUENTO")->text().trimmed();
        if (!(id.isEmpty() ? borra(f_.tablaDescuento) : escribe(f_.tablaDescuento, {{QStringLiteral("CODIGO_DESCUENTO"), QVariant(id)}})))
            return false;
    }
    if (leida(OBSERVACIONES)) {
        // Emptiness is judged on the plain text because toHtml returns a whole HTML document even
        // for an empty editor. Remarks of blanks alone count as empty, and their row is deleted.
        const bool vacia = observacion_->toPlainText().trimmed().isEmpty();
        if (!(vacia ? borra(f_.tablaObservacion)
                    : escribe(f_.tablaObservacion, {{f_.columnaObservacion, QVariant(observacion_->toHtml())}})))
            return false;
    }
    return true;
}
