// The till sale's saves on the demo rows, as the cashier makes them: a scanned line and a line's
// reservation each saved in one round trip with their COMMIT (and BEGIN); a line or a reservation the
// database refuses is shown once and leaves nothing written.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <utility>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "Mensajes.h"
#include "Programa.h"
#include "Prueba_PV.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Reserva_PV.h"
#include "Sesion.h"
#include "Viajes_prueba.h"
#include "frmMenu_PV.h"
#include "selPV_FACTURA.h"

namespace prueba_Guardado_PV {

namespace {

class GuardadoPV : public PruebaVentaPV {
protected:
    // A product the price list leaves out.
    GuardadoPV() : PruebaVentaPV(QStringLiteral("DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'FRI001';")) {}

    // The menu's sale form with a new order for the final consumer (null when it did not open).
    selPV_FACTURA* Nueva_venta(frmMenu_PV& menu)
    {
        Muestra_menu(&menu, QSize(1024, 768));
        menu.Herramienta_click(QStringLiteral("B_FACTURA"));
        auto* f = qobject_cast<selPV_FACTURA*>(menu.Forma_cargada(QStringLiteral("selPV_FACTURA")));
        if (!f)
            return nullptr;
        Sin_mensajes();
        f->Opciones_click(QStringLiteral("Agregar"));
        f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setText(QStringLiteral("C/F"));
        f->cliente().Confirma_nit();
        return f;
    }

    // A code scanned in the unit UNI and accepted.
    static void Escanea(selPV_FACTURA* f, const char* codigo)
    {
        f->lineas()->entrada()->producto()->setText(QString::fromLatin1(codigo));
        f->lineas()->entrada()->unidad()->setText(QStringLiteral("UNI"));
        f->Aceptar();
    }

    static QString ValorPV(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }

    // A new order of 3 LB of sugar (which brings its water) and 3 milks, on the reservation tab, with
    // two reservations (B01, A-01 and REF-01) stored past the form for each product of `reservados`
    // ("'LEC001', 'AGU001'"); null when the order could not be made.
    selPV_FACTURA* Venta_con_reservas(frmMenu_PV& menu, const QString& reservados)
    {
        selPV_FACTURA* f = Nueva_venta(menu);
        if (!f)
            return nullptr;
        for (const auto& [codigo, unidad] : {std::pair{"AZU001", "LB"}, std::pair{"LEC001", "UNI"}}) {
            f->lineas()->entrada()->producto()->setText(QString::fromLatin1(codigo));
            f->lineas()->entrada()->unidad()->setText(QString::fromLatin1(unidad));
            f->lineas()->entrada()->cantidad()->setText(QStringLiteral("3"));
            f->Aceptar();
            Sin_mensajes();
        }
        const QString numero = f->encabezado()->numeroDocumento();
        if (numero.isEmpty()
            || !BaseDatosPrueba::instancia().superusuario(
                QStringLiteral("INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA,"
                               " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)"
                               " SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, 'B01', u, CODIGO_PRODUCTO, 'UNI', 'UNI', 1, 0"
                               " FROM PV_FACTURA_DET, unnest(ARRAY['A-01', 'REF-01']) u"
                               " WHERE SECUENCIA_INGRESO = %1 AND CODIGO_PRODUCTO IN (%2)")
                    .arg(numero, reservados),
                BaseDatosPrueba::instancia().punto_venta()))
            return nullptr;
        f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::RESERVA));
        return f;
    }
};

} // namespace

TEST_F(GuardadoPV, LineaYReservaEnUnViajeConSuCommit)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Nueva_venta(menu);
    ASSERT_NE(f, nullptr);
    const auto escanea = [f](const char* codigo) { Escanea(f, codigo); };
    escanea("LEC001");
    Sin_mensajes();
    const QString numero = f->encabezado()->numeroDocumento();
    ASSERT_FALSE(numero.isEmpty());
    const auto lineas = [&numero] {
        return ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || trim_scale(CANTIDAD_UM) || '/'"
                                      " || trim_scale(RESERVA_ST), ' ' ORDER BY CORR_INGRESO) FROM PV_FACTURA_DET"
                                      " WHERE SECUENCIA_INGRESO = %1")
                           .arg(numero));
    };
    PGconn* c = sesion().conexion;
    Viajes_prueba viajes(c);
    ASSERT_TRUE(viajes.activa());

    // A scanned line: the product's look-up, then BEGIN, the line's save and COMMIT in one round trip.
    viajes.nuevos();
    escanea("AGU001");
    Sin_mensajes();
    EXPECT_EQ(viajes.nuevos(), 2);
    EXPECT_EQ(lineas(), QStringLiteral("LEC001=1/0 AGU001=1/0"));
    ASSERT_EQ(f->lineas()->grid()->filas(), 2);
    EXPECT_EQ(f->lineas()->grid()->texto(3, 2).trimmed(), QStringLiteral("AGU001"));
    // The milk's reservation: its row and the product's figures read back travel with BEGIN and COMMIT.
    f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::RESERVA));
    Reserva_PV* r = f->reserva();
    const auto reserva = [&](const char* cantidad) {
        r->Elige_producto(QStringLiteral("LEC001"));
        Elige(r->bodega(), QStringLiteral("B01"));
        Elige(r->ubicacion(), QStringLiteral("A-01"));
        r->cantidad()->setText(QString::fromLatin1(cantidad));
        viajes.nuevos();
        f->Aceptar();
    };
    // More than the line holds: refused by the database, shown once, nothing written.
    reserva("5");
    EXPECT_EQ(guion().textos().size(), 1);
    EXPECT_TRUE(guion().textos().value(0).startsWith(QStringLiteral("La reserva excede lo pendiente de reservar de LEC001")))
        << guion().textos().join(u'\n').toStdString();
    guion().limpia();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = %1").arg(numero)),
              QStringLiteral("0"));
    EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);
    reserva("1");
    Sin_mensajes();
    EXPECT_EQ(viajes.nuevos(), 1);
    EXPECT_EQ(lineas(), QStringLiteral("LEC001=1/1 AGU001=1/0"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '@' || rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_UBICA)"
                                     " || '=' || trim_scale(RESERVA_UM), ' ') FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = %1")
                          .arg(numero)),
              QStringLiteral("LEC001@B01/A-01=1"));
    // The figures shown are the saved ones: reserved 1, nothing pending.
    EXPECT_EQ(r->cifra(QStringLiteral("CR_UM"))->text(), QStringLiteral("1"));
    EXPECT_EQ(r->cifra(QStringLiteral("PR_UM"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(r->cantidad()->text().trimmed().isEmpty());

    f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::MERCADERIA));
    // A line the database refuses (no price): shown once, nothing written, the transaction ended.
    escanea("FRI001");
    EXPECT_EQ(guion().textos().size(), 1);
    EXPECT_TRUE(guion().textos().value(0).startsWith(QStringLiteral("No existe precio del producto FRI001")))
        << guion().textos().join(u'\n').toStdString();
    guion().limpia();
    EXPECT_EQ(lineas(), QStringLiteral("LEC001=1/1 AGU001=1/0"));
    EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);
}

// A code found before is answered again without asking the database while the same start of day
// is loaded: the first lookup for each document reads the catalogue again, and a catalogue another
// start of day loaded forgets every answer kept (here the till reads barcodes from then on).
TEST_F(GuardadoPV, ProductoBuscadoAntesSinOtraConsulta)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Nueva_venta(menu);
    ASSERT_NE(f, nullptr);
    Escanea(f, "LEC001");
    Escanea(f, "AGU001");
    Sin_mensajes();
    Viajes_prueba viajes(sesion().conexion);
    ASSERT_TRUE(viajes.activa());
    // The milk again: only its save travels.
    viajes.nuevos();
    Escanea(f, "LEC001");
    Sin_mensajes();
    EXPECT_EQ(viajes.nuevos(), 1);
    ASSERT_EQ(f->lineas()->grid()->filas(), 2);

    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'B';"
                       "INSERT INTO PV_SINCRONIZACION (DIRECCION, ID_CONJUNTO, FECHA_CONJUNTO)"
                       " VALUES ('INICIO_DIA', gen_random_uuid(), now())"
                       " ON CONFLICT (DIRECCION) DO UPDATE SET ID_CONJUNTO = EXCLUDED.ID_CONJUNTO,"
                       " FECHA_CONJUNTO = EXCLUDED.FECHA_CONJUNTO"),
        BaseDatosPrueba::instancia().punto_venta()));
    f->Opciones_click(QStringLiteral("Agregar"));
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setText(QStringLiteral("C/F"));
    f->cliente().Confirma_nit();
    Escanea(f, "7405550000601");   // the water's barcode
    Escanea(f, "7402001100015");   // the milk's
    Sin_mensajes();
    ASSERT_EQ(f->lineas()->grid()->filas(), 2);
    EXPECT_EQ(f->lineas()->grid()->texto(3, 1).trimmed(), QStringLiteral("AGU001"));
    EXPECT_EQ(f->lineas()->grid()->texto(3, 2).trimmed(), QStringLiteral("LEC001"));
    // The water's product code, found before, is no code of the till now.
    Escanea(f, "AGU001");
    ASSERT_EQ(guion().textos().size(), 1);
    EXPECT_EQ(guion().textos().value(0), QStringLiteral("No se puede encontrar el producto relacionado a: AGU001, INGRESE OTRO CODIGO."));
    guion().limpia();
    EXPECT_EQ(f->lineas()->grid()->filas(), 2);
}

// The reservation tab shows the chosen product's stored reservations, one row each (one empty row
// when it has none), the first cell current, whatever product and rows it showed before.
TEST_F(GuardadoPV, ReservasDelProductoElegido)
{
    frmMenu_PV menu;
    // Two reservations of the milk and of the water, none of the sugar.
    selPV_FACTURA* f = Venta_con_reservas(menu, QStringLiteral("'LEC001', 'AGU001'"));
    ASSERT_NE(f, nullptr);
    Reserva_PV* r = f->reserva();
    Grid* g = r->grid();
    const auto filas = [g] {
        QStringList t;
        for (int fila = 1; fila <= g->filas(); ++fila)
            t << g->texto(2, fila) + QLatin1Char('/') + g->texto(3, fila);
        return t.join(QLatin1Char(' '));
    };
    const struct {
        const char* producto;
        const char* filas;
        const char* reservado;
        const char* unidad;
    } casos[] = {{"LEC001", "A-01/UNI REF-01/UNI", "2", "UNI"}, {"AGU001", "A-01/UNI REF-01/UNI", "2", "UNI"},
                 {"AZU001", "/", "0", "LB"},                    {"LEC001", "A-01/UNI REF-01/UNI", "2", "UNI"},
                 {"AZU001", "/", "0", "LB"}};
    for (const auto& caso : casos) {
        g->ponCeldaActiva(2, g->filas());
        r->Elige_producto(QString::fromLatin1(caso.producto));
        Sin_mensajes();
        EXPECT_EQ(filas(), QString::fromLatin1(caso.filas)) << caso.producto;
        EXPECT_EQ(g->currentIndex().row(), 0) << caso.producto;
        EXPECT_EQ(g->currentIndex().column(), 0) << caso.producto;
        EXPECT_EQ(r->cifra(QStringLiteral("CR_UM"))->text(), QString::fromLatin1(caso.reservado)) << caso.producto;
        EXPECT_EQ(r->unidad()->text(), QString::fromLatin1(caso.unidad)) << caso.producto;
    }
    EXPECT_EQ(g->texto(1, 1), QString());
    r->Elige_producto(QStringLiteral("AGU001"));
    EXPECT_TRUE(g->texto(1, 2).startsWith(QStringLiteral("B01: "))) << g->texto(1, 2).toStdString();
}

// After a reservation is saved, the product chosen next is shown from what the save read back (it
// holds every product's figures and reservations) without asking the database again, as long as
// nothing else went to it since; a reservation deleted in between is read again.
TEST_F(GuardadoPV, ProductoElegidoTrasReservarSinOtraConsulta)
{
    frmMenu_PV menu;
    // Two reservations of the water, stored before the form saves one of the milk.
    selPV_FACTURA* f = Venta_con_reservas(menu, QStringLiteral("'AGU001'"));
    ASSERT_NE(f, nullptr);
    Reserva_PV* r = f->reserva();
    Grid* g = r->grid();
    r->Elige_producto(QStringLiteral("LEC001"));
    Elige(r->bodega(), QStringLiteral("B01"));
    Elige(r->ubicacion(), QStringLiteral("A-01"));
    r->cantidad()->setText(QStringLiteral("1"));
    f->Aceptar();
    Sin_mensajes();

    Viajes_prueba viajes(sesion().conexion);
    ASSERT_TRUE(viajes.activa());
    viajes.nuevos();
    const auto muestra = [&] {
        QStringList t;
        for (int fila = 1; fila <= g->filas(); ++fila)
            t << g->texto(2, fila) + QLatin1Char('/') + g->texto(3, fila);
        return t.join(QLatin1Char(' ')) + QStringLiteral(" pedido ") + r->cifra(QStringLiteral("CP_UM"))->text()
            + QStringLiteral(" reservado ") + r->cifra(QStringLiteral("CR_UM"))->text() + QStringLiteral(" pendiente ")
            + r->cifra(QStringLiteral("PR_UM"))->text() + QStringLiteral(" en ") + r->unidad()->text();
    };
    // What a read of its own shows for each product, against what is shown without one.
    const struct {
        const char* producto;
        const char* mostrado;
    } casos[] = {{"AGU001", "A-01/UNI REF-01/UNI pedido 2 reservado 2 pendiente 0 en UNI"},
                 {"AZU001", "/ pedido 3 reservado 0 pendiente 3 en LB"},
                 {"LEC001", "A-01/UNI pedido 3 reservado 1 pendiente 2 en UNI"}};
    for (const auto& caso : casos) {
        r->Elige_producto(QString::fromLatin1(caso.producto));
        Sin_mensajes();
        EXPECT_EQ(muestra().toStdString(), caso.mostrado) << caso.producto;
    }
    EXPECT_EQ(viajes.nuevos(), 0);

    // The milk's reservation deleted (Shift+Del, asked): the water is read again.
    guion().confirmaciones << RESPUESTA_SI;
    ASSERT_TRUE(r->Elimina(1));
    EXPECT_EQ(guion().textos().size(), 1);
    guion().limpia();
    viajes.nuevos();
    r->Elige_producto(QStringLiteral("AGU001"));
    EXPECT_EQ(viajes.nuevos(), 1);
    EXPECT_EQ(muestra().toStdString(), "A-01/UNI REF-01/UNI pedido 2 reservado 2 pendiente 0 en UNI");
    r->Elige_producto(QStringLiteral("LEC001"));
    EXPECT_EQ(muestra().toStdString(), "/ pedido 3 reservado 0 pendiente 3 en UNI");
}

} // namespace prueba_Guardado_PV
