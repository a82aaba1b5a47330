// Rows read as texts: from a statement with its own values or from the buffer's bound values, as the
// server wrote them or as the programs show them, the shared result set left alone.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Filas_SQL.h"
#include "Manejo_SQL.h"
#include "RespuestasGuionadas.h"
#include "Resultado.h"
#include "Sesion.h"

namespace prueba_Filas_SQL {

namespace {

class FilasSQL : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
    }
};

} // namespace

TEST_F(FilasSQL, TextosDeUnaSentencia)
{
    const QString valores = QStringLiteral("SELECT v, 1234.5::numeric(19,4), '2011-05-03'::date, 'AB'::char(5)"
                                           " FROM (VALUES ($1::text), ($2::text)) AS t(v) ORDER BY 1");
    struct Caso {
        const char* nombre;
        Texto_fila texto;
        QList<QStringList> filas;
    } casos[] = {
        {"servidor", Texto_fila::Servidor,
         {{"1/2/3", "1234.5000", "2011-05-03", "AB"}, {"O'Brien", "1234.5000", "2011-05-03", "AB"}}},
        {"pantalla", Texto_fila::Pantalla,
         {{"1/2/3", "1,234.50", "03/05/2011", "AB   "}, {"O'Brien", "1,234.50", "03/05/2011", "AB   "}}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Lee_filas(Sentencia_ligada({valores, {QStringLiteral("O'Brien"), QStringLiteral("1/2/3")}}), c.texto), c.filas) << c.nombre;
        // The same built line by line, its values bound as written.
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("SELECT v, 1234.5::numeric(19,4), '2011-05-03'::date, 'AB'::char(5) FROM (VALUES (")
                   + sql.valor(QStringLiteral("O'Brien")) + QStringLiteral("::text), (") + sql.valor(QStringLiteral("1/2/3"))
                   + QStringLiteral("::text)) AS t(v)"));
        sql.agrega(QStringLiteral(" ORDER BY 1"));
        EXPECT_EQ(Lee_filas(sql, c.texto), c.filas) << c.nombre;
    }
    EXPECT_EQ(Primeras(Lee_filas(Sentencia_ligada({valores, {QStringLiteral("b"), QStringLiteral("a")}}))), (QStringList{"a", "b"}));
    EXPECT_TRUE(Lee_filas(Sentencia_ligada({QStringLiteral("SELECT 1 WHERE false"), {}})).isEmpty());
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_TRUE(Lee_filas(Sentencia_ligada({QStringLiteral("SELECT x FROM no_existe"), {}})).isEmpty());
    EXPECT_EQ(guion().mostrados.size(), 1);
}

} // namespace prueba_Filas_SQL
