/*
 * Builds the field descriptions of the currency and price-level code boxes from one shared
 * template, to which each adds its own column, caption and description query, and supplies the
 * yes/no items.
 */
#include "Campos_PV.h"

#include "Listas_PV.h"

namespace {
// Both queries take the code as $1 and the company as $2, so a new one must keep that order. Codes
// are upper-cased and at most 5 characters long.
Campo_forma Caja(const QString& columna, const QString& etiqueta, const QString& consulta, const QString& tabla,
                 bool requerido)
{
    return {.columna = columna, .etiqueta = etiqueta, .tipo = Campo_forma::Codigo, .largo = 5, .requerido = requerido,
            .mayusculas = true, .tabla = tabla, .consulta = consulta};
}
} // namespace

Campo_forma Caja_moneda_PV(const QString& tabla, bool requerido, bool lista)
{
    Campo_forma c = Caja(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda :"),
                         QStringLiteral("SELECT DESCRIPCION_MONEDA FROM PV_MONEDA WHERE CODIGO_MONEDA = $1 AND CODIGO_EMPRESA = $2"),
                         tabla, requerido);
    // The pick list runs only when the box calls the lambda; building the field opens nothing.
    if (lista)
        c.lista = [] { return Lista_seleccion::muestra<lisMONEDA_PV>(); };
    return c;
}

Campo_forma Caja_nivel_PV(const QString& tabla, bool requerido, bool lista)
{
    Campo_forma c = Caja(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel de precio :"),
                         QStringLiteral("SELECT DESCRIPCION_NIVEL_PRECIO FROM PV_NIVEL_PRECIO"
                                        " WHERE CODIGO_NIVEL_PRECIO = $1 AND CODIGO_EMPRESA = $2"),
                         tabla, requerido);
    if (lista)
        c.lista = [] { return Lista_seleccion::muestra<lisNIVEL_PRECIO_PV>(); };
    return c;
}

QStringList SiNo_PV()
{
    return {QStringLiteral("S: Si"), QStringLiteral("N: No")};
}
