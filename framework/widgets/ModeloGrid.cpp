/*
 * Holds the grid's cells as texts and serves them to Qt's views. Its own methods count columns and
 * rows from 1 and take the column first, while Qt's indexes count from 0. A text set by code goes
 * through Como_guardado, which keeps what it cannot convert; a typed one goes through setData and
 * normaliza, which can refuse it. Both ask ajuste for the definition in force, the cell's own or
 * its column's. Rows are implicitly shared with the takes made by textos, so several writers
 * compare before they write. While a Llenado lives, changes passed to avisaCambio are gathered
 * into one rectangle and announced at the end.
 */
#include "ModeloGrid.h"

#include <QDate>
#include <optional>
#include <utility>
#include <QFont>
#include <QTime>

#include "Mascara_grid.h"
#include "Numeros.h"

namespace {

// Both ends are allowed: 1 January 3000 passes and the next day does not.
const QDate FECHA_MINIMA(1900, 1, 1);
const QDate FECHA_MAXIMA(3000, 1, 1);

using Normalizado = std::optional<QString>;

// An empty string means an accepted blank, while nullopt means the text is refused; callers must
// keep the two apart.
Normalizado Normaliza_numero(const ModeloGrid::Columna& c, const QString& texto)
{
    QString numero = texto.trimmed();
    // Commas count as grouping wherever they stand, so "1,234.5" is read as 1234.5.
    numero.remove(QLatin1Char(','));
    if (numero.isEmpty())
        return QString();
    if (!Es_numero(numero))
        return std::nullopt;
    // Rounding comes before the limits, so it is the number that would be stored that must lie
    // between minimo and maximo.
    numero = Redondea_decimal(numero, c.decimales);
    if (Compara_decimal(numero, c.minimo) < 0 || Compara_decimal(numero, c.maximo) > 0)
        return std::nullopt;
    // A small negative number can round to zero with its sign left on; "-0.00" is stored as
    // "0.00".
    if (numero.startsWith(QLatin1Char('-')) && Compara_decimal(numero, QStringLiteral("0")) == 0)
        numero.remove(0, 1);
    return numero;
}

// A date in the user's order; `limites` keeps it within 1900 to 3000.
Normalizado Normaliza_fecha(const ModeloGrid::Columna& c, const QString& texto, bool limites)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    const QStringList p = t.split(QLatin1Char('/'));
    // The year needs four characters, but day and month may have one digit: "5/3/2024" comes out
    // as "05/03/2024".
    if (p.size() != 3 || p.at(2).size() != 4)
        return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int a = p.at(0).toInt(&ok1), b = p.at(1).toInt(&ok2), anio = p.at(2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return std::nullopt;
    // QDate takes year, month, day. "05/03/2024" is 5 March when diaPrimero is set and 3 May
    // otherwise; the order is never guessed, so "13/02/2024" is refused with the month first.
    const QDate fecha(anio, c.diaPrimero ? b : a, c.diaPrimero ? a : b);
    if (!fecha.isValid() || (limites && (fecha < FECHA_MINIMA || fecha > FECHA_MAXIMA)))
        return std::nullopt;
    return fecha.toString(c.diaPrimero ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

// A date already in the cell's form (two-digit day and month, four-digit year, in the user's order)
// that names a real day: the same text, as Normaliza_fecha would write it, without splitting it.
bool Fecha_en_forma(const ModeloGrid::Columna& c, const QString& t)
{
    // The length is tested first, which keeps every later at() within the text.
    if (t.size() != 10 || t.at(2) != QLatin1Char('/') || t.at(5) != QLatin1Char('/'))
        return false;
    const auto numero = [&t](qsizetype desde, qsizetype largo, int& valor) {
        valor = 0;
        for (qsizetype i = desde; i < desde + largo; ++i) {
            const QChar d = t.at(i);
            if (d < QLatin1Char('0') || d > QLatin1Char('9'))
                return false;
            valor = valor * 10 + (d.unicode() - '0');
        }
        return true;
    };
    int a = 0, b = 0, anio = 0;
    if (!numero(0, 2, a) || !numero(3, 2, b) || !numero(6, 4, anio))
        return false;
    // Digits in the right places are not enough: "31/02/2024" has the form but names no day.
    return QDate(anio, c.diaPrimero ? b : a, c.diaPrimero ? a : b).isValid();
}

// "HH:mm"; seconds are taken only when `conSegundos` lets them go (they are zero, or typed).
Normalizado Normaliza_hora(const QString& texto, bool conSegundos)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    // One-digit hours are accepted and padded on the way out, so "7:05" becomes "07:05".
    QTime hora = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!hora.isValid()) {
        // A time column read from the database comes with its seconds, which the cell does not show.
        hora = QTime::fromString(t, QStringLiteral("H:mm:ss"));
        // For a value set by code, "07:05:30" is refused here so that Como_guardado keeps the text
        // whole; typed, it becomes "07:05".
        if (hora.isValid() && !conSegundos && hora.second() != 0)
            return std::nullopt;
    }
    if (!hora.isValid())
        return std::nullopt;
    return hora.toString(QStringLiteral("HH:mm"));
}

// The common case of a number set by code, without the general arithmetic: a plain number
// ("-?(0|[1-9][0-9]*)(.[0-9]*)?", not a negative zero) whose decimals beyond the cell's are zeros
// only, in its form with exactly the cell's decimals. Nothing when the text is any other.
std::optional<QString> Forma_simple(const QString& texto, int decimales)
{
    const qsizetype n = texto.size();
    const QChar* t = texto.constData();
    const auto digito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0;
    const bool negativo = n > 0 && t[0] == QLatin1Char('-');
    if (negativo)
        ++i;
    const qsizetype inicio = i;
    while (i < n && digito(t[i]))
        ++i;
    const qsizetype enteros = i - inicio;
    // A leading zero as in "007", or no digit before the point, is left to the general arithmetic.
    if (decimales < 0 || enteros == 0 || (enteros > 1 && t[inicio] == QLatin1Char('0')))
        return std::nullopt;
    bool cero = enteros == 1 && t[inicio] == QLatin1Char('0');
    qsizetype fraccion = 0;
    if (i < n) {
        if (t[i] != QLatin1Char('.') || i + 1 == n)
            return std::nullopt;
        for (qsizetype j = i + 1; j < n; ++j) {
            if (!digito(t[j]))
                return std::nullopt;
            // j - i is the decimal's position counted from 1. With two decimals "12.3400" passes,
            // because positions 3 and 4 are zeros, and "12.345" does not.
            if (j - i > decimales && t[j] != QLatin1Char('0'))
                return std::nullopt;
            cero = cero && t[j] == QLatin1Char('0');
        }
        fraccion = n - i - 1;
    }
    if (negativo && cero)
        return std::nullopt;
    // Already in form: the same string is returned, sharing its data instead of building a new
    // one.
    if (fraccion == decimales && (decimales > 0 || i == n))
        return texto;
    // Only zeros are cut here, as the loop has checked. With no decimals the point goes too, so
    // "12.00" becomes "12".
    if (fraccion > decimales)
        return texto.left(decimales > 0 ? i + 1 + decimales : i);
    QString forma = texto.left(i);
    forma.reserve(i + 1 + decimales);
    // For a whole number i + 1 lies past the end and mid gives an empty view, so "12" becomes
    // "12.00" with two decimals; "12.5" takes one zero and becomes "12.50".
    if (decimales > 0)
        forma.append(QLatin1Char('.')).append(QStringView(texto).mid(i + 1)).append(QString(decimales - fraccion, QLatin1Char('0')));
    return forma;
}

// A value set by code: the cell's own form of it when that form means the same value, else the
// text as it came. Limits bind typing only, so a stored value is never cut, rounded or dropped.
QString Como_guardado(const ModeloGrid::Columna& c, const QString& texto)
{
    switch (c.tipo) {
    case ModeloGrid::Numero: {
        // Most plain numbers end here; grouped, padded or otherwise unusual texts go on to the
        // slower steps below.
        if (std::optional<QString> forma = Forma_simple(texto, c.decimales))
            return *std::move(forma);
        QString numero = texto.trimmed();
        numero.remove(QLatin1Char(','));
        if (numero.isEmpty())
            return QString();
        if (!Es_numero(numero))
            return texto;
        const QString redondeado = Redondea_decimal(numero, c.decimales);
        // The rounded form is used only if it equals the value. With two decimals "1,234.5" is
        // stored as "1234.50", but "1.239" stays "1.239".
        QString forma = Compara_decimal(redondeado, numero) == 0 ? redondeado : numero;
        if (forma.startsWith(QLatin1Char('-')) && Compara_decimal(forma, QStringLiteral("0")) == 0)
            forma.remove(0, 1);
        return forma;
    }
    case ModeloGrid::Fecha:
        if (Fecha_en_forma(c, texto))
            return texto;
        return Normaliza_fecha(c, texto, false).value_or(texto);
    case ModeloGrid::Hora:
        return Normaliza_hora(texto, false).value_or(texto);
    case ModeloGrid::Casilla: {
        const QString t = texto.trimmed();
        // -1 is taken as checked, like 1. Other texts, "2" among them, are kept trimmed, and valor
        // reads those other than "1" and "2" as 0.
        if (t == QLatin1String("1") || t == QLatin1String("-1"))
            return QStringLiteral("1");
        if (t.isEmpty() || t == QLatin1String("0"))
            return QString();
        return t;
    }
    case ModeloGrid::Imagen:
        return QString();
    default:
        return texto;
    }
}

// Grouped by thousands, with the column's decimals or the value's own when it has more.
QString Miles(const QString& numero, int decimales)
{
    if (!Es_numero(numero))
        return numero;
    const int punto = int(numero.indexOf(QLatin1Char('.')));
    // The value's own decimals win when there are more of them: "1234.567" in a column with two
    // gives the mask "#,##0.000", so no digit is hidden.
    if (punto >= 0)
        decimales = qMax(decimales, int(numero.size()) - punto - 1);
    QString mascara = QStringLiteral("#,##0");
    if (decimales > 0)
        mascara += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    return Formato_numero(numero, mascara);
}

Qt::Alignment Alineacion(const ModeloGrid::Columna& c)
{
    const QString a = c.definicion.alineacion.trimmed();
    // The type sets the default side; a definition of "0", "1" or "2" overrides it, and any other
    // text leaves the default.
    Qt::Alignment horizontal = c.tipo == ModeloGrid::Numero ? Qt::AlignRight : Qt::AlignLeft;
    if (c.tipo == ModeloGrid::Casilla || c.tipo == ModeloGrid::Boton)
        horizontal = Qt::AlignHCenter;
    if (a == QLatin1String("0"))
        horizontal = Qt::AlignLeft;
    else if (a == QLatin1String("1"))
        horizontal = Qt::AlignRight;
    else if (a == QLatin1String("2"))
        horizontal = Qt::AlignHCenter;
    return horizontal | Qt::AlignVCenter;
}

} // namespace

ModeloGrid::ModeloGrid(QObject* padre) : QAbstractTableModel(padre) {}

// Fillings may nest: the counter goes up here and down in the destructor, and the outermost one
// makes the announcement. The model must outlive this object, whose destructor uses it.
ModeloGrid::Llenado::Llenado(ModeloGrid* modelo) : modelo_(modelo)
{
    ++modelo_->llenados_;
}

ModeloGrid::Llenado::~Llenado()
{
    if (--modelo_->llenados_ > 0 || modelo_->filaMinima_ < 0)
        return;
    // Rows or columns removed meanwhile are no longer announced.
    const int ultimaFila = qMin(modelo_->filaMaxima_, modelo_->filas() - 1);
    const int ultimaCol = qMin(modelo_->colMaxima_, modelo_->columnas() - 1);
    const int primeraFila = modelo_->filaMinima_, primeraCol = modelo_->colMinima_;
    // The rectangle is emptied before the signal goes out, so changes made by a slot that answers
    // it start a rectangle of their own.
    modelo_->filaMinima_ = modelo_->filaMaxima_ = modelo_->colMinima_ = modelo_->colMaxima_ = -1;
    if (primeraFila <= ultimaFila && primeraCol <= ultimaCol)
        emit modelo_->dataChanged(modelo_->index(primeraFila, primeraCol), modelo_->index(ultimaFila, ultimaCol));
}

// fila and col count from 1 and must be valid. During a filling the roles are dropped, since the
// final signal names none, which in Qt means any role may have changed. The rectangle can cover
// untouched cells: changes at rows 1 and 10 of one column announce all ten.
void ModeloGrid::avisaCambio(int fila, int col, const QList<int>& roles)
{
    if (llenados_ == 0) {
        const QModelIndex i = index(fila - 1, col - 1);
        emit dataChanged(i, i, roles);
        return;
    }
    // A negative filaMinima_ means nothing is waiting yet, so the first change sets both ends.
    if (filaMinima_ < 0) {
        filaMinima_ = filaMaxima_ = fila - 1;
        colMinima_ = colMaxima_ = col - 1;
        return;
    }
    filaMinima_ = qMin(filaMinima_, fila - 1);
    filaMaxima_ = qMax(filaMaxima_, fila - 1);
    colMinima_ = qMin(colMinima_, col - 1);
    colMaxima_ = qMax(colMaxima_, col - 1);
}

int ModeloGrid::rowCount(const QModelIndex& padre) const
{
    // A table's cells have no children, so a valid parent has no rows; columnCount answers
    // likewise.
    return padre.isValid() ? 0 : filas();
}

int ModeloGrid::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : columnas();
}

QVariant ModeloGrid::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || !valida(indice.column() + 1, indice.row() + 1))
        return QVariant();
    const int col = indice.column() + 1;
    // The definition is looked up per cell, so one with its own adjustment can differ from its
    // column in type, decimals or looks.
    const Columna& c = ajuste(col, indice.row() + 1);
    const Celda& celda = filas_.at(indice.row()).at(indice.column());
    switch (rol) {
    case Qt::DisplayRole:
        if (c.tipo == Casilla || c.tipo == Imagen)
            return QVariant();
        if (c.definicion.contrasena)
            return QString(celda.texto.size(), QLatin1Char('*'));
        // Grouping is for display alone; EditRole gives the stored text without separators.
        if (c.tipo == Numero && c.definicion.separadorMiles && !celda.texto.isEmpty())
            return Miles(celda.texto, c.decimales);
        return celda.texto;
    case Qt::EditRole:
        return celda.texto;
    case Qt::CheckStateRole:
        // Views draw a check box wherever this role has a value, so other types must answer with
        // nothing.
        if (c.tipo != Casilla)
            return QVariant();
        return valor(col, indice.row() + 1) == 1 ? Qt::Checked
            : valor(col, indice.row() + 1) == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
    case Qt::DecorationRole:
        // A picture cell shows its picture; a button cell shows it on its face.
        return (c.tipo == Imagen || c.tipo == Boton) && celda.imagen ? QVariant(*celda.imagen) : QVariant();
    case Qt::BackgroundRole:
        return celda.fondo.isValid() ? QVariant(celda.fondo) : QVariant();
    case Qt::ForegroundRole:
        return c.definicion.letra.isValid() ? QVariant(c.definicion.letra) : QVariant();
    case Qt::FontRole:
        // Only the weight: the view's own font fills in the rest.
        if (c.definicion.negrita) {
            QFont fuente;
            fuente.setBold(true);
            return fuente;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(Alineacion(c));
    default:
        return QVariant();
    }
}

// The route of what the user enters. A refusal returns false and leaves the cell as it was. Locks
// are checked here as well as in flags, because setData can be called without asking flags first.
bool ModeloGrid::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (!indice.isValid())
        return false;
    const int col = indice.column() + 1, fila = indice.row() + 1;
    if (!valida(col, fila) || bloqueada(col, fila))
        return false;
    const Columna& c = ajuste(col, fila);
    QString texto;
    if (rol == Qt::CheckStateRole && c.tipo == Casilla) {
        const int estado = valor.toInt();
        // The third state is passed on as "2", which normaliza refuses in a column without
        // tresEstados.
        texto = estado == Qt::Checked ? QStringLiteral("1") : estado == Qt::PartiallyChecked ? QStringLiteral("2") : QString();
    } else if (rol == Qt::EditRole) {
        texto = valor.toString();
        // Without free typing the user can only choose one of the items.
        if (c.tipo == Combo && !c.definicion.comboEditable && !texto.isEmpty() && !elementos(col, fila).contains(texto))
            return false;
    } else {
        return false;
    }
    // What the user types keeps the column's limits.
    const std::optional<QString> normalizado = normaliza(col, fila, texto);
    if (!normalizado)
        return false;
    filas_[fila - 1][col - 1].texto = *normalizado;
    // Views are told before celdaEditada, so its handlers find the new text already stored and
    // announced. Changes made through ponTexto do not emit celdaEditada.
    emit dataChanged(indice, indice);
    emit celdaEditada(col, fila);
    return true;
}

QVariant ModeloGrid::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Vertical)
        return rol == Qt::DisplayRole ? QVariant(seccion + 1) : QVariant();
    if (seccion < 0 || seccion >= columnas_.size())
        return QVariant();
    const ColumnaGrid& d = columnas_.at(seccion).definicion;
    if (rol == Qt::DisplayRole)
        return d.titulo;
    if (rol == Qt::FontRole && d.subrayado) {
        QFont fuente;
        fuente.setUnderline(true);
        return fuente;
    }
    return QVariant();
}

Qt::ItemFlags ModeloGrid::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = indice.column() + 1, fila = indice.row() + 1;
    // A locked cell can still be selected and stays enabled; it just cannot be edited or checked.
    if (!valida(col, fila) || bloqueada(col, fila))
        return f;
    const Columna& c = ajuste(col, fila);
    switch (c.tipo) {
    case Texto:
    case Numero:
    case Fecha:
    case Combo:
    case Hora:
    case Mascara:
    case Defecto:
        f |= Qt::ItemIsEditable;
        break;
    case Casilla:
        f |= Qt::ItemIsUserCheckable;
        if (c.tresEstados)
            f |= Qt::ItemIsUserTristate;
        break;
    default:
        break;
    }
    return f;
}

// Keeps the number of rows but replaces every cell with a new one, so texts, pictures and own
// adjustments are lost.
void ModeloGrid::defineColumnas(const QList<Columna>& columnas)
{
    beginResetModel();
    columnas_ = columnas;
    // propias_ holds copies of column definitions with other decimals. They go stale when a column
    // changes, so each method that alters columnas_ clears it; cells already using such a copy
    // keep it alive and unchanged.
    propias_.clear();
    const int n = filas();
    filas_.clear();
    for (int f = 0; f < n; ++f) {
        QList<Celda> fila;
        for (int c = 1; c <= columnas_.size(); ++c)
            fila << celdaNueva(c);
        filas_ << fila;
    }
    endResetModel();
}

void ModeloGrid::ponTitulo(int col, const QString& titulo)
{
    if (col < 1 || col > columnas())
        return;
    columnas_[col - 1].definicion.titulo = titulo;
    propias_.clear();
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

void ModeloGrid::agregaColumna(const Columna& columna)
{
    const int col = columnas() + 1;
    beginInsertColumns(QModelIndex(), col - 1, col - 1);
    // The column must be in the list before celdaNueva(col) reads its defaults for the existing
    // rows.
    columnas_ << columna;
    propias_.clear();
    for (QList<Celda>& fila : filas_)
        fila << celdaNueva(col);
    endInsertColumns();
}

// Drops the columns after the first n. Cutting five to three announces indexes 3 to 4; a negative
// n counts as 0, and an n not below the present count does nothing.
void ModeloGrid::cortaColumnas(int n)
{
    n = qMax(n, 0);
    if (n >= columnas())
        return;
    beginRemoveColumns(QModelIndex(), n, columnas() - 1);
    columnas_.resize(n);
    propias_.clear();
    for (QList<Celda>& fila : filas_)
        fila.resize(n);
    endRemoveColumns();
}

// The column's lock, items and background are copied as starting values. Changing them later in
// the cell does not touch the column.
ModeloGrid::Celda ModeloGrid::celdaNueva(int col) const
{
    Celda celda;
    celda.bloqueada = columnas_.at(col - 1).bloqueada;
    celda.elementos = columnas_.at(col - 1).elementos;
    celda.fondo = columnas_.at(col - 1).definicion.fondo;
    return celda;
}

// Grows or shrinks at the end, leaving the remaining rows as they are. Going from 3 rows to 5
// announces indexes 3 to 4; a negative n empties the grid.
void ModeloGrid::ponFilas(int n)
{
    n = qMax(n, 0);
    if (n < filas()) {
        beginRemoveRows(QModelIndex(), n, filas() - 1);
        filas_.resize(n);
        endRemoveRows();
    } else if (n > filas()) {
        beginInsertRows(QModelIndex(), filas(), n - 1);
        // Every new row is a copy of one new row made here (each is shared until a cell of it is
        // set, then copied whole at once), not made again cell by cell for each of the hundreds
        // of rows a read fills.
        QList<Celda> nueva;
        nueva.reserve(columnas());
        for (int c = 1; c <= columnas(); ++c)
            nueva << celdaNueva(c);
        while (filas() < n)
            filas_ << nueva;
        endInsertRows();
    }
}

void ModeloGrid::insertaFila(int fila)
{
    // Out-of-range positions are pulled in: with three rows, 0 inserts at the top and 9 appends as
    // row 4.
    fila = qBound(1, fila, filas() + 1);
    beginInsertRows(QModelIndex(), fila - 1, fila - 1);
    QList<Celda> nueva;
    for (int c = 1; c <= columnas(); ++c)
        nueva << celdaNueva(c);
    filas_.insert(fila - 1, nueva);
    endInsertRows();
}

void ModeloGrid::eliminaFila(int fila)
{
    if (fila < 1 || fila > filas())
        return;
    beginRemoveRows(QModelIndex(), fila - 1, fila - 1);
    filas_.removeAt(fila - 1);
    endRemoveRows();
}

QString ModeloGrid::texto(int col, int fila) const
{
    return valida(col, fila) ? filas_.at(fila - 1).at(col - 1).texto : QString();
}

// Cheap, because the lists are implicitly shared: no cell is copied until a row is written, and
// then only the model's side changes, so the take keeps its texts.
ModeloGrid::Textos ModeloGrid::textos() const
{
    Textos t;
    t.columnas = columnas();
    t.filas = filas_;
    return t;
}

QString ModeloGrid::Textos::texto(int col, int fila) const
{
    // Checked against the take's own rows, since the model may have changed size since.
    if (fila < 1 || fila > filas.size() || col < 1 || col > filas.at(fila - 1).size())
        return QString();
    return filas.at(fila - 1).at(col - 1).texto;
}

// Compares texts alone: a change of lock, colour, picture or items leaves two takes equal.
bool ModeloGrid::Textos::operator==(const Textos& otros) const
{
    if (columnas != otros.columnas || filas.size() != otros.filas.size())
        return false;
    for (qsizetype f = 0; f < filas.size(); ++f) {
        const QList<Celda>& a = filas.at(f);
        const QList<Celda>& b = otros.filas.at(f);
        if (a.size() != b.size())
            return false;
        if (a.constData() == b.constData())   // the same row, still shared
            continue;
        for (qsizetype c = 0; c < a.size(); ++c)
            if (a.at(c).texto != b.at(c).texto)
                return false;
    }
    return true;
}

// Gives the text a cell would store for typed input, an empty string for an accepted blank, or
// nullopt for a refusal. It changes nothing itself.
std::optional<QString> ModeloGrid::normaliza(int col, int fila, const QString& texto) const
{
    if (!valida(col, fila))
        return std::nullopt;
    const Columna& c = ajuste(col, fila);
    switch (c.tipo) {
    case Texto: {
        // A blank or non-numeric largo converts to 0, which means no limit.
        const int largo = c.definicion.largo.trimmed().toInt();
        if (largo > 0 && texto.size() > largo)
            return std::nullopt;
        return texto;
    }
    case Numero:
        return Normaliza_numero(c, texto);
    case Fecha:
        return Normaliza_fecha(c, texto, true);
    case Hora:
        return Normaliza_hora(texto, true);
    case Mascara: {
        QString salida;
        // In a mask column, largo holds the mask and not a length.
        if (!Cumple_mascara(c.definicion.largo, texto, &salida))
            return std::nullopt;
        return salida;
    }
    case Casilla: {
        const QString t = texto.trimmed();
        if (t == QLatin1String("1") || t == QLatin1String("-1"))
            return QStringLiteral("1");
        if (t == QLatin1String("2") && c.tresEstados)
            return QStringLiteral("2");
        if (t.isEmpty() || t == QLatin1String("0"))
            return QString();
        return std::nullopt;
    }
    case Imagen:
        return QString();
    default:
        return texto;
    }
}

// Does not look at locks, so code can fill cells the user may not edit. The change is announced
// even when the stored text stays the same.
bool ModeloGrid::ponTexto(int col, int fila, const QString& texto)
{
    if (!valida(col, fila))
        return false;
    // A row is written only when its text changes: it may be shared with a take of the texts.
    const QString nuevo = Como_guardado(ajuste(col, fila), texto);
    if (nuevo != filas_.at(fila - 1).at(col - 1).texto)
        filas_[fila - 1][col - 1].texto = nuevo;
    avisaCambio(fila, col);
    return true;
}

int ModeloGrid::valor(int col, int fila) const
{
    const QString t = texto(col, fila);
    return t == QLatin1String("1") ? 1 : t == QLatin1String("2") ? 2 : 0;
}

bool ModeloGrid::bloqueada(int col, int fila) const
{
    return valida(col, fila) && filas_.at(fila - 1).at(col - 1).bloqueada;
}

// Emits no signal; flags and setData read the lock when they are next asked.
void ModeloGrid::ponBloqueo(int col, int fila, bool bloqueo)
{
    if (valida(col, fila) && filas_.at(fila - 1).at(col - 1).bloqueada != bloqueo)
        filas_[fila - 1][col - 1].bloqueada = bloqueo;
}

// Sets every lock anew, so locks given earlier by ponBloqueo are overwritten. Both lists are
// indexed from 1: {false, false, true} locks number 2, position 0 is ignored, and numbers beyond
// the end count as unlocked.
void ModeloGrid::ponBloqueos(bool todas, const QList<bool>& columnas, const QList<bool>& filas)
{
    const auto listada = [](const QList<bool>& lista, int i) { return i < lista.size() && lista.at(i); };
    const int n = this->columnas();
    // The columns are updated too, so that rows added later start with the same column locks; row
    // locks belong to existing rows only.
    for (int c = 1; c <= n; ++c)
        if (const bool bloqueo = todas || listada(columnas, c); columnas_.at(c - 1).bloqueada != bloqueo) {
            columnas_[c - 1].bloqueada = bloqueo;
            propias_.clear();
        }
    for (int f = 1; f <= this->filas(); ++f) {
        const bool fila = todas || listada(filas, f);
        // Read through the const row (shared with a take of the texts, it stays shared), written only
        // from the first cell that differs.
        const QList<Celda>& celdas = std::as_const(filas_).at(f - 1);
        int c = 1;
        while (c <= n && celdas.at(c - 1).bloqueada == (fila || listada(columnas, c)))
            ++c;
        if (c > n)
            continue;
        QList<Celda>& propias = filas_[f - 1];
        // Cells before c already have the right lock, so writing starts where the scan stopped.
        for (; c <= n; ++c)
            propias[c - 1].bloqueada = fila || listada(columnas, c);
    }
}

QColor ModeloGrid::fondo(int col, int fila) const
{
    return valida(col, fila) ? filas_.at(fila - 1).at(col - 1).fondo : QColor();
}

void ModeloGrid::ponFondo(int col, int fila, const QColor& color)
{
    if (!valida(col, fila))
        return;
    // An invalid colour is stored as it is, and data then gives no background, which leaves the
    // view's own.
    filas_[fila - 1][col - 1].fondo = color;
    avisaCambio(fila, col, {Qt::BackgroundRole});
}

QStringList ModeloGrid::elementos(int col, int fila) const
{
    return valida(col, fila) ? filas_.at(fila - 1).at(col - 1).elementos : QStringList();
}

// These are the choices setData checks for a combo without free typing; the text already in the
// cell is not checked against them.
void ModeloGrid::ponElementos(int col, int fila, const QStringList& elementos)
{
    if (valida(col, fila))
        filas_[fila - 1][col - 1].elementos = elementos;
}

QPixmap ModeloGrid::imagen(int col, int fila) const
{
    if (!valida(col, fila))
        return QPixmap();
    const std::shared_ptr<const QPixmap>& imagen = filas_.at(fila - 1).at(col - 1).imagen;
    return imagen ? *imagen : QPixmap();
}

void ModeloGrid::ponImagen(int col, int fila, const QPixmap& imagen)
{
    if (!valida(col, fila))
        return;
    // A null picture is stored as no pointer, so data returns no decoration for it.
    filas_[fila - 1][col - 1].imagen = imagen.isNull() ? nullptr : std::make_shared<const QPixmap>(imagen);
    avisaCambio(fila, col, {Qt::DecorationRole});
}

// Returns a reference into the model, so it must not be kept across a change to the cell or the
// columns. col must be valid, as the fallback reads the column without a check.
const ModeloGrid::Columna& ModeloGrid::ajuste(int col, int fila) const
{
    if (valida(col, fila))
        if (const auto& propia = filas_.at(fila - 1).at(col - 1).propia)
            return *propia;
    return columnas_.at(col - 1);
}

void ModeloGrid::ponAjuste(int col, int fila, const Columna& ajuste)
{
    if (!valida(col, fila))
        return;
    Celda& celda = filas_[fila - 1][col - 1];
    celda.propia = std::make_shared<const Columna>(ajuste);
    // The present text is put in the new definition's form, where that keeps its value.
    celda.texto = Como_guardado(ajuste, celda.texto);
    avisaCambio(fila, col);
}

// Gives one cell its own decimals. A text "12.5" becomes "12.500" with three decimals; asking for
// none afterwards leaves "12.500", because rounding would change the value.
void ModeloGrid::ponDecimales(int col, int fila, int decimales)
{
    if (!valida(col, fila))
        return;
    // A cell of its own with those decimals already: its text in their form, the row written only
    // when that changes it.
    const Celda& actual = filas_.at(fila - 1).at(col - 1);
    if (actual.propia && actual.propia->decimales == decimales) {
        const QString texto = Como_guardado(*actual.propia, actual.texto);
        if (texto != actual.texto)
            filas_[fila - 1][col - 1].texto = texto;
        avisaCambio(fila, col);
        return;
    }
    if (actual.propia) {
        // The definition may be shared with other cells, so a copy is changed and only this cell
        // is moved to it.
        Columna propia = *actual.propia;
        propia.decimales = decimales;
        ponAjuste(col, fila, propia);
        return;
    }
    // A cell that follows its column takes the column with those decimals, one made for all the
    // cells that ask for the same (a read of many lines gives each line's cells their decimals).
    std::shared_ptr<const Columna>& comun = propias_[quint64(quint32(col)) << 32 | quint32(decimales)];
    if (!comun) {
        Columna propia = columnas_.at(col - 1);
        propia.decimales = decimales;
        comun = std::make_shared<const Columna>(std::move(propia));
    }
    // Taking a writable cell may copy a shared row, so actual is not read past this point.
    Celda& celda = filas_[fila - 1][col - 1];
    celda.propia = comun;
    celda.texto = Como_guardado(*comun, celda.texto);
    avisaCambio(fila, col);
}

void ModeloGrid::ponDecimalesColumna(int col, int decimales)
{
    if (col < 1 || col > columnas())
        return;
    if (columnas_.at(col - 1).decimales != decimales) {
        columnas_[col - 1].decimales = decimales;
        propias_.clear();
    }
    for (int f = 1; f <= filas(); ++f) {
        Celda& celda = filas_[f - 1][col - 1];
        // Cells with their own definition keep their decimals and text; the others follow the
        // column.
        if (!celda.propia)
            celda.texto = Como_guardado(columnas_.at(col - 1), celda.texto);
    }
    // One signal covers the whole column, sent at once even during a filling. Without rows there
    // is no valid index to announce.
    if (filas() > 0)
        emit dataChanged(index(0, col - 1), index(filas() - 1, col - 1));
}
