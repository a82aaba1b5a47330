// The off-line program's settings and action log: the "DEB=" rules of <program>.ini and the
// bytes of the log lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Configuracion_INF.h"
#include "Configuracion_usuario.h"
#include "Impresion_prueba.h"
#include "Programa.h"
#include "RespuestasGuionadas.h"

namespace prueba_Configuracion_INF {

namespace {

void Escribe(const QString& ruta, const QByteArray& contenido)
{
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    archivo.write(contenido);
}

QByteArray Lee(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<no existe>");
}

class ConfiguracionINF : public ::testing::Test {
protected:
    void SetUp() override
    {
        guion().limpia();
        QDir().mkpath(Carpeta_usuario());
        QFile::remove(Archivo_flag_debug());
    }
    void TearDown() override { QFile::remove(Archivo_flag_debug()); }
};

} // namespace

TEST_F(ConfiguracionINF, FlagDeLaLineaDEB)
{
    struct Caso {
        const char* contenido;   // nullptr: no file
        int flag;
    };
    const Caso casos[] = {
        {nullptr, 0},
        {"DEB=0\r\n", 0},
        {"DEB=1\r\n", 1},
        {"DEB=2\r\n", 2},
        {"DEB=abc\r\n", 0},
        {"DEB=1.5\r\n", 2},       // to the nearest whole number, a half to the even neighbour
        {"DEB=2.5\r\n", 2},
        {"", 0},
        {"OTRA=1\r\n", 0},
        {"DEB=1\r\nDEB=0\r\n", 0},  // a later line wins
        {"DEB=0\r\nX=3\r\nDEB=1", 1},
        {"deb=1\r\n", 0},          // the key is "DEB=" exactly
        {" DEB=1\r\n", 0},
    };
    for (const Caso& c : casos) {
        QFile::remove(Archivo_flag_debug());
        if (c.contenido)
            Escribe(Archivo_flag_debug(), c.contenido);
        EXPECT_EQ(Obtenemos_flag_debug(), c.flag) << (c.contenido ? c.contenido : "(sin archivo)");
    }
}

TEST_F(ConfiguracionINF, GrabarFlagReemplazaElArchivo)
{
    // The user's settings folder, which a packaged program can write (made when missing); not the
    // program's.
    QDir(Carpeta_usuario()).removeRecursively();
    EXPECT_TRUE(Archivo_flag_debug().startsWith(Carpeta_usuario()));
    ASSERT_TRUE(Grabamos_flag_debug(1));
    EXPECT_EQ(Lee(Archivo_flag_debug()), QByteArray("DEB=1\r\n"));
    EXPECT_TRUE(Archivo_flag_debug().endsWith(Titulo_programa() + QStringLiteral(".ini")));
    Escribe(Archivo_flag_debug(), "DEB=1\r\nOTRA=5\r\n");
    ASSERT_TRUE(Grabamos_flag_debug(0));
    EXPECT_EQ(Lee(Archivo_flag_debug()), QByteArray("DEB=0\r\n"));
    ASSERT_TRUE(Grabamos_flag_debug(1));
    EXPECT_EQ(Lee(Archivo_flag_debug()), QByteArray("DEB=1\r\n"));
    EXPECT_EQ(Obtenemos_flag_debug(), 1);
    // Owner-only in an owner-only folder, also over a file and a folder an earlier version left open
    // (the owner's, group's and others' flags; the "user" flags repeat the owner's).
    const auto modo = [](const QString& ruta) { return QFile::permissions(ruta) & QFileDevice::Permissions(0x7077); };
    const QString carpeta = QDir::cleanPath(Carpeta_usuario());
    EXPECT_EQ(modo(Archivo_flag_debug()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(QFile::setPermissions(Archivo_flag_debug(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                              | QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(Grabamos_flag_debug(0));
    EXPECT_EQ(modo(Archivo_flag_debug()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(modo(carpeta), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(ConfiguracionINF, LineasDeBitacoraByteAByte)
{
    QTemporaryDir carpeta;
    const QString toma = carpeta.filePath(QStringLiteral("TOMA1.sqlite"));
    const QString bitacora = toma + QStringLiteral(".Bit");

    // Off: nothing is created or touched.
    EXPECT_TRUE(Genera_bitacora(0, QStringLiteral("I"), QStringLiteral("B01"), QStringLiteral("A-01"),
                                QStringLiteral("P100"), QStringLiteral("CB100"), QStringLiteral("UNI"), QStringLiteral("3"),
                                toma, QString()));
    EXPECT_FALSE(QFile::exists(bitacora));

    struct Linea {
        QStringList campos;   // action, warehouse, location, product, identifier, unit, quantity, confirmation
        QByteArray bytes;
    };
    const Linea lineas[] = {
        {{"R", "REINICIO DE BITACORA", "", "", "", "", "", ""}, "R\tREINICIO DE BITACORA\t\t\t\t\t\t\r\n"},
        {{"I", "B01", "A-01", "P100", "CB100", "UNI", "3", ""}, "I\tB01\tA-01\tP100\tCB100\tUNI\t3\t\r\n"},
        {{"C", "B01", "A-01", "P100", "CB100", "UNI", "4", ""}, "C\tB01\tA-01\tP100\tCB100\tUNI\t4\t\r\n"},
        {{"C", "B01", "A-01", "P100", "CB100", "UNI", "2", "Confirmado"},
         "C\tB01\tA-01\tP100\tCB100\tUNI\t2\tConfirmado\r\n"},
        {{"E", "B01", "A-01", "P100", "CB100", "UNI", "2.50", ""}, "E\tB01\tA-01\tP100\tCB100\tUNI\t2.50\t\r\n"},
    };
    QByteArray esperado;
    for (const Linea& l : lineas) {
        const QStringList& c = l.campos;
        EXPECT_EQ(Linea_bitacora(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]), l.bytes);
        ASSERT_TRUE(Genera_bitacora(1, c[0], c[1], c[2], c[3], c[4], c[5], c[6], toma, c[7]));
        esperado += l.bytes;
        EXPECT_EQ(Lee(bitacora), esperado);
    }
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(ConfiguracionINF, BitacoraQueNoSePuedeEscribirLoDice)
{
    QTemporaryDir carpeta;
    const QString toma = carpeta.filePath(QStringLiteral("TOMA1.sqlite"));
    // A folder where the log should be: the write fails and the user hears it once.
    ASSERT_TRUE(QDir().mkpath(toma + QStringLiteral(".Bit")));
    EXPECT_FALSE(Genera_bitacora(1, QStringLiteral("I"), QStringLiteral("B01"), QString(), QString(), QString(),
                                 QString(), QStringLiteral("1"), toma, QString()));
    ASSERT_EQ(guion().mostrados.size(), 1);
    EXPECT_TRUE(guion().mostrados.first().texto.startsWith(QStringLiteral("No se pudo escribir en la bitácora: ")));
}

} // namespace prueba_Configuracion_INF
