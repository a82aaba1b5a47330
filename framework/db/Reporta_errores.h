#pragma once
#include <QString>
#include <functional>
// Turns the connection's error list into the system's fixed Spanish messages.

// Handles every item of the error list in order, then clears it. Returns True when any item was
// an error (a notice that comes last does not hide an earlier error). *ultimoEsError, when given,
// describes the last item handled; it is left untouched for an empty list.
bool Reporta_errores(bool* ultimoEsError = nullptr);

// The detail of the last error Reporta_errores showed (a routine may name there what it refused,
// as a save of several lines names the line); Olvida_detalle_error empties it.
QString Detalle_ultimo_error();
void Olvida_detalle_error();

// What a lost connection runs after its message and after closing the connection: the program's
// login loop (Main sets Conecta_usuario). Without one the connection just stays closed. Returns the
// hook it replaces.
std::function<bool()> Define_reconexion(std::function<bool()> reconecta);

// Classification of one item, by SQLSTATE and constraint, never by the server's text (which is in
// the server's language): the field, limit or table a message names comes from the error's fields,
// the statement it came from (ErrorBD::sentencia, ::valores) and the catalogue read at login
// (Sesion::catalogo). The procedures' own refusals (a RAISE, ErrorBD::origen) are shown as they
// come, whatever their SQLSTATE.
enum class ClaseError { Omitir, Aviso, Error, ConexionPerdida };
struct Clasificacion {
    ClaseError clase;
    bool esError;     // the flag the item leaves
    QString texto;    // the text to show (fixed message or the item's own text)
};
struct ErrorBD;
Clasificacion Clasifica_error(const ErrorBD& item);

// A column's name as the messages read it ("fecha vencimiento"), and a table's: its name in words
// from the schema ("clientes"), else its name without the module's prefix, in words.
QString Nombre_campo(const QString& columna);
QString Nombre_tabla(const QString& tabla);

// Messages for a connection that could not be opened (no SQLSTATE): the server answered and
// refused, or the service could not be used.
QString Mensaje_conexion_rechazada();
QString Mensaje_DSN(const QString& dsn);
// A deadlock or serialization failure that a retried save met again, or that reached the reporter.
QString Mensaje_concurrencia();

// A lock wait that ran out (55P03, the connection's lock_timeout): "Otro usuario está usando
// <que>; intente de nuevo." (que: what was waited for, in words; "la misma información" when
// empty). Tabla_bloqueada reads the table of the row waited for from the error's context, as the
// server writes it in any language ("… (0,1) … «gn_cliente»"); empty when the context names none
// (a whole table's lock).
QString Mensaje_bloqueo(const QString& que);
QString Tabla_bloqueada(const QString& contexto);
