/*
 * Presents rows of text to Qt views as a table with headers, an optional check box in column 0 and
 * one free tag per row. Rows, tags and marks are parallel lists joined by row number, so replacing
 * the rows drops the other two. Tags and marks stay empty until the first one is set, and their
 * readers treat a missing entry as no tag or unmarked. A click enters through setData, which
 * stores the mark with ponMarca and then tells listeners.
 */
#include "ModeloLista.h"

ModeloLista::ModeloLista(QObject* padre) : QAbstractTableModel(padre) {}

int ModeloLista::rowCount(const QModelIndex& padre) const
{
    // A table has no child rows, so a valid parent must answer 0; otherwise a view could take each
    // cell for a branch.
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloLista::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(encabezados_.size());
}

namespace {
Qt::Alignment Alineacion_qt(int alineacion)
{
    switch (alineacion) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

QVariant ModeloLista::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= filas_.size())
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return celda(indice.row(), indice.column());
    case Qt::TextAlignmentRole:
        return indice.column() < encabezados_.size()
            ? QVariant(Alineacion_qt(encabezados_.at(indice.column()).alineacion)) : QVariant();
    case Qt::CheckStateRole:
        if (casillas_ && indice.column() == 0)
            return marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

bool ModeloLista::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    // Only the user's click on a row's check box comes this way.
    if (!casillas_ || rol != Qt::CheckStateRole || indice.column() != 0 || indice.row() >= filas_.size())
        return false;
    // Qt::PartiallyChecked also counts as unmarked, because the comparison accepts just
    // Qt::Checked.
    const bool nueva = valor.toInt() == Qt::Checked;
    // The mark is stored before casillaCambiada goes out, so a listener calling marcada() reads
    // the new state. Code that calls ponMarca directly raises dataChanged but not casillaCambiada.
    ponMarca(indice.row(), nueva);
    emit casillaCambiada(indice.row(), nueva);
    return true;
}

QVariant ModeloLista::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= encabezados_.size())
        return QVariant();
    const Encabezado& e = encabezados_.at(seccion);
    switch (rol) {
    case Qt::DisplayRole: return e.titulo;
    case Qt::UserRole: return e.clave;
    case Qt::TextAlignmentRole: return QVariant(Alineacion_qt(e.alineacion));
    default: return QVariant();
    }
}

Qt::ItemFlags ModeloLista::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (casillas_ && indice.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void ModeloLista::agregaEncabezado(const Encabezado& encabezado)
{
    const int n = int(encabezados_.size());
    // Qt wants the first and last new positions before the list grows: with 3 headers already
    // there, both are 3.
    beginInsertColumns(QModelIndex(), n, n);
    encabezados_.append(encabezado);
    endInsertColumns();
}

void ModeloLista::ponFilas(QList<QStringList> filas)
{
    beginResetModel();
    filas_ = std::move(filas);
    etiquetas_.clear();
    marcas_.clear();
    endResetModel();
}

void ModeloLista::limpiaFilas()
{
    ponFilas({});
}

// Rows may be shorter than the header: column 2 of a row holding two texts gives an empty string.
QString ModeloLista::celda(int fila, int columna) const
{
    if (fila < 0 || fila >= filas_.size())
        return QString();
    const QStringList& f = filas_.at(fila);
    return columna >= 0 && columna < f.size() ? f.at(columna) : QString();
}

QVariant ModeloLista::etiqueta(int fila) const
{
    return fila >= 0 && fila < etiquetas_.size() ? etiquetas_.at(fila) : QVariant();
}

void ModeloLista::ponEtiqueta(int fila, const QVariant& valor)
{
    if (fila < 0 || fila >= filas_.size())
        return;
    // Grows to the full row count in one step, so rows between the old end and this one get empty
    // tags.
    if (etiquetas_.size() < filas_.size())
        etiquetas_.resize(filas_.size());
    etiquetas_[fila] = valor;
}

void ModeloLista::ponCasillas(bool conCasillas)
{
    // Showing or hiding the boxes changes the flags and data of column 0 in every row, hence the
    // full reset; earlier marks are lost even if the setting stays the same.
    beginResetModel();
    casillas_ = conCasillas;
    marcas_.clear();
    endResetModel();
}

bool ModeloLista::marcada(int fila) const
{
    return fila >= 0 && fila < marcas_.size() && marcas_.at(fila);
}

void ModeloLista::ponMarca(int fila, bool marca)
{
    if (fila < 0 || fila >= filas_.size())
        return;
    if (marcas_.size() < filas_.size())
        marcas_.resize(filas_.size());
    marcas_[fila] = marca;
    const QModelIndex i = index(fila, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}
