/*
 * Confirms a cancellation and collects its reason through a dialog that trades values over the
 * shared stack; after a state change, refills the list and shows the document only if its row is
 * really selected.
 */
#include "Posteo_venta.h"

#include <QCheckBox>

#include <utility>

#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "parMOTIVO.h"
#include "Pila_valores.h"

bool Posteo_venta::pide_anulacion(const QString& numero, const QString& tipoMotivo, bool conservaApostrofes, QString& motivo,
                                  QString& observacion) const
{
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de anular ") + f_.documento + QStringLiteral(" número: ") + numero
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != 6)
        return false;
    Apila_valor(conservaApostrofes);
    Apila_valor(tipoMotivo);
    Lista_seleccion::muestra<parMOTIVO>();
    // The dialog declared its own list columns: the form's come back.
    f_.activa();
    // The accepted flag comes off the stack first, then the remark, then the reason; giving up
    // leaves both output strings untouched.
    if (!Saca_valor().toBool())
        return false;
    observacion = Saca_valor().toString();
    motivo = Saca_valor().toString().trimmed();
    return true;
}

void Posteo_venta::refresca(const QString& numero, const QString& casilla) const
{
    // Shown in Consultar already when the refill ended so; else here, once.
    if (!f_.actualiza())
        f_.consulta();
    const QCheckBox* marca = f_.casilla(casilla);
    // A null box counts as unticked.
    if (!marca || !marca->isChecked())
        return;
    ListaRegistros* lista = f_.lista();
    Selecciona_item(lista, numero, 0, true, QString());
    // Commas are dropped before comparing, so a cell "1,234" matches numero "1234"; another
    // document's row left selected is not shown.
    if (lista->seleccionada() > 0 && lista->texto(lista->seleccionada(), 1).remove(QLatin1Char(',')).trimmed() == numero)
        f_.elige();
}
