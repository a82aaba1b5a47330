// The master-detail inventory catalogues tried as a user would: families with sub-families, brands
// with colours, components with values; a whole save undone when a line fails, repeated codes,
// the values' sequences, the standard colours of another company.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <QGroupBox>

#include "Prueba_IN.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selCOMPONENTE.h"
#include "selFAMILIA.h"
#include "selMARCA.h"

namespace prueba_Catalogos_IN {

namespace {

// Adds the standard colours to the shared inventory fixture. They are given to E1 alone, which the
// brand test relies on when it switches to E2 and expects an empty list.
class CatalogosIN : public PruebaFormaIN {
protected:
    // The base goes first because it prepares the database and the companies. The table may
    // already exist, so its rows are truncated before the two colours go in, and the INSERT,
    // having no column list, depends on the first four columns keeping this order.
    void SetUp() override
    {
        PruebaFormaIN::SetUp();
        // The standard colours come with the commercial catalogues; a stand-in where they are not built.
        Datos(QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS GN_COLOR (CODIGO_EMPRESA char(5) NOT NULL, CODIGO_COLOR_STD char(5) NOT NULL,
    DESCRIPCION_COLOR_STD varchar(80) NOT NULL, ESTADO_COLOR_STD char(1) NOT NULL DEFAULT 'A',
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_COLOR_STD));
GRANT SELECT ON GN_COLOR TO qev_usuarios, qev_administradores;
TRUNCATE GN_COLOR CASCADE;
INSERT INTO GN_COLOR VALUES ('E1', 'ROJ', 'Rojo', 'A'), ('E1', 'NEG', 'Negro', 'A');
)SQL"));
    }
};

} // namespace

// One form goes through two refused saves, a good one and a deletion. The family's code and
// description are typed once, so the later saves also show that a refusal leaves the header filled
// in.
TEST_F(CatalogosIN, FamiliaConSubfamilias)
{
    selFAMILIA forma;
    Abre(forma);
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Familias de producto (selFAMILIA)"));
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.ponTexto(QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("ABA"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_FAMILIA"), QStringLiteral("Abarrotes"));

    // A line that fails undoes the family too.
    Lineas(forma.grid(), {"GRA|Granos|Granos|A: Activo", "AZU|Azúcar||"});
    // GRA is complete but AZU has an empty fourth cell, its state. The two counts are added, so a
    // 0 means that neither the family nor the valid GRA line stayed behind.
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: ESTADO")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_FAMILIA) + (SELECT count(*) FROM IN_SUBFAMILIA)")),
              QStringLiteral("0"));

    // Two lines with one code: refused before anything is written, the cursor on the second.
    guion().limpia();
    Lineas(forma.grid(), {"GRA|Granos||A: Activo", "", "GRA|Otra vez||I: Inactivo"});
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("La subfamilia GRA está repetida.")});
    // Row 2 is blank and still counts as a position, so the second GRA is on row 3, not 2.
    EXPECT_EQ(forma.grid()->filaActiva(), 3);

    guion().limpia();
    // The colon in "Granos: básicos" must survive: state cells are cut at theirs ("A: Activo" is
    // stored as A), but a description is saved whole. The blank row between the lines is skipped.
    Lineas(forma.grid(), {"GRA|Granos: básicos||A: Activo", "", "AZU|Azúcar|Azúcar|I: Inactivo"});
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUBFAMILIA) || '=' || DESCRIPCION_SUBFAMILIA || '/'"
                                   " || ESTADO_SUBFAMILIA, ',' ORDER BY CODIGO_SUBFAMILIA) FROM IN_SUBFAMILIA")),
              QStringLiteral("AZU=Azúcar/I,GRA=Granos: básicos/A"));
    // The test never set the family's state, yet it must be saved as active.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_FAMILIA FROM IN_FAMILIA")), QStringLiteral("A"));

    // Deleting the family takes its sub-families.
    forma.Opciones_click(QStringLiteral("Consultar"));
    // Selecting the row is followed by a direct call to the click handler, which loads the record
    // that Eliminar then acts on.
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_FAMILIA) + (SELECT count(*) FROM IN_SUBFAMILIA)")),
              QStringLiteral("0"));
}

// Follows a brand through saving, showing, copying and a refused deletion, then changes company.
// The steps build on each other: the copy needs MOD saved, and the refusal needs MOD still to have
// its two colours.
TEST_F(CatalogosIN, MarcaConColoresYOtraEmpresaSinColoresEstandar)
{
    selMARCA forma;
    Abre(forma);
    // The colours' grid in its frame, under its caption.
    auto* colores = qobject_cast<QGroupBox*>(forma.grid()->parentWidget());
    // The cast gives null when the grid's parent is not a group box, so the test has to stop here
    // before the title is read through the pointer.
    ASSERT_NE(colores, nullptr);
    EXPECT_EQ(colores->title(), QStringLiteral("Catálogo de colores por marca"));
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.ponTexto(QStringLiteral("CODIGO_MARCA"), QStringLiteral("MOD"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_MARCA"), QStringLiteral("Moda"));
    Lineas(forma.grid(), {"NE|Negro carbón|Negro|NEG: Negro|A: Activo", "RO|Rojo vino||ROJ: Rojo|I: Inactivo"});
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // Each entry joins code, "=", standard colour, state and short description: NE gives NE=NEG,
    // A, Negro. RO left its short description empty, which is stored as NULL and so shows as "-".
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_COLOR) || '=' || rtrim(CODIGO_COLOR_STD) || ESTADO_COLOR"
                                   " || coalesce(DESCRIPCION_CORTA_COLOR, '-'), ',' ORDER BY CODIGO_COLOR) FROM IN_MARCA_COLOR")),
              QStringLiteral("NE=NEGANegro,RO=ROJI-"));

    // Shown again: the colours with their items.
    forma.Opciones_click(QStringLiteral("Consultar"));
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    // Cells are addressed column first, then row: this is the standard colour of the second line,
    // RO. The table holds just ROJ, and the grid shows the code with its description again.
    EXPECT_EQ(forma.grid()->texto(4, 2), QStringLiteral("ROJ: Rojo"));
    EXPECT_EQ(forma.grid()->texto(5, 2), QStringLiteral("I: Inactivo"));

    // While adding, a clicked brand's colours are copied; a copied line's key changes only the grid.
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    EXPECT_EQ(forma.grid()->texto(1, 1), QStringLiteral("NE"));
    // The new brand code makes this save an addition beside MOD. The result must hold four rows:
    // MOD keeps NE and RO, while MOE gets the renamed NX and the untouched RO.
    forma.ponTexto(QStringLiteral("CODIGO_MARCA"), QStringLiteral("MOE"));
    forma.grid()->ponTexto(1, 1, QStringLiteral("NX"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_MARCA) || rtrim(CODIGO_COLOR), ',' ORDER BY CODIGO_MARCA, CODIGO_COLOR)"
                                   " FROM IN_MARCA_COLOR")),
              QStringLiteral("MODNE,MODRO,MOENX,MOERO"));

    // A brand a product uses is not deleted; its colours stay with it.
    Datos(QStringLiteral(R"SQL(
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E1', 'P', 'Prod');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO) VALUES ('E1', 'SIN', 'Sin', 'NO');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'F', 'F');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) VALUES ('E1', 'F', 'SF', 'SF');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,
                         CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('E1', 'P1', 'Producto', 'E', 'P', 'SIN', 'F', 'SF', 'MOD');
)SQL"));
    forma.Opciones_click(QStringLiteral("Consultar"));
    // Row 1 has to be MOD, the brand that P1 uses; MOE has no product to hold it.
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    forma.Opciones_click(QStringLiteral("Eliminar"));
    guion().limpia();
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("No se puede eliminar, el registro está en uso en productos")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MARCA_COLOR WHERE CODIGO_MARCA = 'MOD'")), QStringLiteral("2"));
    forma.Cancelar();

    // A company without standard colours offers none.
    ventana.empresa = QStringLiteral("E2");
    // The company is changed in the main window first, because the refresh is what makes the open
    // form take it up. Column 4, the standard colour, then has no items for E2.
    forma.Refresh_data();
    forma.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_TRUE(forma.grid()->modelo()->elementos(4, 1).isEmpty());
}

// A value's sequence is the grid row it stands on when saved. The test follows that number through
// a blank row, an insertion, an immediate deletion and the save after it.
TEST_F(CatalogosIN, ComponenteConValoresNumeradosPorLinea)
{
    selCOMPONENTE forma;
    Abre(forma);
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_VALOR"), QStringLiteral("TAL"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_TIPO_VALOR"), QStringLiteral("Tallas"));
    forma.ponTexto(QStringLiteral("TITULO_VALOR"), QStringLiteral("Talla"));
    Lineas(forma.grid(), {"S|Pequeña|A: Activo", "", "L|Grande|A: Activo"});
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    const QString valores = QStringLiteral("SELECT string_agg(rtrim(VALOR_SUBCODIGO) || '=' || SECUENCIA_VALOR, ','"
                                           " ORDER BY SECUENCIA_VALOR) FROM IN_VALOR_SUBCODIGO");
    // L was on row 3, below the blank one, so it gets 3 and the sequence keeps a gap.
    EXPECT_EQ(Valor(valores), QStringLiteral("S=1,L=3"));

    // Shown in their order; a line inserted above renumbers without renaming.
    forma.Opciones_click(QStringLiteral("Consultar"));
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    // Reading back closes the gap on screen: L, stored with sequence 3, is shown on row 2.
    EXPECT_EQ(forma.grid()->texto(1, 2), QStringLiteral("L"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    // The whole grid is rewritten with XS on top, so S moves from 1 to 2 and L stays at 3.
    Lineas(forma.grid(), {"XS|Muy pequeña|A: Activo", "S|Pequeña|A: Activo", "L|Grande|I: Inactivo"});
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Valor(valores), QStringLiteral("XS=1,S=2,L=3"));

    // One deleted between: Shift+Del asks and deletes it at once; the save closes the gap.
    guion().confirmaciones = {RESPUESTA_SI};
    forma.grid()->ponCeldaActiva(1, 2);
    QKeyEvent shiftDel(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
    // sendEvent returns after the key has been handled, so the scripted yes must be queued
    // beforehand. The active cell is on row 2, which is why the question names S.
    QApplication::sendEvent(forma.grid(), &shiftDel);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar el valor: S?")});
    // S is gone before Aceptar is called, and L still has its old 3. The following save renumbers
    // it to 2, its row now.
    EXPECT_EQ(Valor(valores), QStringLiteral("XS=1,L=3"));
    // The confirmation was recorded as a shown message, so it is cleared before checking that the
    // save shows none.
    guion().limpia();
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Valor(valores), QStringLiteral("XS=1,L=2"));

    // Repeated values are refused.
    forma.Opciones_click(QStringLiteral("Modificar"));
    Lineas(forma.grid(), {"S|Pequeña|A: Activo", "S|Otra|A: Activo"});
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("El valor S está repetido.")});
}

} // namespace prueba_Catalogos_IN
