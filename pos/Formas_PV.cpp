#include "Formas_PV.h"

#include "frmMenu.h"
#include "manPARAM_PV.h"
#include "selSERIE_PV.h"
#include "selSUCURSAL_PV.h"
#include "selUSUARIO_PV.h"

void Registra_formas_PV(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("selUSUARIO_PV"), [] { return new selUSUARIO_PV; });
    menu.Registra_fabrica(QStringLiteral("manPARAM_PV"), [] { return new manPARAM_PV; });
    menu.Registra_fabrica(QStringLiteral("selSERIE_PV"), [] { return new selSERIE_PV; });
    menu.Registra_fabrica(QStringLiteral("selSUCURSAL_PV"), [] { return new selSUCURSAL_PV; });
}
