#pragma once
// The product's sub-codes on the form, in the grid their type and brand call for: the value grid
// (a row per combination of the key levels, a check per value of the last one) or the free grid
// (a line per sub-code). A stored sub-code taken out of the grid (a value unticked, a free line
// deleted with Shift+Del or its level changed) goes at once, after the question.
#include <QObject>
#include <functional>

#include "Lineas_producto.h"
#include "Subcodigos.h"

class Campos_forma;
class Grid;

class Grid_subcodigos : public QObject {
    Q_OBJECT
public:
    // The grid on the tab; the product's type of sub-code, brand and barcodes are read from its fields.
    Grid_subcodigos(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre);

    // The product and the form's mode the grid works for.
    std::function<QString()> empresa, producto;
    std::function<int()> modo;

    Grid* grid() const { return grid_; }
    bool libre() const { return libre_; }
    int niveles() const { return nivelesTipo_; }
    bool pendiente = true;   // the brand or the type changed since the grid was built

    // The grid for the type and brand, the product's sub-codes read into it; without its tab
    // only emptied. False when the levels could not be read (the message shown when `avisa`).
    bool define(bool conPestana, bool avisa);
    // The sub-codes of the grid as the save writes them; the refusal and its cell otherwise.
    QList<Subcodigo> subcodigos(QString* error, Celda_error* celda) const;
    void bloquea(bool edita);

private:
    void lee();
    bool borra(const Subcodigo& s);
    void cambioLibre(int col, int fila);
    RejillaLibre::Linea linea(int fila, const QStringList& celdas) const;

    QString campo(const char* columna) const;

    Campos_forma* campos_;
    Grid* grid_;
    QString forma_;
    bool libre_ = false;
    QList<NivelSubcodigo> niveles_;
    QList<QStringList> anteriores_;   // the free grid's level cells as read, per line
    int nivelesTipo_ = 0;
    bool construyendo_ = false;       // the grid is being built or read
};
