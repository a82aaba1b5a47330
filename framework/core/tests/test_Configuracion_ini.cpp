// QEV.ini: creation with defaults, reading rules; the folder part of a path.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Inicio_sistema.h"
#include "RespuestasGuionadas.h"
#include "Rutas.h"
#include "Sesion.h"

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
    EXPECT_EQ(sesion().rutaReportes, Carpeta_programa() + QStringLiteral("CREPORTS/"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(ConfiguracionINI, ReglasDeLectura)
{
    // Lower-case keys are ignored, blanks after "=" stay, a key twice takes its last value,
    // the line end alone is dropped.
    escribe("sql=otra\r\nSQL= QEV2 \r\nCRD=/r/\r\nCRD=/reportes/ \r\nPOS=TIENDA\r\nbasura\r\n");
    ASSERT_TRUE(Lee_INI());
    EXPECT_EQ(sesion().dsn, QStringLiteral(" QEV2 "));
    EXPECT_EQ(sesion().rutaReportes, QStringLiteral("/reportes/ "));
    EXPECT_EQ(sesion().dsnPuntoVenta, QStringLiteral("TIENDA"));
}

TEST_F(ConfiguracionINI, SinCRDLaCarpetaDeReportesQuedaVacia)
{
    escribe("SQL=QEV\r\n");
    ASSERT_TRUE(Lee_INI());
    EXPECT_EQ(sesion().rutaReportes, QString());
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
    if (::geteuid() == 0)
        GTEST_SKIP() << "root escribe en cualquier carpeta";
    const QByteArray anterior = qgetenv("QEV_HOME");
    QDir().mkpath(QString::fromLocal8Bit(anterior) + QStringLiteral("/solo_lectura"));
    QFile::setPermissions(QString::fromLocal8Bit(anterior) + QStringLiteral("/solo_lectura"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("QEV_HOME", anterior + "/solo_lectura");
    EXPECT_FALSE(Lee_INI());
    qputenv("QEV_HOME", anterior);
    ASSERT_EQ(guion().mostrados.size(), 1);
    EXPECT_TRUE(guion().mostrados[0].texto.startsWith(QStringLiteral("No se puede escribir el archivo de configuración")));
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

} // namespace
