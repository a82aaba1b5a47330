#include "Medidas.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <cmath>

namespace {
// The design font's average character width in pixels (a–z and A–Z averaged, as the design
// platform measured its dialog units), which the declared twips were drawn for.
constexpr double ANCHO_LETRA_DISENO = 6.0;
// Its line height in pixels, which declared row heights were drawn for.
constexpr double ALTO_LINEA_DISENO = 13.0;
} // namespace

int Pixeles_fuente(int twips, const QFontMetrics& medidas)
{
    static const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double letra = medidas.horizontalAdvance(letras) / double(letras.size());
    return static_cast<int>(std::lround(double(twips) / TWIPS_POR_PIXEL * letra / ANCHO_LETRA_DISENO));
}

int Pixeles_alto(int twips, const QFontMetrics& medidas)
{
    const int alto = static_cast<int>(std::lround(double(twips) / TWIPS_POR_PIXEL * medidas.height() / ALTO_LINEA_DISENO));
    return std::max(alto, medidas.height() + 2);
}

void Ancho_columna(QHeaderView* encabezado, int seccion, int pixeles)
{
    if (!encabezado || seccion < 0 || seccion >= encabezado->count())
        return;
    encabezado->resizeSection(seccion, pixeles <= 0 ? 0 : std::max(pixeles, encabezado->sectionSizeHint(seccion)));
}

