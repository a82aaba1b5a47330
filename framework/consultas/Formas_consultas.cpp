/*
 * Registers three inquiry windows with the menu by name, each with a factory that makes a new
 * instance on every call.
 */
#include "Formas_consultas.h"

#include "conIN_MOVIMIENTO.h"
#include "conPRODUCTO.h"
#include "frmMenu.h"
#include "lisMOVXREFERENCIA.h"

void Registra_consultas(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("conPRODUCTO"), [] { return new conPRODUCTO; });
    menu.Registra_fabrica(QStringLiteral("conIN_MOVIMIENTO"), [] { return new conIN_MOVIMIENTO; });
    menu.Registra_fabrica(QStringLiteral("lisMOVXREFERENCIA"), [] { return new lisMOVXREFERENCIA; });
}
