#include "Formas_GN.h"

#include "frmMenu.h"
#include "manCLIENTE_OMISION.h"
#include "manETIQUETA.h"
#include "manETIQUETA_OTRAS.h"
#include "manETIQUETA_TSC.h"
#include "manPARAMETRO.h"
#include "selCLASE_CLIENTE.h"
#include "selCLIENTE.h"
#include "selEMPRESA.h"
#include "selSUCURSAL.h"
#include "selUSUARIO.h"

void Registra_formas_GN(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("selUSUARIO"), [] { return new selUSUARIO; });
    menu.Registra_fabrica(QStringLiteral("selEMPRESA"), [] { return new selEMPRESA; });
    menu.Registra_fabrica(QStringLiteral("selSUCURSAL"), [] { return new selSUCURSAL; });
    menu.Registra_fabrica(QStringLiteral("manPARAMETRO"), [] { return new manPARAMETRO; });
    menu.Registra_fabrica(QStringLiteral("manETIQUETA"), [] { return new manETIQUETA; });
    menu.Registra_fabrica(QStringLiteral("manETIQUETA_OTRAS"), [] { return new manETIQUETA_OTRAS; });
    menu.Registra_fabrica(QStringLiteral("selCLASE_CLIENTE"), [] { return new selCLASE_CLIENTE; });
    menu.Registra_fabrica(QStringLiteral("selCLIENTE"), [] { return new selCLIENTE; });
    menu.Registra_fabrica(QStringLiteral("manCLIENTE_OMISION"), [] { return new manCLIENTE_OMISION; });
    menu.Registra_fabrica(QStringLiteral("manETIQUETA_TSC"), [] { return new manETIQUETA_TSC; });
}
