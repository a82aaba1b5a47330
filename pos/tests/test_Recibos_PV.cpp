// The till's cash receipts as a cashier browses them: the state filters and their settings, the
// payment tabs per type, keys under their own columns, grid widths kept; the receipt pick list of
// the sale; the sales by date with their total.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "Configuracion_ini.h"
#include "Programa.h"
#include "Caja_fecha.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Pila_valores.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "lisFACTURA_PV.h"
#include "lisRECIBO_PV.h"
#include "selRECIBO_PV.h"

namespace prueba_Recibos_PV {

inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// Receipts of E1: 1 authorised with a balance (cheque, card, two transfers), 2 pending, 3
// cancelled, 4 authorised and spent, 5 authorised from a sale, 6 of another branch; 8 of another
// company.
const char* DATOS = R"SQL(
SET session_replication_role = replica;
TRUNCATE PV_PARAMETRO, PV_MONEDA, PV_BANCO, PV_EMISOR_TC, PV_OTRO_TIPO_PAGO, PV_RECIBO_CAJA_ENC, PV_FACTURA_ENC CASCADE;
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO,
                          IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST,
                          PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL, MONEDA_BASE)
VALUES ('E1', 'Empresa', '1', 'S1', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N', 'GTQ'),
       ('E2', 'Otra', '2', 'S1', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N', 'EUR');
INSERT INTO PV_MONEDA VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1), ('E1', 'USD', 'Dólar', '$', 7.75), ('E2', 'EUR', 'Euro', 'E', 8.5);
INSERT INTO PV_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('E1', 'BI', 'Banco Industrial');
INSERT INTO PV_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR) VALUES ('E1', 'VIS', 'Visa');
INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3, TIPO_COL4, TITULO_COL4,
                               TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
VALUES ('E1', 'DOL', 'Dólares', 'N', 'Monto DÓLARES', NULL, NULL, NULL, NULL, NULL, NULL, 'M', 'USD'),
       ('E1', 'REC', 'Recibo', 'N', 'No. Recibo', NULL, NULL, NULL, NULL, NULL, NULL, 'R', NULL),
       ('E1', 'VAL', 'Vales', 'N', 'No. Vale', NULL, NULL, NULL, NULL, NULL, NULL, 'V', NULL),
       ('E1', 'TRF', 'Transferencia', 'C', 'Banco', 'F', 'Fecha', NULL, NULL, 'N', 'Referencia', NULL, NULL),
       ('E2', 'OTR', 'Otra empresa', 'C', 'Dato', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, FECHA_RECIBO, SECUENCIA_INGRESO_ORIGEN,
                                MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO,
                                CORRELATIVO_CUADRE_REG)
VALUES ('E1', 'S1', 1, '2026-03-04 10:00', 0, 1000, 200, 300, 15, 1515, 1234.5, 'A', 7),
       ('E1', 'S1', 2, '2026-03-05', 0, 10, 0, 0, 0, 10, 10, 'P', NULL),
       ('E1', 'S1', 3, '2026-03-06', 0, 20, 0, 0, 0, 20, 20, 'X', NULL),
       ('E1', 'S1', 4, '2026-03-07', 0, 30, 0, 0, 0, 30, 0, 'A', NULL),
       ('E1', 'S1', 5, '2026-03-08', 9, 40, 0, 0, 0, 40, 40, 'A', NULL),
       ('E1', 'S2', 6, '2026-03-09', 0, 50, 0, 0, 0, 50, 50, 'A', NULL),
       ('E2', 'S1', 8, '2026-03-11', 0, 70, 0, 0, 0, 70, 70, 'A', NULL);
INSERT INTO PV_RECIBO_CAJA_CHEQUE VALUES ('E1', 'S1', 1, 'BI', 'A', 4455, '2026-03-04', 200);
INSERT INTO PV_RECIBO_CAJA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_TC, NUMERO_TC, VENCIMIENTO_TC,
                               CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
VALUES ('E1', 'S1', 1, 1, '4000123412341234', '12/29', 'VIS', 845120, 300);
INSERT INTO PV_RECIBO_CAJA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO,
                                  LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
VALUES ('E1', 'S1', 1, 'TRF', 1, 'BI', '03/02/2026', '778', NULL, 10),
       ('E1', 'S1', 1, 'TRF', 2, NULL, NULL, '779', NULL, 5);
SET session_replication_role = DEFAULT;
)SQL";

class RecibosPV : public PruebaPV {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        // The state boxes and the grid widths are kept in the user's settings. Without this,
        // values left by an earlier test would decide the state in which a form opens.
        Almacen_usuario()->clear();
        // The script sets session_replication_role to replica while it loads, which in PostgreSQL
        // keeps triggers and foreign keys from firing, so receipts can be inserted without the
        // rows they would refer to. It goes back to DEFAULT at the end, and the code under test
        // works with the rules active.
        Datos(QString::fromUtf8(DATOS));
        Conecta_cajero();
        ventana.empresa = QStringLiteral("E1");
        ventana.sucursal = QStringLiteral("S1");
        // The global points at a member of the fixture, so forms must be opened and closed within
        // the test.
        formaPrincipal() = &ventana;
    }
    // The rows of the list count from 1. Cells are trimmed because the list may pad its numbers to
    // align them.
    static QStringList Columna(ListaRegistros* l, int columna)
    {
        QStringList c;
        for (int f = 1; f <= l->cuenta(); ++f)
            c << l->texto(f, columna).trimmed();
        return c;
    }
    static QStringList Titulos(Grid* g)
    {
        QStringList t;
        // Header sections count from 0, as in Qt's models, unlike the cells that Fila reads from
        // 1.
        for (int c = 0; c < g->columnas(); ++c)
            t << g->modelo()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    static QStringList Fila(Grid* g, int fila)
    {
        QStringList t;
        // The cell accessor takes the column first and then the row, both from 1.
        for (int c = 1; c <= g->columnas(); ++c)
            t << g->texto(c, fila).trimmed();
        return t;
    }
    // Tabs are matched by the start of their text, so "TRF" finds "TRF: Transferencia". With no
    // match the current tab simply stays, and the caller's checks on titles or widths would be
    // made against the wrong grid.
    static void Pestana(selRECIBO_PV& f, const QString& inicio)
    {
        for (int i = 0; i < f.pestanasPago()->count(); ++i)
            if (f.pestanasPago()->tabText(i).startsWith(inicio))
                f.pestanasPago()->setCurrentIndex(i);
    }
    // Selects the receipt by its number and then calls the click handler itself, the step that
    // fills the fields and the payment grid.
    static void Muestra(selRECIBO_PV& f, const QString& numero)
    {
        Selecciona_item(f.lista(), numero, 0, true, QString());
        f.Registros_ItemClick();
    }
};

} // namespace

// Which receipts each combination of the state boxes lists, of any branch; the first use
// ticks only "Autorizados", and the boxes come back as they were left.
TEST_F(RecibosPV, FiltrosPorEstadoYSuConfiguracion)
{
    struct Caso {
        bool pend, aut, anul;
        QStringList numeros;
    };
    // Receipt 4 is spent, 5 came from a sale and 6 belongs to branch S2, and all three are listed:
    // the browse filters by state and company alone. Receipt 8 is E2's and is missing even with
    // the three boxes ticked.
    const QList<Caso> casos{
        {false, true, false, {"1", "4", "5", "6"}},
        {true, false, false, {"2"}},
        {false, false, true, {"3"}},
        {false, false, false, {}},
        {true, true, true, {"1", "2", "3", "4", "5", "6"}},
    };
    {
        // The block ends the life of this form before another one is opened, so the second can
        // learn the state of the boxes from the saved settings alone.
        selRECIBO_PV f;
        f.show();
        EXPECT_FALSE(f.casilla(QStringLiteral("Pendiente"))->isChecked());
        EXPECT_TRUE(f.casilla(QStringLiteral("Autorizado"))->isChecked());
        EXPECT_FALSE(f.casilla(QStringLiteral("Anulado"))->isChecked());
        for (const Caso& c : casos) {
            f.casilla(QStringLiteral("Pendiente"))->setChecked(c.pend);
            f.casilla(QStringLiteral("Autorizado"))->setChecked(c.aut);
            f.casilla(QStringLiteral("Anulado"))->setChecked(c.anul);
            // The list is refilled once the three boxes are set, so what is compared is the final
            // combination and not a step on the way to it.
            f.ActualizaLista();
            EXPECT_EQ(Columna(f.lista(), 1), c.numeros) << c.pend << c.aut << c.anul;
            // The first receipt is shown, as its row has it, and the form only consults.
            EXPECT_EQ(f.texto(QStringLiteral("NUMERO_RECIBO")).trimmed(), c.numeros.value(0));
            EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));
        }
        // The last case ticked everything, so row 3 is receipt 3, the cancelled one; its state is
        // shown with its description in column 10.
        EXPECT_EQ(f.lista()->texto(3, 10), QStringLiteral("X: Anulado"));
        Muestra(f, QStringLiteral("3"));
        EXPECT_EQ(f.texto(QStringLiteral("ESTADO_RECIBO")), QStringLiteral("X: Anulado"));
        // This combination is neither the first-use default nor the last case, so finding it in
        // the next form proves it was saved.
        f.casilla(QStringLiteral("Pendiente"))->setChecked(true);
        f.casilla(QStringLiteral("Autorizado"))->setChecked(false);
        f.casilla(QStringLiteral("Anulado"))->setChecked(true);
        f.close();
    }
    selRECIBO_PV otra;
    otra.show();
    EXPECT_TRUE(otra.casilla(QStringLiteral("Pendiente"))->isChecked());
    EXPECT_FALSE(otra.casilla(QStringLiteral("Autorizado"))->isChecked());
    EXPECT_TRUE(otra.casilla(QStringLiteral("Anulado"))->isChecked());
    // The list was not refilled by hand here: the restored boxes already applied when the form
    // opened.
    EXPECT_EQ(Columna(otra.lista(), 1), (QStringList{"2", "3"}));
    otra.close();
}

// Browsing only: no mode buttons, no Aceptar; the display comes from the list row; an empty list
// clears it and refuses the print with its message.
TEST_F(RecibosPV, SoloConsultaYMuestraLaFila)
{
    selRECIBO_PV f;
    f.show();
    // The buttons do not exist at all, rather than being disabled.
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        EXPECT_EQ(f.boton(QLatin1String(clave)), nullptr) << clave;
    // Asserted, since the next line uses the pointer.
    ASSERT_NE(f.boton(QStringLiteral("Listado")), nullptr);
    EXPECT_EQ(f.boton(QStringLiteral("Listado"))->text(), QStringLiteral("Imp. &Doc."));
    EXPECT_FALSE(f.botones()->isVisible());
    EXPECT_EQ(f.lista()->columnas(), 14);
    Muestra(f, QStringLiteral("1"));
    // The amounts are formatted with a thousands separator and two decimals: the stored 1515 and
    // 1234.5 read 1,515.00 and 1,234.50.
    EXPECT_EQ(f.texto(QStringLiteral("MONTO_TOTAL")), QStringLiteral("1,515.00"));
    EXPECT_EQ(f.texto(QStringLiteral("SALDO_RECIBO")), QStringLiteral("1,234.50"));
    EXPECT_EQ(f.texto(QStringLiteral("ESTADO_RECIBO")), QStringLiteral("A: Autorizado"));
    EXPECT_EQ(f.texto(QStringLiteral("CORRELATIVO_CUADRE_REG")).trimmed(), QStringLiteral("7"));
    // 0 and Null both show empty.
    EXPECT_TRUE(f.texto(QStringLiteral("SECUENCIA_INGRESO_ORIGEN")).trimmed().isEmpty());
    EXPECT_TRUE(f.texto(QStringLiteral("CORRELATIVO_CUADRE_ANUL")).trimmed().isEmpty());
    // The receipt shown previewed.
    Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
    guion().limpia();
    f.Opciones_click(QStringLiteral("Listado"));
    // The print must end in a preview without any message on the way.
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia, QStringList{"Recibos de caja"});
    // A double click changes nothing.
    emit f.lista()->dobleClick();
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));

    // No box ticked: nothing listed, the display cleared.
    f.casilla(QStringLiteral("Autorizado"))->setChecked(false);
    f.ActualizaLista();
    ASSERT_EQ(f.lista()->cuenta(), 0);
    EXPECT_TRUE(f.texto(QStringLiteral("NUMERO_RECIBO")).isEmpty());
    // Amount fields clear to a zero amount, while the number field becomes empty.
    EXPECT_EQ(f.texto(QStringLiteral("MONTO_EFECTIVO")), QStringLiteral("0.00"));
    // The grid keeps its blank last row even without a receipt, so its row count never falls to
    // zero here.
    EXPECT_EQ(f.pagos()->filas(), 1);
    guion().limpia();
    f.Opciones_click(QStringLiteral("Listado"));
    // Printing is refused before any preview is made, as the next check confirms.
    EXPECT_EQ(guion().textos(), QStringList{"No existen registros para imprimir el documento"});
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    f.close();
}

// One tab per other payment type but receipts; each tab's grid, its rows and its blank last row,
// every cell locked; the card masked; each key of an other type under its own column.
TEST_F(RecibosPV, PestanasPorTipoDePago)
{
    selRECIBO_PV f;
    f.show();
    QStringList pestanas;
    for (int i = 0; i < f.pestanasPago()->count(); ++i)
        pestanas << f.pestanasPago()->tabText(i);
    // The cheque and card tabs come first, and then the other types by code, although VAL was
    // inserted before TRF. REC is missing because its special type is R, and OTR because it
    // belongs to E2.
    EXPECT_EQ(pestanas, (QStringList{"Cheques", "Tarjetas Crédito", "DOL: Dólares", "TRF: Transferencia", "VAL: Vales"}));
    Muestra(f, QStringLiteral("1"));
    struct Caso {
        QString pestana;
        QStringList titulos;
        QList<QStringList> filas;   // the receipt's rows, before the blank one
    };
    // Traced from the seed: the cheque's bank BI is joined to its description and 2026-03-04 is
    // shown day first, and the card keeps its last four digits. The transfer's date key is stored
    // month first, 03/02/2026, and is shown as 02/03/2026. Its bank is a free text key, so it
    // stays a bare "BI".
    const QList<Caso> casos{
        {"Cheques", {"Banco", "Serie", "Número", "Fecha", "Monto"}, {{"BI: Banco Industrial", "A", "4455", "04/03/2026", "200.00"}}},
        {"Tarjetas", {"# Tarjeta", "Vence", "Emisor", "Autorización", "Monto"},
         {{"************1234", "12/29", "VIS: Visa", "845120", "300.00"}}},
        {"DOL", {"Monto DÓLARES", "Monto"}, {}},
        // The type's third key is unused: the reference is its third column; empty keys stay
        // empty and the amount stays under "Monto".
        {"TRF", {"Banco", "Fecha", "Referencia", "Monto"}, {{"BI", "02/03/2026", "778", "10.00"}, {"", "", "779", "5.00"}}},
        {"VAL", {"No. Vale", "Monto"}, {}},
    };
    for (const Caso& c : casos) {
        Pestana(f, c.pestana);
        // The grid is asked for after the tab is chosen, because its columns depend on the tab.
        Grid* g = f.pagos();
        EXPECT_EQ(Titulos(g), c.titulos) << c.pestana.toStdString();
        // One more than the payments, for the blank row. A wrong count stops the test before cells
        // that do not exist are read.
        ASSERT_EQ(g->filas(), c.filas.size() + 1) << c.pestana.toStdString();
        for (int i = 0; i < c.filas.size(); ++i)
            EXPECT_EQ(Fila(g, i + 1), c.filas.at(i)) << c.pestana.toStdString();
        // Joining the cells into one text shows in a single comparison that the last row is blank.
        EXPECT_EQ(Fila(g, g->filas()).join(QString()), QString());
        // The blank row is included, so nobody can type a payment into a form that just consults.
        for (int fila = 1; fila <= g->filas(); ++fila)
            for (int col = 1; col <= g->columnas(); ++col)
                EXPECT_TRUE(g->modelo()->bloqueada(col, fila)) << c.pestana.toStdString() << col << fila;
    }
    // Another receipt: the tab shown keeps its grid, without rows.
    Muestra(f, QStringLiteral("4"));
    // The loop ended on VAL, and that tab stays chosen when the receipt changes. Receipt 4 was
    // paid in cash alone, so just the blank row is left.
    EXPECT_EQ(Titulos(f.pagos()), (QStringList{"No. Vale", "Monto"}));
    EXPECT_EQ(f.pagos()->filas(), 1);
    f.close();
}

// The widths the user gives each kind of grid are kept under its own section, across tabs and
// openings.
TEST_F(RecibosPV, AnchosPorClaseDeGrid)
{
    {
        selRECIBO_PV f;
        f.show();
        Pestana(f, QStringLiteral("Cheques"));
        // Three different widths on three kinds of grid, 40, 30 and 22, so a width kept under the
        // wrong section would be noticed. The transfers use column 2 to show that the column is
        // kept too.
        f.pagos()->ponAnchoColumna(1, 40);
        Pestana(f, QStringLiteral("Tarjetas"));
        f.pagos()->ponAnchoColumna(1, 30);
        Pestana(f, QStringLiteral("TRF"));
        f.pagos()->ponAnchoColumna(2, 22);
        Pestana(f, QStringLiteral("Cheques"));
        // Going back to a tab must restore its own width and not keep the 22 or the 30 of the tabs
        // visited in between. A difference of one is allowed for rounding.
        EXPECT_NEAR(f.pagos()->anchoColumna(1), 40, 1);
        Pestana(f, QStringLiteral("Tarjetas"));
        EXPECT_NEAR(f.pagos()->anchoColumna(1), 30, 1);
        f.close();
    }
    // A new form has no memory of the first one, so these widths come from the user's settings.
    selRECIBO_PV f;
    f.show();
    Pestana(f, QStringLiteral("TRF"));
    EXPECT_NEAR(f.pagos()->anchoColumna(2), 22, 1);
    Pestana(f, QStringLiteral("Cheques"));
    EXPECT_NEAR(f.pagos()->anchoColumna(1), 40, 1);
    f.close();
}

// The sale's receipt pick: only authorised receipts of the branch, with a balance and made
// without a sale; number then balance as shown under the OK flag; nothing but False otherwise.
TEST_F(RecibosPV, ListaDeRecibosDisponibles)
{
    struct Caso {
        const char* nombre;
        // What the user does inside the dialog; it has to close it, or the call that opened the
        // dialog would not return.
        std::function<void(Lista_seleccion&)> paso;
        bool ok;
        QString numero, saldo;
    };
    QStringList filas;
    // A receipt is returned in the first case only. Accepting without a row, cancelling and
    // pressing Esc must look the same to the caller: False and both texts empty.
    const QList<Caso> casos{
        {"elegido",
         [](Lista_seleccion& l) {
             l.lista()->selecciona(1);
             l.botonAceptar()->trigger();
         },
         true, "1", "1,234.50"},
        {"Aceptar sin fila",
         [](Lista_seleccion& l) {
             l.lista()->deselecciona();
             l.botonAceptar()->trigger();
         },
         false, "", ""},
        {"Cancelar", [](Lista_seleccion& l) { l.botonCancelar()->trigger(); }, false, "", ""},
        {"Esc", [](Lista_seleccion& l) { l.reject(); }, false, "", ""},
    };
    for (const Caso& c : casos) {
        guion().limpia();
        // Queued before the call below, because Elige_recibo_PV does not return until its dialog
        // is closed. The captures by reference are good for the same reason: the step runs while
        // this iteration's variables are alive. The cast relies on the pick list being the dialog
        // that opens.
        guion().modales << [&](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            filas = Columna(l.lista(), 1);
            EXPECT_EQ(l.windowTitle(), QStringLiteral("Lista de recibos de caja disponibles  (lisRECIBO_PV)"));
            c.paso(l);
        };
        QString numero, saldo;
        EXPECT_EQ(Elige_recibo_PV(numero, saldo), c.ok) << c.nombre;
        // Receipt 1 is what remains of the seven: 2 is pending, 3 cancelled, 4 has no balance, 5
        // came from a sale, 6 is of branch S2 and 8 of E2.
        EXPECT_EQ(filas, QStringList{"1"}) << c.nombre;
        EXPECT_EQ(numero, c.numero) << c.nombre;
        // The balance is the text as the list shows it, with its separator, and not a number ready
        // for arithmetic.
        EXPECT_EQ(saldo, c.saldo) << c.nombre;
        // Values left on the stack would be taken by whoever reads it next, so it must be empty
        // after a cancel as well as after a choice.
        EXPECT_EQ(Valores_en_pila(), 0) << c.nombre;
        EXPECT_TRUE(guion().mostrados.isEmpty()) << c.nombre;
    }
    // An empty list: Aceptar closes it with False, no message.
    Datos(QStringLiteral("UPDATE PV_RECIBO_CAJA_ENC SET SALDO_RECIBO = 0"));
    guion().limpia();
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        filas = Columna(l.lista(), 1);
        l.botonAceptar()->trigger();
    };
    QString numero, saldo;
    EXPECT_FALSE(Elige_recibo_PV(numero, saldo));
    EXPECT_TRUE(filas.isEmpty());
    EXPECT_EQ(Valores_en_pila(), 0);
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// Sales by date: issued invoices of the company in the range and currency, and their sum; orders
// and cancelled invoices never count.
TEST_F(RecibosPV, VentasPorRangoDeFechas)
{
    // One row for each reason to be left out: 3 is cancelled, 4 is an order without number, 5 is
    // from yesterday, 6 is in dollars and 7 belongs to E2. Invoices 1 and 2 remain for today. The
    // triggers and foreign keys are off during the load, so the customers and sellers named need
    // not exist.
    Datos(QStringLiteral(R"SQL(
SET session_replication_role = replica;
INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA, ESTADO_FACTURA,
                            CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA,
                            NOMBRE_FACTURA, MONTO_TOTAL)
VALUES ('E1', 'S1', 1, 'CAJ01', current_date, 'F', 'A', 101, 'CF ', 0, 'V01', 'GTQ', 'Consumidor final', 100),
       ('E1', 'S1', 2, 'CAJ02', current_date, 'F', 'B', 7, '123-4', 55, 'V01', 'GTQ', 'Ana', 1200.5),
       ('E1', 'S1', 3, 'CAJ01', current_date, 'X', 'A', 102, 'CF', 0, 'V01', 'GTQ', 'Anulada', 999),
       ('E1', 'S1', 4, 'CAJ01', current_date, 'P', NULL, NULL, 'CF', 0, 'V01', 'GTQ', 'Pedido', 888),
       ('E1', 'S1', 5, 'CAJ01', current_date - 1, 'F', 'A', 99, 'CF', 0, 'V01', 'GTQ', 'Ayer', 10),
       ('E1', 'S1', 6, 'CAJ01', current_date, 'F', 'A', 103, 'CF', 0, 'V01', 'USD', 'Dólares', 20),
       ('E2', 'S1', 7, 'CAJ01', current_date, 'F', 'A', 104, 'CF', 0, 'V01', 'GTQ', 'Otra empresa', 30);
SET session_replication_role = DEFAULT;
)SQL"));
    lisFACTURA_PV f;
    f.show();
    // The day is asked of the server, as the rows were dated with its current_date; the clock of
    // the machine running the test could already be on another day.
    const QDate hoy = QDate::fromString(Valor(QStringLiteral("SELECT current_date")), Qt::ISODate);
    // The server's whole day, in the base currency.
    EXPECT_EQ(f.desde()->date(), hoy);
    EXPECT_EQ(f.hasta()->dateTime(), QDateTime(hoy, QTime(23, 59, 59)));
    EXPECT_EQ(f.moneda()->currentText(), QStringLiteral("GTQ: Quetzal"));
    EXPECT_EQ(f.lista()->columnas(), 7);
    // The customer as its code in ten characters and the invoice's name.
    QStringList clientes = Columna(f.lista(), 6);
    // Sorted because the order of the rows is not what this check is about.
    clientes.sort();
    EXPECT_EQ(clientes, (QStringList{"0: Consumidor final", "55: Ana"}));
    // Eight blanks hold for either row: right-aligned in ten characters, "55" has eight in front
    // and "0" has nine.
    EXPECT_TRUE(f.lista()->texto(1, 6).startsWith(QStringLiteral("        ")));
    struct Caso {
        const char* nombre;
        QDate desde, hasta;
        QString moneda;    // "" none chosen
        QStringList facturas;
        QString total;
    };
    // Today adds 100 and 1200.5 to 1,300.50, and yesterday's invoice brings it to 1,310.50. A
    // range that ends before it starts and a missing currency both give an empty list, with an
    // empty total and not 0.00.
    const QList<Caso> casos{
        {"hoy", hoy, hoy, "GTQ", {"101", "7"}, "1,300.50"},
        {"desde ayer", hoy.addDays(-1), hoy, "GTQ", {"101", "7", "99"}, "1,310.50"},
        {"dólares", hoy, hoy, "USD", {"103"}, "20.00"},
        {"desde después de hasta", hoy, hoy.addDays(-1), "GTQ", {}, ""},
        {"sin moneda", hoy, hoy, "", {}, ""},
    };
    for (const Caso& c : casos) {
        f.desde()->setDate(c.desde);
        f.hasta()->setDateTime(QDateTime(c.hasta, QTime(23, 59, 59)));
        // Index -1 leaves the box without a choice. The items read like "GTQ: Quetzal", so the
        // code is looked up as the start of the text.
        f.moneda()->setCurrentIndex(c.moneda.isEmpty() ? -1 : f.moneda()->findText(c.moneda, Qt::MatchStartsWith));
        f.Llena_Valores();
        QStringList facturas = Columna(f.lista(), 3);
        // Both sides are sorted as text, where "101" comes before "7", so the comparison does not
        // depend on the order of the list.
        facturas.sort();
        QStringList esperadas = c.facturas;
        esperadas.sort();
        EXPECT_EQ(facturas, esperadas) << c.nombre;
        EXPECT_EQ(f.total()->text(), c.total) << c.nombre;
    }
    // A header click sorts the list again and leaves the total.
    f.desde()->setDate(hoy);
    // The last case left no currency chosen. The quetzal is needed here, since the dollar has one
    // invoice and a single row reads the same in both directions.
    f.moneda()->setCurrentIndex(0);
    f.Llena_Valores();
    const QString total = f.total()->text();
    // The first call sorts by the amount column and the second, on the same column, turns the
    // order around.
    f.Ordena(7);
    const QStringList primera = Columna(f.lista(), 7);
    f.Ordena(7);
    QStringList segunda = Columna(f.lista(), 7);
    std::reverse(segunda.begin(), segunda.end());
    EXPECT_EQ(primera, segunda);
    // Without this, a sort that did nothing could pass when the rows happen to read the same both
    // ways; the two amounts differ, so the two orders must as well.
    EXPECT_NE(primera, Columna(f.lista(), 7));
    EXPECT_EQ(f.total()->text(), total);
    f.close();
}

} // namespace prueba_Recibos_PV
