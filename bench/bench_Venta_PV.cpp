// A 30-line order at the till scanned as a reader does, through the sale form without a screen: the
// product's code into PRODUCTO and Enter, that is an Aceptar, which saves the order in one
// transaction (the first one numbers it) and reads it back. Against bare statements: per scan one
// transaction that upserts the same header and line with their final values in like tables without
// triggers, then reads them back. The goals: the form takes at most 3 times as long, and a scanned
// line at most 50 ms.
//
// Run by ./qev bench, on the till database with the demo rows it makes (QEV_BENCH_PV_DB).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTextStream>

#include <cstdio>
#include <vector>

#include <libpq-fe.h>

#include "Grid.h"
#include "Programa.h"
#include "Servicios.h"
#include "Sesion.h"
#include "bench_comun.h"
#include "selPV_FACTURA.h"

namespace {

constexpr int LINEAS = 30;
constexpr int VUELTAS = 5;
constexpr double META = 3.0;
constexpr double META_LINEA = 50.0;

// The till's main window as the form needs it: the demo company and branch.
class Caja : public QWidget, public Servicios {
    Q_OBJECT
    Q_INTERFACES(Servicios)
public:
    QString ID_EMPRESA() const override { return QStringLiteral("TLE"); }
    QString ID_SUCURSAL() const override { return QStringLiteral("CEN"); }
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

// 30 products of one unit priced at every level and currency of the demo lists; the like tables of
// the bare statements.
const char* DATOS =
    "SET client_min_messages = warning;"
    "DELETE FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND NIT_CLIENTE = 'BENCH';"
    "DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BEN%';"
    "DELETE FROM PV_PRODUCTO_UM WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BEN%';"
    "DELETE FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BEN%';"
    "INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,"
    " DECIMALES_CANTIDAD, DECIMALES_PRECIO, EXENTO_IVA, DESCUENTO_PRODUCTO, TIPO_PRODUCTO)"
    " SELECT 'TLE', 'BEN' || lpad(i::text, 3, '0'), 'Producto de banco ' || i, '99' || lpad(i::text, 11, '0'), NULL, 0, 2, 'N', 0, 'P'"
    " FROM generate_series(1, 30) i;"
    "INSERT INTO PV_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)"
    " SELECT 'TLE', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1 FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO LIKE 'BEN%';"
    "INSERT INTO PV_LISTA_PRECIO (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
    " SELECT 'TLE', p.CODIGO_PRODUCTO, 'UNI', m.CODIGO_MONEDA, n.CODIGO_NIVEL_PRECIO, 10 + right(p.CODIGO_PRODUCTO, 3)::int"
    " FROM PV_PRODUCTO p, PV_MONEDA m, PV_NIVEL_PRECIO n WHERE p.CODIGO_PRODUCTO LIKE 'BEN%' AND m.CODIGO_EMPRESA = 'TLE'"
    " AND n.CODIGO_EMPRESA = 'TLE';"
    "DROP TABLE IF EXISTS bench_pv_enc, bench_pv_det;"
    "CREATE TABLE bench_pv_enc (LIKE PV_FACTURA_ENC INCLUDING DEFAULTS,"
    " PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO));"
    "CREATE TABLE bench_pv_det (LIKE PV_FACTURA_DET INCLUDING DEFAULTS,"
    " PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM));"
    "ANALYZE;";

// One scan's bare statements: the header and the line upserted with their final values in one
// transaction, then both read back.
QString Escaneo_directo(int numero, int linea)
{
    const QString precio = QString::number(10 + linea);
    return QStringLiteral(
               "BEGIN;"
               "INSERT INTO bench_pv_enc (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA,"
               " PORCENTAJE_IVA, NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, NOMBRE_FACTURA,"
               " MONTO_BRUTO, MONTO_NETO, MONTO_TOTAL)"
               " VALUES ('TLE', 'CEN', %1, 'CAJ01', current_date, 12, 'BENCH', 0, 'PUB', 'V01', 'GTQ', 'Banco', %3, %3, %3)"
               " ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) DO UPDATE SET MONTO_BRUTO = EXCLUDED.MONTO_BRUTO,"
               " MONTO_NETO = EXCLUDED.MONTO_NETO, MONTO_TOTAL = EXCLUDED.MONTO_TOTAL;"
               "INSERT INTO bench_pv_det (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,"
               " CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL)"
               " VALUES ('TLE', 'CEN', %1, 'BEN%2', 'UNI', %4, 1, 1, %5, %5, %5, %5, %5, 0, %5)"
               " ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM) DO UPDATE"
               " SET CANTIDAD_UM = EXCLUDED.CANTIDAD_UM, VALOR_TOTAL = EXCLUDED.VALOR_TOTAL;"
               "COMMIT;"
               "SELECT * FROM bench_pv_enc WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND SECUENCIA_INGRESO = %1;"
               "SELECT d.*, p.DESCRIPCION_PRODUCTO FROM bench_pv_det d JOIN PV_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA"
               " AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO WHERE d.CODIGO_EMPRESA = 'TLE' AND d.CODIGO_SUCURSAL = 'CEN'"
               " AND d.SECUENCIA_INGRESO = %1 ORDER BY d.CORR_INGRESO;")
        .arg(numero)
        .arg(linea, 3, 10, QLatin1Char('0'))
        .arg(QString::number((10 + 1 + 10 + linea) * linea / 2))
        .arg(linea)
        .arg(precio);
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
    if (!directa)
        return 1;
    Sesion& s = sesion();
    s.conexion = Conecta_bench();
    if (!s.conexion)
        return 1;
    s.patronFecha = QStringLiteral("DD/MM/YYYY");
    Caja caja;
    s.formaPrincipal = &caja;

    selPV_FACTURA forma;
    forma.resize(1024, 700);
    forma.show();
    QApplication::processEvents();

    std::vector<double> formas, directos;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta <= VUELTAS; ++vuelta) {
        // The form: a new order for the demo's final consumer, then the 30 scans. The bench's login
        // is no till salesperson, so the cashier types one (an order needs it).
        forma.Opciones_click(QStringLiteral("Agregar"));
        QLineEdit* vendedor = forma.campo(QStringLiteral("CODIGO_VENDEDOR"));
        vendedor->setText(QStringLiteral("V01"));
        emit vendedor->editingFinished();
        forma.campo(QStringLiteral("NIT_CLIENTE"))->setText(QStringLiteral("C/F"));
        forma.Confirma_nit();
        reloj.start();
        for (int i = 1; i <= LINEAS; ++i) {
            forma.producto()->setText(QStringLiteral("BEN%1").arg(i, 3, 10, QLatin1Char('0')));
            forma.Aceptar();
        }
        const double forma_ms = reloj.nsecsElapsed() / 1e6;
        const QString numero = forma.numeroDocumento();
        if (numero.isEmpty() || forma.grid()->filas() != LINEAS) {
            std::fprintf(stderr, "bench: the form's order holds %d lines\n", forma.grid()->filas());
            return 1;
        }
        forma.Opciones_click(QStringLiteral("Consultar"));

        const int directo = 100000 + vuelta;
        reloj.start();
        for (int i = 1; i <= LINEAS; ++i) {
            const QByteArray sql = Escaneo_directo(directo, i).toUtf8();
            if (!PQsendQuery(directa, sql.constData()))
                return 1;
            bool ok = true;
            while (PGresult* r = PQgetResult(directa)) {
                ok = ok && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
                PQclear(r);
            }
            if (!ok) {
                std::fprintf(stderr, "bench: %s", PQerrorMessage(directa));
                return 1;
            }
        }
        const double directo_ms = reloj.nsecsElapsed() / 1e6;
        if (vuelta > 0) {   // the first round only warms the caches
            formas.push_back(forma_ms);
            directos.push_back(directo_ms);
        }
    }
    const double f = Mediana(formas), d = Mediana(directos);
    QTextStream salida(stdout);
    salida << "Venta de caja, pedido de " << LINEAS << " líneas escaneadas (mediana de " << VUELTAS << " vueltas)\n"
           << "  SQL directo:       " << QString::number(d, 'f', 1) << " ms\n"
           << "  forma (Aceptar):   " << QString::number(f, 'f', 1) << " ms\n"
           << "  relación:          " << QString::number(f / d, 'f', 2) << " (meta: " << META << " o menos)\n"
           << "  por línea:         " << QString::number(f / LINEAS, 'f', 1) << " ms (meta: " << META_LINEA << " o menos)\n";
    salida.flush();
    s.formaPrincipal = nullptr;
    PQfinish(directa);
    return f / d <= META && f / LINEAS <= META_LINEA ? 0 : 3;
}

#include "bench_Venta_PV.moc"
