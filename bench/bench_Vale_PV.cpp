// A 30-line return voucher entered at the till as the voucher form does it, without a screen: the
// customer, then each product's code into PRODUCTO and an Aceptar, which adds the line and saves the
// voucher in one transaction (the first one numbers it) and reads it back; then its authorisation.
// Against bare statements: per line one transaction that upserts the same header and line with
// their final values in copies of the tables with the same keys and no trigger (bench_comun.h; the
// first one raising the counter), then reads them back; the authorisation as one update of the
// header and two of the stock copy per line. The goal: the form takes at most 1.5 times as long.
//
// Run by ./qev bench, on the till database with the demo rows it makes (QEV_BENCH_PV_DB).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <cstdio>
#include <vector>

#include <libpq-fe.h>

#include "Grid.h"
#include "Manejo_SQL.h"
#include "Programa.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "bench_comun.h"
#include "selVALE_DEV_PV.h"

namespace {

constexpr int LINEAS = 30;
constexpr int VUELTAS = 15;
constexpr double META = 1.5;

// 30 products of one unit priced at every level and currency of the demo lists.
const char* DATOS =
    "SET client_min_messages = warning;"
    "DELETE FROM PV_VALE_DEV_ENC WHERE CODIGO_EMPRESA = 'TLE' AND OBSERVACION_VALE = 'BENCH';"
    "DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BVA%';"
    "DELETE FROM PV_PRODUCTO_UM WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BVA%';"
    "DELETE FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BVA%';"
    "INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,"
    " DECIMALES_CANTIDAD, DECIMALES_PRECIO, EXENTO_IVA, DESCUENTO_PRODUCTO, TIPO_PRODUCTO)"
    " SELECT 'TLE', 'BVA' || lpad(i::text, 3, '0'), 'Producto devuelto ' || i, '98' || lpad(i::text, 11, '0'), NULL, 0, 2, 'N', 0, 'P'"
    " FROM generate_series(1, 30) i;"
    "INSERT INTO PV_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)"
    " SELECT 'TLE', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1 FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO LIKE 'BVA%';"
    "INSERT INTO PV_LISTA_PRECIO (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
    " SELECT 'TLE', p.CODIGO_PRODUCTO, 'UNI', m.CODIGO_MONEDA, n.CODIGO_NIVEL_PRECIO, 10 + right(p.CODIGO_PRODUCTO, 3)::int"
    " FROM PV_PRODUCTO p, PV_MONEDA m, PV_NIVEL_PRECIO n WHERE p.CODIGO_PRODUCTO LIKE 'BVA%' AND m.CODIGO_EMPRESA = 'TLE'"
    " AND n.CODIGO_EMPRESA = 'TLE';"
    "ANALYZE;";

// One line's bare statements: the counter raised at the first, the header and the line upserted with
// their final values in one transaction, then both read back.
QString Linea_directa(int numero, int linea)
{
    const QString precio = QString::number(10 + linea);
    const QString valor = QString::number((10 + 1 + 10 + linea) * linea / 2);
    return QStringLiteral("BEGIN;")
        + (linea == 1 ? QStringLiteral("UPDATE bench_vale_contador SET ULTIMO_VALE = ULTIMO_VALE + 1 WHERE CODIGO_EMPRESA = 'TLE'"
                                       " RETURNING ULTIMO_VALE;")
                      : QString())
        + QStringLiteral(
              "INSERT INTO bench_vale_enc (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, OBSERVACION_VALE,"
              " VALOR_VALE) VALUES ('TLE', 'CEN', %1, current_date, 2, 'BENCH', %3)"
              " ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE) DO UPDATE SET FECHA_VALE = EXCLUDED.FECHA_VALE,"
              " CODIGO_CLIENTE = EXCLUDED.CODIGO_CLIENTE, OBSERVACION_VALE = EXCLUDED.OBSERVACION_VALE, VALOR_VALE = EXCLUDED.VALOR_VALE;"
              "INSERT INTO bench_vale_det (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,"
              " CODIGO_UBICA, CANTIDAD_UM, PRECIO_UM, PORC_APLICABLE, TOTAL_APLICADO, VALOR_MOTIVO, CANTIDAD_ST)"
              " VALUES ('TLE', 'CEN', %1, 'BVA%2', 'UNI', 'B01', 'A-01', 1, %4, 100, %4, 'BUE', 1)"
              " ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA)"
              " DO UPDATE SET CANTIDAD_UM = EXCLUDED.CANTIDAD_UM, PORC_APLICABLE = EXCLUDED.PORC_APLICABLE,"
              " VALOR_MOTIVO = EXCLUDED.VALOR_MOTIVO, PRECIO_UM = EXCLUDED.PRECIO_UM, TOTAL_APLICADO = EXCLUDED.TOTAL_APLICADO,"
              " CANTIDAD_ST = EXCLUDED.CANTIDAD_ST;"
              "COMMIT;"
              "SELECT * FROM bench_vale_enc WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_VALE = %1;"
              "SELECT d.*, p.DESCRIPCION_PRODUCTO, p.DECIMALES_CANTIDAD FROM bench_vale_det d JOIN PV_PRODUCTO p"
              " ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO WHERE d.CODIGO_EMPRESA = 'TLE'"
              " AND d.CODIGO_SUCURSAL = 'CEN' AND d.NUMERO_VALE = %1 ORDER BY d.CODIGO_PRODUCTO;")
              .arg(numero)
              .arg(linea, 3, 10, QLatin1Char('0'))
              .arg(valor)
              .arg(precio);
}

// The authorisation's bare statements: the header, then each line's two stock changes.
QString Autorizacion_directa(int numero)
{
    QString sql = QStringLiteral("BEGIN;UPDATE bench_vale_enc SET ESTADO_VALE = 'A', SALDO_VALE = VALOR_VALE"
                                 " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_VALE = %1;")
                      .arg(numero);
    for (int linea = 1; linea <= LINEAS; ++linea)
        for (const char* cambio : {"TRANSITO", "DISPONIBLE"})
            sql += QStringLiteral(
                       "INSERT INTO bench_vale_ubicacion AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, %2_UP)"
                       " VALUES ('TLE', 'B01', 'A-01', 'BVA%1', 1) ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA,"
                       " CODIGO_PRODUCTO) DO UPDATE SET %2_UP = u.%2_UP + 1;"
                       "INSERT INTO bench_vale_bodega AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, %2_BP)"
                       " VALUES ('TLE', 'B01', 'BVA%1', 1) ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)"
                       " DO UPDATE SET %2_BP = b.%2_BP + 1;")
                       .arg(linea, 3, 10, QLatin1Char('0'))
                       .arg(QLatin1String(cambio));
    return sql + QStringLiteral("COMMIT;");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    if (!Servidor_bench())
        return 2;
    if (qEnvironmentVariableIsEmpty("QEV_BENCH_PV_DB")) {
        std::fprintf(stderr, "bench: run it with ./qev bench (no till database)\n");
        return 2;
    }
    qputenv("QEV_BENCH_DB", qgetenv("QEV_BENCH_PV_DB"));
    Define_programa(QStringLiteral("QEV_PV_BENCH"), QStringLiteral("Punto de venta (banco)"));
    PGconn* directa = Conecta_con_datos(DATOS);
    if (!directa
        || !Crea_anclas(directa, {{"pv_vale_dev_enc", "bench_vale_enc"},
                                  {"pv_vale_dev_det", "bench_vale_det"},
                                  {"pv_parametro_local", "bench_vale_contador"},
                                  {"pv_ubicacion_producto", "bench_vale_ubicacion"},
                                  {"pv_bodega_producto", "bench_vale_bodega"}}))
        return 1;
    Sesion& s = sesion();
    s.conexion = Conecta_bench();
    if (!s.conexion)
        return 1;
    s.patronFecha = QStringLiteral("DD/MM/YYYY");
    Ventana_bench caja(QStringLiteral("TLE"), QStringLiteral("CEN"));
    formaPrincipal() = &caja;

    selVALE_DEV_PV forma;
    forma.resize(1024, 700);
    forma.show();
    QApplication::processEvents();

    std::vector<double> formas, directos, libres;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta <= VUELTAS; ++vuelta) {
        forma.Opciones_click(QStringLiteral("Agregar"));
        forma.cliente()->setText(QStringLiteral("2"));
        forma.encabezado()->observacion()->setPlainText(QStringLiteral("BENCH"));
        forma.lineas()->entrada()->ubicacion()->setCurrentIndex(forma.lineas()->entrada()->ubicacion()->findText(QStringLiteral("A-01:"), Qt::MatchStartsWith));
        forma.estadoMercaderia()->setCurrentIndex(forma.estadoMercaderia()->findText(QStringLiteral("BUE:"), Qt::MatchStartsWith));
        reloj.start();
        for (int i = 1; i <= LINEAS; ++i) {
            forma.lineas()->entrada()->producto()->setText(QStringLiteral("BVA%1").arg(i, 3, 10, QLatin1Char('0')));
            forma.Aceptar();
        }
        const QString numero = forma.encabezado()->numeroDocumento();
        if (numero.isEmpty() || forma.lineas()->grid()->filas() != LINEAS) {
            std::fprintf(stderr, "bench: the form's voucher holds %d lines\n", forma.lineas()->grid()->filas());
            return 1;
        }
        // The authorisation's call, as the form sends it after its question.
        if (!En_transaccion([&] {
                return Sentencia_ligada{QStringLiteral("CALL pv_autoriza_vale($1, $2, $3)"),
                                        {QStringLiteral("TLE"), QStringLiteral("CEN"), numero}}
                    .ejecuta();
            })) {
            std::fprintf(stderr, "bench: the voucher %s was not authorised\n", qPrintable(numero));
            return 1;
        }
        const double forma_ms = reloj.nsecsElapsed() / 1e6;
        forma.Opciones_click(QStringLiteral("Consultar"));

        // The bare statements, on the keyed copies and then on the keyless ones.
        const int directo = 100000 + vuelta;
        double directo_ms[2];
        for (const bool llaves : {true, false})
            if (!En_ancla(directa, llaves, [&] {
                    reloj.start();
                    for (int i = 1; i <= LINEAS; ++i)
                        if (!Envia(directa, Linea_directa(directo, i)))
                            return false;
                    if (!Envia(directa, Autorizacion_directa(directo)))
                        return false;
                    directo_ms[llaves ? 0 : 1] = reloj.nsecsElapsed() / 1e6;
                    return true;
                }))
                return 1;
        if (vuelta > 0) {   // the first round only warms the caches
            formas.push_back(forma_ms);
            directos.push_back(directo_ms[0]);
            libres.push_back(directo_ms[1]);
        }
    }
    const bool dentro = Informa_ancla("bench_Vale_PV", QStringLiteral("%1 lines, entered and authorised").arg(LINEAS),
                                      {Mediana(formas), Mediana(directos), Mediana(libres), VUELTAS}, META);
    formaPrincipal() = nullptr;
    Borra_anclas(directa);
    PQfinish(directa);
    return dentro ? 0 : 3;
}

