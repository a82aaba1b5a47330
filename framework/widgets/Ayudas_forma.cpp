/*
 * Gives forms their common behaviour: locking and unlocking of fields, required-value checks,
 * readable colours, splitter shares, tab navigation and lookup of captions and toolbar actions.
 * Locking keeps its state in dynamic properties on each widget: Bloquea_edicion walks a frame,
 * Bloquea saves what it changes and Libera puts it back, while one shared event filter refuses
 * input where a control has no read-only mode. The required-value check reads the visible text,
 * brings the right tab forward and then moves the focus. The splitter functions convert between a
 * percentage for the list and pixel sizes for the two panes.
 */
#include "Ayudas_forma.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include <cmath>

#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Valor_texto.h"

namespace {
// Below this many pixels (60 twips) a side of the splitter is hidden, as it could show nothing.
constexpr int MINIMO_VISIBLE = 60 / TWIPS_POR_PIXEL;

// The object name wins over the position, so panes may be placed in either order. The index is
// used only when no pane has the name, and the result is null when that index is past the last
// pane.
QWidget* Hijo_divisor(const QSplitter* divisor, const char* nombre, int indice)
{
    for (int i = 0; i < divisor->count(); ++i) {
        if (divisor->widget(i)->objectName() == QLatin1String(nombre))
            return divisor->widget(i);
    }
    return indice < divisor->count() ? divisor->widget(indice) : nullptr;
}

// The text the user sees in the control; controls without one give their value.
QString Texto_visible(const QWidget* control)
{
    if (auto* linea = qobject_cast<const QLineEdit*>(control)) {
        if (linea->inputMask().isEmpty())
            return linea->text();
        // A masked box is judged on what it shows, whatever its blank character.
        QString mostrado = linea->displayText();
        const QString mascara = linea->inputMask();
        // A Qt input mask may end in a semicolon and its blank character; without one the blank is
        // a space. With the mask "99/99/9999; " an untouched box shows "  /  /    ", which becomes
        // "__/__/____", the form that Valida_requerido takes as empty.
        const int separador = static_cast<int>(mascara.lastIndexOf(QLatin1Char(';')));
        const QChar blanco = separador >= 0 && separador + 1 < mascara.size() ? mascara[separador + 1] : QLatin1Char(' ');
        mostrado.replace(blanco, QLatin1Char('_'));
        return mostrado;
    }
    if (auto* giro = qobject_cast<const QAbstractSpinBox*>(control)) {
        // The special value's text stands for no value at all (an empty date).
        if (!giro->specialValueText().isEmpty() && giro->text() == giro->specialValueText())
            return QString();
        return giro->text();
    }
    const QString texto = Texto_control(control);
    if (!texto.isEmpty())
        return texto;
    // Last resort for widgets that Texto_control gives nothing for: the Qt property "text", then
    // "value" when the first is absent or empty.
    QVariant valor = control->property("text");
    if (!valor.isValid() || valor.toString().isEmpty())
        valor = control->property("value");
    return valor.toString();
}

// A null tab widget or an index out of range changes nothing, so callers whose control is on no
// tab need no check of their own.
void Muestra_pestana(QTabWidget* pestanas, int indice)
{
    if (pestanas && indice >= 0 && indice < pestanas->count())
        pestanas->setCurrentIndex(indice);
}

// What Bloquea_edicion found on a widget, kept on the widget until it is freed.
constexpr const char* BLOQUEO = "qevBloqueo";
constexpr const char* BLOQUEO_DESHABILITADO = "qevBloqueoDeshabilitado";   // disabled on its own, not by a parent
// For an editable combo box this holds the flag of its inner line edit.
constexpr const char* BLOQUEO_SOLO_LECTURA = "qevBloqueoSoloLectura";
constexpr const char* BLOQUEO_DISPARADORES = "qevBloqueoDisparadores";
constexpr const char* BLOQUEO_TABULADOR = "qevBloqueoTabulador";
// Tells the filter to apply the grid rules, which let clicks, scrolling and navigation keys
// through.
constexpr const char* BLOQUEO_VISTA = "qevBloqueoVista";
// Set by Libre_al_bloquear rather than by the locking, and never cleared here.
constexpr const char* LIBRE = "qevLibreAlBloquear";

// Refuses the user's changes to locked combo boxes, check boxes and grids; Tab still moves on and
// a grid still scrolls and selects.
class Filtro_bloqueo : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The flag is checked on each event, so a widget whose lock was lifted behaves normally
        // even if the filter is still attached.
        if (!objeto->property(BLOQUEO).toBool())
            return false;
        const bool vista = objeto->property(BLOQUEO_VISTA).toBool();
        switch (evento->type()) {
        // Refused for grids too, unlike a single click, which they need for selecting a row.
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
            // A click, the wheel or a mnemonic would change a combo box or a check box, so they
            // are swallowed there. In a grid they only select or scroll.
            return !vista;
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab)
                return false;
            // Keys that move through a grid pass; the rest, such as Space or a letter, fall to the
            // return below and are swallowed.
            if (vista) {
                switch (tecla) {
                case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
                case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
                    return false;
                default: break;
                }
            }
            return true;
        }
        default:
            return false;
        }
    }
};

// One filter serves every locked widget, as it holds no state of its own and reads the flags from
// the object that receives the event. Widgets do not own their filters, so it must outlive them.
Filtro_bloqueo& Filtro()
{
    static Filtro_bloqueo filtro;
    return filtro;
}

// Parts of another control (a spin box's or combo box's own line edit, a grid's cell editor, a
// calendar popup, a toolbar's buttons, a tab bar's arrows) follow their owner.
bool Es_interno(const QWidget* w, const QWidget* marco)
{
    // Climbs from the parent up to the frame, both the widget itself and the frame being left out
    // of the test. The line edit inside a spin box is therefore internal, but the spin box inside
    // a group box is not.
    for (const QWidget* p = w->parentWidget(); p && p != marco; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QCalendarWidget*>(p)
            || qobject_cast<const QToolBar*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    }
    return false;
}

// These four classes share no base with isReadOnly, so each is tried in turn. Other controls,
// combo boxes included, give false.
bool Lee_solo_lectura(const QWidget* w)
{
    if (auto* linea = qobject_cast<const QLineEdit*>(w))
        return linea->isReadOnly();
    if (auto* texto = qobject_cast<const QTextEdit*>(w))
        return texto->isReadOnly();
    if (auto* plano = qobject_cast<const QPlainTextEdit*>(w))
        return plano->isReadOnly();
    if (auto* giro = qobject_cast<const QAbstractSpinBox*>(w))
        return giro->isReadOnly();
    return false;
}

void Pon_solo_lectura(QWidget* w, bool soloLectura)
{
    if (auto* linea = qobject_cast<QLineEdit*>(w))
        linea->setReadOnly(soloLectura);
    else if (auto* texto = qobject_cast<QTextEdit*>(w))
        texto->setReadOnly(soloLectura);
    else if (auto* plano = qobject_cast<QPlainTextEdit*>(w))
        plano->setReadOnly(soloLectura);
    else if (auto* giro = qobject_cast<QAbstractSpinBox*>(w))
        giro->setReadOnly(soloLectura);
}

// The flag and the filter change together. Unlocking leaves the flag as false, not absent, which
// is why Libera clears it afterwards.
void Marca_filtro(QWidget* w, bool bloqueado, bool vista = false)
{
    w->setProperty(BLOQUEO, bloqueado);
    w->setProperty(BLOQUEO_VISTA, vista);
    if (bloqueado)
        w->installEventFilter(&Filtro());
    else
        w->removeEventFilter(&Filtro());
}

void Bloquea(QWidget* w)
{
    auto* boton = qobject_cast<QAbstractButton*>(w);
    // WA_ForceDisabled tells a widget disabled by its own setEnabled from one that is grey because
    // of its parent. It must be read before setEnabled changes it.
    if (boton && !boton->isCheckable()) {
        // A button acts rather than shows a value: it is simply disabled.
        w->setProperty(BLOQUEO_DESHABILITADO, w->testAttribute(Qt::WA_ForceDisabled));
        w->setProperty(BLOQUEO, true);
        w->setEnabled(false);
        return;
    }
    // Labels, group boxes and other containers are left alone. A button that gets this far is
    // checkable, so it counts as a field.
    const bool campo = boton || qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)
                       || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                       || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w);
    if (!campo)
        return;
    w->setProperty(BLOQUEO_DESHABILITADO, w->testAttribute(Qt::WA_ForceDisabled));
    w->setProperty(BLOQUEO_SOLO_LECTURA, Lee_solo_lectura(w));
    // A locked field ends up enabled even if it was disabled before; read-only mode or the filter
    // is what refuses changes. The earlier state is already saved above.
    w->setEnabled(true);
    if (auto* vista = qobject_cast<QAbstractItemView*>(w)) {
        w->setProperty(BLOQUEO_DISPARADORES, int(vista->editTriggers()));
        w->setProperty(BLOQUEO_TABULADOR, vista->tabKeyNavigation());
        vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // With cell navigation off, Tab leaves the grid instead of going from cell to cell.
        vista->setTabKeyNavigation(false);
        Marca_filtro(w, true, true);
        // Mouse and wheel events reach the viewport rather than the view, so it needs the flags
        // and the filter as well.
        Marca_filtro(vista->viewport(), true, true);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Only an editable combo box has a line edit. Its flag replaces the one saved above, which
        // is false for any combo box.
        if (QLineEdit* linea = combo->lineEdit()) {
            w->setProperty(BLOQUEO_SOLO_LECTURA, linea->isReadOnly());
            linea->setReadOnly(true);
        }
        Marca_filtro(w, true);
        return;
    }
    if (boton) {
        Marca_filtro(w, true);
        return;
    }
    // Text and spin boxes have their own read-only mode and need no filter; the flag only records
    // that they are locked.
    w->setProperty(BLOQUEO, true);
    Pon_solo_lectura(w, true);
}

// Undoes Bloquea from the saved properties, so it must run only on a widget that Bloquea has
// marked. The branches mirror the ones there.
void Libera(QWidget* w)
{
    const bool deshabilitado = w->property(BLOQUEO_DESHABILITADO).toBool();
    const bool soloLectura = w->property(BLOQUEO_SOLO_LECTURA).toBool();
    if (auto* vista = qobject_cast<QAbstractItemView*>(w)) {
        vista->setEditTriggers(QAbstractItemView::EditTriggers(w->property(BLOQUEO_DISPARADORES).toInt()));
        vista->setTabKeyNavigation(w->property(BLOQUEO_TABULADOR).toBool());
        Marca_filtro(vista->viewport(), false);
        Marca_filtro(w, false);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (QLineEdit* linea = combo->lineEdit())
            linea->setReadOnly(soloLectura);
        Marca_filtro(w, false);
    } else if (qobject_cast<QAbstractButton*>(w)) {
        Marca_filtro(w, false);
    } else {
        Pon_solo_lectura(w, soloLectura);
    }
    // An invalid QVariant removes the dynamic property. Bloquea_edicion tests whether it exists,
    // so a value of false left here would keep the widget from being locked again.
    w->setProperty(BLOQUEO, QVariant());
    // If the parent is disabled the widget still stays grey, as enabling it only lifts its own
    // setting.
    w->setEnabled(!deshabilitado);
}

// Relative luminance of a colour in sRGB.
double Luminancia(const QColor& c)
{
    // Turns an sRGB channel from 0 to 1 into linear light before weighting. The three weights add
    // up to 1, so white gives 1 and black gives 0.
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// Lowest ratio that Fondo_legible accepts between text and background, on the scale of Contraste.
constexpr double CONTRASTE_MINIMO = 4.5;

// The background moved in lightness away from the text until the text reads; a text of middle
// grey, which reads on no background, becomes black or white.
QColor Fondo_legible(const QColor& fondo, QColor& texto)
{
    // Text counts as light when it stands out less on white than on black. Yellow gives about 1.07
    // against white and 19.6 against black, so its background will be darkened.
    const bool textoClaro = Contraste(texto, Qt::white) < Contraste(texto, Qt::black);
    if (Contraste(texto, textoClaro ? QColor(Qt::black) : QColor(Qt::white)) < CONTRASTE_MINIMO)
        texto = textoClaro ? QColor(Qt::white) : QColor(Qt::black);
    QColor f = fondo.toHsl();
    // Lightness moves in steps of 0.01 with hue and saturation kept. A background that already
    // reads skips the loop, and one that runs out of range ends as plain black or white, so the
    // loop always finishes.
    while (Contraste(f, texto) < CONTRASTE_MINIMO) {
        const float luz = f.lightnessF() + (textoClaro ? -0.01f : 0.01f);
        if (luz < 0.0f || luz > 1.0f)
            return textoClaro ? QColor(Qt::black) : QColor(Qt::white);
        f.setHslF(f.hslHueF(), f.hslSaturationF(), luz);
    }
    return f.toRgb();
}
} // namespace

void Muestra_juntos(std::initializer_list<QWidget*> controles, bool visible)
{
    Muestra_juntos(QList<QWidget*>(controles), visible);
}

void Muestra_juntos(const QList<QWidget*>& controles, bool visible)
{
    // Of the controls setVisible would show (not those shown already; hiding lays nothing out at
    // once, the layouts are only marked for later), those with a sibling shown after them.
    QList<QWidget*> antes;
    for (qsizetype i = 0; visible && i < controles.size(); ++i) {
        QWidget* w = controles.at(i);
        // Skips null entries, widgets without a parent and those already shown explicitly, for
        // which setVisible(true) would do nothing.
        if (!w || !w->parentWidget() || (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && !w->isHidden()))
            continue;
        // Looks only at later entries, so the last hidden sibling of each parent stays out of the
        // list. With A, B and C hidden under one parent, A and B are shown early, and C is left to
        // trigger the layout.
        for (qsizetype k = i + 1; k < controles.size(); ++k)
            if (QWidget* o = controles.at(k); o && o != w && o->parentWidget() == w->parentWidget()
                && !(o->testAttribute(Qt::WA_WState_ExplicitShowHide) && !o->isHidden())) {
                antes << w;
                break;
            }
    }
    // Those show while the enabled layouts from their parent up to its window are put off (each
    // show only marks them for laying out); then the rest show as Qt shows any control, each
    // laying out its parent's layouts once, with its siblings already in place.
    QList<QLayout*> apagadas;
    // The isEnabled test keeps a layout shared by several widgets from being listed twice. It also
    // leaves out layouts that were already disabled, which must not be enabled at the end.
    for (QWidget* w : std::as_const(antes))
        for (QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
            if (QLayout* capa = p->layout(); capa && capa->isEnabled()) {
                capa->setEnabled(false);
                apagadas << capa;
            }
    for (QWidget* w : std::as_const(antes))
        w->setVisible(true);
    // Must come before the last loop, whose shows rely on working layouts.
    for (QLayout* capa : std::as_const(apagadas))
        capa->setEnabled(true);
    // When hiding, the early list is empty, so this loop handles every control.
    for (QWidget* w : controles)
        if (w && !antes.contains(w))
            w->setVisible(visible);
}

void Bloquea_edicion(QWidget* marco, bool bloqueado)
{
    if (!marco)
        return;
    const QList<QWidget*> hijos = marco->findChildren<QWidget*>();
    for (QWidget* w : hijos) {
        // A widget already in the requested state is skipped. A second lock would otherwise save
        // the locked state as the original one, and unlocking would leave the field read-only.
        if (bloqueado == w->property(BLOQUEO).isValid() || Es_interno(w, marco) || w->property(LIBRE).toBool())
            continue;
        if (bloqueado)
            Bloquea(w);
        else
            Libera(w);
    }
}

// Must be called before the frame is locked: the mark is also checked when unlocking, so a control
// marked later would stay locked.
void Libre_al_bloquear(QWidget* control)
{
    if (control)
        control->setProperty(LIBRE, true);
}

void Valores_legibles(QWidget* marco)
{
    if (!marco)
        return;
    for (QWidget* w : marco->findChildren<QWidget*>()) {
        auto* boton = qobject_cast<QAbstractButton*>(w);
        const bool valor = (boton && boton->isCheckable()) || qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)
                           || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                           || qobject_cast<QComboBox*>(w);
        // Controls in a dialog that is a child of the frame belong to another window and keep
        // their palette.
        if (!valor || w->window() != marco->window() || Es_interno(w, marco))
            continue;
        // The parts inside (a combo's or a spin box's own box) inherit it.
        QPalette paleta = w->palette();
        // Copies the active text colours to the disabled group, so a disabled field shows its
        // value as clearly as an enabled one.
        for (const QPalette::ColorRole papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            paleta.setColor(QPalette::Disabled, papel, paleta.color(QPalette::Active, papel));
        w->setPalette(paleta);
    }
}

// True for a control held by the lock, whatever its class, and for one that is read-only on its
// own. Null gives false.
bool Solo_lectura(const QWidget* control)
{
    return control && (control->property(BLOQUEO).toBool() || Lee_solo_lectura(control));
}

// The order of the colours does not matter, as the lighter one always goes on top. The result runs
// from 1 for equal colours to 21 for black and white (1.05 / 0.05).
double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminancia(a);
    const double lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void Etiqueta_campo(QLabel* etiqueta)
{
    // A label does not paint its Window colour by default, so the background set below would not
    // show without this.
    etiqueta->setAutoFillBackground(true);
    QPalette paleta = etiqueta->palette();
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor texto = paleta.color(grupo, QPalette::Base);
        // Fondo_legible may also change the text colour through its reference, so it must run
        // before that colour is stored.
        const QColor fondo = Fondo_legible(paleta.color(grupo, QPalette::Mid), texto);
        paleta.setColor(grupo, QPalette::Window, fondo);
        paleta.setColor(grupo, QPalette::WindowText, texto);
    }
    etiqueta->setPalette(paleta);
}

// Appends to the current title, so each call adds another suffix. "Clientes" with the text
// "Agregar" in a window named F1 becomes "Clientes Agregar (F1)".
void Titulo_forma(QWidget* ventana, const QString& texto)
{
    ventana->setWindowTitle(ventana->windowTitle() + QLatin1Char(' ') + texto + QStringLiteral(" (")
                            + ventana->objectName() + QLatin1Char(')'));
}

// Only the first character counts, in either case: "modificar" and "M" give the same mode. An
// empty title or another first character, a leading space included, gives 0.
int Modo_forma(const QString& tituloMarco)
{
    if (tituloMarco.isEmpty())
        return 0;
    switch (tituloMarco.at(0).toUpper().unicode()) {
    case 'A': return MODO_AGREGAR;
    case 'E': return MODO_ELIMINAR;
    case 'M': return MODO_MODIFICAR;
    case 'C': return MODO_CONSULTAR;
    default: return 0;
    }
}

// A group box is read by its title, a label by its text and other widgets by their window title.
// Null gives 0.
int Modo_forma(const QWidget* marco)
{
    if (auto* grupo = qobject_cast<const QGroupBox*>(marco))
        return Modo_forma(grupo->title());
    if (auto* etiqueta = qobject_cast<const QLabel*>(marco))
        return Modo_forma(etiqueta->text());
    return marco ? Modo_forma(marco->windowTitle()) : 0;
}

void Distribuye_pantalla(QWidget* ventana, QSplitter* divisor, const QString& orientacion)
{
    if (!ventana || !divisor || divisor->count() < 2)
        return;
    const bool horizontal = orientacion == QLatin1String("H");
    divisor->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    const int valor = Lee_proporcion(ventana);
    // A negative proportion leaves the panes as they are; only the orientation has changed by
    // then.
    if (valor < 0)
        return;
    // Neither result can be null, as the splitter is known to have at least two panes.
    QWidget* lista = Hijo_divisor(divisor, "Registros", 0);
    QWidget* detalle = Hijo_divisor(divisor, "Mantenimiento", 1);
    const int parte = std::clamp(valor, 0, 100);
    const int total = std::max(horizontal ? divisor->width() : divisor->height(), 1);
    // A share of 30 in a splitter 800 pixels wide gives 240 to the list and the remaining 560 to
    // the detail, so rounding loses no pixel.
    const int tamanoLista = static_cast<int>(std::lround(total * parte / 100.0));
    const int tamanoDetalle = total - tamanoLista;
    lista->setVisible(tamanoLista > MINIMO_VISIBLE);
    detalle->setVisible(tamanoDetalle > MINIMO_VISIBLE);
    // Stretch factors in the same proportion keep the share when the window is resized.
    divisor->setStretchFactor(divisor->indexOf(lista), parte);
    divisor->setStretchFactor(divisor->indexOf(detalle), 100 - parte);
    // Panes other than these two get size 0.
    QList<int> tamanos(divisor->count(), 0);
    tamanos[divisor->indexOf(lista)] = tamanoLista;
    tamanos[divisor->indexOf(detalle)] = tamanoDetalle;
    divisor->setSizes(tamanos);
}

// The list must be a direct child of the splitter; inside an intermediate container the result is
// null.
QSplitter* Divisor_forma(const QWidget* ventana)
{
    if (!ventana)
        return nullptr;
    const QWidget* lista = ventana->findChild<QWidget*>(QStringLiteral("Registros"));
    return lista ? qobject_cast<QSplitter*>(lista->parentWidget()) : nullptr;
}

// Reverse of Distribuye_pantalla: sizes of 240 and 560 give 30. A result of 0 can mean a hidden
// list, but also no splitter, fewer than two panes or no room measured yet.
double Proporcion_lista(const QSplitter* divisor)
{
    if (!divisor || divisor->count() < 2)
        return 0.0;
    QWidget* lista = Hijo_divisor(divisor, "Registros", 0);
    QWidget* detalle = Hijo_divisor(divisor, "Mantenimiento", 1);
    // A hidden side measures 0, as the splitter gives it no room.
    const QList<int> tamanos = divisor->sizes();
    const int a = lista->isHidden() ? 0 : tamanos.value(divisor->indexOf(lista));
    const int b = detalle->isHidden() ? 0 : tamanos.value(divisor->indexOf(detalle));
    if (a + b <= 0)
        return 0.0;
    return 100.0 * a / (a + b);
}

bool Navega_pestanas(QTabBar* pestanas, int tecla, Qt::KeyboardModifiers estado)
{
    // The keypad flag is ignored because arrow keys can carry it. With another modifier or key the
    // result is false, so the caller can handle it.
    if ((estado & ~Qt::KeypadModifier) != Qt::NoModifier || (tecla != Qt::Key_Down && tecla != Qt::Key_Up))
        return false;
    const int n = pestanas->count();
    if (n == 0)
        return true;
    // Going back one tab is written as n - 1 steps forward, which keeps the remainder from going
    // negative: with 4 tabs, Up on tab 0 gives (0 + 3) % 4 = 3.
    const int paso = tecla == Qt::Key_Down ? 1 : n - 1;
    int t = (pestanas->currentIndex() + paso) % n;
    // Skips disabled tabs. The count limits the search, which would otherwise never end with all
    // of them disabled.
    for (int i = 0; i < n + 1 && !pestanas->isTabEnabled(t); ++i)
        t = (t + paso) % n;
    pestanas->setCurrentIndex(t);
    return true;
}

bool Navega_pestanas(QTabWidget* pestanas, int tecla, Qt::KeyboardModifiers estado)
{
    return Navega_pestanas(pestanas->tabBar(), tecla, estado);
}

QString Titulo_control(const QWidget* control)
{
    if (!control)
        return QString();
    QString titulo;
    if (auto* boton = qobject_cast<const QAbstractButton*>(control))
        titulo = boton->text();
    // A label that has the control as its buddy overrides the button's own text. The whole window
    // is searched, so the label may sit in another container.
    for (const QLabel* etiqueta : control->window()->findChildren<QLabel*>())
        if (etiqueta->buddy() == control) {
            titulo = etiqueta->text();
            break;
        }
    titulo.remove(QLatin1Char('&'));
    titulo = titulo.trimmed();
    // Repeats because blanks and colons can alternate: "&Nombre : :" ends as "NOMBRE".
    while (titulo.endsWith(QLatin1Char(':')))
        titulo = titulo.chopped(1).trimmed();
    return titulo.toUpper();
}

// Returns true when the value is missing or wrong and the caller must stop, false when it may go
// on. The checks run in order and the first that fails ends the call. A null control passes.
bool Valida_requerido(QWidget* control, QTabWidget* pestanas, int indicePestana, bool validaCero, QString& mensaje,
                      bool validaLista)
{
    if (!control)
        return false;
    const QString texto = Texto_visible(control);
    if (texto.isEmpty() || texto == QLatin1String("__/__/____")) {
        QApplication::beep();
        // The tab comes forward before the focus moves, as a control on a hidden page cannot take
        // it yet.
        Muestra_pestana(pestanas, indicePestana);
        control->setFocus();
        // The user is told which field it is, by its caption, where it has one.
        if (const QString titulo = Titulo_control(control); !titulo.isEmpty())
            Mensaje_error(QStringLiteral("No puede dejar de ingresar valor en: ") + titulo);
        return true;
    }
    if (validaCero && Numero_inicial(texto) == 0.0) {
        // The default is written into the caller's variable, so the caller also sees it after the
        // call.
        if (mensaje.isEmpty())
            mensaje = QStringLiteral("Ingrese un valor mayor a CERO (0)");
        Muestra_pestana(pestanas, indicePestana);
        Mensaje_error(mensaje);
        control->setFocus();
        return true;
    }
    if (validaLista) {
        auto* combo = qobject_cast<QComboBox*>(control);
        // The list check applies to combo boxes only; other controls pass it even when it is
        // requested.
        if (combo && !Valida_combo(combo)) {
            Muestra_pestana(pestanas, indicePestana);
            control->setFocus();
            return true;
        }
    }
    return false;
}

// Shorter form that leaves out the list check and discards the message text.
bool Valida_requerido(QWidget* control, QTabWidget* pestanas, int indicePestana, bool validaCero)
{
    QString mensaje;
    return Valida_requerido(control, pestanas, indicePestana, validaCero, mensaje, false);
}

// Only builds the bar; connecting the two actions is left to the caller. The parent owns the bar
// and the bar owns its actions, so the returned pointers must not be used once the parent is gone.
BarraAceptar Crea_botones_aceptar(QWidget* padre, const QString& ayudaAceptar, const QString& ayudaCancelar)
{
    BarraAceptar b;
    b.barra = new QToolBar(padre);
    b.barra->setObjectName(QStringLiteral("Botones"));
    b.barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b.aceptar = b.barra->addAction(QStringLiteral("Acepta&r"));
    b.aceptar->setObjectName(QStringLiteral("Aceptar"));
    b.aceptar->setToolTip(ayudaAceptar);
    b.cancelar = b.barra->addAction(QStringLiteral("Cance&lar"));
    b.cancelar->setObjectName(QStringLiteral("Cancelar"));
    b.cancelar->setToolTip(ayudaCancelar);
    return b;
}

// Matches the object name, not the visible text, so "Aceptar" finds the action that
// Crea_botones_aceptar labels "Acepta&r". Null bars are skipped, the first match in the order
// given wins, and null means that none has the name.
QAction* Accion_de(std::initializer_list<QToolBar*> barras, const QString& clave)
{
    for (QToolBar* barra : barras)
        if (barra)
            for (QAction* a : barra->actions())
                if (a->objectName() == clave)
                    return a;
    return nullptr;
}
