#pragma once
// The data source of the off-line exchange files: the name that ACC= of QEV.ini gives, once a test
// connection through it has opened. The exchange files are SQLite files, so the name stays a name
// (callers open each file by its path) and the test connection is an SQLite connection in memory.
#include <QString>

// The name of the last line that begins exactly "ACC=" of QEV.ini in the program folder, untrimmed.
// Empty, after an error message, when the file cannot be read, the key is missing or empty, or the
// test connection does not open.
QString Conexion_ACCESS();
// The same, for the QEV.ini of the given folder (ending in "/").
QString Conexion_ACCESS_en(const QString& carpeta);
