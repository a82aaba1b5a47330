// The plain inventory catalogues: income types, movement types and product types, tried as a user
// would (add, search, modify, delete), with what is their own.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>

#include "Prueba_IN.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selTIPOINGRESO.h"
#include "selTIPOMOVPROD.h"
#include "selTIPOPRODUCTO.h"

namespace prueba_Tipos_IN {

namespace {

// Drives three catalogue forms through the calls that stand for a user's clicks, then compares
// what the form shows with what its table holds. A test opens its form with Abre, picks a mode
// with Opciones_click, fills fields by column name and sends them with Aceptar. Messages pile up
// in guion() until limpia() empties it, so a test clears it wherever the next check must see only
// new ones. The steps inside a test build on each other: a later one works on the row an earlier
// one left.
class TiposIN : public PruebaFormaIN {
protected:
    // The cast gives null when the column's control is not a combo box, and callers use the result
    // unchecked, so columna must name a combo column.
    static QComboBox* Combo(Forma_catalogo& forma, const char* columna)
    {
        return qobject_cast<QComboBox*>(forma.control(QLatin1String(columna)));
    }
};

} // namespace

TEST_F(TiposIN, TipoDeIngresoAgregarModificarEliminar)
{
    selTIPOINGRESO forma;
    Abre(forma);
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Tipos de ingreso con costo (selTIPOINGRESO)"));
    // A null button means that this catalogue offers no Listado.
    EXPECT_EQ(forma.boton(QStringLiteral("Listado")), nullptr);
    forma.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(forma.estado()->currentText(), QStringLiteral("A: Activo"));
    // A new type can only start active; the state is changed further down, in Modificar.
    EXPECT_FALSE(forma.estado()->isEnabled());
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_INGRESO"), QStringLiteral("LOC"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_TIPO_INGRESO"), QStringLiteral("Compra local 1/2/3"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // Without a WHERE, this relies on the table holding one row. Description and state are joined,
    // so the final A is the state, and the slashes must come back intact.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_TIPO_INGRESO || ESTADO_TIPO_INGRESO FROM IN_TIPO_INGRESO")),
              QStringLiteral("Compra local 1/2/3A"));
    EXPECT_EQ(forma.lista()->cuenta(), 1);

    forma.Opciones_click(QStringLiteral("Consultar"));
    // Selecting in code is followed by calling the click handler directly; together they stand for
    // a user's click on the first row, numbered from 1.
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    forma.Opciones_click(QStringLiteral("Modificar"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_TIPO_INGRESO"), QStringLiteral("Compra local"));
    forma.ponTexto(QStringLiteral("ESTADO_TIPO_INGRESO"), QStringLiteral("I"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_TIPO_INGRESO || ESTADO_TIPO_INGRESO FROM IN_TIPO_INGRESO")),
              QStringLiteral("Compra localI"));
    // The table keeps only the code I, while the list shows it with its label.
    EXPECT_EQ(forma.lista()->texto(1, 3), QStringLiteral("I: Inactivo"));

    // No new selection is made: the row just modified is still the current one.
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_TIPO_INGRESO")), QStringLiteral("0"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
}

TEST_F(TiposIN, TipoDeMovimientoSinDireccionYSuDireccionEntreApostrofes)
{
    selTIPOMOVPROD forma;
    Abre(forma);
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Tipos de movimiento de mercadería (selTIPOMOVPROD)"));
    forma.Opciones_click(QStringLiteral("Agregar"));
    // Index -1 is no choice at all, so the user has to pick a direction; that is what the first
    // Aceptar runs into.
    EXPECT_EQ(Combo(forma, "TIPO_MOVIMIENTO")->currentIndex(), -1);
    EXPECT_EQ(Combo(forma, "SUGERENCIA_DE_COMPRA")->currentIndex(), -1);
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("SVT"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_TIPO_MOVIMIENTO"), QStringLiteral("Salida por venta"));
    forma.Aceptar();   // no direction: nothing is sent, the direction is named
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_TIPO_MOVIMIENTO")), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), Combo(forma, "TIPO_MOVIMIENTO"));
    // The whole list is compared, so exactly one message is allowed, although SUGERENCIA_DE_COMPRA
    // is still unchosen too.
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: MOVIMIENTO EN MERCADERÍA")});
    guion().limpia();
    // The refused form keeps its mode and the texts already typed, so only the two missing choices
    // are added.
    forma.ponTexto(QStringLiteral("TIPO_MOVIMIENTO"), QStringLiteral("S"));
    forma.ponTexto(QStringLiteral("SUGERENCIA_DE_COMPRA"), QStringLiteral("0"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // In SQL a NULL operand makes the whole || result NULL; coalesce avoids that and shows that
    // the untouched short description was stored as NULL, not as an empty text.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_MOVIMIENTO || SUGERENCIA_DE_COMPRA || ESTADO_TIPO_MOVIMIENTO || "
                                   "coalesce(DESCRIPCION_CORTA_TIPO_MOVIMIENTO, 'Null') FROM IN_TIPO_MOVIMIENTO")),
              QStringLiteral("S0ANull"));

    // The direction of an existing type changes in Modificar.
    forma.Opciones_click(QStringLiteral("Consultar"));
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    forma.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(Combo(forma, "TIPO_MOVIMIENTO")->currentText(), QStringLiteral("S: Salida"));
    forma.ponTexto(QStringLiteral("TIPO_MOVIMIENTO"), QStringLiteral("E"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_MOVIMIENTO FROM IN_TIPO_MOVIMIENTO")), QStringLiteral("E"));
}

TEST_F(TiposIN, TipoDeProductoValoresInicialesYAvisoEstacional)
{
    Datos(QStringLiteral("INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD,"
                         " DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO, TIPO_PRODUCTO, TIPO_VENTA_PRODUCTO) VALUES"
                         " ('E1', 'A', 'Normal', 0, 2, 'P', 'N'), ('E1', 'B', 'Temporada', 3, 4, 'P', 'E'),"
                         " ('E1', 'C', 'Temporada dos', 1, 1, 'S', 'E');"));
    // The expected text comes from the form's own class, so rewording the notice does not break
    // the test.
    const QString aviso = selTIPOPRODUCTO::Aviso_estacional();
    selTIPOPRODUCTO forma;
    Abre(forma);
    EXPECT_TRUE(guion().mostrados.isEmpty());   // the first row is a normal one
    // An E row shown; then E after E; then back to N.
    forma.lista()->selecciona(2);
    forma.Registros_ItemClick();
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList{aviso});
    // 4 belongs to row B alone (A has 2, C has 1), so the click really loaded it.
    EXPECT_EQ(forma.texto(QStringLiteral("DECIMAL_EN_PRECIO")), QStringLiteral("4"));
    forma.lista()->selecciona(3);
    forma.Registros_ItemClick();
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    // The messages were not cleared since row 2, so one notice in total proves that E to E and E
    // to N added none.
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList{aviso});

    // A new type: 0 and 2 decimals, a normal product; typed N to E shows the notice once.
    guion().limpia();
    forma.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(forma.texto(QStringLiteral("DECIMAL_EN_CANTIDAD")), QStringLiteral("0"));
    EXPECT_EQ(forma.texto(QStringLiteral("DECIMAL_EN_PRECIO")), QStringLiteral("2"));
    EXPECT_EQ(Combo(forma, "TIPO_PRODUCTO")->currentText(), QStringLiteral("P: Producto"));
    EXPECT_EQ(Combo(forma, "TIPO_VENTA_PRODUCTO")->currentText(), QStringLiteral("N: Normal"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_PROD"), QStringLiteral("D"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_TIPO_PROD"), QStringLiteral("Navidad"));
    forma.ponTexto(QStringLiteral("DECIMAL_EN_CANTIDAD"), QStringLiteral("5"));
    // Changing the index makes the combo emit its change signal, so the notice is expected at
    // once, before Aceptar.
    Combo(forma, "TIPO_VENTA_PRODUCTO")->setCurrentIndex(1);
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList{aviso});
    Combo(forma, "TIPO_VENTA_PRODUCTO")->setCurrentIndex(0);
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso).size(), 1);
    // Each turn from N to E warns again, hence 2; going back to N above left the count at 1.
    Combo(forma, "TIPO_VENTA_PRODUCTO")->setCurrentIndex(1);
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso).size(), 2);
    // Clears both notices, so the check after Aceptar proves that saving a seasonal type does not
    // repeat them.
    guion().limpia();
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // The separators keep neighbouring figures apart: 5 was typed, 2 is the initial value left
    // untouched. The WHERE is needed because three other types are in the table.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DECIMAL_EN_CANTIDAD || '|' || DECIMAL_EN_PRECIO || '|' || TIPO_VENTA_PRODUCTO"
                                   " || '|' || coalesce(DESCRIPCION_CORTA_TIPO_PROD, 'Null') FROM IN_TIPO_PRODUCTO"
                                   " WHERE CODIGO_TIPO_PROD = 'D'")),
              QStringLiteral("5|2|E|Null"));
}

} // namespace prueba_Tipos_IN
