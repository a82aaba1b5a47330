#include "Formas_FA.h"

#include "frmMenu.h"

void Registra_formas_FA(frmMenu& menu)
{
    // One line per form, as each one is built:
    //     menu.Registra_fabrica(QStringLiteral("selVENDEDOR"), [] { return new selVENDEDOR; });
    Q_UNUSED(menu);
}
