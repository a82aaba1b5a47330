#pragma once
// Barcodes drawn as filled rectangles (libzint's vector output), so that they stay sharp on any
// printer and in PDF files.
#include <QList>
#include <QRectF>
#include <QString>

class Codigo_barras {
public:
    // Known symbologies: code128, code39, ean13, upca, i2of5, gs1-128, qr, datamatrix, pdf417.
    static bool conoce(const QString& simbologia);
    // The bars of `datos` fitted into `destino` (1-D codes fill it; 2-D codes keep square modules).
    // False, with libzint's reason, when the data cannot be encoded.
    static bool barras(const QString& simbologia, const QString& datos, const QRectF& destino,
                       QList<QRectF>& rectangulos, QString& error);
};
