#pragma once
// The till users: a row of PV_USUARIO and a login of the till database, saved together. Add,
// change and delete are each one transaction with the checked login functions, so a failure
// leaves neither the row nor the login. The authorisation codes reach the database only as bound
// values and are stored as salted hashes; they are never read back.
#include <QString>

// What the form does with a stored code: keep it, clear it, or replace it by the typed text.
struct CodigoPV {
    enum Estado { SinCambio, Vacio, Nuevo };
    Estado estado = SinCambio;
    QString texto;

    static CodigoPV De_texto(const QString& t) { return t.isEmpty() ? CodigoPV{Vacio, {}} : CodigoPV{Nuevo, t}; }
};

struct UsuarioPV {
    QString usuario;
    QString nombres;
    QString apellidos;
    bool permitePed = false;
    bool permiteFac = false;
    bool permiteCua = false;
    // Keeps the till's own catalogues (a till no start of day has loaded).
    bool permiteCat = false;
    CodigoPV descuento;
    CodigoPV anulacion;
};

// The message for a login that may not manage users.
QString Mensaje_sin_acceso_PV();
// Whether the connected login is an administrator; tells the user when not.
bool Administrador_PV();

// Each checks the administrator and the login name (lower-cased) before any statement; False
// after the message that says why. A login that an office user already has keeps its password
// (the programs of the office go on using it): it gets the till's rights and the user is told.
bool Agrega_usuario_PV(const UsuarioPV& u, const QString& clave);
// An empty password keeps the password; a login that went missing is made again with the typed
// one (and asks for one when none was typed).
bool Modifica_usuario_PV(const UsuarioPV& u, const QString& clave);
bool Elimina_usuario_PV(const QString& usuario);

// The statements alone, inside the caller's transaction, for a login name already checked
// (lower case): the form's save runs them in the catalogue template's one transaction.
bool Inserta_usuario_PV(const UsuarioPV& u, const QString& login, const QString& clave);
bool Actualiza_usuario_PV(const UsuarioPV& u, const QString& login, const QString& clave);
bool Borra_usuario_PV(const QString& login);

// Whether the user row holds a discount or cancellation code (the form shows a fixed mask then).
struct CodigosGuardados {
    bool descuento = false;
    bool anulacion = false;
};
CodigosGuardados Codigos_guardados_PV(const QString& usuario);
