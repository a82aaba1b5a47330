#pragma once
// Sales returns ("Devoluciones"): goods taken back against a posted invoice (or without one when
// the parameters allow it), into a warehouse and location of the branch, in a goods state, with the
// percentage of their value recognised to the customer. A member of the sales kind of the document
// template (Forma_venta) with its own line entry and grid (Lineas_devolucion), the invoice
// reference on the sales tab and the complete return of what the invoice still has pending. The
// database prices, totals, limits and authorises (fa_autoriza_devolucion puts the goods into
// stock); the form shows what it read.
#include "Forma_venta.h"

class QComboBox;
class QLineEdit;

class Lineas_devolucion;
struct Factura_referida;

class selFAC_DEVOLUCION : public Forma_venta {
    Q_OBJECT
public:
    explicit selFAC_DEVOLUCION(QWidget* padre = nullptr);
    ~selFAC_DEVOLUCION() override;

    // The tabs as the user sees them: F5 the goods, F6 the sales data, F7 the audit, F8 the
    // statistical value, F9 the remarks, F10 the applicable value.
    enum Pestana_devolucion { DEV_MERCADERIA, DEV_VENTA, DEV_AUDITORIA, DEV_VALOR, DEV_OBSERVACIONES, DEV_APLICABLE };
    // The tab widget's index of a tab.
    int indice_devolucion(Pestana_devolucion p) const;

    // The entry row's product into the grid (a quantity alone replaces the current product's).
    void Linea_Grid_devolucion(bool reemplaza, const QString& producto, const QString& descripcion, const QString& unidad,
                               const QString& cantidad, bool asociados);
    // Shows the complete-return tool when it applies (adding or changing, no lines yet, something
    // of the invoice pending).
    void Analiza_devolucion_pendiente();
    // Every pending line of the invoice into the grid with the entry row's place, state and
    // percentage, then Aceptar.
    void Devolucion_Completa();
    // The invoice typed or chosen: its terms copied into the header, customer and salesperson fixed.
    void Factura_elegida();
    // The invoice numbers of the chosen series into the number box's list.
    void Lista_facturas();
    void Autoriza_Devolucion();
    void Anula_Doc();

    // Controls, for tests.
    QComboBox* facturaSerie() const { return FACTURA_SERIE; }
    QComboBox* facturaNumero() const { return FACTURA_NUMERO; }
    QComboBox* facturaSucursal() const { return FACTURA_SUCURSAL; }
    QComboBox* costo() const { return COSTO_A_DEVOLVER; }
    QComboBox* bodega() const { return CODIGO_BODEGA; }
    QComboBox* estadoMercaderia() const { return VALOR_MOTIVO_DET; }
    QLineEdit* porcentaje() const { return PORCENTAJE_APLICADO; }
    QAction* completa() const { return completa_; }
    QString porcentajeOmision() const { return porcentajeOmision_; }
    bool porcentajeOpcional() const { return opcional_; }

protected:
    void Diseno() override;
    void Tras_diseno() override;
    void Antes_de_columnas() override;
    void Define_Grid() override;
    void LeerDatos() override;
    void Limpiar() override;
    void Aplica_modo(int modo) override;
    void Bloquea_propios(int modo) override;
    void Enfoca(int modo) override;
    QWidget* Foco_pestana(Pestana p) override;
    void Aplica_derechos(const QString& estado, const QString& creador) override;
    void Controles_linea(QGridLayout* capa, int& fila, bool antes) override;
    bool Teclado_propio(QWidget* foco) const override;
    QString Vista_numero() override;
    bool Numera() override;
    bool Valida_encabezado() override;
    void Encabezado_venta(QList<QPair<QString, QVariant>>& valores) override;
    void Linea_venta(int fila, QList<QPair<QString, QVariant>>& valores) override;
    bool Elimina_DET() override;
    bool Tras_lineas() override;
    bool Borra_linea(int fila) override;
    void Tras_guardar(const QString& guardado) override;
    void Opcion(const QString& clave, QAction* accion) override;
    void Imprime_documento(const QString& destino) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* Pestana_venta(QWidget* anterior);
    QWidget* Pestana_aplicable();
    void Serie_factura();
    void Bodega_elegida();
    bool Linea_pendiente_devolucion();
    void Limpia_entrada();
    void Lee_aplicados();
    Factura_referida Factura() const;
    Lineas_devolucion Lineas();

    QComboBox* COSTO_A_DEVOLVER = nullptr;
    QComboBox* FACTURA_SERIE = nullptr;
    QComboBox* FACTURA_NUMERO = nullptr;
    QComboBox* FACTURA_SUCURSAL = nullptr;
    QComboBox* CODIGO_BODEGA = nullptr;
    QComboBox* VALOR_MOTIVO_DET = nullptr;
    QLineEdit* PORCENTAJE_APLICADO = nullptr;
    QAction* completa_ = nullptr;
    QString porcentajeOmision_ = QStringLiteral("100.000");
    QString porcentajeMaximo_;
    int costoOmision_ = -1;
    bool opcional_ = false;
    bool leyendoDev_ = false;
};
