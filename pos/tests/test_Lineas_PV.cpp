// The till sale's plain line rules: the associated products of the till's copy followed by the
// sales line model (a fixed quantity, one following its product, a loop stopping), and a line's
// figures on the reservation tab in its unit and in stock units.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <ostream>

#include "Programa.h"
#include "FUN_PV_PRODUCTO.h"

#include "Grid.h"
#include "Lineas_PV.h"
#include "Manejo_Grid.h"
#include "Prueba_PV.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

namespace prueba_Lineas_PV {

inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {
class LineasPV : public PruebaPV {
protected:
    ServiciosPrueba ventana;
    Grid g;

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        // A brings two bottles of B in units and C in A's quantity; C brings A back (a loop); the
        // other company's row is not this one's. P0 and P2 are typed with 0 and 2 decimals.
        Datos(QStringLiteral("TRUNCATE PV_PRODUCTO_ASOCIADO;"
                             "INSERT INTO PV_PRODUCTO_ASOCIADO VALUES ('E1', 'A', 'B', 2, 'UNI'), ('E1', 'A', 'C', NULL, NULL),"
                             " ('E1', 'C', 'A', NULL, NULL), ('E2', 'B', 'D', 1, 'UNI');"
                             "TRUNCATE PV_PRODUCTO;"
                             "INSERT INTO PV_PRODUCTO VALUES ('E1', 'P0', 'Entero', NULL, NULL, 0, 2, 'N', 0, 'P'),"
                             " ('E1', 'P2', 'Dos decimales', NULL, NULL, 2, 2, 'N', 0, 'P')"));
        Conecta_cajero();
        ventana.empresa = QStringLiteral("E1");
        formaPrincipal() = &ventana;
        Limpia_columnas_grid();
        for (int c = 1; c <= 19; ++c)
            Define_columna_grid(QStringLiteral("C%1").arg(c), QStringLiteral("5"), false, c == 1 ? "N" : "T", false,
                                QStringLiteral("10"), QStringLiteral("5"), false, false, QString(), QString(), false, false,
                                QColor(), false);
        Configura_grid(&g, QStringLiteral("prueba"), false, false, true, false, false, false, true, 0);
        g.ponFilas(0);
    }

    // "product unit quantity" per row, the quantity without commas or trailing zeros.
    QStringList Filas() const
    {
        QStringList l;
        for (int f = 1; f <= g.filas(); ++f) {
            QString q = g.texto(1, f).remove(QLatin1Char(','));
            while (q.contains(QLatin1Char('.')) && (q.endsWith(QLatin1Char('0')) || q.endsWith(QLatin1Char('.'))))
                q.chop(1);
            l << g.texto(3, f).trimmed() + QLatin1Char(' ') + g.texto(2, f).trimmed() + QLatin1Char(' ') + q;
        }
        return l;
    }
};
} // namespace

TEST_F(LineasPV, AsociadosDeLaCopiaDeLaCaja)
{
    Lineas_venta m(&g, Asociados_PV(), {.cantidad = 1, .unidad = 2, .producto = 3, .descripcion = 4, .graba = 19});
    m.pon(QStringLiteral("A"), QStringLiteral("FAR"), QStringLiteral("Producto A"), QStringLiteral("3"), 0, false);
    EXPECT_EQ(Filas(), (QStringList{"A FAR 3", "B UNI 2", "C FAR 3"}));
    // Scanned again: the fixed quantity stays 2, the following one takes the line's new quantity.
    m.pon(QStringLiteral("A"), QStringLiteral("FAR"), QStringLiteral("Producto A"), QStringLiteral("1"), 0, false);
    EXPECT_EQ(Filas(), (QStringList{"A FAR 4", "B UNI 2", "C FAR 4"}));
    // The keypad's quantity alone replaces; a product of no association brings nothing.
    m.pon(QStringLiteral("A"), QStringLiteral("FAR"), QStringLiteral("Producto A"), QStringLiteral("1,000.00"), 0, true);
    m.pon(QStringLiteral("B"), QStringLiteral("CJ"), QStringLiteral("Producto B"), QStringLiteral("1"), 0, false);
    EXPECT_EQ(Filas(), (QStringList{"A FAR 1000", "B UNI 2", "C FAR 1000", "B CJ 1"}));
    EXPECT_EQ(m.marcadas(), (QList<int>{1, 2, 3, 4}));
}

// The keypad types the quantity with the product's own decimals from the till's copy; its first
// key replaces what the box held; a key with Shift is not the keypad's.
TEST_F(LineasPV, TecladoNumericoConLosDecimalesDeLaCaja)
{
    struct Caso {
        QString producto;
        QString antes;
        QString teclas;      // "S" holds Shift for the next key
        QString despues;
    };
    const QList<Caso> casos = {
        {"P0", "9", "1.5", "15"},
        {"P2", "9", "1.257", "1.25"},
        {"P2", "", "S1", ""},
        {"NINGUNO", "", "0.12345", "0.12345"},   // no row: 5 decimals
    };
    for (const Caso& c : casos) {
        QLineEdit caja(c.antes);
        bool primera = true;
        QString decimales;
        bool shift = false;
        for (const QChar t : c.teclas) {
            if (t == QLatin1Char('S')) {
                shift = true;
                continue;
            }
            const Qt::Key k = t == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(Qt::Key_0 + t.digitValue());
            QKeyEvent e(QEvent::KeyPress, k, Qt::KeypadModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier), QString(t));
            bool manejada = false;
            Teclado_Numerico_PV(e, &caja, primera, manejada, c.producto, decimales);
            EXPECT_EQ(manejada, !shift) << c.producto.toStdString();
            shift = false;
        }
        EXPECT_EQ(caja.text(), c.despues) << c.producto.toStdString() << " " << c.teclas.toStdString();
    }
}

TEST_F(LineasPV, CifrasDeLaLineaEnSuUnidadYEnStock)
{
    struct Caso {
        QStringList dado;       // quantity, stock quantity, reserved and pending stock units
        QStringList esperado;   // ordered, reserved, pending: in the unit, in stock units
    };
    const QList<Caso> casos = {
        {{"2", "24", "12", "12"}, {"2", "24", "1", "12", "1", "12"}},
        {{"2.5", "25", "10", "15"}, {"2.5", "25", "1", "10", "1.5", "15"}},
        {{"1,000.00", "1,000.00", "250", "750"}, {"1000", "1000", "250", "250", "750", "750"}},
        // The factor as the line gives it, to 5 decimals: 1 / 3 is 0.33333.
        {{"3", "1", "1", "0"}, {"3", "1", "3.00003", "1", "0", "0"}},
        {{"0", "0", "0", "0"}, {"", "", "", "", "", ""}},
        {{"", "", "", ""}, {"", "", "", "", "", ""}},
        {{"x", "1", "0", "1"}, {"", "", "", "", "", ""}},
        // Each figure to 5 decimals, half away from zero, before the factor is taken.
        {{"2", "2.000006", "0", "2.000006"}, {"2", "2.00001", "0", "0", "1.99999", "2.00001"}},
        {{"-2", "-24", "0", "-24"}, {"-2", "-24", "0", "0", "-2", "-24"}},
        // At most 30 digits with the 5 decimals.
        {{"1", "1234567890123456789012345", "0", "1234567890123456789012345"},
         {"1", "1234567890123456789012345", "0", "0", "1", "1234567890123456789012345"}},
        {{"1", "12345678901234567890123456", "0", "0"}, {"", "", "", "", "", ""}},
    };
    for (const Caso& c : casos) {
        const Cifras_linea_PV r = Cifras_linea(c.dado.at(0), c.dado.at(1), c.dado.at(2), c.dado.at(3));
        EXPECT_EQ((QStringList{r.pedido_um, r.pedido_st, r.reservado_um, r.reservado_st, r.pendiente_um, r.pendiente_st}),
                  c.esperado)
            << c.dado.join(QLatin1Char('/')).toStdString();
    }
}

} // namespace prueba_Lineas_PV
