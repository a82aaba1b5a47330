#include "Version_esquema.h"

#include <QByteArray>
#include <QStringList>

#include "Esquema_conocido.h"

namespace {
// A query with text parameters and its first row, or an error; nothing else of the connection is touched.
bool Primera_fila(PGconn* conexion, const char* sentencia, const QList<QByteArray>& parametros, QStringList& fila)
{
    fila.clear();
    QList<const char*> valores;
    for (const QByteArray& p : parametros)
        valores << p.constData();
    PGresult* r = PQexecParams(conexion, sentencia, static_cast<int>(valores.size()), nullptr, valores.constData(),
                               nullptr, nullptr, 0);
    const bool ok = r && PQresultStatus(r) == PGRES_TUPLES_OK;
    if (ok && PQntuples(r) > 0)
        for (int c = 0; c < PQnfields(r); ++c)
            fila << (PQgetisnull(r, 0, c) ? QString() : QString::fromUtf8(PQgetvalue(r, 0, c)));
    PQclear(r);
    return ok;
}

// The known files as a PostgreSQL array literal; the names are plain (letters, digits, "_", "/", ".").
QByteArray Conocidos()
{
    QByteArray lista = "{";
    for (const char* archivo : QEV_ESQUEMA_CONOCIDO) {
        if (lista.size() > 1)
            lista += ',';
        lista += '"';
        lista += archivo;
        lista += '"';
    }
    return lista + '}';
}
} // namespace

QString Mensaje_esquema_nuevo(const QString& baseDatos, const QString& archivo, const QString& version)
{
    return QStringLiteral("La base de datos ") + baseDatos
        + QStringLiteral(" fue actualizada por una versión más nueva de los programas (") + archivo
        + QStringLiteral("), que este programa no conoce. ")
        + (version.isEmpty() ? QStringLiteral("Instale los programas de la versión con que se actualizó la base de datos.")
                             : QStringLiteral("Instale los programas de la versión ") + version
                                   + QStringLiteral(" o una posterior."));
}

QString Revisa_version_esquema(PGconn* conexion)
{
    QStringList fila;
    // A database without the table (made by hand) has nothing to compare.
    if (!Primera_fila(conexion, "SELECT to_regclass('public.qev_version') IS NOT NULL, current_database()", {}, fila)
        || fila.size() < 2 || fila[0] != QLatin1String("t"))
        return QString();
    const QString baseDatos = fila[1];
    // The version of the programs that applied a file is recorded by the set-up from that version on.
    if (!Primera_fila(conexion,
                      "SELECT max(v.archivo), max(to_jsonb(v) ->> 'version_programas') FROM public.qev_version v"
                      " WHERE v.archivo ~ '^(central|till)/' AND NOT (v.archivo = ANY ($1::text[]))",
                      {Conocidos()}, fila)
        || fila.isEmpty() || fila[0].isEmpty())
        return QString();
    return Mensaje_esquema_nuevo(baseDatos, fila[0], fila[1]);
}
