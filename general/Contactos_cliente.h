#pragma once
// The contacts of a company customer on the form: numbered in grid order; a stored one deleted
// from the grid goes at once, after the question, and the following ones move down. A right
// click prepares a mail to the selected contacts (the active one when none is selected).
#include <QObject>
#include <functional>

#include "Datos_cliente.h"

class Campos_forma;
class Detalle_grid;
class Grid;

class Contactos_cliente : public QObject {
    Q_OBJECT
public:
    Contactos_cliente(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre);

    Detalle_grid* detalle() const { return detalle_; }
    Grid* grid() const;
    // The customer the grid works for.
    std::function<QString()> empresa, cliente;

    void lee();
    QList<Contacto> filas() const;

private:
    void correo();
    Detalle_grid* detalle_;
};
