#pragma once
// Statements with their own bound values (Sentencia_ligada), their executors, transactions, the
// stored-procedure save and the column reader. Every executor reports the database's errors through
// Reporta_errores.
//
// The server takes bound values only for one statement, so a Sentencia_ligada holding values holds
// one statement; a batch of several statements is several Sentencia_ligada (Consultas_propias), or
// one built with the literal helpers (Literales_SQL.h).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "Valores_SQL.h"

class Resultado;

// Reads rows, rows absent and failure apart.
enum class Lectura { Filas, SinFilas, Error };

// Transactions nest: the outermost level sends BEGIN / COMMIT / ROLLBACK, an inner one a savepoint
// (SAVEPOINT, RELEASE, ROLLBACK TO), so an inner save inside an outer one commits nothing and its
// failure undoes only its own statements. Code uses Transaccion below rather than these.
// The outermost BEGIN goes to the server with the transaction's first statement (in the same round
// trip); a transaction that sent nothing confirms and rolls back without a word to the server.
bool Inicia_transaccion();
bool Confirma_transaccion();
bool Revierte_transaccion();
// Whether a transaction is open on the session's connection (its BEGIN sent or waiting to go).
bool Transaccion_abierta();

// One level of transaction for the life of the object: opened on construction, confirmed only by
// confirma(), rolled back (to its savepoint when nested) when it ends unconfirmed.
//     Transaccion t;
//     if (!t.abierta() || !Guarda_uno() || !Guarda_otro()) return false;
//     return t.confirma();
class Transaccion {
public:
    Transaccion();
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    bool abierta() const { return abierta_; }
    // Confirms the level; a failed confirmation has rolled the level back. False also when the
    // level was not open.
    bool confirma();
    void revierte();

private:
    bool abierta_ = false;
};

// Runs a save's steps in one Transaccion: confirmed when every step succeeds, else rolled back (to
// its savepoint when it runs inside another), so a failure leaves nothing of them written. The
// steps report their own errors.
bool En_transaccion(const std::function<bool()>& pasos);

// Column/value pairs of a save, bound beside its statement: the values of
// Valores_SQL.h by kind (numbers as exact decimal text, dates as dates, Null as Null).
using ParametrosABC = QList<QPair<QString, QVariant>>;

// CALL abc_<table>(modo_abc => <modo>, col => $n, ...), the values bound, sent at once. False
// (nothing sent) when a name is not a plain identifier.
bool Ejecuta_ABC(const QString& tabla, int modo, const ParametrosABC& parametros);

bool Es_administrador();

// Column n (from 1) of a result's current row, as the programs show it.
QString Valor_campo(const Resultado& rs, int columna, bool nuloEsHoy = false);

class Condicion;

// A statement with its own bound values ($1, $2, ...) and where its rows go (none: dropped): the
// one way a statement is built and sent. Its owner builds it line by line, binding each value as
// it writes it, and sends it with its executors (or several at once, Consultas_propias); nothing
// of it is shared, so a function that builds one may call another that builds its own.
//     Sentencia_ligada s;
//     s.agrega("Select NOMBRE From GN_CLIENTE");
//     s.agrega(" Where CODIGO_CLIENTE = " + s.valor(codigo));
//     Resultado rs;
//     if (s.lee(rs) != Lectura::Filas) ...
// A refused value (Valores_SQL.h) leaves the statement unsendable: its executors return False
// (Lectura::Error) without a further message.
struct Sentencia_ligada {
    QString texto;
    QList<QVariant> valores;
    Resultado* destino = nullptr;

    // Appends a line of text (with its line end).
    Sentencia_ligada& agrega(const QString& linea);
    // Binds the value and gives its placeholder: QByteArray goes as binary bytea, anything else as
    // text; a Null or invalid QVariant is Null.
    QString valor(const QVariant& valor);
    // A typed text or number (Valores_SQL.h), bound; a screen's text where apostrophes are still
    // refused (Val), bound.
    QString texto_ligado(const QString& texto, Apostrofes apostrofes = Apostrofes::Conserva);
    QString numero_ligado(const QString& numero);
    QString ligado(const QString& texto);
    // The condition's SQL, its values bound here.
    QString condicion(const Condicion& condicion);
    // Appends INSERT INTO <tabla> (...) VALUES ($1, ...) ON CONFLICT (<llaves>) DO UPDATE SET col =
    // EXCLUDED.col, ... (DO NOTHING when every column is a key), its values bound. Names must be
    // plain identifiers; otherwise the statement is made unsendable and False is returned.
    bool agrega_upsert(const QString& tabla, const QStringList& llaves, const QList<QPair<QString, QVariant>>& valores);

    // Sends it: rows to `destino` when set (dropped otherwise). Errors are reported when `reporta`
    // (else only classified); errors the caller has not reported yet wait until it is done. A
    // failure leaves `destino` unopened.
    bool ejecuta(bool reporta = true) const;
    // Sends it, rows to `rs`, left on the first row.
    Lectura lee(Resultado& rs, bool reporta = true) const;
    // Whether it returned a row.
    bool existe(bool reporta = true) const;
    // The first column of its last row as the programs show it (Valor_campo); empty when there is
    // none or it failed.
    QString valor_unico(bool reporta = true) const;
};
// Several such statements sent in one round trip, as Sentencia_ligada::ejecuta sends one: in order and as one
// batch (outside a transaction one implicit transaction); a statement that fails is reported and
// the later ones do not run, their destinations left unopened like its own. True when every one ran.
bool Consultas_propias(const QList<Sentencia_ligada>& sentencias, bool reporta = true);

// How many batches went to the server so far, on any connection of the program: the same figure
// read before and after some work says that nothing was sent in between (what was read before is
// still what this program last saw).
quint64 Envios_hechos();

// Reads for after the outermost COMMIT of the transaction open now, sent in its round trip, after
// it: each in its own snapshot, seeing what the COMMIT wrote (deferred triggers' work included).
// They go only with that COMMIT, confirmed as Confirma_transaccion confirms it; a COMMIT that fails
// is reported as alone and skips them. The next confirmation or rollback takes them: `*leidas`
// (when given) says whether they all ran, their rows in their destinations (unopened otherwise).
// When False the caller reads on its own: the COMMIT went alone (another level, a long run), it failed, or a read failed (reported). Statements held by
// Ejecuta_al_confirmar go ahead of the COMMIT in the same round trip.
void Lee_al_confirmar(const QList<Sentencia_ligada>& lecturas, bool* leidas = nullptr);

// Reads for after the outermost COMMIT of the transaction open now, sent in its round trip as
// Lee_al_confirmar sends them (nothing when reads are held for it already), their rows kept for the
// sends that follow: a statement sent next (Consultas_propias, Sentencia_ligada's executors) with
// the text and values of one of them, outside a transaction, while nothing else went to the server
// since that COMMIT, takes its kept rows instead of going, each kept read serving once; a batch
// takes them only when every statement of it has one. Any other send drops them all, as does
// Olvida_anticipadas. For what a save shows of what it wrote at once after its COMMIT.
void Anticipa_al_confirmar(const QList<Sentencia_ligada>& lecturas);
// The same reads sent now, in one round trip (Consultas_propias), their rows kept the same way for
// the sends that follow; false when they failed (reported), nothing kept.
bool Anticipa(const QList<Sentencia_ligada>& lecturas);
void Olvida_anticipadas();

// Statements of the transaction open now whose rows and outcome their caller needs only once it
// ends (a save's last statement): held, and sent in the round trip of the outermost COMMIT, ahead of
// it (with the waiting BEGIN ahead of them when the transaction sent nothing yet, so a transaction
// of those statements alone takes one round trip). One that fails is reported as when sent alone,
// the rest and the COMMIT are skipped and the transaction is rolled back, as after a failed step
// (a deadlock there is redone by En_transaccion like any other). Statements held later join them,
// after them in the same round trip; anything else the connection sends first (another statement,
// a read, a savepoint, another level) sends them alone ahead of it; a rollback drops them unsent.
// Outside the outermost level or in a long run they run at once, as Consultas_propias runs them.
// `tras` (when given) is called once they ran or failed: with whether every one held with them
// ran, their rows then in their destinations (unopened otherwise). True when they were held, or ran at once without error; False after a
// failure (reported).
bool Ejecuta_al_confirmar(const QList<Sentencia_ligada>& sentencias, std::function<void(bool)> tras = {});
