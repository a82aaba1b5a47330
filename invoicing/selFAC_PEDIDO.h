#pragma once
// Sales orders ("Pedidos"): the sales documents of the branch that set goods aside for a customer
// until they are invoiced, a member of the sales kind of the document template (Forma_venta). An
// order is numbered by the branch's order counter (fa_correlativo 'P') before its header is saved;
// the series above the list is only the one its invoices are made in, with the invoice number box
// beside it for a manual series. The eighth tab (F12) takes the payments of a cash order, open only
// when every goods line is reserved whole; the reservation tab (F11, Reserva_pedido) is saved with
// the order when it was read for it. Own tools: the invoice ("(&i) Factura": fa_pedido_a_factura,
// then the print count and the legal print), the cancelling with a reason ("(&x) Anular": the
// reservations freed and the order 'X' in one transaction, from 'P' only) and the order's print
// ("Imp &Doc."). The database checks rights and state at every call; the form shows what it read.
#include "Forma_venta.h"

class QLabel;
class Reserva_pedido;

class selFAC_PEDIDO : public Forma_venta {
    Q_OBJECT
public:
    explicit selFAC_PEDIDO(QWidget* padre = nullptr);

    QComboBox* serie() const { return seleccion()->selector(QStringLiteral("SERIE")); }
    // The invoice number of a manual series, shown beside the series.
    QLineEdit* numeroFactura() const { return NUM_FACTURA; }
    Reserva_pedido* reserva() const { return reserva_; }

    void Genera_Factura();
    void Anula_Doc();
    // The order's print: with its pictures or not (the question asks).
    void Imprime_pedido();

protected:
    void Botones_medio(const Agrega_boton& agrega) override;
    void Diseno() override;
    void Define_propios() override;
    void Aplica_modo(int modo) override;
    void Aplica_derechos(const QString& estado, const QString& creador) override;
    void Limpiar() override;
    bool Valida_encabezado() override;
    // The header's delete takes the lines, after their reservations: nothing before it.
    bool Elimina_DET() override { return true; }
    bool Tras_lineas() override;
    bool Borra_linea(int fila) override;
    void Tras_guardar(const QString& guardado) override;
    void Opcion(const QString& clave, QAction* accion) override;
    void Imprime_documento(const QString& destino) override;

private:
    // The number box shown for a series whose numbers are typed.
    void Serie_cambio();

    Reserva_pedido* reserva_ = nullptr;
    QLineEdit* NUM_FACTURA = nullptr;
    QLabel* lblNUM_FACTURA = nullptr;
    bool reservaGrabada_ = false;   // the last save stored a reservation: the form goes back to its tab
};
