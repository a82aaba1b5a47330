#pragma once
// The program's windows, which the session of the layers below does not know: the main form and
// the pick lists. Their first use installs what the lower layers reach of them through their seams
// (Instala_ventanas_programa); the session's reset (Sesion::reinicia) forgets them.
#include <QList>
#include <QPointer>

class QWidget;

// The main form: the parent of dialogs and of the long runs' window, and the services (servicios())
// when it offers them.
QPointer<QWidget>& formaPrincipal();
// Pick lists: one window per member, kept between openings (sort and search state).
QList<QPointer<QWidget>>& listasSeleccion();

// Gives the lower layers the windows: servicios() asks the main form, a long run shows its dialog
// (Proceso_largo), and a reset of the session closes the pick lists and forgets the main form.
// Main and the test main call it; the first use of the registry does too.
void Instala_ventanas_programa();
