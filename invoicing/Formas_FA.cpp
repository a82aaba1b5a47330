#include "Formas_FA.h"

#include "frmMenu.h"
#include "selSERIE.h"
#include "selVENDEDOR.h"

void Registra_formas_FA(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("selVENDEDOR"), [] { return new selVENDEDOR; });
    menu.Registra_fabrica(QStringLiteral("selSERIE"), [] { return new selSERIE; });
}
