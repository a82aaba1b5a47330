#pragma once
// What the sales document forms' tests share: a stored document accepted with nothing changed.
#include <QStringList>
#include <gtest/gtest.h>

#include "Forma_venta.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

// The document shown in Modificar accepted twice with nothing changed: no error, still shown in
// Modificar, its number and its lines as they were.
inline void Acepta_sin_cambios(Forma_venta& f, const QString& numero)
{
    ASSERT_EQ(f.modo(), MODO_MODIFICAR);
    const int filas = f.lineas()->grid()->filas();
    for (int i = 0; i < 2; ++i) {
        f.Aceptar();
        EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f.modo(), MODO_MODIFICAR);
        EXPECT_EQ(f.encabezado()->numeroDocumento(), numero);
        EXPECT_EQ(f.lineas()->grid()->filas(), filas);
    }
}
