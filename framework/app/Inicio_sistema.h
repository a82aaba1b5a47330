#pragma once
// The start procedure and the login loop.
#include <QString>
#include <functional>

#include "Conexion.h"
#include "Programa.h"

class QMainWindow;

// Entry point of the database programs: installs the interactive seam and the login loop of a lost
// connection, creates the main window, runs the login loop, reads the short-date pattern, empties
// the report parameter list and shows the main window.
int Main(int argc, char** argv, const std::function<QMainWindow*()>& creaVentanaPrincipal);

// The same for a program that never connects to a database (the off-line program): no login, no
// re-login after a lost connection, nothing read from the login's environment or command line.
int Main_sin_conexion(int argc, char** argv, const std::function<QMainWindow*()>& creaVentanaPrincipal);

bool Conecta_usuario();

// Takes the login handed over on the command line ("<user>/<password>", blanked in argv once
// read) or in the environment variable QEV_LOGIN (cleared once read).
void Toma_login_externo(int argc, char** argv);

void Formato_fecha_local();
