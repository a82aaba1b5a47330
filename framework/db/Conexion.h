#pragma once
// Opening the program's connection with the typed login.
#include <QString>

#include <libpq-fe.h>

// Connects to the session's data source with the user and password; on success the connection
// replaces the session's, its notices go into the session's error list and the user and password
// are kept. A failure shows its message (wrong login, or a data source that cannot be used).
bool Abre_conexion(const QString& usuario, const QString& contrasena);

// Opens a connection with libpq's messages in their verbose form, which carries the SQLSTATE of a
// server's refusal ("FATAL:  28P01: ...") and the step that refused; nullptr when it has not opened
// within `segundos`.
PGconn* Conecta_verboso(const char* const* claves, const char* const* valores, int segundos);

// Why a connection Conecta_verboso opened failed (nullptr: the time-out), for a program without the
// login dialog: a refusal of the server's pg_hba.conf explained (no line for this computer, or a
// method other than the password, as Debian's peer on the socket), else the reason in Spanish.
QString Motivo_falla_conexion(PGconn* conexion, const QString& usuario);

// Empty when the service may carry a password: it reaches this machine (a Unix socket, localhost,
// 127.0.0.1, ::1), or the network with sslmode verify-full or verify-ca. Otherwise the message,
// naming the service and the setting.
QString Revisa_cifrado_servicio(const QString& dsn);

// The server settings every connection of the programs and the synchroniser starts with (libpq's
// "options"): ISO dates, UTF-8, standard strings, and lock_timeout, ESPERA_BLOQUEO: a statement
// waits that long at most for a row or table another session holds (a forgotten psql, a save left
// open), then fails with 55P03, which the error reporter tells as "Otro usuario está usando …;
// intente de nuevo" (Mensaje_bloqueo).
inline constexpr const char* ESPERA_BLOQUEO = "15s";
const char* Opciones_conexion();
