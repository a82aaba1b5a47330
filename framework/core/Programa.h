#pragma once
// The running program: its identity (title, description, folder), its end, and its calls on the
// operating system. The start procedure and the login loop that use them are in Inicio_sistema.
#include <QString>

// The program folder: QEV_HOME when set, else the executable's folder; ends in "/".
QString Carpeta_programa();
// The program title ("QEV_GN") and its description from the version information.
QString Titulo_programa();
QString Descripcion_programa();
void Define_programa(const QString& titulo, const QString& descripcion);

// The program folder check, run before anything is loaded from it: empty when the folder of the
// running program, the folders above it and what lies in it can be changed only by root and the
// user running it (or that folder's owner being root); else the entry that lets others change the
// programs: the program folder, a folder above it, or the file or folder inside it that others can
// write. The build tree of a developer's build is not checked (packaged builds exempt none).
QString Carpeta_insegura();
QString Carpeta_insegura_en(const QString& carpeta);
// The refusal naming that entry ("La carpeta …" or, for a file, "El archivo …").
QString Mensaje_carpeta_insegura(const QString& carpeta);

// Releases the connection and ends the program. Returns only under the scripted responder.
void Termina_sistema();

bool Abre_documento(const QString& archivo);
// The private per-user folder for files taken from the database, ending in "/": QEV/ in the
// user's runtime folder, owned by the user and closed to others. Empty, after a message, when
// there is no such folder.
QString Directorio_Windows();
// The socket by which the running copy of `programa` answers the user's other programs, in that
// private folder; empty, without a message, when there is no such folder.
QString Enchufe_programa(const QString& programa);
// The computer's name in capitals, as tills are named: QEV_NOMBRE_PC when it holds a valid host
// name, else the system's host name; empty when neither is a valid host name.
QString Nombre_PC();
// A computer name as a host name: letters, digits and hyphens, dot-separated labels.
bool Es_nombre_equipo(const QString& nombre);
QString Version_Windows();
