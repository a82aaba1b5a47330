#pragma once
// Pick list of the stock movements one transfer made ("Entradas por traslado de mercadería"). Pops
// the entry/exit flag ("E" entries, "S" the exit, any other both), the transfer's origin warehouse
// and its number (the caller pushes them in the opposite order); on acceptance pushes the chosen
// movement's warehouse, type and number, and the OK flag last.
#include "Lista_seleccion.h"

class lisMOVTRAS : public Lista_seleccion {
public:
    lisMOVTRAS();

protected:
    void tomaArgumentos() override;
};
