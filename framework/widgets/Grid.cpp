#include "Grid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <utility>

#include "Medidas.h"


namespace {
QList<Grid*> gridsEnEdicion;

// A header that measures each distinct section once. The view asks for the header's size after
// every change of rows or section widths (each cell moved to after a refill lays the grid out
// again), and Qt measures every title anew each time; what a section measures depends only on its
// title, its font and the header's own font, orientation and style, none of which those changes
// touch. Headers styled by a style sheet keep their measures to themselves (a sheet's rules may
// tell one header from another); the others share theirs, keyed by their font, orientation and
// style too, so that a window made again measures the titles once measured.
QHash<QString, QSize> medidasComunes;

class Encabezado_grid : public QHeaderView {
public:
    Encabezado_grid(Qt::Orientation orientacion, QWidget* padre) : QHeaderView(orientacion, padre)
    {
        // As the view's own headers are made.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int seccion) const override
    {
        const QAbstractItemModel* m = model();
        if (!m || m->headerData(seccion, orientation(), Qt::SizeHintRole).isValid()
            || m->headerData(seccion, orientation(), Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(seccion);
        ensurePolished();
        const bool propias = testAttribute(Qt::WA_StyleSheet);
        if (!propias && encabezado_.isEmpty())
            encabezado_ = font().key() + QChar(0) + QString::number(quintptr(style()), 16)
                + (orientation() == Qt::Horizontal ? QLatin1Char('h') : QLatin1Char('v'));
        const QVariant fuente = m->headerData(seccion, orientation(), Qt::FontRole);
        const QString llave = m->headerData(seccion, orientation(), Qt::DisplayRole).toString() + QChar(0)
            + (fuente.isValid() && fuente.canConvert<QFont>() ? qvariant_cast<QFont>(fuente).key() : QString()) + QChar(0)
            + (isSortIndicatorShown() ? QLatin1Char('1') : QLatin1Char('0')) + (propias ? QString() : QChar(0) + encabezado_);
        QHash<QString, QSize>& medidas = propias ? medidas_ : medidasComunes;
        if (const auto i = medidas.constFind(llave); i != medidas.cend())
            return *i;
        const QSize medida = QHeaderView::sectionSizeFromContents(seccion);
        if (medidas.size() >= 1000)   // row numbers of ever larger grids
            medidas.clear();
        medidas.insert(llave, medida);
        return medida;
    }

    bool event(QEvent* evento) override
    {
        Olvida(evento->type());
        return QHeaderView::event(evento);
    }

    bool viewportEvent(QEvent* evento) override
    {
        Olvida(evento->type());
        return QHeaderView::viewportEvent(evento);
    }

private:
    // What a change of font or style makes stale: the header's own measures and its key. The
    // shared measures carry the font and style they were made with; a new style for the whole
    // program (a style may be made where an old one was) drops them too.
    void Olvida(QEvent::Type tipo)
    {
        if (tipo == QEvent::FontChange || tipo == QEvent::StyleChange || tipo == QEvent::LayoutDirectionChange
            || tipo == QEvent::Polish) {
            medidas_.clear();
            encabezado_.clear();
        }
        if (tipo == QEvent::ApplicationFontChange || (tipo == QEvent::StyleChange && !testAttribute(Qt::WA_StyleSheet)))
            medidasComunes.clear();
    }

    mutable QHash<QString, QSize> medidas_;
    mutable QString encabezado_;
};

} // namespace

Grid::~Grid()
{
    gridsEnEdicion.removeOne(this);
}

const QList<Grid*>& Grid::enEdicion()
{
    return gridsEnEdicion;
}

Grid::Grid(QWidget* padre) : QTableView(padre), modelo_(new ModeloGrid(this))
{
    setHorizontalHeader(new Encabezado_grid(Qt::Horizontal, this));
    setVerticalHeader(new Encabezado_grid(Qt::Vertical, this));
    setModel(modelo_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Declared row heights hold their own floor (one line of text, Pixeles_alto), not the style's.
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    connect(modelo_, &ModeloGrid::celdaEditada, this, [this](int col, int fila) { emit cambio(col, fila); });
}

int Grid::columna(const QString& nombre) const
{
    for (int c = 1; c <= modelo_->columnas(); ++c)
        if (!nombre.isEmpty() && std::as_const(*modelo_).columna(c).definicion.nombre == nombre)
            return c;
    return 0;
}

int Grid::filaActiva() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : (etiquetaFila_ > 0 ? etiquetaFila_ : 0);
}

int Grid::columnaActiva() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void Grid::ponCeldaActiva(int col, int fila)
{
    etiquetaFila_ = 0;
    const QModelIndex i = modelo_->index(fila - 1, col - 1);
    if (i.isValid())
        setCurrentIndex(i);
}

void Grid::ponCeldaEnEncabezado(int fila)
{
    restaurando_ = true;
    setCurrentIndex(QModelIndex());
    restaurando_ = false;
    etiquetaFila_ = fila;
}

namespace {
// A grid width counts characters of the grid's font (a digit's width, as the codes and amounts the
// grids hold are mostly digits and capitals) plus the cell's own margins, so that a column declared
// five characters wide shows a five-character code whole.
constexpr int MARGEN_CELDA = 10;

int Unidad(const QFontMetrics& medidas)
{
    return qMax(qMax(medidas.horizontalAdvance(QLatin1Char('0')), medidas.averageCharWidth()), 1);
}
} // namespace

double Grid::anchoColumna(int col) const
{
    const int ancho = columnWidth(col - 1);
    if (ancho <= 0)
        return 0;
    return qMax(0.0, double(ancho - MARGEN_CELDA) / Unidad(fontMetrics()));
}

void Grid::ponAnchoColumna(int col, double caracteres)
{
    setColumnWidth(col - 1, caracteres <= 0 ? 0 : qRound(caracteres * Unidad(fontMetrics())) + MARGEN_CELDA);
}

void Grid::ponAltoFila(int fila, double puntos)
{
    if (fila >= 1 && fila <= filas())
        setRowHeight(fila - 1, Pixeles_alto(qRound(puntos * TWIPS_POR_PUNTO), fontMetrics()));
}

void Grid::insertaFila(int fila)
{
    modelo_->insertaFila(fila);
    emit filaInsertada(fila);
}

void Grid::eliminaFila(int fila)
{
    if (fila < 1 || fila > filas())
        return;
    if (state() == QAbstractItemView::EditingState && currentIndex().row() == fila - 1)
        closePersistentEditor(currentIndex());
    modelo_->eliminaFila(fila);
    emit filaEliminada(fila);
}

void Grid::avisaTecla(int* tecla, Qt::KeyboardModifiers modificadores)
{
    emit teclaAbajo(tecla, modificadores);
}

void Grid::avisaCaracter(QChar* caracter)
{
    emit teclaCaracter(caracter);
}

bool Grid::edit(const QModelIndex& indice, EditTrigger disparador, QEvent* evento)
{
    const bool abrira = indice.isValid() && state() != QAbstractItemView::EditingState
        && (modelo_->flags(indice) & Qt::ItemIsEditable)
        && (disparador == QAbstractItemView::AllEditTriggers || (editTriggers() & disparador));
    if (!abrira)
        return QTableView::edit(indice, disparador, evento);
    // The form hears of the edit first: it may insert a row in front of the edited one, and the
    // typing then goes into that new row, which now has the edited row's number.
    const int col = indice.column() + 1;
    const int fila = indice.row() + 1;
    emit modoEdicion(col, fila, 1, false);
    const QModelIndex destino = modelo_->index(fila - 1, col - 1);
    if (!destino.isValid())
        return false;
    if (currentIndex() != destino)
        setCurrentIndex(destino);
    textoAlEditar_ = modelo_->texto(col, fila);
    const bool abierto = QTableView::edit(destino, disparador, evento);
    if (abierto && state() == QAbstractItemView::EditingState) {
        editando_ = destino;
        if (!gridsEnEdicion.contains(this))
            gridsEnEdicion << this;
    }
    return abierto;
}

bool Grid::terminaEdicion()
{
    if (!editando_.isValid())
        return true;
    QWidget* editor = indexWidget(editando_);
    if (!editor)
        return true;
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->view()->isVisible())
        combo->hidePopup();
    rechazado_ = false;
    commitData(editor);
    const bool aceptado = !rechazado_;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return aceptado;
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista)
{
    const QPersistentModelIndex cerrado = editando_;
    editando_ = QPersistentModelIndex();
    gridsEnEdicion.removeOne(this);
    QTableView::closeEditor(editor, pista);
    if (cerrado.isValid()) {
        const bool cambiado = modelo_->texto(cerrado.column() + 1, cerrado.row() + 1) != textoAlEditar_;
        emit modoEdicion(cerrado.column() + 1, cerrado.row() + 1, 0, cambiado);
    }
}

void Grid::currentChanged(const QModelIndex& actual, const QModelIndex& anterior)
{
    if (!restaurando_ && anterior.isValid() && actual.isValid() && actual != anterior) {
        bool cancelar = false;
        emit dejaCelda(anterior.column() + 1, anterior.row() + 1, actual.column() + 1, actual.row() + 1, &cancelar);
        if (cancelar) {
            restaurando_ = true;
            selectionModel()->setCurrentIndex(anterior, QItemSelectionModel::ClearAndSelect);
            restaurando_ = false;
            return;
        }
    }
    etiquetaFila_ = 0;
    QTableView::currentChanged(actual, anterior);
}

bool Grid::enUltimaCelda() const
{
    const QModelIndex actual = currentIndex();
    if (!actual.isValid() || actual.row() != filas() - 1)
        return false;
    int ultimaColumna = columnas() - 1;
    while (ultimaColumna > 0 && isColumnHidden(ultimaColumna))
        --ultimaColumna;
    return actual.column() >= ultimaColumna;
}

QModelIndex Grid::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores)
{
    // Leaving an editor with Tab on the last cell.
    if (accion == MoveNext && enUltimaCelda()) {
        emit avanza(true);
        return currentIndex();
    }
    return QTableView::moveCursor(accion, modificadores);
}

void Grid::keyPressEvent(QKeyEvent* evento)
{
    int tecla = evento->key();
    emit teclaAbajo(&tecla, evento->modifiers());
    if (tecla == 0) {
        evento->accept();
        return;
    }
    const QString texto = evento->text();
    if (texto.size() == 1 && texto.at(0).isPrint()) {
        QChar caracter = texto.at(0);
        emit teclaCaracter(&caracter);
        if (caracter.isNull()) {
            evento->accept();
            return;
        }
        if (caracter != texto.at(0)) {
            QKeyEvent cambiada(QEvent::KeyPress, evento->key(), evento->modifiers(), QString(caracter));
            QTableView::keyPressEvent(&cambiada);
            return;
        }
    }
    const bool sinModificador = (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    const bool tab = tecla == Qt::Key_Tab && tabKeyNavigation();
    if ((enter || tab) && sinModificador && state() != QAbstractItemView::EditingState) {
        // Enter moves on like Tab; past the last cell both are the grid's advance.
        if (enUltimaCelda()) {
            emit avanza(true);
        } else {
            const QModelIndex siguiente = QTableView::moveCursor(MoveNext, Qt::NoModifier);
            if (siguiente.isValid())
                setCurrentIndex(siguiente);
        }
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}

QAbstractItemDelegate* Grid::itemDelegateForIndex(const QModelIndex& indice) const
{
    const int col = indice.column() + 1, fila = indice.row() + 1;
    if (!indice.isValid() || col > modelo_->columnas() || fila > modelo_->filas())
        return QTableView::itemDelegateForIndex(indice);
    const ModeloGrid::TipoCelda tipo = modelo_->ajuste(col, fila).tipo;
    if (tipo == std::as_const(*modelo_).columna(col).tipo)
        return QTableView::itemDelegateForIndex(indice);
    QAbstractItemDelegate* propio = delegado(tipo);
    return propio ? propio : QTableView::itemDelegateForIndex(indice);
}

QAbstractItemDelegate* Grid::delegado(ModeloGrid::TipoCelda tipo) const
{
    QAbstractItemDelegate*& d = delegados_[int(tipo)];
    if (!d && delegadoPara)
        d = delegadoPara(tipo);
    return d;
}

void Grid::ponDelegadoColumna(int col, ModeloGrid::TipoCelda tipo)
{
    // The view disconnects a delegate set again and connects it anew (three connections by name
    // each): a grid laid out again with the same kinds keeps its columns' delegates as they are.
    QAbstractItemDelegate* d = delegado(tipo);
    if (itemDelegateForColumn(col - 1) != d)
        setItemDelegateForColumn(col - 1, d);
}

void Grid::fijaPrimeraColumna(bool fija)
{
    if (!fija) {
        delete fija_;
        fija_ = nullptr;
        return;
    }
    if (fija_)
        return;
    fija_ = new QTableView(this);
    fija_->setObjectName(QStringLiteral("columnaFija"));
    fija_->setModel(modelo_);
    fija_->setSelectionModel(selectionModel());
    fija_->setFocusPolicy(Qt::NoFocus);
    fija_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fija_->setFrameShape(QFrame::NoFrame);
    fija_->setWordWrap(false);
    fija_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fija_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fija_->setVerticalScrollMode(verticalScrollMode());
    fija_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fija_->horizontalHeader()->setHighlightSections(false);
    fija_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fija_->verticalHeader()->setMinimumSectionSize(0);
    fija_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fija_->setItemDelegateForColumn(0, itemDelegateForColumn(0));
    // It stands over the grid's own column 1 and moves down and up with it.
    connect(fija_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fija_->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ubicaColumnaFija(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, fija_, [this](int fila, int, int alto) {
        fija_->setRowHeight(fila, alto);
    });
    connect(modelo_, &QAbstractItemModel::modelReset, fija_, [this] { ubicaColumnaFija(); });
    connect(modelo_, &QAbstractItemModel::columnsInserted, fija_, [this] { ubicaColumnaFija(); });
    viewport()->stackUnder(fija_);
    fija_->show();
    ubicaColumnaFija();
}

void Grid::ubicaColumnaFija()
{
    if (!fija_)
        return;
    for (int c = 0; c < modelo_->columnCount(); ++c)
        fija_->setColumnHidden(c, c != 0);
    fija_->setItemDelegateForColumn(0, itemDelegateForColumn(0));
    fija_->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
    fija_->verticalHeader()->setVisible(verticalHeader()->isVisible());
    fija_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    fija_->verticalHeader()->setFixedWidth(verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    for (int f = 0; f < modelo_->rowCount(); ++f)
        fija_->setRowHeight(f, rowHeight(f));
    fija_->setColumnWidth(0, columnWidth(0));
    const int ancho = (verticalHeader()->isVisible() ? verticalHeader()->width() : 0) + columnWidth(0);
    fija_->setGeometry(frameWidth(), frameWidth(), ancho, viewport()->height() + horizontalHeader()->height());
    fija_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void Grid::resizeEvent(QResizeEvent* evento)
{
    QTableView::resizeEvent(evento);
    ubicaColumnaFija();
}

void Grid::updateGeometries()
{
    QTableView::updateGeometries();
    ubicaColumnaFija();
}

void Grid::agregaColumna(const ModeloGrid::Columna& columna)
{
    modelo_->agregaColumna(columna);
    const int col = modelo_->columnas();
    ponDelegadoColumna(col, columna.tipo);
    setColumnHidden(col - 1, columna.definicion.oculta);
}

void Grid::cortaColumnas(int n)
{
    // The delegates are the grid's, shared by kind: the columns cut only let theirs go.
    for (int col = qMax(n, 0); col < modelo_->columnas(); ++col)
        if (itemDelegateForColumn(col))
            setItemDelegateForColumn(col, nullptr);
    modelo_->cortaColumnas(n);
}

void Grid::mousePressEvent(QMouseEvent* evento)
{
    if (marcaConClicDerecho && evento->button() == Qt::RightButton) {
        const QModelIndex indice = indexAt(evento->position().toPoint());
        if (indice.isValid() && modelo_->flags(indice).testFlag(Qt::ItemIsUserCheckable)) {
            ponTexto(indice.column() + 1, indice.row() + 1, QStringLiteral("1"));
            return;
        }
    }
    QTableView::mousePressEvent(evento);
}
