/*
 * Checks the helpers for combo boxes whose items read "code: name": validating typed text,
 * splitting off the code, finding an item and filling a box from a query. Error messages are not
 * shown but read back from guion(), which has to be cleared between cases. The tests on plain
 * widgets use the session fixture; those that run SQL use the database fixture.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "BaseDatosPrueba.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "RespuestasGuionadas.h"
#include "Resultado.h"

namespace prueba_Manejo_combo {

namespace {
using ManejoCombo = PruebaSesion;
using ManejoComboBD = PruebaBD;

// Compared as whole texts, so a change in the wording of either message has to be made here too.
const QString NINGUNO = QStringLiteral("Se detectó que ha ingresado un valor que no existe en la lista, por favor "
                                       "seleccione uno válido.");
const QString VARIOS = QStringLiteral("Se detectó que existen varios elementos en la lista que coinciden con el "
                                      "valor ingresado, por favor seleccione un valor de los sugeridos.");
} // namespace

TEST_F(ManejoCombo, ValidaCombo)
{
    // The typed text is valid when exactly one item begins with it. "A" begins both "A: Activa"
    // and "AB", "A:" just the first, and an empty text begins all three. "a:" finds none because
    // case counts. A null message means that no error may be shown.
    const struct { const char* texto; bool valido; const QString* mensaje; } casos[] = {
        {"A", false, &VARIOS}, {"A:", true, nullptr}, {"a:", false, &NINGUNO}, {"Z", false, &NINGUNO},
        {"", false, &VARIOS},
    };
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("A: Activa"), QStringLiteral("AB"), QStringLiteral("I: Inactiva")});
    for (const auto& c : casos) {
        // Drops the messages of the previous case, so the comparison below sees those of this one.
        guion().limpia();
        combo.setEditText(QString::fromUtf8(c.texto));
        EXPECT_EQ(Valida_combo(&combo), c.valido) << c.texto;
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.mensaje ? QStringList{*c.mensaje} : QStringList()) << c.texto;
    }
    // An empty text passes only in a box of one item.
    QComboBox uno;
    uno.setEditable(true);
    uno.addItem(QStringLiteral("X: Uno"));
    uno.setEditText(QString());
    EXPECT_TRUE(Valida_combo(&uno));
}

TEST_F(ManejoCombo, CodigoCombo)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("A: Activa"));
    // Passed empty, the separator comes back filled with the ":" that was used.
    QString separador;
    EXPECT_EQ(Codigo_combo(&combo, separador), QStringLiteral("A"));
    EXPECT_EQ(separador, QStringLiteral(":"));
    combo.setEditText(QStringLiteral("SIN SEPARADOR"));
    // Without the separator in the text the whole text is the code.
    EXPECT_EQ(Codigo_combo(&combo), QStringLiteral("SIN SEPARADOR"));
    combo.setEditText(QStringLiteral("01 - Central"));
    // A separator given by the caller is used as it is, blanks included. This local variable hides
    // the guion() function for the rest of the test.
    QString guion = QStringLiteral(" - ");
    EXPECT_EQ(Codigo_combo(&combo, guion), QStringLiteral("01"));
    // A null box is accepted and gives an empty code.
    EXPECT_EQ(Codigo_combo(nullptr), QString());
}

TEST_F(ManejoCombo, BuscaCombo)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("010: Norte"), QStringLiteral("01: Central"), QStringLiteral("02: Sur")});
    Busca_combo(&combo, QStringLiteral("02"), true);
    EXPECT_EQ(combo.currentIndex(), 2);
    // "09" is not in the box; with false as last argument the current item stays where it was.
    Busca_combo(&combo, QStringLiteral("09"), false);
    EXPECT_EQ(combo.currentIndex(), 2);
    // The search goes by prefix, so "01" stops at "010: Norte" before reaching "01: Central".
    // Indice_codigo, tested below, compares the whole code.
    Busca_combo(&combo, QStringLiteral("01"), true);
    EXPECT_EQ(combo.currentIndex(), 0);   // the first item that begins with it
    // An empty code with true clears the choice.
    Busca_combo(&combo, QString(), true);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(ManejoCombo, ParteTexto)
{
    // Pieces count from 1, and a number outside them, such as 0 or 3 in "12.50¬*", gives an empty
    // text. An empty piece keeps its place: in "a,,c" the "c" is the third.
    const struct { const char* texto; int n; const char* esperado; } casos[] = {
        {"12.50¬*", 2, "*"}, {"12.50¬*", 1, "12.50"}, {"12.50¬*", 3, ""}, {"12.50¬*", 0, ""},
        {"a,,c", 2, ""}, {"a,,c", 3, "c"}, {"", 1, ""},
    };
    for (const auto& c : casos) {
        // "¬" takes two bytes in UTF-8, so the literals must be read with fromUtf8 for this test
        // to find it.
        const QString separador = QString::fromUtf8(c.texto).contains(QStringLiteral("¬")) ? QStringLiteral("¬")
                                                                                             : QStringLiteral(",");
        EXPECT_EQ(Parte_texto(QString::fromUtf8(c.texto), c.n, separador), QString::fromUtf8(c.esperado))
            << c.texto << " " << c.n;
    }
}

TEST_F(ManejoComboBD, LlenaComboDeLaConsulta)
{
    QComboBox combo;
    // An item left from before, to prove that the fill replaces the contents and does not add to
    // them.
    combo.addItem(QStringLiteral("viejo"));
    Sentencia_ligada consulta;
    // The name goes in as a bound value, with a cast to give it a type. The char(2) cast pads the
    // code to "A ", which is why the items below read "A : Activa".
    consulta.agrega(QStringLiteral("SELECT 'A'::char(2), ") + consulta.valor(QStringLiteral("Activa"))
                    + QStringLiteral("::text UNION ALL SELECT 'I'::char(2), 'Inactiva' ORDER BY 1"));
    EXPECT_TRUE(Llena_combo_consulta(&combo, consulta));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("A : Activa"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("I : Inactiva"));

    // A query without rows returns false and still empties the box.
    EXPECT_FALSE(Llena_combo_consulta(&combo, Sentencia_ligada{QStringLiteral("SELECT 'A', 'Activa' WHERE false")}));
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(ManejoCombo, ItemYCodigoDelItem)
{
    EXPECT_EQ(Item_codigo(QStringLiteral("A"), QStringLiteral("Activa")), QStringLiteral("A: Activa"));
    // The code ends at the first colon, so "E1   : Empresa: uno" gives "E1" once trimmed. An item
    // without a colon is its own code.
    const struct { const char* item; const char* codigo; } casos[] = {
        {"A: Activa", "A"}, {"E1   : Empresa: uno", "E1"}, {" SIN ", "SIN"}, {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Codigo_item(QString::fromUtf8(c.item)), QString::fromUtf8(c.codigo)) << c.item;

    QComboBox combo;
    // "AB" comes first so that a prefix search for "A" would wrongly stop there; the padded "A "
    // must still match.
    combo.addItems({QStringLiteral("AB: Uno"), QStringLiteral("A : Dos"), QStringLiteral("C")});
    EXPECT_EQ(Indice_codigo(&combo, QStringLiteral("A")), 1);   // whole code, never a prefix
    EXPECT_EQ(Indice_codigo(&combo, QStringLiteral("C")), 2);
    EXPECT_EQ(Indice_codigo(&combo, QStringLiteral("Z")), -1);
}

TEST_F(ManejoComboBD, ItemsDeUnResultadoRecortados)
{
    Resultado rs;
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    ASSERT_TRUE((Sentencia_ligada{QStringLiteral("SELECT 'A'::char(3), 'Activa ' UNION ALL SELECT 'I', 'Inactiva' ORDER BY 1"),
                                  {}, &rs}.ejecuta()));
    // Both parts are trimmed: the char(3) padding after "A" and the blank after "Activa" are gone.
    EXPECT_EQ(Items_codigo(rs), (QStringList{QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")}));
    // Untrimmed: a char code keeps its padding, as the menus show it.
    ASSERT_TRUE((Sentencia_ligada{QStringLiteral("SELECT 'A'::char(3), 'Activa '"), {}, &rs}.ejecuta()));
    EXPECT_EQ(Items_codigo(rs, false), QStringList{QStringLiteral("A  : Activa ")});
}

} // namespace prueba_Manejo_combo
