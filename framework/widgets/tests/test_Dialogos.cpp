// The window seam of a program that installed no implementation: no dialog waits for a person, no
// chooser chooses.
#include <gtest/gtest.h>

#include <QDialog>

#include "BaseDatosPrueba.h"
#include "Dialogos.h"
#include "RespuestasGuionadas.h"

namespace prueba_Dialogos {

namespace {

class SinDialogos : public PruebaSesion {
protected:
    void SetUp() override
    {
        PruebaSesion::SetUp();
        anteriores_ = instalaDialogos(nullptr);
    }
    void TearDown() override
    {
        instalaDialogos(anteriores_);
        PruebaSesion::TearDown();
    }

private:
    Dialogos* anteriores_ = nullptr;
};

TEST_F(SinDialogos, DeclinaDialogosYSelectores)
{
    // A scripted step would be played by an installed responder; the stand-in never reaches it.
    guion().modales << [](QDialog& d) { d.accept(); };
    guion().archivos << QStringLiteral("/tmp/elegido.txt");
    Dialogos& sustitutos = dialogos();
    QDialog dialogo;
    EXPECT_EQ(sustitutos.ejecutaModal(dialogo), int(QDialog::Rejected));
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_TRUE(sustitutos.archivoAbrir(nullptr, QStringLiteral("t"), QString(), QString()).isEmpty());
    EXPECT_TRUE(sustitutos.archivoGuardar(nullptr, QStringLiteral("t"), QString(), QString()).isEmpty());
    EXPECT_FALSE(sustitutos.color(nullptr, QColor(Qt::red)).isValid());
    QFont fuente;
    QColor color;
    EXPECT_FALSE(sustitutos.fuente(nullptr, fuente, color));
    EXPECT_EQ(guion().modales.size(), 1);
    EXPECT_EQ(guion().archivos.size(), 1);
    EXPECT_EQ(guion().dialogosModales, 0);
}

} // namespace

} // namespace prueba_Dialogos
