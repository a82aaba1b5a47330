// A day of the sales register of 20 and of 200 lines saved as the register window sends it (one
// transaction: the header, a sheet taken, the lines in one call that prices the day and makes its
// total), then authorised (one call of tmp_autoriza_venta: the day's lock and checks, the pricing
// again, the exit movement over the warehouse's locations through the engine with the ledger and
// costs, the reference, the lines' costs, the state and the day summary). Against bare statements that leave the same rows (lines, totals, movement, ledger,
// reference, summary) in copies of the tables with the same keys and no trigger (bench_comun.h). The
// goal: each takes at most 1.5 times as long.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QString>
#include <QStringList>

#include <cstdio>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

constexpr int VUELTAS = 7;
constexpr double META = 1.5;

// Company BRV with branch S1 and its warehouse B1 (location U1 holding 100 000 of each product),
// IVA 12 %, 200 products priced by a list with VAT included, the register's counter at level PUB;
// wide working periods (a round is a day).
const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1, 1)"
    " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_ADM = 1;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BRV', 'Bench registro', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('BRV', 'S1', 'Uno');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('BRV', 'GTQ', 'Quetzal', 'Q', 1), ('BRV', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('BRV', 'GTQ', 'USD');"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('BRV', 'IVA', 'IVA', 12);"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
    " SUGERENCIA_DE_COMPRA) VALUES ('BRV', 'SVT', 'Salida por ventas', 'S', 0), ('BRV', 'ENT', 'Entrada', 'E', 0);"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
    " COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL, HOLGURA_TRABAJO)"
    " VALUES ('BRV', 'IVA', 'M', 'N', 'SVT', 'A', 'R', 100, 'S', 400);"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF, HOLGURA_TRABAJO)"
    " VALUES ('BRV', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I', 400);"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('BRV', 'PUB', 'Público', 10);"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('BRV', 'V1', 'Vendedor');"
    "INSERT INTO TMP_PARAMETRO (CODIGO_EMPRESA, SAL_VTA, VENDEDOR_REGISTRO) VALUES ('BRV', 'SVT', 'V1');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('BRV', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('BRV', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('BRV', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('BRV', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('BRV', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BRV', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 200) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BRV', 'P' || i, 'UNI', 'Unidad', 1, 'A' FROM generate_series(1, 200) i;"
    "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
    " VALUES ('BRV', 'L1', 'General', '2024-01-01', 'S');"
    "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('BRV', 'L1', 'S1');"
    "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) SELECT 'BRV', 'L1', 'GTQ', 'P' || i, 'UNI', 'PUB', 10 + i * 0.37"
    " FROM generate_series(1, 200) i;"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('BRV', 'B1', 'Uno');"
    "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('BRV', 'B1', 'S1');"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('BRV', 'B1', 'U1', 'Uno');"
    "SELECT in_movimiento_nuevo('BRV', 'B1', 'ENT', current_date - 40, NULL, 'Inicial',"
    " ARRAY(SELECT ROW('U1', 'P' || i, 'UNI', 100000)::in_linea_movimiento FROM generate_series(1, 200) i), 0, true,"
    " ARRAY(SELECT 4 + i * 0.1 FROM generate_series(1, 200) i), NULL);"
    "CALL abc_tmp_corr_hoja_vta(1, 'BRV', 'S1', 'PUB', 0);"
    "ANALYZE;";

// The days of the rounds follow one another after the opening stock, as a branch enters each
// day's register in turn (none dated before the registers already authorised).
QString Fecha(int dia)
{
    return QStringLiteral("(current_date - 20 + %1)").arg(dia);
}

// The window's save of day `dia` with its lines, then its authorisation.
QString Registra(int dia, int lineas)
{
    const QString f = Fecha(dia);
    QString sql = QStringLiteral("BEGIN; CALL abc_tmp_hoja_ctrl_enc(1, 'BRV', 'S1', %1, 'B1', 'Día', 7.75, 1000, 0, 0, 0, 0, 0);"
                                 "SELECT * FROM tmp_toma_hoja('BRV', 'S1', %1);")
                      .arg(f);
    QStringList secuencias, productos, cantidades;
    for (int i = 1; i <= lineas; ++i) {
        secuencias << QString::number(i);
        productos << QStringLiteral("'P%1'").arg(i);
        cantidades << QString::number(2 + i % 4);
    }
    sql += QStringLiteral("CALL tmp_hoja_ctrl_lineas('BRV', 'S1', %1, ARRAY[%2], ARRAY[%3]::bpchar[], array_fill('UNI'::bpchar, ARRAY[%4]),"
                          " ARRAY[%5]::numeric[], array_fill('V1'::bpchar, ARRAY[%4]), true);")
               .arg(f, secuencias.join(QLatin1Char(',')), productos.join(QLatin1Char(',')), QString::number(lineas),
                    cantidades.join(QLatin1Char(',')));
    return sql + QStringLiteral("COMMIT; SELECT * FROM tmp_autoriza_venta('BRV', 'S1', %1);").arg(f);
}

// The prices of the day's lines (%1) from the list, each line written only when its figures change:
// the save's pricing, and the authorisation's, which prices the day again and finds them unchanged.
const char* PRECIA_DIRECTO =
    "UPDATE bench_rv_det d SET PRECIO_VENTA = l.PRECIO_VENTA, TOTAL_LINEA = d.CANTIDAD_VENTA_UM * l.PRECIO_VENTA,"
    " VALOR_NETO = round(d.CANTIDAD_VENTA_UM * l.PRECIO_VENTA / 1.12, 2),"
    " VALOR_BRUTO = round(d.CANTIDAD_VENTA_UM * l.PRECIO_VENTA / 1.12, 2),"
    " VALOR_IVA = d.CANTIDAD_VENTA_UM * l.PRECIO_VENTA - round(d.CANTIDAD_VENTA_UM * l.PRECIO_VENTA / 1.12, 2)"
    " FROM GN_LISTA_PRECIO_DET l WHERE d.CODIGO_EMPRESA = 'BRV' AND d.CODIGO_SUCURSAL = 'S1' AND d.FECHA_VENTA = %1"
    " AND l.CODIGO_EMPRESA = 'BRV' AND l.CODIGO_LISTA = 'L1' AND l.CODIGO_MONEDA = 'GTQ'"
    " AND l.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND l.CODIGO_UM = d.CODIGO_UM AND l.CODIGO_NIVEL_PRECIO = 'PUB'"
    " AND (d.PRECIO_VENTA, d.TOTAL_LINEA, d.VALOR_NETO) IS DISTINCT FROM"
    " (l.PRECIO_VENTA, d.CANTIDAD_VENTA_UM * l.PRECIO_VENTA, round(d.CANTIDAD_VENTA_UM * l.PRECIO_VENTA / 1.12, 2));";

// The same rows by bare statements, in the same steps: the header, the sheet and its counter, the
// lines in one statement, the prices and the total; then the prices again, the movement, its lines
// with their cost, the ledger, the reference, the lines' cost, the state and the summary.
QString Registra_directo(int dia, int lineas)
{
    const QString f = Fecha(dia);
    QString sql = QStringLiteral("BEGIN; INSERT INTO bench_rv_enc (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, CODIGO_BODEGA,"
                                 " OBS_DIA, TASA_DOLAR, MNT_EFECTIVO) VALUES ('BRV', 'S1', %1, 'B1', 'Día', 7.75, 1000);"
                                 "WITH c AS (UPDATE bench_rv_corr SET ULTIMA_HOJA_CTRL = ULTIMA_HOJA_CTRL + 1"
                                 " WHERE CODIGO_EMPRESA = 'BRV' AND CODIGO_SUCURSAL = 'S1' RETURNING ULTIMA_HOJA_CTRL)"
                                 " INSERT INTO bench_rv_num SELECT 'BRV', 'S1', %1, ULTIMA_HOJA_CTRL FROM c;")
                      .arg(f);
    QStringList filas;
    for (int i = 1; i <= lineas; ++i)
        filas << QStringLiteral("('BRV', 'S1', %1, %2, 'P%2', 'UNI', 'V1', %3, %3)").arg(f).arg(i).arg(2 + i % 4);
    sql += QStringLiteral("INSERT INTO bench_rv_det (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, SECUENCIA, CODIGO_PRODUCTO,"
                          " CODIGO_UM, CODIGO_VENDEDOR, CANTIDAD_VENTA_UM, CANTIDAD_ST) VALUES ")
           + filas.join(QStringLiteral(", ")) + QLatin1Char(';');
    sql += (QString::fromLatin1(PRECIA_DIRECTO) + QStringLiteral(
               "UPDATE bench_rv_enc e SET TOTAL_DET = (SELECT sum(TOTAL_LINEA) FROM bench_rv_det d WHERE d.CODIGO_EMPRESA = 'BRV'"
               " AND d.CODIGO_SUCURSAL = 'S1' AND d.FECHA_VENTA = %1)"
               " WHERE e.CODIGO_EMPRESA = 'BRV' AND e.CODIGO_SUCURSAL = 'S1' AND e.FECHA_VENTA = %1;"
               "COMMIT;"
               "BEGIN;")
           + QString::fromLatin1(PRECIA_DIRECTO)
           + QStringLiteral(
               "INSERT INTO bench_rv_menc (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
               " FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO)"
               " SELECT 'BRV', 'B1', 'SVT', coalesce(max(NUMERO_MOVIMIENTO), 0) + 1, %1, %1, 'Registro de ventas', 'A'"
               " FROM bench_rv_menc;"
               "INSERT INTO bench_rv_mdet (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,"
               " CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM, SALIDA_ST, COSTO_UNITARIO_ST, COSTO_TOTAL_MOV)"
               " SELECT 'BRV', 'B1', 'SVT', (SELECT max(NUMERO_MOVIMIENTO) FROM bench_rv_menc), 'U1', d.CODIGO_PRODUCTO,"
               " d.CODIGO_UM, d.CANTIDAD_VENTA_UM, d.CANTIDAD_ST, b.COSTO_BP, d.CANTIDAD_ST * b.COSTO_BP"
               " FROM bench_rv_det d JOIN bench_rv_bp b ON b.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND b.CODIGO_BODEGA = 'B1'"
               " AND b.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO"
               " WHERE d.CODIGO_EMPRESA = 'BRV' AND d.CODIGO_SUCURSAL = 'S1' AND d.FECHA_VENTA = %1;"
               "UPDATE bench_rv_up u SET DISPONIBLE_UP = u.DISPONIBLE_UP - d.CANTIDAD_ST FROM bench_rv_det d"
               " WHERE d.CODIGO_EMPRESA = 'BRV' AND d.CODIGO_SUCURSAL = 'S1' AND d.FECHA_VENTA = %1"
               " AND u.CODIGO_EMPRESA = 'BRV' AND u.CODIGO_BODEGA = 'B1' AND u.CODIGO_UBICA = 'U1'"
               " AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO;"
               "UPDATE bench_rv_bp b SET DISPONIBLE_BP = b.DISPONIBLE_BP - d.CANTIDAD_ST FROM bench_rv_det d"
               " WHERE d.CODIGO_EMPRESA = 'BRV' AND d.CODIGO_SUCURSAL = 'S1' AND d.FECHA_VENTA = %1"
               " AND b.CODIGO_EMPRESA = 'BRV' AND b.CODIGO_BODEGA = 'B1' AND b.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO;"
               "INSERT INTO bench_rv_mref (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
               " TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2)"
               " SELECT 'BRV', 'B1', 'SVT', max(NUMERO_MOVIMIENTO), 'RV', 'S1', to_char(%1, 'MM/DD/YYYY') FROM bench_rv_menc;"
               "UPDATE bench_rv_det d SET COSTO_ST = b.COSTO_BP FROM bench_rv_bp b"
               " WHERE d.CODIGO_EMPRESA = 'BRV' AND d.CODIGO_SUCURSAL = 'S1' AND d.FECHA_VENTA = %1"
               " AND b.CODIGO_EMPRESA = 'BRV' AND b.CODIGO_BODEGA = 'B1' AND b.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO;"
               "UPDATE bench_rv_enc e SET ESTADO_VENTA = 'A', USUARIO_AUTORIZACION = 'bench', FECHA_AUTORIZACION = localtimestamp(0)"
               " WHERE e.CODIGO_EMPRESA = 'BRV' AND e.CODIGO_SUCURSAL = 'S1' AND e.FECHA_VENTA = %1;"
               "INSERT INTO bench_rv_res (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR,"
               " CANTIDAD_ST, VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, VALOR_NETO_DOLAR, COSTO_VENTA)"
               " SELECT 'BRV', 'S1', %1, 'RV', d.CODIGO_PRODUCTO, d.CODIGO_VENDEDOR, sum(d.CANTIDAD_ST), sum(d.VALOR_BRUTO),"
               " sum(d.VALOR_DESCUENTO), sum(d.VALOR_NETO), sum(d.VALOR_IVA), sum(d.TOTAL_LINEA), sum(round(d.VALOR_NETO / 7.75, 4)),"
               " sum(d.COSTO_ST * d.CANTIDAD_ST) FROM bench_rv_det d"
               " WHERE d.CODIGO_EMPRESA = 'BRV' AND d.CODIGO_SUCURSAL = 'S1' AND d.FECHA_VENTA = %1"
               " GROUP BY d.CODIGO_PRODUCTO, d.CODIGO_VENDEDOR;")
           + Directo_kardex("bench_rv_kl", "bench_rv_menc", "bench_rv_mdet", "bench_rv_bp",
                            QStringLiteral("d.CODIGO_EMPRESA = 'BRV' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'SVT'"
                                           " AND d.NUMERO_MOVIMIENTO = (SELECT max(NUMERO_MOVIMIENTO) FROM bench_rv_menc)"))
           + QStringLiteral("COMMIT;"))
               .arg(f);
    return sql;
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 2;
    PGconn* c = Conecta_con_datos(DATOS);
    if (!c
        || !Crea_anclas(c, {{"tmp_hoja_ctrl_enc", "bench_rv_enc"},
                            {"tmp_hoja_ctrl_det", "bench_rv_det"},
                            {"tmp_hoja_ctrl_num", "bench_rv_num"},
                            {"tmp_corr_hoja_vta", "bench_rv_corr"},
                            {"in_movimiento_enc", "bench_rv_menc"},
                            {"in_movimiento_det", "bench_rv_mdet"},
                            {"in_kardex_linea", "bench_rv_kl"},
                            {"in_movimiento_referencia", "bench_rv_mref"},
                            {"in_ubicacion_producto", "bench_rv_up"},
                            {"in_bodega_producto", "bench_rv_bp"},
                            {"fa_resumendia_pr", "bench_rv_res"}}))
        return 1;

    bool dentro = true;
    int dia = 0;
    for (const int lineas : {20, 200}) {
        Medidas_ancla m;
        if (!Mide_con_anclas(
                c, VUELTAS, [&](int) { return Ejecuta(c, Registra(++dia, lineas)); },
                [&](int) { return Ejecuta(c, Registra_directo(dia, lineas)); }, m))
            return 1;
        dentro = Informa_ancla("bench_Registro_ventas", QStringLiteral("%1 lines, save and authorisation").arg(lineas), m, META)
                 && dentro;
    }
    Borra_anclas(c);
    PQfinish(c);
    return dentro ? 0 : 1;
}
