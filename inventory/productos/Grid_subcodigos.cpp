/*
 * Shows a product's sub-codes in a grid and turns the grid back into sub-codes, in one of two
 * shapes: free lines when the levels include a free one, checks otherwise. define() comes first:
 * it reads the levels, sets libre_, niveles_ and nivelesTipo_, which the other methods rely on,
 * and loads the stored sub-codes through lee(). After that the two handlers delete stored
 * sub-codes as the user edits, both through borra(), while subcodigos() collects what the save
 * needs. construyendo_ mutes the change handler while code writes cells, and anteriores_ keeps the
 * free grid's level texts as read, to know which sub-code a changed line stood for.
 */
#include "Grid_subcodigos.h"

#include "Campos_forma.h"
#include "Detalle_grid.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Sesion.h"

namespace {
const QStringList ESTADOS = {QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")};
}

Grid_subcodigos::Grid_subcodigos(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre)
    : QObject(padre), campos_(campos), grid_(campos->agregaGrid(pestana, QStringLiteral("SCOD"))), forma_(forma)
{
    // Unticking a stored sub-code of the value grid deletes it at once, after the question.
    connect(grid_, &Grid::cambio, this, [this](int col, int fila) {
        if (!construyendo_ && libre_ && modo() == MODO_MODIFICAR)
            cambioLibre(col, fila);
        // Only a check of the value grid that drops to 0 in modify mode goes on to a deletion;
        // ticking a value waits for the save.
        if (construyendo_ || libre_ || modo() != MODO_MODIFICAR || grid_->valor(col, fila) != 0)
            return;
        RejillaValores r(Niveles_valor(niveles_));
        // Grid columns count from 1 and the key columns come first: with 2 key columns, column 4
        // is value 1 (the second) and column 2 gives -1, a key cell with nothing to delete.
        const int valor = col - r.columnasLlave() - 1;
        if (valor < 0)
            return;
        // r starts from the levels alone, so the states on screen are copied into it before a
        // sub-code is asked of it.
        for (int f = 0; f < r.filas(); ++f)
            for (int v = 0; v < r.columnasValor().size(); ++v)
                r.ponEstado(v, f, grid_->valor(r.columnasLlave() + v + 1, f + 1));
        // On a refusal or a failed deletion the check is put back, with construyendo_ set so that
        // this write is not taken for another change.
        if (!borra(r.subcodigo(valor, fila - 1))) {
            construyendo_ = true;
            grid_->ponTexto(col, fila, QStringLiteral("2"));
            construyendo_ = false;
        }
    });
    // Shift+Del: a line of the free grid takes its stored sub-code with it, after the question.
    connect(grid_, &Grid::teclaAbajo, this, [this](int* tecla, Qt::KeyboardModifiers m) {
        // The keypad flag is masked out, so Shift+Del of the numeric keypad works too. Leaving
        // early does not touch the key, which keeps its normal course.
        if (*tecla != Qt::Key_Delete || (m & ~Qt::KeypadModifier) != Qt::ShiftModifier || modo() == MODO_CONSULTAR
            || modo() == MODO_ELIMINAR)
            return;
        const int fila = grid_->filaActiva();
        // In the value grid an empty active cell stops the deletion; a free line can go whichever
        // cell is active.
        if (fila < 1 || fila > grid_->filas() || (!libre_ && grid_->texto(grid_->columnaActiva(), fila).isEmpty()))
            return;
        if (libre_ && modo() == MODO_MODIFICAR) {
            QStringList celdas;
            for (int c = 1; c <= RejillaLibre(niveles_).columnas().size(); ++c)
                celdas << grid_->texto(c, fila);
            // r holds this line alone, hence sub-code 0 below.
            RejillaLibre r(niveles_);
            r.lineas = {linea(fila, celdas)};
            if (!borra(r.subcodigo(0)))
                return;
        }
        grid_->eliminaFila(fila);
        // anteriores_ is matched to the grid by position, so it loses the same entry; otherwise
        // later lines would be compared with their neighbour's old texts. Lines added after those
        // read have no entry.
        if (fila - 1 < anteriores_.size())
            anteriores_.removeAt(fila - 1);
        *tecla = 0;
    });
}

QString Grid_subcodigos::campo(const char* columna) const
{
    return campos_->valor(QLatin1String(columna)).trimmed();
}

// The state column stands right after the level cells, so celdas must hold one text per level
// column for the state to be found.
RejillaLibre::Linea Grid_subcodigos::linea(int fila, const QStringList& celdas) const
{
    RejillaLibre::Linea l;
    l.celdas = celdas;
    l.estado = grid_->texto(int(celdas.size()) + 1, fila);
    return l;
}

// True means the caller may go on: nothing was stored, or the user agreed and the statement ran. A
// "no" and a failed statement both give false, and the callers then leave the line or restore the
// cell.
bool Grid_subcodigos::borra(const Subcodigo& s)
{
    // Nothing stored: it just goes. Deleted at once, before and outside the save.
    return !Existe_subcodigo(empresa(), producto(), s)
        || (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el subcódigo: ") + Nombre_subcodigo(s.niveles)) == RESPUESTA_SI
            && Sentencia_ligada{Sentencia_subcodigo(2, empresa(), producto(), s, nivelesTipo_,
                                                    campos_->texto(QStringLiteral("CODIGO_BARRAS")), campo("CODIGO_BARRAS_SUBCODIGO"))}
                   .ejecuta());
}

void Grid_subcodigos::cambioLibre(int col, int fila)
{
    // A level cell of a stored line changed: the sub-code as it was stored goes first, after the
    // question; otherwise the cell takes its value back.
    const int niveles = int(RejillaLibre(niveles_).columnas().size());
    // The state column, and lines beyond those read, have no earlier level text to compare with.
    if (col > niveles || fila - 1 >= anteriores_.size())
        return;
    const QString anterior = anteriores_.at(fila - 1).value(col - 1);
    if (anterior.trimmed().isEmpty() || anterior == grid_->texto(col, fila))
        return;
    RejillaLibre r(niveles_);
    // The stored sub-code is rebuilt from the texts as read, since the grid already shows the new
    // one.
    r.lineas = {linea(fila, anteriores_.at(fila - 1).mid(0, niveles))};
    Subcodigo s = r.subcodigo(0);
    if (s.estado.isEmpty())
        s.estado = QStringLiteral("I");
    if (borra(s)) {
        // The new text becomes the reference, so the next change of this cell is compared with it
        // and not with the deleted value.
        anteriores_[fila - 1][col - 1] = grid_->texto(col, fila);
        return;
    }
    construyendo_ = true;
    grid_->ponTexto(col, fila, anterior);
    construyendo_ = false;
}

bool Grid_subcodigos::define(bool conPestana, bool avisa)
{
    // Set during the whole rebuild, so that emptying and filling the grid never reaches the
    // deletions of the change handler.
    construyendo_ = true;
    grid_->ponFilas(0);
    grid_->modelo()->defineColumnas({});
    if (!conPestana) {
        construyendo_ = false;
        return true;
    }
    QString error;
    niveles_ = Lee_niveles(empresa(), campo("CODIGO_TIPO_SUBCODIGO"), campo("CODIGO_MARCA"), &error);
    // Without `avisa` a failed reading still counts as read: no message, and the grid is built
    // with the levels that came back.
    const bool leidos = error.isEmpty() || !avisa;
    if (!leidos)
        Mensaje_error(error);
    libre_ = Tiene_nivel_libre(niveles_);
    // The column definitions name no grid: they are gathered from here on and Configura_grid
    // applies them to grid_, so clearing, defining and configuring must keep this order.
    Limpia_columnas_grid();
    if (libre_) {
        RejillaLibre r(niveles_);
        nivelesTipo_ = r.totalNiveles();
        for (const RejillaLibre::Columna& c : r.columnas())
            Define_columna_grid(c.definicion.titulo, QStringLiteral("8.75"), false, c.esLista() ? QStringLiteral("C") : QStringLiteral("T"),
                                false, QStringLiteral("5"), QString(), false, false, QString(), QStringLiteral("1"), false, false,
                                QColor(), false);
        Define_columna_grid(QStringLiteral("Estado"), QStringLiteral("8.6"), false, QStringLiteral("C"), false, QStringLiteral("15"),
                            QString(), false, false, QString(), QString(), false, false, QColor(), false);
        Configura_grid(grid_, forma_, false, false, true, true, false, false, true, 0);
        for (int c = 0; c < r.columnas().size(); ++c) {
            if (!r.columnas().at(c).esLista())
                continue;
            // Each item reads "code: text", the code without its padding: code "R " with text
            // "Rojo" becomes "R: Rojo".
            QStringList items;
            for (const ValorNivel& v : r.columnas().at(c).definicion.valores)
                items << v.codigo.trimmed() + QStringLiteral(": ") + v.texto;
            Lista_columna(grid_, c + 1, items);
        }
        Lista_columna(grid_, int(r.columnas().size()) + 1, ESTADOS);
    } else {
        const QList<NivelSubcodigo> usados = Niveles_valor(niveles_);
        nivelesTipo_ = int(usados.size());
        RejillaValores r(usados);
        for (const QString& t : r.titulosLlave())
            Define_columna_grid(t, QStringLiteral("10"), false, QStringLiteral("L"), false, QStringLiteral("3D"), QString(), false,
                                true, QString(), QString(), false, false, QColor(), false);
        for (const QString& v : r.columnasValor())
            Define_columna_grid(v, QStringLiteral("4.38"), false, QStringLiteral("K"), false, QStringLiteral("1"), QString(), false,
                                false, QStringLiteral("2"), QString(), false, false, QColor(192, 192, 192), false);
        Configura_grid(grid_, forma_, false, false, false, false, usados.size() == 1, false, true, 0);
    }
    // The cells are filled once the columns exist, and the lock comes after, for the mode the form
    // is in.
    lee();
    bloquea(modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR);
    pendiente = false;
    construyendo_ = false;
    return leidos;
}

void Grid_subcodigos::bloquea(bool edita)
{
    // The list names the key columns, every level but the last: 3 levels take 4 characters,
    // "1,2,". qMax keeps the length at 0 when there are no levels, and the text allows for four
    // key columns at most.
    if (grid_->columnas() > 0)
        Bloquea_grid(grid_, !edita, libre_ ? QString() : QStringLiteral("1,2,3,4,").left(2 * qMax(0, nivelesTipo_ - 1)), QString());
}

void Grid_subcodigos::lee()
{
    const QList<Subcodigo> guardados = Lee_subcodigos(empresa(), producto());
    if (libre_) {
        RejillaLibre r(niveles_);
        r.lee(guardados);
        grid_->ponFilas(int(r.lineas.size()));
        anteriores_.clear();
        for (int f = 0; f < r.lineas.size(); ++f) {
            const RejillaLibre::Linea& l = r.lineas.at(f);
            for (int c = 0; c < l.celdas.size(); ++c) {
                grid_->ponTexto(c + 1, f + 1, l.celdas.at(c));
                // A sub-code whose value is no longer offered stands out, and is sent again as it is.
                if (l.retenida)
                    grid_->modelo()->ponFondo(c + 1, f + 1, QColor(255, 255, 192));
            }
            grid_->ponTexto(int(l.celdas.size()) + 1, f + 1, l.estado);
            // One entry per grid line, in the same order, so line n of the grid is entry n - 1.
            anteriores_ << l.celdas;
        }
        return;
    }
    RejillaValores r(Niveles_valor(niveles_));
    r.lee(guardados);
    grid_->ponFilas(r.filas());
    for (int f = 0; f < r.filas(); ++f) {
        for (int k = 0; k < r.columnasLlave(); ++k)
            grid_->ponTexto(k + 1, f + 1, r.celdaLlave(k, f));
        // State 0 is written as an empty cell, which is what the Shift+Del handler looks at in the
        // value grid.
        for (int v = 0; v < r.columnasValor().size(); ++v)
            grid_->ponTexto(r.columnasLlave() + v + 1, f + 1, r.estado(v, f) ? QString::number(r.estado(v, f)) : QString());
    }
}

QList<Subcodigo> Grid_subcodigos::subcodigos(QString* error, Celda_error* celda) const
{
    error->clear();
    if (libre_) {
        RejillaLibre r(niveles_);
        r.lineas.clear();
        const int niveles = int(r.columnas().size());
        for (int f = 1; f <= grid_->filas(); ++f) {
            QStringList celdas;
            for (int c = 1; c <= niveles; ++c)
                celdas << grid_->texto(c, f);
            r.lineas << linea(f, celdas);
        }
        // Both stay at -1 unless the conversion points at a cell, so in the free grid `celda` is
        // overwritten even when nothing is refused.
        int fila = -1, columna = -1;
        const QList<Subcodigo> lista = r.subcodigos(error, &fila, &columna);
        if (celda)
            *celda = Celda_error{fila, columna};
        return lista;
    }
    // The value grid has no refusal of its own: error stays empty and `celda` is not touched.
    RejillaValores r(Niveles_valor(niveles_));
    for (int f = 0; f < r.filas(); ++f)
        for (int v = 0; v < r.columnasValor().size(); ++v)
            r.ponEstado(v, f, grid_->valor(r.columnasLlave() + v + 1, f + 1));
    return r.subcodigos();
}
