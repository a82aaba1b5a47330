#pragma once
// The synchroniser's own database connection: a run opens one on the service of its settings, with
// the password typed for that run or, unattended, the one libpq finds in ~/.pgpass. Statements take
// bound values only; COPY streams rows between a file and the server.
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include "Util_Sync.h"

class Conexion_sync {
public:
    Conexion_sync() = default;
    ~Conexion_sync();
    Conexion_sync(const Conexion_sync&) = delete;
    Conexion_sync& operator=(const Conexion_sync&) = delete;

    // Empty on success, else "No se pudo conectar a la base de datos <servicio>: <detalle>".
    QString abre(const QString& servicio, const QString& usuario, const QString& contrasena);
    bool abierta() const { return pg != nullptr; }
    // The session is gone (lost or ended by the server): what its last statement did is unknown.
    bool perdida() const { return !pg || PQstatus(pg) != CONNECTION_OK; }
    // Takes over a connection opened elsewhere (the benchmark's).
    void adopta(PGconn* conexion);

    // One statement with its values bound ($1, $2...; a null QString is Null). Its messages are
    // added to `errores`.
    bool ejecuta(const QString& sentencia, const QStringList& valores = {});
    // The rows of a query, each as its columns' texts (Null as a null QString).
    bool consulta(const QString& sentencia, const QStringList& valores, QList<QStringList>& filas);
    // COPY (...) TO STDOUT into `destino`; `filas` gets the rows written.
    bool copia_a(const QString& sentencia, QIODevice& destino, qint64* filas = nullptr);
    // COPY ... FROM STDIN from `origen` (read to its end); `filas` gets the rows loaded.
    bool copia_desde(const QString& sentencia, QIODevice& origen, qint64* filas = nullptr);

    // The messages gathered since the last call, which empties the list.
    QList<Error_sync> toma_errores();
    const QList<Error_sync>& errores() const { return lista; }

private:
    bool revisa(PGresult* resultado, ExecStatusType esperado);
    void error_conexion();
    PGconn* pg = nullptr;
    QList<Error_sync> lista;
};
