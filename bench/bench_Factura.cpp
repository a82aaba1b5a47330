// An invoice of 20 and of 200 lines saved as the invoice form saves it: one transaction, the
// header's save (which takes the series' next legal number under its ranges' locks), then one call
// that saves the marked lines at once (it locks the header, prices every line from the list in
// force and the header's terms, and the lines' triggers keep the header's totals and guard the
// state). Against bare statements that leave the same rows with their final values, one statement
// per row, in copies of the tables with the same keys and no trigger (bench_comun.h). The goal: the
// saves take at most 1.5 times as long. The same lines saved by a call of the single line save each
// are timed too, for information.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

constexpr int VUELTAS = 15;
constexpr double META = 1.5;
constexpr int PRODUCTOS = 200;

// Company BFA with branch S1, quetzales, IVA 12 %, a customer, a salesperson, 200 products priced
// in the branch's list (VAT included) and the automatic series FC with a wide range in use.
const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BFA', 'Bench facturas', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('BFA', 'S1', 'Uno');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('BFA', 'GTQ', 'Quetzal', 'Q', 1), ('BFA', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('BFA', 'GTQ', 'USD');"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('BFA', 'IVA', 'IVA', 12);"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER,"
    " FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES ('BFA', 'IVA', 'A', 'N', 'A', 'R', 100, 'S');"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('BFA', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('BFA', 'PUB', 'Público', 10);"
    "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
    " VALUES ('BFA', 'CON', 'Contado', 0);"
    "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('BFA', 'GEN', 'General');"
    "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
    " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
    " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('BFA', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
    " 'PUB', 'CON', 'N');"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('BFA', 'V1', 'Vendedor');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('BFA', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('BFA', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('BFA', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('BFA', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('BFA', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, DESCUENTO_PRODUCTO)"
    " SELECT 'BFA', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR', i % 5 FROM generate_series(1, 200) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BFA', 'P' || i, 'CAJ', 'Caja', 12, 'A' FROM generate_series(1, 200) i;"
    "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
    " VALUES ('BFA', 'L1', 'General', '2024-01-01', 'S');"
    "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('BFA', 'L1', 'S1');"
    "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) SELECT 'BFA', 'L1', 'GTQ', 'P' || i, 'CAJ', 'PUB', 100 + i * 1.37"
    " FROM generate_series(1, 200) i;"
    "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
    " CANTIDAD_DET_FACTURA) VALUES ('BFA', 'S1', 'FC', 'Oficina', 'A', 'S', 0);"
    "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
    " NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('BFA', 'S1', 'FC', 1, 1, 1000000, NULL, 'BFA-1', 'A');"
    "ANALYZE;";

// The statements of a stored row as literals, in the columns' order, with $n for its number.
QString Filas_como_sentencias(const char* tabla, const char* copia, const QString& numero)
{
    return QStringLiteral("SELECT 'INSERT INTO %2 VALUES (' || string_agg(CASE WHEN a.attname = 'numero_factura' THEN '$n'"
                          " ELSE quote_nullable(to_jsonb(f) ->> a.attname) END, ', ' ORDER BY a.attnum) || ')'"
                          " FROM %1 f CROSS JOIN pg_attribute a"
                          " WHERE a.attrelid = '%1'::regclass AND a.attnum > 0 AND NOT a.attisdropped"
                          " AND f.CODIGO_EMPRESA = 'BFA' AND f.CODIGO_SERIE = 'FC' AND f.NUMERO_FACTURA = %3"
                          " GROUP BY f.ctid ORDER BY min(to_jsonb(f) ->> 'corr_ingreso')::integer NULLS FIRST")
        .arg(QLatin1String(tabla), QLatin1String(copia), numero);
}

QStringList Valores(PGconn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    QStringList valores;
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(r); ++i)
            valores << QString::fromUtf8(PQgetvalue(r, i, 0));
    else
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    PQclear(r);
    return valores;
}

// A new invoice of that many lines, its lines saved by one call (as the form does) or by a call
// per line; its number, empty on an error.
QString Guarda(PGconn* c, int lineas, bool porLinea)
{
    if (!Ejecuta(c, "BEGIN"))
        return {};
    const QStringList numero = Valores(c, QStringLiteral(
        "CALL abc_fa_factura_enc(1, 'BFA', 'S1', 'FC', NULL, current_date, NULL, 'N', 12, 5, 2.5, 7.5, 1, 'CON', 'PUB',"
        " 'V1', 'GTQ', 1, 1, 1, 0)"));
    if (numero.size() != 1)
        return {};
    if (porLinea) {
        for (int i = 1; i <= lineas; ++i)
            if (!Ejecuta(c, QStringLiteral("CALL abc_fa_factura_det('BFA', 'S1', 'FC', %1, 1, 'GTQ', current_date, 'N', 'PUB', 7.5,"
                                           " 'P%2', 'CAJ', %3, NULL)")
                                .arg(numero.first())
                                .arg(i)
                                .arg(1 + i % 4)))
                return {};
    } else {
        QStringList productos, unidades, cantidades;
        for (int i = 1; i <= lineas; ++i) {
            productos << QStringLiteral("'P%1'").arg(i);
            unidades << QStringLiteral("'CAJ'");
            cantidades << QString::number(1 + i % 4);
        }
        if (!Ejecuta(c, QStringLiteral("CALL abc_fa_factura_lineas('BFA', 'S1', 'FC', %1, ARRAY[%2]::bpchar[], ARRAY[%3]::bpchar[],"
                                       " ARRAY[%4]::numeric[])")
                            .arg(numero.first(), productos.join(QLatin1Char(',')), unidades.join(QLatin1Char(',')),
                                 cantidades.join(QLatin1Char(',')))))
            return {};
    }
    return Ejecuta(c, "COMMIT") ? numero.first() : QString();
}

// The same rows, final values and all, by bare statements in one transaction.
bool Directo(PGconn* c, const QStringList& sentencias)
{
    if (!Ejecuta(c, "BEGIN"))
        return false;
    const QStringList numero = Valores(c, QStringLiteral("UPDATE bench_fa_correlativo SET numero = numero + 1 RETURNING numero"));
    if (numero.size() != 1)
        return false;
    for (const QString& s : sentencias)
        if (!Ejecuta(c, QString(s).replace(QLatin1String("$n"), numero.first())))
            return false;
    return Ejecuta(c, "COMMIT");
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 2;
    PGconn* c = Conecta_con_datos(DATOS);
    if (!c
        || !Crea_anclas(c, {{"fa_factura_enc", "bench_fa_enc"}, {"fa_factura_det", "bench_fa_det"}},
                        "CREATE TABLE bench_fa_correlativo (numero integer NOT NULL); INSERT INTO bench_fa_correlativo VALUES (0)"))
        return 1;

    bool dentro = true;
    for (const int lineas : {20, PRODUCTOS}) {
        // The rows the bare statements write: those of an invoice saved first. Both ways of saving
        // leave the same rows.
        const QString primera = Guarda(c, lineas, false);
        const QString otra = Guarda(c, lineas, true);
        if (primera.isEmpty() || otra.isEmpty())
            return 1;
        const QStringList sentencias = Valores(c, Filas_como_sentencias("fa_factura_enc", "bench_fa_enc", primera))
                                       + Valores(c, Filas_como_sentencias("fa_factura_det", "bench_fa_det", primera));
        QStringList porLinea = Valores(c, Filas_como_sentencias("fa_factura_enc", "bench_fa_enc", otra))
                               + Valores(c, Filas_como_sentencias("fa_factura_det", "bench_fa_det", otra));
        if (sentencias.size() != 1 + lineas)
            return 1;
        // The creation stamp may fall on another second.
        static const QRegularExpression sello(QStringLiteral("'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d'"));
        if (QStringList(sentencias).replaceInStrings(sello, QString()) != porLinea.replaceInStrings(sello, QString())) {
            std::fprintf(stderr, "bench_Factura: the saves at once and line by line left different rows\n");
            return 1;
        }
        Medidas_ancla m;
        if (!Mide_con_anclas(
                c, VUELTAS, [&](int) { return !Guarda(c, lineas, false).isEmpty(); },
                [&](int) { return Directo(c, sentencias); }, m))
            return 1;
        dentro = Informa_ancla("bench_Factura", QStringLiteral("%1 lines, the form's saves").arg(lineas), m, META) && dentro;
        double unaPorLinea = 0, formas = 0;
        if (!Mide_a_turnos(
                VUELTAS, [&](int) { return !Guarda(c, lineas, true).isEmpty(); },
                [&](int) { return !Guarda(c, lineas, false).isEmpty(); }, unaPorLinea, formas))
            return 1;
        std::printf("bench_Factura: %4d lines: a call per line %.2f ms, the form's saves %.2f ms (for information)\n", lineas,
                    unaPorLinea, formas);
    }
    Borra_anclas(c);
    PQfinish(c);
    return dentro ? 0 : 1;
}
