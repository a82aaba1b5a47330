// QEV_SYNC run unattended (cron, a till's timer) loads no display library: the program itself,
// started as the README's cron lines start it, is caught in its run (its database connection held
// by a server that never answers) and the libraries mapped into it are read from /proc/<pid>/maps.
#include <gtest/gtest.h>

#include <QFile>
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

// The till's end of day run as cron runs it, and, for the check itself, the window program run
// the same way: the window program links Qt Widgets, so the check must see them in it.
TEST(ConsolaSinVentanas, QEV_SYNC_consola_no_carga_bibliotecas_de_pantalla)
{
    const struct {
        const char* programa;
        bool pantalla;  // display libraries expected in it
    } casos[] = {{"QEV_SYNC", false}, {"QEV_SYNC_ventana", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.programa);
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
        const QByteArray antes = qgetenv("PGSERVICEFILE");
        qputenv("PGSERVICEFILE", QFile::encodeName(servicios.fileName()));
        const auto programa = Lanza_programa(c, carpeta.filePath(QStringLiteral("ajustes")),
                                             carpeta.filePath(QStringLiteral("casa")), QString::fromLatin1(caso.programa));
        qputenv("PGSERVICEFILE", antes);
        ASSERT_TRUE(programa->waitForStarted(30000));

        // Connected: the program is in its run, past its start, its database layer at work.
        const bool conectado = mudo.waitForNewConnection(120000);
        const QSet<QString> bibliotecas = Bibliotecas(programa->processId());
        programa->kill();
        programa->waitForFinished(30000);
        ASSERT_TRUE(conectado) << programa->readAllStandardError().toStdString();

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
        if (caso.pantalla)
            EXPECT_TRUE(pantalla.join(QLatin1Char(' ')).contains(QLatin1String("libQt6Widgets.so")));
        else
            EXPECT_EQ(pantalla, QStringList());
    }
}

} // namespace prueba_Consola_sin_ventanas
