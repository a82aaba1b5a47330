// The calls a sales document's saves send: each value bound in the order given, named by its column;
// the reads of a document: its own key and number bound in each, the header's columns as declared.
#include <gtest/gtest.h>

#include "Cabecera_venta.h"
#include "Cuadros_venta.h"
#include "Manejo_SQL.h"
#include "Montos_venta.h"

namespace prueba_Cabecera_venta {

namespace {

TEST(LlamadaVenta, CadaValorConSuNombreYSuMarcaEnOrden)
{
    // Eleven values: the placeholders past the ninth keep both digits.
    QList<QPair<QString, QVariant>> valores;
    QStringList esperados;
    for (int i = 1; i <= 11; ++i) {
        valores << qMakePair(QStringLiteral("col_%1").arg(i), QVariant(i * 10));
        esperados << QStringLiteral("col_%1 => $%1").arg(i);
    }
    valores[3].second = QVariant();   // a Null stays in its place
    const Sentencia_ligada s = Cabecera_venta::llamada(QStringLiteral("CALL fa_linea_graba"), valores);
    EXPECT_EQ(s.texto, QStringLiteral("CALL fa_linea_graba(") + esperados.join(QStringLiteral(", ")) + QLatin1Char(')'));
    ASSERT_EQ(s.valores.size(), 11);
    for (int i = 0; i < 11; ++i)
        if (i == 3)
            EXPECT_FALSE(s.valores.at(i).isValid());
        else
            EXPECT_EQ(s.valores.at(i).toInt(), (i + 1) * 10) << i;
    EXPECT_EQ(s.destino, nullptr);
}

TEST(LlamadaVenta, SinValores)
{
    const Sentencia_ligada s = Cabecera_venta::llamada(QStringLiteral("Select * From pv_factura_det_graba"), {});
    EXPECT_EQ(s.texto, QStringLiteral("Select * From pv_factura_det_graba()"));
    EXPECT_TRUE(s.valores.isEmpty());
}

// Each document read binds its own key and number (the text is the same for all of them); the
// header's columns follow the declaration: its date and state first, the table's missing columns
// read as Null, the customer's currency last.
TEST(LecturaVenta, CadaDocumentoConSuLlaveYLasColumnasDeclaradas)
{
    Cuadros_venta cuadros(nullptr);
    Montos_venta montos({.cuadros = cuadros});
    const auto cabecera = [&](bool nit) {
        return Cabecera_venta({.cuadros = cuadros,
                               .montos = montos,
                               .encabezado = QStringLiteral("PV_FACTURA_ENC"),
                               .rutina = QStringLiteral("pv_factura_lee"),
                               .lectura = QStringLiteral("C.NOMBRE_CLIENTE"),
                               .unionesLectura = QStringLiteral(" Left Join PV_CLIENTE C On C.CODIGO_CLIENTE = E.CODIGO_CLIENTE"),
                               .lineas = QStringLiteral("M.*"),
                               .sinColumnas = {QStringLiteral("CORR_RESERVA")},
                               .monedaCliente = QStringLiteral("C.CODIGO_MONEDA"),
                               .columnaFecha = QStringLiteral("FECHA_FACTURA"),
                               .columnaEstado = QStringLiteral("ESTADO_FACTURA"),
                               .columnaNumero = QStringLiteral("SECUENCIA_INGRESO"),
                               .nitEnEncabezado = nit,
                               .llave = [] { return QList<QPair<QString, QVariant>>{{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("TLE")}}; },
                               .numero = [] { return QStringLiteral("7"); }});
    };
    const Cabecera_venta c = cabecera(false);
    const QList<Sentencia_ligada> primero = c.lecturas(QStringLiteral("12"));
    const QList<Sentencia_ligada> segundo = c.lecturas(QStringLiteral("345"));
    ASSERT_EQ(primero.size(), 2);
    ASSERT_EQ(segundo.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(primero.at(i).texto, segundo.at(i).texto) << i;
        EXPECT_EQ(primero.at(i).valores, (QList<QVariant>{QStringLiteral("TLE"), QStringLiteral("12")})) << i;
        EXPECT_EQ(segundo.at(i).valores, (QList<QVariant>{QStringLiteral("TLE"), QStringLiteral("345")})) << i;
    }
    const QString& texto = primero.at(0).texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Select E.FECHA_FACTURA, E.ESTADO_FACTURA, E.CODIGO_CLIENTE, "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(", E.PORCENTAJE_IVA, Null, E.FECHA_CREACION, "))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral(", E.MONTO_DEVOLUCION, C.CODIGO_MONEDA, C.NOMBRE_CLIENTE From pv_factura_lee($1, $2) E"
                                              " Left Join PV_CLIENTE C On C.CODIGO_CLIENTE = E.CODIGO_CLIENTE")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("NIT_CLIENTE")));
    EXPECT_EQ(c.columnas().size(), 36);
    EXPECT_EQ(c.columnas().first(), QStringLiteral("FECHA_FACTURA"));
    EXPECT_EQ(c.columnas().last(), QStringLiteral("MONEDA_CLIENTE"));
    // Billing data kept in the header: read with it, before the customer's currency.
    const Cabecera_venta conNit = cabecera(true);
    EXPECT_EQ(conNit.columnas().size(), 39);
    EXPECT_EQ(conNit.columnas().mid(35), (QStringList{QStringLiteral("NIT_CLIENTE"), QStringLiteral("NOMBRE_FACTURA"),
                                                     QStringLiteral("DIRECCION_FACTURA"), QStringLiteral("MONEDA_CLIENTE")}));
    const QString nit = conNit.lecturas(QStringLiteral("12")).value(0).texto;
    EXPECT_TRUE(nit.contains(QStringLiteral(", E.MONTO_DEVOLUCION, E.NIT_CLIENTE, E.NOMBRE_FACTURA, E.DIRECCION_FACTURA, C.CODIGO_MONEDA, C.NOMBRE_CLIENTE From ")))
        << nit.toStdString();
}

} // namespace

} // namespace prueba_Cabecera_venta
