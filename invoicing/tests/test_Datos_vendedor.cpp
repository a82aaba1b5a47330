/*
 * Checks how a salesperson is looked up, saved and deleted, against a real PostgreSQL database.
 * Each test starts from the small set of companies, users and salespeople that the fixture loads,
 * calls Busca_usuario, Graba_vendedor or the list readers, and then reads the tables back with
 * plain SQL instead of relying on the returned result alone. Messages raised on the way collect in
 * the shared guion(), so a test that compares exact messages clears it first. Steps inside a test
 * build on each other: the row added or changed by one is the starting point of the next.
 */
#include <gtest/gtest.h>

#include "Datos_vendedor.h"
#include "Derechos_prueba.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Datos_vendedor {

namespace {
class DatosVendedorPrueba : public PruebaForma {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // TRUNCATE with CASCADE also empties every table that references GN_EMPRESA, so
        // salespeople and their limits start from nothing. The two users are deleted by login,
        // which leaves any other user in place. Each user belongs to one company only, ana to E01
        // and beto to E02; the lookup test depends on that split.
        Datos(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1'), ('E02', 'Dos', '2');"
            "DELETE FROM GN_USUARIO WHERE USUARIO IN ('ana', 'beto');"
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('ana', 'Ana Lucía', 'Morales'),"
            " ('beto', 'Alberto', 'Cruz');"
            "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ana', 'E01'), ('beto', 'E02');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, ESTADO_VENDEDOR)"
            " VALUES ('E01', 'V01', 'Vera', 'A'), ('E01', 'V02', 'Walter', 'A');"));
    }

    // Adds what the exclusivity test needs: an inactive brand (PAL), a brand and a family that
    // exist only in E02, and two limits already held by V01, so that a save has old rows to
    // replace.
    static void Catalogos()
    {
        Datos(QStringLiteral(
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA, DESCRIPCION_CORTA_MARCA, ESTADO_MARCA)"
            " VALUES ('E01', 'SOL', 'Sol de Campo', 'Sol', 'A'), ('E01', 'PAL', 'Palencia', 'Palencia', 'I'),"
            "        ('E02', 'OTR', 'Otra', 'Otra', 'A');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, DESCRIPCION_CORTA_FAMILIA, ESTADO_FAMILIA)"
            " VALUES ('E01', 'LAC', 'Lácteos', 'Lácteos', 'A'), ('E02', 'BEB', 'Bebidas', 'Bebidas', 'A');"
            "INSERT INTO GN_VENDEDOR_FAMILIA_MARCA VALUES ('E01', 'V01', 'PAL', 'M'), ('E01', 'V01', 'LAC', 'F');"));
    }

    // The limiting rows of the company E01: seller/kind/code, in order.
    static QString Filas()
    {
        // The ORDER BY inside string_agg makes the text comparable whatever order the rows were
        // written in; families (F) come before brands (M). rtrim drops trailing blanks from the
        // codes. With no rows string_agg yields NULL, not an empty list.
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_VENDEDOR) || '/' || TIPO_LIMITANTE || '/' || rtrim(CODIGO_LIMITANTE),"
                                    " ',' ORDER BY CODIGO_VENDEDOR, TIPO_LIMITANTE, CODIGO_LIMITANTE) FROM GN_VENDEDOR_FAMILIA_MARCA WHERE CODIGO_EMPRESA = 'E01'"));
    }

    static QString Mensajes() { return guion().textos().join(QLatin1Char('\n')); }
};
} // namespace

TEST_F(DatosVendedorPrueba, BusquedaDelLogin)
{
    struct Caso {
        const char* nombre;
        QString empresa, login, descripcion, completo;
    };
    // "ANA " must find ana despite the capitals and the trailing blank. beto exists but is tied to
    // E02, so asking from E01 finds nobody, and "an" shows that a prefix is not a match.
    const QList<Caso> casos{
        {"usuario admitido", QStringLiteral("E01"), QStringLiteral("ana"), QStringLiteral("Morales, Ana Lucía"),
         QStringLiteral("Ana Lucía Morales")},
        {"escrito en mayúsculas", QStringLiteral("E01"), QStringLiteral("ANA "), QStringLiteral("Morales, Ana Lucía"),
         QStringLiteral("Ana Lucía Morales")},
        {"usuario de otra empresa", QStringLiteral("E01"), QStringLiteral("beto"), QString(), QString()},
        {"vacío", QStringLiteral("E01"), QString(), QString(), QString()},
        {"a medio escribir", QStringLiteral("E01"), QStringLiteral("an"), QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const UsuarioVendedor u = Busca_usuario(c.empresa, c.login);
        EXPECT_EQ(u.descripcion, c.descripcion);
        EXPECT_EQ(u.nombre, c.completo);
    }
    EXPECT_EQ(Login_vendedor(QStringLiteral(" Ana.Lucia ")), QStringLiteral("ana.lucia"));
    // The searches that find nobody must stay silent too, since a half-typed login is an ordinary
    // state.
    EXPECT_TRUE(guion().textos().isEmpty()) << Mensajes().toStdString();
}

TEST_F(DatosVendedorPrueba, AgregarModificarEliminarSinDetalle)
{
    // The values are positional: company, code, name, short name, state, login, brands, families.
    // The single blank family row must be skipped, not saved or rejected.
    DatosVendedor d{QStringLiteral("E01"), QStringLiteral("V03"), QStringLiteral("Ana Lucía Morales"), QString(),
                    QStringLiteral("A"), QStringLiteral("ANA"), {}, {QString()}};
    ASSERT_TRUE(Graba_vendedor(d, MODO_AGREGAR).ok()) << Mensajes().toStdString();
    // The empty short name must arrive as NULL and the login in lower case. coalesce is needed
    // because joining text with NULL gives NULL, which would hide the other columns.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_VENDEDOR || '|' || coalesce(NOMBRE_CORTO_VENDEDOR, 'nulo') || '|' || USUARIO"
                                   " FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'V03'")),
              QStringLiteral("Ana Lucía Morales|nulo|ana"));

    d.nombreCorto = QStringLiteral("Ana");
    // Clearing the login must write NULL over the stored 'ana', not leave the old value.
    d.usuario.clear();
    d.estado = QStringLiteral("I");
    ASSERT_TRUE(Graba_vendedor(d, MODO_MODIFICAR).ok()) << Mensajes().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_CORTO_VENDEDOR || '|' || coalesce(USUARIO, 'nulo') || '|' || ESTADO_VENDEDOR"
                                   " FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'V03'")),
              QStringLiteral("Ana|nulo|I"));

    // A code made only of blanks, or a missing name, sends nothing.
    for (const QString& codigo : {QStringLiteral("   "), QString()}) {
        // Works on a copy so that the code is the only thing wrong, and d stays valid for the
        // deletion below.
        DatosVendedor vacio = d;
        vacio.codigo = codigo;
        EXPECT_EQ(Graba_vendedor(vacio, MODO_MODIFICAR).paso, FalloVendedor::Requerido);
    }
    DatosVendedor sinNombre = d;
    sinNombre.nombre = QStringLiteral("  ");
    EXPECT_EQ(Graba_vendedor(sinNombre, MODO_MODIFICAR).paso, FalloVendedor::Requerido);

    ASSERT_TRUE(Graba_vendedor(d, MODO_ELIMINAR).ok()) << Mensajes().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'V03'")), QStringLiteral("0"));
}

TEST_F(DatosVendedorPrueba, ExclusividadSeReemplazaEnteraODeshaceTodo)
{
    Catalogos();
    // Choices: every brand of the company, inactive ones too; none of another company.
    EXPECT_EQ(Opciones_limitante(QStringLiteral("E01"), QLatin1Char('M')),
              (QStringList{QStringLiteral("PAL: Palencia"), QStringLiteral("SOL: Sol")}));
    EXPECT_EQ(Opciones_limitante(QStringLiteral("E02"), QLatin1Char('F')), QStringList{QStringLiteral("BEB: Bebidas")});
    // Only codes of the requested kind come back, without the description: V01 also holds the
    // family LAC, which is left out here.
    EXPECT_EQ(Lee_limitantes(QStringLiteral("E01"), QStringLiteral("V01"), QLatin1Char('M')), QStringList{QStringLiteral("PAL")});

    // Two brands (one chosen twice, a blank row between) and a family replace the old rows.
    DatosVendedor d{QStringLiteral("E01"), QStringLiteral("V01"), QStringLiteral("Vera"), QString(), QStringLiteral("A"), QString(),
                    {QStringLiteral("SOL: Sol"), QString(), QStringLiteral("PAL: Palencia"), QStringLiteral("SOL: Sol")},
                    {QStringLiteral("LAC: Lácteos")}};
    ASSERT_TRUE(Graba_vendedor(d, MODO_MODIFICAR).ok()) << Mensajes().toStdString();
    // Four brand rows end as two: the blank is skipped, the second SOL is dropped, and only the
    // part before the colon is stored.
    EXPECT_EQ(Filas(), QStringLiteral("V01/F/LAC,V01/M/PAL,V01/M/SOL"));

    // Adding an existing code fails in the save: the deleted rows of that salesperson come back.
    guion().limpia();
    // Carries just SOL and no family, so if the deletion of the old rows were not rolled back, PAL
    // and LAC would be missing from the check below.
    DatosVendedor repetido{QStringLiteral("E01"), QStringLiteral("V01"), QStringLiteral("Otro"), QString(), QStringLiteral("A"),
                           QString(), {QStringLiteral("SOL")}, {}};
    EXPECT_EQ(Graba_vendedor(repetido, MODO_AGREGAR).paso, FalloVendedor::Vendedor);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Filas(), QStringLiteral("V01/F/LAC,V01/M/PAL,V01/M/SOL"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_VENDEDOR FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'V01'")), QStringLiteral("Vera"));

    // A code that is not a brand of the company (another company's, or a family's) undoes everything.
    for (const QString& ajeno : {QStringLiteral("OTR"), QStringLiteral("LAC")}) {
        SCOPED_TRACE(ajeno.toStdString());
        guion().limpia();
        DatosVendedor otro = d;
        // The new name lets the last check of the loop prove that the change to the salesperson is
        // undone along with the limits.
        otro.nombre = QStringLiteral("Cambiada");
        otro.marcas = {QStringLiteral("SOL"), ajeno};
        const FalloVendedor f = Graba_vendedor(otro, MODO_MODIFICAR);
        EXPECT_EQ(f.paso, FalloVendedor::Marca);
        // The index counts from zero in the list of brands: SOL at 0 is accepted as a bare code,
        // and the foreign code at 1 is the one reported.
        EXPECT_EQ(f.indice, 1);
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No existe la marca: ") + ajeno});
        EXPECT_EQ(Filas(), QStringLiteral("V01/F/LAC,V01/M/PAL,V01/M/SOL"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_VENDEDOR FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'V01'")), QStringLiteral("Vera"));
    }

    // Deleting the salesperson takes the rows.
    ASSERT_TRUE(Graba_vendedor(d, MODO_ELIMINAR).ok()) << Mensajes().toStdString();
    // No rows are left, so the NULL from string_agg is expected to compare equal to an empty
    // string.
    EXPECT_EQ(Filas(), QString());
}

} // namespace prueba_Datos_vendedor
