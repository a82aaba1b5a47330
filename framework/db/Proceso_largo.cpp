#include "Proceso_largo.h"

#include <QDateTime>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>

#include "Sesion.h"

const QString MENSAJE_CANCELADO = QStringLiteral("Se canceló el proceso a solicitud del usuario");

namespace {

Proceso_largo* procesoActual = nullptr;
Presenta_proceso presentacion = nullptr;

// How long an answer is awaited before the event loop runs meanwhile.
constexpr qint64 PARPADEO_MS = 50;

} // namespace

QString Tiempo_proceso(qint64 milisegundos)
{
    const qint64 s = milisegundos / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// RAISE NOTICE ... USING ERRCODE = 'QP000'; such notices are never shown as messages.
QString Paso_proceso()
{
    const QList<ErrorBD>& errores = sesion().errores;
    for (qsizetype i = errores.size() - 1; i >= 0; --i)
        if (errores.at(i).sqlstate == QLatin1String("QP000"))
            return errores.at(i).mensaje;
    return QString();
}

void Define_presentacion_proceso(Presenta_proceso presenta)
{
    presentacion = presenta;
}

Proceso_largo::Proceso_largo(const QString& titulo)
    : titulo_(titulo)
    , inicio_(QDateTime::currentMSecsSinceEpoch())
    , anterior_(procesoActual)
{
    procesoActual = this;
}

Proceso_largo::~Proceso_largo()
{
    procesoActual = anterior_;
}

Proceso_largo* Proceso_largo::actual()
{
    return procesoActual;
}

PGresult* Proceso_largo::siguienteResultado(PGconn* conexion)
{
    espera(conexion, true);
    espera(conexion, false);
    return PQgetResult(conexion);
}

void Proceso_largo::espera(PGconn* conexion, bool escritura)
{
    // Done when everything queued went out (writing), or when a whole result is in (reading); a
    // connection that fails is done too: PQgetResult then tells what happened.
    const auto listo = [conexion, escritura] {
        if (escritura)
            return PQflush(conexion) != 1;
        return PQconsumeInput(conexion) == 0 || PQisBusy(conexion) == 0;
    };
    if (listo())
        return;
    // An answer that comes within a blink is awaited without the event loop: a short statement
    // does not make the windows repaint (nor timers fire) in the middle of the caller's work.
    if (!escritura && PQsocket(conexion) >= 0) {
        const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
        const qint64 hasta = ahora + qBound<qint64>(0, retraso_ - (ahora - inicio_), PARPADEO_MS);
        for (qint64 resta = hasta - ahora; resta > 0; resta = hasta - QDateTime::currentMSecsSinceEpoch()) {
            pollfd socket{PQsocket(conexion), POLLIN, 0};
            if (::poll(&socket, 1, static_cast<int>(resta)) <= 0)
                break;
            if (listo())
                return;
        }
    }
    QEventLoop bucle;
    bool terminado = false;
    QSocketNotifier aviso(static_cast<qintptr>(PQsocket(conexion)),
                          escritura ? QSocketNotifier::Write : QSocketNotifier::Read);
    QObject::connect(&aviso, &QSocketNotifier::activated, &bucle, [&] {
        if (terminado || !listo()) {
            if (dialogo_)
                dialogo_->actualiza();
            return;
        }
        terminado = true;
        aviso.setEnabled(false);
        if (dialogo_)
            dialogo_->termina();
        bucle.quit();
    });
    QTimer reloj;
    reloj.setSingleShot(true);
    QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] { muestraDialogo(conexion, terminado); });
    reloj.start(static_cast<int>(qMax<qint64>(0, retraso_ - (QDateTime::currentMSecsSinceEpoch() - inicio_))));
    // User input waits until the statement ends, but for the dialog's own (it runs its own loop).
    if (!terminado)
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
}

void Proceso_largo::muestraDialogo(PGconn* conexion, bool& terminado)
{
    if (terminado || dialogo_ || !presentacion)
        return;
    presentacion(titulo_, inicio_, [this, conexion] {
        cancelado_ = true;
        if (PGcancel* cancelacion = PQgetCancel(conexion)) {
            char error[256];
            PQcancel(cancelacion, error, sizeof error);
            PQfreeCancel(cancelacion);
        }
    }, dialogo_);
    dialogo_ = nullptr;
}
