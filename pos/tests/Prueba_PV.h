#pragma once
// Fixture for the till's tests: SQL run as superuser on the till's database, and the login to it as
// the program's administrator.
#include "PruebaForma.h"

class PruebaPV : public PruebaForma {
protected:
    // Runs SQL on the till's database; fails the test on error.
    static void Datos(const QString& sql)
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql, BaseDatosPrueba::instancia().punto_venta()));
    }
    static QString Valor(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
    // Connects through the till's data source as the program's administrator.
    void Conecta_PV()
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), QStringLiteral("QEV_PV")));
    }
};
