#include "Formas_FA.h"

#include "frmMenu.h"
#include "selFAC_DEVOLUCION.h"
#include "selFAC_FACTURA.h"
#include "selSERIE.h"
#include "selVENDEDOR.h"

void Registra_formas_FA(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("selVENDEDOR"), [] { return new selVENDEDOR; });
    menu.Registra_fabrica(QStringLiteral("selSERIE"), [] { return new selSERIE; });
    menu.Registra_fabrica(QStringLiteral("selFAC_FACTURA"), [] { return new selFAC_FACTURA; });
    menu.Registra_fabrica(QStringLiteral("selFAC_DEVOLUCION"), [] { return new selFAC_DEVOLUCION; });
}
