#pragma once
// Window memory: every window reopens where the user left it. The values live in the program's
// per-user settings, in the section named after the window's caption at the moment of the call
// (after Titulo_forma built it), so call Lee_posicion once the caption exists and the window is
// placed (for a child form: inside its QMdiSubWindow, e.g. from its first showEvent).
//
// Keys: "Top", "Left", "Width", "Height" (position of the window's corner and its size, in twips,
// 15 per logical pixel; a child form's are those of its QMdiSubWindow),
// "State" (0 normal, 2 maximised), "<list name>_Col<n>" = "<width in twips>-><display position>"
// (n and the position counted from 1) and "Regs_pantalla" (the list share, 0 to 100, -20 unset).
#include <QString>

#include "Medidas.h"

class QAbstractItemView;
class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;


// A child form's frame is its QMdiSubWindow; any other window is its own frame.
QWidget* Marco_ventana(QWidget* ventana);
// Closes the window by its frame, so a child form's child window goes with it.
void Cierra_ventana(QWidget* ventana);
// A child form in a fixed frame: title and close button only (no resizing, minimising or
// maximising). Returns the frame; null, and nothing done, for a window of its own.
QMdiSubWindow* Fija_marco(QWidget* ventana);

// The settings section of a window: its caption.
QString Seccion_ventana(const QWidget* ventana);

// Position and size only while the window is in normal state; the state unless it is minimised.
void Graba_posicion(QWidget* ventana);
// Restores top and left (a missing key keeps the current value); width and height with the size
// flag; with the state flag the saved state (default the current one), else normal state.
void Lee_posicion(QWidget* ventana, bool restauraEstado, bool restauraTamano);

// Width and display position of every column of the list; the list's object name names the keys.
void Graba_columnas(QWidget* ventana, QAbstractItemView* lista);
// Restores them (stopping at the first column never saved) and, when the window's search menu is
// given, appends a separator and the entry "Copiar registros a memoria (Clipboard)", returned so the
// list connects it.
QAction* Lee_columnas(QWidget* ventana, QAbstractItemView* lista, QMenu* menuBusqueda = nullptr);

// "Regs_pantalla": the list share of the window, written by the main window's slider.
inline constexpr int PROPORCION_SIN_DATO = -20;
int Lee_proporcion(const QWidget* ventana);
void Graba_proporcion(const QWidget* ventana, int valor);
