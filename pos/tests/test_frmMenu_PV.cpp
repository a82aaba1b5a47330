#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

#include "Barra_opciones.h"
#include "Catalogo_iconos.h"
#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "Manejo_SQL.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "Version_programa.h"
#include "frmMenu_PV.h"

namespace prueba_frmMenu_PV {

namespace {
const QString SIN_EMPRESA = QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, por lo que NO "
                                           "podrá efectuar ninguna operación hasta seleccionar alguna.");
const QStringList OPERACION{QStringLiteral("B_FACTURA"), QStringLiteral("B_VALE"), QStringLiteral("B_RECIBO"),
                            QStringLiteral("B_CUADRE")};

// A stand-in form that counts its refreshes.
class FormaRefrescable : public QWidget, public Refrescable {
    Q_OBJECT
    Q_INTERFACES(Refrescable)
public:
    // Starts at zero with each new form, so it holds the refreshes since that form was opened. The
    // tests compare exact counts, which also catches a refresh too many.
    int refrescos = 0;
    void Refresh_data() override { ++refrescos; }
};

class MenuPV : public PruebaVentanaPrincipal {
protected:
    // Leaves E01 with branch S01 but no user row and no point of sale. In that state even an
    // administrator gets no sale or till count tools, so tests that need them add the rows first.
    void SetUp() override
    {
        Inicia(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        Datos(QStringLiteral("TRUNCATE PV_PARAMETRO, PV_PUNTO_VENTA, PV_USUARIO;"
                             "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL,"
                             " NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
                             " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
                             " VALUES ('E01', 'Una', '1', 'S01', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');"));
        // Connects as administrator. Tests about a cashier call conecta again with their own login
        // before they build the menu.
        ASSERT_TRUE(conecta(BaseDatosPrueba::instancia().administrador(),
                            BaseDatosPrueba::instancia().contrasenaAdministrador(), QStringLiteral("QEV_PV")));
    }
    // Writes as superuser, apart from the program's own login, so it can change tables under an
    // open menu whatever that login's rights are. A failed ASSERT here leaves only this helper;
    // the calling test is marked as failed but goes on.
    static void Datos(const QString& sql)
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql, BaseDatosPrueba::instancia().punto_venta()));
    }

    // The code fills two columns, since %2 appears twice: CAJ01 also gives 'Resp CAJ01'. The
    // branch is S01 for every point. pc is the computer name that the menu compares with this
    // machine's.
    static void Punto(const QString& empresa, const QString& codigo, const QString& pc)
    {
        Datos(QStringLiteral("INSERT INTO PV_PUNTO_VENTA VALUES ('%1', 'S01', '%2', 'F', 'A', '%3', 'Resp %2')")
                  .arg(empresa, codigo, pc));
    }

    // Call it before the tool is used, since the factory is looked up by form name. The lambda
    // keeps its own copy of the name because it runs later, when the menu opens the form and the
    // loop variable is gone.
    static void Formas(frmMenu& menu, const QStringList& nombres)
    {
        for (const QString& nombre : nombres)
            menu.Registra_fabrica(nombre, [nombre] {
                auto* w = new FormaRefrescable;
                w->setObjectName(nombre);
                w->setWindowTitle(nombre);
                return w;
            });
    }

    // sendEvent delivers the event before it returns, so the effects can be checked on the next
    // line, and no real window focus is needed.
    static void Activa(frmMenu& menu)
    {
        QEvent evento(QEvent::WindowActivate);
        QApplication::sendEvent(&menu, &evento);
    }

    static bool Habilitada(frmMenu& menu, const QString& clave) { return menu.herramienta(clave)->isEnabled(); }
};
} // namespace

TEST_F(MenuPV, BandasSelectoresYHerramientas)
{
    frmMenu_PV menu;
    EXPECT_EQ(menu.barraOpciones()->grupos(),
              (QStringList{QStringLiteral("TB_PDVADM"), QStringLiteral("TM_PDVOPE"), QStringLiteral("TB_PDVC_R"),
                           QStringLiteral("TB_PERSONALIZAR"), QStringLiteral("TB_HERRAMIENTA")}));
    EXPECT_EQ(Menus(menu), (QStringList{QStringLiteral("(&F) Punto de venta"), QStringLiteral("Pers&onalizar"),
                                        QStringLiteral("&Herramientas"), QStringLiteral("&Ventanas")}));
    // QMenu::actions() also returns separators, so adding or removing one changes this count as a
    // tool would.
    EXPECT_EQ(menu.findChild<QMenu*>(QStringLiteral("PM_PDVADM"))->actions().size(), 16);
    // In this program the selector that selectorSucursal() returns lists points of sale, not
    // branches. The other tests use it in that sense, and read the branch from ID_SUCURSAL().
    EXPECT_EQ(menu.selectorSucursal()->objectName(), QStringLiteral("PUNTO_VENTA"));
    EXPECT_EQ(menu.findChild<QLabel*>(QStringLiteral("lblPUNTO_VENTA"))->text(), QStringLiteral("Punto de venta:"));
    EXPECT_EQ(menu.findChild<QToolBar*>(QStringLiteral("OpcEMPRESA"))->windowTitle(),
              QStringLiteral("Empresa administrada en el sistema"));
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_FACTURA")));   // the sale form
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_VALE")));      // the return vouchers
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_CUADRE")));    // the till count and its reprint
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_CUADRE_IMP")));
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_RECIBO")));    // the receipts and the sales by date
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_VENTAS")));
    // The section name carries the program version, so settings stored under one version are not
    // found under another.
    EXPECT_EQ(NSeccion(QStringLiteral("QEV"), QStringLiteral("2.35")), QStringLiteral("QEV [2.35] - Punto de Venta"));
    EXPECT_EQ(frmMenu_PV::Herramientas_catalogo().size(), 14);
    // Every catalogue tool opens its form: the twelve of the local catalogues and the two of the branch.
    for (const QString& clave : frmMenu_PV::Herramientas_catalogo())
        EXPECT_TRUE(Habilitada(menu, clave)) << clave.toStdString();
}

// Who may use the program and which operation tools they get, against this computer's point.
TEST_F(MenuPV, DerechosPorUsuarioYPunto)
{
    enum class Login { AdminConFila, AdminSinFila, Cajero, SinFila };
    enum class PC { Mayusculas, Minusculas, Ninguno };
    struct Caso {
        Login login;
        // Written as they are to PERMITE_PED, PERMITE_FAC and PERMITE_CUA, but only for the logins
        // that get a user row.
        int ped, fac, cua;
        PC pc;
        // Expected state of the tools: usuarios is B_USUARIO; venta is B_FACTURA and B_VALE;
        // cuadre is B_RECIBO, B_CUADRE and B_CUADRE_IMP.
        bool usuarios, venta, cuadre;
        int terminaciones;
    };
    // The rows follow three rules. The users tool depends on being administrator; the sale tools
    // need PED or FAC and a point for this computer; the till count needs CUA alone. The third row
    // shows the difference: with 0, 1, 1 and no point, the sale is off although FAC is 1, while
    // the till count stays on. An administrator without a row still gets in, but a cashier without
    // one ends the program.
    const QList<Caso> casos{
        {Login::AdminConFila, 1, 1, 1, PC::Mayusculas, true, true, true, 0},
        {Login::AdminConFila, 1, 0, 0, PC::Minusculas, true, true, false, 0},
        {Login::AdminConFila, 0, 1, 1, PC::Ninguno, true, false, true, 0},
        {Login::AdminSinFila, 0, 0, 0, PC::Mayusculas, true, false, false, 0},
        {Login::Cajero, 1, 0, 0, PC::Mayusculas, false, true, false, 0},
        {Login::Cajero, 0, 1, 1, PC::Minusculas, false, true, true, 0},
        {Login::Cajero, 0, 0, 1, PC::Mayusculas, false, false, true, 0},
        {Login::Cajero, 1, 1, 0, PC::Ninguno, false, false, false, 0},
        {Login::SinFila, 1, 1, 1, PC::Mayusculas, false, false, false, 1},
    };
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // Created once and shared by the cashier cases. The login name returned is the one to use
    // afterwards, in the user row, the connection and the expected message.
    const QString cajero = bd.creaLogin(QStringLiteral("caj"), {QStringLiteral("qev_pv_usuarios")}, QStringLiteral("clave"));
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << "caso " << n++);
        // The cases share one process, so the session and the recorded messages of the previous
        // case must go first; otherwise its program end would be counted again.
        sesion().reinicia();
        guion().limpia();
        const bool admin = c.login == Login::AdminConFila || c.login == Login::AdminSinFila;
        const QString login = admin ? bd.administrador() : cajero;
        // Removes the previous case's rows, so that a case without a user row or without a point
        // really has none.
        Datos(QStringLiteral("TRUNCATE PV_USUARIO, PV_PUNTO_VENTA"));
        // For the other two logins no row is stored, so the 1, 1, 1 of the last case has no
        // effect: the missing row decides.
        if (c.login == Login::AdminConFila || c.login == Login::Cajero)
            Datos(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED,"
                                 " PERMITE_FAC, PERMITE_CUA) VALUES ('%1', 'N', 'A', %2, %3, %4)")
                      .arg(login)
                      .arg(c.ped)
                      .arg(c.fac)
                      .arg(c.cua));
        // The stored name is forced to upper or lower case, and both must match this computer: the
        // comparison ignores case.
        if (c.pc != PC::Ninguno)
            Punto(QStringLiteral("E01"), QStringLiteral("CAJ01"),
                  c.pc == PC::Mayusculas ? Nombre_PC().toUpper() : Nombre_PC().toLower());
        ASSERT_TRUE(conecta(login, admin ? bd.contrasenaAdministrador() : QStringLiteral("clave"), QStringLiteral("QEV_PV")));

        frmMenu_PV menu;
        Formas(menu, {QStringLiteral("selUSUARIO_PV"), QStringLiteral("selPV_FACTURA"), QStringLiteral("selVALE_DEV_PV"),
                      QStringLiteral("selRECIBO_PV"), QStringLiteral("parCUADRE_PV")});
        Abre_menu(menu);
        EXPECT_EQ(guion().terminaciones, c.terminaciones);
        // When the program was told to end, the only thing left to check is the message with the
        // login. The tools are skipped because no rights were granted.
        if (c.terminaciones) {
            EXPECT_EQ(guion().textos(TipoMensaje::Error),
                      QStringList{QStringLiteral("No se encontró la información del usuario: ") + login
                                  + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA.")});
            // The menu is destroyed when this iteration ends, so the global main window pointer is
            // cleared first and cannot be left pointing at it in the next case.
            formaPrincipal() = nullptr;
            continue;
        }
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Habilitada(menu, QStringLiteral("B_USUARIO")), c.usuarios);
        EXPECT_EQ(Habilitada(menu, QStringLiteral("B_FACTURA")), c.venta);
        EXPECT_EQ(Habilitada(menu, QStringLiteral("B_VALE")), c.venta);
        EXPECT_EQ(Habilitada(menu, QStringLiteral("B_RECIBO")), c.cuadre);
        EXPECT_EQ(Habilitada(menu, QStringLiteral("B_CUADRE")), c.cuadre);
        EXPECT_EQ(Habilitada(menu, QStringLiteral("B_CUADRE_IMP")), c.cuadre);
        // A computer without a point leaves only this code empty; the company and branch below are
        // still selected.
        EXPECT_EQ(menu.ID_PUNTO_VENTA(), c.pc == PC::Ninguno ? QString() : QStringLiteral("CAJ01"));
        EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
        EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("S01"));
        formaPrincipal() = nullptr;
    }
}

// A user row deleted while the program runs ends it at the next activation.
TEST_F(MenuPV, UsuarioBorradoTerminaEnLaSiguienteActivacion)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString cajero = bd.creaLogin(QStringLiteral("cab"), {QStringLiteral("qev_pv_usuarios")}, QStringLiteral("clave"));
    // No permission columns are given: the existence of the row is enough to start the program,
    // and only its removal matters here.
    Datos(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'N', 'A')").arg(cajero));
    ASSERT_TRUE(conecta(cajero, QStringLiteral("clave"), QStringLiteral("QEV_PV")));
    frmMenu_PV menu;
    Abre_menu(menu);
    EXPECT_EQ(guion().terminaciones, 0);
    Datos(QStringLiteral("DELETE FROM PV_USUARIO"));
    Activa(menu);
    // guion() counts the request to end instead of carrying it out, so the test can go on. The
    // count moves from 0 to 1 because the activation looks the user up again.
    EXPECT_EQ(guion().terminaciones, 1);
}

// The flags: read from the point-of-sale section, written back, "SNC" switching the catalogue tools.
TEST_F(MenuPV, BanderasYSincronizacion)
{
    frmMenu_PV menu;
    const QStringList catalogos{QStringLiteral("selSUCURSAL_PV"), QStringLiteral("selSERIE_PV"),
                                QStringLiteral("selUSUARIO_PV"), QStringLiteral("manPARAM_PV")};
    Formas(menu, catalogos);
    // Without arguments it names the running program's own section, the one the menu reads, so
    // values stored here reach the menu.
    const QString seccion = NSeccion();
    EXPECT_TRUE(seccion.endsWith(QStringLiteral("] - Punto de Venta")));
    struct Caso {
        QString guardado;   // "" = no key
        bool valor;
        QString escrito;
    };
    // Three starting points: no key, "True" and "False". A missing key counts as false and is also
    // created: after the getters run, the store holds "False" where there was nothing.
    for (const Caso& c : QList<Caso>{{QString(), false, QStringLiteral("False")},
                                     {QStringLiteral("True"), true, QStringLiteral("True")},
                                     {QStringLiteral("False"), false, QStringLiteral("False")}}) {
        // Clears the keys the previous case wrote; otherwise the getters would never meet a
        // missing one after the first pass.
        Almacen_usuario()->clear();
        for (const char* clave : {"HFF", "RIF", "ULT"})
            if (!c.guardado.isEmpty())
                Graba_config(seccion, QLatin1String(clave), c.guardado);
        EXPECT_EQ(menu.Habilita_Fecha(), c.valor);
        EXPECT_EQ(menu.Reimprime_Factura(), c.valor);
        EXPECT_EQ(menu.Maneja_ULT(), c.valor);
        for (const char* clave : {"HFF", "RIF", "ULT"})
            EXPECT_EQ(Lee_config(seccion, QLatin1String(clave)).toString(), c.escrito);
    }
    // Opened only now, when the last clear() has left no SNC key, so the series and branch tools
    // start enabled.
    Abre_menu(menu);
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_SERIE")));
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_SUCURSAL")));
    // Stored behind the menu's back; the tools change only when the activation reads it. Series
    // and branches go off, while users and parameters stay available.
    Graba_config(seccion, QStringLiteral("SNC"), QStringLiteral("True"));
    Activa(menu);
    EXPECT_FALSE(Habilitada(menu, QStringLiteral("B_SERIE")));
    EXPECT_FALSE(Habilitada(menu, QStringLiteral("B_SUCURSAL")));
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_USUARIO")));
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_PARAMETRO")));
    Graba_config(seccion, QStringLiteral("SNC"), QStringLiteral("False"));
    // No activation is sent this time: asking Existe_Sync() reads the flag again and switches the
    // tools back on by itself.
    EXPECT_FALSE(menu.Existe_Sync());
    EXPECT_TRUE(Habilitada(menu, QStringLiteral("B_SERIE")));
}

// Without a company every tool but "Parámetros" and the exit answers with the message.
TEST_F(MenuPV, SinEmpresaSoloParametrosYSalir)
{
    Datos(QStringLiteral("TRUNCATE PV_PARAMETRO"));
    frmMenu_PV menu;
    Formas(menu, {QStringLiteral("manPARAM_PV"), QStringLiteral("selSERIE_PV"), QStringLiteral("selUSUARIO_PV")});
    Abre_menu(menu);
    EXPECT_EQ(menu.ID_EMPRESA(), QString());
    EXPECT_EQ(menu.ID_SUCURSAL(), QString());
    // The keys go beyond the catalogues to window arrangement and the about box, since the check
    // comes before whatever the tool does.
    for (const char* clave : {"B_SERIE", "B_USUARIO", "PM_CASCADA", "B_ABOUT", "B_FWRK"}) {
        // Cleared for each key, so the comparison with a one-element list proves that the click
        // gave exactly one error.
        guion().limpia();
        menu.Herramienta_click(QLatin1String(clave));
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{SIN_EMPRESA}) << clave;
    }
    // The refusal must also stop the form from being opened, not just show the message.
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("selSERIE_PV")), nullptr);
    guion().limpia();
    // Parameters must stay reachable, because that is where the first company is entered; blocking
    // it too would leave no way out of this state.
    menu.Herramienta_click(QStringLiteral("B_PARAMETRO"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_NE(menu.Forma_cargada(QStringLiteral("manPARAM_PV")), nullptr);
    // A company added meanwhile (as by the parameters form) is listed at the refill.
    Datos(QStringLiteral("INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL,"
                         " NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
                         " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
                         " VALUES ('NUE', 'Nueva', '1', 'S09', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N')"));
    // With nothing selected before, the refill takes the first company listed and its branch along
    // with it, without waiting for an activation.
    menu.Llena_empresas();
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("NUE"));
    EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("S09"));
}

// Only the sale form locks the selectors.
TEST_F(MenuPV, SoloLaFacturaBloqueaLosSelectores)
{
    // An administrator without a user row gets no sale tools, so the row with its permissions and
    // the point added next are both needed before B_FACTURA can open anything.
    Datos(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC,"
                         " PERMITE_CUA) VALUES ('%1', 'N', 'A', 1, 1, 1)")
              .arg(BaseDatosPrueba::instancia().administrador()));
    Punto(QStringLiteral("E01"), QStringLiteral("CAJ01"), Nombre_PC());
    frmMenu_PV menu;
    Formas(menu, {QStringLiteral("selPV_FACTURA"), QStringLiteral("selVALE_DEV_PV")});
    Abre_menu(menu);
    // Opened first as the contrast: the vouchers form leaves the company selector usable, so the
    // lock seen afterwards comes from the sale form.
    menu.Herramienta_click(QStringLiteral("B_VALE"));
    EXPECT_TRUE(menu.selectorEmpresa()->isEnabled());
    menu.Herramienta_click(QStringLiteral("B_FACTURA"));
    EXPECT_FALSE(menu.selectorEmpresa()->isEnabled());
    EXPECT_FALSE(menu.selectorSucursal()->isEnabled());
    // Here the call gives the selector back, although the sale form is not deleted until the next
    // step.
    menu.Bloquea_EMPPDV(QStringLiteral("selPV_FACTURA"));
    EXPECT_TRUE(menu.selectorSucursal()->isEnabled());
    // Removing the form must leave the company selector usable too, with no lock remaining.
    delete menu.Forma_cargada(QStringLiteral("selPV_FACTURA"));
    EXPECT_TRUE(menu.selectorEmpresa()->isEnabled());
}

// The user's company and point stay over activations while listed; a company change reads branch
// and points at once and refreshes the open forms. Nothing is remembered in the settings.
TEST_F(MenuPV, SeleccionesEntreActivaciones)
{
    Datos(QStringLiteral("INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL,"
                         " NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
                         " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
                         " VALUES ('E02', 'Dos', '2', 'S02', 'Otra', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N')"));
    // E01 gets two points for this computer, one stored in lower case, and E02 gets one, plus
    // OTRA1 on another machine. Hence the counts below: 2 for E01, and 1 for E02 because OTRA1 is
    // left out.
    Punto(QStringLiteral("E01"), QStringLiteral("CAJ01"), Nombre_PC());
    Punto(QStringLiteral("E01"), QStringLiteral("CAJ02"), Nombre_PC().toLower());
    Punto(QStringLiteral("E02"), QStringLiteral("CAJ09"), Nombre_PC());
    Punto(QStringLiteral("E02"), QStringLiteral("OTRA1"), QStringLiteral("OTRO-EQUIPO"));
    frmMenu_PV menu;
    Formas(menu, {QStringLiteral("selSERIE_PV")});
    Abre_menu(menu);
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    EXPECT_EQ(menu.selectorSucursal()->count(), 2);
    // Picks the second point on purpose: if the activation simply went back to the first of the
    // list, CAJ01 would show up.
    menu.selectorSucursal()->seleccionaCodigo(QStringLiteral("CAJ02"));
    Activa(menu);
    EXPECT_EQ(menu.ID_PUNTO_VENTA(), QStringLiteral("CAJ02"));

    menu.Herramienta_click(QStringLiteral("B_SERIE"));
    auto* forma = qobject_cast<FormaRefrescable*>(menu.Forma_cargada(QStringLiteral("selSERIE_PV")));
    ASSERT_NE(forma, nullptr);
    // Choosing the company acts at once, with no activation: one refresh of the open form, then
    // the branch and points of E02.
    menu.selectorEmpresa()->seleccionaCodigo(QStringLiteral("E02"));
    EXPECT_EQ(forma->refrescos, 1);
    EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("S02"));
    EXPECT_EQ(menu.selectorSucursal()->count(), 1);
    EXPECT_EQ(menu.ID_PUNTO_VENTA(), QStringLiteral("CAJ09"));
    Activa(menu);
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E02"));
    // Still 1: an activation that finds the same company listed reads the lists again but does not
    // disturb the open forms.
    EXPECT_EQ(forma->refrescos, 1);
    // A company no longer listed gives way to the first one, and the forms refresh.
    Datos(QStringLiteral("DELETE FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = 'E02'"));
    Activa(menu);
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("S01"));
    // The second refresh comes from the forced change back to E01, which the forms must follow
    // just as they follow one made by the user.
    EXPECT_EQ(forma->refrescos, 2);
    EXPECT_TRUE(Almacen_usuario()->childGroups().filter(QStringLiteral("frmMenu")).isEmpty());
}

} // namespace prueba_frmMenu_PV

#include "test_frmMenu_PV.moc"

namespace prueba_frmMenu_PV {

// An activation in the middle of a save (a message closed) leaves the selectors alone.
TEST_F(MenuPV, ActivacionDuranteUnaTransaccion)
{
    frmMenu_PV menu;
    Abre_menu(menu);
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    ASSERT_TRUE(Inicia_transaccion());
    // The division by zero is meant to fail. PostgreSQL then rejects every further statement until
    // the rollback, so an activation that tried to read the companies now would get errors and
    // could lose the selection.
    ASSERT_FALSE(Sentencia_ligada({QStringLiteral("Select 1/0")}).ejecuta());
    // Forgets what the failed statement may have reported, so that a message found below can only
    // come from the activation.
    guion().limpia();
    Activa(menu);
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    // Ends the aborted transaction, so the connection accepts statements again.
    ASSERT_TRUE(Revierte_transaccion());
}

// A plain TEST without the fixture, since it needs neither the database nor a window.
TEST(IconosPV, UnIconoPorHerramienta)
{
    // Walks the program's own tool table, so a tool added there without an icon fails here and is
    // named by its key.
    for (const Herramienta& h : Tabla_QEV_PV().herramientas)
        EXPECT_FALSE(Icono(h.clave).isNull()) << h.clave.toStdString();
}

} // namespace prueba_frmMenu_PV
