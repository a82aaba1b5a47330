// Filling a record list from a real server: the statement built from the definitions, every row
// read at once, number masks, the window copy and the reset of the shared count.
#include <QApplication>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "RespuestasGuionadas.h"
#include "Resultado.h"

namespace prueba_Llena_lista {

namespace {

class LlenaLista : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_lista (
    codigo char(5) PRIMARY KEY,
    nombre varchar(40) NOT NULL,
    saldo numeric(19,4),
    cantidad numeric(12,3),
    limite integer,
    fecha timestamp(0),
    estado char(1) NOT NULL DEFAULT 'A');
INSERT INTO prueba_lista VALUES
    ('B', 'Beta', 1234.5, 0.5, 1500, '2024-03-05', 'A'),
    ('A', 'Alfa', 0, 12.25, 0, NULL, 'I'),
    ('C', 'Gamma', -7, 3, 20, '2023-12-31 10:00', 'A');
)SQL"));
    }

    void declara()
    {
        Limpia_columnas();
        Agrega_columna(QStringLiteral("RTrim(codigo)"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 5, 0);
        Agrega_columna(QStringLiteral("nombre"), QStringLiteral("Nombre"), 3000, 0, QStringLiteral("C"), 40, 0);
        Agrega_columna(QStringLiteral("saldo"), QStringLiteral("Saldo"), 1500, 1, QStringLiteral("N"), 12, 2);
        Agrega_columna(QStringLiteral("cantidad"), QStringLiteral("Cantidad"), 1500, 1, QStringLiteral("N"), 6, 1);
        Agrega_columna(QStringLiteral("limite"), QStringLiteral("Límite"), 1500, 1, QStringLiteral("N"), 12, 0);
        Agrega_columna(QStringLiteral("fecha"), QStringLiteral("Fecha"), 1200, 0, QStringLiteral("C"), 10, 0);
        Agrega_columna(QStringLiteral("Case estado When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                       QStringLiteral("Estado"), 1200, 0, QStringLiteral("C"), 12, 0);
        Orden_lista() = QStringLiteral("1");
    }
};

} // namespace

TEST_F(LlenaLista, LeeTodasLasFilasConSusMascaras)
{
    ListaRegistros lista;
    QList<ColumnaLista> copia;
    declara();
    Define_columnas(&lista);
    Llena_lista(&lista, QStringLiteral("prueba_lista"), QString(), copia);
    ASSERT_EQ(lista.cuenta(), 3);
    EXPECT_EQ(lista.modelo()->fila(0), (QStringList{"A", "Alfa", "0.00", "12.3", "", "", "I: Inactiva"}));
    EXPECT_EQ(lista.modelo()->fila(1), (QStringList{"B", "Beta", "1,234.50", ".5", "1500", "05/03/2024", "A: Activa"}));
    EXPECT_EQ(lista.modelo()->fila(2), (QStringList{"C", "Gamma", "-7.00", "3.0", "20", "31/12/2023", "A: Activa"}));
    // The shared count starts again; the window copy holds the definitions of the fill.
    EXPECT_EQ(Lista_compartida().cuenta, 0);
    ASSERT_EQ(copia.size(), 7);
    EXPECT_EQ(copia.at(2).expresion, QStringLiteral("saldo"));
    EXPECT_TRUE(Columnas_iguales(&lista));
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(LlenaLista, UnMontoConOtraMascaraSeFormateaDesdeLoQueMuestraElLector)
{
    // The cell is the reader's text (money, two decimals) put through the column's own mask.
    ListaRegistros lista;
    QList<ColumnaLista> copia;
    Limpia_columnas();
    Agrega_columna(QStringLiteral("saldo"), QStringLiteral("Saldo"), 1500, 1, QStringLiteral("N"), 12, 0);
    Agrega_columna(QStringLiteral("saldo"), QStringLiteral("Saldo 5"), 1500, 1, QStringLiteral("N"), 12, 5);
    Agrega_columna(QStringLiteral("cantidad"), QStringLiteral("Cantidad"), 1500, 1, QStringLiteral("N"), 6, 3);
    Orden_lista() = QStringLiteral("1");
    Define_columnas(&lista);
    Llena_lista(&lista, QStringLiteral("prueba_lista"), QString(), copia);
    ASSERT_EQ(lista.cuenta(), 3);
    EXPECT_EQ(lista.modelo()->fila(0), (QStringList{"-7", "-7.00000", "3.000"}));
    EXPECT_EQ(lista.modelo()->fila(1), (QStringList{"", "0.00000", "12.250"}));
    EXPECT_EQ(lista.modelo()->fila(2), (QStringList{"1235", "1,234.50000", "0.500"}));
}

TEST_F(LlenaLista, CondicionYOrden)
{
    ListaRegistros lista;
    QList<ColumnaLista> copia;
    declara();
    Define_columnas(&lista);
    Orden_lista() = QStringLiteral("3 Desc");
    Llena_lista(&lista, QStringLiteral("prueba_lista"), QStringLiteral("estado = 'A'"), copia);
    ASSERT_EQ(lista.cuenta(), 2);
    EXPECT_EQ(lista.texto(1, 1), QStringLiteral("B"));
    EXPECT_EQ(lista.texto(2, 1), QStringLiteral("C"));
    // Without an order the rows come as the server gives them; every row is there.
    Orden_lista().clear();
    Llena_lista(&lista, QStringLiteral("prueba_lista"), QString(), copia);
    EXPECT_EQ(lista.cuenta(), 3);
}

TEST_F(LlenaLista, SinFilasOConErrorLaListaQuedaVacia)
{
    ListaRegistros lista;
    QList<ColumnaLista> copia;
    declara();
    Define_columnas(&lista);
    Llena_lista(&lista, QStringLiteral("prueba_lista"), QString(), copia);
    ASSERT_EQ(lista.cuenta(), 3);
    Llena_lista(&lista, QStringLiteral("prueba_lista"), QStringLiteral("codigo = 'Z'"), copia);
    EXPECT_EQ(lista.cuenta(), 0);
    EXPECT_TRUE(guion().mostrados.isEmpty());

    copia.clear();
    declara();
    Llena_lista(&lista, QStringLiteral("no_existe"), QString(), copia);
    EXPECT_EQ(lista.cuenta(), 0);
    EXPECT_EQ(guion().mostrados.size(), 1);          // the reporter told the user
    EXPECT_EQ(copia.size(), 7);                       // the copy is replaced all the same
    EXPECT_EQ(Lista_compartida().cuenta, 0);
    EXPECT_FALSE(QApplication::overrideCursor());     // the busy cursor is gone
}

TEST_F(LlenaLista, LasFilasQuedanTrasElLlenadoYOtraConsulta)
{
    // The list reads its cells from the fill's rows whenever they are shown: they outlive the
    // fill's own result, and the next query leaves them as they were.
    ListaRegistros lista;
    QList<ColumnaLista> copia;
    declara();
    Define_columnas(&lista);
    Llena_lista(&lista, QStringLiteral("prueba_lista"), QString(), copia);
    Resultado otra;
    ASSERT_EQ(Sentencia_ligada{QStringLiteral("SELECT 'otra', 2")}.lee(otra), Lectura::Filas);
    ASSERT_EQ(lista.cuenta(), 3);
    EXPECT_EQ(lista.modelo()->fila(1), (QStringList{"B", "Beta", "1,234.50", ".5", "1500", "05/03/2024", "A: Activa"}));
    EXPECT_EQ(lista.modelo()->data(lista.modelo()->index(2, 5)).toString(), QStringLiteral("31/12/2023"));
    otra = Resultado();
    EXPECT_EQ(lista.texto(3, 2), QStringLiteral("Gamma"));
}

TEST_F(LlenaLista, CondicionConValoresEnlazados)
{
    ListaRegistros lista;
    QList<ColumnaLista> copia;
    declara();
    Define_columnas(&lista);
    const QList<std::pair<Condicion, int>> casos = {
        {Condicion::igual(QStringLiteral("codigo"), QStringLiteral("B")), 1},
        {Condicion::igual(QStringLiteral("codigo"), QStringLiteral("B' OR 'x' = 'x")), 0},
        {Condicion::en(QStringLiteral("codigo"), {QStringLiteral("A"), QStringLiteral("C")}).y(Condicion::sql("estado = 'A'")), 1},
        {Condicion(), 3},
    };
    for (const auto& [condicion, filas] : casos) {
        declara();
        Llena_lista(&lista, QStringLiteral("prueba_lista"), condicion, copia);
        EXPECT_EQ(lista.cuenta(), filas);
    }
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(LlenaLista, FilaReleidaConOtrasSentenciasEnElMismoViaje)
{
    // A row read again with statements sent after its own: its cells replaced, their rows in their
    // destinations; when one of them fails the row stays as it was and no destination is opened.
    ListaRegistros lista;
    QList<ColumnaLista> copia;
    declara();
    Define_columnas(&lista);
    Llena_lista(&lista, QStringLiteral("prueba_lista"), QString(), copia);
    ASSERT_EQ(lista.cuenta(), 3);
    auto& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE prueba_lista SET nombre = 'Beta 2', saldo = 10 WHERE codigo = 'B'")));
    const Condicion beta = Condicion::igual(QStringLiteral("codigo"), QStringLiteral("B"));
    Resultado otra;
    declara();
    EXPECT_TRUE(Relee_fila_lista(&lista, 2, QStringLiteral("prueba_lista"), beta, copia,
                                 {{QStringLiteral("SELECT count(*) FROM prueba_lista WHERE estado = $1"), {QStringLiteral("A")}, &otra}}));
    EXPECT_EQ(lista.modelo()->fila(1), (QStringList{"B", "Beta 2", "10.00", ".5", "1500", "05/03/2024", "A: Activa"}));
    ASSERT_EQ(otra.filas(), 1);
    otra.primero();
    EXPECT_EQ(otra.texto(1), QStringLiteral("2"));
    EXPECT_EQ(Lista_compartida().cuenta, 0);
    EXPECT_TRUE(guion().mostrados.isEmpty());

    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE prueba_lista SET nombre = 'Beta 3' WHERE codigo = 'B'")));
    declara();
    EXPECT_FALSE(Relee_fila_lista(&lista, 2, QStringLiteral("prueba_lista"), beta, copia, {{QStringLiteral("SELECT 1 / 0"), {}, &otra}}));
    EXPECT_EQ(lista.texto(2, 2), QStringLiteral("Beta 2"));
    EXPECT_EQ(otra.filas(), 0);
    EXPECT_EQ(guion().mostrados.size(), 1);   // the reporter told the user
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE prueba_lista SET nombre = 'Beta', saldo = 1234.5 WHERE codigo = 'B'")));
}

} // namespace prueba_Llena_lista
