#pragma once
// The sales document's layout over the template's frame, made once at the design: the header's
// number box (typed for a manual series), states, customer and salesperson with their pick lists
// and the document's large total; and the tabs put in place of the lines' frame, the template's
// audit frame on its tab. It registers every box in the boxes (Cuadros_venta); what it connects
// reaches only the collaborators given, so it need not outlive the design.
#include <QString>
#include <QStringList>

#include <functional>

class Cliente_venta;
class Cuadros_venta;
class Pestanas_venta;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QWidget;

class Marco_venta {
public:
    struct Forma {
        Cuadros_venta& cuadros;
        Cliente_venta& cliente;
        Pestanas_venta& pestanas;
        QWidget* marco;                 // the template's maintenance frame
        // The template's header controls: the date (its grid is the header's), the number label,
        // the remarks, the state box and the entry's location (none on a sales line).
        QDateEdit* fecha;
        QLabel* numero;
        QPlainTextEdit* observacion;
        QComboBox* estado;
        QComboBox* ubicacion;
        QString columnaNumero;          // the number box's object name
        QStringList estados;            // the state box's items, in order
        QStringList ocultos;            // boxes (with their captions) the document does not show
        std::function<int()> modo;
    };

    explicit Marco_venta(Forma forma) : f_(std::move(forma)) {}

    void encabezado();
    void pestanas();
    // A large total under its caption at the frame's foot, after the totals already there and left
    // of Aceptar and Cancelar (the document's; a return's applicable total beside it). Its block is
    // the widget named "pie" + `nombre`.
    static QLabel* Total_pie(QWidget* marco, const QString& nombre, const QString& titulo);

private:
    Forma f_;
};
