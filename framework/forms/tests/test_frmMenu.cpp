/*
 * Drives the main window frmMenu through its company and branch selectors, child forms, layout,
 * background, slider and closing, and through its start of QEV_GN. Tabla gives it a few tools,
 * MenuPrueba adds the form factories and records program starts, and FormaPrueba counts what the
 * window does to a form. Abre has to register and activate a window before its selectors are used.
 * Windows pass state on through the user's settings and the layout file, which the fixture clears
 * before each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QSettings>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include "Archivo_diseno.h"
#include "Barra_opciones.h"
#include "BaseDatosPrueba.h"
#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "Instancia_programa.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "Version_programa.h"
#include "frmMenu.h"

namespace prueba_frmMenu {

namespace {
// A form that counts its refreshes, its layouts and whether it ran its closing steps.
class FormaPrueba : public QWidget, public Refrescable, public Proporcionable {
    Q_OBJECT
    Q_INTERFACES(Refrescable Proporcionable)
public:
    // The object name is what Forma_cargada searches by, and the title doubles as a settings
    // section in the slider test. The splitter holds a list part and a detail part, whose sizes
    // give the share the slider works with.
    explicit FormaPrueba(const QString& nombre, const QString& titulo = QString())
    {
        setObjectName(nombre);
        setWindowTitle(titulo.isEmpty() ? nombre : titulo);
        auto* capa = new QVBoxLayout(this);
        divisor = new QSplitter(this);
        auto* lista = new QLabel(QStringLiteral("lista"));
        lista->setObjectName(QStringLiteral("Registros"));
        auto* detalle = new QLabel(QStringLiteral("detalle"));
        detalle->setObjectName(QStringLiteral("Mantenimiento"));
        divisor->addWidget(lista);
        divisor->addWidget(detalle);
        capa->addWidget(divisor);
        // Takes the mode off the stack while the form is being built, so whoever opens it with a
        // mode must push that mode first.
        modo = Saca_valor().toInt();
    }
    void Refresh_data() override
    {
        ++refrescos;
        // Notes the company and branch in force at each refresh, so a test can check the order of
        // the changes and not just how many there were.
        empresas << servicios().ID_EMPRESA() + QLatin1Char('/') + servicios().ID_SUCURSAL();
    }
    void Cambia_Proporcion() override { ++proporciones; }

    QSplitter* divisor;
    int refrescos = 0;
    int proporciones = 0;
    int modo = 0;
    QStringList empresas;
    // Static, because a closed form may be gone by the time the count is read. SetUp puts it back
    // to zero.
    static int cierres;

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        ++cierres;
        QWidget::closeEvent(evento);
    }
};
int FormaPrueba::cierres = 0;

// A form without any of the optional members.
class FormaSimple : public QWidget {
    Q_OBJECT
public:
    // Implements neither Refrescable nor Proporcionable, so the window has to cope with a form it
    // cannot refresh or lay out.
    explicit FormaSimple(const QString& nombre) { setObjectName(nombre); setWindowTitle(nombre); }
};

// The smallest table that reaches each rule: a tool with one window, one with a window per click,
// one that needs a branch, one whose form has no factory and one handled by the program itself.
TablaHerramientas Tabla()
{
    TablaHerramientas t;
    t.herramientas = {
        {QStringLiteral("MB_GENERAL"), QStringLiteral("&Generales"), QString()},
        {QStringLiteral("B_UNO"), QStringLiteral("Uno"), QStringLiteral("Una sola ventana")},
        {QStringLiteral("B_VARIAS"), QStringLiteral("Varias"), QStringLiteral("Una ventana por clic")},
        {QStringLiteral("B_DOC"), QStringLiteral("Documentos"), QStringLiteral("Documentos de la sucursal")},
        {QStringLiteral("B_FALTA"), QStringLiteral("Falta"), QStringLiteral("Aún sin forma")},
    };
    t.grupos = {{QStringLiteral("TB_PRUEBA"), QStringLiteral("Prueba"),
                 {QStringLiteral("B_UNO"), QStringLiteral("B_VARIAS"), QStringLiteral("B_DOC"), QStringLiteral("B_FALTA")}}};
    t.menuBarra = {{QStringLiteral("MB_GENERAL"), QStringLiteral("&Generales"), QString()},
                   {QStringLiteral("MB_PRUEBA"), QStringLiteral("&Prueba"), QStringLiteral("PM_PRUEBA")}};
    t.menus = {{QStringLiteral("PM_PRUEBA"), {{QStringLiteral("B_UNO"), QString(), QString()},
                                               {QStringLiteral("B_DOC"), QString(), QString()}}}};
    // Links each tool to the name of a form. For B_VARIAS the added values ask for a new window at
    // each click and put mode 2 on the stack.
    t.formas = {{QStringLiteral("B_UNO"), QStringLiteral("frmUNO")},
                {QStringLiteral("B_VARIAS"), QStringLiteral("frmVARIAS"), true, 2},
                {QStringLiteral("B_DOC"), QStringLiteral("selDOC")},
                {QStringLiteral("B_FALTA"), QStringLiteral("frmFALTA")}};
    // This tool must work with no company chosen. Tools outside this set are refused in that
    // state.
    t.sinEmpresa = {QStringLiteral("MB_GENERAL")};
    t.conSucursal = {QStringLiteral("B_DOC")};
    // Lists form names, not tool keys. No tool opens selOTRO, so a test shows it by hand to have a
    // second form that locks the selectors.
    t.formasDocumento = {QStringLiteral("selDOC"), QStringLiteral("selOTRO")};
    return t;
}

class MenuPrueba : public frmMenu {
public:
    // frmFALTA gets no factory on purpose, which leaves B_FALTA disabled until a test registers
    // one.
    explicit MenuPrueba(const OpcionesMenu& opciones = OpcionesMenu{}) : frmMenu(Tabla(), opciones)
    {
        Registra_fabrica(QStringLiteral("frmUNO"), [] { return new FormaPrueba(QStringLiteral("frmUNO")); });
        Registra_fabrica(QStringLiteral("frmVARIAS"), [] { return new FormaPrueba(QStringLiteral("frmVARIAS")); });
        Registra_fabrica(QStringLiteral("selDOC"), [] { return new FormaPrueba(QStringLiteral("selDOC")); });
    }
    // Empty until a test sets it, and returned as the path of QEV_GN.
    QString programa;
    QProcessEnvironment entorno;
    int arranques = 0;

protected:
    // Returning true means the key has been dealt with, and false leaves it to the window, which
    // then looks for a form to open.
    bool Accion_programa(const QString& clave) override
    {
        if (clave != QLatin1String("MB_GENERAL"))
            return false;
        Inicia_QEV_GN();
        return true;
    }
    QString Programa_QEV_GN() const override { return programa; }
    // Stands in for the real start: it counts the call and keeps the environment, and no process
    // is launched. An empty path is reported as a failed start.
    bool Arranca_programa(const QString& p, const QProcessEnvironment& e) override
    {
        ++arranques;
        entorno = e;
        return !p.isEmpty();
    }
};

class PruebaMenu : public PruebaBD {
protected:
    // Clears what a window remembers between runs, the settings and the layout file, so that a
    // test begins as if for a new user.
    void SetUp() override
    {
        PruebaBD::SetUp();
        Almacen_usuario()->clear();
        QFile::remove(Archivo_diseno_usuario());
        FormaPrueba::cierres = 0;
        // E03 and T2 are inactive, so they must not appear in the selectors. CASCADE also empties
        // the tables that refer to these two, which lets the same branches be inserted again for
        // each test.
        Datos(QStringLiteral(
            "TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) VALUES"
            " ('E01', 'Primera', '1', 'A'), ('E02', 'Segunda', '2', 'A'), ('E03', 'Cerrada', '3', 'I');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) VALUES"
            " ('E01', 'S1', 'Norte', 'A'), ('E01', 'S2', 'Sur', 'A'), ('E02', 'T1', 'Centro', 'A'),"
            " ('E02', 'T2', 'Baja', 'I');"));
    }

    // An ASSERT inside a helper returns from the helper and not from the test, so after a failed
    // statement the test goes on, already marked as failed.
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }

    // Shows the window and lets its first activation fill the selectors.
    static void Abre(frmMenu& menu)
    {
        // Set before the window shows, because forms and helpers reach the current company through
        // servicios(), which must already lead to this window. Handling the pending events then
        // delivers the activation.
        formaPrincipal() = &menu;
        menu.show();
        QApplication::setActiveWindow(&menu);
        QApplication::processEvents();
    }

    static QStringList Items(QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};
} // namespace

TEST(VersionPrograma, Titulo)
{
    // The three numbers are joined with one point and no padding: 1, 7, 0 gives "1.70" and 1, 10,
    // 2 gives "1.102".
    EXPECT_EQ(Texto_version(1, 7, 0), QStringLiteral("1.70"));
    EXPECT_EQ(Texto_version(1, 10, 2), QStringLiteral("1.102"));
    EXPECT_EQ(Titulo_principal(QStringLiteral("QEV"), Texto_version(1, 7, 0),
                               QStringLiteral("Facturación y estadísticas de ventas")),
              QStringLiteral("QEV [1.70] - Facturación y estadísticas de ventas"));
}

TEST(VersionPrograma, DeslizadorRedondeaAlPar)
{
    // A half goes to the even neighbour: 57.5 rises to 58 and 58.5 falls to 58 as well. Plain
    // rounding would give 59 for the second.
    EXPECT_EQ(frmMenu::Posicion_deslizador(57.5, 100), 58);
    EXPECT_EQ(frmMenu::Posicion_deslizador(58.5, 100), 58);
    EXPECT_EQ(frmMenu::Posicion_deslizador(58.4, 100), 58);
    EXPECT_EQ(frmMenu::Posicion_deslizador(0.0, 100), 0);
}

TEST(ArchivoDiseno, IdaYVuelta)
{
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("QEV_FA_AB.chg"));
    Diseno_barras diseno;
    // The length is given because of the zero byte inside: 6 letters, the zero and 7 more make 14.
    // Without it the text would end at "estado", and the trip through the file would not test
    // binary data.
    diseno.estado = QByteArray("estado\0binario", 14);
    diseno.titulos = {{QStringLiteral("B_FACTURA"), QStringLiteral("Facturas")}, {QStringLiteral("TB_FACADM"), QStringLiteral("Adm.")}};
    diseno.colorTitulos = QColor(10, 20, 30);
    diseno.fondo = QImage(8, 4, QImage::Format_RGB32);
    diseno.fondo.fill(QColor(200, 100, 50));
    ASSERT_TRUE(Graba_diseno(archivo, diseno));
    Diseno_barras leido;
    ASSERT_TRUE(Lee_diseno(archivo, leido));
    EXPECT_TRUE(leido == diseno);
    // A colour that was not set must come back as not set, and not as black or some other real
    // colour.
    EXPECT_FALSE(leido.colorOpciones.isValid());

    QFile otro(carpeta.filePath(QStringLiteral("otro.chg")));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    // Content that is not a layout must be refused without touching the target, so leido still
    // equals the design read before. A missing file is refused too.
    otro.write("no es un archivo de diseño");
    otro.close();
    EXPECT_FALSE(Lee_diseno(otro.fileName(), leido));
    EXPECT_TRUE(leido == diseno);
    EXPECT_FALSE(Lee_diseno(carpeta.filePath(QStringLiteral("falta.chg")), leido));
}

// The user's layout file is the user's alone: 0600 in a 0700 folder.
TEST(ArchivoDiseno, PrivadoEnLaCarpetaDelUsuario)
{
    const QString archivo = Archivo_diseno_usuario();
    QString carpeta = Carpeta_usuario();
    // Drops the final slash, so the path names the folder itself when it is removed and when its
    // permissions are read.
    carpeta.chop(1);
    // Removes the folder first, so its permissions can come from nowhere but the creation inside
    // Graba_diseno.
    QDir(carpeta).removeRecursively();
    Diseno_barras diseno;
    diseno.estado = QByteArray("estado");
    ASSERT_TRUE(Graba_diseno(archivo, diseno));
    // Qt reports the rights of the file's owner and those of the current user as separate flags.
    // Here they are the same person, so both sets appear, and a flag for group or others would
    // break the equality.
    EXPECT_EQ(QFile::permissions(archivo), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QFile::permissions(carpeta), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                                | QFile::WriteUser | QFile::ExeUser);
    // Leaves no layout behind for the windows opened in later tests.
    QFile::remove(archivo);
}

TEST_F(PruebaMenu, AdministradorVeTodasLasActivasYLaPrimeraSucursal)
{
    MenuPrueba menu;
    Abre(menu);
    // E03 is missing because it is inactive. The code is padded to five characters before the
    // colon, so "E01" is followed by two spaces.
    EXPECT_EQ(Items(menu.selectorEmpresa()), (QStringList{QStringLiteral("E01  : Primera"), QStringLiteral("E02  : Segunda")}));
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    EXPECT_EQ(Items(menu.selectorSucursal()), (QStringList{QStringLiteral("S1   : Norte"), QStringLiteral("S2   : Sur")}));
    EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("S1"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The cast moves the pointer to the Servicios part of the window, which may lie at another
    // address than the window itself.
    EXPECT_EQ(&servicios(), static_cast<Servicios*>(&menu)) << "sin forma principal registrada";
}

TEST_F(PruebaMenu, OtroLoginSoloSusEmpresasAsignadas)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString login = bd.creaLogin(QStringLiteral("vende"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave1"));
    // arg replaces each %1, so the one login fills the user row and both assignments. E03 is
    // assigned but inactive, which leaves E02 as the sole company offered.
    Datos(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'A', 'B');"
                         "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E02'), ('%1', 'E03');").arg(login));
    // From here on the session belongs to the new login, and the window opened next must filter by
    // it.
    ASSERT_TRUE(conecta(login, QStringLiteral("clave1")));
    MenuPrueba menu;
    Abre(menu);
    EXPECT_EQ(Items(menu.selectorEmpresa()), QStringList{QStringLiteral("E02  : Segunda")});
    // The inactive branch is not offered.
    EXPECT_EQ(Items(menu.selectorSucursal()), QStringList{QStringLiteral("T1   : Centro")});
}

TEST_F(PruebaMenu, SinEmpresaUtilizable)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString login = bd.creaLogin(QStringLiteral("nadie"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave2"));
    // This login has no company assigned although active ones exist, and that case has its own
    // message.
    ASSERT_TRUE(conecta(login, QStringLiteral("clave2")));
    {
        MenuPrueba menu;
        Abre(menu);
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList{QStringLiteral("Se detectó que NO LE HAN ASIGNADO empresa(s) de trabajo activas. SOLICITE "
                                             "ACCESO AL ADMINISTRADOR DEL SISTEMA.")});
        EXPECT_EQ(menu.selectorEmpresa()->count(), 0);
        EXPECT_EQ(menu.selectorSucursal()->count(), 0);
    }
    // With the company table empty the same login must get the other message: none exist, rather
    // than none assigned.
    Datos(QStringLiteral("TRUNCATE GN_EMPRESA CASCADE"));
    guion().limpia();
    MenuPrueba menu;
    Abre(menu);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que NO EXISTEN empresas de trabajo, SOLICITE AL ADMINISTRADOR DEL "
                                         "SISTEMA LA DEFINICION DE LA(S) EMPRESA(S).")});
}

TEST_F(PruebaMenu, VuelveALaMismaEmpresaYSucursal)
{
    {
        MenuPrueba menu;
        Abre(menu);
        // The steps leave E02 with T1, then E01 with S2, then E02 again. So E02 must be stored as
        // the last company and S2 as the branch of E01.
        menu.selectorEmpresa()->setCurrentIndex(1);
        EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("T1"));
        menu.selectorEmpresa()->setCurrentIndex(0);
        menu.selectorSucursal()->setCurrentIndex(1);
        menu.selectorEmpresa()->setCurrentIndex(1);
    }
    const QString usuario = sesion().usuario;
    // The company is remembered per user, and the branch per user and company, which is why the
    // second key ends in the company code.
    EXPECT_EQ(Lee_config(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + usuario).toString(), QStringLiteral("E02"));
    EXPECT_EQ(Lee_config(QStringLiteral("frmMenu"), QStringLiteral("SUC_") + usuario + QStringLiteral("E01")).toString(),
              QStringLiteral("S2"));
    // A new window has nothing but the stored settings to go by. It opens on E02, and going back
    // to E01 brings S2 instead of the first branch, S1.
    MenuPrueba otra;
    Abre(otra);
    EXPECT_EQ(otra.ID_EMPRESA(), QStringLiteral("E02"));
    otra.selectorEmpresa()->setCurrentIndex(0);
    EXPECT_EQ(otra.ID_SUCURSAL(), QStringLiteral("S2"));   // the branch remembered for that company
}

TEST_F(PruebaMenu, LaEmpresaRecordadaSeBuscaExacta)
{
    // 01 is the beginning of 010, so a search by prefix could settle on the wrong company. E01 and
    // E02 are made inactive to leave just these two in the list.
    Datos(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES"
                         " ('010', 'Diez', '4'), ('01', 'Uno', '5');"
                         "INSERT INTO GN_SUCURSAL VALUES ('01', 'U1', 'Una');"
                         "UPDATE GN_EMPRESA SET ESTADO_EMPRESA = 'I' WHERE CODIGO_EMPRESA IN ('E01', 'E02');"));
    Graba_config(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + sesion().usuario, QStringLiteral("01"));
    {
        MenuPrueba menu;
        Abre(menu);
        EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("01"));
        EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("U1"));
    }
    // Now the remembered company is gone while 010 is still offered. The window must warn and
    // choose nothing, neither 010 by likeness nor the first of the list.
    Datos(QStringLiteral("UPDATE GN_EMPRESA SET ESTADO_EMPRESA = 'I' WHERE CODIGO_EMPRESA = '01'"));
    MenuPrueba menu;
    Abre(menu);
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
              QStringList{QStringLiteral("La empresa que estaba utilizando ya no está disponible, POR FAVOR SELECCIONE "
                                         "OTRA EMPRESA DE TRABAJO.")});
    EXPECT_EQ(menu.ID_EMPRESA(), QString());
    EXPECT_EQ(menu.selectorEmpresa()->count(), 1);
    EXPECT_EQ(menu.selectorSucursal()->count(), 0);
}

TEST_F(PruebaMenu, UnCodigoConBarrasNoEsUnaFecha)
{
    // The code looks like a date and contains the character that QSettings uses to separate
    // groups. It must stay plain text in the queries and still work as part of a settings key.
    Datos(QStringLiteral("TRUNCATE GN_EMPRESA CASCADE;"
                         "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('1/2/3', 'Barras', '9');"
                         "INSERT INTO GN_SUCURSAL VALUES ('1/2/3', 'B1', 'Barra uno');"));
    MenuPrueba menu;
    Abre(menu);
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("1/2/3"));
    EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("B1"));
    // The key is built through Seccion_config because of the slashes in the code, and must lead to
    // the branch that the window stored.
    EXPECT_EQ(Lee_config(QStringLiteral("frmMenu"), Seccion_config(QStringLiteral("SUC_") + sesion().usuario
                                                                   + QStringLiteral("1/2/3"))).toString(),
              QStringLiteral("B1"));
}

TEST_F(PruebaMenu, ElCambioDeEmpresaRefrescaDosVecesYElDeSucursalUna)
{
    MenuPrueba menu;
    Abre(menu);
    auto* a = new FormaPrueba(QStringLiteral("pcrA"));
    auto* b = new FormaPrueba(QStringLiteral("pcrB"));
    // Has no refresh of its own and lies between the others, so the walk over the forms must pass
    // it and go on.
    auto* sinRefresco = new FormaSimple(QStringLiteral("pcrC"));
    menu.Muestra_forma(a);
    menu.Muestra_forma(sinRefresco);
    auto* oculta = new FormaPrueba(QStringLiteral("pcrOCULTA"));
    // Registering is enough to be refreshed: a loaded form that is not visible must not keep data
    // of the old company.
    menu.Registra_forma(oculta);   // loaded, never shown
    menu.Muestra_forma(b);

    // One change of company gives two refreshes: the first when the company changes and the second
    // when its branch has been chosen.
    menu.selectorEmpresa()->setCurrentIndex(1);
    EXPECT_EQ(a->refrescos, 2);
    EXPECT_EQ(b->refrescos, 2);
    EXPECT_EQ(oculta->refrescos, 2);
    // First with the new company and the old branches, then with a branch of the new company.
    EXPECT_EQ(a->empresas, (QStringList{QStringLiteral("E02/S1"), QStringLiteral("E02/T1")}));

    // Going back to E01 adds two refreshes, making four, and the change of branch adds one, making
    // five.
    menu.selectorEmpresa()->setCurrentIndex(0);
    menu.selectorSucursal()->setCurrentIndex(1);
    EXPECT_EQ(a->refrescos, 5);
    EXPECT_EQ(a->empresas.last(), QStringLiteral("E01/S2"));
    // The window itself comes first, followed by the two test forms, the simple one and the hidden
    // one.
    EXPECT_EQ(menu.Formas_cargadas().size(), 5);
    EXPECT_EQ(menu.Formas_cargadas().first(), &menu);
    // It was not placed in a child window, so the test deletes it here.
    delete oculta;
}

TEST_F(PruebaMenu, ElCambioCierraLasFormasMarcadas)
{
    MenuPrueba menu;
    Abre(menu);
    auto* marcada = new FormaPrueba(QStringLiteral("selCLIENTE"));
    auto* otra = new FormaPrueba(QStringLiteral("pcrA"));
    menu.Muestra_forma(marcada);
    menu.Muestra_forma(otra);
    // The mark "*" asks for the form to be closed at the next change of company or branch, while
    // the unmarked one stays open.
    Pon_etiqueta_forma(marcada, QStringLiteral("*"));
    menu.selectorSucursal()->setCurrentIndex(1);
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("selCLIENTE")), nullptr);
    // Reads the form after it was closed, which works just as long as its deletion is still
    // waiting for the event loop.
    EXPECT_EQ(marcada->refrescos, 1);   // refreshed once, then closed
    EXPECT_EQ(FormaPrueba::cierres, 1);
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("pcrA")), otra);
}

TEST_F(PruebaMenu, DocumentosAbiertosBloqueanLosSelectores)
{
    MenuPrueba menu;
    Abre(menu);
    EXPECT_TRUE(menu.selectorEmpresa()->isEnabled());
    auto* factura = new FormaPrueba(QStringLiteral("selDOC"));
    // Opening a form named in formasDocumento locks both selectors, so the company cannot change
    // under an open document.
    QMdiSubWindow* subFactura = menu.Muestra_forma(factura);
    EXPECT_FALSE(menu.selectorEmpresa()->isEnabled());
    EXPECT_FALSE(menu.selectorSucursal()->isEnabled());
    // Counts the open documents leaving out the named one. That suits a form that is unloading but
    // still on the list: selDOC is open here and the selectors are free again.
    menu.Bloquea_EMPSUC(QStringLiteral("selDOC"));   // the form that unloads no longer counts
    EXPECT_TRUE(menu.selectorEmpresa()->isEnabled());

    QMdiSubWindow* subOtro = menu.Muestra_forma(new FormaPrueba(QStringLiteral("selOTRO")));
    menu.Muestra_forma(new FormaSimple(QStringLiteral("pcrNADA")));
    EXPECT_FALSE(menu.selectorEmpresa()->isEnabled());
    subFactura->close();
    // Qt leaves deferred deletions out of processEvents, and the test runs no event loop of its
    // own, so they are sent by hand. Until then the closed form could still count as loaded.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("selDOC")), nullptr);
    // selOTRO is still open, so closing the first document must not free the selectors. They are
    // freed when the second one goes.
    EXPECT_FALSE(menu.selectorEmpresa()->isEnabled());
    subOtro->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.selectorEmpresa()->isEnabled());
    EXPECT_TRUE(menu.selectorSucursal()->isEnabled());

    // A program without the lock keeps its selectors enabled.
    OpcionesMenu sinBloqueo;
    sinBloqueo.bloqueaSelectores = false;
    MenuPrueba general(sinBloqueo);
    general.Muestra_forma(new FormaPrueba(QStringLiteral("selDOC")));
    EXPECT_TRUE(general.selectorEmpresa()->isEnabled());
}

TEST_F(PruebaMenu, DeslizadorGuardaLaParteDeLaFormaActiva)
{
    MenuPrueba menu;
    Abre(menu);
    QSlider* deslizador = menu.Visualiza_Regs();
    ASSERT_NE(deslizador, nullptr);
    EXPECT_EQ(menu.Comm_Ctrl(), nullptr);
    // No child window: nothing is stored.
    deslizador->setValue(40);
    // Looks through the names of all stored keys, because without an active form there is no
    // section to ask for.
    EXPECT_FALSE(Almacen_usuario()->allKeys().join(QLatin1Char(' ')).contains(QStringLiteral("Regs_pantalla")));

    auto* forma = new FormaPrueba(QStringLiteral("selVENDEDOR"), QStringLiteral("Vendedores (selVENDEDOR)"));
    // The window needs a real size before the splitter can give useful part sizes.
    menu.Muestra_forma(forma)->resize(500, 300);
    QApplication::processEvents();
    const QList<int> tamanos = forma->divisor->sizes();
    const int total = tamanos.at(0) + tamanos.at(1);
    forma->divisor->setSizes({total * 40 / 100, total - total * 40 / 100});
    // The expected position comes from the sizes the splitter really took, since it may adjust the
    // ones requested. For example, parts of 192 and 288 out of 480 give 40.
    const int esperado = frmMenu::Posicion_deslizador(100.0 * forma->divisor->sizes().at(0) / total, 100);
    // The slider is put in place with its signals off, so nothing is stored and the form is not
    // laid out before Calcula_Slider runs.
    deslizador->blockSignals(true);
    deslizador->setValue(esperado);
    deslizador->blockSignals(false);
    // The same position still stores the share and lays the form out again.
    menu.Calcula_Slider();
    // Setting a slider to the value it already has sends no signal, so the store and the layout
    // counted below cannot depend on a change of value.
    EXPECT_EQ(deslizador->value(), esperado);
    EXPECT_EQ(Lee_config(forma->windowTitle(), QStringLiteral("Regs_pantalla")).toString(), QString::number(esperado));
    EXPECT_EQ(forma->proporciones, 1);

    // A real move does send the signal, and it must store the new share and lay the form out a
    // second time.
    deslizador->setValue(75);
    EXPECT_EQ(Lee_config(forma->windowTitle(), QStringLiteral("Regs_pantalla")).toString(), QStringLiteral("75"));
    EXPECT_EQ(forma->proporciones, 2);

    OpcionesMenu conPuerto;
    // The option swaps one control for the other: without the slider, Visualiza_Regs gives null
    // and Comm_Ctrl gives an object.
    conPuerto.deslizador = false;
    MenuPrueba inventario(conPuerto);
    EXPECT_EQ(inventario.Visualiza_Regs(), nullptr);
    EXPECT_NE(inventario.Comm_Ctrl(), nullptr);
}

TEST_F(PruebaMenu, SalirConNoNoTocaNada)
{
    MenuPrueba menu;
    Abre(menu);
    auto* forma = new FormaPrueba(QStringLiteral("pcrA"));
    menu.Muestra_forma(forma);
    // The window's own title is the settings section in which its position is saved.
    const QString seccion = menu.windowTitle();
    // No must stop the closing before anything is written: no position, no layout file and no end
    // of the program.
    guion().confirmaciones = {RESPUESTA_NO};
    menu.close();
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de salir del sistema?")});
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(Lee_config(seccion, QStringLiteral("State")).isValid());
    EXPECT_FALSE(QFile::exists(menu.archivoDiseno()));
    EXPECT_EQ(guion().terminaciones, 0);

    // Yes: the position is saved; the layout file only once the user changed the layout.
    guion().confirmaciones = {RESPUESTA_SI};
    menu.close();
    // State is written on every confirmed exit, and its presence here shows that the position was
    // saved.
    EXPECT_EQ(Lee_config(seccion, QStringLiteral("State")).toString(), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(menu.archivoDiseno()));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty());
    // The end of the program is only counted in the tests, so the window lives on and can be
    // closed again below.
    EXPECT_EQ(guion().terminaciones, 1);
    // A new text on a tool counts as a change of layout by the user, so the next exit has a file
    // to write.
    menu.herramienta(QStringLiteral("B_UNO"))->setText(QStringLiteral("Uno propio"));
    guion().confirmaciones = {RESPUESTA_SI};
    menu.close();
    EXPECT_TRUE(QFile::exists(menu.archivoDiseno()));
    EXPECT_EQ(guion().terminaciones, 2);
    EXPECT_EQ(FormaPrueba::cierres, 0);   // child windows run none of their closing steps
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("pcrA")), forma);
}

TEST_F(PruebaMenu, ElDisenoVuelveEnElSiguienteArranque)
{
    QImage fondo(16, 16, QImage::Format_RGB32);
    fondo.fill(Qt::darkGreen);
    {
        MenuPrueba menu;
        Abre(menu);
        menu.herramienta(QStringLiteral("B_UNO"))->setText(QStringLiteral("Uno propio"));
        menu.barraOpciones()->ponFondo(fondo);
        // Queues the colour that the chooser will return when the tool is clicked.
        guion().colores = {QColor(Qt::red)};
        menu.Herramienta_click(QStringLiteral("B_TITMENU"));
        // A cancelled chooser applies the colour chosen last in this run.
        guion().colores = {QColor()};
        menu.Herramienta_click(QStringLiteral("B_TITOPC"));
        EXPECT_EQ(menu.barraOpciones()->colorOpciones(), QColor(Qt::red));
        // The file exists although the window was not closed, so choosing a colour saves the
        // layout at once, with the text and picture changed before it.
        EXPECT_TRUE(QFile::exists(menu.archivoDiseno()));
    }
    MenuPrueba menu;
    Abre(menu);
    // The file is named after the program title, inside the user's folder.
    EXPECT_EQ(menu.archivoDiseno(), Carpeta_usuario() + Titulo_programa() + QStringLiteral("_AB.chg"));
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_UNO"))->text(), QStringLiteral("Uno propio"));
    EXPECT_EQ(menu.barraOpciones()->colorTitulos(), QColor(Qt::red));
    EXPECT_EQ(menu.barraOpciones()->colorOpciones(), QColor(Qt::red));
    EXPECT_EQ(menu.barraOpciones()->fondo().pixelColor(3, 3), QColor(Qt::darkGreen));
    EXPECT_EQ(menu.windowTitle(), Titulo_principal());
}

TEST_F(PruebaMenu, FondoDelAreaDeTrabajo)
{
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("fondo.jpg"));
    QImage imagen(20, 10, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    ASSERT_TRUE(imagen.save(archivo, "JPG"));
    MenuPrueba menu;
    Abre(menu);
    guion().archivos = {archivo};
    // Takes the queued file, shows it behind the child windows and stores its path, not the
    // picture.
    menu.Herramienta_click(QStringLiteral("B_FWRK"));
    EXPECT_EQ(Lee_config(QStringLiteral("PERSONALIZACION"), QStringLiteral("FONDOAREA")).toString(), archivo);
    EXPECT_FALSE(menu.areaTrabajo()->background().textureImage().isNull());
    // Cancelling asks whether to remove it; No keeps picture and setting.
    guion().archivos = {QString()};
    guion().confirmaciones = {RESPUESTA_NO};
    menu.Herramienta_click(QStringLiteral("B_FWRK"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{QStringLiteral("Está seguro de eliminar el fondo para el área de trabajo?")});
    EXPECT_EQ(Lee_config(QStringLiteral("PERSONALIZACION"), QStringLiteral("FONDOAREA")).toString(), archivo);
    // A second window must load the picture from the stored path without asking for it again.
    MenuPrueba otra;
    Abre(otra);
    EXPECT_FALSE(otra.areaTrabajo()->background().textureImage().isNull());
    guion().archivos = {QString()};
    guion().confirmaciones = {RESPUESTA_SI};
    otra.Herramienta_click(QStringLiteral("B_FWRK"));
    // After Yes the stored path is empty, so the picture will not return in the next window
    // either.
    EXPECT_EQ(Lee_config(QStringLiteral("PERSONALIZACION"), QStringLiteral("FONDOAREA")).toString(), QString());
    EXPECT_TRUE(otra.areaTrabajo()->background().textureImage().isNull());
}

TEST_F(PruebaMenu, HerramientasAbrenSusFormas)
{
    MenuPrueba menu;
    Abre(menu);
    menu.Herramienta_click(QStringLiteral("B_UNO"));
    // The second click must find the form already open and not create another, so there is still
    // one window.
    menu.Herramienta_click(QStringLiteral("B_UNO"));
    EXPECT_EQ(menu.areaTrabajo()->subWindowList().size(), 1);
    menu.Herramienta_click(QStringLiteral("B_VARIAS"));
    menu.Herramienta_click(QStringLiteral("B_VARIAS"));
    // One window of frmUNO plus one for each of the two clicks on B_VARIAS.
    EXPECT_EQ(menu.areaTrabajo()->subWindowList().size(), 3);
    auto* varias = qobject_cast<FormaPrueba*>(menu.areaTrabajo()->currentSubWindow()->widget());
    ASSERT_NE(varias, nullptr);
    // The window pushes the 2 from the table and the form takes it off in its constructor. The
    // empty stack below shows that nothing is left for the next form.
    EXPECT_EQ(varias->modo, 2);   // popped from the stack while loading
    EXPECT_EQ(Valores_en_pila(), 0);
    // frmUNO is open behind the others, so the click brings it to the front.
    menu.Herramienta_click(QStringLiteral("B_UNO"));
    EXPECT_EQ(menu.areaTrabajo()->currentSubWindow()->widget()->objectName(), QStringLiteral("frmUNO"));

    QAction* falta = menu.herramienta(QStringLiteral("B_FALTA"));
    // Its form has no factory, so the tool is disabled and a notice replaces the tooltip given in
    // the table.
    EXPECT_FALSE(falta->isEnabled());
    EXPECT_EQ(falta->toolTip(), QStringLiteral("Disponible próximamente"));
    // In the side band it looks disabled too, in the style's colours and in chosen ones.
    auto* barra = menu.findChild<Barra_opciones*>();
    ASSERT_NE(barra, nullptr);
    auto texto = [barra](const char* clave) {
        auto* boton = barra->findChild<QToolButton*>(QLatin1String(clave));
        // Reads the colour of the palette group that matches the button's state, because a
        // disabled button is drawn with other colours than an active one.
        return boton->palette().color(boton->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    };
    EXPECT_NE(texto("B_FALTA"), texto("B_UNO"));
    // The chosen colour must reach the enabled tool as it is. The disabled one must stay
    // different, or the user could not tell them apart.
    barra->ponColorOpciones(Qt::black);
    EXPECT_EQ(texto("B_UNO"), QColor(Qt::black));
    EXPECT_NE(texto("B_FALTA"), QColor(Qt::black));
    EXPECT_TRUE(menu.herramienta(QStringLiteral("B_UNO"))->isEnabled());
    EXPECT_EQ(menu.herramienta(QStringLiteral("B_UNO"))->toolTip(), QStringLiteral("Una sola ventana"));
    // Registering the missing factory later must enable the tool and bring back the tooltip from
    // the table.
    menu.Registra_fabrica(QStringLiteral("frmFALTA"), [] { return new FormaSimple(QStringLiteral("frmFALTA")); });
    EXPECT_TRUE(falta->isEnabled());
    EXPECT_EQ(falta->toolTip(), QStringLiteral("Aún sin forma"));
}

TEST_F(PruebaMenu, AlinearVentanas)
{
    MenuPrueba menu;
    Abre(menu);
    menu.resize(900, 700);
    QMdiSubWindow* a = menu.Muestra_forma(new FormaSimple(QStringLiteral("a")));
    QMdiSubWindow* b = menu.Muestra_forma(new FormaSimple(QStringLiteral("b")));
    QApplication::processEvents();
    // The sizes are taken from the viewport, the space in which the child windows are placed.
    const QRect zona = menu.areaTrabajo()->viewport()->rect();
    menu.Herramienta_click(QStringLiteral("PM_HORIZONTAL"));
    // The first window opened goes on top. Both get the full width and half the height, rounded
    // down: a viewport 701 high gives two windows of 350.
    EXPECT_EQ(a->geometry(), QRect(0, 0, zona.width(), zona.height() / 2));
    EXPECT_EQ(b->geometry(), QRect(0, zona.height() / 2, zona.width(), zona.height() / 2));
    menu.Herramienta_click(QStringLiteral("PM_VERTICAL"));
    // The same split turned sideways: full height, half the width, with the first window on the
    // left.
    EXPECT_EQ(a->geometry(), QRect(0, 0, zona.width() / 2, zona.height()));
    EXPECT_EQ(b->geometry(), QRect(zona.width() / 2, 0, zona.width() / 2, zona.height()));
    menu.Herramienta_click(QStringLiteral("PM_CASCADA"));
    // The exact steps of the cascade depend on the style, so it is enough that the corners differ.
    EXPECT_NE(a->geometry().topLeft(), b->geometry().topLeft());
}

TEST_F(PruebaMenu, ComprobacionesDeEmpresaYSucursal)
{
    // With every branch of E01 inactive, the company is still chosen but the branch stays empty.
    Datos(QStringLiteral("UPDATE GN_SUCURSAL SET ESTADO_SUCURSAL = 'I' WHERE CODIGO_EMPRESA = 'E01'"));
    MenuPrueba menu;
    Abre(menu);
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    EXPECT_EQ(menu.ID_SUCURSAL(), QString());
    // B_DOC is listed in conSucursal, so it is refused and the message names its caption. B_UNO
    // needs just a company and opens.
    menu.Herramienta_click(QStringLiteral("B_DOC"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que usted no ha seleccionado sucursal de trabajo, por lo que NO "
                                         "podrá utilizar la opción: Documentos")});
    menu.Herramienta_click(QStringLiteral("B_UNO"));
    EXPECT_EQ(menu.areaTrabajo()->subWindowList().size(), 1);

    guion().limpia();
    // Index -1 takes the company away as well, and then even B_UNO is refused, with the message
    // about the company.
    menu.selectorEmpresa()->setCurrentIndex(-1);
    menu.Herramienta_click(QStringLiteral("B_UNO"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, por lo que NO "
                                         "podrá efectuar ninguna operación hasta seleccionar alguna.")});
}

TEST_F(PruebaMenu, GeneralesRecibeElLoginEnSuEntornoYRecargaDespues)
{
    QTemporaryDir carpeta;
    MenuPrueba menu;
    Abre(menu);
    // The folder exists but the program does not, so the start must be refused with the full path
    // in the message.
    menu.programa = carpeta.filePath(QStringLiteral("QEV_GN"));
    menu.Herramienta_click(QStringLiteral("MB_GENERAL"));
    EXPECT_EQ(menu.arranques, 0);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que el programa para administrar las definiciones generales no está "
                                         "disponible, revise el siguiente directorio y archivo: ")
                          + menu.programa});
    QFile programa(menu.programa);
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    // The file just has to exist and be executable. Arranca_programa is replaced, so its content
    // is not run.
    programa.write("#!/bin/sh\n");
    programa.close();
    programa.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Works with no company selected.
    menu.selectorEmpresa()->setCurrentIndex(1);
    {
        // With the signals blocked, the window does not react to losing its company, and E02 from
        // the line before remains the remembered one.
        const QSignalBlocker bloqueo(menu.selectorEmpresa());
        menu.selectorEmpresa()->setCurrentIndex(-1);
    }
    guion().limpia();
    menu.Herramienta_click(QStringLiteral("MB_GENERAL"));
    EXPECT_EQ(menu.arranques, 1);
    // The login travels in the environment of the new program as user, slash and password, not
    // among its arguments.
    EXPECT_EQ(menu.entorno.value(QStringLiteral("QEV_LOGIN")), sesion().usuario + QLatin1Char('/') + sesion().contrasena);
    // The mark says that the definitions may have changed in the other program and that the
    // selectors have to be read again.
    EXPECT_EQ(menu.marcaRecarga(), QStringLiteral("*"));
    // No company: the tool is refused before any reload, and the marker stays.
    menu.Herramienta_click(QStringLiteral("B_UNO"));
    EXPECT_EQ(menu.marcaRecarga(), QStringLiteral("*"));
    // Opening the company list reloads it and takes the first company, not the remembered one.
    menu.selectorEmpresa()->showPopup();
    menu.selectorEmpresa()->hidePopup();
    EXPECT_EQ(menu.marcaRecarga(), QString());
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    EXPECT_EQ(Lee_config(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + sesion().usuario).toString(),
              QStringLiteral("E01"));

    // Next time, with a company, the next tool click reloads both selectors first.
    menu.Herramienta_click(QStringLiteral("MB_GENERAL"));
    // Added behind the window's back, so the selector can show it only after a reload.
    Datos(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E04', 'Nueva', '7')"));
    menu.Herramienta_click(QStringLiteral("B_UNO"));
    // E01, E02 and the new E04; E03 is still inactive. A count of 3 with the mark gone proves that
    // the click reloaded first.
    EXPECT_EQ(menu.selectorEmpresa()->count(), 3);
    EXPECT_EQ(menu.marcaRecarga(), QString());

    // A program without the reload on opening does nothing there.
    OpcionesMenu general;
    general.recargaAlAbrirSelector = false;
    MenuPrueba otra(general);
    Abre(otra);
    otra.programa = menu.programa;
    otra.Herramienta_click(QStringLiteral("MB_GENERAL"));
    otra.selectorEmpresa()->setCurrentIndex(1);
    otra.selectorEmpresa()->showPopup();
    otra.selectorEmpresa()->hidePopup();
    // Without the option, opening the list changes nothing: the chosen company stays and the
    // reload is still pending.
    EXPECT_EQ(otra.ID_EMPRESA(), QStringLiteral("E02"));
    EXPECT_EQ(otra.marcaRecarga(), QStringLiteral("*"));
}

} // namespace prueba_frmMenu

#include "test_frmMenu.moc"

namespace prueba_frmMenu {

// A QEV_GN already running is brought to the front, not started again; the selectors reload
// after it as after a new one.
TEST_F(PruebaMenu, GeneralesEnMarchaPasaAlFrente)
{
    // A runtime folder of the test's own: no other copy on this computer answers in its place.
    QTemporaryDir ejecucion;
    // qgetenv gives an empty text both for an unset variable and for an empty one, so the
    // difference is kept apart to restore it exactly.
    const bool habia = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray anterior = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion.path()));
    // Runs on every way out of the test, including a failed ASSERT, so later tests do not inherit
    // a folder that has been removed.
    const auto restaura = qScopeGuard([habia, &anterior] {
        if (habia)
            qputenv("XDG_RUNTIME_DIR", anterior);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    });
    ASSERT_FALSE(Enchufe_programa(QStringLiteral("QEV_GN")).isEmpty());
    QWidget generales;   // the main window of the running QEV_GN
    generales.showMinimized();
    // Makes this same process answer as the running QEV_GN, with its minimized window as the one
    // to bring forward.
    Atiende_llamadas(&generales, QStringLiteral("QEV_GN"));
    MenuPrueba menu;
    Abre(menu);
    // Nothing exists at this path. If the window tried to start the program instead of calling the
    // running one, it would show the message that it is not available.
    menu.programa = QStringLiteral("/no/existe/QEV_GN");
    guion().limpia();
    menu.Herramienta_click(QStringLiteral("MB_GENERAL"));
    // The call is received in this same thread, so events must be handled for it to arrive. The
    // loop ends as soon as the window is restored, or after 100 rounds of 10 ms, about one second.
    for (int i = 0; i < 100 && generales.isMinimized(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(generales.isMinimized());
    EXPECT_EQ(menu.arranques, 0);
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The running program can change the definitions just as a new one can, so the reload is
    // pending here too.
    EXPECT_EQ(menu.marcaRecarga(), QStringLiteral("*"));
}

} // namespace prueba_frmMenu
