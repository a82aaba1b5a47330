#pragma once
// What every step of a synchroniser run shares: the run log QEV_SYNC.Bit, the progress (a bar in
// the window, "[n/N]" on the console), the database's messages written as error lines, and the
// run's outcome as an exit status.
#include <QFile>
#include <QList>
#include <QString>
#include <functional>

// Exit statuses of a run.
enum Estado_sync {
    SYNC_HECHO = 0,      // done
    SYNC_PARAMETROS = 1, // bad argument or settings
    SYNC_FALLA = 2,      // a set or a transfer failed; the others were done
    SYNC_SIN_BASE = 3,   // no database
    SYNC_EN_ESPERA = 4,  // an earlier end of day of the till still waits for the centre to post it
};

// The size past which the next run moves the log aside (Abre_Bitacora): some thousands of runs.
inline constexpr qint64 BITACORA_MAXIMA = 1024 * 1024;

// One message of the database: its SQLSTATE, its text, and whether it was only a notice.
struct Error_sync {
    QString estado;
    QString mensaje;
    bool aviso = false;
    QString contexto; // where it happened ("COPY pv_banco, line 3, ...")
    QString detalle;  // the server's detail: the key or the row it refused ("Key (...)=(...) ...")
    QString origen;   // the server's function that raised it: "exec_stmt_raise" for a routine's own RAISE
};

class Corrida_sync {
public:
    // The log's lines also go to the standard output (errors to the standard error) on the console.
    explicit Corrida_sync(bool consola = false);
    ~Corrida_sync();

    // Opens the log for appending when `activa`, owner-only; a log larger than BITACORA_MAXIMA is
    // first moved to <log>.1. A log that cannot be opened is said once on the standard error and
    // the run goes on without it.
    void Abre_Bitacora(bool activa, const QString& ruta);
    void Cierra_Bitacora();
    // "YYYY-MM-DD HH:MM:SS" and one blank (seven when indented) before the text, CR LF after it.
    void Escribe_Bitacora(const QString& texto, bool indentado = true);
    // One error line a message: "     ERROR - No: <SQLSTATE>, Description: <message>" ("AVISO"
    // for a notice).
    void Registra_Errores(const QList<Error_sync>& errores);
    // A failure of a set or a transfer: an indented log line, the standard error on the console,
    // the message kept for the window's status line, and the run's status at least 2.
    void Falla(const QString& mensaje, Estado_sync estado = SYNC_FALLA);

    // A new range 0..`maximo`, the value at 0.
    void Fija_progreso(int maximo);
    void Avanza_Progreso();
    // The value itself, within the range (the transport's bar jumps and cycles).
    void Fija_valor(int valor);
    int progreso() const { return valor; }
    int maximoProgreso() const { return maximo; }
    // The window's bar follows the progress through this.
    std::function<void(int valor, int maximo)> alProgreso;

    Estado_sync estado() const { return resultado; }
    const QStringList& fallas() const { return mensajes; }
    bool consola() const { return enConsola; }

private:
    bool enConsola;
    QFile bitacora;
    int valor = 0;
    int maximo = 0;
    Estado_sync resultado = SYNC_HECHO;
    QStringList mensajes;
};

// The error line of one message, as the log writes it (without date and indent).
QString Linea_error(const Error_sync& error);
