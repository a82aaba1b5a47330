#pragma once
// The product's supplier conditions on the form: a grid turned on its side (the fields down a
// frozen caption column, one column per supplier, its deletion box in the last row) under the box
// where a supplier's code is typed or picked (F4, double click) and added with "->" or Enter.
#include <QObject>
#include <functional>

#include "Lineas_producto.h"

class Campos_forma;
class Detalle_grid;
class Grid;
class QGroupBox;
class QLineEdit;
class QPushButton;

class Proveedores_producto : public QObject {
    Q_OBJECT
public:
    Proveedores_producto(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre);

    QGroupBox* marco() const { return marco_; }
    Grid* grid() const;
    Detalle_grid* detalle() const { return detalle_; }
    QLineEdit* codigo() const { return codigo_; }
    // The company, the mode and the product's quantity decimals the grid works with.
    std::function<QString()> empresa;
    std::function<int()> modo;
    int decimales = 0;

    // The box and its button work while editing with their tab in front.
    void habilita(bool habilitado);
    void limpia();
    void lee(const QString& producto);
    // Adds the supplier of the box as a new column ("->", Enter, a pick).
    void nuevaColumna();
    QList<ColumnaProveedor> columnas() const;

private:
    void columna(const QString& codigo, const QString& descripcion);

    QGroupBox* marco_;
    QLineEdit* codigo_;
    QPushButton* boton_;
    Detalle_grid* detalle_;
};
