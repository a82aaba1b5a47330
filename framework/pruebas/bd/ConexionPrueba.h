#pragma once
// A libpq connection of its own to one of the test program's databases (the central one unless
// named), as the server's superuser, for the tests that run statements from several connections
// at once.
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "Reporta_errores.h"
#include "Sesion.h"

class Conexion {
public:
    explicit Conexion(const QString& baseDatos = QString())
    {
        const QByteArray h = BaseDatosPrueba::instancia().host().toUtf8();
        const QByteArray b = (baseDatos.isEmpty() ? BaseDatosPrueba::instancia().central() : baseDatos).toUtf8();
        const QByteArray u = qgetenv("QEV_TEST_SUPERUSER");
        const char* claves[] = {"host", "dbname", "user", nullptr};
        const char* valores[] = {h.constData(), b.constData(), u.isEmpty() ? "postgres" : u.constData(), nullptr};
        con_ = PQconnectdbParams(claves, valores, 0);
        PQsetNoticeProcessor(con_, [](void*, const char*) {}, nullptr);
    }
    ~Conexion() { PQfinish(con_); }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    bool lista() const { return PQstatus(con_) == CONNECTION_OK; }
    // Runs the statement; true when it succeeded. valor holds the first cell, error the message.
    bool ejecuta(const std::string& sql)
    {
        PGresult* r = PQexec(con_, sql.c_str());
        const ExecStatusType s = PQresultStatus(r);
        const bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
        valor = (s == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0) ? PQgetvalue(r, 0, 0) : "";
        error = ok ? "" : PQresultErrorMessage(r);
        Anota_campos(ok ? nullptr : r);
        PQclear(r);
        return ok;
    }
    bool envia(const std::string& sql) { return PQsendQuery(con_, sql.c_str()) == 1; }
    // The result of a query sent with envia (blocks until it ends).
    bool recibe()
    {
        bool ok = true;
        valor.clear();
        error.clear();
        Anota_campos(nullptr);
        while (PGresult* r = PQgetResult(con_)) {
            const ExecStatusType s = PQresultStatus(r);
            if (s == PGRES_TUPLES_OK && PQntuples(r) > 0)
                valor = PQgetvalue(r, 0, 0);
            if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
                ok = false;
                error = PQresultErrorMessage(r);
                Anota_campos(r);
            }
            PQclear(r);
        }
        return ok;
    }
    // Whether the query sent with envia still runs (recibe would block).
    bool ocupada()
    {
        PQconsumeInput(con_);
        return PQisBusy(con_) == 1;
    }
    int pid() const { return PQbackendPID(con_); }

    std::string valor, error;
    // Of the last error: its SQLSTATE, primary message and the server's function that raised it.
    std::string estado, mensaje, origen;

private:
    void Anota_campos(const PGresult* r)
    {
        const auto campo = [r](int c) {
            const char* v = r ? PQresultErrorField(r, c) : nullptr;
            return std::string(v ? v : "");
        };
        estado = campo(PG_DIAG_SQLSTATE);
        mensaje = campo(PG_DIAG_MESSAGE_PRIMARY);
        origen = campo(PG_DIAG_SOURCE_FUNCTION);
    }

    PGconn* con_ = nullptr;
};

// Waits until the statement the connection sent with envia is blocked on a lock another connection
// holds, or has ended (so a failure shows rather than a hang). Each is read where it cannot be
// stale: the block from the server's lock graph, true only while the process waits; the end from
// the connection itself, which has its result only once the statement ran. (The server's activity
// view reads a process as done before its result reaches the client.)
// n connections at once, each losing any lock cycle at once (a deadlock is its error) and running
// up to m rounds of `ronda` (its connection, its number, the round; the round's error, empty when
// it worked), stopping at its first error; each connection's error.
inline std::vector<std::string> A_la_vez(int n, int m, const std::function<std::string(Conexion&, int, int)>& ronda)
{
    std::vector<std::string> errores(n);
    std::vector<std::thread> hilos;
    for (int i = 0; i < n; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            if (!c.lista() || !c.ejecuta("SET deadlock_timeout = '20ms'")) {
                errores[i] = "connection: " + c.error;
                return;
            }
            for (int j = 0; j < m && errores[i].empty(); ++j)
                errores[i] = ronda(c, i, j);
        });
    for (auto& h : hilos)
        h.join();
    return errores;
}

inline void Espera_bloqueo(Conexion& vigia, Conexion& enviada)
{
    const std::string bloqueada = "SELECT cardinality(pg_blocking_pids(" + std::to_string(enviada.pid()) + ")) > 0";
    while (enviada.ocupada()) {
        ASSERT_TRUE(vigia.ejecuta(bloqueada)) << vigia.error;
        if (vigia.valor == "t")
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The race of two savers made certain: `a` runs its statement in a transaction it keeps open
// while `b` sends its own in another; `b` either waits for a lock of `a`'s or ends on its own.
// Then `a` commits, and `b` finishes and commits. What each reported (empty when it committed);
// a refused connection keeps the fields of its refusal.
inline std::array<std::string, 2> Mientras_otra_espera(Conexion& a, Conexion& b, Conexion& vigia, const std::string& sqlA,
                                                       const std::string& sqlB)
{
    std::array<std::string, 2> errores;
    // The connection keeps the fields of its refusal past its rollback.
    const auto anota = [](Conexion& c, std::string& error) {
        error = c.error.empty() ? std::string("(sin mensaje)") : c.error;
        std::array<std::string, 3> campos{c.estado, c.mensaje, c.origen};
        c.ejecuta("ROLLBACK");
        c.estado = std::move(campos[0]);
        c.mensaje = std::move(campos[1]);
        c.origen = std::move(campos[2]);
    };
    if (!a.ejecuta("BEGIN") || !a.ejecuta(sqlA)) {
        anota(a, errores[0]);
        return errores;
    }
    if (!b.ejecuta("BEGIN") || !b.envia(sqlB)) {
        anota(b, errores[1]);
        a.ejecuta("ROLLBACK");
        return errores;
    }
    Espera_bloqueo(vigia, b);
    if (!a.ejecuta("COMMIT"))
        anota(a, errores[0]);
    if (!b.recibe() || !b.ejecuta("COMMIT"))
        anota(b, errores[1]);
    return errores;
}

// What the user is told of the connection's last refusal, as the error reporter words it.
inline QString Mensaje_al_usuario(const Conexion& c)
{
    ErrorBD e;
    e.sqlstate = QString::fromStdString(c.estado);
    e.mensaje = QString::fromStdString(c.mensaje);
    e.origen = QString::fromStdString(c.origen);
    return Clasifica_error(e).texto;
}
