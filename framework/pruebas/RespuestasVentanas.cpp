/*
 * Plays the dialogs and the printing of a test program with windows from the answers a test has
 * queued. It builds on the base responder's messages and queues and adds font answers, a PDF
 * folder and a file counter of its own. Choosers take the first answer or act as cancelled, modal
 * dialogs are handed to a queued step, and documents become PDFs whose paths are recorded.
 */
#include "RespuestasVentanas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "Documento_impreso.h"

RespuestasVentanas& guion_ventanas()
{
    static RespuestasVentanas instancia;
    return instancia;
}

void RespuestasVentanas::limpia()
{
    RespuestasGuionadas::limpia();
    // This class declares its own fuentes, which the base's limpia does not reach.
    fuentes.clear();
}

int RespuestasVentanas::mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar)
{
    const int respuesta = RespuestasGuionadas::mensaje(tipo, texto, conCancelar);
    if (mensajesEnVentana) {
        // The window under it gets the focus back a moment after the box closes, as a window
        // manager gives it back.
        const QPointer<QWidget> anterior = QApplication::activeWindow();
        QMessageBox caja(QMessageBox::Information, QStringLiteral("QEV"), texto, QMessageBox::Ok, anterior.data());
        QTimer reloj;
        const QDeadlineTimer limite(2000);
        QObject::connect(&reloj, &QTimer::timeout, &caja, [&caja, &limite] {
            if (caja.isActiveWindow() || limite.hasExpired())
                caja.button(QMessageBox::Ok)->click();
        });
        reloj.start(10);
        caja.exec();
        QTimer::singleShot(50, [anterior] {
            if (anterior)
                QApplication::setActiveWindow(anterior);
        });
    }
    return respuesta;
}

int RespuestasVentanas::ejecutaModal(QDialog& dialogo)
{
    // Counted before the step runs, so a step that reads the number finds its own dialog included.
    ++dialogosModales;
    bool terminado = false;
    auto conexion = QObject::connect(&dialogo, &QDialog::finished, [&terminado] { terminado = true; });
    if (!modales.isEmpty()) {
        // Removing the step first lets a dialog opened from inside it take the following one.
        auto paso = modales.takeFirst();
        paso(dialogo);
    }
    // A step that left the dialog open closes it as the window's close box would.
    if (!terminado)
        dialogo.reject();
    // Undone before returning because the lambda writes to a local variable of this call.
    QObject::disconnect(conexion);
    return dialogo.result();
}

QString RespuestasVentanas::archivoAbrir(QWidget*, const QString&, const QString&, const QString&)
{
    // An empty path is what a cancelled chooser gives.
    return archivos.isEmpty() ? QString() : archivos.takeFirst();
}

QString RespuestasVentanas::archivoGuardar(QWidget*, const QString&, const QString&, const QString& carpeta)
{
    propuestas << carpeta;
    return archivos.isEmpty() ? QString() : archivos.takeFirst();
}

QColor RespuestasVentanas::color(QWidget*, const QColor&)
{
    return colores.isEmpty() ? QColor() : colores.takeFirst();
}

bool RespuestasVentanas::fuente(QWidget*, QFont& fuente, QColor& color)
{
    // False tells the caller that nothing was chosen; both references keep their values.
    if (fuentes.isEmpty())
        return false;
    auto elegida = fuentes.takeFirst();
    fuente = elegida.first;
    color = elegida.second;
    return true;
}

QString RespuestasVentanas::archivoPDF()
{
    if (!carpetaPDF_)
        carpetaPDF_ = std::make_shared<QTemporaryDir>();
    // limpia resets neither folder nor counter, so PDFs of earlier steps keep their names and
    // contents.
    return carpetaPDF_->filePath(QStringLiteral("impreso_%1.pdf").arg(++pdfs_));
}

bool RespuestasVentanas::imprime(const DocumentoImpreso& documento)
{
    if (!hayImpresora)
        return false;
    const QString archivo = archivoPDF();
    // A failed write reports a failed print and leaves impresiones as it was.
    if (!Guarda_PDF(documento, archivo))
        return false;
    impresiones << archivo;
    return true;
}

void RespuestasVentanas::muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso> documento)
{
    titulosVistaPrevia << documento->titulo();
    // The shared pointer keeps the document alive after the program lets go of it, so a test can
    // still open it in a preview window.
    ultimaVista = documento;
    const QString archivo = archivoPDF();
    if (Guarda_PDF(*documento, archivo))
        vistasPrevias << archivo;
}
