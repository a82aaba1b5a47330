// The main window of QEV_IN: its bands, menus and tool table, the tools of forms not built yet, which
// tools work without a company or need a branch, the lock while an inventory document is open, and
// the start of QEV_GN.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QToolButton>

#include "Barra_opciones.h"
#include "Catalogo_iconos.h"
#include "ComboSelector.h"
#include "Inicio_sistema.h"
#include "Mensajes.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmMenu_IN.h"

namespace prueba_frmMenu_IN {

namespace {

// Compared whole with the recorded errors, so a change of wording in the window must be repeated
// here.
const QString SIN_EMPRESA = QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, por lo que NO podrá "
                                           "efectuar ninguna operación hasta seleccionar alguna.");
// Only the start of the message: it ends after the colon and each case adds the tool's caption.
// For B_TRASLADO_IN that is the tool's own "Recepción traslados", not the longer text of its menu
// entry.
const QString SIN_SUCURSAL = QStringLiteral("Se detectó que usted no ha seleccionado sucursal de trabajo, por lo que NO "
                                            "podrá utilizar la opción: ");

// The window with stand-ins for the forms its tools open, and QEV_GN started by pretence.
class MenuIN : public frmMenu_IN {
public:
    // Registers a plain widget for each form named in the tool table, so a click opens a window
    // without building the real form. The tests then find the widget through Forma_cargada by the
    // same name.
    MenuIN()
    {
        for (const FormaHerramienta& f : Tabla_QEV_IN().formas) {
            // Captured by value below: the factory runs on a later click, when the loop and its
            // variables are gone.
            const QString nombre = f.forma;
            Registra_fabrica(nombre, [nombre] {
                auto* w = new QWidget;
                w->setObjectName(nombre);
                return w;
            });
        }
    }
    // Path handed back by Programa_QEV_GN; it stays empty until a test sets it.
    QString programa;
    // Number of starts asked of this window, counted from zero for each new window.
    int arranques = 0;

protected:
    QString Programa_QEV_GN() const override { return programa; }
    // Counts the request and reports success without running a process, so a test can check the
    // start of QEV_GN by its count alone.
    bool Arranca_programa(const QString&, const QProcessEnvironment&) override
    {
        ++arranques;
        return true;
    }
};

class PruebaMenuIN : public PruebaVentanaPrincipal {
protected:
    // TRUNCATE with CASCADE also empties the tables that refer to GN_EMPRESA, so each test begins
    // with company E01 and its single branch S1. A failed ASSERT_TRUE here stops the test before
    // its body runs.
    void SetUp() override
    {
        Inicia(QStringLiteral("QEV_IN"), QStringLiteral("Inventario"));
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Norte');")));
    }
};

} // namespace

TEST_F(PruebaMenuIN, BandasMenusYHerramientas)
{
    frmMenu_IN menu;
    Barra_opciones* barra = menu.barraOpciones();
    // List equality also compares positions, so this fixes the order of the bands as well as their
    // names.
    EXPECT_EQ(barra->grupos(), (QStringList{QStringLiteral("TB_INVADM"), QStringLiteral("TB_INVOPE"), QStringLiteral("TB_INVC_R"),
                                            QStringLiteral("TB_PERSONALIZAR"), QStringLiteral("TB_HERRAMIENTA")}));
    EXPECT_EQ(barra->tituloGrupo(QStringLiteral("TB_INVADM")), QStringLiteral("Administración"));
    // Index 0 is TB_INVADM, the first group in the list above. Only the count and both ends are
    // checked here; the test that opens the catalogues names ten tools with the same first and
    // last.
    const QStringList administracion = Botones(barra, 0);
    EXPECT_EQ(administracion.size(), 10);
    EXPECT_EQ(administracion.first(), QStringLiteral("B_COMPONENTE"));
    EXPECT_EQ(administracion.last(), QStringLiteral("B_PRECIO"));
    EXPECT_EQ(menu.findChild<QDockWidget*>(QStringLiteral("TB_MODULOS"))->windowTitle(), QStringLiteral("Módulos"));

    EXPECT_EQ(Menus(menu), (QStringList{QStringLiteral("&Generales"), QStringLiteral("&Inventario"),
                                        QStringLiteral("Pers&onalizar"), QStringLiteral("&Herramientas"),
                                        QStringLiteral("&Ventanas")}));
    EXPECT_EQ(Claves(menu.findChild<QMenu*>(QStringLiteral("PM_INVENTARIO"))->actions()),
              (QStringList{QStringLiteral("B_INVADM"), QStringLiteral("B_INVOPE"), QStringLiteral("B_INVC_R")}));
    EXPECT_EQ(Claves(menu.findChild<QMenu*>(QStringLiteral("PM_INVC_R"))->actions()),
              (QStringList{QStringLiteral("B_CON_PROD"), QStringLiteral("B_PRESUC"), QStringLiteral("B_KARDEX"),
                           QStringLiteral("B_VALINV")}));
    // The operations menu names the transfer reception in full; the band keeps its short caption.
    QStringList operacion;
    for (QAction* a : menu.findChild<QMenu*>(QStringLiteral("PM_INVOPE"))->actions())
        if (!a->isSeparator())
            operacion << a->text();
    EXPECT_EQ(operacion, (QStringList{QStringLiteral("Movimientos"), QStringLiteral("Ingresos con costo"),
                                      QStringLiteral("Salida de traslados"), QStringLiteral("Recepción de traslados"),
                                      QStringLiteral("Toma física")}));
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_TRASLADO_IN"))->text(), QStringLiteral("Recepción traslados"));
    // The product inquiry is built: its tool and the menu's twin are enabled, with the tool's own tooltip.
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_CON_PROD"))->toolTip(),
              QStringLiteral("Información general, existencias, movimientos, precios, etc."));
    // The entry is taken by its position in PM_INVC_R because it carries the tool's key as its
    // object name, so the name alone does not tell the two apart. Position 0 agrees with the list
    // of keys checked above.
    QAction* gemela = menu.findChild<QMenu*>(QStringLiteral("PM_INVC_R"))->actions().at(0);
    EXPECT_EQ(gemela->objectName(), QStringLiteral("B_CON_PROD"));
    EXPECT_TRUE(gemela->isEnabled());

    // No slider; the serial port of label printing.
    EXPECT_EQ(menu.Visualiza_Regs(), nullptr);
    EXPECT_NE(menu.Comm_Ctrl(), nullptr);
}

TEST_F(PruebaMenuIN, CadaHerramientaConSuForma)
{
    frmMenu_IN menu;
    Herramientas_con_su_forma(menu, Tabla_QEV_IN());
    // The key is streamed into the failure message because one expectation serves the whole loop.
    for (const char* clave : {"B_FOPC", "B_FWRK", "B_TITMENU", "B_TITOPC", "B_ABOUT", "MB_GENERAL", "MB_SALIR"})
        EXPECT_TRUE(menu.herramienta(QLatin1String(clave))->isEnabled()) << clave;
}

TEST_F(PruebaMenuIN, EmpresaYSucursalPorHerramienta)
{
    // One click on one tool under a given selection, with the outcome expected from it.
    struct Caso {
        const char* clave;
        bool conEmpresa, conSucursal;
        QString mensaje;        // the error shown, empty for none
        const char* forma;      // the form opened, or nullptr
    };
    // The cases work by contrast. B_BODEGA is refused without a company but opens without a
    // branch, while B_MOVIMIENTO needs both. Even B_ABOUT and B_FOPC are refused without a
    // company, whereas MB_GENERAL passes with neither.
    const QList<Caso> casos = {
        {"B_ABOUT", false, false, SIN_EMPRESA, nullptr},
        {"B_FOPC", false, false, SIN_EMPRESA, nullptr},
        {"B_BODEGA", false, false, SIN_EMPRESA, nullptr},
        {"MB_GENERAL", false, false, QString(), nullptr},
        {"B_MOVIMIENTO", true, false, SIN_SUCURSAL + QStringLiteral("Movimientos"), nullptr},
        {"B_TRASLADO_IN", true, false, SIN_SUCURSAL + QStringLiteral("Recepción traslados"), nullptr},
        {"B_BODEGA", true, false, QString(), "selBODEGA"},
        {"B_MOVIMIENTO", true, true, QString(), "selMOVIMIENTO"},
    };
    QTemporaryDir carpeta;
    for (const Caso& c : casos) {
        // A new window for each case, so that neither the cleared selectors, the open forms nor
        // the count of starts carry over to the next one.
        MenuIN menu;
        menu.programa = QCoreApplication::applicationFilePath();   // any existing file
        Abre_menu(menu);
        // The selections are cleared after Abre_menu because opening leaves a company and a branch
        // chosen: the last case opens selMOVIMIENTO though nothing is selected here.
        if (!c.conEmpresa)
            Sin_seleccion(menu.selectorEmpresa());
        if (!c.conSucursal)
            Sin_seleccion(menu.selectorSucursal());
        // Drops whatever was recorded while opening and clearing the selectors, so the comparison
        // below sees only what the click shows.
        guion().limpia();
        menu.Herramienta_click(QLatin1String(c.clave));
        // An empty mensaje stands for an empty list of errors, not for a list holding one empty
        // text.
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje})
            << c.clave;
        EXPECT_EQ(menu.Forma_cargada(QLatin1String(c.forma ? c.forma : "")) != nullptr, c.forma != nullptr) << c.clave;
        if (QLatin1String(c.clave) == QLatin1String("MB_GENERAL"))
            EXPECT_EQ(menu.arranques, 1);
    }

    // MB_SALIR closes without a company, after its question.
    MenuIN menu;
    Abre_menu(menu);
    Sin_seleccion(menu.selectorEmpresa());
    guion().limpia();
    // Answered with No. The question itself proves that the tool got past the company check, and
    // the empty list of errors confirms it.
    guion().confirmaciones = {RESPUESTA_NO};
    menu.Herramienta_click(QStringLiteral("MB_SALIR"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de salir del sistema?")});
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty());
}

TEST_F(PruebaMenuIN, DocumentosBloqueanLosSelectores)
{
    MenuIN menu;
    Abre_menu(menu);
    // Closes one loaded form by way of its parent, the window that holds it in the work area. The
    // form must be loaded, since the result of Forma_cargada is used directly. No event loop runs
    // in the test, so the pending deletions are delivered by hand; until then the closed form
    // could still exist.
    auto cierra = [&menu](const char* forma) {
        menu.Forma_cargada(QLatin1String(forma))->parentWidget()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Each of the five documents locks; a catalogue does not.
    for (const char* clave : {"B_MOVIMIENTO", "B_INGRESO", "B_TRASLADO_OUT", "B_TRASLADO_IN", "B_TOMAFISICA"}) {
        menu.Herramienta_click(QLatin1String(clave));
        EXPECT_FALSE(menu.selectorEmpresa()->isEnabled()) << clave;
        EXPECT_FALSE(menu.selectorSucursal()->isEnabled()) << clave;
        // The loaded forms include the menu itself, which is skipped: it is a top-level window, so
        // its parentWidget is null.
        for (QWidget* f : menu.Formas_cargadas())
            if (f != &menu)
                f->parentWidget()->close();
        // Completes the deletions before the selectors are read, and leaves no document open to
        // hold the lock for the next key.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(menu.selectorEmpresa()->isEnabled()) << clave;
    }
    menu.Herramienta_click(QStringLiteral("B_MARCA"));
    // The second click must reuse the window of the first, hence one subwindow below. That window
    // stays open to the end of the test and counts in the last check.
    menu.Herramienta_click(QStringLiteral("B_MARCA"));
    EXPECT_TRUE(menu.selectorEmpresa()->isEnabled());
    EXPECT_EQ(menu.areaTrabajo()->subWindowList().size(), 1);

    // With two open, closing one keeps the lock; closing the other frees both selectors.
    menu.Herramienta_click(QStringLiteral("B_MOVIMIENTO"));
    // The lock has to follow the documents still open, not the latest one closed: after selINGRESO
    // goes, selMOVIMIENTO alone must hold it.
    menu.Herramienta_click(QStringLiteral("B_INGRESO"));
    cierra("selINGRESO");
    EXPECT_FALSE(menu.selectorEmpresa()->isEnabled());
    cierra("selMOVIMIENTO");
    EXPECT_TRUE(menu.selectorEmpresa()->isEnabled());
    EXPECT_TRUE(menu.selectorSucursal()->isEnabled());

    // The menu entry with its own caption opens the same form.
    menu.findChild<QMenu*>(QStringLiteral("PM_INVOPE"))->actions().at(3)->trigger();
    // Position 3 is taken from the raw list of actions, where separators count too. A separator or
    // a new entry placed before the reception would make the trigger above open another form.
    EXPECT_NE(menu.Forma_cargada(QStringLiteral("selTRASLADO_IN")), nullptr);
    cierra("selTRASLADO_IN");

    // The product inquiry opens a new window at each click.
    menu.Herramienta_click(QStringLiteral("B_CON_PROD"));
    menu.Herramienta_click(QStringLiteral("B_CON_PROD"));
    // Three windows: the B_MARCA one opened earlier and the two inquiries. The documents have all
    // been closed by now.
    EXPECT_EQ(menu.areaTrabajo()->subWindowList().size(), 3);
}

// Uses TEST without the fixture, as the icons are asked for by key alone and need neither a window
// nor the database.
TEST(IconosIN, UnIconoPorHerramienta)
{
    for (const Herramienta& h : Tabla_QEV_IN().herramientas)
        EXPECT_FALSE(Icono(h.clave).isNull()) << h.clave.toStdString();
    EXPECT_FALSE(Icono(QStringLiteral("CUSTOM7")).isNull());
}

// Here the real forms open, so they need real data. The script runs as superuser, hence the GRANT
// that lets the two roles read GN_COLOR, and IF NOT EXISTS leaves a table already there as it is.
// The rows must be in place before the forms are opened.
TEST_F(PruebaMenuIN, LosCatalogosAbrenDesdeSusHerramientas)
{
    // The standard colours come with the commercial catalogues; a stand-in where they are not built.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS GN_COLOR (CODIGO_EMPRESA char(5) NOT NULL, CODIGO_COLOR_STD char(5) NOT NULL,"
        " DESCRIPCION_COLOR_STD varchar(80) NOT NULL, ESTADO_COLOR_STD char(1) NOT NULL DEFAULT 'A',"
        " PRIMARY KEY (CODIGO_EMPRESA, CODIGO_COLOR_STD));"
        "GRANT SELECT ON GN_COLOR TO qev_usuarios, qev_administradores;"
        // The price lists need the company's base currency.
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
        " VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1);"
        "INSERT INTO GN_PARAMETRO VALUES ('E01', 'GTQ', 'GTQ');")));
    frmMenu_IN menu;
    Abre_menu(menu);
    const QStringList claves{QStringLiteral("B_COMPONENTE"), QStringLiteral("B_TPOSUBCODIGO"), QStringLiteral("B_TPOINGRESO"),
                             QStringLiteral("B_TIPOMOVPROD"), QStringLiteral("B_TPOPROD"), QStringLiteral("B_BODEGA"),
                             QStringLiteral("B_MARCA"), QStringLiteral("B_FAMILIA"), QStringLiteral("B_PRODUCTO"),
                             QStringLiteral("B_PRECIO")};
    for (const QString& clave : claves) {
        EXPECT_TRUE(menu.herramienta(clave)->isEnabled()) << clave.toStdString();
        menu.Herramienta_click(clave);
    }
    // Nothing is closed in the loop, so ten keys must leave ten windows: a tool that opened
    // nothing, or shared another's window, would lower the count.
    EXPECT_EQ(menu.areaTrabajo()->subWindowList().size(), claves.size());
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
}

} // namespace prueba_frmMenu_IN
