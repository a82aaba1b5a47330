// SQL literals, numeric keystroke filter and rounding of numeric boxes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>

#include "BaseDatosPrueba.h"
#include "Literales_SQL.h"
#include "Manejo_Texto.h"
#include "Numeros.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Literales {

namespace {

// The full wording is compared, so a change to the message in the program must be repeated here.
const QString APOSTROFE = QStringLiteral(
    "Se detectó que esta utilizando apóstrofe, éste caracter no esta permitido por lo que será reemplazado por un espacio en blanco");

class Literales : public PruebaSesion {};

// The argument is rewritten as well as the result: after the call the variable holds O Brien, so
// what the caller shows afterwards agrees with what is sent.
TEST_F(Literales, TextoSQLReemplazaApostrofeConUnMensaje)
{
    QString texto = QStringLiteral("O'Brien");
    EXPECT_EQ(Texto_SQL(texto), QStringLiteral("'O Brien'"));
    EXPECT_EQ(texto, QStringLiteral("O Brien"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{APOSTROFE});
}

TEST_F(Literales, TextoSQLCasos)
{
    struct Caso {
        QString patron, texto;
        bool hora, fecha;
        QString esperado;
    };
    // With the date flag and a day-first pattern, 05/03/2011 becomes 03/05/2011, month first; with
    // a month-first pattern it stays as it is. The time flag adds 00:00:00 when the text has no
    // time. Text that does not split into three parts, such as 5/3 or 1/2/3/4, passes unchanged,
    // and without the date flag slashes mean nothing.
    const QList<Caso> casos = {
        {"DD/MM/YYYY", "", false, false, "Null"},
        {"DD/MM/YYYY", "   ", false, false, "'   '"},
        {"DD/MM/YYYY", "05/03/2011", false, true, "'03/05/2011'"},
        {"DD/MM/YYYY", "05/03/2011", false, false, "'05/03/2011'"},
        {"MM/DD/YYYY", "05/03/2011", false, true, "'05/03/2011'"},
        {"DD/MM/YYYY", "05/03/2011 14:30:05", true, true, "'03/05/2011 14:30:05'"},
        {"DD/MM/YYYY", "05/03/2011", true, true, "'03/05/2011 00:00:00'"},
        {"DD/MM/YYYY", "5/3", false, true, "'5/3'"},
        {"DD/MM/YYYY", "1/2/3/4", false, true, "'1/2/3/4'"},
        {"DD/MM/YYYY", "Calle 5/7/9", false, false, "'Calle 5/7/9'"},
        {"DD/MM/YYYY", "back\\slash", false, false, "'back\\slash'"},
    };
    for (const Caso& c : casos) {
        // The pattern is read from the session and not passed as an argument, so it has to be set
        // before the call.
        sesion().patronFecha = c.patron;
        EXPECT_EQ(Texto_SQL(c.texto, c.hora, c.fecha), c.esperado) << c.texto.toStdString();
    }
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(Literales, NumeroSQL)
{
    // Thousands commas are dropped, 1,234.50 giving 1234.50, and blanks become Null. Forms such as
    // .5 and 7. are kept as typed, not normalised.
    const QList<std::pair<QString, QString>> casos = {
        {"1,234.50", "1234.50"}, {"", "Null"}, {"   ", "Null"}, {"-12", "-12"}, {"0.5", "0.5"}, {".5", ".5"}, {"7.", "7."},
    };
    for (const auto& [entrada, esperado] : casos) {
        EXPECT_EQ(Numero_SQL(entrada), esperado) << entrada.toStdString();
    }
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// A refused text yields the Literal_rechazado mark in place of a number, and a statement that
// contains the mark is not sent. The exponent form 1e5 and a lone minus sign are refused too.
TEST_F(Literales, NumeroSQLRechazaLoQueNoEsNumeroYDejaLaSentenciaSinEnviar)
{
    for (const QString& malo : {QStringLiteral("1; DROP TABLE x"), QStringLiteral("1.2.3"), QStringLiteral("--1"),
                                QStringLiteral("1e5"), QStringLiteral("abc"), QStringLiteral("-"),
                                // digits of another script: the server reads no number in them
                                QString::fromUtf8("\u0661\u0662"), QString::fromUtf8("1.\u0665")}) {
        guion().limpia();
        EXPECT_EQ(Numero_SQL(malo), Literal_rechazado()) << malo.toStdString();
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Se detectó un valor no numérico: ") + malo});
    }
}

TEST_F(Literales, UnTextoConCaracterNuloNoSeEnvia)
{
    const QString nulo = QStringLiteral("antes") + QChar(0) + QStringLiteral("después");
    // The calls are wrapped in functions so that they run inside the loop, after the script is
    // cleared, and each message is counted against its own case.
    const QList<std::pair<const char*, std::function<QString()>>> casos = {
        {"Texto_SQL", [&] { return Texto_SQL(nulo); }},
        {"Texto_SQL con fecha", [&] { return Texto_SQL(QStringLiteral("01/02/2024") + QChar(0), false, true); }},
        {"Texto_SQL_rich", [&] { return Texto_SQL_rich(nulo); }},
    };
    for (const auto& [nombre, literal] : casos) {
        guion().limpia();
        EXPECT_EQ(literal(), Literal_rechazado()) << nombre;
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("El texto contiene caracteres no válidos")})
            << nombre;
    }
}

// Unlike Texto_SQL, this one doubles the apostrophe and keeps the text, so l'eau is stored as
// written and no message appears.
TEST_F(Literales, TextoSQLRichConservaApostrofes)
{
    EXPECT_EQ(Texto_SQL_rich(QStringLiteral("l'eau")), QStringLiteral("'l''eau'"));
    EXPECT_EQ(Texto_SQL_rich(QString()), QStringLiteral("Null"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(Literales, RedondeaTexto)
{
    struct Caso {
        QString texto;
        int decimales;
        bool mantieneVacio, miles;
        QString esperado;
    };
    // Halves go away from zero: 1.235 gives 1.24 and -1.005 gives -1.01. A binary double holds
    // 1.005 as slightly less, and would round it down. With no decimals the fraction is cut, not
    // rounded, so 2.9 gives 2. A carry can lengthen the number and bring in a separator: 999.995
    // gives 1,000.00.
    const QList<Caso> casos = {
        {"1.235", 2, false, false, "1.24"}, {"2.999", 2, false, false, "3.00"}, {"-1.005", 2, false, false, "-1.01"},
        {"-0.005", 2, false, false, "-0.01"}, {"7", 2, false, false, "7.00"}, {"", 2, false, false, "0.00"},
        {"", 2, true, false, ""}, {"1234.5", 2, false, true, "1,234.50"}, {"2.9", 0, false, false, "2"},
        {"1.5", 3, false, false, "1.500"}, {"999.995", 2, false, true, "1,000.00"}, {"12", 0, false, false, "12"},
        // A box left with a point or a sign alone is padded like any text without enough decimals.
        {".", 2, false, false, ".00"}, {"-", 2, false, false, "-.00"}, {"-.", 2, false, false, "-.00"},
        {".", 3, true, false, ".000"}, {".", 0, false, false, ""}, {"-", 0, false, false, "-"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Redondea_numero_texto(c.texto, c.decimales, c.mantieneVacio, c.miles), c.esperado) << c.texto.toStdString();
    // The box itself.
    QLineEdit caja(QStringLiteral("-"));
    // Works on the box in place, with the same padding as the function above.
    Redondea_texto(&caja, 2);
    EXPECT_EQ(caja.text(), QStringLiteral("-.00"));
}

// The digits after the mask's point set how many decimals are kept, and a comma in the mask turns
// on grouping by thousands. A negative that rounds to zero loses its sign, and in the last line
// the carry runs through seventeen nines.
TEST_F(Literales, FormatoNumeroConMascaras)
{
    EXPECT_EQ(Formato_numero("1234.5", "###,###,###,###,##0.00"), "1,234.50");
    EXPECT_EQ(Formato_numero("1234.5", "##0.000"), "1234.500");
    EXPECT_EQ(Formato_numero("-1234567.12345678", "###,##0.0000000"), "-1,234,567.1234568");
    EXPECT_EQ(Formato_numero("0.004", "##0.00"), "0.00");
    EXPECT_EQ(Formato_numero("-0.004", "##0.00"), "0.00");
    EXPECT_EQ(Formato_numero("99999999999999999.995", "###,##0.00"), "100,000,000,000,000,000.00");
}

// The keystroke filter of numeric boxes, on a box's text with the cursor at its end.
TEST_F(Literales, ValidaNumero)
{
    // A null expected key means that the keystroke is swallowed; otherwise it is the character to
    // insert, which may differ from the one typed, as when a comma becomes a point.
    struct Caso {
        QString texto;
        QChar tecla;
        int largoMaximo;
        ReglaNumero regla;
        QChar esperado;
        const char* que;
    };
    ReglaNumero dosDecimales;
    dosDecimales.decimales = 2;
    ReglaNumero entero;
    ReglaNumero negativo;
    negativo.permiteMenos = true;
    negativo.decimales = 2;
    ReglaNumero byte;
    byte.esByte = true;
    ReglaNumero porcentaje;
    porcentaje.esPorcentaje = true;
    porcentaje.decimales = 2;
    // With a length of 10 and two decimals, one place goes to the point and two to the decimals,
    // which leaves 10 - 1 - 2 = 7 for whole digits: the seventh enters and the eighth does not. A
    // length of 0 sets no limit. For the byte and percentage rules the number that would result is
    // tested: 25 and 5 make 255, which fits, while 25 and 6 make 256.
    const QList<Caso> casos = {
        {"1.23", '4', 10, dosDecimales, QChar(), "tercer decimal"},
        {"1.2", '.', 10, dosDecimales, QChar(), "segundo punto"},
        {"1", ',', 10, dosDecimales, '.', "coma como punto"},
        {"1234567", '8', 10, dosDecimales, QChar(), "octavo entero"},
        {"123456", '7', 10, dosDecimales, '7', "séptimo entero"},
        {"12", '.', 0, entero, QChar(), "punto sin decimales"},
        {"12", '+', 0, dosDecimales, QChar(), "mas"},
        {"12", QChar(8), 0, dosDecimales, QChar(8), "retroceso"},
        {"", '-', 0, negativo, '-', "menos al principio"},
        {"1", '-', 0, negativo, QChar(), "menos en medio"},
        {"", '-', 0, dosDecimales, QChar(), "menos no permitido"},
        {"12", 'a', 0, dosDecimales, QChar(), "letra"},
        {"12", QChar(0x0663), 0, dosDecimales, QChar(), "dígito de otra escritura"},
        {"25", '5', 0, byte, '5', "255 cabe"},
        {"25", '6', 0, byte, QChar(), "256 no cabe"},
        {"10", '0', 0, porcentaje, '0', "100 por ciento"},
        {"10", '1', 0, porcentaje, QChar(), "101 por ciento"},
    };
    for (const Caso& c : casos) {
        QString mensaje;
        // Cursor at the end and nothing selected, so the key is appended to the text.
        EXPECT_EQ(Filtra_tecla_numero(c.texto, c.texto.size(), 0, c.largoMaximo, c.tecla, c.regla, &mensaje), c.esperado) << c.que;
    }
}

// Valida_numero takes the key by reference and nulls it to swallow it; going over a limit also
// shows the limit, which the filter alone leaves to its caller.
TEST_F(Literales, ValidaNumeroMuestraElLimite)
{
    QLineEdit caja;
    caja.setText(QStringLiteral("25"));
    caja.setCursorPosition(2);
    QChar tecla = QLatin1Char('6');
    Valida_numero(&caja, tecla, 0, false, false, true);
    EXPECT_TRUE(tecla.isNull());
    ASSERT_EQ(guion().mostrados.size(), 1);
    EXPECT_TRUE(guion().mostrados[0].texto.startsWith(QStringLiteral("El máximo valor que puede ingresar es: 255, si necesita un número mayor")));

    guion().limpia();
    caja.setText(QStringLiteral("10"));
    caja.setCursorPosition(2);
    tecla = QLatin1Char('1');
    // The last argument switches on the percentage rule: 10 followed by 1 would be 101, over the
    // limit of 100.
    Valida_numero(&caja, tecla, 2, false, false, false, false, true);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("El máximo valor que puede ingresar es: 100")});

    // The typed key replaces the selection.
    guion().limpia();
    // All three digits are selected, so typing 1 leaves 1 and not 9991; a check that ignored the
    // selection would refuse the key.
    caja.setText(QStringLiteral("999"));
    caja.setSelection(0, 3);
    tecla = QLatin1Char('1');
    Valida_numero(&caja, tecla, 0, false, false, true);
    EXPECT_EQ(tecla, QLatin1Char('1'));
}

// The key is changed in place, and a space becomes an underscore only when the second argument
// asks for it.
TEST_F(Literales, MayusculaTecla)
{
    QChar a = QLatin1Char('a'), blanco = QLatin1Char(' '), otro = QLatin1Char(' ');
    Mayuscula_tecla(a);
    Mayuscula_tecla(blanco, true);
    Mayuscula_tecla(otro, false);
    EXPECT_EQ(a, QLatin1Char('A'));
    EXPECT_EQ(blanco, QLatin1Char('_'));
    EXPECT_EQ(otro, QLatin1Char(' '));
}

} // namespace

} // namespace prueba_Literales
