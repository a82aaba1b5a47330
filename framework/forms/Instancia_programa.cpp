#include "Instancia_programa.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>

#include "Programa.h"

namespace {
// A copy on the same computer answers at once.
constexpr int ESPERA_MS = 1000;
} // namespace

void Trae_al_frente(QWidget* ventana)
{
    ventana->setWindowState(ventana->windowState() & ~Qt::WindowMinimized);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

bool Llama_programa(const QString& programa)
{
    const QString enchufe = Enchufe_programa(programa);
    if (enchufe.isEmpty())
        return false;
    // The connection is the request: nothing is read from or written to it.
    QLocalSocket llamada;
    llamada.connectToServer(enchufe);
    if (!llamada.waitForConnected(ESPERA_MS))
        return false;
    llamada.disconnectFromServer();
    return true;
}

void Atiende_llamadas(QWidget* ventana, const QString& programa)
{
    const QString enchufe = Enchufe_programa(programa);
    if (enchufe.isEmpty() || Llama_programa(programa))
        return;
    // Nobody answers: a socket left by a copy that ended abnormally is removed.
    QLocalServer::removeServer(enchufe);
    auto* servidor = new QLocalServer(ventana);
    servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!servidor->listen(enchufe)) {
        delete servidor;
        return;
    }
    QObject::connect(servidor, &QLocalServer::newConnection, ventana, [servidor, destino = QPointer<QWidget>(ventana)] {
        while (QLocalSocket* conexion = servidor->nextPendingConnection()) {
            conexion->disconnectFromServer();
            conexion->deleteLater();
        }
        if (destino)
            Trae_al_frente(destino);
    });
}
