// QEV_PV's local catalogues tried as a new user would, on the till's demo rows: in each catalogue
// form a record is added, sorted, searched, copied, modified and deleted; a bank keeps two accounts
// until one goes by Shift+Del, a product two units, a warehouse its locations; a price is added
// through the four pick lists; an "M" type follows its currency; defaults are saved and a
// customer added with them; the open forms follow a change of company; "SNC" disables the tools.
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>

#include "BaseDatosPrueba.h"
#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Menu_busqueda.h"
#include "Programa.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmBusqueda.h"
#include "Version_programa.h"
#include "frmMenu_PV.h"
#include "manCLIENTE_OMISION_PV.h"
#include "selOTRO_TIPO_PAGO_PV.h"

namespace prueba_Recorrido_PV {

namespace {
// One catalogue's walk: the record added with `llena`, changed with `modifica`; `tabla`,
// `columna` and `codigo` its stored key (with `resto`, the rest of a longer key), `cambio` a query of
// the changed value and what it gives. It is searched for in its list column `buscaEn` by `busca`
// (empty: the code).
struct CatalogoPV {
    // Passed to Herramienta_click() as the tool to press; `forma`, next, is the name the menu then
    // knows the opened form by.
    const char* clave;
    const char* forma;
    const char* tabla;
    const char* columna;
    // Compared with trimmed list cells and rtrim'ed columns, so it is written without trailing
    // blanks. It goes between quotes in the SQL unescaped, so it must hold no apostrophe. The demo
    // rows must not already hold the key: Recorre() wants exactly one row after adding and none
    // after deleting.
    QString codigo;
    // Runs between "Agregar" and Aceptar(), so it only fills the form; it may also check what the
    // form shows before saving.
    std::function<void(Forma_catalogo&)> llena;
    std::function<void(Forma_catalogo&)> modifica;
    // Asked after the change is saved and before the delete. Where a record has several detail
    // rows the query joins them with string_agg, so a single text is compared.
    QString cambio;
    QString esperado;
    // Appended as it stands to the WHERE of the count, so it must begin with " AND ". Prices need
    // it: a product code alone does not name one price, the unit does.
    QString resto = QString();
    // Counted from 1. Whatever column is searched, column 1 of the row found must still show
    // `codigo`.
    int buscaEn = 1;
    QString busca = QString();
};

class RecorridoPV : public PruebaRecorrido {
protected:
    RecorridoPV() : PruebaRecorrido(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta")) {}

    // Order matters: the base set-up, then the rows in the till's database, and only then the
    // program's connection.
    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        // A fatal failure inside the base SetUp() only returns from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        // The till's demo rows, its first point bound to this computer as the set-up of ./qev run does.
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        // CASCADE also empties the tables that refer to these. Everything is gathered into one
        // script: truncate, the two demo files in the order listed, then the binding of the till.
        QString sql = QStringLiteral(
            "TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA,"
            " PV_PUNTO_VENTA_GAVETA, PV_USUARIO, PV_BANCO, PV_BANCO_CUENTA, PV_MOTIVO, PV_VENDEDOR, PV_OTRO_TIPO_PAGO,"
            " PV_NIVEL_PRECIO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_BODEGA, PV_UBICACION, PV_LISTA_PRECIO, PV_CLIENTE,"
            " PV_CLIENTE_OMISION, PV_EMISOR_TC CASCADE;");
        // With the variable unset the path starts at /db/demo/till/ and the open below fails,
        // naming the file.
        const QString carpeta = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/db/demo/till/");
        for (const char* nombre : {"100_pv_demo.sql", "400_pv_catalogos_demo.sql"}) {
            QFile archivo(carpeta + QLatin1String(nombre));
            ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << nombre;
            sql += QString::fromUtf8(archivo.readAll());
        }
        // Has to come after the demo rows: an UPDATE run before them would match no row and still
        // succeed, leaving CAJ01 unbound.
        sql += QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1' WHERE CODIGO_PUNTO_VENTA = 'CAJ01';").arg(Nombre_PC());
        ASSERT_TRUE(bd.superusuario(sql, bd.punto_venta()));
        ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), QStringLiteral("QEV_PV")));
    }

    void TearDown() override
    {
        // A menu made in the test body is destroyed before TearDown() runs, so the pointer is
        // cleared first and the base tear-down cannot reach a window that is gone.
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

    // Reads the till's database directly as superuser, so a check rests on the stored rows and not
    // on what a form shows.
    static QString ValorPV(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }

    // Presses the tool, then looks the form up by name. The result is null if the form is not
    // loaded or is not a Forma_catalogo; the caller must test it.
    static Forma_catalogo* Abre(frmMenu_PV& menu, const QString& clave, const QString& forma)
    {
        menu.Herramienta_click(clave);
        return qobject_cast<Forma_catalogo*>(menu.Forma_cargada(forma));
    }

    // Cells from the top row down, in the order displayed, which is what lets Recorre() compare
    // two sortings. Rows count from 1.
    static QStringList Columna(Forma_catalogo& f, int col)
    {
        QStringList c;
        for (int i = 1; i <= f.lista()->cuenta(); ++i)
            c << f.lista()->texto(i, col).trimmed();
        return c;
    }

    // The whole walk of one catalogue.
    void Recorre(frmMenu_PV& menu, const CatalogoPV& c)
    {
        SCOPED_TRACE(c.forma);
        Forma_catalogo* f = Abre(menu, QLatin1String(c.clave), QLatin1String(c.forma));
        ASSERT_NE(f, nullptr);
        Sin_mensajes();
        // The cast to text lets rtrim work on a column of another type. For prices it becomes:
        // count in PV_LISTA_PRECIO where CODIGO_PRODUCTO is 'LEC001' AND CODIGO_UM = 'CJ12'.
        // `resto` is added after arg(), so nothing in it is taken for a placeholder.
        const QString cuenta = QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGO_EMPRESA = 'TLE' AND rtrim(%2::text) = '%3'")
                                   .arg(QLatin1String(c.tabla), QLatin1String(c.columna), c.codigo)
                               + c.resto;
        const QString buscado = c.busca.isEmpty() ? c.codigo : c.busca;
        // Taken before adding: the list must hold one more after the add and be back to this
        // number after the delete.
        const int antes = f->lista()->cuenta();
        f->Opciones_click(QStringLiteral("Agregar"));
        c.llena(*f);
        f->Aceptar();
        Sin_mensajes();
        // Fatal, since the search, change and delete below all need the record. It leaves only
        // Recorre(); the test body asks HasFatalFailure() to stop as well.
        ASSERT_EQ(ValorPV(cuenta), QStringLiteral("1"));
        ASSERT_EQ(f->lista()->cuenta(), antes + 1);

        // Sorted by its second column, both ways: nothing lost, the order turned round.
        emit f->lista()->columnClick(2);
        const QStringList primera = Columna(*f, 1);
        emit f->lista()->columnClick(2);
        QStringList segunda = Columna(*f, 1);
        EXPECT_EQ(segunda.size(), antes + 1);
        EXPECT_TRUE(segunda.contains(c.codigo));
        // removeDuplicates() returns how many it removed, so 0 means the second column has no
        // ties. With ties the reversal need not be exact: codes 1, 2, 3 with values A, B, B may
        // sort to 1, 2, 3 and then 2, 3, 1, which turned round is 1, 3, 2.
        if (Columna(*f, 2).removeDuplicates() == 0) {
            std::reverse(segunda.begin(), segunda.end());
            EXPECT_EQ(segunda, primera);
        }

        // Searched by its code: the record found is shown.
        f->Opciones_click(QStringLiteral("Primero"));
        // Queued before nueva(), because a modal dialog holds its caller until it closes. The cast
        // relies on the next dialog being the search one.
        guion().modales << [&buscado](QDialog& d) {
            auto& b = static_cast<frmBusqueda&>(d);
            b.valor()->setText(buscado);
            b.botonBuscar()->trigger();
        };
        f->busqueda()->nueva(c.buscaEn);
        Sin_mensajes();
        EXPECT_EQ(f->lista()->texto(f->lista()->seleccionada(), 1).trimmed(), c.codigo);
        // Repeats the check above when searching by code; for prices it proves that the row found
        // is the CJ12 one and not another unit of LEC001.
        EXPECT_EQ(f->lista()->texto(f->lista()->seleccionada(), c.buscaEn).trimmed(), buscado);

        // Copied to the clipboard.
        QApplication::clipboard()->clear();
        // The action is found by its visible text. If none matches nothing is triggered, and the
        // clipboard, emptied just before, fails the check that follows.
        for (QAction* a : f->busqueda()->menu()->actions())
            if (a->text() == QLatin1String("Copiar registros a memoria (Clipboard)"))
                a->trigger();
        EXPECT_TRUE(QApplication::clipboard()->text().contains(c.codigo));

        // Works on the row the search left selected, so nothing may move the selection between the
        // two.
        f->Opciones_click(QStringLiteral("Modificar"));
        c.modifica(*f);
        f->Aceptar();
        Sin_mensajes();
        EXPECT_EQ(ValorPV(c.cambio), c.esperado);

        f->Opciones_click(QStringLiteral("Eliminar"));
        f->Aceptar();
        Sin_mensajes();
        EXPECT_EQ(ValorPV(cuenta), QStringLiteral("0"));
        // The catalogue is left as it was found, so the next one walks over the demo rows alone.
        EXPECT_EQ(f->lista()->cuenta(), antes);
    }

    // The first text goes to column 1. The grid grows to reach `fila` and is never shortened, and
    // columns beyond the texts given are left alone: {"T-02", "Andén 2"} does not touch column 3.
    static void Fila(Grid* g, int fila, const QStringList& celdas)
    {
        if (g->filas() < fila)
            g->ponFilas(fila);
        for (int c = 0; c < celdas.size(); ++c)
            g->ponTexto(c + 1, fila, celdas.at(c));
    }

    // The pick list of a code box opened with F4; the row whose first cell is `codigo` accepted.
    static void Elige_lista(Forma_catalogo& f, const QString& columna, const QString& codigo)
    {
        // If no row has the code, the list's own selection is accepted and the last check of this
        // method fails.
        guion().modales << [codigo](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            for (int i = 1; i <= l.lista()->cuenta(); ++i)
                if (l.lista()->texto(i, 1).trimmed() == codigo)
                    l.lista()->selecciona(i);
            l.botonAceptar()->trigger();
        };
        QWidget* caja = f.control(columna);
        caja->setFocus();
        // The dialog opens and closes inside this call, so its answer must already be queued.
        QTest::keyClick(caja, Qt::Key_F4);
        // An answer still queued means F4 opened nothing; left there, it would be taken by the
        // next dialog.
        EXPECT_TRUE(guion().modales.isEmpty()) << columna.toStdString();
        EXPECT_EQ(f.texto(columna).trimmed(), codigo);
    }
};

// Fills the boxes in the order listed. Values are read as UTF-8 because they carry accents and
// signs such as €.
void Texto(Forma_catalogo& f, std::initializer_list<std::pair<const char*, const char*>> valores)
{
    for (const auto& [columna, valor] : valores)
        f.ponTexto(QLatin1String(columna), QString::fromUtf8(valor));
}
} // namespace

// One long test on purpose of its state: the forms opened by the walks stay loaded in the menu,
// and the change of company at the end is checked on them.
TEST_F(RecorridoPV, CatalogosComoUnUsuarioNuevo)
{
    frmMenu_PV menu;
    Muestra_menu(&menu);
    Sin_mensajes();
    // Recorre() counts rows of company 'TLE' only, so any other starting company would make every
    // walk fail.
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("TLE"));
    ASSERT_EQ(menu.ID_PUNTO_VENTA(), QStringLiteral("CAJ01"));

    // Walked in this order, each entry deleting its own record. Some expected values include what
    // no entry types, such as the ANFAC type of the reason.
    const QList<CatalogoPV> catalogos = {
        {"B_MONEDA", "selMONEDA_PV", "PV_MONEDA", "CODIGO_MONEDA", "EUR",
         [](Forma_catalogo& f) {
             // Seven decimals, so that a rate rounded on its way to the table shows up in the
             // expected text.
             Texto(f, {{"CODIGO_MONEDA", "EUR"}, {"DESCRIPCION_MONEDA", "Euro"}, {"SIMBOLO", "€"},
                       {"TASA_EQUIVALENTE_A_BASE", "8.4512345"}});
         },
         [](Forma_catalogo& f) { Texto(f, {{"DESCRIPCION_MONEDA", "Euro de la Unión"}}); },
         "SELECT DESCRIPCION_MONEDA || '/' || TASA_EQUIVALENTE_A_BASE FROM PV_MONEDA WHERE CODIGO_MONEDA = 'EUR'",
         "Euro de la Unión/8.4512345"},
        {"B_MOTIVO", "selMOTIVO_PV", "PV_MOTIVO", "VALOR_MOTIVO", "PER",
         [](Forma_catalogo& f) { Texto(f, {{"VALOR_MOTIVO", "PER"}, {"DESCRIPCION_MOTIVO", "Pérdida"}}); },
         [](Forma_catalogo& f) { Texto(f, {{"DESCRIPCION_MOTIVO", "Pérdida total"}}); },
         "SELECT TIPO_MOTIVO || '/' || DESCRIPCION_MOTIVO FROM PV_MOTIVO WHERE VALOR_MOTIVO = 'PER'", "ANFAC/Pérdida total"},
        {"B_VENDEDOR", "selVENDEDOR_PV", "PV_VENDEDOR", "CODIGO_VENDEDOR", "V09",
         [](Forma_catalogo& f) {
             // Typed "Demo" and expected back as "demo": the user is stored in lower case.
             Texto(f, {{"CODIGO_VENDEDOR", "V09"}, {"NOMBRE_VENDEDOR", "Pedro Ajú"}, {"USUARIO", "Demo"}});
         },
         [](Forma_catalogo& f) { Texto(f, {{"NOMBRE_VENDEDOR", "Pedro Ajú Xol"}}); },
         "SELECT NOMBRE_VENDEDOR || '/' || USUARIO FROM PV_VENDEDOR WHERE CODIGO_VENDEDOR = 'V09'", "Pedro Ajú Xol/demo"},
        {"B_EMISOR", "selEMISOR_TC_PV", "PV_EMISOR_TC", "CODIGO_EMISOR", "AME",
         [](Forma_catalogo& f) { Texto(f, {{"CODIGO_EMISOR", "AME"}, {"DESCRIPCION_EMISOR", "Tarjeta Américas"}}); },
         [](Forma_catalogo& f) { Texto(f, {{"DESCRIPCION_EMISOR", "Tarjeta de las Américas"}}); },
         "SELECT DESCRIPCION_EMISOR FROM PV_EMISOR_TC WHERE CODIGO_EMISOR = 'AME'", "Tarjeta de las Américas"},
        {"B_NIVEL_PRECIO", "selNIVELPRECIO_PV", "PV_NIVEL_PRECIO", "CODIGO_NIVEL_PRECIO", "DIS",
         [](Forma_catalogo& f) {
             // The upper quantity is left out here and given only by the change, so the expected
             // 3/1000.00000/1500.00000 also shows that modifying keeps the fields it does not
             // touch.
             Texto(f, {{"CODIGO_NIVEL_PRECIO", "DIS"}, {"DESCRIPCION_NIVEL_PRECIO", "Distribuidores"},
                       {"JERARQUIA_NIVEL", "3"}, {"CANTIDAD_INICIAL", "1000"}});
         },
         [](Forma_catalogo& f) { Texto(f, {{"CANTIDAD_FINAL", "1500"}}); },
         "SELECT JERARQUIA_NIVEL || '/' || CANTIDAD_INICIAL || '/' || CANTIDAD_FINAL FROM PV_NIVEL_PRECIO"
         " WHERE CODIGO_NIVEL_PRECIO = 'DIS'",
         "3/1000.00000/1500.00000"},
        {"B_BANCO", "selBANCO_PV", "PV_BANCO", "CODIGO_BANCO", "BDR",
         [](Forma_catalogo& f) {
             Texto(f, {{"CODIGO_BANCO", "BDR"}, {"DESCRIPCION_BANCO", "Banco de Desarrollo Rural"}});
             Fila(f.grid(), 1, {"M01", "020-1", "Monetaria quetzales"});
             // Column 4 is a drop-down cell, so the currency is chosen by its code instead of
             // written by Fila().
             Busca_combo_celda(f.grid(), QStringLiteral("GTQ"), 4, 1);
             Fila(f.grid(), 2, {"D01", "020-2", "Monetaria dólares"});
             Busca_combo_celda(f.grid(), QStringLiteral("USD"), 4, 2);
         },
         [](Forma_catalogo& f) {
             // The dollar account removed by Shift+Del, after the question.
             Grid* g = f.grid();
             // Entered as M01, D01, the accounts are now shown as D01, M01. M01 in row 2 confirms
             // that row 1, made active next, is the dollar account.
             EXPECT_EQ(g->texto(1, 2).trimmed(), QStringLiteral("M01"));
             g->ponCeldaActiva(1, 1);
             // The answer must be waiting before the key is sent, since the question is asked
             // while the signal is handled.
             guion().confirmaciones = {RESPUESTA_SI};
             int tecla = Qt::Key_Delete;
             emit g->teclaAbajo(&tecla, Qt::ShiftModifier);
             EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).size(), 1);
             // Forgets the expected question once it has been counted, so that it is not still on
             // record at the Sin_mensajes() that follows the save.
             guion().limpia();
             Texto(f, {{"DESCRIPCION_BANCO", "Banco de Desarrollo Rural, S.A."}});
         },
         "SELECT string_agg(rtrim(C.CODIGO_CUENTA) || ':' || rtrim(C.CODIGO_MONEDA), ',') || '/' || max(B.DESCRIPCION_BANCO)"
         " FROM PV_BANCO B JOIN PV_BANCO_CUENTA C USING (CODIGO_EMPRESA, CODIGO_BANCO) WHERE B.CODIGO_BANCO = 'BDR'",
         "M01:GTQ/Banco de Desarrollo Rural, S.A."},
        {"B_PRODUCTO", "selPRODUCTO_PV", "PV_PRODUCTO", "CODIGO_PRODUCTO", "CAF001",
         [](Forma_catalogo& f) {
             Texto(f, {{"CODIGO_PRODUCTO", "CAF001"}, {"DESCRIPCION_PRODUCTO", "Café molido, bolsa de 1 libra"},
                       {"CODIGO_BARRAS", "7401234500042"}, {"DECIMALES_CANTIDAD", "0"}, {"DECIMALES_PRECIO", "2"}});
             f.campos()->ponValor(QStringLiteral("TIPO_PRODUCTO"), QStringLiteral("P"));
             // The last cell is the conversion factor: 1 for the stock unit, 24 for the box. The
             // query orders by unit code, so CJ24 comes before UNI in the expected text.
             Fila(f.grid(), 1, {"UNI", "Unidad Stock", "1"});
             Fila(f.grid(), 2, {"CJ24", "Caja de 24 bolsas", "24"});
         },
         [](Forma_catalogo& f) { Texto(f, {{"DESCRIPCION_PRODUCTO", "Café molido tostado, 1 libra"}}); },
         "SELECT string_agg(rtrim(CODIGO_UM) || ':' || FACTOR_CONVERSION, ',' ORDER BY CODIGO_UM) FROM PV_PRODUCTO_UM"
         " WHERE CODIGO_PRODUCTO = 'CAF001'",
         "CJ24:24.00000,UNI:1.00000"},
        {"B_BODEGA", "selBODEGA_PV", "PV_BODEGA", "CODIGO_BODEGA", "B05",
         [](Forma_catalogo& f) {
             Texto(f, {{"CODIGO_BODEGA", "B05"}, {"DESCRIPCION_BODEGA", "Bodega de tránsito"},
                       {"RESPONSABLE_BODEGA", "Julio Tún"}});
             f.campos()->ponValor(QStringLiteral("BODEGA_DEL_PUNTO"), QStringLiteral("0"));
             // The third cell is filled in one location and left out in the next, so both ways of
             // entering a location are saved.
             Fila(f.grid(), 1, {"T-01", "Andén 1", "UBI-B05-1"});
             Fila(f.grid(), 2, {"T-02", "Andén 2"});
         },
         [](Forma_catalogo& f) { Fila(f.grid(), 3, {"T-03", "Andén 3"}); },
         "SELECT string_agg(rtrim(CODIGO_UBICA), ',' ORDER BY CODIGO_UBICA) FROM PV_UBICACION WHERE CODIGO_BODEGA = 'B05'",
         "T-01,T-02,T-03"},
        {"B_PRECIO", "selPRECIO_PV", "PV_LISTA_PRECIO", "CODIGO_PRODUCTO", "LEC001",
         [](Forma_catalogo& f) {
             // Units are stored per product, so the product is picked before its unit.
             Elige_lista(f, QStringLiteral("CODIGO_PRODUCTO"), QStringLiteral("LEC001"));
             Elige_lista(f, QStringLiteral("CODIGO_UM"), QStringLiteral("CJ12"));
             Elige_lista(f, QStringLiteral("CODIGO_MONEDA"), QStringLiteral("USD"));
             Elige_lista(f, QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("MAY"));
             // Picking a code must also bring its description beside the box.
             EXPECT_EQ(f.campos()->descripcion(QStringLiteral("CODIGO_UM"))->text(), QStringLiteral("Caja de 12 litros"));
             Texto(f, {{"PRECIO_VENTA", "16.9032"}});
         },
         [](Forma_catalogo& f) { Texto(f, {{"PRECIO_VENTA", "17.1234"}}); },
         "SELECT PRECIO_VENTA FROM PV_LISTA_PRECIO WHERE CODIGO_UM = 'CJ12'", "17.1234", " AND CODIGO_UM = 'CJ12'", 2,
         "CJ12"},
        {"B_OTRO_TIPO_PAGO", "selOTRO_TIPO_PAGO_PV", "PV_OTRO_TIPO_PAGO", "CODIGO_TIPO_PAGO", "EUR",
         [](Forma_catalogo& f) {
             auto& t = static_cast<selOTRO_TIPO_PAGO_PV&>(f);
             // The currency goes in before the "M" type, whose title is built from it. The title
             // expected below ends in a blank, which counts in the comparison.
             Texto(f, {{"CODIGO_TIPO_PAGO", "EUR"}, {"DESCRIPCION_CORTA_TIPO_PAGO", "Dólares 2"}, {"CODIGO_MONEDA", "USD"}});
             Busca_combo(t.especial(), QStringLiteral("M"), true);
             EXPECT_EQ(t.titulo(1)->text(), QStringLiteral("Monto DÓLAR DE "));
         },
         [](Forma_catalogo& f) {
             // Re-titled by its new currency.
             Texto(f, {{"CODIGO_MONEDA", "GTQ"}});
             // Checked before Aceptar(): the title changes as soon as the currency does. The query
             // then proves that the new title was also stored.
             EXPECT_EQ(static_cast<selOTRO_TIPO_PAGO_PV&>(f).titulo(1)->text(), QStringLiteral("Monto QUETZAL"));
         },
         "SELECT TITULO_COL1 || '/' || TIPO_PAGO_ESPECIAL || '/' || CODIGO_MONEDA FROM PV_OTRO_TIPO_PAGO"
         " WHERE CODIGO_TIPO_PAGO = 'EUR'",
         "Monto QUETZAL/M/GTQ"},
    };
    for (const CatalogoPV& c : catalogos) {
        Recorre(menu, c);
        // Stops at the first broken catalogue, whose form may be left half way through an
        // operation.
        if (HasFatalFailure())
            return;
    }

    // The defaults saved, then a customer added with them.
    menu.Herramienta_click(QStringLiteral("B_CLIENTE_OMISION"));
    auto* omision = qobject_cast<manCLIENTE_OMISION_PV*>(menu.Forma_cargada(QStringLiteral("manCLIENTE_OMISION_PV")));
    ASSERT_NE(omision, nullptr);
    omision->campos()->ponTexto(QStringLiteral("DESCUENTO_CLIENTE"), QStringLiteral("2.5"));
    omision->campos()->ponTexto(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("MAY"));
    omision->campos()->ponValor(QStringLiteral("PAGA_EN_CHEQUES"), QStringLiteral("S"));
    // Must be saved before the customer form adds its record, which takes its starting values from
    // here.
    omision->Aceptar();
    Sin_mensajes();
    Recorre(menu, {"B_CLIENTE", "selCLIENTE_PV", "PV_CLIENTE", "NIT_CLIENTE", "998877-1",
                   [](Forma_catalogo& f) {
                       // Nothing has been typed yet, so this level can only come from the
                       // defaults.
                       EXPECT_EQ(f.campos()->valor(QStringLiteral("CODIGO_NIVEL_PRECIO")), QStringLiteral("MAY"));
                       // The NIT is typed with a trailing blank and looked for without it. In the
                       // expected 0/2.500/MAY/S/5555-0101 only the telephone is typed, by the
                       // change; the discount, level and cheques come from the defaults.
                       Texto(f, {{"NIT_CLIENTE", "998877-1 "}, {"NOMBRE_FACTURA", "Rosa Quiché"},
                                 {"DIRECCION_FACTURA", "Zona 3"}});
                   },
                   [](Forma_catalogo& f) { Texto(f, {{"TELEFONO_CLIENTE", "5555-0101"}}); },
                   "SELECT CODIGO_CLIENTE || '/' || DESCUENTO_CLIENTE || '/' || CODIGO_NIVEL_PRECIO || '/' ||"
                   " PAGA_EN_CHEQUES || '/' || TELEFONO_CLIENTE FROM PV_CLIENTE WHERE NIT_CLIENTE = '998877-1'",
                   "0/2.500/MAY/S/5555-0101"});

    // A second company: every open form follows it and saves into it.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL,"
                       " NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
                       " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
                       " VALUES ('TL2', 'Segunda', '1', 'CEN', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');"
                       "INSERT INTO PV_MONEDA VALUES ('TL2', 'GTQ', 'Quetzal', 'Q', 1)"),
        BaseDatosPrueba::instancia().punto_venta()));
    // Activation makes the menu take up what changed outside it: here the new company, later the
    // "SNC" setting. sendEvent() delivers at once, so the same event object serves both times.
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(&menu, &activa);
    Sin_mensajes();
    ASSERT_TRUE(menu.selectorEmpresa()->seleccionaCodigo(QStringLiteral("TL2")));
    Sin_mensajes();
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("TL2"));
    // Looked up without pressing the tool, so these are the forms left open by the walks and not
    // freshly opened ones.
    auto* monedas = qobject_cast<Forma_catalogo*>(menu.Forma_cargada(QStringLiteral("selMONEDA_PV")));
    auto* bancos = qobject_cast<Forma_catalogo*>(menu.Forma_cargada(QStringLiteral("selBANCO_PV")));
    ASSERT_NE(monedas, nullptr);
    ASSERT_NE(bancos, nullptr);
    // TL2 was given a single currency and no bank, so any other row here would belong to TLE.
    EXPECT_EQ(Columna(*monedas, 1), QStringList{QStringLiteral("GTQ")});
    EXPECT_EQ(bancos->lista()->cuenta(), 0);
    // The drop-down inside the grid must be refilled too; the USD used in the first company may
    // not remain in it.
    EXPECT_EQ(bancos->grid()->modelo()->elementos(4, 1), QStringList{QStringLiteral("GTQ: Quetzal")});
    bancos->Opciones_click(QStringLiteral("Agregar"));
    Texto(*bancos, {{"CODIGO_BANCO", "BI"}, {"DESCRIPCION_BANCO", "Banco Industrial"}});
    Fila(bancos->grid(), 1, {"M01", "1", "Monetaria"});
    Busca_combo_celda(bancos->grid(), QStringLiteral("GTQ"), 4, 1);
    bancos->Aceptar();
    Sin_mensajes();
    // Only the account just entered can match, which shows that the bank was saved under the new
    // company.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_BANCO_CUENTA WHERE CODIGO_EMPRESA = 'TL2'")), QStringLiteral("1"));

    // "SNC": the catalogues are the central's, their twelve tools disabled.
    Graba_config(NSeccion(), QStringLiteral("SNC"), QStringLiteral("True"));
    QApplication::sendEvent(&menu, &activa);
    int deshabilitadas = 0;
    // B_SUCURSAL and B_SERIE are left out of the check, since they are not among the tools "SNC"
    // disables.
    for (const QString& clave : frmMenu_PV::Herramientas_catalogo())
        if (clave != QLatin1String("B_SUCURSAL") && clave != QLatin1String("B_SERIE")) {
            EXPECT_FALSE(menu.herramienta(clave)->isEnabled()) << clave.toStdString();
            ++deshabilitadas;
        }
    // Guards the loop itself: with a shorter list of tools, or an empty one, the checks inside it
    // would pass unnoticed.
    EXPECT_EQ(deshabilitadas, 12);
}

} // namespace prueba_Recorrido_PV
