#pragma once
// The sales document's customer: its code, tax number, discount device and salesperson, committed
// from their boxes (leaving them, Enter, the pick lists) and filled from the customer's master; and
// the remembered (stored) values of the header's sensitive fields, whose change on a stored
// document being modified is asked and saved at once. It sees of the form only its boxes and what
// the Forma below gives.
#include <QList>
#include <QString>

#include <functional>

#include "Cambio_sensitivo.h"

class Cuadros_venta;
class QComboBox;

class Cliente_venta {
public:
    // Where the customer's data are read (Forma_venta::Catalogos); $1 the company, $2 the customer.
    struct Catalogo {
        QString existe, cliente, nits, vendedores;
        QString nit, nitCliente, nitOrden;   // a tax number ($2), of the customer typed ($3) or in order
        QString descuentos, estadoDescuento;   // the discount devices and their state column
        QString vendedoresTabla;               // the salespeople
        std::function<bool(const QString& cliente, QString& codigo, QString& nit)> listaClientes;
        std::function<void()> listaVendedores;
    };
    struct Forma {
        Cuadros_venta& cuadros;
        Catalogo catalogo;
        std::function<int()> modo;
        std::function<bool()> leyendo;    // a stored document is being read into the form
        std::function<bool()> guarda;     // the form's save; whether it saved
        std::function<void()> activa;     // the form active again after a pick list
    };

    explicit Cliente_venta(Forma forma) : f_(std::move(forma)) {}

    // The customer, tax number and device committed as if the user left their box (false: a device
    // code the devices do not hold, refused with its message); a customer and tax number picked
    // together (the customer pick list).
    void Confirma_cliente();
    void Confirma_nit();
    bool Confirma_descuento();
    void Elige_cliente(const QString& cliente, const QString& nit);
    // The header's pick lists: 2 customers, 3 the customer's tax numbers, 4 salespeople.
    void Lista_propia(int indice);
    // The salesperson's name for the code in its box.
    void Vendedor_cambio();
    // The customer's own values cleared (name, device, lists, discounts).
    void Limpia();
    // A choice the user made in a list of a sensitive field (its code `largo` characters long): on
    // a stored document, saved at once or taken back.
    void Sensible_lista(QComboBox* combo, const QString& campo, int largo);

    // The remembered value of a sensitive field: CODIGO_CLIENTE, NIT_CLIENTE, CODIGO_DESCUENTO,
    // CODIGO_MONEDA, EXPORTACION.
    const Valor_recordado& recordado(const QString& campo) const;
    // As stored: remembered and shown (a device with its data).
    void toma(const QString& campo, const QString& valor);
    // Nothing remembered or shown; of one field.
    void olvida();
    void olvida(const QString& campo);
    // The tax number typed over: shown as not yet committed.
    void nit_editado() { nitMostrado_.clear(); }
    // Sensitive changes handled (asked) so far.
    int sensibles() const { return sensibles_; }

private:
    Valor_recordado& valor(const QString& campo);
    bool Cambio(const std::function<void()>& asigna);
    bool Existe(const QString& codigo) const;
    bool Asigna_cliente(const QString& codigo);
    void Asigna_nit(const QString& nit, const QString& cliente, const QString& nombre, const QString& direccion);
    bool Asigna_descuento(const QString& codigo);
    void Datos_dispositivo(const QString& identificador);
    void Descuentos_suma();

    Forma f_;
    Valor_recordado cliente_, nit_, descuento_, moneda_, exportacion_;
    QString clienteMostrado_;      // the customer the header was last filled from
    QString nitMostrado_;
    QString descuentoMostrado_;
    int sensibles_ = 0;
};
