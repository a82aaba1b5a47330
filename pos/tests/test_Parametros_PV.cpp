/*
 * Checks the validators of the return percentage and the counters, then the saving of a company's
 * parameter row together with its counters row in a test database. The database tests start from
 * two empty tables, save through Graba_parametros_PV and read both tables back as one string with
 * Filas. A save takes the counters twice, as they were read and as they should become, and the
 * tests use the gap between the two to play another station. An empty read pair stands for a
 * company whose counters row did not exist when it was read.
 */
#include <gtest/gtest.h>

#include "Programa.h"
#include "Inicio_sistema.h"
#include "Literales_SQL.h"
#include "Parametros_PV.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Parametros_PV {

namespace {
// The second half of a pair is an SQL expression, not a plain value: texts pass through Texto_SQL
// to be quoted, while the two percentages go in as bare numbers. A column added here has to follow
// the same rule or the statement built from it will not parse.
ColumnasParametro Columnas(const QString& empresa, const QString& nombre)
{
    return {{QStringLiteral("CODIGO_EMPRESA"), Texto_SQL(empresa)},
            {QStringLiteral("NOMBRE_EMPRESA"), Texto_SQL(nombre)},
            {QStringLiteral("NIT_EMPRESA"), Texto_SQL(QStringLiteral("1"))},
            {QStringLiteral("CODIGO_SUCURSAL"), Texto_SQL(QStringLiteral("S01"))},
            {QStringLiteral("NOMBRE_SUCURSAL"), Texto_SQL(QStringLiteral("Central"))},
            {QStringLiteral("PORCENTAJE_IMPUESTO"), QStringLiteral("12.000")},
            {QStringLiteral("IVA_EN_PRECIO"), Texto_SQL(QStringLiteral("S"))},
            {QStringLiteral("CODIGO_UTILIZA"), Texto_SQL(QStringLiteral("S"))},
            {QStringLiteral("CANT_BASE_DE_PRECIO"), Texto_SQL(QStringLiteral("N"))},
            {QStringLiteral("DEDUCE_PRECIO_UM"), Texto_SQL(QStringLiteral("S"))},
            {QStringLiteral("UNIDAD_MEDIDA_ST"), Texto_SQL(QStringLiteral("UNI"))},
            {QStringLiteral("PORCENTAJE_DEVOLUCION"), QStringLiteral("100.000")},
            {QStringLiteral("DATOS_TC_OPCIONAL"), Texto_SQL(QStringLiteral("N"))}};
}

class ParametrosPV : public PruebaPV {
protected:
    void SetUp() override
    {
        // The program is defined before the base set-up runs, and the tables are emptied before
        // the cashier connects, so a test starts with no parameter or counter rows.
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        Datos(QStringLiteral("TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL"));
        Conecta_cajero(true);
    }
    static QString Filas()
    {
        // The codes are trimmed of their padding so the expected texts stay short. A concatenation
        // with NULL is NULL in SQL, hence the coalesce on the counters half: parameter rows
        // without counters still read as "E01=Una|". The first half has none, so at least one
        // parameter row must exist for the result to mean anything.
        return Valor(QStringLiteral("SELECT (SELECT string_agg(rtrim(CODIGO_EMPRESA) || '=' || NOMBRE_EMPRESA, ',' ORDER BY CODIGO_EMPRESA) FROM PV_PARAMETRO)"
                                    " || '|' || coalesce((SELECT string_agg(rtrim(CODIGO_EMPRESA) || '=' || ULTIMO_VALE || '/' || ULTIMO_RECIBO,"
                                    " ',' ORDER BY CODIGO_EMPRESA) FROM PV_PARAMETRO_LOCAL), '')"));
    }
};
} // namespace

// The share of a returned item's value that a till return credits: above zero and at most 100.
// No form calls this check yet; the till's returns will, when they are built. The parameters
// form, where the percentage is typed, keeps the same limits through its field.
TEST(ParametrosPVLogica, PorcentajeQueReconoceUnaDevolucion)
{
    // An empty message means accepted. "0.000" and the empty text are refused like "0", so the
    // value is judged as a number and a missing one counts as zero; "100.000" is the upper limit
    // itself and passes.
    for (const auto& [valor, mensaje] :
         QList<QPair<QString, QString>>{{QStringLiteral("0"), QStringLiteral("Ingrese un valor mayor a CERO (0)")},
                                        {QStringLiteral("0.000"), QStringLiteral("Ingrese un valor mayor a CERO (0)")},
                                        {QString(), QStringLiteral("Ingrese un valor mayor a CERO (0)")},
                                        {QStringLiteral("150"), QStringLiteral("El máximo valor que puede ingresar es: 100")},
                                        {QStringLiteral("100.000"), QString()},
                                        {QStringLiteral("0.5"), QString()}})
        EXPECT_EQ(Revisa_devolucion_PV(valor), mensaje) << valor.toStdString();
}

TEST(ParametrosPVLogica, ContadoresDeValesYRecibos)
{
    // 2147483648 is one more than a signed 32-bit integer holds. Empty text is refused as well,
    // unlike a plain "0".
    for (const QString& malo : {QStringLiteral("1a"), QStringLiteral("-1"), QStringLiteral("2147483648"), QString(), QStringLiteral("1.5")})
        EXPECT_FALSE(Revisa_contador_PV(QStringLiteral("x"), malo).isEmpty()) << malo.toStdString();
    // The largest 32-bit value is still good, and blanks around the digits are ignored.
    for (const QString& bueno : {QStringLiteral("0"), QStringLiteral("2147483647"), QStringLiteral(" 12 ")})
        EXPECT_TRUE(Revisa_contador_PV(QStringLiteral("x"), bueno).isEmpty()) << bueno.toStdString();
}

// A new till, then a second company: each saved under its typed code with its counters.
TEST_F(ParametrosPV, NuevaCajaYDosEmpresas)
{
    // The company had no counters when read, so the read pair is empty and the save creates the
    // row. The pair is voucher first, receipt second: {"0", "5"} comes back from Filas as 0/5.
    ASSERT_TRUE(Graba_parametros_PV(Columnas(QStringLiteral("E01"), QStringLiteral("Una")), QStringLiteral("E01"), {},
                                    {QStringLiteral("0"), QStringLiteral("5")}));
    EXPECT_EQ(Filas(), QStringLiteral("E01=Una|E01=0/5"));
    ASSERT_TRUE(Graba_parametros_PV(Columnas(QStringLiteral("E02"), QStringLiteral("Dos")), QStringLiteral("E02"), {},
                                    {QStringLiteral("1"), QStringLiteral("2")}));
    // E01 again, now with the counters it was read with: 0/5 still matches the stored row, so the
    // receipt moves to 6 and the name to "Uno", and E02 keeps its own rows.
    ASSERT_TRUE(Graba_parametros_PV(Columnas(QStringLiteral("E01"), QStringLiteral("Uno")), QStringLiteral("E01"),
                                    {QStringLiteral("0"), QStringLiteral("5")}, {QStringLiteral("0"), QStringLiteral("6")}));
    EXPECT_EQ(Filas(), QStringLiteral("E01=Uno,E02=Dos|E01=0/6,E02=1/2"));
}

// A counter that another station moved meanwhile stops the whole save, parameter row included.
TEST_F(ParametrosPV, GuardaDeContadores)
{
    ASSERT_TRUE(Graba_parametros_PV(Columnas(QStringLiteral("E01"), QStringLiteral("Una")), QStringLiteral("E01"), {},
                                    {QStringLiteral("10"), QStringLiteral("20")}));
    // Plays the other station: the receipt goes from 20 to 21 while the tests below still claim to
    // have read 20.
    Datos(QStringLiteral("UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_RECIBO = 21"));
    struct Caso {
        ContadoresPV nuevos;
        QString mensaje;
        QString filas;
    };
    // The order matters, since the second case starts from what the first left. First, the receipt
    // is edited from 20 to 30 but 21 is stored, so even the new name is dropped. Then only the
    // voucher is edited, from 10 to 11: the receipt is not compared or written, the name is saved
    // and 21 stays.
    const QList<Caso> casos{
        {{QStringLiteral("10"), QStringLiteral("30")},
         QStringLiteral("El último número de recibos cambió mientras se editaban los parámetros, vuelva a abrirlos."),
         QStringLiteral("E01=Una|E01=10/21")},
        // The receipt untouched: the other station's number stays.
        {{QStringLiteral("11"), QStringLiteral("20")}, QString(), QStringLiteral("E01=Otra|E01=11/21")},
    };
    for (const Caso& c : casos) {
        guion().limpia();
        const bool ok = Graba_parametros_PV(Columnas(QStringLiteral("E01"), QStringLiteral("Otra")), QStringLiteral("E01"),
                                            {QStringLiteral("10"), QStringLiteral("20")}, c.nuevos);
        EXPECT_EQ(ok, c.mensaje.isEmpty());
        // A successful save must show no error at all, not merely return true.
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        EXPECT_EQ(Filas(), c.filas);
    }
    // A counters row made by another station after this one read none: nothing is saved.
    Datos(QStringLiteral("INSERT INTO PV_PARAMETRO_LOCAL VALUES ('E02', 3, 3)"));
    // Clears the messages of the cases above before the next refusal.
    guion().limpia();
    EXPECT_FALSE(Graba_parametros_PV(Columnas(QStringLiteral("E02"), QStringLiteral("Dos")), QStringLiteral("E02"), {},
                                     {QStringLiteral("0"), QStringLiteral("0")}));
    // E02 has its counters from the other station but no parameter row, which shows the refused
    // save wrote neither half.
    EXPECT_EQ(Filas(), QStringLiteral("E01=Otra|E01=11/21,E02=3/3"));
    // A counter the database refuses leaves no parameter row either.
    EXPECT_FALSE(Graba_parametros_PV(Columnas(QStringLiteral("E03"), QStringLiteral("Tres")), QStringLiteral("E03"), {},
                                     {QStringLiteral("1x"), QStringLiteral("0")}));
    // E03 appears on neither side of the bar, so the parameter row went back together with the
    // refused counter.
    EXPECT_EQ(Filas(), QStringLiteral("E01=Otra|E01=11/21,E02=3/3"));
}

} // namespace prueba_Parametros_PV
