// The plain rules of the sales-document forms: the rights matrix of the buttons, the sensitive
// change's question and save, and the list's condition run on a real server.
#include <QDate>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Cambio_sensitivo.h"
#include "Condicion_ventas.h"
#include "Derechos_venta.h"
#include "Manejo_SQL.h"

namespace prueba_Reglas_venta {

namespace {

class ReglasVenta : public PruebaSesion {};

TEST_F(ReglasVenta, MatrizDeDerechos)
{
    struct Caso {
        const char* estado;
        bool aut, ope, creador;
        bool modificar, factura, anular;
    };
    const Caso casos[] = {
        {"P", true, false, false, true, true, true},     // AUT: everything on a pending one
        {"P", false, true, true, true, true, true},      // OPE, its creator
        {"P", false, true, false, false, true, false},   // OPE, another's: only posting
        {"P", false, false, true, false, false, false},  // no right at all
        {"F", true, false, false, false, false, true},    // posted: cancelling only
        {"F", false, true, true, false, false, true},
        {"F", false, true, false, false, false, false},
        {"X", true, true, true, false, false, false},     // cancelled: nothing
        {"", true, true, true, false, false, false},      // no document shown
        {"p: Pendiente", false, true, true, true, true, true},
    };
    for (const Caso& c : casos) {
        const Derechos_venta d = Derechos_venta::de(QString::fromUtf8(c.estado), c.aut, c.ope, c.creador);
        const auto nombre = ::testing::Message() << c.estado << " aut " << c.aut << " ope " << c.ope << " creador " << c.creador;
        EXPECT_EQ(d.modificar, c.modificar) << nombre;
        EXPECT_EQ(d.factura, c.factura) << nombre;
        EXPECT_EQ(d.anular, c.anular) << nombre;
    }
}

// A sensitive change outside Modificar is only assigned; in Modificar a No or a failed save
// leaves it not standing (the caller puts the stored value back).
TEST_F(ReglasVenta, CambioSensitivo)
{
    struct Caso {
        const char* nombre;
        bool modifica, si, guardaBien;
        bool resultado;
        int preguntas, guardados, asignados;
    };
    const Caso casos[] = {
        {"agregando", false, false, false, true, 0, 0, 1},
        {"sí y guardado", true, true, true, true, 1, 1, 1},
        {"sí y el guardado falla", true, true, false, false, 1, 1, 1},
        {"no", true, false, true, false, 1, 0, 0},
    };
    for (const Caso& c : casos) {
        int preguntas = 0, guardados = 0, asignados = 0;
        const Cambio_sensitivo cambio({.modifica = [&] { return c.modifica; },
                                       .confirma = [&] { ++preguntas; return c.si; },
                                       .guarda = [&] { ++guardados; return c.guardaBien; }});
        EXPECT_EQ(cambio.aplica([&] { ++asignados; }), c.resultado) << c.nombre;
        EXPECT_EQ(preguntas, c.preguntas) << c.nombre;
        EXPECT_EQ(guardados, c.guardados) << c.nombre;
        EXPECT_EQ(asignados, c.asignados) << c.nombre;
    }
    Valor_recordado r;
    EXPECT_FALSE(r.difiere(QStringLiteral("12")));   // nothing remembered: nothing to ask
    r.recuerda(QStringLiteral("1"));
    EXPECT_FALSE(r.difiere(QStringLiteral("1")));
    EXPECT_TRUE(r.difiere(QStringLiteral("12")));
    r.olvida();
    EXPECT_FALSE(r.difiere(QStringLiteral("12")));
}

class ReglasVentaBD : public PruebaBD {};

// The list's condition on a table of documents: the key, the states ticked (none: nothing), the
// date range with both ends inside, an apostrophe kept as a value.
TEST_F(ReglasVentaBD, CondicionDeLaLista)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "CREATE TABLE prueba_venta (empresa varchar(5), serie varchar(5), numero integer, estado char(1), fecha date);"
        "GRANT SELECT ON prueba_venta TO PUBLIC;"
        "INSERT INTO prueba_venta VALUES ('E1', 'FC', 1, 'P', '2026-12-01'), ('E1', 'FC', 2, 'F', '2026-12-14'),"
        " ('E1', 'FC', 3, 'X', '2026-12-31'), ('E1', 'FC', 4, 'P', '2027-01-01'), ('E1', 'FM', 5, 'P', '2026-12-10'),"
        " ('E2', 'FC', 6, 'P', '2026-12-10'), ('E1', 'F''C', 7, 'P', '2026-12-10');")));
    const QDate desde(2026, 12, 1), hasta(2026, 12, 31);
    struct Caso {
        const char* nombre;
        QString serie;
        QStringList estados;
        QDate desde, hasta;
        QString numeros;
    };
    const QList<Caso> casos = {
        {"pendientes", "FC", {"P"}, desde, hasta, "1"},
        {"todos los estados, extremos dentro", "FC", {"P", "F", "X"}, desde, hasta, "1,2,3"},
        {"ninguno", "FC", {}, desde, hasta, ""},
        {"sin fin", "FC", {"P"}, desde, QDate(), "1,4"},
        {"otra serie", "FM", {"P", "F", "X"}, desde, hasta, "5"},
        {"sin serie", "", {"P", "F", "X"}, desde, hasta, ""},
        {"apóstrofo", "F'C", {"P"}, desde, hasta, "7"},
    };
    for (const Caso& c : casos) {
        const Condicion cond = Condicion_ventas{.tabla = QStringLiteral("prueba_venta"),
                                                .columnaEstado = QStringLiteral("estado"),
                                                .columnaFecha = QStringLiteral("fecha"),
                                                .llaves = {{QStringLiteral("empresa"), QStringLiteral("E1")},
                                                           {QStringLiteral("serie"), c.serie}},
                                                .estados = c.estados,
                                                .desde = c.desde,
                                                .hasta = c.hasta}
                                   .condicion();
        Sentencia_ligada s;
        s.agrega(QStringLiteral("SELECT coalesce(string_agg(numero::text, ',' ORDER BY numero), '') FROM prueba_venta WHERE ")
                 + s.condicion(cond));
        EXPECT_EQ(s.valor_unico(), c.numeros) << c.nombre;
    }
}

} // namespace

} // namespace prueba_Reglas_venta
