#include "Reporta_errores.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <functional>
#include <utility>

#include "Analisis_sentencia.h"
#include "Mensajes.h"
#include "Proceso_largo.h"
#include "Sesion.h"

namespace {
const QString CONEXION_PERDIDA = QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.");
std::function<bool()> reconexion;
QString detalleMostrado;
} // namespace

std::function<bool()> Define_reconexion(std::function<bool()> reconecta)
{
    return std::exchange(reconexion, std::move(reconecta));
}

QString Mensaje_conexion_rechazada()
{
    return QStringLiteral("El usuario o contraseña no es correcta.");
}

QString Mensaje_concurrencia()
{
    return QStringLiteral("Otro usuario está modificando los mismos productos; intente de nuevo.");
}

QString Mensaje_bloqueo(const QString& que)
{
    return QStringLiteral("Otro usuario está usando ") + (que.isEmpty() ? QStringLiteral("la misma información") : que)
        + QStringLiteral("; intente de nuevo.");
}

QString Tabla_bloqueada(const QString& contexto)
{
    // The tuple's place, then the relation's name in quotes (or guillemets).
    static const QRegularExpression tupla(QStringLiteral("\\(\\d+,\\d+\\)[^\\n]*?[\"\\x{00AB}]([A-Za-z_][A-Za-z0-9_$]*)[\"\\x{00BB}]"));
    const QRegularExpressionMatch m = tupla.match(contexto);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString Mensaje_DSN(const QString& dsn)
{
    return QStringLiteral("El DSN: ") + dsn
        + QStringLiteral(", no existe o no se puede utilizar, por favor verifique su configuración.");
}

namespace {

bool Nombra(const QString& texto, const QString& nombre)
{
    const QRegularExpression palabra(QStringLiteral("(?<![A-Za-z0-9_])") + QRegularExpression::escape(nombre)
                                     + QStringLiteral("(?![A-Za-z0-9_])"));
    return !nombre.isEmpty() && palabra.match(texto).hasMatch();
}

// Words of column names that are written with an accent or read better spelt out.
QString Palabra(const QString& palabra)
{
    static const QHash<QString, QString> palabras = {
        {"codigo", "código"}, {"descripcion", "descripción"}, {"numero", "número"}, {"dias", "días"},
        {"dia", "día"}, {"condicion", "condición"}, {"informacion", "información"}, {"conversion", "conversión"},
        {"devolucion", "devolución"}, {"jerarquia", "jerarquía"}, {"minimo", "mínimo"}, {"maximo", "máximo"},
        {"multiplo", "múltiplo"}, {"transito", "tránsito"}, {"ultimo", "último"}, {"ubicacion", "ubicación"},
        {"relacion", "relación"}, {"genero", "género"}, {"automatico", "automático"}, {"telefono", "teléfono"},
        {"direccion", "dirección"}, {"razon", "razón"}, {"categoria", "categoría"}, {"credito", "crédito"},
        {"limite", "límite"}, {"autorizacion", "autorización"}, {"observacion", "observación"},
        {"electronico", "electrónico"}, {"pais", "país"}, {"iva", "IVA"}, {"nit", "NIT"}, {"um", "UM"},
        {"tc", "TC"}, {"ini", "inicial"}, {"fin", "final"}, {"act", "actual"}, {"min", "mínimo"},
        {"max", "máximo"}, {"cant", "cantidad"}, {"tpo", "tipo"}, {"prod", "producto"}, {"std", "estándar"},
    };
    return palabras.value(palabra, palabra);
}

} // namespace

QString Nombre_campo(const QString& columna)
{
    QStringList palabras = columna.toLower().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString& p : palabras)
        p = Palabra(p);
    return palabras.join(QLatin1Char(' '));
}

QString Nombre_tabla(const QString& tabla)
{
    const QString nombre = tabla.toLower();
    const QString palabras = sesion().catalogo.tablas.value(nombre);
    if (!palabras.isEmpty())
        return palabras;
    // A table the schema does not name: its name without the module's prefix.
    static const QRegularExpression prefijo(QStringLiteral("^(gn|in|fa|pv|tm|tmp|qev)_"));
    QString resto = nombre;
    resto.remove(prefijo);
    return Nombre_campo(resto.isEmpty() ? nombre : resto);
}

namespace {

// The statements of the batch the item came from.
QList<Sentencia_analizada> Sentencias(const ErrorBD& item)
{
    return Analiza_sentencias(item.sentencia, item.valores);
}

const ColumnaBD* Columna(const QString& tabla, const QString& columna)
{
    const CatalogoBD& c = sesion().catalogo;
    const auto t = c.columnas.constFind(tabla.toLower());
    if (t == c.columnas.cend())
        return nullptr;
    const auto k = t->constFind(columna.toLower());
    return k == t->cend() ? nullptr : &*k;
}

// The first column value of the batch that `falla` finds wrong for its column. When the server
// names the column, only that column is looked at.
struct Valor_en_falta {
    QString tabla, columna, valor;
    const ColumnaBD* tipo = nullptr;
};
bool Busca_valor(const ErrorBD& item, const std::function<bool(const ColumnaBD&, const QString&)>& falla,
                 Valor_en_falta& hallado)
{
    for (const Sentencia_analizada& s : Sentencias(item))
        for (const auto& [columna, valor] : s.valores) {
            const ColumnaBD* tipo = Columna(s.tabla, columna);
            if (item.columna.isEmpty() || columna.compare(item.columna, Qt::CaseInsensitive) == 0)
                if (tipo && falla(*tipo, valor)) {
                    hallado = {s.tabla, columna, valor, tipo};
                    return true;
                }
        }
    // A column the server names (a routine's own refusal) without its value in the statement.
    if (const ColumnaBD* tipo = item.columna.isEmpty() ? nullptr : Columna(item.tabla, item.columna)) {
        hallado = {item.tabla, item.columna, QString(), tipo};
        return true;
    }
    return false;
}

bool Es_texto(const ColumnaBD& c)
{
    return c.tipo == QLatin1String("varchar") || c.tipo == QLatin1String("bpchar");
}

QString Limite_numero(const ColumnaBD& c)
{
    if (c.tipo == QLatin1String("int2"))
        return QStringLiteral("32767");
    if (c.tipo == QLatin1String("int4"))
        return QStringLiteral("2147483647");
    if (c.tipo == QLatin1String("int8"))
        return QStringLiteral("9223372036854775807");
    if (c.tipo == QLatin1String("numeric") && c.precision > 0 && c.escala >= 0 && c.precision >= c.escala) {
        const QString enteros = c.precision > c.escala ? QString(c.precision - c.escala, QLatin1Char('9')) : QStringLiteral("0");
        return c.escala > 0 ? enteros + QLatin1Char('.') + QString(c.escala, QLatin1Char('9')) : enteros;
    }
    return QString();
}

// True when the value's integer part is longer than the column's limit allows, or, being as long,
// larger. Values are compared as text: they are exact decimals of any size.
bool Excede_numero(const ColumnaBD& c, const QString& valor)
{
    static const QRegularExpression forma(QStringLiteral("^\\s*[-+]?0*(\\d*)(?:\\.\\d*)?\\s*$"));
    const QString limite = Limite_numero(c);
    const QRegularExpressionMatch m = forma.match(valor);
    if (limite.isEmpty() || !m.hasMatch())
        return false;
    const QString entero = m.captured(1);
    QString tope = limite.section(QLatin1Char('.'), 0, 0);
    if (tope == QLatin1String("0"))
        tope.clear();
    return entero.size() != tope.size() ? entero.size() > tope.size() : entero > tope;
}

// A date as the server reads it (ISO year first, or month first), with an optional time.
struct Partes_fecha {
    int anio = 0, mes = 0, dia = 0;
    QString hora;
};
bool Parece_fecha(const QString& valor, Partes_fecha& p)
{
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\S.*?))?\\s*$"));
    static const QRegularExpression mdy(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{2,4})(?:\\s+(\\S.*?))?\\s*$"));
    QRegularExpressionMatch m = iso.match(valor);
    if (m.hasMatch()) {
        p = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4)};
        return true;
    }
    m = mdy.match(valor);
    if (m.hasMatch()) {
        p = {m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt(), m.captured(4)};
        return true;
    }
    return false;
}

bool Fecha_invalida(const QString& valor)
{
    Partes_fecha p;
    if (!Parece_fecha(valor, p))
        return false;
    if (!QDate(p.anio, p.mes, p.dia).isValid())
        return true;
    if (p.hora.isEmpty())
        return false;
    const QString hora = p.hora.section(QLatin1Char('.'), 0, 0);
    return !QTime::fromString(hora, QStringLiteral("H:mm:ss")).isValid()
           && !QTime::fromString(hora, QStringLiteral("H:mm")).isValid();
}

// The date as the user writes it: by the short-date pattern, whatever form it travelled in.
QString Fecha_del_usuario(const QString& valor)
{
    Partes_fecha p;
    if (!Parece_fecha(valor, p))
        return valor.trimmed();
    const auto dos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString anio = QString::number(p.anio);
    QString fecha = sesion().patronFecha.startsWith(QLatin1String("MM"))
                        ? dos(p.mes) + QLatin1Char('/') + dos(p.dia) + QLatin1Char('/') + anio
                        : dos(p.dia) + QLatin1Char('/') + dos(p.mes) + QLatin1Char('/') + anio;
    if (!p.hora.isEmpty())
        fecha += QLatin1Char(' ') + p.hora;
    return fecha;
}

QString Mensaje_texto_largo(const ErrorBD& item)
{
    Valor_en_falta v;
    const auto largo = [](const ColumnaBD& c, const QString& valor) {
        // Blanks past the limit are dropped by the server, not refused.
        QString sinBlancos = valor;
        while (sinBlancos.endsWith(QLatin1Char(' ')))
            sinBlancos.chop(1);
        return Es_texto(c) && c.largo > 0 && sinBlancos.size() > c.largo;
    };
    if (Busca_valor(item, largo, v) && v.tipo->largo > 0)
        return QStringLiteral("El valor de ") + Nombre_campo(v.columna) + QStringLiteral(" admite a lo sumo ")
               + QString::number(v.tipo->largo) + QStringLiteral(" caracteres");
    return QStringLiteral("Un texto es más largo de lo que admite su campo");
}

// An infinity (or NaN) given to a number column: a numeric(p, s) cannot hold it, which the server
// tells as a number too large; it reads as the check of the other columns says it.
bool No_finito(const ColumnaBD& c, const QString& valor)
{
    static const QRegularExpression forma(QStringLiteral("^\\s*[-+]?(inf|infinity|nan)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return c.tipo == QLatin1String("numeric") && forma.match(valor).hasMatch();
}

QString Mensaje_numero_grande(const ErrorBD& item)
{
    Valor_en_falta v;
    if (Busca_valor(item, No_finito, v) && !v.valor.isEmpty())
        return QStringLiteral("El valor de ") + Nombre_campo(v.columna) + QStringLiteral(" no es un número válido");
    if (Busca_valor(item, Excede_numero, v) && !Limite_numero(*v.tipo).isEmpty()) {
        QString campo = Nombre_campo(v.columna);
        campo[0] = campo.at(0).toUpper();
        return campo + QStringLiteral(" admite a lo sumo ") + Limite_numero(*v.tipo);
    }
    return QStringLiteral("Un número es mayor de lo que admite su campo");
}

QString Mensaje_fecha(const ErrorBD& item)
{
    const auto esFecha = [](const ColumnaBD& c, const QString& valor) {
        return (c.tipo == QLatin1String("date") || c.tipo.startsWith(QLatin1String("timestamp"))) && Fecha_invalida(valor);
    };
    Valor_en_falta v;
    QString fecha;
    if (Busca_valor(item, esFecha, v))
        fecha = v.valor;
    // A date in a condition or an expression: the first value of the batch that is no date.
    for (const Sentencia_analizada& s : fecha.isEmpty() ? Sentencias(item) : QList<Sentencia_analizada>())
        for (const QString& literal : s.literales)
            if (fecha.isEmpty() && Fecha_invalida(literal))
                fecha = literal;
    if (fecha.isEmpty())
        return QStringLiteral("La fecha no es válida");
    return QStringLiteral("La fecha ") + Fecha_del_usuario(fecha) + QStringLiteral(" no es válida");
}

// A check's rule as a person reads it: without the casts and the extra parentheses the server
// writes, "x = ANY (ARRAY[a, b])" as "x en (a, b)".
QString Regla_legible(QString regla)
{
    static const QRegularExpression check(QStringLiteral("^CHECK\\s*|\\s*NOT VALID$"));
    static const QRegularExpression conversion(QStringLiteral("::[A-Za-z\" ]+(\\[\\])?(\\(\\d+(,\\d+)?\\))?"));
    static const QRegularExpression lista(QStringLiteral("=\\s*ANY\\s*\\(\\(?ARRAY\\[([^\\]]*)\\]\\)?\\)"));
    static const QRegularExpression simple(QStringLiteral("\\((\\w+|'[^']*'|-?[\\d.]+)\\)"));
    regla.remove(check);
    regla.remove(conversion);
    regla.replace(lista, QStringLiteral("en (\\1)"));
    for (QString antes; antes != regla;) {
        antes = regla;
        regla.replace(simple, QStringLiteral("\\1"));
    }
    while (regla.startsWith(QLatin1Char('(')) && regla.endsWith(QLatin1Char(')'))) {
        // Only a pair that encloses the whole rule goes.
        int profundidad = 0;
        bool envuelve = true;
        for (qsizetype i = 0; i < regla.size() - 1 && envuelve; ++i) {
            if (regla.at(i) == QLatin1Char('('))
                ++profundidad;
            else if (regla.at(i) == QLatin1Char(')') && --profundidad == 0)
                envuelve = false;
        }
        if (!envuelve)
            break;
        regla = regla.mid(1, regla.size() - 2);
    }
    return regla.trimmed();
}

QString Mensaje_restriccion(const ErrorBD& item)
{
    const QString tabla = item.tabla.toLower(), nombre = item.restriccion.toLower();
    const auto r = sesion().catalogo.restricciones.constFind(tabla + QLatin1Char('.') + nombre);
    if (r != sesion().catalogo.restricciones.cend() && !r->mensaje.isEmpty())
        return r->mensaje;
    QStringList campos;
    if (r != sesion().catalogo.restricciones.cend())
        for (const QString& c : r->columnas)
            campos.append(Nombre_campo(c));
    if (campos.isEmpty()) {
        // Not in the catalogue: the field is what the name CK_<table>_<field> says.
        const QString prefijo = QStringLiteral("ck_") + tabla + QLatin1Char('_');
        campos.append(Nombre_campo(nombre.startsWith(prefijo) ? nombre.mid(prefijo.size()) : item.columna));
    }
    QString mensaje = QStringLiteral("El valor de ") + campos.join(QStringLiteral(", "))
                      + QStringLiteral(" no es válido");
    if (r != sesion().catalogo.restricciones.cend() && !r->regla.isEmpty())
        mensaje += QStringLiteral(" (") + Regla_legible(r->regla) + QLatin1Char(')');
    return mensaje;
}

// A value left empty in a column that requires one: the field the server names, never the row
// the server's detail shows.
QString Mensaje_valor_requerido(const ErrorBD& item)
{
    if (item.columna.isEmpty())
        return QStringLiteral("Falta un valor requerido");
    return QStringLiteral("Debe ingresar un valor en ") + Nombre_campo(item.columna);
}

// A refused foreign key, from the error's fields, never in the server's words. The detail says
// "... (columns)=(values) ..." and then names one table: the referenced one when the value does
// not exist there (insert or update), the error's own table, which refers to the row, when the
// row is in use (delete). The field is what the constraint FK_<table>_<field> names. Under row
// security the server leaves the key's values out of the detail: the code missing is then the
// value the statement gave the key's last column.
QString Codigo_de_la_sentencia(const ErrorBD& item)
{
    const CatalogoBD& c = sesion().catalogo;
    const auto r = c.restricciones.constFind(item.tabla.toLower() + QLatin1Char('.') + item.restriccion.toLower());
    if (r == c.restricciones.cend() || r->columnas.isEmpty())
        return QString();
    for (const Sentencia_analizada& s : Sentencias(item))
        if (s.tabla.compare(item.tabla, Qt::CaseInsensitive) == 0)
            for (const auto& [columna, valor] : s.valores)
                if (columna == r->columnas.last())
                    return valor.trimmed();
    return QString();
}

QString Mensaje_llave_foranea(const ErrorBD& item)
{
    static const QRegularExpression llave(QStringLiteral("\\(([^()]*)\\)=\\((.*)\\)"));
    const QRegularExpressionMatch m = llave.match(item.detalle);
    QString resto = item.detalle;
    if (m.hasMatch())
        resto.remove(m.capturedStart(), m.capturedLength());
    if (Nombra(resto, item.tabla))
        return QStringLiteral("No se puede eliminar, el registro está en uso en ") + Nombre_tabla(item.tabla);

    const QStringList columnas = m.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    QStringList valores = m.captured(2).split(QStringLiteral(", "));
    // The last column is the code of the row named; the ones before it (the company, ...) are
    // taken to hold no ", ", so whatever is left over belongs to the last value.
    QString codigo;
    if (!columnas.isEmpty() && valores.size() >= columnas.size())
        codigo = valores.mid(columnas.size() - 1).join(QStringLiteral(", ")).trimmed();
    else if (!m.hasMatch())
        codigo = Codigo_de_la_sentencia(item);
    const QString prefijo = QStringLiteral("fk_") + item.tabla.toLower() + QLatin1Char('_');
    QString campo;
    if (!item.tabla.isEmpty() && item.restriccion.toLower().startsWith(prefijo) && item.restriccion.size() > prefijo.size())
        campo = item.restriccion.mid(prefijo.size());
    else if (!columnas.isEmpty())
        campo = columnas.last().trimmed();
    else
        campo = item.restriccion;
    QString mensaje = QStringLiteral("No existe ") + campo.toUpper();
    if (!codigo.isEmpty())
        mensaje += QStringLiteral(": ") + codigo;
    return mensaje;
}

} // namespace

Clasificacion Clasifica_error(const ErrorBD& item)
{
    const QString& s = item.sqlstate;
    if (s.startsWith(QLatin1String("08")) || s == QLatin1String("57P01") || s == QLatin1String("57P02")
        || s == QLatin1String("57P03"))
        return {ClaseError::ConexionPerdida, true, CONEXION_PERDIDA};
    if (s == QLatin1String("40P01") || s == QLatin1String("40001"))
        return {ClaseError::Error, true, Mensaje_concurrencia()};
    // A statement cancelled from the dialog of a long run (Proceso_largo.h).
    if (s == QLatin1String("57014"))
        return {ClaseError::Aviso, true, MENSAJE_CANCELADO};
    if (s == QLatin1String("QE340"))
        return {ClaseError::Error, true, QStringLiteral("El registro que desea ingresar ya existe")};
    // Information a procedure wants shown, and warnings.
    if (s.startsWith(QLatin1String("QI")) || (item.esAviso && s.startsWith(QLatin1String("01"))))
        return {ClaseError::Aviso, false, item.mensaje};
    // A routine's own refusal is already the user's message, whatever SQLSTATE it chose; a server
    // error a routine re-raises keeps the server's origin and is read as the server's.
    if (!item.esAviso && item.origen == QLatin1String("exec_stmt_raise"))
        return {ClaseError::Error, true, item.mensaje};
    // The connection's lock_timeout ran out: what it waited for (the table of the row, which the
    // executor reads from the error's context), else the statement's table.
    if (s == QLatin1String("55P03")) {
        QString tabla = item.tabla;
        if (tabla.isEmpty())
            for (const Sentencia_analizada& a : Sentencias(item))
                if (!a.tabla.isEmpty()) {
                    tabla = a.tabla;
                    break;
                }
        return {ClaseError::Error, true, Mensaje_bloqueo(tabla.isEmpty() ? QString() : Nombre_tabla(tabla))};
    }
    if (s == QLatin1String("28P01") || s == QLatin1String("28000"))
        return {ClaseError::Error, true, Mensaje_conexion_rechazada()};
    if (s == QLatin1String("23505"))
        return {ClaseError::Error, true, QStringLiteral("Ya existe un registro con el identificador que desea agregar")};
    if (s == QLatin1String("23503"))
        return {ClaseError::Error, true, Mensaje_llave_foranea(item)};
    if (s == QLatin1String("22001"))
        return {ClaseError::Error, true, Mensaje_texto_largo(item)};
    if (s == QLatin1String("22003"))
        return {ClaseError::Error, true, Mensaje_numero_grande(item)};
    if (s == QLatin1String("22007") || s == QLatin1String("22008"))
        return {ClaseError::Error, true, Mensaje_fecha(item)};
    if (s == QLatin1String("23514"))
        return {ClaseError::Error, true, Mensaje_restriccion(item)};
    if (s == QLatin1String("23502"))
        return {ClaseError::Error, true, Mensaje_valor_requerido(item)};
    if (s == QLatin1String("42501"))
        return {ClaseError::Error, true,
                QStringLiteral("Se detectó que usted no posee acceso para realizar esta operación, SOLICITE ACCESO AL "
                               "ADMINISTRADOR DEL SISTEMA.")};
    // The exclusion constraint of a series' ranges is the only one in the databases.
    if (s == QLatin1String("23P01"))
        return {ClaseError::Error, true, QStringLiteral("El rango de números se traslapa con otro rango de la serie.")};
    // The follow-up of an earlier failure in the same transaction.
    if (s == QLatin1String("25P02"))
        return {ClaseError::Omitir, true, QString()};
    // The server's own notices ("..., skipping", no transaction in progress, already in one).
    if (item.esAviso || s == QLatin1String("00000") || s == QLatin1String("25P01") || s == QLatin1String("25001"))
        return {ClaseError::Omitir, false, QString()};
    return {ClaseError::Error, true, item.mensaje};
}

QString Detalle_ultimo_error()
{
    return detalleMostrado;
}

void Olvida_detalle_error()
{
    detalleMostrado.clear();
}

bool Reporta_errores(bool* ultimoEsError)
{
    Sesion& s = sesion();
    // Taken out first: the login loop of a lost connection runs executors of its own.
    const QList<ErrorBD> lista = std::exchange(s.errores, {});
    bool hayError = false;
    QString anterior;
    // Notices that come one after another (a routine's note per product) are one box, in order.
    QStringList avisos;
    const auto muestra_avisos = [&avisos] {
        if (avisos.isEmpty())
            return;
        constexpr int MAXIMO = 20;
        QStringList lineas = avisos.mid(0, MAXIMO);
        if (avisos.size() > MAXIMO)
            lineas << QStringLiteral("… y %1 avisos más.").arg(avisos.size() - MAXIMO);
        avisos.clear();
        Mensaje_aviso(lineas.join(QLatin1Char('\n')));
    };
    for (const ErrorBD& item : lista) {
        const Clasificacion c = Clasifica_error(item);
        if (ultimoEsError)
            *ultimoEsError = c.esError;
        hayError = hayError || c.esError;
        if (c.clase != ClaseError::Omitir && c.clase != ClaseError::Aviso)
            muestra_avisos();
        switch (c.clase) {
        case ClaseError::Omitir:
            continue;
        case ClaseError::ConexionPerdida:
            Mensaje_error(c.texto);
            s.cierraConexion();
            if (reconexion)
                reconexion();
            s.errores.clear();
            if (ultimoEsError)
                *ultimoEsError = true;
            return true;
        case ClaseError::Aviso:
        case ClaseError::Error:
            if (c.texto == anterior)
                continue;
            anterior = c.texto;
            if (c.clase == ClaseError::Error) {
                detalleMostrado = item.detalle;
                Mensaje_error(c.texto);
            }
            else
                avisos << c.texto;
            break;
        }
    }
    muestra_avisos();
    return hayError;
}
