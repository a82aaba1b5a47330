#pragma once
// The search menu of a record list ("Búsqueda") and the window's search state. Shared by the
// pick lists and the catalogue forms: one "Buscar en.: <caption>" entry per column, the list
// copy to the clipboard, find next (F3) and edit criteria once a search was made, "Regresar".
#include <QList>
#include <QObject>
#include <QPoint>

#include "Definicion_columnas.h"

class ListaRegistros;
class QAction;
class QMenu;

class Menu_busqueda : public QObject {
    Q_OBJECT
public:
    // copia: the window's own copy of its list column definitions, which the search reads.
    Menu_busqueda(ListaRegistros* lista, const QList<ColumnaLista>* copia, QWidget* ventana);

    QMenu* menu() const { return mnuSearch; }
    // Entries New_search(1..n) captioned "Buscar en.: " and the column's caption; entries made for
    // an earlier definition (and the copy entry added after them) go first.
    void defineColumnas(const QList<ColumnaLista>& columnas);
    // The clipboard entry that the column layout memory appends (number of columns + 2).
    void conectaCopia(QAction* entrada);

    bool hayCriterios() const { return !criterios.isEmpty(); }
    // Shows the menu at the pointer, with find next and edit criteria only once a search exists.
    void muestra(const QPoint& global);

    void nueva(int columnaBuscada);   // New_search(i)
    void siguiente();                 // Next_search, F3
    void edita();                     // Edit_search

    // The window's search state; it outlives the menu's showing.
    int columna = 0;
    QString criterios;
    int siguienteFila = 1;

signals:
    // After every search (the row found, if any, is selected).
    void buscado();

private:
    void ordenaFijas();

    ListaRegistros* lista_;
    const QList<ColumnaLista>* copia_;
    QMenu* mnuSearch;
    QList<QAction*> New_search;
    QAction* Separador0;
    QAction* Next_search;
    QAction* Edit_search;
    QAction* Separador1;
    QAction* exit_popup;
};
