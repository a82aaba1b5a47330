// The data source of the exchange files read from QEV.ini: the key, its edge cases, a file that is
// missing or cannot be read.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Conexion_ACCESS.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "Sin_privilegios.h"

namespace prueba_Conexion_ACCESS {

namespace {

// Runs Conexion_ACCESS_en against a QEV.ini kept in a temporary folder and checks two results
// together: the name it returns and the error texts it shows. Escribe puts the bytes on disk, the
// function reads them back from the folder, and guion() collects the messages. That collector
// keeps what earlier calls left in it, so it is cleared before each further check. A failed read
// gives an empty name, so only the message tells a missing key, a missing file and an unreadable
// one apart.
class ConexionAccess : public PruebaSesion {
protected:
    QTemporaryDir carpeta;

    QString Carpeta() const { return carpeta.path() + QLatin1Char('/'); }
    QString Ruta() const { return Carpeta() + QStringLiteral("QEV.ini"); }
    // Truncate drops the previous case's bytes, so a shorter text leaves no old tail behind. The
    // file closes when f goes out of scope, which puts the whole text on disk before the function
    // under test opens it.
    void Escribe(const QByteArray& contenido) const
    {
        QFile f(Ruta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
};

struct CasoINI {
    const char* nombre;
    QByteArray contenido;
    QString esperado;      // the name returned
    bool sinClave;         // the missing-key message
};

} // namespace

TEST_F(ConexionAccess, LeeLaUltimaClaveExacta)
{
    // The last exact ACC= line decides, even when it is empty: "ACC=QEV_INF" followed by "ACC="
    // gives no name and the missing-key message, not QEV_INF. Values keep their blanks but lose
    // the line's "\r\n".
    const QList<CasoINI> casos = {
        {"una clave", "SQL=QEV\r\nACC=QEV_INF\r\n", QStringLiteral("QEV_INF"), false},
        {"la ultima gana", "ACC=PRIMERO\r\nSQL=QEV\r\nACC=SEGUNDO\r\n", QStringLiteral("SEGUNDO"), false},
        {"sin recortar", "ACC= CON BLANCOS \r\n", QStringLiteral(" CON BLANCOS "), false},
        {"sin fin de linea", "SQL=QEV\r\nACC=FINAL", QStringLiteral("FINAL"), false},
        {"clave vacia", "SQL=QEV\r\nACC=\r\n", QString(), true},
        {"minusculas", "SQL=QEV\r\nacc=QEV_INF\r\n", QString(), true},
        {"sin clave", "SQL=QEV\r\nCRD=/tmp/\r\n", QString(), true},
        {"vacia al final", "ACC=QEV_INF\r\nACC=\r\n", QString(), true},
    };
    const QString sinClave = QStringLiteral("No se encontró la configuración para accesar datos en formato ACCESS (ACC=) en "
                                            "el archivo: ")
                             + Ruta() + QStringLiteral(", AGREGE LAS PARAMETRIZACIONES CORRECTAS EN EL ARCHIVO");
    for (const CasoINI& c : casos) {
        guion().limpia();
        Escribe(c.contenido);
        EXPECT_EQ(Conexion_ACCESS_en(Carpeta()), c.esperado) << c.nombre;
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.sinClave ? QStringList{sinClave} : QStringList()) << c.nombre;
    }
}

TEST_F(ConexionAccess, ArchivoAusenteOIlegible)
{
    // The message must still hold the full path with its "/", so the function has to add the
    // separator itself.
    EXPECT_EQ(Conexion_ACCESS_en(carpeta.path()), QString());   // the folder without its "/"
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El archivo: ") + Ruta()
                          + QStringLiteral(", no se encontró por lo que no sera posible identificar el DSN para formatos "
                                           "ACCESS, AGREGE EL ARCHIVO CON LAS PARAMETRIZACIONES CORRECTAS")});

    const QString ilegible = QStringLiteral("No se pudo leer el archivo: ") + Ruta()
                             + QStringLiteral(", por lo que no sera posible identificar el DSN para formatos ACCESS");
    // A folder by that name, and a file the user may not read.
    guion().limpia();
    // A folder called QEV.ini exists but cannot be read as a file, so it must give the "could not
    // read" text and not the "not found" one.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("QEV.ini")));
    EXPECT_EQ(Conexion_ACCESS_en(Carpeta()), QString());
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{ilegible});
    ASSERT_TRUE(QDir(carpeta.path()).rmdir(QStringLiteral("QEV.ini")));

    Escribe("ACC=QEV_INF\r\n");
    QFile(Ruta()).setPermissions(QFileDevice::WriteOwner);
    const Sin_privilegios_archivos usuario;
    ASSERT_TRUE(usuario.activo());
    QFile prueba(Ruta());
    // Root reads a file whatever its permission bits say, so the test first proves that this
    // process is refused; otherwise the next check would say nothing about unreadable files.
    ASSERT_FALSE(prueba.open(QIODevice::ReadOnly));
    guion().limpia();
    EXPECT_EQ(Conexion_ACCESS_en(Carpeta()), QString());
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{ilegible});
}

} // namespace prueba_Conexion_ACCESS
