// The till count through the main window on the till's demo rows, as a cashier closes the day:
// the three steps and their keys, the deposit that follows the count, the window's checks (on
// leaving the deposit's step) with their step and cell, the settings per currency, a whole count printed (slips, the question
// between them, the report) and the reprint of the demo count.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "BaseDatosPrueba.h"
#include "ComboSelector.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Programa.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_PV.h"
#include "parCUADRE_PV.h"

namespace prueba_parCUADRE_PV {

namespace {

// Columns of the demo till: GTQ (opening 500) then USD; the demo company has 4 other types.
constexpr int GTQ = 2, USD = 3;

// Which mode picture shows: 0 a new count, 1 a reprint; -1 when not exactly one does.
int Modalidad(const parCUADRE_PV* f)
{
    const auto* cero = f->findChild<QLabel*>(QStringLiteral("Icono_Modalidad_0"));
    const auto* uno = f->findChild<QLabel*>(QStringLiteral("Icono_Modalidad_1"));
    // A missing label or an unloaded picture also gives -1, so a test cannot pass on a window that
    // shows no picture. isVisible() needs the parents shown too, so this only tells the mode of a
    // window on screen.
    if (!cero || !uno || cero->pixmap().isNull() || uno->pixmap().isNull() || cero->isVisible() == uno->isVisible())
        return -1;
    return cero->isVisible() ? 0 : 1;
}

// How a cell is shown: bold, and its horizontal alignment.
struct Aspecto {
    bool negrita;
    Qt::Alignment alineacion;
    // The defaulted comparison lets one EXPECT_EQ check weight and alignment together.
    bool operator==(const Aspecto&) const = default;
};
Aspecto Aspecto_celda(const Grid* g, int col, int fila)
{
    // Cells are named column first and counted from 1, as on Grid; the model wants row first and
    // counts from 0, so (col 2, fila 1) becomes index(0, 1).
    const QModelIndex i = g->modelo()->index(fila - 1, col - 1);
    // The role also carries vertical flags. The mask drops them, so right and vertically centred
    // still equals plain AlignRight.
    return {g->modelo()->data(i, Qt::FontRole).value<QFont>().bold(),
            Qt::Alignment(g->modelo()->data(i, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask};
}

// Each test starts from freshly loaded demo rows and its own main window. Tests open the count
// through the menu, type through the grids' models, and then read three things back: the scripted
// messages and prints, the grids, and the database.
class CuadrePV : public PruebaRecorrido {
protected:
    CuadrePV() : PruebaRecorrido(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta")) {}

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked for here before anything touches the database.
        if (HasFatalFailure())
            return;
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        // CASCADE also empties the tables that refer to these, so whatever an earlier test stored
        // is gone before the demo rows are loaded again. A table that the tests begin to write to
        // must be reached by this list.
        QString sql = QStringLiteral(
            "TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA,"
            " PV_PUNTO_VENTA_GAVETA, PV_USUARIO, PV_BANCO, PV_BANCO_CUENTA, PV_MOTIVO, PV_VENDEDOR, PV_OTRO_TIPO_PAGO,"
            " PV_NIVEL_PRECIO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_BODEGA, PV_UBICACION, PV_LISTA_PRECIO, PV_CLIENTE,"
            " PV_CLIENTE_OMISION, PV_EMISOR_TC, PV_PRODUCTO_ASOCIADO, PV_CLIENTE_DESCUENTO, PV_BODEGA_PRODUCTO,"
            " PV_UBICACION_PRODUCTO, PV_FACTURA_ENC, PV_RECIBO_CAJA_ENC, PV_PUNTO_VENTA_CUADRE CASCADE;");
        const QString carpeta = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/db/demo/till/");
        for (const char* nombre : {"100_pv_demo.sql", "400_pv_catalogos_demo.sql", "500_pv_venta_demo.sql", "540_pv_cuadre_demo.sql"}) {
            QFile archivo(carpeta + QLatin1String(nombre));
            ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << nombre;
            // The scripts are joined with no separator and run as one text, in the order of the
            // list. Each one must therefore end its last statement with a semicolon, or it would
            // run into the next.
            sql += QString::fromUtf8(archivo.readAll());
        }
        // Two tills on this computer; CAJ01, the first, is the one selected.
        sql += QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1' WHERE CODIGO_PUNTO_VENTA IN ('CAJ01', 'CAJ02');")
                   .arg(Nombre_PC());
        ASSERT_TRUE(bd.superusuario(sql, bd.punto_venta()));
        ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), QStringLiteral("QEV_PV")));
        Muestra_menu(&menu_, QSize(1280, 900));
    }

    void TearDown() override
    {
        // menu_ is a member and is destroyed only after TearDown. Clearing the global pointer
        // first keeps the base teardown, and whatever runs later, from reaching a window that is
        // going away.
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

    // The ASSERT returns from this helper only: a failed statement marks the test as failed, but
    // the test's next line still runs.
    static void DatosPV(const QString& sql)
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql, BaseDatosPrueba::instancia().punto_venta()));
    }
    // The value comes back as text, so numbers are compared as strings; the longer queries use
    // trim_scale and rtrim to make 130.00 read 130 and to drop the padding of codes.
    static QString ValorPV(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
    // Today's documents of the demo till: 100 paid for 80, one paid in cash and a card, one cancelled.
    static void Facturas_del_dia()
    {
        // The reported figures follow from these rows. Invoice 21 counts 80 in cash, its total,
        // not the 100 handed over; invoice 22 adds 50 in cash and 100.25 by card. That makes 130
        // and 100.25. The cancelled 23 adds no money but still ends the invoice range.
        DatosPV(QStringLiteral(
            "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA,"
            " ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, MONTO_TOTAL,"
            " MONTO_EFECTIVO, MONTO_TC)"
            " VALUES ('TLE', 'CEN', 11, 'CAJ01', current_date, 'F', 'A', 21, 'C/F', 'V01', 'GTQ', 80, 100, 0),"
            "        ('TLE', 'CEN', 12, 'CAJ01', current_date, 'F', 'A', 22, 'C/F', 'V01', 'GTQ', 150.25, 50, 100.25),"
            "        ('TLE', 'CEN', 13, 'CAJ01', current_date, 'X', 'A', 23, 'C/F', 'V01', 'GTQ', 30, 30, 0)"));
    }

    // Goes through the menu's own tool handler, so the mode of the window comes from the tool's
    // name. A closed window can remain a child until its deferred deletion runs, so the last one
    // is taken; nullptr means that none is open.
    parCUADRE_PV* Abre(const char* herramienta)
    {
        menu_.Herramienta_click(QString::fromLatin1(herramienta));
        const QList<parCUADRE_PV*> abiertas = menu_.findChildren<parCUADRE_PV*>();
        return abiertas.isEmpty() ? nullptr : abiertas.last();
    }
    // What the user types into a cell (refused by a locked one).
    static bool Escribe(Grid* g, int col, int fila, const QString& texto)
    {
        // setData is the route of a user's edit: locks apply and dependent cells are recalculated.
        // Its result tells whether the cell took the text. ponTexto, used in some cases below,
        // gets past the lock.
        return g->modelo()->setData(g->modelo()->index(fila - 1, col - 1), texto);
    }
    // The deposit of a column ready: bank, its first account, slip number, the slip layout.
    static void Deposito(parCUADRE_PV* f, int col, const QString& banco, const QString& boleta, bool formato = true)
    {
        Elige(f->DEPOSITO, col, 2, banco);
        // Writing the chosen text back through setData makes the choice count as an edit, and that
        // is what refills the accounts in row 3. The account is not written here: the first one of
        // the bank is expected to be chosen already.
        Escribe(f->DEPOSITO, col, 2, f->DEPOSITO->texto(col, 2));
        Escribe(f->DEPOSITO, col, 4, boleta);
        const QStringList formatos = f->DEPOSITO->modelo()->elementos(col, 9);
        // The last entry of the list is the blank one, which stands for printing no slip, so
        // formato = false picks it. value() gives an empty text if the list is empty.
        Escribe(f->DEPOSITO, col, 9, formato ? formatos.value(0) : formatos.value(formatos.size() - 1));
    }

    // The count windows are found as children of this one, so any that a test leaves open is
    // destroyed with it.
    frmMenu_PV menu_;
};

} // namespace

TEST_F(CuadrePV, PasosYTeclas)
{
    parCUADRE_PV* f = Abre("B_CUADRE");
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cuadre de cajas  (parCUADRE_PV)"));
    EXPECT_FALSE(f->CORRELATIVO->isVisible());
    // The demo till's drawers, in currency order, and its four other types between cards and expenses.
    ASSERT_EQ(f->FISICO->columnas(), 3);
    EXPECT_EQ(f->FISICO->texto(GTQ, 1), QStringLiteral("GTQ - Quetzal"));
    EXPECT_TRUE(f->FISICO->texto(USD, 1).startsWith(QLatin1String("USD - ")));
    // Rows of FISICO: 1 currency, 2 cash, 3 cheques, 4 cards, 5 sum of the other types, 6 to 9 one
    // row per other type, 10 special expenses, 11 the remark. The 11 depends on the four demo
    // types; another type would push down the rows after it, and the tests use fixed numbers.
    EXPECT_EQ(f->FISICO->filas(), 11);
    EXPECT_EQ(f->FISICO->texto(1, 6), QStringLiteral("          DOL: Dólares"));
    EXPECT_EQ(f->FISICO->texto(1, 10), QStringLiteral(" Gastos especiales :"));
    // Rows of DEPOSITO: 1 currency, 2 bank, 3 account, 4 slip number, 5 cash, 6 own cheques, 7
    // cheques of others, 8 total, 9 slip layout. The trailing space of the layout's name is part
    // of the text compared.
    EXPECT_EQ(f->DEPOSITO->modelo()->elementos(GTQ, 9), (QStringList{QStringLiteral("Deposito_Monetario_General "), QStringLiteral("   ")}));
    EXPECT_EQ(Modalidad(f), 0);
    // Currency headings bold and centred, the deposit's total bold, the invoice range to the right.
    struct Celda {
        Grid* grid;
        int col, fila;
        Aspecto aspecto;
    };
    const Celda celdas[] = {
        {f->FISICO, GTQ, 1, {true, Qt::AlignHCenter}},     {f->DEPOSITO, USD, 1, {true, Qt::AlignHCenter}},
        {f->FACTURAS, GTQ, 1, {true, Qt::AlignHCenter}},   {f->DEPOSITO, GTQ, 8, {true, Qt::AlignRight}},
        {f->FISICO, GTQ, 2, {false, Qt::AlignRight}},      {f->DEPOSITO, GTQ, 7, {false, Qt::AlignRight}},
        {f->FACTURAS, USD, 2, {false, Qt::AlignRight}},    {f->FACTURAS, GTQ, 3, {false, Qt::AlignRight}},
    };
    for (const Celda& c : celdas) {
        SCOPED_TRACE(c.grid->objectName().toStdString() + " " + std::to_string(c.col) + "," + std::to_string(c.fila));
        EXPECT_EQ(Aspecto_celda(c.grid, c.col, c.fila), c.aspecto);
    }
    EXPECT_FALSE(f->aceptar->icon().isNull());

    struct Paso {
        const char* accion;
        int paso;
        bool anterior, siguiente;
    };
    // The rows are one walk on a single window, 1, 2, 3, 2, 1, so each depends on the one before.
    // The first has no action and checks the step at opening.
    const Paso pasos[] = {{"", 1, false, true},         {"Siguiente", 2, true, true}, {"Siguiente", 3, true, false},
                          {"Anterior", 2, true, true}, {"Anterior", 1, false, true}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.accion);
        if (QLatin1String(p.accion) == QLatin1String("Siguiente"))
            f->cmdSIGUIENTE->click();
        else if (QLatin1String(p.accion) == QLatin1String("Anterior"))
            f->cmdANTERIOR->click();
        EXPECT_EQ(f->paso(), p.paso);
        EXPECT_EQ(f->cmdANTERIOR->isEnabled(), p.anterior);
        EXPECT_EQ(f->cmdSIGUIENTE->isEnabled(), p.siguiente);
        // Enter asks only on step 3; No changes nothing.
        f->cmdCANCELAR->setFocus();
        // The focus is on the cancel button on purpose: Enter must still mean confirm on step 3
        // and do nothing on the others. If it pressed the focused button, the window would not
        // survive to the next pass.
        Tecla(Qt::Key_Return);
        EXPECT_EQ(guion().textos(), p.paso == 3 ? QStringList{QStringLiteral("Esta seguro de cuadrar la caja con estos valores?")}
                                                : QStringList());
        guion().limpia();
    }
    // The two rows are the demo's own count, one per currency, so an unchanged number means that
    // nothing was stored.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_PUNTO_VENTA_CUADRE")), QStringLiteral("2"));
    // Esc closes, storing nothing.
    QPointer<parCUADRE_PV> abierta(f);
    f->cmdSIGUIENTE->setFocus();
    Tecla(Qt::Key_Escape);
    // Closing only schedules the deletion, and no event loop runs here to carry it out. Sending
    // the deferred deletions by hand lets the QPointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abierta.isNull());
}

TEST_F(CuadrePV, ElDepositoSigueAlConteo)
{
    parCUADRE_PV* f = Abre("B_CUADRE");
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* que;
        // Says where the text is typed; the cell to look at afterwards may be in the other grid.
        int grid;   // 0 FISICO, 1 DEPOSITO
        int col, fila;
        const char* texto;
        int colVista, filaVista;
        const char* esperado;
    };
    // The cases share one window and add up, so their order matters. The cash to deposit is the
    // count less the opening and never below 0: 1500 - 500 = 1000, while 300 - 500 gives 0. With
    // 800 in cheques, own and others fill each other up: 200 own leaves 600, 900 of others leaves
    // -100. The last total is 0 cash + 300 own + 500 of others = 800.
    const Caso casos[] = {
        {"1 500 counted suggests 1 000", 0, GTQ, 2, "1500", GTQ, 5, "1000.00"},
        {"300 counted suggests nothing", 0, GTQ, 2, "300", GTQ, 5, "0.00"},
        {"a drawer opening with 0", 0, USD, 2, "40.5", USD, 5, "40.50"},
        {"counted cheques are someone else's", 0, GTQ, 3, "800", GTQ, 7, "800.00"},
        {"own cheques leave the rest to others", 1, GTQ, 6, "200", GTQ, 7, "600.00"},
        {"others above the count leave own below 0", 1, GTQ, 7, "900", GTQ, 6, "-100.00"},
        {"the total is cash and cheques", 1, GTQ, 7, "500", GTQ, 8, "800.00"},
        {"other types add up", 0, GTQ, 6, "12.25", GTQ, 5, "12.25"},
        {"and again", 0, GTQ, 7, "0.75", GTQ, 5, "13.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Grid* g = c.grid == 0 ? f->FISICO : f->DEPOSITO;
        ASSERT_TRUE(Escribe(g, c.col, c.fila, QString::fromLatin1(c.texto)));
        // Row 5 exists in both grids with different meanings. After typing one of the other types
        // (row 6 or lower down) the sum in FISICO is meant; in every other case the result is in
        // DEPOSITO.
        const Grid* vista = c.filaVista == 5 && c.grid == 0 && c.fila >= 6 ? f->FISICO : f->DEPOSITO;
        EXPECT_EQ(vista->texto(c.colVista, c.filaVista), QString::fromLatin1(c.esperado));
    }
    // The sum of the other types and the cash to deposit are not typed.
    EXPECT_FALSE(Escribe(f->FISICO, GTQ, 5, QStringLiteral("1")));
    EXPECT_FALSE(Escribe(f->DEPOSITO, GTQ, 5, QStringLiteral("1")));
    EXPECT_FALSE(Escribe(f->DEPOSITO, GTQ, 8, QStringLiteral("1")));
    // A bank refills its column's accounts in the column's currency, the first chosen.
    Elige(f->DEPOSITO, GTQ, 2, QStringLiteral("BI"));
    ASSERT_TRUE(Escribe(f->DEPOSITO, GTQ, 2, f->DEPOSITO->texto(GTQ, 2)));
    // BI also has a dollar account, D01, which must not be offered in the GTQ column.
    EXPECT_EQ(f->DEPOSITO->modelo()->elementos(GTQ, 3), QStringList{QStringLiteral("M01: 010-012345-6")});
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 3), QStringLiteral("M01: 010-012345-6"));
    Elige(f->DEPOSITO, USD, 2, QStringLiteral("BAG"));
    ASSERT_TRUE(Escribe(f->DEPOSITO, USD, 2, f->DEPOSITO->texto(USD, 2)));
    // BAG has no account in dollars, so the list is left empty. The line after it makes sure that
    // refilling one column does not touch the account of the other.
    EXPECT_EQ(f->DEPOSITO->modelo()->elementos(USD, 3), QStringList());
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 3), QStringLiteral("M01: 010-012345-6"));
}

TEST_F(CuadrePV, LasRevisionesVuelvenAlPasoYLaCelda)
{
    Facturas_del_dia();
    struct Caso {
        const char* que;
        std::function<void(parCUADRE_PV*)> llena;
        const char* mensaje;
        int paso, fila, col;
    };
    // Each case fills a new window so that only one check can object, and gives the message with
    // the step and cell where the user must land. In the first, GTQ has nothing counted and needs
    // no bank, so the objection falls on USD.
    const Caso casos[] = {
        {"a counted column needs a bank", [](parCUADRE_PV* f) { Escribe(f->FISICO, USD, 2, QStringLiteral("10")); },
         "Ingrese el banco al que depositará el dinero del cuadre", 2, 2, USD},
        {"a bank without an account in the currency",
         [](parCUADRE_PV* f) {
             // GTQ is given a complete deposit so that the check gets past it and stops at USD.
             // The 3 typed in the cards' row shows that a column counts as used even with no cash
             // in it.
             Escribe(f->FISICO, GTQ, 10, QStringLiteral("5"));
             Deposito(f, GTQ, QStringLiteral("BI"), QStringLiteral("1"));
             Elige(f->DEPOSITO, USD, 2, QStringLiteral("BAG"));
             Escribe(f->FISICO, USD, 4, QStringLiteral("3"));
             Escribe(f->DEPOSITO, USD, 2, f->DEPOSITO->texto(USD, 2));
         },
         "Ingrese la cuenta bancaria a la que depositará el dinero del cuadre", 2, 3, USD},
        {"a missing slip number", [](parCUADRE_PV* f) {
             Escribe(f->FISICO, GTQ, 2, QStringLiteral("1500"));
             Deposito(f, GTQ, QStringLiteral("BI"), QString());
         },
         "Ingrese el número de boleta de depósito", 2, 4, GTQ},
        {"own cheques above the counted ones", [](parCUADRE_PV* f) {
             // 900 own cheques against 800 counted also leave -100 in the row of others. The
             // message and the cell must still be those of the own cheques, the value that was
             // typed too high; the next case is its mirror.
             Escribe(f->FISICO, GTQ, 3, QStringLiteral("800"));
             Deposito(f, GTQ, QStringLiteral("BI"), QStringLiteral("77"));
             Escribe(f->DEPOSITO, GTQ, 6, QStringLiteral("900"));
         },
         "El valor de los cheques propios es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR", 2, 6, GTQ},
        {"other cheques above the counted ones", [](parCUADRE_PV* f) {
             Escribe(f->FISICO, GTQ, 3, QStringLiteral("800"));
             Deposito(f, GTQ, QStringLiteral("BI"), QStringLiteral("77"));
             Escribe(f->DEPOSITO, GTQ, 7, QStringLiteral("900"));
         },
         "El valor de los cheques ajenos es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR", 2, 7, GTQ},
        // The cash to deposit is locked and follows the count; a value it never gives is refused.
        {"a cash deposit above the counted cash", [](parCUADRE_PV* f) {
             Escribe(f->FISICO, GTQ, 2, QStringLiteral("10"));
             Deposito(f, GTQ, QStringLiteral("BI"), QStringLiteral("77"));
             EXPECT_FALSE(Escribe(f->DEPOSITO, GTQ, 5, QStringLiteral("5000")));
             // ponTexto writes past the lock just shown. The total is changed along with the cash,
             // so rows 5 to 8 still add up and the cash itself is what gets refused. The message
             // shows 5000.00, so the text with its thousands separator was read as a number.
             f->DEPOSITO->ponTexto(GTQ, 5, QStringLiteral("5,000.00"));
             f->DEPOSITO->ponTexto(GTQ, 8, QStringLiteral("5,000.00"));
         },
         "El efectivo a depositar (5000.00) es mayor que el efectivo contado (10.00) en la moneda GTQ, CORRIJA LOS VALORES PARA CONTINUAR",
         2, 5, GTQ},
        {"a negative cash deposit", [](parCUADRE_PV* f) {
             Escribe(f->FISICO, GTQ, 2, QStringLiteral("10"));
             Deposito(f, GTQ, QStringLiteral("BI"), QStringLiteral("77"));
             // A count cannot lead here, because the suggested cash stops at 0; the value has to
             // be placed directly, again with a matching total.
             f->DEPOSITO->ponTexto(GTQ, 5, QStringLiteral("-5.00"));
             f->DEPOSITO->ponTexto(GTQ, 8, QStringLiteral("-5.00"));
         },
         "El efectivo a depositar no puede ser negativo, POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR", 2, 5, GTQ},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        parCUADRE_PV* f = Abre("B_CUADRE");
        ASSERT_NE(f, nullptr);
        c.llena(f);
        // This click goes from step 1 to 2 and the second one, below, tries to leave step 2. The
        // messages are cleared in between so that only those of the second attempt are compared.
        f->cmdSIGUIENTE->click();
        guion().limpia();
        // The deposit is checked when its step is left, before any question.
        f->cmdSIGUIENTE->click();
        // Comparing the whole list also proves that the first objection stops the checking: one
        // message, with no second one and no question after it.
        EXPECT_EQ(guion().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(f->paso(), c.paso);
        Grid* g = c.paso == 1 ? f->FISICO : f->DEPOSITO;
        EXPECT_EQ(g->filaActiva(), c.fila);
        EXPECT_EQ(g->columnaActiva(), c.col);
        f->close();
        guion().limpia();
    }
    // No invoice may have been tied to a count by any of the refused attempts.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE CORRELATIVO_CUADRE IS NOT NULL")), QStringLiteral("0"));
}

// The slip number typed into its cell, its editor still open when "Siguiente" is pressed without
// taking the focus from the cell (its key, Alt+S, does the same): the number counts and the step
// is left.
TEST_F(CuadrePV, LaBoletaTecleadaCuentaAunEnEdicion)
{
    Facturas_del_dia();
    parCUADRE_PV* f = Abre("B_CUADRE");
    ASSERT_NE(f, nullptr);
    Escribe(f->FISICO, GTQ, 2, QStringLiteral("1500"));
    f->cmdSIGUIENTE->click();
    ASSERT_EQ(f->paso(), 2);
    // The slip number is left empty on purpose: if the typed text were not taken, the missing
    // number would raise its message and hold the window on step 2.
    Deposito(f, GTQ, QStringLiteral("BI"), QString());
    guion().limpia();
    f->DEPOSITO->setFocus();
    // Ubica_celda takes the row first and then the column, the reverse of Escribe.
    Ubica_celda(f->DEPOSITO, 4, GTQ);
    // The first key both opens the editor and becomes its first character. The rest must go to the
    // editor, which now has the focus, and together they give 12345.
    QTest::keyClick(f->DEPOSITO, Qt::Key_1);
    ASSERT_FALSE(Grid::enEdicion().isEmpty()) << "the cell's editor is open";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2345"));
    // click() does not move the focus, so the editor is not closed by losing it; the step change
    // itself has to take in the text being typed.
    f->cmdSIGUIENTE->click();
    QApplication::processEvents();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 4), QStringLiteral("12345"));
    EXPECT_EQ(f->paso(), 3);
    f->close();
}

TEST_F(CuadrePV, UnCuadreCompletoImpresoYRecordado)
{
    Facturas_del_dia();
    parCUADRE_PV* f = Abre("B_CUADRE");
    ASSERT_NE(f, nullptr);
    // 1 500 in cash (500 stays), the card's voucher, 2 spent on a receipt: 80 + 50 + 100.25 reported.
    Escribe(f->FISICO, GTQ, 2, QStringLiteral("632"));
    // The 632 of the line above less the opening 500 leaves 132 to deposit, the amount expected
    // below on the slip and in the stored deposit. Cards and expenses enter the difference but not
    // the deposit.
    Escribe(f->FISICO, GTQ, 4, QStringLiteral("100.25"));
    Escribe(f->FISICO, GTQ, 10, QStringLiteral("0.50"));
    Escribe(f->FISICO, GTQ, 11, QStringLiteral("Faltó cambio"));
    Deposito(f, GTQ, QStringLiteral("BI"), QStringLiteral("5551"));
    Escribe(f->FISICO, USD, 2, QStringLiteral("10"));
    Deposito(f, USD, QStringLiteral("BI"), QStringLiteral("5552"));
    // A successful confirmation closes the window, so f must not be used after the trigger; the
    // QPointer shows that it really went away.
    QPointer<parCUADRE_PV> abierta(f);
    f->cmdSIGUIENTE->click();
    f->cmdSIGUIENTE->click();
    // The range ends at 23, the cancelled invoice, because it covers numbers issued and not money
    // received. USD has no invoices, so its cells stay empty.
    EXPECT_EQ(f->FACTURAS->texto(GTQ, 2), QStringLiteral("21"));
    EXPECT_EQ(f->FACTURAS->texto(GTQ, 3), QStringLiteral("23"));
    EXPECT_EQ(f->FACTURAS->texto(USD, 2), QString());
    guion().limpia();
    guion().confirmaciones = {6};
    f->aceptar->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abierta.isNull());
    // Both columns deposit in the same bank, and its slip prompt is shown once although two slips
    // are printed.
    EXPECT_EQ(guion().textos(),
              (QStringList{QStringLiteral("Esta seguro de cuadrar la caja con estos valores?"),
                           QStringLiteral("Revise que la boleta de depósito para el banco: BI: BANCO INDUSTRIAL DEL ALTIPLANO, S.A., se "
                                          "encuentre LISTA en la impresora; Si esta ya esta lista la boleta presione el botón"),
                           QStringLiteral("Cuadre realizado con éxito")}));
    // Count 2 of the till: GTQ (632 + 100.25 + 0.50 - 500) - (80 + 50 + 100.25) = 2.50.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_MONEDA) || ' ' || trim_scale(EFECTIVO_REPORTADO) || '/'"
                                     " || trim_scale(TC_REPORTADO) || ' d' || trim_scale(DESCUADRE) || ' ' || coalesce(OBSERVACION, '-'),"
                                     " ', ' ORDER BY CODIGO_MONEDA) FROM PV_PUNTO_VENTA_CUADRE WHERE CORRELATIVO_CUADRE = 2")),
              QStringLiteral("GTQ 130/100.25 d2.5 Faltó cambio, USD 0/0 d10 -"));
    // USD opens with 0, so all 10 are deposited; GTQ deposits 632 - 500 = 132. Each currency went
    // to its own account of the same bank, M01 and D01.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_MONEDA) || ' ' || rtrim(CODIGO_BANCO) || ' ' || rtrim(CODIGO_CUENTA)"
                                     " || ' ' || NUMERO_BOLETA || ' ' || trim_scale(TOTAL_DEPOSITO), ', ' ORDER BY CODIGO_MONEDA)"
                                     " FROM PV_PUNTO_VENTA_DEPOSITO WHERE CORRELATIVO_CUADRE = 2")),
              QStringLiteral("GTQ BI M01 5551 132, USD BI D01 5552 10"));
    // Two slips and the report, in that order, read back.
    ASSERT_EQ(guion().impresiones.size(), 3);
    // The prints follow the order of the columns: the GTQ slip, the USD slip, and then the report.
    const QString boleta = Texto_pdf(guion().impresiones.at(0));
    EXPECT_TRUE(boleta.contains(QLatin1String("5551"))) << boleta.toStdString();
    EXPECT_TRUE(boleta.contains(QLatin1String("132.00"))) << boleta.toStdString();
    EXPECT_TRUE(Texto_pdf(guion().impresiones.at(1)).contains(QLatin1String("5552")));
    const QString reporte = Texto_pdf(guion().impresiones.at(2));
    EXPECT_TRUE(reporte.contains(QLatin1String("Respaldo de cuadre de caja"))) << reporte.toStdString();
    EXPECT_TRUE(reporte.contains(QLatin1String("2.50"))) << reporte.toStdString();
    EXPECT_TRUE(reporte.contains(QStringLiteral("Faltó cambio"))) << reporte.toStdString();

    // Reopened: each currency's bank, account and format come back; nothing left to count.
    guion().limpia();
    f = Abre("B_CUADRE");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 2), QStringLiteral("BI: Banco Industrial del Altiplano, S.A."));
    EXPECT_EQ(f->DEPOSITO->texto(USD, 3), QStringLiteral("D01: 010-098765-1"));
    EXPECT_EQ(f->DEPOSITO->texto(USD, 9), QStringLiteral("Deposito_Monetario_General "));
    // Nothing is counted in this window, so the deposit's step is left without a bank check. The
    // refusal comes only after the question, because all of today's documents already went into
    // count 2, and the window stays open on step 3.
    f->cmdSIGUIENTE->click();
    f->cmdSIGUIENTE->click();
    guion().confirmaciones = {6};
    f->Confirma();
    EXPECT_EQ(guion().textos(), (QStringList{QStringLiteral("Esta seguro de cuadrar la caja con estos valores?"),
                                             QStringLiteral("No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR")}));
    EXPECT_EQ(f->paso(), 3);
}

TEST_F(CuadrePV, LasGavetasCambiaronConElCuadreAbierto)
{
    Facturas_del_dia();
    parCUADRE_PV* f = Abre("B_CUADRE");
    ASSERT_NE(f, nullptr);
    // The window has already built its USD column, so at confirmation its columns no longer match
    // the drawers in the database. The count must be refused, not stored for a currency that the
    // till has lost.
    DatosPV(QStringLiteral("DELETE FROM PV_PUNTO_VENTA_GAVETA WHERE CODIGO_PUNTO_VENTA = 'CAJ01' AND CODIGO_MONEDA = 'USD'"));
    f->cmdSIGUIENTE->click();
    f->cmdSIGUIENTE->click();
    guion().limpia();
    guion().confirmaciones = {6};
    f->Confirma();
    // Index 1 is the message after the question. value() gives an empty text if it never came, so
    // the test fails without going out of range.
    EXPECT_EQ(guion().textos().value(1), QStringLiteral("Las gavetas de la caja CAJ01 cambiaron; cierre el cuadre y ábralo de nuevo"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_PUNTO_VENTA_CUADRE")), QStringLiteral("2"));
}

// The keys are the ones of the opening: another till selected meanwhile leaves this count alone.
TEST_F(CuadrePV, OtraCajaElegidaConElCuadreAbierto)
{
    Facturas_del_dia();
    // Held in a QPointer because changing the till might close the window; the check after the
    // change then fails cleanly and no dangling pointer is used.
    QPointer<parCUADRE_PV> f = Abre("B_CUADRE");
    ASSERT_FALSE(f.isNull());
    ASSERT_EQ(menu_.ID_PUNTO_VENTA(), QStringLiteral("CAJ01"));
    ASSERT_TRUE(menu_.selectorSucursal()->seleccionaCodigo(QStringLiteral("CAJ02")));
    EXPECT_EQ(menu_.ID_PUNTO_VENTA(), QStringLiteral("CAJ02"));
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->FISICO->columnas(), 3);
    f->cmdSIGUIENTE->click();
    f->cmdSIGUIENTE->click();
    // Number 23 belongs to CAJ01, so the invoices are still looked up for the till of the opening,
    // although this step is reached after the change.
    EXPECT_EQ(f->FACTURAS->texto(GTQ, 3), QStringLiteral("23"));
    guion().limpia();
    guion().confirmaciones = {6};
    // A till without a printer: the count's backup opens in the preview.
    guion().hayImpresora = false;
    f->Confirma();
    EXPECT_EQ(guion().textos().value(1), QStringLiteral("Cuadre realizado con éxito"));
    EXPECT_TRUE(guion().titulosVistaPrevia.contains(QStringLiteral("Respaldo de cuadre de caja")))
        << guion().titulosVistaPrevia.join(QLatin1Char('|')).toStdString();
    // The condition would also bring out any row stored for another till, so the exact text proves
    // that none was written for CAJ02. Nothing was typed in, yet both currencies get their row,
    // with 130 and 0 reported.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA) || ' ' || rtrim(CODIGO_MONEDA) || ' '"
                                     " || trim_scale(EFECTIVO_REPORTADO), ', ' ORDER BY CODIGO_MONEDA)"
                                     " FROM PV_PUNTO_VENTA_CUADRE WHERE CORRELATIVO_CUADRE = 2 OR CODIGO_PUNTO_VENTA <> 'CAJ01'")),
              QStringLiteral("CAJ01 GTQ 130, CAJ01 USD 0"));
}

// The same window opened by the other tool: a stored count is chosen and shown locked, and
// confirming prints it without storing anything.
TEST_F(CuadrePV, ReimpresionDelCuadreGuardado)
{
    parCUADRE_PV* f = Abre("B_CUADRE_IMP");
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    EXPECT_TRUE(f->reimpresion());
    EXPECT_TRUE(f->CORRELATIVO->isVisible());
    EXPECT_EQ(Modalidad(f), 1);
    ASSERT_EQ(f->CORRELATIVO->count(), 1);
    // No count is chosen at opening; the user has to pick one even when there is only one.
    EXPECT_EQ(f->CORRELATIVO->currentIndex(), -1);
    EXPECT_EQ(f->FISICO->toolTip(), QStringLiteral("Solo puede consultar la información"));
    f->CORRELATIVO->setCurrentIndex(0);
    // Setting the index from code does not emit the signal of a user's choice (activated), so the
    // load is called here directly.
    f->Carga_cuadre();
    EXPECT_EQ(f->FISICO->texto(GTQ, 2), QStringLiteral("1745.00"));
    EXPECT_EQ(f->FISICO->texto(GTQ, 10), QStringLiteral("5.00"));
    EXPECT_EQ(f->FISICO->texto(GTQ, 11), QStringLiteral("Se pagó el flete de una entrega con el comprobante 118"));
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 2), QStringLiteral("BI: Banco Industrial del Altiplano, S.A."));
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 3), QStringLiteral("M01: 010-012345-6"));
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 4), QStringLiteral("4471203"));
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 6), QStringLiteral("100.00"));
    EXPECT_EQ(f->DEPOSITO->texto(GTQ, 8), QStringLiteral("1545.00"));
    EXPECT_EQ(f->DEPOSITO->texto(USD, 4), QStringLiteral("4471204"));
    // Read only.
    EXPECT_FALSE(Escribe(f->FISICO, GTQ, 2, QStringLiteral("1")));
    EXPECT_FALSE(Escribe(f->DEPOSITO, GTQ, 4, QStringLiteral("1")));
    f->cmdSIGUIENTE->click();
    f->cmdSIGUIENTE->click();
    // The range is the one of the stored count, 1 to 14; no invoices of today were added in this
    // test.
    EXPECT_EQ(f->FACTURAS->texto(GTQ, 2), QStringLiteral("1"));
    EXPECT_EQ(f->FACTURAS->texto(GTQ, 3), QStringLiteral("14"));
    // Printed again: no slip layout chosen yet for these currencies, so the report alone.
    guion().confirmaciones = {6};
    f->Confirma();
    // A reprint asks its own question and ends without the success message, so this must be the
    // only text.
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Esta seguro de reimprimir el cuadre de caja?")});
    ASSERT_EQ(guion().impresiones.size(), 1);
    const QString reporte = Texto_pdf(guion().impresiones.at(0));
    EXPECT_TRUE(reporte.contains(QLatin1String("1,975.50"))) << reporte.toStdString();
    EXPECT_TRUE(reporte.contains(QLatin1String("4471203"))) << reporte.toStdString();
    // Still the two demo rows: the reprint has added no count.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_PUNTO_VENTA_CUADRE")), QStringLiteral("2"));
}

} // namespace prueba_parCUADRE_PV
