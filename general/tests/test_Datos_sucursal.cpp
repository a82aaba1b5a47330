/*
 * Reads and saves one branch together with its counters, points of sale and drawers, and checks
 * the result in a real PostgreSQL database. The fixture's SetUp lays down a small company with
 * branch S1, Leida builds the record as a form would hold it, a test alters that record, and
 * Graba_sucursal writes it in the mode given. Estado then renders what the database holds as one
 * line to compare. The order counts where another user is imitated: the record has to be read
 * before the other change is made, because the save compares the counters with what was read.
 */
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include "Datos_sucursal.h"
#include "lisMONEDA.h"
#include "Inicio_sistema.h"
#include "Derechos_prueba.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Datos_sucursal {

namespace {
// The tests share no data: the tables are emptied and filled again before each one, so a test may
// save or delete without harm to the next.
class DatosSucursalPrueba : public PruebaForma {
protected:
    // Calls the SetUp of PruebaBD by its qualified name, so an override of SetUp in PruebaForma
    // would not run from here.
    void SetUp() override
    {
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // TRUNCATE with CASCADE also empties the tables that refer to GN_EMPRESA, so the rows go
        // in again with parents before children. The uneven rows are deliberate cases: IMP is
        // active but has no counter, VIE has a counter but is inactive, series R differs from A in
        // its type and module flags, and C1 has a drawer in USD though the base currency is GTQ.
        Datos(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75);"
            "INSERT INTO GN_PARAMETRO VALUES ('E01', 'GTQ', 'USD');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO, ESTADO_TIPO_INGRESO)"
            " VALUES ('E01', 'LOC', 'Locales', 'A'), ('E01', 'IMP', 'Importaciones', 'A'), ('E01', 'VIE', 'Viejo', 'I');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Norte');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA)"
            " VALUES ('E01', 'S1', 'A', 'Facturas', 'A', 'S'), ('E01', 'S1', 'R', 'Recibos', 'M', 'N');"
            "INSERT INTO IN_CORRELATIVO_INGRESO VALUES ('E01', 'S1', 'LOC', 5), ('E01', 'S1', 'VIE', 9);"
            "INSERT INTO GN_PUNTO_VENTA VALUES ('E01', 'S1', 'C1', 'F', 'A', 'CAJA-1', 'Ana', 'A');"
            "INSERT INTO GN_PUNTO_VENTA_GAVETA VALUES ('E01', 'S1', 'C1', 'USD', 'Dólares', 100);"));
    }

    // The branch S1 as the form holds it after reading it.
    static DatosSucursal Leida()
    {
        // Name and state are written by hand and have to agree with SetUp; counters, points and
        // drawers come from the functions under test. The counters arrive as IMP, then LOC, and
        // the tests rely on those positions 0 and 1.
        DatosSucursal d;
        d.empresa = QStringLiteral("E01");
        d.codigo = QStringLiteral("S1");
        d.nombre = QStringLiteral("Norte");
        d.estado = QStringLiteral("A");
        d.correlativos = Lee_correlativos(d.empresa, d.codigo);
        d.puntos = Lee_puntos(d.empresa, d.codigo);
        GavetasPunto c1{QStringLiteral("C1"), {}};
        // Lee_gavetas returns a line for each currency of the company, ticked or not, and just the
        // ticked ones are drawers. The currency comes as "USD  : Dólar", with the code padded to
        // five characters, so left(5) takes "USD  " with its blanks.
        for (const LineaGaveta& l : Lee_gavetas(d.empresa, d.codigo, c1.punto, QStringLiteral("GTQ")))
            if (l.marcada)
                c1.gavetas << Gaveta{l.moneda.left(5), l.descripcion, l.monto};
        d.gavetas = {c1};
        return d;
    }

    // What the database holds of S1, in one line.
    static QString Estado()
    {
        // Four parts joined by ' | ': name, counters, points, drawers. string_agg gives null when
        // there are no rows, and null joined to text makes the whole text null, hence the coalesce
        // around the last three parts. rtrim drops the padding of the codes.
        return Valor(QStringLiteral(
            "SELECT (SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S1')"
            " || ' | ' || coalesce((SELECT string_agg(rtrim(CODIGO_TIPO_INGRESO) || '=' || ULTIMO_NUM_INGRESO, ','"
            "   ORDER BY CODIGO_TIPO_INGRESO) FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_SUCURSAL = 'S1'), '')"
            " || ' | ' || coalesce((SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA) || ':' || TIPO_PUNTO_VENTA || ':'"
            "   || RESPONSABLE_PUNTO_VENTA, ',' ORDER BY CODIGO_PUNTO_VENTA) FROM GN_PUNTO_VENTA WHERE CODIGO_SUCURSAL = 'S1'), '')"
            " || ' | ' || coalesce((SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA) || '/' || rtrim(CODIGO_MONEDA) || '='"
            "   || MONTO_INICIAL || ' ' || DESCRIPCION_CAJA, ',' ORDER BY 1) FROM GN_PUNTO_VENTA_GAVETA"
            "   WHERE CODIGO_SUCURSAL = 'S1'), '')"));
    }

    // What Estado returns right after SetUp; a change to the rows inserted there has to be made
    // here too.
    static const QString INICIAL;
};
const QString DatosSucursalPrueba::INICIAL = QStringLiteral("Norte | LOC=5,VIE=9 | C1:F:Ana | C1/USD=100.00 Dólares");
} // namespace

// Checks the reading functions alone, with nothing saved.
TEST_F(DatosSucursalPrueba, LecturaDeLaSucursal)
{
    // IMP has no counter row, so hayFila is false and the number is blank rather than 0; LOC has
    // one, and leido keeps the 5 that a later save compares with the database.
    const QList<Correlativo> c = Lee_correlativos(QStringLiteral("E01"), QStringLiteral("S1"));
    ASSERT_EQ(c.size(), 2);   // the inactive type is neither shown nor written
    EXPECT_EQ(c.at(0).tipo, QStringLiteral("IMP"));
    EXPECT_FALSE(c.at(0).hayFila);
    EXPECT_EQ(c.at(0).numero, QString());
    EXPECT_EQ(c.at(1).tipo, QStringLiteral("LOC"));
    EXPECT_TRUE(c.at(1).hayFila);
    EXPECT_EQ(c.at(1).leido, QStringLiteral("5"));

    // Series R is left out, and the series that remains is shown as code, colon and description.
    EXPECT_EQ(Series_sucursal(QStringLiteral("E01"), QStringLiteral("S1")), QStringList{QStringLiteral("A: Facturas")});
    // GN_PARAMETRO holds two currencies for E01, GTQ and USD; the first is the base.
    EXPECT_EQ(Moneda_base(QStringLiteral("E01")), QStringLiteral("GTQ"));

    // A point with drawers shows exactly its drawers ticked; one without shows the base currency.
    QList<LineaGaveta> l = Lee_gavetas(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("C1"), QStringLiteral("GTQ"));
    // The ticked line comes first: USD stands before GTQ here although GTQ is the base currency
    // passed in. Having a drawer of its own, C1 does not get the base currency ticked.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).moneda, QStringLiteral("USD  : Dólar"));
    EXPECT_TRUE(l.at(0).marcada);
    EXPECT_EQ(l.at(0).monto, QStringLiteral("100.00"));
    EXPECT_FALSE(l.at(1).marcada);
    // C9 does not exist, which is the case of a point just added to the grid: the base currency is
    // offered ticked, with no description yet.
    l = Lee_gavetas(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("C9"), QStringLiteral("GTQ"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).moneda, QStringLiteral("GTQ  : Quetzal"));
    EXPECT_TRUE(l.at(0).marcada);
    EXPECT_EQ(l.at(0).descripcion, QString());
    EXPECT_FALSE(l.at(1).marcada);
}

// One save that touches the name, both counters, an existing point, a new point and the drawers.
// The texts with a colon show that it is stored as typed and not taken for the separator between
// code and description.
TEST_F(DatosSucursalPrueba, GrabaTodoJunto)
{
    DatosSucursal d = Leida();
    d.nombre = QStringLiteral("Norte: centro");
    d.correlativos[0].numero = QString();          // IMP: no row yet, stored as 0
    // leido still holds 5, so the save sees 7 as a change made by the user.
    d.correlativos[1].numero = QStringLiteral("7");
    d.puntos[0].responsable = QStringLiteral("Ana: turno 1");
    d.puntos << PuntoVenta{QStringLiteral("C2"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA-2"),
                           QStringLiteral("Luis"), QStringLiteral("A"), 2};
    // Replaces the list that held the USD drawer, so the save has to remove that row as well as
    // add the GTQ one.
    d.gavetas[0].gavetas = {Gaveta{QStringLiteral("GTQ"), QStringLiteral("Caja: quetzales"), QStringLiteral("250.5")}};
    // Drawers held for a point that is not saved (removed from the grid) are not written.
    d.gavetas << GavetasPunto{QStringLiteral("C9"), {Gaveta{QStringLiteral("USD"), QStringLiteral("Nueve"), QStringLiteral("9")}}};
    ASSERT_TRUE(Graba_sucursal(d, MODO_MODIFICAR).ok()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // VIE keeps its 9 although it was not in the record, 250.5 comes back with two decimals, and
    // neither the old USD drawer nor the one of C9 appears.
    EXPECT_EQ(Estado(), QStringLiteral("Norte: centro | IMP=0,LOC=7,VIE=9 | C1:F:Ana: turno 1,C2:A:Luis | "
                                       "C1/GTQ=250.50 Caja: quetzales"));
}

// Whatever step fails, nothing of the save stays.
TEST_F(DatosSucursalPrueba, UnaFilaQueFallaDeshaceTodo)
{
    // One way to spoil the record, with the step and the position that the failure has to report.
    // Positions count from 0 within the list of that step.
    struct Caso {
        const char* nombre;
        std::function<void(DatosSucursal&)> cambia;
        FalloSucursal::Paso paso;
        int indice;
    };
    // The expected positions follow from the lists: C2 is added after C1, so it is 1; EUR goes
    // after the USD drawer of C1, so it is 1; IMP is the first counter, so it is 0. The number
    // 2147483648 is one above the largest 32-bit signed integer.
    const QList<Caso> casos{
        {"serie que no existe en el segundo punto",
         [](DatosSucursal& d) {
             d.puntos << PuntoVenta{QStringLiteral("C2"), QStringLiteral("F"), QStringLiteral("ZZ"), QStringLiteral("PC"),
                                    QStringLiteral("Luis"), QStringLiteral("A"), 2};
         },
         FalloSucursal::Punto, 1},
        {"función que no existe en el primer punto",
         [](DatosSucursal& d) { d.puntos[0].tipo = QStringLiteral("X"); }, FalloSucursal::Punto, 0},
        {"moneda de gaveta que no existe",
         [](DatosSucursal& d) {
             d.gavetas[0].gavetas << Gaveta{QStringLiteral("EUR"), QStringLiteral("Euros"), QStringLiteral("1")};
         },
         FalloSucursal::Gaveta, 1},
        {"correlativo fuera de rango",
         [](DatosSucursal& d) { d.correlativos[0].numero = QStringLiteral("2147483648"); }, FalloSucursal::Correlativo, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The messages have to be cleared for each case, as exactly one is expected below.
        guion().limpia();
        DatosSucursal d = Leida();
        // These three changes are valid by themselves. They give the save something to write
        // before or after the bad row, so a partial save would show in Estado.
        d.nombre = QStringLiteral("Cambiada");
        d.correlativos[1].numero = QStringLiteral("8");
        d.puntos[0].responsable = QStringLiteral("Otra");
        c.cambia(d);
        const FalloSucursal f = Graba_sucursal(d, MODO_MODIFICAR);
        EXPECT_EQ(f.paso, c.paso);
        EXPECT_EQ(f.indice, c.indice);
        EXPECT_EQ(guion().mostrados.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        // Being back at the initial state is also what lets the next case start without filling
        // the tables again.
        EXPECT_EQ(Estado(), INICIAL);
    }
}

// Another connection raises a counter while the branch is being edited.
TEST_F(DatosSucursalPrueba, CorrelativoMovidoPorOtraConexion)
{
    struct Caso {
        const char* nombre;
        QString otra;          // what the other connection does
        QString imp, loc;      // what the user leaves in the grid
        bool ok;
        QString correlativos;  // counters afterwards
    };
    // The rule the cases trace: a counter the user left at the number read keeps whatever the
    // database has now, so 5 read and 5 left gives the other user's 6. A counter the user changed
    // is written only if the database still holds the number read, so 10 is refused over 6 and
    // accepted over 5. A counter that had no row when read and has one at the save is refused too,
    // even if left blank.
    const QList<Caso> casos{
        {"sin tocar el contador movido", QStringLiteral("UPDATE IN_CORRELATIVO_INGRESO SET ULTIMO_NUM_INGRESO = 6"
                                                        " WHERE CODIGO_TIPO_INGRESO = 'LOC'"),
         QString(), QStringLiteral("5"), true, QStringLiteral("IMP=0,LOC=6,VIE=9")},
        {"cambiado por el usuario y movido", QStringLiteral("UPDATE IN_CORRELATIVO_INGRESO SET ULTIMO_NUM_INGRESO = 6"
                                                            " WHERE CODIGO_TIPO_INGRESO = 'LOC'"),
         QString(), QStringLiteral("10"), false, QStringLiteral("LOC=6,VIE=9")},
        {"cambiado por el usuario, nadie lo movió", QString(), QString(), QStringLiteral("10"), true,
         QStringLiteral("IMP=0,LOC=10,VIE=9")},
        {"nace mientras se editaba", QStringLiteral("INSERT INTO IN_CORRELATIVO_INGRESO VALUES ('E01', 'S1', 'IMP', 3)"),
         QString(), QStringLiteral("5"), false, QStringLiteral("IMP=3,LOC=5,VIE=9")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion().limpia();
        // Puts the counters and the name back, since a case that succeeds leaves the name changed
        // and a row for IMP. VIE is spared because no case alters it.
        Datos(QStringLiteral("DELETE FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_TIPO_INGRESO <> 'VIE';"
                             "INSERT INTO IN_CORRELATIVO_INGRESO VALUES ('E01', 'S1', 'LOC', 5);"
                             "UPDATE GN_SUCURSAL SET NOMBRE_SUCURSAL = 'Norte'"));
        // Has to come before the other change, so that the record holds the old numbers.
        DatosSucursal d = Leida();
        if (!c.otra.isEmpty())
            Datos(c.otra);
        d.nombre = QStringLiteral("Cambiada");
        d.correlativos[0].numero = c.imp;
        d.correlativos[1].numero = c.loc;
        const FalloSucursal f = Graba_sucursal(d, MODO_MODIFICAR);
        EXPECT_EQ(f.ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(f.paso, FalloSucursal::Correlativo);
            // Two cases fail, and loc tells them apart: with 10 the moved counter is LOC, with 5
            // it is IMP.
            const QString tipo = c.loc == QLatin1String("10") ? QStringLiteral("LOC") : QStringLiteral("IMP");
            EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{Mensaje_correlativo_movido(tipo)});
        }
        // The name shows whether the rest of the save went with the counters: a refused counter
        // has to undo it too.
        EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S1'")),
                  c.ok ? QStringLiteral("Cambiada") : QStringLiteral("Norte"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_TIPO_INGRESO) || '=' || ULTIMO_NUM_INGRESO, ','"
                                       " ORDER BY CODIGO_TIPO_INGRESO) FROM IN_CORRELATIVO_INGRESO")),
                  c.correlativos);
    }
}

// The record still carries the USD drawer of C1 when it is saved, so it is the type of the point
// that keeps it from being written. Estado ends in an empty part.
TEST_F(DatosSucursalPrueba, GavetasOcultasSoloSeBorran)
{
    // A point turned to orders only: its drawers go at the save and none are written.
    DatosSucursal d = Leida();
    d.puntos[0].tipo = QStringLiteral("P");
    ASSERT_TRUE(Graba_sucursal(d, MODO_MODIFICAR).ok());
    EXPECT_EQ(Estado(), QStringLiteral("Norte | IMP=0,LOC=5,VIE=9 | C1:P:Ana | "));
}

// Adds S2 from blank counters and S3 from those of S1, then deletes S1, in one run on the same
// data.
TEST_F(DatosSucursalPrueba, AgregarYEliminar)
{
    DatosSucursal d;
    d.empresa = QStringLiteral("E01");
    d.codigo = QStringLiteral("S2");
    d.nombre = QStringLiteral("Calle 5/7/9");
    d.direccion = QStringLiteral("5/7/9");
    d.estado = QStringLiteral("A");
    // S2 does not exist yet, so both active types come back without a row, IMP first.
    d.correlativos = Lee_correlativos(d.empresa, d.codigo);
    for (Correlativo& c : d.correlativos)
        c.numero = QStringLiteral("0");
    d.correlativos[0].numero = QStringLiteral("12");
    ASSERT_TRUE(Graba_sucursal(d, MODO_AGREGAR).ok()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // A text with slashes is not a date.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL || '|' || DIRECCION_SUCURSAL FROM GN_SUCURSAL"
                                   " WHERE CODIGO_SUCURSAL = 'S2'")),
              QStringLiteral("Calle 5/7/9|5/7/9"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_TIPO_INGRESO) || '=' || ULTIMO_NUM_INGRESO, ','"
                                   " ORDER BY 1) FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_SUCURSAL = 'S2'")),
              QStringLiteral("IMP=12,LOC=0"));

    // A new branch modelled on S1 gets its own counters with the numbers shown, S1's untouched.
    d.codigo = QStringLiteral("S3");
    // The counters say that LOC has a row with 5, which is true of S1 and not of S3. When adding,
    // that difference must not be taken for a counter moved by someone else. IMP is blank and is
    // stored as 0, and VIE is not copied because the reading skips inactive types.
    d.correlativos = Lee_correlativos(d.empresa, QStringLiteral("S1"));
    ASSERT_TRUE(Graba_sucursal(d, MODO_AGREGAR).ok()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL) || '/' || rtrim(CODIGO_TIPO_INGRESO) || '='"
                                   " || ULTIMO_NUM_INGRESO, ',' ORDER BY CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO)"
                                   " FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_SUCURSAL IN ('S1', 'S3')")),
              QStringLiteral("S1/LOC=5,S1/VIE=9,S3/IMP=0,S3/LOC=5"));

    // Deleting S1 takes its drawers, points of sale, counters and series and writes nothing else.
    DatosSucursal e = Leida();
    // With the list of points empty, C1 can go only if the delete looks for the rows by branch and
    // not by what the record lists.
    e.puntos.clear();
    ASSERT_TRUE(Graba_sucursal(e, MODO_ELIMINAR).ok()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S1'")), QStringLiteral("0"));
    // The four counts are added, so the sum is 0 only when each of them is. The first two need no
    // branch filter, as S2 and S3 were saved without points.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_PUNTO_VENTA) + (SELECT count(*) FROM GN_PUNTO_VENTA_GAVETA)"
                                   " + (SELECT count(*) FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_SUCURSAL = 'S1')"
                                   " + (SELECT count(*) FROM GN_SERIE WHERE CODIGO_SUCURSAL = 'S1')")),
              QStringLiteral("0"));
}

TEST_F(DatosSucursalPrueba, PuntoRepetidoYBorradoDeUnPunto)
{
    // The check for repeated points looks at the code, so the other fields can stay empty.
    const auto punto = [](const char* codigo) { return PuntoVenta{QLatin1String(codigo), {}, {}, {}, {}, {}, 0}; };
    EXPECT_EQ(Punto_repetido({punto("C1"), punto("C2")}), -1);
    // The result is the position of the first point that repeats an earlier one: C1 at 2, ahead of
    // C2 at 3. Without a repeat it is -1.
    EXPECT_EQ(Punto_repetido({punto("C1"), punto("C2"), punto("C1"), punto("C2")}), 2);
    // Codes compare exactly: a longer code is another point.
    EXPECT_EQ(Punto_repetido({punto("C1"), punto("C10")}), -1);
    EXPECT_EQ(Mensaje_punto_repetido(QStringLiteral("C1")), QStringLiteral("El punto de venta C1 está repetido."));

    EXPECT_TRUE(Existe_punto(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("C1")));
    // The start of a code is not enough to match.
    EXPECT_FALSE(Existe_punto(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("C")));
    // Takes effect in the database at once, without a save of the branch: the point goes with its
    // drawer, and the counters stay as they were, with no row added for IMP.
    ASSERT_TRUE(Elimina_punto(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("C1")));
    EXPECT_EQ(Estado(), QStringLiteral("Norte | LOC=5,VIE=9 |  | "));
}

TEST_F(DatosSucursalPrueba, NombresDeEquipos)
{
    // C2 has a computer name with blanks and an exclamation mark, which must be left out; the one
    // of C3 differs from that of C1 only in case.
    Datos(QStringLiteral("INSERT INTO GN_PUNTO_VENTA VALUES ('E01', 'S1', 'C2', 'P', 'A', 'no es nombre!', 'Luis', 'A');"
                         "INSERT INTO GN_PUNTO_VENTA VALUES ('E01', 'S1', 'C3', 'P', 'A', 'caja-1', 'Eva', 'A')"));
    // A till connected now names itself in its application name.
    const QByteArray host = BaseDatosPrueba::instancia().host().toUtf8();
    // host and base have to outlive the connection call, because the array below points into their
    // bytes.
    const QByteArray base = BaseDatosPrueba::instancia().central().toUtf8();
    // libpq reads the two arrays in parallel, name by value, and stops at the null name. The 0
    // passed to the call keeps dbname from being expanded as a connection string.
    const char* claves[] = {"host", "dbname", "user", "application_name", nullptr};
    const char* valores[] = {host.constData(), base.constData(), "postgres", "TILL-07", nullptr};
    PGconn* otra = PQconnectdbParams(claves, valores, 0);
    ASSERT_EQ(PQstatus(otra), CONNECTION_OK) << PQerrorMessage(otra);
    // Has to be read while the other connection is open: TILL-07 is in no table and is known just
    // from that session.
    const QStringList nombres = Nombres_equipos();
    PQfinish(otra);
    EXPECT_TRUE(nombres.contains(QStringLiteral("TILL-07"))) << nombres.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(nombres.contains(QStringLiteral("CAJA-1")));
    EXPECT_FALSE(nombres.contains(QStringLiteral("caja-1")));   // the same computer once
    EXPECT_FALSE(nombres.contains(QStringLiteral("no es nombre!")));
    // The name of this computer may be empty, and then there is nothing to look for. Case is
    // ignored because one spelling stands for the others in the list.
    if (!Nombre_PC().isEmpty())
        EXPECT_TRUE(nombres.contains(Nombre_PC(), Qt::CaseInsensitive));
}

} // namespace prueba_Datos_sucursal
