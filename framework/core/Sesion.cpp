#include "Sesion.h"

namespace {
QList<void (*)()> reinicios;
} // namespace

Sesion& Sesion::actual()
{
    static Sesion instancia;
    return instancia;
}

void Sesion::cierraConexion()
{
    if (conexion) {
        PQfinish(conexion);
        conexion = nullptr;
    }
}

void Sesion::reinicia()
{
    cierraConexion();
    nivelTransaccion = 0;
    errores.clear();
    catalogo = CatalogoBD();
    usuario.clear();
    contrasena.fill(QLatin1Char(' '));
    contrasena.clear();
    dsn.clear();
    baseDatos.clear();
    rutaReportes.clear();
    patronFecha.clear();
    pila.clear();
    parametrosReporte.clear();
    maximoParametros = 0;
    destinoReporte = QStringLiteral("P");
    columnasLista.clear();
    cuentaColumnas = 0;
    ordenLista.clear();
    dsnPuntoVenta.clear();
    lineaComandosLeida = false;
    lineaComandos.clear();
    for (void (*accion)() : std::as_const(reinicios))
        accion();
}

void Sesion::Al_reiniciar(void (*accion)())
{
    if (!reinicios.contains(accion))
        reinicios << accion;
}
