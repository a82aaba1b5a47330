#pragma once
// A record list in report view: headers the user can drag, whole-row single selection, grid
// lines, no editing in place. Rows and columns are counted from 1, as the forms count them.
#include <QTableView>

#include "ModeloLista.h"

class ListaRegistros : public QTableView {
    Q_OBJECT
public:
    explicit ListaRegistros(QWidget* padre = nullptr);

    ModeloLista* modelo() const { return modelo_; }
    int cuenta() const { return modelo_->rowCount(); }
    int columnas() const { return modelo_->columnCount(); }
    // The selected row, 0 when none.
    int seleccionada() const;
    // Selects a row (0 clears the selection) and makes it current, without any click signal.
    void selecciona(int fila);
    void deselecciona();
    // Column 1 is the item's text, the others its sub-items.
    QString texto(int fila, int columna) const;
    // Logical column numbers (from 1) in the order the user sees them.
    QList<int> ordenVisible() const;

signals:
    // The user chose a row with the mouse or the keyboard.
    void itemClick(int fila);
    void columnClick(int columna);
    void dobleClick();
    // Right button or the context-menu key: the list's search menu, at the pointer.
    void menuBusqueda(const QPoint& global);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    ModeloLista* modelo_;
};
