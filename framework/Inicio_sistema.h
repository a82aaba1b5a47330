#pragma once
// The start procedure, the login loop, the connection and the calls on the operating system.
#include <QString>
#include <functional>

class QMainWindow;
class QWidget;

// Entry point of the database programs: creates the main window, runs the login loop, reads the
// short-date pattern, empties the report parameter list and shows the main window.
int Main(int argc, char** argv, const std::function<QMainWindow*()>& creaVentanaPrincipal);

bool Conecta_usuario();
bool Abre_conexion(const QString& usuario, const QString& contrasena);
// Releases the connection and ends the program. Returns only under the scripted responder.
void Termina_sistema();

// Takes the login handed over on the command line ("<user>/<password>", blanked in argv once
// read) or in the environment variable QEV_LOGIN (cleared once read).
void Toma_login_externo(int argc, char** argv);

bool Abre_documento(QWidget* forma, const QString& archivo);
// The private per-user folder for files taken from the database, ending in "/": QEV/ in the
// user's runtime folder, owned by the user and closed to others. Empty, after a message, when
// there is no such folder.
QString Directorio_Windows();
QString Nombre_PC();
// A computer name as a host name: letters, digits and hyphens, dot-separated labels.
bool Es_nombre_equipo(const QString& nombre);
QString Version_Windows();
void Formato_fecha_local();

// The program folder: QEV_HOME when set, else the executable's folder; ends in "/".
QString Carpeta_programa();
// The program title ("QEV_GN") and its description from the version information.
QString Titulo_programa();
QString Descripcion_programa();
void Define_programa(const QString& titulo, const QString& descripcion);
