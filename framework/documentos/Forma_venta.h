#pragma once
// The sales kind of the document template: invoices (and later orders, quotations, returns and the
// till sale). Over Forma_documento it puts the lines on the first of seven tabs (F5 to F11) whose
// rows are read the first time each is shown for the document (tab-read flags: a save writes or
// deletes a tab's one-row table only when its flag is set); the header's customer, tax number,
// salesperson, discounts, currency and remarks; the remembered values whose change, on a stored
// document being modified, is saved at once (Cambio_sensitivo); the buttons by the rights matrix
// (Derechos_venta); the list by Condicion_ventas; the associated products of the lines
// (Lineas_venta); numbering by the series: a manual series' number is typed, an automatic one's is
// previewed and taken by the header's procedure on the first save, which hands it back.
//
// Customer, tax number and device are looked up when their box is committed (leaving it, Enter, a
// pick list), not at every keystroke.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include "Cambio_sensitivo.h"
#include "Forma_documento.h"
#include "Lineas_venta.h"

class Pagos_documento;
class QTabWidget;
class QTextEdit;

class Forma_venta : public Forma_documento {
    Q_OBJECT
public:
    // What a sales document adds to its declaration.
    struct Venta {
        QString documento;              // "factura", in the messages
        QString tablaNit;               // one-row tables of the tabs: billing data, device, remarks
        QString tablaDescuento;
        QString tablaObservacion;
        QString eliminaLinea;           // procedure of the key, the number, the product and the unit
        // Procedure of the key, the number and the marked lines' products, units and quantities as
        // arrays, which saves them at once; empty: a call of the line procedure per line.
        QString grabaLineas;
        int columnaTotal = 0;           // the grid's column of the line's total, in the document total's colours
        QString tablaCheques;           // the payments' tables (Pagos_documento)
        QString tablaTarjetas;
        QString tablaOtros;
    };

    // The tabs, in order; F5 selects the first.
    enum Pestana { MERCADERIA, FACTURACION, DESCUENTOS, AUDITORIA, TOTALES, OBSERVACIONES, PAGOS };

    Forma_venta(const QString& nombre, Descripcion descripcion, Venta venta, QWidget* padre = nullptr);

    // The tab shown, its rows read when not read yet for the document.
    void Muestra_pestana(int indice);
    // Whether a tab's rows were read for the document shown (lines, billing data, device, remarks).
    bool leida(Pestana p) const { return leidas_.value(p, false); }

    // The customer, tax number and device committed as if the user left their box; a customer and
    // tax number picked together (the customer pick list).
    void Confirma_cliente();
    void Confirma_nit();
    void Confirma_descuento();
    void Elige_cliente(const QString& cliente, const QString& nit);
    // The header's pick lists: 2 customers, 3 the customer's tax numbers, 4 salespeople.
    void Lista_propia(int indice);

    // Controls, for the main window and tests.
    QTabWidget* pestanas() const { return FAC_FACTURA; }
    QLineEdit* campo(const QString& nombre) const;
    QComboBox* lista_(const QString& nombre) const;
    QLabel* etiqueta(const QString& nombre) const;
    QTextEdit* observacionFactura() const { return OBSERVACION_FACTURA; }
    Pagos_documento* pagos() const { return pagos_; }
    QString tipoSerie() const { return tipoSerie_; }
    // The remembered (stored) values of the sensitive fields.
    const Valor_recordado& recordado(const QString& campo) const;

protected:
    // --- The template's hooks ---
    void Botones_medio(const Agrega_boton& agrega) override;
    void Diseno() override;
    void Tras_diseno() override;
    void Antes_de_columnas() override;
    void Define_propios() override;
    void Columnas_lista() override;
    Condicion Cond_seleccion() override;
    bool Grid_por_seleccion() const override { return false; }
    void Muestra_registro(int fila) override;
    void LeerDatos() override;
    void Aplica_modo(int modo) override;
    void Enfoca(int modo) override;
    bool Permite_cambio(bool elimina) override;
    void Derechos() override;
    void Descarga_propia() override;
    void Limpiar() override;
    QString Uso_producto() const override { return QStringLiteral("FACT"); }
    QString Vista_numero() override;
    bool Numera() override;
    bool Valida_encabezado() override;
    bool Guarda_encabezado() override;
    bool Bloquea_existencias() override { return true; }
    bool Graba_DET() override;
    void Define_Grid() override;
    bool Graba_linea(int fila) override;
    bool Tras_lineas() override;
    bool Borra_linea(int fila) override;
    void Tras_guardar(const QString& guardado) override;
    void Opcion(const QString& clave, QAction* accion) override;
    void Imprime_documento(const QString& destino) override { Q_UNUSED(destino); }
    QStringList Formas_consulta() const override { return {QStringLiteral("lisMOVXREFERENCIA")}; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // The header's values for the header procedure, after the key and the number (a member adds its own).
    virtual void Encabezado_venta(QList<QPair<QString, QVariant>>& valores);
    // The line procedure's values after the key and the number.
    virtual void Linea_venta(int fila, QList<QPair<QString, QVariant>>& valores);

    const Venta& venta() const { return v_; }
    // The document key and number as bound values of "<alias>CODIGO_EMPRESA = $n And ...".
    QString Donde_documento(QList<QVariant>& valores, const QString& alias = QString()) const;
    QString codigoSerie() const { return codigo(QStringLiteral("SERIE")); }

private:
    void Diseno_encabezado_venta();
    void Diseno_pestanas();
    QWidget* Pestana_facturacion();
    QWidget* Pestana_descuentos();
    QWidget* Pestana_auditoria();
    QWidget* Pestana_totales();
    QWidget* Pestana_observaciones();
    QWidget* Pestana_pagos();
    // Whether a payment condition is a cash one (no days of credit).
    bool Es_contado(const QString& condicion) const;
    void Habilita_pagos();
    void Condicion_cambio();
    void Serie_elegida();
    void Lee_pestana(int indice);
    void Lee_detalles();
    void Lee_nit();
    void Lee_descuento();
    void Lee_observacion();
    void Lee_totales(const QHash<QString, QString>& encabezado);
    void Limpia_totales();
    void Limpia_cliente();
    bool Existe_registro_cliente(const QString& codigo) const;
    // Reads the customer row and copies it into the header; False when there is none.
    bool Asigna_CLIENTE(const QString& codigo);
    void Asigna_NIT(const QString& nit, const QString& cliente, const QString& nombre, const QString& direccion);
    bool Asigna_DESCUENTO(const QString& codigo);
    void Datos_Dispositivo(const QString& identificador);
    void Vendedor_cambio();
    void Descuentos_suma();
    void Moneda_cambio();
    void Sensible_lista(QComboBox* combo, Valor_recordado& recordado, int largoCodigo);
    // The sensitive change's question and save; True when the change stands.
    bool Cambio(const std::function<void()>& asigna);
    void Aplica_derechos(const QString& estado, const QString& creador);
    Lineas_venta lineas();
    void Linea_entrada(bool reemplaza);
    bool Linea_pendiente_venta();

    Venta v_;
    QTabWidget* FAC_FACTURA = nullptr;
    QTextEdit* OBSERVACION_FACTURA = nullptr;
    Pagos_documento* pagos_ = nullptr;
    QHash<QString, QWidget*> campos_;
    QHash<int, bool> leidas_;
    Valor_recordado cliente_, nit_, descuento_, moneda_, exportacion_, condicion_;
    QString mostrado_;             // the number of the document last shown
    QString clienteMostrado_;      // the customer the header was last filled from
    QString nitMostrado_;
    QString descuentoMostrado_;
    QString tipoSerie_;            // 'A', 'T' automatic, 'M' manual
    QString ivaEmpresa_;           // the company's IVA %, "___" without one
    QString monedaDolar_;
    QDate desde_, hasta_;          // the list's date range
    bool leyendo_ = false;         // a stored document is being read into the form
    bool guardado_ = false;        // the last Aceptar saved
    int sensibles_ = 0;            // sensitive changes handled (asked) so far
};
