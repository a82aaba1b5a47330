#pragma once
// What the branch form reads and writes besides its list: the income counters, the points of sale
// with their cash drawers, and the one save that writes a branch with all of them. Plain data in
// and out, so that the rules are tested without a window.
#include <QList>
#include <QString>
#include <QStringList>

// An income counter of the branch: the income type and the number the form read (hayFila False:
// the branch had no counter for that type) against the number in the grid.
struct Correlativo {
    QString tipo;          // code of the income type
    QString descripcion;
    bool hayFila = false;
    QString leido;         // ULTIMO_NUM_INGRESO as read
    QString numero;        // as the grid holds it; empty means 0
};

struct PuntoVenta {
    QString codigo;
    QString tipo;          // P, F or A
    QString serie;
    QString pc;
    QString responsable;
    QString estado;        // A or I
    int fila = 0;          // grid row
};

struct Gaveta {
    QString moneda;        // currency code
    QString descripcion;
    QString monto;
    int fila = 0;          // grid row
};

// The drawers the form holds for one point of sale (its ticked lines), which replace the point's
// drawers in the database when the point is saved.
struct GavetasPunto {
    QString punto;
    QList<Gaveta> gavetas;
};

// One line of the drawer panel: every currency of the company, ticked where the point has a drawer.
struct LineaGaveta {
    bool marcada = false;
    QString moneda;        // "<code padded to 5>: <description>"
    QString descripcion;
    QString monto;
};

struct DatosSucursal {
    QString empresa;
    QString codigo;
    QString nombre;
    QString nombreCorto;
    QString direccion;
    QString telefono;
    QString estado;
    QList<Correlativo> correlativos;
    QList<PuntoVenta> puntos;          // the grid's non-blank rows
    QList<GavetasPunto> gavetas;       // the drawers held for points of the grid
};

// Where a save stopped.
struct FalloSucursal {
    enum Paso { Ninguno, Transaccion, Puntos, Sucursal, Correlativo, Punto, Gaveta };
    Paso paso = Ninguno;
    int indice = -1;                   // index into the failing list
    int grupo = -1;                    // Gaveta: index into DatosSucursal::gavetas (indice: into its list)
    bool ok() const { return paso == Ninguno; }
};

// Reading.
QList<Correlativo> Lee_correlativos(const QString& empresa, const QString& sucursal);
QList<PuntoVenta> Lee_puntos(const QString& empresa, const QString& sucursal);
QStringList Series_sucursal(const QString& empresa, const QString& sucursal);
QList<LineaGaveta> Lee_gavetas(const QString& empresa, const QString& sucursal, const QString& punto,
                               const QString& monedaBase);
// The computer names a point of sale can be given: those connected now to this database, those
// already assigned and this computer's; each a valid host name, sorted, no repeats.
QStringList Nombres_equipos();

// The index of the second of two points with the same code, or -1.
int Punto_repetido(const QList<PuntoVenta>& puntos);
// "El punto de venta <código> está repetido."
QString Mensaje_punto_repetido(const QString& codigo);
QString Mensaje_correlativo_movido(const QString& tipo);

// Whether a point of sale of that function keeps cash drawers (invoicing: F or A).
bool Punto_con_gavetas(const QString& funcion);

// The branch save in the given mode (1 add, 2 delete, 3 modify), in one transaction: in Eliminar the drawers
// and points of sale of the branch, then the branch row; otherwise the branch row, the counters,
// every point of sale and the drawers held for the points saved (each such point's drawers are
// replaced; only a point that invoices gets any). A new branch (Agregar) gets a counter for every
// type with the number given; a modified one inserts its missing counters and updates a changed
// one only while it still holds the number read. Drawers held for a point that is not saved are
// not written. Any failure rolls everything back; the database's errors and the counter message
// have been shown.
FalloSucursal Graba_sucursal(const DatosSucursal& datos, int modo);
// The same steps inside a transaction the caller opened (the catalogue template's save).
FalloSucursal Graba_pasos_sucursal(const DatosSucursal& datos, int modo);

// Statements that run at once, outside any save.
bool Elimina_gavetas(const QString& empresa, const QString& sucursal, const QString& punto);
// The point of sale and its drawers, in a transaction of their own.
bool Elimina_punto(const QString& empresa, const QString& sucursal, const QString& punto);
bool Existe_punto(const QString& empresa, const QString& sucursal, const QString& punto);
