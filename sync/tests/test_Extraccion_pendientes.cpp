// The end of day's extraction on a till that kept years of sent sales, counts, receipts, vouchers
// and customers: each statement of mode 3 finds what is still to send through an index and reads
// only those rows and their children, however many sent rows the till keeps (none is deleted for it).
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"
#include "Tablas_fin_dia.h"

namespace prueba_Extraccion_pendientes {

namespace {

constexpr int ENVIADAS = 40000;

// Company EXT, branch S1, point P1: 40 000 sent sales (25 a day for four and a half years) and 5
// not yet sent, each with three lines, a reservation, a card and sub-codes, and every tenth (and
// each unsent one) a cheque, other payment, remark, discount device and goods taken back; a count a
// day with its deposit, the last not yet sent; 20 000 receipts in the counts; 5 000 sent vouchers
// and 2 unsent, with their lines; 20 000 customers, 3 to send. Written without the triggers (the
// rows as the till's own saves leave them), then analysed as the server's autovacuum would.
const char* const TILL = R"SQL(
SET session_replication_role = replica;
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO,
                          IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST,
                          PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL, MONEDA_BASE, MONEDA_DOLAR)
VALUES ('EXT', 'Extracción', '1', 'S1', 'Uno', 12, 'S', 'P', 'N', 'N', 'UNI', 100, 'S', 'GTQ', 'USD');
INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA,
                            ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA,
                            MONTO_TOTAL, CORRELATIVO_CUADRE, ACTUALIZADO_A_CENTRAL)
SELECT 'EXT', 'S1', s, 'P1', DATE '2021-06-01' + s / 25, 'F', 'PV', s, 'CF', 'V1', 'GTQ', 10, 1 + s / 25,
       CASE WHEN s > :enviadas THEN 0 ELSE 1 END
  FROM generate_series(1, :enviadas + 5) s;
CREATE TEMPORARY TABLE ventas AS
SELECT s, s % 10 = 1 OR s > :enviadas AS otras FROM generate_series(1, :enviadas + 5) s;
INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,
                            CANTIDAD_UM, CANTIDAD_ST)
SELECT 'EXT', 'S1', s, 'P' || k, 'UNI', k, 1, 1 FROM ventas, generate_series(1, 3) k;
INSERT INTO PV_FACTURA_DET_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                      SUBCODIGO_PRODUCTO, CANTIDAD_UM)
SELECT 'EXT', 'S1', s, 'P1', 'UNI', 'T1', 1 FROM ventas;
INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
SELECT 'EXT', 'S1', s, 'B1', 'U1', 'P1', 'UNI', 'UNI', 1, 1 FROM ventas;
INSERT INTO PV_FACTURA_RESERVA_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                          CODIGO_PRODUCTO, CODIGO_UM, SUBCODIGO_PRODUCTO, RESERVA_UM, RESERVA_ST)
SELECT 'EXT', 'S1', s, 'B1', 'U1', 'P1', 'UNI', 'T1', 1, 1 FROM ventas;
INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, SECUENCIA_TC, NUMERO_TC, MONTO_TC)
SELECT 'EXT', 'S1', s, 1, '4111', 10 FROM ventas;
INSERT INTO PV_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BANCO, SERIE_CHEQUE,
                               NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE)
SELECT 'EXT', 'S1', s, 'BA', 'A', s, DATE '2021-06-01', 1 FROM ventas WHERE otras;
INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, MONTO_OTRO)
SELECT 'EXT', 'S1', s, 'OT', 1, 1 FROM ventas WHERE otras;
INSERT INTO PV_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, OBSERVACION_FACTURA)
SELECT 'EXT', 'S1', s, 'Nota' FROM ventas WHERE otras;
INSERT INTO PV_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_DESCUENTO)
SELECT 'EXT', 'S1', s, 'TARJETA' FROM ventas WHERE otras;
INSERT INTO PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                   CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)
SELECT 'EXT', 'S1', s, 'P2', 'UNI', 'B1', 'U1', 1, 100, 'DEV' FROM ventas WHERE otras;
INSERT INTO PV_FACTURA_DEVOLUCION_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                             CODIGO_BODEGA, CODIGO_UBICA, SUBCODIGO_PRODUCTO, CANTIDAD_UM)
SELECT 'EXT', 'S1', s, 'P2', 'UNI', 'B1', 'U1', 'T1', 1 FROM ventas WHERE otras;
INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,
                                   USUARIO_LIQUIDACION, FECHA_LIQUIDACION, ACTUALIZADO_A_CENTRAL)
SELECT 'EXT', 'S1', 'P1', 'GTQ', c, 'cajero', TIMESTAMP '2021-06-01 20:00' + c * INTERVAL '1 day',
       CASE WHEN c > :enviadas / 25 THEN 0 ELSE 1 END
  FROM generate_series(1, :enviadas / 25 + 1) c;
INSERT INTO PV_PUNTO_VENTA_DEPOSITO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE)
SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE FROM PV_PUNTO_VENTA_CUADRE;
INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_INGRESO_ORIGEN, MONTO_EFECTIVO,
                                MONTO_TOTAL, ESTADO_RECIBO, CORRELATIVO_CUADRE_REG)
SELECT 'EXT', 'S1', r, r * 2, 5, 5, 'A', 1 + r * 2 / 25 FROM generate_series(1, :enviadas / 2 + 2) r;
INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, ESTADO_VALE,
                             ACTUALIZADO_A_CENTRAL)
SELECT 'EXT', 'S1', v, DATE '2021-06-01' + v / 3, 1, 'A', CASE WHEN v > 5000 THEN 0 ELSE 1 END
  FROM generate_series(1, 5002) v;
INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                             CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)
SELECT 'EXT', 'S1', v, 'P1', 'UNI', 'B1', 'U1', 1, 100, 'DEV' FROM generate_series(1, 5002) v;
INSERT INTO PV_VALE_DEV_DET_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM,
                                       CODIGO_BODEGA, CODIGO_UBICA, SUBCODIGO_PRODUCTO, CANTIDAD_UM)
SELECT 'EXT', 'S1', v, 'P1', 'UNI', 'B1', 'U1', 'T1', 1 FROM generate_series(1, 5002) v;
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, ACTUALIZAR_REGISTRO)
SELECT 'EXT', 'N' || c, c, 'Cliente ' || c, CASE WHEN c > 20000 THEN 1 ELSE 0 END FROM generate_series(1, 20003) c;
SET session_replication_role = origin;
ANALYZE;
)SQL";

// The tables that grow with the till's history.
const QSet<QString> CRECEN = {
    QStringLiteral("pv_factura_enc"), QStringLiteral("pv_factura_det"), QStringLiteral("pv_factura_det_subcodigo"),
    QStringLiteral("pv_factura_reserva"), QStringLiteral("pv_factura_reserva_subcodigo"), QStringLiteral("pv_factura_tc"),
    QStringLiteral("pv_factura_cheque"), QStringLiteral("pv_factura_otros"), QStringLiteral("pv_factura_obs"),
    QStringLiteral("pv_factura_descuento"), QStringLiteral("pv_factura_devolucion"),
    QStringLiteral("pv_factura_devolucion_subcodigo"), QStringLiteral("pv_punto_venta_cuadre"),
    QStringLiteral("pv_punto_venta_deposito"), QStringLiteral("pv_recibo_caja_enc"), QStringLiteral("pv_vale_dev_enc"),
    QStringLiteral("pv_vale_dev_det"), QStringLiteral("pv_vale_dev_det_subcodigo"), QStringLiteral("pv_cliente")};

// What a plan read of the growing tables: the rows each scan of them returned or threw away, over
// all its loops, the scans that read a whole table, and the indexes it went by.
struct Lectura {
    double filas = 0;
    QStringList completas;
    QSet<QString> indices;
};

void Recorre(const QJsonObject& nodo, Lectura& l)
{
    const QString tabla = nodo.value(QStringLiteral("Relation Name")).toString().toLower();
    if (CRECEN.contains(tabla)) {
        const double vueltas = nodo.value(QStringLiteral("Actual Loops")).toDouble();
        l.filas += vueltas
                   * (nodo.value(QStringLiteral("Actual Rows")).toDouble()
                      + nodo.value(QStringLiteral("Rows Removed by Filter")).toDouble()
                      + nodo.value(QStringLiteral("Rows Removed by Index Recheck")).toDouble());
        if (nodo.value(QStringLiteral("Node Type")).toString() == QLatin1String("Seq Scan"))
            l.completas << tabla;
    }
    if (nodo.contains(QStringLiteral("Index Name")))
        l.indices << nodo.value(QStringLiteral("Index Name")).toString().toLower();
    for (const QJsonValue& hijo : nodo.value(QStringLiteral("Plans")).toArray())
        Recorre(hijo.toObject(), l);
}

} // namespace

// Each statement of the extraction, on the filled till: no growing table read whole, at most a few
// hundred of their rows read (the till keeps over 400 000), the unsent sales found through their
// partial index, and the rows still to send all returned.
TEST(ExtraccionPendientes, CadaSentenciaLeeSoloLoPendiente)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QString::fromUtf8(TILL).replace(QStringLiteral(":enviadas"), QString::number(ENVIADAS)),
                                bd.punto_venta()));
    // The rows each file must hold: the unsent sales' (5, three lines each), the unsent count and
    // its deposit, the 2 unsent vouchers with the goods taken back, the 3 customers, the 1 number range (none here).
    const QHash<QString, int> esperadas = {
        {QStringLiteral("TM_FA_CLIENTE"), 3},           {QStringLiteral("TM_FA_FACTURA_CHEQUE"), 5},
        {QStringLiteral("TM_FA_FACTURA_DESCUENTO"), 5}, {QStringLiteral("TM_FA_FACTURA_DET"), 15},
        {QStringLiteral("TM_FA_FACTURA_DET_SUBCODIGO"), 5},
        {QStringLiteral("TM_FA_FACTURA_DEVOLUCION"), 5 + 2},
        {QStringLiteral("TM_FA_FACTURA_DEVOLUCION_SUBCODIGO"), 5 + 2},
        {QStringLiteral("TM_FA_FACTURA_ENC"), 5},       {QStringLiteral("TM_FA_FACTURA_OBS"), 5},
        {QStringLiteral("TM_FA_FACTURA_OTROS"), 5},     {QStringLiteral("TM_FA_FACTURA_RESERVA"), 5},
        {QStringLiteral("TM_FA_FACTURA_RESERVA_SUBCODIGO"), 5},
        {QStringLiteral("TM_FA_FACTURA_TC"), 5},        {QStringLiteral("TM_FA_PUNTO_VENTA_CUADRE"), 1},
        {QStringLiteral("TM_FA_PUNTO_VENTA_DEPOSITO"), 1},
        {QStringLiteral("TM_FA_SERIE_CORRELATIVO"), 0}};
    Conexion caja(bd.punto_venta());
    ASSERT_TRUE(caja.lista());
    const QList<Extracto_fin> extractos = Extractos_fin_dia(true);
    ASSERT_EQ(extractos.size(), esperadas.size());
    for (const Extracto_fin& x : extractos) {
        const std::string tabla = x.tabla.tabla.toStdString();
        ASSERT_TRUE(esperadas.contains(x.tabla.tabla)) << tabla;
        ASSERT_TRUE(caja.ejecuta(("SELECT count(*) FROM (" + x.consulta + QStringLiteral(") x")).toStdString()))
            << tabla << ": " << caja.error;
        EXPECT_EQ(caja.valor, std::to_string(esperadas.value(x.tabla.tabla))) << tabla;

        ASSERT_TRUE(caja.ejecuta("EXPLAIN (ANALYZE, FORMAT JSON) " + x.consulta.toStdString())) << tabla << ": " << caja.error;
        const QJsonArray plan = QJsonDocument::fromJson(QByteArray::fromStdString(caja.valor)).array();
        ASSERT_EQ(plan.size(), 1) << tabla;
        Lectura l;
        Recorre(plan.at(0).toObject().value(QStringLiteral("Plan")).toObject(), l);
        EXPECT_TRUE(l.completas.isEmpty()) << tabla << " reads whole: " << l.completas.join(QStringLiteral(", ")).toStdString()
                                           << "\n" << caja.valor;
        EXPECT_LE(l.filas, 200) << tabla << " reads " << l.filas << " rows of the till's history\n" << caja.valor;
        if (x.consulta.contains(QLatin1String("PV_FACTURA_ENC e"))) {
            EXPECT_TRUE(l.indices.contains(QStringLiteral("ix_pv_factura_enc_pendiente"))) << tabla << "\n" << caja.valor;
        }
    }
    // Nothing sent was deleted for it.
    EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 1"),
                                   bd.punto_venta()),
              QString::number(ENVIADAS));
}

} // namespace prueba_Extraccion_pendientes
