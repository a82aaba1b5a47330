#pragma once
// Opening the program's connection with the typed login.
#include <QString>

// Connects to the session's data source with the user and password; on success the connection
// replaces the session's, its notices go into the session's error list and the user and password
// are kept. A failure shows its message (wrong login, or a data source that cannot be used).
bool Abre_conexion(const QString& usuario, const QString& contrasena);

// Empty when the service may carry a password: it reaches this machine (a Unix socket, localhost,
// 127.0.0.1, ::1), or the network with sslmode verify-full or verify-ca. Otherwise the message,
// naming the service and the setting.
QString Revisa_cifrado_servicio(const QString& dsn);
