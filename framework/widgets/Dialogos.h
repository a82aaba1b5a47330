#pragma once
// The seam of the modal interactions that take a window: modal dialogs (login, pick lists, search,
// a long run's progress) and the file, colour and font choosers. The rest of the user's answers go
// through the core's seam (Interaccion.h); the program installs one implementation of both
// (Interaccion_personal), and the forms' tests a scripted responder that plays the dialogs.
#include <QColor>
#include <QFont>
#include <QString>

class QDialog;
class QWidget;

class Dialogos {
public:
    virtual ~Dialogos() = default;

    // Runs a modal dialog and returns QDialog's result. The scripted responder plays the
    // next scripted step on the dialog instead of waiting for a person.
    virtual int ejecutaModal(QDialog& dialogo) = 0;

    // Common dialogs. The filter is in Qt's form ("Imágenes (*.jpg *.bmp)"). Empty text or an
    // invalid colour means cancelled.
    virtual QString archivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                                 const QString& carpeta) = 0;
    virtual QString archivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                   const QString& carpeta) = 0;
    virtual QColor color(QWidget* padre, const QColor& inicial) = 0;
    virtual bool fuente(QWidget* padre, QFont& fuente, QColor& color) = 0;
};

// The installed implementation; without one, a stand-in that declines every dialog and chooses
// nothing, as the core's stand-in declines every question.
Dialogos& dialogos();
// Installs an implementation and returns the previous one; the caller keeps ownership.
Dialogos* instalaDialogos(Dialogos* nuevos);
