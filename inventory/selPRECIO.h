#pragma once
// The company's price lists: the header and the branches that use each list, on the tab
// "Inf. General"; saved with its branch rows in one transaction (Guarda_lista_precio), after
// which an added list stays on display in Modificar. It needs the company's base currency.
#include "Forma_catalogo.h"
#include "Precios_lista.h"

class QTreeWidget;
class QLineEdit;
class QLabel;
class QComboBox;
class QHBoxLayout;
class Grid;

class selPRECIO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selPRECIO(QWidget* padre = nullptr);

    // The active branches of the company, each with its check box.
    QTreeWidget* sucursales() const { return SUCURSAL; }
    // Ticks the branches that use the shown list.
    void Lee_sucursales();
    // The pick-list icon beside "Producto :", the tip icon beside the rate's caption in a list of
    // values and beside the currency's in a list of margins (where the rate box is hidden).
    void Alinea_Controles();
    // "Listado": the plain price list, or the pictured one through the level dialog.
    void Listado() override;

    // Tab "Precios": one product's prices at one level, units down and currencies across.
    QLineEdit* producto() const { return CODIGO_PRODUCTO; }
    QComboBox* nivel() const { return CODIGO_NIVEL_PRECIO; }
    QComboBox* moneda() const { return CODIGO_MONEDA; }
    QLineEdit* tasa() const { return TASA; }
    Grid* precios() const { return VPRECIO; }
    // The unit rows of the product in the box, then its prices (LeeGrid with the same flag).
    void Define_Grid(bool revisa = false);
    // The branch ticks read again; the currency columns cut back and the prices of the list,
    // product and level read. With `revisa` a missing product or level beeps, brings tab
    // "Precios" to the front and takes the focus instead.
    void LeeGrid(bool revisa = false);
    // A currency column unless one has it already; False when none was added.
    bool NuevaCol(const QString& moneda, bool conDescripcion);
    // "->": the chosen currency's column, copied from the base column through the rate.
    void cmdNewCol_Click();
    // A right click on a cell: in Agregar and Modificar a deletion box is ticked, never unticked.
    void VPRECIO_ClicDerecho(int col, int fila);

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
    void Llena_sucursales();
    void Llena_combos();
    bool Lee_moneda_base();
    void Bloquea_precios();
    // Outside Consultar the focus goes to the first box of the tab in front; after a save, on
    // tab "Precios" with a product, to the currency of a new column.
    void Foco_pestana(bool trasGuardar = false);
    ListaPrecio Datos() const;
    GridPrecios Grid_precios() const;
    void Producto_cambia();
    bool Margenes() const;

    QTreeWidget* SUCURSAL = nullptr;
    QString monedaBase_;
    QLineEdit* CODIGO_PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QComboBox* CODIGO_NIVEL_PRECIO = nullptr;
    QComboBox* CODIGO_MONEDA = nullptr;
    QLineEdit* TASA = nullptr;
    QLabel* lblTASA = nullptr;
    QLabel* lblMONEDA = nullptr;
    QLabel* Tip = nullptr;
    QLabel* CONLIS = nullptr;
    QList<QHBoxLayout*> titulos_;   // the captions' rows of the currency and the rate
    Grid* VPRECIO = nullptr;
    int decimalesPrecio_ = 0;   // of the product in the grid; 0 while the box names none
    bool activada_ = false;     // the first activation passed
    bool focoTrasGuardar_ = false;   // the next tab focus follows a save
    int habilitaciones_ = 0;         // changes of mode so far
};
