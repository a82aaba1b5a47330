#pragma once
// What the inventory forms' detail grids share.
#include <QStringList>

#include "Definicion_columnas.h"

// A grid column: caption, width in characters, kind and length, nothing else set.
inline ColumnaGrid Columna_IN(const char* titulo, const char* ancho, const char* tipo, const char* largo,
                              const char* decimales = "")
{
    ColumnaGrid c;
    c.titulo = QString::fromUtf8(titulo);
    c.ancho = QString::fromUtf8(ancho);
    c.tipo = QString::fromUtf8(tipo);
    c.largo = QString::fromUtf8(largo);
    c.decimales = QString::fromUtf8(decimales);
    return c;
}

inline const QStringList ESTADOS_MASCULINOS{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")};
inline const QStringList ESTADOS_FEMENINOS{QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")};
