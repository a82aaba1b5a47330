#include "Formas_GN.h"

#include "frmMenu.h"
#include "selEMPRESA.h"
#include "selSUCURSAL.h"

void Registra_formas_GN(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("selEMPRESA"), [] { return new selEMPRESA; });
    menu.Registra_fabrica(QStringLiteral("selSUCURSAL"), [] { return new selSUCURSAL; });
}
