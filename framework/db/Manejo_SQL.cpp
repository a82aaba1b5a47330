#include "Manejo_SQL.h"

#include <vector>

#include "Literales_SQL.h"
#include "Mensajes.h"
#include "Reporta_errores.h"
#include "Sesion.h"

namespace {

const QString FIN_LINEA = QStringLiteral("\r");

// What one batch left behind.
struct Envio {
    std::vector<PGresult*> conjuntos;  // results that carry rows
    QString ultimaEtiqueta;            // command tag of the last statement
};

void Agrega_error(const QString& sqlstate, const QString& mensaje)
{
    sesion().errores.append(ErrorBD{sqlstate, mensaje.trimmed(), false});
}

// A connection that went bad under a batch. What libpq wrote itself about it (items without a
// SQLSTATE: "server closed the connection unexpectedly", ...) is no message for the user; the
// lost connection stands for it. The server's own items, such as its 57P01, stay.
void Marca_conexion_perdida(qsizetype desde)
{
    QList<ErrorBD>& errores = sesion().errores;
    for (qsizetype i = errores.size() - 1; i >= desde; --i)
        if (errores.at(i).sqlstate.isEmpty())
            errores.removeAt(i);
    Agrega_error(QStringLiteral("08006"), QString());
}

QByteArray Utf8(const QString& texto)
{
    return texto.toUtf8();
}

// Sends one batch (with bound values when given) and collects every result of it. Errors and
// notices land in the session's error list. Returns False when nothing could be sent.
bool Envia(const QString& texto, const QList<QVariant>* valores, Envio& envio)
{
    Sesion& s = sesion();
    const qsizetype desde = s.errores.size();
    if (!s.conexion)
        return false;
    if (PQstatus(s.conexion) != CONNECTION_OK) {
        Marca_conexion_perdida(desde);
        return false;
    }
    // The statement and its text values travel as C strings: one holding a NUL is refused whole
    // rather than sent cut short. Binary values go with their length and may hold any byte.
    const QByteArray sql = Utf8(texto);
    const int n = valores ? static_cast<int>(valores->size()) : 0;
    std::vector<QByteArray> datos(n);
    std::vector<const char*> punteros(n, nullptr);
    std::vector<int> largos(n, 0), formatos(n, 0);
    bool conNulo = sql.contains('\0');
    for (int i = 0; i < n; ++i) {
        const QVariant& v = valores->at(i);
        if (!v.isValid() || v.isNull())
            continue;
        if (v.metaType() == QMetaType::fromType<QByteArray>()) {
            datos[i] = v.toByteArray();
            formatos[i] = 1;
        } else {
            datos[i] = v.toString().toUtf8();
            conNulo = conNulo || datos[i].contains('\0');
        }
        punteros[i] = datos[i].constData();
        largos[i] = static_cast<int>(datos[i].size());
    }
    if (conNulo) {
        Mensaje_error(Mensaje_texto_invalido());
        return false;
    }
    const int enviado = valores ? PQsendQueryParams(s.conexion, sql.constData(), n, nullptr, punteros.data(),
                                                    largos.data(), formatos.data(), 0)
                                : PQsendQuery(s.conexion, sql.constData());
    if (!enviado) {
        if (PQstatus(s.conexion) != CONNECTION_OK)
            Marca_conexion_perdida(desde);
        else
            Agrega_error(QString(), QString::fromUtf8(PQerrorMessage(s.conexion)));
        return false;
    }
    while (PGresult* r = PQgetResult(s.conexion)) {
        switch (PQresultStatus(r)) {
        case PGRES_TUPLES_OK:
            envio.ultimaEtiqueta = QString::fromUtf8(PQcmdStatus(r));
            envio.conjuntos.push_back(r);
            continue;  // kept: the Resultado takes ownership
        case PGRES_COMMAND_OK:
            envio.ultimaEtiqueta = QString::fromUtf8(PQcmdStatus(r));
            break;
        case PGRES_FATAL_ERROR:
        case PGRES_NONFATAL_ERROR: {
            const auto campo = [r](int codigo) { return QString::fromUtf8(PQresultErrorField(r, codigo)); };
            const char* primario = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            sesion().errores.append(ErrorBD{campo(PG_DIAG_SQLSTATE),
                                            QString::fromUtf8(primario ? primario : PQresultErrorMessage(r)).trimmed(),
                                            false, campo(PG_DIAG_TABLE_NAME), campo(PG_DIAG_CONSTRAINT_NAME),
                                            campo(PG_DIAG_MESSAGE_DETAIL)});
            envio.ultimaEtiqueta.clear();
            break;
        }
        default:
            break;
        }
        PQclear(r);
    }
    if (PQstatus(s.conexion) != CONNECTION_OK)
        Marca_conexion_perdida(desde);
    return true;
}

enum class Destino { Descarta, Compartido };

// The common path of the executors: sends the text unless the buffer was marked, empties the
// buffer, reports. Returns True when no item of the error list was an error.
bool Ejecuta(const QString& texto, Destino destino, bool reporta, QString* etiqueta = nullptr,
             const QList<QVariant>* valores = nullptr)
{
    Sesion& s = sesion();
    s.bufferSQL.clear();
    s.errores.clear();
    if (destino == Destino::Compartido)
        s.rs = Resultado();
    if (s.bufferInvalido) {
        s.bufferInvalido = false;
        return false;
    }
    Envio envio;
    const bool enviado = Envia(texto, valores, envio);
    if (destino == Destino::Compartido)
        s.rs = Resultado(std::move(envio.conjuntos));
    else
        for (PGresult* r : envio.conjuntos)
            PQclear(r);
    if (etiqueta)
        *etiqueta = envio.ultimaEtiqueta;
    bool hayError = !enviado;
    if (!s.errores.isEmpty()) {
        if (reporta) {
            if (Reporta_errores())
                hayError = true;
        } else {
            for (const ErrorBD& e : std::as_const(s.errores))
                if (Clasifica_error(e).esError)
                    hayError = true;
            s.errores.clear();
        }
    }
    if (hayError && destino == Destino::Compartido)
        s.rs = Resultado();  // a failed query leaves no open rows
    return !hayError;
}

QString Texto_con_buffer(const QString& texto)
{
    return sesion().bufferSQL + texto;
}

} // namespace

void Agrega_SQL(const QString& texto)
{
    sesion().bufferSQL += texto + FIN_LINEA;
}

bool Ejecuta_SQL(const QString& texto)
{
    return Ejecuta(Texto_con_buffer(texto + FIN_LINEA), Destino::Descarta, true);
}

bool Existe_registro(const QString& texto)
{
    const bool ok = Ejecuta(Texto_con_buffer(texto + FIN_LINEA), Destino::Compartido, true);
    return ok && sesion().rs.filas() != 0;
}

bool Abre_consulta(QString& texto)
{
    texto = Texto_con_buffer(texto);
    const bool ok = Ejecuta(texto, Destino::Compartido, true);
    if (!ok || sesion().rs.filas() == 0)
        return false;
    sesion().rs.primero();
    return true;
}

bool Abre_consulta(const QString& texto)
{
    QString copia = texto;
    return Abre_consulta(copia);
}

QString Consulta_valor(QString& texto, bool reporta)
{
    texto = Texto_con_buffer(texto);
    const bool ok = Ejecuta(texto, Destino::Compartido, reporta);
    Resultado& rs = sesion().rs;
    if (!ok || rs.filas() == 0)
        return QString();
    rs.ultimo();
    const QString valor = Valor_campo(1);
    rs.siguiente();  // left at its end, as after walking every row
    return valor;
}

QString Consulta_valor(const QString& texto, bool reporta)
{
    QString copia = texto;
    return Consulta_valor(copia, reporta);
}

bool Inicia_transaccion()
{
    return Ejecuta_SQL(QStringLiteral("BEGIN"));
}

bool Confirma_transaccion()
{
    // A COMMIT that found no transaction, or that the server turned into a rollback because an
    // earlier statement failed, has written nothing: that is a failure for the caller.
    PGconn* c = sesion().conexion;
    const bool enTransaccion = c && PQtransactionStatus(c) == PQTRANS_INTRANS;
    QString etiqueta;
    const bool ok = Ejecuta(Texto_con_buffer(QStringLiteral("COMMIT") + FIN_LINEA), Destino::Descarta, true, &etiqueta);
    return ok && enTransaccion && etiqueta == QLatin1String("COMMIT");
}

bool Revierte_transaccion()
{
    return Ejecuta_SQL(QStringLiteral("ROLLBACK"));
}

bool Ejecuta_ABC(const QString& tabla, const ParametrosABC& parametros)
{
    if (!Es_identificador(tabla)) {
        sesion().bufferSQL.clear();
        return false;
    }
    QString llamada = QStringLiteral("CALL abc_") + tabla + QStringLiteral("(modo_abc => ")
        + QString::number(sesion().modoActual);
    for (const auto& [columna, literal] : parametros) {
        if (!Es_identificador(columna)) {
            sesion().bufferSQL.clear();
            return false;
        }
        llamada += QStringLiteral(", ") + columna + QStringLiteral(" => ") + literal;
    }
    llamada += QLatin1Char(')');
    Agrega_SQL(llamada);
    return Ejecuta_SQL();
}

bool Es_administrador()
{
    Agrega_SQL(QStringLiteral("SELECT is_srvrolemember('sysadmin')"));
    const QString respuesta = Consulta_valor(QString(), true);
    return !respuesta.isEmpty() && respuesta != QLatin1String("0");
}

QString Valor_campo(int columna, bool nuloEsHoy)
{
    return Formatea_campo(sesion().rs, columna, nuloEsHoy, sesion().patronFecha);
}

bool Ejecuta_parametros(const QString& sentencia, const QList<QVariant>& valores)
{
    const bool ok = Ejecuta(Texto_con_buffer(sentencia), Destino::Compartido, true, nullptr, &valores);
    if (ok)
        sesion().rs.primero();
    return ok;
}

bool Consulta_propia(const QString& sentencia, const QList<QVariant>& valores, Resultado& destino, bool reporta)
{
    Sesion& s = sesion();
    // Keeps the caller's buffer and result set untouched; only the error list is shared.
    const QList<ErrorBD> anteriores = s.errores;
    s.errores.clear();
    Envio envio;
    const bool enviado = Envia(sentencia, valores.isEmpty() ? nullptr : &valores, envio);
    destino = Resultado(std::move(envio.conjuntos));
    bool hayError = !enviado;
    if (!s.errores.isEmpty()) {
        if (reporta) {
            hayError = Reporta_errores() || hayError;
        } else {
            for (const ErrorBD& e : std::as_const(s.errores))
                hayError = hayError || Clasifica_error(e).esError;
            s.errores.clear();
        }
    }
    s.errores = anteriores;
    if (hayError)
        destino = Resultado();
    return !hayError;
}
