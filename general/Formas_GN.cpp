#include "Formas_GN.h"

#include "frmMenu.h"
#include "manPARAMETRO.h"

void Registra_formas_GN(frmMenu& menu)
{
    // One line per form, as each one is built.
    menu.Registra_fabrica(QStringLiteral("manPARAMETRO"), [] { return new manPARAMETRO; });
}
