#pragma once
// The salespeople of the selected company: code, names, state, the login they work with and the
// brands and families they are limited to. A member of the catalogue form whose save writes the
// salesperson and replaces the limiting rows in one transaction (Graba_pasos_vendedor).
#include "Datos_vendedor.h"
#include "Forma_catalogo.h"

class Grid;
class QLabel;
class QLineEdit;

class selVENDEDOR : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selVENDEDOR(QWidget* padre = nullptr);

    // Members of the form, named as the system names them.
    void Lee_MARCA_FAMILIA();
    void Llena_Grid();
    void Define_Grid();
    // The login's pick list (a double click or F4 on the login); nothing while deleting.
    void Elige_usuario();

    Grid* marcas() const { return MARCA; }
    Grid* familias() const { return FAMILIA; }
    QLabel* desUsuario() const { return desUSUARIO; }

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;
    bool Guarda() override;
    void Refresca_propios() override;
    void Al_cargar() override;

private:
    void Busca_login(bool llenaNombre);
    DatosVendedor Datos() const;
    QStringList Celdas(const Detalle_grid* detalle) const;

    Grid* MARCA = nullptr;
    Grid* FAMILIA = nullptr;
    QLabel* desUSUARIO = nullptr;
    QLineEdit* USUARIO = nullptr;
    Detalle_grid* marcas_ = nullptr;
    Detalle_grid* familias_ = nullptr;
    DatosVendedor guardados_;
    FalloVendedor fallo_;
};
