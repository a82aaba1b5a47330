// QEV_GN's three label tools open the label designers only for a login with the right ADM; and the
// designers tried as a new user would, printing to files. With QEV_CAPTURAS set, each designer leaves
// a picture of itself there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "Archivo_etiqueta.h"
#include "Configuracion_usuario.h"
#include "Destino_etiqueta.h"

#include "BaseDatosPrueba.h"
#include "Inicio_sistema.h"
#include "PruebaRecorrido.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_GN.h"
#include "manETIQUETA.h"
#include "manETIQUETA_OTRAS.h"
#include "manETIQUETA_TSC.h"

namespace prueba_Etiquetas_GN {

namespace {

// Tests run on the real menu window of the program, with the right to administer taken from
// GN_USUARIO.
class EtiquetasGN : public PruebaBD, public AyudaRecorrido {
protected:
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_GN"), QStringLiteral("Definiciones generales"));
        PruebaBD::SetUp();
    }

    // A file that cannot be opened reads as empty, so a label that was not written makes the
    // comparisons on its content fail instead of stopping the test.
    static QByteArray Lee(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Types into a box as a user does: entering it selects its text, the keys replace it.
    static void Escribe(QWidget* forma, const char* caja, const QString& texto)
    {
        // A failed ASSERT leaves just this helper, and the test that called it goes on.
        auto* c = forma->findChild<QLineEdit*>(QLatin1String(caja));
        ASSERT_NE(c, nullptr) << caja;
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, texto);
    }

    // In the label designers, Return in a box saves the label, which the tests use in place of a
    // button.
    static void Enter(QWidget* control)
    {
        QTest::keyClick(control, Qt::Key_Return);
    }
};

// Clicks the same tools twice, first without the right and then with it, using one login and one
// menu.
TEST_F(EtiquetasGN, LasHerramientasPidenADM)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString login = bd.creaLogin(QStringLiteral("etq"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave"));
    // Both %1 are replaced by the login. PERMITE_ADM 0 is the lack of the right under test.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) "
                                               "VALUES ('E1', 'Una', '1');"
                                               "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, "
                                               "PERMITE_ADM) VALUES ('%1', 'E', 'T', 0);"
                                               "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E1');")
                                    .arg(login)));
    // The connection changes to the new login before the menu is built, so the menu works with
    // that user's rights.
    ASSERT_TRUE(conecta(login, QStringLiteral("clave")));
    frmMenu_GN menu;
    Abre_menu(menu);
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();

    const QStringList herramientas = {QStringLiteral("B_ETIQUETA"), QStringLiteral("B_ETIQUETA_OTRAS"),
                                      QStringLiteral("B_ETIQUETA_TSC")};
    const QString inicio =
        QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA ACCEDER A ");
    const QString fin = QStringLiteral(", SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");
    for (const QString& clave : herramientas) {
        // The tools stay enabled without the right; the refusal comes on the click.
        ASSERT_TRUE(menu.herramienta(clave)->isEnabled()) << clave.toStdString();
        menu.herramienta(clave)->trigger();
    }
    // The menu entry is found by its text. If it were missing nothing would be triggered here, and
    // the list below would be one message short.
    for (QAction* a : menu.findChild<QMenu*>(QStringLiteral("PM_GENPAR"))->actions())
        if (a->text() == QLatin1String("Etiquetas DATAMAX"))
            a->trigger();
    // The order is that of the clicks: the three tools share one name in their message, and the
    // menu entry gives its own.
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              (QStringList{inicio + QStringLiteral("DISEÑO ETIQUETA") + fin, inicio + QStringLiteral("DISEÑO ETIQUETA") + fin,
                           inicio + QStringLiteral("DISEÑO ETIQUETA") + fin,
                           inicio + QStringLiteral("ETIQUETAS DATAMAX") + fin}));
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("manETIQUETA")), nullptr);

    // The right is granted while the menu is open and is not reloaded by the test, so the next
    // clicks succeed only if it is looked up on each click.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1 WHERE USUARIO = '%1'").arg(login)));
    guion().limpia();
    for (const QString& clave : herramientas)
        menu.herramienta(clave)->trigger();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    // qobject_cast gives null both for a form that is not loaded and for one of another class, so
    // a single check covers the two.
    EXPECT_NE(qobject_cast<manETIQUETA*>(menu.Forma_cargada(QStringLiteral("manETIQUETA"))), nullptr);
    EXPECT_NE(qobject_cast<manETIQUETA_OTRAS*>(menu.Forma_cargada(QStringLiteral("manETIQUETA_OTRAS"))), nullptr);
    auto* tsc = qobject_cast<manETIQUETA_TSC*>(menu.Forma_cargada(QStringLiteral("manETIQUETA_TSC")));
    ASSERT_NE(tsc, nullptr);
    // A second click brings the same window to the front.
    menu.herramienta(QStringLiteral("B_ETIQUETA_TSC"))->trigger();
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("manETIQUETA_TSC")), tsc);
    // The menu is a local of this test, so the global pointer is cleared before the window is
    // destroyed.
    formaPrincipal() = nullptr;
}

// Takes the three designers through the same round: fill in, save, close, reopen and save again.
// The second save has to give the same bytes, which shows that reading a label back loses nothing.
TEST_F(EtiquetasGN, DisenosComoUnUsuarioNuevo)
{
    // The directory and the printed files in it are removed when this object goes out of scope.
    QTemporaryDir salidas;
    const QString com1 = salidas.filePath(QStringLiteral("com1.prn"));
    const QString lpt1 = salidas.filePath(QStringLiteral("lpt1.prn"));
    const QString tsc = salidas.filePath(QStringLiteral("tsc.prn"));
    // The prefix "archivo:" sends what would go to the port to a file, where the test can read it.
    Graba_config(SECCION_ETIQUETAS, CLAVE_COM1, QStringLiteral("archivo:") + com1);
    Graba_config(SECCION_ETIQUETAS, CLAVE_LPT1, QStringLiteral("archivo:") + lpt1);
    // Removes labels saved by an earlier run, so the designers start from their defaults.
    for (const QString& archivo : {ARCHIVO_DATAMAX, ARCHIVO_TSC, ARCHIVO_OTRA})
        QFile::remove(Ruta_etiqueta(archivo));
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
                       "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
                       "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'A', 'D', 1);")
            .arg(BaseDatosPrueba::instancia().administrador())));
    frmMenu_GN menu;
    Muestra_menu(&menu);
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();

    // A DPL label on LPT1, saved, reopened unchanged and test-printed.
    auto abre = [&menu](const char* herramienta, const char* forma) {
        // The lambda returns a value, and ASSERT cannot be used in such a function; hence EXPECT
        // here and an ASSERT on the result in the calls.
        menu.herramienta(QLatin1String(herramienta))->trigger();
        QWidget* w = menu.Forma_cargada(QLatin1String(forma));
        EXPECT_NE(w, nullptr) << forma;
        return w;
    };
    QWidget* dpl = abre("B_ETIQUETA", "manETIQUETA");
    ASSERT_NE(dpl, nullptr);
    Escribe(dpl, "DES_Y", QStringLiteral("60"));
    Escribe(dpl, "DEMO_DESCRIPCION", QStringLiteral("Camisa Q99.00"));
    dpl->findChild<QRadioButton*>(QStringLiteral("GEN_LPT1"))->click();
    Captura(&menu, QStringLiteral("etiqueta_dpl"));
    Enter(dpl->findChild<QLineEdit*>(QStringLiteral("DES_X")));
    const QByteArray datamax = Lee(Ruta_etiqueta(ARCHIVO_DATAMAX));
    // The label is kept as key and value lines that end in CR LF, with an option button written as
    // True.
    EXPECT_TRUE(datamax.contains("\r\nGEN_LPT1=True\r\n") && datamax.contains("\r\nDES_Y=60\r\n")) << datamax.constData();
    qobject_cast<Diseno_etiqueta*>(dpl)->Cancelar();
    // The form is destroyed by a deferred delete, and no event loop is running to carry it out, so
    // it is forced here. After this the old pointer is no longer valid, which is why abre is
    // called again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(menu.Forma_cargada(QStringLiteral("manETIQUETA")), nullptr);
    dpl = abre("B_ETIQUETA", "manETIQUETA");
    ASSERT_NE(dpl, nullptr);
    EXPECT_EQ(dpl->findChild<QLineEdit*>(QStringLiteral("DEMO_DESCRIPCION"))->text(), QStringLiteral("Camisa Q99.00"));
    qobject_cast<Diseno_etiqueta*>(dpl)->Aceptar();
    EXPECT_EQ(Lee(Ruta_etiqueta(ARCHIVO_DATAMAX)), datamax);
    qobject_cast<Diseno_etiqueta*>(dpl)->botonPrueba()->trigger();
    const QByteArray impreso = Lee(lpt1);
    // The print carries the values typed: 0060 is the DES_Y of 60 filled with zeros to four
    // digits, followed by the demonstration description.
    EXPECT_TRUE(impreso.contains("00600010Camisa Q99.00\r") && impreso.contains("00850010ID: ") && impreso.contains("ID: DEMOSTRACION\r"))
        << impreso.constData();
    EXPECT_TRUE(impreso.endsWith("E\r\n"));
    // The test print goes through a file of its own, which has to be gone afterwards.
    EXPECT_FALSE(QFile::exists(Ruta_etiqueta(ARCHIVO_PRUEBA)));
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso).size(), 1);
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());

    // A TSC label printed to a file.
    QWidget* etiquetaTsc = abre("B_ETIQUETA_TSC", "manETIQUETA_TSC");
    ASSERT_NE(etiquetaTsc, nullptr);
    // Here the destination is typed into the form itself, not taken from the configuration as for
    // the ports.
    Escribe(etiquetaTsc, "GEN_IMPRESORA", QStringLiteral("archivo:") + tsc);
    Escribe(etiquetaTsc, "BC_ALTO", QStringLiteral("1.5"));
    // The box drops the decimal point, so typing 1.5 leaves 15.
    EXPECT_EQ(etiquetaTsc->findChild<QLineEdit*>(QStringLiteral("BC_ALTO"))->text(), QStringLiteral("15"));
    Captura(&menu, QStringLiteral("etiqueta_tsc"));
    Enter(etiquetaTsc->findChild<QLineEdit*>(QStringLiteral("BC_ALTO")));
    const QByteArray tscTxt = Lee(Ruta_etiqueta(ARCHIVO_TSC));
    qobject_cast<Diseno_etiqueta*>(etiquetaTsc)->Cancelar();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    etiquetaTsc = abre("B_ETIQUETA_TSC", "manETIQUETA_TSC");
    ASSERT_NE(etiquetaTsc, nullptr);
    qobject_cast<Diseno_etiqueta*>(etiquetaTsc)->Aceptar();
    EXPECT_EQ(Lee(Ruta_etiqueta(ARCHIVO_TSC)), tscTxt);
    qobject_cast<Diseno_etiqueta*>(etiquetaTsc)->botonPrueba()->trigger();
    // The fourth value of the BARCODE command is the height: 120, eight times the 15 left in
    // BC_ALTO.
    EXPECT_TRUE(Lee(tsc).contains("BARCODE 96,8,\"128\",120,1,0,2,4,\"PANTALON001\"\r\n")) << Lee(tsc).constData();
    EXPECT_FALSE(QFile::exists(Ruta_etiqueta(ARCHIVO_PRUEBA_TSC)));

    // A template with CHR 2 and the four placeholders, saved and reopened unchanged.
    QWidget* otras = abre("B_ETIQUETA_OTRAS", "manETIQUETA_OTRAS");
    ASSERT_NE(otras, nullptr);
    auto* plantilla = otras->findChild<QPlainTextEdit*>(QStringLiteral("Archivo"));
    plantilla->setFocus();
    // The box takes a character code, and the button adds that character to the template. Code 2
    // is a control character that cannot be typed as text.
    Escribe(otras, "Caracter", QStringLiteral("2"));
    qobject_cast<manETIQUETA_OTRAS*>(otras)->botonAgregar()->trigger();
    QTest::keyClicks(plantilla, QStringLiteral("L"));
    QTest::keyClick(plantilla, Qt::Key_Return);
    QTest::keyClicks(plantilla, QStringLiteral("<DESCRIPCION> <PRECIO> <COD_BARRA> <CANTIDAD>"));
    Captura(&menu, QStringLiteral("etiqueta_otras"));
    qobject_cast<manETIQUETA_OTRAS*>(otras)->botonGenerar()->trigger();
    const QByteArray otra = Lee(Ruta_etiqueta(ARCHIVO_OTRA));
    // The byte 2 comes first, the Return typed becomes CR LF, and the last line gets a CR LF too
    // although none was typed. The placeholders are saved as they stand.
    EXPECT_EQ(otra, QByteArray("\x02L\r\n<DESCRIPCION> <PRECIO> <COD_BARRA> <CANTIDAD>\r\n"));
    // Escape closes this designer, where the other two were closed through Cancelar.
    QTest::keyClick(plantilla, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(menu.Forma_cargada(QStringLiteral("manETIQUETA_OTRAS")), nullptr);
    otras = abre("B_ETIQUETA_OTRAS", "manETIQUETA_OTRAS");
    ASSERT_NE(otras, nullptr);
    qobject_cast<manETIQUETA_OTRAS*>(otras)->botonGenerar()->trigger();
    // The line end added at the end of the file must not grow by one with each save.
    EXPECT_EQ(Lee(Ruta_etiqueta(ARCHIVO_OTRA)), otra);
    // The messages were not cleared during the test, so this covers the three designers.
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());
    formaPrincipal() = nullptr;
}

} // namespace

} // namespace prueba_Etiquetas_GN
