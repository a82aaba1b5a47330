#pragma once
// The company's price lists: the header and the branches that use each list, on the tab
// "Inf. General"; saved with its branch rows in one transaction (Guarda_lista_precio), after
// which an added list stays on display in Modificar. It needs the company's base currency.
#include "Forma_catalogo.h"
#include "Precios_lista.h"

class QTreeWidget;

class selPRECIO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selPRECIO(QWidget* padre = nullptr);

    // The active branches of the company, each with its check box.
    QTreeWidget* sucursales() const { return SUCURSAL; }
    // Ticks the branches that use the shown list.
    void Lee_sucursales();
    // "Listado": the plain price list, or the pictured one through the level dialog.
    void Listado() override;

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    void Refresca_propios() override;
    bool Guarda() override;
    bool Permite_abrir() override;

private:
    void Llena_sucursales();
    ListaPrecio Datos() const;

    QTreeWidget* SUCURSAL = nullptr;
    QString monedaBase_;
};
