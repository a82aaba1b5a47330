/*
 * Runs a header change: outside modification it is simply assigned; otherwise it needs a Yes and a
 * successful save, and a failed save leaves the new value assigned.
 */
#include "Cambio_sensitivo.h"

const QString Cambio_sensitivo::PREGUNTA = QStringLiteral(
    "El cambio que ha realizado en las características del documento requieren que grabe la información en éste "
    "momento. ESTA SEGURO DE PROCEDER CON EL CAMBIO?");

bool Cambio_sensitivo::aplica(const std::function<void()>& asigna) const
{
    if (!g_.modifica || !g_.modifica()) {
        if (asigna)
            asigna();
        return true;
    }
    if (!g_.confirma || !g_.confirma())
        return false;
    if (asigna)
        asigna();
    return g_.guarda && g_.guarda();
}
