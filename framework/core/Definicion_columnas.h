#pragma once
// The column definitions that forms declare for their record lists and their grids. The program
// keeps one set of each (the list's in Manejo_Listas, the grid's in Manejo_Grid.h); every form
// rebuilds the set before it fills or configures.
#include <QColor>
#include <QString>

// One column of a record list.
struct ColumnaLista {
    QString expresion;      // SQL expression of the select list; also the header's key
    QString titulo;         // header text
    int ancho = 0;          // twips
    int alineacion = 0;     // 0 left, 1 right, 2 centred
    QString tipo;           // "N" numeric, anything else text
    int largo = 0;          // numeric: integer digits; text: characters
    int decimales = 0;
    bool esNumero() const { return tipo == QLatin1String("N"); }
};

// One column of a grid: the fifteen fields in the order forms pass them.
struct ColumnaGrid {
    QString titulo;
    QString ancho;              // characters of the grid's font, "10.5" allowed
    bool subrayado = false;
    QString tipo;               // L T N F B C K H M P
    bool negativos = false;     // N: negative values allowed
    QString largo;              // T max characters; N integer digits; K "0"/"1"; L "3D"; M the mask
    QString decimales;          // N decimal places
    bool oculta = false;
    bool bloqueada = false;
    QString alineacion;         // empty: the kind's default; else 0 left, 1 right, 2 centred
    QString anchoCombo;         // C: width of the drop-down list, characters
    bool comboEditable = false;
    bool separadorMiles = false;
    QColor fondo;               // invalid: the window background
    bool contrasena = false;
    QColor letra;               // invalid: the grid's text colour
    bool negrita = false;       // the text in bold (a heading or total cell)
    QString nombre;             // how code finds the column (Grid::columna); empty: by place only
};
