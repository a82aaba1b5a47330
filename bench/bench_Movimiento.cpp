// A stock movement of 20 and of 1 000 lines made and then authorised (two transactions, as the
// forms do) by the movement engine (counter, guard, stock-unit quantities, pending and authorised
// ledger changes, costs and averages) against bare statements that leave the same rows, in the same
// two steps, in copies of the tables with the same keys and no trigger (bench_comun.h). The goal:
// the engine takes at most 1.5 times as long.
//
// Then the forms' path (the header's save, 200 line saves in one transaction, the authorisation)
// as a program user with OPE and AUT of the company, under the rights rule (row security, the
// statement checks, the routines' checks), against the same calls by the superuser, whom the rule
// does not bind. The goal: at most 1.15 times as long.
//
// Then an entry and an exit of 1 000 lines of first-in first-out products (cost layers made and
// taken) against the same movements of average-cost products. The goal: at most 1.5 times as long.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstring>
#include <vector>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

constexpr int VUELTAS = 15;
constexpr double META = 1.5;
constexpr int LINEAS_FORMA = 200;
constexpr double META_DERECHOS = 1.15;
constexpr int LINEAS_CAPAS = 1000;
constexpr double META_CAPAS = 1.5;

// The first value of a statement's result, empty on an error.
QString Valor(PGconn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    QString valor;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
        valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    else
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    PQclear(r);
    return valor;
}

const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BEN', 'Bench', '1');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('BEN', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('BEN', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('BEN', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('BEN', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('BEN', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
    " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BEN', 'P' || i, 'Producto ' || i, 'S', 10 + i % 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'"
    " FROM generate_series(1, 1000) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BEN', 'P' || i, 'CAJ', 'Caja', 12, 'A' FROM generate_series(1, 1000) i;"
    // Products of two cost types: average (CP<n>) and first-in first-out (CE<n>).
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
    " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BEN', 'C' || t || i, 'Producto ' || t || i, t, 10 + i % 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'"
    " FROM generate_series(1, 1000) i, unnest(ARRAY['P', 'E']) t;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BEN', 'C' || t || i, 'CAJ', 'Caja', 12, 'A' FROM generate_series(1, 1000) i, unnest(ARRAY['P', 'E']) t;"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('BEN', 'B1', 'Uno');"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('BEN', 'B1', 'U1', 'U');"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
    " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('BEN', 'ENT', 'Entrada', 'E', 0), ('BEN', 'SAL', 'Salida', 'S', 0);"
    // The rights: the superuser's own row, and a program user of the company with OPE and AUT.
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1), ('bench_mov_usr', 'B', 'M', 1, 1)"
    " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1;"
    "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('bench_mov_usr', 'BEN');"
    "DROP ROLE IF EXISTS bench_mov_usr;"
    "CREATE ROLE bench_mov_usr IN ROLE qev_usuarios;"
    "ANALYZE;";

// Made in one transaction and authorised in another, as the forms do.
QString Crea(int lineas)
{
    return QStringLiteral("SELECT in_movimiento_crea('BEN', 'B1', 'ENT', localtimestamp(0), NULL, NULL,"
                          " ARRAY(SELECT ROW('U1', 'P' || i, 'CAJ', 2)::in_linea_movimiento FROM generate_series(1, %1) i))")
        .arg(lineas);
}

QString Autoriza(const QString& numero)
{
    return QStringLiteral("SELECT in_movimiento_aplica('BEN', 'B1', 'ENT', %1)").arg(numero);
}

// A movement of the products of one cost type ('P' or 'E'), made and authorised: an entry of 2
// boxes a line at the last purchase cost, or the exit of them. Its time in ms, or a negative number.
double Movimiento_tipo(PGconn* c, const char* tipoCosto, const char* tipoMovimiento)
{
    QElapsedTimer reloj;
    reloj.start();
    const QString numero = Valor(c, QStringLiteral("SELECT in_movimiento_crea('BEN', 'B1', '%1', localtimestamp(0), NULL, NULL,"
                                                   " ARRAY(SELECT ROW('U1', 'C%2' || i, 'CAJ', 2)::in_linea_movimiento"
                                                   " FROM generate_series(1, %3) i))")
                                        .arg(QLatin1String(tipoMovimiento), QLatin1String(tipoCosto))
                                        .arg(LINEAS_CAPAS));
    if (numero.isEmpty()
        || !Ejecuta(c, QStringLiteral("SELECT in_movimiento_aplica('BEN', 'B1', '%1', %2)").arg(QLatin1String(tipoMovimiento), numero)))
        return -1;
    return reloj.nsecsElapsed() / 1e6;
}

// What the engine leaves, written directly in the same two steps: the pending header, lines and
// ledger transit; then the header authorised, the lines valued, the ledger and the averages.
QString Directo_crea(int lineas)
{
    return QStringLiteral(
               "WITH n AS (UPDATE bench_correlativo SET numero = numero + 1 RETURNING numero),"
               " e AS (INSERT INTO bench_enc (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
               "  FECHA_MOVIMIENTO) SELECT 'BEN', 'B1', 'ENT', numero, localtimestamp(0) FROM n RETURNING NUMERO_MOVIMIENTO)"
               " INSERT INTO bench_det (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,"
               "  CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST)"
               " SELECT 'BEN', 'B1', 'ENT', e.NUMERO_MOVIMIENTO, 'U1', 'P' || i, 'CAJ', 2, 24 FROM e, generate_series(1, %1) i;"
               "INSERT INTO bench_up (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, TRANSITO_UP)"
               " SELECT 'BEN', 'B1', 'U1', 'P' || i, 24 FROM generate_series(1, %1) i"
               " ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)"
               " DO UPDATE SET TRANSITO_UP = bench_up.TRANSITO_UP + 24;"
               "INSERT INTO bench_bp (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, TRANSITO_BP)"
               " SELECT 'BEN', 'B1', 'P' || i, 24 FROM generate_series(1, %1) i"
               " ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)"
               " DO UPDATE SET TRANSITO_BP = bench_bp.TRANSITO_BP + 24;")
        .arg(lineas);
}

QString Directo_autoriza(int lineas)
{
    return QStringLiteral(
               "UPDATE bench_enc SET ESTADO_MOVIMIENTO = 'A', FECHA_AUTORIZO = localtimestamp(0), USUARIO_AUTORIZO = 'bench'"
               " WHERE CODIGO_EMPRESA = 'BEN' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT'"
               " AND NUMERO_MOVIMIENTO = (SELECT numero FROM bench_correlativo);"
               "UPDATE bench_det SET COSTO_UNITARIO_ST = 10, COSTO_TOTAL_MOV = 240, COSTO_PROMEDIO_ST = 10"
               " WHERE CODIGO_EMPRESA = 'BEN' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT'"
               " AND NUMERO_MOVIMIENTO = (SELECT numero FROM bench_correlativo);"
               "UPDATE bench_up SET DISPONIBLE_UP = DISPONIBLE_UP + 24, TRANSITO_UP = TRANSITO_UP - 24"
               " WHERE CODIGO_EMPRESA = 'BEN' AND CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'U1'"
               " AND CODIGO_PRODUCTO IN (SELECT 'P' || i FROM generate_series(1, %1) i);"
               "UPDATE bench_bp SET DISPONIBLE_BP = DISPONIBLE_BP + 24, TRANSITO_BP = TRANSITO_BP - 24, COSTO_BP = 10"
               " WHERE CODIGO_EMPRESA = 'BEN' AND CODIGO_BODEGA = 'B1'"
               " AND CODIGO_PRODUCTO IN (SELECT 'P' || i FROM generate_series(1, %1) i);"
               "UPDATE IN_PRODUCTO SET COSTO_PROMEDIO = COSTO_ACTIVO WHERE CODIGO_EMPRESA = 'BEN'"
               " AND CODIGO_PRODUCTO IN (SELECT 'P' || i FROM generate_series(1, %1) i);")
               .arg(lineas)
           + Directo_kardex("bench_kl", "bench_enc", "bench_det", "bench_bp",
                            QStringLiteral("d.CODIGO_EMPRESA = 'BEN' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT'"
                                           " AND d.NUMERO_MOVIMIENTO = (SELECT numero FROM bench_correlativo)"));
}

// The forms' path, one statement at a time as the forms send them: the number, the header, the
// lines in one transaction, then the authorisation. Its time in ms, or a negative number on error.
double Forma(PGconn* c)
{
    QElapsedTimer reloj;
    reloj.start();
    if (!Ejecuta(c, "BEGIN"))
        return -1;
    const QString numero = Valor(c, QStringLiteral("SELECT numero FROM in_correlativo_es('BEN', 'B1', 'ENT')"));
    if (numero.isEmpty()
        || !Ejecuta(c, QStringLiteral("CALL abc_in_movimiento_enc(1, 'BEN', 'B1', 'ENT', %1, localtimestamp(0), NULL, NULL)")
                           .arg(numero)))
        return -1;
    for (int i = 1; i <= LINEAS_FORMA; ++i)
        if (!Ejecuta(c, QStringLiteral("CALL abc_in_movimiento_det('BEN', 'B1', 'ENT', %1, 'U1', 'P%2', 'CAJ', 2)")
                            .arg(numero).arg(i)))
            return -1;
    if (!Ejecuta(c, "COMMIT")
        || !Ejecuta(c, QStringLiteral("CALL in_autoriza_movimiento('BEN', 'B1', 'ENT', %1)").arg(numero)))
        return -1;
    return reloj.nsecsElapsed() / 1e6;
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 2;
    PGconn* c = Conecta_con_datos(DATOS);
    if (!c
        || !Crea_anclas(c,
                        {{"in_movimiento_enc", "bench_enc"},
                         {"in_movimiento_det", "bench_det"},
                         {"in_ubicacion_producto", "bench_up"},
                         {"in_bodega_producto", "bench_bp"},
                         {"in_kardex_linea", "bench_kl"}},
                        "CREATE TABLE bench_correlativo (numero integer NOT NULL); INSERT INTO bench_correlativo VALUES (0)"))
        return 1;

    bool dentro = true;
    for (const int lineas : {20, 1000}) {
        // Round 0 also makes the ledger rows.
        Medidas_ancla m;
        if (!Mide_con_anclas(
                c, VUELTAS,
                [&](int) {
                    const QString numero = Valor(c, Crea(lineas));
                    return !numero.isEmpty() && Ejecuta(c, Autoriza(numero));
                },
                [&](int) {
                    return Ejecuta(c, QStringLiteral("BEGIN;") + Directo_crea(lineas) + QStringLiteral("COMMIT;"))
                           && Ejecuta(c, QStringLiteral("BEGIN;") + Directo_autoriza(lineas) + QStringLiteral("COMMIT"));
                },
                m))
            return 1;
        dentro = Informa_ancla("bench_Movimiento", QStringLiteral("%1 lines, made and authorised").arg(lineas), m, META) && dentro;
    }

    // The forms' path: the user and the superuser by turns on one connection.
    std::vector<double> usuario, superusuario;
    for (int vuelta = 0; vuelta <= VUELTAS; ++vuelta) {
        if (!Ejecuta(c, "SET SESSION AUTHORIZATION bench_mov_usr"))
            return 1;
        const double tUsuario = Forma(c);
        if (tUsuario < 0 || !Ejecuta(c, "RESET SESSION AUTHORIZATION"))
            return 1;
        const double tSuper = Forma(c);
        if (tSuper < 0)
            return 1;
        if (vuelta > 0) {
            usuario.push_back(tUsuario);
            superusuario.push_back(tSuper);
        }
    }
    const double razon = Mediana(usuario) / Mediana(superusuario);
    dentro = Informa_razon("bench_Movimiento", QStringLiteral("forms' path, user / superuser"), Mediana(usuario),
                           Mediana(superusuario), META_DERECHOS, true, VUELTAS)
             && dentro;
    std::printf("bench_Movimiento: forms' path, %d lines: user with OPE and AUT %.2f ms, superuser %.2f ms (medians of %d),"
                " ratio %.2f, goal <= %.2f: %s\n",
                LINEAS_FORMA, Mediana(usuario), Mediana(superusuario), VUELTAS, razon, META_DERECHOS,
                razon <= META_DERECHOS ? "met" : "MISSED");
    // Cost layers: an entry and an exit of each cost type by turns.
    for (const char* tipoMovimiento : {"ENT", "SAL"}) {
        std::vector<double> promedio, capas;
        for (int vuelta = 0; vuelta <= VUELTAS; ++vuelta) {
            double t[2];
            for (int k = 0; k < 2; ++k) {
                const char* tipoCosto = k == 0 ? "P" : "E";
                // Each round moves its own stock: an exit follows an entry, an entry an exit.
                if (std::strcmp(tipoMovimiento, "SAL") == 0 && Movimiento_tipo(c, tipoCosto, "ENT") < 0)
                    return 1;
                t[k] = Movimiento_tipo(c, tipoCosto, tipoMovimiento);
                if (t[k] < 0 || (std::strcmp(tipoMovimiento, "ENT") == 0 && Movimiento_tipo(c, tipoCosto, "SAL") < 0))
                    return 1;
            }
            if (vuelta > 0) {
                promedio.push_back(t[0]);
                capas.push_back(t[1]);
            }
        }
        const double razon = Mediana(capas) / Mediana(promedio);
        dentro = Informa_razon("bench_Movimiento",
                               QStringLiteral("%1, first-in first-out / average").arg(QLatin1String(tipoMovimiento)),
                               Mediana(capas), Mediana(promedio), META_CAPAS, true, VUELTAS)
                 && dentro;
        std::printf("bench_Movimiento: %s of %d lines: first-in first-out %.2f ms, average %.2f ms (medians of %d),"
                    " ratio %.2f, goal <= %.2f: %s\n",
                    std::strcmp(tipoMovimiento, "ENT") == 0 ? "entry" : "exit", LINEAS_CAPAS, Mediana(capas),
                    Mediana(promedio), VUELTAS, razon, META_CAPAS, razon <= META_CAPAS ? "met" : "MISSED");
    }

    Borra_anclas(c);
    Ejecuta(c, "DROP ROLE bench_mov_usr");
    PQfinish(c);
    return dentro ? 0 : 1;
}
