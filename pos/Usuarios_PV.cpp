/*
 * Adds, changes and deletes till users, keeping the PV_USUARIO row and the database login in step.
 * The three entry points check the login name, then the password where there is one, then the
 * administrator right, and only after that run the matching statements in a transaction. The
 * statement functions stop at the first failure and return false. They check neither the right nor
 * the name, so a caller that uses them directly must have done both and must hold a transaction
 * open.
 */
#include "Usuarios_PV.h"

#include <QVariant>

#include "Filas_SQL.h"
#include "Literales_SQL.h"
#include "Manejo_Logins.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Manejo_SQL.h"

namespace {
// Rights are bound as the text 1 or 0, and the code that reads PERMITE_PED and PERMITE_FAC
// compares with "1".
QVariant Bandera(bool valor)
{
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

// The login dialog trims what is typed: such a password could never be used.
bool Clave_valida(const QString& clave)
{
    // Only the ends count: "a b" passes and " ab" does not. An empty text equals its trimmed self
    // and passes too.
    if (clave == clave.trimmed())
        return true;
    Mensaje_error(QStringLiteral("La contraseña no puede empezar ni terminar con espacios en blanco."));
    return false;
}

// "COLUMN = pv_cifra_codigo($n)" or "COLUMN = Null" for a code the user changed; nothing else.
void Asigna_codigo(const QString& columna, const CodigoPV& codigo, QStringList& asignaciones, QList<QVariant>& valores)
{
    // The column stays out of the Update, so the stored code is kept.
    if (codigo.estado == CodigoPV::SinCambio)
        return;
    // A new code with no text clears the column, just as Vacio does.
    if (codigo.estado == CodigoPV::Vacio || codigo.texto.isEmpty()) {
        asignaciones << columna + QStringLiteral(" = Null");
        return;
    }
    // The value goes in before its number is taken, so size() is its own placeholder: after six
    // bound values the code is the seventh and gets $7.
    valores << codigo.texto;
    asignaciones << columna + QStringLiteral(" = pv_cifra_codigo($%1)").arg(valores.size());
}
} // namespace

QString Mensaje_sin_acceso_PV()
{
    return QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA ACCEDER A "
                          "USUARIOS, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");
}

bool Administrador_PV()
{
    if (Es_administrador())
        return true;
    Mensaje_error(Mensaje_sin_acceso_PV());
    return false;
}

bool Inserta_usuario_PV(const UsuarioPV& u, const QString& login, const QString& clave)
{
    // The order of this list fixes $1 to $7 in the statement below.
    QList<QVariant> valores{login, u.nombres, u.apellidos, Bandera(u.permitePed), Bandera(u.permiteFac),
                            Bandera(u.permiteCua), Bandera(u.permiteCat)};
    // A new row has no earlier code to keep, so SinCambio gives Null here as Vacio does. With both
    // codes typed they take $8 and $9; with only the cancellation code, that one takes $8.
    const auto codigo = [&valores](const CodigoPV& c) {
        if (c.estado != CodigoPV::Nuevo || c.texto.isEmpty())
            return QStringLiteral("Null");
        valores << c.texto;
        return QStringLiteral("pv_cifra_codigo($%1)").arg(valores.size());
    };
    const QString descuento = codigo(u.descuento);
    const QString anulacion = codigo(u.anulacion);
    const QString sentencia =
        QStringLiteral("Insert Into PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                       "PERMITE_CUA, PERMITE_CAT, CODIGO_DESCUENTO, CODIGO_ANULACION) Values ($1, $2, $3, $4, $5, $6, $7, %1, %2)")
            .arg(descuento, anulacion);
    // The login is made only once the row is in.
    return Sentencia_ligada{sentencia, valores}.ejecuta() && Crea_login(login, clave);
}

bool Actualiza_usuario_PV(const UsuarioPV& u, const QString& login, const QString& clave)
{
    QList<QVariant> valores{u.nombres, u.apellidos, Bandera(u.permitePed), Bandera(u.permiteFac), Bandera(u.permiteCua),
                            Bandera(u.permiteCat)};
    QStringList asignaciones{QStringLiteral("NOMBRES_USUARIO = $1"), QStringLiteral("APELLIDOS_USUARIO = $2"),
                             QStringLiteral("PERMITE_PED = $3"), QStringLiteral("PERMITE_FAC = $4"),
                             QStringLiteral("PERMITE_CUA = $5"), QStringLiteral("PERMITE_CAT = $6")};
    Asigna_codigo(QStringLiteral("CODIGO_DESCUENTO"), u.descuento, asignaciones, valores);
    Asigna_codigo(QStringLiteral("CODIGO_ANULACION"), u.anulacion, asignaciones, valores);
    // The login is bound last because its number depends on the codes: $7 when neither changes, $9
    // when both get new text.
    valores << login;
    const QString sentencia = QStringLiteral("Update PV_USUARIO Set ") + asignaciones.join(QStringLiteral(", "))
                              + QStringLiteral(" Where USUARIO = $%1 Returning 1").arg(valores.size());
    // Returning 1 gives back a row for the user updated, which is how an unknown user (no rows) is
    // told apart from a failed statement.
    Resultado rs;
    const Lectura lectura = Sentencia_ligada{sentencia, valores}.lee(rs);
    if (lectura == Lectura::Error)
        return false;
    if (lectura == Lectura::SinFilas) {
        Mensaje_error(QStringLiteral("No existe el registro que desea modificar"));
        return false;
    }
    // A login that went missing (a database restored without its server) is made again.
    return Renueva_login(login, clave);
}

bool Borra_usuario_PV(const QString& login)
{
    // The login of this session keeps its row and its login.
    if (login == sesion().usuario.trimmed().toLower()) {
        Mensaje_error(QStringLiteral("No puede eliminar el usuario con el que está conectado."));
        return false;
    }
    Resultado rs;
    const Lectura lectura = Sentencia_ligada{QStringLiteral("Delete From PV_USUARIO Where USUARIO = $1 Returning 1"), {login}}.lee(rs);
    if (lectura == Lectura::Error)
        return false;
    if (lectura == Lectura::SinFilas) {
        Mensaje_error(QStringLiteral("No existe el registro que desea eliminar"));
        return false;
    }
    return Elimina_login(login);
}

bool Agrega_usuario_PV(const UsuarioPV& u, const QString& clave)
{
    const QString login = Valida_login(u.usuario);
    if (login.isEmpty() || !Clave_valida(clave) || !Administrador_PV())
        return false;
    return En_transaccion([&] { return Inserta_usuario_PV(u, login, clave); });
}

bool Modifica_usuario_PV(const UsuarioPV& u, const QString& clave)
{
    const QString login = Valida_login(u.usuario);
    // An empty password means "keep the present one" and skips the check on spaces.
    if (login.isEmpty() || (!clave.isEmpty() && !Clave_valida(clave)) || !Administrador_PV())
        return false;
    return En_transaccion([&] { return Actualiza_usuario_PV(u, login, clave); });
}

bool Elimina_usuario_PV(const QString& usuario)
{
    const QString login = Valida_login(usuario);
    if (login.isEmpty() || !Administrador_PV())
        return false;
    return En_transaccion([&] { return Borra_usuario_PV(login); });
}

CodigosGuardados Codigos_guardados_PV(const QString& usuario)
{
    // Both flags stay false when no row comes back. The query returns whether each code is null,
    // not the code itself.
    CodigosGuardados c;
    const QList<QStringList> filas =
        Lee_filas(Sentencia_ligada{QStringLiteral("Select (CODIGO_DESCUENTO is not null)::int, (CODIGO_ANULACION is not null)::int"
                                 "  From PV_USUARIO Where USUARIO = $1"), {usuario.trimmed().toLower()}}, Texto_fila::Pantalla);
    if (!filas.isEmpty()) {
        c.descuento = filas.first().value(0) == QLatin1String("1");
        c.anulacion = filas.first().value(1) == QLatin1String("1");
    }
    return c;
}
