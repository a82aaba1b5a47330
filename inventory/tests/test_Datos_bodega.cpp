// The warehouse save: everything in one transaction, the counter guard against numbers taken by
// other connections, the delete, and the warehouse and location label runs byte for byte.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Archivo_etiqueta.h"
#include "BaseDatosPrueba.h"
#include "Derechos_prueba.h"
#include "Configuracion_usuario.h"
#include "Datamax_archivo.h"
#include "Datos_bodega.h"
#include "Datos_catalogos.h"
#include "Destino_etiqueta.h"
#include "Imprime_etiqueta.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Datos_bodega {

namespace {

// Tests write the warehouse form's data through Graba_bodega and then read the tables back as the
// superuser, comparing whole rows joined into one string. SetUp empties the company tree and loads
// two branches and three movement types. Nueva builds the form's data in memory, and Guardada
// saves it and returns it with the counters as read from the database. A test then changes that
// copy, or the tables behind it, and saves again in another mode. The label tests extend the same
// fixture and compare the printed bytes instead.
class DatosBodegaPrueba : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // The cascade also empties the tables that refer to a company, so no warehouse of an
        // earlier test or case remains. SMR is inactive on purpose: the form gets counters for ECO
        // and SVT only.
        Datos(QStringLiteral(R"SQL(
TRUNCATE GN_EMPRESA CASCADE;
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Norte'), ('E1', 'S2', 'Sur');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
VALUES ('E1', 'ECO', 'Compra', 'E', 1, 'A'), ('E1', 'SVT', 'Venta', 'S', 0, 'A'), ('E1', 'SMR', 'Merma', 'S', 0, 'I');
)SQL"));
    }

    // ASSERT_TRUE leaves only this helper when the SQL fails. The test is marked as failed, but
    // its caller goes on with the next statement.
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }

    // A new warehouse as the form gives it: two branches (one chosen twice), three locations and
    // the counters of the active types.
    static DatosBodega Nueva()
    {
        DatosBodega d;
        d.empresa = QStringLiteral("E1");
        d.codigo = QStringLiteral("B1");
        d.descripcion = QStringLiteral("Central: 1/2/3");
        d.estado = QStringLiteral("A");
        d.paraFacturar = QStringLiteral("S");
        d.traslado = QStringLiteral("5");
        // S1 is repeated on purpose: the save must store it once, giving the two rows S1 and S2,
        // and not fail on the second.
        d.sucursales = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S1")};
        // A-02 has a null barcode, to be stored as NULL, and REF is inactive but must be saved
        // like the others.
        d.ubicaciones = {{QStringLiteral("A-01"), QStringLiteral("Estante A"), QStringLiteral("UB-A01"), QStringLiteral("A")},
                         {QStringLiteral("A-02"), QStringLiteral("Estante B"), QString(), QStringLiteral("A")},
                         {QStringLiteral("REF"), QStringLiteral("Refrigerador"), QStringLiteral("UB-REF"), QStringLiteral("I")}};
        // With no warehouse code there are no counters to read yet, so the list holds the active
        // movement types with their numbers blank.
        d.correlativos = Lee_correlativos_bodega(d.empresa, QString());
        return d;
    }

    // Saves a new warehouse and reads it back as the form would, in Modificar.
    DatosBodega Guardada()
    {
        // EXPECT is needed here because ASSERT can't be used in a function that returns a value;
        // after a failed save the test continues with whatever the reads give.
        EXPECT_TRUE(Graba_bodega(Nueva(), MODO_AGREGAR).ok());
        DatosBodega d = Nueva();
        // Both fields get the number just read, so the transfer counter counts as untouched until
        // a test changes traslado. The save compares trasladoLeido with the table to notice that
        // another connection moved it.
        d.trasladoLeido = d.traslado = Lee_traslado(d.empresa, d.codigo);
        d.correlativos = Lee_correlativos_bodega(d.empresa, d.codigo);
        return d;
    }

    // Reads the counters of inactive types too, in code order, so one comparison shows a changed,
    // added or missing row.
    static QString Contadores()
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_TIPO_MOVIMIENTO) || '=' || ULTIMO_NUM_MOVIMIENTO, ',' "
                                    "ORDER BY CODIGO_TIPO_MOVIMIENTO) FROM IN_CORRELATIVO_MOVIMIENTO"));
    }
};

} // namespace

TEST_F(DatosBodegaPrueba, AgregarGuardaTodoEnUnaTransaccion)
{
    const DatosBodega d = Guardada();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_BODEGA || '|' || ULTIMO_TRASLADO || '|' || ESTADO_BODEGA FROM IN_BODEGA")),
              QStringLiteral("Central: 1/2/3|5|A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL), ',' ORDER BY CODIGO_SUCURSAL) FROM IN_BODEGA_SUCURSAL")),
              QStringLiteral("S1,S2"));
    // Without coalesce, joining a NULL barcode would give NULL and string_agg would leave A-02 out
    // of the list.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || '=' || coalesce(CODIGO_BARRAS, 'Null'), ',' "
                                   "ORDER BY CODIGO_UBICA) FROM IN_UBICACION")),
              QStringLiteral("A-01=UB-A01,A-02=Null,REF=UB-REF"));
    // Blank counters are 0, one per active type.
    EXPECT_EQ(Contadores(), QStringLiteral("ECO=0,SVT=0"));
    // After the save both active types have a row, and leido keeps the number the form saw, which
    // the guard needs at the next save.
    ASSERT_EQ(d.correlativos.size(), 2);
    EXPECT_TRUE(d.correlativos.at(0).hayFila);
    EXPECT_EQ(d.correlativos.at(0).leido, QStringLiteral("0"));

    // Modificar: a branch no longer chosen leaves, a changed location is updated.
    DatosBodega m = d;
    m.sucursales = {QStringLiteral("S2")};
    // Only one of the three locations is sent, with a new barcode and state.
    m.ubicaciones = {{QStringLiteral("A-02"), QStringLiteral("Estante B"), QStringLiteral("UB-A02"), QStringLiteral("I")}};
    // The counters come in code order, so index 1 is SVT and ECO keeps its 0.
    m.correlativos[1].numero = QStringLiteral("40");
    EXPECT_TRUE(Graba_bodega(m, MODO_MODIFICAR).ok());
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL), ',') FROM IN_BODEGA_SUCURSAL")),
              QStringLiteral("S2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_BARRAS || ESTADO_UBICA FROM IN_UBICACION WHERE CODIGO_UBICA = 'A-02'")),
              QStringLiteral("UB-A02I"));
    // Unlike the branches, locations left out of the list stay in the table: one was sent and
    // three remain. They are removed one by one with Elimina_linea.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_UBICACION")), QStringLiteral("3"));
    EXPECT_EQ(Contadores(), QStringLiteral("ECO=0,SVT=40"));
}

TEST_F(DatosBodegaPrueba, UnaLineaQueFallaDeshaceTodo)
{
    DatosBodega d = Nueva();
    d.ubicaciones[2].descripcion = QString(81, QLatin1Char('x'));   // the table takes 80
    const FalloBodega f = Graba_bodega(d, MODO_AGREGAR);
    // paso names the step that failed and indice the position in its list, counted from 0, so 2 is
    // the third location.
    EXPECT_EQ(f.paso, FalloBodega::Ubicacion);
    EXPECT_EQ(f.indice, 2);
    // Counts can't be negative, so a sum of 0 proves that each table is empty, including the
    // warehouse, branches and first two locations that were valid.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_BODEGA) + (SELECT count(*) FROM IN_BODEGA_SUCURSAL)"
                                   " + (SELECT count(*) FROM IN_UBICACION) + (SELECT count(*) FROM IN_CORRELATIVO_MOVIMIENTO)")),
              QStringLiteral("0"));

    // A modification whose branch no longer exists keeps the branches it had.
    const DatosBodega g = Guardada();
    // The previous save left nothing behind, so B1 could be added again just before this.
    DatosBodega m = g;
    m.descripcion = QStringLiteral("Otra");
    m.sucursales = {QStringLiteral("S9")};
    EXPECT_EQ(Graba_bodega(m, MODO_MODIFICAR).paso, FalloBodega::Sucursal);
    // The old description and both branches must still be there: the new description and the
    // replacement of the branches are undone together with the failed S9.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_BODEGA || ':' || (SELECT count(*) FROM IN_BODEGA_SUCURSAL) FROM IN_BODEGA")),
              QStringLiteral("Central: 1/2/3:2"));
}

TEST_F(DatosBodegaPrueba, GuardaDeLosCorrelativos)
{
    // One case of the guard: the form reads the warehouse, otraConexion changes the tables, cambio
    // edits the form's data, and the save must then end with the given message, counters and
    // transfer number.
    struct Caso {
        const char* nombre;
        QString otraConexion;        // what another connection does after the form read the warehouse
        // Takes the data by reference because it may replace what was read as well as what was
        // typed, and it may also run SQL of its own.
        std::function<void(DatosBodega&)> cambio;
        QString mensaje;             // empty: the save goes through
        QString contadores;          // after the save
        QString traslado;
    };
    // A counter of the inactive type, which the form never receives. SMR=9 in the expected results
    // shows that the save neither deletes nor resets it.
    const QString inactivo = QStringLiteral(
        "INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('E1', 'B1', 'SMR', 9);");
    // In the first case the form read 0, the other connection raised ECO to 3 and the user typed
    // 10. The save is refused and 3 stays, although 10 is higher: what counts is that the number
    // read is no longer the one stored.
    const QList<Caso> casos = {
        {"subido por otra conexion", QStringLiteral("UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 3 WHERE CODIGO_TIPO_MOVIMIENTO = 'ECO'"),
         [](DatosBodega& d) { d.correlativos[0].numero = QStringLiteral("10"); }, Mensaje_correlativo_bodega(QStringLiteral("ECO")),
         QStringLiteral("ECO=3,SMR=9,SVT=0"), QStringLiteral("5")},
        {"hecho mientras tanto", QStringLiteral("DELETE FROM IN_CORRELATIVO_MOVIMIENTO WHERE CODIGO_TIPO_MOVIMIENTO = 'SVT'"),
         [this](DatosBodega& d) {
             // The number itself isn't edited here. The save is refused because a row with 7 now
             // exists where the form had found none, and writing the form's value would lose that
             // 7.
             d.correlativos = Lee_correlativos_bodega(d.empresa, d.codigo);   // SVT read without a row
             Datos(QStringLiteral("INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('E1', 'B1', 'SVT', 7)"));
         },
         Mensaje_correlativo_bodega(QStringLiteral("SVT")), QStringLiteral("ECO=0,SMR=9,SVT=7"), QStringLiteral("5")},
        {"los no tocados no se escriben", QStringLiteral("UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 3 WHERE CODIGO_TIPO_MOVIMIENTO = 'ECO'"),
         [](DatosBodega& d) { d.correlativos[1].numero = QStringLiteral("20"); }, QString(),
         QStringLiteral("ECO=3,SMR=9,SVT=20"), QStringLiteral("5")},
        {"traslado subido por otra conexion", QStringLiteral("UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 6"),
         [](DatosBodega& d) { d.traslado = QStringLiteral("8"); }, Mensaje_correlativo_bodega(QStringLiteral("traslados")),
         QStringLiteral("ECO=0,SMR=9,SVT=0"), QStringLiteral("6")},
        {"traslado no tocado", QStringLiteral("UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 6"),
         [](DatosBodega& d) { d.descripcion = QStringLiteral("Nueva"); }, QString(), QStringLiteral("ECO=0,SMR=9,SVT=0"),
         QStringLiteral("6")},
        // A refused number is told once; its statement is not sent and the save stops there (the
        // next case's saves go through).
        {"traslado no numerico", QString(), [](DatosBodega& d) { d.traslado = QStringLiteral("5x"); },
         QStringLiteral("Se detectó un valor no numérico: 5x"), QStringLiteral("ECO=0,SMR=9,SVT=0"), QStringLiteral("5")},
        {"traslado cambiado", QString(), [](DatosBodega& d) { d.traslado = QStringLiteral("1,200"); }, QString(),
         QStringLiteral("ECO=0,SMR=9,SVT=0"), QStringLiteral("1200")},
    };
    for (const Caso& c : casos) {
        // The framework calls SetUp once per test, not per case, so it is repeated here to start
        // each case from empty tables.
        SetUp();
        DatosBodega d = Guardada();
        // Must follow Guardada: the row belongs to warehouse B1, which doesn't exist before that.
        Datos(inactivo);
        if (!c.otraConexion.isEmpty())
            Datos(c.otraConexion);
        // Runs after the other connection's change, because the second case reads the counters
        // again and must find SVT already deleted.
        c.cambio(d);
        // Drops earlier messages so that the list checked below holds only those of this save.
        guion().limpia();
        const FalloBodega f = Graba_bodega(d, MODO_MODIFICAR);
        EXPECT_EQ(f.ok(), c.mensaje.isEmpty()) << c.nombre;
        // Compares the whole list, so a refusal told twice fails as much as one not told.
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje})
            << c.nombre;
        EXPECT_EQ(Contadores(), c.contadores) << c.nombre;
        // An untouched transfer number keeps the other connection's 6 while the rest is saved, and
        // a typed 1,200 is stored as 1200, without its separator.
        EXPECT_EQ(Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA")), c.traslado) << c.nombre;
        // A refused save writes nothing of itself.
        if (!c.mensaje.isEmpty())
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_BODEGA_SUCURSAL")), QStringLiteral("2")) << c.nombre;
    }
}

TEST_F(DatosBodegaPrueba, EliminarLlevaSucursalesUbicacionesYCorrelativos)
{
    const DatosBodega d = Guardada();
    EXPECT_TRUE(Existe_linea(TipoLinea::Ubicacion, d.empresa, d.codigo, QStringLiteral("A-01")));
    // A-0 is only the beginning of A-01 and must not match: codes are compared whole.
    EXPECT_FALSE(Existe_linea(TipoLinea::Ubicacion, d.empresa, d.codigo, QStringLiteral("A-0")));
    EXPECT_TRUE(Elimina_linea(TipoLinea::Ubicacion, d.empresa, d.codigo, QStringLiteral("A-01")));
    // Three locations less A-01 leaves two, the inactive REF among them.
    EXPECT_EQ(Lee_ubicaciones(d.empresa, d.codigo).size(), 2);
    EXPECT_EQ(Lee_sucursales_bodega(d.empresa, d.codigo), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
    // d still lists the deleted A-01, which doesn't disturb the delete.
    EXPECT_TRUE(Graba_bodega(d, MODO_ELIMINAR).ok());
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_BODEGA) + (SELECT count(*) FROM IN_BODEGA_SUCURSAL)"
                                   " + (SELECT count(*) FROM IN_UBICACION) + (SELECT count(*) FROM IN_CORRELATIVO_MOVIMIENTO)")),
              QStringLiteral("0"));
}

// --- Labels ------------------------------------------------------------------------------------

namespace {

// Joins the database fixture with the label output: tests compare what Impreso returns with labels
// built by Etiqueta, and remove the file Salida names before a second run.
class EtiquetasBodega : public DatosBodegaPrueba, public Datamax_archivo {
protected:
    void SetUp() override
    {
        DatosBodegaPrueba::SetUp();
        Prepara();
        // Rows are inserted out of code order, so a run that forgets to sort fails. Barcodes with
        // outer blanks, only blanks or NULL, and inactive rows, each exercise a different rule of
        // selection or printing.
        Datos(QStringLiteral(R"SQL(
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, CODIGO_BARRAS, ESTADO_BODEGA)
VALUES ('E1', 'B2', 'Segunda', '  BAR-B2  ', 'A'), ('E1', 'B1', 'Primera', NULL, 'A'), ('E1', 'B9', 'Cerrada', 'X', 'I');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS, ESTADO_UBICA)
VALUES ('E1', 'B1', 'Z-01', 'Zeta', 'UB-Z', 'A'), ('E1', 'B1', 'A-01', 'Alfa', '   ', 'A'),
       ('E1', 'B1', 'N-01', 'Sin barras', NULL, 'A'), ('E1', 'B1', 'I-01', 'Inactiva', 'UB-I', 'I'),
       ('E1', 'B2', 'P-01', 'Solo barras nulas', NULL, 'A');
)SQL"));
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the label output first, then the database.
        Termina();
        DatosBodegaPrueba::TearDown();
    }
};

} // namespace

TEST_F(EtiquetasBodega, BodegasActivasEnOrdenDeCodigo)
{
    Imprime_CBAR_BOD(QStringLiteral("E1"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    // The title is an ordinary label with no code or barcode. B1 prints with an empty barcode
    // because its own is NULL, BAR-B2 loses its outer blanks, and the inactive B9 is missing.
    EXPECT_EQ(Impreso(), Etiqueta(QString(), QString(), QStringLiteral("      CATALOGO DE BODEGAS"))
                             + Etiqueta(QStringLiteral("B1"), QString(), QStringLiteral("Primera"))
                             + Etiqueta(QStringLiteral("B2"), QStringLiteral("BAR-B2"), QStringLiteral("Segunda")));
    // The title label itself, byte for byte.
    EXPECT_TRUE(Impreso().startsWith("\x02" "e\r\x02" "L\rD11\rFB+\r1912A0800500010      CATALOGO DE BODEGAS\rQ0001\rE\r\n"));

    // No active warehouse: the title, then the message.
    QFile::remove(Salida());
    // With all warehouses inactive the title still prints, since it goes out before the run finds
    // there is nothing to list.
    Datos(QStringLiteral("UPDATE IN_BODEGA SET ESTADO_BODEGA = 'I'"));
    Imprime_CBAR_BOD(QStringLiteral("E1"));
    EXPECT_EQ(Impreso(), Etiqueta(QString(), QString(), QStringLiteral("      CATALOGO DE BODEGAS")));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("No existen bodegas activas para imprimir los códigos de barras")});
}

TEST_F(EtiquetasBodega, UbicacionesActivasConBarras)
{
    // Of the four locations of B1, N-01 is left out for its NULL barcode and I-01 for being
    // inactive.
    Imprime_CBAR_UBI(QStringLiteral("E1"), QStringLiteral("B1"));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    // A blanks-only barcode is selected and prints with an empty barcode.
    EXPECT_EQ(Impreso(), Etiqueta(QString(), QString(), QStringLiteral("    UBICACIONES BODEGA: B1"))
                             + Etiqueta(QStringLiteral("A-01"), QString(), QStringLiteral("Alfa"))
                             + Etiqueta(QStringLiteral("Z-01"), QStringLiteral("UB-Z"), QStringLiteral("Zeta")));

    const QString ninguna = QStringLiteral("No existen ubicaciones que tengan código de barras y que esten activas para poder "
                                           "imprimirlas");
    // B2 has an active location, but its barcode is NULL, so nothing is selected. Unlike the
    // warehouse run, this one prints no title before its error.
    for (const char* bodega : {"B2", ""}) {
        QFile::remove(Salida());
        guion().limpia();
        Imprime_CBAR_UBI(QStringLiteral("E1"), QLatin1String(bodega));
        EXPECT_EQ(Impreso(), QByteArray()) << bodega;
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{ninguna}) << bodega;
    }
}

TEST_F(EtiquetasBodega, UnDestinoMuertoDetieneLaCorrida)
{
    // The folder doesn't exist, so the file can't be opened and the first label already fails.
    Graba_config(SECCION_ETIQUETAS, CLAVE_LPT1, QStringLiteral("archivo:/no/existe/etiquetas.prn"));
    Imprime_CBAR_BOD(QStringLiteral("E1"));
    // A title and two warehouses were due, but one message shows that the run stopped at the first
    // failure.
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    // Now the run would also have its no active warehouses error to give, which must stay silent
    // after a failed title.
    Datos(QStringLiteral("UPDATE IN_BODEGA SET ESTADO_BODEGA = 'I'"));
    guion().limpia();
    Imprime_CBAR_BOD(QStringLiteral("E1"));   // the title fails: no second message
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    guion().limpia();
    Imprime_CBAR_UBI(QStringLiteral("E1"), QStringLiteral("B1"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
}

} // namespace prueba_Datos_bodega
