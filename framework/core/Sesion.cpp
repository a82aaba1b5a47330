/*
 * Keeps the process's single session and returns it to its starting state: reinicia closes the
 * connection, clears the values, then runs the actions registered through Al_reiniciar, which so
 * find the session already empty.
 */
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
    dsnPuntoVenta.clear();
    baseDatos.clear();
    patronFecha.clear();
    for (void (*accion)() : std::as_const(reinicios))
        accion();
}

void Sesion::Al_reiniciar(void (*accion)())
{
    // A repeated registration is ignored, so an action runs once per reset.
    if (!reinicios.contains(accion))
        reinicios << accion;
}
