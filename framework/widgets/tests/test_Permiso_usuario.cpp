/*
 * Checks how a login's rights, kept as flags in its GN_USUARIO row, answer a permission query,
 * enable toolbar buttons and are asked again when a button is used. Each test starts from a row
 * written for the connection's login and may rewrite it halfway to show that later answers follow
 * the table. Buttons are told apart by object name and by position, so the order in which the
 * toolbar is built matters.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include "BaseDatosPrueba.h"
#include "Permiso_usuario.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Permiso_usuario {

namespace {
class PermisoUsuario : public PruebaBD {
protected:
    void SetUp() override
    {
        // The base set-up comes first because Fila needs the session's login and the database.
        PruebaBD::SetUp();
        Fila(QStringLiteral("PERMITE_ADM = 1, PERMITE_OPE = 1, PERMITE_AUT = 0, PERMITE_IMP = 1, PERMITE_COS = 0"));
    }

    // The connection's login gets a user row with these flags.
    static void Fila(const QString& permisos)
    {
        const QString usuario = sesion().usuario;
        // The row is deleted and inserted anew, so flags not named in permisos fall back to the
        // table's defaults and do not keep their former value. A failed assertion here leaves this
        // helper but does not stop the test that called it.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            QStringLiteral("DELETE FROM GN_USUARIO WHERE USUARIO = '%1';"
                           "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'N', 'A');"
                           "UPDATE GN_USUARIO SET %2 WHERE USUARIO = '%1';")
                .arg(usuario, permisos)));
    }

    // A toolbar as the catalogue forms build it, every button disabled by design.
    static void Barra(QToolBar& barra)
    {
        // Position lists count these buttons from 1: "Primero" is 1, "Agregar" 6, "Listado" 10 and
        // "Autorizar" 11.
        for (const char* clave : {"Primero", "Anterior", "Siguiente", "Ultimo", "Salir", "Agregar", "Eliminar",
                                  "Modificar", "Consultar", "Listado", "Autorizar"}) {
            QAction* accion = barra.addAction(QString::fromLatin1(clave));
            accion->setObjectName(QString::fromLatin1(clave));
            accion->setEnabled(false);
        }
    }

    static QStringList Habilitados(const QToolBar& barra)
    {
        QStringList claves;
        for (QAction* accion : barra.actions())
            if (accion->isEnabled())
                claves << accion->objectName();
        return claves;
    }
};
} // namespace

TEST_F(PermisoUsuario, RespuestaPorTipo)
{
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("ADM")));
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("OPE")));
    EXPECT_FALSE(Permiso_usuario(QStringLiteral("AUT")));
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("IMP")));
    EXPECT_FALSE(Permiso_usuario(QStringLiteral("COS")));
    // Only the five kinds reach the database.
    EXPECT_FALSE(Permiso_usuario(QStringLiteral("ADM FROM GN_USUARIO; --")));
    // A refused right and an unknown kind both answer false without showing a message.
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(PermisoUsuario, SinFilaNoHayDerechos)
{
    // CASCADE also empties the tables that refer to GN_USUARIO; without it PostgreSQL refuses to
    // truncate a referenced table.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral("TRUNCATE GN_USUARIO CASCADE")));
    QToolBar barra;
    Barra(barra);
    EXPECT_FALSE(Permiso_usuario(QStringLiteral("ADM"), &barra));
    EXPECT_TRUE(Habilitados(barra).isEmpty());
}

TEST_F(PermisoUsuario, HabilitaLosBotonesDelTipo)
{
    QToolBar barra;
    Barra(barra);
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("ADM"), &barra));
    EXPECT_EQ(Habilitados(barra), (QStringList{QStringLiteral("Agregar"), QStringLiteral("Eliminar"), QStringLiteral("Modificar")}));
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("IMP"), &barra));
    // Index 9 is the tenth button, "Listado".
    EXPECT_TRUE(barra.actions().at(9)->isEnabled());
    // A right the login lacks enables nothing; COS has no buttons.
    EXPECT_FALSE(Permiso_usuario(QStringLiteral("AUT"), &barra));
    Fila(QStringLiteral("PERMITE_COS = 1"));
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("COS"), &barra));
    // Still the three buttons of ADM plus the one of IMP. Calls add to what is enabled and take
    // nothing away, even though the row has just been rewritten.
    EXPECT_EQ(Habilitados(barra).size(), 4);
}

TEST_F(PermisoUsuario, ListaDePosiciones)
{
    QToolBar barra;
    Barra(barra);
    // A position list replaces the buttons of the kind: "6," enables the sixth alone.
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("OPE"), &barra, QStringLiteral("6,")));
    EXPECT_EQ(Habilitados(barra), QStringList{QStringLiteral("Agregar")});
    // Adds the first and the eleventh; "Agregar" stays enabled from the previous call.
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("OPE"), &barra, QStringLiteral("1,11,")));
    EXPECT_EQ(Habilitados(barra), (QStringList{QStringLiteral("Primero"), QStringLiteral("Agregar"), QStringLiteral("Autorizar")}));
}

TEST_F(PermisoUsuario, LaAccionPreguntaOtraVez)
{
    QToolBar barra;
    Barra(barra);
    ASSERT_TRUE(Permiso_usuario(QStringLiteral("ADM"), &barra));
    QAction* agregar = barra.actions().at(5);
    QAction* primero = barra.actions().at(0);
    // The button remembers the kind of right that enabled it, so the question can be repeated with
    // just the action.
    EXPECT_TRUE(Confirma_permiso(agregar));
    EXPECT_TRUE(guion().mostrados.isEmpty());

    // The right is withdrawn after the toolbar was set. The button is still enabled, so the
    // refusal has to come from this second question.
    Fila(QStringLiteral("PERMITE_ADM = 0"));
    EXPECT_FALSE(Confirma_permiso(agregar));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que usted no posee acceso para efectuar esta operación, SOLICITE "
                                         "ACCESO AL ADMINISTRADOR DEL SISTEMA.")});
    // A button that no right enabled is not asked about.
    guion().limpia();
    // No right is tied to "Primero", so it passes even for a login whose ADM flag is now 0.
    EXPECT_TRUE(Confirma_permiso(primero));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_FALSE(Confirma_permiso(QStringLiteral("ADM")));
}

} // namespace prueba_Permiso_usuario
