// The warehouse form tried as a user would: a warehouse with two branches, three locations and its
// counters added, modified, deleted; repeated and incomplete locations; a stored location deleted at
// once; the counter guard; a company without branches; the label buttons.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "Prueba_IN.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selBODEGA.h"

namespace prueba_selBODEGA {

namespace {

// Gives the tests their data and the gestures they share: deleting a grid line, showing a
// warehouse and filling in a new one.
class FormaBodega : public PruebaFormaIN {
protected:
    void SetUp() override
    {
        // Must come first: the rows below belong to company E1, which this method does not insert
        // itself.
        PruebaFormaIN::SetUp();
        // One branch and one movement type are inactive on purpose. S2 must still be offered as a
        // branch, while SMR must stay out of the counters, leaving ECO and SVT.
        Datos(QStringLiteral(
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL)"
            " VALUES ('E1', 'S1', 'Norte', 'A'), ('E1', 'S2', 'Sur', 'I');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
            " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)"
            " VALUES ('E1', 'ECO', 'Compra', 'E', 1, 'A'), ('E1', 'SVT', 'Venta', 'S', 0, 'A'), ('E1', 'SMR', 'Merma', 'S', 0, 'I');"));
    }

    // The cell is made active first because the key carries no row of its own. sendEvent delivers
    // at once and does not take ownership, so the event can live on the stack and the grid needs
    // no focus.
    static void Shift_Del(Grid* g, int fila)
    {
        g->ponCeldaActiva(1, fila);
        QKeyEvent evento(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
        QApplication::sendEvent(g, &evento);
    }
    // Selects the row and then calls the click handler itself, which is what loads the warehouse
    // into the form.
    static void Muestra(selBODEGA& f, int fila)
    {
        f.lista()->selecciona(fila);
        f.Registros_ItemClick();
    }

    // A new warehouse B1 with two branches (one chosen twice), three locations and a counter.
    static void Nueva(selBODEGA& forma)
    {
        // Adding is started first, as it prepares the empty form and the counter lines that the
        // last step writes to.
        forma.Opciones_click(QStringLiteral("Agregar"));
        forma.ponTexto(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("B1"));
        forma.ponTexto(QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("Central"));
        forma.ponTexto(QStringLiteral("ULTIMO_TRASLADO"), QStringLiteral("7"));
        // S1 appears twice and the last line is blank; the save must store S1 and S2 once each.
        Lineas(forma.sucursales(), {"S1: Norte", "S2: Sur", "S1: Norte", ""});
        // The fields are code, description, barcode and state. The blank line in the middle must
        // be skipped, and A-02 has no barcode.
        Lineas(forma.ubicaciones(), {"A-01|Estante A|UB-A01|A: Activa", "", "A-02|Estante B||A: Activa",
                                     "REF|Refrigerador: lácteos|UB-REF|I: Inactiva"});
        // Column 2 of row 1 is the number of ECO. SVT in row 2 is left blank on purpose, to see it
        // stored as 0.
        forma.correlativos()->ponTexto(2, 1, QStringLiteral("25"));
    }
};

} // namespace

TEST_F(FormaBodega, AgregarModificarYEliminar)
{
    selBODEGA forma;
    forma.show();
    QApplication::processEvents();
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Bodegas (selBODEGA)"));
    QTabWidget* tabs = forma.pestanas_bodega();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Correlativos"));
    // The arrows on the strip move between tabs, wrapping around.
    QKeyEvent arriba(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(tabs->tabBar(), &arriba);
    EXPECT_EQ(tabs->currentIndex(), 3);

    Nueva(forma);
    // Nueva never sets this field, so the value is the form's own default. Its code S is the last
    // letter of the stored text checked below.
    EXPECT_EQ(forma.texto(QStringLiteral("BODEGA_PARA_FACTURAR")), QStringLiteral("S: Para facturación"));
    // The counters of a new warehouse: the active types, no numbers.
    EXPECT_EQ(forma.correlativos()->filas(), 2);
    // Three movement types exist for E1, but SMR is inactive, so ECO and SVT take rows 1 and 2.
    EXPECT_EQ(forma.correlativos()->texto(1, 1), QStringLiteral("ECO: Compra"));
    EXPECT_EQ(forma.correlativos()->texto(2, 2), QString());
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_BODEGA || '|' || ULTIMO_TRASLADO || '|' || ESTADO_BODEGA || BODEGA_PARA_FACTURAR"
                                   " FROM IN_BODEGA")),
              QStringLiteral("Central|7|AS"));
    // Three lines were chosen, S1, S2 and S1 again, and two rows are stored.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL), ',' ORDER BY CODIGO_SUCURSAL) FROM IN_BODEGA_SUCURSAL")),
              QStringLiteral("S1,S2"));
    // coalesce writes Null only for a true null, so this also proves that the empty barcode of
    // A-02 was not stored as an empty text.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || '=' || DESCRIPCION_UBICA || '/'"
                                   " || coalesce(CODIGO_BARRAS, 'Null'), ',' ORDER BY CODIGO_UBICA) FROM IN_UBICACION")),
              QStringLiteral("A-01=Estante A/UB-A01,A-02=Estante B/Null,REF=Refrigerador: lácteos/UB-REF"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_TIPO_MOVIMIENTO) || '=' || ULTIMO_NUM_MOVIMIENTO, ','"
                                   " ORDER BY CODIGO_TIPO_MOVIMIENTO) FROM IN_CORRELATIVO_MOVIMIENTO")),
              QStringLiteral("ECO=25,SVT=0"));
    // After the add: still adding, the grids empty again.
    EXPECT_EQ(forma.modo(), MODO_AGREGAR);
    // An empty grid still holds one blank line to type in, hence 1 and not 0.
    EXPECT_EQ(forma.ubicaciones()->filas(), 1);

    // Shown: the branches, the locations and the counters.
    forma.Opciones_click(QStringLiteral("Consultar"));
    Muestra(forma, 1);
    EXPECT_EQ(forma.sucursales()->texto(1, 2), QStringLiteral("S2: Sur"));
    EXPECT_EQ(forma.sucursales()->filas(), 3);   // ends with a blank line
    EXPECT_EQ(forma.ubicaciones()->texto(4, 3), QStringLiteral("I: Inactiva"));
    // The number left blank when adding was stored as 0 and now comes back as a figure.
    EXPECT_EQ(forma.correlativos()->texto(2, 2), QStringLiteral("0"));

    // Modificar: a stored location removed with Shift+Del asks and goes at once; a branch line just goes.
    forma.Opciones_click(QStringLiteral("Modificar"));
    guion().confirmaciones = {RESPUESTA_SI};
    Shift_Del(forma.ubicaciones(), 2);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{QStringLiteral("Está seguro de eliminar la ubicación: A-02?")});
    // Read before Aceptar: of three locations two remain, so the deletion did not wait for the
    // save.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_UBICACION")), QStringLiteral("2"));
    // This only takes S1 out of the grid; the table changes with Aceptar, after which S2 alone is
    // left.
    Shift_Del(forma.sucursales(), 1);
    forma.correlativos()->ponTexto(2, 2, QStringLiteral("40"));
    // Forgets the question about A-02, so that the check after Aceptar concerns the save alone.
    guion().limpia();
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL), ',') FROM IN_BODEGA_SUCURSAL")),
              QStringLiteral("S2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ULTIMO_NUM_MOVIMIENTO FROM IN_CORRELATIVO_MOVIMIENTO WHERE CODIGO_TIPO_MOVIMIENTO = 'SVT'")),
              QStringLiteral("40"));

    // Eliminar: the warehouse with its branches, locations and counters.
    forma.Opciones_click(QStringLiteral("Consultar"));
    Muestra(forma, 1);
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // Counts cannot be negative, so a sum of 0 means that each of the four tables is empty.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_BODEGA) + (SELECT count(*) FROM IN_BODEGA_SUCURSAL)"
                                   " + (SELECT count(*) FROM IN_UBICACION) + (SELECT count(*) FROM IN_CORRELATIVO_MOVIMIENTO)")),
              QStringLiteral("0"));
}

TEST_F(FormaBodega, LineasRepetidasIncompletasYGuardaDelCorrelativo)
{
    selBODEGA forma;
    forma.show();
    QApplication::processEvents();
    Nueva(forma);
    // Replaces the locations typed by Nueva. Rows 1 and 3 share the code A-01, and the form must
    // stop at the second of them, row 3.
    Lineas(forma.ubicaciones(), {"A-01|Estante A||A: Activa", "A-02|Estante B||A: Activa", "A-01|Otra vez||A: Activa"});
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("La ubicación A-01 está repetida.")});
    EXPECT_EQ(forma.pestanas_bodega()->currentIndex(), selBODEGA::TAB_UBICACIONES);
    EXPECT_EQ(forma.ubicaciones()->filaActiva(), 3);
    guion().limpia();
    // The second line has a barcode but no code. A wholly blank line is skipped, as in the first
    // test, but a line filled in part must be completed.
    Lineas(forma.ubicaciones(), {"A-01|Estante A||A: Activa", "||UB-X|"});
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: CÓDIGO")});
    // Neither refused save may leave anything behind, not even the warehouse itself without its
    // locations.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_BODEGA")), QStringLiteral("0"));

    // While adding, Shift+Del removes a line without a question.
    guion().limpia();
    // Takes away the incomplete line, after which the same form saves without any message.
    Shift_Del(forma.ubicaciones(), 2);
    EXPECT_TRUE(guion().textos(TipoMensaje::Confirmacion).isEmpty());
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();

    // Another connection takes a number meanwhile: a changed counter stops the whole save.
    forma.Opciones_click(QStringLiteral("Consultar"));
    Muestra(forma, 1);
    forma.Opciones_click(QStringLiteral("Modificar"));
    // Comes after the form has loaded the counter as 25. Done earlier, the form would simply have
    // read 26 and there would be no conflict to detect.
    Datos(QStringLiteral("UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 26 WHERE CODIGO_TIPO_MOVIMIENTO = 'ECO'"));
    // A valid change made along with the counter: the description staying Central below shows that
    // the save is all or nothing.
    forma.ponTexto(QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("Otra"));
    // The user goes from 25 to 30 while the table already holds 26, so saving would overwrite a
    // number taken by someone else.
    forma.correlativos()->ponTexto(2, 1, QStringLiteral("30"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{Mensaje_correlativo_bodega(QStringLiteral("ECO"))});
    EXPECT_EQ(forma.pestanas_bodega()->currentIndex(), selBODEGA::TAB_CORRELATIVOS);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_BODEGA FROM IN_BODEGA")), QStringLiteral("Central"));
    // The form stays in Modificar after the refusal, on the counters tab.
    EXPECT_EQ(forma.modo(), MODO_MODIFICAR);
}

TEST_F(FormaBodega, EmpresaSinSucursalesYEtiquetas)
{
    selBODEGA forma;
    forma.show();
    QApplication::processEvents();
    forma.Opciones_click(QStringLiteral("Agregar"));
    // The choices offered in the first branch cell: S2 is there although its state is inactive.
    EXPECT_EQ(forma.sucursales()->modelo()->elementos(1, 1),
              (QStringList{QStringLiteral("S1: Norte"), QStringLiteral("S2: Sur")}));
    forma.Opciones_click(QStringLiteral("Consultar"));

    // The label buttons need no right and work in every mode: an empty list, and no location with a
    // barcode.
    for (const char* clave : {"Bodegas", "Ubicacion"})
        EXPECT_TRUE(forma.boton(QLatin1String(clave))->isEnabled()) << clave;
    forma.Opciones_click(QStringLiteral("Bodegas"));
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
              QStringList{QStringLiteral("No existen registros para imprimir código de barras")});
    // The messages are not cleared between the two buttons. The first gives a notice and this one
    // an error, and each check reads only its own type.
    forma.Opciones_click(QStringLiteral("Ubicacion"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("No existen ubicaciones que tengan código de barras y que esten activas para poder "
                                         "imprimirlas")});

    ventana.empresa = QStringLiteral("E2");
    // Reloads the form for the company just set in the window; the set-up of this class gives E2
    // neither branches nor movement types.
    forma.Refresh_data();
    forma.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_TRUE(forma.sucursales()->modelo()->elementos(1, 1).isEmpty());
    // The counter lines come from the movement types, so a company without them has no line at
    // all, not even a blank one.
    EXPECT_EQ(forma.correlativos()->filas(), 0);
}

} // namespace prueba_selBODEGA
