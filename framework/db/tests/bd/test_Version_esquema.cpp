// A database that a newer version of the programs changed is refused at login, saying which
// version to install; a database these programs know is used as before.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Version_esquema.h"

namespace prueba_Version_esquema {

// Rows planted in qev_version go in through the superuser connection and stay there after the test
// body ends, so the fixture has to remove them itself. Each planted name contains 999_futuro,
// which is what the cleanup matches on.
class VersionEsquema : public PruebaBD {
protected:
    // Must run even when an assertion fails halfway: a central/999_futuro.sql row left behind
    // would make later logins to the same database be refused.
    void TearDown() override
    {
        BaseDatosPrueba::instancia().superusuario(QStringLiteral("DELETE FROM qev_version WHERE archivo LIKE '%999_futuro%'"));
        PruebaBD::TearDown();
    }
};

TEST_F(VersionEsquema, BaseDeUnaVersionMasNuevaRechazada)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // The refusal names the database, so the expected text is built from the name the server
    // reports.
    const QString base = bd.valorSuperusuario(QStringLiteral("SELECT current_database()"));
    // Newer demo rows are no schema: they change nothing these programs read.
    ASSERT_TRUE(bd.superusuario(QStringLiteral(
        "INSERT INTO qev_version (archivo, version_programas) VALUES ('demo/central/999_futuro.sql', '9.0.0')")));
    guion().limpia();
    EXPECT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador()))
        << guion().textos().join(QLatin1Char('\n')).toStdString();

    struct Caso {
        const char* que;
        const char* insercion;
        QString version;
    };
    // Order matters: the second case updates the row that the first one inserted, turning its
    // recorded version into NULL.
    const Caso casos[] = {
        {"applied by a set-up that records its version",
         "INSERT INTO qev_version (archivo, version_programas) VALUES ('central/999_futuro.sql', '1.0.0+20301231235959.gabc1234')",
         QStringLiteral("1.0.0+20301231235959.gabc1234")},
        {"applied by an earlier set-up, which recorded none",
         "UPDATE qev_version SET version_programas = NULL WHERE archivo = 'central/999_futuro.sql'", QString()},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(bd.superusuario(QString::fromUtf8(c.insercion))) << c.que;
        sesion().reinicia();
        guion().limpia();
        EXPECT_FALSE(conecta(bd.administrador(), bd.contrasenaAdministrador())) << c.que;
        // Comparing the whole list also demands that the refusal be shown once, with no second
        // error after it.
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList{Mensaje_esquema_nuevo(base, QStringLiteral("central/999_futuro.sql"), c.version)})
            << c.que;
        EXPECT_EQ(sesion().conexion, nullptr) << c.que;
    }
    // The loop compares the login's message with this same function, so a wrong wording would pass
    // there; the literal text here pins it.
    EXPECT_EQ(Mensaje_esquema_nuevo(QStringLiteral("qev"), QStringLiteral("central/999_futuro.sql"),
                                    QStringLiteral("1.0.0+20301231235959.gabc1234")),
              QStringLiteral("La base de datos qev fue actualizada por una versión más nueva de los programas "
                             "(central/999_futuro.sql), que este programa no conoce. Instale los programas de la "
                             "versión 1.0.0+20301231235959.gabc1234 o una posterior."));
}

} // namespace prueba_Version_esquema
