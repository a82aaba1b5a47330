// The document's inquiry bar (Consultas_documento): the tools a member may replace.
#include "Forma_documento.h"

#include <QAction>

#include "Consultas_documento.h"

void Forma_documento::CONPROD_click(const QString& clave)
{
    QAction* accion = boton(clave);
    // A key without a button, or with a disabled one, does nothing, so a call from code obeys the
    // bar's state too.
    if (!accion || !accion->isEnabled())
        return;
    consultas_->ejecuta(clave);
}

// Diseno_lineas calls this while it builds the bar, so d_.referencias must be set before then.
QStringList Forma_documento::Formas_consulta() const
{
    if (d_.referencias)
        return {QStringLiteral("lisMOVXREFERENCIA"), QStringLiteral("conIN_MOVIMIENTO")};
    return {QStringLiteral("conIN_MOVIMIENTO")};
}

void Forma_documento::Consulta_documento()
{
    consultas_->movimientos();
}
