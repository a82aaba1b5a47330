// The grid toolkit: typed cells honour the limits of their kind while values set by code are kept
// as stored, widths are kept per user, rows are added, checked and locked, combo cells take
// "code: text" lists.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

#include <cmath>

#include "BaseDatosPrueba.h"
#include "Configuracion_usuario.h"
#include "Delegados_grid.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Mascara_grid.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Manejo_Grid {

namespace {

// One column of each kind that has limits, then a combo, a check box and a hidden text.
void Define_todas()
{
    Limpia_columnas_grid();
    Define_columna_grid("Entero", "10", false, "N", false, "10", "0", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Monto", "12", false, "N", false, "10", "2", false, false, "", "", false, true, QColor(), false);
    Define_columna_grid("Fecha", "10", false, "F", false, "", "", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Vence", "5.25", false, "M", false, "99//99", "0", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Hora", "6", false, "H", false, "", "", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Nombre", "20", true, "T", false, "5", "", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Tipo", "15", false, "C", false, "", "", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Activo", "4", false, "K", false, "0", "", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Oculta", "4", false, "T", false, "10", "", true, false, "", "", false, false, QColor(), false);
}

// The line editor the grid has open (closed ones wait for their deferred deletion).
QLineEdit* Editor_abierto(Grid& grid)
{
    for (QLineEdit* caja : grid.findChildren<QLineEdit*>())
        if (caja->isVisible())
            return caja;
    return nullptr;
}

enum { ENTERO = 1, MONTO, FECHA, VENCE, HORA, NOMBRE, TIPO, ACTIVO, OCULTA };

// A value typed into row 1, as the view's delegates hand it over.
bool Teclea(Grid& grid, int col, const QString& texto)
{
    return grid.modelo()->setData(grid.modelo()->index(0, col - 1), texto);
}

// Opens the cell's editor and leaves it with Enter, typing the text first unless it is null.
void Edita(Grid& grid, int col, int fila, const QString& texto = QString())
{
    const QModelIndex i = grid.modelo()->index(fila - 1, col - 1);
    grid.setCurrentIndex(i);
    grid.edit(i);
    QWidget* editor = grid.indexWidget(i);
    ASSERT_NE(editor, nullptr);
    if (!texto.isNull())
        static_cast<QLineEdit*>(editor)->setText(texto);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();   // the view commits an Enter through its event queue
}

class GridPrueba : public PruebaSesion {
protected:
    Grid grid;
    void SetUp() override
    {
        PruebaSesion::SetUp();
        Define_todas();
        Configura_grid(&grid, QStringLiteral("prueba-%1").arg(reinterpret_cast<quintptr>(this)), false, false, true,
                       true, true, false, true, 0);
    }
};

} // namespace

TEST_F(GridPrueba, LoTecleadoRespetaLosLimites)
{
    struct Caso { int col; QString texto; bool acepta; QString queda; };
    const QList<Caso> casos = {
        {ENTERO, "2147483647", true, "2147483647"},
        {ENTERO, "2147483648", false, ""},          // over the maximum
        {ENTERO, "-1", false, ""},                  // no negatives
        {ENTERO, "12.6", true, "13"},               // no decimals: rounded
        {MONTO, "9999999999", true, "9999999999.00"},
        {MONTO, "10000000000", false, ""},
        {MONTO, "1,234.5", true, "1234.50"},
        {MONTO, "abc", false, ""},
        {FECHA, "31/02/2024", false, ""},           // no such day
        {FECHA, "29/02/2024", true, "29/02/2024"},
        {FECHA, "1/3/2024", true, "01/03/2024"},
        {FECHA, "31/12/1899", false, ""},           // before 1900
        {FECHA, "02/01/3000", false, ""},           // after 01/01/3000
        {FECHA, "01/01/24", false, ""},             // the year has its century
        {VENCE, "12/25", true, "12/25"},
        {VENCE, "1/25", false, ""},
        {VENCE, "ab/cd", false, ""},
        {VENCE, "1225", false, ""},
        {HORA, "23:59", true, "23:59"},
        {HORA, "7:05", true, "07:05"},
        {HORA, "24:00", false, ""},
        {NOMBRE, "Calle", true, "Calle"},
        {NOMBRE, "Calles", false, ""},              // five characters at most
        {ACTIVO, "1", true, "1"},
        {ACTIVO, "2", false, ""},                   // two states only
        {ACTIVO, "0", true, ""},
    };
    for (const Caso& c : casos) {
        grid.ponTexto(c.col, 1, QString());
        EXPECT_EQ(Teclea(grid, c.col, c.texto), c.acepta) << c.col << " " << c.texto.toStdString();
        EXPECT_EQ(grid.texto(c.col, 1), c.queda) << c.col << " " << c.texto.toStdString();
    }
}

// A value read from the database is shown as stored, whatever the typing limits; the cell's own
// form is taken only where it means the same value.
TEST_F(GridPrueba, LoPuestoPorCodigoQuedaComoGuardado)
{
    struct Caso { int col; QString texto; QString queda; QString muestra; };
    const QList<Caso> casos = {
        {ENTERO, "2147483648", "2147483648", ""},     // more than the column's maximum
        {ENTERO, "-1", "-1", ""},                     // a negative where none are typed
        {ENTERO, "12.6", "12.6", ""},                 // rounding would change it
        {ENTERO, "12.000", "12", ""},
        {MONTO, "10.00000", "10.00", "10.00"},        // as the database gives it
        {MONTO, "5", "5.00", ""},
        {MONTO, "-0.000", "0.00", ""},                // no negative zero
        {MONTO, "007.5", "7.50", ""},
        {MONTO, "10.00501", "10.00501", ""},          // rounding would change it
        {MONTO, "1,234.5", "1234.50", "1,234.50"},
        {MONTO, "-12.3456", "-12.3456", "-12.3456"},  // negative, more decimals
        {MONTO, "123456789012.5", "123456789012.50", "123,456,789,012.50"},   // more digits
        {FECHA, "31/12/1850", "31/12/1850", ""},      // an early date
        {FECHA, "1/3/2024", "01/03/2024", ""},
        {FECHA, "29/02/2024", "29/02/2024", ""},      // already in the cell's form
        {FECHA, "31/02/2024", "31/02/2024", ""},      // no such day: kept as it came
        {FECHA, "2024-03-01", "2024-03-01", ""},
        {HORA, "7:05:00", "07:05", ""},
        {HORA, "07:05:30", "07:05:30", ""},           // seconds the cell does not show are kept
        {NOMBRE, "Calle larga", "Calle larga", ""},   // a long text
        {VENCE, "1/25", "1/25", ""},
        {ACTIVO, "2", "2", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_TRUE(grid.ponTexto(c.col, 1, c.texto)) << c.col << " " << c.texto.toStdString();
        EXPECT_EQ(grid.texto(c.col, 1), c.queda) << c.col << " " << c.texto.toStdString();
        if (!c.muestra.isEmpty())
            EXPECT_EQ(grid.modelo()->index(0, c.col - 1).data().toString(), c.muestra) << c.texto.toStdString();
    }
}

// Opening a cell's editor and leaving it untouched writes nothing back; what is typed there keeps
// the limits.
TEST_F(GridPrueba, UnEditorSinCambiosNoEscribe)
{
    grid.show();
    Limpia_lista_combo();
    Agrega_lista_combo(QStringLiteral("A"), QStringLiteral("Ahorro"));
    Asigna_lista_combo(&grid, TIPO, true, 0, false);
    const QList<QPair<int, QString>> guardados = {
        {NOMBRE, "Calle larga"}, {ENTERO, "-1"}, {MONTO, "-12.3456"}, {FECHA, "31/12/1850"}, {TIPO, "X: Retirado"}};
    for (const auto& [col, texto] : guardados) {
        grid.ponTexto(col, 1, texto);
        Edita(grid, col, 1);
        EXPECT_EQ(grid.texto(col, 1), texto) << col;
    }
    Edita(grid, NOMBRE, 1, QStringLiteral("Calle"));
    EXPECT_EQ(grid.texto(NOMBRE, 1), QStringLiteral("Calle"));
    Edita(grid, ENTERO, 1, QStringLiteral("-5"));          // still refused when typed
    EXPECT_EQ(grid.texto(ENTERO, 1), QStringLiteral("-1"));
}

TEST_F(GridPrueba, UnTextoRechazadoDejaLaCeldaComoEstaba)
{
    ASSERT_TRUE(grid.ponTexto(FECHA, 1, QStringLiteral("28/02/2024")));
    const QModelIndex i = grid.modelo()->index(0, FECHA - 1);
    EXPECT_FALSE(grid.modelo()->setData(i, QStringLiteral("31/02/2024")));
    EXPECT_EQ(grid.texto(FECHA, 1), QStringLiteral("28/02/2024"));
}

TEST_F(GridPrueba, MesPrimeroSegunElPatronDelUsuario)
{
    sesion().patronFecha = QStringLiteral("MM/DD/YYYY");
    Define_todas();
    Configura_grid(&grid, QStringLiteral("mes"), false, false, true, true, true, false, true, 0);
    EXPECT_TRUE(Teclea(grid, FECHA, QStringLiteral("02/29/2024")));
    EXPECT_FALSE(Teclea(grid, FECHA, QStringLiteral("29/02/2024")));
}

TEST(MascarasGrid, TraduccionAQt)
{
    EXPECT_EQ(Mascara_qt(QStringLiteral("99//99")), QStringLiteral("99/99"));
    EXPECT_EQ(Mascara_qt(QStringLiteral("UU-999")), QStringLiteral(">A!>A!-999"));
    EXPECT_EQ(Mascara_qt(QStringLiteral("(999) 9999")), QStringLiteral("(999) 9999"));
    QString normalizado;
    EXPECT_TRUE(Cumple_mascara(QStringLiteral("UU-999"), QStringLiteral("ab-123"), &normalizado));
    EXPECT_EQ(normalizado, QStringLiteral("AB-123"));
    EXPECT_FALSE(Cumple_mascara(QStringLiteral("UU-999"), QStringLiteral("a1-123")));
}

TEST(ValidadorNumeros, RechazaAlTeclearLoQueExcede)
{
    ValidadorNumero entero(10, 0, QStringLiteral("0"), QStringLiteral("2147483647"), nullptr);
    int p = 0;
    QString t = QStringLiteral("2147483647");
    EXPECT_EQ(entero.validate(t, p), QValidator::Acceptable);
    t = QStringLiteral("2147483648");
    EXPECT_EQ(entero.validate(t, p), QValidator::Invalid);
    t = QStringLiteral("-");
    EXPECT_EQ(entero.validate(t, p), QValidator::Invalid);
    t = QStringLiteral("1.");
    EXPECT_EQ(entero.validate(t, p), QValidator::Invalid);
    ValidadorNumero monto(3, 2, QStringLiteral("-999"), QStringLiteral("999"), nullptr);
    t = QStringLiteral("-12.34");
    EXPECT_EQ(monto.validate(t, p), QValidator::Acceptable);
    t = QStringLiteral("12.345");
    EXPECT_EQ(monto.validate(t, p), QValidator::Invalid);
    t = QStringLiteral("1234");
    EXPECT_EQ(monto.validate(t, p), QValidator::Invalid);
}

TEST_F(GridPrueba, ElEditorDeNumeroNoDejaPasarDelMaximo)
{
    grid.show();
    const QModelIndex i = grid.modelo()->index(0, ENTERO - 1);
    grid.setCurrentIndex(i);
    grid.edit(i);
    auto* caja = Editor_abierto(grid);
    ASSERT_NE(caja, nullptr);
    caja->clear();
    for (const QChar c : QStringLiteral("21474836489")) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(caja, &tecla);
    }
    EXPECT_EQ(caja->text(), QStringLiteral("214748364"));   // the 8 would pass the maximum, the 9 is an eleventh digit
}

TEST_F(GridPrueba, ElEditorDeFechaRechazaUnDiaQueNoExiste)
{
    grid.show();
    ASSERT_TRUE(grid.ponTexto(FECHA, 1, QStringLiteral("15/01/2024")));
    const QModelIndex i = grid.modelo()->index(0, FECHA - 1);
    grid.setCurrentIndex(i);
    grid.edit(i);
    auto* caja = Editor_abierto(grid);
    ASSERT_NE(caja, nullptr);
    caja->setText(QStringLiteral("31/02/2024"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(caja, &enter);
    QApplication::processEvents();   // the view commits an Enter through its event queue
    EXPECT_EQ(grid.texto(FECHA, 1), QStringLiteral("15/01/2024"));
    grid.edit(i);
    caja = Editor_abierto(grid);
    ASSERT_NE(caja, nullptr);
    caja->setText(QStringLiteral("20/01/2024"));
    QApplication::sendEvent(caja, &enter);
    QApplication::processEvents();
    EXPECT_EQ(grid.texto(FECHA, 1), QStringLiteral("20/01/2024"));
}

TEST_F(GridPrueba, ConfiguraDaTitulosOcultasYTipos)
{
    EXPECT_EQ(grid.columnas(), 9);
    EXPECT_EQ(grid.filas(), 1);
    EXPECT_EQ(grid.modelo()->headerData(NOMBRE - 1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    EXPECT_TRUE(grid.isColumnHidden(OCULTA - 1));
    EXPECT_FALSE(grid.isColumnHidden(NOMBRE - 1));
    EXPECT_TRUE(grid.modelo()->flags(grid.modelo()->index(0, ACTIVO - 1)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(grid.verticalHeader()->isVisibleTo(&grid));
}

// Each kind has one delegate in a grid, shared by its columns (and by cells of that kind in other
// columns); a grid laid out again keeps them, and a column that changes kind takes its new kind's.
TEST_F(GridPrueba, UnDelegadoPorTipoQueSeConserva)
{
    const QList<QPair<int, ModeloGrid::TipoCelda>> casos = {
        {ENTERO, ModeloGrid::Numero}, {MONTO, ModeloGrid::Numero}, {FECHA, ModeloGrid::Fecha},
        {NOMBRE, ModeloGrid::Texto},  {OCULTA, ModeloGrid::Texto}, {ACTIVO, ModeloGrid::Casilla}};
    for (const auto& [col, tipo] : casos) {
        ASSERT_NE(grid.delegado(tipo), nullptr) << col;
        EXPECT_EQ(grid.itemDelegateForColumn(col - 1), grid.delegado(tipo)) << col;
    }
    EXPECT_NE(dynamic_cast<DelegadoNumero*>(grid.delegado(ModeloGrid::Numero)), nullptr);
    EXPECT_NE(grid.delegado(ModeloGrid::Numero), grid.delegado(ModeloGrid::Texto));
    QList<QAbstractItemDelegate*> antes;
    for (int c = 1; c <= grid.columnas(); ++c)
        antes << grid.itemDelegateForColumn(c - 1);
    Define_todas();
    Configura_grid(&grid, QStringLiteral("otra vez"), false, false, true, true, true, false, true, 0);
    for (int c = 1; c <= grid.columnas(); ++c)
        EXPECT_EQ(grid.itemDelegateForColumn(c - 1), antes.at(c - 1)) << c;
    // The same grid with a text column where the amounts were: its delegates still draw and edit.
    Limpia_columnas_grid();
    Define_columna_grid("Texto", "10", false, "T", false, "10", "", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Monto", "12", false, "N", false, "10", "2", false, false, "", "", false, false, QColor(), false);
    Configura_grid(&grid, QStringLiteral("cambio"), false, false, true, true, true, false, true, 0);
    EXPECT_EQ(grid.itemDelegateForColumn(0), antes.at(NOMBRE - 1));
    EXPECT_EQ(grid.itemDelegateForColumn(1), antes.at(MONTO - 1));
    Edita(grid, 2, 1, QStringLiteral("3.5"));
    EXPECT_EQ(grid.texto(2, 1), QStringLiteral("3.50"));
}

TEST_F(GridPrueba, TituloDeColumnaAntesDeConfigurar)
{
    Define_todas();
    Titulo_columna_grid(NOMBRE, QStringLiteral("Razón"), QStringLiteral(" (*)"));
    Titulo_columna_grid(HORA, QString(), QStringLiteral(" HH:MM"));
    Configura_grid(&grid, QStringLiteral("titulos"), false, false, true, true, true, false, true, 0);
    EXPECT_EQ(grid.modelo()->headerData(NOMBRE - 1, Qt::Horizontal).toString(), QStringLiteral("Razón (*)"));
    EXPECT_EQ(grid.modelo()->headerData(HORA - 1, Qt::Horizontal).toString(), QStringLiteral("Hora HH:MM"));
}

TEST_F(GridPrueba, CasillaConOpcionInvalidaQuedaDeDosEstados)
{
    Limpia_columnas_grid();
    Define_columna_grid("Marca", "4", false, "K", false, "5", "", false, false, "", "", false, false, QColor(), false);
    Configura_grid(&grid, QStringLiteral("casilla"), false, false, true, true, true, false, true, 0);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El largo para el tipo CHECKBOX debe ser 0=Dos estados, 1=Tres estados, SE "
                                         "CAMBIO A DOS ESTADOS")});
    EXPECT_EQ(definicionesGrid().columnas.first().largo, QStringLiteral("0"));
    EXPECT_FALSE(Teclea(grid, 1, QStringLiteral("2")));
}

// Code finds a column by the name its definition gives, wherever the grid has it; a name no
// column has gives 0. The definitions being built go with the session.
TEST_F(GridPrueba, ColumnaPorSuNombre)
{
    const auto define = [this](const QStringList& nombres) {
        Limpia_columnas_grid();
        for (const QString& n : nombres) {
            Define_columna_grid(n, "5", false, "T", false, "10", "", false, false, "", "", false, false, QColor(), false);
            definicionesGrid().columnas.last().nombre = n;
        }
        Configura_grid(&grid, QStringLiteral("nombres"), false, false, true, true, true, false, true, 0);
    };
    define({QStringLiteral("PRODUCTO"), QStringLiteral("UM"), QStringLiteral("GRABA")});
    EXPECT_EQ(grid.columna(QStringLiteral("UM")), 2);
    EXPECT_EQ(grid.columna(QStringLiteral("GRABA")), 3);
    EXPECT_EQ(grid.columna(QStringLiteral("BODEGA")), 0);
    EXPECT_EQ(grid.columna(QString()), 0);
    define({QStringLiteral("UM"), QStringLiteral("GRABA"), QStringLiteral("PRODUCTO")});
    EXPECT_EQ(grid.columna(QStringLiteral("UM")), 1);
    EXPECT_EQ(grid.columna(QStringLiteral("PRODUCTO")), 3);

    Define_columna_grid("Otra", "5", false, "T", false, "10", "", false, false, "", "", false, false, QColor(), false);
    Limpia_lista_combo();
    Agrega_lista_combo(QStringLiteral("A"), QStringLiteral("A: Uno"));
    ASSERT_FALSE(definicionesGrid().columnas.isEmpty());
    sesion().reinicia();
    EXPECT_TRUE(definicionesGrid().columnas.isEmpty());
    EXPECT_TRUE(definicionesGrid().listaCombo.isEmpty());
}

TEST_F(GridPrueba, AnchosGuardadosGananALosDefinidos)
{
    const QString seccion = QStringLiteral("selPRUEBA-ANCHOS");
    Define_todas();
    Configura_grid(&grid, seccion, false, false, true, true, true, false, true, 0);
    EXPECT_EQ(grid.etiqueta, QStringLiteral("-1"));
    EXPECT_NEAR(grid.anchoColumna(NOMBRE), 20, 0.5);
    grid.ponAnchoColumna(NOMBRE, 30);
    grid.ponAnchoColumna(HORA, 0);
    Graba_anchos(&grid, seccion, false);
    EXPECT_EQ(Lee_config(seccion, QStringLiteral("Columna%1").arg(HORA)).toString(), QStringLiteral("3"));

    Define_todas();
    definicionesGrid().columnas[NOMBRE - 1].ancho = QStringLiteral("8");  // changed definition
    Configura_grid(&grid, seccion, false, false, true, true, true, false, true, 0);
    EXPECT_TRUE(grid.etiqueta.isEmpty());
    EXPECT_NEAR(grid.anchoColumna(NOMBRE), 30, 0.5);
    EXPECT_NEAR(grid.anchoColumna(HORA), 3, 0.5);

    // With the keep-zero flag a column narrowed to nothing comes back hidden.
    grid.ponAnchoColumna(HORA, 0);
    Graba_anchos(&grid, seccion, true);
    Define_todas();
    Configura_grid(&grid, seccion, false, false, true, true, true, false, true, 0);
    EXPECT_EQ(grid.columnWidth(HORA - 1), 0);
}

TEST_F(GridPrueba, FilasNuevasVaciasYAgregaFilaSegunElModo)
{
    grid.ponTexto(NOMBRE, 1, QStringLiteral("abc"));
    grid.ponCeldaActiva(NOMBRE, 1);
    Agrega_fila(&grid, 0, true, MODO_CONSULTAR);
    EXPECT_EQ(grid.filas(), 1);
    Agrega_fila(&grid, 0, true, MODO_ELIMINAR);
    EXPECT_EQ(grid.filas(), 1);
    Agrega_fila(&grid, 0, true, MODO_MODIFICAR);
    ASSERT_EQ(grid.filas(), 2);
    EXPECT_EQ(grid.filaActiva(), 2);
    EXPECT_EQ(grid.columnaActiva(), 1);
    EXPECT_TRUE(Fila_vacia(&grid, 2, true, 0, 0));
    EXPECT_FALSE(Fila_vacia(&grid, 1, true, 0, 0));
    EXPECT_TRUE(Fila_vacia(&grid, 1, true, 1, NOMBRE - 1));
    // Not on the last row: moves there without adding.
    grid.ponCeldaActiva(3, 1);
    Agrega_fila(&grid, 3, false, MODO_MODIFICAR);
    EXPECT_EQ(grid.filas(), 2);
    EXPECT_EQ(grid.filaActiva(), 2);
    EXPECT_EQ(grid.columnaActiva(), 3);

    Limpia_grid(&grid);
    EXPECT_EQ(grid.filas(), 1);
    EXPECT_TRUE(Fila_vacia(&grid, 1, false, 0, 0));
}

// Cells set while a fill is open are announced once, when the outermost fill ends, over the rows
// and columns they touched; Nuevas_filas adds its rows in one insertion (announced as inserted),
// empty and without colour (a coloured column's too), and leaves the rows before them as they were.
TEST_F(GridPrueba, UnLlenadoAvisaUnaVezAlTerminar)
{
    ModeloGrid* m = grid.modelo();
    grid.ponTexto(NOMBRE, 1, QStringLiteral("abc"));
    m->ponFondo(NOMBRE, 1, Qt::red);
    m->columna(FECHA).definicion.fondo = QColor(Qt::yellow);
    QList<QPair<QModelIndex, QModelIndex>> avisos;
    int inserciones = 0;
    QObject::connect(m, &QAbstractItemModel::dataChanged, &grid,
                     [&avisos](const QModelIndex& a, const QModelIndex& b) { avisos.append({a, b}); });
    QObject::connect(m, &QAbstractItemModel::rowsInserted, &grid, [&inserciones] { ++inserciones; });
    {
        const ModeloGrid::Llenado llenado(m);
        Nuevas_filas(&grid, 3, true);
        grid.ponTexto(ENTERO, 2, QStringLiteral("5"));
        m->ponFondo(MONTO, 3, Qt::blue);
        EXPECT_TRUE(avisos.isEmpty());
    }
    EXPECT_EQ(inserciones, 1);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0).first, m->index(1, qMin(ENTERO, FECHA) - 1));
    EXPECT_EQ(avisos.at(0).second, m->index(3, qMax(MONTO, FECHA) - 1));
    EXPECT_EQ(grid.texto(NOMBRE, 1), QStringLiteral("abc"));
    EXPECT_EQ(m->fondo(NOMBRE, 1), QColor(Qt::red));
    EXPECT_FALSE(m->fondo(NOMBRE, 2).isValid());
    for (int fila = 2; fila <= 4; ++fila)
        EXPECT_FALSE(m->fondo(FECHA, fila).isValid()) << fila;
    EXPECT_EQ(grid.texto(ENTERO, 2), QStringLiteral("5"));
    EXPECT_EQ(m->fondo(MONTO, 3), QColor(Qt::blue));
    EXPECT_TRUE(Fila_vacia(&grid, 4, false, 0, 0));
    // Outside a fill each cell is announced as it is set; a fill whose rows went is announced no more.
    grid.ponTexto(ENTERO, 4, QStringLiteral("7"));
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos.at(1).first, m->index(3, ENTERO - 1));
    {
        const ModeloGrid::Llenado llenado(m);
        grid.ponTexto(ENTERO, 4, QStringLiteral("8"));
        grid.ponFilas(2);
    }
    EXPECT_EQ(avisos.size(), 2);
}

// Nueva_fila adds one empty row announced as inserted, and its cells as one change of that row,
// however many columns the grid has.
TEST_F(GridPrueba, NuevaFilaAvisaSusCeldasUnaVez)
{
    ModeloGrid* m = grid.modelo();
    grid.ponFilas(1);
    grid.ponTexto(NOMBRE, 1, QStringLiteral("abc"));
    QList<QPair<QModelIndex, QModelIndex>> avisos;
    int inserciones = 0;
    QObject::connect(m, &QAbstractItemModel::dataChanged, &grid,
                     [&avisos](const QModelIndex& a, const QModelIndex& b) { avisos.append({a, b}); });
    QObject::connect(m, &QAbstractItemModel::rowsInserted, &grid, [&inserciones] { ++inserciones; });
    Nueva_fila(&grid, false);
    ASSERT_EQ(grid.filas(), 2);
    EXPECT_EQ(inserciones, 1);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0).first, m->index(1, 0));
    EXPECT_EQ(avisos.at(0).second, m->index(1, grid.columnas() - 1));
    EXPECT_TRUE(Fila_vacia(&grid, 2, false, 0, 0));
    EXPECT_EQ(grid.texto(NOMBRE, 1), QStringLiteral("abc"));
    // Outside it each cell is announced as it is set again.
    grid.ponTexto(NOMBRE, 2, QStringLiteral("x"));
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos.at(1).first, m->index(1, NOMBRE - 1));
}

TEST_F(GridPrueba, ValidaFilaNombraLaColumnaVacia)
{
    EXPECT_FALSE(Valida_fila(&grid, 1, QString(), true, nullptr, 0, true));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    grid.ponTexto(ENTERO, 1, QStringLiteral("5"));
    grid.ponTexto(NOMBRE, 1, QStringLiteral("   "));
    EXPECT_TRUE(Valida_fila(&grid, 1, QStringLiteral("1,6,"), true, nullptr, 0, true));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: NOMBRE")});
    EXPECT_EQ(grid.columnaActiva(), NOMBRE);
    guion().limpia();
    EXPECT_FALSE(Valida_fila(&grid, 1, QStringLiteral("1,6,"), false, nullptr, 0, true));   // blanks count untrimmed
}

TEST_F(GridPrueba, BloqueaGridPorCeldaColumnaYFila)
{
    grid.ponFilas(3);
    auto editable = [this](int c, int f) {
        return bool(grid.modelo()->flags(grid.modelo()->index(f - 1, c - 1)) & Qt::ItemIsEditable);
    };
    Bloquea_grid(&grid, true, QString(), QString());
    EXPECT_FALSE(editable(NOMBRE, 2));
    Bloquea_grid(&grid, false, QStringLiteral("2,"), QStringLiteral("3,"));
    EXPECT_TRUE(editable(NOMBRE, 2));
    EXPECT_FALSE(editable(MONTO, 1));
    EXPECT_FALSE(editable(NOMBRE, 3));
    EXPECT_FALSE(grid.modelo()->setData(grid.modelo()->index(0, MONTO - 1), QStringLiteral("5")));
    Nueva_fila(&grid, false);
    EXPECT_FALSE(editable(MONTO, 4));   // the listed column stays locked in new rows
    EXPECT_TRUE(editable(NOMBRE, 4));
}

// Locks applied one after another: each pass leaves every cell, whatever it held before, locked
// exactly when all are, its column is listed or its row is; the columns keep theirs for new rows.
TEST_F(GridPrueba, BloqueaGridDejaCadaCeldaComoLaPideCadaPasada)
{
    grid.ponFilas(3);
    ModeloGrid* m = grid.modelo();
    const struct {
        bool todas;
        const char* columnas;
        const char* filas;
        QList<int> columnasFijas, filasFijas;
    } pasadas[] = {
        {true, "", "", {}, {}},
        {false, "", "", {}, {}},
        {false, "2,", "3,", {2}, {3}},
        {false, "2,", "3,", {2}, {3}},      // the same again: nothing to change
        {false, "1,4,", "", {1, 4}, {}},    // other columns listed, no row: the earlier ones unlocked
        {false, "", "1,2,3,", {}, {1, 2, 3}},
        {false, "99,", "0,7,", {}, {}},     // numbers outside the grid lock nothing
        {true, "2,", "1,", {}, {}},
    };
    for (const auto& p : pasadas) {
        SCOPED_TRACE(std::string(p.columnas) + " / " + p.filas + (p.todas ? " (todas)" : ""));
        Bloquea_grid(&grid, p.todas, QString::fromLatin1(p.columnas), QString::fromLatin1(p.filas));
        for (int c = 1; c <= grid.columnas(); ++c) {
            EXPECT_EQ(m->columna(c).bloqueada, p.todas || p.columnasFijas.contains(c)) << "columna " << c;
            for (int f = 1; f <= grid.filas(); ++f)
                EXPECT_EQ(m->bloqueada(c, f), p.todas || p.columnasFijas.contains(c) || p.filasFijas.contains(f))
                    << "celda " << c << "," << f;
        }
    }
}

TEST_F(GridPrueba, ListasDeComboYCodigos)
{
    Limpia_lista_combo();
    Agrega_lista_combo(QStringLiteral("10"), QStringLiteral("Diez"));
    Agrega_lista_combo(QStringLiteral("1"), QStringLiteral("Uno"), QStringLiteral(" - "));
    Agrega_lista_combo(QStringLiteral("M"), QStringLiteral("Monetario / Cheques"));
    EXPECT_EQ(definicionesGrid().listaCombo, QStringLiteral("10: Diez\t1- Uno\tM: Monetario / Cheques"));
    grid.ponFilas(2);
    Asigna_lista_combo(&grid, TIPO, true, 0, false);
    EXPECT_EQ(grid.modelo()->elementos(TIPO, 2).size(), 3);
    Busca_combo_celda(&grid, QStringLiteral("1"), TIPO, 1);
    EXPECT_EQ(grid.texto(TIPO, 1), QStringLiteral("10: Diez"));   // the first item that begins with "1"
    Busca_combo_celda(&grid, QStringLiteral("Z"), TIPO, 2);
    EXPECT_EQ(grid.texto(TIPO, 2), QStringLiteral("Z"));
    QString separador = QStringLiteral(" ");
    EXPECT_EQ(Codigo_celda(&grid, TIPO, 1, separador), QStringLiteral("10"));
    EXPECT_EQ(separador, QStringLiteral(":"));
    EXPECT_EQ(Codigo_celda(&grid, TIPO, 2), QStringLiteral("Z"));
    Nueva_fila(&grid, false);
    EXPECT_EQ(grid.modelo()->elementos(TIPO, 3).size(), 3);   // new rows take the column's list
    Asigna_lista_combo(&grid, TIPO, false, 3, true);
    EXPECT_TRUE(grid.modelo()->elementos(TIPO, 3).isEmpty());
    // The user can only choose an item of a list that takes no free text.
    EXPECT_FALSE(grid.modelo()->setData(grid.modelo()->index(0, TIPO - 1), QStringLiteral("Otro")));
    EXPECT_TRUE(grid.modelo()->setData(grid.modelo()->index(0, TIPO - 1), QStringLiteral("M: Monetario / Cheques")));
}

TEST_F(GridPrueba, CodigoEnCeldaDeComboSoloPorElCodigoEntero)
{
    grid.ponFilas(1);
    grid.modelo()->ponElementos(TIPO, 1, {QStringLiteral("AB: Ahorro bancario"), QStringLiteral("M : Monetario")});
    const struct { const char* codigo; const char* texto; } casos[] = {
        {"M", "M : Monetario"}, {"AB  ", "AB: Ahorro bancario"}, {"A", "A"}, {"", ""},
    };
    for (const auto& c : casos) {
        Pon_codigo_celda(&grid, TIPO, 1, QString::fromUtf8(c.codigo));
        EXPECT_EQ(grid.texto(TIPO, 1), QString::fromUtf8(c.texto)) << c.codigo;
    }
}

// Read again, a counter grid holds exactly the counters: earlier rows go, one row a counter.
TEST_F(GridPrueba, CorrelativosLeidosUnaFilaPorContador)
{
    grid.ponFilas(4);
    grid.ponTexto(1, 4, QStringLiteral("viejo"));
    struct Contador { QString tipo, descripcion, leido; };
    Muestra_correlativos(&grid, QList<Contador>{{QStringLiteral("E"), QStringLiteral("Entrada"), QStringLiteral("7")},
                                                {QStringLiteral("S"), QStringLiteral("Salida"), QString()}});
    ASSERT_EQ(grid.filas(), 2);
    EXPECT_EQ(grid.texto(1, 1), QStringLiteral("E: Entrada"));
    EXPECT_EQ(grid.texto(2, 1), QStringLiteral("7.00"));   // the fixture's column 2 shows two decimals
    EXPECT_EQ(grid.texto(1, 2), QStringLiteral("S: Salida"));
    EXPECT_EQ(grid.texto(2, 2), QString());
}

TEST_F(GridPrueba, AlEditarLaLlaveElFormularioPuedeInsertarUnaFilaDelante)
{
    grid.show();
    grid.ponFilas(2);
    grid.ponTexto(NOMBRE, 1, QStringLiteral("K1"));
    grid.ponTexto(NOMBRE, 2, QStringLiteral("K2"));
    QList<int> modos;
    QObject::connect(&grid, &Grid::modoEdicion, [&](int col, int fila, int modo, bool) {
        modos << modo;
        if (modo == 1 && col == NOMBRE && !grid.texto(col, fila).isEmpty())
            grid.insertaFila(fila);
    });
    const QModelIndex i = grid.modelo()->index(1, NOMBRE - 1);
    grid.setCurrentIndex(i);
    grid.edit(i);
    ASSERT_EQ(grid.filas(), 3);
    auto* caja = Editor_abierto(grid);
    ASSERT_NE(caja, nullptr);
    caja->setText(QStringLiteral("K3"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(caja, &enter);
    QApplication::processEvents();
    EXPECT_EQ(grid.texto(NOMBRE, 2), QStringLiteral("K3"));
    EXPECT_EQ(grid.texto(NOMBRE, 3), QStringLiteral("K2"));   // the kept line moved down
    EXPECT_EQ(modos, (QList<int>{1, 0}));
}

TEST_F(GridPrueba, DejarCeldaSePuedeCancelarYAvanzaPasaLaUltima)
{
    grid.show();
    grid.ponFilas(2);
    grid.ponCeldaActiva(1, 1);
    bool cancela = true;
    QObject::connect(&grid, &Grid::dejaCelda, [&](int, int, int, int, bool* cancelar) { *cancelar = cancela; });
    grid.ponCeldaActiva(2, 2);
    EXPECT_EQ(grid.filaActiva(), 1);
    EXPECT_EQ(grid.columnaActiva(), 1);
    cancela = false;
    int avances = 0;
    QObject::connect(&grid, &Grid::avanza, [&](bool) { ++avances; });
    grid.ponCeldaActiva(TIPO, 2);    // the last column shown (the hidden one does not count)
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&grid, &tab);
    EXPECT_EQ(avances, 0);           // the check column comes after
    grid.ponCeldaActiva(ACTIVO, 2);
    QApplication::sendEvent(&grid, &tab);
    EXPECT_EQ(avances, 1);
}

TEST_F(GridPrueba, TeclasLleganAlFormulario)
{
    grid.show();
    grid.ponCeldaActiva(NOMBRE, 1);
    int vistas = 0;
    QObject::connect(&grid, &Grid::teclaAbajo, [&](int* tecla, Qt::KeyboardModifiers m) {
        ++vistas;
        if (*tecla == Qt::Key_Delete && m == Qt::ShiftModifier)
            *tecla = 0;
    });
    QObject::connect(&grid, &Grid::teclaCaracter, [&](QChar* c) { *c = c->toUpper(); });
    QKeyEvent borra(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
    QApplication::sendEvent(&grid, &borra);
    EXPECT_EQ(vistas, 1);
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&grid, &letra);
    auto* caja = Editor_abierto(grid);
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->text(), QStringLiteral("A"));
}

TEST_F(GridPrueba, CadaColumnaCabeSuTitulo)
{
    Limpia_columnas_grid();
    Define_columna_grid("Último documento", "3", false, "T", false, "10", "", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Monto inicio día", "4", false, "N", false, "10", "2", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Nombre corto", "2", false, "T", false, "10", "", false, false, "", "", false, false, QColor(), false);
    Configura_grid(&grid, QStringLiteral("titulos-anchos"), false, false, true, true, true, false, true, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(grid.columnWidth(i), grid.horizontalHeader()->sectionSizeHint(i)) << i;
    // Widths kept by the user are held to the same floor when read back.
    Graba_anchos(&grid, QStringLiteral("titulos-anchos"), false);
    Graba_config(QStringLiteral("titulos-anchos"), QStringLiteral("Columna1"), QStringLiteral("1"));
    Lee_anchos(&grid, QStringLiteral("titulos-anchos"));
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance(QStringLiteral("Último documento")));
}

// Row heights in points, as the design font drew them: 12 points (240 twips, 16 pixels of the
// design font's 13-pixel lines) grow with a taller font; a height below one line of text is held
// to the line; the fixed first column follows; rows out of range are ignored.
TEST_F(GridPrueba, AltoDeFilaEnPuntosSegunLaFuente)
{
    grid.ponFilas(3);
    grid.fijaPrimeraColumna(true);
    const int normal = grid.rowHeight(2);
    QFont grande = grid.font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    const struct {
        QFont fuente;
        double puntos;
    } casos[] = {{grid.font(), 12}, {grande, 12}, {grid.font(), 3}};
    for (const auto& caso : casos) {
        grid.setFont(caso.fuente);
        grid.ponAltoFila(1, caso.puntos);
        const QFontMetrics medidas(caso.fuente);
        const int esperado = std::max(int(std::lround(caso.puntos * 20 / 15.0 * medidas.height() / 13.0)), medidas.height() + 2);
        EXPECT_EQ(grid.rowHeight(0), esperado) << caso.puntos;
        EXPECT_EQ(grid.columnaFija()->rowHeight(0), esperado);
    }
    grid.ponAltoFila(0, 40);
    grid.ponAltoFila(4, 40);
    EXPECT_EQ(grid.rowHeight(2), normal);
}

// A cell may take its own kind and limits in a column of another kind; it is edited by that
// kind's delegate and keeps that kind's limits, and the rest of the column keeps the column's.
TEST_F(GridPrueba, UnaCeldaPuedeTenerSuPropioTipo)
{
    ModeloGrid* m = grid.modelo();
    grid.ponFilas(3);
    ModeloGrid::Columna numero = m->columna(MONTO);
    numero.decimales = 3;
    m->ponAjuste(NOMBRE, 2, numero);
    m->ponAjuste(NOMBRE, 3, m->columna(ACTIVO));
    EXPECT_EQ(m->ajuste(NOMBRE, 1).tipo, ModeloGrid::Texto);
    EXPECT_NE(dynamic_cast<DelegadoNumero*>(grid.itemDelegateForIndex(m->index(1, NOMBRE - 1))), nullptr);
    EXPECT_NE(dynamic_cast<DelegadoCasilla*>(grid.itemDelegateForIndex(m->index(2, NOMBRE - 1))), nullptr);
    EXPECT_EQ(grid.itemDelegateForIndex(m->index(0, NOMBRE - 1)), grid.itemDelegateForColumn(NOMBRE - 1));
    EXPECT_TRUE(m->flags(m->index(2, NOMBRE - 1)) & Qt::ItemIsUserCheckable);

    EXPECT_FALSE(m->setData(m->index(1, NOMBRE - 1), QStringLiteral("abc")));
    EXPECT_TRUE(m->setData(m->index(1, NOMBRE - 1), QStringLiteral("1,234.5")));
    EXPECT_EQ(grid.texto(NOMBRE, 2), "1234.500");
    EXPECT_EQ(m->data(m->index(1, NOMBRE - 1)).toString(), "1,234.500");
    EXPECT_TRUE(m->setData(m->index(2, NOMBRE - 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(grid.valor(NOMBRE, 3), 1);
    EXPECT_FALSE(m->setData(m->index(0, NOMBRE - 1), QStringLiteral("Calles")));   // the column's length

    // New decimals show the text again with them; a value they would round stays as it is.
    m->ponDecimales(NOMBRE, 2, 1);
    EXPECT_EQ(grid.texto(NOMBRE, 2), "1234.5");
    EXPECT_EQ(m->ajuste(NOMBRE, 2).tipo, ModeloGrid::Numero);
    grid.ponTexto(ENTERO, 1, "7");
    grid.ponTexto(ENTERO, 2, "7.25");
    grid.ponTexto(ENTERO, 3, "8");
    m->ponDecimales(ENTERO, 3, 0);
    m->ponDecimalesColumna(ENTERO, 2);
    EXPECT_EQ(grid.texto(ENTERO, 1), "7.00");
    EXPECT_EQ(grid.texto(ENTERO, 2), "7.25");
    EXPECT_EQ(grid.texto(ENTERO, 3), "8");   // it keeps its own decimals
    m->ponDecimalesColumna(ENTERO, 1);
    EXPECT_EQ(grid.texto(ENTERO, 2), "7.25");
}

// Cells given their decimals take their column as it is when they are given them: a column changed
// since is what the next cells take (the cells given them before keep theirs), with their
// decimals; new rows start empty, each row written on its own.
TEST_F(GridPrueba, LasDecimalesDeUnaCeldaTomanSuColumnaDeEseMomento)
{
    ModeloGrid* m = grid.modelo();
    grid.ponFilas(3);
    m->ponDecimales(MONTO, 1, 3);
    m->ponDecimales(MONTO, 2, 3);
    grid.ponTexto(MONTO, 1, "1.5");
    EXPECT_EQ(grid.texto(MONTO, 1), "1.500");
    EXPECT_EQ(m->ajuste(MONTO, 2).decimales, 3);
    EXPECT_EQ(m->ajuste(MONTO, 3).decimales, 2);   // not given any: its column's
    // The column's limit lowered: the cell given its decimals next takes it, the others keep theirs.
    m->columna(MONTO).maximo = QStringLiteral("100");
    m->ponDecimales(MONTO, 3, 3);
    EXPECT_EQ(m->ajuste(MONTO, 3).maximo, "100");
    EXPECT_EQ(m->ajuste(MONTO, 3).decimales, 3);
    EXPECT_FALSE(m->setData(m->index(2, MONTO - 1), QStringLiteral("500")));
    EXPECT_TRUE(m->setData(m->index(1, MONTO - 1), QStringLiteral("500")));
    EXPECT_EQ(grid.texto(MONTO, 2), "500.000");
    EXPECT_TRUE(m->setData(m->index(2, MONTO - 1), QStringLiteral("50")));
    EXPECT_EQ(grid.texto(MONTO, 3), "50.000");
    // Other decimals for a cell of its own: its own kind with them.
    m->ponDecimales(MONTO, 1, 1);
    EXPECT_EQ(m->ajuste(MONTO, 1).decimales, 1);
    EXPECT_EQ(m->ajuste(MONTO, 2).decimales, 3);
    EXPECT_EQ(grid.texto(MONTO, 1), "1.5");
    // A column's own decimals changed: cells given theirs later take the column's other limits too.
    m->ponDecimalesColumna(MONTO, 4);
    m->columna(MONTO).maximo = QStringLiteral("1000");
    grid.ponFilas(5);
    m->ponDecimales(MONTO, 4, 3);
    EXPECT_EQ(m->ajuste(MONTO, 4).maximo, "1000");
    EXPECT_EQ(m->ajuste(MONTO, 5).decimales, 4);
    // The rows added start empty and are written each on its own.
    grid.ponTexto(NOMBRE, 4, "Ana");
    EXPECT_EQ(grid.texto(NOMBRE, 4), "Ana");
    EXPECT_TRUE(grid.texto(NOMBRE, 5).isEmpty());
    EXPECT_TRUE(grid.texto(MONTO, 5).isEmpty());
    m->ponBloqueo(NOMBRE, 5, true);
    EXPECT_TRUE(m->bloqueada(NOMBRE, 5));
    EXPECT_FALSE(m->bloqueada(NOMBRE, 4));
}

// A frozen first column stays over column 1 while the grid scrolls sideways and follows it up
// and down; it shows column 1 only and edits nothing.
TEST_F(GridPrueba, LaPrimeraColumnaFijaNoSeMueveDeLado)
{
    grid.resize(200, 120);
    grid.ponFilas(20);
    grid.ponTexto(ENTERO, 15, "15");
    grid.fijaPrimeraColumna(true);
    grid.show();
    QApplication::processEvents();
    QTableView* fija = grid.columnaFija();
    ASSERT_NE(fija, nullptr);
    EXPECT_TRUE(fija->isVisible());
    EXPECT_EQ(fija->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(fija->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int c = 2; c <= grid.columnas(); ++c)
        EXPECT_TRUE(fija->isColumnHidden(c - 1)) << c;
    EXPECT_FALSE(fija->isColumnHidden(0));
    EXPECT_EQ(fija->columnWidth(0), grid.columnWidth(0));
    const QRect antes = fija->geometry();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(fija->geometry(), antes);
    grid.scrollTo(grid.modelo()->index(14, 0));
    QApplication::processEvents();
    EXPECT_EQ(fija->verticalScrollBar()->value(), grid.verticalScrollBar()->value());
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    grid.ponAnchoColumna(ENTERO, 20);
    QApplication::processEvents();
    EXPECT_EQ(fija->columnWidth(0), grid.columnWidth(0));
    grid.fijaPrimeraColumna(false);
    EXPECT_EQ(grid.columnaFija(), nullptr);
}

// Columns added at the right keep the cells already there and are edited by their kind's
// delegate; cutting back leaves the first ones as they were.
TEST_F(GridPrueba, ColumnasAgregadasYCortadas)
{
    grid.ponFilas(2);
    grid.ponTexto(NOMBRE, 2, "Ana");
    const int antes = grid.columnas();
    grid.agregaColumna(grid.modelo()->columna(MONTO));
    ASSERT_EQ(grid.columnas(), antes + 1);
    EXPECT_EQ(grid.texto(NOMBRE, 2), "Ana");
    EXPECT_NE(dynamic_cast<DelegadoNumero*>(grid.itemDelegateForIndex(grid.modelo()->index(0, antes))), nullptr);
    EXPECT_TRUE(grid.modelo()->setData(grid.modelo()->index(1, antes), QStringLiteral("2.5")));
    EXPECT_EQ(grid.texto(antes + 1, 2), "2.50");
    grid.cortaColumnas(NOMBRE);
    EXPECT_EQ(grid.columnas(), NOMBRE);
    EXPECT_EQ(grid.texto(NOMBRE, 2), "Ana");
    EXPECT_EQ(grid.itemDelegateForColumn(NOMBRE), nullptr);
}

// The grid measures each title once; its headers still ask for the size Qt's own headers ask for
// over the same model, whatever changes.
TEST_F(GridPrueba, EncabezadosMidenComoLosDeQt)
{
    QTableView referencia;
    referencia.setModel(grid.modelo());
    referencia.setColumnHidden(OCULTA - 1, true);
    grid.show();
    referencia.show();
    const auto iguales = [&](const char* paso) {
        referencia.horizontalHeader()->setFont(grid.horizontalHeader()->font());
        referencia.verticalHeader()->setFont(grid.verticalHeader()->font());
        QApplication::processEvents();
        EXPECT_EQ(grid.horizontalHeader()->sizeHint(), referencia.horizontalHeader()->sizeHint()) << paso;
        EXPECT_EQ(grid.verticalHeader()->sizeHint(), referencia.verticalHeader()->sizeHint()) << paso;
    };
    iguales("al configurar");
    grid.modelo()->ponTitulo(NOMBRE, QStringLiteral("Nombre completo del cliente"));
    iguales("un título más largo");
    grid.ponFilas(120);
    iguales("120 filas");
    grid.setColumnHidden(NOMBRE - 1, true);
    referencia.setColumnHidden(NOMBRE - 1, true);
    iguales("su columna oculta");
    grid.ponFilas(0);
    grid.ponFilas(3);
    iguales("vaciado y llenado");
    QFont grande = grid.font();
    grande.setPointSize(grande.pointSize() + 6);
    grid.setFont(grande);
    QApplication::processEvents();
    iguales("otra fuente");
}

// Grids made one after another over the same titles share what their headers measured, each still
// asking for what Qt's own header asks for with its font and style: a larger font, a style sheet
// of its own, and the first font again.
TEST_F(GridPrueba, EncabezadosDeOtrasVentanasMidenConSuFuenteYEstilo)
{
    QFont grande = grid.font();
    grande.setPointSize(grande.pointSize() + 6);
    const struct {
        const char* caso;
        QFont fuente;
        QString hoja;
    } casos[] = {{"la fuente del primero", grid.font(), QString()},
                 {"una fuente mayor", grande, QString()},
                 {"una hoja de estilo", grid.font(), QStringLiteral("QHeaderView::section { padding: 9px 14px; }")},
                 {"la primera fuente otra vez", grid.font(), QString()}};
    QList<QSize> medidas;
    for (const auto& c : casos) {
        Grid otro;
        Define_todas();
        Configura_grid(&otro, QStringLiteral("prueba-otro-%1").arg(reinterpret_cast<quintptr>(this)), false, false, true, true,
                       true, false, true, 0);
        otro.setFont(c.fuente);
        otro.setStyleSheet(c.hoja);
        QTableView referencia;
        referencia.setModel(otro.modelo());
        referencia.setColumnHidden(OCULTA - 1, true);
        referencia.setStyleSheet(c.hoja);
        otro.show();
        referencia.show();
        referencia.horizontalHeader()->setFont(otro.horizontalHeader()->font());
        QApplication::processEvents();
        EXPECT_EQ(otro.horizontalHeader()->sizeHint(), referencia.horizontalHeader()->sizeHint()) << c.caso;
        ASSERT_GT(otro.modelo()->columnCount(), 1);
        for (int i = 0; i < otro.modelo()->columnCount(); ++i)
            EXPECT_EQ(otro.horizontalHeader()->sectionSizeHint(i), referencia.horizontalHeader()->sectionSizeHint(i))
                << c.caso << " " << i;
        medidas << otro.horizontalHeader()->sizeHint();
    }
    // The cases tell apart what a shared measure would mix up.
    EXPECT_LT(medidas.at(0).height(), medidas.at(1).height());
    EXPECT_NE(medidas.at(0), medidas.at(2));
    EXPECT_EQ(medidas.at(0), medidas.at(3));
}

// A picture set by code shows in its cell (only there) and is read back; a null one clears it.
class ImagenPrueba : public PruebaSesion {};

TEST_F(ImagenPrueba, LaImagenQuedaSoloEnSuCelda)
{
    Limpia_columnas_grid();
    Define_columna_grid("Foto", "10", false, "P", false, "", "", false, false, "", "", false, false, QColor(), false);
    Define_columna_grid("Nombre", "10", false, "T", false, "10", "", false, false, "", "", false, false, QColor(), false);
    Grid grid;
    Configura_grid(&grid, QStringLiteral("prueba-imagen"), false, false, true, true, true, false, true, 0);
    grid.ponFilas(3);
    QPixmap foto(4, 3);
    foto.fill(Qt::red);
    ModeloGrid* m = grid.modelo();
    m->ponImagen(1, 2, foto);
    const QVariant mostrada = m->data(m->index(1, 0), Qt::DecorationRole);
    ASSERT_TRUE(mostrada.canConvert<QPixmap>());
    EXPECT_EQ(mostrada.value<QPixmap>().size(), QSize(4, 3));
    EXPECT_EQ(m->imagen(1, 2).toImage().pixelColor(0, 0), QColor(Qt::red));
    for (int fila : {1, 3}) {
        EXPECT_TRUE(m->imagen(1, fila).isNull()) << fila;
        EXPECT_FALSE(m->data(m->index(fila - 1, 0), Qt::DecorationRole).isValid()) << fila;
    }
    EXPECT_TRUE(m->imagen(2, 2).isNull());
    // The rows added later and a row inserted before it start without one; it stays with its row.
    m->insertaFila(1);
    EXPECT_TRUE(m->imagen(1, 1).isNull());
    EXPECT_EQ(m->imagen(1, 3).size(), QSize(4, 3));
    m->ponImagen(1, 3, QPixmap());
    EXPECT_TRUE(m->imagen(1, 3).isNull());
    EXPECT_FALSE(m->data(m->index(2, 0), Qt::DecorationRole).isValid());
}

} // namespace prueba_Manejo_Grid
