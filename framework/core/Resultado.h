#pragma once
// The rows of one batch: every result set it returned, read front to back. Owns its PGresults;
// comparte() hands out a second reader of the same rows (the record list keeps the raw values so).

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include <libpq-fe.h>

class Resultado {
public:
    Resultado() = default;
    explicit Resultado(std::vector<PGresult*> conjuntos);
    ~Resultado();
    Resultado(const Resultado&) = delete;
    Resultado& operator=(const Resultado&) = delete;
    Resultado(Resultado&& otro) noexcept;
    Resultado& operator=(Resultado&& otro) noexcept;
    // Another reader of the same result sets, standing on the same set, at its first row.
    Resultado comparte() const;

    // True once a query opened it (even with no rows).
    bool abierto() const { return actual() != nullptr; }
    int filas() const;
    int columnas() const;
    int fila() const { return fila_; }
    bool eof() const { return fila_ >= filas(); }
    void siguiente() { if (fila_ < filas()) ++fila_; }
    void primero() { fila_ = 0; }
    void ultimo() { fila_ = filas() > 0 ? filas() - 1 : 0; }
    void ir(int fila) { fila_ = fila < 0 ? 0 : (fila > filas() ? filas() : fila); }
    // Moves to the next result set of the batch (the next statement that returned rows).
    bool siguienteConjunto();
    int conjuntos() const { return static_cast<int>(conjuntos_.size()); }

    // Columns are numbered from 1, as the programs count them.
    bool esNulo(int columna) const;
    QString texto(int columna) const;             // the value as the server wrote it
    QString texto(const char* nombreColumna) const;
    QByteArray binario(int columna) const;        // a bytea column, unescaped
    int columnaDe(const QString& nombre) const;   // 0 when absent
    QString nombreColumna(int columna) const;
    Oid tipo(int columna) const;
    int modificador(int columna) const;           // typmod
    int escala(int columna) const;                // numeric scale, -1 when unknown

    PGresult* actual() const;

private:
    void libera();
    std::vector<std::shared_ptr<PGresult>> conjuntos_;
    size_t indice_ = 0;
    int fila_ = 0;
};

// True when a short-date pattern ("DD/MM/YYYY", "MM/DD/YYYY") puts the day first.
bool Dia_primero(const QString& patron);
// The pattern as a Qt date format: "dd/MM/yyyy" or "MM/dd/yyyy".
QString Formato_fecha(const QString& patron);

// Formats a column of the current row the way the programs show it (Valor_campo).
QString Formatea_campo(const Resultado& rs, int columna, bool nuloEsHoy, const QString& patronFecha);

// The same in two steps, for readers of many rows: how a column is shown depends only on its type,
// so it is decided once per column (Clase_campo) and applied to each row (Formatea_valor).
enum class ClaseCampo { Texto, Fecha, Logico, Dinero, Cantidad, Tasa };
ClaseCampo Clase_campo(const Resultado& rs, int columna);
QString Formatea_valor(ClaseCampo clase, const Resultado& rs, int columna, bool nuloEsHoy, const QString& patronFecha);
// The mask the reader applies to a numeric class (empty for the others).
QString Mascara_lectura(ClaseCampo clase);
