/*
 * Keeps a grid of rows against destination warehouses and turns it into transfers and the SQL that
 * saves them. Rows and percentages fill the quantities through Propuesto, typed quantities replace
 * them, and Pendiente compares the result with what the row has available. Traslados then groups
 * the positive quantities, Guardado lists the statements for those groups, and Con_numeros puts
 * the numbers into the later ones once the first have been answered. The object relies on each
 * destination holding one quantity per row, at the row's index.
 */
#include "Distribucion_traslados.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "Literales_SQL.h"

// Each share is rounded by itself, so shares of 100% in total may not add up to the row: 5 split
// 50 and 50 proposes 3 and 3, and Pendiente gives -1.
qint64 Distribucion_traslados::Propuesto(double disponible, int porcentaje)
{
    return static_cast<qint64>(std::round(disponible * porcentaje / 100.0));
}

void Distribucion_traslados::Agrega_fila(const Fila& fila, int posicion)
{
    // A position equal to the size is valid and means the end, as does the default -1.
    if (posicion < 0 || posicion > filas_.size())
        posicion = static_cast<int>(filas_.size());
    filas_.insert(posicion, fila);
    // Inserting at the row's own index keeps the quantities in step with filas_, and those typed
    // for other rows stay with their row.
    for (Destino& d : destinos_)
        d.cantidades.insert(posicion, Propuesto(fila.disponible, d.porcentaje));
}

void Distribucion_traslados::Pon_disponible(int fila, double disponible)
{
    if (fila < 0 || fila >= filas_.size())
        return;
    filas_[fila].disponible = disponible;
    // Replaces quantities typed in this row too, in all destinations.
    for (Destino& d : destinos_)
        d.cantidades[fila] = Propuesto(disponible, d.porcentaje);
}

int Distribucion_traslados::Destino_de(const QString& bodega) const
{
    // Stored codes were trimmed by Pon_destino, so trimming the argument is enough for the two to
    // match.
    for (int i = 0; i < destinos_.size(); ++i)
        if (destinos_[i].bodega == bodega.trimmed())
            return i;
    return -1;
}

int Distribucion_traslados::Pon_destino(const QString& bodega, int porcentaje)
{
    int i = Destino_de(bodega);
    if (i < 0) {
        // The 0 and the empty list are placeholders; the lines below fill both for a new and for
        // an existing destination.
        destinos_.append({bodega.trimmed(), 0, {}});
        i = static_cast<int>(destinos_.size()) - 1;
    }
    Destino& d = destinos_[i];
    d.porcentaje = porcentaje;
    d.cantidades.clear();
    for (const Fila& f : filas_)
        d.cantidades.append(Propuesto(f.disponible, porcentaje));
    return i;
}

void Distribucion_traslados::Pon_cantidad(int fila, int destino, qint64 cantidad)
{
    if (destino < 0 || destino >= destinos_.size() || fila < 0 || fila >= filas_.size())
        return;
    // There is no upper limit: a quantity above what is available is kept and shows as a negative
    // Pendiente.
    destinos_[destino].cantidades[fila] = qMax<qint64>(0, cantidad);
}

qint64 Distribucion_traslados::Pendiente(int fila) const
{
    // value() gives an empty row when the index is out of range, so the result is then 0. With 10
    // available and 6 and 3 given, 1 is left; a remainder of 0.4 rounds to 0 and counts as nothing
    // pending.
    double resto = filas_.value(fila).disponible;
    for (const Destino& d : destinos_)
        resto -= static_cast<double>(d.cantidades.value(fila));
    return static_cast<qint64>(std::round(resto));
}

Distribucion_traslados::Color Distribucion_traslados::Color_pendiente(int fila) const
{
    const qint64 p = Pendiente(fila);
    // Blue marks a row with something left to give, red one that gives more than it has.
    return p > 0 ? Color::Azul : p < 0 ? Color::Rojo : Color::Normal;
}

bool Distribucion_traslados::Incompleta() const
{
    for (int i = 0; i < filas_.size(); ++i)
        if (Pendiente(i) != 0)
            return true;
    return false;
}

QString Distribucion_traslados::Titulo(int destino) const
{
    // The index must be valid, as at() does not check it for the caller. Code B1 is padded with
    // three spaces, and a code longer than 5 is not cut.
    const Destino& d = destinos_.at(destino);
    return QStringLiteral("Bod: %1 - %2%").arg(d.bodega.leftJustified(5, QLatin1Char(' '))).arg(d.porcentaje);
}

QList<Distribucion_traslados::Traslado> Distribucion_traslados::Traslados() const
{
    QList<Traslado> traslados;
    for (const Destino& d : destinos_) {
        // The search for an origin starts here, so it never joins lines to a transfer of an
        // earlier destination. Rows from B1, B2 and B1 make two transfers, the first holding rows
        // one and three.
        const qsizetype primero = traslados.size();
        for (int i = 0; i < filas_.size(); ++i) {
            const qint64 cantidad = d.cantidades.value(i);
            if (cantidad <= 0)
                continue;
            const Fila& f = filas_[i];
            qsizetype t = primero;
            while (t < traslados.size() && traslados[t].origen != f.bodega)
                ++t;
            // A transfer is created on its first positive quantity, so none comes out without
            // lines.
            if (t == traslados.size())
                traslados.append({f.bodega, d.bodega, {}});
            traslados[t].lineas.append({f.ubicacion, f.producto, f.unidad, cantidad});
        }
    }
    return traslados;
}

QList<Distribucion_traslados::Sentencia> Distribucion_traslados::Guardado(const QString& empresa,
                                                                          const QList<Traslado>& traslados,
                                                                          const QList<QVariant>& ubicas,
                                                                          const QString& fecha, const QVariant& contable)
{
    QList<Sentencia> sentencias;
    // Literals (an empty text or a Null value is Null), not bound values: the statements are plain
    // texts that later ones receive the counters read by earlier ones into (Con_numeros).
    const auto lit = [](const QString& texto) { return Texto_SQL_rich(texto); };
    const QString e = lit(empresa);
    // Transfer 0 is written as {n0} until Con_numeros replaces it.
    const auto numero = [](int i) { return QStringLiteral("{n%1}").arg(i); };
    // The counters: origins in key order, each origin's transfers in their order.
    QList<int> orden(traslados.size());
    std::iota(orden.begin(), orden.end(), 0);
    // Indices are sorted, not transfers, so i still fits traslados, ubicas and the placeholders.
    // Origins B2, B1, B2 give the order 1, 0, 2, the stable sort keeping the two of B2 in turn.
    std::stable_sort(orden.begin(), orden.end(),
                     [&traslados](int a, int b) { return traslados.at(a).origen < traslados.at(b).origen; });
    for (int i : std::as_const(orden))
        sentencias << Sentencia{QStringLiteral("Select numero From in_correlativo_tras(") + e + QStringLiteral(", ")
                                    + lit(traslados.at(i).origen) + QStringLiteral(", 'S')"),
                                i};
    // The ledger rows every line reserves, locked before the first is written.
    QStringList bodegas, ubicaciones, productos;
    // The three lists grow together: the same position in each describes one line.
    for (const Traslado& t : traslados)
        for (const Linea& l : t.lineas) {
            bodegas << lit(t.origen);
            ubicaciones << lit(l.ubicacion);
            productos << lit(l.producto);
        }
    // The cast gives the array its type, which PostgreSQL cannot work out for an empty ARRAY[].
    const auto arreglo = [](const QStringList& valores) {
        return QStringLiteral("ARRAY[") + valores.join(QStringLiteral(", ")) + QStringLiteral("]::text[]");
    };
    sentencias << Sentencia{QStringLiteral("SELECT in_bloquea_existencias(") + e + QStringLiteral(", ") + arreglo(bodegas)
                            + QStringLiteral(", ") + arreglo(ubicaciones) + QStringLiteral(", ") + arreglo(productos)
                            + QLatin1Char(')')};
    for (int i = 0; i < traslados.size(); ++i) {
        const Traslado& t = traslados.at(i);
        // The header goes before its lines. An invalid contable becomes an empty text and so Null,
        // as does a destination location missing from ubicas.
        sentencias << Sentencia{QStringLiteral("CALL abc_in_traslado_bodega_enc(1, ") + e + QStringLiteral(", ")
                                + lit(t.origen) + QStringLiteral(", ") + numero(i) + QStringLiteral("::integer, ")
                                + lit(t.destino) + QStringLiteral(", ") + lit(fecha)
                                + QStringLiteral("::timestamp, NULL, ") + lit(contable.toString()) + QStringLiteral("::timestamp)")};
        for (const Linea& l : t.lineas)
            sentencias << Sentencia{QStringLiteral("CALL abc_in_traslado_bodega_det(") + e + QStringLiteral(", ")
                                    + lit(t.origen) + QStringLiteral(", ") + numero(i) + QStringLiteral("::integer, ")
                                    + lit(l.ubicacion) + QStringLiteral(", ") + lit(l.producto) + QStringLiteral(", ")
                                    + lit(l.unidad) + QStringLiteral(", ") + Numero_SQL(QString::number(l.cantidad))
                                    + QStringLiteral("::numeric, ") + lit(ubicas.value(i).toString()) + QLatin1Char(')')};
    }
    return sentencias;
}

QString Distribucion_traslados::Con_numeros(QString sql, const QStringList& numeros)
{
    // numeros is indexed by transfer, not by the order the numbers were taken: in the order 1, 0,
    // 2 the first answer belongs at index 1. The closing brace keeps {n1} from matching inside
    // {n10}.
    for (int i = 0; i < numeros.size(); ++i)
        sql.replace(QStringLiteral("{n%1}").arg(i), Numero_SQL(numeros.at(i)));
    return sql;
}
