/*
 * Moves sets of .Qev files between the local processing folder and another place, over FTP or
 * through a shared folder. Envia_sets and Recibe_set hold the order of a transfer and know the
 * other side only through Destino_sync; FTP and Carpeta carry out its steps and leave the reason
 * of a failure in error. Both functions call abre before they list or move anything. The manifest
 * marks a set as complete: sending deletes the old one first and uploads the new one last, and
 * receiving gives up without it. Files travel under a temporary suffix until they are whole.
 */
#include "Manejo_FTP.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>
#include <cstring>

#include "Detalle_espanol.h"
#include "Util_Sync.h"

// The context is appended as it comes, so callers start it with their own blank. Code 9 with the
// reply "550 No" and the context " (lista)" gives "ERROR: 9 MSG: <texto> ADICIONAL: 550 No
// (lista)"; a blank reply drops the ADICIONAL part.
QString Mensaje_Error_FTP(int codigo, const QString& texto, const QString& respuesta, const QString& contexto)
{
    QString m = QStringLiteral("ERROR: ") + QString::number(codigo) + QStringLiteral(" MSG: ") + texto;
    if (!respuesta.trimmed().isEmpty())
        m += QStringLiteral(" ADICIONAL: ") + respuesta.trimmed();
    return (m + contexto).trimmed();
}

namespace {
// Added after the whole name, so "X.Qev.parcial" no longer ends in ".Qev" and both lista methods,
// as well as the "*.Qev" masks, pass over a file still on its way.
const QString Temporal = QStringLiteral(".parcial");

// --- FTP ----------------------------------------------------------------------------------------

struct Curl_global {
    Curl_global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~Curl_global() { curl_global_cleanup(); }
};

// libcurl takes any return other than the size it offered as a write error and ends the transfer,
// so the whole block must be reported as taken.
size_t Escribe_arreglo(char* datos, size_t tam, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(datos, static_cast<qsizetype>(tam * n));
    return tam * n;
}

// A short write, or the -1 of a failed one turned into a huge size_t, differs from the block's
// size, so a full disk ends the transfer with an error.
size_t Escribe_archivo(char* datos, size_t tam, size_t n, void* destino)
{
    return static_cast<size_t>(static_cast<QFile*>(destino)->write(datos, static_cast<qint64>(tam * n)));
}

// Zero tells libcurl that the file has ended, so a read error must not come back as zero: it
// aborts the upload instead of passing for a shorter file.
size_t Lee_archivo(char* datos, size_t tam, size_t n, void* origen)
{
    const qint64 leidos = static_cast<QFile*>(origen)->read(datos, static_cast<qint64>(tam * n));
    return leidos < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(leidos);
}

// The server's replies come through the header callback; the last one explains a failure.
size_t Respuesta(char* datos, size_t tam, size_t n, void* destino)
{
    // libcurl calls this once for each reply line, without a closing zero, hence the explicit
    // length. Blank lines are skipped so that they don't wipe the last useful reply.
    const QString linea = QString::fromUtf8(datos, static_cast<qsizetype>(tam * n)).trimmed();
    if (!linea.isEmpty())
        *static_cast<QString*>(destino) = linea;
    return tam * n;
}

// One FTP session on a single easy handle. Each operation calls prepara, adds its own options and
// ends in realiza, so the order inside a method matters: an option set before prepara would be
// lost. The multi handle keeps the connection alive between operations.
class FTP final : public Destino_sync {
public:
    FTP(const Par_sync& par, const QString& contrasena, bool crea_directorios)
        : usuario(par.usr_ftp.trimmed().toUtf8()), clave(contrasena.toUtf8()), ca(par.ftp_ca.trimmed().toUtf8()),
          netrc(QFile::encodeName(Archivo_netrc())), crea(crea_directorios)
    {
        // Built with the first FTP object and kept until the program ends, so libcurl is
        // initialised once, before any handle is created, however many sessions follow.
        static Curl_global global;
        Directorios_FTP(par.subdir_ftp, directorios);
        raiz = QStringLiteral("ftp://") + par.dominio.trimmed() + QLatin1Char('/');
        base = raiz;
        for (const QString& d : directorios)
            base += QString::fromLatin1(QUrl::toPercentEncoding(d)) + QLatin1Char('/');
        curl = curl_easy_init();
        multi = curl_multi_init();
        // The handle's address serves as a session number in the log and in error texts; nothing
        // converts it back to a pointer.
        internet = QString::number(reinterpret_cast<quintptr>(curl));
    }

    bool abre(Corrida_sync& corrida) override
    {
        // The session's handle stands for both the internet and the connection handle (0: none).
        corrida.Escribe_Bitacora(QStringLiteral("Abrimos Internet: ") + internet);
        // Set back to "0" before the first request, because realiza copies it into the error text,
        // and a failed login must not show as connected.
        conectados = QStringLiteral("0");
        prepara(raiz);
        // Without a body the request only logs in and enters the directory, which makes it a cheap
        // test of the server and the credentials before any file is touched.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        if (!realiza(QStringLiteral(" (conexión con ") + raiz + QLatin1Char(')'))) {
            corrida.Escribe_Bitacora(QStringLiteral("Conectamos Internet: ") + conectados);
            return false;
        }
        conectados = internet;
        corrida.Escribe_Bitacora(QStringLiteral("Conectamos Internet: ") + conectados);
        // Each directory from the one before, as typed.
        QString url = raiz;
        for (const QString& d : directorios) {
            corrida.Escribe_Bitacora(QStringLiteral("Cambiamos a subdirectorio: ") + d);
            url += QString::fromLatin1(QUrl::toPercentEncoding(d)) + QLatin1Char('/');
            prepara(url);
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            if (!realiza(QStringLiteral(" (subdirectorio ") + d + QLatin1Char(')'))) {
                corrida.Escribe_Bitacora(QStringLiteral("Cambio a subdirectorio no realizado."));
                return false;
            }
            corrida.Escribe_Bitacora(QStringLiteral("Cambio realizado exitosamente!"));
        }
        return true;
    }
    ~FTP() override
    {
        // ejecuta takes the easy handle off after every request, so none is attached here. The
        // connection kept between requests belongs to the multi handle and closes with it.
        curl_multi_cleanup(multi);
        curl_easy_cleanup(curl);
    }

    QString descripcion() const override { return base; }
    bool esFTP() const override { return true; }

    bool lista(const QString& prefijo, QStringList& nombres) override
    {
        nombres.clear();
        QByteArray texto;
        prepara(base);
        // Asks for bare names instead of a detailed listing, whose layout varies from server to
        // server; each line can then be compared as a file name.
        curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Escribe_arreglo);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &texto);
        if (!realiza(QStringLiteral(" (lista de ") + base + QLatin1Char(')')))
            return false;
        // Servers end the lines with CR LF: the split removes the LF and trimmed() the CR, without
        // which no name would end in ".Qev".
        for (const QByteArray& linea : texto.split('\n')) {
            const QString nombre = QString::fromUtf8(linea).trimmed();
            if (nombre.startsWith(prefijo) && nombre.endsWith(QLatin1String(".Qev")))
                nombres << nombre;
        }
        return true;
    }

    // Uploads under the temporary name and renames on the server within the same request. The
    // rename is sent only after a good transfer, and its failure fails the request, so true means
    // that the file stands under its final name.
    bool sube(const QString& local, const QString& nombre) override
    {
        QFile archivo(local);
        if (!archivo.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("No se pudo leer ") + local;
            return false;
        }
        // The address needs the name percent-encoded, while RNFR and RNTO go to the server as
        // plain commands and take it raw. They name no directory, since the upload has already
        // entered base.
        prepara(base + Segmento(nombre + Temporal));
        curl_slist* despues = nullptr;
        despues = curl_slist_append(despues, ("RNFR " + (nombre + Temporal).toUtf8()).constData());
        despues = curl_slist_append(despues, ("RNTO " + nombre.toUtf8()).constData());
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, Lee_archivo);
        curl_easy_setopt(curl, CURLOPT_READDATA, &archivo);
        // With the size announced, libcurl can tell an upload that ended early from a complete
        // one.
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(archivo.size()));
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, despues);
        const bool ok = realiza(QStringLiteral(" (envío de ") + nombre + QLatin1Char(')'));
        // libcurl keeps the list's pointer and not a copy, so the option is cleared before the
        // list is freed.
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        curl_slist_free_all(despues);
        return ok;
    }

    // The local file is truncated at the start and removed on failure, so callers pass a name
    // whose old content can go; Recibe_set gives one with the temporary suffix.
    bool baja(const QString& nombre, const QString& local) override
    {
        QFile archivo(local);
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = QStringLiteral("No se pudo crear ") + local;
            return false;
        }
        prepara(base + Segmento(nombre));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Escribe_archivo);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &archivo);
        // QFile buffers its writes, so the last bytes may meet a full disk only in flush; its
        // result is therefore part of the download's.
        const bool ok = realiza(QStringLiteral(" (recepción de ") + nombre + QLatin1Char(')')) && archivo.flush();
        archivo.close();
        if (!ok)
            QFile::remove(local);
        return ok;
    }

    bool borra(const QString& nombre) override
    {
        prepara(base);
        curl_slist* ordenes = curl_slist_append(nullptr, ("DELE " + nombre.toUtf8()).constData());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_QUOTE, ordenes);
        const bool ok = realiza(QStringLiteral(" (borrado de ") + nombre + QLatin1Char(')'));
        // Same order as in sube: the handle lets go of the list before it is freed.
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(ordenes);
        return ok;
    }

private:
    // Encodes a single path segment: a slash, "#" or "?" inside the name would otherwise split or
    // cut the address.
    static QString Segmento(const QString& nombre)
    {
        return QString::fromLatin1(QUrl::toPercentEncoding(nombre));
    }

    void prepara(const QString& url)
    {
        // The reset clears the options of the previous request, such as its upload mode, callbacks
        // and pointers to local variables that no longer exist. Open connections survive it, so
        // the login is not repeated for each file.
        curl_easy_reset(curl);
        direccion = url.toUtf8();
        // Without the run's password libcurl reads it from ~/.netrc, but only for a login written
        // in the address: with the login set apart (CURLOPT_USERNAME) it looks none up.
        if (clave.isEmpty() && !usuario.isEmpty())
            direccion.insert(static_cast<qsizetype>(std::strlen("ftp://")),
                             QUrl::toPercentEncoding(QString::fromUtf8(usuario)) + '@');
        // Both texts are emptied for each request, so that an error message can't quote the reply
        // or the detail of an earlier one.
        respuesta.clear();
        buffer[0] = 0;
        curl_easy_setopt(curl, CURLOPT_URL, direccion.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Left unset, the option keeps libcurl's default certificate store.
        if (!ca.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
        if (!clave.isEmpty()) {
            if (!usuario.isEmpty())
                curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, clave.constData());
        } else {
            // The user is in the address; the password comes from the file the settings' check
            // read, not one libcurl would pick by itself.
            curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
            curl_easy_setopt(curl, CURLOPT_NETRC_FILE, netrc.constData());
        }
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        // A server that stops answering a command (its reply to a stored file, a listing) fails
        // the run after a minute, as a stalled transfer does, instead of holding it for good.
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        // Fewer than one byte a second for 60 seconds counts as stalled. No limit is set on the
        // total time, so a large file on a slow line can take as long as it needs while data
        // moves.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, buffer);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Respuesta);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &respuesta);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // MKD where CWD fails, and CWD again should another run have made it meanwhile.
        if (crea)
            curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    }

    // Runs the prepared request on the session's multi handle, which keeps the logged-in
    // connection from one request to the next. libcurl 7.88 can read a passive-mode reply
    // together with the one before and then wait for the socket to wake it before it opens the
    // data connection (a second, every file); waiting no longer than Espera_ms between steps
    // keeps a run of many files from losing a second on each.
    CURLcode ejecuta()
    {
        constexpr int Espera_ms = 10;
        // The handle is attached for this request only and removed at the end; libcurl refuses to
        // add one that is still attached, so a new return path after this point must remove it
        // too.
        CURLMcode estado = curl_multi_add_handle(multi, curl);
        if (estado != CURLM_OK)
            return CURLE_FAILED_INIT;
        int activos = 1;
        // perform advances the transfer as far as it can without blocking, and poll then waits for
        // the socket or for Espera_ms, whichever comes first. The loop ends when no transfer is
        // active or the multi handle reports an error.
        while (estado == CURLM_OK) {
            estado = curl_multi_perform(multi, &activos);
            if (estado != CURLM_OK || activos == 0)
                break;
            estado = curl_multi_poll(multi, nullptr, 0, Espera_ms, nullptr);
        }
        // Only the request's own end says it went well.
        CURLcode codigo = CURLE_RECV_ERROR;
        bool terminada = false;
        int quedan = 0;
        // codigo starts as a failure and changes only on the DONE message of this handle, so a
        // loop broken by a multi error can't be taken for success.
        while (CURLMsg* mensaje = curl_multi_info_read(multi, &quedan))
            if (mensaje->msg == CURLMSG_DONE && mensaje->easy_handle == curl) {
                codigo = mensaje->data.result;
                terminada = true;
            }
        // No DONE message means that the multi handle itself failed, and the easy handle may have
        // left no detail. Its reason goes into the same buffer, where realiza looks for it.
        if (!terminada && buffer[0] == 0)
            std::strncpy(buffer, curl_multi_strerror(estado), CURL_ERROR_SIZE - 1);
        curl_multi_remove_handle(multi, curl);
        return codigo;
    }

    // Runs the request and, on failure, builds the error that callers log: libcurl's general text,
    // the detail from buffer in brackets, the server's last reply, the caller's context and the
    // session numbers. On success error keeps its earlier content, so it means something only
    // after a false.
    bool realiza(const QString& contexto)
    {
        const CURLcode codigo = ejecuta();
        if (codigo == CURLE_OK)
            return true;
        QString texto = QString::fromUtf8(curl_easy_strerror(codigo));
        if (buffer[0])
            texto += QStringLiteral(" (") + QString::fromUtf8(buffer) + QLatin1Char(')');
        texto = Detalle_espanol(texto);
        error = Mensaje_Error_FTP(static_cast<int>(codigo), texto, respuesta,
                                  contexto + QStringLiteral(" CONEXION: ") + internet + QStringLiteral("   CONECTADOS: ") + conectados);
        return false;
    }

    CURL* curl = nullptr;
    CURLM* multi = nullptr;
    QStringList directorios;
    QString raiz, base;
    QByteArray usuario, clave, ca, netrc, direccion;
    QString respuesta;
    // The handles as the error lines give them: the session, and the same once logged in ("0" before).
    QString internet, conectados = QStringLiteral("0");
    bool crea = false;
    char buffer[CURL_ERROR_SIZE] = {};
};

// --- Shared folder ------------------------------------------------------------------------------

class Carpeta final : public Destino_sync {
public:
    // Names are appended straight to raiz, which therefore has to end with a separator; it is
    // normalised here for that reason. The class doesn't override abre, so the one from
    // Destino_sync applies.
    explicit Carpeta(const QString& carpeta) : raiz(Normaliza_carpeta(carpeta)) {}
    QString descripcion() const override { return raiz; }
    bool esFTP() const override { return false; }

    bool lista(const QString& prefijo, QStringList& nombres) override
    {
        nombres.clear();
        const QDir dir(raiz);
        // A missing folder, such as an unmounted share, is an error and not an empty list;
        // otherwise Recibe_set would report that no set was found.
        if (!dir.exists()) {
            error = QStringLiteral("No existe el directorio ") + raiz;
            return false;
        }
        for (const QString& n : dir.entryList(QDir::Files))
            if (n.startsWith(prefijo) && n.endsWith(QLatin1String(".Qev")))
                nombres << n;
        return true;
    }

    bool sube(const QString& local, const QString& nombre) override
    {
        return copia(local, raiz + nombre);
    }

    bool baja(const QString& nombre, const QString& local) override
    {
        // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
        QFile::remove(local);
        if (QFile::copy(raiz + nombre, local))
            return true;
        error = QStringLiteral("No se pudo copiar ") + raiz + nombre + QStringLiteral(" a ") + local;
        return false;
    }

    bool borra(const QString& nombre) override
    {
        // A file that is already gone counts as deleted, so another process removing it after the
        // listing doesn't fail the send.
        if (!QFile::exists(raiz + nombre) || QFile::remove(raiz + nombre))
            return true;
        error = QStringLiteral("No se pudo borrar ") + raiz + nombre;
        return false;
    }

private:
    // A copy under the temporary name, renamed into place.
    bool copia(const QString& origen, const QString& destino)
    {
        // For "X.Qev" the copy is written to "X.Qev.parcial". A leftover from an interrupted run
        // is removed first, because QFile::copy would stop at it.
        const QString temporal = destino + Temporal;
        QFile::remove(temporal);
        if (QFile::copy(origen, temporal)) {
            // QFile::rename doesn't replace an existing file either. It runs only after the full
            // copy succeeded, so a failed copy leaves the earlier destination in place.
            QFile::remove(destino);
            if (QFile::rename(temporal, destino))
                return true;
        }
        QFile::remove(temporal);
        error = QStringLiteral("No se pudo copiar ") + origen + QStringLiteral(" a ") + destino;
        return false;
    }

    QString raiz;
};
} // namespace

// Creates the session without contacting the server; the first connection is made in abre. The
// caller owns the result.
std::unique_ptr<Destino_sync> Destino_FTP(const Par_sync& par, const QString& contrasena, bool crea_directorios)
{
    return std::make_unique<FTP>(par, contrasena, crea_directorios);
}

std::unique_ptr<Destino_sync> Destino_carpeta(const QString& carpeta)
{
    return std::make_unique<Carpeta>(carpeta);
}

namespace {
// A path or name in a transfer line, blanks up to 85 characters (none when it is longer).
QString Relleno(const QString& texto)
{
    // A text of 20 characters gets 65 blanks and one of 90 stays whole, so nothing is cut and only
    // long paths break the column.
    return texto.leftJustified(85, QLatin1Char(' '));
}

// The server's bar: the whole range at the start, 1 once the directory is reached, then one step a
// file, cycling from 15 back to 1 while files move; a folder's copy leaves the bar to the step.
constexpr int Maximo_FTP = 26;
constexpr int Ciclo_FTP = 15;

void Barra_FTP(Corrida_sync& corrida)
{
    corrida.Fija_progreso(Maximo_FTP);
    corrida.Fija_valor(Maximo_FTP);
}

// abre leaves the bar at 1, so the first file sets 2 and the fourteenth 15; the fifteenth goes
// back to 1. The bar shows activity here, not the share of files done.
void Paso_FTP(Corrida_sync& corrida)
{
    corrida.Fija_valor(corrida.progreso() >= Ciclo_FTP ? 1 : corrida.progreso() + 1);
}

QString Texto_resultado(bool ok)
{
    return ok ? QStringLiteral("correcto") : QStringLiteral("falló");
}

// One file moved from `origen` (a local path, or a name on the server) to `destino`.
QString Linea_transferencia(const Destino_sync& d, bool ok, const QString& origen, const QString& destino)
{
    if (!d.esFTP())
        return QStringLiteral("Archivo copiado --> origen: ") + Relleno(origen) + QStringLiteral(" Destino: ") + destino;
    return QStringLiteral("Archivo transferido FTP origen(") + Texto_resultado(ok) + QStringLiteral("): ") + Relleno(origen)
        + QStringLiteral(" Destino: ") + destino;
}
} // namespace

bool Envia_sets(Destino_sync& destino, const QString& carpeta, const QStringList& maquinas, const QString& direccion,
                const QString& prefijo, Corrida_sync& corrida)
{
    // With no machines nothing is opened, so an unreachable server doesn't fail a run that has
    // nothing to send.
    if (maquinas.isEmpty())
        return true;
    if (destino.esFTP())
        Barra_FTP(corrida);
    if (!destino.abre(corrida)) {
        corrida.Falla(QStringLiteral("No se transfirieron los conjuntos: ") + destino.error);
        return false;
    }
    if (destino.esFTP())
        corrida.Fija_valor(1);
    bool todo = true;
    for (const QString& maquina : maquinas) {
        const QString manifiesto = Nombre_manifiesto(maquina, direccion);
        // The underscore keeps machines apart: "C1_" doesn't match "C10_...". The prefix narrows
        // it to this direction, so files of the other direction are neither sent nor deleted.
        const QString propios = maquina + QLatin1Char('_') + prefijo;
        QStringList presentes, locales;
        for (const QString& n : QDir(carpeta).entryList({propios + QStringLiteral("*.Qev")}, QDir::Files))
            locales << n;
        // The old manifest goes first, so that no one takes the old files for a set meanwhile.
        bool ok = destino.lista(maquina + QLatin1Char('_'), presentes)
            && (!presentes.contains(manifiesto) || destino.borra(manifiesto));
        QStringList anteriores;
        for (const QString& n : presentes)
            if (n.startsWith(propios))
                anteriores << n;
        // Used only in log lines. It is wider than what gets deleted, which is the manifest and
        // the names that start with propios.
        const QString mascara = maquina + QStringLiteral("_*.Qev");
        if (!destino.esFTP())
            corrida.Escribe_Bitacora(QStringLiteral("Elimina los archivos: ") + destino.descripcion() + mascara);
        // On the server, one line of the machine's names deleted, each with its result.
        QString eliminados;
        if (ok && presentes.contains(manifiesto))
            eliminados += manifiesto + QLatin1Char('(') + Texto_resultado(true) + QStringLiteral("), ");
        // Stops at the first file that can't be deleted. The manifest is gone by then, so a
        // receiver finds no set instead of a mixture of old and new files.
        for (int i = 0; ok && i < anteriores.size(); ++i) {
            ok = destino.borra(anteriores[i]);
            eliminados += anteriores[i] + QLatin1Char('(') + Texto_resultado(ok) + QStringLiteral("), ");
        }
        if (destino.esFTP() && !eliminados.isEmpty())
            corrida.Escribe_Bitacora(QStringLiteral("ELIMINA: ") + eliminados);
        if (ok) {
            // value(0) gives an empty text when the machine has no files; the manifest is then the
            // only file sent.
            const QString primero = locales.value(0);
            corrida.Escribe_Bitacora(destino.esFTP() ? QStringLiteral("Inicio FTP con archivo: ") + primero
                                                     : QStringLiteral("Preparando copia para archivos: ") + carpeta + mascara);
            if (!destino.esFTP())
                corrida.Escribe_Bitacora(QStringLiteral("Inicio de copia con archivo: ") + primero);
        }
        // The manifest last.
        const QStringList envio = locales + QStringList{manifiesto};
        // The loop ends with the first failed upload, and since the manifest is the last element
        // it is never sent after a missing file.
        for (int i = 0; ok && i < envio.size(); ++i) {
            ok = destino.sube(carpeta + envio[i], envio[i]);
            corrida.Escribe_Bitacora(Linea_transferencia(destino, ok, carpeta + envio[i],
                                                     destino.esFTP() ? envio[i] : destino.descripcion() + envio[i]));
            if (destino.esFTP())
                Paso_FTP(corrida);
        }
        if (!ok) {
            todo = false;
            corrida.Falla(QStringLiteral("No se transfirió el conjunto de ") + maquina + QStringLiteral(": ")
                          + destino.error);
        }
    }
    if (destino.esFTP())
        corrida.Fija_valor(Maximo_FTP);
    return todo;
}

// Fetches the set under temporary names, checks it against its manifest and only then replaces the
// local files, so a failure during the fetch or the checks leaves the earlier set untouched.
// danado may be null; it separates a set that is wrong in itself from a transfer that failed.
bool Recibe_set(Destino_sync& destino, const QString& carpeta, const QString& maquina, const QString& direccion,
                const QString& prefijo, const QString& no_encontrado, Corrida_sync& corrida, bool* danado)
{
    if (danado)
        *danado = false;
    const QString manifiesto = Nombre_manifiesto(maquina, direccion);
    const QString propios = maquina + QLatin1Char('_') + prefijo;
    const QString mascara = maquina + QStringLiteral("_*.Qev");
    if (destino.esFTP())
        Barra_FTP(corrida);
    if (!destino.abre(corrida)) {
        corrida.Falla(destino.error);
        return false;
    }
    if (destino.esFTP())
        corrida.Fija_valor(1);
    corrida.Escribe_Bitacora(destino.esFTP() ? QStringLiteral("Buscamos en dominio los archivos: ") + mascara
                                             : QStringLiteral("Preparando copia para archivos: ") + destino.descripcion() + mascara);
    QStringList presentes;
    if (!destino.lista(maquina + QLatin1Char('_'), presentes)) {
        corrida.Falla(destino.error);
        return false;
    }
    presentes.sort();
    // No manifest means that no complete set is offered, even if data files are there. The caller
    // supplies the message, and danado stays false.
    if (!presentes.contains(manifiesto)) {
        corrida.Escribe_Bitacora(destino.esFTP() ? QStringLiteral("NO se logró encontrar el primer archivo.")
                                                 : QStringLiteral("Inicio de copia con archivo: "));
        corrida.Falla(no_encontrado);
        return false;
    }
    // The manifest travels first.
    corrida.Escribe_Bitacora((destino.esFTP() ? QStringLiteral("Preparados para procesar: ")
                                              : QStringLiteral("Inicio de copia con archivo: ")) + manifiesto);
    // Names enter this list before their download starts, so descarta also removes a partial file;
    // removing one that was never created does no harm.
    QStringList recibidos;
    const auto descarta = [&recibidos, &carpeta] {
        for (const QString& n : recibidos)
            QFile::remove(carpeta + n + Temporal);
    };
    // What arrived whole does not match the manifest, or the server holds files the manifest does
    // not list or lacks one it lists: the set itself is wrong, not the transfer.
    const auto rechaza = [&](const QString& mensaje) {
        corrida.Falla(mensaje);
        descarta();
        if (danado)
            *danado = true;
        return false;
    };
    Manifiesto m;
    QString error;
    recibidos << manifiesto;
    if (!destino.baja(manifiesto, carpeta + manifiesto + Temporal)) {
        corrida.Falla(destino.error);
        descarta();
        return false;
    }
    if (!Lee_manifiesto(carpeta + manifiesto + Temporal, m, &error))
        return rechaza(error);
    // A table's name becomes a local file's name: only a plain name of the direction's tables.
    static const QRegularExpression tabla(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    // Every entry is checked before any data file is fetched. A table called "../x" fails because
    // a dot or slash is outside the pattern, so it can't lead out of the folder.
    for (const Archivo_set& a : m.archivos)
        if (!a.tabla.startsWith(prefijo) || !tabla.match(a.tabla).hasMatch())
            return rechaza(QStringLiteral("El archivo ") + Nombre_archivo(maquina, a.tabla)
                           + QStringLiteral(" no pertenece al conjunto ") + m.id);
    // Looks for strays in the other direction: a file on the server with this machine's prefix
    // that the manifest doesn't list rejects the set before its data is downloaded.
    for (const QString& n : presentes)
        if (n.startsWith(propios) && std::none_of(m.archivos.begin(), m.archivos.end(), [&](const Archivo_set& a) {
                return Nombre_archivo(maquina, a.tabla) == n;
            }))
            return rechaza(QStringLiteral("El archivo ") + n + QStringLiteral(" no pertenece al conjunto ") + m.id);
    for (const Archivo_set& a : m.archivos) {
        const QString nombre = Nombre_archivo(maquina, a.tabla);
        recibidos << nombre;
        // Starts at -1, a size no file has, so it can't match the manifest unless Resumen_archivo
        // fills it in.
        qint64 bytes = -1;
        if (!presentes.contains(nombre))
            return rechaza(QStringLiteral("Falta el archivo ") + nombre + QStringLiteral(" en el conjunto ") + m.id);
        if (!destino.baja(nombre, carpeta + nombre + Temporal)) {
            corrida.Falla(destino.error);
            descarta();
            return false;
        }
        // The left side runs first and fills bytes, which the right side then compares; swapping
        // the two would test the initial -1. The check reads the file as written to disk, not as
        // it came from the network.
        if (Resumen_archivo(carpeta + nombre + Temporal, &bytes) != a.sha256 || bytes != a.bytes)
            return rechaza(Mensaje_resumen(nombre));
        corrida.Escribe_Bitacora(Linea_transferencia(destino, true,
                                                     destino.esFTP() ? nombre : destino.descripcion() + nombre, carpeta + nombre));
        if (destino.esFTP())
            Paso_FTP(corrida);
        else
            corrida.Avanza_Progreso();
    }
    // The whole set arrived: it replaces the machine's earlier files of this direction.
    corrida.Escribe_Bitacora(QStringLiteral("Elimina los archivos: ") + carpeta + mascara);
    // The new files still end in ".parcial", so the mask passes over them and removes only the
    // previous set, including tables that the new one no longer has.
    for (const QString& n : QDir(carpeta).entryList({propios + QStringLiteral("*.Qev")}, QDir::Files))
        QFile::remove(carpeta + n);
    for (const QString& n : recibidos) {
        // Needed for a name the mask above didn't cover, since QFile::rename won't replace an
        // existing file.
        QFile::remove(carpeta + n);
        QFile::rename(carpeta + n + Temporal, carpeta + n);
    }
    return true;
}
