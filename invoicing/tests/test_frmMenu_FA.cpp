/*
 * Checks the main window of the invoicing program: its option bands and menus, an icon and a form
 * for its tools, and how the chosen company and branch govern what opens. The fixture leaves a
 * single company without branches, and the tests that need more add it before creating the menu.
 * Tests then press tools by key, as a click would, and look at the windows opened and at the
 * messages kept by the scripted answers. Answers and dialog handlers have to be queued before the
 * step that asks for them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QSettings>
#include <QToolButton>

#include "Barra_opciones.h"
#include "Catalogo_iconos.h"
#include "ComboSelector.h"
#include "Estadisticas_FA.h"
#include "Inicio_sistema.h"
#include "Mensajes.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmAcerca_de.h"
#include "frmMenu_FA.h"

namespace prueba_frmMenu_FA {

namespace {
// Fixture that starts the program's session and leaves the database with one company.
class MenuFA : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        Inicia(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas"));
        // The cascade also empties the tables that refer to the company, so nothing from another
        // test remains. E01 gets no branch, which SucursalSoloParaLasHerramientasDeSucursal
        // depends on.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1');")));
    }
};
} // namespace

TEST_F(MenuFA, BandasYGrupos)
{
    frmMenu_FA menu;
    Barra_opciones* barra = menu.barraOpciones();
    EXPECT_EQ(barra->grupos(), (QStringList{QStringLiteral("TB_FACADM"), QStringLiteral("TB_FACOPE"), QStringLiteral("TB_FACC_R"),
                                            QStringLiteral("TB_PERSONALIZAR"), QStringLiteral("TB_HERRAMIENTA")}));
    EXPECT_EQ(barra->tituloGrupo(QStringLiteral("TB_FACC_R")), QStringLiteral("Consultas y reportes"));
    // Groups count from 0 here, so 1 is TB_FACOPE, the second of the list above.
    const QStringList operacion = Botones(barra, 1);
    EXPECT_EQ(operacion, (QStringList{QStringLiteral("B_REG_VTA"), QStringLiteral("B_COTIZA"), QStringLiteral("B_PEDIDO"),
                                      QStringLiteral("B_FACTURA"), QStringLiteral("B_DEVOLUCION")}));
    EXPECT_EQ(menu.findChild<QDockWidget*>(QStringLiteral("TB_MODULOS"))->windowTitle(), QStringLiteral("Módulos"));

    EXPECT_EQ(Menus(menu), (QStringList{QStringLiteral("&Generales"), QStringLiteral("&Facturación"),
                                        QStringLiteral("Pers&onalizar"), QStringLiteral("&Herramientas"),
                                        QStringLiteral("&Ventanas")}));
    auto* consultas = menu.findChild<QMenu*>(QStringLiteral("PM_FACC_R"));
    ASSERT_NE(consultas, nullptr);
    // Only the number of entries is checked, so adding or removing a query or report means
    // changing this 11.
    EXPECT_EQ(Claves(consultas->actions()).size(), 11);
    EXPECT_EQ(Claves(menu.findChild<QMenu*>(QStringLiteral("PM_FACTURACION"))->actions()),
              (QStringList{QStringLiteral("B_FACADM"), QStringLiteral("B_FACOPE"), QStringLiteral("B_FACC_R")}));
    EXPECT_EQ(Claves(menu.findChild<QMenu*>(QStringLiteral("PM_VENTANAS"))->actions()),
              (QStringList{QStringLiteral("PM_HORIZONTAL"), QStringLiteral("PM_VERTICAL"), QStringLiteral("PM_CASCADA")}));

    // Option button and menu entry are one and the same tool.
    QAction* factura = menu.herramienta(QStringLiteral("B_FACTURA"));
    // contains compares pointers: the menu holds the very action that herramienta returns, so a
    // change of its text, icon or enabled state shows in both places.
    EXPECT_TRUE(menu.findChild<QMenu*>(QStringLiteral("PM_FACOPE"))->actions().contains(factura));
    EXPECT_EQ(factura->text(), QStringLiteral("Facturas"));
    EXPECT_FALSE(factura->icon().isNull());
    EXPECT_EQ(menu.selectorEmpresa()->toolTip(), QStringLiteral("Indica la empresa en la cual se efectúan las operaciones"));
}

// Needs neither the fixture nor a window. It walks the program's own tool table, so a tool added
// there without an icon fails here with its key in the message.
TEST(IconosFA, UnIconoPorHerramienta)
{
    for (const Herramienta& h : Tabla_QEV_FA().herramientas)
        EXPECT_FALSE(Icono(h.clave).isNull()) << h.clave.toStdString();
    // These keys are listed by hand, so a new one of this kind has to be added here to be checked.
    for (const char* clave : {"B_FOPC", "B_FWRK", "B_TITMENU", "B_TITOPC", "B_ABOUT", "MB_SALIR", "PM_HORIZONTAL",
                              "PM_VERTICAL", "PM_CASCADA"})
        EXPECT_FALSE(Icono(QLatin1String(clave)).isNull()) << clave;
}

TEST_F(MenuFA, CadaHerramientaConSuForma)
{
    frmMenu_FA menu;
    Herramientas_con_su_forma(menu, Tabla_QEV_FA());
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_SERIE"))->toolTip(), QStringLiteral("Series de documentos"));
    for (const char* clave : {"B_FOPC", "B_FWRK", "B_TITMENU", "B_TITOPC", "B_ABOUT", "MB_GENERAL", "MB_SALIR"})
        EXPECT_TRUE(menu.herramienta(QLatin1String(clave))->isEnabled()) << clave;
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_ABOUT"))->toolTip(),
              QStringLiteral("Información acerca del sistema y la empresa que lo creó"));
}

// With a company but no branch, a tool that needs a branch is refused with an error and the others
// open. The same test covers repeated clicks and the locking of the selectors.
TEST_F(MenuFA, SucursalSoloParaLasHerramientasDeSucursal)
{
    frmMenu_FA menu;
    for (const char* forma : {"selSERIE", "selFAC_DEVOLUCION", "selVENDEDOR", "pcrVENTA_SF", "pcrVENTA_FP"}) {
        const QString nombre = QLatin1String(forma);
        // Plain widgets named after the forms replace the real ones, so opening them needs no
        // data. The name is captured by copy because the menu calls the factory after this turn of
        // the loop has ended.
        menu.Registra_fabrica(nombre, [nombre] {
            auto* w = new QWidget;
            w->setObjectName(nombre);
            return w;
        });
    }
    Abre_menu(menu);
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    EXPECT_EQ(menu.ID_SUCURSAL(), QString());
    menu.Herramienta_click(QStringLiteral("B_SERIE"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que usted no ha seleccionado sucursal de trabajo, por lo que NO "
                                         "podrá utilizar la opción: Series")});
    menu.Herramienta_click(QStringLiteral("B_DEVOLUCION"));
    menu.Herramienta_click(QStringLiteral("B_VENDEDOR"));
    menu.Herramienta_click(QStringLiteral("B_SUC_FAM"));
    menu.Herramienta_click(QStringLiteral("B_SUC_FAM"));
    menu.Herramienta_click(QStringLiteral("B_MEJORES"));
    menu.Herramienta_click(QStringLiteral("B_MEJORES"));
    // The refused series adds no window. The return and the salespeople add one each, and the two
    // report tools, clicked twice, add two each: 1 + 1 + 2 + 2 = 6.
    EXPECT_EQ(menu.areaTrabajo()->subWindowList().size(), 6);
    // An open return locks the selectors; closing it frees them.
    EXPECT_FALSE(menu.selectorEmpresa()->isEnabled());
    // The form's parent is its subwindow in the work area, and that is what has to be closed.
    menu.Forma_cargada(QStringLiteral("selFAC_DEVOLUCION"))->parentWidget()->close();
    // No event loop runs in the test, so the deletion that closing leaves pending is carried out
    // here; the selectors are checked only after it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The other five windows are still open, which shows that they do not hold the lock.
    EXPECT_TRUE(menu.selectorEmpresa()->isEnabled());
    // The refusal of the series is the only message of the whole test.
    EXPECT_EQ(guion().mostrados.size(), 1);
}

// The payment breakdown opened on one company and the company changed in the main window: the
// currency list becomes the new company's, on its base currency, and so does what the routine and
// the reports receive.
TEST_F(MenuFA, DesgloseConLasMonedasDeLaEmpresaNueva)
{
    // The base currency is first in E01's list but second in E02's, so a window that merely went
    // back to the first item would show EUR and fail.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E02', 'Dos', '2');"
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
        " VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 8),"
        " ('E02', 'EUR', 'Euro', 'E', 9), ('E02', 'HNL', 'Lempira', 'L', 1);"
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E01', 'GTQ', 'USD'), ('E02', 'HNL', 'EUR');")));
    frmMenu_FA menu;
    Abre_menu(menu);
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    menu.Herramienta_click(QStringLiteral("B_DESGLOSE"));
    auto* desglose = qobject_cast<pcrDESGLOSE*>(menu.Forma_cargada(QStringLiteral("pcrDESGLOSE")));
    ASSERT_NE(desglose, nullptr);
    auto* moneda = desglose->findChild<QComboBox*>(QStringLiteral("MONEDA"));
    // Reads the list afresh on each call but from the same combo, so the window has to refill it
    // when the company changes, not replace it.
    const auto items = [moneda] {
        QStringList t;
        for (int i = 0; i < moneda->count(); ++i)
            t << moneda->itemText(i);
        return t;
    };
    EXPECT_EQ(items(), (QStringList{QStringLiteral("GTQ: Quetzal"), QStringLiteral("USD: Dólar")}));
    EXPECT_EQ(moneda->currentText(), QStringLiteral("GTQ: Quetzal"));

    // Companies are listed in order, so index 1 is E02.
    menu.selectorEmpresa()->setCurrentIndex(1);
    // Lets pending events run before looking at the open window, in case the change reaches it
    // through the queue.
    QApplication::processEvents();
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("E02"));
    EXPECT_EQ(items(), (QStringList{QStringLiteral("EUR: Euro"), QStringLiteral("HNL: Lempira")}));
    EXPECT_EQ(moneda->currentText(), QStringLiteral("HNL: Lempira"));
    // Position 0 is the company and position 2 the currency's code alone, without the description
    // shown in the list.
    EXPECT_EQ(desglose->Valores().value(0).toString(), QStringLiteral("E02"));
    EXPECT_EQ(desglose->Valores().value(2).toString(), QStringLiteral("HNL"));
    // The two sets of report parameters differ in form: set 1 carries the currency as the list
    // shows it, set 0 just its code. Both have to follow the new company.
    EXPECT_EQ(desglose->Param_Reporte(1).value(1), QStringLiteral("_moneda='HNL: Lempira'"));
    EXPECT_EQ(desglose->Param_Reporte(0).value(1), QStringLiteral("_moneda='HNL'"));
    EXPECT_EQ(desglose->Param_Reporte(0).value(4), QStringLiteral("_empresa='E02'"));
}

TEST_F(MenuFA, TituloAcercaDeYSalida)
{
    frmMenu_FA menu;
    Abre_menu(menu);
    // Only the two ends of the title are compared; what stands between the brackets is left
    // unchecked.
    EXPECT_TRUE(menu.windowTitle().endsWith(QStringLiteral("] - Facturación y estadísticas de ventas")));
    EXPECT_TRUE(menu.windowTitle().startsWith(QStringLiteral("QEV [")));

    QString visto;
    // The handler notes the dialog's name while it is open, since the dialog may no longer exist
    // after the click. Capturing by reference is sound because the click runs it before this
    // function ends.
    guion().modales = {[&visto](QDialog& d) { visto = d.objectName(); }};
    menu.Herramienta_click(QStringLiteral("B_ABOUT"));
    EXPECT_EQ(visto, QStringLiteral("frmAcerca_de"));

    // With "no" as the queued answer, the exit has to ask once and end nothing, so the count of
    // terminations stays at 0.
    guion().confirmaciones = {RESPUESTA_NO};
    menu.herramienta(QStringLiteral("MB_SALIR"))->trigger();
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de salir del sistema?")});
    EXPECT_EQ(guion().terminaciones, 0);
    // The layout file lies in the user's folder and carries the program's key in its name.
    EXPECT_EQ(menu.archivoDiseno(), Carpeta_usuario() + QStringLiteral("QEV_FA_AB.chg"));
}

} // namespace prueba_frmMenu_FA
