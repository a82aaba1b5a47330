#pragma once
// Why a file the programs read cannot be read, in Spanish: never the system's own (English) text.
#include <QString>

class QFile;

// The reason for a system error number: "permiso denegado", "no existe", "es una carpeta",
// "es demasiado grande", ...
QString Razon_archivo(int numeroError);
// "No se puede leer el archivo <ruta>: <razón>"
QString Mensaje_archivo_ilegible(const QString& ruta, int numeroError);
// Opens the file to read. On failure, *mensaje holds Mensaje_archivo_ilegible with the reason.
bool Abre_lectura(QFile& archivo, QString& mensaje);
