/*
 * Builds the statements that save a document's header, lock stock rows and delete lines, binding
 * values as parameters and joining names into the text. The caller calls inicia, then guarda, then
 * termina with the outcome, which decides what the next guarda compares against. The header's call
 * is handed over to be held, while the lock and the deletes go through ejecuta.
 */
#include "Guarda_cabecera.h"

#include <QStringList>

#include "Nombres_validos.h"
#include "Manejo_SQL.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {

// " Where <key> = $n And ... And <number column> = $m", the values bound into the statement.
QString Donde(Sentencia_ligada& s, Guarda_cabecera::Valores llave, const QString& columnaNumero, const QString& numero)
{
    // The number is appended to the by-value copy of the key, so even an empty key leaves one
    // condition and a Delete never covers the whole table.
    llave << qMakePair(columnaNumero, QVariant(numero));
    QStringList condiciones;
    for (const auto& [columna, valor] : std::as_const(llave))
        condiciones << columna + QStringLiteral(" = ") + s.valor(valor);
    return QStringLiteral(" Where ") + condiciones.join(QStringLiteral(" And "));
}

} // namespace

// `llave` is kept as a function and called at each delete, so the key is the one in force at that
// moment.
Guarda_cabecera::Guarda_cabecera(Declaracion declaracion, std::function<Valores()> llave)
    : d_(std::move(declaracion)), llave_(std::move(llave))
{
}

bool Guarda_cabecera::guarda(int modo, const Valores& valores)
{
    omitido_ = false;
    if (d_.soloCambiado) {
        enviado_ = valores;
        // Only a committed save fills guardado_: the same values sent twice in Modificar are
        // skipped the second time, but after a rollback guardado_ is empty and they go out again.
        // The comparison also depends on the order of the pairs.
        omitido_ = modo == MODO_MODIFICAR && valores == guardado_;
        if (omitido_)
            return true;
    }
    QStringList nombres{d_.tabla};
    for (const auto& v : valores)
        nombres << v.first;
    if (!Nombres_validos(nombres))
        return false;
    Sentencia_ligada s;
    QString llamada = QStringLiteral("CALL abc_") + d_.tabla + QStringLiteral("(modo_abc => ") + s.valor(modo);
    for (const auto& [columna, valor] : valores)
        llamada += QStringLiteral(", ") + columna + QStringLiteral(" => ") + s.valor(valor);
    s.agrega(llamada + QLatin1Char(')'));
    // It hands nothing back: it waits for what the save sends next (alone ahead of it), or for the
    // COMMIT when it is the save's last statement; a refusal then rolls the save back all the same.
    return Ejecuta_al_confirmar({s});
}

bool Guarda_cabecera::bloquea_existencias(const QList<Lugar>& lugares) const
{
    if (lugares.isEmpty())
        return true;
    Sentencia_ligada s;
    QStringList bodegas, ubicaciones, productos;
    const QString empresa = s.valor(servicios().ID_EMPRESA());
    // The three lists stay parallel, one position per line. With two lines the company is $1 and
    // the arrays become [$2, $5], [$3, $6] and [$4, $7].
    for (const Lugar& l : lugares) {
        bodegas << s.valor(l.bodega);
        ubicaciones << s.valor(l.ubicacion);
        productos << s.valor(l.producto);
    }
    const auto arreglo = [](const QStringList& valores) {
        return QStringLiteral("ARRAY[") + valores.join(QStringLiteral(", ")) + QStringLiteral("]::text[]");
    };
    s.agrega(QStringLiteral("SELECT in_bloquea_existencias(") + empresa + QStringLiteral(", ") + arreglo(bodegas)
             + QStringLiteral(", ") + arreglo(ubicaciones) + QStringLiteral(", ") + arreglo(productos) + QLatin1Char(')'));
    return s.ejecuta();
}

bool Guarda_cabecera::borra_lineas(const QString& numero) const
{
    if (!Nombres_validos({d_.tablaLineas}))
        return false;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + d_.tablaLineas);
    s.agrega(Donde(s, llave_(), d_.columnaNumero, numero));
    return s.ejecuta();
}

bool Guarda_cabecera::borra_linea(const QString& numero, const QList<QVariant>& llaveLinea) const
{
    if (!Nombres_validos(QStringList{d_.tablaLineas} + d_.llaveLinea))
        return false;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + d_.tablaLineas);
    s.agrega(Donde(s, llave_(), d_.columnaNumero, numero));
    // A key value missing from llaveLinea becomes an invalid QVariant; its condition stays, so the
    // Delete doesn't widen to other lines.
    for (int i = 0; i < d_.llaveLinea.size(); ++i)
        s.agrega(QStringLiteral(" And ") + d_.llaveLinea.at(i) + QStringLiteral(" = ") + s.valor(llaveLinea.value(i)));
    return s.ejecuta();
}
