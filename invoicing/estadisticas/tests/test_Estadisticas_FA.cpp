// The sales statistics windows printed by their formulas: the profit margins (entries, selection,
// pairing, costs hidden without COS) and the register discrepancies (dates without leading zeros,
// the company's selection, days without a breakdown), read back from the PDF of the preview.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "BaseDatosPrueba.h"
#include "Caja_fecha.h"
#include "Configuracion_ini.h"
#include "Configuracion_usuario.h"
#include "Derechos_prueba.h"
#include "Estadisticas_FA.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Ventanas_programa.h"
#include "pcrRESUMEN_VTA.h"
#include "Manejo_Reportes.h"
#include "RespuestasGuionadas.h"
#include "Pila_valores.h"
#include "PruebaRecorrido.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "frmMenu_FA.h"

namespace prueba_Estadisticas_FA {
namespace {

// Company E1: branches S1 Centro, S2 Norte; families F1 Camisas, F2 Gorras; P1 (F1) sold at S1 in
// March (10 for 100, cost 60, 2 returned for 20 at cost 12) and P2 (F2) at S2 (4 for 40, cost 30);
// two register days of S1 in March: one short by 5, one with nothing typed.
const char* const DATOS = R"SQL(
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Centro'), ('E1', 'S2', 'Norte');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E1', 'V1', 'Uno');
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E1', 'PRO', 'Productos');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
VALUES ('E1', 'SIN', 'Sin', 'NO');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'F1', 'Camisas'), ('E1', 'F2', 'Gorras');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
VALUES ('E1', 'F1', 'SUB', 'Sub'), ('E1', 'F2', 'SUB', 'Sub');
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E1', 'MAR', 'Marca');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,
                         CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('E1', 'P1', 'Camisa blanca', 'E', 'PRO', 'SIN', 'F1', 'SUB', 'MAR'),
       ('E1', 'P2', 'Gorra azul', 'E', 'PRO', 'SIN', 'F2', 'SUB', 'MAR');
INSERT INTO FA_RESUMENDIA_PR (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR,
                              CANTIDAD_ST, VALOR_NETO, COSTO_VENTA, CANTIDAD_DEVUELTA_ST, VALOR_DEVUELTO, COSTO_DEVUELTO)
VALUES ('E1', 'S1', '2024-03-05', 'FA', 'P1', 'V1', 10, 100, 60, 2, 20, 12),
       ('E1', 'S2', '2024-03-06', 'FA', 'P2', 'V1', 4, 40, 30, 0, 0, 0),
       ('E1', 'S1', '2024-04-06', 'FA', 'P2', 'V1', 50, 5000, 1, 0, 0, 0);
SET session_replication_role = replica;
INSERT INTO TMP_HOJA_CTRL_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, CODIGO_BODEGA, ESTADO_VENTA, TASA_DOLAR,
                               MNT_EFECTIVO, TOTAL_DET)
VALUES ('E1', 'S1', '2024-03-02', 'B1', 'A', 8, 95, 100), ('E1', 'S1', '2024-03-09', 'B1', 'P', 8, 0, 77),
       ('E1', 'S1', '2024-03-10', 'B1', 'A', 8, 50, 50), ('E1', 'S1', '2024-04-02', 'B1', 'A', 8, 1, 999);
-- Posted invoices of March for the commissions: V1 sells 100 net (112 with VAT) and 50.50 net
-- (56.56), dollars at 8; a cancelled one and an April one do not count.
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E1', 'V2', 'Dos');
INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE,
                            CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_DOLAR, ESTADO_FACTURA)
VALUES ('E1', 'S1', 'FC', 1, '2024-03-05', 1, 'V1', 'GTQ', 0.125, 'F'), ('E1', 'S1', 'FC', 2, '2024-03-06', 1, 'V1', 'GTQ', 0.125, 'F'),
       ('E1', 'S1', 'FC', 3, '2024-03-06', 1, 'V2', 'GTQ', 0.125, 'X'), ('E1', 'S1', 'FC', 4, '2024-04-06', 1, 'V2', 'GTQ', 0.125, 'F');
INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                            CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, VALOR_NETO, VALOR_TOTAL)
VALUES ('E1', 'S1', 'FC', 1, 'P1', 'UNI', 1, 1, 1, 100, 112), ('E1', 'S1', 'FC', 2, 'P1', 'UNI', 1, 1, 1, 50.50, 56.56),
       ('E1', 'S1', 'FC', 3, 'P1', 'UNI', 1, 1, 1, 900, 1008), ('E1', 'S1', 'FC', 4, 'P1', 'UNI', 1, 1, 1, 700, 784);
SET session_replication_role = origin;
)SQL";

// Common ground of the database tests: SetUp rebuilds company E1 with the same sales and clears
// the user's settings, so a test can rely on exact figures and first-time defaults whatever ran
// before it. The helpers open a window, imitate a user's choice in a list and read back the last
// printed preview.
class EstadisticasFA : public PruebaBD {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        // The base class goes first, before anything here touches the database.
        PruebaBD::SetUp();
        formaPrincipal() = &ventana;
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        // Windows store their choices on closing. Without this, a test that expects first-time
        // defaults would meet the rate, count or value kind left by an earlier one.
        Almacen_usuario()->clear();
        // CASCADE also empties the tables that reference companies and users, so one statement
        // removes what the previous test left. The user inserted bears the name of the test
        // database's administrator.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            QStringLiteral("TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
                           "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
                           "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)"
                           " VALUES ('%1', 'A', 'B', 1);")
                .arg(BaseDatosPrueba::instancia().administrador())));
        Superusuario_con_todos_los_derechos();
        // Loaded after the company exists, since its rows belong to E1. A failed assertion in
        // SetUp makes GoogleTest skip the test body, so no test runs on half the data.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QString::fromUtf8(DATOS)));
    }
    void TearDown() override
    {
        // The global pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        formaPrincipal() = nullptr;
        PruebaBD::TearDown();
    }
    // Switches the right to see costs for the users in the table. The update has no WHERE, which
    // is enough because SetUp leaves a single user. A failed ASSERT_TRUE returns from this helper,
    // not from the calling test.
    static void Costos(bool con)
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = %1").arg(con ? 1 : 0)));
    }
    // Creates the window, shows it and lets pending events run, so callers get it already loaded
    // and may overwrite its defaults. The tests close the window themselves and do not use the
    // pointer afterwards.
    template <class Forma>
    static Forma* Abre()
    {
        auto* f = new Forma;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the helper emits it
    // by hand. Without it, a window that reacts to the user's choice, such as copying the first
    // branch into the last, would not respond.
    static void Elige(QComboBox* lista, int entrada)
    {
        lista->setCurrentIndex(entrada);
        emit lista->activated(entrada);
    }
    // Returns an empty text when nothing was printed, so a later check fails with a message
    // instead of reading the last item of an empty list.
    static QString Vista()
    {
        return guion().vistasPrevias.isEmpty() ? QString() : Texto_pdf(guion().vistasPrevias.last());
    }
};

} // namespace

// Entries and selection of the margins per choice of the lists and boxes (branch entries: 0 S1,
// 1 S2, 2 No utilizar; families: 0 F1, 1 F2, 2 No utilizar).
TEST_F(EstadisticasFA, MargenEntradasYSeleccion)
{
    // One row sets the lists in the given order, then the product boxes, and names what must
    // follow: the two branch entries of the report and the conditions that stand between company
    // and period.
    struct Caso {
        const char* que;
        QList<std::pair<QString, int>> clics;
        QString productoI, productoF;
        QStringList sucursales;   // SUC_INI and SUC_FIN
        QString condiciones;      // between the company and the period
    };
    // Selections are compared as whole strings, so the run of blanks before the equals sign is
    // part of the expectation.
    const QString empresa = QStringLiteral("{FA_RESUMENDIA_PR.CODIGO_EMPRESA}        = 'E1'");
    const QString periodo = QStringLiteral(" And {FA_RESUMENDIA_PR.FECHA_RESUMEN} >= Date(2024,3,1)"
                                           " And {FA_RESUMENDIA_PR.FECHA_RESUMEN} <= Date(2024,3,31)");
    // A lone first choice becomes a closed range: branch entry 0 gives S1 to S1, and family entry
    // 1 gives F2 to F2. Products behave otherwise: P1 without a final product adds no condition.
    // Entry 2 of the final branch list drops the branch condition, although S1 was chosen first.
    const QList<Caso> casos = {
        {"nada elegido", {}, "", "", {"SUC_INI=''", "SUC_FIN=''"}, ""},
        {"una sucursal se copia a la final", {{"CODIGO_TIENDA", 0}}, "", "",
         {"SUC_INI='S1: Centro'", "SUC_FIN='S1: Centro'"},
         " And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} >= 'S1' And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} <= 'S1'"},
        {"rango de sucursales", {{"CODIGO_TIENDA", 0}, {"CODIGO_TIENDA_F", 1}}, "", "",
         {"SUC_INI='S1: Centro'", "SUC_FIN='S2: Norte'"},
         " And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} >= 'S1' And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} <= 'S2'"},
        {"no utilizar sucursales", {{"CODIGO_TIENDA", 0}, {"CODIGO_TIENDA_F", 2}}, "", "", {"SUC_INI=''", "SUC_FIN=''"}, ""},
        {"un producto solo no acota", {}, "P1", "", {"SUC_INI=''", "SUC_FIN=''"}, ""},
        {"productos y familias", {{"FAMILIAI", 1}}, "P1", "P2", {"SUC_INI=''", "SUC_FIN=''"},
         " And {IN_PRODUCTO.CODIGO_PRODUCTO} >='P1' And {IN_PRODUCTO.CODIGO_PRODUCTO} <='P2'"
         " And {IN_PRODUCTO.CODIGO_FAMILIA} >='F2' And {IN_PRODUCTO.CODIGO_FAMILIA} <='F2'"},
    };
    // Explains the SUPRIME_COSTO=True expected in each case below. The test that prints the
    // margins covers the report with costs.
    Costos(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        auto* f = Abre<pcrMARGEN_UTILIDAD>();
        f->fecha(QStringLiteral("FECHAI"))->setDate(QDate(2024, 3, 1));
        f->fecha(QStringLiteral("FECHAF"))->setDate(QDate(2024, 3, 31));
        // The clicks are replayed in order. In the range case the first click puts S1 in both
        // lists and the second moves the final one to S2; reversed, the copy could overwrite the
        // final branch.
        for (const auto& [lista, entrada] : c.clics)
            Elige(f->lista(lista), entrada);
        f->caja(QStringLiteral("PRODUCTOI"))->setText(c.productoI);
        f->caja(QStringLiteral("PRODUCTOF"))->setText(c.productoF);
        // The first three entries are the same for each case, and the branch entries follow.
        // QStringList equality also checks the order and that nothing else is sent.
        EXPECT_EQ(f->Formulas(), (QStringList{QStringLiteral("FINI=Date(2024,3,1)"), QStringLiteral("FFIN=Date(2024,3,31)"),
                                              QStringLiteral("SUPRIME_COSTO=True")}
                                  + c.sucursales));
        EXPECT_EQ(f->Seleccion(), empresa + c.condiciones + periodo);
        // Every choice prints, one product box alone included.
        guion().limpia();
        // The script was cleared just before, so the expected single preview belongs to this case
        // alone.
        f->botonImprimir()->trigger();
        QApplication::processEvents();
        EXPECT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        f->close();
    }
}

// A change of company: the margins reset their period to the server's month; the windows that read
// the company when they print keep theirs.
TEST_F(EstadisticasFA, CambioDeEmpresaPorVentana)
{
    // The table names the two date boxes of a window, which differ between windows, and whether a
    // refresh must keep what the user typed.
    struct Caso {
        const char* ventana;
        std::function<Forma_reporte*()> abre;
        QString inicial, final_;
        bool conserva;
    };
    const QList<Caso> casos = {
        {"pcrMARGEN_UTILIDAD", [] { return static_cast<Forma_reporte*>(Abre<pcrMARGEN_UTILIDAD>()); }, "FECHAI", "FECHAF", false},
        {"pcrDESCUADRES", [] { return static_cast<Forma_reporte*>(Abre<pcrDESCUADRES>()); }, "FEC_INI", "FEC_FIN", true},
        {"pcrCOMISION", [] { return static_cast<Forma_reporte*>(Abre<pcrCOMISION>()); }, "FEC_INI", "FEC_FIN", true},
        {"pcrDESGLOSE", [] { return static_cast<Forma_reporte*>(Abre<pcrDESGLOSE>()); }, "FEC_INI", "FEC_FIN", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        Forma_reporte* f = c.abre();
        f->fecha(c.inicial)->setDate(QDate(2024, 3, 1));
        f->fecha(c.final_)->setDate(QDate(2024, 3, 31));
        // The refresh is called directly, as for a change of company; the company itself stays E1.
        // What is tested is whether the window resets its dates.
        f->Refresh_data();
        // Compares two truth values: the date is still the one typed, and the window is one that
        // keeps it. For the margins both must be false, which holds because the server's current
        // month is not March 2024.
        EXPECT_EQ(f->fecha(c.inicial)->date() == QDate(2024, 3, 1), c.conserva);
        EXPECT_EQ(f->fecha(c.final_)->date() == QDate(2024, 3, 31), c.conserva);
        f->close();
        QApplication::processEvents();
    }
}

// The report: sold less returned per product; cost, margin and share only for a login with COS.
TEST_F(EstadisticasFA, MargenImpresoConYSinCostos)
{
    for (bool conCostos : {true, false}) {
        SCOPED_TRACE(conCostos ? "con COS" : "sin COS");
        // The right is set before the window opens, so both the window and the report it prints
        // see the same login.
        Costos(conCostos);
        guion().limpia();
        auto* f = Abre<pcrMARGEN_UTILIDAD>();
        f->fecha(QStringLiteral("FECHAI"))->setDate(QDate(2024, 3, 1));
        f->fecha(QStringLiteral("FECHAF"))->setDate(QDate(2024, 3, 31));
        f->botonImprimir()->trigger();
        QApplication::processEvents();
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(guion().titulosVistaPrevia.value(0), QStringLiteral("Margen de utilidades"));
        // Collapsing the white space makes the expected lines independent of the gaps the PDF
        // leaves between columns.
        const QString texto = Vista().simplified();
        // Returns are taken off: 10 sold less 2 returned is 8, and 100 less 20 is 80.00. The cap
        // below has no returns and keeps 4 and 40.00.
        EXPECT_TRUE(texto.contains(QStringLiteral("Camisa blanca 8.000 80.00"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Gorra azul 4.000 40.00"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("5,000.00"))) << "April is outside the period";
        // Comparing with the flag tests both directions in one line: the heading must be there
        // with the right and must be missing without it.
        EXPECT_EQ(texto.contains(QStringLiteral("Costo")), conCostos);
        // The figures are sales 80.00, cost 60 - 12 = 48.00, margin 80 - 48 = 32.00 and share 32 /
        // 80 = 40.00 percent.
        EXPECT_EQ(texto.contains(QStringLiteral("80.00 48.00 32.00 40.00")), conCostos) << texto.toStdString();
        // The list of report entries is shared by the program, so a leftover would reach the next
        // report printed.
        EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
        f->close();
    }
}

TEST_F(EstadisticasFA, DescuadresPorSucursal)
{
    auto* f = Abre<pcrDESCUADRES>();
    f->fecha(QStringLiteral("FEC_INI"))->setDate(QDate(2024, 3, 1));
    f->fecha(QStringLiteral("FEC_FIN"))->setDate(QDate(2024, 3, 31));
    // Month and day go without leading zeros, while the hours keep two digits. The end is set at
    // 23:59:59 so that the whole last day falls inside the period.
    EXPECT_EQ(f->Formulas(), (QStringList{QStringLiteral("_fechai=DateTime(2024,3,1,00,00,00)"),
                                          QStringLiteral("_fechaf=DateTime(2024,3,31,23,59,59)")}));
    // The selection restricts the company alone; the period travels in the two formulas above.
    EXPECT_EQ(f->Seleccion(), QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = 'E1'"));
    // Enter prints, as the button does.
    QTest::keyClick(f, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    const QString texto = Vista().simplified();
    // The day of March 2 has 95 in cash against a total of 100, hence -5.00.
    EXPECT_TRUE(texto.contains(QStringLiteral("Autorizado 95.00 100.00 -5.00"))) << texto.toStdString();
    // March 9 is pending with no cash entered, so its whole total of 77 shows as missing.
    EXPECT_TRUE(texto.contains(QStringLiteral("Pendiente sin desglose 0.00 77.00 -77.00"))) << texto.toStdString();
    // The sum is -5 - 77 = -82. The third March day balances at 50 against 50 and adds nothing.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total general -82.00"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("999.00"))) << "April is outside the period";
    f->close();
}

// Defaults and settings per caption; the six entries; the commission of each base and currency.
TEST_F(EstadisticasFA, ComisionPorBaseYMoneda)
{
    auto* f = Abre<pcrCOMISION>();
    auto* tasa = f->findChild<QLineEdit*>(QStringLiteral("COMISION"));
    auto* base = f->findChild<QComboBox*>(QStringLiteral("BASE"));
    auto* moneda = f->findChild<QComboBox*>(QStringLiteral("MONEDA"));
    // These defaults rely on the settings cleared in SetUp; the end of this test shows the rate
    // and the base returning with other values.
    EXPECT_EQ(tasa->text(), QStringLiteral("2.00"));
    EXPECT_EQ(base->currentText(), QStringLiteral("N: Venta neta"));
    EXPECT_EQ(moneda->currentText(), QStringLiteral("L: Moneda local"));
    EXPECT_EQ(f->Reporte(), QStringLiteral("FA_Comision_Resumen"));
    f->fecha(QStringLiteral("FEC_INI"))->setDate(QDate(2024, 3, 1));
    f->fecha(QStringLiteral("FEC_FIN"))->setDate(QDate(2024, 3, 31));
    // The rate goes out as a bare number and the letters of currency and base in quotes. The
    // entries are compared in order.
    EXPECT_EQ(f->Formulas(), (QStringList{QStringLiteral("_EMPRESA='E1'"), QStringLiteral("_FECHA_INI=Date(2024,3,1)"),
                                          QStringLiteral("_FECHA_FIN=Date(2024,3,31)"), QStringLiteral("_LOCAL_COMPARACION='L'"),
                                          QStringLiteral("_COMISION=2.00"), QStringLiteral("_BRUTA_NETA='N'")}));
    // The numbers are list positions: base 0 is gross and 1 is net; currency 1 is local and 0 the
    // comparison currency. The line is the salesperson, the sales and the commission as printed.
    struct Caso {
        int base, moneda;
        QString tasa, linea;
    };
    // Net 150.50 at 2 % = 3.01; gross with VAT 168.56 at 2 % = 3.37; in dollars 18.81 at 10 % = 1.88;
    // no rate is 0.
    for (const Caso& c : {Caso{1, 1, QStringLiteral("2.00"), QStringLiteral("V1: Uno 150.50 3.01")},
                          Caso{0, 1, QStringLiteral("2.00"), QStringLiteral("V1: Uno 168.56 3.37")},
                          Caso{1, 0, QStringLiteral("10"), QStringLiteral("V1: Uno 18.81 1.88")},
                          Caso{1, 1, QString(), QStringLiteral("V1: Uno 150.50 0.00")}}) {
        SCOPED_TRACE(c.linea.toStdString());
        guion().limpia();
        // The window stays open between cases, so each one sets the base, the currency and the
        // rate, leaving nothing from the case before.
        base->setCurrentIndex(c.base);
        // For the dollar case the expected base follows from the rate of 0.125 in the data: 150.50
        // * 0.125 = 18.8125, printed as 18.81, and 10 percent of it as 1.88.
        moneda->setCurrentIndex(c.moneda);
        tasa->setText(c.tasa);
        f->botonImprimir()->trigger();
        QApplication::processEvents();
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        const QString texto = Vista().simplified();
        EXPECT_TRUE(texto.contains(c.linea)) << texto.toStdString();
        // V2 has just two invoices, one cancelled in March and one posted in April, so the name
        // must not appear at all. If it does, either the state or the period is not being applied.
        EXPECT_FALSE(texto.contains(QStringLiteral("V2"))) << "cancelled and April invoices";
    }
    // The detail lists the documents.
    guion().limpia();
    // Ticking one radio button clears the other of its group, so the same window now prints the
    // detail. The rate is typed again because the last case left it empty.
    f->findChild<QRadioButton*>(QStringLiteral("optDETALLE"))->setChecked(true);
    tasa->setText(QStringLiteral("2.00"));
    f->botonImprimir()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Vista().simplified().contains(QStringLiteral("FC-1"))) << Vista().toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia.value(0), QStringLiteral("Comisiones sobre ventas"));
    // The rate and the base come back under the window's caption; the currency does not.
    tasa->setText(QStringLiteral("5.00"));
    base->setCurrentIndex(0);
    // The currency is moved off its default before closing; otherwise its return to local at the
    // end would prove nothing.
    moneda->setCurrentIndex(0);
    f->close();
    // Lets the closing finish, so that the settings are written before the second window reads
    // them.
    QApplication::processEvents();
    auto* otra = Abre<pcrCOMISION>();
    EXPECT_EQ(otra->findChild<QLineEdit*>(QStringLiteral("COMISION"))->text(), QStringLiteral("5.00"));
    EXPECT_EQ(otra->findChild<QComboBox*>(QStringLiteral("BASE"))->currentText(), QStringLiteral("B: Venta bruta (valores con IVA)"));
    EXPECT_EQ(otra->findChild<QComboBox*>(QStringLiteral("MONEDA"))->currentText(), QStringLiteral("L: Moneda local"));
    otra->close();
}

// A report routine that fails (here on a count the server refuses) prints nothing and leaves no
// entry for the next report.
TEST_F(EstadisticasFA, RutinaFallidaVaciaLosParametros)
{
    // The printing step is called without a window, because the windows would not send such
    // entries. The count of 99999999999 is beyond 2,147,483,647, the largest 32-bit integer, which
    // makes the routine fail on the server.
    Forma_reporte::Imprime_filas({QStringLiteral("_Inluye_NA=1"), QStringLiteral("_Compara=True"),
                                  QStringLiteral("EMPRESA='E1'"), QStringLiteral("FINI=Date(2024,3,1)"),
                                  QStringLiteral("FFIN=Date(2024,3,31)"), QStringLiteral("REGISTROS=99999999999")},
                                 QStringLiteral("FA_Existencia_venta"), QString(), QStringLiteral("Resumen"));
    // Exactly one message is expected: a failure must be reported, and not twice.
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The entries were handed over before the routine ran, so the failure path has to empty the
    // shared list too.
    EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
}

} // namespace prueba_Estadisticas_FA

namespace prueba_Estadisticas_FA {
namespace {

// A window of a mode as the main window opens it, over March and April 2024.
template <class Forma>
Forma* Abre_modo(int modo)
{
    // The constructor takes its mode from the value stack, so the mode must be pushed before the
    // window is created.
    Apila_valor(modo);
    auto* f = new Forma;
    f->show();
    QApplication::processEvents();
    // Set after the window has loaded, since loading puts its own default dates in the boxes.
    // Going on to April brings in the sale of 5,000 that the March tests leave out.
    f->fecha(QStringLiteral("FEC_INI"))->setDate(QDate(2024, 3, 1));
    f->fecha(QStringLiteral("FEC_FIN"))->setDate(QDate(2024, 4, 30));
    return f;
}

pcrVENTA_SF* Abre_venta_sf(int modo)
{
    return Abre_modo<pcrVENTA_SF>(modo);
}

// Collects the texts of a list in order, so a test can compare the whole list at once or count how
// often an entry occurs.
QStringList Items(const QComboBox* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

} // namespace

// The routine's values per mode and comparison: branches as a range (the final one untrimmed),
// families and brands in one branch or all; only the volume leaves the empty months out.
TEST_F(EstadisticasFA, VentaSFValoresPorModoYComparacion)
{
    // The expected values cover positions 1 to 6 of the nine. The company at 0 and the dates at 7
    // and 8 are the same in each case and are checked separately.
    struct Caso {
        int modo;
        const char* opcion;
        int tienda;                // CODIGO_TIENDA's entry chosen, -1 to keep the default
        QList<QVariant> valores;   // from the type to the value kind
        QString reporte;
        QString titulo;
    };
    const QVariant nulo;
    // Branches default to the full range S1 to S2 and leave the filter pair Null. Families over
    // the whole company leave the branch pair Null instead. Brands in a single branch bind that
    // branch twice, S1 and S1.
    const QList<Caso> casos = {
        {1, "optTIENDAS", -1, {1, "S1", "S2", nulo, nulo, "L"}, "FA_Venta_SF", "Volumen de venta por: sucursal/familia/marca"},
        {2, "optFAMILIAS", -1, {2, nulo, nulo, "F1", "F2", "L"}, "FA_Venta_Evolucion",
         "Evolución de venta por: sucursal/familia/marca"},
        {3, "optMARCAS", 0, {3, "S1", "S1", "MAR", "MAR", "L"}, "FA_Venta_Comparativo",
         "Comparativo de venta entre: sucursales/familias/marcas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcion);
        auto* f = Abre_venta_sf(c.modo);
        EXPECT_EQ(f->Reporte(), c.reporte);
        // No designed caption: a blank, the mode's title, a blank and the window's name.
        EXPECT_EQ(f->windowTitle(), QLatin1Char(' ') + c.titulo + QStringLiteral(" (pcrVENTA_SF)"));
        // The comparison is switched before the branch is chosen, because switching selects the
        // entry for the whole company and would undo an earlier choice.
        f->findChild<QRadioButton*>(QLatin1String(c.opcion))->setChecked(true);
        if (c.tienda >= 0)
            f->findChild<QComboBox*>(QStringLiteral("CODIGO_TIENDA"))->setCurrentIndex(c.tienda);
        QList<QVariant> valores = f->Valores();
        // Stops the test if the count is wrong, before the positions below are read.
        ASSERT_EQ(valores.size(), 9);
        EXPECT_EQ(valores.at(0).toString(), QStringLiteral("E1"));
        EXPECT_EQ(valores.at(7).toDate(), QDate(2024, 3, 1));
        EXPECT_EQ(valores.at(8).toDate(), QDate(2024, 4, 30));
        for (int i = 0; i < c.valores.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const QVariant v = valores.at(i + 1);
            // Null is checked apart from the text, because a Null variant and an empty string both
            // turn into an empty text, yet a routine treats them differently.
            EXPECT_EQ(v.isNull(), c.valores.at(i).isNull());
            if (!c.valores.at(i).isNull())
                EXPECT_EQ(v.toString().trimmed(), c.valores.at(i).toString());
        }
        // The same values are the report's entries; only the volume leaves the empty months out.
        const QStringList formulas = f->Formulas_filas();
        // Nine entries for the values plus COMPLETA, which says whether months without sales are
        // filled in. It is N in the volume mode and S in the other two.
        ASSERT_EQ(formulas.size(), 10);
        EXPECT_EQ(formulas.at(0), QStringLiteral("EMPRESA='E1'"));
        EXPECT_EQ(formulas.at(7), QStringLiteral("FINI=Date(2024,3,1)"));
        EXPECT_EQ(formulas.at(9), c.modo == 1 ? QStringLiteral("COMPLETA='N'") : QStringLiteral("COMPLETA='S'"));
        f->close();
    }
}

// Switching the comparison: the all-branches entry comes once, selected, with families and brands,
// and leaves with branches; the final branch is shown only for branches.
TEST_F(EstadisticasFA, VentaSFCambioDeComparacion)
{
    auto* f = Abre_venta_sf(1);
    auto* tienda = f->findChild<QComboBox*>(QStringLiteral("CODIGO_TIENDA"));
    auto* tiendaF = f->findChild<QComboBox*>(QStringLiteral("CODIGO_TIENDA_F"));
    auto* filtroI = f->findChild<QComboBox*>(QStringLiteral("FILTRO_INI"));
    auto* filtroF = f->findChild<QComboBox*>(QStringLiteral("FILTRO_FIN"));
    const QString todas = QStringLiteral("     : Todas las sucursales");
    // With branches compared, the list holds S1 and S2 and no entry for the whole company. The
    // range opens on its first and last branch, and the family or brand filters are disabled.
    EXPECT_EQ(tienda->count(), 2);
    EXPECT_EQ(tienda->currentIndex(), 0);
    EXPECT_EQ(tiendaF->currentIndex(), 1);
    EXPECT_FALSE(filtroI->isEnabled());
    // Families come round twice on purpose: if a switch added the entry for the whole company
    // without checking for it, the count would grow beyond one.
    for (const char* opcion : {"optFAMILIAS", "optMARCAS", "optFAMILIAS"}) {
        SCOPED_TRACE(opcion);
        f->findChild<QRadioButton*>(QLatin1String(opcion))->setChecked(true);
        EXPECT_EQ(Items(tienda).count(todas), 1);
        EXPECT_EQ(tienda->currentText(), todas);
        EXPECT_FALSE(tiendaF->isVisible());
        EXPECT_TRUE(filtroI->isEnabled());
        // The filter opens on its full range, from the first entry to the last, so a print without
        // further choices leaves no family or brand out.
        EXPECT_EQ(filtroI->currentIndex(), 0);
        EXPECT_EQ(filtroF->currentIndex(), filtroF->count() - 1);
    }
    // The loop ended on families, so the list must hold these two alone, with no brand left from
    // the step before.
    EXPECT_EQ(Items(filtroI), (QStringList{QStringLiteral("F1: Camisas"), QStringLiteral("F2: Gorras")}));
    f->findChild<QRadioButton*>(QStringLiteral("optTIENDAS"))->setChecked(true);
    EXPECT_FALSE(Items(tienda).contains(todas));
    EXPECT_EQ(tienda->currentIndex(), 0);
    EXPECT_TRUE(tiendaF->isVisible());
    EXPECT_EQ(tiendaF->currentIndex(), 1);
    // Back on branches the filters lose their selection as well as being disabled, so no family or
    // brand stays chosen behind a disabled list.
    EXPECT_EQ(filtroI->currentIndex(), -1);
    EXPECT_FALSE(filtroI->isEnabled());
    f->close();
}

// The value kind comes back per mode's caption, "L" the first time.
TEST_F(EstadisticasFA, VentaSFValorPorModo)
{
    auto* f = Abre_venta_sf(1);
    EXPECT_EQ(f->Valor_consulta(false), QStringLiteral("L"));
    // Units are chosen because they differ from the default L; the change is stored when the
    // window closes.
    f->findChild<QRadioButton*>(QStringLiteral("optUNIDADES"))->setChecked(true);
    f->close();
    QApplication::processEvents();
    // Mode 2 has another caption, hence another place for its settings, and still shows the
    // default. Reopening mode 1 then brings back U.
    auto* otra = Abre_venta_sf(2);
    EXPECT_EQ(otra->Valor_consulta(false), QStringLiteral("L"));
    otra->close();
    auto* misma = Abre_venta_sf(1);
    EXPECT_EQ(misma->Valor_consulta(false), QStringLiteral("U"));
    misma->close();
}

// The value option a stored letter brings back: "U" units, "L" base amounts, any other text the
// comparison amounts.
TEST_F(EstadisticasFA, ValorGuardadoPorLetra)
{
    // Settings are filed under the window's caption, so this text must match it to the character,
    // the leading blank included. A different spelling would store the letter where the window
    // does not look.
    const QString seccion = QStringLiteral(" Volumen de venta por: sucursal/familia/marca (pcrVENTA_SF)");
    // The comparison is case-sensitive: a small u is not units and falls to C, as the unknown X
    // does.
    const QList<std::pair<QString, QString>> casos = {{"U", "U"}, {"L", "L"}, {"C", "C"}, {"X", "C"}, {"u", "C"}};
    for (const auto& [guardada, letra] : casos) {
        SCOPED_TRACE(guardada.toStdString());
        // Written before the window opens, since loading is when the stored letter is read. Each
        // case overwrites the one before.
        Graba_config(seccion, QStringLiteral("VALOR"), guardada);
        auto* f = Abre_venta_sf(1);
        EXPECT_EQ(f->Valor_consulta(false), letra);
        f->close();
        QApplication::processEvents();
    }
}

} // namespace prueba_Estadisticas_FA

namespace prueba_Estadisticas_FA {

// The currency list starts on the company's base currency, and on none when the company has none:
// the routine then gets Null and the reports "_moneda=Null".
TEST_F(EstadisticasFA, DesgloseMonedaBase)
{
    // The currencies stay the same in both cases; what varies is whether the company's parameters
    // name one of them as its base.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
        " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1), ('E1', 'USD', 'Dólar', '$', 8);")));
    struct Caso {
        const char* base;   // MONEDA_BASE, empty: no parameters row
        QString elegida;
    };
    // The first case takes USD as the base, which is the second currency inserted, so a list that
    // just opened on its first entry, GTQ, would fail.
    for (const Caso& c : {Caso{"USD", QStringLiteral("USD: Dólar")}, Caso{"", QString()}}) {
        SCOPED_TRACE(c.base);
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            QStringLiteral("DELETE FROM GN_PARAMETRO WHERE CODIGO_EMPRESA = 'E1';")
            + (*c.base ? QStringLiteral("INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR)"
                                        " VALUES ('E1', '%1', 'USD');").arg(QLatin1String(c.base))
                       : QString())));
        auto* f = Abre<pcrDESGLOSE>();
        // A list without a selection gives an empty text, which is what the second case expects.
        EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("MONEDA"))->currentText(), c.elegida);
        EXPECT_EQ(f->Valores().at(2).isNull(), c.elegida.isEmpty());
        // A chosen currency is quoted whole, as in 'USD: Dólar'. With none chosen the word Null
        // goes without quotes, so it is not taken for a text.
        EXPECT_EQ(f->Param_Reporte(1).value(1),
                  QStringLiteral("_moneda=") + (c.elegida.isEmpty() ? QStringLiteral("Null") : QLatin1Char('\'') + c.elegida + QLatin1Char('\'')));
        f->close();
        QApplication::processEvents();
    }
}

// The payment breakdown of FC-1 (50 cash, 62 by card) and the card used, masked; the two reports'
// entries (the currency whole for the breakdown, its code for the cards; Null without a branch);
// without the card box only the breakdown.
TEST_F(EstadisticasFA, DesgloseYTarjetas)
{
    // The replica role switches off ordinary triggers and foreign key checks in PostgreSQL, which
    // allows a card row without the rest of its records; origin restores them. The amounts agree:
    // 50 in cash and 62 by card make the invoice's 112.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
        " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1), ('E1', 'USD', 'Dólar', '$', 8);"
        "SET session_replication_role = replica;"
        "UPDATE FA_FACTURA_ENC SET MONTO_EFECTIVO = 50, MONTO_TC = 62, MONTO_TOTAL = 112 WHERE NUMERO_FACTURA = 1;"
        "INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, SECUENCIA_TC, NUMERO_TC,"
        " NUMERO_AUTORIZACION, MONTO_TC) VALUES ('E1', 'S1', 'FC', 1, 1, '4111222233334444', 777, 62);"
        "SET session_replication_role = origin;")));
    auto* f = Abre<pcrDESGLOSE>();
    // The period opens on a single day, and the card report is asked for by default.
    EXPECT_EQ(f->fecha(QStringLiteral("FEC_INI"))->date(), f->fecha(QStringLiteral("FEC_FIN"))->date());
    EXPECT_TRUE(f->casilla(QStringLiteral("TCREDITO"))->isChecked());
    f->findChild<QComboBox*>(QStringLiteral("MONEDA"))->setCurrentIndex(0);
    f->fecha(QStringLiteral("FEC_INI"))->setDate(QDate(2024, 3, 1));
    f->fecha(QStringLiteral("FEC_FIN"))->setDate(QDate(2024, 3, 31));
    const QStringList breakdown = f->Param_Reporte(1);
    ASSERT_EQ(breakdown.size(), 2);
    // The user depends on the login of the test database, so only the form of this entry is
    // checked.
    EXPECT_TRUE(breakdown.at(0).startsWith(QStringLiteral("_user='")));
    EXPECT_EQ(breakdown.at(1), QStringLiteral("_moneda='GTQ: Quetzal'"));
    // The user entry is skipped. The last day runs to 23:59:59 here, and the branch is Null
    // because none was chosen.
    EXPECT_EQ(f->Param_Reporte(0).mid(1), (QStringList{QStringLiteral("_moneda='GTQ'"), QStringLiteral("_FINI=Date(2024,3,1)"),
                                                      QStringLiteral("_FFIN=DateTime(2024,3,31,23,59,59)"),
                                                      QStringLiteral("_empresa='E1'"), QStringLiteral("_sucursal=Null")}));
    EXPECT_TRUE(f->Valores().at(1).isNull());
    f->botonImprimir()->trigger();
    QApplication::processEvents();
    // One press of the button prints two reports, and the order of the previews is relied on
    // below: breakdown first, cards second.
    ASSERT_EQ(guion().vistasPrevias.size(), 2) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia, (QStringList{QStringLiteral("Desglose de formas de pago"),
                                                       QStringLiteral("Tarjetas de crédito/débito utilizadas")}));
    const QString desglose = Texto_pdf(guion().vistasPrevias.at(0)).simplified();
    EXPECT_TRUE(desglose.contains(QStringLiteral("GTQ: Quetzal"))) << desglose.toStdString();
    EXPECT_TRUE(desglose.contains(QStringLiteral("Efectivo 50.00"))) << desglose.toStdString();
    EXPECT_TRUE(desglose.contains(QStringLiteral("62.00"))) << desglose.toStdString();
    const QString tarjetas = Texto_pdf(guion().vistasPrevias.at(1)).simplified();
    EXPECT_TRUE(tarjetas.contains(QStringLiteral("FC-1"))) << tarjetas.toStdString();
    // Twelve of the sixteen digits are replaced and the last four remain. The next check makes
    // sure the first four do not turn up anywhere else in the report.
    EXPECT_TRUE(tarjetas.contains(QStringLiteral("************4444"))) << tarjetas.toStdString();
    EXPECT_FALSE(tarjetas.contains(QStringLiteral("4111"))) << tarjetas.toStdString();
    EXPECT_TRUE(tarjetas.contains(QStringLiteral("Total general 62.00"))) << tarjetas.toStdString();

    guion().limpia();
    // Without the box the same button must give one preview. The script was cleared just above, so
    // the two earlier previews do not count.
    f->casilla(QStringLiteral("TCREDITO"))->setChecked(false);
    f->botonImprimir()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(guion().vistasPrevias.size(), 1);
    f->close();
}

} // namespace prueba_Estadisticas_FA

namespace prueba_Estadisticas_FA {
namespace {

pcrVENTA_FP* Abre_venta_fp(int modo)
{
    return Abre_modo<pcrVENTA_FP>(modo);
}

} // namespace

// The routine's values per mode: the branch (all of them Null), the family range, the value kind,
// Top N in mode 2 (empty Null), families without sales and the stock's kind in mode 3.
TEST_F(EstadisticasFA, VentaFPValoresPorModo)
{
    // A case fills in controls that its mode does not use as well, so that a hidden count or stock
    // box finding its way into the values would show up.
    struct Caso {
        int modo;
        int tienda;               // CODIGO_TIENDA's entry chosen (0 all branches)
        const char* regs;         // REGS's text (mode 2)
        bool existencia;          // EXISTENCIA ticked (mode 3)
        const char* valor;        // the value option chosen
        QList<QVariant> valores;  // after the two dates
        QString nombres;          // the report's entries of the values
        QString reporte;
        QString titulo;
    };
    const QVariant nulo;
    // Mode 1 sends the value kind and the family range. Mode 2 adds the count, with an emptied box
    // as Null, not 0. Mode 3 puts the unsold flag first and the stock's kind last: the value
    // letter again (C for C) when the box is ticked, Null when it is not.
    const QList<Caso> casos = {
        {1, 0, "7", true, "optMONTOS", {"L", "F1", "F2"}, "EMPRESA SUCURSAL FINI FFIN VALOR FAMILIAI FAMILIAF", "FA_Venta_Genero",
         "Ventas por familia - género"},
        {2, 1, "3", true, "optUNIDADES", {"U", "F1", "F2", 3}, "EMPRESA SUCURSAL FINI FFIN VALOR FAMILIAI FAMILIAF TOP_N", "FA_Venta_Mejores",
         "Productos mejor vendidos por familia"},
        {2, 0, "", true, "optMONTOS", {"L", "F1", "F2", nulo}, "EMPRESA SUCURSAL FINI FFIN VALOR FAMILIAI FAMILIAF TOP_N", "FA_Venta_Mejores",
         "Productos mejor vendidos por familia"},
        {3, 2, "7", true, "optMONTO_COMPARA", {1, "C", "F1", "F2", "C"}, "EMPRESA SUCURSAL FINI FFIN SIN_VENTA VALOR FAMILIAI FAMILIAF EXISTENCIA",
         "FA_Existencia_venta", "Existencia y ventas por familia - género"},
        {3, 0, "7", false, "optMONTOS", {1, "L", "F1", "F2", nulo}, "EMPRESA SUCURSAL FINI FFIN SIN_VENTA VALOR FAMILIAI FAMILIAF EXISTENCIA",
         "FA_Existencia_venta", "Existencia y ventas por familia - género"},
    };
    // The position in this list is the entry chosen in the window: 0 is the whole company and
    // binds Null, 1 and 2 are the branches.
    const QList<QVariant> tiendas{nulo, "S1", "S2"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + c.valor);
        auto* f = Abre_venta_fp(c.modo);
        EXPECT_EQ(f->Reporte(), c.reporte);
        EXPECT_EQ(f->windowTitle(), QLatin1Char(' ') + c.titulo + QStringLiteral(" (pcrVENTA_FP)"));
        // The count box exists in each mode but is visible in mode 2 alone, and the frame of other
        // options in mode 3 alone.
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("REGS"))->isVisible(), c.modo == 2);
        EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("frmOTRA_OPC"))->isVisible(), c.modo == 3);
        auto* tienda = f->findChild<QComboBox*>(QStringLiteral("CODIGO_TIENDA"));
        EXPECT_EQ(tienda->itemText(0), QStringLiteral("     : Todas las sucursales"));
        tienda->setCurrentIndex(c.tienda);
        f->findChild<QLineEdit*>(QStringLiteral("REGS"))->setText(QLatin1String(c.regs));
        f->findChild<QCheckBox*>(QStringLiteral("EXISTENCIA"))->setChecked(c.existencia);
        f->findChild<QRadioButton*>(QLatin1String(c.valor))->setChecked(true);
        const QList<QVariant> valores = f->Valores();
        // The four leading values are company, branch and the two dates; the rest depend on the
        // mode.
        ASSERT_EQ(valores.size(), 4 + c.valores.size());
        EXPECT_EQ(valores.at(0).toString(), QStringLiteral("E1"));
        EXPECT_EQ(valores.at(1).isNull(), tiendas.at(c.tienda).isNull());
        EXPECT_EQ(valores.at(1).toString(), tiendas.at(c.tienda).toString());
        EXPECT_EQ(valores.at(2).toDate(), QDate(2024, 3, 1));
        EXPECT_EQ(valores.at(3).toDate(), QDate(2024, 4, 30));
        for (int i = 0; i < c.valores.size(); ++i) {
            SCOPED_TRACE(i + 5);
            EXPECT_EQ(valores.at(i + 4).isNull(), c.valores.at(i).isNull());
            EXPECT_EQ(valores.at(i + 4).toString(), c.valores.at(i).toString());
        }
        const QStringList entradas = f->Formulas_filas();
        // Keeps the part before the equals sign, so the names and their order can be compared as
        // one line with the expected text.
        QStringList nombres;
        for (const QString& e : entradas)
            nombres << e.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(nombres.join(QLatin1Char(' ')), c.nombres);
        // The same branch as a report entry: Null without quotes for the whole company, otherwise
        // its code in quotes, as in 'S2' for entry 2.
        EXPECT_EQ(entradas.value(1), QStringLiteral("SUCURSAL=") + (c.tienda == 0 ? QStringLiteral("Null")
                                                                                : QStringLiteral("'S%1'").arg(c.tienda)));
        EXPECT_EQ(entradas.value(3), QStringLiteral("FFIN=Date(2024,4,30)"));
        // The std::string makes this a comparison of the letters; two plain char pointers would be
        // compared by address.
        const QString compara = c.valor == std::string("optMONTO_COMPARA") ? QStringLiteral("True") : QStringLiteral("False");
        // Mode 3 alone has formulas of its own. The first is 0 because the box for the
        // not-applicable gender starts unticked and no case ticks it.
        const QStringList formulas = c.modo == 3 ? QStringList{QStringLiteral("_Inluye_NA=0"), QStringLiteral("_Compara=") + compara}
                                                 : QStringList{};
        EXPECT_EQ(f->Formulas(), formulas);
        f->close();
    }
}

// A new window per open, each of its mode; Top N and the value kind come back per mode's caption
// (7 and "L" the first time, an emptied Top N empty), the stock boxes per mode title.
TEST_F(EstadisticasFA, VentaFPAjustesPorModo)
{
    // Two windows of the same mode are open at once and must be separate objects, not one window
    // shown twice.
    auto* f = Abre_venta_fp(2);
    auto* g = Abre_venta_fp(2);
    EXPECT_NE(f, g);
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("REGS"))->text(), QStringLiteral("7"));
    EXPECT_EQ(f->Valor_consulta(false), QStringLiteral("L"));
    // Closed before the other is changed. Both store under the same caption, so the last one to
    // close decides what the next window finds.
    g->close();
    f->findChild<QLineEdit*>(QStringLiteral("REGS"))->clear();
    f->findChild<QRadioButton*>(QStringLiteral("optUNIDADES"))->setChecked(true);
    f->close();
    QApplication::processEvents();
    auto* misma = Abre_venta_fp(2);
    // An emptied count is stored as empty and comes back so; the default of 7 applies when nothing
    // has been stored yet.
    EXPECT_EQ(misma->findChild<QLineEdit*>(QStringLiteral("REGS"))->text(), QString());
    EXPECT_EQ(misma->Valor_consulta(false), QStringLiteral("U"));
    misma->close();
    auto* existencia = Abre_venta_fp(3);
    EXPECT_TRUE(existencia->findChild<QCheckBox*>(QStringLiteral("EXISTENCIA"))->isChecked());
    EXPECT_FALSE(existencia->findChild<QCheckBox*>(QStringLiteral("NO_APLICA"))->isChecked());
    EXPECT_TRUE(existencia->findChild<QCheckBox*>(QStringLiteral("MOVS"))->isChecked());
    // The emptied count of mode 2 does not reach mode 3, whose settings lie under its own caption.
    EXPECT_EQ(existencia->findChild<QLineEdit*>(QStringLiteral("REGS"))->text(), QStringLiteral("7"));
    existencia->findChild<QCheckBox*>(QStringLiteral("EXISTENCIA"))->setChecked(false);
    existencia->findChild<QCheckBox*>(QStringLiteral("NO_APLICA"))->setChecked(true);
    // All three boxes are flipped, but MOVS is expected ticked again below: unlike the other two,
    // its state does not survive closing.
    existencia->findChild<QCheckBox*>(QStringLiteral("MOVS"))->setChecked(false);
    existencia->close();
    QApplication::processEvents();
    auto* otra = Abre_venta_fp(3);
    EXPECT_FALSE(otra->findChild<QCheckBox*>(QStringLiteral("EXISTENCIA"))->isChecked());
    EXPECT_TRUE(otra->findChild<QCheckBox*>(QStringLiteral("NO_APLICA"))->isChecked());
    EXPECT_TRUE(otra->findChild<QCheckBox*>(QStringLiteral("MOVS"))->isChecked());
    otra->close();
}

// Charts only where the tool is a chart: volumes, evolution, comparison and best sellers.
TEST(EstadisticasReportes, GraficasSoloDondeLaHerramientaLoEs)
{
    // Needs no database or window, hence a plain TEST. The list pairs a report with whether its
    // definition holds a chart, so a chart added to a plain listing fails as surely as one
    // removed.
    const QList<std::pair<const char*, bool>> casos = {
        {"FA_Venta_SF", true},           {"FA_Venta_Evolucion", true},   {"FA_Venta_Comparativo", true},
        {"FA_Venta_Mejores", true},      {"FA_Venta_Genero", false},     {"FA_Existencia_venta", false},
        {"FA_Resumen_venta", false},     {"FA_Venta_Margen", false},     {"FA_Descuadre_Venta", false},
        {"FA_Comision_Resumen", false},  {"FA_Comision_Detalle", false}, {"FA_Venta_Desglose", false},
        {"FA_Voucher", false}};
    for (const auto& [reporte, grafica] : casos) {
        QFile archivo(qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/") + QLatin1String(reporte)
                      + QStringLiteral(".rpt"));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << reporte;
        // Searches the raw bytes of the definition for an opening chart element; the bracket keeps
        // the word in ordinary text from counting.
        EXPECT_EQ(archivo.readAll().contains("<grafica"), grafica) << reporte;
    }
}

// Each mode of the two sales windows prints its report of this run's rows, with the period the
// window asked for. By family: the families' totals and share (March's 80 and 40 less returns,
// April's 5 000), by month, and between the families. By family and gender: each family's best
// sellers ranked, stock and sales (no stock kept here; the not-applicable gender hidden unless asked).
TEST_F(EstadisticasFA, VentasImpresasPorModo)
{
    struct Caso {
        const char* ventana;
        int modo;
        QStringList lineas;
    };
    // Gorras sum 40 in March and 5,000 in April, 5,040 in all. The shares are 80 / 5,120 = 1.56
    // percent and 5,040 / 5,120 = 98.44 percent. The evolution prints April as 0.00 for Camisas
    // because that mode keeps months without sales, and March alone adds up to 80 + 40 = 120.
    const QList<Caso> casos = {
        {"SF", 1, {"FAMILIA", "F1: Camisas 80.00 1.56", "F2: Gorras 5,040.00 98.44", "Total general 5,120.00 100.00"}},
        {"SF", 2, {"FAMILIA", "F1: Camisas", "2024-03 80.00", "2024-04 0.00", "F2: Gorras", "2024-04 5,000.00", "Total 5,040.00"}},
        {"SF", 3, {"FAMILIA", "2024-03", "F1: Camisas 80.00", "F2: Gorras 40.00", "Total del mes 120.00", "Total general 5,120.00"}},
        {"FP", 1, {"Familia Masculino Femenino Unisex N/Aplica Total", "F1: Camisas 0.00 0.00 0.00 80.00 80.00",
                   "F2: Gorras 0.00 0.00 0.00 5,040.00 5,040.00", "Total general 0.00 0.00 0.00 5,120.00 5,120.00"}},
        {"FP", 2, {"Familia F1: Camisas", "1 P1 Camisa blanca 80.00", "Total de la familia 80.00", "Familia F2: Gorras",
                   "1 P2 Gorra azul 5,040.00", "Total general 5,120.00"}},
        {"FP", 3, {"Familia Masculino Femenino Unisex Total Ventas", "F1: Camisas 0.00 0.00 0.00 80.00",
                   "Total 0.00 0.00 0.00 5,120.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ventana) + " " + std::to_string(c.modo));
        guion().limpia();
        Forma_reporte* f = nullptr;
        if (QLatin1String(c.ventana) == QLatin1String("SF")) {
            f = Abre_venta_sf(c.modo);
            // This window opens comparing branches, so families have to be chosen to get the lines
            // expected here.
            f->findChild<QRadioButton*>(QStringLiteral("optFAMILIAS"))->setChecked(true);
        } else {
            f = Abre_venta_fp(c.modo);
        }
        f->botonImprimir()->trigger();
        QApplication::processEvents();
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        const QString texto = Vista().simplified();
        for (const QString& l : c.lineas)
            EXPECT_TRUE(texto.contains(l)) << l.toStdString() << "\n" << texto.toStdString();
        // Stops on an empty period, because any text contains the empty string and the check below
        // would pass without proving anything.
        ASSERT_FALSE(f->Periodo().isEmpty());
        // Built from the text of the date boxes, so the test does not depend on the date format of
        // the machine. The report must then show the same sentence.
        EXPECT_EQ(f->Periodo(), QStringLiteral("Del ") + f->fecha(QStringLiteral("FEC_INI"))->text() + QStringLiteral(" al ")
                                    + f->fecha(QStringLiteral("FEC_FIN"))->text());
        EXPECT_TRUE(texto.contains(f->Periodo())) << texto.toStdString();
        f->close();
    }
}

} // namespace prueba_Estadisticas_FA

namespace prueba_Estadisticas_FA {
namespace {

// The rows of a grid, each its cells joined by "|".
QStringList Filas(const Grid* g)
{
    // Rows and cells of the grid are counted from 1. Button columns are left out, so a product row
    // reads as product and figure.
    QStringList filas;
    for (int f = 1; f <= g->filas(); ++f) {
        QStringList celdas;
        for (int c = 1; c <= g->columnas(); ++c)
            if (g->modelo()->columna(c).tipo != ModeloGrid::Boton)
                celdas << g->texto(c, f);
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// Here the columns count from 0, because the captions come from the Qt model and not from the
// grid's own cell methods. Caption 1 is therefore the second column.
QStringList Titulos(const Grid* g)
{
    QStringList titulos;
    for (int c = 0; c < g->columnas(); ++c)
        titulos << g->modelo()->headerData(c, Qt::Horizontal).toString();
    return titulos;
}

// Opens without a pushed mode, as this window has just one form, and narrows the period to March,
// which keeps the April sale out of the expected figures.
pcrRESUMEN_VTA* Abre_resumen()
{
    auto* f = new pcrRESUMEN_VTA;
    f->show();
    QApplication::processEvents();
    f->fecha(QStringLiteral("FEC_INI"))->setDate(QDate(2024, 3, 1));
    f->fecha(QStringLiteral("FEC_FIN"))->setDate(QDate(2024, 3, 31));
    return f;
}

} // namespace

// The summary's three grids per branch, value kind, count and families without sales (March: P1 of
// F1 sold 8 for 80 at S1, P2 of F2 4 for 40 at S2; no gender given, so all N/Aplica); captions and
// decimals follow the kind; the branch's code is bound trimmed, all branches as Null.
TEST_F(EstadisticasFA, ResumenConsultaPorCaso)
{
    // The symbols are stored with blanks on purpose: "Q " must appear trimmed as (Q), and the
    // blank dollar symbol as empty brackets.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
        " VALUES ('E1', 'GTQ', 'Quetzal', 'Q ', 1), ('E1', 'USD', 'Dólar', ' ', 8);"
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E1', 'GTQ', 'USD');")));
    // One row holds what the user sets and what the three grids must then show, with cells joined
    // as Filas does.
    struct Caso {
        const char* que;
        int tienda;          // 0 all, 1 S1, 2 S2
        const char* valor;
        const char* regs;
        bool movs;
        QString titulo2;     // the family grid's second caption
        QString cifra;       // the product grids' figure caption
        QStringList familias, mejores, peores;
    };
    // The least sold run from the smallest figure up, the reverse of the best sellers. With a
    // count of 1, each product grid keeps one row. In S2 without unsold products, P2 is both the
    // best and the least sold. A count of 0 leaves both product grids empty, since only an empty
    // count is replaced by 10.
    const QList<Caso> casos = {
        {"montos, todas", 0, "optMONTOS", "10", true, "Masculino (Q)", "Monto vta.",
         {"F1: Camisas|0.00|0.00|0.00|80.00|80.00", "F2: Gorras|0.00|0.00|0.00|40.00|40.00"},
         {"P1: Camisa blanca|80.00", "P2: Gorra azul|40.00"}, {"P2: Gorra azul|40.00", "P1: Camisa blanca|80.00"}},
        {"unidades, uno", 0, "optUNIDADES", "1", true, "Masculino", "Unidades",
         {"F1: Camisas|0|0|0|8|8", "F2: Gorras|0|0|0|4|4"}, {"P1: Camisa blanca|8"}, {"P2: Gorra azul|4"}},
        {"una sucursal con familias sin venta", 2, "optMONTOS", "5", true, "Masculino (Q)", "Monto vta.",
         {"F1: Camisas|0.00|0.00|0.00|0.00|0.00", "F2: Gorras|0.00|0.00|0.00|40.00|40.00"},
         {"P2: Gorra azul|40.00", "P1: Camisa blanca|0.00"}, {"P1: Camisa blanca|0.00", "P2: Gorra azul|40.00"}},
        {"una sucursal, solo lo vendido", 2, "optMONTOS", "5", false, "Masculino (Q)", "Monto vta.",
         {"F2: Gorras|0.00|0.00|0.00|40.00|40.00"}, {"P2: Gorra azul|40.00"}, {"P2: Gorra azul|40.00"}},
        {"moneda de comparación sin símbolo", 1, "optMONTO_COMPARA", "0", false, "Masculino ()", "Monto vta.",
         {"F1: Camisas|0.00|0.00|0.00|0.00|0.00"}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        auto* f = Abre_resumen();
        auto* tienda = f->findChild<QComboBox*>(QStringLiteral("CODIGO_TIENDA"));
        // Fixes the order of the entries first, because the cases choose the branch by position.
        ASSERT_EQ(Items(tienda), (QStringList{QStringLiteral("     : Todas las sucursales"), QStringLiteral("S1: Centro"),
                                              QStringLiteral("S2: Norte")}));
        tienda->setCurrentIndex(c.tienda);
        f->findChild<QRadioButton*>(QLatin1String(c.valor))->setChecked(true);
        f->findChild<QLineEdit*>(QStringLiteral("REGS"))->setText(QLatin1String(c.regs));
        f->findChild<QCheckBox*>(QStringLiteral("MOVS"))->setChecked(c.movs);
        const QList<QVariant> valores = f->Valores();
        // The bound branch is tested before the query runs: Null for the whole company, otherwise
        // the bare code, such as S2 without its name.
        EXPECT_EQ(valores.at(1).isNull(), c.tienda == 0);
        EXPECT_EQ(valores.at(1).toString(), c.tienda == 0 ? QString() : QStringLiteral("S%1").arg(c.tienda));
        // Captions are checked after the query and not before: changing the value kind is followed
        // by a refresh inside the query, which rebuilds the grids with the new suffix.
        f->botonConsultar()->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(guion().textos().isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Titulos(f->grid(QStringLiteral("FAMILIA"))).value(1), c.titulo2);
        EXPECT_EQ(Titulos(f->grid(QStringLiteral("TOPN"))).value(1), c.cifra);
        EXPECT_EQ(Filas(f->grid(QStringLiteral("FAMILIA"))), c.familias);
        EXPECT_EQ(Filas(f->grid(QStringLiteral("TOPN"))), c.mejores);
        EXPECT_EQ(Filas(f->grid(QStringLiteral("BOTTOM"))), c.peores);
        // Consulting must not print as a side effect.
        EXPECT_TRUE(guion().vistasPrevias.isEmpty());
        f->close();
        QApplication::processEvents();
    }
}

// Defaults the first time (10, base amounts, unsold included, Modificar); Enter shows the figures
// and prints nothing; an emptied count is taken as 10; the choices and the branch come back.
TEST_F(EstadisticasFA, ResumenAjustesYTeclas)
{
    auto* f = Abre_resumen();
    // Two blanks stand between the title and the name. The count and the box are stored under this
    // text, so a change in it would lose the users' settings.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Consulta resumida de ventas  (pcrRESUMEN_VTA)"));
    auto* regs = f->findChild<QLineEdit*>(QStringLiteral("REGS"));
    auto* movs = f->findChild<QCheckBox*>(QStringLiteral("MOVS"));
    EXPECT_EQ(regs->text(), QStringLiteral("10"));
    EXPECT_EQ(f->Valor_consulta(false), QStringLiteral("L"));
    EXPECT_TRUE(movs->isChecked());
    // This window is built without the mask label that its base form can show.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("MASK")), nullptr);
    regs->clear();
    // Enter is pressed inside the count box just emptied, so one key proves both that it runs the
    // query and that the missing count is filled in with 10 and shown.
    QTest::keyClick(regs, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(regs->text(), QStringLiteral("10"));
    EXPECT_EQ(f->grid(QStringLiteral("FAMILIA"))->filas(), 2);
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    // A query keeps the period and the branch chosen.
    auto* tienda = f->findChild<QComboBox*>(QStringLiteral("CODIGO_TIENDA"));
    // The query reloads the branch list. S2 must still be selected afterwards, which shows that
    // the choice is restored by its code and not lost when the list is cleared.
    tienda->setCurrentIndex(2);
    f->botonConsultar()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(tienda->currentText(), QStringLiteral("S2: Norte"));
    EXPECT_EQ(f->fecha(QStringLiteral("FEC_INI"))->date(), QDate(2024, 3, 1));
    regs->setText(QStringLiteral("3"));
    movs->setChecked(false);
    f->findChild<QRadioButton*>(QStringLiteral("optUNIDADES"))->setChecked(true);
    // Count, box and value kind were all moved off their defaults, so the values read from the
    // next window can only come from the settings.
    f->close();
    QApplication::processEvents();
    auto* otra = Abre_resumen();
    EXPECT_EQ(otra->findChild<QLineEdit*>(QStringLiteral("REGS"))->text(), QStringLiteral("3"));
    EXPECT_FALSE(otra->findChild<QCheckBox*>(QStringLiteral("MOVS"))->isChecked());
    EXPECT_EQ(otra->Valor_consulta(false), QStringLiteral("U"));
    // With units restored, the caption has no currency suffix. This shows that the value kind is
    // loaded before the grids are defined.
    EXPECT_EQ(Titulos(otra->grid(QStringLiteral("FAMILIA"))).value(5), QStringLiteral("Total"));
    otra->close();
}

// "Imprimir" prints the rows the routine returns and leaves no entry for the next report.
TEST_F(EstadisticasFA, ResumenImpreso)
{
    auto* f = Abre_resumen();
    f->botonImprimir()->trigger();
    QApplication::processEvents();
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia.value(0), QStringLiteral("Resumen de venta"));
    // The seven values went through the shared list of entries and must be gone once the report is
    // printed.
    EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
    const QString texto = Vista().simplified();
    // Both sales lack a gender and therefore stand under N/Aplica. The family total is 80 + 40 =
    // 120.00.
    for (const char* linea : {"Ventas por familia", "F1: Camisas 0.00 0.00 0.00 80.00 80.00", "Total 0.00 0.00 0.00 120.00 120.00",
                              "Más vendidos", "P1: Camisa blanca 80.00", "Menos vendidos", "P2: Gorra azul 40.00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linea))) << linea << "\n" << texto.toStdString();
    // Finding both headings is not enough: the best sellers must come before the least sold.
    EXPECT_LT(texto.indexOf(QStringLiteral("Más vendidos")), texto.indexOf(QStringLiteral("Menos vendidos")));
    // The product sections total their figures only: no gender totals under them.
    EXPECT_TRUE(texto.contains(QStringLiteral("P2: Gorra azul 40.00 Total 120.00"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("0.00 0.00 0.00 0.00"))) << texto.toStdString();
    f->close();
}

// A product's button opens the program's product inquiry on its code, in the main window's work
// area with its data read, every click another; a row without a product says so and opens none.
TEST_F(EstadisticasFA, ResumenBotonDeProducto)
{
    // A real main window is needed here, since the inquiry opens in its work area.
    frmMenu_FA programa;
    programa.show();
    ventana.programa = &programa;
    // Resets the pointer even if an assertion ends the test early. Declared after the main window,
    // the guard runs before that window is destroyed, so the pointer does not outlive it.
    const auto fin = qScopeGuard([this] { ventana.programa = nullptr; });
    auto* f = Abre_resumen();
    f->botonConsultar()->trigger();
    QApplication::processEvents();
    Grid* mejores = f->grid(QStringLiteral("TOPN"));
    Grid* peores = f->grid(QStringLiteral("BOTTOM"));
    // The signal is sent by hand as a click on column 3, the button. Row 1 holds P1 among the best
    // sellers and P2 among the least sold.
    emit mejores->botonPresionado(3, 1);
    emit peores->botonPresionado(3, 1);
    // The repeated click must open a second inquiry on P2, not bring the first one forward.
    emit peores->botonPresionado(3, 1);
    const QStringList productos{QStringLiteral("P1 Camisa blanca"), QStringLiteral("P2 Gorra azul"), QStringLiteral("P2 Gorra azul")};
    EXPECT_EQ(AyudaRecorrido::Consultas_de_producto(programa), productos);
    // The new row is empty, so its button has no code to pass on. Its number is the grid's row
    // count, as rows are counted from 1.
    Nueva_fila(mejores, true);
    emit mejores->botonPresionado(3, mejores->filas());
    EXPECT_EQ(AyudaRecorrido::Consultas_de_producto(programa), productos);
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
              QStringList{QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar")});
    // The codes pushed for the inquiries were taken, and the empty row pushed none. A leftover
    // would be read as the parameter of the next window opened.
    EXPECT_EQ(Valores_en_pila(), 0);
    f->close();
}

// A report window has no Consultar mode: Enter prints, as the button does, whatever mode another
// window is in.
TEST_F(EstadisticasFA, EnterImprime)
{
    // The windows are opened through functions because two of them need a mode pushed first, which
    // the helpers do.
    struct Caso {
        const char* que;
        std::function<Forma_reporte*()> abre;
    };
    const QList<Caso> casos = {
        {"descuadres", [] { return Abre<pcrDESCUADRES>(); }},
        {"volumen", [] { return Abre_venta_sf(1); }},
        {"género", [] { return Abre_venta_fp(1); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        guion().limpia();
        Forma_reporte* f = c.abre();
        // Activates the window as the main window would, so the key is tried on a form that has
        // gone through its activation step.
        f->Form_Activate();
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(guion().vistasPrevias.size(), 1);
        f->botonImprimir()->trigger();
        QApplication::processEvents();
        // The script is not cleared between the two prints, so the count rises from 1 for Enter to
        // 2 for the button.
        EXPECT_EQ(guion().vistasPrevias.size(), 2);
        f->close();
        QApplication::processEvents();
    }
}

// Each mode shows its own picture, the tool's icon.
TEST_F(EstadisticasFA, ImagenPorModo)
{
    // Runs through the three modes and opens both windows for each.
    for (int modo = 1; modo <= 3; ++modo) {
        SCOPED_TRACE(modo);
        for (Forma_reporte* f : std::initializer_list<Forma_reporte*>{Abre_venta_sf(modo), Abre_venta_fp(modo)}) {
            for (int i = 0; i < 3; ++i) {
                // The labels are numbered from 0 and the modes from 1, so mode 2 shows IMG1. The
                // three exist in each window and hold a picture, but a single one is visible.
                auto* imagen = f->findChild<QLabel*>(QStringLiteral("IMG%1").arg(i));
                ASSERT_NE(imagen, nullptr);
                EXPECT_EQ(imagen->isVisible(), i == modo - 1) << f->objectName().toStdString();
                EXPECT_FALSE(imagen->pixmap().isNull());
            }
            f->close();
        }
    }
    // The summary has one picture, inside the family frame. The search still finds it, because
    // findChild looks through nested children.
    auto* f = Abre_resumen();
    EXPECT_FALSE(f->findChild<QLabel*>(QStringLiteral("Icono"))->pixmap().isNull());
    f->close();
}

} // namespace prueba_Estadisticas_FA

namespace prueba_Estadisticas_FA {

// The date captions of the statistics windows are drawn on the window as its other labels: behind
// and beside their text (across their column) the picture shows the window's own background, no
// dark band.
TEST_F(EstadisticasFA, FechasSinBandaOscura)
{
    struct Caso {
        const char* que;
        std::function<Forma_reporte*()> abre;
    };
    const QList<Caso> casos = {
        {"resumen", [] { return Abre<pcrRESUMEN_VTA>(); }},
        {"descuadres", [] { return Abre<pcrDESCUADRES>(); }},
        {"margen", [] { return Abre<pcrMARGEN_UTILIDAD>(); }},
        {"volumen", [] { return Abre_venta_sf(1); }},
        {"género", [] { return Abre_venta_fp(1); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Forma_reporte* f = c.abre();
        QApplication::processEvents();
        // Draws the window into an image, so the test judges the pixels a user would see and not
        // the palette settings of the labels.
        const QImage imagen = f->grab().toImage();
        const QColor fondo = f->palette().color(QPalette::Window);
        int fechas = 0;
        for (QLabel* etiqueta : f->findChildren<QLabel*>()) {
            // Picks the visible date captions by how their text begins, which covers windows whose
            // date boxes have different names.
            if (!etiqueta->isVisible() || !etiqueta->text().startsWith(QStringLiteral("Fecha")))
                continue;
            ++fechas;
            // The caption's whole box, to the right of its text as well, and a few points above it.
            const QRect caja(etiqueta->mapTo(f, QPoint(0, 0)), etiqueta->size());
            // The width of the text itself, without the rest of the label's box. Sampling begins
            // past it, because the letters differ from the background by nature.
            const int ancho = etiqueta->fontMetrics().horizontalAdvance(etiqueta->text());
            int distintos = 0;
            // Starts 4 units beyond the text and tries a point every 3 units both ways. The image
            // is in device pixels, so positions are multiplied by the ratio: on a doubled screen,
            // x 100 is read at 200.
            for (int x = caja.left() + ancho + 4; x < caja.right(); x += 3)
                for (int y = caja.top() + 1; y < caja.bottom(); y += 3)
                    distintos += imagen.pixelColor(f->devicePixelRatio() * x, f->devicePixelRatio() * y) != fondo;
            EXPECT_EQ(distintos, 0) << etiqueta->objectName().toStdString() << " " << caja.width() << "x" << caja.height();
            // The box must be wider than its text, or there would be nothing to its right to
            // sample and the check above would pass without testing anything.
            EXPECT_GT(caja.width(), ancho) << etiqueta->objectName().toStdString();
        }
        // Guards against passing without a check, should no caption begin with the expected word.
        EXPECT_GE(fechas, 1);
        f->close();
        QApplication::processEvents();
    }
}

} // namespace prueba_Estadisticas_FA
