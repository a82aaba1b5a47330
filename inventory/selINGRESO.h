#pragma once
// Goods income with cost ("Ingresos de mercadería con costo"): goods received into the warehouses
// of the selected branch with their purchase cost, per income type and number; the inventory
// document form with a supplier, a warehouse per line, bonus and cost boxes (the costs only with
// the right COS), and the labels of the received goods.
#include <QComboBox>
#include <QLineEdit>

#include "Forma_documento.h"

class selINGRESO : public Forma_documento {
    Q_OBJECT
public:
    explicit selINGRESO(QWidget* padre = nullptr);

    QComboBox* bodega() const { return qobject_cast<QComboBox*>(lineas()->camposLinea()->control(QStringLiteral("BODEGA"))); }
    QLineEdit* proveedor() const { return qobject_cast<QLineEdit*>(encabezado()->control(QStringLiteral("CODIGO_PROVEEDOR"))); }
    QLabel* nombreProveedor() const { return encabezado()->campos()->descripcion(QStringLiteral("CODIGO_PROVEEDOR")); }
    QLineEdit* bono() const { return lineas()->camposLinea()->caja(QStringLiteral("BONIF")); }
    QLineEdit* costo() const { return lineas()->camposLinea()->caja(QStringLiteral("COSTO_UM")); }
    QPushButton* etiquetas() const { return lineas()->etiquetasLineas()->boton(); }
    bool conCosto() const { return lineas()->camposLinea()->permitido(QStringLiteral("COS")); }
    QString codigoTipo() const { return seleccion()->codigo(QStringLiteral("TIPO")); }

    void Formato_ING(const QString& destino);
    // The labels: the label button, a line's button, the active cell moved into a count.
    void cmdPrt_Click() { lineas()->etiquetasLineas()->Imprime_entrada(); }
    void Imprime_linea(int fila) { lineas()->etiquetasLineas()->Imprime_linea(fila); }
    void Cuenta_linea(int fila) { lineas()->etiquetasLineas()->Cuenta_linea(fila); }

protected:
    void Al_cargar() override;
    // The columns do not depend on the income type: refreshing the list keeps them (and their widths).
    bool Grid_por_seleccion() const override { return false; }
    int Columnas_propias_lista() override;
    void Imprime_documento(const QString& destino) override { Formato_ING(destino); }
    QString Uso_producto() const override { return QStringLiteral("INVC"); }
    void botonPropio(const QString& clave) override;
};
