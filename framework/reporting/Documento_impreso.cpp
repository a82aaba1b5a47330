/*
 * Paints a document page by page on a paged device, and builds the PDF output on top of that. A
 * stop asked for by the caller and a device failure both come back as False, so Guarda_PDF wraps
 * the progress callback to remember which one it was. The file name cleaning is independent of
 * both.
 */
#include "Documento_impreso.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

bool Imprime_documento(const DocumentoImpreso& documento, QPagedPaintDevice& destino, const Avance_paginas& avance)
{
    // Margins are the document's own business: it paints the whole page.
    QPageLayout disposicion = documento.disposicion();
    disposicion.setMode(QPageLayout::FullPageMode);
    destino.setPageLayout(disposicion);
    QPainter pintor;
    if (!pintor.begin(&destino))
        return false;
    // At the PDF writer's 600 dpi this is 600 / 72, about 8.33 pixels per point.
    const double escala = destino.logicalDpiX() / 72.0;
    const int total = documento.paginas();
    for (int i = 0; i < total; ++i) {
        // Beginning the painter already opens the first page, so a new one is asked for only
        // between pages.
        if (i > 0 && !destino.newPage())
            return false;
        documento.pintaPagina(pintor, i, escala);
        if (avance && !avance(i + 1, total)) {
            pintor.end();
            return false;
        }
    }
    return pintor.end();
}

bool Guarda_PDF(const DocumentoImpreso& documento, const QString& archivo, const Avance_paginas& avance)
{
    bool detenido = false;
    bool ok = false;
    {
        // The inner block destroys the writer, which closes the file, before it is removed or
        // looked for.
        QPdfWriter escritor(archivo);
        escritor.setResolution(600);
        escritor.setTitle(documento.titulo());
        escritor.setCreator(QStringLiteral("QEV"));
        ok = Imprime_documento(documento, escritor, [&](int hechas, int total) {
            detenido = avance && !avance(hechas, total);
            return !detenido;
        });
    }
    if (detenido)
        QFile::remove(archivo);
    return ok && QFile::exists(archivo);
}

QString Nombre_archivo(const QString& nombre)
{
    QString limpio;
    for (const QChar c : nombre.simplified())
        limpio += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*')
                   || c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')
                   || c == QLatin1Char('|') || !c.isPrint())
            ? QLatin1Char('-')
            : c;
    // Dots go after the replacement: "../a" becomes "..-a" and then "-a"; a name of dots alone
    // ends up as "documento".
    while (limpio.startsWith(QLatin1Char('.')))
        limpio.remove(0, 1);
    return limpio.isEmpty() ? QStringLiteral("documento") : limpio;
}
