/*
 * Builds the count file that the capture tests start from and reads back what the code under test
 * left on disk. Crea_archivo_toma runs first, on a path the test owns; the readers then take that
 * path, or that of the log beside it. The readers share no state with the capture object: each
 * call opens the file anew, so a check sees what was stored, not what is held in memory.
 */
#pragma once
// A small count file as QEV_IN's export leaves it: warehouses B01 and B02 of company TLE, their
// locations, and products with one, several or no units, with and without a suggested unit, a
// Null description and identifiers holding "%", "_" and "'".
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Archivo_intercambio.h"

namespace prueba_toma {

// Returns void because the ASSERT macros need it; a failed one leaves this function only, and the
// calling test goes on.
inline void Crea_archivo_toma(const QString& ruta)
{
    Identidad_intercambio id;
    id.tipo = QStringLiteral("TM");
    id.empresa = QStringLiteral("TLE");
    id.clave1 = QStringLiteral("7");
    Archivo_intercambio a;
    ASSERT_TRUE(a.crea(ruta, id)) << a.error().toStdString();
    ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_BODEGA"),
                               {{"TLE", "B01", "BOD-TLE-B01"}, {"TLE", "B02", "BOD-TLE-B02"}}));
    // Location code A01 exists in both warehouses, so a lookup must match the warehouse too.
    ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_UBICACION"), {{"B01", "A01", "UBI-B01-A01"},
                                                                {"B01", "A02", "UBI-B01-A02"},
                                                                {"B02", "A01", "UBI-B02-A01"}}));
    // XA1 is the plain neighbour that "_" would also match if a search took it as a wildcard.
    ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_PRODUCTO"),
                               {{"P001", "Arroz blanco 1 lb", "7401234500011", "UNI", "0", "0"},
                                {"P002", "Aceite 1 litro", "7401234500028", QVariant(), "2", "0"},
                                {"P003", "Jabón de baño", "7401234500035", QVariant(), "0", "0"},
                                {"P004", QVariant(), "7401234500042", "UNI", QVariant(), "0"},
                                {"P005", "Por ciento", "X%1", "UNI", "0", "0"},
                                {"P006", "Subrayado", "X_1", "UNI", "0", "0"},
                                {"P007", "Apóstrofo", "X'1", "UNI", "0", "0"},
                                {"P008", "Equis", "XA1", "UNI", "0", "0"}}));
    // P002 suggests no unit but has one, so LTR is taken; P003 has three and forces a choice.
    ASSERT_TRUE(a.agrega_filas(QStringLiteral("IN_PRODUCTO_UM"),
                               {{"P001", "UNI"}, {"P001", "CJA"}, {"P002", "LTR"}, {"P003", "UNI"}, {"P003", "CJA"},
                                {"P003", "DOC"}, {"P004", "UNI"}, {"P005", "UNI"}, {"P006", "UNI"}, {"P007", "UNI"},
                                {"P008", "UNI"}}));
}

// One query's rows as texts ("|" between columns), for checks of what the file holds.
inline QStringList Filas_toma(const QString& ruta, const QString& consulta, const QVariantList& valores = {})
{
    Archivo_intercambio a;
    QList<QStringList> filas;
    QStringList salida;
    // A failure comes back as one row of text, so a check that expects no rows cannot pass by
    // mistake.
    if (a.abre(ruta) != Estado_intercambio::Correcto || !a.consulta(consulta, valores, filas))
        return {QStringLiteral("<error: ") + a.error() + QLatin1Char('>')};
    for (const QStringList& f : std::as_const(filas))
        salida << f.join(QLatin1Char('|'));
    return salida;
}

// Sorted by warehouse, location, product and unit, so expected lists are stable: P001's CJA row
// precedes its UNI row.
inline QStringList Lecturas_archivo(const QString& ruta)
{
    return Filas_toma(ruta, QStringLiteral("SELECT CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR,"
                                           " CODIGO_UM, CANTIDAD FROM LECTURA_PRODUCTO ORDER BY 1, 2, 3, 5"));
}

// Bytes as stored, line ends included; a file that cannot be opened reads as empty.
inline QByteArray Contenido(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace prueba_toma
