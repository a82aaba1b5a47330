#pragma once
// The brands of the selected company with their colours, each tied to one of the company's active
// standard colours, saved together in one transaction. Only colours whose standard colour is active
// are shown; the others stay stored until the brand is deleted.
#include "Forma_catalogo.h"

class selMARCA : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selMARCA(QWidget* padre = nullptr);

    // Empties the standard-colour list of the grid and fills it with the company's active ones.
    void Llena_colores_estandar();

protected:
    bool Valida_propios() override;
    void Listas_grid(Detalle_grid& detalle) override;
    void Muestra_propios() override;
    void Refresca_propios() override;

private:
    QStringList estandar_;   // codes of the company's active standard colours
};
