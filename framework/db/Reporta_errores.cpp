#include "Reporta_errores.h"

#include <QRegularExpression>
#include <utility>

#include "Mensajes.h"
#include "Sesion.h"

namespace {
const QString CONEXION_PERDIDA = QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.");
std::function<bool()> reconexion;
} // namespace

std::function<bool()> Define_reconexion(std::function<bool()> reconecta)
{
    return std::exchange(reconexion, std::move(reconecta));
}

QString Mensaje_conexion_rechazada()
{
    return QStringLiteral("El usuario o contraseña no es correcta.");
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

// A refused foreign key, from the error's fields, never in the server's words. The detail says
// "... (columns)=(values) ..." and then names one table: the referenced one when the value does
// not exist there (insert or update), the error's own table, which refers to the row, when the
// row is in use (delete). The field is what the constraint FK_<table>_<field> names.
QString Mensaje_llave_foranea(const ErrorBD& item)
{
    static const QRegularExpression llave(QStringLiteral("\\(([^()]*)\\)=\\((.*)\\)"));
    const QRegularExpressionMatch m = llave.match(item.detalle);
    QString resto = item.detalle;
    if (m.hasMatch())
        resto.remove(m.capturedStart(), m.capturedLength());
    if (Nombra(resto, item.tabla))
        return QStringLiteral("No se puede eliminar, el registro está en uso en ") + item.tabla.toUpper();

    const QStringList columnas = m.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    QStringList valores = m.captured(2).split(QStringLiteral(", "));
    // The last column is the code of the row named; the ones before it (the company, ...) are
    // taken to hold no ", ", so whatever is left over belongs to the last value.
    QString codigo;
    if (!columnas.isEmpty() && valores.size() >= columnas.size())
        codigo = valores.mid(columnas.size() - 1).join(QStringLiteral(", ")).trimmed();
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
    if (s == QLatin1String("28P01") || s == QLatin1String("28000"))
        return {ClaseError::Error, true, Mensaje_conexion_rechazada()};
    if (s == QLatin1String("23505"))
        return {ClaseError::Error, true, QStringLiteral("Ya existe un registro con el identificador que desea agregar")};
    if (s == QLatin1String("23503"))
        return {ClaseError::Error, true, Mensaje_llave_foranea(item)};
    if (s == QLatin1String("QE340"))
        return {ClaseError::Error, true, QStringLiteral("El registro que desea ingresar ya existe")};
    if (s == QLatin1String("22003"))
        return {ClaseError::Error, true, QStringLiteral("El número máximo es 2147483647")};
    // The follow-up of an earlier failure in the same transaction.
    if (s == QLatin1String("25P02"))
        return {ClaseError::Omitir, true, QString()};
    // Information a procedure wants shown, and warnings.
    if (s.startsWith(QLatin1String("QI")) || (item.esAviso && s.startsWith(QLatin1String("01"))))
        return {ClaseError::Aviso, false, item.mensaje};
    // The server's own notices ("..., skipping", no transaction in progress, already in one).
    if (item.esAviso || s == QLatin1String("00000") || s == QLatin1String("25P01") || s == QLatin1String("25001"))
        return {ClaseError::Omitir, false, QString()};
    return {ClaseError::Error, true, item.mensaje};
}

bool Reporta_errores(bool* ultimoEsError)
{
    Sesion& s = sesion();
    // Taken out first: the login loop of a lost connection runs executors of its own.
    const QList<ErrorBD> lista = std::exchange(s.errores, {});
    bool hayError = false;
    QString anterior;
    for (const ErrorBD& item : lista) {
        const Clasificacion c = Clasifica_error(item);
        if (ultimoEsError)
            *ultimoEsError = c.esError;
        hayError = hayError || c.esError;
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
            if (c.clase == ClaseError::Error)
                Mensaje_error(c.texto);
            else
                Mensaje_aviso(c.texto);
            break;
        }
    }
    return hayError;
}
