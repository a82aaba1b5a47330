#include "Proceso_largo.h"

#include <QDateTime>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

#include <poll.h>

#include "Interaccion.h"
#include "Sesion.h"

const QString MENSAJE_CANCELADO = QStringLiteral("Se canceló el proceso a solicitud del usuario");

namespace {

Proceso_largo* procesoActual = nullptr;

// How long an answer is awaited before the event loop runs meanwhile.
constexpr qint64 PARPADEO_MS = 50;

QString Tiempo(qint64 milisegundos)
{
    const qint64 s = milisegundos / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The last step a routine announced (RAISE NOTICE ... USING ERRCODE = 'QP000'); such notices are
// never shown as messages.
QString Paso_actual()
{
    const QList<ErrorBD>& errores = sesion().errores;
    for (qsizetype i = errores.size() - 1; i >= 0; --i)
        if (errores.at(i).sqlstate == QLatin1String("QP000"))
            return errores.at(i).mensaje;
    return QString();
}

} // namespace

// Closed only by the end of the statement: Esc and the close box leave the run going.
class DialogoProceso : public QDialog {
public:
    DialogoProceso(const QString& titulo, qint64 inicio, const std::function<void()>& cancela)
        : QDialog(sesion().formaPrincipal)
        , inicio_(inicio)
    {
        setWindowTitle(titulo);
        setModal(true);
        auto* capa = new QVBoxLayout(this);
        auto* nombre = new QLabel(titulo, this);
        nombre->setObjectName(QStringLiteral("titulo"));
        paso_ = new QLabel(this);
        paso_->setObjectName(QStringLiteral("paso"));
        tiempo_ = new QLabel(this);
        tiempo_->setObjectName(QStringLiteral("tiempo"));
        cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
        cancelar_->setObjectName(QStringLiteral("Cancelar"));
        capa->addWidget(nombre);
        capa->addWidget(paso_);
        capa->addWidget(tiempo_);
        capa->addWidget(cancelar_, 0, Qt::AlignHCenter);
        connect(cancelar_, &QPushButton::clicked, this, [this, cancela] {
            cancelar_->setEnabled(false);
            cancela();
        });
        auto* reloj = new QTimer(this);
        connect(reloj, &QTimer::timeout, this, &DialogoProceso::actualiza);
        reloj->start(250);
        actualiza();
    }
    void actualiza()
    {
        const QString paso = Paso_actual();
        if (!paso.isEmpty())
            paso_->setText(QStringLiteral("Paso ") + paso);
        tiempo_->setText(Tiempo(QDateTime::currentMSecsSinceEpoch() - inicio_));
    }
    void termina() { QDialog::done(QDialog::Accepted); }
    void reject() override {}

private:
    qint64 inicio_;
    QLabel* paso_ = nullptr;
    QLabel* tiempo_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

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
    if (terminado || dialogo_)
        return;
    DialogoProceso dialogo(titulo_, inicio_, [this, conexion] {
        cancelado_ = true;
        if (PGcancel* cancelacion = PQgetCancel(conexion)) {
            char error[256];
            PQcancel(cancelacion, error, sizeof error);
            PQfreeCancel(cancelacion);
        }
    });
    dialogo_ = &dialogo;
    interaccion().ejecutaModal(dialogo);
    dialogo_ = nullptr;
}
