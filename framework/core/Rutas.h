#pragma once
#include <QString>

// The folder part of a path (ending in "/"), or with the file-part flag the file name. A path
// without folder gives the program folder (flag) or the current folder; a folder that does not
// exist gives the current folder. With the change flag the folder becomes the current one.
QString Ruta_archivo(const QString& ruta, bool cambiaCarpeta = false, bool carpetaPrograma = false,
                     bool parteArchivo = false);
