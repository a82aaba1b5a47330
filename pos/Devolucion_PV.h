#pragma once
// Tab 8 of the till's sale, "P.Mercadería": goods the customer hands back as part of the payment.
// A row is the product, its unit and quantity, the warehouse and location of the point they go
// to, their state, and the percentage of their value the till recognises. Price, stock quantity
// and the value recognised are the database's (its trigger; the % capped at the till's
// PORCENTAJE_DEVOLUCION); the form shows them beforehand through pv_precio. A complete row is
// stored when left, in Modificar only: its stored copy, found by the key it was read or stored
// with (a hidden cell), replaced in one transaction; an incomplete row stores nothing and keeps
// its stored copy. The sale's MONTO_DEVOLUCION is read back after every change.
#include <QWidget>
#include <functional>

class Grid;
class QLabel;

class Devolucion_PV : public QWidget {
    Q_OBJECT
public:
    struct Descripcion {
        std::function<QString()> secuencia;   // the sale's SECUENCIA_INGRESO
        std::function<int()> modo;
        std::function<QString()> moneda;      // the sale's currency and price level codes
        std::function<QString()> nivel;
        std::function<void(const QString&)> monto;   // MONTO_DEVOLUCION as read back
    };
    explicit Devolucion_PV(Descripcion descripcion, QWidget* padre = nullptr);

    // The sale's rows, the defaults and the value recognised.
    void Lee();
    void Habilita(int modo);
    bool Graba_Devol(int fila);
    bool Delete_Devol(int fila, bool refresca);
    void Calcula_precio(int fila);

    Grid* grid() const { return DEVOLUCION; }
    QLabel* total() const { return TOTAL_DEV; }

private:
    void Producto(int fila);
    void Ubicaciones(int fila, const QString& elegida = QString());
    void Lee_monto();
    QString Llave_fila(int fila) const;
    void Primero(int col, int fila);    // the first item of a combo cell chosen

    Descripcion d_;
    Grid* DEVOLUCION = nullptr;
    QLabel* TOTAL_DEV = nullptr;
    QString unidad_;       // the stock unit and the till's percentage, for a new product
    QString porcentaje_;
    bool leyendo_ = false;
};
