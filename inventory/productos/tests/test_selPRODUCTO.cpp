/*
 * Drives the product form much as a user would: options, boxes, tabs and grids, then Aceptar, with
 * the result read from the tables. guion() stands in for the dialogs: it hands out the queued
 * confirmations and file names in order and records the texts shown, so an empty list after
 * Aceptar means that the save raised no message. Grid calls take column, then row, both from 1,
 * while ModeloGrid::index() takes row, then column, both from 0; the tests use both for the same
 * cells. Deletions confirmed in a grid reach the database at once, before Aceptar.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "ModeloGrid.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "selPRODUCTO.h"

namespace prueba_selPRODUCTO {

namespace {
// Starts with catalogues but no products, so the code ZAP* becomes ZAP00001 in the first save of a
// test.
class FormaProducto : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E1");
        // formaPrincipal() yields a reference to a global pointer. It has to point to ventana
        // before a form is built, and ventana already needs its company.
        formaPrincipal() = &ventana;
        // The test user has PERMITE_ADM but not PERMITE_COS, so costs must stay hidden. Brand MOD
        // has the colours AZ and RJ and brand OTR has none. TYC takes sizes from the list TAL and
        // LIB a typed text, both followed by a colour; SIN has no sub-codes. Type PRO shows 2
        // decimals and SER none, which the unit test relies on.
        Datos(QStringLiteral(
            "TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_COS) VALUES ('%1', 'A', 'B', 1, 0);"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,"
            " CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)"
            " VALUES ('E1', 'S', 'N', 'UNI', 'N', 'N', 'N', 'I');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, TIPO_PRODUCTO)"
            " VALUES ('E1', 'PRO', 'Productos', 2, 'P'), ('E1', 'SER', 'Servicios', 0, 'S');"
            "INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR)"
            " VALUES ('E1', 'TAL', 'Tallas', 'Talla');"
            "INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, VALOR_SUBCODIGO, SECUENCIA_VALOR, DESCRIPCION_VALOR)"
            " VALUES ('E1', 'TAL', 'S', 1, 'Pequeña'), ('E1', 'TAL', 'M', 2, 'Mediana');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO,"
            " TPO_NIVEL1, NIVEL1, TPO_NIVEL2) VALUES ('E1', 'SIN', 'Sin', 'NO', NULL, NULL, NULL),"
            " ('E1', 'TYC', 'Talla y color', 'CO', 'V', 'TAL', 'C'), ('E1', 'LIB', 'Lote y color', 'CO', 'L', NULL, 'C');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'ROP', 'Ropa');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
            " VALUES ('E1', 'ROP', 'CAL', 'Calzado');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E1', 'MOD', 'Moda'), ('E1', 'OTR', 'Otra');"
            "INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD) VALUES ('E1', 'AZU', 'Azul'), ('E1', 'ROJ', 'Rojo');"
            "INSERT INTO IN_MARCA_COLOR (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR, DESCRIPCION_COLOR, DESCRIPCION_CORTA_COLOR,"
            " CODIGO_COLOR_STD) VALUES ('E1', 'MOD', 'AZ', 'Azul', 'Azul', 'AZU'), ('E1', 'MOD', 'RJ', 'Rojo', 'Rojo', 'ROJ');")
                  .arg(BaseDatosPrueba::instancia().administrador()));
    }
    void TearDown() override
    {
        // ventana is a member of the fixture and dies with it, so the global pointer is cleared
        // while the object still exists.
        formaPrincipal() = nullptr;
        PruebaBD::TearDown();
    }
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
    // List cells hold items such as "RJ: Rojo", and the cell needs the whole text. This finds the
    // item by the part before its first colon, with blanks trimmed so that INVC matches a code
    // padded to five characters. If there is no such item the test is marked as failed but goes
    // on, with the cell unchanged.
    static void Elige(Grid* grid, int col, int fila, const QString& codigo)
    {
        for (const QString& e : grid->modelo()->elementos(col, fila))
            if (e.section(QLatin1Char(':'), 0, 0).trimmed() == codigo.trimmed()) {
                grid->ponTexto(col, fila, e);
                return;
            }
        ADD_FAILURE() << "sin elemento " << codigo.toStdString();
    }
    // A new product "ZAP*" of type PRO, family ROP/CAL and brand MOD, with that description and subcode type.
    static void Encabezado(selPRODUCTO& forma, const QString& descripcion, const QString& tipoSubcodigo)
    {
        forma.ponTexto(QStringLiteral("CODIGO_PRODUCTO"), QStringLiteral("ZAP*"));
        forma.ponTexto(QStringLiteral("DESCRIPCION_PRODUCTO"), descripcion);
        forma.ponTexto(QStringLiteral("SUGERENCIA_COMPRA"), QStringLiteral("P"));
        forma.ponTexto(QStringLiteral("CODIGO_TIPO_PROD"), QStringLiteral("PRO"));
        forma.ponTexto(QStringLiteral("CODIGO_TIPO_SUBCODIGO"), tipoSubcodigo);
        // The family goes in before the subfamily, because CAL exists as a subfamily of ROP and
        // means nothing without it.
        forma.ponTexto(QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("ROP"));
        forma.ponTexto(QStringLiteral("CODIGO_SUBFAMILIA"), QStringLiteral("CAL"));
        // MOD is the brand with colours; with OTR the colour level of a sub-code type would have
        // nothing to offer.
        forma.ponTexto(QStringLiteral("CODIGO_MARCA"), QStringLiteral("MOD"));
    }
    static QString Filas(const QString& tabla)
    {
        return Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGO_PRODUCTO = 'ZAP00001'").arg(tabla));
    }
    // Lives as long as the test body, during which formaPrincipal() points to it.
    ServiciosPrueba ventana;
};
} // namespace

TEST_F(FormaProducto, AgregaModificaYElimina)
{
    selPRODUCTO forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(forma.gridUM()->texto(1, 1), QStringLiteral("UNI"));   // a new product starts with the stock unit
    Encabezado(forma, QStringLiteral("Zapato: cuero"), QStringLiteral("TYC"));
    // Setting the code must also have looked up and shown its description.
    EXPECT_EQ(forma.campos()->descripcion(QStringLiteral("CODIGO_SUBFAMILIA"))->text(), QStringLiteral("Calzado"));
    // Columns used here: 1 code, 2 description, 4 factor, 5 state, 6 use. Row 1 already holds the
    // stock unit, so the box goes on row 2.
    Grid* um = forma.gridUM();
    um->ponTexto(1, 2, QStringLiteral("CAJ"));
    um->ponTexto(2, 2, QStringLiteral("Caja de 12"));
    um->ponTexto(4, 2, QStringLiteral("12"));
    // The factors shown follow the quantity decimals of the type as it changes.
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_PROD"), QStringLiteral("PRO"));
    forma.pestanas()->setCurrentIndex(selPRODUCTO::UM);
    // The factor was typed as 12 and takes the two decimals of PRO when the tab is entered.
    EXPECT_EQ(um->texto(4, 2), QStringLiteral("12.00"));
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_PROD"), QStringLiteral("SER"));
    // A detour through another tab: selecting the tab that is already current gives no change
    // signal, so the form would not run its entry step for the new type.
    forma.pestanas()->setCurrentIndex(selPRODUCTO::EXISTENCIA);
    forma.pestanas()->setCurrentIndex(selPRODUCTO::UM);
    EXPECT_EQ(um->texto(4, 2), QStringLiteral("12"));
    // Back to PRO before going on; the product is to be saved with this type.
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_PROD"), QStringLiteral("PRO"));
    Elige(um, 5, 2, QStringLiteral("A"));
    Elige(um, 6, 2, QStringLiteral("INVC"));
    // The sub-codes: a size × colour grid, S with AZ ticked and M with RJ inactive.
    forma.pestanas()->setCurrentIndex(selPRODUCTO::SUBCODIGOS);
    // Stops here, with the messages, if the form did not let the tab change; the steps below need
    // its grid.
    ASSERT_EQ(forma.pestanas()->currentIndex(), int(selPRODUCTO::SUBCODIGOS)) << guion().textos().join('\n').toStdString();
    Grid* scod = forma.gridSCOD();
    ASSERT_EQ(scod->filas(), 2);
    // One key column for the size plus one column for each colour of the brand, AZ and RJ.
    ASSERT_EQ(scod->columnas(), 3);
    // Column 2 is AZ and row 1 is S; column 3 is RJ and row 2 is M. The value 1 saves as state A
    // and 2 as state I.
    scod->ponTexto(2, 1, QStringLiteral("1"));
    scod->ponTexto(3, 2, QStringLiteral("2"));
    forma.Aceptar();
    // Compared as std::string so that a failure prints the messages themselves.
    EXPECT_EQ(guion().textos().join('\n').toStdString(), std::string());
    // The user cannot see costs and typed none, so the new product is stored with a cost of zero.
    // The colon in the description must survive.
    EXPECT_EQ(Valor("SELECT DESCRIPCION_PRODUCTO || '|' || COSTO_ACTIVO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'ZAP00001'"),
              QStringLiteral("Zapato: cuero|0.0000000000"));
    EXPECT_EQ(Filas("IN_PRODUCTO_UM"), QStringLiteral("2"));
    // The codes are trimmed because the columns pad them with blanks.
    EXPECT_EQ(Valor("SELECT string_agg(rtrim(CODIGO_UM) || rtrim(USO_UM), ',') FROM IN_PRODUCTO_UM_FUNCION"), QStringLiteral("CAJINVC"));
    EXPECT_EQ(Valor("SELECT string_agg(SUBCODIGO_PRODUCTO || ESTADO_SUBCODIGO, ',' ORDER BY SUBCODIGO_PRODUCTO) FROM IN_PRODUCTO_SUBCODIGO"),
              QStringLiteral("MRJI,SAZA"));

    // Modified: the brand guard asks before a key reaches the box; No keeps the brand.
    forma.Opciones_click(QStringLiteral("Primero"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    // The stored states must come back in the same cells where they were ticked.
    EXPECT_EQ(forma.gridSCOD()->valor(2, 1), 1);
    EXPECT_EQ(forma.gridSCOD()->valor(3, 2), 2);
    guion().limpia();
    QTest::keyClick(forma.control(QStringLiteral("CODIGO_MARCA")), Qt::Key_X);
    // No answer was queued and the brand stays, so the guard has to treat this as a No. One
    // question is expected for the one key.
    EXPECT_EQ(guion().textos().size(), 1);
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_MARCA")), QStringLiteral("MOD"));
    // Emptying M.RJ's cell asks and deletes it at once; No on S.AZ puts its cell in the third state.
    guion().limpia();
    // Taken in the order of the questions: Yes for M.RJ, No for S.AZ.
    guion().confirmaciones << RESPUESTA_SI << RESPUESTA_NO;
    ModeloGrid* celdas = forma.gridSCOD()->modelo();
    // Setting the check state through the model is the way a click on the box goes. Row 1 and
    // column 2 from 0 are grid row 2 and column 3, that is M.RJ.
    celdas->setData(celdas->index(1, 2), Qt::Unchecked, Qt::CheckStateRole);
    celdas->setData(celdas->index(0, 1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(guion().textos(), (QStringList{"Está seguro de eliminar el subcódigo: M.RJ", "Está seguro de eliminar el subcódigo: S.AZ"}));
    // Aceptar has not been called yet: the confirmed deletion is already in the table.
    EXPECT_EQ(Valor("SELECT string_agg(SUBCODIGO_PRODUCTO, ',') FROM IN_PRODUCTO_SUBCODIGO"), QStringLiteral("SAZ"));
    // After a No the cell does not go back to 1; it shows 2, the inactive state, and the stored
    // row stays.
    EXPECT_EQ(forma.gridSCOD()->valor(2, 1), 2);
    // Without the cost right no cost reaches a box, and the save keeps the stored cost.
    Datos(QStringLiteral("UPDATE IN_PRODUCTO SET COSTO_ACTIVO = 7.25, TIPO_COSTO = 'S'"));
    // Moving to the record reads it again, so the form works with the cost just changed in the
    // table.
    forma.Opciones_click(QStringLiteral("Primero"));
    EXPECT_EQ(forma.texto(QStringLiteral("COSTO_ACTIVO")), QString());
    forma.ponTexto(QStringLiteral("DESCRIPCION_PRODUCTO"), QStringLiteral("Zapato"));
    guion().limpia();
    forma.Aceptar();
    EXPECT_EQ(guion().textos().join('\n').toStdString(), std::string());
    // The empty cost box must not have been sent: 7.25 is still there while the description has
    // changed.
    EXPECT_EQ(Valor("SELECT COSTO_ACTIVO || DESCRIPCION_PRODUCTO FROM IN_PRODUCTO"), QStringLiteral("7.2500000000Zapato"));
    // Nothing in stock, shown with the two decimals of type PRO.
    EXPECT_EQ(forma.existencia(0)->text(), QStringLiteral("0.00"));

    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos().join('\n').toStdString(), std::string());
    for (const char* t : {"IN_PRODUCTO", "IN_PRODUCTO_UM", "IN_PRODUCTO_UM_FUNCION", "IN_PRODUCTO_SUBCODIGO"})
        EXPECT_EQ(Filas(t), QStringLiteral("0")) << t;
}

TEST_F(FormaProducto, LibreAsociadoYProveedor)
{
    // CAL01 is the product to associate, with PAR as its one unit. Its code sorts before ZAP00001,
    // so Ultimo later lands on the product saved here.
    Datos(QStringLiteral(
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
        " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('E1', 'CAL01', 'Calcetín', 'P', 'PRO',"
        " 'SIN', 'ROP', 'CAL', 'OTR');"
        "INSERT INTO IN_PRODUCTO_UM VALUES ('E1', 'CAL01', 'PAR', 'Par', NULL, 2, 'A');"
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
        " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1);"
        "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
        " VALUES ('E1', 'CON', 'Contado', 0);"
        "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)"
        " VALUES ('E1', 7, 'Siete', 'CON', 'GTQ');"));
    selPRODUCTO forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    Encabezado(forma, QStringLiteral("Zapato"), QStringLiteral("LIB"));
    forma.pestanas()->setCurrentIndex(selPRODUCTO::SUBCODIGOS);
    // The first level of LIB is typed, so the form must offer the free lines instead of the size
    // by colour grid.
    ASSERT_TRUE(forma.subcodigosLibres());
    Grid* scod = forma.gridSCOD();
    // The typed text, the colour and the state.
    ASSERT_EQ(scod->columnas(), 3);
    scod->ponTexto(1, 1, QStringLiteral("L001"));
    Elige(scod, 2, 1, QStringLiteral("RJ"));
    Elige(scod, 3, 1, QStringLiteral("A"));
    // An associated product in one of its units, and a supplier typed with leading zeros.
    Grid* asociado = forma.gridASOCIADO();
    asociado->ponTexto(1, 1, QStringLiteral("CAL01"));
    // Looks up the code in row 1. It goes before the unit is chosen, because Elige needs the units
    // of CAL01 in the list of column 3.
    forma.Busca_asociado(1);
    EXPECT_EQ(asociado->texto(2, 1), QStringLiteral("Calcetín"));
    Elige(asociado, 3, 1, QStringLiteral("PAR"));
    asociado->ponTexto(4, 1, QStringLiteral("3"));
    // The quantity takes the decimals of the associated product's type (2), the empty row keeps 5.
    EXPECT_EQ(asociado->texto(4, 1), QStringLiteral("3.00"));
    ModeloGrid* cantidades = asociado->modelo();
    // The edit is accepted but rounded to the two decimals of the product's type.
    EXPECT_TRUE(cantidades->setData(cantidades->index(0, 3), QStringLiteral("3.004")));
    EXPECT_EQ(asociado->texto(4, 1), QStringLiteral("3.00"));
    EXPECT_EQ(cantidades->ajuste(4, 2).decimales, 5);
    cantidades->setData(cantidades->index(0, 3), QStringLiteral("3"));
    forma.pestanas()->setCurrentIndex(selPRODUCTO::EXISTENCIA);
    // The zeros are dropped: the new column is headed 7, and that is the code stored.
    forma.codigoProveedor()->setText(QStringLiteral("007"));
    forma.NuevaCol();
    Grid* prov = forma.gridPRODPROV();
    // One column per supplier beside the frozen labels, one row per field.
    ASSERT_EQ(prov->columnas(), 2);
    ASSERT_EQ(prov->filas(), 10);
    ASSERT_NE(prov->columnaFija(), nullptr);
    EXPECT_EQ(prov->texto(1, 6), QStringLiteral("Tipo tiempo"));
    EXPECT_EQ(prov->modelo()->columna(2).definicion.titulo, QStringLiteral("7"));
    // Each row is a different field, so the kind of cell is set cell by cell and not by column:
    // row 2 is a number, row 10 a tick box and row 8 is locked.
    EXPECT_EQ(prov->modelo()->ajuste(2, 2).tipo, ModeloGrid::Numero);
    EXPECT_EQ(prov->modelo()->ajuste(2, 10).tipo, ModeloGrid::Casilla);
    EXPECT_TRUE(prov->modelo()->bloqueada(2, 8));
    forma.codigoProveedor()->setText(QStringLiteral("7"));
    forma.NuevaCol();
    // 7 is the supplier already added as 007, so the form refuses it.
    EXPECT_EQ(guion().textos(), QStringList{"El proveedor que desea agregar ya existe, cambie los valores relacionados o eliminelo"});
    guion().limpia();
    // Row 6 is the kind of time, row 7 the time itself and row 9 the relation; with them the
    // supplier passes the checks of Aceptar.
    Elige(prov, 2, 6, QStringLiteral("D"));
    prov->ponTexto(2, 7, QStringLiteral("3"));
    Elige(prov, 2, 9, QStringLiteral("1"));
    // A right click ticks the deletion mark, and never unticks it.
    const QPoint marca = prov->visualRect(prov->modelo()->index(9, 1)).center();
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(prov->viewport(), Qt::RightButton, {}, marca);
        EXPECT_EQ(prov->valor(2, 10), 1);
    }
    // The mark is cleared by hand, or Aceptar would not store the supplier.
    prov->ponTexto(2, 10, QString());
    forma.Aceptar();
    EXPECT_EQ(guion().textos().join('\n').toStdString(), std::string());
    EXPECT_EQ(Valor("SELECT string_agg(SUBCODIGO_PRODUCTO || ESTADO_SUBCODIGO, ',') FROM IN_PRODUCTO_SUBCODIGO"), QStringLiteral("L001RJA"));
    // The cast to float8 drops the trailing zeros of the stored quantity, so 3 can be compared
    // directly.
    EXPECT_EQ(Valor("SELECT rtrim(PRODUCTO_ASOCIADO) || rtrim(CODIGO_UM) || CANTIDAD_ASOCIADA::float8 FROM IN_PRODUCTO_ASOCIADO"),
              QStringLiteral("CAL01PAR3"));
    EXPECT_EQ(Valor("SELECT CODIGO_PROVEEDOR || TPO_TIEMPO_ENTREGA || TIEMPO_ENTREGA FROM IN_PRODUCTO_PROVEEDOR"), QStringLiteral("7D3"));

    // Modified: choosing another colour on the stored line asks about L001.RJ; No puts RJ back, Yes deletes it.
    forma.Opciones_click(QStringLiteral("Ultimo"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    // The steps below delete and replace sub-codes, so the test stops if another product was
    // reached.
    ASSERT_EQ(forma.texto(QStringLiteral("CODIGO_PRODUCTO")), QStringLiteral("ZAP00001"));
    forma.pestanas()->setCurrentIndex(selPRODUCTO::SUBCODIGOS);
    scod = forma.gridSCOD();
    ASSERT_EQ(scod->texto(1, 1), QStringLiteral("L001"));
    guion().limpia();
    // One answer for each of the two attempts at the same change.
    guion().confirmaciones << RESPUESTA_NO << RESPUESTA_SI;
    ModeloGrid* celdas = scod->modelo();
    celdas->setData(celdas->index(0, 1), QStringLiteral("AZ: Azul"), Qt::EditRole);
    // After the No the cell shows the stored colour again, so the line still agrees with the
    // table.
    EXPECT_EQ(scod->texto(2, 1), QStringLiteral("RJ: Rojo"));
    celdas->setData(celdas->index(0, 1), QStringLiteral("AZ: Azul"), Qt::EditRole);
    EXPECT_EQ(guion().textos(), (QStringList{"Está seguro de eliminar el subcódigo: L001.RJ", "Está seguro de eliminar el subcódigo: L001.RJ"}));
    // L001.RJ is gone at once, but L001.AZ is not stored until Aceptar, so the table is empty in
    // between.
    EXPECT_EQ(Valor("SELECT count(*) FROM IN_PRODUCTO_SUBCODIGO"), QStringLiteral("0"));
    guion().limpia();
    forma.Aceptar();
    EXPECT_EQ(guion().textos().join('\n').toStdString(), std::string());
    EXPECT_EQ(Valor("SELECT string_agg(SUBCODIGO_PRODUCTO, ',') FROM IN_PRODUCTO_SUBCODIGO"), QStringLiteral("L001AZ"));
    // Clearing the form leaves the supplier grid with its labels only.
    forma.Limpiar();
    EXPECT_EQ(prov->columnas(), 1);
    EXPECT_EQ(prov->filas(), 10);
    EXPECT_EQ(prov->texto(1, 1), QStringLiteral("Descripción corta"));
    EXPECT_EQ(prov->texto(1, 10), QStringLiteral("** Eliminar **"));
}

TEST_F(FormaProducto, BorradosInmediatosEImagen)
{
    // ZAP00001 has two units, a use on CAJ and a link to CAL01, one row for each kind of immediate
    // deletion tried below. It has no picture yet.
    Datos(QStringLiteral(
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
        " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES"
        " ('E1', 'CAL01', 'Calcetín', 'P', 'PRO', 'SIN', 'ROP', 'CAL', 'OTR'),"
        " ('E1', 'ZAP00001', 'Zapato', 'P', 'PRO', 'SIN', 'ROP', 'CAL', 'OTR');"
        "INSERT INTO IN_PRODUCTO_UM VALUES ('E1', 'CAL01', 'UNI', 'Unidad', NULL, 1, 'A'),"
        " ('E1', 'ZAP00001', 'UNI', 'Unidad', NULL, 1, 'A'), ('E1', 'ZAP00001', 'CAJ', 'Caja', NULL, 12, 'A');"
        "INSERT INTO IN_PRODUCTO_UM_FUNCION VALUES ('E1', 'ZAP00001', 'INVC', 'CAJ');"
        "INSERT INTO IN_PRODUCTO_ASOCIADO VALUES ('E1', 'ZAP00001', 'CAL01', 'UNI', 2);"));
    selPRODUCTO forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Ultimo"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    ASSERT_EQ(forma.texto(QStringLiteral("CODIGO_PRODUCTO")), QStringLiteral("ZAP00001"));
    Grid* um = forma.gridUM();
    int caja = 0;
    // The row is found by its code, so the test does not depend on the order in which units are
    // listed.
    for (int f = 1; f <= um->filas(); ++f)
        if (um->texto(1, f) == QLatin1String("CAJ"))
            caja = f;
    ASSERT_GT(caja, 0);
    EXPECT_EQ(um->texto(6, caja).left(5), QStringLiteral("INVC "));
    // Del_UM takes no argument: it works on the row of the active cell.
    um->ponCeldaActiva(1, caja);
    guion().confirmaciones << RESPUESTA_NO << RESPUESTA_SI;
    // False after the No, when nothing is deleted; true after the Yes.
    EXPECT_FALSE(forma.Del_UM());
    EXPECT_TRUE(forma.Del_UM());
    EXPECT_EQ(guion().textos().first(), QStringLiteral("Está seguro de eliminar la unidad de medida: CAJ?"));
    // UNI is left. The box went before any Aceptar, although a use referred to it.
    EXPECT_EQ(Valor("SELECT count(*) FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = 'ZAP00001'"), QStringLiteral("1"));
    forma.gridASOCIADO()->ponCeldaActiva(1, 1);
    guion().limpia();
    guion().confirmaciones << RESPUESTA_SI;
    EXPECT_TRUE(forma.Del_ASOCIADO());
    EXPECT_EQ(guion().textos(), QStringList{"Está seguro de eliminar el producto asociado: CAL01?"});
    EXPECT_EQ(Valor("SELECT count(*) FROM IN_PRODUCTO_ASOCIADO"), QStringLiteral("0"));

    // A text file named .jpg is refused and the dialog opens again; closing it leaves everything as it was.
    QTemporaryDir carpeta;
    const QString texto = carpeta.filePath(QStringLiteral("nota.jpg"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto");
    // Closed so that the text is on disk when the form reads the file.
    f.close();
    const QString foto = carpeta.filePath(QStringLiteral("foto.jpeg"));
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::green);
    ASSERT_TRUE(imagen.save(foto, "JPEG"));
    guion().limpia();
    // The first name is refused and the dialog asks again; the empty second name is what closing
    // it gives.
    guion().archivos << texto << QString();
    forma.Importar();
    EXPECT_EQ(guion().textos(), QStringList{Mensaje_imagen_no_valida()});
    // A refused file must not stay as the picture waiting to be saved.
    EXPECT_EQ(forma.archivoPendiente(), QString());
    guion().limpia();
    guion().archivos << foto;
    forma.Importar();
    EXPECT_EQ(forma.archivoPendiente(), foto);
    forma.Aceptar();
    EXPECT_EQ(guion().textos().join('\n').toStdString(), std::string());
    // The type kept for foto.jpeg is the last three letters of the name in capitals.
    EXPECT_EQ(Valor("SELECT TIPO_ARCHIVO FROM IN_PRODUCTO_IMAGEN"), QStringLiteral("PEG"));
    // The stored picture is deleted at once after its question.
    forma.Opciones_click(QStringLiteral("Ultimo"));
    // The picture has to be on show again after moving to the record, which proves it was read
    // back from the table.
    ASSERT_FALSE(forma.imagen()->pixmap().isNull());
    guion().confirmaciones << RESPUESTA_SI;
    forma.Elimina_imagen();
    EXPECT_EQ(Valor("SELECT count(*) FROM IN_PRODUCTO_IMAGEN"), QStringLiteral("0"));
    guion().limpia();
    // With the picture gone there is nothing to confirm: the one text is the notice, with no
    // question before it.
    forma.Elimina_imagen();
    EXPECT_EQ(guion().textos(), QStringList{"El producto no posee imagen a eliminar"});
}

TEST_F(FormaProducto, DisponibleMinimoYMaximoHasta255)
{
    // Just the beginning of the message, so the checks below use startsWith.
    const QString mensaje = QStringLiteral("El máximo valor que puede ingresar es: 255, si necesita un número mayor");
    selPRODUCTO forma;
    forma.Carga();
    // hasFocus() is true only in an active window, so the form has to be shown and activated for
    // the focus checks.
    forma.show();
    QApplication::setActiveWindow(&forma);
    forma.Opciones_click(QStringLiteral("Agregar"));
    Encabezado(forma, QStringLiteral("Zapato: cuero"), QStringLiteral("SIN"));
    // Replaces the P set by Encabezado: the two boxes are to be enabled with this value, as the
    // ASSERT in the loop checks.
    forma.ponTexto(QStringLiteral("SUGERENCIA_COMPRA"), QStringLiteral("E"));
    for (const QString& nombre : {QStringLiteral("MIN_TIEMPO_DISPONIBLE"), QStringLiteral("MAX_TIEMPO_DISPONIBLE")}) {
        auto* caja = qobject_cast<QLineEdit*>(forma.control(nombre));
        ASSERT_NE(caja, nullptr);
        ASSERT_TRUE(caja->isEnabled()) << nombre.toStdString();
        // Typed: the third digit is refused.
        guion().limpia();
        caja->clear();
        // The keys arrive one by one: 3 and 30 are within 255, and 300 is not, so the last 0 is
        // dropped with one message.
        QTest::keyClicks(caja, QStringLiteral("300"));
        EXPECT_EQ(caja->text(), QStringLiteral("30"));
        ASSERT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << nombre.toStdString();
        EXPECT_TRUE(guion().textos(TipoMensaje::Error).first().startsWith(mensaje));
        // Pasted: the box keeps what it had.
        guion().limpia();
        caja->setText(QStringLiteral("12"));
        // With everything selected the paste would replace 12 by 300. A paste into part of the
        // text would test another number.
        caja->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("300"));
        caja->paste();
        // Lets events still waiting run before the text and the focus are checked.
        QApplication::processEvents();
        EXPECT_EQ(caja->text(), QStringLiteral("12"));
        ASSERT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << nombre.toStdString();
        EXPECT_TRUE(guion().textos(TipoMensaje::Error).first().startsWith(mensaje));
        EXPECT_TRUE(caja->hasFocus()) << nombre.toStdString();
    }
    // Whatever put it there, Aceptar with 300 stops on the box and sends nothing.
    forma.pestanas()->setCurrentIndex(selPRODUCTO::UM);
    // Set by the program and not typed, so the value gets into the box and the check made by
    // Aceptar is the one that has to catch it.
    forma.ponTexto(QStringLiteral("MAX_TIEMPO_DISPONIBLE"), QStringLiteral("300"));
    guion().limpia();
    forma.Aceptar();
    ASSERT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << guion().textos().join('\n').toStdString();
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).first().startsWith(mensaje));
    // The form was on the units tab; to put the focus on the box it must first return to the tab
    // that holds it.
    EXPECT_EQ(forma.pestanas()->currentIndex(), 0);
    EXPECT_TRUE(forma.control(QStringLiteral("MAX_TIEMPO_DISPONIBLE"))->hasFocus());
    EXPECT_EQ(Valor("SELECT count(*) FROM IN_PRODUCTO"), QStringLiteral("0"));
    // 255 is the largest value taken.
    forma.ponTexto(QStringLiteral("MAX_TIEMPO_DISPONIBLE"), QStringLiteral("255"));
    guion().limpia();
    forma.Aceptar();
    EXPECT_EQ(guion().textos().join('\n').toStdString(), std::string());
    // The 12 in the minimum is what the refused paste left there in the loop; the maximum was set
    // to 255 just above.
    EXPECT_EQ(Valor("SELECT MIN_TIEMPO_DISPONIBLE || '|' || MAX_TIEMPO_DISPONIBLE FROM IN_PRODUCTO"), QStringLiteral("12|255"));
}

} // namespace prueba_selPRODUCTO
