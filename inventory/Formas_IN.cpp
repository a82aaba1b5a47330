#include "Formas_IN.h"

#include "frmMenu.h"

void Registra_formas_IN(frmMenu& menu)
{
    // One line per form, as each one is built:
    //     menu.Registra_fabrica(QStringLiteral("selBODEGA"), [] { return new selBODEGA; });
    Q_UNUSED(menu);
}
