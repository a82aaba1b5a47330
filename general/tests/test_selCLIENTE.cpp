/*
 * Drives the customer form selCLIENTE and checks the outcome in the database, in the widgets and
 * in the messages shown. The fixture seeds one company, its catalogs and three customers; each
 * test builds its own form, picks a mode with Opciones_click and then edits, loads rows or saves
 * with Aceptar as its case needs. Answers to questions go into guion().confirmaciones before the
 * call that asks, and guion().limpia() empties the record when only the next step's messages
 * matter. Handlers such as Tipo_cambiado are called by hand after a combo is set from code.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTextEdit>

#include "Campos_forma.h"
#include "Datos_cliente.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "ModeloLista.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Servicios.h"
#include "Sesion.h"
#include "selCLIENTE.h"
#include "Impresion_prueba.h"

namespace prueba_selCLIENTE {


namespace {
class FormaCliente : public PruebaCatalogo {
protected:
    void SetUp() override
    {
        PruebaCatalogo::SetUp();
        // With the day first, the 02/03/2015 typed in a test means 2 March 2015, the same day the
        // seed stores as 2015-03-02.
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
        // Parents go in before children: company, catalogs, customers, then child rows. Several
        // values are there to be told apart: 2.125 needs a third decimal, V1 is a prefix of V10,
        // customer 5's address carries a query part, and 7 as the highest code makes 8 the next
        // suggestion.
        Datos(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1);"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('E01', 'CON', 'Contado', 0);"
            "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('E01', 'GEN', 'General');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E01', 'V1', 'Uno'), ('E01', 'V10', 'Diez');"
            "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE,"
            " TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION, PAGA_EN_CHEQUES, GENERO_PERSONA,"
            " ESTADO_CIVIL) VALUES ('E01', 100, 'N', 'S', 'L', 'I', 2.5, 'GEN', 'GTQ', 'CON', 'N', 'F', 'S');"
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, EMAIL_CLIENTE, FECHA_INICIO_RELACION,"
            " LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE,"
            " CODIGO_MONEDA, CODIGO_CONDICION, PAGA_EN_CHEQUES)"
            " VALUES ('E01', 5, 'Persona', 'p@x.com?cc=z@z', '2020-01-01', 0, 'N', 'S', 'L', 'I', 2.125, 'GEN', 'GTQ', 'CON', 'N'),"
            "        ('E01', 6, 'Empresa', 'e@x.com', '2020-01-01', 0, 'N', 'S', 'L', 'E', 0, 'GEN', 'GTQ', 'CON', 'N'),"
            "        ('E01', 7, 'Sin correo', NULL, '2020-01-01', 0, 'N', 'S', 'L', 'G', 0, 'GEN', 'GTQ', 'CON', 'N');"
            "INSERT INTO GN_CLIENTE_PERSONA (CODIGO_EMPRESA, CODIGO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL) VALUES ('E01', 5, 'M', 'C');"
            "INSERT INTO GN_CLIENTE_FECHA VALUES ('E01', 5, '2015-03-02', 'H', 'Hijo');"
            "INSERT INTO GN_CLIENTE_EMPRESA (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO)"
            " VALUES ('E01', 6, 1, 'Ana'), ('E01', 6, 2, 'Beto');"
            "INSERT INTO GN_CLIENTE_DESCUENTO VALUES ('E01', 5, 'T5', 'B', NULL, NULL, 5, 'A'), ('E01', 7, 'AJENA', 'B', NULL, NULL, 1, 'A');"));
    }

    // Types into a cell as the user would.
    static void Escribe(Grid* g, int col, int fila, const QString& texto)
    {
        // Columns and rows count from 1 here and from 0 in the model, so column 3, row 2 is
        // index(1, 2). The grid grows first so that a new row has an index to write to.
        if (g->filas() < fila)
            g->ponFilas(fila);
        // A failed ASSERT leaves only this helper, not the test that called it; the text names the
        // grid and cell so the failure can still be placed.
        ASSERT_TRUE(g->model()->setData(g->model()->index(fila - 1, col - 1), texto, Qt::EditRole))
            << g->objectName().toStdString() << " " << col << "," << fila << " " << texto.toStdString();
    }
    // Loads the customer whose code stands in the first list column. What the form does with the
    // row depends on the mode, so Opciones_click has to come before this call.
    static void Muestra(selCLIENTE& f, const QString& codigo)
    {
        for (int i = 1; i <= f.lista()->cuenta(); ++i)
            if (f.lista()->texto(i, 1).trimmed() == codigo) {
                // Selecting the row is followed by the click handler, called directly because no
                // real mouse click takes place.
                f.lista()->selecciona(i);
                f.Registros_ItemClick();
                return;
            }
        FAIL() << "no row " << codigo.toStdString();
    }
    // Every row of the customer in the eight child tables, counted.
    static QString Filas(int cliente)
    {
        // The places are, in order: notes, tax numbers, payment days, sellers, dates, person,
        // contacts, devices. Customer 5 as seeded gives "0,0,0,0,1,1,0,1". A count is never null,
        // so concat_ws, which skips nulls, still returns eight places. The filter is by customer
        // code alone, which is enough while the fixture has a single company.
        return Valor(QStringLiteral(
                         "SELECT concat_ws(',', (SELECT count(*) FROM GN_CLIENTE_OBS WHERE CODIGO_CLIENTE = %1),"
                         " (SELECT count(*) FROM GN_CLIENTE_NIT WHERE CODIGO_CLIENTE = %1),"
                         " (SELECT count(*) FROM GN_CLIENTE_DIA_PAGO WHERE CODIGO_CLIENTE = %1),"
                         " (SELECT count(*) FROM GN_CLIENTE_VENDEDOR WHERE CODIGO_CLIENTE = %1),"
                         " (SELECT count(*) FROM GN_CLIENTE_FECHA WHERE CODIGO_CLIENTE = %1),"
                         " (SELECT count(*) FROM GN_CLIENTE_PERSONA WHERE CODIGO_CLIENTE = %1),"
                         " (SELECT count(*) FROM GN_CLIENTE_EMPRESA WHERE CODIGO_CLIENTE = %1),"
                         " (SELECT count(*) FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_CLIENTE = %1))")
                         .arg(cliente));
    }
    // Pending events are processed after show, so whatever the form leaves to the event loop is
    // done before a test reads it.
    static void Abre(selCLIENTE& f)
    {
        f.show();
        QApplication::processEvents();
    }
};
} // namespace

// Takes one customer through adding, reading back, a change of type and deletion, comparing
// Filas(8) after each step that writes.
TEST_F(FormaCliente, UnaPersonaNuevaDeAltaHastaBaja)
{
    selCLIENTE f;
    Abre(f);
    EXPECT_EQ(f.lista()->cuenta(), 3);
    f.Opciones_click(QStringLiteral("Agregar"));
    // The suggested code and the company's defaults.
    EXPECT_EQ(f.texto(QStringLiteral("CODIGO_CLIENTE")), QStringLiteral("8"));
    EXPECT_EQ(f.campos()->valor(QStringLiteral("CODIGO_CLASE")), QStringLiteral("GEN"));
    EXPECT_EQ(f.campos()->valor(QStringLiteral("TIPO_CLIENTE")), QStringLiteral("I"));
    EXPECT_EQ(f.campos()->valor(QStringLiteral("GENERO_PERSONA")), QStringLiteral("F"));
    f.ponTexto(QStringLiteral("NOMBRE_CLIENTE"), QStringLiteral("Ana O Pérez"));
    // The slashes must come back unchanged: this is an address, not a date.
    f.ponTexto(QStringLiteral("DIRECCION_CLIENTE"), QStringLiteral("Av. 5/6/7"));
    Escribe(f.nits(), 1, 1, QStringLiteral("123-K"));
    // Other cells use "code: description", but this one is free text. The whole "Caja: 12" has to
    // be stored, not just the part before the colon.
    Escribe(f.nits(), 2, 1, QStringLiteral("Caja: 12"));
    Escribe(f.dias(), 1, 1, QStringLiteral("1: Lunes"));
    Escribe(f.vendedores(), 1, 1, QStringLiteral("V1: Uno"));
    Escribe(f.fechas(), 1, 1, QStringLiteral("02/03/2015"));
    Escribe(f.fechas(), 2, 1, QStringLiteral("H: Cumpleaños hijo"));
    f.observacion()->setHtml(QStringLiteral("<b>Buen cliente</b>"));
    // In the card layout column 1 is the code, column 2 the discount and column 3 the state.
    Escribe(f.dispositivos(), 1, 1, QStringLiteral("T-8"));
    Escribe(f.dispositivos(), 2, 1, QStringLiteral("5"));
    Escribe(f.dispositivos(), 3, 1, QStringLiteral("A: Activo"));
    f.Aceptar();
    // A clean save shows no message at all; if one appears, its text is printed with the failure.
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_CLIENTE || '|' || DIRECCION_CLIENTE || '|' || TIPO_CLIENTE || '|' || DESCUENTO_CLIENTE"
                                   " FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 8")),
              QStringLiteral("Ana O Pérez|Av. 5/6/7|I|2.500"));
    // One row in each child table except contacts, which belong to type E. The person row is there
    // with nothing typed for it, from the default gender and civil state.
    EXPECT_EQ(Filas(8), QStringLiteral("1,1,1,1,1,1,0,1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_FACTURA FROM GN_CLIENTE_NIT WHERE CODIGO_CLIENTE = 8")), QStringLiteral("Caja: 12"));
    // The rich text editor writes bold as a font-weight style instead of keeping the b tag, so the
    // style is what can be searched for.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT OBSERVACION_CLIENTE FROM GN_CLIENTE_OBS WHERE CODIGO_CLIENTE = 8")).contains(QLatin1String("font-weight")));
    // Still adding, with the next code.
    EXPECT_EQ(f.texto(QStringLiteral("CODIGO_CLIENTE")), QStringLiteral("9"));

    // Read back, then made a private company (Sí) with two contacts.
    f.Opciones_click(QStringLiteral("Consultar"));
    Muestra(f, QStringLiteral("8"));
    EXPECT_EQ(f.nits()->texto(2, 1), QStringLiteral("Caja: 12"));
    EXPECT_EQ(f.vendedores()->texto(1, 1), QStringLiteral("V1: Uno"));
    EXPECT_EQ(f.descuentoDispositivo()->text(), QStringLiteral("5.000"));
    // 7.500 is the customer's own 2.5 plus the 5 of its active device.
    EXPECT_EQ(f.maximoDescuento()->text(), QStringLiteral("7.500"));
    f.Opciones_click(QStringLiteral("Modificar"));
    // The answer has to be queued before Tipo_cambiado, which asks during the call.
    guion().confirmaciones = {RESPUESTA_SI};
    f.campos()->ponValor(QStringLiteral("TIPO_CLIENTE"), QStringLiteral("E"));
    f.Tipo_cambiado();
    // The date and the person row go as soon as the question is answered, before Aceptar: places
    // five and six drop from 1 to 0 and the others stay.
    EXPECT_EQ(Filas(8), QStringLiteral("1,1,1,1,0,0,0,1"));
    // The tabs follow the new type at once, which opens the contacts grid for the next step.
    EXPECT_TRUE(f.pestanas()->isTabEnabled(selCLIENTE::EMPRESA));
    EXPECT_FALSE(f.pestanas()->isTabEnabled(selCLIENTE::PERSONA));
    Escribe(f.contactos(), 1, 1, QStringLiteral("Carlos"));
    Escribe(f.contactos(), 1, 2, QStringLiteral("Dora"));
    f.Aceptar();
    // Only the seventh place moves, from 0 to 2, one for each contact typed.
    EXPECT_EQ(Filas(8), QStringLiteral("1,1,1,1,0,0,2,1"));

    // Deleted: nothing of it is left.
    f.Opciones_click(QStringLiteral("Eliminar"));
    Muestra(f, QStringLiteral("8"));
    f.Aceptar();
    // The customer row and the eight child tables are checked apart, since a count on one says
    // nothing about rows left in the other.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 8")), QStringLiteral("0"));
    EXPECT_EQ(Filas(8), QStringLiteral("0,0,0,0,0,0,0,0"));
}

// Tries the type change refused, accepted, without a question, and while adding. The first three
// run in Modificar, where an accepted change deletes stored rows immediately.
TEST_F(FormaCliente, CambiosDeTipo)
{
    selCLIENTE f;
    Abre(f);
    // I with dates to E answered No: nothing goes, the type comes back.
    f.Opciones_click(QStringLiteral("Modificar"));
    Muestra(f, QStringLiteral("5"));
    // Fields come from the stored row, not from the list's two decimals.
    EXPECT_EQ(f.texto(QStringLiteral("DESCUENTO_CLIENTE")), QStringLiteral("2.125"));
    guion().confirmaciones = {RESPUESTA_NO};
    f.campos()->ponValor(QStringLiteral("TIPO_CLIENTE"), QStringLiteral("E"));
    f.Tipo_cambiado();
    EXPECT_EQ(f.campos()->valor(QStringLiteral("TIPO_CLIENTE")), QStringLiteral("I"));
    EXPECT_EQ(Filas(5), QStringLiteral("0,0,0,0,1,1,0,1"));
    // E with contacts to I answered Sí: the contacts go at once.
    Muestra(f, QStringLiteral("6"));
    guion().confirmaciones = {RESPUESTA_SI};
    f.campos()->ponValor(QStringLiteral("TIPO_CLIENTE"), QStringLiteral("I"));
    f.Tipo_cambiado();
    // Customer 6 had nothing but its two contacts. The person place is 0 too, because no Aceptar
    // has followed the change to I.
    EXPECT_EQ(Filas(6), QStringLiteral("0,0,0,0,0,0,0,0"));
    // E to G keeps the contacts and asks nothing.
    Datos(QStringLiteral("INSERT INTO GN_CLIENTE_EMPRESA (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO) VALUES ('E01', 7, 1, 'X')"));
    Muestra(f, QStringLiteral("7"));
    guion().limpia();
    // Customer 7 is stored as G, so the step taken here is G to E. It has no dates or person row
    // to lose, and its contact and device are both still counted.
    f.campos()->ponValor(QStringLiteral("TIPO_CLIENTE"), QStringLiteral("E"));
    f.Tipo_cambiado();
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_EQ(Filas(7), QStringLiteral("0,0,0,0,0,0,1,1"));
    // Adding over a model row touches nothing stored.
    f.Opciones_click(QStringLiteral("Agregar"));
    Muestra(f, QStringLiteral("5"));
    // Clears the questions recorded so far; otherwise the check for no messages could fail because
    // of an earlier step.
    guion().limpia();
    f.campos()->ponValor(QStringLiteral("TIPO_CLIENTE"), QStringLiteral("E"));
    f.Tipo_cambiado();
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_EQ(Filas(5), QStringLiteral("0,0,0,0,1,1,0,1"));
    // The grid is empty although customer 5 has a stored date: the model's dates are not passed on
    // to the customer being added.
    EXPECT_EQ(f.fechas()->texto(1, 1), QString());
}

// Changes the device kind with unsaved rows in the grid, first answering Cancelar and then Sí, and
// then tries to save a code that belongs to another customer.
TEST_F(FormaCliente, ClaseDeDispositivo)
{
    selCLIENTE f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Modificar"));
    Muestra(f, QStringLiteral("5"));
    EXPECT_EQ(f.dispositivos()->texto(1, 1), QStringLiteral("T5"));
    // Row 1 holds the stored T5, so the new card goes in row 2.
    Escribe(f.dispositivos(), 1, 2, QStringLiteral("T6"));
    Escribe(f.dispositivos(), 2, 2, QStringLiteral("9"));
    Escribe(f.dispositivos(), 3, 2, QStringLiteral("A: Activo"));
    // Cancelar: the kind, the grid and its changes stay.
    guion().confirmaciones = {RESPUESTA_CANCELAR};
    f.tipoDispositivo()->setCurrentIndex(1);
    f.Dispositivo_cambiado();
    // The combo had already moved to index 1; Cancelar takes it back to the kind starting with B
    // and leaves T6 unsaved in the grid.
    EXPECT_EQ(f.tipoDispositivo()->currentText().left(1), QStringLiteral("B"));
    EXPECT_EQ(f.dispositivos()->texto(1, 2), QStringLiteral("T6"));
    // Sí: saved at once, in Modificar; the panel follows the highest active one.
    guion().confirmaciones = {RESPUESTA_SI};
    f.tipoDispositivo()->setCurrentIndex(1);
    f.Dispositivo_cambiado();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCUENTO_CLIENTE FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_DESCUENTO = 'T6'")),
              QStringLiteral("9.000"));
    // T5 gives 5 and T6 gives 9, both active, so the panel moves to 9.000.
    EXPECT_EQ(f.descuentoDispositivo()->text(), QStringLiteral("9.000"));
    // The object name tells which layout the grid has: DISPOSITIVOS for cards, HUELLAS for
    // fingerprints.
    EXPECT_EQ(f.dispositivos()->objectName(), QStringLiteral("HUELLAS"));
    // Another customer's code is refused, never moved.
    Escribe(f.dispositivos(), 1, 1, QStringLiteral("D: Derecha"));
    Escribe(f.dispositivos(), 2, 1, QStringLiteral("I: Indice"));
    Escribe(f.dispositivos(), 3, 1, QStringLiteral("AJENA"));
    Escribe(f.dispositivos(), 4, 1, QStringLiteral("1"));
    Escribe(f.dispositivos(), 5, 1, QStringLiteral("A: Activo"));
    guion().limpia();
    f.Aceptar();
    EXPECT_TRUE(guion().textos().contains(QStringLiteral("Ya existe un registro con el identificador que desea agregar")))
        << guion().textos().join(QLatin1Char('\n')).toStdString();
    // AJENA was seeded for customer 7 and must still be there after customer 5 tried to save the
    // same code.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_CLIENTE FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_DESCUENTO = 'AJENA'")),
              QStringLiteral("7"));
}

// Checks which addresses reach the system's opener, as recorded in documentosAbiertos, for the web
// page, one customer's mail and a mailing to several.
TEST_F(FormaCliente, PaginaYCorreos)
{
    selCLIENTE f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Modificar"));
    Muestra(f, QStringLiteral("5"));
    // An empty abierto means the page must be refused with the invalid page message and nothing
    // opened.
    struct Caso {
        QString pagina, abierto;
    };
    for (const Caso& c : QList<Caso>{{QStringLiteral("www.x.com.gt"), QStringLiteral("http://www.x.com.gt")},
                                     {QStringLiteral("javascript:alert(1)"), QString()},
                                     {QString(), QString()}}) {
        guion().limpia();
        f.ponTexto(QStringLiteral("WEBSITE_CLIENTE"), c.pagina);
        f.Pagina();
        // The whole list is compared, so a second opening or a wrong one also fails.
        EXPECT_EQ(guion().documentosAbiertos, c.abierto.isEmpty() ? QStringList() : QStringList{c.abierto}) << c.pagina.toStdString();
        if (c.abierto.isEmpty())
            EXPECT_TRUE(guion().textos().contains(Mensaje_pagina_invalida()));
    }
    // The customer's own address, its "?" encoded.
    guion().limpia();
    f.Correo_cliente();
    // In a mailto link a bare "?" starts the header fields, and "cc=z@z" would add a recipient. As
    // %3F and %3D they remain part of the address.
    EXPECT_EQ(guion().documentosAbiertos, QStringList{QStringLiteral("mailto:p@x.com%3Fcc%3Dz@z")});
    // Two marked customers with an address and one without.
    guion().limpia();
    // List rows count from 1 and marks from 0, hence i - 1. All three customers are marked,
    // including 7, whose address is null.
    for (int i = 1; i <= f.lista()->cuenta(); ++i)
        f.lista()->modelo()->ponMarca(i - 1, true);
    guion().confirmaciones = {RESPUESTA_SI};
    f.Multiples_correos();
    // The addresses share one link, joined by a comma in list order, and the customer left out is
    // named in a message.
    EXPECT_EQ(guion().documentosAbiertos, QStringList{QStringLiteral("mailto:p@x.com%3Fcc%3Dz@z,e@x.com")});
    EXPECT_TRUE(guion().textos().join(QLatin1Char('|')).contains(QLatin1String("Sin correo")))
        << guion().textos().join(QLatin1Char('|')).toStdString();
}

// 2147483647 is the largest signed 32-bit integer, so there is no next code to suggest. The row is
// inserted before the form is built, so the form finds it when Agregar looks for a code.
TEST_F(FormaCliente, CodigoSugeridoAgotado)
{
    Datos(QStringLiteral("INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION,"
                         " LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE,"
                         " CODIGO_MONEDA, CODIGO_CONDICION, PAGA_EN_CHEQUES)"
                         " VALUES ('E01', 2147483647, 'Último', '2020-01-01', 0, 'N', 'S', 'L', 'G', 'GEN', 'GTQ', 'CON', 'N')"));
    selCLIENTE f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_TRUE(guion().textos().contains(Mensaje_codigo_agotado()));
    EXPECT_EQ(f.texto(QStringLiteral("CODIGO_CLIENTE")), QString());
    EXPECT_EQ(Etiqueta_forma(&f), QStringLiteral("*"));
    // From then on the code is the user's: no second message.
    guion().limpia();
    // Limpiar empties the form for another customer, which would be the moment to suggest a code
    // again; sinSugerencia stays true and keeps it quiet.
    f.Limpiar();
    EXPECT_TRUE(guion().mostrados.isEmpty());
    EXPECT_TRUE(f.sinSugerencia());
}

// While adding, a change of kind can only hold the devices in the form, because their customer is
// not stored yet. The test goes to fingerprints and back before the save.
TEST_F(FormaCliente, ClaseDeDispositivoAlAgregar)
{
    selCLIENTE f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Agregar"));
    // A model customer's devices are not offered to the new one.
    Muestra(f, QStringLiteral("5"));
    EXPECT_EQ(f.dispositivos()->texto(1, 1), QString());
    // Written after the model is loaded, so the new customer's code is 8 whatever the model row
    // put in the field.
    f.ponTexto(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("8"));
    Escribe(f.dispositivos(), 1, 1, QStringLiteral("T8"));
    Escribe(f.dispositivos(), 2, 1, QStringLiteral("4"));
    // A card without its state: Sí shows the missing cell and keeps the card layout.
    guion().confirmaciones = {RESPUESTA_SI};
    f.tipoDispositivo()->setCurrentIndex(1);
    f.Dispositivo_cambiado();
    // Rows are checked before the layout changes: Sí with an incomplete card stops the change, and
    // the user can complete the cell where it is.
    EXPECT_TRUE(guion().textos().contains(QStringLiteral("No puede dejar de ingresar valor en: ESTADO")));
    EXPECT_EQ(f.dispositivos()->objectName(), QStringLiteral("DISPOSITIVOS"));
    Escribe(f.dispositivos(), 3, 1, QStringLiteral("A: Activo"));
    // Sí keeps the cards for Aceptar: nothing is stored for a customer that does not exist yet.
    guion().confirmaciones = {RESPUESTA_SI};
    f.tipoDispositivo()->setCurrentIndex(1);
    f.Dispositivo_cambiado();
    EXPECT_EQ(f.dispositivos()->objectName(), QStringLiteral("HUELLAS"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_DESCUENTO = 'T8'")), QStringLiteral("0"));
    // No drops the fingerprint typed since.
    Escribe(f.dispositivos(), 3, 1, QStringLiteral("H8"));
    guion().confirmaciones = {RESPUESTA_NO};
    f.tipoDispositivo()->setCurrentIndex(0);
    f.Dispositivo_cambiado();
    // T8 reappears from what the form kept, since the database has no such row yet.
    EXPECT_EQ(f.dispositivos()->texto(1, 1), QStringLiteral("T8"));
    f.ponTexto(QStringLiteral("NOMBRE_CLIENTE"), QStringLiteral("Nuevo"));
    guion().limpia();
    f.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // string_agg lists every code of the customer, so the exact "T8" also proves that the dropped
    // H8 was not saved.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(CODIGO_DESCUENTO, ',') FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_CLIENTE = 8")),
              QStringLiteral("T8"));
    // The model keeps its own.
    EXPECT_EQ(Filas(5), QStringLiteral("0,0,0,0,1,1,0,1"));
}

} // namespace prueba_selCLIENTE
