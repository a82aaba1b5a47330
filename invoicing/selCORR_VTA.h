#pragma once
// The control-sheet counters of the company's branches and the price level each branch's sales
// register prices with. A member of the catalogue form; its save goes through
// abc_tmp_corr_hoja_vta, which refuses a counter changed since it was shown.
#include "Forma_catalogo.h"

class selCORR_VTA : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selCORR_VTA(QWidget* padre = nullptr);

protected:
    void Muestra_propios() override;
    void Limpia_propios() override;
    bool Valida_propios() override;
    void Parametros_propios(ParametrosABC& parametros) override;
    void Enfoca(int modo) override;

private:
    QString sucursalListada_;   // the listed row's branch: what Eliminar deletes
    QString hojaLeida_;         // the counter as shown: what the save checks is still stored
};
