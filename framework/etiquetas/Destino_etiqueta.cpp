/*
 * Sends the bytes of a label job to a file, a device, a serial port or a CUPS queue, chosen from
 * the text of the destination. Envia_serie and Envia_crudo are the two entries and share the
 * "archivo:" case. Each failure passes through Falla, which shows the message and gives the False
 * that the sender returns, so callers need not report it again.
 */
#include "Destino_etiqueta.h"

#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <memory>

#include "Detalle_espanol.h"
#include "Configuracion_usuario.h"
#include "Mensajes.h"
#include "Servicios.h"

namespace {
const QString ARCHIVO = QStringLiteral("archivo:");
// No port may hold the program for ever: a printer that takes nothing in this time has failed.
constexpr int ESPERA_MS = 30000;

bool Falla(const QString& destino, const QString& causa)
{
    Mensaje_error(QStringLiteral("No se pudo imprimir la etiqueta en ") + destino + QStringLiteral(": ") + causa
                  + QLatin1Char('.'));
    return false;
}

bool Escribe_archivo(const QString& destino, const QString& ruta, const QByteArray& datos, QIODevice::OpenMode modo)
{
    QFile archivo(ruta);
    if (!archivo.open(modo))
        return Falla(destino, Detalle_espanol(archivo.errorString()));
    // QFile buffers what it writes, so a full disk may show up at flush() and not at write().
    if (archivo.write(datos) != datos.size() || !archivo.flush())
        return Falla(destino, Detalle_espanol(archivo.errorString()));
    archivo.close();
    // Closing can fail too, so the error is checked once more before the job counts as sent.
    if (archivo.error() != QFileDevice::NoError)
        return Falla(destino, Detalle_espanol(archivo.errorString()));
    return true;
}

bool Envia_archivo(const QString& destino, const QByteArray& datos)
{
    // Appending keeps the earlier jobs: two labels sent to the same file end up one after the
    // other.
    return Escribe_archivo(destino, destino.mid(ARCHIVO.size()), datos, QIODevice::WriteOnly | QIODevice::Append);
}

bool Envia_dispositivo(const QString& destino, const QByteArray& datos)
{
    // A device must be there; it is never created as a plain file.
    return Escribe_archivo(destino, destino, datos,
                           QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered);
}

bool Envia_cola(const QString& destino, const QByteArray& datos)
{
    QProcess lp;
    // Merged so that what lp writes on its error output can be read below as the cause.
    lp.setProcessChannelMode(QProcess::MergedChannels);
    lp.start(QStringLiteral("lp"), {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("raw"),
                                    QStringLiteral("-d"), destino});
    if (!lp.waitForStarted(ESPERA_MS))
        return Falla(destino, lp.error() == QProcess::FailedToStart
                                  ? QStringLiteral("no se pudo ejecutar el programa lp de CUPS")
                                  : Detalle_espanol(lp.errorString()));
    lp.write(datos);
    // lp reads the job from its standard input and needs the end of it to finish; without this it
    // would wait until the timeout.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(ESPERA_MS)) {
        // Killed and then given up to a second to end, so the process is gone before lp leaves
        // scope.
        lp.kill();
        lp.waitForFinished(1000);
        return Falla(destino, QStringLiteral("la cola de impresión no respondió"));
    }
    // A crash or a nonzero code is a failure. The cause is lp's own text, or its exit code when it
    // printed nothing.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString salida = QString::fromLocal8Bit(lp.readAll()).trimmed();
        return Falla(destino, salida.isEmpty() ? QStringLiteral("lp terminó con el código %1").arg(lp.exitCode()) : salida);
    }
    return true;
}
} // namespace

QString Destino_COM1()
{
    return Lee_config(SECCION_ETIQUETAS, CLAVE_COM1, OMISION_COM1).toString();
}

QString Destino_LPT1()
{
    return Lee_config(SECCION_ETIQUETAS, CLAVE_LPT1, OMISION_LPT1).toString();
}

bool Envia_serie(const QString& destino, const QByteArray& datos)
{
    if (destino.startsWith(ARCHIVO))
        return Envia_archivo(destino, datos);
    // The main window's port; a program without one (a single form under test) uses its own.
    std::unique_ptr<QSerialPort> propio;
    QSerialPort* puerto = servicios().Comm_Ctrl();
    if (!puerto) {
        propio = std::make_unique<QSerialPort>();
        puerto = propio.get();
    }
    // The shared port may be open under another name, and a new name takes effect on opening. It
    // is left closed at the end, so any other user of it must open it again.
    if (puerto->isOpen())
        puerto->close();
    puerto->setPortName(destino);
    if (!puerto->open(QIODevice::WriteOnly))
        return Falla(destino, Detalle_espanol(puerto->errorString()));
    bool escrito = puerto->write(datos) == datos.size();
    // write() may just queue the bytes, so this waits until none are left. The limit applies to
    // each wait, not to the whole job, so a slow printer that keeps taking data does not fail.
    while (escrito && puerto->bytesToWrite() > 0)
        escrito = puerto->waitForBytesWritten(ESPERA_MS);
    // Taken before close(), which resets the error text.
    const QString causa = Detalle_espanol(puerto->errorString());
    puerto->close();
    return escrito ? true : Falla(destino, causa);
}

bool Envia_crudo(const QString& destino, const QByteArray& datos)
{
    if (destino.startsWith(ARCHIVO))
        return Envia_archivo(destino, datos);
    if (destino.startsWith(QLatin1Char('/')))
        return Envia_dispositivo(destino, datos);
    // Checked before the queue case, so lp is never started with a blank printer name.
    if (destino.trimmed().isEmpty())
        return Falla(destino, QStringLiteral("no se indicó la impresora"));
    return Envia_cola(destino, datos);
}
