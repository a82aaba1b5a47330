#pragma once
// The till sale's reservation tab: from which warehouse and location of the point each product of
// the shown transaction is delivered. A product of the lines is chosen; its units in the lines give
// the ordered, reserved and pending figures (Cifras_linea); the stored reservations of the product
// are listed. The quantity typed is stored by the form's save (Graba, inside its transaction) through
// one call of pv_factura_reserva_graba, which passes the line's unit to the reservation's triggers and
// replaces an earlier row of the same warehouse, location, product and unit; the database checks and
// moves the stock copy. The product's figures and reservations are read in the same round trip, for
// the form to show after the commit.
// Shift+Del in the grid deletes a stored reservation after a question, in a transaction of its own.
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "Resultado.h"

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;

class Reserva_PV : public QWidget {
    Q_OBJECT
public:
    // `numero`: the shown transaction's sequence; `edita`: the form's mode edits.
    Reserva_PV(std::function<QString()> numero, std::function<bool()> edita, QWidget* padre = nullptr);

    // The lines' products read again for the shown transaction; nothing chosen.
    void Lee();
    // A stored line's correlative with its pending and reserved stock figures.
    struct Cifras_guardadas {
        QString correlativo, pendiente, reservado;
    };
    // The chosen product's units, figures and reservations read again in the same statement as
    // every stored line's figures (into `todas`, in the lines' order). False when the read failed.
    bool Lee_producto(QList<Cifras_guardadas>* todas);
    // The warehouses of the point (read once at set-up).
    void Llena_bodegas();
    void Limpia();
    void Habilita(bool edita);
    // Chooses a product of the lines (its code), as a click does.
    void Elige_producto(const QString& producto);
    // Whether a quantity to reserve was typed.
    bool Pendiente() const;
    // Stores the typed reservation; the caller's transaction holds it. False after the message.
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
    // The product's stored reservations in the grid (bodega, ubicación, UM, reserved in UM and ST).
    void Muestra_reservas(const QList<QStringList>& reservas);
    void Muestra_cifras(const QString& pedido_um, const QString& pedido_st, const QString& reservado_st,
                        const QString& pendiente_st);
    QString Codigo(const QComboBox* combo) const;
    // The read of the product's lines and reservations (Lee_producto): every line's, or the product's.
    static QString Lectura(bool todas);

    std::function<QString()> numero_;
    std::function<bool()> edita_;
    QComboBox* CODIGO_PRODUCTO;
    QComboBox* CODIGO_BODEGA;
    QComboBox* CODIGO_UBICA;
    QComboBox* UM_SOLICITADA;
    QLineEdit* CODIGO_UM;
    QLineEdit* RESERVA_UM;
    Grid* RESERVA;
    QList<QLabel*> cifras_;
    int decimales_ = 5;
    // What the last reservation stored read in its save, and of which product (Graba).
    Resultado leidaGrabada_;
    QString productoGrabado_;
};
