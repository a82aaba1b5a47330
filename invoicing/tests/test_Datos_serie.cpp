/*
 * Checks how a numbering series and its ranges of numbers are read, validated, saved and deleted,
 * against a real database and with the messages shown to the user captured by a script. A typical
 * test reads series A of company E01 into a DatosSerie, edits it as the form's grid would, passes
 * it to Graba_serie and then compares the stored rows with a one-line picture of the ranges.
 * Failures are expected to leave that picture unchanged, so the tests check what was not written
 * as well as what was. Two further groups cover the packing of authorisation texts and the lists
 * of report formats without the fixture. The tests of concurrent use open extra connections,
 * because the locks and constraints they rely on act between sessions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <libpq-fe.h>

#include "ConexionPrueba.h"
#include "Datos_serie.h"
#include "Manejo_SQL.h"
#include "Derechos_prueba.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Datos_serie {

namespace {
const QString AUT_A1 = QStringLiteral("'A-1 del: 01/02/2026'");

// The fixture gives its tests the same starting rows: a series with a used-up range, an active one
// and two pending ones, plus a second company that holds one authorisation of its own. Tests
// change these rows freely, since SetUp empties the companies with CASCADE and inserts them again.
class DatosSeriePrueba : public PruebaForma {
protected:
    // The order matters: the database must be ready before the rights are granted, and the rows
    // are inserted before a test reads them.
    void SetUp() override
    {
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // E01 gets ranges 1-100 (used up at 100, state C), 101-200 (at 150, state A), 201-300 and
        // 301-400 (state P, no last number). The authorisations differ on purpose: slashes, dashes
        // and a text without a date, so that reading has to cope with the three. E02's OTRA-1 is
        // there for the check of numbers across companies.
        Datos(QStringLiteral(
            // The superuser's own connections call the ranges' routines too, which need ADM.
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES (qev_usuario(), 'S', 'U', 1)"
            " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_ADM = 1;"
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Norte'), ('E02', 'S1', 'Sur');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, FORMATO_FA)"
            " VALUES ('E01', 'S1', 'A', 'Facturas', 'A', 'S', 'Factura_A'), ('E02', 'S1', 'A', 'Facturas', 'A', 'S', NULL);"
            // Stored out of order on purpose: they are read by their sequence.
            "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
            "  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, FECHA_CREACION, USUARIO_CREACION, ESTADO_CORRELATIVO)"
            " VALUES ('E01', 'S1', 'A', 3, 201, 300, NULL, 5, 'A-3 del: 03-02-2026', '2026-01-05', 'ana', 'P'),"
            "        ('E01', 'S1', 'A', 1,   1, 100,  100, 5, 'A-1 del: 01/02/2026', '2026-01-05', 'ana', 'C'),"
            "        ('E01', 'S1', 'A', 4, 301, 400, NULL, 5, 'SIN FECHA', '2026-01-05', 'ana', 'P'),"
            "        ('E01', 'S1', 'A', 2, 101, 200,  150, 5, 'A-2 del: 02/02/2026', '2026-01-05', 'ana', 'A');"
            "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
            "  NUMERO_AUTORIZACION) VALUES ('E02', 'S1', 'A', 1, 1, 50, 'OTRA-1 del: 09/09/2025');"));
        // Dates in the ranges are split and packed in this order, so it has to be set before Leida
        // or Lee_rangos runs. A test that wants month first sets it again before reading.
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
    }

    // Builds the series as the form would hold it: the heading is written by hand to match SetUp's
    // row, and the ranges come from the database. A range's index is its sequence less one, so
    // rangos[2] is sequence 3.
    static DatosSerie Leida()
    {
        DatosSerie d;
        d.empresa = QStringLiteral("E01");
        d.sucursal = QStringLiteral("S1");
        d.codigo = QStringLiteral("A");
        d.descripcion = QStringLiteral("Facturas");
        d.tipo = QStringLiteral("A");
        d.moduloFA = true;
        d.formatoFA = QStringLiteral("Factura_A");
        d.estado = QStringLiteral("A");
        d.rangos = Lee_rangos(d.empresa, d.sucursal, d.codigo);
        // The row for a new range follows the stored ones; with four ranges it gets fila 5. It is
        // left unmarked, and a save that does not touch it writes nothing for it.
        RangoSerie blanca;
        blanca.fila = static_cast<int>(d.rangos.size()) + 1;
        d.rangos << blanca;
        return d;
    }

    // The ranges of E01's series A in one line: sequence:first-last/last used/state/authorisation.
    static QString Rangos()
    {
        // The coalesce matters: in SQL a null joined with || makes the whole text null, and
        // string_agg skips nulls, so a pending range without a last number would vanish from the
        // result. With no ranges left the aggregate is null, which the tests compare with an empty
        // QString.
        return Valor(QStringLiteral(
            "SELECT string_agg(SECUENCIA || ':' || NUMERO_INI || '-' || NUMERO_FIN || '/' || coalesce(NUMERO_ACT::text, '')"
            " || '/' || ESTADO_CORRELATIVO || '/' || NUMERO_AUTORIZACION, ' ' ORDER BY SECUENCIA)"
            " FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'E01'"));
    }

    static QString Mensajes() { return guion().textos().join(QLatin1Char('\n')); }

    static const QString INICIAL;
};
// The picture of SetUp's ranges, which tests compare with Rangos() to prove that nothing was
// written. The empty place in "3:201-300//P" is the null last number. Any change to the ranges
// inserted in SetUp has to be repeated here.
const QString DatosSeriePrueba::INICIAL = QStringLiteral(
    "1:1-100/100/C/A-1 del: 01/02/2026 2:101-200/150/A/A-2 del: 02/02/2026 3:201-300//P/A-3 del: 03-02-2026 "
    "4:301-400//P/SIN FECHA");

// The report formats are looked up in the source tree, so QEV_SOURCE_DIR must be set when the
// tests run; unset, it leaves a path that starts at the root folder.
QString Carpeta_informes()
{
    return qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/invoicing/tests/informes/");
}
} // namespace

// The rows were inserted as 3, 1, 4, 2 and must come back by sequence, with the stored
// authorisation split into number and date.
TEST_F(DatosSeriePrueba, RangosLeidosEnOrden)
{
    const QList<RangoSerie> r = Lee_rangos(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("A"));
    ASSERT_EQ(r.size(), 4);
    QStringList vistos;
    for (const RangoSerie& x : r)
        vistos << QString::number(x.fila) + QLatin1Char(':') + x.inicial + QLatin1Char('/') + x.estado
                      + QLatin1Char('/') + x.autorizacion + QLatin1Char('/') + x.fecha;
    // "A-3 del: 03-02-2026" comes back as A-3 and 03/02/2026, with its dashes turned into slashes.
    // "SIN FECHA" has no " del", so the whole text is the number and the date after the last slash
    // is empty.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1:1/C/A-1/01/02/2026"), QStringLiteral("2:101/A/A-2/02/02/2026"),
                                   QStringLiteral("3:201/P/A-3/03/02/2026"), QStringLiteral("4:301/P/SIN FECHA/")}));
    // The creation date, inserted as 2026-01-05, is shown in the session's order too.
    EXPECT_EQ(r.at(0).fechaIngreso, QStringLiteral("05/01/2026"));
    EXPECT_EQ(r.at(0).usuarioIngreso, QStringLiteral("ana"));
    // The last number as read is kept apart from the editable one, so a save can tell what the
    // user changed.
    EXPECT_EQ(r.at(1).actualLeido, QStringLiteral("150"));
    EXPECT_TRUE(Tiene_rangos(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("A")));
    EXPECT_FALSE(Tiene_rangos(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("B")));
}

// The date is stored day first whatever order the user types it in. With MM/DD/YYYY, 02/05/2026 is
// stored as 05/02/2026 and unpacked again as 02/05/2026. This needs no database rows, hence the
// plain TEST.
TEST(AutorizacionSerie, EmpaquetadoEnElOrdenDelUsuario)
{
    struct Caso {
        const char* patron;
        const char* escrita;    // as the user typed the date
        const char* guardada;
    };
    // The third pattern has a leading blank and small letters and must work like the first.
    for (const Caso& c : {Caso{"DD/MM/YYYY", "05/02/2026", "R-9 del: 05/02/2026"},
                          Caso{"MM/DD/YYYY", "02/05/2026", "R-9 del: 05/02/2026"},
                          Caso{" dd/mm/yyyy", "05/02/2026", "R-9 del: 05/02/2026"}}) {
        SCOPED_TRACE(c.patron);
        const QString patron = QLatin1String(c.patron);
        // The blanks around the number are trimmed before packing; otherwise " R-9 " and "R-9"
        // would be stored as different texts.
        EXPECT_EQ(Empaca_autorizacion(QStringLiteral(" R-9 "), QLatin1String(c.escrita), patron), QLatin1String(c.guardada));
        QString numero, fecha;
        Desempaca_autorizacion(QLatin1String(c.guardada), patron, numero, fecha);
        EXPECT_EQ(numero, QStringLiteral("R-9"));
        EXPECT_EQ(fecha, QLatin1String(c.escrita));
    }
    // A date with "-" is shown with "/"; " del " without the colon still gives the date; no " del" is all number.
    QString numero, fecha;
    // The same two variables serve both calls, so the second also proves that the date is emptied:
    // left alone, it would still hold 02/05/2026. The bar marks where the number ends and the date
    // begins.
    Desempaca_autorizacion(QStringLiteral("X del 05-02-2026"), QStringLiteral("MM/DD/YYYY"), numero, fecha);
    EXPECT_EQ(numero + QLatin1Char('|') + fecha, QStringLiteral("X|02/05/2026"));
    Desempaca_autorizacion(QStringLiteral("SIN FECHA"), QStringLiteral("DD/MM/YYYY"), numero, fecha);
    EXPECT_EQ(numero + QLatin1Char('|') + fecha, QStringLiteral("SIN FECHA|"));
}

// Formats are picked by the start of their name, so the two prefixes give separate lists from one
// folder, and an empty folder name gives an empty list.
TEST(FormatosSerie, ListasDeLaCarpetaDeInformes)
{
    const QString carpeta = Carpeta_informes();
    EXPECT_EQ(Formatos_reporte(carpeta, QStringLiteral("Factura_")), (QStringList{QStringLiteral("Factura_A"), QStringLiteral("Factura_B")}));
    EXPECT_EQ(Formatos_reporte(carpeta, QStringLiteral("Documento_CC_")), QStringList{QStringLiteral("Documento_CC_X")});
    EXPECT_EQ(Formatos_reporte(QString(), QStringLiteral("Factura_")), QStringList());

    // A stored format whose file is gone is still offered, marked, and keeps its name.
    const QStringList items = Items_formato({QStringLiteral("Factura_A"), QStringLiteral("Factura_B")}, QStringLiteral("Factura_Viejo"));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(2), QStringLiteral("Factura_Viejo: no se encuentra el archivo"));
    EXPECT_EQ(Codigo_formato(items.at(2)), QStringLiteral("Factura_Viejo"));
    EXPECT_EQ(Codigo_formato(items.at(0)), QStringLiteral("Factura_A"));
    // A stored format that is in the list is not added twice, and a series without a format adds
    // no item.
    EXPECT_EQ(Items_formato({QStringLiteral("Factura_A")}, QStringLiteral("Factura_A")).size(), 1);
    EXPECT_EQ(Items_formato({QStringLiteral("Factura_A")}, QString()).size(), 1);
}

// Editing the description must not lose a format whose file is gone. The last item is the marked
// one, and Codigo_formato has to strip the mark, or the warning text would be saved as the
// format's name.
TEST_F(DatosSeriePrueba, FormatoFaltanteSeGuardaIgual)
{
    DatosSerie d = Leida();
    d.formatoFA = Codigo_formato(Items_formato(Formatos_reporte(Carpeta_informes(), QStringLiteral("Factura_")),
                                               QStringLiteral("Factura_Viejo")).last());
    d.descripcion = QStringLiteral("Otra descripción");
    ASSERT_TRUE(Graba_serie(d, MODO_MODIFICAR).ok()) << Mensajes().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT FORMATO_FA || '|' || DESCRIPCION_SERIE FROM GN_SERIE WHERE CODIGO_EMPRESA = 'E01'")),
              QStringLiteral("Factura_Viejo|Otra descripción"));
    EXPECT_EQ(Rangos(), INICIAL);   // nothing marked, nothing written
}

// A save with a wrong range must name the row and column for the cursor, show exactly one message
// and write nothing. The index counts from zero, so 2 stands for sequence 3.
TEST_F(DatosSeriePrueba, ComprobacionDeRangos)
{
    struct Caso {
        const char* nombre;
        std::function<void(QList<RangoSerie>&)> cambia;
        int indice, columna;
        QString mensaje;
    };
    // The stored limits explain the values: sequence 3 is 201-300, so 350 starts after its end and
    // 301 falls just outside it. Sequence 4 starting at 250 runs into sequence 3, and the row
    // blamed is the one edited. It also gets a date, as it was stored without one and the case is
    // about the overlap alone. The blank alert is refused although its row is not marked as
    // changed.
    const QList<Caso> casos{
        {"inicial mayor que el final", [](QList<RangoSerie>& r) { r[2].inicial = QStringLiteral("350"); r[2].marcada = true; },
         2, 1, QStringLiteral("El número inicial de la secuencia 3 es mayor que el final.")},
        {"último usado fuera del rango", [](QList<RangoSerie>& r) { r[2].actual = QStringLiteral("301"); r[2].marcada = true; },
         2, 3, QStringLiteral("El último correlativo de la secuencia 3 está fuera de su rango.")},
        {"traslape con otra secuencia", [](QList<RangoSerie>& r) { r[3].inicial = QStringLiteral("250"); r[3].fecha = QStringLiteral("04/02/2026"); r[3].marcada = true; },
         3, 1, QStringLiteral("El rango de la secuencia 3 se traslapa con el de la secuencia 4.")},
        {"alerta en blanco", [](QList<RangoSerie>& r) { r[2].alerta.clear(); },
         2, 4, QStringLiteral("No puede dejar de ingresar valor en: ALERTA ")},
        {"fecha de nueve caracteres", [](QList<RangoSerie>& r) { r[2].fecha = QStringLiteral("1/02/2026"); r[2].marcada = true; },
         2, 6, QStringLiteral("Ingrese correctamente la fecha de autorización")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion().limpia();
        // Reading afresh drops the previous case's edits. The rows need no reset, since a refused
        // save leaves them as they were.
        DatosSerie d = Leida();
        c.cambia(d.rangos);
        const FalloSerie f = Graba_serie(d, MODO_MODIFICAR);
        EXPECT_EQ(f.paso, FalloSerie::Rango);
        EXPECT_EQ(f.indice, c.indice);
        EXPECT_EQ(f.columna, c.columna);
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{c.mensaje});
        EXPECT_EQ(Rangos(), INICIAL);
    }
}

// "Ult. Corr" is written only when the user changed it, and only while the range still holds the
// number read; otherwise nothing of the save is written.
TEST_F(DatosSeriePrueba, GuardaDelUltimoCorrelativo)
{
    struct Caso {
        const char* nombre;
        QString otra;       // what another connection does meanwhile
        QString actual;     // what the user leaves in "Ult. Corr" of the active range (read 150)
        bool ok;
        QString queda;      // NUMERO_ACT afterwards
    };
    const QString mueve = QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = 151 WHERE CODIGO_EMPRESA = 'E01' AND SECUENCIA = 2");
    // The number read is 150 in the four cases. When the user leaves it at 150 while another
    // connection moves it to 151, the 151 must survive and the other fields still be saved.
    // Lowering it to 120 is accepted, as it lies inside 101-200. Typing 170 over a number that has
    // since moved is refused, because it would overwrite the 151.
    const QList<Caso> casos{
        {"sin cambio mientras otro lo movió", mueve, QStringLiteral("150"), true, QStringLiteral("151")},
        {"subido", QString(), QStringLiteral("170"), true, QStringLiteral("170")},
        {"bajado", QString(), QStringLiteral("120"), true, QStringLiteral("120")},
        {"cambiado después de que otro lo movió", mueve, QStringLiteral("170"), false, QStringLiteral("151")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion().limpia();
        // Puts back what the previous case may have saved, before the ranges are read, so that
        // each case starts from 150 with an alert of 5.
        Datos(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = 150, AVISO_CANT_FALTA = 5 WHERE CODIGO_EMPRESA = 'E01' AND SECUENCIA = 2;"
                             "UPDATE GN_SERIE SET DESCRIPCION_SERIE = 'Facturas'"));
        // The read has to come before the other connection's change; the other way round, 151
        // would be the number read and there would be no conflict to detect.
        DatosSerie d = Leida();
        if (!c.otra.isEmpty())
            Datos(c.otra);
        d.descripcion = QStringLiteral("Cambiada");
        d.rangos[1].actual = c.actual;
        d.rangos[1].alerta = QStringLiteral("9");
        d.rangos[1].marcada = true;
        const FalloSerie f = Graba_serie(d, MODO_MODIFICAR);
        EXPECT_EQ(f.ok(), c.ok) << Mensajes().toStdString();
        if (!c.ok) {
            EXPECT_EQ(f.paso, FalloSerie::Rango);
            EXPECT_EQ(f.indice, 1);
            EXPECT_EQ(guion().textos(TipoMensaje::Error),
                      QStringList{QStringLiteral("El correlativo de la secuencia 2 cambió mientras se editaba la serie, vuelva a leerla.")});
        }
        // The alert shows whether the range was written at all: 9 after a good save, 5 after a
        // refused one.
        EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_ACT || '/' || AVISO_CANT_FALTA FROM GN_SERIE_CORRELATIVO"
                                       " WHERE CODIGO_EMPRESA = 'E01' AND SECUENCIA = 2")),
                  c.queda + (c.ok ? QStringLiteral("/9") : QStringLiteral("/5")));
        // The heading goes back with the ranges: a refused range must also undo the new
        // description, so both belong to one transaction.
        EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_SERIE FROM GN_SERIE WHERE CODIGO_EMPRESA = 'E01'")),
                  c.ok ? QStringLiteral("Cambiada") : QStringLiteral("Facturas"));
    }
}

// Saves a completed pending range and a new one together, with the user's dates month first.
// Sequence 3 is not marked and keeps its dashes in the database, which shows that unmarked ranges
// are not rewritten.
TEST_F(DatosSeriePrueba, GrabaRangosNuevosYPendientes)
{
    sesion().patronFecha = QStringLiteral("MM/DD/YYYY");
    DatosSerie d = Leida();
    d.rangos[3].autorizacion = QStringLiteral("A-4");
    d.rangos[3].fecha = QStringLiteral("02/04/2026");     // month first
    d.rangos[3].actual = QStringLiteral("0");            // stored as Null
    d.rangos[3].marcada = true;
    // The blank row added by Leida, held by reference so that the edits reach the list being
    // saved. It becomes sequence 5.
    RangoSerie& nueva = d.rangos[4];
    nueva.inicial = QStringLiteral("401");
    // The thousands separator is accepted and the number stored as 1000.
    nueva.final = QStringLiteral("1,000");
    nueva.alerta = QStringLiteral("10");
    nueva.autorizacion = QStringLiteral("A-5 5/7/9");    // slashes, never a date
    nueva.fecha = QStringLiteral("12/31/2026");
    nueva.marcada = true;
    ASSERT_TRUE(Graba_serie(d, MODO_MODIFICAR).ok()) << Mensajes().toStdString();
    EXPECT_EQ(Rangos(), QStringLiteral("1:1-100/100/C/A-1 del: 01/02/2026 2:101-200/150/A/A-2 del: 02/02/2026 "
                                       "3:201-300//P/A-3 del: 03-02-2026 4:301-400//P/A-4 del: 04/02/2026 "
                                       "5:401-1000//P/A-5 5/7/9 del: 31/12/2026"));
    // Read back in the user's order.
    const QList<RangoSerie> r = Lee_rangos(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("A"));
    // Reading undoes the change of order made by the save: 12/31/2026 was stored as 31/12/2026.
    EXPECT_EQ(r.at(4).fecha, QStringLiteral("12/31/2026"));
    EXPECT_EQ(r.at(4).autorizacion, QStringLiteral("A-5 5/7/9"));
}

// An authorisation number may belong to one range across companies, and the range's own number
// does not count against it. What is compared is the part before " del", or the whole text where
// there is none; so "SIN FECHA" is taken while "SIN" is free.
TEST_F(DatosSeriePrueba, AutorizacionUnica)
{
    struct Caso {
        const char* nombre;
        QString numero;
        bool ok;
    };
    const QList<Caso> casos{
        {"de un rango de otra empresa", QStringLiteral("OTRA-1"), false},
        {"la suya de nuevo", QStringLiteral("A-3"), true},
        {"un texto guardado sin \" del\" cuenta entero", QStringLiteral("SIN FECHA"), false},
        {"el comienzo de un texto sin \" del\" es otro número", QStringLiteral("SIN"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion().limpia();
        DatosSerie d = Leida();
        d.rangos[2].autorizacion = c.numero;
        d.rangos[2].marcada = true;
        const FalloSerie f = Graba_serie(d, MODO_MODIFICAR);
        EXPECT_EQ(f.ok(), c.ok) << Mensajes().toStdString();
        if (!c.ok) {
            EXPECT_EQ(f.indice, 2);
            EXPECT_EQ(guion().textos(TipoMensaje::Error),
                      QStringList{QStringLiteral("Se detectó que la autorización: ") + c.numero
                                  + QStringLiteral(", está regitrada en otra secuencia de correlativos. NO ES POSIBLE REGISTRAR LA INFORMACION.")});
        }
        // Saving packs the date again with slashes, so even the case that keeps A-3 shows that the
        // row was written. A refused one keeps the dashes.
        EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_AUTORIZACION FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'E01' AND SECUENCIA = 3")),
                  c.ok ? c.numero + QStringLiteral(" del: 03/02/2026") : QStringLiteral("A-3 del: 03-02-2026"));
        // Restores the number for the next case, dashes included, since an accepted case has
        // replaced it.
        Datos(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET NUMERO_AUTORIZACION = 'A-3 del: 03-02-2026'"
                             " WHERE CODIGO_EMPRESA = 'E01' AND SECUENCIA = 3"));
    }
}

// Two sessions save the same authorisation number at once: the second waits for the first and is
// told the number is taken.
TEST_F(DatosSeriePrueba, AutorizacionEnDosSesiones)
{
    // The first insert stays uncommitted, so the second session competes with a row it cannot see
    // yet.
    ASSERT_TRUE(Inicia_transaccion());
    ASSERT_TRUE(Sentencia_ligada{QStringLiteral("Call abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => 'E01',"
                                                " codigo_sucursal => 'S1', codigo_serie => 'A', secuencia => 5, numero_ini => 401,"
                                                " numero_fin => 500, numero_autorizacion => 'DOBLE del: 01/01/2026')")}
                    .ejecuta());
    // These must be named variables: the array below holds plain pointers into them, which would
    // dangle if the byte arrays were temporaries.
    const QByteArray host = BaseDatosPrueba::instancia().host().toUtf8();
    const QByteArray base = BaseDatosPrueba::instancia().central().toUtf8();
    const char* claves[] = {"host", "dbname", "user", nullptr};
    const char* valores[] = {host.constData(), base.constData(), "postgres", nullptr};
    PGconn* otra = PQconnectdbParams(claves, valores, 0);
    ASSERT_EQ(PQstatus(otra), CONNECTION_OK) << PQerrorMessage(otra);
    // Sent without waiting for the answer. A blocking call would stop here, waiting for a commit
    // that this same thread has yet to make. The company and the date differ from the first
    // insert's, so the number alone must cause the refusal.
    ASSERT_EQ(PQsendQuery(otra, "CALL abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => 'E02', codigo_sucursal => 'S1',"
                                " codigo_serie => 'A', secuencia => 2, numero_ini => 51, numero_fin => 60,"
                                " numero_autorizacion => 'DOBLE del: 02/01/2026')"),
              1);
    ASSERT_TRUE(Confirma_transaccion());
    QString estado, mensaje;
    // The results have to be read until null before the connection is done with the command. The
    // error's texts belong to the result, so they are copied before PQclear frees them.
    while (PGresult* r = PQgetResult(otra)) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) {
            estado = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            mensaje = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        }
        PQclear(r);
    }
    PQfinish(otra);
    // P0001 is the code of an exception raised by a routine, so the refusal comes from the check
    // with its own message and not from a unique index.
    EXPECT_EQ(estado, QStringLiteral("P0001"));
    EXPECT_EQ(mensaje, QStringLiteral("Se detectó que la autorización: DOBLE, está regitrada en otra secuencia de correlativos."
                                      " NO ES POSIBLE REGISTRAR LA INFORMACION."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE NUMERO_AUTORIZACION LIKE 'DOBLE%'")),
              QStringLiteral("1"));
}

TEST_F(DatosSeriePrueba, EliminarRangosYSerie)
{
    // Deleting range 2 of 4 renumbers 3 and 4.
    ASSERT_TRUE(Elimina_rango(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("A"), 2)) << Mensajes().toStdString();
    // The later ranges keep their numbers and authorisations and move down one sequence: 201-300
    // goes from 3 to 2.
    EXPECT_EQ(Rangos(), QStringLiteral("1:1-100/100/C/A-1 del: 01/02/2026 2:201-300//P/A-3 del: 03-02-2026 "
                                       "3:301-400//P/SIN FECHA"));

    // A renumbering that fails leaves the ranges as they were.
    Datos(QStringLiteral("CREATE FUNCTION public.prueba_falla_renumera() RETURNS trigger LANGUAGE plpgsql AS"
                         " $$BEGIN RAISE EXCEPTION 'renumeración rechazada'; END$$;"
                         "CREATE TRIGGER TR_PRUEBA_FALLA BEFORE UPDATE OF SECUENCIA ON GN_SERIE_CORRELATIVO"
                         " FOR EACH ROW EXECUTE FUNCTION public.prueba_falla_renumera()"));
    const QString antes = Rangos();
    guion().limpia();
    // The trigger fires on a change of SECUENCIA, not on the delete, so range 1 is removed first
    // and the failure comes when the next one moves down. The delete must then be undone too.
    EXPECT_FALSE(Elimina_rango(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("A"), 1));
    EXPECT_EQ(Rangos(), antes);
    // The trigger goes first, because the function cannot be dropped while a trigger depends on
    // it. Left in place, it would break later renumbering.
    Datos(QStringLiteral("DROP TRIGGER TR_PRUEBA_FALLA ON GN_SERIE_CORRELATIVO; DROP FUNCTION public.prueba_falla_renumera()"));

    // The type turned manual: every range goes at once.
    ASSERT_TRUE(Elimina_rangos(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("A")));
    EXPECT_EQ(Rangos(), QString());

    // Deleting the series takes its ranges in the same transaction.
    Datos(QStringLiteral("INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,"
                         " NUMERO_FIN, NUMERO_AUTORIZACION) VALUES ('E01', 'S1', 'A', 1, 1, 9, 'X del: 01/01/2026')"));
    DatosSerie d = Leida();
    ASSERT_TRUE(Graba_serie(d, MODO_ELIMINAR).ok()) << Mensajes().toStdString();
    // The two counts are added, so zero proves that neither the series nor a range is left.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_SERIE WHERE CODIGO_EMPRESA = 'E01')"
                                   " + (SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'E01')")),
              QStringLiteral("0"));
}

// Adds a series with its ranges in one save, then tries one without a usable code.
TEST_F(DatosSeriePrueba, AgregarSerieConRangosYCodigoEnBlanco)
{
    DatosSerie d;
    d.empresa = QStringLiteral("E01");
    d.sucursal = QStringLiteral("S1");
    d.codigo = QStringLiteral("N");
    d.descripcion = QStringLiteral("Nueva");
    d.tipo = QStringLiteral("A");
    d.moduloFA = false;
    d.formatoFA = QStringLiteral("Factura_A");   // the module is off: Null
    d.lineas = QStringLiteral("20");
    d.estado = QStringLiteral("A");
    // Gives the ranges 1-100 and 101-200, which touch without overlapping, with authorisations N-1
    // and N-2.
    for (int i = 0; i < 2; ++i) {
        RangoSerie r;
        r.fila = i + 1;
        r.inicial = QString::number(i * 100 + 1);
        r.final = QString::number(i * 100 + 100);
        r.alerta = QStringLiteral("1");
        r.autorizacion = QStringLiteral("N-%1").arg(i + 1);
        r.fecha = QStringLiteral("01/03/2026");
        r.marcada = true;
        d.rangos << r;
    }
    ASSERT_TRUE(Graba_serie(d, MODO_AGREGAR).ok()) << Mensajes().toStdString();
    // With the module off, both the format and the number of lines are stored as null although the
    // form still held values for them.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MODULO_FA || '|' || coalesce(FORMATO_FA, 'nulo') || '|' || coalesce(CANTIDAD_DET_FACTURA::text, 'nulo')"
                                   " || '|' || (SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'N')"
                                   " FROM GN_SERIE WHERE CODIGO_SERIE = 'N'")),
              QStringLiteral("N|nulo|nulo|2"));

    // A code of blanks is no code: the database refuses it and nothing stays.
    guion().limpia();
    d.codigo = QStringLiteral("   ");
    // Without ranges the failure can come from the heading alone, which is the step expected
    // below.
    d.rangos.clear();
    EXPECT_EQ(Graba_serie(d, MODO_AGREGAR).paso, FalloSerie::Serie);
    // The two are SetUp's series A and the N just added.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE WHERE CODIGO_EMPRESA = 'E01'")), QStringLiteral("2"));
}

// Two connections widen two pending ranges of one series into each other at once, the second
// writing before the first commits: the ranges' exclusion constraint makes it wait for the first
// and then refuses it, and the user is told of the overlap, round after round.
TEST_F(DatosSeriePrueba, RangosEnsanchadosEnDosConexiones)
{
    Datos(QStringLiteral("INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO,"
                         " MODULO_FA) VALUES ('E01', 'S1', 'R', 'Carrera', 'A', 'N')"));
    // Builds the call that modifies a range. The first arg fills %1 in its three places, and the
    // later ones take the next markers in order. The value passed as leido is the first number the
    // range had when read, which the call sends along with the authorisation as read.
    const auto ensancha = [](int secuencia, int ini, int fin, int leido) {
        return QStringLiteral("CALL abc_gn_serie_correlativo(modo_abc => 3, codigo_empresa => 'E01', codigo_sucursal => 'S1',"
                              " codigo_serie => 'R', secuencia => %1, numero_ini => %2, numero_fin => %3,"
                              " numero_autorizacion => 'R-%1 del: 01/01/2026', numero_act_cambiado => 0, fila_leida => 1,"
                              " numero_ini_leido => %4, autorizacion_leida => 'R-%1')")
            .arg(secuencia)
            .arg(ini)
            .arg(fin)
            .arg(leido)
            .toStdString();
    };
    // The first two compete, and the third resets the rows and reads the outcome.
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    for (int ronda = 0; ronda < 100; ++ronda) {
        SCOPED_TRACE(ronda);
        ASSERT_TRUE(vigia.ejecuta("DELETE FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'R';"
                                  "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA,"
                                  " NUMERO_INI, NUMERO_FIN, NUMERO_AUTORIZACION) VALUES"
                                  " ('E01', 'S1', 'R', 1, 1, 100, 'R-1 del: 01/01/2026'),"
                                  " ('E01', 'S1', 'R', 2, 201, 300, 'R-2 del: 01/01/2026')"))
            << vigia.error;
        // Each change is valid by itself against the stored 1-100 and 201-300; together, 1-180 and
        // 150-300 share 150 to 180. SET CONSTRAINTS ALL IMMEDIATE has deferred constraints checked
        // at that point and not at the commit.
        const auto errores = Mientras_otra_espera(a, b, vigia, ensancha(1, 1, 180, 1),
                                                  ensancha(2, 150, 300, 201) + "; SET CONSTRAINTS ALL IMMEDIATE");
        ASSERT_EQ(errores[0], "");
        // 23P01 is PostgreSQL's code for a violated exclusion constraint.
        EXPECT_EQ(b.estado, "23P01") << errores[1];
        EXPECT_EQ(Mensaje_al_usuario(b), QStringLiteral("El rango de números se traslapa con otro rango de la serie."));
        ASSERT_TRUE(vigia.ejecuta("SELECT string_agg(NUMERO_INI || '-' || NUMERO_FIN, ',' ORDER BY SECUENCIA)"
                                  " FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'R'"));
        // The first connection's 1-180 stays, and the refused one leaves its range at 201-300.
        EXPECT_EQ(vigia.valor, "1-180,201-300");
    }
}

// One user deletes a range (the later ones move down) while another edits the series: the
// second save is refused and every range stays as the first left it.
TEST_F(DatosSeriePrueba, RangoBorradoMientrasOtroEdita)
{
    // Read before the delete, so this copy still believes that sequence 3 is 201-300.
    DatosSerie d = Leida();
    d.rangos[2].alerta = QStringLiteral("9");   // range 3, 201-300, the one about to go
    d.rangos[2].marcada = true;
    ASSERT_TRUE(Elimina_rango(QStringLiteral("E01"), QStringLiteral("S1"), QStringLiteral("A"), 3));
    const QString despues = Rangos();
    guion().limpia();
    // After the delete, sequence 3 is the former fourth range, 301-400. Saving by sequence alone
    // would put the alert of 9 on that other range, so the save has to notice that the row is no
    // longer the one read.
    const FalloSerie f = Graba_serie(d, MODO_MODIFICAR);
    EXPECT_EQ(f.paso, FalloSerie::Rango);
    EXPECT_EQ(f.indice, 2);
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("La secuencia 3 de la serie A cambió mientras se editaba, vuelva a leerla.")});
    EXPECT_EQ(Rangos(), despues);
    EXPECT_EQ(despues, QStringLiteral("1:1-100/100/C/A-1 del: 01/02/2026 2:101-200/150/A/A-2 del: 02/02/2026 "
                                      "3:301-400//P/SIN FECHA"));
}

} // namespace prueba_Datos_serie
