/*
 * Starts the program with a bare window around an MDI area; Define_programa comes first because
 * the window's title is read from Descripcion_programa.
 */
#include <QMainWindow>
#include <QMdiArea>

#include "Inicio_sistema.h"

int main(int argc, char** argv)
{
    Define_programa(QStringLiteral(QEV_PROGRAMA_TITULO), QStringLiteral(QEV_PROGRAMA_DESCRIPCION));
    return Main(argc, argv, [] {
        auto* ventana = new QMainWindow;
        ventana->setObjectName(QStringLiteral("frmMenu"));
        ventana->setWindowTitle(Descripcion_programa());
        ventana->setCentralWidget(new QMdiArea(ventana));
        ventana->resize(1024, 700);
        return ventana;
    });
}
