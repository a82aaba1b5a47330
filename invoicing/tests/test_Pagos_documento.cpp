// The payments tab of the invoice form on the demo's cash invoice (FM 1001: cash, a cheque, a card
// and dollars): the tracks a card reader types, the difference's colour on its unrounded value, the
// rows stored as the user leaves them (a new row, a key edited, one card twice, Shift+Del that
// renumbers, a foreign-currency amount, an insert the database refuses), and the switch to credit
// with a save that fails and one that works.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Pagos_documento.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "Viajes_prueba.h"
#include "selFAC_FACTURA.h"

namespace prueba_Pagos_documento {

namespace {

// Tracks as the reader types them: accepted ones give the number and "MM/YY".
TEST(Pagos_banda, PistasDeTarjeta)
{
    const struct {
        const char* pista;
        const char* numero;   // nullptr: ignored
        const char* vence;
    } casos[] = {
        {"%B4111111111111111^PEREZ/JUAN^2809101", "B4111111111111111", "09/28"},
        {";5555666677778888&LOPEZ&2512", "5555666677778888", "12/25"},
        // "^" wins over "&" when there is one: two "^" and the "&" are read as text.
        {";4000&1234^NOMBRE^3001", "4000&1234", "01/30"},
        {";4111111111111111^PEREZ^280", nullptr, nullptr},            // three characters after the second
        {";4111111111111111^PEREZ", nullptr, nullptr},                // one separator
        {";4111^A^B^2809", nullptr, nullptr},                         // three
        {"^4111^2809", nullptr, nullptr},                             // a separator first
        {";^4111^2809", nullptr, nullptr},                            // no number before it
        {"4111111111111111", nullptr, nullptr},                       // no separator
        {"", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        const auto b = Lee_banda(QString::fromLatin1(c.pista));
        if (!c.numero) {
            EXPECT_FALSE(b.has_value()) << c.pista;
            continue;
        }
        ASSERT_TRUE(b.has_value()) << c.pista;
        EXPECT_EQ(b->numero, QString::fromLatin1(c.numero)) << c.pista;
        EXPECT_EQ(b->vence, QString::fromLatin1(c.vence)) << c.pista;
    }
}

// The colour follows the exact difference, the text its rounding.
TEST(Pagos_diferencia, ColorSobreElValorSinRedondear)
{
    const QColor rojo(255, 64, 69), azul(0, 115, 255), blanco(Qt::white);
    const struct {
        const char* total;
        const char* pagado;
        const char* texto;
        QColor color;
    } casos[] = {
        {"100.00", "100", "0.00", blanco},
        {"1,250.00", "1000.5", "249.50", rojo},
        {"100.00", "120.25", "20.25", azul},
        {"100.00", "99.999", "0.00", rojo},
        {"100.00", "100.001", "0.00", azul},
        {"", "0", "0.00", blanco},
        {"12,345,678.90", "0", "12,345,678.90", rojo},
    };
    for (const auto& c : casos) {
        const Diferencia_pago d = Diferencia(QString::fromLatin1(c.total), QString::fromLatin1(c.pagado));
        EXPECT_EQ(d.texto, QString::fromLatin1(c.texto)) << c.total << " " << c.pagado;
        EXPECT_EQ(d.color, c.color) << c.total << " " << c.pagado;
    }
}

class Pagos_forma : public PruebaRecorrido {
protected:
    ServiciosPrueba ventana;

    Pagos_forma() : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas")) {}

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        ventana.empresa = QStringLiteral("TLE");
        ventana.sucursal = QStringLiteral("CEN");
        formaPrincipal() = &ventana;
        guion().limpia();
    }

    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }

    // The demo's cash invoice shown on its payments tab, in Modificar when `modifica`.
    static Pagos_documento* Abre(selFAC_FACTURA& f, bool modifica)
    {
        f.Carga();
        Elige(f.serie(), QStringLiteral("FM"));
        Selecciona_item(f.lista(), QStringLiteral("1001"), 0, true, QString());
        f.Registros_ItemClick();
        if (modifica)
            f.Opciones_click(QStringLiteral("Modificar"));
        EXPECT_TRUE(f.pestanas().tabs()->isTabEnabled(Forma_venta::PAGOS));
        f.pestanas().tabs()->setCurrentIndex(Forma_venta::PAGOS);
        return f.cobros().pagos();
    }

    static void Subtab(Pagos_documento* p, const QString& inicio)
    {
        for (int i = 0; i < p->subtabs()->count(); ++i)
            if (p->subtabs()->tabText(i).startsWith(inicio))
                p->subtabs()->setCurrentIndex(i);
    }

    static QString Monto(Pagos_documento* p, const char* nombre) { return p->etiqueta(QString::fromLatin1(nombre))->text(); }

    static QString Filas(const char* tabla, const char* columnas)
    {
        return Valor(QStringLiteral("SELECT string_agg(%1, ' ' ORDER BY %1) FROM %2 WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1001")
                         .arg(QString::fromLatin1(columnas), QString::fromLatin1(tabla)));
    }

    static void Fila(Grid* g, int fila, const QStringList& celdas)
    {
        while (g->filas() < fila)
            g->ponFilas(g->filas() + 1);
        for (int c = 0; c < celdas.size(); ++c)
            if (!celdas.at(c).isNull())
                g->ponTexto(c + 1, fila, celdas.at(c));
    }
};

// Shown (browse mode): the header's amounts and the stored rows of the sub-tab the customer gets;
// the grid locked, the cash box too.
TEST_F(Pagos_forma, MuestraLoGuardado)
{
    selFAC_FACTURA f;
    Pagos_documento* p = Abre(f, false);
    EXPECT_EQ(p->caja(QStringLiteral("MONTO_EFECTIVO"))->text(), QStringLiteral("50.00"));
    EXPECT_EQ(Monto(p, "MONTO_CHEQUE"), QStringLiteral("10.00"));
    EXPECT_EQ(Monto(p, "MONTO_TC"), QStringLiteral("5.00"));
    EXPECT_EQ(Monto(p, "MONTO_OTROS"), QStringLiteral("15.50"));
    EXPECT_EQ(Monto(p, "TOTAL_PAGO"), QStringLiteral("80.50"));
    EXPECT_FALSE(p->caja(QStringLiteral("MONTO_EFECTIVO"))->isEnabled());
    // The walk-in customer pays with cheques: their sub-tab opens.
    EXPECT_EQ(p->subtabs()->currentIndex(), int(Pagos_documento::CHEQUES));
    EXPECT_EQ(p->grid()->texto(1, 1).left(3), QStringLiteral("BI:"));
    EXPECT_EQ(p->grid()->texto(3, 1), QStringLiteral("104522"));
    EXPECT_EQ(p->grid()->filas(), 2);
    Subtab(p, QStringLiteral("Tarjetas"));
    EXPECT_EQ(p->grid()->texto(1, 1), QStringLiteral("************1234"));
    EXPECT_EQ(p->grid()->texto(2, 1), QStringLiteral("09/28"));
    EXPECT_FALSE(p->caja(QStringLiteral("INPUT_TC"))->isHidden());
    EXPECT_FALSE(p->caja(QStringLiteral("INPUT_TC"))->isEnabled());
    Subtab(p, QStringLiteral("DOL"));
    EXPECT_EQ(p->grid()->texto(1, 1), QStringLiteral("2"));
    EXPECT_EQ(p->grid()->texto(2, 1), QStringLiteral("15.50"));
    EXPECT_TRUE(p->caja(QStringLiteral("INPUT_TC"))->isHidden());
    // A customer who does not pay with cheques: cards first, cheques disabled.
    Datos(QStringLiteral("UPDATE GN_CLIENTE SET PAGA_EN_CHEQUES = 'N' WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_CLIENTE = 1"));
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::MERCADERIA);
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::PAGOS);
    EXPECT_EQ(p->subtabs()->currentIndex(), int(Pagos_documento::TARJETAS));
    EXPECT_FALSE(p->subtabs()->isTabEnabled(Pagos_documento::CHEQUES));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
}

// Rows stored in Modificar: each row as the user leaves it, the header's sums read back.
TEST_F(Pagos_forma, FilasGuardadas)
{
    selFAC_FACTURA f;
    Pagos_documento* p = Abre(f, true);
    ASSERT_EQ(f.modo(), MODO_MODIFICAR);
    Grid* g = p->grid();
    ASSERT_EQ(p->subtabs()->currentIndex(), int(Pagos_documento::CHEQUES));

    // A cheque row without its date is refused and not stored.
    Elige(g, 1, 2, QStringLiteral("BAG"));
    Fila(g, 2, {QString(), QStringLiteral("B"), QStringLiteral("77"), QString(), QStringLiteral("20")});
    EXPECT_FALSE(p->Graba_Info_GRID(2));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).value(0), QStringLiteral("No puede dejar de ingresar valor en: FECHA"));
    guion().limpia();
    const QString hoy = QDate::currentDate().toString(sesion().patronFecha == QLatin1String("MM/DD/YYYY") ? "MM/dd/yyyy" : "dd/MM/yyyy");
    Fila(g, 2, {QString(), QString(), QString(), hoy});
    EXPECT_TRUE(p->Graba_Info_GRID(2));
    EXPECT_EQ(Monto(p, "MONTO_CHEQUE"), QStringLiteral("30.00"));
    EXPECT_EQ(Monto(p, "TOTAL_PAGO"), QStringLiteral("100.50"));
    // Its number changed: the row replaced, not a third cheque.
    Fila(g, 2, {QString(), QString(), QStringLiteral("78"), QString(), QStringLiteral("25")});
    EXPECT_TRUE(p->Graba_Info_GRID(2));
    EXPECT_EQ(Filas("FA_FACTURA_CHEQUE", "rtrim(CODIGO_BANCO) || NUMERO_CHEQUE"), QStringLiteral("BAG78 BI104522"));
    EXPECT_EQ(Monto(p, "MONTO_CHEQUE"), QStringLiteral("35.00"));

    // One card twice: two payments. A swiped card's row takes the track's number and expiry.
    Subtab(p, QStringLiteral("Tarjetas"));
    ASSERT_EQ(g->filas(), 2);
    p->caja(QStringLiteral("INPUT_TC"))->setText(QStringLiteral("%B4000123412341234^CLIENTE/UNO^2809101"));
    EXPECT_TRUE(p->tarjetaLeida());
    EXPECT_TRUE(p->caja(QStringLiteral("INPUT_TC"))->text().isEmpty());
    EXPECT_EQ(g->texto(1, 2), QStringLiteral("B4000123412341234"));
    EXPECT_EQ(g->texto(2, 2), QStringLiteral("09/28"));
    // The reader's keys after an accepted track are dropped until the row is stored.
    QTest::keyClicks(p->caja(QStringLiteral("INPUT_TC")), QStringLiteral("?;123"));
    EXPECT_TRUE(p->caja(QStringLiteral("INPUT_TC"))->text().isEmpty());
    Fila(g, 2, {QString(), QString(), QString(), QString(), QStringLiteral("7.25")});
    {
        // A new row: its insert, the COMMIT and the header's sum read back in one round trip.
        Viajes_prueba viajes(sesion().conexion);
        ASSERT_TRUE(viajes.activa());
        EXPECT_TRUE(p->Graba_Info_GRID(2));
        EXPECT_EQ(viajes.nuevos(), 1);
    }
    EXPECT_FALSE(p->tarjetaLeida());
    EXPECT_EQ(Monto(p, "MONTO_TC"), QStringLiteral("12.25"));
    EXPECT_EQ(Filas("FA_FACTURA_TC", "SECUENCIA_TC || ':' || NUMERO_TC || '=' || trim_scale(MONTO_TC)"),
              QStringLiteral("1:************1234=5 2:B************1234=7.25"));
    // An edit of the stored one keeps it one row.
    Fila(g, 2, {QString(), QString(), QString(), QString(), QStringLiteral("8")});
    EXPECT_TRUE(p->Graba_Info_GRID(2));
    EXPECT_EQ(Monto(p, "MONTO_TC"), QStringLiteral("13.00"));

    // The database refuses the replacement (an expiry month 13): the stored row stays as it was.
    Fila(g, 1, {QString(), QStringLiteral("13/28")});
    EXPECT_FALSE(p->Graba_Info_GRID(1));
    EXPECT_FALSE(guion().textos(TipoMensaje::Error).isEmpty());
    EXPECT_EQ(Filas("FA_FACTURA_TC", "SECUENCIA_TC || ':' || VENCIMIENTO_TC || '=' || trim_scale(MONTO_TC)"),
              QStringLiteral("1:09/28=5 2:09/28=8"));
    guion().limpia();

    // Dollars: the amount follows column 1 at the currencies' rates (7.75 / 1) and is locked.
    Subtab(p, QStringLiteral("DOL"));
    ASSERT_EQ(g->filas(), 2);
    EXPECT_TRUE(g->modelo()->columna(2).bloqueada);
    g->ponTexto(1, 2, QStringLiteral("10"));
    emit g->cambio(1, 2);
    EXPECT_EQ(g->texto(2, 2), QStringLiteral("77.50"));
    EXPECT_TRUE(p->Graba_Info_GRID(2));
    Fila(g, 3, {QStringLiteral("1"), QStringLiteral("7.75")});
    EXPECT_TRUE(p->Graba_Info_GRID(3));
    EXPECT_EQ(Filas("FA_FACTURA_OTROS", "SECUENCIA_OTRO || ':' || LLAVE1"), QStringLiteral("1:2 2:10 3:1"));
    EXPECT_EQ(Monto(p, "MONTO_OTROS"), QStringLiteral("100.75"));
    // Shift+Del on the second: the third takes its place, in the grid and stored.
    g->ponCeldaActiva(1, 2);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Filas("FA_FACTURA_OTROS", "SECUENCIA_OTRO || ':' || LLAVE1"), QStringLiteral("1:2 2:1"));
    EXPECT_EQ(g->texto(1, 2), QStringLiteral("1"));
    EXPECT_EQ(Monto(p, "MONTO_OTROS"), QStringLiteral("23.25"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
}

// The switch to credit: asked; a save that fails deletes nothing and keeps the cash condition; one
// that works deletes every payment with the save and closes the tab.
TEST_F(Pagos_forma, CambioACredito)
{
    selFAC_FACTURA f;
    Abre(f, true);
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
    QComboBox* condicion = f.cuadros().lista(QStringLiteral("CODIGO_CONDICION"));
    const auto elige = [&](const char* codigo) {
        const int i = condicion->findText(QString::fromLatin1(codigo), Qt::MatchStartsWith);
        condicion->setCurrentIndex(i);
        emit condicion->activated(i);
    };
    const QString pagos = QStringLiteral("SELECT (SELECT count(*) FROM FA_FACTURA_CHEQUE WHERE NUMERO_FACTURA = 1001)"
                                         " + (SELECT count(*) FROM FA_FACTURA_TC WHERE NUMERO_FACTURA = 1001)"
                                         " + (SELECT count(*) FROM FA_FACTURA_OTROS WHERE NUMERO_FACTURA = 1001)");
    // No: nothing changes.
    guion().confirmaciones = {RESPUESTA_NO};
    elige("30D");
    EXPECT_TRUE(condicion->currentText().startsWith(QStringLiteral("CON")));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).value(0),
              QStringLiteral("Con este cambio perderá la información del desgloce de pagos, está seguro de efectuar el cambio?"));
    // Yes, and the save fails (another user posted the invoice meanwhile).
    Datos(QStringLiteral("UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'F' WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1001"));
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    elige("30D");
    EXPECT_FALSE(guion().textos(TipoMensaje::Error).isEmpty());
    EXPECT_EQ(Valor(pagos), QStringLiteral("3"));
    EXPECT_TRUE(condicion->currentText().startsWith(QStringLiteral("CON")));
    EXPECT_EQ(f.cobros().pagos()->caja(QStringLiteral("MONTO_EFECTIVO"))->text(), QStringLiteral("50.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_CONDICION) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1001")),
              QStringLiteral("CON"));
    // Pending again: the switch saves, the payments go with it.
    Datos(QStringLiteral("SET session_replication_role = replica; UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'P'"
                         " WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1001; SET session_replication_role = origin;"));
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    elige("30D");
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(pagos), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_CONDICION) || ' ' || trim_scale(MONTO_EFECTIVO + MONTO_CHEQUE + MONTO_TC"
                                   " + MONTO_OTROS) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1001")),
              QStringLiteral("30D 0"));
    EXPECT_FALSE(f.pestanas().tabs()->isTabEnabled(Forma_venta::PAGOS));
}

} // namespace

} // namespace prueba_Pagos_documento
