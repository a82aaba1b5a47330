#include <gtest/gtest.h>

#include <QFile>

#include "Programa.h"
#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "Inicio_sistema.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Inicio_PV {

// The till program connects to the POS= service; a QEV.ini it writes again keeps SQL=QEV, also
// when it was removed after a first reading.
TEST_F(PruebaSesion, QEV_iniDelPuntoDeVenta)
{
    Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
    const QString ruta = Carpeta_programa() + QStringLiteral("QEV.ini");
    for (int lectura = 1; lectura <= 2; ++lectura) {
        SCOPED_TRACE(lectura);
        QFile::remove(ruta);
        ASSERT_TRUE(Lee_INI());
        EXPECT_EQ(sesion().dsn, QStringLiteral("QEV_PV"));
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QByteArray texto = archivo.readAll();
        EXPECT_TRUE(texto.startsWith("SQL=QEV\r\n")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("POS=QEV_PV\r\n"));
    }
    QFile::remove(ruta);
}

} // namespace prueba_Inicio_PV
