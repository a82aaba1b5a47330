/*
 * Runs the product functions that lie beneath the form against a test database: code suggestion,
 * saving, the checks on suppliers, associated products and pictures, and the reading of costs and
 * stock. The fixture seeds companies E1 and E2 with the same catalogue codes, so a query that
 * forgets the company gives a visibly wrong result. Tests fill a Producto_a_guardar, hand it to
 * Guarda_producto, then look at the tables through the superuser helpers and at the messages
 * gathered in guion(). Those messages accumulate, so a test that compares texts after an earlier
 * refusal calls limpia() first.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "BaseDatosPrueba.h"
#include "Derechos_prueba.h"
#include "Carga_imagen.h"
#include "Codigo_sugerido.h"
#include "Producto.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Producto {

namespace {
// Both companies can hold products, but only E1 gets suppliers, a currency and the IN_PARAMETRO
// row, so tests that save or check suppliers work in E1 and use E2 as the neighbour whose rows
// must not be seen.
class ProductoPrueba : public PruebaBD {
protected:
    void SetUp() override
    {
        // An overridden SetUp replaces the inherited one, so the base has to be called by hand,
        // before anything here uses the database.
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // TRUNCATE ... CASCADE also empties the tables that refer to GN_EMPRESA, so the inserts
        // meet no leftover keys. Parents go before children: currency and payment terms before the
        // suppliers that name them. Some values are relied on by the tests: supplier 7 has a NULL
        // short description, UNI is the stock unit, and type PRO has 2 decimals in E1.
        Datos(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1'), ('E2', 'Otra', '2');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD)"
            " VALUES ('E1', 'PRO', 'Productos', 2), ('E2', 'PRO', 'Productos', 0);"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1);"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
            " VALUES ('E1', 'CON', 'Contado', 0);"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, DESCRIPCION_CORTA_PROVEEDOR,"
            " CODIGO_CONDICION, CODIGO_MONEDA) VALUES ('E1', 7, 'Siete', NULL, 'CON', 'GTQ'), ('E1', 8, 'Ocho', 'Ocho', 'CON', 'GTQ');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,"
            " CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)"
            " VALUES ('E1', 'S', 'N', 'UNI', 'N', 'N', 'N', 'I');"
            // The catalogues a product names.
            "  INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
            "  SELECT e, 'SIN', 'Sin', 'NO' FROM unnest(ARRAY['E1', 'E2']) e;"
            "  INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) SELECT e, 'FAM', 'F' FROM unnest(ARRAY['E1', 'E2']) e;"
            "  INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
            "  SELECT e, 'FAM', 'SUB', 'S' FROM unnest(ARRAY['E1', 'E2']) e;"
            "  INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) SELECT e, 'MAR', 'M' FROM unnest(ARRAY['E1', 'E2']) e;"));
    }

    // A failing statement marks the test as failed, but ASSERT_TRUE returns from this helper
    // alone: a test body that called it goes on without the data. When the failure happens inside
    // SetUp, gtest skips the body. ASSERT macros need a function that returns void, so this cannot
    // hand back a result.
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }

    // Products of a company by code, with what the table requires.
    static void Productos(const QString& empresa, const QStringList& codigos)
    {
        // The stored cost of 9.5 with cost type S and the single unit UNI are values that later
        // tests expect. Both arguments go into one arg() call because a code may hold a percent
        // sign followed by digits: the two-argument form replaces in one pass and does not look
        // again at what it inserted, while a further arg() could take part of 'A%00003' for a
        // place marker.
        for (const QString& c : codigos)
            Datos(QStringLiteral("INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO,"
                                 " COSTO_ACTIVO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA,"
                                 " CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('%1', '%2', 'Producto %2', 'S', 9.5, 'P', 'PRO',"
                                 " 'SIN', 'FAM', 'SUB', 'MAR');"
                                 "INSERT INTO IN_PRODUCTO_UM VALUES ('%1', '%2', 'UNI', 'Unidad', NULL, 1, 'A');")
                      .arg(empresa, c));
    }

    // A product to add, as the form hands it over.
    static Producto_a_guardar Nuevo(const QString& codigo)
    {
        // The catalogue codes set below exist for E1 in SetUp, so the product can be saved as it
        // stands, and a test that wants a refusal spoils one field.
        Producto_a_guardar p;
        p.modo = MODO_AGREGAR;
        p.empresa = QStringLiteral("E1");
        Cabecera_producto& c = p.cabecera;
        c.codigo = codigo;
        c.descripcion = QStringLiteral("Zapato de cuero");
        c.estado = QStringLiteral("A");
        c.tipoCosto = QStringLiteral("P");
        c.origen = QStringLiteral("N");
        c.sugerencia = QStringLiteral("P");
        c.tipoProducto = QStringLiteral("PRO");
        c.tipoSubcodigo = QStringLiteral("SIN");
        c.barrasSubcodigo = QStringLiteral("N");
        c.familia = QStringLiteral("FAM");
        c.subfamilia = QStringLiteral("SUB");
        c.marca = QStringLiteral("MAR");
        c.exento = QStringLiteral("N");
        c.descuento = QStringLiteral("0.00");
        c.compuesto = QStringLiteral("N");
        // empresa has to be set by now, since Unidad_stock looks up the stock unit of that
        // company. The empty last line plays the blank row at the end of a grid and is not stored:
        // this list gives two unit rows and one use row. The use is padded with a blank to five
        // characters.
        p.unidades = {Unidad_stock(p.empresa),
                      LineaUM{"CAJ", "Caja de 12", "Caja", "12", "A", "INVC "}, LineaUM{}};
        return p;
    }

    // Counts the rows left in seven tables, joined by slashes in this order: product, units, unit
    // uses, sub-codes, associated products, suppliers, picture. So 1/2/1/2/1/0/1 is a product with
    // two units, one use, two sub-codes, one associated product, no supplier and a picture. The
    // company is not part of the filter, so a code checked here must not exist in both companies.
    static QString Hijos(const QString& codigo)
    {
        return Valor(QStringLiteral(
                         "SELECT (SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = '%1') || '/' ||"
                         " (SELECT count(*) FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = '%1') || '/' ||"
                         " (SELECT count(*) FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_PRODUCTO = '%1') || '/' ||"
                         " (SELECT count(*) FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = '%1') || '/' ||"
                         " (SELECT count(*) FROM IN_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO = '%1') || '/' ||"
                         " (SELECT count(*) FROM IN_PRODUCTO_PROVEEDOR WHERE CODIGO_PRODUCTO = '%1') || '/' ||"
                         " (SELECT count(*) FROM IN_PRODUCTO_IMAGEN WHERE CODIGO_PRODUCTO = '%1')")
                         .arg(codigo));
    }

    // A BMP picture padded with zeros to the given size.
    static QString Imagen(const QTemporaryDir& carpeta, const QString& nombre, qint64 largo)
    {
        // A BMP gives its dimensions in its header, so a reader takes the picture and ignores the
        // bytes after it; that allows a valid picture of an exact length. largo must not be
        // smaller than the file that save() writes, because padding can only lengthen it.
        const QString ruta = carpeta.filePath(nombre);
        QImage imagen(40, 30, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        EXPECT_TRUE(imagen.save(ruta, "BMP"));
        QFile archivo(ruta);
        EXPECT_TRUE(archivo.open(QIODevice::Append));
        // The bytes may still be in the buffer here; the QFile flushes and closes as it leaves
        // scope, before the caller opens the path.
        archivo.write(QByteArray(largo - archivo.size(), '\0'));
        return ruta;
    }
};
} // namespace

// A typed code that ends in an asterisk asks for the next number after that prefix; other text
// must come back untouched.
TEST_F(ProductoPrueba, SugerenciaDeCodigo)
{
    // E2 holds higher numbers on purpose: if they counted, AB* would give AB00501 and a lone
    // asterisk 100000. The code 7A starts with a digit but is no number, so the highest plain
    // number in E1 is 00012.
    Productos("E1", {"AB9", "AB00010", "ABC00099", "A%00003", "AX00044", "ZAP00001", "00012", "7A"});
    Productos("E2", {"AB00500", "99999"});
    // The underscore case matters as much as the percent one: read as a one-character wildcard it
    // would match AX00044 and lead to A_00045. Blanks before the prefix are dropped, but with a
    // blank after the asterisk the text no longer ends in one and is returned as typed.
    const QList<std::pair<QString, QString>> casos = {
        {"AB*", "AB00011"},   // 9 and 10 as numbers; ABC00099 is no suffix of AB
        {"ZZ*", "ZZ00001"},
        {"A%*", "A%00004"},   // % is a plain character: AB, AX do not count
        {"A_*", "A_00001"},
        {"  ZAP*", "ZAP00002"},
        {"*", "00013"},
        {"AB* ", "AB* "},
        {"AB00010", "AB00010"}};
    for (const auto& [tecleado, esperado] : casos)
        EXPECT_EQ(ObtieneCorrelativoProducto("E1", tecleado), esperado) << tecleado.toStdString();
    // Five digits is the least width, not a limit: 99999 + 1 grows to six digits instead of
    // wrapping or being cut.
    Productos("E1", {"AB99999"});
    EXPECT_EQ(ObtieneCorrelativoProducto("E1", "AB*"), QStringLiteral("AB100000"));
    // Digits typed before the asterisk belong to the prefix. No code in E1 starts with AB00007, so
    // the count begins at 00001 right behind it.
    EXPECT_EQ(ObtieneCorrelativoProducto("E1", "AB00007*"), QStringLiteral("AB0000700001"));
}

// One Producto_a_guardar goes through adding, modifying and deleting, so each stage depends on
// what the one before left in p and in the tables.
TEST_F(ProductoPrueba, GuardadoCompletoYEliminacion)
{
    // CAL001 is the product to be associated. It gets a second unit, PAR, because the associated
    // line below names that unit.
    Productos("E1", {"CAL001"});
    Datos(QStringLiteral("INSERT INTO IN_PRODUCTO_UM VALUES ('E1', 'CAL001', 'PAR', 'Par', NULL, 2, 'A')"));
    QTemporaryDir carpeta;
    Producto_a_guardar p = Nuevo(QStringLiteral("ZAP*"));
    p.escribeSubcodigos = true;
    // Goes with the two level values that each sub-code below carries.
    p.nivelesTipo = 2;
    p.subcodigos = {Subcodigo{{"S", "AZ"}, "A"}, Subcodigo{{"M", "RJ"}, "I"}};
    // The second, blank line must be skipped: Hijos expects one associated product.
    p.asociados = {LineaAsociado{"CAL001", "PAR", "2"}, LineaAsociado{}};
    // Typed with leading zeros; it has to find supplier 7, whose code is stored as a number.
    ColumnaProveedor prov{"007"};
    prov.tipoTiempo = "D";
    prov.tiempo = "3";
    prov.relacion = "1";
    p.proveedores = {prov};
    // One byte more than 200 × 1024 = 204800, the length of the picture sent later, so the two can
    // be told apart by size.
    p.imagen = Imagen(carpeta, "zapato.bmp", 204801);
    ASSERT_TRUE(Guarda_producto(p)) << guion().textos().join('\n').toStdString();
    // The save writes the code it assigned back into p. The modification and the deletion below
    // send the same p and would not find the product if the asterisk were still there.
    EXPECT_EQ(p.cabecera.codigo, QStringLiteral("ZAP00001"));
    EXPECT_EQ(Hijos("ZAP00001"), QStringLiteral("1/2/1/2/1/1/1"));
    EXPECT_EQ(Valor("SELECT octet_length(IMAGEN) || TIPO_ARCHIVO FROM IN_PRODUCTO_IMAGEN"), QStringLiteral("204801BMP"));
    QLabel vista;
    EXPECT_TRUE(Carga_imagen("IN_PRODUCTO_IMAGEN", {{"CODIGO_EMPRESA", "E1"}, {"CODIGO_PRODUCTO", "ZAP00001"}}, &vista));
    // The file behind the label has the stored length, padding included, which shows that the
    // bytes came through as they were and the picture was not encoded anew.
    EXPECT_EQ(QFileInfo(Archivo_imagen(&vista)).size(), 204801);

    // Modified: a supplier marked goes, the sub-codes are sent again with a new state.
    p.modo = MODO_MODIFICAR;
    p.imagen = Imagen(carpeta, "otra.bmp", 204800);
    // M.RJ is left out of the list and must still be there afterwards, with its state I: a
    // sub-code missing from the list is not deleted, while S.AZ changes from A to I.
    p.subcodigos = {Subcodigo{{"S", "AZ"}, "I"}};
    // Unlike a sub-code, a supplier is removed by its mark, not by its absence. It is the sole
    // supplier, so the sixth count falls to 0.
    p.proveedores.first().eliminar = true;
    ASSERT_TRUE(Guarda_producto(p)) << guion().textos().join('\n').toStdString();
    // Units, use and associated product were sent again unchanged and must not be doubled.
    EXPECT_EQ(Hijos("ZAP00001"), QStringLiteral("1/2/1/2/1/0/1"));
    EXPECT_EQ(Valor("SELECT string_agg(SUBCODIGO_PRODUCTO || ESTADO_SUBCODIGO, ',' ORDER BY SUBCODIGO_PRODUCTO) FROM IN_PRODUCTO_SUBCODIGO"),
              QStringLiteral("MRJI,SAZI"));
    EXPECT_EQ(Valor("SELECT octet_length(IMAGEN) FROM IN_PRODUCTO_IMAGEN"), QStringLiteral("204800"));

    // p still carries its lines; in this mode they are not written, and the children have to go
    // along with the product.
    p.modo = MODO_ELIMINAR;
    ASSERT_TRUE(Guarda_producto(p)) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Hijos("ZAP00001"), QStringLiteral("0/0/0/0/0/0/0"));
}

// The save is all or nothing, whether it fails at a late write or at a check made beforehand.
TEST_F(ProductoPrueba, UnHijoQueFallaDeshaceTodo)
{
    Producto_a_guardar p = Nuevo(QStringLiteral("ZAP001"));
    ColumnaProveedor prov{"99"};   // no such supplier: its write fails after the header and units
    prov.tipoTiempo = "D";
    prov.tiempo = "3";
    prov.relacion = "1";
    p.proveedores = {prov};
    Fallo_guardado fallo;
    EXPECT_FALSE(Guarda_producto(p, &fallo));
    // The part tells the caller where the save stopped; the counts that follow show that the
    // header and units already written were undone.
    EXPECT_EQ(fallo.parte, Parte_producto::Proveedores);
    EXPECT_EQ(Hijos("ZAP001"), QStringLiteral("0/0/0/0/0/0/0"));
    EXPECT_TRUE(guion().textos().join('\n').contains(QStringLiteral("No existe PROVEEDOR: 99")));

    // A use on two lines is refused before anything is written.
    guion().limpia();
    // With the bad supplier gone, the repeated use is the one thing left to refuse.
    p.proveedores.clear();
    p.unidades[1].uso = QStringLiteral("FACT ");
    p.unidades[0].uso = QStringLiteral("FACT ");
    EXPECT_FALSE(Guarda_producto(p, &fallo));
    EXPECT_EQ(fallo.parte, Parte_producto::Unidades);
    // Rows count from 0, so 1 is the second line, CAJ: the line that repeats a use is reported,
    // not the one that had it first.
    EXPECT_EQ(fallo.celda.fila, 1);
    EXPECT_EQ(Hijos("ZAP001"), QStringLiteral("0/0/0/0/0/0/0"));
}

// An unknown catalogue code has to give a message that names the catalogue and the code typed, not
// the raw database error.
TEST_F(ProductoPrueba, CodigoDeCatalogoInexistente)
{
    Producto_a_guardar p = Nuevo(QStringLiteral("ZAP001"));
    p.cabecera.tipoProducto = QStringLiteral("NADA");
    EXPECT_FALSE(Guarda_producto(p));
    // The whole list is compared, so a second message for the same failure would also break the
    // test.
    EXPECT_EQ(guion().textos(), QStringList{"No existe TIPO_PRODUCTO: NADA"});
    // The catalogue codes are named by their keys too.
    const QList<std::pair<QString, QString>> casos = {{"CODIGO_MARCA", "No existe MARCA: NADA"},
                                                      {"CODIGO_FAMILIA", "No existe FAMILIA: NADA"},
                                                      {"CODIGO_TIPO_SUBCODIGO", "No existe TIPO_SUBCODIGO: NADA"}};
    for (const auto& [columna, mensaje] : casos) {
        guion().limpia();
        // A fresh product for each pass keeps a single wrong code in it; otherwise the first
        // failure could hide the next.
        Producto_a_guardar q = Nuevo(QStringLiteral("ZAP001"));
        // A wrong family also makes the pair NADA/SUB unknown as a subfamily, and the message
        // still has to name the family.
        if (columna == QLatin1String("CODIGO_MARCA"))
            q.cabecera.marca = QStringLiteral("NADA");
        else if (columna == QLatin1String("CODIGO_FAMILIA"))
            q.cabecera.familia = QStringLiteral("NADA");
        else
            q.cabecera.tipoSubcodigo = QStringLiteral("NADA");
        EXPECT_FALSE(Guarda_producto(q));
        EXPECT_TRUE(guion().textos().contains(mensaje)) << guion().textos().join('\n').toStdString();
    }
}

// The code comes from the UNIDAD_MEDIDA_ST value that SetUp stores for E1; description, short
// name, factor 1 and state A are what a new product starts with.
TEST_F(ProductoPrueba, UnidadDeStockDeProductoNuevo)
{
    const LineaUM u = Unidad_stock("E1");
    EXPECT_EQ(u.codigo, QStringLiteral("UNI"));
    EXPECT_EQ(u.descripcion, QStringLiteral("Unidad Stock"));
    EXPECT_EQ(u.corta, QStringLiteral("Stock"));
    EXPECT_EQ(u.factor, QStringLiteral("1"));
    EXPECT_EQ(u.estado, QStringLiteral("A"));
    Producto_a_guardar p = Nuevo(QStringLiteral("N1"));
    p.unidades = {u, LineaUM{}};
    ASSERT_TRUE(Guarda_producto(p));
    const QList<LineaUM> leidas = Lee_unidades("E1", "N1");
    // ASSERT, because first() on an empty list is not allowed. The size also shows that the blank
    // line was not stored.
    ASSERT_EQ(leidas.size(), 1);
    EXPECT_EQ(leidas.first().codigo, QStringLiteral("UNI"));
    EXPECT_EQ(leidas.first().uso, QString());   // no use row
}

// An empty return means the supplier is accepted; a refusal returns the text to show. Codes are
// compared by number, so 007 and 7 are the same supplier.
TEST_F(ProductoPrueba, ProveedoresSeVerificanPorNumero)
{
    // Starts with some text so that the empty description expected below proves the function wrote
    // to it.
    QString descripcion = QStringLiteral("x");
    int repetida = -1;
    EXPECT_EQ(Verifica_proveedor("E1", "007", {}, &descripcion), QString());
    EXPECT_EQ(descripcion, QString());   // a supplier without a short description exists
    EXPECT_EQ(Verifica_proveedor("E1", "7", {"8", "007"}, &descripcion, &repetida),
              QStringLiteral("El proveedor que desea agregar ya existe, cambie los valores relacionados o eliminelo"));
    // Position in the list given, from 0: 8 is at 0, and 007, equal to 7, at 1.
    EXPECT_EQ(repetida, 1);
    // An unknown number, a text that is not a number and an empty code get the same answer.
    for (const QString& codigo : {QStringLiteral("9"), QStringLiteral("7x"), QString()})
        EXPECT_EQ(Verifica_proveedor("E1", codigo, {}, &descripcion),
                  QStringLiteral("El proveedor que desea agregar NO EXISTE, utilice DblClick para visualizar la lista de proveedores"));
}

TEST_F(ProductoPrueba, Asociados)
{
    // P1 is the product being edited, P2 a valid one to associate and P9 exists in E2 alone.
    Productos("E1", {"P1", "P2"});
    Productos("E2", {"P9"});
    Datos(QStringLiteral("INSERT INTO IN_PRODUCTO_UM VALUES ('E1', 'P2', 'CAJ', 'Caja', NULL, 12, 'A')"));
    Celda_error celda;
    const QList<std::pair<QList<LineaAsociado>, QString>> casos = {
        {{{"P9", "", ""}}, "Línea 1: no existe el producto P9 en la empresa"},
        {{{"P2", "", ""}, {"P1", "", "1"}}, "Línea 2: un producto no puede ser asociado de sí mismo"},
        {{{"P2", "UNI", ""}, {}, {"P2", "CAJ", "1"}}, "Línea 3: el producto P2 ya está asociado en la línea 1"},
        {{{"P2", "PAR", ""}}, "Línea 1: la unidad de medida PAR no es del producto P2"},
        {{{"", "UNI", "2"}}, "No puede dejar de ingresar valor en: CÓDIGO"},
        {{{"P2", "CAJ", "0"}, {}}, ""}};
    for (const auto& [lineas, mensaje] : casos)
        EXPECT_EQ(Valida_asociados("E1", "P1", lineas, &celda), mensaje);
    QStringList unidades = Unidades_asociado("E1", "P2");
    // The choice of no unit comes last and has five blanks where a code would be. It is taken off
    // first because the rest is sorted here, which leaves the order of the real units open.
    EXPECT_EQ(unidades.takeLast(), QStringLiteral("     : Sin UM asociada"));
    unidades.sort();
    EXPECT_EQ(unidades, (QStringList{"CAJ: Caja", "UNI: Unidad"}));
    for (const QString& s : Sentencias_asociados("E1", "P1", {{"P2", "CAJ", "0"}, {}}))
        ASSERT_TRUE(Sentencia_ligada{s}.ejecuta());
    // The quantity 0 accepted above is stored as NULL; coalesce turns it into a word so that it
    // cannot be mistaken for an empty result.
    EXPECT_EQ(Valor("SELECT coalesce(CANTIDAD_ASOCIADA::text, 'nulo') FROM IN_PRODUCTO_ASOCIADO"), QStringLiteral("nulo"));
    Datos(QStringLiteral("UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'I' WHERE CODIGO_PRODUCTO = 'P2'"));
    EXPECT_TRUE(Lee_asociados("E1", "P1").isEmpty());   // links to inactive products are not shown
}

// The file's content decides, not its name: text called .jpg is refused, and so is an empty file.
TEST_F(ProductoPrueba, ImagenPorSuContenido)
{
    QTemporaryDir carpeta;
    const QString jpeg = carpeta.filePath("foto.jpeg");
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    ASSERT_TRUE(imagen.save(jpeg, "JPEG"));
    EXPECT_TRUE(Imagen_aceptable(jpeg));
    EXPECT_TRUE(Imagen_aceptable(Imagen(carpeta, "grande.bmp", 204800)));
    const QString texto = carpeta.filePath("nota.jpg");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es una imagen");
    // Closed before the check so that the text is on disk; an unflushed file would look empty and
    // test the other case.
    f.close();
    EXPECT_FALSE(Imagen_aceptable(texto));
    const QString vacia = carpeta.filePath("vacia.jpg");
    QFile v(vacia);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.close();
    EXPECT_FALSE(Imagen_aceptable(vacia));

    // A refused file stops the save before anything is written, with the message.
    Producto_a_guardar p = Nuevo(QStringLiteral("IMG1"));
    p.imagen = texto;
    Fallo_guardado fallo;
    EXPECT_FALSE(Guarda_producto(p, &fallo));
    EXPECT_EQ(fallo.parte, Parte_producto::Imagen);
    EXPECT_EQ(guion().textos(), QStringList{Mensaje_imagen_no_valida()});
    EXPECT_EQ(Hijos("IMG1"), QStringLiteral("0/0/0/0/0/0/0"));
    EXPECT_FALSE(Filtro_imagenes().contains(QStringLiteral("wmf"), Qt::CaseInsensitive));
}

TEST_F(ProductoPrueba, CostosSinDerechoYExistencia)
{
    Productos("E1", {"P1", "P2"});
    Cabecera_producto c;
    // The third argument says whether costs may be read. The cost type still arrives; the two
    // amounts stay empty.
    ASSERT_TRUE(Lee_cabecera("E1", "P1", false, &c));
    EXPECT_EQ(c.costoActivo, QString());   // never read without the right
    EXPECT_EQ(c.costoPromedio, QString());
    EXPECT_EQ(c.tipoCosto, QStringLiteral("S"));

    // Modified by a user who could not type the cost: the stored cost stays.
    Producto_a_guardar p;
    p.modo = MODO_MODIFICAR;
    p.empresa = QStringLiteral("E1");
    p.cabecera = c;
    p.cabecera.descripcion = QStringLiteral("Otro nombre");
    // The header just read has an empty cost. Sending it would overwrite the stored 9.5, so with
    // cost type S and no right this must be false, and the save then leaves the column alone.
    p.pasaCosto = Pasa_costo_activo(c.tipoCosto, false);
    EXPECT_FALSE(p.pasaCosto);
    p.unidades = Lee_unidades("E1", "P1");
    ASSERT_TRUE(Guarda_producto(p)) << guion().textos().join('\n').toStdString();
    // The amount is compared as text, so the expected value carries the ten decimals of the
    // column.
    EXPECT_EQ(Valor("SELECT COSTO_ACTIVO || ' ' || DESCRIPCION_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1'"),
              QStringLiteral("9.5000000000 Otro nombre"));
    // With the COS right the database shows the cost.
    Datos(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)"
                         " VALUES ('%1', 'Con', 'Costos', 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1")
              .arg(BaseDatosPrueba::instancia().administrador()));
    ASSERT_TRUE(Lee_cabecera("E1", "P1", true, &c));
    EXPECT_EQ(c.costoActivo, QStringLiteral("9.5000000000"));

    // A product without a stock row shows zeros after one with stock.
    Datos(QStringLiteral("CREATE OR REPLACE VIEW IN_PRODUCTO_EXISTENCIA AS"
                         " SELECT 'E1'::char(5) AS CODIGO_EMPRESA, 'P1'::char(30) AS CODIGO_PRODUCTO,"
                         " 1234.5::numeric(15,5) AS DISPONIBLE_PRODUCTO, 2::numeric(15,5) AS RESERVA_PRODUCTO,"
                         " 0.25::numeric(15,5) AS TRANSITO_PRODUCTO"));
    // The view above yields one fixed row, for P1; its casts are there because PostgreSQL replaces
    // a view only if the existing columns keep their names, order and types. The total is 1234.5 +
    // 2 + 0.25 = 1236.75, shown with the 2 decimals asked for.
    const Existencia con = Lee_existencia("E1", "P1", 2);
    EXPECT_EQ(con.disponible, QStringLiteral("1,234.50"));
    EXPECT_EQ(con.total, QStringLiteral("1,236.75"));
    // P2 has no row in the view: the figures must be zeros with its own 3 decimals, not what was
    // read for P1.
    const Existencia sin = Lee_existencia("E1", "P2", 3);
    EXPECT_EQ(sin.disponible, QStringLiteral("0.000"));
    EXPECT_EQ(sin.total, QStringLiteral("0.000"));
    // With no decimals the mask has no decimal point; its final 0 makes a zero show as a digit.
    EXPECT_EQ(Mascara_existencia(0), QStringLiteral("#,###,###,##0"));
}

} // namespace prueba_Producto
