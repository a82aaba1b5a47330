#include "Formas_GN.h"

#include "frmMenu.h"
#include "manPARAMETRO.h"
#include "selUSUARIO.h"

void Registra_formas_GN(frmMenu& menu)
{
    // One line per form, as each one is built.
    menu.Registra_fabrica(QStringLiteral("selUSUARIO"), [] { return new selUSUARIO; });
    menu.Registra_fabrica(QStringLiteral("manPARAMETRO"), [] { return new manPARAMETRO; });
}
