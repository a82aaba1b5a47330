// The end of day's extraction at a till (the synchroniser's mode 3): every file of the set made by the
// till database (pv_fin_dia_extrae) in one snapshot and written by the synchroniser, on a till that kept
// five years of sent sales (250 000, 140 a day, with their lines, payments, counts, receipts,
// vouchers and customers; none is deleted) against a new till, both with the same day still to send
// (300 sales). By turns, the first round not counted. The goal: the till with years of sales
// extracts in at most 1.3 times the new one's time. The database's time and the files' over all
// rounds are printed too.
//
// Run by ./qev bench, on a copy of the till database with the demo rows it makes (QEV_BENCH_PV_DB);
// the copy that takes the years of sales is made beside it and dropped at the end.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

#include <libpq-fe.h>

#include "Archivo_sync.h"
#include "Caja_con_historia.h"
#include "Conexion_sync.h"
#include "Tablas_fin_dia.h"
#include "bench_comun.h"

namespace {

constexpr int VUELTAS = 7;
constexpr double META = 1.3;
constexpr int ENVIADAS = 250000;
constexpr int PENDIENTES = 300;
constexpr int POR_DIA = 140;

// One extraction as mode 3 makes it (the till database writes the set, pv_fin_dia_extrae), its
// files written into `carpeta`, in a transaction rolled back (with a secret of its own: the copies
// have none); the rows written in `filas`, the time of the database's part and of the files' added
// to `tiempos` (ms).
bool Extrae(Conexion_sync& c, const QString& carpeta, qint64& filas, QMap<QString, double>& tiempos)
{
    if (!c.ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")) || !c.ejecuta(QStringLiteral("SELECT pv_clave_fin_dia_nueva()")))
        return false;
    filas = 0;
    QElapsedTimer reloj;
    reloj.start();
    QList<QStringList> archivos;
    bool ok = c.consulta(QStringLiteral("SELECT archivo, contenido FROM pv_fin_dia_extrae('CAJA1')"), {}, archivos);
    tiempos[QStringLiteral("pv_fin_dia_extrae")] += reloj.nsecsElapsed() / 1e6;
    reloj.start();
    for (const QStringList& a : archivos) {
        QFile f(carpeta + Nombre_archivo(QStringLiteral("CAJA1"), a.value(0)));
        const QByteArray datos = a.value(1).toUtf8();
        ok = ok && f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
        if (a.value(0).startsWith(QLatin1String("TM_FA_")))
            filas += datos.count('\n') - 1;
    }
    tiempos[QStringLiteral("archivos")] += reloj.nsecsElapsed() / 1e6;
    if (!ok)
        std::fprintf(stderr, "bench: %s\n", qUtf8Printable(Error_fin_dia(c)));
    c.ejecuta(QStringLiteral("ROLLBACK"));
    return ok;
}

// A connection to the database `base` of the benchmark's server, or nullptr after printing why.
PGconn* Conecta_a(const QByteArray& base)
{
    qputenv("QEV_BENCH_DB", base);
    return Conecta_bench();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    if (!Servidor_bench_caja())
        return 1;
    const QByteArray nueva = qgetenv("QEV_BENCH_PV_DB");
    const QByteArray historia = nueva + "_historia";
    // The copy, made while nothing is connected to the till database.
    const auto copia = [&](bool crea) {
        PGconn* servidor = Conecta_a("postgres");
        if (!servidor)
            return false;
        PQsetNoticeProcessor(servidor, [](void*, const char*) {}, nullptr);
        const auto nombre = [&](const QByteArray& base) {
            char* n = PQescapeIdentifier(servidor, base.constData(), static_cast<size_t>(base.size()));
            const QString texto = n ? QString::fromUtf8(n) : QString();
            PQfreemem(n);
            return texto;
        };
        bool ok = Ejecuta(servidor, QStringLiteral("DROP DATABASE IF EXISTS ") + nombre(historia));
        if (ok && crea)
            ok = Ejecuta(servidor, QStringLiteral("CREATE DATABASE ") + nombre(historia) + QStringLiteral(" TEMPLATE ")
                                       + nombre(nueva));
        PQfinish(servidor);
        return ok;
    };
    if (!copia(true))
        return 1;

    int estado = 1;
    {
        Conexion_sync caja_nueva, caja_historia;
        QElapsedTimer reloj;
        reloj.start();
        PGconn* pn = Conecta_a(nueva);
        PGconn* ph = pn ? Conecta_a(historia) : nullptr;
        const bool llenas = ph && Ejecuta(pn, Caja_con_historia(0, PENDIENTES, POR_DIA))
                            && Ejecuta(ph, Caja_con_historia(ENVIADAS, PENDIENTES, POR_DIA)) && Ejecuta(ph, "CHECKPOINT");
        // Each connection is its till's from here on, closed with it.
        if (pn)
            caja_nueva.adopta(pn);
        if (ph)
            caja_historia.adopta(ph);
        QTemporaryDir temporal;
        if (!llenas || !temporal.isValid()) {
            std::fprintf(stderr, "bench: the tills could not be filled\n");
        } else {
            std::printf("bench_Extraccion_PV: %d sent sales written in %.1f s\n", ENVIADAS, reloj.nsecsElapsed() / 1e9);
            const QString carpeta = temporal.path() + QLatin1Char('/');
            qint64 filas_nueva = -1, filas_historia = -2;
            double t_nueva = 0, t_historia = 0;
            QMap<QString, double> por_archivo_nueva, por_archivo_historia;
            if (Mide_a_turnos(
                    VUELTAS, [&](int) { return Extrae(caja_historia, carpeta, filas_historia, por_archivo_historia); },
                    [&](int) { return Extrae(caja_nueva, carpeta, filas_nueva, por_archivo_nueva); }, t_historia, t_nueva)) {
                // Where the time goes over every round: with years of sales and new.
                for (auto it = por_archivo_historia.cbegin(); it != por_archivo_historia.cend(); ++it)
                    std::printf("  %-36s %8.1f ms %8.1f ms\n", qUtf8Printable(it.key()), it.value(),
                                por_archivo_nueva.value(it.key()));
                if (filas_nueva != filas_historia || filas_nueva <= 0) {
                    std::fprintf(stderr, "bench: the tills sent other rows (%lld new, %lld with years of sales)\n",
                                 static_cast<long long>(filas_nueva), static_cast<long long>(filas_historia));
                } else {
                    const double razon = t_historia / t_nueva;
                    std::printf("bench_Extraccion_PV: %lld rows; with five years of sales %.1f ms, new till %.1f ms:"
                                " %.2f (goal <= %.1f) %s\n",
                                static_cast<long long>(filas_nueva), t_historia, t_nueva, razon, META,
                                razon <= META ? "met" : "MISSED");
                    const bool cumple = Informa_razon("bench_Extraccion_PV",
                                                      QStringLiteral("mode 3, a till with five years of sales ÷ a new one"),
                                                      t_historia, t_nueva, META, true, VUELTAS);
                    estado = cumple ? 0 : 1;
                }
            }
        }
    }
    copia(false);
    return estado;
}
