#pragma once
// Quotations ("Cotizaciones"): the offers of a branch to a customer, priced by the database at every
// save; a member of the sales kind of the document template (Forma_venta) without series, payments,
// reservation or stock. Numbered by the branch's counter (fa_correlativo 'C') inside the first
// save. Its own tools: the conversion into a sales order at the quoted prices
// (fa_cotizacion_a_pedido), the cancellation with a reason and the print. The database checks
// rights and state at every call; the form only shows what it read.
#include "Forma_venta.h"

class selFAC_COTIZACION : public Forma_venta {
    Q_OBJECT
public:
    explicit selFAC_COTIZACION(QWidget* padre = nullptr);

    // The quotation shown made into an order, after the user's Yes.
    void Genera_Pedido();
    // The quotation shown cancelled with a reason the user picks.
    void Anula_Doc();
    // The quotation shown through the report FA_Cotizacion ("P" preview, "I" printer).
    void Formato_Cotizacion(const QString& destino);

protected:
    void Opcion(const QString& clave, QAction* accion) override;
    void Imprime_documento(const QString& destino) override { Formato_Cotizacion(destino); }
    void Aplica_derechos(const QString& estado, const QString& creador) override;
    bool Permite_cambio(bool elimina) override;
    void Derechos() override;
    void Tras_diseno() override;
    void Encabezado_venta(QList<QPair<QString, QVariant>>& valores) override;
    QString Vista_numero() override;
    bool Elimina_DET() override;
    void Linea_venta(int fila, QList<QPair<QString, QVariant>>& valores) override;

private:
    // The state letter of the list's selected row, as the list was filled.
    QString Estado_lista() const;
};
