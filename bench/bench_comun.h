// What the benchmarks share: the throwaway server ./qev bench names (QEV_BENCH_PGHOST, QEV_BENCH_DB,
// QEV_BENCH_USER; the password comes from the PGPASSFILE it exports), a bare statement through
// libpq, the median of the timed rounds, the anchor of the document benchmarks (copies of the real
// tables with their keys), the lines of the closing summary, the main window a form runs under and
// this computer made the one of a point of sale.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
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

// Whether ./qev bench named a server with a till database too (QEV_BENCH_PV_DB); says how to run
// the benchmark when it did not.
inline bool Servidor_bench_caja()
{
    if (!Servidor_bench())
        return false;
    if (qEnvironmentVariableIsEmpty("QEV_BENCH_PV_DB")) {
        std::fprintf(stderr, "bench: run it with ./qev bench (no till database)\n");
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

// Statements sent at once, every result checked.
inline bool Envia(PGconn* c, const QString& sql)
{
    const QByteArray texto = sql.toUtf8();
    if (!PQsendQuery(c, texto.constData()))
        return false;
    bool ok = true;
    while (PGresult* r = PQgetResult(c)) {
        ok = ok && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
        PQclear(r);
    }
    if (!ok)
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    return ok;
}

// A connection with the benchmark's rows loaded and the server's notices silenced, or nullptr after
// printing why (the connection is closed then).
inline PGconn* Conecta_con_datos(const char* datos)
{
    PGconn* c = Conecta_bench();
    if (!c)
        return nullptr;
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    if (!Ejecuta(c, QString::fromUtf8(datos))) {
        PQfinish(c);
        return nullptr;
    }
    return c;
}

// The tables a benchmark bulk-loaded settled as a working database keeps them, so that every run
// and both ways of a benchmark plan on the same statistics and pages: vacuumed (the visibility map
// and hint bits set now, no autovacuum of the fresh rows falling into the timed rounds) and
// analysed from all of their rows (a sample of a large table gives other estimates at each run,
// and a plan near the break-even of two joins then changes from run to run). False after printing
// why.
inline bool Asienta_tablas(PGconn* c, std::initializer_list<const char*> tablas)
{
    QStringList nombres, literales;
    for (const char* t : tablas) {
        nombres << QLatin1String(t);
        literales << QStringLiteral("'%1'::regclass").arg(QLatin1String(t));
    }
    // ANALYZE samples 300 rows per unit of the statistics target: the target that takes every row.
    return Ejecuta(c, QStringLiteral("SELECT set_config('default_statistics_target', least(10000, greatest(100,"
                                     " ceil(max(reltuples) / 300)))::text, false) FROM pg_class WHERE oid IN (%1)")
                          .arg(literales.join(QStringLiteral(", "))))
           && Ejecuta(c, QStringLiteral("VACUUM (ANALYZE) %1").arg(nombres.join(QStringLiteral(", "))))
           && Ejecuta(c, "RESET default_statistics_target");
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

// --- The anchor of the document benchmarks ---------------------------------------------------------
//
// A document benchmark times the engine against bare statements that leave the same final rows in
// copies of the real tables (columns, defaults, generated columns, indexes and storage settings such
// as the fill factor as the real ones). The copies are made twice, with the same names, each set in
// a schema of its own that the search path chooses:
// - ancla_llaves, the goal's anchor: every primary, unique, check and foreign key of the real table
//   (a foreign key to a table copied too points to its copy, one to any other table to the real
//   one; a deferred key stays deferred, so the COMMIT checks it as it does the real transaction's);
// - ancla_libre, for information: the primary, unique and check keys, no foreign key.
// Neither has a trigger. Both start with every row of the real tables (their history) and are
// analysed; the real tables are vacuumed and analysed before they are copied. A benchmark's own tables of the bare side (its counters) are made in both schemas.

struct Copia_tabla {
    const char* real;
    const char* copia;
};

inline const char* const ESQUEMA_LLAVES = "ancla_llaves";
inline const char* const ESQUEMA_LIBRE = "ancla_libre";

// The two sets of copies of those tables, and in each the statements of `propias`; false after
// printing why. The names are the benchmark's own constants.
inline bool Crea_anclas(PGconn* c, std::initializer_list<Copia_tabla> tablas, const char* propias = nullptr)
{
    QStringList pares, reales;
    for (const Copia_tabla& t : tablas) {
        pares << QStringLiteral("('%1'::regclass, '%2')").arg(QLatin1String(t.real), QLatin1String(t.copia));
        reales << QLatin1String(t.real);
    }
    // The real tables start as the copies do: without the dead row versions the benchmark's loading
    // left (the copies are written afresh) and analysed, as autovacuum keeps a working database.
    if (!Ejecuta(c, QStringLiteral("VACUUM (ANALYZE) %1").arg(reales.join(QStringLiteral(", ")))))
        return false;
    for (const bool llaves : {true, false}) {
        const char* esquema = llaves ? ESQUEMA_LLAVES : ESQUEMA_LIBRE;
        const QString sql = QStringLiteral(
            "SET client_min_messages = warning;"
            "DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1;"
            "DO $ancla$ DECLARE t record; k record; definicion text; BEGIN"
            " CREATE TEMP TABLE ancla_pares (real regclass, copia text) ON COMMIT DROP;"
            " INSERT INTO ancla_pares VALUES %2;"
            " FOR t IN SELECT * FROM ancla_pares LOOP"
            "  EXECUTE format('CREATE TABLE %1.%I (LIKE %s INCLUDING DEFAULTS INCLUDING CONSTRAINTS INCLUDING INDEXES"
            "   INCLUDING GENERATED)', t.copia, t.real);"
            "  SELECT array_to_string(reloptions, ', ') INTO definicion FROM pg_class WHERE oid = t.real;"
            "  IF definicion IS NOT NULL THEN EXECUTE format('ALTER TABLE %1.%I SET (%s)', t.copia, definicion); END IF;"
            "  SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO definicion FROM pg_attribute"
            "   WHERE attrelid = t.real AND attnum > 0 AND NOT attisdropped AND attgenerated = '';"
            "  EXECUTE format('INSERT INTO %1.%I (%s) SELECT %s FROM %s', t.copia, definicion, definicion, t.real);"
            " END LOOP;"
            " IF %3 THEN"
            "  FOR t IN SELECT * FROM ancla_pares LOOP"
            "   FOR k IN SELECT c.conname, pg_get_constraintdef(c.oid) AS def, c.confrelid, p.copia"
            "    FROM pg_constraint c LEFT JOIN ancla_pares p ON p.real = c.confrelid"
            "    WHERE c.conrelid = t.real AND c.contype = 'f' ORDER BY c.conname LOOP"
            "    definicion := k.def;"
            "    IF k.copia IS NOT NULL THEN"
            "     definicion := replace(definicion, 'REFERENCES ' || k.confrelid::regclass::text || '(',"
            "                           'REFERENCES %1.' || quote_ident(k.copia) || '(');"
            "    END IF;"
            "    EXECUTE format('ALTER TABLE %1.%I ADD CONSTRAINT %I %s', t.copia, k.conname, definicion);"
            "   END LOOP;"
            "  END LOOP;"
            " END IF;"
            " FOR t IN SELECT * FROM ancla_pares LOOP EXECUTE format('ANALYZE %1.%I', t.copia); END LOOP;"
            "END $ancla$;")
            .arg(QLatin1String(esquema), pares.join(QLatin1Char(',')), llaves ? QStringLiteral("true") : QStringLiteral("false"));
        if (!Ejecuta(c, QStringLiteral("BEGIN;") + sql + QStringLiteral("COMMIT;")))
            return false;
        if (propias
            && !Ejecuta(c, QStringLiteral("SET search_path = %1, public; %2; ANALYZE; RESET search_path")
                               .arg(QLatin1String(esquema), QLatin1String(propias))))
            return false;
    }
    return true;
}

inline void Borra_anclas(PGconn* c)
{
    Ejecuta(c, QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE").arg(QLatin1String(ESQUEMA_LLAVES), QLatin1String(ESQUEMA_LIBRE)));
}

// Statements run on one set of copies: the search path names its schema before them and is reset
// after them (the engine's plans were made under the default path, and a plan made under another
// would be made again).
inline bool En_ancla(PGconn* c, bool llaves, const std::function<bool()>& trabajo)
{
    if (!Ejecuta(c, QStringLiteral("SET search_path = %1, public").arg(QLatin1String(llaves ? ESQUEMA_LLAVES : ESQUEMA_LIBRE))))
        return false;
    const bool ok = trabajo();
    return Ejecuta(c, "RESET search_path") && ok;
}

// The ledger's rows of the authorised lines written on the bare side: for each line of the copy
// `lineas` that `donde` picks (a condition on its columns, as d.COLUMN), the row of IN_KARDEX_LINEA's
// copy `kardex` the engine keeps for it, with its movement's date and authorisation (the copy
// `encabezados`) and the stock and average after it (the warehouse's row of the copy `bodegas`, read
// by its key, and the line's average).
inline QString Directo_kardex(const char* kardex, const char* encabezados, const char* lineas, const char* bodegas,
                              const QString& donde)
{
    return QStringLiteral(
               "INSERT INTO %1 (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,"
               " CODIGO_PRODUCTO, CODIGO_UM, FECHA_MOVIMIENTO, FECHA_AUTORIZO, SECUENCIA_AUTORIZO, EXISTENCIA_EMPRESA,"
               " PROMEDIO_EMPRESA)"
               " SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA,"
               " d.CODIGO_PRODUCTO, d.CODIGO_UM, e.FECHA_MOVIMIENTO, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO,"
               " (SELECT b.DISPONIBLE_BP + b.RESERVA_BP FROM %4 b WHERE b.CODIGO_EMPRESA = d.CODIGO_EMPRESA"
               "  AND b.CODIGO_BODEGA = d.CODIGO_BODEGA AND b.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO),"
               " d.COSTO_PROMEDIO_ST"
               " FROM %3 d JOIN %2 e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA"
               " AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO"
               " WHERE %5;")
        .arg(QLatin1String(kardex), QLatin1String(encabezados), QLatin1String(lineas), QLatin1String(bodegas), donde);
}

// The medians of a document benchmark's three ways, in milliseconds.
struct Medidas_ancla {
    double motor = 0;
    double llaves = 0;
    double libre = 0;
    int vueltas = 0;
};

// Times the engine and the bare statements on each set of copies by turns, round after round: the
// engine, the keyed copies, the keyless ones. Round 0 warms the caches and is not counted. Each way
// gets the round's number; the search path is set outside the timed part. False as soon as a round
// fails.
inline bool Mide_con_anclas(PGconn* c, int vueltas, const std::function<bool(int)>& motor,
                            const std::function<bool(int)>& ancla, Medidas_ancla& m)
{
    std::vector<double> t_motor, t_llaves, t_libre;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta <= vueltas; ++vuelta) {
        reloj.start();
        if (!motor(vuelta))
            return false;
        const double a = reloj.nsecsElapsed() / 1e6;
        double b = 0, d = 0;
        for (const bool llaves : {true, false}) {
            double& t = llaves ? b : d;
            if (!En_ancla(c, llaves, [&] {
                    reloj.start();
                    const bool ok = ancla(vuelta);
                    t = reloj.nsecsElapsed() / 1e6;
                    return ok;
                }))
                return false;
        }
        if (vuelta > 0) {
            t_motor.push_back(a);
            t_llaves.push_back(b);
            t_libre.push_back(d);
        }
    }
    m = {Mediana(t_motor), Mediana(t_llaves), Mediana(t_libre), vueltas};
    return true;
}

// --- The closing summary ----------------------------------------------------------------------------
//
// Each figure a benchmark holds to a goal is printed, and one line of it goes to the file that
// QEV_BENCH_RESUMEN names (tab-separated: benchmark, what, figures, goal, verdict), which ./qev bench
// prints as one table at the end.

inline void Anota_resumen(const char* bench, const QString& que, const QString& cifras, const QString& meta, bool cumple)
{
    const QString archivo = qEnvironmentVariable("QEV_BENCH_RESUMEN");
    if (archivo.isEmpty())
        return;
    QFile f(archivo);
    if (!f.open(QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "bench: %s: %s\n", qPrintable(archivo), qPrintable(f.errorString()));
        return;
    }
    f.write(QStringList{QString::fromLatin1(bench), que, cifras, meta, cumple ? QStringLiteral("cumple") : QStringLiteral("no cumple")}
                .join(QLatin1Char('\t'))
                .toUtf8()
            + '\n');
}

// A document benchmark's figures against its anchor; whether the goal (the engine at most `meta`
// times the keyed anchor) is met.
inline bool Informa_ancla(const char* bench, const QString& que, const Medidas_ancla& m, double meta)
{
    const double razon = m.motor / m.llaves;
    const double razon_libre = m.motor / m.libre;
    const bool cumple = razon <= meta;
    std::printf("%s: %s: engine %.2f ms, bare statements on keyed copies %.2f ms, ratio %.2f (goal <= %.1f: %s);"
                " on keyless copies %.2f ms, ratio %.2f; medians of %d alternated rounds\n",
                bench, qUtf8Printable(que), m.motor, m.llaves, razon, meta, cumple ? "met" : "MISSED", m.libre, razon_libre,
                m.vueltas);
    std::fflush(stdout);
    Anota_resumen(bench, que,
                  QStringLiteral("%1 ms / %2 ms = %3 (sin llaves %4; %5 vueltas)")
                      .arg(m.motor, 0, 'f', 1)
                      .arg(m.llaves, 0, 'f', 1)
                      .arg(razon, 0, 'f', 2)
                      .arg(razon_libre, 0, 'f', 2)
                      .arg(m.vueltas),
                  QStringLiteral("<= %1").arg(meta, 0, 'f', 2), cumple);
    return cumple;
}

// Any other figure held to a goal: a ratio at most (or at least) `meta`.
inline bool Informa_razon(const char* bench, const QString& que, double una, double otra, double meta, bool como_maximo,
                          int vueltas)
{
    const double razon = una / otra;
    const bool cumple = como_maximo ? razon <= meta : razon >= meta;
    Anota_resumen(bench, que,
                  QStringLiteral("%1 ms / %2 ms = %3 (%4 vueltas)")
                      .arg(una, 0, 'f', 1)
                      .arg(otra, 0, 'f', 1)
                      .arg(razon, 0, 'f', 2)
                      .arg(vueltas),
                  QStringLiteral("%1 %2").arg(como_maximo ? QStringLiteral("<=") : QStringLiteral(">=")).arg(meta, 0, 'f', 2),
                  cumple);
    return cumple;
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
