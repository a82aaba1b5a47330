// The font, colour and alignment dialog of rich text boxes.
#include <gtest/gtest.h>

#include <QTextEdit>

#include "BaseDatosPrueba.h"
#include "Formato_texto.h"
#include "RespuestasVentanas.h"

namespace prueba_Formato_texto {

namespace {

class FormatoTexto : public PruebaSesion {};

TEST_F(FormatoTexto, AplicaFuenteColorYAlineacion)
{
    QTextEdit caja;
    caja.setPlainText(QStringLiteral("Nota del cliente"));
    caja.selectAll();
    QFont negrita(QStringLiteral("DejaVu Sans"), 14);
    negrita.setBold(true);
    // One scripted answer of the font chooser carries both the font and the colour.
    guion_ventanas().fuentes.append({negrita, QColor(Qt::red)});
    guion().entradas << QStringLiteral("5") << QStringLiteral("2");  // asked again until 0, 1 or 2
    Formato_texto(&caja, true);
    const QTextCharFormat formato = caja.textCursor().charFormat();
    EXPECT_TRUE(formato.font().bold());
    EXPECT_EQ(formato.foreground().color(), QColor(Qt::red));
    // The 5 is refused and the 2 taken, which centres the paragraph.
    EXPECT_EQ(caja.alignment(), Qt::AlignHCenter);
    // An empty queue shows that both answers were asked for, so the 5 did cause a second question.
    EXPECT_TRUE(guion().entradas.isEmpty());
    EXPECT_TRUE(caja.toHtml().contains(QStringLiteral("Nota del cliente")));
}

// No font answer is queued, which stands for a cancelled chooser. Comparing the whole HTML catches
// a change in text, character format or alignment alike.
TEST_F(FormatoTexto, CancelarNoCambiaNada)
{
    QTextEdit caja;
    caja.setPlainText(QStringLiteral("x"));
    caja.selectAll();
    const QString antes = caja.toHtml();
    Formato_texto(&caja, true);
    EXPECT_EQ(caja.toHtml(), antes);
}

} // namespace

} // namespace prueba_Formato_texto
