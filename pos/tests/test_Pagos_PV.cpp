// The till's sale paid, issued, printed, cancelled and turned into a cash receipt through the
// form on the demo rows, as a cashier works it; goods taken back; the payment breakdown printed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <utility>

#include "BaseDatosPrueba.h"
#include "Devolucion_PV.h"
#include "Grid.h"
#include "Interaccion.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Lista_seleccion.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Pagos_PV.h"
#include "Pagos_documento.h"
#include "Programa.h"
#include "Prueba_PV.h"
#include "Reserva_PV.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "Viajes_prueba.h"
#include "frmMenu_PV.h"
#include "parMOTIVO_PV.h"
#include "parPWD_PV.h"
#include "selPV_FACTURA.h"

namespace prueba_Pagos_PV {

inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << texto.toStdString();
}

namespace {

class PagosPV : public PruebaRecorrido {
protected:
    PagosPV() : PruebaRecorrido(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta")) {}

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
            " PV_UBICACION_PRODUCTO, PV_RECIBO_CAJA_ENC, PV_FACTURA_ENC CASCADE;");
        const QString carpeta = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/db/demo/till/");
        for (const char* nombre : {"100_pv_demo.sql", "400_pv_catalogos_demo.sql", "500_pv_venta_demo.sql", "520_pv_pagos_demo.sql"}) {
            QFile archivo(carpeta + QLatin1String(nombre));
            ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << nombre;
            sql += QString::fromUtf8(archivo.readAll());
        }
        // This computer is CAJ01; the login sells as V01, with both till rights and a cancellation code.
        sql += QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1' WHERE CODIGO_PUNTO_VENTA = 'CAJ01';"
                              "UPDATE PV_VENDEDOR SET USUARIO = '%2' WHERE CODIGO_VENDEDOR = 'V01';"
                              "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC)"
                              " VALUES ('%2', 'Caja', 'Prueba', 1, 1);"
                              "UPDATE PV_USUARIO SET CODIGO_ANULACION = crypt('clave de anular', gen_salt('bf', 4))"
                              " WHERE USUARIO = 'demo';")
                   .arg(Nombre_PC(), bd.administrador().toLower());
        // The first order's lines wholly reserved.
        sql += QStringLiteral(
            "INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,"
            " CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)"
            " VALUES ('TLE', 'CEN', 1, 'B01', 'A-01', 'ARR001', 'UNI', 'UNI', 4, 0), ('TLE', 'CEN', 1, 'B01', 'A-01', 'FRI001', 'UNI', 'UNI', 4, 0),"
            " ('TLE', 'CEN', 1, 'B01', 'REF-01', 'LEC001', 'UNI', 'UNI', 6, 0);");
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

    selPV_FACTURA* Abre(frmMenu_PV& menu)
    {
        Muestra_menu(&menu, QSize(1024, 768));
        menu.Herramienta_click(QStringLiteral("B_FACTURA"));
        auto* f = qobject_cast<selPV_FACTURA*>(menu.Forma_cargada(QStringLiteral("selPV_FACTURA")));
        if (f)
            f->parentWidget()->showMaximized();
        return f;
    }

    // The form open on the transaction chosen, no message shown; null when it could not be.
    selPV_FACTURA* Abre_en(frmMenu_PV& menu, const QString& secuencia)
    {
        selPV_FACTURA* f = Abre(menu);
        if (!f)
            return nullptr;
        Sin_mensajes();
        Elige_transaccion(f, secuencia);
        return ::testing::Test::HasFatalFailure() ? nullptr : f;
    }

    // The transaction chosen in the list, as by a click.
    static void Elige_transaccion(selPV_FACTURA* f, const QString& secuencia)
    {
        f->ActualizaLista();
        Selecciona_item(f->lista(), secuencia, 0, true, QString());
        f->Registros_ItemClick();
        ASSERT_EQ(f->encabezado()->numeroDocumento(), secuencia);
    }

    static QColor Color(QLabel* l) { return l->palette().color(QPalette::WindowText); }

    // Order 1 in Modificar, its payments on the receipts' type with a row to pick one in, the cash
    // typed first when given; nullptr when the form does not get there.
    static Pagos_documento* Pagos_con_recibo(selPV_FACTURA* f, const QString& efectivo = QString())
    {
        Elige_transaccion(f, QStringLiteral("1"));
        f->Opciones_click(QStringLiteral("Modificar"));
        Tecla(Qt::Key_F12);
        Pagos_documento* p = f->cobros().pagos();
        if (!p)
            return nullptr;
        if (!efectivo.isEmpty())
            p->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(efectivo);
        for (int i = 0; i < p->subtabs()->count(); ++i)
            if (p->subtabs()->tabText(i).startsWith(QStringLiteral("REC:")))
                p->subtabs()->setCurrentIndex(i);
        if (!p->subtabs()->tabText(p->subtabs()->currentIndex()).startsWith(QStringLiteral("REC:")))
            return nullptr;
        if (p->grid()->filas() < 1)
            Nueva_fila(p->grid(), true);
        return p;
    }
};

} // namespace

// The breakdown the invoice prints: only amounts above 0, other types by their upper-cased name,
// big amounts whole.
TEST(PagosPVTexto, DesglosePorTipo)
{
    using O = QList<QPair<QString, QString>>;
    struct Caso {
        const char *efectivo, *cheques, *tarjetas, *devolucion;
        O otros;
        const char* esperado;
    } casos[] = {
        {"100.5", "0", "0", "0", {}, "EF:100.50 "},
        {"0", "-5", "20", "0", {{"Bono", "0"}, {"vale", "-1"}}, "TC:20.00 "},
        {"1", "2", "3", "4.555", {}, "EF:1.00 CH:2.00 TC:3.00 MERC:4.56 "},
        {"0", "0", "0", "0", {{"Bono", "5"}, {"BONO", "2.5"}, {"Dólar", "1"}}, "BONO:7.50 DÓLAR:1.00 "},
        {"12345678.9", "0", "0", "0", {{"Bono", "10000000"}}, "EF:12345678.90 BONO:10000000.00 "},
        {"0", "0", "0", "0", {}, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Texto_pagos(QString::fromLatin1(c.efectivo), QString::fromLatin1(c.cheques), QString::fromLatin1(c.tarjetas),
                              QString::fromLatin1(c.devolucion), c.otros),
                  QString::fromUtf8(c.esperado));
}

// Cash and a swiped card cover the order (red, then white, then blue); Factura on the ticket series
// numbers and prints it; the cancellation with a user's code, a reason and a comment; the reprint.
TEST_F(PagosPV, PagadaFacturadaYAnulada)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    // In Agregar the payments and the goods wait for the first save.
    f->Opciones_click(QStringLiteral("Agregar"));
    EXPECT_FALSE(f->pestanas().tabs()->isTabEnabled(f->pestanas().indice(Forma_venta::PAGOS)));
    EXPECT_FALSE(f->pestanas().tabs()->isTabEnabled(f->pestanas().indice(Forma_venta::DEVOLUCION)));
    f->Opciones_click(QStringLiteral("Cancelar"));
    guion().limpia();

    Elige_transaccion(f, QStringLiteral("1"));
    f->Opciones_click(QStringLiteral("Modificar"));
    Tecla(Qt::Key_F12);
    Sin_mensajes();
    Pagos_documento* p = f->cobros().pagos();
    ASSERT_NE(p, nullptr);
    // A customer without cheques starts on the cards.
    EXPECT_EQ(p->subtabs()->currentIndex(), 1);
    EXPECT_FALSE(p->subtabs()->isTabEnabled(0));
    EXPECT_EQ(p->subtabs()->tabText(2), QStringLiteral("DOL: Dólares"));
    const QString total = f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text();
    EXPECT_EQ(total, QStringLiteral("142.00"));

    p->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QStringLiteral("50"));
    QLabel* diferencia = p->etiqueta(QStringLiteral("DIFERENCIA"));
    EXPECT_EQ(diferencia->text(), QStringLiteral("92.00"));
    EXPECT_EQ(Color(diferencia), QColor(255, 64, 69));

    // The stripe typed by the reader: number and expiry into the row; the amount, and the row left.
    p->caja(QStringLiteral("INPUT_TC"))->setText(QStringLiteral("B4111111111111111^PEREZ/JUAN^2912101"));
    EXPECT_EQ(p->grid()->texto(1, 1), QStringLiteral("4111111111111111"));
    EXPECT_EQ(p->grid()->texto(2, 1), QStringLiteral("12/29"));
    p->grid()->ponTexto(5, 1, QStringLiteral("92.00"));
    ASSERT_TRUE(p->Graba_Info_GRID(1));
    Sin_mensajes();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT NUMERO_TC || '/' || VENCIMIENTO_TC || '/' || MONTO_TC FROM PV_FACTURA_TC"
                                     " WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("************1111/12/29/92.0000"));
    EXPECT_EQ(p->etiqueta(QStringLiteral("MONTO_TC"))->text(), QStringLiteral("92.00"));
    EXPECT_EQ(Color(diferencia), QColor(Qt::white));
    // Dollars: converted at the rates into "Monto"; a text that is no number refused with a message.
    p->subtabs()->setCurrentIndex(2);
    if (p->grid()->filas() < 1)
        Nueva_fila(p->grid(), true);
    p->grid()->ponTexto(1, 1, QStringLiteral("abc"));
    emit p->grid()->cambio(1, 1);
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("El monto a convertir debe ser un número")});
    guion().limpia();
    p->grid()->ponTexto(1, 1, QStringLiteral("10"));
    emit p->grid()->cambio(1, 1);
    EXPECT_EQ(p->grid()->texto(2, 1), QStringLiteral("77.50"));
    p->grid()->ponTexto(1, 1, QString());
    p->grid()->ponTexto(2, 1, QString());
    p->subtabs()->setCurrentIndex(1);
    Sin_mensajes();
    p->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QStringLiteral("60"));
    EXPECT_EQ(diferencia->text(), QStringLiteral("10.00"));
    EXPECT_EQ(Color(diferencia), QColor(0, 115, 255));
    f->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(MONTO_EFECTIVO) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("60"));

    // Factura on series B: asked, numbered by the range, the ticket printed.
    Elige(f->seleccion()->selector(QStringLiteral("SERIE")), QStringLiteral("B"));
    f->findChild<QCheckBox*>(QStringLiteral("Facturado"))->setChecked(true);
    Elige_transaccion(f, QStringLiteral("1"));
    guion().confirmaciones << RESPUESTA_SI;
    f->Opciones_click(QStringLiteral("Factura"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?")});
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList{QStringLiteral("Se generó correctamente la factura: 39")});
    ASSERT_EQ(guion().impresiones.size(), 1);
    // The ticket: what was paid by type and the change given (60 + 92 paid for 142).
    const QString ticket = Texto_pdf(guion().impresiones.first()).simplified();
    EXPECT_TRUE(ticket.contains(QStringLiteral("EF:60.00 TC:92.00"))) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("Cambio: 10.00"))) << ticket.toStdString();
    guion().limpia();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_FACTURA || CODIGO_SERIE || NUMERO_FACTURA || '/' || CORR_IMPRESION"
                                     " FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("FB39/1"));
    // Ready for the next customer: a new transaction, empty; the next customer's tax number and
    // product start it.
    EXPECT_EQ(f->modo(), MODO_AGREGAR);
    EXPECT_TRUE(f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text().isEmpty());
    EXPECT_TRUE(f->lineas()->grid()->filas() == 0 || f->lineas()->grid()->texto(3, 1).isEmpty());
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
    Teclea(QStringLiteral("C/F"));
    Tecla(Qt::Key_F5);
    Teclea(QStringLiteral("LEC001"));
    Tecla(Qt::Key_Tab);
    Teclea(QStringLiteral("UNI"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_NE(f->encabezado()->numeroDocumento(), QStringLiteral("1"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1").arg(f->encabezado()->numeroDocumento())),
              QStringLiteral("1"));
    f->Opciones_click(QStringLiteral("Consultar"));

    // Cancelled with a till user's code, a reason and a comment with an apostrophe.
    f->findChild<QCheckBox*>(QStringLiteral("Anulado"))->setChecked(true);
    Elige_transaccion(f, QStringLiteral("1"));
    Responde_anulacion(QStringLiteral("clave de anular"), QStringLiteral("d'Arco"));
    f->Opciones_click(QStringLiteral("Anular"));
    Sin_mensajes();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_FACTURA || '/' || OBS_CANCELACION || '/' || ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC"
                                     " WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("X/d'Arco/0"));
    EXPECT_EQ(f->encabezado()->numeroDocumento(), QStringLiteral("1"));

    // The reprint previews, a copy; counted when the preview saves it as a PDF.
    f->Formato_Factura(QStringLiteral("P"));
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    EXPECT_TRUE(Texto_pdf(guion().vistasPrevias.last()).contains(QStringLiteral("COPIA")));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT CORR_IMPRESION FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("1"));
    QTemporaryDir carpeta;
    EXPECT_TRUE(Guarda_PDF_vista(carpeta.filePath(QStringLiteral("factura.pdf"))));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT CORR_IMPRESION FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("2"));
    // ReImp. is hidden and disabled where reprinting is not allowed.
    EXPECT_FALSE(f->boton(QStringLiteral("Listado"))->isEnabled());
}

// Factura shows the order in Consultar: the one chosen and read, untouched, is not read again (only
// the reservation and the series' format, in one round trip, before the question); one changed on
// screen is read again, its change dropped.
TEST_F(PagosPV, FacturaNoVuelveALeerLoQueMuestra)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Elige(f->seleccion()->selector(QStringLiteral("SERIE")), QStringLiteral("B"));
    Elige_transaccion(f, QStringLiteral("1"));
    f->Opciones_click(QStringLiteral("Modificar"));
    Sin_mensajes();
    const QString nombre = f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->text();
    {
        Viajes_prueba viajes(sesion().conexion);
        ASSERT_TRUE(viajes.activa());
        guion().confirmaciones << RESPUESTA_NO;
        f->Opciones_click(QStringLiteral("Factura"));
        EXPECT_EQ(viajes.nuevos(), 1);
    }
    EXPECT_EQ(f->modo(), MODO_CONSULTAR);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?")});
    guion().limpia();

    f->Opciones_click(QStringLiteral("Modificar"));
    f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->setText(QStringLiteral("Otro nombre"));
    guion().confirmaciones << RESPUESTA_NO;
    f->Opciones_click(QStringLiteral("Factura"));
    EXPECT_EQ(f->modo(), MODO_CONSULTAR);
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->text(), nombre);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?")});
    guion().limpia();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("P"));
}

// The test's responder answering for the program, with the round trips made since the last
// message or print noted at each one.
class Viajes_por_paso : public Interaccion {
public:
    explicit Viajes_por_paso(Viajes_prueba& viajes) : viajes_(viajes) {}
    QStringList pasos;   // "<message or print>: <round trips before it>"
    int mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar) override
    {
        pasos << texto.left(20) + QStringLiteral(": ") + QString::number(viajes_.nuevos());
        return guion().mensaje(tipo, texto, conCancelar);
    }
    QString entrada(const QString& titulo, const QString& prompt, const QString& inicial, bool* aceptado) override
    {
        return guion().entrada(titulo, prompt, inicial, aceptado);
    }
    void terminaPrograma() override { guion().terminaPrograma(); }
    bool abreDocumento(const QString& direccion) override { return guion().abreDocumento(direccion); }
    bool impresoraDisponible() override { return guion().impresoraDisponible(); }
    bool imprime(const DocumentoImpreso& documento) override
    {
        pasos << QStringLiteral("impresa: ") + QString::number(viajes_.nuevos());
        return guion().imprime(documento);
    }
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso> documento) override
    {
        guion().muestraVistaPrevia(std::move(documento));
    }

private:
    Viajes_prueba& viajes_;
};

// The issue goes with what its print reads of the document (its series' format, payments and
// change) in one round trip; the report's rows and the print's count follow, one each, before the
// ticket goes out. Then the list refilled with the next transaction's first reads (the login's
// salesperson, the new customers' defaults and their currency's rates) in one round trip.
TEST_F(PagosPV, FacturaYSusLecturasEnUnViaje)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL + 5 WHERE SECUENCIA_INGRESO = 1;"),
                                bd.punto_venta()));
    Elige(f->seleccion()->selector(QStringLiteral("SERIE")), QStringLiteral("B"));
    // A first new sale reads the server's day for the connection; back to the order.
    f->Opciones_click(QStringLiteral("Agregar"));
    Elige_transaccion(f, QStringLiteral("1"));
    guion().limpia();
    guion().confirmaciones << RESPUESTA_SI;
    QStringList pasos;
    {
        Viajes_prueba viajes(sesion().conexion);
        ASSERT_TRUE(viajes.activa());
        Viajes_por_paso respuestas(viajes);
        Interaccion* antes = instalaInteraccion(&respuestas);
        f->Opciones_click(QStringLiteral("Factura"));
        instalaInteraccion(antes);
        pasos = respuestas.pasos;
        pasos << QStringLiteral("nueva: ") + QString::number(viajes.nuevos());
    }
    EXPECT_EQ(pasos, (QStringList{QStringLiteral("Está seguro de gener: 1"), QStringLiteral("Se generó correctame: 1"),
                                  QStringLiteral("impresa: 2"), QStringLiteral("nueva: 1")}));
    // The new transaction as Agregar leaves it; the issued order out of the pending list.
    EXPECT_EQ(f->modo(), MODO_AGREGAR);
    EXPECT_EQ(f->cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->text(), QStringLiteral("V01"));
    EXPECT_FALSE(f->cuadros().etiqueta(QStringLiteral("desVENDEDOR"))->text().isEmpty());
    EXPECT_TRUE(f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text().isEmpty());
    EXPECT_TRUE(f->cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().startsWith(QLatin1String("GTQ")));
    EXPECT_NEAR(f->cuadros().etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->text().toDouble(), 1.0, 1e-9);
    EXPECT_NEAR(f->cuadros().etiqueta(QStringLiteral("TASA_DOLAR"))->text().toDouble(), 0.1290323, 1e-9);
    for (int i = 1; i <= f->lista()->cuenta(); ++i)
        EXPECT_NE(f->lista()->texto(i, 1).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());
    ASSERT_EQ(guion().impresiones.size(), 1);
    const QString ticket = Texto_pdf(guion().impresiones.first()).simplified();
    EXPECT_TRUE(ticket.contains(QStringLiteral("Cambio: 5.00"))) << ticket.toStdString();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_FACTURA || CODIGO_SERIE || '/' || CORR_IMPRESION FROM PV_FACTURA_ENC"
                                     " WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("FB/1"));
    guion().limpia();
}

// The payments tab opens in one round trip: the reservation gate with the customer's cheques flag
// and the card grid's rows. A save of the cash alone sends the header's call with its BEGIN and COMMIT, and
// the list and the order read back after that COMMIT, in one round trip (no rates for the cleared
// form); a header the database refuses is shown once and leaves the stored order as it was.
TEST_F(PagosPV, PestanaYEfectivoEnPocosViajes)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre_en(menu, QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Modificar"));
    PGconn* c = sesion().conexion;
    Viajes_prueba viajes(c);
    ASSERT_TRUE(viajes.activa());
    const auto pagos = [&] {
        f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::MERCADERIA));
        viajes.nuevos();
        f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::PAGOS));
        return viajes.nuevos();
    };
    EXPECT_EQ(pagos(), 1);
    Sin_mensajes();
    Pagos_documento* p = f->cobros().pagos();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(f->pestanas().tabs()->currentIndex(), f->pestanas().indice(Forma_venta::PAGOS));
    // A customer without cheques starts on the cards.
    EXPECT_EQ(p->subtabs()->currentIndex(), int(Pagos_documento::TARJETAS));
    EXPECT_FALSE(p->subtabs()->isTabEnabled(Pagos_documento::CHEQUES));
    const auto efectivo = [] {
        return ValorPV(QStringLiteral("SELECT trim_scale(MONTO_EFECTIVO) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1"));
    };
    const auto guarda = [&](const char* monto) {
        EXPECT_EQ(pagos(), 1);
        p->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QString::fromLatin1(monto));
        viajes.nuevos();
        f->Aceptar();
        return viajes.nuevos();
    };
    // The first save also looks at the customer's row (inside the transaction, after the header).
    guarda("50");
    Sin_mensajes();
    EXPECT_EQ(efectivo(), QStringLiteral("50"));
    EXPECT_EQ(guarda("60"), 1);
    Sin_mensajes();
    EXPECT_EQ(efectivo(), QStringLiteral("60"));
    EXPECT_EQ(f->encabezado()->numeroDocumento(), QStringLiteral("1"));
    EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(), QStringLiteral("142.00"));
    EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->text().toDouble(), 1.0);
    EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);

    // Refused with its COMMIT: the message once, the order as stored before, nothing left open.
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QStringLiteral("ALTER TABLE PV_FACTURA_ENC ADD CONSTRAINT prueba_efectivo CHECK (MONTO_EFECTIVO <> 70) NOT VALID"),
                                bd.punto_venta()));
    guarda("70");
    EXPECT_EQ(guion().textos().size(), 1) << guion().textos().join(u'\n').toStdString();
    EXPECT_TRUE(guion().textos().value(0).startsWith(QStringLiteral("El valor de"))) << guion().textos().join(u'\n').toStdString();
    guion().limpia();
    EXPECT_EQ(PQtransactionStatus(c), PQTRANS_IDLE);
    ASSERT_TRUE(bd.superusuario(QStringLiteral("ALTER TABLE PV_FACTURA_ENC DROP CONSTRAINT prueba_efectivo"), bd.punto_venta()));
    EXPECT_EQ(efectivo(), QStringLiteral("60"));
}

namespace {

// Order 1 with a stored card row of 20.
bool Con_tarjeta_guardada()
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    return bd.superusuario(QStringLiteral("INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, SECUENCIA_TC,"
                                          " NUMERO_TC, VENCIMIENTO_TC, MONTO_TC) SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, 1, 1,"
                                          " '************1111', '12/29', 20 FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1"),
                           bd.punto_venta());
}

// Order 1's customer's PAGA_EN_CHEQUES.
bool Paga_con_cheques(const char* paga)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    return bd.superusuario(QStringLiteral("UPDATE PV_CLIENTE c SET PAGA_EN_CHEQUES = '%1' FROM PV_FACTURA_ENC e"
                                          " WHERE e.SECUENCIA_INGRESO = 1 AND c.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
                                          " AND c.NIT_CLIENTE = e.NIT_CLIENTE AND c.CODIGO_CLIENTE = e.CODIGO_CLIENTE")
                               .arg(QLatin1String(paga)),
                           bd.punto_venta());
}

} // namespace

// The card grid read with the tab's gate shows the stored cards; a customer who pays with cheques
// starts on the cheques, whose grid is read after the gate.
TEST_F(PagosPV, PestanaConTarjetasOCheques)
{
    ASSERT_TRUE(Con_tarjeta_guardada());
    const struct {
        const char* caso;
        const char* cheques;   // the customer's PAGA_EN_CHEQUES
        int viajes;
        Pagos_documento::Subtab subtab;
        int filas;             // rows of the grid shown, its empty one included
        QString primera;       // the first row's first cell
    } casos[] = {
        {"sin cheques", "N", 1, Pagos_documento::TARJETAS, 2, QStringLiteral("************1111")},
        {"con cheques", "S", 2, Pagos_documento::CHEQUES, 1, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Paga_con_cheques(c.cheques));
        frmMenu_PV menu;
        selPV_FACTURA* f = Abre_en(menu, QStringLiteral("1"));
        ASSERT_NE(f, nullptr);
        f->Opciones_click(QStringLiteral("Modificar"));
        Viajes_prueba viajes(sesion().conexion);
        ASSERT_TRUE(viajes.activa());
        f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::PAGOS));
        EXPECT_EQ(viajes.nuevos(), c.viajes);
        Sin_mensajes();
        Pagos_documento* p = f->cobros().pagos();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->subtabs()->currentIndex(), int(c.subtab));
        ASSERT_EQ(p->grid()->filas(), c.filas);
        EXPECT_EQ(p->grid()->texto(1, 1), c.primera);
        EXPECT_EQ(p->etiqueta(QStringLiteral("MONTO_TC"))->text(), QStringLiteral("20.00"));
    }
}

namespace {

// What the user sees of the form and can work with: each named control shown, its kind, whether it
// takes input and what it shows (a grid's cells, a tab bar's tab shown and those open); the tools
// enabled; the control that has the form's focus.
QStringList Estado_visible(const QWidget* f)
{
    QStringList e;
    for (const QWidget* w : f->findChildren<QWidget*>()) {
        // Qt's own parts (a tab bar's scroll arrows follow its scrolling, not the form) are left out.
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<const QTabBar*>(w->parentWidget()))
            continue;
        QString valor;
        if (const auto* c = qobject_cast<const QLineEdit*>(w))
            valor = c->text() + (c->isReadOnly() ? QStringLiteral(" (lectura)") : QString());
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            valor = c->currentText();
        else if (const auto* c = qobject_cast<const QLabel*>(w))
            valor = c->text();
        else if (const auto* c = qobject_cast<const QAbstractButton*>(w))
            valor = c->isChecked() ? QStringLiteral("marcado") : QString();
        else if (const auto* c = qobject_cast<const QTabBar*>(w)) {
            valor = QString::number(c->currentIndex());
            for (int i = 0; i < c->count(); ++i)
                valor += c->isTabEnabled(i) ? QLatin1Char('+') : QLatin1Char('-');
        } else if (const auto* c = qobject_cast<const QTabWidget*>(w)) {
            valor = QString::number(c->currentIndex());
            for (int i = 0; i < c->count(); ++i)
                valor += c->isTabEnabled(i) ? QLatin1Char('+') : QLatin1Char('-');
        } else if (const auto* g = qobject_cast<const Grid*>(w)) {
            valor = QStringLiteral("%1x%2").arg(g->filas()).arg(g->columnas());
            for (int fila = 1; fila <= g->filas(); ++fila)
                for (int col = 1; col <= g->columnas(); ++col)
                    valor += QLatin1Char('|') + g->texto(col, fila);
        }
        e << QStringLiteral("%1 %2%3: %4")
                 .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                      w->isEnabled() ? QString() : QStringLiteral(" (inhabilitado)"), valor);
    }
    for (const QAction* a : f->findChildren<QAction*>())
        if (!a->text().isEmpty() && a->isVisible())
            e << QStringLiteral("herramienta %1%2").arg(a->text(), a->isEnabled() ? QString() : QStringLiteral(" (inhabilitada)"));
    e << QStringLiteral("foco: ") + (f->focusWidget() ? f->focusWidget()->objectName() : QString());
    return e;
}

} // namespace

// After the issue from the payments tab the new transaction is what Agregar makes of a form just
// opened: the billing tab shown (the payments and reservation tabs closed), every box and tool as a
// new transaction has them, the focus in the customer.
TEST_F(PagosPV, NuevaTrasFacturaComoRecienAbierta)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL WHERE SECUENCIA_INGRESO = 1;"),
                                bd.punto_venta()));
    QStringList tras_factura;
    {
        frmMenu_PV menu;
        selPV_FACTURA* f = Abre_en(menu, QStringLiteral("1"));
        ASSERT_NE(f, nullptr);
        // The ticket series chosen, the order chosen again in the list it filters.
        Elige(f->seleccion()->selector(QStringLiteral("SERIE")), QStringLiteral("B"));
        Elige_transaccion(f, QStringLiteral("1"));
        f->Opciones_click(QStringLiteral("Modificar"));
        f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::PAGOS));
        ASSERT_EQ(f->pestanas().actual(), Forma_venta::PAGOS);
        Sin_mensajes();
        guion().confirmaciones << RESPUESTA_SI;
        f->Opciones_click(QStringLiteral("Factura"));
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());
        ASSERT_EQ(guion().impresiones.size(), 1);
        guion().limpia();
        ASSERT_EQ(f->modo(), MODO_AGREGAR);
        EXPECT_EQ(f->pestanas().actual(), Forma_venta::FACTURACION);
        EXPECT_FALSE(f->pestanas().tabs()->isTabEnabled(f->pestanas().indice(Forma_venta::PAGOS)));
        EXPECT_FALSE(f->pestanas().tabs()->isTabEnabled(f->pestanas().indice(Forma_venta::RESERVA)));
        EXPECT_EQ(f->focusWidget(), f->cuadros().campo(QStringLiteral("CODIGO_CLIENTE")));
        tras_factura = Estado_visible(f);
        formaPrincipal() = nullptr;
    }
    frmMenu_PV otro;
    selPV_FACTURA* nueva = Abre(otro);
    ASSERT_NE(nueva, nullptr);
    Elige(nueva->seleccion()->selector(QStringLiteral("SERIE")), QStringLiteral("B"));
    nueva->ActualizaLista();
    nueva->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    ASSERT_EQ(nueva->modo(), MODO_AGREGAR);
    EXPECT_EQ(Estado_visible(nueva).join(u'\n').toStdString(), tras_factura.join(u'\n').toStdString());
}

// The payments tab shown again, after another tab, is what a form just opened shows of it: the
// swipe box shown on the cards of a customer without cheques, hidden on the cheques of one who pays
// with them (the flag changed meanwhile), the grid of the stored rows, the focus in the cash.
TEST_F(PagosPV, PagosOtraVezComoRecienAbierta)
{
    ASSERT_TRUE(Con_tarjeta_guardada());
    const auto pagos = [](selPV_FACTURA* f) {
        f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::PAGOS));
        Sin_mensajes();
        return Estado_visible(f);
    };
    for (const char* paga : {"N", "S"}) {
        SCOPED_TRACE(paga);
        ASSERT_TRUE(Paga_con_cheques("N"));
        QStringList otra_vez;
        {
            frmMenu_PV menu;
            selPV_FACTURA* f = Abre_en(menu, QStringLiteral("1"));
            ASSERT_NE(f, nullptr);
            f->Opciones_click(QStringLiteral("Modificar"));
            pagos(f);
            Pagos_documento* p = f->cobros().pagos();
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->caja(QStringLiteral("INPUT_TC"))->isVisible());
            for (const Forma_venta::Pestana otra : {Forma_venta::MERCADERIA, Forma_venta::RESERVA, Forma_venta::TOTALES}) {
                f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(otra));
                Sin_mensajes();
            }
            ASSERT_TRUE(Paga_con_cheques(paga));
            otra_vez = pagos(f);
            const bool con_cheques = *paga == 'S';
            EXPECT_EQ(p->subtabs()->currentIndex(), int(con_cheques ? Pagos_documento::CHEQUES : Pagos_documento::TARJETAS));
            EXPECT_EQ(p->caja(QStringLiteral("INPUT_TC"))->isVisible(), !con_cheques);
            EXPECT_EQ(p->caja(QStringLiteral("lblINPUT_TC"))->isVisible(), !con_cheques);
            EXPECT_EQ(f->focusWidget(), p->caja(QStringLiteral("MONTO_EFECTIVO")));
            formaPrincipal() = nullptr;
        }
        frmMenu_PV otro;
        selPV_FACTURA* nueva = Abre_en(otro, QStringLiteral("1"));
        ASSERT_NE(nueva, nullptr);
        nueva->Opciones_click(QStringLiteral("Modificar"));
        EXPECT_EQ(pagos(nueva).join(u'\n').toStdString(), otra_vez.join(u'\n').toStdString());
    }
}

// A new sale proposes the salesperson whose login is the user's, its name read with its code in one
// statement, and starts in the currency and level of the new customers' defaults, read in the same
// round trip with that currency's rates as they stand now; a login that is no salesperson's leaves
// both empty.
TEST_F(PagosPV, AgregarProponeAlVendedorConSuNombre)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const struct {
        const char* caso;
        const char* usuario;   // V01's login
        const char* moneda;    // the defaults' currency and level
        const char* nivel;
        const char* codigo;
        const char* nombre;
        double base, dolar;    // the new sale's rates to the base currency and to the dollar
    } casos[] = {
        {"vendedor del usuario", nullptr, "GTQ", "PUB", "V01", "Ana Lucía Morales Pineda", 1.0, 0.1282051},
        {"usuario sin vendedor", "otro", "USD", "MAY", "", "", 7.8, 1.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.usuario)
            ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_VENDEDOR SET USUARIO = '%1' WHERE CODIGO_VENDEDOR = 'V01'")
                                            .arg(QLatin1String(c.usuario)),
                                        bd.punto_venta()));
        ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_CLIENTE_OMISION SET CODIGO_MONEDA = '%1', CODIGO_NIVEL_PRECIO = '%2'")
                                        .arg(QLatin1String(c.moneda), QLatin1String(c.nivel)),
                                    bd.punto_venta()));
        frmMenu_PV menu;
        selPV_FACTURA* f = Abre_en(menu, QStringLiteral("1"));
        ASSERT_NE(f, nullptr);
        // A first new sale reads the server's day for the connection; back to the order shown.
        f->Opciones_click(QStringLiteral("Agregar"));
        Elige_transaccion(f, QStringLiteral("1"));
        EXPECT_FALSE(f->cuadros().etiqueta(QStringLiteral("desVENDEDOR"))->text().isEmpty());
        // A rate changed since the sale shown read its own.
        ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = 7.8 WHERE CODIGO_MONEDA = 'USD'"),
                                    bd.punto_venta()));
        Viajes_prueba viajes(sesion().conexion);
        ASSERT_TRUE(viajes.activa());
        f->Opciones_click(QStringLiteral("Agregar"));
        EXPECT_EQ(viajes.nuevos(), 1);   // the salesperson with the customers' defaults and their rates
        Sin_mensajes();
        EXPECT_NEAR(f->cuadros().etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->text().toDouble(), c.base, 1e-9);
        EXPECT_NEAR(f->cuadros().etiqueta(QStringLiteral("TASA_DOLAR"))->text().toDouble(), c.dolar, 1e-9);
        EXPECT_EQ(f->modo(), MODO_AGREGAR);
        EXPECT_EQ(f->cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->text(), QString::fromUtf8(c.codigo));
        EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("desVENDEDOR"))->text(), QString::fromUtf8(c.nombre));
        EXPECT_TRUE(f->cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().startsWith(QLatin1String(c.moneda)))
            << f->cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().toStdString();
        EXPECT_TRUE(f->cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO"))->currentText().startsWith(QLatin1String(c.nivel)))
            << f->cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO"))->currentText().toStdString();
    }
}

// A clear shows the server's day and the session's login: what one clear read serves the next clear
// on the same connection, never a clear on another one.
TEST_F(PagosPV, LimpiarLeeElDiaPorConexion)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString hoy = ValorPV(QStringLiteral("SELECT to_char(current_date, 'DD/MM/YYYY')"));
    Forma_registros& forma = *f;
    forma.Limpiar();
    EXPECT_EQ(f->encabezado()->auditoria(0)->text(), hoy);
    EXPECT_EQ(f->encabezado()->auditoria(1)->text(), bd.administrador().toLower());
    const QString otro = bd.creaLogin(QStringLiteral("cajero"), {QStringLiteral("qev_administradores"), QStringLiteral("qev_pv_usuarios")},
                                      QStringLiteral("clave de caja"));
    ASSERT_TRUE(conecta(otro, QStringLiteral("clave de caja"), QStringLiteral("QEV_PV")));
    int viajes[2] = {};
    for (int& n : viajes) {
        Viajes_prueba v(sesion().conexion);
        forma.Limpiar();
        n = v.nuevos();
        EXPECT_EQ(f->encabezado()->auditoria(1)->text(), otro.toLower());
        EXPECT_EQ(f->encabezado()->auditoria(0)->text(), hoy);
    }
    EXPECT_EQ(viajes[1], viajes[0] - 1) << "the second clear reads no day";
}

// A print is counted only when it goes out: a pending order, or an issued one whose series has no
// format, says why and counts nothing; to the printer it counts, not when there is none; a preview
// counts only when it is saved as a PDF. The first print out is the original, the later ones
// "COPIA".
TEST_F(PagosPV, LaImpresionCuentaSoloLoQueImprime)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Elige(f->seleccion()->selector(QStringLiteral("SERIE")), QStringLiteral("B"));
    f->findChild<QCheckBox*>(QStringLiteral("Facturado"))->setChecked(true);
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_FACTURA_ENC SET CORR_IMPRESION = 0 WHERE SECUENCIA_INGRESO = 3;"),
                                bd.punto_venta()));
    QTemporaryDir carpeta;
    const struct {
        const char* caso;
        const char* secuencia;
        const char* formato;   // the series' format
        const char* destino;
        bool impresora;        // a printer is there
        bool guarda;           // the preview is saved as a PDF
        QString error;         // empty: composed
        int cuenta;            // the prints counted by it
        bool copia;            // what was composed says "COPIA"
    } casos[] = {
        {"pendiente", "1", "Factura_Ticket", "P", true, false,
         QStringLiteral("Se detectó que la factura esta PENDIENTE por lo que no podrá emitir la impresión o reimpresión del documento."), 0,
         false},
        {"sin formato", "3", " ", "P", true, false,
         QStringLiteral("Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que tenga formato "
                        "para impresión del documento. DEFINALO O UTILICE OTRA SERIE"),
         0, false},
        {"sin impresora", "3", "Factura_Ticket", "I", false, false, QString(), 0, false},
        {"vista mirada", "3", "Factura_Ticket", "P", true, false, QString(), 0, false},
        {"vista guardada", "3", "Factura_Ticket", "P", true, true, QString(), 1, false},
        {"impresora", "3", "Factura_Ticket", "I", true, false, QString(), 1, true},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_SERIE SET FORMATO_FA = '%1' WHERE CODIGO_SERIE = 'B';")
                                        .arg(QString::fromLatin1(c.formato)),
                                    bd.punto_venta()));
        Elige_transaccion(f, QString::fromLatin1(c.secuencia));
        guion().limpia();
        guion().hayImpresora = c.impresora;
        const auto cuenta = [&] {
            return ValorPV(QStringLiteral("SELECT CORR_IMPRESION FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(c.secuencia)).toInt();
        };
        const int antes = cuenta();
        f->Formato_Factura(QString::fromLatin1(c.destino));
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.error.isEmpty() ? QStringList() : QStringList{c.error}) << c.caso;
        // Without a printer the print opens in the preview.
        const bool vista = c.error.isEmpty() && (QLatin1String(c.destino) == QLatin1String("P") || !c.impresora);
        const bool impresa = c.impresora && QLatin1String(c.destino) == QLatin1String("I");
        EXPECT_EQ(guion().vistasPrevias.size(), vista ? 1 : 0) << c.caso;
        EXPECT_EQ(guion().impresiones.size(), impresa ? 1 : 0) << c.caso;
        EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList()) << c.caso;
        const QStringList salidas = guion().vistasPrevias + guion().impresiones;
        if (!salidas.isEmpty())
            EXPECT_EQ(Texto_pdf(salidas.last()).contains(QStringLiteral("COPIA")), c.copia) << c.caso;
        if (c.guarda)
            EXPECT_TRUE(Guarda_PDF_vista(carpeta.filePath(QString::fromLatin1(c.caso) + QStringLiteral(".pdf")))) << c.caso;
        EXPECT_EQ(cuenta(), antes + c.cuenta) << c.caso;
    }
    guion().limpia();
}

// The reader types each swipe into the box, then its Enter: the first track fills the last row's
// number and expiry, the rest of the swipe and its Enter are swallowed (the order is not accepted:
// the cash typed stays unsaved), and the focus goes to the row's amount, where the cashier types on.
// The box then reads the next swipe, and takes what is typed into it again.
TEST_F(PagosPV, BandasDelLector)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Elige_transaccion(f, QStringLiteral("1"));
    f->Opciones_click(QStringLiteral("Modificar"));
    Tecla(Qt::Key_F12);
    Sin_mensajes();
    Pagos_documento* p = f->cobros().pagos();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->subtabs()->currentIndex(), int(Pagos_documento::TARJETAS));
    const QString efectivo = ValorPV(QStringLiteral("SELECT MONTO_EFECTIVO FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1"));
    p->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QStringLiteral("7"));
    QLineEdit* caja = p->caja(QStringLiteral("INPUT_TC"));
    Grid* g = p->grid();
    const struct {
        const char* pistas;   // as the reader types them, before its Enter
        const char* numero;
        const char* vence;
        const char* monto;    // typed after the swipe
    } bandas[] = {
        {"%B4111111111111111^PEREZ/JUAN^2912101000000?;4111111111111111=29121010000000?", "B4111111111111111", "12/29", "40"},
        {"%B5555666677778888&LOPEZ/ANA&2705?", "B5555666677778888", "05/27", "12"},
    };
    for (int i = 0; i < 2; ++i) {
        const int fila = i + 1;
        caja->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), caja);
        Teclea(QString::fromLatin1(bandas[i].pistas));
        EXPECT_TRUE(p->tarjetaLeida());
        EXPECT_TRUE(caja->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), caja);
        Tecla(Qt::Key_Return);
        EXPECT_FALSE(p->tarjetaLeida());
        EXPECT_EQ(g->texto(1, fila), QString::fromLatin1(bandas[i].numero));
        EXPECT_EQ(g->texto(2, fila), QString::fromLatin1(bandas[i].vence));
        EXPECT_EQ(g->filas(), fila + 1);
        ASSERT_TRUE(g->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == g);
        EXPECT_EQ(g->filaActiva(), fila);
        EXPECT_EQ(g->columnaActiva(), 5);
        Teclea(QString::fromLatin1(bandas[i].monto));
        QApplication::focusWidget()->clearFocus();
        EXPECT_TRUE(g->texto(5, fila).startsWith(QString::fromLatin1(bandas[i].monto))) << g->texto(5, fila).toStdString();
    }
    // Nothing accepted: still in Modificar, the cash box unsaved, no message.
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT MONTO_EFECTIVO FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), efectivo);
    Sin_mensajes();
    // Keys typed into the box after the Enter are taken.
    caja->setFocus();
    Teclea(QStringLiteral("123"));
    EXPECT_EQ(caja->text(), QStringLiteral("123"));
}

// An order's cash becomes a cash receipt, printed at once, which then pays the order; a wrong code
// refuses the cancellation of a pending order before asking anything.
TEST_F(PagosPV, ReciboDeUnPedido)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 30 WHERE SECUENCIA_INGRESO = 2"),
        BaseDatosPrueba::instancia().punto_venta()));
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre_en(menu, QStringLiteral("2"));
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Recibo"));
    EXPECT_EQ(guion().impresiones.size(), 1);
    Sin_mensajes();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT NUMERO_RECIBO || '/' || ESTADO_RECIBO || '/' || trim_scale(MONTO_TOTAL) FROM PV_RECIBO_CAJA_ENC"
                                     " WHERE SECUENCIA_INGRESO_ORIGEN = 2")),
              QStringLiteral("2/A/30"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT rtrim(CODIGO_TIPO_PAGO) || '/' || LLAVE1 || '/' || trim_scale(MONTO_OTRO)"
                                     " FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = 2")),
              QStringLiteral("REC/2/30"));
    // Nothing left to move: the database's message.
    guion().limpia();
    f->Opciones_click(QStringLiteral("Recibo"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).value(0).contains(QStringLiteral("NO POSEE INFORMACION")))
        << guion().textos().join(QLatin1Char('|')).toStdString();
    guion().limpia();
    // A pending order is not cancelled.
    f->Opciones_click(QStringLiteral("Anular"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que la factura no está disponible para: ANULAR, porque no está FACTURADA")});
    EXPECT_EQ(guion().dialogosModales, 0);
}

// Goods taken back: priced on entry, refused above the till's percentage, stored and counted as
// payment ("Mercadería "); a row whose key cells change replaces its stored copy.
TEST_F(PagosPV, MercaderiaComoPago)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral("UPDATE PV_PARAMETRO SET PORCENTAJE_DEVOLUCION = 50"),
                                                          BaseDatosPrueba::instancia().punto_venta()));
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    Elige_transaccion(f, QStringLiteral("1"));
    f->Opciones_click(QStringLiteral("Modificar"));
    f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::DEVOLUCION));
    auto* d = f->findChild<Devolucion_PV*>();
    ASSERT_NE(d, nullptr);
    Grid* g = d->grid();
    ASSERT_GE(g->filas(), 1);
    g->ponTexto(1, 1, QStringLiteral("ARR001"));
    emit g->cambio(1, 1);
    // Unit, quantity and percentage proposed; price and value from the database.
    EXPECT_EQ(g->texto(3, 1), QStringLiteral("UNI"));
    EXPECT_EQ(g->texto(4, 1).toDouble(), 1);
    EXPECT_EQ(g->texto(6, 1).toDouble(), 50);
    EXPECT_EQ(g->texto(5, 1).toDouble(), 8.5);
    EXPECT_EQ(g->texto(7, 1), QStringLiteral("4.25"));
    EXPECT_EQ(Codigo_celda(g, 8, 1).trimmed(), QStringLiteral("B01"));
    EXPECT_EQ(Codigo_celda(g, 9, 1).trimmed(), QStringLiteral("A-01"));
    Elige(g, 10, 1, QStringLiteral("BUE"));
    // Above the till's percentage: the database refuses, nothing stored.
    g->ponTexto(6, 1, QStringLiteral("60"));
    EXPECT_FALSE(d->Graba_Devol(1));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).value(0).contains(QStringLiteral("no puede ser mayor a 50 %")))
        << guion().textos().join(QLatin1Char('|')).toStdString();
    guion().limpia();
    g->ponTexto(6, 1, QStringLiteral("50"));
    g->ponTexto(4, 1, QStringLiteral("3"));
    ASSERT_TRUE(d->Graba_Devol(1));
    Sin_mensajes();
    EXPECT_EQ(d->total()->text(), QStringLiteral("12.75"));
    EXPECT_EQ(f->cobros().pagos()->etiqueta(QStringLiteral("MONTO_DEVOLUCION"))->text(), QStringLiteral("12.75"));
    // The unit changed: the stored row replaced, not doubled.
    g->ponTexto(3, 1, QStringLiteral("FAR"));
    g->ponTexto(4, 1, QStringLiteral("1"));
    ASSERT_TRUE(d->Graba_Devol(1));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UM) || ':' || trim_scale(TOTAL_APLICADO), ' ') FROM PV_FACTURA_DEVOLUCION")),
              QStringLiteral("FAR:100"));
    // An incomplete row keeps the stored one.
    g->ponTexto(6, 1, QString());
    EXPECT_FALSE(d->Graba_Devol(1));
    guion().limpia();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT count(*) FROM PV_FACTURA_DEVOLUCION")), QStringLiteral("1"));
}

// A receipt paid with, picked from its list: only the branch's authorised receipts with a balance
// made without a sale are offered; the amount is what the order still misses, and the receipt's
// balance falls by it.
TEST_F(PagosPV, ReciboElegidoDeSuLista)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_INGRESO_ORIGEN,"
                       " MONTO_EFECTIVO, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO)"
                       " VALUES ('TLE', 'CEN', 9, 0, 1500, 1500, 1000, 'A'), ('TLE', 'CEN', 10, 0, 80, 80, 80, 'P')"),
        BaseDatosPrueba::instancia().punto_venta()));
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    Pagos_documento* p = Pagos_con_recibo(f);
    ASSERT_NE(p, nullptr);
    QStringList ofrecidos;
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        for (int r = 1; r <= l.lista()->cuenta(); ++r)
            ofrecidos << l.lista()->texto(r, 1).trimmed() + QLatin1Char('/') + l.lista()->texto(r, 4).trimmed();
        l.lista()->selecciona(1);
        l.botonAceptar()->trigger();
    };
    p->Elige_documento(1);
    Sin_mensajes();
    EXPECT_EQ(ofrecidos, QStringList{QStringLiteral("9/1,000.00")});
    EXPECT_EQ(p->grid()->texto(1, 1), QStringLiteral("9"));
    EXPECT_EQ(p->grid()->texto(2, 1), QStringLiteral("142.00"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(SALDO_RECIBO) FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = 9")),
              QStringLiteral("858"));
}

// A receipt never pays more than what the order still misses: with the cash typed already above the
// total (change due) it is proposed for nothing, neither for the change nor for its balance, and its
// balance stays whole.
TEST_F(PagosPV, ReciboNoProponeCambio)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_INGRESO_ORIGEN,"
                       " MONTO_EFECTIVO, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO) VALUES ('TLE', 'CEN', 9, 0, 1500, 1500, 1000, 'A')"),
        BaseDatosPrueba::instancia().punto_venta()));
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    Pagos_documento* p = Pagos_con_recibo(f, QStringLiteral("500.00"));
    ASSERT_NE(p, nullptr);
    // 358.00 of change due, in the change's blue.
    ASSERT_EQ(p->etiqueta(QStringLiteral("DIFERENCIA"))->text(), QStringLiteral("358.00"));
    ASSERT_EQ(Color(p->etiqueta(QStringLiteral("DIFERENCIA"))), QColor(0, 115, 255));
    guion().modales << [](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        l.lista()->selecciona(1);
        l.botonAceptar()->trigger();
    };
    p->Elige_documento(1);
    guion().limpia();
    EXPECT_EQ(p->grid()->texto(1, 1), QStringLiteral("9"));
    EXPECT_EQ(p->grid()->texto(2, 1), QStringLiteral("0.00"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(SALDO_RECIBO) FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = 9")),
              QStringLiteral("1000"));
}

// As a new cashier: an order paid by card alone, then Aceptar (nothing else to send: it goes on),
// issued, and the form ready for the next customer; an order partly paid with a return voucher
// turned into a cash receipt: the voucher's balance stays spent by the amount the receipt now holds.
TEST_F(PagosPV, TarjetaSolaYReciboConVale)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Sin_mensajes();
    Elige(f->seleccion()->selector(QStringLiteral("SERIE")), QStringLiteral("B"));
    Elige_transaccion(f, QStringLiteral("1"));
    f->Opciones_click(QStringLiteral("Modificar"));
    Tecla(Qt::Key_F12);
    Sin_mensajes();
    Pagos_documento* p = f->cobros().pagos();
    const QString total = f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text();
    p->subtabs()->setCurrentIndex(1);
    p->caja(QStringLiteral("INPUT_TC"))->setText(QStringLiteral("B4111111111111111^PEREZ/JUAN^2912101"));
    p->grid()->ponTexto(5, 1, total);
    ASSERT_TRUE(p->Graba_Info_GRID(1));
    Sin_mensajes();
    EXPECT_EQ(p->etiqueta(QStringLiteral("DIFERENCIA"))->text(), QStringLiteral("0.00"));
    f->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_EQ(f->encabezado()->numeroDocumento(), QStringLiteral("1"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT to_char(MONTO_TC, 'FM999,990.00') || '/' || trim_scale(MONTO_EFECTIVO)"
                                     " FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              total + QStringLiteral("/0"));
    guion().confirmaciones << RESPUESTA_SI;
    f->Opciones_click(QStringLiteral("Factura"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());
    guion().limpia();
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("F"));
    EXPECT_EQ(f->modo(), MODO_AGREGAR);
    EXPECT_TRUE(f->lineas()->grid()->filas() == 0 || f->lineas()->grid()->texto(3, 1).isEmpty());

    // Order 2 (customer 2) pays 10.00 with the customer's voucher, then becomes a cash receipt.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("TRUNCATE PV_VALE_DEV_ENC CASCADE;"
                       "CALL abc_pv_vale_dev_enc(modo_abc => 1, codigo_empresa => 'TLE', codigo_sucursal => 'CEN',"
                       " numero_vale => pv_siguiente_vale('TLE'), fecha_vale => current_date, codigo_cliente => 2,"
                       " observacion_vale => 'Azúcar en mal estado');"
                       "CALL abc_pv_vale_dev_det('TLE', 'CEN', 1, 'AZU001', 'LB', 'B01', 'A-02', 10, 'VEN', 100);"
                       "CALL pv_autoriza_vale('TLE', 'CEN', 1);"
                       "INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO,"
                       " SECUENCIA_OTRO, LLAVE1, MONTO_OTRO) VALUES ('TLE', 'CEN', 2, 'VAL', 1, '1', 10)"),
        BaseDatosPrueba::instancia().punto_venta()));
    const auto vale = [] {
        return ValorPV(QStringLiteral("SELECT trim_scale(VALOR_VALE - SALDO_VALE) FROM PV_VALE_DEV_ENC"));
    };
    EXPECT_EQ(vale(), QStringLiteral("10"));
    Elige_transaccion(f, QStringLiteral("2"));
    f->Opciones_click(QStringLiteral("Recibo"));
    Sin_mensajes();
    EXPECT_EQ(vale(), QStringLiteral("10"));
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(r.MONTO_TOTAL) || '/' || trim_scale(o.MONTO_OTRO) FROM PV_RECIBO_CAJA_ENC r"
                                     " JOIN PV_RECIBO_CAJA_OTROS o USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO)"
                                     " WHERE r.SECUENCIA_INGRESO_ORIGEN = 2")),
              QStringLiteral("10/10"));
}

// The list refilled in Modificar shows its first order: read with the list in one round trip when
// the order first before the refill is still first; when another is first now, that one is read and
// shown, in a round trip of its own.
TEST_F(PagosPV, ActualizarLaListaLeeElPrimeroConElla)
{
    const struct {
        const char* caso;
        const char* antes;     // run before the refill (empty: nothing)
        int viajes;
        const char* primero;   // the order shown after it
    } casos[] = {
        {"el primero sigue", "", 1, "1"},
        {"otro es el primero", "DELETE FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1", 2, "2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        frmMenu_PV menu;
        selPV_FACTURA* f = Abre_en(menu, QStringLiteral("1"));
        ASSERT_NE(f, nullptr);
        f->Opciones_click(QStringLiteral("Modificar"));
        Sin_mensajes();
        if (*c.antes)
            ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QString::fromLatin1(c.antes), BaseDatosPrueba::instancia().punto_venta()));
        Viajes_prueba viajes(sesion().conexion);
        ASSERT_TRUE(viajes.activa());
        f->ActualizaLista();
        EXPECT_EQ(viajes.nuevos(), c.viajes);
        Sin_mensajes();
        const QString primero = QString::fromLatin1(c.primero);
        EXPECT_EQ(f->encabezado()->numeroDocumento(), primero);
        EXPECT_EQ(f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(),
                  ValorPV(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,990.00') FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(primero)));
        EXPECT_EQ(QString::number(f->lineas()->grid()->filas()),
                  ValorPV(QStringLiteral("SELECT count(*) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1").arg(primero)));
        EXPECT_EQ(f->lista()->texto(1, 1).trimmed(), primero);
    }
}

// A save of the cash alone shows the order as a fresh read of it shows it (the cash box as stored,
// the payments' sums and difference, the totals and the rates the save took, the lines and their
// reserved figures, the list's row) in the save's one round trip; a cash save whose header priced
// the lines again (the IVA % changed since) shows the lines as priced again.
TEST_F(PagosPV, GuardarElEfectivoMuestraLoGuardado)
{
    frmMenu_PV menu;
    selPV_FACTURA* f = Abre_en(menu, QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Modificar"));
    Sin_mensajes();
    // Everything the form shows of the order but its tabs' own grids: every named box, label and
    // list with what it shows and whether it is enabled, the difference's colour, the lines'
    // cells and the list's row.
    const auto mostrado = [f] {
        QStringList m;
        for (QWidget* w : f->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || (f->reserva() && f->reserva()->isAncestorOf(w)))
                continue;
            QString texto;
            if (auto* l = qobject_cast<QLineEdit*>(w))
                texto = l->text();
            else if (auto* e = qobject_cast<QLabel*>(w))
                texto = e->text() + QLatin1Char('/') + e->palette().color(QPalette::WindowText).name();
            else if (auto* c = qobject_cast<QComboBox*>(w))
                texto = c->currentText();
            else
                continue;
            m << w->objectName() + QLatin1Char('=') + texto + (w->isEnabled() ? QString() : QStringLiteral(" (off)"));
        }
        m.sort();
        Grid* g = f->lineas()->grid();
        for (int fila = 1; fila <= g->filas(); ++fila) {
            QStringList celdas;
            for (int c = 1; c <= g->columnas(); ++c)
                celdas << g->texto(c, fila);
            m << QStringLiteral("línea ") + celdas.join(QLatin1Char('|'));
        }
        const int fila = f->lista()->seleccionada();
        QStringList lista;
        for (int c = 1; c <= f->lista()->columnas(); ++c)
            lista << f->lista()->texto(fila, c);
        m << QStringLiteral("lista ") + lista.join(QLatin1Char('|'));
        return m;
    };
    // The order read afresh, as choosing it again in Modificar reads it.
    const auto leido = [f, &mostrado] {
        f->Opciones_click(QStringLiteral("Consultar"));
        f->Opciones_click(QStringLiteral("Modificar"));
        Sin_mensajes();
        return mostrado();
    };
    const auto lineas = [f] {
        QStringList celdas;
        for (int fila = 1; fila <= f->lineas()->grid()->filas(); ++fila)
            for (int c = 1; c <= f->lineas()->grid()->columnas(); ++c)
                celdas << f->lineas()->grid()->texto(c, fila);
        return celdas;
    };
    const QStringList lineasAntes = lineas();
    ASSERT_FALSE(lineasAntes.isEmpty());
    PGconn* c = sesion().conexion;
    Viajes_prueba viajes(c);
    ASSERT_TRUE(viajes.activa());
    const auto guarda = [&](const char* efectivo) {
        f->pestanas().tabs()->setCurrentIndex(f->pestanas().indice(Forma_venta::PAGOS));
        Sin_mensajes();
        f->cobros().pagos()->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QString::fromLatin1(efectivo));
        viajes.nuevos();
        f->Aceptar();
        const int enviados = viajes.nuevos();
        Sin_mensajes();
        return enviados;
    };
    // The first save also looks at the customer's row, inside its transaction.
    guarda("40");
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(MONTO_EFECTIVO) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("40"));
    // The dollar's rate changed since the order was read: the save takes it (TASA_DOLAR), and the
    // form shows it as the header was stored.
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = 8 WHERE CODIGO_MONEDA = 'USD'"),
                                bd.punto_venta()));
    EXPECT_EQ(guarda("50"), 1);
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(MONTO_EFECTIVO) || '/' || trim_scale(TASA_DOLAR) FROM PV_FACTURA_ENC"
                                     " WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("50/0.125"));
    const QStringList trasEfectivo = mostrado();
    EXPECT_EQ(f->cobros().pagos()->caja(QStringLiteral("MONTO_EFECTIVO"))->text(), QStringLiteral("50.00"));
    EXPECT_EQ(f->cobros().pagos()->etiqueta(QStringLiteral("DIFERENCIA"))->text(), QStringLiteral("92.00"));
    EXPECT_EQ(lineas(), lineasAntes);
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_EQ(f->pestanas().tabs()->currentIndex(), f->pestanas().indice(Forma_venta::MERCADERIA));
    EXPECT_EQ(QApplication::focusWidget(), f->lineas()->entrada()->producto());
    EXPECT_EQ(leido(), trasEfectivo);

    // The IVA % changed since: the cash save's header takes it and prices every line again.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_PARAMETRO SET PORCENTAJE_IMPUESTO = 5"), bd.punto_venta()));
    guarda("60");
    EXPECT_EQ(ValorPV(QStringLiteral("SELECT trim_scale(MONTO_EFECTIVO) || '/' || trim_scale(PORCENTAJE_IVA) FROM PV_FACTURA_ENC"
                                     " WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("60/5"));
    const QStringList trasReprecio = mostrado();
    EXPECT_NE(lineas(), lineasAntes);
    EXPECT_EQ(f->cobros().pagos()->caja(QStringLiteral("MONTO_EFECTIVO"))->text(), QStringLiteral("60.00"));
    EXPECT_EQ(leido(), trasReprecio);
}

} // namespace prueba_Pagos_PV
