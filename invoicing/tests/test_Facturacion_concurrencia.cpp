// Postings and cancellations of invoices from several real connections at once: users posting at
// once (some rolling back) leave the stock, the dispatch, the costs and the day summary a serial
// replay gives; two postings wanting the last units post one and refuse the other; a posting
// racing a line's save or delete takes the line as it stands before it or refuses the save after
// it; postings, cancellations and inventory movements on the same products never deadlock; and a
// posting holds the stock rows its goods leave until it ends.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Facturacion_concurrencia {

namespace {

// Company %1 with branch S1, its invoicing warehouses B1 (locations U1, U2) and B2 (U1); IVA 12 %;
// customer 1, salespeople V1 and V2; products P1 to P12 (P1 to P6 costed by the company average, the
// others by the warehouse's), P1 held only in B1/U1, the others in every location with unequal
// stock and cost; PZ with 3 units; series FM (typed numbers); the movement types of posting (SFA),
// cancelling (EAN) and of the inventory (ENT, SAL). The superuser has OPE, AUT and ADM.
QString Datos(const char* empresa)
{
    return QStringLiteral(
        "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM)"
        " VALUES (qev_usuario(), 'S', 'U', 1, 1, 1)"
        " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_ADM = 1;"
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('%1', 'Una', '1');"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('%1', 'S1', 'Uno');"
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
        " VALUES ('%1', 'GTQ', 'Quetzal', 'Q', 1), ('%1', 'USD', 'Dólar', '$', 7.75);"
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('%1', 'GTQ', 'USD');"
        "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
        " VALUES ('%1', 'IVA', 'IVA', 12);"
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
        " SUGERENCIA_DE_COMPRA) VALUES ('%1', 'SFA', 'Salida por factura', 'S', 0), ('%1', 'EAN', 'Anulación', 'E', 0),"
        " ('%1', 'ENT', 'Entrada', 'E', 0), ('%1', 'SAL', 'Salida', 'S', 0);"
        "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
        " TMOV_ENT_ANUL_FACT, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
        " VALUES ('%1', 'IVA', 'A', 'N', 'SFA', 'EAN', 'A', 'R', 100, 'S');"
        "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
        " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('%1', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
        "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES ('%1', 'ANFAC', 'ERR', 'Error');"
        "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
        " VALUES ('%1', 'PUB', 'Público', 10);"
        "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
        " VALUES ('%1', 'CON', 'Contado', 0);"
        "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('%1', 'GEN', 'General');"
        "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
        " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
        " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('%1', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
        " 'PUB', 'CON', 'N');"
        "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('%1', 'V1', 'Uno'), ('%1', 'V2', 'Dos');"
        "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('%1', 'PRO', 'Productos');"
        "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
        " VALUES ('%1', 'SIN', 'Sin', 'NO');"
        "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('%1', 'FAM', 'Familia');"
        "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
        " VALUES ('%1', 'FAM', 'SUB', 'Sub');"
        "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('%1', 'MAR', 'Marca');"
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
        " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
        " SELECT '%1', p, 'Producto ' || p, CASE WHEN p IN ('P7', 'P8', 'P9', 'P10', 'P11', 'P12') THEN 'B' ELSE 'P' END,"
        " 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM (SELECT 'P' || i AS p FROM generate_series(1, 12) i UNION ALL SELECT 'PZ') x;"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
        " SELECT '%1', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = '%1';"
        "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
        " VALUES ('%1', 'L1', 'General', '2024-01-01', 'S');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('%1', 'L1', 'S1');"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
        " CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
        " SELECT '%1', 'L1', 'GTQ', CODIGO_PRODUCTO, 'UNI', 'PUB', 25 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = '%1';"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
        " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('%1', 'S1', 'FM', 'Manual', 'M', 'S', 'Factura_Carta', 0);"
        "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('%1', 'B1', 'Uno'), ('%1', 'B2', 'Dos');"
        "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)"
        " VALUES ('%1', 'B1', 'S1'), ('%1', 'B2', 'S1');"
        "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
        " VALUES ('%1', 'B1', 'U1', 'Uno'), ('%1', 'B1', 'U2', 'Dos'), ('%1', 'B2', 'U1', 'Uno');"
        "DO $$ DECLARE n integer; r record; BEGIN"
        "  FOR r IN SELECT b, u, ARRAY(SELECT ROW(u, p, 'UNI', q)::in_linea_movimiento FROM"
        "                 (SELECT 'P' || i AS p, CASE WHEN i = 1 AND (b, u) <> ('B1', 'U1') THEN 0 ELSE q0 + i % 5 END AS q"
        "                    FROM generate_series(1, 12) i"
        "                  UNION ALL SELECT 'PZ', CASE WHEN (b, u) = ('B1', 'U1') THEN 3 ELSE 0 END) x) AS l, c"
        "             FROM (VALUES ('B1', 'U1', 30, 4), ('B1', 'U2', 12, 5), ('B2', 'U1', 25, 7)) v(b, u, q0, c) LOOP"
        "    n := in_movimiento_crea('%1', r.b, 'ENT', localtimestamp(0), NULL, 'Inicial', r.l);"
        "    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = r.c + length(CODIGO_PRODUCTO)"
        "     WHERE CODIGO_EMPRESA = '%1' AND CODIGO_BODEGA = r.b AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = n;"
        "    PERFORM in_movimiento_aplica('%1', r.b, 'ENT', n);"
        "  END LOOP; END $$;")
        .arg(QLatin1String(empresa));
}

// A pending invoice of FM with those lines ("product quantity" each), as the form saves it.
std::string Factura(const std::string& empresa, int numero, const std::vector<std::string>& lineas,
                    const std::string& vendedor = "V1")
{
    std::string sql = "CALL abc_fa_factura_enc(1, '" + empresa + "', 'S1', 'FM', " + std::to_string(numero)
                      + ", current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CON', 'PUB', '" + vendedor + "', 'GTQ', 1, 1, 1, 0);";
    for (const std::string& l : lineas) {
        const auto blanco = l.find(' ');
        sql += "CALL abc_fa_factura_det('" + empresa + "', 'S1', 'FM', " + std::to_string(numero)
               + ", 1, 'GTQ', current_date, 'N', 'PUB', 0, '" + l.substr(0, blanco) + "', 'UNI', " + l.substr(blanco + 1)
               + ", NULL);";
    }
    return sql;
}

std::string Factura_sql(const std::string& empresa, int numero)
{
    return "CALL fa_facturacion('" + empresa + "', 'S1', 'FM', " + std::to_string(numero) + ")";
}

std::string Anula_sql(const std::string& empresa, int numero)
{
    return "CALL fa_anula_factura('" + empresa + "', 'S1', 'FM', " + std::to_string(numero) + ", 'ERR', NULL)";
}

std::string Valor(const std::string& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(QString::fromStdString(sql)).toStdString();
}

bool Super(const std::string& sql)
{
    return BaseDatosPrueba::instancia().superusuario(QString::fromStdString(sql));
}

// Everything posting leaves in a company, without the company's code: invoice states, dispatch,
// line costs, stock and averages by location, warehouse and product, and the day summary.
std::string Estado(const std::string& empresa)
{
    return Valor(
        "SELECT concat_ws(' | ',"
        " (SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC"
        "   WHERE CODIGO_EMPRESA = '" + empresa + "'),"
        " (SELECT string_agg(concat_ws(' ', NUMERO_FACTURA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, RESERVA_ST), ','"
        "                    ORDER BY NUMERO_FACTURA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) FROM FA_FACTURA_RESERVA"
        "   WHERE CODIGO_EMPRESA = '" + empresa + "'),"
        " (SELECT string_agg(concat_ws(' ', NUMERO_FACTURA, CODIGO_PRODUCTO, COSTO_ST, COSTO_TOTAL), ','"
        "                    ORDER BY NUMERO_FACTURA, CODIGO_PRODUCTO) FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = '" + empresa + "'),"
        " (SELECT string_agg(concat_ws(' ', CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP, RESERVA_UP), ','"
        "                    ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) FROM IN_UBICACION_PRODUCTO"
        "   WHERE CODIGO_EMPRESA = '" + empresa + "'),"
        " (SELECT string_agg(concat_ws(' ', CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, COSTO_BP), ','"
        "                    ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO) FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = '" + empresa + "'),"
        " (SELECT string_agg(concat_ws(' ', CODIGO_PRODUCTO, COSTO_PROMEDIO), ',' ORDER BY CODIGO_PRODUCTO) FROM IN_PRODUCTO"
        "   WHERE CODIGO_EMPRESA = '" + empresa + "'),"
        " (SELECT string_agg(concat_ws(' ', FECHA_RESUMEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR, CANTIDAD_ST, VALOR_NETO, COSTO_VENTA), ','"
        "                    ORDER BY FECHA_RESUMEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR) FROM FA_RESUMENDIA_PR"
        "   WHERE CODIGO_EMPRESA = '" + empresa + "'))");
}

// The ledger rows that differ from the documents, and whether the summary is its rebuild; "0 t".
std::string Cuadra(const std::string& empresa)
{
    const std::string resumen = "(SELECT string_agg(row(r.*)::text, ';' ORDER BY r.CODIGO_SUCURSAL, r.FECHA_RESUMEN,"
                                " r.CODIGO_PRODUCTO, r.CODIGO_VENDEDOR) FROM FA_RESUMENDIA_PR r WHERE r.CODIGO_EMPRESA = '"
                                + empresa + "')";
    const std::string antes = Valor("SELECT " + resumen);
    const std::string ledger = Valor("SELECT count(*) FROM in_verifica_existencias('" + empresa + "')");
    Super("SELECT fa_resumen_dia_reconstruye('" + empresa + "', current_date - 1, current_date + 1)");
    return ledger + (Valor("SELECT " + resumen) == antes ? " t" : " f");
}

class FacturacionConcurrencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Super("TRUNCATE GN_EMPRESA CASCADE;" + Datos("E1").toStdString()));
    }
};

// A connection that loses any lock cycle at once: a deadlock would be its error.
void Pierde_ciclos(Conexion& c)
{
    ASSERT_TRUE(c.lista());
    ASSERT_TRUE(c.ejecuta("SET deadlock_timeout = '20ms'")) << c.error;
}

// Twelve pending invoices over the same products in differing orders, posted by six users at once,
// each posting in its own transaction, one in three rolled back. Replayed one by one in the order
// they took (their movement numbers in B1, where P1 lives), the same invoices in a like company
// leave the same dispatch, costs, stock, averages and summary.
TEST_F(FacturacionConcurrencia, UsuariosALaVezComoUnoTrasOtro)
{
    constexpr int N = 6, M = 2;
    const auto lineas = [](int f) {
        std::vector<std::string> l{"P1 1"};
        for (int k = 0; k < 7; ++k)
            l.push_back("P" + std::to_string(2 + (f * 5 + k * (f % 2 == 0 ? 1 : 11)) % 11) + " " + std::to_string(1 + (f + k) % 4));
        return l;
    };
    ASSERT_TRUE(Super(Datos("E2").toStdString()));
    for (int f = 1; f <= N * M; ++f)
        for (const char* e : {"E1", "E2"})
            ASSERT_TRUE(Super(Factura(e, f, lineas(f), f % 3 == 0 ? "V2" : "V1")));

    std::vector<std::string> errores(N);
    std::vector<std::thread> hilos;
    for (int i = 0; i < N; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            Pierde_ciclos(c);
            for (int j = 0; j < M && errores[i].empty(); ++j) {
                const int f = 1 + i * M + j;
                if (!c.ejecuta("BEGIN") || !c.ejecuta(Factura_sql("E1", f)) || !c.ejecuta(f % 3 == 1 ? "ROLLBACK" : "COMMIT"))
                    errores[i] = c.error;
            }
        });
    for (auto& h : hilos)
        h.join();
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(errores[i], "") << "connection " << i;

    const QString orden = QString::fromStdString(
        Valor("SELECT string_agg(r.REFERENCIA3, ' ' ORDER BY r.NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_REFERENCIA r"
              " WHERE r.CODIGO_EMPRESA = 'E1' AND r.CODIGO_BODEGA = 'B1' AND r.CODIGO_TIPO_MOVIMIENTO = 'SFA'"));
    ASSERT_EQ(orden.split(QLatin1Char(' ')).size(), N * M - (N * M + 2) / 3) << orden.toStdString();
    for (const QString& f : orden.split(QLatin1Char(' ')))
        ASSERT_TRUE(Super(Factura_sql("E2", f.toInt())));
    EXPECT_EQ(Estado("E1"), Estado("E2"));
    EXPECT_EQ(Cuadra("E1"), "0 t");
}

// Two users post the last three units of PZ, each in an invoice of its own: the second waits for
// the first and is refused for want of stock; its invoice stays pending and nothing of it moved.
TEST_F(FacturacionConcurrencia, DosPorLasUltimasUnidades)
{
    ASSERT_TRUE(Super(Factura("E1", 1, {"PZ 3"}) + Factura("E1", 2, {"P2 1", "PZ 3"})));
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    const auto errores = Mientras_otra_espera(a, b, vigia, Factura_sql("E1", 1), Factura_sql("E1", 2));
    ASSERT_EQ(errores[0], "");
    EXPECT_EQ(Mensaje_al_usuario(b),
              QStringLiteral("No hay existencia disponible del producto PZ en las bodegas de facturación de la sucursal S1 (disponible 0)"))
        << errores[1];
    EXPECT_EQ(Valor("SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC"
                    " WHERE CODIGO_EMPRESA = 'E1'"),
              "1F 2P");
    EXPECT_EQ(Valor("SELECT count(*) FROM FA_FACTURA_RESERVA WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_FACTURA = 2"), "0");
    EXPECT_EQ(Cuadra("E1"), "0 t");
}

// A posting races a line's save and a line's delete, each side first in turn: when the save (or
// delete) comes first the posting waits for it and posts the invoice as it left it; when the
// posting comes first the save waits and is refused, the invoice being posted.
TEST_F(FacturacionConcurrencia, FacturaContraLinea)
{
    struct Caso {
        const char* nombre;
        bool linea_primero;
        std::string cambio;
        const char* lineas_facturadas;   // products of the posted invoice
    };
    const std::string agrega = "CALL abc_fa_factura_det('E1', 'S1', 'FM', %n, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P5', 'UNI', 2, NULL)";
    const std::string elimina = "CALL fa_factura_det_elimina('E1', 'S1', 'FM', %n, 'P3', 'UNI')";
    const std::vector<Caso> casos{
        {"save first", true, agrega, "P2 P3 P5"},
        {"posting first", false, agrega, "P2 P3"},
        {"delete first", true, elimina, "P2"},
        {"posting before the delete", false, elimina, "P2 P3"},
    };
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    int numero = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ++numero;
        ASSERT_TRUE(Super(Factura("E1", numero, {"P2 1", "P3 1"})));
        std::string cambio = caso.cambio;
        cambio.replace(cambio.find("%n"), 2, std::to_string(numero));
        const auto errores = caso.linea_primero ? Mientras_otra_espera(a, b, vigia, cambio, Factura_sql("E1", numero))
                                                : Mientras_otra_espera(a, b, vigia, Factura_sql("E1", numero), cambio);
        ASSERT_EQ(errores[0], "");
        if (caso.linea_primero)
            EXPECT_EQ(errores[1], "");
        else
            EXPECT_EQ(Mensaje_al_usuario(b), QStringLiteral("Se detectó que el documento E1-S1-FM-%1 ya no está pendiente,"
                                                            " IMPOSIBLE MODIFICARLO").arg(numero))
                << errores[1];
        const std::string n = std::to_string(numero);
        EXPECT_EQ(Valor("SELECT ESTADO_FACTURA || ' ' || (SELECT string_agg(rtrim(CODIGO_PRODUCTO), ' ' ORDER BY CODIGO_PRODUCTO)"
                        " FROM FA_FACTURA_DET d WHERE d.CODIGO_EMPRESA = 'E1' AND d.NUMERO_FACTURA = " + n + ")"
                        " FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_FACTURA = " + n),
                  std::string("F ") + caso.lineas_facturadas);
        // What left the warehouses is what the posted invoice holds.
        EXPECT_EQ(Valor("SELECT string_agg(rtrim(CODIGO_PRODUCTO), ' ' ORDER BY CODIGO_PRODUCTO)"
                        " FROM (SELECT DISTINCT CODIGO_PRODUCTO FROM FA_FACTURA_RESERVA WHERE CODIGO_EMPRESA = 'E1'"
                        " AND NUMERO_FACTURA = " + n + ") r"),
                  caso.lineas_facturadas);
    }
    EXPECT_EQ(Cuadra("E1"), "0 t");
}

// One user posts and cancels invoices while another makes and authorises inventory movements
// (exits and entries) of the same products in the opposite order, in both warehouses: neither
// meets a deadlock or any other error, and the ledger agrees with the documents.
TEST_F(FacturacionConcurrencia, FacturaContraMovimientoSinInterbloqueo)
{
    constexpr int VUELTAS = 12;
    for (int f = 1; f <= VUELTAS; ++f)
        ASSERT_TRUE(Super(Factura("E1", f, {"P2 1", "P4 1", "P7 1", "P9 1", "P11 1"})));
    std::vector<std::string> errores(2);
    std::vector<std::thread> hilos;
    hilos.emplace_back([&] {
        Conexion c;
        Pierde_ciclos(c);
        for (int f = 1; f <= VUELTAS && errores[0].empty(); ++f)
            if (!c.ejecuta(Factura_sql("E1", f)) || (f % 2 == 0 && !c.ejecuta(Anula_sql("E1", f))))
                errores[0] = c.error;
    });
    hilos.emplace_back([&] {
        Conexion c;
        Pierde_ciclos(c);
        for (int v = 0; v < VUELTAS && errores[1].empty(); ++v) {
            const std::string tipo = v % 2 == 0 ? "SAL" : "ENT";
            for (const char* bodega : {"B2", "B1"})
                if (!c.ejecuta("SELECT in_movimiento_aplica('E1', '" + std::string(bodega) + "', '" + tipo
                               + "', in_movimiento_crea('E1', '" + bodega + "', '" + tipo + "', localtimestamp(0), NULL, 'x',"
                               " ARRAY[('U1', 'P11', 'UNI', 1), ('U1', 'P9', 'UNI', 1), ('U1', 'P4', 'UNI', 1),"
                               " ('U1', 'P2', 'UNI', 1)]::in_linea_movimiento[]))")) {
                    errores[1] = c.error;
                    break;
                }
        }
    });
    for (auto& h : hilos)
        h.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor("SELECT count(*) FILTER (WHERE ESTADO_FACTURA = 'F') || ' ' || count(*) FILTER (WHERE ESTADO_FACTURA = 'X')"
                    " FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_FACTURA <= " + std::to_string(VUELTAS)),
              std::to_string(VUELTAS / 2) + " " + std::to_string(VUELTAS / 2));
    EXPECT_EQ(Cuadra("E1"), "0 t");
}

// A posting holds every stock row its goods leave until its transaction ends: the locations they
// left from, their warehouse rows and the products. P2 leaves from two warehouses (more than the
// largest location holds), P7 from one; another connection that asks for any of those rows at
// once is refused while the posting is open, and gets it once the posting rolled back.
TEST_F(FacturacionConcurrencia, PosteoRetieneSusExistencias)
{
    ASSERT_TRUE(Super(Factura("E1", 1, {"P2 40", "P7 1"})));
    Conexion a, b;
    ASSERT_TRUE(a.lista() && b.lista());
    ASSERT_TRUE(a.ejecuta("BEGIN") && a.ejecuta(Factura_sql("E1", 1))) << a.error;
    // Each row the dispatch touches, as a statement that takes its lock at once or fails.
    ASSERT_TRUE(a.ejecuta(
        "SELECT string_agg(s, ';' ORDER BY s) FROM ("
        " SELECT format('SELECT FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = %L AND CODIGO_BODEGA = %L"
        "  AND CODIGO_UBICA = %L AND CODIGO_PRODUCTO = %L FOR UPDATE NOWAIT', CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA,"
        "  CODIGO_PRODUCTO) AS s FROM FA_FACTURA_RESERVA WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_FACTURA = 1"
        " UNION"
        " SELECT format('SELECT FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = %L AND CODIGO_BODEGA = %L"
        "  AND CODIGO_PRODUCTO = %L FOR UPDATE NOWAIT', CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)"
        "  FROM FA_FACTURA_RESERVA WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_FACTURA = 1"
        " UNION"
        " SELECT format('SELECT FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = %L AND CODIGO_PRODUCTO = %L FOR NO KEY UPDATE NOWAIT',"
        "  CODIGO_EMPRESA, CODIGO_PRODUCTO) FROM FA_FACTURA_RESERVA WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_FACTURA = 1) x"))
        << a.error;
    const QStringList filas = QString::fromStdString(a.valor).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Three locations (P2 in B1/U1 and B2/U1, P7 in B1/U1), their three warehouse rows, two products.
    ASSERT_EQ(filas.size(), 8) << a.valor;
    for (const QString& fila : filas) {
        EXPECT_FALSE(b.ejecuta(fila.toStdString())) << fila.toStdString();
        EXPECT_EQ(b.estado, "55P03") << fila.toStdString() << ": " << b.error;
    }
    ASSERT_TRUE(a.ejecuta("ROLLBACK")) << a.error;
    for (const QString& fila : filas)
        EXPECT_TRUE(b.ejecuta(fila.toStdString())) << fila.toStdString() << ": " << b.error;
}

} // namespace

} // namespace prueba_Facturacion_concurrencia
