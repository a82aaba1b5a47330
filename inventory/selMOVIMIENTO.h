#pragma once
// Stock movements ("Movimientos de mercadería"): entries into and exits from one warehouse, by
// movement type; the inventory document form with the warehouse and type selectors, one quantity
// per line (into ENTRADA_UM or SALIDA_UM by the type), numbered per warehouse and type.
#include "Forma_documento_inventario.h"

class selMOVIMIENTO : public Forma_documento_inventario {
    Q_OBJECT
public:
    explicit selMOVIMIENTO(QWidget* padre = nullptr);

    QComboBox* bodega() const { return BODEGA; }
    QString codigoBodega() const;
    QString codigoTipo() const;

    void Define_Grid() override;
    void LeerDatos() override;
    bool CORR_Doc() override;
    bool Elimina_DET() override;

protected:
    void Controles_seleccion(QFormLayout* capa) override;
    void Llena_selectores() override;
    void Guarda_selectores() override;
    QList<QPair<QString, QString>> Llaves_seleccion() const override;
    QString Vista_numero() override;
    QString Bodega_documento() const override { return codigoBodega(); }
    ParametrosABC Parametros_encabezado() override;
    bool Graba_linea(int fila) override;
    bool Borra_linea(int fila) override;
    bool Autoriza_documento(const QString& numero) override;
    void Imprime_documento(const QString& destino) override;
    QStringList Llaves_intercambio() const override;

private:
    void BODEGA_Click();
    QString Llave_documento() const;

    QComboBox* BODEGA = nullptr;
};
