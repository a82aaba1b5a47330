#pragma once
// The scripted responder: every message, question, input box and the end of the program go through
// it in tests, which read what the user would have been shown. This class is the database fixture's
// and answers the core's seam only (Interaccion.h: nothing printed); the forms fixture's
// RespuestasVentanas also answers the widgets layer's seam (Dialogos.h: it plays the steps of modal
// dialogs scripted here, answers the file and colour choosers from the lists here, chooses fonts),
// shows messages in a real box when asked and prints to PDF files, and its test main installs it
// (Instala_guion).
#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "Interaccion.h"

class QDialog;

struct MensajeMostrado {
    TipoMensaje tipo;
    QString texto;
};

class RespuestasGuionadas : public Interaccion {
public:
    // What the user was shown, in order.
    QList<MensajeMostrado> mostrados;
    // Answers to questions, first to last; without one the default button (No) is pressed.
    QList<int> confirmaciones;
    // Answers to input boxes; without one the box is cancelled.
    QStringList entradas;
    // The input boxes shown, each as "<title>: <prompt>".
    QStringList preguntasEntrada;
    // What the forms fixture's responder plays and answers. Steps played on modal dialogs, first to
    // last; without one the dialog is rejected.
    QList<std::function<void(QDialog&)>> modales;
    QStringList archivos;          // answers of the file choosers ("" cancels)
    QList<QColor> colores;
    QStringList documentosAbiertos;
    int terminaciones = 0;         // times the program would have ended
    // Each message also shown in a real modal box, which takes the focus as the program's does and
    // is closed as soon as it is the active window (the user's Enter); the window under it is
    // active again 50 ms later. The answers stay scripted.
    bool mensajesEnVentana = false;
    int dialogosModales = 0;
    // Printers: whether a default printer is there; what went to it and what the preview windows
    // showed, each as a PDF file the test can read, with the titles of the previews.
    bool hayImpresora = true;
    QStringList impresiones;
    QStringList vistasPrevias;
    QStringList titulosVistaPrevia;
    // The last document a preview window got (a test opens the real window on it), and the file
    // names the save dialogs proposed.
    std::shared_ptr<const DocumentoImpreso> ultimaVista;
    QStringList propuestas;

    virtual ~RespuestasGuionadas() = default;
    virtual void limpia();
    QStringList textos() const;
    QStringList textos(TipoMensaje tipo) const;

    int mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar) override;
    QString entrada(const QString& titulo, const QString& prompt, const QString& inicial, bool* aceptado) override;
    void terminaPrograma() override;
    bool abreDocumento(const QString& direccion) override;
    bool impresoraDisponible() override;
    bool imprime(const DocumentoImpreso& documento) override;
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso> documento) override;

};

// The responder installed, else the database fixture's own.
RespuestasGuionadas& guion();
void Instala_guion(RespuestasGuionadas* respuestas);

// The text of a PDF the responder wrote (pdftotext, layout kept); empty when it could not be read.
QString Texto_pdf(const QString& archivo);
