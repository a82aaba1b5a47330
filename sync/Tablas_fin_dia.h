#pragma once
// The end of day's table set: the 16 transfer tables, their columns in the file's order, and the
// till query of each (the rows still to send). Goods taken back on a voucher travel with the
// voucher's own number in NUMERO_VALE (SECUENCIA_INGRESO: year × 100000 + that number), a sale's
// goods under its sequence (NUMERO_VALE Null).
#include <QList>
#include <QString>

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
// The marks of what a set carries, run in the extraction's snapshot: the rows written, no other.
QStringList Marcas_fin_dia(bool con_vales);
