/*
 * Drives the keyboard helpers, first by calling the per-key functions directly and then by sending
 * key events to real widgets with QTest. The widget tests hook up counters, so each expectation
 * says how often an action ran. Where shortcuts or focus matter, the window is shown and activated
 * first, because Qt picks the target of a shortcut by the active window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include "BaseDatosPrueba.h"
#include "Sesion.h"
#include "Teclado.h"

namespace prueba_Teclado {

namespace {
using Teclado = PruebaSesion;

// A button pressed by its mnemonic is released (and clicked) on a short timer.
void Pulsa(QWidget* forma, Qt::Key tecla, Qt::KeyboardModifiers estado)
{
    QTest::keyClick(forma, tecla, estado);
    // The wait runs the event loop, so the delayed click has arrived before the caller reads its
    // counter.
    QTest::qWait(250);
}
} // namespace

TEST_F(Teclado, Enter)
{
    // Either Enter key is accepted while adding or modifying; Shift, the query mode and a
    // different key are each refused in a row of their own.
    const struct { int tecla; Qt::KeyboardModifiers estado; int modo; bool acepta; } casos[] = {
        {Qt::Key_Return, Qt::NoModifier, MODO_AGREGAR, true},
        {Qt::Key_Enter, Qt::KeypadModifier, MODO_MODIFICAR, true},
        {Qt::Key_Return, Qt::ShiftModifier, MODO_AGREGAR, false},
        {Qt::Key_Return, Qt::NoModifier, MODO_CONSULTAR, false},
        {Qt::Key_Escape, Qt::NoModifier, MODO_AGREGAR, false},
    };
    for (const auto& c : casos) {
        // Tecla_Enter() writes to its first argument: an accepted key comes back as 0, a refused
        // one unchanged. The copy keeps c.tecla for the comparison.
        int tecla = c.tecla;
        EXPECT_EQ(Tecla_Enter(tecla, c.estado, c.modo), c.acepta) << c.tecla;
        EXPECT_EQ(tecla, c.acepta ? 0 : c.tecla);
    }
}

TEST_F(Teclado, EscapeMenuF3)
{
    EXPECT_TRUE(Tecla_Escape(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(Tecla_Escape(Qt::Key_Escape, Qt::ControlModifier));
    EXPECT_TRUE(Tecla_Menu(Qt::Key_Menu, Qt::NoModifier));
    EXPECT_FALSE(Tecla_Menu(Qt::Key_Menu, Qt::AltModifier));
    EXPECT_TRUE(Tecla_F3(Qt::Key_F3, Qt::NoModifier));
    EXPECT_FALSE(Tecla_F3(Qt::Key_F3, Qt::ShiftModifier));
}

TEST_F(Teclado, LaFormaVeLasTeclasAntesQueSusControles)
{
    QWidget forma;
    auto* caja = new QLineEdit(&forma);
    new QVBoxLayout(&forma);
    forma.layout()->addWidget(caja);
    int aceptar = 0, cancelar = 0;
    int modo = MODO_AGREGAR;
    // The last member is a function, not a value, so changing modo further down alters the answer
    // without installing again. The two null members are actions this test does not supply.
    Instala_teclado(&forma, {[&] { ++aceptar; }, [&] { ++cancelar; }, nullptr, nullptr, [&] { return modo; }});
    forma.show();
    QApplication::setActiveWindow(&forma);
    caja->setFocus();

    // The events go to the line edit, not to the form, so the counters move only if the form sees
    // its child's keys first.
    QTest::keyClick(caja, Qt::Key_Return);
    QTest::keyClick(caja, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_EQ(aceptar, 2);
    EXPECT_EQ(cancelar, 1);
    modo = MODO_CONSULTAR;                      // the form's mode when the key comes
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(aceptar, 2);
    // A key without an action reaches the control.
    QTest::keyClick(caja, Qt::Key_X);
    EXPECT_EQ(caja->text(), QStringLiteral("x"));
}

TEST_F(Teclado, AltPulsaUnaVezElBotonSubrayado)
{
    QWidget forma;
    auto* capa = new QVBoxLayout(&forma);
    auto* aceptar = new QPushButton(QStringLiteral("Acepta&r"));
    auto* cinco = new QPushButton(QStringLiteral("&5 cinco"));
    capa->addWidget(aceptar);
    capa->addWidget(cinco);
    int pulsado = 0, pulsadoCinco = 0;
    QObject::connect(aceptar, &QPushButton::clicked, [&] { ++pulsado; });
    QObject::connect(cinco, &QPushButton::clicked, [&] { ++pulsadoCinco; });
    forma.show();
    QApplication::setActiveWindow(&forma);
    // Alt shortcuts need an active window; without this wait the first key could come too early
    // and the test would fail at random.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    aceptar->setFocus();

    Pulsa(&forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(pulsado, 1);
    // Alt+Shift+R is not the button's mnemonic, so the counter stays at 1.
    Pulsa(&forma, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(pulsado, 1);
    // The keypad modifier must not keep a digit from matching its "&5" caption.
    Pulsa(&forma, Qt::Key_5, Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(pulsadoCinco, 1);
    aceptar->setEnabled(false);
    Pulsa(&forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(pulsado, 1);
}

TEST_F(Teclado, MnemonicosDeBarraSoloEnLaFormaActiva)
{
    QMdiArea area;
    // Both forms get an action with the same letter, so Alt+P would be ambiguous, or reach the
    // wrong form, if it were not limited to the active one.
    auto creaForma = [&](int& contador) {
        auto* forma = new QWidget;
        auto* capa = new QVBoxLayout(forma);
        auto* barra = new QToolBar(forma);
        QAction* primero = barra->addAction(QStringLiteral("&Primero"));
        QObject::connect(primero, &QAction::triggered, [&contador] { ++contador; });
        capa->addWidget(barra);
        capa->addWidget(new QLineEdit(forma));
        Mnemonicos(forma);
        return area.addSubWindow(forma);
    };
    int uno = 0, dos = 0;
    QMdiSubWindow* a = creaForma(uno);
    QMdiSubWindow* b = creaForma(dos);
    area.resize(800, 600);
    area.show();
    QApplication::setActiveWindow(&area);
    area.setActiveSubWindow(b);
    b->widget()->findChild<QLineEdit*>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(uno, 0);
    EXPECT_EQ(dos, 1);
    area.setActiveSubWindow(a);
    a->widget()->findChild<QLineEdit*>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(uno, 1);
    EXPECT_EQ(dos, 1);
}

// Esc with a cell editor open inside the form cancels that edit; the next Esc is the form's.
TEST_F(Teclado, EscConUnEditorAbiertoEsDelEditor)
{
    QWidget forma;
    auto* tabla = new QTableWidget(1, 1, &forma);
    new QVBoxLayout(&forma);
    forma.layout()->addWidget(tabla);
    tabla->setItem(0, 0, new QTableWidgetItem(QStringLiteral("antes")));
    int cancelar = 0;
    Instala_teclado(&forma, {nullptr, [&] { ++cancelar; }, nullptr, nullptr});
    forma.show();
    tabla->setCurrentCell(0, 0);
    tabla->editItem(tabla->item(0, 0));
    // editItem() opens a line edit over the cell and indexWidget() returns it; the same call
    // giving null later shows that the editor has closed.
    auto* editor = qobject_cast<QLineEdit*>(tabla->indexWidget(tabla->model()->index(0, 0)));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("después"));
    QTest::keyClick(editor, Qt::Key_Escape);
    // Pending events run first, so the closing of the editor has settled before its absence is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(cancelar, 0);
    EXPECT_EQ(tabla->indexWidget(tabla->model()->index(0, 0)), nullptr);
    EXPECT_EQ(tabla->item(0, 0)->text(), QStringLiteral("antes"));
    QTest::keyClick(tabla, Qt::Key_Escape);
    EXPECT_EQ(cancelar, 1);
}

} // namespace prueba_Teclado
