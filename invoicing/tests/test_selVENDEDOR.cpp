/*
 * Exercises the salesperson form: how a login fills the name, and how the brand and family limits
 * are offered and stored for one company. SetUp stores two companies, a user who belongs to the
 * first and a salesperson tied to that login. The user list is a modal dialog, so the tests queue
 * what will be done in it before calling the method that opens it. Results are read both from the
 * controls and from the tables.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "Grid.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "ModeloGrid.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selVENDEDOR.h"

namespace prueba_selVENDEDOR {

namespace {
class FormaVendedor : public PruebaCatalogo {
protected:
    // The administrator's login is known only at run time and enters the text through %1. Both
    // that login and ana are made users of E01, while E02 has none, and V01 stores a name unlike
    // its user's so the two can be told apart.
    void SetUp() override
    {
        PruebaCatalogo::SetUp();
        const QString admin = BaseDatosPrueba::instancia().administrador();
        Datos(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)"
            " VALUES ('ana', 'Ana Lucía', 'Morales', 0);"
            "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'E01'), ('ana', 'E01');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, ESTADO_VENDEDOR, USUARIO)"
            " VALUES ('E01', 'V01', 'Vera Nombre Guardado', 'A', 'ana');")
                  .arg(admin));
    }
};

// Picks the row of that login in the user list and accepts it.
std::function<void(QDialog&)> Elige(const QString& login)
{
    // The login is captured by value because the function runs later, when the dialog opens. The
    // cast holds only for a Lista_seleccion, so this must not be queued for another dialog. Rows
    // count from 1, and the accept button is triggered even when no row matched.
    return [login](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        for (int i = 1; i <= l.lista()->cuenta(); ++i)
            if (l.lista()->texto(i, 1).trimmed() == login)
                l.lista()->selecciona(i);
        l.botonAceptar()->trigger();
    };
}
} // namespace

TEST_F(FormaVendedor, LoginElegidoOEscritoLlenaElNombre)
{
    selVENDEDOR forma;
    forma.Carga();
    // A shown salesperson keeps the stored name; the login's user is described beside it.
    EXPECT_EQ(forma.texto(QStringLiteral("NOMBRE_VENDEDOR")), QStringLiteral("Vera Nombre Guardado"));
    // The label puts the surname first, "Morales, Ana Lucía", whereas a name filled from the login
    // reads "Ana Lucía Morales".
    EXPECT_EQ(forma.desUsuario()->text(), QStringLiteral("Morales, Ana Lucía"));
    EXPECT_EQ(forma.findChild<QLabel*>(QStringLiteral("lblNota"))->text(),
              QStringLiteral("** Sin detalle; trabaja todas              ** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));

    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.ponTexto(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("V02"));
    // Queued first, since Elige_usuario opens the list and needs its answer while it runs.
    guion().modales << Elige(QStringLiteral("ana"));
    forma.Elige_usuario();
    EXPECT_EQ(forma.texto(QStringLiteral("USUARIO")), QStringLiteral("ana"));
    EXPECT_EQ(forma.texto(QStringLiteral("NOMBRE_VENDEDOR")), QStringLiteral("Ana Lucía Morales"));

    // Typed in capitals: lower case, and the name follows while it is a user of the company.
    auto* usuario = qobject_cast<QLineEdit*>(forma.control(QStringLiteral("USUARIO")));
    // Emptied so that the final text comes from the keys alone. keyClicks sends them one by one,
    // which runs the lower-casing and the name lookup as real typing would.
    usuario->clear();
    QTest::keyClicks(usuario, QStringLiteral("ANA"));
    EXPECT_EQ(usuario->text(), QStringLiteral("ana"));
    EXPECT_EQ(forma.texto(QStringLiteral("NOMBRE_VENDEDOR")), QStringLiteral("Ana Lucía Morales"));
    forma.Aceptar();
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_VENDEDOR || '|' || USUARIO FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'V02'")),
              QStringLiteral("Ana Lucía Morales|ana"));

    // A code of blanks is refused before anything is sent.
    forma.ponTexto(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("   "));
    // The name is filled in so that the blank code is the one reason for refusal; the count stays
    // at V01 and V02.
    forma.ponTexto(QStringLiteral("NOMBRE_VENDEDOR"), QStringLiteral("Nadie"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_VENDEDOR")), QStringLiteral("2"));
}

TEST_F(FormaVendedor, MarcasYFamiliasDeLaEmpresa)
{
    // The rows of E02 are there to be left out while E01 is chosen, and to be the sole choices
    // later. V01 starts with one limit, the brand PAL.
    Datos(QStringLiteral(
        "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA, DESCRIPCION_CORTA_MARCA)"
        " VALUES ('E01', 'SOL', 'Sol de Campo', 'Sol'), ('E01', 'PAL', 'Palencia', 'Palencia'), ('E02', 'OTR', 'Otra', 'Otra');"
        "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, DESCRIPCION_CORTA_FAMILIA)"
        " VALUES ('E01', 'LAC', 'Lácteos', 'Lácteos'), ('E02', 'BEB', 'Bebidas', 'Bebidas');"
        "INSERT INTO GN_VENDEDOR_FAMILIA_MARCA VALUES ('E01', 'V01', 'PAL', 'M');"));
    selVENDEDOR forma;
    forma.Carga();
    Grid* marcas = forma.marcas();
    EXPECT_EQ(marcas->texto(1, 1), QStringLiteral("PAL: Palencia"));
    // SOL is stored before PAL, yet PAL comes first, so the choices are sorted and not listed as
    // inserted. They show the code with the short description: "Sol", not "Sol de Campo".
    EXPECT_EQ(marcas->modelo()->elementos(1, 1), (QStringList{QStringLiteral("PAL: Palencia"), QStringLiteral("SOL: Sol")}));

    // Two brands and a family, saved as a whole.
    forma.Opciones_click(QStringLiteral("Modificar"));
    // The second row has to exist before a brand can be written into it.
    marcas->ponFilas(2);
    marcas->ponTexto(1, 2, QStringLiteral("SOL: Sol"));
    forma.familias()->ponTexto(1, 1, QStringLiteral("LAC: Lácteos"));
    forma.Aceptar();
    // Each limit reads as its type followed by its code, so FLAC is family LAC and MPAL is brand
    // PAL. PAL was there before and must be neither lost nor repeated.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(TIPO_LIMITANTE || rtrim(CODIGO_LIMITANTE), ',' ORDER BY TIPO_LIMITANTE, CODIGO_LIMITANTE)"
                                   " FROM GN_VENDEDOR_FAMILIA_MARCA")),
              QStringLiteral("FLAC,MPAL,MSOL"));

    // Another company: its own choices only.
    ventana.empresa = QStringLiteral("E02");
    forma.Refresh_data();
    EXPECT_EQ(forma.marcas()->modelo()->elementos(1, 1), QStringList{QStringLiteral("OTR: Otra")});
    EXPECT_EQ(forma.familias()->modelo()->elementos(1, 1), QStringList{QStringLiteral("BEB: Bebidas")});
}

} // namespace prueba_selVENDEDOR
