#include "Documento_impreso.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

bool Imprime_documento(const DocumentoImpreso& documento, QPagedPaintDevice& destino)
{
    // Margins are the document's own business: it paints the whole page.
    QPageLayout disposicion = documento.disposicion();
    disposicion.setMode(QPageLayout::FullPageMode);
    destino.setPageLayout(disposicion);
    QPainter pintor;
    if (!pintor.begin(&destino))
        return false;
    const double escala = destino.logicalDpiX() / 72.0;
    for (int i = 0; i < documento.paginas(); ++i) {
        if (i > 0 && !destino.newPage())
            return false;
        documento.pintaPagina(pintor, i, escala);
    }
    return pintor.end();
}

bool Guarda_PDF(const DocumentoImpreso& documento, const QString& archivo)
{
    QPdfWriter escritor(archivo);
    escritor.setResolution(600);
    escritor.setTitle(documento.titulo());
    escritor.setCreator(QStringLiteral("QEV"));
    const bool ok = Imprime_documento(documento, escritor);
    return ok && QFile::exists(archivo);
}
