// What the detail lines share: repeated codes, one line by its code, a line deleted at once, the
// standard colours of a company.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Derechos_prueba.h"
#include "Datos_catalogos.h"
#include "Literales_SQL.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Datos_catalogos {

namespace {

// Checks the helpers that the catalogues' detail lines have in common, with subfamilies and
// standard colours as the examples. The repeated-code test works on lists in memory and needs no
// fixture. The others start from two companies, only one of them with colours, and call the
// helpers under test, while Datos and Valor prepare and inspect the tables as the superuser.
class DatosCatalogos : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // The standard colours come with the commercial catalogues; a stand-in where they are not built.
        Datos(QStringLiteral(R"SQL(
TRUNCATE GN_EMPRESA CASCADE;
CREATE TABLE IF NOT EXISTS GN_COLOR (CODIGO_EMPRESA char(5) NOT NULL, CODIGO_COLOR_STD char(5) NOT NULL,
    DESCRIPCION_COLOR_STD varchar(80) NOT NULL, ESTADO_COLOR_STD char(1) NOT NULL DEFAULT 'A',
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_COLOR_STD));
GRANT SELECT ON GN_COLOR TO qev_usuarios, qev_administradores;
TRUNCATE GN_COLOR CASCADE;
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1'), ('E2', 'Dos', '2');
INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, ESTADO_COLOR_STD)
VALUES ('E1', 'ROJ', 'Rojo', 'A'), ('E1', 'NEG', 'Negro', 'A'), ('E1', 'VIE', 'Viejo', 'I');
)SQL"));
    }

    // A failed statement marks the test as failed but returns only from this helper, so the caller
    // continues.
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }

};

} // namespace

TEST(CodigosRepetidos, SegundoDeDosIguales)
{
    struct Caso {
        QStringList codigos;
        int indice;
    };
    // The result is the position of the first code already seen before it. In A, B, B, A that is
    // 2, where B repeats position 1, and not 3, where A repeats position 0; without repeats it is
    // -1.
    const QList<Caso> casos = {
        {{}, -1},
        {{"A", "B", "C"}, -1},
        {{"A", "B", "A"}, 2},
        {{"A", "B", "B", "A"}, 2},
        {{"A", "a"}, -1},      // codes match exactly
        {{"A1", "A10"}, -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Codigo_repetido(c.codigos), c.indice) << c.codigos.join(QLatin1Char(',')).toStdString();
    // The article and the ending of the message follow the gender of the line's type: La and
    // repetida, or El and repetido.
    EXPECT_EQ(Mensaje_repetido(TipoLinea::Ubicacion, QStringLiteral("A-01")), QStringLiteral("La ubicación A-01 está repetida."));
    EXPECT_EQ(Mensaje_repetido(TipoLinea::Color, QStringLiteral("RO")), QStringLiteral("El color RO está repetido."));
    EXPECT_EQ(Mensaje_repetido(TipoLinea::Subfamilia, QStringLiteral("GRA")), QStringLiteral("La subfamilia GRA está repetida."));
    EXPECT_EQ(Mensaje_repetido(TipoLinea::Valor, QStringLiteral("S")), QStringLiteral("El valor S está repetido."));
}

TEST_F(DatosCatalogos, ColoresEstandarActivosDeLaEmpresa)
{
    // NEG comes before ROJ although it was inserted after it, and the inactive VIE is left out.
    EXPECT_EQ(Colores_estandar(QStringLiteral("E1")),
              (QList<QPair<QString, QString>>{{QStringLiteral("NEG"), QStringLiteral("Negro")},
                                              {QStringLiteral("ROJ"), QStringLiteral("Rojo")}}));
    // E2 exists but has no colours: the list is empty and doesn't fall back on those of E1.
    EXPECT_TRUE(Colores_estandar(QStringLiteral("E2")).isEmpty());
}

TEST_F(DatosCatalogos, UnaLineaPorSuCodigoYSuBorradoAlInstante)
{
    // The family the subfamily S1 will belong to; its code F1 is the parent key in the calls
    // below.
    Datos(QStringLiteral("INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'F1', 'F');"));
    // Graba_linea is called here inside a transaction that the caller opens and confirms.
    ASSERT_TRUE(Inicia_transaccion());
    // The same code is written twice: the first pass inserts the line and the second updates it,
    // without a duplicate key error.
    for (const char* descripcion : {"Uno", "Uno: otra vez"})
        EXPECT_TRUE(Graba_linea(TipoLinea::Subfamilia, QStringLiteral("E1"), QStringLiteral("F1"), QStringLiteral("S1"),
                                {{QStringLiteral("DESCRIPCION_SUBFAMILIA"), QString::fromUtf8(descripcion)},
                                 {QStringLiteral("DESCRIPCION_CORTA_SUBFAMILIA"), QVariant()},
                                 {QStringLiteral("ESTADO_SUBFAMILIA"), QStringLiteral("A")}}));
    ASSERT_TRUE(Confirma_transaccion());
    // The count and the text are joined, so 1Uno: otra vez means one row holding the second
    // description, its colon intact.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) || max(DESCRIPCION_SUBFAMILIA) FROM IN_SUBFAMILIA")),
              QStringLiteral("1Uno: otra vez"));
    // Starts as true so that the check after the call proves that Existe_linea itself sets it to
    // false.
    bool error = true;
    EXPECT_TRUE(Existe_linea(TipoLinea::Subfamilia, QStringLiteral("E1"), QStringLiteral("F1"), QStringLiteral("S1"), &error));
    EXPECT_FALSE(error);
    // S is only the beginning of S1. A false result with error also false means the line is
    // absent, not that the query failed.
    EXPECT_FALSE(Existe_linea(TipoLinea::Subfamilia, QStringLiteral("E1"), QStringLiteral("F1"), QStringLiteral("S"), &error));
    EXPECT_FALSE(error);
    // No transaction is opened around this call, and the row is gone at the next read.
    EXPECT_TRUE(Elimina_linea(TipoLinea::Subfamilia, QStringLiteral("E1"), QStringLiteral("F1"), QStringLiteral("S1")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_SUBFAMILIA")), QStringLiteral("0"));
}

} // namespace prueba_Datos_catalogos
