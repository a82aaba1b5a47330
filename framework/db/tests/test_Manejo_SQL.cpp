// The executors, the error reporter, transactions and the stored-procedure save against a real server.
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>

#include <sys/socket.h>
#include <functional>
#include <ostream>
#include <tuple>

#include "BaseDatosPrueba.h"
#include "Condicion_SQL.h"
#include "Inicio_sistema.h"
#include "LOGIN.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Reporta_errores.h"
#include "Resultado.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Valores_SQL.h"
#include "Viajes_prueba.h"
#include "Impresion_prueba.h"

namespace prueba_Manejo_SQL {


namespace {

// Two texts that many tests expect alone in the list of messages, which also proves that nothing
// else was shown.
const QString DUPLICADO = QStringLiteral("Ya existe un registro con el identificador que desea agregar");
const QString PERDIDA = QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.");

// The tables are created once for the whole suite and prueba_abc and prueba_tipos are emptied
// before each test, so a test may count on starting without rows in them, but not on the state of
// prueba_padre and prueba_hija.
class ManejoSQL : public PruebaBD {
protected:
    // SET ROLE makes qev_owner the owner of the tables and procedures, not the superuser. The
    // column nota is left out of the list given to qev_registra_abc on purpose for the tests: its
    // default and later its own value show what a save leaves alone. The foreign key spans two
    // columns, and prueba_avisa raises its notice with the code QI000, which is what sets it apart
    // from the server's own notices.
    static void SetUpTestSuite()
    {
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_abc (
    codigo char(5) PRIMARY KEY,
    nombre varchar(40) NOT NULL,
    monto numeric(19,4) DEFAULT 0,
    activo smallint DEFAULT 1 CHECK (activo IN (0,1)),
    fecha timestamp(0),
    nota varchar(20) DEFAULT 'sin nota');
CALL qev_registra_abc('PRUEBA_ABC', 'CODIGO, NOMBRE, MONTO, ACTIVO, FECHA');
CREATE TABLE prueba_tipos (
    dinero numeric(19,4), cantidad numeric(12,3), tasa numeric(14,7), otro numeric(10,2),
    fecha timestamp(0), dia date, flag smallint, logico boolean, codigo char(5), foto bytea);
CREATE TABLE prueba_padre (empresa char(5), codigo char(5), PRIMARY KEY (empresa, codigo));
CREATE TABLE prueba_hija (
    empresa char(5), codigo integer, padre char(5),
    PRIMARY KEY (empresa, codigo),
    CONSTRAINT FK_PRUEBA_HIJA_PADRE FOREIGN KEY (empresa, padre) REFERENCES prueba_padre (empresa, codigo));
CREATE PROCEDURE prueba_falla() LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'El saldo no alcanza para el retiro'; END $$;
CREATE PROCEDURE prueba_avisa() LANGUAGE plpgsql AS $$
BEGIN RAISE NOTICE 'Se generó el documento 15' USING ERRCODE = 'QI000'; END $$;
)SQL"));
    }

    // Counts through the superuser's connection, not the session's, so it sees committed rows
    // only. Tests lean on this to tell what a still open transaction has written from what is
    // really stored.
    int filas(const QString& tabla)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral("SELECT count(*) FROM ") + tabla).toInt();
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        BaseDatosPrueba::instancia().superusuario(QStringLiteral("DELETE FROM prueba_abc; DELETE FROM prueba_tipos"));
    }
};

// The first insert commits A on its own. The batch then repeats A, which fails, and B comes after
// the failure, so the count stays at one and the user reads one message.
TEST_F(ManejoSQL, LlaveDuplicadaSeMuestraUnaVezYNadaDespues)
{
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('A', 'uno')")}).ejecuta());
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('A', 'dos');"));
    sql.agrega(QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('B', 'tres');"));
    EXPECT_FALSE(sql.ejecuta());
    EXPECT_EQ(guion().textos(), QStringList{DUPLICADO});
    // A failing item undoes the batch and nothing after it runs.
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
}

TEST_F(ManejoSQL, MensajesDeProcedimientosYDelServidor)
{
    struct Caso {
        QString sql;
        bool resultado;
        QList<std::pair<TipoMensaje, QString>> mostrados;
    };
    // The notice raised with QI000 is shown, while those PostgreSQL itself gives for DROP TABLE IF
    // EXISTS on a missing table and for ROLLBACK without a transaction are not. Messages keep the
    // order in which they were raised, so a notice comes before the error that ends the batch. The
    // integer sum passes 2147483647 and gets the program's wording for overflow.
    const QList<Caso> casos = {
        {"CALL prueba_falla()", false, {{TipoMensaje::Error, "El saldo no alcanza para el retiro"}}},
        {"CALL prueba_avisa()", true, {{TipoMensaje::Aviso, "Se generó el documento 15"}}},
        {"DROP TABLE IF EXISTS tabla_que_no_existe", true, {}},
        {"ROLLBACK", true, {}},
        {"CALL prueba_avisa(); CALL prueba_falla()", false,
         {{TipoMensaje::Aviso, "Se generó el documento 15"}, {TipoMensaje::Error, "El saldo no alcanza para el retiro"}}},
        {"SELECT 2147483647::integer + 1", false, {{TipoMensaje::Error, "Un número es mayor de lo que admite su campo"}}},
    };
    for (const Caso& c : casos) {
        guion().limpia();
        EXPECT_EQ(Sentencia_ligada({c.sql}).ejecuta(), c.resultado) << c.sql.toStdString();
        // Stops the test if the counts differ, as the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(guion().mostrados.size(), c.mostrados.size()) << c.sql.toStdString() << ": " << guion().textos().join('|').toStdString();
        for (int i = 0; i < c.mostrados.size(); ++i) {
            EXPECT_EQ(guion().mostrados[i].tipo, c.mostrados[i].first) << c.sql.toStdString();
            EXPECT_EQ(guion().mostrados[i].texto, c.mostrados[i].second);
        }
    }
}

TEST_F(ManejoSQL, LlaveForaneaConMensajePropio)
{
    // The child rows go first, since the foreign key would refuse to delete a parent still in use.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "DELETE FROM prueba_hija; DELETE FROM prueba_padre;"
        "INSERT INTO prueba_padre VALUES ('E1', 'P1'), ('E1', 'P2');"
        "INSERT INTO prueba_hija VALUES ('E1', 1, 'P1');")));
    // The key has two columns, yet the message gives only the value of padre, without the blanks
    // char(5) adds. The value A, B contains the comma and blank that PostgreSQL puts between key
    // values in its detail text, so splitting that text at each comma would cut the value short.
    const QList<std::pair<QString, QString>> casos = {
        {"INSERT INTO prueba_hija VALUES ('E1', 2, 'P9')", "No existe PADRE: P9"},
        {"INSERT INTO prueba_hija VALUES ('E1', 2, 'A, B')", "No existe PADRE: A, B"},
        {"UPDATE prueba_hija SET padre = 'P7' WHERE codigo = 1", "No existe PADRE: P7"},
        {"DELETE FROM prueba_padre WHERE codigo = 'P1'", "No se puede eliminar, el registro está en uso en prueba hija"},
    };
    for (const auto& [sql, mensaje] : casos) {
        guion().limpia();
        EXPECT_FALSE(Sentencia_ligada({sql}).ejecuta()) << sql.toStdString();
        EXPECT_EQ(guion().textos(), QStringList{mensaje}) << sql.toStdString();
    }
    // P2 has no child rows, so the same kind of delete goes through; the refusal above depends on
    // use and not on the table.
    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("DELETE FROM prueba_padre WHERE codigo = 'P2'")}).ejecuta());
    EXPECT_EQ(filas(QStringLiteral("prueba_hija")), 1);
}

// Fills the session's error list by hand, so the reporter's rules are tested without needing a
// server failure for each combination.
TEST_F(ManejoSQL, ElReportadorNoRepiteNiOcultaUnErrorPrevio)
{
    auto error = [](const QString& t) { return ErrorBD{QStringLiteral("P0001"), t, false}; };
    auto aviso = [](const QString& t) { return ErrorBD{QStringLiteral("QI000"), t, true}; };
    // 25P02 is what PostgreSQL answers to statements sent after a failure inside a transaction; it
    // follows from an earlier error and tells the user nothing new.
    auto seguimiento = ErrorBD{QStringLiteral("25P02"), QStringLiteral("transacción abortada"), false};

    // Only neighbouring repeats are merged: x, x, 25P02, y, x is shown as x, y, x. The last x
    // appears again because y came between.
    sesion().errores = {error("x"), error("x"), seguimiento, error("y"), error("x")};
    bool ultimo = false;
    // Reporting also empties the list, so the same errors cannot be shown a second time by the
    // next statement.
    EXPECT_TRUE(Reporta_errores(&ultimo));
    EXPECT_EQ(guion().textos(), (QStringList{"x", "y", "x"}));
    EXPECT_TRUE(sesion().errores.isEmpty());

    // An error followed by a notice still fails; the flag describes the last item.
    guion().limpia();
    // The return value says whether any error was in the list, while the flag looks at the last
    // item alone. A caller that relied on the flag would take this failed batch for a good one.
    sesion().errores = {error("falló"), aviso("información")};
    EXPECT_TRUE(Reporta_errores(&ultimo));
    EXPECT_FALSE(ultimo);
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList{"información"});

    guion().limpia();
    // Notices alone are no failure, so the result is false although a box was shown.
    sesion().errores = {aviso("solo información")};
    EXPECT_FALSE(Reporta_errores(&ultimo));

    // An empty text is never shown first.
    guion().limpia();
    // The item still counts as a failure, so the caller stops; it just opens no box without words.
    sesion().errores = {error(QString())};
    EXPECT_TRUE(Reporta_errores());
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// Notices one after another are one box, in their order; an error between them splits them; a
// long run is cut with the count of what was left out.
TEST_F(ManejoSQL, AvisosSeguidosEnUnaCaja)
{
    auto error = [](const QString& t) { return ErrorBD{QStringLiteral("P0001"), t, false}; };
    auto aviso = [](const QString& t) { return ErrorBD{QStringLiteral("QI000"), t, true}; };
    // Twenty-three notices against a limit of twenty: the first twenty are listed and the last
    // line counts the other three.
    QList<ErrorBD> muchos;
    QStringList primeros;
    for (int i = 1; i <= 23; ++i) {
        muchos << aviso(QStringLiteral("aviso %1").arg(i));
        if (i <= 20)
            primeros << QStringLiteral("aviso %1").arg(i);
    }
    // In the repeated case the second a is dropped before the texts are joined, and in the third
    // case the error closes the first box, so b and c are gathered in a new one.
    const struct {
        const char* caso;
        QList<ErrorBD> items;
        QList<MensajeMostrado> mostrados;
    } casos[] = {
        {"dos avisos", {aviso("a"), aviso("b")}, {{TipoMensaje::Aviso, "a\nb"}}},
        {"repetido", {aviso("a"), aviso("a"), aviso("b")}, {{TipoMensaje::Aviso, "a\nb"}}},
        {"un error entre ellos", {aviso("a"), error("x"), aviso("b"), aviso("c")},
         {{TipoMensaje::Aviso, "a"}, {TipoMensaje::Error, "x"}, {TipoMensaje::Aviso, "b\nc"}}},
        {"muchos", muchos, {{TipoMensaje::Aviso, primeros.join(QLatin1Char('\n')) + QStringLiteral("\n… y 3 avisos más.")}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        guion().limpia();
        sesion().errores = c.items;
        Reporta_errores();
        ASSERT_EQ(guion().mostrados.size(), c.mostrados.size()) << guion().textos().join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < c.mostrados.size(); ++i) {
            EXPECT_EQ(guion().mostrados.at(i).tipo, c.mostrados.at(i).tipo);
            EXPECT_EQ(guion().mostrados.at(i).texto, c.mostrados.at(i).texto);
        }
    }
}

TEST_F(ManejoSQL, UnaSentenciaSeConstruyeMientrasOtraCorreSinMezclarse)
{
    // A statement half built, its first value bound, while another is built and sent: each one
    // goes with its own text and values.
    Sentencia_ligada externa;
    // The call to valor stores the value in this statement and returns its placeholder, numbered
    // from $1 within the statement. The numbering is not shared, so interna also starts at $1
    // while externa is half built.
    externa.agrega(QStringLiteral("SELECT ") + externa.valor(QStringLiteral("externa")) + QStringLiteral("::text"));
    Sentencia_ligada interna;
    interna.agrega(QStringLiteral("SELECT ") + interna.valor(QStringLiteral("interna")) + QStringLiteral("::text || ")
                   + interna.valor(2) + QStringLiteral("::text"));
    EXPECT_EQ(interna.valor_unico(), QStringLiteral("interna2"));
    externa.agrega(QStringLiteral(" || ") + externa.valor(1) + QStringLiteral("::text"));
    EXPECT_EQ(externa.valor_unico(), QStringLiteral("externa1"));
    // Sent again, a statement is the same statement.
    EXPECT_EQ(externa.valor_unico(), QStringLiteral("externa1"));
    // Each call to agrega ends its piece with a carriage return, which keeps pieces apart even if
    // the caller gives no blank between them. Running the statement three times has added nothing
    // to its text.
    EXPECT_EQ(externa.texto, QStringLiteral("SELECT $1::text\r || $2::text\r"));
}

TEST_F(ManejoSQL, ConsultasYValores)
{
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("SELECT x"));
    sql.agrega(QStringLiteral(" FROM (VALUES (1),(2),(3)) v(x) ORDER BY x"));
    EXPECT_EQ(sql.valor_unico(true), QStringLiteral("3"));  // the last row's

    // With false the failure is silent and the value is a null text, the same as with no rows, so
    // a caller that must tell the two apart needs lee.
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT * FROM no_existe")}).valor_unico(false), QString());
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT 1 WHERE false")}).valor_unico(true), QString());

    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("SELECT 1")}).existe());
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("SELECT 1 WHERE false")}).existe());
    Resultado rs;
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT 1 WHERE false")}).lee(rs), Lectura::SinFilas);
    // This is the one failure in the test that is reported, hence the single message counted
    // below; the result object is left closed and not with the rows of an earlier read.
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT * FROM no_existe")}).lee(rs), Lectura::Error);
    EXPECT_FALSE(rs.abierto());
    EXPECT_EQ(guion().mostrados.size(), 1);
}

TEST_F(ManejoSQL, UnLoteConDosConjuntosDeFilas)
{
    Resultado rs;
    // Both selects travel as one text without bound values, which is what lets them share a
    // statement. The result stands on the first set until siguienteConjunto moves it on.
    ASSERT_EQ(Sentencia_ligada({QStringLiteral("SELECT 1 AS a UNION ALL SELECT 2; SELECT 'x' AS b, 3 AS c")}).lee(rs),
              Lectura::Filas);
    EXPECT_EQ(rs.filas(), 2);
    EXPECT_EQ(rs.columnas(), 1);
    ASSERT_TRUE(rs.siguienteConjunto());
    EXPECT_EQ(rs.columnas(), 2);
    // Columns count from 1 here, and texto also accepts a column name.
    EXPECT_EQ(Valor_campo(rs, 1), QStringLiteral("x"));
    EXPECT_EQ(rs.texto("c"), QStringLiteral("3"));
    // False marks the end of the sets, so a loop can be driven by this call.
    EXPECT_FALSE(rs.siguienteConjunto());
}

TEST_F(ManejoSQL, ValorCampoFormateaPorTipo)
{
    // The dates are written month first, as the session expects them: 03/05/2011 is the fifth of
    // March and is shown below as 05/03/2011 under the day-first pattern. The second row leaves
    // the other columns NULL.
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral(
        "INSERT INTO prueba_tipos VALUES (1234.5, 1234.5, 1.5, 1234.5, '03/05/2011 14:30:00', '12/31/2020', 1, true, 'AB', NULL);"
        "INSERT INTO prueba_tipos (flag, logico) VALUES (0, false)")}).ejecuta());
    Resultado rs;
    ASSERT_EQ(Sentencia_ligada({QStringLiteral("SELECT * FROM prueba_tipos ORDER BY flag DESC")}).lee(rs), Lectura::Filas);
    // The mask follows the declared type: numeric(19,4) is shown as money with separators and two
    // decimals, numeric(12,3) and numeric(14,7) with their own decimals, numeric(10,2) without
    // separators. A true boolean reads 1, char(5) keeps its padding blanks, and the NULL image is
    // an empty text.
    const QStringList esperados = {"1,234.50", "1234.500", "1.5000000", "1234.50", "05/03/2011", "31/12/2020", "1", "1", "AB   ", ""};
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(Valor_campo(rs, i + 1), esperados[i]) << i + 1;
    // The pattern is applied when the value is read, so the same open result changes its format
    // without another query.
    sesion().patronFecha = QStringLiteral("MM/DD/YYYY");
    EXPECT_EQ(Valor_campo(rs, 5), QStringLiteral("03/05/2011"));
    // The order is flag descending, so the next row is the one with flag 0 and NULL dates and
    // amounts.
    rs.siguiente();
    EXPECT_EQ(Valor_campo(rs, 5), QString());
    // The third argument replaces a NULL date with today's; for the NULL amount on the next line
    // it changes nothing.
    EXPECT_EQ(Valor_campo(rs, 5, true), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(Valor_campo(rs, 1, true), QString());
    EXPECT_EQ(Valor_campo(rs, 7), QStringLiteral("0"));
    EXPECT_EQ(Valor_campo(rs, 8), QStringLiteral("0"));
    // Money arithmetic keeps its mask only when cast back.
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT isnull(sum(dinero), 0)::numeric(19,4) FROM prueba_tipos")}).valor_unico(true),
              QStringLiteral("1,234.50"));
}

// Two inserts in a transaction, the second failing, must leave neither. PostgreSQL answers the
// COMMIT of a failed transaction by rolling it back, so success has to be judged by what happened
// and not by whether the COMMIT was accepted.
TEST_F(ManejoSQL, TransaccionFallidaNoEscribeNada)
{
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('A', 'uno')")}).ejecuta());
    EXPECT_TRUE(Inicia_transaccion());
    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('B', 'dos')")}).ejecuta());
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('A', 'tres')")}).ejecuta());
    // The duplicate was already reported when it happened, so this failure adds no message of its
    // own.
    EXPECT_FALSE(Confirma_transaccion());
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
    EXPECT_EQ(guion().textos(), QStringList{DUPLICADO});

    // Without a transaction a COMMIT confirms nothing.
    EXPECT_FALSE(Confirma_transaccion());

    EXPECT_TRUE(Inicia_transaccion());
    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('C', 'cuatro')")}).ejecuta());
    EXPECT_TRUE(Confirma_transaccion());
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 2);

    EXPECT_TRUE(Inicia_transaccion());
    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('D', 'cinco')")}).ejecuta());
    // A rollback that was asked for counts as success, and D is gone while A and C stay.
    EXPECT_TRUE(Revierte_transaccion());
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 2);
    // One message for the whole test: neither the failed confirmations nor the rollback opened a
    // box.
    EXPECT_EQ(guion().mostrados.size(), 1);
}

TEST_F(ManejoSQL, TransaccionesAnidadasConPuntosDeGuardado)
{
    // Uses the session's connection, so its rows belong to whichever transaction level is open at
    // that moment.
    const auto inserta = [](const char* codigo) {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES (") + sql.valor(QString::fromLatin1(codigo))
                   + QStringLiteral(", 'x')"));
        return sql.ejecuta();
    };
    ASSERT_TRUE(inserta("A"));
    {
        // The object opens the transaction when it is built, or a savepoint if one is already
        // open, and undoes its level on leaving the scope unless confirma succeeded. The braces in
        // this test are therefore part of what is tested.
        Transaccion exterior;
        ASSERT_TRUE(exterior.abierta());
        ASSERT_TRUE(inserta("B"));
        {
            // An inner save that succeeds commits nothing yet.
            Transaccion interior;
            ASSERT_TRUE(interior.abierta());
            ASSERT_TRUE(inserta("C"));
            EXPECT_TRUE(interior.confirma());
        }
        // Only A is visible from the other connection: the inner confirmation of C has not reached
        // the table yet.
        EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
        {
            // An inner save that fails goes back to its savepoint; the outer one carries on.
            Transaccion interior;
            ASSERT_TRUE(interior.abierta());
            ASSERT_TRUE(inserta("D"));
            // The duplicate key aborts this level, so D, inserted just before, is lost with it and
            // confirma has to say no.
            EXPECT_FALSE(inserta("A"));
            EXPECT_FALSE(interior.confirma());
        }
        {
            Transaccion interior;   // ends unconfirmed: rolled back to its savepoint
            ASSERT_TRUE(inserta("E"));
        }
        // Read through the session itself, inside the open transaction: B and C are there, D and E
        // are not. The count after it, from the other connection, is still one.
        EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT string_agg(rtrim(codigo), '' ORDER BY codigo) FROM prueba_abc")}).valor_unico(true),
                  QStringLiteral("ABC"));
        EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
        EXPECT_TRUE(exterior.confirma());
    }
    EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(
                  QStringLiteral("SELECT string_agg(rtrim(codigo), '' ORDER BY codigo) FROM prueba_abc")),
              QStringLiteral("ABC"));
    EXPECT_EQ(guion().textos(), QStringList{DUPLICADO});

    // An outer save that ends unconfirmed undoes its confirmed inner ones too.
    {
        // This outer level is never confirmed, so F disappears although its inner level reported
        // success. A true from an inner confirma is thus no promise that the row is stored.
        Transaccion exterior;
        {
            Transaccion interior;
            ASSERT_TRUE(inserta("F"));
            EXPECT_TRUE(interior.confirma());
        }
    }
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 3);
    // Asks libpq directly, to be sure that no transaction is left open on the server after the
    // last scope.
    EXPECT_EQ(PQtransactionStatus(sesion().conexion), PQTRANS_IDLE);
}

// A save whose statement another transaction's work ends (deadlock, serialization failure) runs
// again whole, once, at the outermost level: nothing of the failed attempt is shown or kept; a
// second such failure shows the fixed message; any other failure is not redone.
TEST_F(ManejoSQL, EnTransaccionRehaceUnaVezTrasUnConflicto)
{
    struct Caso {
        const char* que;
        QString sqlstate;   // of the failing statement
        int fallas;         // attempts that fail (from the first)
        bool anidado;       // the failing statement runs in an inner En_transaccion
        bool guardado;
        int intentos;
        QStringList mostrados;
    };
    const QString conflicto = QStringLiteral("Otro usuario está modificando los mismos productos; intente de nuevo.");
    // 40P01 is PostgreSQL's deadlock and 40001 its serialization failure. The first three cases
    // succeed at the second attempt without a message; two failures in a row give the fixed text;
    // P0001 is an ordinary error, so there is a single attempt and its own text is shown.
    const QList<Caso> casos = {
        {"deadlock once", QStringLiteral("40P01"), 1, false, true, 2, {}},
        {"serialization failure once", QStringLiteral("40001"), 1, false, true, 2, {}},
        {"deadlock in an inner level", QStringLiteral("40P01"), 1, true, true, 2, {}},
        {"deadlock twice", QStringLiteral("40P01"), 2, false, false, 2, {conflicto}},
        {"serialization failure twice, inner", QStringLiteral("40001"), 2, true, false, 2, {conflicto}},
        {"another error", QStringLiteral("P0001"), 1, false, false, 1, {QStringLiteral("Otro error")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        BaseDatosPrueba::instancia().superusuario(QStringLiteral("DELETE FROM prueba_abc"));
        guion().limpia();
        int intentos = 0;
        // Fails while the attempt number is not above fallas. With fallas at 1, attempt 1 raises
        // the error and attempt 2 returns true; with 2, both raise it.
        const auto falla = [&] {
            if (intentos > c.fallas)
                return true;
            // The text x stands for the server's own words on a conflict, which must not turn up
            // among the messages.
            const QString mensaje = c.sqlstate == QLatin1String("P0001") ? QStringLiteral("Otro error") : QStringLiteral("x");
            return Sentencia_ligada({QStringLiteral("DO $$BEGIN RAISE EXCEPTION '") + mensaje + QStringLiteral("' USING ERRCODE = '")
                               + c.sqlstate + QStringLiteral("'; END$$")}).ejecuta();
        };
        // The function handed over may run twice, so whatever it does outside the database is done
        // twice as well, as the counter shows. The row inserted takes the attempt's number as its
        // key, so the row that stays tells which attempt was stored.
        const bool guardado = En_transaccion([&] {
            ++intentos;
            Sentencia_ligada sql;
            sql.agrega(QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES (") + sql.valor(QString::number(intentos))
                       + QStringLiteral(", 'x')"));
            if (!sql.ejecuta())
                return false;
            // A nested call does not retry on its own: the conflict has undone the whole
            // transaction's work, so it has to go up and the outermost level starts again, insert
            // included. That is why the count is two and not more.
            return c.anidado ? En_transaccion(falla) : falla();
        });
        EXPECT_EQ(guardado, c.guardado);
        EXPECT_EQ(intentos, c.intentos);
        EXPECT_EQ(guion().textos(), c.mostrados);
        // Only the last attempt's row, when it was confirmed.
        EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral("SELECT string_agg(rtrim(codigo), ',') FROM prueba_abc")),
                  c.guardado ? QString::number(c.intentos) : QString());
        EXPECT_EQ(PQtransactionStatus(sesion().conexion), PQTRANS_IDLE);
    }
    // Outside a save a conflict is the reporter's, as any other error.
    guion().limpia();
    // No En_transaccion surrounds this statement, so there is nothing to run again and the error
    // is shown.
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("DO $$BEGIN RAISE EXCEPTION 'sin guardar' USING ERRCODE = '40P01'; END$$")}).ejecuta());
    EXPECT_EQ(guion().mostrados.size(), 1);
}

TEST_F(ManejoSQL, UnaSentenciaLlevaSusValoresEnlazados)
{
    // A text that would end its literal and delete the table if it were pasted into the statement.
    // Bound as a value, it must come back letter for letter.
    const QString raro = QStringLiteral("O'Brien'); DELETE FROM prueba_abc; --");
    Sentencia_ligada inserta;
    inserta.agrega(QStringLiteral("INSERT INTO prueba_abc (codigo, nombre, fecha)"));
    // An invalid QVariant is sent as NULL, which the read below confirms with IS NULL; a boolean
    // true is read as 1.
    inserta.agrega(QStringLiteral("VALUES (") + inserta.valor(QStringLiteral("A")) + QStringLiteral(", ") + inserta.valor(raro)
                   + QStringLiteral(", ") + inserta.valor(QVariant()) + QLatin1Char(')'));
    ASSERT_TRUE(inserta.ejecuta());
    Sentencia_ligada lee;
    lee.agrega(QStringLiteral("SELECT nombre, fecha IS NULL FROM prueba_abc WHERE codigo = ") + lee.valor(QStringLiteral("A")));
    Resultado rs;
    ASSERT_EQ(lee.lee(rs), Lectura::Filas);
    EXPECT_EQ(Valor_campo(rs, 1), raro);
    EXPECT_EQ(Valor_campo(rs, 2), QStringLiteral("1"));
    EXPECT_TRUE(guion().mostrados.isEmpty());

    // Bound values go with one statement only: a batch of two is refused whole.
    Sentencia_ligada dos;
    dos.agrega(QStringLiteral("DELETE FROM prueba_abc WHERE codigo = ") + dos.valor(QStringLiteral("A")) + QLatin1Char(';'));
    dos.agrega(QStringLiteral("SELECT 1"));
    EXPECT_FALSE(dos.ejecuta());
    EXPECT_EQ(guion().mostrados.size(), 1);
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
    // A refused literal leaves its statement unsendable, and only it.
    guion().limpia();
    Sentencia_ligada marcada;
    // Numero_SQL shows its message while the text is being built and leaves its mark in it.
    // Sending the statement then fails on the mark without a second message, and as the mark lives
    // in this text, the SELECT below runs as usual.
    marcada.agrega(QStringLiteral("DELETE FROM prueba_abc WHERE ") + marcada.valor(1) + QStringLiteral(" = ")
                   + Numero_SQL(QStringLiteral("x")));
    EXPECT_FALSE(marcada.ejecuta());
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Se detectó un valor no numérico: x")});
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT 1")}).valor_unico(true), QStringLiteral("1"));
}

TEST_F(ManejoSQL, LecturaDistingueFilasNadaYError)
{
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('A', 'uno'), ('B', 'dos')")}).ejecuta());
    // The three outcomes need different handling by a caller: having no rows is a normal answer
    // and shows nothing, while an error is shown once and must not be taken for an empty table.
    struct Caso {
        QString sql;
        Lectura lectura;
        int filas;
        int mensajes;
    };
    const QList<Caso> casos = {
        {"SELECT nombre FROM prueba_abc ORDER BY codigo", Lectura::Filas, 2, 0},
        {"SELECT nombre FROM prueba_abc WHERE codigo = 'Z'", Lectura::SinFilas, 0, 0},
        {"SELECT nombre FROM no_existe", Lectura::Error, 0, 1},
    };
    for (const Caso& c : casos) {
        guion().limpia();
        Resultado propio;
        EXPECT_EQ(Sentencia_ligada({c.sql}).lee(propio), c.lectura) << c.sql.toStdString();
        EXPECT_EQ(propio.filas(), c.filas) << c.sql.toStdString();
        EXPECT_EQ(guion().mostrados.size(), c.mensajes) << c.sql.toStdString();
    }
    // The same reading with a bound value: B is compared with a char(5) column, so the padding in
    // the table does not prevent the match.
    Resultado propio;
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("SELECT nombre FROM prueba_abc WHERE codigo = ") + sql.valor(QStringLiteral("B")));
    ASSERT_EQ(sql.lee(propio), Lectura::Filas);
    EXPECT_EQ(propio.texto(1), QStringLiteral("dos"));
}

TEST_F(ManejoSQL, UpsertInsertaYLuegoActualiza)
{
    // Builds the same call twice with other values; only the key A is constant, so the second call
    // has to find the row of the first. The list in the middle names the key columns, which must
    // also be among the values.
    const auto guarda = [](const QString& nombre, const QString& monto) {
        Sentencia_ligada sql;
        EXPECT_TRUE(sql.agrega_upsert(QStringLiteral("prueba_abc"), {QStringLiteral("codigo")},
                                      {{QStringLiteral("codigo"), QStringLiteral("A")},
                                       {QStringLiteral("nombre"), nombre},
                                       {QStringLiteral("monto"), Numero_valor(monto)}}));
        return sql.ejecuta();
    };
    ASSERT_TRUE(guarda(QStringLiteral("uno"), QStringLiteral("1,000.50")));
    ASSERT_TRUE(guarda(QStringLiteral("d'os"), QStringLiteral("2")));
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
    // The amount has four decimals because the column is numeric(19,4), and the apostrophe in d'os
    // arrives intact, since the values are bound.
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT nombre || '/' || monto FROM prueba_abc")}).valor_unico(true), QStringLiteral("d'os/2.0000"));
    // Every column a key: the row is only inserted.
    Sentencia_ligada claves;
    // With no column left to update, DO UPDATE would have nothing to set, so the statement ends in
    // DO NOTHING and an existing row is no error.
    EXPECT_TRUE(claves.agrega_upsert(QStringLiteral("prueba_padre"), {QStringLiteral("empresa"), QStringLiteral("codigo")},
                                     {{QStringLiteral("empresa"), QStringLiteral("E")},
                                      {QStringLiteral("codigo"), QStringLiteral("P")}}));
    EXPECT_TRUE(claves.texto.endsWith(QStringLiteral("ON CONFLICT (empresa, codigo) DO NOTHING\r")));
    EXPECT_TRUE(claves.ejecuta());
    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("DELETE FROM prueba_padre WHERE empresa = 'E'")}).ejecuta());
    // A name that is no column name sends nothing.
    Sentencia_ligada mala;
    // Names cannot be bound like values, so they are checked before they enter the text. The
    // refusal is returned at once, and it also marks the statement, so a caller who ignores the
    // result still sends nothing.
    EXPECT_FALSE(mala.agrega_upsert(QStringLiteral("prueba_abc"), {QStringLiteral("codigo")},
                                    {{QStringLiteral("codigo"), QStringLiteral("B")}, {QStringLiteral("nombre) --"), QStringLiteral("x")}}));
    EXPECT_FALSE(mala.ejecuta());
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
}

TEST_F(ManejoSQL, CondicionesConValoresEnlazados)
{
    // The name stored under C is itself a piece of SQL, so the case that looks for it finds one
    // row if the value is bound and would find three if it were pasted.
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre, activo) VALUES "
                                                "('A', 'uno', 1), ('B', 'dos', 0), ('C', 'x'' OR ''1''=''1', 1)")}).ejecuta());
    struct Caso {
        const char* nombre;
        Condicion condicion;
        QString codigos;
    };
    // An empty list selects nothing, where leaving the condition out would select everything. In
    // the last case the OR must stay grouped: activo = 1 AND (A or B) gives A, but without the
    // grouping B, which is inactive, would come in too. A column may carry its table's name, as in
    // the third case.
    const QList<Caso> casos = {
        {"vacía", Condicion(), "ABC"},
        {"igual", Condicion::igual(QStringLiteral("nombre"), QStringLiteral("x' OR '1'='1")), "C"},
        {"distinto", Condicion::distinto(QStringLiteral("prueba_abc.codigo"), QStringLiteral("A")), "BC"},
        {"en", Condicion::en(QStringLiteral("codigo"), {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("Z")}), "AC"},
        {"en vacío", Condicion::en(QStringLiteral("codigo"), {}), ""},
        {"y / o", Condicion::sql("activo = 1").y(Condicion::igual(QStringLiteral("codigo"), QStringLiteral("A"))
                                                   .o(Condicion::igual(QStringLiteral("codigo"), QStringLiteral("B")))), "A"},
    };
    for (const Caso& c : casos) {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("SELECT coalesce(string_agg(rtrim(codigo), '' ORDER BY codigo), '') FROM prueba_abc"));
        // An empty condition adds no text, so the WHERE has to be left out along with it.
        if (!c.condicion.vacia())
            sql.agrega(QStringLiteral(" WHERE ") + sql.condicion(c.condicion));
        EXPECT_EQ(sql.valor_unico(true), c.codigos) << c.nombre;
    }
    // A column that is not a name sends nothing.
    Sentencia_ligada sql;
    // The column is an expression and not a name, so the statement is refused before it is sent.
    // It is a programming mistake and not the user's, and no message is shown.
    sql.agrega(QStringLiteral("SELECT 1 FROM prueba_abc WHERE ")
               + sql.condicion(Condicion::igual(QStringLiteral("1=1 OR codigo"), QStringLiteral("A"))));
    Resultado rs;
    EXPECT_EQ(sql.lee(rs), Lectura::Error);
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(ManejoSQL, EjecutaABCEnSusTresModos)
{
    // Read with the session's day-first pattern, so it must be stored as 2011-03-05.
    const QVariant fecha = Fecha_valor(QStringLiteral("05/03/2011"));
    // The list pairs column names with values, and a column not in it is left to its default: the
    // row read back below has the text sin nota. The slashes in the name must survive, as it is
    // text and not a date.
    ASSERT_TRUE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_AGREGAR,
                            {{"CODIGO", QStringLiteral("01")},
                             {"NOMBRE", QStringLiteral("Calle 5/7/9")},
                             {"MONTO", Numero_valor(QStringLiteral("1,500.25"))},
                             {"ACTIVO", QStringLiteral("1")},
                             {"FECHA", fecha}}))
        << guion().textos().join('|').toStdString();
    auto& bd = BaseDatosPrueba::instancia();
    EXPECT_EQ(bd.valorSuperusuario("SELECT concat_ws('|', nombre, monto, activo, fecha, nota) FROM prueba_abc"),
              QStringLiteral("Calle 5/7/9|1500.2500|1|2011-03-05 00:00:00|sin nota"));

    // Mode 1 again: the duplicate key message.
    EXPECT_FALSE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_AGREGAR, {{"CODIGO", QStringLiteral("01")}, {"NOMBRE", QStringLiteral("x")}}));
    EXPECT_EQ(guion().textos(), QStringList{DUPLICADO});

    // Mode 3 writes the listed columns only; a column outside the list keeps its value.
    bd.superusuario(QStringLiteral("UPDATE prueba_abc SET nota = 'a mano'"));
    // The invalid QVariant writes NULL over the stored date. concat_ws skips NULLs, so the date
    // simply drops out of the text compared below and four parts are left where there were five.
    ASSERT_TRUE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_MODIFICAR,
                            {{"CODIGO", QStringLiteral("01")}, {"NOMBRE", QStringLiteral("Nuevo")},
                             {"MONTO", QStringLiteral("2")}, {"ACTIVO", QStringLiteral("0")},
                             {"FECHA", QVariant()}}));
    EXPECT_EQ(bd.valorSuperusuario("SELECT concat_ws('|', nombre, monto, activo, fecha, nota) FROM prueba_abc"),
              QStringLiteral("Nuevo|2.0000|0|a mano"));

    guion().limpia();
    // Changing a row that is not there counts as a failure with a message, though plain SQL would
    // report an UPDATE of zero rows as success. The deletion that follows behaves the same way.
    EXPECT_FALSE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_MODIFICAR, {{"CODIGO", QStringLiteral("99")}, {"NOMBRE", QStringLiteral("x")}}));
    EXPECT_EQ(guion().mostrados.size(), 1);
    EXPECT_FALSE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_ELIMINAR, {{"CODIGO", QStringLiteral("99")}}));
    ASSERT_TRUE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_ELIMINAR, {{"CODIGO", QStringLiteral("01")}}));
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 0);

    guion().limpia();
    // The query mode has nothing to write, so asking for it is refused with a message and not
    // silently accepted.
    EXPECT_FALSE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_CONSULTAR, {{"CODIGO", QStringLiteral("01")}}));
    EXPECT_EQ(guion().mostrados.size(), 1);

    // Names that are not plain identifiers never reach the statement.
    EXPECT_FALSE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC; DROP TABLE x"), MODO_AGREGAR, {}));
    EXPECT_FALSE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_AGREGAR, {{"codigo) --", QStringLiteral("1")}}));
}

TEST_F(ManejoSQL, UnValorNoNumericoAnulaSuSentencia)
{
    // The text is refused here, when it is turned into a value, and the message is shown at that
    // point; the value then carries the refusal into the save, which fails without adding another.
    const QVariant monto = Numero_valor(QStringLiteral("1); DELETE FROM prueba_abc; --"));
    EXPECT_FALSE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_AGREGAR,
                             {{"CODIGO", QStringLiteral("01")}, {"NOMBRE", QStringLiteral("x")}, {"MONTO", monto}}));
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 0);
    EXPECT_EQ(guion().mostrados.size(), 1);
    // The same key is accepted straight afterwards: the refusal belonged to the value, not to the
    // session or the table.
    EXPECT_TRUE(Ejecuta_ABC(QStringLiteral("PRUEBA_ABC"), MODO_AGREGAR, {{"CODIGO", QStringLiteral("01")}, {"NOMBRE", QStringLiteral("x")}}));
    // In a batch, the statement holding it fails and the others do not run.
    Sentencia_ligada buena{QStringLiteral("DELETE FROM prueba_abc")};
    Sentencia_ligada mala;
    mala.agrega(QStringLiteral("SELECT ") + mala.numero_ligado(QStringLiteral("1.2.3")));
    // Fails as a whole because of mala, whose number has two points.
    EXPECT_FALSE(Consultas_propias({buena, mala}));
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
}

TEST_F(ManejoSQL, UnTextoConCaracterNuloNoEnviaNada)
{
    // PostgreSQL text cannot hold the character zero, and a C string would end at it, so the value
    // would be stored cut short as a if it were let through.
    const QString nulo = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // Three ways for the same text to enter a statement: a literal, a rich literal and a bound
    // value. The first two meet the refusal while the text is built and the third when it is sent,
    // but the user must read the same single message.
    const QList<std::pair<const char*, std::function<bool()>>> casos = {
        {"literal", [&] {
             return Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('A', %1)").arg(Texto_SQL(nulo))}).ejecuta();
         }},
        {"literal rico", [&] {
             Sentencia_ligada sql;
             sql.agrega(QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('A', ") + Texto_SQL_rich(nulo)
                        + QLatin1Char(')'));
             return sql.ejecuta();
         }},
        {"valor enlazado", [&] {
             return Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ($1, $2)"), {QStringLiteral("A"), nulo}}).ejecuta();
         }},
    };
    for (const auto& [nombre, ejecuta] : casos) {
        guion().limpia();
        EXPECT_FALSE(ejecuta()) << nombre;
        EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("El texto contiene caracteres no válidos")}) << nombre;
        EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 0) << nombre;
        // The refusal does not outlive its statement.
        EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT 1")}).valor_unico(true), QStringLiteral("1")) << nombre;
    }
    // Binary values may hold any byte.
    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_tipos (foto) VALUES ($1)"), {QByteArray("a\0b", 3)}}).ejecuta());
}

TEST_F(ManejoSQL, ValoresBinariosViajanComoParametros)
{
    // Seventy thousand bytes running through all 256 values, zero included, so a transfer that
    // stopped at a zero byte or altered one would show in the comparison.
    QByteArray foto;
    for (int i = 0; i < 70000; ++i)
        foto.append(char(i % 256));
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO prueba_tipos (foto, codigo) VALUES ($1, $2)"), {foto, QStringLiteral("a'b")}}).ejecuta());
    Resultado rs;
    // Searches by a key with an apostrophe, which needs no doubling as a bound value; it comes
    // back padded to the five characters of its column.
    ASSERT_EQ(Sentencia_ligada({QStringLiteral("SELECT foto, codigo FROM prueba_tipos WHERE codigo = $1"), {QStringLiteral("a'b")}}).lee(rs),
              Lectura::Filas);
    EXPECT_EQ(rs.binario(1), foto);
    EXPECT_EQ(rs.texto(2), QStringLiteral("a'b  "));
}

TEST_F(ManejoSQL, UnaSentenciaNoTocaLosErroresSinReportar)
{
    // A pending error is placed in the session first, to see that statements with their own result
    // neither report it nor clear it.
    sesion().errores = {ErrorBD{QStringLiteral("23505"), QStringLiteral("pendiente"), false}};
    Resultado propio;
    // The third member is the result object that receives the rows; the caller owns it and must
    // keep it alive until the statement has run.
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("SELECT $1::text || 'x'"), {QStringLiteral("a")}, &propio}).ejecuta());
    EXPECT_EQ(propio.texto(1), QStringLiteral("ax"));
    // Run with false, the failure is told by the return value alone: it is not added to the
    // session's list. The result, which still held the row read above, is closed so that old rows
    // cannot be taken for new.
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("SELECT * FROM no_existe"), {}, &propio}).ejecuta(false));
    EXPECT_FALSE(propio.abierto());
    ASSERT_EQ(sesion().errores.size(), 1);
    EXPECT_EQ(sesion().errores.first().mensaje, QStringLiteral("pendiente"));
    // Nothing in this test reports the planted error, so it is taken out by hand before the
    // fixture closes.
    sesion().errores.clear();
}

// A statement with bound values sent a second time runs prepared from then on: the same rows each
// time, also after a rollback; one whose table changed its columns meanwhile runs again unnamed.
TEST_F(ManejoSQL, UnaSentenciaRepetidaCorrePreparada)
{
    auto& bd = BaseDatosPrueba::instancia();
    bd.superusuario(QStringLiteral("SET ROLE qev_owner; DROP TABLE IF EXISTS prueba_forma;"
                                   " CREATE TABLE prueba_forma (codigo char(5) PRIMARY KEY, nombre varchar(20));"
                                   " INSERT INTO prueba_forma VALUES ('A', 'uno'), ('B', 'dos')"));
    const QString sentencia = QStringLiteral("SELECT * FROM prueba_forma WHERE codigo = $1");
    // pg_prepared_statements lists the current session's statements, so it has to be asked through
    // the session and not through the superuser. The text must match exactly; the question's own
    // text differs, so it does not count itself.
    const auto preparadas = [&] {
        Resultado rs;
        return Sentencia_ligada({QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement = $1"), {sentencia}, &rs}).ejecuta()
            ? rs.texto(1) : QStringLiteral("error");
    };
    // The first run leaves nothing prepared, as a statement may never be used again; the second
    // prepares it and the third uses the same name, so the count stays at one.
    for (const auto& [codigo, nombre, cuantas] : {std::tuple{"A", "uno", "0"}, std::tuple{"B", "dos", "1"}, std::tuple{"A", "uno", "1"}}) {
        Resultado rs;
        ASSERT_TRUE(Sentencia_ligada({sentencia, {QString::fromLatin1(codigo)}, &rs}).ejecuta());
        EXPECT_EQ(rs.texto(2), QString::fromLatin1(nombre));
        EXPECT_EQ(preparadas(), QString::fromLatin1(cuantas));
    }
    {
        // Not confirmed, so it is rolled back at the brace. PostgreSQL keeps prepared statements
        // through a rollback, and the executor has to go on using its name without preparing
        // another.
        Transaccion t;
        Resultado rs;
        ASSERT_TRUE(Sentencia_ligada({sentencia, {QStringLiteral("B")}, &rs}).ejecuta());
    }
    Resultado rs;
    ASSERT_TRUE(Sentencia_ligada({sentencia, {QStringLiteral("B")}, &rs}).ejecuta());
    EXPECT_EQ(rs.texto(2), QStringLiteral("dos"));
    EXPECT_EQ(preparadas(), QStringLiteral("1"));
    // The SELECT * now has three columns, and PostgreSQL refuses to run a prepared statement whose
    // result has changed its columns. The executor must recover by itself: the new column is read
    // and no message reaches the user.
    bd.superusuario(QStringLiteral("ALTER TABLE prueba_forma ADD COLUMN nota varchar(10) DEFAULT 'n'"));
    ASSERT_TRUE(Sentencia_ligada({sentencia, {QStringLiteral("A")}, &rs}).ejecuta());
    EXPECT_EQ(rs.columnas(), 3);
    EXPECT_EQ(rs.texto(3), QStringLiteral("n"));
    EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(u'\n').toStdString();
    bd.superusuario(QStringLiteral("DROP TABLE prueba_forma"));
}

// A keyed read prepared while its table held one row, whose plan was settled then (a whole read of
// the table), reads by its key once the table grew, its statistics untouched: it is prepared
// again after enough runs, and the server keeps only the name it runs by.
TEST_F(ManejoSQL, UnaLecturaPorLlavePreparadaConLaTablaChicaLeePorLlaveCuandoCrece)
{
    auto& bd = BaseDatosPrueba::instancia();
    // Automatic vacuum is switched off for this table so that it does not renew the statistics in
    // the middle of the test. After ANALYZE they describe a table of one row, for which reading it
    // whole is the cheapest plan.
    bd.superusuario(QStringLiteral("SET ROLE qev_owner; DROP TABLE IF EXISTS prueba_crece;"
                                   " CREATE TABLE prueba_crece (empresa char(5), numero integer, linea integer, dato text,"
                                   "  PRIMARY KEY (empresa, numero, linea)) WITH (autovacuum_enabled = false);"
                                   " INSERT INTO prueba_crece VALUES ('E', 1, 1, 'uno'); ANALYZE prueba_crece"));
    const QString sentencia = QStringLiteral("SELECT dato FROM prueba_crece WHERE empresa = $1 AND numero = $2 AND linea = $3");
    // Stops at the first wrong answer, so it also proves that the row found stays the same while
    // the plan behind it changes.
    const auto lee = [&](int veces) {
        for (int i = 0; i < veces; ++i) {
            Resultado rs;
            if (!Sentencia_ligada({sentencia, {QStringLiteral("E"), 1, 1}, &rs}).ejecuta() || rs.texto(1) != QLatin1String("uno"))
                return false;
        }
        return true;
    };
    // The plan the prepared statement runs by now, and how many names the server holds for it.
    const auto plan = [&](int& nombres) {
        Resultado rs;
        if (!Sentencia_ligada({QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement = $1"), {sentencia}, &rs}).ejecuta())
            return QStringLiteral("error");
        nombres = rs.filas();
        Resultado explica;
        if (nombres != 1
            || !Sentencia_ligada({QStringLiteral("EXPLAIN EXECUTE ") + rs.texto(1) + QStringLiteral("('E', 1, 1)"), {}, &explica}).ejecuta())
            return QStringLiteral("error");
        QStringList lineas;
        for (; !explica.eof(); explica.siguiente())
            lineas << explica.texto(1);
        return lineas.join(u'\n');
    };
    // Ten runs are enough to settle the plan: PostgreSQL plans a prepared statement for its actual
    // values the first five times and may then keep one general plan.
    ASSERT_TRUE(lee(10));
    int nombres = 0;
    const QString chica = plan(nombres);
    EXPECT_EQ(nombres, 1);
    EXPECT_TRUE(chica.contains(QLatin1String("Seq Scan"))) << chica.toStdString();
    bd.superusuario(QStringLiteral("INSERT INTO prueba_crece SELECT 'E', n / 20, n % 20 + 2, 'otro' FROM generate_series(40, 40000) n"));
    // Enough runs for the executor to prepare the statement again; with fewer, the old plan could
    // still be in use when it is looked at below.
    ASSERT_TRUE(lee(60));
    const QString grande = plan(nombres);
    EXPECT_EQ(nombres, 1);
    // The name of the primary key's index must appear, which shows a read by key and not by some
    // other path.
    EXPECT_TRUE(grande.contains(QLatin1String("Index Scan using prueba_crece_pkey"))) << grande.toStdString();
    EXPECT_FALSE(grande.contains(QLatin1String("Seq Scan"))) << grande.toStdString();
    EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(u'\n').toStdString();
    bd.superusuario(QStringLiteral("DROP TABLE prueba_crece"));
}

// The outermost BEGIN goes with the transaction's first statement, whichever executor sends it; a
// transaction that sent nothing confirms and rolls back without the server.
TEST_F(ManejoSQL, ElBeginViajaConLaPrimeraSentencia)
{
    PGconn* c = sesion().conexion;
    ASSERT_TRUE(Inicia_transaccion());
    // The server knows of no transaction yet although the program does, so Transaccion_abierta is
    // the question to ask; the libpq state alone would mislead a caller here.
    EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);
    EXPECT_TRUE(Transaccion_abierta());
    EXPECT_TRUE(Confirma_transaccion());
    EXPECT_FALSE(Transaccion_abierta());
    ASSERT_TRUE(Inicia_transaccion());
    EXPECT_TRUE(Revierte_transaccion());
    EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);

    struct Caso {
        const char* que;
        std::function<bool()> escribe;
        bool confirma;
        int filas;
    };
    // The counts build on each other: A is undone, then stored, B is undone with A still there,
    // then stored, giving 0, 1, 1 and 2. Bound values and plain batches are both tried because
    // they are sent in different ways, and the BEGIN has to go ahead of either.
    const QList<Caso> casos = {
        {"bound values, rolled back",
         [] { return Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ($1, 'x')"), {QStringLiteral("A")}}).ejecuta(); },
         false, 0},
        {"bound values, confirmed",
         [] { return Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ($1, 'x')"), {QStringLiteral("A")}}).ejecuta(); },
         true, 1},
        {"a batch of text, rolled back",
         [] { return Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('B', 'x'); SELECT 1")}).ejecuta(); }, false, 1},
        {"a batch of text, confirmed",
         [] { return Sentencia_ligada({QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ('B', 'x'); SELECT 1")}).ejecuta(); }, true, 2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        ASSERT_TRUE(Inicia_transaccion());
        ASSERT_TRUE(caso.escribe());
        // After the first statement the server is inside the transaction. Had the BEGIN been lost,
        // the insert would have been committed alone and the rollback cases would leave a row.
        EXPECT_EQ(PQtransactionStatus(c), PQTRANS_INTRANS);
        EXPECT_TRUE(caso.confirma ? Confirma_transaccion() : Revierte_transaccion());
        EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);
        EXPECT_EQ(filas(QStringLiteral("prueba_abc")), caso.filas);
    }
    EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(u'\n').toStdString();
}

// Several statements with their own values in one round trip: each one's rows in its own result;
// the first that fails is shown, the later ones do not run and, outside a transaction, nothing of
// the batch stays.
TEST_F(ManejoSQL, VariasSentenciasEnUnViaje)
{
    const QString inserta = QStringLiteral("INSERT INTO prueba_abc (codigo, nombre) VALUES ($1, $2)");
    const QString cuenta = QStringLiteral("SELECT count(*), $1::text FROM prueba_abc");
    Resultado a, b;
    // Each item is a statement, its values and, if it returns rows, the result that receives them.
    // They run in order, so the first count already includes the row inserted ahead of it.
    ASSERT_TRUE(Consultas_propias({{inserta, {QStringLiteral("A"), QStringLiteral("uno")}}, {cuenta, {QStringLiteral("a")}, &a},
                                   {cuenta, {QStringLiteral("b")}, &b}}));
    EXPECT_EQ(a.texto(1), QStringLiteral("1"));
    EXPECT_EQ(a.texto(2), QStringLiteral("a"));
    EXPECT_EQ(b.texto(2), QStringLiteral("b"));

    // B is valid and runs first, then the repeated A fails. B is undone with it and the count that
    // follows is not run.
    EXPECT_FALSE(Consultas_propias({{inserta, {QStringLiteral("B"), QStringLiteral("dos")}},
                                    {inserta, {QStringLiteral("A"), QStringLiteral("otra")}},
                                    {cuenta, {QStringLiteral("c")}, &a}}));
    EXPECT_EQ(guion().textos(), QStringList{DUPLICADO});
    // This result held the rows of the earlier call; it is closed so that the caller cannot read
    // them as the answer to the failed batch.
    EXPECT_FALSE(a.abierto());
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);

    // Inside a transaction they go with its BEGIN and are undone with it.
    guion().limpia();
    {
        // Inside the transaction the count is two, A and C. The object is not confirmed, so C goes
        // when the scope ends and one row is left.
        Transaccion t;
        ASSERT_TRUE(Consultas_propias({{inserta, {QStringLiteral("C"), QStringLiteral("tres")}}, {cuenta, {QStringLiteral("d")}, &a}}));
        EXPECT_EQ(a.texto(1), QStringLiteral("2"));
    }
    EXPECT_EQ(filas(QStringLiteral("prueba_abc")), 1);
    EXPECT_TRUE(guion().textos().isEmpty());
}

// Reads left for the outermost COMMIT go in its round trip, after it: they see what its deferred
// triggers wrote. A COMMIT those triggers refuse is shown as alone, skips them and ends the
// transaction; a read that fails after a good COMMIT is shown and leaves them unread; another level
// or a rollback takes them unsent.
TEST_F(ManejoSQL, LecturasQueViajanConElCommit)
{
    auto& bd = BaseDatosPrueba::instancia();
    // The constraint trigger is deferred, so it runs at COMMIT and not with the INSERT: the total
    // in prueba_cabeza changes only then, and a negative amount is accepted by the INSERT and
    // refused by the COMMIT.
    bd.superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
DROP TABLE IF EXISTS prueba_linea; DROP TABLE IF EXISTS prueba_cabeza;
CREATE TABLE prueba_cabeza (codigo integer PRIMARY KEY, total numeric(12,2) NOT NULL DEFAULT 0);
CREATE TABLE prueba_linea (codigo integer, monto numeric(12,2));
CREATE FUNCTION prueba_suma_linea() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.monto < 0 THEN RAISE EXCEPTION 'El monto de la línea no puede ser negativo'; END IF;
    UPDATE prueba_cabeza SET total = total + NEW.monto WHERE codigo = NEW.codigo;
    RETURN NULL;
END $$;
CREATE CONSTRAINT TRIGGER prueba_suma_linea AFTER INSERT ON prueba_linea DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION prueba_suma_linea();
INSERT INTO prueba_cabeza VALUES (1, 0);
)SQL"));
    PGconn* c = sesion().conexion;
    // Counts the round trips on this connection. Calling nuevos returns those since the previous
    // call, so it is called once just before the work to start from zero.
    Viajes_prueba viajes(c);
    ASSERT_TRUE(viajes.activa());
    const QString inserta = QStringLiteral("INSERT INTO prueba_linea VALUES (1, $1)");
    const QString total = QStringLiteral("SELECT total FROM prueba_cabeza WHERE codigo = $1");
    const QString lineas = QStringLiteral("SELECT count(*) FROM prueba_linea WHERE codigo = $1");

    struct Caso {
        const char* que;
        QString monto;
        QString lectura;        // the second read
        bool guardado, leidas;
        QString total, mensaje;  // the header's total afterwards; what the user was shown
    };
    // The total carries over between cases: 5 is added to 0, then -1 is refused and leaves 5.00,
    // then 2 is added for 7.00. The third case's read divides by zero on purpose, count(*) less
    // itself. Its asterisk means one message with any text, as the wording is not what is tested.
    const QList<Caso> casos = {
        {"a good COMMIT, its trigger's total read", QStringLiteral("5"), lineas, true, true, QStringLiteral("5.00"), QString()},
        {"a COMMIT its trigger refuses", QStringLiteral("-1"), lineas, false, false, QStringLiteral("5.00"),
         QStringLiteral("El monto de la línea no puede ser negativo")},
        {"a read that fails after a good COMMIT", QStringLiteral("2"), QStringLiteral("SELECT 1 / (count(*) - count(*)) FROM prueba_linea WHERE codigo = $1"),
         true, false, QStringLiteral("7.00"), QStringLiteral("*")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        guion().limpia();
        Resultado uno, dos;
        // Starts with the opposite of what is expected, so the check passes only if the executor
        // really writes the flag.
        bool leidas = !caso.leidas;
        viajes.nuevos();
        const bool guardado = En_transaccion([&] {
            if (!Sentencia_ligada({inserta, {caso.monto}}).ejecuta())
                return false;
            // Nothing is read at this point: the reads are left for the COMMIT, so the results and
            // the flag must live longer than the function given to En_transaccion.
            Lee_al_confirmar({{total, {1}, &uno}, {caso.lectura, {1}, &dos}}, &leidas);
            return true;
        });
        // The BEGIN with the INSERT, then the COMMIT with the reads.
        EXPECT_EQ(viajes.nuevos(), 2);
        // The two answers are separate. In the third case the save is good although its reads
        // failed, and a caller who took the flag for the outcome would save the same data twice.
        EXPECT_EQ(guardado, caso.guardado);
        EXPECT_EQ(leidas, caso.leidas);
        EXPECT_FALSE(Transaccion_abierta());
        EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);
        // The reads stand or fall together: in the third case the first one has no error of its
        // own, and its result is closed all the same.
        EXPECT_EQ(uno.abierto(), caso.leidas);
        EXPECT_EQ(dos.abierto(), caso.leidas);
        if (caso.leidas) {
            EXPECT_EQ(uno.texto(1), caso.total);
            EXPECT_EQ(dos.texto(1), QStringLiteral("1"));
        }
        if (caso.mensaje.isEmpty())
            EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(u'\n').toStdString();
        else if (caso.mensaje == QLatin1String("*"))
            EXPECT_EQ(guion().textos().size(), 1) << guion().textos().join(u'\n').toStdString();
        else
            EXPECT_EQ(guion().textos(), QStringList{caso.mensaje});
        // Checked from the other connection, so it is the committed total; after the refused
        // COMMIT it is still that of the previous case.
        EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT total FROM prueba_cabeza")), caso.total);
        // The executor goes on as after any COMMIT.
        ASSERT_TRUE(En_transaccion([] { return Sentencia_ligada({QStringLiteral("SELECT 1")}).ejecuta(); }));
    }

    // Inside another level, or rolled back, they are not sent: the caller reads on its own.
    guion().limpia();
    bool leidas = true;
    Resultado uno;
    {
        Transaccion fuera;
        // This level ends inside another, so there is no COMMIT for the reads to travel with. They
        // are dropped there and the flag turns false, without waiting for the outer level to end.
        ASSERT_TRUE(En_transaccion([&] {
            Lee_al_confirmar({{total, {1}, &uno}}, &leidas);
            return Sentencia_ligada({inserta, {QStringLiteral("1")}}).ejecuta();
        }));
        EXPECT_FALSE(leidas);
        // Set to true again so that the rollback, too, is seen to write the flag.
        leidas = true;
        Lee_al_confirmar({{total, {1}, &uno}}, &leidas);
        fuera.revierte();
    }
    EXPECT_FALSE(leidas);
    EXPECT_FALSE(uno.abierto());
    // Still 7.00: the line of 1 went with the outer rollback, before its deferred trigger could
    // run.
    EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT total FROM prueba_cabeza")), QStringLiteral("7.00"));
    EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(u'\n').toStdString();
    bd.superusuario(QStringLiteral("DROP TABLE prueba_linea; DROP TABLE prueba_cabeza; DROP FUNCTION prueba_suma_linea()"));
}

TEST_F(ManejoSQL, EsAdministrador)
{
    EXPECT_TRUE(Es_administrador());
    auto& bd = BaseDatosPrueba::instancia();
    // Keeps the name that creaLogin returns, as that is the one to connect with. The login belongs
    // to qev_usuarios and not to the administrators.
    const QString usuario = bd.creaLogin(QStringLiteral("vendedor"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave"));
    ASSERT_TRUE(conecta(usuario, QStringLiteral("clave")));
    EXPECT_FALSE(Es_administrador());
    // A question that fails answers No.
    ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador()));
    // With the connection closed the question cannot reach the server, and the answer must then be
    // the one that grants nothing.
    sesion().cierraConexion();
    EXPECT_FALSE(Es_administrador());
}

// Tests that connect, refuse or lose the session's connection. They use no tables of the ManejoSQL
// suite, so they can run without it.
class Conexion : public PruebaBD {};

TEST_F(Conexion, RechazosAlConectar)
{
    auto& bd = BaseDatosPrueba::instancia();
    const QString dsnNoExiste =
        QStringLiteral("El DSN: NO_EXISTE, no existe o no se puede utilizar, por favor verifique su configuración.");
    struct Caso {
        QString dsn, usuario, contrasena, mensaje;
        bool conDetalle = false;
    };
    // A wrong password and an unknown user get the same words, so the message does not reveal
    // which names exist. A data source that cannot be found has its own message, since there the
    // remedy is in the configuration.
    const QList<Caso> casos = {
        {"QEV", bd.administrador(), "mala", "El usuario o contraseña no es correcta."},
        {"QEV", "nadie_conocido", "x", "El usuario o contraseña no es correcta."},
        // The service is not in the file: the data source's message, with libpq's reason.
        {"NO_EXISTE", bd.administrador(), bd.contrasenaAdministrador(), dsnNoExiste + "\nDetalle: ", true},
        {"", bd.administrador(), bd.contrasenaAdministrador(),
         "El DSN: , no existe o no se puede utilizar, por favor verifique su configuración."},
    };
    for (const Caso& c : casos) {
        guion().limpia();
        EXPECT_FALSE(conecta(c.usuario, c.contrasena, c.dsn));
        const QStringList textos = guion().textos();
        ASSERT_EQ(textos.size(), 1) << c.dsn.toStdString();
        // libpq's reason can vary in its wording, so only the fixed beginning, the name of the
        // service and the presence of some further text are required.
        if (c.conDetalle) {
            EXPECT_TRUE(textos[0].startsWith(c.mensaje)) << textos[0].toStdString();
            EXPECT_TRUE(textos[0].contains(QLatin1String("NO_EXISTE"), Qt::CaseSensitive)) << textos[0].toStdString();
            EXPECT_GT(textos[0].size(), c.mensaje.size()) << "the reason follows";
        } else {
            EXPECT_EQ(textos[0], c.mensaje);
        }
    }
    // The failed attempts left the open connection alone.
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT 1")}).valor_unico(true), QStringLiteral("1"));
}

TEST_F(Conexion, SinElNombreDeLaBaseNoHayConexion)
{
    // A login whose session cannot run "SELECT db_name()" (its search path leaves out the schema).
    auto& bd = BaseDatosPrueba::instancia();
    const QString usuario = bd.creaLogin(QStringLiteral("sinruta"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave"));
    // db_name() is not one of PostgreSQL's own functions, so with only pg_catalog in the path it
    // is not found. The password is accepted and the failure comes afterwards, in the preparation
    // of the session.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("ALTER ROLE %1 SET search_path = pg_catalog").arg(usuario)));
    EXPECT_FALSE(conecta(usuario, QStringLiteral("clave")));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    // A connection that was opened but could not be prepared must not stay in the session, where
    // other code would take it for a usable one.
    EXPECT_EQ(sesion().conexion, nullptr);
    EXPECT_TRUE(sesion().baseDatos.isEmpty());
    guion().limpia();
    // The failure leaves nothing behind that hinders the next login.
    EXPECT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador()));
    EXPECT_EQ(sesion().baseDatos, bd.central());
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(Conexion, UnaContrasenaConApostrofeSirveTalCual)
{
    auto& bd = BaseDatosPrueba::instancia();
    // A condition of the test itself: if the administrator's password had no apostrophe, the
    // connection below would prove nothing about quoting.
    EXPECT_TRUE(bd.contrasenaAdministrador().contains(QLatin1Char('\'')));
    EXPECT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador()));
    EXPECT_EQ(sesion().baseDatos, bd.central());
    // The literals send dates month first, so the session must read them that way; with another
    // order, 03/05/2011 would be stored as the third of May.
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT current_setting('DateStyle')")}).valor_unico(true), QStringLiteral("ISO, MDY"));
}

TEST_F(Conexion, ConexionPerdidaVuelveAlLogin)
{
    auto& bd = BaseDatosPrueba::instancia();
    // Ended by the server with its message, or cut under the session with no message at all: the
    // user reads only the lost-connection message, never libpq's own words, and logs in again.
    const QList<std::pair<const char*, std::function<void(const QString&)>>> cortes = {
        {"pg_terminate_backend",
         [&](const QString& pid) { ASSERT_TRUE(bd.superusuario(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid))); }},
        {"socket cortado", [](const QString&) { ASSERT_EQ(::shutdown(PQsocket(sesion().conexion), SHUT_RDWR), 0); }},
    };
    // Three ways to send a statement, each combined with the two cuts, which makes six runs. All
    // of them must end in the same message and the same login.
    const QList<std::pair<const char*, std::function<bool()>>> ejecutores = {
        {"ejecuta", [] { return Sentencia_ligada({QStringLiteral("SELECT 1")}).ejecuta(); }},
        {"lee", [] { Resultado rs; return Sentencia_ligada({QStringLiteral("SELECT 1")}).lee(rs) == Lectura::Filas; }},
        {"con valores", [] { return Sentencia_ligada({QStringLiteral("SELECT $1::int"), {1}}).ejecuta(); }},
    };
    const QString usuario = bd.administrador(), clave = bd.contrasenaAdministrador();
    for (const auto& [corte, corta] : cortes) {
        for (const auto& [ejecutor, ejecuta] : ejecutores) {
            SCOPED_TRACE(std::string(corte) + " / " + ejecutor);
            guion().limpia();
            const QString pid = Sentencia_ligada({QStringLiteral("SELECT pg_backend_pid()")}).valor_unico(true);
            corta(pid);
            // Queued before the statement is run, because the login dialog opens inside that call
            // and the script has to answer it there. The password box must start empty, so the
            // earlier password is not offered again.
            guion().modales << [usuario, clave](QDialog& d) {
                auto& login = dynamic_cast<LOGIN&>(d);
                EXPECT_TRUE(login.txtPASSWORD->text().isEmpty());
                login.txtUSER->setText(usuario);
                login.txtPASSWORD->setText(clave);
                login.acepta();
            };
            sesion().dsn = QStringLiteral("QEV");
            // False even though the user has logged in again by then: the statement is not
            // repeated on the new connection, so the caller has to treat it as not done.
            EXPECT_FALSE(ejecuta());
            EXPECT_EQ(guion().textos(), QStringList{PERDIDA});
            EXPECT_EQ(guion().dialogosModales, 1);
            // A different process number proves that the session has a new connection.
            EXPECT_NE(Sentencia_ligada({QStringLiteral("SELECT pg_backend_pid()")}).valor_unico(true), pid);
        }
    }
}

// A connection lost in the COMMIT's round trip, at a statement held for it: the save fails with the
// lost-connection message alone, once; the held statement's caller is told it did not run; nothing
// was written; the user logs in again.
TEST_F(Conexion, ConexionPerdidaEnElViajeDelCommit)
{
    auto& bd = BaseDatosPrueba::instancia();
    const QString usuario = bd.administrador(), clave = bd.contrasenaAdministrador();
    // The statement ends the very connection it runs on, so the loss falls within the round trip
    // that carries the COMMIT and not before it.
    const QString corta = QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())");
    bd.superusuario(QStringLiteral("SET ROLE qev_owner; CREATE TABLE IF NOT EXISTS prueba_corte (codigo text PRIMARY KEY);"
                                   " GRANT SELECT, INSERT ON prueba_corte TO PUBLIC"));
    struct Caso {
        const char* que;
        bool antes;  // another statement of the transaction went before it
    };
    // In the first case the BEGIN has not been sent when the COMMIT's trip starts; in the second
    // the server already has the transaction open with a row in it. The outcome must be the same.
    for (const Caso& caso : {Caso{"its only statement", false}, Caso{"after another statement", true}}) {
        SCOPED_TRACE(caso.que);
        guion().limpia();
        const QString pid = Sentencia_ligada({QStringLiteral("SELECT pg_backend_pid()")}).valor_unico(true);
        guion().modales << [usuario, clave](QDialog& d) {
            auto& login = dynamic_cast<LOGIN&>(d);
            login.txtUSER->setText(usuario);
            login.txtPASSWORD->setText(clave);
            login.acepta();
        };
        sesion().dsn = QStringLiteral("QEV");
        int avisos = 0;
        bool corrio = true;
        const bool guardado = En_transaccion([&] {
            // When antes is false the insert of Q is skipped. Ejecuta_al_confirmar only keeps its
            // statements and returns, so the function succeeds and the loss appears later, as
            // En_transaccion confirms.
            return (!caso.antes || Sentencia_ligada({QStringLiteral("INSERT INTO prueba_corte VALUES ($1)"), {QStringLiteral("Q")}}).ejecuta())
                && Ejecuta_al_confirmar({{corta, {}}, {QStringLiteral("INSERT INTO prueba_corte VALUES ($1)"), {QStringLiteral("R")}}},
                                        [&](bool ok) {
                                            // Counts the calls as well as keeping the answer: a
                                            // caller who was told twice, or not at all, could not
                                            // tell what to undo. The variable starts as true so
                                            // that the false must come from here.
                                            ++avisos;
                                            corrio = ok;
                                        });
        });
        EXPECT_FALSE(guardado);
        EXPECT_EQ(guion().textos(), QStringList{PERDIDA});
        EXPECT_EQ(guion().dialogosModales, 1);
        EXPECT_EQ(avisos, 1);
        EXPECT_FALSE(corrio);
        EXPECT_FALSE(Transaccion_abierta());
        EXPECT_NE(Sentencia_ligada({QStringLiteral("SELECT pg_backend_pid()")}).valor_unico(true), pid);
        // Neither Q nor R is there: losing the connection before the COMMIT makes the server undo
        // the whole transaction, including the insert that had succeeded.
        EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT count(*) FROM prueba_corte")}).valor_unico(true), QStringLiteral("0"));
    }
}

TEST_F(Conexion, CancelarElLoginTerminaElPrograma)
{
    auto& bd = BaseDatosPrueba::instancia();
    const QString pid = Sentencia_ligada({QStringLiteral("SELECT pg_backend_pid()")}).valor_unico(true);
    ASSERT_TRUE(bd.superusuario(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
    // No answer is queued for the login dialog, so it ends without a login. The program is then
    // asked to terminate, which the script only counts, and the session is left without a
    // connection.
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("SELECT 1")}).existe());
    EXPECT_EQ(guion().textos(), QStringList{PERDIDA});
    EXPECT_EQ(guion().terminaciones, 1);
    EXPECT_EQ(sesion().conexion, nullptr);
}

TEST_F(Conexion, LoginDesdeLineaDeComandos)
{
    auto& bd = BaseDatosPrueba::instancia();
    sesion().cierraConexion();
    // A wrong password: one attempt, the message, then the dialog waits with the user filled in.
    Login_linea_comandos() = bd.administrador() + QStringLiteral("/mala");
    // Copied into local values, as the dialog's function is stored in the script and run later,
    // inside Conecta_usuario.
    const QString usuario = bd.administrador(), clave = bd.contrasenaAdministrador();
    guion().modales << [usuario, clave](QDialog& d) {
        auto& login = dynamic_cast<LOGIN&>(d);
        EXPECT_EQ(login.txtUSER->text(), usuario);
        EXPECT_TRUE(login.txtPASSWORD->text().isEmpty());
        login.txtPASSWORD->setText(clave);
        login.acepta();
    };
    // True in the end, because the dialog completed what the command line began. Exactly one error
    // shows that the wrong password was not tried again before the dialog opened.
    EXPECT_TRUE(Conecta_usuario());
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("El usuario o contraseña no es correcta.")});
    EXPECT_EQ(guion().dialogosModales, 1);
    EXPECT_EQ(sesion().usuario, usuario);
}

} // namespace

} // namespace prueba_Manejo_SQL
