/*
 * Names the program, then gives Main the factory for its main window.
 */
#include "Inicio_sistema.h"
#include "frmMenu_PV.h"

int main(int argc, char** argv)
{
    Define_programa(QStringLiteral(QEV_PROGRAMA_TITULO), QStringLiteral(QEV_PROGRAMA_DESCRIPCION));
    return Main(argc, argv, [] { return new frmMenu_PV; });
}
