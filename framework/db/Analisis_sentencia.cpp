/*
 * Turns the text of an SQL batch and its bound values into one record per statement, in two
 * passes. Piezas cuts the text into classified pieces, puts the bound text in place of each $n and
 * starts a new list at each semicolon. Analiza_sentencias then sets a Lector on each list and, by
 * the first word, hands it to the Lee_ function that fills in table, routine, mode and values. The
 * reading is tolerant: a form it does not recognise ends early and keeps what was found so far. No
 * state survives between calls.
 */
#include "Analisis_sentencia.h"

namespace {

// Literals and bound values have classes of their own so that a text such as 'where' or ',' is
// never mistaken for a keyword or a separator.
enum class Clase { Nombre, Texto, Numero, Parametro, Simbolo };
struct Pieza {
    Clase clase;
    QString texto;  // a name in lower case without its quotes; a literal's value
};

bool Es_inicio_nombre(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// Digits and the dollar sign may continue a name but not begin one, which leaves "$1" to be read
// as a bound value.
bool Es_parte_nombre(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The pieces of one batch, cut at the semicolons outside quotes.
QList<QList<Pieza>> Piezas(const QString& t, const QList<QVariant>& valores)
{
    // Starts with one empty list so that last() is valid from the first character. A final
    // semicolon leaves an empty list at the end, which Analiza_sentencias skips.
    QList<QList<Pieza>> sentencias(1);
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = t.at(i);
        QList<Pieza>& actual = sentencias.last();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && t.at(i + 1) == QLatin1Char('-')) {
            // Stops at the line break without consuming it. Quotes and semicolons inside the
            // comment are passed over, so they neither open a literal nor split the batch.
            while (i < n && t.at(i) != QLatin1Char('\n') && t.at(i) != QLatin1Char('\r'))
                ++i;
        } else if (c == QLatin1Char(';')) {
            sentencias.append(QList<Pieza>());
            ++i;
        } else if (c == QLatin1Char('\'') || ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < n
                                               && t.at(i + 1) == QLatin1Char('\''))) {
            // Steps over the E prefix so that both forms enter the loop from the opening quote.
            // This branch has to come before the one for names, which would otherwise take the E.
            if (c != QLatin1Char('\''))
                ++i;
            QString valor;
            for (++i; i < n; ++i) {
                if (t.at(i) == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the literal: 'O''Higgins' gives
                    // O'Higgins. A literal that is never closed runs to the end of the text.
                    if (i + 1 < n && t.at(i + 1) == QLatin1Char('\'')) {
                        valor += QLatin1Char('\'');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                valor += t.at(i);
            }
            actual.append({Clase::Texto, valor});
        } else if (c == QLatin1Char('"')) {
            const qsizetype fin = t.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the name takes the rest of the text, and i then passes n,
            // which ends the loop.
            const qsizetype hasta = fin < 0 ? n : fin;
            actual.append({Clase::Nombre, t.mid(i + 1, hasta - i - 1).toLower()});
            i = hasta + 1;
        } else if (c == QLatin1Char('$') && i + 1 < n && t.at(i + 1).isDigit()) {
            qsizetype j = i + 1;
            while (j < n && t.at(j).isDigit())
                ++j;
            const int numero = t.mid(i + 1, j - i - 1).toInt();
            // $1 is the first bound value, at index 0. A number outside the list, or one too large
            // for toInt, which then returns 0, gives an invalid value instead of an index out of
            // range.
            const QVariant v = numero >= 1 && numero <= valores.size() ? valores.at(numero - 1) : QVariant();
            // Null and binary values keep an empty text; the piece still counts as a value, so the
            // positions in the statement do not shift.
            const bool texto = v.isValid() && !v.isNull() && v.metaType() != QMetaType::fromType<QByteArray>();
            actual.append({Clase::Parametro, texto ? v.toString() : QString()});
            i = j;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && t.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < n && (t.at(j).isDigit() || t.at(j) == QLatin1Char('.')))
                ++j;
            actual.append({Clase::Numero, t.mid(i, j - i)});
            i = j;
        } else if (Es_inicio_nombre(c)) {
            qsizetype j = i;
            while (j < n && Es_parte_nombre(t.at(j)))
                ++j;
            actual.append({Clase::Nombre, t.mid(i, j - i).toLower()});
            i = j;
        } else {
            // Two-character symbols the reading cares about; any other character stands alone.
            const QString dos = t.mid(i, 2);
            if (dos == QLatin1String("=>") || dos == QLatin1String("::")) {
                actual.append({Clase::Simbolo, dos});
                i += 2;
            } else {
                actual.append({Clase::Simbolo, QString(c)});
                ++i;
            }
        }
    }
    return sentencias;
}

// A forward cursor over the pieces of one statement. It holds a reference to the list, so the list
// must outlive it, and actual() may be called only while fin() is false.
class Lector {
public:
    explicit Lector(const QList<Pieza>& p) : p_(p) {}

    bool fin() const { return i_ >= p_.size(); }
    void avanza() { ++i_; }
    const Pieza& actual() const { return p_.at(i_); }
    // The comparison is exact and names are stored in lower case, so the keyword asked for must be
    // in lower case too.
    bool es(const char* texto) const
    {
        return !fin() && (actual().clase == Clase::Nombre || actual().clase == Clase::Simbolo)
               && actual().texto == QLatin1String(texto);
    }
    // Consumes the piece only when it matches; otherwise the position stays, which lets callers
    // probe for optional parts.
    bool toma(const char* texto)
    {
        if (!es(texto))
            return false;
        ++i_;
        return true;
    }
    // A table or routine name, its schema dropped.
    QString nombre()
    {
        QString n;
        while (!fin() && actual().clase == Clase::Nombre) {
            // Each part after a dot replaces the one before: public.cliente gives cliente. An
            // alias is not taken, because no dot precedes it, and with no name at the cursor the
            // result is empty and nothing moves.
            n = actual().texto;
            ++i_;
            if (!toma("."))
                break;
        }
        return n;
    }
    // Moves to the next ",", ")" or stop word at this depth; True when the pieces passed were one
    // known value (a literal, a bound value or a signed number, possibly cast), then in *valor.
    bool valor(QString* valor, const QStringList& paradas = {})
    {
        // The cursor ends on the delimiter, which the caller must consume. It moves even when the
        // result is False, and then *valor is left untouched.
        const qsizetype inicio = i_;
        int profundidad = 0;
        for (; !fin(); ++i_) {
            const Pieza& a = actual();
            if (a.clase == Clase::Simbolo && a.texto == QLatin1String("("))
                ++profundidad;
            else if (a.clase == Clase::Simbolo && a.texto == QLatin1String(")")) {
                // A closing parenthesis at depth zero belongs to the caller's list, while commas
                // inside nested calls such as coalesce(a, 0) do not end the value.
                if (profundidad == 0)
                    break;
                --profundidad;
            } else if (profundidad == 0
                       && ((a.clase == Clase::Simbolo && a.texto == QLatin1String(","))
                           || (a.clase == Clase::Nombre && paradas.contains(a.texto))))
                break;
        }
        // A local end that can be pulled back without moving the cursor: in '2024-01-31'::date
        // three pieces are passed, but only the literal before the cast is judged.
        qsizetype fin = i_;
        // A trailing cast ("::date", "::numeric(12,4)") does not change the value given.
        for (qsizetype k = inicio; k < fin; ++k)
            if (p_.at(k).clase == Clase::Simbolo && p_.at(k).texto == QLatin1String("::")) {
                fin = k;
                break;
            }
        qsizetype k = inicio;
        QString signo;
        // A signed number comes as two pieces: for -5 the sign is set aside and one piece remains.
        // A plus sign is dropped.
        if (fin - k == 2 && p_.at(k).clase == Clase::Simbolo
            && (p_.at(k).texto == QLatin1String("-") || p_.at(k).texto == QLatin1String("+"))) {
            signo = p_.at(k).texto == QLatin1String("-") ? QStringLiteral("-") : QString();
            ++k;
        }
        // More than one piece is an expression, such as a + 1, and none is an empty place; neither
        // has a known value.
        if (fin - k != 1)
            return false;
        const Pieza& v = p_.at(k);
        if (v.clase == Clase::Texto || v.clase == Clase::Parametro || (v.clase == Clase::Numero)) {
            *valor = signo + v.texto;
            return true;
        }
        return false;
    }

private:
    const QList<Pieza>& p_;
    qsizetype i_ = 0;
};

void Lee_insert(Lector& l, Sentencia_analizada& s)
{
    if (!l.toma("into"))
        return;
    s.tabla = l.nombre();
    QStringList columnas;
    // The column list is optional. Without it no value can be paired with a column, and only the
    // table is reported.
    if (l.toma("(")) {
        while (!l.fin() && !l.toma(")")) {
            if (l.actual().clase == Clase::Nombre)
                columnas.append(l.actual().texto);
            QString nada;
            // Called only to move on to the next comma or closing parenthesis; its result is not
            // used.
            l.valor(&nada);
            l.toma(",");
        }
    }
    if (!l.toma("values"))
        return;
    while (l.toma("(")) {
        // n counts every position, known or not, so pairs stay aligned: for (a, b) VALUES (now(),
        // 5) the first is skipped and 5 still goes to b. Each further row adds its own pairs.
        for (qsizetype n = 0; !l.fin() && !l.toma(")"); ++n) {
            QString v;
            if (l.valor(&v) && n < columnas.size())
                s.valores.append({columnas.at(n), v});
            l.toma(",");
        }
        if (!l.toma(","))
            break;
    }
}

void Lee_update(Lector& l, Sentencia_analizada& s)
{
    s.tabla = l.nombre();
    if (!l.toma("set"))
        return;
    // Words that end the last assignment, since no comma or parenthesis closes a SET list.
    const QStringList paradas = {QStringLiteral("where"), QStringLiteral("from"), QStringLiteral("returning")};
    while (!l.fin() && l.actual().clase == Clase::Nombre && !paradas.contains(l.actual().texto)) {
        const QString columna = l.nombre();
        if (!l.toma("="))
            return;
        QString v;
        // An unknown value is skipped but the reading goes on: SET a = a + 1, b = 5 WHERE ...
        // records only b, then stops because "where" is not a comma.
        if (l.valor(&v, paradas))
            s.valores.append({columna, v});
        if (!l.toma(","))
            return;
    }
}

void Lee_call(Lector& l, Sentencia_analizada& s)
{
    s.rutina = l.nombre();
    // Dropping the four characters of the prefix leaves the table: abc_cliente gives cliente.
    if (s.rutina.startsWith(QLatin1String("abc_")))
        s.tabla = s.rutina.mid(4);
    if (!l.toma("("))
        return;
    while (!l.fin() && !l.toma(")")) {
        QString parametro;
        // A leading name is a parameter only if => follows it. Otherwise it was the start of a
        // positional argument, and the cleared name keeps that value out of the list.
        if (l.actual().clase == Clase::Nombre) {
            parametro = l.actual().texto;
            l.nombre();
            if (!l.toma("=>"))
                parametro.clear();
        }
        QString v;
        if (l.valor(&v) && !parametro.isEmpty()) {
            // The mode goes to its own field and not among the column values; a text that is not a
            // whole number leaves it at 0.
            if (parametro == QLatin1String("modo_abc"))
                s.modo = v.toInt();
            else
                s.valores.append({parametro, v});
        }
        l.toma(",");
    }
}

// The table after the first FROM outside parentheses.
void Lee_from(Lector& l, Sentencia_analizada& s)
{
    // Counting depth passes over the FROM of a subquery or of extract(year from d): SELECT (SELECT
    // max(x) FROM b) FROM a gives a.
    for (int profundidad = 0; !l.fin(); l.avanza()) {
        if (l.es("("))
            ++profundidad;
        else if (l.es(")"))
            --profundidad;
        else if (profundidad == 0 && l.es("from")) {
            l.avanza();
            s.tabla = l.nombre();
            return;
        }
    }
}

} // namespace

QList<Sentencia_analizada> Analiza_sentencias(const QString& texto, const QList<QVariant>& valores)
{
    QList<Sentencia_analizada> salida;
    for (const QList<Pieza>& piezas : Piezas(texto, valores)) {
        if (piezas.isEmpty())
            continue;
        Sentencia_analizada s;
        // Gathered before the command is looked at, so statements of any kind report their
        // literals. Numbers are left out, as are bound values without text.
        for (const Pieza& p : piezas)
            if (p.clase == Clase::Texto || (p.clase == Clase::Parametro && !p.texto.isEmpty()))
                s.literales.append(p.texto);
        Lector l(piezas);
        if (l.actual().clase == Clase::Nombre) {
            s.comando = l.actual().texto;
            // Used here just to step past the command word.
            l.nombre();
        }
        if (s.comando == QLatin1String("insert"))
            Lee_insert(l, s);
        else if (s.comando == QLatin1String("update"))
            Lee_update(l, s);
        else if (s.comando == QLatin1String("delete")) {
            if (l.toma("from"))
                s.tabla = l.nombre();
        } else if (s.comando == QLatin1String("call"))
            Lee_call(l, s);
        else if (s.comando == QLatin1String("select"))
            Lee_from(l, s);
        salida.append(s);
    }
    return salida;
}
