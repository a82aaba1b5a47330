#pragma once
// The off-line program's own settings and its action log:
// - the count file, per user: section "CONFIGURACION", key "BD" of the program's settings store;
// - the log flag, for every user of the machine: the line "DEB=<n>" of <program>.ini in the
//   program folder (0 no log, any other number log);
// - the action log "<count file>.Bit": one line per capture action, eight fields separated by TAB,
//   ended CR LF, no quoting, no header.
#include <QString>

// "   ** N U E V O     P R O D U C T O **": the description of a product created off-line.
QString Texto_nuevo_producto();

QString Archivo_toma();
void Graba_archivo_toma(const QString& ruta);
// True when the path, trimmed, names an existing file.
bool Existe_archivo_toma(const QString& ruta);

// <program folder><program>.ini
QString Archivo_flag_debug();
// The number of the last line beginning "DEB=", to the nearest whole number (a half to the even
// neighbour; a text that does not begin with a number reads 0); 0 without the file or the line.
int Obtenemos_flag_debug();
// Writes the file anew with the one line "DEB=<valor>"; False after a message when it cannot.
bool Grabamos_flag_debug(int valor);

// One log line, when the flag is not 0: appended to <archivo>.Bit (created when missing). False
// after a message when the file cannot be written.
bool Genera_bitacora(int flag, const QString& accion, const QString& bodega, const QString& ubicacion,
                     const QString& producto, const QString& identificador, const QString& um,
                     const QString& cantidad, const QString& archivo, const QString& confirmacion);
// The bytes of one line, CR LF included.
QByteArray Linea_bitacora(const QString& accion, const QString& bodega, const QString& ubicacion,
                          const QString& producto, const QString& identificador, const QString& um,
                          const QString& cantidad, const QString& confirmacion);
