#pragma once
// "Parámetros del sistema": the one place where the parameters of every module are kept for the
// company selected in the main window, one tab per table (general, inventory, daily sales
// register, invoicing), saved together with one Accept. A member of the one-screen maintenance
// template: its four tables and their fields are its declaration; its own are the company's
// currency and tax lists, the checks of the percentage, the working periods and the optional
// codes, and the "-->" button of the general tab, which copies one working month, year and slack
// to the inventory and invoicing parameters at once.
#include "Forma_mantenimiento.h"

class QPushButton;

class manPARAMETRO : public Forma_mantenimiento {
    Q_OBJECT
public:
    explicit manPARAMETRO(QWidget* padre = nullptr);

    enum Pestana { GENERAL = 0, INVENTARIO = 1, REGISTRO = 2, FACTURACION = 3 };

    // Fills the lists that depend on the company: its currencies and taxes.
    void Define_campos();
    // Reads the company's four rows into the form; a table without a row leaves its fields empty.
    void Leer_Param();
    void Llena_Impuestos();
    void Llena_Monedas();
    // Description of a movement type of the company; empty for an empty or unknown code.
    QString Dtipo(const QString& codigo);

    // "-->": the working period of the general tab to the inventory and invoicing parameters.
    void Aplicar();

    QPushButton* botonAplicar() const { return cmdAplicar; }
    // The pick list of a code box, as a double click or F4 opens it.
    void Abre_lista(const QString& caja);

protected:
    void Controles_propios() override;
    void Llena_listas() override;
    bool Valida_propios() override;

private:
    bool Falta_descripcion(const QString& caja, const QString& mensaje, int pestana);
    bool Periodo_invalido(const QString& mes, const QString& anio, const QString& holgura, int pestana);

    QPushButton* cmdAplicar = nullptr;
};
