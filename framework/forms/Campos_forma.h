#pragma once
// The fields of a maintenance form, bound by their kind: a form declares each field once (its
// column, caption, kind, limits, tab, group and when it may be edited) and Campos_forma builds the
// labels and controls, attaches their keystroke rules, reads them from the record's row (the
// server's own values, not a list's formatted text), gives the values their save binds, clears them,
// enables them by mode and checks the required ones, showing the tab that holds each one.
//
// Kinds: text, number, date (calendar or masked), combo ("<code>: <text>" items, the code stored),
// check box, multi-line text, code box (a code with its description looked up with bound values
// and its pick list), password, login name (lower case, no blanks).
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "Manejo_Texto.h"

class Grid;
class Resultado;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// When a field may be edited, by the maintenance mode.
enum class Edicion {
    Normal,    // Agregar and Modificar
    Llave,     // Agregar only: the record's key
    Modificar, // Modificar only: a record's state (a new record is always active)
    Nunca,     // shown, never edited
    Siempre,   // every mode (a box that only the tab in front enables, say)
};

struct Campo_forma {
    enum Tipo { Texto, Numero, Fecha, FechaMascara, Combo, Casilla, Multilinea, Codigo, Contrasena, Login };
    QString columna;                // the table column; the control's name unless `control` says otherwise
    QString etiqueta;               // caption of its label, "Código :"; a check box whose caption does not end
                                    // in ":" carries it as its own text
    Tipo tipo = Texto;
    int largo = 0;                  // characters; numbers: integer digits
    int decimales = 0;
    QStringList elementos;          // Combo: "<code>: <text>" items
    bool requerido = false;
    bool noCero = false;            // a number that must not be zero
    QString mensajeCero;            // message of the zero check (the default when empty)
    bool validaLista = false;       // the combo's text must match exactly one item
    bool negativos = false;         // a number box takes a leading minus
    bool mayusculas = false;        // typed letters become upper case
    bool soloLectura = false;       // shown, never edited
    bool seGuarda = true;           // passed to the save
    QString casillaSi = QStringLiteral("1"), casillaNo = QStringLiteral("0");   // what a check box stores
    // Its list column (catalogue forms); an empty title keeps the field out of the list.
    QString titulo;
    int ancho = 1000;               // twips
    int alineacion = 0;
    QString expresion;              // SQL of the list column; the column name when empty
    bool soloLista = false;         // a list column with no field (a joined description)

    bool seLee = true;              // read with the record (a password never is)
    Edicion edicion = Edicion::Normal;
    QString pestana;                // caption of the tab that holds it; empty: outside tabs (or the first one)
    QString grupo;                  // object name of the group box that holds it
    QString tituloGrupo;            // the group's caption (the first field of the group gives it)
    int lado = 0;                   // 0 the left column of its tab, 1 the right one, 2 a row across its top
    bool alLado = false;            // beside the previous field's control, without a caption of its own
    bool soloAlFrente = false;      // enabled only while its tab is in front
    QString tabla;                  // its table when the form spans several; empty: the form's table
    QString control;                // the control's object name when it differs from the column
    QString inicial;                // what clearing the form leaves (check boxes: their opening state)
    QString ayuda;                  // tooltip of a help icon beside the caption
    bool porcentaje = false;        // a number box of a percentage
    bool miles = false;             // a number box of two decimals shown with thousands separators on leaving
    QString maximo;                 // a number box's largest value ("255"): refused typed, pasted and at the save
    // Code boxes: the description label, the lookup and the pick list.
    QString descripcion;            // object name of the description label; "des<column>" when empty
    QString consulta;               // one value; $1 is the code, $2 (when used) the selected company
    bool soloDigitos = false;       // a numeric code: digits only, saved as a number
    QString mensajeNoExiste;        // a typed code without description stops the save with it
    std::function<int()> lista;     // pushes the list's arguments and shows it (Lista_seleccion::muestra)
    bool listaEtiqueta = true;      // the caption's double click opens the list too
    int descarta = 0;               // values the list returns above the code, dropped
    // A text box typed by a number rule of its own (a Byte, a quantity's decimals), its text kept as typed.
    std::optional<ReglaNumero> regla;
    // A rule on the box's text when it loses the focus (after its rounding) and, for the box being
    // typed in, before the save's checks ("0" to empty, say).
    std::function<QString(const QString&)> alSalir;
    // Combo: the item shown when the value matches no other (a blank " "), and the value it stores.
    QString enBlanco;
    // Combo: its items read from the selected company's rows (a query of "<code>: <text>" texts,
    // $1 the company), read again when the company changes.
    QString consultaElementos;
    // Combo: the characters it may narrow to; its drop-down still shows the items whole.
    int caracteres = 0;
    // It chooses what the form shows rather than holding the record's data: usable while consulting.
    bool libre = false;
    // Code boxes: fields whose values the lookup also takes ($3, $4... after the company's $2); a
    // change of one describes the box again, and with one empty there is no description.
    QStringList consultaCon;

    QString nombre() const { return control.isEmpty() ? columna : control; }
};

class Campos_forma : public QObject {
    Q_OBJECT
public:
    enum class Disposicion { EtiquetaIzquierda, EtiquetaArriba };

    Campos_forma(QList<Campo_forma> campos, QWidget* padre);

    // Builds every field that is not list-only into the grid layout: fields of a tab go into the tab
    // widget (made on the first such field, into the layout's first row) and fields of a group into
    // its group box.
    void construye(QGridLayout* capa, Disposicion disposicion = Disposicion::EtiquetaIzquierda);

    const QList<Campo_forma>& campos() const { return campos_; }
    const Campo_forma* campo(const QString& nombre) const;
    QWidget* control(const QString& nombre) const;
    QLabel* descripcion(const QString& nombre) const;   // a code box's description
    QTabWidget* pestanas() const { return pestanas_; }
    int indicePestana(const Campo_forma& campo) const;
    QWidget* grupo(const QString& nombre) const { return grupos_.value(nombre); }
    QList<QWidget*> controles() const;
    // The row that holds the field's control (and what sits beside it).
    QHBoxLayout* linea(const QString& nombre) const;
    // The row of the field's caption (its icons sit there).
    QHBoxLayout* titulo(const QString& nombre) const { return titulos_.value(nombre); }
    QLabel* etiqueta(const QString& nombre) const { return etiquetas_.value(nombre); }
    // The combos whose items come from the company's rows, filled again (none chosen).
    void llenaElementos();

    // The text as the field shows it (a check box: its stored value; an unset date: empty).
    QString texto(const QString& nombre) const;
    // Shows a text: a combo takes the first item that begins with it.
    void ponTexto(const QString& nombre, const QString& texto);
    // Shows a value as the server wrote it: numbers with the field's decimals, dates ("YYYY-MM-DD")
    // in the user's order, a combo the item of exactly that code, a check box "t", "1" or its own
    // value; blank-padded codes lose their padding.
    void ponValor(const QString& nombre, const QString& valor);
    // The stored value: a combo's code (empty with nothing chosen), a check box's value, the text.
    QString valor(const QString& nombre) const;
    // The value a save binds, by the field's kind: a number as exact decimal text with its
    // decimals, a date field's text as a date (any other text stays a text), a check box's or
    // combo's stored code, a numeric code as a number; Null when empty.
    QVariant dato(const Campo_forma& campo) const;
    // The same value as an SQL literal, for a statement still written as text.
    QString literal(const Campo_forma& campo) const;

    // Empties every field: numbers to zero with their decimals (unless told to leave them empty),
    // check boxes and fields with an opening value to it. With a table, only that table's fields.
    void limpia(bool numerosEnCero = true, const QString& tabla = QString());
    // Enables each field by its rule for the mode.
    void habilita(int modo);

    // The required fields in declaration order, then the codes that must exist and the numbers above
    // their limit: False at the first failure, which is shown on its tab with the focus on it. A save
    // in the form's mode Eliminar checks nothing.
    bool valida(int modo);

    enum class Lectura { Leida, SinFila, Error };
    // One SELECT of the declared columns of the table's fields (`tabla` empty: the fields of no
    // table of their own), by the key columns and bound values given; with names, only those fields.
    Lectura lee(const QString& tabla, const QList<QPair<QString, QVariant>>& llave, const QString& tablaCampos = QString(),
                const QStringList& solo = QStringList());
    // The same read in two halves, for a form whose own statement reads these columns among its
    // own: the columns `lee` selects, and the fields shown from a row of the result whose column
    // `desde` is the first of them.
    QStringList columnas(const QString& tablaCampos = QString(), const QStringList& solo = QStringList()) const;
    void muestra(const Resultado& rs, int desde, const QString& tablaCampos = QString(), const QStringList& solo = QStringList());

    // A box that reads as a link (blue, underlined, a pointing hand, its tooltip on it and on its
    // caption): a double click on it or a click on its caption runs the action.
    void ponEnlace(const QString& nombre, const QString& ayuda, std::function<void()> accion);

    // A box whose change may need the user's word first (what depends on it goes): a key that
    // would change its text and a code chosen from its pick list ask the guard, and are dropped
    // when it says no.
    void ponGuardia(const QString& nombre, std::function<bool()> guardia);

    // The focus to the first field of the tab at that index that is shown and enabled; False with none.
    bool enfocaPestana(int indice);

    // Opens a code box's pick list (as a double click or F4 does) when the box is enabled.
    void abreLista(const QString& nombre);

    // Tabs in this order, made when the fields are built, those that hold no field too (their pages
    // take what the form adds to them); a tab a field names beyond them follows.
    void ponPestanas(const QStringList& titulos) { ordenPestanas_ = titulos; }
    // The page of a tab, once built.
    QWidget* pagina(const QString& titulo) const { return paginas_.value(titulo); }
    // Adds a control below the fields of a tab, above what was added before it with a stretch.
    // `titulo`: a caption above it (a label named "lbl" + the control's name).
    QWidget* agrega(const QString& pestana, QWidget* control, int estira = 1, const QString& titulo = QString());
    // A grid of the form so added, named.
    Grid* agregaGrid(const QString& pestana, const QString& nombre, const QString& titulo = QString());

    // Grids side by side below the fields of a tab, each with its caption above it (names and captions).
    QList<Grid*> agregaGrids(const QString& pestana, const QList<QPair<QString, QString>>& grids);

    // The form's own rules over its fields (what may be edited, what follows a choice): run after
    // the fields are cleared, read or enabled, and whenever one of the named fields changes.
    void ponReglas(const QStringList& nombres, std::function<void()> reglas);

signals:
    void cambiado(const QString& nombre);

private:
    void alFrente(int indice);
    void aplicaReglas();
    void ponBlanco(const Campo_forma& campo);
    QWidget* crea(const Campo_forma& campo, QWidget* padre);
    void describe(const QString& nombre);
    QGridLayout* destino(const Campo_forma& campo, QGridLayout* capa, QWidget** dueno);
    QWidget* creaPagina(QGridLayout* capa, const QString& titulo);
    QList<const Campo_forma*> leidos(const QString& tablaCampos, const QStringList& solo) const;

    QList<Campo_forma> campos_;
    QWidget* padre_;
    QHash<QString, QWidget*> controles_;
    QHash<QString, QLabel*> descripciones_;
    QHash<QString, QWidget*> grupos_;
    QHash<QString, QGridLayout*> capasGrupo_;
    QHash<QString, QWidget*> paginas_;
    QHash<QString, QHBoxLayout*> lineas_;
    QHash<QString, QHBoxLayout*> titulos_;
    QHash<QString, QLabel*> etiquetas_;
    QHash<QString, std::function<bool()>> guardias_;
    QTabWidget* pestanas_ = nullptr;
    Disposicion disposicion_ = Disposicion::EtiquetaIzquierda;
    QStringList ordenPestanas_;
    std::function<void()> reglas_;
    QStringList camposReglas_;
    bool aplicando_ = false;
};

// The fields that open most catalogues, with their list columns: the key code (upper case, 5
// characters), its description (multi-line, 80) and its short description (20).
Campo_forma Campo_codigo(const QString& columna, int largo = 5, int ancho = 705);
Campo_forma Campo_descripcion(const QString& columna, const QString& titulo = QStringLiteral("Descripción"), int ancho = 3360);
Campo_forma Campo_corta(const QString& columna, int ancho = 1440);

// The list column of a combo's stored code: "Case <column> When '<code>' Then '<item>' ... End".
QString Expresion_elementos(const QString& columna, const QStringList& elementos);

// Selects the item whose code (the text before ":") is exactly the code; with none, nothing is
// selected. Codes are never matched by their beginning ("1" never takes "10: ...").
void Pon_codigo_combo(QComboBox* combo, const QString& codigo);
// The date format of the user's short-date pattern ("dd/MM/yyyy" or "MM/dd/yyyy").
QString Formato_fecha_usuario();
