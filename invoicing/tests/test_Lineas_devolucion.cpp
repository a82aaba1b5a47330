// The return lines' rules on a grid of the return's 21 columns, without a window or a database: a
// product entered twice sums, a quantity alone replaces, the line keeps the place, state and
// percentage of its first entry; the associated products come with the entry's goods state,
// percentage, warehouse and location (with an invoice only its goods), follow a changed quantity,
// go down chains and stop at loops and composed products.
#include <QHash>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "Lineas_devolucion.h"
#include "Manejo_Grid.h"

namespace prueba_Lineas_devolucion {

namespace {

using L = Lineas_devolucion;

class LineasDevolucion : public PruebaSesion {
protected:
    Grid g;
    QHash<QString, QList<Lineas_venta::Asociado>> tabla;
    QStringList compuestos;
    QStringList vendidos;   // the invoice's goods; empty: no invoice

    void SetUp() override
    {
        PruebaSesion::SetUp();
        // The rules find their columns by name, in whatever order the grid has them.
        Limpia_columnas_grid();
        for (const QString& nombre : {L::PRODUCTO, L::DESCRIPCION, L::UM, L::CANTIDAD, L::ESTADO, L::PORCENTAJE, L::BODEGA,
                                      L::UBICA, L::GRABA}) {
            Define_columna_grid(nombre, QStringLiteral("5"), false,
                                nombre == L::CANTIDAD || nombre == L::PORCENTAJE ? "N" : (nombre == L::ESTADO ? "C" : "T"), false,
                                QStringLiteral("10"), QStringLiteral("5"), false, false, QString(), QString(), false, false,
                                QColor(), false);
            definicionesGrid().columnas.last().nombre = nombre;
        }
        Configura_grid(&g, QStringLiteral("prueba"), false, false, true, false, false, false, true, 0);
        Limpia_lista_combo();
        Agrega_lista_combo(QStringLiteral("BUE"), QStringLiteral("BUE: Bueno"));
        Agrega_lista_combo(QStringLiteral("DAN"), QStringLiteral("DAN: Dañado"));
        Asigna_lista_combo(&g, g.columna(L::ESTADO), true, 0, true);
        g.ponFilas(0);
    }

    Lineas_devolucion modelo()
    {
        Lineas_devolucion::Fuente f{.compuesto = [this](const QString& p) { return compuestos.contains(p); },
                                    .asociados = [this](const QString& p) { return tabla.value(p); },
                                    .admite = {}};
        if (!vendidos.isEmpty())
            f.admite = [this](const QString& p) { return vendidos.contains(p); };
        return Lineas_devolucion(&g, f);
    }

    static QString Numero(QString t)
    {
        t.remove(QLatin1Char(','));
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        return t;
    }

    // "product unit quantity percentage state warehouse location mark" per row.
    QStringList Filas()
    {
        QStringList l;
        for (int f = 1; f <= g.filas(); ++f)
            l << QStringList{g.texto(g.columna(L::PRODUCTO), f), g.texto(g.columna(L::UM), f),
                             Numero(g.texto(g.columna(L::CANTIDAD), f)), Numero(g.texto(g.columna(L::PORCENTAJE), f)),
                             Codigo_celda(&g, g.columna(L::ESTADO), f), g.texto(g.columna(L::BODEGA), f),
                             g.texto(g.columna(L::UBICA), f), g.texto(g.columna(L::GRABA), f)}
                     .join(QLatin1Char(' '));
        return l;
    }

    void Leido()
    {
        for (int f = 1; f <= g.filas(); ++f)
            g.ponTexto(g.columna(L::GRABA), f, QString());
    }
};

const L::Entrada BUENO{.unidad = "UNI", .cantidad = "3", .porcentaje = "80.000", .estado = "BUE: Bueno", .bodega = "B1",
                       .ubicacion = "U1"};
const L::Entrada DANADO{.unidad = "UNI", .cantidad = "1", .porcentaje = "50.000", .estado = "DAN: Dañado", .bodega = "B2",
                        .ubicacion = "U2"};

// The same product and unit sums and keeps its first entry's place, state and percentage; another
// unit is another line; a quantity alone replaces; a read line is marked again when it changes.
TEST_F(LineasDevolucion, SumaReemplazaYConservaLaPrimeraEntrada)
{
    auto m = modelo();
    bool nueva = false;
    EXPECT_EQ(m.Linea_Grid(false, "P1", "Uno", "UNI", "2", 2, true, BUENO, &nueva), 1);
    EXPECT_TRUE(nueva);
    Leido();
    EXPECT_EQ(m.Linea_Grid(false, "P1", "Uno", "UNI", "1,500", 2, true, DANADO, &nueva), 1);
    EXPECT_FALSE(nueva);
    EXPECT_EQ(m.Linea_Grid(false, "P1", "Uno", "CAJ", "1", 0, true, DANADO, &nueva), 2);
    EXPECT_TRUE(nueva);
    EXPECT_EQ(Filas(), (QStringList{"P1 UNI 1502 80 BUE B1 U1 *", "P1 CAJ 1 50 DAN B2 U2 *"}));
    EXPECT_EQ(g.texto(g.columna(L::DESCRIPCION), 1), QStringLiteral("Uno"));
    Leido();
    m.Linea_Grid(true, "P1", QString(), "UNI", "4", 2, true, BUENO);
    EXPECT_EQ(Filas(), (QStringList{"P1 UNI 4 80 BUE B1 U1 *", "P1 CAJ 1 50 DAN B2 U2 "}));
    EXPECT_EQ(m.marcadas(), (QList<int>{1}));
    EXPECT_EQ(m.Ubica_prod("P1", "CAJ"), 2);
    EXPECT_EQ(m.Ubica_prod("p1", "CAJ"), 0);
}

// Associated products, each case on a fresh grid: the rows after the entries, every associated row
// with the entry's state, percentage and place (none of them empty), never a product the invoice
// did not sell.
TEST_F(LineasDevolucion, AsociadosConElEstadoYElLugarDeLaEntrada)
{
    struct Entrada {
        QString producto, unidad, cantidad;
        bool reemplaza = false;
    };
    struct Caso {
        const char* nombre;
        QHash<QString, QList<Lineas_venta::Asociado>> tabla;
        QStringList compuestos, vendidos, grid;   // grid: rows already there, read
        QList<Entrada> entradas;
        QStringList filas;
    };
    const QHash<QString, QList<Lineas_venta::Asociado>> base{
        {"P1", {{"A1", "", ""}, {"A2", "CAJ", "2"}}}, {"A1", {{"A3", "", ""}}}, {"A3", {{"P1", "", ""}}}};
    const QList<Caso> casos{
        {"nuevo: en la unidad y cantidad de la entrada, o las propias; la cadena sigue y el ciclo se detiene",
         base, {}, {}, {}, {{"P1", "UNI", "3"}},
         {"P1 UNI 3 80 BUE B1 U1 *", "A1 UNI 3 80 BUE B1 U1 *", "A2 CAJ 2 80 BUE B1 U1 *", "A3 UNI 3 80 BUE B1 U1 *"}},
        {"con factura: lo que no vendió no entra", base, {}, {"P1", "A2"}, {}, {{"P1", "UNI", "3"}},
         {"P1 UNI 3 80 BUE B1 U1 *", "A2 CAJ 2 80 BUE B1 U1 *"}},
        {"compuesto: no trae asociados", base, {"P1"}, {}, {}, {{"P1", "UNI", "3"}}, {"P1 UNI 3 80 BUE B1 U1 *"}},
        {"nuevo aunque el asociado ya tenga línea: otra línea", {{"P1", {{"A1", "", ""}}}}, {}, {}, {"A1 UNI 9"},
         {{"P1", "UNI", "3"}}, {"A1 UNI 9 80 BUE B1 U1 ", "P1 UNI 3 80 BUE B1 U1 *", "A1 UNI 3 80 BUE B1 U1 *"}},
        {"cambio de cantidad: la línea del asociado la toma", {{"P1", {{"A1", "", ""}, {"A2", "CAJ", "2"}}}}, {}, {}, {},
         {{"P1", "UNI", "3"}, {"P1", "UNI", "5", true}},
         {"P1 UNI 5 80 BUE B1 U1 *", "A1 UNI 5 80 BUE B1 U1 *", "A2 CAJ 2 80 BUE B1 U1 *"}},
        {"suma: el asociado toma la cantidad de la línea", {{"P1", {{"A1", "", ""}}}}, {}, {}, {},
         {{"P1", "UNI", "3"}, {"P1", "UNI", "2"}}, {"P1 UNI 5 80 BUE B1 U1 *", "A1 UNI 5 80 BUE B1 U1 *"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g.ponFilas(0);
        tabla = c.tabla;
        compuestos = c.compuestos;
        vendidos = c.vendidos;
        auto m = modelo();
        for (const QString& fila : c.grid) {
            const QStringList p = fila.split(QLatin1Char(' '));
            m.Linea_Grid(false, p.at(0), QString(), p.at(1), p.at(2), 0, false, BUENO);
        }
        Leido();
        for (const Entrada& e : c.entradas)
            m.Linea_Grid(e.reemplaza, e.producto, QString(), e.unidad, e.cantidad, 0, true, BUENO);
        EXPECT_EQ(Filas(), c.filas);
    }
}

// A cell the user changed: the row is marked; a positive quantity brings its associations along,
// 0 only marks; the save mark's own column changes nothing.
TEST_F(LineasDevolucion, CambioDeCelda)
{
    tabla = {{"P1", {{"A1", "", ""}}}};
    auto m = modelo();
    m.Linea_Grid(false, "P1", QString(), "UNI", "3", 0, false, BUENO);
    Leido();
    m.Cambio_celda(g.columna(L::GRABA), 1, BUENO);
    EXPECT_TRUE(m.marcadas().isEmpty());
    g.ponTexto(g.columna(L::CANTIDAD), 1, QStringLiteral("0"));
    m.Cambio_celda(g.columna(L::CANTIDAD), 1, BUENO);
    EXPECT_EQ(Filas(), (QStringList{"P1 UNI 0 80 BUE B1 U1 *"}));
    g.ponTexto(g.columna(L::CANTIDAD), 1, QStringLiteral("4"));
    m.Cambio_celda(g.columna(L::ESTADO), 1, DANADO);
    EXPECT_EQ(Filas(), (QStringList{"P1 UNI 4 80 BUE B1 U1 *", "A1 UNI 4 50 DAN B2 U2 *"}));
}

} // namespace

} // namespace prueba_Lineas_devolucion
