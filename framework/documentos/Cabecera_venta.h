#pragma once
// The sales document's header as stored: its read (with the lines and the rates of its currency in
// the same round trip when the lines' tab is shown), the lines' read, both through the kind's read
// routines, and its save through the header's procedure, which hands back the number it took. Every
// statement takes the document's key and number, its values bound.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

#include "Resultado.h"

class Cuadros_venta;
class Montos_venta;
struct Sentencia_ligada;

class Cabecera_venta {
public:
    struct Forma {
        Cuadros_venta& cuadros;
        Montos_venta& montos;
        // The header table, its save, the kind's read routine (the header from it, aliased E, the
        // lines from <rutina>_lineas, aliased M), the read's own columns and the joins after E, the
        // columns its table lacks (read as Null) and the lines' columns and the joins after M.
        QString encabezado, procedimiento, rutina, lectura, unionesLectura, lineas, unionesLineas;
        QStringList sinColumnas;
        // The customer's currency over the read's joins, read as the column MONEDA_CLIENTE.
        QString monedaCliente;
        QString columnaFecha, columnaEstado, columnaNumero;
        bool nitEnEncabezado = false;   // the billing data are the header's
        bool numeradoAntes = false;     // numbered before its header is saved: the save hands nothing back
        std::function<QList<QPair<QString, QVariant>>()> llave;   // the key before the number
        std::function<QString()> numero;
    };

    explicit Cabecera_venta(Forma forma) : f_(std::move(forma)) {}

    // " Where <alias>.CODIGO_EMPRESA = $n And ..." of the document's key and number, bound in `sentencia`.
    QString donde(Sentencia_ligada& sentencia, const QString& alias = QString()) const;
    // "<rutina>($n, ...)", the kind's read routine (rutina plus `sufijo`) called with the
    // document's key and number bound in `sentencia`; empty when its name is not plain.
    QString desde(Sentencia_ligada& sentencia, const QString& sufijo = QString()) const;
    // "<inicio>(name => $1, ...)" with the values bound, in their order.
    static Sentencia_ligada llamada(const QString& inicio, const QList<QPair<QString, QVariant>>& valores);
    // The header's columns the read gives first, in order (the date and the state first; the
    // customer's currency, MONEDA_CLIENTE, last). Made once: they follow the declaration only.
    const QStringList& columnas() const;
    // The header read into `rs` (on its row), the lines with it when `conLineas`;
    // False without a header or on a failure (shown).
    bool lee(Resultado& rs, bool conLineas);
    // The statements of lee with the lines for the document `numero`, written only (none when a
    // name is not plain).
    QList<Sentencia_ligada> lecturas(const QString& numero) const;
    // The lines read with the header (taken once), else read now; False when there are none.
    bool lee_lineas(Resultado& rs);
    void olvida_lineas() { lineas_.reset(); }
    // The header saved in the mode with its values (after the key and number); the number the
    // procedure hands back in `devuelto` (empty when it hands none). A document numbered before
    // its header has the call held for the save's next statement or its COMMIT.
    bool guarda(int modo, QList<QPair<QString, QVariant>> valores, QString& devuelto) const;

private:
    // The document's key with its number (or `numero`) last.
    QList<QPair<QString, QVariant>> llave_numero() const;
    QList<QPair<QString, QVariant>> llave_numero(const QString& numero) const;
    // desde for the document `numero`.
    QString desde_numero(Sentencia_ligada& sentencia, const QString& sufijo, const QString& numero) const;
    // The header's read statement, the key bound in `encabezado`; False when the routine's name is not plain.
    bool lectura_encabezado(Sentencia_ligada& encabezado, const QString& numero) const;
    // The lines' read statement, the key bound in `detalle`; False when the routine's name is not plain.
    bool lectura_lineas(Sentencia_ligada& detalle, const QString& numero) const;

    Forma f_;
    std::optional<Resultado> lineas_;
    // columnas() and the header read's text before its source ("Select <columns>, <read's own> From "),
    // both fixed by the declaration: made at their first use.
    mutable QStringList columnas_;
    mutable QString seleccion_;
};
