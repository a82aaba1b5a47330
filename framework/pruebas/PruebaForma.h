#pragma once
// Fixture for the tests of forms: SQL run as superuser on the central database, and the main window
// the test gave the session forgotten at the end.
#include "BaseDatosPrueba.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

class PruebaForma : public PruebaBD {
protected:
    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaBD::TearDown();
    }

    // Runs SQL on the central database; fails the test on error.
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
};

// Fixture for a catalogue form over a stand-in main window on company E01, used by the program's
// administrator with the right ADM. The company and user tables start empty but for that user's row:
// each test adds its own companies.
class PruebaCatalogo : public PruebaForma {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        formaPrincipal() = &ventana;
        Datos(QStringLiteral("TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
                             "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)"
                             " VALUES ('%1', 'A', 'B', 1);")
                  .arg(BaseDatosPrueba::instancia().administrador()));
    }
};
