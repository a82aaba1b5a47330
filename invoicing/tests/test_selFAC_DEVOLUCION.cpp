// The returns form on a real server, driven as a user would: what each mode lets be typed with the
// percentage optional or not; its own line entry (a product entered twice sums, a quantity alone
// replaces, the associated lines take the entry's goods state and place and skip what the invoice
// did not sell), each step saved at once; the complete return of what the invoice has pending; the
// invoice numbers of a series.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

#include "Catalogo_iconos.h"
#include "Configuracion_ini.h"
#include "Grid.h"
#include "Lineas_devolucion.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Prueba_devolucion.h"
#include "Prueba_venta.h"
#include "RespuestasGuionadas.h"
#include "parMOTIVO.h"
#include "selFAC_DEVOLUCION.h"
#include "Manejo_Listas.h"
#include <QCheckBox>
#include <QTextEdit>

namespace prueba_selFAC_DEVOLUCION {

namespace {

using namespace prueba_devolucion;
using L = Lineas_devolucion;

class FormaDevolucion : public PruebaDevoluciones {
protected:
    void SetUp() override
    {
        PruebaDevoluciones::SetUp();
        // The login adds and authorises; products typed by their code; P1 brings P2 (sold) and P3
        // (not sold on invoice FM-1).
        Datos(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
                             " VALUES ('%1', 'Quien', 'Devuelve', 1, 1)"
                             " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1;"
                             "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'R1') ON CONFLICT DO NOTHING;"
                             "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO)"
                             " VALUES ('R1', 'P1', 'P2'), ('R1', 'P1', 'P3');"
                             "UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = 'S';")
                  .arg(BaseDatosPrueba::instancia().administrador())
                  .toStdString()
              + Factura(1, {"P1 4", "P2 4"}));
        guion().limpia();
    }

    // A new return of invoice FM-1 of S1 at current cost (the parameters leave it to the user),
    // the goods state BUE chosen.
    static void Nueva(selFAC_DEVOLUCION& f)
    {
        f.Opciones_click(QStringLiteral("Agregar"));
        ASSERT_EQ(f.modo(), MODO_AGREGAR);
        f.costo()->setCurrentIndex(0);
        const int serie = f.facturaSerie()->findText(QStringLiteral("FM"));
        ASSERT_GE(serie, 0);
        f.facturaSerie()->setCurrentIndex(serie);
        emit f.facturaSerie()->activated(serie);
        f.facturaNumero()->setEditText(QStringLiteral("1"));
        f.Factura_elegida();
        Estado(f);
    }
    static void Estado(selFAC_DEVOLUCION& f)
    {
        f.estadoMercaderia()->setCurrentIndex(f.estadoMercaderia()->findText(QStringLiteral("BUE"), Qt::MatchStartsWith));
    }
    // The entry row: a product (empty: a quantity alone) and a quantity, then Aceptar.
    static void Entra(selFAC_DEVOLUCION& f, const QString& producto, const QString& cantidad)
    {
        Estado(f);
        f.lineas()->entrada()->producto()->setText(producto);
        if (!producto.isEmpty())
            f.lineas()->entrada()->unidad()->setText(QStringLiteral("UNI"));
        f.lineas()->entrada()->cantidad()->setText(cantidad);
        f.Aceptar();
    }
    // The stored lines: "product unit quantity state warehouse location percentage".
    static QString Guardadas()
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || rtrim(CODIGO_UM) || ' ' || trim_scale(CANTIDAD_UM)"
                                    " || ' ' || rtrim(VALOR_MOTIVO) || ' ' || rtrim(CODIGO_BODEGA) || ' ' || rtrim(CODIGO_UBICA)"
                                    " || ' ' || trim_scale(PORCENTAJE_APLICADO), ', ' ORDER BY CODIGO_PRODUCTO, CODIGO_UM)"
                                    " FROM FA_DEVOLUCION_DET"));
    }
    static QString Errores() { return guion().textos(TipoMensaje::Error).join(QLatin1Char('\n')); }
};

// Each mode with the percentage optional and not: the percentage box and the grid's percentage
// column follow the parameter in Agregar and Modificar; quantity and goods state are typed there,
// nothing in Consultar; the invoice, customer and cost kind only while adding.
TEST_F(FormaDevolucion, ModosSegunPorcentajeOpcional)
{
    for (const char* opcional : {"S", "N"}) {
        SCOPED_TRACE(opcional);
        Datos(std::string("DELETE FROM FA_DEVOLUCION_ENC; UPDATE FA_PARAMETRO SET PORCENTAJE_OPCIONAL = '") + opcional
              + "', PORCENTAJE_DEVOLUCION = 90");
        const bool si = *opcional == 'S';
        selFAC_DEVOLUCION f;
        f.Carga();
        EXPECT_EQ(f.porcentajeOmision(), QStringLiteral("90.000"));
        Nueva(f);
        EXPECT_EQ(f.pestanas().tabs()->currentIndex(), f.indice_devolucion(selFAC_DEVOLUCION::DEV_VENTA));
        EXPECT_EQ(f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text(), QStringLiteral("1"));
        EXPECT_FALSE(f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->isEnabled());
        EXPECT_EQ(f.porcentaje()->isEnabled(), si);
        EXPECT_TRUE(f.costo()->isEnabled());
        EXPECT_TRUE(f.facturaSerie()->isEnabled());
        if (si)
            f.porcentaje()->setText(QStringLiteral("50.000"));
        Entra(f, QStringLiteral("P2"), QStringLiteral("1"));
        ASSERT_EQ(f.modo(), MODO_MODIFICAR) << Errores().toStdString();
        EXPECT_EQ(Guardadas(), si ? QStringLiteral("P2 UNI 1 BUE B1 U1 50") : QStringLiteral("P2 UNI 1 BUE B1 U1 90"));
        const struct {
            int modo;
            bool edita;
        } modos[] = {{MODO_MODIFICAR, true}, {MODO_CONSULTAR, false}};
        for (const auto& m : modos) {
            SCOPED_TRACE(m.modo);
            if (m.modo == MODO_CONSULTAR)
                f.Opciones_click(QStringLiteral("Consultar"));
            f.pestanas().tabs()->setCurrentIndex(f.indice_devolucion(selFAC_DEVOLUCION::DEV_MERCADERIA));
            ASSERT_EQ(f.lineas()->grid()->filas(), 1);
            const ModeloGrid* g = f.lineas()->grid()->modelo();
            EXPECT_EQ(g->bloqueada(f.columna(L::CANTIDAD), 1), !m.edita);
            EXPECT_EQ(g->bloqueada(f.columna(L::ESTADO), 1), !m.edita);
            EXPECT_EQ(g->bloqueada(f.columna(L::PORCENTAJE), 1), !(m.edita && si));
            EXPECT_TRUE(g->bloqueada(f.columna(L::PRODUCTO), 1));
            EXPECT_EQ(f.porcentaje()->isEnabled(), m.edita && si);
            EXPECT_EQ(f.estadoMercaderia()->isEnabled(), m.edita);
            EXPECT_FALSE(f.facturaSerie()->isEnabled());
            EXPECT_FALSE(f.costo()->isEnabled());
        }
    }
    EXPECT_TRUE(Errores().isEmpty()) << Errores().toStdString();
}

// The form's own line entry, each step saved at once: the associated P2 comes with the entry's
// state and place and P3 (not sold) does not; the same product again sums and its associated line
// follows; a quantity alone replaces; beyond the pending the database refuses and nothing changes.
TEST_F(FormaDevolucion, LineasPropiasSumanReemplazanYTraenAsociados)
{
    selFAC_DEVOLUCION f;
    f.Carga();
    Nueva(f);
    const struct {
        const char* paso;
        const char* producto;
        const char* cantidad;
        const char* guardadas;
        const char* error;
    } pasos[] = {
        {"nuevo con su asociado", "P1", "1", "P1 UNI 1 BUE B1 U1 100, P2 UNI 1 BUE B1 U1 100", ""},
        {"otra vez suma", "P1", "2", "P1 UNI 3 BUE B1 U1 100, P2 UNI 3 BUE B1 U1 100", ""},
        {"la cantidad sola reemplaza", "", "2", "P1 UNI 2 BUE B1 U1 100, P2 UNI 2 BUE B1 U1 100", ""},
        {"más de lo pendiente", "", "5", "P1 UNI 2 BUE B1 U1 100, P2 UNI 2 BUE B1 U1 100",
         "La cantidad a devolver del producto P1 (5) excede lo pendiente de devolver de la factura FM-1 (4)"},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        guion().limpia();
        Entra(f, QString::fromLatin1(p.producto), QString::fromLatin1(p.cantidad));
        EXPECT_EQ(Guardadas(), QString::fromLatin1(p.guardadas));
        EXPECT_EQ(Errores().contains(QString::fromUtf8(p.error)), true) << Errores().toStdString();
        if (!*p.error)
            EXPECT_TRUE(Errores().isEmpty()) << Errores().toStdString();
    }
    EXPECT_EQ(f.modo(), MODO_MODIFICAR);
}

// The complete return: offered while the new return has no lines and the invoice something
// pending; it loads the pending lines with the entry's state and place and saves; then it is no
// longer offered, neither to this return nor to another one (the first holds it all).
TEST_F(FormaDevolucion, DevolucionCompleta)
{
    Datos(Devolucion(1, 1) + Linea(1, "P1", 1) + Autoriza(1));
    selFAC_DEVOLUCION f;
    f.Carga();
    Nueva(f);
    ASSERT_TRUE(f.completa()->isVisible());
    guion().confirmaciones = {RESPUESTA_SI};
    f.completa()->trigger();
    ASSERT_EQ(f.modo(), MODO_MODIFICAR) << Errores().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(CANTIDAD_UM) || ' '"
                                   " || rtrim(VALOR_MOTIVO), ', ' ORDER BY CODIGO_PRODUCTO) FROM FA_DEVOLUCION_DET"
                                   " WHERE NUMERO_DEVOLUCION = 2")),
              QStringLiteral("P1 3 BUE, P2 4 BUE"));
    EXPECT_FALSE(f.completa()->isVisible());
    Nueva(f);
    EXPECT_FALSE(f.completa()->isVisible());
    EXPECT_TRUE(Errores().isEmpty()) << Errores().toStdString();
}

// The complete return's tool as a user finds it: Alt+3 is its key while it is shown, and its
// picture is the form's own (not the report windows' printer); "Autorizar" has a picture in
// colour; "% Aplicable" shows 100.000 whole.
TEST_F(FormaDevolucion, HerramientasYCajaDelPorcentaje)
{
    Datos(Devolucion(1, 1) + Linea(1, "P1", 1) + Autoriza(1));
    selFAC_DEVOLUCION f;
    f.Carga();
    f.show();
    QApplication::setActiveWindow(&f);
    Nueva(f);
    ASSERT_TRUE(f.completa()->isVisible());
    const auto imagen = [](const QIcon& i) { return i.pixmap(32, 32).toImage(); };
    EXPECT_FALSE(f.completa()->icon().isNull());
    EXPECT_NE(imagen(f.completa()->icon()), imagen(Icono(QStringLiteral("CUSTOM10"))));
    EXPECT_EQ(imagen(f.completa()->icon()), imagen(Icono(QStringLiteral("SELFAC_DEVOLUCION.CUSTOM10"))));
    QAction* autoriza = f.boton(QStringLiteral("Autorizar"));
    ASSERT_NE(autoriza, nullptr);
    EXPECT_EQ(imagen(autoriza->icon()), imagen(Icono(QStringLiteral("SELFAC_DEVOLUCION.CUSTOM11"))));
    // In colour: some of its pixels are far from grey.
    const QImage dibujo = imagen(autoriza->icon());
    int color = 0;
    for (int y = 0; y < dibujo.height(); ++y)
        for (int x = 0; x < dibujo.width(); ++x) {
            const QColor c = dibujo.pixelColor(x, y);
            color += c.alpha() > 128 && (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()})) > 60;
        }
    EXPECT_GT(color, 20);

    QLineEdit* porcentaje = f.findChild<QLineEdit*>(QStringLiteral("PORCENTAJE_APLICADO"));
    ASSERT_NE(porcentaje, nullptr);
    porcentaje->setText(QStringLiteral("100.000"));
    EXPECT_GE(porcentaje->width(), porcentaje->fontMetrics().horizontalAdvance(QStringLiteral("100.000")) + 8);

    // Alt+3 is the tool's key, and no other tool of the form shown and enabled holds it.
    const QKeySequence alt3(Qt::ALT | Qt::Key_3);
    EXPECT_EQ(f.completa()->shortcut(), alt3);
    for (QAction* a : f.findChildren<QAction*>())
        if (a != f.completa() && a->shortcut() == alt3)
            EXPECT_FALSE(a->isVisible() && a->isEnabled()) << a->objectName().toStdString();
    // The key itself, pressed in the active window wherever the cursor stands.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto foco = [&f] { return QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f); };
    guion().confirmaciones = {RESPUESTA_SI};
    QTest::keyClick(foco(), Qt::Key_3, Qt::AltModifier);
    ASSERT_EQ(f.modo(), MODO_MODIFICAR) << Errores().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = 2")), QStringLiteral("2"));
    // Hidden, it does nothing, by the key or by the tool.
    ASSERT_FALSE(f.completa()->isVisible());
    guion().limpia();
    QTest::keyClick(foco(), Qt::Key_3, Qt::AltModifier);
    f.completa()->trigger();
    EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = 2")), QStringLiteral("2"));
}

// An invoice number the chosen series never billed is said at once, the number left selected.
TEST_F(FormaDevolucion, FacturaQueNoExisteEnLaSerie)
{
    selFAC_DEVOLUCION f;
    f.Carga();
    f.show();
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.costo()->setCurrentIndex(0);
    const int serie = f.facturaSerie()->findText(QStringLiteral("FM"));
    f.facturaSerie()->setCurrentIndex(serie);
    emit f.facturaSerie()->activated(serie);
    f.facturaNumero()->setFocus();
    QTest::keyClicks(f.facturaNumero()->lineEdit(), QStringLiteral("77"));
    QTest::keyClick(f.facturaNumero()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(Errores(), QStringLiteral("No existe la factura 77 en la serie FM de la sucursal S1."));
    EXPECT_EQ(f.facturaNumero()->lineEdit()->selectedText(), QStringLiteral("77"));
    // One that exists says nothing and brings its customer.
    guion().limpia();
    f.facturaNumero()->lineEdit()->selectAll();
    QTest::keyClicks(f.facturaNumero()->lineEdit(), QStringLiteral("1"));
    QTest::keyClick(f.facturaNumero()->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text(), QStringLiteral("1"));
}

// The invoice numbers: none without a series (it says so); the posted ones of the series chosen.
TEST_F(FormaDevolucion, NumerosDeFactura)
{
    Datos(Factura(2, {"P1 1"}, false) + Factura(12, {"P1 1"}));
    selFAC_DEVOLUCION f;
    f.Carga();
    f.Opciones_click(QStringLiteral("Agregar"));
    f.Lista_facturas();
    EXPECT_EQ(Errores(), QStringLiteral("Para buscar una factura, debe indicar la serie a la que pertenece."));
    const int serie = f.facturaSerie()->findText(QStringLiteral("FM"));
    f.facturaSerie()->setCurrentIndex(serie);
    emit f.facturaSerie()->activated(serie);
    EXPECT_EQ(f.facturaSucursal()->currentText(), QStringLiteral("S1: Uno"));
    f.Lista_facturas();
    QStringList numeros;
    for (int i = 0; i < f.facturaNumero()->count(); ++i)
        numeros << f.facturaNumero()->itemText(i);
    EXPECT_EQ(numeros, (QStringList{"1", "12"}));
}

// The tools by the return shown: a pending one may be changed, cancelled and (with AUT)
// authorised; authorised, its stock is in and nothing but the print is left; cancelled with a
// reason and a remark kept as typed, likewise. Each shown again because its state's box is ticked.
TEST_F(FormaDevolucion, AutorizaYAnulaSegunElEstado)
{
    Datos(Devolucion(1, 1) + Linea(1, "P1", 1) + ";" + Devolucion(2, 1) + Linea(2, "P2", 1)
          + ";INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)"
            " VALUES ('R1', 'ANDEV', 'ERR', 'Error')");
    selFAC_DEVOLUCION f;
    f.Carga();
    for (const char* n : {"Autorizada", "Anulada"})
        if (auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(n)); c && !c->isChecked())
            c->click();
    const auto muestra = [&f](const char* numero) {
        Selecciona_item(f.lista(), QString::fromLatin1(numero), 0, true, QString());
        f.Registros_ItemClick();
    };
    const auto botones = [&f] {
        QString b;
        for (const char* n : {"Modificar", "Eliminar", "Autorizar", "Anular"})
            b += f.boton(QString::fromLatin1(n))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return b;
    };
    muestra("1");
    EXPECT_EQ(botones(), QStringLiteral("1111"));
    const QString antes = Valor(QStringLiteral("SELECT trim_scale(DISPONIBLE_PRODUCTO) FROM IN_PRODUCTO_EXISTENCIA"
                                               " WHERE CODIGO_PRODUCTO = 'P1'"));
    guion().confirmaciones = {RESPUESTA_SI, 7};
    f.Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 1")), QStringLiteral("A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT trim_scale(DISPONIBLE_PRODUCTO) - %1 FROM IN_PRODUCTO_EXISTENCIA"
                                   " WHERE CODIGO_PRODUCTO = 'P1'")
                        .arg(antes)),
              QStringLiteral("1"));
    EXPECT_TRUE(f.encabezado()->estado()->currentText().startsWith(QLatin1Char('A')));
    EXPECT_EQ(botones(), QStringLiteral("0000"));

    muestra("2");
    guion().confirmaciones = {RESPUESTA_SI};
    guion().modales << [](QDialog& d) {
        auto& m = static_cast<parMOTIVO&>(d);
        m.lista()->selecciona(1);
        m.comentario()->setText(QStringLiteral("Cliente dijo 'no'"));
        m.botonAceptar()->trigger();
    };
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION || ' ' || rtrim(VALOR_MOTIVO) || ' ' || OBS_CANCELACION"
                                   " FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 2")),
              QStringLiteral("X ERR Cliente dijo 'no'"));
    EXPECT_TRUE(f.encabezado()->estado()->currentText().startsWith(QLatin1Char('X')));
    EXPECT_EQ(botones(), QStringLiteral("0000"));
    EXPECT_TRUE(Errores().isEmpty()) << Errores().toStdString();
}

} // namespace

} // namespace prueba_selFAC_DEVOLUCION

namespace prueba_selFAC_DEVOLUCION {

// With only the pending returns listed, the return just authorised (its print declined) leaves the
// list, here the last one, but stays on screen: "Imp Doc." previews it.
TEST_F(FormaDevolucion, AutorizadaQuedaEnPantalla)
{
    Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
    Datos(Devolucion(1, 1) + Linea(1, "P1", 1));
    selFAC_DEVOLUCION f;
    f.Carga();
    for (const char* n : {"Autorizada", "Anulada"})
        if (auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(n)); c && c->isChecked())
            c->click();
    Selecciona_item(f.lista(), QStringLiteral("1"), 0, true, QString());
    f.Registros_ItemClick();
    ASSERT_EQ(f.encabezado()->numeroDocumento(), QStringLiteral("1"));
    guion().confirmaciones = {RESPUESTA_SI, RESPUESTA_NO};
    f.Opciones_click(QStringLiteral("Autorizar"));
    ASSERT_EQ(Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 1")), QStringLiteral("A"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).value(1),
              QStringLiteral("Se autorizó correctamente la devolución, desea imprimir el documento autorizado?"));
    EXPECT_EQ(f.lista()->cuenta(), 0);
    EXPECT_EQ(f.encabezado()->numeroDocumento(), QStringLiteral("1"));
    EXPECT_TRUE(f.encabezado()->estado()->currentText().startsWith(QLatin1Char('A')));
    EXPECT_EQ(f.modo(), MODO_CONSULTAR);
    EXPECT_GT(f.lineas()->grid()->filas(), 0);
    EXPECT_TRUE(guion().vistasPrevias.isEmpty() && guion().impresiones.isEmpty());

    guion().limpia();
    ASSERT_TRUE(f.boton(QStringLiteral("Listado"))->isEnabled());
    f.Opciones_click(QStringLiteral("Listado"));
    EXPECT_EQ(guion().textos(),
              QStringList{"Desea imprimir los movimientos de inventario generados por la autorización de la devolución?"});
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    const QString texto = Texto_pdf(guion().vistasPrevias.first()).simplified();
    for (const char* esta : {"DEVOLUCIÓN", "FM-1 (S1)", "A: Autorizada"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esta))) << esta << "\n" << texto.toStdString();
}

// A pending return in Modificar accepted with nothing changed, twice: nothing lost, still shown in
// Modificar; Modificar on an authorised one says why with its key.
TEST_F(FormaDevolucion, AceptarSinCambiosYEstado)
{
    Datos(Devolucion(1, 1) + Linea(1, "P1", 1) + ";" + Devolucion(2, 1) + Linea(2, "P2", 1)
          // The totals the lines left are made before the state is forced, as every real road makes them.
          + ";SET CONSTRAINTS ALL IMMEDIATE; SET session_replication_role = replica;"
            " UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'A'"
            " WHERE NUMERO_DEVOLUCION = 2; SET session_replication_role = origin");
    selFAC_DEVOLUCION f;
    f.Carga();
    for (const char* n : {"Autorizada", "Anulada"})
        if (auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(n)); c && !c->isChecked())
            c->click();
    Selecciona_item(f.lista(), QStringLiteral("1"), 0, true, QString());
    f.Registros_ItemClick();
    f.Opciones_click(QStringLiteral("Modificar"));
    Acepta_sin_cambios(f, QStringLiteral("1"));
    guion().limpia();
    f.Opciones_click(QStringLiteral("Consultar"));
    Selecciona_item(f.lista(), QStringLiteral("1"), 0, true, QString());
    f.Registros_ItemClick();
    ASSERT_TRUE(f.boton(QStringLiteral("Modificar"))->isEnabled());
    Selecciona_item(f.lista(), QStringLiteral("2"), 0, true, QString());
    f.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que la devolución no está disponible para: MODIFICAR, porque no está PENDIENTE")});
    EXPECT_EQ(f.modo(), MODO_CONSULTAR);
}

} // namespace prueba_selFAC_DEVOLUCION

namespace prueba_selFAC_DEVOLUCION {

// The applicable total stands beside the document total at the frame's foot, left of Aceptar and
// Cancelar, on every tab but its own, where it takes the document total's place; a tab shown puts
// the focus on its first box: the goods' state on the lines, the invoice's series on the sales data.
TEST_F(FormaDevolucion, TotalAplicableYFocoPorPestana)
{
    Datos(Devolucion(1, 1) + Linea(1, "P1", 1));
    selFAC_DEVOLUCION f;
    f.Carga();
    f.resize(1100, 700);
    f.show();
    QApplication::setActiveWindow(&f);
    Selecciona_item(f.lista(), QStringLiteral("1"), 0, true, QString());
    f.Registros_ItemClick();
    auto* documento = f.findChild<QLabel*>(QStringLiteral("MONTO_TOTAL"));
    auto* aplicado = f.findChild<QLabel*>(QStringLiteral("TOTAL_APLICADO"));
    auto* lblAplicado = f.findChild<QLabel*>(QStringLiteral("lblTOTAL_APLICADO"));
    ASSERT_NE(documento, nullptr);
    ASSERT_NE(aplicado, nullptr);
    ASSERT_NE(lblAplicado, nullptr);
    EXPECT_EQ(lblAplicado->text(), QStringLiteral("TOTAL Aplicable :"));
    EXPECT_EQ(aplicado->text().remove(QLatin1Char(',')),
              Valor(QStringLiteral("SELECT round(TOTAL_APLICADO, 2) FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 1")));
    // Seen from the form: the frame's foot stays under its scrolled part, beside it.
    const auto rect = [&f](QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
    QTabWidget* t = f.pestanas().tabs();
    auto* desplaza = f.findChild<QScrollArea*>(QStringLiteral("desplazaMantenimiento"));
    ASSERT_NE(desplaza, nullptr);
    const QRect visible = rect(desplaza->viewport());
    const int aplicable = t->count() - 1;
    ASSERT_EQ(t->tabText(aplicable), QStringLiteral("(F10) Valor aplicable"));
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        SCOPED_TRACE(t->tabText(i).toStdString());
        t->setCurrentIndex(i);
        QApplication::processEvents();
        const QRect botones = rect(f.botones());
        EXPECT_TRUE(aplicado->isVisible());
        EXPECT_GE(rect(aplicado).top(), std::min(rect(t).bottom(), visible.bottom()));  // under the tabs in sight
        EXPECT_LE(rect(aplicado).right(), botones.left());             // never under Aceptar and Cancelar
        EXPECT_EQ(documento->isVisible(), i != aplicable);
        if (i != aplicable)
            EXPECT_LT(rect(documento).right(), rect(aplicado).left());  // beside the document total
    }
    f.Opciones_click(QStringLiteral("Agregar"));
    ASSERT_EQ(f.modo(), MODO_AGREGAR);
    t->setCurrentIndex(f.indice_devolucion(selFAC_DEVOLUCION::DEV_MERCADERIA));
    EXPECT_EQ(QApplication::focusWidget(), f.estadoMercaderia());
    t->setCurrentIndex(f.indice_devolucion(selFAC_DEVOLUCION::DEV_VENTA));
    EXPECT_EQ(QApplication::focusWidget(), f.facturaSerie());
    EXPECT_TRUE(Errores().isEmpty()) << Errores().toStdString();
}

} // namespace prueba_selFAC_DEVOLUCION
