// The distribution of an income into transfers, without a window: proposals by percentage, the
// pending quantity and its colour, replacing a destination, typed quantities, and the transfers it
// makes (nothing for a zero column, one per origin warehouse and destination).
#include <gtest/gtest.h>

#include "Distribucion_traslados.h"

namespace prueba_Distribucion_traslados {

namespace {

using D = Distribucion_traslados;

// Only the product and the quantity vary in most tests; the defaults put every row in warehouse
// B01 at A-01, so rows built without a warehouse share one origin.
D::Fila Fila(const QString& producto, double disponible, const QString& bodega = QStringLiteral("B01"),
             const QString& ubicacion = QStringLiteral("A-01"))
{
    return {producto, QStringLiteral("Producto ") + producto, bodega, ubicacion, QStringLiteral("UNI"), disponible};
}

} // namespace

TEST(Distribucion_traslados, propone_por_porcentaje_y_deja_lo_pendiente)
{
    // Each case gives one row of stock and the percentages of its destinations, then the whole
    // units expected in each column. For 10 units at 33 and 33, both shares are 3.3 and round to
    // 3, which leaves 10 - 6 = 4 pending and blue. At 60 and 50 the shares add up to 11, so the
    // pending quantity is -1 and turns red.
    struct Caso {
        double disponible;
        QList<int> porcentajes;
        QList<qint64> propuestos;
        qint64 pendiente;
        D::Color color;
    };
    const QList<Caso> casos = {
        {10, {33, 33}, {3, 3}, 4, D::Color::Azul},
        {10, {60, 50}, {6, 5}, -1, D::Color::Rojo},
        {10, {50, 50}, {5, 5}, 0, D::Color::Normal},
        {10, {0}, {0}, 10, D::Color::Azul},
        {5, {50}, {3}, 2, D::Color::Azul},        // 2.5 rounds away from zero
        {3, {50}, {2}, 1, D::Color::Azul},        // 1.5 too
        {7, {100}, {7}, 0, D::Color::Normal},
        {10, {}, {}, 10, D::Color::Azul},
    };
    for (const Caso& c : casos) {
        D d;
        d.Agrega_fila(Fila(QStringLiteral("P1"), c.disponible));
        // The codes run B10, B11 and so on, distinct within a case, so each call adds a column and
        // column i belongs to percentage i.
        for (int i = 0; i < c.porcentajes.size(); ++i)
            d.Pon_destino(QStringLiteral("B%1").arg(i + 10), c.porcentajes[i]);
        const QString que = QStringLiteral("%1 at %2").arg(c.disponible).arg(c.porcentajes.size());
        for (int i = 0; i < c.propuestos.size(); ++i)
            EXPECT_EQ(d.destinos()[i].cantidades[0], c.propuestos[i]) << que.toStdString();
        EXPECT_EQ(d.Pendiente(0), c.pendiente) << que.toStdString();
        EXPECT_EQ(d.Color_pendiente(0), c.color) << que.toStdString();
        // A negative pending quantity also counts as incomplete: only an exact 0 completes the
        // distribution.
        EXPECT_EQ(d.Incompleta(), c.pendiente != 0) << que.toStdString();
    }
}

TEST(Distribucion_traslados, reemplazar_un_destino_recalcula_solo_su_columna)
{
    D d;
    d.Agrega_fila(Fila(QStringLiteral("P1"), 10));
    d.Agrega_fila(Fila(QStringLiteral("P2"), 20));
    // The return value is the index of the column, which later calls use to reach it.
    EXPECT_EQ(d.Pon_destino(QStringLiteral("B02"), 10), 0);
    EXPECT_EQ(d.Pon_destino(QStringLiteral("B03"), 20), 1);
    // The typed 7 replaces the proposal of 1, which is 10 % of 10.
    d.Pon_cantidad(0, 0, 7);
    d.Pon_cantidad(1, 1, -3);
    EXPECT_EQ(d.destinos()[1].cantidades[1], 0) << "a typed quantity never goes below 0";
    // The trailing space must not create a third column. Setting the percentage again proposes
    // every row of that column anew, so the typed 0 is lost and 50 % of 10 and 20 gives 5 and 10.
    EXPECT_EQ(d.Pon_destino(QStringLiteral("B03 "), 50), 1) << "the same warehouse is its column";
    EXPECT_EQ(d.destinos().size(), 2);
    EXPECT_EQ(d.destinos()[0].cantidades, (QList<qint64>{7, 2})) << "the other column keeps what was typed";
    EXPECT_EQ(d.destinos()[1].cantidades, (QList<qint64>{5, 10}));
    // 10 available less the typed 7 and the proposed 5: typed quantities count as much as proposed
    // ones.
    EXPECT_EQ(d.Pendiente(0), -2);
    EXPECT_EQ(d.Titulo(1), QStringLiteral("Bod: B03   - 50%"));
}

TEST(Distribucion_traslados, mas_de_diecinueve_destinos)
{
    D d;
    d.Agrega_fila(Fila(QStringLiteral("P1"), 1000));
    // Each destination takes 2 % of 1000, which is 20 units, so 25 of them send 500 and leave 500.
    // The two-digit codes D00 to D24 keep the columns distinct.
    for (int i = 0; i < 25; ++i)
        d.Pon_destino(QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')), 2);
    EXPECT_EQ(d.destinos().size(), 25);
    EXPECT_EQ(d.Pendiente(0), 500);
    EXPECT_EQ(d.Traslados().size(), 25);
}

TEST(Distribucion_traslados, una_fila_insertada_toma_su_parte_de_cada_destino)
{
    D d;
    d.Agrega_fila(Fila(QStringLiteral("P1"), 10));
    d.Agrega_fila(Fila(QStringLiteral("P2"), 10));
    d.Pon_destino(QStringLiteral("B02"), 30);
    // The second argument is the position, so P9 goes between P1 and P2. Its share of the existing
    // 30 % column is 6 of 20, and the quantities of P2 must move down with their row.
    d.Agrega_fila(Fila(QStringLiteral("P9"), 20), 1);
    EXPECT_EQ(d.filas()[1].producto, QStringLiteral("P9"));
    EXPECT_EQ(d.destinos()[0].cantidades, (QList<qint64>{3, 6, 3}));
}

TEST(Distribucion_traslados, traslados_por_bodega_origen_y_destino)
{
    D d;
    // The two B01 rows have a B02 row between them, so grouping by origin has to join rows that
    // are not adjacent.
    d.Agrega_fila(Fila(QStringLiteral("P1"), 10, QStringLiteral("B01"), QStringLiteral("A-01")));
    d.Agrega_fila(Fila(QStringLiteral("P2"), 10, QStringLiteral("B02"), QStringLiteral("P-01")));
    d.Agrega_fila(Fila(QStringLiteral("P3"), 1, QStringLiteral("B01"), QStringLiteral("A-02")));
    d.Pon_destino(QStringLiteral("B03"), 50);
    d.Pon_destino(QStringLiteral("B04"), 0);
    d.Pon_destino(QStringLiteral("B05"), 10);
    // The transfers come out by destination first and by origin within each: B01 to B03, B02 to
    // B03, B01 to B05, B02 to B05. The checks below depend on that order.
    const QList<D::Traslado> t = d.Traslados();
    // B03: both origins (P3's 0.5 rounds to 1); B04 at 0 % makes nothing; B05: one unit of each
    // 10-unit row, P3's 0.1 rounds to 0 and is left out.
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].origen, QStringLiteral("B01"));
    EXPECT_EQ(t[0].destino, QStringLiteral("B03"));
    ASSERT_EQ(t[0].lineas.size(), 2);
    EXPECT_EQ(t[0].lineas[0].producto, QStringLiteral("P1"));
    EXPECT_EQ(t[0].lineas[0].cantidad, 5);
    EXPECT_EQ(t[0].lineas[1].ubicacion, QStringLiteral("A-02"));
    EXPECT_EQ(t[0].lineas[1].cantidad, 1);
    EXPECT_EQ(t[1].origen, QStringLiteral("B02"));
    EXPECT_EQ(t[1].destino, QStringLiteral("B03"));
    EXPECT_EQ(t[1].lineas.size(), 1);
    EXPECT_EQ(t[2].destino, QStringLiteral("B05"));
    EXPECT_EQ(t[2].lineas.size(), 1);
    EXPECT_EQ(t[3].origen, QStringLiteral("B02"));
    EXPECT_EQ(t[3].destino, QStringLiteral("B05"));

    D vacia;
    vacia.Agrega_fila(Fila(QStringLiteral("P1"), 10));
    vacia.Pon_destino(QStringLiteral("B03"), 0);
    EXPECT_TRUE(vacia.Traslados().isEmpty()) << "a distribution with nothing to send makes no transfer";
}

} // namespace prueba_Distribucion_traslados
