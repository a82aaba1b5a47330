#pragma once
// The product types of the selected company: decimals of quantities and prices, product or
// service, normal or seasonal sale, state. A plain catalogue, saved by abc_IN_TIPO_PRODUCTO.
// Whenever the sale kind becomes seasonal, also when a row is shown, the form says that such
// products take no part in the purchase suggestion.
#include "Forma_catalogo.h"

class selTIPOPRODUCTO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selTIPOPRODUCTO(QWidget* padre = nullptr);

    static QString Aviso_estacional();

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Parametros_propios(ParametrosABC& parametros) override;

private:
    void Tipo_venta_cambiado();
    QString ventaAnterior_;
};
