// Reasons that libraries and the system give in English reach the user in Spanish, with the
// original words kept after them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>


#include "Detalle_espanol.h"
#include "Sin_privilegios.h"

namespace prueba_Detalle_espanol {

// Compares whole results, so both the Spanish reason and the original text in parentheses after it
// are fixed to the letter.
TEST(DetalleEspanol, FragmentosConocidos)
{
    struct Caso {
        const char* detalle;
        const char* esperado;
    };
    // A detail may hold more than one known fragment: "Couldn't connect to server (... Connection
    // refused)" expects both reasons, joined by "; ", and the original once at the end. A detail
    // with no known fragment gets no parentheses, and an empty one stays empty.
    const Caso casos[] = {
        {"SSL error: certificate verify failed",
         "no se pudo comprobar el certificado del servidor con la autoridad certificadora (SSL error: certificate "
         "verify failed)"},
        {"server certificate for \"db.example.lan\" does not match host name \"127.0.0.1\"",
         "el certificado del servidor no corresponde al nombre con que se le llama (server certificate for "
         "\"db.example.lan\" does not match host name \"127.0.0.1\")"},
        {"Permission denied", "permiso denegado (Permission denied)"},
        {"connection to server at \"db.example.lan\" (127.0.0.1), port 5433 failed: Connection refused Is the server "
         "running on that host and accepting TCP/IP connections?",
         "el servidor rechazó la conexión (no hay un servidor en esa dirección y puerto) (connection to server at "
         "\"db.example.lan\" (127.0.0.1), port 5433 failed: Connection refused Is the server running on that host and "
         "accepting TCP/IP connections?)"},
        {"Couldn't connect to server (Failed to connect to ftp.example.lan port 21: Connection refused)",
         "no se pudo conectar con el servidor; el servidor rechazó la conexión (no hay un servidor en esa dirección "
         "y puerto) (Couldn't connect to server (Failed to connect to ftp.example.lan port 21: Connection refused))"},
        // Unknown reasons and the server's own Spanish messages stay as they are.
        {"la base de datos «qev_no_existe» no existe", "la base de datos «qev_no_existe» no existe"},
        {"", ""},
    };
    // Both texts go through fromUtf8 because the expected ones hold accents and the details may
    // hold « and ».
    for (const Caso& c : casos)
        EXPECT_EQ(Detalle_espanol(QString::fromUtf8(c.detalle)), QString::fromUtf8(c.esperado)) << c.detalle;
}

// A file Qt cannot open: the system's reason, as Qt gives it, is said in Spanish.
TEST(DetalleEspanol, ArchivoSinPermiso)
{
    // Root opens a file whatever its permissions, so the test needs an ordinary user's rights.
    // Declared first, this object is destroyed last: the folder is created, used and removed while
    // it is in force.
    const Sin_privilegios_archivos usuario;
    ASSERT_TRUE(usuario.activo());
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QFile archivo(carpeta.filePath(QStringLiteral("cerrado.txt")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    // An empty set takes away every right, the owner's included. It comes after the file has been
    // created and closed, since creating it needs write access.
    ASSERT_TRUE(archivo.setPermissions(QFile::Permissions()));
    EXPECT_FALSE(archivo.open(QIODevice::ReadOnly));
    // errorString holds the reason of the open that has just failed. Only the beginning is
    // compared, up to the parenthesis, because the rest is the system's own wording.
    EXPECT_TRUE(Detalle_espanol(archivo.errorString()).startsWith(QStringLiteral("permiso denegado (")))
        << archivo.errorString().toStdString();
}

TEST(DetalleEspanol, ArchivoInexistente)
{
    // The folders are missing as well as the file; this fails for root too, so no rights need to
    // be dropped here.
    QFile archivo(QStringLiteral("/no/existe/archivo.txt"));
    EXPECT_FALSE(archivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Detalle_espanol(archivo.errorString()).startsWith(QStringLiteral("no existe el archivo o la carpeta (")))
        << archivo.errorString().toStdString();
}

} // namespace prueba_Detalle_espanol
