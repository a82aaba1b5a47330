#include "Conexion.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <poll.h>

#include "Configuracion_ini.h"
#include "Detalle_espanol.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Programa.h"
#include "Reporta_errores.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Version_esquema.h"

// Polled, so the time-out is kept here.
PGconn* Conecta_verboso(const char* const* claves, const char* const* valores, int segundos)
{
    PGconn* conexion = PQconnectStartParams(claves, valores, 0);
    if (!conexion || PQstatus(conexion) == CONNECTION_BAD)
        return conexion;
    PQsetErrorVerbosity(conexion, PQERRORS_VERBOSE);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    PostgresPollingStatusType estado = PGRES_POLLING_WRITING;
    while (estado != PGRES_POLLING_OK && estado != PGRES_POLLING_FAILED) {
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()).count();
        pollfd espera{PQsocket(conexion), static_cast<short>(estado == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int listo = resta > 0 ? ::poll(&espera, 1, static_cast<int>(resta)) : 0;
        if (listo == 0) {
            PQfinish(conexion);
            return nullptr;
        }
        if (listo > 0 || errno != EINTR)
            estado = PQconnectPoll(conexion);
    }
    PQsetErrorVerbosity(conexion, PQERRORS_DEFAULT);
    return conexion;
}

namespace {

QString Mensaje_conexion_no_admitida(const QString& equipo)
{
    return QStringLiteral("El servidor no acepta conexiones de este equipo (") + equipo
        + QStringLiteral(") o sin cifrado; revise pg_hba.conf.");
}

// The server's pg_hba.conf names for this connection a method other than the suite's SCRAM
// password (peer or ident on a Unix socket, as Debian's default has for every user): the login's
// password was not what failed.
QString Mensaje_metodo_no_admitido(const QString& usuario)
{
    return QStringLiteral("El servidor rechazó la conexión de ") + usuario
        + QStringLiteral(": para esta vía su pg_hba.conf pide otro método de autenticación que la contraseña (como peer "
                         "o ident, que exigen el mismo usuario del sistema); conéctese por TCP (host=localhost en "
                         "pg_service.conf) o revise pg_hba.conf.");
}

QString Mensaje_sin_acceso_punto_venta(const QString& usuario)
{
    return QStringLiteral("El usuario ") + usuario
        + QStringLiteral(" no tiene acceso al punto de venta; el administrador lo da en Usuarios de QEV_PV.");
}

// A refused connection's message read apart: the server's SQLSTATE, the step of the server that
// refused (from the verbose form's source location, "LOCATION:  auth_failed, auth.c:326", whose
// label is in libpq's language) and the rest of the text on one line, without either.
struct Falla_conexion {
    QString codigo;
    QString funcion;
    QString detalle;
};

Falla_conexion Lee_falla(PGconn* conexion)
{
    Falla_conexion falla;
    const QString texto = conexion ? QString::fromUtf8(PQerrorMessage(conexion))
                                   : QStringLiteral("se agotó el tiempo de espera de la conexión");
    static const QRegularExpression ubicacion(QStringLiteral("^\\S+:\\s+(\\w+), \\S+\\.c:\\d+$"));
    QStringList lineas;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        const QString limpia = linea.simplified();
        const QRegularExpressionMatch lugar = ubicacion.match(limpia);
        if (lugar.hasMatch())
            falla.funcion = lugar.captured(1);
        else if (!limpia.isEmpty())
            lineas << limpia;
    }
    static const QRegularExpression estado(QStringLiteral(":  ([0-9A-Z]{5}): "));
    falla.codigo = estado.match(texto).captured(1);
    falla.detalle = lineas.join(QLatin1Char(' '));
    if (!falla.codigo.isEmpty())
        falla.detalle.replace(QStringLiteral(": ") + falla.codigo + QStringLiteral(": "), QStringLiteral(": "));
    return falla;
}

// The refusals of the server's pg_hba.conf, told apart by the SQLSTATE and the step that refused,
// never by the server's words (it may speak any language): no line lets this computer in (28000 from
// the authentication's set-up), or the line's method is no password (28000 from the failed
// authentication; a password method fails with 28P01).
QString Rechazo_hba(const Falla_conexion& falla, const QString& usuario)
{
    if (falla.codigo == QLatin1String("28000") && falla.funcion == QLatin1String("ClientAuthentication"))
        return Mensaje_conexion_no_admitida(Nombre_PC());
    if (falla.codigo == QLatin1String("28000") && falla.funcion == QLatin1String("auth_failed"))
        return Mensaje_metodo_no_admitido(usuario);
    return QString();
}

// What the user is told of a failed connection: a refusal of pg_hba.conf is the server's
// configuration; another refused login (28P01, 28000) is the login's fault; no CONNECT right on
// the till's database is a right the administrator gives; anything else is the data source's, with
// the reason on a second line so that an administrator can act on it.
QString Mensaje_falla_conexion(PGconn* conexion, const QString& dsn, const QString& usuario)
{
    const Falla_conexion falla = Lee_falla(conexion);
    const QString hba = Rechazo_hba(falla, usuario);
    if (!hba.isEmpty())
        return hba;
    if (falla.codigo == QLatin1String("28P01") || falla.codigo == QLatin1String("28000"))
        return Mensaje_conexion_rechazada();
    if (falla.codigo == QLatin1String("42501") && Titulo_programa().toUpper() == QLatin1String("QEV_PV"))
        return Mensaje_sin_acceso_punto_venta(usuario);
    return Mensaje_DSN(dsn) + QStringLiteral("\nDetalle: ") + Detalle_espanol(falla.detalle);
}

} // namespace

QString Motivo_falla_conexion(PGconn* conexion, const QString& usuario)
{
    const Falla_conexion falla = Lee_falla(conexion);
    const QString hba = Rechazo_hba(falla, usuario);
    return hba.isEmpty() ? Detalle_espanol(falla.detalle) : hba;
}

namespace {

bool Es_direccion_local(const QString& direccion)
{
    return direccion.startsWith(QLatin1String("127.")) || direccion == QLatin1String("::1");
}

// Where a host entry of libpq leads: a Unix socket (empty, a folder, an abstract name), this
// machine's loopback by name or address, or elsewhere.
bool Es_destino_local(const QString& host)
{
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@'))
        || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || Es_direccion_local(host);
}

// The settings libpq takes for a service (its file, then the environment, then its defaults), read
// without reaching any server: PQconndefaults applies the service that PGSERVICE names.
QHash<QString, QString> Ajustes_servicio(const QString& dsn)
{
    QHash<QString, QString> ajustes;
    const QByteArray anterior = qgetenv("PGSERVICE");
    const bool habia = qEnvironmentVariableIsSet("PGSERVICE");
    qputenv("PGSERVICE", dsn.toUtf8());
    if (PQconninfoOption* opciones = PQconndefaults()) {
        for (const PQconninfoOption* o = opciones; o->keyword; ++o)
            if (o->val)
                ajustes.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
        PQconninfoFree(opciones);
    }
    if (habia)
        qputenv("PGSERVICE", anterior);
    else
        qunsetenv("PGSERVICE");
    return ajustes;
}

} // namespace

QString Revisa_cifrado_servicio(const QString& dsn)
{
    const QHash<QString, QString> ajustes = Ajustes_servicio(dsn);
    // An unknown service is told by the connection itself.
    if (ajustes.isEmpty())
        return QString();
    const QString modo = ajustes.value(QStringLiteral("sslmode"));
    if (modo == QLatin1String("verify-full") || modo == QLatin1String("verify-ca"))
        return QString();
    // hostaddr, when given, is where libpq goes; host then only names the server.
    const QString direcciones = ajustes.value(QStringLiteral("hostaddr"));
    const QStringList destinos = (direcciones.isEmpty() ? ajustes.value(QStringLiteral("host")) : direcciones)
                                     .split(QLatin1Char(','));
    for (const QString& destino : destinos) {
        const QString d = destino.trimmed();
        if (direcciones.isEmpty() ? Es_destino_local(d) : Es_direccion_local(d))
            continue;
        return QStringLiteral("El servicio ") + dsn + QStringLiteral(" llega al servidor ") + d
            + QStringLiteral(" con sslmode=") + (modo.isEmpty() ? QStringLiteral("prefer") : modo)
            + QStringLiteral(", que no comprueba quién es el servidor; ponga sslmode=verify-full en su pg_service.conf.");
    }
    return QString();
}

namespace {
// What the error reporter needs of this database, read now because a refusal arrives inside a
// failed transaction where nothing can be read: the limits of the columns that have one, every
// check constraint with its message (its rule only when it has none), every foreign key with its
// columns in the key's order (among the constraints, without a message), every table's name in words.
bool Lee_catalogo()
{
    static const QString consulta = QStringLiteral(R"(
SELECT 'C', lower(r.relname), lower(a.attname), t.typname,
       CASE WHEN t.typname IN ('varchar', 'bpchar') AND a.atttypmod > 4 THEN (a.atttypmod - 4)::text END,
       CASE WHEN t.typname = 'numeric' AND a.atttypmod > 4 THEN ((a.atttypmod - 4) >> 16)::text END,
       CASE WHEN t.typname = 'numeric' AND a.atttypmod > 4 THEN ((a.atttypmod - 4) & 65535)::text END
  FROM pg_catalog.pg_attribute a
  JOIN pg_catalog.pg_class r ON r.oid = a.attrelid
  JOIN pg_catalog.pg_type t ON t.oid = a.atttypid
 WHERE r.relnamespace = 'public'::regnamespace AND r.relkind IN ('r', 'p', 'v') AND a.attnum > 0
   AND NOT a.attisdropped
   AND t.typname IN ('varchar', 'bpchar', 'int2', 'int4', 'int8', 'numeric', 'date', 'timestamp', 'timestamptz')
UNION ALL
SELECT 'R', lower(r.relname), lower(c.conname),
       (SELECT string_agg(lower(a.attname), ',' ORDER BY array_position(c.conkey, a.attnum)) FROM pg_catalog.pg_attribute a
         WHERE a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey)),
       CASE WHEN m.MENSAJE IS NULL THEN pg_catalog.pg_get_constraintdef(c.oid) END, m.MENSAJE, NULL
  FROM pg_catalog.pg_constraint c
  JOIN pg_catalog.pg_class r ON r.oid = c.conrelid
  LEFT JOIN QEV_MENSAJE_RESTRICCION m ON m.TABLA = upper(r.relname) AND m.RESTRICCION = upper(c.conname)
 WHERE c.contype IN ('c', 'f') AND c.connamespace = 'public'::regnamespace
UNION ALL
SELECT 'T', lower(TABLA), NULL, NOMBRE, NULL, NULL, NULL FROM QEV_NOMBRE_TABLA)");
    Resultado rs;
    if (!Sentencia_ligada{consulta, {}, &rs}.ejecuta())
        return false;
    CatalogoBD catalogo;
    const auto numero = [&rs](int columna) { return rs.esNulo(columna) ? -1 : rs.texto(columna).toInt(); };
    for (; !rs.eof(); rs.siguiente()) {
        const QString clase = rs.texto(1), tabla = rs.texto(2), nombre = rs.texto(3);
        if (clase == QLatin1String("C"))
            catalogo.columnas[tabla][nombre] = ColumnaBD{rs.texto(4), numero(5), numero(6), numero(7)};
        else if (clase == QLatin1String("R"))
            catalogo.restricciones[tabla + QLatin1Char('.') + nombre] =
                RestriccionBD{rs.texto(4).split(QLatin1Char(','), Qt::SkipEmptyParts), rs.texto(5), rs.texto(6)};
        else
            catalogo.tablas[tabla] = rs.texto(4);
    }
    sesion().catalogo = std::move(catalogo);
    return true;
}

} // namespace

const char* Opciones_conexion()
{
    static const QByteArray opciones = QByteArrayLiteral("-c DateStyle=ISO,MDY -c client_encoding=UTF8"
                                                         " -c standard_conforming_strings=on -c lock_timeout=")
        + ESPERA_BLOQUEO;
    return opciones.constData();
}

bool Abre_conexion(const QString& usuario, const QString& contrasena)
{
    Sesion& s = sesion();
    // Without a service libpq would fall back to its defaults and reach whatever server they name.
    if (s.dsn.trimmed().isEmpty()) {
        Mensaje_error(Mensaje_DSN(s.dsn));
        return false;
    }
    const QString servicios = Archivo_configuracion(QStringLiteral("pg_service.conf"));
    if (qEnvironmentVariableIsEmpty("PGSERVICEFILE") && QFileInfo::exists(servicios))
        qputenv("PGSERVICEFILE", QFile::encodeName(servicios));

    // A password goes to a server on the network only over TLS that checked who the server is.
    const QString cifrado = Revisa_cifrado_servicio(s.dsn);
    if (!cifrado.isEmpty()) {
        Mensaje_error(cifrado);
        return false;
    }

    QString equipo = Nombre_PC();
    if (equipo.isEmpty())
        equipo = QStringLiteral("QEV");
    const QByteArray servicio = s.dsn.toUtf8();
    const QByteArray usr = usuario.toUtf8();
    const QByteArray pwd = contrasena.toUtf8();
    const QByteArray aplicacion = equipo.toUtf8();
    const char* claves[] = {"service", "user", "password", "passfile", "application_name", "connect_timeout", "options", nullptr};
    // The typed password is the credential: a password file never stands in for it.
    const char* valores[] = {servicio.constData(), usr.constData(), pwd.constData(), "/dev/null", aplicacion.constData(),
                             "180", Opciones_conexion(), nullptr};
    PGconn* conexion = Conecta_verboso(claves, valores, 180);
    if (PQstatus(conexion) != CONNECTION_OK) {
        Mensaje_error(Mensaje_falla_conexion(conexion, s.dsn, usuario));
        PQfinish(conexion);
        return false;
    }
    // A database a newer version changed is not this program's to use.
    const QString nuevo = Revisa_version_esquema(conexion);
    if (!nuevo.isEmpty()) {
        Mensaje_error(nuevo);
        PQfinish(conexion);
        return false;
    }
    s.cierraConexion();
    s.conexion = conexion;
    PQsetNoticeReceiver(conexion, [](void*, const PGresult* r) {
        const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const char* primario = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        sesion().errores.append(ErrorBD{QString::fromUtf8(estado ? estado : "00000"),
                                        QString::fromUtf8(primario ? primario : ""), true});
    }, nullptr);
    // Every step counts: a connection on which even the database's name, or what the error reporter
    // needs of it, cannot be read is no login.
    // Read on the side, so that whatever the SQL buffer holds (or its invalid mark) stays for its owner.
    Resultado nombre;
    if (!Sentencia_ligada{QStringLiteral("SELECT db_name()"), {}, &nombre}.ejecuta() || nombre.filas() == 0 || !Lee_catalogo()) {
        // A connection lost here has been through the login loop already, which may have opened another.
        if (s.conexion != conexion)
            return s.conexion != nullptr;
        s.cierraConexion();
        s.baseDatos.clear();
        return false;
    }
    s.baseDatos = nombre.texto(1).trimmed();
    s.usuario = usuario;
    s.contrasena = contrasena;
    return true;
}
