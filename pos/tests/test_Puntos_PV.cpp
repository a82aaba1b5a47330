/*
 * Tests the points of sale of a branch and their cash drawers: the check of the edited rows, the
 * saving of points and drawers as one unit, the drawers proposed for a point, the list of series
 * and the deletion of a point. Revisa_puntos_PV is tried alone with rows in memory; the other
 * tests go through the database and compare its tables as text with Puntos and Gavetas. A save
 * receives the whole list of points plus the code of the one point whose drawers are passed along.
 */
#include <gtest/gtest.h>

#include "Programa.h"
#include "Inicio_sistema.h"
#include "Prueba_PV.h"
#include "Puntos_PV.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Puntos_PV {

namespace {
const QString E = QStringLiteral("E01");
const QString S = QStringLiteral("S01");

class PuntosPV : public PruebaPV {
protected:
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        // The seed holds rows that must not show up: a currency of company E02 and a series of
        // branch S02. Series AB is inserted before A, so a list in the right order cannot come
        // from the order of insertion.
        Datos(QStringLiteral("TRUNCATE PV_PUNTO_VENTA, PV_PUNTO_VENTA_GAVETA, PV_SERIE, PV_MONEDA;"
                             "INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75),"
                             " ('E02', 'EUR', 'Euro', 'E', 8);"
                             "INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'AB', 'Otra', 'A', 'F'), ('E01', 'S01', 'A', 'Facturas', 'A', 'F'),"
                             " ('E01', 'S02', 'Z', 'De otra sucursal', 'A', 'F');"));
        Conecta_cajero(true);
    }
    static QString Puntos()
    {
        // Without points the aggregate is NULL, and coalesce turns it into an empty text that the
        // tests can compare.
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PUNTO_VENTA) || '/' || TIPO_PUNTO_VENTA || '/' || rtrim(CODIGO_SERIE)"
                                    " || '/' || RESPONSABLE_PUNTO_VENTA, ',' ORDER BY CODIGO_PUNTO_VENTA), '') FROM PV_PUNTO_VENTA"));
    }
    static QString Gavetas()
    {
        // The amount is printed as stored, so the expected texts carry its two decimals, as in
        // C1/USD/1250.50.
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PUNTO_VENTA) || '/' || rtrim(CODIGO_MONEDA) || '/' || MONTO_INICIAL,"
                                    " ',' ORDER BY 1), '') FROM PV_PUNTO_VENTA_GAVETA"));
    }
};

// The default responsible person contains a colon, the sign that elsewhere separates a code from
// its description, so a save that cut the text there would show in Puntos.
PuntoPV Punto(const QString& codigo, const QString& tipo, const QString& responsable = QStringLiteral("Ana: cajera"))
{
    return {codigo, tipo, QStringLiteral("A"), QStringLiteral("CAJA-1"), responsable};
}
} // namespace

TEST(PuntosPVLogica, RevisionDeFilas)
{
    struct Caso {
        QList<PuntoPV> puntos;
        QString mensaje;
        // Both count from 1, and both are 0 when the rows are accepted.
        int fila, columna;
    };
    // A wholly empty row between two good ones is skipped, but a row with a blank code and other
    // data is refused. Blanks alone count as no value. "C1 " equals "C1" once trimmed, and the
    // problem is reported on the second of the two, row 2, column 1.
    const QList<Caso> casos{
        {{Punto(QStringLiteral("C1"), QStringLiteral("F")), PuntoPV{}, Punto(QStringLiteral("C2"), QStringLiteral("P"))}, QString(), 0, 0},
        {{Punto(QStringLiteral("C1"), QString())}, QStringLiteral("No puede dejar de ingresar valor en: FUNCIÓN"), 1, 2},
        {{Punto(QStringLiteral("C1"), QStringLiteral("F"), QStringLiteral("  "))},
         QStringLiteral("No puede dejar de ingresar valor en: RESPONSABLE"), 1, 5},
        {{Punto(QStringLiteral("  "), QStringLiteral("F"))}, QStringLiteral("No puede dejar de ingresar valor en: CÓDIGO"), 1, 1},
        {{Punto(QStringLiteral("C1"), QStringLiteral("F")), Punto(QStringLiteral("C1 "), QStringLiteral("A"))},
         QStringLiteral("El punto de venta C1 está repetido."), 2, 1},
    };
    for (const Caso& c : casos) {
        const ProblemaFila p = Revisa_puntos_PV(c.puntos);
        EXPECT_EQ(p.mensaje, c.mensaje);
        EXPECT_EQ(p.fila, c.fila);
        EXPECT_EQ(p.columna, c.columna);
    }
}

// Every row is checked before anything is sent: a bad row leaves the stored points as they were.
TEST_F(PuntosPV, TodoONada)
{
    ASSERT_TRUE(Graba_puntos_PV(E, S, {Punto(QStringLiteral("C1"), QStringLiteral("P"))}, QStringLiteral("C1"), {}));
    EXPECT_EQ(Puntos(), QStringLiteral("C1/P/A/Ana: cajera"));
    guion().limpia();
    // The first row is good and would turn C1 from P to A. The second lacks its function, so not
    // even the first may reach the table.
    EXPECT_FALSE(Graba_puntos_PV(E, S, {Punto(QStringLiteral("C1"), QStringLiteral("A")), Punto(QStringLiteral("C2"), QString())},
                                 QStringLiteral("C1"), {}));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: FUNCIÓN")});
    EXPECT_FALSE(Graba_puntos_PV(E, S, {Punto(QStringLiteral("C1"), QStringLiteral("A")), Punto(QStringLiteral("C1"), QStringLiteral("F"))},
                                 QStringLiteral("C1"), {}));
    // A failing drawer row undoes the points too.
    QList<GavetaPV> gavetas = Gavetas_punto_PV(E, S, QStringLiteral("C1"), QStringLiteral("GTQ"));
    // GTQ is the base currency and comes ticked for a point without drawers, so this first drawer
    // is one the save will try to write, and its negative amount makes it fail.
    gavetas[0].descripcion = QStringLiteral("Gaveta");
    gavetas[0].monto = QStringLiteral("-5");
    guion().limpia();
    EXPECT_FALSE(Graba_puntos_PV(E, S, {Punto(QStringLiteral("C1"), QStringLiteral("F")), Punto(QStringLiteral("C2"), QStringLiteral("P"))},
                                 QStringLiteral("C1"), gavetas));
    // Both points passed the row check this time, yet C1 is still P and C2 is absent: the points
    // and the drawers share one transaction.
    EXPECT_EQ(Puntos(), QStringLiteral("C1/P/A/Ana: cajera"));
    EXPECT_EQ(Gavetas(), QString());
}

// Drawers: the base currency proposed for a point without any, the stored ones ticked first;
// F to P leaves none; no base currency proposes nothing.
TEST_F(PuntosPV, GavetasDelPunto)
{
    QList<GavetaPV> g = Gavetas_punto_PV(E, S, QStringLiteral("C1"), QStringLiteral("GTQ"));
    // Two and not three: the euro belongs to E02. The size is asserted because the lines below
    // index the list.
    ASSERT_EQ(g.size(), 2);
    EXPECT_TRUE(g[0].marcada);
    EXPECT_EQ(g[0].texto, QStringLiteral("GTQ: Quetzal"));
    EXPECT_FALSE(g[1].marcada);
    EXPECT_EQ(Gavetas_punto_PV(E, S, QStringLiteral("C1"), QString())[0].marcada, false);

    // The tick moves from the proposed quetzal to the dollar, so what is stored can only come from
    // the user's choice. The amount is typed with its thousands separator and must be stored as
    // 1250.50.
    g[0].marcada = false;
    g[1].marcada = true;
    g[1].descripcion = QStringLiteral("Dólares: sobre");
    g[1].monto = QStringLiteral("1,250.50");
    ASSERT_TRUE(Graba_puntos_PV(E, S, {Punto(QStringLiteral("C1"), QStringLiteral("F"))}, QStringLiteral("C1"), g));
    EXPECT_EQ(Gavetas(), QStringLiteral("C1/USD/1250.50"));
    // The base currency is passed again, but the point now has a stored drawer, so GTQ is no
    // longer proposed and the dollar moves to the front.
    g = Gavetas_punto_PV(E, S, QStringLiteral("C1"), QStringLiteral("GTQ"));
    EXPECT_EQ(g[0].moneda, QStringLiteral("USD"));
    EXPECT_TRUE(g[0].marcada);
    EXPECT_EQ(g[0].descripcion, QStringLiteral("Dólares: sobre"));
    EXPECT_FALSE(g[1].marcada);

    // The list still holds the dollar drawer ticked; the change of the point to P is what empties
    // the table.
    ASSERT_TRUE(Graba_puntos_PV(E, S, {Punto(QStringLiteral("C1"), QStringLiteral("P"))}, QStringLiteral("C1"), g));
    EXPECT_EQ(Gavetas(), QString());
}

// Only the branch's series, "A" apart from "AB"; a deleted point takes its drawers with it.
TEST_F(PuntosPV, SeriesYEliminacion)
{
    // The S02 series is left out, and A comes before AB.
    EXPECT_EQ(Series_sucursal_PV(E, S), (QStringList{QStringLiteral("A: Facturas"), QStringLiteral("AB: Otra")}));
    // The rows go straight into the tables, so the deletion is tested without relying on the save.
    // The set-up does not empty PV_PARAMETRO, so an E01 row may already be there, and ON CONFLICT
    // DO NOTHING keeps that from failing the insert.
    Datos(QStringLiteral("INSERT INTO PV_PUNTO_VENTA VALUES ('E01', 'S01', 'C1', 'F', 'A', 'PC', 'R');"
                         "INSERT INTO PV_PUNTO_VENTA_GAVETA VALUES ('E01', 'S01', 'C1', 'GTQ', 'G', 5);"
                         "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,"
                         " PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,"
                         " UNIDAD_MEDIDA_ST, MONEDA_BASE, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
                         " VALUES ('E01', 'U', '1', 'S01', 'C', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 100, 'N')"
                         " ON CONFLICT DO NOTHING"));
    EXPECT_EQ(Moneda_base_PV(E), QStringLiteral("GTQ"));
    // A company without a parameter row gives an empty currency, the very value that makes
    // Gavetas_punto_PV propose nothing.
    EXPECT_EQ(Moneda_base_PV(QStringLiteral("E09")), QString());
    ASSERT_TRUE(Elimina_punto_PV(E, S, QStringLiteral("C1")));
    EXPECT_EQ(Puntos(), QString());
    EXPECT_EQ(Gavetas(), QString());
}

} // namespace prueba_Puntos_PV
