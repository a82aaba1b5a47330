#pragma once
// A document's header saved, and its lines deleted, inside the caller's transaction:
// - the header through CALL abc_<tabla>(modo_abc => <mode>, <column> => <value>, ...), every value
//   bound, held for the transaction's next statement or its COMMIT (Ejecuta_al_confirmar: a
//   refusal then still undoes the save); with `soloCambiado`, left out in Modificar when its values
//   are the ones of the last save that committed (a save reports how it ended through termina);
// - the stock ledger rows of the lines about to be written, locked in the engine's key order
//   (in_bloquea_existencias) before the first line's statement locks its own;
// - every line of the document deleted, or one line by its key.
// Names go into the statements as they are: one that is not a plain identifier sends nothing and
// fails. A failed statement has been reported by the executor.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class Guarda_cabecera {
public:
    using Valores = QList<QPair<QString, QVariant>>;
    struct Declaracion {
        QString tabla;              // the header's table, "IN_MOVIMIENTO_ENC"
        QString tablaLineas;        // "IN_MOVIMIENTO_DET"
        QString columnaNumero;      // "NUMERO_MOVIMIENTO"
        QStringList llaveLinea;     // the columns of a line's key after the document's
        bool soloCambiado = false;  // the header left out when unchanged since its last save
    };
    // A line's place in the stock ledger.
    struct Lugar {
        QString bodega, ubicacion, producto;
    };

    // `llave`: the document's key before its number, as columns and values.
    Guarda_cabecera(Declaracion declaracion, std::function<Valores()> llave);

    // A save begins: nothing left out yet.
    void inicia() { omitido_ = false; }
    // The header's values (the key and the number first) in the mode's call.
    bool guarda(int modo, const Valores& valores);
    // Whether the save under way (or the last one) left the header out.
    bool omitido() const { return omitido_; }
    // The save ended: what it sent is what the document holds when it committed, nothing otherwise.
    void termina(bool confirmado) { guardado_ = confirmado ? enviado_ : Valores(); }

    bool bloquea_existencias(const QList<Lugar>& lugares) const;
    bool borra_lineas(const QString& numero) const;
    // `llaveLinea`: the values of the line's key columns, in their order.
    bool borra_linea(const QString& numero, const QList<QVariant>& llaveLinea) const;

private:
    Declaracion d_;
    std::function<Valores()> llave_;
    Valores enviado_, guardado_;    // the values of the save under way and of the last one committed
    bool omitido_ = false;
};
