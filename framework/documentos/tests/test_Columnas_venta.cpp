// What the sales documents' declarations share: their lines' columns, found by name (the template's
// own ones, the locks, the read, the decimals), and the list's table.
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

// Each kind's lines: names unique, the save mark last, every column before it read (the read and
// the grid's columns go in step), the template's own columns found by name wherever they stand;
// only the quantity (and what the member opens) is typed while editing, and never the save mark.
TEST(ColumnasVenta, LineasPorNombre)
{
    using C = Columna_documento;
    struct Caso {
        const char* nombre;
        QList<C> lineas;
        QStringList abiertas;   // the columns not locked while editing, besides the save mark
    };
    const QList<Caso> casos{
        {"comunes", Columnas_venta::Lineas(), {C::CANTIDAD}},
        {"reserva", Columnas_venta::Lineas_reserva(), {C::CANTIDAD, QStringLiteral("RESERVADO"), C::CORRELATIVO}},
        {"propias", Columnas_venta::Lineas({Columnas_venta::Numero("PROPIA", "Propia", "5", "3", "0", "M.PROPIA")},
                                           {Columnas_venta::Correlativo()}),
         {C::CANTIDAD}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList nombres;
        for (const C& k : c.lineas)
            nombres << k.nombre;
        EXPECT_EQ(nombres.removeDuplicates(), 0);
        ASSERT_EQ(c.lineas.last().nombre, C::GRABA);
        for (int i = 0; i + 1 < c.lineas.size(); ++i)
            EXPECT_FALSE(c.lineas.at(i).lectura.isEmpty()) << c.lineas.at(i).nombre.toStdString();
        const ColumnasLinea k = Columnas_linea(c.lineas);
        EXPECT_EQ(c.lineas.at(k.cantidad - 1).titulo, QStringLiteral("Unidades"));
        EXPECT_EQ(c.lineas.at(k.unidad - 1).lectura, QStringLiteral("rtrim(M.CODIGO_UM)"));
        EXPECT_EQ(c.lineas.at(k.producto - 1).lectura, QStringLiteral("rtrim(M.CODIGO_PRODUCTO)"));
        EXPECT_EQ(c.lineas.at(k.descripcion - 1).titulo, QStringLiteral("Descripción"));
        EXPECT_EQ(k.graba, c.lineas.size());
        EXPECT_EQ(k.ubicacion, 0);
        EXPECT_EQ(k.bodega, 0);
        EXPECT_EQ(c.lineas.at(Posicion_columna(c.lineas, C::TOTAL) - 1).lectura, QStringLiteral("M.VALOR_TOTAL"));
        QStringList bloqueadas, esperadas;
        for (const QString& n : Columnas_bloqueadas(c.lineas).split(QLatin1Char(','), Qt::SkipEmptyParts))
            bloqueadas << c.lineas.at(n.toInt() - 1).nombre;
        for (const C& l : c.lineas)
            if (l.nombre != C::GRABA && !c.abiertas.contains(l.nombre))
                esperadas << l.nombre;
        EXPECT_EQ(bloqueadas, esperadas);
        // The product's price decimals go to the three prices, its quantity decimals to the
        // quantities in stock units.
        for (const char* precio : {"PRECIO_EFECTIVO", "PRECIO_LISTA", "PRECIO_NETO"})
            EXPECT_TRUE(c.lineas.at(Posicion_columna(c.lineas, QLatin1String(precio)) - 1).decimalesPrecio) << precio;
        EXPECT_TRUE(c.lineas.at(Posicion_columna(c.lineas, QStringLiteral("STOCK")) - 1).decimalesProducto);
        EXPECT_FALSE(c.lineas.at(Posicion_columna(c.lineas, C::TOTAL) - 1).decimalesProducto);
    }
}

} // namespace

} // namespace prueba_Columnas_venta
