#pragma once
// A document read by its key, every value bound: its header (the template's columns, then the
// caller's) from its table or the kind's read routine; its lines into the grid, in their order,
// unmarked; and, after a save of lines alone, only the saved lines read again, each in its row,
// when the stored lines are the grid's rows in their order (else nothing changes). The columns are
// the declared ones as the form adjusted them; a name that is not a plain identifier reads nothing.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "Forma_documento.h"

class Grid;
class Resultado;
struct Sentencia_ligada;

class Lectura_documento : public QObject {
public:
    using Llave = QList<QPair<QString, QVariant>>;
    struct Ganchos {
        std::function<Llave()> llave;                      // the key before the number
        std::function<QString()> mostrado;                 // the number whose lines are shown
        std::function<void(int fila, int decimales)> prepara;   // a new row's own cells
        std::function<void()> vacia;                       // the grid without rows
        std::function<void()> bloquea;                     // the grid locked by the mode
    };

    Lectura_documento(const Forma_documento::Descripcion& descripcion, const QList<Forma_documento::Columna>& columnas,
                      Grid* grid, Ganchos ganchos, QObject* padre);

    // The header of `numero`: the date, the accounting date (the date again without one), the
    // remarks, the state, then `propias`; true with its row in `rs`.
    bool encabezado(const QString& numero, const QStringList& propias, Resultado& rs) const;
    // The shown document's lines into the emptied grid, locked.
    void lineas() const;
    // The rows `filas` (just saved) read again in place; false, nothing changed, when the stored
    // lines are not the grid's rows in their order.
    bool relee(const QList<int>& filas) const;
    // relee in two halves: the statement that reads the rows `filas` (false when it cannot be
    // written), and its rows put in place.
    bool lectura_guardadas(const QList<int>& filas, Sentencia_ligada& lectura) const;
    bool pon_guardadas(Resultado& rs, const QList<int>& filas) const;

private:
    // The read's expressions of the lines' columns (their grid columns into `columnas`), the
    // quantity decimals last; a row of such a read into the grid's row `fila`, unmarked.
    QStringList lecturas(QList<int>& columnas) const;
    void pon_linea(const Resultado& rs, int fila, const QList<int>& columnas) const;
    Llave llave_numero(const QString& numero) const;
    QStringList orden_por_llave() const;
    // lectura_guardadas' text for `lineas` saved lines, its values left to bind: the document's
    // key, then each line's.
    bool texto_guardadas(const QStringList& expresiones, const Llave& documento, qsizetype lineas, QString& texto) const;

    const Forma_documento::Descripcion& d_;
    const QList<Forma_documento::Columna>& columnas_;
    Grid* grid_;
    Ganchos g_;
    // The last text lectura_guardadas made and what it was made of.
    struct Texto_guardadas {
        QStringList forma;
        QString texto;
    };
    mutable Texto_guardadas guardadas_;
};
