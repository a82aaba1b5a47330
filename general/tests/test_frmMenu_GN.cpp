#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolButton>

#include "Barra_opciones.h"
#include "Catalogo_iconos.h"
#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_GN.h"

namespace prueba_frmMenu_GN {

namespace {
// For a login that may define companies itself: a notice, after which the companies form opens.
const QString SIN_EMPRESAS_AVISO =
    QStringLiteral("Se detectó que no existen empresas de trabajo, defina una o más empresas a ser administradas.");
// The same lack of companies for a login without the right: an error, and no form opens.
const QString SIN_EMPRESAS_ERROR =
    QStringLiteral("No existen empresas para administrar. SOLICITE AL ADMINISTRADOR QUE DEFINA LA(S) EMPRESA(S) DE TRABAJO.");
// Shown when active companies exist but none is assigned to the user, and also to a login without
// a user row.
const QString SIN_ASIGNAR =
    QStringLiteral("Se detectó que NO le han asignado empresa(s) de trabajo. SOLICITELA AL ADMINISTRADOR DEL SISTEMA.");
// Common start of the two texts below. It has to stay above them, because these constants are
// built in the order in which they are written.
const QString INACTIVAS =
    QStringLiteral("Se detecto que usted posee empresas para administrar, pero ninguna de ellas está activa");
const QString INACTIVAS_AVISO = INACTIVAS + QStringLiteral(", por favor active alguna empresa.");
const QString INACTIVAS_ERROR = INACTIVAS + QStringLiteral(". SOLICITE LA ACTIVACION DE ALGUNA EMPRESA AL ADMINISTRADOR.");

// The three kinds of login: the administrator of the test database, a user with PERMITE_ADM = 1
// and one with 0.
enum class Login { Administrador, ConADM, Sencillo };
// What the login finds: no company at all, an active one not assigned to it, an assigned one that
// is inactive, or an assigned and active one.
enum class Situacion { SinEmpresas, SinAsignar, Inactivas, Utilizable };

class MenuGN : public PruebaVentanaPrincipal {
protected:
    // Leaves one company, E01, and an empty GN_USUARIO, so a test that needs users or assignments
    // has to add them.
    void SetUp() override
    {
        Inicia(QStringLiteral("QEV_GN"), QStringLiteral("Definiciones generales"));
        Datos(QStringLiteral("TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
                             "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1');"));
    }

    // A login of the users' group with its user row; with the right ADM or without.
    QString Usuario(const QString& base, bool adm)
    {
        // creaLogin gives back the name of the login. That name, and not the base passed in, is
        // what the user row and the callers must use.
        const QString login = BaseDatosPrueba::instancia().creaLogin(base, {QStringLiteral("qev_usuarios")},
                                                                    QStringLiteral("clave"));
        Datos(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)"
                             " VALUES ('%1', 'N', 'A', %2)")
                  .arg(login)
                  .arg(adm ? 1 : 0));
        return login;
    }

    // Forms of later issues stand in as plain widgets, so that the tools that open them can be seen.
    static void Formas(frmMenu& menu, const QStringList& nombres)
    {
        // Call it after the menu is built and before anything opens a form. The name is captured
        // by copy because the factory runs later, when the loop's reference is gone.
        for (const QString& nombre : nombres)
            menu.Registra_fabrica(nombre, [nombre] {
                auto* w = new QWidget;
                w->setObjectName(nombre);
                w->setWindowTitle(nombre);
                return w;
            });
    }
};

// Puts the kind of message in front of its text, so that a single comparison covers both. What is
// neither a notice nor an error counts as a question.
QString Texto(const MensajeMostrado& m)
{
    const char* tipo = m.tipo == TipoMensaje::Aviso ? "Aviso: " : m.tipo == TipoMensaje::Error ? "Error: " : "Pregunta: ";
    return QLatin1String(tipo) + m.texto;
}
} // namespace

// Looks at the menu as its constructor leaves it, without opening it, so what is checked here
// doesn't depend on who has logged in.
TEST_F(MenuGN, BandasMenusYHerramientas)
{
    frmMenu_GN menu;
    Barra_opciones* barra = menu.barraOpciones();
    EXPECT_EQ(barra->grupos(), (QStringList{QStringLiteral("TB_GENADM"), QStringLiteral("TB_GENPAR"),
                                            QStringLiteral("TB_PERSONALIZAR"), QStringLiteral("TB_HERRAMIENTA")}));
    EXPECT_EQ(barra->tituloGrupo(QStringLiteral("TB_GENPAR")), QStringLiteral("Configuración"));
    EXPECT_EQ(barra->tituloGrupo(QStringLiteral("TB_PERSONALIZAR")), QStringLiteral("Personalizar"));
    // Group 0 is TB_GENADM, the first of the list above. Its 15 keys serve again below as the
    // expected content of the matching menu.
    const QStringList administracion = Botones(barra, 0);
    ASSERT_EQ(administracion.size(), 15);
    EXPECT_EQ(administracion.first(), QStringLiteral("B_USUARIO"));
    EXPECT_EQ(administracion.last(), QStringLiteral("B_CLIENTE"));
    EXPECT_EQ(menu.findChild<QDockWidget*>(QStringLiteral("TB_MODULOS"))->windowTitle(), QStringLiteral("Módulos"));

    EXPECT_EQ(Menus(menu), (QStringList{QStringLiteral("&Generales"), QStringLiteral("Pers&onalizar"),
                                        QStringLiteral("&Herramientas"), QStringLiteral("&Ventanas")}));
    EXPECT_EQ(Claves(menu.findChild<QMenu*>(QStringLiteral("PM_GENERAL"))->actions()),
              (QStringList{QStringLiteral("B_GENADM"), QStringLiteral("B_GENPAR")}));
    const QList<QAction*> adm = menu.findChild<QMenu*>(QStringLiteral("PM_GENADM"))->actions();
    // The menu must offer the same tools as the side band, in the same order.
    EXPECT_EQ(Claves(adm), administracion);
    // "Usuarios" of the menu and of the side band are one tool.
    EXPECT_EQ(adm.first(), menu.herramienta(QStringLiteral("B_USUARIO")));

    // The configuration menu names the label designers by printer; the side band keeps its captions.
    QStringList configuracion;
    // Joins key and caption, as in "B_ETIQUETA_TSC=Etiquetas TSC", so that one comparison checks
    // keys, captions and order.
    for (QAction* a : menu.findChild<QMenu*>(QStringLiteral("PM_GENPAR"))->actions())
        configuracion << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(configuracion,
              (QStringList{QStringLiteral("B_PARAMETRO=Parámetros"), QStringLiteral("B_CLIENTE_OMISION=Características"),
                           QStringLiteral("B_ETIQUETA=Etiquetas DATAMAX"), QStringLiteral("B_ETIQUETA_OTRAS=Etiquetas OTRAS"),
                           QStringLiteral("B_ETIQUETA_TSC=Etiquetas TSC")}));
    // The same key reads "Diseño etiqueta" here and "Etiquetas TSC" in the menu. One action can't
    // hold two captions, so the menu has a twin with the same object name.
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_ETIQUETA_TSC"))->text(), QStringLiteral("Diseño etiqueta"));
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_BANCO"))->property("qev_descripcion").toString(),
              QStringLiteral("Catálogo de bancos del sistema y cuentas de la empresa"));

    // No serial-port-less slider here: QEV_GN has the port of label printing.
    EXPECT_EQ(menu.Visualiza_Regs(), nullptr);
    EXPECT_NE(menu.Comm_Ctrl(), nullptr);
    EXPECT_EQ(menu.selectorEmpresa()->toolTip(), QStringLiteral("Indica la empresa en la cual se efectúan las operaciones"));
}

// Goes through the tool table of the program, so a tool added there is covered without changing
// this test; it will need an icon to pass.
TEST_F(MenuGN, CadaHerramientaConSuFormaYSuIcono)
{
    frmMenu_GN menu;
    // "Usuarios" waits for the user check of the first activation.
    Herramientas_con_su_forma(menu, Tabla_QEV_GN(), {QStringLiteral("B_USUARIO")});
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_EMPRESA"))->toolTip(), QStringLiteral("Empresas a ser administradas"));
    // The menu's twins follow their tools.
    for (QAction* a : menu.findChild<QMenu*>(QStringLiteral("PM_GENPAR"))->actions()) {
        // Twins are matched by object name, which is the key of their tool.
        EXPECT_EQ(a->isEnabled(), menu.herramienta(a->objectName())->isEnabled()) << a->objectName().toStdString();
        EXPECT_EQ(a->toolTip(), menu.herramienta(a->objectName())->toolTip());
    }
    for (const Herramienta& h : Tabla_QEV_GN().herramientas)
        EXPECT_FALSE(Icono(h.clave).isNull()) << h.clave.toStdString();
    // These tools belong to no company or catalogue form, so they must be enabled even before the
    // menu is opened.
    for (const char* clave : {"B_FOPC", "B_FWRK", "B_TITMENU", "B_TITOPC", "B_ABOUT", "MB_SALIR"})
        EXPECT_TRUE(menu.herramienta(QLatin1String(clave))->isEnabled()) << clave;
}

// The company bootstrap: who logs in, against what companies there are.
TEST_F(MenuGN, ArranqueDeEmpresas)
{
    // One start of the program: who logs in and what companies there are, then the exact messages
    // in order, whether the companies form opens and which company ends up selected. An empty
    // company means that none is.
    struct Caso {
        Login login;
        Situacion situacion;
        QStringList mensajes;
        bool abreEmpresas;
        QString empresa;
    };
    // All 12 pairs of 3 logins and 4 situations. The administrator works with E01 even unassigned,
    // while a user with ADM gets the error in that case. With no company or only inactive ones,
    // ADM turns the error into a notice and opens the companies form.
    const QList<Caso> casos{
        {Login::Administrador, Situacion::SinEmpresas, {QStringLiteral("Aviso: ") + SIN_EMPRESAS_AVISO}, true, {}},
        {Login::Administrador, Situacion::SinAsignar, {}, false, QStringLiteral("E01")},
        {Login::Administrador, Situacion::Inactivas, {QStringLiteral("Aviso: ") + INACTIVAS_AVISO}, true, {}},
        {Login::Administrador, Situacion::Utilizable, {}, false, QStringLiteral("E01")},
        {Login::ConADM, Situacion::SinEmpresas, {QStringLiteral("Aviso: ") + SIN_EMPRESAS_AVISO}, true, {}},
        {Login::ConADM, Situacion::SinAsignar, {QStringLiteral("Error: ") + SIN_ASIGNAR}, false, {}},
        {Login::ConADM, Situacion::Inactivas, {QStringLiteral("Aviso: ") + INACTIVAS_AVISO}, true, {}},
        {Login::ConADM, Situacion::Utilizable, {}, false, QStringLiteral("E01")},
        {Login::Sencillo, Situacion::SinEmpresas, {QStringLiteral("Error: ") + SIN_EMPRESAS_ERROR}, false, {}},
        {Login::Sencillo, Situacion::SinAsignar, {QStringLiteral("Error: ") + SIN_ASIGNAR}, false, {}},
        {Login::Sencillo, Situacion::Inactivas, {QStringLiteral("Error: ") + INACTIVAS_ERROR}, false, {}},
        {Login::Sencillo, Situacion::Utilizable, {}, false, QStringLiteral("E01")},
    };
    // Both logins are made once, outside the loop, which clears only companies and assignments and
    // so leaves their user rows in place.
    const QString conADM = Usuario(QStringLiteral("adm"), true);
    const QString sencillo = Usuario(QStringLiteral("pla"), false);
    int n = 0;
    for (const Caso& c : casos) {
        // Adds the number of the case to a failure, counting from 0 in the order of the table.
        SCOPED_TRACE(::testing::Message() << "caso " << n++);
        // Session, script and stored user settings are all cleared, so nothing that an earlier
        // case selected or showed can decide this one.
        sesion().reinicia();
        guion().limpia();
        Almacen_usuario()->clear();
        const QString login = c.login == Login::Administrador ? BaseDatosPrueba::instancia().administrador()
                              : c.login == Login::ConADM      ? conADM
                                                              : sencillo;
        const QString clave =
            c.login == Login::Administrador ? BaseDatosPrueba::instancia().contrasenaAdministrador() : QStringLiteral("clave");
        // The assignments go first, as they name the companies deleted after them.
        Datos(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA; DELETE FROM GN_EMPRESA;"));
        // Three of the four situations have the company, and only Inactivas gives it state I.
        // SinAsignar has it active, so that the lack of an assignment is the only obstacle.
        if (c.situacion != Situacion::SinEmpresas)
            Datos(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA)"
                                 " VALUES ('E01', 'Una', '1', '%1')")
                      .arg(c.situacion == Situacion::Inactivas ? QLatin1Char('I') : QLatin1Char('A')));
        // Both users get E01, whichever of them logs in. The administrator never gets a row here
        // and still has to reach E01 when it is active.
        if (c.situacion == Situacion::Inactivas || c.situacion == Situacion::Utilizable)
            for (const QString& u : {conADM, sencillo})
                Datos(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01')").arg(u));
        ASSERT_TRUE(conecta(login, clave));

        frmMenu_GN menu;
        // Registered before the menu opens, because the companies form may be loaded during the
        // opening itself.
        Formas(menu, {QStringLiteral("selEMPRESA")});
        Abre_menu(menu);
        QStringList mostrados;
        // as_const keeps the loop from detaching the shared Qt list, that is, from copying it just
        // to read it.
        for (const MensajeMostrado& m : std::as_const(guion().mostrados))
            mostrados << Texto(m);
        // Compares the whole list, so an extra message or another order fails as well.
        EXPECT_EQ(mostrados, c.mensajes);
        EXPECT_EQ(menu.Forma_cargada(QStringLiteral("selEMPRESA")) != nullptr, c.abreEmpresas);
        EXPECT_EQ(menu.ID_EMPRESA(), c.empresa);
        // Lacking a company never ends the program, in none of the 12 cases; the user can still be
        // given one.
        EXPECT_EQ(guion().terminaciones, 0);
        // Each turn of the loop has its own menu, so the global pointer is cleared before that
        // menu is destroyed.
        formaPrincipal() = nullptr;
    }
}

// The user check after the companies: who keeps "Usuarios" and who cannot use the program.
TEST_F(MenuGN, ComprobacionDelUsuario)
{
    // Expected result for one login: whether "Usuarios" stays enabled, the messages in order and
    // how many times the program is ended.
    struct Caso {
        QString login;
        QString clave;
        bool usuarios;
        QStringList mensajes;
        int terminaciones;
    };
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString conADM = Usuario(QStringLiteral("uadm"), true);
    // Has the users' group but no row in GN_USUARIO, which is the case that must end the program.
    const QString sinFila = bd.creaLogin(QStringLiteral("ufal"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave"));
    // Has no user row either, but belongs to the administrators' group, which makes up for it.
    const QString administradorSinFila =
        bd.creaLogin(QStringLiteral("uadmin"), {QStringLiteral("qev_administradores"), QStringLiteral("qev_usuarios")},
                     QStringLiteral("clave"));
    // Only this user needs the assignment, so that no company message mixes with the result of the
    // user check. The administrator does without one.
    Datos(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01')").arg(conADM));
    // ADM isn't enough for "Usuarios": conADM starts without messages and still has the tool
    // disabled. Only the login of the administrators' group keeps it.
    const QList<Caso> casos{
        {administradorSinFila, QStringLiteral("clave"), true, {}, 0},
        {conADM, QStringLiteral("clave"), false, {}, 0},
        // Without a user row the company message comes first, then the program ends.
        {sinFila,
         QStringLiteral("clave"),
         false,
         {QStringLiteral("Error: ") + SIN_ASIGNAR,
          QStringLiteral("Error: No se encontró la información del usuario: ") + sinFila
              + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA.")},
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login.toStdString());
        sesion().reinicia();
        guion().limpia();
        ASSERT_TRUE(conecta(c.login, c.clave));
        frmMenu_GN menu;
        Formas(menu, {QStringLiteral("selUSUARIO")});
        Abre_menu(menu);
        QStringList mostrados;
        for (const MensajeMostrado& m : std::as_const(guion().mostrados))
            mostrados << Texto(m);
        EXPECT_EQ(mostrados, c.mensajes);
        EXPECT_EQ(guion().terminaciones, c.terminaciones);
        QAction* usuarios = menu.herramienta(QStringLiteral("B_USUARIO"));
        EXPECT_EQ(usuarios->isEnabled(), c.usuarios);
        // Whoever logs in, the tool stays in the menu: the check disables it but doesn't take it
        // out.
        EXPECT_TRUE(menu.findChild<QMenu*>(QStringLiteral("PM_GENADM"))->actions().contains(usuarios));
        formaPrincipal() = nullptr;
    }
}

// The ADM right is asked of the database at each click, not remembered from the start. The same
// menu first refuses and, once the right is granted, opens the forms without a new login.
TEST_F(MenuGN, HerramientasDeConfiguracionPidenADMEnCadaClic)
{
    const QString login = Usuario(QStringLiteral("cfg"), false);
    // With E01 assigned and active the menu opens without messages, so the errors counted below
    // come from the clicks alone.
    Datos(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01')").arg(login));
    ASSERT_TRUE(conecta(login, QStringLiteral("clave")));
    frmMenu_GN menu;
    Formas(menu, {QStringLiteral("manETIQUETA_TSC"), QStringLiteral("manPARAMETRO")});
    Abre_menu(menu);
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();

    // Searched by caption, because the side band's tool has the same key and herramienta() returns
    // that one, not the menu's twin.
    QAction* menuTSC = nullptr;
    for (QAction* a : menu.findChild<QMenu*>(QStringLiteral("PM_GENPAR"))->actions())
        if (a->text() == QLatin1String("Etiquetas TSC"))
            menuTSC = a;
    ASSERT_NE(menuTSC, nullptr);
    // Enabled in spite of the lack of ADM: the refusal comes at the click, with a message that
    // gives the reason.
    EXPECT_TRUE(menuTSC->isEnabled());
    // The two ways to the same form, the menu's twin and the tool of the side band. Each must be
    // refused, and each error names the caption clicked, in capitals: ETIQUETAS TSC and then
    // DISEÑO ETIQUETA.
    menuTSC->trigger();
    menu.herramienta(QStringLiteral("B_ETIQUETA_TSC"))->trigger();
    const QString inicio =
        QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA ACCEDER A ");
    const QString fin = QStringLiteral(", SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              (QStringList{inicio + QStringLiteral("ETIQUETAS TSC") + fin, inicio + QStringLiteral("DISEÑO ETIQUETA") + fin}));
    // The refusals must open no window, not even an empty one.
    EXPECT_EQ(menu.areaTrabajo()->subWindowList().size(), 0);

    // The right counts at the next click.
    Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1 WHERE USUARIO = '%1'").arg(login));
    // One form is opened through the menu's twin and the other by its key, and both must find the
    // new right.
    menuTSC->trigger();
    menu.Herramienta_click(QStringLiteral("B_PARAMETRO"));
    EXPECT_NE(menu.Forma_cargada(QStringLiteral("manETIQUETA_TSC")), nullptr);
    EXPECT_NE(menu.Forma_cargada(QStringLiteral("manPARAMETRO")), nullptr);
    // Still the two errors from before, so the granted clicks added no message.
    EXPECT_EQ(guion().mostrados.size(), 2);
    formaPrincipal() = nullptr;
}

// With no company selected, what the tools may do comes down to choosing one or leaving. The only
// company is made inactive before the menu opens, so the opening ends without a selection and with
// the companies form loaded.
TEST_F(MenuGN, SinEmpresaSoloEmpresasYSalir)
{
    Datos(QStringLiteral("UPDATE GN_EMPRESA SET ESTADO_EMPRESA = 'I'"));
    frmMenu_GN menu;
    Formas(menu, {QStringLiteral("selEMPRESA"), QStringLiteral("selSUCURSAL")});
    Abre_menu(menu);
    ASSERT_EQ(menu.ID_EMPRESA(), QString());
    // The form that opened by itself is closed, so that finding it again further down proves that
    // the click on B_EMPRESA loaded it.
    menu.Forma_cargada(QStringLiteral("selEMPRESA"))->parentWidget()->close();
    // Objects marked with deleteLater are destroyed only when their event is handled. No event
    // loop runs here, so the event is sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Drops the notice of the opening, leaving only what the clicks below show.
    guion().limpia();

    menu.Herramienta_click(QStringLiteral("B_ABOUT"));
    menu.Herramienta_click(QStringLiteral("B_SUCURSAL"));
    const QString sinEmpresa = QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, por lo que NO "
                                              "podrá efectuar ninguna operación hasta seleccionar alguna.");
    // One error for each click. Even B_ABOUT is refused, and the count of modal dialogs confirms
    // that its window never came up.
    EXPECT_EQ(guion().textos(TipoMensaje::Error), (QStringList{sinEmpresa, sinEmpresa}));
    EXPECT_EQ(guion().dialogosModales, 0);
    menu.Herramienta_click(QStringLiteral("B_EMPRESA"));
    EXPECT_NE(menu.Forma_cargada(QStringLiteral("selEMPRESA")), nullptr);
    // The exit still asks its question.
    guion().limpia();
    menu.Herramienta_click(QStringLiteral("MB_SALIR"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de salir del sistema?")});
    // The question alone must not end the program; with the script just cleared, no answer was
    // prepared that accepts leaving.
    EXPECT_EQ(guion().terminaciones, 0);
    formaPrincipal() = nullptr;
}

} // namespace prueba_frmMenu_GN
