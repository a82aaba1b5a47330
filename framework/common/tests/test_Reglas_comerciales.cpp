// Rules of the commercial catalogues without a window: special kinds of payment types and their
// column pairs, the price levels' quantities and hierarchy, the remembered reason type.
#include <gtest/gtest.h>
#include <ostream>

#include "Manejo_Texto.h"
#include "Reglas_comerciales.h"
#include "Impresion_prueba.h"

namespace prueba_Reglas_comerciales {


// Kind M builds its title from "Monto " and the currency in capitals, cut to LARGO_TITULO_COLUMNA:
// six characters plus the nine of QUETZALES make exactly 15, so "de Guatemala" falls away. R and V
// ignore the currency, and an empty or blank kind leaves the columns free and editable.
TEST(ReglasComerciales, TipoEspecialPorMoneda)
{
    struct Caso {
        QString especial, moneda, tipo1, titulo1;
        bool soloLectura;
    };
    const QString N = QStringLiteral("N: Numérico");
    const QList<Caso> casos = {
        {"M", "Euro", N, "Monto EURO", true},
        {"M", "dólares", N, "Monto DÓLARES", true},
        {"M", "", N, "Monto ", true},
        {"M", "Quetzales de Guatemala", N, "Monto QUETZALES", true},   // cut to the title's 15
        {"R", "Euro", N, "No. Recibo", true},
        {"R", "", N, "No. Recibo", true},
        {"V", "Euro", N, "No. Vale", true},
        {"V", "", N, "No. Vale", true},
        {"", "Euro", "", "", false},
        {" ", "", "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.especial + "/" + c.moneda).toStdString());
        const Columnas_especiales r = Regla_tipo_especial(c.especial, c.moneda);
        EXPECT_EQ(r.tipo1, c.tipo1);
        EXPECT_EQ(r.titulo1, c.titulo1);
        // Checked apart from the expected text, so a longer title typed into the table by mistake
        // fails too.
        EXPECT_LE(r.titulo1.size(), LARGO_TITULO_COLUMNA);
        EXPECT_EQ(r.soloLectura, c.soloLectura);
    }
}

// The rule returns the 1-based number of the incomplete pair, or 0 when all four are complete or
// empty, and `titulo` says which half is missing: in the second row F has no title, so 3 and true.
// Texts of only spaces count as empty.
TEST(ReglasComerciales, ParesDeColumnas)
{
    struct Caso {
        QStringList tipos, titulos;
        int columna;
        bool titulo;
    };
    const QList<Caso> casos = {
        {{"C: Alfanumérico", "", "", ""}, {"Banco", "", "", ""}, 0, false},
        {{"C: Alfanumérico", "N: Numérico", "F: Fecha", " "}, {"Banco", "Monto", "", ""}, 3, true},
        {{"C: Alfanumérico", "", "", ""}, {"Banco", "", "", "Nota"}, 4, false},
        // A kind without title anywhere comes before a title without kind.
        {{"C: Alfanumérico", "", "", "N: Numérico"}, {"Banco", "Titulo", "", ""}, 4, true},
        {{"C: Alfanumérico", " ", "", ""}, {"Banco", "  ", "", ""}, 0, false},
    };
    for (const Caso& c : casos) {
        const Falta_par f = Revisa_pares(c.tipos, c.titulos);
        EXPECT_EQ(f.columna, c.columna) << c.tipos.join('|').toStdString();
        // With column 0 there is no missing half, so `titulo` is left unchecked.
        if (c.columna)
            EXPECT_EQ(f.titulo, c.titulo) << c.tipos.join('|').toStdString();
    }
}

// Zero, empty and unreadable texts become an empty quantity; the others get five decimals and lose
// their thousands separators, as "1,000.00000" gives "1000.00000".
TEST(ReglasComerciales, CantidadesDelNivel)
{
    const QList<std::pair<QString, QString>> casos = {
        {"0", ""}, {"", ""}, {"0.00000", ""}, {"abc", ""}, {".", ""},
        {".5", "0.50000"}, {"12", "12.00000"}, {"7.", "7.00000"},
        {"1,000.00000", "1000.00000"}, {"9999999999.99999", "9999999999.99999"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(Regla_cantidad(texto), esperado) << texto.toStdString();
}

// A key is judged by the number it would make: 5 typed after 25 gives 255 and passes, 6 would give
// 256 and comes back as a null QChar with the message.
TEST(ReglasComerciales, JerarquiaHasta255)
{
    const ReglaNumero byte{.esByte = true};
    QString mensaje;
    EXPECT_EQ(Filtra_tecla_numero(QStringLiteral("25"), 2, 0, 3, QLatin1Char('5'), byte, &mensaje), QLatin1Char('5'));
    // Must come before the refused key below, which writes to the same string.
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_EQ(Filtra_tecla_numero(QStringLiteral("25"), 2, 0, 3, QLatin1Char('6'), byte, &mensaje), QChar());
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("El máximo valor que puede ingresar es: 255")));
    // A byte takes neither decimal point nor sign, and the message pointer may be omitted.
    EXPECT_EQ(Filtra_tecla_numero(QStringLiteral("0"), 1, 0, 3, QLatin1Char('.'), byte), QChar());
    EXPECT_EQ(Filtra_tecla_numero(QString(), 0, 0, 3, QLatin1Char('-'), byte), QChar());
}

// Only a whole code is recognised: null, empty, unknown and shortened values ("AN") fall back to
// TRASB, so the index can be used on the list directly.
TEST(ReglasComerciales, TipoDeMotivoRecordado)
{
    const QList<std::pair<QString, QString>> casos = {
        {QString(), "TRASB"}, {"ANFAC", "ANFAC"}, {"", "TRASB"}, {"XYZ", "TRASB"}, {"ESTME", "ESTME"}, {"AN", "TRASB"},
    };
    for (const auto& [valor, codigo] : casos)
        EXPECT_TRUE(Tipos_motivo().at(Indice_tipo_motivo(valor)).startsWith(codigo + ":")) << valor.toStdString();
    EXPECT_EQ(Tipos_motivo().size(), 6);
    // The till's two types: a remembered type of the office programs falls back to the first.
    const QList<std::pair<QString, QString>> caja = {
        {QString(), "ANFAC"}, {"ESTME", "ESTME"}, {"", "ANFAC"}, {"TRASB", "ANFAC"},
    };
    for (const auto& [valor, codigo] : caja)
        EXPECT_TRUE(Tipos_motivo_PV().at(Indice_tipo_motivo(valor, Tipos_motivo_PV())).startsWith(codigo + ":"))
            << valor.toStdString();
    // The order matters as much as the texts, since the first entry is the fallback.
    EXPECT_EQ(Tipos_motivo_PV(), (QStringList{"ANFAC: Anulación de facturas", "ESTME: Estado de mercadería en devoluciones"}));
}

} // namespace prueba_Reglas_comerciales
