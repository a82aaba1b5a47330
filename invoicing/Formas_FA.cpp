/*
 * Gives the menu a factory for each form of the module, under the form's class name. The queries
 * and statistics register theirs through functions of their own, called first.
 */
#include "Formas_FA.h"

#include "Estadisticas_FA.h"
#include "Formas_consultas.h"
#include "frmMenu.h"
#include "selCORR_VTA.h"
#include "selFAC_COTIZACION.h"
#include "selFAC_DEVOLUCION.h"
#include "selFAC_FACTURA.h"
#include "selFAC_PEDIDO.h"
#include "selREGISTRO_VENTA.h"
#include "selSERIE.h"
#include "selVENDEDOR.h"

void Registra_formas_FA(frmMenu& menu)
{
    Registra_consultas(menu);
    Registra_estadisticas(menu);
    // No form is built here: the lambda creates one each time it is called. The text is the key of
    // the factory, so a renamed class needs its text looked at too.
    menu.Registra_fabrica(QStringLiteral("selVENDEDOR"), [] { return new selVENDEDOR; });
    menu.Registra_fabrica(QStringLiteral("selSERIE"), [] { return new selSERIE; });
    menu.Registra_fabrica(QStringLiteral("selCORR_VTA"), [] { return new selCORR_VTA; });
    menu.Registra_fabrica(QStringLiteral("selREGISTRO_VENTA"), [] { return new selREGISTRO_VENTA; });
    menu.Registra_fabrica(QStringLiteral("selFAC_FACTURA"), [] { return new selFAC_FACTURA; });
    menu.Registra_fabrica(QStringLiteral("selFAC_PEDIDO"), [] { return new selFAC_PEDIDO; });
    menu.Registra_fabrica(QStringLiteral("selFAC_COTIZACION"), [] { return new selFAC_COTIZACION; });
    menu.Registra_fabrica(QStringLiteral("selFAC_DEVOLUCION"), [] { return new selFAC_DEVOLUCION; });
}
