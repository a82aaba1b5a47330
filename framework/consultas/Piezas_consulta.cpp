/*
 * Builds the parts that inquiry windows share and arranges them. The Crea_ functions make the
 * widgets and hand them back in plain structs; a window such as Consulta_producto copies the
 * pointers into a Disposicion_consulta, which then computes the geometry. Pliega shows or hides
 * the folding rows before measuring the general frame, and Acomoda places everything from the
 * window's current size. Measures are written in twips and turned into pixels by Px. The rest
 * serves the grids: blank row headers with a text in the corner, stock figures, and a pair of
 * frames sharing a tab.
 */
#include "Piezas_consulta.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Catalogo_iconos.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Medidas.h"
#include "Numeros.h"
#include "Resultado.h"

namespace {

// Integer division drops the fraction, so a sum of converted parts may be a little less than the
// converted sum.
constexpr int Px(int twips)
{
    return twips / TWIPS_POR_PIXEL;
}

} // namespace

// Read-only stops the user's typing but not setText, which is how the windows fill it. The object
// name is the key by which Consulta_producto::campo finds a registered box.
QLineEdit* Caja_consulta(const QString& nombre, QWidget* padre, bool derecha)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    c->setFrame(false);
    if (derecha)
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// An empty number stays empty, so a missing quantity does not look like zero. With 2 decimals the
// mask is "#,###,###,##0.00"; with 0 it has no decimal point.
QString Formatea_cantidad(const QString& numero, int decimales)
{
    if (numero.isEmpty())
        return QString();
    QString mascara = QStringLiteral("#,###,###,##0");
    if (decimales > 0)
        mascara += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    return Formato_numero(numero, mascara);
}

// Starts from the widget's own palette, so only background and text change. The tooltip colours
// are read at the time of the call.
void Colores_reserva(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, QApplication::palette().color(QPalette::ToolTipText));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void Colores_transito(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Shadow));
    p.setColor(QPalette::Text, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

Busqueda_consulta Crea_busqueda(QWidget* ventana, const std::function<void()>& lista, const std::function<void()>& busca)
{
    Busqueda_consulta b;
    b.etiqueta = new QLabel(QStringLiteral("Producto a consultar     "), ventana);
    b.etiqueta->setObjectName(QStringLiteral("lblBUSQUEDA"));
    b.etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b.icono = Icono_lista(ventana);
    b.caja = new QLineEdit(ventana);
    b.caja->setObjectName(QStringLiteral("BUSQUEDA"));
    b.caja->setMaxLength(30);
    b.etiqueta->setBuddy(b.caja);
    Caja_selecciona(b.caja);
    Caja_lista(b.caja, {b.etiqueta, b.icono}, lista);
    QLineEdit* caja = b.caja;
    // textEdited comes only from the user's typing, so the setText below does not call this again.
    // setText also sends the cursor to the end, hence the saved position: without it, a letter
    // typed in the middle would throw the cursor out of place.
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja](const QString& t) {
        if (t == t.toUpper())
            return;
        const int pos = caja->cursorPosition();
        caja->setText(t.toUpper());
        caja->setCursorPosition(pos);
    });
    // editingFinished comes with Enter and also when the focus leaves, so `busca` can be called
    // again while a message it opened takes the focus. The caller has to guard against that, as
    // Consulta_producto::Busca does with buscando_.
    QObject::connect(caja, &QLineEdit::editingFinished, ventana, busca);
    return b;
}

// Takes two grid rows, the caption in `fila` and the box in `fila` + 1, so the next line of fields
// starts at `fila` + 2. Both belong to `plegado` and fold with it. The box joins `cajas`, which
// Consulta_producto::Disena copies once the member has added its rows.
QLineEdit* General_consulta::Agrega_campo(const char* nombre, const char* titulo, int fila, int columna, bool derecha,
                                          int ancho)
{
    filas->addWidget(new QLabel(QString::fromUtf8(titulo), plegado), fila, columna, 1, ancho);
    QLineEdit* c = Caja_consulta(QString::fromLatin1(nombre), plegado, derecha);
    filas->addWidget(c, fila + 1, columna, 1, ancho);
    cajas << c;
    return c;
}

// Leaves `plegado` empty for Agrega_campo to fill; `cajas` already holds the code and description
// boxes, which stay visible when the frame is folded.
General_consulta Crea_general(QWidget* ventana)
{
    General_consulta g;
    g.marco = new QGroupBox(QStringLiteral("Información general      "), ventana);
    g.marco->setObjectName(QStringLiteral("frmGeneral"));
    auto* capa = new QVBoxLayout(g.marco);
    // The frame folds to its caption and first row; its last row ends 90 above its bottom.
    capa->setContentsMargins(Px(90), 0, Px(90), Px(90));
    capa->setSpacing(0);
    // Belongs to the frame but to no layout: Disposicion_consulta::Acomoda places it in the
    // caption line.
    g.gral = new QCheckBox(g.marco);
    g.gral->setObjectName(QStringLiteral("GRAL"));
    g.gral->setChecked(true);
    auto* primera = new QGridLayout;
    primera->setVerticalSpacing(0);
    QLineEdit* codigo = Caja_consulta(QStringLiteral("CODIGO_PRODUCTO"), g.marco);
    QFont negrita = codigo->font();
    negrita.setBold(true);
    codigo->setFont(negrita);
    primera->addWidget(new QLabel(QStringLiteral("Código :"), g.marco), 0, 0);
    primera->addWidget(codigo, 1, 0);
    primera->addWidget(new QLabel(QStringLiteral("Descripción :"), g.marco), 0, 1);
    QLineEdit* descripcion = Caja_consulta(QStringLiteral("DESCRIPCION_PRODUCTO"), g.marco);
    primera->addWidget(descripcion, 1, 1);
    primera->setColumnStretch(1, 1);
    capa->addLayout(primera);
    g.cajas << codigo << descripcion;
    // The folding rows have a widget of their own, so a single setVisible hides them all and the
    // frame's size hint shrinks with them.
    g.plegado = new QWidget(g.marco);
    g.filas = new QGridLayout(g.plegado);
    g.filas->setContentsMargins(0, 0, 0, 0);
    g.filas->setVerticalSpacing(0);
    capa->addWidget(g.plegado);
    return g;
}

// Reuses the accept and cancel bar with new names and a new accept text. The window is the context
// of both connections, so they end when it is destroyed.
QToolBar* Crea_botones_consulta(QWidget* ventana, const std::function<void()>& busca, const std::function<void()>& cierra)
{
    const BarraAceptar botones = Crea_botones_aceptar(ventana);
    botones.aceptar->setText(QStringLiteral("Consulta&r"));
    botones.aceptar->setObjectName(QStringLiteral("Buscar"));
    botones.cancelar->setObjectName(QStringLiteral("Cancelar"));
    QObject::connect(botones.aceptar, &QAction::triggered, ventana, busca);
    QObject::connect(botones.cancelar, &QAction::triggered, ventana, cierra);
    Prepara_botones(botones.barra, 24);
    botones.barra->setObjectName(QStringLiteral("Botones"));
    return botones.barra;
}

namespace {

// Row headers painted without their numbers.
class Encabezado_en_blanco : public QHeaderView {
public:
    explicit Encabezado_en_blanco(QWidget* padre) : QHeaderView(Qt::Vertical, padre) {}

protected:
    // The model keeps its header texts; only the painting leaves them out. The text is cleared
    // after the option is filled, and the style still draws the normal section background.
    void paintSection(QPainter* pintor, const QRect& rect, int seccion) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionHeader opcion;
        initStyleOption(&opcion);
        opcion.rect = rect;
        opcion.section = seccion;
        opcion.text.clear();
        style()->drawControl(QStyle::CE_Header, &opcion, pintor, this);
    }
};

// The corner's text drawn over the corner button, which paints a plain header section.
class Pinta_esquina : public QObject {
public:
    // The button is the parent, so the painter is destroyed with it and can be looked up among its
    // children.
    Pinta_esquina(QWidget* boton, QString texto) : QObject(boton), texto_(std::move(texto)) {}
    QString texto_;

    // Without a text the event passes through and the button paints itself as usual.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Paint || texto_.isEmpty())
            return false;
        auto* boton = static_cast<QWidget*>(objeto);
        // The filter steps aside while the button paints itself; otherwise the event sent here
        // would come back to it without end. The text goes on afterwards, and returning true keeps
        // the button from painting again over it.
        boton->removeEventFilter(this);
        QApplication::sendEvent(boton, evento);
        boton->installEventFilter(this);
        QPainter pintor(boton);
        pintor.drawText(boton->rect().adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, texto_);
        return true;
    }
};

// Null when the grid has no button directly under it or the search below the button finds nothing;
// callers must allow for both.
Pinta_esquina* Esquina_de(const Grid* grid)
{
    auto* boton = grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    return boton ? boton->findChild<Pinta_esquina*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

// A corner text turns the grid into a matrix with blank row headers; an empty one brings the
// ordinary header back. It may be called repeatedly to change the text.
void Esquina_matriz(Grid* grid, const QString& esquina, double caracteres)
{
    const bool matriz = !esquina.isEmpty();
    // The header is replaced only when its kind changes. Its visibility is read first, because the
    // new header does not inherit it.
    if (matriz != bool(dynamic_cast<Encabezado_en_blanco*>(grid->verticalHeader()))) {
        const bool visible = grid->verticalHeader()->isVisibleTo(grid);
        grid->setVerticalHeader(matriz ? new Encabezado_en_blanco(grid) : new QHeaderView(Qt::Vertical, grid));
        grid->verticalHeader()->setVisible(visible);
    }
    if (auto* boton = grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        Pinta_esquina* pinta = Esquina_de(grid);
        // One painter per button: later calls change its text instead of installing another
        // filter. The text is a plain field, so the button must be told to repaint.
        if (!pinta) {
            pinta = new Pinta_esquina(boton, esquina);
            boton->installEventFilter(pinta);
        }
        pinta->texto_ = esquina;
        boton->update();
    }
    // Room for that many digits plus 10 pixels: 8 characters with a digit 7 pixels wide give 66.
    // Without a count the width is left alone.
    if (matriz && caracteres > 0) {
        const QFontMetrics medidas = grid->fontMetrics();
        grid->verticalHeader()->setFixedWidth(qRound(caracteres * std::max(medidas.horizontalAdvance(QLatin1Char('0')), 1)) + 10);
    }
}

QString Texto_esquina(const Grid* grid)
{
    const Pinta_esquina* pinta = Esquina_de(grid);
    return pinta ? pinta->texto_ : QString();
}

QGroupBox* Marco_grid(const QString& nombre, const QString& titulo, Grid* grid, QWidget* padre)
{
    auto* marco = new QGroupBox(titulo, padre);
    marco->setObjectName(nombre);
    auto* capa = new QVBoxLayout(marco);
    // The frame becomes the grid's owner, whatever parent it was created with.
    grid->setParent(marco);
    capa->addWidget(grid);
    return marco;
}

Existencia_consulta Crea_existencia(QWidget* pagina, QVBoxLayout* capa)
{
    Existencia_consulta e;
    e.frmGLOBAL = new QGroupBox(QStringLiteral("Global"), pagina);
    e.frmGLOBAL->setObjectName(QStringLiteral("frmGLOBAL"));
    auto* global = new QGridLayout(e.frmGLOBAL);
    // The order is tied to the loop: positions 1 and 2 take the reserve and transit colours, and
    // the signs follow the first three figures.
    const QList<QPair<const char*, const char*>> cifras = {{"DISPONIBLE_PRODUCTO", "Disponible :"},
                                                           {"RESERVA_PRODUCTO", "Reserva :"},
                                                           {"TRANSITO_PRODUCTO", "Tránsito :"},
                                                           {"TOTAL", "TOTAL :"}};
    const char* signos[] = {"(+)", "(+)", "="};
    for (int i = 0; i < cifras.size(); ++i) {
        // Figures use the even columns 0 to 6 and the signs the odd ones 1 to 5, so the help icon
        // in column 8 stays past the total.
        global->addWidget(new QLabel(QString::fromUtf8(cifras.at(i).second), e.frmGLOBAL), 0, i * 2);
        QLineEdit* c = Caja_consulta(QString::fromLatin1(cifras.at(i).first), e.frmGLOBAL, true);
        c->setMaxLength(16);
        QFont f = c->font();
        f.setFamily(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        c->setFont(f);
        if (i == 1)
            Colores_reserva(c);
        if (i == 2)
            Colores_transito(c);
        global->addWidget(c, 1, i * 2);
        e.globales << c;
        if (i < 3) {
            auto* signo = new QLabel(QString::fromLatin1(signos[i]), e.frmGLOBAL);
            signo->setObjectName(QStringLiteral("SIGNO"));
            QFont negrita = signo->font();
            negrita.setBold(true);
            signo->setFont(negrita);
            global->addWidget(signo, 1, i * 2 + 1);
        }
    }
    e.tip = Icono_ayuda(QStringLiteral("La información visualizada incluye todas las transacciones del inventario"
                                       " (Pendientes + Autorizadas)"),
                        e.frmGLOBAL);
    global->addWidget(e.tip, 0, 8, Qt::AlignRight);
    capa->addWidget(e.frmGLOBAL);

    e.UBICACION = new Grid(pagina);
    e.UBICACION->setObjectName(QStringLiteral("UBICACION"));
    e.frmUBICACION = Marco_grid(QStringLiteral("frmUBICACION"), QStringLiteral("          Por ubicación"), e.UBICACION, pagina);
    e.frmUBICACION->setFixedWidth(Px(ANCHO_UBICACION));
    e.BODEGA = new Grid(pagina);
    e.BODEGA->setObjectName(QStringLiteral("BODEGA"));
    e.frmBODEGA = Marco_grid(QStringLiteral("frmBODEGA"), QStringLiteral("          Por bodega"), e.BODEGA, pagina);
    // The grid's preferred width is ignored, so a wide list of warehouses cannot widen the window;
    // the stretch of 1 below gives this frame what the fixed one leaves.
    e.frmBODEGA->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    e.fila = new QHBoxLayout;
    e.fila->addWidget(e.frmUBICACION);
    e.fila->addWidget(e.frmBODEGA, 1);
    capa->addLayout(e.fila, 1);
    return e;
}

// Appends the unread rows of the result below those already in the grid. Result columns 1 to
// `columnas` go to the grid columns of the same number.
void Llena_existencias(Grid* grid, Resultado& rs, int columnas, int decimales)
{
    const ModeloGrid::Llenado llenado(grid->modelo());
    // Read before the rows are added: with 3 rows already there, the first new one is written at
    // 4.
    int f = grid->filas();
    Nuevas_filas(grid, rs.filas() - rs.fila(), true);
    for (; !rs.eof(); rs.siguiente()) {
        ++f;
        for (int c = 1; c <= columnas; ++c) {
            // Columns 2 to 5 are the quantities; their decimals are set cell by cell before the
            // text.
            if (c >= 2 && c <= 5)
                grid->modelo()->ponDecimales(c, f, decimales);
            // A NULL is shown as an empty cell.
            grid->ponTexto(c, f, rs.esNulo(c) ? QString() : rs.texto(c));
        }
    }
}

// Mixed units: `anchoFijo` comes in twips, `anchoPestana` in pixels.
void Acomoda_par(QGroupBox* fijo, int anchoFijo, QGroupBox* elastico, int anchoPestana)
{
    // In twips, from the design: the left frame 120 from the tab's edge, the right one 60 after it;
    // the right frame reaches 360 from the tab's edge and its grid is 60 narrower than the frame.
    const int izquierdaElastico = 120 + anchoFijo + 60;
    const int anchoGrid = anchoPestana * TWIPS_POR_PIXEL - izquierdaElastico - 360 - 60;
    // With a fixed frame of 3000 twips the right one starts at 3180 and its grid gets the tab's
    // width less 3600, so the tab must be wider than 3630 to show both. Otherwise the right frame
    // hides and the left one may fill the tab.
    if (anchoGrid > 30) {
        elastico->show();
        fijo->setFixedWidth(Px(anchoFijo));
    } else {
        elastico->hide();
        // Undoes setFixedWidth, which had set both the minimum and the maximum.
        fijo->setMinimumWidth(0);
        fijo->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

int Disposicion_consulta::Alto_general() const
{
    if (!gral->isChecked())
        return Px(ALTO_GENERAL_PLEGADO);
    // Every row shown: down to the last row's bottom and 90 below it (the frame's bottom margin).
    const bool visible = plegado->isVisibleTo(general);
    // A layout leaves hidden widgets out of its size hint, so the rows are shown just for the
    // measurement and then hidden again.
    if (!visible)
        plegado->setVisible(true);
    const int alto = general->sizeHint().height();
    if (!visible)
        plegado->setVisible(false);
    return alto;
}

// Uses the same measures as Acomoda: at exactly this height the tab strip gets pisoPestanas and
// nothing more. Change the two together.
int Disposicion_consulta::Alto_minimo() const
{
    return Px(330) + Alto_general() + Px(pisoPestanas) + botones->sizeHint().height() + Px(160);
}

void Disposicion_consulta::Acomoda(QWidget* ventana) const
{
    const int ancho = ventana->width();
    const int alto = ventana->height();
    const int izquierda = Px(60);
    etiqueta->setGeometry(izquierda, Px(60), Px(1755), Px(255));
    // QRect::right() is the last pixel inside, hence the + 1 to align the icon with the label's
    // right edge; vertically it is centred on the label's line.
    if (icono)
        icono->move(etiqueta->geometry().right() + 1 - icono->width(), Px(60) + (Px(255) - icono->height()) / 2);

    const int anchoPestanas = ancho - izquierda - Px(60);
    const int altoGeneral = Alto_general();
    const QSize barra = botones->sizeHint();
    // Takes what is left of the height. In twips, the strip starts 45 below the frame and the
    // toolbar 60 below the strip, which leaves 55 of the 160 under the toolbar. In a window too
    // low for it the floor wins, and the parts run past the bottom edge.
    const int altoPestanas = std::max(alto - Px(330) - altoGeneral - (barra.height() + Px(160)), Px(pisoPestanas));
    const int arriba = Px(330) + altoGeneral + Px(45);
    // A step whose size would be negative leaves its control as it was.
    if (anchoPestanas > 0) {
        // The box ends 60 from the window's right edge, like the frames: in a window of 9000 twips
        // anchoPestanas is 8880 and the box measures 7110, from 1830 to 8940.
        if (anchoPestanas - Px(1830) > 0)
            busqueda->setGeometry(Px(1830), Px(60), anchoPestanas - Px(1830) + izquierda, Px(255));
        general->setGeometry(izquierda, Px(330), anchoPestanas, altoGeneral);
    }
    if (altoPestanas > 0 && anchoPestanas > 0)
        pestanas->setGeometry(izquierda, arriba, anchoPestanas, altoPestanas);
    else
        pestanas->move(izquierda, arriba);
    // Follows the strip's actual geometry rather than the computed height, so it also fits when
    // the strip was only moved and kept its old size.
    botones->setGeometry(ancho - barra.width() - Px(90), pestanas->geometry().bottom() + 1 + Px(60), barra.width(),
                         barra.height());

    // GRAL sits in the frame's caption line, past the caption's words.
    QStyleOptionGroupBox opcion;
    opcion.initFrom(general);
    opcion.text = general->title();
    opcion.subControls = QStyle::SC_GroupBoxLabel;
    // The style decides where the caption goes, so it is asked for the rectangle. The title's
    // trailing blanks leave the room for the check box, and the trimmed title gives the point
    // where the words end.
    const QRect titulo = general->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, general);
    const QSize marca = gral->sizeHint();
    gral->setGeometry(titulo.left() + general->fontMetrics().horizontalAdvance(general->title().trimmed()) + 6,
                      titulo.center().y() - marca.height() / 2, marca.width(), marca.height());
    gral->raise();
}

void Disposicion_consulta::Pliega(QWidget* ventana) const
{
    // Comes before Alto_general, whose result depends on the same check box and on these rows.
    plegado->setVisible(gral->isChecked());
    const int altoGeneral = Alto_general();
    general->resize(general->width(), altoGeneral);
    pestanas->move(pestanas->x(), Px(330) + altoGeneral + Px(45));
    // While the check box is hidden only the frame's height and the strip's position are set; the
    // rest waits for the next Acomoda, which Consulta_producto::Disena calls after showing the
    // parts.
    if (gral->isVisibleTo(ventana))
        Acomoda(ventana);
}
