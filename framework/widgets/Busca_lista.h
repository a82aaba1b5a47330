#pragma once
// The column search of a record list: a new search, the criteria edited again, the next match,
// and the copy of the whole list to the clipboard. It works on the texts the list shows.
//
// Criteria text: value "¬" operation [ "¬" case flag ], each number with one leading blank.
// Text columns: operation 0 equal, 1 contains; case flag 1 tells upper from lower case.
// Numeric columns: 0 <, 1 <=, 2 =, 3 >=, 4 >.
#include <QList>
#include <QString>

#include "Definicion_columnas.h"
#include "frmBusqueda.h"

class ListaRegistros;

enum ModoBusqueda { BUSQUEDA_NUEVA = 0, BUSQUEDA_EDITA = 1, BUSQUEDA_SIGUIENTE = 2 };

// A search column beyond the list's columns copies the list to the clipboard instead.
void Busca_lista(int modo, const QList<ColumnaLista>& copia, ListaRegistros* lista, int& columna, QString& criterios,
                 int& siguiente);

// The number a list cell shows: blanks and thousands commas skipped, an optional sign, digits and
// one decimal point; reading stops at any other character; no leading number reads as 0.
QString Numero_celda(const QString& texto);
// Whether a cell matches the value under the operation.
bool Coincide_celda(const QString& celda, const QString& valor, int operacion, bool distingueMayusculas, bool numerica);

// The list as tab-separated text: the header captions, then each row after CR LF, columns in the
// order the user sees them.
QString Texto_lista(const ListaRegistros* lista);
void Copia_lista_portapapeles(const ListaRegistros* lista);
