#pragma once
// What a document form's member does its own way in the lines (Detalle_documento calls these, the
// template the last read's and the refresh's): the declared columns adjusted, its own entry fields,
// its checks of a line, its cells of a new row and its locks, the unit use of the product lookup,
// its steps after the lines were read, whether the columns follow the selectors, its controls where
// the keypad types as usual. The document
// template (Forma_documento) inherits it; a member overrides what it needs, each hook's default
// leaves the template's behaviour as it is.
#include <QList>
#include <QString>
#include <QtGlobal>

class QGridLayout;
class QWidget;

// A column of a document's line grid, as the member declares it: once, by name. The template, the
// reads, the saves and the member's own code find a column by its name (Forma_documento::columna),
// never by its place; the names below are those the template itself fills and reads.
struct Columna_documento {
    QString nombre;                 // "PRODUCTO"; unique among the document's columns
    QString titulo;
    QString ancho;                  // characters
    QString tipo = QStringLiteral("T");   // T text, N number, B button
    QString largo = QStringLiteral("10");
    QString decimales = QStringLiteral("0");
    bool oculta = false;
    // Locked while a document is added or changed (in Consultar and Eliminar every column is); the
    // save mark never is.
    bool bloqueada = true;
    QString lectura;                // what the lines' read gives it ("M.CODIGO_UM"); empty: nothing
    bool decimalesProducto = false; // its cells take the product's quantity decimals
    bool decimalesPrecio = false;   // its cells take the product's price decimals (the sales kind's read)
    QString texto;                  // what every line shows in it (a button's caption)
    // The user's right that shows it ("COS"): without it the column is hidden, read as Null and
    // left empty on a new line.
    QString derecho;

    // The template's own columns: the line's product, its description, unit and quantity, its
    // location and warehouse (when the lines carry them), the save mark (hidden, the last column:
    // "*" a line to write at the next acceptance), and the sales kind's line total (in the
    // document total's colours) and entry number.
    static inline const QString PRODUCTO = QStringLiteral("PRODUCTO");
    static inline const QString DESCRIPCION = QStringLiteral("DESCRIPCION");
    static inline const QString UNIDAD = QStringLiteral("UM");
    static inline const QString CANTIDAD = QStringLiteral("CANTIDAD");
    static inline const QString UBICACION = QStringLiteral("UBICACION");
    static inline const QString BODEGA = QStringLiteral("BODEGA");
    static inline const QString GRABA = QStringLiteral("GRABA");
    static inline const QString TOTAL = QStringLiteral("TOTAL");
    static inline const QString CORRELATIVO = QStringLiteral("CORRELATIVO");
};

// The grid column (from 1) of the declared column `nombre`; 0 when the lines have none.
int Posicion_columna(const QList<Columna_documento>& columnas, const QString& nombre);
// The grid columns of the template's own columns (Lineas_documento.h), by their names.
struct ColumnasLinea;
ColumnasLinea Columnas_linea(const QList<Columna_documento>& columnas);
// The grid columns locked while a document is edited ("2,3,5,"): the locked ones but the save mark.
QString Columnas_bloqueadas(const QList<Columna_documento>& columnas);

class Pasos_lineas {
public:
    using Columna = Columna_documento;

    virtual ~Pasos_lineas() = default;

protected:
    friend class Detalle_documento;

    // The declared columns before the grid takes them (a caption that follows the type, a column
    // hidden and not read without a right); the lines' read and saves use them so adjusted. Called
    // at every definition of the grid, after the columns without their right were hidden.
    virtual void Ajusta_columnas(QList<Columna>& columnas) { Q_UNUSED(columnas); }
    // Line-entry fields before the location (antes) or after the quantity, from row `fila` of the
    // entry's layout: the member adds its widgets there and moves `fila` past them. Called twice at
    // the design, before (antes) and after the template's entry boxes; Tab follows the layout.
    virtual void Controles_linea(QGridLayout* capa, int& fila, bool antes)
    {
        Q_UNUSED(capa); Q_UNUSED(fila); Q_UNUSED(antes);
    }
    // Line checks after the product, unit and location (and the declared line boxes): False keeps
    // the line out of the grid (the check showed its message and put the focus).
    virtual bool Valida_linea() { return true; }
    // A row just appended by the entry with its product's quantity decimals (the declared texts and
    // line boxes already in it): the member's own cells.
    virtual void Linea_nueva(int fila, int decimales) { Q_UNUSED(fila); Q_UNUSED(decimales); }
    // The grid's member cells locked or unlocked for `modo`, after the template locked the grid
    // by the mode.
    virtual void Bloquea_propios(int modo) { Q_UNUSED(modo); }
    // The unit use of the product lookup ("INVC", "FACT"); empty, the default: "INVE" when the
    // quantity column's caption begins with "E", else "INVS".
    virtual QString Uso_producto() const { return QString(); }
    // After the lines were read (all of them, or the saved ones alone): the member's own steps.
    virtual void Tras_leer_lineas() {}
    // Whether the grid's columns follow the selectors, so that refreshing the list defines them
    // again (Define_Grid); false: they are defined once, when the form loads.
    virtual bool Grid_por_seleccion() const { return true; }
    // The member's controls where the numeric keypad types as usual instead of into the quantity
    // (the template's own are already so: the grid, the quantity, a location chosen before the
    // product, the declared header and line boxes).
    virtual bool Teclado_propio(QWidget* foco) const { Q_UNUSED(foco); return false; }
};
