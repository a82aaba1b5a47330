/*
 * Tests the customer data functions directly, without opening a form: saving by mode, reading and
 * deleting child rows, suggesting codes, computing discounts, storing defaults per company and
 * building web and mail addresses. SetUp seeds two companies and customer 7; Nuevo() builds
 * customer 8 in memory, Graba_cliente writes it, and Hijos() flattens its child rows into one
 * string for comparison. A refused save reports its place through FalloCliente and its text
 * through guion(), so the failure tests look at both. The address test at the end is a plain TEST
 * that needs neither fixture nor database.
 */
#include <gtest/gtest.h>

#include "Datos_cliente.h"
#include "Derechos_prueba.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Impresion_prueba.h"

namespace prueba_Datos_cliente {


namespace {
class DatosClientePrueba : public PruebaForma {
protected:
    void SetUp() override
    {
        // Names PruebaBD explicitly, so a SetUp override in any class between it and this fixture
        // is not run.
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // The TRUNCATE with CASCADE also empties the tables that reference GN_EMPRESA, so the
        // fixed keys below cannot collide with earlier rows. Several rows exist for one check
        // each: VIE is an inactive class, USD belongs only to E02, V1 is a prefix of V10, V9 is
        // inactive, and the discount code AJENA is already taken by customer 7.
        Datos(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1'), ('E02', 'Otra', '2');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E02', 'USD', 'Dólar', '$', 1);"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('E01', 'CON', 'Contado', 0);"
            "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE, ESTADO_CLASE)"
            " VALUES ('E01', 'GEN', 'General', 'A'), ('E01', 'VIE', 'Vieja', 'I'), ('E02', 'MAY', 'Mayoreo', 'A');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, ESTADO_VENDEDOR)"
            " VALUES ('E01', 'V1', 'Uno', 'A'), ('E01', 'V10', 'Diez', 'A'), ('E01', 'V9', 'Nueve', 'I');"
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION,"
            " LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE,"
            " CODIGO_MONEDA, CODIGO_CONDICION, PAGA_EN_CHEQUES)"
            " VALUES ('E01', 7, 'Otro cliente', '2020-01-01', 0, 'N', 'S', 'L', 'E', 'GEN', 'GTQ', 'CON', 'N');"
            "INSERT INTO GN_CLIENTE_DESCUENTO VALUES ('E01', 7, 'AJENA', 'B', NULL, NULL, 1, 'A');"));
        // Typed dates are read with this pattern: 02/03/2015 in Nuevo() is 2 March and comes back
        // as 2015-03-02. It has to be set before a test saves.
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
    }

    // Builds customer 8 in memory only; nothing is stored until a test saves it. It carries both
    // personal data and a contact whatever the type, which lets the tests see which of them a save
    // writes.
    static DatosCliente Nuevo(const QString& tipo = QStringLiteral("I"))
    {
        DatosCliente d;
        Cliente& c = d.cliente;
        c.empresa = QStringLiteral("E01");
        c.codigo = QStringLiteral("8");
        c.nombre = QStringLiteral("Ana Pérez");
        c.direccion = QStringLiteral("Av. 5/6/7");
        c.inicioRelacion = QDate(2024, 3, 1);
        // The thousands separator is part of the input: the save must read this as 1500, not
        // refuse it or stop at the comma.
        c.limiteCredito = QStringLiteral("1,500.00");
        c.exento = QStringLiteral("N");
        c.ivaEnPrecio = QStringLiteral("S");
        c.ubicacion = QStringLiteral("L");
        c.tipo = tipo;
        c.descuento = QStringLiteral("2.125");
        c.clase = QStringLiteral("GEN");
        c.moneda = QStringLiteral("GTQ");
        c.condicion = QStringLiteral("CON");
        c.pagaCheques = QStringLiteral("N");
        c.estado = QStringLiteral("A");
        d.observacion = QStringLiteral("<p><b>Cliente d'oro</b></p>");
        // The last number of each row here and in the lists below is its row in the grid, the one
        // a failure reports in fila. It is independent of the position in the list.
        d.nits = {{QStringLiteral("123-K"), QStringLiteral("Caja: 12"), QString(), 1}};
        d.dias = {{QStringLiteral("1"), QStringLiteral("08:00"), QString(), 1}};
        // The same seller twice is accepted and stored once, unlike a repeated N.I.T., day or
        // date, which makes the save fail.
        d.vendedores = {{QStringLiteral("V1"), 1}, {QStringLiteral("V1"), 2}};
        d.fechas = {{QStringLiteral("02/03/2015"), QStringLiteral("H"), QStringLiteral("Cumple: Sofía"), 1}};
        // The null second date must be stored as no date and read back as an invalid QDate.
        d.persona = {QStringLiteral("F"), QStringLiteral("C"), QDate(1990, 5, 4), QDate(), QStringLiteral("Luis")};
        d.contactos = {{QStringLiteral("Carlos"), QString(), QString(), QStringLiteral("c@x.com"), QString(), 1}};
        // One card (B) and one fingerprint (H). The card leaves hand and finger empty, while a
        // fingerprint needs both. The two carry row 1, so the row number alone does not identify a
        // device.
        d.dispositivos = {{QStringLiteral("B"), QStringLiteral("T-1"), QString(), QString(), QStringLiteral("5"), QStringLiteral("A"), 1},
                          {QStringLiteral("H"), QStringLiteral("H:9"), QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("3"),
                           QStringLiteral("P"), 1}};
        return d;
    }

    // Every child row of customer 8, in one line per table.
    static QString Hijos()
    {
        // string_agg gives NULL when a table has no rows, and concat_ws skips NULLs together with
        // their separator. An empty table therefore vanishes from the line instead of leaving a
        // gap, and a customer without children gives an empty string. The inner coalesce calls
        // mark missing values with a dash, because || with a NULL would drop the entry. Contacts
        // and devices are ordered since they can have several rows; without that, the comparison
        // would depend on the order the database returns.
        return Valor(QStringLiteral(
            "SELECT concat_ws(' | ',"
            " (SELECT string_agg(NIT_CLIENTE || '=' || coalesce(NOMBRE_FACTURA, '-'), ',') FROM GN_CLIENTE_NIT WHERE CODIGO_CLIENTE = 8),"
            " (SELECT string_agg(DIA_DE_PAGO || '=' || coalesce(HORA_INICIO, '-'), ',') FROM GN_CLIENTE_DIA_PAGO WHERE CODIGO_CLIENTE = 8),"
            " (SELECT string_agg(rtrim(CODIGO_VENDEDOR), ',') FROM GN_CLIENTE_VENDEDOR WHERE CODIGO_CLIENTE = 8),"
            " (SELECT string_agg(OBSERVACION_CLIENTE, ',') FROM GN_CLIENTE_OBS WHERE CODIGO_CLIENTE = 8),"
            " (SELECT string_agg(FECHA_ESPECIAL || '=' || MOTIVO_ESPECIAL, ',') FROM GN_CLIENTE_FECHA WHERE CODIGO_CLIENTE = 8),"
            " (SELECT string_agg(GENERO_PERSONA || coalesce(NOMBRE_ESPOSO, '-'), ',') FROM GN_CLIENTE_PERSONA WHERE CODIGO_CLIENTE = 8),"
            " (SELECT string_agg(SEC_CONTACTO || '=' || NOMBRE_CONTACTO, ',' ORDER BY SEC_CONTACTO) FROM GN_CLIENTE_EMPRESA WHERE CODIGO_CLIENTE = 8),"
            " (SELECT string_agg(CODIGO_DESCUENTO || '=' || TIPO_DISPOSITIVO || coalesce(MANO_HUELLA, '-') || DESCUENTO_CLIENTE,"
            "   ',' ORDER BY CODIGO_DESCUENTO) FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_CLIENTE = 8))"));
    }
};
} // namespace

TEST_F(DatosClientePrueba, GrabaPorModoLasOchoTablas)
{
    // The same object goes through add, modify and delete, so each step relies on the rows left by
    // the one before.
    DatosCliente d = Nuevo();
    ASSERT_TRUE(Graba_cliente(d, MODO_AGREGAR).ok());
    // Shows the conversions on the way in: 1,500.00 is stored as 1500.0000, the three decimals of
    // 2.125 survive, and the slashes in the address are kept.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DIRECCION_CLIENTE || '|' || LIMITE_CREDITO_CLIENTE || '|' || DESCUENTO_CLIENTE"
                                   " || '|' || FECHA_INICIO_RELACION::date FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 8")),
              QStringLiteral("Av. 5/6/7|1500.0000|2.125|2024-03-01"));
    // The person's rows are written; the contacts of another kind are not.
    EXPECT_EQ(Hijos(), QStringLiteral("123-K=Caja: 12 | 1=08:00 | V1 | <p><b>Cliente d'oro</b></p> | 2015-03-02=Cumple: Sofía"
                                      " | FLuis | H:9=HD3.000,T-1=B-5.000"));

    // Changing the type to E makes the save write contact Carlos, yet the person row already
    // stored remains. The emptied remark loses its row. Card T-1 goes from 5 to 7.5, and
    // fingerprint H:9 stays although it is no longer in the list: a save adds or updates devices
    // but does not delete the ones left out.
    d.cliente.tipo = QStringLiteral("E");
    d.nits.first().nombre = QStringLiteral("Otro");
    d.observacion.clear();
    d.dispositivos = {{QStringLiteral("B"), QStringLiteral("T-1"), QString(), QString(), QStringLiteral("7.5"), QStringLiteral("A"), 1}};
    ASSERT_TRUE(Graba_cliente(d, MODO_MODIFICAR).ok());
    EXPECT_EQ(Hijos(), QStringLiteral("123-K=Otro | 1=08:00 | V1 | 2015-03-02=Cumple: Sofía | FLuis | 1=Carlos"
                                      " | H:9=HD3.000,T-1=B-7.500"));

    // Deleting has to take the rows of all the child tables along, including the person row and
    // H:9, which the modified object no longer matches.
    ASSERT_TRUE(Graba_cliente(d, MODO_ELIMINAR).ok());
    EXPECT_EQ(Hijos(), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 8")), QStringLiteral("0"));
    // This count has no customer filter, so the 1 is the AJENA row of customer 7, which the delete
    // must not touch.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_DESCUENTO")), QStringLiteral("1"));   // the other's
}

TEST_F(DatosClientePrueba, UnaFilaMalaNoDejaNada)
{
    // One way of spoiling a valid customer, with the grid and message expected for it. An empty
    // message means the text is not checked, as in the case that the database itself refuses.
    struct Caso {
        const char* nombre;
        std::function<void(DatosCliente&)> cambio;
        GridCliente grid;
        QString mensaje;
    };
    // Each case changes a single thing, so the reported grid can only come from that change.
    // GridCliente::Campo stands for faults in the customer's own fields rather than in a grid. USD
    // exists, but only in E02, so the lookup must be limited to the customer's company.
    const QList<Caso> casos = {
        {"hora fuera de rango (la base la rechaza)", [](DatosCliente& d) { d.dias.first().inicio = QStringLiteral("25:00"); },
         GridCliente::Dias, QString()},
        {"código de otro cliente", [](DatosCliente& d) { d.dispositivos.first().codigo = QStringLiteral("AJENA"); },
         GridCliente::Dispositivos, QStringLiteral("Ya existe un registro con el identificador que desea agregar")},
        {"huella sin dedo", [](DatosCliente& d) { d.dispositivos[1].dedo.clear(); }, GridCliente::Dispositivos,
         QStringLiteral("No puede dejar de ingresar valor en: DEDO")},
        {"fecha sin evento", [](DatosCliente& d) { d.fechas.first().evento.clear(); }, GridCliente::Fechas,
         QStringLiteral("No puede dejar de ingresar valor en: EVENTO")},
        {"contacto sin nombre", [](DatosCliente& d) {
             d.cliente.tipo = QStringLiteral("G");
             // The row has other data but no name, so it is not a blank row that could be skipped.
             d.contactos << Contacto{QString(), QStringLiteral("555"), QString(), QString(), QString(), 3};
         }, GridCliente::Contactos, QStringLiteral("No puede dejar de ingresar valor en: NOMBRE")},
        {"N.I.T. repetido", [](DatosCliente& d) { d.nits << NitCliente{QStringLiteral("123-K"), QString(), QString(), 4}; },
         GridCliente::Nits, QStringLiteral("Valor repetido en N.I.T.: 123-K")},
        {"día repetido", [](DatosCliente& d) { d.dias << DiaPago{QStringLiteral("1"), QString(), QString(), 2}; },
         GridCliente::Dias, QStringLiteral("Valor repetido en Día de pago: 1")},
        {"fecha repetida en otra forma", [](DatosCliente& d) {
             // Under the session's pattern this is the same day as 02/03/2015. Repeats are found
             // by comparing dates, not typed text, while the message quotes the text as it was
             // typed.
             d.fechas << FechaEspecial{QStringLiteral("2/3/2015"), QStringLiteral("O"), QString(), 2};
         }, GridCliente::Fechas, QStringLiteral("Valor repetido en Fecha: 2/3/2015")},
        {"dispositivo repetido entre clases", [](DatosCliente& d) { d.dispositivos[1].codigo = QStringLiteral("T-1"); },
         GridCliente::Dispositivos, QStringLiteral("Valor repetido en Huella: T-1")},
        {"clase que no existe", [](DatosCliente& d) { d.cliente.clase = QStringLiteral("XX"); }, GridCliente::Campo,
         QStringLiteral("No existe Clase de cliente: XX")},
        {"moneda de otra empresa", [](DatosCliente& d) { d.cliente.moneda = QStringLiteral("USD"); }, GridCliente::Campo,
         QStringLiteral("No existe Moneda: USD")},
        {"condición que no existe", [](DatosCliente& d) { d.cliente.condicion = QStringLiteral("ZZ"); }, GridCliente::Campo,
         QStringLiteral("No existe Condición de pago: ZZ")},
        {"nivel de precio que no existe", [](DatosCliente& d) { d.cliente.nivelPrecio = QStringLiteral("ZZ"); },
         GridCliente::Campo, QStringLiteral("No existe Nivel de precio: ZZ")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Without this, a message left by an earlier case could satisfy the check below.
        guion().limpia();
        // A fresh customer for each case keeps the changes from piling up.
        DatosCliente d = Nuevo();
        caso.cambio(d);
        const FalloCliente f = Graba_cliente(d, MODO_AGREGAR);
        EXPECT_EQ(f.grid, caso.grid);
        if (!caso.mensaje.isEmpty())
            EXPECT_TRUE(guion().textos().contains(caso.mensaje)) << guion().textos().join(QLatin1Char('\n')).toStdString();
        // No part of the customer may remain. The hour 25:00 is refused only by the database, so
        // anything already written in that save has to be undone.
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 8")), QStringLiteral("0"));
        EXPECT_EQ(Hijos(), QString());
    }
    // The repeated key points at the second row; an inactive class is accepted.
    DatosCliente d = Nuevo();
    d.nits << NitCliente{QStringLiteral("123-K"), QString(), QString(), 4};
    // The repeated N.I.T. is the second item of the list, at index 1, but carries grid row 4; fila
    // must give the 4 so the right row can be pointed at.
    EXPECT_EQ(Graba_cliente(d, MODO_AGREGAR).fila, 4);
    d = Nuevo();
    // VIE exists in E01 with state I. The check asks for existence only, so a customer can keep a
    // class that was later deactivated.
    d.cliente.clase = QStringLiteral("VIE");
    EXPECT_TRUE(Graba_cliente(d, MODO_AGREGAR).ok());
}

TEST_F(DatosClientePrueba, ApostrofesYDosPuntos)
{
    DatosCliente d = Nuevo();
    d.cliente.nombre = QStringLiteral("O'Brien");
    // The apostrophe causes a warning, not a failure: the save succeeds and a space takes its
    // place.
    ASSERT_TRUE(Graba_cliente(d, MODO_AGREGAR).ok());
    // Plain texts lose the apostrophe after the warning; the remark keeps it; colons stay.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_CLIENTE FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 8")), QStringLiteral("O Brien"));
    EXPECT_EQ(Lee_observacion(QStringLiteral("E01"), QStringLiteral("8")), QStringLiteral("<p><b>Cliente d'oro</b></p>"));
    EXPECT_EQ(Lee_nits(QStringLiteral("E01"), QStringLiteral("8")).first().nombre, QStringLiteral("Caja: 12"));
    EXPECT_EQ(Lee_fechas(QStringLiteral("E01"), QStringLiteral("8")).first().motivo, QStringLiteral("Cumple: Sofía"));
    EXPECT_EQ(Lee_dispositivos(QStringLiteral("E01"), QStringLiteral("8"), QStringLiteral("H")).first().codigo, QStringLiteral("H:9"));
}

TEST_F(DatosClientePrueba, SugerenciaDeCodigo)
{
    // Input is the highest code in use; output is the next code, or an empty one with agotado set
    // when none is left.
    struct Caso {
        QString maximo, codigo;
        bool agotado;
    };
    // 2147483647 is the largest signed 32-bit integer. One below it still yields a code, the limit
    // itself yields none, and both an empty maximum and 0 start the numbering at 1.
    for (const Caso& c : QList<Caso>{{QString(), QStringLiteral("1"), false},
                                     {QStringLiteral("0"), QStringLiteral("1"), false},
                                     {QStringLiteral("2147483646"), QStringLiteral("2147483647"), false},
                                     {QStringLiteral("2147483647"), QString(), true}}) {
        const SugerenciaCodigo s = Sugiere_codigo(c.maximo);
        EXPECT_EQ(s.codigo, c.codigo) << c.maximo.toStdString();
        EXPECT_EQ(s.agotado, c.agotado) << c.maximo.toStdString();
    }
    EXPECT_EQ(Maximo_codigo_cliente(QStringLiteral("E01")), QStringLiteral("7"));
    // A company without customers gives 0 rather than an empty string, which Sugiere_codigo turns
    // into code 1.
    EXPECT_EQ(Maximo_codigo_cliente(QStringLiteral("E02")), QStringLiteral("0"));
}

TEST_F(DatosClientePrueba, Contactos)
{
    // Type E is needed for the contacts to be written.
    DatosCliente d = Nuevo(QStringLiteral("E"));
    // Rows 1 and 3 of the grid (row 2 blank) become contacts 1 and 2.
    d.contactos = {{QStringLiteral("A"), {}, {}, {}, {}, 1}, {QStringLiteral("C"), {}, {}, {}, {}, 3}};
    ASSERT_TRUE(Graba_cliente(d, MODO_AGREGAR).ok());
    // Grid rows 1, 3 and 4 are numbered again without gaps, so D becomes contact 3.
    d.contactos << Contacto{QStringLiteral("D"), {}, {}, {}, {}, 4};
    ASSERT_TRUE(Graba_cliente(d, MODO_MODIFICAR).ok());
    // Joins number and name, so one string shows both which contacts remain and how they are
    // numbered.
    auto lista = [] {
        return Valor(QStringLiteral("SELECT string_agg(SEC_CONTACTO || NOMBRE_CONTACTO, ',' ORDER BY SEC_CONTACTO)"
                                    " FROM GN_CLIENTE_EMPRESA WHERE CODIGO_CLIENTE = 8"));
    };
    EXPECT_EQ(lista(), QStringLiteral("1A,2C,3D"));
    // Deleting 2 of 3 moves 3 down, in one transaction.
    EXPECT_TRUE(Existe_contacto(QStringLiteral("E01"), QStringLiteral("8"), 2));
    // The last argument is the stored contact number, not the grid row: 2 is C, which sat in grid
    // row 3. D then moves from 3 to 2.
    ASSERT_TRUE(Elimina_contacto(QStringLiteral("E01"), QStringLiteral("8"), 2));
    EXPECT_EQ(lista(), QStringLiteral("1A,2D"));
    // The last row blanked in the grid: the save leaves no stale contact 2.
    d.contactos = {{QStringLiteral("A"), {}, {}, {}, {}, 1}};
    // For contacts the list is the complete set, so a save removes the ones missing from it.
    // Devices behave differently and stay until deleted.
    ASSERT_TRUE(Graba_cliente(d, MODO_MODIFICAR).ok());
    EXPECT_EQ(lista(), QStringLiteral("1A"));
    EXPECT_TRUE(Tiene_contactos(QStringLiteral("E01"), QStringLiteral("8")));
    ASSERT_TRUE(Elimina_contactos(QStringLiteral("E01"), QStringLiteral("8")));
    EXPECT_EQ(lista(), QString());
}

TEST_F(DatosClientePrueba, DatosDePersonaSeBorranJuntos)
{
    ASSERT_TRUE(Graba_cliente(Nuevo(), MODO_AGREGAR).ok());
    EXPECT_TRUE(Tiene_datos_persona(QStringLiteral("E01"), QStringLiteral("8")));
    Persona p;
    // The return value tells whether a row was found; the data arrives through p.
    ASSERT_TRUE(Lee_persona(QStringLiteral("E01"), QStringLiteral("8"), p));
    EXPECT_EQ(p.nacimiento, QDate(1990, 5, 4));
    EXPECT_FALSE(p.aniversario.isValid());
    ASSERT_TRUE(Elimina_datos_persona(QStringLiteral("E01"), QStringLiteral("8")));
    EXPECT_FALSE(Tiene_datos_persona(QStringLiteral("E01"), QStringLiteral("8")));
    // A customer that does not exist counts as one without personal data, not as an error.
    EXPECT_FALSE(Tiene_datos_persona(QStringLiteral("E01"), QStringLiteral("99")));
}

TEST_F(DatosClientePrueba, PanelDeDescuentos)
{
    ASSERT_TRUE(Graba_cliente(Nuevo(), MODO_AGREGAR).ok());
    // Rows to store and the customer's general percentage, followed by the device figure and the
    // maximum expected from them.
    struct Caso {
        const char* dispositivos;   // rows of customer 8 (code, %, state)
        QString general, dispositivo, maximo;
    };
    // Only devices in state A count, and the highest one wins instead of their sum; the general
    // percentage is then added. First case: 5 + 2.5 = 7.500. Second: of 10 and 15 the larger is
    // taken, the 20 in state P is ignored, and 0 + 15 = 15.000. Third: no active device gives
    // 0.000, leaving 2.500.
    const QList<Caso> casos = {
        {"('T5', 5, 'A')", QStringLiteral("2.5"), QStringLiteral("5.000"), QStringLiteral("7.500")},
        {"('T10', 10, 'A'), ('T15', 15, 'A'), ('T20', 20, 'P')", QStringLiteral("0"), QStringLiteral("15.000"),
         QStringLiteral("15.000")},
        {"('T3', 3, 'P')", QStringLiteral("2.5"), QStringLiteral("0.000"), QStringLiteral("2.500")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dispositivos);
        // The delete also removes the two devices that came with Nuevo(), so each case sees only
        // its own rows. The case text is spliced in as the VALUES list, so it must be valid SQL
        // tuples of code, percentage and state.
        Datos(QStringLiteral("DELETE FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_CLIENTE = 8;"
                             "INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO,"
                             " DESCUENTO_CLIENTE, ESTADO_DESCUENTO) SELECT 'E01', 8, v.c, 'B', v.p, v.e FROM (VALUES ")
              + QString::fromLatin1(c.dispositivos) + QStringLiteral(") AS v(c, p, e)"));
        const QString dispositivo = Descuento_dispositivo(QStringLiteral("E01"), QStringLiteral("8"));
        EXPECT_EQ(dispositivo, c.dispositivo);
        const CifrasDescuento cifras = Cifras_descuento(c.general, dispositivo);
        EXPECT_EQ(cifras.dispositivo, c.dispositivo);
        EXPECT_EQ(cifras.maximo, c.maximo);
    }
    // An empty customer code, as for a customer not yet saved, gives zero in the same
    // three-decimal form.
    EXPECT_EQ(Descuento_dispositivo(QStringLiteral("E01"), QString()), QStringLiteral("0.000"));
}

TEST_F(DatosClientePrueba, DispositivosDeUnaClase)
{
    ASSERT_TRUE(Graba_cliente(Nuevo(), MODO_AGREGAR).ok());
    // Changing a stored card's % keeps its kind; a new fingerprint needs every cell.
    QList<Dispositivo> tarjetas = {{QStringLiteral("B"), QStringLiteral("T-1"), {}, {}, QStringLiteral("9"), QStringLiteral("P"), 1}};
    // Saves devices alone, without going through the rest of the customer.
    ASSERT_TRUE(Graba_dispositivos(QStringLiteral("E01"), QStringLiteral("8"), tarjetas).ok());
    // B9.000P is kind B unchanged, percentage from 5 to 9, and state from A to P.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_DISPOSITIVO || DESCUENTO_CLIENTE || ESTADO_DESCUENTO FROM GN_CLIENTE_DESCUENTO"
                                   " WHERE CODIGO_DESCUENTO = 'T-1'")),
              QStringLiteral("B9.000P"));
    // The hand is given and the finger is empty, the one blank cell in the row.
    QList<Dispositivo> huellas = {{QStringLiteral("H"), QStringLiteral("H2"), QStringLiteral("I"), QString(), QStringLiteral("1"),
                                   QStringLiteral("A"), 2}};
    const FalloCliente f = Graba_dispositivos(QStringLiteral("E01"), QStringLiteral("8"), huellas);
    // The row is again the grid number 2, though this is the first item of the list; the column
    // points at the empty finger cell.
    EXPECT_EQ(f.fila, 2);
    EXPECT_EQ(f.columna, 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_DESCUENTO = 'H2'")), QStringLiteral("0"));
    // Only H:9 from the first save remains: the refused H2 was not stored, and the failed call did
    // not disturb existing fingerprints.
    EXPECT_EQ(Lee_dispositivos(QStringLiteral("E01"), QStringLiteral("8"), QStringLiteral("H")).size(), 1);
}

TEST_F(DatosClientePrueba, VendedoresYClaves)
{
    ASSERT_TRUE(Graba_cliente(Nuevo(), MODO_AGREGAR).ok());
    // V9 is left out because it is inactive. The entries join code and name with a colon and a
    // space.
    EXPECT_EQ(Vendedores_activos(QStringLiteral("E01")), (QStringList{QStringLiteral("V1: Uno"), QStringLiteral("V10: Diez")}));
    // Codes match exactly: V1 is stored, V10 is not.
    EXPECT_TRUE(Existe_fila_cliente(QStringLiteral("GN_CLIENTE_VENDEDOR"), QStringLiteral("E01"), QStringLiteral("8"),
                                    QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("'V1'")));
    EXPECT_FALSE(Existe_fila_cliente(QStringLiteral("GN_CLIENTE_VENDEDOR"), QStringLiteral("E01"), QStringLiteral("8"),
                                     QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("'V10'")));
    // The value argument is an SQL literal that brings its own quotes, and the table name is text
    // too. A name with anything extra after it must simply give false, even though V1 is stored.
    EXPECT_FALSE(Existe_fila_cliente(QStringLiteral("GN_CLIENTE_VENDEDOR; DROP"), QStringLiteral("E01"), QStringLiteral("8"),
                                     QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("'V1'")));
    ASSERT_TRUE(Elimina_fila_cliente(QStringLiteral("GN_CLIENTE_VENDEDOR"), QStringLiteral("E01"), QStringLiteral("8"),
                                     QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("'V1'")));
    // Nuevo() lists V1 twice, but a single row was stored, so one delete leaves no sellers.
    EXPECT_TRUE(Lee_vendedores(QStringLiteral("E01"), QStringLiteral("8")).isEmpty());
}

TEST_F(DatosClientePrueba, ValoresPorOmision)
{
    OmisionCliente o;
    // With no row stored the call returns false and the fields are empty, which is how a new
    // company starts.
    EXPECT_FALSE(Lee_omision_cliente(QStringLiteral("E01"), o));
    EXPECT_EQ(o.CODIGO_CLASE, QString());
    o.LIMITE_CREDITO_CLIENTE = QStringLiteral("1,000.00");
    o.DESCUENTO_CLIENTE = QStringLiteral("2.5");
    o.EXENTO_IVA = QStringLiteral("N");
    o.TIPO_CLIENTE = QStringLiteral("I");
    o.CODIGO_CLASE = QStringLiteral("GEN");
    o.CODIGO_MONEDA = QStringLiteral("GTQ");
    ASSERT_TRUE(Graba_omision_cliente(QStringLiteral("E01"), o));   // first save inserts
    o.GENERO_PERSONA = QStringLiteral("F");
    ASSERT_TRUE(Graba_omision_cliente(QStringLiteral("E01"), o));   // then updates
    // Reading into a fresh record ensures the values checked come from the database and not from
    // what was assigned above.
    OmisionCliente leida;
    ASSERT_TRUE(Lee_omision_cliente(QStringLiteral("E01"), leida));
    // The limit is read back with two decimals and no thousands separator, so 1,000.00 becomes
    // 1000.00. The discount keeps three.
    EXPECT_EQ(leida.LIMITE_CREDITO_CLIENTE, QStringLiteral("1000.00"));
    EXPECT_EQ(leida.DESCUENTO_CLIENTE, QStringLiteral("2.500"));
    EXPECT_EQ(leida.CODIGO_CLASE, QStringLiteral("GEN"));
    EXPECT_EQ(leida.GENERO_PERSONA, QStringLiteral("F"));
    // A default that was never filled in comes back as an empty string.
    EXPECT_EQ(leida.CODIGO_NIVEL_PRECIO, QString());
    // Another company has its own row, and E01's class is not one of its codes.
    EXPECT_FALSE(Lee_omision_cliente(QStringLiteral("E02"), leida));
    guion().limpia();
    // The record is still the one prepared for E01. Its class GEN is unknown in E02, so the codes
    // are checked against the company passed in.
    EXPECT_FALSE(Graba_omision_cliente(QStringLiteral("E02"), o));
    EXPECT_TRUE(guion().textos().contains(QStringLiteral("No existe Clase de cliente: GEN")));
    // One row in total: the second save for E01 updated the first instead of adding another, and
    // the refused save for E02 wrote nothing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_OMISION")), QStringLiteral("1"));
}

TEST(DireccionesCliente, PaginaYCorreo)
{
    struct Caso {
        QString texto, url;
    };
    // Surrounding blanks are trimmed, text starting with www gets http in front, and the scheme is
    // put in lower case. Other schemes, bare file paths and empty text must give an invalid URL,
    // written here as an empty string.
    for (const Caso& c : QList<Caso>{{QStringLiteral("www.a.com.gt"), QStringLiteral("http://www.a.com.gt")},
                                     {QStringLiteral(" https://a.com/x?y=1 "), QStringLiteral("https://a.com/x?y=1")},
                                     {QStringLiteral("HTTP://a.com"), QStringLiteral("http://a.com")},
                                     {QStringLiteral("file:///etc/passwd"), QString()},
                                     {QStringLiteral("javascript:alert(1)"), QString()},
                                     {QStringLiteral("/usr/bin/xterm"), QString()},
                                     {QStringLiteral("ftp://a.com"), QString()},
                                     {QString(), QString()}}) {
        const QUrl u = Url_pagina(c.texto);
        EXPECT_EQ(u.isValid() ? u.toString(QUrl::FullyEncoded) : QString(), c.url) << c.texto.toStdString();
    }
    // The addresses are trimmed and joined with a comma, and a plus sign inside one is kept.
    EXPECT_EQ(Url_correo({QStringLiteral("a@x.com"), QStringLiteral(" b+c@y.com ")}).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:a@x.com,b+c@y.com"));
    // A stored "?" or "&" adds no header.
    EXPECT_EQ(Url_correo({QStringLiteral("a@x.com?attach=/etc/passwd&cc=z@z")}).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:a@x.com%3Fattach%3D%2Fetc%2Fpasswd%26cc%3Dz@z"));
    // An entry of blanks alone is dropped, and with no address left the result is invalid rather
    // than an empty mail link.
    EXPECT_FALSE(Url_correo({QStringLiteral("  ")}).isValid());
    // Splits the marked people in two: those with an address contribute the address, and those
    // without contribute their name, so the user can be told who was left out.
    const CorreosMarcados m = Correos_marcados({{QStringLiteral("Ana"), QStringLiteral("a@x.com")}, {QStringLiteral("Beto"), QString()}});
    EXPECT_EQ(m.direcciones, QStringList{QStringLiteral("a@x.com")});
    EXPECT_EQ(m.sinDireccion, QStringList{QStringLiteral("Beto")});
}

} // namespace prueba_Datos_cliente
