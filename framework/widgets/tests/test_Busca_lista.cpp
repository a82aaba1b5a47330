// The column search: operators on a table of cases, the dialog through the scripted responder,
// find next with its question at the end of the rows, and the clipboard text.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Busca_lista.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Menu_busqueda.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmBusqueda.h"

namespace prueba_Busca_lista {

namespace {

// Both texts are compared whole, so accents and the space at the end of the second one matter.
const QString NO_ENCONTRADO = QStringLiteral("No se encontro ningún registro que coincida con los criterios de búsqueda");
const QString AL_FINAL = QStringLiteral("Se llego al final de los registros. Desea iniciar nuevamente la búsqueda? ");

// Builds the criteria text as the search leaves it in the caller's variable: value, separator,
// operation and, for text columns, the case flag. For "ab", 1, 0 the parts are "ab", " 1" and "
// 0". A negative flag leaves out the last part, as a numeric search does.
QString Criterio(const QString& valor, int operacion, int mayusculas = -1)
{
    QString c = valor + SEPARADOR_CRITERIO + QLatin1Char(' ') + QString::number(operacion);
    if (mayusculas >= 0)
        c += SEPARADOR_CRITERIO + QLatin1Char(' ') + QString::number(mayusculas);
    return c;
}

// The user types a value, picks an operation and presses Buscar.
std::function<void(QDialog&)> Escribe(const QString& valor, int operacion, bool numerica, bool mayusculas = false)
{
    // Captures by value because the step runs later, when the dialog opens, and by then the
    // arguments of this call are gone.
    return [=](QDialog& d) {
        // The cast is not checked, so the step may be queued only before a call that opens the
        // search dialog.
        auto& b = static_cast<frmBusqueda&>(d);
        b.valor()->setText(valor);
        if (numerica)
            b.operacionNumero(operacion)->setChecked(true);
        else {
            b.operacionTexto(operacion)->setChecked(true);
            b.mayusculas()->setChecked(mayusculas);
        }
        b.botonBuscar()->trigger();
    };
}

// Gives each test the same list of four rows and three columns. Rows and columns are counted from
// 1 in the search calls, and a selected row of 0 means none.
class BusquedaPrueba : public PruebaSesion {
protected:
    ListaRegistros lista;
    QList<ColumnaLista> copia;

    void SetUp() override
    {
        PruebaSesion::SetUp();
        // Columns gather in a shared definition, so it is emptied first, filled, applied to the
        // list and then copied. The copy is what the searches receive.
        Limpia_columnas();
        Agrega_columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 5, 0);
        Agrega_columna(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 2000, 0, QStringLiteral("C"), 40, 0);
        Agrega_columna(QStringLiteral("SALDO"), QStringLiteral("Saldo"), 1500, 1, QStringLiteral("N"), 12, 2);
        Define_columnas(&lista);
        Copia_columnas(copia);
        lista.modelo()->ponFilas({
            {QStringLiteral("A1"), QStringLiteral("CABLE"), QStringLiteral("10.00")},
            {QStringLiteral("A2"), QStringLiteral("ABC"), QStringLiteral("1,500.00")},
            {QStringLiteral("A3"), QStringLiteral("AB"), QStringLiteral("5.00")},
            {QStringLiteral("A4"), QStringLiteral("Tubo"), QStringLiteral("-3.50")},
        });
    }
};

} // namespace

TEST(Coincidencias, TablaDeCasos)
{
    // The operation number depends on the kind of column. For text, 0 is equal and 1 is contains;
    // for numbers, 0 to 4 are <, <=, =, >= and >. That is why 0 appears in the table with two
    // meanings.
    struct Caso { QString celda; QString valor; int operacion; bool mayusculas; bool numerica; bool coincide; };
    const QList<Caso> casos = {
        {"CABLE", "ab", 1, false, false, true},     // contains, case ignored
        {"CABLE", "ab", 1, true, false, false},     // contains, case told apart
        {"ABC", "AB", 0, false, false, false},      // equal is whole
        {"AB", "ab", 0, false, false, true},
        {"AB", "ab", 0, true, false, false},
        {"ABC", "AB", 7, false, false, false},      // unknown operation never matches
        {"10.00", "5", 4, false, true, true},       // >
        {"1,500.00", "5", 4, false, true, true},    // read as 1500, not as 1
        {"1,500.00", "1500", 2, false, true, true},
        {"1,500.00", "1", 2, false, true, false},
        {"5.00", "5", 2, false, true, true},
        {"5.00", "5", 0, false, true, false},       // <
        {"5.00", "5", 1, false, true, true},        // <=
        {"4.99", "5", 0, false, true, true},
        {"5.01", "5", 3, false, true, true},        // >=
        {"-3.50", "0", 0, false, true, true},
        {"", "0", 2, false, true, true},            // no leading number reads as 0
        {"12abc", "12", 2, false, true, true},       // reading stops at the first other character
        {" 7 ", "7", 2, false, true, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Coincide_celda(c.celda, c.valor, c.operacion, c.mayusculas, c.numerica), c.coincide)
            << c.celda.toStdString() << " op " << c.operacion << " " << c.valor.toStdString();
}

TEST(Coincidencias, NumeroDeCelda)
{
    // Thousands commas are dropped, reading stops at the first character that does not fit, a
    // missing zero before the point is added, and a text without a number gives "0".
    EXPECT_EQ(Numero_celda(QStringLiteral("1,234.50")), QStringLiteral("1234.50"));
    EXPECT_EQ(Numero_celda(QStringLiteral(".5")), QStringLiteral("0.5"));
    EXPECT_EQ(Numero_celda(QStringLiteral("-.5x")), QStringLiteral("-0.5"));
    EXPECT_EQ(Numero_celda(QStringLiteral("abc")), QStringLiteral("0"));
}

TEST_F(BusquedaPrueba, NuevaBusquedaDeTextoSeleccionaLaPrimeraCoincidencia)
{
    // The number of the next row is kept by the caller between calls: a match on row 1 leaves 2,
    // and find next goes on from there.
    int columna = 2, siguiente = 1;
    QString criterios = QStringLiteral("viejo");
    // Steps are queued before the call, because the dialog is modal and the call returns only once
    // it has closed.
    guion().modales << Escribe(QStringLiteral("ab"), 1, false);
    Busca_lista(BUSQUEDA_NUEVA, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(criterios, Criterio(QStringLiteral("ab"), 1, 0));
    EXPECT_EQ(lista.seleccionada(), 1);    // CABLE
    EXPECT_EQ(siguiente, 2);
    EXPECT_EQ(Valores_en_pila(), 0);       // the stack is as it was

    // No step is queued here: find next reuses the criteria without opening the dialog.
    Busca_lista(BUSQUEDA_SIGUIENTE, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(lista.seleccionada(), 2);    // ABC
    Busca_lista(BUSQUEDA_SIGUIENTE, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(lista.seleccionada(), 3);    // AB
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(BusquedaPrueba, AlFinalPreguntaYVuelveAEmpezar)
{
    int columna = 2, siguiente = 1;
    // Equal with case told apart, so ABC on row 2 is passed over and AB on row 3 is the single
    // match. The next search starts on row 4, finds nothing and reaches the end.
    QString criterios = Criterio(QStringLiteral("AB"), 0, 1);
    Busca_lista(BUSQUEDA_SIGUIENTE, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(lista.seleccionada(), 3);
    EXPECT_EQ(siguiente, 4);

    guion().confirmaciones << RESPUESTA_SI;
    Busca_lista(BUSQUEDA_SIGUIENTE, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{AL_FINAL});
    EXPECT_EQ(lista.seleccionada(), 3);     // found again from the top

    guion().limpia();
    // Answering no clears the selection and sets the next row back to 1, so a later search starts
    // from the top.
    guion().confirmaciones << RESPUESTA_NO;
    Busca_lista(BUSQUEDA_SIGUIENTE, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(guion().textos(), QStringList{AL_FINAL});
    EXPECT_EQ(lista.seleccionada(), 0);
    EXPECT_EQ(siguiente, 1);
}

TEST_F(BusquedaPrueba, SinCoincidenciasAvisaYNoDejaFila)
{
    int columna = 2, siguiente = 1;
    QString criterios;
    // A row is selected beforehand so that the 0 checked below proves that a failed search clears
    // it.
    lista.selecciona(2);
    guion().modales << Escribe(QStringLiteral("zz"), 0, false);
    Busca_lista(BUSQUEDA_NUEVA, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{NO_ENCONTRADO});
    EXPECT_EQ(lista.seleccionada(), 0);
    EXPECT_EQ(siguiente, 1);
}

TEST_F(BusquedaPrueba, BusquedaNumericaLeeLosMiles)
{
    int columna = 3, siguiente = 1;
    QString criterios;
    // Operation 4 is greater than. Stopping at the comma would read 1,500.00 as 1 and find
    // nothing; read as 1500 it is the one value above 1000.
    guion().modales << Escribe(QStringLiteral("1000"), 4, true);
    Busca_lista(BUSQUEDA_NUEVA, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(criterios, Criterio(QStringLiteral("1000"), 4));
    EXPECT_EQ(lista.seleccionada(), 2);     // 1,500.00
}

TEST_F(BusquedaPrueba, CancelarDejaTodoComoEstaba)
{
    // Starts from values a fresh search would not leave, so a cancelled dialog that wrote any of
    // them back would be noticed.
    int columna = 2, siguiente = 3;
    QString criterios = Criterio(QStringLiteral("AB"), 0, 1);
    lista.selecciona(2);
    Busca_lista(BUSQUEDA_NUEVA, copia, &lista, columna, criterios, siguiente);  // no step: the dialog is closed
    EXPECT_EQ(criterios, Criterio(QStringLiteral("AB"), 0, 1));
    EXPECT_EQ(siguiente, 3);
    EXPECT_EQ(lista.seleccionada(), 2);
    EXPECT_EQ(Valores_en_pila(), 0);
}

TEST_F(BusquedaPrueba, ModificarCriteriosMuestraLosUltimos)
{
    int columna = 2, siguiente = 1;
    QString criterios = Criterio(QStringLiteral("ab"), 0, 1);
    QString valor;
    // Each flag starts as the opposite of what is expected, so the test fails if the step does not
    // run.
    bool igual = false, mayusculas = false, visibleTexto = false, visibleNumero = true;
    QString titulo;
    // Captures by reference, which is valid because the step runs inside the call below while
    // these variables are still alive.
    guion().modales << [&](QDialog& d) {
        auto& b = static_cast<frmBusqueda&>(d);
        valor = b.valor()->text();
        igual = b.operacionTexto(0)->isChecked();
        mayusculas = b.mayusculas()->isChecked();
        // isHidden() reads the group's own flag, so the answer does not depend on the dialog being
        // on screen already.
        visibleTexto = !b.findChild<QWidget*>(QStringLiteral("tpoBUSCA_C"))->isHidden();
        visibleNumero = !b.findChild<QWidget*>(QStringLiteral("tpoBUSCA_N"))->isHidden();
        titulo = b.windowTitle();
        b.botonCancelar()->trigger();
    };
    Busca_lista(BUSQUEDA_EDITA, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(valor, QStringLiteral("ab"));
    EXPECT_TRUE(igual);
    EXPECT_TRUE(mayusculas);
    EXPECT_TRUE(visibleTexto);
    EXPECT_FALSE(visibleNumero);
    EXPECT_EQ(titulo, QStringLiteral("Búsqueda sobre columna.: Nombre"));
}

TEST_F(BusquedaPrueba, EnterBuscaYEscapeCancela)
{
    int columna = 2, siguiente = 1;
    QString criterios;
    guion().modales << [](QDialog& d) {
        auto& b = static_cast<frmBusqueda&>(d);
        // No operation is chosen here, so this also fixes the defaults: the criteria checked at
        // the end hold operation 1, contains, with case ignored, and "tubo" finds Tubo on row 4.
        b.valor()->setText(QStringLiteral("tubo"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
        QApplication::sendEvent(b.valor(), &enter);
    };
    Busca_lista(BUSQUEDA_NUEVA, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(lista.seleccionada(), 4);

    guion().modales << [](QDialog& d) {
        auto& b = static_cast<frmBusqueda&>(d);
        b.valor()->setText(QStringLiteral("cable"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(b.valor(), &escape);
        EXPECT_FALSE(b.isVisible() && b.result() == QDialog::Accepted);
    };
    Busca_lista(BUSQUEDA_EDITA, copia, &lista, columna, criterios, siguiente);
    // Still the criteria of the first search: the "cable" typed before Escape was dropped.
    EXPECT_EQ(criterios, Criterio(QStringLiteral("tubo"), 1, 0));
    EXPECT_EQ(Valores_en_pila(), 0);
}

TEST_F(BusquedaPrueba, ElValorNumericoSoloTomaDigitos)
{
    int columna = 3, siguiente = 1;
    QString criterios;
    int largo = 0;
    QString tecleado;
    guion().modales << [&](QDialog& d) {
        auto& b = static_cast<frmBusqueda&>(d);
        largo = b.valor()->maxLength();
        for (const QChar c : QStringLiteral("1a,5.-2")) {
            QKeyEvent tecla(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, Qt::NoModifier,
                            QString(c));
            QApplication::sendEvent(b.valor(), &tecla);
        }
        tecleado = b.valor()->text();
        b.botonCancelar()->trigger();
    };
    Busca_lista(BUSQUEDA_NUEVA, copia, &lista, columna, criterios, siguiente);
    // Follows from the balance column's definition, 12 and 2, plus one more: 15 characters.
    EXPECT_EQ(largo, 12 + 2 + 1);
    EXPECT_EQ(tecleado, QStringLiteral("152"));
}

TEST_F(BusquedaPrueba, CopiaAlPortapapelesEnElOrdenVisible)
{
    // The user dragged the columns into the order 3, 1, 2.
    lista.horizontalHeader()->moveSection(2, 0);
    // Captions come first and columns are separated by tabs. The line break goes before each row,
    // so there is none after the last one.
    const QString esperado = QStringLiteral("Saldo\tCódigo\tNombre"
                                            "\r\n10.00\tA1\tCABLE"
                                            "\r\n1,500.00\tA2\tABC"
                                            "\r\n5.00\tA3\tAB"
                                            "\r\n-3.50\tA4\tTubo");
    EXPECT_EQ(Texto_lista(&lista), esperado);

    // With three columns the copy entry is 5. No dialog opens, and the selection, criteria and
    // next row stay as they were.
    int columna = 5, siguiente = 2;   // the copy entry: columns + 2
    QString criterios = QStringLiteral("x");
    lista.selecciona(3);
    Busca_lista(BUSQUEDA_NUEVA, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(QApplication::clipboard()->text(), esperado);
    EXPECT_EQ(lista.seleccionada(), 3);
    EXPECT_EQ(criterios, QStringLiteral("x"));
    EXPECT_EQ(siguiente, 2);
    // Find next with the search column still beyond the columns copies again.
    QApplication::clipboard()->clear();
    Busca_lista(BUSQUEDA_SIGUIENTE, copia, &lista, columna, criterios, siguiente);
    EXPECT_EQ(QApplication::clipboard()->text(), esperado);
}

TEST_F(BusquedaPrueba, ElMenuOfreceUnaEntradaPorColumna)
{
    QWidget ventana;
    Menu_busqueda menu(&lista, &copia, &ventana);
    menu.defineColumnas(copia);
    QStringList textos;
    for (QAction* a : menu.menu()->actions())
        if (a->isVisible() && !a->isSeparator())
            textos << a->text();
    EXPECT_EQ(textos.mid(0, 3), (QStringList{QStringLiteral("Buscar en.: Código"), QStringLiteral("Buscar en.: Nombre"),
                                             QStringLiteral("Buscar en.: Saldo")}));
    guion().modales << Escribe(QStringLiteral("tubo"), 0, false);
    // The menu takes the column number counted from 1 and runs the same dialog, so the queued step
    // answers it; "tubo" equals Tubo with case ignored.
    menu.nueva(2);
    EXPECT_TRUE(menu.hayCriterios());
    EXPECT_EQ(lista.seleccionada(), 4);
}

} // namespace prueba_Busca_lista
