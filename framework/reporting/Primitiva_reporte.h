#pragma once
// One thing a composed report page draws: a text, a line, a box, a picture, a bar code or a chart.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

struct PrimitivaReporte {
    enum class Tipo { Texto, Linea, Caja, Imagen, Barras, Grafica };
