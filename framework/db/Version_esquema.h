#pragma once
// A database that a newer version of the programs has changed (a schema file these programs do not
// know is recorded in its qev_version) is refused: these programs would misread or damage it.
#include <QString>

#include <libpq-fe.h>

// Empty when every schema file recorded in the database is one these programs know; else the
// message, naming the database, the newest unknown file and the version of the programs that
// applied it (the one to install), when the set-up recorded it.
QString Revisa_version_esquema(PGconn* conexion);
QString Mensaje_esquema_nuevo(const QString& baseDatos, const QString& archivo, const QString& version);
