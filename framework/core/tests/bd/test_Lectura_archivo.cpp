// Why a file cannot be read, in Spanish. Tests run as root, who reads any file: the refused
// permission is told from its error number, the other reasons from real paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include "Lectura_archivo.h"

namespace prueba_Lectura_archivo {

namespace {

TEST(LecturaArchivo, RazonesEnEspanol)
{
    const QList<std::pair<int, const char*>> casos = {
        {EACCES, "permiso denegado"}, {EPERM, "permiso denegado"}, {ENOENT, "no existe"},
        {EISDIR, "es una carpeta"},   {EFBIG, "es demasiado grande"}, {EIO, "error de lectura del disco"},
    };
    for (const auto& [numero, razon] : casos)
        EXPECT_EQ(Mensaje_archivo_ilegible(QStringLiteral("/r/a.rpt"), numero),
                  QStringLiteral("No se puede leer el archivo /r/a.rpt: ") + QString::fromUtf8(razon));
}

TEST(LecturaArchivo, AbreLecturaDiceQueFalta)
{
    QTemporaryDir carpeta;
    const QString falta = carpeta.filePath(QStringLiteral("falta.bmp"));
    const QString enCarpeta = carpeta.filePath(QStringLiteral("carpeta.bmp"));
    const QString buena = carpeta.filePath(QStringLiteral("buena.bmp"));
    ASSERT_TRUE(QDir().mkdir(enCarpeta));
    QFile escrita(buena);
    ASSERT_TRUE(escrita.open(QIODevice::WriteOnly));
    escrita.close();
    const QList<std::pair<QString, QString>> casos = {
        {falta, QStringLiteral("no existe")}, {enCarpeta, QStringLiteral("es una carpeta")}, {buena, QString()}};
    for (const auto& [ruta, razon] : casos) {
        QFile f(ruta);
        QString mensaje;
        EXPECT_EQ(Abre_lectura(f, mensaje), razon.isEmpty());
        EXPECT_EQ(mensaje, razon.isEmpty() ? QString() : QStringLiteral("No se puede leer el archivo ") + ruta + QStringLiteral(": ") + razon);
    }
}

} // namespace

} // namespace prueba_Lectura_archivo
