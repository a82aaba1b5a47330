#pragma once
// The one seam for every modal interaction with the user that needs no widget of the caller's:
// message boxes, questions, input boxes, the end of the program, the default document handler and
// the printers. What takes a window (modal dialogs, the file, colour and font choosers) is the
// widgets layer's seam beside it (Dialogos.h). The program installs the interactive implementation
// of both (Interaccion_personal); tests install a scripted responder and read what the user would
// have been shown.

#include <QString>
#include <QStringList>
#include <memory>

class DocumentoImpreso;

enum class TipoMensaje { Aviso, Error, Confirmacion };

class Interaccion {
public:
    virtual ~Interaccion() = default;

    // A message box after a beep. For Confirmacion the answer is 6 Yes, 7 No, 2 Cancel; No is the
    // default button. Other kinds return 0.
    virtual int mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar = false) = 0;

    // Input box: the typed text, or an empty text when cancelled (*aceptado tells them apart).
    virtual QString entrada(const QString& titulo, const QString& prompt, const QString& inicial,
                            bool* aceptado = nullptr) = 0;

    // The end of the program (Termina_sistema). The interactive implementation does not return.
    virtual void terminaPrograma() = 0;

    // The system's default handler for a document, web address or mail link.
    virtual bool abreDocumento(const QString& direccion) = 0;

    // Printers. Whether the system's default printer can be reached; printing every page of a
    // document on it (False when nothing was printed); and the maximised preview window, with
    // print and save-as-PDF, that stays open while the user works on (it keeps the document).
    virtual bool impresoraDisponible() = 0;
    virtual bool imprime(const DocumentoImpreso& documento) = 0;
    virtual void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso> documento) = 0;
};

// The installed implementation; without one, a stand-in that writes messages to the standard error
// and declines every question.
Interaccion& interaccion();
// Installs an implementation and returns the previous one; the caller keeps ownership.
Interaccion* instalaInteraccion(Interaccion* nueva);

// Turns the original's filter form "Imágenes (*.jpg;*.bmp)|*.jpg;*.bmp" or "Imágenes (*.jpg;*.bmp)"
// into Qt's "Imágenes (*.jpg *.bmp)".
QString Filtro_Qt(const QString& filtro);
