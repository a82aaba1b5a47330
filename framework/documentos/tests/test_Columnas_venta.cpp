// What the sales documents' declarations share, beyond their lines' columns (which their forms'
// tests find by caption): the list's table.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Columnas_venta.h"
#include "Impresion_prueba.h"
#include "PruebaRecorrido.h"

namespace prueba_Columnas_venta {

namespace {

// The list's table of a sales document joins each document to its customer and salesperson of its
// own company: an order of E1 lists the names E1 gives them, not those of another company that uses
// the same codes.
class TablaListaVenta : public PruebaBD {};

TEST_F(TablaListaVenta, ClienteYVendedorDeLaEmpresaDelDocumento)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "SET session_replication_role = replica;"
        "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
        " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION,"
        " PAGA_EN_CHEQUES)"
        " SELECT e, 1, 'Cliente de ' || e, '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'CON', 'N'"
        " FROM unnest(ARRAY['E1', 'E2']) e;"
        "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR)"
        " SELECT e, 'V1', 'Vendedor de ' || e FROM unnest(ARRAY['E1', 'E2']) e;"
        "INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, CODIGO_CLIENTE,"
        " CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES ('E1', 'S1', 7, current_date, 1, 'V1', 'GTQ');"
        "SET session_replication_role = origin;")));
    EXPECT_EQ(AyudaRecorrido::Valor(QStringLiteral("SELECT string_agg(FA_PEDIDO_ENC.NUMERO_PEDIDO || ': ' || GN_CLIENTE.NOMBRE_CLIENTE"
                                                   " || ', ' || GN_VENDEDOR.NOMBRE_VENDEDOR, '; ') FROM ")
                                    + Columnas_venta::Tabla_lista(QStringLiteral("FA_PEDIDO_ENC"))),
              QStringLiteral("7: Cliente de E1, Vendedor de E1"));
}

} // namespace

} // namespace prueba_Columnas_venta
