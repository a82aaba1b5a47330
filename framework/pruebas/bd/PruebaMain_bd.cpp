// The main of the database fixture's test programs (core_bd_tests, db_bd_tests): no Qt Gui nor
// Widgets, the scripted responder as the database fixture has it, no login loop after a lost
// connection (a test installs its own).
#include "Ejecucion_pruebas.h"

int main(int argc, char** argv)
{
    return Ejecuta_pruebas(argc, argv, [](int& n, char** argumentos) {
        return std::make_unique<QCoreApplication>(n, argumentos);
    });
}
