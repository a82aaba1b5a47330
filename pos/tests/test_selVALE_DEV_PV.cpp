// The till's return vouchers through the main window on the demo rows, as a cashier works them: a
// new voucher for a customer, products scanned with Enter (one twice, then the keypad's quantity for
// the last), numbered, priced and totalled by the database; Shift+Del per mode; the authorisation
// printed with the goods in the stock copy; the toolbar's refusals and the filters' settings; the
// voucher pick list's protocol on the dialog stack.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "ModeloLista.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "Viajes_prueba.h"
#include "frmMenu_PV.h"
#include "lisVALE_DEV_PV.h"
#include "selVALE_DEV_PV.h"

namespace prueba_selVALE_DEV_PV {

namespace {

class FormaValePV : public PruebaRecorrido {
protected:
    FormaValePV() : PruebaRecorrido(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta")) {}

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        if (HasFatalFailure())
            return;
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        QString sql = QStringLiteral(
            "TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA,"
            " PV_PUNTO_VENTA_GAVETA, PV_USUARIO, PV_BANCO, PV_BANCO_CUENTA, PV_MOTIVO, PV_VENDEDOR, PV_OTRO_TIPO_PAGO,"
            " PV_NIVEL_PRECIO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_BODEGA, PV_UBICACION, PV_LISTA_PRECIO, PV_CLIENTE,"
            " PV_CLIENTE_OMISION, PV_EMISOR_TC, PV_PRODUCTO_ASOCIADO, PV_CLIENTE_DESCUENTO, PV_BODEGA_PRODUCTO,"
            " PV_UBICACION_PRODUCTO, PV_RECIBO_CAJA_ENC, PV_VALE_DEV_ENC, PV_FACTURA_ENC CASCADE;");
        const QString carpeta = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/db/demo/till/");
        for (const char* nombre : {"100_pv_demo.sql", "400_pv_catalogos_demo.sql", "500_pv_venta_demo.sql",
                                   "520_pv_pagos_demo.sql", "550_pv_vale_demo.sql"}) {
            QFile archivo(carpeta + QLatin1String(nombre));
            ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << nombre;
            // psql's variables become the sale's number.
            sql += QString::fromUtf8(archivo.readAll())
                       .replace(QStringLiteral("SELECT pv_factura_secuencia('TLE', 'CEN') AS venta \\gset"), QString())
                       .replace(QStringLiteral(":venta"), QStringLiteral("5"));
        }
        sql += QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1' WHERE CODIGO_PUNTO_VENTA = 'CAJ01';").arg(Nombre_PC());
        ASSERT_TRUE(bd.superusuario(sql, bd.punto_venta()));
        ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), QStringLiteral("QEV_PV")));
    }

    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

    static QString ValorPV(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
    static QString Lineas(const QString& vale)
    {
        return ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || trim_scale(CANTIDAD_UM), ' '"
                                      " ORDER BY CODIGO_PRODUCTO) FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = %1")
                           .arg(vale));
    }

    selVALE_DEV_PV* Abre(frmMenu_PV& menu)
    {
        Muestra_menu(&menu, QSize(1024, 768));
        menu.Herramienta_click(QStringLiteral("B_VALE"));
        auto* f = qobject_cast<selVALE_DEV_PV*>(menu.Forma_cargada(QStringLiteral("selVALE_DEV_PV")));
        if (f)
            f->parentWidget()->showMaximized();
        return f;
    }

    // The list's column (from 1) titled `titulo`, 0 when it has none.
    static int Columna_lista(selVALE_DEV_PV* f, const QString& titulo)
    {
        for (int c = 0; c < f->lista()->modelo()->columnCount(); ++c)
            if (f->lista()->modelo()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c + 1;
        return 0;
    }

    // Every cell of the lines' grid, row after row.
    static QStringList Celdas(selVALE_DEV_PV* f)
    {
        QStringList t;
        for (int r = 1; r <= f->lineas()->grid()->filas(); ++r)
            for (int c = 1; c <= f->lineas()->grid()->modelo()->columnCount(); ++c)
                t << f->lineas()->grid()->texto(c, r);
        return t;
    }

    // A state box clicked into the state wanted, as the user clicks it.
    static void Marca(QCheckBox* casilla, bool marcada)
    {
        if (casilla->isChecked() != marcada)
            casilla->click();
    }

    // A product typed or scanned into the entry, its unit (the demo's products are sold in two),
    // then Enter.
    static void Escanea(selVALE_DEV_PV* f, const char* codigo)
    {
        f->lineas()->entrada()->producto()->setFocus();
        Teclea(QString::fromLatin1(codigo));
        f->lineas()->entrada()->unidad()->setFocus();
        Teclea(QStringLiteral("UNI"));
        Tecla(Qt::Key_Return);
    }
};

} // namespace

TEST_F(FormaValePV, UnValeComoUnCajeroNuevo)
{
    frmMenu_PV menu;
    selVALE_DEV_PV* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    // The demo's pending voucher; the authorised one stays out until its box is ticked.
    EXPECT_EQ(f->lista()->cuenta(), 1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Vales por devolución de mercadería (selVALE_DEV_PV)"));
    EXPECT_EQ(f->porcentaje()->text(), QStringLiteral("100.000"));
    Marca(f->seleccion()->autorizado(), true);
    EXPECT_EQ(f->lista()->cuenta(), 2);

    f->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    EXPECT_EQ(QApplication::focusWidget(), f->cliente());
    Teclea(QStringLiteral("2"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("desCLIENTE"))->text(), QStringLiteral("Inversiones El Fogón, S.A."));
    // The point's only warehouse is chosen; its location and the goods state by the cashier.
    EXPECT_EQ(f->bodega()->currentText().section(QLatin1Char(':'), 0, 0).trimmed(), QStringLiteral("B01"));
    Elige(f->lineas()->entrada()->ubicacion(), QStringLiteral("A-01"));
    Elige(f->estadoMercaderia(), QStringLiteral("BUE"));

    Escanea(f, "ARR001");
    Sin_mensajes();
    const QString numero = f->encabezado()->numeroDocumento();
    EXPECT_EQ(numero, QStringLiteral("3"));   // after the demo's two
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_EQ(f->lineas()->entrada()->ubicacion()->currentText().section(QLatin1Char(':'), 0, 0).trimmed(), QStringLiteral("A-01"));   // the place kept
    {
        // A line added to a saved voucher: the product's look-up on leaving its box (Enter finds it
        // again without asking), then the line's save with its BEGIN and COMMIT, the list row and the
        // saved line read again.
        Viajes_prueba viajes(sesion().conexion);
        ASSERT_TRUE(viajes.activa());
        Escanea(f, "FRI001");
        EXPECT_EQ(viajes.nuevos(), 2);
    }
    Escanea(f, "ARR001");                     // the same product again adds
    EXPECT_EQ(Lineas(numero), QStringLiteral("ARR001=2 FRI001=1"));
    f->lineas()->entrada()->producto()->setFocus();
    Teclado_numerico(QStringLiteral("3"));    // the keypad's first key replaces the last line's quantity
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(Lineas(numero), QStringLiteral("ARR001=3 FRI001=1"));
    // Priced at the customer's level (8.50 x 0.95 = 8.075, the list's 4 decimals) and totalled.
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(VALOR_VALE) || '/' || ESTADO_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 3")),
              QStringLiteral("%1/P").arg(ValorPV(QStringLiteral("SELECT trim_scale(sum(TOTAL_APLICADO)) FROM PV_VALE_DEV_DET"
                                                                " WHERE NUMERO_VALE = 3"))));
    ASSERT_EQ(f->lineas()->grid()->filas(), 2);
    EXPECT_FALSE(f->lineas()->grid()->texto(f->columna(QStringLiteral("TOTAL_LINEA")), 1).trimmed().isEmpty());
    // The list's row of the voucher, chosen, shows its value as stored; the other rows stay.
    const int valor = Columna_lista(f, QStringLiteral("Valor"));
    ASSERT_GT(valor, 0);
    EXPECT_EQ(f->lista()->cuenta(), 3);
    const int fila = f->lista()->seleccionada();
    ASSERT_GT(fila, 0);
    EXPECT_EQ(f->lista()->texto(fila, 1).trimmed(), numero);
    EXPECT_DOUBLE_EQ(f->lista()->texto(fila, valor).remove(QLatin1Char(',')).toDouble(),
                     ValorPV(QStringLiteral("SELECT VALOR_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 3")).toDouble());
    // The saved lines, read back alone into their rows, show what a read of every line shows.
    const QStringList releidas = Celdas(f);
    f->LeerDatos();
    EXPECT_EQ(releidas, Celdas(f));

    // Shift+Del in Modificar, after the question: the line and its value leave the voucher.
    const QString antes = ValorPV(QStringLiteral("SELECT VALOR_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 3"));
    f->lineas()->grid()->ponCeldaActiva(1, 2);
    guion().confirmaciones << 6;
    int tecla = Qt::Key_Delete;
    f->lineas()->Grid_tecla(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(f->lineas()->grid()->filas(), 1);
    EXPECT_EQ(Lineas(numero), QStringLiteral("ARR001=3"));
    EXPECT_LT(ValorPV(QStringLiteral("SELECT VALOR_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 3")).toDouble(), antes.toDouble());
    guion().limpia();

    // Authorised after its question: printed, the goods in the stock copy, then only consulted.
    const QString stock = ValorPV(QStringLiteral("SELECT DISPONIBLE_UP FROM PV_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B01'"
                                                 " AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'ARR001'"));
    guion().confirmaciones << 6;
    f->Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());
    EXPECT_EQ(guion().impresiones.size(), 1);
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_VALE || '/' || (SALDO_VALE = VALOR_VALE) FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 3")),
              QStringLiteral("A/true"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT DISPONIBLE_UP - %1 FROM PV_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B01'"
                                     " AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'ARR001'")
                          .arg(stock))
                  .toDouble(),
              3.0);
    guion().limpia();
    f->Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El vale que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION")});
    EXPECT_EQ(f->modo(), MODO_CONSULTAR);
}

// Shift+Del by mode: adding, the row only leaves the grid; consulting, nothing happens.
TEST_F(FormaValePV, BorraLineaPorModo)
{
    frmMenu_PV menu;
    selVALE_DEV_PV* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Consultar"));
    ASSERT_EQ(f->lineas()->grid()->filas(), 3);   // the demo's pending voucher
    f->lineas()->grid()->ponCeldaActiva(1, 1);
    int tecla = Qt::Key_Delete;
    f->lineas()->Grid_tecla(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(f->lineas()->grid()->filas(), 3);
    EXPECT_EQ(Lineas(QStringLiteral("1")), QStringLiteral("ARR001=2 FRI001=3 LEC001=1"));

    f->Opciones_click(QStringLiteral("Agregar"));
    f->cliente()->setText(QStringLiteral("2"));
    f->lineas()->entrada()->producto()->setText(QStringLiteral("ARR001"));
    f->lineas()->PRODUCTO_LostFocus();
    Elige(f->lineas()->entrada()->ubicacion(), QStringLiteral("A-01"));
    Elige(f->estadoMercaderia(), QStringLiteral("BUE"));
    f->lineas()->Linea_Grid(false);
    ASSERT_EQ(f->lineas()->grid()->filas(), 1);
    f->lineas()->grid()->ponCeldaActiva(1, 1);
    tecla = Qt::Key_Delete;
    f->lineas()->Grid_tecla(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(f->lineas()->grid()->filas(), 0);
    EXPECT_TRUE(guion().textos().isEmpty());   // no question, nothing stored
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_VALE_DEV_ENC")), QStringLiteral("2"));
}

// The toolbar's refusals: an authorised voucher is neither changed nor deleted; with no box ticked
// the list is empty and every button says so. The boxes' states survive the form.
TEST_F(FormaValePV, RechazosYFiltros)
{
    {
        frmMenu_PV menu;
        selVALE_DEV_PV* f = Abre(menu);
        ASSERT_NE(f, nullptr);
        Marca(f->seleccion()->pendiente(), false);
        Marca(f->seleccion()->autorizado(), true);
        ASSERT_EQ(f->lista()->cuenta(), 1);
        struct Caso {
            const char* boton;
            const char* mensaje;
        };
        for (const Caso& c : {Caso{"Modificar", "El vale que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"},
                              Caso{"Eliminar", "El vale que desea eliminar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"}}) {
            guion().limpia();
            f->Opciones_click(QLatin1String(c.boton));
            EXPECT_EQ(guion().textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.boton;
            EXPECT_EQ(f->modo(), MODO_CONSULTAR);
        }
        Marca(f->seleccion()->autorizado(), false);
        EXPECT_EQ(f->lista()->cuenta(), 0);
        for (const Caso& c : {Caso{"Modificar", "No existen registros para modificar"},
                              Caso{"Eliminar", "No existen registros para eliminar"},
                              Caso{"Autorizar", "No existen registros para autorizar"},
                              Caso{"Listado", "No existen registros para imprimir"}}) {
            guion().limpia();
            f->Opciones_click(QLatin1String(c.boton));
            EXPECT_EQ(guion().textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.boton;
        }
        Marca(f->seleccion()->autorizado(), true);
        f->parentWidget()->close();
    }
    frmMenu_PV menu;
    selVALE_DEV_PV* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->seleccion()->pendiente()->isChecked());
    EXPECT_TRUE(f->seleccion()->autorizado()->isChecked());
}

// The pick list of the sale's payments: the customer's authorised vouchers with a balance; the
// number and the balance as shown under the OK flag; nothing pushed on an empty list or Esc.
TEST_F(FormaValePV, ListaDeValesParaPagar)
{
    struct Caso {
        QString cliente;
        bool acepta;
        bool ok;
        int filas;
    };
    const QList<Caso> casos = {{QStringLiteral("2"), true, true, 1},  {QStringLiteral("2"), false, false, 1},
                               {QStringLiteral("1"), true, false, 0}, {QString(), true, false, 0},
                               {QStringLiteral("abc"), true, false, 0}};
    frmMenu_PV menu;
    Muestra_menu(&menu, QSize(1024, 768));   // the company and branch of the till
    const QString saldo = ValorPV(QStringLiteral("SELECT to_char(SALDO_VALE, 'FM999,999,990.00') FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 2"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cliente.toStdString() + (c.acepta ? " Aceptar" : " Esc"));
        int filas = -1;
        guion().limpia();
        guion().modales << [&](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            filas = l.lista()->cuenta();
            if (filas > 0)
                l.lista()->selecciona(1);
            if (c.acepta)
                l.botonAceptar()->trigger();
            else
                l.botonCancelar()->trigger();
        };
        QString numero, disponible;
        EXPECT_EQ(Elige_vale_PV(c.cliente, numero, disponible), c.ok);
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(Valores_en_pila(), 0);
        EXPECT_TRUE(guion().textos().isEmpty());
        if (c.ok) {
            EXPECT_EQ(numero.trimmed(), QStringLiteral("2"));
            EXPECT_EQ(disponible.trimmed(), saldo);
        }
    }
}

} // namespace prueba_selVALE_DEV_PV

namespace prueba_selVALE_DEV_PV {

// The pending voucher in Modificar accepted with nothing changed, twice: nothing lost, still shown in
// Modificar.
TEST_F(FormaValePV, AceptarSinCambios)
{
    frmMenu_PV menu;
    selVALE_DEV_PV* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Consultar"));
    ASSERT_EQ(f->lineas()->grid()->filas(), 3);   // the demo's pending voucher
    f->Opciones_click(QStringLiteral("Modificar"));
    ASSERT_EQ(f->modo(), MODO_MODIFICAR);
    for (int i = 0; i < 2; ++i) {
        f->Aceptar();
        EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f->modo(), MODO_MODIFICAR);
        EXPECT_EQ(f->lineas()->grid()->filas(), 3);
        EXPECT_EQ(Lineas(QStringLiteral("1")), QStringLiteral("ARR001=2 FRI001=3 LEC001=1"));
    }
}

// After every Enter of a new voucher, as the cashier sees it: the grid is what a read of the whole
// voucher shows, the list's row gives the value stored, and that value is the sum of the grid's
// line totals and of the stored lines, with no message shown. New products, one of them again and
// the keypad's quantity for the last.
TEST_F(FormaValePV, CadaLineaComoUnaLecturaNueva)
{
    frmMenu_PV menu;
    selVALE_DEV_PV* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Agregar"));
    Teclea(QStringLiteral("2"));
    Elige(f->lineas()->entrada()->ubicacion(), QStringLiteral("A-01"));
    Elige(f->estadoMercaderia(), QStringLiteral("BUE"));
    const int valor = Columna_lista(f, QStringLiteral("Valor"));
    ASSERT_GT(valor, 0);
    const auto comprueba = [&](const QString& paso, int filas) {
        SCOPED_TRACE(paso.toStdString());
        Sin_mensajes();
        const QString numero = f->encabezado()->numeroDocumento();
        ASSERT_FALSE(numero.isEmpty());
        EXPECT_EQ(f->modo(), MODO_MODIFICAR);
        ASSERT_EQ(f->lineas()->grid()->filas(), filas);
        double lineas = 0;
        for (int r = 1; r <= filas; ++r)
            lineas += f->lineas()->grid()->texto(f->columna(QStringLiteral("TOTAL_LINEA")), r).remove(QLatin1Char(',')).toDouble();
        const double guardado = ValorPV(QStringLiteral("SELECT VALOR_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1").arg(numero)).toDouble();
        EXPECT_GT(guardado, 0);
        EXPECT_DOUBLE_EQ(guardado,
                         ValorPV(QStringLiteral("SELECT sum(TOTAL_APLICADO) FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = %1").arg(numero))
                             .toDouble());
        EXPECT_NEAR(lineas, guardado, 0.005);
        const int fila = f->lista()->seleccionada();
        ASSERT_GT(fila, 0);
        EXPECT_EQ(f->lista()->texto(fila, 1).trimmed(), numero);
        EXPECT_DOUBLE_EQ(f->lista()->texto(fila, valor).remove(QLatin1Char(',')).toDouble(), guardado);
        const QStringList mostradas = Celdas(f);
        f->LeerDatos();
        EXPECT_EQ(mostradas, Celdas(f));
    };
    Escanea(f, "ARR001");
    comprueba(QStringLiteral("the first line"), 1);
    Escanea(f, "FRI001");
    comprueba(QStringLiteral("a second product"), 2);
    Escanea(f, "LEC001");
    comprueba(QStringLiteral("a third product"), 3);
    Escanea(f, "FRI001");
    comprueba(QStringLiteral("the second product again"), 3);
    f->lineas()->entrada()->producto()->setFocus();
    Teclado_numerico(QStringLiteral("4"));
    Tecla(Qt::Key_Return);
    comprueba(QStringLiteral("the keypad's quantity"), 3);
}

} // namespace prueba_selVALE_DEV_PV
