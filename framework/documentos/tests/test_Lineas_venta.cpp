// The sales documents' line model on a grid of their columns, without a window or a database: an
// entered product merged or appended, a quantity typed alone replacing, the numeric keypad's first
// key, and the associated products a line brings along (chains, loops, composed products, fixed
// and inherited quantities and units).
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Lineas_venta.h"
#include "Manejo_Grid.h"
#include "Medidas.h"

#include <QHeaderView>

namespace prueba_Lineas_venta {

namespace {

class LineasVenta : public PruebaSesion {
protected:
    Grid g;
    // The associations of the test: product -> its associated products; the composed products.
    QHash<QString, QList<Lineas_venta::Asociado>> tabla;
    QStringList compuestos;

    void SetUp() override
    {
        PruebaSesion::SetUp();
        Limpia_columnas_grid();
        for (int c = 1; c <= 18; ++c)
            Define_columna_grid(QStringLiteral("C%1").arg(c), QStringLiteral("5"), false, c == 1 ? "N" : "T", false,
                                QStringLiteral("10"), QStringLiteral("5"), false, false, QString(), QString(), false, false,
                                QColor(), false);
        Configura_grid(&g, QStringLiteral("prueba"), false, false, true, false, false, false, true, 0);
        g.ponFilas(0);
    }

    Lineas_venta modelo()
    {
        return Lineas_venta(&g, {.compuesto = [this](const QString& p) { return compuestos.contains(p); },
                                 .asociados = [this](const QString& p) { return tabla.value(p); }});
    }

    // "product unit quantity mark" per row.
    QStringList Filas() const
    {
        QStringList l;
        for (int f = 1; f <= g.filas(); ++f)
            l << QStringList{g.texto(3, f), g.texto(2, f), Linea_Grid_numero(g.texto(1, f)), g.texto(18, f)}.join(QLatin1Char(' '));
        return l;
    }
    static QString Linea_Grid_numero(QString t)
    {
        t.remove(QLatin1Char(','));
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        return t;
    }
    void Leido()
    {
        for (int f = 1; f <= g.filas(); ++f)
            g.ponTexto(18, f, QString());
    }
};

// Merging: the same product and unit adds to its line, another unit is another line, a quantity
// typed alone replaces; thousands commas are no part of a number.
TEST_F(LineasVenta, MezclaYReemplaza)
{
    auto m = modelo();
    bool nueva = false;
    EXPECT_EQ(m.pon("P1", "UNI", "Tornillo", "1,500", 2, false, &nueva), 1);
    EXPECT_TRUE(nueva);
    Leido();
    EXPECT_EQ(m.pon("P1", "UNI", "Tornillo", "1", 2, false, &nueva), 1);
    EXPECT_FALSE(nueva);
    EXPECT_EQ(m.pon("P1", "CAJ", "Tornillo", "2", 0, false, &nueva), 2);
    EXPECT_TRUE(nueva);
    EXPECT_EQ(Filas(), (QStringList{"P1 UNI 1501 *", "P1 CAJ 2 *"}));
    m.pon("P1", "UNI", QString(), "4", 2, true);
    EXPECT_EQ(Filas().at(0), QStringLiteral("P1 UNI 4 *"));
    EXPECT_EQ(g.texto(4, 1), QStringLiteral("Tornillo"));
    EXPECT_EQ(m.marcadas(), (QList<int>{1, 2}));
}

// Associated products, each case a fresh grid: the rows after entering the first product (and,
// where given, after a quantity change of the first row).
TEST_F(LineasVenta, ProductosAsociados)
{
    using A = Lineas_venta::Asociado;
    struct Caso {
        const char* nombre;
        QHash<QString, QList<A>> tabla;
        QStringList compuestos;
        QStringList filas;
        QString nuevaCantidad;      // typed in row 1 afterwards; empty: none
        QStringList despues;
    };
    const QList<Caso> casos = {
        {"A→B→C", {{"A", {A{"B", "", ""}}}, {"B", {A{"C", "", ""}}}}, {}, {"A UNI 3 *", "B UNI 3 *", "C UNI 3 *"}, "", {}},
        {"varios, cada uno con los suyos", {{"A", {A{"B", "", ""}, A{"D", "", ""}}}, {"B", {A{"C", "", ""}}}}, {},
         {"A UNI 3 *", "B UNI 3 *", "D UNI 3 *", "C UNI 3 *"}, "", {}},
        {"A→B→A se detiene", {{"A", {A{"B", "", ""}}}, {"B", {A{"A", "", ""}}}}, {}, {"A UNI 3 *", "B UNI 3 *"}, "", {}},
        {"A→A se detiene", {{"A", {A{"A", "", ""}, A{"B", "", ""}}}}, {}, {"A UNI 3 *", "B UNI 3 *"}, "", {}},
        {"compuesto no trae asociados", {{"A", {A{"B", "", ""}}}}, {"A"}, {"A UNI 3 *"}, "", {}},
        {"compuesto a mitad de cadena", {{"A", {A{"B", "", ""}}}, {"B", {A{"C", "", ""}}}}, {"B"}, {"A UNI 3 *", "B UNI 3 *"},
         "", {}},
        {"cantidad fija y heredada, unidad propia", {{"A", {A{"B", "CAJ", "2"}, A{"C", "", ""}}}}, {},
         {"A UNI 3 *", "B CAJ 2 *", "C UNI 3 *"}, "7", {"A UNI 7 *", "B CAJ 2 *", "C UNI 7 *"}},
        {"cambio en la rejilla sigue la cadena", {{"A", {A{"B", "", ""}}}, {"B", {A{"C", "", "1"}}}}, {},
         {"A UNI 3 *", "B UNI 3 *", "C UNI 1 *"}, "5", {"A UNI 5 *", "B UNI 5 *", "C UNI 1 *"}},
        {"cambio a 0 solo marca", {{"A", {A{"B", "", ""}}}}, {}, {"A UNI 3 *", "B UNI 3 *"}, "0",
         {"A UNI 0 *", "B UNI 3 ", }},
    };
    for (const Caso& c : casos) {
        g.ponFilas(0);
        tabla = c.tabla;
        compuestos = c.compuestos;
        auto m = modelo();
        m.pon("A", "UNI", "Uno", "3", 0, false);
        EXPECT_EQ(Filas(), c.filas) << c.nombre;
        if (c.nuevaCantidad.isEmpty())
            continue;
        Leido();
        g.ponTexto(1, 1, c.nuevaCantidad);
        m.cambio_cantidad(1);
        EXPECT_EQ(Filas(), c.despues) << c.nombre;
    }
}

// A fresh line always appends its associated products, even when they are already in the grid; a
// quantity added to an existing line makes the lines already there follow it.
TEST_F(LineasVenta, LineaNuevaAgregaYSumaActualiza)
{
    tabla = {{"A", {Lineas_venta::Asociado{"B", "", ""}}}};
    auto m = modelo();
    m.pon("B", "UNI", "Dos", "1", 0, false);
    m.pon("A", "UNI", "Uno", "2", 0, false);
    EXPECT_EQ(Filas(), (QStringList{"B UNI 1 *", "A UNI 2 *", "B UNI 2 *"}));
    Leido();
    m.pon("A", "UNI", "Uno", "1", 0, false);
    EXPECT_EQ(Filas(), (QStringList{"B UNI 3 *", "A UNI 3 *", "B UNI 2 "}));
}

// The numeric keypad: the first key after clearing replaces the quantity box, the next append.
TEST_F(LineasVenta, PrimeraTeclaDelTecladoReemplaza)
{
    QLineEdit cantidad;
    cantidad.setText(QStringLiteral("1"));
    bool primera = true;
    QString decimales = QStringLiteral("2");
    const auto tecla = [&](Qt::Key k, const QString& texto) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::KeypadModifier, texto);
        bool manejada = false;
        Teclado_Numerico(e, &cantidad, primera, manejada, QStringLiteral("E1"), QString(), decimales);
        return manejada;
    };
    EXPECT_TRUE(tecla(Qt::Key_4, QStringLiteral("4")));
    EXPECT_EQ(cantidad.text(), QStringLiteral("4"));
    EXPECT_FALSE(primera);
    EXPECT_TRUE(tecla(Qt::Key_2, QStringLiteral("2")));
    EXPECT_TRUE(tecla(Qt::Key_Period, QStringLiteral(".")));
    EXPECT_TRUE(tecla(Qt::Key_5, QStringLiteral("5")));
    EXPECT_EQ(cantidad.text(), QStringLiteral("42.5"));
}

// The grid's look: the total's column white on the button shadow in the rows there and those
// added later, the other columns as the grid draws them; the column headers 25 points high.
TEST_F(LineasVenta, ColumnaDelTotalYEncabezado)
{
    auto m = modelo();
    m.pon("P1", "UNI", "Uno", "1", 0, false);
    Lineas_venta::Aspecto(&g, 6);
    m.pon("P2", "UNI", "Dos", "1", 0, false);
    const QColor sombra = g.palette().color(QPalette::Dark);
    for (int fila = 1; fila <= 2; ++fila) {
        const QModelIndex total = g.modelo()->index(fila - 1, 5);
        EXPECT_EQ(total.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white)) << fila;
        EXPECT_EQ(total.data(Qt::BackgroundRole).value<QColor>(), sombra) << fila;
        EXPECT_FALSE(g.modelo()->index(fila - 1, 4).data(Qt::ForegroundRole).isValid()) << fila;
        EXPECT_FALSE(g.modelo()->index(fila - 1, 4).data(Qt::BackgroundRole).isValid()) << fila;
    }
    EXPECT_EQ(g.horizontalHeader()->height(), Pixeles_alto(25 * TWIPS_POR_PUNTO, g.horizontalHeader()->fontMetrics()));
}

} // namespace

} // namespace prueba_Lineas_venta
