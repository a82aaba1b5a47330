// Charts and mostrar= in reports: a chart per group over that group's rows, drawn as vectors into
// the PDF (its labels are text there), and elements shown only while a formula is true.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Grafica_reporte.h"
#include "Manejo_Reportes.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Grafica_reporte {
namespace {

// Template of the report file; %1 receives the chart's type. The two texts of the report header
// hang on the same formula, one through mostrar and the other through suprimir, and its default of
// False applies when a print passes no value.
const char* REPORTE = R"(<reporte fuente="Liberation Sans" tamano="9">
  <pagina tamano="carta"/>
  <datos>
    <tabla nombre="PRUEBA_GRAFICA"/>
    <consulta><![CDATA[
      SELECT ENTIDAD, PERIODO, SERIE, VALOR FROM PRUEBA_GRAFICA WHERE {SELECCION} ORDER BY ENTIDAD, PERIODO, SERIE
    ]]></consulta>
  </datos>
  <formulas>
    <formula nombre="_Compara" tipo="logico" defecto="False"/>
  </formulas>
  <grupo nombre="entidad" columna="ENTIDAD"/>
  <banda tipo="encabezado-reporte" alto="10">
    <texto x="0" y="0" ancho="80" alto="5" mostrar="_Compara">Moneda de comparacion</texto>
    <texto x="0" y="5" ancho="80" alto="5" suprimir="_Compara">Moneda base</texto>
    <campo x="90" y="0" ancho="80" alto="5" especial="periodo"/>
  </banda>
  <banda tipo="encabezado-grupo" grupo="entidad" alto="6">
    <campo x="0" y="0" ancho="60" alto="6" columna="ENTIDAD"/>
  </banda>
  <banda tipo="pie-grupo" grupo="entidad" alto="70">
    <grafica x="0" y="0" ancho="170" alto="70" tipo="%1" categoria="PERIODO" valor="VALOR" serie="SERIE"/>
  </banda>
</reporte>
)";

// Prints a report file written for each case and returns the text of the resulting preview, so the
// tests can look for labels.
class GraficaReporte : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the whole suite. The two groups share no period, so a period found under
        // the wrong group betrays a chart that took in foreign rows. Centro has two series and
        // Norte one.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"(
CREATE TABLE PRUEBA_GRAFICA (ENTIDAD varchar(20), PERIODO char(7), SERIE varchar(20), VALOR numeric(19,4));
GRANT SELECT ON PRUEBA_GRAFICA TO qev_usuarios;
INSERT INTO PRUEBA_GRAFICA VALUES
    ('Centro', '2024-01', 'Camisas', 10), ('Centro', '2024-02', 'Camisas', 30), ('Centro', '2024-02', 'Gorras', 5),
    ('Norte', '2024-03', 'Camisas', 7);
)"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        // Without the folder no report file could be written, so the test stops here.
        ASSERT_TRUE(carpeta_.isValid());
        // The path needs its closing slash, because the report's name is joined directly to it.
        Ruta_reportes() = carpeta_.path() + QLatin1Char('/');
    }

    // Pass conVista as false for a print that must be refused: the preview count is then expected
    // to be 0 and the returned text is empty.
    QString Imprime(const QString& tipo, const QStringList& entradas = {}, bool conVista = true)
    {
        QFile archivo(carpeta_.filePath(QStringLiteral("PRUEBA_Grafica.rpt")));
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(QString::fromUtf8(REPORTE).arg(tipo).toUtf8());
        // Closed before printing, so that the whole text is on disk when the report is read.
        archivo.close();
        // Forgets the previews and messages of earlier prints; a test may print several times, and
        // the count below is for this one alone.
        guion().limpia();
        // The list gets its size before the entries are assigned by index; with no entries it is
        // left empty.
        Dimensiona_parametros(static_cast<int>(entradas.size()));
        for (int i = 0; i < entradas.size(); ++i)
            Parametros_reporte().lista[i] = entradas.at(i);
        Imprime_reporte(QStringLiteral("PRUEBA_Grafica"), QString(), QStringLiteral("Evolución"), QStringLiteral("P"),
                        QString(), QStringLiteral("V"));
        EXPECT_EQ(guion().vistasPrevias.size(), conVista ? 1 : 0) << guion().textos().join(QLatin1Char('\n')).toStdString();
        return guion().vistasPrevias.isEmpty() ? QString() : Texto_pdf(guion().vistasPrevias.last());
    }

    QTemporaryDir carpeta_;
};

TEST_F(GraficaReporte, CadaGrupoGraficaSusFilasEnVectores)
{
    // The data and expectations are the same for the three types, since labels and grouping must
    // not depend on how the values are drawn.
    for (const char* tipo : {"barras", "barras-horizontales", "lineas"}) {
        const QString texto = Imprime(QString::fromLatin1(tipo));
        // The group's own categories and series appear as text of the page, each group's chart
        // between its header and the next one.
        const qsizetype centro = texto.indexOf(QStringLiteral("Centro"));
        const qsizetype norte = texto.indexOf(QStringLiteral("Norte"));
        // Both positions must be valid and in order, or the slices below would cover the wrong
        // text.
        ASSERT_GE(centro, 0) << tipo;
        ASSERT_GT(norte, centro) << tipo;
        const QString primero = texto.mid(centro, norte - centro);
        const QString segundo = texto.mid(norte);
        EXPECT_TRUE(primero.contains(QStringLiteral("2024-01")) && primero.contains(QStringLiteral("2024-02"))) << tipo;
        EXPECT_FALSE(primero.contains(QStringLiteral("2024-03"))) << tipo;
        EXPECT_TRUE(primero.contains(QStringLiteral("Gorras"))) << tipo << " the legend of two series";
        EXPECT_TRUE(segundo.contains(QStringLiteral("2024-03"))) << tipo;
        EXPECT_FALSE(segundo.contains(QStringLiteral("2024-01"))) << tipo;
    }
}

// The value axis steps by round figures (1, 2 or 5 times a power of ten), the values inside.
TEST(EscalaGrafica, PasosRedondos)
{
    struct Caso {
        double minimo, maximo, inicio, fin, paso;
        int marcas;
    };
    // The range is widened to whole steps: -350 to 1200 with step 500 becomes -500 to 1500, four
    // steps and thus five marks. An axis need not start at zero, as 12 to 12.5 shows.
    const Caso casos[] = {
        {0, 7210, 0, 8000, 2000, 5},       // never 1442 / 2883 / ...
        {0, 100, 0, 100, 20, 6},
        {0, 30, 0, 30, 10, 4},
        {0, 1, 0, 1, 0.2, 6},
        {-350, 1200, -500, 1500, 500, 5},
        {0, 0, 0, 1, 0.2, 6},              // nothing to show: one unit
        {12, 12.5, 12, 12.5, 0.1, 6},
    };
    for (const Caso& c : casos) {
        const Escala_grafica e = Escala_redonda(c.minimo, c.maximo);
        // Names the range in any failure below, as the comparisons themselves do not say which
        // case they belong to.
        SCOPED_TRACE(testing::Message() << c.minimo << ".." << c.maximo);
        EXPECT_DOUBLE_EQ(e.inicio, c.inicio);
        EXPECT_DOUBLE_EQ(e.fin, c.fin);
        // Compared with a tolerance of a few units in the last place, as steps such as 0.1 and 0.2
        // have no exact binary form.
        EXPECT_DOUBLE_EQ(e.paso, c.paso);
        EXPECT_EQ(e.marcas(), c.marcas);
    }
}

// A report window's period is printed by the report's "periodo" field; none outside such a print.
TEST_F(GraficaReporte, ElPeriodoDeLaVentana)
{
    // Printed first with no period set, to show that the field stays blank by itself.
    EXPECT_FALSE(Imprime(QStringLiteral("barras")).contains(QStringLiteral("Del ")));
    // The period is shared state that outlives a print; the rollback restores the earlier value
    // even if the test leaves early, so later tests see none.
    const QScopedValueRollback<QString> periodo(Periodo_reporte(), QStringLiteral("Del 01/12/2026 al 15/12/2026"));
    EXPECT_TRUE(Imprime(QStringLiteral("barras")).contains(QStringLiteral("Del 01/12/2026 al 15/12/2026")));
}

TEST_F(GraficaReporte, MostrarEsLoInversoDeSuprimir)
{
    struct Caso {
        QStringList entradas;
        bool comparacion;
    };
    // The first case passes no entry and relies on the formula's default, which must act like an
    // explicit False.
    for (const Caso& c : {Caso{{}, false}, Caso{{QStringLiteral("_Compara=True")}, true},
                          Caso{{QStringLiteral("_Compara=False")}, false}}) {
        const QString texto = Imprime(QStringLiteral("barras"), c.entradas);
        EXPECT_EQ(texto.contains(QStringLiteral("Moneda de comparacion")), c.comparacion) << c.entradas.join(',').toStdString();
        // Together with the line above, exactly one of the two texts is on the page in each case.
        EXPECT_EQ(texto.contains(QStringLiteral("Moneda base")), !c.comparacion) << c.entradas.join(',').toStdString();
    }
}

TEST_F(GraficaReporte, UnaGraficaMalDefinidaSeRechazaConSuRazon)
{
    // "pastel" is not among the chart types the report accepts; the print must end with a message
    // and no preview.
    Imprime(QStringLiteral("pastel"), {}, false);
    // Guards the last() below, which must not be called on an empty list.
    ASSERT_FALSE(guion().textos().isEmpty());
    EXPECT_TRUE(guion().textos().last().contains(QStringLiteral("una gráfica lleva tipo")))
        << guion().textos().last().toStdString();
}

} // namespace
} // namespace prueba_Grafica_reporte
