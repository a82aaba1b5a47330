// The dialog parameter stack and the login dialog's part of its protocol.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "BaseDatosPrueba.h"
#include "Configuracion_usuario.h"
#include "LOGIN.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Pila_valores {

namespace {

class Pila : public PruebaSesion {};

TEST_F(Pila, UltimoEnEntrarPrimeroEnSalir)
{
    Apila_valor(QStringLiteral("codigo"));
    Apila_valor(QStringLiteral("nit"));
    Apila_valor(true);
    EXPECT_EQ(Saca_valor().toBool(), true);
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("nit"));
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("codigo"));
    // Three pushes and three pops end at zero, which also shows that the fixture starts with an
    // empty stack.
    EXPECT_EQ(Valores_en_pila(), 0);
}

TEST_F(Pila, TextoDeCadaControl)
{
    QLineEdit caja(QStringLiteral("caja"));
    QComboBox combo;
    combo.addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    combo.setCurrentIndex(1);
    QPlainTextEdit plano(QStringLiteral("dos\nlineas"));
    QLabel etiqueta(QStringLiteral("etiqueta"));
    QCheckBox casilla(QStringLiteral("casilla"));
    EXPECT_EQ(Texto_control(&caja), QStringLiteral("caja"));
    EXPECT_EQ(Texto_control(&combo), QStringLiteral("I: Inactiva"));
    EXPECT_EQ(Texto_control(&plano), QStringLiteral("dos\nlineas"));
    EXPECT_EQ(Texto_control(&etiqueta), QStringLiteral("etiqueta"));
    // The caption of a check box does not count as its text: the result is empty, the same as for
    // a null control.
    EXPECT_EQ(Texto_control(&casilla), QString());
    EXPECT_EQ(Texto_control(nullptr), QString());
    // Reading a control through the value meant for the stack must give the same text as asking
    // the control directly.
    EXPECT_EQ(Texto_de(Valor_control(&combo)), QStringLiteral("I: Inactiva"));
}

TEST_F(Pila, SacarDeUnaPilaVaciaDaUnValorVacio)
{
    // An empty stack yields an invalid QVariant, so a caller that expects a flag reads false and
    // one that expects text reads an empty string.
    const QVariant v = Saca_valor();
    EXPECT_FALSE(v.isValid());
    EXPECT_FALSE(v.toBool());
    EXPECT_EQ(Texto_de(v), QString());
}

TEST_F(Pila, GuardaCopiasYLeeLosControlesPorSuValor)
{
    QString variable = QStringLiteral("antes");
    Apila_valor(variable);
    // The string was copied when pushed, so this change must not reach the stack; the last pop
    // still gives "antes".
    variable = QStringLiteral("después");
    QLineEdit caja;
    caja.setText(QStringLiteral("A"));
    Apila_valor(Valor_control(&caja));
    // Changed after the push on purpose: the stack holds the control and not its text, so the pop
    // gives "B" where a copy would have given "A".
    caja.setText(QStringLiteral("B"));
    EXPECT_EQ(Texto_de(Saca_valor()), QStringLiteral("B"));
    EXPECT_EQ(Texto_de(Saca_valor()), QStringLiteral("antes"));
}

// A modal call leaves the stack as the caller found it, also when calls nest.
TEST_F(Pila, LlamadasAnidadasQuedanBalanceadas)
{
    Apila_valor(QStringLiteral("del llamador"));
    // The caller pushes the arguments; the dialog pops them, pushes its results and the flag.
    Apila_valor(QStringLiteral("argumento"));
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("argumento"));
    {
        // A search dialog inside it: criteria and numeric flag, then its result and flag.
        Apila_valor(QStringLiteral("criterio"));
        Apila_valor(false);
        // The flag comes off first and the criterion second; one pop fewer would leave a leftover
        // beneath the results pushed next.
        Saca_valor();
        Saca_valor();
        Apila_valor(QStringLiteral("nuevo criterio"));
        Apila_valor(true);
        EXPECT_TRUE(Saca_valor().toBool());
        EXPECT_EQ(Saca_valor().toString(), QStringLiteral("nuevo criterio"));
    }
    Apila_valor(QStringLiteral("01"));
    Apila_valor(true);
    EXPECT_TRUE(Saca_valor().toBool());
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("01"));
    // The caller's own value lies at the bottom and comes out here only if both calls popped
    // exactly what was pushed for them.
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("del llamador"));
    EXPECT_EQ(Valores_en_pila(), 0);
}

class Login : public PruebaSesion {};

TEST_F(Login, CerrarDeCualquierFormaApilaUnaBandera)
{
    // Round 0 accepts, round 1 cancels and round 2 closes the window. Each must push exactly one
    // flag, true only in round 0, because the caller pops one whatever the user did.
    for (int forma = 0; forma < 3; ++forma) {
        LOGIN dialogo;
        dialogo.txtUSER->setText(QStringLiteral("Juan"));
        // Blanks at both ends, a quote and a slash: the session must end up with a'b/c, losing
        // only the outer blanks.
        dialogo.txtPASSWORD->setText(QStringLiteral(" a'b/c "));
        if (forma == 0)
            dialogo.acepta();
        else if (forma == 1)
            dialogo.cancela();
        else {
            dialogo.show();
            dialogo.close();  // the window's close box
        }
        EXPECT_EQ(Valores_en_pila(), 1);
        EXPECT_EQ(Saca_valor().toBool(), forma == 0);
    }
    // The session holds the user in lower case, unlike the remembered name checked below, which
    // keeps its capital.
    EXPECT_EQ(sesion().usuario, QStringLiteral("juan"));
    EXPECT_EQ(sesion().contrasena, QStringLiteral("a'b/c"));
    // The user name is remembered as typed, also after Cancelar.
    EXPECT_EQ(Lee_config(QStringLiteral("Login"), QStringLiteral("Usr")).toString(), QStringLiteral("Juan"));
}

TEST_F(Login, SinUsuarioNoSeAcepta)
{
    LOGIN dialogo;
    dialogo.txtUSER->setText(QStringLiteral("   "));
    dialogo.acepta();
    // A user name of blanks only makes acepta push nothing, so the dialog is still pending and the
    // cancel that follows supplies the single false flag.
    EXPECT_EQ(Valores_en_pila(), 0);
    dialogo.cancela();
    EXPECT_FALSE(Saca_valor().toBool());
}

TEST_F(Login, LaLineaDeComandosSoloSeUsaLaPrimeraVez)
{
    // Only the first slash separates user from password: "ana/cla/ve" gives "ana" and "cla/ve".
    Login_linea_comandos() = QStringLiteral("ana/cla/ve");
    {
        LOGIN dialogo;
        EXPECT_TRUE(dialogo.esAutomatico());
        EXPECT_EQ(dialogo.txtUSER->text(), QStringLiteral("ana"));
        EXPECT_EQ(dialogo.txtPASSWORD->text(), QStringLiteral("cla/ve"));
        dialogo.acepta();
        // Takes off the flag that acepta pushed, leaving nothing behind for the second dialog.
        Saca_valor();
    }
    EXPECT_TRUE(Login_linea_comandos().isEmpty());
    LOGIN segundo;
    EXPECT_FALSE(segundo.esAutomatico());
    // The command line is empty by now, so the name comes from what the first login left behind;
    // the password is not carried over.
    EXPECT_EQ(segundo.txtUSER->text(), QStringLiteral("ana"));
    EXPECT_TRUE(segundo.txtPASSWORD->text().isEmpty());
}

TEST_F(Login, LineaDeComandosSinBarraSeIgnora)
{
    Login_linea_comandos() = QStringLiteral("solo_usuario");
    LOGIN dialogo;
    EXPECT_FALSE(dialogo.esAutomatico());
}

} // namespace

} // namespace prueba_Pila_valores
