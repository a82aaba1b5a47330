/*
 * Carries the log, the progress and the outcome of a run in one object that its steps share.
 * Escribe_Bitacora is where log lines are written; Registra_Errores and Falla print an error to
 * the standard error first and then write through it with the console echo switched off, so the
 * line is not shown twice. Falla alone changes the outcome, and it keeps its messages in order.
 * Without an open log the same calls still serve the console, the progress and the outcome.
 */
#include "Util_Sync.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>

#include "Detalle_espanol.h"

Corrida_sync::Corrida_sync(bool consola) : enConsola(consola) {}

Corrida_sync::~Corrida_sync()
{
    Cierra_Bitacora();
}

void Corrida_sync::Abre_Bitacora(bool activa, const QString& ruta)
{
    // Closing first lets the same object be opened again on another path; with `activa` false it
    // is left closed and later lines reach the console at most.
    Cierra_Bitacora();
    if (!activa)
        return;
    // The log names the sets, machines and the database's errors: only its user reads it, also a
    // log an earlier version left open to all.
    const QFileDevice::Permissions privado = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A log past its limit is kept as <log>.1 (the one before it goes) and a new one begun, so
    // that a run every day never fills the disk.
    const QString anterior = ruta + QStringLiteral(".1");
    // A missing log has size 0 and is not moved. The rename does not replace an existing file, so
    // the older copy goes first; if the rename fails, lines go on being added to the same log.
    if (QFileInfo(ruta).size() > BITACORA_MAXIMA) {
        QFile::remove(anterior);
        if (QFile::rename(ruta, anterior))
            QFile::setPermissions(anterior, privado);
    }
    bitacora.setFileName(ruta);
    // The permissions given to open count only for a file it creates; setPermissions covers one
    // that already existed. If either fails the log stays closed.
    if (!bitacora.open(QIODevice::WriteOnly | QIODevice::Append, privado) || !bitacora.setPermissions(privado)) {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QStringLiteral("No se puede escribir la bitácora ") + ruta + QStringLiteral(": ")
                                    + Detalle_espanol(bitacora.errorString())));
        bitacora.close();
    }
}

void Corrida_sync::Cierra_Bitacora()
{
    if (bitacora.isOpen())
        bitacora.close();
}

void Corrida_sync::Escribe_Bitacora(const QString& texto, bool indentado)
{
    if (enConsola)
        std::printf("%s\n", qUtf8Printable(texto));
    if (!bitacora.isOpen())
        return;
    const QString linea = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        + QString(indentado ? 7 : 1, QLatin1Char(' ')) + texto + QStringLiteral("\r\n");
    bitacora.write(linea.toUtf8());
    // Each line is handed to the system at once, so a run that ends abruptly leaves its last line
    // in the file.
    bitacora.flush();
}

QString Linea_error(const Error_sync& error)
{
    return QStringLiteral("     ") + (error.aviso ? QStringLiteral("AVISO") : QStringLiteral("ERROR"))
        + QStringLiteral(" - Código: ") + error.estado + QStringLiteral(", Descripción: ") + error.mensaje;
}

void Corrida_sync::Registra_Errores(const QList<Error_sync>& errores)
{
    for (const Error_sync& error : errores) {
        if (enConsola && !error.aviso)
            std::fprintf(stderr, "%s\n", qUtf8Printable(Linea_error(error)));
        const bool antes = enConsola;
        // An error has just gone to the standard error, so its echo is off for this one line; a
        // notice keeps the echo and goes to the standard output.
        enConsola = enConsola && error.aviso;
        Escribe_Bitacora(Linea_error(error));
        enConsola = antes;
    }
}

void Corrida_sync::Falla(const QString& mensaje, Estado_sync estado)
{
    if (enConsola)
        std::fprintf(stderr, "%s\n", qUtf8Printable(mensaje));
    const bool antes = enConsola;
    enConsola = false;
    Escribe_Bitacora(mensaje);
    enConsola = antes;
    mensajes << mensaje;
    // The status only rises: after SYNC_SIN_BASE (3), a later SYNC_FALLA (2) leaves it at 3.
    if (estado > resultado)
        resultado = estado;
}

void Corrida_sync::Fija_progreso(int nuevoMaximo)
{
    valor = 0;
    maximo = nuevoMaximo;
    if (alProgreso)
        alProgreso(valor, maximo);
}

void Corrida_sync::Avanza_Progreso()
{
    Fija_valor(valor + 1);
}

void Corrida_sync::Fija_valor(int nuevo)
{
    // Steps past the end stay at the end: with a maximum of 16, a 17th advance still gives 16.
    // Before any range is set the maximum is 0, and so is the value.
    valor = qBound(0, nuevo, maximo);
    if (enConsola) {
        std::printf("[%d/%d]\n", valor, maximo);
        std::fflush(stdout);
    }
    if (alProgreso)
        alProgreso(valor, maximo);
}
