#pragma once
// Fixture for the tests of forms: SQL run as superuser on the central database, and the main window
// the test gave the session forgotten at the end.
#include "BaseDatosPrueba.h"
#include "Sesion.h"

class PruebaForma : public PruebaBD {
protected:
    void TearDown() override
    {
        sesion().formaPrincipal = nullptr;
        PruebaBD::TearDown();
    }

    // Runs SQL on the central database; fails the test on error.
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
};
