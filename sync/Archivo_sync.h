#pragma once
// Exchange files and the manifest of a set. An exchange file <machine>_<TABLE>.Qev is CSV (RFC 4180,
// UTF-8): a header line of the table's columns, then the rows as COPY writes them in its csv format
// (an unquoted empty field is Null, "" an empty text, numbers as decimal text, dates ISO). The
// manifest <machine>_<DIRECTION>.Qev names the set (UUID), its direction, machine, the companies and
// branches served, when it was made, and per file its table, columns, rows, bytes and SHA-256. Every
// file is written under a temporary name, flushed and renamed; the manifest last.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Conexion_sync;
struct Error_sync;

struct Archivo_set {
    QString tabla;
    QStringList columnas;
    qint64 filas = 0;
    qint64 bytes = 0;
    QString sha256; // hex
};

struct Manifiesto {
    QString id;        // UUID
    QString direccion; // INICIO_DIA or FIN_DIA
    QString maquina;
    QDateTime creado;  // UTC
    QList<QPair<QString, QString>> sucursales; // (company, branch)
    QList<Archivo_set> archivos;
    // An end of day's: the till database's incarnation (UUID), and the signature, the HMAC-SHA-256
    // (hex) of the manifest's text before its line "firma" (`firmado`, as read) by the till's secret.
    QString caja;
    QString firma;
    QByteArray firmado;
};

// A table's definition in a set: its name and its columns in the file's order.
struct Tabla_set {
    QString tabla;
    QStringList columnas;
};

QString Nombre_archivo(const QString& maquina, const QString& tabla);
QString Nombre_manifiesto(const QString& maquina, const QString& direccion);

// SHA-256 (hex) and size of a file; empty when it cannot be read.
QString Resumen_archivo(const QString& ruta, qint64* bytes = nullptr);

// Streams COPY (consulta) TO STDOUT of the query into `ruta`, after a header line of `columnas`;
// `set` gets rows, bytes and digest. On failure the file is not replaced and `error` says why.
bool Genera_Archivo(Conexion_sync& conexion, const QString& consulta, const QString& ruta,
                    const QStringList& columnas, Archivo_set& set, QString* error);
// Only the rows of the query (no header) into `ruta`, for files put together from several pieces.
bool Genera_cuerpo(Conexion_sync& conexion, const QString& consulta, const QString& ruta, qint64* filas,
                   QString* error);
// Writes `ruta` from a header line of `columnas` and the contents of `cuerpos`, in order.
bool Junta_archivo(const QString& ruta, const QStringList& columnas, const QStringList& cuerpos,
                   const QList<qint64>& filas, Archivo_set& set, QString* error);

// Checks that the file's header names `columnas` (in order, case aside), then streams its rows into
// the table by COPY … FROM STDIN; `filas` gets the rows loaded.
// `destino`, when given, is the table the rows go to (a staging table); messages name `tabla`.
// `errores`, when given, gets the database's messages of a refused load (for the run log).
bool Carga_Archivo(Conexion_sync& conexion, const QString& tabla, const QString& ruta, const QStringList& columnas,
                   qint64* filas, QString* error, const QString& destino = QString(),
                   QList<Error_sync>* errores = nullptr);

// The manifest's text without its signature line (what the signature covers); empty when a field
// holds a control character.
QByteArray Texto_manifiesto(const Manifiesto& manifiesto);
// Writes the manifest, its signature (when it has one) as the last line.
bool Escribe_manifiesto(const QString& ruta, const Manifiesto& manifiesto, QString* error);
bool Lee_manifiesto(const QString& ruta, Manifiesto& manifiesto, QString* error);

// The set of `maquina` in `carpeta` checked against its manifest: exactly the files of `tablas`
// (no other file of the machine whose name begins with `prefijo`), each with those columns (in the
// manifest and in its header line), its bytes and digest. Empty when sound, else the message. `manifiesto` gets what was read.
QString Revisa_set(const QString& carpeta, const QString& maquina, const QString& direccion, const QString& prefijo,
                   const QList<Tabla_set>& tablas, Manifiesto& manifiesto);
// The message of a file that does not match its manifest.
QString Mensaje_resumen(const QString& archivo);
