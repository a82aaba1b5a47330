// The till's series form: a series with its ranges added, changed and deleted, as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QToolBar>
#include <QGroupBox>
#include <QSettings>
#include <QTemporaryDir>

#include "Configuracion_ini.h"
#include "Programa.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Inicio_sistema.h"
#include "Manejo_Grid.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "Version_programa.h"
#include "frmMenu_PV.h"
#include "selSERIE_PV.h"

namespace prueba_selSERIE_PV {

namespace {
// Fixture for the tests of the series form. SetUp leaves a known state: company E01 with branch
// S01, one series that belongs to another branch, three report files in a temporary folder and
// day-first dates. The helpers type ranges into the grid and read them back from the table, so a
// test can compare what was entered with what was stored.
class SeriePV : public PruebaPV {
protected:
    QTemporaryDir reportes;
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        Almacen_usuario()->clear();
        // The tables are emptied first, so the counts and the record reached by "Primero" depend
        // only on what each test adds. The series of S09 is there to show that the form lists by
        // branch.
        Datos(QStringLiteral("TRUNCATE PV_PARAMETRO, PV_SERIE, PV_SERIE_CORRELATIVO;"
                             "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL,"
                             " NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
                             " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
                             " VALUES ('E01', 'Una', '1', 'S01', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');"
                             "INSERT INTO PV_SERIE VALUES ('E01', 'S09', 'A', 'De otra sucursal', 'A', 'Factura_Carta')"));
        // Empty files are enough here, as only their names matter to these tests. The series
        // refers to them without the extension: "Factura_Ticket" for Factura_Ticket.rpt.
        for (const char* nombre : {"Factura_Ticket.rpt", "Factura_Carta.rpt", "Otro.rpt"}) {
            QFile f(reportes.filePath(QLatin1String(nombre)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // QTemporaryDir::path() has no trailing slash, so one is added. The folder is a member and
        // lasts as long as the fixture.
        Ruta_reportes() = reportes.path() + QLatin1Char('/');
        Conecta_cajero(true);
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
    }
    // A range's own cells, in the order of selSERIE_PV::PROPIAS.
    static void Fila(selSERIE_PV& f, int fila, const QStringList& celdas)
    {
        Grid* g = f.correlativos();
        // The grid only grows. Rows beyond this one stay as they are, and so do the cells past the
        // end of a short list, while an empty string blanks its cell.
        if (g->filas() < fila)
            g->ponFilas(fila);
        for (int c = 0; c < celdas.size(); ++c)
            f.rangos()->ponTexto(selSERIE_PV::PROPIAS.at(c), fila, celdas.at(c));
    }
    // Flattens the ranges of a series into one line, as
    // sequence:first-last-current-warning-authorization-state. A range with no current number
    // gives two hyphens in a row, as in "1:1-100--5-...". Without the coalesce a null current
    // number would make the whole row null, and string_agg would drop it unnoticed.
    static QString Rangos(const QString& serie = QStringLiteral("N"))
    {
        return Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || NUMERO_INI || '-' || NUMERO_FIN || '-' || coalesce(NUMERO_ACT::text, '')"
                                    " || '-' || AVISO_CANT_FALTA || '-' || NUMERO_AUTORIZACION || '-' || ESTADO_CORRELATIVO, ','"
                                    " ORDER BY SECUENCIA) FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = '%1'")
                         .arg(serie));
    }
    QString Errores() const { return guion().textos().join(QLatin1Char('\n')); }
};
} // namespace

// One form goes through the whole life of a series, so each step starts from the rows and the form
// state left by the step before.
TEST_F(SeriePV, SerieConRangosDeAltaABaja)
{
    // The menu is declared before the form and so is destroyed after it; formaPrincipal() points
    // to it while the form lives.
    frmMenu_PV menu;
    formaPrincipal() = &menu;
    menu.Llena_empresas();
    selSERIE_PV f;
    f.show();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    EXPECT_EQ(f.Sucursal(), QStringLiteral("S01"));
    EXPECT_EQ(f.lista()->cuenta(), 0);   // the other branch's series is not listed
    f.Opciones_click(QStringLiteral("Agregar"));
    f.campos()->ponTexto(QStringLiteral("CODIGO_SERIE"), QStringLiteral("N"));
    f.campos()->ponTexto(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Nueva"));
    f.campos()->ponValor(QStringLiteral("TIPO_CORRELATIVO"), QStringLiteral("A"));
    f.campos()->ponTexto(QStringLiteral("FORMATO_FA"), QStringLiteral("Factura_Ticket"));
    // The authorization holds a colon on purpose. It is stored joined to its date, as "AUT:1 del:
    // 01/02/2024", and reading it back must not cut it at the first colon.
    Fila(f, 1, {"1", "100", "", "5", "AUT:1", "01/02/2024"});
    // Starts at 50, inside 1-100, to force the overlap message.
    Fila(f, 2, {"50", "200", "", "5", "AUT-2", "01/02/2024"});
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("La secuencia 2 se traslapa con la secuencia 1 de la serie.")});
    // The refused save must not leave the series behind without its ranges.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_SERIE WHERE CODIGO_SERIE = 'N'")), QStringLiteral("0"));
    guion().limpia();
    // The form is still adding, so only the second row is typed again; 101 is the first number
    // free after 100. A current number of 0 ends up stored as null, like the blank one in row 1.
    Fila(f, 2, {"101", "200", "0", "5", "AUT-2", "01/02/2024"});
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    EXPECT_EQ(Rangos(), QStringLiteral("1:1-100--5-AUT:1 del: 01/02/2024-P,2:101-200--5-AUT-2 del: 01/02/2024-P"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_SUCURSAL) || FORMATO_FA FROM PV_SERIE WHERE CODIGO_SERIE = 'N'")),
              QStringLiteral("S01Factura_Ticket"));

    // Changed in month-first order: only the changed range is sent; its date is stored day first.
    sesion().patronFecha = QStringLiteral("MM/DD/YYYY");
    f.Opciones_click(QStringLiteral("Consultar"));
    f.Opciones_click(QStringLiteral("Primero"));
    f.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(f.rangos()->texto(selSERIE_PV::AUTORIZACION, 1), QStringLiteral("AUT:1"));
    // The stored 01/02/2024 is 1 February, shown month first as 02/01/2024.
    EXPECT_EQ(f.rangos()->texto(selSERIE_PV::FECHA, 1), QStringLiteral("02/01/2024"));
    // Changed behind the form after it read a 5. If the save also sent the untouched first range,
    // the 9 would not survive.
    Datos(QStringLiteral("UPDATE PV_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 9 WHERE SECUENCIA = 1"));
    // 03/15/2011 is a date only when read month first, so a day-first reading could not pass; it
    // is stored as 15/03/2011.
    Fila(f, 2, {"101", "200", "", "7", "AUT-2", "03/15/2011"});
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    EXPECT_EQ(Rangos(), QStringLiteral("1:1-100--9-AUT:1 del: 01/02/2024-P,2:101-200--7-AUT-2 del: 15/03/2011-P"));

    // "Ult. Corr" changed while another station took a number: nothing of the save is kept.
    Graba_config(NSeccion(), QStringLiteral("ULT"), QStringLiteral("True"));
    f.Opciones_click(QStringLiteral("Modificar"));
    // The form read this range without a current number. The 20 typed below rests on that old
    // reading, and saving it would overwrite the 10 just taken.
    Datos(QStringLiteral("UPDATE PV_SERIE_CORRELATIVO SET NUMERO_ACT = 10 WHERE SECUENCIA = 1"));
    Fila(f, 1, {"1", "100", "20", "9", "AUT:1", "02/01/2024"});
    f.campos()->ponTexto(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Cambiada"));
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El correlativo de la secuencia 1 cambió mientras se editaba la serie, vuelva a leerla.")});
    // The description was changed in the same save, so finding the old one shows that the series
    // row was not kept either.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_SERIE FROM PV_SERIE WHERE CODIGO_SERIE = 'N'")), QStringLiteral("Nueva"));

    // Deleted with its ranges.
    guion().limpia();
    f.Opciones_click(QStringLiteral("Consultar"));
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // The ranges are counted apart from the series, since rows left without their series would not
    // show in the form.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'N'")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_SERIE WHERE CODIGO_SERIE = 'N'")), QStringLiteral("0"));
}

// A ticket series starts at 1 and each new range after the last one; "M" hides the ranges.
TEST_F(SeriePV, TicketYManual)
{
    frmMenu_PV menu;
    formaPrincipal() = &menu;
    menu.Llena_empresas();
    selSERIE_PV f;
    f.show();
    f.Opciones_click(QStringLiteral("Agregar"));
    f.campos()->ponValor(QStringLiteral("TIPO_CORRELATIVO"), QStringLiteral("T"));
    Grid* g = f.correlativos();
    // Choosing type T fills in the first number by itself; nothing has been typed in the row yet.
    EXPECT_EQ(f.rangos()->texto(selSERIE_PV::INICIAL, 1), QStringLiteral("1"));
    Fila(f, 1, {"1", "500", "", "5", "TK-1", "01/02/2024"});
    Nueva_fila(g, true);
    // The signal is emitted by hand in place of the user moving on to the new row. The form
    // answers with the last number of the row above plus one: 500 gives 501.
    emit f.findChild<Detalle_grid*>()->avanzo();
    EXPECT_EQ(f.rangos()->texto(selSERIE_PV::INICIAL, 2), QStringLiteral("501"));
    f.campos()->ponValor(QStringLiteral("TIPO_CORRELATIVO"), QStringLiteral("M"));
    // isHidden() tells whether the frame itself was hidden, whereas isVisible() would also depend
    // on its parents.
    EXPECT_TRUE(f.marcoCorrelativos()->isHidden());
    // Going to "M" also cuts the grid from two rows back to one.
    EXPECT_EQ(g->filas(), 1);
}

// One user deletes a range (the later ones move down) or the till closes one while another edits
// the series: the second save is refused with its message and every range stays as it was left;
// a closed range stays closed.
TEST_F(SeriePV, RangoBorradoOCerradoMientrasSeEdita)
{
    // State and current number are left to the table's defaults, which Rangos() shows as P and
    // blank.
    Datos(QStringLiteral("INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'N', 'Nueva', 'A', 'Factura_Ticket');"
                         "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,"
                         " NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION) VALUES"
                         " ('E01', 'S01', 'N', 1, 1, 100, 5, 'AUT-1 del: 01/02/2024'),"
                         " ('E01', 'S01', 'N', 2, 101, 200, 5, 'AUT-2 del: 01/02/2024'),"
                         " ('E01', 'S01', 'N', 3, 201, 300, 5, 'AUT-3 del: 01/02/2024')"));
    frmMenu_PV menu;
    formaPrincipal() = &menu;
    menu.Llena_empresas();
    selSERIE_PV f;
    f.show();
    struct Caso {
        const char* nombre;
        int fila;             // the row the user changes
        QString otro;         // what another user or the till does meanwhile
        QString quedan;       // the ranges afterwards
    };
    // The cases run in order on the same data. Deleting range 2 moves 201-300 from sequence 3 to
    // 2, so a save matched by sequence alone would put the user's 9 on the wrong range. The second
    // case starts from the two ranges that remain.
    const QList<Caso> casos{
        {"borrado y renumerado", 2, QStringLiteral("CALL pv_elimina_correlativo('E01', 'S01', 'N', 2)"),
         QStringLiteral("1:1-100--5-AUT-1 del: 01/02/2024-P,2:201-300--5-AUT-3 del: 01/02/2024-P")},
        {"cerrado", 1, QStringLiteral("UPDATE PV_SERIE_CORRELATIVO SET ESTADO_CORRELATIVO = 'C' WHERE SECUENCIA = 1"),
         QStringLiteral("1:1-100--5-AUT-1 del: 01/02/2024-C,2:201-300--5-AUT-3 del: 01/02/2024-P")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Leaves the edit refused in the previous pass, so that "Modificar" starts from the ranges
        // as they now stand.
        f.Opciones_click(QStringLiteral("Consultar"));
        f.Opciones_click(QStringLiteral("Modificar"));
        ASSERT_EQ(f.texto(QStringLiteral("CODIGO_SERIE")), QStringLiteral("N"));
        f.rangos()->ponTexto(selSERIE_PV::ALERTA, c.fila, QStringLiteral("9"));
        // Must run after the form has read the series and before Aceptar(), or there would be no
        // conflict to detect.
        Datos(c.otro);
        guion().limpia();
        f.Aceptar();
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  QStringList{QStringLiteral("La secuencia %1 de la serie N cambió mientras se editaba, vuelva a leerla.").arg(c.fila)});
        // The warning is still 5 in each range, so the typed 9 was not written anywhere.
        EXPECT_EQ(Rangos(), c.quedan);
    }
}

} // namespace prueba_selSERIE_PV
