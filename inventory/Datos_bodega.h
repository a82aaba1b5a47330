#pragma once
// What the warehouse form reads and writes besides its list: the branches, locations and movement
// counters of a warehouse, the one save that writes a warehouse with all of them, and the
// warehouse and location label runs. Plain data in and out, so that the rules are tested without
// a window.
#include <QList>
#include <QString>
#include <QStringList>

// A movement counter: the active movement type and the number the form read (hayFila False: the
// warehouse had no counter for that type) against the number in the grid.
struct CorrelativoBodega {
    QString tipo;          // code of the movement type
    QString descripcion;
    bool hayFila = false;
    QString leido;         // ULTIMO_NUM_MOVIMIENTO as read
    QString numero;        // as the grid holds it; empty means 0
};

struct Ubicacion {
    QString codigo;
    QString descripcion;
    QString barras;        // empty is Null
    QString estado;        // A or I
};

struct DatosBodega {
    QString empresa;
    QString codigo;
    QString descripcion;
    QString direccion;
    QString telefono;
    QString responsable;
    QString barras;
    QString estado;            // A or I
    QString paraFacturar;      // S or N
    QString trasladoLeido;     // ULTIMO_TRASLADO as read (a new warehouse: empty)
    QString traslado;          // as the box holds it
    QStringList sucursales;    // branch codes of the grid's non-blank rows
    QList<Ubicacion> ubicaciones;              // the grid's non-blank rows
    QList<CorrelativoBodega> correlativos;     // one per active movement type
};

// Where a save stopped.
struct FalloBodega {
    enum Paso { Ninguno, Transaccion, Detalle, Bodega, Traslado, Sucursal, Ubicacion, Correlativo };
    Paso paso = Ninguno;
    int indice = -1;           // index into the failing list
    bool ok() const { return paso == Ninguno; }
};

// Reading.
QStringList Lee_sucursales_bodega(const QString& empresa, const QString& bodega);
QList<Ubicacion> Lee_ubicaciones(const QString& empresa, const QString& bodega);
// The company's active movement types in code order, each with the warehouse's counter.
QList<CorrelativoBodega> Lee_correlativos_bodega(const QString& empresa, const QString& bodega);
// The warehouse's ULTIMO_TRASLADO; empty when there is no such warehouse.
QString Lee_traslado(const QString& empresa, const QString& bodega);
// The query of the branch's active warehouses (code, description) that a document's warehouse
// box lists.
QString Sql_bodegas_sucursal(const QString& empresa, const QString& sucursal);

// "El correlativo de <tipo> cambió mientras se editaba la bodega, vuelva a leerla." (tipo: the
// movement type's code, or "traslados").
QString Mensaje_correlativo_bodega(const QString& tipo);

// The warehouse save in the form's maintenance mode (`modo`), in one transaction: the branch rows are
// deleted in every mode; in Eliminar the locations go too, then the warehouse row. Otherwise the
// warehouse row, the transfer number, the branches (each once), the locations (inserted or
// updated by code) and the counters. A new warehouse (Agregar) takes the numbers given; a
// modified one writes a changed number only while it still holds the number read, inserts its
// missing counters and leaves untouched ones alone; a number moved or made meanwhile stops the
// whole save with its message. Any failure rolls everything back; the errors have been shown.
FalloBodega Graba_bodega(const DatosBodega& datos, int modo);
// The same steps inside the caller's transaction (the form's save).
FalloBodega Graba_pasos_bodega(const DatosBodega& datos, int modo);

// Barcode labels, one copy each through the label printing with "Datamax.txt": a title label,
// then one per active warehouse of the company in code order ("No existen bodegas activas para
// imprimir los códigos de barras" after the title when there is none).
void Imprime_CBAR_BOD(const QString& empresa);
// The active locations with a barcode of the warehouse, in code order, after a title naming the
// code as given ("No existen ubicaciones que tengan código de barras y que esten activas para poder
// imprimirlas" and no label when there is none). A run stops at the first label that does not
// print, whose message has been shown.
void Imprime_CBAR_UBI(const QString& empresa, const QString& bodega);
