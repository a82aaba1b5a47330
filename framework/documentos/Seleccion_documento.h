#pragma once
// The selection beside a document form's list: the selectors of the documents' key (a warehouse, a
// type; each a combo of "<code>: <description>") and the state band (a box per state), above the
// list. Each is kept in the form's settings. A change refreshes the list (not while the settings are
// being applied); a selector that gives the entry's locations passes its code on. A narrow list
// puts the selectors below their captions instead of widening the window. It also tells the state
// letter of the list's selected row.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QEvent;
class QFormLayout;
class ListaRegistros;
class QSplitter;
class QWidget;

// A selector above the list: part of the documents' key.
struct Selector_documento {
    QString nombre;                 // the combo's object name, "BODEGA"; the type's is "TIPO"
    QString etiqueta;               // "Bodega "
    QString columna;                // the key column, "CODIGO_BODEGA"
    QString consulta;               // code and description of the items; $1 the company, $2 the branch
    QString configuracion;          // its setting in the form's section, "Bodega"
    bool ubicaciones = false;       // its code gives the entry's locations
    // Part of the documents' key; else it only filters the list (a till's series over its orders).
    bool llave = true;
    // The code chosen while the setting holds none (else the first item): a till's own series.
    std::function<QString()> omision;
};

// A state of the documents: its box above the list and its item in the state combo.
struct Estado_documento {
    QString letra;                  // "P"
    QString casilla;                // the box's caption and name, "Pendientes" / "Pendiente"
    QString nombre;
    QString ayuda;                  // its tooltip
    QString clave;                  // its setting in the form's section, "Pnd"
    QString omision;                // "1" ticked, "0" not, when never set
    QString texto;                  // the combo's and the list's item, "P: Pendiente"
};

// A selector's code (the text before ":", trimmed).
QString Codigo(const QComboBox* combo);
// Fills a combo with "<code>: <description>" items of a two-column query (where it names them, $1
// is the company and $2 the branch) and selects the item of the code (else the first).
void Llena_combo(QComboBox* combo, const QString& consulta, const QString& codigo);

class Seleccion_documento : public QObject {
public:
    struct Ganchos {
        std::function<void()> cambia;                               // the list refreshed
        std::function<void(const QString& bodega)> ubicaciones;     // a selector of locations changed
        std::function<QString(const QString& clave, const QString& omision)> lee;   // the form's settings
        std::function<void(const QString& clave, const QString& valor)> guarda;
        std::function<int()> columnaEstado;     // the list's column of the state's item
    };

    // Made as the left pane of `divisor`, the list `lista` below the selection. The boxes show
    // only with `conEstados`; `autorizado` is the letter of the state an authorisation leaves.
    Seleccion_documento(const QList<Selector_documento>& selectores, const QList<Estado_documento>& estados,
                        const QString& autorizado, bool conEstados, QSplitter* divisor, ListaRegistros* lista,
                        Ganchos ganchos);

    QComboBox* selector(const QString& nombre) const;
    QComboBox* tipo() const { return selector(QStringLiteral("TIPO")); }
    // A selector's code (the text before ":", trimmed); empty without that selector.
    QString codigo(const QString& nombre) const;
    // The box of a state's letter; the pending one's ("P") and the authorised one's.
    QCheckBox* casilla(const QString& letra) const;
    QCheckBox* pendiente() const { return casilla(QStringLiteral("P")); }
    QCheckBox* autorizado() const { return casilla(autorizado_); }
    const QList<QCheckBox*>& casillas() const { return casillas_; }
    // The letters of the ticked boxes.
    QStringList marcadas() const;
    // The state letter of the list's selected row, as the list was filled; empty without one.
    QString estado_fila() const;
    // The selectors that are part of the documents' key: column and code.
    QList<QPair<QString, QVariant>> llave() const;
    // The combos filled (their queries: $1 the company, $2 the branch) and the selectors and boxes
    // set from the settings, without refreshing the list.
    void llena();
    bool llenando() const { return llenando_; }
    // The selectors' codes and the boxes kept in the settings.
    void guarda() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QList<Selector_documento> d_;
    QList<Estado_documento> estados_;
    QString autorizado_;
    ListaRegistros* lista_ = nullptr;
    Ganchos g_;
    QWidget* izquierda_ = nullptr;
    QFormLayout* capa_ = nullptr;
    int ancho_ = 0;                  // the selectors' width beside their captions
    QList<QComboBox*> combos_;
    QList<QCheckBox*> casillas_;
    bool llenando_ = false;
};
