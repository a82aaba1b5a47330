/*
 * Ties a grid to a list of column declarations, where a declaration's place in the list plus one
 * is its grid column number. The form calls define to lay out the columns and bloquea to set the
 * mode, which the key handlers then follow through modo_. With a table bound, lee fills the grid
 * with the rows under the key that encabezado gives, and graba writes the non-blank rows back one
 * by one. A stored line the user removes is deleted at once through borraActiva, so graba has no
 * deletions to carry out.
 */
#include "Detalle_grid.h"

#include <QApplication>
#include <QLabel>

#include "Grid.h"
#include "Condicion_SQL.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {

const QString NOTA = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");


} // namespace

// The handlers are connected here, before define has given the grid its columns. Since modo_
// starts as MODO_CONSULTAR, Shift+Del does nothing until bloquea sets another mode.
Detalle_grid::Detalle_grid(Descripcion descripcion, Grid* grid, const QString& forma, QObject* padre)
    : QObject(padre), d_(std::move(descripcion)), grid_(grid), forma_(forma)
{
    d_.grid = grid;
    conecta();
}

int Posicion_detalle(const QList<ColumnaDetalle>& columnas, const QString& nombre)
{
    // Turns a list index from 0 into a grid column from 1: with columns A, B, C the name B gives
    // 2. If two columns share a name, the first one wins.
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).clave() == nombre)
            return i + 1;
    return 0;
}

int Detalle_grid::columna(const QString& nombre) const
{
    const int posicion = Posicion_detalle(d_.columnas, nombre);
    Q_ASSERT_X(posicion > 0, "Detalle_grid::columna", qPrintable(nombre));
    return posicion;
}

QString Detalle_grid::texto(const QString& nombre, int fila) const
{
    return grid_->texto(columna(nombre), fila);
}

void Detalle_grid::ponTexto(const QString& nombre, int fila, const QString& valor) const
{
    grid_->ponTexto(columna(nombre), fila, valor);
}

QString Detalle_grid::lista(const QStringList& nombres) const
{
    QString lista;
    // The comma is kept after the last number too, the same form that bloquea and validaFilas
    // build for the grid helpers.
    for (const QString& nombre : nombres)
        lista += QString::number(columna(nombre)) + QLatin1Char(',');
    return lista;
}

QStringList Detalle_grid::nombres() const
{
    QStringList nombres;
    for (const ColumnaDetalle& c : d_.columnas)
        nombres << c.clave();
    return nombres;
}

QLabel* Detalle_grid::Nota(QWidget* padre)
{
    // The label belongs to the widget passed in, which deletes it with its other children.
    auto* nota = new QLabel(NOTA, padre);
    nota->setObjectName(QStringLiteral("lblNota"));
    return nota;
}

// --- Definition, locks, widths -------------------------------------------------------------------

void Detalle_grid::define(bool sinColumnas)
{
    // Define_columna_grid is given no grid: the definitions gather in shared state until
    // Configura_grid applies them to grid_. Clearing first keeps the columns of a grid defined
    // earlier out of this one.
    Limpia_columnas_grid();
    for (const ColumnaDetalle& c : sinColumnas ? QList<ColumnaDetalle>() : d_.columnas) {
        const ColumnaGrid& g = c.grid;
        Define_columna_grid(g.titulo, g.ancho, g.subrayado, g.tipo, g.negativos, g.largo, g.decimales, g.oculta,
                            g.bloqueada, g.alineacion, g.anchoCombo, g.comboEditable, g.separadorMiles, g.fondo,
                            g.contrasena);
    }
    Configura_grid(grid_, seccion(), false, false, true, d_.tabMueve, d_.encabezadosFila, d_.alFrente, true, 0);
    for (int i = 0; i < d_.columnas.size(); ++i) {
        const ColumnaDetalle& c = d_.columnas.at(i);
        // A working copy, so items read by a query do not enter the declaration and a later define
        // reads them again.
        QStringList elementos = c.elementos;
        if (!c.consulta.isEmpty())
            Lee_combo_consulta(Sentencia_ligada{c.consulta}, elementos);
        if (elementos.isEmpty())
            continue;
        // The list also travels through the shared definitions: cleared, set as one tab-separated
        // text, then assigned to column i + 1. This comes after Configura_grid because the column
        // must already exist in the grid.
        Limpia_lista_combo();
        definicionesGrid().listaCombo = elementos.join(QLatin1Char('\t'));
        Asigna_lista_combo(grid_, i + 1, true, 0, false);
    }
    grid_->ponCeldaEnEncabezado(1);
}

void Detalle_grid::bloquea(int modo)
{
    // Kept before the early return, so that a grid still without columns has its keys follow the
    // right mode once it gets them.
    modo_ = modo;
    if (grid_->columnas() == 0)
        return;
    // Columns locked in every mode, as numbers from 1: if the second and the fourth are fija, this
    // becomes "2,4,".
    QString fijas;
    for (int i = 0; i < d_.columnas.size(); ++i)
        if (d_.columnas.at(i).fija)
            fijas += QString::number(i + 1) + QLatin1Char(',');
    Bloquea_grid(grid_, modo == MODO_CONSULTAR || modo == MODO_ELIMINAR, fijas, d_.filasBloqueadas);
}

void Detalle_grid::limpia()
{
    Limpia_grid(grid_);
    grid_->ponCeldaEnEncabezado(1);
}

void Detalle_grid::guardaAnchos()
{
    // A grid configured without columns has no widths to keep, so nothing is written for its
    // section.
    if (grid_->columnas() > 0)
        Graba_anchos(grid_, seccion(), true);
}

bool Detalle_grid::validaFilas(QTabWidget* pestanas, int pestana)
{
    QString requeridas;
    for (int i = 0; i < d_.columnas.size(); ++i)
        if (d_.columnas.at(i).requerida)
            requeridas += QString::number(i + 1) + QLatin1Char(',');
    if (requeridas.isEmpty())
        return true;
    // Valida_fila answers True when a required cell is missing, the opposite sense of this method,
    // and the first such row ends the check. Blank rows are passed over because they are not
    // stored.
    for (int fila = 1; fila <= grid_->filas(); ++fila)
        if (!Fila_vacia(grid_, fila, true, 0, 0) && Valida_fila(grid_, fila, requeridas, true, pestanas, pestana, true))
            return false;
    return true;
}

bool Detalle_grid::revisaRepetidas()
{
    if (d_.repetida.isEmpty())
        return true;
    // Keys met so far, going down the grid. With rows C1, C2, a blank one and C1, the check stops
    // at row 4, the second C1, and places the cell there.
    QStringList vistas;
    for (int fila = 1; fila <= grid_->filas(); ++fila) {
        if (Fila_vacia(grid_, fila, true, 0, 0))
            continue;
        const QString llave = llaveFila(fila);
        if (!vistas.contains(llave)) {
            vistas << llave;
            continue;
        }
        Mensaje_error(d_.repetida.arg(llave));
        Ubica_celda(grid_, fila, 1);
        return false;
    }
    return true;
}

QString Detalle_grid::llaveFila(int fila) const
{
    QStringList partes;
    for (int i = 0; i < d_.columnas.size(); ++i)
        if (d_.columnas.at(i).llave)
            partes << Codigo_celda(grid_, i + 1, fila).trimmed();
    // With no column marked as key, the first column's code identifies the row in messages and in
    // the repeated check.
    if (partes.isEmpty() && grid_->columnas() > 0)
        partes << Codigo_celda(grid_, 1, fila).trimmed();
    return partes.join(QStringLiteral(", "));
}

// --- Handlers ------------------------------------------------------------------------------------

void Detalle_grid::conecta()
{
    // The keypad flag is masked out so that Delete on the numeric keypad counts as well, while
    // Ctrl+Shift+Del does not. The key is set to 0 only when the line really went; a refusal
    // leaves it as it came.
    connect(grid_, &Grid::teclaAbajo, this, [this](int* tecla, Qt::KeyboardModifiers m) {
        if (!d_.lineas || *tecla != Qt::Key_Delete || (m & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return;
        bool tragada = false;
        eliminaFila(&tragada);
        if (tragada)
            *tecla = 0;
    });
    connect(grid_, &Grid::teclaCaracter, this, [this](QChar* c) {
        // The active column may be the row header or lie outside the declarations, so it is
        // checked before it is used as a list index.
        const int col = grid_->columnaActiva();
        if (col >= 1 && col <= d_.columnas.size() && d_.columnas.at(col - 1).mayusculas)
            Mayuscula_tecla(*c);
    });
    connect(grid_, &Grid::avanza, this, [this](bool) {
        if (!d_.lineas)
            return;
        Agrega_fila(grid_, 1, true, modo_);   // a new line starts at its first column
        emit avanzo();
    });
    // Changing the key of a stored line: it is deleted first, or kept and the typing goes into a
    // new line in front of it. While adding, nothing is stored under the new record yet: the lines
    // (a model record's copies) only change in the grid.
    connect(grid_, &Grid::modoEdicion, this, [this](int col, int fila, int modo, bool) {
        // Only editing of a filled first column matters here: a blank one is a line still being
        // written. The stored row has to go first because graba writes by key: changing C1 to C2
        // would store C2 and leave C1 in the table.
        if (!d_.lineas || col != 1 || modo != 1 || Codigo_celda(grid_, 1, fila).trimmed().isEmpty()
            || modo_ == MODO_AGREGAR)
            return;
        // borraActiva works on the active row, so the row being edited must become the active one
        // before the call.
        grid_->ponCeldaActiva(1, fila);
        if (!borraActiva()) {
            // The kept line moves down by one: if it was row 3, the new line is row 3 and the
            // stored one is now row 4.
            grid_->insertaFila(fila);
            emit lineaConservada(fila);
        }
        grid_->setFocus();
    });
    // Entering the grid starts at its first cell; leaving it parks the active cell in the row header.
    foco_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        if (!d_.lineas || !d_.sigueFoco)
            return;
        // A cell's editor is a child of the grid, so focus moving between the grid and its editor
        // counts as staying inside. On entry the first cell is chosen only when no cell is
        // current, which leaves a cell picked by a click alone.
        const bool estaba = antes && (antes == grid_ || grid_->isAncestorOf(antes));
        const bool esta = ahora && (ahora == grid_ || grid_->isAncestorOf(ahora));
        if (!estaba && esta && !grid_->currentIndex().isValid())
            grid_->ponCeldaActiva(1, 1);
        else if (estaba && !esta)
            grid_->ponCeldaEnEncabezado(1);
    });
}

void Detalle_grid::suelta()
{
    // Disconnecting a connection that is already gone does nothing, so calling this more than once
    // does no harm.
    disconnect(foco_);
}

void Detalle_grid::eliminaFila(bool* tragada)
{
    if (modo_ == MODO_CONSULTAR)
        return;
    // While adding, the left side settles the test and borraActiva is not called: there is no
    // question and no statement, the line just leaves the grid.
    if (modo_ == MODO_AGREGAR || borraActiva()) {
        *tragada = true;
        // The row number is taken before the removal, and antesDeQuitar runs while the row's cells
        // can still be read.
        const int fila = grid_->filaActiva();
        if (antesDeQuitar)
            antesDeQuitar(fila);
        grid_->eliminaFila(fila);
        // The grid keeps at least one row, so there is always a line to type in.
        if (grid_->filas() == 0)
            Nueva_fila(grid_, false);
        emit lineaQuitada();
    }
    grid_->setFocus();
}

bool Detalle_grid::borraActiva()
{
    // The form's own answer replaces everything below: the lookup, the question and the deletion.
    if (puedeBorrar)
        return puedeBorrar();
    const int fila = grid_->filaActiva();
    const QString llave = llaveFila(fila);
    if (fila < 1 || llave.isEmpty() || d_.tabla.isEmpty())
        return true;
    // The row's own condition, written into each statement (its values go with it).
    Condicion condicionFila = condicion();
    // Key values are taken through valorCelda, as graba takes them, so the row is looked for with
    // the same typed values it was saved with.
    for (int i = 0; i < d_.columnas.size(); ++i)
        if (d_.columnas.at(i).llave)
            condicionFila = condicionFila.y(Condicion::igual(d_.columnas.at(i).columna, valorCelda(i + 1, fila)));
    Sentencia_ligada consulta;
    consulta.agrega(QStringLiteral("Select 1 from ") + d_.tabla);
    consulta.agrega(QStringLiteral(" Where ") + consulta.condicion(condicionFila));
    Resultado existe;
    const Lectura lectura = consulta.lee(existe);
    if (lectura == Lectura::Error)
        return false;   // the error was shown; without knowing, the line stays
    if (lectura == Lectura::SinFilas)
        return true;    // never stored: the line just goes
    const QString pregunta = d_.pregunta.isEmpty() ? QStringLiteral("Está seguro de eliminar la línea: %1?") : d_.pregunta;
    if (Mensaje_confirmacion(pregunta.arg(llave)) != RESPUESTA_SI)
        return false;
    // Deleted at once, outside the save's transaction, the rows that hang on it first.
    for (const QString& tabla : d_.tambien + QStringList{d_.tabla}) {
        // A table name cannot be a bound value and is joined into the statement text, so it must
        // be a plain identifier. The same condition serves each table, which means those in
        // tambien need the header's and the row's key columns under the same names.
        if (!Es_identificador(tabla))
            return false;
        Sentencia_ligada borra;
        borra.agrega(QStringLiteral("DELETE FROM ") + tabla);
        borra.agrega(QStringLiteral(" WHERE ") + borra.condicion(condicionFila));
        if (!borra.ejecuta())
            return false;
    }
    return true;
}

// --- Table binding -------------------------------------------------------------------------------

Condicion Detalle_grid::condicion() const
{
    // Starts empty and joins one equality for each header pair. lee, elimina and borraActiva share
    // it, so they address the rows of the same record.
    Condicion c;
    if (encabezado)
        for (const auto& [columna, valor] : encabezado())
            c = c.y(Condicion::igual(columna, valor));
    return c;
}

QVariant Detalle_grid::valorCelda(int col, int fila) const
{
    const ColumnaDetalle& c = d_.columnas.at(col - 1);
    // The kind is asked of the cell, by column and row, rather than of the declaration. A combo
    // showing "10: Caja" yields "10", while numbers and dates are converted from their text to
    // typed values.
    switch (grid_->modelo()->ajuste(col, fila).tipo) {
    case ModeloGrid::Numero:
        return Numero_valor(grid_->texto(col, fila));
    case ModeloGrid::Casilla:
        return grid_->valor(col, fila);
    case ModeloGrid::Fecha:
        return Fecha_valor(grid_->texto(col, fila));
    case ModeloGrid::Combo:
        return Texto_valor(Codigo_celda(grid_, col, fila).trimmed());
    default:
        // A free text keeps its colons; only a text declared as a code is cut at ":".
        if (c.codigo)
            return Texto_valor(Codigo_celda(grid_, col, fila).trimmed());
        return Texto_valor(grid_->texto(col, fila));
    }
}

void Detalle_grid::lee()
{
    Limpia_grid(grid_);
    const ParametrosABC llave = encabezado ? encabezado() : ParametrosABC();
    // The last pair of the header is the record's own key. When it is null there is no record to
    // read yet, and the grid stays cleared.
    const bool sinLlave = llave.isEmpty() || llave.last().second.isNull();
    if (!d_.tabla.isEmpty() && !sinLlave) {
        QStringList expresiones, orden;
        // Maps result columns to grid columns, since a column without a table column is not
        // selected. If the second of three has none, this holds 1 and 3, and the second result
        // value goes to grid column 3.
        QList<int> columnas;
        for (int i = 0; i < d_.columnas.size(); ++i) {
            const ColumnaDetalle& c = d_.columnas.at(i);
            if (c.columna.isEmpty())
                continue;
            expresiones << (c.expresion.isEmpty() ? c.columna : c.expresion);
            columnas << i + 1;
            // Sorts by position in the select list, which also works when the column is read by an
            // expression. Key columns selected first and third give "Order By 1, 3".
            if (c.llave)
                orden << QString::number(expresiones.size());
        }
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Select ") + expresiones.join(QStringLiteral(", ")));
        s.agrega(QStringLiteral("  From ") + d_.tabla);
        s.agrega(QStringLiteral(" Where ") + s.condicion(condicion()));
        const QString ordenFinal = d_.orden.isEmpty() ? orden.join(QStringLiteral(", ")) : d_.orden;
        if (!ordenFinal.isEmpty())
            s.agrega(QStringLiteral(" Order By ") + ordenFinal);
        Resultado rs;
        if (s.lee(rs) == Lectura::Filas) {
            for (int fila = 1; !rs.eof(); rs.siguiente(), ++fila) {
                // The first record goes into the row the cleared grid already has; a row is added
                // from the second record on.
                if (fila > 1)
                    Nueva_fila(grid_, false);
                for (int k = 0; k < columnas.size(); ++k) {
                    const int col = columnas.at(k);
                    // A number goes into its cell exactly as stored (the reader's money mask
                    // would round it), so a save writes back what was read.
                    const bool numero = grid_->modelo()->ajuste(col, fila).tipo == ModeloGrid::Numero;
                    const QString valor = numero ? rs.texto(k + 1) : Formatea_campo(rs, k + 1, false, sesion().patronFecha);
                    // The table stores only the code, so a combo cell is set by its code rather
                    // than by plain text.
                    if (grid_->modelo()->ajuste(col, fila).tipo == ModeloGrid::Combo)
                        Pon_codigo_celda(grid_, col, fila, valor);
                    else
                        grid_->ponTexto(col, fila, valor);
                }
            }
        }
    }
    grid_->ponCeldaEnEncabezado(1);
}

bool Detalle_grid::elimina(int modo)
{
    // Acts only in MODO_ELIMINAR, just when graba does nothing, so a form can call both in one
    // save. True also means there was nothing to do here.
    if (d_.tabla.isEmpty() || !d_.guarda || modo != MODO_ELIMINAR)
        return true;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("DELETE FROM ") + d_.tabla);
    s.agrega(QStringLiteral(" WHERE ") + s.condicion(condicion()));
    return s.ejecuta();
}

bool Detalle_grid::graba(int modo)
{
    if (d_.tabla.isEmpty() || !d_.guarda || modo == MODO_ELIMINAR)
        return true;
    QString requeridas;
    for (int i = 0; i < d_.columnas.size(); ++i)
        if (d_.columnas.at(i).requerida)
            requeridas += QString::number(i + 1) + QLatin1Char(',');
    const ParametrosABC llave = encabezado ? encabezado() : ParametrosABC();
    for (int fila = 1; fila <= grid_->filas(); ++fila) {
        if (Fila_vacia(grid_, fila, true, 0, 0))
            continue;   // a blank line is not stored
        // The required cells are checked again for each row just before it is written, this time
        // with no tab to bring forward.
        if (Valida_fila(grid_, fila, requeridas, true, nullptr, 0, true))
            return false;
        // Update else insert, as one statement on the row's key.
        ParametrosABC valores = llave;
        // The columns that identify the row: the header's, then the row's own key columns. With
        // header columns cia and banco and a key column cuenta, the upsert matches on those three,
        // and the remaining columns and the fixed values are only written.
        QStringList claves;
        for (const auto& par : llave)
            claves << par.first;
        for (int i = 0; i < d_.columnas.size(); ++i) {
            const ColumnaDetalle& c = d_.columnas.at(i);
            if (c.columna.isEmpty())
                continue;
            valores.append({c.columna, valorCelda(i + 1, fila)});
            if (c.llave)
                claves << c.columna;
        }
        valores << d_.fijos;
        Sentencia_ligada s;
        s.agrega_upsert(d_.tabla, claves, valores);
        // The first row that fails ends the save, with the active cell placed on it so the user
        // sees which line it was.
        if (!s.ejecuta()) {
            Ubica_celda(grid_, fila, 1);
            return false;
        }
    }
    return true;
}

ColumnaDetalle Columna_detalle(const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo,
                               const QString& decimales, const QStringList& elementos, const QString& anchoCombo, bool bloqueada)
{
    // The fields not given keep their defaults. In particular columna stays empty, so the column
    // is neither read nor saved until the caller names its table column.
    ColumnaDetalle c;
    c.grid.titulo = titulo;
    c.grid.ancho = ancho;
    c.grid.tipo = tipo;
    c.grid.largo = largo;
    c.grid.decimales = decimales;
    c.grid.anchoCombo = anchoCombo;
    c.grid.bloqueada = bloqueada;
    c.elementos = elementos;
    return c;
}

void Lista_columna(Grid* grid, int col, const QStringList& elementos)
{
    // Same route as in define, for a list that changes after the grid is built. The last argument
    // is true only when there are no items, which empties the column's list.
    Limpia_lista_combo();
    definicionesGrid().listaCombo = elementos.join(QLatin1Char('\t'));
    Asigna_lista_combo(grid, col, true, 0, elementos.isEmpty());
}
