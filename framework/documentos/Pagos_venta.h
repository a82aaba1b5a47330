#pragma once
// The sales document's payments: their tab (Pagos_documento, or a notice for a document without
// payment tables), the cash condition that opens it, the gate that keeps it closed and the change of
// a stored document's condition to credit, which drops its payments with a save. It sees of the form
// only its boxes and what the Forma below gives.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

#include "Cambio_sensitivo.h"
#include "Manejo_SQL.h"
#include "Pagos_documento.h"

class Cuadros_venta;
class QWidget;

class Pagos_venta {
public:
    struct Forma {
        Cuadros_venta& cuadros;
        QString encabezado;               // the header table
        QString cheques, tarjetas, otros;  // the payments' tables; no cheques: no payments yet
        std::function<void(Pagos_documento::Descripcion&)> opciones;   // the member's own options
        bool conCondiciones = true;        // without payment conditions every document is a cash one
        QString plazo;                     // a condition's days ($1 company, $2 condition)
        QString puerta, aviso;             // the gate's query of the key and number, and its notice
        std::function<QList<QPair<QString, QVariant>>()> llave;   // the document's key and number
        std::function<int()> modo;
        std::function<bool()> leyendo;     // a stored document is being read into the form
        std::function<bool()> guarda;      // the form's save; whether it saved
        // Runs what is given as the form's own reading does (its boxes' reactions held).
        std::function<void(const std::function<void()>&)> como_lectura;
        std::function<void()> habilita;    // the tabs enabled again for the condition shown
    };

    explicit Pagos_venta(Forma forma) : f_(std::move(forma)) {}

    // The payments tab (made once), its grids' widths kept under the form's name.
    QWidget* pestana(const QString& forma);
    Pagos_documento* pagos() const { return pagos_; }
    // Whether a payment condition is a cash one (no days of credit); the condition on screen.
    bool contado(const QString& condicion) const;
    bool contado() const;
    // Whether the gate's query finds a row for the shown document (no notice); a failed read (its
    // error shown, `fallo` set) keeps it closed too. `con`: reads sent after the gate's in its
    // round trip; `*enviadas` (when given) says whether they went, and ran, with it (a document
    // without a gate sends nothing).
    bool en_espera(bool* fallo = nullptr, const QList<Sentencia_ligada>& con = {}, bool* enviadas = nullptr) const;
    // Whether the gate lets the shown document's payments be entered (else its notice); `con` and
    // `enviadas` as for en_espera.
    bool puerta(const QList<Sentencia_ligada>& con = {}, bool* enviadas = nullptr) const;
    // The condition chosen by the user: a stored cash document turned to credit is saved at once
    // without its payments, when the user agrees.
    void condicion_cambio();
    // The condition as stored.
    Valor_recordado& condicion() { return condicion_; }

private:
    Forma f_;
    Pagos_documento* pagos_ = nullptr;
    Valor_recordado condicion_;
};
