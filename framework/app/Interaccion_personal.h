#pragma once
// The interactive implementation of the two seams: Qt's message boxes, dialogs, choosers and
// printers. Main installs it (Instala_interaccion_personal); tests install their scripted responder
// instead.
#include "Dialogos.h"
#include "Interaccion.h"

// Installs it as both seams, the core's (interaccion()) and the widgets layer's (dialogos()).
void Instala_interaccion_personal();
