#include "Reporte_datos.h"

#include <QRegularExpression>
#include <QSet>

#include "Manejo_SQL.h"
#include "Reporte_definicion.h"
#include "Reporte_sqlite.h"

namespace {

QString Tipo_formula(FormulaCampo::Tipo tipo)
{
    switch (tipo) {
    case FormulaCampo::Tipo::Numero: return QStringLiteral("numeric");
    case FormulaCampo::Tipo::Fecha: return QStringLiteral("date");
    case FormulaCampo::Tipo::FechaHora: return QStringLiteral("timestamp");
    case FormulaCampo::Tipo::Logico: return QStringLiteral("boolean");
    default: return QStringLiteral("text");
    }
}

// A formula's value right after a comparison ("COLUMN = {?f}") is bound with no type of its own:
// it takes the type of what it is compared with, so a key of char columns, or an integer number,
// is looked up by its index rather than every row's column converted to text or numeric. Text
// and whole numbers only (a fraction stays numeric; dates and the like keep their own type).
// `comparado`: the formula's place follows a comparison (Marcas_consulta).
bool Toma_tipo_comparado(bool comparado, const FormulaCampo& f, const ValorReporte& valor)
{
    return comparado
        && (f.tipo == FormulaCampo::Tipo::Texto
            || (f.tipo == FormulaCampo::Tipo::Numero && (valor.esNulo() || valor.esEntero())));
}

// A formula's place {?NAME} in a report's query.
struct Marca_formula {
    qsizetype inicio = 0;
    qsizetype fin = 0;
    QString nombre;
    bool comparado = false;  // right after a comparison operator
};

// The formula places of a query, found once per query text in the run (a report prints the same
// query again).
QList<Marca_formula> Marcas_consulta(const QString& consulta)
{
    thread_local QHash<QString, QList<Marca_formula>> halladas;
    if (const auto i = halladas.constFind(consulta); i != halladas.cend())
        return i.value();
    static const QRegularExpression marca(QStringLiteral("\\{\\?([A-Za-z_][A-Za-z0-9_]*)\\}"));
    // The operator stands alone: not the end of "=>", "->" or another operator.
    static const QRegularExpression comparacion(QStringLiteral("(?<![-<>=!~@#%^&|*+/])(=|<>|!=|<=|>=|<|>)\\s*$"));
    QList<Marca_formula> marcas;
    for (auto it = marca.globalMatch(consulta); it.hasNext();) {
        const auto m = it.next();
        marcas << Marca_formula{m.capturedStart(), m.capturedEnd(), m.captured(1),
                                comparacion.match(QStringView(consulta).left(m.capturedStart())).hasMatch()};
    }
    if (halladas.size() >= 64)
        halladas.clear();
    halladas.insert(consulta, marcas);
    return marcas;
}

// The columns of the report's tables, as "TABLE.COLUMN", from the catalogue.
bool Columnas_de(const QStringList& tablas, QSet<QString>& columnas)
{
    if (tablas.isEmpty())
        return true;
    QStringList minusculas;
    for (const QString& t : tablas)
        minusculas << t.toLower();  // names checked as identifiers when the file was read
    Resultado r;
    if (!Sentencia_ligada{QStringLiteral("SELECT upper(c.relname::text), upper(a.attname::text)"
                                         "  FROM pg_catalog.pg_attribute a"
                                         "  JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
                                         " WHERE c.relname::text = ANY ($1::text[])"
                                         "   AND a.attnum > 0 AND NOT a.attisdropped"
                                         "   AND pg_catalog.pg_table_is_visible(c.oid)"),
                          {QLatin1Char('{') + minusculas.join(QLatin1Char(',')) + QLatin1Char('}')}, &r}
             .ejecuta())
        return false;
    for (r.primero(); !r.eof(); r.siguiente())
        columnas.insert(r.texto(1) + QLatin1Char('.') + r.texto(2));
    return true;
}

} // namespace

bool Reporte_datos::lee(const Reporte_definicion& definicion, const QString& seleccion,
                        const QHash<QString, ValorReporte>& formulas, const QStringList& parametros, QString& error,
                        const QString& archivoSQLite)
{
    filas = Resultado();
    error.clear();
    const bool enSQLite = !archivoSQLite.isEmpty();
    if (enSQLite && !definicion.procedimiento.isEmpty()) {
        error = QStringLiteral("un archivo SQLite no ejecuta el procedimiento del reporte");
        return false;
    }

    // Formula fields named in the query become bound values $1.., the selection's follow them.
    QList<QVariant> valores;
    const QString& consulta = definicion.consulta;
    QString armada;
    qsizetype desde = 0;
    for (const Marca_formula& m : Marcas_consulta(consulta)) {
        const FormulaCampo* f = definicion.formula(m.nombre);
        if (!f) {
            error = QStringLiteral("la consulta usa la fórmula %1, que el reporte no define").arg(m.nombre);
            return false;
        }
        const ValorReporte valor = formulas.value(f->nombre.toUpper());
        valores << valor.parametro();
        // SQLite numbers its values ?N and has no casts of that form: they compare as bound.
        armada += consulta.mid(desde, m.inicio - desde) + (enSQLite ? QLatin1Char('?') : QLatin1Char('$'))
            + QString::number(valores.size());
        if (!enSQLite && !Toma_tipo_comparado(m.comparado, *f, valor))
            armada += QStringLiteral("::") + Tipo_formula(f->tipo);
        desde = m.fin;
    }
    armada += consulta.mid(desde);

    CondicionSQL condicion;
    if (!Formula_reporte::traduceSeleccion(seleccion, static_cast<int>(valores.size()) + 1, condicion, error)) {
        error = QStringLiteral("La fórmula de selección no es válida: ") + error;
        return false;
    }
    if (!condicion.campos.isEmpty()) {
        QSet<QString> columnas;
        if (enSQLite ? !Columnas_sqlite(archivoSQLite, definicion.tablas, columnas, error)
                     : !Columnas_de(definicion.tablas, columnas))
            return false;
        for (const auto& [tabla, columna] : std::as_const(condicion.campos)) {
            if (!definicion.tablas.contains(tabla)) {
                error = QStringLiteral("La fórmula de selección no es válida: el reporte no lee la tabla %1").arg(tabla);
                return false;
            }
            if (!columnas.contains(tabla + QLatin1Char('.') + columna)) {
                error = QStringLiteral("La fórmula de selección no es válida: la tabla %1 no tiene la columna %2").arg(tabla, columna);
                return false;
            }
        }
    }
    valores << condicion.valores;
    QString textoCondicion = condicion.texto;
    if (enSQLite) {
        static const QRegularExpression conversion(QStringLiteral("\\$([0-9]+)(::[a-z]+)?"));
        textoCondicion.replace(conversion, QStringLiteral("?\\1"));
    }
    armada.replace(QLatin1String("{SELECCION}"), QLatin1Char('(') + textoCondicion + QLatin1Char(')'));
    if (enSQLite)
        return Consulta_sqlite(archivoSQLite, armada, valores, filas, error);

    if (!definicion.procedimiento.isEmpty()) {
        if (parametros.size() > definicion.parametros.size()) {
            error = QStringLiteral("El reporte recibe %1 parámetros y se le dieron %2")
                        .arg(definicion.parametros.size()).arg(parametros.size());
            return false;
        }
        QStringList marcas;
        QList<QVariant> argumentos;
        for (int i = 0; i < definicion.parametros.size(); ++i) {
            const QString valor = i < parametros.size() ? parametros.at(i) : QString();
            argumentos << (valor.isEmpty() ? QVariant() : QVariant(valor));
            marcas << QStringLiteral("$%1::%2").arg(i + 1).arg(definicion.parametros.at(i).tipo);
        }
        Resultado sinFilas;
        if (!Sentencia_ligada{QStringLiteral("CALL ") + definicion.procedimiento + QLatin1Char('(')
                                  + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                              argumentos, &sinFilas}
                 .ejecuta())
            return false;
    }
    if (!Sentencia_ligada{armada, valores, &filas}.ejecuta())
        return false;
    filas.primero();
    return true;
}
