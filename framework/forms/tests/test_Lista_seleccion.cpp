// The pick-list template with a member built from its declarations only: the stack protocol,
// accept and cancel by buttons and keys, its header-click order and search state kept between
// openings, the company test and the caller's condition.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QItemSelectionModel>
#include <gtest/gtest.h>
#include <functional>

#include "BaseDatosPrueba.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Literales_SQL.h"
#include "Mensajes.h"
#include "Manejo_Listas.h"
#include "Menu_busqueda.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmBusqueda.h"

#include <QLineEdit>
#include <QRadioButton>

namespace prueba_Lista_seleccion {

namespace {

// Expected wording both when a filled list has no row chosen and when a list has no rows at all.
// The tests compare the whole text, so a change of wording in the template breaks them.
const QString SIN_REGISTROS = QStringLiteral("Se detectó que no existen registros para seleccionar");


// A member: its caption, tooltip, columns, tables, condition and keys; nothing else.
class lisPRUEBA : public Lista_seleccion {
public:
    // The values go by position: title, tooltip, table, company column, condition, columns, and
    // the columns handed back on Accept. "1;3;" counts from 1, so the code and the balance go on
    // the stack. The balance column ends in "N", 12, 2, and a stored 1500 is returned as the text
    // "1,500.00".
    lisPRUEBA()
        : Lista_seleccion(QStringLiteral("lisPRUEBA"),
                          {QStringLiteral("Lista de pruebas"), QStringLiteral("Seleccionar la prueba"),
                           QStringLiteral("prueba_lista"), QStringLiteral("CODIGO_EMPRESA"),
                           Condicion::sql("ESTADO = 'A'"),
                           {{QStringLiteral("RTrim(CODIGO)"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 5, 0},
                            {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 3360, 0, QStringLiteral("C"), 40, 0},
                            {QStringLiteral("SALDO"), QStringLiteral("Saldo"), 1500, 1, QStringLiteral("N"), 12, 2}},
                           QStringLiteral("1;3;")})
    {
    }
};

// A member that takes a code from the stack and lists only that row, with the code in its caption.
class lisUNO : public Lista_seleccion {
public:
    // Leaves out the tooltip and the fixed condition, because the filter is set in tomaArgumentos
    // at each opening. The list of columns to hand back is left out as well.
    lisUNO()
        : Lista_seleccion(QStringLiteral("lisUNO"),
                          {QStringLiteral("Lista de uno: "), QString(), QStringLiteral("prueba_lista"),
                           QStringLiteral("CODIGO_EMPRESA"), Condicion(),
                           {{QStringLiteral("RTrim(CODIGO)"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 5, 0}}})
    {
    }
    // Written by tomaArgumentos and read by textoTitulo and alActivar, so the argument has to be
    // taken before either of them runs.
    QString codigo;

protected:
    // Takes exactly one value off the stack, so the caller must push one before muestra. Because
    // it is removed here, the closing flag is the sole value left after a cancel.
    void tomaArgumentos() override
    {
        codigo = Texto_de(Saca_valor());
        condicionLlamador = Condicion::igual(QStringLiteral("CODIGO"), codigo);
    }
    // Goes between the fixed title and the class name in the caption.
    QString textoTitulo() const override { return codigo; }
    // Returning false stops the opening before the dialog turns modal. The trim makes a code of
    // blanks count as missing, not just an empty one.
    bool alActivar() override
    {
        if (!codigo.trimmed().isEmpty())
            return true;
        Mensaje_error(QStringLiteral("No ha enviado el código"));
        return false;
    }
};

// The same object that muestra opens, which lets a test read the order state after the list has
// closed.
lisPRUEBA& Lista()
{
    return Lista_seleccion::instancia<lisPRUEBA>();
}

// Rows and columns count from 1, and column 1 holds the code in each list of these tests. An empty
// list gives an empty result.
QStringList Codigos(const Lista_seleccion& l)
{
    QStringList codigos;
    for (int f = 1; f <= l.lista()->cuenta(); ++f)
        codigos << l.lista()->texto(f, 1);
    return codigos;
}

// sendEvent delivers the key before it returns, so a test can check the effect on the next line.
// It also leaves the event with the caller, which is why a local variable will do.
void Tecla(QWidget* destino, int tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent evento(QEvent::KeyPress, tecla, m);
    QApplication::sendEvent(destino, &evento);
}

class ListaSeleccion : public PruebaBD {
protected:
    // Supplies the working company to the lists. Each test gets a new fixture, so the company
    // changed in one test does not reach the next.
    ServiciosPrueba ventana;

    // Runs once for the suite. The tests share this table and just read it, so one that wrote to
    // it would change the rows the others expect.
    static void SetUpTestSuite()
    {
        // The codes go in as B, A, C so that a sorted result cannot come from the order of
        // insertion. Row X is inactive and tests the fixed condition, while row Z belongs to E2
        // and tests the company filter.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_lista (
    codigo_empresa char(5) NOT NULL,
    codigo char(5) NOT NULL,
    nombre varchar(40) NOT NULL,
    saldo numeric(19,4),
    estado char(1) NOT NULL DEFAULT 'A',
    PRIMARY KEY (codigo_empresa, codigo));
INSERT INTO prueba_lista VALUES
    ('E1', 'B', 'Beta', 1500, 'A'), ('E1', 'A', 'Alfa', 10, 'A'), ('E1', 'C', 'Gamma', 5, 'A'),
    ('E1', 'X', 'Inactiva', 1, 'I'), ('E2', 'Z', 'Otra empresa', 2, 'A');
)SQL"));
    }

    // The pointer must be set again for each test, because the window it refers to is a member of
    // the fixture and dies with it.
    void SetUp() override
    {
        PruebaBD::SetUp();
        formaPrincipal() = &ventana;
    }
};

} // namespace

TEST_F(ListaSeleccion, AceptarApilaLasLlavesYLuegoElIndicador)
{
    QStringList vistas;
    QString titulo, ayuda;
    // The answer is queued before muestra is called, since muestra does not return until the
    // dialog closes. The captured locals are filled while it is open and compared afterwards.
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        vistas = Codigos(l);
        titulo = l.windowTitle();
        ayuda = l.botonAceptar()->toolTip();
        // Row 2 in code order is B, whose balance of 1500 is the other value handed back.
        l.lista()->selecciona(2);
        l.botonAceptar()->trigger();
    };
    // Lies under what the list pushes, to show that the list leaves the caller's own values alone.
    Apila_valor(QStringLiteral("del llamador"));
    Lista_seleccion::muestra<lisPRUEBA>();
    EXPECT_EQ(vistas, (QStringList{"A", "B", "C"}));      // its company, active, ordered by code
    EXPECT_EQ(titulo, QStringLiteral("Lista de pruebas  (lisPRUEBA)"));
    EXPECT_EQ(ayuda, QStringLiteral("Seleccionar la prueba"));
    // One value of the caller, two key columns and the flag. They come off in reverse: flag,
    // column 3, column 1, caller's value.
    ASSERT_EQ(Valores_en_pila(), 4);
    EXPECT_TRUE(Saca_valor().toBool());
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("1,500.00"));   // column 3, pushed last
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("B"));          // column 1
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("del llamador"));
}

TEST_F(ListaSeleccion, CancelarEscapeYCierreDejanSoloFalso)
{
    // Each entry is one way to leave without accepting, and the loop runs the same checks on every
    // one of them.
    const QList<std::function<void(QDialog&)>> salidas = {
        [](QDialog& d) { static_cast<Lista_seleccion&>(d).botonCancelar()->trigger(); },
        [](QDialog& d) { Tecla(static_cast<Lista_seleccion&>(d).lista(), Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
        [](QDialog&) {},   // left open: the responder closes it as the close box would
    };
    for (const auto& salida : salidas) {
        guion().modales << [&](QDialog& d) {
            // A row is chosen first, so a path that pushed its keys before cancelling would leave
            // more than one value on the stack.
            static_cast<Lista_seleccion&>(d).lista()->selecciona(1);
            salida(d);
        };
        Lista_seleccion::muestra<lisPRUEBA>();
        ASSERT_EQ(Valores_en_pila(), 1);
        EXPECT_FALSE(Saca_valor().toBool());
    }
}

TEST_F(ListaSeleccion, SinFilaElegidaAvisaYSigueAbierta)
{
    bool abierta = false;
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        // With rows present but none chosen, the button and the double click must both refuse,
        // which accounts for the two equal messages expected below.
        l.lista()->deselecciona();
        l.botonAceptar()->trigger();
        emit l.lista()->dobleClick();
        // A rejected QDialog also has result 0, so the empty stack is checked together with it: a
        // list that has closed leaves its flag there.
        abierta = l.result() == 0 && Valores_en_pila() == 0;
        l.botonCancelar()->trigger();
    };
    Lista_seleccion::muestra<lisPRUEBA>();
    EXPECT_TRUE(abierta);
    EXPECT_EQ(guion().textos(TipoMensaje::Error), (QStringList{SIN_REGISTROS, SIN_REGISTROS}));
    ASSERT_EQ(Valores_en_pila(), 1);
    EXPECT_FALSE(Saca_valor().toBool());
}

// Opened from a window without modes, Enter accepts (a consulting form's list: FormaCatalogo).
TEST_F(ListaSeleccion, EnterAcepta)
{
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        l.lista()->selecciona(1);
        // Key_Enter with the keypad modifier is the key of the numeric pad. The main Return key is
        // pressed in EnterSinFilaElegidaTomaLaPrimera.
        Tecla(l.lista(), Qt::Key_Enter, Qt::KeypadModifier);
    };
    Lista_seleccion::muestra<lisPRUEBA>();
    ASSERT_EQ(Valores_en_pila(), 3);
    EXPECT_TRUE(Saca_valor().toBool());
    // Drops the balance of row A, so that the next value is its code.
    Saca_valor();
    EXPECT_EQ(Saca_valor().toString(), QStringLiteral("A"));
}

// The state lives in the shared instance: the first opening leaves an order and a search behind,
// and the second one starts from them. The code order of the rows, however, is built again at each
// opening.
TEST_F(ListaSeleccion, OrdenYBusquedaSeConservanEntreAperturas)
{
    QStringList primera, segunda, tercera;
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        emit l.lista()->columnClick(2);                  // first click of the run: descending
        primera = Codigos(l);
        // Placed at the head of the queue because the search dialog opens inside this answer and
        // must be the next one served.
        guion().modales.prepend([](QDialog& b) {
            auto& f = static_cast<frmBusqueda&>(b);
            f.valor()->setText(QStringLiteral("a"));
            f.operacionTexto(1)->setChecked(true);
            f.botonBuscar()->trigger();
        });
        l.busqueda()->nueva(2);                          // "Nombre" contains "a": Gamma first
        l.botonCancelar()->trigger();
    };
    Lista_seleccion::muestra<lisPRUEBA>();
    EXPECT_EQ(primera, (QStringList{"C", "B", "A"}));
    EXPECT_EQ(Lista().estadoOrden(), QStringLiteral("2D"));
    // Takes off the flag of the cancelled opening so it does not pile up under the next one.
    Saca_valor();

    int seleccionada = 0;
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        segunda = Codigos(l);                            // a new opening fills by column 1 again
        // No search dialog is scripted here: F3 reuses column 2 and the text "a". Alfa, Beta and
        // Gamma all contain it, and the search stops at row 2, Beta.
        Tecla(l.lista(), Qt::Key_F3);                    // the earlier search goes on at once
        seleccionada = l.lista()->seleccionada();
        emit l.lista()->columnClick(2);                  // the stored state: now ascending
        tercera = Codigos(l);
        l.botonCancelar()->trigger();
    };
    Lista_seleccion::muestra<lisPRUEBA>();
    Saca_valor();
    EXPECT_EQ(segunda, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(seleccionada, 2);                          // the next match after the first one
    EXPECT_EQ(tercera, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Lista().estadoOrden(), QStringLiteral("2A"));
    EXPECT_EQ(Orden_lista(), QStringLiteral("2 Asc"));   // left as the list set it
    // The list is closed by now, but the instance and its order state still answer the click.
    emit Lista().lista()->columnClick(3);                // another column starts ascending
    EXPECT_EQ(Lista().estadoOrden(), QStringLiteral("3A"));
}

TEST_F(ListaSeleccion, ElMenuDeBusquedaCuelgaDeLaLista)
{
    QStringList entradas;
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        for (QAction* a : l.busqueda()->menu()->actions())
            if (!a->isSeparator())
                entradas << a->text();
        l.botonCancelar()->trigger();
    };
    Lista_seleccion::muestra<lisPRUEBA>();
    Lista_seleccion::muestra<lisPRUEBA>();   // a second load builds the same menu, not twice
    Saca_valor();
    Saca_valor();
    // One search entry per column, in column order, followed by the copy entry. Whatever comes
    // after these four is not compared.
    EXPECT_EQ(entradas.mid(0, 4), (QStringList{"Buscar en.: Código", "Buscar en.: Nombre", "Buscar en.: Saldo",
                                               "Copiar registros a memoria (Clipboard)"}));
}

TEST_F(ListaSeleccion, ArgumentosDelLlamadorYTextoDelTitulo)
{
    QStringList vistas;
    QString titulo;
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        vistas = Codigos(l);
        titulo = l.windowTitle();
        l.botonCancelar()->trigger();
    };
    Apila_valor(QStringLiteral("C"));
    Lista_seleccion::muestra<lisUNO>();
    EXPECT_EQ(vistas, QStringList{"C"});
    // The caption is the title, a space, the text from textoTitulo and the class name in brackets.
    // The title ends in a space itself, hence the two before C. With no text, lisPRUEBA shows two
    // spaces before its bracket.
    EXPECT_EQ(titulo, QStringLiteral("Lista de uno:  C (lisUNO)"));
    ASSERT_EQ(Valores_en_pila(), 1);
    Saca_valor();

    // Without the argument the member refuses to open; the caller still finds the flag.
    Apila_valor(QString());
    Lista_seleccion::muestra<lisUNO>();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No ha enviado el código")});
    // Counts both calls to muestra: the first showed a dialog and the refused one did not.
    EXPECT_EQ(guion().dialogosModales, 1);
    ASSERT_EQ(Valores_en_pila(), 1);
    EXPECT_FALSE(Saca_valor().toBool());
}

TEST_F(ListaSeleccion, OtraEmpresaOtrasFilas)
{
    // Must be set before the list opens, since the rows are read for the company in force at that
    // moment.
    ventana.empresa = QStringLiteral("E2");
    QStringList vistas;
    guion().modales << [&](QDialog& d) {
        vistas = Codigos(static_cast<Lista_seleccion&>(d));
    };
    Lista_seleccion::muestra<lisPRUEBA>();
    Saca_valor();
    EXPECT_EQ(vistas, QStringList{"Z"});
}


namespace {

// A member whose Accept without a row closes it with the OK flag False.
class lisCIERRA : public Lista_seleccion {
public:
    // Names no columns to hand back, and Accept then pushes column 1 alone. The last option would
    // close the list when no row is chosen, so this class shows that Enter picks a row before that
    // option can apply.
    lisCIERRA()
        : Lista_seleccion(QStringLiteral("lisCIERRA"),
                          {.titulo = QStringLiteral("Lista que cierra"),
                           .tablas = QStringLiteral("prueba_lista"),
                           .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                           .condicion = Condicion::sql("ESTADO = 'A'"),
                           .columnas = {{QStringLiteral("RTrim(CODIGO)"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 5, 0}},
                           .aceptarSinFilaCierra = true})
    {
    }
};

} // namespace

// Enter with no row chosen takes the row under the cursor, or the first one; it never closes the
// list empty: an empty list stays open and says so.
TEST_F(ListaSeleccion, EnterSinFilaElegidaTomaLaPrimera)
{
    // The opening is kept as a function because muestra is a template and each case may name
    // another list class.
    const struct {
        const char* caso;
        std::function<int()> muestra;
        std::function<void(ListaRegistros*)> prepara;
        const char* tomada;   // null: the list stays open with the message
    } casos[] = {
        {"sin cursor", [] { return Lista_seleccion::muestra<lisPRUEBA>(); },
         [](ListaRegistros* l) { l->selectionModel()->clear(); }, "A"},
        {"cursor en la segunda", [] { return Lista_seleccion::muestra<lisPRUEBA>(); },
         [](ListaRegistros* l) {
             // Choosing a row and then clearing the choice leaves the cursor on row 2, so Enter
             // should take B and not the first row.
             l->selecciona(2);
             l->deselecciona();
         },
         "B"},
        {"la que cierra sin fila", [] { return Lista_seleccion::muestra<lisCIERRA>(); },
         [](ListaRegistros* l) { l->selectionModel()->clear(); }, "A"},
        {"vacia", [] {
             // No row has the code Q. It is not blank, so lisUNO agrees to open, but with an empty
             // list.
             Apila_valor(QStringLiteral("Q"));
             return Lista_seleccion::muestra<lisUNO>();
         },
         [](ListaRegistros*) {}, nullptr},
    };
    for (const auto& c : casos) {
        // Clears the messages of the case before, so the checks below see those of this case
        // alone.
        guion().limpia();
        bool abierta = false;
        guion().modales << [&](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            c.prepara(l.lista());
            Tecla(l.lista(), Qt::Key_Return);
            abierta = l.result() == 0 && Valores_en_pila() == 0 && !l.ok();
            // Cancels just when Enter left the list open. In the other cases Enter has already
            // closed it.
            if (abierta)
                l.botonCancelar()->trigger();
        };
        c.muestra();
        if (!c.tomada) {
            EXPECT_TRUE(abierta) << c.caso;
            EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{SIN_REGISTROS}) << c.caso;
            ASSERT_EQ(Valores_en_pila(), 1) << c.caso;
            EXPECT_FALSE(Saca_valor().toBool()) << c.caso;
            continue;
        }
        EXPECT_TRUE(guion().mostrados.isEmpty()) << c.caso;
        // lisPRUEBA leaves two keys and the flag, three values, while lisCIERRA leaves one key and
        // the flag, two values.
        ASSERT_GE(Valores_en_pila(), 2) << c.caso;
        EXPECT_TRUE(Saca_valor().toBool()) << c.caso;
        // With the flag gone, two remaining values mean lisPRUEBA, whose balance lies above the
        // code.
        if (Valores_en_pila() == 2)
            Saca_valor();   // the balance, last key column of lisPRUEBA
        EXPECT_EQ(Saca_valor().toString(), QString::fromLatin1(c.tomada)) << c.caso;
        EXPECT_EQ(Valores_en_pila(), 0) << c.caso;
    }
}

} // namespace prueba_Lista_seleccion
