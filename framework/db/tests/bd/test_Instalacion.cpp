// What an installed program checks before it trusts its surroundings: a service that would send the
// password to another machine without checking who it is, and a program folder others can change.
// Neither reaches a server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "Conexion.h"
#include "Configuracion_usuario.h"
#include "Programa.h"

namespace prueba_Instalacion {

namespace {

// Services written to a file of the test's own, read as libpq reads them.
class InstalacionServicios : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta_.isValid());
        anterior_ = qgetenv("PGSERVICEFILE");
        archivo_ = carpeta_.filePath(QStringLiteral("pg_service.conf"));
        qputenv("PGSERVICEFILE", QFile::encodeName(archivo_));
    }
    void TearDown() override { qputenv("PGSERVICEFILE", anterior_); }
    void Servicio(const QString& ajustes)
    {
        QFile f(archivo_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[S]\ndbname=qev\n" + ajustes + "\n").toUtf8());
    }

    QTemporaryDir carpeta_;
    QString archivo_;
    QByteArray anterior_;
};

QString Debil(const QString& host, const QString& modo)
{
    return QStringLiteral("El servicio S llega al servidor ") + host + QStringLiteral(" con sslmode=") + modo
        + QStringLiteral(", que no comprueba quién es el servidor; ponga sslmode=verify-full en su pg_service.conf.");
}

} // namespace

TEST_F(InstalacionServicios, CifradoDebilSoloHaciaEsteEquipo)
{
    struct Caso {
        const char* ajustes;
        QString mensaje;   // empty: accepted
    };
    const QList<Caso> casos = {
        {"host=db.example.lan\nsslmode=require", Debil(QStringLiteral("db.example.lan"), QStringLiteral("require"))},
        {"host=db.example.lan", Debil(QStringLiteral("db.example.lan"), QStringLiteral("prefer"))},
        {"host=10.1.2.3\nsslmode=disable", Debil(QStringLiteral("10.1.2.3"), QStringLiteral("disable"))},
        {"host=localhost,db.example.lan\nsslmode=require", Debil(QStringLiteral("db.example.lan"), QStringLiteral("require"))},
        // hostaddr is where libpq goes; the name only names the server.
        {"host=localhost\nhostaddr=10.1.2.3\nsslmode=require", Debil(QStringLiteral("10.1.2.3"), QStringLiteral("require"))},
        {"host=db.example.lan\nhostaddr=127.0.0.1\nsslmode=require", {}},
        {"host=db.example.lan\nsslmode=verify-full", {}},
        {"host=db.example.lan\nsslmode=verify-ca", {}},
        {"host=localhost\nsslmode=require", {}},
        {"host=127.0.0.1\nsslmode=disable", {}},
        {"host=::1", {}},
        {"host=/var/run/postgresql", {}},
        {"port=5432", {}},
    };
    for (const Caso& c : casos) {
        Servicio(QString::fromLatin1(c.ajustes));
        EXPECT_EQ(Revisa_cifrado_servicio(QStringLiteral("S")), c.mensaje) << c.ajustes;
    }
    // A service the file does not have is left to the connection, which names it.
    EXPECT_EQ(Revisa_cifrado_servicio(QStringLiteral("NINGUNO")), QString());
    EXPECT_FALSE(qEnvironmentVariableIsSet("PGSERVICE"));
}

namespace {
bool Modo(const QString& ruta, mode_t modo)
{
    return ::chmod(QFile::encodeName(ruta).constData(), modo) == 0;
}
} // namespace

// The folder a program runs from, what lies in it and the folders above it: changeable by root and
// the user running it only. A temporary folder lies under /tmp, a sticky folder, which is allowed.
TEST(InstalacionCarpeta, SoloRootYElUsuario)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString bin = raiz.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin + QStringLiteral("/platforms")));
    QFile programa(bin + QStringLiteral("/QEV_GN"));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    const QString real = QDir(bin).canonicalPath();
    ASSERT_TRUE(Modo(raiz.path(), 0755) && Modo(bin, 0755) && Modo(bin + QStringLiteral("/platforms"), 0755)
                && Modo(programa.fileName(), 0755));
    EXPECT_EQ(Carpeta_insegura_en(bin), QString());

    struct Caso {
        const char* que;
        QString ruta;
        mode_t modo;
        QString insegura;
    };
    const QList<Caso> casos = {
        {"a folder the group can write, sticky as the old installation's", bin, 01775, real},
        {"a folder anyone can write", bin, 0777, real},
        // An entry inside the folder is named itself, so the administrator knows what to correct.
        {"a program the group can write", programa.fileName(), 0775, real + QStringLiteral("/QEV_GN")},
        {"a plugin folder anyone can write", bin + QStringLiteral("/platforms"), 0777, real + QStringLiteral("/platforms")},
        {"the folder above, writable by the group", raiz.path(), 0775, QDir(raiz.path()).canonicalPath()},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(Modo(c.ruta, c.modo)) << c.que;
        EXPECT_EQ(Carpeta_insegura_en(bin), c.insegura) << c.que;
        ASSERT_TRUE(Modo(c.ruta, 0755)) << c.que;
    }
    EXPECT_EQ(Mensaje_carpeta_insegura(QStringLiteral("/opt/qev/bin")),
              QStringLiteral("La carpeta /opt/qev/bin permite que otros usuarios cambien los programas; corrija sus "
                             "permisos."));
    EXPECT_EQ(Mensaje_carpeta_insegura(real + QStringLiteral("/QEV_GN")),
              QStringLiteral("El archivo ") + real
                  + QStringLiteral("/QEV_GN permite que otros usuarios cambien los programas; corrija sus permisos."));
    // A file another user owns (only root can give it away).
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(programa.fileName()).constData(), 4242, 4242), 0);
        EXPECT_EQ(Carpeta_insegura_en(bin), real + QStringLiteral("/QEV_GN"));
    }
}

// The user's own configuration folder holds the per-user files; the machine's is /etc/qev.
TEST(InstalacionCarpeta, CarpetasDeConfiguracion)
{
    EXPECT_TRUE(Carpeta_usuario().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/qev/")))
        << Carpeta_usuario().toStdString();
    EXPECT_EQ(Carpeta_sistema(), QStringLiteral("/etc/qev/"));
}

namespace {
mode_t Permisos(const QString& ruta)
{
    struct stat datos {};
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 ? (datos.st_mode & 07777) : 0;
}
} // namespace

// What a user's files hold (the login name, printers, the FTP host) is the user's alone: the folder
// is 0700 and each file written there 0600, also where an earlier version left them open to all.
TEST(InstalacionCarpeta, ArchivosDelUsuarioPrivados)
{
    QString carpeta = Carpeta_usuario();
    carpeta.chop(1);
    const QString archivo = Carpeta_usuario() + Titulo_programa() + QStringLiteral(".conf");
    for (const bool anterior : {false, true}) {
        QDir(carpeta).removeRecursively();
        if (anterior) {
            ASSERT_TRUE(QDir().mkpath(carpeta));
            ASSERT_TRUE(Modo(carpeta, 0755));
            QFile viejo(archivo);
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write("[Login]\nUsr=ana\n");
            viejo.close();
            ASSERT_TRUE(Modo(archivo, 0644));
        }
        Graba_config(QStringLiteral("Login"), QStringLiteral("Usr"), QStringLiteral("beto"));
        EXPECT_EQ(Permisos(carpeta), 0700u) << anterior;
        EXPECT_EQ(Permisos(archivo), 0600u) << anterior;
        EXPECT_EQ(Lee_config(QStringLiteral("Login"), QStringLiteral("Usr")).toString(), QStringLiteral("beto"));
        Borra_config(QStringLiteral("Login"), QStringLiteral("Usr"));
        EXPECT_EQ(Permisos(archivo), 0600u) << anterior;
    }
}

// Settings an earlier version kept in ~/.config/QEV/ are read, and from then on kept in ~/.config/qev/.
TEST(InstalacionCarpeta, AjustesDeLaVersionAnterior)
{
    const QString anterior = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/QEV/") + Titulo_programa()
        + QStringLiteral(".conf");
    QFile::remove(Carpeta_usuario() + Titulo_programa() + QStringLiteral(".conf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(anterior).path()));
    QFile archivo(anterior);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("[Login]\nUsr=ana\n");
    archivo.close();
    EXPECT_EQ(Lee_config(QStringLiteral("Login"), QStringLiteral("Usr")).toString(), QStringLiteral("ana"));
    Graba_config(QStringLiteral("Login"), QStringLiteral("Usr"), QStringLiteral("beto"));
    EXPECT_EQ(Lee_config(QStringLiteral("Login"), QStringLiteral("Usr")).toString(), QStringLiteral("beto"));
    EXPECT_TRUE(QFile::exists(Carpeta_usuario() + Titulo_programa() + QStringLiteral(".conf")));
    QFile::remove(anterior);
}

} // namespace prueba_Instalacion
