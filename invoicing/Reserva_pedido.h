#pragma once
// The order's reservation tab: from which warehouse of the branch and which location each product
// of the shown order is delivered. A product of the lines is chosen; the units it was ordered in
// give the ordered, reserved and pending figures, in the line's unit and in stock units (the
// database divides them); the product's reservations of the order's current sequence are listed.
// The reservation typed is stored by the form's save (Graba, inside its transaction): a control row
// names the order line's unit before the delete of an earlier row of the same warehouse, location,
// product and unit, and another before the insert; the database checks the stock and the line's
// pending quantity. Shift+Del in the grid deletes a stored reservation after a question, at once.
#include <QWidget>

#include <functional>

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;

class Reserva_pedido : public QWidget {
    Q_OBJECT
public:
    // `numero`: the shown order's number; `edita`: the form's mode edits.
    Reserva_pedido(std::function<QString()> numero, std::function<bool()> edita, QWidget* padre = nullptr);

    // The lines' products read again for the shown order; the product chosen before stays chosen.
    void Lee();
    // The branch's warehouses and the stock unit's name (read once at set-up).
    void Llena_bodegas();
    // Nothing chosen nor typed: the warehouse, location, product, unit and quantity emptied.
    void Limpia();
    void Habilita(bool edita);
    // Chooses a product of the lines (its code), as a click does.
    void Elige_producto(const QString& producto);
    // Whether anything of a reservation was typed (warehouse, location, unit or quantity).
    bool Pendiente() const;
    // The typed reservation complete and its unit the product's; false after the message, the
    // focus on the box to mend.
    bool Valida();
    // Stores the typed reservation; the caller's transaction holds it.
    bool Graba();
    // Deletes the stored reservation of the grid's row after the question; true when deleted.
    bool Elimina(int fila);

    QComboBox* producto() const { return CODIGO_PRODUCTO; }
    QComboBox* bodega() const { return CODIGO_BODEGA; }
    QComboBox* ubicacion() const { return CODIGO_UBICA; }
    QComboBox* unidadSolicitada() const { return UM_SOLICITADA; }
    QLineEdit* unidad() const { return CODIGO_UM; }
    QLineEdit* cantidad() const { return RESERVA_UM; }
    Grid* grid() const { return RESERVA; }
    QLabel* cifra(const QString& nombre) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Producto_elegido();
    void Bodega_elegida();
    void Unidad_elegida();
    void Lee_reservas();
    // The control row naming the order line's unit for the next statement on the reservations.
    bool Control() const;
    static QString Codigo(const QComboBox* combo);

    std::function<QString()> numero_;
    std::function<bool()> edita_;
    QComboBox* CODIGO_PRODUCTO;
    QComboBox* CODIGO_BODEGA;
    QComboBox* CODIGO_UBICA;
    QComboBox* UM_SOLICITADA;
    QLineEdit* CODIGO_UM;
    QLineEdit* RESERVA_UM;
    Grid* RESERVA;
    QLabel* CST;
    QList<QLabel*> cifras_;
    int decimales_ = 5;
};
