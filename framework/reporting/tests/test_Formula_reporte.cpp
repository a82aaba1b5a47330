// The report's formula language: selection formulas to SQL conditions, and literal values.
#include <gtest/gtest.h>

#include "Formula_reporte.h"
#include "Impresion_prueba.h"

namespace prueba_Formula_reporte {


namespace {

// One accepted formula with the exact SQL text and the bound values expected from it, in marker
// order.
struct CasoSeleccion {
    const char* formula;
    const char* sql;
    QStringList valores;   // bound values, Null as "<null>"
};

// Writes an invalid variant as "<null>", so a bound Null cannot pass for a bound empty text.
QStringList Textos(const QList<QVariant>& valores)
{
    QStringList salida;
    for (const QVariant& v : valores)
        salida << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
    return salida;
}

// Pins the SQL to the character, parentheses and casts included; a harmless change in how the
// translator writes its output also fails here.
TEST(Formula_reporte, SeleccionesQueSeTraducen)
{
    // Literals leave the SQL text and become markers, while names are lower-cased and quoted. Not
    // binds tighter than And, and And tighter than Or. Equality with Null turns into IS NULL and
    // binds nothing, but >= Null does bind a Null. The whole number 4711 goes without a cast,
    // whereas 1234567890, decimals and numbers in a list get ::numeric. A quoted '03/01/2024'
    // remains plain text, not a date.
    const QList<CasoSeleccion> casos = {
        {"", "TRUE", {}},
        {"{GN_EMPRESA.CODIGO_EMPRESA} = 'EMP01'", "(\"gn_empresa\".\"codigo_empresa\" = $1)", {"EMP01"}},
        {"{FA_RESUMENDIA_PR.CODIGO_EMPRESA}        = 'EMP01' And {FA_RESUMENDIA_PR.FECHA_RESUMEN} >= Date(2024,3,1)",
         "((\"fa_resumendia_pr\".\"codigo_empresa\" = $1) AND (\"fa_resumendia_pr\".\"fecha_resumen\" >= $2::date))",
         {"EMP01", "2024-03-01"}},
        {"{TMP_HOJA_CTRL_ENC.FECHA_VENTA}     = DateTime (2024,3,5)",
         "(\"tmp_hoja_ctrl_enc\".\"fecha_venta\" = $1::timestamp)", {"2024-03-05 00:00:00"}},
        {"{T.F} <= DateTime(2024,3,31,23,59,59)", "(\"t\".\"f\" <= $1::timestamp)", {"2024-03-31 23:59:59"}},
        {"{RPT_IN_KARDEX.PROCESO_ID} = 4711", "(\"rpt_in_kardex\".\"proceso_id\" = $1)", {"4711"}},
        {"{T.A} = 1234567890", "(\"t\".\"a\" = $1::numeric)", {"1234567890"}},
        {"{T.A} <> -2.50 and {T.B} < .5", "((\"t\".\"a\" <> $1::numeric) AND (\"t\".\"b\" < $2::numeric))", {"-2.50", "0.5"}},
        {"Not {T.A} = 1 Or {T.B} = 2 And {T.C} = 3",
         "((NOT (\"t\".\"a\" = $1)) OR ((\"t\".\"b\" = $2) AND (\"t\".\"c\" = $3)))", {"1", "2", "3"}},
        {"({T.A} = 1 Or {T.B} = 2) And {T.C} = 3",
         "(((\"t\".\"a\" = $1) OR (\"t\".\"b\" = $2)) AND (\"t\".\"c\" = $3))", {"1", "2", "3"}},
        {"{T.A} In ['x', \"y\", 'O''Brien']", "(\"t\".\"a\" IN ($1, $2, $3))", {"x", "y", "O'Brien"}},
        {"{T.A} in (1, 2)", "(\"t\".\"a\" IN ($1::numeric, $2::numeric))", {"1", "2"}},
        {"{T.A} = Null", "(\"t\".\"a\" IS NULL)", {}},
        {"Null <> {T.A}", "(\"t\".\"a\" IS NOT NULL)", {}},
        {"{T.A} >= Null", "(\"t\".\"a\" >= $1)", {"<null>"}},
        {"{T.A} = ''", "(\"t\".\"a\" = $1)", {""}},
        {"{T.A} = True", "(\"t\".\"a\" = $1::boolean)", {"true"}},
        {"{t.a} = {T.B}", "(\"t\".\"a\" = \"t\".\"b\")", {}},
        {"{T.A} = '03/01/2024'", "(\"t\".\"a\" = $1)", {"03/01/2024"}},
    };
    for (const CasoSeleccion& c : casos) {
        CondicionSQL condicion;
        QString error;
        // An assertion, because the comparisons below mean nothing without a translated condition;
        // the first formula refused ends the test, and the later cases do not run.
        ASSERT_TRUE(Formula_reporte::traduceSeleccion(QString::fromUtf8(c.formula), 1, condicion, error))
            << c.formula << ": " << error.toStdString();
        EXPECT_EQ(condicion.texto, QString::fromUtf8(c.sql)) << c.formula;
        EXPECT_EQ(Textos(condicion.valores), c.valores) << c.formula;
    }
}

// A condition can be appended to a statement that already uses some markers: the caller gives the
// first free number.
TEST(Formula_reporte, LasMarcasEmpiezanDondeSeIndicaYSeAnotanLosCampos)
{
    CondicionSQL condicion;
    QString error;
    // Starting at 4, the three values take $4, $5 and $6. The second {A.X} gets a marker of its
    // own, yet the field is noted once, in order of first appearance and in upper case, even for
    // {b.y}.
    ASSERT_TRUE(Formula_reporte::traduceSeleccion(QStringLiteral("{A.X} = 1 And {b.y} = 2 Or {A.X} = 3"), 4, condicion, error));
    EXPECT_EQ(condicion.texto, QStringLiteral("(((\"a\".\"x\" = $4) AND (\"b\".\"y\" = $5)) OR (\"a\".\"x\" = $6))"));
    EXPECT_EQ(condicion.campos, (QList<QPair<QString, QString>>{{QStringLiteral("A"), QStringLiteral("X")},
                                                                {QStringLiteral("B"), QStringLiteral("Y")}}));
}

// Each refusal must give its own reason, so that a formula turned down for the wrong cause is
// noticed too.
TEST(Formula_reporte, SeleccionesRechazadas)
{
    // Pairs of a formula and a fragment of the expected message. The dates are checked against the
    // calendar: 2024 is a leap year, but 30 February still does not exist. DateTime takes three
    // numbers or six, so four are refused, and so is hour 25. Text left over after a complete
    // condition is an error, not ignored.
    const QList<QPair<const char*, const char*>> casos = {
        {"{T.A} =", "se esperaba un campo"},
        {"{T.A = 'x'", "campo mal escrito"},
        {"{T.A.B} = 1", "campo mal escrito"},
        {"{\"T\".A} = 1", "campo mal escrito"},
        {"{T.A} = 'abc", "texto sin cerrar"},
        {"{T.A} 'x'", "operador de comparación"},
        {"{T.A} = x", "se esperaba un campo"},
        {"{T.A} = 1; DROP TABLE t", "carácter no admitido"},
        {"{T.A} = 1 -- comentario", "sobra texto"},
        {"({T.A} = 1", "falta ')'"},
        {"{T.A} In [1, 2", "falta ']'"},
        {"{T.A} In 1", "lista de valores"},
        {"{T.A} = Date(2024,2,30)", "fecha u hora no válida"},
        {"{T.A} = Date(2024,3)", "Date lleva 3 números"},
        {"{T.A} = DateTime(2024,3,1,10)", "DateTime lleva 3 o 6"},
        {"{T.A} = DateTime(2024,3,1,25,0,0)", "fecha u hora no válida"},
        {"{T.A} = Date(2024.5,3,1)", "número entero"},
        {"{T.A} = 1 And", "se esperaba un campo"},
        {"{T.A} = 1 {T.B} = 2", "sobra texto"},
        {"{T.A} = 12abc", "número mal escrito"},
        {"{T.A} == 1", "se esperaba un campo"},
        // Digits of other scripts are not numbers of the formula; they must end the reading.
        {"{T.A} = \u0663", "carácter no admitido"},
        {"{T.A} = .\u0663", "carácter no admitido"},
    };
    for (const auto& [formula, motivo] : casos) {
        CondicionSQL condicion;
        QString error;
        EXPECT_FALSE(Formula_reporte::traduceSeleccion(QString::fromUtf8(formula), 1, condicion, error)) << formula;
        EXPECT_TRUE(error.contains(QString::fromUtf8(motivo))) << formula << " -> " << error.toStdString();
        // A refusal leaves no half-built SQL behind, even when the fault comes after a condition
        // already read, as in "{T.A} = 1 And".
        EXPECT_TRUE(condicion.texto.isEmpty()) << formula;
    }
}

// Nesting has a fixed limit, so no formula can exhaust the reader's stack.
TEST(Formula_reporte, AnidamientoConLimite)
{
    const QString condicion = QStringLiteral("{T.A} = 1");
    struct Caso {
        QString formula;
        bool aceptada;
    };
    // Parentheses and Not share one count: 50 of each make 100 and pass, while 101 of either alone
    // fail. The 10000 open parentheses without a condition must report the depth, not the missing
    // text, which shows that reading stops at the limit.
    const QList<Caso> casos = {
        {QString(100, u'(') + condicion + QString(100, u')'), true},
        {QStringLiteral("Not ").repeated(50) + QString(50, u'(') + condicion + QString(50, u')'), true},
        {QString(101, u'(') + condicion + QString(101, u')'), false},
        {QStringLiteral("Not ").repeated(101) + condicion, false},
        {QString(10000, u'('), false},
        {QString(10000, u'(') + condicion + QString(10000, u')'), false},
        {QStringLiteral("Not (").repeated(10000) + condicion, false},
    };
    for (const Caso& c : casos) {
        CondicionSQL salida;
        QString error;
        // Only the first 60 characters go into the message, since the longest formulas run to tens
        // of thousands.
        EXPECT_EQ(Formula_reporte::traduceSeleccion(c.formula, 1, salida, error), c.aceptada) << c.formula.left(60).toStdString();
        if (!c.aceptada)
            EXPECT_TRUE(error.contains(QStringLiteral("la fórmula anida más de 100 niveles"))) << error.toStdString();
    }
}

// Follows a "NAME=value" entry through to the query parameter it yields, and then checks entries
// that must be refused.
TEST(Formula_reporte, ValoresDeFormula)
{
    using T = ValorReporte::Tipo;
    struct Caso {
        const char* entrada;
        const char* nombre;
        T tipo;
        const char* parametro;  // "<null>" for none
    };
    // Nothing after the equals sign is Vacio and the word Null is Nulo: different types, though
    // both yield no parameter. A quoted empty text is a real value. Names keep their case and lose
    // leading blanks, numbers keep their decimals as written (2.00), and a DateTime of three
    // numbers means midnight.
    const QList<Caso> casos = {
        {"FEC_REP=", "FEC_REP", T::Vacio, "<null>"},
        {"FEC_REP=DateTime (2024,3,5)", "FEC_REP", T::FechaHora, "2024-03-05 00:00:00"},
        {"_fechai=DateTime(2024,3,1,00,00,00)", "_fechai", T::FechaHora, "2024-03-01 00:00:00"},
        {"_fechaf=DateTime(2024,3,31,23,59,59)", "_fechaf", T::FechaHora, "2024-03-31 23:59:59"},
        {"FINI=Date(2024,3,1)", "FINI", T::Fecha, "2024-03-01"},
        {"HOJAS='15 - 18'", "HOJAS", T::Texto, "15 - 18"},
        {"HOJAS=''", "HOJAS", T::Texto, ""},
        {"_EMPRESA='EMP01'", "_EMPRESA", T::Texto, "EMP01"},
        {"_COMISION=2.00", "_COMISION", T::Numero, "2.00"},
        {"_COMISION=Null", "_COMISION", T::Nulo, "<null>"},
        {"_num_docto=-15", "_num_docto", T::Numero, "-15"},
        {"_Compara=True", "_Compara", T::Logico, "true"},
        {"SUPRIME_COSTO=False", "SUPRIME_COSTO", T::Logico, "false"},
        {"_Inluye_NA=1", "_Inluye_NA", T::Numero, "1"},
        {"  SUC_INI = '00001: Centro'", "SUC_INI", T::Texto, "00001: Centro"},
    };
    for (const Caso& c : casos) {
        QString nombre, error;
        ValorReporte valor;
        ASSERT_TRUE(Formula_reporte::leeAsignacion(QString::fromUtf8(c.entrada), nombre, valor, error)) << c.entrada << error.toStdString();
        EXPECT_EQ(nombre, QString::fromUtf8(c.nombre)) << c.entrada;
        EXPECT_EQ(valor.tipo, c.tipo) << c.entrada;
        const QVariant p = valor.parametro();
        // Vacio and Nulo both give an invalid variant, written "<null>" here to tell it from the
        // empty text of HOJAS=''.
        EXPECT_EQ(p.isValid() ? p.toString() : QStringLiteral("<null>"), QString::fromUtf8(c.parametro)) << c.entrada;
    }
    // Refused in turn: no equals sign, no name, two literals, an unquoted word, month 13, a field
    // and an expression. An entry takes a single literal, never a formula to be evaluated.
    for (const char* malo : {"SIN_IGUAL", "=1", "A='x' 'y'", "A=abc", "A=Date(2024,13,1)", "A={T.C}", "A=1 And 2"}) {
        QString nombre, error;
        ValorReporte valor;
        EXPECT_FALSE(Formula_reporte::leeAsignacion(QString::fromUtf8(malo), nombre, valor, error)) << malo;
        // Only the presence of a reason is required, so the wording may change freely.
        EXPECT_FALSE(error.isEmpty()) << malo;
    }
}

} // namespace

} // namespace prueba_Formula_reporte
