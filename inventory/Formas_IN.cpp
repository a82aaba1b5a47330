/*
 * Hands the menu a factory for each inventory form, paired with the name the form goes by.
 * Registra_formas_IN first has Registra_consultas do its own registrations on the same menu, then
 * passes one name and one lambda per form. Each lambda builds a new form when it is called, so
 * this function constructs none itself. The product form differs: its factory also supplies four
 * callbacks that open the selection lists it needs.
 */
#include "Formas_IN.h"

#include "Formas_consultas.h"
#include "frmMenu.h"
#include "selBODEGA.h"
#include "selCOMPONENTE.h"
#include "selFAMILIA.h"
#include "selINGRESO.h"
#include "lisMARCA.h"
#include "lisSUBFAMILIA.h"
#include "lisTIPPRO.h"
#include "lisTIPSUBCOD.h"
#include "parMOV_INVE_EI.h"
#include "Reportes_IN.h"
#include "selMARCA.h"
#include "selMOVIMIENTO.h"
#include "selPRECIO.h"
#include "selPRODUCTO.h"
#include "selTIPOINGRESO.h"
#include "selTIPOSUBCODIGO.h"
#include "selTIPOMOVPROD.h"
#include "selTIPOPRODUCTO.h"
#include "selTRASLADO_IN.h"
#include "selTOMAFISICA.h"
#include "selTRASLADO_OUT.h"
#include "tmpDIVISION_IC.h"

void Registra_formas_IN(frmMenu& menu)
{
    Registra_consultas(menu);
    // The name is plain text that the compiler does not check against the class; here each one
    // repeats its class name, so renaming a form means changing both.
    menu.Registra_fabrica(QStringLiteral("selBODEGA"), [] { return new selBODEGA; });
    menu.Registra_fabrica(QStringLiteral("selCOMPONENTE"), [] { return new selCOMPONENTE; });
    menu.Registra_fabrica(QStringLiteral("selFAMILIA"), [] { return new selFAMILIA; });
    menu.Registra_fabrica(QStringLiteral("selMARCA"), [] { return new selMARCA; });
    menu.Registra_fabrica(QStringLiteral("selTIPOINGRESO"), [] { return new selTIPOINGRESO; });
    menu.Registra_fabrica(QStringLiteral("selTIPOSUBCODIGO"), [] { return new selTIPOSUBCODIGO; });
    menu.Registra_fabrica(QStringLiteral("selTIPOMOVPROD"), [] { return new selTIPOMOVPROD; });
    menu.Registra_fabrica(QStringLiteral("selTIPOPRODUCTO"), [] { return new selTIPOPRODUCTO; });
    menu.Registra_fabrica(QStringLiteral("selMOVIMIENTO"), [] { return new selMOVIMIENTO; });
    menu.Registra_fabrica(QStringLiteral("selINGRESO"), [] { return new selINGRESO; });
    menu.Registra_fabrica(QStringLiteral("selTRASLADO_OUT"), [] { return new selTRASLADO_OUT; });
    menu.Registra_fabrica(QStringLiteral("selTRASLADO_IN"), [] { return new selTRASLADO_IN; });
    menu.Registra_fabrica(QStringLiteral("selTOMAFISICA"), [] { return new selTOMAFISICA; });
    menu.Registra_fabrica(QStringLiteral("tmpDIVISION_IC"), [] { return new tmpDIVISION_IC; });
    menu.Registra_fabrica(QStringLiteral("parMOV_INVE_EI"), [] { return new parMOV_INVE_EI; });
    menu.Registra_fabrica(QStringLiteral("selPRECIO"), [] { return new selPRECIO; });
    menu.Registra_fabrica(QStringLiteral("repKARDEX"), [] { return new repKARDEX; });
    menu.Registra_fabrica(QStringLiteral("repVALOR_INV"), [] { return new repVALOR_INV; });
    menu.Registra_fabrica(QStringLiteral("repPRECIO_SUCURSAL"), [] { return new repPRECIO_SUCURSAL; });
    // The lists are injected through Listas_producto, so the list classes are named here and each
    // is opened only when its callback runs, not when the form is built.
    menu.Registra_fabrica(QStringLiteral("selPRODUCTO"), [] {
        // Designated initialisers must follow the declaration order of the members in
        // Listas_producto, so reordering that struct breaks this call.
        return new selPRODUCTO(Listas_producto{.tipoProducto = [] { return Lista_seleccion::muestra<lisTIPPRO>(); },
                                               .tipoSubcodigo = [] { return Lista_seleccion::muestra<lisTIPSUBCOD>(); },
                                               .subfamilia = [] { return Lista_seleccion::muestra<lisSUBFAMILIA>(); },
                                               .marca = [] { return Lista_seleccion::muestra<lisMARCA>(); }});
    });
}
