#pragma once
// The arithmetic of distributing an authorised income into transfers: the income's lines (rows,
// each with what it makes available), one column per destination warehouse with its percentage,
// the quantity proposed to each destination, what is left pending, the transfers the distribution
// makes and the statements that save them. No window and no database: tmpDIVISION_IC shows it and
// sends the statements.
#include <QList>
#include <QString>
#include <QVariant>

class Distribucion_traslados {
public:
    struct Fila {
        QString producto;
        QString descripcion;
        QString bodega;      // the income line's warehouse: the transfer's origin
        QString ubicacion;   // its location: the line's origin location
        QString unidad;
        double disponible = 0;
    };
    struct Destino {
        QString bodega;
        int porcentaje = 0;
        QList<qint64> cantidades;   // one per row
    };
    // A transfer to make: one per origin warehouse and destination, lines in row order.
    struct Linea {
        QString ubicacion;
        QString producto;
        QString unidad;
        qint64 cantidad = 0;
    };
    struct Traslado {
        QString origen;
        QString destino;
        QList<Linea> lineas;
    };
    enum class Color { Normal, Azul, Rojo };
    // One statement of the save. `numera` >= 0: it answers the number of that transfer (its place
    // in the list); "{n<i>}" in a later statement stands for the number transfer i took.
    struct Sentencia {
        QString sql;
        int numera = -1;
    };
    // The statements that save `traslados` (each with the destination location its lines take,
    // or none, dated `fecha`, with the accounting date `contable` or none) in the order every
    // document save takes its locks: the numbers, origins in key order; the ledger rows of every
    // line at once; then each transfer's header and lines.
    static QList<Sentencia> Guardado(const QString& empresa, const QList<Traslado>& traslados, const QList<QVariant>& ubicas,
                                     const QString& fecha, const QVariant& contable);
    // A statement with the numbers taken put in.
    static QString Con_numeros(QString sql, const QStringList& numeros);

    // The proposed quantity: disponible × porcentaje / 100 rounded half away from zero.
    static qint64 Propuesto(double disponible, int porcentaje);

    const QList<Fila>& filas() const { return filas_; }
    const QList<Destino>& destinos() const { return destinos_; }
    // A row at `posicion` (the end when out of range); each destination proposes its share of it.
    void Agrega_fila(const Fila& fila, int posicion = -1);
    // What a row makes available, typed after it was added: each destination proposes its share
    // of it again.
    void Pon_disponible(int fila, double disponible);
    // The destination's column, -1 when none.
    int Destino_de(const QString& bodega) const;
    // Adds the destination's column (last) or replaces its percentage; either way the column is
    // proposed again from the rows' "Disponible" (quantities typed in it are dropped). Its index.
    int Pon_destino(const QString& bodega, int porcentaje);
    // A quantity typed into a destination's cell (never below 0).
    void Pon_cantidad(int fila, int destino, qint64 cantidad);
    // What the row leaves undistributed: round(disponible − every destination's quantity).
    qint64 Pendiente(int fila) const;
    Color Color_pendiente(int fila) const;
    // Whether some row leaves something pending (or gives more than it has).
    bool Incompleta() const;
    // The header text of a destination's column: "Bod: <code padded to 5> - <pct>%".
    QString Titulo(int destino) const;
    // The transfers the distribution makes: per destination (left to right), per origin warehouse
    // (in the order of the rows), the rows with a quantity above 0.
    QList<Traslado> Traslados() const;

private:
    QList<Fila> filas_;
    QList<Destino> destinos_;
};
