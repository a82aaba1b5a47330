#pragma once
// The end of day's table set: the 16 transfer tables, their columns in the file's order, and the
// till query of each (its view of the rows still to send; the till database writes the set itself
// with pv_fin_dia_extrae). Goods taken back on a voucher travel with the voucher's own number in
// NUMERO_VALE (SECUENCIA_INGRESO: year × 100000 + that number), a sale's goods under its sequence
// (NUMERO_VALE Null).
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "Archivo_sync.h"

class Conexion_sync;

struct Extracto_fin {
    Tabla_set tabla;
    QString consulta;
};

// In the order mode 3 writes them and mode 4 loads them.
QList<Extracto_fin> Extractos_fin_dia();
// The tables only, for checking and loading a set.
QList<Tabla_set> Tablas_fin_dia();
// The names of a machine's set: its 16 files, then its manifest.
QStringList Nombres_fin_dia(const QString& maquina);
// The set's direction and the prefix of its files' tables.
inline const QString DIRECCION_FIN_DIA = QStringLiteral("FIN_DIA");
inline const QString PREFIJO_FIN_DIA = QStringLiteral("TM_FA_");
// The first error the connection gathered (its SQLSTATE in `estado`), the rest dropped.
QString Error_fin_dia(Conexion_sync& conexion, QString* estado = nullptr);

// The centre's answer about a till's set: posted (REGISTRADO) or set aside (APARTADO) with its
// reason. One file a machine, <machine>_FIN_DIA_ACUSE.Qev, in the centre's processing folder (the
// tills' shared folder) and on the FTP server, replaced by the next answer; the till reads it back
// and removes it. JSON: "id", "maquina", "estado", "motivo" (when set aside), "fecha" (UTC, ISO with
// milliseconds) and "firma", the HMAC-SHA-256 (hex) by the till's secret of the state, id, machine
// and date (gn_fin_dia_acuse_firma at the centre; pv_fin_dia_acuse checks it at the till, which
// takes an answer that does not verify for none). It names the set it answers, so an answer about
// another set is no answer.
struct Acuse_fin {
    QString id;      // the set's UUID
    QString maquina;
    bool registrado = false;
    QString motivo;  // why it was set aside
    QDateTime fecha; // UTC
    QString fecha_texto; // "fecha" as read (what the signature covers)
    QString firma;
};
QString Nombre_acuse(const QString& maquina);
// The answer's date as written and signed.
QString Fecha_acuse(const Acuse_fin& acuse);
bool Escribe_acuse(const QString& ruta, const Acuse_fin& acuse, QString* error);
bool Lee_acuse(const QString& ruta, Acuse_fin& acuse, QString* error);
// At the centre: the answer signed by its machine's secret (`firma` empty when the centre has none,
// or, for REGISTRADO, did not post that set from that machine). Empty when asked, else the message.
QString Firma_acuse(Conexion_sync& conexion, Acuse_fin& acuse);
// At the till: the answer checked by the till database, which marks the rows of a posted set it
// recorded. `resultado`: REGISTRADO (marked), AJENO (posted, but not a set of this database: nothing
// marked), APARTADO, or empty when it does not verify. Empty when asked, else the message.
QString Verifica_acuse(Conexion_sync& conexion, const Acuse_fin& acuse, QString& resultado);

// The rows of an exchange file: its header's columns and each row's fields (an unquoted empty
// field as a null QString, "" as an empty one).
bool Lee_filas(const QString& ruta, QStringList& columnas, QList<QStringList>& filas, QString* error);

