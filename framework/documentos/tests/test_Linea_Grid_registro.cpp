// The sales register's rules of Linea_Grid on a grid of its columns (quantity, product,
// description, unit, price, subtotal, salesperson, mark), without a window: an entry appended, or
// merged into the row of the same product, unit and salesperson only while accumulating; a quantity
// alone replacing the last row put, or refused before any.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"

namespace prueba_Linea_Grid_registro {

namespace {

class LineaRegistro : public PruebaSesion {
protected:
    Grid g;

    void SetUp() override
    {
        PruebaSesion::SetUp();
        Limpia_columnas_grid();
        for (int c = 1; c <= 8; ++c)
            Define_columna_grid(QStringLiteral("C%1").arg(c), QStringLiteral("5"), false, c == 1 ? "N" : "T", false,
                                QStringLiteral("10"), QStringLiteral("5"), false, false, QString(), QString(), false, false,
                                QColor(), false);
        Configura_grid(&g, QStringLiteral("prueba"), false, false, true, false, false, false, true, 0);
        g.ponFilas(0);
    }

    // "quantity product unit salesperson mark" per row.
    QString Filas() const
    {
        QStringList l;
        for (int f = 1; f <= g.filas(); ++f) {
            QString q = Linea_Grid::Numero(g.texto(1, f));
            while (q.contains(QLatin1Char('.')) && (q.endsWith(QLatin1Char('0')) || q.endsWith(QLatin1Char('.'))))
                q.chop(1);
            l << QStringList{q, g.texto(2, f), g.texto(4, f), g.texto(7, f), g.texto(8, f)}.join(QLatin1Char(' ')).trimmed();
        }
        return l.join(QStringLiteral(", "));
    }
};

constexpr ColumnasLinea COLUMNAS{.producto = 2, .descripcion = 3, .unidad = 4, .cantidad = 1, .ubicacion = 0, .graba = 8,
                                 .vendedor = 7};

} // namespace

// Each case starts from rows "2 A UNI V1" and "3 B UNI V2" as read (unmarked), the last put row 2.
TEST_F(LineaRegistro, PonSegunAcumulaYReemplazo)
{
    struct Caso {
        const char* nombre;
        bool acumula;
        bool reemplaza;
        const char* producto;
        const char* vendedor;
        const char* cantidad;
        int ultima;            // the last put row before
        int devuelve;
        int ultimaDespues;
        const char* filas;
    };
    const std::vector<Caso> casos{
        {"appended without accumulating", false, false, "A", "V1", "5", 2, 3, 3, "2 A UNI V1, 3 B UNI V2, 5 A UNI V1 *"},
        {"merged while accumulating", true, false, "A", "V1 ", "5", 2, 1, 1, "7 A UNI V1 *, 3 B UNI V2"},
        {"another salesperson appended", true, false, "A", "V2", "5", 2, 3, 3, "2 A UNI V1, 3 B UNI V2, 5 A UNI V2 *"},
        {"the last quantity replaced", false, true, "A", "V1", "9", 2, 2, 2, "2 A UNI V1, 9 B UNI V2 *"},
        {"replaced in the equal row while accumulating", true, true, "A", "V1", "9", 2, 1, 1, "9 A UNI V1 *, 3 B UNI V2"},
        {"replacing before any line", false, true, "A", "V1", "9", 0, 0, 0, "2 A UNI V1, 3 B UNI V2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g.ponFilas(2);
        for (int f = 1; f <= 2; ++f) {
            g.ponTexto(1, f, f == 1 ? QStringLiteral("2") : QStringLiteral("3"));
            g.ponTexto(2, f, f == 1 ? QStringLiteral("A") : QStringLiteral("B"));
            g.ponTexto(4, f, QStringLiteral("UNI"));
            g.ponTexto(7, f, f == 1 ? QStringLiteral("V1: Uno") : QStringLiteral("V2: Dos"));
            g.ponTexto(8, f, QString());
        }
        Acumulacion a{.acumula = c.acumula, .ultima = c.ultima};
        const LineaActual linea{.producto = QString::fromLatin1(c.producto), .unidad = QStringLiteral("UNI"),
                                .vendedor = QString::fromLatin1(c.vendedor)};
        EXPECT_EQ(Linea_Grid(&g, COLUMNAS).pon(linea, QStringLiteral("Producto"), QString::fromLatin1(c.cantidad), 0, c.reemplaza,
                                               nullptr, &a),
                  c.devuelve);
        EXPECT_EQ(a.ultima, c.ultimaDespues);
        QString esperado = QString::fromLatin1(c.filas);
        // The salesperson cells as read show the name.
        EXPECT_EQ(Filas().replace(QStringLiteral("V1: Uno"), QStringLiteral("V1")).replace(QStringLiteral("V2: Dos"), QStringLiteral("V2")),
                  esperado);
    }
}

} // namespace prueba_Linea_Grid_registro
