// The main of every test program: headless Qt, a private program folder and settings store,
// the scripted responder, the login loop of a lost connection as the programs have it, and the
// throwaway databases dropped at the end.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Inicio_sistema.h"
#include "Reporta_errores.h"
#include "RespuestasGuionadas.h"

namespace {
class EntornoBD : public ::testing::Environment {
public:
    void TearDown() override { BaseDatosPrueba::limpiaSiExiste(); }
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir carpeta;
    qputenv("QEV_HOME", QFile::encodeName(carpeta.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta.path() + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(carpeta.path() + QStringLiteral("/runtime")));
    QDir().mkpath(carpeta.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(carpeta.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Guatemala));
    Define_programa(QStringLiteral("QEV_PRUEBA"), QStringLiteral("Pruebas"));
    instalaInteraccion(&guion());
    Define_reconexion(Conecta_usuario);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EntornoBD);
    return RUN_ALL_TESTS();
}
