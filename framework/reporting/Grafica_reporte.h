#pragma once
// The charts of reports (<grafica>), drawn with Qt Charts as vectors into whatever the page is
// painted on: the preview, the printer or a PDF file.
#include <QRectF>
#include <cmath>

class QPainter;
struct PrimitivaReporte;

// The value axis of a chart: from `inicio` to `fin` in steps of `paso`, a round figure (1, 2 or 5
// times a power of ten) giving at most about six steps, the values' range inside.
struct Escala_grafica {
    double inicio = 0;
    double fin = 1;
    double paso = 1;
    int marcas() const { return static_cast<int>(std::lround((fin - inicio) / paso)) + 1; }
};
Escala_grafica Escala_redonda(double minimo, double maximo);

// Paints the chart of the primitive into `destino` (device units of the painter).
void Pinta_grafica(QPainter& pintor, const QRectF& destino, const PrimitivaReporte& grafica);
