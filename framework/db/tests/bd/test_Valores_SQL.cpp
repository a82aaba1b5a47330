// Values a save binds, by kind: texts as typed (Null when empty), numbers as exact decimal text,
// dates typed in the user's order as dates.
#include <gtest/gtest.h>

#include <QDate>

#include "BaseDatosPrueba.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace prueba_Valores_SQL {

namespace {

// Adds nothing to the session fixture; it gives these tests their own suite name.
class ValoresSQL : public PruebaSesion {};

TEST_F(ValoresSQL, NumerosComoTextoDecimalExacto)
{
    // Thousands commas and outer blanks go, while the decimals stay as typed: "1,234.50" keeps its
    // final zero. Empty or blank input becomes Null, not zero.
    const QList<std::pair<QString, QVariant>> casos = {
        {"123456789012.345", QStringLiteral("123456789012.345")},
        {"999999999999999.999", QStringLiteral("999999999999999.999")},   // more digits than a double keeps
        {"1,234.50", QStringLiteral("1234.50")},
        {" -0.001 ", QStringLiteral("-0.001")},
        {"", QVariant()},
        {"   ", QVariant()},
    };
    for (const auto& [entrada, esperado] : casos) {
        const QVariant valor = Numero_valor(entrada);
        // Null is compared on its own, because a null value and an empty text both turn into the
        // same empty string in the next check.
        EXPECT_EQ(valor.isNull(), esperado.isNull()) << entrada.toStdString();
        EXPECT_EQ(valor.toString(), esperado.toString()) << entrada.toStdString();
        // The value has to be text: passing through a double would round the 18 digits of
        // 999999999999999.999.
        if (!valor.isNull())
            EXPECT_EQ(valor.metaType(), QMetaType::fromType<QString>()) << entrada.toStdString();
    }
    EXPECT_TRUE(guion().mostrados.isEmpty());

    // A refused value is distinct from Null, so a caller can stop the save instead of storing an
    // empty field.
    EXPECT_TRUE(Es_rechazado(Numero_valor(QStringLiteral("1); DELETE FROM x; --"))));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó un valor no numérico: 1); DELETE FROM x; --")});
}

TEST_F(ValoresSQL, FechasEnElOrdenDelUsuario)
{
    struct Caso {
        const char* patron;
        QString texto;
        QVariant esperado;
    };
    // "5/3/11" is the 5th of March of 2011: the pattern decides the order, and a two-digit year
    // falls in this century. Text that is no date in that pattern comes back as typed.
    const QList<Caso> casos = {
        {"DD/MM/YYYY", "31/01/2025", QDate(2025, 1, 31)},
        {"DD/MM/YYYY", "5/3/11", QDate(2011, 3, 5)},
        {"MM/DD/YYYY", "01/31/2025", QDate(2025, 1, 31)},
        {"DD/MM/YYYY", "", QVariant()},
        {"DD/MM/YYYY", "31/02/2025", QStringLiteral("31/02/2025")},   // no such day: the server refuses it
        {"DD/MM/YYYY", "2025-01-31", QStringLiteral("2025-01-31")},
    };
    for (const Caso& c : casos) {
        sesion().patronFecha = QString::fromLatin1(c.patron);
        EXPECT_EQ(Fecha_valor(c.texto), c.esperado) << c.patron << " " << c.texto.toStdString();
    }
    sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
    // With the second argument set the time is kept, and the result is text, year first and with
    // the seconds filled in.
    EXPECT_EQ(Fecha_valor(QStringLiteral("05/03/2011 14:30"), true), QVariant(QStringLiteral("2011-03-05 14:30:00")));
}

TEST_F(ValoresSQL, TextosConSusApostrofesOReemplazados)
{
    EXPECT_TRUE(Texto_valor(QString()).isNull());
    EXPECT_EQ(Texto_valor(QStringLiteral("O'Brien 1/2/3")), QVariant(QStringLiteral("O'Brien 1/2/3")));
    // Blanks are kept as a text, whereas Numero_valor turns them into Null.
    EXPECT_EQ(Texto_valor(QStringLiteral("   ")), QVariant(QStringLiteral("   ")));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    // The apostrophe becomes a blank, so the length does not change, and the user gets one notice
    // of it; the default mode above keeps it silently.
    EXPECT_EQ(Texto_valor(QStringLiteral("O'Brien"), Apostrofes::Reemplaza), QVariant(QStringLiteral("O Brien")));
    EXPECT_EQ(guion().mostrados.size(), 1);
}

} // namespace

} // namespace prueba_Valores_SQL
