/*
 * Checks how sub-codes turn into grid cells and back, and how unit and supplier lines are checked
 * and made into statements, which are compared as text and not run here. RejillaValores puts the
 * values of the last level across and the combinations of the earlier levels down, so a code
 * outside the lists has no cell. RejillaLibre has one line per sub-code, with typed text in the
 * free levels, and keeps lines whose value is no longer offered. In both, lee() loads the stored
 * sub-codes and subcodigos() gives back what should be saved.
 */
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Codigo_sugerido.h"
#include "Lineas_producto.h"
#include "Subcodigos.h"

namespace prueba_Rejillas_subcodigo {

namespace {
using Niveles = QList<NivelSubcodigo>;

// The levels below hold a kind, the code of a value list, a title and the value and description
// pairs. The V levels carry a list code (TAL, TEL), while C and L have none; L has no values
// either, because its text is typed.
const NivelSubcodigo TALLA{QStringLiteral("V"), QStringLiteral("TAL"), QStringLiteral("Talla"),
                           {{QStringLiteral("S"), QStringLiteral("Pequeña")}, {QStringLiteral("M"), QStringLiteral("Mediana")}}};
const NivelSubcodigo COLOR{QStringLiteral("C"), QString(), QStringLiteral("Color"),
                           {{QStringLiteral("AZ"), QStringLiteral("Azul")}, {QStringLiteral("RJ"), QStringLiteral("Rojo")}}};
const NivelSubcodigo TELA{QStringLiteral("V"), QStringLiteral("TEL"), QStringLiteral("Tela"),
                          {{QStringLiteral("AL"), QStringLiteral("Algodón")}, {QStringLiteral("PO"), QStringLiteral("Poliéster")}}};
const NivelSubcodigo LIBRE{QStringLiteral("L"), QString(), QStringLiteral("Libre"), {}};

Subcodigo S(const QStringList& niveles, const QString& estado = QStringLiteral("A")) { return Subcodigo{niveles, estado}; }

class RejillasSubcodigo : public PruebaSesion {};
} // namespace

// The suffix is advanced digit by digit as text, so a row of nines too long for a 64-bit integer
// still gets its successor. An empty suffix counts as 0, and results shorter than five digits are
// padded: 0009 gives 00010.
TEST_F(RejillasSubcodigo, SiguienteCodigoCuentaEnDigitos)
{
    const QList<std::tuple<QString, QString, QString>> casos = {
        {"AB", "", "AB00001"}, {"AB", "7", "AB00008"}, {"AB", "99999", "AB100000"},
        {"AB", "0009", "AB00010"}, {"", "12", "00013"}, {"AB", "999999999999999999999999", "AB1000000000000000000000000"}};
    for (const auto& [prefijo, sufijo, esperado] : casos)
        EXPECT_EQ(Siguiente_codigo(prefijo, sufijo), esperado) << sufijo.toStdString();
}

TEST_F(RejillasSubcodigo, UnNivelTieneUnaLinea)
{
    RejillaValores r(Niveles{COLOR});
    // With no earlier level to list downwards there is one row and no key column, and the level's
    // title goes to the corner.
    EXPECT_EQ(r.filas(), 1);
    EXPECT_EQ(r.columnasLlave(), 0);
    EXPECT_EQ(r.esquina(), QStringLiteral("Color -->"));
    EXPECT_EQ(r.columnasValor(), (QStringList{"AZ", "RJ"}));
    // The arguments are value column, row and state, with column and row from 0. State 1 comes
    // back as A.
    r.ponEstado(0, 0, 1);
    EXPECT_EQ(r.subcodigos(), QList<Subcodigo>{S({"AZ"})});
    // With one level the call names subcodigo_n1 alone; no argument is sent for levels the type
    // does not have.
    EXPECT_EQ(Sentencia_subcodigo(1, "E1", "P1", r.subcodigos().first(), 1, "740", "N"),
              QStringLiteral("CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'E1', codigo_producto => 'P1',"
                             " subcodigo_n1 => 'AZ', estado_subcodigo => 'A', codigo_barras => '740', codigo_barras_subcodigo => 'N')"));
}

TEST_F(RejillasSubcodigo, DosNivelesDelEjemplo)
{
    // Sizes go down and colours across: row 0 is S, row 1 is M, column 0 is AZ and column 1 is RJ.
    RejillaValores r(Niveles{TALLA, COLOR});
    EXPECT_EQ(r.titulosLlave(), QStringList{"Talla | Color -->"});
    ASSERT_EQ(r.filas(), 2);
    EXPECT_EQ(r.celdaLlave(0, 0), QStringLiteral("S:Pequeña"));
    EXPECT_EQ(r.celdaLlave(0, 1), QStringLiteral("M:Mediana"));
    r.lee({S({"S", "AZ"}), S({"M", "RJ"}, "I"), S({"M", "VE"}), S({"X", "AZ"})});   // the last two are not in the grid
    // An active sub-code reads as 1, an inactive one as 2 and an empty cell as 0.
    EXPECT_EQ(r.estado(0, 0), 1);
    EXPECT_EQ(r.estado(1, 1), 2);
    // Line 1 gets RJ ticked; line 2's RJ is emptied (its delete is the form's question).
    r.ponEstado(1, 0, 1);
    EXPECT_EQ(r.subcodigo(1, 1), S({"M", "RJ"}, "I"));
    r.ponEstado(1, 1, 0);
    // The list runs row by row. M.VE and X.AZ, read above, are not in it because this grid holds
    // nothing for values outside its lists.
    EXPECT_EQ(r.subcodigos(), (QList<Subcodigo>{S({"S", "AZ"}), S({"S", "RJ"})}));
}

TEST_F(RejillasSubcodigo, TresNivelesTomanLaLlaveDeArriba)
{
    RejillaValores r(Niveles{TALLA, COLOR, TELA});
    EXPECT_EQ(r.titulosLlave(), (QStringList{"Talla", "Color | Tela -->"}));
    // Two sizes by two colours make four rows; the fabrics are the columns.
    ASSERT_EQ(r.filas(), 4);
    const QList<QStringList> esperadas = {{"S:Pequeña", "AZ:Azul"}, {"", "RJ:Rojo"}, {"M:Mediana", "AZ:Azul"}, {"", "RJ:Rojo"}};
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(r.celdaLlave(c, f), esperadas.at(f).at(c)) << f << c;
    // The size is shown on the first row of its group and left blank below, so the key of a row is
    // taken from the nearest filled cell above it: row 1 gives S, row 3 gives M.
    EXPECT_EQ(r.LlaveCol(0, 1), QStringLiteral("S"));
    EXPECT_EQ(r.LlaveCol(0, 3), QStringLiteral("M"));
    // Column 1 is PO and row 1 is S with RJ, hence S.RJ.PO. The joined form SRJPO is the code; the
    // dotted one is for messages.
    r.ponEstado(1, 1, 1);
    EXPECT_EQ(r.subcodigos(), QList<Subcodigo>{S({"S", "RJ", "PO"})});
    EXPECT_EQ(Une_subcodigo(r.subcodigos().first().niveles), QStringLiteral("SRJPO"));
    EXPECT_EQ(Nombre_subcodigo(r.subcodigos().first().niveles), QStringLiteral("S.RJ.PO"));
}

TEST_F(RejillasSubcodigo, LibreConColorInactivoEnMedioYAlFinal)
{
    RejillaLibre r(Niveles{LIBRE, COLOR});
    EXPECT_EQ(r.titulos(), (QStringList{"Libre", "Color", "Estado"}));
    // NE and BL are colours no longer offered; R is not RJ.
    r.lee({S({"L002", "NE"}), S({"L001", "RJ"}), S({"L003", "AZ"}, "I"), S({"L009", "BL"}), S({"L004", "R"})});
    // Five sub-codes read plus one blank line to type in. The lines are in order of code, though
    // they were given out of order.
    ASSERT_EQ(r.lineas.size(), 6);
    EXPECT_EQ(r.lineas.at(0).celdas, (QStringList{"L001", "RJ: Rojo"}));
    EXPECT_FALSE(r.lineas.at(0).retenida);
    EXPECT_EQ(r.lineas.at(1).celdas, (QStringList{"L002", "NE"}));
    // NE has no entry in the colour list, so the cell keeps the bare code and the line is marked
    // as retained instead of being dropped.
    EXPECT_TRUE(r.lineas.at(1).retenida);
    EXPECT_EQ(r.lineas.at(1).estado, QStringLiteral("A: Activo"));
    EXPECT_EQ(r.lineas.at(2).celdas, (QStringList{"L003", "AZ: Azul"}));
    EXPECT_EQ(r.lineas.at(2).estado, QStringLiteral("I: Inactivo"));
    EXPECT_TRUE(r.lineas.at(3).retenida);   // R matches no item exactly
    EXPECT_EQ(r.lineas.at(4).celdas, (QStringList{"L009", "BL"}));
    EXPECT_TRUE(r.lineas.at(5).celdas.join(QString()).isEmpty());
    QString error;
    // Retained lines are sent again unchanged and the save goes on.
    EXPECT_EQ(r.subcodigos(&error),
              (QList<Subcodigo>{S({"L001", "RJ"}), S({"L002", "NE"}), S({"L003", "AZ"}, "I"), S({"L004", "R"}), S({"L009", "BL"})}));
    EXPECT_EQ(error, QString());
}

TEST_F(RejillasSubcodigo, LibreRefusaCeldaVaciaYCodigosQueSeJuntan)
{
    RejillaLibre r(Niveles{LIBRE, LIBRE});
    // The second line has its two values but no state. Its first value holds a colon, used again
    // further down.
    r.lineas = {{{"M", "RJ"}, "A: Activo"}, {{"A:B", "X"}, ""}};
    QString error;
    int fila = -1, columna = -1;
    // On an error the list is empty and the position is reported from 0: row 1, and column 2,
    // which is the state after the two level columns.
    EXPECT_TRUE(r.subcodigos(&error, &fila, &columna).isEmpty());
    EXPECT_EQ(error, QStringLiteral("No puede dejar de ingresar valor en: ESTADO"));
    EXPECT_EQ(fila, 1);
    EXPECT_EQ(columna, 2);
    // M + RJ and MR + J both join to MRJ. The stored code is the joined text, so the two lines
    // would collide although their cells differ.
    r.lineas[1] = {{"MR", "J"}, "A: Activo"};
    EXPECT_TRUE(r.subcodigos(&error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Los subcódigos M.RJ y MR.J tienen el mismo código (MRJ); cambie uno de ellos"));
    // A free code keeps its colon: only list cells are cut.
    r.lineas[1] = {{"A:B", "J"}, "I: Inactivo"};
    EXPECT_EQ(r.subcodigos(&error).last(), S({"A:B", "J"}, "I"));
}

TEST_F(RejillasSubcodigo, Unidades)
{
    // The description holds a colon on purpose: it must reach the statement whole, not be cut like
    // the text of a list cell.
    auto U = [](QString codigo, QString factor, QString uso) {
        return LineaUM{codigo, QStringLiteral("Caja: 12 u."), QString(), factor, QStringLiteral("A"), uso};
    };
    Celda_error celda;
    // The factor is judged by value, so 0.000 counts as zero.
    EXPECT_EQ(Valida_unidades({U("UNI", "1", "FACT "), U("CAJ", "0.000", "     ")}, &celda),
              QStringLiteral("Ingrese un valor mayor a CERO (0)"));
    EXPECT_EQ(celda.fila, 1);
    EXPECT_EQ(Valida_unidades({U("UNI", "1", "FACT "), U("CAJ", "12", "FACT ")}, &celda),
              QStringLiteral("La función \"Todas las transacciones de facturación\" está asignada a las unidades UNI y CAJ;"
                             " cada función puede tener una sola unidad por omisión"));
    // Five blanks mean no use, so two lines with them do not clash, and a wholly empty line is not
    // checked.
    EXPECT_EQ(Valida_unidades({U("UNI", "1", "     "), U("CAJ", "12", "     "), LineaUM{}}), QString());
    LineaUM sinEstado = U("DOC", "12", "");
    sinEstado.estado.clear();
    EXPECT_EQ(Valida_unidades({sinEstado}), QStringLiteral("No puede dejar de ingresar valor en: ESTADO"));
    // The five-blank use stores no use row; a description keeps its colon.
    const QStringList s = Sentencias_unidades("E1", "P1", {U("UNI", "1", "     "), U("CAJ", "12", "INVC ")});
    // One statement for each of the two units and one for the use of CAJ. The use comes last,
    // after the unit it refers to.
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s.at(0).contains(QStringLiteral("'Caja: 12 u.'")));
    EXPECT_TRUE(s.at(2).endsWith(QStringLiteral("Values ('E1', 'P1', 'CAJ', 'INVC ')")));
}

TEST_F(RejillasSubcodigo, ProveedoresSeComparanComoNumeros)
{
    EXPECT_TRUE(Mismo_proveedor("007", "7"));
    EXPECT_FALSE(Mismo_proveedor("17", "7"));
    ColumnaProveedor p{"7"};
    p.tipoTiempo = "D";
    p.relacion = "1";
    Celda_error celda;
    // The 7 in the message is the supplier's code; fila 7 is the row of the delivery time, left
    // unset here.
    EXPECT_EQ(Valida_proveedores({p}, &celda), QStringLiteral("No puede dejar de ingresar valor en: 7"));
    EXPECT_EQ(celda.fila, 7);
    // A supplier marked for deletion is not checked for missing fields, gives a delete statement
    // and is left out of the statements that save.
    p.eliminar = true;
    EXPECT_EQ(Valida_proveedores({p}), QString());
    EXPECT_EQ(Sentencias_elimina_proveedores(3, "E1", "P1", {p}).size(), 1);
    EXPECT_TRUE(Sentencias_proveedores("E1", "P1", {p}).isEmpty());
}

} // namespace prueba_Rejillas_subcodigo
