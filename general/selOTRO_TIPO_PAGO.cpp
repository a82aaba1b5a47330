/*
 * Sets up the shared payment-type form for GN_OTRO_TIPO_PAGO, adding to its own three fields a
 * currency lookup and a currency picker.
 */
#include "selOTRO_TIPO_PAGO.h"

#include "lisMONEDA.h"

namespace {
Forma_catalogo::Descripcion Descripcion_OTRO_TIPO_PAGO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Otros tipos de pago");
    d.tabla = QStringLiteral("GN_OTRO_TIPO_PAGO");
    d.entidad = QStringLiteral("TIPO_PAGO");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.campos = {
        Campo_codigo("CODIGO_TIPO_PAGO"),
        Campo_descripcion("DESCRIPCION_TIPO_PAGO"),
        Campo_corta("DESCRIPCION_CORTA_TIPO_PAGO"),
    };
    // Called after d.campos is assigned, since that assignment replaces the whole list. In the
    // query $1 is the currency code and $2 the company; the picker opens only when the lambda is
    // called.
    Forma_otro_tipo_pago::Campos_tipo_pago(
        d, QStringLiteral("Select DESCRIPCION_CORTA_MONEDA From GN_MONEDA Where CODIGO_MONEDA = $1 And CODIGO_EMPRESA = $2"),
        [] { return Lista_seleccion::muestra<lisMONEDA>(); });
    return d;
}
} // namespace

selOTRO_TIPO_PAGO::selOTRO_TIPO_PAGO(QWidget* padre)
    : Forma_otro_tipo_pago(QStringLiteral("selOTRO_TIPO_PAGO"), Descripcion_OTRO_TIPO_PAGO(), padre)
{
}
