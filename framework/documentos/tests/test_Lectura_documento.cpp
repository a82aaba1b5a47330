// The read again of the lines just saved (Lectura_documento::lectura_guardadas, relee) on a table of
// many documents: ordered by the line's key, each saved line is read by its key and its place and
// the document's count come from the key's index over that document alone (no line table read
// whole, no sort); any other order numbers the document's lines. Both give the same rows, and a
// grid whose rows are not the stored lines in their order is left as it is.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "Lectura_documento.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Resultado.h"

namespace prueba_Lectura_documento {

namespace {

class LecturaDocumento : public PruebaBD {
protected:
    Grid g;
    Forma_documento::Descripcion d;
    QList<Forma_documento::Columna> columnas;

    static void SetUpTestSuite()
    {
        // 400 documents of 20 lines each, the lines of one in the reverse of their key's order.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
DROP TABLE IF EXISTS prueba_doc_lineas;
CREATE TABLE prueba_doc_lineas (empresa char(5), numero char(10), a char(5), b char(5), cantidad numeric(12,2),
                                PRIMARY KEY (empresa, numero, a, b));
INSERT INTO prueba_doc_lineas
SELECT 'E', lpad(n::text, 10, '0'), 'P' || lpad((20 - l)::text, 2, '0'), CASE WHEN l % 2 = 0 THEN 'X' ELSE 'Y' END, n + l
  FROM generate_series(1, 400) n, generate_series(0, 19) l;
ANALYZE prueba_doc_lineas;
)SQL"));
    }
    static void TearDownTestSuite() { BaseDatosPrueba::instancia().superusuario(QStringLiteral("DROP TABLE prueba_doc_lineas")); }

    void SetUp() override
    {
        PruebaBD::SetUp();
        d.tabla = QStringLiteral("prueba_doc_enc");
        d.columnaNumero = QStringLiteral("NUMERO");
        d.tablaLineas = QStringLiteral("prueba_doc_lineas");
        d.lecturaLineas = QStringLiteral("prueba_doc_lineas M");
        d.ordenLineas = QStringLiteral("M.A, M.B");
        d.llaveLinea = {{QStringLiteral("A"), QStringLiteral("COL_A")}, {QStringLiteral("B"), QStringLiteral("COL_B")}};
        columnas = {{.nombre = QStringLiteral("COL_A"), .lectura = QStringLiteral("M.A")},
                    {.nombre = QStringLiteral("COL_B"), .lectura = QStringLiteral("M.B")},
                    {.nombre = QStringLiteral("CANTIDAD"), .tipo = QStringLiteral("N"), .lectura = QStringLiteral("M.CANTIDAD")},
                    {.nombre = Columna_documento::GRABA}};
        Limpia_columnas_grid();
        for (const auto& c : std::as_const(columnas))
            Define_columna_grid(c.nombre, QStringLiteral("5"), false, c.tipo, false, QStringLiteral("10"), QStringLiteral("2"), false,
                                false, QString(), QString(), false, false, QColor(), false);
        Configura_grid(&g, QStringLiteral("prueba"), false, false, true, false, false, false, true, 0);
    }

    Lectura_documento::Ganchos ganchos() const
    {
        return {.llave = [] { return Lectura_documento::Llave{{QStringLiteral("EMPRESA"), QStringLiteral("E")}}; },
                .mostrado = [] { return QStringLiteral("0000000123"); },
                .prepara = [](int, int) {},
                .vacia = [] {},
                .bloquea = [] {}};
    }

    // The grid with a document's keys in their order (123 unless told), quantities blank.
    void llena(const QString& numero = QStringLiteral("0000000123"))
    {
        g.ponFilas(20);
        Resultado rs;
        ASSERT_TRUE(Sentencia_ligada({QStringLiteral("SELECT rtrim(a), rtrim(b) FROM prueba_doc_lineas WHERE empresa = 'E'"
                                                     " AND numero = $1 ORDER BY a, b"), {numero}, &rs}).ejecuta());
        for (int f = 1; !rs.eof(); rs.siguiente(), ++f) {
            g.ponTexto(1, f, rs.texto(1));
            g.ponTexto(2, f, rs.texto(2));
            g.ponTexto(3, f, QString());
        }
    }

    // The statement's plan, one line after another.
    static QString plan(const Sentencia_ligada& s)
    {
        Resultado rs;
        if (!Sentencia_ligada({QStringLiteral("EXPLAIN (COSTS OFF) ") + s.texto, s.valores, &rs}).ejecuta())
            return QStringLiteral("error");
        QStringList lineas;
        for (; !rs.eof(); rs.siguiente())
            lineas << rs.texto(1);
        return lineas.join(u'\n');
    }

    // The rows the statement gives: "A B quantity place count" each.
    static QString filas(const Sentencia_ligada& s)
    {
        Resultado rs;
        Sentencia_ligada l{s.texto, s.valores, &rs};
        if (!l.ejecuta())
            return QStringLiteral("error");
        QStringList r;
        for (; !rs.eof(); rs.siguiente())
            r << QStringList{rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3), rs.texto(5), rs.texto(6)}.join(u' ');
        r.sort();
        return r.join(QStringLiteral(", "));
    }
};

} // namespace

// Ordered by the key: the saved lines by their key from an index of the one document, nothing
// sorted, no window over the document's lines; the same rows as the read that numbers them all.
TEST_F(LecturaDocumento, OrdenadasPorLlaveSeLeenPorSuLlave)
{
    llena();
    Lectura_documento lectura(d, columnas, &g, ganchos(), nullptr);
    Forma_documento::Descripcion todas = d;
    todas.ordenLineas = QStringLiteral("M.A, M.B, M.CANTIDAD");
    Lectura_documento numeradas(todas, columnas, &g, ganchos(), nullptr);
    struct Caso {
        QList<int> filas;
        const char* esperado;
    };
    // One reader for every case, as a form saves line after line: a case with as many lines as the
    // one before it reads its own lines, not that one's.
    for (const Caso& caso : {Caso{{1}, "P01 Y 142.00 1 20"}, Caso{{5, 12}, "P05 Y 138.00 5 20, P12 X 131.00 12 20"},
                             Caso{{20}, "P20 X 123.00 20 20"}, Caso{{12}, "P12 X 131.00 12 20"},
                             Caso{{6, 1}, "P01 Y 142.00 1 20, P06 X 137.00 6 20"}}) {
        SCOPED_TRACE(caso.esperado);
        Sentencia_ligada s, n;
        ASSERT_TRUE(lectura.lectura_guardadas(caso.filas, s));
        ASSERT_TRUE(numeradas.lectura_guardadas(caso.filas, n));
        const QString p = plan(s);
        EXPECT_FALSE(p.contains(QLatin1String("Seq Scan"))) << p.toStdString();
        EXPECT_FALSE(p.contains(QLatin1String("Sort"))) << p.toStdString();
        EXPECT_FALSE(p.contains(QLatin1String("WindowAgg"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QLatin1String("Index"))) << p.toStdString();
        EXPECT_TRUE(plan(n).contains(QLatin1String("WindowAgg")));
        EXPECT_EQ(filas(s), QString::fromLatin1(caso.esperado));
        EXPECT_EQ(filas(n), QString::fromLatin1(caso.esperado));
    }
}

// relee puts the saved rows in place when the grid holds the stored lines in their order, and
// changes nothing when a row holds a line of another place or the document has another count.
TEST_F(LecturaDocumento, ReleeSoloConLasLineasEnSuOrden)
{
    Lectura_documento lectura(d, columnas, &g, ganchos(), nullptr);
    llena();
    ASSERT_TRUE(lectura.relee({5}));
    EXPECT_EQ(Linea_Grid::Numero(g.texto(3, 5)).toDouble(), 138.0);
    EXPECT_TRUE(g.texto(3, 4).isEmpty());

    llena();
    g.ponTexto(1, 5, QStringLiteral("P06"));
    g.ponTexto(2, 5, QStringLiteral("X"));
    g.ponTexto(1, 6, QStringLiteral("P05"));
    g.ponTexto(2, 6, QStringLiteral("Y"));
    EXPECT_FALSE(lectura.relee({5}));
    EXPECT_TRUE(g.texto(3, 5).isEmpty());

    llena();
    g.ponFilas(19);
    EXPECT_FALSE(lectura.relee({5}));
    EXPECT_TRUE(g.texto(3, 5).isEmpty());
}

// The same reader on another document shown: the saved line is that document's.
TEST_F(LecturaDocumento, ReleeElDocumentoMostrado)
{
    QString mostrado = QStringLiteral("0000000123");
    Lectura_documento::Ganchos conMostrado = ganchos();
    conMostrado.mostrado = [&mostrado] { return mostrado; };
    Lectura_documento lectura(d, columnas, &g, conMostrado, nullptr);
    llena();
    ASSERT_TRUE(lectura.relee({5}));
    EXPECT_EQ(Linea_Grid::Numero(g.texto(3, 5)).toDouble(), 138.0);

    mostrado = QStringLiteral("0000000300");
    llena(mostrado);
    ASSERT_TRUE(lectura.relee({5}));
    EXPECT_EQ(Linea_Grid::Numero(g.texto(3, 5)).toDouble(), 315.0);
    EXPECT_TRUE(g.texto(3, 4).isEmpty());
}

} // namespace prueba_Lectura_documento
