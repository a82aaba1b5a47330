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
    // What the "periodo" field prints: the dates the report covers, set before it is composed.
    QString periodo;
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
