/*
 * Drives the branch form against a database and checks both what its grids show and what ends up
 * in the tables. Each test starts from one seeded branch, loads the form, chooses an action
 * through Opciones_click, edits the grids by column and row, and ends in Aceptar or Cancelar.
 * Message boxes are scripted through guion(): a test queues the answers before the step that asks,
 * then compares the texts shown. The drawers grid is shared by all points of sale, so a test must
 * bring a point to the panel before it reads or edits its drawers. Some deletions reach the tables
 * at once and others wait for the save, which is why many checks query the tables directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include "Grid.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selSUCURSAL.h"

namespace prueba_selSUCURSAL {

namespace {
// Seeds the data before every test and adds two helpers: one picks a list item by its code, the
// other sums up the stored drawers in a single string for comparison.
class FormaSucursal : public PruebaCatalogo {
protected:
    void SetUp() override
    {
        PruebaCatalogo::SetUp();
        // The expected values in the tests come from these rows. S1 is the only branch; LOC has a
        // counter at 5 while IMP has none; series A and AB share a first letter, so a prefix match
        // would be caught; C1 invoices and owns one USD drawer of 100, while C2 takes orders and
        // owns none. Changing a row here means changing the strings compared below.
        Datos(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75);"
            "INSERT INTO GN_PARAMETRO VALUES ('E01', 'GTQ', 'USD');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO)"
            " VALUES ('E01', 'LOC', 'Locales'), ('E01', 'IMP', 'Importaciones');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Norte');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA)"
            " VALUES ('E01', 'S1', 'A', 'Facturas', 'A', 'S'), ('E01', 'S1', 'AB', 'Otras', 'A', 'S');"
            "INSERT INTO IN_CORRELATIVO_INGRESO VALUES ('E01', 'S1', 'LOC', 5);"
            "INSERT INTO GN_PUNTO_VENTA VALUES ('E01', 'S1', 'C1', 'F', 'A', 'CAJA-1', 'Ana', 'A'),"
            " ('E01', 'S1', 'C2', 'P', 'AB', 'CAJA-2', 'Luis', 'A');"
            "INSERT INTO GN_PUNTO_VENTA_GAVETA VALUES ('E01', 'S1', 'C1', 'USD', 'Dólares', 100);"));
    }

    // Chooses the item whose code is the one given, as the user picks it from the list.
    static void Elige(Grid* grid, int col, int fila, const QString& codigo)
    {
        // The whole code before the first colon is compared after trimming, so asking for "A"
        // takes "A: Facturas" and skips "AB: Otras", and a padded code such as "USD  " still
        // matches.
        for (const QString& e : grid->modelo()->elementos(col, fila))
            if (e.section(QLatin1Char(':'), 0, 0).trimmed() == codigo) {
                // The cell receives the full item text, code and description, because that is what
                // the list offers and what the tests later read back.
                grid->ponTexto(col, fila, e);
                return;
            }
        // This failure does not stop the test: the cell keeps its old content and the later checks
        // run on it, so this message is the one to read first.
        ADD_FAILURE() << "sin elemento " << codigo.toStdString();
    }

    // Gives every stored drawer as point/currency=amount description, joined by commas, for
    // example "C1/USD=100.00 Dólares". The branch is not part of the text, so tests that create a
    // second branch use other point codes (P1, P2) to keep the entries apart.
    static QString Gavetas()
    {
        // string_agg gives null when the table has no rows; coalesce turns that into an empty
        // string, which the tests compare with QString().
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PUNTO_VENTA) || '/' || rtrim(CODIGO_MONEDA) || '='"
                                    " || MONTO_INICIAL || ' ' || DESCRIPCION_CAJA, ',' ORDER BY CODIGO_PUNTO_VENTA, CODIGO_MONEDA), '')"
                                    " FROM GN_PUNTO_VENTA_GAVETA"));
    }
};
} // namespace

// Loads the form without choosing anything and checks each tab against the seeded rows. Grid cells
// are addressed column first, then row, so texto(1, 2) is the first column of the second row.
TEST_F(FormaSucursal, LeeLaSucursalConSusPestanas)
{
    selSUCURSAL forma;
    forma.Carga();
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Sucursales (selSUCURSAL)"));
    QTabWidget* tabs = forma.pestanas();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Correlativos"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Puntos de venta"));
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_SUCURSAL")), QStringLiteral("S1"));
    // Counters: every active type, empty where the branch has none.
    Grid* corr = forma.correlativos();
    // One row per income type, not per stored counter: LOC has a counter and IMP does not, yet
    // both are listed, with IMP first.
    ASSERT_EQ(corr->filas(), 2);
    EXPECT_EQ(corr->texto(1, 1), QStringLiteral("IMP: Importaciones"));
    // A type without a stored counter reads as blank here, while the same cell shows "0" once the
    // form is adding a branch.
    EXPECT_EQ(corr->texto(2, 1), QString());
    EXPECT_EQ(corr->texto(2, 2), QStringLiteral("5"));
    // Points of sale and one blank row; codes matched exactly ("A" is not "AB").
    Grid* puntos = forma.puntos();
    ASSERT_EQ(puntos->filas(), 3);
    EXPECT_EQ(puntos->texto(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(puntos->texto(2, 1), QStringLiteral("F: Facturación"));
    EXPECT_EQ(puntos->texto(3, 1), QStringLiteral("A: Facturas"));
    EXPECT_EQ(puntos->texto(3, 2), QStringLiteral("AB: Otras"));
    EXPECT_EQ(puntos->texto(4, 1), QStringLiteral("CAJA-1 "));
    EXPECT_EQ(puntos->texto(6, 2), QStringLiteral("A: Activo"));
    EXPECT_EQ(puntos->texto(1, 3), QString());
    // The drawers of the first point: USD ticked, GTQ not.
    EXPECT_FALSE(forma.panelGavetas()->isHidden());
    EXPECT_EQ(forma.puntoGavetas(), QStringLiteral("C1"));
    Grid* gav = forma.gavetas();
    ASSERT_EQ(gav->filas(), 2);
    // The stored drawer's currency comes in row 1, ahead of GTQ, and its code is padded to five
    // characters before the colon.
    EXPECT_EQ(gav->texto(2, 1), QStringLiteral("USD  : Dólar"));
    EXPECT_EQ(gav->valor(1, 1), 1);
    // The amount was stored as 100 and is shown with two decimals, so the text comparison needs
    // "100.00".
    EXPECT_EQ(gav->texto(4, 1), QStringLiteral("100.00"));
    EXPECT_EQ(gav->valor(1, 2), 0);
}

// Only a point of sale that invoices shows its drawers.
TEST_F(FormaSucursal, GavetasSoloParaFuncionFOA)
{
    // Works on row 3, the blank row after C1 and C2, so the point has no stored drawers and
    // nothing here is saved.
    selSUCURSAL forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    struct Caso {
        const char* funcion;
        bool visible;
    };
    // The same row goes through the three types in turn, starting with P, so the panel has to
    // appear again after having been hidden.
    for (const Caso& c : {Caso{"P", false}, Caso{"F", true}, Caso{"A", true}}) {
        SCOPED_TRACE(c.funcion);
        Elige(forma.puntos(), 2, 3, QLatin1String(c.funcion));
        forma.puntos()->ponTexto(1, 3, QStringLiteral("C3"));
        // The cells were filled by code and not by moving through the grid, so the panel is told
        // explicitly which row to show.
        forma.Muestra_gavetas(3);
        // isHidden is used because the form is not shown in this test: isVisible would be false
        // for every child of an unshown window, whereas isHidden tells whether the panel itself
        // was hidden.
        EXPECT_EQ(!forma.panelGavetas()->isHidden(), c.visible);
        // The panel's point changes even when the panel stays hidden, as in the P case.
        EXPECT_EQ(forma.puntoGavetas(), QStringLiteral("C3"));
        // A point without drawers starts with the base currency ticked.
        ASSERT_EQ(forma.gavetas()->filas(), 2);
        // With nothing stored, the base currency takes row 1; for C1 above, row 1 was USD because
        // that was its stored drawer.
        EXPECT_EQ(forma.gavetas()->texto(2, 1), QStringLiteral("GTQ  : Quetzal"));
        EXPECT_EQ(forma.gavetas()->valor(1, 1), 1);
    }
    forma.Muestra_gavetas(2);   // C2 takes orders only
    EXPECT_TRUE(forma.panelGavetas()->isHidden());
}

// Turning a point from F or A to P offers to delete its drawers at once; other changes ask nothing.
TEST_F(FormaSucursal, PreguntaAlPasarAPedidos)
{
    // One change of type on C1: the type it starts with, the one picked, the answer waiting in the
    // script, and the state expected afterwards.
    struct Caso {
        const char* de;
        const char* a;
        // Queued in every case, including those where no question is expected, so a question asked
        // by mistake would be answered and then counted.
        int respuesta;
        bool pregunta;
        QString funcion;   // what the cell holds afterwards
        // The text Gavetas() must give, both after the list closes and again after Cancelar.
        QString gavetas;
    };
    const QString gaveta = QStringLiteral("C1/USD=100.00 Dólares");
    // In the first case the user picks P and answers No: one question, the cell goes back to "F:
    // Facturación" and the drawer stays. In the last the answer is Yes: the cell keeps "P:
    // Pedidos" and the drawer is gone.
    const QList<Caso> casos{
        {"F", "P", RESPUESTA_NO, true, QStringLiteral("F: Facturación"), gaveta},
        {"F", "A", RESPUESTA_SI, false, QStringLiteral("A: Ambos"), gaveta},
        {"A", "F", RESPUESTA_SI, false, QStringLiteral("F: Facturación"), gaveta},
        {"F", "P", RESPUESTA_SI, true, QStringLiteral("P: Pedidos"), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.de) + "->" + c.a);
        // The record of messages outlives the form, so it is emptied for each case; otherwise the
        // question of the first case would be counted in the second.
        guion().limpia();
        selSUCURSAL forma;
        forma.Carga();
        forma.Opciones_click(QStringLiteral("Modificar"));
        Grid* puntos = forma.puntos();
        // C1 is stored as F, so for the A to F case this puts A in the cell first, without saving
        // it.
        Elige(puntos, 2, 1, QLatin1String(c.de));
        // Follows the order of a real pick: the list opens while the cell holds the old type, the
        // cell changes, the form hears of the change, and the list closes. The form needs the
        // opening call before the cell changes to know which type it is leaving.
        forma.Despliega_punto(2, 1);
        Elige(puntos, 2, 1, QLatin1String(c.a));
        forma.Cambia_punto(2, 1);
        EXPECT_FALSE(forma.panelGavetas()->isHidden());   // shown while the list is open
        // The answer is queued just before the list closes, because the question comes from
        // Cierra_punto and not from the change itself.
        guion().confirmaciones = {c.respuesta};
        forma.Cierra_punto(2, 1);
        EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).size(), c.pregunta ? 1 : 0);
        if (c.pregunta)
            EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).first(),
                      QStringLiteral("Está seguro de eliminar las gavetas del punto de venta?"));
        EXPECT_EQ(puntos->texto(2, 1), c.funcion);
        // Aceptar has not been called, so an empty result here shows that the deletion was written
        // when the question was answered.
        EXPECT_EQ(Gavetas(), c.gavetas);
        EXPECT_EQ(forma.panelGavetas()->isHidden(), c.funcion.startsWith(QLatin1Char('P')));
        // Cancelling the edit keeps the drawers deleted after the question.
        forma.Cancelar();
        EXPECT_EQ(Gavetas(), c.gavetas);
        // Puts C1's drawer back for the next case. In the cases that kept it the row already
        // exists, and ON CONFLICT DO NOTHING lets the insert pass without an error.
        Datos(QStringLiteral("INSERT INTO GN_PUNTO_VENTA_GAVETA VALUES ('E01', 'S1', 'C1', 'USD', 'Dólares', 100)"
                             " ON CONFLICT DO NOTHING"));
    }
}

// Two refused saves in a row, one for a repeated code and one for a missing value. Both must leave
// the branch row as it was, so the check on the points has to come before the first write.
TEST_F(FormaSucursal, PuntoRepetidoSeRechazaAntesDeEscribir)
{
    selSUCURSAL forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    // A change in the branch itself, so that a save which wrote the branch before checking its
    // points would show up as "Cambiada" in the table.
    forma.ponTexto(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Cambiada"));
    Grid* puntos = forma.puntos();
    // Row 3 repeats the code of row 1. The rest of the row is filled in correctly, and type P
    // needs no drawers, so the repeated code is the one thing wrong with it.
    puntos->ponTexto(1, 3, QStringLiteral("C1"));
    Elige(puntos, 2, 3, QStringLiteral("P"));
    Elige(puntos, 3, 3, QStringLiteral("A"));
    // value(0) gives an empty string when the list has no items, where at(0) or [0] would fail.
    puntos->ponTexto(4, 3, puntos->modelo()->elementos(4, 3).value(0));
    puntos->ponTexto(5, 3, QStringLiteral("Eva"));
    Elige(puntos, 6, 3, QStringLiteral("A"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("El punto de venta C1 está repetido.")});
    // The form takes the user to the mistake: the points tab, and the code cell of the second
    // appearance, row 3, not of the original in row 1.
    EXPECT_EQ(forma.pestanas()->currentIndex(), 2);
    EXPECT_EQ(puntos->filaActiva(), 3);
    EXPECT_EQ(puntos->columnaActiva(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Norte"));

    // An incomplete row is refused with the grid's message, nothing written either.
    guion().limpia();
    // The code is now unique and the person in charge, column 5, is emptied, so the same row fails
    // for the other reason.
    puntos->ponTexto(1, 3, QStringLiteral("C3"));
    puntos->ponTexto(5, 3, QString());
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("No puede dejar de ingresar valor en: RESPONSABLE")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Norte"));
}

// Follows one branch, S2, through its whole life on a single form: added with counters, modified
// twice to give it points and drawers, then deleted. Each stage depends on the rows left by the
// one before, and S1's drawer is compared along the way to show it is not touched.
TEST_F(FormaSucursal, AgregarModificarYEliminarConPuntosYGavetas)
{
    selSUCURSAL forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    // Cleared with the form: no drawers can be written under the new branch.
    EXPECT_EQ(forma.puntoGavetas(), QString());
    EXPECT_TRUE(forma.panelGavetas()->isHidden());
    EXPECT_EQ(forma.gavetas()->filas(), 0);
    // When adding, the counters grid offers every income type at zero; that zero is what IMP is
    // saved with below.
    EXPECT_EQ(forma.correlativos()->texto(2, 1), QStringLiteral("0"));
    forma.ponTexto(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("S2"));
    forma.ponTexto(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Sur"));
    // The slashes in the address must be stored as typed.
    forma.ponTexto(QStringLiteral("DIRECCION_SUCURSAL"), QStringLiteral("Calle 5/7/9"));
    // Row 2 is LOC, so the expected counters are IMP=0, untouched, and LOC=40.
    forma.correlativos()->ponTexto(2, 2, QStringLiteral("40"));
    forma.Aceptar();
    // The form reports its failures through message boxes, so an empty record means the save went
    // through; when it is not empty, the texts are printed with the failure.
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // Address and counters are read in one query and joined with a bar, so one comparison covers
    // both tables.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DIRECCION_SUCURSAL || '|' || (SELECT string_agg(rtrim(CODIGO_TIPO_INGRESO)"
                                   " || '=' || ULTIMO_NUM_INGRESO, ',' ORDER BY 1) FROM IN_CORRELATIVO_INGRESO"
                                   " WHERE CODIGO_SUCURSAL = 'S2') FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S2'")),
              QStringLiteral("Calle 5/7/9|IMP=0,LOC=40"));
    EXPECT_EQ(forma.lista()->cuenta(), 2);
    // Still adding, with the branch just saved on display.
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_SUCURSAL")) + forma.texto(QStringLiteral("NOMBRE_SUCURSAL")), QStringLiteral("S2Sur"));
    EXPECT_EQ(forma.correlativos()->texto(2, 2), QStringLiteral("40"));

    // Its series come from the series form; then two points of sale with their drawers.
    Datos(QStringLiteral("INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE,"
                         " TIPO_CORRELATIVO, MODULO_FA) VALUES ('E01', 'S2', 'B', 'Facturas Sur', 'A', 'S')"));
    // Leaves the adding mode and reads again before moving to the last branch, so that the series
    // just inserted can be offered in the points grid.
    forma.Consulta_Registro();
    forma.Opciones_click(QStringLiteral("Ultimo"));
    // The test stops here if another branch is showing, since the steps that follow would modify
    // S1 instead.
    ASSERT_EQ(forma.texto(QStringLiteral("CODIGO_SUCURSAL")), QStringLiteral("S2"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    Grid* puntos = forma.puntos();
    // A point must carry a computer name that the grid offers, so the first item of column 4 is
    // taken instead of a fixed name.
    const QString pc = puntos->modelo()->elementos(4, 1).value(0);
    ASSERT_FALSE(pc.isEmpty());
    // Fills all six columns of one point, adding grid rows when the row does not exist yet. Series
    // B belongs to S2 alone, so picking it also proves that the list holds this branch's series.
    auto punto = [&](int fila, const char* codigo, const char* funcion, const char* responsable) {
        if (puntos->filas() < fila)
            puntos->ponFilas(fila);
        puntos->ponTexto(1, fila, QLatin1String(codigo));
        Elige(puntos, 2, fila, QLatin1String(funcion));
        Elige(puntos, 3, fila, QStringLiteral("B"));
        puntos->ponTexto(4, fila, pc);
        puntos->ponTexto(5, fila, QString::fromUtf8(responsable));
        Elige(puntos, 6, fila, QStringLiteral("A"));
    };
    // The colon in the free text is deliberate: list cells are cut at a colon to get their code,
    // and this text must be stored whole.
    punto(1, "P1", "F", "Ana: mañana");
    punto(2, "P2", "A", "Luis");
    // P1 is not saved yet; its drawers are typed now and wait in the form until Aceptar.
    forma.Muestra_gavetas(1);
    Grid* gav = forma.gavetas();
    ASSERT_EQ(gav->texto(2, 1), QStringLiteral("GTQ  : Quetzal"));
    gav->ponTexto(3, 1, QStringLiteral("Caja: quetzales"));
    gav->ponTexto(4, 1, QStringLiteral("250"));
    // Writing "1" in the first column ticks the USD row, which GTQ already has by default. A
    // ticked currency is stored even with amount zero, hence P1/USD=0.00 below.
    gav->ponTexto(1, 2, QStringLiteral("1"));
    gav->ponTexto(3, 2, QStringLiteral("Dólares"));
    gav->ponTexto(4, 2, QStringLiteral("0"));
    // Every point that invoices needs its drawers: the second one's too, kept with the first's.
    forma.Muestra_gavetas(2);
    // The same grid now shows P2, with GTQ ticked in row 1 and USD not, so P2 ends up with a
    // single drawer.
    gav->ponTexto(3, 1, QStringLiteral("Gaveta P2"));
    gav->ponTexto(4, 1, QStringLiteral("10"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA) || ':' || TIPO_PUNTO_VENTA || ':'"
                                   " || rtrim(CODIGO_SERIE) || ':' || RESPONSABLE_PUNTO_VENTA, ',' ORDER BY 1)"
                                   " FROM GN_PUNTO_VENTA WHERE CODIGO_SUCURSAL = 'S2'")),
              QStringLiteral("P1:F:B:Ana: mañana,P2:A:B:Luis"));
    EXPECT_EQ(Gavetas(), QStringLiteral("C1/USD=100.00 Dólares,P1/GTQ=250.00 Caja: quetzales,P1/USD=0.00 Dólares,"
                                        "P2/GTQ=10.00 Gaveta P2"));

    // The second point's drawer, then the whole branch goes with its points, drawers and counters.
    forma.Opciones_click(QStringLiteral("Modificar"));
    // The form still shows S2 after the save, so its second point can be opened again without
    // searching for it.
    forma.Muestra_gavetas(2);
    EXPECT_EQ(forma.puntoGavetas(), QStringLiteral("P2"));
    forma.gavetas()->ponTexto(3, 1, QStringLiteral("Gaveta dos"));
    // Typed with one decimal and stored with two: 75.5 comes back as 75.50.
    forma.gavetas()->ponTexto(4, 1, QStringLiteral("75.5"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Gavetas().endsWith(QStringLiteral("P2/GTQ=75.50 Gaveta dos")));

    forma.Opciones_click(QStringLiteral("Eliminar"));
    // Checked before accepting, because the deletion applies to whatever branch is on display.
    ASSERT_EQ(forma.texto(QStringLiteral("CODIGO_SUCURSAL")), QStringLiteral("S2"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // Counts cannot be negative, so a sum of zero means that each of the four tables is free of
    // S2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S2')"
                                   " + (SELECT count(*) FROM GN_PUNTO_VENTA WHERE CODIGO_SUCURSAL = 'S2')"
                                   " + (SELECT count(*) FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_SUCURSAL = 'S2')"
                                   " + (SELECT count(*) FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_SUCURSAL = 'S2')")),
              QStringLiteral("0"));
    EXPECT_EQ(Gavetas(), QStringLiteral("C1/USD=100.00 Dólares"));
}

// Shift+Del on a stored point asks first and then deletes the point and its drawers directly in
// the tables, without waiting for Aceptar.
TEST_F(FormaSucursal, ShiftDelBorraElPuntoYSusGavetas)
{
    selSUCURSAL forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    Grid* puntos = forma.puntos();
    // The key acts on the row of the active cell, so this chooses C1.
    puntos->ponCeldaActiva(1, 1);
    guion().confirmaciones = {RESPUESTA_SI};
    int tecla = Qt::Key_Delete;
    // The key travels by pointer so that the form can change it; it comes back as 0 when the form
    // has dealt with it, and the grid then has nothing left to process.
    emit puntos->teclaAbajo(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{QStringLiteral("Está seguro de eliminar el punto de venta: C1?")});
    // The row was removed and not just emptied, so C2 moves up to row 1.
    EXPECT_EQ(puntos->texto(1, 1), QStringLiteral("C2"));
    EXPECT_EQ(Gavetas(), QString());
    // Cancel does not bring it back.
    forma.Cancelar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA), ',') FROM GN_PUNTO_VENTA")),
              QStringLiteral("C2"));
}

// A branch added from a clicked model row: its own counters with the numbers shown, and the
// model's points of sale stay as they are whatever is done to their copies in the grid.
TEST_F(FormaSucursal, AgregarDesdeUnaSucursalModelo)
{
    // One save of a branch copied from S1. An empty imp or loc leaves that counter cell as the
    // model filled it.
    struct Caso {
        const char* nombre;
        QString imp, loc;        // what the counters grid holds at the save ("" leaves the model's)
        QString correlativos;    // the new branch's counters
    };
    const QList<Caso> casos{
        {"números del modelo", QString(), QString(), QStringLiteral("IMP=0,LOC=5")},
        {"números cambiados", QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("IMP=3,LOC=7")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion().limpia();
        // Removes the branch saved by the previous case so that S2 can be added again; in the
        // first case it finds nothing to delete.
        Datos(QStringLiteral("DELETE FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S2'"));
        selSUCURSAL forma;
        forma.Carga();
        forma.Opciones_click(QStringLiteral("Agregar"));
        forma.Registros_ItemClick();   // the model
        // LOC arrives with the model's 5, which the first case saves unchanged and the second
        // replaces with 7.
        ASSERT_EQ(forma.correlativos()->texto(2, 2), QStringLiteral("5"));
        forma.ponTexto(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("S2"));
        forma.ponTexto(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Sur"));
        if (!c.imp.isEmpty())
            forma.correlativos()->ponTexto(2, 1, c.imp);
        if (!c.loc.isEmpty())
            forma.correlativos()->ponTexto(2, 2, c.loc);
        // Retyping a copied code and Shift+Del only change the grid.
        Grid* puntos = forma.puntos();
        // Sends the grid's own signal for the start of an edit, since writing the cell by code
        // does not go through the keyboard.
        emit puntos->modoEdicion(1, 1, 1, false);
        puntos->ponTexto(1, 1, QStringLiteral("C9"));
        int tecla = Qt::Key_Delete;
        // Row 2, the copy of C2, goes first; then row 1, which by now reads C9. With both gone,
        // the first cell is blank.
        puntos->ponCeldaActiva(1, 2);
        emit puntos->teclaAbajo(&tecla, Qt::ShiftModifier);
        puntos->ponCeldaActiva(1, 1);
        // The key variable is set again before its second use because the form returns it as 0.
        tecla = Qt::Key_Delete;
        emit puntos->teclaAbajo(&tecla, Qt::ShiftModifier);
        EXPECT_EQ(puntos->texto(1, 1), QString());
        forma.Aceptar();
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_TIPO_INGRESO) || '=' || ULTIMO_NUM_INGRESO, ','"
                                       " ORDER BY 1) FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_SUCURSAL = 'S2'")),
                  c.correlativos);
        // Listing the points of every branch covers two things at once: S1 still has C1 and C2,
        // and S2 was saved with none.
        EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL) || '/' || rtrim(CODIGO_PUNTO_VENTA), ','"
                                       " ORDER BY 1, 2) FROM GN_PUNTO_VENTA")),
                  QStringLiteral("S1/C1,S1/C2"));
        EXPECT_EQ(Gavetas(), QStringLiteral("C1/USD=100.00 Dólares"));
        // The numbers typed for S2 must not reach the model: S1 stays at 5 even when S2 was saved
        // with 7.
        EXPECT_EQ(Valor(QStringLiteral("SELECT ULTIMO_NUM_INGRESO FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_SUCURSAL = 'S1'")),
                  QStringLiteral("5"));
    }
}

// The drawer panel shows the drawers of the active row however the row is reached, keeps each
// point's edits, and the save writes drawers only for points it saves, after checking each one
// that invoices.
TEST_F(FormaSucursal, PanelDeGavetasSigueLaFilaActiva)
{
    // Everything happens within one edit of S1, so the drawers of C1, C3 and C4 are all pending
    // together until the last Aceptar.
    selSUCURSAL forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    Grid* puntos = forma.puntos();
    Grid* gav = forma.gavetas();

    // Entering the grid starts on its first row, with that row's drawers.
    forma.Muestra_gavetas(2);
    // Starting from C2 makes the next check meaningful: the panel has to move to reach C1.
    ASSERT_EQ(forma.puntoGavetas(), QStringLiteral("C2"));
    // The application's focus signal is sent by hand, as if the user came from the counters grid,
    // because the form is not shown and cannot receive real focus.
    emit qApp->focusChanged(forma.correlativos(), puntos);
    EXPECT_EQ(puntos->filaActiva(), 1);
    EXPECT_EQ(forma.puntoGavetas(), QStringLiteral("C1"));

    // A move to another row shows that row's point; the edits of the one left are kept.
    gav->ponTexto(3, 1, QStringLiteral("Dólares caja 1"));
    // Changes the row by setting the active cell; the Up key below covers the keyboard path.
    puntos->ponCeldaActiva(3, 2);
    EXPECT_EQ(forma.puntoGavetas(), QStringLiteral("C2"));
    EXPECT_TRUE(forma.panelGavetas()->isHidden());   // orders only
    QKeyEvent arriba(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // sendEvent delivers the key before returning, so the panel can be checked on the next line.
    QApplication::sendEvent(puntos, &arriba);
    EXPECT_EQ(forma.puntoGavetas(), QStringLiteral("C1"));
    EXPECT_EQ(gav->texto(3, 1), QStringLiteral("Dólares caja 1"));

    // A new point that invoices, typed without ever showing its drawers, is not saved without them.
    const QString pc = puntos->modelo()->elementos(4, 3).value(0);
    // Filled by code while another row is active, so the panel does not visit C3. Its default
    // drawer, the ticked GTQ, therefore has no description, and the save stops on that.
    puntos->ponTexto(1, 3, QStringLiteral("C3"));
    Elige(puntos, 2, 3, QStringLiteral("F"));
    Elige(puntos, 3, 3, QStringLiteral("A"));
    puntos->ponTexto(4, 3, pc);
    puntos->ponTexto(5, 3, QStringLiteral("Eva"));
    Elige(puntos, 6, 3, QStringLiteral("A"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    // The refused save leaves the drawers of C3 on display, so the two values can be typed
    // straight away.
    EXPECT_EQ(forma.puntoGavetas(), QStringLiteral("C3"));
    EXPECT_EQ(forma.pestanas()->currentIndex(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_PUNTO_VENTA WHERE CODIGO_PUNTO_VENTA = 'C3'")),
              QStringLiteral("0"));
    gav->ponTexto(3, 1, QStringLiteral("Quetzales caja 3"));
    gav->ponTexto(4, 1, QStringLiteral("50"));

    // A fourth point, unsaved, with drawers, then removed with Shift+Del: nothing of it is written.
    puntos->ponFilas(4);
    // Given a code and a type but no series, computer or person in charge: if the row were still
    // there at the save, it would be refused as incomplete.
    puntos->ponTexto(1, 4, QStringLiteral("C4"));
    Elige(puntos, 2, 4, QStringLiteral("A"));
    puntos->ponCeldaActiva(1, 4);
    EXPECT_EQ(forma.puntoGavetas(), QStringLiteral("C4"));
    gav->ponTexto(3, 1, QStringLiteral("Caja 4"));
    gav->ponTexto(4, 1, QStringLiteral("1"));
    // Drops the earlier error, so that the empty record checked below can speak for this deletion
    // alone: a point not yet stored goes without a question.
    guion().limpia();
    int tecla = Qt::Key_Delete;
    emit puntos->teclaAbajo(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_NE(forma.puntoGavetas(), QStringLiteral("C4"));

    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // Contains the edit made on C1 before leaving its row and the drawer of C3, and nothing of C4.
    EXPECT_EQ(Gavetas(), QStringLiteral("C1/USD=100.00 Dólares caja 1,C3/GTQ=50.00 Quetzales caja 3"));
}

// Adding from a clicked model branch: retyping a copied point's code asks nothing and leaves the
// model's point stored.
TEST_F(FormaSucursal, AgregarDesdeUnModeloNoBorraSusPuntos)
{
    selSUCURSAL forma;
    // This test opens the form with show() instead of calling Carga, so the data is read as it is
    // for a real window.
    forma.show();
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    Grid* puntos = forma.puntos();
    ASSERT_EQ(puntos->texto(1, 1), QStringLiteral("C1"));
    // A Yes is left waiting on purpose: if the form did ask, the answer would delete the model's
    // point and the last check would notice.
    guion().confirmaciones = {RESPUESTA_SI};
    emit puntos->modoEdicion(1, 1, 1, false);
    EXPECT_TRUE(guion().textos(TipoMensaje::Confirmacion).isEmpty());
    EXPECT_EQ(puntos->texto(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA), ',' ORDER BY 1) FROM GN_PUNTO_VENTA")),
              QStringLiteral("C1,C2"));
}

// Registered with the main window but not shown yet: a change of company passes it by.
TEST_F(FormaSucursal, RefrescarAntesDeMostrarNoHaceNada)
{
    selSUCURSAL forma;
    // Called before anything was loaded; it must neither fail nor show a message.
    forma.Refresh_data();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The early refresh must not spoil the first load, which still finds S1.
    forma.Carga();
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_SUCURSAL")), QStringLiteral("S1"));
}

} // namespace prueba_selSUCURSAL
