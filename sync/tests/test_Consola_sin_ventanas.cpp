// QEV_SYNC run unattended (cron, a till's timer) loads no display library: the program itself,
// started as the README's cron lines start it, is caught in its run (its database connection held
// by a server that never answers) and the libraries mapped into it are read from /proc/<pid>/maps.
// Asked for a window, the same program runs its window program in its place.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "Impresion_prueba.h"
#include "Programa_sync_prueba.h"

namespace prueba_Consola_sin_ventanas {

namespace {
// The libraries of a display: Qt's widgets and GUI, and the X, Wayland and OpenGL ones under them.
const QRegularExpression PANTALLA(
    QStringLiteral("/lib(Qt6(Widgets|Gui|OpenGL|XcbQpa|WaylandClient)|X11|xcb|GL|EGL|GLX|OpenGL|wayland|xkbcommon)[^/]*\\.so"));

// The shared libraries mapped into a running process.
QSet<QString> Bibliotecas(qint64 pid)
{
    QSet<QString> bibliotecas;
    QFile mapas(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!mapas.open(QIODevice::ReadOnly))
        return bibliotecas;
    for (const QByteArray& linea : mapas.readAll().split('\n')) {
        const QString ruta = QString::fromLocal8Bit(linea).section(QLatin1Char(' '), -1);
        if (ruta.contains(QLatin1String(".so")))
            bibliotecas << ruta;
    }
    return bibliotecas;
}
} // namespace

// Qt's platform of a display in tests: a VNC server on a free port of this machine.
QString Pantalla_vnc()
{
    QTcpServer libre;
    return libre.listen(QHostAddress::LocalHost) ? QStringLiteral("vnc:port=%1").arg(libre.serverPort()) : QString();
}

// The till's end of day as cron runs it ("QEV_SYNC 3 --consola"); and, for the check itself, the
// window program run the same way, and the program run with a display, which runs the window
// program in its place: both have Qt Widgets, and the check must see them.
TEST(ConsolaSinVentanas, QEV_SYNC_consola_no_carga_bibliotecas_de_pantalla)
{
    const struct {
        const char* programa;
        bool consola;           // with --consola
        const char* plataforma; // Qt's; "vnc": a display
        const char* ejecuta;    // the executable the process runs once in its run
    } casos[] = {
        {"QEV_SYNC", true, "offscreen", "QEV_SYNC"},
        // No display either: the offscreen platform with its options.
        {"QEV_SYNC", false, "offscreen:size=1024x768", "QEV_SYNC"},
        {"QEV_SYNC_ventana", true, "offscreen", "QEV_SYNC_ventana"},
        {"QEV_SYNC", false, "vnc", "QEV_SYNC_ventana"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.programa) + (caso.consola ? " --consola " : " ") + caso.plataforma);
        QTemporaryDir carpeta;
        ASSERT_TRUE(carpeta.isValid());
        // A database server that takes the connection and never answers: the run waits there.
        QTcpServer mudo;
        ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
        QFile servicios(carpeta.filePath(QStringLiteral("pg_service.conf")));
        ASSERT_TRUE(servicios.open(QIODevice::WriteOnly));
        servicios.write(QStringLiteral("[MUDO]\nhost=127.0.0.1\nport=%1\ndbname=qev_pv\n").arg(mudo.serverPort()).toUtf8());
        servicios.close();

        Contexto_sync c;
        c.modo = 3;
        c.maquina = QStringLiteral("CAJA01");
        c.par.dsn = QStringLiteral("MUDO");
        c.par.usr_name = QStringLiteral("cajero");
        c.par.path_ref = carpeta.filePath(QStringLiteral("proceso")) + QLatin1Char('/');
        Arranque_sync arranque;
        arranque.programa = QString::fromLatin1(caso.programa);
        if (!caso.consola)
            arranque.argumentos = QStringList{QString::number(c.modo)};
        arranque.plataforma = caso.plataforma == std::string("vnc") ? Pantalla_vnc() : QString::fromLatin1(caso.plataforma);
        ASSERT_FALSE(arranque.plataforma.isEmpty());
        const QByteArray antes = qgetenv("PGSERVICEFILE");
        qputenv("PGSERVICEFILE", QFile::encodeName(servicios.fileName()));
        const auto programa = Lanza_programa(c, carpeta.filePath(QStringLiteral("ajustes")),
                                             carpeta.filePath(QStringLiteral("casa")), arranque);
        qputenv("PGSERVICEFILE", antes);
        ASSERT_TRUE(programa->waitForStarted(30000));

        // Connected: the program is in its run, past its start, its database layer at work.
        const bool conectado = mudo.waitForNewConnection(120000);
        const QString ejecuta = QFileInfo(QStringLiteral("/proc/%1/exe").arg(programa->processId())).symLinkTarget();
        const QSet<QString> bibliotecas = Bibliotecas(programa->processId());
        programa->kill();
        programa->waitForFinished(30000);
        ASSERT_TRUE(conectado) << programa->readAllStandardError().toStdString();
        EXPECT_EQ(QFileInfo(ejecuta).fileName(), QString::fromLatin1(caso.ejecuta));

        // The maps were read: Qt Core and libpq are in them.
        const auto cargada = [&](const QString& nombre) {
            for (const QString& b : bibliotecas)
                if (b.contains(nombre))
                    return true;
            return false;
        };
        EXPECT_TRUE(cargada(QStringLiteral("/libQt6Core.so")));
        EXPECT_TRUE(cargada(QStringLiteral("/libpq.so")));
        QStringList pantalla;
        for (const QString& b : bibliotecas)
            if (PANTALLA.match(b).hasMatch())
                pantalla << b;
        pantalla.sort();
        if (caso.ejecuta == std::string("QEV_SYNC"))
            EXPECT_EQ(pantalla, QStringList());
        else
            EXPECT_TRUE(cargada(QStringLiteral("/libQt6Widgets.so")) && cargada(QStringLiteral("/libQt6Gui.so")))
                << pantalla.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace prueba_Consola_sin_ventanas
