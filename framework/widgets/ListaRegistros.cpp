/*
 * Shows records in a table of whole-row, single selection and turns Qt's selection, mouse and
 * keyboard events into signals. The rows live in a ModeloLista created as the view's child, which
 * counts rows and columns from 0; the methods here take and return numbers from 1, with 0 for no
 * row. The mouse and key handlers let QTableView act first and then report the resulting row,
 * while selecting from code stays silent.
 */
#include "ListaRegistros.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

ListaRegistros::ListaRegistros(QWidget* padre) : QTableView(padre), modelo_(new ModeloLista(this))
{
    setObjectName(QStringLiteral("Registros"));
    setModel(modelo_);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setSortingEnabled(false);
    setFrameShape(QFrame::NoFrame);
    // Tab leaves the list for the next widget instead of walking through its cells.
    setTabKeyNavigation(false);
    // Fixed row heights keep lists of many thousand rows responsive.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The index is the logical one, so a column the user has dragged elsewhere still reports its
    // own number.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logico) { emit columnClick(logico + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit dobleClick(); });
}

int ListaRegistros::seleccionada() const
{
    // Rows are selected whole, one at most: its range names it, without testing each of its
    // cells as selectedRows does.
    const int ultima = modelo_->columnCount() - 1;
    const QItemSelection seleccion = selectionModel()->selection();
    for (const QItemSelectionRange& r : seleccion)
        if (r.isValid() && r.left() == 0 && r.right() == ultima)
            return r.top() + 1;
    // Reached when no range spans the full width; 0 then means that no row is selected.
    const QModelIndexList filas = selectionModel()->selectedRows();
    return filas.isEmpty() ? 0 : filas.first().row() + 1;
}

void ListaRegistros::selecciona(int fila)
{
    if (fila < 1 || fila > cuenta()) {
        deselecciona();
        return;
    }
    // Row 1 of the callers is row 0 of the model.
    const QModelIndex indice = modelo_->index(fila - 1, 0);
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListaRegistros::deselecciona()
{
    // This drops the selection but leaves the current index where it was.
    selectionModel()->clearSelection();
}

QString ListaRegistros::texto(int fila, int columna) const
{
    return modelo_->celda(fila - 1, columna - 1);
}

QList<int> ListaRegistros::ordenVisible() const
{
    QList<int> orden;
    const QHeaderView* h = horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual)
        orden << h->logicalIndex(visual) + 1;
    return orden;
}

void ListaRegistros::mousePressEvent(QMouseEvent* evento)
{
    QTableView::mousePressEvent(evento);
    if (evento->button() == Qt::LeftButton) {
        // A press below the last row gives an invalid index and sends no signal.
        const QModelIndex indice = indexAt(evento->position().toPoint());
        if (indice.isValid())
            emit itemClick(indice.row() + 1);
    }
}

void ListaRegistros::keyPressEvent(QKeyEvent* evento)
{
    // The row is read before and after the base class handles the key, so a key that leaves the
    // selection as it was, such as Down on the last row, sends nothing.
    const int antes = seleccionada();
    QTableView::keyPressEvent(evento);
    const int despues = seleccionada();
    if (despues != 0 && despues != antes)
        emit itemClick(despues);
}

void ListaRegistros::contextMenuEvent(QContextMenuEvent* evento)
{
    evento->accept();
    emit menuBusqueda(QCursor::pos());
}
