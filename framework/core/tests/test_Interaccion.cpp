// The seam of a program that installed no implementation (a console tool, a benchmark): it never
// waits for a person.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Interaccion.h"
#include "RespuestasGuionadas.h"

namespace prueba_Interaccion {

namespace {

// With the base session ready, SetUp installs a null implementation and keeps the previous
// pointer, so the body of the test meets only the fallback.
class SinImplementacion : public PruebaSesion {
protected:
    void SetUp() override
    {
        PruebaSesion::SetUp();
        anterior_ = instalaInteraccion(nullptr);
    }
    void TearDown() override
    {
        // Restored before the base TearDown, which then finds the same installation its own SetUp
        // left.
        instalaInteraccion(anterior_);
        PruebaSesion::TearDown();
    }

private:
    Interaccion* anterior_ = nullptr;
};

TEST_F(SinImplementacion, DeclinaPreguntas)
{
    Interaccion& sustituta = interaccion();
    EXPECT_NE(&sustituta, static_cast<Interaccion*>(&guion()));
    EXPECT_EQ(sustituta.mensaje(TipoMensaje::Aviso, QStringLiteral("aviso")), 0);
    EXPECT_EQ(sustituta.mensaje(TipoMensaje::Confirmacion, QStringLiteral("¿Seguro?")), 7);
    // The extra true argument changes the fallback's answer to a confirmation from 7 to 2.
    EXPECT_EQ(sustituta.mensaje(TipoMensaje::Confirmacion, QStringLiteral("¿Seguro?"), true), 2);
    // Starts as true so that the later check proves entrada writes the flag.
    bool aceptado = true;
    EXPECT_TRUE(sustituta.entrada(QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("inicial"), &aceptado).isEmpty());
    EXPECT_FALSE(aceptado);
    EXPECT_FALSE(sustituta.impresoraDisponible());
}

} // namespace

} // namespace prueba_Interaccion
