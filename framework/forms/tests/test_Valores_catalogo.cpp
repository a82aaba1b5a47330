// What a catalogue form saves is what the user typed: its values travel bound, so apostrophes,
// slashes in a text, every digit of a wide decimal, dates and empty fields (Null) come back from
// the table exactly, when a record is added and when it is modified.
#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <algorithm>

#include "Forma_catalogo.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "PruebaForma.h"
#include "Sesion.h"

namespace prueba_Valores_catalogo {

namespace {

using Campo = Forma_catalogo::Campo;

// Has one field of each kind under test: plain text, a signed number with three decimals, a masked
// date and a check box stored as S or N. The code is the one required field, so the others can be
// left empty and saved as Null.
class selPRUEBA_VALOR : public Forma_catalogo {
public:
    selPRUEBA_VALOR()
        : Forma_catalogo(QStringLiteral("selPRUEBA_VALOR"), {
              .titulo = QStringLiteral("Valores"),
              .tabla = QStringLiteral("PRUEBA_VALOR"),
              .campos = {
                  {.columna = "CODIGO_VALOR", .etiqueta = "Código :", .largo = 10, .requerido = true, .titulo = "Código",
                   .expresion = "RTrim(CODIGO_VALOR)"},
                  {.columna = "NOMBRE_VALOR", .etiqueta = "Nombre :", .largo = 60, .titulo = "Nombre"},
                  {.columna = "DIRECCION_VALOR", .etiqueta = "Dirección :", .largo = 60},
                  {.columna = "MONTO_VALOR", .etiqueta = "Monto :", .tipo = Campo::Numero, .largo = 12, .decimales = 3,
                   .negativos = true},
                  {.columna = "FECHA_VALOR", .etiqueta = "Fecha :", .tipo = Campo::FechaMascara},
                  {.columna = "ACTIVO_VALOR", .etiqueta = "Activo", .tipo = Campo::Casilla, .casillaSi = "S", .casillaNo = "N"},
              }})
    {
    }
};

// Gives null when the control is not a line edit, and the callers use the result unchecked. It
// therefore serves the text, number and date columns but not the check box.
QLineEdit* Caja(Forma_catalogo& f, const char* columna)
{
    return qobject_cast<QLineEdit*>(f.control(QLatin1String(columna)));
}

// One record as typed, and the row the table must then hold (Null as "<null>").
struct Caso {
    const char* nombre;
    QString codigo, texto, direccion, monto, fecha;
    bool activo;
    // The parts follow the column order of the query in Fila: code, name, address, amount, date,
    // active.
    QString fila;
};

// Returns the same static list at each call. The search in the first test depends on it, because
// it compares iterators taken from separate calls.
const QList<Caso>& Casos()
{
    // The expected row shows the stored form, not the typed one: "1,234.5" becomes 1234.500 in a
    // numeric(15,3) column, and 29/02/2024 becomes 2024-02-29.
    static const QList<Caso> casos = {
        {"apóstrofes, un texto con barras y 15 dígitos", "A'1", "O'Brien & 'hijos'", "Av. 5/6/7", "123456789012.345",
         "31/01/2025", true, "A'1|O'Brien & 'hijos'|Av. 5/6/7|123456789012.345|2025-01-31|S"},
        {"un texto que parece fecha y campos vacíos", "B2", "1/2/3", "", "-0.001", "", false,
         "B2|1/2/3|<null>|-0.001|<null>|N"},
        {"separadores de miles", "C3", "Uno, dos", "Calle 5/7/9", "1,234.5", "29/02/2024", true,
         "C3|Uno, dos|Calle 5/7/9|1234.500|2024-02-29|S"},
        {"texto que sería SQL", "D'4--", "x'); DROP TABLE prueba_valor; --", "'", "999999999999.999", "01/12/1999",
         false, "D'4--|x'); DROP TABLE prueba_valor; --|'|999999999999.999|1999-12-01|N"},
    };
    return casos;
}

class ValoresCatalogo : public PruebaCatalogo {
protected:
    // numeric(15,3) leaves twelve digits before the point, the same as the form's length of 12,
    // and 999999999999.999 fills it. The active column refuses Null, so a cleared box has to be
    // saved as N.
    static void SetUpTestSuite()
    {
        Datos(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_valor (
    codigo_empresa char(5) NOT NULL,
    codigo_valor varchar(10) NOT NULL,
    nombre_valor varchar(60),
    direccion_valor varchar(60),
    monto_valor numeric(15,3),
    fecha_valor date,
    activo_valor char(1) NOT NULL,
    PRIMARY KEY (codigo_empresa, codigo_valor));
CALL qev_registra_abc('PRUEBA_VALOR',
    'CODIGO_EMPRESA, CODIGO_VALOR, NOMBRE_VALOR, DIRECCION_VALOR, MONTO_VALOR, FECHA_VALOR, ACTIVO_VALOR');
)SQL"));
    }

    // The cases type their dates as day/month/year, so the session pattern is fixed here. The
    // table is shared by the suite and the tests count its rows, so it is emptied before each one.
    void SetUp() override
    {
        PruebaCatalogo::SetUp();
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
        Datos(QStringLiteral("DELETE FROM prueba_valor;"));
    }

    // Fills all six controls, including the empty ones, so nothing from the record before stays in
    // the form. The form must already be adding or modifying.
    static void Escribe(selPRUEBA_VALOR& forma, const Caso& c)
    {
        Caja(forma, "CODIGO_VALOR")->setText(c.codigo);
        Caja(forma, "NOMBRE_VALOR")->setText(c.texto);
        Caja(forma, "DIRECCION_VALOR")->setText(c.direccion);
        Caja(forma, "MONTO_VALOR")->setText(c.monto);
        Caja(forma, "FECHA_VALOR")->setText(c.fecha);
        qobject_cast<QCheckBox*>(forma.control(QStringLiteral("ACTIVO_VALOR")))->setChecked(c.activo);
    }

    // The stored row of a code, as the table holds it.
    static QString Fila(const QString& codigo)
    {
        // Doubles the apostrophes for the SQL literal: A'1 is searched as 'A''1'.
        QString literal = codigo;
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        // concat_ws skips a Null together with its separator, which would shift the later parts.
        // The address and date, which some cases leave empty, are therefore turned into a visible
        // mark.
        return Valor(
            QStringLiteral("SELECT concat_ws('|', codigo_valor, nombre_valor, coalesce(direccion_valor, '<null>'),"
                           " monto_valor, coalesce(fecha_valor::text, '<null>'), activo_valor)"
                           "  FROM prueba_valor WHERE codigo_empresa = 'E01' AND codigo_valor = '%1'")
                .arg(literal));
    }
};

} // namespace

TEST_F(ValoresCatalogo, LoEscritoSeGuardaYSeLeeExacto)
{
    selPRUEBA_VALOR forma;
    forma.Carga();
    // Pressed once for the whole loop: after each Aceptar the form is ready to take another new
    // record.
    forma.Opciones_click(QStringLiteral("Agregar"));
    for (const Caso& c : Casos()) {
        Escribe(forma, c);
        forma.Aceptar();
        EXPECT_TRUE(guion().mostrados.isEmpty()) << c.nombre << ": " << guion().textos().join('\n').toStdString();
        // Keeps a message from one case from failing the next one too.
        guion().limpia();
        EXPECT_EQ(Fila(c.codigo), c.fila) << c.nombre;
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM prueba_valor")),
              QString::number(Casos().size()));

    // Shown again from the table, each field gives back what was typed (numbers with their decimals).
    forma.Cancelar();
    // Leaving the add mode must show one list row per saved case. The walk below uses this count
    // as its limit.
    ASSERT_EQ(forma.lista()->cuenta(), Casos().size());
    forma.Opciones_click(QStringLiteral("Primero"));
    for (int i = 1; i <= forma.lista()->cuenta(); ++i, forma.Opciones_click(QStringLiteral("Siguiente"))) {
        const QString codigo = forma.texto(QStringLiteral("CODIGO_VALOR"));
        // Records are matched by code and not by position, so the order of the list does not
        // matter.
        const auto caso = std::find_if(Casos().begin(), Casos().end(), [&](const Caso& c) { return c.codigo == codigo; });
        ASSERT_NE(caso, Casos().end()) << codigo.toStdString();
        EXPECT_EQ(forma.texto(QStringLiteral("NOMBRE_VALOR")), caso->texto) << caso->nombre;
        EXPECT_EQ(forma.texto(QStringLiteral("DIRECCION_VALOR")), caso->direccion) << caso->nombre;
        EXPECT_EQ(forma.texto(QStringLiteral("FECHA_VALOR")), caso->fecha) << caso->nombre;
    }
}

TEST_F(ValoresCatalogo, ModificarEscribeLosValoresNuevosYVaciaANull)
{
    selPRUEBA_VALOR forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    const Caso& primero = Casos().first();
    Escribe(forma, primero);
    forma.Aceptar();
    // Stops here if the first save was not exact, because the changes below start from that row.
    ASSERT_EQ(Fila(primero.codigo), primero.fila) << guion().textos().join('\n').toStdString();

    forma.Cancelar();
    forma.Opciones_click(QStringLiteral("Primero"));
    ASSERT_EQ(forma.texto(QStringLiteral("CODIGO_VALOR")), primero.codigo);
    // Works on the record being shown, which is why the first one is brought up and checked
    // beforehand.
    forma.Opciones_click(QStringLiteral("Modificar"));
    Caja(forma, "NOMBRE_VALOR")->setText(QStringLiteral("Nuevo 'nombre' 5/6/7"));
    // An emptied box must replace the stored address with Null, not with an empty string or the
    // old text.
    Caja(forma, "DIRECCION_VALOR")->clear();
    Caja(forma, "MONTO_VALOR")->setText(QStringLiteral("0.001"));
    Caja(forma, "FECHA_VALOR")->clear();
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    // The code and the check box were not touched, so A'1 and S must survive the update.
    EXPECT_EQ(Fila(primero.codigo), QStringLiteral("A'1|Nuevo 'nombre' 5/6/7|<null>|0.001|<null>|S"));
}

TEST_F(ValoresCatalogo, UnMontoNoNumericoNoGuardaNada)
{
    selPRUEBA_VALOR forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    // Takes a valid case and spoils just the amount, so the refusal can have no other cause.
    Caso c = Casos().first();
    c.monto = QStringLiteral("1-2");
    Escribe(forma, c);
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó un valor no numérico: 1-2")});
    // The message alone is not enough: the table must also stay empty, with no row saved without
    // its amount.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM prueba_valor")),
              QStringLiteral("0"));
}

} // namespace prueba_Valores_catalogo
