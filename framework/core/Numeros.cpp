/*
 * Does decimal arithmetic on text, digit by digit, so amounts suffer no binary rounding and may be
 * longer than a machine number. Es_numero decides what counts as a number. Rounding, truncation,
 * comparison and addition then split the text into sign, integer and decimal digits, and Escribe
 * joins results again. Formato_numero does its own splitting and rounding in a single buffer. Text
 * that is no number is returned unchanged by rounding, truncation and formatting, compared as
 * plain text, and ignored in a sum.
 */
#include "Numeros.h"

#include <QVarLengthArray>


namespace {

struct Partes {
    bool negativo = false;
    QString entera;   // digits, no leading zeros (may be empty for 0)
    QString decimal;  // digits after the point
};

// Needs a fresh Partes, because the sign is only ever set, not cleared. "-007.50" gives negative,
// "7" and "50"; "0.5" gives an empty integer part and "5".
bool Separa(const QString& texto, Partes& p)
{
    QString t = texto.trimmed();
    if (!Es_numero(t))
        return false;
    if (t.startsWith(QLatin1Char('-'))) {
        p.negativo = true;
        t.remove(0, 1);
    }
    const int punto = t.indexOf(QLatin1Char('.'));
    p.entera = punto < 0 ? t : t.left(punto);
    p.decimal = punto < 0 ? QString() : t.mid(punto + 1);
    while (p.entera.size() > 1 && p.entera.startsWith(QLatin1Char('0')))
        p.entera.remove(0, 1);
    // Zero is kept as an empty integer part, so that the number of integer digits can stand for
    // magnitude in Compara_decimal.
    if (p.entera == QLatin1String("0"))
        p.entera.clear();
    return true;
}

// Adds one unit to the last digit of a digit string; returns the carry-out.
bool Incrementa(QString& digitos)
{
    // "199" becomes "200" without carry; "99" becomes "00" with carry. An empty string also
    // reports a carry, which lets 0.5 round to 1 at no decimals.
    for (int i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] == QLatin1Char('9')) {
            digitos[i] = QLatin1Char('0');
        } else {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

// Rounds half away from zero, since the sign plays no part; n must not be negative. With n = 2,
// "9.996" joins as "999", carries to "1000" and splits into "10" and "00".
void RedondeaPartes(Partes& p, int n)
{
    if (p.decimal.size() <= n) {
        p.decimal = p.decimal.leftJustified(n, QLatin1Char('0'));
        return;
    }
    const bool sube = p.decimal.at(n) >= QLatin1Char('5');
    QString digitos = p.entera + p.decimal.left(n);
    if (sube && Incrementa(digitos))
        digitos.prepend(QLatin1Char('1'));
    // Split from the right, because a carry may have lengthened the integer part.
    p.entera = digitos.left(digitos.size() - n);
    p.decimal = digitos.right(n);
    while (p.entera.startsWith(QLatin1Char('0')))
        p.entera.remove(0, 1);
}

// An empty string counts as all zeros, which EsCero needs for the empty integer part of zero.
bool SoloCeros(const QString& digitos)
{
    for (const QChar c : digitos)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

bool EsCero(const Partes& p)
{
    return SoloCeros(p.entera) && SoloCeros(p.decimal);
}

QString Agrupa(const QString& entera)
{
    QString salida;
    const int n = entera.size();
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0)
            salida += QLatin1Char(',');
        salida += entera.at(i);
    }
    return salida;
}

QString Escribe(const Partes& p, int minimoEnteros, bool miles)
{
    QString entera = p.entera;
    // Padding comes before grouping so that added zeros are grouped too; a minimum of 1 turns the
    // empty integer part into "0".
    if (entera.size() < minimoEnteros)
        entera = entera.rightJustified(minimoEnteros, QLatin1Char('0'));
    if (miles)
        entera = Agrupa(entera);
    // The sign is dropped when no digit other than zero remains, so -0.001 rounded to two decimals
    // reads "0.00".
    QString salida = (p.negativo && !EsCero(p)) ? QStringLiteral("-") : QString();
    salida += entera;
    if (!p.decimal.isEmpty())
        salida += QLatin1Char('.') + p.decimal;
    return salida;
}

} // namespace

bool Es_numero(const QString& texto)
{
    // "-?(digits[.digits] | .digits)", read by hand: lists format every numeric cell through here.
    // Only 0-9: digits of other scripts are no number to the server nor to the arithmetic below.
    const auto esDigito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const QStringView t = QStringView(texto).trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    if (i < n && t[i] == QLatin1Char('-'))
        ++i;
    qsizetype antes = 0, despues = 0;
    while (i < n && esDigito(t[i])) {
        ++i;
        ++antes;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && esDigito(t[i])) {
            ++i;
            ++despues;
        }
    }
    // At least one digit is required on either side of the point: "5." and ".5" pass, while "",
    // "-", ".", "+5" and "1,234" do not.
    return i == n && (antes > 0 || despues > 0);
}

QString Redondea_decimal(const QString& numero, int decimales)
{
    Partes p;
    if (!Separa(numero, p))
        return numero;
    RedondeaPartes(p, decimales);
    return Escribe(p, 1, false);
}

QString Trunca_decimal(const QString& numero, int decimales)
{
    Partes p;
    if (!Separa(numero, p))
        return numero;
    // The extra digits are cut whatever the sign, so the value moves towards zero: "-1.999" to two
    // decimals gives "-1.99".
    p.decimal = p.decimal.left(decimales).leftJustified(decimales, QLatin1Char('0'));
    return Escribe(p, 1, false);
}

// The mask sets the shape: characters after its point give the decimals, zeros before it the
// minimum integer digits, and a comma before it turns grouping on. With "#,##0.00", "-1234.565"
// becomes the digits 123456, rounds to 123457 and is written "-1,234.57". With "#.00", "0.5" gives
// ".50".
QString Formato_numero(const QString& numero, const QString& mascara)
{
    // One pass into one buffer: list fills format every numeric cell through here.
    const QStringView t = QStringView(numero).trimmed();
    if (!Es_numero(numero))
        return numero;
    qsizetype puntoMascara = mascara.indexOf(QLatin1Char('.'));
    const QStringView mEntera = puntoMascara < 0 ? QStringView(mascara) : QStringView(mascara).left(puntoMascara);
    const qsizetype decimales = puntoMascara < 0 ? 0 : mascara.size() - puntoMascara - 1;
    const qsizetype minimoEnteros = mEntera.count(QLatin1Char('0'));
    const bool miles = mEntera.contains(QLatin1Char(','));

    const bool negativo = t.startsWith(QLatin1Char('-'));
    const QStringView sinSigno = negativo ? t.mid(1) : t;
    const qsizetype punto = sinSigno.indexOf(QLatin1Char('.'));
    QStringView entera = punto < 0 ? sinSigno : sinSigno.left(punto);
    const QStringView decimal = punto < 0 ? QStringView() : sinSigno.mid(punto + 1);
    while (!entera.isEmpty() && entera.front() == QLatin1Char('0'))
        entera = entera.mid(1);

    // The integer digits and the kept decimals, rounded half away from zero.
    QVarLengthArray<QChar, 64> digitos;
    digitos.append(entera.data(), entera.size());
    for (qsizetype i = 0; i < decimales; ++i)
        digitos.append(i < decimal.size() ? decimal[i] : QLatin1Char('0'));
    if (decimal.size() > decimales && decimal[decimales] >= QLatin1Char('5')) {
        qsizetype i = digitos.size() - 1;
        for (; i >= 0; --i) {
            if (digitos[i] == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
            } else {
                digitos[i] = QChar(digitos[i].unicode() + 1);
                break;
            }
        }
        // The carry ran past the first digit, or there were no digits at all, as with "0.7" and
        // mask "0", which gives "1".
        if (i < 0)
            digitos.insert(digitos.begin(), QLatin1Char('1'));
    }
    // Counted after rounding, because the inserted 1 adds an integer digit.
    qsizetype enteros = digitos.size() - decimales;
    qsizetype inicio = 0;
    while (inicio < enteros && digitos[inicio] == QLatin1Char('0'))
        ++inicio;
    enteros -= inicio;
    bool cero = true;
    for (qsizetype i = inicio; i < digitos.size() && cero; ++i)
        cero = digitos[i] == QLatin1Char('0');

    const qsizetype relleno = qMax<qsizetype>(minimoEnteros - enteros, 0);
    const qsizetype totalEnteros = enteros + relleno;
    QString salida;
    salida.reserve(totalEnteros + totalEnteros / 3 + decimales + 2);
    if (negativo && !cero)
        salida += QLatin1Char('-');
    for (qsizetype i = 0; i < totalEnteros; ++i) {
        if (miles && i > 0 && (totalEnteros - i) % 3 == 0)
            salida += QLatin1Char(',');
        // Padding zeros come first, then the stored digits: for 7 with mask "000", relleno is 2
        // and the third turn reads the 7.
        salida += i < relleno ? QLatin1Char('0') : digitos[inicio + i - relleno];
    }
    if (decimales > 0) {
        salida += QLatin1Char('.');
        salida.append(digitos.constData() + digitos.size() - decimales, decimales);
    }
    return salida;
}

int Compara_decimal(const QString& a, const QString& b)
{
    Partes x, y;
    if (!Separa(a, x) || !Separa(b, y))
        return QString::compare(a, b);
    // A negative zero counts as zero, so "-0" and "0.00" compare equal.
    const bool xn = x.negativo && !EsCero(x);
    const bool yn = y.negativo && !EsCero(y);
    if (xn != yn)
        return xn ? -1 : 1;
    const int n = std::max(x.decimal.size(), y.decimal.size());
    // Equal lengths make text order match numeric order, and "1.5" equals "1.50".
    QString dx = x.decimal.leftJustified(n, QLatin1Char('0'));
    QString dy = y.decimal.leftJustified(n, QLatin1Char('0'));
    int r;
    // With no leading zeros, more integer digits means a larger magnitude, so "10" beats "9",
    // which text order would reverse.
    if (x.entera.size() != y.entera.size())
        r = x.entera.size() < y.entera.size() ? -1 : 1;
    else
        r = QString::compare(x.entera + dx, y.entera + dy);
    r = r < 0 ? -1 : r > 0 ? 1 : 0;
    // Here both signs agree; between two negatives the larger magnitude is the smaller number.
    return xn ? -r : r;
}

namespace {

// |a| - |b| for digit strings of equal length with |a| >= |b|.
QString Resta_digitos(const QString& a, const QString& b)
{
    QString salida(a.size(), QLatin1Char('0'));
    int presta = 0;
    for (int i = a.size() - 1; i >= 0; --i) {
        int d = a.at(i).digitValue() - b.at(i).digitValue() - presta;
        presta = d < 0 ? 1 : 0;
        // presta already holds this column's borrow, so a negative d gains ten: "100" less "001"
        // gives "099".
        salida[i] = QChar(QLatin1Char('0' + (d + 10 * presta)));
    }
    return salida;
}

QString Suma_digitos(const QString& a, const QString& b)
{
    QString salida(a.size(), QLatin1Char('0'));
    int lleva = 0;
    for (int i = a.size() - 1; i >= 0; --i) {
        const int d = a.at(i).digitValue() + b.at(i).digitValue() + lleva;
        lleva = d / 10;
        salida[i] = QChar(QLatin1Char('0' + d % 10));
    }
    // A last carry makes the result one digit longer: "95" and "07" give "102".
    return lleva ? QStringLiteral("1") + salida : salida;
}

} // namespace

QString Suma_decimal(const QString& a, const QString& b)
{
    Partes x, y;
    const bool hayX = Separa(a, x), hayY = Separa(b, y);
    // A lone valid operand is returned trimmed but otherwise as written, without normalising its
    // zeros; with none the sum is "0".
    if (!hayX || !hayY)
        return hayX ? a.trimmed() : hayY ? b.trimmed() : QStringLiteral("0");
    const int decimales = std::max(x.decimal.size(), y.decimal.size());
    const int enteros = std::max(x.entera.size(), y.entera.size());
    // Both operands are padded to the same integer and decimal widths, so the point can be left
    // out: "12.5" and "3.75" become "1250" and "0375", whose sum 1625 is read back as 16.25.
    const QString dx = x.entera.rightJustified(enteros, QLatin1Char('0')) + x.decimal.leftJustified(decimales, QLatin1Char('0'));
    const QString dy = y.entera.rightJustified(enteros, QLatin1Char('0')) + y.decimal.leftJustified(decimales, QLatin1Char('0'));
    Partes r;
    QString digitos;
    if (x.negativo == y.negativo) {
        digitos = Suma_digitos(dx, dy);
        r.negativo = x.negativo;
    } else if (dx >= dy) {
        digitos = Resta_digitos(dx, dy);
        r.negativo = x.negativo;
    } else {
        digitos = Resta_digitos(dy, dx);
        r.negativo = y.negativo;
    }
    r.entera = digitos.left(digitos.size() - decimales);
    r.decimal = digitos.right(decimales);
    while (r.entera.startsWith(QLatin1Char('0')))
        r.entera.remove(0, 1);
    return Escribe(r, 1, false);
}
