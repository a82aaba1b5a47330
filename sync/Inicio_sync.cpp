/*
 * Turns the command line, the environment and a handed-over login into a decision: refuse, leave
 * the run to a window, or run a mode unattended. The check of folder and arguments yields an exit
 * status or -1; the mode it stores then steers the choice of window and the unattended run, which
 * fills a Contexto_sync and passes it to Ejecuta_sync.
 */
#include "Inicio_sync.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Ejecucion_sync.h"
#include "Programa.h"
#include "Util_Sync.h"

int Revisa_inicio_sync(int argc, char** argv, Argumentos_sync& argumentos)
{
    // A program folder others can change may hold their code, which Qt would load: refused before
    // the application object exists.
    const QString insegura = Carpeta_insegura();
    if (!insegura.isEmpty()) {
        std::fprintf(stderr, "%s\n", Mensaje_carpeta_insegura(insegura).toLocal8Bit().constData());
        return SYNC_PARAMETROS;
    }
    bool malo = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        // The mode is taken once: in "1 2" the 2 finds modo already set and counts as a bad
        // argument, like any other text. --consola may stand before or after the mode.
        if (a == "--consola")
            argumentos.consola = true;
        else if (argumentos.modo == 0 && (a == "1" || a == "2" || a == "3" || a == "4"))
            argumentos.modo = a.toInt();
        else
            malo = true;
    }
    if (malo || (argumentos.consola && argumentos.modo == 0)) {
        std::fprintf(stderr, "%s\n",
                     "El parámetro enviado debe ser 1, 2, 3 o 4 (el modo), seguido o no de --consola; NO podra "
                     "ejecutar el programa con algún otro parametro");
        return SYNC_PARAMETROS;
    }
    return -1;
}

bool Sin_ventana(const Argumentos_sync& argumentos)
{
    if (argumentos.modo == 0)
        return false;
    if (argumentos.consola)
        return true;
    // Qt's platform by its name, without its options ("offscreen:configfile=...").
    QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (const qsizetype opciones = plataforma.indexOf(':'); opciones >= 0)
        plataforma.truncate(opciones);
    if (!plataforma.isEmpty())
        return plataforma == "offscreen" || plataforma == "minimal";
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void Toma_login_sync(QString& usuario, QString& contrasena)
{
    if (char* externo = std::getenv("QEV_LOGIN")) {
        const QString texto = QString::fromUtf8(externo);
        std::memset(externo, 0, std::strlen(externo));
        qunsetenv("QEV_LOGIN");
        const int barra = texto.indexOf(QLatin1Char('/'));
        // Split at the first slash, so the password may hold more of them: "ana/x/y" gives ana and
        // x/y. Without a slash, or with nothing before it, both outputs stay as they were.
        if (barra > 0) {
            usuario = texto.left(barra);
            contrasena = texto.mid(barra + 1);
        }
    }
}

int Corre_sin_ventana(int argc, char** argv, int modo, const QString& usuario, const QString& contrasena)
{
    QCoreApplication aplicacion(argc, argv);
    Contexto_sync c;
    c.modo = modo;
    c.par = Lee_par(modo);
    c.bitacora = Lee_bitacora();
    c.maquina = Nombre_PC();
    // The password goes with the user it was handed over for: when the settings name another user,
    // contrasena stays empty and the connection falls back on ~/.pgpass.
    if (c.par.usr_name.isEmpty() || c.par.usr_name == usuario) {
        c.par.usr_name = c.par.usr_name.isEmpty() ? usuario : c.par.usr_name;
        c.contrasena = contrasena;
    }
    Corrida_sync corrida(true);
    return Ejecuta_sync(c, corrida);
}
