// Resetting the session forgets what every module keeps once per program, not only the connection:
// a value left by one test case (or one login) never reaches the next.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Configuracion_ini.h"
#include "LOGIN.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Pila_valores.h"
#include "Sesion.h"

namespace prueba_Sesion {

namespace {

class Reinicio : public PruebaSesion {};

TEST_F(Reinicio, CadaModuloOlvidaLoSuyo)
{
    Apila_valor(QStringLiteral("codigo"));
    Limpia_columnas();
    Agrega_columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 1000, 0, QStringLiteral("T"), 10, 0);
    Orden_lista() = QStringLiteral("1");
    Dimensiona_parametros(2);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa='E1'");
    Parametros_reporte().destino = QStringLiteral("I");
    Ruta_reportes() = QStringLiteral("/reportes/");
    Login_linea_comandos() = QStringLiteral("ana/clave");
    sesion().usuario = QStringLiteral("ana");

    sesion().reinicia();

    EXPECT_EQ(Valores_en_pila(), 0);
    EXPECT_TRUE(Lista_compartida().columnas.isEmpty());
    EXPECT_EQ(Lista_compartida().cuenta, 0);
    EXPECT_TRUE(Orden_lista().isEmpty());
    EXPECT_TRUE(Parametros_reporte().lista.isEmpty());
    EXPECT_EQ(Parametros_reporte().maximo, 0);
    EXPECT_EQ(Parametros_reporte().destino, QStringLiteral("P"));
    EXPECT_TRUE(Ruta_reportes().isEmpty());
    EXPECT_TRUE(Login_linea_comandos().isEmpty());
    EXPECT_TRUE(sesion().usuario.isEmpty());

    // The login's command line is read again after a reset: the first dialog takes it.
    Login_linea_comandos() = QStringLiteral("luis/otra");
    LOGIN dialogo;
    EXPECT_TRUE(dialogo.esAutomatico());
    dialogo.cancela();
    Saca_valor();
}

} // namespace

} // namespace prueba_Sesion
