#pragma once
// A header value whose change, on a stored document being modified, must be saved at once
// (customer, tax number, discount device, currency, destination): the value kept as the database
// holds it beside the shown one, and the question and save that a change of it asks.
#include <QString>

#include <functional>

// The stored value of a field, beside the one shown.
struct Valor_recordado {
    QString valor;
    bool recordado = false;

    void recuerda(const QString& v) { valor = v; recordado = true; }
    void olvida() { valor.clear(); recordado = false; }
    // A change to ask about: something is remembered and the new value differs from it.
    bool difiere(const QString& nuevo) const { return recordado && valor != nuevo; }
};

class Cambio_sensitivo {
public:
    struct Ganchos {
        std::function<bool()> modifica;   // the form is modifying a stored document
        std::function<bool()> confirma;   // the user said Yes to the question
        std::function<bool()> guarda;     // the document's save; False when it failed
    };

    explicit Cambio_sensitivo(Ganchos ganchos) : g_(std::move(ganchos)) {}

    // A changed value: outside Modificar it is only assigned; in Modificar, after a Yes, assigned
    // and saved. True when the change stands: False after a No or a failed save, and the caller
    // puts the remembered value back.
    bool aplica(const std::function<void()>& asigna) const;

    static const QString PREGUNTA;

private:
    Ganchos g_;
};
