/*
 * Configures Lista_seleccion for the supplier table and adds no behaviour of its own. The fixed
 * filter keeps active suppliers, and ordenPorApertura is switched on for this list.
 */
#include "lisPROVEEDOR.h"

// The balance is the one numeric column ("N"), with two decimals; the others are text ("C") with
// none. No keys are named, so the base class's default decides what is returned.
lisPROVEEDOR::lisPROVEEDOR()
    : Lista_seleccion(QStringLiteral("lisPROVEEDOR"),
                      {.titulo = QStringLiteral("Lista de proveedores"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el proveedor"),
                       .tablas = QStringLiteral("GN_PROVEEDOR"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_PROVEEDOR = 'A'"),
                       .columnas = {{QStringLiteral("CODIGO_PROVEEDOR"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_PROVEEDOR"), QStringLiteral("Descripción"), 3360, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("DESCRIPCION_CORTA_PROVEEDOR"), QStringLiteral("Descripción corta"), 1440, 0, QStringLiteral("C"), 20, 0},
                                    {QStringLiteral("SALDO_PROVEEDOR"), QStringLiteral("Saldo actual"), 1515, 1, QStringLiteral("N"), 20, 2}},
                       .ordenPorApertura = true})
{
}
