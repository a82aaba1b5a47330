// Every form and pick list of the four programs on a 1024×768 screen (the screen the offscreen
// platform is given by pantalla_1024x768.json), opened from the program's main window on the demo
// rows: each lies on screen at least at its designed size (or fills the room there is), holds
// its layout's minimum (no controls squeezed on top of each other), asks at least for no more than
// the work area beside the main window's side panel (the few forms still wider are named), its
// "Aceptar" and "Cancelar" can be seen, and every grid with rows shows one at least. A picture of
// each is left in the folder QEV_CAPTURAS names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <functional>
#include <iostream>
#include <memory>

#include "BaseDatosPrueba.h"
#include "Lista_seleccion.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_FA.h"
#include "frmMenu_GN.h"
#include "frmMenu_IN.h"
#include "frmMenu_PV.h"
#include "lisRECIBO_PV.h"
#include "lisCLASE_CLIENTE.h"
#include "lisCLIENTE.h"
#include "lisCOMPONENTE.h"
#include "lisCONDICION_PAGO.h"
#include "lisMARCA.h"
#include "lisMONEDA.h"
#include "lisNIVEL_PRECIO.h"
#include "lisPRODUCTO.h"
#include "lisPROVEEDOR.h"
#include "lisSUBFAMILIA.h"
#include "lisTIPOINGRESOCOSTO.h"
#include "lisTIPOMOVPROD.h"
#include "lisTIPPRO.h"
#include "lisTIPSUBCOD.h"
#include "lisUM.h"
#include "lisUSUARIO.h"
#include "lisVENDEDOR.h"

namespace prueba_Ventanas_pantalla {

namespace {

// A pick list of the program, with the arguments its callers push (first pushed first).
struct ListaPrograma {
    const char* nombre;
    std::function<int()> muestra;
    QVariantList argumentos;
};

struct ProgramaPantalla {
    const char* programa;
    const char* titulo;
    std::function<frmMenu*()> menu;
    std::function<TablaHerramientas()> tabla;
    QList<ListaPrograma> listas;
};

template <class L>
ListaPrograma Lista(const char* nombre, QVariantList argumentos = {})
{
    return {nombre, [] { return Lista_seleccion::muestra<L>(); }, std::move(argumentos)};
}

const QList<ProgramaPantalla>& Programas()
{
    static const QList<ProgramaPantalla> programas = {
        {"QEV_GN", "Definiciones generales", [] { return new frmMenu_GN; }, Tabla_QEV_GN,
         {Lista<lisCLASE_CLIENTE>("lisCLASE_CLIENTE"), Lista<lisMONEDA>("lisMONEDA"),
          Lista<lisNIVEL_PRECIO>("lisNIVEL_PRECIO"), Lista<lisCONDICION_PAGO>("lisCONDICION_PAGO"),
          Lista<lisTIPOMOVPROD>("lisTIPOMOVPROD"), Lista<lisVENDEDOR>("lisVENDEDOR", {false}),
          Lista<lisCLIENTE>("lisCLIENTE", {QString()}), Lista<lisTIPOINGRESOCOSTO>("lisTIPOINGRESOCOSTO"),
          Lista<lisPROVEEDOR>("lisPROVEEDOR")}},
        {"QEV_IN", "Inventario", [] { return new frmMenu_IN; }, Tabla_QEV_IN,
         {Lista<lisCOMPONENTE>("lisCOMPONENTE"), Lista<lisMARCA>("lisMARCA"), Lista<lisSUBFAMILIA>("lisSUBFAMILIA"),
          Lista<lisTIPPRO>("lisTIPPRO"), Lista<lisTIPSUBCOD>("lisTIPSUBCOD"),
          Lista<lisPRODUCTO>("lisPRODUCTO", {false, QString()}), Lista<lisUM>("lisUM", {false, QStringLiteral("ARR001")}),
          Lista<lisPROVEEDOR>("lisPROVEEDOR")}},
        {"QEV_FA", "Facturación", [] { return new frmMenu_FA; }, Tabla_QEV_FA, {Lista<lisUSUARIO>("lisUSUARIO")}},
        {"QEV_PV", "Punto de venta", [] { return new frmMenu_PV; }, Tabla_QEV_PV, {Lista<lisRECIBO_PV>("lisRECIBO_PV")}},
    };
    return programas;
}

QString Nombres(const ProgramaPantalla& p)
{
    return QString::fromLatin1(p.programa);
}

class VentanasPantalla : public PruebaRecorrido, public ::testing::WithParamInterface<int> {
protected:
    VentanasPantalla()
        : PruebaRecorrido(QLatin1String(Programas().at(GetParam()).programa),
                          QString::fromUtf8(Programas().at(GetParam()).titulo))
    {
    }

    const ProgramaPantalla& caso() const { return Programas().at(GetParam()); }

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        if (HasFatalFailure() || QLatin1String(caso().programa) != QLatin1String("QEV_PV"))
            return;
        // The till: its demo rows, entered through its own data source.
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        QFile archivo(qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/db/demo/till/100_pv_demo.sql"));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        ASSERT_TRUE(bd.superusuario(QStringLiteral("TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_MONEDA, PV_SERIE,"
                                                   " PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA, PV_USUARIO CASCADE;")
                                        + QString::fromUtf8(archivo.readAll()),
                                    bd.punto_venta()));
        ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), QStringLiteral("QEV_PV")));
    }

    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }
};

// Forms whose layout still asks for more than the work area beside the main window's side panel;
// every other form must fit it at its minimum size.
const QStringList& Formas_mas_grandes()
{
    static const QStringList formas = {
        QStringLiteral("selTRASLADO_OUT"),   QStringLiteral("selTRASLADO_IN"), QStringLiteral("selTOMAFISICA"),
        QStringLiteral("selVENDEDOR"),       QStringLiteral("selFAC_COTIZACION"), QStringLiteral("selFAC_PEDIDO"),
        QStringLiteral("selFAC_FACTURA"),    QStringLiteral("selFAC_DEVOLUCION"), QStringLiteral("selPV_FACTURA"),
    };
    return formas;
}

// Whether `hijo`, as drawn, lies whole inside `marco` (both seen from the same window).
bool Dentro(const QWidget* hijo, const QWidget* marco)
{
    const QRect r(hijo->mapTo(hijo->window(), QPoint(0, 0)), hijo->size());
    const QRect m(marco->mapTo(marco->window(), QPoint(0, 0)), marco->size());
    return m.contains(r);
}

// The checks of one opened window: `marco` its frame, `area` the widget it must stay inside.
void Revisa(QWidget* forma, QWidget* marco, const QRect& area, const QString& nombre)
{
    QApplication::processEvents();
    SCOPED_TRACE(nombre.toStdString());
    const QRect geometria = marco->geometry();
    EXPECT_TRUE(area.contains(geometria)) << "fuera de la pantalla: " << geometria.x() << "," << geometria.y() << " "
                                          << geometria.width() << "x" << geometria.height();
    const QSize disenado = marco->sizeHint().boundedTo(area.size());
    EXPECT_GE(marco->width(), disenado.width());
    EXPECT_GE(marco->height(), disenado.height());
    // The form holds what its layout needs at least (a size taken before its controls were shown
    // squeezes them on top of each other).
    if (forma->layout()) {
        const QSize borde = marco->size() - forma->size();
        const QSize minimo = forma->layout()->totalMinimumSize().boundedTo(area.size() - borde);
        EXPECT_GE(forma->width(), minimo.width()) << "controles encimados";
        EXPECT_GE(forma->height(), minimo.height()) << "controles encimados";
    }
    // Accept and Cancel, where the window has them, in sight.
    for (QToolBar* barra : forma->findChildren<QToolBar*>())
        for (QAction* accion : barra->actions()) {
            if (accion->objectName() != QLatin1String("Aceptar") && accion->objectName() != QLatin1String("Cancelar"))
                continue;
            if (!barra->isVisibleTo(forma) || !accion->isVisible())
                continue;
            QWidget* boton = barra->widgetForAction(accion);
            ASSERT_NE(boton, nullptr) << accion->objectName().toStdString();
            EXPECT_TRUE(boton->isVisible() && Dentro(boton, marco) && Dentro(boton, forma))
                << accion->objectName().toStdString() << " no se ve";
        }
    // Every grid or list in sight that has rows shows the first one.
    for (QTableView* tabla : forma->findChildren<QTableView*>()) {
        if (!tabla->isVisible() || tabla->objectName() == QLatin1String("columnaFija") || !tabla->model()
            || tabla->model()->rowCount() == 0)
            continue;
        EXPECT_GE(tabla->viewport()->height(), tabla->rowHeight(0))
            << "la tabla " << tabla->objectName().toStdString() << " no muestra filas";
    }
}

TEST_P(VentanasPantalla, CadaVentanaCabeYSeVe)
{
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768))
        << "el escenario fuera de pantalla no recibió pantalla_1024x768.json";
    std::unique_ptr<frmMenu> menu(caso().menu());
    menu->setWindowState(Qt::WindowMaximized);
    Muestra_menu(menu.get(), pantalla.size());
    QMdiArea* area = menu->areaTrabajo();
    const QRect visible = area->viewport()->rect();
    int abiertas = 0;
    for (const FormaHerramienta& f : caso().tabla().formas) {
        if (!menu->Forma_disponible(f.forma))
            continue;
        guion().limpia();
        if (QWidget* abierta = menu->Forma_cargada(f.forma))
            Cierra_ventana(abierta);
        QApplication::processEvents();
        menu->Herramienta_click(f.clave);
        QWidget* forma = menu->Forma_cargada(f.forma);
        ASSERT_NE(forma, nullptr) << f.forma.toStdString() << ": " << guion().textos().join(QLatin1Char('\n')).toStdString();
        auto* sub = qobject_cast<QMdiSubWindow*>(forma->parentWidget());
        ASSERT_NE(sub, nullptr) << f.forma.toStdString();
        const QString nombre = f.modo ? f.forma + QLatin1Char('_') + QString::number(f.modo) : f.forma;
        Revisa(forma, sub, visible, nombre);
        if (forma->layout()) {
            // What the form needs at least, frame and title included, against the work area.
            const QSize minimo = forma->layout()->totalMinimumSize() + (sub->size() - forma->size());
            if (minimo.width() > visible.width() || minimo.height() > visible.height())
                std::cout << "[ minimo   ] " << nombre.toStdString() << " " << minimo.width() << "x" << minimo.height()
                          << " > " << visible.width() << "x" << visible.height() << std::endl;
            if (!Formas_mas_grandes().contains(f.forma)) {
                EXPECT_LE(minimo.width(), visible.width()) << nombre.toStdString() << " no cabe a lo ancho";
                EXPECT_LE(minimo.height(), visible.height()) << nombre.toStdString() << " no cabe a lo alto";
            }
        }
        Captura(menu.get(), nombre);
        ++abiertas;
        Cierra_ventana(forma);
        QApplication::processEvents();
    }
    EXPECT_GT(abiertas, 0);
    // The pick lists, each from the main window.
    for (const ListaPrograma& l : caso().listas) {
        guion().limpia();
        for (const QVariant& v : l.argumentos)
            Apila_valor(v);
        bool vista = false;
        guion().modales << [&](QDialog& dialogo) {
            vista = true;
            dialogo.show();
            Revisa(&dialogo, &dialogo, pantalla, QLatin1String(l.nombre));
            Captura(&dialogo, QLatin1String(l.nombre));
            dialogo.reject();
        };
        l.muestra();
        Saca_valor();
        EXPECT_TRUE(vista) << l.nombre;
    }
    guion().limpia();
}

INSTANTIATE_TEST_SUITE_P(Programas, VentanasPantalla, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return Nombres(Programas().at(info.param)).toStdString(); });

} // namespace

} // namespace prueba_Ventanas_pantalla
