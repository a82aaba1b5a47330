// The error reporter: a lost connection in a program without a login loop, and the messages of the
// server's refusals, in Spanish and naming the field whatever language the server speaks.
#include <gtest/gtest.h>

#include <QHash>

#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ConexionPrueba.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Reporta_errores.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Reporta_errores {

namespace {

// The whole expected text for SQLSTATE 42501. Both the case run through the server and those built
// by hand compare against it, so a change of wording in the reporter has to be copied here.
const QString SIN_ACCESO = QStringLiteral(
    "Se detectó que usted no posee acceso para realizar esta operación, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");

// Runs its tests with an empty reconnection handler, which stands for a program that has no login
// loop to fall back on.
class SinReconexion : public PruebaBD {
protected:
    void SetUp() override
    {
        // The base goes first: Define_reconexion hands back the handler in place at that moment,
        // and that is the one to keep for TearDown.
        PruebaBD::SetUp();
        anterior_ = Define_reconexion({});
    }
    void TearDown() override
    {
        // The handler lives outside the fixture, so the empty one would stay in force for later
        // tests of the same process if it were not put back.
        Define_reconexion(anterior_);
        PruebaBD::TearDown();
    }
    // Each row of a query on the catalogue of both databases, as the administrator: at least `minimo`.
    void Recorre_catalogos(const QString& consulta, int minimo, const std::function<void(const Resultado&)>& fila)
    {
        // A failed ASSERT in here leaves this helper alone, not the test that called it; the
        // remaining database is then not walked, and the failure is still recorded.
        auto& bd = BaseDatosPrueba::instancia();
        for (const QString& dsn : {QStringLiteral("QEV"), QStringLiteral("QEV_PV")}) {
            SCOPED_TRACE(dsn.toStdString());
            // The session starts over for each database, because the callers' functions read
            // sesion().catalogo and it has to belong to the database whose rows are being walked.
            sesion().reinicia();
            ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), dsn));
            Resultado rs;
            ASSERT_TRUE(Sentencia_ligada({consulta, {}, &rs}).ejecuta());
            // The count must exceed `minimo`: with 10, ten rows fail and eleven pass. The floor
            // keeps a query that finds next to nothing from passing without having checked
            // anything. Being an EXPECT, it still lets the rows be visited.
            EXPECT_GT(rs.filas(), minimo);
            for (; !rs.eof(); rs.siguiente())
                fila(rs);
        }
    }

private:
    // What Define_reconexion returned in SetUp, held until TearDown gives it back.
    std::function<bool()> anterior_;
};

using MensajesSinBase = PruebaSesion;

TEST_F(SinReconexion, LaConexionPerdidaSeAvisaYQuedaCerrada)
{
    auto& bd = BaseDatosPrueba::instancia();
    // The process id of the server backend that serves the program's own connection, asked through
    // that same connection.
    const QString pid = Sentencia_ligada({QStringLiteral("SELECT pg_backend_pid()")}).valor_unico(true);
    // The backend is ended from the server's side, so the program still holds its connection
    // object and learns of the loss with its next statement.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("SELECT 1")}).ejecuta());
    // The full list is compared: one notice, with no second message from the statement that
    // failed.
    EXPECT_EQ(guion().textos(),
              QStringList{QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.")});
    EXPECT_EQ(guion().dialogosModales, 0);
    EXPECT_EQ(guion().terminaciones, 0);
    // With no handler to reconnect, the dead connection is dropped from the session instead of
    // being kept for the next statement to stumble on.
    EXPECT_EQ(sesion().conexion, nullptr);
}


// Every check constraint of both databases has its message in the schema, and the reporter shows
// it, never the constraint's name.
TEST_F(SinReconexion, MensajesCadaRestriccionTieneSuMensaje)
{
    // contype 'c' picks the check constraints. The regclass cast gives the table as text, which
    // joined to the constraint's name by a dot makes the key of catalogo.restricciones, as in
    // gn_cliente.ck_gn_cliente_limite.
    Recorre_catalogos(QStringLiteral("SELECT c.conrelid::regclass::text, c.conname FROM pg_catalog.pg_constraint c "
                                     " WHERE c.contype = 'c' AND c.connamespace = 'public'::regnamespace ORDER BY 1, 2"),
                      10, [](const Resultado& rs) {
        const QString tabla = rs.texto(1), nombre = rs.texto(2);
        // value() gives a default entry for an unknown key, so a constraint absent from the
        // catalogue fails the next check just like one with an empty message.
        const QString mensaje = sesion().catalogo.restricciones.value(tabla + QLatin1Char('.') + nombre).mensaje;
        EXPECT_FALSE(mensaje.isEmpty()) << "sin mensaje: " << tabla.toStdString() << "." << nombre.toStdString();
        // The refusal is made by hand from the table and the constraint's name, so no row has to
        // break the rule, and the English text given here must not be what comes back.
        ErrorBD item{QStringLiteral("23514"), QStringLiteral("new row violates check constraint"), false, tabla, nombre};
        const QString texto = Clasifica_error(item).texto;
        EXPECT_EQ(texto, mensaje);
        EXPECT_FALSE(texto.contains(nombre, Qt::CaseInsensitive)) << texto.toStdString();
    });
}

// Every not-null column of the registered tables of both databases: a value left empty reads as the
// field in words, never the server's text nor the failing row of its detail.
TEST_F(SinReconexion, MensajesCadaColumnaRequeridaNombraSuCampo)
{
    // attnum > 0 leaves out the system columns, and attisdropped the columns already removed,
    // which stay in pg_attribute under a made-up name. The regclass cast makes the whole query
    // fail if qev_derecho registers a table that does not exist.
    Recorre_catalogos(QStringLiteral(
        "SELECT d.tabla, a.attname FROM qev_derecho d JOIN pg_catalog.pg_attribute a ON a.attrelid = d.tabla::regclass"
        " WHERE a.attnum > 0 AND NOT a.attisdropped AND a.attnotnull ORDER BY 1, 2"), 100, [](const Resultado& rs) {
        const QString tabla = rs.texto(1), columna = rs.texto(2);
        SCOPED_TRACE((tabla + QLatin1Char('.') + columna).toStdString());
        // Message and detail imitate the server's own, with the word null and a piece of row data
        // (TLE) planted in them, so that either one leaking into the reporter's text is noticed
        // below.
        ErrorBD item{QStringLiteral("23502"),
                     QStringLiteral("null value in column \"%1\" of relation \"%2\" violates not-null constraint").arg(columna, tabla),
                     false, tabla, QString(), QStringLiteral("Failing row contains (TLE, null, 12.50)."), columna};
        const Clasificacion c = Clasifica_error(item);
        EXPECT_TRUE(c.esError);
        // The field's words come from Nombre_campo, so descripcion_banco reads "Debe ingresar un
        // valor en descripción banco".
        EXPECT_EQ(c.texto, QStringLiteral("Debe ingresar un valor en ") + Nombre_campo(columna));
        EXPECT_FALSE(c.texto.contains(QLatin1String("null"), Qt::CaseInsensitive));
        EXPECT_FALSE(c.texto.contains(QLatin1String("TLE")));
    });
}

// The schema writes the messages it makes itself (a number column's check) with the reporter's
// words for a field: the same for every column of both databases.
TEST_F(SinReconexion, MensajesElEsquemaNombraLosCamposComoElReportador)
{
    // The words depend on the column's name and not on its table, hence DISTINCT. The SQL function
    // qev_nombre_campo and the C++ Nombre_campo have to agree on each name, so a change in one
    // needs the same change in the other.
    Recorre_catalogos(QStringLiteral(
        "SELECT DISTINCT a.attname, qev_nombre_campo(a.attname) FROM qev_derecho d"
        " JOIN pg_catalog.pg_attribute a ON a.attrelid = d.tabla::regclass WHERE a.attnum > 0 AND NOT a.attisdropped"),
                      100, [](const Resultado& rs) { EXPECT_EQ(rs.texto(2), Nombre_campo(rs.texto(1))); });
}

// The messages of the refusals the server tells without a field, through the real executor, with
// the server speaking English and Spanish: the text never comes from the server.
TEST_F(SinReconexion, MensajesPorEstadoEnCualquierIdioma)
{
    auto& bd = BaseDatosPrueba::instancia();
    const QString base = bd.central();
    // The rows of an earlier run go first, the bank before the company, because the bank refers to
    // the company and the opposite order would be refused. That same reference is what the
    // "registro en uso" cases rely on.
    ASSERT_TRUE(bd.superusuario(QStringLiteral(
        "DELETE FROM GN_BANCO WHERE CODIGO_EMPRESA = 'ME1'; DELETE FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'ME1';"
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NOMBRE_CORTO_EMPRESA, NIT_EMPRESA, DIRECCION_EMPRESA, "
        "TELEFONO_EMPRESA, ESTADO_EMPRESA) VALUES ('ME1', 'Empresa de mensajes', 'Mensajes', '1', 'Calle', '1', 'A');"
        "INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO, DESCRIPCION_CORTA_BANCO, ESTADO_BANCO) "
        "VALUES ('ME1', 'B1', 'Banco uno', 'Uno', 'A');"
        // The administrator writes the catalogues with its right ADM.
        "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'A', 'D', 1)"
        " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_ADM = 1;").arg(bd.administrador())));
    // A login that belongs to qev_usuarios, for the case that needs a right it lacks. Its password
    // carries an apostrophe, so creating the login and connecting with it both have to cope with
    // one.
    const QString usuario = bd.creaLogin(QStringLiteral("mensajes"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave'1"));
    // One character more than the 80 that DESCRIPCION_BANCO admits.
    const QString largo = QString(81, QLatin1Char('x'));
    // `ejecuta` must return false and leave `mensaje` as the one text shown. The cases run as the
    // administrator unless `comoUsuario` is set.
    struct Caso {
        const char* nombre;
        std::function<bool()> ejecuta;
        QString mensaje;
        bool comoUsuario = false;
    };
    // The functions capture by reference and run later, in the loops below, so what they use has
    // to stay alive until the end of the test.
    QList<Caso> casos = {
        {"texto largo en un abc", [&] {
             // The other values fit their columns, so the message has to single out the one that
             // is too long.
             return Ejecuta_ABC(QStringLiteral("GN_BANCO"), MODO_MODIFICAR, {{"CODIGO_EMPRESA", QStringLiteral("ME1")}, {"CODIGO_BANCO", QStringLiteral("B1")},
                                                             {"DESCRIPCION_BANCO", largo},
                                                             {"DESCRIPCION_CORTA_BANCO", QStringLiteral("Uno")}, {"ESTADO_BANCO", QStringLiteral("A")}});
         }, QStringLiteral("El valor de descripción banco admite a lo sumo 80 caracteres")},
        {"texto largo ligado", [&] {
             // The text has 21 characters against a limit of 20, and its ú takes two bytes in
             // UTF-8. It travels as a value apart from the statement's text, so the reporter has
             // to match it to its column through the placeholder.
             Sentencia_ligada sql;
             sql.agrega(QStringLiteral("UPDATE GN_BANCO SET DESCRIPCION_CORTA_BANCO = ") + sql.valor(QStringLiteral("veintiún caracteres.."))
                        + QStringLiteral(" WHERE CODIGO_EMPRESA = 'ME1'"));
             return sql.ejecuta();
         }, QStringLiteral("El valor de descripción corta banco admite a lo sumo 20 caracteres")},
        {"número fuera del límite de su columna", [&] {
             // The comma inside 'Impuesto, al valor' must not count as a separator: splitting
             // there would shift 1000 from the fifth value, PORCENTAJE_IMPUESTO, to the sixth,
             // ESTADO_IMPUESTO.
             return Sentencia_ligada({QStringLiteral("INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, "
                                               "DESCRIPCION_CORTA_IMPUESTO, PORCENTAJE_IMPUESTO, ESTADO_IMPUESTO) "
                                               "VALUES ('ME1', 'IVA', 'Impuesto, al valor', 'IVA', 1000, 'A')")}).ejecuta();
         }, QStringLiteral("Porcentaje impuesto admite a lo sumo 999.999")},
        {"fecha que no existe", [&] {
             // The literal is written month first and the message shows it day first, the order of
             // the patronFecha set before connecting.
             return Sentencia_ligada({QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE getdate() > '02/30/2024'")}).ejecuta();
         }, QStringLiteral("La fecha 30/02/2024 no es válida")},
        // A save's routine that leaves a required column empty.
        {"valor requerido", [&] {
             // The statement names the routine and not the table, and the server refuses the row
             // inside it; the message must name the field all the same.
             return Sentencia_ligada({QStringLiteral("CALL abc_gn_banco(modo_abc => 1, codigo_empresa => 'ME1', codigo_banco => 'B2', "
                                               "descripcion_banco => NULL, descripcion_corta_banco => 'Dos', estado_banco => 'A')")}).ejecuta();
         }, QStringLiteral("Debe ingresar un valor en descripción banco")},
        {"regla de la tabla", [&] {
             // The WHERE has to match the bank inserted above, since an update that touches no row
             // would break no rule.
             return Sentencia_ligada({QStringLiteral("UPDATE GN_BANCO SET ESTADO_BANCO = 'X' WHERE CODIGO_EMPRESA = 'ME1'")}).ejecuta();
         }, QStringLiteral("Estado banco debe ser A (activo) o I (inactivo)")},
        {"registro en uso", [&] {
             return Sentencia_ligada({QStringLiteral("DELETE FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'ME1'")}).ejecuta();
         }, QStringLiteral("No se puede eliminar, el registro está en uso en bancos")},
        {"sin permiso", [&] {
             // PostgreSQL checks the right to delete before it looks for rows, so the refusal
             // comes although no user 'nadie' is needed.
             return Sentencia_ligada({QStringLiteral("DELETE FROM GN_USUARIO WHERE USUARIO = 'nadie'")}).ejecuta();
         }, SIN_ACCESO, true},
        {"el rechazo propio de un procedimiento pasa tal cual", [&] {
             return Sentencia_ligada({QStringLiteral("CALL abc_gn_banco(modo_abc => 9)")}).ejecuta();
         }, QStringLiteral("Modo de mantenimiento no válido: 9")},
        // A server refusal a routine catches and raises again is still the server's.
        {"el rechazo del servidor relanzado por una rutina", [&] {
             // A bare RAISE throws the caught error again with its SQLSTATE and fields, so it must
             // read the same as the direct delete above.
             return Sentencia_ligada({QStringLiteral("DO $$BEGIN DELETE FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'ME1'; "
                                               "EXCEPTION WHEN foreign_key_violation THEN RAISE; END$$")}).ejecuta();
         }, QStringLiteral("No se puede eliminar, el registro está en uso en bancos")},
    };
    // A routine's own refusal keeps its text whatever SQLSTATE it chose, even one the reporter
    // words itself when the server raises it.
    for (const char* estado : {"42501", "23514", "23503", "23505", "22001"})
        casos.append({estado, [estado] {
                          // arg() replaces both %1, so the code appears in the text and as the
                          // ERRCODE. `estado` is captured by value because the loop variable moves
                          // on before the function runs.
                          return Sentencia_ligada({QStringLiteral("DO $$BEGIN RAISE EXCEPTION 'Rechazo propio %1' USING ERRCODE = '%1'; END$$")
                                                 .arg(QLatin1String(estado))}).ejecuta();
                      }, QStringLiteral("Rechazo propio ") + QLatin1String(estado)});
    for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("es_ES.UTF-8")}) {
        // A setting made with ALTER DATABASE reaches the sessions opened afterwards, so it takes
        // effect through the new connection that each case opens below.
        ASSERT_TRUE(bd.superusuario(QStringLiteral("ALTER DATABASE \"%1\" SET lc_messages = '%2'").arg(base, idioma),
                                    QStringLiteral("postgres")));
        for (const Caso& c : casos) {
            SCOPED_TRACE(idioma.toStdString() + ": " + c.nombre);
            sesion().reinicia();
            sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
            ASSERT_TRUE(c.comoUsuario ? conecta(usuario, QStringLiteral("clave'1"))
                                      : conecta(bd.administrador(), bd.contrasenaAdministrador()));
            // Emptied after connecting, so that what is compared belongs to the case alone.
            guion().limpia();
            EXPECT_FALSE(c.ejecuta());
            // The expected text is the same in both languages; a piece of the server's message let
            // through would differ in at least one of them.
            EXPECT_EQ(guion().textos(), QStringList{c.mensaje});
        }
    }
    // Takes the setting off the database, so that later sessions get the server's default language
    // again.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("ALTER DATABASE \"%1\" RESET lc_messages").arg(base), QStringLiteral("postgres")));
}

// The reporter's reading of statements and of the catalogue, on refusals made by hand.
TEST_F(MensajesSinBase, MensajesDeCadaEstado)
{
    CatalogoBD& cat = sesion().catalogo;
    // The catalogue is filled by hand in place of a connected database. The limits the cases run
    // into come from here: 60 and 5 characters, 32767 for int2, and 9999999999.99 for a numeric of
    // 12 digits with 2 decimals.
    cat.columnas[QStringLiteral("gn_cliente")] = {
        {QStringLiteral("nombre_cliente"), ColumnaBD{QStringLiteral("varchar"), 60}},
        {QStringLiteral("codigo_cliente"), ColumnaBD{QStringLiteral("bpchar"), 5}},
        {QStringLiteral("dias_credito"), ColumnaBD{QStringLiteral("int2")}},
        {QStringLiteral("limite_credito"), ColumnaBD{QStringLiteral("numeric"), -1, 12, 2}},
        {QStringLiteral("fecha_alta"), ColumnaBD{QStringLiteral("date")}},
    };
    cat.tablas[QStringLiteral("gn_cliente")] = QStringLiteral("clientes");
    // The message is left empty on purpose, so the text is built from the column and the
    // condition: CHECK, the outer parentheses and the cast go, and "limite_credito >= 0" remains.
    cat.restricciones[QStringLiteral("gn_cliente.ck_gn_cliente_limite")] = RestriccionBD{
        {QStringLiteral("limite_credito")}, QStringLiteral("CHECK ((limite_credito >= (0)::numeric))"), QString()};
    const QString nombre61 = QString(61, QLatin1Char('n'));
    struct Caso {
        const char* estado;
        QString sentencia;
        QList<QVariant> valores;
        QString mensaje;
        QString tabla = QString(), restriccion = QString();
    };
    // In the cases with several values just one is at fault, and the reporter must find which. In
    // the second update of numbers -5 fits an int2, while -10000000000.5 has eleven digits before
    // the point where ten fit, so the limit holds for the magnitude whatever the sign. Without a
    // column to blame, the text turns general. The constraint on gn_cliente_huella is not in the
    // catalogue, so "dedo huella" can come just from its name, past the prefix and the table.
    const QList<Caso> casos = {
        {"22001", "INSERT INTO gn_cliente (codigo_cliente, nombre_cliente) VALUES ('C1', '" + nombre61 + "')", {},
         "El valor de nombre cliente admite a lo sumo 60 caracteres"},
        // Quotes and commas inside a value, blanks past the limit (which the server drops), a schema.
        {"22001", "INSERT INTO public.\"gn_cliente\" (nombre_cliente, codigo_cliente) VALUES ('O''Neil, Juan', 'C1     '),"
                  " ('x', 'C123456')", {}, "El valor de código cliente admite a lo sumo 5 caracteres"},
        {"22001", "UPDATE gn_cliente SET codigo_cliente = $1, nombre_cliente = $2 WHERE codigo_cliente = 'C1'",
         {QStringLiteral("C1"), nombre61}, "El valor de nombre cliente admite a lo sumo 60 caracteres"},
        {"22001", "BEGIN; CALL abc_gn_cliente(modo_abc => 1, codigo_cliente => 'C1', nombre_cliente => '" + nombre61 + "');",
         {}, "El valor de nombre cliente admite a lo sumo 60 caracteres"},
        {"22001", "SELECT 'x'::varchar(1) || 'yy'", {}, "Un texto es más largo de lo que admite su campo"},
        {"22003", "UPDATE gn_cliente SET dias_credito = 40000, limite_credito = 5", {}, "Días crédito admite a lo sumo 32767"},
        {"22003", "UPDATE gn_cliente SET dias_credito = -5, limite_credito = -10000000000.5", {},
         "Límite crédito admite a lo sumo 9999999999.99"},
        {"22003", "SELECT 2147483647::integer + 1", {}, "Un número es mayor de lo que admite su campo"},
        // An infinity, which a numeric(p, s) cannot hold, is no number rather than a large one.
        {"22003", "UPDATE gn_cliente SET dias_credito = 5, limite_credito = $1", {QStringLiteral("-Infinity")},
         "El valor de límite crédito no es un número válido"},
        {"22008", "UPDATE gn_cliente SET fecha_alta = '02/30/2024' WHERE codigo_cliente = 'C1'", {},
         "La fecha 30/02/2024 no es válida"},
        {"22008", "INSERT INTO gn_cliente (codigo_cliente, fecha_alta) VALUES ($1, $2)",
         {QStringLiteral("C1"), QStringLiteral("2024-13-01")}, "La fecha 01/13/2024 no es válida"},
        {"22007", "SELECT 1 WHERE getdate() > 'mañana'", {}, "La fecha no es válida"},
        {"23514", "", {}, "El valor de límite crédito no es válido (limite_credito >= 0)", "gn_cliente", "ck_gn_cliente_limite"},
        {"23514", "", {}, "El valor de dedo huella no es válido", "gn_cliente_huella", "ck_gn_cliente_huella_dedo_huella"},
        // Whatever was refused, one text: the right is the administrator's to give.
        {"42501", "SET ROLE x; INSERT INTO gn_cliente (codigo_cliente) VALUES ('C1')", {}, SIN_ACCESO},
        {"42501", "CALL in_autoriza_movimiento('E1', 5)", {}, SIN_ACCESO},
        {"23P01", "CALL abc_pv_serie_correlativo(modo_abc => 1)", {}, "El rango de números se traslapa con otro rango de la serie."},
        {"40P01", "", {}, "Otro usuario está modificando los mismos productos; intente de nuevo."},
        {"40001", "", {}, "Otro usuario está modificando los mismos productos; intente de nuevo."},
        {"P0001", "CALL abc_gn_cliente(modo_abc => 9)", {}, "El texto propio del procedimiento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.sentencia.toStdString());
        // The cases share this server text, and just the P0001 one expects it back, so a case in
        // which the reporter lets it through where it should use its own words fails.
        ErrorBD item{QString::fromLatin1(c.estado), QStringLiteral("El texto propio del procedimiento"), false, c.tabla, c.restriccion};
        // The statement and its bound values are what the reporter searches for the field at fault
        // when the refusal names none.
        item.sentencia = c.sentencia;
        item.valores = c.valores;
        const Clasificacion r = Clasifica_error(item);
        EXPECT_TRUE(r.esError);
        EXPECT_EQ(r.texto, c.mensaje);
    }
}

// A lock wait the connection's bound cut short (55P03): what was waited for (the table of the row,
// which the executor reads from the context the server writes in its own language), else the
// statement's table; a routine's own 55P03 keeps its text.
TEST_F(MensajesSinBase, UnaEsperaDeBloqueoNombraLoQueEsperaba)
{
    // The table's name is found in the Spanish context between «» and the parentheses of the tuple
    // and of the function's arguments are passed over.
    EXPECT_EQ(Tabla_bloqueada(QStringLiteral("mientras se actualizaba la tupla (0,3) en la relación «gn_cliente»\n"
                                             "función PL/pgSQL fa_factura_graba(integer) en la línea 12 en sentencia SQL")),
              QStringLiteral("gn_cliente"));
    // The English context uses straight quotes, and the name comes back in lower case, as the
    // catalogue's keys are written.
    EXPECT_EQ(Tabla_bloqueada(QStringLiteral("while locking tuple (12,7) in relation \"IN_UBICACION_PRODUCTO\"")),
              QStringLiteral("in_ubicacion_producto"));
    // A context that mentions a function but no relation gives an empty name, which sends the
    // reporter to the statement instead.
    EXPECT_EQ(Tabla_bloqueada(QStringLiteral("función PL/pgSQL in_bloquea(character,character) en la línea 3 en SQL")), QString());
    EXPECT_EQ(Tabla_bloqueada(QString()), QString());

    struct Caso {
        QString tabla, sentencia, origen, mensaje;
    };
    // A table given by the error wins over the statement's: the first case says cliente although
    // the call is to abc_fa_factura_enc. The second takes gn_moneda from the routine's name, and
    // the third has neither. In the last, `origen` is the PL/pgSQL function behind RAISE, a name
    // the server does not translate, and it marks the text as the routine's own.
    const QList<Caso> casos = {
        {QStringLiteral("gn_cliente"), QStringLiteral("CALL abc_fa_factura_enc(1)"), QString(),
         QStringLiteral("Otro usuario está usando cliente; intente de nuevo.")},
        // A whole table's lock names no row: the statement's table.
        {QString(), QStringLiteral("CALL abc_gn_moneda(modo_abc => 3, codigo_empresa => 'E1')"), QString(),
         QStringLiteral("Otro usuario está usando moneda; intente de nuevo.")},
        {QString(), QStringLiteral("SELECT 1"), QString(), QStringLiteral("Otro usuario está usando la misma información; intente de nuevo.")},
        {QString(), QString(), QStringLiteral("exec_stmt_raise"), QStringLiteral("Otro usuario está guardando los rangos de la serie FC")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla.toStdString() + " " + c.sentencia.toStdString());
        // The routine's wording is present in all four cases, so the first three also show that a
        // 55P03 raised by the server does not keep its text.
        ErrorBD item{QStringLiteral("55P03"), QStringLiteral("Otro usuario está guardando los rangos de la serie FC"), false, c.tabla};
        item.sentencia = c.sentencia;
        item.origen = c.origen;
        const Clasificacion r = Clasifica_error(item);
        EXPECT_TRUE(r.esError);
        EXPECT_EQ(r.texto, c.mensaje);
    }
}

// A second session holding the row a save writes (a forgotten psql inside a transaction): the
// program's connection waits no longer than its bound, and the save fails with the message. The
// bound is shortened here, after its own value is read.
TEST_F(SinReconexion, UnaFilaRetenidaPorOtraSesionDetieneElGuardadoConSuMensaje)
{
    // Has to come before the SET below, which replaces the bound the connection was opened with.
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SHOW lock_timeout")}).valor_unico(true), QString::fromLatin1(ESPERA_BLOQUEO));
    // The second session locks this row by its key, so it must exist and be visible there; a
    // SELECT that found nothing would lock nothing and the save would not wait.
    ASSERT_TRUE(Ejecuta_ABC(QStringLiteral("GN_EMPRESA"), 1,
                            {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("BLQ")},
                             {QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Bloqueada")},
                             {QStringLiteral("NOMBRE_CORTO_EMPRESA"), QStringLiteral("Bloq")},
                             {QStringLiteral("NIT_EMPRESA"), QStringLiteral("1")},
                             {QStringLiteral("ESTADO_EMPRESA"), QStringLiteral("A")}}));
    // Holds for this session alone, so the cases depend on the connection surviving each refusal;
    // a new one would wait the full bound again.
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral("SET lock_timeout = '300ms'")}).ejecuta());
    struct Caso {
        const char* bloqueo;
        std::function<bool()> guarda;
        QString mensaje;
    };
    // The first case waits for a row, whose table comes from the server's context. In the second a
    // plain SELECT waits for a whole table, which only an ACCESS EXCLUSIVE lock can cause, and the
    // table is read from the statement whatever its letter case. The plural words, empresas and
    // monedas, differ from the singular ones expected without a database.
    const QList<Caso> casos = {
        {"SELECT 1 FROM gn_empresa WHERE codigo_empresa = 'BLQ' FOR UPDATE",
         [] {
             return Ejecuta_ABC(QStringLiteral("GN_EMPRESA"), 3,
                                {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("BLQ")},
                                 {QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Cambiada")},
                                 {QStringLiteral("NOMBRE_CORTO_EMPRESA"), QStringLiteral("Bloq")},
                                 {QStringLiteral("NIT_EMPRESA"), QStringLiteral("1")},
                                 {QStringLiteral("ESTADO_EMPRESA"), QStringLiteral("A")}});
         },
         QStringLiteral("Otro usuario está usando empresas; intente de nuevo.")},
        {"LOCK TABLE gn_moneda IN ACCESS EXCLUSIVE MODE",
         [] { return Sentencia_ligada({QStringLiteral("Select count(*) From GN_MONEDA")}).ejecuta(); },
         QStringLiteral("Otro usuario está usando monedas; intente de nuevo.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bloqueo);
        Conexion otra;
        ASSERT_TRUE(otra.lista());
        // The transaction is left open on purpose: the locks last until it ends, and the save has
        // to meet them.
        ASSERT_TRUE(otra.ejecuta(std::string("BEGIN; ") + c.bloqueo)) << otra.error;
        guion().limpia();
        EXPECT_FALSE(c.guarda());
        EXPECT_EQ(guion().textos(), QStringList{c.mensaje});
        // The connection stays, and the save goes once the other session lets go.
        ASSERT_TRUE(otra.ejecuta("ROLLBACK"));
        // The same save on the same connection, which shows that the refusal left it usable.
        EXPECT_TRUE(c.guarda());
    }
    // Tells a save that was really written from one that merely returned true: the row began as
    // Bloqueada.
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT nombre_empresa FROM gn_empresa WHERE codigo_empresa = 'BLQ'")}).valor_unico(true),
              QStringLiteral("Cambiada"));
}

} // namespace

} // namespace prueba_Reporta_errores
