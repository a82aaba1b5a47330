// The product inquiry opened on one product with a long history: 100 000 authorised movement lines
// over five years in 5 warehouses of 20 locations each, a few hundred pending lines of each kind, a
// price list of 3 currencies, 4 levels and 3 units (rows written directly, the stock consistent
// with them). Timed: conPRODUCTO opened without a screen with the code until its first two tabs are
// filled (header, global stock, warehouses, the first warehouse's locations, prices, pending
// movements, this month's authorised movements), against bare SELECTs of the same rows through
// libpq. The goal: the form takes at most 1.5 times as long.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QApplication>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>

#include <libpq-fe.h>

#include "Grid.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "Servicios.h"
#include "Sesion.h"
#include "bench_comun.h"
#include "conPRODUCTO.h"

namespace {

constexpr int VUELTAS = 7;
constexpr double META = 1.5;

class Principal : public QWidget, public Servicios {
    Q_OBJECT
    Q_INTERFACES(Servicios)
public:
    QString ID_EMPRESA() const override { return QStringLiteral("CON"); }
    QString ID_SUCURSAL() const override { return QStringLiteral("S1"); }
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
};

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
    // 100 000 authorised lines over five years up to today (one line per movement), 300 pending.
    "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
    " FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO)"
    " SELECT 'CON', 'B' || (1 + i % 5), CASE WHEN i % 3 = 0 THEN 'SAL' ELSE 'ENT' END, i,"
    "        localtimestamp(0) - (i * interval '26 minutes'), CASE WHEN i <= 300 THEN 'P' ELSE 'A' END"
    " FROM generate_series(1, 100300) i;"
    "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
    " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_TOTAL_MOV)"
    " SELECT e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO,"
    "        'U' || (1 + e.NUMERO_MOVIMIENTO % 20), 'P1', 'UNI', x.ent, x.sal, x.ent, x.sal, (x.ent + x.sal) * 3"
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

// The same rows in bare statements.
const char* DIRECTA =
    "SELECT TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD FROM IN_PRODUCTO"
    " WHERE CODIGO_EMPRESA = 'CON' AND CODIGO_PRODUCTO = 'P1';"
    "SELECT DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA"
    " WHERE CODIGO_EMPRESA = 'CON' AND CODIGO_PRODUCTO = 'P1';"
    "SELECT p.CODIGO_BODEGA, b.DESCRIPCION_BODEGA, p.DISPONIBLE_BP, p.RESERVA_BP, p.TRANSITO_BP, p.COSTO_BP"
    " FROM IN_BODEGA_PRODUCTO p JOIN IN_BODEGA b ON b.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND b.CODIGO_BODEGA = p.CODIGO_BODEGA"
    " WHERE p.CODIGO_EMPRESA = 'CON' AND p.CODIGO_PRODUCTO = 'P1';"
    "SELECT p.CODIGO_UBICA, u.DESCRIPCION_UBICA, p.DISPONIBLE_UP, p.RESERVA_UP, p.TRANSITO_UP FROM IN_UBICACION_PRODUCTO p"
    " JOIN IN_UBICACION u ON u.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND u.CODIGO_BODEGA = p.CODIGO_BODEGA"
    " AND u.CODIGO_UBICA = p.CODIGO_UBICA WHERE p.CODIGO_EMPRESA = 'CON' AND p.CODIGO_PRODUCTO = 'P1' AND p.CODIGO_BODEGA = 'B1';"
    "SELECT CODIGO_UM, CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, PRECIO_VENTA FROM GN_LISTA_PRECIO_DET"
    " WHERE CODIGO_EMPRESA = 'CON' AND CODIGO_LISTA = 'L1' AND CODIGO_PRODUCTO = 'P1';"
    "SELECT e.CODIGO_BODEGA, e.FECHA_MOVIMIENTO, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO, d.CODIGO_UBICA, d.CODIGO_UM,"
    " d.ENTRADA_UM, d.SALIDA_UM, d.COSTO_TOTAL_MOV, d.ENTRADA_ST, d.SALIDA_ST"
    " FROM IN_MOVIMIENTO_ENC e JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
    " AND d.CODIGO_BODEGA = e.CODIGO_BODEGA AND d.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO"
    " AND d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO"
    " WHERE d.CODIGO_EMPRESA = 'CON' AND d.CODIGO_PRODUCTO = 'P1' AND e.ESTADO_MOVIMIENTO = 'P';"
    "SELECT e.CODIGO_BODEGA, e.FECHA_MOVIMIENTO, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO, d.CODIGO_UBICA, d.CODIGO_UM,"
    " d.ENTRADA_UM, d.SALIDA_UM, d.COSTO_TOTAL_MOV"
    " FROM IN_MOVIMIENTO_DET d JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA"
    " AND e.CODIGO_BODEGA = d.CODIGO_BODEGA AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO"
    " AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO"
    " WHERE d.CODIGO_EMPRESA = 'CON' AND d.CODIGO_PRODUCTO = 'P1' AND e.ESTADO_MOVIMIENTO = 'A'"
    " AND e.FECHA_MOVIMIENTO >= date_trunc('month', localtimestamp)::date AND e.FECHA_MOVIMIENTO < current_date + 1"
    " ORDER BY e.FECHA_MOVIMIENTO, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO;";

bool Directa(PGconn* c)
{
    if (!PQsendQuery(c, DIRECTA))
        return false;
    bool ok = true;
    while (PGresult* r = PQgetResult(c)) {
        ok = ok && PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    if (!Servidor_bench())
        return 2;
    Define_programa(QStringLiteral("QEV_IN_BENCH"), QStringLiteral("Inventario (banco)"));
    PGconn* directa = Conecta_con_datos(DATOS);
    if (!directa)
        return 1;
    Sesion& s = sesion();
    s.conexion = Conecta_bench();
    if (!s.conexion)
        return 1;
    s.patronFecha = QStringLiteral("DD/MM/YYYY");
    Principal principal;
    s.formaPrincipal = &principal;

    int autorizados = 0, precios = 0;
    double f = 0, d = 0;
    const bool ok = Mide_a_turnos(
        VUELTAS,
        [&](int) {
            Apila_valor(QStringLiteral("P1"));
            auto* forma = new conPRODUCTO;
            forma->show();
            forma->pestanasProducto()->setCurrentIndex(1);
            autorizados = forma->grid(QStringLiteral("MOV_AUT"))->filas();
            precios = forma->grid(QStringLiteral("PRECIO"))->filas();
            delete forma;
            return autorizados > 0 && precios > 0;
        },
        [&](int) { return Directa(directa); }, f, d);
    if (!ok) {
        std::fprintf(stderr, "bench: the inquiry read %d movements and %d price rows\n", autorizados, precios);
        return 1;
    }
    QTextStream salida(stdout);
    salida << "Consulta de producto, 100 000 movimientos (mediana de " << VUELTAS << " vueltas)\n"
           << "  SQL directo:       " << QString::number(d, 'f', 1) << " ms\n"
           << "  forma (dos pestañas): " << QString::number(f, 'f', 1) << " ms\n"
           << "  relación:          " << QString::number(f / d, 'f', 2) << " (meta: " << META << " o menos)\n";
    salida.flush();
    s.formaPrincipal = nullptr;
    PQfinish(directa);
    return f / d <= META ? 0 : 3;
}

#include "bench_Consulta_producto.moc"
