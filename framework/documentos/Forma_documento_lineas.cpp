// The document's lines as the form sees them (their work is Detalle_documento's): the pick lists
// and the grid's definition.
#include "Forma_documento.h"

void Forma_documento::CONLIS(int indice)
{
    if (modo() == MODO_ELIMINAR || modo() == MODO_CONSULTAR)
        return;
    if (indice < 2) {
        lineas_->entrada()->lista(indice);
        return;
    }
    int n = 2;
    Campos_forma* campos = encabezado_->campos();
    for (const Campo_forma& c : campos->campos())
        if (c.lista && n++ == indice) {
            campos->abreLista(c.nombre());
            Form_Activate(true);
            return;
        }
}

void Forma_documento::Define_Grid()
{
    lineas_->define();
}
