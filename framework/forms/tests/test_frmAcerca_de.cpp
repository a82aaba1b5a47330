/*
 * Checks the box that frmAcerca_de shows: the texts of its labels, the documents its two links
 * open and the keys that close it. Texto reads a label by object name, and Cierra_con opens a new
 * box for each key, so one closing does not affect the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "BaseDatosPrueba.h"
#include "Inicio_sistema.h"
#include "RespuestasGuionadas.h"
#include "Version_programa.h"
#include "frmAcerca_de.h"

namespace prueba_frmAcerca_de {

namespace {
using AcercaDe = PruebaSesion;

QString Texto(const QDialog& d, const char* nombre)
{
    // A missing label gives a visible text instead of a null pointer, so the comparison fails and
    // shows the reason.
    const auto* etiqueta = d.findChild<QLabel*>(QString::fromLatin1(nombre));
    return etiqueta ? etiqueta->text() : QStringLiteral("(falta)");
}

// Opens the box, presses the key and tells whether the box closed.
bool Cierra_con(Qt::Key tecla, Qt::KeyboardModifiers estado)
{
    frmAcerca_de acerca;
    acerca.show();
    // Keys and mnemonics depend on the active window, so the box is activated and waited for
    // before the key is sent.
    QApplication::setActiveWindow(&acerca);
    if (!QTest::qWaitForWindowActive(&acerca))
        return false;
    QTest::keyClick(&acerca, tecla, estado);
    QTest::qWait(250);   // a mnemonic presses the button on a short timer
    return !acerca.isVisible();
}
} // namespace

TEST_F(AcercaDe, MuestraElProgramaYSuVersion)
{
    frmAcerca_de acerca;
    EXPECT_TRUE(acerca.isModal());
    EXPECT_TRUE(acerca.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(Texto(acerca, "lblTitle"), Producto_programa() + QStringLiteral("  Versión: ") + Version_programa());
    EXPECT_EQ(Texto(acerca, "Modulo"), Descripcion_programa());
    EXPECT_EQ(Texto(acerca, "Titulo"), Titulo_programa());
    EXPECT_EQ(Texto(acerca, "Exe"), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(Texto(acerca, "Empresa"), Empresa_programa());
    EXPECT_EQ(Texto(acerca, "Derechos"), Derechos_programa());
}

TEST_F(AcercaDe, EnlacesPorElManejadorDelSistema)
{
    frmAcerca_de acerca;
    auto* correo = acerca.findChild<QLabel*>(QStringLiteral("email"));
    auto* sitio = acerca.findChild<QLabel*>(QStringLiteral("site"));
    ASSERT_TRUE(correo && sitio);
    // The signals carry an empty address, so what gets opened must come from Correo and Sitio.
    emit correo->linkActivated(QString());
    emit sitio->linkActivated(QString());
    EXPECT_EQ(guion().documentosAbiertos,
              (QStringList{QStringLiteral("mailto:") + frmAcerca_de::Correo(), frmAcerca_de::Sitio()}));
}

TEST_F(AcercaDe, TeclasQueLoCierran)
{
    EXPECT_TRUE(Cierra_con(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_TRUE(Cierra_con(Qt::Key_C, Qt::AltModifier));
    // The modifiers must match exactly: an added Shift turns both closing keys into keys without
    // effect.
    EXPECT_FALSE(Cierra_con(Qt::Key_Escape, Qt::ShiftModifier));
    EXPECT_FALSE(Cierra_con(Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier));
}

} // namespace prueba_frmAcerca_de
