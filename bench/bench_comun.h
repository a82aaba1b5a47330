// What the benchmarks share: the throwaway server ./qev bench names (QEV_BENCH_PGHOST, QEV_BENCH_DB,
// QEV_BENCH_USER; the password comes from the PGPASSFILE it exports), a bare statement through
// libpq, the median of the timed rounds, the main window a form runs under and this computer made
// the one of a point of sale.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include <libpq-fe.h>

#include "Programa.h"
#include "Servicios.h"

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

// Times two ways of doing the same work by turns, round after round: round 0 warms the caches and
// is not counted, rounds 1 to vueltas are. Each way gets the round's number and answers whether it
// worked. The medians of both, in milliseconds; false as soon as a round fails.
inline bool Mide_a_turnos(int vueltas, const std::function<bool(int)>& una, const std::function<bool(int)>& otra,
                          double& mediana_una, double& mediana_otra)
{
    std::vector<double> tiempos_una, tiempos_otra;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta <= vueltas; ++vuelta) {
        reloj.start();
        if (!una(vuelta))
            return false;
        const double t_una = reloj.nsecsElapsed() / 1e6;
        reloj.start();
        if (!otra(vuelta))
            return false;
        const double t_otra = reloj.nsecsElapsed() / 1e6;
        if (vuelta > 0) {
            tiempos_una.push_back(t_una);
            tiempos_otra.push_back(t_otra);
        }
    }
    mediana_una = Mediana(tiempos_una);
    mediana_otra = Mediana(tiempos_otra);
    return true;
}

// The main window as a form under timing sees it: the company and branch chosen, nothing else
// loaded. Set it as the session's main form.
class Ventana_bench : public QWidget, public Servicios {
    Q_OBJECT
    Q_INTERFACES(Servicios)
public:
    Ventana_bench(QString empresa, QString sucursal) : empresa_(std::move(empresa)), sucursal_(std::move(sucursal)) {}
    QString ID_EMPRESA() const override { return empresa_; }
    QString ID_SUCURSAL() const override { return sucursal_; }
    void Bloquea_EMPSUC(const QString&) override {}
    void Calcula_Slider(const QString&) override {}
    void Llena_empresas() override {}
    void Llena_sucursales() override {}
    QWidget* ventana() override { return this; }
    QSlider* Visualiza_Regs() override { return nullptr; }
    QSerialPort* Comm_Ctrl() override { return nullptr; }
    QList<QWidget*> Formas_cargadas() const override { return {}; }
    void Registra_forma(QWidget*) override {}
    QWidget* Forma_cargada(const QString&) const override { return nullptr; }
    QMdiSubWindow* Muestra_forma(QWidget*) override { return nullptr; }

private:
    QString empresa_, sucursal_;
};

// This computer (as the programs name it) made the one of a till's point of sale, so that the
// till's real main window finds it; false after printing why.
inline bool Punto_de_este_equipo(PGconn* c, const char* empresa, const char* sucursal, const char* punto)
{
    const QByteArray equipo = Nombre_PC().toUtf8();
    const char* valores[] = {equipo.constData(), empresa, sucursal, punto};
    PGresult* r = PQexecParams(c,
                               "UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = $1 WHERE CODIGO_EMPRESA = $2 AND CODIGO_SUCURSAL = $3"
                               " AND CODIGO_PUNTO_VENTA = $4",
                               4, nullptr, valores, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK && std::atoi(PQcmdTuples(r)) == 1;
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    else if (!ok)
        std::fprintf(stderr, "bench: no point of sale %s-%s-%s to give this computer\n", empresa, sucursal, punto);
    PQclear(r);
    return ok;
}
