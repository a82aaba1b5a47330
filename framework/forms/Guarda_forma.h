#pragma once
// What every maintenance form does around its save: who may open and save it, and the one
// transaction its steps run in.
#include <QString>
#include <functional>

class QToolBar;

// Who may change the records of a form.
enum class Acceso {
    Derecho_ADM,              // logins with the right "ADM" (PERMITE_ADM); the others browse, search and print
    Administradores,          // administrators only: the others are told so and the window closes
    Administrador_habilita,   // the right "ADM", and an administrator even without a user row
    Libre,                    // no check: the mode buttons start enabled
};

// The mode buttons (Agregar, Eliminar, Modificar) of the toolbar by the access, when the form
// opens. False, after the message, when the login may not open the form at all.
bool Acceso_al_abrir(Acceso acceso, QToolBar* opciones, const QString& mensaje = QString());
// Asked again when a save starts: False, after the message, when the login lost its access.
bool Acceso_al_guardar(Acceso acceso, const QString& mensaje = QString());

