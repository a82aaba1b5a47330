#include "Inicio_sistema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Catalogo_iconos.h"
#include "Interaccion.h"
#include "Manejo_Reportes.h"
#include "LOGIN.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Reporta_errores.h"
#include "Sesion.h"
#include "Manejo_SQL.h"

namespace {
QString tituloPrograma = QStringLiteral("QEV");
QString descripcionPrograma;

// Opens a connection with libpq's messages in their verbose form, which carries the SQLSTATE of a
// server's refusal ("FATAL:  28P01: ..."). Polled, so the time-out is kept here.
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

// What the user is told of a failed connection: a refused login (28P01, 28000) is the login's
// fault; anything else, the server's other refusals included, is the data source's, with the
// reason on a second line so that an administrator can act on it.
QString Mensaje_falla_conexion(PGconn* conexion, const QString& dsn)
{
    QString texto = conexion ? QString::fromUtf8(PQerrorMessage(conexion))
                             : QStringLiteral("se agotó el tiempo de espera de la conexión");
    static const QRegularExpression estado(QStringLiteral(":  ([0-9A-Z]{5}): "));
    const QRegularExpressionMatch rechazo = estado.match(texto);
    if (rechazo.hasMatch()) {
        if (rechazo.captured(1) == QLatin1String("28P01") || rechazo.captured(1) == QLatin1String("28000"))
            return Mensaje_conexion_rechazada();
        texto.remove(rechazo.capturedStart(1), rechazo.capturedLength(1) + 2);
    }
    // The verbose form adds the server's source location ("LOCATION:  auth_failed, auth.c:326").
    static const QRegularExpression ubicacion(QStringLiteral("^\\S+:\\s+\\S+, \\S+\\.c:\\d+$"));
    QStringList lineas;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        const QString limpia = linea.simplified();
        if (!limpia.isEmpty() && !ubicacion.match(limpia).hasMatch())
            lineas << limpia;
    }
    return Mensaje_DSN(dsn) + QStringLiteral("\nDetalle: ") + lineas.join(QLatin1Char(' '));
}
} // namespace

void Define_programa(const QString& titulo, const QString& descripcion)
{
    tituloPrograma = titulo;
    descripcionPrograma = descripcion;
}

QString Titulo_programa()
{
    return tituloPrograma;
}

QString Descripcion_programa()
{
    return descripcionPrograma;
}

QString Carpeta_programa()
{
    QString carpeta = qEnvironmentVariable("QEV_HOME");
    if (carpeta.isEmpty())
        carpeta = QCoreApplication::applicationDirPath();
    carpeta = QDir::fromNativeSeparators(carpeta);
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta;
}

void Toma_login_externo(int argc, char** argv)
{
    Sesion& s = sesion();
    // A program started by another one gets the login in its environment: read once, then wiped.
    if (char* externo = std::getenv("QEV_LOGIN")) {
        s.lineaComandos = QString::fromUtf8(externo);
        std::memset(externo, 0, std::strlen(externo));
        qunsetenv("QEV_LOGIN");
        return;
    }
    if (argc > 1 && argv[1] && std::strchr(argv[1], '/')) {
        s.lineaComandos = QString::fromUtf8(argv[1]);
        std::memset(argv[1], ' ', std::strlen(argv[1]));
    }
}

bool Abre_conexion(const QString& usuario, const QString& contrasena)
{
    Sesion& s = sesion();
    // Without a service libpq would fall back to its defaults and reach whatever server they name.
    if (s.dsn.trimmed().isEmpty()) {
        Mensaje_error(Mensaje_DSN(s.dsn));
        return false;
    }
    const QString servicios = Carpeta_programa() + QStringLiteral("pg_service.conf");
    if (qEnvironmentVariableIsEmpty("PGSERVICEFILE") && QFileInfo::exists(servicios))
        qputenv("PGSERVICEFILE", QFile::encodeName(servicios));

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
                             "180", "-c DateStyle=ISO,MDY -c client_encoding=UTF8 -c standard_conforming_strings=on",
                             nullptr};
    PGconn* conexion = Conecta_verboso(claves, valores, 180);
    if (PQstatus(conexion) != CONNECTION_OK) {
        Mensaje_error(Mensaje_falla_conexion(conexion, s.dsn));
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
    // Every step counts: a connection on which even the database's name cannot be read is no login.
    // Read on the side, so that whatever the SQL buffer holds (or its invalid mark) stays for its owner.
    Resultado nombre;
    if (!Consulta_propia(QStringLiteral("SELECT db_name()"), {}, nombre) || nombre.filas() == 0) {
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

bool Conecta_usuario()
{
    for (;;) {
        LOGIN dialogo(sesion().formaPrincipal);
        // A command-line login accepts at once; when it cannot (no user name) the dialog waits.
        if (dialogo.esAutomatico())
            dialogo.acepta();
        if (dialogo.result() != QDialog::Accepted)
            interaccion().ejecutaModal(dialogo);
        if (!Saca_valor().toBool()) {
            Termina_sistema();
            return false;
        }
        if (Abre_conexion(sesion().usuario, sesion().contrasena))
            return true;
    }
}

void Termina_sistema()
{
    sesion().cierraConexion();
    interaccion().terminaPrograma();
}

bool Abre_documento(QWidget*, const QString& archivo)
{
    return interaccion().abreDocumento(archivo);
}

namespace {
// A folder of this user's that nobody else may change.
bool Base_propia(const QString& carpeta)
{
    struct stat datos {};
    return ::stat(QFile::encodeName(carpeta).constData(), &datos) == 0 && S_ISDIR(datos.st_mode)
        && datos.st_uid == ::geteuid() && (datos.st_mode & 022) == 0;
}

// A real folder (no symbolic link) of this user's, which nobody else may enter or change.
bool Carpeta_propia(const QString& carpeta)
{
    const QByteArray ruta = QFile::encodeName(carpeta);
    struct stat datos {};
    if (::lstat(ruta.constData(), &datos) != 0 || !S_ISDIR(datos.st_mode) || datos.st_uid != ::geteuid())
        return false;
    if ((datos.st_mode & 077) != 0 && ::chmod(ruta.constData(), 0700) != 0)
        return false;
    return ::lstat(ruta.constData(), &datos) == 0 && (datos.st_mode & 077) == 0;
}
} // namespace

QString Directorio_Windows()
{
    // The user's own runtime folder (Qt hands it over only when it is the user's, mode 0700) and
    // our folder inside it. There is no fallback: a shared folder such as /tmp would let another
    // user put a link or a file of theirs where the program writes and opens.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Named without a final "/", which would make lstat follow a link.
    const QString carpeta = base.isEmpty() ? QString() : base + QStringLiteral("/QEV");
    if (!carpeta.isEmpty() && Base_propia(base)) {
        const QByteArray ruta = QFile::encodeName(carpeta);
        if ((::mkdir(ruta.constData(), 0700) == 0 || errno == EEXIST) && Carpeta_propia(carpeta))
            return carpeta + QLatin1Char('/');
    }
    Mensaje_error(QStringLiteral("No hay una carpeta privada utilizable para los archivos tomados de la base de datos")
                  + (carpeta.isEmpty() ? QStringLiteral(" (revise la variable XDG_RUNTIME_DIR).")
                                       : QStringLiteral(": ") + carpeta));
    return QString();
}

bool Es_nombre_equipo(const QString& nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9-]{1,63})*$"));
    return nombre.size() <= 255 && patron.match(nombre).hasMatch();
}

QString Nombre_PC()
{
    const QString equipo = QSysInfo::machineHostName().left(255).trimmed();
    return Es_nombre_equipo(equipo) ? equipo : QString();
}

QString Version_Windows()
{
    return QString();
}

void Formato_fecha_local()
{
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat).trimmed();
    if (formato.isEmpty())
        return;
    sesion().patronFecha = formato.startsWith(QLatin1Char('d'), Qt::CaseInsensitive) ? QStringLiteral("DD/MM/YYYY")
                                                                                    : QStringLiteral("MM/DD/YYYY");
}

int Main(int argc, char** argv, const std::function<QMainWindow*()>& creaVentanaPrincipal)
{
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QEV"));
    QApplication::setApplicationName(Titulo_programa());
    QTranslator traduccion;
    if (traduccion.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccion);
    Toma_login_externo(argc, argv);

    Carga_imagenes();  // the tool icons, before any toolbar asks for them
    QMainWindow* ventana = creaVentanaPrincipal();
    sesion().formaPrincipal = ventana;
    if (!Conecta_usuario())
        return 0;
    Formato_fecha_local();
    Dimensiona_parametros(0);
    ventana->show();
    const int salida = aplicacion.exec();
    delete ventana;
    return salida;
}
