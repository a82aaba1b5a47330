// Printing of a sales return: the document with its lines and totals, the print counter, the
// refusal of a return without lines, and the movements of its authorisation printed after it
// only when the user wants them (a goods income's own movements for a return at original cost).
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Devolucion_impresion.h"
#include "Prueba_devolucion.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"

namespace prueba_Devolucion_impresion {

namespace {

using namespace prueba_devolucion;

class DevolucionImpresion : public PruebaDevoluciones {
protected:
    void SetUp() override
    {
        PruebaDevoluciones::SetUp();
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        // Return 1 at current cost into both warehouses, 2 at original cost (a goods income), 3
        // pending without lines. The login prints.
        Datos(Factura(1, {"P1 4", "P2 4"}) + Devolucion(1, 1, "A") + Linea(1, "P1", 2) + Linea(1, "P2", 1, "B2")
              + Autoriza(1) + ";" + Devolucion(2, 1, "O") + Linea(2, "P1", 1, "B2") + Autoriza(2) + ";"
              + Devolucion(3, 1));
        Datos(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_IMP)"
                             " VALUES ('%1', 'Quien', 'Imprime', 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_IMP = 1;"
                             "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'R1')"
                             " ON CONFLICT DO NOTHING")
                  .arg(BaseDatosPrueba::instancia().administrador())
                  .toStdString());
    }
    static QString Impresiones(int numero)
    {
        return Valor(QStringLiteral("SELECT CORR_IMPRESION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = %1").arg(numero));
    }
};

Llave_devolucion Devolucion_R1(int numero)
{
    return {QStringLiteral("R1"), QStringLiteral("S1"), QString::number(numero)};
}

} // namespace

// The document shows its lines, places, states and totals; answered No, nothing more prints;
// answered Yes, each movement of its authorisation: the entries of a return at current cost, the
// goods income's movement of one at original cost.
TEST_F(DevolucionImpresion, DocumentoYMovimientosSiSeQuieren)
{
    struct Caso {
        int numero;
        int respuesta;
        int movimientos;
    };
    for (const Caso& caso : {Caso{1, 7, 0}, Caso{1, 6, 2}, Caso{2, 6, 1}}) {
        SCOPED_TRACE(caso.numero * 10 + caso.respuesta);
        guion().limpia();
        guion().confirmaciones = {caso.respuesta};
        ASSERT_TRUE(Formato_DEV(Devolucion_R1(caso.numero), QStringLiteral("P")));
        EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
                  QStringList{QStringLiteral("Desea imprimir los movimientos de inventario generados por la autorización de la "
                                             "devolución?")});
        ASSERT_EQ(guion().vistasPrevias.size(), 1 + caso.movimientos) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(guion().titulosVistaPrevia.first(), QStringLiteral("Impresión de devoluciones"));
        const QString texto = Texto_pdf(guion().vistasPrevias.first());
        for (const char* esta : {"DEVOLUCIÓN", "Una", "FM-1 (S1)", "A: Autorizada", "1: Cliente", "Bueno", "TOTAL Aplicable"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esta))) << esta << "\n" << texto.toStdString();
    }
    EXPECT_EQ(Impresiones(1), QStringLiteral("2"));
    EXPECT_EQ(Impresiones(2), QStringLiteral("1"));
}

TEST_F(DevolucionImpresion, SinLineasNiSeCuentaNiSeImprime)
{
    EXPECT_FALSE(Formato_DEV(Devolucion_R1(3), QStringLiteral("P")));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que la devolución a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR EL "
                                         "MOVIMIENTO SIN DETALLE DE PRODUCTOS")});
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    EXPECT_EQ(Impresiones(3), QStringLiteral("0"));
}

} // namespace prueba_Devolucion_impresion
