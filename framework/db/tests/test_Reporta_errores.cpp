// The error reporter of a program without a login loop: a lost connection is told and stays closed.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Manejo_SQL.h"
#include "Reporta_errores.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace {

class SinReconexion : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The empty function leaves the reporter with no way to reconnect. The handler it replaces
        // is kept because the setting outlives the test and TearDown must put it back.
        anterior_ = Define_reconexion({});
    }
    void TearDown() override
    {
        Define_reconexion(anterior_);
        PruebaBD::TearDown();
    }

private:
    std::function<bool()> anterior_;
};

TEST_F(SinReconexion, LaConexionPerdidaSeAvisaYQuedaCerrada)
{
    auto& bd = BaseDatosPrueba::instancia();
    const QString pid = Consulta_valor(QStringLiteral("SELECT pg_backend_pid()"), true);
    // The session's backend is ended from the superuser side, so the session learns of the loss
    // when it sends its next statement.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT 1")));
    EXPECT_EQ(guion().textos(),
              QStringList{QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.")});
    EXPECT_EQ(guion().dialogosModales, 0);
    EXPECT_EQ(guion().terminaciones, 0);
    EXPECT_EQ(sesion().conexion, nullptr);
}

} // namespace
