// Product lookup by the code kind each company uses, unit fallbacks, product decimals and the
// numeric keypad typing into a quantity box.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <ostream>

#include "BaseDatosPrueba.h"
#include "FUN_IN_PRODUCTO.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Impresion_prueba.h"

namespace prueba_FUN_IN_PRODUCTO {


namespace {

// Four companies alike but for the code they use: S product code, B barcode, P supplier code,
// and N without a parameters row.
class Productos : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        // Each company receives the same rows through the cross joins, so a difference in results
        // comes from the code kind. IN_PARAMETRO stores the company's own letter as CODIGO_UTILIZA
        // (SELECT e, e) and skips N. The units are uneven on purpose: P001 has two and a unit for
        // FACT and INVT, P002 has one and no use, P005 has two and only INVT, and P010 and P011
        // have none.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA)
SELECT e, 'Empresa ' || e, '1' FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO)
SELECT e, t, 'Tipo ' || t, c, p
  FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e
 CROSS JOIN (VALUES ('UNI', 0, 2), ('GRA', 3, 4)) AS t(t, c, p);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,
                          CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
SELECT e, e, 'N', 'UNI', 'N', 'N', 'N', 'I' FROM unnest(ARRAY['S', 'B', 'P']) AS e;
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
SELECT e, 'SIN', 'Sin subcódigos', 'NO' FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) SELECT e, 'F', 'Familia' FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
SELECT e, 'F', 'SF', 'Subfamilia' FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) SELECT e, 'M', 'Marca' FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
-- P011 goes in before P010: without an order the scan would meet P010 last.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS,
                         COD_PRODUCTO_PROVEEDOR, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO,
                         CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT e, p.codigo, p.descripcion, p.barras, p.proveedor, 'E', p.tipo, 'SIN', 'F', 'SF', 'M'
  FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e
 CROSS JOIN (VALUES ('P001', 'Arroz 1 lb', '7401', 'SUP-1', 'UNI'),
                    ('P002', 'Queso por libra', '7402', 'SUP-2', 'GRA'),
                    ('P003', 'Jabón', NULL, NULL, 'UNI'),
                    ('12/10/05', 'Código con barras', NULL, NULL, 'GRA'),
                    ('P005', 'Agua', '7405', 'SUP-5', 'UNI'),
                    ('P011', 'Duplicado once', '7499', 'SUP-DUP', 'UNI'),
                    ('P010', 'Duplicado diez', '7499', 'SUP-DUP', 'UNI'))
       AS p(codigo, descripcion, barras, proveedor, tipo);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
SELECT e, u.producto, u.um, u.um, 1
  FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e
 CROSS JOIN (VALUES ('P001', 'UNI'), ('P001', 'CAJ'), ('P002', 'LB'), ('P003', 'UNI'), ('P003', 'DOC'),
                    ('P005', 'UNI'), ('P005', 'FAR')) AS u(producto, um);
INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, USO_UM, CODIGO_UM)
SELECT e, f.producto, f.uso, f.um
  FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e
 CROSS JOIN (VALUES ('P001', 'FACT', 'CAJ'), ('P001', 'INVT', 'UNI'), ('P005', 'INVT', 'FAR')) AS f(producto, uso, um);
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
SELECT e, 'GTQ', 'Quetzal', 'Q', 1 FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
SELECT e, 'CON', 'Contado', 0 FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)
SELECT e, 1, 'Proveedor', 'CON', 'GTQ' FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, CODIGO_BARRAS,
                                   COD_PRODUCTO_PROVEEDOR, TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA, RELACION_VIGENTE)
SELECT e, 'P002', 1, '8802', 'PRV-02', 'D', 1, 1 FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_BARRAS)
SELECT e, 'P001', 'ROJO', '7401-R' FROM unnest(ARRAY['S', 'B', 'P', 'N']) AS e;
)SQL"));
    }
};

// The tests compare the whole message, so a change in the lookup's wording has to be repeated
// here.
QString No_encontrado(const QString& codigo)
{
    return QStringLiteral("No se puede encontrar el producto relacionado a: ") + codigo + QStringLiteral(", INGRESE OTRO CODIGO.");
}

// Runs one table of codes against the four companies, checking both what a hit fills in and that a
// miss leaves the caller's variables alone.
TEST_F(Productos, BuscaPorElCodigoQueUsaLaEmpresa)
{
    struct Caso {
        QString empresa, codigo, uso;
        QString producto, descripcion, unidad;  // producto "" = not found
    };
    // An empty unit beside a product means it was found but no unit could be chosen. "p001" misses
    // because the match is case-sensitive. The shared codes 7499 and SUP-DUP must give P011, the
    // higher code, although P010 was inserted after it.
    const QList<Caso> casos = {
        // Product code
        {"S", "P001", "FACT", "P001", "Arroz 1 lb", "CAJ"},
        {"S", "p001", "FACT", "", "", ""},
        {"S", "7401", "FACT", "", "", ""},
        {"S", "7401-R", "FACT", "", "", ""},
        {"S", "SUP-1", "FACT", "", "", ""},
        {"S", "12/10/05", "INVE", "12/10/05", "Código con barras", ""},
        // Barcode: the product's, a supplier's, a variant's
        {"B", "7401", "FACT", "P001", "Arroz 1 lb", "CAJ"},
        {"B", "8802", "FACT", "P002", "Queso por libra", "LB"},
        {"B", "7401-R", "INVT", "P001", "Arroz 1 lb", "UNI"},
        {"B", "P001", "FACT", "", "", ""},
        {"B", "PRV-02", "FACT", "", "", ""},
        {"B", "7499", "FACT", "P011", "Duplicado once", ""},
        // Supplier code: the product's, then a supplier's; variants never
        {"P", "SUP-1", "FACT", "P001", "Arroz 1 lb", "CAJ"},
        {"P", "PRV-02", "FACT", "P002", "Queso por libra", "LB"},
        {"P", "7401-R", "FACT", "", "", ""},
        {"P", "7401", "FACT", "", "", ""},
        {"P", "SUP-DUP", "FACT", "P011", "Duplicado once", ""},
        // No parameters row: as the supplier code
        {"N", "SUP-2", "FACT", "P002", "Queso por libra", "LB"},
        {"N", "P002", "FACT", "", "", ""},
    };
    for (const Caso& c : casos) {
        const std::string caso = (c.empresa + QLatin1Char(' ') + c.codigo).toStdString();
        // Messages pile up in the script, so without this an error from an earlier miss would
        // break the check that a hit shows none.
        guion().limpia();
        // The lookup takes the code by reference and may rewrite it, hence the copy. The word
        // "antes" marks the outputs, so an untouched one can be told from one set to empty.
        QString codigo = c.codigo, descripcion = QStringLiteral("antes"), unidad = QStringLiteral("antes"),
                cantidad = QStringLiteral("antes");
        EXPECT_EQ(Busca_Producto(c.empresa, codigo, c.uso, descripcion, unidad, cantidad), c.producto) << caso;
        if (c.producto.isEmpty()) {
            // Comparing whole lists also proves that a miss shows exactly one error.
            EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{No_encontrado(c.codigo)}) << caso;
            // The three marks joined together show in one check that none of the outputs was
            // written.
            EXPECT_EQ(descripcion + unidad + cantidad, QStringLiteral("antesantesantes")) << caso;
        } else {
            EXPECT_TRUE(guion().mostrados.isEmpty()) << caso;
            EXPECT_EQ(descripcion, c.descripcion) << caso;
            EXPECT_EQ(unidad, c.unidad) << caso;
            // The suggested quantity is 1 for each hit, whatever the unit, even when there is
            // none.
            EXPECT_EQ(cantidad, QStringLiteral("1")) << caso;
        }
    }
}

// Follows the choice of unit: the use's own, then the INVT one for inventory uses, then the
// product's unit if it has just one, else empty.
TEST_F(Productos, UnidadPorUso)
{
    struct Caso {
        QString producto, uso, unidad;
    };
    // P005 with INVS has no unit of its own and takes FAR from INVT. With FACT it cannot borrow
    // that, and its two units leave no single one to take, so the result is empty.
    const QList<Caso> casos = {
        {"P001", "FACT", "CAJ"},  // the use's own unit
        {"P001", "INVT", "UNI"},
        {"P001", "INVE", "UNI"},  // an inventory use falls back to INVT
        {"P001", "INVC", "UNI"},
        {"P005", "INVS", "FAR"},
        {"P005", "FACT", ""},     // no INVT fallback outside inventory, and two units
    };
    for (const Caso& c : casos) {
        QString codigo = c.producto, descripcion, unidad, cantidad;
        // An assertion rather than an expectation: the unit means nothing if the wrong product was
        // found.
        ASSERT_EQ(Busca_Producto(QStringLiteral("S"), codigo, c.uso, descripcion, unidad, cantidad), c.producto);
        EXPECT_EQ(unidad, c.unidad) << (c.producto + QLatin1Char(' ') + c.uso).toStdString();
    }
    // Without a use no use row matches: P001 has two units, P002 one.
    QString codigo = QStringLiteral("P001"), descripcion, unidad = QStringLiteral("x"), cantidad;
    // The unit starts as "x", so the empty result below proves that the lookup clears it when it
    // finds the product but no unit.
    ASSERT_EQ(Busca_Producto(QStringLiteral("S"), codigo, QString(), descripcion, unidad, cantidad), QStringLiteral("P001"));
    EXPECT_EQ(unidad, QString());
    codigo = QStringLiteral("P002");
    ASSERT_EQ(Busca_Producto(QStringLiteral("S"), codigo, QString(), descripcion, unidad, cantidad), QStringLiteral("P002"));
    EXPECT_EQ(unidad, QStringLiteral("LB")) << "a product's only unit";
    // Finding a product without a unit is no error, so nothing is shown.
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// An apostrophe is replaced by a blank in the caller's own variable, and the search goes on with
// the changed code.
TEST_F(Productos, ApostrofeEnElCodigo)
{
    QString codigo = QStringLiteral("P0'1"), descripcion, unidad, cantidad;
    EXPECT_EQ(Busca_Producto(QStringLiteral("S"), codigo, QStringLiteral("FACT"), descripcion, unidad, cantidad), QString());
    EXPECT_EQ(codigo, QStringLiteral("P0 1"));
    // This must stop the test when it fails, since the lines below read positions 0 and 1 of the
    // list.
    ASSERT_EQ(guion().textos().size(), 2);
    EXPECT_TRUE(guion().textos().at(0).startsWith(QStringLiteral("Se detectó que esta utilizando apóstrofe")));
    // The second message names the code after the replacement, not as it was typed.
    EXPECT_EQ(guion().textos().at(1), No_encontrado(QStringLiteral("P0 1")));
}

// "C" asks for quantity decimals and "P" for price decimals. P002 is of type GRA, stored with 3
// and 4, so it answers "3" and "4".
TEST_F(Productos, Decimales)
{
    struct Caso {
        QString empresa, producto, tipo, decimales;
    };
    // An empty kind answers as the price does. An unknown product, an unknown company and an empty
    // code all give "5", without a message.
    const QList<Caso> casos = {
        {"S", "P001", "C", "0"}, {"S", "P001", "P", "2"}, {"S", "P002", "C", "3"}, {"S", "P002", "P", "4"},
        {"S", "P002", "", "4"},  {"S", "NADA", "C", "5"}, {"X", "P002", "C", "5"}, {"S", "", "C", "5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Decimales_Producto(c.empresa, c.producto, c.tipo), c.decimales)
            << (c.empresa + QLatin1Char(' ') + c.producto + QLatin1Char(' ') + c.tipo).toStdString();
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// The keypad's keys as Qt reports them.
QKeyEvent Tecla(int tecla, Qt::KeyboardModifiers modificadores = Qt::KeypadModifier)
{
    // Built in the return statement itself, so the event is not copied.
    return QKeyEvent(QEvent::KeyPress, tecla, modificadores);
}

// Types the keys and returns the text of the box.
QString Teclea(QLineEdit& caja, const QList<int>& teclas, bool& primera, QString& decimales)
{
    // The flags and the decimals are passed by reference and carry over from key to key, and to
    // the caller, as they would in a form. A refused key must still come back as handled.
    for (int t : teclas) {
        bool manejada = false;
        Teclado_Numerico(Tecla(t), &caja, primera, manejada, QStringLiteral("S"), QStringLiteral("P002"), decimales);
        EXPECT_TRUE(manejada);
    }
    return caja.text();
}

// Walks one box through four numbers of decimals: 3, 2, 0 and the 5 of an unknown product. The
// state left by each part is the start of the next.
TEST_F(Productos, TecladoNumerico)
{
    QLineEdit caja;
    caja.setText(QStringLiteral("99"));
    bool primera = true;
    QString decimales;
    EXPECT_EQ(Teclea(caja, {Qt::Key_1}, primera, decimales), QStringLiteral("1")) << "the first key replaces";
    EXPECT_FALSE(primera);
    EXPECT_EQ(decimales, QStringLiteral("3")) << "read once for the product";
    // Ten whole digits, the point and 3 decimals make 14.
    EXPECT_EQ(caja.maxLength(), 14);
    // The box already holds "1". The keys 2 . 0 5 7 bring it to "12.057", and the 9 would be a
    // fourth decimal, so it changes nothing.
    EXPECT_EQ(Teclea(caja, {Qt::Key_2, Qt::Key_Period, Qt::Key_0, Qt::Key_5, Qt::Key_7, Qt::Key_9}, primera, decimales),
              QStringLiteral("12.057")) << "a fourth decimal is refused";
    // The cursor stands after the last of the six characters.
    EXPECT_EQ(caja.cursorPosition(), 6);

    // The decimal key of a layout that gives a comma types the point.
    caja.setText(QString());
    // A value already present is used as it is: P002 has 3 decimals, yet the length below comes to
    // 10 + 1 + 2 = 13.
    decimales = QStringLiteral("2");
    EXPECT_EQ(Teclea(caja, {Qt::Key_4, Qt::Key_Comma, Qt::Key_5}, primera, decimales), QStringLiteral("4.5"));
    EXPECT_EQ(caja.maxLength(), 13);

    // No decimals: no point, ten digits.
    caja.setText(QString());
    decimales = QStringLiteral("0");
    EXPECT_EQ(Teclea(caja, {Qt::Key_7, Qt::Key_Period}, primera, decimales), QStringLiteral("7"));
    EXPECT_EQ(caja.maxLength(), 10);
    // The box holds "7" and ten more digits are typed; nine fit within the length of 10 and the
    // last is dropped.
    EXPECT_EQ(Teclea(caja, QList<int>(10, Qt::Key_3), primera, decimales), QStringLiteral("7333333333"));

    // A product without a type: five decimals, sixteen characters.
    caja.setText(QString());
    // Emptying the decimals makes the next key read them again for its product.
    decimales.clear();
    bool manejada = false;
    Teclado_Numerico(Tecla(Qt::Key_8), &caja, primera, manejada, QStringLiteral("S"), QStringLiteral("NADA"), decimales);
    EXPECT_EQ(decimales, QStringLiteral("5"));
    // Ten whole digits, the point and 5 decimals make 16.
    EXPECT_EQ(caja.maxLength(), 16);
    EXPECT_EQ(caja.text(), QStringLiteral("8"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// Checks two degrees of being ignored: with a held modifier nothing at all is written, while with
// another key the handled flag is cleared and the length is set.
TEST_F(Productos, TeclasQueNoSonDelTecladoNumerico)
{
    QLineEdit caja;
    caja.setText(QStringLiteral("5"));
    // 99 is no length that the decimals used in these tests would give, so a change to it shows.
    caja.setMaxLength(99);
    bool primera = true;
    QString decimales = QStringLiteral("2");

    // Held Shift (or Ctrl, Alt): nothing changes, not even the flags.
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        // Starts as true, so that staying true proves the flag was not written.
        bool manejada = true;
        // The keypad bit is set as well, so it is the extra modifier that makes the key ignored.
        Teclado_Numerico(Tecla(Qt::Key_1, Qt::KeypadModifier | m), &caja, primera, manejada, QStringLiteral("S"),
                         QStringLiteral("P002"), decimales);
        EXPECT_TRUE(manejada);
        EXPECT_TRUE(primera);
        EXPECT_EQ(caja.text(), QStringLiteral("5"));
        EXPECT_EQ(caja.maxLength(), 99);
    }
    // The digits above the letters, and other keys: not handled; the box only takes its length.
    for (int t : {int(Qt::Key_1), int(Qt::Key_A), int(Qt::Key_Return)}) {
        // Starts as true again, but here the call has to turn it to false.
        bool manejada = true;
        Teclado_Numerico(Tecla(t, Qt::NoModifier), &caja, primera, manejada, QStringLiteral("S"), QStringLiteral("P002"),
                         decimales);
        EXPECT_FALSE(manejada);
        // The first-key flag survives an unhandled key, so the next keypad digit can still replace
        // the text.
        EXPECT_TRUE(primera);
        EXPECT_EQ(caja.text(), QStringLiteral("5"));
        // With 2 decimals the length is 10 + 1 + 2 = 13, set even though the key was not handled.
        EXPECT_EQ(caja.maxLength(), 13);
    }
    bool manejada = true;
    // This key does carry the keypad modifier, so the modifier alone does not make a key handled.
    Teclado_Numerico(Tecla(Qt::Key_Enter), &caja, primera, manejada, QStringLiteral("S"), QStringLiteral("P002"), decimales);
    EXPECT_FALSE(manejada) << "keypad Enter is not a digit";
    EXPECT_EQ(caja.text(), QStringLiteral("5"));
}

} // namespace

} // namespace prueba_FUN_IN_PRODUCTO
