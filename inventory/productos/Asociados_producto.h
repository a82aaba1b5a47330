#pragma once
// The products associated with the product on the form: a line per product (its code typed or
// picked with a double click, its description and units looked up), the unit and the quantity in
// that product's decimals. A stored line deleted from the grid goes at once, after the question.
#include <QObject>
#include <functional>

#include "Lineas_producto.h"

class Campos_forma;
class Detalle_grid;
class Grid;

class Asociados_producto : public QObject {
    Q_OBJECT
public:
    Asociados_producto(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre);

    Grid* grid() const;
    Detalle_grid* detalle() const { return detalle_; }
    // The company, the product and the mode the grid works for.
    std::function<QString()> empresa, producto;
    std::function<int()> modo;

    void lee();
    // Line r (from 1) after its code changed: description and units.
    void busca(int fila);
    QList<LineaAsociado> lineas() const;

private:
    Detalle_grid* detalle_;
    bool leyendo_ = false;
};
