// The product inquiry opened on one product with a long history: 100 000 authorised movement lines
// over five years in 5 warehouses of 20 locations each, a few hundred pending lines of each kind, a
// price list of 3 currencies, 4 levels and 3 units (rows written directly, the stock consistent
// with them). Timed: conPRODUCTO opened without a screen with the code until its first two tabs are
// filled (header, global stock, warehouses, the first warehouse's locations, prices, pending
// movements, this month's authorised movements), against bare SELECTs of the same rows through
// libpq. The goal: the form takes at most 1.5 times as long. The history's tables are settled before
// the rounds (vacuumed, their statistics made from every row): the bare month read's plan sits near
// the break-even of a nested loop and a hash join, which a sampled estimate crossed at random.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>
#include <vector>

#include <libpq-fe.h>

#include "Grid.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "bench_comun.h"
#include "conPRODUCTO.h"

namespace {

// The odd count lets the median fall on one measured round instead of between two. The figure also
// appears in the printed text and goes to Informa_razon, so it has to stay the count that
// Mide_a_turnos is given.
constexpr int VUELTAS = 7;
// Upper limit of the form's time divided by the bare time: with bare reads of 20 ms, the form may
// take 30 ms.
constexpr double META = 1.5;

// The replica role keeps ordinary triggers and foreign key checks from firing, so these rows can
// name a family, brand or supplier that is not inserted here, and values a trigger would derive
// are written out. Movement i takes warehouse 1 + i % 5 and location 1 + i % 20: i = 3 is an issue
// of 2 units at B4, U4. As 5 divides 20, a warehouse gets stock in four of its locations, B1 in
// U1, U6, U11 and U16. At 26 minutes apart, 100 300 movements reach back about 1811 days. The role
// goes back to origin before ANALYZE.
const char* DATOS =
    "SET client_min_messages = warning;"
    "SET session_replication_role = replica;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('CON', 'Consulta', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL)"
    " VALUES ('CON', 'S1', 'Central', 'Cen');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('CON', 'GTQ', 'Quetzal', 'Q', 1), ('CON', 'USD', 'Dólar', '$', 8), ('CON', 'EUR', 'Euro', 'E', 9);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('CON', 'GTQ', 'USD');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " SELECT 'CON', 'N' || n, 'Nivel ' || n, n FROM generate_series(1, 4) n;"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('CON', 'S', 'N', 'UNI', 'N', 'N', 'N', 'I');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD,"
    " DECIMAL_EN_PRECIO) VALUES ('CON', 'PRO', 'P', 2, 2);"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
    " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " VALUES ('CON', 'P1', 'Producto', 'P', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " VALUES ('CON', 'P1', 'UNI', 'Unidad', 1, 'A'), ('CON', 'P1', 'DOC', 'Docena', 12, 'A'), ('CON', 'P1', 'CAJ', 'Caja', 24, 'A');"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA)"
    " SELECT 'CON', 'B' || b, 'Bodega ' || b FROM generate_series(1, 5) b;"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
    " SELECT 'CON', 'B' || b, 'U' || u, 'Ubicación ' || u FROM generate_series(1, 5) b, generate_series(1, 20) u;"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
    " DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA)"
    " VALUES ('CON', 'ENT', 'Entrada', 'Ent', 'E', 0), ('CON', 'SAL', 'Salida', 'Sal', 'S', 0);"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)"
    " VALUES (qev_usuario(), 'S', 'U', 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1;"
    // 100 000 authorised lines over five years up to today (one line per movement), 300 pending;
    // each line with its movement's date, as the lines' trigger writes it.
    "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
    " FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO)"
    " SELECT 'CON', 'B' || (1 + i % 5), CASE WHEN i % 3 = 0 THEN 'SAL' ELSE 'ENT' END, i,"
    "        localtimestamp(0) - (i * interval '26 minutes'), CASE WHEN i <= 300 THEN 'P' ELSE 'A' END"
    " FROM generate_series(1, 100300) i;"
    "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
    " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_TOTAL_MOV, FECHA_MOVIMIENTO)"
    " SELECT e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO,"
    "        'U' || (1 + e.NUMERO_MOVIMIENTO % 20), 'P1', 'UNI', x.ent, x.sal, x.ent, x.sal, (x.ent + x.sal) * 3,"
    "        e.FECHA_MOVIMIENTO"
    " FROM IN_MOVIMIENTO_ENC e CROSS JOIN LATERAL (SELECT CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN 3 ELSE 0 END AS ent,"
    "        CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'SAL' THEN 2 ELSE 0 END AS sal) x WHERE e.CODIGO_EMPRESA = 'CON';"
    // The stock the ledger gives, by location and warehouse.
    "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)"
    " SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, sum(d.ENTRADA_ST - d.SALIDA_ST)"
    " FROM IN_MOVIMIENTO_DET d WHERE d.CODIGO_EMPRESA = 'CON' GROUP BY 1, 2, 3, 4;"
    "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, COSTO_BP)"
    " SELECT CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, sum(DISPONIBLE_UP), 3 FROM IN_UBICACION_PRODUCTO"
    " WHERE CODIGO_EMPRESA = 'CON' GROUP BY 1, 2, 3;"
    // A few hundred pending incomes, transfers both ways and reservations.
    "INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,"
    " FECHA_INGRESO, ESTADO_INGRESO) SELECT 'CON', 'S1', 'COM', i, 1, localtimestamp(0), 'P' FROM generate_series(1, 300) i;"
    "INSERT INTO IN_INGRESO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA,"
    " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM, COSTO_UNITARIO_COMPRA)"
    " SELECT 'CON', 'S1', 'COM', i, 'B1', 'U1', 'P1', 'DOC', 1, 30 FROM generate_series(1, 300) i;"
    "INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO, FECHA_TRASLADO,"
    " ESTADO_TRASLADO) SELECT 'CON', 'B1', i, 'B2', localtimestamp(0), CASE WHEN i % 2 = 0 THEN 'P' ELSE 'S' END"
    " FROM generate_series(1, 600) i;"
    "INSERT INTO IN_TRASLADO_BODEGA_DET (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, CODIGO_UBICA, CODIGO_PRODUCTO,"
    " CODIGO_UM, CANTIDAD_TRASLADO_UM, UBICA_DESTINO) SELECT 'CON', 'B1', i, 'U1', 'P1', 'UNI', 2, 'U1'"
    " FROM generate_series(1, 600) i;"
    // The list in force: 3 currencies x 4 levels x 3 units.
    "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO,"
    " VALOR_O_MARGEN) VALUES ('CON', 'L1', 'General', '2020-01-01', 'S', 'V');"
    "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('CON', 'L1', 'S1');"
    "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
    " SELECT 'CON', 'L1', m, 'P1', u, 'N' || n, 10 * n FROM unnest(ARRAY['GTQ', 'USD', 'EUR']) m,"
    " unnest(ARRAY['UNI', 'DOC', 'CAJ']) u, generate_series(1, 4) n;"
    "SET session_replication_role = origin;"
    "ANALYZE;";

// The same rows in bare statements, shaped as the form's own (costs through their views, the same
// joins, filters and order), in the order the form reads them: header, global stock, warehouses, the
// first warehouse's locations, prices, pending movements, this month's authorised movements.
const char* DIRECTA =
    "SELECT TIPO_COSTO, (SELECT C.COSTO_PROMEDIO FROM IN_PRODUCTO_COSTO C WHERE C.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " AND C.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO), (SELECT C.COSTO_ACTIVO FROM IN_PRODUCTO_COSTO C"
    " WHERE C.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND C.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO), ORIGEN_PRODUCTO,"
    " SUGERENCIA_COMPRA, TPO_TIEMPO_DISPONIBLE, MIN_TIEMPO_DISPONIBLE, MAX_TIEMPO_DISPONIBLE, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_BARRAS_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, ESTADO_PRODUCTO,"
    " CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, DESCRIPCION_CORTA_PRODUCTO, DESCRIPCION_PRODUCTO, EXENTO_IVA,"
    " DESCUENTO_PRODUCTO, PRODUCTO_COMPUESTO FROM IN_PRODUCTO P WHERE CODIGO_EMPRESA = 'CON' AND CODIGO_PRODUCTO = 'P1';"
    "SELECT DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA"
    " WHERE CODIGO_EMPRESA = 'CON' AND CODIGO_PRODUCTO = 'P1';"
    "SELECT rtrim(P.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, P.DISPONIBLE_BP, P.RESERVA_BP, P.TRANSITO_BP,"
    " (SELECT C.COSTO_BP FROM IN_BODEGA_PRODUCTO_COSTO C WHERE C.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " AND C.CODIGO_BODEGA = P.CODIGO_BODEGA AND C.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO)"
    " FROM IN_BODEGA_PRODUCTO P JOIN IN_BODEGA B ON B.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND B.CODIGO_BODEGA = P.CODIGO_BODEGA"
    " WHERE P.CODIGO_EMPRESA = 'CON' AND P.CODIGO_PRODUCTO = 'P1' AND P.DISPONIBLE_BP + P.RESERVA_BP + P.TRANSITO_BP > 0"
    " ORDER BY P.CODIGO_BODEGA;"
    "SELECT rtrim(P.CODIGO_UBICA) || ': ' || U.DESCRIPCION_UBICA, P.DISPONIBLE_UP, P.RESERVA_UP, P.TRANSITO_UP"
    " FROM IN_UBICACION_PRODUCTO P JOIN IN_UBICACION U ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " AND U.CODIGO_BODEGA = P.CODIGO_BODEGA AND U.CODIGO_UBICA = P.CODIGO_UBICA WHERE P.CODIGO_EMPRESA = 'CON'"
    " AND P.CODIGO_PRODUCTO = 'P1' AND P.CODIGO_BODEGA = 'B1' AND P.DISPONIBLE_UP + P.RESERVA_UP + P.TRANSITO_UP > 0"
    " ORDER BY P.CODIGO_UBICA;"
    "SELECT columna FROM in_consulta_precios_columnas('CON', 'S1', 'P1', NULL);"
    "SELECT unidad, nivel, columna, precio FROM in_consulta_precios('CON', 'S1', 'P1', NULL);"
    "SELECT rtrim(E.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA AS BODEGA, E.FECHA_MOVIMIENTO,"
    " rtrim(E.CODIGO_TIPO_MOVIMIENTO) || ': ' || T.DESCRIPCION_CORTA_TIPO_MOVIMIENTO AS TIPO, E.NUMERO_MOVIMIENTO,"
    " D.CODIGO_UBICA, D.CODIGO_UM, D.ENTRADA_UM, D.SALIDA_UM, C.COSTO_TOTAL_MOV, D.ENTRADA_ST, D.SALIDA_ST"
    " FROM IN_MOVIMIENTO_ENC E JOIN IN_MOVIMIENTO_DET D ON D.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
    " AND D.CODIGO_BODEGA = E.CODIGO_BODEGA AND D.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO"
    " AND D.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO"
    " JOIN IN_BODEGA B ON B.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND B.CODIGO_BODEGA = E.CODIGO_BODEGA"
    " JOIN IN_TIPO_MOVIMIENTO T ON T.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND T.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO"
    " LEFT JOIN IN_MOVIMIENTO_DET_COSTO C ON C.CODIGO_EMPRESA = D.CODIGO_EMPRESA AND C.CODIGO_BODEGA = D.CODIGO_BODEGA"
    " AND C.CODIGO_TIPO_MOVIMIENTO = D.CODIGO_TIPO_MOVIMIENTO AND C.NUMERO_MOVIMIENTO = D.NUMERO_MOVIMIENTO"
    " AND C.CODIGO_UBICA = D.CODIGO_UBICA AND C.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO AND C.CODIGO_UM = D.CODIGO_UM"
    " WHERE E.CODIGO_EMPRESA = 'CON' AND E.ESTADO_MOVIMIENTO = 'P' AND D.CODIGO_PRODUCTO = 'P1'"
    " ORDER BY BODEGA, E.FECHA_MOVIMIENTO, TIPO, E.NUMERO_MOVIMIENTO;"
    "SELECT rtrim(E.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA AS BODEGA, E.FECHA_MOVIMIENTO,"
    " rtrim(E.CODIGO_TIPO_MOVIMIENTO) || ': ' || T.DESCRIPCION_CORTA_TIPO_MOVIMIENTO AS TIPO, E.NUMERO_MOVIMIENTO,"
    " D.CODIGO_UBICA, D.CODIGO_UM, D.ENTRADA_UM, D.SALIDA_UM, C.COSTO_TOTAL_MOV"
    " FROM IN_MOVIMIENTO_DET D CROSS JOIN LATERAL (SELECT M.CODIGO_EMPRESA, M.CODIGO_BODEGA, M.CODIGO_TIPO_MOVIMIENTO,"
    " M.NUMERO_MOVIMIENTO, M.FECHA_MOVIMIENTO FROM IN_MOVIMIENTO_ENC M WHERE M.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
    " AND M.CODIGO_BODEGA = D.CODIGO_BODEGA AND M.CODIGO_TIPO_MOVIMIENTO = D.CODIGO_TIPO_MOVIMIENTO"
    " AND M.NUMERO_MOVIMIENTO = D.NUMERO_MOVIMIENTO AND M.ESTADO_MOVIMIENTO = 'A' OFFSET 0) E"
    " JOIN IN_BODEGA B ON B.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND B.CODIGO_BODEGA = E.CODIGO_BODEGA"
    " JOIN IN_TIPO_MOVIMIENTO T ON T.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND T.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO"
    " LEFT JOIN IN_MOVIMIENTO_DET_COSTO C ON C.CODIGO_EMPRESA = D.CODIGO_EMPRESA AND C.CODIGO_BODEGA = D.CODIGO_BODEGA"
    " AND C.CODIGO_TIPO_MOVIMIENTO = D.CODIGO_TIPO_MOVIMIENTO AND C.NUMERO_MOVIMIENTO = D.NUMERO_MOVIMIENTO"
    " AND C.CODIGO_UBICA = D.CODIGO_UBICA AND C.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO AND C.CODIGO_UM = D.CODIGO_UM"
    " WHERE D.CODIGO_EMPRESA = 'CON' AND D.CODIGO_PRODUCTO = 'P1'"
    " AND D.FECHA_MOVIMIENTO >= date_trunc('month', localtimestamp)::date AND D.FECHA_MOVIMIENTO < current_date + 1"
    " ORDER BY E.FECHA_MOVIMIENTO, BODEGA, TIPO, E.NUMERO_MOVIMIENTO, D.CODIGO_UBICA, D.CODIGO_UM;";

// The rows each bare statement returned, in their order.
bool Directa(PGconn* c, std::vector<int>& filas)
{
    // The vector is reused from round to round, so it is emptied first; otherwise the counts of
    // several rounds would pile up and no longer line up with the form's.
    filas.clear();
    // The whole string goes out in one request and the server answers with one result per
    // statement, so the bare side pays a single round trip for its eight SELECTs. A false here
    // means nothing was sent, and the caller is left with an empty vector.
    if (!PQsendQuery(c, DIRECTA))
        return false;
    bool ok = true;
    // libpq returns a null result once the command is finished. The loop runs to that point even
    // after an error, because the connection takes no new query while results are still waiting,
    // and the next round uses the same connection.
    while (PGresult* r = PQgetResult(c)) {
        // One failed statement makes the whole read false, and a later good result cannot turn it
        // back. The server drops the rest of the string after an error, so the vector then also
        // ends up shorter than eight.
        ok = ok && PQresultStatus(r) == PGRES_TUPLES_OK;
        // Position is the meaning here: index 4 is the price columns, 5 the prices, 6 the pending
        // movements and 7 the month's authorised ones. A statement added to or moved within
        // DIRECTA has to be matched in the form's list in main and in the indexes used there.
        filas.push_back(PQntuples(r));
        // Each result belongs to the caller. Its rows are already in client memory by now, so the
        // bare time includes their transfer although only their number is kept.
        PQclear(r);
    }
    return ok;
}

} // namespace

// The exit code tells the outcomes apart: 2 when the server is not available, 1 when the
// preparation fails or the two sides read different rows, 3 when the rows agree but the form is
// over the goal, and 0 when it is within it.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is being constructed, so the variable has to
    // be set before that. A platform already chosen in the environment is kept, which lets the
    // form be watched on a real screen; an empty value counts as not set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    if (!Servidor_bench())
        return 2;
    Define_programa(QStringLiteral("QEV_IN_BENCH"), QStringLiteral("Inventario (banco)"));
    // This connection loads the data and later runs the bare statements. The form gets a different
    // one through the session, so neither side's statements share a connection with the other's.
    PGconn* directa = Conecta_con_datos(DATOS);
    // The tables are settled after the load and before the first round, since both sides' plans
    // depend on their statistics. Only the two large history tables need it; the others keep what
    // the ANALYZE at the end of DATOS gave them. With a null connection the second test is not
    // reached.
    if (!directa || !Asienta_tablas(directa, {"IN_MOVIMIENTO_ENC", "IN_MOVIMIENTO_DET"}))
        return 1;
    // A reference to the shared session, so what is set here is seen by other code that calls
    // sesion(). conPRODUCTO is created without arguments, so its surroundings are prepared first:
    // the connection, the date pattern, the main window and the stacked product code.
    Sesion& s = sesion();
    s.conexion = Conecta_bench();
    if (!s.conexion)
        return 1;
    s.patronFecha = QStringLiteral("DD/MM/YYYY");
    // The company and branch must be the ones written in DATOS and spelled out in DIRECTA. With
    // another pair the form would look for rows that the bare statements do not read, and the
    // comparison of counts would fail.
    Ventana_bench principal(QStringLiteral("CON"), QStringLiteral("S1"));
    // The global pointer refers to an object on main's stack, so it is valid only while main runs.
    formaPrincipal() = &principal;

    // What the form filled, in the bare statements' order (the header and the global stock as one row
    // each, the price columns and rows as the grid's).
    std::vector<int> forma, directa_filas;
    double f = 0, d = 0;
    // The first callable is the form and the second the bare read, and their times come back in f
    // and d in that order. Both overwrite their vector in each round, so the comparison after the
    // rounds looks at the counts of the last one.
    const bool ok = Mide_a_turnos(
        VUELTAS,
        [&](int) {
            // The code is pushed before the form is constructed, as the form takes no argument
            // that could carry it. The push belongs inside the round because each round opens a
            // new form on the product.
            Apila_valor(QStringLiteral("P1"));
            auto* ventana = new conPRODUCTO;
            ventana->show();
            // Index 1 is the second tab; selecting it is the step that goes beyond what opening
            // the form shows. No event loop is started here, so the counts below can see only what
            // the form fills within its constructor, show() and this call.
            ventana->pestanasProducto()->setCurrentIndex(1);
            Grid* precio = ventana->grid(QStringLiteral("PRECIO"));
            // The order has to be that of the statements in DIRECTA, because the two vectors are
            // compared place by place. The header and the global stock are single records shown in
            // fields, so a filled field counts as 1 and an empty one as 0. The price grid's
            // columns are taken less 2, which leaves one per currency: 3 when the grid has 5.
            forma = {ventana->campo(QStringLiteral("DESCRIPCION_PRODUCTO"))->text().isEmpty() ? 0 : 1,
                     ventana->campo(QStringLiteral("DISPONIBLE_PRODUCTO"))->text().isEmpty() ? 0 : 1,
                     ventana->grid(QStringLiteral("BODEGA"))->filas(),
                     ventana->grid(QStringLiteral("UBICACION"))->filas(),
                     precio->columnas() - 2,
                     precio->filas(),
                     ventana->grid(QStringLiteral("MOV_PEND"))->filas(),
                     ventana->grid(QStringLiteral("MOV_AUT"))->filas()};
            // The form is destroyed within the round, after its counts have been copied out, so
            // the next round starts from a new one and precio is not used past this point.
            delete ventana;
            return true;
        },
        [&](int) { return Directa(directa, directa_filas); }, f, d);
    // The price grid holds one row per unit and level, the function one per unit, level and currency.
    if (directa_filas.size() == forma.size() && directa_filas.at(4) > 0)
        directa_filas[5] /= directa_filas.at(4);
    // The times mean something only if both sides read the same rows. By now 36 prices over 3
    // currencies have become 12, the form's count. The last two tests reject a run where both
    // sides agree on having no movements, which would time almost nothing. If the rounds failed,
    // the first test decides and at() is not called on a vector that may be empty.
    if (!ok || forma != directa_filas || forma.at(7) == 0 || forma.at(6) == 0) {
        QString f_texto, d_texto;
        for (int n : forma)
            f_texto += QString::number(n) + QLatin1Char(' ');
        for (int n : directa_filas)
            d_texto += QString::number(n) + QLatin1Char(' ');
        std::fprintf(stderr, "bench: the form read [%s], the bare statements [%s]\n", qPrintable(f_texto), qPrintable(d_texto));
        return 1;
    }
    QTextStream salida(stdout);
    // The ratio is rounded for reading only: 1.504 prints as 1.50. The verdict below is given the
    // unrounded f and d.
    salida << "Consulta de producto, 100 000 movimientos (mediana de " << VUELTAS << " vueltas)\n"
           << "  filas: " << forma.at(6) << " pendientes, " << forma.at(7) << " autorizadas este mes, " << forma.at(5)
           << " de precios\n"
           << "  SQL directo:       " << QString::number(d, 'f', 1) << " ms\n"
           << "  forma (dos pestañas): " << QString::number(f, 'f', 1) << " ms\n"
           << "  relación:          " << QString::number(f / d, 'f', 2) << " (meta: " << META << " o menos)\n";
    // QTextStream keeps its own buffer, so without this the summary could come out after anything
    // Informa_razon writes.
    salida.flush();
    const bool cumple = Informa_razon("bench_Consulta_producto", QStringLiteral("two tabs, 100 000 movements, form / bare"), f, d,
                                      META, true, VUELTAS);
    // Cleared before principal is destroyed at the end of main, so the global does not keep
    // pointing at a dead window.
    formaPrincipal() = nullptr;
    PQfinish(directa);
    return cumple ? 0 : 3;
}

