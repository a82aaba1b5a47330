/*
 * Builds real Qt widgets, calls one form helper on them and checks what the user would then see:
 * titles, focus, messages, tab, splitter share, editability, geometry or colours. Messages are not
 * shown on screen but collected by the scripted responder, so a test can compare their exact text.
 * Two small structs, one for a list and detail window and one for a frame of mixed fields, are
 * rebuilt on the stack in the tests that use them and take their child widgets with them. The
 * locking test runs the same set of edit attempts before and after the release, and the icon tests
 * compare two identical windows treated in different ways.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "BaseDatosPrueba.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "Posicion_ventana.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Ayudas_forma {

namespace {
class AyudasForma : public PruebaSesion {
protected:
    void SetUp() override
    {
        PruebaSesion::SetUp();
        // The user store is emptied after the base set-up, so a share saved by one test cannot
        // reach the next; the test that expects no saved share depends on it.
        Almacen_usuario()->clear();
    }
};

// A form with a list and a detail sharing a splitter, as the list windows are built.
struct FormaLista {
    // The window is held by value and owns the rest: the splitter is its child, and addWidget
    // gives both labels to the splitter. The raw pointers are valid as long as the struct lives
    // and must not be deleted.
    QWidget ventana;
    QSplitter* divisor;
    QWidget* lista;
    QWidget* detalle;

    FormaLista()
    {
        ventana.setWindowTitle(QStringLiteral("Vendedores (selVENDEDOR)"));
        auto* capa = new QVBoxLayout(&ventana);
        divisor = new QSplitter(&ventana);
        lista = new QLabel(QStringLiteral("lista"));
        lista->setObjectName(QStringLiteral("Registros"));
        detalle = new QLabel(QStringLiteral("detalle"));
        detalle->setObjectName(QStringLiteral("Mantenimiento"));
        divisor->addWidget(lista);
        divisor->addWidget(detalle);
        capa->addWidget(divisor);
        ventana.resize(600, 400);
        // Shown at once because isVisible() is false for children of a window that is not shown,
        // and the tests ask it about both parts.
        ventana.show();
    }
};
} // namespace

TEST_F(AyudasForma, TituloForma)
{
    QWidget lista;
    lista.setObjectName(QStringLiteral("lisCLIENTE"));
    lista.setWindowTitle(QStringLiteral("Lista de clientes"));
    // An empty title keeps the window's own one and appends the object name after two spaces. The
    // call further down passes a title, and the result then has a leading space and a single space
    // before the name. Both spacings are compared exactly.
    Titulo_forma(&lista, QString());
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Lista de clientes  (lisCLIENTE)"));

    QWidget sinTitulo;
    sinTitulo.setObjectName(QStringLiteral("selSERIE"));
    Titulo_forma(&sinTitulo, QStringLiteral("Series"));
    EXPECT_EQ(sinTitulo.windowTitle(), QStringLiteral(" Series (selSERIE)"));
}

TEST_F(AyudasForma, ModoForma)
{
    // Case does not matter, as the lower-case "eliminando" shows, and an unknown or empty word
    // gives 0.
    const struct { const char* titulo; int modo; } casos[] = {
        {"Agregando", 1}, {"eliminando", 2}, {"Modificando", 3}, {"Consultando", 4}, {"Otro", 0}, {"", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Modo_forma(QString::fromUtf8(c.titulo)), c.modo) << c.titulo;
    QGroupBox marco(QStringLiteral("Agregando"));
    // The overload for a group box takes the word from the box's title.
    EXPECT_EQ(Modo_forma(&marco), 1);
}

TEST_F(AyudasForma, NavegaPestanasSaltaLasDeshabilitadas)
{
    QTabWidget pestanas;
    for (int i = 0; i < 3; ++i)
        pestanas.addTab(new QWidget, QString::number(i));
    // With tab 0 disabled just 1 and 2 can be landed on, so a move from either one, in either
    // direction, ends on the other: 2 to 1 with Down, then 1 to 2 with Up.
    pestanas.setTabEnabled(0, false);
    pestanas.setCurrentIndex(2);
    EXPECT_TRUE(Navega_pestanas(&pestanas, Qt::Key_Down, Qt::NoModifier));
    EXPECT_EQ(pestanas.currentIndex(), 1);
    // The arrows of the numeric keypad carry KeypadModifier and must still be taken, while Shift
    // makes the helper refuse the key. A refused key returns false and leaves the current tab
    // alone.
    EXPECT_TRUE(Navega_pestanas(&pestanas, Qt::Key_Up, Qt::KeypadModifier));
    EXPECT_EQ(pestanas.currentIndex(), 2);   // wraps past the disabled first tab
    EXPECT_FALSE(Navega_pestanas(&pestanas, Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_FALSE(Navega_pestanas(&pestanas, Qt::Key_Right, Qt::NoModifier));
    EXPECT_EQ(pestanas.currentIndex(), 2);
}

TEST_F(AyudasForma, ValidaRequeridoVacio)
{
    QWidget ventana;
    auto* caja = new QLineEdit(&ventana);
    ventana.show();
    // hasFocus() is true only inside the active window, and show() alone need not activate it by
    // the time of the checks.
    QApplication::setActiveWindow(&ventana);

    // True means that the value is missing, not that the field is valid. The helper also moves the
    // focus to the empty field.
    EXPECT_TRUE(Valida_requerido(caja));
    EXPECT_TRUE(caja->hasFocus());
    caja->setText(QStringLiteral("X"));
    EXPECT_FALSE(Valida_requerido(caja));
    // This field has no caption, so it is reported by the return value and the focus, with no
    // message.
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// An empty field with a caption is named by it in the message, as the focus goes to it; a date
// at its empty value is empty.
TEST_F(AyudasForma, ValidaRequeridoNombraElCampo)
{
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* caja = new QLineEdit;
    auto* fecha = new QDateEdit;
    // A date edit shows its special text while it stands at its minimum date. Minimum, special
    // text and date must therefore agree for the field to look blank and count as empty.
    fecha->setMinimumDate(QDate(1900, 1, 1));
    fecha->setSpecialValueText(QStringLiteral(" "));
    fecha->setDate(QDate(1900, 1, 1));
    auto* sinEtiqueta = new QLineEdit;
    // The caption is cleaned before it goes into the message: "&Nombre del cliente :" loses the
    // mnemonic mark and the final space and colon, and is put in capitals. The null row is the
    // field without a caption, which expects no message at all.
    const struct {
        const char* etiqueta;
        QWidget* control;
        const char* mensaje;
    } casos[] = {
        {"&Nombre del cliente :", caja, "No puede dejar de ingresar valor en: NOMBRE DEL CLIENTE"},
        {"Fecha de nacimiento:", fecha, "No puede dejar de ingresar valor en: FECHA DE NACIMIENTO"},
        {nullptr, sinEtiqueta, nullptr},
    };
    for (const auto& c : casos) {
        if (c.etiqueta) {
            auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta));
            // The buddy ties the caption to its field explicitly; the last field follows another
            // one in the layout but has no label of its own.
            etiqueta->setBuddy(c.control);
            capa->addWidget(etiqueta);
        }
        capa->addWidget(c.control);
    }
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    for (const auto& c : casos) {
        // Cleared for each case, since the comparison below expects just this case's message.
        guion().limpia();
        EXPECT_TRUE(Valida_requerido(c.control)) << c.etiqueta;
        EXPECT_TRUE(c.control->hasFocus()) << c.etiqueta;
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList())
            << c.etiqueta;
    }
    fecha->setDate(QDate(2024, 5, 6));
    EXPECT_FALSE(Valida_requerido(fecha));
}

TEST_F(AyudasForma, ValidaRequeridoFechaVaciaPorLoQueMuestra)
{
    // An empty masked field still returns its separators, "//", from text(), so a plain test for
    // an empty string would take it as filled. One mask draws its blanks as underscores and the
    // other as spaces; both must count as empty.
    for (const char* mascara : {"99/99/9999;_", "99/99/9999"}) {
        QLineEdit fecha;
        fecha.setInputMask(QString::fromLatin1(mascara));
        EXPECT_TRUE(Valida_requerido(&fecha)) << mascara;
        fecha.setText(QStringLiteral("01/02/2024"));
        EXPECT_FALSE(Valida_requerido(&fecha)) << mascara;
    }
}

TEST_F(AyudasForma, ValidaRequeridoCeroMuestraElMensajeEnLaPestana)
{
    QTabWidget pestanas;
    pestanas.addTab(new QWidget, QStringLiteral("a"));
    auto* pagina = new QWidget;
    auto* caja = new QLineEdit(QStringLiteral("0.00"), pagina);
    pestanas.addTab(pagina, QStringLiteral("b"));
    QString mensaje;
    // The fourth argument makes zero count as missing, so "0.00" fails here and "0.01" passes
    // below. The message is both shown and handed back through the last argument, and the tab with
    // the given index comes to the front so that the field can be seen.
    EXPECT_TRUE(Valida_requerido(caja, &pestanas, 1, true, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("Ingrese un valor mayor a CERO (0)"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{mensaje});
    EXPECT_EQ(pestanas.currentIndex(), 1);

    caja->setText(QStringLiteral("0.01"));
    EXPECT_FALSE(Valida_requerido(caja, &pestanas, 1, true, mensaje));
}

TEST_F(AyudasForma, ValidaRequeridoConLista)
{
    QComboBox combo;
    combo.setEditable(true);
    // The last argument of the calls below asks that the text match the list. "A" begins both
    // entries and is refused with one message; "A:" begins just the first and is accepted.
    combo.addItems({QStringLiteral("A: Activa"), QStringLiteral("AB")});
    combo.setEditText(QStringLiteral("A"));
    QString mensaje;
    EXPECT_TRUE(Valida_requerido(&combo, nullptr, 0, false, mensaje, true));
    EXPECT_EQ(guion().mostrados.size(), 1);
    combo.setEditText(QStringLiteral("A:"));
    EXPECT_FALSE(Valida_requerido(&combo, nullptr, 0, false, mensaje, true));
}

TEST_F(AyudasForma, DistribuyeSinDatoNoTocaElDiseno)
{
    FormaLista f;
    f.divisor->setSizes({100, 400});
    // Read back instead of compared with 100 and 400, because the splitter scales the requested
    // sizes to its real width.
    const QList<int> antes = f.divisor->sizes();
    Distribuye_pantalla(&f.ventana, f.divisor);
    EXPECT_EQ(f.divisor->sizes(), antes);
    EXPECT_TRUE(f.lista->isVisible());
    EXPECT_TRUE(f.detalle->isVisible());
    EXPECT_EQ(f.divisor->orientation(), Qt::Horizontal);
}

TEST_F(AyudasForma, DistribuyeConLaParteGuardada)
{
    FormaLista f;
    // The share is the list's percentage: 0 hides the list, 100 hides the detail, and a value
    // between them shows both. Going from 0 to 100 and then to 30 also proves that a part hidden
    // by an earlier call is shown again.
    Graba_proporcion(&f.ventana, 0);
    Distribuye_pantalla(&f.ventana, f.divisor);
    EXPECT_FALSE(f.lista->isVisible());
    EXPECT_TRUE(f.detalle->isVisible());
    EXPECT_DOUBLE_EQ(Proporcion_lista(f.divisor), 0.0);

    Graba_proporcion(&f.ventana, 100);
    Distribuye_pantalla(&f.ventana, f.divisor);
    EXPECT_TRUE(f.lista->isVisible());
    EXPECT_FALSE(f.detalle->isVisible());
    EXPECT_DOUBLE_EQ(Proporcion_lista(f.divisor), 100.0);

    Graba_proporcion(&f.ventana, 30);
    // "V" stacks the two parts, so from here on the share is measured on heights.
    Distribuye_pantalla(&f.ventana, f.divisor, QStringLiteral("V"));
    EXPECT_EQ(f.divisor->orientation(), Qt::Vertical);
    EXPECT_TRUE(f.lista->isVisible());
    EXPECT_TRUE(f.detalle->isVisible());
    // Sizes are whole pixels and the divider takes some of them, so the share is checked within a
    // margin.
    EXPECT_NEAR(Proporcion_lista(f.divisor), 30.0, 1.5);
    // The share survives a resize of the window.
    f.ventana.resize(600, 800);
    // Lets the pending layout reach the splitter before it is measured. A list that kept its
    // pixels would fall from 30 to about 15 when the height doubles from 400 to 800.
    QApplication::processEvents();
    EXPECT_NEAR(Proporcion_lista(f.divisor), 30.0, 1.5);
    EXPECT_EQ(Divisor_forma(&f.ventana), f.divisor);
}

namespace {
// A frame with one field of each kind, as the maintenance frames hold them.
struct MarcoCampos {
    // Must stay the first member: members are initialised in declaration order, and the
    // initialisers below pass its address as the parent. As the parent it also deletes the fields.
    QGroupBox marco;
    QLineEdit* caja = new QLineEdit(QStringLiteral("abc"), &marco);
    QLineEdit* llave = new QLineEdit(QStringLiteral("K1"), &marco);     // disabled on its own
    QLineEdit* calculada = new QLineEdit(QStringLiteral("9"), &marco);  // read-only by design
    QPlainTextEdit* plano = new QPlainTextEdit(QStringLiteral("uno"), &marco);
    QTextEdit* rico = new QTextEdit(QStringLiteral("dos"), &marco);
    QDateEdit* fecha = new QDateEdit(QDate(2024, 5, 6), &marco);
    QComboBox* combo = new QComboBox(&marco);
    QCheckBox* casilla = new QCheckBox(QStringLiteral("&Activo"), &marco);
    QTableWidget* grid = new QTableWidget(2, 2, &marco);
    QPushButton* boton = new QPushButton(QStringLiteral("Cargar"), &marco);

    MarcoCampos()
    {
        auto* capa = new QVBoxLayout(&marco);
        for (QWidget* w : campos())
            capa->addWidget(w);
        capa->addWidget(boton);
        // These two states are set before any locking, so the release has something to restore
        // that differs from plain enabled and editable.
        llave->setEnabled(false);
        calculada->setReadOnly(true);
        combo->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
        fecha->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        fecha->setCalendarPopup(true);
        marco.resize(300, 600);
        marco.show();
        // The simulated clicks are placed from the widgets' sizes, which the layout must have set
        // by then.
        QApplication::processEvents();
    }
    // The button is left out because locking disables it, while the fields listed here stay
    // enabled and become read-only.
    QList<QWidget*> campos() const { return {caja, llave, calculada, plano, rico, fecha, combo, casilla, grid}; }

    // Every way a user has of changing a value.
    void intenta()
    {
        for (QWidget* w : QList<QWidget*>{caja, llave, plano, rico}) {
            w->setFocus();
            // End puts the cursor after the text, so a successful edit gives a known result: "abc"
            // becomes "abcz".
            QTest::keyClick(w, Qt::Key_End);
            QTest::keyClicks(w, QStringLiteral("z"));
        }
        fecha->setFocus();
        // Up changes the current section, here the year: 2024-05-06 becomes 2025-05-06.
        fecha->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(fecha, Qt::Key_Up);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        // Aimed near the left edge, at the indicator. The layout may stretch the box far beyond
        // its text, and a click in the empty part does not toggle it.
        QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(6, casilla->height() / 2));
        grid->setCurrentCell(0, 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        // F2 opens a cell editor that takes the focus, so the keys must go to the focused widget
        // instead of the grid. The editor starts with its text selected, so "y" replaces "x", and
        // Return stores it. In a locked grid no editor opens and the keys reach the grid itself.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("y"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(AyudasForma, BloqueaEdicionSinGrisYLiberaComoEstaba)
{
    MarcoCampos m;
    // Lock, try to edit, compare with the starting values; then release, try again and compare
    // with the edited ones. The second half matters as much as the first, because it proves that
    // the attempts do change the fields when nothing holds them back.
    Bloquea_edicion(&m.marco, true);
    // Nothing greyed: every field is enabled, so it is drawn in the active colours.
    for (QWidget* w : m.campos()) {
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
        EXPECT_TRUE(Solo_lectura(w)) << w->metaObject()->className();
    }
    EXPECT_FALSE(m.boton->isEnabled());
    m.intenta();
    EXPECT_EQ(m.caja->text(), QStringLiteral("abc"));
    EXPECT_EQ(m.llave->text(), QStringLiteral("K1"));
    EXPECT_EQ(m.plano->toPlainText(), QStringLiteral("uno"));
    EXPECT_EQ(m.rico->toPlainText(), QStringLiteral("dos"));
    EXPECT_EQ(m.fecha->date(), QDate(2024, 5, 6));
    EXPECT_EQ(m.combo->currentIndex(), 0);
    EXPECT_FALSE(m.casilla->isChecked());
    EXPECT_EQ(m.grid->item(0, 0)->text(), QStringLiteral("x"));
    // Four pixels from the right edge is the arrow that opens the calendar.
    QTest::mouseClick(m.fecha, Qt::LeftButton, {}, QPoint(m.fecha->width() - 4, m.fecha->height() / 2));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);   // no calendar to choose from
    // A locked grid still moves its current cell.
    m.grid->setFocus();
    QTest::keyClick(m.grid, Qt::Key_Down);
    EXPECT_EQ(m.grid->currentRow(), 1);

    // The release gives back the state each widget had before: the key field is disabled again,
    // the calculated one is still read-only, and the button works.
    Bloquea_edicion(&m.marco, false);
    EXPECT_FALSE(m.llave->isEnabled());
    EXPECT_TRUE(m.calculada->isReadOnly());
    EXPECT_TRUE(m.boton->isEnabled());
    m.intenta();
    EXPECT_EQ(m.caja->text(), QStringLiteral("abcz"));
    EXPECT_EQ(m.plano->toPlainText(), QStringLiteral("unoz"));
    EXPECT_EQ(m.fecha->date(), QDate(2025, 5, 6));
    EXPECT_EQ(m.combo->currentIndex(), 1);
    EXPECT_TRUE(m.casilla->isChecked());
    EXPECT_EQ(m.grid->item(0, 0)->text(), QStringLiteral("y"));
    QTest::mouseClick(m.fecha, Qt::LeftButton, {}, QPoint(m.fecha->width() - 4, m.fecha->height() / 2));
    // Stops the test here if there is no popup, since the next line uses the pointer. The popup is
    // then closed so that it does not take the input of later tests.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QApplication::activePopupWidget()->close();
}

// A field disabled only through its group is not disabled on its own: once the frame is freed,
// enabling the group enables it again.
TEST_F(AyudasForma, BloqueaEdicionNoDeshabilitaLoDeUnGrupoApagado)
{
    QWidget marco;
    auto* grupo = new QGroupBox(&marco);
    auto* lista = new QTreeWidget(grupo);
    auto* boton = new QPushButton(grupo);
    grupo->setEnabled(false);
    // Here isEnabled() is already false for both children because of their group. Saving that as
    // their own state and writing it back on release would disable them explicitly, and they would
    // stay off after the group is enabled.
    Bloquea_edicion(&marco, true);
    Bloquea_edicion(&marco, false);
    grupo->setEnabled(true);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_TRUE(boton->isEnabled());
}

// A control marked free stays usable while the rest of its frame is locked.
TEST_F(AyudasForma, BloqueaEdicionDejaLosLibres)
{
    QWidget marco;
    auto* libre = new QLineEdit(&marco);
    auto* combo = new QComboBox(&marco);
    auto* campo = new QLineEdit(&marco);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    // The mark is set before the lock and applies to a line edit and a combo alike. The unmarked
    // field beside them proves that the lock did take effect.
    Libre_al_bloquear(libre);
    Libre_al_bloquear(combo);
    Bloquea_edicion(&marco, true);
    EXPECT_FALSE(Solo_lectura(libre));
    EXPECT_FALSE(Solo_lectura(combo));
    EXPECT_TRUE(Solo_lectura(campo));
    Bloquea_edicion(&marco, false);
    EXPECT_FALSE(Solo_lectura(campo));
}

// WCAG contrast computed here, independently, from the colours the label is drawn with.
double Contraste_wcag(const QColor& a, const QColor& b)
{
    // Turns a colour channel from 0 to 1 into linear light; the luminance below is the weighted
    // sum of the three channels.
    auto lineal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    auto l = [&](const QColor& c) { return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF()); };
    const double x = l(a), y = l(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and white on black gives 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A layout that counts the passes that lay it out.
class Capa_contada : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;
    // Public so that a test can set it back to 0 and leave out the passes made while the window
    // was built.
    int pasadas = 0;
    void setGeometry(const QRect& r) override
    {
        ++pasadas;
        QHBoxLayout::setGeometry(r);
    }
};

// A window with a frame holding a row of three icons and a box, and a second row of two icons of
// their own, shown; the icons start hidden or shown.
struct Ventana_iconos {
    QWidget ventana;
    QGroupBox* marco;
    Capa_contada* fila;
    QList<QWidget*> iconos;   // the row's three, then the other row's two

    explicit Ventana_iconos(bool visibles)
    {
        auto* capa = new QVBoxLayout(&ventana);
        marco = new QGroupBox(QStringLiteral("Datos"), &ventana);
        capa->addWidget(marco);
        auto* dentro = new QVBoxLayout(marco);
        auto* arriba = new QWidget(marco);
        fila = new Capa_contada(arriba);
        for (int i = 0; i < 3; ++i) {
            auto* icono = new QLabel(QStringLiteral("[%1]").arg(i), arriba);
            fila->addWidget(icono);
            iconos << icono;
        }
        // The box takes the width the icons leave, so its place and size reveal whether the row
        // was laid out again after an icon changed.
        fila->addWidget(new QLineEdit(arriba), 1);
        dentro->addWidget(arriba);
        auto* abajo = new QWidget(marco);
        auto* otra = new QHBoxLayout(abajo);
        for (int i = 0; i < 2; ++i) {
            auto* icono = new QLabel(QStringLiteral("(%1)").arg(i), abajo);
            otra->addWidget(icono);
            iconos << icono;
        }
        otra->addStretch(1);
        dentro->addWidget(abajo);
        // Set before the window is shown, so that the first layout already counts the right icons.
        for (QWidget* w : std::as_const(iconos))
            w->setVisible(visibles);
        ventana.resize(500, 200);
        ventana.show();
        QApplication::processEvents();
    }

    // Every widget's visibility and place, as the user sees them.
    QStringList estado() const
    {
        // Two windows built by the same constructor list their children in the same order, so the
        // lists can be compared line by line. Both isVisible() and isHidden() are noted because
        // the first also depends on the parents and the second is the widget's own flag.
        QStringList e;
        for (const QWidget* w : ventana.findChildren<QWidget*>())
            e << QStringLiteral("%1 %2 %3 %4,%5 %6x%7")
                     .arg(w->metaObject()->className())
                     .arg(w->isVisible())
                     .arg(w->isHidden())
                     .arg(w->x())
                     .arg(w->y())
                     .arg(w->width())
                     .arg(w->height());
        return e;
    }
};

TEST_F(AyudasForma, MuestraJuntosDejaLoQueDejaMostrarUnoAUno)
{
    // Which icons, shown or hidden: the state right after (no event processed) is the one that
    // showing or hiding each in turn leaves, every layout enabled again.
    const struct {
        const char* nombre;
        bool visibles;
        // Positions in iconos: 0 to 2 are in the first row, 3 and 4 in the second. The order 0, 3,
        // 1, 4, 2 jumps between the rows, so the helper cannot count on siblings being next to
        // each other.
        QList<int> cuales;
        bool visible;
        int yaMostrado;   // an icon shown on its own before, or -1
    } casos[] = {{"the row's three shown", false, {0, 1, 2}, true, -1},
                 {"two rows shown", false, {0, 3, 1, 4, 2}, true, -1},
                 {"one shown", false, {1}, true, -1},
                 {"shown ones shown again", true, {0, 1, 2}, true, -1},
                 {"one of them shown already", false, {0, 1, 2}, true, 1},
                 {"all hidden", true, {0, 1, 2, 3, 4}, false, -1}};
    for (const auto& caso : casos) {
        // One window is the reference, changed icon by icon; the other gets a single call. An icon
        // to be shown beforehand is shown in both, so they start equal.
        Ventana_iconos uno(caso.visibles), juntos(caso.visibles);
        if (caso.yaMostrado >= 0)
            for (Ventana_iconos* v : {&uno, &juntos})
                v->iconos.at(caso.yaMostrado)->show();
        QList<QWidget*> a, b;
        for (int i : caso.cuales) {
            a << uno.iconos.at(i);
            b << juntos.iconos.at(i);
        }
        for (QWidget* w : std::as_const(a))
            w->setVisible(caso.visible);
        Muestra_juntos(b, caso.visible);
        EXPECT_EQ(juntos.estado(), uno.estado()) << caso.nombre;
        for (const QLayout* capa : juntos.ventana.findChildren<QLayout*>())
            EXPECT_TRUE(capa->isEnabled()) << caso.nombre;
    }
}

TEST_F(AyudasForma, MuestraJuntosAcomodaUnaVez)
{
    // Three siblings shown one by one lay their row out three times; together, once.
    Ventana_iconos uno(false), juntos(false);
    // Both counters drop the passes made while building, so what follows counts just the showing
    // of the icons.
    uno.fila->pasadas = juntos.fila->pasadas = 0;
    for (int i = 0; i < 3; ++i)
        uno.iconos.at(i)->show();
    Muestra_juntos({juntos.iconos.at(0), juntos.iconos.at(1), juntos.iconos.at(2)}, true);
    EXPECT_EQ(uno.fila->pasadas, 3);
    EXPECT_EQ(juntos.fila->pasadas, 1);
    EXPECT_EQ(juntos.estado(), uno.estado());
}

TEST_F(AyudasForma, EtiquetaDeCampoLegibleConLaPaleta)
{
    QPalette oscura(QColor(0x35, 0x35, 0x35));
    oscura.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    oscura.setColor(QPalette::Mid, QColor(0x40, 0x40, 0x40));
    // A mid-grey base is the tight case: against 0x80 white reaches a contrast of about 3.9, below
    // the 4.5 asked for, and black about 5.3.
    QPalette gris(QColor(0xc0, 0xc0, 0xc0));
    gris.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    const struct {
        const char* nombre;
        QPalette paleta;
    } casos[] = {{"programa", QApplication::palette()}, {"oscura", oscura}, {"gris", gris}};
    for (const auto& caso : casos) {
        QWidget ventana;
        // Set before the label is styled, since the label's colours are worked out from the
        // palette it inherits from its window.
        ventana.setPalette(caso.paleta);
        auto* etiqueta = new QLabel(QStringLiteral("Código :"), &ventana);
        Etiqueta_campo(etiqueta);
        const QPalette p = etiqueta->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_GE(Contraste_wcag(p.color(g, QPalette::Window), p.color(g, QPalette::WindowText)), 4.5)
                << caso.nombre << " " << int(g);
        // Without this the label would not paint its own background, and the contrast measured
        // above would not be the one on screen.
        EXPECT_TRUE(etiqueta->autoFillBackground());
    }
    // With the program's palette the design stays: text in the window-background colour.
    QLabel etiqueta(QStringLiteral("Código :"));
    Etiqueta_campo(&etiqueta);
    EXPECT_EQ(etiqueta.palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::Base));
}
} // namespace

} // namespace prueba_Ayudas_forma
