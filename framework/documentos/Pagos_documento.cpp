/*
 * Shows and edits the payments of a document: the amounts and their difference with the document's
 * total on the left, and on the right one grid that is rebuilt for the sub-tab chosen (cheques,
 * cards or one of the company's other kinds). Leaving a changed row stores it through
 * Graba_Info_GRID, which replaces the stored row, reads the sum kept in the document's header and
 * calls Calcula_Pagos. The last grid column is hidden and holds the key a row was stored under.
 * While construyendo_ is set, the grid and tab signals that would store rows or rebuild the grid
 * are ignored. Muestra has to run before a sub-tab change builds anything, as it sets actual_.
 */
#include "Pagos_documento.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <memory>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Entrada_linea.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_Texto.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {

const QString DINERO = QStringLiteral("###,###,###,###,##0.00");
const QColor FALTA(255, 64, 69);
const QColor SOBRA(0, 115, 255);

// A shown amount as a number: thousands commas dropped, empty or not a number 0.
QString Numero_de(const QString& texto)
{
    QString n = texto.trimmed();
    n.remove(QLatin1Char(','));
    return Es_numero(n) ? n : QStringLiteral("0");
}

// Blank text becomes a null value, so it is stored as Null and not as an empty text. Inserta also
// relies on the null to recognise a card without a sequence yet.
QVariant Texto_recortado_o_nulo(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed());
}

// A grid column of the payment grids.
void Columna(const QString& titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales = "",
             bool miles = false, bool bloqueada = false, bool oculta = false)
{
    Define_columna_grid(titulo, QString::fromLatin1(ancho), false, QString::fromLatin1(tipo), false, QString::fromLatin1(largo),
                        QString::fromLatin1(decimales), oculta, bloqueada, QString(), QStringLiteral("30"), false, miles, QColor(),
                        false);
}

void Monto(bool bloqueado = false)
{
    Columna(QStringLiteral("Monto"), "14.5", "N", "10", "2", true, bloqueado);
}

// The stored key of a row, kept beside its cells.
void Columna_llave()
{
    // Hidden and locked. It has to be the last column defined in a grid, because columnaLlave
    // takes the last column as the key.
    Columna(QStringLiteral("LLAVE"), "1", "T", "60", "", false, true, true);
}

// A date typed in the user's order as the text the other payments keep, 'MM/DD/YYYY'; any other
// text as it is.
QString Fecha_llave(const QString& texto)
{
    // Two slashes are what marks a text as a date. With a day-first order, 31/01/yyyy becomes
    // 01/31/yyyy; a text with two slashes that is no valid date comes back unchanged.
    const QDateTime f = texto.count(QLatin1Char('/')) == 2 ? Fecha_usuario(texto, false) : QDateTime();
    return f.isValid() ? f.date().toString(QStringLiteral("MM/dd/yyyy")) : texto;
}

// A key kept as 'MM/DD/YYYY' shown in the user's order.
QString Fecha_mostrada(const QString& texto)
{
    const QDate f = QDate::fromString(texto.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return f.isValid() ? f.toString(Formato_fecha(sesion().patronFecha)) : texto.trimmed();
}

} // namespace

// Takes the card number and the expiry out of a magnetic track, or gives nothing while the text is
// not one. For "B1234^X^3012" the separators are at 5 and 7, so the number is "1234", without the
// first character, and the year-month "3012" is turned into "12/30".
std::optional<Banda_tarjeta> Lee_banda(const QString& texto)
{
    QChar separador = QLatin1Char('^');
    if (!texto.contains(separador))
        separador = QLatin1Char('&');
    // Exactly two separators are needed. Banda calls this at each change of the box, so a track
    // still arriving gives nothing until four characters follow the second separator.
    if (!texto.contains(separador) || texto.count(separador) != 2)
        return std::nullopt;
    const int primero = int(texto.indexOf(separador));
    const int segundo = int(texto.indexOf(separador, primero + 1));
    const QString fecha = texto.mid(segundo + 1);
    // The number runs from the second character to the first separator: a separator that early
    // leaves none, and the track is not a card's.
    if (fecha.size() < 4 || primero < 2)
        return std::nullopt;
    return Banda_tarjeta{.numero = texto.mid(1, primero - 1), .vence = fecha.mid(2, 2) + QLatin1Char('/') + fecha.left(2)};
}

// Gives the difference as text without a sign, the sign being told by the colour. A total of 100
// with 120 paid sums to -20, shown as 20.00 in SOBRA; with 80 paid it is 20.00 in FALTA; equal
// amounts are white.
Diferencia_pago Diferencia(const QString& total, const QString& pagado)
{
    // Subtraction as the sum of the total and the paid amount with its sign turned.
    QString menos = Numero_de(pagado);
    menos = menos.startsWith(QLatin1Char('-')) ? menos.mid(1) : QLatin1Char('-') + menos;
    QString d = Suma_decimal(Numero_de(total), menos);
    const int signo = Compara_decimal(d, QStringLiteral("0"));
    // The minus sign is cut from the text, so whoever reads the text alone cannot tell money
    // missing from money over.
    if (signo < 0)
        d = d.mid(1);
    return {.texto = Formato_numero(d, DINERO), .color = signo > 0 ? FALTA : signo < 0 ? SOBRA : QColor(Qt::white)};
}

// Builds the whole widget once; the grid gets its columns later, from Cambia_subtab. The object
// names given here matter, because etiqueta and caja find the boxes and labels by them.
Pagos_documento::Pagos_documento(Descripcion descripcion, QWidget* padre)
    : QWidget(padre), d_(std::move(descripcion))
{
    auto* capa = new QHBoxLayout(this);
    frmINTEGRACION = new QGroupBox(QStringLiteral("Integración de pagos realizados"), this);
    frmINTEGRACION->setObjectName(QStringLiteral("frmINTEGRACION"));
    auto* marco = new QGridLayout(frmINTEGRACION);
    MONTO_EFECTIVO = new QLineEdit(QStringLiteral("0.00"), frmINTEGRACION);
    MONTO_EFECTIVO->setObjectName(QStringLiteral("MONTO_EFECTIVO"));
    MONTO_EFECTIVO->setMaxLength(15);
    MONTO_EFECTIVO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Caja_numero(MONTO_EFECTIVO, {.decimales = 2});
    MONTO_EFECTIVO->installEventFilter(this);
    // The box got its first text in its constructor, before this connection. Calcula_Pagos needs
    // the TOTAL_PAGO and DIFERENCIA labels, which are made further down, so it must not run until
    // they exist.
    connect(MONTO_EFECTIVO, &QLineEdit::textChanged, this, [this] { Calcula_Pagos(); });
    connect(MONTO_EFECTIVO, &QLineEdit::editingFinished, this, [this] { Redondea_texto(MONTO_EFECTIVO, 2, false, true); });
    // The rows from top to bottom. The names are those Calcula_Pagos and Muestra_monto look up,
    // and the row without a caption takes the document's own one, tituloDevolucion.
    const struct {
        const char* titulo;
        const char* nombre;
        const char* signo;
    } filas[] = {{"Efectivo ", "MONTO_EFECTIVO", ""},       {"Cheques ", "MONTO_CHEQUE", "(+)"},
                 {"Tarjetas Crédito ", "MONTO_TC", "(+)"},   {"Otros tipos pago ", "MONTO_OTROS", "(+)"},
                 {"", "MONTO_DEVOLUCION", "(+)"}, {"Total pagado ", "TOTAL_PAGO", "(=)"}};
    int f = 0;
    for (const auto& r : filas) {
        const QString titulo = *r.titulo ? QString::fromUtf8(r.titulo) : d_.tituloDevolucion;
        marco->addWidget(Etiqueta_documento(titulo, QStringLiteral("lbl") + QString::fromLatin1(r.nombre), frmINTEGRACION), f, 0);
        if (f == 0) {
            marco->addWidget(MONTO_EFECTIVO, f, 1);
        } else {
            // The rule above the total takes a grid row of its own: the five payments are in rows
            // 0 to 4, the rule in 5, the total in 6. The difference's caption then goes to row 7,
            // its amount to row 8 and the stretch to row 9.
            if (f == 5) {
                auto* doble = new QFrame(frmINTEGRACION);
                doble->setFrameShape(QFrame::HLine);
                doble->setLineWidth(2);
                marco->addWidget(doble, f++, 1);
            }
            auto* l = new QLabel(QStringLiteral("0.00"), frmINTEGRACION);
            l->setObjectName(QString::fromLatin1(r.nombre));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            montos_ << l;
            marco->addWidget(l, f, 1);
        }
        marco->addWidget(new QLabel(QString::fromLatin1(r.signo), frmINTEGRACION), f, 2);
        ++f;
    }
    // The difference's caption with its help at the caption's right end: what its colours say.
    auto* diferencia = new QHBoxLayout;
    diferencia->setSpacing(2);
    diferencia->addWidget(Etiqueta_documento(QStringLiteral("Diferencia con total Documento :"), QStringLiteral("lblDIFERENCIA"),
                                             frmINTEGRACION));
    QLabel* tip = Icono_ayuda(QStringLiteral("Los colores indican la diferencia en dinero entre la integración del pago y el total del "
                                             "documento: ROJO = Falta dinero; AZUL = Sobra dinero; BLANCO = No hay diferencia"),
                              frmINTEGRACION);
    tip->setObjectName(QStringLiteral("Tip_6"));
    diferencia->addWidget(tip);
    diferencia->addStretch(1);
    marco->addLayout(diferencia, f++, 0, 1, 3);
    auto* DIFERENCIA = new QLabel(QStringLiteral("0.00"), frmINTEGRACION);
    DIFERENCIA->setObjectName(QStringLiteral("DIFERENCIA"));
    QFont grande(QStringLiteral("Tahoma"), 18);
    grande.setBold(true);
    DIFERENCIA->setFont(grande);
    DIFERENCIA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without it the palette's Window colour is not painted, and the white text of a zero
    // difference would lose its dark ground.
    DIFERENCIA->setAutoFillBackground(true);
    QPalette p = DIFERENCIA->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, Qt::white);
    DIFERENCIA->setPalette(p);
    montos_ << DIFERENCIA;
    marco->addWidget(DIFERENCIA, f, 0, 1, 2);
    marco->setRowStretch(f + 1, 1);
    capa->addWidget(frmINTEGRACION);

    auto* derecha = new QVBoxLayout;
    // A bare tab bar, since one grid serves every sub-tab. Cheques and cards have to stay at
    // positions 0 and 1, which subtab reads; the other kinds are added after them by
    // Configura_OtrosPagos.
    lblDET_PAGO = new QTabBar(this);
    lblDET_PAGO->setObjectName(QStringLiteral("lblDET_PAGO"));
    lblDET_PAGO->addTab(QStringLiteral("Cheques"));
    lblDET_PAGO->addTab(QStringLiteral("Tarjetas Crédito"));
    connect(lblDET_PAGO, &QTabBar::currentChanged, this, [this] {
        // Muestra and Configura_OtrosPagos change the tabs with the flag set, so the grid is not
        // built halfway through their work.
        if (!construyendo_)
            Cambia_subtab();
    });
    derecha->addWidget(lblDET_PAGO);
    DET_PAGO = new Grid(this);
    DET_PAGO->setObjectName(QStringLiteral("DET_PAGO"));
    derecha->addWidget(DET_PAGO, 1);
    derecha->addWidget(Etiqueta_documento(QStringLiteral("** Shift+Del = Elimina línea"), QStringLiteral("lblNOTA_PAGO"), this));
    auto* tarjeta = new QHBoxLayout;
    lblINPUT_TC = new QLineEdit(QStringLiteral("Deslice tarjeta ... "), this);
    lblINPUT_TC->setObjectName(QStringLiteral("lblINPUT_TC"));
    // A caption made as a read-only box; eventFilter passes the focus it receives on to the grid.
    lblINPUT_TC->setReadOnly(true);
    lblINPUT_TC->installEventFilter(this);
    INPUT_TC = new QLineEdit(this);
    INPUT_TC->setObjectName(QStringLiteral("INPUT_TC"));
    // The track is masked on the screen while the reader types it.
    INPUT_TC->setEchoMode(QLineEdit::Password);
    connect(INPUT_TC, &QLineEdit::textChanged, this, [this] { Banda(); });
    tarjeta->addWidget(lblINPUT_TC);
    tarjeta->addWidget(INPUT_TC, 1);
    derecha->addLayout(tarjeta);
    capa->addLayout(derecha, 1);

    // The row has to be stored before a new one is added; if it is refused, the focus goes back to
    // the grid so that it can be corrected.
    connect(DET_PAGO, &Grid::avanza, this, [this] {
        int fila = DET_PAGO->filaActiva();
        if (Graba_Info_GRID(fila))
            Agrega_fila(DET_PAGO, 1, true, d_.modo());
        else
            DET_PAGO->setFocus();
    });
    connect(DET_PAGO, &Grid::dejaCelda, this, [this](int, int fila, int nuevaCol, int nuevaFila, bool* cancelar) {
        // Moving between cells of the same row stores nothing: a row is stored when the active
        // cell goes to another row. Moves made while the grid is being built are passed over.
        if (construyendo_ || nuevaFila < 1 || nuevaCol < 1 || nuevaFila == fila || fila < 1)
            return;
        // Cancelling the move holds the user on the row that was refused, so an invalid row is not
        // left behind unstored.
        if (!Graba_Info_GRID(fila)) {
            *cancelar = true;
            DET_PAGO->setFocus();
        }
    });
    connect(DET_PAGO, &Grid::cambio, this, [this](int col, int fila) {
        // Conversion writes its result to column columnasOtro_, which is 2 or more once the grid
        // is built, so that write does not start another conversion.
        if (col == 1 && subtab() == OTROS && !construyendo_)
            Conversion(fila);
    });
    connect(DET_PAGO, &Grid::teclaAbajo, this, [this](int* tecla, Qt::KeyboardModifiers m) { Tecla(tecla, m); });
    connect(DET_PAGO, &Grid::teclaCaracter, this, [](QChar* c) { *c = c->toUpper(); });
    // The view counts its rows from 0 and the grid from 1, hence the one added.
    connect(DET_PAGO, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // The header row is no row.
        if (i.isValid() && i.row() + 1 >= 1)
            Elige_documento(i.row() + 1);
    });
    // Hidden until Cambia_subtab builds the card grid.
    lblINPUT_TC->setVisible(false);
    INPUT_TC->setVisible(false);
}

QLineEdit* Pagos_documento::caja(const QString& nombre) const
{
    return findChild<QLineEdit*>(nombre);
}

// The label found is remembered, as Calcula_Pagos asks for the same ones at each change of the
// cash box. The QPointer turns null if the label is destroyed, and it is then looked up again; an
// unknown name gives null.
QLabel* Pagos_documento::etiqueta(const QString& nombre) const
{
    QPointer<QLabel>& l = etiquetas_[nombre];
    if (!l)
        l = findChild<QLabel*>(nombre);
    return l;
}

// The sub-tab comes from the position alone: 0 is cheques, 1 cards, and from 2 on another kind,
// whose code tipoOtro reads. No current tab (-1) counts as cheques.
Pagos_documento::Subtab Pagos_documento::subtab() const
{
    const int i = lblDET_PAGO->currentIndex();
    return i <= 0 ? CHEQUES : i == 1 ? TARJETAS : OTROS;
}

// The code is what stands before the first colon of the tab's text: "05: Vale (*)" gives "05". It
// depends on the text Configura_OtrosPagos builds, and a code with a colon in it would be cut.
QString Pagos_documento::tipoOtro() const
{
    return lblDET_PAGO->tabText(lblDET_PAGO->currentIndex()).section(QLatin1Char(':'), 0, 0).trimmed();
}

QString Pagos_documento::tabla(Subtab s) const
{
    return s == CHEQUES ? d_.cheques : s == TARJETAS ? d_.tarjetas : d_.otros;
}

// Position 6 for cheques and cards; for the other kinds it moves with the number of columns the
// kind defines.
int Pagos_documento::columnaLlave() const
{
    return DET_PAGO->columnas();
}

// Builds the condition on the document's key and appends its values to the caller's list: two
// columns give " Where A = $1 And B = $2". Callers add conditions by appending a value and using
// the new size as its marker, so values and markers must grow together. The key needs at least one
// column, since a bare Where is rejected by the database.
QString Pagos_documento::Donde(QList<QVariant>& valores) const
{
    QStringList c;
    for (const auto& [columna, valor] : d_.llave()) {
        valores << valor;
        c << columna + QStringLiteral(" = $") + QString::number(valores.size());
    }
    return QStringLiteral(" Where ") + c.join(QStringLiteral(" And "));
}

// --- Sub-tabs and grids ---------------------------------------------------------------------------

void Pagos_documento::Configura_OtrosPagos()
{
    // Replaces the tabs of the other kinds with those of the company's catalogue. Removing tabs
    // can move the current one, so the flag keeps the grid from being rebuilt for each move; the
    // grid is left as it was until Muestra or a change of tab builds it. If the read fails, just
    // the two fixed tabs remain.
    const QScopedValueRollback<bool> c(construyendo_, true);
    while (lblDET_PAGO->count() > 2)
        lblDET_PAGO->removeTab(2);
    Resultado rs;
    // A catalogue without a state column gives Null in its place, so the third column exists in
    // both cases and no kind is marked. A state of 'I' adds "(*)" to the tab.
    if (!Sentencia_ligada{QStringLiteral("Select CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, ")
                             + (d_.estadoTipos ? QStringLiteral("ESTADO_TIPO_PAGO") : QStringLiteral("Null")) + QStringLiteral(" From ")
                             + d_.catalogos + QStringLiteral("OTRO_TIPO_PAGO Where CODIGO_EMPRESA = $1 Order By CODIGO_TIPO_PAGO"), {servicios().ID_EMPRESA()}, &rs}.ejecuta())
        return;
    for (; !rs.eof(); rs.siguiente())
        lblDET_PAGO->addTab(rs.texto(1).trimmed() + QStringLiteral(": ") + rs.texto(2).trimmed()
                            + (rs.texto(3).trimmed() == QLatin1String("I") ? QStringLiteral(" (*)") : QString()));
}

// The query that tells whether the customer pays with cheques, without a destination: whoever runs
// it sets one. The document may give its own reading; otherwise an empty customer is looked up as
// 0.
Sentencia_ligada Pagos_documento::lectura_cheques() const
{
    if (d_.lecturaCheques)
        return d_.lecturaCheques();
    return {QStringLiteral("Select PAGA_EN_CHEQUES From GN_CLIENTE Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2"),
            {servicios().ID_EMPRESA(), Texto_recortado_o_nulo(Numero_de(d_.cliente()))}};
}

// Called when this tab is shown (actual) or left. The caller can hand over the cheque permission
// and the card rows it has already read; without them they are read here. The first sub-tab is
// cheques if they are allowed, else cards.
void Pagos_documento::Muestra(bool actual, const Resultado* cheques, const Tarjetas_leidas* tarjetas)
{
    actual_ = actual;
    if (actual) {
        Resultado rs;
        if (!cheques) {
            Sentencia_ligada lectura = lectura_cheques();
            lectura.destino = &rs;
            if (lectura.ejecuta())
                cheques = &rs;
        }
        // A failed read, no row or a value other than 'S' all leave the cheques sub-tab disabled.
        const bool conCheques = cheques && !cheques->eof() && cheques->texto(1).trimmed() == QLatin1String("S");
        // Disabling the current tab makes the tab bar choose another one by itself. With the flag
        // set neither change builds a grid, and the call to Cambia_subtab below builds it once.
        const QScopedValueRollback<bool> c(construyendo_, true);
        lblDET_PAGO->setTabEnabled(CHEQUES, conCheques);
        lblDET_PAGO->setCurrentIndex(conCheques ? CHEQUES : TARJETAS);
    }
    // Without focus, since the focus goes to the cash box once the grid is built.
    Cambia_subtab(tarjetas, false);
    if (actual)
        MONTO_EFECTIVO->setFocus();
}

// The reads of the card grid, for a caller that wants to send them along with its own. The same
// destino is then given to Muestra, so its results must live until that call.
QList<Sentencia_ligada> Pagos_documento::lecturas_tarjetas(const Tarjetas_leidas& destino) const
{
    return Lecturas_filas(Consulta_tarjetas(), Catalogo_tarjetas(), destino.emisores, destino.filas);
}

// Builds the grid of the current sub-tab again from the database, then locks it by mode. Nothing
// is built while the payments are not the tab shown. The rows in tarjetas, when given, are used by
// the card grid instead of a new read.
void Pagos_documento::Cambia_subtab(const Tarjetas_leidas* tarjetas, bool enfoca)
{
    // The swipe box shows on the card sub-tab of the payments shown. While another tab is shown
    // (this one hidden) it is left as it is: hidden now and shown again with the card grid, it
    // would have the tab laid out anew for nothing a user sees.
    if ((!actual_ || subtab() != TARJETAS) && (actual_ || isVisible())) {
        lblINPUT_TC->setVisible(false);
        INPUT_TC->setVisible(false);
    }
    if (!actual_)
        return;
    // The swipe box takes a card again on every grid built.
    Espera_enter(false);
    // Extra columns to lock, as numbers each followed by a comma. Grid_Otros fills it; for the
    // other two grids it stays empty.
    QString bloqueadas;
    {
        const QScopedValueRollback<bool> c(construyendo_, true);
        switch (subtab()) {
        case CHEQUES:
            Grid_Cheque();
            break;
        case TARJETAS:
            Muestra_juntos({lblINPUT_TC, INPUT_TC}, true);
            Grid_Tarjeta(tarjetas);
            break;
        case OTROS:
            Grid_Otros(bloqueadas);
            break;
        }
    }
    const int modo = d_.modo();
    const bool bloquea = modo == MODO_CONSULTAR || modo == MODO_ELIMINAR;
    // The key column is locked in every mode. For a foreign-currency kind with two key columns the
    // amount is column 3 and the row's key column 4, so the list is "4,3,".
    Bloquea_grid(DET_PAGO, bloquea, QString::number(columnaLlave()) + QLatin1Char(',') + bloqueadas, QString());
    INPUT_TC->setEnabled(!bloquea);
    // Muestra passes false and chooses the focus itself; after a change of tab made by the user,
    // the focus goes to the swipe box on cards and to the grid elsewhere.
    if (enfoca) {
        if (subtab() == TARJETAS)
            INPUT_TC->setFocus();
        else
            DET_PAGO->setFocus();
    }
    if (d_.distribuye)
        d_.distribuye();
}

// Pairs the list of the combo column with the rows of the document. The %1 of consulta receives
// the Where made by Donde; the markers are numbered apart in each statement, as each one has its
// own values.
QList<Sentencia_ligada> Pagos_documento::Lecturas_filas(const QString& consulta, const QString& catalogo, Resultado* lista,
                                                        Resultado* filas) const
{
    QList<QVariant> valores;
    const QString donde = Donde(valores);
    // The combo column's list (code, description) comes in the same round trip, before the rows.
    QList<Sentencia_ligada> lecturas;
    if (!catalogo.isEmpty())
        lecturas.append({catalogo, {servicios().ID_EMPRESA()}, lista});
    lecturas.append({consulta.arg(donde), valores, filas});
    return lecturas;
}

// Fills the grid, already configured, with the rows of consulta; pon writes one record into the
// grid row it is given. With leidas the caller's results are used and nothing is sent.
void Pagos_documento::Lee_filas(const QString& consulta, const std::function<void(Resultado&, int)>& pon, const QString& catalogo,
                                int columnaCombo, const Tarjetas_leidas* leidas)
{
    Resultado propias, listaPropia;
    Resultado& rs = leidas ? *leidas->filas : propias;
    Resultado& lista = leidas ? *leidas->emisores : listaPropia;
    // Results the caller handed over but which were not opened count as a failed read, so no rows
    // are written.
    bool leido = leidas && rs.abierto();
    if (!leidas) {
        const QList<Sentencia_ligada> lecturas = Lecturas_filas(consulta, catalogo, &lista, &rs);
        // One statement runs by itself; the list and the rows go together in a single round trip.
        leido = lecturas.size() == 1 ? lecturas.first().ejecuta() : Consultas_propias(lecturas);
    }
    if (!lista.eof()) {
        // The list is given to the combo column before the rows, whose cells hold codes of that
        // list. An empty list leaves the column as it was configured.
        Limpia_lista_combo();
        for (; !lista.eof(); lista.siguiente())
            Agrega_lista_combo(lista.texto(1).trimmed(), lista.texto(2).trimmed());
        Asigna_lista_combo(DET_PAGO, columnaCombo, true, 0, false);
    }
    if (!leido)
        return;
    for (; !rs.eof(); rs.siguiente()) {
        // The record goes into the last row and a new row is then added after it, so a blank row
        // is left at the end for the next payment. Banda relies on that row.
        const int fila = DET_PAGO->filas();
        pon(rs, fila);
        Nueva_fila(DET_PAGO, true);
    }
}

void Pagos_documento::Grid_Cheque()
{
    // The column definitions do not name a grid: they gather in a shared list that Configura_grid
    // then applies to DET_PAGO. The list has to be emptied first, and the definitions made before
    // Configura_grid is called.
    Limpia_columnas_grid();
    DET_PAGO->ponFilas(0);
    Columna(QStringLiteral("Banco"), "24.25", "C", "40");
    Columna(QStringLiteral("Serie"), "5.75", "T", "5");
    Columna(QStringLiteral("Número"), "10", "N", "10", "0");
    Columna(QStringLiteral("Fecha"), "9.6", "F", "10");
    Monto();
    Columna_llave();
    Configura_grid(DET_PAGO, d_.forma + QStringLiteral("-PCHE"), false, false, true, true, false, true, true, 0);
    const QString patron = sesion().patronFecha;
    Lee_filas(QStringLiteral("Select CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE From ")
                  + d_.cheques + QStringLiteral("%1 Order By CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE"),
              [this, patron](Resultado& rs, int fila) {
                  Pon_codigo_celda(DET_PAGO, 1, fila, rs.texto(1).trimmed());
                  DET_PAGO->ponTexto(2, fila, rs.texto(2).trimmed());
                  DET_PAGO->ponTexto(3, fila, rs.texto(3).trimmed());
                  DET_PAGO->ponTexto(4, fila, Formatea_campo(rs, 4, false, patron));
                  DET_PAGO->ponTexto(5, fila, Redondea_decimal(rs.texto(5), 2));
                  // The stored key as "bank|series|number", for example "5|A|1001". Inserta
                  // returns the same form after an insert and Delete_DetPago splits it again, so
                  // the three have to change together.
                  DET_PAGO->ponTexto(6, fila, rs.texto(1).trimmed() + QLatin1Char('|') + rs.texto(2).trimmed() + QLatin1Char('|')
                                                  + rs.texto(3).trimmed());
              },
              QStringLiteral("Select CODIGO_BANCO, DESCRIPCION_BANCO From ") + d_.catalogos
                  + QStringLiteral("BANCO Where CODIGO_EMPRESA = $1 Order By CODIGO_BANCO"),
              1);
}

// Grid_Tarjeta and lecturas_tarjetas both use this text, and the rows are read by position:
// changing the order of the columns means changing the function that writes the cells too.
QString Pagos_documento::Consulta_tarjetas() const
{
    return QStringLiteral("Select NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC, SECUENCIA_TC From ")
           + d_.tarjetas + QStringLiteral("%1 Order By SECUENCIA_TC");
}

QString Pagos_documento::Catalogo_tarjetas() const
{
    return QStringLiteral("Select CODIGO_EMISOR, DESCRIPCION_EMISOR From ") + d_.catalogos
           + QStringLiteral("EMISOR_TC Where CODIGO_EMPRESA = $1 Order By CODIGO_EMISOR");
}

// Shows the cards in the order of their sequence, which is also the key kept in the hidden column.
// The rows come from leidas if the caller has read them already.
void Pagos_documento::Grid_Tarjeta(const Tarjetas_leidas* leidas)
{
    Limpia_columnas_grid();
    DET_PAGO->ponFilas(0);
    Columna(QStringLiteral("# Tarjeta"), "14.75", "T", "25");
    Columna(QStringLiteral("Vence"), "5.25", "M", "99//99");
    Columna(QStringLiteral("Emisor"), "23.875", "C", "40");
    Columna(QStringLiteral("Autorización"), "9.75", "N", "10", "0");
    Define_columna_grid(QStringLiteral("Monto"), QStringLiteral("10.5"), false, QStringLiteral("N"), false, QStringLiteral("10"),
                        QStringLiteral("2"), false, false, QString(), QString(), false, true, QColor(), false);
    Columna_llave();
    Configura_grid(DET_PAGO, d_.forma + QStringLiteral("-PTC"), false, false, true, true, false, true, true, 0);
    Lee_filas(Consulta_tarjetas(),
              [this](Resultado& rs, int fila) {
                  DET_PAGO->ponTexto(1, fila, rs.texto(1).trimmed());
                  DET_PAGO->ponTexto(2, fila, rs.texto(2).trimmed());
                  // A card can be stored without an issuer; its combo cell then stays without a
                  // code.
                  if (!rs.texto(3).trimmed().isEmpty())
                      Pon_codigo_celda(DET_PAGO, 3, fila, rs.texto(3).trimmed());
                  DET_PAGO->ponTexto(4, fila, rs.texto(4).trimmed());
                  DET_PAGO->ponTexto(5, fila, Redondea_decimal(rs.texto(5), 2));
                  DET_PAGO->ponTexto(6, fila, rs.texto(6).trimmed());
              },
              Catalogo_tarjetas(), 3, leidas);
}

// Builds a grid whose columns are set by the kind of payment: up to four titled key columns, then
// the amount and the hidden key. It sets mascaraFechas_, columnasOtro_ and especial_, on which
// storing, deleting and converting rows depend, and returns in bloqueadas the columns the user may
// not type in.
void Pagos_documento::Grid_Otros(QString& bloqueadas)
{
    Limpia_columnas_grid();
    DET_PAGO->ponFilas(0);
    const QString tipo = tipoOtro();
    Resultado rs;
    // If the kind cannot be read, hay is false and the grid still gets one text column without a
    // title. A type of 'C' is handled as text.
    const bool hay = Sentencia_ligada{QStringLiteral("Select TITULO_COL1, Case TIPO_COL1 When 'C' Then 'T' Else TIPO_COL1 End,"
                                                    " TITULO_COL2, Case TIPO_COL2 When 'C' Then 'T' Else TIPO_COL2 End,"
                                                    " TITULO_COL3, Case TIPO_COL3 When 'C' Then 'T' Else TIPO_COL3 End,"
                                                    " TITULO_COL4, Case TIPO_COL4 When 'C' Then 'T' Else TIPO_COL4 End,"
                                                    " TIPO_PAGO_ESPECIAL From ")
                                         + d_.catalogos + QStringLiteral("OTRO_TIPO_PAGO Where CODIGO_EMPRESA = $1 And CODIGO_TIPO_PAGO = $2"), {servicios().ID_EMPRESA(), tipo}, &rs}.ejecuta()
        && !rs.eof();
    // One place for each possible key column of the grid, counted from 0; an 'F' marks a date.
    mascaraFechas_ = QStringLiteral("    ");
    columnasOtro_ = 0;
    QStringList posiciones;      // the key column of each grid position
    for (int k = 1; k <= 4; ++k) {
        const QString titulo = hay ? rs.texto(2 * k - 1).trimmed() : QString();
        // A column without a title is skipped, except the first. With titles 1 and 3 filled, the
        // grid has keys in columns 1 and 2, the amount in 3 (columnasOtro_) and the hidden key in
        // 4.
        if (k > 1 && titulo.isEmpty())
            continue;
        const QString clase = hay ? rs.texto(2 * k).trimmed() : QStringLiteral("T");
        // Done before the position is appended, so the size of the list is still this column's
        // place counted from 0.
        if (clase == QLatin1String("F"))
            mascaraFechas_[posiciones.size()] = QLatin1Char('F');
        if (clase == QLatin1String("N"))
            Columna(titulo, "14.5", "N", "15", "0");
        else if (clase == QLatin1String("F"))
            Columna(titulo, "14.5", "F", "10");
        else
            Columna(titulo, "14.5", "T", "15");
        posiciones << QString::number(k);
    }
    especial_ = hay ? rs.texto(9).trimmed() : QString();
    Define_columna_grid(QStringLiteral("Monto"), QStringLiteral("10.5"), false, QStringLiteral("N"), false, QStringLiteral("10"),
                        QStringLiteral("2"), false, especial_ == QLatin1String("M"), QString(), QString(), false, true, QColor(),
                        false);
    columnasOtro_ = int(posiciones.size()) + 1;
    Columna_llave();
    Configura_grid(DET_PAGO, d_.forma + QStringLiteral("-POTR"), false, false, true, true, false, true, true, 0);
    // The amount of such a kind is worked out by Conversion from column 1, so it is locked against
    // typing.
    if (especial_ == QLatin1String("M"))
        bloqueadas = QString::number(columnasOtro_) + QLatin1Char(',');
    DET_PAGO->setToolTip(QString());
    if (d_.documentos && (especial_ == QLatin1String("R") || especial_ == QLatin1String("V"))) {
        // Picked from their list, never typed.
        for (int c = 1; c <= columnasOtro_; ++c)
            bloqueadas += QString::number(c) + QLatin1Char(',');
        // The hint is shown in the one mode in which Elige_documento does anything.
        if (d_.modo() == MODO_MODIFICAR)
            DET_PAGO->setToolTip(QStringLiteral("Lista de valores con DblClick o F4"));
    }
    // The keys in their grid positions, dates back as dates.
    QStringList llaves;
    // The keys are read by their place in the grid, LLAVE1 for column 1 and so on, whatever the
    // number of the title was. Inserta writes them the same way.
    for (int i = 0; i < posiciones.size(); ++i)
        llaves << QStringLiteral("LLAVE") + QString::number(i + 1);
    QList<QVariant> valores;
    const QString donde = Donde(valores);
    valores << tipo;
    Resultado filas;
    if (!Sentencia_ligada{QStringLiteral("Select ") + llaves.join(QStringLiteral(", ")) + QStringLiteral(", MONTO_OTRO From ") + d_.otros
                             + donde + QStringLiteral(" And CODIGO_TIPO_PAGO = $") + QString::number(valores.size())
                             + QStringLiteral(" Order By SECUENCIA_OTRO"), valores, &filas}.ejecuta())
        return;
    for (; !filas.eof(); filas.siguiente()) {
        const int fila = DET_PAGO->filas();
        for (int i = 0; i < llaves.size(); ++i) {
            const QString v = filas.texto(i + 1);
            DET_PAGO->ponTexto(i + 1, fila, mascaraFechas_.at(i) == QLatin1Char('F') ? Fecha_mostrada(v) : v.trimmed());
        }
        DET_PAGO->ponTexto(columnasOtro_, fila, Redondea_decimal(filas.texto(int(llaves.size()) + 1), 2));
        // Not a real key: rows of these kinds are found by their position. They are read in the
        // order of SECUENCIA_OTRO, and that sequence has to match the grid row, since
        // Delete_DetPago and Inserta use the row number as the sequence.
        DET_PAGO->ponTexto(columnaLlave(), fila, QStringLiteral("1"));
        Nueva_fila(DET_PAGO, true);
    }
}

// --- Amounts --------------------------------------------------------------------------------------

void Pagos_documento::Calcula_Pagos()
{
    // Adds the cash box and the four amount labels, shows the total and then the difference with
    // the document. Cash of 100.00 and cheques of 1,050.00 give 1150.00 in totalPago_ and 1,150.00
    // in the label.
    if (MONTO_EFECTIVO->text().trimmed().isEmpty()) {
        // Writing the box would raise textChanged and call this method again from within itself.
        const QSignalBlocker b(MONTO_EFECTIVO);
        MONTO_EFECTIVO->setText(QStringLiteral("0.00"));
    }
    // The payments as they read now: the same as at the last sum (every line saved shows the
    // difference again) are neither summed nor formatted again.
    std::array<QString, 5> pagos{MONTO_EFECTIVO->text()};
    int k = 1;
    for (const char* n : {"MONTO_CHEQUE", "MONTO_TC", "MONTO_OTROS", "MONTO_DEVOLUCION"})
        pagos[std::size_t(k++)] = etiqueta(QString::fromLatin1(n))->text();
    QLabel* total = etiqueta(QStringLiteral("TOTAL_PAGO"));
    // The label's text is compared too, so a total changed from outside is written again even when
    // the payments are the same.
    if (!sumados_ || *sumados_ != pagos || total->text() != totalMostrado_) {
        QString suma = Numero_de(pagos[0]);
        for (std::size_t i = 1; i < pagos.size(); ++i)
            suma = Suma_decimal(suma, Numero_de(pagos[i]));
        totalPago_ = suma;
        totalMostrado_ = Formato_numero(suma, DINERO);
        total->setText(totalMostrado_);
        sumados_ = pagos;
    }
    const QString suma = totalPago_;
    // Worked out on every call, even when the payments are unchanged, because the document's total
    // may have changed. Without a total function it counts as 0.
    const Diferencia_pago d = Diferencia(d_.total ? d_.total() : QString(), suma);
    diferencia_ = d.texto;
    QLabel* l = etiqueta(QStringLiteral("DIFERENCIA"));
    if (l->palette().color(QPalette::WindowText) != d.color) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, d.color);
        l->setPalette(p);
    }
    l->setText(d.texto);
}

// Sets the five amounts together; an empty or invalid one becomes 0.00.
void Pagos_documento::Pon_montos(const QString& efectivo, const QString& cheques, const QString& tarjetas, const QString& otros,
                                 const QString& devolucion)
{
    const auto dinero = [](const QString& v) { return Formato_numero(Numero_de(v), DINERO); };
    {
        // With its signal on, the new cash would be added to the labels' old amounts. The sum is
        // made once, after all five are set.
        const QSignalBlocker b(MONTO_EFECTIVO);
        MONTO_EFECTIVO->setText(dinero(efectivo));
    }
    etiqueta(QStringLiteral("MONTO_CHEQUE"))->setText(dinero(cheques));
    etiqueta(QStringLiteral("MONTO_TC"))->setText(dinero(tarjetas));
    etiqueta(QStringLiteral("MONTO_OTROS"))->setText(dinero(otros));
    etiqueta(QStringLiteral("MONTO_DEVOLUCION"))->setText(dinero(devolucion));
    Calcula_Pagos();
}

void Pagos_documento::Limpia()
{
    Pon_montos(QString(), QString(), QString(), QString(), QString());
    // Ends a swipe still waiting for its Enter, which also takes the filter off the application.
    Espera_enter(false);
}

QString Pagos_documento::efectivo() const
{
    return Numero_de(MONTO_EFECTIVO->text());
}

void Pagos_documento::Habilita(int modo)
{
    // Cash can be typed when adding or modifying. The grid and the swipe box are locked when
    // consulting or deleting.
    MONTO_EFECTIVO->setEnabled(modo == MODO_AGREGAR || modo == MODO_MODIFICAR);
    const bool bloquea = modo == MODO_CONSULTAR || modo == MODO_ELIMINAR;
    // The grid is built again, with its locks, when the tab is shown.
    if (DET_PAGO->columnas() > 0)
        Bloquea_grid(DET_PAGO, bloquea, QString::number(columnaLlave()) + QLatin1Char(','), QString());
    INPUT_TC->setEnabled(!bloquea);
}

// The sum of a sub-tab is read from the document's header and not added up from the grid, so the
// label shows what the database holds. Graba_Info_GRID sends this same read along with its COMMIT.
Sentencia_ligada Pagos_documento::Lectura_monto(Subtab s, Resultado* destino)
{
    const char* columna = s == CHEQUES ? "MONTO_CHEQUE" : s == TARJETAS ? "MONTO_TC" : "MONTO_OTROS";
    QList<QVariant> valores;
    const QString donde = Donde(valores);
    return {QStringLiteral("Select ") + QString::fromLatin1(columna) + QStringLiteral(" From ") + d_.encabezado + donde, valores,
            destino};
}

void Pagos_documento::Muestra_monto(Subtab s, Resultado& rs)
{
    const char* columna = s == CHEQUES ? "MONTO_CHEQUE" : s == TARJETAS ? "MONTO_TC" : "MONTO_OTROS";
    // Without a row the label is left empty, which Calcula_Pagos counts as 0.
    etiqueta(QString::fromLatin1(columna))->setText(rs.eof() ? QString() : Formato_numero(Numero_de(rs.texto(1)), DINERO));
}

void Pagos_documento::Lee_monto(Subtab s)
{
    Resultado rs;
    const Sentencia_ligada lectura = Lectura_monto(s, &rs);
    // After a failed read an empty result is shown, so the label is blanked instead of keeping an
    // old amount.
    if (!lectura.ejecuta())
        rs = Resultado();
    Muestra_monto(s, rs);
}

// --- Rows -----------------------------------------------------------------------------------------

bool Pagos_documento::Graba_Info_GRID(int fila)
{
    // Returns True when the row may be left, which includes having nothing to store: another mode,
    // a row outside the grid or an empty row. False means that it was refused and the caller
    // should keep the user on it.
    if (d_.modo() != MODO_MODIFICAR || fila < 1 || fila > DET_PAGO->filas())
        return true;
    const Subtab s = subtab();
    // The amount's column, the last one the user sees: 5 for cheques and cards, the kind's own for
    // the others.
    const int ultima = s == OTROS ? columnasOtro_ : 5;
    // This lets the user leave the blank row at the end. Nothing is deleted here for an emptied
    // row; Shift+Del is what removes a stored one.
    if (Fila_vacia(DET_PAGO, fila, true, 1, ultima))
        return true;
    // Cheques need their five columns, cards just the number (1) and the amount (5), and the other
    // kinds all of their columns.
    QString requeridas = s == CHEQUES ? QStringLiteral("1,2,3,4,5,") : s == TARJETAS ? QStringLiteral("1,5,") : QString();
    if (s == OTROS)
        for (int c = 1; c <= ultima; ++c)
            requeridas += QString::number(c) + QLatin1Char(',');
    // Valida_fila gives True when the row fails its checks.
    if (Valida_fila(DET_PAGO, fila, requeridas, true, nullptr, 0, false))
        return false;
    // The stored version and its replacement together: a refused insert keeps what was stored. The
    // insert goes in the COMMIT's round trip (a new row: the transaction's one round trip), and the
    // header's sum as the COMMIT left it comes back in it too, when the transaction is this one's
    // own (an outer one commits after this returns; the insert is sent at once then).
    Resultado monto;
    bool leido = false;
    // Asked before En_transaccion opens one, since inside it the answer would be different.
    const bool propia = !Transaccion_abierta();
    if (!En_transaccion([&] {
            // The deletion goes first, because the new version may carry the same key as the
            // stored one. It does not renumber: the insert takes the same position again.
            if (!Delete_DetPago(fila, false) || !Inserta(fila))
                return false;
            if (propia)
                Lee_al_confirmar({Lectura_monto(s, &monto)}, &leido);
            return true;
        }))
        return false;
    // The row of a swiped card is stored by now, so the swipe box can take the next one.
    Espera_enter(false);
    // leido is set when the sum came back with the COMMIT. Within an outer transaction, or if that
    // read failed, the sum is read by itself.
    if (leido)
        Muestra_monto(s, monto);
    else
        Lee_monto(s);
    Calcula_Pagos();
    return true;
}

// Inserts the grid row into the table of its sub-tab, with the document's key first. Inside
// Graba_Info_GRID's own transaction, True can mean that the insert is waiting for the COMMIT and
// not that it has run, so the key cell is filled by the function given to Ejecuta_al_confirmar.
bool Pagos_documento::Inserta(int fila)
{
    const Subtab s = subtab();
    const auto celda = [this, fila](int c) { return Codigo_celda(DET_PAGO, c, fila).trimmed(); };
    QList<QPair<QString, QVariant>> v = d_.llave();
    if (s == CHEQUES) {
        v << qMakePair(QStringLiteral("CODIGO_BANCO"), Texto_recortado_o_nulo(celda(1)))
          << qMakePair(QStringLiteral("SERIE_CHEQUE"), Texto_recortado_o_nulo(celda(2)))
          << qMakePair(QStringLiteral("NUMERO_CHEQUE"), Numero_valor(celda(3)))
          << qMakePair(QStringLiteral("FECHA_CHEQUE"), Fecha_valor(celda(4)))
          << qMakePair(QStringLiteral("MONTO_CHEQUE"), Numero_valor(celda(5)));
    } else if (s == TARJETAS) {
        QString vence = celda(2);
        // An expiry cell holding just the slash of its mask is an empty one.
        if (vence == QLatin1String("/"))
            vence.clear();
        // A card stored before keeps its sequence when it is replaced, and with it its place in
        // the grid. A new card has an empty cell here.
        const QString secuencia = DET_PAGO->texto(columnaLlave(), fila).trimmed();
        v << qMakePair(QStringLiteral("SECUENCIA_TC"), Texto_recortado_o_nulo(secuencia))
          << qMakePair(QStringLiteral("NUMERO_TC"), Texto_recortado_o_nulo(celda(1)))
          << qMakePair(QStringLiteral("VENCIMIENTO_TC"), Texto_recortado_o_nulo(vence))
          << qMakePair(QStringLiteral("CODIGO_EMISOR"), Texto_recortado_o_nulo(celda(3)))
          << qMakePair(QStringLiteral("NUMERO_AUTORIZACION"), Numero_valor(celda(4)))
          << qMakePair(QStringLiteral("MONTO_TC"), Numero_valor(celda(5)));
    } else {
        v << qMakePair(QStringLiteral("CODIGO_TIPO_PAGO"), QVariant(tipoOtro()))
          << qMakePair(QStringLiteral("SECUENCIA_OTRO"), QVariant(fila));
        for (int k = 1; k < columnasOtro_; ++k) {
            QString t = celda(k);
            // Dates are stored in the one form Fecha_mostrada reads back, whatever order the user
            // types them in.
            if (t.count(QLatin1Char('/')) == 2)
                t = Fecha_llave(t);
            v << qMakePair(QStringLiteral("LLAVE") + QString::number(k), Texto_recortado_o_nulo(t));
        }
        v << qMakePair(QStringLiteral("MONTO_OTRO"), Numero_valor(celda(columnasOtro_)));
    }
    Sentencia_ligada insercion;
    QStringList columnas, marcas;
    for (const auto& [columna, valor] : std::as_const(v)) {
        // The column is left out instead of being sent as Null, since an explicit Null would take
        // the place of a default.
        if (columna == QLatin1String("SECUENCIA_TC") && valor.isNull())
            continue;   // the database gives the next one
        columnas << columna;
        marcas << insercion.valor(valor);
    }
    // Returns the key in the same form the grids load it in, so a row just inserted can be deleted
    // or replaced without reading the grid again.
    const QString devuelve = s == CHEQUES ? QStringLiteral("CODIGO_BANCO || '|' || SERIE_CHEQUE || '|' || NUMERO_CHEQUE")
                             : s == TARJETAS ? QStringLiteral("SECUENCIA_TC::text")
                                             : QStringLiteral("'1'");
    insercion.agrega(QStringLiteral("Insert Into ") + tabla(s) + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
                     + QStringLiteral(") Values (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(") Returning ") + devuelve);
    // The key the row was stored under goes to its cell once the insert ran.
    auto rs = std::make_shared<Resultado>();
    insercion.destino = rs.get();
    return Ejecuta_al_confirmar({insercion}, [this, fila, rs](bool ok) {
        // The row is checked again, as the grid may have fewer rows by the time the insert runs.
        if (ok && rs->abierto() && !rs->eof() && fila <= DET_PAGO->filas())
            DET_PAGO->ponTexto(columnaLlave(), fila, rs->texto(1).trimmed());
    });
}

// Deletes the stored version of a row. With renumera, for a row the user removes, it also closes
// the gap in the sequence and refreshes the amounts; Graba_Info_GRID passes False because it
// inserts the row again at once.
bool Pagos_documento::Delete_DetPago(int fila, bool renumera)
{
    const Subtab s = subtab();
    const QString guardada = DET_PAGO->texto(columnaLlave(), fila).trimmed();
    QList<QVariant> valores;
    QString donde = Donde(valores);
    const auto agrega = [&](const QString& columna, const QVariant& valor) {
        valores << valor;
        donde += QStringLiteral(" And ") + columna + QStringLiteral(" = $") + QString::number(valores.size());
    };
    // Stays True for a cheque or card whose key cell is empty: it was not stored, so there is
    // nothing to delete.
    bool ok = true;
    if (s == OTROS) {
        agrega(QStringLiteral("CODIGO_TIPO_PAGO"), tipoOtro());
        // Both copies are taken before the sequence is added to the condition, so the Update below
        // covers the document's rows of this kind and not just the deleted one.
        QList<QVariant> otros = valores;
        const QString base = donde;
        agrega(QStringLiteral("SECUENCIA_OTRO"), fila);
        ok = Sentencia_ligada{QStringLiteral("Delete From ") + d_.otros + donde, valores}.ejecuta();
        if (ok && renumera) {
            // The later rows of the type close the gap; the key is checked at the statement's end.
            otros << fila;
            // Removing row 2 of four turns sequences 3 and 4 into 2 and 3, matching the grid once
            // its row is gone. Without it later rows would be deleted or replaced under the wrong
            // number.
            ok = Sentencia_ligada{QStringLiteral("Update ") + d_.otros + QStringLiteral(" Set SECUENCIA_OTRO = SECUENCIA_OTRO - 1")
                                        + base + QStringLiteral(" And SECUENCIA_OTRO >= $") + QString::number(otros.size()), otros}.ejecuta();
        }
    } else if (!guardada.isEmpty()) {
        // By the key the row was stored under, whatever its cells hold now.
        if (s == CHEQUES) {
            // Splits the "bank|series|number" form; a part that is not there gives an empty text
            // instead of failing.
            const QStringList k = guardada.split(QLatin1Char('|'));
            agrega(QStringLiteral("CODIGO_BANCO"), k.value(0));
            agrega(QStringLiteral("SERIE_CHEQUE"), k.value(1));
            agrega(QStringLiteral("NUMERO_CHEQUE"), k.value(2));
        } else {
            agrega(QStringLiteral("SECUENCIA_TC"), guardada);
        }
        ok = Sentencia_ligada{QStringLiteral("Delete From ") + tabla(s) + donde, valores}.ejecuta();
    }
    if (!ok)
        return false;
    if (renumera) {
        Lee_monto(s);
        Calcula_Pagos();
    }
    return true;
}

// Deletes the document's payments from the three tables and stops at the first failure. It opens
// no transaction, so what was already deleted is undone only if the caller has one.
bool Pagos_documento::Borra_todos()
{
    for (const QString& t : {d_.cheques, d_.tarjetas, d_.otros}) {
        QList<QVariant> valores;
        const QString donde = Donde(valores);
        if (!Sentencia_ligada{QStringLiteral("Delete From ") + t + donde, valores}.ejecuta())
            return false;
    }
    return true;
}

void Pagos_documento::Conversion(int fila)
{
    // Column 1 of a foreign-currency type times the rate of its currency over the document's.
    if (especial_ != QLatin1String("M"))
        return;
    // With a rate of 7.5 for the payment's currency and 1 for the document's, 100 becomes 750.00.
    // The typed quantity loses its thousands commas before it is sent as a number.
    QString cantidad = DET_PAGO->texto(1, fila).trimmed();
    cantidad.remove(QLatin1Char(','));
    if (cantidad.isEmpty() || !Es_numero(cantidad)) {
        // The old amount is cleared, so it does not stay beside a quantity it no longer matches.
        // An empty quantity gives no message.
        DET_PAGO->ponTexto(columnasOtro_, fila, QString());
        if (!cantidad.isEmpty())
            Mensaje_error(QStringLiteral("El monto a convertir debe ser un número"));
        return;
    }
    Resultado rs;
    const QString& c = d_.catalogos;
    // Both rates come from subqueries, so a missing one gives a Null result instead of no row;
    // that is how a missing rate is told from a kind that was not found.
    if (!Sentencia_ligada{QStringLiteral("Select (Select M.TASA_EQUIVALENTE_A_BASE From ") + c
                             + QStringLiteral("MONEDA M Where M.CODIGO_EMPRESA = O.CODIGO_EMPRESA And M.CODIGO_MONEDA = O.CODIGO_MONEDA)"
                                              " / (Select M.TASA_EQUIVALENTE_A_BASE From ")
                             + c
                             + QStringLiteral("MONEDA M Where M.CODIGO_EMPRESA = O.CODIGO_EMPRESA And M.CODIGO_MONEDA = $3)"
                                              " * $4::numeric From ")
                             + c
                             + QStringLiteral("OTRO_TIPO_PAGO O Where O.CODIGO_EMPRESA = $1 And O.CODIGO_TIPO_PAGO = $2"
                                              " And O.TIPO_PAGO_ESPECIAL = 'M'"), {servicios().ID_EMPRESA(), tipoOtro(), d_.moneda(), cantidad}, &rs}.ejecuta()
        || rs.eof())
        return;
    // Without a rate for either currency there is no amount.
    const QString monto = rs.texto(1).trimmed();
    DET_PAGO->ponTexto(columnasOtro_, fila, monto.isEmpty() ? QString() : Redondea_decimal(monto, 2));
    if (monto.isEmpty())
        Mensaje_error(QStringLiteral("No existe tasa de cambio para convertir el pago a la moneda del documento"));
}

// What remains to be paid, by the last sum Calcula_Pagos made. A total of 500 with 320 paid gives
// 180; with 600 paid it gives 0 and not a negative amount.
QString Pagos_documento::faltante() const
{
    QString pagado = totalPago_.isEmpty() ? QStringLiteral("0") : totalPago_;
    pagado = pagado.startsWith(QLatin1Char('-')) ? pagado.mid(1) : QLatin1Char('-') + pagado;
    const QString d = Suma_decimal(Numero_de(d_.total ? d_.total() : QString()), pagado);
    return Compara_decimal(d, QStringLiteral("0")) > 0 ? d : QStringLiteral("0");
}

// Fills a row of a kind marked 'R' or 'V' with a document chosen from a list, and stores it at
// once. It does nothing outside Modificar, on other sub-tabs or for other kinds.
void Pagos_documento::Elige_documento(int fila)
{
    if (!d_.documentos || d_.modo() != MODO_MODIFICAR || subtab() != OTROS || fila < 1 || fila > DET_PAGO->filas())
        return;
    if (especial_ != QLatin1String("R") && especial_ != QLatin1String("V"))
        return;
    QString numero, saldo;
    if (!d_.eligeDocumento) {
        Mensaje_aviso(QStringLiteral("Disponible próximamente"));
        return;
    }
    // False means no document was chosen, and the row stays as it was.
    if (!d_.eligeDocumento(especial_, numero, saldo))
        return;
    // What is still missing, never the change due; at most the balance.
    QString monto = faltante();
    // With 180 missing and a balance of 120 the payment is 120; with a balance of 300 it is 180.
    if (Compara_decimal(Numero_de(saldo), monto) < 0)
        monto = Numero_de(saldo);
    DET_PAGO->ponTexto(1, fila, numero.trimmed());
    DET_PAGO->ponTexto(columnasOtro_, fila, Redondea_decimal(monto, 2));
    if (!Graba_Info_GRID(fila))
        DET_PAGO->setFocus();
}

// Handles F4, which opens the list of documents, and Shift+Del, which removes the row. Setting the
// key to 0 marks it as used, so that the grid does not act on it too.
void Pagos_documento::Tecla(int* tecla, Qt::KeyboardModifiers modificadores)
{
    const int modo = d_.modo();
    if (*tecla == Qt::Key_F4 && modificadores == Qt::NoModifier && subtab() == OTROS && d_.documentos
        && (especial_ == QLatin1String("R") || especial_ == QLatin1String("V"))) {
        Elige_documento(DET_PAGO->filaActiva());
        *tecla = 0;
        return;
    }
    if (*tecla != Qt::Key_Delete || modificadores != Qt::ShiftModifier || DET_PAGO->filas() < 1 || modo == MODO_CONSULTAR)
        return;
    const int fila = DET_PAGO->filaActiva();
    if (fila < 1)
        return;
    // In Agregar the row is just taken off the grid. In the other modes the database goes first,
    // so a row it refuses to delete stays visible.
    if (modo != MODO_AGREGAR && !Delete_DetPago(fila, true)) {
        DET_PAGO->setFocus();
        return;
    }
    *tecla = 0;
    {
        // The removal moves the active cell off the deleted row: that row is not to be stored again.
        const QScopedValueRollback<bool> c(construyendo_, true);
        DET_PAGO->eliminaFila(fila);
        // At least one row is kept, so there is somewhere to type the next payment.
        if (DET_PAGO->filas() == 0)
            Nueva_fila(DET_PAGO, true);
    }
    DET_PAGO->setFocus();
}

// --- Card swipe -----------------------------------------------------------------------------------

void Pagos_documento::Banda()
{
    // Runs at each change of the swipe box and does nothing until Lee_banda recognises a whole
    // number and expiry.
    const std::optional<Banda_tarjeta> b = Lee_banda(INPUT_TC->text());
    if (!b)
        return;
    // The last row is the blank one kept at the end, so the card goes there whichever row is
    // active.
    int fila = DET_PAGO->filas();
    if (fila < 1) {
        Nueva_fila(DET_PAGO, true);
        fila = 1;
    }
    // The track is dropped at once: only the number and its expiry go on.
    DET_PAGO->ponTexto(1, fila, b->numero);
    DET_PAGO->ponTexto(2, fila, b->vence);
    // Clearing the box calls this method again, with an empty text that is no track, so that call
    // ends at once.
    INPUT_TC->clear();
    Nueva_fila(DET_PAGO, true);
    // Goes back from the row just added to the amount of the swiped card, the value still to be
    // typed.
    DET_PAGO->ponCeldaActiva(5, fila);
    // The reader goes on typing the rest of its tracks, then Enter: the box keeps the focus and
    // swallows them, so they reach neither the grid nor the form's keys.
    Espera_enter(true);
}

// Turns on and off the state between reading a track and the reader's Enter. Every way out of that
// state has to come through here, since the flag and the application filter change together.
void Pagos_documento::Espera_enter(bool leida)
{
    // Called repeatedly with the same value, for instance on each grid built, so it acts only on a
    // change.
    if (leida == Tarjeta_Leida)
        return;
    Tarjeta_Leida = leida;
    // An application filter, installed after the form's own: it sees the keys before the form does.
    if (leida)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Pagos_documento::eventFilter(QObject* objeto, QEvent* evento)
{
    // The swipe box has no filter of its own, so its keys come here through the application filter
    // that Espera_enter installs.
    if (objeto == INPUT_TC && Tarjeta_Leida
        && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // The reader's Enter closes the swipe: the box reads the next one, the row takes its amount.
        if (evento->type() == QEvent::KeyPress && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            Espera_enter(false);
            DET_PAGO->setFocus();
        }
        // True stops the event, so the rest of the track is not typed into the box, where it could
        // be read as another card.
        return true;
    }
    // The event is not stopped here: the caption still receives it, and the focus moves on to the
    // grid.
    if (objeto == lblINPUT_TC && evento->type() == QEvent::FocusIn)
        DET_PAGO->setFocus();
    // On entering the cash box its amount is selected, so that typing replaces it.
    if (objeto == MONTO_EFECTIVO && evento->type() == QEvent::FocusIn)
        Selecciona_texto(MONTO_EFECTIVO, QStringLiteral("##############0.00"));
    return QWidget::eventFilter(objeto, evento);
}
