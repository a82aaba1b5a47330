// The price-list form: the active branches to tick, a list added with its branches, the ticks read
// back, a branch unticked by a change, a tie of two lists of one branch refused whole, the base
// currency it needs, and "Listado" with and without pictures.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

#include "Ayudas_forma.h"
#include "Catalogos_producto.h"
#include "Configuracion_ini.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Medidas.h"
#include "Mensajes.h"
#include "Prueba_IN.h"
#include "selPRECIO.h"
#include "Sesion.h"
#include <QHeaderView>

namespace prueba_selPRECIO {

namespace {

// Runs the price-list form against a real test database and judges it by what it shows, the
// messages it raises and the rows it leaves. The usual path is: seed with Datos, build a
// selPRECIO, open it with Abre, drive it through its own methods and widgets, then compare
// widgets, the recorded messages in guion() and SQL read back with Valor. Rows have to be in place
// before Abre or before the step that reads them. The message record is shared state that grows
// during a test, so a test that checks several steps calls guion().limpia() between them.
class FormaPrecio : public PruebaFormaIN {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the inserts below need what it prepares.
        PruebaFormaIN::SetUp();
        // Two active branches and one inactive, so a form that ignored the state would offer
        // three. The GN_PARAMETRO row names GTQ as base currency, without which the form does not
        // stay open (see SinMonedaBaseNoAbre).
        Datos(QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL)"
                             " VALUES ('E1', 'S1', 'Norte', 'A'), ('E1', 'S2', 'Sur', 'A'), ('E1', 'S3', 'Cerrada', 'I');"
                             "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO,"
                             " TASA_EQUIVALENTE_A_BASE) VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1);"
                             "INSERT INTO GN_PARAMETRO VALUES ('E1', 'GTQ', 'GTQ');"));
    }
    // Reads the ticks from the widget, not the table, in the order of the tree: ticking S2 and
    // then S1 still gives "S1,S2". Nothing ticked gives an empty string.
    static QString Marcadas(selPRECIO& f)
    {
        QStringList s;
        for (int i = 0; i < f.sucursales()->topLevelItemCount(); ++i)
            if (f.sucursales()->topLevelItem(i)->checkState(0) == Qt::Checked)
                s << f.sucursales()->topLevelItem(i)->text(0);
        return s.join(QLatin1Char(','));
    }
    // Matches the code in column 0 exactly. A code that is not in the tree changes nothing and
    // raises no failure here, so a mistyped branch shows up only in a later check.
    static void Marca(selPRECIO& f, const QString& sucursal, bool marcada)
    {
        for (int i = 0; i < f.sucursales()->topLevelItemCount(); ++i)
            if (f.sucursales()->topLevelItem(i)->text(0) == sucursal)
                f.sucursales()->topLevelItem(i)->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
    }
    // Leaves the new list typed but unsaved; the caller decides when to call Aceptar. The start
    // date is fixed, so two lists made with this helper tie on their date, which
    // DosListasVigentesElMismoDiaSeRechazan relies on.
    static void Nueva(selPRECIO& f, const QString& codigo, const QStringList& sucursales)
    {
        f.Opciones_click(QStringLiteral("Agregar"));
        f.ponTexto(QStringLiteral("CODIGO_LISTA"), codigo);
        f.ponTexto(QStringLiteral("DESCRIPCION_LISTA"), QStringLiteral("Lista ") + codigo);
        f.campos()->ponValor(QStringLiteral("FECHA_INI"), QStringLiteral("2025-03-01"));
        for (const QString& s : sucursales)
            Marca(f, s, true);
    }
    // A product with two active units and an inactive one, a level, a second currency and a list
    // with prices in the base currency.
    static void Producto()
    {
        // The catalogue SQL takes the place of %1, so it runs ahead of the product insert. The box
        // price is not twelve times the unit price (12 x 16 = 192, not 160), so a price worked out
        // from the factor could not pass for one read from the table. The inactive unit VIE has a
        // price too, which lets the save tests tell what happens to prices the grid does not show.
        Datos(QStringLiteral(
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
            " VALUES ('E1', 'PUB', 'Público', 1);"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E1', 'USD', 'Dólar', '$', 8);"
            "%1"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA,"
            "                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " VALUES ('E1', 'P1', 'Uno', 'P', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " VALUES ('E1', 'P1', 'CAJ', 'Caja', 12, 'A'), ('E1', 'P1', 'UNI', 'Unidad', 1, 'A'),"
            "        ('E1', 'P1', 'VIE', 'Vieja', 6, 'I');"
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI)"
            " VALUES ('E1', 'L1', 'Con precios', DATE '2025-01-15');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
            "                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
            " VALUES ('E1', 'L1', 'GTQ', 'P1', 'UNI', 'PUB', 16), ('E1', 'L1', 'GTQ', 'P1', 'CAJ', 'PUB', 160),"
            "        ('E1', 'L1', 'GTQ', 'P1', 'VIE', 'PUB', 90);")
                  .arg(QLatin1String(Sql_catalogos_producto)));
    }
    // The first list shown in Modificar, with the level chosen and the product typed.
    static void MuestraPrecios(selPRECIO& f, const QString& producto)
    {
        // Row 1 must be L1, the list with prices, for the callers' expected values to hold.
        f.lista()->selecciona(1);
        f.Registros_ItemClick();
        f.Opciones_click(QStringLiteral("Modificar"));
        // The level comes before the product: a product typed with no level chosen makes the form
        // ask for one instead of reading prices, as ProductoSinNivelPideElNivel shows.
        f.nivel()->setCurrentIndex(0);
        f.producto()->setText(producto);
    }
    static QString Precios()
    {
        // Takes in the whole table without naming list, product or level, so it suits tests where
        // one list has prices. The cast fixes two decimals and the ORDER BY makes the text
        // repeatable. With no rows string_agg yields NULL, not an empty text.
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_MONEDA) || '/' || rtrim(CODIGO_UM) || '=' || PRECIO_VENTA::numeric(12,2),"
                                    " ',' ORDER BY CODIGO_MONEDA, CODIGO_UM) FROM GN_LISTA_PRECIO_DET"));
    }
    static QString Sucursales()
    {
        // Here coalesce turns the NULL of an empty table into '', so a list saved without branches
        // can be compared as plain text.
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_LISTA) || '/' || rtrim(CODIGO_SUCURSAL), ','"
                                    " ORDER BY CODIGO_LISTA, CODIGO_SUCURSAL), '') FROM GN_LISTA_PRECIO_SUCURSAL"));
    }
};

} // namespace

TEST_F(FormaPrecio, AgregaLeeYModificaSusSucursales)
{
    selPRECIO forma;
    Abre(forma);
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Listas de precio (selPRECIO)"));
    ASSERT_EQ(forma.sucursales()->topLevelItemCount(), 2);   // the inactive branch is not offered

    Nueva(forma, QStringLiteral("L1"), {QStringLiteral("S1"), QStringLiteral("S2")});
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // Nueva types only code, description and date, so the closing "SVA" shows what the form saves
    // for the other three columns when they are left alone. A NULL in one of them would make the
    // whole concatenation NULL and fail the comparison.
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_LISTA) || '|' || DESCRIPCION_LISTA || '|' || FECHA_INI || '|'"
                                   " || IVA_EN_PRECIO || VALOR_O_MARGEN || ESTADO_LISTA FROM GN_LISTA_PRECIO_ENC")),
              QStringLiteral("L1|Lista L1|2025-03-01|SVA"));
    EXPECT_EQ(Sucursales(), QStringLiteral("L1/S1,L1/S2"));
    // The added list stays on display, now in Modificar.
    QApplication::processEvents();
    // The mode is read after the pending events have run, since the form may finish its change of
    // mode through the event queue.
    EXPECT_EQ(forma.modo(), MODO_MODIFICAR);
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_LISTA")), QStringLiteral("L1"));
    EXPECT_EQ(Marcadas(forma), QStringLiteral("S1,S2"));

    forma.Opciones_click(QStringLiteral("Consultar"));
    // Choosing the row again in Consultar makes the form load the list anew, so these ticks come
    // from a read and not from what the test ticked earlier.
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    EXPECT_EQ(Marcadas(forma), QStringLiteral("S1,S2"));

    forma.Opciones_click(QStringLiteral("Modificar"));
    Marca(forma, QStringLiteral("S2"), false);
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // Unticking S2 has to remove its row while S1, untouched, keeps its own; a save that merely
    // added ticked branches would still give "L1/S1,L1/S2".
    EXPECT_EQ(Sucursales(), QStringLiteral("L1/S1"));
}

TEST_F(FormaPrecio, DosListasVigentesElMismoDiaSeRechazan)
{
    selPRECIO forma;
    Abre(forma);
    Nueva(forma, QStringLiteral("L1"), {QStringLiteral("S1")});
    forma.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();

    // S1 already has L1 from the same date, while S2 is free. Naming the free branch first checks
    // that an acceptable branch does not get saved before the clash on S1 is found.
    Nueva(forma, QStringLiteral("L2"), {QStringLiteral("S2"), QStringLiteral("S1")});
    forma.Aceptar();
    EXPECT_EQ(guion().mostrados.size(), 1) << Textos().toStdString();
    EXPECT_TRUE(Textos().contains(QStringLiteral("Ya existe la lista"))) << Textos().toStdString();
    // One header means L2 was not left behind without branches: header and branches are saved
    // together or not at all.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_LISTA_PRECIO_ENC")), QStringLiteral("1"));
    EXPECT_EQ(Sucursales(), QStringLiteral("L1/S1"));
    // The form keeps what was typed.
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_LISTA")), QStringLiteral("L2"));
    EXPECT_EQ(Marcadas(forma), QStringLiteral("S1,S2"));
}

TEST_F(FormaPrecio, SinMonedaBaseNoAbre)
{
    // The currency GTQ itself stays in GN_MONEDA; what goes is the row that names it as base.
    Datos(QStringLiteral("DELETE FROM GN_PARAMETRO;"));
    // Created on the heap because WA_DeleteOnClose lets the form delete itself when it closes,
    // which would be invalid for a local variable. After Abre the pointer may dangle, so the
    // checks below read the message record and do not touch the form.
    auto* forma = new selPRECIO;
    forma->setAttribute(Qt::WA_DeleteOnClose);
    Abre(*forma);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha "
                                         "realizado, DEFINALA EN GENERALES --> PARAMETROS")});
}

TEST_F(FormaPrecio, ListadoConYSinImagenes)
{
    Producto();
    // L2 has a header and no detail rows, the case in which there is nothing to print.
    Datos(QStringLiteral("INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI)"
                         " VALUES ('E1', 'L2', 'Sin precios', DATE '2025-01-15');"));
    // The report path is global and keeps this value after the test. QEV_SOURCE_DIR has to be set:
    // without it the path becomes "/reports/" at the root of the file system.
    Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
    selPRECIO forma;
    Abre(forma);
    ASSERT_EQ(forma.lista()->cuenta(), 2);
    forma.lista()->selecciona(2);
    forma.Registros_ItemClick();
    forma.Opciones_click(QStringLiteral("Listado"));
    // The lack of prices is reported before the question about pictures, which is why that
    // question is not in the record.
    EXPECT_EQ(guion().textos(),
              QStringList{QStringLiteral("Se detectó que no hay valores ingresados para la lista de precio seleccionada")});
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());

    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    // Cleared here so that the texts compared next belong to this run alone; the notice about L2
    // would otherwise still be among them.
    guion().limpia();
    forma.Opciones_click(QStringLiteral("Listado"));   // No (the default): the plain list
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Desea incluir imágenes?")});
    EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Listado de precios")});

    guion().limpia();
    // The answer is queued before the click, because the question is asked and answered inside
    // Opciones_click.
    guion().confirmaciones = {RESPUESTA_SI};
    forma.Opciones_click(QStringLiteral("Listado"));   // Yes: the level dialog
    // Yes leads to a dialog in place of the immediate preview, so the dialog is counted and the
    // preview record stays empty.
    EXPECT_EQ(guion().dialogosModales, 1);
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
}

TEST_F(FormaPrecio, GridLeeCopiaPorTasaYGuarda)
{
    Producto();
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    EXPECT_TRUE(forma.findChild<QWidget*>(QStringLiteral("frmNEWCOL"))->isEnabled());
    // Grid's own calls take column first, then row, both from 1: texto(2, 1) is the first unit's
    // price in the first currency. Column 1 holds the unit captions, and the currencies follow
    // from column 2. Calls inherited from Qt, such as rowHeight, count from 0.
    Grid* g = forma.precios();
    // Active units, then the deletion row; the base currency read; the inactive unit not shown.
    ASSERT_EQ(g->filas(), 3);
    EXPECT_TRUE(g->texto(1, 1).startsWith(QStringLiteral("CAJ:")));
    EXPECT_TRUE(g->texto(1, 2).startsWith(QStringLiteral("UNI:")));
    EXPECT_EQ(g->texto(1, 3), QStringLiteral("** Eliminar **"));
    // Unit rows 12 points high; the deletion row keeps the grid's own height.
    for (int f = 1; f <= 2; ++f)
        EXPECT_EQ(g->rowHeight(f - 1), Pixeles_alto(12 * TWIPS_POR_PUNTO, g->fontMetrics())) << f;
    EXPECT_EQ(g->rowHeight(2), g->verticalHeader()->defaultSectionSize());
    // The captions and GTQ; USD exists as a currency but has no prices in this list, so it gets no
    // column until it is added.
    ASSERT_EQ(g->columnas(), 2);
    EXPECT_EQ(g->texto(2, 1).toDouble(), 160);
    EXPECT_EQ(g->texto(2, 2).toDouble(), 16);

    // A new currency at rate 8, copied from the base column.
    forma.moneda()->setCurrentIndex(forma.moneda()->findText(QStringLiteral("USD"), Qt::MatchStartsWith));
    // The rate is typed because setCurrentIndex does not emit activated, the signal that
    // TasaSieteDecimales has to send to get the currency's own rate into the box.
    forma.tasa()->setText(QStringLiteral("8"));
    forma.cmdNewCol_Click();
    ASSERT_EQ(g->columnas(), 3);
    // The base price is divided by the rate: 160 / 8 = 20.00 for the box and 16 / 8 = 2.00 for the
    // unit. Multiplying by mistake would give 1280 and 128.
    EXPECT_EQ(g->texto(3, 1), QStringLiteral("20.00"));
    EXPECT_EQ(g->texto(3, 2), QStringLiteral("2.00"));
    // The same currency again is refused.
    forma.cmdNewCol_Click();
    // The refusal must leave the grid as it was, with no second USD column and the first still in
    // place.
    EXPECT_EQ(g->columnas(), 3);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("La moneda que desea agregar ya existe, cambie los valores relacionados o eliminelo")});
    guion().limpia();

    // Changes the unit's price in the base currency after the copy was made.
    g->ponTexto(2, 2, QStringLiteral("17"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // USD/UNI stays at 2.00 although 17 / 8 would be 2.125: the rate is applied once, when the
    // column is added, and later edits of the base price do not flow into it. VIE keeps its 90
    // because a save leaves alone the prices of units that are not on display.
    EXPECT_EQ(Precios(), QStringLiteral("GTQ/CAJ=160.00,GTQ/UNI=17.00,GTQ/VIE=90.00,USD/CAJ=20.00,USD/UNI=2.00"));

    // The base currency's deletion box removes its prices of the product at that level.
    forma.Opciones_click(QStringLiteral("Modificar"));
    forma.nivel()->setCurrentIndex(0);
    forma.producto()->setText(QStringLiteral("P1"));
    // Captions, GTQ and USD: the column added above now comes from the table.
    ASSERT_EQ(g->columnas(), 3);
    // Row 3 is the deletion row, where 1 in a currency's column means ticked.
    g->ponTexto(2, 3, QStringLiteral("1"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // GTQ/VIE goes as well, although the grid never showed it. Deletion works on the currency as a
    // whole, unlike the save above, which wrote the visible units and kept VIE.
    EXPECT_EQ(Precios(), QStringLiteral("USD/CAJ=20.00,USD/UNI=2.00"));
}

// Price cells take the decimals of the product's type, the unit factors its quantity decimals.
TEST_F(FormaPrecio, DecimalesDelTipoDeProducto)
{
    Producto();
    // There is no WHERE, so the decimals hold whichever type the product has. The two numbers
    // differ so that a mix-up of price and quantity decimals would show.
    Datos(QStringLiteral("UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_PRECIO = 3, DECIMAL_EN_CANTIDAD = 1"));
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    Grid* g = forma.precios();
    ASSERT_EQ(g->filas(), 3);
    // One quantity decimal turns the factor 12 into "(12.0)"; the price setting would have given
    // "(12.000)".
    EXPECT_TRUE(g->texto(1, 1).endsWith(QStringLiteral("(12.0)"))) << g->texto(1, 1).toStdString();
    forma.moneda()->setCurrentIndex(forma.moneda()->findText(QStringLiteral("USD"), Qt::MatchStartsWith));
    forma.tasa()->setText(QStringLiteral("3"));
    forma.cmdNewCol_Click();
    ASSERT_EQ(g->columnas(), 3);
    // A rate of 3 is chosen because it does not divide evenly: 16 / 3 = 5.3333..., cut to the
    // three price decimals as 5.333. With two decimals it would read 5.33.
    EXPECT_EQ(g->texto(3, 2), QStringLiteral("5.333"));
}

// A right click ticks a deletion box in Modificar, twice still ticked; a price cell is left alone.
TEST_F(FormaPrecio, ClicDerechoMarcaEliminar)
{
    Producto();
    selPRECIO forma;
    Abre(forma);
    // The clicks are aimed at cell rectangles, so the form is shown to have the grid laid out
    // first.
    forma.show();
    MuestraPrecios(forma, QStringLiteral("P1"));
    Grid* g = forma.precios();
    ASSERT_EQ(g->filas(), 3);
    // Takes row first and then column, the reverse of texto and valor: clic(3, 2) lands on the
    // cell read by valor(2, 3). The event goes to the viewport, since that is where an item view
    // receives its mouse events, and the position is in the viewport's coordinates.
    const auto clic = [g](int fila, int col) {
        const QPoint p = g->visualRect(g->modelo()->index(fila - 1, col - 1)).center();
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), g->viewport()->mapToGlobal(QPointF(p)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    };
    clic(3, 2);
    EXPECT_EQ(g->valor(2, 3), 1);
    clic(3, 2);
    // A toggle would be back at 0 after the second click; the right click sets the box and does
    // not switch it.
    EXPECT_EQ(g->valor(2, 3), 1);
    clic(2, 2);
    // The unit's price is still 16, so the click did not write the 1 of a ticked box into a price
    // cell.
    EXPECT_EQ(g->texto(2, 2).toDouble(), 16);
}

// The rate box: 7 decimals from the currency, letters refused, rounded on leaving.
TEST_F(FormaPrecio, TasaSieteDecimales)
{
    Producto();
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    const int usd = forma.moneda()->findText(QStringLiteral("USD"), Qt::MatchStartsWith);
    forma.moneda()->setCurrentIndex(usd);
    // Qt emits activated when the user picks an entry and not on setCurrentIndex, so the test
    // sends it to stand for that choice.
    emit forma.moneda()->activated(usd);
    EXPECT_EQ(forma.tasa()->text(), QStringLiteral("8.0000000"));
    // setText does not pass through the key handling, so nine decimals can stand in the box until
    // the focus leaves it.
    forma.tasa()->setText(QStringLiteral("7.123456789"));
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(forma.tasa(), &letra);
    // The refused letter changes nothing, and the extra decimals are still there: rounding does
    // not happen while typing.
    EXPECT_EQ(forma.tasa()->text(), QStringLiteral("7.123456789"));
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(forma.tasa(), &sale);
    // Rounded, not cut: the digits after the seventh decimal are 89, so 7.1234567 goes up to
    // 7.1234568.
    EXPECT_EQ(forma.tasa()->text(), QStringLiteral("7.1234568"));
}

// The grid and the new-column controls follow the tab in front.
TEST_F(FormaPrecio, GridSoloConPestanaPrecios)
{
    Producto();
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    auto* pestanas = forma.findChild<QTabWidget*>();
    ASSERT_NE(pestanas, nullptr);
    // Tab 0 is brought to the front first, because the prices tab must be left before its controls
    // can be seen to go off and come back.
    pestanas->setCurrentIndex(0);
    EXPECT_FALSE(forma.precios()->isEnabled());
    EXPECT_FALSE(forma.tasa()->isEnabled());
    pestanas->setCurrentIndex(1);
    EXPECT_TRUE(forma.precios()->isEnabled());
    EXPECT_TRUE(forma.moneda()->isEnabled());
    // isHidden tells whether the box itself was hidden, whatever the state of its parents, so the
    // check holds even if the form is not on the screen.
    EXPECT_FALSE(forma.tasa()->isHidden());
}

// In a list of margins the rate box is hidden and holds 1.
TEST_F(FormaPrecio, TasaOcultaEnListaDeMargenes)
{
    Producto();
    Datos(QStringLiteral("UPDATE GN_LISTA_PRECIO_ENC SET VALOR_O_MARGEN = 'M'"));
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    EXPECT_TRUE(forma.tasa()->isHidden());
    // A rate of 1 is neutral in the division that fills a new column, so a margin would be copied
    // unchanged.
    EXPECT_EQ(forma.tasa()->text(), QStringLiteral("1"));
}

TEST_F(FormaPrecio, TasaCeroYProductoInexistenteSeRechazan)
{
    Producto();
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    forma.moneda()->setCurrentIndex(forma.moneda()->findText(QStringLiteral("USD"), Qt::MatchStartsWith));
    // The rate is the divisor for the copied prices, so zero must be stopped before a column is
    // added; the count of 2 below confirms that none was.
    forma.tasa()->setText(QStringLiteral("0"));
    forma.cmdNewCol_Click();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Ingrese un valor mayor a CERO (0)")});
    EXPECT_EQ(forma.precios()->columnas(), 2);
    guion().limpia();

    // A code that names no product keeps the grid shown, and the save is refused.
    forma.producto()->setText(QStringLiteral("P9"));
    // The three rows are still those of P1, although the box now says P9. The save must therefore
    // go by the product typed, or it would write P1's grid under a code that does not exist.
    EXPECT_EQ(forma.precios()->filas(), 3);
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No existe el producto: P9")});
    EXPECT_EQ(Precios(), QStringLiteral("GTQ/CAJ=160.00,GTQ/UNI=16.00,GTQ/VIE=90.00"));
}

// A product typed without a level: the level is asked for (tab "Precios", its focus) and no price
// is read, nor saved; choosing the level reads them. Both read the branch ticks again, dropping unsaved ones.
TEST_F(FormaPrecio, ProductoSinNivelPideElNivel)
{
    Producto();
    // One saved branch, S1, gives the ticks something to fall back to when the form reads them
    // again.
    Datos(QStringLiteral("INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E1', 'L1', 'S1');"));
    selPRECIO forma;
    Abre(forma);
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    forma.Opciones_click(QStringLiteral("Modificar"));
    QApplication::processEvents();
    ASSERT_EQ(forma.pestanas()->currentIndex(), 0);
    // This tick is never saved; it is there to show whether the next step reloads the branches.
    Marca(forma, QStringLiteral("S2"), true);
    forma.producto()->setText(QStringLiteral("P1"));
    EXPECT_EQ(forma.pestanas()->currentIndex(), 1);
    // focusWidget gives the child that holds the form's focus even when the window is not the
    // active one, so the check does not depend on the window system.
    EXPECT_EQ(forma.focusWidget(), forma.nivel());
    EXPECT_EQ(forma.precios()->filas(), 3);
    // The units are listed but there is no currency column, as prices cannot be read until a level
    // is known.
    EXPECT_EQ(forma.precios()->columnas(), 1);
    EXPECT_EQ(Marcadas(forma), QStringLiteral("S1"));

    // Saved so: the level is asked for by name, on its tab, and nothing is written.
    forma.pestanas()->setCurrentIndex(0);
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Seleccione el nivel de precio")});
    EXPECT_EQ(forma.pestanas()->currentIndex(), 1);
    EXPECT_EQ(forma.focusWidget(), forma.nivel());
    EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral("SELECT count(*) FROM GN_LISTA_PRECIO_SUCURSAL")),
              QStringLiteral("1"));
    guion().limpia();

    Marca(forma, QStringLiteral("S2"), true);
    forma.nivel()->setCurrentIndex(0);
    // Setting the index does not stand for a user's choice by itself; the signal is what makes the
    // form read the prices.
    emit forma.nivel()->activated(0);
    // The text has the currency and then its price in each unit row, box before unit.
    EXPECT_EQ(Columnas_precios(forma.precios()), QStringLiteral("GTQ 160.00 16.00"));
    EXPECT_EQ(Marcadas(forma), QStringLiteral("S1"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
}

// By mode: tab "Precios" only for a list that exists, the grid's prices and deletion boxes open in
// Modificar only; a new list starts on the server's date.
TEST_F(FormaPrecio, PestanaYGridPorModo)
{
    Producto();
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    Grid* g = forma.precios();
    // Takes column and row from 1, as Grid does, and turns them into the model's indexes from 0.
    const auto editable = [g](int col, int fila, Qt::ItemFlag bandera) {
        return g->modelo()->flags(g->modelo()->index(fila - 1, col - 1)).testFlag(bandera);
    };
    struct Caso {
        QString boton;
        int modo;
        bool precios;
    };
    // The order matters. Modificar comes first because MuestraPrecios has already entered it,
    // Cancelar then leaves it for Consultar with the prices still shown, and Agregar comes last
    // because the date check after the loop needs a new list on the form.
    const QList<Caso> casos{{QStringLiteral("Modificar"), MODO_MODIFICAR, true},
                            {QStringLiteral("Cancelar"), MODO_CONSULTAR, true},
                            {QStringLiteral("Eliminar"), MODO_ELIMINAR, false},
                            {QStringLiteral("Agregar"), MODO_AGREGAR, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton.toStdString());
        if (c.boton == QLatin1String("Cancelar"))
            forma.Cancelar();
        else if (c.boton != QLatin1String("Modificar"))
            forma.Opciones_click(c.boton);
        QApplication::processEvents();
        ASSERT_EQ(forma.modo(), c.modo);
        EXPECT_EQ(forma.pestanas()->isTabEnabled(1), c.precios);
        EXPECT_EQ(forma.sucursales()->isEnabled(), c.modo == MODO_MODIFICAR || c.modo == MODO_AGREGAR);
        if (!c.precios) {
            // A disabled prices tab must not stay in front, so the form has to bring the first one
            // forward. The grid checks are then skipped for this mode.
            EXPECT_EQ(forma.pestanas()->currentIndex(), 0);
            continue;
        }
        ASSERT_EQ(Columnas_precios(g), QStringLiteral("GTQ 160.00 16.00"));
        const bool modifica = c.modo == MODO_MODIFICAR;
        EXPECT_EQ(editable(2, 1, Qt::ItemIsEditable), modifica);
        // Column 2, row 3 is the deletion box of GTQ; it takes a tick where the price cell above
        // it takes text.
        EXPECT_EQ(editable(2, 3, Qt::ItemIsUserCheckable), modifica);
        // The unit caption is closed in both modes that reach this point, Modificar included.
        EXPECT_FALSE(editable(1, 1, Qt::ItemIsEditable));
        // Prices can be looked at in Consultar: product and level stay usable.
        EXPECT_FALSE(Solo_lectura(forma.producto()));
        EXPECT_FALSE(Solo_lectura(forma.nivel()));
    }
    // The date's pattern stands right of its picker.
    auto* mascara = forma.findChild<QLabel*>(QStringLiteral("MASK"));
    ASSERT_NE(mascara, nullptr);
    QWidget* fecha = forma.control(QStringLiteral("FECHA_INI"));
    // The two widgets may have different parents, so both edges are mapped to the form before they
    // are compared.
    EXPECT_GE(mascara->mapTo(&forma, QPoint(0, 0)).x(), fecha->mapTo(&forma, QPoint(fecha->width(), 0)).x());
    // The day is asked of the server, as the test machine's clock or time zone could put it on
    // another date. It is then written in the user's date format, which is how the form shows it.
    EXPECT_EQ(forma.texto(QStringLiteral("FECHA_INI")),
              QDate::fromString(Valor(QStringLiteral("SELECT current_date::text")), Qt::ISODate).toString(Formato_fecha_usuario()));
}

// Without a base-currency column on the screen a new currency's column stays empty, the base
// currency's own too.
TEST_F(FormaPrecio, SinColumnaBaseColumnaVacia)
{
    Producto();
    Datos(QStringLiteral("INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
                         " VALUES ('E1', 'MAY', 'Mayoreo', 2);"));
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    forma.nivel()->setCurrentIndex(1);
    emit forma.nivel()->activated(1);
    // Level MAY has no prices, so just the captions remain and there is no GTQ column to copy
    // from.
    ASSERT_EQ(forma.precios()->columnas(), 1);
    // GTQ is accepted here because it has no column yet; the refusal seen in
    // GridLeeCopiaPorTasaYGuarda is for a currency already in the grid. The rate of 8 has nothing
    // to divide in either turn.
    for (const QString& moneda : {QStringLiteral("USD"), QStringLiteral("GTQ")}) {
        forma.moneda()->setCurrentIndex(forma.moneda()->findText(moneda, Qt::MatchStartsWith));
        forma.tasa()->setText(QStringLiteral("8"));
        forma.cmdNewCol_Click();
    }
    // A space comes before each of the two empty prices and " | " parts the columns, hence three
    // spaces after USD and two after GTQ. A zero written in place of an empty cell would break
    // this text.
    EXPECT_EQ(Columnas_precios(forma.precios()), QStringLiteral("USD   | GTQ  "));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
}

// The pick-list icon beside "Producto :" opens the product list; the tip icon stands beside the
// rate's caption in a list of values and beside the currency's in a list of margins.
TEST_F(FormaPrecio, IconosDeProductoYTasa)
{
    Producto();
    Datos(QStringLiteral("INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, VALOR_O_MARGEN)"
                         " VALUES ('E1', 'L2', 'Margenes', DATE '2025-01-15', 'M');"));
    selPRECIO forma;
    Abre(forma);
    // A generous size, so that the distances measured below are not the result of a squeezed
    // layout.
    forma.resize(1200, 700);
    MuestraPrecios(forma, QStringLiteral("P1"));
    forma.pestanas()->setCurrentIndex(1);
    QApplication::processEvents();
    auto* conlis = forma.findChild<QLabel*>(QStringLiteral("CONLIS"));
    auto* tip = forma.findChild<QLabel*>(QStringLiteral("Tip"));
    ASSERT_TRUE(conlis && tip);
    EXPECT_EQ(tip->toolTip(), QStringLiteral("Utilice el botón (->) para agregar una nueva columna para la moneda indicada"));
    const auto derecha = [](QWidget* w) { return w->mapTo(w->window(), QPoint(w->width(), 0)).x(); };
    const auto izquierda = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    // Beside means that the icon starts at or after the caption's right edge with a gap under 12
    // pixels; an overlap fails as much as a wide gap does.
    const auto junto = [&](QWidget* etiqueta, QWidget* icono) {
        return izquierda(icono) >= derecha(etiqueta) && izquierda(icono) - derecha(etiqueta) < 12;
    };
    EXPECT_TRUE(junto(forma.findChild<QLabel*>(QStringLiteral("lblPRODUCTO")), conlis));
    EXPECT_TRUE(junto(forma.findChild<QLabel*>(QStringLiteral("lblTASA")), tip));

    // Goes to L2, the list of margins. There the rate box is hidden, so the tip has to move over
    // to the currency's caption.
    forma.Opciones_click(QStringLiteral("Ultimo"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(forma.texto(QStringLiteral("CODIGO_LISTA")), QStringLiteral("L2"));
    ASSERT_EQ(forma.pestanas()->currentIndex(), 1);
    EXPECT_TRUE(junto(forma.findChild<QLabel*>(QStringLiteral("lblCODIGO_MONEDA")), tip));
    auto* boton = forma.findChild<QWidget*>(QStringLiteral("cmdNewCol"));
    // With no rate box between them, the button has to close up to the currency box.
    EXPECT_TRUE(izquierda(boton) >= derecha(forma.moneda()) && izquierda(boton) - derecha(forma.moneda()) < 12);

    QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(4, 4), conlis->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(conlis, &doble);
    // The double click opens one modal dialog, the product list; the steps before it opened none.
    EXPECT_EQ(guion().dialogosModales, 1);
}

// The list's state column is 1000 twips wide, narrower than the template's own.
TEST_F(FormaPrecio, ColumnaEstadoDeLaLista)
{
    selPRECIO forma;
    Abre(forma);
    // Stops the test on an empty list, since last() needs at least one column.
    ASSERT_FALSE(Lista_compartida().columnas.isEmpty());
    EXPECT_EQ(Lista_compartida().columnas.last().titulo, QStringLiteral("Estado"));
    EXPECT_EQ(Lista_compartida().columnas.last().ancho, 1000);
}

// A long currency name leaves the form narrow enough for the window of an 800-pixel screen, and
// at the form's minimum size the rate's caption shows whole, its tip icon beside it.
TEST_F(FormaPrecio, TituloDeLaTasaEnteroAlMinimo)
{
    Producto();
    // Makes the currency's name long enough to widen its box, and the form with it, if the layout
    // followed the longest entry.
    Datos(QStringLiteral("UPDATE GN_MONEDA SET DESCRIPCION_MONEDA = 'Dólar de los Estados Unidos de América'"
                         " WHERE CODIGO_MONEDA = 'USD'"));
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    forma.pestanas()->setCurrentIndex(1);
    QApplication::processEvents();
    // Checked before the resize below, which shrinks the form to this same hint and so tests the
    // tightest layout it allows.
    EXPECT_LE(forma.minimumSizeHint().width(), 600);
    forma.resize(forma.minimumSizeHint());
    QApplication::processEvents();
    auto* titulo = forma.findChild<QLabel*>(QStringLiteral("lblTASA"));
    auto* tip = forma.findChild<QLabel*>(QStringLiteral("Tip"));
    ASSERT_TRUE(titulo && tip && titulo->isVisible());
    // A label narrower than its size hint would have its text clipped.
    EXPECT_GE(titulo->width(), titulo->sizeHint().width());
    const QRect marco = forma.findChild<QWidget*>(QStringLiteral("frmNEWCOL"))->contentsRect();
    const QPoint derecha = tip->mapTo(forma.findChild<QWidget*>(QStringLiteral("frmNEWCOL")), QPoint(tip->width(), 0));
    // derecha is the first position past the icon, while QRect::right() is the last pixel inside
    // the frame, hence the 1: an icon that ends flush with the frame passes.
    EXPECT_LE(derecha.x(), marco.right() + 1);
    // The narrowed box still drops down its names whole.
    forma.moneda()->showPopup();
    const int usd = forma.moneda()->findText(QStringLiteral("USD"), Qt::MatchStartsWith);
    // The list that drops down is measured, not the box: the box may be narrow as long as its list
    // has room for the long name.
    EXPECT_GE(forma.moneda()->view()->width(),
              forma.moneda()->view()->fontMetrics().horizontalAdvance(forma.moneda()->itemText(usd)));
    forma.moneda()->hidePopup();
}

// The grid's column widths are the user's: kept at closing, restored at the next opening.
TEST_F(FormaPrecio, AnchosDelGridPorUsuario)
{
    // The setting outlives the form and the test, so it is put back to -1 first; with that value
    // the form opens with its own width of 11.
    Graba_config(QStringLiteral("selPRECIO"), QStringLiteral("Columna1"), QStringLiteral("-1"));
    {
        selPRECIO forma;
        Abre(forma);
        EXPECT_NEAR(forma.precios()->anchoColumna(1), 11, 0.5);
        forma.precios()->ponAnchoColumna(1, 20);
        // Closing is what stores the width, so it is done before the block ends and the second
        // form is built.
        forma.close();
    }
    selPRECIO forma;
    Abre(forma);
    EXPECT_NEAR(forma.precios()->anchoColumna(1), 20, 0.5);
    // Leaves no width behind for later tests. The checks above are EXPECT and not ASSERT, so this
    // line is reached even when one of them fails.
    Graba_config(QStringLiteral("selPRECIO"), QStringLiteral("Columna1"), QStringLiteral("-1"));
}

// Another company: its levels and currencies, the product box emptied.
TEST_F(FormaPrecio, OtraEmpresa)
{
    Producto();
    // E2 needs its own GN_PARAMETRO row, because the form requires a base currency. It gets no
    // branches, so the tree must end up empty and not keep those of E1.
    Datos(QStringLiteral("INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
                         " VALUES ('E2', 'DOS', 'Nivel dos', 1);"
                         "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
                         " VALUES ('E2', 'EUR', 'Euro', 'E', 9);"
                         "INSERT INTO GN_PARAMETRO VALUES ('E2', 'EUR', 'EUR');"));
    selPRECIO forma;
    Abre(forma);
    MuestraPrecios(forma, QStringLiteral("P1"));
    // The company is changed in the window the form works under, and Refresh_data is then called
    // for the form to take it up.
    ventana.empresa = QStringLiteral("E2");
    forma.Refresh_data();
    ASSERT_EQ(forma.nivel()->count(), 1);
    EXPECT_EQ(forma.nivel()->itemText(0), QStringLiteral("DOS: Nivel dos"));
    ASSERT_EQ(forma.moneda()->count(), 1);
    EXPECT_EQ(forma.moneda()->itemText(0), QStringLiteral("EUR: Euro"));
    EXPECT_TRUE(forma.producto()->text().isEmpty());
    // With the product box emptied there are no units to list, so even the deletion row is gone.
    EXPECT_EQ(forma.precios()->filas(), 0);
    EXPECT_EQ(forma.sucursales()->topLevelItemCount(), 0);
}

// At a later activation the base currency is read again; without one the form says so and closes.
TEST_F(FormaPrecio, SinMonedaBaseAlActivarSeCierra)
{
    auto* forma = new selPRECIO;
    forma->setAttribute(Qt::WA_DeleteOnClose);
    // Turns null when the form is deleted, so the test can ask what became of it without touching
    // freed memory.
    QPointer<selPRECIO> viva(forma);
    Abre(*forma);
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    // Removed once the form is open, so the opening succeeds and the later activation is what
    // finds no base currency.
    Datos(QStringLiteral("DELETE FROM GN_PARAMETRO;"));
    // Leaves and enters the window up to twice and stops at the first message, so a second
    // activation cannot repeat the error and spoil the exact comparison below.
    for (int i = 0; i < 2 && guion().mostrados.isEmpty(); ++i) {
        QEvent sale(QEvent::WindowDeactivate), entra(QEvent::WindowActivate);
        QApplication::sendEvent(forma, &sale);
        QApplication::sendEvent(forma, &entra);
    }
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha "
                                         "realizado, DEFINALA EN GENERALES --> PARAMETROS")});
    QApplication::processEvents();
    // A form that deletes itself on closing may do so later, through the event queue, so either
    // gone or merely hidden counts as closed.
    EXPECT_TRUE(viva.isNull() || !viva->isVisible());
    // Frees the form if it is still waiting to be deleted; deleting a null pointer does nothing.
    delete viva.data();
}

// Down and Up on the tab strip go to the next enabled tab: "Precios" in Modificar, none in Agregar.
TEST_F(FormaPrecio, FlechasEnLasPestanas)
{
    selPRECIO forma;
    Abre(forma);
    // A list without branches can be saved, and saving it is the shortest way to Modificar, where
    // both tabs are enabled.
    Nueva(forma, QStringLiteral("L1"), {});
    forma.Aceptar();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(forma.modo(), MODO_MODIFICAR);
    QTabBar* barra = forma.pestanas()->tabBar();
    const auto tecla = [barra](Qt::Key k) {
        // Sent straight to the tab bar, so it does not matter which widget has the focus.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(barra, &e);
    };
    tecla(Qt::Key_Down);
    EXPECT_EQ(forma.pestanas()->currentIndex(), 1);
    tecla(Qt::Key_Up);
    EXPECT_EQ(forma.pestanas()->currentIndex(), 0);
    forma.Opciones_click(QStringLiteral("Agregar"));
    tecla(Qt::Key_Down);
    // In Agregar the prices tab is disabled, so Down finds no enabled tab to go to and the first
    // one stays in front.
    EXPECT_EQ(forma.pestanas()->currentIndex(), 0);
}

} // namespace prueba_selPRECIO
