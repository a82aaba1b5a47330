#pragma once
// The discount devices of the customer on the form: one grid per kind (cards, fingerprints), the
// chosen kind's shown. While adding, the rows of a kind left behind are kept for the save; while
// modifying, a change of kind offers to save the shown kind's changes at once.
#include <QObject>
#include <functional>

#include "Datos_cliente.h"

class Campos_forma;
class Detalle_grid;
class Grid;
class QLabel;

class Dispositivos_cliente : public QObject {
    Q_OBJECT
public:
    // The two grids on the tab, the panel beside the general discount's box; `forma` names the
    // grids' width section.
    Dispositivos_cliente(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre);

    Grid* mostrado() const;
    QLabel* descuento() const { return descuento_; }
    QLabel* maximo() const { return maximo_; }
    // The panel: the highest active device % of the stored customer (none while adding) read
    // again, or kept, and its sum with the general discount.
    void descuentos(const QString& general, bool lee = true);
    QString tipo() const { return tipo_; }   // B cards, H fingerprints
    QList<Detalle_grid*> detalles() const { return {tarjetas_, huellas_}; }

    // The customer and the mode the grids work for.
    std::function<QString()> empresa, cliente;
    std::function<int()> modo;
    // After a stored device went or a kind was saved at once (the panel's figures change).
    std::function<void()> cambiaron;
    // Where a refusal points.
    std::function<void(const FalloCliente&)> ubica;

    // Shows a kind: while adding the rows kept of it, otherwise the stored ones.
    void muestra(const QString& tipo);
    // A new record: nothing kept, the cards shown.
    void limpia();
    // The shown kind becomes the other (False and the kind stays when the user cancels or a
    // row is refused).
    bool cambia(const QString& tipo);
    // The rows of both kinds the save writes; after it, nothing is kept.
    QList<Dispositivo> filas() const;
    void guardadas();

private:
    QList<Dispositivo> filas(const QString& tipo) const;
    bool borra();

    QLabel* descuento_;
    QLabel* maximo_;
    QString dispositivo_ = QStringLiteral("0.000");
    Detalle_grid* tarjetas_;
    Detalle_grid* huellas_;
    QString tipo_ = QStringLiteral("B");
    bool cambiadas_ = false;
    bool mostrando_ = false;
    QList<Dispositivo> guardadas_;   // another kind's rows kept for Aceptar (adding)
};
