// The three label designers: what they write and read, their warnings, the test print that leaves
// no test file behind, and the template with characters entered by their code.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include "Prueba_etiqueta.h"
#include "Sesion.h"
#include "manETIQUETA.h"
#include "manETIQUETA_OTRAS.h"
#include "manETIQUETA_TSC.h"

namespace prueba_Disenos_etiqueta {

namespace {

// Shown after a test print, whether or not the printing itself worked.
const QString AVISO_PRUEBA = QStringLiteral("La configuración utilizada para la impresión de prueba NO se ha grabado, "
                                            "para confirmar los cambios, utilice el boton ACEPTAR");

// Finds a control by object name and type. A wrong name or type is reported with the name, and the
// null pointer is still returned.
template <typename T>
T* De(QWidget& forma, const char* nombre)
{
    T* control = forma.findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(control, nullptr) << nombre;
    return control;
}

// The visible text of the chosen item, empty when the list has no choice.
QString Elegido(QWidget& forma, const char* lista)
{
    return De<QComboBox>(forma, lista)->currentText();
}

// Sends the key straight to the control, so it arrives without the window being active or the
// control having the focus. Only the press is sent, no release.
void Tecla(QWidget* control, int tecla)
{
    QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(control, &evento);
}

// An own fixture name groups these tests and adds nothing to the shared one.
class Disenos : public PruebaEtiqueta {};

TEST_F(Disenos, UnDisenoNuevoGrabaLosValoresPorOmision)
{
    {
        manETIQUETA dpl;
        EXPECT_EQ(dpl.windowTitle(), QStringLiteral("Diseño de etiqueta  (manETIQUETA)"));
        // Six general, seven barcode, seven description and three sample fields: one for each line
        // of DATAMAX_OMISION.
        EXPECT_EQ(dpl.controles().size(), 23);
        dpl.Aceptar();
    }
    EXPECT_EQ(Contenido(ARCHIVO_DATAMAX), DATAMAX_OMISION);
    {
        manETIQUETA_TSC tsc;
        // Eight general, eight barcode and six description fields. The three sample fields are not
        // registered and do not count.
        EXPECT_EQ(tsc.controles().size(), 22);
        EXPECT_EQ(Elegido(tsc, "GEN_CBO_SENSOR"), QStringLiteral("0: Vertical gap"));
        EXPECT_EQ(Elegido(tsc, "DES_CBO_TIPO"), QStringLiteral("2: 12*20"));
        tsc.Aceptar();
    }
    EXPECT_EQ(Contenido(ARCHIVO_TSC), TSC_OMISION);
    // Shows that the defaults pass the width checks, since a failed one would have left a message.
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// What a designer reads back: lines in any order, missing lines left at the defaults, "=" inside a
// value, a value cut at ":" when written, lists chosen by the whole code.
TEST_F(Disenos, LecturaYEscrituraDeClaves)
{
    // The values differ from the defaults, so a line that was not read would be noticed. They also
    // keep the required widths, "A=8" having three characters, so that saving gives no warning.
    // The line without "=" is ignored and is gone after the save.
    Escribe(ARCHIVO_DATAMAX, "DES_X=22\r\nCBAR_MW=3\r\nGEN_LPT1=True\r\nGEN_COM1=False\r\nDES_FONT=A=8\r\n"
                             "DES_ROTACION=3\r\nGEN_BOLD=0\r\nGEN_PUNTOS=21\r\nLINEA EXTRA\r\n");
    {
        manETIQUETA dpl;
        EXPECT_EQ(De<QLineEdit>(dpl, "DES_X")->text(), QStringLiteral("22"));
        EXPECT_EQ(De<QLineEdit>(dpl, "DES_FONT")->text(), QStringLiteral("A=8"));
        EXPECT_EQ(Elegido(dpl, "CBAR_MW"), QStringLiteral("3"));
        EXPECT_EQ(Elegido(dpl, "DES_ROTACION"), QStringLiteral("3: 180°"));
        EXPECT_TRUE(De<QRadioButton>(dpl, "GEN_LPT1")->isChecked());
        EXPECT_FALSE(De<QCheckBox>(dpl, "GEN_BOLD")->isChecked());
        // The caption font must follow a value read from the file, not only a click.
        EXPECT_FALSE(De<QCheckBox>(dpl, "GEN_BOLD")->font().bold());
        // Its line is missing from the file, so the default stays.
        EXPECT_EQ(De<QLineEdit>(dpl, "DEMO_CBAR")->text(), QStringLiteral("PANTALON001"));
        De<QLineEdit>(dpl, "DEMO_DESCRIPCION")->setText(QStringLiteral("Precio: Q15"));
        dpl.Aceptar();
    }
    // Starts from the default file and swaps the changed lines, which also checks that saving puts
    // the lines back in their fixed order, whatever order was read.
    QByteArray esperado = DATAMAX_OMISION;
    for (const auto& [antes, despues] : std::initializer_list<std::pair<const char*, const char*>>{
             {"GEN_PUNTOS=11", "GEN_PUNTOS=21"}, {"GEN_BOLD=1", "GEN_BOLD=0"}, {"GEN_COM1=True", "GEN_COM1=False"},
             {"GEN_LPT1=False", "GEN_LPT1=True"}, {"CBAR_MW=0", "CBAR_MW=3"}, {"DES_ROTACION=1", "DES_ROTACION=3"},
             {"DES_FONT=A08", "DES_FONT=A=8"}, {"DES_X=10", "DES_X=22"},
             {"DEMO_DESCRIPCION=Pantalon Q1500.00", "DEMO_DESCRIPCION=Precio"}})
        esperado.replace(antes, despues);
    EXPECT_EQ(Contenido(ARCHIVO_DATAMAX), esperado);
    // Reopened, the saved design is shown, test values included, and saved again unchanged.
    {
        manETIQUETA dpl;
        EXPECT_EQ(De<QLineEdit>(dpl, "DEMO_DESCRIPCION")->text(), QStringLiteral("Precio"));
        dpl.Aceptar();
    }
    EXPECT_EQ(Contenido(ARCHIVO_DATAMAX), esperado);
    EXPECT_TRUE(guion().mostrados.isEmpty());

    struct Caso {
        const char* lista;
        QString guardado, elegido;
    };
    // The stored codes differ from the defaults, so each case proves a read. "1" must not pick
    // "10", and a code that matches no item, such as EAN or an empty value, leaves the list with
    // no choice instead of its default.
    const QList<Caso> casos = {
        {"GEN_CBO_DENSIDAD", "10", "10"},  {"GEN_CBO_DENSIDAD", "1", "1"},     {"BC_CBO_TIPO", "EAN13", "EAN13"},
        {"BC_CBO_TIPO", "UPCA", "UPCA"},   {"BC_CBO_TIPO", "EAN13+2", "EAN13+2"}, {"BC_CBO_LEGIBLE", "0", "0: No"},
        {"GEN_CBO_SENSOR", "1", "1: Black mark"}, {"BC_CBO_TIPO", "EAN", ""}, {"DES_CBO_MAGX", "", ""},
    };
    for (const Caso& c : casos) {
        // The form reads its file while it is built, so the file has to be written before the form
        // is created, once for each case.
        Escribe(ARCHIVO_TSC, QByteArray(c.lista) + '=' + c.guardado.toLatin1() + "\r\n");
        manETIQUETA_TSC tsc;
        EXPECT_EQ(Elegido(tsc, c.lista), c.elegido) << c.lista << '=' << c.guardado.toStdString();
    }
}

TEST_F(Disenos, AvisosDeAnchoYLuegoElArchivo)
{
    manETIQUETA dpl;
    dpl.show();
    // focusWidget() below gives a result only while the application has an active window.
    QApplication::setActiveWindow(&dpl);
    // One character where two are needed, and "A8" below has two where three are needed; the other
    // checked fields keep good widths, so exactly two warnings are expected.
    De<QLineEdit>(dpl, "GEN_PUNTOS")->setText(QStringLiteral("1"));
    De<QLineEdit>(dpl, "DES_FONT")->setText(QStringLiteral("A8"));
    // Enter accepts.
    Tecla(De<QLineEdit>(dpl, "CBAR_X"), Qt::Key_Return);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              (QStringList{QStringLiteral("El valor en el campo de puntos debe tener los dos dígitos, porfavor ingrese un "
                                          "valor correcto."),
                           QStringLiteral("El valor en el font de la descripción, debe tener los tres dígitos, porfavor "
                                          "ingrese un valor correcto.")}));
    // Both failures took the focus in turn, and the later one in the table keeps it.
    EXPECT_EQ(QApplication::focusWidget(), De<QLineEdit>(dpl, "DES_FONT"));
    // The short values are in the file as typed: the warnings did not hold back the save.
    QByteArray esperado = DATAMAX_OMISION;
    esperado.replace("GEN_PUNTOS=11", "GEN_PUNTOS=1").replace("DES_FONT=A08", "DES_FONT=A8");
    EXPECT_EQ(Contenido(ARCHIVO_DATAMAX), esperado);
}

// Alt+P prints a test label, Alt+R saves, Alt+L closes; in the template form Alt+A adds the
// character, Alt+R saves and Esc closes.
TEST_F(Disenos, TeclasAlt)
{
    // Events are processed after the key so that what the shortcut set off is done before the next
    // check.
    auto pulsa = [](QWidget* forma, Qt::Key tecla, Qt::KeyboardModifiers estado = Qt::AltModifier) {
        QTest::keyClick(forma, tecla, estado);
        QApplication::processEvents();
    };
    // The forms delete themselves when closed.
    QPointer<manETIQUETA> dpl = new manETIQUETA;
    dpl->show();
    QApplication::setActiveWindow(dpl);
    // Shortcuts act only in the active window, so without this wait the keys could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dpl));
    pulsa(dpl, Qt::Key_P);
    EXPECT_EQ(guion().textos(), QStringList{AVISO_PRUEBA});
    EXPECT_FALSE(Impreso(QStringLiteral("com1")).isEmpty());
    // The test print on its own must not create the design file; only Alt+R does that.
    EXPECT_FALSE(QFile::exists(Ruta_etiqueta(ARCHIVO_DATAMAX)));
    pulsa(dpl, Qt::Key_R);
    EXPECT_EQ(Contenido(ARCHIVO_DATAMAX), DATAMAX_OMISION);
    pulsa(dpl, Qt::Key_L);
    // processEvents does not carry out deferred deletions, so they are sent explicitly. The
    // QPointer then turns null, which proves that the form is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dpl.isNull());

    QPointer<manETIQUETA_OTRAS> otras = new manETIQUETA_OTRAS;
    otras->show();
    QApplication::setActiveWindow(otras);
    ASSERT_TRUE(QTest::qWaitForWindowActive(otras));
    // 65 is the code of "A", which lands in the empty template.
    otras->caracter()->setText(QStringLiteral("65"));
    pulsa(otras, Qt::Key_A);
    EXPECT_EQ(otras->plantilla()->toPlainText(), QStringLiteral("A"));
    pulsa(otras, Qt::Key_R);
    // The text had no line end, so saving added one.
    EXPECT_EQ(Contenido(ARCHIVO_OTRA), QByteArray("A\r\n"));
    // Sent to the template box itself, since Esc must close the form also while the user is typing
    // there.
    pulsa(otras->plantilla(), Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(otras.isNull());
}

TEST_F(Disenos, CantidadDePrueba)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0 and -1.5 gives -2.
    // Blanks around the number are accepted, while text with anything else in it, such as "12a",
    // counts as 0.
    const QList<std::pair<QString, int>> casos = {{"1", 1},   {"2.5", 2}, {"3.5", 4},  {"2.51", 3}, {"1.4", 1},
                                                  {"0.5", 0}, {"-1.5", -2}, {"", 0},   {"abc", 0},  {" 7 ", 7},
                                                  {"12a", 0}, {".5", 0}};
    for (const auto& [texto, cantidad] : casos)
        EXPECT_EQ(Diseno_etiqueta::Cantidad_prueba(texto), cantidad) << texto.toStdString();
}

// The test print goes out DPL from Test.txt, tells that nothing was saved and deletes the test
// file, also when printing failed; Cancelar afterwards leaves Datamax.txt as it was.
TEST_F(Disenos, PruebaDPL)
{
    // With a TSC design present, the test print must still go out in DPL through COM1.
    Escribe(ARCHIVO_TSC, TSC_OMISION);
    {
        manETIQUETA dpl;
        // The colon matters: the test label prints the whole text, although saving would cut it to
        // "Precio".
        De<QLineEdit>(dpl, "DEMO_DESCRIPCION")->setText(QStringLiteral("Precio: Q15"));
        // An empty count still prints one label, seen as Q0001 below.
        De<QLineEdit>(dpl, "DEMO_CANTIDAD")->setText(QString());
        dpl.botonPrueba()->trigger();
        EXPECT_EQ(guion().textos(), QStringList{AVISO_PRUEBA});
        // The literal is split after \x02 because the "e" that follows would be read as one more
        // hexadecimal digit. In the first text line, 1 9 1 2 A08 0050 0010 are rotation, type,
        // both multipliers, font, row and column; the axes 50 and 10 are padded to four digits.
        EXPECT_EQ(Impreso(QStringLiteral("com1")),
                  QByteArray("\x02" "e\r\x02" "L\rD11\rFB+\r1912A0800500010Precio: Q15\r1E0100000000010BPANTALON001\r"
                             "1912A0800500010Precio: Q15\r1211A0800750010ID: DEMOSTRACION\rQ0001\rE"));
        EXPECT_FALSE(QFile::exists(Ruta_etiqueta(ARCHIVO_PRUEBA)));
        EXPECT_FALSE(QFile::exists(Ruta_etiqueta(ARCHIVO_DATAMAX)));
        dpl.Aceptar();
    }
    // Kept for comparison with the file at the end, after one form has failed to print and another
    // has been cancelled.
    const QByteArray grabado = Contenido(ARCHIVO_DATAMAX);
    // Clears the notice of the first print so that the count below covers only the second.
    guion().limpia();
    // A port that cannot be opened makes the printing fail.
    Graba_config(SECCION_ETIQUETAS, CLAVE_COM1, QStringLiteral("/no/existe/ttyS9"));
    {
        manETIQUETA dpl;
        // A change that is printed but never accepted, so 99 must not turn up in the saved file.
        De<QLineEdit>(dpl, "DES_X")->setText(QStringLiteral("99"));
        dpl.botonPrueba()->trigger();
        // Asserts the count first, because reading entries 0 and 1 needs both to be there. The
        // print error comes before the notice.
        ASSERT_EQ(guion().mostrados.size(), 2);
        EXPECT_TRUE(guion().mostrados.at(0).texto.startsWith(QStringLiteral("No se pudo imprimir la etiqueta en /no/existe/ttyS9: ")));
        EXPECT_EQ(guion().mostrados.at(1).texto, AVISO_PRUEBA);
        EXPECT_FALSE(QFile::exists(Ruta_etiqueta(ARCHIVO_PRUEBA)));
    }
    {
        // Esc cancels.
        QPointer<manETIQUETA> dpl = new manETIQUETA;
        dpl->show();
        QApplication::setActiveWindow(dpl);
        // Closes the form from inside a field; the deferred deletion is then carried out by hand,
        // as the form deletes itself.
        Tecla(De<QLineEdit>(*dpl, "DES_X"), Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dpl.isNull());
    }
    EXPECT_EQ(Contenido(ARCHIVO_DATAMAX), grabado);
}

TEST_F(Disenos, PruebaTSC)
{
    // A site with Datamax.txt still tests on the TSC printer.
    Escribe(ARCHIVO_DATAMAX, DATAMAX_OMISION);
    manETIQUETA_TSC tsc;
    // Uses a file as the printer, so the TSC output can be read back separately from the two
    // ports.
    De<QLineEdit>(tsc, "GEN_IMPRESORA")->setText(QStringLiteral("archivo:") + Salida(QStringLiteral("tsc")));
    De<QLineEdit>(tsc, "DEMO_DESCRIPCION")->setText(QStringLiteral("Pantalon de vestir Q1500.00 azul"));
    De<QLineEdit>(tsc, "DEMO_CANTIDAD")->setText(QString());
    tsc.botonPrueba()->trigger();
    EXPECT_EQ(guion().textos(), QStringList{AVISO_PRUEBA});
    // Measures are multiplied by 8: x 12 and y 1 give 96,8, height 10 gives 80, and the text at 7
    // and 16 starts at 56,128. The long description is split at a blank into two lines, the second
    // 32 dots lower. The empty count prints one label.
    EXPECT_EQ(Impreso(QStringLiteral("tsc")),
              QByteArray("SIZE 50 mm, 25 mm\r\nGAP 3 mm, 0 mm\r\nSPEED 2\r\nDENSITY 7\r\nCLS\r\n"
                         "BARCODE 96,8,\"128\",80,1,0,2,4,\"PANTALON001\"\r\n"
                         "TEXT 56,128,\"2\",0,1,1,\"Pantalon de vestir\"\r\nTEXT 56,160,\"2\",0,1,1,\"Q1500.00 azul\"\r\n"
                         "PRINT 1,0\r\n"));
    EXPECT_FALSE(QFile::exists(Ruta_etiqueta(ARCHIVO_PRUEBA_TSC)));
    EXPECT_FALSE(QFile::exists(Ruta_etiqueta(ARCHIVO_TSC)));
    // Nothing may reach COM1, even though a Datamax design exists.
    EXPECT_EQ(Impreso(QStringLiteral("com1")), QByteArray());
    // The printer keeps the whole destination, colon and all, when saved.
    tsc.Aceptar();
    // Other values are cut at the colon when saved; this key is exempt, so the destination can be
    // used again after reopening.
    EXPECT_TRUE(Contenido(ARCHIVO_TSC).startsWith("GEN_IMPRESORA=archivo:" + QFile::encodeName(Salida(QStringLiteral("tsc"))) + "\r\n"));

    // The numeric boxes take digits only.
    QLineEdit* alto = De<QLineEdit>(tsc, "BC_ALTO");
    alto->clear();
    alto->setFocus();
    // The keys carry only their text, with key code 0, so it is the character that the box accepts
    // or refuses. The point is dropped and 15 remains.
    for (const QChar c : QStringLiteral("1.5"))
        QApplication::sendEvent(alto, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)));
    EXPECT_EQ(alto->text(), QStringLiteral("15"));
}

TEST_F(Disenos, Plantilla)
{
    // Opened and saved unchanged, the file stays byte for byte.
    Escribe(ARCHIVO_OTRA, "A\r\nB\r\n");
    {
        manETIQUETA_OTRAS otras;
        // The final line end shows as an empty last line, and the save must not add another to it.
        EXPECT_EQ(otras.plantilla()->toPlainText(), QStringLiteral("A\nB\n"));
        otras.botonGenerar()->trigger();
    }
    EXPECT_EQ(Contenido(ARCHIVO_OTRA), QByteArray("A\r\nB\r\n"));

    // Removes the saved template so that the next form starts empty.
    QFile::remove(Ruta_etiqueta(ARCHIVO_OTRA));
    {
        manETIQUETA_OTRAS otras;
        EXPECT_TRUE(otras.plantilla()->toPlainText().isEmpty());
        // With no code typed the user is asked for one and nothing is inserted.
        otras.botonAgregar()->trigger();
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Ingrese el numero de caracter que desea asignar.")});
        // Just below the range, just above it, and a number too large for 32 bits.
        for (const char* fuera : {"0", "256", "9999999999"}) {
            // Without this the messages of earlier rounds would still be in the list being
            // compared.
            guion().limpia();
            otras.caracter()->setText(QLatin1String(fuera));
            otras.botonAgregar()->trigger();
            EXPECT_EQ(guion().textos(TipoMensaje::Error),
                      QStringList{QStringLiteral("El numero de caracter debe estar entre 1 y 255.")})
                << fuera;
        }
        EXPECT_TRUE(otras.plantilla()->toPlainText().isEmpty());
        otras.plantilla()->setPlainText(QStringLiteral("L<DESCRIPCION>\n<PRECIO> <COD_BARRA> <CANTIDAD>"));
        // The character goes at the end, wherever the caret was.
        QTextCursor cursor = otras.plantilla()->textCursor();
        // Puts the caret after the first character, so an insertion at the caret would give a
        // different text from one at the end.
        cursor.setPosition(1);
        otras.plantilla()->setTextCursor(cursor);
        otras.caracter()->setText(QStringLiteral("2"));
        otras.botonAgregar()->trigger();
        otras.caracter()->setText(QStringLiteral("241"));
        otras.botonAgregar()->trigger();
        // Code 2 is a control character and 241 is "ñ"; they follow each other because each goes
        // to the end in turn.
        EXPECT_EQ(otras.plantilla()->toPlainText(), QStringLiteral("L<DESCRIPCION>\n<PRECIO> <COD_BARRA> <CANTIDAD>\x02ñ"));
        otras.botonGenerar()->trigger();
    }
    // The same text in Windows-1252: "ñ" is the single byte F1, and both lines end in CR LF.
    const QByteArray grabado("L<DESCRIPCION>\r\n<PRECIO> <COD_BARRA> <CANTIDAD>\x02\xF1\r\n");
    EXPECT_EQ(Contenido(ARCHIVO_OTRA), grabado);
    {
        manETIQUETA_OTRAS otras;
        otras.botonGenerar()->trigger();
    }
    // Opening and saving a second time changes nothing, control character included.
    EXPECT_EQ(Contenido(ARCHIVO_OTRA), grabado);

    // Every byte but the line ends survives an opening and a save.
    QByteArray todos;
    // Starts at 1, as the decoder covers bytes 1 to 255. CR and LF are left out because they would
    // split the text into lines.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            todos.append(static_cast<char>(b));
    Escribe(ARCHIVO_OTRA, todos + "\r\n");
    {
        manETIQUETA_OTRAS otras;
        otras.botonGenerar()->trigger();
    }
    // Includes A0, the no-break space, which would come back as a common blank if the form read
    // the editor as plain text.
    EXPECT_EQ(Contenido(ARCHIVO_OTRA), todos + "\r\n");
}

} // namespace

} // namespace prueba_Disenos_etiqueta
