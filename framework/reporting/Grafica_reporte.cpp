#include "Grafica_reporte.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

#include "Primitiva_reporte.h"

Escala_grafica Escala_redonda(double minimo, double maximo)
{
    if (!(maximo > minimo))
        maximo = minimo + 1;
    const double crudo = (maximo - minimo) / 5;
    const double potencia = std::pow(10.0, std::floor(std::log10(crudo)));
    double paso = 10 * potencia;
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * potencia >= crudo) {
            paso = factor * potencia;
            break;
        }
    // A whole number of steps on each side (a small rounding error never adds a step).
    const double inicio = std::floor(minimo / paso + 1e-9) * paso;
    const double fin = std::ceil(maximo / paso - 1e-9) * paso;
    return {inicio, fin > inicio ? fin : inicio + paso, paso};
}

void Pinta_grafica(QPainter& pintor, const QRectF& destino, const PrimitivaReporte& p)
{
    if (p.categorias.isEmpty() || destino.isEmpty())
        return;
    // Laid out in points (the element's own size), then scaled into the destination: the fonts
    // are sized in those units, so the chart reads the same at any zoom and on paper.
    const QSizeF tamano = p.caja.size();
    QFont letra = p.fuente;
    letra.setPixelSize(std::max(4, qRound(p.fuente.pointSizeF() > 0 ? p.fuente.pointSizeF() : 8.0)));

    auto* grafica = new QChart;
    grafica->setAnimationOptions(QChart::NoAnimation);
    grafica->setBackgroundVisible(false);
    grafica->setMargins(QMargins(2, 2, 2, 2));
    grafica->legend()->setVisible(p.series.size() > 1);
    grafica->legend()->setFont(letra);
    grafica->legend()->setAlignment(Qt::AlignBottom);

    double minimo = 0, maximo = 0;
    for (const auto& serie : p.valores)
        for (const auto& v : serie)
            if (v) {
                minimo = std::min(minimo, *v);
                maximo = std::max(maximo, *v);
            }
    if (maximo == minimo)
        maximo = minimo + 1;

    auto* categorias = new QBarCategoryAxis;
    categorias->append(p.categorias);
    categorias->setLabelsFont(letra);
    auto* valores = new QValueAxis;
    // Round steps (0, 2,000, 4,000 ...), never the range cut in equal raw parts.
    const Escala_grafica escala = Escala_redonda(minimo, maximo);
    valores->setRange(escala.inicio, escala.fin);
    valores->setTickType(QValueAxis::TicksFixed);
    valores->setTickCount(escala.marcas());
    valores->setLabelsFont(letra);
    valores->setLabelFormat(escala.paso < 1 ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));

    const bool horizontal = p.grafica == QLatin1String("barras-horizontales");
    grafica->addAxis(categorias, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    grafica->addAxis(valores, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    if (p.grafica == QLatin1String("lineas")) {
        for (qsizetype s = 0; s < p.series.size(); ++s) {
            auto* linea = new QLineSeries;
            linea->setName(p.series.at(s));
            // Each value marked: a period of one month, or a value between two gaps, is a single
            // point, which a line alone does not draw.
            linea->setPointsVisible(true);
            linea->setMarkerSize(std::max(3.0, std::min(tamano.width(), tamano.height()) / 40));
            for (qsizetype c = 0; c < p.categorias.size(); ++c)
                if (const auto& v = p.valores.at(s).at(c))
                    linea->append(static_cast<double>(c), *v);
            grafica->addSeries(linea);
            linea->attachAxis(categorias);
            linea->attachAxis(valores);
        }
    } else {
        QAbstractBarSeries* barras = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                : static_cast<QAbstractBarSeries*>(new QBarSeries);
        for (qsizetype s = 0; s < p.series.size(); ++s) {
            auto* conjunto = new QBarSet(p.series.at(s));
            for (const auto& v : p.valores.at(s))
                conjunto->append(v.value_or(0));
            barras->append(conjunto);
        }
        grafica->addSeries(barras);
        barras->attachAxis(categorias);
        barras->attachAxis(valores);
    }

    QGraphicsScene escena;  // owns the chart
    escena.addItem(grafica);
    grafica->setGeometry(QRectF(QPointF(0, 0), tamano));
    escena.setSceneRect(QRectF(QPointF(0, 0), tamano));
    pintor.save();
    escena.render(&pintor, destino, escena.sceneRect(), Qt::IgnoreAspectRatio);
    pintor.restore();
}
