#pragma once
// "Consulta de producto": the till's product inquiry, a new non-modal window at every call. It pops
// the product code its caller pushed and shows, from the till's copies, the product's stock by
// warehouse and location (available, reserved, in transit), its units and its associated products.
// Its search box takes a code as the till reads one (Busca_Producto_PV) when left; its list icon
// picks a product from lisPRODUCTO_PV.
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;

class conPRODUCTO_PV : public QWidget {
    Q_OBJECT
public:
    explicit conPRODUCTO_PV(QWidget* padre = nullptr);

    // The product read into the window; an unknown code empties it.
    void Consulta(const QString& producto);
    QString producto() const { return producto_; }
    QLineEdit* busqueda() const { return BUSQUEDA; }
    // 0 the stock by location, 1 the units, 2 the associated products.
    QTableWidget* tabla(int i) const;

private:
    void Busca();
    void Lista();

    QString producto_;
    QLineEdit* BUSQUEDA;
    QLabel* CODIGO_PRODUCTO;
    QLabel* DESCRIPCION_PRODUCTO;
    QList<QTableWidget*> tablas_;
};
