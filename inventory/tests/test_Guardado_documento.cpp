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
#include "selMOVIMIENTO.h"

namespace prueba_Guardado_documento {

namespace {

class GuardadoDocumento : public PruebaFormaIN {
protected:
    void SetUp() override
    {
        PruebaFormaIN::SetUp();
        ventana.sucursal = QStringLiteral("S1");
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
        Datos(QStringLiteral(
            "UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1;"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Uno');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,"
            " CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)"
            " VALUES ('E1', 'S', 'N', 'UNI', 'N', 'N', 'N', 'I');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD)"
            " VALUES ('E1', 'PRO', 'Productos', 2);"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
            " VALUES ('E1', 'SIN', 'Sin', 'NO');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'FAM', 'Familia');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
            " VALUES ('E1', 'FAM', 'SUB', 'Sub');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E1', 'MAR', 'Marca');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
            " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " SELECT 'E1', p, d, 'S', 10, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'"
            " FROM (VALUES ('P''1', 'Llave 1/2'), ('P2', 'Tuerca')) v(p, d);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " VALUES ('E1', 'P''1', '1/2/3', 'Tercios', 1, 'A'), ('E1', 'P2', 'UNI', 'U', 1, 'A');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Central');"
            "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_BODEGA) VALUES ('E1', 'S1', 'B1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
            " VALUES ('E1', 'B1', 'U''1', 'Estante de O''Neil'), ('E1', 'B1', 'U2', 'Estante dos');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
            " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Compra local', 'E', 0);"));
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
        f.tipo()->setCurrentIndex(Indice_codigo(f.tipo(), QStringLiteral("ENT")));
        f.Opciones_click(QStringLiteral("Agregar"));
        f.observacion()->setPlainText(c.observacion);
        f.fecha()->setDate(c.fecha);
        f.contabilidad()->setDate(c.fecha);
        Lineas(f.grid(), {c.linea + QStringLiteral("|*")});
        f.Aceptar();
        ASSERT_EQ(Textos().toStdString(), "");
        EXPECT_EQ(Valor(QStringLiteral(
                      "SELECT coalesce(OBSERVACION, '-') || '|' || FECHA_MOVIMIENTO::date || '|'"
                      " || coalesce(FECHA_CONTABILIDAD::date::text, '-') || '|' || rtrim(CODIGO_UBICA) || '|'"
                      " || rtrim(CODIGO_PRODUCTO) || '|' || rtrim(CODIGO_UM) || '|' || trim_scale(ENTRADA_UM)"
                      " FROM IN_MOVIMIENTO_ENC JOIN IN_MOVIMIENTO_DET USING (CODIGO_EMPRESA, CODIGO_BODEGA,"
                      " CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)")),
                  c.guardado);
        // Read back by the form: the saved movement shown again in Modificar.
        EXPECT_EQ(f.observacion()->toPlainText(), c.observacion);
        EXPECT_EQ(f.fecha()->date(), c.fecha);
        if (c.contable)
            EXPECT_EQ(f.contabilidad()->date(), c.fecha);
        ASSERT_EQ(f.grid()->filas(), 1);
        const QStringList celdas = c.linea.split(QLatin1Char('|'));
        EXPECT_EQ(f.grid()->texto(1, 1), celdas.at(0));
        EXPECT_EQ(f.grid()->texto(3, 1), celdas.at(2));
        EXPECT_EQ(Linea_Grid::Numero(f.grid()->texto(4, 1)), celdas.at(3));
        EXPECT_EQ(f.grid()->texto(5, 1), celdas.at(4));
    }
}

} // namespace

} // namespace prueba_Guardado_documento
