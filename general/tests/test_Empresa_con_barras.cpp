// A company whose code holds slashes ("1/2/3") works like any other: its code is sent as written,
// never read as a date, by the catalogue lists, the pick lists and the parameters form.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSettings>
#include <ostream>

#include "Configuracion_usuario.h"
#include "Derechos_prueba.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Pila_valores.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "lisPRODUCTO.h"
#include "lisVENDEDOR.h"
#include "manPARAMETRO.h"
#include "selSUCURSAL.h"
#include "Impresion_prueba.h"

namespace prueba_Empresa_con_barras {


namespace {

// The SQL below spells the same code out, so the two have to change together.
const QString EMPRESA = QStringLiteral("1/2/3");

// The company's rows are inserted once for the whole suite, while the session, the settings and
// the main form are set again for each test.
class EmpresaConBarras : public PruebaForma {
protected:
    ServiciosPrueba ventana;

    static void SetUpTestSuite()
    {
        // Parents go in before the rows that refer to them. The product has three different codes,
        // P001, 7401 and SUP-1, so a test can tell which one a list hands back; CODIGO_UTILIZA 'B'
        // selects the barcode.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('1/2/3', 'Barras', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('1/2/3', 'B1', 'Barra uno');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('1/2/3', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO GN_PARAMETRO VALUES ('1/2/3', 'GTQ', 'GTQ');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('1/2/3', 'V01', 'Vera');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO)
VALUES ('1/2/3', 'UNI', 'Unidades', 0, 2);
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
SELECT e, 'SIN', 'Sin subcódigos', 'NO' FROM (VALUES ('1/2/3')) AS v(e);
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) SELECT e, 'F', 'Familia' FROM (VALUES ('1/2/3')) AS v(e);
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
SELECT e, 'F', 'SF', 'Subfamilia' FROM (VALUES ('1/2/3')) AS v(e);
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) SELECT e, 'M', 'Marca' FROM (VALUES ('1/2/3')) AS v(e);
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,
                         ESTADO_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO,
                         CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('1/2/3', 'P001', 'Arroz', '7401', 'SUP-1', 'A', 'E', 'UNI', 'SIN', 'F', 'SF', 'M');
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,
                          CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('1/2/3', 'B', 'N', 'UNI', 'N', 'N', 'N', 'I');
)SQL")));
    }

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_GN"), QStringLiteral("Definiciones generales"));
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // Leaves no user setting from an earlier test that could change what a list shows.
        Almacen_usuario()->clear();
        // With this pattern "1/2/3" could pass for a date, which is the confusion the tests look
        // for.
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
        ventana.empresa = EMPRESA;
        // Points at a member of the fixture. GoogleTest builds a new fixture object for each test,
        // so the pointer has to be set each time.
        formaPrincipal() = &ventana;
    }

    // The codes (column 1) a pick list shows, and the key it hands back for its first row.
    template <class Miembro>
    static std::pair<QStringList, QString> Lista()
    {
        QStringList filas;
        // The answer is queued before the list opens, and it writes to filas by reference, so it
        // has to run before this function returns. The cast is unchecked and relies on the next
        // modal dialog being the pick list.
        guion().modales << [&](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            // Rows count from 1, so the last one is cuenta() itself.
            for (int f = 1; f <= l.lista()->cuenta(); ++f)
                filas << l.lista()->texto(f, 1).trimmed();
            l.lista()->selecciona(1);
            l.botonAceptar()->trigger();
        };
        Lista_seleccion::muestra<Miembro>();
        QString llave;
        // The list leaves its answer on the value stack with the flag on top; the key lies under
        // it and is taken only when the flag is true.
        if (Saca_valor().toBool())
            llave = Texto_de(Saca_valor()).trimmed();
        // Empties the stack, so that leftovers are not taken for the arguments of the next list.
        while (Valores_en_pila() > 0)
            Saca_valor();
        return {filas, llave};
    }
};

} // namespace

TEST_F(EmpresaConBarras, SusSucursalesSeListan)
{
    selSUCURSAL forma;
    forma.Carga();
    // A code altered on its way to the query would not find B1, and the count would show it.
    EXPECT_EQ(forma.lista()->cuenta(), 1);
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_SUCURSAL")).trimmed(), QStringLiteral("B1"));
}

TEST_F(EmpresaConBarras, SusListasDeSeleccion)
{
    // The lists take their arguments from the value stack, so these are pushed before Lista opens
    // the window.
    Apila_valor(false);
    const auto vendedores = Lista<lisVENDEDOR>();
    EXPECT_EQ(vendedores.first, QStringList{QStringLiteral("V01")});
    // The configured code of the company's products is read from its own parameters (barcodes).
    Apila_valor(true);
    // The product list takes two values, and this one ends on top, being pushed last.
    Apila_valor(QString());
    const auto productos = Lista<lisPRODUCTO>();
    EXPECT_EQ(productos.first, QStringList{QStringLiteral("P001")});
    // The row shows P001 but the key is the barcode 7401, which proves that the parameter 'B' of
    // this company was found.
    EXPECT_EQ(productos.second, QStringLiteral("7401"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
}

TEST_F(EmpresaConBarras, SusParametrosSeLeen)
{
    // The boxes are checked straight after construction, with no call to load them.
    manPARAMETRO f;
    auto* moneda = f.findChild<QComboBox*>(QStringLiteral("MONEDA_BASE"));
    ASSERT_NE(moneda, nullptr);
    // The box shows code, symbol and description together, so the currency row was found as well
    // as the parameter.
    EXPECT_EQ(moneda->currentText(), QStringLiteral("GTQ: (Q) - Quetzal"));
    auto* utiliza = f.findChild<QComboBox*>(QStringLiteral("CODIGO_UTILIZA"));
    ASSERT_NE(utiliza, nullptr);
    EXPECT_EQ(utiliza->currentText(), QStringLiteral("B: Código de barras"));
}

} // namespace prueba_Empresa_con_barras
