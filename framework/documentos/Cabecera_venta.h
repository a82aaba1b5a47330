#pragma once
// The sales document's header as stored: its read (with the lines and the rates of its currency in
// the same round trip when the lines' tab is shown), the lines' read, and its save through the
// header's procedure, which hands back the number it took. Every statement is conditioned on the
// document's key and number, its values bound.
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
        // The header table, its save, its read's own columns and FROM (the header aliased E), the
        // columns its table lacks (read as Null) and the lines' read (aliased M).
        QString encabezado, procedimiento, lectura, lineas;
        QStringList sinColumnas;
        QString columnaFecha, columnaEstado, columnaNumero;
        bool nitEnEncabezado = false;   // the billing data are the header's
        bool numeradoAntes = false;     // numbered before its header is saved: the save hands nothing back
        std::function<QList<QPair<QString, QVariant>>()> llave;   // the key before the number
        std::function<QString()> numero;
    };

    explicit Cabecera_venta(Forma forma) : f_(std::move(forma)) {}

    // " Where <alias>.CODIGO_EMPRESA = $n And ..." of the document's key and number, bound in `sentencia`.
    QString donde(Sentencia_ligada& sentencia, const QString& alias = QString()) const;
    // "<inicio>(name => $1, ...)" with the values bound, in their order.
    static Sentencia_ligada llamada(const QString& inicio, const QList<QPair<QString, QVariant>>& valores);
    // The header's columns the read gives first, in order (the date and the state first).
    QStringList columnas() const;
    // The header read into `rs` (on its row), the lines and the rates with it when `conLineas`;
    // False without a header or on a failure (shown).
    bool lee(Resultado& rs, bool conLineas);
    // The lines read with the header (taken once), else read now; False when there are none.
    bool lee_lineas(Resultado& rs);
    void olvida_lineas() { lineas_.reset(); }
    // The header saved in the mode with its values (after the key and number); the number the
    // procedure hands back in `devuelto` (empty when it hands none).
    bool guarda(int modo, QList<QPair<QString, QVariant>> valores, QString& devuelto) const;

private:
    Forma f_;
    std::optional<Resultado> lineas_;
};
