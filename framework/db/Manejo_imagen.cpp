/*
 * Replaces a record's picture in steps: it deletes the old row, looks up the table's key column
 * names by position, inserts a new row with the first piece of the file, then appends the other
 * pieces with one UPDATE each. Both public overloads feed the same internal routine and differ
 * only in how they write the condition of the first delete. Later statements find the row by the
 * key columns and their values instead, so condition and values must describe the same record.
 */
#include "Manejo_imagen.h"

#include <QFile>
#include <QVariant>

#include <cerrno>
#include <functional>

#include <libpq-fe.h>

#include "Condicion_SQL.h"
#include "Literales_SQL.h"
#include "Lectura_archivo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {
// The key positions of "1,2," in order; False for anything that is not such a list.
bool Posiciones(const QString& lista, QList<int>& posiciones)
{
    // Each pass consumes one number and its comma, so the last number needs a comma too: "1,2,"
    // gives 1 and 2, while "1,2" fails at the "2" with 1 already in the output list.
    QString resto = lista;
    while (!resto.isEmpty()) {
        const int coma = resto.indexOf(QLatin1Char(','));
        if (coma < 0)
            return false;
        bool ok = false;
        const int n = resto.left(coma).trimmed().toInt(&ok);
        // An empty item, as in "1,,", fails the conversion and is refused like 0 or a negative.
        if (!ok || n < 1)
            return false;
        posiciones << n;
        resto.remove(0, coma + 1);
    }
    return !posiciones.isEmpty();
}
} // namespace

// 500000 bytes give 204800, 204800 and 90400; a length of 0 gives an empty list, which the save
// turns into a Null IMAGEN.
QList<qint64> Piezas_imagen(qint64 largo)
{
    QList<qint64> piezas;
    for (qint64 desde = 0; desde < largo; desde += PIEZA_IMAGEN)
        piezas << qMin<qint64>(PIEZA_IMAGEN, largo - desde);
    return piezas;
}

namespace {
bool Guarda(const QString& tabla, const std::function<QString(Sentencia_ligada&)>& condicion, const QString& archivo,
            const QString& columnasLlave, const QMap<int, QString>& valores, QString* archivoIlegible);
} // namespace

bool Guarda_imagen(const QString& tabla, const QString& condicion, const QString& archivo,
                   const QString& columnasLlave, const QMap<int, QString>& valores, QString* archivoIlegible)
{
    return Guarda(tabla, [&condicion](Sentencia_ligada&) { return condicion; }, archivo, columnasLlave, valores,
                  archivoIlegible);
}

bool Guarda_imagen(const QString& tabla, const Condicion& condicion, const QString& archivo,
                   const QString& columnasLlave, const QMap<int, QString>& valores, QString* archivoIlegible)
{
    // FALSE keeps the Where clause complete, so the delete removes no row and the insert still
    // follows.
    return Guarda(tabla, [&condicion](Sentencia_ligada& s) { return condicion.vacia() ? QStringLiteral("FALSE") : s.condicion(condicion); },
                  archivo, columnasLlave, valores, archivoIlegible);
}

namespace {
bool Guarda(const QString& tabla, const std::function<QString(Sentencia_ligada&)>& condicion, const QString& archivo,
            const QString& columnasLlave, const QMap<int, QString>& valores, QString* archivoIlegible)
{
    if (archivoIlegible)
        archivoIlegible->clear();
    QList<int> posiciones;
    // The table name is joined into the SQL text, not bound, so it is checked before anything is
    // sent.
    if (!columnasLlave.contains(QLatin1Char(',')) || !Posiciones(columnasLlave, posiciones) || !Es_identificador(tabla)) {
        Mensaje_error(QStringLiteral("Se detecto que en la lista de campos no venia comas para separarlos - PROGRAMACION"));
        return false;
    }

    Sentencia_ligada borra;
    borra.agrega(QStringLiteral("Delete From ") + tabla);
    // The callback receives this same statement because the placeholders it writes must match the
    // values bound in it.
    borra.agrega(QStringLiteral(" Where ") + condicion(borra));
    if (!borra.ejecuta())
        return false;

    // The table's columns in their order, from a query that holds no row.
    Resultado columnas;
    if (!Sentencia_ligada{QStringLiteral("Select * From ") + tabla + QStringLiteral(" Where 1=2"), {}, &columnas}.ejecuta())
        return false;
    QStringList llaves;
    QList<QVariant> valoresLlave;
    for (int n : std::as_const(posiciones)) {
        const QString columna = columnas.nombreColumna(n);
        if (n > columnas.columnas() || !Es_identificador(columna)) {
            Mensaje_error(QStringLiteral("Se detecto que en la lista de campos no venia comas para separarlos - PROGRAMACION"));
            return false;
        }
        llaves << columna;
        // A position missing from the map yields an empty QString, not an error.
        valoresLlave << valores.value(n);
    }
    // The key columns compared with bound values, numbered from the given placeholder on.
    auto condicionLlave = [&llaves](int primero) {
        // With keys A and B and primero = 2 this gives "A = $2 And B = $3".
        QString texto;
        for (int i = 0; i < llaves.size(); ++i)
            texto += (i ? QStringLiteral(" And ") : QString()) + llaves.at(i) + QStringLiteral(" = $")
                     + QString::number(primero + i);
        return texto;
    };

    QFile lector(archivo);
    QString ilegible;
    if (!Abre_lectura(lector, ilegible)) {
        if (archivoIlegible)
            *archivoIlegible = ilegible;
        return false;
    }
    // The sizes are fixed here, so a file that shrinks afterwards ends in a short read and counts
    // as unreadable.
    const QList<qint64> piezas = Piezas_imagen(lector.size());

    // Anything that fails once the row is in takes the row out again, so that no half picture
    // stays behind; inside a transaction that already failed the caller's rollback does it.
    auto deshaz = [&] {
        PGconn* c = sesion().conexion;
        if (c && PQtransactionStatus(c) != PQTRANS_INERROR) {
            Resultado nada;
            // Sent without reporting, so the user sees only the error that led here.
            Sentencia_ligada{QStringLiteral("Delete From ") + tabla + QStringLiteral(" Where ") + condicionLlave(1), valoresLlave, &nada}.ejecuta(false);
        }
    };
    auto leePieza = [&](qint64 tamano, QByteArray& bytes) {
        // A short read at the end of the file sets no errno; clearing it keeps an older error out
        // of the message, and EIO stands in.
        errno = 0;
        bytes = lector.read(tamano);
        if (bytes.size() == tamano)
            return true;
        if (archivoIlegible)
            *archivoIlegible = Mensaje_archivo_ilegible(archivo, errno != 0 ? errno : EIO);
        return false;
    };

    QByteArray bytes;
    // Read ahead of the insert, so a failure here has no new row to take out.
    if (!piezas.isEmpty() && !leePieza(piezas.first(), bytes))
        return false;
    QString insercion = QStringLiteral("Insert Into ") + tabla + QStringLiteral(" (") + llaves.join(QStringLiteral(", "))
                        + QStringLiteral(", TIPO_ARCHIVO, IMAGEN) Values (");
    QList<QVariant> fila;
    // With two keys the placeholders are $1 and $2 for them, $3 for TIPO_ARCHIVO and $4 for
    // IMAGEN; the values in fila must keep that order.
    for (int i = 0; i < llaves.size(); ++i) {
        insercion += QStringLiteral("$") + QString::number(i + 1) + QStringLiteral(", ");
        fila << valoresLlave.at(i);
    }
    const int n = static_cast<int>(llaves.size());
    insercion += QStringLiteral("$%1, $%2)").arg(n + 1).arg(n + 2);
    fila << archivo.right(3).toUpper();
    fila << (piezas.isEmpty() ? QVariant() : QVariant(bytes));
    Resultado nada;
    if (!Sentencia_ligada{insercion, fila, &nada}.ejecuta())
        return false;

    // Null || bytes stays Null in PostgreSQL, so appending relies on the insert having stored the
    // first piece.
    const QString agrega = QStringLiteral("Update ") + tabla + QStringLiteral(" Set IMAGEN = IMAGEN || $1 Where ")
                           + condicionLlave(2);
    for (int i = 1; i < piezas.size(); ++i) {
        if (!leePieza(piezas.at(i), bytes)) {
            deshaz();
            return false;
        }
        // The piece is $1 and the keys follow from $2, as condicionLlave(2) numbers them.
        QList<QVariant> parte{QVariant(bytes)};
        parte << valoresLlave;
        if (!Sentencia_ligada{agrega, parte, &nada}.ejecuta()) {
            deshaz();
            return false;
        }
    }
    return true;
}
} // namespace
