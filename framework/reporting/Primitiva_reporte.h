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
    // Texts that are known only once the pages are counted.
    enum class Pagina { Ninguna, Numero, Total, NumeroDeTotal };
    Tipo tipo = Tipo::Texto;
    QRectF caja;                // points from the page's top-left corner
    QLineF linea;
    QString texto;
    Pagina pagina = Pagina::Ninguna;
    QFont fuente;               // point size in points
    QColor color = Qt::black;
    QColor relleno;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    double grosor = 0.5;
    QImage imagen;
    QList<QRectF> barras;
    // Grafica: its kind (barras, barras-horizontales, lineas), the categories in the order of the
    // rows, the series and, per series, a value per category (Null: no point).
    QString grafica;
    QStringList categorias;
    QStringList series;
    QList<QList<std::optional<double>>> valores;
};
