// The private folder for files taken from the database: only a folder of the user's own, closed
// to others, and never a shared folder as a fallback.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <iostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BaseDatosPrueba.h"
#include "Programa.h"
#include "RespuestasGuionadas.h"
#include "Impresion_prueba.h"

namespace prueba_Directorio_privado {


namespace {

const QString SIN_CARPETA = QStringLiteral("No hay una carpeta privada utilizable para los archivos tomados de la base de datos");

mode_t Modo(const QString& ruta)
{
    struct stat datos {};
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 ? (datos.st_mode & 07777) : 0;
}

bool Cambia_dueno(const QString& ruta)
{
    // Another user's: only root can give a folder away.
    return ::lchown(QFile::encodeName(ruta).constData(), 65534, 65534) == 0;
}

class DirectorioPrivado : public PruebaSesion {
protected:
    void SetUp() override
    {
        PruebaSesion::SetUp();
        ASSERT_TRUE(temporal.isValid());
        anterior = qgetenv("XDG_RUNTIME_DIR");
        anteriorTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        runtime = temporal.path() + QStringLiteral("/runtime");
        ASSERT_TRUE(QDir().mkdir(runtime));
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    void TearDown() override
    {
        if (anterior.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", anterior);
        if (anteriorTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", anteriorTmp);
        PruebaSesion::TearDown();
    }

    QTemporaryDir temporal;
    QByteArray anterior, anteriorTmp;
    QString runtime;
};

} // namespace

TEST_F(DirectorioPrivado, SeCreaSoloParaElUsuario)
{
    EXPECT_EQ(Directorio_Windows(), runtime + QStringLiteral("/QEV/"));
    EXPECT_EQ(Modo(runtime + QStringLiteral("/QEV")), 0700u);
    // One left open to others is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime + QStringLiteral("/QEV")).constData(), 0777), 0);
    EXPECT_EQ(Directorio_Windows(), runtime + QStringLiteral("/QEV/"));
    EXPECT_EQ(Modo(runtime + QStringLiteral("/QEV")), 0700u);
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(DirectorioPrivado, NingunaCarpetaAjenaNiCompartida)
{
    const QString qev = runtime + QStringLiteral("/QEV");
    const QString otra = temporal.path() + QStringLiteral("/otra");
    ASSERT_TRUE(QDir().mkdir(otra));
    ASSERT_EQ(::chmod(QFile::encodeName(otra).constData(), 0755), 0);
    struct Caso {
        const char* nombre;
        std::function<bool()> prepara;   // False: the case cannot be set up by this user
    };
    const QList<Caso> casos = {
        {"un enlace en lugar de la carpeta", [&] { return QFile::link(otra, qev); }},
        {"la carpeta es de otro usuario", [&] { return QDir().mkdir(qev) && Cambia_dueno(qev); }},
        // Without XDG_RUNTIME_DIR Qt takes runtime-<user> of the temporary folder, and gives
        // nothing when that is not a folder of the user's own: the shared folder itself is no
        // place to fall back to.
        {"sin carpeta de ejecución utilizable", [&] {
             qunsetenv("XDG_RUNTIME_DIR");
             QFile archivo(QDir::tempPath() + QStringLiteral("/runtime-") + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
             return archivo.open(QIODevice::WriteOnly);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion().limpia();
        if (!c.prepara()) {
            std::cout << "[ SKIPPED  ] " << c.nombre << " (needs another user)\n";
        } else {
            EXPECT_EQ(Directorio_Windows(), QString());
            ASSERT_EQ(guion().textos().size(), 1);
            EXPECT_TRUE(guion().textos().first().startsWith(SIN_CARPETA)) << guion().textos().first().toStdString();
            EXPECT_EQ(Modo(otra), 0755u);
            EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/QEV")));
        }
        // Back to a clean runtime folder of the user's own for the next case.
        ::lchown(QFile::encodeName(runtime).constData(), ::geteuid(), ::getegid());
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        ::chmod(QFile::encodeName(otra).constData(), 0755);
        QFile::remove(qev);
        QDir(qev).removeRecursively();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    EXPECT_EQ(Directorio_Windows(), runtime + QStringLiteral("/QEV/"));
}

} // namespace prueba_Directorio_privado
