#pragma once
// A document made of pages that can go to a printer, to a PDF file or to a preview window.
// Pages are painted in points (1/72 inch) from the page's top-left corner; the painter's device
// tells the resolution.
#include <QPageLayout>
#include <QString>

class QPainter;
class QPagedPaintDevice;

class DocumentoImpreso {
public:
    virtual ~DocumentoImpreso() = default;
    virtual QString titulo() const = 0;
    virtual QPageLayout disposicion() const = 0;
    virtual int paginas() const = 0;
    // Paints page n (from 0); `escala` is device pixels per point.
    virtual void pintaPagina(QPainter& pintor, int pagina, double escala) const = 0;
};

// Every page on a printer or a PDF writer, with the document's page size, orientation and margins.
bool Imprime_documento(const DocumentoImpreso& documento, QPagedPaintDevice& destino);
// The document as a PDF file; False when the file could not be written.
bool Guarda_PDF(const DocumentoImpreso& documento, const QString& archivo);
