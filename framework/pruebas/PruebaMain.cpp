// The main of the forms fixture's test programs: what every test main does (Ejecucion_pruebas.h)
// with windows: the responder that plays dialogs and prints (RespuestasVentanas, installed as both
// seams), the program's windows (Instala_ventanas_programa) and the login loop of a lost connection
// as the programs have it.
#include <QApplication>

#include "Dialogos.h"
#include "Ejecucion_pruebas.h"
#include "Inicio_sistema.h"
#include "Reporta_errores.h"
#include "RespuestasVentanas.h"
#include "Ventanas_programa.h"

int main(int argc, char** argv)
{
    return Ejecuta_pruebas(argc, argv, [](int& n, char** argumentos) -> std::unique_ptr<QCoreApplication> {
        auto aplicacion = std::make_unique<QApplication>(n, argumentos);
        Instala_guion(&guion_ventanas());
        instalaDialogos(&guion_ventanas());
        Instala_ventanas_programa();
        Define_reconexion(Conecta_usuario);
        return aplicacion;
    });
}
