// Sales returns from several real connections at once: two returns of the last units of one
// invoice line saved at once keep one and refuse the other; a return authorised twice at once is
// authorised once; a return saved while its invoice is being cancelled is refused, or stops the
// cancellation; authorisations and postings over the same products never deadlock.
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"
#include "Prueba_devolucion.h"

namespace prueba_Devoluciones_concurrencia {

namespace {

using namespace prueba_devolucion;

std::string Valor(const std::string& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(QString::fromStdString(sql)).toStdString();
}

bool Super(const std::string& sql)
{
    return BaseDatosPrueba::instancia().superusuario(QString::fromStdString(sql));
}

// The ledger rows that differ from the documents, and whether the summary is its rebuild; "0 t".
std::string Cuadra()
{
    const std::string resumen = "(SELECT string_agg(row(r.*)::text, ';' ORDER BY r.CODIGO_SUCURSAL, r.FECHA_RESUMEN,"
                                " r.CODIGO_PRODUCTO, r.CODIGO_VENDEDOR) FROM FA_RESUMENDIA_PR r WHERE r.CODIGO_EMPRESA = 'R1')";
    const std::string antes = Valor("SELECT " + resumen);
    const std::string ledger = Valor("SELECT count(*) FROM in_verifica_existencias('R1')");
    Super("SELECT fa_resumen_dia_reconstruye('R1', current_date - 1, current_date + 1)");
    return ledger + (Valor("SELECT " + resumen) == antes ? " t" : " f");
}

std::string Estados()
{
    return Valor("SELECT string_agg(NUMERO_DEVOLUCION || ESTADO_DEVOLUCION, ' ' ORDER BY NUMERO_DEVOLUCION)"
                 " FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'R1'");
}

class DevolucionesConcurrencia : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Super("TRUNCATE GN_EMPRESA CASCADE;" + Datos().toStdString())); }
};

// Invoice 1 sold 5 of P1; returns 1 and 2 each take 3 of them at once, each within what is
// pending as it saw it, together beyond it: the second waits for the first and is refused; then
// each authorised, and the invoice counts what came back.
TEST_F(DevolucionesConcurrencia, DosDevolucionesDeLasUltimasUnidades)
{
    ASSERT_TRUE(Super(Factura(1, {"P1 5"}) + Devolucion(1, 1) + Devolucion(2, 1)));
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    const auto errores = Mientras_otra_espera(a, b, vigia, Linea(1, "P1", 3), Linea(2, "P1", 3));
    ASSERT_EQ(errores[0], "");
    EXPECT_EQ(Mensaje_al_usuario(b), QStringLiteral("La cantidad a devolver del producto P1 (3) excede lo pendiente de devolver"
                                                    " de la factura FM-1 (2)"))
        << errores[1];
    ASSERT_TRUE(Super(Linea(2, "P1", 2) + Autoriza(1) + ";" + Autoriza(2)));
    EXPECT_EQ(Valor("SELECT DEVUELTO_ST FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'R1' AND NUMERO_FACTURA = 1"), "5.00000");
    EXPECT_EQ(Cuadra(), "0 t");
}

// One return authorised by two users at once, at current and at original cost: the second waits
// for the first and is refused; the goods entered once.
TEST_F(DevolucionesConcurrencia, AutorizadaDosVecesALaVez)
{
    ASSERT_TRUE(Super(Factura(1, {"P1 4", "P2 4"}) + Devolucion(1, 1, "A") + Linea(1, "P1", 2) + Linea(1, "P2", 1, "B2")
                      + Devolucion(2, 1, "O") + Linea(2, "P1", 2)));
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    for (int numero : {1, 2}) {
        SCOPED_TRACE(numero);
        const auto errores = Mientras_otra_espera(a, b, vigia, Autoriza(numero), Autoriza(numero));
        ASSERT_EQ(errores[0], "");
        EXPECT_EQ(Mensaje_al_usuario(b),
                  QStringLiteral("Se detectó que la devolución %1 ya no está pendiente, IMPOSIBLE AUTORIZARLA").arg(numero))
            << errores[1];
    }
    EXPECT_EQ(Estados(), "1A 2A");
    EXPECT_EQ(Valor("SELECT string_agg(DISPONIBLE_UP::text, ' ' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO) FROM IN_UBICACION_PRODUCTO"
                    " WHERE CODIGO_EMPRESA = 'R1' AND CODIGO_PRODUCTO IN ('P1', 'P2')"),
              "50.00000 46.00000 50.00000 51.00000");
    EXPECT_EQ(Cuadra(), "0 t");
}

// A return saved while its invoice is being cancelled, each first in turn: after the cancellation
// the return is refused (the invoice is no longer posted); before it, the cancellation is refused
// (the invoice has a return).
TEST_F(DevolucionesConcurrencia, DevolucionContraAnulacionDeLaFactura)
{
    ASSERT_TRUE(Super(Factura(1, {"P1 2"}) + Factura(2, {"P1 2"})));
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    const std::string anula = "CALL fa_anula_factura('R1', 'S1', 'FM', %n, 'ERR', NULL)";
    auto de = [&](int factura) {
        std::string s = anula;
        s.replace(s.find("%n"), 2, std::to_string(factura));
        return s;
    };

    auto errores = Mientras_otra_espera(a, b, vigia, de(1), Devolucion(1, 1));
    ASSERT_EQ(errores[0], "");
    EXPECT_EQ(Mensaje_al_usuario(b), QStringLiteral("La factura FM-1 de la sucursal S1 no existe o no está facturada")) << errores[1];

    errores = Mientras_otra_espera(a, b, vigia, Devolucion(2, 2), de(2));
    ASSERT_EQ(errores[0], "");
    EXPECT_EQ(Mensaje_al_usuario(b), QStringLiteral("La factura 2 tiene devoluciones, IMPOSIBLE ANULARLA")) << errores[1];
    EXPECT_EQ(Valor("SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC"
                    " WHERE CODIGO_EMPRESA = 'R1'"),
              "1X 2F");
    EXPECT_EQ(Estados(), "2P");
    EXPECT_EQ(Cuadra(), "0 t");
}

// A connection that loses any lock cycle at once: a deadlock would be its error.
void Pierde_ciclos(Conexion& c)
{
    ASSERT_TRUE(c.lista());
    ASSERT_TRUE(c.ejecuta("SET deadlock_timeout = '20ms'")) << c.error;
}

// One user posts and cancels invoices while another authorises returns (at current and at
// original cost) of the same products into both warehouses, in the opposite order: neither meets a
// deadlock or any other error, and the ledger agrees with the documents.
TEST_F(DevolucionesConcurrencia, AutorizacionContraFacturacionSinInterbloqueo)
{
    constexpr int VUELTAS = 10;
    std::string preparacion;
    for (int v = 1; v <= VUELTAS; ++v) {
        preparacion += Factura(100 + v, {"P4 2", "P3 2", "P2 2", "P1 2"}) + Devolucion(v, 100 + v, v % 2 == 0 ? "A" : "O");
        for (const char* p : {"P4", "P3", "P2", "P1"})
            preparacion += Linea(v, p, 1, v % 3 == 0 ? "B1" : "B2");
        preparacion += Factura(v, {"P1 1", "P2 1", "P3 1", "P4 1"}, false);
    }
    ASSERT_TRUE(Super(preparacion));
    std::vector<std::string> errores(2);
    std::vector<std::thread> hilos;
    hilos.emplace_back([&] {
        Conexion c;
        Pierde_ciclos(c);
        for (int f = 1; f <= VUELTAS && errores[0].empty(); ++f)
            if (!c.ejecuta("CALL fa_facturacion('R1', 'S1', 'FM', " + std::to_string(f) + ")")
                || (f % 2 == 0 && !c.ejecuta("CALL fa_anula_factura('R1', 'S1', 'FM', " + std::to_string(f) + ", 'ERR', NULL)")))
                errores[0] = c.error;
    });
    hilos.emplace_back([&] {
        Conexion c;
        Pierde_ciclos(c);
        for (int v = 1; v <= VUELTAS && errores[1].empty(); ++v)
            if (!c.ejecuta(Autoriza(v)))
                errores[1] = c.error;
    });
    for (auto& h : hilos)
        h.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor("SELECT count(*) FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'R1' AND ESTADO_DEVOLUCION = 'A'"),
              std::to_string(VUELTAS));
    EXPECT_EQ(Cuadra(), "0 t");
}

} // namespace

} // namespace prueba_Devoluciones_concurrencia
