// The brand, family and component saves: lines by code in one transaction with their header,
// the values' sequences as grid lines, repeated codes, a line deleted at once, and a brand a
// product uses.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Datos_catalogos.h"
#include "Literales_SQL.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace {

class DatosCatalogos : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The standard colours come with the commercial catalogues; a stand-in where they are not built.
        Datos(QStringLiteral(R"SQL(
TRUNCATE GN_EMPRESA CASCADE;
CREATE TABLE IF NOT EXISTS GN_COLOR (CODIGO_EMPRESA char(5) NOT NULL, CODIGO_COLOR_STD char(5) NOT NULL,
    DESCRIPCION_COLOR_STD varchar(80) NOT NULL, ESTADO_COLOR_STD char(1) NOT NULL DEFAULT 'A',
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_COLOR_STD));
GRANT SELECT ON GN_COLOR TO qev_usuarios, qev_administradores;
TRUNCATE GN_COLOR;
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1'), ('E2', 'Dos', '2');
INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, ESTADO_COLOR_STD)
VALUES ('E1', 'ROJ', 'Rojo', 'A'), ('E1', 'NEG', 'Negro', 'A'), ('E1', 'VIE', 'Viejo', 'I');
)SQL"));
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }

    static ParametrosABC Componente(const QString& codigo)
    {
        return {{QStringLiteral("CODIGO_EMPRESA"), Texto_SQL(QStringLiteral("E1"))},
                {QStringLiteral("CODIGO_TIPO_VALOR"), Texto_SQL(codigo)},
                {QStringLiteral("DESCRIPCION_TIPO_VALOR"), Texto_SQL(QStringLiteral("Tallas"))},
                {QStringLiteral("TITULO_VALOR"), Texto_SQL(QStringLiteral("Talla"))}};
    }
    static ParametrosABC Marca(const QString& codigo)
    {
        return {{QStringLiteral("CODIGO_EMPRESA"), Texto_SQL(QStringLiteral("E1"))},
                {QStringLiteral("CODIGO_MARCA"), Texto_SQL(codigo)},
                {QStringLiteral("DESCRIPCION_MARCA"), Texto_SQL(QStringLiteral("Marca"))},
                {QStringLiteral("DESCRIPCION_CORTA_MARCA"), QStringLiteral("Null")},
                {QStringLiteral("ESTADO_MARCA"), Texto_SQL(QStringLiteral("A"))}};
    }
    static ParametrosABC Familia(const QString& codigo)
    {
        return {{QStringLiteral("CODIGO_EMPRESA"), Texto_SQL(QStringLiteral("E1"))},
                {QStringLiteral("CODIGO_FAMILIA"), Texto_SQL(codigo)},
                {QStringLiteral("DESCRIPCION_FAMILIA"), Texto_SQL(QStringLiteral("Familia"))},
                {QStringLiteral("DESCRIPCION_CORTA_FAMILIA"), QStringLiteral("Null")},
                {QStringLiteral("ESTADO_FAMILIA"), Texto_SQL(QStringLiteral("A"))}};
    }
    static QString Valores()
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(VALOR_SUBCODIGO) || '=' || SECUENCIA_VALOR, ',' "
                                    "ORDER BY SECUENCIA_VALOR, VALOR_SUBCODIGO) FROM IN_VALOR_SUBCODIGO"));
    }
};

ValorComponente V(const char* codigo, int linea)
{
    return {QLatin1String(codigo), QStringLiteral("Valor ") + QLatin1String(codigo), QStringLiteral("A"), linea};
}

} // namespace

TEST(CodigosRepetidos, SegundoDeDosIguales)
{
    struct Caso {
        QStringList codigos;
        int indice;
    };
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
    EXPECT_EQ(Mensaje_repetido(TipoLinea::Ubicacion, QStringLiteral("A-01")), QStringLiteral("La ubicación A-01 está repetida."));
    EXPECT_EQ(Mensaje_repetido(TipoLinea::Color, QStringLiteral("RO")), QStringLiteral("El color RO está repetido."));
    EXPECT_EQ(Mensaje_repetido(TipoLinea::Subfamilia, QStringLiteral("GRA")), QStringLiteral("La subfamilia GRA está repetida."));
    EXPECT_EQ(Mensaje_repetido(TipoLinea::Valor, QStringLiteral("S")), QStringLiteral("El valor S está repetido."));
}

TEST_F(DatosCatalogos, ValoresNumeradosPorSuLinea)
{
    sesion().modoActual = MODO_AGREGAR;
    // Lines 1 and 3, line 2 blank.
    EXPECT_TRUE(Graba_componente(Componente(QStringLiteral("TAL")), QStringLiteral("E1"), QStringLiteral("TAL"),
                                 {V("S", 1), V("L", 3)}).ok());
    EXPECT_EQ(Valores(), QStringLiteral("S=1,L=3"));
    QList<ValorComponente> leidos = Lee_valores(QStringLiteral("E1"), QStringLiteral("TAL"));
    ASSERT_EQ(leidos.size(), 2);
    EXPECT_EQ(leidos.at(1).codigo, QStringLiteral("L"));
    EXPECT_EQ(leidos.at(1).linea, 2);   // shown without the gap

    // A line inserted above the others: every value keeps its code and takes its new line.
    sesion().modoActual = MODO_MODIFICAR;
    EXPECT_TRUE(Graba_componente(Componente(QStringLiteral("TAL")), QStringLiteral("E1"), QStringLiteral("TAL"),
                                 {V("XS", 1), V("S", 2), V("L", 3)}).ok());
    EXPECT_EQ(Valores(), QStringLiteral("XS=1,S=2,L=3"));

    // One deleted between: the others close up at the next save, none doubled or renamed.
    EXPECT_TRUE(Elimina_linea(TipoLinea::Valor, QStringLiteral("E1"), QStringLiteral("TAL"), QStringLiteral("S")));
    EXPECT_TRUE(Graba_componente(Componente(QStringLiteral("TAL")), QStringLiteral("E1"), QStringLiteral("TAL"),
                                 {V("XS", 1), V("L", 2)}).ok());
    EXPECT_EQ(Valores(), QStringLiteral("XS=1,L=2"));

    // Eliminar takes the values with the component.
    sesion().modoActual = MODO_ELIMINAR;
    EXPECT_TRUE(Graba_componente(Componente(QStringLiteral("TAL")), QStringLiteral("E1"), QStringLiteral("TAL"), {}).ok());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_VALOR_SUBCODIGO")), QStringLiteral("0"));
    EXPECT_EQ(Dvalor(QStringLiteral("E1"), QStringLiteral("TAL")), QString());
}

TEST_F(DatosCatalogos, UnaLineaQueFallaDeshaceLaCabecera)
{
    sesion().modoActual = MODO_AGREGAR;
    const QString larga(81, QLatin1Char('x'));
    const FalloDetalle marca = Graba_marca(Marca(QStringLiteral("M1")), QStringLiteral("E1"), QStringLiteral("M1"),
                                           {{QStringLiteral("RO"), QStringLiteral("Rojo"), QString(), QStringLiteral("ROJ"), QStringLiteral("A")},
                                            {QStringLiteral("NE"), larga, QString(), QStringLiteral("NEG"), QStringLiteral("A")}});
    EXPECT_EQ(marca.paso, FalloDetalle::Linea);
    EXPECT_EQ(marca.indice, 1);
    const FalloDetalle familia = Graba_familia(Familia(QStringLiteral("F1")), QStringLiteral("E1"), QStringLiteral("F1"),
                                               {{QStringLiteral("S1"), larga, QString(), QStringLiteral("A")}});
    EXPECT_EQ(familia.paso, FalloDetalle::Linea);
    const FalloDetalle componente = Graba_componente(Componente(QStringLiteral("C1")), QStringLiteral("E1"),
                                                     QStringLiteral("C1"), {V("S", 1), {QStringLiteral("M"), larga, QStringLiteral("A"), 2}});
    EXPECT_EQ(componente.indice, 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_MARCA) + (SELECT count(*) FROM IN_MARCA_COLOR)"
                                   " + (SELECT count(*) FROM IN_FAMILIA) + (SELECT count(*) FROM IN_SUBFAMILIA)"
                                   " + (SELECT count(*) FROM IN_TIPO_VALOR) + (SELECT count(*) FROM IN_VALOR_SUBCODIGO)")),
              QStringLiteral("0"));
}

TEST_F(DatosCatalogos, ColoresConSuColorEstandarActivo)
{
    sesion().modoActual = MODO_AGREGAR;
    ASSERT_TRUE(Graba_marca(Marca(QStringLiteral("M1")), QStringLiteral("E1"), QStringLiteral("M1"),
                            {{QStringLiteral("RO"), QStringLiteral("Rojo vino"), QString(), QStringLiteral("ROJ"), QStringLiteral("A")},
                             {QStringLiteral("VI"), QStringLiteral("Viejo"), QStringLiteral("V"), QStringLiteral("VIE"), QStringLiteral("I")}})
                    .ok());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MARCA_COLOR WHERE DESCRIPCION_CORTA_COLOR IS NULL")), QStringLiteral("1"));
    const QList<ColorMarca> colores = Lee_colores(QStringLiteral("E1"), QStringLiteral("M1"));
    ASSERT_EQ(colores.size(), 1);   // the inactive standard colour's line is not shown, but kept
    EXPECT_EQ(colores.at(0).colorEstandar, QStringLiteral("ROJ"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MARCA_COLOR")), QStringLiteral("2"));
    EXPECT_EQ(Colores_estandar(QStringLiteral("E1")),
              (QList<QPair<QString, QString>>{{QStringLiteral("NEG"), QStringLiteral("Negro")},
                                              {QStringLiteral("ROJ"), QStringLiteral("Rojo")}}));
    EXPECT_TRUE(Colores_estandar(QStringLiteral("E2")).isEmpty());

    // A brand a product uses is not deleted; its colours stay with it.
    Datos(QStringLiteral(R"SQL(
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E1', 'P', 'Prod');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO) VALUES ('E1', 'SIN', 'Sin', 'NO');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'F', 'F');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) VALUES ('E1', 'F', 'SF', 'SF');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,
                         CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('E1', 'P1', 'Producto', 'E', 'P', 'SIN', 'F', 'SF', 'M1');
)SQL"));
    sesion().modoActual = MODO_ELIMINAR;
    guion().limpia();
    EXPECT_EQ(Graba_marca(Marca(QStringLiteral("M1")), QStringLiteral("E1"), QStringLiteral("M1"), {}).paso,
              FalloDetalle::Cabecera);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("No se puede eliminar, el registro está en uso en IN_PRODUCTO")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MARCA_COLOR")), QStringLiteral("2"));
}

TEST_F(DatosCatalogos, UnaLineaGuardadaSeEliminaAlInstante)
{
    sesion().modoActual = MODO_AGREGAR;
    ASSERT_TRUE(Graba_familia(Familia(QStringLiteral("F1")), QStringLiteral("E1"), QStringLiteral("F1"),
                              {{QStringLiteral("S1"), QStringLiteral("Uno"), QString(), QStringLiteral("A")},
                               {QStringLiteral("S2"), QStringLiteral("Dos: con dos puntos"), QStringLiteral("D"), QStringLiteral("I")}})
                    .ok());
    const QList<Subfamilia> leidas = Lee_subfamilias(QStringLiteral("E1"), QStringLiteral("F1"));
    ASSERT_EQ(leidas.size(), 2);
    EXPECT_EQ(leidas.at(1).descripcion, QStringLiteral("Dos: con dos puntos"));
    bool error = true;
    EXPECT_TRUE(Existe_linea(TipoLinea::Subfamilia, QStringLiteral("E1"), QStringLiteral("F1"), QStringLiteral("S2"), &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(Existe_linea(TipoLinea::Subfamilia, QStringLiteral("E1"), QStringLiteral("F1"), QStringLiteral("S"), &error));
    EXPECT_FALSE(error);
    EXPECT_TRUE(Elimina_linea(TipoLinea::Subfamilia, QStringLiteral("E1"), QStringLiteral("F1"), QStringLiteral("S2")));
    EXPECT_EQ(Lee_subfamilias(QStringLiteral("E1"), QStringLiteral("F1")).size(), 1);
}
