#pragma once
// The program's one connection to the database and its state: the handle, the open transaction
// levels, the errors the connection reported, what was read of its catalogue, and where and as whom
// it connects. What the modules keep once per program lives with each of them (the dialog value
// stack in Pila_valores, the list toolkit's shared columns in Manejo_Listas, the report parameters
// in Manejo_Reportes, the reports folder in Configuracion_ini, the login's command line in LOGIN, the
// grid toolkit's definitions in Manejo_Grid, the windows in Ventanas_programa); each forgets it when
// the session is reset (Al_reiniciar), as tests do between cases.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <libpq-fe.h>

#include "Resultado.h"

struct ErrorBD {
    QString sqlstate;   // five characters; empty for a failed connection
    QString mensaje;    // primary message
    bool esAviso = false; // a notice or warning rather than an error result
    // The error's fields that name what it is about (a refused foreign key, for one).
    QString tabla;
    QString restriccion;
    QString detalle;
    QString columna;
    QString esquema;
    QString tipoDato;
    // The statement the item came from and its bound values: what a refusal that names no field
    // (a text too long, a number out of range, a bad date, a right missing) is told from.
    QString sentencia;
    QList<QVariant> valores;
    // The server's function that raised the item: "exec_stmt_raise" for a routine's own RAISE,
    // whatever the SQLSTATE it chose and the language the server speaks.
    QString origen;
};

// What the error reporter knows of the connected database, read once per connection (a refusal
// arrives inside a failed transaction, where nothing can be read). Names in lower case.
struct ColumnaBD {
    QString tipo;        // the type's name in the catalogue: "varchar", "bpchar", "int4", "numeric", "date", ...
    int largo = -1;      // characters of a (var)char
    int precision = -1;  // digits of a numeric(p, s)
    int escala = -1;
};
struct RestriccionBD {
    QStringList columnas;  // the columns the check reads
    QString regla;         // its definition, as the server writes it
    QString mensaje;       // the business message; empty when the schema gives none
};
struct CatalogoBD {
    QHash<QString, QHash<QString, ColumnaBD>> columnas;  // table -> column
    QHash<QString, RestriccionBD> restricciones;         // "table.constraint" of every check
    QHash<QString, QString> tablas;                      // table -> its name in words
};

// Maintenance modes, as the forms' mode frames name them.
enum ModoMantenimiento { MODO_AGREGAR = 1, MODO_ELIMINAR = 2, MODO_MODIFICAR = 3, MODO_CONSULTAR = 4 };

class Sesion {
public:
    static Sesion& actual();

    // Releases the connection and forgets every value (tests call it between cases), and has the
    // modules forget what they keep per program (Al_reiniciar).
    void reinicia();
    static void Al_reiniciar(void (*accion)());
    void cierraConexion();

    // Connection state.
    PGconn* conexion = nullptr;
    int nivelTransaccion = 0;        // open Transaccion levels: 1 the BEGIN, each further one a savepoint
    QList<ErrorBD> errores;          // the connection's error list, filled by the executors and notices
    CatalogoBD catalogo;             // read at login for the error reporter
    QString usuario;                 // login user (lower case)
    QString contrasena;              // kept in memory only
    QString dsn;                     // connection service (SQL= or POS=)
    QString dsnPuntoVenta;           // the till's connection service (POS=), which QEV_PV connects with
    QString baseDatos;               // answer of db_name()
    QString patronFecha;             // "DD/MM/YYYY" or "MM/DD/YYYY"

private:
    Sesion() = default;
};

inline Sesion& sesion() { return Sesion::actual(); }
