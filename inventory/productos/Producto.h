#pragma once
// The product record as the form reads and writes it, its stock figures, and the save of a whole
// product (header and child rows) in one transaction.
#include <QList>
#include <QString>

#include "Lineas_producto.h"
#include "Manejo_SQL.h"
#include "Sesion.h"
#include "Subcodigos.h"

// The columns of IN_PRODUCTO the form shows; combos as their codes.
struct Cabecera_producto {
    QString codigo, descripcion, corta, barras, codigoProveedor, estado, tipoCosto, costoPromedio, costoActivo,
        origen, sugerencia, tpoTiempo, minTiempo, maxTiempo, tipoProducto, tipoSubcodigo, barrasSubcodigo, familia,
        subfamilia, marca, exento, descuento, compuesto;
};

// The columns of IN_PRODUCTO the form holds, declared once, in the order of the save: each names
// the form's field and its place in the record, and whether it goes as a number. The form fills
// the record from them and the save (with a window or without) takes its parameters from them.
struct Columna_producto {
    const char* columna;
    QString Cabecera_producto::*valor;
    bool numero = false;
};
const QList<Columna_producto>& Columnas_producto();

// Reads the product; False when it is not there. Without the cost right (conCostos False) the
// costs are not read at all: they stay empty.
bool Lee_cabecera(const QString& empresa, const QString& codigo, bool conCostos, Cabecera_producto* cabecera);

// The active cost goes with the save only when the user could type it: cost type 'S' and its box
// enabled. Otherwise the save keeps the stored value.
bool Pasa_costo_activo(const QString& tipoCosto, bool cajaHabilitada);
// The parameters of the product save, in the order of the save; the active cost only with pasaCosto.
ParametrosABC Parametros_producto(const QString& empresa, const Cabecera_producto& cabecera, bool pasaCosto);

// The stock figures of a product formatted with the quantity decimals of its type; a product
// without a stock row shows zeros.
struct Existencia {
    QString disponible, reserva, transito, total;
};
QString Mascara_existencia(int decimales);
Existencia Lee_existencia(const QString& empresa, const QString& producto, int decimales);

// Everything the form hands to the save.
struct Producto_a_guardar {
    int modo = MODO_CONSULTAR;   // the form's mode of the save (Agregar, Eliminar or Modificar)
    QString empresa;
    Cabecera_producto cabecera;
    bool pasaCosto = false;
    // The sub-codes are written only while their grid belongs to the product's type and brand.
    bool escribeSubcodigos = false;
    QList<Subcodigo> subcodigos;
    int nivelesTipo = 0;
    QList<LineaUM> unidades;
    QList<LineaAsociado> asociados;
    QList<ColumnaProveedor> proveedores;
    QString imagen;   // a chosen picture file not yet stored ("" none)
};

// Where a refused save points the user: the tab of the form and the grid's cell.
enum class Parte_producto { Ninguna, Cabecera, Subcodigos, Unidades, Asociados, Proveedores, Imagen };
struct Fallo_guardado {
    Parte_producto parte = Parte_producto::Ninguna;
    Celda_error celda;
};

// The save in the product's mode (producto.modo). A code ending in "*" is first replaced by its suggestion (in
// producto.cabecera.codigo). Outside mode 2 every grid is checked before anything is written (the
// message is shown); then in one transaction: the child deletions (sub-codes and associated
// products in mode 2, the use rows always, the suppliers marked or, in mode 2, all), the header,
// the sub-codes, units, associated products, suppliers and picture. The first failure undoes it all.
bool Guarda_producto(Producto_a_guardar& producto, Fallo_guardado* fallo = nullptr);
// Its steps, for a form whose template opens the transaction: the suggestion and the checks
// (before it), then inside it the child deletions, the header, and the child rows.
bool Valida_producto(Producto_a_guardar& producto, Fallo_guardado* fallo = nullptr);
bool Elimina_hijos_producto(const Producto_a_guardar& producto);
bool Guarda_cabecera_producto(const Producto_a_guardar& producto);
bool Graba_hijos_producto(const Producto_a_guardar& producto, Fallo_guardado* fallo = nullptr);
