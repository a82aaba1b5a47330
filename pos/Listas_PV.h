#pragma once
// The till's pick lists, on its own tables and the main window's company, as the shared ones:
// the caller pushes the arguments, shows the list modally and pops the OK flag, then the value
// only when it is True.
//   lisPRODUCTO_PV      pushes the code flag, then a text (a product code to leave out) or a
//                       Condicion_productos (a restriction program code built); returns the product
//                       code or, with the flag and PV_PARAMETRO.CODIGO_UTILIZA "B"/other, the
//                       barcode/the supplier's code.
//   lisUM_PV            pushes the translate flag, then the product (a typed code when the flag is
//                       True); returns the unit code. Without a product it says so and gives False.
//   lisNIVEL_PRECIO_PV, lisMONEDA_PV   push nothing; Accept without a row closes with False.
//   lisCLIENTE_PV       pushes the returned column ("1" the N.I.T., "2" the code), the N.I.T.'s end
//                       and the smallest code.
//   lisVENDEDOR_PV      pushes False, or a Condicion_vendedores and then True.
//   lisUSUARIO_PV       the till users, of every company; pushes nothing; returns the login.
#include "Lista_seleccion.h"

class lisPRODUCTO_PV : public Lista_seleccion {
public:
    lisPRODUCTO_PV();

protected:
    void tomaArgumentos() override;
    QString llaves() const override;

private:
    bool codigoConfigurado_ = false;
};

class lisUM_PV : public Lista_seleccion {
public:
    lisUM_PV();
    QString producto() const { return producto_; }

protected:
    void tomaArgumentos() override;
    QString textoTitulo() const override { return producto_; }
    bool alActivar() override;

private:
    QString producto_;
};

class lisNIVEL_PRECIO_PV : public Lista_seleccion {
public:
    lisNIVEL_PRECIO_PV();
};

class lisMONEDA_PV : public Lista_seleccion {
public:
    lisMONEDA_PV();
};

class lisCLIENTE_PV : public Lista_seleccion {
public:
    lisCLIENTE_PV();

protected:
    void tomaArgumentos() override;
    QString llaves() const override { return llaves_; }

private:
    QString llaves_ = QStringLiteral("1;");
};

class lisVENDEDOR_PV : public Lista_seleccion {
public:
    lisVENDEDOR_PV();

protected:
    void tomaArgumentos() override;
};

class lisUSUARIO_PV : public Lista_seleccion {
public:
    lisUSUARIO_PV();
};
