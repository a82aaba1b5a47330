#pragma once
// "Facturas": the till's sale form, the sales document template (Forma_venta) on the till's own
// database. Its transactions are keyed by company, branch and SECUENCIA_INGRESO (the next number
// under the company's PV_PARAMETRO_LOCAL lock, taken in the save's transaction); the series box over
// the list only filters it (orders carry no series until invoiced). The header is saved by
// abc_pv_factura_enc (rights, IVA, rates and re-pricing are the database's), the lines one by one by
// abc_pv_factura_det; the billing data are the header's. Products, customers, salespeople, devices,
// currencies and levels are the till's copies; the buttons follow the login's till rights
// (Derechos_PV). The payments tab opens only when every line is wholly reserved.
#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>

#include "Forma_venta.h"
#include "Venta_PV.h"

class QCheckBox;
class QLineEdit;

class Devolucion_PV;
class QMenu;
class Reserva_PV;

class selPV_FACTURA : public Forma_venta {
    Q_OBJECT
public:
    explicit selPV_FACTURA(QWidget* padre = nullptr);

    Reserva_PV* reserva() const { return reserva_; }
    // The lines grid's right-button menu "Descuentos" and its item "%Desc. Producto".
    QMenu* menuDescuento() const { return mnuDescuento_; }
    // A double click on a line: the reservation tab on its product (a stored transaction only).
    void Consulta_reserva(int fila);
    // "%Desc. Producto": the login's discount code and a percentage for the active line, saved at once.
    void Descuento_producto();

    // Issuing, printing, cancelling and cash receipts (Facturacion_PV.cpp).
    void Genera_Factura();
    void Formato_Factura(const QString& destino);
    void Anula_Doc();
    void Genera_Recibo();
    QLineEdit* numeroFactura() const { return NUM_FACTURA; }

protected:
    void Botones_medio(const Agrega_boton& agrega) override;
    void Columnas_lista() override;
    Condicion Cond_seleccion() override;
    void Derechos() override;
    void Aplica_derechos(const QString& estado, const QString& creador) override;
    void Encabezado_venta(QList<QPair<QString, QVariant>>& valores) override;
    bool Tras_lineas() override;
    void Limpiar() override;
    void Define_propios() override;
    void Aplica_modo(int modo) override;
    void Tras_guardar(const QString& guardado) override;
    void Opcion(const QString& clave, QAction* accion) override;
    void Diseno() override;
    void LeerDatos() override;
    void Encabezado_leido(const Resultado& rs, int propia) override;
    QList<Sentencia_ligada> Lecturas_al_agregar() override;
    bool Guarda_encabezado() override;
    bool Relee_todo_al_guardar() override;
    QList<Sentencia_ligada> Lectura_encabezado_solo() override;
    bool Muestra_encabezado_solo(Resultado& rs) override;
    bool Valida_encabezado() override;
    bool Sentencia_linea(int fila, Sentencia_ligada& sentencia) override;
    void Linea_grabada(int fila, const Resultado& rs) override;
    void Linea_venta(int fila, QList<QPair<QString, QVariant>>& valores) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // After a save that changed only lines (the header as saved before): the lines as the line
    // saves handed them back and the totals read again, without reading the whole order again.
    bool Actualiza_lineas();
    // After a reservation alone: the lines' pending and reserved figures re-read; false to read all.
    bool Actualiza_reservas();
    // The telephone box as a read of the document shows it: the customer's, read with the header
    // (`leido`), else read here; empty without a tax number.
    void Muestra_telefono(const std::optional<QString>& leido);
    // The customer's box values as Cliente_Nuevo writes them.
    QStringList Datos_cliente() const;

    // The customer row of the tax number: added with the new-customer defaults, or its name,
    // address and telephone brought up to date when they differ.
    bool Cliente_Nuevo();
    // The hand-numbered series' number box beside the series, shown for such a series only.
    void Prepara_facturacion();
    void Muestra_numero_factura();
    bool Mostrado_es_elegido() const;
    // The list refilled and the document shown again; when the state's box is ticked, the
    // document chosen again in the list.
    void Refresca(const QString& secuencia, const QCheckBox* marca);
    // ReImp. only where the main window allows reprinting (hidden is also disabled).
    void Ajusta_reimpresion();
    // Tab 8, the goods taken back, whose value shows as the payments' "Mercadería ".
    QWidget* Crea_devolucion();

    Reserva_PV* reserva_ = nullptr;
    QLineEdit* NUM_FACTURA = nullptr;
    Devolucion_PV* devolucion_ = nullptr;
    QMenu* mnuDescuento_ = nullptr;
    bool reservaGrabada_ = false;   // the last save stored a reservation: the form goes back to its tab
    // The header values of the save under way and of the last one that committed; a save whose
    // values are the committed ones does not send the header again.
    QList<QPair<QString, QVariant>> encabezado_, encabezadoGuardado_;
    bool encabezadoEnviado_ = true;
    // The customer data of the save under way and those the last save found or wrote.
    QStringList cliente_, clienteGuardado_;
    // The lines the save under way stored, by grid row, as the database handed them back.
    QHash<int, QStringList> lineasGuardadas_;
    // Per line of the grid, the reserved figures last written by a reservation's save as read (the
    // server's text) and as the cells took them.
    struct Cifras_mostradas {
        QByteArray pendiente, reservado;
        QString pendienteMostrado, reservadoMostrado;
    };
    QList<Cifras_mostradas> cifrasMostradas_;
    // The new customers' defaults as a new document's clearing read them with the salesperson,
    // and the rates of their currency (none when it did not read them).
    std::shared_ptr<Resultado> omisionLeida_, tasasLeidas_;
    // What the header's read brought for the document being read: the customer's telephone and
    // the login's till rights.
    std::optional<QString> telefonoLeido_;
    std::optional<Derechos_PV> derechosLeidos_;
};
