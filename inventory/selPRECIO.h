#pragma once
// The company's price lists: the header and the branches that use each list, on the tab
// "Inf. General"; one product's prices at one level on the tab "Precios", units down and
// currencies across. Saved with its branch rows in one transaction (Guarda_lista_precio), after
// which an added list stays on display in Modificar. It needs the company's base currency.
#include "Forma_catalogo.h"
#include "Grid_precios.h"
#include "Lista_marcas.h"

class QLineEdit;
class QComboBox;

class selPRECIO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selPRECIO(QWidget* padre = nullptr);

    // The active branches of the company, each with its check box.
    QTreeWidget* sucursales() const { return SUCURSAL; }
    // "Listado": the plain price list, or the pictured one through the level dialog.
    void Listado() override;

    QLineEdit* producto() const;
    QComboBox* nivel() const;
    QComboBox* moneda() const;
    QLineEdit* tasa() const;
    Grid* precios() const { return precios_.grid(); }
    // "->": the chosen currency's column, copied from the base column through the rate.
    void cmdNewCol_Click();

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    void Refresca_propios() override;
    bool Valida_propios() override;
    bool Guarda() override;
    bool Permite_abrir() override;
    void Al_activar(bool trasDialogo) override;
    void Al_descargar() override;

private:
    // The branch ticks read again, the currency columns cut back and the prices of the list,
    // product and level read. With `revisa` a missing product or level brings tab "Precios" to
    // the front and takes the focus instead.
    void LeeGrid(bool revisa = false);
    bool Lee_moneda_base();
    ListaPrecio Datos() const;
    GridPrecios Llave_precios() const;
    // A product named (or none): its unit rows, then its prices (LeeGrid checking product and level).
    void Producto_cambia();
    bool Margenes() const { return Valor("VALOR_O_MARGEN") == QLatin1String("M"); }
    QString Valor(const char* campo) const { return campos()->valor(QLatin1String(campo)); }

    Lista_marcas* SUCURSAL = nullptr;
    QString monedaBase_;
    Grid_precios precios_{nullptr};
    bool activada_ = false;     // the first activation passed
};
