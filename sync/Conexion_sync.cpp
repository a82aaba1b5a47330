/*
 * Wraps one libpq connection and gathers its errors in a list that callers collect when they need
 * them. abre connects and checks the schema version, then hands the connection to adopta, which
 * takes ownership and directs the server's notices to that same list. Statements go through
 * consulta, or ejecuta when no rows are wanted, while copia_a and copia_desde stream COPY data to
 * and from a QIODevice. All of them pass results through revisa, which records a failure and
 * returns false, and toma_errores hands over the list and empties it.
 */
#include "Conexion_sync.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

#include "Conexion.h"
#include "Configuracion_ini.h"
#include "Detalle_espanol.h"
#include "Programa.h"
#include "Version_esquema.h"

Conexion_sync::~Conexion_sync()
{
    if (pg)
        PQfinish(pg);
}

// Returns an empty text on success, else the message. The new connection is adopted only at the
// end, so a failed attempt leaves the one already held, if there is one, untouched.
QString Conexion_sync::abre(const QString& servicio, const QString& usuario, const QString& contrasena)
{
    const auto falla = [&servicio](const QString& detalle) {
        return QStringLiteral("No se pudo conectar a la base de datos ") + servicio + QStringLiteral(": ") + detalle;
    };
    if (servicio.trimmed().isEmpty())
        return falla(QStringLiteral("no se indicó el servicio"));
    const QString servicios = Archivo_configuracion(QStringLiteral("pg_service.conf"));
    // The variable is set for the whole process, so later connections use this file too. A value
    // already in the environment takes precedence.
    if (qEnvironmentVariableIsEmpty("PGSERVICEFILE") && QFileInfo::exists(servicios))
        qputenv("PGSERVICEFILE", QFile::encodeName(servicios));
    // A password goes to a server on the network only over TLS that checked who the server is.
    const QString cifrado = Revisa_cifrado_servicio(servicio);
    if (!cifrado.isEmpty())
        return falla(cifrado);

    QString equipo = Nombre_PC();
    if (equipo.isEmpty())
        equipo = QStringLiteral("QEV_SYNC");
    // These byte arrays own the text that the pointer lists below refer to, so they must live
    // until the connection attempt has ended.
    const QByteArray s = servicio.toUtf8(), u = usuario.toUtf8(), p = contrasena.toUtf8(), a = equipo.toUtf8();
    std::vector<const char*> claves{"service", "application_name", "connect_timeout", "options"};
    std::vector<const char*> valores{s.constData(), a.constData(), "180", Opciones_conexion()};
    if (!usuario.isEmpty()) {
        claves.push_back("user");
        valores.push_back(u.constData());
    }
    // Without a typed password libpq reads ~/.pgpass itself.
    if (!contrasena.isEmpty()) {
        claves.push_back("password");
        valores.push_back(p.constData());
    }
    // libpq reads both lists until the null keyword, so every key added needs its value at the
    // same position.
    claves.push_back(nullptr);
    valores.push_back(nullptr);
    PGconn* conexion = Conecta_verboso(claves.data(), valores.data(), 180);
    // The pointer may be null here; PQstatus then reports a bad connection and PQfinish does
    // nothing.
    if (PQstatus(conexion) != CONNECTION_OK) {
        // Without a login named, libpq's (the system user's): the one a refusal names.
        const QString quien = usuario.isEmpty() && conexion ? QString::fromUtf8(PQuser(conexion)) : usuario;
        const QString detalle = Motivo_falla_conexion(conexion, quien);
        PQfinish(conexion);
        return falla(detalle);
    }
    // A schema version that is refused closes the connection here, as it does not belong to the
    // object yet.
    const QString nuevo = Revisa_version_esquema(conexion);
    if (!nuevo.isEmpty()) {
        PQfinish(conexion);
        return falla(nuevo);
    }
    adopta(conexion);
    return QString();
}

// Takes ownership: the previous connection is closed, and the caller must not finish the one it
// passes in.
void Conexion_sync::adopta(PGconn* conexion)
{
    if (pg)
        PQfinish(pg);
    pg = conexion;
    // libpq keeps the address of lista for as long as the connection lives, so the object must
    // stay at the same place in memory during that time.
    PQsetNoticeReceiver(pg, [](void* propio, const PGresult* r) {
        const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const char* texto = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        const QString codigo = QString::fromUtf8(estado ? estado : "00000");
        // The server's own notices ("…, skipping") say nothing to the user.
        if (codigo == QLatin1String("00000"))
            return;
        static_cast<QList<Error_sync>*>(propio)->append(
            Error_sync{codigo, QString::fromUtf8(texto ? texto : ""), true, QString()});
    }, &lista);
}

// Also works without a connection, so the methods can report a call made before abre in the same
// way as a lost link.
void Conexion_sync::error_conexion()
{
    lista.append(Error_sync{QStringLiteral("08000"),
                            pg ? Detalle_espanol(QString::fromUtf8(PQerrorMessage(pg)).simplified()) : QStringLiteral("sin conexión"),
                            false, QString()});
}

// Does not free the result; the caller still has to clear it. A null result means libpq could not
// even produce one, and is recorded as a connection error.
bool Conexion_sync::revisa(PGresult* resultado, ExecStatusType esperado)
{
    if (!resultado) {
        error_conexion();
        return false;
    }
    const bool ok = PQresultStatus(resultado) == esperado;
    if (!ok) {
        const char* estado = PQresultErrorField(resultado, PG_DIAG_SQLSTATE);
        const char* texto = PQresultErrorField(resultado, PG_DIAG_MESSAGE_PRIMARY);
        const char* contexto = PQresultErrorField(resultado, PG_DIAG_CONTEXT);
        const char* detalle = PQresultErrorField(resultado, PG_DIAG_MESSAGE_DETAIL);
        const char* origen = PQresultErrorField(resultado, PG_DIAG_SOURCE_FUNCTION);
        // Failures raised by libpq itself carry no SQLSTATE or primary text. They get code 08000
        // and the connection's own message instead.
        lista.append(Error_sync{QString::fromUtf8(estado ? estado : "08000"),
                                texto ? QString::fromUtf8(texto) : Detalle_espanol(QString::fromUtf8(PQerrorMessage(pg)).simplified()),
                                false, QString::fromUtf8(contexto ? contexto : ""),
                                QString::fromUtf8(detalle ? detalle : ""), QString::fromUtf8(origen ? origen : "")});
    }
    return ok;
}

namespace {
// The pointers refer to the bytes held in textos, so the object must outlive the call that
// receives them.
struct Valores_pg {
    std::vector<QByteArray> textos;
    std::vector<const char*> punteros;
    explicit Valores_pg(const QStringList& valores)
    {
        textos.reserve(valores.size());
        for (const QString& v : valores) {
            textos.push_back(v.toUtf8());
            // A null QString is sent as SQL NULL, while an empty but non-null one is sent as an
            // empty text.
            punteros.push_back(v.isNull() ? nullptr : textos.back().constData());
        }
    }
};
} // namespace

// Any rows the statement returns are read and discarded.
bool Conexion_sync::ejecuta(const QString& sentencia, const QStringList& valores)
{
    QList<QStringList> filas;
    return consulta(sentencia, valores, filas);
}

// Serves both statements that return rows and those that do not; for the latter filas is simply
// left empty. It is cleared first, so a failure never leaves rows from an earlier query.
bool Conexion_sync::consulta(const QString& sentencia, const QStringList& valores, QList<QStringList>& filas)
{
    filas.clear();
    if (!pg) {
        error_conexion();
        return false;
    }
    const Valores_pg v(valores);
    PGresult* r = PQexecParams(pg, sentencia.toUtf8().constData(), static_cast<int>(v.punteros.size()), nullptr,
                               v.punteros.data(), nullptr, nullptr, 0);
    const ExecStatusType tipo = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    // Both successful outcomes are accepted by expecting whichever arrived. Any other status is
    // compared with PGRES_COMMAND_OK, fails and is recorded.
    const bool ok = revisa(r, tipo == PGRES_TUPLES_OK ? PGRES_TUPLES_OK : PGRES_COMMAND_OK);
    if (ok && tipo == PGRES_TUPLES_OK) {
        for (int f = 0; f < PQntuples(r); ++f) {
            QStringList fila;
            // NULL becomes a null QString and an empty text a non-null one, matching how
            // parameters are sent.
            for (int c = 0; c < PQnfields(r); ++c)
                fila << (PQgetisnull(r, f, c) ? QString() : QString::fromUtf8(PQgetvalue(r, f, c)));
            filas << fila;
        }
    }
    PQclear(r);
    return ok;
}

namespace {
// The rows a COPY moved, from its command tag.
qint64 Filas_copia(PGresult* r)
{
    // A tag "COPY 25" gives 25.
    return QByteArray(PQcmdTuples(r)).toLongLong();
}
} // namespace

// The statement must be a COPY TO STDOUT; anything else fails the PGRES_COPY_OUT check.
bool Conexion_sync::copia_a(const QString& sentencia, QIODevice& destino, qint64* filas)
{
    if (!pg) {
        error_conexion();
        return false;
    }
    PGresult* r = PQexec(pg, sentencia.toUtf8().constData());
    const bool iniciada = revisa(r, PGRES_COPY_OUT);
    PQclear(r);
    if (!iniciada)
        return false;
    bool escrito = true;
    for (;;) {
        char* buffer = nullptr;
        const int n = PQgetCopyData(pg, &buffer, 0);
        if (n < 0)
            break;
        // After a failed write the loop goes on reading and discards the data, because the
        // connection cannot take another command until the COPY is finished. The error is recorded
        // once.
        if (escrito && destino.write(buffer, n) != n) {
            escrito = false;
            lista.append(Error_sync{QStringLiteral("58030"), Detalle_espanol(destino.errorString()), false, QString()});
        }
        PQfreemem(buffer);
    }
    bool ok = escrito;
    // The COPY's real outcome arrives only after its data, and the results must be read until null
    // before the next command. Since reading continues after a failed write, filas may be set even
    // though the method returns false.
    while (PGresult* fin = PQgetResult(pg)) {
        ok = revisa(fin, PGRES_COMMAND_OK) && ok;
        if (filas && PQresultStatus(fin) == PGRES_COMMAND_OK)
            *filas = Filas_copia(fin);
        PQclear(fin);
    }
    return ok;
}

// Reads from the device's current position, so the caller decides where the data starts.
bool Conexion_sync::copia_desde(const QString& sentencia, QIODevice& origen, qint64* filas)
{
    if (!pg) {
        error_conexion();
        return false;
    }
    PGresult* r = PQexec(pg, sentencia.toUtf8().constData());
    const bool iniciada = revisa(r, PGRES_COPY_IN);
    PQclear(r);
    if (!iniciada)
        return false;
    QByteArray bloque;
    const char* motivo = nullptr;
    while (!origen.atEnd()) {
        bloque = origen.read(1 << 16);
        // An empty block short of the end is a read error. Stopping without a reason would let the
        // server accept a truncated file as complete.
        if (bloque.isEmpty() && !origen.atEnd()) {
            motivo = "no se pudo leer el archivo";
            break;
        }
        if (PQputCopyData(pg, bloque.constData(), static_cast<int>(bloque.size())) != 1) {
            motivo = "se perdió la conexión";
            break;
        }
    }
    // With a null reason the COPY ends normally. With a text the server aborts it with that
    // message, so the rows already sent are not kept, and the error is recorded through revisa
    // below.
    PQputCopyEnd(pg, motivo);
    bool ok = true;
    while (PGresult* fin = PQgetResult(pg)) {
        ok = revisa(fin, PGRES_COMMAND_OK) && ok;
        if (filas && PQresultStatus(fin) == PGRES_COMMAND_OK)
            *filas = Filas_copia(fin);
        PQclear(fin);
    }
    return ok && !motivo;
}

// Errors pile up across calls until taken here, so a caller that ignores a failure will find it
// mixed with those of the next one.
QList<Error_sync> Conexion_sync::toma_errores()
{
    QList<Error_sync> salida;
    salida.swap(lista);
    return salida;
}
