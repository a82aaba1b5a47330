// The till's whole sale of a 30-line order, through the sale form without a screen, as the cashier
// works it: each product's code scanned into PRODUCTO and Enter, an Aceptar that saves the order in
// one transaction (the first one numbers it) and reads it back; then every line reserved on its tab
// (a row per line: product, the point's warehouse and location, quantity, Aceptar); paid with cash
// and a swiped card (the card's row stored as it is left, the cash with the header); issued on the
// ticket series ("Factura": the question answered, pv_facturacion) and printed to a PDF file.
// Against bare statements that write the same final rows in copies of the tables with the same
// keys and no trigger (bench_comun.h), in the same steps: per scan the header and line upserted and read back; per line the reservation row,
// the line's reserved quantity and the stock copy; the card row and the header's sums; the range's
// number, the header's state and number, the stock copy; the print count and the document read.
// The goals: the whole sale takes at most 1.5 times as long, the scanning alone too, and a scanned
// line at most 50 ms.
//
// Run by ./qev bench, on the till database with the demo rows it makes (QEV_BENCH_PV_DB).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <libpq-fe.h>

#include "Configuracion_ini.h"
#include "Documento_impreso.h"
#include "Grid.h"
#include "Interaccion.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Pagos_documento.h"
#include "Programa.h"
#include "Reserva_PV.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "bench_comun.h"
#include "frmMenu_PV.h"
#include "selPV_FACTURA.h"

namespace {

constexpr int LINEAS = 30;
constexpr int VUELTAS = 15;
constexpr double META = 1.5;
constexpr double META_LINEA = 50.0;

// The cashier's answers: Yes to every question, prints into PDF files of a folder of its own; an
// error message is kept (the round fails on it).
class Cajero : public Interaccion {
public:
    QStringList errores;
    int impresos = 0;
    int mensaje(TipoMensaje tipo, const QString& texto, bool) override
    {
        if (tipo == TipoMensaje::Error)
            errores << texto;
        return tipo == TipoMensaje::Confirmacion ? RESPUESTA_SI : 0;
    }
    QString entrada(const QString&, const QString&, const QString&, bool* aceptado) override
    {
        if (aceptado)
            *aceptado = false;
        return {};
    }
    void terminaPrograma() override { errores << QStringLiteral("fin del programa"); }
    bool abreDocumento(const QString&) override { return false; }
    bool impresoraDisponible() override { return true; }
    bool imprime(const DocumentoImpreso& documento) override
    {
        return Guarda_PDF(documento, carpeta_.filePath(QStringLiteral("factura_%1.pdf").arg(++impresos)));
    }
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso>) override {}

private:
    QTemporaryDir carpeta_;
};

// 30 products of one unit priced at every level and currency of the demo lists; the like tables of
// the bare statements.
const char* DATOS =
    "SET client_min_messages = warning;"
    "DELETE FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND NIT_CLIENTE = 'BENCH';"
    "DELETE FROM PV_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BEN%';"
    "DELETE FROM PV_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BEN%';"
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
    "INSERT INTO PV_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP, RESERVA_UP,"
    " TRANSITO_UP) SELECT 'TLE', 'B01', 'A-01', CODIGO_PRODUCTO, 100000, 0, 0 FROM PV_PRODUCTO"
    " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BEN%';"
    "INSERT INTO PV_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)"
    " SELECT 'TLE', 'B01', CODIGO_PRODUCTO, 100000, 0, 0 FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO LIKE 'BEN%';"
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

// The document read back, as the form reads it after each save.
QString Lectura_directa(int numero)
{
    return QStringLiteral(
               "SELECT * FROM bench_pv_enc WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND SECUENCIA_INGRESO = %1;"
               "SELECT d.*, p.DESCRIPCION_PRODUCTO FROM bench_pv_det d JOIN PV_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA"
               " AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO WHERE d.CODIGO_EMPRESA = 'TLE' AND d.CODIGO_SUCURSAL = 'CEN'"
               " AND d.SECUENCIA_INGRESO = %1 ORDER BY d.CORR_INGRESO;")
        .arg(numero);
}

// One line's reservation: its row, the line's reserved quantity and the stock copy, then the
// product's reservations and the document read back.
QString Reserva_directa(int numero, int linea)
{
    return QStringLiteral(
               "BEGIN;"
               "INSERT INTO bench_pv_reserva (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,"
               " CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)"
               " VALUES ('TLE', 'CEN', %1, 'B01', 'A-01', 'BEN%2', 'UNI', 'UNI', 1, 1);"
               "UPDATE bench_pv_det SET RESERVA_ST = 1 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
               " AND SECUENCIA_INGRESO = %1 AND CODIGO_PRODUCTO = 'BEN%2' AND CODIGO_UM = 'UNI';"
               "UPDATE bench_pv_ubica SET DISPONIBLE_UP = DISPONIBLE_UP - 1, RESERVA_UP = RESERVA_UP + 1"
               " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01' AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'BEN%2';"
               "UPDATE bench_pv_bodega SET DISPONIBLE_BP = DISPONIBLE_BP - 1, RESERVA_BP = RESERVA_BP + 1"
               " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01' AND CODIGO_PRODUCTO = 'BEN%2';"
               "COMMIT;"
               "SELECT * FROM bench_pv_reserva WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND SECUENCIA_INGRESO = %1"
               " AND CODIGO_PRODUCTO = 'BEN%2';")
               .arg(numero)
               .arg(linea, 3, 10, QLatin1Char('0'))
           + Lectura_directa(numero);
}

// The payments, the issue and the print: the card row with the header's sum, the cash with the
// header; the range's next number, the header issued, the reserved goods out of the stock copy;
// the print counted and the document read for the report.
QString Resto_directo(int numero)
{
    const QString llave = QStringLiteral("CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND SECUENCIA_INGRESO = %1").arg(numero);
    return QStringLiteral(
               "BEGIN;"
               "INSERT INTO bench_pv_tc (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, SECUENCIA_TC, NUMERO_TC, VENCIMIENTO_TC,"
               " MONTO_TC) VALUES ('TLE', 'CEN', %1, 1, '************1111', '12/29', 100);"
               "UPDATE bench_pv_enc SET MONTO_TC = 100 WHERE %2;"
               "COMMIT;"
               "SELECT * FROM bench_pv_tc WHERE %2 ORDER BY SECUENCIA_TC;"
               "BEGIN;"
               "UPDATE bench_pv_enc SET MONTO_EFECTIVO = MONTO_TOTAL WHERE %2;"
               "COMMIT;")
               .arg(numero)
               .arg(llave)
           + Lectura_directa(numero)
           + QStringLiteral(
                 "BEGIN;"
                 "SELECT 1 FROM bench_pv_enc WHERE %1 FOR UPDATE;"
                 "WITH n AS (UPDATE bench_pv_serie SET NUMERO_ACT = coalesce(NUMERO_ACT, NUMERO_INI - 1) + 1"
                 "  WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_SERIE = 'B' AND ESTADO_CORRELATIVO = 'A'"
                 "  RETURNING NUMERO_ACT)"
                 " UPDATE bench_pv_enc SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'B', NUMERO_FACTURA = (SELECT NUMERO_ACT FROM n),"
                 " USUARIO_AUTORIZACION = qev_usuario(), FECHA_AUTORIZACION = localtimestamp(0) WHERE %1;"
                 "UPDATE bench_pv_ubica u SET RESERVA_UP = u.RESERVA_UP - r.RESERVA_ST FROM bench_pv_reserva r"
                 " WHERE r.%2 AND u.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND u.CODIGO_BODEGA = r.CODIGO_BODEGA"
                 " AND u.CODIGO_UBICA = r.CODIGO_UBICA AND u.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO;"
                 "UPDATE bench_pv_bodega b SET RESERVA_BP = b.RESERVA_BP - r.RESERVA_ST FROM bench_pv_reserva r"
                 " WHERE r.%2 AND b.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND b.CODIGO_BODEGA = r.CODIGO_BODEGA"
                 " AND b.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO;"
                 "COMMIT;"
                 "UPDATE bench_pv_enc SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE %1;"
                 "SELECT * FROM bench_pv_tc WHERE %1;")
                 .arg(llave, QString(llave).replace(QStringLiteral(" AND "), QStringLiteral(" AND r.")))
           + Lectura_directa(numero);
}

// The combo's item of the code, as a click chooses it.
bool Elige(QComboBox* combo, const QString& codigo)
{
    const int i = combo ? combo->findText(codigo + QLatin1Char(':'), Qt::MatchStartsWith) : -1;
    if (i < 0) {
        std::fprintf(stderr, "bench: no %s to choose\n", qPrintable(codigo));
        return false;
    }
    combo->setCurrentIndex(i);
    return true;
}

// The rest of the sale on the form: every line reserved, paid with cash and a swiped card, issued
// on the ticket series and printed; the reservations' own time in reserva_ms. False after saying why.
bool Resto_forma(selPV_FACTURA& forma, Cajero& cajero, double& reserva_ms)
{
    QElapsedTimer reloj;
    reloj.start();
    if (forma.modo() != MODO_MODIFICAR)
        forma.Opciones_click(QStringLiteral("Modificar"));
    forma.pestanas().tabs()->setCurrentIndex(forma.pestanas().indice(Forma_venta::RESERVA));
    Reserva_PV* r = forma.reserva();
    for (int i = 1; i <= LINEAS; ++i) {
        r->Elige_producto(QStringLiteral("BEN%1").arg(i, 3, 10, QLatin1Char('0')));
        if (!Elige(r->bodega(), QStringLiteral("B01")) || !Elige(r->ubicacion(), QStringLiteral("A-01")))
            return false;
        r->cantidad()->setText(QStringLiteral("1"));
        forma.Aceptar();
    }
    reserva_ms = reloj.nsecsElapsed() / 1e6;
    forma.pestanas().tabs()->setCurrentIndex(forma.pestanas().indice(Forma_venta::PAGOS));
    Pagos_documento* p = forma.cobros().pagos();
    if (!p || !cajero.errores.isEmpty())
        return false;
    p->subtabs()->setCurrentIndex(Pagos_documento::TARJETAS);
    p->caja(QStringLiteral("INPUT_TC"))->setText(QStringLiteral("%B4111111111111111^BANCO/CAJA^2912101"));
    const int fila = p->grid()->filas() - 1;
    p->grid()->ponTexto(5, fila, QStringLiteral("100.00"));
    if (!p->Graba_Info_GRID(fila))
        return false;
    p->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(forma.cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text().remove(QLatin1Char(',')));
    forma.Aceptar();
    // The ticket series, then the order chosen again in the list it filters.
    const QString numero = forma.encabezado()->numeroDocumento().trimmed();
    if (!Elige(forma.seleccion()->selector(QStringLiteral("SERIE")), QStringLiteral("B")))
        return false;
    forma.ActualizaLista();
    Selecciona_item(forma.lista(), numero, 0, true, QString());
    forma.Registros_ItemClick();
    if (forma.encabezado()->numeroDocumento().trimmed() != numero) {
        std::fprintf(stderr, "bench: order %s is not in the list\n", qPrintable(numero));
        return false;
    }
    const int impresos = cajero.impresos;
    forma.Opciones_click(QStringLiteral("Factura"));
    if (cajero.impresos != impresos + 1) {
        std::fprintf(stderr, "bench: the invoice was not printed\n");
        return false;
    }
    return cajero.errores.isEmpty();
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
        || !Crea_anclas(directa, {{"pv_factura_enc", "bench_pv_enc"},
                                  {"pv_factura_det", "bench_pv_det"},
                                  {"pv_factura_reserva", "bench_pv_reserva"},
                                  {"pv_factura_tc", "bench_pv_tc"},
                                  {"pv_ubicacion_producto", "bench_pv_ubica"},
                                  {"pv_bodega_producto", "bench_pv_bodega"},
                                  {"pv_serie_correlativo", "bench_pv_serie"}}))
        return 1;
    // This computer is the demo's till CAJ01; the cashier answers and prints.
    if (!Punto_de_este_equipo(directa, "TLE", "CEN", "CAJ01"))
        return 1;
    Cajero cajero;
    instalaInteraccion(&cajero);
    Sesion& s = sesion();
    s.conexion = Conecta_bench();
    if (!s.conexion)
        return 1;
    s.patronFecha = QStringLiteral("DD/MM/YYYY");
    Ruta_reportes() = QStringLiteral(QEV_INFORMES_BENCH);
    frmMenu_PV caja;
    formaPrincipal() = &caja;
    caja.resize(1280, 800);
    caja.show();
    QApplication::setActiveWindow(&caja);
    QApplication::processEvents();
    if (caja.ID_PUNTO_VENTA().trimmed() != QLatin1String("CAJ01")) {
        std::fprintf(stderr, "bench: this computer is not the demo's till\n");
        return 1;
    }

    selPV_FACTURA forma;
    forma.resize(1024, 700);
    forma.show();
    QApplication::processEvents();

    std::vector<double> formas, directos, directos_libres, ventas, ventas_directas, ventas_libres, reservas, reservas_directas;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta <= VUELTAS; ++vuelta) {
        // The form: a new order for the demo's final consumer, then the 30 scans. The bench's login
        // is no till salesperson, so the cashier types one (an order needs it).
        forma.Opciones_click(QStringLiteral("Agregar"));
        QLineEdit* vendedor = forma.cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"));
        vendedor->setText(QStringLiteral("V01"));
        emit vendedor->editingFinished();
        forma.cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setText(QStringLiteral("C/F"));
        forma.cliente().Confirma_nit();
        reloj.start();
        for (int i = 1; i <= LINEAS; ++i) {
            forma.lineas()->entrada()->producto()->setText(QStringLiteral("BEN%1").arg(i, 3, 10, QLatin1Char('0')));
            forma.Aceptar();
        }
        const double forma_ms = reloj.nsecsElapsed() / 1e6;
        const QString numero = forma.encabezado()->numeroDocumento();
        if (numero.isEmpty() || forma.lineas()->grid()->filas() != LINEAS) {
            std::fprintf(stderr, "bench: the form's order holds %d lines\n", forma.lineas()->grid()->filas());
            return 1;
        }
        double reserva_ms = 0;
        reloj.start();
        if (!Resto_forma(forma, cajero, reserva_ms)) {
            std::fprintf(stderr, "bench: the sale of order %s stopped: %s\n", qPrintable(numero),
                         qPrintable(cajero.errores.join(QLatin1Char('\n'))));
            return 1;
        }
        const double resto_ms = reloj.nsecsElapsed() / 1e6;
        forma.Opciones_click(QStringLiteral("Consultar"));

        // The bare statements, on the keyed copies and then on the keyless ones.
        const int directo = 100000 + vuelta;
        double directo_ms[2], reserva_directa_ms[2], resto_directo_ms[2];
        for (const bool llaves : {true, false})
            if (!En_ancla(directa, llaves, [&] {
                    const int k = llaves ? 0 : 1;
                    reloj.start();
                    for (int i = 1; i <= LINEAS; ++i)
                        if (!Envia(directa, Escaneo_directo(directo, i)))
                            return false;
                    directo_ms[k] = reloj.nsecsElapsed() / 1e6;
                    reloj.start();
                    for (int i = 1; i <= LINEAS; ++i)
                        if (!Envia(directa, Reserva_directa(directo, i)))
                            return false;
                    reserva_directa_ms[k] = reloj.nsecsElapsed() / 1e6;
                    if (!Envia(directa, Resto_directo(directo)))
                        return false;
                    resto_directo_ms[k] = reloj.nsecsElapsed() / 1e6;
                    return true;
                }))
                return 1;
        if (vuelta > 0) {   // the first round only warms the caches
            formas.push_back(forma_ms);
            directos.push_back(directo_ms[0]);
            directos_libres.push_back(directo_ms[1]);
            ventas.push_back(forma_ms + resto_ms);
            ventas_directas.push_back(directo_ms[0] + resto_directo_ms[0]);
            ventas_libres.push_back(directo_ms[1] + resto_directo_ms[1]);
            reservas.push_back(reserva_ms);
            reservas_directas.push_back(reserva_directa_ms[0]);
        }
    }
    // Every order issued by the form: reserved, paid and numbered on the ticket series.
    PGresult* emitidas = PQexec(directa, "SELECT count(*) FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                                         " AND NIT_CLIENTE = 'C/F' AND ESTADO_FACTURA = 'F' AND CODIGO_SERIE = 'B'"
                                         " AND CORR_IMPRESION = 1 AND MONTO_TC = 100");
    const int facturas = PQresultStatus(emitidas) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(emitidas, 0, 0)) : -1;
    PQclear(emitidas);
    if (facturas != VUELTAS + 1) {
        std::fprintf(stderr, "bench: %d of the form's orders issued and printed\n", facturas);
        return 1;
    }
    const Medidas_ancla escaneo{Mediana(formas), Mediana(directos), Mediana(directos_libres), VUELTAS};
    const Medidas_ancla venta{Mediana(ventas), Mediana(ventas_directas), Mediana(ventas_libres), VUELTAS};
    bool dentro = Informa_ancla("bench_Venta_PV", QStringLiteral("%1 lines, scanning (the form's Aceptar)").arg(LINEAS), escaneo, META);
    dentro = Informa_ancla("bench_Venta_PV", QStringLiteral("%1 lines, whole sale (scan, reserve, pay, issue, print)").arg(LINEAS),
                           venta, META)
             && dentro;
    const double por_linea = escaneo.motor / LINEAS;
    std::printf("bench_Venta_PV: per scanned line %.1f ms (goal <= %.0f ms: %s); of the sale the reservation %.1f ms"
                " (bare statements %.1f ms)\n",
                por_linea, META_LINEA, por_linea <= META_LINEA ? "met" : "MISSED", Mediana(reservas), Mediana(reservas_directas));
    Anota_resumen("bench_Venta_PV", QStringLiteral("per scanned line"), QStringLiteral("%1 ms").arg(por_linea, 0, 'f', 1),
                  QStringLiteral("<= %1 ms").arg(META_LINEA, 0, 'f', 0), por_linea <= META_LINEA);
    dentro = dentro && por_linea <= META_LINEA;
    formaPrincipal() = nullptr;
    instalaInteraccion(nullptr);
    Borra_anclas(directa);
    PQfinish(directa);
    return dentro ? 0 : 3;
}

