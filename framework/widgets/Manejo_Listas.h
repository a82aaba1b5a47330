#pragma once
// The list toolkit: the program's shared list column definitions and list order, building a
// list's headers from them, filling a list with one query built from them, selecting an item
// and handing the key cells of the chosen row to the dialog parameter stack.
//
// A window declares its columns (Limpia_columnas, one Agrega_columna each, list order "1"),
// builds its headers once (Define_columnas) and fills with Llena_lista whenever it needs rows.
// Declaring the columns of one window replaces those of every other: before filling again a
// window checks Columnas_iguales and declares its own again when it is False.
#include <QList>
#include <QString>

#include "Condicion_SQL.h"
#include "Definicion_columnas.h"
#include "Manejo_SQL.h"
#include "Medidas.h"

class ListaRegistros;
class QFontMetrics;
class QHeaderView;

// The program's shared list column definitions (records 1..N), the count of those added since the
// set was last started (a fill resets it) and the order of the next fill; emptied with the session.
struct Definiciones_lista {
    QList<ColumnaLista> columnas;
    int cuenta = 0;
    QString orden;
};
Definiciones_lista& Lista_compartida();

void Limpia_columnas();
// The first call after Limpia_columnas or after a fill starts a new set.
void Agrega_columna(const QString& expresion, const QString& titulo, int ancho, int alineacion, const QString& tipo,
                    int largo, int decimales);
// The shared list order: "1", "<n> Asc", "<n> Desc" or empty.
QString& Orden_lista();
// A click on a list's column header (from 1): sets Orden_lista and keeps in `estado` what the next
// click reverses ("<n>A" or "<n>D"; empty before the first). The first click sorts descending, a
// click on the same column reverses its order, another column sorts ascending.
void Alterna_orden(QString& estado, int columna);

// Adds one header per shared definition (existing headers stay) and sets the list's look.
// Every caller passes the view 3 (report view), the only one there is here.
void Define_columnas(ListaRegistros* lista, int vista = 3);
// True when the list's header captions, joined, equal the shared definitions' captions joined.
bool Columnas_iguales(const ListaRegistros* lista);

// "Select <expressions>  From <tabla> [Where <condicion>] [Order By <order>]", a statement of its
// own, all rows read at once under a busy cursor; then the shared count is reset and the
// window copy takes the shared definitions, whether rows came back or not. The table list and
// the condition are program text; any value in a condition comes through Texto_SQL/Numero_SQL.
void Llena_lista(ListaRegistros* lista, const QString& tabla, const QString& condicion, QList<ColumnaLista>& copia);
// The same with a caller's condition whose values travel bound.
void Llena_lista(ListaRegistros* lista, const QString& tabla, const Condicion& condicion, QList<ColumnaLista>& copia);
// The statement Llena_lista would send for the same list now, written only (nothing sent, the shared
// definitions untouched).
void Lectura_lista(const QString& tabla, const Condicion& condicion, Sentencia_ligada& consulta);
// One row of a filled list (from 1) read again: the same columns from the same table, the condition
// naming that row alone; its cells replaced as Llena_lista shows them, where it stands. False, the
// row unchanged, when the condition gives no row or several, or the query fails. Statements in
// `despues` go in the same round trip, after the row's (Consultas_propias): sent only when the row's
// is, their destinations unopened when any statement fails.
bool Relee_fila_lista(ListaRegistros* lista, int fila, const QString& tabla, const Condicion& condicion,
                      QList<ColumnaLista>& copia, const QList<Sentencia_ligada>& despues = {});
// Relee_fila_lista in two halves, for a read sent elsewhere: the row's statement with its own
// values (the columns it reads into `columnas`; the copy taken as Relee_fila_lista takes it), false
// when it cannot be written; and a result of it put in the list's row, false unless one row.
bool Lectura_fila_lista(const QString& tabla, const Condicion& condicion, Sentencia_ligada& lectura,
                        QList<ColumnaLista>& columnas, QList<ColumnaLista>& copia);
bool Pon_fila_lista(ListaRegistros* lista, int fila, Resultado& rs, const QList<ColumnaLista>& columnas);
void Copia_columnas(QList<ColumnaLista>& copia);

// The mask of a numeric column: "#" per integer digit and "." with a "0" per decimal, or the
// fixed masks of 2, 3, 5, 7 and 10 decimals.
QString Mascara_numero(int largo, int decimales);
// A cell of a numeric column as the list shows it.
QString Formato_celda_numero(const QString& valor, int largo, int decimales);

// With a move text ("n", "+n", "-n") selects by position, clamped to the list; without one,
// selects the first item whose text (dondeBuscar 0), sub-item text (1) or tag (2) begins with
// the find text (with palabraCompleta, followed by the end or a blank). Scrolls to it.
void Selecciona_item(ListaRegistros* lista, const QString& buscar, int dondeBuscar, bool palabraCompleta,
                     const QString& mover);

// Pushes the cells of the next selected row after `fila` whose column numbers the key list
// names ("1;3;"), left to right by column number. True when something was pushed.
bool Toma_seleccion(ListaRegistros* lista, int& fila, const QString& llaves, bool& encontrado);
// The column numbers of a key list, each followed by ";".
QList<int> Columnas_llave(const QString& llaves);
// The numbers of a list text, each read whole and followed by the separator ("1,2," gives 1 and 2;
// a number without its separator is not taken).
QList<int> Lista_numeros(const QString& texto, QChar separador = QLatin1Char(','));

// The move text of a list's navigation button (Selecciona_item): "Primero" "1", "Anterior" "-1",
// "Siguiente" "+1", "Ultimo" the row count; empty for any other key.
QString Mover_navegacion(const QString& clave, int cuenta);
// True when the program's shared list definitions are these, caption and expression, in order
// (no other window declared its own since).
bool Columnas_compartidas_son(const QList<ColumnaLista>& propias);
