/*
 * Manages the server logins of the program's users over the session's connection. Names pass
 * through Valida_login before any statement is built, and an empty result ends the call. To create
 * a login or change its password, the code first derives a verifier locally and then hands it to a
 * server function as a bound value. Renueva_login chooses between those two paths according to
 * what Existe_login finds.
 */
#include "Manejo_Logins.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstring>

#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {

// GN_USUARIO.USUARIO
constexpr int LARGO_LOGIN = 15;

const QString SIN_CAMBIO_CLAVE = QStringLiteral("La contraseña no se pudo modificar, sigue activa la contraseña anterior.");

bool Es_reservado(const QString& nombre)
{
    static const QStringList reservados = {
        QStringLiteral("postgres"),       QStringLiteral("public"),
        QStringLiteral("none"),           QStringLiteral("qev_owner"),
        QStringLiteral("qev_usuarios"),   QStringLiteral("qev_pv_usuarios"),
        QStringLiteral("qev_administradores"), QStringLiteral("qev_gestor_logins"),
        QStringLiteral("qev_escritura"),
    };
    // The comparison is case-sensitive, so the name must already be in lower case. PostgreSQL
    // itself reserves the pg_ prefix for its own roles.
    return reservados.contains(nombre) || nombre.startsWith(QLatin1String("pg_"));
}

// The verifier the server stores for this login and password; empty after a message when the
// connection could not make it.
QByteArray Verificador(const QString& nombre, const QString& clave)
{
    PGconn* conexion = sesion().conexion;
    if (!conexion)
        return QByteArray();
    QByteArray texto = clave.toUtf8();
    const QByteArray usuario = nombre.toUtf8();
    // Naming the method spares libpq from asking the server for its password_encryption setting.
    // The returned buffer belongs to this function and must be freed with PQfreemem.
    char* hecho = PQencryptPasswordConn(conexion, texto.constData(), usuario.constData(), "scram-sha-256");
    // Overwrites this UTF-8 copy of the password; the caller's text is untouched.
    texto.fill('\0');
    if (!hecho) {
        Mensaje_error(QStringLiteral("No se pudo cifrar la contraseña: ") + QString::fromUtf8(PQerrorMessage(conexion)).trimmed());
        return QByteArray();
    }
    const QByteArray verificador(hecho);
    // The wipe must follow the copy above and come before the release, while the text still has
    // its length.
    std::memset(hecho, 0, std::strlen(hecho));
    PQfreemem(hecho);
    return verificador;
}

bool Clave_presente(const QString& clave)
{
    if (!clave.isEmpty())
        return true;
    Mensaje_error(QStringLiteral("Debe ingresar la contraseña del usuario."));
    return false;
}

// One call of a login function with its values bound; the server's refusal is shown.
bool Llama(const QString& sentencia, const QList<QVariant>& valores)
{
    Resultado resultado;
    return Sentencia_ligada{sentencia, valores, &resultado}.ejecuta(true);
}

} // namespace

QString Valida_login(const QString& usuario)
{
    static const QRegularExpression simple(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    static const QRegularExpression blanco(QStringLiteral("\\s"));
    // Lower case comes before every test, so "SA" or "Postgres" is refused like its lower-case
    // form.
    const QString nombre = usuario.toLower();
    // Blanks also fail the pattern below; testing them first gives them their own message. They
    // are not trimmed away.
    if (nombre.contains(blanco)) {
        Mensaje_error(QStringLiteral("En el usuario no puede utilizar espacios en blanco!"));
        return QString();
    }
    if (nombre == QLatin1String("sa")) {
        Mensaje_error(QStringLiteral("No puede agregar el usuario administrador de la base de datos (sa) como usuario del "
                                     "sistema, DEFINA OTRO USUARIO"));
        return QString();
    }
    if (Es_reservado(nombre)) {
        Mensaje_error(QStringLiteral("El usuario \"%1\" está reservado para el servidor y no puede ser usuario del sistema, "
                                     "DEFINA OTRO USUARIO")
                          .arg(usuario));
        return QString();
    }
    // "CAJA_2" arrives here as caja_2 and passes, while "2caja" or a name of 16 characters fails.
    // An empty name fails too, since the pattern needs one character, so an accepted name is never
    // empty.
    if (!simple.match(nombre).hasMatch() || nombre.size() > LARGO_LOGIN) {
        Mensaje_error(QStringLiteral("El usuario \"%1\" no es válido: utilice solo letras sin tilde, números y _, que no "
                                     "empiece con un número y de hasta %2 caracteres.")
                          .arg(usuario)
                          .arg(LARGO_LOGIN));
        return QString();
    }
    return nombre;
}

std::optional<bool> Existe_login(const QString& usuario)
{
    const QString nombre = Valida_login(usuario);
    if (nombre.isEmpty())
        return std::nullopt;
    Resultado resultado;
    // Here r is the member and g the group, so only direct membership of the group counts. A role
    // that exists on the server outside that group gives false.
    if (!Sentencia_ligada{QStringLiteral("SELECT 1"
                                        "  FROM pg_catalog.pg_auth_members m"
                                        "  JOIN pg_catalog.pg_roles r ON r.oid = m.member"
                                        "  JOIN pg_catalog.pg_roles g ON g.oid = m.roleid"
                                        " WHERE r.rolname = $1"
                                        "   AND g.rolname = qev_grupo_usuarios()"), {nombre}, &resultado}.ejecuta(true))
        return std::nullopt;
    return resultado.filas() > 0;
}

bool Crea_login(const QString& usuario, const QString& clave)
{
    const QString nombre = Valida_login(usuario);
    if (nombre.isEmpty() || !Clave_presente(clave))
        return false;
    const QByteArray verificador = Verificador(nombre, clave);
    if (verificador.isEmpty())
        return false;
    // The verifier is plain ASCII, so reading it as Latin-1 loses nothing.
    return Llama(QStringLiteral("SELECT qev_crea_login($1, $2)"), {nombre, QString::fromLatin1(verificador)});
}

bool Cambia_clave_login(const QString& usuario, const QString& clave)
{
    const QString nombre = Valida_login(usuario);
    if (nombre.isEmpty() || !Clave_presente(clave))
        return false;
    const QByteArray verificador = Verificador(nombre, clave);
    // A verifier that could not be made and a refusal by the server both end in the closing
    // message below. A bad name or an empty password has already returned without it.
    if (!verificador.isEmpty()
        && Llama(QStringLiteral("SELECT qev_cambia_clave_login($1, $2)"), {nombre, QString::fromLatin1(verificador)}))
        return true;
    Mensaje_error(SIN_CAMBIO_CLAVE);
    return false;
}

bool Renueva_login(const QString& usuario, const QString& clave, bool* faltaClave)
{
    // Cleared before anything can return, so it ends true only when a missing login needs a
    // password.
    if (faltaClave)
        *faltaClave = false;
    const std::optional<bool> existe = Existe_login(usuario);
    // No value means unknown, not missing: going on would try to create a login after a refused
    // name or a database error.
    if (!existe)
        return false;
    // An existing login with no new password needs no change and counts as success.
    if (*existe)
        return clave.isEmpty() || Cambia_clave_login(usuario, clave);
    if (clave.isEmpty()) {
        Mensaje_error(QStringLiteral("El usuario ") + usuario
                      + QStringLiteral(" no tiene acceso al servidor, INGRESE UNA CONTRASEÑA PARA CREARLO NUEVAMENTE."));
        if (faltaClave)
            *faltaClave = true;
        return false;
    }
    // The name goes on as typed, because Crea_login validates it and lowers its case itself.
    return Crea_login(usuario, clave);
}

bool Elimina_login(const QString& usuario)
{
    const QString nombre = Valida_login(usuario);
    if (nombre.isEmpty())
        return false;
    // The bound name is the lower-case one, so "CAJA_2" removes the login caja_2.
    return Llama(QStringLiteral("SELECT qev_elimina_login($1)"), {nombre});
}
