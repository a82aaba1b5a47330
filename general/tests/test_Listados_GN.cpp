// The listings of companies and branches, printed to the preview as the forms print them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Listados_GN {

namespace {
// Shared rows for the listing tests: E01 is active with an active and an inactive branch, a
// series, a point of sale and a logo, while E02 is inactive with one branch. Codes and names
// differ between the two companies, so a name found in the wrong listing shows that the filter let
// it through.
class ListadosGN : public PruebaBD {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the statements below already need its database.
        PruebaBD::SetUp();
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        // TRUNCATE with CASCADE also empties the tables that refer to GN_EMPRESA, so the rows
        // start from nothing in each test. The inserts then go from parent to child: company,
        // branch, series, point of sale.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_CORTO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA)"
            " VALUES ('E01', 'Primera', 'Primera Empresa, S.A.', '111-1', 'A'),"
            "        ('E02', 'Segunda', 'Segunda Empresa, S.A.', '222-2', 'I');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) VALUES"
            " ('E01', 'NOR', 'Sucursal Norte', 'A'), ('E01', 'SUR', 'Sucursal Sur', 'I'),"
            " ('E02', 'OTR', 'Sucursal de otra empresa', 'A');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA)"
            " VALUES ('E01', 'NOR', 'A', 'Facturas', 'A', 'S');"
            "INSERT INTO GN_PUNTO_VENTA VALUES ('E01', 'NOR', 'CAJ1', 'F', 'A', 'CAJA-NORTE', 'Ana', 'A');")));
        // The logo is drawn in memory, so the test needs no image on disk. Its PNG bytes travel as
        // base64 because they must fit inside the text of an SQL statement, and decode() turns
        // them back into bytes in the database.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            QStringLiteral("INSERT INTO GN_EMPRESA_IMAGEN VALUES ('E01', 'PNG', decode('%1', 'base64'))")
                .arg(QString::fromLatin1(png.toBase64()))));
    }

    // Prints one report in mode "V" and returns the text of its preview. A message shown on the
    // way fails the test. Without exactly one preview the result is an empty string, so the
    // callers' checks for expected texts fail too, instead of reading a preview that isn't there.
    static QString Vista(const QString& reporte, const QString& formula, const QString& titulo)
    {
        // Previews and messages pile up in the script. Without this, the second case of a loop
        // would count the first one's preview and get an empty text.
        guion().limpia();
        Imprime_reporte(reporte, formula, titulo, QStringLiteral("P"), QString(), QStringLiteral("V"));
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        if (guion().vistasPrevias.size() != 1)
            return QString();
        EXPECT_EQ(guion().titulosVistaPrevia, QStringList{titulo});
        return Texto_pdf(guion().vistasPrevias.first());
    }
};
} // namespace

TEST_F(ListadosGN, EmpresasActivasONo)
{
    // An empty formula sets no filter, so both companies must appear, the inactive E02 included.
    const QString texto = Vista(QStringLiteral("GN_Empresa"), QString(), QStringLiteral("Catálogo de empresas"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Catálogo de empresas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Primera Empresa, S.A.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Segunda Empresa, S.A.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Inactiva")));
    EXPECT_TRUE(texto.contains(QStringLiteral("111-1")));
}

// Each company's listing shows its own branches only.
TEST_F(ListadosGN, SucursalesPorEmpresa)
{
    // One company's listing: the texts it must contain and those it must not.
    struct Caso {
        QString empresa;
        QStringList esta;
        QStringList falta;
    };
    // The texts that must be absent use the short "Segunda Empresa" and "Primera Empresa", without
    // the ending, so that a name cut off in the listing would be caught as well.
    const QList<Caso> casos{
        {QStringLiteral("E01"),
         {QStringLiteral("Sucursal Norte"), QStringLiteral("Sucursal Sur"), QStringLiteral("CAJ1 (Facturación, CAJA-NORTE)"),
          QStringLiteral("Primera Empresa, S.A.")},
         {QStringLiteral("Sucursal de otra empresa"), QStringLiteral("Segunda Empresa")}},
        {QStringLiteral("E02"),
         {QStringLiteral("Sucursal de otra empresa"), QStringLiteral("Segunda Empresa, S.A.")},
         {QStringLiteral("Sucursal Norte"), QStringLiteral("Primera Empresa")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa.toStdString());
        const QString texto = Vista(QStringLiteral("GN_Sucursal"),
                                    QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(c.empresa),
                                    QStringLiteral("Catálogo de sucursales"));
        for (const QString& s : c.esta)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
        for (const QString& s : c.falta)
            EXPECT_FALSE(texto.contains(s)) << s.toStdString();
    }
    // A company without branches has nothing to preview.
    guion().limpia();
    // E03 is added only after the loop, and gets no branch row.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E03', 'Vacía', '3')")));
    // Called directly and not through Vista, which would fail on the message expected here.
    Imprime_reporte(QStringLiteral("GN_Sucursal"), QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = 'E03'"),
                    QStringLiteral("Catálogo de sucursales"), QStringLiteral("P"), QString(), QStringLiteral("V"));
    // The message carries the title in capitals, accents included: "Catálogo" becomes "CATÁLOGO".
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No se encontró información para: CATÁLOGO DE SUCURSALES")});
}

// The currency listing shows the company's currencies, active or not, with the rate's 7 decimals.
TEST_F(ListadosGN, MonedasPorEmpresa)
{
    // USD has no short description and is inactive, and its rate uses all 7 decimals; EUR belongs
    // to the other company.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO,"
        "                       TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)"
        " VALUES ('E01', 'GTQ', 'Quetzal', 'Quetzales', 'Q', 1, 'A'),"
        "        ('E01', 'USD', 'Dólar', NULL, '$', 7.7512345, 'I'),"
        "        ('E02', 'EUR', 'Euro de otra empresa', 'Euros', 'E', 8.5, 'A')")));
    const QString texto = Vista(QStringLiteral("GN_Moneda"), QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = 'E01'"),
                                QStringLiteral("Catálogo de monedas por empresa"));
    // "Quetzales" is the short description of GTQ, while "Dólar" is the long one of USD, whose
    // short one is NULL, so the listing must fall back to it. A rate cut to 4 decimals would read
    // 7.7512 and fail.
    for (const QString& s : {QStringLiteral("Catálogo de monedas por empresa"), QStringLiteral("Quetzales"),
                             QStringLiteral("Dólar"), QStringLiteral("7.7512345"), QStringLiteral("Inactiva"),
                             QStringLiteral("Primera Empresa, S.A.")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Euro de otra empresa")));
}

} // namespace prueba_Listados_GN
