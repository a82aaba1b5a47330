#pragma once
// "Diseño de etiqueta": the layout of the barcode label of Datamax printers (DPL), kept in
// "Datamax.txt" of the program folder.
#include "Diseno_etiqueta.h"

class manETIQUETA : public Diseno_etiqueta {
    Q_OBJECT
public:
    explicit manETIQUETA(QWidget* padre = nullptr);

    // The help icons sit in their captions' layouts, so there is nothing to place by hand.
    void Alinear_controles() {}
    // Selects the default item of the six lists (they are filled where the form builds them).
    void Llena_combos() { Valores_omision(); }

protected:
    // The widths the printer needs: each failure warns and takes the focus; the file is written
    // all the same.
    void Revisa_campos() override;
    void Valores_omision() override;
};
