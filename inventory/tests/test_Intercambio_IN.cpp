// The off-line exchange of an income, a movement and a transfer through parMOV_INVE_EI on a real
// server: what an export writes and how it replaces an old file, a table of bad files refused with
// the document and the file untouched, readings summed and added, the same file refused when added
// again and taken when replacing, and the products created off-line registered before the import.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "Archivo_intercambio.h"
#include "Configuracion_usuario.h"
#include "Impresion_prueba.h"
#include "Intercambio_IN.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Prueba_IN.h"
#include "PruebaDocumento.h"
#include "RespuestasGuionadas.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "frmMenu_IN.h"
#include "parMOV_INVE_EI.h"
#include "selINGRESO.h"
#include "selMOVIMIENTO.h"
#include "selTOMAFISICA.h"
#include "selTRASLADO_OUT.h"

namespace prueba_Intercambio_IN {

namespace {

// Drives the exchange dialog on a test database and on exchange files in a temporary folder.
// Dialogo pushes a document's keys and the direction on the parameter stack and builds the dialog;
// Acepta also runs it and pops the flag it leaves. Con_lecturas stands in for the off-line capture
// by exporting a file and inserting readings into it. Filas, Suma and Lineas_movimiento then give
// the file's rows, its bytes and the movement's lines to compare. Messages and answers pass
// through the shared guion(), to be cleared before a step whose messages are checked.
class Intercambio : public PruebaDocumento<PruebaFormaIN> {
protected:
    // Removed with its contents when the fixture is destroyed. Each test has a fixture of its own,
    // so the same file name in two tests is two different files.
    QTemporaryDir carpeta;

    Surtido surtido() const override
    {
        // P1 has two units and P2 only UNI, which lets a later case pair P2 with CAJ, a unit that
        // exists but is not that product's.
        return {.productos = QStringLiteral("('P1', 'Tornillo: largo'), ('P2', 'Tuerca')"),
                .unidades = QStringLiteral("('E1', 'P1', 'UNI', 'U', 1, 'A'), ('E1', 'P1', 'CAJ', 'C', 12, 'A'),"
                                           " ('E1', 'P2', 'UNI', 'U', 1, 'A')"),
                .ubicaciones = QStringLiteral("('E1', 'B1', 'U1', 'Estante uno'), ('E1', 'B1', 'U2', 'Estante dos')"),
                .tipos = QStringLiteral("('E1', 'ENT', 'Entrada', 'E', 0)")};
    }
    // Counts 1 (B1, product P1 only) and 2 (B1) pending; movements ENT 1 and 2 of B1 pending; B4 (of the branch too) with location C1, its barcode
    // 7704, and an inactive location C9; pending income LOC 1 and transfer 1 from B1 to B5, whose
    // only active location is K1. 50 P1 in U1 of B1 for the transfer.
    void SetUp() override
    {
        // The base has to run first: the statements below use company E1, branch S1 and warehouse
        // B1 without creating them.
        PruebaDocumento::SetUp();
        // The section names are the dialog's window titles, one for each direction, so export and
        // import remember separate folders. Both start in carpeta; a change to a title has to be
        // made here too, or the dialog would not find the folder.
        Graba_config(QStringLiteral("Importación de movimientos de productos - parMOV_INVE_EI"), QStringLiteral("ARCHIVO"),
                     carpeta.path());
        Graba_config(QStringLiteral("Exportación para movimientos de productos - parMOV_INVE_EI"), QStringLiteral("ARCHIVO"),
                     carpeta.path());
        Datos(QStringLiteral(
            "UPDATE IN_PRODUCTO SET CODIGO_BARRAS = '7701' WHERE CODIGO_PRODUCTO = 'P1';"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, CODIGO_BARRAS)"
            " VALUES ('E1', 'B4', 'Cuatro', 'BAR4'), ('E1', 'B5', 'Cinco', NULL);"
            "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_BODEGA) VALUES ('E1', 'S1', 'B4');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS, ESTADO_UBICA)"
            " VALUES ('E1', 'B4', 'C1', 'Uno', '7704', 'A'), ('E1', 'B4', 'C9', 'Cerrada', NULL, 'I'),"
            " ('E1', 'B5', 'K1', 'Uno', NULL, 'A'), ('E1', 'B5', 'K9', 'Cerrada', NULL, 'I');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E1', 'Q', 'Quetzal', 'Q', 1);"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
            " VALUES ('E1', 'CON', 'Contado', 0);"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)"
            " VALUES ('E1', 1, 'Proveedor', 'CON', 'Q');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E1', 'LOC', 'Local');"
            "CALL abc_in_movimiento_enc(1, 'E1', 'B1', 'ENT', 1, localtimestamp(0), NULL, 'Uno');"
            "CALL abc_in_movimiento_enc(1, 'E1', 'B1', 'ENT', 2, localtimestamp(0), NULL, 'Dos');"
            "CALL abc_in_movimiento_enc(1, 'E1', 'B1', 'ENT', 3, localtimestamp(0), NULL, 'Existencia');"
            "CALL abc_in_movimiento_det('E1', 'B1', 'ENT', 3, 'U1', 'P1', 'UNI', 50);"
            "CALL in_autoriza_movimiento('E1', 'B1', 'ENT', 3);"
            "CALL abc_in_ingreso_enc(1, 'E1', 'S1', 'LOC', 1, 1, localtimestamp(0), NULL, NULL);"
            "CALL abc_in_ingreso_det('E1', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'UNI', 4, 1, 2.5);"
            "CALL abc_in_traslado_bodega_enc(1, 'E1', 'B1', 1, 'B5', localtimestamp(0));"
            "CALL abc_in_toma_fisica_enc(1, 'E1', 1, current_date, 'Ana', NULL, NULL, 'P1', 'P1');"
            "CALL abc_in_toma_fisica_enc(1, 'E1', 2, current_date, 'Ana', NULL, NULL, NULL, NULL);"
            "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E1', 1, 'B1'), ('E1', 2, 'B1');"));
    }

    QString Ruta(const QString& nombre) const { return carpeta.filePath(nombre); }

    // The dialog as a document's button opens it.
    static std::unique_ptr<parMOV_INVE_EI> Dialogo(const QStringList& documento, const QString& direccion)
    {
        // Always four keys: value(i) gives an empty string past the end of a shorter list. They
        // must be on the stack before the dialog is built, because its constructor already reads
        // them, then the direction "E" or "I" pushed last.
        for (int i = 0; i < 4; ++i)
            Apila_valor(documento.value(i));
        Apila_valor(QString());
        Apila_valor(direccion);
        return std::make_unique<parMOV_INVE_EI>();
    }
    // Runs Aceptar on a file and answers the dialog's questions; true when it closed successfully
    // (the flag it leaves on the stack is popped).
    static bool Acepta(const QStringList& documento, const QString& direccion, const QString& ruta,
                       QList<int> respuestas = {})
    {
        // Answers to the dialog's questions, set before it runs. An empty list suits a run that
        // should ask nothing.
        guion().confirmaciones = respuestas;
        auto d = Dialogo(documento, direccion);
        // Replaces the path the dialog proposed, so a test can use a file of any name or folder.
        d->archivo()->setText(ruta);
        d->Aceptar();
        // The result is copied while the dialog still exists. It is then closed and destroyed, and
        // only after that is its flag popped; a flag left behind would be found by whatever reads
        // the stack next.
        const bool ok = d->ok();
        d->reject();
        d.reset();
        Saca_valor();
        return ok;
    }
    // An exported file of a document, with readings (warehouse, location, product, unit, quantity).
    QString Con_lecturas(const Documento_intercambio& documento, const QString& nombre, const QList<QStringList>& lecturas)
    {
        const QString ruta = Ruta(nombre);
        // Exports by the function directly, without the dialog, so no question is asked and the
        // parameter stack is not used.
        EXPECT_TRUE(Exporta_intercambio(QStringLiteral("E1"), documento, ruta)) << Textos().toStdString();
        Archivo_intercambio a;
        EXPECT_EQ(a.abre(ruta, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
        // The quantity is bound as the text given, which is how a test can store "abc" or "-1" as
        // a reading. The fourth column is left empty.
        for (const QStringList& l : lecturas)
            EXPECT_TRUE(a.ejecuta(QStringLiteral("INSERT INTO LECTURA_PRODUCTO VALUES (?, ?, ?, '', ?, ?)"),
                                  {l.at(0), l.at(1), l.at(2), l.at(3), l.at(4)}))
                << a.error().toStdString();
        return ruta;
    }
    // The SHA-256 of the whole file, to prove that a refused operation changed no byte of it. A
    // file that can't be opened gives an empty array.
    static QByteArray Suma(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }
    // One text for the movement's lines, such as "U1 P1 UNI 3.5; U2 P1 CAJ 0.25", and an empty one
    // when it has none. Padding and trailing zeros are cut and the order is fixed, so the result
    // can be compared as it is. It filters by number alone, which is enough while the fixture's
    // movements are all of B1 and ENT.
    static QString Lineas_movimiento(int numero)
    {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(format('%s %s %s %s', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO),"
                                    " rtrim(CODIGO_UM), trim_scale(ENTRADA_UM)), '; ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO,"
                                    " CODIGO_UM), '') FROM IN_MOVIMIENTO_DET WHERE NUMERO_MOVIMIENTO = %1")
                         .arg(numero));
    }
    // Rows come back as text, numbers too, so expected values are written "2" or "0". The checks
    // are EXPECT because ASSERT can't be used in a function that returns a value.
    static QList<QStringList> Filas(const QString& ruta, const QString& sql)
    {
        Archivo_intercambio a;
        QList<QStringList> filas;
        EXPECT_EQ(a.abre(ruta), Estado_intercambio::Correcto);
        EXPECT_TRUE(a.consulta(sql, {}, filas));
        return filas;
    }
};

// The same movement in two forms: the structure for the export function and the list for the
// parameter stack. They have to be changed together.
const Documento_intercambio MOV1{QStringLiteral("MI"), QStringLiteral("B1"), QStringLiteral("ENT"), QStringLiteral("1")};
const QStringList MOV1_CLAVES{QStringLiteral("MI"), QStringLiteral("B1"), QStringLiteral("ENT"), QStringLiteral("1")};
// A count is known by its number alone; the other two keys stay empty but still take their places.
const Documento_intercambio TOMA1{QStringLiteral("TM"), QStringLiteral("1"), QString(), QString()};
const QStringList TOMA1_CLAVES{QStringLiteral("TM"), QStringLiteral("1"), QString(), QString()};

} // namespace

// Three exports side by side show how the content follows the document: a movement and a transfer
// out of B1 carry only B1, with the transfer's destination B5 left out, while an income carries
// both warehouses of the branch.
TEST_F(Intercambio, ExportaLoQueCadaDocumentoUsa)
{
    struct Caso {
        Documento_intercambio documento;
        QList<QStringList> bodegas, ubicaciones;
    };
    // The third column is what a scanner would match. A location without a barcode repeats its
    // code there, as U1 and C9 do, and C1 gives its 7704; a warehouse without one stays empty, as
    // B1 does.
    const QList<Caso> casos = {
        {MOV1, {{"E1", "B1", ""}}, {{"B1", "U1", "U1"}, {"B1", "U2", "U2"}}},
        {{"TB", "B1", "1", ""}, {{"E1", "B1", ""}}, {{"B1", "U1", "U1"}, {"B1", "U2", "U2"}}},
        // An income: every warehouse of the branch, inactive locations too, a barcode where there is one.
        {{"IC", "S1", "LOC", "1"},
         {{"E1", "B1", ""}, {"E1", "B4", "BAR4"}},
         {{"B1", "U1", "U1"}, {"B1", "U2", "U2"}, {"B4", "C1", "7704"}, {"B4", "C9", "C9"}}},
    };
    for (const Caso& c : casos) {
        const QString ruta = Ruta(Nombre_archivo_intercambio(c.documento.tipo, QStringLiteral("E1"), c.documento.clave1,
                                                             c.documento.clave2, c.documento.clave3));
        // An ASSERT, because the two queries below would open a file that a failed export did not
        // leave.
        ASSERT_TRUE(Exporta_intercambio(QStringLiteral("E1"), c.documento, ruta)) << Textos().toStdString();
        EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_BODEGA")), c.bodegas) << ruta.toStdString();
        EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_UBICACION")), c.ubicaciones) << ruta.toStdString();
    }
    // Products by every identifier, with the unit suggested and the type's decimals.
    const QString ruta = Ruta(QStringLiteral("MI_E1B1ENT0000000001.sqlite"));
    // P1 takes two rows, one for its barcode 7701 and one for its own code; P2 has no barcode and
    // takes one. Ordered by identifier, 7701 comes before P1.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_PRODUCTO ORDER BY CODIGO_IDENTIFICADOR")),
              (QList<QStringList>{{"P1", "Tornillo: largo", "7701", "UNI", "2", "0"},
                                  {"P1", "Tornillo: largo", "P1", "UNI", "2", "0"},
                                  {"P2", "Tuerca", "P2", "UNI", "2", "0"}}));
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_PRODUCTO_UM ORDER BY 1, 2")),
              (QList<QStringList>{{"P1", "CAJ"}, {"P1", "UNI"}, {"P2", "UNI"}}));
    // One file for each of the three cases. Hidden files are listed too, so a leftover with a name
    // beginning with a dot would be counted.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file left";
}

// The steps build on one another: each use of the chooser changes the remembered folder of its own
// direction, and later dialogs are expected to start there. Moving a step changes the paths that
// follow it.
TEST_F(Intercambio, NombreYCarpetaDelArchivo)
{
    // The rule's name in the remembered folder; the chooser's folder is remembered, the name rebuilt
    // on export and taken as chosen on import; another extension is refused and the chooser opens again.
    EXPECT_EQ(Dialogo(TOMA1_CLAVES, QStringLiteral("E"))->archivo()->text(), Ruta(QStringLiteral("TM_E10000000001.sqlite")));
    QTemporaryDir otra;
    // Two answers for a single Examinar: the .txt is refused and the chooser opens again, then
    // .SQLITE is taken, so the extension is compared without regard to case.
    guion().archivos = {otra.filePath(QStringLiteral("cualquiera.txt")), otra.filePath(QStringLiteral("cualquiera.SQLITE"))};
    auto d = Dialogo(MOV1_CLAVES, QStringLiteral("E"));
    d->Examinar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El archivo que ha seleccionado NO CORRESPONDE con el formato indicado, por favor utilize "
                                         "un archivo que corresponda al formato soportado")});
    // Only the folder of the choice survives on export: "cualquiera.SQLITE" gives way to the name
    // made from the document's keys.
    EXPECT_EQ(d->archivo()->text(), otra.filePath(QStringLiteral("MI_E1B1ENT0000000001.sqlite")));
    guion().archivos = {otra.filePath(QStringLiteral("leido.sqlite"))};
    auto i = Dialogo(MOV1_CLAVES, QStringLiteral("I"));
    // Still the first folder: choosing one for the export did not move the import's, and no export
    // has been written yet that could be proposed instead.
    EXPECT_EQ(i->archivo()->text(), Ruta(QStringLiteral("MI_E1B1ENT0000000001.sqlite")));
    i->Examinar();
    EXPECT_EQ(i->archivo()->text(), otra.filePath(QStringLiteral("leido.sqlite")));
    EXPECT_EQ(Dialogo(MOV1_CLAVES, QStringLiteral("I"))->archivo()->text(), otra.filePath(QStringLiteral("MI_E1B1ENT0000000001.sqlite")));

    // Enter presses Aceptar: a count exported to the remembered folder.
    auto e = Dialogo(TOMA1_CLAVES, QStringLiteral("E"));
    // The key goes to the dialog itself and not to a button, so it tests which button is the
    // default. The path was not typed: it comes from the export folder remembered above.
    QTest::keyClick(e.get(), Qt::Key_Return);
    EXPECT_TRUE(e->ok()) << Textos().toStdString();
    EXPECT_TRUE(QFileInfo::exists(otra.filePath(QStringLiteral("TM_E10000000001.sqlite"))));
    e.reset();
    Saca_valor();
}

// The import proposes the file the export wrote, in the export's folder, while the import's own
// folder has none of that name; one there is proposed first.
TEST_F(Intercambio, ImportarProponeElArchivoExportado)
{
    // A folder apart from the import's, so that the proposed path tells which of the two was
    // picked.
    QTemporaryDir exportacion;
    Graba_config(QStringLiteral("Exportación para movimientos de productos - parMOV_INVE_EI"), QStringLiteral("ARCHIVO"),
                 exportacion.path());
    const QString nombre = QStringLiteral("TM_E10000000001.sqlite");
    EXPECT_EQ(Dialogo(TOMA1_CLAVES, QStringLiteral("I"))->archivo()->text(), Ruta(nombre)) << "nothing exported yet";
    auto e = Dialogo(TOMA1_CLAVES, QStringLiteral("E"));
    ASSERT_EQ(e->archivo()->text(), exportacion.filePath(nombre));
    e->Aceptar();
    ASSERT_TRUE(e->ok()) << Textos().toStdString();
    e.reset();
    Saca_valor();
    // The same call as before the export, now with another answer: the file exists in the export's
    // folder and not in the import's.
    EXPECT_EQ(Dialogo(TOMA1_CLAVES, QStringLiteral("I"))->archivo()->text(), exportacion.filePath(nombre));
    EXPECT_EQ(Dialogo(MOV1_CLAVES, QStringLiteral("I"))->archivo()->text(), Ruta(QStringLiteral("MI_E1B1ENT0000000001.sqlite")))
        << "another document's name";
    // An empty file is enough, because the proposal depends on the name being present and not on
    // what the file holds. Both folders now have the name, and the import's own wins.
    QFile traido(Ruta(nombre));
    ASSERT_TRUE(traido.open(QIODevice::WriteOnly));
    traido.close();
    EXPECT_EQ(Dialogo(TOMA1_CLAVES, QStringLiteral("I"))->archivo()->text(), Ruta(nombre));
}

// The same file goes through three exports: answered No, answered Yes, and answered Yes with the
// server failing. Only the second may change it.
TEST_F(Intercambio, ElArchivoViejoSeReemplazaSoloAlAceptar)
{
    const QString ruta = Con_lecturas(MOV1, QStringLiteral("MI_E1B1ENT0000000001.sqlite"),
                                      {{"B1", "U1", "P1", "UNI", "2"}, {"B1", "U2", "P2", "UNI", "1"}});
    // Taken after the readings are in, so the file compared is the one the question describes with
    // its 2 readings.
    const QByteArray antes = Suma(ruta);
    const QString pregunta = QStringLiteral("Se detectó que el archivo: ") + ruta
                             + QStringLiteral(", ya existe y contiene 2 lecturas! Desea eliminar la información del archivo y "
                                              "crear uno nuevo?");
    guion().limpia();
    EXPECT_FALSE(Acepta(MOV1_CLAVES, QStringLiteral("E"), ruta, {RESPUESTA_NO}));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{pregunta});
    EXPECT_EQ(Suma(ruta), antes);

    guion().limpia();
    EXPECT_TRUE(Acepta(MOV1_CLAVES, QStringLiteral("E"), ruta, {RESPUESTA_SI}));
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
              QStringList{QStringLiteral("Se generó correctamente el archivo para movimiento de inventario.\nArchivo: ")
                          + QFileInfo(ruta).absoluteFilePath()});
    // Zero readings prove that the file was made anew; an export over the old one would still show
    // the 2.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT count(*) FROM LECTURA_PRODUCTO")), (QList<QStringList>{{"0"}}));

    // A failed export leaves the old file and says no success.
    const QByteArray nuevo = Suma(ruta);
    guion().limpia();
    // With the procedure renamed the export fails on the server after the user has already agreed
    // to replace the file. The name is put back before any result is checked, so the procedure is
    // there again for whatever runs next.
    Datos(QStringLiteral("ALTER PROCEDURE in_fisico_exporta(char) RENAME TO in_fisico_exporta_oculto"));
    EXPECT_FALSE(Acepta(MOV1_CLAVES, QStringLiteral("E"), ruta, {RESPUESTA_SI}));
    Datos(QStringLiteral("ALTER PROCEDURE in_fisico_exporta_oculto(char) RENAME TO in_fisico_exporta"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Aviso).isEmpty());
    // Looks for the message among the others, since the failing call may add messages of its own.
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).contains(QStringLiteral("No se pudo generar los productos para la sincronización.")));
    // Agreeing is not enough to lose the old file: it may be replaced only once the new one is
    // complete.
    EXPECT_EQ(Suma(ruta), nuevo);
}

// A pending count (and once a movement) and a file that must be refused: nothing written, the file
// untouched.
TEST_F(Intercambio, ArchivosYLecturasMalasSeRechazanSinEscribir)
{
    // Both documents get a line so there is something to damage: a refused import must leave the
    // movement's 5 P2 and the count's 2 CAJ of P1 as they are.
    Datos(QStringLiteral("CALL abc_in_movimiento_det('E1', 'B1', 'ENT', 1, 'U1', 'P2', 'UNI', 5);"
                         "CALL abc_in_toma_fisica_det('E1', 1, 'B1', 'U1', 'P1', 'CAJ', 2);"));
    // A good reading goes first and the case's reading second. If readings were written one by one
    // until an error, the first would show up in the count, so the cases also prove that a file is
    // taken whole or not at all.
    const auto lectura = [this](const QString& nombre, const QStringList& l) {
        return Con_lecturas(TOMA1, nombre, {{"B1", "U1", "P1", "UNI", "1"}, l});
    };
    // prepara makes the file only when the loop reaches its case. The document is count 1 unless a
    // case names another, and an empty message stands for the refusal of a file already imported,
    // whose text ends with a changing date.
    struct Caso {
        const char* nombre;
        std::function<QString()> prepara;
        QString mensaje;   // "%1" stands for the file
        QStringList documento = TOMA1_CLAVES;
    };
    // From the quantities on, a case breaks one rule with the rest valid. C1 exists, but in B4;
    // CAJ is a unit, but of P1; P2 is a product, but outside the range P1 to P1 of count 1. A
    // reading that broke two rules could be refused with the other rule's message.
    const QList<Caso> casos = {
        {"cortado a la mitad",
         [&] {
             const QString r = lectura(QStringLiteral("mitad.sqlite"), {"B1", "U2", "P1", "UNI", "1"});
             // Cuts a good file to half its size, as an interrupted copy would leave it. Its
             // beginning is still that of an exchange file, so it must be reported as damaged and
             // not as foreign.
             QFile::resize(r, QFileInfo(r).size() / 2);
             return r;
         },
         QStringLiteral("El archivo %1 está dañado o incompleto, IMPOSIBLE IMPORTAR LA INFORMACION")},
        {"texto",
         [&] {
             QFile f(Ruta(QStringLiteral("texto.sqlite")));
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("B1;U1;P1;UNI;1\r\n");
             return f.fileName();
         },
         QStringLiteral("El archivo %1 no es un archivo de intercambio de QEV")},
        {"otra empresa",
         [&] {
             // Built directly with an identity of company E2, since the helper exports for E1
             // only. It holds no readings, so the company has to be what refuses it.
             Identidad_intercambio id{1, QStringLiteral("TM"), QStringLiteral("E2"), QStringLiteral("1"), {}, {}, {}, {}};
             Archivo_intercambio a;
             EXPECT_TRUE(a.crea(Ruta(QStringLiteral("e2.sqlite")), id));
             return a.ruta();
         },
         QStringLiteral("El archivo %1 es de la empresa E2, no de la empresa de trabajo")},
        {"otra toma",
         [&] {
             return Con_lecturas({QStringLiteral("TM"), QStringLiteral("2"), QString(), QString()}, QStringLiteral("otra.sqlite"),
                                 {{"B1", "U1", "P1", "UNI", "1"}});
         },
         QStringLiteral("El archivo %1 se generó para toma física 2, no para toma física 1")},
        {"una toma en un movimiento", [&] { return lectura(QStringLiteral("toma.sqlite"), {"B1", "U2", "P1", "UNI", "1"}); },
         QStringLiteral("El archivo %1 se generó para toma física 1, no para movimiento B1/ENT/1"), MOV1_CLAVES},
        {"negativa", [&] { return lectura(QStringLiteral("negativa.sqlite"), {"B1", "U2", "P1", "UNI", "-1"}); },
         QStringLiteral("Lectura B1/U2/P1/UNI: la cantidad debe ser un número mayor o igual a cero con cinco decimales a lo sumo")},
        {"no numerica", [&] { return lectura(QStringLiteral("abc.sqlite"), {"B1", "U2", "P1", "UNI", "abc"}); },
         QStringLiteral("Lectura B1/U2/P1/UNI: la cantidad debe ser un número mayor o igual a cero con cinco decimales a lo sumo")},
        {"seis decimales", [&] { return lectura(QStringLiteral("seis.sqlite"), {"B1", "U2", "P1", "UNI", "1.123456"}); },
         QStringLiteral("Lectura B1/U2/P1/UNI: la cantidad debe ser un número mayor o igual a cero con cinco decimales a lo sumo")},
        {"otra bodega", [&] { return lectura(QStringLiteral("bodega.sqlite"), {"B4", "C1", "P1", "UNI", "1"}); },
         QStringLiteral("Lectura B4/C1/P1/UNI: la bodega no es del documento")},
        {"ubicacion de otra bodega", [&] { return lectura(QStringLiteral("ubica.sqlite"), {"B1", "C1", "P1", "UNI", "1"}); },
         QStringLiteral("Lectura B1/C1/P1/UNI: la ubicación no existe en la bodega")},
        {"unidad de otro producto", [&] { return lectura(QStringLiteral("unidad.sqlite"), {"B1", "U2", "P2", "CAJ", "1"}); },
         QStringLiteral("Lectura B1/U2/P2/CAJ: la unidad no es del producto")},
        {"producto desconocido", [&] { return lectura(QStringLiteral("producto.sqlite"), {"B1", "U2", "XX", "UNI", "1"}); },
         QStringLiteral("Lectura B1/U2/XX/UNI: el producto no existe")},
        {"fuera de los rangos", [&] { return lectura(QStringLiteral("rango.sqlite"), {"B1", "U2", "P2", "UNI", "1"}); },
         QStringLiteral("Se detectó que algunos de los productos a importar tienen conflicto con las condiciones de la toma "
                        "física, cambie las condiciones de la toma o elimine del archivo a importar los siguientes productos: "
                        "\r    --> P2")},
        {"dos veces",
         [&] {
             const QString r = lectura(QStringLiteral("dos.sqlite"), {"B1", "U2", "P1", "UNI", "1"});
             // This first import must succeed, and it really adds to count 1. The loop then offers
             // the same file a second time, which is the refusal under test.
             EXPECT_TRUE(Acepta(TOMA1_CLAVES, QStringLiteral("I"), r, {RESPUESTA_NO})) << Textos().toStdString();
             return r;
         },
         QString()},
    };
    // The lines of both documents in one text, so that writing to the wrong one is noticed as
    // well.
    const auto lineas = [] {
        return Lineas_movimiento(1) + QLatin1Char('|')
               + Valor(QStringLiteral("SELECT string_agg(format('%s %s %s %s', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO),"
                                      " rtrim(CODIGO_UM), trim_scale(CANTIDAD_FISCA_UM)), '; ' ORDER BY CODIGO_UBICA,"
                                      " CODIGO_PRODUCTO, CODIGO_UM) FROM IN_TOMA_FISICA_DET WHERE NUMERO_TOMA = 1"));
    };
    for (const Caso& c : casos) {
        const QString ruta = c.prepara();
        // Lines and sum are taken after prepara and not before the loop, because the last case's
        // own first import changes the count. The messages are cleared after it for the same
        // reason.
        const QString antes = lineas();
        const QByteArray suma = Suma(ruta);
        guion().limpia();
        // No means adding to the existing lines, the choice under which a file already imported is
        // refused; with Yes it would be taken.
        EXPECT_FALSE(Acepta(c.documento, QStringLiteral("I"), ruta, {RESPUESTA_NO})) << c.nombre;
        // Only the beginning is compared, as the date of the earlier import follows. value(0)
        // gives an empty text when there was no error, so the check fails without reading past the
        // list.
        if (c.mensaje.isEmpty())
            EXPECT_TRUE(guion().textos(TipoMensaje::Error).value(0).startsWith(
                QStringLiteral("Las lecturas de este archivo ya se importaron en toma física 1 el ")))
                << Textos().toStdString();
        else
            EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QString(c.mensaje).replace(QStringLiteral("%1"), ruta)})
                << c.nombre;
        EXPECT_EQ(lineas(), antes) << c.nombre;
        EXPECT_EQ(Suma(ruta), suma) << c.nombre;
    }
}

TEST_F(Intercambio, LecturasSumadasUnaVezPorArchivo)
{
    // The first two readings differ only by trailing spaces in the warehouse and the product, so
    // they must be summed: 1.5 + 2 = 3.5. The third is in another location and unit and stays a
    // line of its own.
    const QString ruta = Con_lecturas(MOV1, QStringLiteral("lecturas.sqlite"),
                                      {{"B1", "U1", "P1", "UNI", "1.5"}, {"B1 ", "U1", "P1 ", "UNI", "2"},
                                       {"B1", "U2", "P1", "CAJ", "0.25"}});
    guion().limpia();
    ASSERT_TRUE(Acepta(MOV1_CLAVES, QStringLiteral("I"), ruta)) << Textos().toStdString();
    EXPECT_TRUE(guion().textos(TipoMensaje::Confirmacion).isEmpty()) << "a document without lines asks nothing";
    EXPECT_EQ(Lineas_movimiento(1), QStringLiteral("U1 P1 UNI 3.5; U2 P1 CAJ 0.25"));

    // Again, adding: refused; replacing: taken.
    guion().limpia();
    EXPECT_FALSE(Acepta(MOV1_CLAVES, QStringLiteral("I"), ruta, {RESPUESTA_NO}));
    // Must stop the test when it fails, because at(0) below needs an element.
    ASSERT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).at(0).startsWith(
        QStringLiteral("Las lecturas de este archivo ya se importaron en movimiento B1/ENT/1 el ")));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{QStringLiteral("Se detectó que ya posee información en el movimiento, DESEA REEMPLAZAR LOS DETALLES "
                                         "EXISTENTES (Presione Yes/Si); DESEA ACUMULAR LA INFORMACION (Presione No); NO DESEA "
                                         "IMPORTAR LOS DATOS (Presione Cancel)")});
    EXPECT_FALSE(Acepta(MOV1_CLAVES, QStringLiteral("I"), ruta, {RESPUESTA_CANCELAR}));
    // Replacing removes the lines first, so the same file gives 3.5 again and not 7. That is why a
    // repeated file is harmless here and refused when adding.
    EXPECT_TRUE(Acepta(MOV1_CLAVES, QStringLiteral("I"), ruta, {RESPUESTA_SI}));
    EXPECT_EQ(Lineas_movimiento(1), QStringLiteral("U1 P1 UNI 3.5; U2 P1 CAJ 0.25"));

    // An income keeps its cost and bonus; a transfer gets the destination's only active location.
    const QString ingreso = Con_lecturas({QStringLiteral("IC"), QStringLiteral("S1"), QStringLiteral("LOC"), QStringLiteral("1")},
                                         QStringLiteral("ingreso.sqlite"), {{"B1", "U1", "P1", "UNI", "3"}});
    EXPECT_TRUE(Acepta({QStringLiteral("IC"), QStringLiteral("S1"), QStringLiteral("LOC"), QStringLiteral("1")},
                       QStringLiteral("I"), ingreso, {RESPUESTA_NO}))
        << Textos().toStdString();
    // The readings bring no cost or bonus. The 3 are added to the line's 4, giving 7, and its
    // bonus 1 and cost 2.5 stay as they were.
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s %s', trim_scale(CANTIDAD_PRODUCTO_UM), trim_scale(CANTIDAD_BONIFICADA_UM),"
                                   " trim_scale(COSTO_UNITARIO_COMPRA)) FROM IN_INGRESO_DET")),
              QStringLiteral("7 1 2.5"));
    const QString traslado = Con_lecturas({QStringLiteral("TB"), QStringLiteral("B1"), QStringLiteral("1"), QString()},
                                          QStringLiteral("traslado.sqlite"), {{"B1", "U1", "P1", "UNI", "3"}});
    EXPECT_TRUE(Acepta({QStringLiteral("TB"), QStringLiteral("B1"), QStringLiteral("1"), QString()}, QStringLiteral("I"),
                       traslado))
        << Textos().toStdString();
    // A reading names only where the goods leave from. B5 has K1 active and K9 inactive, so K1 is
    // the one possible destination.
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s', trim_scale(CANTIDAD_TRASLADO_UM), rtrim(UBICA_DESTINO))"
                                   " FROM IN_TRASLADO_BODEGA_DET")),
              QStringLiteral("3 K1"));
}

TEST_F(Intercambio, ProductosCreadosFueraDeLinea)
{
    // N1 is not yet in the database, but the file can hold readings of it: 2 CAJ and 1 UNI.
    const QString ruta = Con_lecturas(MOV1, QStringLiteral("nuevos.sqlite"),
                                      {{"B1", "U1", "N1", "CAJ", "2"}, {"B1", "U2", "N1", "UNI", "1"}});
    {
        // The inner block closes the file before the dialog opens it.
        Archivo_intercambio a;
        ASSERT_EQ(a.abre(ruta, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
        // The last value marks a product as created off-line: 1 here, 0 in exported rows. N2 has
        // no readings, to show how the dialog treats a new product that nothing needs.
        ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_PRODUCTO"), {{"N1", "Nuevo: uno", "N1", QVariant(), 0, 1},
                                                                   {"N2", "Sin lecturas", "N2", QVariant(), 0, 1}}));
        ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_PRODUCTO_UM"), {{"N1", "UNI"}, {"N1", "CAJ"}, {"N2", "UNI"}}));
    }
    guion().confirmaciones = {};
    auto d = Dialogo(MOV1_CLAVES, QStringLiteral("I"));
    d->archivo()->setText(ruta);
    // The first Aceptar does not import. It finds new products, shows them in the grid and stays
    // open, with ok() still false.
    d->Aceptar();
    ASSERT_FALSE(d->ok());
    // isVisibleTo asks whether the frame would be seen if the dialog were; the dialog itself is
    // not shown in this test, so isVisible would be false.
    ASSERT_TRUE(d->marcoNuevos()->isVisibleTo(d.get()));
    QTableWidget* g = d->nuevos();
    ASSERT_EQ(g->rowCount(), 2);
    // The quantity adds the readings whatever their unit: 2 CAJ + 1 UNI = 3. A product with
    // readings comes marked for creation, one with none comes unmarked.
    EXPECT_EQ(g->item(0, parMOV_INVE_EI::CANTIDAD)->text(), QStringLiteral("3"));
    EXPECT_EQ(g->item(0, parMOV_INVE_EI::MARCA)->checkState(), Qt::Checked);
    EXPECT_EQ(g->item(1, parMOV_INVE_EI::CANTIDAD)->text(), QStringLiteral("0"));
    EXPECT_EQ(g->item(1, parMOV_INVE_EI::MARCA)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Lineas_movimiento(1), QString());

    // Chooses by code in row 0, the row of N1, as a user would in the cell's combo.
    const auto elige = [g](int columna, const QString& codigo) {
        auto* c = qobject_cast<QComboBox*>(g->cellWidget(0, columna));
        c->setCurrentIndex(Indice_codigo(c, codigo));
    };
    // A missing value, then a standard cost of 0.
    guion().limpia();
    d->Agregar();
    // Several columns are still empty, but only one is reported, so the check stops at the first.
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: Tipo costo")});
    elige(parMOV_INVE_EI::TIPO_COSTO, QStringLiteral("S"));
    elige(parMOV_INVE_EI::TIPO_PRODUCTO, QStringLiteral("PRO"));
    elige(parMOV_INVE_EI::TIPO_SUBCODIGO, QStringLiteral("SIN"));
    elige(parMOV_INVE_EI::FAMILIA, QStringLiteral("FAM"));
    elige(parMOV_INVE_EI::SUBFAMILIA, QStringLiteral("SUB"));
    elige(parMOV_INVE_EI::MARCA_PRODUCTO, QStringLiteral("MAR"));
    guion().limpia();
    // The chosen values are complete now; with cost type S the cost itself is required too, and 0
    // does not count as given.
    d->Agregar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Debe ingresar el valor del del costo")});

    // The factor's question cancelled: nothing created, the product still new.
    g->item(0, parMOV_INVE_EI::COSTO)->setText(QStringLiteral("4.5"));
    guion().limpia();
    d->Agregar();
    // The script has no entry for the factor, which works as a cancelled question. Nothing may be
    // left half made: the product would otherwise exist without its CAJ unit and no longer be
    // offered as new.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'N1'")), QStringLiteral("0"));
    EXPECT_FALSE(d->ok());

    // A factor that is no number is asked again; then the product, its units, the mark and the import.
    guion().limpia();
    guion().entradas = {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("12")};
    // "abc" and "0" are both asked again and 12 is taken. Agregar then goes on to the import by
    // itself, so ok() turns true without a second Aceptar.
    d->Agregar();
    EXPECT_TRUE(d->ok()) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s|%s|%s', DESCRIPCION_PRODUCTO, TIPO_COSTO, trim_scale(COSTO_ACTIVO))"
                                   " FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'N1'")),
              QStringLiteral("Nuevo: uno|S|4.5"));
    // Only CAJ needed the question: its factor is the 12 typed, while UNI, the stock unit, gets 1.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s %s %s', rtrim(CODIGO_UM), DESCRIPCION_UM, trim_scale(FACTOR_CONVERSION)),"
                                   " '; ' ORDER BY CODIGO_UM) FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = 'N1'")),
              QStringLiteral("CAJ ** Importada ** 12; UNI Unidad Stock 1"));
    // The marks are cleared in the file as well, so a later import of it would not offer these
    // products again. N2 loses its mark although it was left unchecked.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT CODIGO_PRODUCTO, NUEVO_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO LIKE 'N%'"
                                         " ORDER BY 1")),
              (QList<QStringList>{{"N1", "0"}, {"N2", "0"}}));
    // The readings go in unit by unit; the 3 shown in the grid was only a total for display.
    EXPECT_EQ(Lineas_movimiento(1), QStringLiteral("U1 N1 CAJ 2; U2 N1 UNI 1"));
    d->reject();
    d.reset();
    Saca_valor();
}

// The Exportar and Importar buttons of each inventory document form open the dialog the program's
// own factory makes on the document shown: the export proposes and writes that document's file,
// readings added to it are imported into the document and shown by the form, and the parameter
// stack is left empty. A dialog given no document says so and does nothing.
TEST_F(Intercambio, BotonesDeCadaFormaAbrenElDialogoDeSuDocumento)
{
    // The factory below holds this object by reference, so it can be used only until the test
    // ends.
    frmMenu_IN programa;
    ventana.fabricas.insert(QStringLiteral("parMOV_INVE_EI"),
                            [&programa] { return programa.Nueva_forma(QStringLiteral("parMOV_INVE_EI")); });
    // crea builds the form only when its case runs, and the loop owns the result. selectores are
    // the combos that must be set for the document to be in the list, and numero is the row to
    // pick there.
    struct Caso {
        const char* caso;
        std::function<Forma_documento*()> crea;
        QList<QPair<QString, QString>> selectores;
        QString numero;
        Documento_intercambio documento;
        QString lineas;   // a query of the document's lines after the import
        QString esperadas;
    };
    // Each document gets the same reading of 3 P1 in U1, and the expected lines show what each
    // makes of it. The income adds it to its 4 and keeps the cost, giving "7 2.5"; the transfer
    // fills in destination K1.
    const QList<Caso> casos = {
        {"movimiento", [] { return new selMOVIMIENTO; }, {{"BODEGA", "B1"}, {"TIPO", "ENT"}}, QStringLiteral("1"), MOV1,
         QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || ' ' || rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(ENTRADA_UM), '; ')"
                        " FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = 1"),
         QStringLiteral("U1 P1 3")},
        {"ingreso", [] { return new selINGRESO; }, {{"TIPO", "LOC"}}, QStringLiteral("1"),
         {QStringLiteral("IC"), QStringLiteral("S1"), QStringLiteral("LOC"), QStringLiteral("1")},
         QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || ' ' || rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(CANTIDAD_PRODUCTO_UM)"
                        " || ' ' || trim_scale(COSTO_UNITARIO_COMPRA), '; ') FROM IN_INGRESO_DET WHERE NUMERO_INGRESO = 1"),
         QStringLiteral("U1 P1 7 2.5")},
        {"traslado", [] { return new selTRASLADO_OUT; }, {{"BODEGA", "B1"}}, QStringLiteral("1"),
         {QStringLiteral("TB"), QStringLiteral("B1"), QStringLiteral("1"), QString()},
         QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || ' ' || rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(CANTIDAD_TRASLADO_UM)"
                        " || ' ' || rtrim(UBICA_DESTINO), '; ') FROM IN_TRASLADO_BODEGA_DET WHERE NUMERO_TRASLADO = 1"),
         QStringLiteral("U1 P1 3 K1")},
        {"toma", [] { return new selTOMAFISICA; }, {}, QStringLiteral("1"), TOMA1,
         QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || ' ' || rtrim(CODIGO_PRODUCTO) || ' ' || rtrim(CODIGO_UM) || ' '"
                        " || trim_scale(CANTIDAD_FISCA_UM), '; ' ORDER BY CODIGO_UBICA, CODIGO_UM)"
                        " FROM IN_TOMA_FISICA_DET WHERE NUMERO_TOMA = 1 AND CANTIDAD_FISCA_UM <> 0"),
         QStringLiteral("U1 P1 UNI 3")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        guion().limpia();
        std::unique_ptr<Forma_documento> f(c.crea());
        f->show();
        // Lets the form handle its pending events before the combos are used.
        QApplication::processEvents();
        for (const auto& [nombre, codigo] : c.selectores) {
            QComboBox* combo = f->seleccion()->selector(nombre);
            ASSERT_NE(combo, nullptr) << nombre.toStdString();
            combo->setCurrentIndex(Indice_codigo(combo, codigo));
        }
        // The steps a user would take: mark the row, click it, then Modificar. The buttons work on
        // the document being shown, so the ASSERT below stops the test if another one, or none, is
        // open.
        Selecciona_item(f->lista(), c.numero, 0, true, QString());
        f->Registros_ItemClick();
        f->Opciones_click(QStringLiteral("Modificar"));
        ASSERT_EQ(f->encabezado()->numeroDocumento(), c.numero) << Textos().toStdString();
        // The name is worked out here apart from the form. Comparing it with the dialog's proposal
        // proves that the form pushed the right type and keys in the right order.
        const QString nombre = Nombre_archivo_intercambio(c.documento.tipo, QStringLiteral("E1"), c.documento.clave1,
                                                          c.documento.clave2, c.documento.clave3);
        const QString ruta = Ruta(nombre);

        // Exportar: the dialog on this document, its file written.
        QString titulo, propuesto;
        // Queued before the click, because the click returns only when the dialog has closed. The
        // handler plays the user inside it and copies the title and path out for the checks below.
        // The cast to a reference throws if some other dialog opens.
        guion().modales << [&titulo, &propuesto](QDialog& d) {
            auto& dialogo = dynamic_cast<parMOV_INVE_EI&>(d);
            titulo = dialogo.windowTitle();
            propuesto = dialogo.archivo()->text();
            dialogo.Aceptar();
        };
        f->CONPROD_click(QStringLiteral("exportar"));
        EXPECT_EQ(titulo, QStringLiteral("Exportación para movimientos de productos - parMOV_INVE_EI"));
        EXPECT_EQ(propuesto, ruta);
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());
        EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
                  QStringList{QStringLiteral("Se generó correctamente el archivo para ") + Palabras_exportacion(c.documento.tipo)
                              + QStringLiteral(".\nArchivo: ") + QFileInfo(ruta).absoluteFilePath()});
        ASSERT_TRUE(QFileInfo::exists(ruta));
        // The dialog leaves a flag, and here it is the form that must pop it; a value left over
        // would be taken as a parameter by the next dialog.
        EXPECT_EQ(Valores_en_pila(), 0);

        // Readings captured into it, then Importar: the document takes them (added to its lines).
        {
            Archivo_intercambio a;
            ASSERT_EQ(a.abre(ruta, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
            // One reading put straight into the file the button has just written, which proves
            // that the import reads that same file by its proposed name.
            ASSERT_TRUE(a.ejecuta(QStringLiteral("INSERT INTO LECTURA_PRODUCTO VALUES ('B1', 'U1', 'P1', '', 'UNI', 3)"), {}))
                << a.error().toStdString();
        }
        // Empties the export's messages, so the error check after the import sees only the
        // import's own.
        guion().limpia();
        guion().confirmaciones = {RESPUESTA_NO};   // a document with lines: the readings are added
        guion().modales << [&titulo](QDialog& d) {
            auto& dialogo = dynamic_cast<parMOV_INVE_EI&>(d);
            titulo = dialogo.windowTitle();
            dialogo.Aceptar();
        };
        f->CONPROD_click(QStringLiteral("importar"));
        EXPECT_EQ(titulo, QStringLiteral("Importación de movimientos de productos - parMOV_INVE_EI"));
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());
        EXPECT_EQ(Valor(c.lineas), c.esperadas);
        EXPECT_EQ(Valores_en_pila(), 0);
        // The product's column is not the same in every form, so the whole grid is searched. Rows
        // and columns count from 1, and texto takes the column first.
        bool mostrada = false;
        for (int fila = 1; fila <= f->lineas()->grid()->filas(); ++fila)
            for (int columna = 1; columna <= f->lineas()->grid()->columnas(); ++columna)
                mostrada = mostrada || f->lineas()->grid()->texto(columna, fila).trimmed() == QStringLiteral("P1");
        EXPECT_TRUE(mostrada) << "the form shows the imported lines";
    }

    // Pushed nothing: the dialog says so, closes with the flag False and touches no file.
    guion().limpia();
    {
        // Made with an empty stack. The refusal comes from the constructor, before anything is
        // pressed, and the later calls must do no harm.
        std::unique_ptr<QWidget> w(programa.Nueva_forma(QStringLiteral("parMOV_INVE_EI")));
        auto* d = dynamic_cast<parMOV_INVE_EI*>(w.get());
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->valido());
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList{QStringLiteral("No se indicó el documento a exportar o importar, IMPOSIBLE CONTINUAR")});
        d->Aceptar();
        EXPECT_FALSE(d->ok());
        // exec() must return at once: no handler is queued that could close the dialog.
        EXPECT_EQ(d->exec(), QDialog::Rejected);
    }
    // Even a dialog without a document leaves its flag, so a caller can pop one value whatever
    // happened. It is read after the block, when the dialog has been destroyed.
    EXPECT_EQ(Saca_valor().toBool(), false);
    EXPECT_EQ(Valores_en_pila(), 0);
}

} // namespace prueba_Intercambio_IN
