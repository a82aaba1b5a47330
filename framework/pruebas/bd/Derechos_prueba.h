#pragma once
// Every option right for the logins the tests write with: the database checks the right of each
// write, administrators and the server's superuser included.
#include <gtest/gtest.h>

#include <QString>

#include "BaseDatosPrueba.h"

// SQL giving the user row of `login` (an SQL expression) every option right.
inline QString Sql_todos_los_derechos(const QString& login)
{
    return QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT,"
                          " PERMITE_IMP, PERMITE_COS) VALUES (%1, 'Usuario', 'De pruebas', 1, 1, 1, 1, 1)"
                          " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_ADM = 1, PERMITE_OPE = 1, PERMITE_AUT = 1,"
                          " PERMITE_IMP = 1, PERMITE_COS = 1;")
        .arg(login);
}

// The test administrator, for fixtures whose tests write through the programs' code.
inline void Con_todos_los_derechos()
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString login = QString(bd.administrador()).replace(QLatin1Char('\''), QStringLiteral("''"));
    ASSERT_TRUE(bd.superusuario(Sql_todos_los_derechos(QLatin1Char('\'') + login + QLatin1Char('\''))));
}

// The server's superuser, for fixtures whose own SQL calls the routines that check the rights.
inline void Superusuario_con_todos_los_derechos()
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(Sql_todos_los_derechos(QStringLiteral("qev_usuario()"))));
}
