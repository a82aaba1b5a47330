// The plain catalogue of the architecture notes, exactly as written there: a member that is only
// its declaration, over a table made here. It reads fields that have no list column, adds,
// modifies and deletes with no hook of its own, and its declared access is asked again at a save.
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Forma_catalogo.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

namespace prueba_Catalogo_ejemplo {

namespace {

using Campo = Forma_catalogo::Campo;

// The example: caption, table, fields (the key first; an empty title keeps a field out of the list).
class selBODEGA : public Forma_catalogo {
public:
    // The designated initialisers follow the order in which the description's members are
    // declared, as C++ requires, and a member not named keeps its default. DIRECCION_BODEGA,
    // CAPACIDAD_BODEGA and APERTURA_BODEGA have no titulo, so the list has no column for them and
    // their values must come from the record itself.
    explicit selBODEGA(QWidget* padre = nullptr)
        : Forma_catalogo(QStringLiteral("selBODEGA"), {
              .titulo = QStringLiteral("Bodegas"),
              .tabla = QStringLiteral("PRUEBA_BODEGA"),
              .entidad = QStringLiteral("BODEGA"),
              .campos = {
                  {.columna = "CODIGO_BODEGA", .etiqueta = "Código :", .largo = 5, .requerido = true,
                   .titulo = "Código", .ancho = 800, .expresion = "RTrim(CODIGO_BODEGA)"},
                  {.columna = "NOMBRE_BODEGA", .etiqueta = "Nombre :", .largo = 40, .requerido = true,
                   .titulo = "Nombre", .ancho = 2400},
                  {.columna = "DIRECCION_BODEGA", .etiqueta = "Dirección :", .tipo = Campo::Multilinea, .largo = 80},
                  {.columna = "CAPACIDAD_BODEGA", .etiqueta = "Capacidad :", .tipo = Campo::Numero, .largo = 9,
                   .decimales = 2},
                  {.columna = "APERTURA_BODEGA", .etiqueta = "Apertura :", .tipo = Campo::FechaMascara},
              }},
              padre)
    {
    }
};

// Gives null when the column's control is not a line edit. The address is declared Multilinea, and
// the test writes it with ponTexto instead of through this function.
QLineEdit* Caja(Forma_catalogo& f, const char* columna)
{
    return qobject_cast<QLineEdit*>(f.control(QLatin1String(columna)));
}

// GoogleTest builds a new fixture for each test, so ventana is new each time. The table is made
// once for the suite and its rows are put back before every test.
class CatalogoEjemplo : public PruebaBD {
protected:
    // A fixture member outlives the forms declared in a test body, so the address handed to
    // formaPrincipal() stays valid until they are destroyed.
    ServiciosPrueba ventana;

    static void SetUpTestSuite()
    {
        // The table needs the company in its primary key and a row in the user table for the login
        // the tests run under, both made here before any form opens.
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        bd.superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_bodega (
    codigo_empresa char(5) NOT NULL,
    codigo_bodega char(5) NOT NULL,
    nombre_bodega varchar(40) NOT NULL,
    direccion_bodega varchar(80),
    capacidad_bodega numeric(11,2),
    apertura_bodega timestamp(0),
    estado_bodega char(1) NOT NULL DEFAULT 'A',
    PRIMARY KEY (codigo_empresa, codigo_bodega));
CALL qev_registra_abc('PRUEBA_BODEGA',
    'CODIGO_EMPRESA, CODIGO_BODEGA, NOMBRE_BODEGA, DIRECCION_BODEGA, CAPACIDAD_BODEGA, APERTURA_BODEGA, ESTADO_BODEGA');
)SQL"));
        // PERMITE_ADM = 1 gives this login the right to maintain records. The second test takes it
        // away, which is why SetUp writes it again.
        bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)"
                                       " VALUES ('%1', 'Prueba', 'Ejemplo', 1)").arg(bd.administrador()));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        formaPrincipal() = &ventana;
        // Dates are shown and typed by this pattern: the stored 2020-02-29 is expected as
        // 29/02/2020, and 31/01/2025 must be stored as 2025-01-31.
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
        // B02 has nulls in the three optional columns, to see them read as empty. B09 belongs to
        // another company: the list must count 2 rows, not 3, and the delete must leave it in the
        // table.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
DELETE FROM prueba_bodega;
UPDATE GN_USUARIO SET PERMITE_ADM = 1;
INSERT INTO prueba_bodega VALUES
    ('E1', 'B01', 'Central', E'Calle 5/7/9\nZona 1', 1234567.5, '2020-02-29', 'A'),
    ('E1', 'B02', 'Norte', NULL, NULL, NULL, 'I'),
    ('E2', 'B09', 'De otra empresa', NULL, NULL, NULL, 'A');
)SQL"));
    }

    // Asks the table and not the form, so a check on it proves what was stored and not what is on
    // display.
    QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
};

} // namespace

TEST_F(CatalogoEjemplo, UnCatalogoSinGanchosLeeAgregaModificaYElimina)
{
    selBODEGA forma;
    forma.Carga();
    ASSERT_EQ(forma.lista()->cuenta(), 2);
    // Fields without a list column come from the record, as the table holds them.
    EXPECT_EQ(forma.texto("CODIGO_BODEGA"), QStringLiteral("B01"));
    EXPECT_EQ(forma.texto("DIRECCION_BODEGA"), QStringLiteral("Calle 5/7/9\nZona 1"));
    EXPECT_EQ(forma.texto("CAPACIDAD_BODEGA"), QStringLiteral("1234567.50"));
    EXPECT_EQ(forma.texto("APERTURA_BODEGA"), QStringLiteral("29/02/2020"));
    forma.Opciones_click(QStringLiteral("Siguiente"));
    EXPECT_EQ(forma.texto("DIRECCION_BODEGA"), QString());
    EXPECT_EQ(forma.texto("ESTADO_BODEGA"), QStringLiteral("I: Inactiva"));

    // Adding: the required name first, then the record with its fields outside the list.
    forma.Opciones_click(QStringLiteral("Agregar"));
    Caja(forma, "CODIGO_BODEGA")->setText(QStringLiteral("B03"));
    // The first save has a key but no name, so it must stop before anything is stored: the count
    // stays 0 and one message names the field.
    forma.Aceptar();
    EXPECT_EQ(Valor("SELECT count(*) FROM prueba_bodega WHERE codigo_bodega = 'B03'"), QStringLiteral("0"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: NOMBRE")});
    // The guion keeps the messages already shown. Without this the check for no messages after the
    // second save would still find the first one.
    guion().limpia();
    Caja(forma, "NOMBRE_BODEGA")->setText(QStringLiteral("Sur"));
    forma.ponTexto(QStringLiteral("DIRECCION_BODEGA"), QStringLiteral("Km 5/7/9"));
    Caja(forma, "CAPACIDAD_BODEGA")->setText(QStringLiteral("10.5"));
    Caja(forma, "APERTURA_BODEGA")->setText(QStringLiteral("31/01/2025"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    // In SQL a null joined with || makes the whole text null, so this one comparison also proves
    // that no column was left empty. The state was not typed: a new record gets A.
    EXPECT_EQ(Valor("SELECT nombre_bodega || '|' || direccion_bodega || '|' || capacidad_bodega || '|' || apertura_bodega::date"
                    " || '|' || estado_bodega FROM prueba_bodega WHERE codigo_empresa = 'E1' AND codigo_bodega = 'B03'"),
              QStringLiteral("Sur|Km 5/7/9|10.50|2025-01-31|A"));
    EXPECT_EQ(forma.lista()->cuenta(), 3);

    // Modifying a field that has no list column keeps the record on display.
    forma.Opciones_click(QStringLiteral("Primero"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    Caja(forma, "CAPACIDAD_BODEGA")->setText(QStringLiteral("99"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    // Typed as 99, it comes back as 99.00 because the column is numeric(11,2).
    EXPECT_EQ(Valor("SELECT capacidad_bodega FROM prueba_bodega WHERE codigo_empresa = 'E1' AND codigo_bodega = 'B01'"),
              QStringLiteral("99.00"));
    EXPECT_EQ(forma.texto("CODIGO_BODEGA"), QStringLiteral("B01"));

    // Deleting.
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_EQ(Valor("SELECT string_agg(rtrim(codigo_bodega), ',' ORDER BY codigo_bodega) FROM prueba_bodega"),
              QStringLiteral("B02,B03,B09"));
    // Consulting the next record: staying in Eliminar deleted it too on one more Enter.
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Consultando"));
}

TEST_F(CatalogoEjemplo, ElDerechoSePreguntaOtraVezAlGuardar)
{
    selBODEGA forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    // The right is removed after the form is already in Modificar, so the refusal can only come
    // from the question asked at the save, not from a disabled button.
    BaseDatosPrueba::instancia().superusuario(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    Caja(forma, "NOMBRE_BODEGA")->setText(QStringLiteral("Otra"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{Mensaje_sin_permiso()});
    EXPECT_EQ(Valor("SELECT nombre_bodega FROM prueba_bodega WHERE codigo_empresa = 'E1' AND codigo_bodega = 'B01'"),
              QStringLiteral("Central"));
}

} // namespace prueba_Catalogo_ejemplo
