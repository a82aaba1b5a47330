#include "Manejo_SQL.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

#include <vector>

#include "Literales_SQL.h"
#include "Mensajes.h"
#include "Proceso_largo.h"
#include "Reporta_errores.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {

const QString FIN_LINEA = QStringLiteral("\r");

// What one batch left behind.
struct Envio {
    std::vector<PGresult*> conjuntos;  // results that carry rows
    QString ultimaEtiqueta;            // command tag of the last statement
    bool fallo = false;                // a statement failed, or was skipped after another's failure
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

// The BEGIN of an outermost transaction waits for the transaction's first statement and travels
// with it (Inicia_transaccion): the connection it waits on, or none. It only counts while that
// connection is the session's and a level is open (a session started again forgets it).
PGconn* beginPendiente = nullptr;

// Every batch sent to the server (Envios_hechos).
quint64 enviosHechos = 0;

bool Begin_pendiente()
{
    const Sesion& s = sesion();
    if (beginPendiente && (beginPendiente != s.conexion || s.nivelTransaccion < 1))
        beginPendiente = nullptr;
    return beginPendiente != nullptr;
}

// Statements with bound values that a connection has sent before are prepared under a name of
// their own the second time and run by that name from then on: the server parses them once and
// may keep their plan (it replans them when a table they read changes or its statistics do).
// Statements sent once are not prepared, and a connection keeps at most LIMITE of them; the server
// forgets them when the connection ends. A connection is told from another that took its address
// by its server process.
// The plan a prepared statement settles on after its first runs (the generic one, when it costs
// no more than theirs) is costed on the tables as they were then: a keyed read prepared while its
// table was small reads it whole ever after, however much it grew. The statement is prepared again
// under a new name at its RENUEVA-th run, and at each run count four times the last, the old
// name dropped by the server: the server chooses again on the tables as they are, as for a new
// one. What this costs (a few plans made anew) shrinks in share at each renewal.
class Preparadas {
public:
    static constexpr int LIMITE = 400;
    static constexpr int RENUEVA = 16;

    // The name `sql` runs by on `conexion` (empty: unnamed) and whether it must be prepared first.
    // With `retira`, a statement due for renewal comes back with a new name to prepare and its
    // old name in `retira`, to deallocate once the new one ran; without it, it is never renewed.
    QByteArray nombre(PGconn* conexion, const QByteArray& sql, bool& prepara, QByteArray* retira = nullptr)
    {
        prepara = false;
        Cache& c = cache(conexion);
        if (const auto i = c.nombres.find(sql); i != c.nombres.end()) {
            if (!retira || ++i->usos < i->renueva)
                return i->nombre;
            i->renueva *= 4;
            *retira = i->nombre;
            prepara = true;
            return QByteArrayLiteral("qev_") + QByteArray::number(++siguiente_);
        }
        if (c.nombres.size() >= LIMITE)
            return {};
        if (c.vistas.size() > 4 * LIMITE)
            c.vistas.clear();
        if (!c.vistas.contains(sql)) {
            c.vistas.insert(sql);
            return {};
        }
        prepara = true;
        return QByteArrayLiteral("qev_") + QByteArray::number(++siguiente_);
    }
    // Records a preparation that succeeded (a renewal: its runs counted on from the old name's).
    void preparada(PGconn* conexion, const QByteArray& sql, const QByteArray& nombre)
    {
        Cache& c = cache(conexion);
        c.vistas.remove(sql);
        if (const auto i = c.nombres.find(sql); i != c.nombres.end())
            i->nombre = nombre;
        else
            c.nombres.insert(sql, Preparada{nombre});
    }
    // A prepared statement the server no longer runs as prepared (its result changed shape): sent
    // unnamed from now on, and prepared again on its next use.
    void olvida(PGconn* conexion, const QByteArray& sql) { cache(conexion).nombres.remove(sql); }

private:
    struct Preparada {
        QByteArray nombre;
        int usos = 0;            // runs by this statement's names
        int renueva = RENUEVA;   // the run count at which it is prepared again
    };
    struct Cache {
        int proceso = 0;
        QHash<QByteArray, Preparada> nombres;
        QSet<QByteArray> vistas;
    };
    Cache& cache(PGconn* conexion)
    {
        // Connections that ended are not told apart from open ones here: a few are kept at most.
        if (!caches_.contains(conexion) && caches_.size() >= 8)
            caches_.clear();
        Cache& c = caches_[conexion];
        const int proceso = PQbackendPID(conexion);
        if (c.proceso != proceso)
            c = Cache{proceso, {}, {}};
        return c;
    }
    QHash<PGconn*, Cache> caches_;
    quint64 siguiente_ = 0;  // names are never reused, not even on another connection
};

Preparadas& preparadas()
{
    static Preparadas p;
    return p;
}

// Takes one result of a batch into `envio`: rows are kept, errors and notices land in the
// session's error list. `etiqueta`: whether its command tag is the batch's (not a BEGIN sent ahead
// of it nor a preparation).
void Toma_resultado(PGresult* r, const QString& texto, const QList<QVariant>* valores, Envio& envio, bool etiqueta)
{
    switch (PQresultStatus(r)) {
    case PGRES_TUPLES_OK:
        envio.ultimaEtiqueta = QString::fromUtf8(PQcmdStatus(r));
        envio.conjuntos.push_back(r);
        return;  // kept: the Resultado takes ownership
    case PGRES_COMMAND_OK:
        if (etiqueta)
            envio.ultimaEtiqueta = QString::fromUtf8(PQcmdStatus(r));
        break;
    case PGRES_PIPELINE_ABORTED:
        envio.fallo = true;
        break;
    case PGRES_FATAL_ERROR:
        envio.fallo = true;
        [[fallthrough]];
    case PGRES_NONFATAL_ERROR: {
        const auto campo = [r](int codigo) { return QString::fromUtf8(PQresultErrorField(r, codigo)); };
        const char* primario = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        sesion().errores.append(ErrorBD{campo(PG_DIAG_SQLSTATE),
                                        QString::fromUtf8(primario ? primario : PQresultErrorMessage(r)).trimmed(),
                                        false, campo(PG_DIAG_TABLE_NAME), campo(PG_DIAG_CONSTRAINT_NAME),
                                        campo(PG_DIAG_MESSAGE_DETAIL), campo(PG_DIAG_COLUMN_NAME),
                                        campo(PG_DIAG_SCHEMA_NAME), campo(PG_DIAG_DATATYPE_NAME), texto,
                                        valores ? *valores : QList<QVariant>(), campo(PG_DIAG_SOURCE_FUNCTION)});
        // A lock wait cut short names no table of its own: the one of the row waited for, from
        // the context.
        ErrorBD& ultimo = sesion().errores.last();
        if (ultimo.sqlstate == QLatin1String("55P03") && ultimo.tabla.isEmpty())
            ultimo.tabla = Tabla_bloqueada(campo(PG_DIAG_CONTEXT));
        envio.ultimaEtiqueta.clear();
        break;
    }
    default:
        break;
    }
    PQclear(r);
}

// One statement on its way: its text and bound values as they travel, and what it left.
struct Pieza {
    QString texto;
    const QList<QVariant>* valores = nullptr;  // none: a simple query, which may hold several statements
    QByteArray sql;
    std::vector<QByteArray> datos;
    std::vector<const char*> punteros;
    std::vector<int> largos, formatos;
    QByteArray nombre;  // the prepared statement it runs by; empty: unnamed
    bool prepara = false;
    QByteArray retira;  // the name it ran by until this preparation, deallocated after it runs
    Envio envio;

    // The statement and its text values travel as C strings: one holding a NUL is refused whole
    // rather than sent cut short. Binary values go with their length and may hold any byte.
    bool prepara_valores()
    {
        sql = Utf8(texto);
        const int n = valores ? static_cast<int>(valores->size()) : 0;
        datos.assign(n, QByteArray());
        punteros.assign(n, nullptr);
        largos.assign(n, 0);
        formatos.assign(n, 0);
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
        return !conNulo;
    }
    int cuantos() const { return static_cast<int>(punteros.size()); }
    bool envia(PGconn* c) const
    {
        return nombre.isEmpty() ? PQsendQueryParams(c, sql.constData(), cuantos(), nullptr, punteros.data(), largos.data(),
                                                    formatos.data(), 0)
                                : PQsendQueryPrepared(c, nombre.constData(), cuantos(), punteros.data(), largos.data(),
                                                      formatos.data(), 0);
    }
};

// Statements with bound values, with the waiting BEGIN ahead of them and their preparations when
// due, in one round trip (libpq's pipeline mode: each item's results, then the sync point). Outside
// a transaction they run as one implicit transaction, as a batch of several statements does; an
// item that fails skips the rest up to the sync point. One statement that needs neither goes alone.
// False when nothing could be sent.
bool Envia_en_linea(PGconn* c, std::vector<Pieza>& piezas, bool abre)
{
    bool solo = !abre && piezas.size() == 1;
    for (Pieza& p : piezas) {
        p.nombre = preparadas().nombre(c, p.sql, p.prepara, &p.retira);
        solo = solo && !p.prepara;
    }
    if (solo)
        return piezas.front().envia(c);
    if (!PQenterPipelineMode(c))
        return false;
    bool enviado = !abre || PQsendQueryParams(c, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
    for (const Pieza& p : piezas) {
        if (enviado && p.prepara)
            enviado = PQsendPrepare(c, p.nombre.constData(), p.sql.constData(), p.cuantos(), nullptr);
        enviado = enviado && p.envia(c);
        // After the statement ran by its new name: when anything before failed, the server skips
        // it and the old name stays there unused.
        if (enviado && !p.retira.isEmpty())
            enviado = PQsendQueryParams(c, QByteArray("DEALLOCATE " + p.retira).constData(), 0, nullptr, nullptr, nullptr,
                                        nullptr, 0);
    }
    enviado = enviado && PQpipelineSync(c);
    if (!enviado) {
        // What went out is undone by the server at the sync point that never came; the
        // connection is left as it was.
        while (PGresult* r = PQgetResult(c))
            PQclear(r);
        PQexitPipelineMode(c);
        return false;
    }
    const auto toma = [c](Pieza& p, bool etiqueta, bool* bien) {
        while (PGresult* r = PQgetResult(c)) {
            if (bien && PQresultStatus(r) == PGRES_COMMAND_OK)
                *bien = true;
            // Prepared before its tables changed their columns (0A000): unnamed from now on, as
            // Envia_piezas does for a statement sent alone.
            if (!p.nombre.isEmpty() && PQresultStatus(r) == PGRES_FATAL_ERROR
                && qstrcmp(PQresultErrorField(r, PG_DIAG_SQLSTATE), "0A000") == 0)
                preparadas().olvida(c, p.sql);
            Toma_resultado(r, p.texto, p.valores, p.envio, etiqueta);
        }
    };
    if (abre)
        toma(piezas.front(), false, nullptr);
    for (Pieza& p : piezas) {
        if (p.prepara) {
            bool preparada = false;
            toma(p, false, &preparada);
            if (preparada)
                preparadas().preparada(c, p.sql, p.nombre);
            else
                p.nombre.clear();
        }
        toma(p, true, nullptr);
        if (!p.retira.isEmpty())
            while (PGresult* r = PQgetResult(c))
                PQclear(r);
    }
    // The sync point; a connection that broke on the way gives none.
    if (PGresult* r = PQgetResult(c)) {
        if (PQresultStatus(r) != PGRES_PIPELINE_SYNC)
            Toma_resultado(r, piezas.back().texto, piezas.back().valores, piezas.back().envio, false);
        else
            PQclear(r);
    }
    PQexitPipelineMode(c);
    return true;
}

// Sends the statements (one batch of text, or statements with bound values) and collects every
// result of them. Errors and notices land in the session's error list. Returns False when nothing
// could be sent.
bool Envia_piezas(std::vector<Pieza>& piezas)
{
    ++enviosHechos;
    Sesion& s = sesion();
    const qsizetype desde = s.errores.size();
    if (!s.conexion)
        return false;
    if (PQstatus(s.conexion) != CONNECTION_OK) {
        Marca_conexion_perdida(desde);
        return false;
    }
    // A refused value was told when it was made: its statement fails without a word.
    for (const Pieza& p : piezas)
        if (p.texto.contains(Literal_rechazado())
            || (p.valores && std::any_of(p.valores->cbegin(), p.valores->cend(), Es_rechazado)))
            return false;
    for (Pieza& p : piezas)
        if (!p.prepara_valores()) {
            Mensaje_error(Mensaje_texto_invalido());
            return false;
        }
    const bool conValores = piezas.front().valores != nullptr;
    // Inside a long run the statement goes out without blocking and its results are awaited with
    // the event loop running (Proceso_largo.h); the waiting BEGIN goes alone before it then.
    Proceso_largo* largo = Proceso_largo::actual();
    bool abre = Begin_pendiente();
    if (abre && largo && conValores) {
        beginPendiente = nullptr;
        std::vector<Pieza> inicio(1);
        inicio.front().texto = QStringLiteral("BEGIN");
        if (!Envia_piezas(inicio))
            return false;
        for (PGresult* r : inicio.front().envio.conjuntos)
            PQclear(r);
        abre = false;
    }
    // A batch without values is one simple query: the BEGIN goes as its first statement.
    if (abre && !conValores)
        piezas.front().sql.prepend("BEGIN;\r");
    beginPendiente = nullptr;
    // A long run's statement is prepared by the same rule as any other (Preparadas), in a round
    // trip of its own that only parses it; a statement the server refuses to prepare is reported
    // as when it runs, and nothing else goes.
    if (largo && conValores) {
        Pieza& p = piezas.front();
        p.nombre = preparadas().nombre(s.conexion, p.sql, p.prepara);
        if (p.prepara) {
            PGresult* r = PQprepare(s.conexion, p.nombre.constData(), p.sql.constData(), p.cuantos(), nullptr);
            const bool preparada = PQresultStatus(r) == PGRES_COMMAND_OK;
            if (preparada) {
                preparadas().preparada(s.conexion, p.sql, p.nombre);
                PQclear(r);
            } else {
                p.nombre.clear();
                if (PQstatus(s.conexion) != CONNECTION_OK) {
                    PQclear(r);
                    Marca_conexion_perdida(desde);
                    return false;
                }
                Toma_resultado(r, p.texto, p.valores, p.envio, true);
                return true;
            }
        }
    }
    struct Bloqueo {
        PGconn* c;
        ~Bloqueo()
        {
            if (c)
                PQsetnonblocking(c, 0);
        }
    } bloqueo{largo && PQsetnonblocking(s.conexion, 1) == 0 ? s.conexion : nullptr};
    if (!bloqueo.c)
        largo = nullptr;
    Pieza& una = piezas.front();
    bool enviado;
    if (!conValores)
        enviado = PQsendQuery(s.conexion, una.sql.constData());
    else if (largo)
        enviado = una.envia(s.conexion);
    else
        enviado = Envia_en_linea(s.conexion, piezas, abre);
    if (!enviado) {
        if (PQstatus(s.conexion) != CONNECTION_OK)
            Marca_conexion_perdida(desde);
        else
            Agrega_error(QString(), QString::fromUtf8(PQerrorMessage(s.conexion)));
        return false;
    }
    while (PGresult* r = largo ? largo->siguienteResultado(s.conexion) : PQgetResult(s.conexion))
        Toma_resultado(r, una.texto, una.valores, una.envio, true);
    if (PQstatus(s.conexion) != CONNECTION_OK) {
        Marca_conexion_perdida(desde);
        return true;
    }
    // A prepared statement whose tables changed their columns since it was prepared is refused
    // as such (0A000): it goes unnamed from now on, and again at once when the refusal ended no
    // transaction of the caller's.
    if (piezas.size() == 1 && !una.nombre.isEmpty() && s.errores.size() > desde
        && s.errores.last().sqlstate == QLatin1String("0A000")) {
        preparadas().olvida(s.conexion, una.sql);
        if (PQtransactionStatus(s.conexion) == PQTRANS_IDLE) {
            s.errores.resize(desde);
            for (PGresult* r : una.envio.conjuntos)
                PQclear(r);
            una.envio = Envio();
            return Envia_piezas(piezas);
        }
    }
    return true;
}

// The pieces of `sentencias`, from `desde` on in `piezas`.
void Pon_sentencias(std::vector<Pieza>& piezas, size_t desde, const QList<Sentencia_ligada>& sentencias)
{
    for (qsizetype i = 0; i < sentencias.size(); ++i) {
        piezas[desde + i].texto = sentencias.at(i).texto;
        piezas[desde + i].valores = &sentencias.at(i).valores;
    }
}

// Hands each statement's result sets (its piece from `desde` on) to its destination when `entrega`;
// what no destination takes is freed.
void Reparte_resultados(std::vector<Pieza>& piezas, size_t desde, const QList<Sentencia_ligada>& sentencias,
                        bool entrega)
{
    for (size_t i = desde; i < desde + size_t(sentencias.size()); ++i) {
        std::vector<PGresult*>& conjuntos = piezas[i].envio.conjuntos;
        Resultado* destino = sentencias.at(qsizetype(i - desde)).destino;
        if (destino)
            *destino = entrega ? Resultado(std::move(conjuntos)) : Resultado();
        if (!destino || !entrega)
            for (PGresult* r : conjuntos)
                PQclear(r);
    }
}

// After an error no destination keeps rows.
void Vacia_destinos(const QList<Sentencia_ligada>& sentencias)
{
    for (const Sentencia_ligada& st : sentencias)
        if (st.destino)
            *st.destino = Resultado();
}

// Sends one batch (with bound values when given) and collects every result of it. Errors and
// notices land in the session's error list. Returns False when nothing could be sent.
bool Envia(const QString& texto, const QList<QVariant>* valores, Envio& envio)
{
    std::vector<Pieza> piezas(1);
    piezas.front().texto = texto;
    piezas.front().valores = valores;
    const bool enviado = Envia_piezas(piezas);
    envio = std::move(piezas.front().envio);
    return enviado;
}

// The save En_transaccion may redo whole: 0 none, 1 its first attempt (a statement that another
// transaction's conflict ends is not reported: the save runs again), 2 its last. `conflicto`: such a
// conflict ended a statement of the current attempt.
struct Reintento {
    int intento = 0;
    bool conflicto = false;
} reintento;

// A deadlock (40P01) or serialization failure (40001): another transaction's work crossed this
// one's, and the same statements may succeed when run again.
bool Es_conflicto(const ErrorBD& e)
{
    return e.sqlstate == QLatin1String("40P01") || e.sqlstate == QLatin1String("40001");
}

// Inside a save En_transaccion may redo, a conflict is the save's to tell (it runs the save again,
// or shows its own message): taken out of the list and noted. True when there was one.
bool Aparta_conflicto()
{
    QList<ErrorBD>& errores = sesion().errores;
    if (reintento.intento == 0)
        return false;
    const qsizetype antes = errores.size();
    errores.removeIf(Es_conflicto);
    if (errores.size() == antes)
        return false;
    reintento.conflicto = true;
    return true;
}

// Whether what a batch left in the error list (after `enviado`) fails it: the errors are reported
// or, without `reporta`, only classified; the list is emptied either way.
bool Hay_error(bool enviado, bool reporta)
{
    Sesion& s = sesion();
    const bool conflicto = Aparta_conflicto();
    bool hayError = !enviado || conflicto;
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
    return hayError;
}

// Statements Ejecuta_al_confirmar holds for the outermost COMMIT of the transaction open on a
// connection, and what their caller does once they ran or failed. They count only while that
// connection is the session's and a level is open.
struct Retenidas {
    PGconn* conexion = nullptr;
    QList<Sentencia_ligada> sentencias;
    std::function<void(bool)> tras;
};
Retenidas retenidas;

bool Hay_retenidas()
{
    const Sesion& s = sesion();
    if (!retenidas.sentencias.isEmpty() && (retenidas.conexion != s.conexion || s.nivelTransaccion < 1))
        retenidas = {};
    return !retenidas.sentencias.isEmpty();
}

// Held statements go out alone, in their own round trip, before anything else the connection
// sends: what follows them in the transaction runs after them, as when they were sent at once.
// False when they failed (reported, their caller told).
bool Envia_retenidas()
{
    if (!Hay_retenidas())
        return true;
    const Retenidas r = std::exchange(retenidas, {});
    const bool ok = Consultas_propias(r.sentencias, true);
    if (r.tras)
        r.tras(ok);
    return ok;
}

// The one path of every statement: sends the text (its values bound when there are any), keeps the
// rows in `destino` or drops them, and reports the errors or, without `reporta`, only classifies
// them. Returns True when no item of the error list was an error; a failure leaves `destino`
// unopened.
bool Envia_y_revisa(const QString& texto, const QList<QVariant>& valores, Resultado* destino, bool reporta,
                    QString* etiqueta)
{
    if (!Envia_retenidas()) {
        if (destino)
            *destino = Resultado();
        return false;
    }
    Envio envio;
    const bool enviado = Envia(texto, valores.isEmpty() ? nullptr : &valores, envio);
    if (destino)
        *destino = Resultado(std::move(envio.conjuntos));
    else
        for (PGresult* r : envio.conjuntos)
            PQclear(r);
    if (etiqueta)
        *etiqueta = envio.ultimaEtiqueta;
    const bool hayError = Hay_error(enviado, reporta);
    if (hayError && destino)
        *destino = Resultado();  // a failed query leaves no open rows
    return !hayError;
}

// A transaction's own control statement (BEGIN, SAVEPOINT, RELEASE, ROLLBACK, COMMIT), sent alone with
// no values; its errors reported. `etiqueta`: the command tag of its last result.
bool Ejecuta_control(const QString& texto, QString* etiqueta = nullptr)
{
    sesion().errores.clear();
    return Envia_y_revisa(texto + FIN_LINEA, {}, nullptr, true, etiqueta);
}

// The rows Anticipa and Anticipa_al_confirmar kept, taken by the statements sent next (defined at
// the end).
bool Sirve_anticipadas(const QList<Sentencia_ligada>& sentencias);

// A statement of its own: the errors the caller has not handled yet wait until it is done.
bool Consulta_propia(const QString& sentencia, const QList<QVariant>& valores, Resultado& destino, bool reporta)
{
    if (Sirve_anticipadas({Sentencia_ligada{sentencia, valores, &destino}}))
        return true;
    Sesion& s = sesion();
    const QList<ErrorBD> anteriores = std::exchange(s.errores, {});
    const bool ok = Envia_y_revisa(sentencia, valores, &destino, reporta, nullptr);
    s.errores = anteriores;
    return ok;
}

} // namespace

namespace {

// Open levels on this connection. A connection that is idle has none, whatever was counted: a
// lost connection, or a COMMIT the server turned into a rollback, ends them all; but for the level
// whose BEGIN waits for its first statement. A transaction opened by hand (a plain BEGIN) counts as
// one level.
int Nivel_transaccion()
{
    Sesion& s = sesion();
    if (Begin_pendiente())
        return s.nivelTransaccion;
    const PGTransactionStatusType estado = s.conexion ? PQtransactionStatus(s.conexion) : PQTRANS_UNKNOWN;
    if (estado == PQTRANS_IDLE || estado == PQTRANS_UNKNOWN)
        s.nivelTransaccion = 0;
    else if (s.nivelTransaccion == 0)
        s.nivelTransaccion = 1;
    return s.nivelTransaccion;
}

QString Punto_guardado(int nivel)
{
    return QStringLiteral("qev_nivel_") + QString::number(nivel);
}

// Lee_al_confirmar's reads and Ejecuta_al_confirmar's statements (defined at the end): taken by the
// next confirmation or rollback.
bool Confirma_en_un_viaje(int nivel, bool& ok);
void Olvida_lecturas();

} // namespace

bool Transaccion_abierta()
{
    const Sesion& s = sesion();
    return Begin_pendiente() || (s.conexion && PQtransactionStatus(s.conexion) != PQTRANS_IDLE);
}

bool Inicia_transaccion()
{
    Sesion& s = sesion();
    const int nivel = Nivel_transaccion();
    // The outermost BEGIN waits for the first statement of the transaction and goes with it, one
    // round trip fewer; a connection that cannot send is told now, as a BEGIN sent alone would be.
    if (nivel == 0 && s.conexion && PQstatus(s.conexion) == CONNECTION_OK
        && PQtransactionStatus(s.conexion) == PQTRANS_IDLE) {
        s.errores.clear();
        s.nivelTransaccion = 1;
        beginPendiente = s.conexion;
        return true;
    }
    const bool ok = Ejecuta_control(nivel == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + Punto_guardado(nivel));
    if (ok)
        s.nivelTransaccion = nivel + 1;
    return ok;
}

bool Confirma_transaccion()
{
    const int nivel = Nivel_transaccion();
    if (bool ok = false; Confirma_en_un_viaje(nivel, ok))
        return ok;
    // Held statements that could not go with the COMMIT go alone before it; when they fail the
    // transaction is rolled back, as after any failed step.
    if (!Envia_retenidas()) {
        if (nivel == 1)
            Revierte_transaccion();
        return false;
    }
    // A transaction that sent nothing has nothing to confirm.
    if (nivel == 1 && Begin_pendiente()) {
        beginPendiente = nullptr;
        sesion().nivelTransaccion = 0;
        sesion().errores.clear();
        return true;
    }
    if (nivel > 1) {
        // An inner level whose statements failed has nothing to release: the caller rolls it back.
        if (PQtransactionStatus(sesion().conexion) == PQTRANS_INERROR)
            return false;
        const bool ok = Ejecuta_control(QStringLiteral("RELEASE SAVEPOINT ") + Punto_guardado(nivel - 1));
        if (ok)
            sesion().nivelTransaccion = nivel - 1;
        return ok;
    }
    // A COMMIT that found no transaction, or that the server turned into a rollback because an
    // earlier statement failed, has written nothing: that is a failure for the caller.
    QString etiqueta;
    const bool ok = Ejecuta_control(QStringLiteral("COMMIT"), &etiqueta);
    sesion().nivelTransaccion = 0;
    return ok && nivel == 1 && etiqueta == QLatin1String("COMMIT");
}

bool Revierte_transaccion()
{
    // What was held for the COMMIT is dropped unsent.
    Olvida_lecturas();
    retenidas = {};
    const int nivel = Nivel_transaccion();
    // A transaction that sent nothing has nothing to undo.
    if (nivel == 1 && Begin_pendiente()) {
        beginPendiente = nullptr;
        sesion().nivelTransaccion = 0;
        sesion().errores.clear();
        return true;
    }
    if (nivel > 1) {
        const QString punto = Punto_guardado(nivel - 1);
        const bool ok = Ejecuta_control(QStringLiteral("ROLLBACK TO SAVEPOINT ") + punto + QStringLiteral(";") + FIN_LINEA
                                        + QStringLiteral("RELEASE SAVEPOINT ") + punto);
        if (ok)
            sesion().nivelTransaccion = nivel - 1;
        return ok;
    }
    const bool ok = Ejecuta_control(QStringLiteral("ROLLBACK"));
    sesion().nivelTransaccion = 0;
    return ok;
}

Transaccion::Transaccion()
    : abierta_(Inicia_transaccion())
{
}

Transaccion::~Transaccion()
{
    revierte();
}

bool Transaccion::confirma()
{
    if (!abierta_)
        return false;
    abierta_ = false;
    const int nivel = Nivel_transaccion();
    if (Confirma_transaccion())
        return true;
    // An outer COMMIT that failed has already ended the transaction; an inner level is undone here.
    if (nivel > 1)
        Revierte_transaccion();
    return false;
}

void Transaccion::revierte()
{
    if (!abierta_)
        return;
    abierta_ = false;
    Revierte_transaccion();
}

bool Ejecuta_ABC(const QString& tabla, int modo, const ParametrosABC& parametros)
{
    bool nombresValidos = Es_identificador(tabla);
    for (const auto& par : parametros)
        nombresValidos = nombresValidos && Es_identificador(par.first);
    if (!nombresValidos)
        return false;
    Sentencia_ligada llamada;
    QString texto = QStringLiteral("CALL abc_") + tabla + QStringLiteral("(modo_abc => ") + QString::number(modo);
    for (const auto& [columna, valor] : parametros)
        texto += QStringLiteral(", ") + columna + QStringLiteral(" => ") + llamada.valor(valor);
    llamada.agrega(texto + QLatin1Char(')'));
    return llamada.ejecuta();
}

bool Es_administrador()
{
    const QString respuesta = Sentencia_ligada{QStringLiteral("SELECT is_srvrolemember('sysadmin')")}.valor_unico();
    return !respuesta.isEmpty() && respuesta != QLatin1String("0");
}

QString Valor_campo(const Resultado& rs, int columna, bool nuloEsHoy)
{
    return Formatea_campo(rs, columna, nuloEsHoy, sesion().patronFecha);
}

// At the outermost level, a deadlock or serialization failure (40P01, 40001) of any statement of
// the steps is not shown: the whole transaction is rolled back and the steps run once more (they
// read what they write from the form, never from the failed attempt); when that fails the same way
// too, the user is told to try again. Inside another transaction a conflict only fails the steps:
// the outer level decides, so no savepoint is ever redone alone.
bool En_transaccion(const std::function<bool()>& pasos)
{
    const auto una_vez = [&pasos] {
        Transaccion transaccion;
        return transaccion.abierta() && pasos() && transaccion.confirma();
    };
    if (reintento.intento != 0 || Nivel_transaccion() > 0)
        return una_vez();
    struct Fin {
        ~Fin() { reintento = {}; }
    } fin;
    for (int intento = 1; intento <= 2; ++intento) {
        reintento = {intento, false};
        const bool ok = una_vez();
        // Steps that went on past a conflict they tolerate confirmed what they meant to.
        if (ok || !reintento.conflicto)
            return ok;
    }
    Mensaje_error(Mensaje_concurrencia());
    return false;
}

bool Consultas_propias(const QList<Sentencia_ligada>& sentencias, bool reporta)
{
    if (sentencias.size() > 1 && Sirve_anticipadas(sentencias))
        return true;
    if (!Envia_retenidas()) {
        Vacia_destinos(sentencias);
        return false;
    }
    // A long run awaits each answer with the event loop running: one statement at a time there.
    if (sentencias.size() < 2 || Proceso_largo::actual()) {
        for (const Sentencia_ligada& st : sentencias) {
            Resultado nada;
            if (!Consulta_propia(st.texto, st.valores, st.destino ? *st.destino : nada, reporta))
                return false;
        }
        return true;
    }
    Sesion& s = sesion();
    const QList<ErrorBD> anteriores = std::exchange(s.errores, {});
    std::vector<Pieza> piezas(sentencias.size());
    Pon_sentencias(piezas, 0, sentencias);
    const bool enviado = Envia_piezas(piezas);
    Reparte_resultados(piezas, 0, sentencias, true);
    const bool hayError = Hay_error(enviado, reporta);
    if (hayError)
        Vacia_destinos(sentencias);
    s.errores = anteriores;
    return !hayError;
}

namespace {

// The reads Lee_al_confirmar left for the outermost COMMIT, and where it says whether they ran.
struct Lecturas_confirma {
    QList<Sentencia_ligada> sentencias;
    bool* leidas = nullptr;
};
Lecturas_confirma lecturasConfirma;

// The reads Anticipa_al_confirmar sent with a COMMIT, their rows, and the count of batches sent once
// their round trip was made (they serve only while it holds).
struct Anticipadas {
    QList<Sentencia_ligada> sentencias;
    std::vector<std::unique_ptr<Resultado>> filas;
    std::vector<bool> servidas;
    bool leidas = false;
    quint64 envios = 0;
};
Anticipadas anticipadas;

void Olvida_lecturas()
{
    if (lecturasConfirma.leidas)
        *lecturasConfirma.leidas = false;
    lecturasConfirma = {};
}

// The outermost COMMIT in one round trip (pipeline mode, one sync point) with the held statements
// ahead of it (and the waiting BEGIN ahead of them: a transaction of those statements alone goes
// in that one round trip) and the reads after it. A held statement that fails skips the rest: it is
// reported as when sent alone and the transaction rolled back as after a failed step; a COMMIT that
// fails skips the reads. False, nothing sent, when they cannot go together (another level, a BEGIN
// not sent yet with nothing held, statements in the buffer, a long run, a transaction not open and
// sound): the COMMIT then goes alone. `ok`: whether the COMMIT was confirmed.
bool Confirma_en_un_viaje(int nivel, bool& ok)
{
    const Lecturas_confirma lecturas = std::exchange(lecturasConfirma, {});
    if (lecturas.leidas)
        *lecturas.leidas = false;
    Sesion& s = sesion();
    const bool conRetenidas = Hay_retenidas();
    if ((lecturas.sentencias.isEmpty() && !conRetenidas) || nivel != 1 || Proceso_largo::actual()
        || !s.conexion || PQstatus(s.conexion) != CONNECTION_OK
        || PQtransactionStatus(s.conexion) != (Begin_pendiente() ? PQTRANS_IDLE : PQTRANS_INTRANS)
        || (Begin_pendiente() && !conRetenidas))
        return false;
    s.errores.clear();
    const Retenidas r = std::exchange(retenidas, {});
    const size_t n = size_t(r.sentencias.size());
    std::vector<Pieza> piezas(n + 1 + lecturas.sentencias.size());
    Pon_sentencias(piezas, 0, r.sentencias);
    const QList<QVariant> sinValores;
    piezas[n].texto = QStringLiteral("COMMIT") + FIN_LINEA;
    piezas[n].valores = &sinValores;
    Pon_sentencias(piezas, n + 1, lecturas.sentencias);
    const bool enviado = Envia_piezas(piezas);
    bool corrieron = enviado;
    for (size_t i = 0; i < n; ++i)
        corrieron = corrieron && !piezas[i].envio.fallo;
    // A COMMIT the server turned into a rollback has written nothing, as Confirma_transaccion says.
    const bool confirmado = enviado && piezas[n].envio.ultimaEtiqueta == QLatin1String("COMMIT");
    Reparte_resultados(piezas, 0, r.sentencias, corrieron);
    Reparte_resultados(piezas, n + 1, lecturas.sentencias, confirmado);
    // A held statement's error, the COMMIT's, or the reads' after a good one, reported as either
    // alone would be.
    const bool hayError = Hay_error(enviado, true);
    if (hayError)
        Vacia_destinos(lecturas.sentencias);
    if (r.tras)
        r.tras(corrieron);
    // The COMMIT did not run: the transaction is still open, and undone as a failed step's is.
    if (!corrieron)
        Revierte_transaccion();
    s.nivelTransaccion = 0;
    ok = confirmado;
    if (lecturas.leidas)
        *lecturas.leidas = confirmado && !hayError;
    if (lecturas.leidas == &anticipadas.leidas)
        anticipadas.envios = enviosHechos;
    return true;
}

bool Sirve_anticipadas(const QList<Sentencia_ligada>& sentencias)
{
    if (anticipadas.sentencias.isEmpty())
        return false;
    Sesion& s = sesion();
    // Only what follows their round trip at once, outside any transaction, takes them.
    bool sirven = anticipadas.leidas && anticipadas.envios == enviosHechos && !Hay_retenidas() && Nivel_transaccion() == 0
                  && lecturasConfirma.sentencias.isEmpty() && s.conexion && PQtransactionStatus(s.conexion) == PQTRANS_IDLE;
    QList<qsizetype> cuales;
    for (qsizetype k = 0; sirven && k < sentencias.size(); ++k) {
        qsizetype i = 0;
        while (i < anticipadas.sentencias.size()
               && (anticipadas.servidas[size_t(i)] || cuales.contains(i) || anticipadas.sentencias.at(i).texto != sentencias.at(k).texto
                   || anticipadas.sentencias.at(i).valores != sentencias.at(k).valores))
            ++i;
        sirven = i < anticipadas.sentencias.size();
        cuales << i;
    }
    if (!sirven || sentencias.isEmpty()) {
        Olvida_anticipadas();
        return false;
    }
    for (qsizetype k = 0; k < sentencias.size(); ++k) {
        const size_t i = size_t(cuales.at(k));
        anticipadas.servidas[i] = true;
        if (sentencias.at(k).destino)
            *sentencias.at(k).destino = std::move(*anticipadas.filas[i]);
    }
    return true;
}

} // namespace

quint64 Envios_hechos()
{
    return enviosHechos;
}

void Lee_al_confirmar(const QList<Sentencia_ligada>& lecturas, bool* leidas)
{
    Olvida_lecturas();
    lecturasConfirma = {lecturas, leidas};
    if (leidas)
        *leidas = false;
}

namespace {

// The reads to keep, each reading into a result of its own, none served yet.
Anticipadas Por_anticipar(const QList<Sentencia_ligada>& lecturas)
{
    Anticipadas a;
    a.sentencias = lecturas;
    for (Sentencia_ligada& lectura : a.sentencias) {
        a.filas.push_back(std::make_unique<Resultado>());
        lectura.destino = a.filas.back().get();
    }
    a.servidas.assign(a.filas.size(), false);
    return a;
}

} // namespace

void Anticipa_al_confirmar(const QList<Sentencia_ligada>& lecturas)
{
    Olvida_anticipadas();
    if (lecturas.isEmpty() || !lecturasConfirma.sentencias.isEmpty())
        return;
    anticipadas = Por_anticipar(lecturas);
    Lee_al_confirmar(anticipadas.sentencias, &anticipadas.leidas);
}

bool Anticipa(const QList<Sentencia_ligada>& lecturas)
{
    Olvida_anticipadas();
    if (lecturas.isEmpty())
        return false;
    Anticipadas hechas = Por_anticipar(lecturas);
    if (!Consultas_propias(hechas.sentencias))
        return false;
    hechas.leidas = true;
    hechas.envios = enviosHechos;
    anticipadas = std::move(hechas);
    return true;
}

void Olvida_anticipadas()
{
    // Reads still waiting for their COMMIT go unsent.
    if (lecturasConfirma.leidas == &anticipadas.leidas)
        lecturasConfirma = {};
    anticipadas = {};
}

bool Ejecuta_al_confirmar(const QList<Sentencia_ligada>& sentencias, std::function<void(bool)> tras)
{
    // Held behind statements held before, in the same round trip: each caller is told whether all
    // of them ran (one failing leaves the rest and the COMMIT unsent).
    Sesion& s = sesion();
    if (!sentencias.isEmpty() && Hay_retenidas() && Nivel_transaccion() == 1 && !Proceso_largo::actual()) {
        Vacia_destinos(sentencias);
        retenidas.sentencias << sentencias;
        if (tras)
            retenidas.tras = [antes = std::move(retenidas.tras), tras = std::move(tras)](bool ok) {
                if (antes)
                    antes(ok);
                tras(ok);
            };
        return true;
    }
    // Statements held before go first, alone: these are their transaction's next ones.
    if (!Envia_retenidas()) {
        Vacia_destinos(sentencias);
        return false;
    }
    if (sentencias.isEmpty() || Nivel_transaccion() != 1 || Proceso_largo::actual() || !s.conexion
        || PQstatus(s.conexion) != CONNECTION_OK
        || PQtransactionStatus(s.conexion) != (Begin_pendiente() ? PQTRANS_IDLE : PQTRANS_INTRANS)) {
        const bool ok = Consultas_propias(sentencias, true);
        if (tras)
            tras(ok);
        return ok;
    }
    Vacia_destinos(sentencias);
    retenidas = {s.conexion, sentencias, std::move(tras)};
    return true;
}

Sentencia_ligada& Sentencia_ligada::agrega(const QString& linea)
{
    texto += linea + FIN_LINEA;
    return *this;
}

QString Sentencia_ligada::valor(const QVariant& v)
{
    valores.append(v);
    return QLatin1Char('$') + QString::number(valores.size());
}

QString Sentencia_ligada::texto_ligado(const QString& t, Apostrofes apostrofes)
{
    return valor(Texto_valor(t, apostrofes));
}

QString Sentencia_ligada::numero_ligado(const QString& numero)
{
    return valor(Numero_valor(numero));
}

QString Sentencia_ligada::ligado(const QString& t)
{
    return texto_ligado(t, Apostrofes::Reemplaza);
}

bool Sentencia_ligada::agrega_upsert(const QString& tabla, const QStringList& llaves,
                                     const QList<QPair<QString, QVariant>>& datos)
{
    bool nombresValidos = Es_identificador(tabla) && !llaves.isEmpty();
    QStringList columnas, cambios, marcas;
    for (const auto& [columna, dato] : datos) {
        nombresValidos = nombresValidos && Es_identificador(columna);
        columnas << columna;
        marcas << valor(dato);
        if (!llaves.contains(columna, Qt::CaseInsensitive))
            cambios << columna + QStringLiteral(" = EXCLUDED.") + columna;
    }
    for (const QString& llave : llaves)
        nombresValidos = nombresValidos && Es_identificador(llave);
    if (!nombresValidos) {
        agrega(Literal_rechazado());
        return false;
    }
    agrega(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    agrega(QStringLiteral("VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    agrega(QStringLiteral("ON CONFLICT (") + llaves.join(QStringLiteral(", ")) + QStringLiteral(") DO ")
           + (cambios.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + cambios.join(QStringLiteral(", "))));
    return true;
}

bool Sentencia_ligada::ejecuta(bool reporta) const
{
    Resultado nada;
    return Consulta_propia(texto, valores, destino ? *destino : nada, reporta);
}

Lectura Sentencia_ligada::lee(Resultado& rs, bool reporta) const
{
    if (!Consulta_propia(texto, valores, rs, reporta))
        return Lectura::Error;
    if (rs.filas() == 0)
        return Lectura::SinFilas;
    rs.primero();
    return Lectura::Filas;
}

bool Sentencia_ligada::existe(bool reporta) const
{
    Resultado rs;
    return lee(rs, reporta) == Lectura::Filas;
}

QString Sentencia_ligada::valor_unico(bool reporta) const
{
    Resultado rs;
    if (lee(rs, reporta) != Lectura::Filas)
        return QString();
    rs.ultimo();
    return Valor_campo(rs, 1);
}
