#pragma once
// The one seam for every modal interaction with the user: message boxes, questions, input boxes,
// modal dialogs (login, pick lists, search), the end of the program, the file, colour and font
// choosers, the default document handler and the printers. The program installs the interactive
// implementation (Interaccion_personal); tests install a scripted responder and read what the user
// would have been shown.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class DocumentoImpreso;
class QDialog;
class QWidget;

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

    // Runs a modal dialog and returns QDialog's result. The scripted responder plays the
    // next scripted step on the dialog instead of waiting for a person.
    virtual int ejecutaModal(QDialog& dialogo) = 0;

    // The end of the program (Termina_sistema). The interactive implementation does not return.
    virtual void terminaPrograma() = 0;

    // Common dialogs. The filter is in Qt's form ("Imágenes (*.jpg *.bmp)"). Empty text or an
    // invalid colour means cancelled.
    virtual QString archivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                                 const QString& carpeta) = 0;
    virtual QString archivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                   const QString& carpeta) = 0;
    virtual QColor color(QWidget* padre, const QColor& inicial) = 0;
    virtual bool fuente(QWidget* padre, QFont& fuente, QColor& color) = 0;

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
// and declines every question and dialog.
Interaccion& interaccion();
// Installs an implementation and returns the previous one; the caller keeps ownership.
Interaccion* instalaInteraccion(Interaccion* nueva);

// Turns the original's filter form "Imágenes (*.jpg;*.bmp)|*.jpg;*.bmp" or "Imágenes (*.jpg;*.bmp)"
// into Qt's "Imágenes (*.jpg *.bmp)".
QString Filtro_Qt(const QString& filtro);
