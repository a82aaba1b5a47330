// The goods-income form tried as a user would on a real server: numbering against another user,
// a user without the cost right, the labels printed to a file, and an income over two warehouses
// with a bonus authorised and printed with its movements.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Cantidad_etiquetas.h"
#include "Configuracion_ini.h"
#include "Datamax_archivo.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_combo.h"
#include "Prueba_IN.h"
#include "Prueba_ingreso.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "selINGRESO.h"

namespace prueba_selINGRESO {

namespace {

class FormaIngreso : public PruebaFormaIN, public Datamax_archivo {
protected:
    void SetUp() override
    {
        PruebaFormaIN::SetUp();
        Prepara();
        ventana.sucursal = QStringLiteral("S1");
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        Datos(Datos_ingreso());
        Superusuario_con_todos_los_derechos();   // the data set empties the users
    }
    void TearDown() override
    {
        Termina();
        PruebaFormaIN::TearDown();
    }

    static void Abre(selINGRESO& f)
    {
        f.show();
        QApplication::processEvents();
    }
    // A line typed into the entry boxes and accepted (which saves the income).
    static void Linea(selINGRESO& f, const QString& bodega, const QString& producto, const QString& um,
                      const QString& cantidad, const QString& bono, const QString& costo)
    {
        f.bodega()->setCurrentIndex(Indice_codigo(f.bodega(), bodega));
        f.lineas()->entrada()->ubicacion()->setEditText(QStringLiteral("U1"));
        f.lineas()->entrada()->producto()->setText(producto);
        f.lineas()->entrada()->unidad()->setText(um);
        f.lineas()->entrada()->cantidad()->setText(cantidad);
        f.bono()->setText(bono);
        f.costo()->setText(costo);
        f.Aceptar();
    }
    // Columns product, unit, quantity, bonus, cost, total, warehouse, location, mark.
    static QStringList Lineas(const Grid* g)
    {
        QStringList l;
        for (int fila = 1; fila <= g->filas(); ++fila) {
            QStringList c;
            for (int col : {1, 3, 4, 5, 6, 7, 8, 9, 12})
                c << g->texto(col, fila);
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    static QString Guardadas()
    {
        return Valor(QStringLiteral("SELECT string_agg(NUMERO_INGRESO || ':' || rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_PRODUCTO)"
                                    " || '=' || trim_scale(CANTIDAD_PRODUCTO_UM) || '+' || trim_scale(CANTIDAD_BONIFICADA_UM)"
                                    " || '@' || trim_scale(COSTO_UNITARIO_COMPRA), ',' ORDER BY 1)"
                                    " FROM IN_INGRESO_DET"));
    }
};

} // namespace

// The preview shows the counter plus one; another user saves that income meanwhile, so the save
// takes the next number, which the form then shows in Modificar.
TEST_F(FormaIngreso, NumeroTomadoPorOtroUsuario)
{
    selINGRESO f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("42"));
    Datos(QStringLiteral("INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO,"
                         " CODIGO_PROVEEDOR, FECHA_INGRESO)"
                         " SELECT 'E1', 'S1', 'ING', numero, 100, now() FROM in_correlativo_ing('E1', 'S1', 'ING')"));
    f.proveedor()->setText(QStringLiteral("100"));
    EXPECT_EQ(f.nombreProveedor()->text(), QStringLiteral("Granos del Sur"));
    Linea(f, QStringLiteral("B1"), QStringLiteral("FRIJOL"), QString(), QStringLiteral("5"), QString(), QString());
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("43"));
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(f.lista()->texto(f.lista()->seleccionada(), 1).trimmed(), QStringLiteral("43"));
    EXPECT_EQ(Guardadas(), QStringLiteral("43:B1/FRIJOL=5+0@0"));

    // A supplier that does not exist is refused by the database; nothing of that save is kept.
    f.proveedor()->setText(QStringLiteral("999"));
    EXPECT_EQ(f.nombreProveedor()->text(), QString());
    Linea(f, QStringLiteral("B2"), QStringLiteral("FRIJOL"), QString(), QStringLiteral("1"), QString(), QString());
    EXPECT_TRUE(Textos().contains(QStringLiteral("El proveedor 999 no existe"))) << Textos().toStdString();
    EXPECT_EQ(Guardadas(), QStringLiteral("43:B1/FRIJOL=5+0@0"));
}

// Without the right COS no cost is shown or read; a changed line and a new one go without a cost,
// so the stored cost stays and the new line costs 0; the print hides the costs.
TEST_F(FormaIngreso, SinDerechoDeCostos)
{
    Datos(QStringLiteral("INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO,"
                         " CODIGO_PROVEEDOR, FECHA_INGRESO) VALUES ('E1', 'S1', 'ING', 7, 100, now());"
                         "CALL abc_in_ingreso_det('E1', 'S1', 'ING', 7, 'B1', 'U1', 'ARROZ', 'UNI', 2, 0, 123.4567)"));
    selINGRESO f;
    Abre(f);
    EXPECT_EQ(f.lineas()->uso(), QStringLiteral("INVC"));   // the income's own use of the lookup
    EXPECT_FALSE(f.conCosto());
    EXPECT_TRUE(f.costo()->isHidden());
    EXPECT_TRUE(f.lineas()->grid()->isColumnHidden(f.columna(QStringLiteral("COSTO_UM")) - 1));
    EXPECT_TRUE(f.lineas()->grid()->isColumnHidden(f.columna(QStringLiteral("TOTAL_LINEA")) - 1));
    EXPECT_EQ(Lineas(f.lineas()->grid()), QStringList{"ARROZ|UNI|2.00|0.00|||B1|U1|"});

    f.Opciones_click(QStringLiteral("Modificar"));
    f.lineas()->grid()->ponTexto(f.columna(QStringLiteral("CANTIDAD")), 1, QStringLiteral("6"));
    f.lineas()->grid()->ponTexto(f.columna(QStringLiteral("GRABA")), 1, QStringLiteral("*"));
    Linea(f, QStringLiteral("B2"), QStringLiteral("FRIJOL"), QString(), QStringLiteral("4"), QString(), QString());
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Guardadas(), QStringLiteral("7:B1/ARROZ=6+0@123.4567,7:B2/FRIJOL=4+0@0"));

    f.Opciones_click(QStringLiteral("Listado"));
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    const QString texto = Texto_pdf(guion().vistasPrevias.first());
    EXPECT_TRUE(texto.contains(QStringLiteral("Frijol negro"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("123.4567"))) << texto.toStdString();
}

// The boxes: the supplier takes digits only; the cost takes ten decimals, a comma as the point (as
// the quantity does), and is brought to them on leaving; the bonus takes the product's decimals; an empty bonus goes as 0,
// an empty cost (with the right) stops the line.
TEST_F(FormaIngreso, CajasDeProveedorBonoYCosto)
{
    Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1"));
    selINGRESO f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Agregar"));
    QTest::keyClicks(f.proveedor(), QStringLiteral("1a0b0"));
    EXPECT_EQ(f.proveedor()->text(), QStringLiteral("100"));
    // The supplier list opens from the box, not from its caption.
    QTest::mouseDClick(f.findChild<QLabel*>(QStringLiteral("lblCODIGO_PROVEEDOR")), Qt::LeftButton);
    EXPECT_EQ(guion().dialogosModales, 0);
    guion().modales << [](QDialog& d) { d.reject(); };
    QTest::mouseDClick(f.proveedor(), Qt::LeftButton);
    EXPECT_EQ(guion().dialogosModales, 1);
    EXPECT_EQ(f.proveedor()->text(), QStringLiteral("100"));
    QTest::keyClicks(f.costo(), QStringLiteral("12,5x"));
    EXPECT_EQ(f.costo()->text(), QStringLiteral("12.5"));
    emit f.costo()->editingFinished();
    EXPECT_EQ(f.costo()->text(), QStringLiteral("12.5000000000"));
    QTest::keyClicks(f.lineas()->entrada()->cantidad(), QStringLiteral("3,5"));   // the template's box, the same rule
    EXPECT_EQ(f.lineas()->entrada()->cantidad()->text(), QStringLiteral("3.5"));
    f.lineas()->entrada()->cantidad()->clear();
    f.lineas()->entrada()->producto()->setText(QStringLiteral("FRIJOL"));
    f.lineas()->PRODUCTO_LostFocus();
    // A number typed over the selected text replaces it, though each key sets the box's length.
    for (QLineEdit* caja : {f.lineas()->entrada()->cantidad(), f.bono()}) {
        caja->setText(QStringLiteral("1"));
        caja->selectAll();
        QTest::keyClicks(caja, QStringLiteral("10"));
        EXPECT_EQ(caja->text(), QStringLiteral("10")) << caja->objectName().toStdString();
        caja->clear();
    }
    QTest::keyClicks(f.bono(), QStringLiteral("2.5"));
    EXPECT_EQ(f.bono()->text(), QStringLiteral("25"));   // no decimals for this product
    f.bono()->clear();

    f.costo()->clear();
    Linea(f, QStringLiteral("B1"), QStringLiteral("FRIJOL"), QString(), QStringLiteral("5"), QString(), QString());
    EXPECT_EQ(f.lineas()->grid()->filas(), 0);
    EXPECT_EQ(Guardadas(), QString());
    Linea(f, QStringLiteral("B1"), QStringLiteral("FRIJOL"), QString(), QStringLiteral("5"), QString(), QStringLiteral("0"));
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Guardadas(), QStringLiteral("42:B1/FRIJOL=5+0@0"));
}

// The labels: the label button with the boxes (quantity plus bonus) and with the last line; a
// line's button with its count, filled from the line when the cell is entered; the refusals.
TEST_F(FormaIngreso, EtiquetasAArchivo)
{
    Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1"));
    selINGRESO f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.proveedor()->setText(QStringLiteral("100"));
    f.cmdPrt_Click();
    EXPECT_EQ(Textos(), MENSAJE_ETIQUETA_SIN_PRODUCTO);
    guion().limpia();

    const QByteArray cuatro = Etiqueta(QStringLiteral("ARROZ"), QStringLiteral("ARROZ"), QStringLiteral("Arroz blanco"), 4);
    f.lineas()->entrada()->producto()->setText(QStringLiteral("ARROZ"));
    f.lineas()->entrada()->unidad()->setText(QStringLiteral("CAJ"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("3"));
    f.bono()->setText(QStringLiteral("1"));
    f.cmdPrt_Click();
    EXPECT_EQ(Impreso(), cuatro);
    Linea(f, QStringLiteral("B1"), QStringLiteral("ARROZ"), QStringLiteral("CAJ"), QStringLiteral("3"), QStringLiteral("1"),
          QStringLiteral("120"));
    ASSERT_EQ(Textos().toStdString(), "");
    f.cmdPrt_Click();   // empty boxes: the line just entered
    EXPECT_EQ(Impreso(), cuatro + cuatro);

    // The line's own count: filled on entering the cell, also as the first cell of the grid;
    // refused while empty; rounded to even.
    Grid* g = f.lineas()->grid();
    ASSERT_EQ(g->columnaActiva(), 0);
    g->ponCeldaActiva(f.columna(QStringLiteral("CANT_IMPRESION")), 1);
    EXPECT_EQ(g->texto(f.columna(QStringLiteral("CANT_IMPRESION")), 1), QStringLiteral("4.00"));
    g->ponTexto(f.columna(QStringLiteral("CANT_IMPRESION")), 1, QString());
    g->ponCeldaActiva(1, 1);
    f.Imprime_linea(1);
    EXPECT_EQ(Textos(), MENSAJE_ETIQUETA_SIN_CANTIDAD_LINEA);
    EXPECT_EQ(g->columnaActiva(), f.columna(QStringLiteral("CANT_IMPRESION")));
    guion().limpia();
    f.Cuenta_linea(1);
    EXPECT_EQ(g->texto(f.columna(QStringLiteral("CANT_IMPRESION")), 1), QStringLiteral("4.00"));
    for (const auto& [cuenta, copias] : {std::pair{"2.5", 2}, std::pair{"0.4", 0}}) {
        g->ponTexto(f.columna(QStringLiteral("CANT_IMPRESION")), 1, QString::fromLatin1(cuenta));
        f.Cuenta_linea(1);   // a count other than 0 stays
        const QByteArray antes = Impreso();
        f.Imprime_linea(1);
        EXPECT_EQ(Impreso(), copias ? antes + Etiqueta(QStringLiteral("ARROZ"), QStringLiteral("ARROZ"),
                                                      QStringLiteral("Arroz blanco"), copias)
                                    : antes)
            << cuenta;
        EXPECT_EQ(Textos(), copias ? QString() : MENSAJE_ETIQUETA_SIN_CANTIDAD_LINEA) << cuenta;
        guion().limpia();
    }

    // The line deleted: the label button has no count.
    guion().confirmaciones << 6;
    g->ponCeldaActiva(1, 1);
    int tecla = Qt::Key_Delete;
    f.lineas()->Grid_tecla(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(g->filas(), 0);
    guion().limpia();
    const QByteArray antes = Impreso();
    f.cmdPrt_Click();
    EXPECT_EQ(Textos(), MENSAJE_ETIQUETA_SIN_CANTIDAD);
    EXPECT_EQ(Impreso(), antes);
}

// An income over two warehouses with a bonus: authorised, it prints itself and the three movements
// its authorisation made (bought and bonus in B1, bought in B2), and the goods are in stock.
TEST_F(FormaIngreso, DosBodegasConBonificacionAutorizado)
{
    Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1"));
    selINGRESO f;
    Abre(f);
    EXPECT_TRUE(f.conCosto());
    f.Opciones_click(QStringLiteral("Agregar"));
    f.proveedor()->setText(QStringLiteral("100"));
    Linea(f, QStringLiteral("B1"), QStringLiteral("ARROZ"), QStringLiteral("CAJ"), QStringLiteral("3"), QStringLiteral("1"),
          QStringLiteral("120"));
    Linea(f, QStringLiteral("B2"), QStringLiteral("FRIJOL"), QString(), QStringLiteral("10"), QString(),
          QStringLiteral("2.5"));
    ASSERT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Lineas(f.lineas()->grid()), (QStringList{"ARROZ|CAJ|3.00|1.00|120.0000000000|360.0000000000|B1|U1|",
                                             "FRIJOL|UNI|10|0|2.5000000000|25.0000000000|B2|U1|"}));

    guion().confirmaciones << 6;
    f.Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(Textos().toStdString(), "Está seguro de autorizar el movimiento: 42?  Esta operación NO TIENE REVERSION.");
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_INGRESO || CORR_IMPRESION FROM IN_INGRESO_ENC")), QStringLiteral("A1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_TIPO_MOVIMIENTO) || '#'"
                                   " || CORR_IMPRESION, ',' ORDER BY 1) FROM IN_MOVIMIENTO_ENC")),
              QStringLiteral("B1/EBO#1,B1/ECO#1,B2/ECO#1"));
    ASSERT_EQ(guion().impresiones.size(), 4);
    const QString ingreso = Texto_pdf(guion().impresiones.first());
    EXPECT_TRUE(ingreso.contains(QStringLiteral("385.00"))) << ingreso.toStdString();
    EXPECT_TRUE(Texto_pdf(guion().impresiones.at(1)).contains(QStringLiteral("Arroz blanco")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_PRODUCTO) || '='"
                                   " || trim_scale(DISPONIBLE_UP), ',' ORDER BY 1) FROM IN_UBICACION_PRODUCTO")),
              QStringLiteral("B1/ARROZ=48,B2/FRIJOL=10"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), QStringLiteral("0"));
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));
}

// An authorised income is refused for Eliminar and Modificar with the movements' wording.
TEST_F(FormaIngreso, IngresoAutorizadoNoSeCambia)
{
    Datos(QStringLiteral("INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO,"
                         " CODIGO_PROVEEDOR, FECHA_INGRESO, ESTADO_INGRESO) VALUES ('E1', 'S1', 'ING', 7, 100, now(), 'A')"));
    selINGRESO f;
    Abre(f);
    f.seleccion()->autorizado()->click();
    ASSERT_EQ(f.lista()->cuenta(), 1);
    for (const char* accion : {"Eliminar", "Modificar"}) {
        guion().limpia();
        f.Opciones_click(QString::fromLatin1(accion));
        EXPECT_EQ(Textos(), QStringLiteral("El movimiento que desea %1 ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION")
                                .arg(QString::fromLatin1(accion).toLower()));
        EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));
    }
}

// The header's checks stop the save in their order: the date, the supplier, the accounting date
// (which a new document takes from its date, so only the supplier stops this one).
TEST_F(FormaIngreso, EncabezadoRequeridoEnOrden)
{
    Datos(QStringLiteral("UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'S'"));
    selINGRESO f;
    Abre(f);
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.Aceptar();
    EXPECT_EQ(QApplication::focusWidget(), f.proveedor());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_INGRESO_ENC")), QStringLiteral("0"));
    f.proveedor()->setText(QStringLiteral("100"));
    f.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_INGRESO_ENC")), QStringLiteral("1"));
}

// A line's checks in their order: the warehouse, the location, the product found, its unit (ARROZ
// has two, so the lookup gives none); the focus goes to the first box that fails, nothing is taken.
TEST_F(FormaIngreso, ChequeosDeLaLineaEnOrden)
{
    selINGRESO f;
    Abre(f);
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.proveedor()->setText(QStringLiteral("100"));
    const struct {
        const char* bodega;
        const char* ubicacion;
        const char* producto;
        const char* um;
        const char* foco;
    } casos[] = {
        {"", "", "NADA", "", "BODEGA"},           {"B1", "", "NADA", "", "UBICACION"},
        {"B1", "", "ARROZ", "", "UBICACION"},     {"B1", "U9", "ARROZ", "UNI", "UBICACION"},
        {"B1", "U1", "NADA", "", "PRODUCTO"},     {"B1", "U1", "ARROZ", "", "UM"},
    };
    for (const auto& c : casos) {
        f.encabezado()->observacion()->setFocus();
        f.bodega()->setCurrentIndex(Indice_codigo(f.bodega(), QString::fromLatin1(c.bodega)));
        f.lineas()->entrada()->ubicacion()->setEditText(QString::fromLatin1(c.ubicacion));
        f.lineas()->entrada()->producto()->setText(QString::fromLatin1(c.producto));
        f.lineas()->entrada()->unidad()->setText(QString::fromLatin1(c.um));
        f.lineas()->entrada()->cantidad()->setText(QStringLiteral("1"));
        f.Aceptar();
        const QWidget* foco = QApplication::focusWidget();
        EXPECT_EQ(foco ? foco->objectName().toStdString() : "", c.foco)
            << c.bodega << '/' << c.ubicacion << '/' << c.producto << '/' << c.um;
        guion().limpia();
    }
    EXPECT_EQ(f.lineas()->grid()->filas(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_INGRESO_ENC")), QStringLiteral("0"));
}

// A product code that matches nothing: Tab out of it brings the cursor back to it, selected; Enter
// on it while the warehouse is still to be chosen says the code matched nothing and leaves the focus
// on the warehouse the form asks first.
TEST_F(FormaIngreso, CodigoDesconocidoYElLugarPrimero)
{
    const QString mensaje = QStringLiteral("No se puede encontrar el producto relacionado a: NADA, INGRESE OTRO CODIGO.");
    selINGRESO f;
    Abre(f);
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.proveedor()->setText(QStringLiteral("100"));
    const auto escribe = [&f] {
        guion().limpia();
        f.lineas()->entrada()->producto()->setFocus();
        f.lineas()->entrada()->producto()->clear();
        QTest::keyClicks(f.lineas()->entrada()->producto(), QStringLiteral("nada"));
    };
    f.bodega()->setCurrentIndex(-1);
    escribe();
    QTest::keyClick(f.lineas()->entrada()->producto(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(guion().textos().contains(mensaje)) << Textos().toStdString();
    const QWidget* foco = QApplication::focusWidget();
    EXPECT_EQ(foco ? foco->objectName() : QString(), QStringLiteral("BODEGA"));

    f.bodega()->setCurrentIndex(Indice_codigo(f.bodega(), QStringLiteral("B1")));
    f.lineas()->entrada()->ubicacion()->setEditText(QStringLiteral("U1"));
    escribe();
    QTest::keyClick(f.lineas()->entrada()->producto(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Textos(), mensaje);
    EXPECT_EQ(QApplication::focusWidget(), f.lineas()->entrada()->producto());
    EXPECT_EQ(f.lineas()->entrada()->producto()->selectedText(), QStringLiteral("NADA"));
    EXPECT_EQ(f.lineas()->grid()->filas(), 0);
}

// The grid is defined once: a state filter clicked keeps the widths the user gave the columns and
// the cost right read at load.
TEST_F(FormaIngreso, FiltroConservaLaGrid)
{
    selINGRESO f;
    Abre(f);
    f.lineas()->grid()->ponAnchoColumna(f.columna(QStringLiteral("DESCRIPCION")), 40);
    Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1"));
    f.seleccion()->autorizado()->click();
    EXPECT_EQ(f.lineas()->grid()->anchoColumna(f.columna(QStringLiteral("DESCRIPCION"))), 40);
    EXPECT_FALSE(f.conCosto());
    EXPECT_TRUE(f.lineas()->grid()->isColumnHidden(f.columna(QStringLiteral("COSTO_UM")) - 1));
}

} // namespace prueba_selINGRESO
