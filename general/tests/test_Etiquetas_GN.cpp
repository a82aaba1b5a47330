// QEV_GN's three label tools open the label designers only for a login with the right ADM.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "BaseDatosPrueba.h"
#include "Inicio_sistema.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmMenu_GN.h"
#include "manETIQUETA.h"
#include "manETIQUETA_OTRAS.h"
#include "manETIQUETA_TSC.h"

namespace {

class EtiquetasGN : public PruebaBD {
protected:
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_GN"), QStringLiteral("Definiciones generales"));
        PruebaBD::SetUp();
    }
};

TEST_F(EtiquetasGN, LasHerramientasPidenADM)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString login = bd.creaLogin(QStringLiteral("etq"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave"));
    ASSERT_TRUE(bd.superusuario(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) "
                                               "VALUES ('E1', 'Una', '1');"
                                               "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, "
                                               "PERMITE_ADM) VALUES ('%1', 'E', 'T', 0);"
                                               "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E1');")
                                    .arg(login)));
    ASSERT_TRUE(conecta(login, QStringLiteral("clave")));
    frmMenu_GN menu;
    sesion().formaPrincipal = &menu;
    menu.show();
    QApplication::setActiveWindow(&menu);
    QApplication::processEvents();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();

    const QStringList herramientas = {QStringLiteral("B_ETIQUETA"), QStringLiteral("B_ETIQUETA_OTRAS"),
                                      QStringLiteral("B_ETIQUETA_TSC")};
    const QString inicio =
        QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA ACCEDER A ");
    const QString fin = QStringLiteral(", SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");
    for (const QString& clave : herramientas) {
        ASSERT_TRUE(menu.herramienta(clave)->isEnabled()) << clave.toStdString();
        menu.herramienta(clave)->trigger();
    }
    for (QAction* a : menu.findChild<QMenu*>(QStringLiteral("PM_GENPAR"))->actions())
        if (a->text() == QLatin1String("Etiquetas DATAMAX"))
            a->trigger();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              (QStringList{inicio + QStringLiteral("DISEÑO ETIQUETA") + fin, inicio + QStringLiteral("DISEÑO ETIQUETA") + fin,
                           inicio + QStringLiteral("DISEÑO ETIQUETA") + fin,
                           inicio + QStringLiteral("ETIQUETAS DATAMAX") + fin}));
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("manETIQUETA")), nullptr);

    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1 WHERE USUARIO = '%1'").arg(login)));
    guion().limpia();
    for (const QString& clave : herramientas)
        menu.herramienta(clave)->trigger();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    EXPECT_NE(qobject_cast<manETIQUETA*>(menu.Forma_cargada(QStringLiteral("manETIQUETA"))), nullptr);
    EXPECT_NE(qobject_cast<manETIQUETA_OTRAS*>(menu.Forma_cargada(QStringLiteral("manETIQUETA_OTRAS"))), nullptr);
    auto* tsc = qobject_cast<manETIQUETA_TSC*>(menu.Forma_cargada(QStringLiteral("manETIQUETA_TSC")));
    ASSERT_NE(tsc, nullptr);
    EXPECT_EQ(sesion().modoActual, MODO_MODIFICAR);
    // A second click brings the same window to the front.
    menu.herramienta(QStringLiteral("B_ETIQUETA_TSC"))->trigger();
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("manETIQUETA_TSC")), tsc);
    sesion().formaPrincipal = nullptr;
}

} // namespace
