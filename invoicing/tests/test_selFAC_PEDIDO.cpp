// The order form on the demo orders of a real server, driven as a user would: the tabs and the
// payments' gate by the order's condition and reservation, the reservation entry saved with the
// order it was read for (and not carried to the next one), the quantities panel of a line in a unit
// of twelve, the invoice number box by the series, the conversion into a printed invoice, the
// order's print and the cancelling that frees the stock.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "PruebaRecorrido.h"
#include "Prueba_venta.h"
#include "Reserva_pedido.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "parMOTIVO.h"
#include "selFAC_PEDIDO.h"

namespace prueba_selFAC_PEDIDO {

namespace {

class FormaPedido : public PruebaRecorrido {
protected:
    ServiciosPrueba ventana;

    FormaPedido() : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas")) {}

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

    // The form loaded on a series, every state listed.
    static void Abre(selFAC_PEDIDO& f, const QString& serie = QStringLiteral("FM"))
    {
        f.Carga();
        Elige(f.serie(), serie);
        for (const char* n : {"Facturado", "Anulado"})
            if (auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(n)); c && !c->isChecked())
                c->click();
    }

    static bool Muestra(selFAC_PEDIDO& f, const QString& numero)
    {
        Selecciona_item(f.lista(), numero, 0, true, QString());
        if (f.lista()->texto(f.lista()->seleccionada(), 1).remove(QLatin1Char(',')).trimmed() != numero)
            return false;
        f.Registros_ItemClick();
        return true;
    }

    // The demo's orders: on credit partly reserved, cash reserved whole, partly invoiced, cancelled.
    static QString Pedido(const char* estado, const char* condicion)
    {
        return Valor(QStringLiteral("SELECT min(NUMERO_PEDIDO) FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                    " AND CODIGO_SUCURSAL = 'CEN' AND ESTADO_PEDIDO = '%1' AND CODIGO_CONDICION = '%2'")
                         .arg(QString::fromLatin1(estado), QString::fromLatin1(condicion)));
    }

    static QString Linea(const QString& pedido, const char* producto, const char* columnas)
    {
        return Valor(QStringLiteral("SELECT %1 FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                                    " AND NUMERO_PEDIDO = %2 AND CODIGO_PRODUCTO = '%3'")
                         .arg(QString::fromLatin1(columnas), pedido, QString::fromLatin1(producto)));
    }

    static QString Errores() { return guion().textos(TipoMensaje::Error).join(QLatin1Char('\n')); }
};

// Eight tabs, the eighth on F12. The reservation tab waits for a stored order; the payments open
// for a cash order only, and only while its goods are reserved whole: a line short of it sends the
// user back to the goods with the notice, a credit order's tab cannot be chosen.
TEST_F(FormaPedido, PuertaDePagosPorCondicionYReserva)
{
    const QString credito = Pedido("P", "30D"), contado = Pedido("P", "CON");
    ASSERT_FALSE(credito.isEmpty());
    ASSERT_FALSE(contado.isEmpty());
    selFAC_PEDIDO f;
    Abre(f);
    ASSERT_EQ(f.pestanas().tabs()->count(), 8);
    EXPECT_EQ(f.pestanas().tabs()->tabText(f.pestanas().indice(Forma_venta::RESERVA)), QStringLiteral("(F11) Reserva"));
    EXPECT_EQ(f.pestanas().tabs()->tabText(f.pestanas().indice(Forma_venta::PAGOS)), QStringLiteral("(F12) Pagos"));

    struct Caso {
        const char* que;
        QString pedido;
        bool faltaReserva;   // a goods line of the order left short of its pending quantity
        bool pagosHabilitados;
        bool quedaEnPagos;
    } casos[] = {
        {"crédito", credito, false, false, false},
        {"contado reservado", contado, false, true, true},
        {"contado sin reservar todo", contado, true, true, false},
    };
    for (const Caso& c : casos) {
        if (c.faltaReserva)
            Datos(QStringLiteral("SET session_replication_role = replica; UPDATE FA_PEDIDO_DET SET RESERVA_ST = RESERVA_ST - 1"
                                 " WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_PEDIDO = %1 AND CODIGO_PRODUCTO = 'LEC001';"
                                 " SET session_replication_role = origin;")
                      .arg(c.pedido));
        guion().limpia();
        ASSERT_TRUE(Muestra(f, c.pedido)) << c.que;
        EXPECT_TRUE(f.pestanas().tabs()->isTabEnabled(f.pestanas().indice(Forma_venta::RESERVA))) << c.que;
        EXPECT_EQ(f.pestanas().tabs()->isTabEnabled(f.pestanas().indice(Forma_venta::PAGOS)), c.pagosHabilitados) << c.que;
        f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::MERCADERIA));
        QTest::keyClick(f.lista(), Qt::Key_F12);
        EXPECT_EQ(f.pestanas().tabs()->currentIndex() == f.pestanas().indice(Forma_venta::PAGOS), c.quedaEnPagos) << c.que;
        const bool aviso = guion().textos(TipoMensaje::Aviso).value(0).startsWith(
            QStringLiteral("Se detectó que algún producto no esta totalmente reservado"));
        EXPECT_EQ(aviso, c.pagosHabilitados && !c.quedaEnPagos) << c.que;
    }
    // A new order has neither until it is saved.
    f.Opciones_click(QStringLiteral("Agregar"));
    ASSERT_EQ(f.modo(), MODO_AGREGAR);
    EXPECT_FALSE(f.pestanas().tabs()->isTabEnabled(f.pestanas().indice(Forma_venta::RESERVA)));
    EXPECT_FALSE(f.pestanas().tabs()->isTabEnabled(f.pestanas().indice(Forma_venta::PAGOS)));
    EXPECT_TRUE(Errores().isEmpty()) << Errores().toStdString();
}

// A reservation typed on one order is saved with it, replacing the row of the same warehouse,
// location, product and unit; the form comes back to the tab with the product chosen. The next
// order shown starts with an empty entry, so its save (and a new order's) touches no reservation.
TEST_F(FormaPedido, ReservaSeGuardaConSuPedidoYNoPasaAlSiguiente)
{
    const QString credito = Pedido("P", "30D"), contado = Pedido("P", "CON");
    selFAC_PEDIDO f;
    Abre(f);
    ASSERT_TRUE(Muestra(f, credito));
    EXPECT_EQ(Linea(credito, "ARR001", "trim_scale(RESERVA_ST)"), QStringLiteral("14"));
    f.Opciones_click(QStringLiteral("Modificar"));
    ASSERT_EQ(f.modo(), MODO_MODIFICAR);
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::RESERVA));
    ASSERT_TRUE(f.pestanas().leida(Forma_venta::RESERVA));
    Reserva_pedido* r = f.reserva();
    r->Elige_producto(QStringLiteral("ARR001"));
    EXPECT_EQ(r->grid()->filas(), 2);   // B01/A-01 10 and B02/P-01 4
    EXPECT_EQ(r->unidadSolicitada()->currentText(), QStringLiteral("UNI"));
    Elige(r->bodega(), QStringLiteral("B01"));
    Elige(r->ubicacion(), QStringLiteral("A-01"));
    r->unidad()->setText(QStringLiteral("UNI"));
    r->cantidad()->setText(QStringLiteral("2"));
    f.Aceptar();
    ASSERT_EQ(f.modo(), MODO_MODIFICAR) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Linea(credito, "ARR001", "trim_scale(RESERVA_ST)"), QStringLiteral("6"));
    EXPECT_EQ(f.pestanas().tabs()->currentIndex(), f.pestanas().indice(Forma_venta::RESERVA));
    EXPECT_EQ(r->producto()->currentText().section(QLatin1Char(':'), 0, 0), QStringLiteral("ARR001"));
    ASSERT_EQ(r->grid()->filas(), 2);
    EXPECT_EQ(r->cifra(QStringLiteral("CR_ST"))->text(), QStringLiteral("6"));
    EXPECT_EQ(r->cifra(QStringLiteral("PR_ST"))->text(), QStringLiteral("18"));

    // The cash order: nothing of the entry left, its save reserves nothing more.
    const QString reservadoContado = Linea(contado, "LEC001", "trim_scale(RESERVA_ST)");
    f.Opciones_click(QStringLiteral("Consultar"));
    ASSERT_TRUE(Muestra(f, contado));
    EXPECT_FALSE(r->Pendiente());
    EXPECT_TRUE(r->bodega()->currentText().isEmpty());
    f.Opciones_click(QStringLiteral("Modificar"));
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::RESERVA));
    f.Aceptar();
    EXPECT_EQ(f.modo(), MODO_MODIFICAR) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Linea(contado, "LEC001", "trim_scale(RESERVA_ST)"), reservadoContado);

    // A new order is numbered by the branch's counter and saved without a reservation.
    f.Opciones_click(QStringLiteral("Agregar"));
    ASSERT_EQ(f.modo(), MODO_AGREGAR);
    const QString siguiente = Valor(QStringLiteral("SELECT max(NUMERO_PEDIDO) + 1 FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                                   " AND CODIGO_SUCURSAL = 'CEN'"));
    f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->setText(QStringLiteral("2"));
    f.cliente().Confirma_cliente();
    f.cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(QStringLiteral("V01"));
    f.lineas()->entrada()->producto()->setText(QStringLiteral("ARR001"));
    f.lineas()->entrada()->unidad()->setText(QStringLiteral("UNI"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("3"));
    f.Aceptar();
    EXPECT_EQ(f.modo(), MODO_MODIFICAR) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.encabezado()->numeroDocumento(), siguiente);
    EXPECT_EQ(Linea(siguiente, "ARR001", "trim_scale(CANTIDAD_ST) || '/' || trim_scale(RESERVA_ST)"), QStringLiteral("3/0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_PEDIDO FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_PEDIDO = %1")
                        .arg(siguiente)),
              QStringLiteral("P"));
    EXPECT_TRUE(Errores().isEmpty()) << Errores().toStdString();

    // Deleted, its billing tab read: the header's delete takes the line and the one-row tables.
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::FACTURACION));
    f.Opciones_click(QStringLiteral("Consultar"));
    ASSERT_TRUE(Muestra(f, siguiente));
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::FACTURACION));
    ASSERT_TRUE(f.boton(QStringLiteral("Eliminar"))->isEnabled());
    guion().confirmaciones = {RESPUESTA_SI, RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Eliminar"));
    ASSERT_EQ(f.modo(), MODO_ELIMINAR);
    f.Aceptar();
    EXPECT_TRUE(Errores().isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_PEDIDO = %1")
                        .arg(siguiente)),
              QStringLiteral("0"));
}

// The lines of a stored order as the user sees them, found by their captions: each product with its
// quantity and unit, what is still to reserve shown beside its total, the reserved quantity and the
// save mark kept out of sight; a line typed in Modificar goes to the product's own row.
TEST_F(FormaPedido, LineasPorSusTitulos)
{
    const QString credito = Pedido("P", "30D");
    selFAC_PEDIDO f;
    Abre(f);
    ASSERT_TRUE(Muestra(f, credito));
    Grid* g = f.lineas()->grid();
    const auto columna = [g](const QString& titulo) {
        for (int c = 1; c <= g->columnas(); ++c)
            if (g->modelo()->headerData(c - 1, Qt::Horizontal).toString() == titulo)
                return c;
        return 0;
    };
    const int unidades = columna(QStringLiteral("Unidades")), um = columna(QStringLiteral("UM")),
              producto = columna(QStringLiteral("Producto")), pendiente = columna(QStringLiteral("Pendiente reserva (ST)")),
              reservado = columna(QStringLiteral("RESERVADO")), graba = columna(QStringLiteral("GRABA"));
    for (const int c : {unidades, um, producto, pendiente, reservado, graba})
        ASSERT_GT(c, 0);
    const auto numero = [](QString t) { return Redondea_decimal(t.remove(QLatin1Char(',')).trimmed(), 5); };
    int fila = 0;
    for (int r = 1; r <= g->filas(); ++r)
        if (g->texto(producto, r).trimmed() == QLatin1String("ARR001"))
            fila = r;
    ASSERT_GT(fila, 0);
    EXPECT_EQ(numero(g->texto(unidades, fila)), numero(Linea(credito, "ARR001", "CANTIDAD_UM::text")));
    EXPECT_EQ(g->texto(um, fila).trimmed(), Linea(credito, "ARR001", "rtrim(CODIGO_UM)"));
    EXPECT_EQ(numero(g->texto(pendiente, fila)), numero(Linea(credito, "ARR001", "(CANTIDAD_ST - RESERVA_ST)::text")));
    EXPECT_EQ(numero(g->texto(reservado, fila)), numero(Linea(credito, "ARR001", "RESERVA_ST::text")));
    EXPECT_FALSE(g->isColumnHidden(pendiente - 1));
    EXPECT_TRUE(g->isColumnHidden(reservado - 1));
    EXPECT_TRUE(g->isColumnHidden(graba - 1));

    // One more of it typed in Modificar: its row, not a new one, and the order's line in the database.
    const int filas = g->filas();
    const QString antes = Linea(credito, "ARR001", "CANTIDAD_UM::text");
    f.Opciones_click(QStringLiteral("Modificar"));
    f.lineas()->entrada()->producto()->setText(QStringLiteral("ARR001"));
    f.lineas()->entrada()->unidad()->setText(g->texto(um, fila).trimmed());
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("1"));
    f.Aceptar();
    EXPECT_TRUE(Errores().isEmpty()) << Errores().toStdString();
    EXPECT_EQ(g->filas(), filas);
    EXPECT_EQ(numero(Linea(credito, "ARR001", "CANTIDAD_UM::text")), numero(Suma_decimal(antes, QStringLiteral("1"))));
}

// A line of 10 boxes of twelve (120 in stock units) with 60 reserved: 5 reserved and 5 pending
// in boxes, beside 60 and 60; whole figures show no decimal point.
TEST_F(FormaPedido, PanelDeCantidadesEnLaUnidadDeLaLinea)
{
    const QString credito = Pedido("P", "30D");
    selFAC_PEDIDO f;
    Abre(f);
    ASSERT_TRUE(Muestra(f, credito));
    f.Opciones_click(QStringLiteral("Modificar"));
    f.lineas()->entrada()->producto()->setText(QStringLiteral("LEC001"));
    f.lineas()->entrada()->unidad()->setText(QStringLiteral("CJ12"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("10"));
    f.Aceptar();
    ASSERT_EQ(Linea(credito, "LEC001", "trim_scale(CANTIDAD_ST)"), QStringLiteral("120"))
        << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The reserved figure as the database would keep it (the stock of the demo is smaller).
    Datos(QStringLiteral("SET session_replication_role = replica; UPDATE FA_PEDIDO_DET SET RESERVA_ST = 60"
                         " WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_PEDIDO = %1 AND CODIGO_PRODUCTO = 'LEC001';"
                         " SET session_replication_role = origin;")
              .arg(credito));
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::RESERVA));
    Reserva_pedido* r = f.reserva();
    r->Elige_producto(QStringLiteral("LEC001"));
    ASSERT_EQ(r->unidadSolicitada()->currentText(), QStringLiteral("CJ12"));
    const QStringList nombres{"CP_UM", "CR_UM", "PR_UM", "CP_ST", "CR_ST", "PR_ST"};
    const QStringList esperadas{"10", "5", "5", "120", "60", "60"};
    for (int i = 0; i < nombres.size(); ++i)
        EXPECT_EQ(r->cifra(nombres.at(i))->text(), esperadas.at(i)) << nombres.at(i).toStdString();
    // A unit the product does not have refuses the save and points at the unit.
    Elige(r->bodega(), QStringLiteral("B01"));
    r->unidad()->setText(QStringLiteral("XX"));
    r->cantidad()->setText(QStringLiteral("1"));
    f.Aceptar();
    EXPECT_EQ(Errores(), QStringLiteral("La unidad de medida que ha definido no existe"));
    EXPECT_EQ(f.pestanas().tabs()->currentIndex(), f.pestanas().indice(Forma_venta::RESERVA));
}

// The invoice number box beside the series: shown for a typed series only, and required there. The
// conversion makes one invoice, counts its print and prints it; the order's own print asks for the
// pictures; cancelling a pending order frees its reservations.
TEST_F(FormaPedido, ConversionImpresionYAnulacion)
{
    selFAC_PEDIDO f;
    Abre(f, QStringLiteral("FC"));
    struct Caso {
        const char* serie;
        bool caja;
    } casos[] = {{"FC", false}, {"FM", true}, {"FC", false}, {"FM", true}};
    for (const Caso& c : casos) {
        Elige(f.serie(), QString::fromLatin1(c.serie));
        EXPECT_EQ(f.numeroFactura()->isVisibleTo(&f), c.caja) << c.serie;
    }

    const QString credito = Pedido("P", "30D");
    ASSERT_TRUE(Muestra(f, credito));
    ASSERT_TRUE(f.boton(QStringLiteral("Factura"))->isEnabled());
    f.Opciones_click(QStringLiteral("Factura"));
    EXPECT_TRUE(Errores().startsWith(QStringLiteral("Se detectó que la serie que ha especificado maneja MANUALMENTE")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_FACTURA WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_PEDIDO = %1")
                        .arg(credito)),
              QStringLiteral("0"));

    guion().limpia();
    ASSERT_TRUE(Muestra(f, credito));
    f.numeroFactura()->setText(QStringLiteral("1301"));
    guion().confirmaciones = {RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Factura"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).value(0),
              QStringLiteral("Está seguro de generar la factura correspondiente al pedido: %1?  Esta operación afecta múltiples "
                             "módulos.")
                  .arg(credito));
    EXPECT_TRUE(Errores().isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso).value(0), QStringLiteral("Se generó correctamente la factura: 1301"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT E.ESTADO_FACTURA || E.CORR_IMPRESION FROM FA_FACTURA_ENC E JOIN FA_PEDIDO_FACTURA PF"
                                   " USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)"
                                   " WHERE E.CODIGO_EMPRESA = 'TLE' AND E.CODIGO_SERIE = 'FM' AND PF.NUMERO_PEDIDO = %1")
                        .arg(credito)),
              QStringLiteral("F1"));
    EXPECT_EQ(guion().impresiones.size(), 1);
    EXPECT_TRUE(f.numeroFactura()->text().isEmpty());
    const QString estado = Valor(
        QStringLiteral("SELECT ESTADO_PEDIDO FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_PEDIDO = %1").arg(credito));
    EXPECT_TRUE(estado == QLatin1String("R") || estado == QLatin1String("F")) << estado.toStdString();

    // The order's print, without pictures, then with them.
    for (const int respuesta : {RESPUESTA_NO, RESPUESTA_SI}) {
        guion().limpia();
        ASSERT_TRUE(Muestra(f, credito));
        guion().confirmaciones = {respuesta};
        f.Opciones_click(QStringLiteral("Listado"));
        EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).value(0), QStringLiteral("Desea incluir imágenes?"));
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(guion().titulosVistaPrevia.value(0), QStringLiteral("Pedido de mercadería"));
        const QString pdf = Texto_pdf(guion().vistasPrevias.last());
        for (const char* texto : {"PEDIDO", "ARR001", "TOTAL Documento"})
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto << "\n" << pdf.toStdString();
    }

    // Cancelling: only a pending order; its reservations go and the stock is free again.
    const QString contado = Pedido("P", "CON");
    guion().limpia();
    ASSERT_TRUE(Muestra(f, contado));
    ASSERT_TRUE(f.boton(QStringLiteral("Anular"))->isEnabled());
    guion().confirmaciones = {RESPUESTA_SI};
    guion().modales << [](QDialog& d) {
        auto& m = static_cast<parMOTIVO&>(d);
        m.lista()->selecciona(1);
        m.comentario()->setText(QStringLiteral("Ya no lo quiere"));
        m.botonAceptar()->trigger();
    };
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_TRUE(Errores().isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_PEDIDO || '/' || OBS_CANCELACION || '/' || (USUARIO_CANCELO IS NOT NULL)"
                                   " || '/' || (SELECT count(*) FROM FA_PEDIDO_RESERVA R WHERE R.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                   " AND R.NUMERO_PEDIDO = E.NUMERO_PEDIDO) FROM FA_PEDIDO_ENC E WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND NUMERO_PEDIDO = %1")
                        .arg(contado)),
              QStringLiteral("X/Ya no lo quiere/true/0"));
    EXPECT_FALSE(f.boton(QStringLiteral("Anular"))->isEnabled());
    EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(codigo_bodega) || '/' || rtrim(codigo_ubica) || '/'"
                                   " || rtrim(codigo_producto) || ' ' || reserva || '<>' || reserva_doc, '; '), '')"
                                   " FROM in_verifica_existencias('TLE')")),
              QString());
}

} // namespace

} // namespace prueba_selFAC_PEDIDO

namespace prueba_selFAC_PEDIDO {

// A pending order in Modificar accepted with nothing changed, twice: still shown in Modificar,
// nothing lost. Modificar and Eliminar on a cancelled order say so with their key.
TEST_F(FormaPedido, AceptarSinCambiosYEstado)
{
    const QString pendiente = Pedido("P", "CON"), anulado = Pedido("X", "CON").isEmpty() ? Pedido("X", "30D") : Pedido("X", "CON");
    ASSERT_FALSE(pendiente.isEmpty());
    ASSERT_FALSE(anulado.isEmpty());
    selFAC_PEDIDO f;
    Abre(f);
    ASSERT_TRUE(Muestra(f, pendiente));
    f.Opciones_click(QStringLiteral("Modificar"));
    Acepta_sin_cambios(f, pendiente);
    guion().limpia();
    for (const char* clave : {"Modificar", "Eliminar"}) {
        SCOPED_TRACE(clave);
        f.Opciones_click(QStringLiteral("Consultar"));
        ASSERT_TRUE(Muestra(f, pendiente));
        ASSERT_TRUE(f.boton(QString::fromLatin1(clave))->isEnabled());
        Selecciona_item(f.lista(), anulado, 0, true, QString());
        f.Opciones_click(QString::fromLatin1(clave));
        EXPECT_EQ(Errores(), QStringLiteral("Se detectó que el pedido no está disponible para: ") + QString::fromLatin1(clave).toUpper()
                                 + QStringLiteral(", porque no está PEDIDO"));
        EXPECT_EQ(f.modo(), MODO_CONSULTAR);
        guion().limpia();
    }
}

} // namespace prueba_selFAC_PEDIDO
