/*
 * Builds the queries behind record lists, fills the lists from their results, and finds or takes
 * rows in them. Column definitions gather in one shared Definiciones_lista, whose order text is
 * set by Alterna_orden or directly. Define_columnas makes the headers from them, and the
 * Llena_lista functions write and run the Select and give the model one reader per column. Filling
 * a list or rereading a row sets the shared count to 0 but leaves the columns, so the next
 * Agrega_columna begins a new set. Callers receive their own copy of the columns for later
 * comparison or reuse.
 */
#include "Manejo_Listas.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Cursor_ocupado.h"
#include "ListaRegistros.h"
#include "Medidas.h"
#include "Manejo_SQL.h"
#include "Numeros.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Tipos_columna.h"


Definiciones_lista& Lista_compartida()
{
    static Definiciones_lista compartida;
    // The comma expression registers the session reset once, on first use, and yields true for the
    // static.
    static const bool conSesion = (Sesion::Al_reiniciar([] { Lista_compartida() = Definiciones_lista(); }), true);
    Q_UNUSED(conSesion);
    return compartida;
}

void Limpia_columnas()
{
    Lista_compartida().columnas.clear();
    Lista_compartida().cuenta = 0;
}

void Agrega_columna(const QString& expresion, const QString& titulo, int ancho, int alineacion, const QString& tipo,
                    int largo, int decimales)
{
    Definiciones_lista& s = Lista_compartida();
    ++s.cuenta;
    // The count governs, not the size of the list. After a fill it is 0 while, say, 3 old columns
    // remain; the next call raises it to 1 and the resize drops the leftovers before the new
    // column takes the first place.
    s.columnas.resize(s.cuenta);
    s.columnas[s.cuenta - 1] = ColumnaLista{expresion, titulo, ancho, alineacion, tipo, largo, decimales};
}

QString& Orden_lista()
{
    return Lista_compartida().orden;
}

void Alterna_orden(QString& estado, int columna)
{
    const QString c = QString::number(columna);
    // The state is the column number plus one letter, so "12A" without its last character is "12".
    // The emptiness test comes first because there would be no character to cut.
    const bool mismaColumna = !estado.isEmpty() && estado.chopped(1) == c;
    // The same column flips: "3A" gives "3 Desc" and state "3D". A different column starts
    // ascending, and an empty state starts descending.
    const bool descendente = mismaColumna ? estado.endsWith(QLatin1Char('A')) : estado.isEmpty();
    Orden_lista() = c + (descendente ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
    estado = c + (descendente ? QStringLiteral("D") : QStringLiteral("A"));
}

void Define_columnas(ListaRegistros* lista, int vista)
{
    Q_UNUSED(vista);
    if (!lista)
        return;
    QHeaderView* encabezado = lista->horizontalHeader();
    for (const ColumnaLista& c : std::as_const(Lista_compartida().columnas)) {
        lista->modelo()->agregaEncabezado({c.expresion, c.titulo, c.alineacion});
        // Headers are appended, so the last column of the list is the one just added. Calling this
        // again on the same list adds the columns once more.
        Ancho_columna(encabezado, lista->columnas() - 1, Pixeles_fuente(c.ancho, lista->fontMetrics()));
    }
    lista->setShowGrid(true);
    encabezado->setSectionsMovable(true);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setFrameShape(QFrame::NoFrame);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
}

bool Columnas_iguales(const ListaRegistros* lista)
{
    if (!lista)
        return false;
    QString encabezados, definiciones;
    // Titles are joined in logical order, so a column the user has dragged does not change the
    // comparison.
    for (const auto& e : lista->modelo()->encabezados())
        encabezados += e.titulo;
    for (const ColumnaLista& c : std::as_const(Lista_compartida().columnas))
        definiciones += c.titulo;
    return encabezados == definiciones;
}

QString Mascara_numero(int largo, int decimales)
{
    // For these counts of decimals the mask is fixed and the length plays no part.
    switch (decimales) {
    case 2: return MASCARA_DINERO;
    case 3: return MASCARA_CANTIDAD;
    case 5: return QStringLiteral("#,###,###,##0.00000");
    case 7: return MASCARA_TASA;
    case 10: return QStringLiteral("#,###,###,##0.0000000000");
    default: break;
    }
    // For other counts, length 6 with 1 decimal gives "######.0", and length 6 with none gives
    // "######". A negative length gives no digit places.
    QString mascara(qMax(largo, 0), QLatin1Char('#'));
    if (decimales > 0)
        mascara += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    return mascara;
}

namespace {
QString Formato_con_mascara(const QString& valor, const QString& mascara)
{
    // The column reader may already have grouped a money value; the mask groups again or not.
    QString numero = valor;
    // A value such as "1,234.50" is passed on as "1234.50".
    if (numero.contains(QLatin1Char(',')))
        numero.remove(QLatin1Char(','));
    return Formato_numero(numero, mascara);
}
} // namespace

QString Formato_celda_numero(const QString& valor, int largo, int decimales)
{
    return Formato_con_mascara(valor, Mascara_numero(largo, decimales));
}


namespace {
void Llena(ListaRegistros* lista, const QString& tabla, Sentencia_ligada& consulta, const QString& condicion,
           QList<ColumnaLista>& copia);
QList<ModeloLista::LectorCelda> Lectores(Resultado& rs, const QList<ColumnaLista>& columnas);
void Escribe_consulta(Sentencia_ligada& consulta, const QList<ColumnaLista>& columnas, const QString& tabla,
                      const QString& condicion, bool ordenada);
} // namespace

void Llena_lista(ListaRegistros* lista, const QString& tabla, const QString& condicion, QList<ColumnaLista>& copia)
{
    Sentencia_ligada consulta;
    Llena(lista, tabla, consulta, condicion, copia);
}

void Llena_lista(ListaRegistros* lista, const QString& tabla, const Condicion& condicion, QList<ColumnaLista>& copia)
{
    // The columns bind nothing: the condition's values, bound first, keep their numbers.
    Sentencia_ligada consulta;
    // An empty condition leaves the text empty, and the query then has no Where.
    const QString texto = condicion.vacia() ? QString() : consulta.condicion(condicion);
    Llena(lista, tabla, consulta, texto, copia);
}

void Lectura_lista(const QString& tabla, const Condicion& condicion, Sentencia_ligada& consulta)
{
    // Whatever the caller's statement held is discarded, so that its values are numbered from the
    // start. Unlike a fill, this leaves the shared column count as it is.
    consulta = {};
    const QString texto = condicion.vacia() ? QString() : consulta.condicion(condicion);
    Escribe_consulta(consulta, Lista_compartida().columnas, tabla, texto, true);
}

bool Relee_fila_lista(ListaRegistros* lista, int fila, const QString& tabla, const Condicion& condicion,
                      QList<ColumnaLista>& copia, const QList<Sentencia_ligada>& despues)
{
    const QList<ColumnaLista> columnas = Lista_compartida().columnas;
    bool hecho = false;
    // An empty condition is refused, since without a Where the statement would read the whole
    // table instead of one row.
    if (lista && fila >= 1 && fila <= lista->cuenta() && !condicion.vacia()) {
        // The row's statement, the others after it; none goes when the row's cannot.
        Resultado rs;
        Sentencia_ligada lectura{.destino = &rs};
        Escribe_consulta(lectura, columnas, tabla, lectura.condicion(condicion), false);
        // The row is written only if the statements succeeded and its own reading brought exactly
        // one record.
        hecho = Consultas_propias(QList<Sentencia_ligada>{lectura} << despues) && Pon_fila_lista(lista, fila, rs, columnas);
    }
    // Done on failure too, so the next column definition starts a new set in either case.
    Lista_compartida().cuenta = 0;
    Copia_columnas(copia);
    return hecho;
}

bool Lectura_fila_lista(const QString& tabla, const Condicion& condicion, Sentencia_ligada& lectura,
                        QList<ColumnaLista>& columnas, QList<ColumnaLista>& copia)
{
    columnas = Lista_compartida().columnas;
    bool escrita = false;
    if (!condicion.vacia()) {
        // Written with its own values, numbered from $1, whatever the caller's statement held.
        Sentencia_ligada fila;
        Escribe_consulta(fila, columnas, tabla, fila.condicion(condicion), false);
        // The statement counts as written when neither its text nor any of its values carries the
        // rejection mark. The caller must look at the result, because the text and values are
        // handed over even when it is false.
        escrita = !fila.texto.contains(Literal_rechazado()) && std::none_of(fila.valores.cbegin(), fila.valores.cend(), Es_rechazado);
        // Just these two members are replaced; the rest of the caller's statement, such as its
        // destination, is kept.
        lectura.texto = fila.texto;
        lectura.valores = fila.valores;
    }
    Lista_compartida().cuenta = 0;
    Copia_columnas(copia);
    return escrita;
}

bool Pon_fila_lista(ListaRegistros* lista, int fila, Resultado& rs, const QList<ColumnaLista>& columnas)
{
    bool hecho = false;
    // No record, or more than one, leaves the row on screen unchanged.
    if (lista && fila >= 1 && fila <= lista->cuenta() && rs.filas() == 1) {
        rs.ir(0);
        const QList<ModeloLista::LectorCelda> lectores = Lectores(rs, columnas);
        QStringList textos;
        // The readers are called at once here, with the result standing on its single row, whereas
        // a full list has the model call them later.
        textos.reserve(lectores.size());
        for (const ModeloLista::LectorCelda& lector : lectores)
            textos << lector(rs);
        lista->modelo()->ponFila(fila - 1, textos);
        hecho = true;
    }
    // The result is left past its last row whether or not the list was changed.
    rs.ir(rs.filas());
    return hecho;
}

namespace {
// The condition's text is the caller's, its values already bound in `consulta`.
void Escribe_consulta(Sentencia_ligada& consulta, const QList<ColumnaLista>& columnas, const QString& tabla,
                      const QString& condicion, bool ordenada)
{
    const int n = int(columnas.size());
    consulta.agrega(QStringLiteral("Select "));
    // The comma goes after every expression but the last: two columns give "Select a, b  From t".
    // Expressions, table and condition are inserted as text; the values were bound by the caller.
    for (int i = 0; i < n; ++i)
        consulta.agrega(columnas.at(i).expresion + (i < n - 1 ? QStringLiteral(", ") : QString()));
    consulta.agrega(QStringLiteral("  From ") + tabla);
    if (!condicion.isEmpty())
        consulta.agrega(QStringLiteral(" Where ") + condicion);
    // The order is skipped when a single row is read again.
    if (ordenada && !Lista_compartida().orden.isEmpty())
        consulta.agrega(QStringLiteral(" Order By ") + Lista_compartida().orden);
}

// How each column is shown is decided once: the reader's format of its type and, in numeric
// columns, the column's mask. A mask applied twice gives what it gave once, so a column whose mask
// is the reader's own takes the reader's text as it is. The model applies it to a cell only when the
// cell is asked for.
QList<ModeloLista::LectorCelda> Lectores(Resultado& rs, const QList<ColumnaLista>& columnas)
{
    const int n = int(columnas.size());
    const int columnasResultado = qMin(n, rs.columnas());
    QList<ModeloLista::LectorCelda> lectores;
    const QString patron = sesion().patronFecha;
    for (int c = 1; c <= n; ++c) {
        const ColumnaLista& definicion = columnas.at(c - 1);
        // A definition beyond the columns of the result gets a reader of empty texts, so there is
        // still one reader per definition.
        if (c > columnasResultado) {
            lectores << [](const Resultado&) { return QString(); };
            continue;
        }
        const ClaseCampo clase = Clase_campo(rs, c);
        // Text columns get an empty mask and take the first branch below.
        const QString mascara = definicion.esNumero() ? Mascara_numero(definicion.largo, definicion.decimales) : QString();
        if (!definicion.esNumero() || mascara == Mascara_lectura(clase))
            lectores << [clase, c, patron, numero = definicion.esNumero()](const Resultado& r) {
                // The class, column and date pattern are captured by value, because the reader
                // outlives this function and runs when a cell is requested.
                return Formatea_valor(clase, r, c, numero, patron);
            };
        else
            lectores << [clase, c, patron, mascara](const Resultado& r) {
                return Formato_con_mascara(Formatea_valor(clase, r, c, true, patron), mascara);
            };
    }
    return lectores;
}

void Llena(ListaRegistros* lista, const QString& tabla, Sentencia_ligada& consulta, const QString& condicion,
           QList<ColumnaLista>& copia)
{
    const QList<ColumnaLista> columnas = Lista_compartida().columnas;
    Escribe_consulta(consulta, columnas, tabla, condicion, true);

    // The old rows go before the query runs, so a failed reading leaves an empty list and not the
    // previous records.
    if (lista)
        lista->modelo()->limpiaFilas();
    {
        // The block limits the busy cursor to the query and the handover of its result.
        CursorOcupado ocupado;
        Resultado rs;
        // The query runs even with a null list; its rows are then dropped. The readers are built
        // from rs while it is alive, and the model receives a shared form of the result.
        if (consulta.lee(rs) == Lectura::Filas && lista)
            lista->modelo()->ponResultado(rs.comparte(), Lectores(rs, columnas));
    }
    Lista_compartida().cuenta = 0;
    Copia_columnas(copia);
}
} // namespace

void Copia_columnas(QList<ColumnaLista>& copia)
{
    copia = Lista_compartida().columnas;
}

namespace {

bool Empieza(const QString& texto, const QString& buscado, bool palabraCompleta)
{
    if (!texto.startsWith(buscado))
        return false;
    // With whole words, "12" matches "12" and "12 Norte" but not "123" or "12: Norte". The size
    // test comes before at(), which would otherwise read beyond the end of an equal text.
    return !palabraCompleta || texto.size() == buscado.size() || texto.at(buscado.size()).isSpace();
}

int Numero_movimiento(const QString& texto)
{
    return texto.trimmed().toInt();
}

} // namespace

void Selecciona_item(ListaRegistros* lista, const QString& buscar, int dondeBuscar, bool palabraCompleta,
                     const QString& mover)
{
    if (!lista)
        return;
    // Read before the selection is cleared, because relative moves start from it and it would be 0
    // afterwards.
    const int actual = lista->seleccionada();
    lista->deselecciona();
    const int total = lista->cuenta();
    int elegida = 0;
    if (!mover.isEmpty()) {
        if (total == 0)
            return;
        int destino;
        // Relative moves stop at the ends: "-1" on row 1 stays on 1, and "+5" on row 8 of 10 goes
        // to 10. With nothing selected the start is 0, so "+1" goes to row 1.
        if (mover.startsWith(QLatin1Char('-')))
            destino = qMax(actual - Numero_movimiento(mover.mid(1)), 1);
        else if (mover.startsWith(QLatin1Char('+')))
            destino = qMin(actual + Numero_movimiento(mover.mid(1)), total);
        else
            destino = Numero_movimiento(mover);
        // An absolute number outside the list, or a text that is not a number, leaves the list
        // with no selection.
        if (destino >= 1 && destino <= total)
            elegida = destino;
    } else {
        const ModeloLista* m = lista->modelo();
        // The first matching row ends the search. Mode 2 looks at the row's label, mode 1 at the
        // columns after the first, and other values at the first column; with no match the list
        // stays unselected.
        for (int f = 0; f < total && elegida == 0; ++f) {
            if (dondeBuscar == 2) {
                if (Empieza(m->etiqueta(f).toString(), buscar, palabraCompleta))
                    elegida = f + 1;
            } else if (dondeBuscar == 1) {
                for (int c = 1; c < m->columnCount() && elegida == 0; ++c)
                    if (Empieza(m->celda(f, c), buscar, palabraCompleta))
                        elegida = f + 1;
            } else if (Empieza(m->celda(f, 0), buscar, palabraCompleta)) {
                elegida = f + 1;
            }
        }
    }
    if (elegida > 0) {
        lista->selecciona(elegida);
        lista->scrollTo(lista->modelo()->index(elegida - 1, 0));
    }
}

QList<int> Lista_numeros(const QString& texto, QChar separador)
{
    // Read in place, each piece up to its separator (a grid's locks parse one at every save).
    QList<int> numeros;
    qsizetype inicio = 0;
    // A piece counts only when a separator follows it: "1,2,3," gives 1, 2 and 3, while "1,2"
    // gives just 1.
    for (qsizetype fin = texto.indexOf(separador); fin >= 0; fin = texto.indexOf(separador, inicio)) {
        bool ok = false;
        const int n = QStringView(texto).sliced(inicio, fin - inicio).trimmed().toInt(&ok);
        // Pieces that are not whole numbers are skipped without stopping the rest.
        if (ok)
            numeros << n;
        inicio = fin + 1;
    }
    return numeros;
}

QList<int> Columnas_llave(const QString& llaves)
{
    // Each number is read whole: "12;" names column 12 and never column 2.
    QList<int> columnas;
    // Zero, negative and repeated numbers are dropped; the others keep the order of the text.
    for (int c : Lista_numeros(llaves, QLatin1Char(';')))
        if (c > 0 && !columnas.contains(c))
            columnas << c;
    return columnas;
}

bool Toma_seleccion(ListaRegistros* lista, int& fila, const QString& llaves, bool& encontrado)
{
    if (!lista)
        return false;
    const int elegida = lista->seleccionada();
    // A row is taken only if it lies after the one in fila, so a caller that passes 0 accepts any
    // selected row. On refusal fila and encontrado are left untouched.
    if (elegida == 0 || elegida <= fila)
        return false;
    fila = elegida;
    encontrado = true;
    const QList<int> columnas = Columnas_llave(llaves);
    bool apilado = false;
    // Values are pushed in the list's column order, not that of the key text: "3;1;" pushes column
    // 1 and then column 3, so whoever pops them must expect this order.
    for (int c = 1; c <= lista->columnas(); ++c) {
        if (columnas.contains(c)) {
            Apila_valor(lista->texto(elegida, c));
            apilado = true;
        }
    }
    // False here can also mean that no key column matched, although fila and encontrado have
    // already been set.
    return apilado;
}

// The texts follow the form that Selecciona_item expects in its mover argument: signed for
// relative steps, plain for a row number. "Ultimo" with 25 rows gives "25", and an unknown key
// gives an empty text, which that function treats as a search instead of a move.
QString Mover_navegacion(const QString& clave, int cuenta)
{
    if (clave == QLatin1String("Primero"))
        return QStringLiteral("1");
    if (clave == QLatin1String("Anterior"))
        return QStringLiteral("-1");
    if (clave == QLatin1String("Siguiente"))
        return QStringLiteral("+1");
    if (clave == QLatin1String("Ultimo"))
        return QString::number(cuenta);
    return QString();
}

bool Columnas_compartidas_son(const QList<ColumnaLista>& propias)
{
    const QList<ColumnaLista>& compartidas = Lista_compartida().columnas;
    if (compartidas.size() != propias.size())
        return false;
    // Columns are compared place by place on expression and title alone; a difference in width,
    // alignment or type does not count.
    for (int i = 0; i < compartidas.size(); ++i)
        if (compartidas.at(i).expresion != propias.at(i).expresion || compartidas.at(i).titulo != propias.at(i).titulo)
            return false;
    return true;
}
