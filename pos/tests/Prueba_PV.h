#pragma once
// Fixture for the till's tests: SQL run as superuser on the till's database, and the login to it as
// the program's administrator or as a cashier.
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
    // Connects as a cashier: a till login with its till user row and no other right, as the till's
    // users work every day.
    void Conecta_cajero()
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        static const QString cajero = bd.creaLogin(QStringLiteral("caja"), {QStringLiteral("qev_pv_usuarios")},
                                                   QStringLiteral("clave de caja"));
        Datos(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_FAC)"
                             " VALUES ('%1', 'Cajero', 'De turno', 1) ON CONFLICT DO NOTHING")
                  .arg(cajero));
        ASSERT_TRUE(conecta(cajero, QStringLiteral("clave de caja"), QStringLiteral("QEV_PV")));
    }
};
