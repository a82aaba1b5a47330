#pragma once
// Distribution of an authorised income into transfers ("Generación de traslados entre bodegas
// desde ingresos con costo"): the income's lines of the ticked families, one column per destination
// warehouse with its percentage, the proposed quantities (typed over at will) and what is left
// pending; generating writes, in one transaction, one pending transfer per origin warehouse and
// destination. The arithmetic is Distribucion_traslados'.
#include "Distribucion_traslados.h"
#include "Ventana_forma.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolBar;
class QAction;
class QGroupBox;

class tmpDIVISION_IC : public Ventana_forma {
    Q_OBJECT
public:
    explicit tmpDIVISION_IC(QWidget* padre = nullptr);

    QComboBox* tipo() const { return TIPO; }
    QLineEdit* documento() const { return DOCUMENTO; }
    QListWidget* familias() const { return FAMILIA; }
    QComboBox* destino() const { return BODEGA_DESTINO; }
    QLineEdit* porcentaje() const { return PORCENTAJE; }
    QTableWidget* detalle() const { return DETALLE; }
    const Distribucion_traslados& distribucion() const { return modelo_; }
    QAction* generar() const { return generar_; }
    QAction* imprimir() const { return imprimir_; }

    void Procesar();
    void Ultimo_autorizado();
    void Agrega_destino();
    // Insert in the grid: a product of the company typed by its code, taken from the first row's
    // warehouse and location, inserted at the active row with the quantity asked for.
    void Agrega_producto();
    // Asks, then writes the transfers; the message after the commit.
    void Generar();
    // Previews the grid as it stands, under the income's page header.
    void Imprimir();

protected:
    void Al_cargar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Muestra();
    bool Genera(QStringList& mensajes);

    QGroupBox* frmINGRESO = nullptr;
    QGroupBox* frmBODEGA = nullptr;
    QComboBox* TIPO = nullptr;
    QLineEdit* DOCUMENTO = nullptr;
    QListWidget* FAMILIA = nullptr;
    QComboBox* BODEGA_DESTINO = nullptr;
    QLineEdit* PORCENTAJE = nullptr;
    QTableWidget* DETALLE = nullptr;
    QAction* generar_ = nullptr;
    QAction* imprimir_ = nullptr;
    Distribucion_traslados modelo_;
    bool mostrando_ = false;
};
