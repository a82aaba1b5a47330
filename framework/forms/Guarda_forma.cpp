/*
 * Answers who may change a form's records, once as the window opens and again as a save starts.
 * Both functions switch on the same Acceso value: opening also sets the mode buttons, saving only
 * answers yes or no. A null toolbar is accepted; the check still runs and the buttons are left
 * out.
 */
#include "Guarda_forma.h"

#include <QAction>
#include <QToolBar>

#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"

namespace {

const QString SIN_ADMINISTRADOR = QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, "
                                                 "SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");

// Finds the buttons by object name and only turns them on; one disabled elsewhere for another
// access is never turned off here.
void Habilita_modos(QToolBar* opciones)
{
    if (!opciones)
        return;
    for (QAction* a : opciones->actions())
        for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
            if (a->objectName() == QLatin1String(clave))
                a->setEnabled(true);
}

bool Administrador(const QString& mensaje)
{
    if (Es_administrador())
        return true;
    Mensaje_error(mensaje.isEmpty() ? SIN_ADMINISTRADOR : mensaje);
    return false;
}

} // namespace

bool Acceso_al_abrir(Acceso acceso, QToolBar* opciones, const QString& mensaje)
{
    switch (acceso) {
    case Acceso::Derecho_ADM:
        if (opciones)
            Permiso_usuario(QStringLiteral("ADM"), opciones);
        return true;
    case Acceso::Administradores:
        if (!Administrador(mensaje))
            return false;
        Habilita_modos(opciones);
        return true;
    case Acceso::Administrador_habilita:
        // The right goes first, so that enabling the modes for an administrator afterwards has the
        // last word.
        if (opciones)
            Permiso_usuario(QStringLiteral("ADM"), opciones);
        // The first companies are defined before any user row exists.
        if (Es_administrador())
            Habilita_modos(opciones);
        return true;
    case Acceso::Libre:
        Habilita_modos(opciones);
        return true;
    }
    return true;
}

bool Acceso_al_guardar(Acceso acceso, const QString& mensaje)
{
    switch (acceso) {
    case Acceso::Derecho_ADM:
        return Confirma_permiso(QStringLiteral("ADM"));
    case Acceso::Administradores:
        return Administrador(mensaje);
    case Acceso::Administrador_habilita:
        // The administrator is asked first: when that holds, the right is not consulted, so a
        // missing user row cannot stop the save.
        return Es_administrador() || Confirma_permiso(QStringLiteral("ADM"));
    case Acceso::Libre:
        return true;
    }
    return true;
}

