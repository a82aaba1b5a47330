#pragma once
// The capture logic of the count window, without a window: the capture line (warehouse, location,
// identifier, unit, quantity), the readings of the current warehouse and location as the grid
// shows them, and every lookup, recording and correction on the count file. The window mirrors
// the line and the readings and moves the focus where a step says.
//
// Every access opens the count file, runs one statement with bound values and closes it. A write
// comes first and the readings change only after it succeeded, so what is shown is what the file
// holds; a failure says "No se pudo grabar en el archivo de la toma física: <detalle>".
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The boxes of the capture line a step may send the focus to.
enum class Caja_toma { Ninguna, BarrasBodega, BarrasUbicacion, Identificador, Unidad, Cantidad, Descripcion };

// How a recording ended: the box to focus (beeping first when `pitido`), or, with `seleccion`, the
// barcode box whose text is selected without moving the focus.
struct Paso_toma {
    Caja_toma caja = Caja_toma::Ninguna;
    bool pitido = false;
    bool seleccion = false;
    bool registrado = false;   // the line was reset (a reading recorded, or a change refused)
};

// One reading as the grid shows it.
struct Lectura_toma {
    QString producto;
    QString descripcion;
    QString identificador;
    QString um;               // the unit shown
    QString umGuardada;       // the unit the file holds for this reading
    QString cantidad;         // "Conteo físico"
    QString etiquetas;        // "Cant.Impresión", kept on screen only
    int decimales = 0;
    QStringList unidades;     // the product's units (the reading's own when it has none)
};

struct Linea_toma {
    QString barrasBodega;
    QString bodega;
    QString barrasUbicacion;
    QString ubicacion;
    QString identificador;
    QString producto;
    QString um;
    QString cantidad = QStringLiteral("1");
    QString decimales;        // the product's quantity decimals ("5" with no identifier)
    QString descripcion;      // the product's description
    bool nuevoProducto = false;
    QString descripcionNueva; // the new product's description box
    QStringList unidades;     // the unit box's list
};

class Captura_toma {
public:
    Captura_toma(const QString& archivo, const QString& textoNuevo, int flagBitacora);

    const QString& archivo() const { return archivo_; }
    const QString& textoNuevo() const { return textoNuevo_; }

    Linea_toma linea;
    QList<Lectura_toma> lecturas;
    int activa = -1;               // the active reading (index), -1 for none
    bool cambioUbicacion = false;  // the readings must be loaded again
    bool limpiaCantidad = false;   // the next keypad digit replaces the quantity

    // The line's boxes changed by the user (the window's change handlers).
    void Cambia_barras_bodega(const QString& texto);
    void Cambia_barras_ubicacion(const QString& texto);

    // Lookups; False when the file could not be read (said once, the line left as it was read).
    bool Recuperamos_bod_ubica();
    bool Recuperamos_producto();
    bool Verifica_um();
    // Creates the line's product (code = identifier, the line's unit its only unit) unless the
    // identifier has a product by now. False after a message when it cannot.
    bool Nuevo_Producto();
    // Loads the readings of the warehouse and location while the location changed.
    bool Leer();
    // The index of the reading of that product and unit, -1 when none.
    int Encontro_dentro(const QString& producto, const QString& um) const;

    // The recording chain of Enter.
    Paso_toma Grabamos_lectura();
    void Reinicia_linea();

    // Corrections. Each returns the box to focus.
    Caja_toma Elimina_bodega();
    Caja_toma Elimina_ubicacion();
    Caja_toma Elimina_linea(int indice);
    // A unit chosen for a reading in the grid; False (the reading keeps its unit) when refused.
    bool Cambia_um(int indice, const QString& nueva);
    // The description of a product created off-line, asked in an input box.
    bool Cambia_descripcion(int indice);
    // Labels of a reading; False when refused or not printed.
    bool Imprime_etiquetas(int indice);

    // The drop-down lists.
    QStringList Lista_bodegas() const;
    QStringList Lista_ubicaciones() const;
    QStringList Lista_identificadores(const QString& texto) const;

    // The leading number of a box's text as an exact decimal ("" and "x" read "0", "12." "12").
    static QString Valor(const QString& texto);

private:
    QString archivo_;
    QString textoNuevo_;
    int flag_ = 0;
    // The identifier last said not to be found: the lookups that follow (the box left, Enter) say
    // it no more.
    QString noEncontrado_;

    bool Graba(const QString& sentencia, const QList<QVariant>& valores) const;
    QList<QList<QVariant>> Lee(const QString& consulta, const QList<QVariant>& valores, bool* ok = nullptr) const;
    QStringList Columna(const QString& consulta, const QList<QVariant>& valores, bool* ok = nullptr) const;
    QStringList Unidades(const QString& producto, bool* ok = nullptr) const;
    void Bitacora(const QString& accion, const Lectura_toma& l, const QString& confirmacion) const;
};
