// The lines' columns the sales documents share: each kind's columns stand where its form's
// declaration (the product, the total, the reserved figures, the entry number, the save mark) and
// its code look for them.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Columnas_venta.h"
#include "Impresion_prueba.h"
#include "PruebaRecorrido.h"

namespace prueba_Columnas_venta {

namespace {

QStringList Titulos(const QList<Columnas_venta::Columna>& columnas)
{
    QStringList t;
    for (const Columnas_venta::Columna& c : columnas)
        t << c.titulo;
    return t;
}

TEST(ColumnasVenta, CadaClaseEnSusPosiciones)
{
    const QStringList comunes{QStringLiteral("Unidades"), QStringLiteral("UM"), QStringLiteral("Producto"),
                              QStringLiteral("Descripción"), QStringLiteral("Precio Efectivo"), QStringLiteral("Sub-Total Línea")};
    const QStringList precios{QStringLiteral("Precio Lista"), QStringLiteral("% Desc. Producto"), QStringLiteral("Precio Neto"),
                              QStringLiteral("Subtotal Linea"), QStringLiteral("Desc. Producto Linea"),
                              QStringLiteral("Desc. Cliente Linea"), QStringLiteral("Neto Linea"), QStringLiteral("IVA Linea"),
                              QStringLiteral("STOCK")};
    struct Caso {
        const char* clase;
        QList<Columnas_venta::Columna> columnas;
        QStringList titulos;
    };
    const Caso casos[] = {
        {"cotización", Columnas_venta::Lineas(), comunes + precios + QStringList{QStringLiteral("GRABA")}},
        {"pedido y venta de caja", Columnas_venta::Lineas_reserva(),
         comunes + QStringList{QStringLiteral("Pendiente reserva (ST)")} + precios
             + QStringList{QStringLiteral("RESERVADO"), QStringLiteral("Correlativo Ingreso"), QStringLiteral("GRABA")}},
        {"factura", Columnas_venta::Lineas({}, {{.titulo = QStringLiteral("Correlativo Ingreso"), .oculta = true},
                                                Columnas_venta::Numero("Cant.ST Devuelto", "9", "10", "5")}),
         comunes + precios + QStringList{QStringLiteral("Correlativo Ingreso"), QStringLiteral("Cant.ST Devuelto"), QStringLiteral("GRABA")}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Titulos(c.columnas), c.titulos) << c.clase;
        // The quantity is the only one typed and takes the product's decimals; the save mark is hidden.
        EXPECT_FALSE(c.columnas.first().bloqueada) << c.clase;
        EXPECT_TRUE(c.columnas.first().decimalesProducto) << c.clase;
        for (int i = 1; i < c.columnas.size(); ++i)
            EXPECT_TRUE(c.columnas.at(i).bloqueada) << c.clase << " " << i;
        EXPECT_TRUE(c.columnas.last().oculta) << c.clase;
    }
    // The reserved figures of an order and a till's sale: what is pending shown (7), what is reserved hidden (17).
    const QList<Columnas_venta::Columna> reserva = Columnas_venta::Lineas_reserva();
    EXPECT_FALSE(reserva.at(6).oculta);
    EXPECT_EQ(reserva.at(6).decimales, QStringLiteral("5"));
    EXPECT_TRUE(reserva.at(16).oculta);
    EXPECT_TRUE(reserva.at(17).oculta);
}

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
