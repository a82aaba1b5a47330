/*
 * Runs a test program inside a private environment and returns its exit code. Ejecuta_pruebas sets
 * the environment variables, creates the application, installs the responder and then reads the
 * arguments GoogleTest leaves. Naming a source file turns into a GoogleTest filter; otherwise a
 * listener resets the shared state (session, responder, program definition, databases) whenever
 * consecutive suites come from different files.
 */
#include "Ejecucion_pruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Programa.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace {

class EntornoBD : public ::testing::Environment {
public:
    void TearDown() override { BaseDatosPrueba::limpiaSiExiste(); }
};

void Define_programa_prueba()
{
    Define_programa(QStringLiteral("QEV_PRUEBA"), QStringLiteral("Pruebas"));
}

// Whether a test's file (as the compiler named it: absolute, or relative through ccache) is the
// source file `fuente`, given relative to the checkout.
bool Es_fuente(const char* archivo, const std::string& fuente)
{
    const std::string ruta = archivo ? archivo : "";
    if (ruta == fuente)
        return true;
    // The size check keeps the subtractions from wrapping, and the slash demands a whole path
    // component: for "bd/A.cpp", "/x/bd/A.cpp" matches but "/x/abd/A.cpp" does not.
    return ruta.size() > fuente.size() && ruta.compare(ruta.size() - fuente.size(), fuente.size(), fuente) == 0
        && ruta[ruta.size() - fuente.size() - 1] == '/';
}

// Between the tests of two source files, what a new process would give the next one.
class CambioFuente : public ::testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override
    {
        // A suite without tests has no first test to ask for its file.
        if (suite.total_test_count() == 0)
            return;
        const std::string archivo = suite.GetTestInfo(0)->file() ? suite.GetTestInfo(0)->file() : "";
        // Empty before the first suite, so nothing is reset then.
        if (!anterior_.empty() && archivo != anterior_) {
            sesion().reinicia();
            guion().limpia();
            Define_programa_prueba();
            BaseDatosPrueba::descarta();
        }
        anterior_ = archivo;
    }

private:
    std::string anterior_;
};

// Narrows the run to the tests of one source file; false when the file has none (a wrong name).
bool Filtra_fuente(const std::string& fuente)
{
    std::string filtro;
    const ::testing::UnitTest* unidad = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unidad->total_test_suite_count(); ++i) {
        const ::testing::TestSuite* suite = unidad->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const ::testing::TestInfo* prueba = suite->GetTestInfo(j);
            if (!Es_fuente(prueba->file(), fuente))
                continue;
            if (!filtro.empty())
                filtro += ':';
            // Builds "Suite.Prueba" names joined by colons, such as "A.x:A.y".
            filtro += std::string(suite->name()) + '.' + prueba->name();
        }
    }
    if (filtro.empty())
        return false;
    // Set after InitGoogleTest, so it replaces any filter given on the command line.
    GTEST_FLAG_SET(filter, filtro);
    return true;
}


} // namespace

int Ejecuta_pruebas(int& argc, char** argv, const std::function<std::unique_ptr<QCoreApplication>(int&, char**)>& aplicacion)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, hence destroyed after it: the folder outlasts everything
    // that uses it.
    QTemporaryDir carpeta;
    qputenv("QEV_HOME", QFile::encodeName(carpeta.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta.path() + QStringLiteral("/config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(carpeta.path() + QStringLiteral("/state")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(carpeta.path() + QStringLiteral("/runtime")));
    QDir().mkpath(carpeta.path() + QStringLiteral("/runtime"));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(carpeta.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The variables above must be set by now, because Qt picks its platform while the application
    // is constructed.
    const std::unique_ptr<QCoreApplication> programa = aplicacion(argc, argv);
    QCoreApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Guatemala));
    Define_programa_prueba();
    // Comes after the application is made, so a responder installed by `aplicacion` is the one
    // guion() returns here.
    instalaInteraccion(&guion());
    ::testing::InitGoogleTest(&argc, argv);

    constexpr const char* opcion = "--fuente=";
    std::string fuente;
    // InitGoogleTest has already removed its own flags, so anything left is this option or a
    // mistake, which ends with 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], opcion, std::strlen(opcion)) == 0) {
            fuente = argv[i] + std::strlen(opcion);
        } else {
            std::cerr << argv[0] << ": opción desconocida: " << argv[i] << '\n';
            return 2;
        }
    }
    if (!fuente.empty() && !Filtra_fuente(fuente)) {
        std::cerr << argv[0] << ": ninguna prueba está definida en " << fuente << '\n';
        return 1;
    }

    ::testing::AddGlobalTestEnvironment(new EntornoBD);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CambioFuente);
    // GoogleTest owns the environment and the listener added above and deletes them itself.
    return RUN_ALL_TESTS();
}
