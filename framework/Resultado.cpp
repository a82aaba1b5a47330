/*
 * Owns a series of libpq results and reads fields from the current one at the current row. Callers
 * count columns from 1 while libpq counts from 0, so each access subtracts one. The readers go
 * through esNulo or their own range check, so a bad column or an absent result gives an empty
 * value instead of reaching libpq. Formatea_campo builds on these readers to turn a field into
 * display text according to its PostgreSQL type.
 */
#include "Resultado.h"

#include <QDate>

#include "Numeros.h"
#include "Tipos_columna.h"


Resultado::Resultado(std::vector<PGresult*> conjuntos)
    : conjuntos_(std::move(conjuntos))
{
}

Resultado::~Resultado()
{
    libera();
}

// The source must end up with no results, or both destructors would call PQclear on the same
// pointers. Its position returns to 0 as well.
Resultado::Resultado(Resultado&& otro) noexcept
    : conjuntos_(std::move(otro.conjuntos_))
    , indice_(otro.indice_)
    , fila_(otro.fila_)
{
    otro.conjuntos_.clear();
    otro.indice_ = 0;
    otro.fila_ = 0;
}

Resultado& Resultado::operator=(Resultado&& otro) noexcept
{
    if (this != &otro) {
        // The results held so far are freed first, since overwriting the vector would leak them;
        // the self-assignment test keeps this from freeing the very results about to be taken.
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
    for (PGresult* r : conjuntos_)
        PQclear(r);
    conjuntos_.clear();
    indice_ = 0;
    fila_ = 0;
}

PGresult* Resultado::actual() const
{
    return indice_ < conjuntos_.size() ? conjuntos_[indice_] : nullptr;
}

int Resultado::filas() const
{
    return actual() ? PQntuples(actual()) : 0;
}

int Resultado::columnas() const
{
    return actual() ? PQnfields(actual()) : 0;
}

bool Resultado::siguienteConjunto()
{
    // On the last set the position does not move, so that set stays readable after the false.
    if (indice_ + 1 >= conjuntos_.size())
        return false;
    ++indice_;
    fila_ = 0;
    return true;
}

// Also answers true when there is no result, the row is past the end or the column is out of
// range. The value readers rely on this, so column 0, which columnaDe gives for an unknown name,
// reads as empty.
bool Resultado::esNulo(int columna) const
{
    if (!actual() || fila_ >= filas() || columna < 1 || columna > columnas())
        return true;
    return PQgetisnull(actual(), fila_, columna - 1);
}

QString Resultado::texto(int columna) const
{
    if (esNulo(columna))
        return QString();
    return QString::fromUtf8(PQgetvalue(actual(), fila_, columna - 1));
}

QString Resultado::texto(const char* nombreColumna) const
{
    return texto(columnaDe(QString::fromUtf8(nombreColumna)));
}

QByteArray Resultado::binario(int columna) const
{
    if (esNulo(columna))
        return QByteArray();
    // Format 1 is binary: the bytes are taken as they are, with the explicit length because they
    // may contain zeros. Otherwise the value is bytea's text form and must be unescaped.
    if (PQfformat(actual(), columna - 1) == 1)
        return QByteArray(PQgetvalue(actual(), fila_, columna - 1), PQgetlength(actual(), fila_, columna - 1));
    size_t largo = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(actual(), fila_, columna - 1)), &largo);
    if (!bytes)
        return QByteArray();
    QByteArray salida(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(largo));
    // libpq allocated this buffer, so PQfreemem must release it, after the copy into salida.
    PQfreemem(bytes);
    return salida;
}

// Lowercases the name sought but not the result's own names, which PostgreSQL folds to lower case
// when unquoted. With duplicate names the first column wins.
int Resultado::columnaDe(const QString& nombre) const
{
    if (!actual())
        return 0;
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
    // PostgreSQL packs precision and scale into the modifier and adds 4. For numeric(10,2) it is
    // 10 * 65536 + 2 + 4 = 655366; taking off 4 and keeping the low 16 bits gives 2.
    return (mod - 4) & 0xffff;
}

namespace {

QString Fecha_texto(const QDate& fecha, const QString& patron)
{
    // Just the first letter of the pattern matters: D puts the day first, and anything else, an
    // empty pattern included, puts the month first.
    const bool diaPrimero = patron.toUpper().startsWith(QLatin1Char('D'));
    return fecha.toString(diaPrimero ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

} // namespace

QString Formatea_campo(const Resultado& rs, int columna, bool nuloEsHoy, const QString& patronFecha)
{
    const Oid tipo = rs.tipo(columna);
    const bool esFecha = tipos::Es_fecha(tipo);
    if (rs.esNulo(columna))
        return esFecha && nuloEsHoy ? Fecha_texto(QDate::currentDate(), patronFecha) : QString();
    const QString valor = rs.texto(columna);
    if (esFecha) {
        // The first ten characters drop the time of a timestamp: "2024-03-05 10:20:00" with a
        // DD/MM/YYYY pattern becomes "05/03/2024". A value that does not parse, such as
        // "infinity", is returned unchanged.
        const QDate fecha = QDate::fromString(valor.left(10), QStringLiteral("yyyy-MM-dd"));
        return fecha.isValid() ? Fecha_texto(fecha, patronFecha) : valor;
    }
    if (tipo == tipos::BOOL)
        return valor == QLatin1String("t") ? QStringLiteral("1") : QStringLiteral("0");
    if (tipo == tipos::NUMERIC) {
        const QString mascara = Mascara_por_escala(rs.escala(columna));
        if (!mascara.isEmpty())
            return Formato_numero(valor, mascara);
    }
    return valor;
}
