#pragma once
// "Consulta de movimientos de inventario": one stock movement, read-only: its header, the document
// it came from (in_referencia_mov) and its lines. Its opener pushes the warehouse, the movement
// type and the number (codes only); the product button opens the product inquiry on the current
// line. It stays on its movement whatever the main window's company.
#include "Forma_consulta.h"

class Grid;
class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class conIN_MOVIMIENTO : public Forma_consulta {
    Q_OBJECT
public:
    explicit conIN_MOVIMIENTO(QWidget* padre = nullptr);

    void Producto_click();

    QLineEdit* caja(const QString& nombre) const;
    QLabel* etiqueta(const QString& nombre) const;
    Grid* detalle() const { return DETALLE; }
    QTabWidget* movimiento() const { return MOVIMIENTO; }
    QDateEdit* fechaContabilidad() const { return FECHA_CONTABILIDAD; }
    QLabel* mascara() const { return MASK; }

protected:
    void Disena() override;
    void Toma_llave() override;
    bool Sigue_empresa() const override { return false; }

private:
    void Define_Pantalla();
    void LeeDatos();
    void Grid_Detalle();

    QString bodega_, tipo_;
    QVariant numero_;
    QTabWidget* MOVIMIENTO = nullptr;
    QDateEdit* FECHA_MOVIMIENTO = nullptr;
    QDateEdit* FECHA_CONTABILIDAD = nullptr;
    QLabel* lblFECHA_CONTABILIDAD = nullptr;
    QLabel* MASK = nullptr;
    QPlainTextEdit* OBSERVACION = nullptr;
    Grid* DETALLE = nullptr;
};
