#pragma once
// The labels of a document's products: the label button beside the line's boxes (the product
// typed with its quantity plus bonus, else the last line taken), and on each line a button with
// its count cell, which entering fills from the line's quantity plus bonus. The count is rounded
// (Cantidad_etiquetas) and the product printed by the company's barcode column (Etiquetas_producto).
#include <QObject>
#include <QString>

#include "Lineas_documento.h"

class Campos_linea;
class Entrada_linea;
class Grid;
class QLineEdit;
class QPushButton;
class QWidget;

// Where a document keeps its labels: the names of the grid's button column, its count column and
// the bonus's (the bonus's line box is the one of that column).
struct Etiquetas_documento {
    QString boton;
    QString cuenta;
    QString bono;
};

class Etiquetas_lineas : public QObject {
    Q_OBJECT
public:
    static const QString TEXTO_BOTON;   // the button's caption, "Etiq."

    // The bonus is the line's box of the bonus column.
    // `columnas` their grid columns (from 1).
    struct Posiciones {
        int boton = 0;
        int cuenta = 0;
        int bono = 0;
    };
    Etiquetas_lineas(QWidget* padre, Entrada_linea* entrada, Grid* grid, Etiquetas_documento nombres, Posiciones columnas,
                     const Campos_linea* campos);

    QPushButton* boton() const { return boton_; }
    // The label button; a line's button; the count cell of a line filled when it is still empty.
    void Imprime_entrada();
    void Imprime_linea(int fila);
    void Cuenta_linea(int fila);
    // The lines' buttons work in every mode.
    void Desbloquea() const;

private:
    Entrada_linea* entrada_;
    Grid* grid_;
    Etiquetas_documento nombres_;
    Posiciones c_;
    const Campos_linea* campos_;
    QPushButton* boton_;
};
