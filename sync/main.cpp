// QEV_SYNC <1-4> [--consola]: one run of that mode, then the program ends with the run's status.
// Without a mode, the window by hand. Without a display, or with --consola, no window: the log
// lines go to the standard output, the errors to the standard error, the progress as "[n/N]".
//
// This program links Qt Core and the database layer only, so an unattended run (cron, a till's
// timer) loads no display library. When a window is asked for, it runs the window program
// QEV_SYNC_ventana of its own folder in its place (same process, arguments and environment).
#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "Inicio_sync.h"
#include "Programa.h"
#include "Util_Sync.h"

int main(int argc, char** argv)
{
    Define_programa(QStringLiteral(QEV_PROGRAMA_TITULO), QStringLiteral(QEV_PROGRAMA_DESCRIPCION));
    Argumentos_sync argumentos;
    if (const int rechazo = Revisa_inicio_sync(argc, argv, argumentos); rechazo >= 0)
        return rechazo;
    if (Sin_ventana(argumentos)) {
        QString usuario, contrasena;
        Toma_login_sync(usuario, contrasena);
        return Corre_sin_ventana(argc, argv, argumentos.modo, usuario, contrasena);
    }
    // The window program beside this one, in the folder checked above; the login handed over in
    // QEV_LOGIN is still in the environment, for it to take.
    const QString carpeta = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    const QByteArray ventana = QFile::encodeName(carpeta + QStringLiteral("/QEV_SYNC_ventana"));
    ::execv(ventana.constData(), argv);
    std::fprintf(stderr, "No se pudo abrir la ventana del sincronizador (%s): %s\n", ventana.constData(),
                 std::strerror(errno));
    return SYNC_PARAMETROS;
}
