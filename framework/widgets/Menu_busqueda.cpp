/*
 * Builds a record list's search menu and turns its entries into calls to Busca_lista. The
 * constructor makes the first search entry and the fixed tail, and defineColumnas then fits the
 * search entries to the columns. A new search, find next and edit criteria differ in the mode they
 * pass; they share columna, criterios and siguienteFila, and end by emitting buscado. The
 * definitions behind copia_ are read at every search, so they must outlive this object.
 */
#include "Menu_busqueda.h"

#include <QAction>
#include <QMenu>

#include "Busca_lista.h"
#include "ListaRegistros.h"

Menu_busqueda::Menu_busqueda(ListaRegistros* lista, const QList<ColumnaLista>* copia, QWidget* ventana)
    : QObject(ventana), lista_(lista), copia_(copia)
{
    mnuSearch = new QMenu(QStringLiteral("Búsqueda"), ventana);
    mnuSearch->setObjectName(QStringLiteral("mnuSearch"));
    auto* primera = mnuSearch->addAction(QStringLiteral("Dinámicamente las columnas"));
    primera->setObjectName(QStringLiteral("New_search1"));
    connect(primera, &QAction::triggered, this, [this] { nueva(1); });
    New_search << primera;
    Separador0 = mnuSearch->addSeparator();
    Next_search = mnuSearch->addAction(QStringLiteral("&Encontrar siguiente"));
    Next_search->setObjectName(QStringLiteral("Next_search"));
    Next_search->setShortcut(Qt::Key_F3);
    Next_search->setShortcutContext(Qt::WidgetShortcut);   // F3 is the window's key handler's
    Edit_search = mnuSearch->addAction(QStringLiteral("&Modificar criterios de busqueda"));
    Edit_search->setObjectName(QStringLiteral("Edit_search"));
    Separador1 = mnuSearch->addSeparator();
    exit_popup = mnuSearch->addAction(QStringLiteral("Regresar"));
    exit_popup->setObjectName(QStringLiteral("exit_popup"));
    connect(Next_search, &QAction::triggered, this, &Menu_busqueda::siguiente);
    connect(Edit_search, &QAction::triggered, this, &Menu_busqueda::edita);
}

void Menu_busqueda::defineColumnas(const QList<ColumnaLista>& columnas)
{
    // Entries of an earlier set of columns, and what was appended after them, go.
    const QList<QAction*> fijas = {New_search.first(), Separador0, Next_search, Edit_search, Separador1, exit_popup};
    // actions() returns a copy of the list, so removing entries inside the loop does not disturb
    // it. deleteLater keeps a removed action alive until control is back in the event loop, in
    // case its own signal is still running.
    for (QAction* a : mnuSearch->actions()) {
        if (!fijas.contains(a)) {
            mnuSearch->removeAction(a);
            a->deleteLater();
        }
    }
    New_search = {New_search.first()};
    // The first entry is reused, so three columns add two actions before Separador0; with no
    // columns it keeps its present caption.
    for (int i = 1; i <= columnas.size(); ++i) {
        if (i > New_search.size()) {
            auto* entrada = new QAction(mnuSearch);
            entrada->setObjectName(QStringLiteral("New_search%1").arg(i));
            connect(entrada, &QAction::triggered, this, [this, i] { nueva(i); });
            mnuSearch->insertAction(Separador0, entrada);
            New_search << entrada;
        }
        New_search.at(i - 1)->setText(QStringLiteral("Buscar en.: ") + columnas.at(i - 1).titulo);
    }
}

void Menu_busqueda::conectaCopia(QAction* entrada)
{
    if (!entrada)
        return;
    // The number is worked out when the entry is chosen, so it follows a later defineColumnas:
    // with five search entries it is 7.
    connect(entrada, &QAction::triggered, this, [this] { nueva(int(New_search.size()) + 2); });
    ordenaFijas();
}

void Menu_busqueda::ordenaFijas()
{
    // Entries appended after the column entries go before the fixed tail of the menu.
    for (QAction* fija : {Separador0, Next_search, Edit_search, Separador1, exit_popup}) {
        // removeAction does not delete the action, so adding it again moves it to the end and the
        // tail keeps its order.
        mnuSearch->removeAction(fija);
        mnuSearch->addAction(fija);
    }
}

void Menu_busqueda::muestra(const QPoint& global)
{
    ordenaFijas();
    Separador0->setVisible(hayCriterios());
    Next_search->setVisible(hayCriterios());
    Edit_search->setVisible(hayCriterios());
    mnuSearch->popup(global);
}

void Menu_busqueda::nueva(int columnaBuscada)
{
    // Kept in the member so that siguiente and edita work on the same column later.
    columna = columnaBuscada;
    Busca_lista(BUSQUEDA_NUEVA, *copia_, lista_, columna, criterios, siguienteFila);
    emit buscado();
}

void Menu_busqueda::siguiente()
{
    Busca_lista(BUSQUEDA_SIGUIENTE, *copia_, lista_, columna, criterios, siguienteFila);
    emit buscado();
}

void Menu_busqueda::edita()
{
    Busca_lista(BUSQUEDA_EDITA, *copia_, lista_, columna, criterios, siguienteFila);
    emit buscado();
}
