// What a return reads of its invoice, on a real server: the invoice numbers a series offers (the
// company's posted invoices of that branch and series only, by the digits typed, whatever else is
// typed) and the lines of a complete return as earlier and other pending returns leave them.
#include <gtest/gtest.h>

#include "Factura_devolucion.h"
#include "Prueba_devolucion.h"
#include "RespuestasGuionadas.h"

namespace prueba_Factura_devolucion {

namespace {

using namespace prueba_devolucion;

class FacturaDevolucion : public PruebaDevoluciones {
protected:
    static QStringList Filas(const QList<Pendiente_factura>& lineas)
    {
        QStringList l;
        for (const Pendiente_factura& p : lineas) {
            QString cantidad = p.cantidad;
            while (cantidad.contains(QLatin1Char('.')) && (cantidad.endsWith(QLatin1Char('0')) || cantidad.endsWith(QLatin1Char('.'))))
                cantidad.chop(1);
            l << p.producto + QLatin1Char(' ') + p.unidad + QLatin1Char(' ') + cantidad;
        }
        return l;
    }
};

// The numbers offered: posted invoices of the company, branch and series; a pending one, another
// series', another company's are not; the digits typed filter, anything else typed is dropped.
TEST_F(FacturaDevolucion, NumerosDeFacturasPorSerieYDigitos)
{
    Datos(Factura(1, {"P1 1"}) + Factura(12, {"P1 1"}) + Factura(21, {"P1 1"}) + Factura(30, {"P1 1"}, false)
          + "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
            " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('R1', 'S1', 'FX', 'Otra', 'M', 'S', 'Factura_Carta', 0);"
          + "CALL abc_fa_factura_enc(1, 'R1', 'S1', 'FX', 15, current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CON', 'PUB', 'V1',"
            " 'GTQ', 1, 1, 1, 0);CALL abc_fa_factura_det('R1', 'S1', 'FX', 15, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P1',"
            " 'UNI', 1, NULL);CALL fa_facturacion('R1', 'S1', 'FX', 15);");
    const struct {
        const char* empresa;
        const char* sucursal;
        const char* serie;
        const char* texto;
        QStringList numeros;
    } casos[] = {
        {"R1", "S1", "FM", "", {"1", "12", "21"}},
        {"R1", "S1", "FM", "1", {"1", "12", "21"}},
        {"R1", "S1", "FM", "2", {"12", "21"}},
        {"R1", "S1", "FM", "21", {"21"}},
        {"R1", "S1", "FM", "2' Or 'x", {"12", "21"}},
        {"R1", "S1", "FM", "3", {}},
        {"R1", "S1", "FX", "", {"15"}},
        {"R1", "S2", "FM", "", {}},
        {"R2", "S1", "FM", "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.serie) + " '" + c.texto + "'");
        EXPECT_EQ(Numeros_factura(QString::fromLatin1(c.empresa), QString::fromLatin1(c.sucursal), QString::fromLatin1(c.serie),
                                  QString::fromUtf8(c.texto)),
                  c.numeros);
    }
}

// The lines of a complete return after each step: whole in the invoice's units and quantities while
// nothing is returned or held; what is left in the stock unit once something is; never a product
// fully returned or held, nor the part another pending return holds; this return's own lines are
// not counted against it.
TEST_F(FacturaDevolucion, LineasPendientesSegunLasDevoluciones)
{
    // P1 also sold by the box of 6: whole, it comes back in its two units; in part, in the stock unit.
    Datos("INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
          " VALUES ('R1', 'P1', 'CAJ', 'Caja', 6, 'A');"
          "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
          " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('R1', 'L1', 'GTQ', 'P1', 'CAJ', 'PUB', 150);"
          + Factura(1, {"P1 4", "P2 4", "P3 2"}, false)
          + "CALL abc_fa_factura_det('R1', 'S1', 'FM', 1, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P1', 'CAJ', 1, NULL);"
            "CALL fa_facturacion('R1', 'S1', 'FM', 1);");
    const Factura_referida factura{"R1", "S1", "FM", "1", "S1", QString()};
    const struct {
        const char* paso;
        std::string sql;
        QString devolucion;
        QStringList filas;
        bool pendiente;
    } pasos[] = {
        {"nada devuelto", "", QString(), {"P1 CAJ 1", "P1 UNI 4", "P2 UNI 4", "P3 UNI 2"}, true},
        {"P1 devuelto en parte", Devolucion(1, 1) + Linea(1, "P1", 1) + Autoriza(1), QString(), {"P1 UNI 9", "P2 UNI 4", "P3 UNI 2"},
         true},
        {"otra devolución pendiente retiene P2 y todo P3", Devolucion(2, 1) + Linea(2, "P2", 3) + Linea(2, "P3", 2), QString(),
         {"P1 UNI 9", "P2 UNI 1"}, true},
        {"la devolución 2 no cuenta contra sí misma", "", QStringLiteral("2"), {"P1 UNI 9", "P2 UNI 4", "P3 UNI 2"}, true},
        {"todo devuelto o retenido", Devolucion(3, 1) + Linea(3, "P1", 9) + Linea(3, "P2", 1), QString(), {}, false},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        if (!p.sql.empty())
            Datos(p.sql);
        Factura_referida f = factura;
        f.devolucion = p.devolucion;
        EXPECT_EQ(Filas(Lineas_pendientes(f)), p.filas) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Devolucion_pendiente(f), p.pendiente);
    }
    EXPECT_TRUE(Lineas_pendientes({"R1", "S1", "FM", QString(), "S1", QString()}).isEmpty());
}

} // namespace

} // namespace prueba_Factura_devolucion
