// Field binding by kind, on a real server: one read of the record by its key with the server's own
// values, literals by kind, clearing, enabling by mode, required checks on their tabs, code boxes
// with their description and pick list, and the login box.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Campos_forma.h"
#include "Grid.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

namespace prueba_Campos_forma {

namespace {

using Campo = Campo_forma;

// Declares twelve fields of different kinds, which the fixture builds on a fresh form for each of
// its tests. The tests load them from one row of a real table, clear them, switch them by mode,
// check them and pick into them, reading the result from the controls and from the recorded
// messages. Limits, the login box and declared tabs and rules are tried on smaller forms that the
// later tests build for themselves. A form is built before its controls are used, and message
// records are cleared between steps so that each check sees its own.
QList<Campo_forma> Campos()
{
    // CODIGO names no tab and stays outside them. NOMBRE and NOTA are both required but sit on
    // different tabs, which lets a failed check show that it changes tab. CLAVE has no column in
    // the test table, so a read that asked the server for it would fail.
    return {
        {.columna = "CODIGO", .etiqueta = "Código :", .largo = 5, .edicion = Edicion::Llave},
        {.columna = "NOMBRE", .etiqueta = "Nombre :", .largo = 40, .requerido = true, .pestana = "General"},
        {.columna = "MONTO", .etiqueta = "Monto :", .tipo = Campo::Numero, .largo = 10, .decimales = 2, .pestana = "General"},
        {.columna = "FECHA", .etiqueta = "Fecha :", .tipo = Campo::FechaMascara, .pestana = "General"},
        {.columna = "TIPO", .etiqueta = "Tipo :", .tipo = Campo::Combo, .elementos = {"1: Uno", "10: Diez"}, .pestana = "Otros"},
        {.columna = "ACTIVO", .etiqueta = "Activo", .tipo = Campo::Casilla, .pestana = "Otros", .grupo = "frmMARCAS",
         .tituloGrupo = "Marcas"},
        {.columna = "LETRA", .etiqueta = "Letra", .tipo = Campo::Casilla, .casillaSi = "S", .casillaNo = "N",
         .pestana = "Otros", .grupo = "frmMARCAS", .inicial = "S"},
        {.columna = "NOTA", .etiqueta = "Nota :", .tipo = Campo::Multilinea, .requerido = true, .pestana = "Otros"},
        {.columna = "DIRECCION", .etiqueta = "Dirección :", .soloLectura = true, .pestana = "Otros"},
        {.columna = "CLAVE", .etiqueta = "Contraseña :", .tipo = Campo::Contrasena, .seGuarda = false, .pestana = "Otros"},
        {.columna = "VENDEDOR", .etiqueta = "Vendedor :", .tipo = Campo::Codigo, .largo = 5, .edicion = Edicion::Siempre,
         .pestana = "Otros",
         .consulta = "SELECT nombre FROM prueba_vendedor WHERE codigo = $1 AND codigo_empresa = $2",
         .mensajeNoExiste = "Debe asignar un código de vendedor que exista",
         .lista = [] {
             // The stack receives the code padded to five characters, one extra value and the flag
             // true. With descarta at 1 the extra value is thrown away, and the code still has to
             // lose its padding.
             Apila_valor(QStringLiteral("V1   "));
             Apila_valor(QStringLiteral("ignorado"));
             Apila_valor(true);
             return 1;
         },
         .descarta = 1},
        {.columna = "CLIENTE", .etiqueta = "Cliente :", .tipo = Campo::Codigo, .largo = 10, .pestana = "Otros",
         .soloDigitos = true},
    };
}

class CamposForma : public PruebaBD {
protected:
    ServiciosPrueba ventana;
    // Has to be declared before capa and campos, which receive its address, and so outlives campos
    // when the fixture is destroyed.
    QWidget marco;
    QGridLayout* capa = new QGridLayout(&marco);
    Campos_forma campos{Campos(), &marco};

    static void SetUpTestSuite()
    {
        // Created once and shared by the suite. The row is chosen to be awkward: char(5) pads the
        // codes, the amount has four decimals on the server, the date carries a time, the note has
        // a line break and the address has slashes like a date. V2 belongs to E2, so it is a real
        // code that must not be found from E1.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_campo (
    codigo_empresa char(5) NOT NULL, codigo char(5) NOT NULL, nombre varchar(40), monto numeric(19,4),
    fecha timestamp(0), tipo varchar(2), activo smallint, letra char(1), nota text, direccion varchar(60),
    vendedor char(5), cliente numeric(10),
    PRIMARY KEY (codigo_empresa, codigo));
CREATE TABLE prueba_vendedor (codigo_empresa char(5), codigo char(5), nombre varchar(40));
INSERT INTO prueba_campo VALUES
    ('E1', 'A1', 'Uno', 1234.5, '2024-03-05 10:00', '10', 1, 'N', E'línea 1\nlínea 2', 'Calle 5/7/9', 'V1', 7);
INSERT INTO prueba_vendedor VALUES ('E1', 'V1', 'Vendedor uno'), ('E2', 'V2', 'De otra empresa');
)SQL"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        formaPrincipal() = &ventana;
        // Set before any read, because dates are shown in this order. Day 5 and month 3 differ, so
        // a swapped order would show in the text.
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
        campos.construye(capa);
    }

    // Gives null for a control that is not a line edit, such as the combo or the multiline note,
    // so callers use it for plain boxes.
    QLineEdit* Caja(const char* nombre) { return qobject_cast<QLineEdit*>(campos.control(QLatin1String(nombre))); }
};

void Escribe(QWidget* destino, const QString& texto)
{
    for (const QChar c : texto) {
        // The key code is counted from Key_A, which also suits digits because Qt numbers these
        // keys by their character codes: for '3' it is 65 + (51 - 65) = 51, which is Key_3. The
        // event text keeps the case as written, so a box that changes case has something to
        // change.
        QKeyEvent evento(QEvent::KeyPress, c.isSpace() ? Qt::Key_Space : Qt::Key_A + (c.toUpper().unicode() - 'A'),
                         Qt::NoModifier, QString(c));
        QApplication::sendEvent(destino, &evento);
    }
}

} // namespace

TEST_F(CamposForma, LeeElRegistroPorSuLlaveConLosValoresDelServidor)
{
    ASSERT_EQ(campos.lee(QStringLiteral("PRUEBA_CAMPO"), {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("E1")},
                                                          {QStringLiteral("CODIGO"), QStringLiteral("A1")}}),
              Campos_forma::Lectura::Leida);
    // A failed query would leave a message here, so the record and the seller's description were
    // both read without one.
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    const QList<QPair<const char*, const char*>> esperados = {
        {"CODIGO", "A1"},           // blank padding dropped
        {"NOMBRE", "Uno"},
        {"MONTO", "1234.50"},       // no thousands mask, the field's decimals
        {"FECHA", "05/03/2024"},    // the user's order
        {"TIPO", "10: Diez"},       // the whole code, never "1: Uno" by its beginning
        {"ACTIVO", "1"},
        {"LETRA", "N"},
        {"NOTA", "línea 1\nlínea 2"},
        {"DIRECCION", "Calle 5/7/9"},
        {"CLAVE", ""},              // a password is never read
        {"VENDEDOR", "V1"},
        {"CLIENTE", "7"},
    };
    // The expected texts hold accents in UTF-8 and need fromUtf8; the field names are plain ASCII.
    for (const auto& [nombre, texto] : esperados)
        EXPECT_EQ(campos.texto(QLatin1String(nombre)), QString::fromUtf8(texto)) << nombre;
    // The seller's name is not in the record: filling the code box is enough to look it up in the
    // other table.
    EXPECT_EQ(campos.descripcion(QStringLiteral("VENDEDOR"))->text(), QStringLiteral("Vendedor uno"));
    EXPECT_EQ(campos.descripcion(QStringLiteral("VENDEDOR"))->objectName(), QStringLiteral("desVENDEDOR"));

    // The literals of the save, by kind: a date field is a date, a text with slashes stays a text.
    auto literal = [this](const char* nombre) { return campos.literal(*campos.campo(QLatin1String(nombre))); };
    EXPECT_EQ(literal("MONTO"), QStringLiteral("1234.50"));
    // The literal puts the month first whatever order the user sees: 05/03/2024 in the box becomes
    // '03/05/2024'.
    EXPECT_EQ(literal("FECHA"), QStringLiteral("'03/05/2024'"));
    EXPECT_EQ(literal("DIRECCION"), QStringLiteral("'Calle 5/7/9'"));
    // Only the code before the colon is stored: "10: Diez" gives '10'.
    EXPECT_EQ(literal("TIPO"), QStringLiteral("'10'"));
    // A check box without declared values is stored as a bare number, while LETRA, with S and N,
    // gives a quoted letter.
    EXPECT_EQ(literal("ACTIVO"), QStringLiteral("1"));
    EXPECT_EQ(literal("LETRA"), QStringLiteral("'N'"));
    EXPECT_EQ(literal("CLIENTE"), QStringLiteral("7"));

    // Another key without a row.
    EXPECT_EQ(campos.lee(QStringLiteral("PRUEBA_CAMPO"), {{QStringLiteral("CODIGO"), QStringLiteral("'; DROP")}}),
              Campos_forma::Lectura::SinFila);
    // The key contained an apostrophe. Ending in SinFila with no message shows that it travelled
    // as a value and did not break the statement.
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(CamposForma, LimpiaYHabilitaPorModo)
{
    // Loads the row first so that clearing has something to undo; the code alone is enough because
    // the table has one row.
    campos.lee(QStringLiteral("PRUEBA_CAMPO"), {{QStringLiteral("CODIGO"), QStringLiteral("A1")}});
    campos.limpia();
    EXPECT_EQ(campos.texto(QStringLiteral("MONTO")), QStringLiteral("0.00"));
    EXPECT_EQ(campos.texto(QStringLiteral("TIPO")), QString());
    EXPECT_EQ(campos.texto(QStringLiteral("ACTIVO")), QStringLiteral("0"));
    EXPECT_EQ(campos.texto(QStringLiteral("LETRA")), QStringLiteral("S"));   // its opening state
    EXPECT_EQ(campos.texto(QStringLiteral("FECHA")), QString());
    // With false a number is left empty instead of returning to 0.00.
    campos.limpia(false);
    EXPECT_EQ(campos.texto(QStringLiteral("MONTO")), QString());

    struct Caso {
        int modo;
        bool llave, normal, nunca, siempre;
    };
    // The key opens only when adding, and ordinary fields when adding or modifying. The read-only
    // field stays closed and the Siempre field open in all four modes, even when deleting or
    // consulting.
    for (const Caso& c : {Caso{MODO_AGREGAR, true, true, false, true}, Caso{MODO_ELIMINAR, false, false, false, true},
                          Caso{MODO_MODIFICAR, false, true, false, true}, Caso{MODO_CONSULTAR, false, false, false, true}}) {
        // The modes follow one another on the same controls, so a call must reopen what the
        // previous one closed: NOMBRE is open for adding, closed for deleting and open again for
        // modifying.
        campos.habilita(c.modo);
        EXPECT_EQ(Caja("CODIGO")->isEnabled(), c.llave) << c.modo;
        EXPECT_EQ(Caja("NOMBRE")->isEnabled(), c.normal) << c.modo;
        EXPECT_EQ(Caja("DIRECCION")->isEnabled(), c.nunca) << c.modo;
        EXPECT_EQ(Caja("VENDEDOR")->isEnabled(), c.siempre) << c.modo;
    }
}

TEST_F(CamposForma, LasComprobacionesMuestranLaPestanaDelCampo)
{
    campos.habilita(MODO_MODIFICAR);
    marco.show();
    // Stops the test here when there are no tabs, since the lines below use the pointer.
    ASSERT_NE(campos.pestanas(), nullptr);
    EXPECT_EQ(campos.pestanas()->count(), 2);
    // ACTIVO and LETRA name the same group, so one frame holds both boxes.
    EXPECT_EQ(campos.grupo(QStringLiteral("frmMARCAS"))->findChildren<QCheckBox*>().size(), 2);

    campos.ponTexto(QStringLiteral("NOMBRE"), QStringLiteral("Uno"));
    // Starts on the first tab so that the move to the second, where NOTA is, can be seen. NOMBRE
    // is already filled and cannot be the field that fails.
    campos.pestanas()->setCurrentIndex(0);
    EXPECT_TRUE(campos.valida(MODO_ELIMINAR));                      // deleting requires nothing
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_FALSE(campos.valida(MODO_MODIFICAR));                    // the note is empty
    EXPECT_EQ(campos.pestanas()->currentIndex(), 1);

    campos.ponTexto(QStringLiteral("NOTA"), QStringLiteral("algo"));
    campos.ponTexto(QStringLiteral("NOMBRE"), QString());
    EXPECT_FALSE(campos.valida(MODO_MODIFICAR));
    EXPECT_EQ(campos.pestanas()->currentIndex(), 0);
    // Each empty field is named by its caption.
    EXPECT_EQ(guion().textos(TipoMensaje::Error), (QStringList{QStringLiteral("No puede dejar de ingresar valor en: NOTA"),
                                                              QStringLiteral("No puede dejar de ingresar valor en: NOMBRE")}));
    // The two refused checks above added up in one list; it is emptied so that the next comparison
    // sees one message.
    guion().limpia();

    // A code of another company has no description here: refused with its message.
    campos.ponTexto(QStringLiteral("NOMBRE"), QStringLiteral("Uno"));
    // Writing straight into the widget, as an edit would, must look the description up again
    // without going through ponTexto.
    Caja("VENDEDOR")->setText(QStringLiteral("V2"));
    EXPECT_EQ(campos.descripcion(QStringLiteral("VENDEDOR"))->text(), QString());
    campos.pestanas()->setCurrentIndex(0);
    EXPECT_FALSE(campos.valida(MODO_MODIFICAR));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Debe asignar un código de vendedor que exista")});
    EXPECT_EQ(campos.pestanas()->currentIndex(), 1);

    // A code is bound, never pasted: an apostrophe is just a code that does not exist.
    guion().limpia();
    Caja("VENDEDOR")->setText(QStringLiteral("V'1"));
    // Were the code pasted into the query text, the apostrophe would break it and an error message
    // would be recorded here.
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    Caja("VENDEDOR")->setText(QStringLiteral("V1"));
    // The good code brings its description back, and with NOMBRE and NOTA filled nothing is left
    // to refuse.
    EXPECT_TRUE(campos.valida(MODO_MODIFICAR));
}

TEST_F(CamposForma, LaListaDeUnaCajaDeCodigoYLaCajaDeLogin)
{
    campos.habilita(MODO_MODIFICAR);
    campos.abreLista(QStringLiteral("VENDEDOR"));
    EXPECT_EQ(campos.texto(QStringLiteral("VENDEDOR")), QStringLiteral("V1"));   // trimmed, the extra value dropped
    // A picked code is described just like a typed one, with no separate call.
    EXPECT_EQ(campos.descripcion(QStringLiteral("VENDEDOR"))->text(), QStringLiteral("Vendedor uno"));
    // All three values pushed by the list must be gone, or a later list would start on leftovers.
    EXPECT_EQ(Valores_en_pila(), 0);

    // Declared before the form that uses it as parent, so it is destroyed after it.
    QWidget otro;
    auto* capaOtro = new QGridLayout(&otro);
    Campos_forma login({{.columna = "USUARIO", .etiqueta = "Usuario :", .tipo = Campo::Login, .largo = 15}}, &otro);
    login.construye(capaOtro);
    Escribe(login.control(QStringLiteral("USUARIO")), QStringLiteral("Ab c"));
    // The capital is lowered and the space refused, while the letters around it are kept: "Ab c"
    // becomes "abc" with a single message.
    EXPECT_EQ(login.texto(QStringLiteral("USUARIO")), QStringLiteral("abc"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("En el usuario no puede utilizar espacios en blanco!")});
}

TEST_F(CamposForma, UnNumeroConMaximoNoPasaDeEl)
{
    // Typed, pasted or already in the box at the save: above the maximum the box says so and keeps
    // the focus; a value set by code is shown as it came until the save.
    const QString mensaje = QStringLiteral("El máximo valor que puede ingresar es: 255, si necesita un número mayor, por "
                                           "favor contacte a su administrador y al representante más cercano de: ");
    QWidget otro;
    auto* capaOtro = new QGridLayout(&otro);
    // DIAS is on the second tab so that a failed check has a tab to change to; NOTA only gives the
    // first tab a field.
    Campos_forma dias({{.columna = "NOTA", .etiqueta = "Nota :", .pestana = "General"},
                       {.columna = "DIAS", .etiqueta = "Días :", .tipo = Campo::Numero, .largo = 3, .pestana = "Otros",
                        .maximo = "255"}},
                      &otro);
    dias.construye(capaOtro);
    dias.habilita(MODO_MODIFICAR);
    otro.show();
    // A widget has the keyboard focus only in the active window, so without this the focus check
    // further down could not succeed.
    QApplication::setActiveWindow(&otro);
    auto* caja = qobject_cast<QLineEdit*>(dias.control(QStringLiteral("DIAS")));
    ASSERT_NE(caja, nullptr);

    struct Caso {
        const char* como;
        bool pegado;
        const char* entrada;
        const char* queda;
        bool avisa;
    };
    // Typing 300 passes through 3 and 30, and the last 0 is refused, leaving 30. A paste is judged
    // as a whole: 300 is rejected and the earlier 12 stays, while 200 replaces it. The limit
    // itself, 255, is allowed.
    const Caso casos[] = {
        {"escrito", false, "300", "30", true},
        {"escrito hasta el máximo", false, "255", "255", false},
        {"pegado", true, "300", "12", true},
        {"pegado dentro", true, "200", "200", false},
    };
    for (const Caso& c : casos) {
        guion().limpia();
        dias.pestanas()->setCurrentIndex(0);
        caja->setText(QStringLiteral("12"));
        // With everything selected the paste takes the place of 12; otherwise its digits would be
        // inserted next to it.
        caja->selectAll();
        if (c.pegado) {
            QApplication::clipboard()->setText(QLatin1String(c.entrada));
            caja->paste();
        } else {
            caja->clear();
            Escribe(caja, QLatin1String(c.entrada));
        }
        // Lets events still waiting in the queue run before the text and the messages are checked.
        QApplication::processEvents();
        EXPECT_EQ(caja->text(), QLatin1String(c.queda)) << c.como;
        const QStringList errores = guion().textos(TipoMensaje::Error);
        EXPECT_EQ(errores.size(), c.avisa ? 1 : 0) << c.como;
        // EXPECT does not stop the test after a wrong count, so the list is checked again before
        // its first element is read.
        if (c.avisa && !errores.isEmpty())
            EXPECT_TRUE(errores.first().startsWith(mensaje)) << c.como;
    }

    guion().limpia();
    // A stored value over the limit has to be shown as it is, so 300 stays in the box without a
    // message until the check.
    dias.ponValor(QStringLiteral("DIAS"), QStringLiteral("300"));
    QApplication::processEvents();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    // Goes back to the first tab, so that the check has to bring the tab of DIAS forward before it
    // can give the box the focus.
    dias.pestanas()->setCurrentIndex(0);
    EXPECT_FALSE(dias.valida(MODO_MODIFICAR));
    ASSERT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).first().startsWith(mensaje));
    EXPECT_EQ(dias.pestanas()->currentIndex(), 1);
    EXPECT_TRUE(caja->hasFocus());

    // Deleting a record checks no limit.
    guion().limpia();
    // The box still holds 300 at this point, so it is the mode that lets it pass, not the value.
    EXPECT_TRUE(dias.valida(MODO_ELIMINAR));
    dias.ponValor(QStringLiteral("DIAS"), QStringLiteral("255"));
    EXPECT_TRUE(dias.valida(MODO_MODIFICAR));
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// What a form declares beyond its fields' kinds: tabs in its order (one without fields included)
// with the controls it adds to them, a text box typed by a number rule with a rule on leaving it,
// a combo's blank item, and its own rules run after clearing, enabling and the named fields' changes.
TEST(CamposFormaDeclarados, PestanasReglasYBlancos)
{
    QWidget marco;
    auto* capa = new QGridLayout(&marco);
    // The rule below captures this counter by reference, so it must be declared before campos and
    // outlive it.
    int reglas = 0;
    Campos_forma campos({{.columna = "NIVEL", .etiqueta = "Nivel :", .largo = 3, .pestana = "Datos",
                          .regla = ReglaNumero{.esByte = true}},
                         {.columna = "CANTIDAD", .etiqueta = "Cantidad :", .largo = 10, .pestana = "Datos",
                          .regla = ReglaNumero{.decimales = 2},
                          .alSalir = [](const QString& t) { return t.toDouble() == 0 ? QString() : t; }},
                         {.columna = "GENERO", .etiqueta = "Género :", .tipo = Campo::Combo, .elementos = {"F: Femenino", " "},
                          .pestana = "Datos", .enBlanco = " "}},
                        &marco);
    // The tab order and the rules are given before building. Lineas belongs to no field and still
    // gets a page, placed before Datos although the fields name only Datos.
    campos.ponPestanas({QStringLiteral("Lineas"), QStringLiteral("Datos")});
    campos.ponReglas({QStringLiteral("GENERO")}, [&reglas] { ++reglas; });
    campos.construye(capa);

    ASSERT_TRUE(campos.pestanas());
    ASSERT_EQ(campos.pestanas()->count(), 2);
    EXPECT_EQ(campos.pestanas()->tabText(0), QStringLiteral("Lineas"));
    EXPECT_EQ(campos.pestanas()->tabText(1), QStringLiteral("Datos"));
    // Added after building, because the grid goes into the page of its tab and that page has to
    // exist.
    Grid* grid = campos.agregaGrid(QStringLiteral("Lineas"), QStringLiteral("LINEAS"), QStringLiteral("Líneas :"));
    EXPECT_EQ(grid->parentWidget(), campos.pagina(QStringLiteral("Lineas")));
    auto* titulo = campos.pagina(QStringLiteral("Lineas"))->findChild<QLabel*>(QStringLiteral("lblLINEAS"));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), QStringLiteral("Líneas :"));

    auto* nivel = qobject_cast<QLineEdit*>(campos.control(QStringLiteral("NIVEL")));
    auto* cantidad = qobject_cast<QLineEdit*>(campos.control(QStringLiteral("CANTIDAD")));
    EXPECT_TRUE(nivel->alignment() & Qt::AlignRight);
    Escribe(nivel, QStringLiteral("x"));
    EXPECT_EQ(nivel->text(), QString());   // a letter never goes into a number box
    cantidad->setText(QStringLiteral("0"));
    // The event is sent by hand, so the rule on leaving runs although the box never had the focus.
    QFocusEvent salida(QEvent::FocusOut);
    QApplication::sendEvent(cantidad, &salida);
    EXPECT_EQ(cantidad->text(), QString());

    // The blank item: shown after clearing and for a value no item has, and stored as it is.
    const int antes = reglas;
    // The count was taken just before, as building may already have run the rules; what matters is
    // the increase from here on.
    campos.limpia();
    EXPECT_EQ(campos.texto(QStringLiteral("GENERO")), QStringLiteral(" "));
    EXPECT_EQ(campos.valor(QStringLiteral("GENERO")), QStringLiteral(" "));
    campos.ponValor(QStringLiteral("GENERO"), QStringLiteral("X"));
    // X matches no item, so the value becomes the blank and the X is not kept.
    EXPECT_EQ(campos.valor(QStringLiteral("GENERO")), QStringLiteral(" "));
    campos.ponValor(QStringLiteral("GENERO"), QStringLiteral("F"));
    EXPECT_EQ(campos.valor(QStringLiteral("GENERO")), QStringLiteral("F"));
    // A lower bound, because the clearing and the value changes may each run the rules more than
    // once.
    EXPECT_GE(reglas, antes + 2);   // the clearing, then the change of the named field
    const int trasGenero = reglas;
    cantidad->setText(QStringLiteral("5"));
    // An exact count this time: CANTIDAD is not among the names given to ponReglas.
    EXPECT_EQ(reglas, trasGenero);   // another field's change runs nothing
    campos.habilita(MODO_MODIFICAR);
    // Enabling runs the rules exactly once, after the fields have taken their state for the mode.
    EXPECT_EQ(reglas, trasGenero + 1);
}

} // namespace prueba_Campos_forma
