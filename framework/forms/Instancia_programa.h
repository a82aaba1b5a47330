#pragma once
// One running copy of a program per user answers the user's other programs: asked through a
// local socket in the user's private folder (closed to other users), its main window comes to the
// front. QEV_FA's "Generales" so brings a running QEV_GN forward instead of starting another.
#include <QString>

class QWidget;

// In the running program: answers on the program's socket, unless another copy already does.
void Atiende_llamadas(QWidget* ventana, const QString& programa);
// From another program: True when a running copy of `programa` was reached and asked forward.
bool Llama_programa(const QString& programa);
// Brings a main window to the front, restored when it was minimised.
void Trae_al_frente(QWidget* ventana);
