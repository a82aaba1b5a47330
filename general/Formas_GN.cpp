/*
 * Gives the menu a factory for each form that the general program's tools open. The string is the
 * link: the tool table in Tabla_QEV_GN names its forms with the same text, so both must match
 * letter for letter. Each lambda builds its form when it is run, so registering creates no window.
 */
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
#include "selMOTIVO.h"
#include "selNIVELPRECIO.h"
#include "selOTRO_TIPO_PAGO.h"
#include "selPROVEEDOR.h"
#include "selBANCO.h"
#include "selSTD_COLOR.h"
#include "selCONDICION.h"
#include "selEMISOR_TC.h"
#include "selIMPUESTO.h"
#include "selMONEDA.h"
#include "selSUCURSAL.h"
#include "selUSUARIO.h"

// The frmMenu_GN constructor calls this once the base window exists. A new tool needs a line here
// as well as its entries in the table.
void Registra_formas_GN(frmMenu& menu)
{
    // The lambdas capture nothing, so they stay valid after this function returns; each run makes
    // a new object.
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
    menu.Registra_fabrica(QStringLiteral("selMONEDA"), [] { return new selMONEDA; });
    menu.Registra_fabrica(QStringLiteral("selIMPUESTO"), [] { return new selIMPUESTO; });
    menu.Registra_fabrica(QStringLiteral("selEMISOR_TC"), [] { return new selEMISOR_TC; });
    // Tool keys do not always resemble form names: B_CONDPAGO opens selCONDICION and B_COLOR opens
    // selSTD_COLOR. The table's formas list gives the pairs.
    menu.Registra_fabrica(QStringLiteral("selCONDICION"), [] { return new selCONDICION; });
    menu.Registra_fabrica(QStringLiteral("selSTD_COLOR"), [] { return new selSTD_COLOR; });
    menu.Registra_fabrica(QStringLiteral("selBANCO"), [] { return new selBANCO; });
    menu.Registra_fabrica(QStringLiteral("selPROVEEDOR"), [] { return new selPROVEEDOR; });
    menu.Registra_fabrica(QStringLiteral("selOTRO_TIPO_PAGO"), [] { return new selOTRO_TIPO_PAGO; });
    menu.Registra_fabrica(QStringLiteral("selNIVELPRECIO"), [] { return new selNIVELPRECIO; });
    menu.Registra_fabrica(QStringLiteral("selMOTIVO"), [] { return new selMOTIVO; });
}
