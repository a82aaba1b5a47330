// The distribution of an authorised income on a real server: an income over two warehouses gives
// one pending transfer per origin, with the destination's only active location; a distribution at
// 0 % writes nothing; an income not authorised is refused; the grid prints as it stands.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "Configuracion_ini.h"
#include "Manejo_combo.h"
#include "Prueba_IN.h"
#include "PruebaDocumento.h"
#include "RespuestasGuionadas.h"
#include "tmpDIVISION_IC.h"

namespace prueba_tmpDIVISION_IC {

namespace {

class FormaDivision : public PruebaDocumento<PruebaFormaIN> {
protected:
    Surtido surtido() const override
    {
        return {.productos = QStringLiteral("('P1', 'Tornillo largo'), ('P2', 'Tuerca fina'), ('P3', 'Arandela')"),
                .unidades = QStringLiteral("('E1', 'P1', 'UNI', 'U', 1, 'A'), ('E1', 'P2', 'UNI', 'U', 1, 'A'),"
                                           " ('E1', 'P3', 'CAJ', 'Caja', 12, 'A'), ('E1', 'P3', 'UNI', 'U', 1, 'A')"),
                .ubicaciones = QStringLiteral("('E1', 'B1', 'U1', 'Estante uno')"),
                .tipos = QStringLiteral("('E1', 'ING', 'Compra', 'E', 0), ('E1', 'BON', 'Bono', 'E', 0)")};
    }
    // Income LOC 1 of branch S1, authorised: 10 P1 into B1 and 7 P2 into B4, both warehouses of
    // the branch; B3 (another branch's, one active location) and B5 (two) receive.
    void SetUp() override
    {
        PruebaDocumento::SetUp();
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        Datos(QStringLiteral(
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA)"
            " VALUES ('E1', 'B3', 'Tres'), ('E1', 'B4', 'Cuatro'), ('E1', 'B5', 'Cinco');"
            "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_BODEGA) VALUES ('E1', 'S1', 'B4');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA)"
            " VALUES ('E1', 'B4', 'C1', 'Cuatro', 'A'), ('E1', 'B3', 'T1', 'Tres', 'A'), ('E1', 'B3', 'T9', 'Cerrada', 'I'),"
            " ('E1', 'B5', 'K1', 'Uno', 'A'), ('E1', 'B5', 'K2', 'Dos', 'A');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E1', 'Q', 'Quetzal', 'Q', 1);"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('E1', 'CON', 'Contado', 0);"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)"
            " VALUES ('E1', 1, 'Proveedor', 'CON', 'Q');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E1', 'LOC', 'Local');"
            "UPDATE IN_PARAMETRO SET TMOV_INGRESO = 'ING', TMOV_INGRESO_BONO = 'BON';"
            "CALL abc_in_ingreso_enc(1, 'E1', 'S1', 'LOC', 1, 1, localtimestamp(0), NULL, NULL);"
            "CALL abc_in_ingreso_det('E1', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'UNI', 10, 0, 5);"
            "CALL abc_in_ingreso_det('E1', 'S1', 'LOC', 1, 'B4', 'C1', 'P2', 'UNI', 7, 0, 3);"
            "CALL in_autoriza_ingreso('E1', 'S1', 'LOC', 1);"
            "CALL abc_in_ingreso_enc(1, 'E1', 'S1', 'LOC', 2, 1, localtimestamp(0), NULL, NULL);"));
    }

    static void Procesa(tmpDIVISION_IC& f, const QString& numero)
    {
        f.show();
        QApplication::processEvents();
        f.tipo()->setCurrentIndex(Indice_codigo(f.tipo(), QStringLiteral("LOC")));
        f.documento()->setText(numero);
        f.familias()->item(0)->setCheckState(Qt::Checked);
        f.Procesar();
    }
    static void Destino(tmpDIVISION_IC& f, const QString& bodega, const QString& porcentaje)
    {
        f.destino()->setCurrentIndex(Indice_codigo(f.destino(), bodega));
        f.porcentaje()->setText(porcentaje);
        f.Agrega_destino();
    }
    static QString Traslados()
    {
        return Valor(QStringLiteral(
            "SELECT string_agg(format('%s-%s>%s %s %s %s %s', rtrim(e.CODIGO_BODEGA), e.NUMERO_TRASLADO, rtrim(e.BODEGA_DESTINO),"
            " e.ESTADO_TRASLADO, rtrim(d.CODIGO_PRODUCTO), trim_scale(d.CANTIDAD_TRASLADO_UM), coalesce(rtrim(d.UBICA_DESTINO), '-')),"
            " ', ' ORDER BY e.CODIGO_BODEGA, e.BODEGA_DESTINO) FROM IN_TRASLADO_BODEGA_ENC e JOIN IN_TRASLADO_BODEGA_DET d"
            " USING (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO)"));
    }
};

// Only warehouses of other branches receive; at 50 % to B3 and 20 % to B5 the income of two
// warehouses makes one transfer per origin and destination; B3's only active location receives,
// B5's two leave it to the reception.
TEST_F(FormaDivision, UnTrasladoPorOrigenYDestino)
{
    tmpDIVISION_IC f;
    Procesa(f, QStringLiteral("1"));
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(f.destino()->count(), 2) << "B3 and B5 only";
    Destino(f, QStringLiteral("B3"), QStringLiteral("50"));
    Destino(f, QStringLiteral("B5"), QStringLiteral("20"));
    EXPECT_EQ(f.detalle()->item(1, 3)->text(), QStringLiteral("7"));
    EXPECT_EQ(f.detalle()->item(1, 4)->text(), QStringLiteral("4"));    // 3.5 rounds to 4
    EXPECT_EQ(f.detalle()->item(1, 6)->text(), QStringLiteral("2"));    // 7 - 4 - 1
    guion().confirmaciones = {6, 6};
    f.Generar();
    EXPECT_EQ(Traslados(), QStringLiteral("B1-1>B3 P P1 5 T1, B1-2>B5 P P1 2 -, B4-1>B3 P P2 4 T1, B4-2>B5 P P2 1 -"));
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
              QStringList{"Para la bodega: B1, se generó los siguientes documentos: 1, 2\n"
                          "Para la bodega: B4, se generó los siguientes documentos: 1, 2"});
    EXPECT_FALSE(f.generar()->isEnabled()) << "generated once";
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), QStringLiteral("0"));
}

// Nothing to send (0 %), an income not authorised.
TEST_F(FormaDivision, NadaQueGenerar)
{
    {
        tmpDIVISION_IC f;
        Procesa(f, QStringLiteral("1"));
        Destino(f, QStringLiteral("B3"), QStringLiteral("0"));
        guion().confirmaciones = {6, 6};
        f.Generar();
        EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList{"No existen cantidades para generar traslados"});
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_TRASLADO_BODEGA_ENC")), QStringLiteral("0"));
    }
    guion().limpia();
    tmpDIVISION_IC f;
    Procesa(f, QStringLiteral("2"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{"El ingreso que ha especificado NO EXISTE o NO ESTA AUTORIZADO, solo puede utilizar ingresos autorizados."});
}

// "I&mprimir" waits for a processed income; then the preview shows the grid under the income's
// header, quantities typed over included, a description with a quote as it is.
TEST_F(FormaDivision, ImprimeLaDistribucion)
{
    Datos(QStringLiteral("UPDATE IN_PRODUCTO SET DESCRIPCION_PRODUCTO = 'Tuerca 1/2'' fina' WHERE CODIGO_PRODUCTO = 'P2'"));
    tmpDIVISION_IC f;
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.imprimir()->isEnabled());
    f.Imprimir();
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());

    Procesa(f, QStringLiteral("1"));
    ASSERT_TRUE(f.imprimir()->isEnabled());
    Destino(f, QStringLiteral("B3"), QStringLiteral("50"));
    Destino(f, QStringLiteral("B5"), QStringLiteral("20"));
    f.detalle()->item(0, 5)->setText(QStringLiteral("3"));   // P1 to B5: 3 instead of 2
    f.Imprimir();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    const QString texto = Texto_pdf(guion().vistasPrevias.first()).simplified();
    for (const char* esta : {"Una", "Generación de traslados entre bodegas desde INGRESO: LOC - 1", "Tornillo largo",
                             "Tuerca 1/2' fina", "Bod: B3 - 50%: 5 Bod: B5 - 20%: 3", "Bod: B3 - 50%: 4 Bod: B5 - 20%: 1",
                             "Pág. 1/"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esta))) << esta << "\n" << texto.toStdString();
    // P1: 10 - 5 - 3 = 2 pending; P2: 7 - 4 - 1 = 2; totals 17 and 4.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total 17 4"))) << texto.toStdString();
}

// Insert in the grid adds a product the income did not bring: its refusals (no income processed,
// a product already there, an unknown code), a cancelled code that ends silently, then a product
// inserted at the active row from the first row's warehouse and location, its quantity asked again
// until it is a whole number above 0; it is proposed to each destination and transferred.
TEST_F(FormaDivision, InsertarAgregaUnProducto)
{
    tmpDIVISION_IC f;
    f.show();
    QApplication::processEvents();
    const auto inserta = [&f] {
        f.detalle()->setFocus();
        QTest::keyClick(f.detalle(), Qt::Key_Insert);
        QApplication::processEvents();
    };
    const QString titulo = QStringLiteral("Agregar producto a la distribución");
    inserta();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{"Seleccione un detalle que tenga información."});
    EXPECT_TRUE(guion().preguntasEntrada.isEmpty());

    Procesa(f, QStringLiteral("1"));
    Destino(f, QStringLiteral("B3"), QStringLiteral("50"));
    ASSERT_EQ(f.detalle()->rowCount(), 2);
    struct Caso {
        QStringList entradas;
        QString error;
    };
    const QList<Caso> rechazos = {
        {{}, QString()},   // the code's box cancelled
        {{QStringLiteral("  ")}, QString()},
        {{QStringLiteral("P2")}, QStringLiteral("El producto que desea distribuir, ya existe en los detalles. IMPOSIBLE AGREGAR ESTE PRODUCTO")},
        {{QStringLiteral("NOHAY")}, QStringLiteral("El código de producto NO EXISTE.")},
    };
    for (const Caso& c : rechazos) {
        SCOPED_TRACE(c.entradas.value(0).toStdString());
        guion().limpia();
        guion().entradas = c.entradas;
        inserta();
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.error.isEmpty() ? QStringList() : QStringList{c.error});
        EXPECT_EQ(guion().preguntasEntrada, QStringList{titulo + QStringLiteral(": Ingrese el código del producto a ingresar:")});
        EXPECT_EQ(f.detalle()->rowCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), f.detalle());
    }

    // On the second row (P2's, of warehouse B4): P3 goes there, from B1/U1 all the same (which
    // holds 20 of it).
    Datos(QStringLiteral("SELECT in_movimiento_aplica('E1', 'B1', 'ING', in_movimiento_crea('E1', 'B1', 'ING',"
                         " localtimestamp(0) - interval '1 day', NULL, 'Inicial', ARRAY[('U1', 'P3', 'UNI', 20)]::in_linea_movimiento[]))"));
    guion().limpia();
    f.detalle()->setCurrentCell(1, 0);
    guion().entradas = {QStringLiteral("P3"), QStringLiteral("0"), QStringLiteral("2.5"), QStringLiteral("-4"),
                        QStringLiteral("tres"), QStringLiteral("9")};
    inserta();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList(4, QStringLiteral("Defina corectamente la cantidad a distribuir")));
    EXPECT_EQ(guion().preguntasEntrada.size(), 6);
    EXPECT_EQ(guion().preguntasEntrada.value(1), titulo + QStringLiteral(": Ingrese la cantidad de producto a distribuir"));
    ASSERT_EQ(f.detalle()->rowCount(), 3);
    const auto fila = [&f](int r) {
        QStringList celdas;
        for (int c = 0; c < f.detalle()->columnCount(); ++c)
            celdas << f.detalle()->item(r, c)->text();
        return celdas.join(QLatin1Char('|'));
    };
    EXPECT_EQ(fila(0), QStringLiteral("P1|Tornillo largo|UNI|10|5|5"));
    EXPECT_EQ(fila(1), QStringLiteral("P3|Arandela|UNI|9|5|4"));   // 4.5 rounds to 5
    EXPECT_EQ(fila(2), QStringLiteral("P2|Tuerca fina|UNI|7|4|3"));
    EXPECT_EQ(f.detalle()->item(1, 5)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f.detalle()->currentRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.detalle());
    EXPECT_EQ(f.distribucion().filas().at(1).bodega, QStringLiteral("B1"));
    EXPECT_EQ(f.distribucion().filas().at(1).ubicacion, QStringLiteral("U1"));

    guion().limpia();
    guion().confirmaciones = {6, 6};
    f.Generar();
    EXPECT_EQ(Traslados(), QStringLiteral("B1-1>B3 P P1 5 T1, B1-1>B3 P P3 5 T1, B4-1>B3 P P2 4 T1"))
        << guion().textos().join(QLatin1Char('\n')).toStdString();
}

} // namespace

} // namespace prueba_tmpDIVISION_IC
