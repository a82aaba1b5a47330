#pragma once
// The test administrator's user row with every option right: the database checks the right of
// each write, administrators included. For fixtures whose tests write through the programs' code.
#include <gtest/gtest.h>

#include <QString>

#include "BaseDatosPrueba.h"

inline void Con_todos_los_derechos()
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString login = QString(bd.administrador()).replace(QLatin1Char('\''), QStringLiteral("''"));
    ASSERT_TRUE(bd.superusuario(
        QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT,"
                       " PERMITE_IMP, PERMITE_COS) VALUES ('%1', 'Administrador', 'De pruebas', 1, 1, 1, 1, 1)"
                       " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_ADM = 1, PERMITE_OPE = 1, PERMITE_AUT = 1,"
                       " PERMITE_IMP = 1, PERMITE_COS = 1")
            .arg(login)));
}
