#pragma once
// The label definition files: the key files (one "<KEY>=<value>" line per
// designer control) and the free template of other printers. Windows-1252 text, lines ended CR LF,
// always written whole.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

inline const QString ARCHIVO_DATAMAX = QStringLiteral("Datamax.txt");
inline const QString ARCHIVO_TSC = QStringLiteral("Tsc.txt");
inline const QString ARCHIVO_OTRA = QStringLiteral("Otra_Impresora_CB.txt");
inline const QString ARCHIVO_PRUEBA = QStringLiteral("Test.txt");
inline const QString ARCHIVO_PRUEBA_TSC = QStringLiteral("Test_TSC.txt");

// Where a definition file is read: the user's own (~/.config/qev/), else the machine's (/etc/qev/),
// else one beside the program (a build tree); QEV_HOME, when set, alone. Where none is, the user's.
QString Ruta_etiqueta(const QString& archivo);
// Where the designers write a definition: the user's own folder (QEV_HOME when set), never the
// program folder, which users cannot write.
QString Ruta_etiqueta_propia(const QString& archivo);

using ClavesEtiqueta = QList<QPair<QString, QString>>;

// Writes the lines "<key>=<value>" in the order given (the values already cut at ":"). A file that
// cannot be written is named in an error message and gives False.
bool Graba_claves(const QString& ruta, const ClavesEtiqueta& claves);

// The lines of a file without their ends (a last line without one too). The template ends a line
// only at CR LF, so any other byte stays in it; key files end a line at LF, with or without the CR
// before it. False when the file cannot be read; *causa then says why.
enum class FinLinea { CRLF, LF };
bool Lee_lineas(const QString& ruta, QList<QByteArray>& lineas, FinLinea fin, QString* causa = nullptr);

// The printing reader: the key is the text before the first "=", the value the rest of the line;
// a line without "=" is skipped; the last line of a repeated key counts.
bool Lee_claves(const QString& ruta, QHash<QString, QString>& claves, QString* causa = nullptr);

// Writes bytes as the whole file; names the file in an error message when it cannot.
bool Graba_archivo(const QString& ruta, const QByteArray& contenido);

// The message of a definition file that cannot be read.
void Mensaje_no_leido(const QString& ruta, const QString& causa);
