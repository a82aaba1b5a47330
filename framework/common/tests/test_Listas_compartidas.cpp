// The pick lists shared by the programs, each on the pick-list template: what it takes from the
// dialog parameter stack, which rows its condition lets through and which keys it hands back.
#include <algorithm>
#include <QAction>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "BaseDatosPrueba.h"
#include "ListaRegistros.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "ServiciosPrueba.h"
#include "Ventanas_programa.h"
#include "lisCLIENTE.h"
#include "lisPRODUCTO.h"
#include "lisPROVEEDOR.h"
#include "lisTIPOINGRESOCOSTO.h"
#include "lisTIPOMOVPROD.h"
#include "lisUM.h"
#include "lisUSUARIO.h"
#include "lisVENDEDOR.h"
#include "Impresion_prueba.h"

namespace prueba_Listas_compartidas {


namespace {

// Matched word for word, so a change in the wording of the notice breaks the test that accepts an
// empty list.
const QString SIN_REGISTROS = QStringLiteral("Se detectó que no existen registros para seleccionar");

// What one opening showed and what the caller found on the stack afterwards.
struct Apertura {
    QStringList filas;          // column 1 of every row, in list order
    QStringList columna;        // the cells of the asked column
    QString titulo;
    QString ayuda;
    // The flag popped first: true after Accept, false after Cancel. The keys are read only when it
    // is true.
    bool ok = false;
    QStringList llaves;         // popped after the flag, top first
    // Says something only after a Cancel. An accepted opening empties the stack into `llaves`, so
    // there it is 0 and a stray value shows up as an extra key instead.
    int restantes = 0;          // values the list left below them
};

// Opens the member with the caller's arguments already pushed; chooses the row whose first cell
// is `elegir` (none: Cancel) and reads column `columna` of every row. Codes kept as char(n) come
// back blank-padded; they are compared trimmed.
template <class Miembro>
Apertura Abre(const QString& elegir = QString(), int columna = 2)
{
    Apertura a;
    // The step is queued before the dialog opens, because `muestra` returns only once the dialog
    // has closed. It holds references to `a`, `elegir` and `columna`, so it must run inside that
    // call and not outlive this function.
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        a.titulo = l.windowTitle();
        a.ayuda = l.botonAceptar()->toolTip();
        // Rows and columns of the list count from 1, so the loop runs up to and including
        // `cuenta()`; an empty list leaves both string lists empty.
        for (int f = 1; f <= l.lista()->cuenta(); ++f) {
            a.filas << l.lista()->texto(f, 1).trimmed();
            a.columna << l.lista()->texto(f, columna);
        }
        // A null string, not merely an empty one, means Cancel. The rows are already recorded by
        // then, so a cancelled opening can still be checked for its content.
        if (elegir.isNull()) {
            l.botonCancelar()->trigger();
            return;
        }
        // Turns the 0-based index into a 1-based row: "2" in {"1", "1", "1", "2"} has index 3 and
        // selects row 4. With repeated codes the first row wins, and a code that is not listed
        // gives -1 + 1 = 0, which is no row.
        l.lista()->selecciona(a.filas.indexOf(elegir) + 1);
        l.botonAceptar()->trigger();
    };
    Lista_seleccion::muestra<Miembro>();
    // The flag lies on top of the keys, so it has to come off before anything else is read.
    a.ok = Saca_valor().toBool();
    if (a.ok)
        while (Valores_en_pila() > 0)
            a.llaves << Texto_de(Saca_valor()).trimmed();
    // After a Cancel nothing more is popped, so this counts the arguments the list failed to take
    // plus whatever the caller had underneath.
    a.restantes = Valores_en_pila();
    return a;
}

// Fixture for the shared lists. The rows are loaded once for the whole suite, while the company
// and the main window are set again for each test, so a test may switch company without affecting
// the next one.
class ListasCompartidas : public PruebaBD {
protected:
    // Stands in for the main window. A test changes its `empresa` to open the same list for
    // another company.
    ServiciosPrueba ventana;

    static void SetUpTestSuite()
    {
        // Most tables mix active rows ('A') with an inactive one ('I') and rows of another
        // company, so a list that drops either condition shows an extra row. Some gaps are
        // deliberate test data: customer 4 has no tax number, P003 has no units and E3 has no row
        // in IN_PARAMETRO. Adding rows here changes the exact lists the tests expect.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA)
VALUES ('E1', 'Empresa uno', '1'), ('E2', 'Empresa dos', '2'), ('E3', 'Empresa tres', '3');
INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE)
SELECT e, 'CL1', 'Clase uno' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
SELECT e, 'GTQ', 'Quetzal', 'Q', 1 FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
SELECT e, 'CON', 'Contado', 0 FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        SALDO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE,
                        CODIGO_MONEDA, CODIGO_CONDICION, PAGA_EN_CHEQUES, ESTADO_CLIENTE)
VALUES ('E1', 1, 'Ana', '2020-01-01', 0, 1234.5, 'N', 'S', 'L', 'I', 'CL1', 'GTQ', 'CON', 'N', 'A'),
       ('E1', 2, 'Beto', '2020-01-01', 0, 0, 'N', 'S', 'L', 'I', 'CL1', 'GTQ', 'CON', 'N', 'A'),
       ('E1', 3, 'Ciro', '2020-01-01', 0, 0, 'N', 'S', 'L', 'I', 'CL1', 'GTQ', 'CON', 'N', 'I'),
       ('E1', 4, 'Dora', '2020-01-01', 0, 0, 'N', 'S', 'L', 'I', 'CL1', 'GTQ', 'CON', 'N', 'A'),
       ('E2', 9, 'Otra', '2020-01-01', 0, 0, 'N', 'S', 'L', 'I', 'CL1', 'GTQ', 'CON', 'N', 'A');
INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE)
VALUES ('E1', 1, '111-1'), ('E1', 1, '112-2'), ('E1', 1, '113-3'), ('E1', 2, '200'), ('E1', 3, '300'), ('E2', 9, '900');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, ESTADO_VENDEDOR)
VALUES ('E1', 'V01', 'Vera', 'A'), ('E1', 'V02', 'Walter', 'A'), ('E1', 'V03', 'Xenia', 'I'), ('E2', 'V09', 'Zoe', 'A');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO)
VALUES ('u_uno', 'Uno', 'Primero'), ('u_dos', 'Dos', 'Segundo'), ('u_tres', 'Tres', 'Tercero');
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
VALUES ('u_uno', 'E1'), ('u_dos', 'E1'), ('u_dos', 'E2'), ('u_tres', 'E2');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO)
SELECT e, t, 'Tipo ' || t, c, 2 FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e
 CROSS JOIN (VALUES ('UNI', 0), ('GRA', 3)) AS t(t, c);
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
SELECT e, 'SIN', 'Sin subcódigos', 'NO' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) SELECT e, 'F', 'Familia' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
SELECT e, 'F', 'SF', 'Subfamilia' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) SELECT e, 'M', 'Marca' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,
                         ESTADO_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO,
                         CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT e, p.codigo, p.descripcion, p.barras, p.proveedor, p.estado, 'E', p.tipo, 'SIN', 'F', 'SF', 'M'
  FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e
 CROSS JOIN (VALUES ('P001', 'Arroz', '7401', 'SUP-1', 'A', 'UNI'),
                    ('P002', 'Queso', '7402', 'SUP-2', 'A', 'GRA'),
                    ('P003', 'Jabón viejo', '7403', 'SUP-3', 'I', 'UNI'),
                    ('and 1=1', 'Código que parece SQL', '7404', 'SUP-4', 'A', 'UNI'))
       AS p(codigo, descripcion, barras, proveedor, estado, tipo);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT e, u.producto, u.um, u.descripcion, u.factor, u.estado FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e
 CROSS JOIN (VALUES ('P002', 'LB', 'Libra', 1, 'A'), ('P002', 'OZ', 'Cuarto', 0.25, 'A'),
                    ('P002', 'KG', 'Kilogramo', 2.2046, 'I'), ('P001', 'UNI', 'Unidad', 1, 'A'))
       AS u(producto, um, descripcion, factor, estado);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,
                          CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('E1', 'B', 'N', 'UNI', 'N', 'N', 'N', 'I'), ('E2', 'S', 'N', 'UNI', 'N', 'N', 'N', 'I');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
VALUES ('E1', 'SAL', 'Salida', 'S', 0, 'A'), ('E1', 'ENT', 'Entrada', 'E', 0, 'A'), ('E1', 'OLD', 'Vieja', 'E', 0, 'I'),
       ('E2', 'OTR', 'Otra', 'E', 0, 'A');
INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, DESCRIPCION_CORTA_PROVEEDOR,
                          SALDO_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA, ESTADO_PROVEEDOR)
VALUES ('E1', 1, 'Proveedor uno', 'Uno', 1500, 'CON', 'GTQ', 'A'), ('E1', 2, 'Proveedor dos', 'Dos', 0, 'CON', 'GTQ', 'I'),
       ('E1', 10, 'Proveedor diez', 'Diez', 0, 'CON', 'GTQ', 'A');
INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO, ESTADO_TIPO_INGRESO)
VALUES ('E1', 'DEV', 'Devolución', 'A'), ('E1', 'COM', 'Compra', 'A'), ('E1', 'VIE', 'Vieja', 'I');
)SQL"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E1");
        // `formaPrincipal()` gives access to a shared pointer. The window belongs to this fixture
        // object, so the pointer has to be set anew for each test and is good only while that test
        // runs.
        formaPrincipal() = &ventana;
    }
};

} // namespace

// The list takes one argument, a customer code. A null one lists all the customers that qualify,
// and a code narrows the list to that customer's tax numbers.
TEST_F(ListasCompartidas, ClientesUnaFilaPorNitYDevuelveCodigoYNit)
{
    Apila_valor(QString());
    const Apertura todos = Abre<lisCLIENTE>(QStringLiteral("2"), 3);
    // Active customers with a tax number only: Ciro is inactive, Dora has none.
    EXPECT_EQ(todos.filas, (QStringList{"1", "1", "1", "2"}));
    // Customer 1 has three tax numbers and so three rows; the code alone does not identify a row,
    // which is why the number is handed back with it.
    EXPECT_EQ(todos.columna, (QStringList{"111-1", "112-2", "113-3", "200"}));
    EXPECT_EQ(todos.titulo, QStringLiteral("Lista de clientes  (lisCLIENTE)"));
    EXPECT_EQ(todos.ayuda, QStringLiteral("Seleccionar el cliente"));
    ASSERT_TRUE(todos.ok);
    EXPECT_EQ(todos.llaves, (QStringList{"200", "2"}));   // the tax number comes off first

    Apila_valor(QStringLiteral("1"));
    const Apertura uno = Abre<lisCLIENTE>(QString(), 3);
    EXPECT_EQ(uno.columna, (QStringList{"111-1", "112-2", "113-3"}));
    EXPECT_FALSE(uno.ok);
    // Zero shows that the customer code was taken from the stack even though the user cancelled.
    EXPECT_EQ(uno.restantes, 0);
}

TEST_F(ListasCompartidas, VendedoresActivosOCondicionDelLlamador)
{
    // A lone False means that no condition lies beneath it, so the list must not pop a second
    // value.
    Apila_valor(false);
    const Apertura activos = Abre<lisVENDEDOR>(QStringLiteral("V02"));
    EXPECT_EQ(activos.filas, (QStringList{"V01", "V02"}));
    EXPECT_EQ(activos.ayuda, QStringLiteral("Seleccionar el vendedor"));
    EXPECT_EQ(activos.llaves, QStringList{"V02"});

    // The program's condition replaces the active-state test as well.
    Apila_valor(QVariant::fromValue(Condicion_vendedores{
        Condicion::en(QStringLiteral("CODIGO_VENDEDOR"), {QStringLiteral("V02"), QStringLiteral("V03")})}));
    // The flag is pushed last because the list reads it first, and True tells it to take the
    // condition below.
    Apila_valor(true);
    const Apertura condicion = Abre<lisVENDEDOR>();
    // V03 is inactive and still appears, while the active V01 does not: the condition decides
    // alone.
    EXPECT_EQ(condicion.filas, (QStringList{"V02", "V03"}));
    EXPECT_EQ(condicion.restantes, 0);
}

// What counts is the type of the stacked value. A `Condicion_vendedores` filters, as in the test
// above, whereas a string in the same place is taken off and ignored.
TEST_F(ListasCompartidas, VendedoresNuncaTomanTextoComoSQL)
{
    // Text on the stack is no condition, whatever it reads like: the active salespeople are shown.
    for (const QString& texto : {QStringLiteral(" And CODIGO_VENDEDOR In ('V02', 'V03')"),
                                 QStringLiteral(" Or 1=1"), QStringLiteral("; DELETE FROM GN_VENDEDOR")}) {
        // Clears the messages of the previous text, so the error check below concerns this one
        // alone.
        guion().limpia();
        Apila_valor(texto);
        Apila_valor(true);
        const Apertura a = Abre<lisVENDEDOR>();
        // Had the first text been applied, V02 and V03 would be listed instead; the same two
        // active rows for each text show that it had no effect.
        EXPECT_EQ(a.filas, (QStringList{"V01", "V02"})) << texto.toStdString();
        EXPECT_EQ(a.restantes, 0);
        EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << texto.toStdString();
    }
}

// No argument is pushed. Membership comes from GN_USUARIO_EMPRESA, so u_dos, who belongs to both
// companies, appears in both lists, and rows come by user code rather than in the order inserted.
TEST_F(ListasCompartidas, UsuariosDeLaEmpresa)
{
    const Apertura e1 = Abre<lisUSUARIO>(QStringLiteral("u_uno"));
    EXPECT_EQ(e1.filas, (QStringList{"u_dos", "u_uno"}));
    EXPECT_EQ(e1.columna, (QStringList{"Segundo", "Primero"}));
    EXPECT_EQ(e1.titulo, QStringLiteral("Lista de usuarios  (lisUSUARIO)"));
    EXPECT_EQ(e1.llaves, QStringList{"u_uno"});
    ventana.empresa = QStringLiteral("E2");
    EXPECT_EQ(Abre<lisUSUARIO>().filas, (QStringList{"u_dos", "u_tres"}));
}

TEST_F(ListasCompartidas, ProductosTextoEsSiempreUnCodigoQueSeOmite)
{
    // Caller pushes the flag, then the text.
    const QList<std::pair<QString, QStringList>> casos = {
        {QString(), {"and 1=1", "P001", "P002"}},
        {QStringLiteral("P001"), {"and 1=1", "P002"}},
        // A code that reads like a condition is a code like any other, in any letter case.
        {QStringLiteral("and 1=1"), {"P001", "P002"}},
        {QStringLiteral("AND ESTADO_PRODUCTO <> ESTADO_PRODUCTO"), {"and 1=1", "P001", "P002"}},
        {QStringLiteral("And Exists(Select 1)"), {"and 1=1", "P001", "P002"}},
    };
    // P003 is inactive and missing from each result. "and 1=1" is the code of a real product, so
    // passing it removes that row; the two longer texts match no product and remove nothing.
    for (const auto& [texto, esperadas] : casos) {
        guion().limpia();
        Apila_valor(false);
        // The text ends up on top of the flag, the reverse of the salespeople list, where the flag
        // is on top.
        Apila_valor(texto);
        const Apertura a = Abre<lisPRODUCTO>();
        EXPECT_EQ(a.filas, esperadas) << texto.toStdString();
        EXPECT_EQ(a.restantes, 0);
        EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty());
    }
}

// The flag under the text chooses the key. False gives the product code itself, and True gives the
// code the company works with, so the same row P002 comes back as 7402 in E1, P002 in E2 and SUP-2
// in E3.
TEST_F(ListasCompartidas, ProductosDevuelvenElCodigoQueUsaLaEmpresa)
{
    // E1 types barcodes, E2 product codes, E3 has no parameters row (the supplier's code).
    const QList<std::tuple<QString, bool, QString>> casos = {
        {QStringLiteral("E1"), false, QStringLiteral("P002")},
        {QStringLiteral("E1"), true, QStringLiteral("7402")},
        {QStringLiteral("E2"), true, QStringLiteral("P002")},
        {QStringLiteral("E3"), true, QStringLiteral("SUP-2")},
    };
    for (const auto& [empresa, configurado, esperado] : casos) {
        ventana.empresa = empresa;
        Apila_valor(configurado);
        Apila_valor(QString());
        // The row is found by its product code in all four cases, since column 1 shows that code
        // whichever key is returned.
        const Apertura a = Abre<lisPRODUCTO>(QStringLiteral("P002"));
        EXPECT_EQ(a.llaves, QStringList{esperado}) << empresa.toStdString();
    }
}

// Each list as the user opens it, a row chosen: its rows, a column of them, its title and help, and
// the key it gives back.
TEST_F(ListasCompartidas, CadaListaConSusFilasTituloYLlave)
{
    struct Caso {
        const char* caso;
        // Pushes the arguments and opens the list in one go. Pushing them while the table is built
        // would pile up the values of several cases before the first list opened.
        std::function<Apertura()> abre;
        QStringList filas, columna;
        QString titulo, ayuda;
        QStringList llaves;
    };
    const QList<Caso> casos = {
        {"products with the program's condition, which replaces the active-state test (only program code makes one)",
         [] {
             Apila_valor(false);
             // The condition takes the place of the text on top of the stack. P003 is inactive and
             // can be chosen only because the condition replaces the state test.
             Apila_valor(QVariant::fromValue(Condicion_productos{
                 Condicion::en(QStringLiteral("CODIGO_PRODUCTO"), {QStringLiteral("P002"), QStringLiteral("P003")})}));
             return Abre<lisPRODUCTO>(QStringLiteral("P003"));
         },
         {"P002", "P003"}, {"Queso", "Jabón viejo"}, QStringLiteral("Lista de productos  (lisPRODUCTO)"),
         QStringLiteral("Seleccionar el producto"), {"P003"}},
        {"a product's active units, the factor with its quantity decimals",
         [] {
             // False means that the code below the caller's hand is already a product code and
             // needs no lookup.
             Apila_valor(false);
             Apila_valor(QStringLiteral("P002"));
             // P002 is of type GRA, which has 3 quantity decimals, so the factors 1 and 0.25 read
             // "1.000" and "0.250". The inactive KG is left out.
             return Abre<lisUM>(QStringLiteral("OZ"), 3);
         },
         {"LB", "OZ"}, {"1.000", "0.250"}, QStringLiteral("Lista de unidades de medida por producto:  P002 (lisUM)"),
         QStringLiteral("Seleccionar la unidad de medida"), {"OZ"}},
        {"the active movement types", [] { return Abre<lisTIPOMOVPROD>(QStringLiteral("SAL"), 3); }, {"ENT", "SAL"},
         {"E: Entrada", "S: Salida"}, QStringLiteral("Lista de tipos de movimiento de inventario  (lisTIPOMOVPROD)"),
         QStringLiteral("Seleccionar el tipo de movimiento"), {"SAL"}},
        {"the active suppliers with their balance", [] { return Abre<lisPROVEEDOR>(QStringLiteral("10"), 4); }, {"1", "10"},
         {"1,500.00", "0.00"}, QStringLiteral("Lista de proveedores  (lisPROVEEDOR)"), QStringLiteral("Seleccionar el proveedor"),
         {"10"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const Apertura a = c.abre();
        EXPECT_EQ(a.filas, c.filas);
        EXPECT_EQ(a.columna, c.columna);
        EXPECT_EQ(a.titulo, c.titulo);
        EXPECT_EQ(a.ayuda, c.ayuda);
        // Keys are collected only after an accepted close, so a match here also proves that the
        // flag was True.
        EXPECT_EQ(a.llaves, c.llaves);
    }
}

TEST_F(ListasCompartidas, UnidadesDeUnProductoTecleado)
{
    // A typed code is resolved by the product lookup: E1 types barcodes.
    Apila_valor(true);
    Apila_valor(QStringLiteral("7401"));
    const Apertura a = Abre<lisUM>(QStringLiteral("UNI"), 3);
    EXPECT_EQ(a.filas, QStringList{"UNI"});
    // P001 is of type UNI with 0 quantity decimals, so its factor 1 shows as "1" and not as
    // "1.000".
    EXPECT_EQ(a.columna, QStringList{"1"});
    // The caption carries P001, not the 7401 that was typed, which shows that the lookup replaced
    // the code.
    EXPECT_EQ(a.titulo, QStringLiteral("Lista de unidades de medida por producto:  P001 (lisUM)"));
}

TEST_F(ListasCompartidas, UnidadesSinProductoNoAbren)
{
    const QString SIN_PRODUCTO = QStringLiteral("No ha enviado el producto del cual desea consultar las unidades de medida");
    Apila_valor(false);
    Apila_valor(QString());
    // Called directly and not through `Abre`, because no dialog opens here: a queued step would
    // stay unused and keep references to variables that no longer exist.
    Lista_seleccion::muestra<lisUM>();
    EXPECT_EQ(guion().dialogosModales, 0);
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{SIN_PRODUCTO});
    // The caller pops a flag whether or not the dialog opened, so a refused opening must still
    // leave exactly one False.
    ASSERT_EQ(Valores_en_pila(), 1);
    EXPECT_FALSE(Saca_valor().toBool());

    guion().limpia();
    Apila_valor(true);
    // No product of E1 has the barcode 9999. The lookup reports its own error first, and the list
    // then reports the missing product, in that order.
    Apila_valor(QStringLiteral("9999"));
    Lista_seleccion::muestra<lisUM>();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              (QStringList{QStringLiteral("No se puede encontrar el producto relacionado a: 9999, INGRESE OTRO CODIGO."),
                           SIN_PRODUCTO}));
    ASSERT_EQ(Valores_en_pila(), 1);
    EXPECT_FALSE(Saca_valor().toBool());
}

TEST_F(ListasCompartidas, UnidadesSinNingunaActivaNoDejanAceptar)
{
    Apila_valor(false);
    // P003 exists but has no units, so unlike the test above the dialog does open, with an empty
    // list.
    Apila_valor(QStringLiteral("P003"));
    guion().modales << [](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        // Accept on an empty list shows the error and leaves the dialog open, so the Cancel that
        // follows is what closes it and leaves the single False.
        l.botonAceptar()->trigger();
        l.botonCancelar()->trigger();
    };
    Lista_seleccion::muestra<lisUM>();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{SIN_REGISTROS});
    ASSERT_EQ(Valores_en_pila(), 1);
    EXPECT_FALSE(Saca_valor().toBool());
}

// Opens the member twice; in each opening reads the rows as they came and after one click on the
// header of `columna`, and cancels.
template <class Miembro>
QList<QStringList> Dos_aperturas_con_clic(int columna)
{
    QList<QStringList> vistas;
    // Opened twice to show that the order chosen by a click in one opening does not carry over to
    // the next.
    for (int vez = 0; vez < 2; ++vez) {
        guion().modales << [&](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            // The first pass reads the rows as they came and the second reads them after the
            // click, so the order of the two values matters.
            for (bool clic : {false, true}) {
                if (clic)
                    emit l.lista()->columnClick(columna);
                QStringList filas;
                for (int f = 1; f <= l.lista()->cuenta(); ++f)
                    filas << l.lista()->texto(f, 1).trimmed();
                vistas << filas;
            }
            l.botonCancelar()->trigger();
        };
        Lista_seleccion::muestra<Miembro>();
        // Takes off the False left by Cancel, so the second opening starts with nothing on the
        // stack.
        Saca_valor();
    }
    // Four views in the order read: first opening before and after the click, then the second
    // opening likewise.
    return vistas;
}

TEST_F(ListasCompartidas, CadaAperturaEmpiezaSinOrdenYElPrimerClicEsDescendente)
{
    // Each case holds a pointer to one instance of the template, so lists of different types share
    // a single loop. Clicking column 2 checks that the first click also sorts descending on a
    // column other than the initial one.
    const struct {
        const char* miembro;
        QList<QStringList> (*abre)(int);
        int columna;
        QStringList ascendente;
    } casos[] = {
        {"lisTIPOMOVPROD", &Dos_aperturas_con_clic<lisTIPOMOVPROD>, 1, {"ENT", "SAL"}},
        {"lisTIPOMOVPROD", &Dos_aperturas_con_clic<lisTIPOMOVPROD>, 2, {"ENT", "SAL"}},
        {"lisPROVEEDOR", &Dos_aperturas_con_clic<lisPROVEEDOR>, 1, {"1", "10"}},
    };
    for (const auto& c : casos) {
        // The descending order is the expected rows reversed, which holds for these lists because
        // neither has ties in its codes.
        QStringList descendente = c.ascendente;
        std::reverse(descendente.begin(), descendente.end());
        const QList<QStringList> vistas = c.abre(c.columna);
        // Opened by column 1 ascending; the first click of each opening sorts descending.
        EXPECT_EQ(vistas, (QList<QStringList>{c.ascendente, descendente, c.ascendente, descendente}))
            << c.miembro << " columna " << c.columna;
    }
}

TEST_F(ListasCompartidas, TiposDeIngresoActivos)
{
    const Apertura a = Abre<lisTIPOINGRESOCOSTO>(QStringLiteral("DEV"));
    EXPECT_EQ(a.filas, (QStringList{"COM", "DEV"}));
    EXPECT_EQ(a.titulo, QStringLiteral("Lista de tipos de ingreso con costo  (lisTIPOINGRESOCOSTO)"));
    EXPECT_EQ(a.llaves, QStringList{"DEV"});

    ventana.empresa = QStringLiteral("E2");
    // A marker the list has no use for; it must still be there after the list closes. E2 has no
    // income types, so the list is empty as well.
    Apila_valor(QStringLiteral("del llamador"));
    // Cancelled on purpose: after an accepted close `Abre` would drain the marker into the keys
    // and the count below would be 0.
    const Apertura vacia = Abre<lisTIPOINGRESOCOSTO>();
    EXPECT_TRUE(vacia.filas.isEmpty());
    EXPECT_FALSE(vacia.ok);
    EXPECT_EQ(vacia.restantes, 1);   // the list takes nothing from the stack
    // Removes the marker so that the test leaves nothing of its own on the stack.
    Saca_valor();
}

} // namespace prueba_Listas_compartidas
