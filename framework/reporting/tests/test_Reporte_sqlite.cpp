// Reports read from an off-line exchange file ("sqlite:<path>"): the query runs on the file,
// opened read-only, with the formula values and the selection bound; the pages are the same as
// for the database's rows.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "Archivo_intercambio.h"
#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Impresion_prueba.h"
#include "Manejo_Reportes.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Reporte_sqlite {

namespace {

// Both placeholders are exercised by one query: {?_marca} takes the formula value and {SELECCION}
// takes the selection that the test passes. CANTIDAD is printed as text in the detail band and
// also summed in the footer.
const char* const REPORTE = R"(<?xml version="1.0" encoding="UTF-8"?>
<reporte>
  <datos>
    <tabla nombre="LECTURA_PRODUCTO"/>
    <consulta><![CDATA[
SELECT LECTURA_PRODUCTO.CODIGO_BODEGA, LECTURA_PRODUCTO.CODIGO_PRODUCTO, LECTURA_PRODUCTO.CANTIDAD,
       {?_marca} AS MARCA
  FROM LECTURA_PRODUCTO
 WHERE {SELECCION}
 ORDER BY LECTURA_PRODUCTO.CODIGO_BODEGA, LECTURA_PRODUCTO.CODIGO_PRODUCTO
]]></consulta>
  </datos>
  <formulas>
    <formula nombre="_marca" tipo="texto" defecto="''"/>
  </formulas>
  <banda tipo="detalle" alto="6">
    <campo x="0" y="0" ancho="20" alto="5" columna="CODIGO_BODEGA"/>
    <campo x="20" y="0" ancho="30" alto="5" columna="CODIGO_PRODUCTO"/>
    <campo x="50" y="0" ancho="30" alto="5" columna="CANTIDAD" formato="texto"/>
    <campo x="80" y="0" ancho="60" alto="5" columna="MARCA"/>
  </banda>
  <banda tipo="pie-reporte" alto="6">
    <total x="50" y="0" ancho="30" alto="5" funcion="suma" columna="CANTIDAD"/>
  </banda>
</reporte>
)";

// Each test gets a new fixture object, so it has its own temporary folder with a fresh report and
// a fresh exchange file. QTemporaryDir deletes the folder when the fixture is destroyed.
class ReporteSqlite : public PruebaSesion {
protected:
    QTemporaryDir carpeta;
    QString archivo;

    void SetUp() override
    {
        PruebaSesion::SetUp();
        // QTemporaryDir::path gives no trailing slash, so one is added to make this a folder
        // prefix.
        Ruta_reportes() = carpeta.path() + QLatin1Char('/');
        // The base name must match the report name that Imprime passes, or the report is not
        // found.
        QFile rpt(carpeta.filePath(QStringLiteral("PRUEBA_Lecturas.rpt")));
        ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
        rpt.write(REPORTE);
        // Closing flushes the text to disk before a test reads the report.
        rpt.close();
        archivo = carpeta.filePath(QStringLiteral("TM_E01_0000000001.sqlite"));
        Identidad_intercambio id;
        id.tipo = QStringLiteral("TM");
        id.empresa = QStringLiteral("E01");
        id.clave1 = QStringLiteral("1");
        Archivo_intercambio a;
        ASSERT_TRUE(a.crea(archivo, id)) << a.error().toStdString();
        // One row is meant to pass the first test's selection: B01/P1 with 2.5. B01/P2 differs by
        // its quantity 10, and B02/P1 by its warehouse.
        ASSERT_TRUE(a.agrega_filas(QStringLiteral("LECTURA_PRODUCTO"), {{"B01", "A1", "P1", "771", "UN", "2.5"},
                                                                        {"B01", "A1", "P2", "772", "UN", "10"},
                                                                        {"B02", "A1", "P1", "771", "UN", "4"}}));
    }

    // Hashes the file's whole content, so a change of a single byte shows. An empty result means
    // that the file could not be opened.
    QByteArray Huella() const
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }

    void Imprime(const QString& seleccion, const QString& conexion)
    {
        Dimensiona_parametros(1);
        // The value is written as a quoted literal, where a doubled apostrophe stands for one:
        // 'it''s: 12/05/2024' prints as it's: 12/05/2024. Room for the entry must be made first.
        Parametros_reporte().lista[0] = QStringLiteral("_marca='it''s: 12/05/2024'");
        Imprime_reporte(QStringLiteral("PRUEBA_Lecturas"), seleccion, QStringLiteral("Lecturas"), QStringLiteral("P"),
                        conexion, QStringLiteral("V"));
    }
};

} // namespace

TEST_F(ReporteSqlite, LaConsultaCorreSobreElArchivoConSusValoresLigados)
{
    // Taken once SetUp has filled the file, so that only the printing lies between the two hashes.
    const QByteArray antes = Huella();
    Imprime(QStringLiteral("{LECTURA_PRODUCTO.CODIGO_BODEGA} = 'B01' And {LECTURA_PRODUCTO.CANTIDAD} <> '10'"),
            QStringLiteral("sqlite:") + archivo);
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // An assertion rather than an expectation, because first() below needs a list that is not
    // empty.
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    // Runs of blanks and line breaks collapse to one space, so a row's columns can be compared as
    // a single phrase.
    const QString texto = Texto_pdf(guion().vistasPrevias.first()).simplified();
    // A text formula is bound whole: its apostrophe, colon and slashes stay, never a date.
    EXPECT_TRUE(texto.contains(QStringLiteral("B01 P1 2.5 it's: 12/05/2024"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("P2"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("B02"))) << texto.toStdString();
    // Read only: the file is as it was.
    EXPECT_EQ(Huella(), antes);
}

TEST_F(ReporteSqlite, ArchivoOSeleccionQueNoSirvenLoDicen)
{
    struct Caso {
        QString seleccion;
        QString conexion;
        QString mensaje;   // part of the message
    };
    // Three failures: a column that the table lacks, a file that does not exist, and a file that
    // exists but is no SQLite database (the report definition itself). The last two expect the
    // same message, cut before the path because that varies with the temporary folder.
    const QList<Caso> casos = {
        {QStringLiteral("{LECTURA_PRODUCTO.NO_EXISTE} = 1"), QStringLiteral("sqlite:") + archivo,
         QStringLiteral("La fórmula de selección no es válida: la tabla LECTURA_PRODUCTO no tiene la columna NO_EXISTE")},
        {QString(), QStringLiteral("sqlite:") + carpeta.filePath(QStringLiteral("no_existe.sqlite")),
         QStringLiteral("No se puede imprimir PRUEBA_Lecturas: no se pudo abrir el archivo ")},
        {QString(), QStringLiteral("sqlite:") + carpeta.filePath(QStringLiteral("PRUEBA_Lecturas.rpt")),
         QStringLiteral("No se puede imprimir PRUEBA_Lecturas: no se pudo abrir el archivo ")},
    };
    for (const Caso& c : casos) {
        // Messages and previews pile up in the script, so it is emptied for each case to make the
        // count of one below hold.
        guion().limpia();
        Imprime(c.seleccion, c.conexion);
        ASSERT_EQ(guion().mostrados.size(), 1) << c.conexion.toStdString();
        EXPECT_TRUE(guion().mostrados.first().texto.contains(c.mensaje)) << guion().mostrados.first().texto.toStdString();
        EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    }
}

} // namespace prueba_Reporte_sqlite
