/*
 * Reads a report's rows from an exchange file and returns them shaped as a PostgreSQL result. The
 * query's values are bound, its rows are fetched whole into memory, a type is deduced for each
 * column, and the cells are then copied into a PGresult built by hand. Each call opens its own
 * Archivo_intercambio, so no state passes from one call to the next.
 */
#include "Reporte_sqlite.h"

#include <vector>

#include "Archivo_intercambio.h"

namespace {

constexpr Oid OID_INT8_SQLITE = 20;
constexpr Oid OID_TEXT_SQLITE = 25;
constexpr Oid OID_FLOAT8_SQLITE = 701;

bool Abre_intercambio_reporte(Archivo_intercambio& archivo, const QString& ruta, QString& error)
{
    if (archivo.abre(ruta, Archivo_intercambio::Modo::Lectura) == Estado_intercambio::Correcto)
        return true;
    error = QStringLiteral("no se pudo abrir el archivo ") + ruta + QStringLiteral(": ") + archivo.error();
    return false;
}

Oid Tipo_valor_sqlite(const QVariant& valor)
{
    // Only 64-bit integers and doubles count as numbers; a value of any other type, a 32-bit int
    // included, marks its column as text.
    switch (valor.typeId()) {
    case QMetaType::LongLong: return OID_INT8_SQLITE;
    case QMetaType::Double: return OID_FLOAT8_SQLITE;
    default: return OID_TEXT_SQLITE;
    }
}

} // namespace

QString Archivo_sqlite_reporte(const QString& conexion)
{
    static const QString prefijo = QStringLiteral("sqlite:");
    // "sqlite:/tmp/v.db" gives "/tmp/v.db". The bare prefix gives an empty path, just as a text
    // without it does.
    return conexion.startsWith(prefijo) ? conexion.mid(prefijo.size()) : QString();
}

bool Consulta_sqlite(const QString& ruta, const QString& consulta, const QList<QVariant>& valores, Resultado& filas,
                     QString& error)
{
    // Emptied first, so a failure below never leaves the rows of an earlier query in it.
    filas = Resultado();
    Archivo_intercambio archivo;
    if (!Abre_intercambio_reporte(archivo, ruta, error))
        return false;
    QVariantList ligados;
    for (const QVariant& v : valores)
        ligados << (v.isValid() && !v.isNull() ? QVariant(v.toString()) : QVariant());
    QList<QVariantList> datos;
    QStringList nombres;
    if (!archivo.consulta(consulta, ligados, datos, nombres)) {
        error = archivo.error();
        return false;
    }

    // A column is of the kind of its first value that is not Null.
    const int columnas = static_cast<int>(nombres.size());
    // 0 stands for "no value seen yet"; a column that holds only Null keeps it and is declared as
    // text further down.
    std::vector<Oid> tipos(columnas, 0);
    for (const QVariantList& fila : std::as_const(datos))
        for (int c = 0; c < columnas; ++c)
            if (tipos[c] == 0 && !fila.value(c).isNull())
                tipos[c] = Tipo_valor_sqlite(fila.value(c));
    // Needs no connection. It returns null when memory runs out, which the first test of `ok`
    // catches.
    PGresult* resultado = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    std::vector<QByteArray> textosNombres;
    std::vector<PGresAttDesc> atributos(columnas);
    // The descriptors below hold bare pointers into these byte arrays, which must therefore live
    // until PQsetResultAttrs has copied the names.
    for (int c = 0; c < columnas; ++c)
        textosNombres.push_back(nombres.at(c).toUtf8());
    for (int c = 0; c < columnas; ++c) {
        atributos[c] = PGresAttDesc{};
        atributos[c].name = textosNombres[c].data();
        atributos[c].typid = tipos[c] == 0 ? OID_TEXT_SQLITE : tipos[c];
        atributos[c].typlen = -1;
        atributos[c].atttypmod = -1;
    }
    bool ok = resultado && PQsetResultAttrs(resultado, columnas, atributos.data()) != 0;
    // PQsetvalue appends a row only when its number equals the current row count, so rows must be
    // written in ascending order.
    for (int f = 0; ok && f < datos.size(); ++f)
        for (int c = 0; ok && c < columnas; ++c) {
            const QVariant& valor = datos.at(f).value(c);
            QByteArray texto = valor.toString().toUtf8();
            // A length of -1 stores Null; an empty text has length 0 and stays a value.
            ok = PQsetvalue(resultado, f, c, valor.isNull() ? nullptr : texto.data(),
                            valor.isNull() ? -1 : static_cast<int>(texto.size()))
                != 0;
        }
    // PQclear accepts null, so this one exit also serves a result that was never allocated.
    if (!ok) {
        PQclear(resultado);
        error = QStringLiteral("sin memoria para las filas del archivo ") + ruta;
        return false;
    }
    filas = Resultado(std::vector<PGresult*>{resultado});
    return true;
}

bool Columnas_sqlite(const QString& ruta, const QStringList& tablas, QSet<QString>& columnas, QString& error)
{
    Archivo_intercambio archivo;
    if (!Abre_intercambio_reporte(archivo, ruta, error))
        return false;
    for (const QString& tabla : tablas) {
        QList<QStringList> filas;
        // The table's name goes as a bound value of the table-valued pragma.
        if (!archivo.consulta(QStringLiteral("SELECT upper(name) FROM pragma_table_info(?)"), {tabla}, filas)) {
            error = archivo.error();
            return false;
        }
        for (const QStringList& fila : std::as_const(filas))
            columnas.insert(tabla.toUpper() + QLatin1Char('.') + fila.value(0));
    }
    return true;
}
