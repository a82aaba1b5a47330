/*
 * Stores byte strings as company images in the database, has Carga_imagen write them to a DOD file
 * in the Directorio_Windows folder and show them in a label, then compares file, label and
 * messages. The file's extension comes from the stored type, so two companies with the same type
 * share one file and the later load replaces the earlier. Loading and opening are checked
 * separately, because a file can be written exactly and still hold no picture. The fixture resets
 * the rows and the files before each test.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>

#include "BaseDatosPrueba.h"
#include "Carga_imagen.h"
#include "Inicio_sistema.h"
#include "Manejo_SQL.h"
#include "RespuestasGuionadas.h"

namespace prueba_Carga_imagen {

namespace {
// Two companies exist but neither has an image at the start; a test that needs one stores it with
// Guarda.
class CargaImagen : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');")));
        // A file left by an earlier run could otherwise be read back as if this test had written
        // it.
        QFile::remove(Directorio_Windows() + QStringLiteral("DOD.JPG"));
        QFile::remove(Directorio_Windows() + QStringLiteral("DOD.BIN"));
    }

    // Deleting first leaves the company with a single image row, so a test can store a new one
    // under the same key again and again.
    static void Guarda(const QString& empresa, const QString& tipo, const QByteArray& bytes)
    {
        ASSERT_TRUE(Sentencia_ligada({QStringLiteral("DELETE FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = $1"), {empresa}}).ejecuta());
        ASSERT_TRUE(Sentencia_ligada({QStringLiteral("INSERT INTO GN_EMPRESA_IMAGEN (CODIGO_EMPRESA, TIPO_ARCHIVO, IMAGEN) VALUES ($1, $2, $3)"), {empresa, tipo, bytes}}).ejecuta());
    }

    // Gives a repeatable pattern: index 0 holds 11, index 1 holds 48, index 7 holds 270 - 256 =
    // 14. As 37 is odd, any 256 bytes in a row contain every byte value, zero included.
    static QByteArray Bytes(int n)
    {
        QByteArray bytes(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            bytes[i] = static_cast<char>((i * 37 + 11) % 256);
        return bytes;
    }

    // A real 6 by 4 PNG made in memory; the size and the colour are what the tests later look for
    // in the label.
    static QByteArray Png(const QColor& color)
    {
        QImage imagen(6, 4, QImage::Format_RGB32);
        imagen.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagen.save(&buffer, "PNG");
        return bytes;
    }

    // A missing file gives a marker text of 13 characters, so it cannot pass for the empty file
    // that the zero-length case expects.
    static QByteArray Contenido(const QString& ruta)
    {
        QFile archivo(ruta);
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("(sin archivo)");
    }

    static LlavesImagen Llave(const QString& empresa)
    {
        return {{QStringLiteral("CODIGO_EMPRESA"), empresa}};
    }
};
} // namespace

TEST_F(CargaImagen, PiezasExactas)
{
    // Empty, exactly one piece, one piece and one byte, and two pieces and one byte.
    for (const int n : {0, PIEZA_IMAGEN, PIEZA_IMAGEN + 1, 2 * PIEZA_IMAGEN + 1}) {
        const QByteArray bytes = Bytes(n);
        Guarda(QStringLiteral("E01"), QStringLiteral("BIN"), bytes);
        QLabel control;
        // False here speaks of the picture, not of the file: the bytes are still written in full,
        // as the next checks show.
        EXPECT_FALSE(Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), Llave(QStringLiteral("E01")), &control)) << n;
        const QByteArray escrito = Contenido(Directorio_Windows() + QStringLiteral("DOD.BIN"));
        EXPECT_EQ(escrito.size(), n);
        EXPECT_TRUE(escrito == bytes) << n;
        // Bytes that are no picture show none.
        EXPECT_TRUE(control.pixmap().isNull());
        EXPECT_EQ(Archivo_imagen(&control), QString());
    }
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(CargaImagen, MuestraLaImagenYLaReemplaza)
{
    const QByteArray azul = Png(Qt::blue);
    Guarda(QStringLiteral("E01"), QStringLiteral("JPG"), azul);
    // Forty bytes cut the PNG short, and the lower-case type must still lead to the same DOD.JPG.
    Guarda(QStringLiteral("E02"), QStringLiteral("jpg"), Png(Qt::red).left(40));
    QLabel control;
    ASSERT_TRUE(Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), Llave(QStringLiteral("E01")), &control));
    const QString ruta = Directorio_Windows() + QStringLiteral("DOD.JPG");
    EXPECT_EQ(Archivo_imagen(&control), ruta);
    // Recognised by its content, whatever its type says.
    EXPECT_EQ(control.pixmap().size(), QSize(6, 4));
    EXPECT_EQ(control.pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(Abre_imagen(nullptr, &control));
    EXPECT_EQ(guion().documentosAbiertos, QStringList{ruta});

    // A smaller value of the same type replaces the whole file; a damaged picture shows none and
    // is never handed to the default program.
    QLabel otro;
    EXPECT_FALSE(Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), Llave(QStringLiteral("E02")), &otro));
    // Without truncation the tail of the longer blue picture would remain after these 40 bytes.
    EXPECT_EQ(Contenido(ruta).size(), 40);
    // The first label was loaded with a good picture, but its file has since been overwritten, so
    // opening has to judge the file as it is now.
    EXPECT_FALSE(Abre_imagen(nullptr, &control));
    EXPECT_EQ(guion().documentosAbiertos.size(), 1);
}

TEST_F(CargaImagen, SinFilaOTipoExtranoNoHayImagen)
{
    QLabel control;
    // The label starts with a picture and a size, so that a load finding no row is seen to clear
    // both.
    control.setPixmap(QPixmap(10, 10));
    control.resize(10, 10);
    EXPECT_FALSE(Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), Llave(QStringLiteral("E02")), &control));
    EXPECT_TRUE(control.pixmap().isNull());
    EXPECT_EQ(control.size(), QSize(0, 0));

    // The type names a file: one that could lead out of the folder is refused.
    Guarda(QStringLiteral("E01"), QStringLiteral("../"), Png(Qt::blue));
    EXPECT_FALSE(Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), Llave(QStringLiteral("E01")), &control));
    EXPECT_FALSE(QFile::exists(Directorio_Windows() + QStringLiteral("DOD../")));
    // Table and column names are the program's: anything else is refused before any SQL.
    EXPECT_FALSE(Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN; DROP TABLE X"), Llave(QStringLiteral("E01")), &control));
    EXPECT_FALSE(Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), {{QStringLiteral("1=1 OR x"), QStringLiteral("E01")}},
                              &control));
    // A key value is bound, never pasted.
    EXPECT_FALSE(Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), Llave(QStringLiteral("E01' OR '1'='1")), &control));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
}

} // namespace prueba_Carga_imagen
