// What the benchmarks share: the throwaway server ./qev bench names (QEV_BENCH_PGHOST, QEV_BENCH_DB,
// QEV_BENCH_USER; the password comes from the PGPASSFILE it exports), a bare statement through
// libpq and the median of the timed rounds.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <libpq-fe.h>

// Whether ./qev bench named a server; says how to run the benchmark when it did not.
inline bool Servidor_bench()
{
    if (qEnvironmentVariableIsEmpty("QEV_BENCH_PGHOST") || qEnvironmentVariableIsEmpty("QEV_BENCH_DB")) {
        std::fprintf(stderr, "bench: run it with ./qev bench\n");
        return false;
    }
    return true;
}

// A connection to that server, or nullptr after printing why.
inline PGconn* Conecta_bench()
{
    const QByteArray host = qgetenv("QEV_BENCH_PGHOST");
    const QByteArray base = qgetenv("QEV_BENCH_DB");
    const QByteArray usuario = qEnvironmentVariableIsEmpty("QEV_BENCH_USER") ? QByteArray("postgres")
                                                                             : qgetenv("QEV_BENCH_USER");
    const char* claves[] = {"host", "dbname", "user", "options", nullptr};
    const char* valores[] = {host.constData(), base.constData(), usuario.constData(),
                             "-c DateStyle=ISO,MDY -c client_encoding=UTF8", nullptr};
    PGconn* c = PQconnectdbParams(claves, valores, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
        PQfinish(c);
        return nullptr;
    }
    return c;
}

inline bool Ejecuta(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    PQclear(r);
    return ok;
}

inline bool Ejecuta(PGconn* c, const QString& sql)
{
    return Ejecuta(c, sql.toUtf8().constData());
}

// A connection with the benchmark's rows loaded and the server's notices silenced, or nullptr after
// printing why (the connection is closed then).
inline PGconn* Conecta_con_datos(const char* datos)
{
    PGconn* c = Conecta_bench();
    if (!c)
        return nullptr;
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    if (!Ejecuta(c, QString::fromLatin1(datos))) {
        PQfinish(c);
        return nullptr;
    }
    return c;
}

inline double Mediana(std::vector<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos.at(tiempos.size() / 2);
}
