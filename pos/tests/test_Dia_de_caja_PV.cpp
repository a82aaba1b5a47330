// A shop's day at the till as a new user walks it, through the main window on the demo rows: the
// sale form starts on this point of sale's own series and a refused series names it; without a
// printer the issued invoice opens in the preview; an unknown code left with Tab brings the cursor
// back to it after its message box; a return voucher stays shown after its authorisation, and is
// what "Imp Doc." prints; the till count checks the deposit when its step is left, and its window
// shows every drawer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Programa.h"
#include "PruebaRecorrido.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_PV.h"
#include "parCUADRE_PV.h"
#include "selPV_FACTURA.h"
#include "selVALE_DEV_PV.h"

namespace prueba_Dia_de_caja_PV {

namespace {

// The demo's till rows (the files named) over emptied tables, this computer as CAJ01, the login
// a till user with both rights selling as V01; then `extra`.
class DiaDeCaja : public PruebaRecorrido {
protected:
    DiaDeCaja() : PruebaRecorrido(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta")) {}

    void Carga(const QStringList& archivos, const QString& extra = QString())
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        // psql's variable of the voucher demo becomes its sale's number.
        QString sql = Demo_PV(archivos);
        ASSERT_FALSE(sql.isEmpty()) << "db/demo/till";
        sql = QStringLiteral("TRUNCATE PV_RECIBO_CAJA_ENC, PV_VALE_DEV_ENC, PV_PUNTO_VENTA_CUADRE CASCADE;")
            + sql.replace(QStringLiteral("SELECT pv_factura_secuencia('TLE', 'CEN') AS venta \\gset"), QString())
                  .replace(QStringLiteral(":venta"), QStringLiteral("5"));
        sql += QStringLiteral("UPDATE PV_VENDEDOR SET USUARIO = '%1' WHERE CODIGO_VENDEDOR = 'V01';"
                              "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA)"
                              " VALUES ('%1', 'Caja', 'Nueva', 1, 1, 1) ON CONFLICT DO NOTHING;")
                   .arg(bd.administrador().toLower())
               + extra;
        ASSERT_TRUE(bd.superusuario(sql, bd.punto_venta()));
        ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), QStringLiteral("QEV_PV")));
        Muestra_menu(&menu, QSize(1024, 768));
    }

    void TearDown() override
    {
        guion().limpia();
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

    static QString ValorPV(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }

    template <class Forma>
    Forma* Abre(const char* herramienta, const char* nombre)
    {
        menu.Herramienta_click(QString::fromLatin1(herramienta));
        auto* f = qobject_cast<Forma*>(menu.Forma_cargada(QString::fromLatin1(nombre)));
        if (f)
            f->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        return f;
    }

    frmMenu_PV menu;
};

// Order 5: one line, reserved, paid in cash beyond its total.
const char* const ORDEN_PAGADA =
    "CALL abc_pv_factura_enc(1, 'TLE', 'CEN', pv_factura_secuencia('TLE', 'CEN'), 'CAJ01', current_date, NULL, 0, 0, 0,"
    " 'C/F', 1, 'PUB', 'V01', 'GTQ', NULL, NULL, NULL, 1000, 'Consumidor Final', 'Ciudad');"
    "CALL abc_pv_factura_det('TLE', 'CEN', 5, NULL, NULL, NULL, NULL, NULL, 'ARR001', 'UNI', 1);"
    "INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,"
    " CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)"
    " VALUES ('TLE', 'CEN', 5, 'B01', 'A-01', 'ARR001', 'UNI', 'UNI', 1, 0);";

void Elige_transaccion(selPV_FACTURA* f, const QString& secuencia)
{
    f->ActualizaLista();
    Selecciona_item(f->lista(), secuencia, 0, true, QString());
    f->Registros_ItemClick();
    ASSERT_EQ(f->encabezado()->numeroDocumento(), secuencia);
}

} // namespace

// A new cashier's first invoice: the form starts on CAJ01's own series B (series A comes first in
// the list); issued on A it is refused with the series that works named; on B, with no printer, the
// invoice opens in the preview, the original, counted only once it goes out (here as a PDF).
TEST_F(DiaDeCaja, PrimeraFacturaEnLaSerieDelPuntoYSinImpresora)
{
    Carga({QStringLiteral("100_pv_demo.sql"), QStringLiteral("400_pv_catalogos_demo.sql"), QStringLiteral("500_pv_venta_demo.sql"),
           QStringLiteral("520_pv_pagos_demo.sql")},
          QString::fromLatin1(ORDEN_PAGADA));
    auto* f = Abre<selPV_FACTURA>("B_FACTURA", "selPV_FACTURA");
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    QComboBox* serie = f->seleccion()->selector(QStringLiteral("SERIE"));
    ASSERT_GE(serie->count(), 2);
    EXPECT_TRUE(serie->itemText(0).startsWith(QLatin1String("A")));
    EXPECT_TRUE(serie->currentText().startsWith(QLatin1String("B:"))) << serie->currentText().toStdString();

    Elige(serie, QStringLiteral("A"));
    Elige_transaccion(f, QStringLiteral("5"));
    guion().confirmaciones = {RESPUESTA_SI};
    f->Opciones_click(QStringLiteral("Factura"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("La serie A no se numera automáticamente en el punto de venta CAJ01; utilice la serie B")});
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 5")), QStringLiteral("P"));
    guion().limpia();

    Elige(serie, QStringLiteral("B"));
    Elige_transaccion(f, QStringLiteral("5"));
    guion().hayImpresora = false;
    guion().confirmaciones = {RESPUESTA_SI};
    f->Opciones_click(QStringLiteral("Factura"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(guion().textos().contains(QStringLiteral("No hay impresora configurada; use Vista previa o PDF")));
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    EXPECT_EQ(guion().titulosVistaPrevia.value(0), QStringLiteral("Factura legal"));
    EXPECT_FALSE(Texto_pdf(guion().vistasPrevias.last()).contains(QStringLiteral("COPIA")));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_FACTURA || rtrim(CODIGO_SERIE) || '/' || CORR_IMPRESION FROM PV_FACTURA_ENC"
                                     " WHERE SECUENCIA_INGRESO = 5")),
              QStringLiteral("FB/0"));
    QTemporaryDir carpeta;
    EXPECT_TRUE(Guarda_PDF_vista(carpeta.filePath(QStringLiteral("factura.pdf"))));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT CORR_IMPRESION FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 5")), QStringLiteral("1"));
    // Ready for the next customer.
    EXPECT_EQ(f->modo(), MODO_AGREGAR);
}

// A code that matches nothing, left with Tab while its message is a real box that takes the focus:
// the cursor comes back to the code, selected, and the next code typed replaces it; the unit takes
// nothing.
TEST_F(DiaDeCaja, CodigoDesconocidoConTabVuelveAlProducto)
{
    Carga({QStringLiteral("100_pv_demo.sql"), QStringLiteral("400_pv_catalogos_demo.sql"), QStringLiteral("500_pv_venta_demo.sql"),
           QStringLiteral("520_pv_pagos_demo.sql")});
    auto* f = Abre<selPV_FACTURA>("B_FACTURA", "selPV_FACTURA");
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Agregar"));
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
    Teclea(QStringLiteral("C/F"));
    Tecla(Qt::Key_F5);
    Sin_mensajes();
    ASSERT_EQ(QApplication::focusWidget(), f->lineas()->entrada()->producto());
    guion().mensajesEnVentana = true;
    Teclea(QStringLiteral("noexiste"));
    Tecla(Qt::Key_Tab);
    QTest::qWait(200);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO.")});
    EXPECT_EQ(QApplication::focusWidget(), f->lineas()->entrada()->producto())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    EXPECT_EQ(f->lineas()->entrada()->producto()->selectedText(), QStringLiteral("NOEXISTE"));
    Teclea(QStringLiteral("ARR001"));
    EXPECT_EQ(f->lineas()->entrada()->producto()->text(), QStringLiteral("ARR001"));
    EXPECT_EQ(f->lineas()->entrada()->unidad()->text(), QString());
}

// A voucher authorised while only pending ones are listed stays shown, in Consultar, and "Imp
// Doc." previews it, authorised (not the other pending voucher the list keeps); it is not
// modified. The last pending one authorised, the list is empty and the voucher still prints.
TEST_F(DiaDeCaja, ElValeAutorizadoSigueMostradoYEsElQueSeImprime)
{
    Carga({QStringLiteral("100_pv_demo.sql"), QStringLiteral("400_pv_catalogos_demo.sql"), QStringLiteral("500_pv_venta_demo.sql"),
           QStringLiteral("520_pv_pagos_demo.sql"), QStringLiteral("550_pv_vale_demo.sql")});
    auto* f = Abre<selVALE_DEV_PV>("B_VALE", "selVALE_DEV_PV");
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->seleccion()->autorizado()->isChecked());
    f->Opciones_click(QStringLiteral("Agregar"));
    Teclea(QStringLiteral("2"));
    Elige(f->lineas()->entrada()->ubicacion(), QStringLiteral("A-01"));
    Elige(f->estadoMercaderia(), QStringLiteral("BUE"));
    f->lineas()->entrada()->producto()->setFocus();
    Teclea(QStringLiteral("ARR001"));
    f->lineas()->entrada()->unidad()->setFocus();
    Teclea(QStringLiteral("UNI"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    ASSERT_EQ(f->encabezado()->numeroDocumento(), QStringLiteral("3"));
    ASSERT_EQ(f->lista()->cuenta(), 2);   // the demo's pending voucher 1 and this one

    for (const char* vale : {"3", "1"}) {
        SCOPED_TRACE(vale);
        if (f->encabezado()->numeroDocumento() != QLatin1String(vale)) {
            Selecciona_item(f->lista(), QString::fromLatin1(vale), 0, true, QString());
            f->Registros_ItemClick();
        }
        ASSERT_EQ(f->encabezado()->numeroDocumento(), QLatin1String(vale));
        guion().limpia();
        guion().confirmaciones = {RESPUESTA_SI};
        f->Opciones_click(QStringLiteral("Autorizar"));
        EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1").arg(QLatin1String(vale))),
                  QStringLiteral("A"));
        EXPECT_EQ(f->encabezado()->numeroDocumento(), QLatin1String(vale));
        EXPECT_EQ(f->modo(), MODO_CONSULTAR);
        EXPECT_GT(f->lineas()->grid()->filas(), 0);
        guion().limpia();
        f->Opciones_click(QStringLiteral("Listado"));
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        const QString impreso = Texto_pdf(guion().vistasPrevias.last());
        EXPECT_TRUE(impreso.contains(QLatin1String("Autorizado"))) << impreso.toStdString();
        EXPECT_FALSE(impreso.contains(QLatin1String("PENDIENTE"))) << impreso.toStdString();
        guion().limpia();
        f->Opciones_click(QStringLiteral("Modificar"));
        EXPECT_EQ(f->modo(), MODO_CONSULTAR);
        if (f->lista()->cuenta() > 0)
            EXPECT_EQ(guion().textos(TipoMensaje::Error),
                      QStringList{QStringLiteral("El vale que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION")});
    }
    EXPECT_EQ(f->lista()->cuenta(), 0);
}

// The count of a day: 1 500 counted in quetzales is a deposit due; "Siguiente" on the deposit's
// step without its bank says so there, asks nothing and stays; with bank and slip it goes on. The
// window shows every drawer's column whole.
TEST_F(DiaDeCaja, ElCuadrePideElDepositoAlDejarSuPasoYMuestraCadaGaveta)
{
    Carga({QStringLiteral("100_pv_demo.sql"), QStringLiteral("400_pv_catalogos_demo.sql"), QStringLiteral("500_pv_venta_demo.sql"),
           QStringLiteral("540_pv_cuadre_demo.sql")});
    menu.Herramienta_click(QStringLiteral("B_CUADRE"));
    const QList<parCUADRE_PV*> abiertas = menu.findChildren<parCUADRE_PV*>();
    ASSERT_FALSE(abiertas.isEmpty());
    parCUADRE_PV* f = abiertas.last();
    QCoreApplication::processEvents();
    Sin_mensajes();
    constexpr int GTQ = 2, USD = 3;
    ASSERT_EQ(f->FISICO->columnas(), USD);
    for (Grid* g : {f->FISICO, f->DEPOSITO, f->FACTURAS}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_GE(g->minimumWidth(), g->horizontalHeader()->length());
    }
    EXPECT_GE(f->FISICO->viewport()->width(), f->FISICO->horizontalHeader()->length());

    const auto escribe = [](Grid* g, int col, int fila, const QString& texto) {
        return g->modelo()->setData(g->modelo()->index(fila - 1, col - 1), texto);
    };
    ASSERT_TRUE(escribe(f->FISICO, GTQ, 2, QStringLiteral("1500")));
    f->cmdSIGUIENTE->click();
    ASSERT_EQ(f->paso(), 2);
    Sin_mensajes();
    f->cmdSIGUIENTE->click();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Ingrese el banco al que depositará el dinero del cuadre")});
    EXPECT_EQ(f->paso(), 2);
    EXPECT_EQ(f->DEPOSITO->filaActiva(), 2);
    EXPECT_EQ(f->DEPOSITO->columnaActiva(), GTQ);
    guion().limpia();
    Elige(f->DEPOSITO, GTQ, 2, QStringLiteral("BI"));
    escribe(f->DEPOSITO, GTQ, 2, f->DEPOSITO->texto(GTQ, 2));
    escribe(f->DEPOSITO, GTQ, 4, QStringLiteral("4471"));
    f->cmdSIGUIENTE->click();
    Sin_mensajes();
    EXPECT_EQ(f->paso(), 3);
    f->close();
}

} // namespace prueba_Dia_de_caja_PV
