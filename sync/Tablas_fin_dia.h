#pragma once
// The end of day's table set: the 16 transfer tables, their columns in the file's order, and the
// till query of each (the rows still to send). Goods taken back on a voucher travel with the
// voucher's own number in NUMERO_VALE (SECUENCIA_INGRESO: year × 100000 + that number), a sale's
// goods under its sequence (NUMERO_VALE Null).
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

// In the order mode 3 writes them and mode 4 loads them; `con_vales`: the till has return
// vouchers (their lines join the goods taken back).
QList<Extracto_fin> Extractos_fin_dia(bool con_vales);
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
// and removes it. It names the set it answers, so an answer about another set is no answer.
struct Acuse_fin {
    QString id;      // the set's UUID
    QString maquina;
    bool registrado = false;
    QString motivo;  // why it was set aside
    QDateTime fecha; // UTC
};
QString Nombre_acuse(const QString& maquina);
bool Escribe_acuse(const QString& ruta, const Acuse_fin& acuse, QString* error);
bool Lee_acuse(const QString& ruta, Acuse_fin& acuse, QString* error);

// The rows of an exchange file: its header's columns and each row's fields (an unquoted empty
// field as a null QString, "" as an empty one).
bool Lee_filas(const QString& ruta, QStringList& columnas, QList<QStringList>& filas, QString* error);

// How the rows of a posted set are marked sent: each statement takes, as $1, the rows of its file's
// `claves` as a JSON array of objects (lower-case keys). The fourth, of the return vouchers, only on
// a till that has them.
struct Marca_fin {
    QString tabla;
    QStringList claves;
    QString sentencia;
};
QList<Marca_fin> Marcas_fin_dia();

// Marks as sent the rows of a set kept in `carpeta` (its files) once the centre has posted it: its
// invoices still as they were sent, its till counts, its return vouchers and its customers unless
// changed since. One transaction; empty when done, else the message.
QString Marca_registrado(Conexion_sync& conexion, const QString& carpeta, const QString& maquina);
