#pragma once
// The interactive implementation of the seam: Qt's message boxes, dialogs, choosers and printers.
// Main installs it; tests install their scripted responder instead.
#include "Interaccion.h"

Interaccion& interaccionPersonal();
