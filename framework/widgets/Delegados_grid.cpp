/*
 * Edits and paints the grid's cells, with a delegate class per cell kind. The view asks the
 * delegate for an editor, has it filled and, on leaving, has its text written to the model.
 * Filling an editor must end by noting the text it shows, because writing back compares with that
 * note to tell whether the user changed something. Keys pass through a shared event filter that
 * lets the grid change or swallow them first. Qt's indexes count columns and rows from 0 and the
 * grid from 1, hence the + 1 in the calls between them.
 */
#include "Delegados_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include "Grid.h"
#include "Mascara_grid.h"
#include "Numeros.h"

namespace {
// The editor's text as it opened, kept on the editor.
const char* const TEXTO_INICIAL = "qevTextoInicial";
} // namespace

ValidadorNumero::ValidadorNumero(int enteros, int decimales, const QString& minimo, const QString& maximo,
                                 QObject* padre)
    : QValidator(padre), enteros_(enteros), decimales_(decimales), minimo_(minimo), maximo_(maximo)
{
}

// Commas are ignored in the checks and stay in the typed text. A minus sign is taken only when the
// lower limit is negative. Invalid makes the line edit refuse the keystroke, while Intermediate
// lets typing go on from a text that is not yet a number, such as an empty box or a lone minus.
QValidator::State ValidadorNumero::validate(QString& entrada, int&) const
{
    const bool negativos = minimo_.startsWith(QLatin1Char('-'));
    QString t = entrada.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty() || (negativos && t == QLatin1String("-")))
        return Intermediate;
    static const QRegularExpression forma(QStringLiteral("^-?\\d*(\\.\\d*)?$"));
    if (!forma.match(t).hasMatch() || (!negativos && t.startsWith(QLatin1Char('-'))))
        return Invalid;
    const int punto = t.indexOf(QLatin1Char('.'));
    // The sign is not a digit: "-123.4" has 3 whole digits. A digit limit of 0 means no limit.
    const QString entera = (punto < 0 ? t : t.left(punto)).remove(QLatin1Char('-'));
    if (enteros_ > 0 && entera.size() > enteros_)
        return Invalid;
    // With 2 decimals allowed, "12.345" has its point at index 2 and 6 - 2 - 1 = 3 digits after
    // it, so it is refused. With 0 decimals the point itself is refused.
    if (punto >= 0 && (decimales_ == 0 || t.size() - punto - 1 > decimales_))
        return Invalid;
    // A number may end in its point while it is being typed: "12." is checked as "12".
    const QString numero = t.endsWith(QLatin1Char('.')) ? t.chopped(1) : t;
    if (!Es_numero(numero))
        return Intermediate;
    if (Compara_decimal(numero, maximo_) > 0 || Compara_decimal(numero, minimo_) < 0)
        return Invalid;
    return Acceptable;
}

// The grid is the delegate's QObject parent, which deletes it, and also the receiver of its
// notices.
DelegadoGrid::DelegadoGrid(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QString DelegadoGrid::textoEditor(QWidget* editor) const
{
    if (auto* caja = qobject_cast<QLineEdit*>(editor))
        return caja->text();
    return QString();
}

// Reads through the virtual textoEditor, so the note and the later comparison in setModelData see
// the editor's text in the same form.
void DelegadoGrid::recuerdaInicial(QWidget* editor) const
{
    editor->setProperty(TEXTO_INICIAL, textoEditor(editor));
}

void DelegadoGrid::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    const QString texto = textoEditor(editor);
    // An editor the user left as it opened writes nothing: a stored value that the editor could
    // not show as it is (beyond the typing limits, or not among the items) stays in the cell.
    const QVariant inicial = editor->property(TEXTO_INICIAL);
    if (inicial.isValid() && texto == inicial.toString())
        return;
    // Text typed back to what the cell already holds is not written either, so the model gets no
    // needless change.
    if (texto == modelo->data(indice, Qt::EditRole).toString())
        return;
    // A value the cell refuses is dropped; the cell keeps what it had.
    if (!modelo->setData(indice, texto, Qt::EditRole)) {
        QApplication::beep();
        grid_->avisaRechazo();
    }
}

// Sees each key before the editor does. The grid receives the key code by pointer, and a code of 0
// afterwards swallows the key; a printable character is then offered the same way, a null
// character swallowing it. Returning true keeps the event from the editor and from the standard
// delegate's handling of keys such as Tab, Enter and Escape.
bool DelegadoGrid::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* editor = qobject_cast<QWidget*>(objeto);
    if (editor && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int codigo = tecla->key();
        grid_->avisaTecla(&codigo, tecla->modifiers());
        if (codigo == 0)
            return true;
        const bool flecha = codigo == Qt::Key_Left || codigo == Qt::Key_Right || codigo == Qt::Key_Up
            || codigo == Qt::Key_Down;
        // The commit comes before the close, while the editor still holds its text, and only then
        // does the grid get the arrow as a key of its own. Combos are left out because they use
        // arrows to walk their items.
        if (flecha && grid_->flechasSalenDeEdicion && !qobject_cast<QComboBox*>(editor)) {
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            QKeyEvent mueve(QEvent::KeyPress, codigo, tecla->modifiers());
            QApplication::sendEvent(grid_, &mueve);
            return true;
        }
        const QString texto = tecla->text();
        if (texto.size() == 1 && texto.at(0).isPrint()) {
            QChar caracter = texto.at(0);
            grid_->avisaCaracter(&caracter);
            if (caracter.isNull())
                return true;
            // The original key press is consumed and the editor gets a new one carrying the
            // replacement character.
            if (caracter != texto.at(0)) {
                QKeyEvent cambiada(QEvent::KeyPress, tecla->key(), tecla->modifiers(), QString(caracter));
                QApplication::sendEvent(editor, &cambiada);
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

// Also makes the box for number and mask cells, whose delegates then add a validator or an input
// mask. The column's length becomes a limit of characters for text cells only; for numbers it
// counts whole digits.
QWidget* DelegadoTexto::createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    auto* caja = new QLineEdit(padre);
    caja->setFrame(false);
    const ModeloGrid::Columna& c = grid_->modelo()->ajuste(indice.column() + 1, indice.row() + 1);
    const int largo = c.definicion.largo.trimmed().toInt();
    if (c.tipo == ModeloGrid::Texto && largo > 0)
        caja->setMaxLength(largo);
    if (c.definicion.contrasena)
        caja->setEchoMode(QLineEdit::Password);
    caja->setAlignment(Qt::Alignment(indice.data(Qt::TextAlignmentRole).toInt()));
    return caja;
}

void DelegadoTexto::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* caja = qobject_cast<QLineEdit*>(editor);
    if (!caja)
        return;
    const QString texto = indice.data(Qt::EditRole).toString();
    // A stored text longer than the column's limit is shown whole; the limit binds what is typed.
    if (caja->inputMask().isEmpty() && texto.size() > caja->maxLength())
        caja->setMaxLength(int(texto.size()));
    caja->setText(texto);
    // With everything selected, the first key typed replaces the old text; otherwise the cursor
    // waits at its end.
    if (grid_->reemplazaAlEditar)
        caja->selectAll();
    else
        caja->end(false);
    // Must follow setText: what counts is the text the box really shows, which a mask may have
    // altered.
    recuerdaInicial(caja);
}

QWidget* DelegadoNumero::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const
{
    auto* caja = qobject_cast<QLineEdit*>(DelegadoTexto::createEditor(padre, opcion, indice));
    const ModeloGrid::Columna& c = grid_->modelo()->ajuste(indice.column() + 1, indice.row() + 1);
    // An empty length converts to 0, which the validator takes as no limit on whole digits. The
    // box is the validator's parent and deletes it.
    caja->setValidator(new ValidadorNumero(c.definicion.largo.trimmed().toInt(), c.decimales, c.minimo, c.maximo, caja));
    return caja;
}

// The mask is set before setEditorData puts the text in, so the stored value is fitted to the
// mask's positions. Each 9 takes a digit, and the character after the semicolon is shown for
// blanks.
QWidget* DelegadoMascara::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const
{
    auto* caja = qobject_cast<QLineEdit*>(DelegadoTexto::createEditor(padre, opcion, indice));
    const ModeloGrid::Columna& c = grid_->modelo()->ajuste(indice.column() + 1, indice.row() + 1);
    switch (c.tipo) {
    case ModeloGrid::Fecha: caja->setInputMask(QStringLiteral("99/99/9999;_")); break;
    case ModeloGrid::Hora: caja->setInputMask(QStringLiteral("99:99;_")); break;
    default: caja->setInputMask(c.mascaraQt + QStringLiteral(";_")); break;
    }
    return caja;
}

QString DelegadoMascara::textoEditor(QWidget* editor) const
{
    auto* caja = qobject_cast<QLineEdit*>(editor);
    if (!caja)
        return QString();
    // Nothing typed: only the mask's literals are left.
    QLineEdit vacia;
    // A masked line edit leaves blanks out of its text, so an untouched date reads "//". An empty
    // box with the same mask yields that text whatever the mask is, and a match is handed on as an
    // empty value. A half-typed date goes on as it stands, for the cell to judge.
    vacia.setInputMask(caja->inputMask());
    return caja->text() == vacia.text() ? QString() : caja->text();
}

// Signals before the list opens, whereas hidePopup signals once it has closed.
void ComboGrid::showPopup()
{
    emit desplegado();
    QComboBox::showPopup();
}

void ComboGrid::hidePopup()
{
    QComboBox::hidePopup();
    emit cerrado();
}

QWidget* DelegadoCombo::createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    auto* combo = new ComboGrid(padre);
    const int col = indice.column() + 1, fila = indice.row() + 1;
    const ModeloGrid::Columna& c = grid_->modelo()->ajuste(col, fila);
    combo->setEditable(c.definicion.comboEditable);
    combo->addItems(grid_->modelo()->elementos(col, fila));
    // The list's width is given in characters: 20 at an average of 7 pixels asks for at least 140
    // pixels. An empty or zero width leaves the view's own.
    const double ancho = c.definicion.anchoCombo.trimmed().toDouble();
    if (ancho > 0)
        combo->view()->setMinimumWidth(int(ancho * combo->fontMetrics().averageCharWidth()));
    Grid* grid = grid_;
    // The handlers copy column and row, as the index is not meant to be kept after this call. The
    // activated signal comes from the user's choice and not from setCurrentIndex, so filling the
    // editor reports no change.
    connect(combo, &ComboGrid::desplegado, grid, [grid, col, fila] { grid->avisaDespliegue(col, fila); });
    connect(combo, &ComboGrid::cerrado, grid, [grid, combo, col, fila] { grid->avisaCierre(col, fila, combo->currentIndex()); });
    connect(combo, qOverload<int>(&QComboBox::activated), grid, [grid, col, fila] { grid->avisaCambioCombo(col, fila); });
    return combo;
}

void DelegadoCombo::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const QString texto = indice.data(Qt::EditRole).toString();
    const int i = combo->findText(texto, Qt::MatchExactly);
    // A stored text that is not among the items gives index -1. A fixed list then shows nothing,
    // and that empty text is noted as the opening one, so leaving the cell untouched does not
    // overwrite the stored value.
    combo->setCurrentIndex(i);
    if (combo->isEditable() && i < 0)
        combo->setEditText(texto);
    recuerdaInicial(combo);
}

QString DelegadoCombo::textoEditor(QWidget* editor) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    return combo ? combo->currentText() : QString();
}

void DelegadoEstatico::paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const
{
    const ModeloGrid::Columna& c = grid_->modelo()->ajuste(indice.column() + 1, indice.row() + 1);
    // Static cells have no typing limit, so here the length setting carries the style mark
    // instead.
    if (c.definicion.largo.trimmed().compare(QLatin1String("3D"), Qt::CaseInsensitive) != 0) {
        QStyledItemDelegate::paint(pintor, opcion, indice);
        return;
    }
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    const QString texto = o.text;
    // With its text removed, the item is drawn by the style as background and selection only. The
    // text follows in two passes, the dark one a pixel right and down and the normal one last; in
    // the opposite order the shadow would cover the text.
    o.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, pintor);
    const QRect area = o.rect.adjusted(3, 0, -3, 0);
    pintor->save();
    pintor->setPen(o.palette.color(QPalette::Dark));
    pintor->drawText(area.translated(1, 1), int(o.displayAlignment), texto);
    pintor->setPen(o.palette.color(QPalette::Text));
    pintor->drawText(area, int(o.displayAlignment), texto);
    pintor->restore();
}

void DelegadoBoton::paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const
{
    QStyleOptionButton boton;
    boton.rect = opcion.rect.adjusted(1, 1, -1, -1);
    boton.text = indice.data(Qt::DisplayRole).toString();
    const QPixmap imagen = indice.data(Qt::DecorationRole).value<QPixmap>();
    if (!imagen.isNull()) {
        boton.icon = QIcon(imagen);
        // An image larger than the button is held to its size: 40 x 40 in a 30 x 18 button gets an
        // icon area of 30 x 18.
        boton.iconSize = imagen.size().boundedTo(boton.rect.size());
    }
    boton.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &boton, pintor);
}

// Answers to the release of the left button or to the Space key, and returns true so that the view
// takes the event as handled. Other events are declined.
bool DelegadoBoton::editorEvent(QEvent* evento, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex& indice)
{
    const bool clic = evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton;
    const bool espacio = evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space;
    if (clic || espacio) {
        grid_->avisaBoton(indice.column() + 1, indice.row() + 1);
        return true;
    }
    return false;
}

void DelegadoCasilla::initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcion, indice);
    // Set after the base call, which fills in the alignment from the model and would overwrite it.
    opcion->displayAlignment = Qt::AlignCenter;
}

void DelegadoImagen::paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const
{
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    // The decoration is taken out so that the style paints only the cell itself; otherwise the
    // picture would also appear at icon size.
    o.icon = QIcon();
    o.features &= ~QStyleOptionViewItem::HasDecoration;
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, pintor);
    const QPixmap imagen = indice.data(Qt::DecorationRole).value<QPixmap>();
    if (!imagen.isNull()) {
        // Fits the cell and keeps the proportions, enlarging small pictures too: 200 x 100 in a 50
        // x 50 cell becomes 50 x 25, drawn from 25 pixels left of the centre and 12 above it.
        const QPixmap escalada = imagen.scaled(opcion.rect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPoint origen = opcion.rect.center() - QPoint(escalada.width() / 2, escalada.height() / 2);
        pintor->drawPixmap(origen, escalada);
    }
}

// Makes a new object on each call, with the grid as its parent and owner. Kinds without a case of
// their own get the plain text delegate.
QAbstractItemDelegate* Delegado_para(Grid* grid, ModeloGrid::TipoCelda tipo)
{
    switch (tipo) {
    case ModeloGrid::Numero: return new DelegadoNumero(grid);
    case ModeloGrid::Fecha:
    case ModeloGrid::Hora:
    case ModeloGrid::Mascara: return new DelegadoMascara(grid);
    case ModeloGrid::Combo: return new DelegadoCombo(grid);
    case ModeloGrid::Estatico: return new DelegadoEstatico(grid);
    case ModeloGrid::Boton: return new DelegadoBoton(grid);
    case ModeloGrid::Casilla: return new DelegadoCasilla(grid);
    case ModeloGrid::Imagen: return new DelegadoImagen(grid);
    default: return new DelegadoTexto(grid);
    }
}
