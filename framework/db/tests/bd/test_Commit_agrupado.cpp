// Statements held for the outermost COMMIT (Ejecuta_al_confirmar) against a real server: the round
// trips they save, a failure reported as when sent alone with nothing written, and a deadlock in their
// round trip redone by En_transaccion, with a second real connection.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Viajes_prueba.h"

namespace prueba_Commit_agrupado {

namespace {

const QString DUPLICADO = QStringLiteral("Ya existe un registro con el identificador que desea agregar");
const QString INSERTA = QStringLiteral("INSERT INTO prueba_commit (codigo, monto) VALUES ($1, $2) RETURNING codigo");

class CommitAgrupado : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        // A deferred trigger refuses a negative amount at COMMIT and adds every amount to the total.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_commit (codigo integer PRIMARY KEY, monto numeric(12,2) NOT NULL);
CREATE TABLE prueba_commit_total (id integer PRIMARY KEY, total numeric(12,2) NOT NULL);
CREATE FUNCTION prueba_commit_suma() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.monto < 0 THEN RAISE EXCEPTION 'El monto no puede ser negativo'; END IF;
    UPDATE prueba_commit_total SET total = total + NEW.monto WHERE id = 1;
    RETURN NULL;
END $$;
CREATE CONSTRAINT TRIGGER prueba_commit_suma AFTER INSERT ON prueba_commit DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION prueba_commit_suma();
GRANT SELECT, INSERT, UPDATE, DELETE ON prueba_commit, prueba_commit_total TO PUBLIC;
)SQL"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        BaseDatosPrueba::instancia().superusuario(
            QStringLiteral("DELETE FROM prueba_commit; DELETE FROM prueba_commit_total; INSERT INTO prueba_commit_total VALUES (1, 0)"));
    }

    QString codigos()
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(
            QStringLiteral("SELECT coalesce(string_agg(codigo::text, ',' ORDER BY codigo), '') FROM prueba_commit"));
    }
};

// What a held group's caller was told: nothing yet, or whether its statements ran.
struct Aviso {
    std::optional<bool> corrieron;
    std::function<void(bool)> tras()
    {
        return [this](bool ok) { corrieron = ok; };
    }
};

} // namespace

// A line save's statement held for the COMMIT: the BEGIN, it and the COMMIT in one round trip when it is
// the transaction's only statement; a failing one reported once as alone, the COMMIT skipped and
// nothing of the transaction written; anything sent after it (a statement, a level) sends it first;
// a rollback drops it unsent; another level, the buffer or a COMMIT its trigger refuses as before.
TEST_F(CommitAgrupado, LaUltimaSentenciaViajaConElCommit)
{
    PGconn* c = sesion().conexion;
    Viajes_prueba viajes(c);
    ASSERT_TRUE(viajes.activa());
    BaseDatosPrueba::instancia().superusuario(QStringLiteral("INSERT INTO prueba_commit VALUES (1, 1)"));

    struct Caso {
        const char* que;
        // The steps; `retenida` holds the group of the case, whose rows go to `rs`.
        std::function<bool(const std::function<bool(int, const QString&)>& retenida)> pasos;
        bool guardado;
        std::optional<bool> corrieron;  // what the held group's caller was told
        int viajes;
        QString filas, mensaje, total;
    };
    const auto inserta = [](int codigo, const QString& monto) {
        return Sentencia_ligada({INSERTA, {codigo, monto}}).ejecuta();
    };
    const QList<Caso> casos = {
        {"the transaction's only statement", [](auto retenida) { return retenida(2, QStringLiteral("5")); }, true, true, 1,
         QStringLiteral("1,2"), QString(), QStringLiteral("5.00")},
        {"after another statement", [&](auto retenida) { return inserta(2, QStringLiteral("1")) && retenida(3, QStringLiteral("2")); },
         true, true, 2, QStringLiteral("1,2,3"), QString(), QStringLiteral("3.00")},
        {"the only statement fails", [](auto retenida) { return retenida(1, QStringLiteral("5")); }, false, false, 2,
         QStringLiteral("1"), DUPLICADO, QStringLiteral("0.00")},
        {"it fails after another statement", [&](auto retenida) { return inserta(2, QStringLiteral("1")) && retenida(1, QStringLiteral("2")); },
         false, false, 3, QStringLiteral("1"), DUPLICADO, QStringLiteral("0.00")},
        {"a statement after it sends it first", [&](auto retenida) { return retenida(2, QStringLiteral("1")) && inserta(3, QStringLiteral("2")); },
         true, true, 3, QStringLiteral("1,2,3"), QString(), QStringLiteral("3.00")},
        {"it fails before a statement after it", [&](auto retenida) { return retenida(1, QStringLiteral("1")) && inserta(3, QStringLiteral("2")); },
         false, false, 2, QStringLiteral("1"), DUPLICADO, QStringLiteral("0.00")},
        {"a level opened after it sends it first",
         [&](auto retenida) { return retenida(2, QStringLiteral("1")) && En_transaccion([&] { return inserta(3, QStringLiteral("2")); }); },
         true, true, 5, QStringLiteral("1,2,3"), QString(), QStringLiteral("3.00")},
        {"inside another level it runs at once",
         [&](auto retenida) { return inserta(2, QStringLiteral("1")) && En_transaccion([&] { return retenida(3, QStringLiteral("2")); }); },
         true, true, 5, QStringLiteral("1,2,3"), QString(), QStringLiteral("3.00")},
        {"a COMMIT its trigger refuses", [](auto retenida) { return retenida(2, QStringLiteral("-1")); }, false, true, 1,
         QStringLiteral("1"), QStringLiteral("El monto no puede ser negativo"), QStringLiteral("0.00")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        BaseDatosPrueba::instancia().superusuario(
            QStringLiteral("DELETE FROM prueba_commit WHERE codigo > 1; UPDATE prueba_commit_total SET total = 0"));
        guion().limpia();
        Aviso aviso;
        Resultado rs;
        viajes.nuevos();
        const bool guardado = En_transaccion([&] {
            return caso.pasos([&](int codigo, const QString& monto) {
                return Ejecuta_al_confirmar({{INSERTA, {codigo, monto}, &rs}}, aviso.tras());
            });
        });
        EXPECT_EQ(viajes.nuevos(), caso.viajes);
        EXPECT_EQ(guardado, caso.guardado);
        EXPECT_EQ(aviso.corrieron, caso.corrieron);
        EXPECT_EQ(rs.abierto(), caso.corrieron.value_or(false));
        if (rs.abierto())
            EXPECT_FALSE(rs.texto(1).isEmpty());
        EXPECT_EQ(codigos(), caso.filas);
        EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral("SELECT total FROM prueba_commit_total")), caso.total);
        EXPECT_EQ(guion().textos(), caso.mensaje.isEmpty() ? QStringList() : QStringList{caso.mensaje});
        EXPECT_FALSE(Transaccion_abierta());
        EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);
    }

    // A rollback drops it unsent: nothing reaches the server, its caller is never told.
    guion().limpia();
    Aviso aviso;
    viajes.nuevos();
    {
        Transaccion t;
        ASSERT_TRUE(Ejecuta_al_confirmar({{INSERTA, {7, QStringLiteral("1")}}}, aviso.tras()));
    }
    EXPECT_EQ(viajes.nuevos(), 0);
    EXPECT_FALSE(aviso.corrieron.has_value());
    // Outside a transaction it runs at once.
    ASSERT_TRUE(Ejecuta_al_confirmar({{INSERTA, {8, QStringLiteral("1")}}}, aviso.tras()));
    EXPECT_EQ(aviso.corrieron, std::optional<bool>(true));
    EXPECT_EQ(codigos(), QStringLiteral("1,8"));
    // With the reads left for after the COMMIT: BEGIN, statement, COMMIT and reads in one round trip.
    Resultado total;
    bool leidas = false;
    viajes.nuevos();
    ASSERT_TRUE(En_transaccion([&] {
        Lee_al_confirmar({{QStringLiteral("SELECT total FROM prueba_commit_total WHERE id = $1"), {1}, &total}}, &leidas);
        return Ejecuta_al_confirmar({{INSERTA, {9, QStringLiteral("4")}}});
    }));
    EXPECT_EQ(viajes.nuevos(), 1);
    EXPECT_TRUE(leidas);
    EXPECT_EQ(total.texto(1), QStringLiteral("5.00"));
    EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(u'\n').toStdString();
}

// Statements held after others join them: both groups, in order, and the COMMIT in one round trip,
// each caller told whether all of them ran and its rows in its destination; the later group
// failing (or the earlier one) leaves nothing written, both callers told so, the message once.
TEST_F(CommitAgrupado, LasRetenidasDespuesSeJuntan)
{
    PGconn* c = sesion().conexion;
    Viajes_prueba viajes(c);
    ASSERT_TRUE(viajes.activa());
    struct Caso {
        const char* que;
        int primero, segundo;   // the codes the two groups insert (1 is there already)
        bool guardado;
        int viajes;
        QString filas, total;
    } casos[] = {{"both run", 2, 3, true, 1, QStringLiteral("1,2,3"), QStringLiteral("3.00")},
                 {"the later one fails", 2, 1, false, 2, QStringLiteral("1"), QStringLiteral("0.00")},
                 {"the earlier one fails", 1, 3, false, 2, QStringLiteral("1"), QStringLiteral("0.00")}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "DELETE FROM prueba_commit; INSERT INTO prueba_commit VALUES (1, 0); UPDATE prueba_commit_total SET total = 0"));
        guion().limpia();
        Aviso primero, segundo;
        Resultado a, b;
        viajes.nuevos();
        const bool guardado = En_transaccion([&] {
            return Ejecuta_al_confirmar({{INSERTA, {caso.primero, QStringLiteral("1")}, &a}}, primero.tras())
                   && Ejecuta_al_confirmar({{INSERTA, {caso.segundo, QStringLiteral("2")}, &b}}, segundo.tras());
        });
        EXPECT_EQ(viajes.nuevos(), caso.viajes);
        EXPECT_EQ(guardado, caso.guardado);
        EXPECT_EQ(primero.corrieron, std::optional<bool>(caso.guardado));
        EXPECT_EQ(segundo.corrieron, std::optional<bool>(caso.guardado));
        EXPECT_EQ(a.abierto(), caso.guardado);
        EXPECT_EQ(b.abierto(), caso.guardado);
        if (caso.guardado) {
            EXPECT_EQ(a.texto(1), QStringLiteral("2"));
            EXPECT_EQ(b.texto(1), QStringLiteral("3"));
        }
        EXPECT_EQ(codigos(), caso.filas);
        EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral("SELECT total FROM prueba_commit_total")), caso.total);
        EXPECT_EQ(guion().textos(), caso.guardado ? QStringList() : QStringList{DUPLICADO});
        EXPECT_FALSE(Transaccion_abierta());
        EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);
    }
}

// A held statement prepared before its table changed its columns is refused in the COMMIT's round
// trip as when sent alone (nothing written), and goes unnamed from then on: the next save works.
TEST_F(CommitAgrupado, UnaRetenidaCuyaTablaCambioNoFallaSiempre)
{
    auto& bd = BaseDatosPrueba::instancia();
    bd.superusuario(QStringLiteral("SET ROLE qev_owner; DROP TABLE IF EXISTS prueba_commit_cambia;"
                                   " CREATE TABLE prueba_commit_cambia (codigo integer PRIMARY KEY);"
                                   " GRANT SELECT, INSERT ON prueba_commit_cambia TO PUBLIC"));
    const QString sentencia = QStringLiteral("INSERT INTO prueba_commit_cambia VALUES ($1) RETURNING *");
    // Sent twice: prepared from the second time on.
    for (int codigo : {1, 2})
        ASSERT_TRUE(En_transaccion([&] { return Ejecuta_al_confirmar({{sentencia, {codigo}}}); }));
    bd.superusuario(QStringLiteral("ALTER TABLE prueba_commit_cambia ADD COLUMN nota varchar(10) DEFAULT 'n'"));
    guion().limpia();
    Resultado rs;
    EXPECT_FALSE(En_transaccion([&] { return Ejecuta_al_confirmar({{sentencia, {3}, &rs}}); }));
    EXPECT_EQ(guion().textos().size(), 1);
    EXPECT_EQ(PQtransactionStatus(sesion().conexion), PQTRANS_IDLE);
    guion().limpia();
    EXPECT_TRUE(En_transaccion([&] { return Ejecuta_al_confirmar({{sentencia, {4}, &rs}}); }));
    EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(u'\n').toStdString();
    ASSERT_TRUE(rs.abierto());
    EXPECT_EQ(rs.columnas(), 2);
    EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT string_agg(codigo::text, ',' ORDER BY codigo) FROM prueba_commit_cambia")),
              QStringLiteral("1,2,4"));
    bd.superusuario(QStringLiteral("DROP TABLE prueba_commit_cambia"));
}

// A deadlock in the held statements' round trip, at a held statement or at the COMMIT (its deferred
// trigger), is not shown: En_transaccion rolls back and runs the save once more, which then goes through.
TEST_F(CommitAgrupado, UnInterbloqueoEnElViajeDelCommitSeRehace)
{
    auto& bd = BaseDatosPrueba::instancia();
    struct Caso {
        const char* que;
        std::string bloqueaOtra;   // what the other connection locks first, before the save starts
        bool enElCommit;           // the deadlock comes from the COMMIT's trigger, not the held statement
    };
    const QList<Caso> casos = {
        {"at the held statement", "UPDATE prueba_commit SET monto = monto WHERE codigo = 2", false},
        {"at the COMMIT", "UPDATE prueba_commit_total SET total = total WHERE id = 1", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        bd.superusuario(QStringLiteral("DELETE FROM prueba_commit; UPDATE prueba_commit_total SET total = 0;"
                                       " INSERT INTO prueba_commit VALUES (1, 0), (2, 0)"));
        guion().limpia();
        Conexion otra, vigia;
        ASSERT_TRUE(otra.lista() && vigia.lista());
        // The other connection is never the one the server picks: it waits longer before looking.
        ASSERT_TRUE(otra.ejecuta("SET deadlock_timeout = '20s'")) << otra.error;
        ASSERT_TRUE(otra.ejecuta("BEGIN")) << otra.error;
        ASSERT_TRUE(otra.ejecuta(caso.bloqueaOtra)) << otra.error;
        const std::string espera = "UPDATE prueba_commit SET monto = monto WHERE codigo = 1";
        int intentos = 0;
        const bool guardado = En_transaccion([&] {
            // The first attempt rolled back: the other connection got row 1 and ends.
            if (++intentos == 2) {
                EXPECT_TRUE(otra.recibe()) << otra.error;
                EXPECT_TRUE(otra.ejecuta("COMMIT")) << otra.error;
            }
            // Row 1 locked by the save; the other connection then waits for it.
            if (!Sentencia_ligada({QStringLiteral("UPDATE prueba_commit SET monto = monto + 1 WHERE codigo = $1"), {1}}).ejecuta())
                return false;
            if (intentos == 1) {
                EXPECT_TRUE(otra.envia(espera));
                Espera_bloqueo(vigia, otra);
            }
            return caso.enElCommit ? Ejecuta_al_confirmar({{INSERTA, {3, QStringLiteral("2")}}})
                                   : Ejecuta_al_confirmar({{QStringLiteral("UPDATE prueba_commit SET monto = monto + 1 WHERE codigo = $1"), {2}}});
        });
        if (intentos == 1) {
            otra.recibe();
            otra.ejecuta("ROLLBACK");
        }
        EXPECT_TRUE(guardado);
        EXPECT_EQ(intentos, 2);
        EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(u'\n').toStdString();
        EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT string_agg(codigo || '=' || monto, ',' ORDER BY codigo) FROM prueba_commit")),
                  caso.enElCommit ? QStringLiteral("1=1.00,2=0.00,3=2.00") : QStringLiteral("1=1.00,2=1.00"));
        EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT total FROM prueba_commit_total")),
                  caso.enElCommit ? QStringLiteral("2.00") : QStringLiteral("0.00"));
        EXPECT_EQ(PQtransactionStatus(sesion().conexion), PQTRANS_IDLE);
    }
}

// Reads sent with the COMMIT for what follows it (Anticipa_al_confirmar): the save and they in one
// round trip; the next sends of the same statements, alone or in a batch, take their rows, seeing
// what the COMMIT wrote, without a round trip, each once; anything else sent first, a transaction
// open, a forgetting or a refused COMMIT leaves every one of them to go to the server. The same
// reads sent at once (Anticipa) serve alike; a failed one keeps nothing.
TEST_F(CommitAgrupado, LasLecturasAnticipadasSirvenUnaVez)
{
    PGconn* c = sesion().conexion;
    Viajes_prueba viajes(c);
    ASSERT_TRUE(viajes.activa());
    const Sentencia_ligada total{QStringLiteral("SELECT total FROM prueba_commit_total WHERE id = $1"), {1}};
    const Sentencia_ligada cuantos{QStringLiteral("SELECT count(*) FROM prueba_commit WHERE codigo > $1"), {0}};
    struct Caso {
        const char* que;
        const char* monto;                        // saved with the reads anticipated
        std::function<void()> antes;              // what happens between the save and the reads
        int viajes;                               // the reads' round trips: the batch, then the total again
        const char* total;
    };
    const Caso casos[] = {
        {"nothing between", "4", [] {}, 1, "4.00"},
        {"another statement first", "4", [&] { Sentencia_ligada{QStringLiteral("SELECT 1"), {}}.ejecuta(); }, 2, "4.00"},
        {"forgotten", "4", [] { Olvida_anticipadas(); }, 2, "4.00"},
        {"a refused COMMIT", "-1", [] {}, 2, "0.00"},
    };
    int codigo = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        BaseDatosPrueba::instancia().superusuario(QStringLiteral("DELETE FROM prueba_commit; UPDATE prueba_commit_total SET total = 0"));
        guion().limpia();
        viajes.nuevos();
        const bool guardado = En_transaccion([&] {
            Anticipa_al_confirmar({total, cuantos});
            return Ejecuta_al_confirmar({{INSERTA, {++codigo, QString::fromLatin1(caso.monto)}}});
        });
        EXPECT_EQ(viajes.nuevos(), 1);
        EXPECT_EQ(guardado, QLatin1String(caso.monto) != QLatin1String("-1"));
        caso.antes();
        viajes.nuevos();
        Resultado t, n, otra;
        Sentencia_ligada primera = total, segunda = cuantos;
        primera.destino = &t;
        segunda.destino = &n;
        ASSERT_TRUE(Consultas_propias({primera, segunda}));
        ASSERT_EQ(total.lee(otra), Lectura::Filas);
        EXPECT_EQ(viajes.nuevos(), caso.viajes);
        ASSERT_TRUE(t.abierto() && n.abierto());
        t.primero();
        n.primero();
        EXPECT_EQ(t.texto(1), QString::fromLatin1(caso.total));
        EXPECT_EQ(otra.texto(1), QString::fromLatin1(caso.total));
        EXPECT_EQ(n.texto(1), guardado ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(guion().textos().size(), guardado ? 0 : 1) << guion().textos().join(u'\n').toStdString();
        Olvida_anticipadas();
    }
    // Inside a transaction they are not taken: its reads see its own snapshot.
    ASSERT_TRUE(En_transaccion([&] {
        Anticipa_al_confirmar({total});
        return Ejecuta_al_confirmar({{INSERTA, {++codigo, QStringLiteral("2")}}});
    }));
    viajes.nuevos();
    ASSERT_TRUE(En_transaccion([&] {
        Resultado t;
        return total.lee(t) == Lectura::Filas && Ejecuta_al_confirmar({{INSERTA, {++codigo, QStringLiteral("3")}}});
    }));
    EXPECT_EQ(viajes.nuevos(), 2);
    Olvida_anticipadas();
    EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);

    // Sent at once (Anticipa): one round trip, then taken as above; a failed one keeps nothing.
    viajes.nuevos();
    ASSERT_TRUE(Anticipa({total, cuantos}));
    Resultado t, n;
    Sentencia_ligada primera = total, segunda = cuantos;
    primera.destino = &t;
    segunda.destino = &n;
    ASSERT_TRUE(Consultas_propias({primera, segunda}));
    EXPECT_EQ(viajes.nuevos(), 1);
    ASSERT_TRUE(t.abierto() && n.abierto());
    guion().limpia();
    EXPECT_FALSE(Anticipa({total, {QStringLiteral("SELECT 1 / $1"), {0}}}));
    EXPECT_EQ(guion().textos().size(), 1);
    guion().limpia();
    Resultado otra;
    viajes.nuevos();
    ASSERT_EQ(total.lee(otra), Lectura::Filas);
    EXPECT_EQ(viajes.nuevos(), 1);
}

} // namespace prueba_Commit_agrupado
