/*
 * Tests the number ranges of invoice series and the authorisations they carry. The range check and
 * the splitting of authorisation texts are tried on values alone; the database tests write ranges
 * through Graba_rango_PV and expect the server to refuse the same mistakes with the same words. A
 * range is read together with its last used number, and that read value is what protects a change
 * made while another station was taking numbers. The last tests delete and renumber ranges, print
 * the ranges report and read its PDF text, and set two connections to add clashing ranges at the
 * same moment.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "Configuracion_ini.h"
#include "Programa.h"
#include "ConexionPrueba.h"
#include "Inicio_sistema.h"
#include "Manejo_SQL.h"
#include "Prueba_PV.h"
#include "Rangos_PV.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Rangos_PV {

namespace {
class RangosPV : public PruebaPV {
protected:
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        // Both tables are emptied, since leftover ranges could overlap the new ones or already
        // hold their authorisation numbers.
        Datos(QStringLiteral("TRUNCATE PV_SERIE, PV_SERIE_CORRELATIVO"));
        Conecta_PV();
    }

    // Builds a range of series A in E01/S01, with its numbers as text. The authorisation gets a
    // date added in the stored form, so "AUT-1" is written as "AUT-1 del: 01/02/2024" while the
    // messages name just the number. The last used number stays unset unless a test fills it.
    static EscrituraRangoPV Rango(int secuencia, int ini, int fin, const QString& autorizacion)
    {
        EscrituraRangoPV r;
        r.empresa = QStringLiteral("E01");
        r.sucursal = QStringLiteral("S01");
        r.serie = QStringLiteral("A");
        r.secuencia = secuencia;
        r.inicial = QString::number(ini);
        r.final_ = QString::number(fin);
        r.aviso = QStringLiteral("5");
        r.autorizacion = autorizacion + QStringLiteral(" del: 01/02/2024");
        return r;
    }

    static QString Secuencias()
    {
        // Gives sequence and first number, as in "1:100,2:300", which is enough to see which range
        // ended under which sequence after a renumbering.
        return Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || NUMERO_INI, ',' ORDER BY SECUENCIA)"
                                    " FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'A'"));
    }
};
} // namespace

TEST(RangosPVLogica, RevisionDeRangos)
{
    struct Caso {
        // A range is its sequence, first number, last number and last used number; the numbers may
        // be missing.
        QList<RangoPV> rangos;
        QString mensaje;
    };
    // Ranges that touch at 100 and 101 are fine, but sharing the single number 100 is an overlap.
    // A last used number of 201 is one past its range. In the last case the second range has no
    // first number, so it is not compared, although its end of 50 falls inside the first.
    const QList<Caso> casos{
        {{{1, 1, 100, std::nullopt}, {2, 101, 200, 150}}, QString()},
        {{{1, 100, 1, std::nullopt}}, QStringLiteral("La secuencia 1: el número inicial no puede ser mayor que el número final.")},
        {{{1, 1, 100, std::nullopt}, {2, 101, 200, 201}},
         QStringLiteral("La secuencia 2: el último correlativo utilizado (201) está fuera del rango 101 - 200.")},
        {{{1, 1, 100, std::nullopt}, {2, 100, 200, std::nullopt}},
         QStringLiteral("La secuencia 2 se traslapa con la secuencia 1 de la serie.")},
        {{{1, 1, 100, std::nullopt}, {2, std::nullopt, 50, std::nullopt}}, QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Revisa_rangos(c.rangos), c.mensaje);
}

TEST(RangosPVLogica, AutorizacionYFechas)
{
    // The flag tells how the date is typed, day first or month first. The stored text is day first
    // in both cases, so 15/03/2011 and 03/15/2011 end as the same text, and the blanks around the
    // number are removed.
    EXPECT_EQ(Texto_autorizacion(QStringLiteral(" 2011-1 "), QStringLiteral("15/03/2011"), true), QStringLiteral("2011-1 del: 15/03/2011"));
    EXPECT_EQ(Texto_autorizacion(QStringLiteral("2011-1"), QStringLiteral("03/15/2011"), false), QStringLiteral("2011-1 del: 15/03/2011"));
    struct Caso {
        QString texto;
        bool diaPrimero;
        QString autorizacion, fecha;
    };
    // The reverse way: the stored day-first date comes back in the order the flag asks for. The
    // separator is also recognised without its colon and the date with dashes, while the colon
    // inside "R:9" does not split the number. A text without a date is all authorisation and
    // leaves the date empty.
    for (const Caso& c : QList<Caso>{
             {QStringLiteral("2011-1 del: 15/03/2011"), true, QStringLiteral("2011-1"), QStringLiteral("15/03/2011")},
             {QStringLiteral("2011-1 del: 15/03/2011"), false, QStringLiteral("2011-1"), QStringLiteral("03/15/2011")},
             {QStringLiteral("R:9 del 15-03-2011"), true, QStringLiteral("R:9"), QStringLiteral("15/03/2011")},
             {QStringLiteral("sin fecha"), true, QStringLiteral("sin fecha"), QString()}}) {
        QString autorizacion, fecha;
        Separa_autorizacion(c.texto, c.diaPrimero, autorizacion, fecha);
        EXPECT_EQ(autorizacion, c.autorizacion) << c.texto.toStdString();
        EXPECT_EQ(fecha, c.fecha) << c.texto.toStdString();
    }
}

// The database checks the ranges whoever writes them, naming the row.
TEST_F(RangosPV, ComprobacionesDeLaBase)
{
    // This is the one stored range that the cases below collide with. None of them may be saved,
    // or the later cases would meet a second row.
    ASSERT_TRUE(Graba_rango_PV(Rango(1, 1, 100, QStringLiteral("AUT-1"))));
    struct Caso {
        EscrituraRangoPV rango;
        QString mensaje;
    };
    // Its numbers and authorisation are good, so the last used number, 300 against a range ending
    // at 200, is the sole reason to refuse it.
    EscrituraRangoPV fuera = Rango(2, 101, 200, QStringLiteral("AUT-2"));
    fuera.actual = QStringLiteral("300");
    // The bare number without " del: " and a date must still be recognised as the AUT-1 of
    // sequence 1. Numbers 501 to 600 keep an overlap from being the reason.
    EscrituraRangoPV sinDel = Rango(3, 501, 600, QString());
    sinDel.autorizacion = QStringLiteral("AUT-1");
    const QList<Caso> casos{
        {Rango(2, 200, 101, QStringLiteral("AUT-2")), QStringLiteral("La secuencia 2: el número inicial no puede ser mayor que el número final.")},
        {fuera, QStringLiteral("La secuencia 2: el último correlativo utilizado (300) está fuera del rango 101 - 200.")},
        {Rango(2, 50, 150, QStringLiteral("AUT-2")), QStringLiteral("La secuencia 2 se traslapa con la secuencia 1 de la serie.")},
        {Rango(2, 101, 200, QStringLiteral("AUT-1")),
         QStringLiteral("Se detectó que la autorización: AUT-1, está regitrada en otra secuencia de correlativos. NO ES POSIBLE "
                        "REGISTRAR LA INFORMACION.")},
        {sinDel, QStringLiteral("Se detectó que la autorización: AUT-1, está regitrada en otra secuencia de correlativos. NO ES "
                                "POSIBLE REGISTRAR LA INFORMACION.")},
    };
    for (const Caso& c : casos) {
        guion().limpia();
        EXPECT_FALSE(Graba_rango_PV(c.rango));
        // The list is compared whole: one message, equal letter by letter to the database's text,
        // with nothing around it.
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{c.mensaje});
    }
    // The same authorisation on the same range written again is accepted.
    EscrituraRangoPV otraVez = Rango(1, 1, 120, QStringLiteral("AUT-1"));
    // Rewrites sequence 1 with its end raised from 100 to 120 and leaves the last used number out
    // of the update. A range must not count as "another" holder of its own authorisation.
    otraVez.modo = 3;
    otraVez.cambiaActual = false;
    EXPECT_TRUE(Graba_rango_PV(otraVez));
    // The query has no WHERE because one row is expected after the refusals above. The creating
    // user is still filled in after the rewrite.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_FIN || USUARIO_CREACION FROM PV_SERIE_CORRELATIVO")),
              QStringLiteral("120") + BaseDatosPrueba::instancia().administrador());
}

// "Ult. Corr" is written only when changed and only while the range holds the number read; an
// active range keeps its numbers.
TEST_F(RangosPV, GuardaDelUltimoCorrelativo)
{
    ASSERT_TRUE(Graba_rango_PV(Rango(1, 1, 100, QStringLiteral("AUT-1"))));
    // Makes the range active with 10 as its last used number, the value the edit below says it
    // read.
    Datos(QStringLiteral("UPDATE PV_SERIE_CORRELATIVO SET ESTADO_CORRELATIVO = 'A', NUMERO_ACT = 10"));
    // Another station takes a number meanwhile.
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    Datos(QStringLiteral("UPDATE PV_SERIE_CORRELATIVO SET NUMERO_ACT = 11"));
    // Asks for 5 to 90 on an active range of 1 to 100, so an update that let the limits through
    // would show further down.
    EscrituraRangoPV r = Rango(1, 5, 90, QStringLiteral("AUT-1"));
    r.modo = 3;
    // The user typed 50 over the 10 that was read, but 11 is stored by now. Writing 50 would
    // overwrite a number another station has just moved, so the whole write is refused.
    r.actual = QStringLiteral("50");
    r.actualLeido = QStringLiteral("10");
    guion().limpia();
    EXPECT_FALSE(Graba_rango_PV(r));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El correlativo de la secuencia 1 cambió mientras se editaba la serie, vuelva a leerla.")});
    // Unchanged: the other station's number stays; the active range keeps its numbers.
    r.cambiaActual = false;
    r.aviso = QStringLiteral("9");
    EXPECT_TRUE(Graba_rango_PV(r));
    // Of all the values sent only the warning quantity changed, from 5 to 9: the limits 5 and 90
    // were ignored and 11 was left alone.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_INI || '-' || NUMERO_FIN || '-' || NUMERO_ACT || '-' || AVISO_CANT_FALTA"
                                   " FROM PV_SERIE_CORRELATIVO")),
              QStringLiteral("1-100-11-9"));
    // With 11 as the number read, the stored value matches and the same 50 goes in.
    r.cambiaActual = true;
    r.actualLeido = QStringLiteral("11");
    EXPECT_TRUE(Graba_rango_PV(r));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_ACT FROM PV_SERIE_CORRELATIVO")), QStringLiteral("50"));
    (void)bd;
}

// Deleting a range renumbers the later ones in one statement; a failure leaves all of them.
TEST_F(RangosPV, EliminarYRenumerar)
{
    // Four ranges that do not touch: 100-199, 200-299, 300-399 and 400-499, each with its own
    // authorisation.
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(Graba_rango_PV(Rango(i, i * 100, i * 100 + 99, QStringLiteral("AUT-%1").arg(i))));
    ASSERT_TRUE(Elimina_rango_PV(QStringLiteral("E01"), QStringLiteral("S01"), QStringLiteral("A"), 2));
    // The old sequences 3 and 4 moved down to 2 and 3 and kept their numbers; just their position
    // changed.
    EXPECT_EQ(Secuencias(), QStringLiteral("1:100,2:300,3:400"));
    guion().limpia();
    // Sequence 7 does not exist, so there is nothing to delete and nothing may be renumbered.
    EXPECT_FALSE(Elimina_rango_PV(QStringLiteral("E01"), QStringLiteral("S01"), QStringLiteral("A"), 7));
    EXPECT_EQ(Secuencias(), QStringLiteral("1:100,2:300,3:400"));
}

// The ranges report takes the company and branch from its two formulas.
TEST_F(RangosPV, ReporteDeResoluciones)
{
    Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
    // The two series belong to different branches, so the report has something to leave out when
    // it is asked for S01.
    Datos(QStringLiteral("INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'A', 'Facturas central', 'A', 'Factura_Carta'),"
                         " ('E01', 'S02', 'Z', 'Otra sucursal', 'A', 'Factura_Carta')"));
    ASSERT_TRUE(Graba_rango_PV(Rango(1, 1, 100, QStringLiteral("AUT-CENTRAL"))));
    // Sequence 1 and numbers 1 to 100 again, which is allowed because the series is another one;
    // the authorisation has to differ.
    EscrituraRangoPV otra = Rango(1, 1, 100, QStringLiteral("AUT-OTRA"));
    otra.sucursal = QStringLiteral("S02");
    otra.serie = QStringLiteral("Z");
    ASSERT_TRUE(Graba_rango_PV(otra));
    guion().limpia();
    Imprime_resoluciones_PV(QStringLiteral("E01"), QStringLiteral("S01"));
    // A report that cannot be made would show a message, and its text is added to the failure.
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Resoluciones del punto de venta")});
    QProcess p;
    // The preview is a PDF file, turned into text by the external pdftotext tool, with "-" sending
    // the result to standard output. If the tool is not installed the process never starts and the
    // wait below fails the test.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), guion().vistasPrevias.first(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("AUT-CENTRAL"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("AUT-OTRA")));
}

// Two stations add ranges at once, the second while the first is not committed, round after
// round: overlapping numbers of one series, or one authorisation number in two series. The second
// waits for the first and is refused with its message, never a bare duplicate key.
TEST_F(RangosPV, DosEstacionesAgreganALaVez)
{
    // Writes the procedure call directly, because Graba_rango_PV would not let the test hold one
    // transaction open while another starts. The values are placed between quotes as they are, so
    // they must not contain any. A zero in fila_leida goes with a range that was not read before.
    const auto agrega = [](const char* serie, int secuencia, int ini, int fin, const QString& autorizacion) {
        return QStringLiteral("CALL abc_pv_serie_correlativo(modo_abc => 3, codigo_empresa => 'E01', codigo_sucursal => 'S01',"
                              " codigo_serie => '%1', secuencia => %2, numero_ini => %3, numero_fin => %4,"
                              " numero_autorizacion => '%5 del: 01/02/2024', fila_leida => 0)")
            .arg(QLatin1String(serie))
            .arg(secuencia)
            .arg(ini)
            .arg(fin)
            .arg(autorizacion)
            .toStdString();
    };
    const std::string regitrada = " está regitrada en otra secuencia de correlativos. NO ES POSIBLE REGISTRAR LA INFORMACION.";
    struct Caso {
        const char* nombre;
        std::string a, b;
        std::string mensaje;   // what the second is told
    };
    // The first pair differs in sequence and authorisation, so the shared numbers 50 to 100 are
    // the only clash. The second pair uses series A and B with the same numbers, so there is no
    // overlap and no equal key, only the authorisation DOBLE.
    const Caso casos[] = {
        {"rangos que se traslapan", agrega("A", 1, 1, 100, QStringLiteral("TA")), agrega("A", 2, 50, 150, QStringLiteral("TB")),
         "La secuencia 2 se traslapa con la secuencia 1 de la serie."},
        {"una autorización en dos series", agrega("A", 1, 1, 100, QStringLiteral("DOBLE")),
         agrega("B", 1, 1, 100, QStringLiteral("DOBLE")), "Se detectó que la autorización: DOBLE," + regitrada},
    };
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    // Three separate sessions, since a session does not wait for its own locks: a and b compete,
    // and vigia stays outside their transactions to clean up and count.
    Conexion a(base), b(base), vigia(base);
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The outcome depends on timing, so one good round proves little; the loop repeats the
        // clash a hundred times.
        for (int ronda = 0; ronda < 100; ++ronda) {
            SCOPED_TRACE(ronda);
            ASSERT_TRUE(vigia.ejecuta("DELETE FROM PV_SERIE_CORRELATIVO")) << vigia.error;
            // The first entry is the error of a, which must be empty, and the second that of b.
            const auto errores = Mientras_otra_espera(a, b, vigia, c.a, c.b);
            ASSERT_EQ(errores[0], "");
            // Searched for rather than compared, because the text of the error may carry more than
            // the message itself.
            EXPECT_NE(errores[1].find(c.mensaje), std::string::npos) << errores[1];
            ASSERT_TRUE(vigia.ejecuta("SELECT count(*) FROM PV_SERIE_CORRELATIVO"));
            // Exactly one row: the first station's range was kept and the second left nothing
            // behind.
            EXPECT_EQ(vigia.valor, "1");
        }
    }
}

} // namespace prueba_Rangos_PV
