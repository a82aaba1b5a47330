#pragma once
// Invoices ("Facturas"): the sales documents of a series of the branch, priced by the database at
// every save; the first member of the sales kind of the document template (Forma_venta). Its own
// tools: posting (fa_facturacion, then the legal print on the printer), the legal print again
// ("Imp &Doc.", a preview) and cancelling with a reason (fa_anula_factura). The database checks
// rights and state at every call; the form shows what it read.
#include "Forma_venta.h"

class selFAC_FACTURA : public Forma_venta {
    Q_OBJECT
public:
    explicit selFAC_FACTURA(QWidget* padre = nullptr);

    QComboBox* serie() const { return seleccion()->selector(QStringLiteral("SERIE")); }

    // The series' legal invoice report (FORMATO_FA), or "" after its error.
    QString Formato_Serie();
    void Genera_Factura();
    // The legal invoice of the invoice shown: "I" to the printer, "P" to the report window.
    void Formato_Factura(const QString& destino);
    void Anula_Doc();

protected:
    void Opcion(const QString& clave, QAction* accion) override;
    void Imprime_documento(const QString& destino) override { Formato_Factura(destino); }
};
