// The users form and the rights-by-option dialog, driven as an administrator would, against a real
// server; the administrator is a non-superuser member of qev_administradores. Every login these
// tests make starts with the test program's prefix, so it is dropped at the end.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QSettings>
#include <cstdio>
#include <ostream>

#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Manejo_Logins.h"
#include "Manejo_SQL.h"
#include "Permiso_usuario.h"
#include "PruebaForma.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_GN.h"
#include "selACCESO_GEN.h"
#include "selUSUARIO.h"
#include "Impresion_prueba.h"

namespace prueba_selUSUARIO {


namespace {

// The same text is expected in two situations: when a login without the right opens the form, and
// when it loses the right before saving.
const QString SIN_ACCESO = QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA "
                                          "ACCEDER A USUARIOS, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");

// Common ground for the tests of users. The form works on the session's connection, whose login a
// test may change through conecta, while the helpers read and prepare data as superuser, so their
// answers do not depend on the rights of the login under test. The static helpers work the form's
// widgets as a user would.
class Usuarios : public PruebaForma {
protected:
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // Stands in for the main window and supplies the current company. As a member it lives as long
    // as the test, which matters because formaPrincipal() keeps its address.
    ServiciosPrueba ventana;

    // Runs once, before the first test of the class, so the companies are shared by all of them.
    // E04 is inactive, which is why the form is expected to list three of the four.
    static void SetUpTestSuite()
    {
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA)
VALUES ('E01', 'Empresa uno', '1', 'A'), ('E02', 'Empresa dos', '2', 'A'), ('E03', 'Empresa tres', '3', 'A'),
       ('E04', 'Empresa cerrada', '4', 'I');
)SQL"));
    }

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_GN"), QStringLiteral("Definiciones generales"));
        // Names PruebaBD and not the direct base, PruebaForma, so a set-up step written in
        // PruebaForma itself would not run for these tests.
        PruebaBD::SetUp();
        // Clears the stored user settings, so that nothing remembered by an earlier test changes
        // how the forms or the menu open.
        Almacen_usuario()->clear();
        ventana.empresa = QStringLiteral("E01");
        formaPrincipal() = &ventana;
    }

    // Puts the test prefix in front of a name. Logins belong to the whole server and not to one
    // database, so the prefix is what tells them apart from the server's own.
    QString nombre(const QString& base) const { return bd.prefijo() + base; }
    bool comoAdministrador() { return conecta(bd.administrador(), bd.contrasenaAdministrador()); }

    QString valor(const QString& sql) { return bd.valorSuperusuario(sql); }
    bool existeLogin(const QString& login)
    {
        // Role names are compared exactly, case included, so the caller must pass the name in
        // lower case as the server stores it.
        return valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login)) == QLatin1String("1");
    }
    // Sums up a user's row as login|names|surnames followed by the rights in the order ADM, OPE,
    // AUT, IMP, COS. "juan|Juan José|Pérez|0|1|0|1|0" is a user with OPE and IMP. The result is
    // empty when there is no such row.
    QString fila(const QString& usuario)
    {
        return valor(QStringLiteral("SELECT concat_ws('|', USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, "
                                    "PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS) FROM GN_USUARIO WHERE USUARIO = '%1'")
                         .arg(usuario));
    }
    QString empresasDe(const QString& usuario)
    {
        // Reads the table and not the form, so it also lists inactive companies that the form
        // leaves out. Without rows the aggregate is null, which the tests see as an empty string.
        return valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_EMPRESA), ',' ORDER BY CODIGO_EMPRESA) "
                                    "FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1'")
                         .arg(usuario));
    }
    // A login that can connect with that password, without touching the session's connection.
    bool entra(const QString& login, const QString& clave)
    {
        // These arrays must stay in named variables: the pointers taken from them below are valid
        // just while they exist.
        const QByteArray h = bd.host().toUtf8(), b = bd.central().toUtf8(), u = login.toUtf8(), p = clave.toUtf8();
        // The two lists go in step, key by key, and both end in a null pointer, which is how libpq
        // finds the end. The passfile entry keeps a password file of the account running the tests
        // from supplying a password.
        const char* claves[] = {"host", "dbname", "user", "password", "passfile", nullptr};
        const char* valores[] = {h.constData(), b.constData(), u.constData(), p.constData(), "/dev/null", nullptr};
        PGconn* c = PQconnectdbParams(claves, valores, 0);
        const bool ok = PQstatus(c) == CONNECTION_OK;
        // A connection that failed also has to be released, so this runs in both cases, after the
        // status has been read.
        PQfinish(c);
        return ok;
    }

    // List rows are counted from 1 and model rows from 0, hence the i - 1. A code that is not in
    // the list changes nothing and reports nothing, so a test relies on its later checks to
    // notice.
    static void Marca(selUSUARIO& f, const QString& codigo, bool marca)
    {
        // As the user's click does it: through the model, which tells the form.
        for (int i = 1; i <= f.empresas()->cuenta(); ++i)
            if (f.empresas()->texto(i, 1) == codigo)
                f.empresas()->modelo()->setData(f.empresas()->modelo()->index(i - 1, 0),
                                                marca ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Gives the codes in the order of the list, so comparisons also depend on that order.
    static QStringList Marcadas(const selUSUARIO& f)
    {
        QStringList codigos;
        for (int i = 1; i <= f.empresas()->cuenta(); ++i)
            if (f.empresas()->modelo()->marcada(i - 1))
                codigos << f.empresas()->texto(i, 1);
        return codigos;
    }
    // The cast is not checked at run time: the column must be one that the form edits in a line
    // edit.
    static void Escribe(selUSUARIO& f, const QString& columna, const QString& texto)
    {
        static_cast<QLineEdit*>(f.control(columna))->setText(texto);
    }
    // Selecting the row and reporting the click are two steps, and the second is the one that
    // makes the form load the user. An unknown name adds a failure but does not stop the test.
    static void Elige(selUSUARIO& f, const QString& usuario)
    {
        for (int i = 1; i <= f.lista()->cuenta(); ++i)
            if (f.lista()->texto(i, 1) == usuario) {
                f.lista()->selecciona(i);
                f.Registros_ItemClick();
                return;
            }
        ADD_FAILURE() << "no está en la lista: " << usuario.toStdString();
    }
    // Agregar with the fields of a new user; the caller presses Accept.
    static void Nuevo(selUSUARIO& f, const QString& usuario, const QString& clave, const QStringList& permisos,
                      const QStringList& empresas)
    {
        // Comes before the fields are filled, because choosing Agregar gives a cleared form;
        // rights not named in permisos are expected to be off.
        f.Opciones_click(QStringLiteral("Agregar"));
        Escribe(f, QStringLiteral("USUARIO"), usuario);
        f.clave()->setText(clave);
        // Fixed names, which is why the rows compared later read "Juan José|Pérez".
        Escribe(f, QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Juan José"));
        Escribe(f, QStringLiteral("APELLIDOS_USUARIO"), QStringLiteral("Pérez"));
        for (const QString& p : permisos)
            f.permiso(p)->setChecked(true);
        for (const QString& e : empresas)
            Marca(f, e, true);
    }
};

} // namespace

// The whole life of a user, as the demo administrator would go through it.
TEST_F(Usuarios, UnUsuarioDeSuAltaASuBaja)
{
    // Typed with a capital J, while every later check uses the lower-case form, which is what must
    // reach the server.
    const QString tecleado = nombre(QStringLiteral("Juan"));
    const QString login = tecleado.toLower();
    // The quote and the blank show that the password is passed on correctly quoted and not
    // altered.
    const QString clave = QStringLiteral("L'clave 1");
    {
        // The form lives in its own block so that it is destroyed before the session connects as
        // someone else.
        selUSUARIO f;
        f.show();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
        EXPECT_EQ(f.windowTitle(), QStringLiteral(" Usuarios del sistema (selUSUARIO)"));
        EXPECT_EQ(f.empresas()->cuenta(), 3);   // the active companies only
        Nuevo(f, tecleado, clave, {QStringLiteral("PERMITE_OPE"), QStringLiteral("PERMITE_IMP")},
              {QStringLiteral("E01"), QStringLiteral("E03")});
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
        // "Juan" is the login "juan", and so is its row.
        EXPECT_EQ(fila(login), login + QStringLiteral("|Juan José|Pérez|0|1|0|1|0"));
        EXPECT_EQ(empresasDe(login), QStringLiteral("E01,E03"));
        EXPECT_TRUE(existeLogin(login));
        // The form stays in Agregando with its fields emptied, so a saved user is not taken for
        // one still to be saved.
        EXPECT_EQ(f.marco()->title(), QStringLiteral("Agregando"));   // ready for the next one
        EXPECT_TRUE(f.texto(QStringLiteral("USUARIO")).isEmpty());
    }

    // The new user logs in with QEV_GN: its two companies, its rights, no parameters.
    ASSERT_TRUE(conecta(login, clave)) << guion().textos().join(u'\n').toStdString();
    {
        frmMenu_GN menu;
        Abre_menu(menu);
        ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
        QStringList empresas;
        // The selector shows the code, a colon and the name; the code alone is kept for the
        // comparison.
        for (int i = 0; i < menu.selectorEmpresa()->count(); ++i)
            empresas << menu.selectorEmpresa()->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed();
        EXPECT_EQ(empresas, (QStringList{"E01", "E03"}));
        // PERMITE_ADM is 0 for this user, so the button for users is disabled. The parameters
        // button is handled differently: it answers with a message.
        EXPECT_FALSE(menu.herramienta(QStringLiteral("B_USUARIO"))->isEnabled());
        EXPECT_FALSE(Permiso_usuario(QStringLiteral("ADM")));
        EXPECT_TRUE(Permiso_usuario(QStringLiteral("OPE")));
        EXPECT_FALSE(Permiso_usuario(QStringLiteral("AUT")));
        EXPECT_TRUE(Permiso_usuario(QStringLiteral("IMP")));
        menu.Herramienta_click(QStringLiteral("B_PARAMETRO"));
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList{QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA "
                                             "ACCEDER A PARÁMETROS, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.")});
        EXPECT_EQ(menu.Forma_cargada(QStringLiteral("manPARAMETRO")), nullptr);
        // Even reaching the users form some other way, it does not open for this login.
        guion().limpia();
        // Created on the heap and handed to the menu, because the refused form closes and is
        // deleted on its own.
        auto* usuarios = new selUSUARIO;
        menu.Muestra_forma(usuarios);
        QApplication::processEvents();
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{SIN_ACCESO});
        // Processing events is not enough to run a pending deletion in every case, so the deferred
        // deletions are sent explicitly before asking whether the form is still loaded.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(menu.Forma_cargada(QStringLiteral("selUSUARIO")), nullptr);
        // The menu is destroyed at the end of this block, so the global pointer must be on the
        // fixture's window again before that.
        formaPrincipal() = &ventana;
    }

    // The administrator changes its password.
    ASSERT_TRUE(comoAdministrador());
    // Drops the refusals collected while the ordinary user was connected, so that the checks below
    // start from an empty record.
    guion().limpia();
    // Quotes again, this time at the end of the text and through the statement that changes a
    // password.
    const QString nueva = QStringLiteral("otra 'clave'");
    {
        selUSUARIO f;
        f.show();
        Elige(f, login);
        EXPECT_EQ(Marcadas(f), (QStringList{"E01", "E03"}));
        EXPECT_TRUE(f.permiso(QStringLiteral("PERMITE_OPE"))->isChecked());
        EXPECT_FALSE(f.permiso(QStringLiteral("PERMITE_ADM"))->isChecked());
        f.Opciones_click(QStringLiteral("Modificar"));
        f.clave()->setText(nueva);
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
        // The field is emptied after saving; an empty field means no change of password, so
        // accepting again would not send it twice.
        EXPECT_TRUE(f.clave()->text().isEmpty());
    }
    // Both directions are needed: the old password must stop working and the new one must start
    // to.
    EXPECT_FALSE(entra(login, clave));
    EXPECT_TRUE(entra(login, nueva));

    // And deletes it: rows, login, and no way in.
    {
        selUSUARIO f;
        f.show();
        Elige(f, login);
        f.Opciones_click(QStringLiteral("Eliminar"));
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
        EXPECT_FALSE(f.lista()->modelo()->fila(0).contains(login));
    }
    // The three things that make up a user are checked one by one: its row, its companies and its
    // login.
    EXPECT_TRUE(fila(login).isEmpty());
    EXPECT_TRUE(empresasDe(login).isEmpty());
    EXPECT_FALSE(existeLogin(login));
    EXPECT_FALSE(entra(login, nueva));
}

// Goes through names that cannot be logins and proves that each is refused on the client, before a
// statement is sent.
TEST_F(Usuarios, NombresRechazadosAntesDeCualquierSentencia)
{
    const QString blanco = QStringLiteral("En el usuario no puede utilizar espacios en blanco!");
    const QString sa = QStringLiteral("No puede agregar el usuario administrador de la base de datos (sa) como usuario "
                                      "del sistema, DEFINA OTRO USUARIO");
    const QString reservado = QStringLiteral("El usuario \"%1\" está reservado para el servidor y no puede ser usuario "
                                             "del sistema, DEFINA OTRO USUARIO");
    const QString invalido = QStringLiteral("El usuario \"%1\" no es válido: utilice solo letras sin tilde, números y _, "
                                            "que no empiece con un número y de hasta 15 caracteres.");
    // Each name meets a different rule: a quote or a semicolon makes it invalid, a blank has a
    // message of its own, postgres, qev_owner and the pg_ prefix are reserved, and SA in capitals
    // shows that case does not matter for that check.
    const QList<std::pair<QString, QString>> casos = {
        {"ju'an", invalido.arg("ju'an")},  {"ju an", blanco},
        {"ju;an", invalido.arg("ju;an")},  {"postgres", reservado.arg("postgres")},
        {"pg_x", reservado.arg("pg_x")},   {"SA", sa},
        {"qev_owner", reservado.arg("qev_owner")},
    };
    selUSUARIO f;
    f.show();
    // libpq writes every message it sends to the trace: an empty trace proves nothing was sent.
    FILE* traza = std::tmpfile();
    ASSERT_NE(traza, nullptr);
    // Started after the form is open, since opening it runs queries that would fill the trace.
    PQtrace(sesion().conexion, traza);
    for (const auto& [tecleado, mensaje] : casos) {
        guion().limpia();
        // From the second name on, the form is already in Agregando with the rejected name in it;
        // choosing Agregar again starts over.
        Nuevo(f, tecleado, QStringLiteral("clave"), {}, {QStringLiteral("E01")});
        f.Aceptar();
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{mensaje}) << tecleado.toStdString();
        EXPECT_EQ(f.marco()->title(), QStringLiteral("Agregando"));
        EXPECT_EQ(f.texto(QStringLiteral("USUARIO")), tecleado);   // the form keeps what was typed
    }
    // Tracing stops before the file is closed, since libpq keeps the file pointer and would go on
    // writing to it.
    PQuntrace(sesion().conexion);
    // Flushed first, so that anything written is counted in the position read next.
    std::fflush(traza);
    EXPECT_EQ(std::ftell(traza), 0L) << "a statement reached the server";
    std::fclose(traza);
}

// Tests the filter on the keys, which setText does not go through; this is why the name is typed
// here instead of written with Escribe.
TEST_F(Usuarios, ElUsuarioSeEscribeEnMinusculasYSinBlancos)
{
    selUSUARIO f;
    f.show();
    f.Opciones_click(QStringLiteral("Agregar"));
    QWidget* usuario = f.control(QStringLiteral("USUARIO"));
    for (QChar c : QStringLiteral("Ju an")) {
        // The character is carried in the text of the event, with key code 0, and Shift is set for
        // the capital J as a keyboard would.
        QKeyEvent tecla(QEvent::KeyPress, 0, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        QApplication::sendEvent(usuario, &tecla);
    }
    // Of the five keys, the J is lowered and the blank is discarded with its message, which leaves
    // "juan".
    EXPECT_EQ(f.texto(QStringLiteral("USUARIO")), QStringLiteral("juan"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("En el usuario no puede utilizar espacios en blanco!")});
}

// Makes the last part of a save fail, when the login already exists, and checks that all of it is
// undone. It can be, because PostgreSQL undoes the creation of a role together with the rest of
// the transaction.
TEST_F(Usuarios, UnaFallaTrasCrearElLoginNoDejaNada)
{
    const QString login = nombre(QStringLiteral("fal"));
    // A company made for this test alone, so that deleting it does not disturb the ones shared by
    // the class.
    bd.superusuario(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E09', 'Efímera', '9')"));
    selUSUARIO f;
    f.show();
    Nuevo(f, login, QStringLiteral("clave"), {QStringLiteral("PERMITE_ADM")}, {QStringLiteral("E01"), QStringLiteral("E09")});
    // The company goes away while the form shows it: its row is refused after the login was made.
    bd.superusuario(QStringLiteral("DELETE FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E09'"));
    f.Aceptar();
    // A single message: the failure is reported once and not again for each step undone.
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << guion().textos().join(u'\n').toStdString();
    EXPECT_FALSE(existeLogin(login));
    EXPECT_TRUE(fila(login).isEmpty());
    EXPECT_TRUE(empresasDe(login).isEmpty());
    // The form keeps its mode and what was typed, so the user can mend it and accept again.
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(f.texto(QStringLiteral("USUARIO")), login);
    EXPECT_EQ(f.clave()->text(), QStringLiteral("clave"));
}

// A save that includes a password the server refuses must store nothing at all, not even the parts
// it would accept.
TEST_F(Usuarios, UnaClaveRechazadaNoCambiaNada)
{
    const QString login = nombre(QStringLiteral("rch"));
    {
        selUSUARIO f;
        f.show();
        Nuevo(f, login, QStringLiteral("primera"), {}, {QStringLiteral("E01")});
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    }
    // The login is an administrator now: only the server's superuser may change its password.
    bd.superusuario(QStringLiteral("GRANT qev_administradores TO %1").arg(login));
    selUSUARIO f;
    f.show();
    Elige(f, login);
    f.Opciones_click(QStringLiteral("Modificar"));
    // One change of each kind, a name, a right and a company, so that any of them saved on its own
    // would be noticed below.
    Escribe(f, QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Otro nombre"));
    f.permiso(QStringLiteral("PERMITE_AUT"))->setChecked(true);
    Marca(f, QStringLiteral("E02"), true);
    f.clave()->setText(QStringLiteral("segunda"));
    f.Aceptar();
    // contains is used instead of an exact comparison because other error messages may come with
    // this one.
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).contains(
        QStringLiteral("La contraseña no se pudo modificar, sigue activa la contraseña anterior.")));
    // The names, rights and companies of the same action are not saved either.
    EXPECT_EQ(fila(login), login + QStringLiteral("|Juan José|Pérez|0|0|0|0|0"));
    EXPECT_EQ(empresasDe(login), QStringLiteral("E01"));
    EXPECT_TRUE(entra(login, QStringLiteral("primera")));
    // The form stays in the edit, so the user can correct the password and accept again.
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
}

// Checks two different moments of writing: taking away a stored company is done at once after a
// Yes, while a newly ticked one waits for Aceptar. A company the form does not show must survive
// both.
TEST_F(Usuarios, ModificarGuardaLasEmpresasInactivasYDesmarcarPregunta)
{
    const QString login = nombre(QStringLiteral("mod"));
    {
        selUSUARIO f;
        f.show();
        Nuevo(f, login, QStringLiteral("clave"), {}, {QStringLiteral("E01"), QStringLiteral("E02")});
        f.Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    }
    // Given behind the form's back, because E04 is inactive and cannot be ticked there.
    bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E04')").arg(login));
    selUSUARIO f;
    f.show();
    Elige(f, login);
    f.Opciones_click(QStringLiteral("Modificar"));
    // Unticking a saved company asks; No ticks it again, Yes takes the access away at once.
    guion().confirmaciones << 7 << 6;
    Marca(f, QStringLiteral("E01"), false);
    // The first answer was No, so E01 is ticked again and both companies remain marked.
    EXPECT_EQ(Marcadas(f), (QStringList{"E01", "E02"}));
    Marca(f, QStringLiteral("E02"), false);
    // Position 1 is the second question, the one about E02; position 0 was the one about E01.
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).value(1),
              QStringLiteral("Esta seguro de eliminar el acceso del usuario: ") + login + QStringLiteral(" a la empresa: E02 ?"));
    // E02 has gone from the table without Aceptar, while E04 is untouched.
    EXPECT_EQ(empresasDe(login), QStringLiteral("E01,E04"));
    // E03 was not stored, so ticking it asks nothing, and Cancelar drops it.
    Marca(f, QStringLiteral("E03"), true);
    f.Cancelar();   // Cancel does not give E02 back
    EXPECT_EQ(empresasDe(login), QStringLiteral("E01,E04"));

    guion().limpia();
    // The user is chosen again after cancelling, so the second edit starts from what is stored:
    // E01 ticked, E02 not.
    Elige(f, login);
    f.Opciones_click(QStringLiteral("Modificar"));
    Marca(f, QStringLiteral("E03"), true);
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    // The inactive company's row is not shown, and stays.
    EXPECT_EQ(empresasDe(login), QStringLiteral("E01,E03,E04"));
    EXPECT_TRUE(entra(login, QStringLiteral("clave")));   // an empty password field changes nothing
}

// A user's row and its login can exist without each other. The form must be able to create the
// login again from the row, and to delete the row when there is no login to drop.
TEST_F(Usuarios, UnaFilaSinLoginSeModificaYSeElimina)
{
    // As after restoring the database on another server: the row is there, the login is not.
    const QString login = nombre(QStringLiteral("rst"));
    bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'R', 'S')")
                        .arg(login));
    selUSUARIO f;
    f.show();
    Elige(f, login);
    f.Opciones_click(QStringLiteral("Modificar"));
    f.Aceptar();
    // Nothing was changed in the form, yet the save is refused: without a login, a password is
    // needed to make one, and the field was empty.
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El usuario ") + login
                          + QStringLiteral(" no tiene acceso al servidor, INGRESE UNA CONTRASEÑA PARA CREARLO NUEVAMENTE.")});
    EXPECT_FALSE(existeLogin(login));

    guion().limpia();
    // The form is still in Modificar on the same user, so the password is all that has to be
    // added.
    f.clave()->setText(QStringLiteral("de nuevo"));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    EXPECT_TRUE(entra(login, QStringLiteral("de nuevo")));

    // Deleting a row whose login has gone works as well.
    bd.superusuario(QStringLiteral("DROP ROLE %1").arg(login));
    // Chosen again before deleting, so that the form works on this user as now stored.
    Elige(f, login);
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    EXPECT_TRUE(fila(login).isEmpty());
}

// A row restored with a name that cannot be a login is kept without one: modified and deleted as
// any other, and a password for it is refused instead of making a login from another name.
TEST_F(Usuarios, UnaFilaConNombreQueNoEsLoginSeModificaYSeElimina)
{
    // The dot is what rules the name out as a login. It has no test prefix, which does no harm,
    // since no login is made from it and the test deletes the row itself.
    const QString usuario = QStringLiteral("juan.perez");
    bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO)"
                                   " VALUES ('juan.perez', 'Juan', 'Pérez')"));
    selUSUARIO f;
    f.show();
    Elige(f, usuario);
    f.Opciones_click(QStringLiteral("Modificar"));
    Escribe(f, QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Juan Carlos"));
    f.permiso(QStringLiteral("PERMITE_OPE"))->setChecked(true);
    Marca(f, QStringLiteral("E02"), true);
    // The password field is empty, so the missing login is not an obstacle here, unlike with a
    // name that could be a login.
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    EXPECT_EQ(fila(usuario), QStringLiteral("juan.perez|Juan Carlos|Pérez|0|1|0|0|0"));
    EXPECT_EQ(empresasDe(usuario), QStringLiteral("E02"));

    // The form still shows the same user after the save, so it can be edited again without
    // choosing it.
    f.Opciones_click(QStringLiteral("Modificar"));
    Escribe(f, QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Otro"));
    f.clave()->setText(QStringLiteral("clave"));
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El usuario \"juan.perez\" no es válido: utilice solo letras sin tilde, números y _, "
                                         "que no empiece con un número y de hasta 15 caracteres.")});
    // The new first name is not stored either: the refusal covers the whole save, and the row
    // reads as after the first edit.
    EXPECT_EQ(fila(usuario), QStringLiteral("juan.perez|Juan Carlos|Pérez|0|1|0|0|0"));

    guion().limpia();
    // Leaves the refused edit before choosing the user again for deletion.
    f.Cancelar();
    Elige(f, usuario);
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    EXPECT_TRUE(fila(usuario).isEmpty());
    EXPECT_TRUE(empresasDe(usuario).isEmpty());
}

// The login dialog trims the password typed there: one with blanks at either end is refused.
TEST_F(Usuarios, ClaveConBlancosEnLosExtremosSeRechaza)
{
    const QString mensaje = QStringLiteral("La contraseña no puede empezar ni terminar con espacios en blanco.");
    const QString login = nombre(QStringLiteral("blc"));
    selUSUARIO f;
    f.show();
    // A blank in front, a blank behind and a tab, since the rule covers any white space and not
    // just the space character.
    for (const QString& clave : {QStringLiteral(" clave"), QStringLiteral("clave "), QStringLiteral("\tclave")}) {
        guion().limpia();
        Nuevo(f, login, clave, {}, {QStringLiteral("E01")});
        f.Aceptar();
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{mensaje});
        EXPECT_TRUE(fila(login).isEmpty());
        EXPECT_FALSE(existeLogin(login));
    }
    guion().limpia();
    // A blank inside the password is accepted, as it would survive the trimming.
    Nuevo(f, login, QStringLiteral("una clave"), {}, {QStringLiteral("E01")});
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    Elige(f, login);
    f.Opciones_click(QStringLiteral("Modificar"));
    f.clave()->setText(QStringLiteral("otra "));
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{mensaje});
    // The refused change leaves the earlier password working.
    EXPECT_TRUE(entra(login, QStringLiteral("una clave")));
}

// Covers the right at two moments, when the form opens and when it saves. The second check is
// needed because membership can be withdrawn while the form is in use.
TEST_F(Usuarios, SoloUnAdministradorAbreYGuarda)
{
    // A plain user: the form says so and closes.
    const QString usuario = bd.creaLogin(QStringLiteral("sin"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave"));
    ASSERT_TRUE(conecta(usuario, QStringLiteral("clave")));
    {
        // On the heap, with a QPointer beside it, because the refused form may delete itself; the
        // pointer then becomes null instead of dangling.
        auto* f = new selUSUARIO;
        QPointer<selUSUARIO> vivo(f);
        f->show();
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{SIN_ACCESO});
        // Either outcome is accepted, deleted or just closed, and the delete that follows has no
        // effect on a null pointer.
        EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
        delete vivo.data();
        // Nor can it make a login by calling the functions itself: the server refuses it.
        guion().limpia();
        // Goes around the form, so the refusal here comes from the server's own rights and not
        // from the check made when the form opens.
        EXPECT_FALSE(Crea_login(nombre(QStringLiteral("x")), QStringLiteral("clave")));
        EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
        EXPECT_FALSE(existeLogin(nombre(QStringLiteral("x"))));
    }

    // An administrator who stops being one while the form is open cannot save.
    const QString admin = bd.creaLogin(QStringLiteral("adm2"), {QStringLiteral("qev_administradores"), QStringLiteral("qev_usuarios")},
                                       QStringLiteral("clave"));
    ASSERT_TRUE(conecta(admin, QStringLiteral("clave")));
    guion().limpia();
    selUSUARIO f;
    f.show();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    // The form is filled while the login is still an administrator; the right is withdrawn between
    // this and Aceptar.
    Nuevo(f, nombre(QStringLiteral("tarde")), QStringLiteral("clave"), {}, {});
    bd.superusuario(QStringLiteral("REVOKE qev_administradores FROM %1").arg(admin));
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{SIN_ACCESO});
    EXPECT_TRUE(fila(nombre(QStringLiteral("tarde"))).isEmpty());
    EXPECT_FALSE(existeLogin(nombre(QStringLiteral("tarde"))));
}

// Scripts the dialog that shows one right for all users at a time, and checks what is read, what
// is dropped on changing the right, and what Accept writes.
TEST_F(Usuarios, DerechosPorOpcion)
{
    const QStringList logins = {nombre(QStringLiteral("op1")), nombre(QStringLiteral("op2")), nombre(QStringLiteral("op3"))};
    // Of the three users, the first and third have ADM and the second and third have COS, so each
    // right gives a different list and a mix-up between columns would show.
    bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_COS) "
                                   "VALUES ('%1', 'Uno', 'A', 1, 0), ('%2', 'Dos', 'B', 0, 1), ('%3', 'Tres', 'C', 1, 1)")
                        .arg(logins.at(0), logins.at(1), logins.at(2)));
    // Rows of other users in the table are left out, so the comparison does not depend on what
    // other tests have stored.
    auto marcados = [&](const selACCESO_GEN& d) {
        QStringList m;
        for (int i = 1; i <= d.usuarios()->cuenta(); ++i)
            if (logins.contains(d.usuarios()->texto(i, 1)) && d.usuarios()->modelo()->marcada(i - 1))
                m << d.usuarios()->texto(i, 1);
        return m;
    };
    selUSUARIO f;
    f.show();
    Elige(f, logins.at(1));
    // Filled while the dialog is open and checked after it has closed; they are declared out here
    // because the script captures them by reference.
    QStringList inicial, sinGuardar, costos, nombres;
    QString titulo;
    // Queued before the option is chosen, because the dialog is modal and Opciones_click does not
    // return until it has been closed.
    guion().modales << [&](QDialog& d) {
        auto& a = static_cast<selACCESO_GEN&>(d);
        titulo = a.windowTitle();
        inicial = marcados(a);                                     // the first right: administration
        for (int i = 1; i <= a.usuarios()->cuenta(); ++i)
            if (a.usuarios()->texto(i, 1) == logins.at(1))
                nombres << a.usuarios()->texto(i, 2);
        // Ticks everyone under administration without accepting; had this been kept or written,
        // the list read for the next right would show it.
        a.botonMarca()->click();
        a.opcion()->setCurrentIndex(4);                            // unsaved ticks are dropped
        sinGuardar = marcados(a);
        EXPECT_EQ(a.Campo_Acceso(), QStringLiteral("PERMITE_COS"));
        // Clears all the ticks and then sets the first row alone, so after Accept exactly one user
        // in the whole table must have the right.
        a.botonDesmarca()->click();
        a.usuarios()->modelo()->setData(a.usuarios()->modelo()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        a.botonAceptar()->trigger();                               // stays open
        costos = marcados(a);
        a.botonCancelar()->trigger();
    };
    f.Opciones_click(QStringLiteral("Opcion"));
    EXPECT_EQ(titulo, QStringLiteral(" Usuarios por opción (selACCESO_GEN)"));
    EXPECT_EQ(inicial, (QStringList{logins.at(0), logins.at(2)}));
    EXPECT_EQ(nombres, QStringList{QStringLiteral("Dos B")});
    // The second and third users, just as seeded for COS, which shows the ticks were read again
    // from the database.
    EXPECT_EQ(sinGuardar, (QStringList{logins.at(1), logins.at(2)}));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    // Every listed user was written: here only the first row of the list keeps the right.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO WHERE PERMITE_COS = 1")), QStringLiteral("1"));
    // The form shows again what the database holds for its user.
    EXPECT_FALSE(f.permiso(QStringLiteral("PERMITE_COS"))->isChecked());
}

// Accept in the rights dialog writes several users in one action. One row is made to fail here,
// and none of the others may keep the change.
TEST_F(Usuarios, DerechosPorOpcionTodoONada)
{
    const QStringList logins = {nombre(QStringLiteral("tn1")), nombre(QStringLiteral("tn2"))};
    // Both start with AUT at 0, so any 1 found at the end was left by the dialog.
    bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT) "
                                   "VALUES ('%1', 'Uno', 'A', 0), ('%2', 'Dos', 'B', 0)")
                        .arg(logins.at(0), logins.at(1)));
    // The second user's row refuses the change.
    bd.superusuario(QStringLiteral(
                        "CREATE FUNCTION prueba_rechaza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "IF NEW.USUARIO = '%1' THEN RAISE EXCEPTION 'fila bloqueada'; END IF; RETURN NEW; END $$;"
                        "CREATE TRIGGER rechaza BEFORE UPDATE ON GN_USUARIO FOR EACH ROW EXECUTE FUNCTION prueba_rechaza();")
                        .arg(logins.at(1)));
    selUSUARIO f;
    f.show();
    guion().modales << [&](QDialog& d) {
        auto& a = static_cast<selACCESO_GEN&>(d);
        // Position 2 of the list is the AUT right, the column counted at the end.
        a.opcion()->setCurrentIndex(2);
        a.botonMarca()->click();
        a.botonAceptar()->trigger();
        a.botonCancelar()->trigger();
    };
    f.Opciones_click(QStringLiteral("Opcion"));
    // Removed before the checks, so that a failed check cannot leave the trigger in place to block
    // updates made by other tests.
    bd.superusuario(QStringLiteral("DROP TRIGGER rechaza ON GN_USUARIO; DROP FUNCTION prueba_rechaza();"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).contains(QStringLiteral("No es posible actualizar la información del usuario: ")
                                                            + logins.at(1) + QStringLiteral(", POR FAVOR INTENTE NUEVAMENTE.")));
    // Counts the whole table: neither the first user, whose own row accepts the change, nor anyone
    // else may be left with the right.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO WHERE PERMITE_AUT = 1")), QStringLiteral("0"));
}

// The connected login never deletes its own row, however the delete is reached (the form stays in
// Eliminar after deleting another user, so the next Enter may reach it).
TEST_F(Usuarios, ElUsuarioConectadoNoSeElimina)
{
    const QString admin = bd.creaLogin(QStringLiteral("adm3"), {QStringLiteral("qev_administradores"), QStringLiteral("qev_usuarios")},
                                       QStringLiteral("clave"));
    const QString otro = nombre(QStringLiteral("otro"));
    // The connected administrator needs a row of its own, since the form deletes users from its
    // list; the second user is the one that may be deleted.
    bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'A', 'B'),"
                                   " ('%2', 'O', 'P')")
                        .arg(admin, otro));
    ASSERT_TRUE(conecta(admin, QStringLiteral("clave")));
    selUSUARIO f;
    f.show();
    Elige(f, otro);
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    // The ordinary deletion works for this login, so the refusal that follows is due to whose row
    // it is and not to a lack of rights.
    EXPECT_TRUE(fila(otro).isEmpty());
    // Consulting after the delete: staying in Eliminar lost the next user on one more Enter.
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));

    const QString rechazo = QStringLiteral("No puede eliminar el usuario con el que está conectado.");
    Elige(f, admin);
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{rechazo});
    // The refusal leaves the mode as it was, so a second attempt can come from the same state.
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Eliminando"));
    guion().limpia();
    // Calls the deletion itself, without passing through Aceptar, to show that the rule is kept
    // there as well.
    EXPECT_FALSE(f.Elimina_usuario());
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{rechazo});
    EXPECT_FALSE(fila(admin).isEmpty());
    EXPECT_TRUE(existeLogin(admin));
}

} // namespace prueba_selUSUARIO
