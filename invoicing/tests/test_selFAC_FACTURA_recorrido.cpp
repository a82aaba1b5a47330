// The invoices of QEV_FA tried as a new user would, on the demo rows, through the main window on a
// 1024×768 screen: an FC invoice for a customer picked from its list, the customer's card swiped
// (its % added), products typed by code and by barcode and a quantity changed on the numeric
// keypad, priced in the three currency frames; in Modificar the currency changed (asked, saved,
// every line priced again in it) and a line removed with Shift+Del; the series' 21st line refused
// with the database's words; an FM invoice with a typed number and a date outside the invoicing
// period refused; without AUT, another user's invoice only looked at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QSlider>
#include <QTest>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "Lineas_documento.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Listas.h"
#include "Configuracion_usuario.h"
#include "Mensajes.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmMenu_FA.h"
#include "selFAC_FACTURA.h"

namespace prueba_selFAC_FACTURA_recorrido {

namespace {

class RecorridoFacturas : public PruebaRecorrido {
protected:
    RecorridoFacturas()
        : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas"),
                          QStringLiteral("/invoicing/tests/informes/"))
    {
    }

    static QString Lineas(const QString& serie, const QString& numero)
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || trim_scale(CANTIDAD_UM),"
                                    " ' ' ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET WHERE CODIGO_SERIE = '%1' AND NUMERO_FACTURA = %2")
                         .arg(serie, numero));
    }
    static QString Encabezado(const QString& serie, const QString& numero, const QString& columnas)
    {
        return Valor(QStringLiteral("SELECT %3 FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = '%1' AND NUMERO_FACTURA = %2")
                         .arg(serie, numero, columnas));
    }
};

} // namespace

TEST_F(RecorridoFacturas, ComoUnUsuarioNuevo)
{
    frmMenu_FA menu;
    Muestra_menu(&menu, QSize(1024, 768));
    Sin_mensajes();
    menu.Herramienta_click(QStringLiteral("B_FACTURA"));
    auto* f = qobject_cast<selFAC_FACTURA*>(menu.Forma_cargada(QStringLiteral("selFAC_FACTURA")));
    ASSERT_NE(f, nullptr);
    f->parentWidget()->showMaximized();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Facturas (selFAC_FACTURA)"));
    Elige(f->serie(), QStringLiteral("FC"));
    Captura(&menu, QStringLiteral("01_facturas"));
    Sin_mensajes();

    // A new FC invoice: the next number previewed, the customer picked from its list.
    f->Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("NUMERO_FACTURA"))->text(), QStringLiteral("45"));
    EXPECT_EQ(QApplication::focusWidget(), f->cuadros().campo(QStringLiteral("CODIGO_CLIENTE")));
    guion().modales << [](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        for (int fila = 1; fila <= l.lista()->cuenta(); ++fila)
            if (l.lista()->texto(fila, 1).trimmed() == QLatin1String("2")) {
                Selecciona_item(l.lista(), QString(), 0, false, QString::number(fila));
                break;
            }
        l.botonAceptar()->trigger();
    };
    Tecla(Qt::Key_F4);
    QApplication::setActiveWindow(&menu);
    Sin_mensajes();
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text(), QStringLiteral("2"));
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text(), QStringLiteral("2847561-3"));
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->text(), QStringLiteral("V02"));   // the customer's own
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("DESCUENTO_CLIENTE"))->text(), QStringLiteral("5.000"));

    // The card swiped on the discounts tab: its reader types the code and Enter, which saves.
    Tecla(Qt::Key_F7);
    EXPECT_EQ(QApplication::focusWidget(), f->cuadros().campo(QStringLiteral("CODIGO_DESCUENTO")));
    Teclea(QStringLiteral("7709876543210"));
    Tecla(Qt::Key_Return);
    // The range 1-50 now has fewer numbers left than its alert: the user is told.
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Quedan 5 números autorizados en la serie FC")});
    guion().limpia();
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    const QString numero = f->encabezado()->numeroDocumento();
    EXPECT_EQ(numero, QStringLiteral("45"));
    EXPECT_EQ(Encabezado(QStringLiteral("FC"), numero, QStringLiteral("DESCUENTO_DISPOSITIVO || '/' || DESCUENTO_TRANSACCION")),
              QStringLiteral("2.500/7.500"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM FA_FACTURA_DESCUENTO WHERE CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = ")
                    + numero),
              QStringLiteral("7709876543210"));
    EXPECT_EQ(QApplication::focusWidget(), f->lineas()->entrada()->producto());

    // Products by code; the keypad changes the last one's quantity from the product box.
    Teclea(QStringLiteral("arr001"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    Teclea(QStringLiteral("fri001"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(QApplication::focusWidget(), f->lineas()->entrada()->producto());
    Teclado_numerico(QStringLiteral("12"));
    EXPECT_EQ(f->lineas()->entrada()->cantidad()->text(), QStringLiteral("12"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(Lineas(QStringLiteral("FC"), numero), QStringLiteral("ARR001/UNI=1 FRI001/UNI=12"));
    // A product read by its barcode, once the company's products are typed so.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = 'B' WHERE CODIGO_EMPRESA = 'TLE'")));
    Teclea(QStringLiteral("7402001100015"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = 'S' WHERE CODIGO_EMPRESA = 'TLE'")));
    EXPECT_EQ(Lineas(QStringLiteral("FC"), numero), QStringLiteral("ARR001/UNI=1 FRI001/UNI=12 LEC001/UNI=1"));
    ASSERT_EQ(f->lineas()->grid()->filas(), 3);
    EXPECT_FALSE(f->lineas()->grid()->texto(5, 1).isEmpty());
    // Priced in the three frames: the document's, the customer's and the dollar's.
    Tecla(Qt::Key_F9);
    for (const char* total : {"TOTAL_DOC", "TOTAL_MC", "TOTAL_MD"})
        EXPECT_NE(f->cuadros().etiqueta(QString::fromLatin1(total))->text(), QStringLiteral("0.00")) << total;
    EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("TOTAL_DOC"))->text(), f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text());
    Captura(&menu, QStringLiteral("02_totales"));

    // The currency changed by the user: asked, saved at once, every line priced again.
    const QString totalQ = Encabezado(QStringLiteral("FC"), numero, QStringLiteral("MONTO_TOTAL"));
    guion().confirmaciones = {6};
    QComboBox* moneda = f->cuadros().lista(QStringLiteral("CODIGO_MONEDA"));
    const int usd = moneda->findText(QStringLiteral("USD"), Qt::MatchStartsWith);
    ASSERT_GE(usd, 0);
    moneda->setCurrentIndex(usd);
    emit moneda->activated(usd);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).size(), 1);
    guion().limpia();
    EXPECT_EQ(Encabezado(QStringLiteral("FC"), numero, QStringLiteral("rtrim(CODIGO_MONEDA)")), QStringLiteral("USD"));
    EXPECT_NE(Encabezado(QStringLiteral("FC"), numero, QStringLiteral("MONTO_TOTAL")), totalQ);
    // Every line at the dollar price a new line would take, and so on the screen.
    EXPECT_EQ(Valor(QStringLiteral("SELECT bool_and(d.PRECIO_UM = (SELECT p.precio FROM fa_precio(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL,"
                                   " d.CODIGO_PRODUCTO, d.CODIGO_UM, e.CODIGO_MONEDA, e.CODIGO_NIVEL_PRECIO, d.CANTIDAD_ST) p))"
                                   " FROM FA_FACTURA_ENC e JOIN FA_FACTURA_DET d USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE,"
                                   " NUMERO_FACTURA) WHERE e.CODIGO_SERIE = 'FC' AND e.NUMERO_FACTURA = ")
                    + numero),
              QStringLiteral("t"));
    for (int fila = 1; fila <= f->lineas()->grid()->filas(); ++fila)
        EXPECT_DOUBLE_EQ(Linea_Grid::Numero(f->lineas()->grid()->texto(7, fila)).toDouble(),
                         Valor(QStringLiteral("SELECT PRECIO_UM FROM FA_FACTURA_DET WHERE CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = %1"
                                              " AND CODIGO_PRODUCTO = '%2' AND CODIGO_UM = '%3'")
                                   .arg(numero, f->lineas()->grid()->texto(3, fila).trimmed(), f->lineas()->grid()->texto(2, fila).trimmed()))
                             .toDouble())
            << fila;

    // Shift+Del removes a stored line at once, after its question.
    Tecla(Qt::Key_F5);
    f->lineas()->grid()->setFocus();
    f->lineas()->grid()->ponCeldaActiva(1, 1);
    guion().confirmaciones = {6};
    QTest::keyClick(f->lineas()->grid(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar el producto: ARR001?")});
    guion().limpia();
    EXPECT_EQ(Lineas(QStringLiteral("FC"), numero), QStringLiteral("FRI001/UNI=12 LEC001/UNI=1"));
    EXPECT_EQ(f->lineas()->grid()->filas(), 2);

    // The series takes 20 lines per invoice: the 21st is refused. The demo has too few products,
    // so 18 more are made like ARR001, with its unit and prices.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "CREATE TEMP TABLE otros AS SELECT 'OTR' || lpad(i::text, 3, '0') AS codigo FROM generate_series(1, 18) i;"
        "INSERT INTO IN_PRODUCTO SELECT (jsonb_populate_record(p, jsonb_build_object('codigo_producto', o.codigo,"
        " 'codigo_barras', NULL, 'cod_producto_proveedor', NULL))).* FROM IN_PRODUCTO p, otros o"
        " WHERE p.CODIGO_EMPRESA = 'TLE' AND p.CODIGO_PRODUCTO = 'ARR001';"
        "INSERT INTO IN_PRODUCTO_UM SELECT (jsonb_populate_record(u, jsonb_build_object('codigo_producto', o.codigo))).*"
        " FROM IN_PRODUCTO_UM u, otros o WHERE u.CODIGO_EMPRESA = 'TLE' AND u.CODIGO_PRODUCTO = 'ARR001' AND u.CODIGO_UM = 'UNI';"
        "INSERT INTO IN_PRODUCTO_UM_FUNCION SELECT (jsonb_populate_record(u, jsonb_build_object('codigo_producto', o.codigo))).*"
        " FROM IN_PRODUCTO_UM_FUNCION u, otros o WHERE u.CODIGO_EMPRESA = 'TLE' AND u.CODIGO_PRODUCTO = 'ARR001' AND u.CODIGO_UM = 'UNI';"
        "INSERT INTO GN_LISTA_PRECIO_DET SELECT (jsonb_populate_record(d, jsonb_build_object('codigo_producto', o.codigo))).*"
        " FROM GN_LISTA_PRECIO_DET d, otros o WHERE d.CODIGO_EMPRESA = 'TLE' AND d.CODIGO_PRODUCTO = 'ARR001' AND d.CODIGO_UM = 'UNI';")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CANTIDAD_DET_FACTURA FROM GN_SERIE WHERE CODIGO_SERIE = 'FC'")), QStringLiteral("20"));
    f->lineas()->entrada()->producto()->setFocus();
    for (int i = 1; i <= 18; ++i) {
        Teclea(QStringLiteral("otr%1").arg(i, 3, 10, QLatin1Char('0')));
        Tecla(Qt::Key_Return);
        Sin_mensajes();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_DET WHERE CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = ") + numero),
              QStringLiteral("20"));
    Teclea(QStringLiteral("azu001"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("La serie FC admite 20 líneas por factura; registre los demás productos en otra")});
    guion().limpia();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_DET WHERE CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = ") + numero
                    + QStringLiteral(" AND CODIGO_PRODUCTO = 'AZU001'")),
              QStringLiteral("0"));

    // An FM invoice: its number typed; a date outside the invoicing period is refused.
    f->Opciones_click(QStringLiteral("Consultar"));
    Elige(f->serie(), QStringLiteral("FM"));
    f->Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(QApplication::focusWidget(), f->cuadros().campo(QStringLiteral("NUMERO_FACTURA")));
    Teclea(QStringLiteral("3003"));
    f->cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->setFocus();
    Teclea(QStringLiteral("1"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("desCLIENTE"))->text(), QStringLiteral("Consumidor Final"));
    f->cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->setFocus();
    Teclea(QStringLiteral("v01"));
    Tecla(Qt::Key_Tab);
    f->encabezado()->fecha()->setDate(f->encabezado()->fecha()->date().addYears(-1));
    Tecla(Qt::Key_Return);
    const QStringList errores = guion().textos(TipoMensaje::Error);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores.first().startsWith(QStringLiteral("La fecha "))) << errores.first().toStdString();
    EXPECT_TRUE(errores.first().contains(QStringLiteral("fuera del periodo de trabajo de facturación")));
    guion().limpia();
    EXPECT_EQ(f->modo(), MODO_AGREGAR);
    f->encabezado()->fecha()->setDate(f->encabezado()->fecha()->date().addYears(1));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_EQ(f->encabezado()->numeroDocumento(), QStringLiteral("3003"));
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("3003"), QStringLiteral("CODIGO_CLIENTE || '/' || rtrim(CODIGO_VENDEDOR)")),
              QStringLiteral("1/V01"));
    Captura(&menu, QStringLiteral("03_factura_manual"));

    // Without AUT, an invoice another user made is only looked at; the user's own stays open to changes.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 0 WHERE USUARIO = '%1'")
                                                              .arg(BaseDatosPrueba::instancia().administrador())));
    f->Opciones_click(QStringLiteral("Consultar"));
    Elige(f->serie(), QStringLiteral("FC"));
    const QString ajena = Valor(QStringLiteral("SELECT min(NUMERO_FACTURA) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FC'"
                                               " AND USUARIO_CREACION = 'demo' AND ESTADO_FACTURA = 'P'"));
    ASSERT_FALSE(ajena.isEmpty());
    for (const auto& [factura, modifica] : {std::pair{ajena, false}, std::pair{numero, true}}) {
        Selecciona_item(f->lista(), factura, 0, true, QString());
        ASSERT_EQ(f->lista()->texto(f->lista()->seleccionada(), 1).trimmed(), factura);
        f->Registros_ItemClick();
        EXPECT_EQ(f->encabezado()->numeroDocumento(), factura);
        EXPECT_EQ(f->boton(QStringLiteral("Modificar"))->isEnabled(), modifica) << factura.toStdString();
    }
    Sin_mensajes();
}

} // namespace prueba_selFAC_FACTURA_recorrido

namespace prueba_selFAC_FACTURA_recorrido {

// The main window's list-share slider with the invoice form: the list above the frame, sharing
// the height as the slider says; 0 hides the list, the maximum the frame (and then no mode but
// Consultar); the share is kept per form and set back on the slider when the form is active again.
// The document's total stands at the frame's foot, under its caption and left of Aceptar/Cancelar.
TEST_F(RecorridoFacturas, DeslizadorConElFormularioDeFacturas)
{
    frmMenu_FA menu;
    Muestra_menu(&menu, QSize(1024, 768));
    Sin_mensajes();
    QSlider* deslizador = menu.Visualiza_Regs();
    ASSERT_NE(deslizador, nullptr);
    menu.Herramienta_click(QStringLiteral("B_FACTURA"));
    auto* f = qobject_cast<selFAC_FACTURA*>(menu.Forma_cargada(QStringLiteral("selFAC_FACTURA")));
    ASSERT_NE(f, nullptr);
    f->parentWidget()->showMaximized();
    QApplication::processEvents();
    Elige(f->serie(), QStringLiteral("FC"));
    QWidget* lista = f->lista();
    QWidget* marco = f->marco();
    auto* divisor = qobject_cast<QSplitter*>(lista->parentWidget());
    ASSERT_NE(divisor, nullptr);
    EXPECT_EQ(divisor->orientation(), Qt::Vertical);
    EXPECT_TRUE(divisor->isAncestorOf(marco));
    const auto arriba = [&](QWidget* w) { return w->mapTo(f, QPoint(0, 0)).y(); };
    EXPECT_LT(arriba(lista), arriba(marco));
    // The series and the state band stay above the list whatever the share.
    EXPECT_LT(arriba(f->serie()), arriba(lista));

    const auto parte = [&] {
        const QList<int> t = divisor->sizes();
        return 100.0 * t.at(divisor->indexOf(lista)) / (t.at(0) + t.at(1));
    };
    deslizador->setValue(30);
    QApplication::processEvents();
    EXPECT_EQ(Lee_config(f->windowTitle(), QStringLiteral("Regs_pantalla")).toString(), QStringLiteral("30"));
    EXPECT_NEAR(parte(), 30.0, 2.0);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_TRUE(marco->isVisible());
    deslizador->setValue(60);
    QApplication::processEvents();
    EXPECT_NEAR(parte(), 60.0, 2.0);
    deslizador->setValue(0);
    QApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(marco->isVisible());
    deslizador->setValue(deslizador->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(lista->isVisible());
    EXPECT_FALSE(marco->isVisible());
    f->Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento")});
    guion().limpia();
    EXPECT_EQ(f->modo(), MODO_CONSULTAR);

    // Maximised, the form keeps its own title bar and the menu bar its corner: the slider stays in
    // sight and answers the keys and the mouse a user gives it.
    ASSERT_TRUE(f->parentWidget()->isMaximized());
    QWidget* esquina = menu.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(esquina, nullptr);
    EXPECT_TRUE(esquina->isAncestorOf(deslizador));
    EXPECT_TRUE(deslizador->isVisible());
    EXPECT_TRUE(esquina->findChild<QToolButton*>() && esquina->findChild<QToolButton*>()->isVisible());
    QTest::keyClick(deslizador, Qt::Key_Home);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(marco->isVisible());
    QTest::mouseClick(deslizador, Qt::LeftButton, {}, QPoint(deslizador->width() * 3 / 4, deslizador->height() / 2));
    EXPECT_EQ(deslizador->value(), deslizador->pageStep());
    EXPECT_TRUE(lista->isVisible());
    EXPECT_TRUE(marco->isVisible());
    EXPECT_NEAR(parte(), deslizador->value(), 2.0);
    QTest::keyClick(deslizador, Qt::Key_End);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_FALSE(marco->isVisible());

    // Another document form keeps its own share; the invoices' comes back with their window.
    deslizador->setValue(40);
    QApplication::processEvents();
    menu.Herramienta_click(QStringLiteral("B_PEDIDO"));
    QWidget* pedidos = menu.Forma_cargada(QStringLiteral("selFAC_PEDIDO"));
    ASSERT_NE(pedidos, nullptr);
    pedidos->parentWidget()->showMaximized();
    QApplication::processEvents();
    deslizador->setValue(75);
    QApplication::processEvents();
    EXPECT_EQ(Lee_config(pedidos->windowTitle(), QStringLiteral("Regs_pantalla")).toString(), QStringLiteral("75"));
    EXPECT_EQ(Lee_config(f->windowTitle(), QStringLiteral("Regs_pantalla")).toString(), QStringLiteral("40"));
    menu.Herramienta_click(QStringLiteral("B_FACTURA"));   // its window, to the front
    QApplication::processEvents();
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("selFAC_FACTURA")), f);
    EXPECT_EQ(deslizador->value(), 40);
    EXPECT_NEAR(parte(), 40.0, 2.0);
    Sin_mensajes();

    // The total at the frame's foot: under its caption, the bar's top at the caption's, never
    // under the total.
    // Seen from the form: the frame's foot stays under its scrolled part, beside it.
    const auto rect = [f](QWidget* w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
    auto* total = f->findChild<QLabel*>(QStringLiteral("MONTO_TOTAL"));
    auto* titulo = f->findChild<QLabel*>(QStringLiteral("lblMONTO_TOTAL"));
    ASSERT_NE(total, nullptr);
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QStringLiteral("TOTAL Documento :"));
    const QRect tabs = rect(f->pestanas().tabs()), bt = rect(titulo), bm = rect(total), bb = rect(f->botones());
    auto* desplaza = f->findChild<QScrollArea*>(QStringLiteral("desplazaMantenimiento"));
    ASSERT_NE(desplaza, nullptr);
    EXPECT_GE(bt.top(), std::min(tabs.bottom(), rect(desplaza->viewport()).bottom()));   // under the tabs in sight
    EXPECT_GE(bm.top(), bt.bottom());
    EXPECT_LE(bb.top(), bt.top() + 6);
    EXPECT_GE(bb.left(), bm.right());
    EXPECT_GT(bb.left(), rect(marco).left() + marco->width() / 2);   // at the frame's right end
    Captura(&menu, QStringLiteral("10_deslizador"));

    // The discount device's block under its heading, the double rule from the heading on.
    f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(selFAC_FACTURA::DESCUENTOS));
    QApplication::processEvents();
    auto* dispositivo = f->findChild<QLabel*>(QStringLiteral("lblDISPOSITIVO"));
    ASSERT_NE(dispositivo, nullptr);
    EXPECT_EQ(dispositivo->text(), QStringLiteral("Información del descuento a través de dispositivo"));
    EXPECT_TRUE(dispositivo->isVisible());
    for (const char* n : {"Linea_Arriba", "Linea_Abajo"}) {
        auto* linea = f->findChild<QFrame*>(QString::fromLatin1(n));
        ASSERT_NE(linea, nullptr) << n;
        EXPECT_GE(rect(linea).left(), rect(dispositivo).right()) << n;
        EXPECT_GT(linea->width(), marco->width() / 4) << n;
    }
}

} // namespace prueba_selFAC_FACTURA_recorrido
