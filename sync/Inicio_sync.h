#pragma once
// The start of QEV_SYNC, shared by the program (main.cpp, which links no Qt Gui nor Widgets) and its
// window (main_ventana.cpp, QEV_SYNC_ventana beside it, which the program runs in its own place
// when a window is asked for): the arguments, the program folder check, the login handed over and
// the unattended run.
#include <QString>

// QEV_SYNC <1-4> [--consola].
struct Argumentos_sync {
    int modo = 0;        // 0: the window by hand
    bool consola = false;
};

// Checks the program folder and reads the arguments (the program named already). -1 when the program goes on, else
// its exit status after the refusal on the standard error.
int Revisa_inicio_sync(int argc, char** argv, Argumentos_sync& argumentos);

// A mode runs without a window with --consola, or without a display.
bool Sin_ventana(const Argumentos_sync& argumentos);

// A login another program handed over (QEV_LOGIN, "<user>/<password>"); read once and wiped.
void Toma_login_sync(QString& usuario, QString& contrasena);

// One unattended run of the mode with the settings of its section: log lines on the standard
// output, errors on the standard error, progress as "[n/N]". Its exit status.
int Corre_sin_ventana(int argc, char** argv, int modo, const QString& usuario, const QString& contrasena);
