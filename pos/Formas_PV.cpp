/*
 * Gives the menu a factory for the till's forms, each under its class name as text. Registering
 * creates no form: the menu receives a function, and a form comes into being when that function is
 * run.
 */
#include "Formas_PV.h"

#include "conPRODUCTO_PV.h"
#include "frmMenu.h"
#include "lisFACTURA_PV.h"
#include "manCLIENTE_OMISION_PV.h"
#include "manPARAM_PV.h"
#include "parCUADRE_PV.h"
#include "selBANCO_PV.h"
#include "selBODEGA_PV.h"
#include "selCLIENTE_PV.h"
#include "selEMISOR_TC_PV.h"
#include "selMONEDA_PV.h"
#include "selMOTIVO_PV.h"
#include "selNIVELPRECIO_PV.h"
#include "selOTRO_TIPO_PAGO_PV.h"
#include "selPRECIO_PV.h"
#include "selPRODUCTO_PV.h"
#include "selPV_FACTURA.h"
#include "selRECIBO_PV.h"
#include "selSERIE_PV.h"
#include "selSUCURSAL_PV.h"
#include "selUSUARIO_PV.h"
#include "selVALE_DEV_PV.h"
#include "selVENDEDOR_PV.h"

namespace {
template <class Forma>
void Registra(frmMenu& menu, const char* nombre)
{
    // The lambda captures nothing, since the form's type is fixed by the template argument, so it
    // stays valid after this call. Each run returns a new object by raw pointer, so whoever runs
    // the factory takes charge of it; Forma needs a constructor without arguments.
    menu.Registra_fabrica(QLatin1String(nombre), [] { return new Forma; });
}
} // namespace

void Registra_formas_PV(frmMenu& menu)
{
    // The text must match the class spelling by hand: the compiler checks the template argument
    // but not the string beside it.
    Registra<selUSUARIO_PV>(menu, "selUSUARIO_PV");
    Registra<manPARAM_PV>(menu, "manPARAM_PV");
    Registra<selSERIE_PV>(menu, "selSERIE_PV");
    Registra<selSUCURSAL_PV>(menu, "selSUCURSAL_PV");
    Registra<selMONEDA_PV>(menu, "selMONEDA_PV");
    Registra<selBANCO_PV>(menu, "selBANCO_PV");
    Registra<selMOTIVO_PV>(menu, "selMOTIVO_PV");
    Registra<selVENDEDOR_PV>(menu, "selVENDEDOR_PV");
    Registra<selOTRO_TIPO_PAGO_PV>(menu, "selOTRO_TIPO_PAGO_PV");
    Registra<selNIVELPRECIO_PV>(menu, "selNIVELPRECIO_PV");
    Registra<selPRODUCTO_PV>(menu, "selPRODUCTO_PV");
    Registra<selBODEGA_PV>(menu, "selBODEGA_PV");
    Registra<selPRECIO_PV>(menu, "selPRECIO_PV");
    Registra<selEMISOR_TC_PV>(menu, "selEMISOR_TC_PV");
    Registra<selCLIENTE_PV>(menu, "selCLIENTE_PV");
    Registra<manCLIENTE_OMISION_PV>(menu, "manCLIENTE_OMISION_PV");
    Registra<selPV_FACTURA>(menu, "selPV_FACTURA");
    Registra<conPRODUCTO_PV>(menu, "conPRODUCTO_PV");
    Registra<parCUADRE_PV>(menu, "parCUADRE_PV");
    Registra<selVALE_DEV_PV>(menu, "selVALE_DEV_PV");
    Registra<selRECIBO_PV>(menu, "selRECIBO_PV");
    Registra<lisFACTURA_PV>(menu, "lisFACTURA_PV");
}
