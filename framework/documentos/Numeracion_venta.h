#pragma once
// The sales document's numbering: the series chosen (remembered per branch as soon as it is) and
// its kind, 'A' or 'T' automatic, 'M' manual; in Agregar the number box previews an automatic
// series' next legal number and takes a manual one's typed. A member with a counter of its own
// (Forma_venta::Catalogos::secuencia) numbers the document in the save's transaction instead, and
// the series then numbers nothing. It sees of the form only its boxes and what the Forma below gives.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class Cuadros_venta;

class Numeracion_venta {
public:
    struct Forma {
        Cuadros_venta& cuadros;
        QString tipo;                     // the series' numbering kind ($1 company, $2 branch, $3 series); empty: none
        QString secuencia;                // the member's counter, a function of the key; empty: the series numbers
        QList<QVariant> argumentos;       // its arguments after the key
        std::function<QString()> codigo;  // the series chosen
        std::function<QList<QPair<QString, QVariant>>()> llave;   // the document's key before the number
        std::function<int()> modo;
        std::function<QString()> vista;   // the form's preview of the number (Vista_numero)
        std::function<void(const QString&)> pon;   // the document's number set
        std::function<QString()> numero;            // and as the form holds it
        std::function<void(const QString& clave, const QString& valor)> recuerda;   // a setting of the form
    };

    explicit Numeracion_venta(Forma forma) : f_(std::move(forma)) {}

    QString codigo() const { return f_.codigo(); }
    QString tipo() const { return tipo_; }
    // Whether the series numbers the document (else the member's own counter does); whether its
    // number is typed.
    bool por_serie() const { return f_.secuencia.isEmpty(); }
    bool manual() const { return por_serie() && tipo_ == QLatin1String("M"); }
    // The series chosen: its kind read, remembered, and in Agregar its number previewed.
    void elegida();
    // The next legal number of an automatic series, which the first save takes under the ranges'
    // lock (another user may take it first); empty for any other.
    QString siguiente() const;
    // The number before the header is saved: the member's counter's, the one typed, or none (the
    // header's procedure takes it and hands it back); False when one was due and none came.
    bool numera();

private:
    Forma f_;
    QString tipo_;
};
