// The labels of a goods income: the count a quantity gives (nearest whole number, halves to even)
// and the refusals of the label button and of a grid line; the job of one product to a file.
#include <QFile>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Cantidad_etiquetas.h"
#include "Datamax_archivo.h"
#include "Etiquetas_producto.h"
#include "Prueba_ingreso.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Etiquetas_ingreso {

namespace {

const QString EXCEDE = QStringLiteral("La cantidad máxima de etiquetas a imprimir es 32767, INGRESE OTRA CANTIDAD E "
                                      "INTENTE NUEVAMENTE.");

class CuentaEtiquetas : public PruebaSesion {};

} // namespace

TEST_F(CuentaEtiquetas, RedondeoYRechazos)
{
    struct Caso {
        const char *cantidad, *bono;
        int copias;
        QString boton, linea;   // the message each refusal shows (none when it prints)
    };
    const QList<Caso> casos{
        {"3", "1", 4, {}, {}},
        {"2.5", "", 2, {}, {}},
        {"3.5", "0", 4, {}, {}},
        {"2.50001", "", 3, {}, {}},
        {"1,234.5", "", 1234, {}, {}},
        {"0.4", "", 0, MENSAJE_ETIQUETA_SIN_CANTIDAD, MENSAJE_ETIQUETA_SIN_CANTIDAD_LINEA},
        {"0.5", "", 0, MENSAJE_ETIQUETA_SIN_CANTIDAD, MENSAJE_ETIQUETA_SIN_CANTIDAD_LINEA},
        {"0.6", "", 1, {}, {}},
        {"0", "0", 0, MENSAJE_ETIQUETA_SIN_CANTIDAD, MENSAJE_ETIQUETA_SIN_CANTIDAD_LINEA},
        {"", "", 0, MENSAJE_ETIQUETA_SIN_CANTIDAD, MENSAJE_ETIQUETA_SIN_CANTIDAD_LINEA},
        {"32767.4", "", 32767, {}, {}},
        {"32767", "0.5", 0, EXCEDE, EXCEDE},
        {"99999999999", "", 0, EXCEDE, EXCEDE},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cantidad) + " + " + c.bono);
        const Cantidad_etiquetas cuenta =
            Cantidad_etiquetas::Suma(QString::fromUtf8(c.cantidad), QString::fromUtf8(c.bono));
        EXPECT_EQ(cuenta.copias(), c.copias);
        guion().limpia();
        EXPECT_EQ(cuenta.Copias_boton(), c.boton.isEmpty() ? c.copias : 0);
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.boton.isEmpty() ? QStringList() : QStringList{c.boton});
        guion().limpia();
        EXPECT_EQ(cuenta.Copias_linea(), c.linea.isEmpty() ? c.copias : 0);
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.linea.isEmpty() ? QStringList() : QStringList{c.linea});
    }
    // The count cell fills itself only while it reads as nothing.
    EXPECT_FALSE(Cantidad_etiquetas(QString()).positiva());
    EXPECT_FALSE(Cantidad_etiquetas(QStringLiteral("0.00000")).positiva());
    EXPECT_TRUE(Cantidad_etiquetas(QStringLiteral("0.4")).positiva());
    EXPECT_EQ(Cantidad_etiquetas::Suma(QStringLiteral("3.5"), QStringLiteral("1.25")).decimal(), QStringLiteral("4.75"));
}

namespace {

class EtiquetasProducto : public PruebaBD, public Datamax_archivo {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        Prepara();
        Datos(Datos_ingreso());
    }
    void TearDown() override
    {
        Termina();
        PruebaBD::TearDown();
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
};

} // namespace

// The barcode text follows the code the company types; the identifier stays the product code.
TEST_F(EtiquetasProducto, ColumnaPorCodigoUtiliza)
{
    struct Caso {
        const char* utiliza;
        QString barras;
    };
    for (const Caso& c : {Caso{"S", QStringLiteral("ARROZ")}, Caso{"B", QStringLiteral("7401")},
                          Caso{"P", QStringLiteral("PRV-9")}}) {
        SCOPED_TRACE(c.utiliza);
        QFile::remove(Salida());
        Datos(QStringLiteral("UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = '%1'").arg(QLatin1String(c.utiliza)));
        EXPECT_TRUE(Imprime_etiquetas_producto(QStringLiteral("E1"), QStringLiteral("ARROZ"), 4));
        EXPECT_EQ(Impreso(), Etiqueta(QStringLiteral("ARROZ"), c.barras, QStringLiteral("Arroz blanco"), 4));
    }
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
}

// A product that does not exist prints nothing and says nothing; a company without inventory
// parameters is told.
TEST_F(EtiquetasProducto, SinProductoNiParametros)
{
    EXPECT_FALSE(Imprime_etiquetas_producto(QStringLiteral("E1"), QStringLiteral("NADA"), 2));
    EXPECT_TRUE(guion().mostrados.isEmpty());
    Datos(QStringLiteral("DELETE FROM IN_PARAMETRO"));
    EXPECT_FALSE(Imprime_etiquetas_producto(QStringLiteral("E1"), QStringLiteral("ARROZ"), 2));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_EQ(Impreso(), QByteArray());
}

} // namespace prueba_Etiquetas_ingreso
