// Orders reserved, converted and cancelled from several real connections at once: two orders
// wanting a location's last units reserve one and refuse the other; two reservations of one line
// beyond what it has pending keep one; an order converted by two users at once makes one invoice;
// a conversion racing a cancellation or a reservation's delete sees it before or refuses after; and
// conversions and postings of the same products never deadlock.
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Pedido_concurrencia {

namespace {

// Company E1 with branch S1, its invoicing warehouses B1 (locations U1, U2) and B2 (U1); IVA 12 %;
// customer 1 on credit; products P1 to P6 with 20 units in each location, PZ with 3 in B1/U1 only;
// series FM (typed numbers); the reason SOLVT DUP; the movement types of posting and cancelling.
// Orders are taken as typed ('M'). The superuser has OPE, AUT and ADM.
std::string Datos()
{
    return "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM)"
           " VALUES (qev_usuario(), 'S', 'U', 1, 1, 1)"
           " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_ADM = 1;"
           "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
           "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Uno');"
           "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
           " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1), ('E1', 'USD', 'Dólar', '$', 7.75);"
           "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E1', 'GTQ', 'USD');"
           "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
           " VALUES ('E1', 'IVA', 'IVA', 12);"
           "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
           " SUGERENCIA_DE_COMPRA) VALUES ('E1', 'SFA', 'Salida por factura', 'S', 0), ('E1', 'EAN', 'Anulación', 'E', 0),"
           " ('E1', 'ENT', 'Entrada', 'E', 0);"
           "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
           " TMOV_ENT_ANUL_FACT, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
           " VALUES ('E1', 'IVA', 'M', 'N', 'SFA', 'EAN', 'A', 'R', 100, 'S');"
           "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
           " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('E1', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
           "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)"
           " VALUES ('E1', 'SOLVT', 'DUP', 'Duplicado');"
           "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
           " VALUES ('E1', 'PUB', 'Público', 10);"
           "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
           " VALUES ('E1', 'CRE', 'Crédito', 30);"
           "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('E1', 'GEN', 'General');"
           "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
           " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
           " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('E1', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
           " 'PUB', 'CRE', 'N');"
           "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E1', 'V1', 'Uno');"
           "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E1', 'PRO', 'Productos');"
           "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
           " VALUES ('E1', 'SIN', 'Sin', 'NO');"
           "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'FAM', 'Familia');"
           "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
           " VALUES ('E1', 'FAM', 'SUB', 'Sub');"
           "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E1', 'MAR', 'Marca');"
           "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
           " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
           " SELECT 'E1', p, 'Producto ' || p, 'P', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'"
           " FROM (SELECT 'P' || i AS p FROM generate_series(1, 6) i UNION ALL SELECT 'PZ') x;"
           "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
           " SELECT 'E1', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'E1';"
           "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
           " VALUES ('E1', 'L1', 'General', '2024-01-01', 'S');"
           "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('E1', 'L1', 'S1');"
           "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
           " CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
           " SELECT 'E1', 'L1', 'GTQ', CODIGO_PRODUCTO, 'UNI', 'PUB', 25 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'E1';"
           "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
           " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('E1', 'S1', 'FM', 'Manual', 'M', 'S', 'Factura_Carta', 0);"
           "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno'), ('E1', 'B2', 'Dos');"
           "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)"
           " VALUES ('E1', 'B1', 'S1'), ('E1', 'B2', 'S1');"
           "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
           " VALUES ('E1', 'B1', 'U1', 'Uno'), ('E1', 'B1', 'U2', 'Dos'), ('E1', 'B2', 'U1', 'Uno');"
           "DO $$ DECLARE n integer; r record; BEGIN"
           "  FOR r IN SELECT b, u, ARRAY(SELECT ROW(u, p, 'UNI', q)::in_linea_movimiento FROM"
           "                 (SELECT 'P' || i AS p, 20 AS q FROM generate_series(1, 6) i"
           "                  UNION ALL SELECT 'PZ', 3 WHERE (b, u) = ('B1', 'U1')) x) AS l"
           "             FROM (VALUES ('B1', 'U1'), ('B1', 'U2'), ('B2', 'U1')) v(b, u) LOOP"
           "    n := in_movimiento_crea('E1', r.b, 'ENT', localtimestamp(0), NULL, 'Inicial', r.l);"
           "    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = 5"
           "     WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_BODEGA = r.b AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = n;"
           "    PERFORM in_movimiento_aplica('E1', r.b, 'ENT', n);"
           "  END LOOP; END $$;";
}

// An order on credit with those lines ("product quantity" each), as the form saves it.
std::string Pedido(int numero, const std::vector<std::string>& lineas)
{
    std::string sql = "CALL abc_fa_pedido_enc(1, 'E1', 'S1', " + std::to_string(numero)
                      + ", current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1, 0);";
    for (const std::string& l : lineas) {
        const auto blanco = l.find(' ');
        sql += "CALL abc_fa_pedido_det('E1', 'S1', " + std::to_string(numero) + ", 1, 'GTQ', current_date, 'N', 'PUB', 0, '"
               + l.substr(0, blanco) + "', 'UNI', " + l.substr(blanco + 1) + ", NULL);";
    }
    return sql;
}

// A reservation of the order's current sequence (each product has one line: no control row).
std::string Reserva(int numero, const std::string& bodega, const std::string& ubica, const std::string& producto, int cantidad)
{
    return "INSERT INTO FA_PEDIDO_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CORR_RESERVA, CODIGO_BODEGA,"
           " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM) SELECT 'E1', 'S1', NUMERO_PEDIDO, CORR_RESERVA, '"
           + bodega + "', '" + ubica + "', '" + producto + "', 'UNI', " + std::to_string(cantidad)
           + " FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_PEDIDO = " + std::to_string(numero);
}

std::string Convierte(int pedido, int factura)
{
    return "SELECT * FROM fa_pedido_a_factura('E1', 'S1', " + std::to_string(pedido) + ", 'FM', " + std::to_string(factura) + ")";
}

// The cancellation as the form sends it: the reservations deleted, then the state, in one transaction.
std::string Anula(int pedido)
{
    const std::string n = std::to_string(pedido);
    return "DELETE FROM FA_PEDIDO_RESERVA WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_SUCURSAL = 'S1' AND NUMERO_PEDIDO = " + n
           + "; UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'DUP', OBS_CANCELACION = 'x'"
             " WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_SUCURSAL = 'S1' AND NUMERO_PEDIDO = " + n;
}

std::string Valor(const std::string& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(QString::fromStdString(sql)).toStdString();
}

bool Super(const std::string& sql)
{
    return BaseDatosPrueba::instancia().superusuario(QString::fromStdString(sql));
}

// An order as "state | product reserved invoiced ..." and its invoices.
std::string Pedido_es(int numero)
{
    const std::string n = std::to_string(numero);
    return Valor("SELECT ESTADO_PEDIDO || ' |' || (SELECT string_agg(' ' || rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(RESERVA_ST)"
                 " || ' ' || trim_scale(FACTURADO_ST), ',' ORDER BY CORR_INGRESO) FROM FA_PEDIDO_DET d"
                 " WHERE d.CODIGO_EMPRESA = 'E1' AND d.NUMERO_PEDIDO = " + n + ") || ' | '"
                 " || coalesce((SELECT string_agg(NUMERO_FACTURA::text, ' ' ORDER BY NUMERO_FACTURA) FROM FA_PEDIDO_FACTURA"
                 " WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_PEDIDO = " + n + "), '')"
                 " FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_PEDIDO = " + n);
}

std::string Descuadre()
{
    return Valor("SELECT count(*) FROM in_verifica_existencias('E1')");
}

class PedidoConcurrencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Super("TRUNCATE GN_EMPRESA CASCADE;" + Datos()));
        ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    }
    Conexion a, b, vigia;
};

// Reservations at once: two orders for PZ's 3 units of B1/U1 (2 and 2: the second refused; 2 and
// 1: both), and two reservations of one line of 5 (3 and 3 in two locations: the second refused).
TEST_F(PedidoConcurrencia, ReservasALaVez)
{
    struct Caso {
        const char* nombre;
        int pedido_b;   // the order of b's reservation
        std::string ubica_b;
        const char* producto;
        int q_a, q_b;
        const char* rechazo;   // empty: both reserve
    };
    const std::vector<Caso> casos{
        {"the last units", 2, "U1", "PZ", 2, 2,
         "No hay existencia disponible del producto PZ en la ubicación U1 de la bodega B1 (disponible 1)"},
        {"within stock", 2, "U1", "PZ", 2, 1, ""},
        {"beyond the line's pending", 1, "U2", "P1", 3, 3,
         "La reserva del producto P1 excede lo pendiente de reservar del pedido 1 (pendiente 2)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(Super("DELETE FROM FA_PEDIDO_RESERVA WHERE CODIGO_EMPRESA = 'E1';"
                          "DELETE FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'E1';"
                          + Pedido(1, {"PZ 3", "P1 5"}) + Pedido(2, {"PZ 3"})));
        const auto errores = Mientras_otra_espera(a, b, vigia, Reserva(1, "B1", "U1", caso.producto, caso.q_a),
                                                  Reserva(caso.pedido_b, "B1", caso.ubica_b, caso.producto, caso.q_b));
        ASSERT_EQ(errores[0], "");
        if (*caso.rechazo)
            EXPECT_EQ(Mensaje_al_usuario(b), QString::fromUtf8(caso.rechazo)) << errores[1];
        else
            EXPECT_EQ(errores[1], "");
        EXPECT_EQ(Valor("SELECT trim_scale(sum(RESERVA_ST)) FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'E1'"
                        " AND CODIGO_PRODUCTO = '" + std::string(caso.producto) + "'"),
                  std::to_string(caso.q_a + (*caso.rechazo ? 0 : caso.q_b)));
        EXPECT_EQ(Descuadre(), "0");
    }
}

// A conversion against another conversion of the same order, its cancellation, or a delete of its
// reservation, each side first in turn: the first wins; the second waits and is refused, or (a
// delete) passes, the conversion taking what is left. Each case on an order of its own, n, whose
// conversion makes invoice 10n.
TEST_F(PedidoConcurrencia, ConversionContraOtros)
{
    struct Caso {
        const char* nombre;
        bool conversion_primero;
        std::string (*otro)(int n);
        const char* rechazo;   // b's refusal (%1 the order); empty: it passes
        const char* pedido;    // the order afterwards (%1 its invoice)
    };
    const auto otra = [](int n) { return Convierte(n, 10 * n + 1); };
    const auto borra = [](int n) {
        return "DELETE FROM FA_PEDIDO_RESERVA WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_PEDIDO = " + std::to_string(n)
               + " AND CODIGO_PRODUCTO = 'P2'";
    };
    const std::vector<Caso> casos{
        {"two users convert", true, otra, "El pedido %1 no tiene mercadería reservada para facturar", "R | P1 0 4, P2 0 2 | %1"},
        {"conversion before the cancellation", true, Anula,
         "Se detectó que el documento E1-S1-%1 no puede pasar del estado R al estado X", "R | P1 0 4, P2 0 2 | %1"},
        {"cancellation before the conversion", false, Anula,
         "Se detectó que el pedido %1 ya no está pendiente de facturar, IMPOSIBLE FACTURARLO", "X | P1 0 0, P2 0 0 | "},
        {"delete before the conversion", false, borra, "", "R | P1 0 4, P2 0 0 | %1"},
        {"conversion before the delete", true, borra, "", "R | P1 0 4, P2 0 2 | %1"},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ++n;
        ASSERT_TRUE(Super(Pedido(n, {"P1 10", "P2 5"}) + Reserva(n, "B1", "U1", "P1", 4) + ";"
                          + Reserva(n, "B2", "U1", "P2", 2)));
        const auto errores = caso.conversion_primero ? Mientras_otra_espera(a, b, vigia, Convierte(n, 10 * n), caso.otro(n))
                                                     : Mientras_otra_espera(a, b, vigia, caso.otro(n), Convierte(n, 10 * n));
        ASSERT_EQ(errores[0], "");
        if (*caso.rechazo)
            EXPECT_EQ(Mensaje_al_usuario(b), QString::fromUtf8(caso.rechazo).arg(n)) << errores[1];
        else
            EXPECT_EQ(errores[1], "");
        EXPECT_EQ(QString::fromStdString(Pedido_es(n)), QString::fromUtf8(caso.pedido).arg(10 * n));
        EXPECT_EQ(Descuadre(), "0");
    }
}

// One user converts orders while another posts invoices of the same products in the opposite order
// of locations, and a third reserves: no deadlock nor any other error; the ledger agrees.
TEST_F(PedidoConcurrencia, ConversionContraFacturacionSinInterbloqueo)
{
    constexpr int VUELTAS = 8;
    for (int i = 1; i <= VUELTAS; ++i) {
        ASSERT_TRUE(Super(Pedido(i, {"P1 2", "P3 2", "P5 2"}) + ";" + Reserva(i, "B2", "U1", "P5", 1) + ";"
                          + Reserva(i, "B1", "U2", "P3", 1) + ";" + Reserva(i, "B1", "U1", "P1", 1)));
        ASSERT_TRUE(Super("CALL abc_fa_factura_enc(1, 'E1', 'S1', 'FM', " + std::to_string(100 + i)
                          + ", current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1, 0);"
                          + "CALL abc_fa_factura_det('E1', 'S1', 'FM', " + std::to_string(100 + i)
                          + ", 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P5', 'UNI', 1, NULL);"
                          + "CALL abc_fa_factura_det('E1', 'S1', 'FM', " + std::to_string(100 + i)
                          + ", 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P1', 'UNI', 1, NULL);"));
    }
    std::vector<std::string> errores(3);
    std::vector<std::thread> hilos;
    const auto hilo = [&](int k, auto sentencia) {
        hilos.emplace_back([&, k, sentencia] {
            Conexion c;
            if (!c.lista() || !c.ejecuta("SET deadlock_timeout = '20ms'")) {
                errores[k] = c.error;
                return;
            }
            for (int i = 1; i <= VUELTAS && errores[k].empty(); ++i)
                if (!c.ejecuta(sentencia(i)))
                    errores[k] = c.error;
        });
    };
    hilo(0, [](int i) { return Convierte(i, i); });
    hilo(1, [](int i) { return "CALL fa_facturacion('E1', 'S1', 'FM', " + std::to_string(100 + i) + ")"; });
    hilo(2, [](int i) { return Reserva(VUELTAS + 1 - i, "B2", "U1", "P3", 1); });
    for (auto& h : hilos)
        h.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    // A reservation that came after its order's conversion finds the order invoiced in part.
    EXPECT_TRUE(errores[2].empty() || errores[2].find("pendiente") != std::string::npos) << errores[2];
    EXPECT_EQ(Valor("SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'E1' AND ESTADO_FACTURA = 'F'"),
              std::to_string(2 * VUELTAS));
    EXPECT_EQ(Descuadre(), "0");
}

} // namespace

} // namespace prueba_Pedido_concurrencia
