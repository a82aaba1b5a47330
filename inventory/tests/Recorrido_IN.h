#pragma once
// The walkthroughs of QEV_IN: the demo rows loaded, the reports of the source folder.
#include <gtest/gtest.h>

#include "PruebaRecorrido.h"
#include "frmMenu_IN.h"
#include "selTOMAFISICA.h"

class PruebaRecorridoIN : public PruebaRecorrido {
protected:
    PruebaRecorridoIN() : PruebaRecorrido(QStringLiteral("QEV_IN"), QStringLiteral("Inventario")) {}

    // The main window shown as the walkthroughs show it and its physical count form opened from
    // its tool; Null (a failure recorded) when it did not open.
    static selTOMAFISICA* Abre_toma(frmMenu_IN& menu)
    {
        Muestra_menu(&menu, QSize(1366, 768));
        Sin_mensajes();
        menu.Herramienta_click(QStringLiteral("B_TOMAFISICA"));
        auto* forma = qobject_cast<selTOMAFISICA*>(menu.Forma_cargada(QStringLiteral("selTOMAFISICA")));
        EXPECT_NE(forma, nullptr);
        return forma;
    }
};
