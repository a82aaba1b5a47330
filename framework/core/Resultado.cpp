/*
 * Reads the result sets of a batch through libpq and turns their cells into the text shown on
 * screen. A Resultado holds a current set and a current row; its cell readers take the row from
 * that state and a column counted from 1, shifted to libpq's 0. A missing set, a row past the end
 * or a column out of range reads as null or empty and never reaches libpq. For display,
 * Clase_campo picks a class from the column's type and scale, and Formatea_valor applies it to the
 * current row.
 */
#include "Resultado.h"

#include <QDate>

#include <cstring>

#include "Numeros.h"
#include "Tipos_columna.h"

// Takes over the pointers: PQclear runs when the last reader sharing a set lets it go, so the
// caller must not clear them.
Resultado::Resultado(std::vector<PGresult*> conjuntos)
{
    conjuntos_.reserve(conjuntos.size());
    for (PGresult* r : conjuntos)
        conjuntos_.emplace_back(r, PQclear);
}

// Copies the shared pointers, not the rows: the sets live until both readers are gone, and each
// reader moves on its own.
Resultado Resultado::comparte() const
{
    Resultado copia;
    copia.conjuntos_ = conjuntos_;
    copia.indice_ = indice_;
    return copia;
}

Resultado::~Resultado()
{
    libera();
}

Resultado::Resultado(Resultado&& otro) noexcept
    : conjuntos_(std::move(otro.conjuntos_))
    , indice_(otro.indice_)
    , fila_(otro.fila_)
{
    // Leaves the source as an unopened reader, with no position left over from the sets it gave
    // away.
    otro.conjuntos_.clear();
    otro.indice_ = 0;
    otro.fila_ = 0;
}

Resultado& Resultado::operator=(Resultado&& otro) noexcept
{
    // Without this test, assigning a reader to itself would release its sets before moving them.
    if (this != &otro) {
        libera();
        conjuntos_ = std::move(otro.conjuntos_);
        indice_ = otro.indice_;
        fila_ = otro.fila_;
        otro.conjuntos_.clear();
        otro.indice_ = 0;
        otro.fila_ = 0;
    }
    return *this;
}

void Resultado::libera()
{
    conjuntos_.clear();
    indice_ = 0;
    fila_ = 0;
}

PGresult* Resultado::actual() const
{
    return indice_ < conjuntos_.size() ? conjuntos_[indice_].get() : nullptr;
}

int Resultado::filas() const
{
    return actual() ? PQntuples(actual()) : 0;
}

int Resultado::columnas() const
{
    return actual() ? PQnfields(actual()) : 0;
}

// On the last set the position stays as it was, so its rows remain readable. Adding 1 to the
// index, instead of subtracting 1 from the size, keeps the unsigned comparison right when there
// are no sets.
bool Resultado::siguienteConjunto()
{
    if (indice_ + 1 >= conjuntos_.size())
        return false;
    ++indice_;
    fila_ = 0;
    return true;
}

bool Resultado::esNulo(int columna) const
{
    // The set is looked up once: a grid filled from hundreds of rows asks this of every cell.
    const PGresult* r = actual();
    // At eof() fila_ equals the row count, so a reader that has run past the last row sees nulls.
    if (!r || fila_ >= PQntuples(r) || columna < 1 || columna > PQnfields(r))
        return true;
    return PQgetisnull(r, fila_, columna - 1);
}

namespace {

// Whether no byte of the text has its high bit set, eight bytes at a time.
bool Solo_ascii(const char* texto, int largo)
{
    int i = 0;
    for (; i + 8 <= largo; i += 8) {
        quint64 ocho;
        // Copied because the text need not be aligned for a quint64. With 19 bytes this loop tests
        // 0 to 15 and the next one 16 to 18.
        std::memcpy(&ocho, texto + i, 8);
        if (ocho & Q_UINT64_C(0x8080808080808080))
            return false;
    }
    for (; i < largo; ++i)
        if (static_cast<unsigned char>(texto[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

QString Resultado::texto(int columna) const
{
    // Asked of every cell a grid is filled with: the set is looked up once, the value's length is
    // libpq's, and a value all in ASCII (codes, numbers, dates) is widened as Latin-1, the same
    // characters without the UTF-8 decoder.
    const PGresult* r = actual();
    if (!r || fila_ >= PQntuples(r) || columna < 1 || columna > PQnfields(r) || PQgetisnull(r, fila_, columna - 1))
        return QString();
    const char* valor = PQgetvalue(r, fila_, columna - 1);
    // A binary value (never asked for as text) reads up to its first NUL, as a C string.
    if (PQfformat(r, columna - 1) != 0)
        return QString::fromUtf8(valor);
    const int largo = PQgetlength(r, fila_, columna - 1);
    return Solo_ascii(valor, largo) ? QString::fromLatin1(valor, largo) : QString::fromUtf8(valor, largo);
}

// An absent name gives column 0, which reads as an empty text, just like a null value.
QString Resultado::texto(const char* nombreColumna) const
{
    return texto(columnaDe(QString::fromUtf8(nombreColumna)));
}

QByteArray Resultado::binario(int columna) const
{
    if (esNulo(columna))
        return QByteArray();
    // A column in binary format already holds the raw bytes, taken by length since they may
    // include NULs; in text format they come escaped and are decoded below.
    if (PQfformat(actual(), columna - 1) == 1)
        return QByteArray(PQgetvalue(actual(), fila_, columna - 1), PQgetlength(actual(), fila_, columna - 1));
    size_t largo = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(actual(), fila_, columna - 1)), &largo);
    if (!bytes)
        return QByteArray();
    QByteArray salida(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(largo));
    // The buffer is libpq's own allocation and needs its own release, once the bytes are copied.
    PQfreemem(bytes);
    return salida;
}

int Resultado::columnaDe(const QString& nombre) const
{
    if (!actual())
        return 0;
    // Only the name sought is lowered, which suits PostgreSQL's folding of unquoted names; a
    // column whose name keeps capitals is not found. Among duplicates the first wins.
    const QString buscado = nombre.toLower();
    for (int i = 0; i < columnas(); ++i)
        if (QString::fromUtf8(PQfname(actual(), i)) == buscado)
            return i + 1;
    return 0;
}

QString Resultado::nombreColumna(int columna) const
{
    if (!actual() || columna < 1 || columna > columnas())
        return QString();
    return QString::fromUtf8(PQfname(actual(), columna - 1));
}

Oid Resultado::tipo(int columna) const
{
    return actual() && columna >= 1 && columna <= columnas() ? PQftype(actual(), columna - 1) : 0;
}

int Resultado::modificador(int columna) const
{
    return actual() && columna >= 1 && columna <= columnas() ? PQfmod(actual(), columna - 1) : -1;
}

int Resultado::escala(int columna) const
{
    const int mod = modificador(columna);
    if (tipo(columna) != tipos::NUMERIC || mod < 4)
        return -1;
    // The typmod packs precision and scale plus 4: numeric(18,4) gives 18 * 65536 + 4 + 4 =
    // 1179656, and taking 4 away leaves 4 in the low 16 bits.
    return (mod - 4) & 0xffff;
}

// The first character that is not a space decides; an empty pattern counts as month first.
bool Dia_primero(const QString& patron)
{
    // No copy: every date cell of a long list asks.
    for (const QChar c : patron) {
        if (!c.isSpace())
            return c.toUpper() == QLatin1Char('D');
    }
    return false;
}

QString Formato_fecha(const QString& patron)
{
    return Dia_primero(patron) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy");
}

namespace {

// Written by hand: a list of many thousand rows formats every date cell through here.
void Dos_digitos(QChar* destino, int valor)
{
    destino[0] = QLatin1Char(char('0' + valor / 10));
    destino[1] = QLatin1Char(char('0' + valor % 10));
}

QString Fecha_texto(int anio, int mes, int dia, const QString& patron)
{
    const bool diaPrimero = Dia_primero(patron);
    if (anio < 1 || anio > 9999)
        return QDate(anio, mes, dia).toString(Formato_fecha(patron));
    // Starts as ten slashes; digits written at 0, 3, 6 and 8 leave those at 2 and 5. The 7th of
    // March 2024, day first, gives "07/03/2024".
    QString texto(10, QLatin1Char('/'));
    QChar* c = texto.data();
    Dos_digitos(c, diaPrimero ? dia : mes);
    Dos_digitos(c + 3, diaPrimero ? mes : dia);
    Dos_digitos(c + 6, anio / 100);
    Dos_digitos(c + 8, anio % 100);
    return texto;
}

QString Fecha_texto(const QDate& fecha, const QString& patron)
{
    int anio = 0, mes = 0, dia = 0;
    fecha.getDate(&anio, &mes, &dia);
    return Fecha_texto(anio, mes, dia, patron);
}

// "YYYY-MM-DD" at the start of the server's ISO text, when it is a valid date.
bool Fecha_iso(const char* valor, int largo, int& anio, int& mes, int& dia)
{
    // The length is tested before the fixed positions are read. A timestamp passes and its time is
    // ignored; "infinity" or a five-digit year fails.
    if (largo < 10 || valor[4] != '-' || valor[7] != '-')
        return false;
    auto numero = [valor](int desde, int cifras, bool& ok) {
        int n = 0;
        for (int i = desde; i < desde + cifras; ++i) {
            if (valor[i] < '0' || valor[i] > '9')
                ok = false;
            n = n * 10 + (valor[i] - '0');
        }
        return n;
    };
    bool ok = true;
    anio = numero(0, 4, ok);
    mes = numero(5, 2, ok);
    dia = numero(8, 2, ok);
    return ok && QDate::isValid(anio, mes, dia);
}

// The reader's own mask of each numeric class.
QString Mascara_clase(ClaseCampo clase)
{
    switch (clase) {
    case ClaseCampo::Dinero: return MASCARA_DINERO;
    case ClaseCampo::Cantidad: return MASCARA_CANTIDAD;
    case ClaseCampo::Tasa: return MASCARA_TASA;
    default: return QString();
    }
}

} // namespace

ClaseCampo Clase_campo(const Resultado& rs, int columna)
{
    const Oid tipo = rs.tipo(columna);
    if (tipos::Es_fecha(tipo))
        return ClaseCampo::Fecha;
    if (tipo == tipos::BOOL)
        return ClaseCampo::Logico;
    if (tipo == tipos::NUMERIC) {
        // Without a declared scale, or with another one such as 2, the number stays Texto and is
        // shown as the server wrote it.
        switch (rs.escala(columna)) {
        case 4: return ClaseCampo::Dinero;
        case 3: return ClaseCampo::Cantidad;
        case 7: return ClaseCampo::Tasa;
        default: break;
        }
    }
    return ClaseCampo::Texto;
}

QString Formatea_valor(ClaseCampo clase, const Resultado& rs, int columna, bool nuloEsHoy, const QString& patronFecha)
{
    PGresult* r = rs.actual();
    const bool nulo = !r || rs.fila() >= rs.filas() || columna < 1 || columna > rs.columnas()
        || PQgetisnull(r, rs.fila(), columna - 1);
    // A missing row or column counts as null too, so a date class with nuloEsHoy gives today there
    // as well.
    if (nulo)
        return clase == ClaseCampo::Fecha && nuloEsHoy ? Fecha_texto(QDate::currentDate(), patronFecha) : QString();
    const char* crudo = PQgetvalue(r, rs.fila(), columna - 1);
    const int largo = PQgetlength(r, rs.fila(), columna - 1);
    int anio = 0, mes = 0, dia = 0;
    // A date that Fecha_iso refuses goes on to the default case and is shown unchanged.
    if (clase == ClaseCampo::Fecha && Fecha_iso(crudo, largo, anio, mes, dia))
        return Fecha_texto(anio, mes, dia, patronFecha);
    const QString valor = QString::fromUtf8(crudo, largo);
    switch (clase) {
    case ClaseCampo::Logico:
        return valor == QLatin1String("t") ? QStringLiteral("1") : QStringLiteral("0");
    case ClaseCampo::Dinero:
    case ClaseCampo::Cantidad:
    case ClaseCampo::Tasa:
        return Formato_numero(valor, Mascara_clase(clase));
    default:
        return valor;
    }
}

QString Mascara_lectura(ClaseCampo clase)
{
    return Mascara_clase(clase);
}

QString Formatea_campo(const Resultado& rs, int columna, bool nuloEsHoy, const QString& patronFecha)
{
    return Formatea_valor(Clase_campo(rs, columna), rs, columna, nuloEsHoy, patronFecha);
}
