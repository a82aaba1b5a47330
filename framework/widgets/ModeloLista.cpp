/*
 * Serves the rows of a list to Qt views from one of two sources: a flat block of texts, or a query
 * result read through one function per column. Both kinds of fill pass through cambiaFilas, which
 * drops the old rows with their replaced texts, tags and ticks before the new source goes in.
 * After that celda answers for a cell, looking first at the replaced texts, then at the source in
 * use. The width of the data (ancho_) is kept apart from the number of headers, which is what the
 * views see as the column count; a column past the width shows empty text.
 */
#include "ModeloLista.h"

ModeloLista::ModeloLista(QObject* padre) : QAbstractTableModel(padre) {}

int ModeloLista::rowCount(const QModelIndex& padre) const
{
    // A table has no rows below a cell, so a valid parent answers 0.
    return padre.isValid() ? 0 : filas_;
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
    if (!indice.isValid() || indice.row() >= filas_)
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return celda(indice.row(), indice.column());
    case Qt::TextAlignmentRole:
        return indice.column() < encabezados_.size()
            ? QVariant(Alineacion_qt(encabezados_.at(indice.column()).alineacion)) : QVariant();
    case Qt::CheckStateRole:
        // An invalid value, unlike Qt::Unchecked, makes the view draw no box at all, so the other
        // columns stay plain text.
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
    if (!casillas_ || rol != Qt::CheckStateRole || indice.column() != 0 || indice.row() >= filas_)
        return false;
    // Only a full tick counts: Qt::PartiallyChecked (1) is stored as not ticked.
    const bool nueva = valor.toInt() == Qt::Checked;
    ponMarca(indice.row(), nueva);
    // The tick is stored first, so a slot that calls marcada already gets the new value.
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
    // First and last are both n because one column goes in at the end: with 3 headers the new one
    // is column 3.
    beginInsertColumns(QModelIndex(), n, n);
    encabezados_.append(encabezado);
    endInsertColumns();
}

void ModeloLista::limpiaTodo()
{
    // Columns and rows go together here, so the whole model is reset. casillas_ keeps its value.
    beginResetModel();
    encabezados_.clear();
    celdas_.clear();
    cambiadas_.clear();
    resultado_ = Resultado();
    lectores_.clear();
    ancho_ = 0;
    filas_ = 0;
    etiquetas_.clear();
    marcas_.clear();
    endResetModel();
}

void ModeloLista::cambiaFilas(int nuevas, const std::function<void()>& pon)
{
    // Rows go and come without a model reset, which would also forget the widths and the order
    // the user gave the columns.
    if (filas_ > 0) {
        beginRemoveRows(QModelIndex(), 0, filas_ - 1);
        // The count falls to 0 between the two calls, so a view reacting to the removal finds no
        // rows and celda returns before touching the old data.
        filas_ = 0;
        endRemoveRows();
    }
    etiquetas_.clear();
    marcas_.clear();
    celdas_.clear();
    cambiadas_.clear();
    resultado_ = Resultado();
    // An empty lectores_ is what makes celda read the block, so readers left from a query would
    // hide the texts of a later ponCeldas.
    lectores_.clear();
    if (nuevas > 0) {
        beginInsertRows(QModelIndex(), 0, nuevas - 1);
        // The data goes in before filas_ rises, since filas_ is the bound that lets celda reach
        // it. With no new rows, pon is not called.
        pon();
        filas_ = nuevas;
        endInsertRows();
    }
}

void ModeloLista::ponCeldas(QList<QString> celdas, int ancho)
{
    ancho_ = qMax(ancho, 0);
    // Only whole rows count: 7 cells at width 3 give 2 rows and the last cell is never shown. A
    // width of 0 gives no rows instead of a division by zero.
    const int nuevas = ancho_ > 0 ? int(celdas.size() / ancho_) : 0;
    cambiaFilas(nuevas, [&] { celdas_ = std::move(celdas); });
}

void ModeloLista::ponResultado(Resultado filas, QList<LectorCelda> lectores)
{
    ancho_ = int(lectores.size());
    const int nuevas = ancho_ > 0 ? filas.filas() : 0;
    cambiaFilas(nuevas, [&] {
        resultado_ = std::move(filas);
        lectores_ = std::move(lectores);
    });
}

void ModeloLista::ponFilas(const QList<QStringList>& filas)
{
    // The longest row sets the width and shorter ones are filled with empty texts: rows of 2 and 3
    // cells both take 3, which keeps each row at a fixed offset in the block.
    int ancho = 0;
    for (const QStringList& f : filas)
        ancho = qMax(ancho, int(f.size()));
    QList<QString> celdas;
    celdas.reserve(filas.size() * ancho);
    for (const QStringList& f : filas)
        for (int c = 0; c < ancho; ++c)
            celdas << f.value(c);
    ponCeldas(std::move(celdas), ancho);
}

void ModeloLista::limpiaFilas()
{
    ponCeldas({}, 0);
}

QString ModeloLista::celda(int fila, int columna) const
{
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= ancho_)
        return QString();
    // The key is the cell's place in the flat order: row 2, column 1 at width 4 is 9. It holds
    // only for the current width, so each fill clears these texts.
    if (!cambiadas_.isEmpty())
        if (const auto c = cambiadas_.constFind(qint64(fila) * ancho_ + columna); c != cambiadas_.cend())
            return *c;
    if (!lectores_.isEmpty()) {
        // Reading moves the result to the row, which is why resultado_ is mutable. Every read
        // places it again, so cells may be asked for in any order.
        resultado_.ir(fila);
        return lectores_.at(columna)(resultado_);
    }
    return celdas_.at(qsizetype(fila) * ancho_ + columna);
}

void ModeloLista::ponCelda(int fila, int columna, const QString& texto)
{
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= ancho_)
        return;
    cambiadas_.insert(qint64(fila) * ancho_ + columna, texto);
    emit dataChanged(index(fila, columna), index(fila, columna));
}

void ModeloLista::ponFila(int fila, const QStringList& textos)
{
    // Texts past the width are dropped, and an empty list changes nothing.
    const int n = qMin(int(textos.size()), ancho_);
    if (fila < 0 || fila >= filas_ || n == 0)
        return;
    for (int c = 0; c < n; ++c)
        cambiadas_.insert(qint64(fila) * ancho_ + c, textos.at(c));
    // One change for the row: the view repaints it once, not once per cell.
    emit dataChanged(index(fila, 0), index(fila, n - 1));
}

QStringList ModeloLista::fila(int fila) const
{
    QStringList salida;
    for (int c = 0; c < ancho_; ++c)
        salida << celda(fila, c);
    return salida;
}

QVariant ModeloLista::etiqueta(int fila) const
{
    return fila >= 0 && fila < etiquetas_.size() ? etiquetas_.at(fila) : QVariant();
}

void ModeloLista::ponEtiqueta(int fila, const QVariant& valor)
{
    if (fila < 0 || fila >= filas_)
        return;
    // The list is sized at the first tag, so until then etiqueta finds it short and returns an
    // invalid value.
    if (etiquetas_.size() < filas_)
        etiquetas_.resize(filas_);
    etiquetas_[fila] = valor;
}

void ModeloLista::ponCasillas(bool conCasillas)
{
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
    if (fila < 0 || fila >= filas_)
        return;
    // Rows added by the resize start unticked.
    if (marcas_.size() < filas_)
        marcas_.resize(filas_);
    marcas_[fila] = marca;
    const QModelIndex i = index(fila, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}
