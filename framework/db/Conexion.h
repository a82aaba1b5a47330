#pragma once
// Opening the program's connection with the typed login.
#include <QString>

// Connects to the session's data source with the user and password; on success the connection
// replaces the session's, its notices go into the session's error list and the user and password
// are kept. A failure shows its message (wrong login, or a data source that cannot be used).
bool Abre_conexion(const QString& usuario, const QString& contrasena);
