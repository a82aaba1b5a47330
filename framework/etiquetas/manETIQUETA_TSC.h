#pragma once
// "Diseño etiqueta": label printing on TSC printers (printer, label size, speed, density, sensor,
// and where the barcode and the description go), kept in "Tsc.txt" of the program folder.
#include "Diseno_etiqueta.h"

class manETIQUETA_TSC : public Diseno_etiqueta {
    Q_OBJECT
public:
    explicit manETIQUETA_TSC(QWidget* padre = nullptr);

    // Selects the default item of every list.
    void ValoresDefault() { Valores_omision(); }

protected:
    void Valores_omision() override;
};
