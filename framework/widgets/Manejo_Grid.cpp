/*
 * Builds grids from column definitions gathered beforehand and then works on their rows, cells,
 * locks and combo lists. Definitions and combo items collect in one shared Definiciones_grid;
 * Configura_grid turns the definitions into model columns, and Asigna_lista_combo hands the items
 * to cells. Both leave the shared data in place, so the caller must clear it before describing
 * another grid. Widths travel between the grid and the user's settings through Lee_anchos and
 * Graba_anchos, with the grid's etiqueta telling whether saved ones were found. Rows and columns
 * count from 1 here, while Qt's own header and hiding calls count from 0.
 */
#include "Manejo_Grid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPalette>
#include <QPointer>
#include <QTabWidget>

#include "Configuracion_usuario.h"
#include "Delegados_grid.h"
#include "Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_combo.h"
#include "Mascara_grid.h"
#include "Mensajes.h"
#include "Sesion.h"

namespace {

void Olvida_definiciones()
{
    definicionesGrid() = Definiciones_grid();
}

} // namespace

Definiciones_grid& definicionesGrid()
{
    static Definiciones_grid definiciones;
    // A static initializer runs once, so the reset is registered with the session a single time,
    // on first use.
    static const bool registrado = [] {
        Sesion::Al_reiniciar(&Olvida_definiciones);
        return true;
    }();
    Q_UNUSED(registrado);
    return definiciones;
}

void Limpia_columnas_grid()
{
    definicionesGrid().columnas.clear();
}

void Define_columna_grid(const QString& titulo, const QString& ancho, bool subrayado, const QString& tipo,
                         bool negativos, const QString& largo, const QString& decimales, bool oculta, bool bloqueada,
                         const QString& alineacion, const QString& anchoCombo, bool comboEditable, bool separadorMiles,
                         const QColor& fondo, bool contrasena)
{
    definicionesGrid().columnas.append(ColumnaGrid{titulo, ancho, subrayado, tipo, negativos, largo, decimales, oculta,
                                             bloqueada, alineacion, anchoCombo, comboEditable, separadorMiles, fondo,
                                             contrasena});
}

void Titulo_columna_grid(int definicion, const QString& titulo, const QString& agregado)
{
    auto& columnas = definicionesGrid().columnas;
    if (definicion < 1 || definicion > columnas.size())
        return;
    ColumnaGrid& c = columnas[definicion - 1];
    // Empty arguments change nothing, and the addition goes after a title replaced in the same
    // call: "Precio" with " US" becomes "Precio US".
    if (!titulo.isEmpty())
        c.titulo = titulo;
    if (!agregado.isEmpty())
        c.titulo += agregado;
}

namespace {

QString Nueves(int n)
{
    // Three gives "999"; a negative count is raised to 0 and gives an empty text.
    return QString(qMax(n, 0), QLatin1Char('9'));
}

// The cell kind of a definition and its limits.
ModeloGrid::Columna Aplica_tipo(ColumnaGrid& d)
{
    // A letter that matches no branch leaves the kind at the default of ModeloGrid::Columna.
    ModeloGrid::Columna c;
    const QString letra = d.tipo.trimmed().toUpper();
    // A blank or non-numeric length reads as 0, which the numeric branch takes as "no length
    // given".
    const int largo = d.largo.trimmed().toInt();
    if (letra == QLatin1String("L")) {
        c.tipo = ModeloGrid::Estatico;
    } else if (letra == QLatin1String("T")) {
        c.tipo = ModeloGrid::Texto;
    } else if (letra == QLatin1String("N")) {
        c.tipo = ModeloGrid::Numero;
        c.decimales = qMax(d.decimales.trimmed().toInt(), 0);
        // The limits are texts of nines: length 5 with negatives allowed runs from "-99999" to
        // "99999", and without them from "0". With no length, 15 digits are used.
        const int digitos = largo > 0 ? largo : 15;
        c.minimo = d.negativos ? QLatin1Char('-') + Nueves(digitos) : QStringLiteral("0");
        // Ten whole digits without sign stop at the largest 32-bit signed integer, since ten nines
        // would not fit in one.
        c.maximo = largo == 10 && c.decimales == 0 && !d.negativos ? QStringLiteral("2147483647") : Nueves(digitos);
    } else if (letra == QLatin1String("F")) {
        c.tipo = ModeloGrid::Fecha;
        // The date order is taken from the session now; a pattern changed later does not reach
        // columns already built.
        c.diaPrimero = Dia_primero(sesion().patronFecha);
    } else if (letra == QLatin1String("B")) {
        c.tipo = ModeloGrid::Boton;
    } else if (letra == QLatin1String("C")) {
        c.tipo = ModeloGrid::Combo;
    } else if (letra == QLatin1String("K")) {
        c.tipo = ModeloGrid::Casilla;
        const QString opcion = d.largo.trimmed();
        // A blank length also lands here. The correction is written into the definition itself, so
        // configuring again from the same shared definitions does not repeat the message.
        if (opcion != QLatin1String("0") && opcion != QLatin1String("1")) {
            Mensaje_error(QStringLiteral("El largo para el tipo CHECKBOX debe ser 0=Dos estados, 1=Tres estados, SE "
                                         "CAMBIO A DOS ESTADOS"));
            d.largo = QStringLiteral("0");
        }
        c.tresEstados = d.largo.trimmed() == QLatin1String("1");
    } else if (letra == QLatin1String("H")) {
        c.tipo = ModeloGrid::Hora;
    } else if (letra == QLatin1String("M")) {
        c.tipo = ModeloGrid::Mascara;
        c.mascaraQt = Mascara_qt(d.largo);
    } else if (letra == QLatin1String("P")) {
        c.tipo = ModeloGrid::Imagen;
    }
    c.bloqueada = d.bloqueada;
    // Copied last, so that the stored definition includes a corrected check box length.
    c.definicion = d;
    return c;
}

} // namespace

ModeloGrid::Columna Ajuste_celda(ColumnaGrid definicion)
{
    // The definition came by value, so a correction made to it stays out of the caller's copy.
    return Aplica_tipo(definicion);
}

namespace {

QString Ancho_texto(double ancho)
{
    QString t = QString::number(ancho, 'f', 3);
    // Zeros go only while a decimal point remains: 12.500 becomes "12.5" and 100.000 becomes
    // "100", not "1".
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}


// A shown column is never narrower than its caption at the grid's font.
void Anchos_con_titulo(Grid* grid)
{
    // Each visible column is given its present width again, through the helper that applies the
    // caption minimum. Hidden columns are skipped so that they stay without a width of their own
    // to show.
    for (int i = 0; i < grid->columnas(); ++i)
        if (!grid->isColumnHidden(i))
            Ancho_columna(grid->horizontalHeader(), i, grid->columnWidth(i));
}
} // namespace

void Colores_grid(Grid* grid)
{
    if (!grid)
        return;
    QPalette paleta = grid->palette();
    // A default-constructed palette carries the application's colours, so these four roles return
    // to them and the grid's other roles are kept.
    const QPalette sistema = QPalette();
    paleta.setColor(QPalette::Base, sistema.color(QPalette::Base));
    paleta.setColor(QPalette::Text, sistema.color(QPalette::Text));
    paleta.setColor(QPalette::Button, sistema.color(QPalette::Button));
    paleta.setColor(QPalette::Dark, sistema.color(QPalette::Dark));
    grid->setPalette(paleta);
    // An invalid colour removes the cell's own background, and the cell falls back to its
    // column's.
    for (int f = 1; f <= grid->filas(); ++f)
        for (int c = 1; c <= grid->columnas(); ++c)
            grid->modelo()->ponFondo(c, f, QColor());
}

void Configura_grid(Grid* grid, const QString& seccion, bool borde, bool negrita, bool reemplazaAlEditar,
                    bool tabMueve, bool encabezadosFila, bool alFrente, bool flechasSalen, int estiloFondo)
{
    if (!grid)
        return;
    Colores_grid(grid);
    grid->setFrameShape(borde ? QFrame::StyledPanel : QFrame::NoFrame);
    QFont fuente = grid->font();
    fuente.setBold(negrita);
    grid->setFont(fuente);

    QList<ModeloGrid::Columna> columnas;
    // Taken by reference, because Aplica_tipo may correct the shared definition.
    for (ColumnaGrid& d : definicionesGrid().columnas)
        columnas << Aplica_tipo(d);
    // The old rows go before the columns are replaced, so no cell of the former layout remains;
    // the grid then starts with one blank row.
    grid->modelo()->ponFilas(0);
    grid->modelo()->defineColumnas(columnas);
    grid->modelo()->ponFilas(1);
    grid->reemplazaAlEditar = reemplazaAlEditar;
    grid->setTabKeyNavigation(tabMueve);
    grid->verticalHeader()->setVisible(encabezadosFila);
    if (alFrente)
        grid->raise();
    grid->flechasSalenDeEdicion = flechasSalen;
    grid->delegadoPara = [grid](ModeloGrid::TipoCelda tipo) { return Delegado_para(grid, tipo); };

    // This must come before the loop: it leaves etiqueta at "-1" when no width was saved, and that
    // mark makes the loop use the widths of the definitions.
    Lee_anchos(grid, seccion);
    for (int i = 1; i <= columnas.size(); ++i) {
        const ModeloGrid::Columna& c = columnas.at(i - 1);
        grid->setColumnHidden(i - 1, false);
        if (grid->etiqueta == QLatin1String("-1"))
            grid->ponAnchoColumna(i, c.definicion.ancho.trimmed().toDouble());
        grid->ponDelegadoColumna(i, c.tipo);
        // The column is shown while its width and delegate are set, and its hidden state is
        // applied last.
        grid->setColumnHidden(i - 1, c.definicion.oculta);
    }
    // Repeated after the loop, which may have set narrower widths from the definitions than
    // Lee_anchos left.
    Anchos_con_titulo(grid);
    grid->estiloFondo = estiloFondo;
}

void Lee_anchos(Grid* grid, const QString& seccion)
{
    if (!grid)
        return;
    bool alguno = false;
    for (int i = 1; i <= grid->columnas(); ++i) {
        // Keys are read from Columna1 upwards, and the first one missing, blank or not a number
        // ends the reading; the columns from there on keep the width they have.
        const QString valor = Lee_config(seccion, QStringLiteral("Columna%1").arg(i), QStringLiteral("-1")).toString();
        if (valor.isEmpty() || valor == QLatin1String("-1"))
            break;
        bool ok = false;
        const double ancho = valor.toDouble(&ok);
        if (!ok)
            break;
        // One readable width is enough to remove the "-1" mark.
        grid->etiqueta.clear();
        grid->ponAnchoColumna(i, ancho);
        alguno = true;
    }
    if (!alguno)
        grid->etiqueta = QStringLiteral("-1");
    Anchos_con_titulo(grid);
}

void Graba_anchos(Grid* grid, const QString& seccion, bool mantieneCero)
{
    if (!grid)
        return;
    for (int i = 1; i <= grid->columnas(); ++i) {
        // A hidden column counts as width 0. With mantieneCero it is saved as "0"; without it, as
        // "3", so that the column has some width when it is read back.
        double ancho = grid->isColumnHidden(i - 1) ? 0 : grid->anchoColumna(i);
        if (ancho <= 0 && !mantieneCero)
            ancho = 3;
        Graba_config(seccion, QStringLiteral("Columna%1").arg(i), Ancho_texto(ancho));
    }
}

void Limpia_grid(Grid* grid)
{
    if (!grid)
        return;
    // Going through 0 rows discards the old contents; asking for 1 row directly would keep the
    // first row as it was.
    grid->ponFilas(0);
    grid->ponFilas(1);
    grid->ponCeldaActiva(1, 1);
}

void Nueva_fila(Grid* grid, bool colores)
{
    if (!grid)
        return;
    // The row's cells announced once, as one change.
    const ModeloGrid::Llenado llenado(grid->modelo());
    grid->ponFilas(grid->filas() + 1);
    // Read again after the insertion, so it names the new row.
    const int fila = grid->filas();
    for (int c = 1; c <= grid->columnas(); ++c) {
        if (colores)
            grid->modelo()->ponFondo(c, fila, QColor());
        grid->ponTexto(c, fila, QString());   // every kind starts empty, a check box clear
    }
}

void Nuevas_filas(Grid* grid, int n, bool colores)
{
    if (!grid || n <= 0)
        return;
    const ModeloGrid::Llenado llenado(grid->modelo());
    // Taken before the insertion: with 4 rows and n = 3, rows 5 to 7 are the new ones.
    const int primera = grid->filas() + 1;
    grid->ponFilas(grid->filas() + n);
    if (!colores)
        return;
    // New cells are empty and take their column's colour: only a coloured column has one to clear
    // (a read of hundreds of rows otherwise wrote every cell twice for nothing).
    for (int c = 1; c <= grid->columnas(); ++c) {
        if (!grid->modelo()->columna(c).definicion.fondo.isValid())
            continue;
        for (int fila = primera; fila <= grid->filas(); ++fila)
            grid->modelo()->ponFondo(c, fila, QColor());
    }
}

void Agrega_fila(Grid* grid, int columnaInicio, bool colores, int modo)
{
    if (!grid)
        return;
    if (modo == MODO_ELIMINAR || modo == MODO_CONSULTAR)
        return;
    // When the active row is not the last, nothing is added and the cursor just moves to the last
    // row.
    if (grid->filaActiva() == grid->filas())
        Nueva_fila(grid, colores);
    grid->ponCeldaActiva(columnaInicio == 0 ? 1 : columnaInicio, grid->filas());
    grid->setFocus();
}

void Ubica_celda(Grid* grid, int fila, int columna)
{
    if (!grid)
        return;
    // Here -1 stands for the first column. A disabled grid still gets its active cell, but not the
    // focus.
    grid->ponCeldaActiva(columna == -1 ? 1 : columna, fila);
    if (grid->isEnabled())
        grid->setFocus();
}

bool Fila_vacia(Grid* grid, int fila, bool recorta, int primera, int ultima)
{
    if (!grid)
        return true;
    // Bounds of 0 or less mean the whole row: primera = 0 and ultima = 0 check from column 1 to
    // the last. A null grid counts as empty.
    if (ultima <= 0)
        ultima = grid->columnas();
    if (primera <= 0)
        primera = 1;
    for (int c = primera; c <= ultima; ++c) {
        const QString texto = recorta ? grid->texto(c, fila).trimmed() : grid->texto(c, fila);
        if (!texto.isEmpty())
            return false;
    }
    return true;
}

// The result is true when a required cell is empty, so true means the row must not be accepted.
// The listed columns are checked in the order given and the first empty one stops the check with
// its message; a null grid or a list without numbers gives false.
bool Valida_fila(Grid* grid, int fila, const QString& columnas, bool recorta, QTabWidget* pestanas, int indicePestana,
                 bool posiciona)
{
    if (!grid)
        return false;
    for (int c : Lista_numeros(columnas)) {
        const QString texto = recorta ? grid->texto(c, fila).trimmed() : grid->texto(c, fila);
        if (!texto.isEmpty())
            continue;
        const QString titulo = grid->modelo()->headerData(c - 1, Qt::Horizontal).toString();
        Mensaje_error(QStringLiteral("No puede dejar de ingresar valor en: ") + titulo.toUpper());
        // The page that holds the grid is brought forward first, because a widget on a hidden page
        // cannot take the focus.
        if (pestanas)
            pestanas->setCurrentIndex(indicePestana);
        // Pending events run here so that the page change settles before the focus moves; user
        // input is held back meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        grid->setFocus();
        if (posiciona)
            grid->ponCeldaActiva(c, fila);
        return true;
    }
    return false;
}

void Bloquea_grid(Grid* grid, bool bloquea, const QString& columnas, const QString& filas)
{
    if (grid)
        Bloquea_grid(grid, bloquea, Lista_numeros(columnas), Lista_numeros(filas));
}

void Bloquea_grid(Grid* grid, bool bloquea, const QList<int>& columnas, const QList<int>& filas)
{
    if (!grid)
        return;
    ModeloGrid* m = grid->modelo();
    // A listed column stays locked in the rows added later too. Each cell takes its final lock
    // once (a row already so is only read: a form locks its lines again at every save).
    QList<bool> columnasFijas(m->columnas() + 1, false), filasFijas(m->filas() + 1, false);
    // The flags have one place more than the columns, so index 0 goes unused and the numbers from
    // 1 serve directly. Numbers outside the grid are ignored.
    for (int c : columnas)
        if (c >= 1 && c <= m->columnas())
            columnasFijas[c] = true;
    for (int f : filas)
        if (f >= 1 && f <= m->filas())
            filasFijas[f] = true;
    m->ponBloqueos(bloquea, columnasFijas, filasFijas);
    grid->viewport()->update();
}

QString Codigo_celda(Grid* grid, int columna, int fila, QString& separador)
{
    if (separador.trimmed().isEmpty())
        separador = QStringLiteral(":");
    if (!grid)
        return QString();
    const QString texto = grid->texto(columna, fila);
    // The separator is searched for as given, untrimmed: "12: Centro" with ":" gives "12". A text
    // without it is returned whole.
    const int i = texto.indexOf(separador);
    return i < 0 ? texto : texto.left(i);
}

QString Codigo_celda(Grid* grid, int columna, int fila)
{
    QString separador;
    return Codigo_celda(grid, columna, fila, separador);
}

void Busca_combo_celda(Grid* grid, const QString& texto, int columna, int fila, const QString&)
{
    if (!grid)
        return;
    // A blank text skips the search, since every item begins with an empty one and the first would
    // be chosen.
    if (!texto.trimmed().isEmpty()) {
        for (const QString& elemento : grid->modelo()->elementos(columna, fila)) {
            // The match is by prefix and case-sensitive, and list order decides: "1" takes "10:
            // Norte" if that stands before "1: Sur". Pon_codigo_celda is the one that compares
            // whole codes.
            if (elemento.startsWith(texto)) {
                grid->ponTexto(columna, fila, elemento);
                return;
            }
        }
    }
    // An image cell keeps its content when no item matches.
    if (grid->modelo()->ajuste(columna, fila).tipo != ModeloGrid::Imagen)
        grid->ponTexto(columna, fila, texto);
}

void Pon_codigo_celda(Grid* grid, int columna, int fila, const QString& codigo)
{
    const QString buscado = codigo.trimmed();
    for (const QString& elemento : grid->modelo()->elementos(columna, fila)) {
        if (Codigo_item(elemento) == buscado) {
            grid->ponTexto(columna, fila, elemento);
            return;
        }
    }
    // The fallback writes the code as received, spaces included; the trimmed form serves for
    // comparing.
    grid->ponTexto(columna, fila, codigo);
}

void Muestra_correlativos(Grid* grid, const QStringList& items, const QStringList& leidos)
{
    // Emptied first so that no cell of the previous filling is kept.
    grid->ponFilas(0);
    grid->ponFilas(int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        grid->ponTexto(1, i + 1, items.at(i));
        // A list of readings shorter than the items gives blank cells instead of an index out of
        // range.
        grid->ponTexto(2, i + 1, leidos.value(i));
    }
    grid->ponCeldaEnEncabezado(1);
}

void Limpia_lista_combo()
{
    definicionesGrid().listaCombo.clear();
}

void Agrega_lista_combo(const QString& codigo, const QString& texto, const QString& separador)
{
    const QString s = separador.trimmed().isEmpty() ? QStringLiteral(":") : separador.trimmed();
    QString& lista = definicionesGrid().listaCombo;
    // Items are joined with tabs, which Asigna_lista_combo later splits on, so a code or text must
    // not contain one. Code "12" and text "Centro" are stored as "12: Centro".
    if (!lista.trimmed().isEmpty())
        lista += QLatin1Char('\t');
    lista += codigo + s + QLatin1Char(' ') + texto;
}

void Asigna_lista_combo(Grid* grid, int columna, bool todaColumna, int fila, bool vacia)
{
    if (!grid || columna < 1 || columna > grid->columnas())
        return;
    const QString& lista = definicionesGrid().listaCombo;
    // Splitting an empty text would give one blank item, so an empty list is handled apart. With
    // vacia the cells lose their items whatever has been gathered.
    const QStringList elementos = vacia || lista.isEmpty() ? QStringList() : lista.split(QLatin1Char('\t'));
    ModeloGrid* m = grid->modelo();
    // For the whole column the items go to the column itself and to every existing row, and fila
    // is ignored. The texts are blanked in both cases, as an old value may not belong to the new
    // list.
    if (todaColumna) {
        m->columna(columna).elementos = elementos;
        for (int f = 1; f <= m->filas(); ++f) {
            m->ponElementos(columna, f, elementos);
            m->ponTexto(columna, f, QString());
        }
    } else {
        m->ponElementos(columna, fila, elementos);
        m->ponTexto(columna, fila, QString());
    }
}

bool Termina_ediciones(const QWidget* ventana)
{
    // Only a grid with an editor open has an edit to end: this window's ones (its dialogs' too).
    QList<QPointer<Grid>> abiertas;
    // The parent chain of each grid is climbed until it meets the window, so a grid nested in tabs
    // or child dialogs is found too.
    for (Grid* grid : Grid::enEdicion())
        for (const QObject* o = grid->parent(); o; o = o->parent())
            if (o == ventana) {
                abiertas << grid;
                break;
            }
    // The list holds guarded pointers because ending an edit or showing a message may lead to a
    // grid being destroyed; such a pointer turns null and is skipped.
    for (Grid* grid : std::as_const(abiertas)) {
        if (!grid)
            continue;
        if (grid->terminaEdicion())
            continue;
        const QString titulo = grid->modelo()->headerData(grid->columnaActiva() - 1, Qt::Horizontal).toString();
        Mensaje_error(QStringLiteral("El valor ingresado no es válido en: ") + titulo.toUpper());
        grid->setFocus();
        // The first refusal stops the round, so edits in the grids after it stay open.
        return false;
    }
    return true;
}
