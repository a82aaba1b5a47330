#pragma once
// What every form calls to lay itself out, to take its caption, to derive the maintenance mode from
// its mode frame and to check its required fields.
#include <QList>
#include <QString>
#include <initializer_list>

class QColor;
class QLabel;
class QSplitter;
class QTabBar;
class QTabWidget;
class QWidget;

// The caption becomes "<caption> <text> (<object name>)"; it is also the window's settings section.
void Titulo_forma(QWidget* ventana, const QString& texto);

// The maintenance mode a mode frame's caption names by its first letter ("Agregando" 1,
// "Eliminando" 2, "Modificando" 3, "Consultando" 4); 0 for any other caption.
int Modo_forma(const QString& tituloMarco);
int Modo_forma(const QWidget* marco);   // a QGroupBox's title, else the widget's window title

// The list and detail of a form share a splitter: the list is the splitter's child named
// "Registros" (else its first widget), the detail "Mantenimiento" (else its second). Orientation
// "H" puts the list left of the detail, any other text above it. With the window's saved share
// ("Regs_pantalla", 0 to 100) the list gets that share and a side left with almost nothing is
// hidden; with nothing saved the designed sizes and visibility stay as they are.
void Distribuye_pantalla(QWidget* ventana, QSplitter* divisor, const QString& orientacion = QStringLiteral("H"));
// The splitter that holds the form's "Registros", or null.
QSplitter* Divisor_forma(const QWidget* ventana);
// The list's current share of the splitter in percent (0 when it cannot be measured).
double Proporcion_lista(const QSplitter* divisor);

// Down and Up (no Shift, Ctrl or Alt) move to the next or previous enabled tab, wrapping around;
// returns True when the key was one of them.
bool Navega_pestanas(QTabBar* pestanas, int tecla, Qt::KeyboardModifiers estado);
bool Navega_pestanas(QTabWidget* pestanas, int tecla, Qt::KeyboardModifiers estado);

// True when the control fails its required-field check; the caller then stops its save (a save
// that deletes checks nothing: its caller does not call it then). An empty text (an empty date mask "__/__/____", a date at its empty value too)
// beeps, shows the tab, focuses the control and, when the control has a caption (Titulo_control),
// says "No puede dejar de ingresar valor en: <CAPTION>". With the zero check a value reading as 0 shows the message (default "Ingrese un valor
// mayor a CERO (0)", written back to the caller's text). With the list check the combo box must
// match exactly one of its items (Valida_combo).
bool Valida_requerido(QWidget* control, QTabWidget* pestanas, int indicePestana, bool validaCero, QString& mensaje,
                      bool validaLista = false);
bool Valida_requerido(QWidget* control, QTabWidget* pestanas = nullptr, int indicePestana = 0, bool validaCero = false);
// A control's caption as messages name it: its label's text (the label whose buddy it is; a
// check box's or button's own text), without "&" and the closing ":", in upper case; empty without one.
QString Titulo_control(const QWidget* control);

// Shows or hides the controls together, as setVisible on each would: the layouts above them are
// laid out once at the end, not again at every control shown (Qt lays out every layout from the
// control's parent up to its window, at once, for each control it shows).
void Muestra_juntos(std::initializer_list<QWidget*> controles, bool visible);
void Muestra_juntos(const QList<QWidget*>& controles, bool visible);

// Locks or frees the editing of every field inside the frame without greying it, as a view-only
// mode shows its record: boxes, texts and dates become read-only, combo boxes, check boxes and grids
// refuse the user's changes (a grid still scrolls and selects), and push buttons are disabled. A
// field disabled on its own is enabled while locked. Freeing restores exactly what locking found.
void Bloquea_edicion(QWidget* marco, bool bloqueado);
// A control that chooses what a view shows rather than holding the record's data (a code that
// picks the rows a grid shows): Bloquea_edicion leaves it usable.
void Libre_al_bloquear(QWidget* control);
// Every value field inside the frame (boxes, texts, dates, numbers, combo boxes, check boxes; not
// the parts of another control) keeps its text colour while disabled: a value the mode keeps from
// changing reads as any other, only its background tells it apart.
void Valores_legibles(QWidget* marco);
// True while the control is locked by Bloquea_edicion or read-only by itself (boxes of a view
// must not open their pick list or take a typed key).
bool Solo_lectura(const QWidget* control);

// A field's caption: text in the window-background colour on the workspace colour of the palette,
// the workspace colour darkened (or lightened) until the text reads at a contrast of 4.5:1.
void Etiqueta_campo(QLabel* etiqueta);
// Contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double Contraste(const QColor& a, const QColor& b);

class QAction;
class QToolBar;

// The "Botones" bar of dialogs and maintenance frames: "Acepta&r" (key Aceptar) and "Cance&lar"
// (key Cancelar), text beside the icon.
struct BarraAceptar {
    QToolBar* barra = nullptr;
    QAction* aceptar = nullptr;
    QAction* cancelar = nullptr;
};
BarraAceptar Crea_botones_aceptar(QWidget* padre, const QString& ayudaAceptar = QString(),
                                  const QString& ayudaCancelar = QString());

// The action of that key (object name) on the first of the bars that has one; null when none has.
QAction* Accion_de(std::initializer_list<QToolBar*> barras, const QString& clave);
