// The list toolkit without a database: masks, header captions, selection moves and the key cells
// handed to the dialog parameter stack.
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <gtest/gtest.h>

#include <utility>

#include "BaseDatosPrueba.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "ModeloLista.h"
#include "Pila_valores.h"

namespace prueba_Manejo_Listas {

namespace {

// Fixture for the list tests. The column set is declared in storage shared between lists and then
// applied to one ListaRegistros, so a test that declares its own columns first empties that set.
class ListaPrueba : public PruebaSesion {
protected:
    // A list of three columns and rows "F<n>" with sub-items.
    void llena(ListaRegistros& lista, int filas)
    {
        // Without this the columns would be added to whatever an earlier declaration left in the
        // shared set.
        Limpia_columnas();
        Agrega_columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 5, 0);
        Agrega_columna(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 2000, 0, QStringLiteral("C"), 40, 0);
        // The arguments used by the tests below are the key, the caption, the width in twips, and
        // at the end the type with its length and decimals: here a number of length 12 with 2
        // decimals.
        Agrega_columna(QStringLiteral("SALDO"), QStringLiteral("Saldo"), 1500, 1, QStringLiteral("N"), 12, 2);
        Define_columnas(&lista, 3);
        QList<QStringList> datos;
        // Rows are numbered from 1 to match the 1-based selection, so row 2 reads "F2", "Nombre
        // 2", "2". With filas at 0 the model gets an empty set and the list has columns but no
        // rows.
        for (int i = 1; i <= filas; ++i)
            datos << QStringList{QStringLiteral("F%1").arg(i), QStringLiteral("Nombre %1").arg(i), QString::number(i)};
        lista.modelo()->ponFilas(datos);
    }
};

} // namespace

// Each number of a list text is taken whole, trimmed, only when its separator follows it; pieces
// that are no number are skipped.
TEST(ListaNumeros, CadaNumeroSeguidoDeSuSeparador)
{
    // " 3 , x,12," splits into " 3 ", " x" and "12": the first is trimmed to 3, the second is
    // skipped, the third gives 12. In "1,2" the 2 has no separator after it and is lost, and
    // "12;3;" read with "," holds no finished number.
    const struct {
        const char* texto;
        char separador;
        QList<int> numeros;
    } casos[] = {
        {"1,2,", ',', {1, 2}},       {"1,2", ',', {1}},      {"", ',', {}},         {",", ',', {}},
        {" 3 , x,12,", ',', {3, 12}}, {"12;3;", ';', {12, 3}}, {"12;3;", ',', {}},  {"-4,,7,", ',', {-4, 7}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Lista_numeros(QString::fromLatin1(c.texto), QLatin1Char(c.separador)), c.numeros) << c.texto;
}

TEST(MascarasListas, SegunLargoYDecimales)
{
    // The length and the decimals choose the mask. In these cases 2 and 10 decimals group the
    // thousands, while 0 and 4 give plain "#" places. The length does not cut a longer value:
    // 1234567.1234567891 with length 3 keeps its seven whole digits. Extra decimals are rounded,
    // so 3.14159 with 3 becomes 3.142, and an empty value stays empty instead of turning into
    // 0.00.
    struct Caso { QString valor; int largo; int decimales; QString esperado; };
    const QList<Caso> casos = {
        {"0", 12, 0, ""},                       // twelve "#": zero shows nothing
        {"1500", 12, 0, "1500"},                // no grouping without ","
        {"0.5", 6, 1, ".5"},                    // no digit before the point
        {"1234.5", 12, 2, "1,234.50"},
        {"0", 12, 2, "0.00"},
        {"1,234.5000", 12, 2, "1,234.50"},      // a money value the column reader grouped
        {"12.3456", 6, 4, "12.3456"},           // six "#", a point and four "0"
        {"3.14159", 5, 3, "3.142"},
        {"2", 10, 5, "2.00000"},
        {"-7.5", 4, 7, "-7.5000000"},
        {"1234567.1234567891", 3, 10, "1,234,567.1234567891"},
        {"", 12, 2, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Formato_celda_numero(c.valor, c.largo, c.decimales), c.esperado)
            << c.valor.toStdString() << " " << c.largo << "/" << c.decimales;
    // The length counts the places before the point alone; the decimals come on top of it, so 6
    // and 4 give ten digit places.
    EXPECT_EQ(Mascara_numero(6, 4), QStringLiteral("######.0000"));
    EXPECT_EQ(Mascara_numero(12, 0), QStringLiteral("############"));
}

TEST_F(ListaPrueba, ElOrdenAlternaPorColumna)
{
    // The clicks run in order and each depends on the state left by the one before. From an empty
    // state the first click on column 2 sorts descending; a second click on the same column flips
    // it, and a change of column starts ascending. Going between 1 and 12 proves the column is
    // compared as a whole number: after "1A", a click on 12 gives "12 Asc" and not a flip.
    const struct { int columna; const char* orden; const char* estado; } clics[] = {
        {2, "2 Desc", "2D"}, {2, "2 Asc", "2A"}, {2, "2 Desc", "2D"}, {1, "1 Asc", "1A"}, {12, "12 Asc", "12A"},
        {1, "1 Asc", "1A"},  {12, "12 Asc", "12A"}, {12, "12 Desc", "12D"},
    };
    // The caller owns the state, and Alterna_orden both reads and rewrites it, so it must outlive
    // the loop.
    QString estado;
    for (const auto& c : clics) {
        Alterna_orden(estado, c.columna);
        EXPECT_EQ(Orden_lista(), QString::fromUtf8(c.orden)) << c.columna;
        EXPECT_EQ(estado, QString::fromUtf8(c.estado)) << c.columna;
    }
}

TEST_F(ListaPrueba, ElConjuntoSeReemplazaTrasUnLlenado)
{
    Limpia_columnas();
    Agrega_columna(QStringLiteral("A"), QStringLiteral("Uno"), 100, 0, QStringLiteral("C"), 1, 0);
    Agrega_columna(QStringLiteral("B"), QStringLiteral("Dos"), 100, 0, QStringLiteral("C"), 1, 0);
    // A fill resets the count: the records stay readable until the next declaration.
    Lista_compartida().cuenta = 0;
    // Resetting the count alone does not drop the records: both columns are still there to be
    // read.
    ASSERT_EQ(Lista_compartida().columnas.size(), 2);
    // This declaration finds the count at 0 and starts a new set, so the size becomes 1 with
    // "Tres" and not 3 with the two old columns kept in front.
    Agrega_columna(QStringLiteral("C"), QStringLiteral("Tres"), 100, 0, QStringLiteral("C"), 1, 0);
    ASSERT_EQ(Lista_compartida().columnas.size(), 1);
    EXPECT_EQ(Lista_compartida().columnas.first().titulo, QStringLiteral("Tres"));
}

TEST_F(ListaPrueba, ColumnasIgualesComparaLosTitulos)
{
    ListaRegistros lista;
    llena(lista, 3);
    EXPECT_TRUE(Columnas_iguales(&lista));
    Limpia_columnas();
    // One column with another caption now stands in the shared set while the list still shows its
    // three, so the comparison must fail.
    Agrega_columna(QStringLiteral("X"), QStringLiteral("Otra"), 100, 0, QStringLiteral("C"), 1, 0);
    EXPECT_FALSE(Columnas_iguales(&lista));
    llena(lista, 0);  // the window declares its own again (headers added twice here, captions repeat)
    Limpia_columnas();
    Agrega_columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 5, 0);
    Agrega_columna(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 2000, 0, QStringLiteral("C"), 40, 0);
    Agrega_columna(QStringLiteral("SALDO"), QStringLiteral("Saldo"), 1500, 1, QStringLiteral("N"), 12, 2);
    // The same three captions are declared a second time. A repeated caption is not taken as a
    // difference, so the list still matches.
    Agrega_columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 5, 0);
    Agrega_columna(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 2000, 0, QStringLiteral("C"), 40, 0);
    Agrega_columna(QStringLiteral("SALDO"), QStringLiteral("Saldo"), 1500, 1, QStringLiteral("N"), 12, 2);
    EXPECT_TRUE(Columnas_iguales(&lista));
}

TEST_F(ListaPrueba, DefineColumnasDaLaLlaveElTituloYElAncho)
{
    ListaRegistros lista;
    llena(lista, 1);
    ASSERT_EQ(lista.columnas(), 3);
    // The model's header carries two texts per column: the key under Qt::UserRole and the caption
    // under the default display role.
    EXPECT_EQ(lista.modelo()->headerData(2, Qt::Horizontal, Qt::UserRole).toString(), QStringLiteral("SALDO"));
    EXPECT_EQ(lista.modelo()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Saldo"));
    // The expected width is computed with the list's own font metrics because the pixels for 2000
    // twips depend on the font. The declared width is wide enough for "Nombre" that the caption
    // does not widen it.
    EXPECT_EQ(lista.columnWidth(1), Pixeles_fuente(2000, lista.fontMetrics()));
    EXPECT_TRUE(lista.horizontalHeader()->sectionsMovable());
}

TEST_F(ListaPrueba, UnNuevoLlenadoConservaElOrdenYElAnchoDeLasColumnas)
{
    ListaRegistros lista;
    llena(lista, 3);
    // Moves the section at visual place 2 to the front, as a user dragging "Saldo" would.
    lista.horizontalHeader()->moveSection(2, 0);
    lista.setColumnWidth(1, 222);
    // Replaces the three rows by one through the model, without declaring the columns again; the
    // header layout has to survive that.
    lista.modelo()->ponFilas({{QStringLiteral("Z"), QStringLiteral("n"), QStringLiteral("1")}});
    // ordenVisible gives 1-based column numbers from left to right: column 3 is now first,
    // followed by 1 and 2.
    EXPECT_EQ(lista.ordenVisible(), (QList<int>{3, 1, 2}));
    EXPECT_EQ(lista.columnWidth(1), 222);
    EXPECT_EQ(lista.cuenta(), 1);
}

TEST_F(ListaPrueba, MovimientosRelativosSeDetienenEnLosExtremos)
{
    ListaRegistros lista;
    llena(lista, 5);
    // With an empty search text the last argument decides the row. A bare number is a 1-based row,
    // and a sign makes it relative to the current one.
    Selecciona_item(&lista, QString(), 0, false, QStringLiteral("5"));
    Selecciona_item(&lista, QString(), 0, false, QStringLiteral("+1"));
    EXPECT_EQ(lista.seleccionada(), 5);
    Selecciona_item(&lista, QString(), 0, false, QStringLiteral("3"));
    // From row 3, minus 5 would be row -2; a relative move stops at the first row instead of
    // clearing the selection, unlike the absolute "9" further down.
    Selecciona_item(&lista, QString(), 0, false, QStringLiteral("-5"));
    EXPECT_EQ(lista.seleccionada(), 1);
    Selecciona_item(&lista, QString(), 0, false, QStringLiteral("+2"));
    EXPECT_EQ(lista.seleccionada(), 3);
    Selecciona_item(&lista, QString(), 0, false, QStringLiteral("9"));  // outside the list: nothing selected
    EXPECT_EQ(lista.seleccionada(), 0);
}

// A row's cells given at once change only that row, told to the view as one change; the cells past
// the list's columns and a row outside the list are left alone.
TEST_F(ListaPrueba, UnaFilaDeUnaVezCambiaSoloEsaFila)
{
    ListaRegistros lista;
    llena(lista, 3);
    ModeloLista* m = lista.modelo();
    QList<std::pair<QModelIndex, QModelIndex>> cambios;
    // Collects the corners of every dataChanged the model emits, so the test can check both how
    // many notices come and which cells they cover.
    QObject::connect(m, &QAbstractItemModel::dataChanged, &lista,
                     [&](const QModelIndex& a, const QModelIndex& b) { cambios << std::pair{a, b}; });
    // Model rows count from 0, so 1 is the second row, "F2". Four cells are given to a list of
    // three columns, and "de más" must be dropped.
    m->ponFila(1, {QStringLiteral("G2"), QStringLiteral("Otro"), QStringLiteral("9"), QStringLiteral("de más")});
    // Row 3 is one past the last of three rows, and -1 lies before the first; both calls must
    // neither write nor notify.
    m->ponFila(3, {QStringLiteral("X")});
    m->ponFila(-1, {QStringLiteral("X")});
    EXPECT_EQ(m->fila(0), (QStringList{QStringLiteral("F1"), QStringLiteral("Nombre 1"), QStringLiteral("1")}));
    EXPECT_EQ(m->fila(1), (QStringList{QStringLiteral("G2"), QStringLiteral("Otro"), QStringLiteral("9")}));
    EXPECT_EQ(m->fila(2), (QStringList{QStringLiteral("F3"), QStringLiteral("Nombre 3"), QStringLiteral("3")}));
    // One notice for three calls: the cells of row 1 are told together and the two rows outside
    // tell nothing.
    ASSERT_EQ(cambios.size(), 1);
    EXPECT_EQ(cambios.at(0).first, m->index(1, 0));
    EXPECT_EQ(cambios.at(0).second, m->index(1, 2));
    // The row selected stays the one shown selected.
    Selecciona_item(&lista, QString(), 0, false, QStringLiteral("2"));
    EXPECT_EQ(lista.seleccionada(), 2);
}

TEST_F(ListaPrueba, BuscaPorTextoSubelementoYEtiqueta)
{
    ListaRegistros lista;
    llena(lista, 12);
    // Without whole-word matching a text matches by its beginning, so "F1" fits F1, F10, F11 and
    // F12, and the first of them wins.
    Selecciona_item(&lista, QStringLiteral("F1"), 0, false, QString());
    EXPECT_EQ(lista.seleccionada(), 1);
    // The third argument picks where to search: 0 the row's text, 1 its sub-items, 2 its tag.
    Selecciona_item(&lista, QStringLiteral("Nombre 11"), 1, false, QString());
    EXPECT_EQ(lista.seleccionada(), 11);
    // The tag is set by the model's 0-based row, so index 6 is the row that the selection reports
    // as 7.
    lista.modelo()->ponEtiqueta(6, QStringLiteral("marca"));
    Selecciona_item(&lista, QStringLiteral("mar"), 2, false, QString());
    EXPECT_EQ(lista.seleccionada(), 7);
    // A search that finds nothing clears the selection left on row 7; it does not keep the old
    // row.
    Selecciona_item(&lista, QStringLiteral("X"), 0, false, QString());
    EXPECT_EQ(lista.seleccionada(), 0);
}

TEST_F(ListaPrueba, PalabraCompletaNoTomaUnCodigoMasLargo)
{
    ListaRegistros lista;
    Limpia_columnas();
    Agrega_columna(QStringLiteral("C"), QStringLiteral("Código"), 100, 0, QStringLiteral("C"), 5, 0);
    Define_columnas(&lista);
    // The codes are padded with blanks, as fixed-length columns give them, and the longer code
    // comes first so that a prefix search lands on it.
    lista.modelo()->ponFilas({{QStringLiteral("A10  ")}, {QStringLiteral("A1   ")}});
    // Whole-word matching ignores the padding, so "A1" equals "A1   " in row 2 and passes over
    // "A10  ". The same search without it takes row 1.
    Selecciona_item(&lista, QStringLiteral("A1"), 0, true, QString());
    EXPECT_EQ(lista.seleccionada(), 2);
    Selecciona_item(&lista, QStringLiteral("A1"), 0, false, QString());
    EXPECT_EQ(lista.seleccionada(), 1);
}

TEST_F(ListaPrueba, TomaSeleccionApilaLasColumnasDeLaLlave)
{
    ListaRegistros lista;
    llena(lista, 3);
    int fila = 0;
    bool encontrado = false;
    // With no row selected the call returns false and pushes nothing, so a caller that ignores the
    // result would find no key on the stack.
    EXPECT_FALSE(Toma_seleccion(&lista, fila, QStringLiteral("1;"), encontrado));  // nothing selected
    EXPECT_FALSE(encontrado);
    EXPECT_EQ(Valores_en_pila(), 0);

    lista.selecciona(2);
    // Pushes the cells of the key columns in the order given, column 1 and then column 3. The
    // stack returns them in reverse, so the reader has to take the last key first.
    ASSERT_TRUE(Toma_seleccion(&lista, fila, QStringLiteral("1;3;"), encontrado));
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(fila, 2);
    ASSERT_EQ(Valores_en_pila(), 2);
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("2"));    // column 3 last pushed
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("F2"));   // column 1 first
}

TEST_F(ListaPrueba, LaListaDeLlavesSeLeeNumeroANumero)
{
    EXPECT_EQ(Columnas_llave(QStringLiteral("12;")), QList<int>{12});
    EXPECT_EQ(Columnas_llave(QStringLiteral("1;2;3;")), (QList<int>{1, 2, 3}));
    EXPECT_EQ(Columnas_llave(QStringLiteral("4")), QList<int>{});      // a number must be followed by ";"

    // "12;" on a list of twelve columns takes column 12 alone, never column 2 too.
    ListaRegistros lista;
    Limpia_columnas();
    QStringList fila;
    // Each cell is named after its column, so the value popped later tells exactly which column
    // was taken.
    for (int c = 1; c <= 12; ++c) {
        Agrega_columna(QStringLiteral("C%1").arg(c), QStringLiteral("T%1").arg(c), 100, 0, QStringLiteral("C"), 5, 0);
        fila << QStringLiteral("v%1").arg(c);
    }
    Define_columnas(&lista);
    lista.modelo()->ponFilas({fila});
    lista.selecciona(1);
    int n = 0;
    bool encontrado = false;
    ASSERT_TRUE(Toma_seleccion(&lista, n, QStringLiteral("12;"), encontrado));
    ASSERT_EQ(Valores_en_pila(), 1);
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("v12"));
}

TEST_F(ListaPrueba, UnaListaDeDosColumnasDaSoloLaPrimera)
{
    ListaRegistros lista;
    Limpia_columnas();
    Agrega_columna(QStringLiteral("A"), QStringLiteral("A"), 100, 0, QStringLiteral("C"), 5, 0);
    Agrega_columna(QStringLiteral("B"), QStringLiteral("B"), 100, 0, QStringLiteral("C"), 5, 0);
    Define_columnas(&lista);
    lista.modelo()->ponFilas({{QStringLiteral("x"), QStringLiteral("y")}});
    lista.selecciona(1);
    int fila = 0;
    bool encontrado = false;
    // Column 3 of the key does not exist in this list. It is passed over and the call still
    // succeeds, so the number of values pushed can be lower than the number of key columns asked
    // for.
    EXPECT_TRUE(Toma_seleccion(&lista, fila, QStringLiteral("1;3;"), encontrado));
    ASSERT_EQ(Valores_en_pila(), 1);
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("x"));
}

// Captions that a narrow declared width used to cut, at the program's font and at a larger one.
TEST_F(ListaPrueba, CadaColumnaCabeSuTituloYElAnchoSigueLaFuente)
{
    // The first three widths are too narrow for their captions, so the caption sets the column
    // width. "Código" at 3000 twips has room to spare, so its width shows how the declared measure
    // follows the font.
    const struct {
        const char* titulo;
        int twips;
    } columnas[] = {{"Último documento", 900}, {"Monto inicio día", 900}, {"Nombre corto", 700}, {"Código", 3000}};
    QList<int> anchoCodigo;
    // 0 leaves the program's font as it is; 18 sets that point size.
    for (int puntos : {0, 18}) {
        ListaRegistros lista;
        if (puntos > 0) {
            QFont fuente = lista.font();
            fuente.setPointSize(puntos);
            lista.setFont(fuente);
            // The header is given the font as well because the captions are drawn and measured
            // with the header's metrics, not the list's.
            lista.horizontalHeader()->setFont(fuente);
        }
        Limpia_columnas();
        for (const auto& c : columnas)
            Agrega_columna(QStringLiteral("X"), QString::fromUtf8(c.titulo), c.twips, 0, QStringLiteral("C"), 5, 0);
        Define_columnas(&lista, 3);
        const QFontMetrics medidas = lista.horizontalHeader()->fontMetrics();
        // The style's header margin is needed on both sides of the caption, hence twice.
        const int margen = 2 * lista.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, lista.horizontalHeader());
        for (int i = 0; i < lista.columnas(); ++i) {
            const QString titulo = QString::fromUtf8(columnas[i].titulo);
            EXPECT_GE(lista.columnWidth(i), medidas.horizontalAdvance(titulo) + margen) << columnas[i].titulo << " " << puntos;
            // Qt's own size hint for the section is a second lower bound, covering what the style
            // adds besides the text and the margin.
            EXPECT_GE(lista.columnWidth(i), lista.horizontalHeader()->sectionSizeHint(i)) << columnas[i].titulo;
        }
        // Index 3 is "Código"; entry 0 holds its width at the default font and entry 1 at 18
        // points.
        anchoCodigo << lista.columnWidth(3);
    }
    // A wide declared column grows with the font, roughly as its letters do.
    EXPECT_GT(anchoCodigo[1], anchoCodigo[0] * 3 / 2);
}

} // namespace prueba_Manejo_Listas
