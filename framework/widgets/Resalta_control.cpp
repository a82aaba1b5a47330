/*
 * Fits an existing frame widget around a control, puts it underneath and shows it.
 */
#include "Resalta_control.h"

#include <QWidget>

void Resalta_control(QWidget* control, QWidget* marco)
{
    if (!marco)
        return;
    // 30 twips each side, at 15 twips to the pixel.
    constexpr int MARGEN = 2;
    if (control) {
        marco->setGeometry(control->x() - MARGEN, control->y() - MARGEN, control->width() + 2 * MARGEN,
                           control->height() + 2 * MARGEN);
        // Stacking applies between siblings; under another parent the frame keeps its present
        // order.
        if (marco->parentWidget() == control->parentWidget())
            marco->stackUnder(control);
    }
    marco->setAttribute(Qt::WA_TransparentForMouseEvents);
    marco->setVisible(true);
}
