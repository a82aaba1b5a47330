#include "Formas_GN.h"

#include "frmMenu.h"
#include "manPARAMETRO.h"
#include "selEMPRESA.h"
#include "selSUCURSAL.h"
#include "selUSUARIO.h"

void Registra_formas_GN(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("selUSUARIO"), [] { return new selUSUARIO; });
    menu.Registra_fabrica(QStringLiteral("selEMPRESA"), [] { return new selEMPRESA; });
    menu.Registra_fabrica(QStringLiteral("selSUCURSAL"), [] { return new selSUCURSAL; });
    menu.Registra_fabrica(QStringLiteral("manPARAMETRO"), [] { return new manPARAMETRO; });
}
