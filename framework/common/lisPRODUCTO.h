#pragma once
// Pick list of the company's products. The caller pushes the use-configured-code flag and then
// either a text or a Condicion_productos:
//   * a text is always a product code to leave out ("" leaves none out); the list shows the active
//     products;
//   * a Condicion_productos is a restriction built by program code (a Condicion), which replaces
//     the active-state test.
// A typed code therefore never reaches the query as SQL, whatever it begins with.
// With the flag False the list returns the product code; with True, the code the company's users
// type for products (IN_PARAMETRO.CODIGO_UTILIZA: "S" product code, "B" barcode, else the
// supplier's code), which the product lookup resolves again.
#include <QMetaType>

#include "Lista_seleccion.h"

struct Condicion_productos {
    Condicion condicion;
};
Q_DECLARE_METATYPE(Condicion_productos)

class lisPRODUCTO : public Lista_seleccion {
public:
    lisPRODUCTO();

protected:
    void tomaArgumentos() override;
    QString llaves() const override;

private:
    bool codigoConfigurado_ = false;
};
