// Printing of a goods income: its lines with or without their costs, the print counter, the
// refusal of an income without lines.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Impresion_ingreso.h"
#include "Prueba_ingreso.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Impresion_ingreso {

namespace {

// Prints incomes with Formato_ING on a test database, then checks the preview's PDF text, the
// scripted messages and the stored CORR_IMPRESION. SetUp loads income 42 with two lines and income
// 43 with a header alone, and gives the connected login the right to see costs. The tests read the
// counter back through the superuser helpers and the preview through the shared guion(), which
// must be cleared between two prints in one test.
class ImpresionIngreso : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Ruta_reportes() is assigned through the reference it returns, so the setting lasts
        // beyond this call. With QEV_SOURCE_DIR unset the path becomes plain "/reports/".
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        Datos(Datos_ingreso());
        Datos(QStringLiteral(R"SQL(
INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,
                            FECHA_INGRESO, OBSERVACION)
VALUES ('E1', 'S1', 'ING', 42, 100, '2026-03-05', 'Factura 1/2/3'), ('E1', 'S1', 'ING', 43, 100, '2026-03-06', NULL);
INSERT INTO IN_INGRESO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA,
                            CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM, CANTIDAD_BONIFICADA_UM,
                            COSTO_UNITARIO_COMPRA)
VALUES ('E1', 'S1', 'ING', 42, 'B1', 'U1', 'ARROZ', 'CAJ', 3, 1, 123.4567),
       ('E1', 'S1', 'ING', 42, 'B2', 'U1', 'FRIJOL', 'UNI', 10, 0, 2.5);
)SQL"));
        // The login sees the costs the database shows only to the COS right.
        Datos(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)"
                             " VALUES ('%1', 'Con', 'Costos', 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1")
                  .arg(BaseDatosPrueba::instancia().administrador()));
    }
    // ASSERT_TRUE leaves only this helper when the SQL fails: the failure is recorded, but the
    // calling SetUp goes on with its next statement.
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
    static QString Impresiones(int numero)
    {
        return Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_INGRESO_ENC WHERE NUMERO_INGRESO = %1").arg(numero));
    }
};

const Llave_ingreso INGRESO_42{QStringLiteral("E1"), QStringLiteral("S1"), QStringLiteral("ING"), QStringLiteral("42")};

} // namespace

TEST_F(ImpresionIngreso, CostosSoloConElDerecho)
{
    for (const bool conCosto : {true, false}) {
        SCOPED_TRACE(conCosto);
        guion().limpia();
        // Both passes print the same income with a login that has the cost right, so conCosto
        // alone decides whether the amounts appear. The bonus unit of the first line has no part
        // in the amount: 3 × 123.4567 = 370.3701, shown as 370.37.
        ASSERT_TRUE(Formato_ING(INGRESO_42, QStringLiteral("P"), conCosto));
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(guion().vistasPrevias.size(), 1);
        EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Impresión de ingresos con costo")});
        const QString texto = Texto_pdf(guion().vistasPrevias.first());
        for (const char* esta : {"Empresa Una", "Granos del Sur", "Compras locales", "Factura 1/2/3", "Arroz blanco",
                                 "Frijol negro", "B2", "CAJ"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esta))) << esta << "\n" << texto.toStdString();
        // 3 × 123.4567 + 10 × 2.5 = 395.3701
        for (const char* costo : {"123.4567", "370.37", "395.37", "Costo en UM"})
            EXPECT_EQ(texto.contains(QLatin1String(costo)), conCosto) << costo << "\n" << texto.toStdString();
    }
    // One count for each pass of the loop: a print without costs counts the same as one with them.
    EXPECT_EQ(Impresiones(42), QStringLiteral("2"));
}

TEST_F(ImpresionIngreso, SinLineasNiSeCuentaNiSeImprime)
{
    // Income 43 exists, so the refusal comes from its lack of lines and not from an unknown key. A
    // refused print must return false, open no preview and leave the counter at 0, since a count
    // here would record a print that did not happen.
    EXPECT_FALSE(Formato_ING({QStringLiteral("E1"), QStringLiteral("S1"), QStringLiteral("ING"), QStringLiteral("43")},
                             QStringLiteral("P"), true));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que el ingreso con costo a imprimir no tiene detalles, IMPOSIBLE "
                                         "IMPRIMIR EL MOVIMIENTO SIN DETALLE DE PRODUCTOS")});
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    EXPECT_EQ(Impresiones(43), QStringLiteral("0"));
}

} // namespace prueba_Impresion_ingreso
