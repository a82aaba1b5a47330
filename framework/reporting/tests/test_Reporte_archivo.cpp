// The report file reader, exact sums of totals and barcodes: the parts that need no database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>

#include <QPainter>
#include <QProcess>

#include "Codigo_barras.h"
#include "Documento_impreso.h"
#include "Numeros.h"
#include "Reporte_definicion.h"
#include "Reporte_vista.h"
#include "RespuestasGuionadas.h"
#include "Impresion_prueba.h"

namespace prueba_Reporte_archivo {


namespace {

// A report without <datos> is itself refused, so the cases that look for some other error put this
// valid section in first. It holds one table and a query that carries the {SELECCION} mark, whose
// absence is also a reason for refusal.
const char* DATOS = R"(<datos><tabla nombre="T"/><consulta>SELECT A FROM T WHERE {SELECCION}</consulta></datos>)";

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// folder, and QTemporaryDir removes it when the test ends.
class ArchivoReporte : public ::testing::Test {
protected:
    QTemporaryDir carpeta;

    // Writes the text as UTF-8 and reads it back through lee(). The path is the same on each call,
    // so a second call in one test replaces the file in place; UnArchivoCambiadoSeLeeComoEsAhora
    // relies on this.
    bool Lee(const QString& contenido, Reporte_definicion& def, QString& error)
    {
        const QString ruta = carpeta.filePath(QStringLiteral("r.rpt"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(contenido.toUtf8());
        // QFile buffers its writes, so the file has to be closed before lee() opens the same path,
        // or it could find it empty or cut short.
        f.close();
        return def.lee(ruta, error);
    }
};

TEST_F(ArchivoReporte, ElReporteDePruebaSeLeeCompleto)
{
    Reporte_definicion def;
    QString error;
    // QEV_SOURCE_DIR must hold the root of the sources. When it is unset the path becomes
    // /reports/PRUEBA_Ventas.rpt and the assertion ends the test with the reader's message.
    ASSERT_TRUE(def.lee(qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/PRUEBA_Ventas.rpt"), error)) << error.toStdString();
    EXPECT_EQ(def.tablas, (QStringList{QStringLiteral("PRUEBA_EMPRESA"), QStringLiteral("PRUEBA_VENTA")}));
    EXPECT_EQ(def.grupos.size(), 2);
    EXPECT_EQ(def.grupos.at(0).columna, QStringLiteral("CODIGO_SUCURSAL"));
    EXPECT_EQ(def.formulas.size(), 4);
    EXPECT_EQ(def.formula(QStringLiteral("hojas"))->defecto.texto, QStringLiteral("(sin hojas)"));
    EXPECT_EQ(def.pagina.pageSize().id(), QPageSize::Letter);
    EXPECT_NEAR(def.pagina.margins(QPageLayout::Millimeter).left(), 15, 0.01);
    const BandaReporte* detalle = def.banda(BandaReporte::Tipo::Detalle);
    ASSERT_TRUE(detalle);
    // Band heights are converted on reading: a height of 9 in the file is held as 9 *
    // PUNTOS_POR_MM. The comparison allows for rounding in that product.
    EXPECT_NEAR(detalle->alto, 9 * PUNTOS_POR_MM, 0.001);
    // A group footer is found by its type and its group's name together, while the detail band
    // above needs only its type.
    EXPECT_TRUE(def.banda(BandaReporte::Tipo::PieGrupo, QStringLiteral("dia")));
}

TEST_F(ArchivoReporte, ArchivosRechazadosConSuMotivo)
{
    const QString d = QString::fromUtf8(DATOS);
    // Each pair is a file's text and a fragment its error message must contain. Only the fragment
    // is compared, so the rest of a message may be reworded. Most cases break a single rule in an
    // otherwise acceptable file; for instance, Date(2024,2,31) has the right form but February
    // 2024 has 29 days.
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("no es xml"), QStringLiteral("<reporte>")},
        {QStringLiteral("<reporte>") + d, QStringLiteral("línea 1: el archivo termina antes de cerrar sus elementos")},
        {QStringLiteral("<reporte><<</reporte>"), QStringLiteral("el texto no es XML bien formado")},
        {QStringLiteral("<reporte></reporte>"), QStringLiteral("falta <datos>")},
        {QStringLiteral("<reporte><datos><consulta>SELECT 1</consulta></datos></reporte>"), QStringLiteral("{SELECCION}")},
        {QStringLiteral("<reporte><datos><tabla nombre=\"T; DROP\"/></datos></reporte>"), QStringLiteral("nombre de tabla no válido")},
        {QStringLiteral("<reporte>") + d + QStringLiteral("<banda tipo=\"detalle\" alto=\"5\"><total x=\"0\" y=\"0\" ancho=\"1\" alto=\"1\" funcion=\"suma\" columna=\"A\"/></banda></reporte>"),
         QStringLiteral("pie de grupo")},
        {QStringLiteral("<reporte>") + d + QStringLiteral("<banda tipo=\"pie-grupo\" grupo=\"g\" alto=\"5\"/></reporte>"), QStringLiteral("grupo no definido")},
        {QStringLiteral("<reporte>") + d + QStringLiteral("<banda tipo=\"detalle\" alto=\"x\"/></reporte>"), QStringLiteral("no es un número")},
        {QStringLiteral("<reporte>") + d + QStringLiteral("<banda tipo=\"detalle\" alto=\"5\"/><banda tipo=\"detalle\" alto=\"5\"/></reporte>"), QStringLiteral("repetida")},
        {QStringLiteral("<reporte>") + d + QStringLiteral("<banda tipo=\"detalle\" alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"1\" alto=\"1\" formula=\"NO\"/></banda></reporte>"),
         QStringLiteral("fórmula NO")},
        {QStringLiteral("<reporte>") + d + QStringLiteral("<banda tipo=\"detalle\" alto=\"5\"><imagen x=\"0\" y=\"0\" ancho=\"1\" alto=\"1\" archivo=\"../../etc/x.png\"/></banda></reporte>"),
         QStringLiteral("carpeta de reportes")},
        {QStringLiteral("<reporte>") + d + QStringLiteral("<formulas><formula nombre=\"F\" tipo=\"fecha\" defecto=\"Date(2024,2,31)\"/></formulas></reporte>"),
         QStringLiteral("valor por defecto de F")},
        {QStringLiteral("<reporte><datos><procedimiento nombre=\"p\"><parametro nombre=\"a\" tipo=\"text); DROP\"/></procedimiento></datos></reporte>"),
         QStringLiteral("tipo de parámetro no admitido")},
        {QStringLiteral("<reporte><pagina tamano=\"tabloide\"/>") + d + QStringLiteral("</reporte>"), QStringLiteral("tamaño de página desconocido")},
    };
    for (const auto& [contenido, motivo] : casos) {
        // The definition and the message are new for each case, so text left by an earlier refusal
        // cannot satisfy the check on a later one.
        Reporte_definicion def;
        QString error;
        EXPECT_FALSE(Lee(contenido, def, error)) << contenido.toStdString();
        EXPECT_TRUE(error.contains(motivo)) << contenido.toStdString() << " -> " << error.toStdString();
    }
}

// A file that cannot be read says so, naming it, in Spanish; one that is read but wrong names it too.
TEST_F(ArchivoReporte, ArchivoIlegibleOInvalidoLoNombra)
{
    const QString falta = carpeta.filePath(QStringLiteral("falta.rpt"));
    const QString enCarpeta = carpeta.filePath(QStringLiteral("carpeta.rpt"));
    // A folder with the report extension does exist but cannot be read as a file, so it must get a
    // different reason from the missing path.
    ASSERT_TRUE(QDir().mkdir(enCarpeta));
    // The same definition and message serve three failed reads. The messages are compared whole,
    // so each failure must replace the earlier text and not add to it.
    Reporte_definicion def;
    QString error;
    EXPECT_FALSE(def.lee(falta, error));
    EXPECT_EQ(error, QStringLiteral("No se puede leer el archivo ") + falta + QStringLiteral(": no existe"));
    EXPECT_FALSE(def.lee(enCarpeta, error));
    EXPECT_EQ(error, QStringLiteral("No se puede leer el archivo ") + enCarpeta + QStringLiteral(": es una carpeta"));
    // This file can be read but its content is wrong, so the message has two lines: the path
    // first, then the line number and the reason.
    EXPECT_FALSE(Lee(QStringLiteral("<reporte></reporte>"), def, error));
    EXPECT_EQ(error, QStringLiteral("El archivo de reporte no es válido: ") + carpeta.filePath(QStringLiteral("r.rpt"))
                         + QStringLiteral("\nlínea 1: falta <datos>"));
}

TEST_F(ArchivoReporte, PaginaYProcedimiento)
{
    Reporte_definicion def;
    QString error;
    ASSERT_TRUE(Lee(QStringLiteral("<reporte><pagina ancho=\"100\" alto=\"150\" orientacion=\"horizontal\" margen-izquierdo=\"5\"/>"
                                   "<datos><procedimiento nombre=\"llena\"><parametro nombre=\"e\" tipo=\"char\"/>"
                                   "<parametro nombre=\"d\" tipo=\"date\"/></procedimiento>"
                                   "<consulta>SELECT 1 WHERE {SELECCION}</consulta></datos></reporte>"),
                    def, error)) << error.toStdString();
    EXPECT_EQ(def.pagina.orientation(), QPageLayout::Landscape);
    // The page size stays as written in the file, 100 by 150, and the orientation is kept apart
    // from it. The width is therefore still 100 here, although the sheet laid out as landscape is
    // 150 wide.
    EXPECT_NEAR(def.pagina.pageSize().size(QPageSize::Millimeter).width(), 100, 0.01);
    EXPECT_NEAR(def.pagina.margins(QPageLayout::Millimeter).left(), 5, 0.01);
    EXPECT_EQ(def.procedimiento, QStringLiteral("llena"));
    // This one must stop the test, because at(0) and at(1) below are out of range on a shorter
    // list.
    ASSERT_EQ(def.parametros.size(), 2);
    // The type is turned into PostgreSQL's internal name for a blank-padded character value:
    // "char" in the file is held as "bpchar", while "date" stays as it is.
    EXPECT_EQ(def.parametros.at(0).tipo, QStringLiteral("bpchar"));
    EXPECT_EQ(def.parametros.at(1).tipo, QStringLiteral("date"));
}

// A file read again with the same bytes gives what it gave; changed (even to the same size), broken or
// gone, it is read as it is now.
TEST_F(ArchivoReporte, UnArchivoCambiadoSeLeeComoEsAhora)
{
    const QString d = QString::fromUtf8(DATOS);
    // arg() applies only to the last literal, before the pieces are joined, so the text of the
    // data section is never searched for a %1.
    const auto reporte = [&](const char* alto) {
        return QStringLiteral("<reporte>") + d + QStringLiteral("<banda tipo=\"detalle\" alto=\"%1\"/></reporte>").arg(QLatin1String(alto));
    };
    // The order matters. The second step repeats the first; the third changes 5 to 7, so the bytes
    // differ but the size does not; the fourth is refused; the last goes back to 5 to show that a
    // refusal does not stick.
    const struct {
        QString contenido;
        double alto;   // 0: refused
    } pasos[] = {{reporte("5"), 5}, {reporte("5"), 5}, {reporte("7"), 7}, {QStringLiteral("<reporte></reporte>"), 0}, {reporte("5"), 5}};
    for (const auto& paso : pasos) {
        Reporte_definicion def;
        QString error;
        const bool leido = Lee(paso.contenido, def, error);
        // Stops at the first wrong step, since each later step is only meaningful after the ones
        // before it.
        ASSERT_EQ(leido, paso.alto > 0) << paso.contenido.toStdString() << " -> " << error.toStdString();
        if (leido) {
            ASSERT_TRUE(def.banda(BandaReporte::Tipo::Detalle));
            EXPECT_NEAR(def.banda(BandaReporte::Tipo::Detalle)->alto, paso.alto * PUNTOS_POR_MM, 0.001);
        }
    }
    ASSERT_TRUE(QFile::remove(carpeta.filePath(QStringLiteral("r.rpt"))));
    Reporte_definicion def;
    QString error;
    EXPECT_FALSE(def.lee(carpeta.filePath(QStringLiteral("r.rpt")), error));
    EXPECT_TRUE(error.endsWith(QStringLiteral(": no existe"))) << error.toStdString();
}

TEST(Suma_decimal, SumasExactas)
{
    // Each row is two addends and the exact text of their sum. The result keeps the longer count
    // of decimals, so 10 + -10.00 gives 0.00, with no minus sign. The 30-digit row is beyond both
    // 64-bit integers and the precision of a double, and an addend that is not a number leaves the
    // other unchanged.
    const QList<std::array<const char*, 3>> casos = {
        {"0", "12.3450", "12.3450"},
        {"0.1", "0.2", "0.3"},
        {"999999999999999.9999", "0.0001", "1000000000000000.0000"},
        {"-5.25", "2.5", "-2.75"},
        {"2.5", "-5.25", "-2.75"},
        {"-1.5", "-1.5", "-3.0"},
        {"10", "-10.00", "0.00"},
        {"123456789012345678901234567890.5", "0.5", "123456789012345678901234567891.0"},
        {"7", "texto", "7"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Suma_decimal(QString::fromUtf8(c[0]), QString::fromUtf8(c[1])), QString::fromUtf8(c[2])) << c[0] << " + " << c[1];
    // Ten thousand cents add up exactly, which binary floating point does not.
    QString total = QStringLiteral("0");
    // The total starts as "0", takes two decimals from the first cent and keeps them, so the end
    // is "100.00" and not "100".
    for (int i = 0; i < 10000; ++i)
        total = Suma_decimal(total, QStringLiteral("0.01"));
    EXPECT_EQ(total, QStringLiteral("100.00"));
}

TEST(Codigo_barras, BarrasDentroDeSuCaja)
{
    QList<QRectF> barras;
    QString error;
    const QRectF caja(10, 20, 100, 30);
    ASSERT_TRUE(Codigo_barras::barras(QStringLiteral("code128"), QStringLiteral("750101000001"), caja, barras, error)) << error.toStdString();
    // Even in its most compact form, with twelve digits packed as six pairs, Code 128 has 3 bars
    // for the start, 18 for the pairs, 3 for the check and 4 for the stop: 28 in all.
    EXPECT_GT(barras.size(), 20);
    // The box is widened by 0.01 on each side so that rounding in the scaled coordinates does not
    // count as leaving it.
    for (const QRectF& r : barras)
        EXPECT_TRUE(caja.adjusted(-0.01, -0.01, 0.01, 0.01).contains(r));
    // The list still holds the Code 128 bars, so barras() must replace its content: leftover bars
    // would widen the outline measured below and it would no longer be square.
    ASSERT_TRUE(Codigo_barras::barras(QStringLiteral("qr"), QStringLiteral("QEV"), caja, barras, error));
    // Uniting a null rectangle with another gives the other one, so the outline starts at the
    // first bar and is not stretched to the origin.
    QRectF contorno;
    for (const QRectF& r : barras)
        contorno = contorno.united(r);
    // A square symbol in the middle of the box, however wide the box.
    EXPECT_NEAR(contorno.width(), contorno.height(), 0.01);
    EXPECT_NEAR(contorno.center().x(), caja.center().x(), 0.01);
    // EAN-13 encodes digits only, so letters must be refused with a message; the unknown kind
    // below must be refused too.
    EXPECT_FALSE(Codigo_barras::barras(QStringLiteral("ean13"), QStringLiteral("ABC"), caja, barras, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Codigo_barras::barras(QStringLiteral("desconocida"), QStringLiteral("1"), caja, barras, error));
}

// Two pages that say which page they are.
class DocumentoDePrueba : public DocumentoImpreso {
public:
    QString titulo() const override { return QStringLiteral("Documento de prueba"); }
    QPageLayout disposicion() const override
    {
        return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
    // Pages are numbered from 0, so the last valid index is 1.
    int paginas() const override { return 2; }
    // The font size is in points, which Qt converts by the device's resolution, but the position
    // is in painter units and has to be multiplied by escala here. The text shows the page number
    // from 1, which lets a test tell the pages apart in the saved PDF.
    void pintaPagina(QPainter& pintor, int pagina, double escala) const override
    {
        pintor.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
        pintor.drawText(QPointF(72 * escala, 72 * escala), QStringLiteral("Hoja número %1").arg(pagina + 1));
    }
};

TEST(VistaReporte, PaginasYGuardarComoPDF)
{
    // guion() is shared by the tests, so it is emptied before and after; a queued answer or a
    // count left over would change the next test's result.
    guion().limpia();
    auto documento = std::make_shared<DocumentoDePrueba>();
    // The window deletes itself when closed, so it must be created with new and not held by a
    // smart pointer or on the stack.
    auto* vista = new VistaReporte(documento);
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Documento de prueba"));
    // A page outside the range goes to the nearest end: with two pages, 7 gives 1 and -3 gives 0.
    vista->muestraPagina(7);
    EXPECT_EQ(vista->paginaActual(), 1);
    vista->muestraPagina(-3);
    EXPECT_EQ(vista->paginaActual(), 0);

    // Print: the printer dialog goes through the seam; cancelled, nothing happens.
    vista->imprime();
    EXPECT_EQ(guion().dialogosModales, 1);
    EXPECT_TRUE(guion().mostrados.isEmpty());

    QTemporaryDir carpeta;
    // The answer to the file dialog has to be queued before guardaPDF() asks for it. It has no
    // extension, and the file read below is copia.pdf, so saving must add it.
    guion().archivos << carpeta.filePath(QStringLiteral("copia"));
    vista->guardaPDF();
    QProcess texto;
    // The "-" makes pdftotext write to standard output. The program must be installed: if it
    // cannot start, waitForFinished() returns false and the assertion ends the test.
    texto.start(QStringLiteral("pdftotext"), {carpeta.filePath(QStringLiteral("copia.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(leido.contains(QStringLiteral("Hoja número 1")));
    EXPECT_TRUE(leido.contains(QStringLiteral("Hoja número 2")));
    vista->close();  // deletes itself
    guion().limpia();
}

// Esc closes the preview; "Guardar PDF" offers the document's own name in the user's folder, and
// tells the document before the file is written (a refusal writes none).
TEST(VistaReporte, EscCierraYGuardarPDFProponeElNombre)
{
    guion().limpia();
    auto documento = std::make_shared<DocumentoDePrueba>();
    int salidas = 0;
    bool deja = false;
    documento->archivo = QStringLiteral("Factura FC/47");
    // The lambda holds references, so the test can change the answer later through deja, and
    // salidas counts how often the document was told.
    documento->alSalir = [&] {
        ++salidas;
        return deja;
    };
    // QPointer turns null by itself when the window is destroyed, which is how the end of the test
    // can tell that Esc really deleted it.
    QPointer<VistaReporte> vista = new VistaReporte(documento);
    vista->show();
    QApplication::setActiveWindow(vista);

    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("f.pdf"));
    guion().archivos << archivo;
    vista->guardaPDF();
    // The slash in the document's name becomes a dash, since in a path it would mean a folder
    // called "Factura FC".
    EXPECT_EQ(guion().propuestas, QStringList{QDir::home().filePath(QStringLiteral("Factura FC-47.pdf"))});
    EXPECT_EQ(salidas, 1);
    EXPECT_FALSE(QFile::exists(archivo));
    // The document now agrees, and the second save gets a queued answer of its own. The count must
    // reach 2, so the document is asked on each save and its earlier refusal is not remembered.
    deja = true;
    guion().archivos << archivo;
    vista->guardaPDF();
    EXPECT_EQ(salidas, 2);
    EXPECT_TRUE(QFile::exists(archivo));
    // Without a name of its own: its title.
    documento->archivo.clear();
    // The proposals pile up from call to call and are compared as a whole list, so the earlier
    // ones are cleared first.
    guion().propuestas.clear();
    vista->guardaPDF();
    EXPECT_EQ(guion().propuestas, QStringList{QDir::home().filePath(QStringLiteral("Documento de prueba.pdf"))});

    QTest::keyClick(vista, Qt::Key_Escape);
    // The window is deleted through a deferred event, which waits for an event loop that this test
    // does not run. Sending those events by hand carries out the deletion; without it the pointer
    // would not yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vista.isNull());
    guion().limpia();
}

// Saving as PDF tells its progress page by page; stopped, it leaves no unfinished file.
TEST(VistaReporte, GuardarPDFAvanzaPorPaginasYSeDetiene)
{
    const DocumentoDePrueba documento;
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("avance.pdf"));
    QList<QPair<int, int>> avisos;
    // The callback gets the pages done and the total, and its return value says whether to go on.
    // With two pages the notices are 1 of 2 and then 2 of 2.
    EXPECT_TRUE(Guarda_PDF(documento, archivo, [&](int hechas, int total) {
        avisos << qMakePair(hechas, total);
        return true;
    }));
    EXPECT_EQ(avisos, (QList<QPair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_TRUE(QFile::exists(archivo));

    const QString detenido = carpeta.filePath(QStringLiteral("detenido.pdf"));
    int paginas = 0;
    // The first notice raises the counter to 1, and 1 < 1 is false, so saving is stopped there. A
    // counter still at 1 afterwards shows that no further notice came.
    EXPECT_FALSE(Guarda_PDF(documento, detenido, [&](int, int) { return ++paginas < 1; }));
    EXPECT_EQ(paginas, 1);
    EXPECT_FALSE(QFile::exists(detenido));
}

} // namespace

} // namespace prueba_Reporte_archivo
