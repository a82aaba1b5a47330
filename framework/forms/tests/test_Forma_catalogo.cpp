// The catalogue form template with two members built from their declarations only, on a real
// server: browse, add, modify, delete and cancel, required fields, keys, sorting, search, the
// company refresh, rights, and the master-detail save in one transaction with Shift+Del.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "Ayudas_forma.h"
#include "BaseDatosPrueba.h"
#include "Caja_codigo.h"
#include "Configuracion_usuario.h"
#include "Forma_catalogo.h"
#include "Grid.h"
#include "Guardado_pasos.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Menu_busqueda.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Ventanas_programa.h"
#include "frmBusqueda.h"

namespace prueba_Forma_catalogo {

namespace {

// Compared as a whole text, so a change of wording in the form must be made here too.
const QString DUPLICADO = QStringLiteral("Ya existe un registro con el identificador que desea agregar");


using Campo = Forma_catalogo::Campo;

// A plain member: its caption, table, fields with their list columns and checks. Nothing else.
class selPRUEBA_MONEDA : public Forma_catalogo {
public:
    // The order of the fields numbers the list columns the tests use: code 1, description 2,
    // address 3, rate 4, date 5, and the state, added by the form, 6. Moving a field or taking
    // away its titulo changes what columnClick(2), nueva(3), nueva(4) and texto(3, 6) refer to.
    selPRUEBA_MONEDA()
        : Forma_catalogo(QStringLiteral("selPRUEBA_MONEDA"), {
              .titulo = QStringLiteral("Monedas"),
              .tabla = QStringLiteral("PRUEBA_MONEDA"),
              .entidad = QStringLiteral("MONEDA"),
              .campos = {
                  {.columna = "CODIGO_MONEDA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
                   .titulo = "Código", .ancho = 800, .expresion = "RTrim(CODIGO_MONEDA)"},
                  {.columna = "DESCRIPCION_MONEDA", .etiqueta = "Descripción :", .largo = 40, .requerido = true,
                   .titulo = "Descripción", .ancho = 2400},
                  {.columna = "DIRECCION_MONEDA", .etiqueta = "Dirección :", .largo = 60, .titulo = "Dirección", .ancho = 2400},
                  {.columna = "TASA_MONEDA", .etiqueta = "Tasa :", .tipo = Campo::Numero, .largo = 5, .decimales = 2,
                   .requerido = true, .noCero = true, .titulo = "Tasa", .ancho = 1000, .alineacion = 1},
                  {.columna = "FECHA_MONEDA", .etiqueta = "Desde :", .tipo = Campo::FechaMascara, .titulo = "Desde",
                   .ancho = 1100},
              }})
    {
    }
};

// Fills ColumnaGrid by position, so a member added or moved in that type must be followed here. In
// the uses below the type letter is T for text, N for a number, C for a drop-down list and F for a
// date. An empty largo or decimales states no limit of its own.
ColumnaGrid Columna(const char* titulo, const char* tipo, const char* largo, const char* decimales = "")
{
    return {QString::fromUtf8(titulo), QStringLiteral("12"), false, QString::fromUtf8(tipo), false, QString::fromUtf8(largo),
            QString::fromUtf8(decimales), false, false, QString(), QString(), false, false, QColor(), false};
}

// A master-detail member: the header's fields and one detail grid with its table.
class selPRUEBA_BANCO : public Forma_catalogo {
public:
    // The grid columns are numbered from 1 in this order: account, description, type, balance,
    // opening date. The description is limited to 20 characters in the grid while the table
    // accepts 60, and the balance has 2 decimals against 4 stored. The test of lines beyond the
    // limits depends on that difference.
    selPRUEBA_BANCO()
        : Forma_catalogo(QStringLiteral("selPRUEBA_BANCO"), {
              .titulo = QStringLiteral("Bancos"),
              .tabla = QStringLiteral("PRUEBA_BANCO"),
              .entidad = QStringLiteral("BANCO"),
              .masculino = true,
              .anchoEstado = 1000,
              .campos = {
                  {.columna = "CODIGO_BANCO", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
                   .titulo = "Código", .ancho = 800, .expresion = "RTrim(CODIGO_BANCO)"},
                  {.columna = "NOMBRE_BANCO", .etiqueta = "Nombre :", .largo = 40, .requerido = true, .titulo = "Nombre"},
              },
              .detalles = {{
                  .tabla = QStringLiteral("PRUEBA_BANCO_CUENTA"),
                  .seccion = QStringLiteral("-CTA"),
                  .columnas = {
                      {.grid = Columna("Cuenta", "T", "20"), .columna = "NUMERO_CUENTA", .llave = true, .requerida = true},
                      {.grid = Columna("Descripción", "T", "20"), .columna = "DESCRIPCION_CUENTA", .requerida = true},
                      {.grid = Columna("Tipo", "C", ""), .columna = "TIPO_CUENTA",
                       .elementos = {"M: Monetario / Cheques", "A: Ahorro"}},
                      {.grid = Columna("Saldo", "N", "10", "2"), .columna = "SALDO_CUENTA"},
                      {.grid = Columna("Apertura", "F", ""), .columna = "APERTURA_CUENTA"},
                  },
                  .pregunta = QStringLiteral("Está seguro de eliminar la cuenta: %1?"),
              }},
          })
    {
    }
};

// A member with a printed list.
class selPRUEBA_LISTADO : public Forma_catalogo {
public:
    // Declaring a report is what gives the member its Listado button. The report named here does
    // not exist, so printing must end in an error message that names the file, and the test needs
    // no printer.
    selPRUEBA_LISTADO()
        : Forma_catalogo(QStringLiteral("selPRUEBA_LISTADO"), {
              .titulo = QStringLiteral("Monedas"),
              .tabla = QStringLiteral("PRUEBA_MONEDA"),
              .entidad = QStringLiteral("MONEDA"),
              .campos = {{.columna = "CODIGO_MONEDA", .etiqueta = "Código :", .largo = 5, .titulo = "Código"}},
              .reporte = QStringLiteral("PRUEBA_NO_EXISTE"),
              .tituloReporte = QStringLiteral("Listado de monedas"),
          })
    {
    }
};

// Sends one key press per character straight to the widget, so its key filters run as they do for
// a user. setText would go round them.
void Escribe(QWidget* destino, const QString& texto)
{
    for (const QChar c : texto) {
        // The key code is worked out from the character: '2' gives Key_0 + 2, and 'u' gives Key_A
        // + 20, which is Key_U. What is neither digit nor letter goes as Key_Period, enough for
        // the decimal point used here.
        const int tecla = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                                                                                  : Qt::Key_Period;
        // The event carries the character as given, without Shift: a lower-case 'u' arrives as
        // 'u', and any capital seen afterwards was made by the field.
        QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(destino, &evento);
    }
}

// A member whose list share comes from the main window's slider.
class selPRUEBA_PROPORCION : public Forma_catalogo {
public:
    selPRUEBA_PROPORCION()
        : Forma_catalogo(QStringLiteral("selPRUEBA_PROPORCION"), {
              .titulo = QStringLiteral("Monedas"),
              .tabla = QStringLiteral("PRUEBA_MONEDA"),
              .entidad = QStringLiteral("MONEDA"),
              .campos = {{.columna = "CODIGO_MONEDA", .etiqueta = "Código :", .largo = 5, .titulo = "Código"}},
              .proporcion = true,
          })
    {
    }
};

// Null when the column has no line edit, as with a drop-down list or a multi-line field. The
// callers use the result without a check, so pass only columns that have one.
QLineEdit* Caja(Forma_catalogo& f, const char* columna)
{
    return qobject_cast<QLineEdit*>(f.control(QString::fromUtf8(columna)));
}

// sendEvent delivers the event before it returns, so the effects a handler causes directly can be
// checked on the next line and the event can live on the stack. Whatever the handler posts still
// needs a pass of the event loop.
void Tecla(QWidget* destino, int tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent evento(QEvent::KeyPress, tecla, m);
    QApplication::sendEvent(destino, &evento);
}

// The form as a child window of a work area, active there.
QMdiSubWindow* En_area(QMdiArea& area, Forma_catalogo* forma)
{
    area.resize(900, 600);
    area.show();
    QMdiSubWindow* sub = area.addSubWindow(forma);
    // The area owns the child window, and the child window owns the form, so tests do not delete
    // the form themselves. Closing deletes both, and the tests see it when their QPointer becomes
    // null.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    area.setActiveSubWindow(sub);
    // One pass of the event loop lets pending events arrive, so the caller finds the form already
    // activated.
    QApplication::processEvents();
    return sub;
}

// The window made the active one (false when it did not become it).
bool Activa(QWidget& ventana)
{
    // Activation is granted by the window system and may come later, so the function waits for it.
    // Focus tests need it: in an inactive window focusWidget() does not answer for the form.
    QApplication::setActiveWindow(&ventana);
    return QTest::qWaitForWindowActive(&ventana);
}

// Reads column 1 of each row from top to bottom, with rows counted from 1. The result keeps the
// order on display, so it checks sorting as well as content.
QStringList Codigos(const Forma_catalogo& f)
{
    QStringList codigos;
    for (int i = 1; i <= f.lista()->cuenta(); ++i)
        codigos << f.lista()->texto(i, 1);
    return codigos;
}

// The tables are created once for the suite and refilled before each test, so a test may change or
// delete any row without a thought for the next one.
class FormaCatalogo : public PruebaBD {
protected:
    // Tests change its empresa to open a form on another company. As a fixture member it outlives
    // the forms declared in the test bodies, which reach it through formaPrincipal().
    ServiciosPrueba ventana;

    static void SetUpTestSuite()
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        // Two constraints serve the tests. The CHECK on the description makes the database refuse
        // the value FALLA, which the form's own checks let through. The foreign key has no
        // cascade, so a bank cannot be deleted while it still has accounts.
        bd.superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_moneda (
    codigo_empresa char(5) NOT NULL,
    codigo_moneda char(5) NOT NULL,
    descripcion_moneda varchar(40) NOT NULL,
    direccion_moneda varchar(60),
    tasa_moneda numeric(7,2) NOT NULL,
    fecha_moneda timestamp(0),
    estado_moneda char(1) NOT NULL DEFAULT 'A',
    PRIMARY KEY (codigo_empresa, codigo_moneda));
CALL qev_registra_abc('PRUEBA_MONEDA',
    'CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DIRECCION_MONEDA, TASA_MONEDA, FECHA_MONEDA, ESTADO_MONEDA');
CREATE TABLE prueba_banco (
    codigo_empresa char(5) NOT NULL,
    codigo_banco char(5) NOT NULL,
    nombre_banco varchar(40) NOT NULL,
    estado_banco char(1) NOT NULL DEFAULT 'A',
    PRIMARY KEY (codigo_empresa, codigo_banco));
CALL qev_registra_abc('PRUEBA_BANCO', 'CODIGO_EMPRESA, CODIGO_BANCO, NOMBRE_BANCO, ESTADO_BANCO');
CREATE TABLE prueba_banco_cuenta (
    codigo_empresa char(5) NOT NULL,
    codigo_banco char(5) NOT NULL,
    numero_cuenta varchar(20) NOT NULL,
    descripcion_cuenta varchar(60) NOT NULL CHECK (descripcion_cuenta <> 'FALLA'),
    tipo_cuenta char(1),
    saldo_cuenta numeric(19,4),
    apertura_cuenta date,
    PRIMARY KEY (codigo_empresa, codigo_banco, numero_cuenta),
    FOREIGN KEY (codigo_empresa, codigo_banco) REFERENCES prueba_banco);
)SQL"));
        // The login the tests run under needs its own row here with PERMITE_ADM = 1, or the
        // maintenance buttons would be disabled in every test.
        bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)"
                                       " VALUES ('%1', 'Prueba', 'Catálogo', 1)").arg(bd.administrador()));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        // Must be set before a test builds its form. A test that puts in another main window has
        // to put this one back before its own is destroyed.
        formaPrincipal() = &ventana;
        // Accounts are deleted before banks because of the foreign key. The coins go in as USD,
        // EUR, GTQ, out of order, so a list reading EUR, GTQ, USD proves the sort by code. MXN
        // belongs to E2 and must not show for E1. PERMITE_ADM returns to 1 because one test sets
        // it to 0.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
DELETE FROM prueba_banco_cuenta; DELETE FROM prueba_banco; DELETE FROM prueba_moneda;
UPDATE GN_USUARIO SET PERMITE_ADM = 1;
INSERT INTO prueba_moneda VALUES
    ('E1', 'USD', 'Dólar', 'Miami', 7.80, '2024-03-05', 'A'),
    ('E1', 'EUR', 'Euro', NULL, 8.50, NULL, 'I'),
    ('E1', 'GTQ', 'Quetzal', 'Guatemala', 1, NULL, 'A'),
    ('E2', 'MXN', 'Peso', NULL, 0.45, NULL, 'A');
INSERT INTO prueba_banco VALUES ('E1', 'B1', 'Banco uno', 'A');
INSERT INTO prueba_banco_cuenta VALUES
    ('E1', 'B1', 'C1', 'Corriente', 'M', 100, NULL), ('E1', 'B1', 'C2', 'Ahorro', 'A', 5, NULL);
)SQL"));
    }

    // Asks the database and not the form, so the checks tell what was really stored from what is
    // only on display.
    QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
};

} // namespace

// Carga() is called without showing the window, so this covers the load alone: the columns, the
// rows of the company, the first record and the buttons.
TEST_F(FormaCatalogo, AbreConsultandoConElPrimerRegistro)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Monedas (selPRUEBA_MONEDA)"));
    EXPECT_EQ(Codigos(forma), (QStringList{"EUR", "GTQ", "USD"}));   // its company, by code
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma.modo(), MODO_CONSULTAR);
    // Consultar shows the fields read-only in their normal colours, none greyed.
    for (const char* campo : {"CODIGO_MONEDA", "DESCRIPCION_MONEDA", "TASA_MONEDA", "FECHA_MONEDA", "ESTADO_MONEDA"}) {
        EXPECT_TRUE(forma.control(QLatin1String(campo))->isEnabled()) << campo;
        EXPECT_TRUE(Solo_lectura(forma.control(QLatin1String(campo)))) << campo;
    }
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("EUR"));
    EXPECT_EQ(forma.texto("ESTADO_MONEDA"), QStringLiteral("I: Inactiva"));
    // Row 3 is USD and column 6 is the state, which comes after the five declared columns. The
    // table stores the one letter; the list shows it with its text.
    EXPECT_EQ(forma.lista()->texto(3, 6), QStringLiteral("A: Activa"));
    // Loading ends in this state and not in an empty one. The text is emptied by the first
    // Form_Activate, as the sorting test checks.
    EXPECT_EQ(forma.estadoCarga(), QStringLiteral("Cargada"));
    EXPECT_TRUE(forma.boton("Agregar")->isEnabled());                // the login holds the right
    // The button does not exist at all, as opposed to being disabled, so code that asks for it
    // must expect null.
    EXPECT_EQ(forma.boton("Listado"), nullptr);                      // a member without a report

    // USD is the last of three rows. The next Siguiente must stay there without wrapping to EUR or
    // giving a message, and Anterior then goes to GTQ.
    forma.Opciones_click(QStringLiteral("Ultimo"));
    EXPECT_EQ(forma.texto("DESCRIPCION_MONEDA"), QStringLiteral("Dólar"));
    EXPECT_EQ(forma.texto("FECHA_MONEDA"), QStringLiteral("05/03/2024"));
    EXPECT_EQ(forma.texto("TASA_MONEDA"), QStringLiteral("7.80"));
    forma.Opciones_click(QStringLiteral("Siguiente"));
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("USD"));  // stops at the last row
    forma.Opciones_click(QStringLiteral("Anterior"));
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("GTQ"));
    forma.Opciones_click(QStringLiteral("Primero"));
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("EUR"));
}

// Follows one record from the empty fields to the table, then checks that the form is ready for
// another: still Agregando, with the key empty again and the new row in its place in the list.
TEST_F(FormaCatalogo, AgregarGuardaYSigueAgregando)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(forma.control("CODIGO_MONEDA")->isEnabled());
    // The user cannot choose a state while adding: the control is disabled and fixed on active,
    // and the stored row must end with A.
    EXPECT_FALSE(forma.estado()->isEnabled());
    EXPECT_EQ(forma.texto("ESTADO_MONEDA"), QStringLiteral("A: Activa"));
    EXPECT_TRUE(forma.texto("CODIGO_MONEDA").isEmpty());
    // An empty number field reads 0.00, not an empty text, so a field left untouched counts as
    // zero for the check on noCero.
    EXPECT_EQ(forma.texto("TASA_MONEDA"), QStringLiteral("0.00"));

    // setText puts the value in without key presses, so capitals and digit filters play no part
    // here. They have their own test with Escribe.
    Caja(forma, "CODIGO_MONEDA")->setText(QStringLiteral("CRC"));
    Caja(forma, "DESCRIPCION_MONEDA")->setText(QStringLiteral("Colón"));
    Caja(forma, "DIRECCION_MONEDA")->setText(QStringLiteral("Calle 5/7/9"));
    // The smallest kind of rate that two decimals can show: it must pass the check against zero
    // and be stored as 0.02, not rounded away.
    Caja(forma, "TASA_MONEDA")->setText(QStringLiteral("0.02"));
    Caja(forma, "FECHA_MONEDA")->setText(QStringLiteral("31/01/2025"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    // An address with two slashes is a text, saved as typed; the date field is a date.
    EXPECT_EQ(Valor("SELECT direccion_moneda || '|' || fecha_moneda::date || '|' || tasa_moneda || '|' || estado_moneda"
                    " FROM prueba_moneda WHERE codigo_moneda = 'CRC'"),
              QStringLiteral("Calle 5/7/9|2025-01-31|0.02|A"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(forma.texto("CODIGO_MONEDA").isEmpty());
    EXPECT_EQ(Codigos(forma), (QStringList{"CRC", "EUR", "GTQ", "USD"}));
    EXPECT_EQ(forma.lista()->seleccionada(), 0);   // the emptied key selects no row
}

// A row clicked while adding is copied into the fields without leaving Agregando, so a similar
// record can be made from it.
TEST_F(FormaCatalogo, UnaFilaElegidaAlAgregarSirveDeModelo)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.lista()->selecciona(1);                            // EUR, inactive
    // The row is selected and its click handler then called directly, in place of a mouse click.
    forma.Registros_ItemClick();
    EXPECT_EQ(forma.texto("DESCRIPCION_MONEDA"), QStringLiteral("Euro"));
    // The model is inactive in the table, yet the copy shows active: the state of a new record
    // does not come from its model.
    EXPECT_EQ(forma.texto("ESTADO_MONEDA"), QStringLiteral("A: Activa"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(forma.control("CODIGO_MONEDA")->isEnabled());
}

// Makes three saves that fail for different reasons, each one getting past the check that stopped
// the one before: the required text, then the zero rate, then the key that exists.
TEST_F(FormaCatalogo, CamposRequeridosYDuplicados)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    Caja(forma, "CODIGO_MONEDA")->setText(QStringLiteral("USD"));
    // The rate is still 0.00 at this point, and yet one message appears: the save stops at the
    // first check that fails. The column is named in capitals, accent included.
    forma.Aceptar();                                        // no description: nothing sent, the field named
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    // Each comparison expects the full list of messages, so the earlier ones must be dropped
    // before the next save.
    guion().limpia();
    Caja(forma, "DESCRIPCION_MONEDA")->setText(QStringLiteral("Otro dólar"));
    Caja(forma, "TASA_MONEDA")->setText(QStringLiteral("0.00"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Ingrese un valor mayor a CERO (0)")});
    guion().limpia();
    Caja(forma, "TASA_MONEDA")->setText(QStringLiteral("2"));
    forma.Aceptar();                                        // the key exists already
    // A refused save must lose nothing: the form stays in Agregando, the typed description stays
    // in its field and the stored Dólar is not overwritten.
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{DUPLICADO});
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(forma.texto("DESCRIPCION_MONEDA"), QStringLiteral("Otro dólar"));   // what was typed stays
    EXPECT_EQ(Valor("SELECT descripcion_moneda FROM prueba_moneda WHERE codigo_moneda = 'USD'"), QStringLiteral("Dólar"));
}

// After a modification the list is read again. The form must find its record by the key and stay
// on row 2, not fall back to the first one.
TEST_F(FormaCatalogo, ModificarConservaElRegistroElegido)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Siguiente"));      // GTQ
    forma.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Modificando"));
    // The key is what finds the record to update, so it cannot be changed in this mode. The state,
    // fixed while adding, opens here.
    EXPECT_FALSE(forma.control("CODIGO_MONEDA")->isEnabled());
    EXPECT_TRUE(forma.estado()->isEnabled());
    Caja(forma, "DESCRIPCION_MONEDA")->setText(QStringLiteral("Quetzal nuevo"));
    forma.estado()->setCurrentIndex(1);
    Tecla(Caja(forma, "DESCRIPCION_MONEDA"), Qt::Key_Return);   // Enter accepts outside Consultar
    EXPECT_EQ(Valor("SELECT descripcion_moneda || estado_moneda FROM prueba_moneda WHERE codigo_moneda = 'GTQ'"),
              QStringLiteral("Quetzal nuevoI"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma.lista()->seleccionada(), 2);
    EXPECT_EQ(forma.lista()->texto(2, 2), QStringLiteral("Quetzal nuevo"));
}

// A value the mode keeps the user from changing, locked in Consultar or disabled in Modificar (the
// key), is drawn in the normal text colour, whatever the kind of field.
TEST_F(FormaCatalogo, ValoresFijosEnColorNormal)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    // Taken from the application and not from a widget, so the comparison has a reference that the
    // form's own changes do not touch.
    const QPalette normal = QApplication::palette();
    // Qt draws a disabled widget with the Disabled colour group, so that group must hold the
    // colours the application uses for an active one. An enabled widget is checked in its Active
    // group. Three roles are checked because different kinds of control draw their text with
    // different ones.
    auto revisa = [&](const char* modo) {
        for (const char* campo : {"CODIGO_MONEDA", "DESCRIPCION_MONEDA", "TASA_MONEDA", "FECHA_MONEDA", "ESTADO_MONEDA"}) {
            const QWidget* w = forma.control(QLatin1String(campo));
            const QPalette::ColorGroup grupo = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
            for (const QPalette::ColorRole papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                EXPECT_EQ(w->palette().color(grupo, papel), normal.color(QPalette::Active, papel)) << modo << " " << campo;
        }
    };
    revisa("Consultar");
    forma.Opciones_click(QStringLiteral("Modificar"));
    ASSERT_FALSE(forma.control("CODIGO_MONEDA")->isEnabled());
    revisa("Modificar");
    // Going back shows that the colours set for one mode do not stay wrong in the next: the key
    // was disabled and is now enabled and read-only.
    forma.Opciones_click(QStringLiteral("Consultar"));
    revisa("Consultar otra vez");
}

// After a delete the window consults the first record: staying in Eliminar lost the next record,
// with its detail rows, on one more Enter.
TEST_F(FormaCatalogo, EliminarMuestraElPrimero)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    // Deletes the last row on purpose: the record shown afterwards must be the first, so it cannot
    // be mistaken for a selection that simply stayed where it was.
    forma.Opciones_click(QStringLiteral("Ultimo"));
    forma.Opciones_click(QStringLiteral("Eliminar"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(forma.control("DESCRIPCION_MONEDA")->isEnabled());
    Caja(forma, "DESCRIPCION_MONEDA")->clear();              // no required check while deleting
    forma.Aceptar();
    EXPECT_EQ(Valor("SELECT count(*) FROM prueba_moneda WHERE codigo_moneda = 'USD'"), QStringLiteral("0"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma.lista()->seleccionada(), 1);
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("EUR"));
}

// Cancelling reads the record again, so the typed text disappears from the field, and the form
// goes back to consulting, not to the mode it was in.
TEST_F(FormaCatalogo, CancelarVuelveAConsultarConLoGuardado)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    Caja(forma, "DESCRIPCION_MONEDA")->setText(QStringLiteral("cambiado"));
    forma.Cancelar();
    EXPECT_EQ(forma.texto("DESCRIPCION_MONEDA"), QStringLiteral("Euro"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma.modo(), MODO_CONSULTAR);
    // Enter does nothing while consulting.
    Tecla(forma.lista(), Qt::Key_Return);
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(FormaCatalogo, TablaVaciaYOtraEmpresa)
{
    // Set before the form is built, so the load itself meets a company with no coins at all.
    ventana.empresa = QStringLiteral("E9");
    selPRUEBA_MONEDA forma;
    forma.Carga();
    EXPECT_EQ(forma.lista()->cuenta(), 0);
    EXPECT_TRUE(forma.texto("CODIGO_MONEDA").isEmpty());
    // Of these three clicks two give a warning. Siguiente on an empty list does nothing and says
    // nothing, and neither Eliminar nor Modificar changes the mode.
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    forma.Opciones_click(QStringLiteral("Siguiente"));
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso), (QStringList{"No existen registros para eliminar",
                                                              "No existen registros para modificar"}));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Consultando"));
    // Adding must work on an empty table, or the first record could never be entered.
    forma.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Agregando"));

    // The main window changed the company: the form refreshes itself.
    ventana.empresa = QStringLiteral("E2");
    // The form was left in Agregando on an empty list. The refresh must read the new company's
    // rows and then select and show the first one.
    forma.Refresh_data();
    EXPECT_EQ(Codigos(forma), QStringList{"MXN"});
    EXPECT_EQ(forma.lista()->seleccionada(), 1);
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("MXN"));
}

TEST_F(FormaCatalogo, OrdenPorEncabezadoYBusqueda)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    forma.Form_Activate();                                  // the first activation ends the load
    EXPECT_TRUE(forma.estadoCarga().isEmpty());
    // The signal stands for a click on the header. The first click after the load sorts descending
    // and the second on the same column ascending. By description that gives Quetzal, Euro, Dólar
    // and then the reverse.
    emit forma.lista()->columnClick(2);
    EXPECT_EQ(Codigos(forma), (QStringList{"GTQ", "EUR", "USD"}));   // first sort: descending (Quetzal, Euro, Dólar)
    emit forma.lista()->columnClick(2);
    EXPECT_EQ(Codigos(forma), (QStringList{"USD", "EUR", "GTQ"}));
    // A click on another column after an ascending sort gives ascending, unlike the very first
    // click. This leaves the rates in order for the search that follows.
    emit forma.lista()->columnClick(4);
    EXPECT_EQ(Orden_lista(), QStringLiteral("4 Asc"));

    // The script must be queued before the search is opened, because the dialog runs it in place
    // of a user. The cast is not checked, so the next modal dialog has to be the search window.
    guion().modales << [](QDialog& d) {
        auto& b = static_cast<frmBusqueda&>(d);
        b.valor()->setText(QStringLiteral("8"));
        b.operacionNumero(3)->setChecked(true);           // >= 8
        b.botonBuscar()->trigger();
    };
    // Column 4 is the rate. In ascending order the rows hold 1.00, 7.80 and 8.50, so the first one
    // not below 8 is EUR.
    forma.busqueda()->nueva(4);
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("EUR"));  // the row found is shown
}

// The state's list column comes last, 1200 twips wide unless the member declares its own width.
TEST_F(FormaCatalogo, AnchoDeLaColumnaEstado)
{
    selPRUEBA_MONEDA moneda;
    moneda.Carga();
    selPRUEBA_BANCO banco;
    banco.Carga();
    // Both forms are already loaded and share one column declaration, so Datos_seleccion is called
    // again for each before reading it. The casts give the two pointers one type, which the braced
    // list needs.
    for (Forma_catalogo* forma : {static_cast<Forma_catalogo*>(&moneda), static_cast<Forma_catalogo*>(&banco)}) {
        forma->Datos_seleccion();
        const int esperado = forma == &moneda ? 1200 : 1000;
        ASSERT_FALSE(Lista_compartida().columnas.isEmpty());
        EXPECT_EQ(Lista_compartida().columnas.last().titulo, QStringLiteral("Estado"));
        EXPECT_EQ(Lista_compartida().columnas.last().ancho, esperado);
    }
}

// The column declaration and the sort order are shared by all windows, so a form that becomes
// active must declare its own again. Here another window is played by hand between a deactivation
// and an activation.
TEST_F(FormaCatalogo, ActivacionRedefineLasColumnas)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    forma.Form_Activate();
    forma.Form_Deactivate();
    EXPECT_EQ(Lista_compartida().cuenta, 0);
    Limpia_columnas();                                       // another window declares its own
    Agrega_columna(QStringLiteral("x"), QStringLiteral("Otra"), 100, 0, QStringLiteral("C"), 1, 0);
    // A sort left behind by the other window. After the activation the order must be plain 1, with
    // no trace of this one.
    Orden_lista() = QStringLiteral("1 Desc");
    // The title is written directly, without going through Opciones_click. If the mode afterwards
    // is Modificar, it can only have been read back from the frame.
    forma.marco()->setTitle(QStringLiteral("Modificando"));
    forma.Form_Activate();
    EXPECT_TRUE(Columnas_iguales(forma.lista()));
    EXPECT_EQ(Orden_lista(), QStringLiteral("1"));
    EXPECT_EQ(forma.modo(), MODO_MODIFICAR);          // the mode comes back from the frame
}

TEST_F(FormaCatalogo, SinDerechoSoloConsulta)
{
    // The right is removed before the form loads, so this checks the buttons. What happens when it
    // is lost while a record is already being modified is a question for the save.
    BaseDatosPrueba::instancia().superusuario(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    selPRUEBA_MONEDA forma;
    forma.Carga();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        EXPECT_FALSE(forma.boton(clave)->isEnabled()) << clave;
    EXPECT_TRUE(forma.boton("Consultar")->isEnabled());
    forma.Opciones_click(QStringLiteral("Agregar"));        // a disabled button does nothing
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Consultando"));
}

// First reads a bank with its accounts, then adds another with three grid lines, one of them
// blank, and looks for header and lines in the table.
TEST_F(FormaCatalogo, MaestroDetalleLeeYGuardaEnUnaTransaccion)
{
    selPRUEBA_BANCO forma;
    forma.Carga();
    Grid* grid = forma.grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(forma.texto("CODIGO_BANCO"), QStringLiteral("B1"));
    ASSERT_EQ(grid->filas(), 2);
    EXPECT_EQ(grid->texto(1, 1), QStringLiteral("C1"));
    // The item's text contains a slash, and the stored M must still find it whole.
    EXPECT_EQ(grid->texto(3, 1), QStringLiteral("M: Monetario / Cheques"));
    // The arguments are column and then row, both counted from 1: this is the balance of C2,
    // stored with four decimals and shown with the column's two.
    EXPECT_EQ(grid->texto(4, 2), QStringLiteral("5.00"));
    EXPECT_FALSE(grid->modelo()->flags(grid->modelo()->index(0, 1)) & Qt::ItemIsEditable);   // locked while consulting

    forma.Opciones_click(QStringLiteral("Agregar"));
    // Adding empties the grid of the previous bank's accounts and leaves one blank line to type
    // in.
    EXPECT_EQ(grid->filas(), 1);
    Caja(forma, "CODIGO_BANCO")->setText(QStringLiteral("B2"));
    Caja(forma, "NOMBRE_BANCO")->setText(QStringLiteral("Banco dos"));
    grid->ponFilas(3);
    grid->ponTexto(1, 1, QStringLiteral("X1"));
    // Slashes and a colon could be taken for a date or for a code with its text. In a text column
    // they must be stored as typed, while the type column keeps just the A of its item.
    grid->ponTexto(2, 1, QStringLiteral("Calle 5/7/9: centro"));
    grid->ponTexto(3, 1, QStringLiteral("A: Ahorro"));
    grid->ponTexto(4, 1, QStringLiteral("12.5"));
    grid->ponTexto(1, 3, QStringLiteral("X3"));               // row 2 blank: not stored
    grid->ponTexto(2, 3, QStringLiteral("Tercera"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    // coalesce is needed because X3 has neither type nor balance: one null would turn its whole
    // text null and string_agg would skip the row. The dashes prove that empty cells are stored as
    // nulls and not as empty texts or zeros.
    EXPECT_EQ(Valor("SELECT string_agg(numero_cuenta || '|' || descripcion_cuenta || '|' || coalesce(tipo_cuenta, '-') || '|'"
                    " || coalesce(saldo_cuenta::text, '-'), ';' ORDER BY numero_cuenta)"
                    " FROM prueba_banco_cuenta WHERE codigo_banco = 'B2'"),
              QStringLiteral("X1|Calle 5/7/9: centro|A|12.5000;X3|Tercera|-|-"));
    EXPECT_EQ(Valor("SELECT nombre_banco FROM prueba_banco WHERE codigo_banco = 'B2'"), QStringLiteral("Banco dos"));
}

// Header and lines are saved in one transaction. The failure is put in the last line, after the
// header and two lines have been sent, so anything stored too early would show in the table.
TEST_F(FormaCatalogo, UnaFilaQueFallaDejaEncabezadoYFilasSinCambio)
{
    selPRUEBA_BANCO forma;
    forma.Carga();
    Grid* grid = forma.grid();
    forma.Opciones_click(QStringLiteral("Modificar"));
    Caja(forma, "NOMBRE_BANCO")->setText(QStringLiteral("Nombre nuevo"));
    grid->ponTexto(2, 1, QStringLiteral("Corriente cambiada"));
    grid->ponFilas(3);
    grid->ponTexto(1, 3, QStringLiteral("C3"));
    // The form's checks accept this text, since the cell is filled. It is the table's CHECK that
    // refuses it, so the save has already begun when it fails.
    grid->ponTexto(2, 3, QStringLiteral("FALLA"));            // the last row fails in the database
    forma.Aceptar();
    EXPECT_EQ(guion().mostrados.size(), 1);
    EXPECT_EQ(Valor("SELECT nombre_banco FROM prueba_banco WHERE codigo_banco = 'B1'"), QStringLiteral("Banco uno"));
    EXPECT_EQ(Valor("SELECT string_agg(numero_cuenta || descripcion_cuenta, ',' ORDER BY 1) FROM prueba_banco_cuenta"),
              QStringLiteral("C1Corriente,C2Ahorro"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Modificando"));
    // The failed line becomes the active one, so the user sees which one to correct while the form
    // stays in Modificando.
    EXPECT_EQ(grid->filaActiva(), 3);                         // on the row that failed
    // A failed save must also end its transaction. A session left open in one would keep its locks
    // and block other users, so none may remain in that state in this database.
    EXPECT_EQ(Valor("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND state = 'idle in transaction'"),
              QStringLiteral("0"));

    // A row without its required cell stops the save the same way, with the column's name.
    guion().limpia();
    grid->ponTexto(2, 3, QString());
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    EXPECT_EQ(Valor("SELECT nombre_banco FROM prueba_banco WHERE codigo_banco = 'B1'"), QStringLiteral("Banco uno"));
}

// Shift+Del works at once and not at the next save: the row leaves the table as soon as the
// question is answered with yes, and Cancelar does not bring it back.
TEST_F(FormaCatalogo, ShiftDelBorraLaLineaGuardadaAlMomento)
{
    selPRUEBA_BANCO forma;
    forma.Carga();
    Grid* grid = forma.grid();
    forma.Opciones_click(QStringLiteral("Modificar"));

    grid->ponCeldaActiva(1, 2);
    // The answer has to be queued before the key is sent, because the question is asked and
    // answered inside the key's handling. No leaves both the line and the stored row.
    guion().confirmaciones << RESPUESTA_NO;
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: C2?")});
    EXPECT_EQ(grid->filas(), 2);

    guion().confirmaciones << RESPUESTA_SI;
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 1);
    forma.Cancelar();                                         // gone all the same
    EXPECT_EQ(Valor("SELECT string_agg(numero_cuenta, ',') FROM prueba_banco_cuenta"), QStringLiteral("C1"));
    EXPECT_EQ(grid->filas(), 1);

    // Consulting: nothing happens. Adding: the line just goes.
    guion().limpia();
    // The grid still holds C1, a stored line, and the form is back in Consultar. The key must be
    // ignored without even a question.
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 1);
    forma.Opciones_click(QStringLiteral("Agregar"));
    grid->ponFilas(2);
    // The account number is the same as a stored one of bank B1. As the form is adding, the line
    // is still just text in the grid, and it goes without a question and without touching that
    // row.
    grid->ponTexto(1, 1, QStringLiteral("C1"));
    grid->ponCeldaActiva(1, 1);
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 1);
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// The key of a stored line identifies its row, so editing it is not a plain change of text. The
// form asks whether to delete the stored line. After a No the line stays, and a new one opens
// before it.
TEST_F(FormaCatalogo, CambiarLaLlaveDeUnaLineaGuardada)
{
    selPRUEBA_BANCO forma;
    // show() is used in place of Carga(): showing the form loads it too, and the cell is edited in
    // a visible grid.
    forma.show();
    Grid* grid = forma.grid();
    forma.Opciones_click(QStringLiteral("Modificar"));
    guion().confirmaciones << RESPUESTA_NO;                 // keep the stored line
    // The model counts row and column from 0, while texto counts from 1 and takes the column
    // first. index(0, 0) is therefore the same cell as texto(1, 1).
    const QModelIndex llave = grid->modelo()->index(0, 0);
    grid->setCurrentIndex(llave);
    grid->edit(llave);
    ASSERT_EQ(grid->filas(), 3);
    EXPECT_TRUE(grid->texto(1, 1).isEmpty());                // the typing goes into a new line in front
    EXPECT_EQ(grid->texto(1, 2), QStringLiteral("C1"));
}

// The foreign key has no cascade, so the accounts must be deleted before their bank. In the other
// order the database would refuse and a message would appear.
TEST_F(FormaCatalogo, EliminarMaestroBorraSusFilas)
{
    selPRUEBA_BANCO forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Valor("SELECT count(*) FROM prueba_banco_cuenta"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT count(*) FROM prueba_banco"), QStringLiteral("0"));
    EXPECT_EQ(forma.lista()->cuenta(), 0);
}

TEST_F(FormaCatalogo, VentanaHijaTeclasYMemoria)
{
    QMdiArea area;
    auto* forma = new selPRUEBA_BANCO;
    QMdiSubWindow* sub = En_area(area, forma);
    EXPECT_TRUE(forma->estadoCarga().isEmpty());             // activated in its child window
    // The section names are copied now because the form no longer exists when the settings are
    // read. The window's own settings are kept under its title, those of the grid under the object
    // name plus the declared seccion.
    const QString seccion = forma->windowTitle();
    const QString seccionGrid = forma->objectName() + QStringLiteral("-CTA");
    QPointer<QMdiSubWindow> ventanaHija = sub;
    Tecla(forma->lista(), Qt::Key_Escape);                   // Esc closes the form
    QApplication::processEvents();
    // Closing only schedules the deletion, and processEvents does not carry out deferred deletes
    // by itself. This delivers them, so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventanaHija.isNull());
    // The width of a list column, the window's width and the width of a grid column must have been
    // written on closing. The values depend on the screen, so the check is that they are not
    // empty.
    EXPECT_FALSE(Lee_config(seccion, QStringLiteral("Registros_Col1")).toString().isEmpty());
    EXPECT_FALSE(Lee_config(seccion, QStringLiteral("Width")).toString().isEmpty());
    EXPECT_FALSE(Lee_config(seccionGrid, QStringLiteral("Columna1")).toString().isEmpty());
}

TEST_F(FormaCatalogo, FiltrosDeTeclasDeLosCampos)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    Escribe(Caja(forma, "CODIGO_MONEDA"), QStringLiteral("usd"));
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("USD"));   // codes in upper case
    // A number field starts at 0.00 when adding, so it must be emptied or the typed digits would
    // join that text.
    Caja(forma, "TASA_MONEDA")->clear();
    // Traced key by key: 1 enters, a is refused, then 2, the point, 3 and 4 enter, and the 5 is
    // refused as a third decimal.
    Escribe(Caja(forma, "TASA_MONEDA"), QStringLiteral("1a2.345"));
    EXPECT_EQ(forma.texto("TASA_MONEDA"), QStringLiteral("12.34"));   // digits, one point, two decimals
}

// F3 repeats the last search from the current row without opening the dialog again, so one script
// is enough for the two finds.
TEST_F(FormaCatalogo, BusquedaYTeclaF3)
{
    selPRUEBA_MONEDA forma;
    forma.Carga();
    guion().modales << [](QDialog& d) {
        auto& b = static_cast<frmBusqueda&>(d);
        b.valor()->setText(QStringLiteral("a"));
        b.botonBuscar()->trigger();                          // "contains", case ignored
    };
    // EUR has no address, GTQ has Guatemala and USD has Miami. The search for a finds GTQ first,
    // and F3 goes on to USD.
    forma.busqueda()->nueva(3);                              // Dirección
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("GTQ"));
    Tecla(forma.lista(), Qt::Key_F3);
    EXPECT_EQ(forma.texto("CODIGO_MONEDA"), QStringLiteral("USD"));
}

TEST_F(FormaCatalogo, SinAreaDeMantenimientoNoHayOtroModo)
{
    // The slider gave the whole window to the list: the frame is hidden.
    Graba_config(QStringLiteral(" Monedas (selPRUEBA_PROPORCION)"), QStringLiteral("Regs_pantalla"), QStringLiteral("100"));
    // The form takes its share from the saved setting, so that has to be written before the form
    // exists. The section name is the window title the form will build, leading space included.
    selPRUEBA_PROPORCION forma;
    forma.resize(800, 400);
    forma.show();
    QApplication::processEvents();
    ASSERT_FALSE(forma.marco()->isVisible());
    // The mode must not change when the fields cannot be seen, or the user would be editing a
    // record out of sight. The message tells why, and both the mode and the title stay as they
    // were.
    forma.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento")});
    EXPECT_EQ(forma.modo(), MODO_CONSULTAR);
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Consultando"));
    forma.Form_Activate();
    EXPECT_GE(ventana.deslizador, 1);   // such a member sets the main window's slider when activated
}

TEST_F(FormaCatalogo, LetrasAltDeLosBotones)
{
    selPRUEBA_LISTADO forma;
    forma.Carga();
    // This member is used because it has the Listado button, which the plain one lacks. The twelve
    // letters differ from one another, and a repeated one would make Qt treat the shortcut as
    // ambiguous and press neither button.
    const QList<QPair<const char*, const char*>> letras = {
        {"Primero", "Alt+P"}, {"Anterior", "Alt+N"}, {"Siguiente", "Alt+T"}, {"Ultimo", "Alt+U"},
        {"Agregar", "Alt+A"}, {"Eliminar", "Alt+E"}, {"Modificar", "Alt+M"}, {"Consultar", "Alt+C"},
        {"Listado", "Alt+D"}, {"Salir", "Alt+S"}, {"Aceptar", "Alt+R"}, {"Cancelar", "Alt+L"}};
    for (const auto& [clave, letra] : letras)
        EXPECT_EQ(forma.boton(QString::fromUtf8(clave))->shortcut(), QKeySequence(QString::fromUtf8(letra))) << clave;
    EXPECT_FALSE(forma.boton("Aceptar")->isEnabled());   // Alt+R does nothing while consulting
}

// Checks the way from the button to the report engine by its failure: one error, naming the
// declared report with its .rpt ending. The rest of the text is not compared.
TEST_F(FormaCatalogo, ListadoImprimeElReporteDelMiembro)
{
    selPRUEBA_LISTADO forma;
    forma.Carga();
    ASSERT_NE(forma.boton("Listado"), nullptr);
    forma.Opciones_click(QStringLiteral("Listado"));
    ASSERT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).first().contains(QStringLiteral("PRUEBA_NO_EXISTE.rpt")));
}


// Detail values beyond the grid's typing limits (a long text, a negative with more decimals, more
// digits, an early date) are read as stored and a header save writes them back unchanged.
TEST_F(FormaCatalogo, UnaLineaFueraDeLosLimitesSeGuardaComoEstaba)
{
    // The rows go straight into the table, because the grid would not let them be typed: a
    // description over 20 characters, a negative with four decimals, and a balance of twelve
    // digits in a column of ten.
    BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO prueba_banco_cuenta VALUES ('E1', 'B1', 'C3', 'Una descripción más larga que la columna', 'A',"
        " -12.3456, '1850-03-05'), ('E1', 'B1', 'C4', 'Grande', 'M', 123456789012.5, NULL)"));
    // A picture of all the accounts before the save, compared with the same query afterwards.
    // concat_ws leaves nulls out, so a null date does not make the line's text null.
    const QString antes = Valor("SELECT string_agg(concat_ws('|', numero_cuenta, descripcion_cuenta, tipo_cuenta, saldo_cuenta,"
                                " apertura_cuenta), ';' ORDER BY numero_cuenta) FROM prueba_banco_cuenta");
    selPRUEBA_BANCO forma;
    forma.Carga();
    Grid* grid = forma.grid();
    ASSERT_EQ(grid->filas(), 4);
    EXPECT_EQ(grid->texto(2, 3), QStringLiteral("Una descripción más larga que la columna"));
    // All four decimals are shown because cutting them to two would lose value at the next save.
    // The other large balance has nothing beyond the second decimal and shows the usual two.
    EXPECT_EQ(grid->texto(4, 3), QStringLiteral("-12.3456"));
    EXPECT_EQ(grid->texto(5, 3), QStringLiteral("05/03/1850"));
    EXPECT_EQ(grid->texto(4, 4), QStringLiteral("123456789012.50"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    // Only the header is changed, yet the save writes the lines again from the grid's texts. A
    // value shortened or rounded on display would be stored that way.
    Caja(forma, "NOMBRE_BANCO")->setText(QStringLiteral("Nombre nuevo"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Valor("SELECT nombre_banco FROM prueba_banco WHERE codigo_banco = 'B1'"), QStringLiteral("Nombre nuevo"));
    EXPECT_EQ(Valor("SELECT string_agg(concat_ws('|', numero_cuenta, descripcion_cuenta, tipo_cuenta, saldo_cuenta,"
                    " apertura_cuenta), ';' ORDER BY numero_cuenta) FROM prueba_banco_cuenta"),
              antes);
}

// Adding from a clicked model record: its copied lines belong to the new record only. A changed
// key or Shift+Del changes the grid and asks nothing; the model's stored lines stay.
TEST_F(FormaCatalogo, AgregarDesdeUnModeloNoTocaSusLineas)
{
    selPRUEBA_BANCO forma;
    forma.show();
    Grid* grid = forma.grid();
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    ASSERT_EQ(grid->filas(), 2);
    // If a question did come up it would be answered yes and a stored line of the model would be
    // deleted. The last query would then lack B1/C1 or B1/C2.
    guion().confirmaciones << RESPUESTA_SI << RESPUESTA_SI;
    const QModelIndex llave = grid->modelo()->index(0, 0);
    grid->setCurrentIndex(llave);
    grid->edit(llave);
    EXPECT_EQ(grid->filas(), 2);                              // no line put in front
    // While a cell is being edited its editor is the index widget. Null here would mean that the
    // key cell did not open.
    auto* caja = qobject_cast<QLineEdit*>(grid->indexWidget(llave));
    ASSERT_NE(caja, nullptr);
    caja->setText(QStringLiteral("N1"));
    Tecla(caja, Qt::Key_Return);
    QApplication::processEvents();
    // The second copied line is removed from the grid, so the new bank must be stored with N1
    // alone.
    grid->ponCeldaActiva(1, 2);
    Tecla(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 1);
    EXPECT_TRUE(guion().textos(TipoMensaje::Confirmacion).isEmpty());
    Caja(forma, "CODIGO_BANCO")->setText(QStringLiteral("B3"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Valor("SELECT string_agg(rtrim(codigo_banco) || '/' || numero_cuenta, ',' ORDER BY 1) FROM prueba_banco_cuenta"),
              QStringLiteral("B1/C1,B1/C2,B3/N1"));
}

// A member with two multi-line fields, as the company's name and address.
class selPRUEBA_TEXTOS : public Forma_catalogo {
public:
    // Two multi-line fields stand one after the other, so a Tab in the first has a known place to
    // go.
    selPRUEBA_TEXTOS()
        : Forma_catalogo(QStringLiteral("selPRUEBA_TEXTOS"), {
              .titulo = QStringLiteral("Monedas"),
              .tabla = QStringLiteral("PRUEBA_MONEDA"),
              .entidad = QStringLiteral("MONEDA"),
              .campos = {
                  {.columna = "CODIGO_MONEDA", .etiqueta = "Código :", .largo = 5, .titulo = "Código"},
                  {.columna = "DESCRIPCION_MONEDA", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 40,
                   .titulo = "Descripción"},
                  {.columna = "DIRECCION_MONEDA", .etiqueta = "Dirección :", .tipo = Campo::Multilinea, .largo = 60,
                   .titulo = "Dirección"},
              }})
    {
    }
};

TEST_F(FormaCatalogo, TabEnUnCampoMultilineaPasaAlSiguiente)
{
    selPRUEBA_TEXTOS forma;
    forma.show();
    // Keyboard focus exists only in the active window, so the test stops here if the form does not
    // become active.
    QApplication::setActiveWindow(&forma);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.control("DESCRIPCION_MONEDA")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nombre"));
    // By default a Qt multi-line editor takes Tab as a character. If that happened here, the focus
    // would stay and the description would end with a tab, which the checks on both texts would
    // show.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), forma.control("DIRECCION_MONEDA"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Calle"));
    EXPECT_EQ(forma.texto("DESCRIPCION_MONEDA"), QStringLiteral("Nombre"));
    EXPECT_EQ(forma.texto("DIRECCION_MONEDA"), QStringLiteral("Calle"));
}

// Esc while a cell editor or a drop-down list is open cancels that edit only; the next Esc closes.
TEST_F(FormaCatalogo, EscCancelaLaEdicionAbiertaYLuegoCierra)
{
    QMdiArea area;
    auto* forma = new selPRUEBA_BANCO;
    QMdiSubWindow* sub = En_area(area, forma);
    QPointer<QMdiSubWindow> ventanaHija = sub;
    forma->Opciones_click(QStringLiteral("Modificar"));
    Grid* grid = forma->grid();
    // The columns count from 1, as in texto, hence col - 1 for the model's index.
    for (int col : {2, 3}) {                                    // a text cell, a drop-down cell
        const QModelIndex celda = grid->modelo()->index(0, col - 1);
        const QString antes = grid->texto(col, 1);
        grid->setCurrentIndex(celda);
        grid->edit(celda);
        QWidget* editor = grid->indexWidget(celda);
        ASSERT_NE(editor, nullptr);
        // The drop-down cell has another kind of editor and is opened and cancelled without a
        // change. In the text cell something is typed first, so the check on the old text means
        // something.
        if (auto* caja = qobject_cast<QLineEdit*>(editor))
            caja->setText(QStringLiteral("cambiado"));
        Tecla(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(ventanaHija.isNull());
        // The editor must be gone and the child window still there: Esc was used up by the edit
        // and did not reach the form.
        EXPECT_EQ(grid->indexWidget(celda), nullptr);
        EXPECT_EQ(grid->texto(col, 1), antes) << col;
    }
    forma->estado()->showPopup();                               // the form's own drop-down list
    QWidget* lista = QApplication::activePopupWidget();
    ASSERT_NE(lista, nullptr);
    // An open drop-down list is a window of its own, and the keyboard goes to the widget with
    // focus inside it. Sending the key to the form would not test the same path.
    Tecla(lista->focusWidget() ? lista->focusWidget() : lista, Qt::Key_Escape);   // where the key goes
    QApplication::processEvents();
    EXPECT_FALSE(ventanaHija.isNull());
    EXPECT_FALSE(forma->estado()->view()->isVisible());
    Tecla(grid, Qt::Key_Escape);                                // nothing open: the form closes
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventanaHija.isNull());
}

// A member that opens a pick list over the catalogue from a code box (F4).
class lisPRUEBA_BANCO : public Lista_seleccion {
public:
    // Declares two columns where the coin catalogue has six. They go into the same shared
    // declaration, so a catalogue that did not declare its own again would be left with these.
    lisPRUEBA_BANCO()
        : Lista_seleccion(QStringLiteral("lisPRUEBA_BANCO"),
                          {QStringLiteral("Lista de bancos"), QStringLiteral("Seleccionar el banco"),
                           QStringLiteral("prueba_banco"), QStringLiteral("CODIGO_EMPRESA"), Condicion(),
                           {{QStringLiteral("RTrim(CODIGO_BANCO)"), QStringLiteral("Banco"), 1000, 0, QStringLiteral("C"), 5, 0},
                            {QStringLiteral("NOMBRE_BANCO"), QStringLiteral("Nombre"), 3000, 0, QStringLiteral("C"), 40, 0}}})
    {
    }
};

// After a modal pick list closes over it, the catalogue declares its own columns again: a header
// click sorts its own list.
TEST_F(FormaCatalogo, TrasUnaListaModalElCatalogoVuelveASusColumnas)
{
    QMdiArea area;
    auto* forma = new selPRUEBA_MONEDA;
    En_area(area, forma);
    ASSERT_TRUE(Activa(area));
    QLineEdit* caja = Caja(*forma, "DIRECCION_MONEDA");
    // Ties F4 in this box to opening the pick list. The address box is used just as a place to
    // press the key.
    Caja_lista(caja, {}, [] { Lista_seleccion::muestra<lisPRUEBA_BANCO>(); });
    // Queued before F4 is pressed, and run while the dialog is open. The area is captured by
    // reference, which holds because it lives until the end of the test.
    guion().modales << [&area](QDialog& d) {
        // Shown for real, modal over the catalogue, then cancelled; the main window is active again.
        d.show();
        // Inside this function a failed ASSERT leaves only the function and not the test, so the
        // checks after F4 still run.
        ASSERT_TRUE(Activa(d));
        static_cast<Lista_seleccion&>(d).Cancelar();
        ASSERT_TRUE(Activa(area));
    };
    forma->Opciones_click(QStringLiteral("Modificar"));
    caja->setFocus();
    Tecla(caja, Qt::Key_F4);
    EXPECT_EQ(guion().dialogosModales, 1);
    // A cancelled list leaves exactly one value on the stack, the flag. An accepted one would add
    // the chosen values.
    ASSERT_EQ(Valores_en_pila(), 1);
    EXPECT_FALSE(Saca_valor().toBool());                        // the OK flag
    EXPECT_TRUE(Columnas_iguales(forma->lista()));              // declared again on its activation
    emit forma->lista()->columnClick(2);
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Codigos(*forma), (QStringList{"GTQ", "EUR", "USD"}));   // by description, descending
    EXPECT_EQ(forma->modo(), MODO_MODIFICAR);
}

// Enter in a pick list accepts as in the form that opened it: not while that form consults.
TEST_F(FormaCatalogo, EnterEnLaListaSigueElModoDeLaFormaQueLaAbre)
{
    QMdiArea area;
    auto* forma = new selPRUEBA_MONEDA;
    En_area(area, forma);
    ASSERT_TRUE(Activa(area));
    // The same list and the same Enter in both rounds. What changes is the mode of the form that
    // opens it, so the flag must follow that mode.
    const struct { const char* opcion; bool acepta; } casos[] = {{"Consultar", false}, {"Modificar", true}};
    for (const auto& c : casos) {
        forma->Opciones_click(QString::fromUtf8(c.opcion));
        forma->lista()->setFocus();
        guion().modales << [](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            l.lista()->selecciona(1);
            Tecla(l.lista(), Qt::Key_Return);   // a list Enter leaves open is closed as cancelled
        };
        Lista_seleccion::muestra<lisPRUEBA_BANCO>();
        ASSERT_GE(Valores_en_pila(), 1) << c.opcion;
        EXPECT_EQ(Saca_valor().toBool(), c.acepta) << c.opcion;   // the OK flag
        // An accepted list leaves its values under the flag. They are taken off so the next round,
        // which counts on the flag being on top, does not find them.
        while (Valores_en_pila() > 0)
            Saca_valor();
    }
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
}

// A refresh of another window during a save leaves the saving window's mode: its next save runs
// in its own mode again.
class selPRUEBA_GUARDA_EMPRESA : public selPRUEBA_MONEDA {
protected:
    // The refresh runs inside the save, after the record is stored but before Aceptar has
    // finished, which is when a change of the shared mode would do harm. A failed save refreshes
    // nothing.
    bool Guarda() override
    {
        const bool ok = Forma_catalogo::Guarda();
        if (ok)
            servicios().Llena_empresas();   // the main window refreshes its forms
        return ok;
    }
};

class VentanaQueRefresca : public ServiciosPrueba {
public:
    // Not owned. It is null until a test sets it, and a refresh does nothing before then.
    Forma_catalogo* otra = nullptr;
    void Llena_empresas() override
    {
        if (otra)
            otra->Refresh_data();
    }
};

TEST_F(FormaCatalogo, ElRefrescoDeOtraFormaNoCambiaElModo)
{
    // With no banks the other form has nothing to show, so its refresh goes through the path of an
    // empty list. Accounts go first because of the foreign key.
    BaseDatosPrueba::instancia().superusuario(QStringLiteral("DELETE FROM prueba_banco_cuenta; DELETE FROM prueba_banco"));
    // Declared before both forms, so it is destroyed after them.
    VentanaQueRefresca principal;
    formaPrincipal() = &principal;
    selPRUEBA_BANCO otra;                                     // open on a company without banks
    otra.Carga();
    principal.otra = &otra;
    selPRUEBA_GUARDA_EMPRESA forma;
    forma.Carga();
    forma.Form_Activate();
    forma.Opciones_click(QStringLiteral("Siguiente"));        // GTQ
    forma.Opciones_click(QStringLiteral("Modificar"));
    // Two saves are needed: the first one sets off the refresh, and the second shows whether it
    // disturbed the mode, because it would then not store its text as a modification.
    for (const QString& descripcion : {QStringLiteral("Quetzal uno"), QStringLiteral("Quetzal dos")}) {
        Caja(forma, "DESCRIPCION_MONEDA")->setText(descripcion);
        forma.Aceptar();                                      // refreshes the other form
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
        EXPECT_EQ(Valor("SELECT descripcion_moneda FROM prueba_moneda WHERE codigo_moneda = 'GTQ'"), descripcion);
        EXPECT_EQ(forma.modo(), MODO_MODIFICAR);
        EXPECT_EQ(forma.marco()->title(), QStringLiteral("Modificando"));
    }
    EXPECT_EQ(otra.modo(), MODO_CONSULTAR);
    otra.Form_Activate();                                     // the other one keeps its own
    EXPECT_EQ(otra.modo(), MODO_CONSULTAR);
    // The local main window ends with this test, so the global pointer goes back to the fixture's
    // before that happens.
    formaPrincipal() = &ventana;
}

// A refresh can arrive before the form has loaded. It must leave list and headers empty and say
// nothing, and the load that follows must work as if it had not happened.
TEST_F(FormaCatalogo, RefrescarAntesDeMostrarNoHaceNada)
{
    selPRUEBA_MONEDA forma;
    forma.Refresh_data();
    EXPECT_EQ(forma.lista()->cuenta(), 0);
    EXPECT_TRUE(forma.lista()->modelo()->encabezados().isEmpty());
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    forma.Carga();
    EXPECT_EQ(Codigos(forma), (QStringList{"EUR", "GTQ", "USD"}));
}

// A member that keeps the record just added on display.
class selPRUEBA_MUESTRA : public Forma_catalogo {
public:
    // With muestraAgregado the form stays on the record after adding it, where a plain member
    // empties its fields. It has no detail grid, so the same table serves as a simple catalogue.
    selPRUEBA_MUESTRA()
        : Forma_catalogo(QStringLiteral("selPRUEBA_MUESTRA"), {
              .titulo = QStringLiteral("Bancos"),
              .tabla = QStringLiteral("PRUEBA_BANCO"),
              .entidad = QStringLiteral("BANCO"),
              .masculino = true,
              .campos = {
                  {.columna = "CODIGO_BANCO", .etiqueta = "Código :", .largo = 5, .titulo = "Código",
                   .expresion = "RTrim(CODIGO_BANCO)"},
                  {.columna = "NOMBRE_BANCO", .etiqueta = "Nombre :", .largo = 40, .titulo = "Nombre"},
              },
              .muestraAgregado = true,
          })
    {
    }
};

// After the save the form is still adding, but the fields keep B7 and its row is selected. The
// focus is back on the key, ready for the next code.
TEST_F(FormaCatalogo, UnMiembroPuedeMostrarLoAgregado)
{
    selPRUEBA_MUESTRA forma;
    forma.show();
    QApplication::setActiveWindow(&forma);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    forma.Opciones_click(QStringLiteral("Agregar"));
    Caja(forma, "CODIGO_BANCO")->setText(QStringLiteral("B7"));
    Caja(forma, "NOMBRE_BANCO")->setText(QStringLiteral("Banco siete"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(forma.texto("CODIGO_BANCO"), QStringLiteral("B7"));
    EXPECT_EQ(forma.texto("NOMBRE_BANCO"), QStringLiteral("Banco siete"));
    EXPECT_EQ(forma.lista()->texto(forma.lista()->seleccionada(), 1), QStringLiteral("B7"));
    EXPECT_TRUE(forma.control("CODIGO_BANCO")->hasFocus());
}

// A message box while a new mode is applied (the main window deactivated and active again): the
// window keeps the mode being applied, not the one its frame still names.
class selPRUEBA_AVISO : public selPRUEBA_MONEDA {
protected:
    // Runs in the middle of the change of mode, when the frame still carries the old title.
    // Form_Activate normally takes the mode from that title, so without a guard it would bring
    // back the mode being left.
    void Muestra_propios() override
    {
        Form_Deactivate();
        Form_Activate(true);
    }
};

TEST_F(FormaCatalogo, UnDialogoAlCambiarDeModoNoLoDeshace)
{
    selPRUEBA_AVISO forma;
    forma.Carga();
    forma.Form_Activate();
    forma.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(forma.modo(), MODO_MODIFICAR);
    // The right mode number is not enough: the save has to act in it too, so a change is stored
    // and looked up.
    Caja(forma, "DESCRIPCION_MONEDA")->setText(QStringLiteral("Euro nuevo"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Valor("SELECT descripcion_moneda FROM prueba_moneda WHERE codigo_moneda = 'EUR'"), QStringLiteral("Euro nuevo"));
}

// A save in steps keeps the step it stopped at until the next save starts, which forgets it.
TEST(GuardadoPasos, RecuerdaElPasoFallidoHastaElSiguienteGuardado)
{
    // The least a failure type needs here is a default that counts as success and an ok(). Step 0
    // means that nothing failed.
    struct Fallo {
        int paso = 0;
        bool ok() const { return paso == 0; }
    };
    Guardado_pasos<QStringList, Fallo> guardado;
    guardado.prepara({QStringLiteral("A"), QStringLiteral("B")});
    // The function receives the prepared data and fails at step 2, their number. graba gives
    // false, and both the step and the data stay readable afterwards.
    EXPECT_FALSE(guardado.graba([](const QStringList& d) { return Fallo{int(d.size())}; }));
    EXPECT_EQ(guardado.fallo.paso, 2);
    EXPECT_EQ(guardado.datos, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Preparing the next save already forgets the failure, before graba is called.
    guardado.prepara({});
    EXPECT_TRUE(guardado.fallo.ok());
    EXPECT_TRUE(guardado.graba([](const QStringList&) { return Fallo(); }));
}

namespace {

// A member with a calendar date and a masked date among text fields.
class selPRUEBA_FECHAS : public Forma_catalogo {
public:
    // The order of the fields is the order of Tab: code, date, description, HASTA, address. Each
    // date stands between two text fields, so both directions have a target. HASTA is no column of
    // the table, hence seGuarda and seLee false: it is neither written nor read.
    selPRUEBA_FECHAS()
        : Forma_catalogo(QStringLiteral("selPRUEBA_FECHAS"), {
              .titulo = QStringLiteral("Monedas"),
              .tabla = QStringLiteral("PRUEBA_MONEDA"),
              .entidad = QStringLiteral("MONEDA"),
              .campos = {
                  {.columna = "CODIGO_MONEDA", .etiqueta = "Código :", .largo = 5, .titulo = "Código"},
                  {.columna = "FECHA_MONEDA", .etiqueta = "Desde :", .tipo = Campo::Fecha},
                  {.columna = "DESCRIPCION_MONEDA", .etiqueta = "Descripción :", .largo = 40},
                  {.columna = "HASTA", .etiqueta = "Hasta :", .tipo = Campo::FechaMascara, .seGuarda = false, .seLee = false},
                  {.columna = "DIRECCION_MONEDA", .etiqueta = "Dirección :", .largo = 60},
              }})
    {
    }
};

QWidget* Foco()
{
    return QApplication::focusWidget();
}

} // namespace

// After a delete one more Enter deletes nothing: the window consults the record now first (with
// its detail rows), and another delete is chosen again with Eliminar.
TEST_F(FormaCatalogo, TrasEliminarOtroEnterNoBorraElSiguiente)
{
    // A second bank with two accounts is needed, so that there is a next record to lose and the
    // loss of its lines would show.
    BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO prueba_banco VALUES ('E1', 'B2', 'Banco dos', 'A');"
        "INSERT INTO prueba_banco_cuenta VALUES ('E1', 'B2', 'C8', 'Ocho', 'M', 50, NULL), ('E1', 'B2', 'C9', 'Nueve', 'A', 0, NULL)"));
    const struct {
        const char* miembro;
        // Each case makes its own form, of a different type, when its round starts, so neither
        // form sees the other's changes on display. The unique_ptr in the loop deletes it.
        std::function<Forma_catalogo*()> crea;
        const char* llave;
        const char* tabla;    // what the table holds after the delete
        const char* quedan;
        const char* sigue;    // the record shown next
    } casos[] = {
        {"plano", [] { return new selPRUEBA_MONEDA; }, "CODIGO_MONEDA",
         "SELECT string_agg(rtrim(codigo_moneda), ',' ORDER BY codigo_moneda) FROM prueba_moneda WHERE codigo_empresa = 'E1'",
         "GTQ,USD", "GTQ"},
        {"maestro-detalle", [] { return new selPRUEBA_BANCO; }, "CODIGO_BANCO",
         "SELECT string_agg(rtrim(b.codigo_banco) || ':' || coalesce((SELECT string_agg(numero_cuenta, '+' ORDER BY numero_cuenta)"
         " FROM prueba_banco_cuenta c WHERE c.codigo_banco = b.codigo_banco), '-'), ',' ORDER BY b.codigo_banco) FROM prueba_banco b",
         "B2:C8+C9", "B2"},
    };
    for (const auto& c : casos) {
        std::unique_ptr<Forma_catalogo> forma(c.crea());
        forma->Carga();
        forma->Opciones_click(QStringLiteral("Eliminar"));
        // The first Enter accepts the delete and leaves the form in Consultar. There Enter does
        // nothing, so the second one, sent at once as by a key pressed twice, must find GTQ or B2
        // untouched.
        Tecla(forma->lista(), Qt::Key_Return);                 // deletes the first record
        Tecla(forma->lista(), Qt::Key_Return);                 // the next one stays
        EXPECT_TRUE(guion().mostrados.isEmpty()) << c.miembro << guion().textos().join('\n').toStdString();
        // EUR goes from the coins and GTQ,USD stay. B1 goes from the banks with its accounts, and
        // B2:C8+C9 shows the other bank complete.
        EXPECT_EQ(Valor(QString::fromUtf8(c.tabla)), QString::fromLatin1(c.quedan)) << c.miembro;
        EXPECT_EQ(forma->marco()->title(), QStringLiteral("Consultando")) << c.miembro;
        EXPECT_EQ(forma->modo(), MODO_CONSULTAR) << c.miembro;
        EXPECT_EQ(forma->texto(QString::fromLatin1(c.llave)), QString::fromLatin1(c.sigue)) << c.miembro;
        // The plain member has no grid and gives null, so the count of lines applies only to the
        // master-detail case.
        if (forma->grid())
            EXPECT_EQ(forma->grid()->filas(), 2) << c.miembro;   // its accounts, shown
    }
}

// Tab and Shift+Tab leave every date field for the next and previous field, an empty date or one
// with a value, and what is typed then goes into that field, leaving the date as it was.
TEST_F(FormaCatalogo, TabDejaCadaCampoDeFecha)
{
    selPRUEBA_FECHAS forma;
    forma.show();
    QApplication::setActiveWindow(&forma);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    // Each row gives the date field, the text it starts with, the key modifier and the field
    // expected next. Both kinds of date field are tried with and without a value, and backwards
    // with a value.
    const struct {
        const char* fecha;
        const char* valor;          // the date's text before the key; empty: none
        Qt::KeyboardModifiers tecla;
        const char* destino;
    } casos[] = {
        {"FECHA_MONEDA", "", Qt::NoModifier, "DESCRIPCION_MONEDA"},
        {"FECHA_MONEDA", "05/03/2024", Qt::NoModifier, "DESCRIPCION_MONEDA"},
        {"FECHA_MONEDA", "05/03/2024", Qt::ShiftModifier, "CODIGO_MONEDA"},
        {"HASTA", "", Qt::NoModifier, "DIRECCION_MONEDA"},
        {"HASTA", "31/12/2024", Qt::ShiftModifier, "DESCRIPCION_MONEDA"},
    };
    for (const auto& c : casos) {
        const QString fecha = QString::fromLatin1(c.fecha), destino = QString::fromLatin1(c.destino);
        // Choosing Agregar empties the fields and makes them editable, and Cancelar at the end
        // drops what was typed, so each round starts from the same point.
        forma.Opciones_click(QStringLiteral("Agregar"));
        forma.ponTexto(fecha, QString::fromLatin1(c.valor));
        forma.control(fecha)->setFocus();
        // The key goes to whatever widget has the focus, as a real one would. The date field may
        // pass its focus to an inner part.
        QTest::keyClick(Foco(), Qt::Key_Tab, c.tecla);
        ASSERT_EQ(Foco(), forma.control(destino)) << c.fecha << ' ' << c.valor << ' ' << c.destino;
        // Typing shows more than the focus check alone: the letters must arrive in the new field,
        // and the date must keep the text it had.
        QTest::keyClicks(Foco(), QStringLiteral("XY"));
        EXPECT_EQ(forma.texto(destino), QStringLiteral("XY")) << c.fecha << ' ' << c.destino;
        EXPECT_EQ(forma.texto(fecha), QString::fromLatin1(c.valor)) << c.fecha << ' ' << c.destino;
        forma.Cancelar();
    }
}

// Esc with typing not saved asks before dropping it (No keeps the form open with what was typed);
// without typing, or while consulting, it closes at once.
TEST_F(FormaCatalogo, EscConCambiosSinGuardarPregunta)
{
    // The table pairs the answer with its outcome: 7 keeps the form open with the text, 6 lets it
    // close. Zero means that no answer is queued, because no question may come up in that case.
    const struct {
        const char* caso;
        const char* modo;
        const char* escrito;   // typed into the description; null: nothing typed
        int respuesta;         // 0: no question scripted
        bool cierra;
    } casos[] = {
        {"consultando", "Consultar", nullptr, 0, true},
        {"sin cambios", "Modificar", nullptr, 0, true},
        {"no descarta", "Modificar", "Otro", 7, false},
        {"descarta", "Modificar", "Otro", 6, true},
        {"agregando", "Agregar", "Nuevo", 6, true},
    };
    for (const auto& c : casos) {
        guion().limpia();
        // Made anew in each round. In the case that stays open, the area destroys the child window
        // and its form at the end of the round.
        QMdiArea area;
        auto* forma = new selPRUEBA_MONEDA;
        QPointer<QMdiSubWindow> sub = En_area(area, forma);
        forma->Opciones_click(QString::fromLatin1(c.modo));
        if (c.escrito)
            Caja(*forma, "DESCRIPCION_MONEDA")->setText(QString::fromLatin1(c.escrito));
        if (c.respuesta)
            guion().confirmaciones << c.respuesta;
        Tecla(forma->lista(), Qt::Key_Escape);
        QApplication::processEvents();
        // The close schedules the deletion, and this carries it out, so the QPointer tells a
        // closed window from one that stayed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
                  c.escrito ? QStringList{QStringLiteral("¿Descartar los cambios?")} : QStringList()) << c.caso;
        EXPECT_EQ(sub.isNull(), c.cierra) << c.caso;
        // The form is deleted along with its child window, so its pointer may be used only while
        // that window still exists.
        if (!sub.isNull())
            EXPECT_EQ(forma->texto("DESCRIPCION_MONEDA"), QString::fromLatin1(c.escrito)) << c.caso;
    }
    // Checked once after all the rounds: none of them may have stored its text, neither the ones
    // that dropped it nor the one that kept it on display.
    EXPECT_EQ(Valor("SELECT string_agg(descripcion_moneda, ',' ORDER BY codigo_moneda) FROM prueba_moneda WHERE codigo_empresa = 'E1'"),
              QStringLiteral("Euro,Quetzal,Dólar"));
}

// A value chosen in a cell's open drop-down list (or typed in an open cell) counts when Aceptar
// is pressed with the editor still open; a value the cell refuses stops the save, naming its column.
TEST_F(FormaCatalogo, LaCeldaAbiertaCuentaAlAceptar)
{
    selPRUEBA_BANCO forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    Grid* grid = forma.grid();
    // Opens a cell and gives back its editor, null if it did not open. Column and row count from 1
    // like texto, so one is taken from each for the model.
    auto abre = [grid](int col, int fila) {
        const QModelIndex celda = grid->modelo()->index(fila - 1, col - 1);
        grid->setCurrentIndex(celda);
        grid->edit(celda);
        return grid->indexWidget(celda);
    };
    auto* combo = qobject_cast<QComboBox*>(abre(3, 1));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("A: Ahorro")));
    // The editor is still open and no key has confirmed the choice. Aceptar must therefore take
    // the value from the open cell before it saves, or the stored type would remain M.
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Valor("SELECT tipo_cuenta FROM prueba_banco_cuenta WHERE numero_cuenta = 'C1'"), QStringLiteral("A"));

    // Column 5, row 2 is the opening date of C2, which is null in the table.
    auto* fecha = qobject_cast<QLineEdit*>(abre(5, 2));
    ASSERT_NE(fecha, nullptr);
    fecha->setText(QStringLiteral("31/02/2024"));             // no such day
    auto* descripcion = qobject_cast<QLineEdit*>(forma.control("NOMBRE_BANCO"));
    // A valid change in the header goes with the refused date. Finding Banco uno afterwards proves
    // that the save stopped before writing anything.
    descripcion->setText(QStringLiteral("Banco cambiado"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("El valor ingresado no es válido en: APERTURA")});
    // The dash stands for a null date. Both parts come in one text, so header and line are seen to
    // be unchanged together.
    EXPECT_EQ(Valor("SELECT nombre_banco || '/' || coalesce(apertura_cuenta::text, '-') FROM prueba_banco b"
                    " JOIN prueba_banco_cuenta c USING (codigo_empresa, codigo_banco) WHERE numero_cuenta = 'C2'"),
              QStringLiteral("Banco uno/-"));
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Modificando"));
}

} // namespace prueba_Forma_catalogo
