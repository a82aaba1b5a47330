// A cell as the server wrote it (Resultado::texto): every character of a value in any script, an
// empty text apart from a Null, nothing outside the set's rows and columns.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include "BaseDatosPrueba.h"
#include "Resultado.h"
#include "Sesion.h"

namespace prueba_Resultado_texto {

namespace {

class ResultadoTexto : public PruebaBD {};

} // namespace

TEST_F(ResultadoTexto, CadaCeldaComoLaEscribioElServidor)
{
    // Texts of every length around the eight bytes read at a time, the first byte past ASCII at the
    // start, in the middle, in the last bytes or alone, and values of other types as text.
    const QStringList esperados = {
        QStringLiteral("B1: Bodega 1"),
        QStringLiteral("ñandú"),
        QStringLiteral("Bodega de José"),
        QStringLiteral("1234567é"),
        QStringLiteral("12345678é"),
        QStringLiteral("abcdefghijklmnopé"),
        QStringLiteral("€"),
        QStringLiteral("Ελληνικά 中文 😀 fin"),
        QStringLiteral("12345678"),
        QStringLiteral("1234.5000"),
        QStringLiteral("2011-05-03"),
        QStringLiteral("AB   "),
        QString(),
    };
    const QByteArray sql = "SELECT 'B1: Bodega 1', 'ñandú', 'Bodega de José', '1234567é', '12345678é',"
                           " 'abcdefghijklmnopé', '€', 'Ελληνικά 中文 😀 fin', '12345678', 1234.5::numeric(19,4),"
                           " '2011-05-03'::date, 'AB'::char(5), '', NULL::text"
                           " UNION ALL SELECT 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 0, '2000-01-01', 'x', 'x', 'x'";
    PGresult* r = PQexec(sesion().conexion, sql.constData());
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(sesion().conexion);
    Resultado rs({r});
    ASSERT_EQ(rs.columnas(), esperados.size() + 1);
    for (int c = 1; c <= esperados.size(); ++c)
        EXPECT_EQ(rs.texto(c), esperados.at(c - 1)) << c;
    // The empty text and the Null read alike, an empty QString.
    EXPECT_TRUE(rs.texto(13).isEmpty());
    EXPECT_FALSE(rs.esNulo(13));
    EXPECT_TRUE(rs.texto(14).isEmpty());
    EXPECT_TRUE(rs.esNulo(14));
    // Outside the columns, and the second row then past the last.
    EXPECT_TRUE(rs.texto(0).isNull());
    EXPECT_TRUE(rs.texto(15).isNull());
    rs.siguiente();
    EXPECT_EQ(rs.texto(1), QStringLiteral("x"));
    rs.siguiente();
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.texto(1).isNull());
}

} // namespace prueba_Resultado_texto
