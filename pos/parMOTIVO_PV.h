#pragma once
// The till's cancellation-reason dialog: parMOTIVO on the till's reasons (PV_MOTIVO, no state:
// every reason of the type is offered).
// Same stack protocol: the caller pushes the keep-apostrophes flag, then the type ("ANFAC").
#include "parMOTIVO.h"

class parMOTIVO_PV : public parMOTIVO {
public:
    parMOTIVO_PV() : parMOTIVO(QStringLiteral("parMOTIVO_PV"), QStringLiteral("PV_MOTIVO"), Condicion()) {}
};
