/*
 * Shows a printed document one page at a time and sends it to a printer or a PDF file. Page and
 * zoom changes end in dibuja, which paints the current page into a new image. Both ways out follow
 * the same order: the user chooses the target, the document's alSalir may refuse, the pages go out
 * under a progress dialog, and rehaceDocumento then swaps in the document that rehace supplies.
 * The window shares a const document, so it replaces the pointer and never edits the content.
 */
#include "Reporte_vista.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QToolBar>

#include "Dialogos.h"
#include "Documento_impreso.h"
#include "Mensajes.h"

namespace {
// A long document shows how far it got, page by page, and can be stopped; a short one is done
// before the dialog would appear.
Avance_paginas Avance(QProgressDialog& progreso, const QString& tarea)
{
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(500);
    progreso.setAutoClose(true);
    // Holds the dialog by reference, so the dialog must outlive the returned function; both
    // callers keep it as a local for the whole job.
    return [&progreso, tarea](int hechas, int total) {
        progreso.setLabelText(tarea + QStringLiteral(": página %1 de %2").arg(hechas).arg(total));
        // For a modal dialog setValue also processes pending events, which is how a click on
        // "Cancelar" is noticed before the next line asks.
        progreso.setValue(hechas);
        return !progreso.wasCanceled();
    };
}
} // namespace

VistaReporte::VistaReporte(std::shared_ptr<const DocumentoImpreso> documento, QWidget* padre)
    : QMainWindow(padre)
    , documento_(std::move(documento))
{
    // Closing destroys the window, so it has to be created with new, and pointers to it do not
    // survive the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(documento_->titulo());
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    hoja_ = new QLabel(area_);
    area_->setWidget(hoja_);
    setCentralWidget(area_);

    QToolBar* barra = addToolBar(QStringLiteral("Reporte"));
    barra->setMovable(false);
    barra->addAction(QStringLiteral("Imprimir"), this, &VistaReporte::imprime)->setShortcut(QKeySequence::Print);
    barra->addAction(QStringLiteral("Guardar PDF"), this, &VistaReporte::guardaPDF)->setShortcut(QKeySequence::Save);
    barra->addSeparator();
    barra->addAction(QStringLiteral("|<"), this, [this] { muestraPagina(0); })->setToolTip(QStringLiteral("Primera página"));
    // The page buttons check no bounds; muestraPagina brings -1 or one past the end back into
    // range.
    barra->addAction(QStringLiteral("<"), this, [this] { muestraPagina(pagina_ - 1); })->setShortcut(QKeySequence::MoveToPreviousPage);
    indicador_ = new QLabel(barra);
    indicador_->setContentsMargins(8, 0, 8, 0);
    barra->addWidget(indicador_);
    barra->addAction(QStringLiteral(">"), this, [this] { muestraPagina(pagina_ + 1); })->setShortcut(QKeySequence::MoveToNextPage);
    barra->addAction(QStringLiteral(">|"), this, [this] { muestraPagina(documento_->paginas() - 1); })->setToolTip(QStringLiteral("Última página"));
    barra->addSeparator();
    // Each step is a factor of 1.25. From 1.0 six steps reach about 3.81 and the seventh stops at
    // 4.0; going down, the seventh stops at 0.25.
    barra->addAction(QStringLiteral("Acercar"), this, [this] { zoom_ = std::min(4.0, zoom_ * 1.25); dibuja(); })->setShortcut(QKeySequence::ZoomIn);
    barra->addAction(QStringLiteral("Alejar"), this, [this] { zoom_ = std::max(0.25, zoom_ / 1.25); dibuja(); })->setShortcut(QKeySequence::ZoomOut);
    barra->addSeparator();
    // Esc closes it, as it closes any window of the programs.
    barra->addAction(QStringLiteral("Cerrar"), this, &QWidget::close)->setShortcut(Qt::Key_Escape);
    // Comes last because dibuja writes to indicador_ and hoja_, which must exist by then.
    muestraPagina(0);
}

void VistaReporte::muestraPagina(int pagina)
{
    // The inner max keeps the upper bound at 0 for a document without pages; std::clamp is
    // undefined when the upper bound is below the lower.
    pagina_ = std::clamp(pagina, 0, std::max(0, documento_->paginas() - 1));
    dibuja();
}

void VistaReporte::dibuja()
{
    const int total = documento_->paginas();
    indicador_->setText(QStringLiteral("Página %1 de %2").arg(total ? pagina_ + 1 : 0).arg(total));
    // Screen resolution times the zoom; the page is painted again, never scaled as a bitmap.
    const double ppp = logicalDpiX() * zoom_ * devicePixelRatioF();
    const double escala = ppp / 72.0;
    const QSizeF puntos = documento_->disposicion().fullRectPoints().size();
    QImage imagen((puntos * escala).toSize(), QImage::Format_RGB32);
    // Set before the painter opens: fonts sized in points take their pixel size from the image's
    // resolution.
    imagen.setDotsPerMeterX(qRound(ppp / 0.0254));
    imagen.setDotsPerMeterY(qRound(ppp / 0.0254));
    imagen.fill(Qt::white);
    if (total > 0) {
        QPainter pintor(&imagen);
        documento_->pintaPagina(pintor, pagina_, escala);
    }
    // Only after painting. Set earlier, the painter would apply the ratio a second time on top of
    // escala. Now the 2040 pixels of the example show 1020 units wide.
    imagen.setDevicePixelRatio(devicePixelRatioF());
    hoja_->setPixmap(QPixmap::fromImage(imagen));
    // The scroll area does not resize its widget, so the label must take the new size itself for
    // the scroll bars to follow the zoom.
    hoja_->adjustSize();
}

void VistaReporte::imprime()
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(documento_->titulo());
    QPrintDialog dialogo(&impresora, this);
    if (dialogos().ejecutaModal(dialogo) != QDialog::Accepted)
        return;
    // Asked only once the user has accepted, so a dismissed dialog never runs alSalir; a false
    // answer ends the print without a message here.
    if (documento_->alSalir && !documento_->alSalir())
        return;
    QProgressDialog progreso(QStringLiteral("Imprimiendo"), QStringLiteral("Cancelar"), 0, documento_->paginas(), this);
    // Stopping by the user also makes the call fail, so the error is shown only when nobody
    // cancelled.
    if (!Imprime_documento(*documento_, impresora, Avance(progreso, QStringLiteral("Imprimiendo"))) && !progreso.wasCanceled())
        Mensaje_error(QStringLiteral("No se pudo imprimir: ") + documento_->titulo());
    rehaceDocumento();
}

void VistaReporte::rehaceDocumento()
{
    // What went out was counted: what the window shows and sends next is the copy.
    if (!documento_->rehace)
        return;
    // A null answer keeps the present document. The current page is kept too, clamped in case the
    // new document has fewer.
    if (std::shared_ptr<const DocumentoImpreso> nuevo = documento_->rehace()) {
        documento_ = std::move(nuevo);
        muestraPagina(pagina_);
    }
}

void VistaReporte::guardaPDF()
{
    // Offered in the user's folder under the document's own name ("Factura FC-47.pdf").
    const QString propuesto = QDir::home().filePath(
        Nombre_archivo(documento_->archivo.isEmpty() ? documento_->titulo() : documento_->archivo) + QStringLiteral(".pdf"));
    QString archivo = dialogos().archivoGuardar(this, QStringLiteral("Guardar como PDF"),
                                                   QStringLiteral("Documentos PDF (*.pdf)"), propuesto);
    if (archivo.isEmpty())
        return;
    // "informe" becomes "informe.pdf", while "INFORME.PDF" stays as typed.
    if (!archivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        archivo += QStringLiteral(".pdf");
    if (documento_->alSalir && !documento_->alSalir())
        return;
    QProgressDialog progreso(QStringLiteral("Guardando PDF"), QStringLiteral("Cancelar"), 0, documento_->paginas(), this);
    if (!Guarda_PDF(*documento_, archivo, Avance(progreso, QStringLiteral("Guardando PDF"))) && !progreso.wasCanceled())
        Mensaje_error(QStringLiteral("No se pudo guardar el archivo: ") + archivo);
    // Runs after a failed or cancelled save as well, since alSalir has already been called by
    // then.
    rehaceDocumento();
}
