/*
 * Drives the customer-class form and the customer-defaults form against a seeded database,
 * checking both what they display and what reaches the tables. Each test shows a form, lets
 * pending events run, fills fields through the form's setters, calls Aceptar and reads the row
 * back with SQL. Messages shown along the way collect in guion(), so an empty list there means the
 * save raised no complaint. Both forms work for one current company, E01 at first; the defaults
 * test switches to E02 through ventana.empresa and expects the form and the shared
 * Omision_Cliente() record to follow.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "Campos_forma.h"
#include "Datos_cliente.h"
#include "ListaRegistros.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "manCLIENTE_OMISION.h"
#include "selCLASE_CLIENTE.h"
#include "Impresion_prueba.h"

namespace prueba_Clases_y_omision {


namespace {
class ClasesYOmision : public PruebaCatalogo {
protected:
    void SetUp() override
    {
        PruebaCatalogo::SetUp();
        // E01 gets no GN_CLIENTE_OMISION row, because the defaults test needs its first save to
        // insert one. E02 does get one, with type E and a class whose state is I.
        Datos(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1'), ('E02', 'Otra', '2');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E02', 'USD', 'Dólar', '$', 1);"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('E01', 'CON', 'Contado', 0);"
            "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE, ESTADO_CLASE)"
            " VALUES ('E01', 'GEN', 'General', 'A'), ('E02', 'MAY', 'Mayoreo', 'I');"
            "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA)"
            " VALUES ('E02', 500, 'E', 'MAY', 'USD');"));
    }
};
} // namespace

TEST_F(ClasesYOmision, UnaClaseNuevaEmpiezaActivaYSinBanderas)
{
    selCLASE_CLIENTE forma;
    forma.show();
    QApplication::processEvents();
    // Only GEN counts here: class MAY is seeded too, but under E02.
    EXPECT_EQ(forma.lista()->cuenta(), 1);
    forma.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(forma.campos()->valor(QStringLiteral("ESTADO_CLASE")), QStringLiteral("A"));
    // The state is preset and locked while adding, so the A read back later comes from the form
    // and not from the test's input.
    EXPECT_FALSE(forma.control(QStringLiteral("ESTADO_CLASE"))->isEnabled());
    forma.ponTexto(QStringLiteral("CODIGO_CLASE"), QStringLiteral("MAY"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_CLASE"), QStringLiteral("Mayoreo 5/6/7"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The coalesce is needed because || with a NULL would turn the whole string NULL. The tail
    // ANNN is state A followed by the three flags, which the test never sets and which must
    // therefore be stored as N.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_CLASE || '|' || coalesce(DESCRIPCION_CORTA_CLASE, 'nulo') || '|'"
                                   " || ESTADO_CLASE || ACEPTA_SOBREGIRO || ACEPTA_MOROSIDAD || ACEPTA_CHEQUE_RECHAZADO"
                                   " FROM GN_CLASE_CLIENTE WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_CLASE = 'MAY'")),
              QStringLiteral("Mayoreo 5/6/7|nulo|ANNN"));
    // The list grows from 1 to 2 without reopening the form. E02 having its own MAY is no
    // conflict, since codes belong to a company.
    EXPECT_EQ(forma.lista()->cuenta(), 2);
}

TEST_F(ClasesYOmision, ValoresPorOmisionPorEmpresa)
{
    manCLIENTE_OMISION forma;
    forma.show();
    QApplication::processEvents();
    // No row for E01: empty fields, nothing selected.
    EXPECT_EQ(forma.valor(QStringLiteral("CODIGO_CLASE")), QString());
    // QComboBox reports -1 when no item is selected. The cast gives null for another widget type,
    // so this control has to stay a QComboBox.
    EXPECT_EQ(qobject_cast<QComboBox*>(forma.control(QStringLiteral("TIPO_CLIENTE")))->currentIndex(), -1);

    // Fills the same values on each call except the class, so the refused save and the accepted
    // one differ only in that code.
    auto llena = [&](const QString& clase) {
        forma.campos()->ponTexto(QStringLiteral("LIMITE_CREDITO_CLIENTE"), QStringLiteral("1000"));
        forma.campos()->ponTexto(QStringLiteral("DESCUENTO_CLIENTE"), QStringLiteral("2.5"));
        for (const char* c : {"EXENTO_IVA", "IVA_EN_PRECIO", "PAGA_EN_CHEQUES"})
            forma.campos()->ponValor(QString::fromLatin1(c), QStringLiteral("N"));
        forma.campos()->ponValor(QStringLiteral("UBICACION_CLIENTE"), QStringLiteral("L"));
        forma.campos()->ponValor(QStringLiteral("TIPO_CLIENTE"), QStringLiteral("I"));
        forma.campos()->ponValor(QStringLiteral("GENERO_PERSONA"), QStringLiteral("F"));
        forma.campos()->ponTexto(QStringLiteral("CODIGO_CLASE"), clase);
        forma.campos()->ponTexto(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("GTQ"));
        forma.campos()->ponTexto(QStringLiteral("CODIGO_CONDICION"), QStringLiteral("CON"));
    };
    // A class of no row of the company is refused.
    llena(QStringLiteral("XX"));
    forma.Aceptar();
    EXPECT_TRUE(guion().textos().contains(QStringLiteral("No existe Clase de cliente: XX")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_OMISION WHERE CODIGO_EMPRESA = 'E01'")), QStringLiteral("0"));

    // The first save inserts the row and reloads the program's record.
    guion().limpia();
    llena(QStringLiteral("GEN"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT LIMITE_CREDITO_CLIENTE || '|' || DESCUENTO_CLIENTE || '|' || CODIGO_CLASE || '|'"
                                   " || TIPO_CLIENTE || GENERO_PERSONA FROM GN_CLIENTE_OMISION WHERE CODIGO_EMPRESA = 'E01'")),
              QStringLiteral("1000.0000|2.500|GEN|IF"));
    EXPECT_EQ(Omision_Cliente().CODIGO_CLASE, QStringLiteral("GEN"));
    EXPECT_EQ(Omision_Cliente().GENERO_PERSONA, QStringLiteral("F"));

    // Another company: its own row, its own defaults; a company type leaves gender empty and locked.
    ventana.empresa = QStringLiteral("E02");
    // The new company must be set before this call, which reloads both the fields and the shared
    // record. MAY is shown even though its class is inactive.
    forma.Refresh_data();
    EXPECT_EQ(forma.valor(QStringLiteral("CODIGO_CLASE")), QStringLiteral("MAY"));
    EXPECT_EQ(forma.valor(QStringLiteral("GENERO_PERSONA")), QString());
    EXPECT_FALSE(forma.control(QStringLiteral("GENERO_PERSONA"))->isEnabled());
    EXPECT_EQ(Omision_Cliente().CODIGO_CLASE, QStringLiteral("MAY"));
    EXPECT_EQ(Omision_Cliente().GENERO_PERSONA, QString());
}

} // namespace prueba_Clases_y_omision
