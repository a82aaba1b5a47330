#pragma once
// What a sales return reads of the invoice it names: the posted invoices a series offers, whether
// something of one is still returnable, and the lines a complete return takes. Every value bound.
#include <QList>
#include <QString>
#include <QStringList>

// An invoice of a branch and series, and the return that asks (its branch and number; an empty
// number: a return not saved yet).
struct Factura_referida {
    QString empresa;
    QString sucursal;
    QString serie;
    QString numero;
    QString devolucionSucursal;
    QString devolucion;
};

// A line of a complete return.
struct Pendiente_factura {
    QString producto;
    QString descripcion;
    QString unidad;
    QString cantidad;
};

// The numbers of the company's posted invoices of the branch and series whose number holds the
// digits typed (every one when none), in order. Anything but digits in the text is left out.
QStringList Numeros_factura(const QString& empresa, const QString& sucursal, const QString& serie, const QString& texto);

// Whether some goods of the invoice are still returnable, net of the other pending returns.
bool Devolucion_pendiente(const Factura_referida& factura);

// The goods still returnable of the invoice, one line per product and unit: a product nothing of
// which was returned or is held by another pending return comes in the invoice lines' units and
// quantities; else its returnable quantity in the stock unit. Services never.
QList<Pendiente_factura> Lineas_pendientes(const Factura_referida& factura);
