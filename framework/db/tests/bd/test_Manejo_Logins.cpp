// Users' logins made, changed and dropped through the server's login functions, as a
// non-superuser administrator, against a real server.
#include <gtest/gtest.h>

#include <QThread>

#include <cstdio>
#include <ostream>

#include "BaseDatosPrueba.h"
#include "Manejo_Logins.h"
#include "Manejo_SQL.h"
#include "Reporta_errores.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Impresion_prueba.h"

namespace prueba_Manejo_Logins {


namespace {

// Drives the login calls through the program's session and confirms their effects from outside it,
// by superuser queries on the server's catalogs or by logging in as the user concerned. Connecting
// changes whom the session belongs to, so a test that has logged in as a user returns to the
// administrator before it manages logins again. Messages gather in guion() until cleared, which is
// why expected lists are compared right after the call that causes them, or after a limpia().
const QString SOLO_ADMINISTRADOR = QStringLiteral("Solo un administrador del sistema puede crear, modificar o eliminar usuarios.");
const QString SIN_CAMBIO_CLAVE = QStringLiteral("La contraseña no se pudo modificar, sigue activa la contraseña anterior.");

class ManejoLogins : public PruebaBD {
protected:
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();

    // Test logins carry the program's prefix, so they are dropped at the end whatever happens.
    QString nombre(const QString& base) const { return bd.prefijo() + base; }

    // Asks the server's role list as superuser, so the answer depends neither on the session's
    // rights nor on Existe_login. The two can differ: a role that is no longer a user of this
    // database is still found here while Existe_login says false.
    bool existe(const QString& login)
    {
        return bd.valorSuperusuario(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login))
            == QLatin1String("1");
    }

    // Lists only direct memberships, sorted by name so that the text can be compared whole: a
    // login in two groups gives "qev_pv_usuarios,qev_usuarios".
    QString grupos(const QString& login)
    {
        return bd.valorSuperusuario(QStringLiteral("SELECT string_agg(g.rolname, ',' ORDER BY g.rolname)"
                                                   "  FROM pg_auth_members m"
                                                   "  JOIN pg_roles r ON r.oid = m.member"
                                                   "  JOIN pg_roles g ON g.oid = m.roleid"
                                                   " WHERE r.rolname = '%1'").arg(login));
    }

    bool comoAdministrador() { return conecta(bd.administrador(), bd.contrasenaAdministrador()); }

    // A well-formed verifier made as the programs make it.
    QString verificador(const QString& login, const QString& clave)
    {
        // libpq computes the verifier on this side, so the password itself does not travel. Naming
        // the algorithm spares libpq from asking the server which one it uses. The result belongs
        // to libpq, so it is copied into a QString and then released with PQfreemem.
        char* v = PQencryptPasswordConn(sesion().conexion, clave.toUtf8().constData(), login.toUtf8().constData(),
                                        "scram-sha-256");
        const QString texto = QString::fromLatin1(v);
        PQfreemem(v);
        return texto;
    }
};

TEST_F(ManejoLogins, ElNombreSeGuardaEnMinusculas)
{
    EXPECT_EQ(Valida_login(QStringLiteral("Juan")), QStringLiteral("juan"));
    EXPECT_EQ(Valida_login(QStringLiteral("_Ventas_2")), QStringLiteral("_ventas_2"));
    EXPECT_TRUE(guion().mostrados.isEmpty());

    // The typed name keeps its capital through Crea_login and Existe_login, which must lower it
    // themselves; the catalog helpers compare exactly, so they are given the lowered form.
    const QString tecleado = nombre(QStringLiteral("Juan"));
    ASSERT_TRUE(Crea_login(tecleado, QStringLiteral("clave de Juan"))) << guion().textos().join(u'\n').toStdString();
    EXPECT_TRUE(existe(tecleado.toLower()));
    EXPECT_EQ(grupos(tecleado.toLower()), QStringLiteral("qev_usuarios"));
    EXPECT_EQ(Existe_login(tecleado), std::optional<bool>(true));
    // The login dialog lower-cases what is typed as well.
    EXPECT_TRUE(conecta(tecleado.toLower(), QStringLiteral("clave de Juan")));
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT suser_sname()")}).valor_unico(true), tecleado.toLower());
}

TEST_F(ManejoLogins, NombresRechazadosAntesDeCualquierSentencia)
{
    const QString invalido = QStringLiteral("El usuario \"%1\" no es válido: utilice solo letras sin tilde, números y _, "
                                            "que no empiece con un número y de hasta 15 caracteres.");
    const QString reservado = QStringLiteral("El usuario \"%1\" está reservado para el servidor y no puede ser usuario "
                                             "del sistema, DEFINA OTRO USUARIO");
    const QString blanco = QStringLiteral("En el usuario no puede utilizar espacios en blanco!");
    const QString sa = QStringLiteral("No puede agregar el usuario administrador de la base de datos (sa) como usuario "
                                      "del sistema, DEFINA OTRO USUARIO");
    // The expected text also fixes which rule wins. "ju an" is reported for its blank and not as
    // invalid, and "qev_administradores" is reported as reserved although its 19 characters pass
    // the limit of 15. "usuario_de_16_ch" has 16 characters, one too many. Messages quote the name
    // as typed, so "Postgres" keeps its capital.
    const QList<std::pair<QString, QString>> casos = {
        {"ju'an", invalido.arg("ju'an")},
        {"ju\"an", invalido.arg("ju\"an")},
        {"ju;an", invalido.arg("ju;an")},
        {"x;DROP", invalido.arg("x;DROP")},
        {"ju an", blanco},
        {" juan", blanco},
        {"juan\t", blanco},
        {"", invalido.arg("")},
        {"1juan", invalido.arg("1juan")},
        {"josé", invalido.arg("josé")},
        {"juan-x", invalido.arg("juan-x")},
        {"usuario_de_16_ch", invalido.arg("usuario_de_16_ch")},
        {"sa", sa},
        {"SA", sa},
        {"Sa", sa},
        {"postgres", reservado.arg("postgres")},
        {"Postgres", reservado.arg("Postgres")},
        {"pg_x", reservado.arg("pg_x")},
        {"PG_monitor", reservado.arg("PG_monitor")},
        {"public", reservado.arg("public")},
        {"none", reservado.arg("none")},
        {"qev_usuarios", reservado.arg("qev_usuarios")},
        {"qev_administradores", reservado.arg("qev_administradores")},
        {"qev_gestor_logins", reservado.arg("qev_gestor_logins")},
    };
    // libpq writes every message it sends to the trace: an empty trace proves nothing was sent.
    FILE* traza = std::tmpfile();
    ASSERT_NE(traza, nullptr);
    PQtrace(sesion().conexion, traza);
    for (const auto& [tecleado, mensaje] : casos) {
        const std::string caso = tecleado.toStdString();
        guion().limpia();
        EXPECT_EQ(Valida_login(tecleado), QString()) << caso;
        EXPECT_FALSE(Crea_login(tecleado, QStringLiteral("clave"))) << caso;
        EXPECT_FALSE(Cambia_clave_login(tecleado, QStringLiteral("clave"))) << caso;
        EXPECT_FALSE(Elimina_login(tecleado)) << caso;
        // A refused name gives no answer at all, which differs from false, the answer for a valid
        // name that has no login here.
        EXPECT_FALSE(Existe_login(tecleado).has_value()) << caso;
        // Once per call; a refused name is not a refused password.
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList(5, mensaje)) << caso;
    }
    // Tracing must stop before the file is closed, since libpq would otherwise go on writing to a
    // closed stream.
    PQuntrace(sesion().conexion);
    std::fflush(traza);
    EXPECT_EQ(std::ftell(traza), 0L) << "a statement reached the server";
    std::fclose(traza);
}

TEST_F(ManejoLogins, LaClaveConApostrofeFuncionaComoSeEscribio)
{
    const QString login = nombre(QStringLiteral("ana"));
    // The apostrophe, quotes, semicolon and "--" would each disturb a statement that had the
    // password pasted into it, and the ñ checks that creating and connecting encode it alike.
    const QString clave = QStringLiteral("d'Ana \"x\"; -- ñ");
    ASSERT_TRUE(Crea_login(login, clave)) << guion().textos().join(u'\n').toStdString();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << "no apostrophe warning: the password keeps it";
    EXPECT_TRUE(conecta(login, clave)) << guion().textos().join(u'\n').toStdString();
    guion().limpia();
    // The same password with a blank for the apostrophe must fail. If creating and connecting both
    // made that replacement, the login above would still succeed, and only this check would show
    // it.
    EXPECT_FALSE(conecta(login, QStringLiteral("d Ana \"x\"; -- ñ")));
    EXPECT_EQ(guion().textos(), QStringList{Mensaje_conexion_rechazada()});
}

TEST_F(ManejoLogins, UnUsuarioNoCreaLoginsNiLlamandoLasFunciones)
{
    const QString usuario = bd.creaLogin(QStringLiteral("usr"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave usr"));
    const QString intento = nombre(QStringLiteral("nv"));
    ASSERT_TRUE(conecta(usuario, QStringLiteral("clave usr")));
    // A well-formed verifier rules out its format as the reason why the direct call to
    // qev_crea_login is refused below.
    const QString v = verificador(intento, QStringLiteral("x"));

    EXPECT_FALSE(Crea_login(intento, QStringLiteral("x")));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("SELECT qev_crea_login($1, $2)"), {intento, v}}).ejecuta());
    // Membership of qev_usuarios must not open a way around the functions either: neither making a
    // role by plain SQL nor granting oneself the administrators' group.
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("CREATE ROLE ") + intento + QStringLiteral(" LOGIN")}).ejecuta());
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("GRANT qev_administradores TO ") + usuario}).ejecuta());

    // Given the right to run it, the function itself still refuses the caller.
    bd.superusuario(QStringLiteral("GRANT EXECUTE ON FUNCTION qev_crea_login(text, text) TO ") + usuario);
    guion().limpia();
    EXPECT_FALSE(Crea_login(intento, QStringLiteral("x")));
    EXPECT_EQ(guion().textos(), QStringList{SOLO_ADMINISTRADOR});
    // The grant is stored in the database and would outlast the test; PostgreSQL also refuses to
    // drop a role that a function's privileges still name.
    bd.superusuario(QStringLiteral("REVOKE EXECUTE ON FUNCTION qev_crea_login(text, text) FROM ") + usuario);

    EXPECT_FALSE(existe(intento));
    EXPECT_EQ(grupos(usuario), QStringLiteral("qev_usuarios"));
}

TEST_F(ManejoLogins, CambioDeClave)
{
    const QString login = nombre(QStringLiteral("clv"));
    ASSERT_TRUE(Crea_login(login, QStringLiteral("primera")));
    ASSERT_TRUE(Cambia_clave_login(login, QStringLiteral("segunda'2")));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    // Both halves are needed: the old password must stop working as well as the new one start,
    // apostrophe included.
    EXPECT_FALSE(conecta(login, QStringLiteral("primera")));
    EXPECT_TRUE(conecta(login, QStringLiteral("segunda'2")));

    // A login that is not there: the server says why, then the form's message.
    ASSERT_TRUE(comoAdministrador());
    // The refused login with the old password left its own message, which would otherwise head the
    // list compared below.
    guion().limpia();
    EXPECT_FALSE(Cambia_clave_login(nombre(QStringLiteral("nadie")), QStringLiteral("x")));
    EXPECT_EQ(guion().textos(), (QStringList{QStringLiteral("No existe el usuario \"%1\".").arg(nombre(QStringLiteral("nadie"))),
                                             SIN_CAMBIO_CLAVE}));
}

TEST_F(ManejoLogins, RenuevaUnLoginPerdidoSoloConClave)
{
    const QString login = nombre(QStringLiteral("renu"));
    bool faltaClave = false;
    // Missing and no password: nothing made, the message says what to do.
    EXPECT_FALSE(Renueva_login(login, QString(), &faltaClave));
    EXPECT_TRUE(faltaClave);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("El usuario ") + login
                                            + QStringLiteral(" no tiene acceso al servidor, INGRESE UNA CONTRASEÑA PARA "
                                                             "CREARLO NUEVAMENTE.")});
    EXPECT_FALSE(existe(login));
    // Missing, with a password: made again.
    guion().limpia();
    // faltaClave is still true from the call before, so the false expected next proves that
    // Renueva_login writes it on success too and does not leave the caller's old value.
    EXPECT_TRUE(Renueva_login(login, QStringLiteral("una"), &faltaClave));
    EXPECT_FALSE(faltaClave);
    EXPECT_TRUE(existe(login));
    // There: no password keeps it as it is, a password changes it.
    EXPECT_TRUE(Renueva_login(login, QString()));
    EXPECT_TRUE(Renueva_login(login, QStringLiteral("otra")));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_TRUE(conecta(login, QStringLiteral("otra")));
}

TEST_F(ManejoLogins, UnLoginEliminadoYaNoEntra)
{
    const QString login = nombre(QStringLiteral("baja"));
    ASSERT_TRUE(Crea_login(login, QStringLiteral("clave")));
    // Logging in once before the delete shows that the password works, so the refusal at the end
    // can only come from the login being gone.
    ASSERT_TRUE(conecta(login, QStringLiteral("clave")));
    ASSERT_TRUE(comoAdministrador());

    ASSERT_TRUE(Elimina_login(login));
    EXPECT_FALSE(existe(login));
    EXPECT_EQ(Existe_login(login), std::optional<bool>(false));
    // Already gone: nothing to do, no error (a user row whose login was lost can be deleted).
    EXPECT_TRUE(Elimina_login(login));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_FALSE(conecta(login, QStringLiteral("clave")));
    // The text is the same one a wrong password gets, so whoever tries to enter does not learn
    // whether the login exists.
    EXPECT_EQ(guion().textos(), QStringList{Mensaje_conexion_rechazada()});
}

// A login made by the login functions gets its group's limit on a session left idle inside a
// transaction: a forgotten one is ended by the server and lets go of what it held. The limit is
// read, then shortened in the session so that the cut comes at once.
TEST_F(ManejoLogins, UnaSesionOlvidadaEnUnaTransaccionSeCorta)
{
    const QString login = nombre(QStringLiteral("olvido"));
    ASSERT_TRUE(Crea_login(login, QStringLiteral("clave")));
    ASSERT_TRUE(conecta(login, QStringLiteral("clave")));
    // PostgreSQL does not pass a group's settings on to its members at login, so the new login
    // must carry the limit itself. The query takes the group's entry for all databases
    // (setdatabase = 0) and keeps what follows the "=": "idle_in_transaction_session_timeout=1min"
    // gives "1min".
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SHOW idle_in_transaction_session_timeout")}).valor_unico(true),
              bd.valorSuperusuario(QStringLiteral("SELECT split_part(c, '=', 2) FROM pg_db_role_setting s, unnest(s.setconfig) c"
                                                  " WHERE s.setdatabase = 0 AND s.setrole = 'qev_usuarios'::regrole"
                                                  "   AND c LIKE 'idle_in_transaction_session_timeout=%'")));
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SHOW idle_in_transaction_session_timeout")}).valor_unico(true), QStringLiteral("1min"));
    // The process number is read while the session still answers; once it is cut, only the
    // superuser's view of the server can tell whether it lives.
    const QString pid = Sentencia_ligada({QStringLiteral("SELECT pg_backend_pid()")}).valor_unico(true);
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("SET idle_in_transaction_session_timeout = '100ms'")}).ejecuta());
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("BEGIN")}).ejecuta());
    // Reading a table makes the open transaction hold a lock. Nothing more is sent on this session
    // afterwards, so it sits idle and the 100 ms start to count.
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("SELECT count(*) FROM gn_moneda")}).ejecuta());
    QString vive = QStringLiteral("1");
    // Up to 300 turns of 20 ms give the server at least 6 seconds for a limit of 100 ms. The loop
    // ends as soon as the process is gone; if it never goes, vive stays "1" and the check below
    // fails.
    for (int i = 0; i < 300 && vive != QLatin1String("0"); ++i) {
        QThread::msleep(20);
        vive = bd.valorSuperusuario(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid));
    }
    EXPECT_EQ(vive, QStringLiteral("0"));
}

TEST_F(ManejoLogins, LoQueElUsuarioCreoNoImpideEliminarlo)
{
    const QString login = nombre(QStringLiteral("propio"));
    ASSERT_TRUE(Crea_login(login, QStringLiteral("clave")));
    ASSERT_TRUE(conecta(login, QStringLiteral("clave")));
    // What any login may make for itself: a large object and default privileges of its own.
    ASSERT_FALSE(Sentencia_ligada({QStringLiteral("SELECT lo_create(0)")}).valor_unico(true).isEmpty());
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT SELECT ON TABLES TO qev_administradores")}).ejecuta());
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT EXECUTE ON FUNCTIONS TO qev_usuarios")}).ejecuta());
    // Counts what the login owns: one large object plus two default-privilege entries, one for the
    // whole database and one for schema public, so 3. Any of them would make the server refuse a
    // plain DROP ROLE, and the check on 3 makes sure the delete really has something to clear.
    const QString propios = QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_largeobject_metadata WHERE lomowner = r.oid)"
        "     + (SELECT count(*) FROM pg_default_acl WHERE defaclrole = r.oid)"
        "  FROM pg_roles r WHERE r.rolname = '%1'").arg(login);
    ASSERT_EQ(bd.valorSuperusuario(propios), QStringLiteral("3"));
    ASSERT_TRUE(comoAdministrador());

    // The delete runs inside a transaction opened by the caller, so its clean-up and the drop must
    // take effect together at the commit.
    ASSERT_TRUE(Inicia_transaccion());
    EXPECT_TRUE(Elimina_login(login));
    EXPECT_TRUE(Confirma_transaccion());
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    EXPECT_FALSE(existe(login));
    // Looks for large objects whose owner number matches no role, which would mean the login went
    // and left its object behind.
    EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT count(*) FROM pg_largeobject_metadata m"
                                                  " WHERE NOT EXISTS (SELECT FROM pg_roles r WHERE r.oid = m.lomowner)")),
              QStringLiteral("0"));
}

TEST_F(ManejoLogins, UnUsuarioDuenoDeUnaTablaNoSeElimina)
{
    // A table is nobody's to throw away with a login: the delete is refused and both stay.
    const QString login = nombre(QStringLiteral("tabla"));
    ASSERT_TRUE(Crea_login(login, QStringLiteral("clave")));
    // The superuser makes the table and hands it over, so the login owns it without needing the
    // right to create tables.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("CREATE TABLE prueba_de_%1 (x int); ALTER TABLE prueba_de_%1 OWNER TO %1").arg(login)));
    EXPECT_FALSE(Elimina_login(login));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("El usuario \"%1\" es dueño de tablas u otros objetos de la "
                                                           "base de datos; no se puede eliminar desde aquí.").arg(login)});
    EXPECT_TRUE(existe(login));
    // The group is checked as well as the role: a refused delete must not have taken the
    // membership away before it stopped.
    EXPECT_EQ(grupos(login), QStringLiteral("qev_usuarios"));
    EXPECT_EQ(bd.valorSuperusuario(QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename = 'prueba_de_%1'").arg(login)),
              QStringLiteral("1"));
    // While the table stands its owner cannot be dropped, so it has to go before the test logins
    // are cleaned up.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("DROP TABLE prueba_de_%1").arg(login)));
}

TEST_F(ManejoLogins, UnUsuarioDeAmbasBasesSaleSoloDeEsta)
{
    const QString login = nombre(QStringLiteral("dos"));
    ASSERT_TRUE(Crea_login(login, QStringLiteral("clave")));
    // A second group from outside this database makes the login a shared one. Deleting it here may
    // then only take away qev_usuarios; the role, its other group and its password stay.
    bd.superusuario(QStringLiteral("GRANT qev_pv_usuarios TO ") + login);
    ASSERT_TRUE(Elimina_login(login));
    EXPECT_EQ(grupos(login), QStringLiteral("qev_pv_usuarios"));
    EXPECT_EQ(Existe_login(login), std::optional<bool>(false));
    // Made again here: the one login joins this database and keeps the password the till uses.
    guion().limpia();
    // Succeeds although the password given is not used: the call only adds the group, and the
    // message tells the administrator so. The two logins at the end confirm it, "otra" refused and
    // "clave" accepted.
    ASSERT_TRUE(Crea_login(login, QStringLiteral("otra")));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("El usuario %1 ya existe; conserva su contraseña actual.").arg(login)});
    EXPECT_EQ(grupos(login), QStringLiteral("qev_pv_usuarios,qev_usuarios"));
    EXPECT_FALSE(conecta(login, QStringLiteral("otra")));
    EXPECT_TRUE(conecta(login, QStringLiteral("clave")));
}

TEST_F(ManejoLogins, SoloVerificadoresBienFormados)
{
    const QString login = nombre(QStringLiteral("mal"));
    const QString bueno = verificador(login, QStringLiteral("clave"));
    ASSERT_TRUE(bueno.startsWith(QLatin1String("SCRAM-SHA-256$")));
    QString sinLlave = bueno;
    sinLlave.chop(2);
    // Each entry breaks one thing: a bare password, an MD5 hash, a verifier two characters short,
    // one with a trailing blank, one with 0 iterations and one without its ":" separators.
    // PostgreSQL would itself hash and accept a bare password given to a role, so the function has
    // to check the form first. The iteration case relies on libpq writing 4096; with another count
    // the replacement would change nothing and the entry would be valid.
    const QStringList malos = {
        QStringLiteral("clave"),
        QStringLiteral("md5") + QString(32, u'a'),
        sinLlave,
        bueno + QLatin1Char(' '),
        QString(bueno).replace(QStringLiteral("SCRAM-SHA-256$4096"), QStringLiteral("SCRAM-SHA-256$0")),
        QString(bueno).replace(u':', u' '),
    };
    for (const QString& malo : malos) {
        guion().limpia();
        // The function is called directly because Crea_login takes a password and not a verifier,
        // so it cannot be handed a malformed one.
        EXPECT_FALSE(Sentencia_ligada({QStringLiteral("SELECT qev_crea_login($1, $2)"), {login, malo}}).ejecuta()) << malo.toStdString();
        EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("La contraseña no llegó cifrada al servidor; no se modificó el usuario.")});
    }
    EXPECT_FALSE(existe(login));
    // The same login with the untouched verifier goes through, which shows that the refusals above
    // were about the verifier and not about the name or the caller.
    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("SELECT qev_crea_login($1, $2)"), {login, bueno}}).ejecuta());
    EXPECT_TRUE(conecta(login, QStringLiteral("clave")));
}

TEST_F(ManejoLogins, UnaTransaccionRevertidaNoDejaLogin)
{
    const QString login = nombre(QStringLiteral("trx"));
    ASSERT_TRUE(Inicia_transaccion());
    ASSERT_TRUE(Crea_login(login, QStringLiteral("clave")));
    // The failed INSERT spoils the whole transaction on the server, so the commit must report
    // false and the login made just before it must vanish too; making a role is transactional in
    // PostgreSQL.
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("INSERT INTO GN_USUARIO (USUARIO) VALUES ('") + login + QStringLiteral("')")}).ejecuta());
    EXPECT_FALSE(Confirma_transaccion());
    EXPECT_FALSE(existe(login));

    // Making and dropping the login in one transaction must both work on what is not yet
    // committed, and the rollback must leave nothing of either.
    ASSERT_TRUE(Inicia_transaccion());
    ASSERT_TRUE(Crea_login(login, QStringLiteral("clave")));
    ASSERT_TRUE(Elimina_login(login));
    ASSERT_TRUE(Revierte_transaccion());
    EXPECT_FALSE(existe(login));
}

TEST_F(ManejoLogins, OtroAdministradorSoloLoCambiaElSuperusuario)
{
    const QString otro = bd.creaLogin(QStringLiteral("adm2"), {QStringLiteral("qev_administradores"), QStringLiteral("qev_usuarios")},
                                      QStringLiteral("clave adm2"));
    // A role in none of the system's groups. Unlike the shared login that Crea_login lets join,
    // this one must be neither taken over nor dropped.
    const QString ajeno = bd.creaLogin(QStringLiteral("ajeno"), {}, QStringLiteral("clave ajeno"));
    const QString mensaje = QStringLiteral("El usuario \"%1\" es administrador del sistema; solo el administrador del "
                                           "servidor puede modificarlo.").arg(otro);
    EXPECT_FALSE(Cambia_clave_login(otro, QStringLiteral("robada")));
    EXPECT_EQ(guion().textos(), (QStringList{mensaje, SIN_CAMBIO_CLAVE}));
    guion().limpia();
    EXPECT_FALSE(Elimina_login(otro));
    EXPECT_EQ(guion().textos(), QStringList{mensaje});
    guion().limpia();
    EXPECT_FALSE(Crea_login(ajeno, QStringLiteral("robada")));
    EXPECT_FALSE(Elimina_login(ajeno));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 2);
    EXPECT_TRUE(existe(otro));
    EXPECT_TRUE(existe(ajeno));
    // The old password still opens the session, so the refused change really altered nothing.
    EXPECT_TRUE(conecta(otro, QStringLiteral("clave adm2")));

    // Its own password an administrator may change.
    ASSERT_TRUE(comoAdministrador());
    // Sets the password it already has, so the call is exercised while the administrator's stored
    // password stays valid for later connections.
    ASSERT_TRUE(Cambia_clave_login(bd.administrador(), bd.contrasenaAdministrador()));
    EXPECT_TRUE(comoAdministrador());

    // A superuser may drop another administrator.
    bd.superusuario(QStringLiteral("SELECT qev_elimina_login('%1')").arg(otro));
    EXPECT_FALSE(existe(otro));
}

} // namespace

} // namespace prueba_Manejo_Logins
