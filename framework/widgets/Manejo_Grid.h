#pragma once
// The grid toolkit: a form defines its grid column by column, configures it in one call, keeps
// its column widths per user, adds, clears, checks and locks rows, and fills the drop-down lists
// of combo cells. Rows and columns are counted from 1.
//
// Calling order for a new grid: Limpia_columnas_grid; Define_columna_grid per column;
// Configura_grid; for combo columns Limpia_lista_combo, Agrega_lista_combo per item and
// Asigna_lista_combo with the whole-column flag. At unload Graba_anchos with the same section.
// Column and row lists are texts of numbers each followed by a comma ("1,2,3,").
#include <QColor>
#include <QString>
#include <QStringList>

#include "Manejo_combo.h"

#include "ModeloGrid.h"

class Grid;
class QTabWidget;
class QWidget;

// What the toolkit builds before a grid takes it: the column definitions (Define_columna_grid adds
// one, Configura_grid takes them) and the combo items (Agrega_lista_combo adds one,
// Asigna_lista_combo takes them). One set per program, emptied with the session (Sesion::reinicia).
struct Definiciones_grid {
    QList<ColumnaGrid> columnas;
    QString listaCombo;
};
Definiciones_grid& definicionesGrid();

void Limpia_columnas_grid();
void Define_columna_grid(const QString& titulo, const QString& ancho, bool subrayado, const QString& tipo,
                         bool negativos, const QString& largo, const QString& decimales, bool oculta, bool bloqueada,
                         const QString& alineacion, const QString& anchoCombo, bool comboEditable, bool separadorMiles,
                         const QColor& fondo, bool contrasena);
// The kind and limits a column definition gives, for a cell of its own (ModeloGrid::ponAjuste).
ModeloGrid::Columna Ajuste_celda(ColumnaGrid definicion);
void Titulo_columna_grid(int definicion, const QString& titulo, const QString& agregado);

void Configura_grid(Grid* grid, const QString& seccion, bool borde, bool negrita, bool reemplazaAlEditar,
                    bool tabMueve, bool encabezadosFila, bool alFrente, bool flechasSalen, int estiloFondo);
void Colores_grid(Grid* grid);
void Lee_anchos(Grid* grid, const QString& seccion);
void Graba_anchos(Grid* grid, const QString& seccion, bool mantieneCero);

void Limpia_grid(Grid* grid);
void Nueva_fila(Grid* grid, bool colores);
// `n` such rows at the end at once (one insertion, their cells announced once).
void Nuevas_filas(Grid* grid, int n, bool colores);
// A new last line when the active one is the last, the cell at `columnaInicio` of it made active;
// nothing while the form's mode deletes or consults.
void Agrega_fila(Grid* grid, int columnaInicio, bool colores, int modo);
void Ubica_celda(Grid* grid, int fila, int columna);
// Every cell editor open in the grids inside `ventana` (its dialogs' too) gives its value to its
// cell; a value a cell refuses stops it with "El valor ingresado no es válido en: <COLUMN>", on
// that grid. True when all were taken.
bool Termina_ediciones(const QWidget* ventana);
bool Fila_vacia(Grid* grid, int fila, bool recorta, int primera, int ultima);
bool Valida_fila(Grid* grid, int fila, const QString& columnas, bool recorta, QTabWidget* pestanas, int indicePestana,
                 bool posiciona);
void Bloquea_grid(Grid* grid, bool bloquea, const QString& columnas, const QString& filas);
// The same with the columns and rows as numbers (a form that locks its lines at every save parses
// its list once).
void Bloquea_grid(Grid* grid, bool bloquea, const QList<int>& columnas, const QList<int>& filas);

// The cell's text up to its first separator (":" when blank, written back), or all of it.
QString Codigo_celda(Grid* grid, int columna, int fila, QString& separador);
QString Codigo_celda(Grid* grid, int columna, int fila);
// Selects the cell's first item that begins with the text; none: the text itself goes in.
void Busca_combo_celda(Grid* grid, const QString& texto, int columna, int fila, const QString& sinUso = QString());
// Sets a combo cell to the item of that code (matched whole, never by prefix); a code with no item
// (an inactive one, say) goes in as it is.
void Pon_codigo_celda(Grid* grid, int columna, int fila, const QString& codigo);

// A counter grid filled again, one row a counter: its type's item in column 1, the number as read
// in column 2; the cursor goes to the header.
void Muestra_correlativos(Grid* grid, const QStringList& items, const QStringList& leidos);
// The same from a list of counters (tipo, descripcion, leido).
template <class Correlativos>
void Muestra_correlativos(Grid* grid, const Correlativos& correlativos)
{
    QStringList items, leidos;
    for (const auto& c : correlativos) {
        items << Item_codigo(c.tipo, c.descripcion);
        leidos << c.leido;
    }
    Muestra_correlativos(grid, items, leidos);
}

void Limpia_lista_combo();
void Agrega_lista_combo(const QString& codigo, const QString& texto, const QString& separador = QString());
void Asigna_lista_combo(Grid* grid, int columna, bool todaColumna, int fila, bool vacia);
