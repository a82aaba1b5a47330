/*
 * Runs the upkeep of till users against a test database and checks that the PV_USUARIO row and the
 * PostgreSQL login change together or not at all. Each test starts from an empty table and an
 * administrator's session, saves through the program's own functions, then logs in as the user
 * concerned to see what that login may really do. The session and the scripted messages are shared
 * state: a test that has logged in as a cashier must go back through Conecta_admin before the next
 * save, and clears guion() before it judges new messages.
 */
#include <gtest/gtest.h>

#include "Programa.h"
#include "Inicio_sistema.h"
#include "Manejo_SQL.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Usuarios_PV.h"

namespace prueba_Usuarios_PV {

namespace {
class UsuariosPV : public PruebaPV {
protected:
    // PruebaBD::SetUp is called by its qualified name, so a SetUp of PruebaPV itself would not run
    // here. The table is emptied before the administrator logs in, because tests read PV_USUARIO
    // whole, without a WHERE. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        Datos(QStringLiteral("TRUNCATE PV_USUARIO"));
        ASSERT_TRUE(Conecta_admin());
    }

    // Replaces whatever session is open: reset first, then the till's dsn, then the login. The
    // result is returned rather than asserted, since an ASSERT inside a helper would end only the
    // helper.
    static bool Conecta_admin()
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        sesion().reinicia();
        sesion().dsn = QStringLiteral("QEV_PV");
        return Abre_conexion(bd.administrador(), bd.contrasenaAdministrador());
    }

    // Logs in with the given credentials, on the till unless another dsn is passed; a refused
    // login comes back as false, which several tests expect.
    static bool Conecta(const QString& login, const QString& clave, const QString& dsn = QStringLiteral("QEV_PV"))
    {
        sesion().reinicia();
        sesion().dsn = dsn;
        return Abre_conexion(login, clave);
    }

    // A user with the order right set and the invoice right and both codes left at their defaults,
    // so a test sets only what it is about.
    static UsuarioPV Usuario(const QString& nombre)
    {
        UsuarioPV u;
        u.usuario = nombre;
        u.nombres = QStringLiteral("Nombres");
        u.apellidos = QStringLiteral("Apellidos");
        u.permitePed = true;
        return u;
    }

    // PostgreSQL roles belong to the whole server and not to one database, so emptying PV_USUARIO
    // does not remove them; the prefix sets the names of the tests' logins apart.
    static QString Prefijo() { return BaseDatosPrueba::instancia().prefijo(); }
};
} // namespace

// Names are lower-cased; reserved and malformed ones are refused before any statement.
TEST_F(UsuariosPV, NombresDeLogin)
{
    struct Caso {
        QString nombre;
        bool aceptado;
    };
    // One name is good but for its capital J. The others are two reserved names, the pg_ prefix
    // that PostgreSQL keeps for its own roles, a name with a space and one of 16 letters.
    const QList<Caso> casos{
        {Prefijo() + QStringLiteral("Juan"), true},
        {QStringLiteral("SA"), false},
        {QStringLiteral("postgres"), false},
        {QStringLiteral("pg_x"), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral("abcdefghijklmnop"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        guion().limpia();
        EXPECT_EQ(Agrega_usuario_PV(Usuario(c.nombre), QStringLiteral("clave")), c.aceptado);
        // Both ways at once: an accepted name must leave no error message, a refused one at least
        // one. Without the clearing above, the error of one case would count against the next.
        EXPECT_EQ(guion().textos(TipoMensaje::Error).isEmpty(), c.aceptado) << guion().textos().join(QLatin1Char('\n')).toStdString();
    }
    // The aggregate runs over the whole table, so a single lower-case name also proves that no
    // refused name left a row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(USUARIO, ',') FROM PV_USUARIO")), (Prefijo() + QStringLiteral("juan")).toLower());
}

// The road of a till user: created, logs in, new password, deleted, no longer logs in.
TEST_F(UsuariosPV, CreadoEntraCambiaYSeElimina)
{
    const QString login = Prefijo() + QStringLiteral("cajero");
    // The quote, the space and the slashes have to survive both the save and the login; a password
    // pasted unescaped into a statement would fail here.
    const QString clave = QStringLiteral("a'b 1/2/2024");
    ASSERT_TRUE(Agrega_usuario_PV(Usuario(login), clave)) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The name and the two rights joined: Nombres, then 1 for orders, then 0 for invoices.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRES_USUARIO || PERMITE_PED || PERMITE_FAC FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login)),
              QStringLiteral("Nombres10"));
    ASSERT_TRUE(Conecta(login, clave));
    EXPECT_FALSE(Es_administrador());

    ASSERT_TRUE(Conecta_admin());
    UsuarioPV u = Usuario(login);
    u.nombres = QStringLiteral("Otro");
    ASSERT_TRUE(Modifica_usuario_PV(u, QStringLiteral("nueva/2")));
    // The old password is tried as well as the new one, to show that it was replaced. Both logins
    // need the administrator's save above to be committed.
    EXPECT_FALSE(Conecta(login, clave));
    ASSERT_TRUE(Conecta(login, QStringLiteral("nueva/2")));

    ASSERT_TRUE(Conecta_admin());
    ASSERT_TRUE(Elimina_usuario_PV(login));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_USUARIO")), QStringLiteral("0"));
    guion().limpia();
    // This password opened a session a moment ago, so the refusal comes from the deletion and not
    // from a mistyped password.
    EXPECT_FALSE(Conecta(login, QStringLiteral("nueva/2")));
}

// A failure after the login (here at the commit) leaves neither the row nor the login; a refused
// password undoes the change of the row with its message.
TEST_F(UsuariosPV, UnaFallaNoDejaNada)
{
    // A deferred constraint trigger fires at the commit, not at the insert. The exception
    // therefore arrives when the work of the save is already done, and only a rollback covering
    // both the row and the role leaves nothing behind; PostgreSQL undoes role creation like any
    // other change.
    Datos(QStringLiteral(
        "CREATE FUNCTION prueba_falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'falla al confirmar'; END $$;"
        "CREATE CONSTRAINT TRIGGER prueba_falla AFTER INSERT ON PV_USUARIO DEFERRABLE INITIALLY DEFERRED"
        " FOR EACH ROW EXECUTE FUNCTION prueba_falla();"));
    const QString login = Prefijo() + QStringLiteral("falla");
    EXPECT_FALSE(Agrega_usuario_PV(Usuario(login), QStringLiteral("clave")));
    // Dropped before going on, since the row inserted further down would set it off too.
    Datos(QStringLiteral("DROP TRIGGER prueba_falla ON PV_USUARIO; DROP FUNCTION prueba_falla();"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_USUARIO")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login)), QStringLiteral("0"));

    // Another administrator's password is the server administrator's to change.
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // The login is made directly on the server and its row inserted by hand, so the save below
    // finds an existing user whose password it may not change.
    const QString otro = bd.creaLogin(QStringLiteral("adm2"), {QStringLiteral("qev_administradores"), QStringLiteral("qev_pv_usuarios")},
                                      QStringLiteral("clave"));
    Datos(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'Antes', 'A')").arg(otro));
    guion().limpia();
    UsuarioPV u = Usuario(otro);
    u.nombres = QStringLiteral("Después");
    EXPECT_FALSE(Modifica_usuario_PV(u, QStringLiteral("otra")));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).contains(
        QStringLiteral("La contraseña no se pudo modificar, sigue activa la contraseña anterior.")))
        << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The new name was part of the same save; finding the old one shows that the row was undone
    // along with the password.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRES_USUARIO FROM PV_USUARIO WHERE USUARIO = '%1'").arg(otro)), QStringLiteral("Antes"));
}

// A till user that is not an administrator is refused by the save, by the login functions and by
// the table itself, and cannot read the codes.
TEST_F(UsuariosPV, NoAdministradorRechazado)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString cajero = bd.creaLogin(QStringLiteral("noadm"), {QStringLiteral("qev_pv_usuarios")}, QStringLiteral("clave"));
    ASSERT_TRUE(Conecta(cajero, QStringLiteral("clave")));
    guion().limpia();
    EXPECT_FALSE(Agrega_usuario_PV(Usuario(Prefijo() + QStringLiteral("otro")), QStringLiteral("clave")));
    // The whole list is compared, so a second error beside the refusal would fail the test.
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{Mensaje_sin_acceso_PV()});
    // These go straight to the database, past the checks of the program. The verifier has the
    // SCRAM form, each key being 43 letters and a '=' (44 base64 characters), so a refusal points
    // to rights and not to its shape. PostgreSQL checks table privileges whatever rows match, so
    // the Update needs no row to be refused.
    for (const QString& sql :
         {QStringLiteral("Select qev_crea_login('%1x', 'SCRAM-SHA-256$4096:AAAA$%2=:%2=')").arg(Prefijo(), QString(43, QLatin1Char('A'))),
          QStringLiteral("Select qev_elimina_login('%1')").arg(bd.administrador()),
          QStringLiteral("Insert Into PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) Values ('%1', 'N', 'A')").arg(cajero),
          QStringLiteral("Update PV_USUARIO Set PERMITE_FAC = 1"), QStringLiteral("Select CODIGO_DESCUENTO From PV_USUARIO"),
          QStringLiteral("Select pv_cifra_codigo('x')")}) {
        SCOPED_TRACE(sql.toStdString());
        guion().limpia();
        EXPECT_FALSE(Sentencia_ligada({sql}).ejecuta());
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1x'").arg(Prefijo())), QStringLiteral("0"));
}

// Codes: hashed, kept when untouched, Null when emptied, replaced when retyped; checked by the
// database functions only.
TEST_F(UsuariosPV, CodigosCifrados)
{
    const QString login = Prefijo() + QStringLiteral("codigos");
    UsuarioPV u = Usuario(login);
    // CodigoPV tells three cases apart: De_texto with text stores a code, De_texto with an empty
    // one clears it, and a default CodigoPV{} leaves the stored one alone.
    u.descuento = CodigoPV::De_texto(QStringLiteral("d'1/2/2024"));
    u.anulacion = CodigoPV::De_texto(QStringLiteral("anula"));
    ASSERT_TRUE(Agrega_usuario_PV(u, QStringLiteral("clave")));
    const QString hash = Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login));
    // $2a$ is the prefix of a bcrypt hash.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$2a$"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(QStringLiteral("d'1")));
    EXPECT_TRUE(Codigos_guardados_PV(login).descuento);

    // The checks run as the new user, because pv_codigo_valido is given a type and a code but no
    // user name.
    ASSERT_TRUE(Conecta(login, QStringLiteral("clave")));
    struct Caso {
        QString tipo, codigo;
        QString valido;
    };
    // D is checked against the discount code and A against the cancellation code. Refused are the
    // beginning of the right code, the other type's code and an empty one.
    for (const Caso& c : QList<Caso>{{QStringLiteral("D"), QStringLiteral("d'1/2/2024"), QStringLiteral("t")},
                                     {QStringLiteral("D"), QStringLiteral("d'1"), QStringLiteral("f")},
                                     {QStringLiteral("D"), QStringLiteral("anula"), QStringLiteral("f")},
                                     {QStringLiteral("A"), QStringLiteral("anula"), QStringLiteral("t")},
                                     {QStringLiteral("A"), QString(), QStringLiteral("f")}}) {
        SCOPED_TRACE((c.tipo + c.codigo).toStdString());
        Resultado rs;
        ASSERT_EQ(Sentencia_ligada({QStringLiteral("Select pv_codigo_valido($1, $2)::int"), {c.tipo, c.codigo}}).lee(rs), Lectura::Filas);
        EXPECT_EQ(Valor_campo(rs, 1), c.valido == QLatin1String("t") ? QStringLiteral("1") : QStringLiteral("0"));
    }
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("Select pv_existe_codigo_anulacion()::int")}).valor_unico(true), QStringLiteral("1"));

    ASSERT_TRUE(Conecta_admin());
    u.descuento = CodigoPV{};   // untouched
    u.anulacion = CodigoPV::De_texto(QString());
    ASSERT_TRUE(Modifica_usuario_PV(u, QString()));
    // bcrypt salts each hash, so hashing the same code again would give another text; equality
    // means the stored value was not rewritten.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login)), hash);
    // coalesce shows a real Null as 'nulo'; an empty string stored instead would come back empty
    // and fail.
    EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(CODIGO_ANULACION, 'nulo') FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login)),
              QStringLiteral("nulo"));
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("Select pv_existe_codigo_anulacion()::int")}).valor_unico(true), QStringLiteral("0"));
    u.descuento = CodigoPV::De_texto(QStringLiteral("nuevo"));
    ASSERT_TRUE(Modifica_usuario_PV(u, QString()));
    EXPECT_NE(Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login)), hash);
}

// A login that is also a user of the central database keeps it when its till user is deleted.
TEST_F(UsuariosPV, UsuarioCentralConservaQEV_GN)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString ambos = bd.creaLogin(QStringLiteral("ambos"), {QStringLiteral("qev_usuarios"), QStringLiteral("qev_pv_usuarios")},
                                       QStringLiteral("clave"));
    Datos(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'N', 'A')").arg(ambos));
    ASSERT_TRUE(Elimina_usuario_PV(ambos)) << guion().textos().join(QLatin1Char('\n')).toStdString();
    guion().limpia();
    // The same name and password are refused by the till and accepted by the central database, so
    // the role outlives the deletion and only its way into the till is gone.
    EXPECT_FALSE(Conecta(ambos, QStringLiteral("clave")));
    EXPECT_TRUE(Conecta(ambos, QStringLiteral("clave"), QStringLiteral("QEV")));
}

} // namespace prueba_Usuarios_PV
