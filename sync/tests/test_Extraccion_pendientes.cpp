// The end of day's extraction on a till that kept years of sent sales, counts, receipts, vouchers
// and customers: each statement of mode 3 finds what is still to send through an index and reads
// only those rows and their children, however many sent rows the till keeps (none is deleted for it).
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Caja_con_historia.h"
#include "ConexionPrueba.h"
#include "Tablas_fin_dia.h"

namespace prueba_Extraccion_pendientes {

namespace {

// Four and a half years of 25 sales a day, and a busy day's 300 not yet sent (12 days of counts).
constexpr int ENVIADAS = 40000;
constexpr int PENDIENTES = 300;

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

// A plan's figures, each checked: no growing table read whole, no more of their rows read than a
// few for each row returned and each unsent sale (the till keeps over 400 000), and the unsent sales
// found through their partial index when the statement reads them.
void Revisa_plan(Conexion& caja, const QString& sentencia, int filas, const std::string& que)
{
    ASSERT_TRUE(caja.ejecuta("EXPLAIN (ANALYZE, FORMAT JSON) " + sentencia.toStdString())) << que << ": " << caja.error;
    const QJsonArray plan = QJsonDocument::fromJson(QByteArray::fromStdString(caja.valor)).array();
    ASSERT_EQ(plan.size(), 1) << que;
    Lectura l;
    Recorre(plan.at(0).toObject().value(QStringLiteral("Plan")).toObject(), l);
    EXPECT_TRUE(l.completas.isEmpty()) << que << " reads whole: " << l.completas.join(QStringLiteral(", ")).toStdString()
                                       << "\n" << caja.valor;
    EXPECT_LE(l.filas, 3 * (filas + PENDIENTES) + 50) << que << " reads " << l.filas << " rows of the till's history for "
                                                      << filas << "\n" << caja.valor;
    if (sentencia.contains(QLatin1String("pv_fin_dia_tm_fa_factura")))
        EXPECT_TRUE(l.indices.contains(QStringLiteral("ix_pv_factura_enc_pendiente"))) << que << "\n" << caja.valor;
}

class ExtraccionPendientes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        llena = bd.superusuario(Caja_con_historia(ENVIADAS, PENDIENTES, 25), bd.punto_venta());
    }
    void SetUp() override { ASSERT_TRUE(llena); }
    static bool llena;
};
bool ExtraccionPendientes::llena = false;

} // namespace

// Each statement of the extraction, on the filled till, read no more than what it sends, and the
// rows still to send all returned.
TEST_F(ExtraccionPendientes, CadaSentenciaLeeSoloLoPendiente)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // The rows each file must hold: the unsent sales' (three lines each), the 12 unsent counts and
    // their deposits, the 2 unsent vouchers with the goods taken back, the 3 customers, no number range.
    const int p = PENDIENTES;
    const QHash<QString, int> esperadas = {
        {QStringLiteral("TM_FA_CLIENTE"), 3},           {QStringLiteral("TM_FA_FACTURA_CHEQUE"), p},
        {QStringLiteral("TM_FA_FACTURA_DESCUENTO"), p}, {QStringLiteral("TM_FA_FACTURA_DET"), 3 * p},
        {QStringLiteral("TM_FA_FACTURA_DET_SUBCODIGO"), p},
        {QStringLiteral("TM_FA_FACTURA_DEVOLUCION"), p + 2},
        {QStringLiteral("TM_FA_FACTURA_DEVOLUCION_SUBCODIGO"), p + 2},
        {QStringLiteral("TM_FA_FACTURA_ENC"), p},       {QStringLiteral("TM_FA_FACTURA_OBS"), p},
        {QStringLiteral("TM_FA_FACTURA_OTROS"), p},     {QStringLiteral("TM_FA_FACTURA_RESERVA"), p},
        {QStringLiteral("TM_FA_FACTURA_RESERVA_SUBCODIGO"), p},
        {QStringLiteral("TM_FA_FACTURA_TC"), p},        {QStringLiteral("TM_FA_PUNTO_VENTA_CUADRE"), p / 25},
        {QStringLiteral("TM_FA_PUNTO_VENTA_DEPOSITO"), p / 25},
        {QStringLiteral("TM_FA_SERIE_CORRELATIVO"), 0}};
    Conexion caja(bd.punto_venta());
    ASSERT_TRUE(caja.lista());
    const QList<Extracto_fin> extractos = Extractos_fin_dia();
    ASSERT_EQ(extractos.size(), esperadas.size());
    for (const Extracto_fin& x : extractos) {
        const std::string tabla = x.tabla.tabla.toStdString();
        ASSERT_TRUE(esperadas.contains(x.tabla.tabla)) << tabla;
        ASSERT_TRUE(caja.ejecuta(("SELECT count(*) FROM (" + x.consulta + QStringLiteral(") x")).toStdString()))
            << tabla << ": " << caja.error;
        EXPECT_EQ(caja.valor, std::to_string(esperadas.value(x.tabla.tabla))) << tabla;
        Revisa_plan(caja, x.consulta, esperadas.value(x.tabla.tabla), tabla);
    }
    // Nothing sent was deleted for it.
    EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 1"),
                                   bd.punto_venta()),
              QString::number(ENVIADAS));
}

// Once the centre posted the set, the marks of the rows it carried (the till database's own, from
// what it recorded when it made the set) read no more than those, through indexes, and mark them
// all (in a transaction rolled back). The reads are the transaction's own statistics of each table.
TEST_F(ExtraccionPendientes, CadaMarcaLeeSoloLoEnviado)
{
    Conexion caja(BaseDatosPrueba::instancia().punto_venta());
    ASSERT_TRUE(caja.lista());
    const std::string quedan = "SELECT (SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0) || ' '"
                               " || (SELECT count(*) FROM PV_PUNTO_VENTA_CUADRE WHERE ACTUALIZADO_A_CENTRAL = 0) || ' '"
                               " || (SELECT count(*) FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1) || ' '"
                               " || (SELECT count(*) FROM PV_VALE_DEV_ENC WHERE ACTUALIZADO_A_CENTRAL = 0)";
    // What the transaction read so far of the growing tables: scans of whole tables and rows.
    const std::string lecturas = "SELECT coalesce(sum(seq_scan), 0) || ' ' || coalesce(sum(seq_tup_read + coalesce(idx_tup_fetch, 0)), 0)"
                                 "  FROM pg_stat_xact_user_tables WHERE relname IN ('pv_factura_enc', 'pv_punto_venta_cuadre',"
                                 " 'pv_cliente', 'pv_vale_dev_enc')";
    ASSERT_TRUE(caja.ejecuta("BEGIN ISOLATION LEVEL REPEATABLE READ")) << caja.error;
    ASSERT_TRUE(caja.ejecuta("SELECT pv_clave_fin_dia_nueva()")) << caja.error;
    ASSERT_TRUE(caja.ejecuta(quedan)) << caja.error;
    EXPECT_EQ(caja.valor, std::to_string(PENDIENTES) + " " + std::to_string(PENDIENTES / 25) + " 3 2");
    ASSERT_TRUE(caja.ejecuta("SELECT count(*) FROM pv_fin_dia_extrae('CAJA1')")) << caja.error;
    ASSERT_TRUE(caja.ejecuta("SELECT ID_LOTE FROM PV_SINCRONIZACION_LOTE")) << caja.error;
    const std::string id = caja.valor;
    ASSERT_EQ(id.size(), 36u);
    ASSERT_TRUE(caja.ejecuta(lecturas)) << caja.error;
    const std::string antes = caja.valor;
    // The centre's answer, signed as only the centre (which holds the till's secret) could.
    ASSERT_TRUE(caja.ejecuta("SELECT pv_fin_dia_acuse('" + id + "', 'REGISTRADO', 'CAJA1', 'hoy',"
                             " encode(hmac(convert_to(pv_fin_dia_texto_acuse('REGISTRADO', '" + id + "', 'CAJA1', 'hoy'),"
                             " 'UTF8'), (SELECT CLAVE FROM PV_SINCRONIZACION_CLAVE), 'sha256'), 'hex'))"))
        << caja.error;
    EXPECT_EQ(caja.valor, "REGISTRADO");
    ASSERT_TRUE(caja.ejecuta(lecturas)) << caja.error;
    const std::string despues = caja.valor;
    const auto partes = [](const std::string& t) {
        return std::make_pair(std::stod(t.substr(0, t.find(' '))), std::stod(t.substr(t.find(' ') + 1)));
    };
    const auto [completas_antes, filas_antes] = partes(antes);
    const auto [completas, filas] = partes(despues);
    EXPECT_EQ(completas, completas_antes) << "a mark read a whole table";
    const int marcadas = PENDIENTES + PENDIENTES / 25 + 3 + 2;
    EXPECT_LE(filas - filas_antes, 3 * (marcadas + PENDIENTES) + 50) << "the marks read " << filas - filas_antes << " rows";
    ASSERT_TRUE(caja.ejecuta(quedan)) << caja.error;
    EXPECT_EQ(caja.valor, "0 0 0 0") << "left unmarked";
    ASSERT_TRUE(caja.ejecuta("ROLLBACK")) << caja.error;
}

} // namespace prueba_Extraccion_pendientes
