// The till's start of day: loading a set of 100 000 products with two units and two prices each
// (the other 22 tables empty) as mode 2 does it (one transaction: the customers still to send
// kept, the 25 tables emptied, each file checked and streamed by COPY, the rows checked against the
// companies declared, the clean-up, the reservations of pending sales, the set recorded), against
// TRUNCATE and COPY of the same files into like tables with the same keys. Printed: both medians
// and COPY ÷ load (goal ≥ 0.5); and the time to write the three large files again from the till's
// tables by COPY … TO STDOUT, as mode 1 writes each file.
//
// Run by ./qev bench, on the till database it makes (QEV_BENCH_PV_DB).
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>

#include "Archivo_sync.h"
#include "Conexion_sync.h"
#include "SyncPdv_ID.h"
#include "Tablas_inicio_dia.h"
#include "bench_comun.h"

namespace {

constexpr int VUELTAS = 5;
constexpr double META = 0.5;
constexpr int PRODUCTOS = 100000;
const QString MAQUINA = QStringLiteral("BENCH1");

bool Escribe(const QString& ruta, const QStringList& columnas, const std::function<void(QByteArray&)>& filas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray texto = columnas.join(QLatin1Char(',')).toUtf8() + '\n';
    filas(texto);
    return f.write(texto) == texto.size();
}

// The set's 25 files: products, units and prices of company BID, its branch S1; the rest empty.
bool Prepara_set(const QString& carpeta, Manifiesto& m)
{
    for (const Extracto_inicio& e : Extractos_inicio_dia()) {
        const QString t = e.tabla.tabla;
        std::function<void(QByteArray&)> filas = [](QByteArray&) {};
        if (t == QLatin1String("PV_PRODUCTO"))
            filas = [](QByteArray& x) {
                for (int i = 0; i < PRODUCTOS; ++i)
                    x += "BID,P" + QByteArray::number(i) + ",\"Producto de prueba, número " + QByteArray::number(i)
                        + "\",74" + QByteArray::number(1000000 + i) + ",,N,0.000,2,2,P\n";
            };
        else if (t == QLatin1String("PV_PRODUCTO_UM"))
            filas = [](QByteArray& x) {
                for (int i = 0; i < PRODUCTOS; ++i)
                    x += "BID,P" + QByteArray::number(i) + ",UN,Unidad,1.00000\nBID,P" + QByteArray::number(i)
                        + ",CJ,Caja de 12,12.00000\n";
            };
        else if (t == QLatin1String("PV_LISTA_PRECIO"))
            filas = [](QByteArray& x) {
                for (int i = 0; i < PRODUCTOS; ++i)
                    x += "BID,GTQ,P" + QByteArray::number(i) + ",UN,N1," + QByteArray::number(10 + i % 90) + ".50\nBID,GTQ,P"
                        + QByteArray::number(i) + ",CJ,N1," + QByteArray::number(120 + i % 90) + ".00\n";
            };
        else if (t == QLatin1String("PV_PARAMETRO"))
            filas = [](QByteArray& x) { x += "BID,Empresa de prueba,123,S1,Central,,,12.00,S,P,N,S,UN,GTQ,USD,10.00,N\n"; };
        const QString ruta = carpeta + Nombre_archivo(MAQUINA, t);
        if (!Escribe(ruta, e.tabla.columnas, filas))
            return false;
        Archivo_set a;
        a.tabla = t;
        a.columnas = e.tabla.columnas;
        a.filas = t == QLatin1String("PV_PRODUCTO")       ? PRODUCTOS
            : t == QLatin1String("PV_PRODUCTO_UM") || t == QLatin1String("PV_LISTA_PRECIO") ? 2 * PRODUCTOS
            : t == QLatin1String("PV_PARAMETRO")                                             ? 1
                                                                                             : 0;
        a.sha256 = Resumen_archivo(ruta, &a.bytes);
        m.archivos << a;
    }
    m.direccion = QStringLiteral("INICIO_DIA");
    m.maquina = MAQUINA;
    m.sucursales = {{QStringLiteral("BID"), QStringLiteral("S1")}};
    return true;
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 1;
    if (qEnvironmentVariableIsEmpty("QEV_BENCH_PV_DB")) {
        std::fprintf(stderr, "bench: run it with ./qev bench\n");
        return 1;
    }
    qputenv("QEV_BENCH_DB", qgetenv("QEV_BENCH_PV_DB"));
    PGconn* pg = Conecta_con_datos(
        "SET client_min_messages = warning;"
        "CREATE TABLE bench_id_producto (LIKE PV_PRODUCTO INCLUDING ALL);"
        "CREATE TABLE bench_id_um (LIKE PV_PRODUCTO_UM INCLUDING ALL);"
        "CREATE TABLE bench_id_precio (LIKE PV_LISTA_PRECIO INCLUDING ALL);");
    if (!pg)
        return 1;
    Conexion_sync c;
    c.adopta(pg);
    QTemporaryDir temporal;
    const QString carpeta = temporal.path() + QLatin1Char('/');
    Manifiesto m;
    if (!temporal.isValid() || !Prepara_set(carpeta, m)) {
        std::fprintf(stderr, "bench: no se pudo escribir el conjunto\n");
        return 1;
    }

    std::vector<double> carga, copia, escritura;
    for (int v = 0; v < VUELTAS; ++v) {
        m.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m.creado = QDateTime::currentDateTimeUtc();
        QString error;
        QElapsedTimer reloj;
        reloj.start();
        // A new set each round: a later one.
        // The set checked against its manifest (digests) and loaded.
        Manifiesto leido;
        if (!Escribe_manifiesto(carpeta + Nombre_manifiesto(MAQUINA, m.direccion), m, &error)
            || !(error = Revisa_set(carpeta, MAQUINA, m.direccion, QStringLiteral("PV_"), Tablas_inicio_dia(), leido)).isEmpty()
            || !Carga_inicio_dia(c, carpeta, MAQUINA, leido, &error)) {
            std::fprintf(stderr, "bench: %s\n", qUtf8Printable(error));
            return 1;
        }
        carga.push_back(reloj.nsecsElapsed() / 1e6);

        reloj.restart();
        bool ok = c.ejecuta(QStringLiteral("BEGIN"))
            && c.ejecuta(QStringLiteral("TRUNCATE bench_id_producto, bench_id_um, bench_id_precio"));
        const QList<QPair<QString, QString>> pares{{QStringLiteral("bench_id_producto"), QStringLiteral("PV_PRODUCTO")},
                                                   {QStringLiteral("bench_id_um"), QStringLiteral("PV_PRODUCTO_UM")},
                                                   {QStringLiteral("bench_id_precio"), QStringLiteral("PV_LISTA_PRECIO")}};
        for (const auto& p : pares) {
            QFile f(carpeta + Nombre_archivo(MAQUINA, p.second));
            const auto a = std::find_if(m.archivos.cbegin(), m.archivos.cend(), [&](const Archivo_set& x) { return x.tabla == p.second; });
            ok = ok && f.open(QIODevice::ReadOnly)
                && c.copia_desde(QStringLiteral("COPY ") + p.first + QStringLiteral(" (") + a->columnas.join(QLatin1Char(','))
                                     + QStringLiteral(") FROM STDIN (FORMAT csv, HEADER true)"),
                                 f);
        }
        ok = ok && c.ejecuta(QStringLiteral("COMMIT"));
        if (!ok) {
            std::fprintf(stderr, "bench: %s\n", qUtf8Printable(c.toma_errores().value(0).mensaje));
            return 1;
        }
        copia.push_back(reloj.nsecsElapsed() / 1e6);

        reloj.restart();
        for (const auto& p : pares) {
            const auto a = std::find_if(m.archivos.cbegin(), m.archivos.cend(), [&](const Archivo_set& x) { return x.tabla == p.second; });
            Archivo_set set;
            if (!Genera_Archivo(c, QStringLiteral("SELECT ") + a->columnas.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                                       + p.second + QStringLiteral(" WHERE CODIGO_EMPRESA = 'BID' ORDER BY 1, 2"),
                                carpeta + QStringLiteral("escrito_") + p.second, a->columnas, set, &error)) {
                std::fprintf(stderr, "bench: %s\n", qUtf8Printable(error));
                return 1;
            }
        }
        escritura.push_back(reloj.nsecsElapsed() / 1e6);
    }
    const double tCarga = Mediana(carga), tCopia = Mediana(copia);
    std::printf("Inicio de día, carga de %d productos (2 unidades y 2 precios cada uno), mediana de %d vueltas:\n", PRODUCTOS,
                VUELTAS);
    std::printf("  carga del modo 2            %9.1f ms\n", tCarga);
    std::printf("  TRUNCATE + COPY directos    %9.1f ms\n", tCopia);
    std::printf("  COPY ÷ carga                %9.2f (meta >= %.1f) %s\n", tCopia / tCarga, META,
                tCopia / tCarga >= META ? "cumple" : "NO CUMPLE");
    std::printf("  escritura de los 3 archivos %9.1f ms (COPY TO archivo, como el modo 1)\n", Mediana(escritura));
    return tCopia / tCarga >= META ? 0 : 1;
}
