// Report printing end to end: the report file, the data of the test's own database, and the
// pages as the printer seam wrote them to PDF, read back with pdftotext.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Reporte_datos.h"
#include "Reporte_definicion.h"
#include "Reporte_documento.h"
#include "Numeros.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Impresion_prueba.h"

namespace prueba_Manejo_Reportes {


namespace {

const QString TITULO = QStringLiteral("Ventas por sucursal");
const QString MASCARA_DINERO = QStringLiteral("###,###,###,###,##0.00");

QString Carpeta_fuente()
{
    return qEnvironmentVariable("QEV_SOURCE_DIR");
}

// The pages' text, in reading layout; pages are separated by form feeds.
QStringList Paginas_pdf(const QString& archivo)
{
    QStringList paginas = Texto_pdf(archivo).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// The first line of a page that holds `texto`, blanks collapsed.
QString Linea_con(const QString& pagina, const QString& texto)
{
    for (const QString& linea : pagina.split(QLatin1Char('\n')))
        if (linea.simplified().contains(texto))
            return linea.simplified();
    return QString();
}

QString Suma_sql(const QString& columna, const QString& condicion)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(
        QStringLiteral("SELECT sum(%1) FROM prueba_venta WHERE %2").arg(columna, condicion));
}

QByteArray Logo_png()
{
    QImage logo(240, 160, QImage::Format_RGB32);
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter p(&logo);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(20, 20, 120, 120));
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "PNG");
    return bytes;
}

class ImprimeReporte : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        bd.superusuario(QStringLiteral(R"(
CREATE TABLE PRUEBA_EMPRESA (CODIGO_EMPRESA char(5) PRIMARY KEY, NOMBRE_EMPRESA varchar(60));
CREATE TABLE PRUEBA_EMPRESA_IMAGEN (CODIGO_EMPRESA char(5) PRIMARY KEY, TIPO_ARCHIVO char(3), IMAGEN bytea);
CREATE TABLE PRUEBA_VENTA (CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5), NOMBRE_SUCURSAL varchar(40),
                           FECHA_VENTA timestamp(0), CODIGO_PRODUCTO char(13), DESCRIPCION varchar(200),
                           CANTIDAD numeric(12,3), COSTO numeric(19,4), MONTO numeric(19,4));
CREATE TABLE PRUEBA_CLAVE (CODIGO_EMPRESA char(5), CODIGO_SERIE char(3), NUMERO integer, NOMBRE varchar(20),
                           PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SERIE, NUMERO));
INSERT INTO PRUEBA_CLAVE SELECT 'EMP01', s, n, s || '-' || n FROM unnest(ARRAY['A', 'B']) s, generate_series(1, 200) n;
CREATE TABLE RPT_PRUEBA (ID_PROCESO integer, CODIGO varchar(20), MONTO numeric(19,4));
CREATE PROCEDURE prueba_llena_rpt(empresa char, desde date) LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM RPT_PRUEBA WHERE ID_PROCESO = pg_backend_pid();
    INSERT INTO RPT_PRUEBA
    SELECT pg_backend_pid(), rtrim(CODIGO_PRODUCTO), MONTO
      FROM PRUEBA_VENTA
     WHERE CODIGO_EMPRESA = prueba_llena_rpt.empresa AND FECHA_VENTA >= prueba_llena_rpt.desde
       AND CODIGO_SUCURSAL = '00002' AND extract(minute FROM FECHA_VENTA) <= 3;
END $$;
GRANT SELECT, INSERT, UPDATE, DELETE ON PRUEBA_EMPRESA, PRUEBA_EMPRESA_IMAGEN, PRUEBA_VENTA, PRUEBA_CLAVE, RPT_PRUEBA TO qev_usuarios;
INSERT INTO PRUEBA_EMPRESA VALUES ('EMP01', 'Comercial La Esperanza, S.A.'), ('EMP02', 'Distribuidora Ajena');
INSERT INTO PRUEBA_VENTA
SELECT 'EMP01', s.codigo, s.nombre, timestamp '2024-03-01 09:00' + d * interval '1 day' + n * interval '1 minute',
       '75010' || s.numero || d || lpad(n::text, 5, '0'),
       'Artículo ' || s.numero || '-' || d || '-' || n
           || CASE WHEN n % 7 = 0 THEN ' con una descripción larga que se parte en varias líneas dentro de su columna' ELSE '' END,
       n * 1.5, n * 3.3333, n * 12.345 + d
  FROM (VALUES ('00001', 'Sucursal Centro', '1'), ('00002', 'Sucursal Norte', '2')) s(codigo, nombre, numero),
       generate_series(0, 2) d, generate_series(1, 12) n;
INSERT INTO PRUEBA_VENTA VALUES ('EMP02', '00001', 'Ajena', '2024-03-01 10:00', 'AJENO0000001', 'Artículo ajeno', 1, 1, 999);
)"));
        bd.superusuario(QStringLiteral("INSERT INTO PRUEBA_EMPRESA_IMAGEN VALUES ('EMP01', 'PNG', decode('%1', 'base64'))")
                            .arg(QString::fromLatin1(Logo_png().toBase64())));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        Ruta_reportes() = Carpeta_fuente() + QStringLiteral("/reports/");
    }

    // One print of the sales report with the given formula entries, to the preview.
    void Imprime(const QString& seleccion, const QStringList& entradas = {}, const QString& destino = QStringLiteral("P"))
    {
        Dimensiona_parametros(static_cast<int>(entradas.size()));
        for (int i = 0; i < entradas.size(); ++i)
            Parametros_reporte().lista[i] = entradas.at(i);
        Imprime_reporte(QStringLiteral("PRUEBA_Ventas"), seleccion, TITULO, destino, QString(), QStringLiteral("V"));
    }

    QString UltimaVista()
    {
        return guion().vistasPrevias.isEmpty() ? QString() : Texto_pdf(guion().vistasPrevias.last());
    }
};

const QString EMPRESA = QStringLiteral("{PRUEBA_EMPRESA.CODIGO_EMPRESA} = 'EMP01'");

TEST_F(ImprimeReporte, DosNivelesDeGrupoConTotalesYNumerosDePagina)
{
    Imprime(EMPRESA);
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia, QStringList{TITULO});
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();

    const QStringList paginas = Paginas_pdf(guion().vistasPrevias.first());
    ASSERT_GE(paginas.size(), 3);
    const int n = static_cast<int>(paginas.size());
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(paginas.at(i).contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(n))) << i;
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("Comercial La Esperanza, S.A.")));
    EXPECT_FALSE(Texto_pdf(guion().vistasPrevias.first()).contains(QStringLiteral("AJENO")));

    // Each branch's total, on the page where its group ends (both groups cross a page break).
    for (const QString& sucursal : {QStringLiteral("00001"), QStringLiteral("00002")}) {
        const QString condicion = QStringLiteral("codigo_empresa = 'EMP01' AND codigo_sucursal = '%1'").arg(sucursal);
        int primera = -1, ultima = -1;
        for (int i = 0; i < n; ++i)
            if (paginas.at(i).contains(QStringLiteral("75010") + sucursal.right(1))) {
                primera = primera < 0 ? i : primera;
                ultima = i;
            }
        EXPECT_LT(primera, ultima) << "la sucursal " << sucursal.toStdString() << " cabe en una página";
        const QString linea = Linea_con(paginas.at(ultima), QStringLiteral("Total sucursal ") + sucursal);
        EXPECT_EQ(linea, QStringLiteral("Total sucursal %1 Líneas: 36 %2 %3 %4")
                             .arg(sucursal, Formato_numero(Suma_sql(QStringLiteral("cantidad"), condicion), QStringLiteral("##0.000")),
                                  Formato_numero(Suma_sql(QStringLiteral("costo"), condicion), MASCARA_DINERO),
                                  Formato_numero(Suma_sql(QStringLiteral("monto"), condicion), MASCARA_DINERO)));
    }
    // The day totals of the second level: 1 March in branch 00001.
    const QString dia = QStringLiteral("codigo_empresa = 'EMP01' AND codigo_sucursal = '00001' AND fecha_venta::date = '2024-03-01'");
    EXPECT_TRUE(Texto_pdf(guion().vistasPrevias.first()).simplified().contains(
        QStringLiteral("Total del día %1 %2 %3").arg(Formato_numero(Suma_sql(QStringLiteral("cantidad"), dia), QStringLiteral("##0.000")),
                                                      Formato_numero(Suma_sql(QStringLiteral("costo"), dia), MASCARA_DINERO),
                                                      Formato_numero(Suma_sql(QStringLiteral("monto"), dia), MASCARA_DINERO))));
    const QString todo = QStringLiteral("codigo_empresa = 'EMP01'");
    EXPECT_EQ(Linea_con(paginas.last(), QStringLiteral("Total general")),
              QStringLiteral("Total general Líneas: 72 %1 %2 %3")
                  .arg(Formato_numero(Suma_sql(QStringLiteral("cantidad"), todo), QStringLiteral("##0.000")),
                       Formato_numero(Suma_sql(QStringLiteral("costo"), todo), MASCARA_DINERO),
                       Formato_numero(Suma_sql(QStringLiteral("monto"), todo), MASCARA_DINERO)));
    EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
}

// The lines a long description breaks into are kept from one print to the next: a second print
// of the same report lays every page out as the first, the long descriptions broken the same way.
TEST_F(ImprimeReporte, UnaSegundaImpresionParteLasLineasIgual)
{
    Imprime(EMPRESA);
    Imprime(EMPRESA);
    ASSERT_EQ(guion().vistasPrevias.size(), 2) << guion().textos().join(QLatin1Char('\n')).toStdString();
    const QStringList primera = Paginas_pdf(guion().vistasPrevias.first());
    ASSERT_GE(primera.size(), 3);
    EXPECT_EQ(Paginas_pdf(guion().vistasPrevias.last()), primera);
    // Each long description is broken: its start and its end on lines of their own.
    const QString inicio = Linea_con(primera.first(), QStringLiteral("con una descripción"));
    ASSERT_FALSE(inicio.isEmpty());
    EXPECT_FALSE(inicio.contains(QStringLiteral("columna"))) << inicio.toStdString();
    EXPECT_TRUE(primera.first().contains(QStringLiteral("columna")));
}

// The pages of a report file written for the case, composed from the sales of EMP01: its detail
// prints `detalle` (the elements of a band), a footer per branch the sum of MONTO; empty when it
// cannot be composed.
QStringList Paginas_compuestas(const QTemporaryDir& carpeta, const QString& detalle)
{
    const QString ruta = carpeta.filePath(QStringLiteral("compuesto.rpt"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write(QStringLiteral(R"(<reporte fuente="Liberation Sans" tamano="9">
  <datos><tabla nombre="PRUEBA_VENTA"/><consulta>SELECT * FROM PRUEBA_VENTA WHERE {SELECCION}
   AND CODIGO_EMPRESA = 'EMP01' ORDER BY CODIGO_SUCURSAL, FECHA_VENTA</consulta></datos>
  <grupo nombre="sucursal" columna="CODIGO_SUCURSAL"/>
  <banda tipo="detalle" alto="5">%1</banda>
  <banda tipo="pie-grupo" grupo="sucursal" alto="5"><total x="0" y="0" ancho="60" alto="4" columna="MONTO" funcion="suma" formato="dinero"/></banda>
</reporte>)").arg(detalle).toUtf8());
    f.close();
    Reporte_definicion definicion;
    Reporte_datos datos;
    Reporte_documento documento;
    QString error;
    const QHash<QString, ValorReporte> sinFormulas;
    if (!definicion.lee(ruta, error) || !datos.lee(definicion, QString(), sinFormulas, {}, error)
        || !documento.compone(definicion, datos.filas, sinFormulas, TITULO, carpeta.path(), error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    QStringList paginas;
    for (int i = 0; i < documento.paginas(); ++i)
        paginas << documento.textoPagina(i);
    return paginas;
}

// The pages hold only what the report names: a column read only by its group and one only summed
// are there as in the table (a total per branch); the fonts and widths of wrapping fields, kept
// from one print to the next, are each field's own: a narrower or larger field breaks a long
// description into more lines than the same text wider or smaller, in whatever order they print.
TEST_F(ImprimeReporte, LasColumnasYLasFuentesDeCadaCampo)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QStringList conTotales = Paginas_compuestas(carpeta, QString());
    ASSERT_FALSE(conTotales.isEmpty());
    const QString textos = conTotales.join(QLatin1Char('\n'));
    for (const QString& sucursal : {QStringLiteral("00001"), QStringLiteral("00002")})
        EXPECT_TRUE(textos.split(QLatin1Char('\n')).contains(Formato_numero(
            Suma_sql(QStringLiteral("monto"), QStringLiteral("codigo_empresa = 'EMP01' AND codigo_sucursal = '%1'").arg(sucursal)),
            MASCARA_DINERO)))
            << sucursal.toStdString() << "\n" << textos.toStdString();
    EXPECT_EQ(textos.split(QLatin1Char('\n')).size(), 2) << textos.toStdString();

    // The lines of the long descriptions of a field of that width and size.
    const auto lineas = [&](int ancho, double tamano, bool negrita) {
        const QStringList paginas = Paginas_compuestas(
            carpeta, QStringLiteral(R"(<campo x="0" y="0" ancho="%1" alto="4" columna="DESCRIPCION" ajuste="si" tamano="%2" negrita="%3"/>)")
                         .arg(ancho).arg(tamano).arg(negrita ? QStringLiteral("si") : QStringLiteral("no")));
        return static_cast<int>(paginas.join(QLatin1Char('\n')).split(QLatin1Char('\n')).size());
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const int ancha = lineas(180, 9, false);
        const int angosta = lineas(40, 9, false);
        const int grande = lineas(180, 16, false);
        const int gruesa = lineas(40, 9, true);
        // 72 rows and two totals, every description on one line at least.
        EXPECT_GE(ancha, 74);
        EXPECT_GT(angosta, ancha) << vuelta;
        EXPECT_GT(grande, ancha) << vuelta;
        EXPECT_GE(gruesa, angosta) << vuelta;
        EXPECT_EQ(lineas(180, 9, false), ancha) << vuelta;
    }
}

TEST_F(ImprimeReporte, LaFormulaDeSeleccionEligeLasFilas)
{
    struct Caso {
        QString formula;
        QStringList esperados;    // product codes that must be printed
        QStringList ausentes;     // and some that must not
        int lineas;
    };
    const QList<Caso> casos = {
        {EMPRESA + QStringLiteral(" And ({PRUEBA_VENTA.CODIGO_SUCURSAL} = '00001' And {PRUEBA_VENTA.FECHA_VENTA} >= "
                                  "DateTime(2024,3,2,00,00,00) And {PRUEBA_VENTA.FECHA_VENTA} <= DateTime (2024,3,2,23,59,59)"
                                  " Or {PRUEBA_VENTA.CODIGO_SUCURSAL} = '00002' And {PRUEBA_VENTA.FECHA_VENTA} < Date(2024,3,2))"),
         {QStringLiteral("750101100001"), QStringLiteral("750102000012")},
         {QStringLiteral("750101000001"), QStringLiteral("750102100001"), QStringLiteral("750101200001")}, 24},
        {EMPRESA + QStringLiteral(" And {PRUEBA_VENTA.CODIGO_PRODUCTO} In ['750101000003', '750102200012'] And Not "
                                  "{PRUEBA_VENTA.DESCRIPCION} = Null"),
         {QStringLiteral("750101000003"), QStringLiteral("750102200012")}, {QStringLiteral("750101000004")}, 2},
        {QStringLiteral("{PRUEBA_EMPRESA.CODIGO_EMPRESA}        = 'EMP02' Or {PRUEBA_VENTA.MONTO} = 12.345"),
         {QStringLiteral("AJENO0000001"), QStringLiteral("750101000001"), QStringLiteral("750102000001")},
         {QStringLiteral("750101100001")}, 3},
    };
    for (const Caso& c : casos) {
        guion().limpia();
        Imprime(c.formula);
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << c.formula.toStdString() << guion().textos().join(QLatin1Char('\n')).toStdString();
        const QString texto = UltimaVista();
        for (const QString& codigo : c.esperados)
            EXPECT_TRUE(texto.contains(codigo)) << c.formula.toStdString() << " " << codigo.toStdString();
        for (const QString& codigo : c.ausentes)
            EXPECT_FALSE(texto.contains(codigo)) << c.formula.toStdString() << " " << codigo.toStdString();
        EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Total general Líneas: %1 ").arg(c.lineas))) << c.formula.toStdString();
    }
}

TEST_F(ImprimeReporte, LosValoresDeFormulaLleganALaPagina)
{
    Imprime(EMPRESA, {QStringLiteral("_fechai=DateTime(2024,3,2,00,00,00)"), QStringLiteral("_fechaf=DateTime(2024,3,2,23,59,59)"),
                      QStringLiteral("HOJAS='15 - 18'"), QStringLiteral("SUPRIME_COSTO=True")});
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    const QString texto = UltimaVista();
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Del: 02/03/2024 00:00:00 al: 02/03/2024 23:59:59")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Hojas: 15 - 18")) || texto.simplified().contains(QStringLiteral("Hojas: 15 - 18")));
    // The period reached the query: only 2 March is listed; costs are hidden.
    const QString dia = QStringLiteral("codigo_empresa = 'EMP01' AND fecha_venta::date = '2024-03-02'");
    EXPECT_EQ(Linea_con(texto, QStringLiteral("Total general")),
              QStringLiteral("Total general Líneas: 24 %1 %2")
                  .arg(Formato_numero(Suma_sql(QStringLiteral("cantidad"), dia), QStringLiteral("##0.000")),
                       Formato_numero(Suma_sql(QStringLiteral("monto"), dia), MASCARA_DINERO)));
    EXPECT_FALSE(texto.contains(QStringLiteral("Costo")));

    // An empty value prints nothing where the default would have been.
    guion().limpia();
    Imprime(EMPRESA, {QStringLiteral("HOJAS=")});
    const QString vacio = UltimaVista();
    EXPECT_FALSE(vacio.contains(QStringLiteral("(sin hojas)")));
    EXPECT_TRUE(vacio.contains(QStringLiteral("Costo")));
}

TEST_F(ImprimeReporte, UnaSegundaImpresionConMenosEntradasLimpiaLasAnteriores)
{
    Imprime(EMPRESA, {QStringLiteral("_fechai=Null"), QStringLiteral("_fechaf=Null"), QStringLiteral("HOJAS='7'"),
                      QStringLiteral("SUPRIME_COSTO=True")});
    EXPECT_EQ(Parametros_reporte().maximo, 4);
    EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
    guion().limpia();
    Imprime(EMPRESA, {QStringLiteral("_fechai=DateTime(2024,3,3)")});
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    const QString texto = UltimaVista();
    EXPECT_TRUE(texto.contains(QStringLiteral("(sin hojas)")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Costo")));
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Total general Líneas: 24 ")));
    EXPECT_EQ(Parametros_reporte().maximo, 4);
}

TEST_F(ImprimeReporte, ElProcedimientoRecibeSusParametrosYSoloSeLeenLasFilasPropias)
{
    // Rows that another connection left in the report table.
    BaseDatosPrueba::instancia().superusuario(QStringLiteral("INSERT INTO RPT_PRUEBA VALUES (-1, 'OTRA_CONEXION', 5)"));
    Ruta_reportes() = Carpeta_fuente() + QStringLiteral("/framework/reporting/tests/reportes/");
    Dimensiona_parametros(2);
    Parametros_reporte().lista[0] = QStringLiteral("EMP01");
    Parametros_reporte().lista[1] = QStringLiteral("03/02/2024");
    Imprime_reporte(QStringLiteral("PRUEBA_Procedimiento"), QStringLiteral("{RPT_PRUEBA.MONTO} > 0"), QStringLiteral("Reporte del procedimiento"),
                    QStringLiteral("P"), QString(), QStringLiteral("P"));
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    const QString texto = UltimaVista();
    EXPECT_FALSE(texto.contains(QStringLiteral("OTRA_CONEXION")));
    EXPECT_FALSE(texto.contains(QStringLiteral("750102000001")));  // 1 March: before the date passed
    EXPECT_TRUE(texto.contains(QStringLiteral("750102100001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("750102200003")));
    const QString condicion = QStringLiteral("codigo_sucursal = '00002' AND fecha_venta >= '2024-03-02' AND extract(minute FROM fecha_venta) <= 3");
    EXPECT_EQ(Linea_con(texto, QStringLiteral("Total")),
              QStringLiteral("Total ") + Formato_numero(Suma_sql(QStringLiteral("monto"), condicion), MASCARA_DINERO));
}

// Dark/light changes along one row of a grey picture (a PGM page from pdftoppm).
int Cambios_en_fila(const QImage& pagina, double yMm, double desdeMm, double hastaMm)
{
    const double ppmm = pagina.width() / 215.9;
    const int y = qRound(yMm * ppmm);
    int cambios = 0;
    bool oscuro = false;
    for (int x = qRound(desdeMm * ppmm); x < qRound(hastaMm * ppmm); ++x) {
        const bool ahora = qGray(pagina.pixel(x, y)) < 128;
        cambios += ahora != oscuro;
        oscuro = ahora;
    }
    return cambios;
}

TEST_F(ImprimeReporte, ImagenYCodigoDeBarrasSeImprimen)
{
    Imprime(EMPRESA, {}, QStringLiteral("I"));
    ASSERT_EQ(guion().impresiones.size(), 1);
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    const QString pdf = guion().impresiones.first();

    QProcess imagenes;
    imagenes.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(imagenes.waitForFinished(30000));
    const QStringList lineas = QString::fromUtf8(imagenes.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_GE(lineas.size(), 3) << "sin imagen en la página";   // two heading lines, then one per picture
    if (lineas.size() >= 3)
        EXPECT_TRUE(lineas.at(2).trimmed().startsWith(QLatin1Char('1')));  // on page 1

    QTemporaryDir carpeta;
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"),
                                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
                                           carpeta.filePath(QStringLiteral("p"))});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    QImage pagina(carpeta.filePath(QStringLiteral("p-1.png")));
    ASSERT_FALSE(pagina.isNull());
    // The first detail line: 12 mm margin + 27 report header + 13 page header + 9 + 6 group headers,
    // bars from 0.5 to 8.5 mm below; the bars sit 26 to 62 mm right of the 15 mm margin.
    EXPECT_GE(Cambios_en_fila(pagina, 12 + 27 + 13 + 9 + 6 + 4.5, 15 + 25, 15 + 63), 40);
    // Beside the bars, in the product column's blank lower half, nothing is painted.
    EXPECT_LE(Cambios_en_fila(pagina, 12 + 27 + 13 + 9 + 6 + 7.5, 15 + 1, 15 + 22), 2);
    // The picture sits in the corner of the first page.
    EXPECT_LT(qGray(pagina.pixel(qRound(5 * 150 / 25.4 + 15 * 150 / 25.4), qRound(12 * 150 / 25.4 + 10 * 150 / 25.4))), 200);
}

TEST_F(ImprimeReporte, ArchivoQueNoExiste)
{
    Dimensiona_parametros(2);
    Parametros_reporte().lista[0] = QStringLiteral("HOJAS='1'");
    Parametros_reporte().destino = QStringLiteral("P");
    Imprime_reporte(QStringLiteral("NO_EXISTE"), EMPRESA, TITULO, QStringLiteral("I"), QString(), QStringLiteral("V"));
    ASSERT_EQ(guion().mostrados.size(), 1);
    EXPECT_EQ(guion().mostrados.first().tipo, TipoMensaje::Error);
    EXPECT_EQ(guion().mostrados.first().texto, QStringLiteral("No se puede localizar el archivo: ") + Ruta_reportes()
                                                   + QStringLiteral("NO_EXISTE.rpt REVISE LA INFORMACION EN EL ARCHIVO INI."));
    EXPECT_TRUE(guion().impresiones.isEmpty());
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    EXPECT_EQ(Parametros_reporte().lista, (QStringList{QStringLiteral("HOJAS='1'"), QString()}));
}

TEST_F(ImprimeReporte, FormulaRechazadaDaUnMensajeClaroYNoImprime)
{
    const QStringList formulas = {
        EMPRESA + QStringLiteral(" And"),
        QStringLiteral("{PRUEBA_VENTA.NO_EXISTE} = 1"),
        QStringLiteral("{GN_USUARIO.CODIGO_USUARIO} = 'x'"),
        QStringLiteral("{PRUEBA_VENTA.CODIGO_SUCURSAL} = '1'; DROP TABLE prueba_venta"),
        QStringLiteral("{PRUEBA_VENTA.CODIGO_SUCURSAL} = '1' Or 1=1 --'"),
        QStringLiteral("{PRUEBA_VENTA.CODIGO_SUCURSAL\" = 1 Or \"x} = 1"),
    };
    for (const QString& formula : formulas) {
        guion().limpia();
        Imprime(formula, {QStringLiteral("HOJAS='1'")});
        ASSERT_EQ(guion().mostrados.size(), 1) << formula.toStdString();
        EXPECT_EQ(guion().mostrados.first().tipo, TipoMensaje::Error);
        EXPECT_TRUE(guion().mostrados.first().texto.contains(QStringLiteral("La fórmula de selección no es válida")))
            << guion().mostrados.first().texto.toStdString();
        EXPECT_TRUE(guion().vistasPrevias.isEmpty());
        EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
    }
    EXPECT_EQ(BaseDatosPrueba::instancia().valorSuperusuario(QStringLiteral("SELECT count(*) FROM prueba_venta")), QStringLiteral("73"));

    // A formula value the report cannot take is refused the same way.
    guion().limpia();
    Imprime(EMPRESA, {QStringLiteral("_fechai='01/03/2024'")});
    ASSERT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_TRUE(guion().textos().first().contains(QStringLiteral("_fechai")));
    guion().limpia();
    Imprime(EMPRESA, {QStringLiteral("_NO_DEFINIDA='x'")});
    ASSERT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
}

TEST_F(ImprimeReporte, VistaVaciaAvisaConElTituloEnMayusculas)
{
    Imprime(QStringLiteral("{PRUEBA_EMPRESA.CODIGO_EMPRESA} = 'NADIE'"));
    EXPECT_EQ(guion().vistasPrevias.size(), 1);
    ASSERT_EQ(guion().mostrados.size(), 1);
    EXPECT_EQ(guion().mostrados.first().tipo, TipoMensaje::Aviso);
    EXPECT_EQ(guion().mostrados.first().texto, QStringLiteral("No se encontró información para: VENTAS POR SUCURSAL"));

    // The message belongs to a call that asks for the preview: another code, which keeps the
    // window of the print before, says nothing; neither does an empty print on the printer.
    guion().limpia();
    Imprime(QStringLiteral("{PRUEBA_EMPRESA.CODIGO_EMPRESA} = 'NADIE'"), {}, QStringLiteral("X"));
    EXPECT_EQ(guion().vistasPrevias.size(), 1);
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    guion().limpia();
    Imprime(QStringLiteral("{PRUEBA_EMPRESA.CODIGO_EMPRESA} = 'NADIE'"), {}, QStringLiteral("I"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_EQ(guion().impresiones.size(), 1);
    guion().limpia();
    Imprime(QStringLiteral("{PRUEBA_EMPRESA.CODIGO_EMPRESA} = 'NADIE'"), {}, QStringLiteral("X"));
    EXPECT_EQ(guion().impresiones.size(), 1);
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(ImprimeReporte, DestinosEImpresoraAusente)
{
    // Any other code keeps the destination of the print before.
    Imprime(EMPRESA, {}, QStringLiteral("I"));
    Imprime(EMPRESA, {}, QStringLiteral("X"));
    EXPECT_EQ(guion().impresiones.size(), 2);
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    Imprime(EMPRESA, {}, QStringLiteral("P"));
    Imprime(EMPRESA, {}, QString());
    EXPECT_EQ(guion().vistasPrevias.size(), 2);

    // Without a printer every print opens in the preview, without a word (a document and its
    // movements, each its own), and nothing is sent to a printer.
    guion().limpia();
    guion().hayImpresora = false;
    {
        const Lote_impresion lote;
        Imprime(EMPRESA, {}, QStringLiteral("I"));
        Imprime(EMPRESA, {}, QStringLiteral("I"));
    }
    Imprime(EMPRESA, {}, QStringLiteral("X"));
    Imprime(EMPRESA, {}, QStringLiteral("P"));
    EXPECT_EQ(guion().vistasPrevias.size(), 4);
    EXPECT_TRUE(guion().impresiones.isEmpty());
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
}

// A print between the building of a caller's statement and its sending, and while the caller reads
// its own rows, changes neither.
TEST_F(ImprimeReporte, NoTocaLaSentenciaNiLasFilasDelLlamador)
{
    Resultado leidas;
    ASSERT_EQ(Sentencia_ligada{QStringLiteral("SELECT 'compartido' UNION ALL SELECT 'segunda'")}.lee(leidas), Lectura::Filas);
    leidas.siguiente();
    Sentencia_ligada s;
    s.agrega(QStringLiteral("SELECT ") + s.valor(QStringLiteral("propia")) + QStringLiteral("::text"));
    Imprime(EMPRESA);
    EXPECT_EQ(guion().vistasPrevias.size(), 1);
    EXPECT_EQ(s.valor_unico(), QStringLiteral("propia"));
    EXPECT_EQ(Valor_campo(leidas, 1), QStringLiteral("segunda"));
}

// A formula (or a selection formula's value) compared with a key column is looked up by the key's
// index, whatever the column's type (char, integer); elsewhere in the query it keeps its declared type.
TEST_F(ImprimeReporte, LaFormulaComparadaConLaLlaveUsaSuIndice)
{
    Reporte_definicion d;
    d.tablas = {QStringLiteral("PRUEBA_CLAVE")};
    d.formulas = {{.nombre = QStringLiteral("_empresa"), .tipo = FormulaCampo::Tipo::Texto},
                  {.nombre = QStringLiteral("_serie"), .tipo = FormulaCampo::Tipo::Texto},
                  {.nombre = QStringLiteral("_numero"), .tipo = FormulaCampo::Tipo::Numero}};
    const QString condicion = QStringLiteral(" FROM PRUEBA_CLAVE WHERE {SELECCION} AND PRUEBA_CLAVE.CODIGO_EMPRESA = {?_empresa}"
                                             " AND PRUEBA_CLAVE.CODIGO_SERIE={?_serie} AND PRUEBA_CLAVE.NUMERO = {?_numero}");
    QHash<QString, ValorReporte> formulas{{QStringLiteral("_EMPRESA"), {.tipo = ValorReporte::Tipo::Texto, .texto = QStringLiteral("EMP01")}},
                                          {QStringLiteral("_SERIE"), {.tipo = ValorReporte::Tipo::Texto, .texto = QStringLiteral("B")}},
                                          {QStringLiteral("_NUMERO"), {.tipo = ValorReporte::Tipo::Numero, .texto = QStringLiteral("45")}}};
    Reporte_datos datos;
    QString error;
    d.consulta = QStringLiteral("SELECT NOMBRE, coalesce({?_serie}, 'x') || {?_empresa} AS TEXTO") + condicion;
    ASSERT_TRUE(datos.lee(d, QString(), formulas, {}, error)) << error.toStdString();
    ASSERT_FALSE(datos.filas.eof());
    EXPECT_EQ(datos.filas.texto(1), QStringLiteral("B-45"));
    EXPECT_EQ(datos.filas.texto(2), QStringLiteral("BEMP01"));

    // The plan reads the key's index with every value as its condition: no row is filtered.
    ASSERT_TRUE(Sentencia_ligada{QStringLiteral("SET enable_seqscan = off")}.ejecuta());
    // A selection formula's whole number is compared the same way.
    d.consulta = QStringLiteral("EXPLAIN SELECT NOMBRE") + condicion;
    const bool leida = datos.lee(d, QStringLiteral("{PRUEBA_CLAVE.NUMERO} = 45"), formulas, {}, error);
    EXPECT_TRUE(Sentencia_ligada{QStringLiteral("RESET enable_seqscan")}.ejecuta());
    ASSERT_TRUE(leida) << error.toStdString();
    QStringList plan;
    for (datos.filas.primero(); !datos.filas.eof(); datos.filas.siguiente())
        plan << datos.filas.texto(1);
    EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("Index Cond"))) << plan.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("Filter"))) << plan.join(QLatin1Char('\n')).toStdString();

    // A fraction keeps its numeric comparison: no row, and no error.
    formulas[QStringLiteral("_NUMERO")].texto = QStringLiteral("45.5");
    d.consulta = QStringLiteral("SELECT NOMBRE") + condicion;
    ASSERT_TRUE(datos.lee(d, QString(), formulas, {}, error)) << error.toStdString();
    EXPECT_TRUE(datos.filas.eof());
}

TEST(Dimensiona_parametros, ConservaLasEntradasYRecuerdaElMayorTamano)
{
    sesion().reinicia();
    Dimensiona_parametros(3);
    Parametros_reporte().lista[0] = QStringLiteral("A=1");
    Dimensiona_parametros(6);
    EXPECT_EQ(Parametros_reporte().lista.size(), 6);
    EXPECT_EQ(Parametros_reporte().lista.first(), QStringLiteral("A=1"));
    Dimensiona_parametros(1);
    EXPECT_EQ(Parametros_reporte().lista, QStringList{QStringLiteral("A=1")});
    EXPECT_EQ(Parametros_reporte().maximo, 6);
    Dimensiona_parametros(0);
    EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
    EXPECT_EQ(Parametros_reporte().maximo, 6);
    sesion().reinicia();
}

} // namespace

} // namespace prueba_Manejo_Reportes
