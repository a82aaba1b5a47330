// Saving quotations of 20 and of 200 lines as the quotation form does (one transaction: the
// number from the branch's counter, the header save, one call that saves the lines at once, each
// priced from the list and the header by the database; the totals at commit), then converting
// each into a sales order (one call of fa_cotizacion_a_pedido: rights, the quotation's lock and
// checks, the order's header, children and lines copied with their quoted prices, the quotation's
// state). Each against bare statements that leave the same kinds of rows in copies of the tables
// with the same keys and no trigger (bench_comun.h). The goal: each takes at most 1.5 times as long.
// The same saves by a call of the single line save each are timed too, for information.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

// An odd count, so a median of the rounds is one of the measured times. It also sizes the list of
// quotation numbers, which the saves fill and the conversions read.
constexpr int VUELTAS = 15;
// The limit is applied to each measurement by itself, save and conversion at both sizes, so a good
// ratio in one does not make up for a bad one in another.
constexpr double META = 1.5;

// Company BCZ with branch S1, IVA 12 %, 200 products priced by a list with VAT included, customer 1
// on credit.
const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BCZ', 'Bench cotizaciones', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('BCZ', 'S1', 'Uno');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('BCZ', 'GTQ', 'Quetzal', 'Q', 1), ('BCZ', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('BCZ', 'GTQ', 'USD');"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('BCZ', 'IVA', 'IVA', 12);"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
    " SUGERENCIA_DE_COMPRA) VALUES ('BCZ', 'SFA', 'Salida por factura', 'S', 0), ('BCZ', 'ENT', 'Entrada', 'E', 0);"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
    " COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
    " VALUES ('BCZ', 'IVA', 'M', 'N', 'SFA', 'A', 'R', 100, 'S');"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('BCZ', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('BCZ', 'PUB', 'Público', 10);"
    "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
    " VALUES ('BCZ', 'CRE', 'Crédito', 30);"
    "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('BCZ', 'GEN', 'General');"
    "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
    " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
    " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('BCZ', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
    " 'PUB', 'CRE', 'N');"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('BCZ', 'V1', 'Vendedor');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('BCZ', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('BCZ', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('BCZ', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('BCZ', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('BCZ', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BCZ', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 200) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BCZ', 'P' || i, 'UNI', 'Unidad', 1, 'A' FROM generate_series(1, 200) i;"
    "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
    " VALUES ('BCZ', 'L1', 'General', '2024-01-01', 'S');"
    "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('BCZ', 'L1', 'S1');"
    "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) SELECT 'BCZ', 'L1', 'GTQ', 'P' || i, 'UNI', 'PUB', 10 + i * 0.37"
    " FROM generate_series(1, 200) i;"
    "ANALYZE;";

// The form's save of quotation n with its lines (saved by one call, as the form does, or by a call
// of the single line save each).
QString Guarda(int n, int lineas, bool porLinea = false)
{
    // The counter is advanced as the form would do, but its answer is not read back: the header
    // and lines use the n that the caller gives. That n must not have been saved before. arg
    // replaces the placeholders by number, lowest first.
    QString sql = QStringLiteral("BEGIN; SELECT * FROM fa_correlativo('BCZ', 'S1', 'C', 'S');"
                                 "CALL abc_fa_cotizacion_enc(1, 'BCZ', 'S1', %1, current_date, 'N', 12, 0, 0, 0, 1, 'CRE',"
                                 " 'PUB', 'V1', 'GTQ', 1, 1, 1);")
                      .arg(n);
    QStringList productos, unidades, cantidades;
    // Line i sells product Pi in quantity 2 + i % 4, so the quantities run 3, 4, 5, 2 and repeat.
    // Guarda_directo uses the same expression, and a change here has to be made there too or the
    // two sides would save different lines.
    for (int i = 1; i <= lineas; ++i) {
        if (porLinea)
            sql += QStringLiteral("CALL abc_fa_cotizacion_det('BCZ', 'S1', %1, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P%2',"
                                  " 'UNI', %3);")
                       .arg(n)
                       .arg(i)
                       .arg(2 + i % 4);
        productos << QStringLiteral("'P%1'").arg(i);
        unidades << QStringLiteral("'UNI'");
        cantidades << QString::number(2 + i % 4);
    }
    // The three arrays are read in parallel, one position per line: three lines give
    // 'P1','P2','P3', then 'UNI' three times, then 3,4,5. This form of arg takes strings only,
    // hence the conversion of n, and it fills all the places in one pass, so the inserted text is
    // not searched for placeholders.
    if (!porLinea)
        sql += QStringLiteral("CALL abc_fa_cotizacion_lineas('BCZ', 'S1', %1, ARRAY[%2]::bpchar[], ARRAY[%3]::bpchar[],"
                              " ARRAY[%4]::numeric[]);")
                   .arg(QString::number(n), productos.join(QLatin1Char(',')), unidades.join(QLatin1Char(',')),
                        cantidades.join(QLatin1Char(',')));
    // The commit is part of the same string, so the work the database leaves until commit, the
    // totals among it, falls inside the measured time.
    return sql + QStringLiteral("COMMIT;");
}

// The same rows by bare statements: the counter, the header, a priced line per line, the totals.
QString Guarda_directo(int n, int lineas)
{
    // The counter is a plain table row, and RETURNING makes this statement give back a number as
    // the real counter does. As in Guarda, the header is written with n, which keeps the quotation
    // under the same number in the copies and in the real tables.
    QString sql = QStringLiteral("BEGIN; UPDATE bench_cz_correlativo SET numero = numero + 1 WHERE tipo = 'C' RETURNING numero;"
                                 "INSERT INTO bench_cz_enc (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, FECHA_COTIZACION,"
                                 " PORCENTAJE_IVA, CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR,"
                                 " CODIGO_MONEDA) VALUES ('BCZ', 'S1', %1, current_date, 12, 1, 'CRE', 'PUB', 'V1', 'GTQ');")
                      .arg(n);
    // The list price includes VAT, so the net is the total divided by 1.12 and the VAT is what
    // remains, which makes the two add up exactly. Product P1 costs 10.37; 3 units give a total of
    // 31.11, a net of 27.7768 and a VAT of 3.3332. Each row comes from a SELECT on the price list,
    // so a product without a price would add no line and raise no error. DATOS prices P1 to P200,
    // and lineas must stay within that.
    for (int i = 1; i <= lineas; ++i)
        sql += QStringLiteral("INSERT INTO bench_cz_det (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, CODIGO_PRODUCTO,"
                              " CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_BASE, IVA_EN_PRECIO, PRECIO_UM,"
                              " PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL)"
                              " SELECT 'BCZ', 'S1', %1, l.CODIGO_PRODUCTO, l.CODIGO_UM, %2, %3, %3, l.PRECIO_VENTA, 'S',"
                              " round(l.PRECIO_VENTA / 1.12, 4), round(l.PRECIO_VENTA / 1.12, 4), l.PRECIO_VENTA,"
                              " round(%3 * l.PRECIO_VENTA / 1.12, 4), round(%3 * l.PRECIO_VENTA / 1.12, 4),"
                              " %3 * l.PRECIO_VENTA - round(%3 * l.PRECIO_VENTA / 1.12, 4), %3 * l.PRECIO_VENTA"
                              " FROM GN_LISTA_PRECIO_DET l WHERE l.CODIGO_EMPRESA = 'BCZ' AND l.CODIGO_LISTA = 'L1'"
                              " AND l.CODIGO_MONEDA = 'GTQ' AND l.CODIGO_PRODUCTO = 'P%2' AND l.CODIGO_UM = 'UNI'"
                              " AND l.CODIGO_NIVEL_PRECIO = 'PUB';")
                   .arg(n)
                   .arg(i)
                   .arg(2 + i % 4);
    // The totals are summed from the stored lines, so this has to follow the last INSERT. The
    // subquery fills the four amounts in one pass over the quotation's lines, and the single
    // arg(n) replaces both uses of %1.
    return sql + QStringLiteral("UPDATE bench_cz_enc e SET (MONTO_BRUTO, MONTO_NETO, MONTO_IVA, MONTO_TOTAL) ="
                                " (SELECT sum(VALOR_BRUTO), sum(VALOR_NETO), sum(VALOR_IVA), sum(VALOR_TOTAL) FROM bench_cz_det d"
                                " WHERE d.CODIGO_EMPRESA = 'BCZ' AND d.CODIGO_SUCURSAL = 'S1' AND d.NUMERO_COTIZACION = %1)"
                                " WHERE e.CODIGO_EMPRESA = 'BCZ' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_COTIZACION = %1;"
                                "COMMIT;")
                     .arg(n);
}

// The conversion of quotation n by bare statements: the order's number, header and lines, its
// totals, the quotation's state.
QString Convierte_directo(int n)
{
    // Needs the header and lines that Guarda_directo left for n. The order's number is taken and
    // used in one statement through the WITH; the later statements can read it from the counter
    // because they run in the same transaction and nothing else advances that row here. The header
    // goes first, then the lines with their prices copied instead of looked up again, then the
    // totals from those lines, and last the quotation's state and its link to the order.
    return QStringLiteral(
               "BEGIN;"
               "WITH c AS (UPDATE bench_cz_correlativo SET numero = numero + 1 WHERE tipo = 'P' RETURNING numero)"
               " INSERT INTO bench_cz_penc (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, EXPORTACION,"
               " PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE,"
               " CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_MONEDA_BASE, TASA_CLIENTE,"
               " TASA_DOLAR, NUMERO_COTIZACION)"
               " SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, c.numero, current_date, e.EXPORTACION, e.PORCENTAJE_IVA,"
               " e.DESCUENTO_CLIENTE, e.DESCUENTO_DISPOSITIVO, e.DESCUENTO_TRANSACCION, e.CODIGO_CLIENTE, e.CODIGO_CONDICION,"
               " e.CODIGO_NIVEL_PRECIO, e.CODIGO_VENDEDOR, e.CODIGO_MONEDA, e.TASA_MONEDA_BASE, e.TASA_CLIENTE, e.TASA_DOLAR,"
               " e.NUMERO_COTIZACION FROM bench_cz_enc e, c"
               " WHERE e.CODIGO_EMPRESA = 'BCZ' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_COTIZACION = %1;"
               "INSERT INTO bench_cz_pdet (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,"
               " CANTIDAD_UM, CANTIDAD_ST, PRECIO_BASE, IVA_EN_PRECIO, PRECIO_COTIZADO, PRECIO_UM, DESCUENTO_PRODUCTO,"
               " PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA,"
               " VALOR_TOTAL)"
               " SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, (SELECT numero FROM bench_cz_correlativo WHERE tipo = 'P'),"
               " d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CORR_INGRESO, d.CANTIDAD_UM, d.CANTIDAD_ST, d.PRECIO_BASE, d.IVA_EN_PRECIO,"
               " 'S', d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA, d.VALOR_BRUTO, d.VALOR_DESCUENTO_P,"
               " d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA, d.VALOR_TOTAL FROM bench_cz_det d"
               " WHERE d.CODIGO_EMPRESA = 'BCZ' AND d.CODIGO_SUCURSAL = 'S1' AND d.NUMERO_COTIZACION = %1"
               " ORDER BY d.CORR_INGRESO;"
               "UPDATE bench_cz_penc p SET (MONTO_BRUTO, MONTO_NETO, MONTO_IVA, MONTO_TOTAL) ="
               " (SELECT sum(VALOR_BRUTO), sum(VALOR_NETO), sum(VALOR_IVA), sum(VALOR_TOTAL) FROM bench_cz_pdet d"
               " WHERE d.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = p.CODIGO_SUCURSAL"
               " AND d.NUMERO_PEDIDO = p.NUMERO_PEDIDO)"
               " WHERE p.CODIGO_EMPRESA = 'BCZ' AND p.CODIGO_SUCURSAL = 'S1'"
               " AND p.NUMERO_PEDIDO = (SELECT numero FROM bench_cz_correlativo WHERE tipo = 'P');"
               "UPDATE bench_cz_enc e SET ESTADO_COTIZACION = 'P',"
               " NUMERO_PEDIDO = (SELECT numero FROM bench_cz_correlativo WHERE tipo = 'P')"
               " WHERE e.CODIGO_EMPRESA = 'BCZ' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_COTIZACION = %1;"
               "COMMIT;")
        .arg(n);
}

} // namespace

// Returns 2 when the server is not available, 1 when a step fails or a ratio is over the goal, and
// 0 when all four measurements are within it.
int main()
{
    if (!Servidor_bench())
        return 2;
    // Unlike a load with triggers switched off, this one runs with them active, so the INSERTs in
    // DATOS go from parent to child: company, branch and currency come before what refers to them,
    // and products before their prices.
    PGconn* c = Conecta_con_datos(DATOS);
    // Each pair is a real table and the copy that stands against it; the names on the right are
    // the ones written in Guarda_directo and Convierte_directo. The counter needs both of its rows
    // from the start, 'C' for quotations and 'P' for orders, since an UPDATE on a missing row
    // would change nothing and give no number. Starting from 0, the first number taken is 1.
    if (!c
        || !Crea_anclas(c,
                        {{"fa_cotizacion_enc", "bench_cz_enc"},
                         {"fa_cotizacion_det", "bench_cz_det"},
                         {"fa_pedido_enc", "bench_cz_penc"},
                         {"fa_pedido_det", "bench_cz_pdet"}},
                        "CREATE TABLE bench_cz_correlativo (tipo char(1) PRIMARY KEY, numero integer NOT NULL);"
                        "INSERT INTO bench_cz_correlativo VALUES ('C', 0), ('P', 0)"))
        return 1;

    bool dentro = true;
    const auto informa = [&](const char* que, int lineas, const Medidas_ancla& m) {
        // The call stands to the left of && on purpose: the other way round, one missed goal would
        // stop the later measurements from being reported. Once false, dentro stays false. The
        // label reads, for example, "20 lines, save".
        dentro = Informa_ancla("bench_Cotizacion", QStringLiteral("%1 lines, %2").arg(lineas).arg(QLatin1String(que)), m, META)
                 && dentro;
    };
    // One sequence for all the real saves, at both sizes and in both timings, so no quotation
    // number is used twice. It is increased before use, so the first quotation is number 1.
    int siguiente = 0;
    // The larger size is also the number of products in DATOS, one line per product; a bigger one
    // would need more products and prices there.
    for (const int lineas : {20, 200}) {
        // The quotations each round saved, converted by the same round afterwards.
        std::vector<int> numeros(VUELTAS + 1);
        // Kept apart because the two are measured in separate runs: first the saves of this size,
        // later their conversions.
        Medidas_ancla guarda, conversion;
        if (!Mide_con_anclas(
                c, VUELTAS,
                [&](int vuelta) {
                    // The number is recorded here and read by the bare save of the same round, so
                    // the form's save has to run first in a round. The list has one place more
                    // than VUELTAS, which leaves room for rounds counted from 0 or from 1.
                    numeros[vuelta] = ++siguiente;
                    return Ejecuta(c, Guarda(numeros[vuelta], lineas));
                },
                [&](int vuelta) { return Ejecuta(c, Guarda_directo(numeros[vuelta], lineas)); }, guarda))
            return 1;
        informa("save", lineas, guarda);
        // For information: the same saves by a call of the single line save each, which leave the
        // same lines.
        double unaPorLinea = 0, formas = 0;
        // They keep the number of the last quotation saved in each way, the pair that is compared
        // below. These quotations do not go into numeros, so the conversion leaves them alone.
        int porLinea = 0, juntas = 0;
        if (!Mide_a_turnos(
                VUELTAS, [&](int) { return Ejecuta(c, Guarda(porLinea = ++siguiente, lineas, true)); },
                [&](int) { return Ejecuta(c, Guarda(juntas = ++siguiente, lineas)); }, unaPorLinea, formas))
            return 1;
        // One EXCEPT checks both directions. The last column is true on the left for the line by
        // line quotation and on the right for the one saved at once, so each row can be cancelled
        // only by an equal row of the other quotation. If P5 had another price in one of them, its
        // row would remain and the exception would be raised. CORR_INGRESO is among the columns,
        // so the order of the lines has to agree too. This runs outside the timed rounds.
        if (!Ejecuta(c, QStringLiteral("DO $$ BEGIN IF EXISTS (SELECT CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM,"
                                       " PRECIO_BASE, PRECIO_UM, VALOR_TOTAL, NUMERO_COTIZACION = %1 FROM FA_COTIZACION_DET"
                                       " WHERE CODIGO_EMPRESA = 'BCZ' AND NUMERO_COTIZACION IN (%1, %2)"
                                       " EXCEPT SELECT CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, PRECIO_BASE,"
                                       " PRECIO_UM, VALOR_TOTAL, NUMERO_COTIZACION <> %1 FROM FA_COTIZACION_DET"
                                       " WHERE CODIGO_EMPRESA = 'BCZ' AND NUMERO_COTIZACION IN (%1, %2))"
                                       " THEN RAISE EXCEPTION 'the saves at once and line by line left different lines'; END IF;"
                                       " END $$")
                                    .arg(porLinea)
                                    .arg(juntas)))
            return 1;
        // These two times have no bare counterpart and do not touch dentro, so they cannot change
        // the exit code.
        std::printf("bench_Cotizacion: %4d lines: a call per line %.2f ms, the form's save %.2f ms (for information)\n", lineas,
                    unaPorLinea, formas);
        // A second set of rounds over the same numbers: quotation numeros[vuelta] exists in the
        // real tables and in the copies, saved by both sides above. Each side converts its own, so
        // this must come after the saves and can be done once per quotation.
        if (!Mide_con_anclas(
                c, VUELTAS,
                [&](int vuelta) {
                    // A single call with no BEGIN or COMMIT around it, so it is a transaction of
                    // its own; the bare side has to open and close one because it needs several
                    // statements.
                    return Ejecuta(c, QStringLiteral("SELECT * FROM fa_cotizacion_a_pedido('BCZ', 'S1', %1)").arg(numeros[vuelta]));
                },
                [&](int vuelta) { return Ejecuta(c, Convierte_directo(numeros[vuelta])); }, conversion))
            return 1;
        informa("conversion", lineas, conversion);
    }
    // Comes before PQfinish because it works through the same connection, and after both sizes
    // because they share the copies and the counter.
    Borra_anclas(c);
    PQfinish(c);
    return dentro ? 0 : 1;
}
