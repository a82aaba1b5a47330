#include "Formas_PV.h"

#include "frmMenu.h"

void Registra_formas_PV(frmMenu&)
{
}
