#pragma once
// A document's own boxes of the line-entry strip, declared: a code combo (the lines' warehouse: its
// items read by a query, its code kept in the form's settings, giving the entry's locations) above
// the location, and number boxes on one row after the quantity. A line taken carries each into its
// grid column; a box behind a user's right is hidden without it, and its column then stays empty.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Grid;
class QComboBox;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

struct Campo_linea {
    QString nombre;             // the control's object name, "BONO"; its caption's is "lbl" + nombre
    QString etiqueta;           // "Bonif :"
    QString columna;            // the name of the grid column a line takes it into
    // A combo: code and description of its items ($1 the company, $2 the branch) and its setting.
    QString consulta;
    QString configuracion;
    // A number box: its decimals (-1: the product's quantity decimals) and its length.
    int decimales = -1;
    int largo = 16;
    int digitos = 0;            // at least the width of that many digits
    QString vacio;              // what an empty box goes as; empty: the box is required
    QString derecho;            // the user's right that shows it ("COS")
};

class Campos_linea : public QObject {
    Q_OBJECT
public:
    struct Ganchos {
        std::function<int()> decimales;                      // the current product's quantity decimals
        std::function<void(const QString&)> ubicaciones;     // a warehouse chosen: its locations
        std::function<QString(const QString&)> lee;          // a setting of the form
        std::function<void(const QString&, const QString&)> guarda;
        std::function<void(QComboBox*, const QString& consulta, const QString& codigo)> llenaCombo;
        std::function<int(const QString&)> columna;          // the grid column (from 1) of a column's name
    };

    Campos_linea(QWidget* padre, QList<Campo_linea> campos, Ganchos ganchos);

    bool vacio() const { return campos_.isEmpty(); }
    // The combos (antes) or the number boxes from row `fila`; `junto` goes at the end of the boxes' row.
    void construye(QGridLayout* capa, int& fila, bool antes, const QList<QWidget*>& junto = {});
    QWidget* control(const QString& nombre) const;
    // The number box of the grid column `columna` (its name).
    QLineEdit* caja(const QString& columna) const;
    // The combos filled, their settings' items chosen.
    void llena();
    void guarda() const;
    // The user's rights of the boxes and the `otros` read again; the boxes behind one the user
    // lacks hidden.
    void lee_derechos(const QStringList& otros);
    bool permitido(const QString& derecho) const { return derecho.isEmpty() || derechos_.value(derecho); }
    void habilita(bool edita);
    void limpia();
    // The combo's code (the lines' warehouse); empty without one.
    QString bodega() const;
    bool con_combo() const;
    // The combos checked (the focus on the first empty one); then the boxes, an empty one taking its
    // `vacio` or stopping the line.
    bool valida_combos() const;
    bool valida_cajas();
    // A line just appended: each box's value into its column (empty without the right).
    void pon(Grid* grid, int fila) const;
    // Whether the keypad types as usual in the control.
    bool propio(const QWidget* foco) const;
    // A key pressed in a number box: its rule; True when taken.
    bool filtra(QObject* objeto, QEvent* evento);

private:
    int Decimales(const Campo_linea& c) const;

    QWidget* padre_;
    QList<Campo_linea> campos_;
    Ganchos g_;
    QList<QWidget*> controles_;
    QList<QLabel*> etiquetas_;
    QHash<QString, bool> derechos_;
};
