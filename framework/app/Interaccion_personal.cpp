/*
 * Answers the program's requests for messages, input, files, colours, fonts and printing with real
 * Qt dialogs and devices. One object implements both interfaces, and Instala_interaccion_personal
 * registers that same object for each, so callers reach it through either one. Most requests block
 * until the user answers and turn the outcome into a plain return value; the print preview is the
 * exception and stays open after its call returns.
 */
#include "Interaccion_personal.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include <cstdlib>

#include "Documento_impreso.h"
#include "Reporte_vista.h"

namespace {

class InteraccionPersonal : public Interaccion, public Dialogos {
public:
    // Confirmations return 6 for yes, 7 for no and 2 for cancel; notices and errors return 0. No
    // is the default button, so a hasty Enter does not confirm.
    int mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar) override
    {
        QApplication::beep();
        QWidget* padre = QApplication::activeWindow();
        switch (tipo) {
        case TipoMensaje::Aviso:
            QMessageBox::information(padre, QStringLiteral("Aviso"), texto);
            return 0;
        case TipoMensaje::Error:
            QMessageBox::critical(padre, QStringLiteral("Error"), texto);
            return 0;
        case TipoMensaje::Confirmacion: {
            auto botones = QMessageBox::Yes | QMessageBox::No;
            if (conCancelar)
                botones |= QMessageBox::Cancel;
            auto r = QMessageBox::question(padre, QStringLiteral("Confirmación"), texto, botones, QMessageBox::No);
            return r == QMessageBox::Yes ? 6 : r == QMessageBox::Cancel ? 2 : 7;
        }
        }
        return 0;
    }

    QString entrada(const QString& titulo, const QString& prompt, const QString& inicial, bool* aceptado) override
    {
        bool ok = false;
        QString r = QInputDialog::getText(QApplication::activeWindow(), titulo, prompt, QLineEdit::Normal, inicial, &ok);
        // The pointer may be null. Cancelling and accepting an empty box both return an empty
        // string, so aceptado is what tells them apart.
        if (aceptado)
            *aceptado = ok;
        return ok ? r : QString();
    }

    int ejecutaModal(QDialog& dialogo) override { return dialogo.exec(); }

    // std::exit runs the destructors of static objects but not those of locals in the calling
    // functions, so cleanup held in a local is skipped.
    void terminaPrograma() override { std::exit(0); }

    QString archivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro, const QString& carpeta) override
    {
        // Qt takes the folder before the filter, the reverse of this interface's order. Cancelling
        // gives an empty string.
        return QFileDialog::getOpenFileName(padre, titulo, carpeta, filtro);
    }
    QString archivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro, const QString& carpeta) override
    {
        return QFileDialog::getSaveFileName(padre, titulo, carpeta, filtro);
    }
    // Cancelling gives an invalid QColor, which the caller has to test with isValid().
    QColor color(QWidget* padre, const QColor& inicial) override { return QColorDialog::getColor(inicial, padre); }
    // Asks for the font and then the colour. Cancelling the font changes neither argument and
    // returns false; cancelling just the colour keeps the new font and the old colour and still
    // returns true.
    bool fuente(QWidget* padre, QFont& fuente, QColor& color) override
    {
        QFontDialog dialogo(fuente, padre);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        fuente = dialogo.selectedFont();
        QColor elegido = QColorDialog::getColor(color, padre);
        if (elegido.isValid())
            color = elegido;
        return true;
    }
    bool abreDocumento(const QString& direccion) override
    {
        // fromUserInput accepts loose text: an absolute path becomes a file URL, and a bare host
        // name gets a scheme.
        QUrl url = QUrl::fromUserInput(direccion);
        return QDesktopServices::openUrl(url);
    }

    bool impresoraDisponible() override { return !QPrinterInfo::defaultPrinter().isNull(); }
    bool imprime(const DocumentoImpreso& documento) override
    {
        const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
        if (predeterminada.isNull())
            return false;
        QPrinter impresora(predeterminada, QPrinter::HighResolution);
        impresora.setDocName(documento.titulo());
        // isValid() is tested first, so nothing is drawn on a printer that cannot be used.
        return impresora.isValid() && Imprime_documento(documento, impresora);
    }
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso> documento) override
    {
        // The window closes itself (WA_DeleteOnClose); it belongs to no form.
        auto* ventana = new VistaReporte(std::move(documento));
        // Returns at once, so the window is given its own share in the document rather than a
        // reference to the caller's.
        ventana->showMaximized();
    }
};

InteraccionPersonal& instancia()
{
    // Built on first use and kept until the program exits, so the pointers handed to both seams do
    // not dangle while it runs.
    static InteraccionPersonal personal;
    return personal;
}

} // namespace

void Instala_interaccion_personal()
{
    instalaInteraccion(&instancia());
    instalaDialogos(&instancia());
}
