// The till's sale form through the main window on the till's demo rows, as a cashier works it: a new
// order for a new tax number, products scanned with Enter (one bringing its associated product), the
// keypad's quantity for the last and a product scanned again; numbered and priced by the database;
// the payments tab closed while a line is not reserved; the transactions' report; the list by its
// state boxes; the sale's buttons by the login's till rights.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QMenu>
#include <QTableWidget>
#include <QSet>
#include <QTest>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "Programa.h"
#include "PruebaRecorrido.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmMenu_PV.h"
#include "parPWD_PV.h"
#include "Reserva_PV.h"
#include "conPRODUCTO_PV.h"
#include "selPV_FACTURA.h"

namespace prueba_selPV_FACTURA {

namespace {

class FormaVentaPV : public PruebaVentaPV {
protected:
    static QString ValorPV(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
    static void DatosPV(const QString& sql)
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql, BaseDatosPrueba::instancia().punto_venta()));
    }
    static QString Lineas(const QString& secuencia)
    {
        return ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || trim_scale(CANTIDAD_UM),"
                                      " ' ' ORDER BY CORR_INGRESO) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1")
                           .arg(secuencia));
    }

    selPV_FACTURA* Abre(frmMenu_PV& menu)
    {
        Muestra_menu(&menu, QSize(1024, 768));
        menu.Herramienta_click(QStringLiteral("B_FACTURA"));
        auto* f = qobject_cast<selPV_FACTURA*>(menu.Forma_cargada(QStringLiteral("selPV_FACTURA")));
        if (f)
            f->parentWidget()->showMaximized();
        return f;
    }
};

} // namespace

TEST_F(FormaVentaPV, UnPedidoComoUnCajeroNuevo)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    // The two demo orders, pending, under the remembered (first) series.
    EXPECT_EQ(f->lista()->cuenta(), 2);
    EXPECT_EQ(f->lista()->texto(1, 7), QStringLiteral("P: Pedido"));
    ASSERT_EQ(f->pestanas().tabs()->count(), 9);
    EXPECT_EQ(f->pestanas().tabs()->tabText(6), QStringLiteral("(F11) Reserva"));
    EXPECT_EQ(f->pestanas().tabs()->tabText(8), QStringLiteral("P.Merca&dería   "));

    // Agregar: the login's salesperson proposed; a new tax number with its name.
    f->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->text(), QStringLiteral("V01"));
    EXPECT_FALSE(f->pestanas().tabs()->isTabEnabled(6));
    f->pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
    Teclea(QStringLiteral("5550001-K"));
    Tecla(Qt::Key_Tab);
    f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->setFocus();
    Teclea(QStringLiteral("Panaderia O'Brien"));
    Tecla(Qt::Key_F5);
    EXPECT_EQ(QApplication::focusWidget(), f->lineas()->entrada()->producto());

    // A product read by the scanner, its unit typed when it is sold in several, then Enter.
    const auto escanea = [](const char* codigo, const char* unidad) {
        Teclea(QString::fromLatin1(codigo));
        Tecla(Qt::Key_Tab);
        Teclea(QString::fromLatin1(unidad));
        Tecla(Qt::Key_Return);
        Sin_mensajes();
    };
    // Rice: the order is numbered and saved, the beans follow it.
    escanea("ARR001", "UNI");
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    const QString numero = f->encabezado()->numeroDocumento();
    EXPECT_EQ(numero, QStringLiteral("3"));
    EXPECT_EQ(Lineas(numero), QStringLiteral("ARR001/UNI=1 FRI001/UNI=1"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT NOMBRE_FACTURA || '/' || CODIGO_CLIENTE || '/' || ACTUALIZAR_REGISTRO FROM PV_CLIENTE"
                                     " WHERE NIT_CLIENTE = '5550001-K'")),
              QStringLiteral("Panaderia O'Brien/0/1"));
    // Milk, then its quantity from the keypad; the rice scanned again adds one.
    escanea("LEC001", "UNI");
    EXPECT_EQ(QApplication::focusWidget(), f->lineas()->entrada()->producto());
    Teclado_numerico(QStringLiteral("3"));
    EXPECT_EQ(f->lineas()->entrada()->cantidad()->text(), QStringLiteral("3"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    escanea("ARR001", "UNI");
    EXPECT_EQ(Lineas(numero), QStringLiteral("ARR001/UNI=2 FRI001/UNI=2 LEC001/UNI=3"));
    // Priced by the database: shelf price × quantity, the total shown.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT string_agg(trim_scale(VALOR_TOTAL)::text, ' ' ORDER BY CORR_INGRESO) FROM PV_FACTURA_DET"
                                     " WHERE SECUENCIA_INGRESO = 3")),
              QStringLiteral("17 19.5 34.5"));
    EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(), QStringLiteral("71.00"));
    EXPECT_EQ(f->lineas()->grid()->filas(), 3);

    // Payments wait while a line is not wholly reserved: back to the lines.
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral(
                                    "Se detectó que algún producto no esta totalmente reservado, por lo que NO podrá integrar el "
                                    "desgloce de pagos hasta que esté completamente reservados. UTILICE LA COLUMNA  \"Pendiente "
                                    "reserva (ST)\"  PARA DETERMINAR CUAL ES EL QUE ESTA INCOMPLETO.")});
    guion().limpia();
    EXPECT_EQ(f->pestanas().tabs()->currentIndex(), Forma_venta::MERCADERIA);
    // Every line reserved on its tab: a product chosen, the point's warehouse and location, Enter.
    Tecla(Qt::Key_F11);
    Reserva_PV* r = f->reserva();
    ASSERT_EQ(f->pestanas().tabs()->currentIndex(), f->pestanas().indice(Forma_venta::RESERVA));
    EXPECT_EQ(r->producto()->count(), 4);   // the blank item and the three products, in line order
    const auto reserva = [&](const char* producto, const char* ubicacion, const char* cantidad) {
        r->Elige_producto(QString::fromLatin1(producto));
        Elige(r->bodega(), QStringLiteral("B01"));
        Elige(r->ubicacion(), QString::fromLatin1(ubicacion));
        r->cantidad()->setFocus();
        Teclea(QString::fromLatin1(cantidad));
        Tecla(Qt::Key_Return);
        Sin_mensajes();
    };
    reserva("ARR001", "A-01", "2");
    EXPECT_EQ(f->pestanas().tabs()->currentIndex(), f->pestanas().indice(Forma_venta::RESERVA));
    EXPECT_EQ(r->producto()->currentText().left(6), QStringLiteral("ARR001"));
    EXPECT_EQ(r->cifra(QStringLiteral("PR_UM"))->text(), QStringLiteral("0"));
    EXPECT_EQ(r->grid()->texto(2, 1), QStringLiteral("A-01"));
    reserva("FRI001", "A-01", "2");
    reserva("LEC001", "REF-01", "3");
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT RESERVA_UP || '/' || DISPONIBLE_UP FROM PV_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'LEC001'")),
              QStringLiteral("3.00000/93.00000"));
    // One removed with Shift+Del (asked) and made again.
    guion().confirmaciones << RESPUESTA_SI;
    ASSERT_EQ(r->grid()->filas(), 1);
    Ubica_celda(r->grid(), 1, 1);
    r->grid()->setFocus();
    Tecla(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{QStringLiteral("Está seguro de eliminar la reserva en: UNI, B01: Bodega Tienda Central, REF-01")});
    guion().limpia();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT RESERVA_ST FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 3 AND CODIGO_PRODUCTO = 'LEC001'")),
              QStringLiteral("0.00000"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion().textos().size(), 1);
    guion().limpia();
    Tecla(Qt::Key_F11);
    reserva("LEC001", "REF-01", "3");
    Tecla(Qt::Key_F12);
    Sin_mensajes();
    EXPECT_EQ(f->pestanas().tabs()->currentIndex(), f->pestanas().indice(Forma_venta::PAGOS));

    // Alt+1 on a line: the product's inquiry, a window of its own, shows the stock copy lowered.
    Tecla(Qt::Key_F5);
    f->lineas()->entrada()->producto()->clear();
    Ubica_celda(f->lineas()->grid(), 3, 1);
    f->lineas()->entrada()->producto()->setFocus();
    Tecla(Qt::Key_1, Qt::AltModifier);
    auto* consulta = menu.findChild<conPRODUCTO_PV*>(QStringLiteral("conPRODUCTO_PV"));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->producto(), QStringLiteral("LEC001"));
    Grid* ubicaciones = consulta->grid(QStringLiteral("UBICACION"));
    ASSERT_EQ(ubicaciones->filas(), 1);
    EXPECT_EQ(QString::number(ubicaciones->texto(2, 1).toDouble()) + QLatin1Char('/') + QString::number(ubicaciones->texto(3, 1).toDouble()),
              QStringLiteral("93/3"));
    f->CONPROD_click(QStringLiteral("Producto"));
    EXPECT_EQ(menu.findChildren<conPRODUCTO_PV*>().size(), 2);   // a new window per call
    Sin_mensajes();

    // Shift+Del of the milk's line, asked: the line and its reservation go, the stock copy gets it back.
    guion().confirmaciones << RESPUESTA_SI;
    Ubica_celda(f->lineas()->grid(), 3, 1);
    int tecla = Qt::Key_Delete;
    f->lineas()->Grid_tecla(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar el producto: LEC001?")});
    guion().limpia();
    EXPECT_EQ(Lineas(numero), QStringLiteral("ARR001/UNI=2 FRI001/UNI=2"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT RESERVA_UP || '/' || DISPONIBLE_UP FROM PV_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'LEC001'")),
              QStringLiteral("0.00000/96.00000"));
    EXPECT_EQ(f->lineas()->grid()->filas(), 2);
    EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(), QStringLiteral("36.50"));

    // The transactions of the series previewed.
    Tecla(Qt::Key_F5);
    f->Opciones_click(QStringLiteral("Consultar"));
    f->Opciones_click(QStringLiteral("Transacciones"));
    EXPECT_EQ(guion().vistasPrevias.size(), 1);
    Sin_mensajes();
}

// Scans after the first save keep the customer's data of the header and show the lines and totals
// as stored; the telephone goes with the customer; a double click on a line opens its reservations;
// the right button grants a line's discount with the login's discount code and saves it at once.
TEST_F(FormaVentaPV, LineasTelefonoReservaYDescuento)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    DatosPV(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC,"
                           " CODIGO_DESCUENTO) VALUES (lower('%1'), 'Caja', 'Prueba', 1, 1, pv_cifra_codigo('1234'))"
                           " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_PED = 1, CODIGO_DESCUENTO = pv_cifra_codigo('1234')")
                .arg(bd.administrador()));
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    f->Opciones_click(QStringLiteral("Agregar"));
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setText(QStringLiteral("5550002-K"));
    f->cliente().Confirma_nit();
    f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->setText(QStringLiteral("Tienda La Esquina"));
    f->cuadros().campo(QStringLiteral("TELEFONO_CLIENTE"))->setText(QStringLiteral("2233-4455"));
    const auto escanea = [f](const char* codigo) {
        f->lineas()->entrada()->producto()->setText(QString::fromLatin1(codigo));
        f->lineas()->entrada()->unidad()->setText(QStringLiteral("UNI"));
        f->Aceptar();
        Sin_mensajes();
    };
    escanea("ARR001");
    const QString numero = f->encabezado()->numeroDocumento();
    for (const char* codigo : {"LEC001", "ARR001", "LEC001", "ARR001"})
        escanea(codigo);
    EXPECT_EQ(Lineas(numero), QStringLiteral("ARR001/UNI=3 FRI001/UNI=3 LEC001/UNI=2"));
    // The header keeps the customer typed; the new customer has the telephone.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT NIT_CLIENTE || '/' || NOMBRE_FACTURA || '/' || trim_scale(MONTO_TOTAL)"
                                     " FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                          .arg(numero)),
              QStringLiteral("5550002-K/Tienda La Esquina/77.75"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT TELEFONO_CLIENTE FROM PV_CLIENTE WHERE NIT_CLIENTE = '5550002-K'")),
              QStringLiteral("2233-4455"));
    // The grid and the totals as a fresh read of the order shows them.
    const auto grid = [f] {
        QStringList filas;
        for (int fila = 1; fila <= f->lineas()->grid()->filas(); ++fila) {
            QStringList celdas;
            for (int c = 1; c <= f->lineas()->grid()->columnas(); ++c)
                celdas << f->lineas()->grid()->texto(c, fila);
            filas << celdas.join(QLatin1Char('|'));
        }
        return filas;
    };
    // Each cell as the grid shows it (its figure with the cell's decimals) and those decimals.
    const auto mostrado = [f] {
        const ModeloGrid* m = f->lineas()->grid()->modelo();
        QStringList filas;
        for (int fila = 1; fila <= m->filas(); ++fila) {
            QStringList celdas;
            for (int c = 1; c <= m->columnas(); ++c)
                celdas << m->data(m->index(fila - 1, c - 1)).toString() + QLatin1Char('/') + QString::number(m->ajuste(c, fila).decimales);
            filas << celdas.join(QLatin1Char('|'));
        }
        return filas;
    };
    const QStringList trasEscanear = grid();
    const QStringList mostradoTrasEscanear = mostrado();
    ASSERT_EQ(mostradoTrasEscanear.size(), 3);
    const QString total = f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text();
    EXPECT_EQ(total, QStringLiteral("77.75"));
    EXPECT_EQ(f->lista()->texto(f->lista()->seleccionada(), 11), total);
    f->Opciones_click(QStringLiteral("Consultar"));
    f->Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(grid(), trasEscanear);
    EXPECT_EQ(mostrado(), mostradoTrasEscanear);
    EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(), total);
    // A stored customer's telephone comes with its tax number; one changed is written.
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("TELEFONO_CLIENTE"))->text(), QStringLiteral("2233-4455"));
    f->cuadros().campo(QStringLiteral("TELEFONO_CLIENTE"))->setText(QStringLiteral("5566-7788"));
    escanea("LEC001");
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT TELEFONO_CLIENTE FROM PV_CLIENTE WHERE NIT_CLIENTE = '5550002-K'")),
              QStringLiteral("5566-7788"));

    // A double click on the milk's line: its reservations.
    ASSERT_EQ(f->lineas()->grid()->texto(3, 3), QStringLiteral("LEC001"));
    f->pestanas().tabs()->setCurrentIndex(Forma_venta::MERCADERIA);
    const QRect celda = f->lineas()->grid()->visualRect(f->lineas()->grid()->model()->index(2, 3));
    QTest::mouseDClick(f->lineas()->grid()->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(f->pestanas().tabs()->currentIndex(), f->pestanas().indice(Forma_venta::RESERVA));
    EXPECT_EQ(f->reserva()->producto()->currentText().left(6), QStringLiteral("LEC001"));
    EXPECT_EQ(f->reserva()->cifra(QStringLiteral("PR_UM"))->text(), QStringLiteral("3"));
    Sin_mensajes();

    // The right button on the rice's line: "%Desc. Producto", the code and 10 %: saved and priced again.
    f->pestanas().tabs()->setCurrentIndex(Forma_venta::MERCADERIA);
    const QRect arroz = f->lineas()->grid()->visualRect(f->lineas()->grid()->model()->index(0, 3));
    QTest::mousePress(f->lineas()->grid()->viewport(), Qt::RightButton, {}, arroz.center());
    QMenu* menuDescuento = f->menuDescuento();
    ASSERT_TRUE(menuDescuento->isVisible());
    QStringList opciones;
    for (QAction* a : menuDescuento->actions())
        opciones << a->text();
    EXPECT_EQ(opciones, (QStringList{QStringLiteral("%Desc. Producto"), QStringLiteral("Regresar")}));
    menuDescuento->close();
    guion().modales << [](QDialog& d) {
        auto& p = static_cast<parPWD_PV&>(d);
        p.descuento()->setText(QStringLiteral("10"));
        p.clave()->setText(QStringLiteral("1234"));
        p.botonAceptar()->trigger();
    };
    menuDescuento->actions().first()->trigger();
    Sin_mensajes();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(DESCUENTO_PRODUCTO) || '/' || trim_scale(VALOR_TOTAL) FROM PV_FACTURA_DET"
                                     " WHERE SECUENCIA_INGRESO = %1 AND CODIGO_PRODUCTO = 'ARR001'")
                          .arg(numero)),
              QStringLiteral("10/22.95"));
    EXPECT_EQ(f->lineas()->grid()->texto(9, 1).toDouble(), 10.0);
    // A later scan of the rice keeps the discount granted.
    escanea("ARR001");
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(DESCUENTO_PRODUCTO) || '/' || trim_scale(CANTIDAD_UM) FROM PV_FACTURA_DET"
                                     " WHERE SECUENCIA_INGRESO = %1 AND CODIGO_PRODUCTO = 'ARR001'")
                          .arg(numero)),
              QStringLiteral("10/4"));
    // The currency changed on the stored order: asked, saved, every line priced again and shown so.
    guion().confirmaciones << RESPUESTA_SI;
    Elige(f->cuadros().lista(QStringLiteral("CODIGO_MONEDA")), QStringLiteral("USD  "));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).size(), 1);
    guion().limpia();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT rtrim(CODIGO_MONEDA) || '/' || trim_scale(D.PRECIO_UM) FROM PV_FACTURA_ENC E"
                                     " JOIN PV_FACTURA_DET D USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)"
                                     " WHERE SECUENCIA_INGRESO = %1 AND D.CODIGO_PRODUCTO = 'LEC001'")
                          .arg(numero)),
              QStringLiteral("USD/1.4839"));
    EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(),
              ValorPV(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                          .arg(numero)));
    EXPECT_EQ(f->lineas()->grid()->texto(8, 3).toDouble(), 1.4839);
    // Only while adding or changing.
    f->Opciones_click(QStringLiteral("Consultar"));
    f->Descuento_producto();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Solo puede solicitar modificar el descuento del producto cuando esta AGREGANDO o MODIFICANDO")});
    guion().limpia();
}

TEST_F(FormaVentaPV, ListaPorEstadosYFechas)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    DatosPV(QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'B', NUMERO_FACTURA = 7"
                           " WHERE SECUENCIA_INGRESO = 2"));
    auto* facturado = f->findChild<QCheckBox*>(QStringLiteral("Facturado"));
    ASSERT_NE(facturado, nullptr);
    struct Caso {
        bool pedido, facturados;
        const char* serie;
        int filas;
    } casos[] = {{true, false, "A", 1}, {true, true, "A", 1}, {true, true, "B", 2}, {false, false, "B", 0}};
    for (const Caso& c : casos) {
        f->seleccion()->pendiente()->setChecked(c.pedido);
        facturado->setChecked(c.facturados);
        Elige(f->seleccion()->selector(QStringLiteral("SERIE")), QString::fromLatin1(c.serie));
        f->ActualizaLista();
        EXPECT_EQ(f->lista()->cuenta(), c.filas) << c.pedido << c.facturados << c.serie;
    }
    EXPECT_EQ(f->modo(), MODO_CONSULTAR);
    Sin_mensajes();
}

TEST_F(FormaVentaPV, BotonesPorDerechosDeCaja)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    struct Caso {
        int pedidos, facturas;
    } casos[] = {{1, 1}, {0, 1}, {1, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("PED %1 FAC %2").arg(c.pedidos).arg(c.facturas).toStdString());
        DatosPV(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC)"
                               " VALUES (lower('%1'), 'Caja', 'Prueba', %2, %3) ON CONFLICT (USUARIO) DO UPDATE"
                               " SET PERMITE_PED = %2, PERMITE_FAC = %3")
                    .arg(bd.administrador())
                    .arg(c.pedidos)
                    .arg(c.facturas));
        frmMenu_PV menu;
        selPV_FACTURA* f = Abre(menu);
        ASSERT_NE(f, nullptr);
        Sin_mensajes();
        EXPECT_EQ(f->boton(QStringLiteral("Agregar"))->isEnabled(), c.pedidos == 1);
        EXPECT_EQ(f->boton(QStringLiteral("Factura"))->isEnabled(), c.facturas == 1);
        EXPECT_EQ(f->boton(QStringLiteral("Modificar"))->isEnabled(), c.pedidos == 1);
        f->close();
    }
}

// A code the till does not know, left with Tab or scanned with its Enter: after the message the
// cursor is back on the code, selected, so the next code scanned replaces it instead of going into
// the unit.
TEST_F(FormaVentaPV, CodigoDesconocidoDejaElCursorEnElProducto)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    QApplication::setActiveWindow(f->window());
    // The customer first, as a cashier starts an order.
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
    Teclea(QStringLiteral("C/F"));
    Tecla(Qt::Key_F5);
    Sin_mensajes();
    for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
        guion().limpia();
        f->pestanas().tabs()->setCurrentIndex(Forma_venta::MERCADERIA);
        f->lineas()->entrada()->producto()->setFocus();
        f->lineas()->entrada()->producto()->clear();
        QTest::keyClicks(f->lineas()->entrada()->producto(), QStringLiteral("NOEXISTE"));
        QTest::keyClick(f->lineas()->entrada()->producto(), tecla);
        QApplication::processEvents();
        EXPECT_EQ(guion().textos(),
                  QStringList{QStringLiteral("No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO.")})
            << tecla;
        EXPECT_EQ(QApplication::focusWidget(), f->lineas()->entrada()->producto())
            << tecla << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(f->lineas()->entrada()->producto()->selectedText(), QStringLiteral("NOEXISTE")) << tecla;
        EXPECT_EQ(f->lineas()->entrada()->unidad()->text(), QString()) << tecla;
    }
}


} // namespace prueba_selPV_FACTURA

namespace prueba_selPV_FACTURA {

// A sensitive change on a stored order, the currency: asked; No keeps it; Yes saves at once and every
// line is priced again in the new currency; a save the database refuses (a line without any price)
// puts the stored currency back.
TEST_F(FormaVentaPV, CambioSensitivoDeMoneda)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    f->Opciones_click(QStringLiteral("Modificar"));
    Sin_mensajes();
    ASSERT_EQ(f->encabezado()->numeroDocumento(), QStringLiteral("1"));
    Tecla(Qt::Key_F9);
    QComboBox* moneda = f->cuadros().lista(QStringLiteral("CODIGO_MONEDA"));
    const auto precio = [] {
        return ValorPV(QStringLiteral("SELECT CODIGO_MONEDA || '/' || (SELECT trim_scale(PRECIO_UM) FROM PV_FACTURA_DET D"
                                      " WHERE D.SECUENCIA_INGRESO = 1 AND D.CODIGO_PRODUCTO = 'ARR001')"
                                      " FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1"));
    };
    const QString antes = precio();
    EXPECT_TRUE(antes.startsWith(QStringLiteral("GTQ/"))) << antes.toStdString();
    struct Caso {
        int respuesta;
        bool sinPrecio;
        const char* moneda;   // stored after it
    } casos[] = {{RESPUESTA_NO, false, "GTQ"}, {RESPUESTA_SI, true, "GTQ"}, {RESPUESTA_SI, false, "USD"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.moneda);
        if (c.sinPrecio)
            DatosPV(QStringLiteral("CREATE TABLE precios_guardados AS SELECT * FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'ARR001';"
                                   "DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'ARR001'"));
        guion().confirmaciones << c.respuesta;
        Elige(moneda, QStringLiteral("USD  "));
        EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).size(), 1);
        if (c.sinPrecio) {
            EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
            DatosPV(QStringLiteral("INSERT INTO PV_LISTA_PRECIO SELECT * FROM precios_guardados; DROP TABLE precios_guardados"));
        }
        guion().limpia();
        EXPECT_EQ(moneda->currentText().left(3), QString::fromLatin1(c.moneda));
        EXPECT_TRUE(precio().startsWith(QString::fromLatin1(c.moneda))) << precio().toStdString();
    }
    EXPECT_NE(precio(), antes);
    Sin_mensajes();
}

// The tax number is looked up when its box is committed, not at each character: a reader's prefix
// brings no customer; the whole number left with Tab brings its customer, name and discount.
TEST_F(FormaVentaPV, NitAlConfirmar)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    f->Opciones_click(QStringLiteral("Agregar"));
    QLineEdit* nit = f->cuadros().campo(QStringLiteral("NIT_CLIENTE"));
    nit->setFocus();
    Teclea(QStringLiteral("2847561"));
    EXPECT_TRUE(f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->text().isEmpty());
    EXPECT_TRUE(f->cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text().isEmpty());
    Teclea(QStringLiteral("-3"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text(), QStringLiteral("2"));
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->text(), QStringLiteral("Inversiones El Fogón, S.A."));
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("DESCUENTO_CLIENTE"))->text(), QStringLiteral("5.000"));
    // The customer's card on the discounts tab: its % and its customer.
    Tecla(Qt::Key_F7);
    f->cuadros().campo(QStringLiteral("CODIGO_DESCUENTO"))->setFocus();
    Teclea(QStringLiteral("9900000000123"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text(), QStringLiteral("5.000"));
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("DESCUENTO_TRANSACCION"))->text(), QStringLiteral("10.000"));
    Sin_mensajes();
}

// A device code the till's copy does not have is refused when it is read: its message, the box
// emptied, no discount; the customer's card read next gives its own.
TEST_F(FormaVentaPV, DispositivoDesconocidoRechazado)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    f->Opciones_click(QStringLiteral("Agregar"));
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
    Teclea(QStringLiteral("2847561-3"));
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_F7);
    QLineEdit* id = f->cuadros().campo(QStringLiteral("CODIGO_DESCUENTO"));
    id->setFocus();
    guion().limpia();
    Teclea(QStringLiteral("9900000000999"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("El dispositivo de descuento 9900000000999 no existe; verifique el código leído")});
    EXPECT_TRUE(id->text().isEmpty());
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text(), QStringLiteral("0.000"));
    guion().limpia();
    id->setFocus();
    Teclea(QStringLiteral("9900000000123"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text(), QStringLiteral("5.000"));
    Sin_mensajes();
}

// An order without salesperson is not saved, and the cashier is told which box is missing.
TEST_F(FormaVentaPV, SinVendedorSeDiceQueFalta)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    f->Opciones_click(QStringLiteral("Agregar"));
    f->cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->clear();
    f->pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
    Teclea(QStringLiteral("C/F"));
    Tecla(Qt::Key_F5);
    Teclea(QStringLiteral("ARR001"));
    Tecla(Qt::Key_Tab);
    Teclea(QStringLiteral("UNI"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: VENDEDOR")});
    EXPECT_EQ(f->modo(), MODO_AGREGAR);
}

// The keypad's quantity before any product: its decimals read from the till's copies, no message.
TEST_F(FormaVentaPV, TecladoAntesDelProducto)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    f->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    f->lineas()->entrada()->producto()->setFocus();
    Teclado_numerico(QStringLiteral("2"));
    EXPECT_EQ(f->lineas()->entrada()->cantidad()->text(), QStringLiteral("2"));
    Sin_mensajes();
}


} // namespace prueba_selPV_FACTURA

namespace prueba_selPV_FACTURA {

namespace {
// A new order for a new tax number with the products scanned (Enter after each): its number.
QString Pedido_escaneado(selPV_FACTURA* f, const QString& nit, const QStringList& productos)
{
    f->Opciones_click(QStringLiteral("Agregar"));
    f->pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
    AyudaRecorrido::Teclea(nit);
    AyudaRecorrido::Tecla(Qt::Key_Tab);
    f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->setText(QStringLiteral("Cliente de paso"));
    AyudaRecorrido::Tecla(Qt::Key_F5);
    for (const QString& p : productos) {
        f->lineas()->entrada()->producto()->setFocus();
        AyudaRecorrido::Teclea(p);
        AyudaRecorrido::Tecla(Qt::Key_Tab);
        AyudaRecorrido::Teclea(QStringLiteral("UNI"));
        AyudaRecorrido::Tecla(Qt::Key_Return);
    }
    return f->encabezado()->numeroDocumento();
}
} // namespace

// As a new cashier works it with the keys: a 3-line order, F12 refused, F11, a product and the
// warehouse's location chosen, then Tab reaches the quantity; a quantity typed and Enter reserves.
// An Enter with no quantity saves nothing and says why; the form goes on, nothing read again.
TEST_F(FormaVentaPV, ReservaConTeclasYEnterSinCantidad)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    const QString numero = Pedido_escaneado(f, QStringLiteral("5550003-K"), {QStringLiteral("ARR001"), QStringLiteral("LEC001")});
    Sin_mensajes();
    ASSERT_EQ(f->lineas()->grid()->filas(), 3);   // the rice brings its associated product
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion().textos().size(), 1);
    guion().limpia();
    Tecla(Qt::Key_F11);
    Reserva_PV* r = f->reserva();
    ASSERT_EQ(f->pestanas().tabs()->currentIndex(), f->pestanas().indice(Forma_venta::RESERVA));
    ASSERT_EQ(QApplication::focusWidget(), r->producto());
    Tecla(Qt::Key_Down);
    EXPECT_EQ(r->producto()->currentText().left(6), QStringLiteral("ARR001"));
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), r->bodega());
    Tecla(Qt::Key_Down);
    EXPECT_EQ(r->bodega()->currentText().left(3), QStringLiteral("B01"));
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), r->ubicacion());
    EXPECT_EQ(r->ubicacion()->currentText().left(4), QStringLiteral("A-01"));
    // From the location: the quantity, then the unit (already the line's).
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), r->cantidad());
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), r->unidad());
    EXPECT_EQ(r->unidad()->text(), QStringLiteral("UNI"));
    // The quantity typed over the unit: Enter reserves nothing and says why.
    Teclea(QStringLiteral("2"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Indique la cantidad a reservar")});
    guion().limpia();
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_EQ(QApplication::focusWidget(), r->cantidad());
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = %1").arg(numero)),
              QStringLiteral("0"));
    // The unit put right and the quantity typed: reserved.
    r->unidad()->setText(QStringLiteral("UNI"));
    r->cantidad()->setFocus();
    Teclea(QStringLiteral("1"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || trim_scale(RESERVA_UM), ' ')"
                                     " FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = %1")
                          .arg(numero)),
              QStringLiteral("ARR001=1"));
    EXPECT_EQ(f->pestanas().tabs()->currentIndex(), f->pestanas().indice(Forma_venta::RESERVA));
}

// After a reservation the tab and the lines show what a fresh read shows: the quantity box empty,
// the unit box the chosen line's unit with no undo history nor modified mark (a unit typed over
// is put back when a product is chosen), the reservations' grid and the lines' reserved and
// pending cells as stored, and the views told of every cell written.
TEST_F(FormaVentaPV, ReservaMuestraLoGuardado)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    const QString numero = Pedido_escaneado(f, QStringLiteral("5550009-K"), {QStringLiteral("ARR001"), QStringLiteral("LEC001")});
    Sin_mensajes();
    Grid* g = f->lineas()->grid();
    ASSERT_EQ(g->filas(), 3);   // the rice brings its associated product
    Tecla(Qt::Key_F11);
    Reserva_PV* r = f->reserva();
    // The cells each view was told of, as (row, column) from 1.
    QSet<QPair<int, int>> avisadas, avisadasLineas;
    const auto escucha = [](QAbstractItemModel* m, QSet<QPair<int, int>>& celdas) {
        return QObject::connect(m, &QAbstractItemModel::dataChanged, m, [&celdas](const QModelIndex& a, const QModelIndex& b) {
            for (int fila = a.row(); fila <= b.row(); ++fila)
                for (int c = a.column(); c <= b.column(); ++c)
                    celdas.insert({fila + 1, c + 1});
        });
    };
    const QMetaObject::Connection c1 = escucha(r->grid()->model(), avisadas), c2 = escucha(g->model(), avisadasLineas);
    r->Elige_producto(QStringLiteral("LEC001"));
    Elige(r->bodega(), QStringLiteral("B01"));
    Elige(r->ubicacion(), QStringLiteral("REF-01"));
    r->cantidad()->setFocus();
    Teclea(QStringLiteral("1"));   // the line's whole quantity
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    ASSERT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(RESERVA_ST) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1"
                                     " AND CODIGO_PRODUCTO = 'LEC001'").arg(numero)),
              QStringLiteral("1"));
    EXPECT_EQ(r->producto()->currentText().left(6), QStringLiteral("LEC001"));
    EXPECT_TRUE(r->cantidad()->text().isEmpty());
    EXPECT_EQ(r->unidad()->text(), QStringLiteral("UNI"));
    EXPECT_FALSE(r->unidad()->isModified());
    EXPECT_EQ(r->cifra(QStringLiteral("CR_UM"))->text(), QStringLiteral("1"));
    EXPECT_EQ(r->cifra(QStringLiteral("PR_UM"))->text(), QStringLiteral("0"));
    ASSERT_EQ(r->grid()->filas(), 1);
    EXPECT_EQ(r->grid()->texto(2, 1), QStringLiteral("REF-01"));
    EXPECT_EQ(r->grid()->texto(3, 1), QStringLiteral("UNI"));
    for (int c = 1; c <= 5; ++c)
        EXPECT_TRUE(avisadas.contains({1, c})) << "reservation cell " << c;
    // The milk's line shows its reserved and pending figures as stored, and its view heard of them.
    const int pendiente = f->columna(QStringLiteral("PENDIENTE_RESERVA")), reservado = f->columna(QStringLiteral("RESERVADO"));
    ASSERT_EQ(g->texto(3, 3), QStringLiteral("LEC001"));
    EXPECT_EQ(g->texto(reservado, 3).toDouble(), 1.0);
    EXPECT_EQ(g->texto(pendiente, 3).toDouble(), 0.0);
    EXPECT_FALSE(g->texto(pendiente, 3).isEmpty());
    EXPECT_TRUE(avisadasLineas.contains({3, reservado}));
    EXPECT_TRUE(avisadasLineas.contains({3, pendiente}));
    EXPECT_EQ(g->texto(reservado, 1).toDouble(), 0.0);
    EXPECT_EQ(g->texto(pendiente, 1).toDouble(), 1.0);

    // The unit typed over with the same text and a quantity typed, then another product chosen:
    // both boxes as read (the unit's undo history and modified mark gone too), the grid emptied
    // (its view told), the figures the rice's.
    avisadas.clear();
    r->unidad()->setFocus();
    r->unidad()->selectAll();
    Teclea(QStringLiteral("UNI"));
    ASSERT_EQ(r->unidad()->text(), QStringLiteral("UNI"));
    ASSERT_TRUE(r->unidad()->isModified());
    ASSERT_TRUE(r->unidad()->isUndoAvailable());
    r->cantidad()->setText(QStringLiteral("5"));
    r->Elige_producto(QStringLiteral("ARR001"));
    EXPECT_EQ(r->unidad()->text(), QStringLiteral("UNI"));
    EXPECT_FALSE(r->unidad()->isModified());
    EXPECT_FALSE(r->unidad()->isUndoAvailable());
    EXPECT_EQ(r->unidad()->cursorPosition(), 3);
    EXPECT_TRUE(r->cantidad()->text().isEmpty());
    EXPECT_EQ(r->cifra(QStringLiteral("CR_UM"))->text(), QStringLiteral("0"));
    ASSERT_EQ(r->grid()->filas(), 1);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_TRUE(r->grid()->texto(c, 1).isEmpty()) << c;
        EXPECT_TRUE(avisadas.contains({1, c})) << "reservation cell " << c;
    }
    // And the milk again: its stored reservation, from the read the save made.
    r->Elige_producto(QStringLiteral("LEC001"));
    EXPECT_EQ(r->grid()->texto(2, 1), QStringLiteral("REF-01"));
    EXPECT_EQ(r->cifra(QStringLiteral("PR_UM"))->text(), QStringLiteral("0"));
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    Sin_mensajes();
}

// A product reserved in two locations of a warehouse, the later one first: after each save the
// tab lists the product's reservations in the order of their locations, each code as stored
// without its padding, and its unit list holds the line's unit alone, as typed; the figures are
// the line's as stored.
TEST_F(FormaVentaPV, ReservasEnDosUbicacionesComoGuardadas)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    const QString numero = Pedido_escaneado(f, QStringLiteral("5550010-K"), {QStringLiteral("LEC001"), QStringLiteral("LEC001")});
    Sin_mensajes();
    ASSERT_EQ(ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UM) || '=' || trim_scale(CANTIDAD_UM), ' ') FROM PV_FACTURA_DET"
                                     " WHERE SECUENCIA_INGRESO = %1").arg(numero)),
              QStringLiteral("UNI=2"));
    Tecla(Qt::Key_F11);
    Reserva_PV* r = f->reserva();
    r->Elige_producto(QStringLiteral("LEC001"));
    for (const QString& ubica : {QStringLiteral("REF-01"), QStringLiteral("A-01")}) {
        Elige(r->bodega(), QStringLiteral("B01"));
        Elige(r->ubicacion(), ubica);
        r->cantidad()->setFocus();
        Teclea(QStringLiteral("1"));
        Tecla(Qt::Key_Return);
        Sin_mensajes();
        // The grid as stored: location, unit and quantity of each reservation of the product.
        const QString guardadas = ValorPV(
            QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '|' || rtrim(CODIGO_UBICA) || '|' || rtrim(CODIGO_UM) || '|'"
                           " || trim_scale(RESERVA_UM), ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_UM)"
                           " FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = %1 AND CODIGO_PRODUCTO = 'LEC001'")
                .arg(numero));
        QStringList mostradas;
        for (int fila = 1; fila <= r->grid()->filas(); ++fila)
            mostradas << r->grid()->texto(1, fila).section(QLatin1Char(':'), 0, 0) + QLatin1Char('|') + r->grid()->texto(2, fila)
                             + QLatin1Char('|') + r->grid()->texto(3, fila) + QLatin1Char('|')
                             + QString::number(r->grid()->texto(4, fila).toDouble());
        EXPECT_EQ(mostradas.join(QLatin1Char(' ')), guardadas) << qPrintable(ubica);
        ASSERT_EQ(r->unidadSolicitada()->count(), 1);
        EXPECT_EQ(r->unidadSolicitada()->itemText(0), QStringLiteral("UNI"));
        EXPECT_EQ(r->unidad()->text(), QStringLiteral("UNI"));
        EXPECT_EQ(r->producto()->currentText().left(6), QStringLiteral("LEC001"));
    }
    EXPECT_EQ(r->grid()->texto(2, 1), QStringLiteral("A-01"));
    EXPECT_EQ(r->grid()->texto(2, 2), QStringLiteral("REF-01"));
    EXPECT_EQ(r->cifra(QStringLiteral("CP_UM"))->text(), QStringLiteral("2"));
    EXPECT_EQ(r->cifra(QStringLiteral("CR_UM"))->text(), QStringLiteral("2"));
    EXPECT_EQ(r->cifra(QStringLiteral("PR_UM"))->text(), QStringLiteral("0"));
}

// An Aceptar that sends no line (the customer's telephone alone, then nothing at all) refreshes
// nothing and goes on: the order stays shown in Modificar as stored.
TEST_F(FormaVentaPV, AceptarSinLineasSigue)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    const QString numero = Pedido_escaneado(f, QStringLiteral("5550004-K"), {QStringLiteral("LEC001")});
    Sin_mensajes();
    ASSERT_EQ(f->modo(), MODO_MODIFICAR);
    const QString total = f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text();
    struct Caso {
        const char* que;
        const char* telefono;
    } casos[] = {{"the telephone alone", "2211-0099"}, {"nothing", nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (c.telefono)
            f->cuadros().campo(QStringLiteral("TELEFONO_CLIENTE"))->setText(QString::fromLatin1(c.telefono));
        f->Aceptar();
        Sin_mensajes();
        EXPECT_EQ(f->modo(), MODO_MODIFICAR);
        EXPECT_EQ(f->encabezado()->numeroDocumento(), numero);
        EXPECT_EQ(f->lineas()->grid()->filas(), 1);
        EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(), total);
        EXPECT_EQ(ValorPV(QStringLiteral("SELECT TELEFONO_CLIENTE FROM PV_CLIENTE WHERE NIT_CLIENTE = '5550004-K'")),
                  QStringLiteral("2211-0099"));
    }
    // The next product goes on the same order.
    f->lineas()->entrada()->producto()->setFocus();
    Teclea(QStringLiteral("LEC001"));
    Tecla(Qt::Key_Tab);
    Teclea(QStringLiteral("UNI"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(Lineas(numero), QStringLiteral("LEC001/UNI=2"));
    // The payments' difference follows the total of that save (nothing paid: the whole of it).
    const QString nuevo = f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text();
    EXPECT_NE(nuevo, total);
    EXPECT_EQ(f->cobros().pagos()->etiqueta(QStringLiteral("DIFERENCIA"))->text(), nuevo);
}

// A new customer saved by the sale takes the price level shown on the form, the default one when
// none is chosen; its other values are the defaults of new customers.
TEST_F(FormaVentaPV, ClienteNuevoConElNivelDeLaForma)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    struct Caso {
        const char* nit;
        const char* nivel;      // chosen after the tax number; none: left empty
        const char* guardado;
    } casos[] = {{"5550005-K", "MAY", "MAY"}, {"5550006-K", nullptr, "PUB"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nit);
        f->Opciones_click(QStringLiteral("Agregar"));
        f->pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
        f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
        Teclea(QString::fromLatin1(c.nit));
        Tecla(Qt::Key_Tab);
        f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->setText(QStringLiteral("Nuevo"));
        QComboBox* nivel = f->cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO"));
        if (c.nivel)
            Elige(nivel, QString::fromLatin1(c.nivel));
        else
            nivel->setCurrentIndex(-1);
        f->lineas()->entrada()->producto()->setText(QStringLiteral("LEC001"));
        f->lineas()->entrada()->unidad()->setText(QStringLiteral("UNI"));
        f->Aceptar();
        Sin_mensajes();
        EXPECT_EQ(ValorPV(QStringLiteral("SELECT rtrim(CODIGO_NIVEL_PRECIO) || '/' || rtrim(CODIGO_MONEDA) || '/' || EXENTO_IVA"
                                         " FROM PV_CLIENTE WHERE NIT_CLIENTE = '%1'")
                              .arg(QString::fromLatin1(c.nit))),
                  QString::fromLatin1(c.guardado) + QStringLiteral("/GTQ/N"));
    }
}

// The rates a sale shows are read when it begins and kept while it is entered: a rate changed
// meanwhile shows when the totals tab is looked at (it reads them again) and in the next sale,
// never when the boxes come back to currencies already read for this one.
TEST_F(FormaVentaPV, TasaCambiadaEnLaVentaSiguiente)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    const auto tasas = [f] {
        return f->cuadros().etiqueta(QStringLiteral("TASA_MD"))->text() + QLatin1Char('/')
               + f->cuadros().etiqueta(QStringLiteral("TASA_DOLAR"))->text();
    };
    const auto dolar = [](const char* tasa) {
        DatosPV(QStringLiteral("UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = %1 WHERE CODIGO_EMPRESA = 'TLE'"
                               " AND CODIGO_MONEDA = 'USD'").arg(QString::fromLatin1(tasa)));
    };
    QComboBox* monedaDolar = f->cuadros().lista(QStringLiteral("MON_DOLAR"));
    const QString antes = QStringLiteral("7.7500000/0.1290323"), despues = QStringLiteral("8.0000000/0.1250000");
    struct Paso {
        const char* que;
        std::function<void()> hace;
        QString tasas;
    } pasos[] = {
        {"a new sale reads them", [f] { f->Opciones_click(QStringLiteral("Agregar")); }, antes},
        {"the rate changes: the sale keeps those read", [&] { dolar("8"); }, antes},
        {"the dollar's box to another currency and back",
         [&] {
             Elige(monedaDolar, QStringLiteral("GTQ  "));
             Elige(monedaDolar, QStringLiteral("USD  "));
         },
         antes},
        {"the totals tab read them again",
         [f] { f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::TOTALES)); }, despues},
        {"the next sale reads the new one",
         [&] {
             f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::MERCADERIA));
             f->Opciones_click(QStringLiteral("Cancelar"));
             dolar("7.75");
             f->Opciones_click(QStringLiteral("Agregar"));
         },
         antes},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        p.hace();
        EXPECT_EQ(f->cuadros().codigo(QStringLiteral("CODIGO_MONEDA")), QStringLiteral("GTQ"));
        EXPECT_EQ(tasas().toStdString(), p.tasas.toStdString());
    }
    dolar("7.75");
    Sin_mensajes();
}

// The toolbar's refusals in the words the cashier knows: "Transacciones" without a series, and a
// document in the wrong state for Modificar, Eliminar and Anula.
TEST_F(FormaVentaPV, NegativasDeLaBarra)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    QComboBox* serie = f->seleccion()->selector(QStringLiteral("SERIE"));
    serie->setCurrentIndex(-1);
    f->Opciones_click(QStringLiteral("Transacciones"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Debe seleccionar la serie que desea imprimir")});
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), serie);
    guion().limpia();

    // Order 2 issued: not changed nor deleted; order 1 pending: not cancelled.
    DatosPV(QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 7"
                           " WHERE SECUENCIA_INGRESO = 2"));
    Elige(serie, QStringLiteral("A"));
    f->findChild<QCheckBox*>(QStringLiteral("Facturado"))->setChecked(true);
    f->ActualizaLista();
    guion().limpia();
    // The pending order shown (its buttons enabled), then the list's selection moved: the state is
    // the selected entry's.
    struct Caso {
        const char* secuencia;
        const char* clave;
        const char* texto;
    } casos[] = {
        {"2", "Modificar", "Se detectó que la factura no está disponible para: MODIFICAR, porque no está PEDIDA"},
        {"2", "Eliminar", "Se detectó que la factura no está disponible para: ELIMINAR, porque no está PEDIDA"},
        {"1", "Anular", "Se detectó que la factura no está disponible para: ANULAR, porque no está FACTURADA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        Selecciona_item(f->lista(), QStringLiteral("1"), 0, true, QString());
        f->Registros_ItemClick();
        ASSERT_EQ(f->encabezado()->numeroDocumento(), QStringLiteral("1"));
        ASSERT_TRUE(f->boton(QString::fromLatin1(c.clave))->isEnabled());
        Selecciona_item(f->lista(), QString::fromLatin1(c.secuencia), 0, true, QString());
        const int modo = f->modo();
        f->Opciones_click(QString::fromLatin1(c.clave));
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(f->modo(), modo);
        guion().limpia();
    }
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT string_agg(ESTADO_FACTURA, '' ORDER BY SECUENCIA_INGRESO) FROM PV_FACTURA_ENC")),
              QStringLiteral("PF"));
}

} // namespace prueba_selPV_FACTURA
