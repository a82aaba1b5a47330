/*
 * Names the program, then hands Main_sin_conexion a factory for its main window.
 */
#include "Inicio_sistema.h"
#include "frmMenu_INF.h"

int main(int argc, char** argv)
{
    Define_programa(QStringLiteral(QEV_PROGRAMA_TITULO), QStringLiteral(QEV_PROGRAMA_DESCRIPCION));
    return Main_sin_conexion(argc, argv, [] { return new frmMenu_INF; });
}
