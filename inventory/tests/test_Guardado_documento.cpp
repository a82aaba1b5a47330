// A document's save through its template with awkward values: apostrophes and slashes in the
// header's remarks and in the line's codes, a quantity of fifteen digits, dates and Null; what the
// database holds and what the form reads back are the values given, exactly.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_combo.h"
#include "Prueba_IN.h"
#include "PruebaDocumento.h"
#include "selMOVIMIENTO.h"

namespace prueba_Guardado_documento {

namespace {

class GuardadoDocumento : public PruebaDocumento<PruebaFormaIN> {
protected:
    Surtido surtido() const override
    {
        return {.productos = QStringLiteral("('P''1', 'Llave 1/2'), ('P2', 'Tuerca')"),
                .unidades = QStringLiteral("('E1', 'P''1', '1/2/3', 'Tercios', 1, 'A'), ('E1', 'P2', 'UNI', 'U', 1, 'A')"),
                .ubicaciones = QStringLiteral("('E1', 'B1', 'U''1', 'Estante de O''Neil'), ('E1', 'B1', 'U2', 'Estante dos')"),
                .tipos = QStringLiteral("('E1', 'ENT', 'Compra local', 'E', 0)")};
    }
};

TEST_F(GuardadoDocumento, ValoresDificilesIdaYVuelta)
{
    const struct {
        bool contable;             // with accounting dates: the case's date given; without: Null
        QString observacion;       // empty: Null
        QDate fecha;
        QString linea;             // product|description|unit|quantity|location
        QString guardado;          // what the database holds, as the query below gives it
    } casos[] = {
        {false, QStringLiteral("O'Brien dijo 'listo'"), QDate(2026, 3, 5),
         QStringLiteral("P'1|Llave 1/2|1/2/3|1234567890123.45|U'1"),
         QStringLiteral("O'Brien dijo 'listo'|2026-03-05|-|U'1|P'1|1/2/3|1234567890123.45")},
        {true, QStringLiteral("1/2/3"), QDate(2026, 12, 31), QStringLiteral("P2|Tuerca|UNI|0.01|U2"),
         QStringLiteral("1/2/3|2026-12-31|2026-12-31|U2|P2|UNI|0.01")},
        {false, QString(), QDate(2026, 1, 1), QStringLiteral("P2|Tuerca|UNI|999999999999.99|U'1"),
         QStringLiteral("-|2026-01-01|-|U'1|P2|UNI|999999999999.99")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.observacion.toStdString());
        Datos(QStringLiteral("DELETE FROM IN_MOVIMIENTO_ENC; UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = '%1';")
                  .arg(c.contable ? QLatin1Char('S') : QLatin1Char('N')));
        guion().limpia();
        selMOVIMIENTO f;
        f.show();
        QApplication::processEvents();
        f.seleccion()->tipo()->setCurrentIndex(Indice_codigo(f.seleccion()->tipo(), QStringLiteral("ENT")));
        f.Opciones_click(QStringLiteral("Agregar"));
        f.encabezado()->observacion()->setPlainText(c.observacion);
        f.encabezado()->fecha()->setDate(c.fecha);
        f.encabezado()->contabilidad()->setDate(c.fecha);
        Lineas(f.lineas()->grid(), {c.linea + QStringLiteral("|*")});
        f.Aceptar();
        ASSERT_EQ(Textos().toStdString(), "");
        EXPECT_EQ(Valor(QStringLiteral(
                      "SELECT coalesce(OBSERVACION, '-') || '|' || e.FECHA_MOVIMIENTO::date || '|'"
                      " || coalesce(FECHA_CONTABILIDAD::date::text, '-') || '|' || rtrim(CODIGO_UBICA) || '|'"
                      " || rtrim(CODIGO_PRODUCTO) || '|' || rtrim(CODIGO_UM) || '|' || trim_scale(ENTRADA_UM)"
                      " FROM IN_MOVIMIENTO_ENC e JOIN IN_MOVIMIENTO_DET USING (CODIGO_EMPRESA, CODIGO_BODEGA,"
                      " CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)")),
                  c.guardado);
        // Read back by the form: the saved movement shown again in Modificar.
        EXPECT_EQ(f.encabezado()->observacion()->toPlainText(), c.observacion);
        EXPECT_EQ(f.encabezado()->fecha()->date(), c.fecha);
        if (c.contable)
            EXPECT_EQ(f.encabezado()->contabilidad()->date(), c.fecha);
        ASSERT_EQ(f.lineas()->grid()->filas(), 1);
        const QStringList celdas = c.linea.split(QLatin1Char('|'));
        EXPECT_EQ(f.lineas()->grid()->texto(1, 1), celdas.at(0));
        EXPECT_EQ(f.lineas()->grid()->texto(3, 1), celdas.at(2));
        EXPECT_EQ(Linea_Grid::Numero(f.lineas()->grid()->texto(4, 1)), celdas.at(3));
        EXPECT_EQ(f.lineas()->grid()->texto(5, 1), celdas.at(4));
    }
}

} // namespace

} // namespace prueba_Guardado_documento
