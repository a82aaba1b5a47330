// QEV_FA's salespeople and series tried as a new user would, on the demo rows: a salesperson is
// added with a login picked from the list, two brands and a family,
// modified and deleted; a series is added with invoicing, a format and two ranges, switched to manual
// and back, and deleted; on the demo series "A" the active range's last number is raised and a
// pending range is deleted.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Mensajes.h"
#include "PruebaRecorrido.h"
#include "ModeloGrid.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmMenu_FA.h"
#include "selSERIE.h"
#include "selVENDEDOR.h"

namespace prueba_Recorrido_FA {

namespace {
// Fixture of the walk: gives PruebaRecorrido the program's key, its title and the folder path it
// works with, and adds one helper for typing in a grid.
class RecorridoFA : public PruebaRecorrido {
protected:
    RecorridoFA()
        : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas"),
                          QStringLiteral("/invoicing/tests/informes/"))
    {
    }

    // Writes a cell through the model with the edit role instead of setting the grid's text.
    // Column and row count from 1, column first, while the model's index takes the row first and
    // counts from 0: Escribe(g, 3, 2, ...) goes to index(1, 2). A failed ASSERT here leaves only
    // this helper; the test goes on.
    static void Escribe(Grid* grid, int col, int fila, const QString& texto)
    {
        // The grid only grows: setting the rows when there are already enough could cut off the
        // ones below.
        if (grid->filas() < fila)
            grid->ponFilas(fila);
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(fila - 1, col - 1), texto, Qt::EditRole));
    }
};
} // namespace

// One long walk in which each stage works on what the one before saved. V05 and X have to be the
// last records of their windows, because the test reaches them with "Ultimo".
TEST_F(RecorridoFA, VendedoresYSeriesComoUnUsuarioNuevo)
{
    frmMenu_FA menu;
    Muestra_menu(&menu);
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("TLE"));
    ASSERT_EQ(menu.ID_SUCURSAL(), QStringLiteral("CEN"));
    // Empties the script after start-up, so that the later message checks count only what the
    // steps themselves show.
    guion().limpia();

    // A salesperson with a login picked from the list.
    menu.Herramienta_click(QStringLiteral("B_VENDEDOR"));
    auto* vendedores = qobject_cast<selVENDEDOR*>(menu.Forma_cargada(QStringLiteral("selVENDEDOR")));
    // The cast gives null when the window did not load or is of another class; the test stops here
    // before using it.
    ASSERT_NE(vendedores, nullptr);
    // The first demo salesperson sells two brands and one family.
    EXPECT_EQ(vendedores->marcas()->texto(1, 1) + QLatin1Char(',') + vendedores->marcas()->texto(1, 2) + QLatin1Char(',')
                  + vendedores->familias()->texto(1, 1),
              QStringLiteral("PAL: Palencia,SOL: Sol,LAC: Lácteos"));
    vendedores->Opciones_click(QStringLiteral("Agregar"));
    vendedores->ponTexto(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("V05"));
    // Queued before Elige_usuario, which opens the list: the dialog is modal, so the choice has to
    // be made from inside it. The row is found by its login and not by position, so more demo
    // users do not disturb it.
    guion().modales << [](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        for (int i = 1; i <= l.lista()->cuenta(); ++i)
            if (l.lista()->texto(i, 1).trimmed() == QLatin1String("demo"))
                l.lista()->selecciona(i);
        l.botonAceptar()->trigger();
    };
    vendedores->Elige_usuario();
    // The test typed only the code, so this name can only have come with the chosen login.
    EXPECT_EQ(vendedores->texto(QStringLiteral("NOMBRE_VENDEDOR")), QStringLiteral("Administrador de Demostración"));
    // Brands go in as SOL, PAL, the reverse of their order in the query below, whose ORDER BY
    // makes the expected text independent of the order of entry.
    Elige(vendedores->marcas(), 1, 1, QStringLiteral("SOL"));
    Elige(vendedores->marcas(), 1, 2, QStringLiteral("PAL"));
    Elige(vendedores->familias(), 1, 1, QStringLiteral("LAC"));
    vendedores->Aceptar();
    Sin_mensajes();
    // Each limit reads as its type letter and its code without padding: family LAC gives FLAC,
    // brand SOL gives MSOL. Both joined tables must have rows, or the query returns nothing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT V.USUARIO || '|' || string_agg(F.TIPO_LIMITANTE || rtrim(F.CODIGO_LIMITANTE), ','"
                                   " ORDER BY F.TIPO_LIMITANTE, F.CODIGO_LIMITANTE) FROM GN_VENDEDOR V"
                                   " JOIN GN_VENDEDOR_FAMILIA_MARCA F USING (CODIGO_EMPRESA, CODIGO_VENDEDOR)"
                                   " WHERE V.CODIGO_VENDEDOR = 'V05' GROUP BY V.USUARIO")),
              QStringLiteral("demo|FLAC,MPAL,MSOL"));
    vendedores->Consulta_Registro();
    vendedores->Opciones_click(QStringLiteral("Ultimo"));
    // Stops if the last record is another one, since the steps that follow would modify and delete
    // a demo salesperson.
    ASSERT_EQ(vendedores->texto(QStringLiteral("CODIGO_VENDEDOR")), QStringLiteral("V05"));
    vendedores->Opciones_click(QStringLiteral("Modificar"));
    vendedores->ponTexto(QStringLiteral("NOMBRE_CORTO_VENDEDOR"), QStringLiteral("Admin"));
    vendedores->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_CORTO_VENDEDOR FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'V05'")),
              QStringLiteral("Admin"));
    // The option only chooses the operation; the record is then located with "Ultimo" and
    // "Aceptar" carries the deletion out.
    vendedores->Opciones_click(QStringLiteral("Eliminar"));
    vendedores->Opciones_click(QStringLiteral("Ultimo"));
    vendedores->Aceptar();
    Sin_mensajes();
    // Counts cannot be negative, so a sum of 0 proves that both the salesperson and its brand and
    // family rows are gone.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'V05')"
                                   " + (SELECT count(*) FROM GN_VENDEDOR_FAMILIA_MARCA WHERE CODIGO_VENDEDOR = 'V05')")),
              QStringLiteral("0"));

    // A series with invoicing, a format and two ranges.
    menu.Herramienta_click(QStringLiteral("B_SERIE"));
    auto* series = qobject_cast<selSERIE*>(menu.Forma_cargada(QStringLiteral("selSERIE")));
    ASSERT_NE(series, nullptr);
    Sin_mensajes();
    series->Opciones_click(QStringLiteral("Agregar"));
    series->ponTexto(QStringLiteral("CODIGO_SERIE"), QStringLiteral("X"));
    series->ponTexto(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Facturas de prueba"));
    qobject_cast<QCheckBox*>(series->control(QStringLiteral("MODULO_FA")))->setChecked(true);
    series->formatoFA()->setCurrentIndex(0);
    Grid* g = series->correlativos();
    // Row 1 covers 1 to 1000 and row 2 covers 1001 to 2000, so the ranges neither overlap nor
    // leave a gap. Column 3, the last number used, is not filled in for a new range.
    for (int fila = 1; fila <= 2; ++fila) {
        Escribe(g, 1, fila, QString::number(fila * 1000 - 999));
        Escribe(g, 2, fila, QString::number(fila * 1000));
        Escribe(g, 4, fila, QStringLiteral("10"));
        Escribe(g, 5, fila, QStringLiteral("X-%1").arg(fila));
        Escribe(g, 6, fila, QStringLiteral("15/03/2026"));
    }
    series->Aceptar();
    Sin_mensajes();
    // The inner join gives no row at all for a series without ranges, so the text checks the
    // format saved from index 0 and the two ranges together.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FORMATO_FA || '|' || count(C.*) FROM GN_SERIE S JOIN GN_SERIE_CORRELATIVO C"
                                   " USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE) WHERE S.CODIGO_SERIE = 'X'"
                                   " GROUP BY FORMATO_FA")),
              QStringLiteral("Factura_A|2"));

    // Switched to manual: its ranges go after the question; and back.
    series->Consulta_Registro();
    series->Opciones_click(QStringLiteral("Ultimo"));
    ASSERT_EQ(series->texto(QStringLiteral("CODIGO_SERIE")), QStringLiteral("X"));
    series->Opciones_click(QStringLiteral("Modificar"));
    auto* tipo = qobject_cast<QComboBox*>(series->control(QStringLiteral("TIPO_CORRELATIVO")));
    // The answer has to be ready before the index changes, because the change itself asks the
    // question.
    guion().confirmaciones = {RESPUESTA_SI};
    tipo->setCurrentIndex(2);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).size(), 1);
    guion().limpia();
    // Checked before "Aceptar": the ranges are deleted as soon as the question is answered, not
    // when the series is saved.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'X'")), QStringLiteral("0"));
    series->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_CORRELATIVO FROM GN_SERIE WHERE CODIGO_SERIE = 'X'")), QStringLiteral("M"));
    // Back to index 0, stored as "A", without pressing "Modificar" again: the window still takes
    // changes after the save. The deleted ranges do not have to come back; only the type is
    // checked.
    tipo->setCurrentIndex(0);
    series->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_CORRELATIVO FROM GN_SERIE WHERE CODIGO_SERIE = 'X'")), QStringLiteral("A"));

    // Deleted.
    series->Opciones_click(QStringLiteral("Eliminar"));
    series->Opciones_click(QStringLiteral("Ultimo"));
    series->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE WHERE CODIGO_SERIE = 'X'")), QStringLiteral("0"));

    // The demo series A: the active range's last number raised, the pending range deleted.
    series->Consulta_Registro();
    series->Opciones_click(QStringLiteral("Primero"));
    ASSERT_EQ(series->texto(QStringLiteral("CODIGO_SERIE")), QStringLiteral("A"));
    series->Opciones_click(QStringLiteral("Modificar"));
    // The rest holds only for an active range, so the test stops if row 2 is in another state.
    ASSERT_EQ(series->Estado_fila(2), QLatin1Char('A'));
    Escribe(g, 3, 2, QStringLiteral("1300"));
    series->Aceptar();
    Sin_mensajes();
    // Column 1, row 3: the deletion takes the row of the active cell, so this goes before the key.
    // The question naming sequence 3 confirms the row.
    g->ponCeldaActiva(1, 3);
    guion().confirmaciones = {RESPUESTA_SI};
    // The signal takes a pointer to the key, hence the variable. Emitting it directly spares the
    // test from needing the window to have the keyboard focus.
    int tecla = Qt::Key_Delete;
    emit g->teclaAbajo(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar la secuencia : 3?")});
    guion().limpia();
    // Joining text with a null gives null, and string_agg skips nulls; without the coalesce, a
    // range left with no last number would vanish from the result and look deleted. The expected
    // text shows range 1 untouched, range 2 raised to 1300 and no range 3.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || ESTADO_CORRELATIVO || '/' || coalesce(NUMERO_ACT::text, ''),"
                                   " ' ' ORDER BY SECUENCIA) FROM GN_SERIE_CORRELATIVO"
                                   " WHERE CODIGO_SUCURSAL = 'CEN' AND CODIGO_SERIE = 'A'")),
              QStringLiteral("1:C/1000 2:A/1300"));
}

} // namespace prueba_Recorrido_FA
