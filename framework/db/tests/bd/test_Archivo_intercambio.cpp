// The off-line exchange file: created from its schema, opened and checked (foreign, damaged and cut
// files told apart), values bound, and the file-name rule.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Archivo_intercambio.h"
#include "Impresion_prueba.h"

namespace prueba_Archivo_intercambio {

namespace {

// Checks the exchange file by writing real SQLite files to disk and reading them back. The fixture
// gives a test its own folder, a sample identity, a builder that leaves a complete closed file,
// and a way to spoil such a file. Tests usually write through one Archivo_intercambio and open the
// path with another, so they see what reached the disk and not what the writer remembers. Opening
// is read-only unless Escritura is asked for, and creation must come first because spoiling needs
// a file that still opens correctly. The name rule needs no file and is tested apart.
class ArchivoIntercambio : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the folder starts empty and is removed
    // with its files when the test ends.
    QTemporaryDir carpeta;

    // Without an argument it gives the same path throughout a test, which is how a file made by
    // Crea is found again.
    QString Ruta(const QString& nombre = QStringLiteral("TM_010000000015.sqlite")) const
    {
        return carpeta.filePath(nombre);
    }

    // The company carries a trailing blank on purpose: it must read back as "01". The id and
    // creation time stay empty here because crea fills them in.
    static Identidad_intercambio Conteo()
    {
        Identidad_intercambio id;
        id.tipo = QStringLiteral("TM");
        id.empresa = QStringLiteral("01 ");
        id.clave1 = QStringLiteral("15");
        return id;
    }

    // A file as an export leaves it, with one reading; closed.
    void Crea(const QString& ruta)
    {
        // A local copy, since crea writes the new id and time into the identity it receives. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        Identidad_intercambio id = Conteo();
        Archivo_intercambio a;
        ASSERT_TRUE(a.crea(ruta, id)) << a.error().toStdString();
        ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_BODEGA"), {{"01", "B1", ""}}));
        ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_UBICACION"), {{"B1", "U1", "7701"}, {"B1", "U2", "U2"}}));
        // The 200 rows give the file enough content for a cut at half its size to lose data. The
        // identifiers run from 770 to 77199 without repeating, as the table refuses duplicates.
        QList<QVariantList> productos;
        for (int i = 0; i < 200; ++i)
            productos << QVariantList{QStringLiteral("P%1").arg(i), QStringLiteral("Producto %1").arg(i),
                                      QStringLiteral("77%1").arg(i), QStringLiteral("UN"), 2, 0};
        ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_PRODUCTO"), productos));
        ASSERT_TRUE(a.ejecuta(QStringLiteral("INSERT INTO LECTURA_PRODUCTO VALUES (?, ?, ?, ?, ?, ?)"),
                              {"B1", "U1", "P1", "771", "UN", QStringLiteral("2.5")}));
    }

    // Runs statements on a file that opens, to spoil it.
    void Modifica(const QString& ruta, const QStringList& sentencias)
    {
        // Closed again at the end of this helper, so the caller's own open starts from the spoilt
        // file on disk.
        Archivo_intercambio a;
        ASSERT_EQ(a.abre(ruta, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
        for (const QString& s : sentencias)
            ASSERT_TRUE(a.ejecuta(s)) << s.toStdString() << ": " << a.error().toStdString();
    }
};

} // namespace

TEST_F(ArchivoIntercambio, SeCreaDesdeSuEsquemaYSeAbreConSuIdentidad)
{
    // Declared outside the block so that the id and time given at creation can be compared with
    // those read back after the writer is gone.
    Identidad_intercambio id = Conteo();
    {
        Archivo_intercambio a;
        ASSERT_TRUE(a.crea(Ruta(), id)) << a.error().toStdString();
        EXPECT_FALSE(id.id_archivo.isEmpty());
        EXPECT_FALSE(id.creado.isEmpty());
        // Numbers stay decimal text whatever kind the writer binds.
        ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_PRODUCTO"),
                                   {{"P1", "Uno", "771", QVariant(), 3, 1}, {"P2", QVariant(), "772"}}));
        ASSERT_TRUE(a.ejecuta(QStringLiteral("INSERT INTO LECTURA_PRODUCTO VALUES (?, ?, ?, ?, ?, ?)"),
                              {"B1", "U1", "P1", "771", "UN", 1.5}));
        // In the rows just added, P1 bound the integers 3 and 1, and both come back as text. P2
        // stopped after its identifier: DECIMALES stays null while NUEVO_PRODUCTO still holds a
        // text value.
        QList<QStringList> tipos;
        ASSERT_TRUE(a.consulta(QStringLiteral("SELECT typeof(DECIMALES), typeof(NUEVO_PRODUCTO) FROM IN_PRODUCTO "
                                              "ORDER BY CODIGO_PRODUCTO"),
                               {}, tipos));
        EXPECT_EQ(tipos, (QList<QStringList>{{"text", "text"}, {"null", "text"}}));
        // The double 1.5 bound above is stored as the text "1.5". The list is reused, so consulta
        // must replace the earlier rows, not add to them.
        ASSERT_TRUE(a.consulta(QStringLiteral("SELECT typeof(CANTIDAD), CANTIDAD FROM LECTURA_PRODUCTO"), {}, tipos));
        EXPECT_EQ(tipos, (QList<QStringList>{{"text", "1.5"}}));
        // Identifiers are unique, and so is a reading's key.
        EXPECT_FALSE(a.agrega_filas(QStringLiteral("IN_PRODUCTO"), {{"P3", "Tres", "771"}}));
        // Differs from the stored reading only in its quantity, which therefore does not make a
        // reading distinct.
        EXPECT_FALSE(a.ejecuta(QStringLiteral("INSERT INTO LECTURA_PRODUCTO VALUES (?, ?, ?, ?, ?, ?)"),
                               {"B1", "U1", "P1", "771", "UN", "1"}));
    }

    Archivo_intercambio b;
    ASSERT_EQ(b.abre(Ruta()), Estado_intercambio::Correcto) << b.error().toStdString();
    EXPECT_EQ(b.identidad().tipo, QStringLiteral("TM"));
    EXPECT_EQ(b.identidad().empresa, QStringLiteral("01"));
    EXPECT_EQ(b.identidad().clave1, QStringLiteral("15"));
    EXPECT_EQ(b.identidad().id_archivo, id.id_archivo);
    EXPECT_EQ(b.identidad().creado, id.creado);
    // Each table's columns come in the format's order.
    for (const QString& tabla : Tablas_intercambio()) {
        QList<QStringList> columnas;
        ASSERT_TRUE(b.consulta(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabla}, columnas));
        QStringList nombres;
        for (const QStringList& c : columnas)
            nombres << c.at(0);
        EXPECT_EQ(nombres, Columnas_intercambio(tabla)) << tabla.toStdString();
    }
    // Read-only: a write is refused.
    EXPECT_FALSE(b.ejecuta(QStringLiteral("DELETE FROM LECTURA_PRODUCTO")));

    // A second file of the same document gets its own id.
    Identidad_intercambio otro = Conteo();
    Archivo_intercambio c;
    ASSERT_TRUE(c.crea(Ruta(QStringLiteral("otro.sqlite")), otro));
    EXPECT_NE(otro.id_archivo, id.id_archivo);
}

TEST_F(ArchivoIntercambio, LaCreacionNoPisaNiDejaRestos)
{
    Crea(Ruta());
    // The whole content is kept, so that even a one-byte change by the refused creation would
    // show.
    const QByteArray antes = [&] {
        QFile f(Ruta());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Identidad_intercambio id = Conteo();
    Archivo_intercambio a;
    EXPECT_FALSE(a.crea(Ruta(), id));   // an existing file is never overwritten
    QFile f(Ruta());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);

    // An empty file made beforehand (a temporary file) is filled.
    QFile vacio(Ruta(QStringLiteral("vacio.sqlite")));
    // Opening for writing is enough to make a file of zero bytes; it is closed before crea works
    // on the same path.
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    EXPECT_TRUE(a.crea(vacio.fileName(), id)) << a.error().toStdString();
    a.cierra();

    // A failed creation leaves nothing behind.
    const QString sinCarpeta = carpeta.filePath(QStringLiteral("no/existe.sqlite"));
    // The folder "no" does not exist and is not made for the caller.
    EXPECT_FALSE(a.crea(sinCarpeta, id));
    EXPECT_FALSE(a.error().isEmpty());
    // An unknown document type is refused too, and the path must stay free for a later attempt.
    id.tipo = QStringLiteral("XX");
    EXPECT_FALSE(a.crea(Ruta(QStringLiteral("tipo.sqlite")), id));
    EXPECT_FALSE(QFile::exists(Ruta(QStringLiteral("tipo.sqlite"))));
}

TEST_F(ArchivoIntercambio, ArchivosAjenosDanadosOIncompletos)
{
    // One way to prepare a path and the state abre must report for it.
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> prepara;
        Estado_intercambio esperado;
    };
    const auto escribe = [](const QString& ruta, const QByteArray& contenido) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    };
    // A good file spoilt by one statement.
    const auto estropea = [this](const QString& sql) {
        // The statement is captured by value because the returned function runs later, in the
        // loop, when estropea's parameter no longer exists.
        return [this, sql](const QString& r) {
            Crea(r);
            Modifica(r, {sql});
        };
    };
    // Ajeno covers files whose application id or format version is not the expected one. Danado
    // covers files that carry both marks but lack data, a table, a column or exactly one identity
    // of a known type. An empty file is Ajeno here, although crea accepts one to fill.
    const QList<Caso> casos = {
        {"sin archivo", [](const QString&) {}, Estado_intercambio::No_existe},
        {"texto", [&](const QString& r) { escribe(r, "CODIGO;CANTIDAD\r\nP1;2\r\n"); }, Estado_intercambio::Ajeno},
        {"vacio", [&](const QString& r) { escribe(r, QByteArray()); }, Estado_intercambio::Ajeno},
        {"otra aplicacion", estropea(QStringLiteral("PRAGMA application_id = 7")),
         Estado_intercambio::Ajeno},
        {"otra version", estropea(QStringLiteral("PRAGMA user_version = 2")),
         Estado_intercambio::Ajeno},
        {"cortado a la mitad",
         [&](const QString& r) {
             Crea(r);
             // The header at the start survives the cut, so the file is still recognised as an
             // exchange file and reported as damaged.
             QFile::resize(r, QFileInfo(r).size() / 2);
         },
         Estado_intercambio::Danado},
        // Cut before its application id, a file cannot be told from any other.
        {"cabecera cortada",
         [&](const QString& r) {
             Crea(r);
             // SQLite keeps the application id at byte 68 of its header, so 60 bytes end before
             // it.
             QFile::resize(r, 60);
         },
         Estado_intercambio::Ajeno},
        {"sin columna", estropea(QStringLiteral("ALTER TABLE LECTURA_PRODUCTO DROP COLUMN CODIGO_IDENTIFICADOR")),
         Estado_intercambio::Danado},
        {"sin tabla", estropea(QStringLiteral("DROP TABLE IN_PRODUCTO_UM")),
         Estado_intercambio::Danado},
        {"sin identidad", estropea(QStringLiteral("DELETE FROM QEV_INTERCAMBIO")),
         Estado_intercambio::Danado},
        {"dos identidades", estropea(QStringLiteral("INSERT INTO QEV_INTERCAMBIO SELECT * FROM QEV_INTERCAMBIO")),
         Estado_intercambio::Danado},
        {"tipo desconocido", estropea(QStringLiteral("UPDATE QEV_INTERCAMBIO SET TIPO_DOCUMENTO = 'ZZ'")),
         Estado_intercambio::Danado},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // Each case needs its own path (caso1.sqlite, caso2.sqlite and so on), as Crea fails on a
        // file that already has content.
        const QString ruta = Ruta(QStringLiteral("caso%1.sqlite").arg(++n));
        c.prepara(ruta);
        Archivo_intercambio a;
        EXPECT_EQ(a.abre(ruta), c.esperado) << c.nombre << ": " << a.error().toStdString();
        // A refused file must leave the object closed and with a message, whatever the reason.
        EXPECT_FALSE(a.abierto()) << c.nombre;
        EXPECT_FALSE(a.error().isEmpty()) << c.nombre;
    }
}

TEST_F(ArchivoIntercambio, LosValoresViajanLigados)
{
    Crea(Ruta());
    Archivo_intercambio a;
    ASSERT_EQ(a.abre(Ruta(), Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
    // Joined into the statement's text, the apostrophe would end the literal and the rest would
    // drop the table; bound, it is only a description.
    const QString raro = QStringLiteral("X'); DROP TABLE IN_BODEGA; --");
    ASSERT_TRUE(a.ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET DESCRIPCION_PRODUCTO = ? WHERE CODIGO_PRODUCTO = ?"),
                          {raro, "P1"}));
    QList<QStringList> filas;
    ASSERT_TRUE(a.consulta(QStringLiteral("SELECT DESCRIPCION_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = ?"),
                           {"P1"}, filas));
    EXPECT_EQ(filas, (QList<QStringList>{{raro}}));
    ASSERT_TRUE(a.consulta(QStringLiteral("SELECT count(*) FROM IN_BODEGA"), {}, filas));
    EXPECT_EQ(filas, (QList<QStringList>{{"1"}}));

    // One statement a call, and as many values as marks.
    EXPECT_FALSE(a.ejecuta(QStringLiteral("DELETE FROM IN_BODEGA; DELETE FROM IN_UBICACION")));
    // SQLite treats an unbound mark as Null, so running this would delete nothing and still report
    // success; the missing value has to be refused beforehand.
    EXPECT_FALSE(a.ejecuta(QStringLiteral("DELETE FROM IN_BODEGA WHERE CODIGO_BODEGA = ?")));
    // The row is still there, so not even the first of the two joined statements ran.
    ASSERT_TRUE(a.consulta(QStringLiteral("SELECT count(*) FROM IN_BODEGA"), {}, filas));
    EXPECT_EQ(filas, (QList<QStringList>{{"1"}}));

    // A transaction rolled back leaves the file as it was; a row longer than its table is refused.
    ASSERT_TRUE(a.inicia_transaccion());
    ASSERT_TRUE(a.ejecuta(QStringLiteral("DELETE FROM LECTURA_PRODUCTO")));
    ASSERT_TRUE(a.revierte_transaccion());
    EXPECT_FALSE(a.agrega_filas(QStringLiteral("IN_PRODUCTO_UM"), {{"P9", "UN"}, {"P9", "CJ", "sobra"}}));
    // Only the format's own tables can be filled, not SQLite's catalogue.
    EXPECT_FALSE(a.agrega_filas(QStringLiteral("sqlite_master"), {{"x"}}));
    // Expects 1 and 0: the rollback brought the reading back, and the valid first row {"P9", "UN"}
    // was not kept when the second was refused. A batch goes in whole or not at all.
    ASSERT_TRUE(a.consulta(QStringLiteral("SELECT (SELECT count(*) FROM LECTURA_PRODUCTO), "
                                          "(SELECT count(*) FROM IN_PRODUCTO_UM)"),
                           {}, filas));
    EXPECT_EQ(filas, (QList<QStringList>{{"1", "0"}}));
}

TEST(ArchivoIntercambioNombre, ReglaDelNombre)
{
    struct Caso {
        QString tipo, empresa, clave1, clave2, clave3, esperado;
    };
    // The name is type, "_", company and keys, with the last key in use padded with zeros to ten
    // digits: "01" and "15" give TM_010000000015. A longer number is kept whole, and an empty one
    // becomes ten zeros. TM numbers by its first key, TB by its second, IC and MI by their third.
    const QList<Caso> casos = {
        {"TM", "TLE", "15", "", "", "TM_TLE0000000015.sqlite"},
        {"TM", " 01  ", " 15 ", "", "", "TM_010000000015.sqlite"},
        {"TM", "01", "12345678901", "", "", "TM_0112345678901.sqlite"},
        {"IC", "01", "02", "CO", "7", "IC_0102CO0000000007.sqlite"},
        {"IC", "01", "02 ", " CO ", "7", "IC_0102 CO0000000007.sqlite"},   // key 1 as given, key 2 trimmed
        {"MI", "01", "B1", "EN", "3", "MI_01B1EN0000000003.sqlite"},
        {"TB", "01", " B1 ", "12", "", "TB_01B10000000012.sqlite"},
        {"TB", "01", "B1", "", "", "TB_01B10000000000.sqlite"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nombre_archivo_intercambio(c.tipo, c.empresa, c.clave1, c.clave2, c.clave3), c.esperado)
            << c.esperado.toStdString();
}

} // namespace prueba_Archivo_intercambio
