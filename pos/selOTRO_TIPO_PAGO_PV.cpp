/*
 * Combines a code and short description of its own with the fields that the shared payment-type
 * form adds, giving that form the till's currency query and pick list.
 */
#include "selOTRO_TIPO_PAGO_PV.h"

#include "Listas_PV.h"

namespace {
Forma_catalogo::Descripcion Descripcion_OTRO_TIPO_PAGO_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Otros tipos de pago");
    d.tabla = QStringLiteral("PV_OTRO_TIPO_PAGO");
    d.proporcion = true;
    d.sinPermisos = true;
    d.campos = {Campo_codigo("CODIGO_TIPO_PAGO"), Campo_corta("DESCRIPCION_CORTA_TIPO_PAGO")};
    // Must follow the assignment to campos, which replaces the whole list and would drop fields
    // added earlier.
    Forma_otro_tipo_pago::Campos_tipo_pago(
        d, QStringLiteral("Select DESCRIPCION_MONEDA From PV_MONEDA Where CODIGO_MONEDA = $1 And CODIGO_EMPRESA = $2"),
        [] { return Lista_seleccion::muestra<lisMONEDA_PV>(); });
    return d;
}
} // namespace

selOTRO_TIPO_PAGO_PV::selOTRO_TIPO_PAGO_PV(QWidget* padre)
    : Forma_otro_tipo_pago(QStringLiteral("selOTRO_TIPO_PAGO_PV"), Descripcion_OTRO_TIPO_PAGO_PV(), padre)
{
}
