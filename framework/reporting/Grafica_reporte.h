#pragma once
// The charts of reports (<grafica>), drawn with Qt Charts as vectors into whatever the page is
// painted on: the preview, the printer or a PDF file.
#include <QRectF>

class QPainter;
struct PrimitivaReporte;

// Paints the chart of the primitive into `destino` (device units of the painter).
void Pinta_grafica(QPainter& pintor, const QRectF& destino, const PrimitivaReporte& grafica);
