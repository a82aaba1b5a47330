// The calls a sales document's saves send: each value bound in the order given, named by its column.
#include <gtest/gtest.h>

#include "Cabecera_venta.h"
#include "Manejo_SQL.h"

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

} // namespace

} // namespace prueba_Cabecera_venta
