// QEV.ini: creation with defaults, reading rules; the folder part of a path.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Inicio_sistema.h"
#include "RespuestasGuionadas.h"
#include "Rutas.h"
#include "Sesion.h"
#include "Sin_privilegios.h"

namespace prueba_Configuracion_ini {

namespace {

class ConfiguracionINI : public PruebaSesion {
protected:
    QString ruta() const { return Carpeta_programa() + QStringLiteral("QEV.ini"); }
    void escribe(const QByteArray& contenido)
    {
        QFile f(ruta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    void TearDown() override
    {
        QFile::remove(ruta());
        Define_programa(QStringLiteral("QEV_PRUEBA"), QStringLiteral("Pruebas"));
        PruebaSesion::TearDown();
    }
};

TEST_F(ConfiguracionINI, SeCreaConSusCuatroLineasCRLF)
{
    QFile::remove(ruta());
    ASSERT_TRUE(Lee_INI());
    QFile f(ruta());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado = "SQL=QEV\r\nCRD=" + Carpeta_programa().toUtf8() + "CREPORTS/\r\nACC=QEV_INF\r\nPOS=QEV_PV\r\n";
    EXPECT_EQ(f.readAll(), esperado);
    EXPECT_EQ(sesion().dsn, QStringLiteral("QEV"));
    EXPECT_EQ(Ruta_reportes(), Carpeta_programa() + QStringLiteral("CREPORTS/"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(ConfiguracionINI, ReglasDeLectura)
{
    // Lower-case keys are ignored, blanks after "=" stay, a key twice takes its last value,
    // the line end alone is dropped.
    escribe("sql=otra\r\nSQL= QEV2 \r\nCRD=/r/\r\nCRD=/reportes/ \r\nPOS=TIENDA\r\nbasura\r\n");
    ASSERT_TRUE(Lee_INI());
    EXPECT_EQ(sesion().dsn, QStringLiteral(" QEV2 "));
    EXPECT_EQ(Ruta_reportes(), QStringLiteral("/reportes/ "));
    EXPECT_EQ(sesion().dsnPuntoVenta, QStringLiteral("TIENDA"));
}

TEST_F(ConfiguracionINI, SinCRDLaCarpetaDeReportesQuedaVacia)
{
    escribe("SQL=QEV\r\n");
    ASSERT_TRUE(Lee_INI());
    EXPECT_EQ(Ruta_reportes(), QString());
}

TEST_F(ConfiguracionINI, ElPuntoDeVentaUsaPOS)
{
    escribe("SQL=QEV\r\nPOS=QEV_PV\r\n");
    Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
    ASSERT_TRUE(Lee_INI());
    EXPECT_EQ(sesion().dsn, QStringLiteral("QEV_PV"));
    Define_programa(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas"));
    ASSERT_TRUE(Lee_INI());
    EXPECT_EQ(sesion().dsn, QStringLiteral("QEV"));
}

TEST_F(ConfiguracionINI, CarpetaSinPermisoDeEscrituraLoDice)
{
    const QByteArray anterior = qgetenv("QEV_HOME");
    const QString carpeta = QString::fromLocal8Bit(anterior) + QStringLiteral("/solo_lectura");
    QDir().mkpath(carpeta);
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("QEV_HOME", QFile::encodeName(carpeta));
    {
        const Sin_privilegios_archivos usuario;
        ASSERT_TRUE(usuario.activo());
        // The defaults serve this run.
        EXPECT_TRUE(Lee_INI());
    }
    qputenv("QEV_HOME", anterior);
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/QEV.ini")));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No se puede escribir el archivo de configuración: ") + carpeta
                                            + QStringLiteral("/QEV.ini, la carpeta del programa debe permitir escritura.")});
    EXPECT_EQ(sesion().dsn, QStringLiteral("QEV"));
}

// An installed program (no QEV_HOME) whose machine file is gone: the file named, and how the
// package puts it back.
TEST_F(ConfiguracionINI, InstaladoSinArchivoDiceComoRestaurarlo)
{
    const QByteArray anterior = qgetenv("QEV_HOME");
    qunsetenv("QEV_HOME");
    const QString texto = Mensaje_INI_sin_escribir(Carpeta_programa() + QStringLiteral("QEV.ini"));
    qputenv("QEV_HOME", anterior);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Falta el archivo de configuración /etc/qev/QEV.ini"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "sudo apt install --reinstall -o Dpkg::Options::=--force-confmiss ./qev_<versión>_amd64.deb")))
        << texto.toStdString();
}

TEST_F(ConfiguracionINI, UnArchivoQueNoSePuedeLeerLoDice)
{
    const QString ilegible = QStringLiteral("No se pudo leer el archivo QEV.ini: ") + ruta();
    const QString invalido = QStringLiteral("El archivo QEV.ini no es válido, tiene una línea demasiado larga o demasiadas líneas: ")
                             + ruta();
    struct Caso {
        const char* nombre;
        std::function<bool()> prepara;   // False: this user cannot set the case up
        QString mensaje;
    };
    const QList<Caso> casos = {
        {"una carpeta", [&] { return QDir().mkdir(ruta()); }, ilegible},
        {"sin permiso de lectura", [&] {
             escribe("SQL=OTRA\r\n");
             return QFile::setPermissions(ruta(), QFileDevice::WriteOwner);
         }, ilegible},
        // A device never ends: it is not read at all.
        {"un dispositivo", [&] { return QFile::link(QStringLiteral("/dev/zero"), ruta()); }, ilegible},
        {"una línea sin fin", [&] {
             escribe("SQL=OTRA\r\nCRD=" + QByteArray(1 << 20, 'x') + "\r\n");
             return true;
         }, invalido},
        {"demasiadas líneas", [&] {
             escribe(QByteArray("SQL=OTRA\r\n").repeated(5000));
             return true;
         }, invalido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion().limpia();
        sesion().dsn = QStringLiteral("QEV");
        if (c.prepara()) {
            // As any user: root would read the file whatever its permissions.
            const Sin_privilegios_archivos usuario;
            ASSERT_TRUE(usuario.activo());
            EXPECT_FALSE(Lee_INI());
            EXPECT_EQ(guion().textos(), QStringList{c.mensaje});
            // Nothing of it was taken, and nothing was written over it.
            EXPECT_EQ(sesion().dsn, QStringLiteral("QEV"));
        }
        QDir().rmdir(ruta());
        QFile::remove(ruta());
    }
    // A long line within the limit is still read.
    escribe("SQL=OTRA\r\nCRD=" + QByteArray(8000, 'x') + "\r\n");
    guion().limpia();
    EXPECT_TRUE(Lee_INI());
    EXPECT_EQ(sesion().dsn, QStringLiteral("OTRA"));
    EXPECT_EQ(Ruta_reportes().size(), 8000);
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(ConfiguracionINI, RutaArchivo)
{
    const QString actual = QDir::currentPath() + QLatin1Char('/');
    const QString carpeta = Carpeta_programa();
    EXPECT_EQ(Ruta_archivo(carpeta + QStringLiteral("foto.jpg")), carpeta);
    EXPECT_EQ(Ruta_archivo(carpeta + QStringLiteral("foto.jpg"), false, false, true), QStringLiteral("foto.jpg"));
    EXPECT_EQ(Ruta_archivo(QStringLiteral("foto.jpg"), false, false, true), QStringLiteral("foto.jpg"));
    EXPECT_EQ(Ruta_archivo(QStringLiteral("foto.jpg"), false, true), carpeta);
    EXPECT_EQ(Ruta_archivo(QStringLiteral("foto.jpg")), actual);
    EXPECT_EQ(Ruta_archivo(QStringLiteral("/no/existe/foto.jpg")), actual);
    EXPECT_EQ(Ruta_archivo(QString(), true, true), carpeta);
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), carpeta);
    QDir::setCurrent(actual);
}

// The login reads QEV.ini first: a file it cannot read is told once, naming it, and the program
// ends there, with no login dialog and no second message about an empty data source.
TEST_F(ConfiguracionINI, UnArchivoIlegibleDetieneElLogin)
{
    escribe("SQL=OTRA\r\nCRD=" + QByteArray(30 << 20, 'x') + "\r\n");
    sesion().dsn.clear();
    EXPECT_FALSE(Conecta_usuario());
    EXPECT_EQ(guion().textos(),
              QStringList{QStringLiteral("El archivo QEV.ini no es válido, tiene una línea demasiado larga o demasiadas líneas: ")
                          + ruta()});
    EXPECT_EQ(guion().dialogosModales, 0);
    EXPECT_EQ(guion().terminaciones, 1);
    EXPECT_EQ(sesion().conexion, nullptr);
}

} // namespace

} // namespace prueba_Configuracion_ini
