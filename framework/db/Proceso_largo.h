#pragma once
// Long runs that the user may cancel. While a Proceso_largo lives, the executors send without blocking
// and wait for the server with the event loop running on the UI thread (windows repaint and move,
// timers fire; user input waits) once an answer has taken more than a blink (50 ms). When a statement has run for about a second a modal dialog, through
// the Interaccion seam, shows the title, the routine's current step (its notices with SQLSTATE QP000,
// "n/m") and the elapsed time, with "Cancelar", which asks the server to cancel the statement: the
// executor then fails with MENSAJE_CANCELADO and the connection stays usable. The dialog is the
// widgets layer's (Ventanas_programa.h, installed with the program's windows); a program without
// windows waits without one.
//     Proceso_largo proceso(QStringLiteral("Resumen de venta"));
//     if (!sentencia.ejecuta()) return;  // a cancelled run ends here like any other failure

#include <QString>

#include <functional>

#include <libpq-fe.h>

// What shows a run while its statement lasts: its current step and time (actualiza), until the
// statement ends (termina).
class Vista_proceso {
public:
    virtual ~Vista_proceso() = default;
    virtual void actualiza() = 0;
    virtual void termina() = 0;
};
// Shows the run's window modally, with `vista` pointing at it while it is shown; `cancela` asks the
// server to cancel the statement.
using Presenta_proceso = void (*)(const QString& titulo, qint64 inicio, const std::function<void()>& cancela,
                                  Vista_proceso*& vista);
void Define_presentacion_proceso(Presenta_proceso presenta);

class Proceso_largo {
public:
    explicit Proceso_largo(const QString& titulo);
    ~Proceso_largo();
    Proceso_largo(const Proceso_largo&) = delete;
    Proceso_largo& operator=(const Proceso_largo&) = delete;

    // Whether the user pressed "Cancelar" during this run.
    bool cancelado() const { return cancelado_; }
    // Milliseconds a statement runs before the dialog shows (tests shorten it).
    void retraso(int milisegundos) { retraso_ = milisegundos; }

    // The run the executors are inside, or none.
    static Proceso_largo* actual();
    // For the executors, on a connection in non-blocking mode: finishes sending what PQsendQuery*
    // queued and gives the next result once it is there, as PQgetResult does, the event loop running
    // meanwhile.
    PGresult* siguienteResultado(PGconn* conexion);

private:
    void espera(PGconn* conexion, bool escritura);
    void muestraDialogo(PGconn* conexion, bool& terminado);
    QString titulo_;
    bool cancelado_ = false;
    int retraso_ = 1000;
    qint64 inicio_ = 0;
    Vista_proceso* dialogo_ = nullptr;
    Proceso_largo* anterior_ = nullptr;
};

extern const QString MENSAJE_CANCELADO;
// The routine's last announced step (its notice with SQLSTATE QP000), or an empty text.
QString Paso_proceso();
// Hours, minutes and seconds of a run: "hh:mm:ss".
QString Tiempo_proceso(qint64 milisegundos);
