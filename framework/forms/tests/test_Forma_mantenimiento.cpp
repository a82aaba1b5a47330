// The one-screen maintenance template with a member that is only its declaration and two checks,
// over two tables made here: the company's rows read together (a missing one shows empty fields),
// the required checks on their tabs, and the save of both rows and the member's own step in one
// transaction, so that any failure leaves nothing written.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>

#include "BaseDatosPrueba.h"
#include "Forma_mantenimiento.h"
#include "Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

namespace prueba_Forma_mantenimiento {

namespace {

using Campo = Campo_forma;

class manPRUEBA : public Forma_mantenimiento {
public:
    explicit manPRUEBA(bool cargaAlCrear = true)
        : Forma_mantenimiento(QStringLiteral("manPRUEBA"), {
              .titulo = QStringLiteral("Prueba"),
              .tablas = {{.tabla = "PRUEBA_PARAM_A"}, {.tabla = "PRUEBA_PARAM_B"}, {.tabla = "PRUEBA_PARAM_C"}},
              .campos = {
                  {.columna = "MONEDA", .etiqueta = "Moneda :", .tipo = Campo::Combo, .elementos = {"Q: Quetzal", "D: Dólar"},
                   .requerido = true, .pestana = "General", .tabla = "PRUEBA_PARAM_A"},
                  {.columna = "NOMBRE", .etiqueta = "Nombre :", .largo = 20, .pestana = "General", .tabla = "PRUEBA_PARAM_A"},
                  {.columna = "MES", .etiqueta = "Mes :", .tipo = Campo::Numero, .largo = 2, .requerido = true,
                   .pestana = "Otros", .tabla = "PRUEBA_PARAM_B"},
                  {.columna = "MES", .etiqueta = "Mes de otro módulo :", .tipo = Campo::Numero, .largo = 2,
                   .pestana = "Otros", .grupo = "frmOTRO", .tituloGrupo = "Otro módulo", .tabla = "PRUEBA_PARAM_C",
                   .control = "MES_OTRO"},
                  {.columna = "COSTO_CERO", .etiqueta = "Permite costo cero", .tipo = Campo::Casilla, .casillaSi = "S",
                   .casillaNo = "N", .pestana = "Otros", .tabla = "PRUEBA_PARAM_B", .inicial = "S"},
                  {.columna = "GEN_MES", .etiqueta = "Mes para todos :", .largo = 2, .seGuarda = false, .seLee = false,
                   .pestana = "General", .soloAlFrente = true},
                  {.columna = "GEN_ANIO", .largo = 4, .seGuarda = false, .seLee = false, .pestana = "General",
                   .alLado = true, .soloAlFrente = true},
              },
              .pestanas = QStringLiteral("MODULO"),
          })
    {
        if (cargaAlCrear)
            Carga();
    }
    int pasosPropios = 0;
    bool fallaPropio = false;

protected:
    bool Valida_propios() override
    {
        if (valor(QStringLiteral("MES")).toInt() <= 12)
            return true;
        pestanas()->setCurrentIndex(1);
        Mensaje_error(QStringLiteral("El mes de trabajo debe ser un número del 1 al 12."));
        return false;
    }
    bool Guarda_propios() override
    {
        ++pasosPropios;
        return !fallaPropio;
    }
};

class FormaMantenimiento : public PruebaBD {
protected:
    ServiciosPrueba ventana;

    static void SetUpTestSuite()
    {
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_param_a (codigo_empresa char(5) PRIMARY KEY, moneda char(1), nombre varchar(20));
CREATE TABLE prueba_param_b (codigo_empresa char(5) PRIMARY KEY, mes smallint CHECK (mes <> 7), costo_cero char(1));
CREATE TABLE prueba_param_c (codigo_empresa char(5) PRIMARY KEY, mes smallint);
)SQL"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        formaPrincipal() = &ventana;
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
DELETE FROM prueba_param_a; DELETE FROM prueba_param_b; DELETE FROM prueba_param_c;
INSERT INTO prueba_param_a VALUES ('E1', 'D', 'Uno');
INSERT INTO prueba_param_b VALUES ('E1', 3, 'N');
INSERT INTO prueba_param_c VALUES ('E1', 4);
)SQL"));
    }

    QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
    QString Filas()
    {
        return Valor("SELECT (SELECT string_agg(codigo_empresa || moneda || coalesce(nombre, '-'), ',' ORDER BY codigo_empresa) FROM prueba_param_a)"
                     " || '|' || (SELECT string_agg(codigo_empresa || mes || costo_cero, ',' ORDER BY codigo_empresa) FROM prueba_param_b)");
    }
};

} // namespace

TEST_F(FormaMantenimiento, LeeLasFilasDeLaEmpresa)
{
    manPRUEBA f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Prueba  (manPRUEBA)"));
    ASSERT_NE(f.pestanas(), nullptr);
    EXPECT_EQ(f.pestanas()->objectName(), QStringLiteral("MODULO"));
    EXPECT_EQ(f.campos()->texto(QStringLiteral("MONEDA")), QStringLiteral("D: Dólar"));
    EXPECT_EQ(f.valor(QStringLiteral("MES")), QStringLiteral("3"));
    EXPECT_EQ(f.valor(QStringLiteral("MES_OTRO")), QStringLiteral("4"));   // same column, another table
    EXPECT_EQ(f.valor(QStringLiteral("COSTO_CERO")), QStringLiteral("N"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();

    // A company without rows: empty fields, the check box at its opening state.
    ventana.empresa = QStringLiteral("E2");
    f.Refresh_data();
    EXPECT_EQ(f.valor(QStringLiteral("MONEDA")), QString());
    EXPECT_EQ(f.valor(QStringLiteral("NOMBRE")), QString());
    EXPECT_EQ(f.valor(QStringLiteral("MES")), QString());
    EXPECT_EQ(f.valor(QStringLiteral("COSTO_CERO")), QStringLiteral("S"));

    // The first save makes its rows; the other company's stay as they were.
    f.campos()->ponTexto(QStringLiteral("MONEDA"), QStringLiteral("Q"));
    f.campos()->ponTexto(QStringLiteral("MES"), QStringLiteral("5"));
    f.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Filas(), QStringLiteral("E1DUno,E2Q-|E13N,E25S"));
    EXPECT_EQ(f.pasosPropios, 1);
}

TEST_F(FormaMantenimiento, ComprobacionesEnSuPestana)
{
    manPRUEBA f;
    // Boxes of the tab in front only; a box beside another shares its line and has no caption.
    EXPECT_TRUE(f.control(QStringLiteral("GEN_MES"))->isEnabled());
    EXPECT_EQ(f.campos()->linea(QStringLiteral("GEN_ANIO")), f.campos()->linea(QStringLiteral("GEN_MES")));
    EXPECT_EQ(f.findChild<QWidget*>(QStringLiteral("lblGEN_ANIO")), nullptr);
    f.pestanas()->setCurrentIndex(1);
    EXPECT_FALSE(f.control(QStringLiteral("GEN_ANIO"))->isEnabled());
    EXPECT_TRUE(f.control(QStringLiteral("MES"))->isEnabled());

    f.campos()->ponTexto(QStringLiteral("MES"), QString());
    f.pestanas()->setCurrentIndex(0);
    f.Aceptar();                                   // the empty field named, on its tab
    EXPECT_EQ(f.pestanas()->currentIndex(), 1);
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: MES")});
    guion().limpia();
    f.campos()->ponTexto(QStringLiteral("MES"), QStringLiteral("13"));
    f.pestanas()->setCurrentIndex(0);
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("El mes de trabajo debe ser un número del 1 al 12.")});
    EXPECT_EQ(f.pestanas()->currentIndex(), 1);
    EXPECT_EQ(f.pasosPropios, 0);
    EXPECT_EQ(Filas(), QStringLiteral("E1DUno|E13N"));
}

TEST_F(FormaMantenimiento, UnaFallaNoGuardaNada)
{
    manPRUEBA f;
    f.campos()->ponTexto(QStringLiteral("NOMBRE"), QStringLiteral("Cambiado"));
    f.campos()->ponTexto(QStringLiteral("MES"), QStringLiteral("7"));   // refused by the second table
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Filas(), QStringLiteral("E1DUno|E13N"));
    EXPECT_EQ(f.valor(QStringLiteral("NOMBRE")), QStringLiteral("Cambiado"));   // the form keeps what it shows

    // The member's own step fails: the tables' rows are rolled back with it.
    guion().limpia();
    f.campos()->ponTexto(QStringLiteral("MES"), QStringLiteral("8"));
    f.fallaPropio = true;
    f.Aceptar();
    EXPECT_EQ(Filas(), QStringLiteral("E1DUno|E13N"));
    f.fallaPropio = false;
    f.Aceptar();
    EXPECT_EQ(Filas(), QStringLiteral("E1DCambiado|E18N"));
    EXPECT_EQ(Valor("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND state = 'idle in transaction'"),
              QStringLiteral("0"));
}

TEST_F(FormaMantenimiento, AccesoDeclarado)
{
    QToolBar barra;
    for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Consultar"}) {
        QAction* a = barra.addAction(QLatin1String(clave));
        a->setObjectName(QLatin1String(clave));
        a->setEnabled(false);
    }
    // The program's administrator may open and save a form for administrators; a free form
    // needs nothing.
    EXPECT_TRUE(Acceso_al_abrir(Acceso::Administradores, &barra));
    EXPECT_TRUE(barra.actions().at(0)->isEnabled());
    EXPECT_TRUE(Acceso_al_guardar(Acceso::Administradores));
    EXPECT_TRUE(Acceso_al_guardar(Acceso::Libre));
    EXPECT_TRUE(Acceso_al_guardar(Acceso::Administrador_habilita));
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

namespace {

// A member with a calendar date and a masked date among text fields that belong to no table.
class manPRUEBA_FECHAS : public Forma_mantenimiento {
public:
    manPRUEBA_FECHAS()
        : Forma_mantenimiento(QStringLiteral("manPRUEBA_FECHAS"), {
              .titulo = QStringLiteral("Prueba de fechas"),
              .tablas = {{.tabla = "PRUEBA_PARAM_A"}},
              .campos = {
                  {.columna = "NOMBRE", .etiqueta = "Nombre :", .largo = 20, .tabla = "PRUEBA_PARAM_A"},
                  {.columna = "INICIO", .etiqueta = "Inicio :", .tipo = Campo::Fecha},
                  {.columna = "NOTA", .etiqueta = "Nota :", .largo = 20},
                  {.columna = "FIN", .etiqueta = "Fin :", .tipo = Campo::FechaMascara},
                  {.columna = "OTRA", .etiqueta = "Otra :", .largo = 20},
              },
          })
    {
        Carga();
    }
};

} // namespace

// Tab and Shift+Tab leave every date field for the next and previous field, and what is typed then
// goes into that field, leaving the date as it was.
TEST_F(FormaMantenimiento, TabDejaCadaCampoDeFecha)
{
    manPRUEBA_FECHAS f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct {
        const char* fecha;
        const char* valor;
        Qt::KeyboardModifiers tecla;
        const char* destino;
    } casos[] = {
        {"INICIO", "", Qt::NoModifier, "NOTA"},
        {"INICIO", "05/03/2024", Qt::NoModifier, "NOTA"},
        {"INICIO", "05/03/2024", Qt::ShiftModifier, "NOMBRE"},
        {"FIN", "31/12/2024", Qt::NoModifier, "OTRA"},
        {"FIN", "", Qt::ShiftModifier, "NOTA"},
    };
    for (const auto& c : casos) {
        const QString fecha = QString::fromLatin1(c.fecha), destino = QString::fromLatin1(c.destino);
        f.campos()->limpia();
        f.campos()->ponTexto(fecha, QString::fromLatin1(c.valor));
        f.control(fecha)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, c.tecla);
        ASSERT_EQ(QApplication::focusWidget(), f.control(destino)) << c.fecha << ' ' << c.valor << ' ' << c.destino;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
        EXPECT_EQ(f.valor(destino), QStringLiteral("xy")) << c.fecha << ' ' << c.destino;
        EXPECT_EQ(f.campos()->texto(fecha), QString::fromLatin1(c.valor)) << c.fecha << ' ' << c.destino;
    }
}

// The form's fields as marked are compared with what they hold now, also after the form gains or
// loses a field or a button becomes a check box: the mark sees the form as it was, the comparison as it is.
TEST_F(FormaMantenimiento, LosCambiosSeVenTrasCambiarLosCampos)
{
    struct Forma : manPRUEBA {
        using Ventana_forma::Marca_sin_cambios;
        using Ventana_forma::Sin_cambios;
    };
    Forma f;
    f.show();
    QWidget* marco = f.control(QStringLiteral("NOMBRE"))->parentWidget();
    f.Marca_sin_cambios(&f);
    EXPECT_TRUE(f.Sin_cambios(&f));
    f.campos()->ponTexto(QStringLiteral("NOMBRE"), QStringLiteral("Otro"));
    EXPECT_FALSE(f.Sin_cambios(&f));
    f.Marca_sin_cambios(&f);
    auto* caja = new QLineEdit(marco);
    caja->setObjectName(QStringLiteral("AGREGADA"));
    EXPECT_FALSE(f.Sin_cambios(&f)) << "a field added";
    f.Marca_sin_cambios(&f);
    EXPECT_TRUE(f.Sin_cambios(&f));
    caja->setText(QStringLiteral("x"));
    EXPECT_FALSE(f.Sin_cambios(&f)) << "typed into the added field";
    delete caja;
    EXPECT_FALSE(f.Sin_cambios(&f)) << "a field removed";
    auto* boton = new QPushButton(marco);
    boton->setObjectName(QStringLiteral("BOTON"));
    f.Marca_sin_cambios(&f);
    boton->setCheckable(true);
    EXPECT_FALSE(f.Sin_cambios(&f)) << "a button made a check box";
    f.Marca_sin_cambios(&f);
    boton->setChecked(true);
    EXPECT_FALSE(f.Sin_cambios(&f)) << "the check box ticked";
    boton->setChecked(false);
    EXPECT_TRUE(f.Sin_cambios(&f));
    // A grid's cells: one changed and given its text back, a row added.
    auto* grid = new Grid(marco);
    grid->setObjectName(QStringLiteral("LINEAS"));
    grid->modelo()->defineColumnas({ModeloGrid::Columna{}, ModeloGrid::Columna{}});
    grid->modelo()->ponFilas(2);
    grid->ponTexto(1, 1, QStringLiteral("a"));
    f.Marca_sin_cambios(&f);
    EXPECT_TRUE(f.Sin_cambios(&f));
    grid->ponTexto(2, 2, QStringLiteral("b"));
    EXPECT_FALSE(f.Sin_cambios(&f)) << "a cell changed";
    grid->ponTexto(2, 2, QString());
    EXPECT_TRUE(f.Sin_cambios(&f)) << "the cell given its text back";
    grid->modelo()->ponFilas(3);
    EXPECT_FALSE(f.Sin_cambios(&f)) << "a row added";
}

// Esc with typing not saved asks before dropping it; No keeps the form with what was typed.
TEST_F(FormaMantenimiento, EscConCambiosSinGuardarPregunta)
{
    const struct {
        const char* caso;
        const char* escrito;   // null: nothing typed
        int respuesta;
        bool cierra;
    } casos[] = {
        {"sin cambios", nullptr, 0, true},
        {"no descarta", "Otro", 7, false},
        {"descarta", "Otro", 6, true},
    };
    for (const auto& c : casos) {
        guion().limpia();
        QPointer<manPRUEBA> f = new manPRUEBA;
        f->show();
        if (c.escrito)
            f->campos()->ponTexto(QStringLiteral("NOMBRE"), QString::fromLatin1(c.escrito));
        if (c.respuesta)
            guion().confirmaciones << c.respuesta;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f->control(QStringLiteral("NOMBRE")), &esc);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
                  c.escrito ? QStringList{QStringLiteral("¿Descartar los cambios?")} : QStringList()) << c.caso;
        EXPECT_EQ(f.isNull(), c.cierra) << c.caso;
        if (!f.isNull()) {
            EXPECT_EQ(f->valor(QStringLiteral("NOMBRE")), QString::fromLatin1(c.escrito)) << c.caso;
            delete f.data();
        }
    }
    EXPECT_EQ(Filas(), QStringLiteral("E1DUno|E13N"));
}

// Loaded when it first shows in its child window, the form opens at its designed size; in a work
// area smaller than that it fits inside with its buttons in sight, and the user can enlarge it.
TEST_F(FormaMantenimiento, AbreASuTamanoDentroDelArea)
{
    for (const QSize tamano : {QSize(1000, 800), QSize(330, 230)}) {
        QMdiArea area;
        area.resize(tamano);
        area.show();
        auto* f = new manPRUEBA(false);
        QMdiSubWindow* sub = area.addSubWindow(f);
        sub->show();
        QApplication::processEvents();
        const QRect visible = area.viewport()->rect();
        EXPECT_TRUE(visible.contains(sub->geometry())) << tamano.width();
        EXPECT_GE(sub->width(), std::min(sub->sizeHint().width(), visible.width())) << tamano.width();
        EXPECT_GE(sub->height(), std::min(sub->sizeHint().height(), visible.height())) << tamano.width();
        QToolBar* botones = f->findChild<QToolBar*>(QStringLiteral("Botones"));
        ASSERT_NE(botones, nullptr);
        for (QAction* accion : {f->botonAceptar(), f->botonCancelar()}) {
            QWidget* boton = botones->widgetForAction(accion);
            ASSERT_NE(boton, nullptr);
            EXPECT_TRUE(boton->isVisible());
            EXPECT_TRUE(sub->rect().contains(QRect(boton->mapTo(sub, QPoint(0, 0)), boton->size())))
                << accion->objectName().toStdString() << " " << tamano.width();
        }
        EXPECT_EQ(f->maximumWidth(), QWIDGETSIZE_MAX);
        EXPECT_EQ(f->maximumHeight(), QWIDGETSIZE_MAX);
    }
}

} // namespace prueba_Forma_mantenimiento
