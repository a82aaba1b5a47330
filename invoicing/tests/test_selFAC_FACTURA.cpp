// The invoice form on the demo rows of a real server, driven as a user would: the tabs read the
// first time each is shown (an invoice without billing data after one with), the series and their
// numbering (an automatic one's number taken by the save when another user took the preview, a
// typed one), the rights by invoice, the sensitive changes of a stored invoice (typing, the pick
// list, a failed save, No), the tools that wait for posting, and the window on a small screen.
#include <QAction>
#include <tuple>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "PruebaRecorrido.h"
#include "Prueba_venta.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "selFAC_FACTURA.h"

namespace prueba_selFAC_FACTURA {

namespace {

class FormaFactura : public PruebaRecorrido {
protected:
    ServiciosPrueba ventana;

    FormaFactura()
        : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas"),
                          QStringLiteral("/invoicing/tests/informes/"))
    {
    }

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        ventana.empresa = QStringLiteral("TLE");
        ventana.sucursal = QStringLiteral("CEN");
        formaPrincipal() = &ventana;
        guion().limpia();
    }

    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }

    // The form loaded on a series, every state listed.
    static void Abre(selFAC_FACTURA& f, const QString& serie)
    {
        f.Carga();
        Elige(f.serie(), serie);
        for (const char* n : {"Facturado", "Anulado"})
            if (auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(n)); c && !c->isChecked())
                c->click();
    }

    static bool Muestra(selFAC_FACTURA& f, const QString& numero)
    {
        Selecciona_item(f.lista(), numero, 0, true, QString());
        if (f.lista()->texto(f.lista()->seleccionada(), 1).trimmed() != numero)
            return false;
        f.Registros_ItemClick();
        return true;
    }

    static QString Numero_demo(const char* serie, int cliente)
    {
        return Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = '%1' AND CODIGO_CLIENTE = %2")
                         .arg(QString::fromLatin1(serie))
                         .arg(cliente));
    }

    static int Preguntas()
    {
        int n = 0;
        for (const MensajeMostrado& m : guion().mostrados)
            n += m.texto == Cambio_sensitivo::PREGUNTA ? 1 : 0;
        return n;
    }
};

// The tabs: nothing of a tab is read before it is shown; showing another invoice clears the flags
// and reads the tab in front again, so an invoice without billing data shows none of the previous one.
TEST_F(FormaFactura, PestanasLeidasAlMostrarse)
{
    const QString fogon = Numero_demo("FC", 2), hotel = Numero_demo("FC", 4);
    ASSERT_FALSE(fogon.isEmpty());
    // The hotel's invoice without its billing row (the guard is the users', not the test's).
    Datos(QStringLiteral("SET session_replication_role = replica; DELETE FROM FA_FACTURA_NIT WHERE CODIGO_SERIE = 'FC'"
                         " AND NUMERO_FACTURA = %1; SET session_replication_role = origin;")
              .arg(hotel));
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FC"));
    ASSERT_TRUE(Muestra(f, fogon));
    EXPECT_EQ(f.pestanas().tabs()->currentIndex(), Forma_venta::MERCADERIA);
    EXPECT_TRUE(f.pestanas().leida(Forma_venta::MERCADERIA));
    EXPECT_EQ(f.lineas()->grid()->filas(), 3);
    EXPECT_FALSE(f.pestanas().leida(Forma_venta::FACTURACION));
    EXPECT_TRUE(f.cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text().isEmpty());
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
    EXPECT_TRUE(f.pestanas().leida(Forma_venta::FACTURACION));
    EXPECT_EQ(f.cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text(), QStringLiteral("2847561-3"));
    EXPECT_EQ(f.cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->text(), QStringLiteral("Inversiones El Fogón, S.A."));
    EXPECT_EQ(f.cliente().recordado(QStringLiteral("NIT_CLIENTE")).valor, QStringLiteral("2847561-3"));

    // Another invoice with the billing tab in front: its own (none), not the previous one's.
    ASSERT_TRUE(Muestra(f, hotel));
    EXPECT_TRUE(f.pestanas().leida(Forma_venta::FACTURACION));
    EXPECT_FALSE(f.pestanas().leida(Forma_venta::MERCADERIA));
    EXPECT_EQ(f.lineas()->grid()->filas(), 0);
    for (const char* n : {"NIT_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA"})
        EXPECT_TRUE(f.cuadros().campo(QString::fromLatin1(n))->text().isEmpty()) << n;
    EXPECT_FALSE(f.cliente().recordado(QStringLiteral("NIT_CLIENTE")).recordado);
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::OBSERVACIONES);
    EXPECT_TRUE(f.pestanas().observacion()->toPlainText().contains(QStringLiteral("proveeduría")));
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::MERCADERIA);
    EXPECT_EQ(f.lineas()->grid()->filas(), 2);
    EXPECT_EQ(f.cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().left(3), QStringLiteral("USD"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
}

// A new invoice of the automatic series: the box previews the next number and cannot be typed in;
// another user takes that number first, and the saved invoice shows the one the save took.
TEST_F(FormaFactura, SerieAutomaticaTomaElNumeroAlGuardar)
{
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FC"));
    f.Opciones_click(QStringLiteral("Agregar"));
    ASSERT_EQ(f.modo(), MODO_AGREGAR);
    QLineEdit* numero = f.cuadros().campo(QStringLiteral("NUMERO_FACTURA"));
    EXPECT_EQ(numero->text(), QStringLiteral("45"));
    EXPECT_FALSE(numero->isEnabled());
    EXPECT_EQ(f.pestanas().tabs()->currentIndex(), Forma_venta::FACTURACION);
    Datos(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = 45 WHERE CODIGO_SERIE = 'FC' AND SECUENCIA = 1"));

    f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->setText(QStringLiteral("3"));
    f.cliente().Confirma_cliente();
    EXPECT_EQ(f.cuadros().etiqueta(QStringLiteral("desCLIENTE"))->text(), QStringLiteral("María Fernanda Pérez Ruiz"));
    // Its only tax number, with the name and address to print.
    EXPECT_EQ(f.cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text(), QStringLiteral("6723419-0"));
    f.cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(QStringLiteral("V01"));
    f.lineas()->entrada()->producto()->setText(QStringLiteral("ARR001"));
    f.lineas()->entrada()->unidad()->setText(QStringLiteral("UNI"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("2"));
    f.Aceptar();
    EXPECT_EQ(f.modo(), MODO_MODIFICAR) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.encabezado()->numeroDocumento(), QStringLiteral("46"));
    EXPECT_EQ(numero->text(), QStringLiteral("46"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NIT_CLIENTE || '/' || CODIGO_CLIENTE FROM FA_FACTURA_NIT JOIN FA_FACTURA_ENC"
                                   " USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)"
                                   " WHERE CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 46")),
              QStringLiteral("6723419-0/3"));
    ASSERT_EQ(f.lineas()->grid()->filas(), 1);
    EXPECT_EQ(f.lineas()->grid()->texto(3, 1), QStringLiteral("ARR001"));
    EXPECT_NE(f.cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.lineas()->grid()->texto(18, 1), QString());
}

// A typed series: the number is the user's, and is required.
TEST_F(FormaFactura, SerieManualConNumeroEscrito)
{
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FM"));
    f.Opciones_click(QStringLiteral("Agregar"));
    QLineEdit* numero = f.cuadros().campo(QStringLiteral("NUMERO_FACTURA"));
    EXPECT_TRUE(numero->isEnabled());
    EXPECT_TRUE(numero->text().isEmpty());
    f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->setText(QStringLiteral("1"));
    f.cliente().Confirma_cliente();
    f.cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(QStringLiteral("V01"));
    f.Aceptar();
    EXPECT_EQ(f.modo(), MODO_AGREGAR);   // no number: nothing sent
    numero->setText(QStringLiteral("2002"));
    f.Aceptar();
    EXPECT_EQ(f.modo(), MODO_MODIFICAR) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 2002")),
              QStringLiteral("1"));
}

// Modificar by invoice: another user's pending invoice only with AUT.
TEST_F(FormaFactura, DerechosPorFactura)
{
    const QString tipica = QStringLiteral("1001");
    const QString login = BaseDatosPrueba::instancia().administrador();
    struct Caso {
        int aut;
        bool modificar;
    } casos[] = {{1, true}, {0, false}};
    for (const Caso& c : casos) {
        Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = %1 WHERE USUARIO = '%2'").arg(c.aut).arg(login));
        selFAC_FACTURA f;
        Abre(f, QStringLiteral("FM"));
        ASSERT_TRUE(Muestra(f, tipica));
        EXPECT_EQ(f.boton(QStringLiteral("Modificar"))->isEnabled(), c.modificar) << c.aut;
        // Posting needs AUT or OPE; cancelling another user's invoice, AUT.
        EXPECT_TRUE(f.boton(QStringLiteral("Factura"))->isEnabled()) << c.aut;
        EXPECT_EQ(f.boton(QStringLiteral("Anular"))->isEnabled(), c.modificar) << c.aut;
    }
}

// Sensitive changes of a stored invoice: typing asks nothing, a committed code that is no customer
// asks nothing, No and a failed save put the stored customer back, Yes saves; a customer picked
// with its tax number asks once.
TEST_F(FormaFactura, CambioSensitivo)
{
    const QString fogon = Numero_demo("FC", 2);
    const auto cliente = [&] {
        return Valor(QStringLiteral("SELECT CODIGO_CLIENTE FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = ")
                     + fogon);
    };
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FC"));
    ASSERT_TRUE(Muestra(f, fogon));
    f.Opciones_click(QStringLiteral("Modificar"));
    ASSERT_EQ(f.modo(), MODO_MODIFICAR);
    QLineEdit* codigo = f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"));

    // Typing 12 never asks for customer 1; 12 is no customer.
    codigo->selectAll();
    QTest::keyClicks(codigo, QStringLiteral("12"));
    EXPECT_EQ(Preguntas(), 0);
    f.cliente().Confirma_cliente();
    EXPECT_EQ(Preguntas(), 0);
    EXPECT_EQ(cliente(), QStringLiteral("2"));

    // No: the stored customer back, refilled from the master.
    codigo->setText(QStringLiteral("3"));
    guion().confirmaciones = {7};
    f.cliente().Confirma_cliente();
    EXPECT_EQ(Preguntas(), 1);
    EXPECT_EQ(codigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f.cuadros().etiqueta(QStringLiteral("desCLIENTE"))->text(), QStringLiteral("Restaurante El Fogón Chapín"));
    EXPECT_EQ(cliente(), QStringLiteral("2"));

    // Yes, but the database refuses the save (a discount over 100 %): not standing either.
    Datos(QStringLiteral("UPDATE GN_CLIENTE SET DESCUENTO_CLIENTE = 150 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_CLIENTE = 5"));
    guion().limpia();
    codigo->setText(QStringLiteral("5"));
    guion().confirmaciones = {6};
    f.cliente().Confirma_cliente();
    EXPECT_EQ(Preguntas(), 1);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).join(QLatin1Char('\n')).contains(QStringLiteral("descuentos")))
        << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(codigo->text(), QStringLiteral("2"));
    EXPECT_EQ(cliente(), QStringLiteral("2"));

    // Yes: saved at once, the invoice read again in Modificar.
    guion().limpia();
    codigo->setText(QStringLiteral("3"));
    guion().confirmaciones = {6};
    f.cliente().Confirma_cliente();
    EXPECT_EQ(Preguntas(), 1);
    EXPECT_EQ(cliente(), QStringLiteral("3")) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.modo(), MODO_MODIFICAR);
    EXPECT_EQ(codigo->text(), QStringLiteral("3"));
    EXPECT_EQ(f.cliente().recordado(QStringLiteral("CODIGO_CLIENTE")).valor, QStringLiteral("3"));

    // The customer pick list gives the customer and its tax number: one question, one save.
    guion().limpia();
    guion().confirmaciones = {6, 6};
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
    f.cliente().Elige_cliente(QStringLiteral("4"), QStringLiteral("8812004-5"));
    EXPECT_EQ(Preguntas(), 1);
    EXPECT_EQ(cliente(), QStringLiteral("4"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NIT_CLIENTE FROM FA_FACTURA_NIT WHERE CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = ") + fogon),
              QStringLiteral("8812004-5"));
}

// A new invoice's customer changed to one with several tax numbers: the tax number, the name and
// the address printed with it all belonged to the first customer and go with it.
TEST_F(FormaFactura, OtroClienteLimpiaLosDatosDeFacturacion)
{
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FC"));
    f.Opciones_click(QStringLiteral("Agregar"));
    ASSERT_EQ(f.modo(), MODO_AGREGAR);
    QApplication::setActiveWindow(&f);
    QLineEdit* codigo = f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"));
    const auto facturacion = [&f] {
        return f.cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text() + QLatin1Char('|') + f.cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->text()
            + QLatin1Char('|') + f.cuadros().campo(QStringLiteral("DIRECCION_FACTURA"))->text();
    };
    codigo->setFocus();
    QTest::keyClicks(codigo, QStringLiteral("2"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(facturacion(), QStringLiteral("2847561-3|Inversiones El Fogón, S.A.|4a. Calle 7-21, Zona 9, Guatemala"));
    codigo->setFocus();
    codigo->selectAll();
    QTest::keyClicks(codigo, QStringLiteral("4"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(f.cuadros().etiqueta(QStringLiteral("desCLIENTE"))->text(), QStringLiteral("Hotel Casa Antigua, S.A."));
    EXPECT_EQ(facturacion(), QStringLiteral("||"));
    // Its own tax number typed: its name and address.
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
    QLineEdit* nit = f.cuadros().campo(QStringLiteral("NIT_CLIENTE"));
    nit->setFocus();
    QTest::keyClicks(nit, QStringLiteral("8812004-5"));
    QTest::keyClick(nit, Qt::Key_Tab);
    EXPECT_EQ(facturacion(), QStringLiteral("8812004-5|Servicios Turísticos Antigua|5a. Avenida Norte 18, Antigua Guatemala"));
}

// A product code that matches nothing, left with Tab or accepted with Enter: after the message the
// cursor is back on the code, selected, so the next code typed or scanned replaces it; the unit
// takes nothing. Also when the message is a real box that takes the focus while it is shown.
TEST_F(FormaFactura, CodigoDesconocidoVuelveAlProducto)
{
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FC"));
    f.show();
    f.Opciones_click(QStringLiteral("Agregar"));
    ASSERT_EQ(f.modo(), MODO_AGREGAR);
    QApplication::setActiveWindow(&f);
    QLineEdit* cliente = f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"));
    cliente->setFocus();
    QTest::keyClicks(cliente, QStringLiteral("2"));
    QTest::keyClick(cliente, Qt::Key_Tab);
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::MERCADERIA);
    for (const bool ventana : {false, true})
        for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
            guion().limpia();
            guion().mensajesEnVentana = ventana;
            QApplication::setActiveWindow(&f);
            f.lineas()->entrada()->producto()->setFocus();
            f.lineas()->entrada()->producto()->clear();
            QTest::keyClicks(f.lineas()->entrada()->producto(), QStringLiteral("noexiste"));
            QTest::keyClick(f.lineas()->entrada()->producto(), tecla);
            QApplication::processEvents();
            if (ventana)
                QTest::qWait(200);
            EXPECT_EQ(guion().textos(),
                      QStringList{QStringLiteral("No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO.")})
                << tecla << ventana;
            EXPECT_EQ(QApplication::focusWidget(), f.lineas()->entrada()->producto())
                << tecla << ventana << " "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
            EXPECT_EQ(f.lineas()->entrada()->producto()->selectedText(), QStringLiteral("NOEXISTE")) << tecla << ventana;
            EXPECT_EQ(f.lineas()->entrada()->unidad()->text(), QString()) << tecla << ventana;
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
            EXPECT_EQ(f.lineas()->entrada()->producto()->text(), QStringLiteral("X")) << tecla << ventana;
            EXPECT_EQ(f.lineas()->entrada()->unidad()->text(), QString()) << tecla << ventana;
        }
    guion().limpia();
}

// The series a point of sale of the branch numbers are not offered; there is no Eliminar, the
// payments tab stays closed on a credit invoice; the window fits a 1024×768 screen.
TEST_F(FormaFactura, SeriesHerramientasYTamano)
{
    Datos(QStringLiteral("UPDATE GN_PUNTO_VENTA SET ESTADO_PUNTO_VENTA = 'I' WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN';"
                         "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA,"
                         " CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('TLE', 'CEN', 'PVX', 'F', 'FM', 'caja-x', 'Caja X')"));
    selFAC_FACTURA f;
    f.Carga();
    QStringList series;
    for (int i = 0; i < f.serie()->count(); ++i)
        series << f.serie()->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed();
    EXPECT_TRUE(series.contains(QStringLiteral("FC")));
    EXPECT_FALSE(series.contains(QStringLiteral("FM")));
    for (const char* clave : {"Factura", "Anular", "Listado"})
        ASSERT_NE(f.boton(QString::fromLatin1(clave)), nullptr) << clave;
    EXPECT_FALSE(f.boton(QStringLiteral("Eliminar"))->isVisible());
    EXPECT_FALSE(f.pestanas().tabs()->isTabEnabled(Forma_venta::PAGOS));
    EXPECT_EQ(f.windowTitle().contains(QStringLiteral("Facturas")), true);
    const QSize minimo = f.minimumSizeHint();
    EXPECT_LE(minimo.width(), 1000);
    EXPECT_LE(minimo.height(), 640);
}

} // namespace

} // namespace prueba_selFAC_FACTURA

namespace prueba_selFAC_FACTURA {

namespace {
void Elige_moneda(QComboBox* combo, const char* codigo)
{
    const int i = combo->findText(QString::fromLatin1(codigo), Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << codigo;
    combo->setCurrentIndex(i);
}
} // namespace

// The Totales tab shows the customer's currency and the dollar only when each differs from the
// document's currency.
TEST_F(FormaFactura, TotalesSoloConOtrasMonedas)
{
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FC"));
    ASSERT_TRUE(Muestra(f, Numero_demo("FC", 2)));
    auto* cliente = f.findChild<QGroupBox*>(QStringLiteral("lblMON_CLIENTE"));
    auto* dolar = f.findChild<QGroupBox*>(QStringLiteral("lblMON_DOLAR"));
    ASSERT_NE(cliente, nullptr);
    ASSERT_NE(dolar, nullptr);
    struct Caso {
        const char* documento;
        const char* cliente;
        bool veCliente, veDolar;
    } casos[] = {{"GTQ", "GTQ", false, true}, {"USD", "GTQ", true, false}, {"GTQ", "USD", true, true}, {"USD", "USD", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.documento) + "/" + c.cliente);
        Elige_moneda(f.cuadros().lista(QStringLiteral("MON_CLIENTE")), c.cliente);
        Elige_moneda(f.cuadros().lista(QStringLiteral("CODIGO_MONEDA")), c.documento);
        EXPECT_EQ(!cliente->isHidden(), c.veCliente);
        EXPECT_EQ(!dolar->isHidden(), c.veDolar);
    }
    // A stored invoice in dollars shows no dollar frame.
    ASSERT_TRUE(Muestra(f, Numero_demo("FC", 4)));
    EXPECT_EQ(f.cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().left(3), QStringLiteral("USD"));
    EXPECT_TRUE(dolar->isHidden());
}

// A pending invoice in Modificar accepted with nothing changed, twice: nothing lost, still shown in
// Modificar; Modificar on a posted one is refused with the key named. In the typed series, where the
// demo has both.
TEST_F(FormaFactura, AceptarSinCambiosYEstado)
{
    const auto primera = [](const char* estado) {
        return Valor(QStringLiteral("SELECT min(NUMERO_FACTURA) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                    " AND CODIGO_SERIE = 'FM' AND ESTADO_FACTURA = '%1'")
                         .arg(QLatin1String(estado)));
    };
    const QString pendiente = primera("P"), posteada = primera("F");
    ASSERT_FALSE(pendiente.isEmpty());
    ASSERT_FALSE(posteada.isEmpty());
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FM"));
    ASSERT_TRUE(Muestra(f, pendiente));
    f.Opciones_click(QStringLiteral("Modificar"));
    Acepta_sin_cambios(f, pendiente);
    guion().limpia();
    // The pending one shown (Modificar enabled), then the list's selection moved to the posted one.
    f.Opciones_click(QStringLiteral("Consultar"));
    ASSERT_TRUE(Muestra(f, pendiente));
    ASSERT_TRUE(f.boton(QStringLiteral("Modificar"))->isEnabled());
    Selecciona_item(f.lista(), posteada, 0, true, QString());
    f.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que la factura no está disponible para: MODIFICAR, porque no está pendiente")});
    EXPECT_NE(f.modo(), MODO_MODIFICAR);
}

} // namespace prueba_selFAC_FACTURA

namespace prueba_selFAC_FACTURA {

// The Totales tab: each frame's reference rate ("Tasa Ref. :") beside its conversion rate, the
// help of every rate; a stored invoice shows the customer's currency and the rates it was saved
// with, the reference rates derived from them; showing the tab reads the rates again, so those on
// screen (and saved next) are the current ones.
TEST_F(FormaFactura, TasasDeReferenciaYSusAyudas)
{
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FC"));
    auto* cliente = f.findChild<QGroupBox*>(QStringLiteral("lblMON_CLIENTE"));
    auto* dolar = f.findChild<QGroupBox*>(QStringLiteral("lblMON_DOLAR"));
    ASSERT_NE(cliente, nullptr);
    ASSERT_NE(dolar, nullptr);
    const auto texto = [&f](const char* n) { return f.cuadros().etiqueta(QString::fromLatin1(n))->text(); };
    const auto moneda = [&f](const char* n) { return f.cuadros().lista(QString::fromLatin1(n))->currentText().left(3); };
    const auto tip = [&f](int i) {
        auto* t = f.findChild<QLabel*>(QStringLiteral("Tip_%1").arg(i));
        return t ? t->toolTip() : QStringLiteral("(none)");
    };
    const QString ejemplo = QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * ");
    EXPECT_EQ(tip(0), ejemplo + QStringLiteral("Tasa de cambio = Valor en moneda base"));
    EXPECT_EQ(tip(1), ejemplo + QStringLiteral("Tasa referencia = Valor en moneda base"));
    EXPECT_EQ(tip(3), tip(1));
    EXPECT_EQ(tip(2), QStringLiteral("Tasa para convertir moneda del documento a monenda cliente; Forma de cálculo: Tasa Documento / Tasa Cliente"));
    EXPECT_EQ(tip(4), QStringLiteral("Tasa para convertir moneda del documento a monenda dólar; Forma de cálculo: Tasa Documento / Tasa Dólar"));
    EXPECT_TRUE(tip(6).startsWith(QStringLiteral("Los colores indican la diferencia en dinero")));
    // Each help inside its frame, beside its caption.
    for (const auto& [caption, marco, n] : {std::tuple{"lblTASA_MC", cliente, 1}, std::tuple{"lblTASA_CLIENTE", cliente, 2},
                                            std::tuple{"lblTASA_MD", dolar, 3}, std::tuple{"lblTASA_DOLAR", dolar, 4}}) {
        auto* lbl = marco->findChild<QLabel*>(QString::fromLatin1(caption));
        ASSERT_NE(lbl, nullptr) << caption;
        EXPECT_NE(marco->findChild<QLabel*>(QStringLiteral("Tip_%1").arg(n)), nullptr) << caption;
    }
    EXPECT_EQ(cliente->findChild<QLabel*>(QStringLiteral("lblTASA_MC"))->text(), QStringLiteral("Tasa Ref. :"));
    EXPECT_EQ(dolar->findChild<QLabel*>(QStringLiteral("lblTASA_MD"))->text(), QStringLiteral("Tasa Ref. :"));

    // The restaurant's invoice in quetzales, its own currency: no customer frame, no empty currency.
    ASSERT_TRUE(Muestra(f, Numero_demo("FC", 2)));
    EXPECT_EQ(moneda("MON_CLIENTE"), QStringLiteral("GTQ"));
    EXPECT_TRUE(cliente->isHidden());
    EXPECT_FALSE(dolar->isHidden());
    EXPECT_EQ(texto("TASA_MONEDA_BASE"), QStringLiteral("1.0000000"));
    EXPECT_EQ(texto("TASA_DOLAR"), QStringLiteral("0.1290323"));     // as saved: 1 / 7.75
    EXPECT_EQ(texto("TASA_MD"), QStringLiteral("7.7499975"));        // derived back from it
    // The hotel's in dollars: the customer's quetzales shown, at the rates saved.
    ASSERT_TRUE(Muestra(f, Numero_demo("FC", 4)));
    EXPECT_EQ(moneda("MON_CLIENTE"), QStringLiteral("GTQ"));
    EXPECT_FALSE(cliente->isHidden());
    EXPECT_TRUE(dolar->isHidden());
    EXPECT_EQ(texto("TASA_MONEDA_BASE"), QStringLiteral("7.7500000"));
    EXPECT_EQ(texto("TASA_CLIENTE"), QStringLiteral("7.7500000"));
    EXPECT_EQ(texto("TASA_MC"), QStringLiteral("1.0000000"));

    // The dollar's rate changes: showing the totals reads it again.
    Datos(QStringLiteral("UPDATE GN_MONEDA SET TASA_EQUIVALENTE_A_BASE = 8 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_MONEDA = 'USD'"));
    QTabWidget* t = f.pestanas().tabs();
    t->setCurrentIndex(f.pestanas().indice(selFAC_FACTURA::TOTALES));
    EXPECT_EQ(texto("TASA_MONEDA_BASE"), QStringLiteral("8.0000000"));
    EXPECT_EQ(texto("TASA_CLIENTE"), QStringLiteral("8.0000000"));
    EXPECT_EQ(texto("TASA_MC"), QStringLiteral("1.0000000"));
    EXPECT_EQ(texto("TOTAL_MC").remove(QLatin1Char(',')).toDouble(),
              texto("MONTO_TOTAL").remove(QLatin1Char(',')).toDouble() * 8);
    t->setCurrentIndex(f.pestanas().indice(selFAC_FACTURA::MERCADERIA));
    ASSERT_TRUE(Muestra(f, Numero_demo("FC", 2)));
    EXPECT_EQ(texto("TASA_MD"), QStringLiteral("7.7499975"));        // shown as saved until the tab is shown
    t->setCurrentIndex(f.pestanas().indice(selFAC_FACTURA::TOTALES));
    EXPECT_EQ(texto("TASA_MD"), QStringLiteral("8.0000000"));
    EXPECT_EQ(texto("TASA_DOLAR"), QStringLiteral("0.1250000"));
    // The totals cleared and the same ones given again (a line saved after the form was cleared):
    // every label shows them again, converted too.
    QStringList montos;
    for (const char* n : {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "MONTO_TOTAL"})
        montos << texto(n).remove(QLatin1Char(','));
    const QString total = texto("MONTO_TOTAL"), dolares = texto("TOTAL_MD");
    ASSERT_NE(total, QStringLiteral("0.00"));
    ASSERT_NE(dolares, QStringLiteral("0.00"));
    f.montos().limpia();
    EXPECT_EQ(texto("TOTAL_DOC"), QStringLiteral("0.00"));
    EXPECT_EQ(texto("TOTAL_MD"), QStringLiteral("0.00"));
    f.montos().pon(montos);
    EXPECT_EQ(texto("MONTO_TOTAL"), total);
    EXPECT_EQ(texto("TOTAL_DOC"), total);
    EXPECT_EQ(texto("TOTAL_MD"), dolares);
    // Figures of thousands: the labels show them grouped, and the conversion reads them whole (not
    // up to the first comma), at the rate shown (0.125).
    ASSERT_EQ(texto("TASA_DOLAR"), QStringLiteral("0.1250000"));
    f.montos().pon({QStringLiteral("10714.32"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("10714.32"),
                    QStringLiteral("1285.76"), QStringLiteral("12000.08")});
    EXPECT_EQ(texto("TOTAL_DOC"), QStringLiteral("12,000.08"));
    EXPECT_EQ(texto("TOTAL_MD"), QStringLiteral("1,500.01"));
    EXPECT_EQ(texto("BRUTO_MD"), QStringLiteral("1,339.29"));
    EXPECT_EQ(texto("NETO_MD"), QStringLiteral("1,339.29"));
    EXPECT_EQ(texto("DESC_MD_P"), QStringLiteral("0.00"));
    Datos(QStringLiteral("UPDATE GN_MONEDA SET TASA_EQUIVALENTE_A_BASE = 7.75 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_MONEDA = 'USD'"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos(TipoMensaje::Error).join(QLatin1Char('\n')).toStdString();
}

} // namespace prueba_selFAC_FACTURA
