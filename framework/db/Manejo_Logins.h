#pragma once
// Database logins of the program users. The server makes, changes and drops them only through
// its checked login functions; these calls check the name before any statement, send the
// password only as a SCRAM verifier made here, and run inside the caller's transaction when
// there is one, so a user's rows and its login are saved or undone together.
#include <QString>
#include <optional>

// Login names are case-insensitive: the server keeps the typed name in lower case. Returns that
// name, or an empty text after the message that says why it cannot be a user's login (blanks,
// "sa", the server's and the suite's own roles, anything but letters without accents, digits
// and "_", more than 15 characters). Sends nothing to the server.
QString Valida_login(const QString& usuario);

// Whether the login is a user of the connected database; no value after a refused name or a
// database error, both already shown.
std::optional<bool> Existe_login(const QString& usuario);

// A login for a new user of the connected database, with the password as typed. A login that is
// already a user of the other database joins this one and keeps its password (the server's
// notice "El usuario <u> ya existe; conserva su contraseña actual." is shown).
bool Crea_login(const QString& usuario, const QString& clave);
// A new password for a user's login. On failure says that the previous password stays.
bool Cambia_clave_login(const QString& usuario, const QString& clave);
// The login of a changed user: one that went missing (a database restored without its server) is
// made again, which takes a password (without one: the message, False and `faltaClave` set); one
// that is there takes the password when one is given.
bool Renueva_login(const QString& usuario, const QString& clave, bool* faltaClave = nullptr);
// Takes the login out of the connected database's users; it is dropped when that was its last
// database. A login that no longer exists counts as dropped.
bool Elimina_login(const QString& usuario);
