/*
 * Drives the series form against a seeded test database and compares what its grid shows with what
 * the tables hold. SetUp stores one automatic series with four numbering ranges; the tests then
 * build the form, load it with Carga, enter a mode through Opciones_click, edit through the grid's
 * model or the controls, and save with Aceptar. Messages go to the scripted answers of guion(), so
 * an answer has to be queued before the action that asks for it. Rangos() condenses the stored
 * ranges into one text, which lets one comparison show lost, renumbered or changed ranges.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "Configuracion_ini.h"
#include "Grid.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selSERIE.h"

namespace prueba_selSERIE {

namespace {
class FormaSerie : public PruebaCatalogo {
protected:
    // The base fixture is set up before the rows are stored. The branch chosen in ventana has to
    // be the S1 of the seeded series, since the form works on the series of that branch.
    void SetUp() override
    {
        PruebaCatalogo::SetUp();
        ventana.sucursal = QStringLiteral("S1");
        // The path is built from an environment variable; when that is not set,
        // qEnvironmentVariable gives an empty text and the folder would be looked for from the
        // root.
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/invoicing/tests/informes/");
        // The four ranges cover the three states the tests need: range 1 is C and used up (100 of
        // 1 to 100), range 2 is A and half used (150 of 101 to 200), and ranges 3 and 4 are P with
        // no last number yet. The series names a format, Factura_Viejo, that has no file in the
        // folder.
        Datos(QStringLiteral(
            // The superuser's own calls of the ranges' routines need ADM too.
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES (qev_usuario(), 'S', 'U', 1)"
            " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_ADM = 1;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Norte');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
            "  FORMATO_FA, CANTIDAD_DET_FACTURA)"
            " VALUES ('E01', 'S1', 'A', 'Facturas', 'A', 'S', 'Factura_Viejo', 20);"
            "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
            "  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)"
            " VALUES ('E01', 'S1', 'A', 1,   1, 100,  100, 5, 'A-1 del: 01/02/2026', 'C'),"
            "        ('E01', 'S1', 'A', 2, 101, 200,  150, 5, 'A-2 del: 02/02/2026', 'A'),"
            "        ('E01', 'S1', 'A', 3, 201, 300, NULL, 5, 'A-3 del: 03/02/2026', 'P'),"
            "        ('E01', 'S1', 'A', 4, 301, 400, NULL, 5, 'A-4 del: 04/02/2026', 'P');"));
    }

    // Types a value into a cell as the user does.
    static void Escribe(Grid* grid, int col, int fila, const QString& texto)
    {
        // Callers count columns and rows from 1 and the model from 0, hence the two subtractions.
        // A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on and
        // fails at its later checks.
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(fila - 1, col - 1), texto, Qt::EditRole));
    }

    // Gives the stored ranges as sequence:first/last used, so range 2 of the seed reads
    // "2:101/150". The coalesce matters: a Null joined with || makes the whole text Null and
    // string_agg skips it, so a range not yet started would vanish instead of showing as "3:201/".
    static QString Rangos()
    {
        return Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || NUMERO_INI || '/' || coalesce(NUMERO_ACT::text, ''),"
                                    " ' ' ORDER BY SECUENCIA) FROM GN_SERIE_CORRELATIVO"));
    }
};
} // namespace

TEST_F(FormaSerie, MuestraRangosPorEstadoYFormatoFaltante)
{
    selSERIE forma;
    forma.Carga();
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_SERIE")), QStringLiteral("A"));
    // The formats of the folder, and the stored one whose file is gone, marked and chosen.
    EXPECT_EQ(forma.formatoFA()->currentText(), QStringLiteral("Factura_Viejo: no se encuentra el archivo"));
    EXPECT_EQ(forma.formatoFA()->count(), 3);
    EXPECT_EQ(forma.formatoCC()->itemText(0), QStringLiteral("Documento_CC_X"));
    Grid* g = forma.correlativos();
    ASSERT_EQ(g->filas(), 5);   // four ranges and the blank row
    // Grid rows count from 1 and follow the sequence, so rows 1 to 3 are the C, A and first P
    // ranges of the seed.
    EXPECT_EQ(forma.Estado_fila(1), QLatin1Char('C'));
    EXPECT_EQ(forma.Estado_fila(2), QLatin1Char('A'));
    EXPECT_EQ(forma.Estado_fila(3), QLatin1Char('P'));
    // The table keeps authorization and date in one text, "A-2 del: 02/02/2026"; the grid shows
    // them as two columns, split around " del: ".
    EXPECT_EQ(forma.rangos()->texto(selSERIE::AUTORIZACION, 2), QStringLiteral("A-2"));
    EXPECT_EQ(forma.rangos()->texto(selSERIE::FECHA, 2), QStringLiteral("02/02/2026"));
    // The background tells the states apart: the same column must differ in colour between the
    // active row 2 and the pending row 3.
    EXPECT_NE(g->modelo()->fondo(forma.rangos()->columna(selSERIE::INICIAL), 2), g->modelo()->fondo(forma.rangos()->columna(selSERIE::INICIAL), 3));

    // In Modificar a closed range is locked whole, an active one but for its last number and alert.
    forma.Opciones_click(QStringLiteral("Modificar"));
    ModeloGrid* m = g->modelo();
    EXPECT_TRUE(m->bloqueada(forma.rangos()->columna(selSERIE::ACTUAL), 1));
    EXPECT_TRUE(m->bloqueada(forma.rangos()->columna(selSERIE::INICIAL), 2));
    EXPECT_FALSE(m->bloqueada(forma.rangos()->columna(selSERIE::ACTUAL), 2));
    EXPECT_FALSE(m->bloqueada(forma.rangos()->columna(selSERIE::ALERTA), 2));
    // A pending range has given out no numbers, so even its first number stays open to change.
    EXPECT_FALSE(m->bloqueada(forma.rangos()->columna(selSERIE::INICIAL), 3));

    // Raising the active range's last number and saving keeps the missing format.
    Escribe(g, forma.rangos()->columna(selSERIE::ACTUAL), 2, QStringLiteral("160"));
    // The edit marks its row with an asterisk, which is cleared once the form has read the saved
    // rows again.
    EXPECT_EQ(forma.rangos()->texto(selSERIE::MARCA, 2), QStringLiteral("*"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // Only the 150 of range 2 becomes 160; the other three ranges must come out of the save
    // untouched.
    EXPECT_EQ(Rangos(), QStringLiteral("1:1/100 2:101/160 3:201/ 4:301/"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT FORMATO_FA FROM GN_SERIE")), QStringLiteral("Factura_Viejo"));
    EXPECT_EQ(forma.rangos()->texto(selSERIE::MARCA, 2), QString());   // read again: no marks
}

// Another branch's series of the same code is never shown nor written.
TEST_F(FormaSerie, SerieDeLaSucursalElegida)
{
    // Branch S0 has a series with the same company and code A and sorts before S1, so a read or an
    // update that left out the branch would meet this row.
    Datos(QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S0', 'Antes');"
                         "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO,"
                         " MODULO_FA) VALUES ('E01', 'S0', 'A', 'De otra sucursal', 'M', 'N')"));
    selSERIE forma;
    forma.Carga();
    EXPECT_EQ(forma.texto(QStringLiteral("DESCRIPCION_SERIE")), QStringLiteral("Facturas"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Cambiada"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL) || '=' || DESCRIPCION_SERIE, ',' ORDER BY CODIGO_SUCURSAL)"
                                   " FROM GN_SERIE")),
              QStringLiteral("S0=De otra sucursal,S1=Cambiada"));
    // Saving a new description must not drop or repeat the four ranges of the series.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO")), QStringLiteral("4"));
}

TEST_F(FormaSerie, ShiftDelBorraYRenumera)
{
    selSERIE forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    Grid* g = forma.correlativos();
    // The deletion applies to the row of the active cell, here range 3, which starts at 201.
    g->ponCeldaActiva(forma.rangos()->columna(selSERIE::INICIAL), 3);
    guion().confirmaciones = {RESPUESTA_SI};
    // The signal carries the key by pointer, so a handler can change it; for that reason it is set
    // again before the second emit.
    int tecla = Qt::Key_Delete;
    emit g->teclaAbajo(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar la secuencia : 3?")});
    // The range from 201 is gone and the one from 301 has moved from sequence 4 to 3, leaving no
    // gap.
    EXPECT_EQ(Rangos(), QStringLiteral("1:1/100 2:101/150 3:301/"));
    EXPECT_EQ(forma.rangos()->texto(selSERIE::INICIAL, 3), QStringLiteral("301"));
    // Refused: nothing changes.
    guion().limpia();
    // No yes is queued this time, so the same key on the new range 3 has to leave both table and
    // grid as they were.
    g->ponCeldaActiva(forma.rangos()->columna(selSERIE::INICIAL), 3);
    tecla = Qt::Key_Delete;
    emit g->teclaAbajo(&tecla, Qt::ShiftModifier);
    EXPECT_EQ(Rangos(), QStringLiteral("1:1/100 2:101/150 3:301/"));
    EXPECT_EQ(forma.rangos()->texto(selSERIE::INICIAL, 3), QStringLiteral("301"));
}

TEST_F(FormaSerie, ManualConPreguntaYAgregarConRangos)
{
    selSERIE forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    auto* tipo = qobject_cast<QComboBox*>(forma.control(QStringLiteral("TIPO_CORRELATIVO")));
    // No: back to automatic, ranges shown and kept.
    tipo->setCurrentIndex(2);
    // The refused question must also undo the choice in the combo box, or the form would show a
    // type that does not match the ranges it kept.
    EXPECT_EQ(tipo->currentText(), QStringLiteral("A: Automático"));
    EXPECT_FALSE(forma.marcoCorrelativos()->isHidden());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO")), QStringLiteral("4"));
    // Yes: the ranges go at once and the grid hides.
    guion().confirmaciones = {RESPUESTA_SI};
    tipo->setCurrentIndex(2);
    EXPECT_TRUE(forma.marcoCorrelativos()->isHidden());
    // The count is already zero before any Aceptar: the ranges are deleted with the answer, not
    // with the save.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO")), QStringLiteral("0"));
    forma.Cancelar();
    // Viewing, the ranges frame follows the series' type.
    Datos(QStringLiteral("UPDATE GN_SERIE SET TIPO_CORRELATIVO = 'M'"));
    forma.Opciones_click(QStringLiteral("Primero"));
    EXPECT_TRUE(forma.marcoCorrelativos()->isHidden());
    Datos(QStringLiteral("UPDATE GN_SERIE SET TIPO_CORRELATIVO = 'T'"));
    forma.Opciones_click(QStringLiteral("Primero"));
    EXPECT_FALSE(forma.marcoCorrelativos()->isHidden());

    // A new series with invoicing, a format and two ranges.
    guion().limpia();
    // The script was emptied just before, so the later check for no messages covers the new series
    // alone.
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.ponTexto(QStringLiteral("CODIGO_SERIE"), QStringLiteral("N"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Nueva"));
    qobject_cast<QCheckBox*>(forma.control(QStringLiteral("MODULO_FA")))->setChecked(true);
    forma.formatoFA()->setCurrentIndex(1);
    Grid* g = forma.correlativos();
    // Row 1 gets 1 to 100 and row 2 gets 101 to 200 (2 * 100 - 99 = 101), so the ranges follow on
    // without overlapping. A row is added only when the grid does not have it yet.
    for (int fila = 1; fila <= 2; ++fila) {
        if (g->filas() < fila)
            g->ponFilas(fila);
        Escribe(g, forma.rangos()->columna(selSERIE::INICIAL), fila, QString::number(fila * 100 - 99));
        Escribe(g, forma.rangos()->columna(selSERIE::FINAL), fila, QString::number(fila * 100));
        Escribe(g, forma.rangos()->columna(selSERIE::ALERTA), fila, QStringLiteral("5"));
        Escribe(g, forma.rangos()->columna(selSERIE::AUTORIZACION), fila, QStringLiteral("N-%1").arg(fila));
        Escribe(g, forma.rangos()->columna(selSERIE::FECHA), fila, QStringLiteral("01/03/2026"));
    }
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // On saving, authorization and date are joined again with " del: ", the reverse of the split
    // checked in the first test.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FORMATO_FA || '|' || (SELECT string_agg(NUMERO_AUTORIZACION, ',' ORDER BY SECUENCIA)"
                                   " FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'N') FROM GN_SERIE WHERE CODIGO_SERIE = 'N'")),
              QStringLiteral("Factura_B|N-1 del: 01/03/2026,N-2 del: 01/03/2026"));
}

// Another user deletes range 3 (range 4 moves down to 3) while this form edits the old range 3:
// the save is refused with its message and the ranges stay as the other user left them.
TEST_F(FormaSerie, RangoBorradoPorOtroMientrasSeEdita)
{
    selSERIE forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Modificar"));
    Grid* g = forma.correlativos();
    // The edit is made before the other user's deletion, so the form still holds the range from
    // 201 as its sequence 3.
    Escribe(g, forma.rangos()->columna(selSERIE::ALERTA), 3, QStringLiteral("9"));
    Datos(QStringLiteral("CALL gn_elimina_serie_correlativo('E01', 'S1', 'A', 3)"));
    guion().limpia();
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("La secuencia 3 de la serie A cambió mientras se editaba, vuelva a leerla.")});
    EXPECT_EQ(Rangos(), QStringLiteral("1:1/100 2:101/150 3:301/"));
    // The 5 belongs to the range from 301, now sequence 3. A save that matched on the sequence
    // alone would have put the 9 there.
    EXPECT_EQ(Valor(QStringLiteral("SELECT AVISO_CANT_FALTA FROM GN_SERIE_CORRELATIVO WHERE SECUENCIA = 3")), QStringLiteral("5"));
}

} // namespace prueba_selSERIE
