/*
 * Passes notices, errors and questions to the current Interaccion; only a question's answer is
 * handed back to the caller.
 */
#include "Mensajes.h"

#include "Interaccion.h"

void Mensaje_aviso(const QString& prompt)
{
    interaccion().mensaje(TipoMensaje::Aviso, prompt);
}

void Mensaje_error(const QString& prompt)
{
    interaccion().mensaje(TipoMensaje::Error, prompt);
}

int Mensaje_confirmacion(const QString& prompt, bool conCancelar)
{
    return interaccion().mensaje(TipoMensaje::Confirmacion, prompt, conCancelar);
}
