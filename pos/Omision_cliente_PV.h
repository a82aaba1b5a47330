#pragma once
// The defaults of the customers added at the till, one set for the program: the company's
// PV_CLIENTE_OMISION row as texts ("S"/"N", the discount with its 3 decimals, the codes; empty
// when the company has none). Read by the customers form when it opens and on a company change,
// and by the defaults form after each save and on a company change.
#include <QString>

class Resultado;
struct Sentencia_ligada;

struct Omision_cliente_PV {
    QString exentoIva;
    QString ivaEnPrecio;
    QString descuento;
    QString moneda;
    QString nivelPrecio;
    QString pagaEnCheques;
};

const Omision_cliente_PV& Omision_cliente();
void Lee_Cliente_Omision();
// The read of Lee_Cliente_Omision, to travel with others (into `destino`), and the defaults taken
// from its rows (none when it failed or found none).
Sentencia_ligada Lectura_cliente_omision(Resultado* destino);
void Toma_cliente_omision(Resultado& rs);
// The defaults' currency as an SQL expression of the company ($1), for a read that goes with them.
QString Moneda_cliente_omision();
