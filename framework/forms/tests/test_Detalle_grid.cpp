// The detail grid on its own, on a real server: bound to a table it reads the record's rows,
// writes the ones that are not blank on their key and checks them; Shift+Del and the change of a
// stored key ask first and delete at once; unbound, the form answers; locks follow the mode.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Detalle_grid.h"
#include "Grid.h"
#include "Literales_SQL.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Detalle_grid {

namespace {

ColumnaGrid Columna(const char* titulo, const char* tipo, const char* largo, const char* decimales = "")
{
    return {QString::fromUtf8(titulo), QStringLiteral("12"), false, QString::fromUtf8(tipo), false, QString::fromUtf8(largo),
            QString::fromUtf8(decimales), false, false, QString(), QString(), false, false, QColor(), false};
}

Detalle_grid::Descripcion Cuentas()
{
    return {
        .tabla = QStringLiteral("PRUEBA_DET_CUENTA"),
        .seccion = QStringLiteral("-CTA"),
        .columnas = {
            {.grid = Columna("Cuenta", "T", "20"), .columna = "NUMERO_CUENTA", .mayusculas = true, .llave = true, .requerida = true},
            {.grid = Columna("Descripción", "T", "60"), .columna = "DESCRIPCION_CUENTA", .requerida = true},
            {.grid = Columna("Tipo", "C", ""), .columna = "TIPO_CUENTA", .elementos = {"1: Uno", "10: Diez"}},
            {.grid = Columna("Saldo", "N", "10", "2"), .columna = "SALDO_CUENTA"},
        },
        .pregunta = QStringLiteral("Está seguro de eliminar la cuenta: %1?"),
    };
}

void Tecla(QWidget* destino, int tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent evento(QEvent::KeyPress, tecla, m);
    QApplication::sendEvent(destino, &evento);
}

class DetalleGrid : public PruebaBD {
protected:
    Grid* grid = new Grid;
    Detalle_grid detalle{Cuentas(), grid, QStringLiteral("selPRUEBA")};
    QString banco = QStringLiteral("B1");

    static void SetUpTestSuite()
    {
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_det_cuenta (
    codigo_banco char(5) NOT NULL, numero_cuenta varchar(20) NOT NULL,
    descripcion_cuenta varchar(60) NOT NULL CHECK (descripcion_cuenta <> 'FALLA'),
    tipo_cuenta varchar(2), saldo_cuenta numeric(19,4),
    PRIMARY KEY (codigo_banco, numero_cuenta));
)SQL"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
DELETE FROM prueba_det_cuenta;
INSERT INTO prueba_det_cuenta VALUES ('B1', 'C1', 'Corriente', '10', 100), ('B1', 'C2', 'Ahorro', '1', 5),
    ('B2', 'C9', 'De otro banco', '1', 0);
)SQL"));
        detalle.encabezado = [this] { return ParametrosABC{{QStringLiteral("CODIGO_BANCO"), banco}}; };
        detalle.define();
    }
    void TearDown() override
    {
        delete grid;
        PruebaBD::TearDown();
    }

    QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
    QString Filas() { return Valor("SELECT string_agg(codigo_banco || numero_cuenta || descripcion_cuenta || tipo_cuenta, ',' ORDER BY codigo_banco, numero_cuenta) FROM prueba_det_cuenta"); }
};

} // namespace

TEST_F(DetalleGrid, LeeGrabaYCompruebaLasFilasDelRegistro)
{
    detalle.lee();
    ASSERT_EQ(grid->filas(), 2);
    EXPECT_EQ(grid->texto(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(grid->texto(3, 1), QStringLiteral("10: Diez"));   // the whole code
    EXPECT_EQ(grid->texto(3, 2), QStringLiteral("1: Uno"));
    EXPECT_EQ(detalle.llaveFila(2), QStringLiteral("C2"));

    // A changed row, a new one and a blank one: the blank one is not stored.
    grid->ponTexto(2, 1, QStringLiteral("Corriente: dólares"));
    grid->ponFilas(4);
    grid->ponTexto(1, 3, QStringLiteral("C3"));
    grid->ponTexto(2, 3, QStringLiteral("Nueva"));
    grid->ponTexto(3, 3, QStringLiteral("10: Diez"));
    ASSERT_TRUE(detalle.validaFilas());
    EXPECT_TRUE(detalle.elimina(MODO_MODIFICAR));                // deletes nothing outside Eliminar
    ASSERT_TRUE(detalle.graba(MODO_MODIFICAR));
    EXPECT_EQ(Filas(), QStringLiteral("B1C1Corriente: dólares10,B1C2Ahorro1,B1C3Nueva10,B2C9De otro banco1"));

    // A row without a required cell stops the check with the column's name, on that row.
    grid->ponTexto(2, 3, QString());
    EXPECT_FALSE(detalle.validaFilas());
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    EXPECT_EQ(grid->filaActiva(), 3);

    // Eliminar takes every row of the record, and only of it.
    EXPECT_TRUE(detalle.graba(MODO_ELIMINAR));
    ASSERT_TRUE(detalle.elimina(MODO_ELIMINAR));
    EXPECT_EQ(Filas(), QStringLiteral("B2C9De otro banco1"));
}

TEST_F(DetalleGrid, UnCodigoSinSuElementoSeLeeComoEsta)
{
    // "1" is no longer offered: its rows show "1", never the item of a longer code that begins with it.
    Detalle_grid::Descripcion descripcion = Cuentas();
    descripcion.columnas[2].elementos = {QStringLiteral("10: Diez")};
    Grid* otro = new Grid;
    Detalle_grid soloDiez{descripcion, otro, QStringLiteral("selPRUEBA")};
    soloDiez.encabezado = detalle.encabezado;
    soloDiez.define();
    soloDiez.lee();
    ASSERT_EQ(otro->filas(), 2);
    EXPECT_EQ(otro->texto(3, 1), QStringLiteral("10: Diez"));
    EXPECT_EQ(otro->texto(3, 2), QStringLiteral("1"));
    delete otro;
}

TEST_F(DetalleGrid, ShiftDelYCambioDeLlave)
{
    detalle.bloquea(MODO_MODIFICAR);
    detalle.lee();
    grid->ponCeldaActiva(1, 2);
    guion().confirmaciones << RESPUESTA_NO;
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: C2?")});
    EXPECT_EQ(grid->filas(), 2);
    guion().confirmaciones << RESPUESTA_SI;
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 1);
    EXPECT_EQ(Filas(), QStringLiteral("B1C1Corriente10,B2C9De otro banco1"));

    // Changing a stored key, kept: the typing goes into a new line in front of it. While adding
    // nothing is asked: the lines only change in the grid.
    guion().limpia();
    QList<int> conservadas;
    QObject::connect(&detalle, &Detalle_grid::lineaConservada, [&](int fila) { conservadas << fila; });
    const QModelIndex llave = grid->modelo()->index(0, 0);
    detalle.bloquea(MODO_AGREGAR);
    grid->setCurrentIndex(llave);
    grid->edit(llave);
    EXPECT_EQ(grid->filas(), 1);
    EXPECT_TRUE(guion().mostrados.isEmpty());
    grid->setCurrentIndex(grid->modelo()->index(0, 1));
    detalle.bloquea(MODO_MODIFICAR);
    guion().confirmaciones << RESPUESTA_NO;
    grid->setCurrentIndex(llave);
    grid->edit(llave);
    ASSERT_EQ(grid->filas(), 2);
    EXPECT_TRUE(grid->texto(1, 1).isEmpty());
    EXPECT_EQ(grid->texto(1, 2), QStringLiteral("C1"));
    EXPECT_EQ(conservadas, QList<int>{1});

    // Consulting: nothing happens. Unbound, the form answers for the line.
    detalle.bloquea(MODO_CONSULTAR);
    grid->ponCeldaActiva(1, 2);
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 2);
    detalle.bloquea(MODO_MODIFICAR);
    int preguntas = 0, quitadas = 0;
    QList<int> antes;
    detalle.puedeBorrar = [&] { return ++preguntas > 1; };
    detalle.antesDeQuitar = [&](int fila) { antes << fila; };
    QObject::connect(&detalle, &Detalle_grid::lineaQuitada, [&] { ++quitadas; });
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 2);
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 1);
    EXPECT_EQ(preguntas, 2);
    EXPECT_EQ(antes, QList<int>{2});
    EXPECT_EQ(quitadas, 1);
}

// A Shift+Del whose existence query fails keeps the line: whether it was stored is unknown.
TEST_F(DetalleGrid, ShiftDelConLaConsultaFallidaConservaLaLinea)
{
    detalle.bloquea(MODO_MODIFICAR);
    detalle.lee();
    const int antes = grid->filas();
    BaseDatosPrueba::instancia().superusuario(QStringLiteral("ALTER TABLE prueba_det_cuenta RENAME TO prueba_det_cuenta_x"));
    grid->ponCeldaActiva(1, 1);
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    BaseDatosPrueba::instancia().superusuario(QStringLiteral("ALTER TABLE prueba_det_cuenta_x RENAME TO prueba_det_cuenta"));
    EXPECT_EQ(grid->filas(), antes);
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_TRUE(guion().textos(TipoMensaje::Confirmacion).isEmpty());
}

TEST_F(DetalleGrid, BloqueoPorModoYLaNota)
{
    detalle.lee();
    for (const int modo : {MODO_CONSULTAR, MODO_ELIMINAR, MODO_AGREGAR, MODO_MODIFICAR}) {
        detalle.bloquea(modo);
        const bool bloqueada = modo == MODO_CONSULTAR || modo == MODO_ELIMINAR;
        EXPECT_EQ(grid->modelo()->bloqueada(2, 1), bloqueada) << modo;
    }
    // A column declared fixed stays locked while editing, wherever it stands; the others follow the mode.
    Grid otro;
    Detalle_grid fija({.columnas = {{.grid = Columna("Número", "N", "10"), .nombre = "NUMERO"},
                                    {.grid = Columna("Tipo", "T", "20"), .nombre = "TIPO", .fija = true}}},
                      &otro, QStringLiteral("selPRUEBA"));
    fija.define();
    otro.ponFilas(1);
    fija.bloquea(MODO_MODIFICAR);
    EXPECT_TRUE(otro.modelo()->bloqueada(fija.columna(QStringLiteral("TIPO")), 1));
    EXPECT_FALSE(otro.modelo()->bloqueada(fija.columna(QStringLiteral("NUMERO")), 1));
    QLabel* nota = Detalle_grid::Nota(nullptr);
    EXPECT_EQ(nota->text(), QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));
    delete nota;
}

// Columns are reached by name: a bound column by its table column, another by its own name; letters
// typed into a column declared upper case become capitals, in the others they stay as typed.
TEST_F(DetalleGrid, ColumnasPorNombre)
{
    detalle.lee();
    EXPECT_EQ(detalle.nombres(), (QStringList{"NUMERO_CUENTA", "DESCRIPCION_CUENTA", "TIPO_CUENTA", "SALDO_CUENTA"}));
    EXPECT_EQ(detalle.columna(QStringLiteral("TIPO_CUENTA")), 3);
    EXPECT_EQ(detalle.texto(QStringLiteral("DESCRIPCION_CUENTA"), 1), QStringLiteral("Corriente"));
    EXPECT_EQ(detalle.lista({QStringLiteral("SALDO_CUENTA"), QStringLiteral("NUMERO_CUENTA")}), QStringLiteral("4,1,"));
    for (const auto& [nombre, tecleada] : {std::pair{"NUMERO_CUENTA", QChar(u'C')}, std::pair{"DESCRIPCION_CUENTA", QChar(u'c')}}) {
        grid->ponCeldaActiva(detalle.columna(QString::fromLatin1(nombre)), 1);
        QChar c(u'c');
        emit grid->teclaCaracter(&c);
        EXPECT_EQ(c, tecleada) << nombre;
    }
}

} // namespace prueba_Detalle_grid
