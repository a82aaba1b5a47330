/*
 * Gives a test program its own pair of PostgreSQL databases, a login to work with and a fresh
 * session for each case. The constructor copies both templates, makes the administrator login and
 * writes the service file; the fixtures then reset the session, and PruebaBD also connects. Each
 * superuser statement opens and closes its own connection, so no session settings carry over.
 * Database and role names hold the process id, which keeps programs that run side by side apart.
 * Walkthroughs swap the central database for a copy of the demo template.
 */
#include "BaseDatosPrueba.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <libpq-fe.h>
#include <unistd.h>

#include "Conexion.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace {

QString Aleatorio()
{
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

// The caller owns the connection and ends it with PQfinish. A null result means the failure is
// already recorded.
PGconn* Conecta_super(const QString& host, const QString& base)
{
    // Kept in variables because valores holds only pointers into these arrays, which must live
    // until the connection call returns.
    const QByteArray h = host.toUtf8(), b = base.toUtf8(), u = qgetenv("QEV_TEST_SUPERUSER");
    const char* claves[] = {"host", "dbname", "user", nullptr};
    const char* valores[] = {h.constData(), b.constData(), u.isEmpty() ? "postgres" : u.constData(), nullptr};
    PGconn* c = PQconnectdbParams(claves, valores, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "superusuario: " << PQerrorMessage(c);
        // A failed connection must be freed too, and only after its error message has been used.
        PQfinish(c);
        return nullptr;
    }
    // Drops notices, such as those of DROP IF EXISTS, that would otherwise go to the error output.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

QString Ident(const QString& nombre)
{
    // Quotes inside the name are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString Literal(const QString& texto)
{
    // x'y becomes 'x''y'. Backslashes pass unchanged, which fits the server's default
    // standard_conforming_strings.
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString Plantilla()
{
    return qEnvironmentVariable("QEV_TEST_PLANTILLA", QStringLiteral("qev_plantilla"));
}

// The statements of db/demo/central, a file each, in the order of their names.
QList<QPair<QString, QByteArray>> Archivos_demo()
{
    QList<QPair<QString, QByteArray>> archivos;
    const QString carpeta = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/db/demo/central/");
    for (const QString& nombre : QDir(carpeta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile archivo(carpeta + nombre);
        if (!archivo.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no se pudo leer " << archivo.fileName().toStdString();
            // One unreadable file empties the list, so part of the demo is never loaded as if it
            // were all.
            return {};
        }
        archivos.append({nombre, archivo.readAll()});
    }
    return archivos;
}

} // namespace

namespace {
// A pointer and not a function static, so descarta can destroy the instance and a later
// instancia() make another.
std::unique_ptr<BaseDatosPrueba> creada;
}

BaseDatosPrueba& BaseDatosPrueba::instancia()
{
    if (!creada)
        creada.reset(new BaseDatosPrueba);
    return *creada;
}

void BaseDatosPrueba::limpiaSiExiste()
{
    // Goes round instancia(), which would create the databases only to drop them.
    if (creada)
        creada->limpia();
}

void BaseDatosPrueba::descarta()
{
    creada.reset();
}

BaseDatosPrueba::BaseDatosPrueba()
{
    host_ = qEnvironmentVariable("QEV_TEST_PGHOST");
    if (host_.isEmpty()) {
        ADD_FAILURE() << "QEV_TEST_PGHOST no está definido: ejecute las pruebas con ./qev test";
        return;
    }
    QString programa = QCoreApplication::applicationName().toLower();
    // Leaves only a-z, digits and underscore: "Caja-2 X" gives "caja2x".
    programa.remove(QRegularExpression(QStringLiteral("[^a-z0-9_]")));
    prefijo_ = QStringLiteral("t%1_").arg(::getpid());
    // PostgreSQL cuts names at 63 bytes. With a seven-digit process id the longest, ending in _pv,
    // has 3 + 30 + 1 + 7 + 3 = 44.
    central_ = QStringLiteral("qt_%1_%2").arg(programa.right(30)).arg(::getpid());
    puntoVenta_ = central_ + QStringLiteral("_pv");
    if (!creaBase(central_, Plantilla(), QStringLiteral("qev_usuarios"))
        || !creaBase(puntoVenta_, qEnvironmentVariable("QEV_TEST_PLANTILLA_PV", QStringLiteral("qev_pv_plantilla")),
                     QStringLiteral("qev_pv_usuarios")))
        return;
    // Set only once both databases exist; while it is false, limpia and rehaceCentralDemo return
    // at once.
    listo_ = true;
    // The password always holds a quote, so code that puts it into SQL or a connection string has
    // to escape it.
    adminClave_ = Aleatorio() + QStringLiteral("'x");
    admin_ = creaLogin(QStringLiteral("admin"), {QStringLiteral("qev_administradores"), QStringLiteral("qev_usuarios"),
                                                QStringLiteral("qev_pv_usuarios")}, adminClave_);

    const QString carpeta = qEnvironmentVariable("QEV_HOME");
    QFile servicios(carpeta + QStringLiteral("/pg_service.conf"));
    if (servicios.open(QIODevice::WriteOnly)) {
        servicios.write(QStringLiteral("[QEV]\nhost=%1\ndbname=%2\n\n[QEV_PV]\nhost=%1\ndbname=%3\n")
                            .arg(host_, central_, puntoVenta_).toUtf8());
        servicios.close();
    }
    // libpq looks services up in the file this variable names, so connections by QEV or QEV_PV
    // reach this program's databases.
    qputenv("PGSERVICEFILE", QFile::encodeName(servicios.fileName()));
}

// A copy of the template owned as the set-up owns the real databases: a copy takes neither its
// template's owner nor its CONNECT rights.
bool BaseDatosPrueba::creaBase(const QString& nombre, const QString& plantilla, const QString& grupo)
{
    // CREATE DATABASE cannot run in a transaction, and statements sent together run as one, so it
    // goes in a call of its own. REVOKE and GRANT can share the second call.
    return superusuario(QStringLiteral("CREATE DATABASE %1 OWNER qev_owner TEMPLATE %2").arg(Ident(nombre), Ident(plantilla)),
                        QStringLiteral("postgres"))
           && superusuario(QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %1 FROM PUBLIC; GRANT CONNECT ON DATABASE %1 TO %2, qev_administradores")
                               .arg(Ident(nombre), Ident(grupo)),
                           QStringLiteral("postgres"));
}

// The demo rows load through the triggers in half a minute; they are loaded once into a template
// that every walkthrough's case copies. Its name keys it on the schema template, the demo files and
// the day (the demo dates its documents from the current date), so a changed demo makes a new one.
// The test programs run side by side: one makes it under an advisory lock while the others wait,
// and it takes its name only once it is whole.
QString BaseDatosPrueba::plantillaDemo()
{
    const QList<QPair<QString, QByteArray>> archivos = Archivos_demo();
    if (archivos.isEmpty())
        return QString();
    QCryptographicHash huella(QCryptographicHash::Sha256);
    huella.addData(Plantilla().toUtf8());
    huella.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
    for (const auto& [nombre, sql] : archivos) {
        // The name counts as well as the contents, since renaming a file can change the load
        // order.
        huella.addData(nombre.toUtf8());
        huella.addData(sql);
    }
    // Sixteen hex digits keep the name at 25 characters, or 30 with _obra.
    const QString nombre = QStringLiteral("qev_demo_") + QString::fromLatin1(huella.result().toHex().left(16));
    PGconn* c = Conecta_super(host_, QStringLiteral("postgres"));
    if (!c)
        return QString();
    // Held until the connection ends.
    PGresult* r = PQexec(c, "SELECT pg_advisory_lock(hashtext('qev_demo_plantilla'))");
    const bool bloqueada = PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    if (!bloqueada) {
        ADD_FAILURE() << "bloqueo de la plantilla de la demo: " << PQerrorMessage(c);
        PQfinish(c);
        return QString();
    }
    // Looked up only under the lock: a program that waited finds the finished template here and
    // skips the load.
    bool lista = valorSuperusuario(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = %1").arg(Literal(nombre)),
                                   QStringLiteral("postgres")) == QStringLiteral("1");
    if (!lista) {
        // What an interrupted program left half made goes first.
        const QString obra = nombre + QStringLiteral("_obra");
        // The chain stops at the first failure. TRUNCATE also empties the tables that refer to
        // these two, so the demo loads without rows the schema template had there.
        lista = superusuario(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Ident(obra)), QStringLiteral("postgres"))
                && superusuario(QStringLiteral("CREATE DATABASE %1 OWNER qev_owner TEMPLATE %2").arg(Ident(obra), Ident(Plantilla())),
                                QStringLiteral("postgres"))
                && superusuario(QStringLiteral("TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE"), obra);
        for (const auto& [archivo, sql] : archivos) {
            if (!lista)
                break;
            lista = superusuario(QString::fromUtf8(sql), obra);
            if (!lista)
                ADD_FAILURE() << "db/demo/central/" << archivo.toStdString();
        }
        // The rename comes after the last file, because the lookup above takes the name alone as
        // proof of a complete template.
        lista = lista
                && superusuario(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(Ident(obra), Ident(nombre)), QStringLiteral("postgres"))
                && superusuario(QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE true").arg(Ident(nombre)), QStringLiteral("postgres"));
    }
    // Releases the lock, after the rename, so the next program in line sees the final name.
    PQfinish(c);
    return lista ? nombre : QString();
}

bool BaseDatosPrueba::rehaceCentralDemo()
{
    if (!listo_)
        return false;
    // Kept for the later cases; a failure leaves it empty, so the next case tries again.
    if (plantillaDemo_.isEmpty())
        plantillaDemo_ = plantillaDemo();
    if (plantillaDemo_.isEmpty())
        return false;
    // Closed here because the drop would otherwise cut the session's connection from the server
    // side. The copy takes the same name, so the service file stays valid.
    sesion().cierraConexion();
    return superusuario(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Ident(central_)), QStringLiteral("postgres"))
           && creaBase(central_, plantillaDemo_, QStringLiteral("qev_usuarios"));
}

BaseDatosPrueba::~BaseDatosPrueba()
{
    limpia();
}

void BaseDatosPrueba::limpia()
{
    if (!listo_)
        return;
    // Cleared first, so a second call, such as the destructor's after limpiaSiExiste, does
    // nothing.
    listo_ = false;
    sesion().cierraConexion();
    // Databases go before roles: PostgreSQL refuses to drop a role that still owns objects or
    // holds rights in them.
    superusuario(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Ident(central_)), QStringLiteral("postgres"));
    superusuario(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Ident(puntoVenta_)), QStringLiteral("postgres"));
    // Every login this program made, including those the tested code made through its own functions.
    const QString lista = valorSuperusuario(
        QStringLiteral("SELECT string_agg(quote_ident(rolname), ',') FROM pg_roles WHERE rolname LIKE %1")
            .arg(Literal(prefijo_ + QLatin1Char('%'))), QStringLiteral("postgres"));
    // string_agg gives NULL when no role matches, which arrives as an empty text; DROP ROLE
    // without a name would be an error.
    if (!lista.isEmpty())
        superusuario(QStringLiteral("DROP ROLE IF EXISTS ") + lista, QStringLiteral("postgres"));
}

QString BaseDatosPrueba::creaLogin(const QString& base, const QStringList& grupos, const QString& contrasena)
{
    const QString nombre = (prefijo_ + base).toLower();
    // Like the programs, the password reaches the server only as a verifier made here.
    QString verificador;
    if (PGconn* c = Conecta_super(host_, QStringLiteral("postgres"))) {
        if (char* v = PQencryptPasswordConn(c, contrasena.toUtf8().constData(), nombre.toUtf8().constData(), "scram-sha-256")) {
            verificador = QString::fromUtf8(v);
            PQfreemem(v);
        }
        PQfinish(c);
    }
    QString sql = QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2").arg(Ident(nombre), Literal(verificador));
    // Group names go in unquoted, so they must be plain lower-case identifiers.
    if (!grupos.isEmpty())
        sql += QStringLiteral(" IN ROLE ") + grupos.join(QStringLiteral(", "));
    superusuario(sql, QStringLiteral("postgres"));
    logins_ << nombre;
    return nombre;
}

bool BaseDatosPrueba::superusuario(const QString& sql, const QString& baseDatos)
{
    // No name means the central database. Statements that create or drop databases pass postgres,
    // as a database cannot be dropped from a connection to itself.
    PGconn* c = Conecta_super(host_, baseDatos.isEmpty() ? central_ : baseDatos);
    if (!c)
        return false;
    // An error stops the rest of a script and is the result returned, so one status covers several
    // statements.
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        ADD_FAILURE() << "SQL de superusuario: " << sql.toStdString() << ": " << PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    return ok;
}

QString BaseDatosPrueba::valorSuperusuario(const QString& sql, const QString& baseDatos)
{
    PGconn* c = Conecta_super(host_, baseDatos.isEmpty() ? central_ : baseDatos);
    if (!c)
        return QString();
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    QString valor;
    // No row and a NULL both give an empty text without a failure; an error is recorded as one.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    else if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << "SQL de superusuario: " << sql.toStdString() << ": " << PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    return valor;
}

bool PruebaBD::conecta(const QString& usuario, const QString& contrasena, const QString& dsn)
{
    // Set first, since Abre_conexion receives only the user and the password.
    sesion().dsn = dsn;
    return Abre_conexion(usuario, contrasena);
}

void PruebaBD::SetUp()
{
    sesion().reinicia();
    guion().limpia();
    // Comes after reinicia, so the reset cannot undo it.
    sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador())) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // Emptied again, so the case does not find messages from connecting among its own.
    guion().limpia();
}

void PruebaBD::TearDown()
{
    sesion().reinicia();
    guion().limpia();
}

void PruebaSesion::SetUp()
{
    sesion().reinicia();
    guion().limpia();
    // Stops short of connecting, unlike PruebaBD: a case that needs the database opens its own
    // connection.
    sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
}

void PruebaSesion::TearDown()
{
    sesion().reinicia();
    // Answers the case left unused must not reach the next one.
    guion().limpia();
}
