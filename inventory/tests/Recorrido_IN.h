#pragma once
// The walkthroughs of QEV_IN: the demo rows loaded, the reports of the source folder.
#include "PruebaRecorrido.h"

class PruebaRecorridoIN : public PruebaRecorrido {
protected:
    PruebaRecorridoIN() : PruebaRecorrido(QStringLiteral("QEV_IN"), QStringLiteral("Inventario")) {}
};
