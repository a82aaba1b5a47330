#pragma once
// What the fuzz targets of files share: each input written whole to one file of a private
// temporary folder, which the parser under test then opens as it opens a file from outside.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The path of the input's file, rewritten with `datos` at each call; empty when it cannot be written.
QString Archivo_fuzz(const uint8_t* datos, size_t tamano);
