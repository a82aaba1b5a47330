#include "Formas_GN.h"

#include "frmMenu.h"

void Registra_formas_GN(frmMenu& menu)
{
    // One line per form, as each one is built:
    //     menu.Registra_fabrica(QStringLiteral("selMONEDA"), [] { return new selMONEDA; });
    Q_UNUSED(menu);
}
