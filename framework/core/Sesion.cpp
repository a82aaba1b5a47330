#include "Sesion.h"

Sesion& Sesion::actual()
{
    static Sesion instancia;
    return instancia;
}

void Sesion::cierraConexion()
{
    rs = Resultado();
    if (conexion) {
        PQfinish(conexion);
        conexion = nullptr;
    }
}

void Sesion::reinicia()
{
    cierraConexion();
    bufferSQL.clear();
    valoresSQL.clear();
    nivelTransaccion = 0;
    bufferInvalido = false;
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
    formaPrincipal = nullptr;
    columnasLista.clear();
    cuentaColumnas = 0;
    ordenLista.clear();
    columnasGrid.clear();
    listaCombo.clear();
    for (const QPointer<QWidget>& lista : std::as_const(listasSeleccion))
        delete lista.data();
    listasSeleccion.clear();
    dsnPuntoVenta.clear();
    lineaComandosLeida = false;
    lineaComandos.clear();
}
