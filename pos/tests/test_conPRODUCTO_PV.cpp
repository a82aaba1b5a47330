// The till's product inquiry on the till's database: its caption and tools, the general data, the
// stock tab (global sums of every row, warehouses with stock listed whole, a click to a warehouse's
// locations, figures with the product's decimals), the reference tab, the tabs read once per
// product, the search, the folding header and what the window keeps, the frames the window's width
// leaves room for, and a change of company.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Medidas.h"
#include "ModeloGrid.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "conPRODUCTO_PV.h"

namespace prueba_conPRODUCTO_PV {

namespace {

// Company E01 of the till (products typed by their code): P1 with 2 quantity decimals, its stock
// in B1 (two locations with stock, one without) and B2, a row of B3 whose figures add up to 0 and
// a row of a warehouse the till does not have (B9); units UNI and CAJ; associated P2 (0 decimals,
// in a unit P2 lacks) and P9 (no product row). P3 has no stock row at all.
class ConsultaProductoPV : public PruebaPV {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        Almacen_usuario()->clear();
        ventana.empresa = QStringLiteral("E01");
        formaPrincipal() = &ventana;
        Datos(QStringLiteral(
            "TRUNCATE PV_PARAMETRO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_BODEGA, PV_UBICACION, PV_PRODUCTO_ASOCIADO,"
            " PV_BODEGA_PRODUCTO, PV_UBICACION_PRODUCTO CASCADE;"
            "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,"
            " PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST,"
            " PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
            " VALUES ('E01', 'Una', '1', 'S01', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');"
            "INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,"
            " DECIMALES_CANTIDAD, DECIMALES_PRECIO, EXENTO_IVA, DESCUENTO_PRODUCTO, TIPO_PRODUCTO)"
            " VALUES ('E01', 'P1', 'Harina', '7401', 'PRV-1', 2, 4, 'S', 5, 'P'),"
            "        ('E01', 'P2', 'Bolsa', NULL, NULL, 0, 2, 'N', NULL, 'S'),"
            "        ('E01', 'P3', 'Servicio de corte', NULL, NULL, 0, 2, 'N', NULL, 'S');"
            "INSERT INTO PV_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)"
            " VALUES ('E01', 'P1', 'UNI', 'Unidad', 1), ('E01', 'P1', 'CAJ', 'Caja', 12), ('E01', 'P2', 'UNI', 'Unidad', 1);"
            "INSERT INTO PV_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CANTIDAD_ASOCIADA, CODIGO_UM)"
            " VALUES ('E01', 'P1', 'P2', 3, 'CAJ'), ('E01', 'P1', 'P9', 1, 'UNI');"
            "INSERT INTO PV_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, BODEGA_DEL_PUNTO)"
            " VALUES ('E01', 'B1', 'Central', 1), ('E01', 'B2', 'Norte', 0), ('E01', 'B3', 'Sur', 1);"
            "INSERT INTO PV_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
            " VALUES ('E01', 'B1', 'U1', 'Estante'), ('E01', 'B1', 'U2', 'Piso'), ('E01', 'B1', 'U3', 'Patio'),"
            "        ('E01', 'B2', 'U1', 'Bodega norte');"
            "INSERT INTO PV_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)"
            " VALUES ('E01', 'B1', 'P1', 1000.5, 2, 0.25), ('E01', 'B2', 'P1', 7, 0, 0), ('E01', 'B3', 'P1', 0, 0, 0),"
            "        ('E01', 'B9', 'P1', 100, 0, 0);"
            "INSERT INTO PV_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP,"
            " RESERVA_UP, TRANSITO_UP)"
            " VALUES ('E01', 'B1', 'U1', 'P1', 1000.5, 0, 0), ('E01', 'B1', 'U2', 'P1', 0, 2, 0.25),"
            "        ('E01', 'B1', 'U3', 'P1', 0, 0, 0), ('E01', 'B2', 'U1', 'P1', 7, 0, 0)"));
        Conecta_PV();
    }

    // The inquiry opened as the sale form opens it: the code pushed, a new window shown.
    static conPRODUCTO_PV* Abre(const QString& producto)
    {
        Apila_valor(producto);
        auto* f = new conPRODUCTO_PV;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Closes the window as its close box does, which keeps its settings.
    static void Cierra(conPRODUCTO_PV* f)
    {
        QPointer<conPRODUCTO_PV> vigilada(f);
        f->close();
        QApplication::processEvents();
        delete vigilada.data();
    }
    static QStringList Columna(Grid* g, int col)
    {
        QStringList c;
        for (int f = 1; f <= g->filas(); ++f)
            c << g->modelo()->data(g->modelo()->index(f - 1, col - 1), Qt::DisplayRole).toString();
        return c;
    }
    static QString Texto(conPRODUCTO_PV* f, const char* caja) { return f->campo(QString::fromLatin1(caja))->text(); }
    static QStringList Globales(conPRODUCTO_PV* f)
    {
        return {Texto(f, "DISPONIBLE_PRODUCTO"), Texto(f, "RESERVA_PRODUCTO"), Texto(f, "TRANSITO_PRODUCTO"), Texto(f, "TOTAL")};
    }
};

} // namespace

// Opened with a code: the caption, the tools, the general data, and the stock tab read at once.
// The global figures sum every row of the product (B3's zero and B9, a warehouse the till lacks,
// included); the warehouse grid lists B1 and B2 whole, every column shown, with the product's two
// decimals; the locations are the first warehouse's with stock.
TEST_F(ConsultaProductoPV, AbreConCodigoDatosGeneralesYExistencia)
{
    std::unique_ptr<conPRODUCTO_PV> f(Abre(QStringLiteral("P1")));
    EXPECT_EQ(guion().textos(), QStringList());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Consulta de productos y servicios  (conPRODUCTO_PV)"));
    QStringList herramientas;
    for (QAction* a : f->botones()->actions())
        herramientas << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(herramientas, (QStringList{"Buscar=Consulta&r", "Cancelar=Cance&lar"}));
    const QList<QPair<const char*, const char*>> generales = {
        {"CODIGO_PRODUCTO", "P1"},        {"DESCRIPCION_PRODUCTO", "Harina"},  {"EXENTO_IVA", "SI es exento"},
        {"DESCUENTO_PRODUCTO", "5.000"},  {"CODIGO_BARRAS", "7401"},           {"COD_PRODUCTO_PROVEEDOR", "PRV-1"},
        {"DECIMALES_CANTIDAD", "2"},      {"DECIMALES_PRECIO", "4"},           {"TIPO_PRODUCTO", "Producto"}};
    for (const auto& [caja, valor] : generales)
        EXPECT_EQ(Texto(f.get(), caja), QString::fromUtf8(valor)) << caja;
    QStringList pestanas;
    for (int i = 0; i < f->pestanasProducto()->count(); ++i)
        pestanas << f->pestanasProducto()->tabText(i);
    EXPECT_EQ(pestanas, (QStringList{"    Existencia", "Referencia"}));

    EXPECT_EQ(Globales(f.get()), (QStringList{"1,107.50", "2.00", "0.25", "1,109.75"}));
    Grid* bodegas = f->grid(QStringLiteral("BODEGA"));
    EXPECT_EQ(Columna(bodegas, 1), (QStringList{"B1: Central", "B2: Norte"}));
    EXPECT_EQ(Columna(bodegas, 2), (QStringList{"1000.50", "7.00"}));
    EXPECT_EQ(Columna(bodegas, 5), (QStringList{"1002.75", "7.00"}));
    for (int c = 1; c <= 5; ++c)
        EXPECT_FALSE(bodegas->isColumnHidden(c - 1)) << c;
    Grid* ubicaciones = f->grid(QStringLiteral("UBICACION"));
    EXPECT_EQ(Columna(ubicaciones, 1), (QStringList{"U1: Estante", "U2: Piso"}));
    EXPECT_EQ(Columna(ubicaciones, 4), (QStringList{"0.00", "0.25"}));
    EXPECT_TRUE(f->pestanaLeida(0));
    EXPECT_FALSE(f->pestanaLeida(1));
}

// A click on another warehouse row shows that warehouse's locations; a move with no row or column
// (-1) keeps them; moving within the row reads the same ones again.
TEST_F(ConsultaProductoPV, ClicEnBodegaMuestraSusUbicaciones)
{
    std::unique_ptr<conPRODUCTO_PV> f(Abre(QStringLiteral("P1")));
    Grid* bodegas = f->grid(QStringLiteral("BODEGA"));
    Grid* ubicaciones = f->grid(QStringLiteral("UBICACION"));
    bool cancelar = false;
    emit bodegas->dejaCelda(1, 1, 1, 2, &cancelar);
    EXPECT_EQ(Columna(ubicaciones, 1), QStringList{"U1: Bodega norte"});
    emit bodegas->dejaCelda(1, 2, -1, -1, &cancelar);
    EXPECT_EQ(Columna(ubicaciones, 1), QStringList{"U1: Bodega norte"});
    emit bodegas->dejaCelda(1, 2, 3, 1, &cancelar);
    EXPECT_EQ(Columna(ubicaciones, 1), (QStringList{"U1: Estante", "U2: Piso"}));
    EXPECT_FALSE(cancelar);
}

// The figures follow the product's quantity decimals: none gives whole numbers with thousands
// separators, three gives three decimals, in the boxes and in both grids.
TEST_F(ConsultaProductoPV, CifrasConLosDecimalesDelProducto)
{
    const QList<QPair<int, QStringList>> casos = {{0, {"1,108", "2", "0", "1,110"}},
                                                  {3, {"1,107.500", "2.000", "0.250", "1,109.750"}}};
    for (const auto& [decimales, globales] : casos) {
        Datos(QStringLiteral("UPDATE PV_PRODUCTO SET DECIMALES_CANTIDAD = %1 WHERE CODIGO_PRODUCTO = 'P1'").arg(decimales));
        std::unique_ptr<conPRODUCTO_PV> f(Abre(QStringLiteral("P1")));
        EXPECT_EQ(f->decimalesCantidad(), decimales);
        EXPECT_EQ(Globales(f.get()), globales) << decimales;
        Grid* bodegas = f->grid(QStringLiteral("BODEGA"));
        EXPECT_EQ(bodegas->modelo()->ajuste(2, 1).decimales, decimales);
        EXPECT_EQ(f->grid(QStringLiteral("UBICACION"))->modelo()->ajuste(3, 2).decimales, decimales);
    }
}

// A product without any stock row: empty global boxes and empty grids. A code the till lacks
// shows the code alone.
TEST_F(ConsultaProductoPV, SinExistenciaYCodigoDesconocido)
{
    std::unique_ptr<conPRODUCTO_PV> f(Abre(QStringLiteral("P3")));
    EXPECT_EQ(Texto(f.get(), "TIPO_PRODUCTO"), QStringLiteral("Servicio"));
    EXPECT_EQ(Globales(f.get()), (QStringList{"", "", "", ""}));
    EXPECT_EQ(f->grid(QStringLiteral("BODEGA"))->filas(), 0);
    EXPECT_EQ(f->grid(QStringLiteral("UBICACION"))->filas(), 0);

    std::unique_ptr<conPRODUCTO_PV> g(Abre(QStringLiteral("XX")));
    EXPECT_EQ(g->producto(), QStringLiteral("XX"));
    EXPECT_EQ(Texto(g.get(), "DESCRIPCION_PRODUCTO"), QString());
    EXPECT_EQ(Globales(g.get()), (QStringList{"", "", "", ""}));
    EXPECT_EQ(guion().textos(), QStringList());
}

// The reference tab is read when first shown: the units with the factor's five decimals, the
// associated products with their own decimals and a unit they lack left empty, a product the till
// lacks not listed. Switching tabs again reads nothing more until another product is read.
TEST_F(ConsultaProductoPV, ReferenciaLeidaUnaVezPorProducto)
{
    std::unique_ptr<conPRODUCTO_PV> f(Abre(QStringLiteral("P1")));
    f->pestanasProducto()->setCurrentIndex(1);
    Grid* um = f->grid(QStringLiteral("UM"));
    EXPECT_EQ(Columna(um, 1), (QStringList{"UNI", "CAJ"}));
    EXPECT_EQ(Columna(um, 3), (QStringList{"1.00000", "12.00000"}));
    Grid* aso = f->grid(QStringLiteral("ASOCIADO"));
    ASSERT_EQ(aso->filas(), 1);
    EXPECT_EQ(Columna(aso, 1), QStringList{"P2"});
    EXPECT_EQ(Columna(aso, 3), QStringList{QString()});
    EXPECT_EQ(Columna(aso, 4), QStringList{"3"});

    // Rows changed behind the window are not read again by going back and forth.
    Datos(QStringLiteral("DELETE FROM PV_PRODUCTO_UM WHERE CODIGO_UM = 'CAJ'; UPDATE PV_BODEGA_PRODUCTO SET DISPONIBLE_BP = 1"));
    f->pestanasProducto()->setCurrentIndex(0);
    f->pestanasProducto()->setCurrentIndex(1);
    EXPECT_EQ(um->filas(), 2);
    f->pestanasProducto()->setCurrentIndex(0);
    EXPECT_EQ(Texto(f.get(), "DISPONIBLE_PRODUCTO"), QStringLiteral("1,107.50"));
    // A new read of the product reads the tab shown, and the other when it is shown.
    f->LeeDatos();
    EXPECT_EQ(Texto(f.get(), "DISPONIBLE_PRODUCTO"), QStringLiteral("4.00"));
    EXPECT_FALSE(f->pestanaLeida(1));
    f->pestanasProducto()->setCurrentIndex(1);
    EXPECT_EQ(um->filas(), 1);
}

// The search: typed letters in upper case, a code found replaces the product and empties the box;
// Enter with an empty box does nothing; an unknown code says so, empties the code and leaves the
// rest of the window as it was; the tools "Consultar" and "Cancelar".
TEST_F(ConsultaProductoPV, BusquedaYHerramientas)
{
    conPRODUCTO_PV* f = Abre(QString());
    QPointer<conPRODUCTO_PV> vigilada(f);
    f->activateWindow();
    f->busqueda()->setFocus();
    QTest::keyClick(f->busqueda(), Qt::Key_Return);
    EXPECT_EQ(guion().textos(), QStringList());
    QTest::keyClicks(f->busqueda(), QStringLiteral("p1"));
    EXPECT_EQ(f->busqueda()->text(), QStringLiteral("P1"));
    QTest::keyClick(f->busqueda(), Qt::Key_Return);
    EXPECT_EQ(f->producto(), QStringLiteral("P1"));
    EXPECT_EQ(Texto(f, "DESCRIPCION_PRODUCTO"), QStringLiteral("Harina"));
    EXPECT_EQ(f->busqueda()->text(), QString());
    EXPECT_EQ(f->grid(QStringLiteral("BODEGA"))->filas(), 2);

    f->busqueda()->setText(QStringLiteral("NOHAY"));
    f->botones()->findChild<QAction*>(QStringLiteral("Buscar"))->trigger();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{"No se puede encontrar el producto relacionado a: NOHAY, INGRESE OTRO CODIGO."});
    EXPECT_EQ(f->producto(), QString());
    EXPECT_EQ(Texto(f, "DESCRIPCION_PRODUCTO"), QStringLiteral("Harina"));
    EXPECT_EQ(f->busqueda()->text(), QStringLiteral("NOHAY"));
    EXPECT_EQ(f->grid(QStringLiteral("BODEGA"))->filas(), 2);

    f->botones()->findChild<QAction*>(QStringLiteral("Cancelar"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(vigilada.isNull() || !vigilada->isVisible());
    delete vigilada.data();
}

// GRAL cleared leaves the code and description and moves the tab strip up under them; the choice,
// the window's size and the grids' widths survive closing and reopening.
TEST_F(ConsultaProductoPV, GeneralPlegadoYLoQueLaVentanaGuarda)
{
    conPRODUCTO_PV* f = Abre(QStringLiteral("P1"));
    QGroupBox* general = f->marco(QStringLiteral("frmGeneral"));
    EXPECT_TRUE(f->general()->isChecked());
    EXPECT_TRUE(f->campo(QStringLiteral("DECIMALES_CANTIDAD"))->isVisible());
    const int altoAbierto = general->height();
    f->general()->click();
    EXPECT_FALSE(f->campo(QStringLiteral("DECIMALES_CANTIDAD"))->isVisible());
    EXPECT_FALSE(f->campo(QStringLiteral("EXENTO_IVA"))->isVisible());
    EXPECT_TRUE(f->campo(QStringLiteral("DESCRIPCION_PRODUCTO"))->isVisible());
    EXPECT_EQ(general->height(), 885 / TWIPS_POR_PIXEL);
    EXPECT_LT(general->height(), altoAbierto);
    EXPECT_EQ(f->pestanasProducto()->y(), 1260 / TWIPS_POR_PIXEL);
    f->grid(QStringLiteral("BODEGA"))->ponAnchoColumna(1, 20);
    Cierra(f);
    EXPECT_EQ(Lee_config(QStringLiteral("Consulta de productos y servicios  (conPRODUCTO_PV)"), QStringLiteral("GRAL")).toString(),
              QStringLiteral("0"));

    std::unique_ptr<conPRODUCTO_PV> otra(Abre(QStringLiteral("P1")));
    EXPECT_FALSE(otra->general()->isChecked());
    EXPECT_FALSE(otra->campo(QStringLiteral("EXENTO_IVA"))->isVisible());
    EXPECT_EQ(otra->pestanasProducto()->y(), 1260 / TWIPS_POR_PIXEL);
    EXPECT_NEAR(otra->grid(QStringLiteral("BODEGA"))->anchoColumna(1), 20, 0.5);
    otra->general()->click();
    EXPECT_TRUE(otra->campo(QStringLiteral("DECIMALES_CANTIDAD"))->isVisible());
    EXPECT_GT(otra->pestanasProducto()->y(), 1260 / TWIPS_POR_PIXEL);
}

// The layout: the tab strip and the toolbar follow the window; a window too narrow for the
// warehouse grid hides its frame and widens the locations' one; widening it brings the frame back
// and the locations' frame to its design width. The same on the reference tab for the associated
// products and the units.
TEST_F(ConsultaProductoPV, MarcosSegunElAnchoDeLaVentana)
{
    std::unique_ptr<conPRODUCTO_PV> f(Abre(QStringLiteral("P1")));
    f->resize(700, 500);
    QApplication::processEvents();
    QTabWidget* pestanas = f->pestanasProducto();
    EXPECT_EQ(pestanas->width(), 700 - 2 * (60 / TWIPS_POR_PIXEL));
    EXPECT_EQ(f->botones()->y(), pestanas->geometry().bottom() + 1 + 60 / TWIPS_POR_PIXEL);
    EXPECT_EQ(f->botones()->geometry().right() + 1, 700 - 90 / TWIPS_POR_PIXEL);
    EXPECT_EQ(f->busqueda()->geometry().right(), pestanas->geometry().right());
    QGroupBox* bodega = f->marco(QStringLiteral("frmBODEGA"));
    QGroupBox* ubicacion = f->marco(QStringLiteral("frmUBICACION"));
    EXPECT_TRUE(bodega->isVisible());
    EXPECT_EQ(ubicacion->width(), 4875 / TWIPS_POR_PIXEL);

    f->resize(360, 500);
    QApplication::processEvents();
    EXPECT_FALSE(bodega->isVisible());
    EXPECT_GT(ubicacion->width(), 4875 / TWIPS_POR_PIXEL - 40);
    f->resize(700, 500);
    QApplication::processEvents();
    EXPECT_TRUE(bodega->isVisible());
    EXPECT_EQ(ubicacion->width(), 4875 / TWIPS_POR_PIXEL);

    pestanas->setCurrentIndex(1);
    QGroupBox* asociado = f->marco(QStringLiteral("frmASOCIADO"));
    QGroupBox* um = f->marco(QStringLiteral("frmUM"));
    EXPECT_TRUE(asociado->isVisible());
    EXPECT_EQ(um->width(), 5085 / TWIPS_POR_PIXEL);
    f->resize(375, 500);
    QApplication::processEvents();
    EXPECT_FALSE(asociado->isVisible());
    f->resize(700, 500);
    QApplication::processEvents();
    EXPECT_TRUE(asociado->isVisible());
    EXPECT_EQ(um->width(), 5085 / TWIPS_POR_PIXEL);
}

// A change of company empties the general data, the global figures and the grids; a refresh for
// the same company (a change of point of sale) leaves the product shown.
TEST_F(ConsultaProductoPV, CambioDeEmpresa)
{
    std::unique_ptr<conPRODUCTO_PV> f(Abre(QStringLiteral("P1")));
    f->Refresh_data();
    EXPECT_EQ(f->producto(), QStringLiteral("P1"));
    EXPECT_EQ(f->grid(QStringLiteral("BODEGA"))->filas(), 2);

    ventana.empresa = QStringLiteral("E02");
    f->Refresh_data();
    for (const char* caja : {"CODIGO_PRODUCTO", "DESCRIPCION_PRODUCTO", "CODIGO_BARRAS", "COD_PRODUCTO_PROVEEDOR",
                             "DECIMALES_CANTIDAD", "DECIMALES_PRECIO", "TIPO_PRODUCTO", "EXENTO_IVA", "DESCUENTO_PRODUCTO",
                             "DISPONIBLE_PRODUCTO", "RESERVA_PRODUCTO", "TRANSITO_PRODUCTO", "TOTAL"})
        EXPECT_EQ(Texto(f.get(), caja), QString()) << caja;
    for (const char* g : {"BODEGA", "UBICACION", "UM", "ASOCIADO"})
        EXPECT_EQ(f->grid(QString::fromLatin1(g))->filas(), 0) << g;
    EXPECT_EQ(f->empresaDatos(), QStringLiteral("E02"));
}

} // namespace prueba_conPRODUCTO_PV
