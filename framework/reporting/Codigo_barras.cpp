/*
 * Turns a symbology name and a text into filled rectangles: libzint encodes the text and its
 * vector output is scaled into the destination. Both public methods look the name up in lower case
 * in one shared table, so they agree on which names are known. The libzint symbol lives only
 * during a call; the caller gets plain rectangles, or an empty list and a reason on failure.
 */
#include "Codigo_barras.h"

#include <QHash>

#include <memory>
#include <zint.h>

namespace {

const QHash<QString, int>& Simbologias()
{
    static const QHash<QString, int> tabla = {
        {QStringLiteral("code128"), BARCODE_CODE128}, {QStringLiteral("code39"), BARCODE_CODE39},
        {QStringLiteral("ean13"), BARCODE_EANX},      {QStringLiteral("upca"), BARCODE_UPCA},
        {QStringLiteral("i2of5"), BARCODE_C25INTER},  {QStringLiteral("gs1-128"), BARCODE_GS1_128},
        {QStringLiteral("qr"), BARCODE_QRCODE},       {QStringLiteral("datamatrix"), BARCODE_DATAMATRIX},
        {QStringLiteral("pdf417"), BARCODE_PDF417}};
    return tabla;
}

// A matrix symbology added to the table must be added here too, or its modules are stretched to
// the destination's shape.
bool Es_bidimensional(int simbologia)
{
    return simbologia == BARCODE_QRCODE || simbologia == BARCODE_DATAMATRIX || simbologia == BARCODE_PDF417;
}

} // namespace

bool Codigo_barras::conoce(const QString& simbologia)
{
    return Simbologias().contains(simbologia.toLower());
}

bool Codigo_barras::barras(const QString& simbologia, const QString& datos, const QRectF& destino,
                           QList<QRectF>& rectangulos, QString& error)
{
    rectangulos.clear();
    // 0 marks a name that is not in the table; no libzint symbology has that number.
    const int tipo = Simbologias().value(simbologia.toLower(), 0);
    if (!tipo) {
        error = QStringLiteral("simbología desconocida: %1").arg(simbologia);
        return false;
    }
    if (datos.isEmpty()) {
        error = QStringLiteral("sin datos");
        return false;
    }
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> simbolo(ZBarcode_Create(), ZBarcode_Delete);
    if (!simbolo) {
        error = QStringLiteral("sin memoria");
        return false;
    }
    simbolo->symbology = tipo;
    simbolo->show_hrt = 0;          // the report prints the value in its own font
    simbolo->input_mode = UNICODE_MODE;
    const QByteArray bytes = datos.toUtf8();
    const int r = ZBarcode_Encode_and_Buffer_Vector(simbolo.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                    static_cast<int>(bytes.size()), 0);
    // Results below ZINT_ERROR are warnings and the code is still drawn. The size checks also
    // protect the divisions below.
    if (r >= ZINT_ERROR || !simbolo->vector || simbolo->vector->width <= 0 || simbolo->vector->height <= 0) {
        error = QString::fromUtf8(simbolo->errtxt);
        return false;
    }
    const zint_vector* v = simbolo->vector;
    double ex = destino.width() / v->width;
    double ey = destino.height() / v->height;
    double x0 = destino.left(), y0 = destino.top();
    // The smaller scale serves both axes and the spare room is halved: a 50 x 50 vector in a 200 x
    // 100 destination gets scale 2 and starts 50 from the left.
    if (Es_bidimensional(tipo)) {
        ex = ey = std::min(ex, ey);
        x0 += (destino.width() - v->width * ex) / 2;
        y0 += (destino.height() - v->height * ey) / 2;
    }
    for (const zint_vector_rect* b = v->rectangles; b; b = b->next) {
        if (b->colour > 0 && b->colour != 7)
            continue;  // only the dark modules are painted
        rectangulos << QRectF(x0 + b->x * ex, y0 + b->y * ey, b->width * ex, b->height * ey);
    }
    return true;
}
