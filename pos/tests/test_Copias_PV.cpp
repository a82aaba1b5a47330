// A till the start of day has loaded, worked by a cashier who may take orders only: the sale
// still adds a new customer (with the new-customer defaults) and the parameters form still saves
// the counters, while a change of the loaded prices is refused with its message and nothing
// changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

#include "BaseDatosPrueba.h"
#include "Configuracion_usuario.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "Version_programa.h"
#include "frmMenu_PV.h"
#include "manPARAM_PV.h"
#include "selPV_FACTURA.h"

namespace prueba_Copias_PV {

namespace {

class CopiasPV : public PruebaVentaPV {
protected:
    void SetUp() override
    {
        PruebaVentaPV::SetUp();
        if (HasFatalFailure())
            return;
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        static const QString cajero = bd.creaLogin(QStringLiteral("pedidos"), {QStringLiteral("qev_pv_usuarios")},
                                                   QStringLiteral("clave de pedidos"));
        ASSERT_TRUE(bd.superusuario(
            QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED)"
                           " VALUES ('%1', 'Pedidos', 'De turno', 1);"
                           "UPDATE PV_VENDEDOR SET USUARIO = '%1' WHERE CODIGO_VENDEDOR = 'V01';"
                           "INSERT INTO PV_SINCRONIZACION (DIRECCION, ID_CONJUNTO, FECHA_CONJUNTO)"
                           " VALUES ('INICIO_DIA', gen_random_uuid(), now()) ON CONFLICT (DIRECCION) DO NOTHING;")
                .arg(cajero.toLower()),
            bd.punto_venta()));
        ASSERT_TRUE(conecta(cajero, QStringLiteral("clave de pedidos"), QStringLiteral("QEV_PV")));
        Graba_config(NSeccion(), QStringLiteral("SNC"), QStringLiteral("True"));
    }
    // The main window shown and the tool's form opened in it, no message shown.
    template <class Forma>
    Forma* Abre(frmMenu_PV& menu, const QString& herramienta, const QString& forma)
    {
        Muestra_menu(&menu, QSize(1024, 768));
        menu.Herramienta_click(herramienta);
        Sin_mensajes();
        return qobject_cast<Forma*>(menu.Forma_cargada(forma));
    }
    // The first value of a query run as superuser on the till's database.
    static QString Caja(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
};

} // namespace

TEST_F(CopiasPV, ElCajeroVendeAUnClienteNuevoPeroNoCambiaPrecios)
{
    frmMenu_PV menu;
    auto* f = Abre<selPV_FACTURA>(menu, QStringLiteral("B_FACTURA"), QStringLiteral("selPV_FACTURA"));
    ASSERT_NE(f, nullptr);
    f->Opciones_click(QStringLiteral("Agregar"));
    f->pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
    f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
    Teclea(QStringLiteral("5550002-K"));
    Tecla(Qt::Key_Tab);
    f->cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->setFocus();
    Teclea(QStringLiteral("Tienda nueva"));
    Tecla(Qt::Key_F5);
    Teclea(QStringLiteral("ARR001"));
    Tecla(Qt::Key_Tab);
    Teclea(QStringLiteral("UNI"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_EQ(Caja(QStringLiteral("SELECT NOMBRE_FACTURA || '/' || CODIGO_CLIENTE || '/' || IVA_EN_PRECIO || '/'"
                                  " || trim_scale(DESCUENTO_CLIENTE) || '/' || ACTUALIZAR_REGISTRO FROM PV_CLIENTE"
                                  " WHERE NIT_CLIENTE = '5550002-K'")),
              QStringLiteral("Tienda nueva/0/S/0/1"));

    // The same login outside the forms: the price list is the start of day's.
    const QString precios = QStringLiteral("SELECT string_agg(PRECIO_VENTA::text, ',' ORDER BY 1) FROM PV_LISTA_PRECIO");
    const QString antes = Caja(precios);
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("UPDATE PV_LISTA_PRECIO SET PRECIO_VENTA = 0.01")}).ejecuta());
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("No puede modificar precios en esta caja: vienen del inicio de día y solo el "
                                         "sincronizador o un administrador puede cambiar esa información.")});
    guion().limpia();
    EXPECT_EQ(Caja(precios), antes);
}

TEST_F(CopiasPV, ElCajeroGuardaLosContadores)
{
    frmMenu_PV menu;
    auto* f = Abre<manPARAM_PV>(menu, QStringLiteral("B_PARAMETRO"), QStringLiteral("manPARAM_PV"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->control(QStringLiteral("NOMBRE_EMPRESA"))->isEnabled());
    f->campos()->ponTexto(QStringLiteral("ULTIMO_VALE"), QStringLiteral("9"));
    f->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(Caja(QStringLiteral("SELECT ULTIMO_VALE FROM PV_PARAMETRO_LOCAL WHERE CODIGO_EMPRESA = 'TLE'")),
              QStringLiteral("9"));
}

} // namespace prueba_Copias_PV
