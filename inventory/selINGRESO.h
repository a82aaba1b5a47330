#pragma once
// Goods income with cost ("Ingresos de mercadería con costo"): goods received into the warehouses
// of the selected branch with their purchase cost, per income type and number; the inventory
// document form with a supplier, a warehouse per line, bonus and cost boxes, and the labels of the
// received goods (the label button and a button per grid line).
#include "Forma_documento.h"

class QPushButton;

class selINGRESO : public Forma_documento {
    Q_OBJECT
public:
    explicit selINGRESO(QWidget* padre = nullptr);

    // Grid columns.
    enum Columna {
        PRODUCTO_ = 1, DESCRIPCION, UM_, INGRESO, BONIF, COSTO_UM, TOTAL, BODEGA_, UBICACION_, IMPRIME, CANT_IMPRESION,
        GRABA
    };

    QComboBox* bodega() const { return BODEGA; }
    QLineEdit* proveedor() const { return qobject_cast<QLineEdit*>(control(QStringLiteral("CODIGO_PROVEEDOR"))); }
    QLabel* nombreProveedor() const { return campos()->descripcion(QStringLiteral("CODIGO_PROVEEDOR")); }
    QLineEdit* bono() const { return BONO; }
    QLineEdit* costo() const { return COSTO; }
    QPushButton* etiquetas() const { return cmdPrt; }
    bool conCosto() const { return conCosto_; }
    QString codigoTipo() const;

    void Define_Grid() override;
    void Formato_ING(const QString& destino);

    // The labels: the label button, a line's button, the active cell moved into a count.
    void cmdPrt_Click();
    void Imprime_linea(int fila);
    void Cuenta_linea(int fila);

protected:
    void Al_cargar() override;
    // The columns do not depend on the income type: refreshing the list keeps them (and their widths).
    bool Grid_por_seleccion() const override { return false; }
    void Define_propios() override;
    void Descarga_propia() override;
    void Ajusta_columnas(QList<Forma_documento::Columna>& columnas) override;
    void Controles_linea(QGridLayout* capa, int& fila, bool antes) override;
    int Columnas_propias_lista() override;
    void Imprime_documento(const QString& destino) override;
    QString Uso_producto() const override;
    bool Valida_linea() override;
    bool Lugar_antes_del_producto() const override { return true; }
    bool Valida_bodega() override;
    QString Bodega_linea() const override;
    void Linea_nueva(int fila, int decimales) override;
    void Limpia_det_propios() override;
    void Habilita_propios(int modo) override;
    void Bloquea_propios(int modo) override;
    void Estado_propio(const QString& estado) override;
    void Consulta_documento() override;
    QStringList Formas_consulta() const override;
    bool Teclado_propio(QWidget* foco) const override;
    void botonPropio(const QString& clave) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QComboBox* BODEGA = nullptr;
    QLabel* lblCOSTO = nullptr;
    QLineEdit* BONO = nullptr;
    QLineEdit* COSTO = nullptr;
    QPushButton* cmdPrt = nullptr;
    bool conCosto_ = false;
};
