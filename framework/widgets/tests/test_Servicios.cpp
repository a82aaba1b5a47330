/*
 * Checks what servicios() gives when no main window can supply it: empty identifiers, null
 * controls, and a register of open forms that still works. The second test covers the text tag
 * kept on a form, where a null form reads as an empty tag.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "BaseDatosPrueba.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

namespace prueba_Servicios {

namespace {
using ServiciosSinVentana = PruebaSesion;
} // namespace

TEST_F(ServiciosSinVentana, SustitutoVacio)
{
    formaPrincipal() = nullptr;
    Servicios& s = servicios();
    EXPECT_EQ(s.ID_EMPRESA(), QString());
    EXPECT_EQ(s.ID_SUCURSAL(), QString());
    EXPECT_EQ(s.Visualiza_Regs(), nullptr);
    EXPECT_EQ(s.Comm_Ctrl(), nullptr);
    s.Bloquea_EMPSUC();
    s.Calcula_Slider(QStringLiteral("V"));
    {
        // The inner block ends the form's life, so the lookups after it show that a destroyed form
        // leaves the register without being taken out by hand.
        QWidget forma;
        forma.setObjectName(QStringLiteral("conPRODUCTO"));
        s.Registra_forma(&forma);
        EXPECT_EQ(s.Forma_cargada(QStringLiteral("conPRODUCTO")), &forma);
        EXPECT_EQ(s.Formas_cargadas().size(), 1);
    }
    EXPECT_EQ(s.Forma_cargada(QStringLiteral("conPRODUCTO")), nullptr);
    EXPECT_TRUE(s.Formas_cargadas().isEmpty());

    // A main window that is no template (a program not yet built on it) gives the stand-in too.
    QWidget principal;
    formaPrincipal() = &principal;
    EXPECT_EQ(&servicios(), &s);
}

TEST_F(ServiciosSinVentana, EtiquetaDeForma)
{
    QWidget forma;
    EXPECT_EQ(Etiqueta_forma(&forma), QString());
    Pon_etiqueta_forma(&forma, QStringLiteral("*"));
    EXPECT_EQ(Etiqueta_forma(&forma), QStringLiteral("*"));
    EXPECT_EQ(Etiqueta_forma(nullptr), QString());
}

} // namespace prueba_Servicios
