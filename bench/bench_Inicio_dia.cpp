// The start of day, both sides.
//
// The till's: loading a set of 100 000 products with two units and two prices each (the other 22
// tables empty) as mode 2 does it (one transaction: the customers still to send kept, the 25 tables
// emptied, each file checked and streamed by COPY, the rows checked against the companies
// declared, the clean-up, the reservations of pending sales, the set recorded), against TRUNCATE
// and COPY of the same files into like tables with the same keys. Printed: both medians and
// COPY ÷ load (goal ≥ 0.5); and the time to write the three large files again from the till's
// tables by COPY … TO STDOUT, as mode 1 writes each file.
//
// The centre's: the whole of mode 1 (Procesa_Srv_ID) on a company of one branch with 100 000
// products (two units, two prices, stock in a warehouse and a location each) and 20 tills: the
// points of sale read, the branch's 25 extracts in one snapshot, each till's set assembled and its
// manifest written. Every other active point of sale of the bench database is served too.
//
// Run by ./qev bench, on the till database it makes (QEV_BENCH_PV_DB) and the central one
// (QEV_BENCH_DB).
#include <QCoreApplication>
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
#include "Ejecucion_sync.h"
#include "SyncPdv_ID.h"
#include "SyncSrv_ID.h"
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

constexpr int CAJAS = 20;
constexpr int VUELTAS_MODO_1 = 3;

// Company BIC, branch S1: its parameters and tax, 100 000 products of two units each, stock in
// warehouse B1 (location U1), a list of values with a price per unit, and 20 invoicing points of
// sale on the machines BIC-CAJA1 to BIC-CAJA20. Written without the triggers: the rows are whole.
const char* DATOS_CENTRAL =
    "SET client_min_messages = warning; SET session_replication_role = replica;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BIC', 'Bench inicio de día', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('BIC', 'S1', 'Uno');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('BIC', 'GTQ', 'Quetzal', 'Q', 1), ('BIC', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('BIC', 'GTQ', 'USD');"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('BIC', 'IVA', 'IVA', 12);"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
    " SUGERENCIA_DE_COMPRA) VALUES ('BIC', 'SFA', 'Salida por factura', 'S', 0);"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
    " COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
    " VALUES ('BIC', 'IVA', 'A', 'N', 'SFA', 'A', 'O', 100, 'S');"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('BIC', 'P', 'N', 'UN', 'N', 'N', 'N', 'I');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('BIC', 'N1', 'Público', 10);"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('BIC', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('BIC', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('BIC', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('BIC', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('BIC', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, SUGERENCIA_COMPRA,"
    " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BIC', 'P' || i, 'Producto de prueba, número ' || i, (7400000000000 + i)::text, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'"
    " FROM generate_series(1, 100000) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BIC', 'P' || i, u.um, u.descripcion, u.factor, 'A' FROM generate_series(1, 100000) i,"
    " (VALUES ('UN', 'Unidad', 1), ('CJ', 'Caja de 12', 12)) u(um, descripcion, factor);"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('BIC', 'B1', 'Uno');"
    "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('BIC', 'B1', 'S1');"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('BIC', 'B1', 'U1', 'Uno');"
    "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)"
    " SELECT 'BIC', 'B1', 'P' || i, i % 500 FROM generate_series(1, 100000) i;"
    "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)"
    " SELECT 'BIC', 'B1', 'U1', 'P' || i, i % 500 FROM generate_series(1, 100000) i;"
    "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN,"
    " ESTADO_LISTA) VALUES ('BIC', 'GEN', 'General', DATE '2024-01-01', 'S', 'V', 'A');"
    "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('BIC', 'GEN', 'S1');"
    "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) SELECT 'BIC', 'GEN', 'GTQ', 'P' || i, u.um, 'N1', (10 + i % 90) * u.factor + 0.5"
    " FROM generate_series(1, 100000) i, (VALUES ('UN', 1), ('CJ', 12)) u(um, factor);"
    "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
    " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('BIC', 'S1', 'PV', 'Caja', 'A', 'S', 'Factura_Caja', 0);"
    "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
    " NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('BIC', 'S1', 'PV', 1, 1, 100000, 1, 'AUT-BIC', 'A');"
    "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,"
    " NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) SELECT 'BIC', 'S1', 'P' || i, 'F', 'PV', 'BIC-CAJA' || i, 'Cajero'"
    " FROM generate_series(1, 20) i;"
    "SET session_replication_role = origin; ANALYZE;";

// The tables the central rows went into, emptied of company BIC when the bench is done.
const char* const TABLAS_CENTRAL[] = {
    "GN_PUNTO_VENTA", "GN_SERIE_CORRELATIVO", "GN_SERIE", "GN_LISTA_PRECIO_DET", "GN_LISTA_PRECIO_SUCURSAL",
    "GN_LISTA_PRECIO_ENC", "IN_UBICACION_PRODUCTO", "IN_BODEGA_PRODUCTO", "IN_UBICACION", "IN_BODEGA_SUCURSAL",
    "IN_BODEGA", "IN_PRODUCTO_UM", "IN_PRODUCTO", "IN_MARCA", "IN_SUBFAMILIA", "IN_FAMILIA", "IN_TIPO_SUBCODIGO",
    "IN_TIPO_PRODUCTO", "GN_NIVEL_PRECIO", "IN_PARAMETRO", "FA_PARAMETRO", "IN_TIPO_MOVIMIENTO", "GN_IMPUESTO",
    "GN_PARAMETRO", "GN_MONEDA", "GN_SUCURSAL", "GN_EMPRESA"};

// The whole of mode 1, round after round (the first one warms the caches and is not counted), over
// a connection service naming the bench's central database.
bool Mide_modo_1(std::vector<double>& tiempos)
{
    PGconn* pg = Conecta_con_datos(DATOS_CENTRAL);
    if (!pg)
        return false;
    QTemporaryDir temporal;
    const QString carpeta = temporal.path() + QLatin1Char('/');
    QFile servicios(carpeta + QStringLiteral("pg_service.conf"));
    bool ok = temporal.isValid() && servicios.open(QIODevice::WriteOnly)
        && servicios.write("[QEV_BENCH_CENTRAL]\nhost=" + qgetenv("QEV_BENCH_PGHOST") + "\ndbname=" + qgetenv("QEV_BENCH_DB")
                           + "\n")
            > 0;
    servicios.close();
    qputenv("PGSERVICEFILE", QFile::encodeName(servicios.fileName()));
    Contexto_sync c;
    c.modo = 1;
    c.par.dsn = QStringLiteral("QEV_BENCH_CENTRAL");
    c.par.usr_name = qEnvironmentVariableIsEmpty("QEV_BENCH_USER") ? QStringLiteral("postgres") : qEnvironmentVariable("QEV_BENCH_USER");
    c.par.path_ref = carpeta + QStringLiteral("proceso/");
    ok = ok && QDir().mkpath(c.par.path_ref);
    for (int vuelta = 0; ok && vuelta <= VUELTAS_MODO_1; ++vuelta) {
        Corrida_sync corrida;
        QElapsedTimer reloj;
        reloj.start();
        Procesa_Srv_ID(c, corrida);
        const double t = reloj.nsecsElapsed() / 1e6;
        // Another bench's point of sale may be refused; the 20 tills' sets must all be there.
        for (int i = 1; ok && i <= CAJAS; ++i)
            ok = QFile::exists(c.par.path_ref + Nombre_manifiesto(QStringLiteral("BIC-CAJA") + QString::number(i),
                                                                  QStringLiteral("INICIO_DIA")));
        if (!ok || corrida.estado() == SYNC_SIN_BASE || corrida.estado() == SYNC_PARAMETROS)
            std::fprintf(stderr, "bench: %s\n", qUtf8Printable(corrida.fallas().join(QLatin1Char('\n'))));
        ok = ok && corrida.estado() != SYNC_SIN_BASE && corrida.estado() != SYNC_PARAMETROS;
        if (vuelta > 0)
            tiempos.push_back(t);
    }
    QString limpia = QStringLiteral("SET session_replication_role = replica;");
    for (const char* t : TABLAS_CENTRAL)
        limpia += QStringLiteral(" DELETE FROM %1 WHERE CODIGO_EMPRESA = 'BIC';").arg(QLatin1String(t));
    ok = Ejecuta(pg, limpia) && ok;
    PQfinish(pg);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Mode 1 looks for the machine's files beside the program.
    QCoreApplication aplicacion(argc, argv);
    if (!Servidor_bench_caja())
        return 1;
    // The till's part runs on the till database; mode 1 on the central one.
    const QByteArray central = qgetenv("QEV_BENCH_DB");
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
    Informa_razon("bench_Inicio_dia", QStringLiteral("%1 products, COPY / mode 2 load (speed)").arg(PRODUCTOS), tCopia, tCarga, META,
                  false, VUELTAS);

    std::vector<double> modo1;
    qputenv("QEV_BENCH_DB", central);
    if (!Mide_modo_1(modo1))
        return 1;
    std::printf("Inicio de día, modo 1 completo (una sucursal de %d productos, %d cajas), mediana de %d vueltas:\n", PRODUCTOS,
                CAJAS, VUELTAS_MODO_1);
    std::printf("  extracción y conjuntos      %9.1f ms\n", Mediana(modo1));
    return tCopia / tCarga >= META ? 0 : 1;
}
