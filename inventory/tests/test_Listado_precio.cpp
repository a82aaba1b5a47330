// The printed price list, selected by company and list as the price-list form prints it.
#include <gtest/gtest.h>

#include <QProcess>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "parNIVEL_PRECIO.h"

#include <QTreeWidget>

namespace prueba_Listado_precio {

namespace {
// Each test starts with two companies whose lists and prices differ, and with ventana installed as
// the main form while the reports and the dialog run.
class ListadoPrecio : public PruebaBD {
protected:
    // A member rather than a local of SetUp, because formaPrincipal() keeps its address for the
    // whole test.
    ServiciosPrueba ventana;

    void TearDown() override
    {
        // ventana is destroyed with the fixture. Clearing the global pointer first keeps later
        // code from reaching a form that no longer exists.
        formaPrincipal() = nullptr;
        PruebaBD::TearDown();
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        formaPrincipal() = &ventana;
        // The reports are read from the source tree named by QEV_SOURCE_DIR. With the variable
        // unset the path becomes just "/reports/".
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        // The cascade also empties the tables that refer to GN_EMPRESA, so the fixed keys can be
        // inserted again. Both companies own a list L1, so a selection by list code alone would
        // mix them. Each price is different, so a figure found in the printed text points to one
        // row: 1,234.50 is PUB in L1 of E1, 99.00 is its L2, and 77.00 belongs to E2. Level DIS
        // has state 'I' and no price.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA)"
            " VALUES ('E1', 'Primera Empresa', '1'), ('E2', 'Segunda Empresa', '2');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " SELECT CODIGO_EMPRESA, 'GTQ', 'Quetzal', 'Q', 1 FROM GN_EMPRESA;"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
            " SELECT CODIGO_EMPRESA, 'PUB', 'Precio al público', 1 FROM GN_EMPRESA;"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL,"
            "                             ESTADO_NIVEL_PRECIO)"
            " VALUES ('E1', 'ESP', 'Especial', 9, 'A'), ('E1', 'MAY', 'Mayoreo', 2, 'A'), ('E1', 'DIS', 'Distribuidor', 5, 'I');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD)"
            " SELECT CODIGO_EMPRESA, 'PRO', 'Productos' FROM GN_EMPRESA;"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
            " SELECT CODIGO_EMPRESA, 'SIN', 'Sin', 'NO' FROM GN_EMPRESA;"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA)"
            " SELECT CODIGO_EMPRESA, 'FAM', 'Familia' FROM GN_EMPRESA;"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
            " SELECT CODIGO_EMPRESA, 'FAM', 'SUB', 'Subfamilia' FROM GN_EMPRESA;"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA)"
            " SELECT CODIGO_EMPRESA, 'MAR', 'Marca' FROM GN_EMPRESA;"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA,"
            "                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " VALUES ('E1', 'ARROZ', 'Arroz blanco', 'P', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'),"
            "        ('E2', 'AZUCAR', 'Azúcar de otra empresa', 'P', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)"
            " VALUES ('E1', 'ARROZ', 'UNI', 'Unidad', 1), ('E2', 'AZUCAR', 'UNI', 'Unidad', 1);"
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI)"
            " VALUES ('E1', 'L1', 'Lista uno', DATE '2025-01-15'), ('E1', 'L2', 'Lista dos', DATE '2025-02-01'),"
            "        ('E2', 'L1', 'Lista de otra empresa', DATE '2025-01-15');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
            "                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
            " VALUES ('E1', 'L1', 'GTQ', 'ARROZ', 'UNI', 'PUB', 1234.5),"
            "        ('E1', 'L2', 'GTQ', 'ARROZ', 'UNI', 'PUB', 99),"
            "        ('E1', 'L1', 'GTQ', 'ARROZ', 'UNI', 'MAY', 1111.25),"
            "        ('E1', 'L1', 'GTQ', 'ARROZ', 'UNI', 'ESP', 888.75),"
            "        ('E2', 'L1', 'GTQ', 'AZUCAR', 'UNI', 'PUB', 77);")));
    }
};
} // namespace

// The company and the list of the selection formula choose the rows of both reports; the price
// shows as money.
TEST_F(ListadoPrecio, PorEmpresaYLista)
{
    // esta holds texts that must appear in the printed PDF, falta those that must not.
    struct Caso {
        QString reporte, empresa, lista;
        QStringList esta, falta;
    };
    const QString plano = QStringLiteral("IN_Lista_Precio"), imagen = QStringLiteral("IN_Lista_Precio_Imagen");
    // "otra empresa" is part of both the list description and the product description of E2, so
    // one text catches either of them leaking into a print of E1. The E1/L2 case swaps the
    // expected and forbidden texts of E1/L1, which shows that the list code really selects.
    const QList<Caso> casos{
        {plano, QStringLiteral("E1"), QStringLiteral("L1"),
         {QStringLiteral("Lista uno"), QStringLiteral("Arroz blanco"), QStringLiteral("1,234.50"),
          QStringLiteral("Precio al público"), QStringLiteral("Listado de precios")},
         {QStringLiteral("Lista dos"), QStringLiteral("99.00"), QStringLiteral("otra empresa")}},
        {plano, QStringLiteral("E2"), QStringLiteral("L1"),
         {QStringLiteral("Lista de otra empresa"), QStringLiteral("77.00")},
         {QStringLiteral("Lista uno"), QStringLiteral("Arroz")}},
        {imagen, QStringLiteral("E1"), QStringLiteral("L1"),
         {QStringLiteral("Lista uno"), QStringLiteral("Arroz blanco"), QStringLiteral("1,234.50")},
         {QStringLiteral("Lista dos"), QStringLiteral("99.00"), QStringLiteral("otra empresa")}},
        {imagen, QStringLiteral("E1"), QStringLiteral("L2"),
         {QStringLiteral("Lista dos"), QStringLiteral("99.00")},
         {QStringLiteral("Lista uno"), QStringLiteral("1,234.50")}},
        {imagen, QStringLiteral("E2"), QStringLiteral("L1"),
         {QStringLiteral("Lista de otra empresa"), QStringLiteral("77.00")},
         {QStringLiteral("Lista uno"), QStringLiteral("Arroz")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.reporte + c.empresa + c.lista).toStdString());
        // The script object is shared and collects messages and previews. Emptying it on each pass
        // makes the count of one preview below refer to this print alone.
        guion().limpia();
        // The image report takes its price level from formulas, in the same form that
        // Formulas_niveles produces; the plain one is printed without them. They are assigned
        // again for each image case, so no case depends on what an earlier print left in the list.
        if (c.reporte == imagen)
            Parametros_reporte().lista = {QStringLiteral("_Nivel1='PUB'"), QStringLiteral("_D1='Precio al público'")};
        // Company and list both go into the selection formula, each turned into a quoted text by
        // Texto_SQL.
        Imprime_reporte(c.reporte,
                        QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(c.empresa)
                            + QStringLiteral(" And {GN_LISTA_PRECIO_ENC.CODIGO_LISTA} = ") + Texto_SQL(c.lista),
                        QStringLiteral("Listado de precios"), QStringLiteral("P"), QString(), QStringLiteral("V"));
        // A message shown during the print counts as a failure, and its text goes to the test
        // output to tell why.
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        // Fatal on purpose: first() below must not be called on an empty list.
        ASSERT_EQ(guion().vistasPrevias.size(), 1);
        const QString texto = Texto_pdf(guion().vistasPrevias.first());
        for (const QString& s : c.esta)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
        for (const QString& s : c.falta)
            EXPECT_FALSE(texto.contains(s)) << s.toStdString();
    }
}

// The k-th ticked level gives _Nivel<k> and _D<k>, as quoted texts.
TEST(FormulasNiveles, SoloLosMarcados)
{
    // The numbering follows the order of the pairs given and starts at 1, with the code before the
    // description. Two levels therefore give four formulas, and ESP becomes number 2 because it
    // comes second.
    EXPECT_EQ(parNIVEL_PRECIO::Formulas_niveles({{QStringLiteral("MAY"), QStringLiteral("Mayoreo")},
                                                 {QStringLiteral("ESP"), QStringLiteral("Especial")}}),
              (QStringList{QStringLiteral("_Nivel1='MAY'"), QStringLiteral("_D1='Mayoreo'"),
                           QStringLiteral("_Nivel2='ESP'"), QStringLiteral("_D2='Especial'")}));
    // No pair gives no formula at all, not an empty _Nivel1.
    EXPECT_TRUE(parNIVEL_PRECIO::Formulas_niveles({}).isEmpty());
}

// The dialog lists every level in hierarchy order; each Aceptar prints the ticked levels only and
// the dialog stays for another print; none ticked prints nothing.
TEST_F(ListadoPrecio, DialogoNiveles)
{
    // The list code goes onto the value stack before the dialog is built. It is the only place
    // where this test says which list to print.
    Apila_valor(QStringLiteral("L1"));
    parNIVEL_PRECIO dialogo;
    QTreeWidget* lista = dialogo.lista();
    // GN_NIVEL_PRECIO holds five rows, four of E1 and one of E2, so a count of 4 shows that the
    // other company's level stays out. It also guards the loops below, since topLevelItem gives
    // null for an index out of range.
    ASSERT_EQ(lista->topLevelItemCount(), 4);
    QStringList codigos;
    for (int i = 0; i < 4; ++i)
        codigos << lista->topLevelItem(i)->text(0);
    // The hierarchies are 1, 2, 5 and 9. This order differs from both the insertion order (PUB,
    // ESP, MAY, DIS) and the alphabetical one (DIS, ESP, MAY, PUB), so neither could pass by
    // chance. DIS is listed in spite of its state 'I'.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("PUB"), QStringLiteral("MAY"), QStringLiteral("DIS"), QStringLiteral("ESP")}));

    guion().limpia();
    // No item has been touched yet, so this also shows that the dialog opens with no level ticked.
    dialogo.Aceptar();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Debe seleccionar al menos 1 nivel de precio")});
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());

    struct Caso {
        // Row positions in the tree, in the order checked above: 0 is PUB, 1 MAY, 2 DIS and 3 ESP.
        QList<int> marcados;
        QStringList esta, falta;
    };
    // The second case prints a single level after two were printed from the same dialog. Mayoreo
    // or 888.75 appearing there would mean that something of the first print survived.
    const QList<Caso> casos{
        {{1, 3}, {QStringLiteral("Mayoreo"), QStringLiteral("Especial"), QStringLiteral("1,111.25"), QStringLiteral("888.75")},
         {QStringLiteral("1,234.50"), QStringLiteral("público")}},
        {{0}, {QStringLiteral("público"), QStringLiteral("1,234.50")},
         {QStringLiteral("Mayoreo"), QStringLiteral("888.75")}},
    };
    for (const Caso& c : casos) {
        // Every item is set, not just the ticked ones, because the marks of the previous case are
        // still in the tree.
        for (int i = 0; i < 4; ++i)
            lista->topLevelItem(i)->setCheckState(0, c.marcados.contains(i) ? Qt::Checked : Qt::Unchecked);
        guion().limpia();
        dialogo.Aceptar();
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(guion().vistasPrevias.size(), 1);
        EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Listado de precios")});
        // The level formulas must be gone once the print is done. Otherwise a later print with
        // fewer levels could still find an old _Nivel2.
        EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
        const QString texto = Texto_pdf(guion().vistasPrevias.first());
        for (const QString& s : c.esta)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
        for (const QString& s : c.falta)
            EXPECT_FALSE(texto.contains(s)) << s.toStdString();
        // The ticked levels change which prices are printed, not which rows: the product of E1
        // appears in both cases and nothing of E2 does.
        EXPECT_TRUE(texto.contains(QStringLiteral("Arroz blanco")));
        EXPECT_FALSE(texto.contains(QStringLiteral("otra empresa")));
    }
}

} // namespace prueba_Listado_precio
