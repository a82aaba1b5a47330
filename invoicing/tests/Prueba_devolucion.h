/*
 * Builds the SQL that takes a sales return from empty tables to an authorised document, and the
 * fixture the tests run it in. The builders only return text; nothing reaches the database until a
 * caller executes it. The fixture loads the base rows before each test, then a test chains an
 * invoice, a return header naming that invoice, the lines of the return and its authorisation, in
 * that order, since each step refers to rows the earlier ones made. The codes R1, S1, FM, V1, B1
 * and U1 are literals repeated in the rows, the builders and the fixture's session window, so a
 * change to one must be made in all.
 */
#pragma once
// The data of the sales-return tests and the statements that make their documents as the forms
// save them.
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseDatosPrueba.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

namespace prueba_devolucion {

// Company R1 with branch S1, warehouses B1 and B2 (location U1 each); IVA 12 %; customer 1,
// salesperson V1; products P1 to P4 costed by the company average, 50 units of each in every
// location; series FM (typed numbers); movement types of posting (SFA), cancelling (EAN), returns
// (EDV) and income (EIC); income type DEV from supplier 1; goods state BUE. The superuser has OPE,
// AUT and ADM.
inline QString Datos()
{
    // The statements run from parent to child: company and branch first, then the catalogues, the
    // products, and the units and prices selected from those products. The user row is an upsert
    // because the row of the connected user may already exist. The last SELECT makes the opening
    // stock through movement type ENT: for each warehouse the inner call creates a movement and
    // its result goes to the outer call, which applies it. With i from 1 to 4, B1 receives 50 each
    // of P1 to P4, 200 units, and B2 the same. A product added to the series needs its limit
    // raised here too.
    return QStringLiteral(
        "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM)"
        " VALUES (qev_usuario(), 'S', 'U', 1, 1, 1)"
        " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_ADM = 1;"
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('R1', 'Una', '1');"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('R1', 'S1', 'Uno');"
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
        " VALUES ('R1', 'GTQ', 'Quetzal', 'Q', 1);"
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('R1', 'GTQ', 'GTQ');"
        "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
        " VALUES ('R1', 'IVA', 'IVA', 12);"
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
        " SUGERENCIA_DE_COMPRA) VALUES ('R1', 'SFA', 'Salida por factura', 'S', 0), ('R1', 'EAN', 'Anulación', 'E', 0),"
        " ('R1', 'EDV', 'Devolución', 'E', 0), ('R1', 'EIC', 'Ingreso', 'E', 0), ('R1', 'ENT', 'Entrada', 'E', 0);"
        "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
        " VALUES ('R1', 'CON', 'Contado', 0);"
        "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)"
        " VALUES ('R1', 1, 'Clientes', 'CON', 'GTQ');"
        "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('R1', 'DEV', 'Dev');"
        "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
        " TMOV_ENT_ANUL_FACT, TMOV_ENT_DEVOL, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL,"
        " TIPO_INGRESO_DEVOL, PROV_INGRESO_DEVOL)"
        " VALUES ('R1', 'IVA', 'A', 'N', 'SFA', 'EAN', 'EDV', 'S', 'R', 100, 'S', 'DEV', 1);"
        "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
        " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF, TMOV_INGRESO)"
        " VALUES ('R1', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I', 'EIC');"
        "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)"
        " VALUES ('R1', 'ANFAC', 'ERR', 'Error'), ('R1', 'ESTME', 'BUE', 'Bueno');"
        "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
        " VALUES ('R1', 'PUB', 'Público', 10);"
        "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('R1', 'GEN', 'General');"
        "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
        " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
        " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('R1', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
        " 'PUB', 'CON', 'N');"
        "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('R1', 'V1', 'Uno');"
        "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('R1', 'PRO', 'Productos');"
        "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
        " VALUES ('R1', 'SIN', 'Sin', 'NO');"
        "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('R1', 'FAM', 'Familia');"
        "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
        " VALUES ('R1', 'FAM', 'SUB', 'Sub');"
        "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('R1', 'MAR', 'Marca');"
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
        " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
        " SELECT 'R1', 'P' || i, 'Producto ' || i, 'P', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 4) i;"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
        " SELECT 'R1', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'R1';"
        "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
        " VALUES ('R1', 'L1', 'General', '2024-01-01', 'S');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('R1', 'L1', 'S1');"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
        " CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
        " SELECT 'R1', 'L1', 'GTQ', CODIGO_PRODUCTO, 'UNI', 'PUB', 25 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'R1';"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
        " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('R1', 'S1', 'FM', 'Manual', 'M', 'S', 'Factura_Carta', 0);"
        "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('R1', 'B1', 'Uno'), ('R1', 'B2', 'Dos');"
        "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('R1', 'B1', 'S1'), ('R1', 'B2', 'S1');"
        "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
        " VALUES ('R1', 'B1', 'U1', 'Uno'), ('R1', 'B2', 'U1', 'Uno');"
        "SELECT in_movimiento_aplica('R1', b, 'ENT', in_movimiento_crea('R1', b, 'ENT', localtimestamp(0), NULL, 'Inicial',"
        "       ARRAY(SELECT ROW('U1', 'P' || i, 'UNI', 50)::in_linea_movimiento FROM generate_series(1, 4) i)))"
        "  FROM (VALUES ('B1'), ('B2')) v(b);");
}

// A posted invoice of FM with those lines ("product quantity" each).
inline std::string Factura(int numero, const std::vector<std::string>& lineas, bool postea = true)
{
    // The number goes unquoted into the header, every line and the posting call, so all of them
    // name the same invoice.
    const std::string n = std::to_string(numero);
    std::string sql = "CALL abc_fa_factura_enc(1, 'R1', 'S1', 'FM', " + n
                      + ", current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CON', 'PUB', 'V1', 'GTQ', 1, 1, 1, 0);";
    // Each item is cut at its first blank: "P1 3" gives blanco = 2, so 'P1' goes in quoted as the
    // product and 3 unquoted as the quantity. The blank is required; without one, find returns
    // npos, npos + 1 wraps to 0 and the whole text would land in both places.
    for (const std::string& l : lineas) {
        const auto blanco = l.find(' ');
        sql += "CALL abc_fa_factura_det('R1', 'S1', 'FM', " + n + ", 1, 'GTQ', current_date, 'N', 'PUB', 0, '"
               + l.substr(0, blanco) + "', 'UNI', " + l.substr(blanco + 1) + ", NULL);";
    }
    // Posting comes last because it works on the stored header and lines. With postea false the
    // text ends after the lines and the invoice is left unposted, for tests that need one in that
    // state.
    if (postea)
        sql += "CALL fa_facturacion('R1', 'S1', 'FM', " + n + ");";
    return sql;
}

// A pending return of S1 against invoice FM-<factura>, as the form saves its header.
// A pending return of S1 against invoice FM-<factura>, as the form saves its header.
inline std::string Devolucion(int numero, int factura, const char* costo = "A")
{
    // The invoice is named by branch, number and series, here S1, factura and FM, so it has to be
    // one that Factura made. costo is placed between quotes as it comes and must not be null,
    // since it is appended to a std::string.
    return "CALL abc_fa_devolucion_enc(1, 'R1', 'S1', " + std::to_string(numero) + ", current_date, NULL, '" + costo
           + "', 'S1', " + std::to_string(factura) + ", 'FM', 'N', 12, 0, 0, 0, 1, 'PUB', 'V1', 'GTQ', 1, 1, 1);";
}

// A line of a return: product, quantity, receiving warehouse (location U1), at 100 %.
inline std::string Linea(int numero, const std::string& producto, int cantidad, const std::string& bodega = "B1")
{
    // The line finds its return by branch and number, so the text of Devolucion with the same
    // number has to run first. producto and bodega are quoted without escaping, so they must be
    // plain codes such as P1 and B2; U1 exists in both warehouses, which lets bodega change alone.
    return "CALL abc_fa_devolucion_det('R1', 'S1', " + std::to_string(numero)
           + ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '" + producto + "', 'UNI', '" + bodega
           + "', 'U1', " + std::to_string(cantidad) + ", 100, 'BUE');";
}

// Authorises the return once its header and lines are stored. Unlike the other builders it ends
// without a semicolon, so a caller that appends another statement has to add one.
inline std::string Autoriza(int numero)
{
    return "CALL fa_autoriza_devolucion('R1', 'S1', " + std::to_string(numero) + ")";
}

// A test on those data, the main window on R1 and S1.
class PruebaDevoluciones : public PruebaBD {
protected:
    // A member, so each test gets its own window and it outlives TearDown, which clears the global
    // pointer to it.
    ServiciosPrueba ventana;

    void SetUp() override
    {
        // The base class prepares first; the session window and the rows are set on top of that.
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("R1");
        ventana.sucursal = QStringLiteral("S1");
        formaPrincipal() = &ventana;
        // CASCADE also empties the tables that refer to the company, directly or through others,
        // so each test can reuse the same document numbers. The namespace has to be written out
        // because the member Datos hides the free function of the same name.
        Datos("TRUNCATE GN_EMPRESA CASCADE;" + prueba_devolucion::Datos().toStdString());
    }
    void TearDown() override
    {
        // Cleared before the fixture is destroyed; otherwise the global would keep pointing at a
        // window that no longer exists.
        formaPrincipal() = nullptr;
        PruebaBD::TearDown();
    }
    // Returns void because ASSERT_TRUE needs it. A failed statement ends only this function, not
    // its caller; when that happens in SetUp, GoogleTest records the fatal failure and skips the
    // test body.
    static void Datos(const std::string& sql)
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QString::fromStdString(sql)));
    }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
};

} // namespace prueba_devolucion
