// The till's catalogue forms as a user works them: master-detail saves whole or not at all, the
// values they keep, their checks, the shared rules, the remembered reason type, the reason
// dialog, and the company they write into after a change of company.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <ostream>

#include "Programa.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "parMOTIVO_PV.h"
#include "selBANCO_PV.h"
#include "selBODEGA_PV.h"
#include "selMONEDA_PV.h"
#include "selMOTIVO_PV.h"
#include "selNIVELPRECIO_PV.h"
#include "selOTRO_TIPO_PAGO_PV.h"
#include "selPRECIO_PV.h"
#include "selPRODUCTO_PV.h"
#include "selVENDEDOR_PV.h"

namespace prueba_Formas_catalogo_PV {

// Drives the catalogue forms without the real main window: a ServiciosPrueba object takes its
// place and says which company is current. A typical test fills the header fields and the grid,
// calls Aceptar, and compares the messages collected by guion() and the rows read back by SQL. The
// script must be cleared between steps, since an empty one is the sign of a good save. The
// fixture's currencies and reasons belong to two companies or types, so a form that forgets to
// filter shows a wrong count.
inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {
class FormasCatalogoPV : public PruebaPV {
protected:
    // Its empresa is the company the forms read; changing it in the middle of a test imitates a
    // change of company in the main window.
    ServiciosPrueba ventana;

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        Almacen_usuario()->clear();
        // The counts matter to the tests: E1 has two currencies and E2 one, and there are two
        // reasons of type ANFAC against one of ESTME. Changing these rows means changing those
        // expectations.
        Datos(QStringLiteral(R"SQL(
TRUNCATE PV_MONEDA, PV_BANCO, PV_BANCO_CUENTA, PV_NIVEL_PRECIO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_BODEGA, PV_UBICACION,
         PV_LISTA_PRECIO, PV_MOTIVO, PV_VENDEDOR, PV_OTRO_TIPO_PAGO;
INSERT INTO PV_MONEDA VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1), ('E1', 'USD', 'Dólar de los Estados Unidos', '$', 7.75),
                             ('E2', 'EUR', 'Euro', 'E', 8.5);
INSERT INTO PV_MOTIVO VALUES ('E1', 'ANFAC', 'ERR', 'Error en factura'), ('E1', 'ANFAC', 'DEV', 'Devolución'),
                             ('E1', 'ESTME', 'BUE', 'Buen estado');
)SQL"));
        // From here on the tests work as a cashier with the catalogues right, so a missing grant
        // on a table makes the save fail.
        Conecta_cajero(true);
        ventana.empresa = QStringLiteral("E1");
        // The forms find their main window through this pointer, so it must be set before a test
        // builds one.
        formaPrincipal() = &ventana;
    }
    QString Errores() const { return guion().textos().join(QLatin1Char('\n')); }
    // Writes cells from the left; grid rows and columns count from 1, hence c + 1. The grid grows
    // when the row does not exist yet and is never shortened, and columns beyond the list keep
    // what they had.
    static void Fila(Grid* g, int fila, const QStringList& celdas)
    {
        if (g->filas() < fila)
            g->ponFilas(fila);
        for (int c = 0; c < celdas.size(); ++c)
            g->ponTexto(c + 1, fila, celdas.at(c));
    }
    // Leaves one stored record on screen: back to consulting, the list item with this code
    // selected, and the click handler called by hand. Tests call it before "Modificar" or
    // "Eliminar", which act on the record shown.
    static void Muestra(Forma_catalogo& f, const QString& codigo)
    {
        f.Opciones_click(QStringLiteral("Consultar"));
        Selecciona_item(f.lista(), codigo, 0, true, QString());
        f.Registros_ItemClick();
    }
};
} // namespace

TEST_F(FormasCatalogoPV, BancoConCuentasSeGuardaEnteroOnoSeGuarda)
{
    selBANCO_PV f;
    f.show();
    Grid* g = f.grid();
    // Only the company's currencies are offered.
    EXPECT_EQ(g->modelo()->elementos(4, 1).size(), 2);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.ponTexto(QStringLiteral("CODIGO_BANCO"), QStringLiteral("BI"));
    f.ponTexto(QStringLiteral("DESCRIPCION_BANCO"), QStringLiteral("Banco Industrial"));
    Fila(g, 1, {"M01", "010-1", "Monetaria"});
    // Column 4 holds the currency as a combo, so it is chosen by code and not written by Fila.
    Busca_combo_celda(g, QStringLiteral("GTQ"), 4, 1);
    Fila(g, 2, {"D01", "010-2", ""});   // a line without its name
    Busca_combo_celda(g, QStringLiteral("USD"), 4, 2);
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << Errores().toStdString();
    // Both tables are checked because the first line was complete: the header and the good account
    // must not be stored without the faulty one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_BANCO")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_BANCO_CUENTA")), QStringLiteral("0"));

    // Two lines with one code: refused before anything is written.
    guion().limpia();
    // Fila writes three cells, so the USD chosen earlier in column 4 stays.
    Fila(g, 2, {"M01", "010-2", "Dólares"});
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{"La cuenta M01 está repetida."});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_BANCO")), QStringLiteral("0"));

    guion().limpia();
    Fila(g, 2, {"D01", "010-2", "Dólares"});
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // Both codes are trimmed, as they come padded. The same form needed three attempts, and only
    // the last one wrote anything.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_CUENTA) || '/' || rtrim(CODIGO_MONEDA), ',' ORDER BY 1)"
                                   " FROM PV_BANCO_CUENTA WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_BANCO = 'BI'")),
              QStringLiteral("D01/USD,M01/GTQ"));

    // An account whose currency is no item keeps its code and its row.
    Datos(QStringLiteral("UPDATE PV_BANCO_CUENTA SET CODIGO_MONEDA = 'XXX' WHERE CODIGO_CUENTA = 'D01'"));
    Muestra(f, QStringLiteral("BI"));
    f.Opciones_click(QStringLiteral("Modificar"));
    // Just the header changes. Saving still goes through the accounts, which is where a combo
    // without the item XXX could send an empty currency.
    f.ponTexto(QStringLiteral("DESCRIPCION_BANCO"), QStringLiteral("Banco Industrial, S.A."));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_MONEDA) FROM PV_BANCO_CUENTA WHERE CODIGO_CUENTA = 'D01'")),
              QStringLiteral("XXX"));

    // Deleted with its accounts.
    Muestra(f, QStringLiteral("BI"));
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // The accounts are counted as well as the bank, so none can be left without its bank.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_BANCO_CUENTA")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_BANCO")), QStringLiteral("0"));
}

TEST_F(FormasCatalogoPV, ProductoConUnidadesYFactorCero)
{
    selPRODUCTO_PV f;
    f.show();
    f.Opciones_click(QStringLiteral("Agregar"));
    f.ponTexto(QStringLiteral("CODIGO_PRODUCTO"), QStringLiteral("ARR001"));
    f.ponTexto(QStringLiteral("DESCRIPCION_PRODUCTO"), QStringLiteral("Arroz"));
    f.ponTexto(QStringLiteral("DECIMALES_CANTIDAD"), QStringLiteral("2"));
    // 255 is the greatest value accepted; the same field is tried with 256 further down.
    f.ponTexto(QStringLiteral("DECIMALES_PRECIO"), QStringLiteral("255"));
    f.campos()->ponValor(QStringLiteral("TIPO_PRODUCTO"), QStringLiteral("P"));
    Grid* g = f.grid();
    Fila(g, 1, {"UNI", "Unidad", "1"});
    Fila(g, 2, {"FAR", "Fardo", "0"});
    f.Aceptar();
    // The zero is in the second unit, after a valid one, so the check has to go through all the
    // lines before the product is written.
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{"Ingrese un valor mayor a CERO (0)"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO")), QStringLiteral("0"));
    guion().limpia();
    Fila(g, 2, {"FAR", "Fardo", "25"});
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // The tax exemption and the discount were never typed, so N and 0.000 are what the form stores
    // for a new product. The units come in order of code, FAR before UNI, with the factor's five
    // decimals.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DECIMALES_PRECIO || '/' || EXENTO_IVA || '/' || DESCUENTO_PRODUCTO || '/' ||"
                                   " (SELECT string_agg(rtrim(CODIGO_UM) || ':' || FACTOR_CONVERSION, ',' ORDER BY CODIGO_UM)"
                                   "    FROM PV_PRODUCTO_UM) FROM PV_PRODUCTO")),
              QStringLiteral("255/N/0.000/FAR:25.00000,UNI:1.00000"));

    // 256 decimals: the database refuses it and nothing of the save stays.
    guion().limpia();
    Muestra(f, QStringLiteral("ARR001"));
    f.Opciones_click(QStringLiteral("Modificar"));
    f.ponTexto(QStringLiteral("DECIMALES_PRECIO"), QStringLiteral("256"));
    // A valid new unit in the same save as the refused header: a count still at 2 shows that it
    // was not stored on its own.
    Fila(g, 3, {"QQ", "Quintal", "100"});
    f.Aceptar();
    // Only asks that an error was shown, without fixing its text, as the refusal comes from the
    // database and not from a check of the form.
    EXPECT_FALSE(guion().textos(TipoMensaje::Error).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO_UM")), QStringLiteral("2"));

    guion().limpia();
    // Shows the stored record again, so the deletion does not start from the refused edit.
    Muestra(f, QStringLiteral("ARR001"));
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO_UM")), QStringLiteral("0"));
}

TEST_F(FormasCatalogoPV, BodegaConUbicaciones)
{
    selBODEGA_PV f;
    f.show();
    ASSERT_NE(f.pestanas(), nullptr);
    // One tab more than a single-page form would have; the locations' grid is reached through
    // f.grid() whichever tab is in front.
    EXPECT_EQ(f.pestanas()->count(), 2);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.ponTexto(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("B01"));
    f.ponTexto(QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("Central"));
    f.ponTexto(QStringLiteral("RESPONSABLE_BODEGA"), QStringLiteral("Marta"));
    f.campos()->ponValor(QStringLiteral("BODEGA_DEL_PUNTO"), QStringLiteral("1"));
    Grid* g = f.grid();
    Fila(g, 1, {"A-01", "Estante A", "UBI-1"});
    // Two cells instead of three: the bar code is left blank on purpose and has to be stored as
    // NULL, seen below as "-".
    Fila(g, 2, {"A-02", "Estante B"});
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT BODEGA_DEL_PUNTO || '/' || (SELECT string_agg(rtrim(CODIGO_UBICA) || ':' ||"
                                   " coalesce(CODIGO_BARRAS, '-'), ',' ORDER BY 1) FROM PV_UBICACION) FROM PV_BODEGA")),
              QStringLiteral("1/A-01:UBI-1,A-02:-"));
}

TEST_F(FormasCatalogoPV, ValoresGuardadosSeConservan)
{
    // A rate with 7 decimals, a quantity of 1500 and none, a price with 4 decimals: a change of
    // the description sends them back as stored.
    Datos(QStringLiteral("UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = 7.7512345 WHERE CODIGO_MONEDA = 'USD';"
                         "INSERT INTO PV_NIVEL_PRECIO VALUES ('E1', 'MAY', 'Mayoreo', 5, NULL, 1500);"
                         "INSERT INTO PV_PRODUCTO VALUES ('E1', 'P1', 'Uno', NULL, NULL, 0, 4, 'N', 0, 'P');"
                         "INSERT INTO PV_PRODUCTO_UM VALUES ('E1', 'P1', 'UNI', 'Unidad', 1);"
                         "INSERT INTO PV_LISTA_PRECIO VALUES ('E1', 'P1', 'UNI', 'USD', 'MAY', 12.3456)"));
    {
        // Each form lives in its own block, so it is destroyed before the next one opens and reads
        // its data.
        selMONEDA_PV f;
        f.show();
        Muestra(f, QStringLiteral("USD"));
        f.Opciones_click(QStringLiteral("Modificar"));
        f.ponTexto(QStringLiteral("DESCRIPCION_MONEDA"), QStringLiteral("Dólar"));
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    }
    {
        selNIVELPRECIO_PV f;
        f.show();
        Muestra(f, QStringLiteral("MAY"));
        f.Opciones_click(QStringLiteral("Modificar"));
        f.ponTexto(QStringLiteral("DESCRIPCION_NIVEL_PRECIO"), QStringLiteral("Mayoreo 2"));
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    }
    {
        selPRECIO_PV f;
        f.show();
        Muestra(f, QStringLiteral("P1"));
        // The price row holds just the code UNI; the word comes from the product's units, which
        // shows that the lookup ran when the record was displayed.
        EXPECT_EQ(f.campos()->descripcion(QStringLiteral("CODIGO_UM"))->text(), QStringLiteral("Unidad"));
        f.Opciones_click(QStringLiteral("Modificar"));
        // Saved without touching anything: whatever the form sends is what it made of the stored
        // price, so a rounding to two decimals would leave 12.35.
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    }
    // Joined as text, so every decimal takes part in the comparison; comparing as floating point
    // could hide a lost digit.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TASA_EQUIVALENTE_A_BASE || '/' || DESCRIPCION_MONEDA FROM PV_MONEDA"
                                   " WHERE CODIGO_MONEDA = 'USD'")),
              QStringLiteral("7.7512345/Dólar"));
    // The missing quantity has to come back as NULL and not as zero, which would be a real
    // starting quantity.
    EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(CANTIDAD_INICIAL::text, 'nulo') || '/' || CANTIDAD_FINAL FROM PV_NIVEL_PRECIO")),
              QStringLiteral("nulo/1500.00000"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PRECIO_VENTA FROM PV_LISTA_PRECIO")), QStringLiteral("12.3456"));
}

TEST_F(FormasCatalogoPV, NivelesOrdenadosConLosNulosComoMenores)
{
    // The starting quantities are 10 for A, none for B and 2 for C. Compared as text, "10" would
    // come before "2", so the expected orders also prove a numeric comparison.
    Datos(QStringLiteral("INSERT INTO PV_NIVEL_PRECIO VALUES ('E1', 'A', 'A', 1, 10, NULL), ('E1', 'B', 'B', 2, NULL, NULL),"
                         " ('E1', 'C', 'C', 3, 2, NULL)"));
    selNIVELPRECIO_PV f;
    f.show();
    // Reads the codes in the order shown, items counting from 1, and trims their padding.
    auto codigos = [&f] {
        QStringList c;
        for (int i = 1; i <= f.lista()->cuenta(); ++i)
            c << f.lista()->texto(i, 1).trimmed();
        return c;
    };
    // PostgreSQL puts NULLs last in an ascending order, so B in first place needs the form to ask
    // for the opposite. Then come C with 2 and A with 10.
    EXPECT_EQ(codigos(), (QStringList{"B", "C", "A"}));
    // The first request for column 4 sorts upwards, the order the list already had at opening;
    // asking for the same column again turns it round.
    f.Ordena(4);
    EXPECT_EQ(codigos(), (QStringList{"B", "C", "A"}));
    f.Ordena(4);   // descending: the level without a start quantity last
    EXPECT_EQ(codigos(), (QStringList{"A", "C", "B"}));
}

TEST_F(FormasCatalogoPV, TipoEspecialYParesDeColumnas)
{
    selOTRO_TIPO_PAGO_PV f;
    f.show();
    f.Opciones_click(QStringLiteral("Agregar"));
    f.ponTexto(QStringLiteral("CODIGO_TIPO_PAGO"), QStringLiteral("DOL"));
    f.ponTexto(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("USD"));
    Busca_combo(f.especial(), QStringLiteral("M"), true);
    // "Monto " and the currency's description, cut to the title's 15 characters.
    EXPECT_EQ(f.titulo(1)->text(), QStringLiteral("Monto DÓLAR DE "));
    f.ponTexto(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("GTQ"));
    // The special type was not chosen again, so the title has to follow the currency by itself.
    EXPECT_EQ(f.titulo(1)->text(), QStringLiteral("Monto QUETZAL"));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // R, V, and the blank item: a plain type whose column 2 is half filled is refused.
    for (const auto& [codigo, titulo] : {std::pair{"R", "No. Recibo"}, std::pair{"V", "No. Vale"}}) {
        // "Agregar" is not clicked again: after a save the form is ready for another new record,
        // and the loop counts on that.
        f.ponTexto(QStringLiteral("CODIGO_TIPO_PAGO"), QLatin1String(codigo));
        Busca_combo(f.especial(), QLatin1String(codigo), true);
        EXPECT_EQ(f.titulo(1)->text(), QLatin1String(titulo));
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    }
    f.ponTexto(QStringLiteral("CODIGO_TIPO_PAGO"), QStringLiteral("TRF"));
    // Item 0 is the blank one, the plain type. Leaving a special type has to clear the title that
    // type had put in.
    f.especial()->setCurrentIndex(0);
    EXPECT_TRUE(f.titulo(1)->text().isEmpty());
    Busca_combo(f.tipo(1), QStringLiteral("C"), true);
    f.titulo(1)->setText(QStringLiteral("Banco"));
    // Column 1 has type and title, column 2 a type without title, so just the second pair can be
    // the cause of the refusal.
    Busca_combo(f.tipo(2), QStringLiteral("N"), true);
    f.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_OTRO_TIPO_PAGO WHERE CODIGO_TIPO_PAGO = 'TRF'")), QStringLiteral("0"));
    // The two types that are not tied to a currency show "-", so the GTQ used for DOL was not
    // carried into them. TRF is absent because its save was refused.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_TIPO_PAGO) || ':' || TITULO_COL1 || ':' ||"
                                   " coalesce(TIPO_PAGO_ESPECIAL, '-') || ':' || coalesce(rtrim(CODIGO_MONEDA), '-'), ','"
                                   " ORDER BY 1) FROM PV_OTRO_TIPO_PAGO")),
              QStringLiteral("DOL:Monto QUETZAL:M:GTQ,R:No. Recibo:R:-,V:No. Vale:V:-"));
}

TEST_F(FormasCatalogoPV, LoginDelVendedorEnMinusculas)
{
    selVENDEDOR_PV f;
    f.show();
    // A login typed in capitals is stored as the server keeps logins; a till user's shows its names.
    const QString cajero = Valor(QStringLiteral("SELECT min(USUARIO) FROM PV_USUARIO"));
    // What is typed, what the table must hold ("-" stands for NULL) and whether the form should
    // show a person's names beside the login.
    struct Caso {
        QString codigo;
        QString escrito;
        QString guardado;
        bool conNombres;
    };
    // "Juan" is no till user: it is lowered and accepted all the same, but shows no names. The
    // cashier in capitals is found, so the lookup also goes by the lowered login. An empty box is
    // stored as NULL.
    const QList<Caso> casos = {{"V1", "Juan", "juan", false}, {"V2", cajero.toUpper(), cajero, true}, {"V3", "", "-", false}};
    for (const Caso& c : casos) {
        f.Opciones_click(QStringLiteral("Agregar"));
        f.ponTexto(QStringLiteral("CODIGO_VENDEDOR"), c.codigo);
        f.ponTexto(QStringLiteral("NOMBRE_VENDEDOR"), QStringLiteral("Vendedor"));
        f.ponTexto(QStringLiteral("USUARIO"), c.escrito);
        // Checked before saving, since the names appear as soon as the login is entered.
        EXPECT_EQ(!f.descripcionUsuario()->text().isEmpty(), c.conNombres) << c.escrito.toStdString();
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(USUARIO, '-') FROM PV_VENDEDOR WHERE CODIGO_VENDEDOR = '%1'").arg(c.codigo)),
                  c.guardado);
    }
}

TEST_F(FormasCatalogoPV, TipoDeMotivoRecordado)
{
    // Three states of the setting: never written, written with a known type, and written empty.
    // The first and the last both fall back to ANFAC.
    const QList<std::pair<QVariant, QString>> casos = {{QVariant(), "ANFAC"}, {QStringLiteral("ESTME"), "ESTME"},
                                                      {QString(), "ANFAC"}};
    for (const auto& [recordado, tipo] : casos) {
        Almacen_usuario()->clear();
        // An invalid QVariant means "leave the setting absent". The null QString of the third case
        // is still a valid QVariant, so it does get written.
        if (recordado.isValid())
            Graba_config(QStringLiteral("selMOTIVO_PV"), QStringLiteral("ULT_CLASE"), recordado);
        selMOTIVO_PV f;
        f.show();
        EXPECT_TRUE(f.tipo()->currentText().startsWith(tipo)) << recordado.toString().toStdString();
        // The list must already be filtered by the type at opening: two reasons for ANFAC, one for
        // ESTME.
        EXPECT_EQ(f.lista()->cuenta(), tipo == QLatin1String("ANFAC") ? 2 : 1);
    }
    // A new reason is saved under the type shown; the type is remembered at close.
    {
        selMOTIVO_PV f;
        f.show();
        // The form opens with ANFAC here, because the last case of the loop left the setting
        // empty. ESTME found in it afterwards can then come only from this form's close.
        Busca_combo(f.tipo(), QStringLiteral("ESTME"), true);
        f.Opciones_click(QStringLiteral("Agregar"));
        f.ponTexto(QStringLiteral("VALOR_MOTIVO"), QStringLiteral("DAN"));
        f.ponTexto(QStringLiteral("DESCRIPCION_MOTIVO"), QStringLiteral("Dañada"));
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
        // Closed explicitly, as a user would; this is the step that writes the type, so it must
        // come before the setting is read.
        f.close();
    }
    EXPECT_EQ(Lee_config(QStringLiteral("selMOTIVO_PV"), QStringLiteral("ULT_CLASE")).toString(), QStringLiteral("ESTME"));
    // No type was typed for the new reason; it was taken from the combo.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_MOTIVO FROM PV_MOTIVO WHERE VALOR_MOTIVO = 'DAN'")), QStringLiteral("ESTME"));
}

TEST_F(FormasCatalogoPV, DialogoDeMotivoDeAnulacion)
{
    // No to the question, then Cancelar: False on a clean stack.
    QString titulo;
    // The dialog is modal, so muestra does not return until it closes. The steps to do inside it
    // are queued beforehand, and the title is kept in a local because the dialog is gone when it
    // is checked.
    guion().modales << [&titulo](QDialog& d) {
        auto& l = static_cast<parMOTIVO_PV&>(d);
        titulo = l.windowTitle();
        l.lista()->selecciona(1);
        // Without a comment the dialog asks for confirmation. The queued No keeps it open, which
        // is why the next line can still cancel it.
        l.botonAceptar()->trigger();
        l.botonCancelar()->trigger();
    };
    guion().confirmaciones << RESPUESTA_NO;
    // Arguments travel on the value stack, so the order counts: the last value pushed is the first
    // one the dialog takes, here the reason type.
    Apila_valor(true);
    Apila_valor(QStringLiteral("ANFAC"));
    Lista_seleccion::muestra<parMOTIVO_PV>();
    EXPECT_FALSE(Saca_valor().toBool());
    // A cancelled dialog leaves False and nothing more; a forgotten value would be taken by the
    // next caller as its own.
    EXPECT_EQ(Valores_en_pila(), 0);
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Anulación de:  Factura"))) << titulo.toStdString();

    // With a comment: the reason and the comment.
    guion().limpia();
    guion().modales << [](QDialog& d) {
        auto& l = static_cast<parMOTIVO_PV&>(d);
        l.lista()->selecciona(1);
        l.comentario()->setText(QStringLiteral("Cliente se equivocó"));
        // No answer is queued this time: with a comment written, accepting closes the dialog
        // without a question.
        l.botonAceptar()->trigger();
    };
    Apila_valor(true);
    Apila_valor(QStringLiteral("ANFAC"));
    Lista_seleccion::muestra<parMOTIVO_PV>();
    // The result comes off first, then the comment, then the reason, the reverse of the order in
    // which the dialog pushed them. ASSERT stops the test on False, when the other two would not
    // be there.
    ASSERT_TRUE(Saca_valor().toBool());
    EXPECT_EQ(Texto_de(Saca_valor()), QStringLiteral("Cliente se equivocó"));
    // DEV is the first row although it was inserted second, so the list is sorted. The code comes
    // padded, hence trimmed().
    EXPECT_EQ(Texto_de(Saca_valor()).trimmed(), QStringLiteral("DEV"));
}

TEST_F(FormasCatalogoPV, UnCambioDeEmpresaGuardaEnLaEmpresaMostrada)
{
    selBANCO_PV banco;
    banco.show();
    selMONEDA_PV moneda;
    moneda.show();
    // Both forms are already open for E1. Refresh_data is what makes them take the new company,
    // for reading and also for the saves that follow.
    ventana.empresa = QStringLiteral("E2");
    banco.Refresh_data();
    moneda.Refresh_data();
    // The accounts' currencies and the list are the new company's.
    EXPECT_EQ(banco.grid()->modelo()->elementos(4, 1), QStringList{"EUR: Euro"});
    EXPECT_EQ(moneda.lista()->cuenta(), 1);
    banco.Opciones_click(QStringLiteral("Agregar"));
    banco.ponTexto(QStringLiteral("CODIGO_BANCO"), QStringLiteral("B2"));
    banco.ponTexto(QStringLiteral("DESCRIPCION_BANCO"), QStringLiteral("Banco"));
    Fila(banco.grid(), 1, {"C1", "1", "Cuenta"});
    Busca_combo_celda(banco.grid(), QStringLiteral("EUR"), 4, 1);
    banco.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // One form adds and the other modifies, so both the insert and the update are tried with the
    // new company.
    Muestra(moneda, QStringLiteral("EUR"));
    moneda.Opciones_click(QStringLiteral("Modificar"));
    moneda.ponTexto(QStringLiteral("SIMBOLO"), QStringLiteral("€"));
    moneda.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // The company is part of the text compared: a form that kept its first company would give
    // E1B2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(CODIGO_EMPRESA || rtrim(CODIGO_BANCO), ',') FROM PV_BANCO_CUENTA")),
              QStringLiteral("E2B2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SIMBOLO FROM PV_MONEDA WHERE CODIGO_EMPRESA = 'E2'")), QStringLiteral("€"));
}

} // namespace prueba_Formas_catalogo_PV
