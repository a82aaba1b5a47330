/*
 * Answers from queues what a program would ask its user and records what it showed. A test fills
 * the lists before the action; each question takes the first answer, and an empty queue counts as
 * a cancel, or as 7 for a confirmation. Prints and previews become numbered PDFs whose paths are
 * kept for later checks. All of this is the state of one object, so limpia has to run between
 * cases.
 */
#include "RespuestasGuionadas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "Documento_impreso.h"

RespuestasGuionadas& guion()
{
    static RespuestasGuionadas instancia;
    return instancia;
}

void RespuestasGuionadas::limpia()
{
    // carpetaPDF_ and pdfs_ are left as they are: numbering goes on, so a later print does not
    // overwrite a PDF whose path a test still holds.
    mostrados.clear();
    confirmaciones.clear();
    entradas.clear();
    modales.clear();
    archivos.clear();
    colores.clear();
    fuentes.clear();
    documentosAbiertos.clear();
    terminaciones = 0;
    mensajesEnVentana = false;
    dialogosModales = 0;
    hayImpresora = true;
    impresiones.clear();
    vistasPrevias.clear();
    titulosVistaPrevia.clear();
    ultimaVista.reset();
    propuestas.clear();
}

QStringList RespuestasGuionadas::textos() const
{
    QStringList salida;
    for (const auto& m : mostrados)
        salida << m.texto;
    return salida;
}

QStringList RespuestasGuionadas::textos(TipoMensaje tipo) const
{
    QStringList salida;
    for (const auto& m : mostrados)
        if (m.tipo == tipo)
            salida << m.texto;
    return salida;
}

int RespuestasGuionadas::mensaje(TipoMensaje tipo, const QString& texto, bool)
{
    mostrados.append({tipo, texto});
    if (mensajesEnVentana) {
        // The window under it gets the focus back a moment after the box closes, as a window
        // manager gives it back.
        const QPointer<QWidget> anterior = QApplication::activeWindow();
        QMessageBox caja(QMessageBox::Information, QStringLiteral("QEV"), texto, QMessageBox::Ok, anterior.data());
        QTimer reloj;
        // After two seconds the box is accepted even if it never became active, so exec() cannot
        // wait forever on a platform that does not activate it.
        const QDeadlineTimer limite(2000);
        QObject::connect(&reloj, &QTimer::timeout, &caja, [&caja, &limite] {
            if (caja.isActiveWindow() || limite.hasExpired())
                caja.button(QMessageBox::Ok)->click();
        });
        reloj.start(10);
        caja.exec();
        // The QPointer turns null if the window is destroyed during these 50 ms, so the late call
        // does not touch a dead window.
        QTimer::singleShot(50, [anterior] {
            if (anterior)
                QApplication::setActiveWindow(anterior);
        });
    }
    if (tipo != TipoMensaje::Confirmacion)
        return 0;
    // With only 6 queued, the first confirmation gets 6 and the next one 7.
    return confirmaciones.isEmpty() ? 7 : confirmaciones.takeFirst();
}

QString RespuestasGuionadas::entrada(const QString&, const QString&, const QString&, bool* aceptado)
{
    const bool hay = !entradas.isEmpty();
    // This flag tells an empty answer from a cancel: a queued empty text gives true, an empty
    // queue false.
    if (aceptado)
        *aceptado = hay;
    return hay ? entradas.takeFirst() : QString();
}

int RespuestasGuionadas::ejecutaModal(QDialog& dialogo)
{
    ++dialogosModales;
    bool terminado = false;
    auto conexion = QObject::connect(&dialogo, &QDialog::finished, [&terminado] { terminado = true; });
    if (!modales.isEmpty()) {
        // Taken off the queue before it runs, so a dialog opened from inside the step plays the
        // next step and not this one again.
        auto paso = modales.takeFirst();
        paso(dialogo);
    }
    // A step that left the dialog open closes it as the window's close box would.
    if (!terminado)
        dialogo.reject();
    // The lambda holds a reference to the local flag, so the connection must not outlive this
    // call.
    QObject::disconnect(conexion);
    return dialogo.result();
}

void RespuestasGuionadas::terminaPrograma()
{
    // Only counted, so the test program goes on and can check that the end was asked for.
    ++terminaciones;
}

QString RespuestasGuionadas::archivoAbrir(QWidget*, const QString&, const QString&, const QString&)
{
    return archivos.isEmpty() ? QString() : archivos.takeFirst();
}

QString RespuestasGuionadas::archivoGuardar(QWidget*, const QString&, const QString&, const QString& carpeta)
{
    // Noted before answering, so the proposal is recorded even when the save is cancelled. Open
    // and save choosers share the archivos queue, so answers go in the order the program asks.
    propuestas << carpeta;
    return archivos.isEmpty() ? QString() : archivos.takeFirst();
}

QColor RespuestasGuionadas::color(QWidget*, const QColor&)
{
    return colores.isEmpty() ? QColor() : colores.takeFirst();
}

bool RespuestasGuionadas::fuente(QWidget*, QFont& fuente, QColor& color)
{
    // On a cancel the caller's font and colour stay untouched.
    if (fuentes.isEmpty())
        return false;
    auto elegida = fuentes.takeFirst();
    fuente = elegida.first;
    color = elegida.second;
    return true;
}

bool RespuestasGuionadas::abreDocumento(const QString& direccion)
{
    documentosAbiertos << direccion;
    return true;
}

bool RespuestasGuionadas::impresoraDisponible()
{
    return hayImpresora;
}

QString RespuestasGuionadas::archivoPDF()
{
    if (!carpetaPDF_)
        carpetaPDF_ = std::make_shared<QTemporaryDir>();
    // Prints and previews share the counter: a print and then a preview give impreso_1.pdf and
    // impreso_2.pdf.
    return carpetaPDF_->filePath(QStringLiteral("impreso_%1.pdf").arg(++pdfs_));
}

bool RespuestasGuionadas::imprime(const DocumentoImpreso& documento)
{
    if (!hayImpresora)
        return false;
    const QString archivo = archivoPDF();
    // Only PDFs really written are listed, though a failed one still uses up its number.
    if (!Guarda_PDF(documento, archivo))
        return false;
    impresiones << archivo;
    return true;
}

void RespuestasGuionadas::muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso> documento)
{
    // Title and document are kept even if the PDF fails, so this list can be longer than
    // vistasPrevias.
    titulosVistaPrevia << documento->titulo();
    ultimaVista = documento;
    const QString archivo = archivoPDF();
    if (Guarda_PDF(*documento, archivo))
        vistasPrevias << archivo;
}

QString Texto_pdf(const QString& archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    // A pdftotext that does not start or takes over 30 seconds gives an empty text, the same as a
    // PDF without text.
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
