// The quotation form on the demo rows of a real server, driven as a user would: the buttons by
// state, rights and creator; the list by the three state boxes; the tabs read once per quotation
// (the lines in entry order); a new quotation numbered by the branch's counter and priced by the
// database; the conversion into an order and the cancellation with their answers; the print.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "Grid.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "PruebaRecorrido.h"
#include "Prueba_venta.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "parMOTIVO.h"
#include "selFAC_COTIZACION.h"

namespace prueba_Cotizacion_forma {

namespace {

class FormaCotizacion : public PruebaRecorrido {
protected:
    ServiciosPrueba ventana;
    QString login;

    FormaCotizacion() : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas")) {}

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        ventana.empresa = QStringLiteral("TLE");
        ventana.sucursal = QStringLiteral("CEN");
        formaPrincipal() = &ventana;
        login = BaseDatosPrueba::instancia().administrador();
        guion().limpia();
    }

    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    // A statement past the guards (as another program would leave the rows).
    static void Sin_guardas(const QString& sql)
    {
        Datos(QStringLiteral("SET session_replication_role = replica; ") + sql + QStringLiteral("; SET session_replication_role = origin;"));
    }

    // The demo's quotation in a state.
    static QString Numero(char estado)
    {
        return Valor(QStringLiteral("SELECT min(NUMERO_COTIZACION) FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                    " AND CODIGO_SUCURSAL = 'CEN' AND ESTADO_COTIZACION = '%1'")
                         .arg(QLatin1Char(estado)));
    }
    static QString Columna(const QString& numero, const char* columna)
    {
        return Valor(QStringLiteral("SELECT %1 FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                                    " AND NUMERO_COTIZACION = %2")
                         .arg(QLatin1String(columna), numero));
    }

    // The state boxes by caption: "Cotizado" is the template's pending box.
    static QCheckBox* Casilla(selFAC_COTIZACION& f, const char* nombre)
    {
        if (f.seleccion()->pendiente()->text() == QLatin1String(nombre))
            return f.seleccion()->pendiente();
        return f.findChild<QCheckBox*>(QString::fromLatin1(nombre));
    }
    // The state boxes ticked as `letras` says (C Cotizado, P Pedido, X Anulado).
    static void Marca(selFAC_COTIZACION& f, const QString& letras)
    {
        for (const auto& [letra, nombre] : {std::pair{'C', "Cotizado"}, std::pair{'P', "Pedido"}, std::pair{'X', "Anulado"}}) {
            QCheckBox* c = Casilla(f, nombre);
            ASSERT_NE(c, nullptr) << nombre;
            if (c->isChecked() != letras.contains(QLatin1Char(letra)))
                c->click();
        }
    }

    static bool Muestra(selFAC_COTIZACION& f, const QString& numero)
    {
        Selecciona_item(f.lista(), numero, 0, true, QString());
        if (f.lista()->texto(f.lista()->seleccionada(), 1).trimmed() != numero)
            return false;
        f.Registros_ItemClick();
        return true;
    }

    static QStringList Estados_listados(selFAC_COTIZACION& f)
    {
        QStringList estados;
        for (int i = 1; i <= f.lista()->cuenta(); ++i)
            estados << f.lista()->texto(i, 5);
        estados.removeDuplicates();
        estados.sort();
        return estados;
    }

    static void Motivo(const QString& observacion)
    {
        guion().modales << [observacion](QDialog& d) {
            auto& m = static_cast<parMOTIVO&>(d);
            m.lista()->selecciona(1);
            m.comentario()->setText(observacion);
            m.botonAceptar()->trigger();
        };
    }

    static QString Mensajes() { return guion().textos().join(QLatin1Char('\n')); }
};

// The frame: six tabs F5 to F10 (no payments), the tools of a quotation and no movements' inquiry
// (its product inquiry in the program: test_Consulta_producto_FA).
TEST_F(FormaCotizacion, MarcoDeLaCotizacion)
{
    selFAC_COTIZACION f;
    f.Carga();
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Cotizaciones"))) << f.windowTitle().toStdString();
    QStringList pestanas;
    for (int i = 0; i < f.pestanas().tabs()->count(); ++i)
        pestanas << f.pestanas().tabs()->tabText(i);
    EXPECT_EQ(pestanas, (QStringList{QStringLiteral("(F5) Mercadería"), QStringLiteral("(F6) Facturación"),
                                     QStringLiteral("(F7) Descuentos"), QStringLiteral("(F8) Auditoría"),
                                     QStringLiteral("(F9) Totales"), QStringLiteral("(F10) Observaciones")}));
    const struct {
        const char* clave;
        const char* texto;
    } herramientas[] = {{"Pedido", "Ped&ido"}, {"Anular", "(&x) Anular"}, {"Listado", "Imp &Doc."}};
    for (const auto& h : herramientas) {
        QAction* a = f.boton(QString::fromLatin1(h.clave));
        ASSERT_NE(a, nullptr) << h.clave;
        EXPECT_EQ(a->text(), QString::fromUtf8(h.texto));
    }
    EXPECT_EQ(f.boton(QStringLiteral("Factura")), nullptr);
    EXPECT_TRUE(f.boton(QStringLiteral("Eliminar"))->isVisible());
    EXPECT_FALSE(f.boton(QStringLiteral("Movimiento"))->isVisible());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblNUMERO_PEDIDO"))->text(), QStringLiteral("Pedido generado :"));
}

// The buttons of a quotation shown, by its state, the login's AUT and OPE and whether the login made
// it (compared without regard to case): Modificar, Eliminar and Anular only for a quoted one the
// login may change; Pedido for AUT or OPE in any state (the database refuses the rest).
TEST_F(FormaCotizacion, BotonesPorEstadoDerechosYCreador)
{
    struct Caso {
        char estado;
        int aut, ope;
        bool creador;
        bool cambia, pedido;
    } casos[] = {
        {'C', 1, 0, false, true, true},  {'C', 0, 1, true, true, true},   {'C', 0, 1, false, false, true},
        {'C', 0, 0, true, false, false}, {'C', 1, 1, false, true, true},  {'P', 1, 1, true, false, true},
        {'P', 0, 1, true, false, true},  {'X', 1, 0, true, false, true},  {'X', 0, 0, true, false, false},
    };
    selFAC_COTIZACION f;
    f.Carga();
    Marca(f, QStringLiteral("CPX"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.estado << " AUT " << c.aut << " OPE " << c.ope << " creador " << c.creador);
        const QString numero = Numero(c.estado);
        ASSERT_FALSE(numero.isEmpty());
        Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = %1, PERMITE_OPE = %2 WHERE USUARIO = '%3'")
                  .arg(c.aut)
                  .arg(c.ope)
                  .arg(login));
        Sin_guardas(QStringLiteral("UPDATE FA_COTIZACION_ENC SET USUARIO_CREACION = '%1' WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = %2")
                        .arg(c.creador ? login.toUpper() : QStringLiteral("otro"), numero));
        ASSERT_TRUE(Muestra(f, numero));
        for (const char* clave : {"Modificar", "Eliminar", "Anular"})
            EXPECT_EQ(f.boton(QString::fromLatin1(clave))->isEnabled(), c.cambia) << clave;
        EXPECT_EQ(f.boton(QStringLiteral("Pedido"))->isEnabled(), c.pedido);
        EXPECT_TRUE(f.boton(QStringLiteral("Listado"))->isEnabled());
    }
}

// The list shows the states ticked, none when none is; the boxes start as Cotizado alone and are
// remembered for the next opening.
TEST_F(FormaCotizacion, ListaPorLasTresCasillas)
{
    {
        selFAC_COTIZACION f;
        f.Carga();
        EXPECT_TRUE(Casilla(f, "Cotizado")->isChecked());
        EXPECT_FALSE(Casilla(f, "Pedido")->isChecked());
        EXPECT_FALSE(Casilla(f, "Anulado")->isChecked());
        const struct {
            const char* marcadas;
            QStringList estados;
        } casos[] = {{"", {}},
                     {"C", {QStringLiteral("C: Cotizada")}},
                     {"P", {QStringLiteral("P: Pedido")}},
                     {"X", {QStringLiteral("X: Anulado")}},
                     {"PX", {QStringLiteral("P: Pedido"), QStringLiteral("X: Anulado")}},
                     {"CPX", {QStringLiteral("C: Cotizada"), QStringLiteral("P: Pedido"), QStringLiteral("X: Anulado")}}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.marcadas);
            Marca(f, QString::fromLatin1(c.marcadas));
            EXPECT_EQ(Estados_listados(f), c.estados);
            // Not quoted ones only: shown, never edited.
            if (!QByteArray(c.marcadas).contains('C'))
                EXPECT_EQ(f.modo(), MODO_CONSULTAR);
        }
        Marca(f, QStringLiteral("PX"));
        f.close();
    }
    selFAC_COTIZACION otra;
    otra.Carga();
    EXPECT_FALSE(Casilla(otra, "Cotizado")->isChecked());
    EXPECT_TRUE(Casilla(otra, "Pedido")->isChecked());
    EXPECT_TRUE(Casilla(otra, "Anulado")->isChecked());
}

// Lines, billing data and remarks are read the first time their tab is shown for a quotation, in
// entry order; showing the tab again reads nothing, showing the quotation again reads it anew.
TEST_F(FormaCotizacion, PestanasLeidasUnaVezPorCotizacion)
{
    const QString numero = Numero('C');
    // The first product entered last.
    Sin_guardas(QStringLiteral("UPDATE FA_COTIZACION_DET SET CORR_INGRESO = 10 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                               " AND NUMERO_COTIZACION = %1 AND CODIGO_PRODUCTO = 'ARR001'")
                    .arg(numero));
    selFAC_COTIZACION f;
    f.Carga();
    ASSERT_TRUE(Muestra(f, numero));
    EXPECT_EQ(f.pestanas().tabs()->count(), 6);
    EXPECT_EQ(f.pestanas().tabs()->currentIndex(), f.pestanas().indice(Forma_venta::MERCADERIA));
    ASSERT_EQ(f.lineas()->grid()->filas(), 3);
    EXPECT_EQ(f.lineas()->grid()->texto(3, 1), QStringLiteral("AZU001"));
    EXPECT_EQ(f.lineas()->grid()->texto(3, 3), QStringLiteral("ARR001"));
    EXPECT_EQ(f.lineas()->grid()->texto(16, 1), QString());
    EXPECT_FALSE(f.pestanas().leida(Forma_venta::FACTURACION));
    EXPECT_FALSE(f.pestanas().leida(Forma_venta::OBSERVACIONES));

    // Changed by another user meanwhile: the tabs already read keep what they showed.
    Sin_guardas(QStringLiteral("DELETE FROM FA_COTIZACION_DET WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                               " AND NUMERO_COTIZACION = %1 AND CODIGO_PRODUCTO = 'FRI001'")
                    .arg(numero));
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::OBSERVACIONES));
    EXPECT_TRUE(f.pestanas().observacion()->toPlainText().contains(QStringLiteral("Precios válidos")));
    Sin_guardas(QStringLiteral("UPDATE FA_COTIZACION_OBS SET OBSERVACION_COTIZACION = 'Otra' WHERE CODIGO_EMPRESA = 'TLE'"
                               " AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = %1")
                    .arg(numero));
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::AUDITORIA));
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::MERCADERIA));
    EXPECT_EQ(f.lineas()->grid()->filas(), 3);
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::OBSERVACIONES));
    EXPECT_TRUE(f.pestanas().observacion()->toPlainText().contains(QStringLiteral("Precios válidos")));

    // The same quotation shown again: the tab in front read anew, the others when shown.
    ASSERT_TRUE(Muestra(f, numero));
    EXPECT_EQ(f.pestanas().observacion()->toPlainText(), QStringLiteral("Otra"));
    EXPECT_FALSE(f.pestanas().leida(Forma_venta::MERCADERIA));
    f.pestanas().tabs()->setCurrentIndex(f.pestanas().indice(Forma_venta::MERCADERIA));
    EXPECT_EQ(f.lineas()->grid()->filas(), 2);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << Mensajes().toStdString();
}

// A new quotation: the number previewed, taken from the branch's counter by the first save, which
// writes the billing data and the priced line; the next line keeps the entry order; Shift+Del
// deletes a stored line at once; Eliminar deletes the quotation with its rows.
TEST_F(FormaCotizacion, NuevaCotizacionNumeradaYPreciada)
{
    selFAC_COTIZACION f;
    f.Carga();
    const QString siguiente = QString::number(Valor(QStringLiteral("SELECT max(NUMERO_COTIZACION) FROM FA_COTIZACION_ENC"
                                                                   " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"))
                                                  .toInt()
                                              + 1);
    f.Opciones_click(QStringLiteral("Agregar"));
    ASSERT_EQ(f.modo(), MODO_AGREGAR);
    EXPECT_EQ(f.encabezado()->numeroDocumento(), siguiente);
    EXPECT_EQ(f.pestanas().tabs()->currentIndex(), f.pestanas().indice(Forma_venta::FACTURACION));
    f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->setText(QStringLiteral("3"));
    f.cliente().Confirma_cliente();
    EXPECT_EQ(f.cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text(), QStringLiteral("6723419-0"));
    f.cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(QStringLiteral("V01"));
    f.lineas()->entrada()->producto()->setText(QStringLiteral("ARR001"));
    f.lineas()->entrada()->unidad()->setText(QStringLiteral("UNI"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("2"));
    f.Aceptar();
    ASSERT_EQ(f.modo(), MODO_MODIFICAR) << Mensajes().toStdString();
    const QString numero = f.encabezado()->numeroDocumento();
    EXPECT_EQ(numero, siguiente);
    EXPECT_EQ(Columna(numero, "ESTADO_COTIZACION || ' ' || CODIGO_CLIENTE || ' ' || USUARIO_CREACION"),
              QStringLiteral("C 3 ") + login);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NIT_CLIENTE FROM FA_COTIZACION_NIT WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = ")
                    + numero),
              QStringLiteral("6723419-0"));
    ASSERT_EQ(f.lineas()->grid()->filas(), 1);
    EXPECT_NE(f.cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.lineas()->grid()->texto(6, 1).remove(QLatin1Char(',')).toDouble(),
              Columna(numero, "MONTO_TOTAL").toDouble());

    f.lineas()->entrada()->producto()->setText(QStringLiteral("AZU001"));
    f.lineas()->entrada()->unidad()->setText(QStringLiteral("LB"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("3"));
    f.Aceptar();
    ASSERT_EQ(f.lineas()->grid()->filas(), 2) << Mensajes().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO), ',' ORDER BY CORR_INGRESO) FROM FA_COTIZACION_DET"
                                   " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = ")
                    + numero),
              QStringLiteral("ARR001,AZU001"));

    // Shift+Del of the first line: asked, deleted at once, the totals as the database holds them.
    Ubica_celda(f.lineas()->grid(), 1, 1);
    guion().confirmaciones = {RESPUESTA_SI};
    int tecla = Qt::Key_Delete;
    f.lineas()->Grid_tecla(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(f.lineas()->grid()->filas(), 1) << Mensajes().toStdString();
    EXPECT_EQ(f.cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text().remove(QLatin1Char(',')).toDouble(),
              Columna(numero, "MONTO_TOTAL").toDouble());

    // Eliminar: asked, the quotation gone with its rows.
    ASSERT_TRUE(Muestra(f, numero));
    f.Opciones_click(QStringLiteral("Eliminar"));
    ASSERT_EQ(f.modo(), MODO_ELIMINAR) << Mensajes().toStdString();
    guion().confirmaciones = {RESPUESTA_SI};
    f.Aceptar();
    EXPECT_EQ(Columna(numero, "count(*)"), QStringLiteral("0")) << Mensajes().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_COTIZACION_NIT WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = ")
                    + numero),
              QStringLiteral("0"));
}

// The currency of a stored quotation changed in Modificar: asked; No puts it back, Yes saves at
// once and the database prices the lines again in the new currency.
TEST_F(FormaCotizacion, CambioDeMonedaPreguntaYVuelveAPreciar)
{
    const QString numero = Numero('C');
    const auto precio = [&] {
        return Valor(QStringLiteral("SELECT PRECIO_UM FROM FA_COTIZACION_DET WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                                    " AND NUMERO_COTIZACION = %1 AND CODIGO_PRODUCTO = 'ARR001'")
                         .arg(numero));
    };
    const QString enQuetzales = precio();
    selFAC_COTIZACION f;
    f.Carga();
    ASSERT_TRUE(Muestra(f, numero));
    f.Opciones_click(QStringLiteral("Modificar"));
    ASSERT_EQ(f.modo(), MODO_MODIFICAR);
    QComboBox* moneda = f.cuadros().lista(QStringLiteral("CODIGO_MONEDA"));

    guion().confirmaciones = {RESPUESTA_NO};
    Elige(moneda, QStringLiteral("USD  "));   // the items' codes are padded to five
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{Cambio_sensitivo::PREGUNTA});
    EXPECT_EQ(moneda->currentText().left(3), QStringLiteral("GTQ"));
    EXPECT_EQ(Columna(numero, "rtrim(CODIGO_MONEDA)"), QStringLiteral("GTQ"));

    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    Elige(moneda, QStringLiteral("USD  "));
    EXPECT_EQ(Columna(numero, "rtrim(CODIGO_MONEDA)"), QStringLiteral("USD")) << Mensajes().toStdString();
    EXPECT_NE(precio(), enQuetzales);
    EXPECT_EQ(f.modo(), MODO_MODIFICAR);
    EXPECT_EQ(f.cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text().remove(QLatin1Char(',')).toDouble(),
              Columna(numero, "MONTO_TOTAL").toDouble());
}

// Lines changed in the grid are saved together: a line the database refuses takes the cursor with
// the database's message, and none of them is saved.
TEST_F(FormaCotizacion, LineaRechazadaTomaElCursor)
{
    const QString numero = Numero('C');
    const auto cantidades = [&] {
        return Valor(QStringLiteral("SELECT string_agg(trim_scale(CANTIDAD_UM)::text, ',' ORDER BY CORR_INGRESO) FROM FA_COTIZACION_DET"
                                    " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = %1")
                         .arg(numero));
    };
    const QString antes = cantidades();
    selFAC_COTIZACION f;
    f.Carga();
    ASSERT_TRUE(Muestra(f, numero));
    f.Opciones_click(QStringLiteral("Modificar"));
    ASSERT_EQ(f.modo(), MODO_MODIFICAR);
    ASSERT_GE(f.lineas()->grid()->filas(), 2);
    const QString producto = f.lineas()->grid()->texto(3, 2).trimmed();
    for (int fila : {1, 2}) {
        f.lineas()->grid()->ponTexto(1, fila, QStringLiteral("7"));
        f.lineas()->grid()->ponTexto(16, fila, QStringLiteral("*"));
    }
    const QString activo = QStringLiteral("UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = '%1' WHERE CODIGO_EMPRESA = 'TLE'"
                                          " AND CODIGO_PRODUCTO = '%2'");
    Sin_guardas(activo.arg(QStringLiteral("I"), producto));
    f.Aceptar();
    Sin_guardas(activo.arg(QStringLiteral("A"), producto));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).join(QLatin1Char('\n')).contains(QStringLiteral("El producto %1 no está activo").arg(producto)))
        << Mensajes().toStdString();
    EXPECT_EQ(f.lineas()->grid()->filaActiva(), 2);
    EXPECT_EQ(cantidades(), antes);
}

// Pedido: No changes nothing; Yes makes the order, says its number and shows the quotation made
// into it; a second conversion is refused by the database and said so.
TEST_F(FormaCotizacion, ConversionEnPedido)
{
    const QString numero = Numero('C');
    selFAC_COTIZACION f;
    f.Carga();
    Marca(f, QStringLiteral("CP"));
    ASSERT_TRUE(Muestra(f, numero));

    guion().confirmaciones = {RESPUESTA_NO};
    f.Opciones_click(QStringLiteral("Pedido"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{QStringLiteral("Está seguro de generar el pedido correspondiente a la cotización: ") + numero
                          + QStringLiteral("?  Esta operación NO TIENE REVERSION.")});
    EXPECT_EQ(Columna(numero, "ESTADO_COTIZACION"), QStringLiteral("C"));

    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Pedido"));
    const QString pedido = Columna(numero, "NUMERO_PEDIDO");
    ASSERT_FALSE(pedido.isEmpty()) << Mensajes().toStdString();
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList{QStringLiteral("Se generó correctamente el pedido: ") + pedido});
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_COTIZACION FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_PEDIDO = ")
                    + pedido),
              numero);
    EXPECT_EQ(f.encabezado()->numeroDocumento(), numero);
    EXPECT_EQ(f.encabezado()->estado()->currentText().left(1), QStringLiteral("P"));
    EXPECT_EQ(f.cuadros().etiqueta(QStringLiteral("NUMERO_PEDIDO"))->text(), pedido);
    EXPECT_EQ(f.lista()->texto(f.lista()->seleccionada(), 5), QStringLiteral("P: Pedido"));

    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Pedido"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que la cotización %1 ya no está cotizada, IMPOSIBLE GENERAR EL PEDIDO").arg(numero)});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                                   " AND NUMERO_COTIZACION = ")
                    + numero),
              QStringLiteral("1"));
}

// Anular: the reason dialog closed leaves the quotation quoted; one cancelled by another user
// meanwhile is refused by the database with its reason kept; with a reason the database cancels it,
// stamping who and when, and it leaves a list without Anulado.
TEST_F(FormaCotizacion, Anulacion)
{
    const QString numero = Numero('C');
    const QString primero = Valor(QStringLiteral("SELECT min(rtrim(VALOR_MOTIVO)) FROM GN_MOTIVO WHERE CODIGO_EMPRESA = 'TLE'"
                                                 " AND TIPO_MOTIVO = 'SOLVT' AND ESTADO_MOTIVO = 'A'"));
    const QString donde = QStringLiteral(" WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = ") + numero;
    selFAC_COTIZACION f;
    f.Carga();
    ASSERT_TRUE(Muestra(f, numero));
    ASSERT_TRUE(f.boton(QStringLiteral("Anular"))->isEnabled());
    guion().confirmaciones = {RESPUESTA_SI};
    guion().modales << [](QDialog& d) { d.reject(); };
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{QStringLiteral("Está seguro de anular la cotización número: ") + numero
                          + QStringLiteral("?  Esta operación NO TIENE REVERSION.")});
    EXPECT_EQ(Columna(numero, "ESTADO_COTIZACION"), QStringLiteral("C"));

    // Cancelled by another user after the list was filled.
    Sin_guardas(QStringLiteral("UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = 'PRE',"
                               " OBS_CANCELACION = 'Otro usuario'")
                + donde);
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    Motivo(QStringLiteral("El cliente compró en otra parte"));
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que el documento TLE-CEN-%1 ya no está pendiente, IMPOSIBLE MODIFICARLO").arg(numero)});
    EXPECT_EQ(Columna(numero, "OBS_CANCELACION"), QStringLiteral("Otro usuario"));

    Sin_guardas(QStringLiteral("UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'C', VALOR_MOTIVO = NULL, OBS_CANCELACION = NULL")
                + donde);
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    Motivo(QStringLiteral("El cliente compró en otra parte"));
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_EQ(Columna(numero, "ESTADO_COTIZACION || ' ' || rtrim(VALOR_MOTIVO) || ' ' || USUARIO_CANCELO || ' '"
                              " || (FECHA_CANCELO IS NOT NULL) || ' ' || OBS_CANCELACION"),
              QStringLiteral("X ") + primero + QLatin1Char(' ') + login + QStringLiteral(" true El cliente compró en otra parte"))
        << Mensajes().toStdString();
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << Mensajes().toStdString();
    for (int i = 1; i <= f.lista()->cuenta(); ++i)
        EXPECT_NE(f.lista()->texto(i, 1).trimmed(), numero);
    EXPECT_EQ(f.modo(), MODO_CONSULTAR);
}

// "Imp &Doc." previews the quotation in any state: its customer, lines, totals and remarks.
TEST_F(FormaCotizacion, ImpresionDeLaCotizacion)
{
    selFAC_COTIZACION f;
    f.Carga();
    ASSERT_TRUE(Muestra(f, Numero('C')));
    f.Opciones_click(QStringLiteral("Listado"));
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << Mensajes().toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia.first(), QStringLiteral("Cotización de mercadería"));
    const QString texto = Texto_pdf(guion().vistasPrevias.first());
    for (const char* esta : {"Cotización de mercadería", "Restaurante El Fogón", "ARR001", "FRI001", "TOTAL Documento",
                             "Precios válidos mientras no cambie la lista"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esta))) << esta << "\n" << texto.toStdString();
}

} // namespace

} // namespace prueba_Cotizacion_forma

namespace prueba_Cotizacion_forma {

// A quoted quotation in Modificar accepted with nothing changed, twice: nothing lost, still shown in
// Modificar.
TEST_F(FormaCotizacion, AceptarSinCambios)
{
    const QString cotizada = Numero('C');
    ASSERT_FALSE(cotizada.isEmpty());
    selFAC_COTIZACION f;
    f.Carga();
    Marca(f, QStringLiteral("CPX"));
    ASSERT_TRUE(Muestra(f, cotizada));
    f.Opciones_click(QStringLiteral("Modificar"));
    Acepta_sin_cambios(f, cotizada);
}

} // namespace prueba_Cotizacion_forma
