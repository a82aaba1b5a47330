#pragma once
// A report laid out in pages: what each page shows, already placed and formatted, so that the
// preview, the printer and PDF files paint the same pages from the data fetched once.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

#include "Documento_impreso.h"
#include "Formula_reporte.h"
#include "Primitiva_reporte.h"

class Reporte_definicion;
class Resultado;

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

class Reporte_documento : public DocumentoImpreso {
public:
    // Lays the rows out in pages. False, with the reason, when the file asks for what the
    // data does not have (a column the query does not return).
    bool compone(const Reporte_definicion& definicion, Resultado& filas, const QHash<QString, ValorReporte>& formulas,
                 const QString& titulo, const QString& carpetaReportes, QString& error);

    int registros() const { return registros_; }
    // The text of every page, in order, for tests and look-ups.
    QString textoPagina(int pagina) const;

    QString titulo() const override { return titulo_; }
    QPageLayout disposicion() const override { return disposicion_; }
    int paginas() const override { return static_cast<int>(paginas_.size()); }
    void pintaPagina(QPainter& pintor, int pagina, double escala) const override;

private:
    friend class Composicion;
    QString titulo_;
    QPageLayout disposicion_;
    QList<QList<PrimitivaReporte>> paginas_;
    int registros_ = 0;
};
