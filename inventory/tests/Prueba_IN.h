#pragma once
// What the tests of the inventory forms share: a stand-in main window on company E1, the companies
// E1 and E2, the test login with the right ADM, the superuser with every right, and helpers to fill a grid and read the database.
#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Derechos_prueba.h"
#include "Forma_catalogo.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

class PruebaFormaIN : public PruebaBD {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        PruebaBD::SetUp();
        formaPrincipal() = &ventana;
        Datos(QStringLiteral("TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
                             "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA)"
                             " VALUES ('E1', 'Una', '1'), ('E2', 'Dos', '2');"
                             "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)"
                             " VALUES ('%1', 'A', 'B', 1);")
                  .arg(BaseDatosPrueba::instancia().administrador()));
        Superusuario_con_todos_los_derechos();   // the tests' own SQL takes numbers through the routines
    }
    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaBD::TearDown();
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }

    static void Abre(Forma_catalogo& forma)
    {
        forma.show();
        QApplication::processEvents();
    }
    // Writes the grid's lines (cells separated by "|"; an empty line is a blank row).
    static void Lineas(Grid* g, const QStringList& lineas)
    {
        Limpia_grid(g);
        for (int i = 0; i < lineas.size(); ++i) {
            if (i > 0)
                Nueva_fila(g, false);
            const QStringList celdas = lineas.at(i).split(QLatin1Char('|'));
            for (int c = 0; c < celdas.size(); ++c)
                g->ponTexto(c + 1, i + 1, celdas.at(c));
        }
    }
    static QString Textos() { return guion().textos().join(QLatin1Char('\n')); }
};

// A price grid's currency codes and its price cells, column by column ("GTQ 1.00 2.00 | USD ...").
inline QString Columnas_precios(Grid* g)
{
    QStringList s;
    for (int c = 2; c <= g->columnas(); ++c) {
        QString col = g->modelo()->headerData(c - 1, Qt::Horizontal).toString().section(QLatin1Char(':'), 0, 0);
        for (int f = 1; f < g->filas(); ++f)
            col += QLatin1Char(' ') + g->texto(c, f);
        s << col;
    }
    return s.join(QStringLiteral(" | "));
}
