/*
 * Explains an English error text in Spanish by searching it for known fragments. The whole table
 * is tried, so a message with several causes gets several explanations, put in the order in which
 * the causes stand in the original. The original follows in brackets, and a text with no known
 * fragment comes back as it was.
 */
#include "Detalle_espanol.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {
// ingles is searched for as Latin-1 and espanol is decoded as UTF-8, so accents belong only in the
// second.
struct Fragmento {
    const char* ingles;
    const char* espanol;
};

// Known reasons, longest first where one holds another.
const Fragmento FRAGMENTOS[] = {
    {"certificate verify failed", "no se pudo comprobar el certificado del servidor con la autoridad certificadora"},
    {"does not match host name", "el certificado del servidor no corresponde al nombre con que se le llama"},
    {"root certificate file", "falta el certificado de la autoridad certificadora (sslrootcert)"},
    {"server does not support SSL", "el servidor no admite conexiones cifradas"},
    {"SSL connection has been closed unexpectedly", "la conexión cifrada se cerró inesperadamente"},
    {"server closed the connection unexpectedly", "el servidor cerró la conexión inesperadamente"},
    {"could not translate host name", "no se encontró el nombre del servidor"},
    {"Connection refused", "el servidor rechazó la conexión (no hay un servidor en esa dirección y puerto)"},
    {"No route to host", "no hay ruta hacia el servidor"},
    {"Network is unreachable", "la red no está disponible"},
    {"Connection timed out", "se agotó el tiempo de espera de la conexión"},
    {"timeout expired", "se agotó el tiempo de espera de la conexión"},
    {"Connection reset by peer", "el otro extremo cortó la conexión"},
    {"SSL peer certificate or SSH remote key was not OK", "no se pudo comprobar el certificado del servidor"},
    {"Couldn't resolve host name", "no se encontró el nombre del servidor"},
    {"Couldn't connect to server", "no se pudo conectar con el servidor"},
    {"Login denied", "el servidor rechazó el usuario o la contraseña"},
    {"Permission denied", "permiso denegado"},
    {"No such file or directory", "no existe el archivo o la carpeta"},
    {"No space left on device", "no queda espacio en el disco"},
    {"Read-only file system", "el sistema de archivos es de solo lectura"},
    {"Is a directory", "es una carpeta"},
    {"Not a directory", "no es una carpeta"},
    {"File exists", "el archivo ya existe"},
    {"Device or resource busy", "el dispositivo está ocupado"},
    {"No such device", "no existe el dispositivo"},
    {"Operation not permitted", "operación no permitida"},
    {"Disk quota exceeded", "se excedió la cuota de disco"},
    {"Input/output error", "error de entrada o salida"},
};
} // namespace

QString Detalle_espanol(const QString& detalle)
{
    // Each entry pairs the fragment's offset in the text with its translation.
    QList<std::pair<qsizetype, QString>> halladas;
    for (const Fragmento& f : FRAGMENTOS) {
        const qsizetype donde = detalle.indexOf(QLatin1String(f.ingles), 0, Qt::CaseInsensitive);
        if (donde < 0)
            continue;
        const QString espanol = QString::fromUtf8(f.espanol);
        // Several fragments share one translation, such as "Connection timed out" and "timeout
        // expired"; it is said once, at the offset of whichever comes first in the table.
        if (std::none_of(halladas.cbegin(), halladas.cend(), [&](const auto& h) { return h.second == espanol; }))
            halladas.append({donde, espanol});
    }
    if (halladas.isEmpty())
        return detalle;
    // Table order is not text order. In "timeout expired; Connection refused" the refusal is found
    // first, at 17, and the timeout later, at 0; sorting puts the timeout first. No fragment
    // begins with another, so two entries cannot share an offset.
    std::sort(halladas.begin(), halladas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList textos;
    for (const auto& h : halladas)
        textos << h.second;
    // Trimming drops a closing line break, which would otherwise push the bracket onto a line of
    // its own.
    return textos.join(QStringLiteral("; ")) + QStringLiteral(" (") + detalle.trimmed() + QLatin1Char(')');
}
