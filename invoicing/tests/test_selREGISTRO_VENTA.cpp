// The sales register window on the demo rows: the sheets text of its report, and a day of the
// central branch added through the window, its lines written, then authorised through the window
// with the day's report and its movement printed.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QWidget>

#include "Ayudas_forma.h"
#include "Mensajes.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmMenu_FA.h"
#include "selREGISTRO_VENTA.h"

namespace prueba_selREGISTRO_VENTA {

TEST(RegistroVentaHojas, TextoDelReporte)
{
    struct Caso {
        QStringList hojas;
        const char* texto;
    };
    const Caso casos[] = {
        {{QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("18")}, "15 - 18"},
        {{QStringLiteral("7")}, "7"},
        {{}, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(selREGISTRO_VENTA::Texto_hojas(c.hojas), QString::fromUtf8(c.texto)) << c.texto;
}

namespace {
class RegistroVentaForma : public PruebaRecorrido {
protected:
    RegistroVentaForma()
        : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas"),
                          QStringLiteral("/reports/"))
    {
    }
    // The over/short caption and the colour of its box: "Faltante rojo", "Sobrante azul".
    static QString Sobra_falta(selREGISTRO_VENTA* forma)
    {
        const QString etiqueta = forma->campos()->etiqueta(QStringLiteral("SOBRA_FALTA"))->text().trimmed().mid(4);
        const QColor color = forma->control(QStringLiteral("SOBRA_FALTA"))->palette().color(QPalette::Text);
        return etiqueta + (color == QColor(Qt::red) ? QStringLiteral(" rojo") : color == QColor(Qt::blue) ? QStringLiteral(" azul") : QStringLiteral(" otro"));
    }
    static void Superusuario(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)) << sql.toStdString(); }
};
} // namespace

TEST_F(RegistroVentaForma, DiaGuardadoYAutorizado)
{
    frmMenu_FA menu;
    Muestra_menu(&menu);
    ASSERT_EQ(menu.ID_SUCURSAL(), QStringLiteral("CEN"));
    guion().limpia();
    menu.Herramienta_click(QStringLiteral("B_REG_VTA"));
    auto* forma = qobject_cast<selREGISTRO_VENTA*>(menu.Forma_cargada(QStringLiteral("selREGISTRO_VENTA")));
    ASSERT_NE(forma, nullptr);

    // A day of the central branch, yesterday's, with its cash.
    const QDate ayer = QDate::currentDate().addDays(-1);
    forma->Opciones_click(QStringLiteral("Agregar"));
    forma->ponTexto(QStringLiteral("FECHA_VENTA"), ayer.toString(Formato_fecha_usuario()));
    forma->ponTexto(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("B01"));
    forma->ponTexto(QStringLiteral("TASA_DOLAR"), QStringLiteral("7.75"));
    forma->ponTexto(QStringLiteral("OBS_DIA"), QStringLiteral("Caja 3/4/5"));
    forma->ponTexto(QStringLiteral("MNT_EFECTIVO"), QStringLiteral("10"));
    forma->Aceptar();
    Sin_mensajes();
    const QString dia = QStringLiteral(" FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                                       " AND FECHA_VENTA = current_date - 1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_BODEGA) || ' ' || OBS_DIA || ' ' || MNT_EFECTIVO::numeric(19,2) || ' '"
                                   " || ESTADO_VENTA") + dia),
              QStringLiteral("B01 Caja 3/4/5 10.00 P"));

    // No lines yet: the cash is over.
    forma->Opciones_click(QStringLiteral("Primero"));
    EXPECT_EQ(Sobra_falta(forma), QStringLiteral("Sobrante azul"));

    // Its lines, then authorised: the day's report and its movement go to the printer.
    Superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
                         " VALUES (qev_usuario(), 'S', 'U', 1, 1)"
                         " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1"));
    Superusuario(QStringLiteral("CALL abc_tmp_hoja_ctrl_det('TLE', 'CEN', current_date - 1, 1, 'ARR001', 'UNI', 2, 'V01')"));
    Superusuario(QStringLiteral("CALL tmp_calcula_hoja('TLE', 'CEN', current_date - 1)"));
    forma->Opciones_click(QStringLiteral("Primero"));
    EXPECT_EQ(Sobra_falta(forma), QStringLiteral("Faltante rojo"));
    guion().confirmaciones = {RESPUESTA_SI};
    forma->Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_VENTA || ' ' || CORR_IMPRESION") + dia), QStringLiteral("A 1"));
    EXPECT_EQ(guion().impresiones.size(), 2) << guion().textos().join(QLatin1Char('\n')).toStdString();
    if (!guion().impresiones.isEmpty())
        EXPECT_TRUE(Texto_pdf(guion().impresiones.first()).contains(QStringLiteral("Faltante")))
            << Texto_pdf(guion().impresiones.first()).toStdString();

    // The authorised day is only consulted: the mode stays.
    forma->Opciones_click(QStringLiteral("Consultar"));
    forma->Opciones_click(QStringLiteral("Primero"));
    for (const char* modo : {"Modificar", "Eliminar"}) {
        guion().limpia();
        forma->Opciones_click(QString::fromLatin1(modo));
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList{QStringLiteral("Las ventas que desea %1 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")
                                  .arg(QString::fromLatin1(modo).toLower())});
        EXPECT_EQ(forma->modo(), MODO_CONSULTAR) << modo;
    }

    // A pending day deleted by Aceptar in Eliminar.
    guion().limpia();
    forma->Opciones_click(QStringLiteral("Agregar"));
    forma->ponTexto(QStringLiteral("FECHA_VENTA"), ayer.addDays(-1).toString(Formato_fecha_usuario()));
    forma->ponTexto(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("B01"));
    forma->ponTexto(QStringLiteral("TASA_DOLAR"), QStringLiteral("7.75"));
    forma->Aceptar();
    Sin_mensajes();
    forma->Opciones_click(QStringLiteral("Ultimo"));
    forma->Opciones_click(QStringLiteral("Eliminar"));
    forma->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(ESTADO_VENTA, ',') FROM TMP_HOJA_CTRL_ENC"
                                   " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'")),
              QStringLiteral("A"));
}

// What each mode lets the user change on a pending day: the date, warehouse and rate only while
// adding, the remarks and the breakdown while adding or modifying, the totals never.
TEST_F(RegistroVentaForma, ControlesPorModo)
{
    Superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE)"
                                " VALUES (qev_usuario(), 'S', 'U', 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1"));
    Superusuario(QStringLiteral("CALL abc_tmp_hoja_ctrl_enc(1, 'TLE', 'CEN', current_date, 'B01', 'Hoy', 7.75, 5, 0, 0, 0, 0, 0)"));
    frmMenu_FA menu;
    Muestra_menu(&menu);
    menu.Herramienta_click(QStringLiteral("B_REG_VTA"));
    auto* forma = qobject_cast<selREGISTRO_VENTA*>(menu.Forma_cargada(QStringLiteral("selREGISTRO_VENTA")));
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(forma->texto(QStringLiteral("OBS_DIA")), QStringLiteral("Hoy"));

    const QStringList columnas{QStringLiteral("FECHA_VENTA"), QStringLiteral("CODIGO_BODEGA"), QStringLiteral("TASA_DOLAR"),
                               QStringLiteral("OBS_DIA"), QStringLiteral("MNT_EFECTIVO"), QStringLiteral("MNT_OTRO"),
                               QStringLiteral("TOTAL_DET"), QStringLiteral("SOBRA_FALTA")};
    struct Caso {
        const char* modo;
        const char* editables;   // one letter per column above: S editable, N not
    };
    const Caso casos[] = {
        {"Consultar", "NNNNNNNN"},
        {"Agregar", "SSSSSSNN"},
        {"Modificar", "NNNSSSNN"},
        {"Eliminar", "NNNNNNNN"},
    };
    for (const Caso& c : casos) {
        forma->Opciones_click(QStringLiteral("Consultar"));
        forma->Opciones_click(QStringLiteral("Primero"));
        forma->Opciones_click(QString::fromLatin1(c.modo));
        QString editables;
        for (const QString& columna : columnas) {
            QWidget* w = forma->control(columna);
            editables += w && w->isEnabled() && !Solo_lectura(w) ? QLatin1Char('S') : QLatin1Char('N');
        }
        EXPECT_EQ(editables, QString::fromLatin1(c.editables)) << c.modo;
    }
}

} // namespace prueba_selREGISTRO_VENTA
