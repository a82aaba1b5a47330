// The price grid's rules: the currency-column test, the copy through a rate and the writing of
// one product's prices at one level.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "Derechos_prueba.h"
#include "Manejo_SQL.h"
#include "Precios_lista.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Precios_lista {

// The code is the part of the title before the colon and must match whole: US finds column 1 and
// not USD, and U finds nothing. UM gives -1 although a title reads exactly that, since column 0
// holds the units and is not a currency.
TEST(ColumnaMoneda, SoloElMismoCodigo)
{
    const QStringList titulos{QStringLiteral("UM"), QStringLiteral("US: Dólar"), QStringLiteral("USD: Dólares")};
    const QList<std::pair<QString, int>> casos{
        {QStringLiteral("US"), 1}, {QStringLiteral("USD"), 2}, {QStringLiteral("U"), -1},
        {QStringLiteral("UM"), -1}, {QStringLiteral("GTQ"), -1}};
    for (const auto& [moneda, columna] : casos)
        EXPECT_EQ(Columna_moneda(titulos, moneda), columna) << moneda.toStdString();
    // The same code twice: the second finds the first's column.
    EXPECT_EQ(Columna_moneda(titulos + QStringList{QStringLiteral("GTQ")}, QStringLiteral("GTQ")), 3);
}

// Each price is divided by the rate and written with the decimals asked for; an empty cell stays
// empty instead of turning into 0.
TEST(CopiaPorTasa, DivideYRedondea)
{
    // 77.50 / 8 = 9.6875, which rounds to 9.69 at two decimals; 8 / 8 keeps its zeros as 1.00.
    EXPECT_EQ(Copia_por_tasa({QStringLiteral("77.50"), QString(), QStringLiteral("8")}, QStringLiteral("8"), 2),
              (QStringList{QStringLiteral("9.69"), QString(), QStringLiteral("1.00")}));
    // The comma groups thousands: 1000 / 7.75 = 129.03225..., or 129.0323 at four decimals.
    EXPECT_EQ(Copia_por_tasa({QStringLiteral("1,000")}, QStringLiteral("7.7500000"), 4),
              (QStringList{QStringLiteral("129.0323")}));
    // A rate that is zero, empty or not a number gives no result at all, rather than a row of
    // empty cells.
    for (const QString& tasa : {QStringLiteral("0"), QStringLiteral("0.0000000"), QString(), QStringLiteral("x")})
        EXPECT_FALSE(Copia_por_tasa({QStringLiteral("10")}, tasa, 2).has_value()) << tasa.toStdString();
}

namespace {
// Each test starts from the same list L1 with four prices of P1: CJ and DOC in GTQ, UNI and DOC in
// USD. GTQ has no UNI price, so writing one adds a row, while writing CJ changes an existing one.
class GrabaPrecios : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The truncate clears what an earlier test left, by cascade from the company. The
        // catalogues take the place of %1, ahead of the product, because its row uses their codes.
        // DOC is the inactive unit, yet it has a stored price in both currencies.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1), ('E1', 'USD', 'Dólar', '$', 8);"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
            " VALUES ('E1', 'PUB', 'Público', 1);"
            "%1"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA,"
            "                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " VALUES ('E1', 'P1', 'Uno', 'P', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " VALUES ('E1', 'P1', 'UNI', 'Unidad', 1, 'A'), ('E1', 'P1', 'CJ', 'Caja', 12, 'A'),"
            "        ('E1', 'P1', 'DOC', 'Docena', 12, 'I');"
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI)"
            " VALUES ('E1', 'L1', 'Lista', DATE '2025-01-15');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
            "                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
            " VALUES ('E1', 'L1', 'GTQ', 'P1', 'CJ', 'PUB', 3), ('E1', 'L1', 'GTQ', 'P1', 'DOC', 'PUB', 5),"
            "        ('E1', 'L1', 'USD', 'P1', 'UNI', 'PUB', 1), ('E1', 'L1', 'USD', 'P1', 'DOC', 'PUB', 1);")
                                                                  .arg(QLatin1String(Sql_catalogos_producto))));
        Con_todos_los_derechos();
    }
    // Branch S1, and the session about to add a list.
    static void Agrega_en_S1()
    {
        // A failed ASSERT here leaves only this helper, not the test, which is why callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Uno');")));
        guion().limpia();
    }
    // A new active list of values for S1 from 01/03/2026.
    static ListaPrecio Lista_L2()
    {
        // The date is day first: 1 March, the same day as the DATE '2026-03-01' of list OTRA in
        // the tests below. That shared day at S1 is what makes the tie.
        return {.empresa = QStringLiteral("E1"), .codigo = QStringLiteral("L2"), .descripcion = QStringLiteral("Dos"),
                .fechaIni = QStringLiteral("01/03/2026"), .ivaEnPrecio = QStringLiteral("S"),
                .valorOMargen = QStringLiteral("V"), .estado = QStringLiteral("A"), .sucursales = {QStringLiteral("S1")}};
    }
    static QString Precios()
    {
        // One text for all stored prices, as currency/unit=price|margin, for example
        // GTQ/CJ=3.0000|0.00. The fixed order lets it be compared whole, so an unexpected row or a
        // missing one fails too.
        return BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral(
            "SELECT string_agg(rtrim(CODIGO_MONEDA) || '/' || rtrim(CODIGO_UM) || '=' || PRECIO_VENTA || '|' || MARGEN_GANANCIA,"
            "                  ' ' ORDER BY CODIGO_MONEDA, CODIGO_UM) FROM GN_LISTA_PRECIO_DET"));
    }
    // The list, product and level are fixed; a test varies only the columns and the two flags.
    // Without flags the cells are prices, and an empty one is written as 0.
    static GridPrecios Grid(QList<ColumnaPrecio> columnas, bool margenes = false, bool conservaCeros = false)
    {
        return {.empresa = QStringLiteral("E1"), .lista = QStringLiteral("L1"), .producto = QStringLiteral("P1"),
                .nivel = QStringLiteral("PUB"), .margenes = margenes, .conservaCeros = conservaCeros,
                .columnas = std::move(columnas)};
    }
};
} // namespace

// Values and margins, zeros and empty cells with and without CANT_BASE_DE_PRECIO 'S', a ticked
// currency; the inactive unit's stored GTQ price is never touched.
TEST_F(GrabaPrecios, ComoTabla)
{
    struct Caso {
        const char* que;
        GridPrecios grid;
        QString despues;
    };
    // An unticked GTQ column with the two active units only; DOC is left out, so its 5.0000 must
    // survive each case.
    const auto gtq = [](QString uni, QString cj) {
        return ColumnaPrecio{QStringLiteral("GTQ"), false, {{QStringLiteral("UNI"), uni}, {QStringLiteral("CJ"), cj}}};
    };
    // Both USD prices as first loaded, expected until the last case ticks that currency. The
    // leading space joins it to the GTQ part.
    const QString usd = QStringLiteral(" USD/DOC=1.0000|0.00 USD/UNI=1.0000|0.00");
    // The cases build on each other, so their order matters: each starts from the prices the one
    // before left. The third leaves UNI empty and still expects the 1234.5000 written by the
    // second. In the last, the ticked USD loses DOC as well as UNI, and the 2 typed in its cell is
    // not written.
    const QList<Caso> casos{
        {"'S': 0 and empty write nothing", Grid({gtq("0", "")}, false, true),
         QStringLiteral("GTQ/CJ=3.0000|0.00 GTQ/DOC=5.0000|0.00") + usd},
        {"'N': values, empty is 0", Grid({gtq("1,234.5", "")}),
         QStringLiteral("GTQ/CJ=0.0000|0.00 GTQ/DOC=5.0000|0.00 GTQ/UNI=1234.5000|0.00") + usd},
        {"'S': a value is written", Grid({gtq("", "7.25")}, false, true),
         QStringLiteral("GTQ/CJ=7.2500|0.00 GTQ/DOC=5.0000|0.00 GTQ/UNI=1234.5000|0.00") + usd},
        {"margins: the price goes to 0", Grid({gtq("25.5", "0")}, true),
         QStringLiteral("GTQ/CJ=0.0000|0.00 GTQ/DOC=5.0000|0.00 GTQ/UNI=0.0000|25.50") + usd},
        {"a ticked currency: all its units go, the others are written",
         Grid({gtq("9", "90"), ColumnaPrecio{QStringLiteral("USD"), true, {{QStringLiteral("UNI"), QStringLiteral("2")}}}}),
         QStringLiteral("GTQ/CJ=90.0000|0.00 GTQ/DOC=5.0000|0.00 GTQ/UNI=9.0000|0.00")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        guion().limpia();
        // -1 means that no column failed; otherwise the result is the index of the one that did.
        EXPECT_EQ(Graba_precios(c.grid), -1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Precios(), c.despues);
    }
}

// A failed statement names its column, and the caller's transaction takes it all back.
TEST_F(GrabaPrecios, FallaDeshaceTodo)
{
    // Column 0 is valid and would set GTQ/UNI to 4; column 1 names a unit that does not exist.
    // Prices equal to those before therefore show that the first column's write was undone too.
    const QString antes = Precios();
    guion().limpia();
    // It starts at 0, which is neither success (-1) nor the expected 1, so the value checked must
    // come from the call.
    int columna = 0;
    EXPECT_FALSE(En_transaccion([&] {
        columna = Graba_precios(Grid({ColumnaPrecio{QStringLiteral("GTQ"), false, {{QStringLiteral("UNI"), QStringLiteral("4")}}},
                                      ColumnaPrecio{QStringLiteral("USD"), false, {{QStringLiteral("NADA"), QStringLiteral("4")}}}}));
        // Returning false is what makes En_transaccion roll back; Graba_precios only reports the
        // column.
        return columna < 0;
    }));
    EXPECT_EQ(columna, 1);
    EXPECT_EQ(Precios(), antes);
    EXPECT_FALSE(guion().mostrados.isEmpty());
}

// The list's save is one transaction: a failed branch row or price leaves header, branches and
// prices as they were; a delete takes the branches and every price.
TEST_F(GrabaPrecios, GuardaListaEntera)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Uno'), ('E1', 'S2', 'Dos');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E1', 'L1', 'S1');")));
    // Lists, their branches and the number of prices in one text, as in "L1:Lista L1/S1 4". A list
    // without branches shows '-', since a NULL there would make the whole text NULL.
    const auto estado = [] {
        return BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral(
            "SELECT (SELECT string_agg(rtrim(CODIGO_LISTA) || ':' || DESCRIPCION_LISTA, ',' ORDER BY CODIGO_LISTA) FROM GN_LISTA_PRECIO_ENC)"
            " || ' ' || coalesce((SELECT string_agg(rtrim(CODIGO_LISTA) || '/' || rtrim(CODIGO_SUCURSAL), ',' ORDER BY 1)"
            "                     FROM GN_LISTA_PRECIO_SUCURSAL), '-')"
            " || ' ' || (SELECT count(*) FROM GN_LISTA_PRECIO_DET)"));
    };
    // The description changes and S2 is a real branch, so there is valid work to undo when the
    // unknown branch NADA is refused.
    ListaPrecio l1{.empresa = QStringLiteral("E1"), .codigo = QStringLiteral("L1"), .descripcion = QStringLiteral("Cambiada"),
                   .fechaIni = QStringLiteral("15/01/2025"), .ivaEnPrecio = QStringLiteral("S"),
                   .valorOMargen = QStringLiteral("V"), .estado = QStringLiteral("A"),
                   .sucursales = {QStringLiteral("S2"), QStringLiteral("NADA")}};
    const QString antes = estado();
    EXPECT_EQ(antes, QStringLiteral("L1:Lista L1/S1 4"));

    guion().limpia();
    // With a null grid the save covers just the header and the branches.
    EXPECT_FALSE(Guarda_lista_precio(l1, MODO_MODIFICAR, nullptr));
    EXPECT_TRUE(guion().textos().contains(QStringLiteral("No se puede agregar la sucursal para esta lista de precios")));
    EXPECT_EQ(estado(), antes);

    l1.sucursales = {QStringLiteral("S2")};
    // Now the branches are valid and the failure comes from the price, whose unit does not exist.
    // columna goes from -1 to 0, the index of the failing column.
    const GridPrecios malo = Grid({ColumnaPrecio{QStringLiteral("GTQ"), false, {{QStringLiteral("NADA"), QStringLiteral("4")}}}});
    int columna = -1;
    EXPECT_FALSE(Guarda_lista_precio(l1, MODO_MODIFICAR, &malo, &columna));
    EXPECT_EQ(columna, 0);
    EXPECT_EQ(estado(), antes);

    const GridPrecios bueno = Grid({ColumnaPrecio{QStringLiteral("GTQ"), false, {{QStringLiteral("UNI"), QStringLiteral("4")}}}});
    EXPECT_TRUE(Guarda_lista_precio(l1, MODO_MODIFICAR, &bueno));
    // S2 replaces S1 instead of being added to it, and the count goes from 4 to 5 because GTQ had
    // no UNI price before.
    EXPECT_EQ(estado(), QStringLiteral("L1:Cambiada L1/S2 5"));

    EXPECT_TRUE(Guarda_lista_precio(l1, MODO_ELIMINAR, nullptr));
    EXPECT_EQ(estado(), QString());
}

// Two connections: the other one commits an active list for S1 with the same start date while this
// one's save is open; this one's commit is refused with the guard's message and writes nothing.
TEST_F(GrabaPrecios, EmpateEntreConexiones)
{
    ASSERT_NO_FATAL_FAILURE(Agrega_en_S1());
    const ListaPrecio l2 = Lista_L2();
    // The save itself succeeds, and the rival list is then committed through the other connection
    // before the lambda returns true. The refusal therefore comes at this transaction's commit,
    // which En_transaccion reports as false.
    EXPECT_FALSE(En_transaccion([&] {
        if (!Guarda_lista_precio(l2, MODO_AGREGAR, nullptr))
            return false;
        return BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI)"
            " VALUES ('E1', 'OTRA', 'Otra', DATE '2026-03-01');"
            "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E1', 'OTRA', 'S1');"));
    }));
    // A false result could also come from a save that failed earlier; the message naming OTRA ties
    // it to the check at commit.
    EXPECT_TRUE(guion().textos().join(QLatin1Char('\n')).contains(
        QStringLiteral("Ya existe la lista OTRA vigente desde 01/03/2026 para la sucursal S1.")))
        << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(
                  QStringLiteral("SELECT count(*) FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_LISTA = 'L2'")),
              QStringLiteral("0"));
}

// Two connections commit a tie at once: this one has checked its lists at S1 and holds the branch,
// the other's commit waits for it, then sees this one's list and is refused; only one list is left.
TEST_F(GrabaPrecios, EmpateAlConfirmarALaVez)
{
    ASSERT_NO_FATAL_FAILURE(Agrega_en_S1());
    const ListaPrecio l2 = Lista_L2();
    ASSERT_TRUE(Inicia_transaccion());
    ASSERT_TRUE(Guarda_lista_precio(l2, MODO_AGREGAR, nullptr));
    // Deferred constraints normally wait for the commit. This runs their checks now, while the
    // transaction stays open, and the lock taken on the branch lasts until it ends.
    ASSERT_TRUE(Sentencia_ligada{QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")}.ejecuta());   // checked, S1 held

    // The other side needs a connection of its own that can be left waiting, so it is opened
    // straight through libpq. The user is postgres unless the environment variable names another.
    const QByteArray host = BaseDatosPrueba::instancia().host().toUtf8();
    const QByteArray base = BaseDatosPrueba::instancia().central().toUtf8();
    const QByteArray usuario = qEnvironmentVariableIsEmpty("QEV_TEST_SUPERUSER") ? QByteArray("postgres")
                                                                                 : qgetenv("QEV_TEST_SUPERUSER");
    // The two arrays run in parallel and end in nullptr. The pointers belong to the byte arrays
    // above, which must outlive the call.
    const char* claves[] = {"host", "dbname", "user", nullptr};
    const char* valores[] = {host.constData(), base.constData(), usuario.constData(), nullptr};
    PGconn* otra = PQconnectdbParams(claves, valores, 0);
    ASSERT_EQ(PQstatus(otra), CONNECTION_OK) << PQerrorMessage(otra);
    // The explicit BEGIN keeps the transaction open after PQexec returns, so the rival rows are
    // written but not yet committed or checked.
    PQclear(PQexec(otra, "BEGIN;"
                         "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI)"
                         " VALUES ('E1', 'OTRA', 'Otra', DATE '2026-03-01');"
                         "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E1', 'OTRA', 'S1');"));
    // Sent without waiting for the answer. A blocking PQexec would hang the test: the commit waits
    // for the branch, which this same thread releases only further down.
    ASSERT_EQ(PQsendQuery(otra, "COMMIT"), 1);
    // The wait is looked up by the process id of the other connection's backend. The loop also
    // ends if that commit finishes or its connection fails, so it does not depend on the lock
    // being seen.
    const QString espera = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'")
                               .arg(PQbackendPID(otra));
    // It waits for the branch (were it to finish first, the checks below fail).
    while (BaseDatosPrueba::instancia().valorSuperusuario(espera) != QLatin1String("1")
           && PQconsumeInput(otra) == 1 && PQisBusy(otra) == 1)
        ;
    // Committing releases the branch, and the other commit can go on to its check, where it now
    // finds L2.
    EXPECT_TRUE(Confirma_transaccion());
    QString error;
    // PQgetResult waits for each result and returns null once the command is done, so the loop
    // also waits for the other commit to end. Each result has to be cleared here.
    while (PGresult* r = PQgetResult(otra)) {
        // The primary field holds the message alone, without severity or context, so it can be
        // compared for equality below.
        if (PQresultStatus(r) == PGRES_FATAL_ERROR)
            error = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        PQclear(r);
    }
    PQfinish(otra);
    // The message names L2, this connection's list, which shows that the other side was refused
    // after seeing it committed.
    EXPECT_EQ(error, QStringLiteral("Ya existe la lista L2 vigente desde 01/03/2026 para la sucursal S1."));
    EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(
                  QStringLiteral("SELECT string_agg(rtrim(CODIGO_LISTA), ',' ORDER BY 1) FROM GN_LISTA_PRECIO_SUCURSAL")),
              QStringLiteral("L2"));
}

} // namespace prueba_Precios_lista
