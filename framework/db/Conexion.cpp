#include "Conexion.h"

#include <QFile>
#include <QFileInfo>

#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Programa.h"
#include "Reporta_errores.h"
#include "Sesion.h"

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
    PGconn* conexion = PQconnectdbParams(claves, valores, 0);
    if (PQstatus(conexion) != CONNECTION_OK) {
        PQfinish(conexion);
        const char* valoresPing[] = {valores[0], valores[1], valores[2], valores[3], valores[4], "10", valores[6], nullptr};
        const PGPing ping = PQpingParams(claves, valoresPing, 0);
        Mensaje_error(ping == PQPING_OK ? Mensaje_conexion_rechazada() : Mensaje_DSN(s.dsn));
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
    s.baseDatos = Consulta_valor(QStringLiteral("SELECT db_name()"), true).trimmed();
    s.usuario = usuario;
    s.contrasena = contrasena;
    return s.conexion != nullptr;
}
