#include "Caja_fecha.h"

Caja_fecha::Caja_fecha(QWidget* padre) : QDateEdit(padre) {}

bool Caja_fecha::focusNextPrevChild(bool siguiente)
{
    // A date edit would step through its sections here; the form's order is every widget's.
    return QWidget::focusNextPrevChild(siguiente);
}
