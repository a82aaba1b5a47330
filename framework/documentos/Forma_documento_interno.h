#pragma once
// What the document template's files share and its members do not see.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "Forma_documento.h"
#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"

namespace Forma_documento_interno {

// A code of the grid's cell as the line's statements take it; an empty number is Null.
inline QVariant Valor_celda(Grid* g, const QString& tipo, int columna, int fila)
{
    if (tipo != QLatin1String("N"))
        return Codigo_celda(g, columna, fila).trimmed();
    const QString texto = g->texto(columna, fila);
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(Linea_Grid::Numero(texto));
}

// A document's key (its number last) bound in `sentencia`, in order: "$1, $2, ..." for a read
// routine's call, or " Where <alias>.<column> = $n And ..." for its table's rows.
inline QString Argumentos_llave(Sentencia_ligada& sentencia, const QList<QPair<QString, QVariant>>& llave)
{
    QStringList marcas;
    for (const auto& par : llave)
        marcas << sentencia.valor(par.second);
    return marcas.join(QStringLiteral(", "));
}

inline QString Donde_llave(Sentencia_ligada& sentencia, const QString& alias, const QList<QPair<QString, QVariant>>& llave)
{
    const QString prefijo = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList condiciones;
    for (const auto& [columna, valor] : llave)
        condiciones << prefijo + columna + QStringLiteral(" = ") + sentencia.valor(valor);
    return QStringLiteral(" Where ") + condiciones.join(QStringLiteral(" And "));
}

// The document's key with its number last.
inline QList<QPair<QString, QVariant>> Llave_numero(const Forma_documento& forma, const QString& numero)
{
    auto llave = forma.Llave();
    llave << qMakePair(forma.descripcion().columnaNumero, QVariant(numero));
    return llave;
}

// The lines' order: the read routine's (its rows numbered as it gives them), else the declared one.
inline QString Orden_lineas(const Forma_documento::Descripcion& d)
{
    return d.rutinaLectura.isEmpty() ? d.ordenLineas : QStringLiteral("M.ORDINALITY");
}

// "<seleccion> From <the lines>" of the document of `llave` (its number last), the key bound in
// `lectura`: the kind's lines routine (aliased M) then `lecturaLineas`, or `lecturaLineas` and the
// key's condition on M. False when the routine's name is not a plain identifier.
inline bool Lectura_lineas(const Forma_documento::Descripcion& d, const QList<QPair<QString, QVariant>>& llave,
                           const QString& seleccion, Sentencia_ligada& lectura)
{
    lectura.texto = seleccion + QStringLiteral(" From ");
    if (d.rutinaLectura.isEmpty()) {
        lectura.texto += d.lecturaLineas + Donde_llave(lectura, QStringLiteral("M"), llave);
        return true;
    }
    const QString rutina = d.rutinaLectura + QStringLiteral("_lineas");
    if (!Nombres_validos({rutina}))
        return false;
    lectura.texto += rutina + QLatin1Char('(') + Argumentos_llave(lectura, llave)
                     + QStringLiteral(") With Ordinality M ") + d.lecturaLineas;
    return true;
}

} // namespace Forma_documento_interno
