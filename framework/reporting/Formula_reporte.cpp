/*
 * Reads the formula language in two passes: Lexico cuts the text into pieces closed by a Fin
 * piece, and Analizador walks them by recursive descent. For a selection formula the SQL text is
 * put together as the calls return, while bound values and named fields are appended to the
 * CondicionSQL the parser was given. For a field's value a single literal is read and no SQL is
 * written. The public methods run both passes in that order and pass on the first error; positions
 * in messages count from 1.
 */
#include "Formula_reporte.h"

#include <QRegularExpression>

namespace {

// Keywords have no class of their own: And, In, Date and the rest arrive as Palabra, and the
// parser decides by where they stand. Signo covers operators, brackets, the comma and the minus.
enum class Clase { Fin, Campo, Texto, Numero, Palabra, Signo };

struct Pieza {
    Clase clase = Clase::Fin;
    QString texto;   // field "TABLE.COLUMN", text without quotes, number, word, or the sign itself
    int posicion = 0;
};

// Splits a formula into pieces; the first error ends it.
class Lexico {
public:
    explicit Lexico(const QString& fuente) : fuente_(fuente) {}

    // On success the list ends with a Fin piece, which the parser needs in order to stop. After
    // False the list may hold the pieces read so far and must not be parsed.
    bool lee(QList<Pieza>& piezas, QString& error)
    {
        static const QRegularExpression campo(QStringLiteral("\\{\\s*([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\s*\\}"));
        static const QRegularExpression numero(QStringLiteral("(\\d+\\.?\\d*|\\.\\d+)"));
        static const QRegularExpression palabra(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        int i = 0;
        const int n = fuente_.size();
        while (i < n) {
            const QChar c = fuente_.at(i);
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Pieza p;
            p.posicion = i + 1;
            if (c == QLatin1Char('{')) {
                // The match is anchored at i: without that, a well-written field further on would
                // be accepted for a bad one here, and the advance by the matched length would be
                // wrong. Blanks inside the braces are dropped, so "{ t.a }" gives T.A.
                const auto m = campo.match(fuente_, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
                if (!m.hasMatch()) {
                    // The message quotes the field up to its closing brace, or the rest of the
                    // formula when there is none.
                    const int cierre = fuente_.indexOf(QLatin1Char('}'), i);
                    error = QStringLiteral("campo mal escrito: %1 (se espera {TABLA.COLUMNA})")
                                .arg(cierre < 0 ? fuente_.mid(i) : fuente_.mid(i, cierre - i + 1));
                    return false;
                }
                p.clase = Clase::Campo;
                p.texto = m.captured(1).toUpper() + QLatin1Char('.') + m.captured(2).toUpper();
                i += static_cast<int>(m.capturedLength());
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                int j = i + 1;
                QString texto;
                bool cerrado = false;
                while (j < n) {
                    if (fuente_.at(j) == c) {
                        // Two quotes of the opening kind in a row are one quote of the text:
                        // 'a''b' gives a'b. The other kind needs no doubling, as in "a'b".
                        if (j + 1 < n && fuente_.at(j + 1) == c) {
                            texto += c;
                            j += 2;
                            continue;
                        }
                        cerrado = true;
                        break;
                    }
                    texto += fuente_.at(j++);
                }
                if (!cerrado) {
                    error = QStringLiteral("texto sin cerrar en la posición %1").arg(p.posicion);
                    return false;
                }
                p.clase = Clase::Texto;
                p.texto = texto;
                i = j + 1;
            } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && fuente_.at(i + 1).isDigit())) {
                const auto m = numero.match(fuente_, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
                // A digit of another script is a digit to QChar but not to the pattern: without
                // this the reading would stand still on it.
                if (!m.hasMatch()) {
                    const QChar malo = c.isDigit() ? c : fuente_.at(i + 1);
                    error = QStringLiteral("carácter no admitido '%1' en la posición %2").arg(malo).arg(p.posicion);
                    return false;
                }
                p.clase = Clase::Numero;
                p.texto = m.captured(0);
                i += static_cast<int>(m.capturedLength());
                // Refuses "12abc" as a whole; otherwise it would go on as the number 12 and the
                // word abc, with a less clear error later.
                if (i < n && (fuente_.at(i).isLetter() || fuente_.at(i) == QLatin1Char('_'))) {
                    error = QStringLiteral("número mal escrito en la posición %1").arg(p.posicion);
                    return false;
                }
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                const auto m = palabra.match(fuente_, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
                if (!m.hasMatch()) {
                    error = QStringLiteral("carácter no admitido '%1' en la posición %2").arg(c).arg(p.posicion);
                    return false;
                }
                p.clase = Clase::Palabra;
                p.texto = m.captured(0);
                i += static_cast<int>(m.capturedLength());
            } else {
                // The two-character signs are tried first, or "<=" would be cut into "<" and "=".
                // The minus is a piece of its own, which the parser joins to the number after it.
                static const QStringList dobles = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
                const QString dos = fuente_.mid(i, 2);
                if (dobles.contains(dos)) {
                    p.texto = dos;
                    i += 2;
                } else if (QStringLiteral("=<>()[],-").contains(c)) {
                    p.texto = c;
                    ++i;
                } else {
                    error = QStringLiteral("carácter no admitido '%1' en la posición %2").arg(c).arg(p.posicion);
                    return false;
                }
                p.clase = Clase::Signo;
            }
            piezas << p;
        }
        Pieza fin;
        // One past the last character, so an error at the end of the formula has a position too.
        fin.posicion = n + 1;
        piezas << fin;
        return true;
    }

private:
    // Only a reference: the text must outlive the reader.
    const QString& fuente_;
};

// Keywords match in any case: "and", "And" and "AND" are the same.
bool Es_palabra(const Pieza& p, const char* palabra)
{
    return p.clase == Clase::Palabra && p.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

bool Es_signo(const Pieza& p, const char* signo)
{
    return p.clase == Clase::Signo && p.texto == QLatin1String(signo);
}

QString Describe(const Pieza& p)
{
    switch (p.clase) {
    case Clase::Fin: return QStringLiteral("el final");
    case Clase::Campo: return QLatin1Char('{') + p.texto + QLatin1Char('}');
    case Clase::Texto: return QLatin1Char('\'') + p.texto + QLatin1Char('\'');
    default: return QLatin1Char('\'') + p.texto + QLatin1Char('\'');
    }
}

// One side of a comparison: a field or a literal.
struct Operando {
    // When true only campo counts; otherwise only valor does.
    bool esCampo = false;
    QString campo;          // "TABLE.COLUMN"
    ValorReporte valor;
};

// Each reading method starts at the current piece and on success leaves the cursor on the first
// piece it did not use; on failure it returns False with error set. Precedence comes from the
// chain of calls: o asks y, y asks no, and no asks comparacion, so Or binds loosest and Not
// tightest.
class Analizador {
public:
    Analizador(const QList<Pieza>& piezas, int primero, CondicionSQL& salida)
        : piezas_(piezas), siguiente_(primero), salida_(salida) {}

    QString error;

    // Literal alone (formula field values).
    bool valorSolo(ValorReporte& valor)
    {
        // Nothing written is a valid value: valor stays as the caller gave it, which leeValor has
        // reset to Vacio.
        if (actual().clase == Clase::Fin)
            return true;
        if (!literal(valor))
            return false;
        return esperaFin();
    }

    bool condicion(QString& sql)
    {
        if (actual().clase == Clase::Fin) {
            sql = QStringLiteral("TRUE");
            return true;
        }
        // What is left after a full condition is an error, as the last 2 in "{T.A} = 1 2".
        return o(sql) && esperaFin();
    }

private:
    const Pieza& actual() const { return piezas_.at(pos_); }
    // Never moves beyond the Fin piece, so actual() stays valid however often this is called.
    void avanza() { if (pos_ + 1 < piezas_.size()) ++pos_; }

    // Always returns False, so callers can return its result directly. It describes the current
    // piece, so it must be called before moving past the offending one.
    bool falla(const QString& que)
    {
        error = QStringLiteral("%1 en la posición %2 (se encontró %3)").arg(que).arg(actual().posicion).arg(Describe(actual()));
        return false;
    }

    bool esperaFin()
    {
        return actual().clase == Clase::Fin || falla(QStringLiteral("sobra texto"));
    }

    // Each "(" and each Not is one more level of the reader's own recursion: a fixed limit keeps
    // a formula from exhausting the stack.
    static constexpr int NIVELES_MAXIMOS = 100;
    // Counts a level for as long as the object lives; the destructor takes it back on every
    // return, errors included. Only real nesting adds up: "(a) And (b)" never goes deeper than one
    // level.
    struct Nivel {
        explicit Nivel(int& n) : n_(++n) {}
        ~Nivel() { --n_; }
        int& n_;
    };
    bool demasiadosNiveles()
    {
        // The caller has already counted its own level, so level 100 passes and level 101 fails.
        // As falla returns False, its negation makes this True with the error set.
        return niveles_ > NIVELES_MAXIMOS
            && !falla(QStringLiteral("la fórmula anida más de %1 niveles de paréntesis o Not").arg(NIVELES_MAXIMOS));
    }

    // Repeated Or groups from the left: a Or b Or c becomes ((a OR b) OR c). The written
    // parentheses keep the grouping when the condition is put inside a larger one.
    bool o(QString& sql)
    {
        if (!y(sql))
            return false;
        while (Es_palabra(actual(), "Or")) {
            avanza();
            QString derecha;
            if (!y(derecha))
                return false;
            sql = QLatin1Char('(') + sql + QStringLiteral(" OR ") + derecha + QLatin1Char(')');
        }
        return true;
    }

    // Its operands are complete before o sees them, so a Or b And c becomes (a OR (b AND c)).
    bool y(QString& sql)
    {
        if (!no(sql))
            return false;
        while (Es_palabra(actual(), "And")) {
            avanza();
            QString derecha;
            if (!no(derecha))
                return false;
            sql = QLatin1Char('(') + sql + QStringLiteral(" AND ") + derecha + QLatin1Char(')');
        }
        return true;
    }

    // Not takes just the comparison or parenthesis after it: Not a And b becomes ((NOT a) AND b).
    // Calling itself allows Not Not a, each one counting as a level.
    bool no(QString& sql)
    {
        if (Es_palabra(actual(), "Not")) {
            avanza();
            const Nivel nivel(niveles_);
            if (demasiadosNiveles() || !no(sql))
                return false;
            sql = QStringLiteral("(NOT ") + sql + QLatin1Char(')');
            return true;
        }
        return comparacion(sql);
    }

    bool comparacion(QString& sql)
    {
        // A parenthesis here opens a sub-condition; a literal never starts with one.
        if (Es_signo(actual(), "(")) {
            avanza();
            const Nivel nivel(niveles_);
            if (demasiadosNiveles() || !o(sql))
                return false;
            if (!Es_signo(actual(), ")"))
                return falla(QStringLiteral("falta ')'"));
            avanza();
            return true;
        }
        Operando izquierdo;
        if (!operando(izquierdo))
            return false;
        // In is a word and not a sign, so it is looked for before the operators.
        if (Es_palabra(actual(), "In")) {
            avanza();
            return lista(izquierdo, sql);
        }
        static const QStringList operadores = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                               QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
        if (actual().clase != Clase::Signo || !operadores.contains(actual().texto))
            return falla(QStringLiteral("se esperaba un operador de comparación (=, <>, <, <=, >, >=, In)"));
        const QString operador = actual().texto;
        avanza();
        Operando derecho;
        if (!operando(derecho))
            return false;
        // In SQL a comparison with NULL by = or <> is never true, so a literal Null on either side
        // becomes a test: {T.A} <> Null gives ("t"."a" IS NOT NULL). Only one side is written, so
        // the Null opposite takes no placeholder. With the other operators Null goes on as an
        // ordinary value.
        const bool nuloDerecha = !derecho.esCampo && derecho.valor.tipo == ValorReporte::Tipo::Nulo;
        const bool nuloIzquierda = !izquierdo.esCampo && izquierdo.valor.tipo == ValorReporte::Tipo::Nulo;
        if ((nuloDerecha || nuloIzquierda) && (operador == QLatin1String("=") || operador == QLatin1String("<>"))) {
            const Operando& otro = nuloDerecha ? izquierdo : derecho;
            sql = QLatin1Char('(') + escribe(otro) + (operador == QLatin1String("=") ? QStringLiteral(" IS NULL)")
                                                                                     : QStringLiteral(" IS NOT NULL)"));
            return true;
        }
        // A value compared with a column takes the column's own type (its key index serves).
        sql = QLatin1Char('(') + escribe(izquierdo, derecho.esCampo) + QLatin1Char(' ') + operador + QLatin1Char(' ')
            + escribe(derecho, izquierdo.esCampo) + QLatin1Char(')');
        return true;
    }

    // The word In is already consumed. The list closes with the partner of the sign that opened
    // it, so "[1, 2)" fails. It needs at least one value, and a field, a trailing comma or an
    // empty list is refused by literal.
    bool lista(const Operando& izquierdo, QString& sql)
    {
        const bool corchete = Es_signo(actual(), "[");
        if (!corchete && !Es_signo(actual(), "("))
            return falla(QStringLiteral("se esperaba la lista de valores de In entre [ ]"));
        const char* cierre = corchete ? "]" : ")";
        avanza();
        QStringList elementos;
        while (true) {
            ValorReporte valor;
            if (!literal(valor))
                return false;
            elementos << escribe(valor);
            if (Es_signo(actual(), ",")) {
                avanza();
                continue;
            }
            if (!Es_signo(actual(), cierre))
                return falla(QStringLiteral("falta '%1' al final de la lista").arg(QLatin1String(cierre)));
            avanza();
            break;
        }
        // The left side is written after the elements, so a literal there takes the last number: 5
        // In [1, 2] from $1 gives ($3::numeric IN ($1::numeric, $2::numeric)).
        sql = QLatin1Char('(') + escribe(izquierdo) + QStringLiteral(" IN (") + elementos.join(QStringLiteral(", "))
            + QStringLiteral("))");
        return true;
    }

    bool operando(Operando& o)
    {
        if (actual().clase == Clase::Campo) {
            o.esCampo = true;
            o.campo = actual().texto;
            // The lexer's pattern lets through exactly one dot, so there are always two parts.
            // Names are already in upper case, so {t.a} and {T.A} are listed once, in order of
            // first appearance.
            const QStringList partes = o.campo.split(QLatin1Char('.'));
            const QPair<QString, QString> par(partes.at(0), partes.at(1));
            if (!salida_.campos.contains(par))
                salida_.campos << par;
            avanza();
            return true;
        }
        return literal(o.valor);
    }

    // A sign is a separate piece, so negative numbers are refused here; so are "3." and anything
    // beyond the range of int, such as 3000000000.
    bool entero(int& valor)
    {
        if (actual().clase != Clase::Numero || actual().texto.contains(QLatin1Char('.')))
            return falla(QStringLiteral("se esperaba un número entero"));
        bool ok = false;
        valor = actual().texto.toInt(&ok);
        if (!ok)
            return falla(QStringLiteral("número fuera de rango"));
        avanza();
        return true;
    }

    bool fecha(ValorReporte& valor, bool conHora)
    {
        // Kept because the checks on the number of parts and on the calendar come after the
        // closing parenthesis, when the current piece no longer points at the date.
        const int inicio = actual().posicion;
        avanza();
        if (!Es_signo(actual(), "("))
            return falla(QStringLiteral("se esperaba '('"));
        avanza();
        QList<int> partes;
        while (true) {
            int n = 0;
            if (!entero(n))
                return false;
            partes << n;
            if (Es_signo(actual(), ",")) {
                avanza();
                continue;
            }
            if (!Es_signo(actual(), ")"))
                return falla(QStringLiteral("falta ')'"));
            avanza();
            break;
        }
        if (partes.size() != 3 && !(conHora && partes.size() == 6)) {
            error = conHora ? QStringLiteral("DateTime lleva 3 o 6 números (año, mes, día[, hora, minuto, segundo]) en la posición %1").arg(inicio)
                            : QStringLiteral("Date lleva 3 números (año, mes, día) en la posición %1").arg(inicio);
            return false;
        }
        // The calendar is checked as well as the form: Date(2023,2,29) is refused. Without a time
        // the moment is midnight, so DateTime(2024,3,1) means 00:00:00 of that day.
        const QDate dia(partes[0], partes[1], partes[2]);
        const QTime hora = partes.size() == 6 ? QTime(partes[3], partes[4], partes[5]) : QTime(0, 0);
        if (!dia.isValid() || !hora.isValid()) {
            error = QStringLiteral("fecha u hora no válida en la posición %1").arg(inicio);
            return false;
        }
        valor.tipo = conHora ? ValorReporte::Tipo::FechaHora : ValorReporte::Tipo::Fecha;
        valor.momento = QDateTime(dia, hora);
        return true;
    }

    bool literal(ValorReporte& valor)
    {
        // p stays on the first piece when the cursor moves, so the number after a minus is read
        // through actual() and not through p.
        const Pieza& p = actual();
        if (p.clase == Clase::Texto) {
            valor.tipo = ValorReporte::Tipo::Texto;
            valor.texto = p.texto;
            avanza();
            return true;
        }
        if (Es_signo(p, "-") || p.clase == Clase::Numero) {
            QString signo;
            if (Es_signo(p, "-")) {
                signo = QStringLiteral("-");
                avanza();
                if (actual().clase != Clase::Numero)
                    return falla(QStringLiteral("se esperaba un número después de '-'"));
            }
            // The digits stay as text and never pass through a double, so none are lost. The form
            // is evened out: "-.5" becomes "-0.5", and "12." becomes "12", which then counts as a
            // whole number.
            QString numero = actual().texto;
            if (numero.startsWith(QLatin1Char('.')))
                numero.prepend(QLatin1Char('0'));
            if (numero.endsWith(QLatin1Char('.')))
                numero.chop(1);
            valor.tipo = ValorReporte::Tipo::Numero;
            valor.texto = signo + numero;
            avanza();
            return true;
        }
        if (Es_palabra(p, "Date"))
            return fecha(valor, false);
        if (Es_palabra(p, "DateTime"))
            return fecha(valor, true);
        if (Es_palabra(p, "True") || Es_palabra(p, "False")) {
            valor.tipo = ValorReporte::Tipo::Logico;
            valor.logico = Es_palabra(p, "True");
            avanza();
            return true;
        }
        if (Es_palabra(p, "Null")) {
            valor.tipo = ValorReporte::Tipo::Nulo;
            avanza();
            return true;
        }
        return falla(QStringLiteral("se esperaba un campo {TABLA.COLUMNA} o un valor"));
    }

    // Fields are validated by the lexer ([A-Za-z_][A-Za-z0-9_]*) and written quoted in the
    // server's folding of unquoted names; values are placeholders.
    QString escribe(const Operando& o, bool contraCampo = false)
    {
        if (!o.esCampo)
            return escribe(o.valor, contraCampo);
        // Quoting lets a column with a reserved word as its name work: {T.ORDER} is written
        // "t"."order".
        const QStringList partes = o.campo.toLower().split(QLatin1Char('.'));
        return QLatin1Char('"') + partes.at(0) + QStringLiteral("\".\"") + partes.at(1) + QLatin1Char('"');
    }

    // `contraCampo`: compared with a column, a whole number takes the column's type as text does
    // (a fraction stays numeric: no input error against an integer column).
    QString escribe(const ValorReporte& valor, bool contraCampo = false)
    {
        // The value is appended and the number taken in the same call, so placeholder $n matches
        // the value at index n - primero in whatever order the sides are written.
        salida_.valores << valor.parametro();
        QString marca = QLatin1Char('$') + QString::number(siguiente_++);
        switch (valor.tipo) {
        // Against a column, 5 is written $1 and 5.5 is written $1::numeric; a whole number of ten
        // digits or more also keeps the cast.
        case ValorReporte::Tipo::Numero: return contraCampo && valor.esEntero() ? marca : marca + QStringLiteral("::numeric");
        case ValorReporte::Tipo::Fecha: return marca + QStringLiteral("::date");
        case ValorReporte::Tipo::FechaHora: return marca + QStringLiteral("::timestamp");
        case ValorReporte::Tipo::Logico: return marca + QStringLiteral("::boolean");
        default: return marca;  // text and Null take the type of what they are compared with
        }
    }

    const QList<Pieza>& piezas_;
    int pos_ = 0;
    int niveles_ = 0;
    // Number of the next placeholder. It starts at the caller's primero, so a condition can follow
    // parameters the statement already has.
    int siguiente_;
    // The caller's object, filled during the reading; after a failure it may be half filled.
    CondicionSQL& salida_;
};

} // namespace

bool ValorReporte::esEntero() const
{
    // Nine digits reach 999,999,999, below the 32-bit limit of 2,147,483,647; with ten the limit
    // could be passed.
    static const QRegularExpression entero(QStringLiteral("^-?[0-9]{1,9}$"));
    return tipo == Tipo::Numero && entero.match(texto).hasMatch();
}

// Values travel as text, and the cast that escribe adds to the placeholder gives dates and
// booleans their type on the server. Vacio and Nulo both give the invalid QVariant.
QVariant ValorReporte::parametro() const
{
    switch (tipo) {
    case Tipo::Texto:
    case Tipo::Numero: return texto;
    case Tipo::Fecha: return momento.date().toString(Qt::ISODate);
    case Tipo::FechaHora: return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Tipo::Logico: return logico ? QStringLiteral("true") : QStringLiteral("false");
    default: return QVariant();
    }
}

bool Formula_reporte::leeValor(const QString& texto, ValorReporte& valor, QString& error)
{
    // Reset first, so that empty text returns True with Vacio and nothing of an earlier value
    // remains.
    valor = ValorReporte();
    QList<Pieza> piezas;
    if (!Lexico(texto).lee(piezas, error))
        return false;
    // The parser needs somewhere to write, but reading a literal alone adds nothing to it.
    CondicionSQL sinUso;
    Analizador analizador(piezas, 1, sinUso);
    if (!analizador.valorSolo(valor)) {
        error = analizador.error;
        return false;
    }
    return true;
}

bool Formula_reporte::leeAsignacion(const QString& entrada, QString& nombre, ValorReporte& valor, QString& error)
{
    // The name ends at the first "=", and everything after it is the value: _X='a=b' gives _X and
    // the text a=b. "_X=" is accepted with an empty value.
    static const QRegularExpression patron(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*="));
    const auto m = patron.match(entrada);
    if (!m.hasMatch()) {
        error = QStringLiteral("se esperaba NOMBRE=valor: %1").arg(entrada);
        return false;
    }
    nombre = m.captured(1);
    // Positions in the value's errors count from just after the "=", not from the start of the
    // entry; the name is put in front to tell which entry failed.
    if (!leeValor(entrada.mid(m.capturedEnd()), valor, error)) {
        error = nombre + QStringLiteral(": ") + error;
        return false;
    }
    return true;
}

// With primero 3, {T.A} = 'x' And Not {T.B} > 2 gives (("t"."a" = $3) AND (NOT ("t"."b" > $4))),
// the values x and 2, and the fields T.A and T.B.
bool Formula_reporte::traduceSeleccion(const QString& formula, int primero, CondicionSQL& condicion, QString& error)
{
    condicion = CondicionSQL();
    QList<Pieza> piezas;
    if (!Lexico(formula).lee(piezas, error))
        return false;
    Analizador analizador(piezas, primero, condicion);
    // The text is written through this argument while the parser fills the values and fields of
    // the same object; it does not touch texto by its own reference, so the two do not collide.
    if (!analizador.condicion(condicion.texto)) {
        error = analizador.error;
        // Drops the values and fields gathered before the error, so a failed formula leaves no
        // partial condition behind.
        condicion = CondicionSQL();
        return false;
    }
    return true;
}
