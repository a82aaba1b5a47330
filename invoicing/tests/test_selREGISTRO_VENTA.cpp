// The sales register window on the demo rows: the sheets text of its report; a day of the central
// branch added through the window, then authorised through it with the day's report and its
// movement printed; its lines typed in the entry strip (merged, replaced by a quantity alone from
// the numeric keypad, deleted with Shift+Del) and saved with the day, its control sheets taken and
// removed, and the entry's refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include "Ayudas_forma.h"
#include "BaseDatosPrueba.h"
#include "Catalogo_iconos.h"
#include "Derechos_prueba.h"
#include "Entrada_linea.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "conIN_MOVIMIENTO.h"
#include "frmMenu_FA.h"
#include "selREGISTRO_VENTA.h"
#include "selREGISTRO_VENTA_comun.h"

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

    // The rights of the login the window runs under (the demo administrator's row) to enter,
    // authorise and print days.
    static void Derechos(int ope, int aut, int imp)
    {
        Superusuario(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = %1, PERMITE_AUT = %2, PERMITE_IMP = %3"
                                    " WHERE USUARIO = '%4'")
                         .arg(ope).arg(aut).arg(imp).arg(QString(BaseDatosPrueba::instancia().administrador()).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    // The window opened from the main window, the test login an operator.
    selREGISTRO_VENTA* Abre(frmMenu_FA& menu)
    {
        Derechos(1, 1, 1);
        Muestra_menu(&menu);
        guion().limpia();
        menu.Herramienta_click(QStringLiteral("B_REG_VTA"));
        return qobject_cast<selREGISTRO_VENTA*>(menu.Forma_cargada(QStringLiteral("selREGISTRO_VENTA")));
    }
    // A new day of the central branch, yesterday's, in warehouse B01, not saved yet.
    static void Nuevo_dia(selREGISTRO_VENTA* f)
    {
        f->Opciones_click(QStringLiteral("Agregar"));
        f->ponTexto(QStringLiteral("FECHA_VENTA"), QDate::currentDate().addDays(-1).toString(Formato_fecha_usuario()));
        f->ponTexto(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("B01"));
    }
    // A line typed in the entry strip and accepted; an empty salesperson keeps the default one.
    static void Linea(selREGISTRO_VENTA* f, const QString& producto, const QString& unidad, const QString& cantidad,
                      const QString& vendedor = QString())
    {
        Entrada_linea* e = f->entrada();
        e->producto()->setText(producto);
        e->unidad()->setText(unidad);
        e->cantidad()->setText(cantidad);
        if (!vendedor.isEmpty())
            e->vendedor()->setText(vendedor);
        f->Aceptar();
    }
    // The stored lines of yesterday's day at the central branch: "sequence product unit quantity salesperson".
    static QString Lineas()
    {
        return Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ' ' || rtrim(CODIGO_PRODUCTO) || ' ' || rtrim(CODIGO_UM) || ' '"
                                    " || trim_scale(CANTIDAD_VENTA_UM) || ' ' || rtrim(CODIGO_VENDEDOR), ', ' ORDER BY SECUENCIA)"
                                    " FROM TMP_HOJA_CTRL_DET WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                                    " AND FECHA_VENTA = current_date - 1"));
    }
    static QString Hojas()
    {
        return Valor(QStringLiteral("SELECT string_agg(HOJA_CONTROL::text, ',' ORDER BY HOJA_CONTROL) FROM TMP_HOJA_CTRL_NUM"
                                    " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND FECHA_VENTA = current_date - 1"));
    }
    // The grid's rows: "quantity product salesperson-code mark".
    static QString Filas(selREGISTRO_VENTA* f)
    {
        QStringList filas;
        Grid* g = f->grid();
        for (int fila = 1; fila <= g->filas(); ++fila)
            filas << (Linea_Grid::Numero(g->texto(selREGISTRO_VENTA_comun::CANTIDAD, fila)).toDouble() == 0 ? QStringLiteral("0")
                                                                            : QString::number(Linea_Grid::Numero(g->texto(selREGISTRO_VENTA_comun::CANTIDAD, fila)).toDouble()))
                         + QLatin1Char(' ') + g->texto(selREGISTRO_VENTA_comun::PRODUCTO, fila) + QLatin1Char(' ') + Codigo_celda(g, selREGISTRO_VENTA_comun::VENDEDOR, fila).trimmed()
                         + (g->texto(selREGISTRO_VENTA_comun::GRABA, fila) == QLatin1String("*") ? QStringLiteral(" *") : QString());
        return filas.join(QStringLiteral(", "));
    }
    static void Clic_hojas(selREGISTRO_VENTA* f, QEvent::Type tipo, Qt::MouseButton boton)
    {
        QWidget* v = f->hojas()->viewport();
        QMouseEvent evento(tipo, QPointF(5, 5), v->mapToGlobal(QPointF(5, 5)), boton, boton, Qt::NoModifier);
        QApplication::sendEvent(v, &evento);
    }
};
} // namespace

TEST_F(RegistroVentaForma, DiaGuardadoYAutorizado)
{
    Derechos(1, 1, 1);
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
    EXPECT_FALSE(forma->boton(QStringLiteral("Movimiento"))->isEnabled()) << "a pending day made no movement";
    guion().confirmaciones = {RESPUESTA_SI};
    forma->Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_VENTA || ' ' || CORR_IMPRESION") + dia), QStringLiteral("A 1"));
    EXPECT_EQ(guion().impresiones.size(), 2) << guion().textos().join(QLatin1Char('\n')).toStdString();
    if (!guion().impresiones.isEmpty())
        EXPECT_TRUE(Texto_pdf(guion().impresiones.first()).contains(QStringLiteral("Faltante")))
            << Texto_pdf(guion().impresiones.first()).toStdString();

    // The authorised day is only consulted: the mode stays.
    forma->autorizado()->click();
    forma->Opciones_click(QStringLiteral("Consultar"));
    forma->Opciones_click(QStringLiteral("Primero"));

    // Chosen in the list while adding, it is only consulted.
    forma->Opciones_click(QStringLiteral("Agregar"));
    guion().limpia();
    forma->lista()->selecciona(1);
    forma->Registros_ItemClick();
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
              QStringList{QStringLiteral("Se detectó que estas ventas ya estan autorizadas, solo puede consultarlas")});
    EXPECT_EQ(forma->modo(), MODO_CONSULTAR);
    guion().limpia();

    // Its movement: the program's list of the movements of reference 'RV', the branch and the sale
    // date as stored finds the day's one and opens the program's movement inquiry on it.
    const QString movimiento = Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || ' ' || rtrim(CODIGO_TIPO_MOVIMIENTO)"
                                                    " || ' ' || NUMERO_MOVIMIENTO, ', ') FROM IN_MOVIMIENTO_REFERENCIA"
                                                    " WHERE CODIGO_EMPRESA = 'TLE' AND TIPO_REFERENCIA = 'RV'"
                                                    " AND REFERENCIA1 = 'CEN' AND REFERENCIA2 = '%1'")
                                         .arg(ayer.toString(QStringLiteral("MM/dd/yyyy"))));
    ASSERT_FALSE(movimiento.isEmpty());
    ASSERT_FALSE(movimiento.contains(QLatin1Char(','))) << movimiento.toStdString();
    ASSERT_TRUE(forma->boton(QStringLiteral("Movimiento"))->isEnabled());
    forma->CONPROD_click(QStringLiteral("Movimiento"));
    Sin_mensajes();
    auto* consulta = qobject_cast<conIN_MOVIMIENTO*>(menu.Forma_cargada(QStringLiteral("conIN_MOVIMIENTO")));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(QStringList({consulta->caja(QStringLiteral("CODIGO_BODEGA"))->text().section(QLatin1Char(':'), 0, 0).trimmed(),
                           consulta->caja(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"))->text().section(QLatin1Char(':'), 0, 0).trimmed(),
                           consulta->caja(QStringLiteral("NUMERO_MOVIMIENTO"))->text().remove(QLatin1Char(',')).trimmed()})
                  .join(QLatin1Char(' ')),
              movimiento);
    EXPECT_EQ(consulta->caja(QStringLiteral("ESTADO_MOVIMIENTO"))->text(), QStringLiteral("Autorizado"));
    EXPECT_EQ(Valores_en_pila(), 0);
    for (const char* modo : {"Modificar", "Eliminar"}) {
        guion().limpia();
        forma->Opciones_click(QString::fromLatin1(modo));
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList{QStringLiteral("Las ventas que desea %1 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")
                                  .arg(QString::fromLatin1(modo).toLower())});
        EXPECT_EQ(forma->modo(), MODO_CONSULTAR) << modo;
    }
    // No sheet is taken for an authorised day: the database's refusal, then the window's message.
    guion().limpia();
    EXPECT_FALSE(forma->CORR_Hoja());
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).contains(QStringLiteral("No se pudo registrar el correlativo de la hoja")))
        << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(forma->hojas()->topLevelItemCount(), 0);

    // A pending day deleted by Aceptar in Eliminar.
    guion().limpia();
    forma->Opciones_click(QStringLiteral("Agregar"));
    forma->ponTexto(QStringLiteral("FECHA_VENTA"), ayer.addDays(-1).toString(Formato_fecha_usuario()));
    forma->ponTexto(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("B01"));
    forma->ponTexto(QStringLiteral("TASA_DOLAR"), QStringLiteral("7.75"));
    forma->Aceptar();
    Sin_mensajes();
    // The days are listed by date, the earliest first.
    forma->Opciones_click(QStringLiteral("Primero"));
    forma->Opciones_click(QStringLiteral("Eliminar"));
    guion().confirmaciones = {RESPUESTA_SI};
    forma->Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).value(0),
              QStringLiteral("¿¿¿ Está seguro de eliminar la fecha de venta : %1 ???  La eliminación NO TIENE REVERSION y "
                             "perderá toda la información de los productos !!!")
                  .arg(ayer.addDays(-1).toString(Formato_fecha_usuario())));
    guion().limpia();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(ESTADO_VENTA, ',') FROM TMP_HOJA_CTRL_ENC"
                                   " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'")),
              QStringLiteral("A"));
}

// What each mode lets the user change on a pending day: the date and warehouse only while adding,
// the remarks and the breakdown while adding or modifying, the rate (the comparison currency's when
// the day was added) and the totals never.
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
                               QStringLiteral("TOTAL_DET"), QStringLiteral("SOBRA_FALTA"), QStringLiteral("ESTADO_VENTA")};
    struct Caso {
        const char* modo;
        const char* editables;   // one letter per column above: S editable, N not
    };
    const Caso casos[] = {
        {"Consultar", "NNNNNNNNN"},
        {"Agregar", "SSNSSSNNN"},
        {"Modificar", "NNNSSSNNN"},
        {"Eliminar", "NNNNNNNNN"},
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
        EXPECT_EQ(forma->texto(QStringLiteral("ESTADO_VENTA")), QStringLiteral("P: Pendiente")) << c.modo;
    }
}

// The toolbar by the login's rights: entering days takes OPE, authorising AUT, printing IMP.
TEST_F(RegistroVentaForma, BotonesPorDerechos)
{
    struct Caso {
        int ope, aut, imp;
        const char* habilitados;   // Agregar, Eliminar, Modificar, Autorizar, Listado: S enabled, N not
    };
    const Caso casos[] = {
        {0, 0, 0, "NNNNN"},
        {1, 0, 0, "SSSNN"},
        {0, 1, 0, "NNNSN"},
        {0, 0, 1, "NNNNS"},
    };
    for (const Caso& c : casos) {
        Derechos(c.ope, c.aut, c.imp);
        frmMenu_FA menu;
        Muestra_menu(&menu);
        menu.Herramienta_click(QStringLiteral("B_REG_VTA"));
        auto* f = qobject_cast<selREGISTRO_VENTA*>(menu.Forma_cargada(QStringLiteral("selREGISTRO_VENTA")));
        ASSERT_NE(f, nullptr);
        QString habilitados;
        for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Autorizar", "Listado"})
            habilitados += f->boton(QString::fromLatin1(clave))->isEnabled() ? QLatin1Char('S') : QLatin1Char('N');
        EXPECT_EQ(habilitados, QString::fromLatin1(c.habilitados)) << c.ope << c.aut << c.imp;
        f->close();
    }
}

// The printing button under the template's printing key.
TEST_F(RegistroVentaForma, BotonesPropios)
{
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->boton(QStringLiteral("Listado")), nullptr);
    EXPECT_EQ(f->boton(QStringLiteral("Listado"))->text(), QStringLiteral("Imp &Doc."));
    EXPECT_EQ(f->boton(QStringLiteral("Autorizar"))->text(), QStringLiteral("Autori&zar"));
}

// "Autorizar" with its picture (CUSTOM1); the header as the window lays it out: the warehouse with
// the state at its right; below the state the control sheets; left of them the date with
// "Acumula detalles" and the rate on one row, and the remarks below.
TEST_F(RegistroVentaForma, AutorizarYEncabezado)
{
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    const auto imagen = [](const QIcon& i) { return i.pixmap(32, 32).toImage(); };
    ASSERT_FALSE(Icono(QStringLiteral("CUSTOM1")).isNull());
    EXPECT_EQ(imagen(f->boton(QStringLiteral("Autorizar"))->icon()), imagen(Icono(QStringLiteral("CUSTOM1"))));

    f->resize(1024, 700);
    QApplication::processEvents();
    const auto caja = [f](const char* nombre) {
        QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(nombre));
        return w ? QRect(w->mapTo(f, QPoint(0, 0)), w->size()) : QRect();
    };
    const QRect bodega = caja("CODIGO_BODEGA"), estado = caja("ESTADO_VENTA"), numero = caja("NUMERO"),
                fecha = caja("FECHA_VENTA"), acumula = caja("Acumula"), tasa = caja("TASA_DOLAR"), obs = caja("OBS_DIA"),
                detalle = caja("frmDET");
    for (const QRect& r : {bodega, estado, numero, fecha, acumula, tasa, obs, detalle})
        ASSERT_FALSE(r.isEmpty());
    const auto misma_fila = [](const QRect& a, const QRect& b) { return a.top() < b.bottom() && b.top() < a.bottom(); };
    EXPECT_TRUE(misma_fila(bodega, estado));
    EXPECT_GT(estado.left(), bodega.right());
    EXPECT_GT(numero.top(), estado.bottom());
    EXPECT_LT(numero.left(), estado.right());
    EXPECT_GT(numero.right(), estado.left());
    EXPECT_TRUE(misma_fila(fecha, acumula));
    EXPECT_TRUE(misma_fila(fecha, tasa));
    EXPECT_GT(acumula.left(), fecha.right());
    EXPECT_GT(tasa.left(), acumula.right());
    EXPECT_LT(tasa.right(), numero.left());
    EXPECT_GT(fecha.top(), bodega.bottom());
    EXPECT_GT(obs.top(), fecha.bottom());
    EXPECT_LT(obs.right(), numero.left() + 1);
    EXPECT_GT(detalle.top(), obs.bottom());
    EXPECT_GE(detalle.top(), numero.bottom());
}

// The breakdown's captions as written, and the comparison currency checked before anything else:
// with none, a day missing its warehouse gets only the currency's message.
TEST_F(RegistroVentaForma, DesgloseYMonedaPrimero)
{
    Superusuario_con_todos_los_derechos();
    Superusuario(QStringLiteral("CALL abc_tmp_hoja_ctrl_enc(1, 'TLE', 'CEN', current_date, 'B01', 'Hoy', 7.75, 1234.5, 0, 0, 0, 0, 0)"));
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    // A stored day's figures as the breakdown shows them.
    for (const auto& [columna, texto] : {qMakePair("MNT_EFECTIVO", "1,234.50"), qMakePair("MNT_CHEQUE", "0.00"),
                                         qMakePair("TOTAL_MNT", "1,234.50"), qMakePair("TOTAL_DET", "0.00"),
                                         qMakePair("SOBRA_FALTA", "1,234.50"), qMakePair("CUADRE", "1,234.50")})
        EXPECT_EQ(f->texto(QString::fromLatin1(columna)), QString::fromLatin1(texto)) << columna;
    const QStringList etiquetas{QStringLiteral(" (+) Efectivo    "), QStringLiteral(" (+) Cheques    "),
                                QStringLiteral(" (+) T.Crédito    "), QStringLiteral(" (+) Gastos    "),
                                QStringLiteral(" (+) Anticipos    "), QStringLiteral(" (+) Otros    "),
                                QStringLiteral(" (=) Total Caja"), QStringLiteral("TOTAL VENTA"),
                                QStringLiteral("* * TOTAL CALCULADO * *"), QStringLiteral("Estado :")};
    const QStringList columnas{QStringLiteral("MNT_EFECTIVO"), QStringLiteral("MNT_CHEQUE"), QStringLiteral("MNT_TC"),
                               QStringLiteral("MNT_GASTO"), QStringLiteral("MNT_ANTICIPO"), QStringLiteral("MNT_OTRO"),
                               QStringLiteral("TOTAL_MNT"), QStringLiteral("TOTAL_DET"), QStringLiteral("CUADRE"),
                               QStringLiteral("ESTADO_VENTA")};
    for (int i = 0; i < columnas.size(); ++i) {
        QLabel* l = f->campos()->etiqueta(columnas.at(i));
        ASSERT_NE(l, nullptr) << columnas.at(i).toStdString();
        EXPECT_EQ(l->text(), etiquetas.at(i));
    }
    const QLabel* mascara = f->findChild<QLabel*>(QStringLiteral("MASK"));
    ASSERT_NE(mascara, nullptr);
    EXPECT_EQ(mascara->text(), QStringLiteral("(") + Formato_fecha_usuario().toUpper() + QStringLiteral(")"));
    // An amount left: two decimals with thousands separators, an empty one zero.
    f->Opciones_click(QStringLiteral("Agregar"));
    struct Monto {
        const char* escrito;
        const char* queda;
    };
    for (const Monto& m : {Monto{"1234.5", "1,234.50"}, Monto{"", "0.00"}, Monto{"7", "7.00"}}) {
        QWidget* caja = f->control(QStringLiteral("MNT_CHEQUE"));
        f->ponTexto(QStringLiteral("MNT_CHEQUE"), QString::fromLatin1(m.escrito));
        QFocusEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(caja, &salida);
        EXPECT_EQ(f->texto(QStringLiteral("MNT_CHEQUE")), QString::fromLatin1(m.queda)) << m.escrito;
    }
    f->campos()->etiqueta(QStringLiteral("TASA_DOLAR"))->setText(QStringLiteral("Tasa a () :"));
    f->ponTexto(QStringLiteral("CODIGO_BODEGA"), QString());
    guion().limpia();
    f->Aceptar();
    EXPECT_EQ(guion().textos(),
              QStringList{QStringLiteral("Se detectó que no ha especificado moneda de comparación, no podra registrar ninguna "
                                         "venta hasta que sea definida la moneda de comparación en GENERALES --> PARAMETROS")});
    EXPECT_EQ(f->modo(), MODO_AGREGAR);
}

// A day's lines through the entry strip: the first line saved with the day takes the branch's next
// sheet (121 at the centre) and leaves the window modifying the day; "Acumula detalles" merges the
// same product, unit and salesperson, another salesperson makes a line of its own; a quantity typed
// on the numeric keypad from the remarks replaces the last line's; Shift+Del deletes a stored line
// and the later ones move up.
TEST_F(RegistroVentaForma, LineasDelDia)
{
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    Nuevo_dia(f);
    EXPECT_EQ(f->entrada()->vendedor()->text(), QStringLiteral("V01"));

    Linea(f, QStringLiteral("ARR001"), QStringLiteral("UNI"), QStringLiteral("2"));
    Sin_mensajes();
    EXPECT_EQ(Lineas(), QStringLiteral("1 ARR001 UNI 2 V01"));
    EXPECT_EQ(Hojas(), QStringLiteral("121"));
    EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    EXPECT_EQ(Filas(f), QStringLiteral("2 ARR001 V01"));
    EXPECT_GT(Linea_Grid::Numero(f->grid()->texto(selREGISTRO_VENTA_comun::SUBTOTAL, 1)).toDouble(), 0.0) << "priced by the database";
    EXPECT_EQ(f->hojas()->topLevelItemCount(), 1);

    // Each step's batches to the server, from the line typed to the day shown again: the entry's
    // look-ups (product, units, salesperson), the header's save, the lines' save with the COMMIT,
    // the list's row and the record, then the day's sheets, header and lines in one.
    struct Paso {
        const char* nombre;
        bool acumula;
        const char* producto;
        const char* cantidad;
        const char* vendedor;
        const char* lineas;
        quint64 envios;
    };
    const Paso pasos[] = {
        {"merged while accumulating", true, "ARR001", "3", "", "1 ARR001 UNI 5 V01", 11},
        {"another salesperson, a line of its own", true, "ARR001", "1", "V02", "1 ARR001 UNI 5 V01, 2 ARR001 UNI 1 V02", 15},
        {"not accumulating, a line of its own", false, "ARR001", "4", "",
         "1 ARR001 UNI 5 V01, 2 ARR001 UNI 1 V02, 3 ARR001 UNI 4 V01", 13},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        f->acumula()->setChecked(p.acumula);
        const quint64 envios = Envios_hechos();
        Linea(f, QString::fromLatin1(p.producto), QStringLiteral("UNI"), QString::fromLatin1(p.cantidad),
              QString::fromLatin1(p.vendedor));
        EXPECT_EQ(Envios_hechos() - envios, p.envios);
        Sin_mensajes();
        EXPECT_EQ(Lineas(), QString::fromLatin1(p.lineas));
        EXPECT_EQ(f->modo(), MODO_MODIFICAR);
    }
    EXPECT_EQ(Hojas(), QStringLiteral("121")) << "only the first line takes a sheet";

    // The keypad types into the quantity from the remarks (the remarks unchanged), and a quantity
    // alone replaces the last line's.
    auto* observaciones = qobject_cast<QLineEdit*>(f->control(QStringLiteral("OBS_DIA")));
    ASSERT_NE(observaciones, nullptr);
    const QString antes = observaciones->text();
    observaciones->setFocus();
    Teclado_numerico(QStringLiteral("7"));
    EXPECT_EQ(f->entrada()->cantidad()->text(), QStringLiteral("7"));
    EXPECT_EQ(observaciones->text(), antes);
    f->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(Lineas(), QStringLiteral("1 ARR001 UNI 5 V01, 2 ARR001 UNI 1 V02, 3 ARR001 UNI 7 V01"));

    // Shift+Del on the second line: asked, deleted at once, the third moves up; the header is read again.
    f->grid()->ponCeldaActiva(1, 2);
    guion().confirmaciones = {RESPUESTA_SI};
    int tecla = Qt::Key_Delete;
    emit f->grid()->teclaAbajo(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar el producto: ARR001?")});
    guion().limpia();
    EXPECT_EQ(Lineas(), QStringLiteral("1 ARR001 UNI 5 V01, 2 ARR001 UNI 7 V01"));
    EXPECT_EQ(Filas(f), QStringLiteral("5 ARR001 V01, 7 ARR001 V01"));
    EXPECT_EQ(Linea_Grid::Numero(f->texto(QStringLiteral("TOTAL_DET"))),
              Valor(QStringLiteral("SELECT TOTAL_DET::numeric(19,2) FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND CODIGO_SUCURSAL = 'CEN' AND FECHA_VENTA = current_date - 1")));
    EXPECT_EQ(Sobra_falta(f), QStringLiteral("Faltante rojo"));
    Captura(&menu, QStringLiteral("registro_ventas_lineas"));

    // The day saved again after the delete (its version was read again): the last line put moved up
    // with it, and a quantity alone still replaces its quantity.
    Linea(f, QString(), QString(), QStringLiteral("8"));
    Sin_mensajes();
    EXPECT_EQ(Lineas(), QStringLiteral("1 ARR001 UNI 5 V01, 2 ARR001 UNI 8 V01"));

    // A line the database refuses (a unit the product lacks: the entry asks only for one): the save
    // says why and puts the cursor on that line's quantity; the stored lines stay as they were.
    guion().limpia();
    Linea(f, QStringLiteral("ARR001"), QStringLiteral("DOC"), QStringLiteral("4"));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("La unidad de medida DOC no existe para el producto ARR001")});
    EXPECT_EQ(f->grid()->filaActiva(), 3);
    EXPECT_EQ(f->grid()->columnaActiva(), selREGISTRO_VENTA_comun::CANTIDAD);
    EXPECT_EQ(Lineas(), QStringLiteral("1 ARR001 UNI 5 V01, 2 ARR001 UNI 8 V01"));
}

// The entry's refusals, each leaving the day unsaved and the grid as it was.
TEST_F(RegistroVentaForma, LineaRechazada)
{
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* nombre;
        const char* producto;
        const char* unidad;
        const char* cantidad;
        const char* vendedor;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"a quantity alone before any line", "", "", "3", "V01", "Indique el producto a trabajar"},
        {"a salesperson the company lacks", "ARR001", "UNI", "3", "ZZ", "El vendedor que ha especificado no existe"},
        {"a product that does not exist", "NOEXISTE", "UNI", "3", "V01",
         "No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Nuevo_dia(f);
        guion().limpia();
        Linea(f, QString::fromLatin1(c.producto), QString::fromLatin1(c.unidad), QString::fromLatin1(c.cantidad),
              QString::fromLatin1(c.vendedor));
        EXPECT_EQ(guion().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(f->modo(), MODO_AGREGAR);
        EXPECT_EQ(f->grid()->filas(), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_SUCURSAL = 'CEN'")), QStringLiteral("0"));
    }
}

// The control sheets: taken by a double click and removed by the right button only while modifying
// (the counter keeps its value); elsewhere the window says so and changes nothing.
TEST_F(RegistroVentaForma, HojasDeControl)
{
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    Nuevo_dia(f);
    Linea(f, QStringLiteral("ARR001"), QStringLiteral("UNI"), QStringLiteral("1"));
    Sin_mensajes();
    ASSERT_EQ(f->modo(), MODO_MODIFICAR);
    Clic_hojas(f, QEvent::MouseButtonDblClick, Qt::LeftButton);
    Clic_hojas(f, QEvent::MouseButtonDblClick, Qt::LeftButton);
    Sin_mensajes();
    EXPECT_EQ(Hojas(), QStringLiteral("121,122,123"));
    f->hojas()->setCurrentItem(f->hojas()->topLevelItem(1));
    guion().confirmaciones = {RESPUESTA_SI};
    Clic_hojas(f, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Está seguro de eliminar el documento: 122?")});
    guion().limpia();
    EXPECT_EQ(Hojas(), QStringLiteral("121,123"));
    EXPECT_EQ(f->hojas()->topLevelItemCount(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ULTIMA_HOJA_CTRL FROM TMP_CORR_HOJA_VTA WHERE CODIGO_SUCURSAL = 'CEN'")), QStringLiteral("123"));

    for (const char* modo : {"Consultar", "Eliminar"}) {
        SCOPED_TRACE(modo);
        f->Opciones_click(QString::fromLatin1(modo));
        Clic_hojas(f, QEvent::MouseButtonDblClick, Qt::LeftButton);
        Clic_hojas(f, QEvent::MouseButtonRelease, Qt::RightButton);
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList(2, QStringLiteral("Solo puede trabajar con los correlativos de control cuanto está MODIFICANDO la "
                                                "información.")));
        guion().limpia();
        EXPECT_EQ(Hojas(), QStringLiteral("121,123"));
    }
}

// Where the numeric keypad types: into the quantity from the remarks while adding, as usual in an
// amount box, and nowhere new while consulting.
TEST_F(RegistroVentaForma, TecladoNumerico)
{
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    struct Caso {
        const char* modo;
        const char* control;
        const char* cantidad;   // the quantity box afterwards
        const char* propio;     // the control's own text afterwards
    };
    const Caso casos[] = {
        {"Agregar", "OBS_DIA", "42", ""},
        {"Agregar", "MNT_CHEQUE", "", "42"},
        {"Consultar", "OBS_DIA", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.control);
        f->Opciones_click(QString::fromLatin1(c.modo));
        f->entrada()->cantidad()->clear();
        QWidget* w = f->control(QString::fromLatin1(c.control));
        ASSERT_NE(w, nullptr);
        if (auto* texto = qobject_cast<QPlainTextEdit*>(w))
            texto->clear();
        else if (auto* caja = qobject_cast<QLineEdit*>(w))
            caja->clear();
        w->setFocus();
        Teclado_numerico(QStringLiteral("42"));
        EXPECT_EQ(f->entrada()->cantidad()->text(), QString::fromLatin1(c.cantidad));
        QString propio = qobject_cast<QPlainTextEdit*>(w) ? qobject_cast<QPlainTextEdit*>(w)->toPlainText()
                                                                 : qobject_cast<QLineEdit*>(w)->text();
        EXPECT_EQ(propio.remove(QStringLiteral(".00")), QString::fromLatin1(c.propio));
    }
    guion().limpia();
}

// "Producto" of the inquiry bar: the product inquiry the program makes opens in its work area on the
// product typed, else the grid's active line's, with its data read; with neither, the window says so
// and opens nothing.
TEST_F(RegistroVentaForma, ConsultaDeProducto)
{
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    const auto descrito = [](const char* producto) {
        return QLatin1String(producto) + QLatin1Char(' ')
               + Valor(QStringLiteral("SELECT DESCRIPCION_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE'"
                                      " AND CODIGO_PRODUCTO = '%1'")
                           .arg(QLatin1String(producto)));
    };
    Nuevo_dia(f);
    f->CONPROD_click(QStringLiteral("Producto"));
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
              QStringList{QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar")});
    EXPECT_TRUE(Consultas_de_producto(menu).isEmpty());
    guion().limpia();
    Linea(f, QStringLiteral("ARR001"), QStringLiteral("UNI"), QStringLiteral("1"));
    Sin_mensajes();
    f->grid()->ponCeldaActiva(1, 1);
    f->CONPROD_click(QStringLiteral("Producto"));
    f->entrada()->producto()->setText(QStringLiteral("AGU001"));
    f->CONPROD_click(QStringLiteral("Producto"));
    Sin_mensajes();
    EXPECT_EQ(Consultas_de_producto(menu), (QStringList{descrito("ARR001"), descrito("AGU001")}));
}

// The state boxes: with neither ticked no day is listed and the window browses a cleared day;
// ticking one lists its days again. The boxes, "Acumula detalles" and the branch's warehouse come
// back when the window is opened again.
TEST_F(RegistroVentaForma, FiltrosYConfiguracion)
{
    Superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE)"
                                " VALUES (qev_usuario(), 'S', 'U', 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1"));
    Superusuario(QStringLiteral("CALL abc_tmp_hoja_ctrl_enc(1, 'TLE', 'CEN', current_date, 'B01', 'Hoy', 7.75, 5, 0, 0, 0, 0, 0)"));
    {
        frmMenu_FA menu;
        selREGISTRO_VENTA* f = Abre(menu);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->pendiente()->isChecked());
        EXPECT_FALSE(f->autorizado()->isChecked());
        EXPECT_EQ(f->lista()->cuenta(), 1);
        f->Opciones_click(QStringLiteral("Modificar"));
        f->pendiente()->click();
        EXPECT_EQ(f->lista()->cuenta(), 0);
        EXPECT_EQ(f->modo(), MODO_CONSULTAR);
        EXPECT_EQ(f->texto(QStringLiteral("OBS_DIA")), QString());
        f->pendiente()->click();
        EXPECT_EQ(f->lista()->cuenta(), 1);
        EXPECT_EQ(f->texto(QStringLiteral("OBS_DIA")), QStringLiteral("Hoy"));
        // Adding, a day chosen in the list leaves the new one clear.
        f->Opciones_click(QStringLiteral("Agregar"));
        f->lista()->selecciona(1);
        f->Registros_ItemClick();
        EXPECT_EQ(f->modo(), MODO_AGREGAR);
        EXPECT_EQ(f->texto(QStringLiteral("OBS_DIA")), QString());
        f->autorizado()->click();
        f->acumula()->setChecked(true);
        f->Opciones_click(QStringLiteral("Agregar"));
        f->ponTexto(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("B01"));
        f->close();
    }
    Sin_mensajes();
    frmMenu_FA menu;
    selREGISTRO_VENTA* f = Abre(menu);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->pendiente()->isChecked());
    EXPECT_TRUE(f->autorizado()->isChecked());
    EXPECT_TRUE(f->acumula()->isChecked());
    f->Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(f->campos()->valor(QStringLiteral("CODIGO_BODEGA")), QStringLiteral("B01"));
}

} // namespace prueba_selREGISTRO_VENTA
