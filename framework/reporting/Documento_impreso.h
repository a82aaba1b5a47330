#pragma once
// A document made of pages that can go to a printer, to a PDF file or to a preview window.
// Pages are painted in points (1/72 inch) from the page's top-left corner; the painter's device
// tells the resolution.
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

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

    // The name a PDF of it is offered under, without folder or extension; empty: its title.
    QString archivo;
    // Told each time the document is about to reach a printer or a file (a document that counts
    // its prints counts there); False: it does not go out (the user was told why).
    std::function<bool()> alSalir;
    // Made anew after an output went out (a counted print read again, so that the next one is a
    // copy and says so); empty: the same document goes out again. nullptr: it could not be made
    // (the user was told why).
    std::function<std::shared_ptr<const DocumentoImpreso>()> rehace;
};

// A file name for a document's name: characters a folder or file name cannot hold become "-".
QString Nombre_archivo(const QString& nombre);

// Told after each page the pages done and the total; False stops the work.
using Avance_paginas = std::function<bool(int hechas, int total)>;

// Every page on a printer or a PDF writer, with the document's page size, orientation and margins.
// False when the device failed or the progress stopped it.
bool Imprime_documento(const DocumentoImpreso& documento, QPagedPaintDevice& destino, const Avance_paginas& avance = {});
// The document as a PDF file; False when the file could not be written or the progress stopped
// it (the unfinished file is then removed).
bool Guarda_PDF(const DocumentoImpreso& documento, const QString& archivo, const Avance_paginas& avance = {});
