#pragma once
// "Movimientos generados por otra transacción": the stock movements the database linked to one
// document (IN_MOVIMIENTO_REFERENCIA), the document described above them. The caller pushes the
// reference type and five reference values; on acceptance the list pushes the chosen movement's
// warehouse, type and number, and the OK flag last. No movement: the message and False; one: it
// is taken at once; both before the window shows.
#include "Lista_seleccion.h"

class lisMOVXREFERENCIA : public Lista_seleccion {
public:
    lisMOVXREFERENCIA();

protected:
    void tomaArgumentos() override;
    bool alActivar() override;

private:
    QString tipo_;
    QStringList valores_;
};
