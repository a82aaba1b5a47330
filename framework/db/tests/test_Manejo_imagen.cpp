/*
 * Checks how a picture file is cut into pieces and saved into a company's image row in the test
 * database. Each fixture test starts from one company with a two-byte picture of type OLD, writes
 * a temporary file, calls Guarda_imagen and reads the stored type and length back through Fila. In
 * the failure cases, whether that first row survives tells what the refused save left behind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BaseDatosPrueba.h"
#include "Carga_imagen.h"
#include "Inicio_sistema.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Manejo_imagen.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Manejo_imagen {

namespace {
const QString CONDICION = QStringLiteral("CODIGO_EMPRESA = ") + Texto_SQL(QStringLiteral("E01"));

class ManejoImagen : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        // CASCADE also empties the tables with foreign keys to GN_EMPRESA. The bytea literal is
        // two bytes long, so an untouched row reads as OLD:2 in Fila.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_EMPRESA_IMAGEN VALUES ('E01', 'OLD', '\\x0102'::bytea);")));
    }

    QString Archivo(const QString& nombre, const QByteArray& bytes)
    {
        const QString ruta = carpeta_.filePath(nombre);
        QFile archivo(ruta);
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
        // Destroying the QFile on return flushes and closes it, so the bytes are on disk before
        // the caller uses the path. WriteOnly truncates, so a reused name holds just the new
        // bytes.
        return ruta;
    }

    static QByteArray Bytes(qint64 n)
    {
        QByteArray bytes(n, Qt::Uninitialized);
        // The pattern repeats every 251 bytes, which does not divide 204800: byte 0 is 7 but byte
        // 204800 is 13, so a second piece that repeated the start of the file would not compare
        // equal.
        for (qint64 i = 0; i < n; ++i)
            bytes[i] = static_cast<char>((i * 31 + 7) % 251);
        return bytes;
    }

    // Gives the company's image rows as type:length joined by commas, so a duplicate row would
    // show. Without the coalesce a null IMAGEN would make its whole item null and string_agg would
    // skip it. With no row the aggregate is null, which the tests expect as an empty QString.
    static QString Fila()
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral(
            "SELECT string_agg(TIPO_ARCHIVO || ':' || coalesce(octet_length(IMAGEN)::text, 'nulo'), ',')"
            "  FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = 'E01'"));
    }

    static const QMap<int, QString> LLAVE;
    QTemporaryDir carpeta_;
};
const QMap<int, QString> ManejoImagen::LLAVE{{1, QStringLiteral("E01")}};
} // namespace

TEST(PiezasImagen, DeA204800Bytes)
{
    EXPECT_EQ(Piezas_imagen(0), QList<qint64>{});
    EXPECT_EQ(Piezas_imagen(1), QList<qint64>{1});
    EXPECT_EQ(Piezas_imagen(204800), QList<qint64>{204800});
    EXPECT_EQ(Piezas_imagen(204801), (QList<qint64>{204800, 1}));
    // An exact multiple ends without an empty last piece, while one byte more adds a piece of 1.
    EXPECT_EQ(Piezas_imagen(409600), (QList<qint64>{204800, 204800}));
}

// The file goes in and comes back byte for byte through the reader of image rows.
TEST_F(ManejoImagen, IdaYVuelta)
{
    for (qint64 largo : {qint64(0), qint64(1), qint64(204800), qint64(204801)}) {
        SCOPED_TRACE(largo);
        const QByteArray bytes = Bytes(largo);
        const QString ruta = Archivo(QStringLiteral("logo.bin"), bytes);
        ASSERT_TRUE(Guarda_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), CONDICION, ruta, QStringLiteral("1,"), LLAVE));
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        // An empty file keeps its type and no bytes at all.
        EXPECT_EQ(Fila(), largo == 0 ? QStringLiteral("BIN:nulo") : QStringLiteral("BIN:%1").arg(largo));
        const QString destino = Directorio_Windows() + QStringLiteral("DOD.BIN");
        // The file left by the previous size must go, or the open below could succeed without
        // Carga_imagen having written anything.
        QFile::remove(destino);
        Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("E01")}},
                     nullptr, QStringLiteral("N"));
        QFile leido(destino);
        ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
        EXPECT_TRUE(leido.readAll() == bytes);
    }
}

TEST_F(ManejoImagen, TipoDeLasUltimasTresLetras)
{
    const QString ruta = Archivo(QStringLiteral("foto.JPEG"), Bytes(10));
    ASSERT_TRUE(Guarda_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), CONDICION, ruta, QStringLiteral("1,"), LLAVE));
    EXPECT_EQ(Fila(), QStringLiteral("PEG:10"));
}

TEST_F(ManejoImagen, ListaSinComasEsErrorDeProgramacion)
{
    const QString ruta = Archivo(QStringLiteral("logo.bmp"), Bytes(10));
    // No comma, an empty list and a comma after something that is not a number all get the same
    // message and leave the old picture in place.
    for (const char* lista : {"1", "", "x,"}) {
        guion().limpia();
        EXPECT_FALSE(Guarda_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), CONDICION, ruta, QLatin1String(lista), LLAVE));
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList{QStringLiteral("Se detecto que en la lista de campos no venia comas para separarlos - PROGRAMACION")});
    }
    EXPECT_EQ(Fila(), QStringLiteral("OLD:2"));
}

TEST_F(ManejoImagen, ArchivoQueNoSePuedeLeer)
{
    // A missing file and a folder in its place: each says why, in Spanish.
    for (const auto& [nombre, razon] : {std::pair{"falta.jpg", "no existe"}, std::pair{"carpeta.jpg", "es una carpeta"}}) {
        const QString ruta = carpeta_.filePath(QLatin1String(nombre));
        QDir().mkdir(carpeta_.filePath(QStringLiteral("carpeta.jpg")));
        QString archivoIlegible;
        EXPECT_FALSE(Guarda_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), CONDICION, ruta, QStringLiteral("1,"), LLAVE,
                                   &archivoIlegible));
        EXPECT_EQ(archivoIlegible, QStringLiteral("No se puede leer el archivo ") + ruta + QStringLiteral(": ")
                                       + QLatin1String(razon));
    }
    EXPECT_TRUE(guion().mostrados.isEmpty());
    // Outside a transaction the old picture is gone; in the caller's transaction a rollback keeps it.
    EXPECT_EQ(Fila(), QString());

    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("INSERT INTO GN_EMPRESA_IMAGEN VALUES ('E01', 'OLD', '\\x0102'::bytea)")));
    ASSERT_TRUE(Inicia_transaccion());
    EXPECT_FALSE(Guarda_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), CONDICION, carpeta_.filePath(QStringLiteral("falta.jpg")),
                               QStringLiteral("1,"), LLAVE));
    ASSERT_TRUE(Revierte_transaccion());
    EXPECT_EQ(Fila(), QStringLiteral("OLD:2"));
}

TEST_F(ManejoImagen, LlaveQueLaColumnaRechaza)
{
    const QString ruta = Archivo(QStringLiteral("logo.bmp"), Bytes(300000));
    // Starts with text in it so that the check below proves the call empties it when the file
    // itself could be read.
    QString archivoIlegible = QStringLiteral("de antes");
    EXPECT_FALSE(Guarda_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), CONDICION, ruta, QStringLiteral("1,"),
                               {{1, QStringLiteral("NOEXISTE")}}, &archivoIlegible));
    EXPECT_TRUE(archivoIlegible.isEmpty());
    EXPECT_EQ(guion().mostrados.size(), 1);
    // Counts the whole table: neither the old picture nor part of the new one, whose 300000 bytes
    // make pieces of 204800 and 95200, may remain.
    EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral("SELECT count(*) FROM GN_EMPRESA_IMAGEN")),
              QStringLiteral("0"));
}

} // namespace prueba_Manejo_imagen
