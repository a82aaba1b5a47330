#pragma once
// The sales kind of the document template: invoices, orders, quotations, returns and the till sale.
// Over Forma_documento it puts the lines on the first of seven tabs (F5 to F11) whose rows are read
// the first time each is shown for the document (tab-read flags: a save writes or deletes a tab's
// one-row table only when its flag is set); the header's customer, tax number, salesperson, discounts,
// currency and remarks; the remembered values whose change, on a stored document being modified, is
// saved at once (Cambio_sensitivo); the buttons by the rights matrix (Derechos_venta); the list by
// Condicion_ventas (Seleccion_venta); the associated products of the lines (Lineas_venta); numbering
// by the series: a manual series' number is typed, an automatic one's is previewed and taken by the
// header's procedure on the first save, which hands it back.
//
// Customer, tax number and device are looked up when their box is committed (leaving it, Enter, a
// pick list), not at every keystroke.
//
// A member states its own tables, columns and captions in its declaration and nothing else: the
// header and lines (Catalogos: encabezado, procedimiento, lectura, lineas and their joins, sinColumnas), the
// one-row tables and their remarks column, the payment tables, the states (their letters, the
// list's and the state box's texts, which the list's boxes show and which may be changed), the
// list's own columns, the origin shown on the billing tab, and a numbering of its own (secuencia
// with its arguments) instead of the series'. Every default is the invoice's.
//
// Its jobs are collaborators held as members, each seeing only the boxes (Cuadros_venta), the other
// collaborators it is given and what its Forma gives: Montos_venta (currencies, rates, totals),
// Pagos_venta (payments), Cliente_venta (customer, tax number, device, salesperson, sensitive
// values), Pestanas_venta (the tabs), Cabecera_venta (the header's read and save), Numeracion_venta
// (the series and the document's number), Detalle_venta (the lines on the grid), Marco_venta (the
// layout, at the design), Posteo_venta (what the member's state-changing tools share) and
// Seleccion_venta (the list's states, dates and condition). The form
// forwards none of their members: its callers reach them through the accessors below. The hooks are
// in Forma_venta.cpp and Forma_venta_<job>.cpp (the values shown, the save), delegating to them.
#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "Asociaciones_venta.h"
#include "Cabecera_venta.h"
#include "Cambio_sensitivo.h"
#include "Cliente_venta.h"
#include "Cuadros_venta.h"
#include "Detalle_venta.h"
#include "Forma_documento.h"
#include "Lineas_venta.h"
#include "Montos_venta.h"
#include "Numeracion_venta.h"
#include "Pagos_documento.h"
#include "Pagos_venta.h"
#include "Pestanas_venta.h"
#include "Posteo_venta.h"
#include "Resultado.h"
#include "Seleccion_venta.h"

class Forma_venta : public Forma_documento {
    Q_OBJECT
public:
    // Where a sales document reads its catalogues and its header; the defaults are the central
    // database's (a till gives its own copies). In every statement $1 is the company.
    struct Catalogos {
        QString encabezado = QStringLiteral("FA_FACTURA_ENC");       // the header table
        QString procedimiento = QStringLiteral("abc_fa_factura_enc"); // its save
        // The header read's own columns after the header's (customer name, customer location 'L' or
        // not, salesperson name, order that made it), and the joins after the header E, which comes
        // from the kind's read routine (Descripcion::rutinaLectura).
        QString lectura = QStringLiteral(
            "C.NOMBRE_CLIENTE, C.UBICACION_CLIENTE, V.NOMBRE_VENDEDOR,"
            " (Select max(PF.NUMERO_PEDIDO) From FA_PEDIDO_FACTURA PF Where PF.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
            " And PF.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL And PF.CODIGO_SERIE = E.CODIGO_SERIE"
            " And PF.NUMERO_FACTURA = E.NUMERO_FACTURA)");
        QString unionesLectura = QStringLiteral(
            " Left Join GN_CLIENTE C On C.CODIGO_EMPRESA = E.CODIGO_EMPRESA And C.CODIGO_CLIENTE = E.CODIGO_CLIENTE"
            " Left Join GN_VENDEDOR V On V.CODIGO_EMPRESA = E.CODIGO_EMPRESA And V.CODIGO_VENDEDOR = E.CODIGO_VENDEDOR");
        QStringList sinColumnas;        // header columns its table lacks: read as Null
        // The customer's currency over those joins: a stored document's customer frame shows it.
        QString monedaCliente = QStringLiteral("C.CODIGO_MONEDA");
        // The lines' read gives the grid's columns before the save mark (each column's `lectura`),
        // then these, the product's quantity and price decimals, over the lines M (from the kind's
        // lines routine, in its order) and the joins after them.
        QString decimalesLineas = QStringLiteral("T.DECIMAL_EN_CANTIDAD, T.DECIMAL_EN_PRECIO");
        QString unionesLineas = QStringLiteral(
            " Join IN_PRODUCTO P On P.CODIGO_EMPRESA = M.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = M.CODIGO_PRODUCTO"
            " Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD");
        // The IVA % and the list's first and last dates.
        QString parametros = QStringLiteral(
            "Select I.PORCENTAJE_IMPUESTO, m.d - coalesce(P.HOLGURA_TRABAJO, 0),"
            " (m.d + interval '1 month')::date - 1 + coalesce(P.HOLGURA_TRABAJO, 0)"
            " From FA_PARAMETRO P Join GN_IMPUESTO I On I.CODIGO_EMPRESA = P.CODIGO_EMPRESA And I.CODIGO_IMPUESTO = P.IMPUESTO_IVA"
            " Cross Join Lateral (Select make_date(coalesce(P.ANIO_TRABAJO, extract(year from current_date)::int),"
            " coalesce(P.MES_TRABAJO, extract(month from current_date)::int), 1) d) m"
            " Where P.CODIGO_EMPRESA = $1");
        QString dolar = QStringLiteral("Select MONEDA_DOLAR From GN_PARAMETRO Where CODIGO_EMPRESA = $1");
        // Payment conditions and a condition's days ($2); none: every document is a cash one.
        QString condiciones = QStringLiteral("Select CODIGO_CONDICION, DESCRIPCION_CONDICION From GN_CONDICION_PAGO Where CODIGO_EMPRESA = $1");
        QString plazo = QStringLiteral("Select DIAS_PLAZO From GN_CONDICION_PAGO Where CODIGO_EMPRESA = $1 And CODIGO_CONDICION = $2");
        QString niveles = QStringLiteral("Select CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO Where CODIGO_EMPRESA = $1");
        QString moneda = QStringLiteral("GN_MONEDA");   // its currencies and rates
        // The series' numbering ($2 branch, $3 series); none: the series does not number the document.
        QString tipoSerie = QStringLiteral("Select TIPO_CORRELATIVO From GN_SERIE Where CODIGO_EMPRESA = $1"
                                           " And CODIGO_SUCURSAL = $2 And CODIGO_SERIE = $3");
        QString vendedores = QStringLiteral("GN_VENDEDOR");   // CODIGO_VENDEDOR, NOMBRE_VENDEDOR, USUARIO
        // The customer ($2 its code): whether it exists; its name, location, condition, discount,
        // currency and level; its tax numbers; its salespeople.
        QString clienteExiste = QStringLiteral("Select 1 From GN_CLIENTE Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2");
        QString cliente = QStringLiteral("Select NOMBRE_CLIENTE, UBICACION_CLIENTE, CODIGO_CONDICION, DESCUENTO_CLIENTE,"
                                         " CODIGO_MONEDA, CODIGO_NIVEL_PRECIO From GN_CLIENTE"
                                         " Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2");
        QString clienteNits = QStringLiteral("Select rtrim(NIT_CLIENTE) From GN_CLIENTE_NIT Where CODIGO_EMPRESA = $1"
                                             " And CODIGO_CLIENTE = $2");
        QString clienteVendedores = QStringLiteral("Select rtrim(CODIGO_VENDEDOR) From GN_CLIENTE_VENDEDOR Where CODIGO_EMPRESA = $1"
                                                   " And CODIGO_CLIENTE = $2");
        // A tax number ($2) with its customer, name and address, of the customer typed ($3) when one is.
        QString nit = QStringLiteral("Select N.CODIGO_CLIENTE, coalesce(N.NOMBRE_FACTURA, C.NOMBRE_CLIENTE),"
                                     " coalesce(N.DIRECCION_FACTURA, C.DIRECCION_CLIENTE)"
                                     " From GN_CLIENTE_NIT N Join GN_CLIENTE C On C.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                                     " And C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                                     " Where N.CODIGO_EMPRESA = $1 And N.NIT_CLIENTE = $2");
        QString nitCliente = QStringLiteral(" And N.CODIGO_CLIENTE = $3 Order By N.CODIGO_CLIENTE");
        QString nitOrden = QStringLiteral(" Order By N.CODIGO_CLIENTE");
        QString descuentos = QStringLiteral("GN_CLIENTE_DESCUENTO");   // the customers' discount devices
        QString estadoDescuento = QStringLiteral("ESTADO_DESCUENTO");  // a device's state, 'A' valid
        // The associated products; empty: the central catalogue's (a composed product brings none).
        std::function<QList<Lineas_venta::Asociado>(const QString& producto)> asociados;
        // The function of the key that numbers a new document in its save; empty: the series does.
        // Its arguments after the key (the counter's kind); the series then only goes with the
        // member's own processes and never numbers the document.
        QString secuencia;
        QList<QVariant> argumentosSecuencia;
        // The pick lists of customers (the customer typed, or none for all: the code and tax number
        // picked) and of salespeople (shown after the template pushed its arguments, as lisVENDEDOR
        // takes them); empty: the central ones.
        std::function<bool(const QString& cliente, QString& codigo, QString& nit)> listaClientes;
        std::function<void()> listaVendedores;
    };

    // A state of the document: its letter, the list's text and the state box's item.
    struct Estado {
        QString letra;
        QString lista;
        QString caja;
    };
    // A box of the list's band: its caption (and object name), its setting and the states it lists.
    using Casilla = Seleccion_venta::Casilla;
    // A list column of the member's, after the creation's user: expression, caption, twips,
    // alignment (0 left, 1 right), kind ("C", "N"), length, decimals.
    struct Columna_lista {
        QString expresion;
        QString titulo;
        int ancho = 1000;
        int alineacion = 0;
        QString tipo = QStringLiteral("C");
        int largo = 10;
        int decimales = 0;
    };

    // What a sales document adds to its declaration.
    struct Venta {
        QString documento;              // "factura", in the messages
        QString articulo = QStringLiteral("la");   // its article in the messages
        // The wrong-state message of Eliminar and Modificar: "Se detectó que <documentoCambio> no
        // está disponible para: <KEY>, porque no está <noEditable>" (documentoCambio empty: the
        // article and the document).
        QString documentoCambio;
        QString noEditable = QStringLiteral("pendiente");
        QString tablaNit;               // one-row tables of the tabs: billing data, device, remarks
        QString tablaDescuento;
        QString tablaObservacion;
        QString eliminaLinea;           // procedure of the key, the number, the product and the unit
        // Procedure of the key, the number and the marked lines' products, units and quantities as
        // arrays, which saves them at once; empty: a call of the line procedure per line.
        QString grabaLineas;
        QString tablaCheques;           // the payments' tables (Pagos_documento)
        QString tablaTarjetas;
        QString tablaOtros;
        // The payments' own options (catalogues, captions, receipts), over the template's.
        std::function<void(Pagos_documento::Descripcion&)> pagos;
        Catalogos catalogos;
        bool destino = true;            // the goods' destination, the origin and the reservation it came from
        bool eliminable = false;        // a pending document is deleted here (else only cancelled)
        QString casillaPendiente = QStringLiteral("Pendiente");   // the pending box's caption and setting
        QString clavePendiente = QStringLiteral("Pend");
        QStringList pendientes{QStringLiteral("P")};              // the states the pending box lists
        // The list's other state boxes, after the pending one.
        QList<Casilla> casillas{{QStringLiteral("Facturado"), QStringLiteral("Fact"), {QStringLiteral("F")}},
                                {QStringLiteral("Anulado"), QStringLiteral("Anul"), {QStringLiteral("X")}}};
        // The states in the state box's order; the list shows the last one's text for any letter
        // not named before it.
        QList<Estado> estados{{QStringLiteral("P"), QStringLiteral("P: Pendiente"), QStringLiteral("P: Pendiente")},
                              {QStringLiteral("F"), QStringLiteral("F: Facturada"), QStringLiteral("F: Facturada")},
                              {QStringLiteral("X"), QStringLiteral("X: Anulada"), QStringLiteral("X: Anulada")}};
        int anchoEstado = 1180;         // the list's state column, twips
        QStringList editables{QStringLiteral("P")};   // the states in which the document may be changed
        QList<Columna_lista> columnasLista;           // the member's list columns
        // The remarks' column of the remarks table.
        QString columnaObservacion = QStringLiteral("OBSERVACION_FACTURA");
        // The caption of the document it came from (the header read's fourth own column), on the billing tab.
        QString tituloOrigen = QStringLiteral("Pedido que originó :");
        // The customer's code is required (a till's customers are its tax numbers: code 0 for its own).
        bool clienteRequerido = true;
        // The reservation tab, after the remarks, when its content is given; shown for a stored
        // document only. `leeReserva` reads it on its first visit, `focoReserva` takes the focus.
        std::function<QWidget*()> reserva;
        std::function<void()> leeReserva;
        std::function<QWidget*()> focoReserva;
        // The payments gate: a query of the key and the number ($1 ...) whose row keeps the payments
        // tab closed, with the message it shows; none: always open.
        QString puertaPagos;
        QString avisoPagos;
        // The tab of goods taken back as payment, after the payments, with its caption; empty: none.
        QString devolucion;
        // Its content, read on its first visit for a stored document (as the reservation's);
        // none: the tab waits for the cash documents.
        std::function<QWidget*()> devolucionContenido;
        std::function<void()> leeDevolucion;
        // The document's own tools beside the modes, handled by the member (Opcion); enabled by
        // Aplica_derechos.
        QList<BotonPropio> acciones{{QStringLiteral("(&i) Factura"), QStringLiteral("Factura"), QStringLiteral("CUSTOM4")},
                                    {QStringLiteral("(&x) Anular"), QStringLiteral("Anular"), QStringLiteral("CUSTOM6")},
                                    {QStringLiteral("Imp &Doc."), QStringLiteral("Listado"), QString()}};
        // Whether it takes payments; without, it has no payments tab.
        bool conPagos = true;
        // Its header's save writes the lines only by pricing them again, which notes it
        // (qev.lineas_repreciadas): a save in Modificar of the header and no line shows the header
        // again alone (Lectura_encabezado_solo), unless it did.
        bool encabezadoSolo = false;
    };

    // The tabs (Pestanas_venta); F5 selects the first shown, F12 the eighth.
    using Pestana = Pestanas_venta::Pestana;
    using enum Pestanas_venta::Pestana;

    Forma_venta(const QString& nombre, Descripcion descripcion, Venta venta, QWidget* padre = nullptr);

    // The collaborators, for the members, the main window and tests: the boxes by name; the tabs
    // (each one's place, whether its rows were read, the remarks); the payments (their tab, the
    // cash condition, the gate); the currencies, rates and totals; the customer, tax number,
    // device and salesperson with the sensitive fields' stored values.
    const Cuadros_venta& cuadros() const { return cuadros_; }
    const Pestanas_venta& pestanas() const { return pestanas_; }
    Pagos_venta& cobros() { return cobros_; }
    Montos_venta& montos() { return montos_; }
    Cliente_venta& cliente() { return cliente_; }

    // The list's state column (from 1), where Columnas_lista declared it (Agrega_estado_lista).
    int columnaEstadoLista() const { return columnaEstadoLista_; }

protected:
    // --- The template's hooks ---
    void Botones_medio(const Agrega_boton& agrega) override;
    void Diseno() override;
    void Tras_diseno() override;
    void Antes_de_columnas() override;
    void Define_propios() override;
    void Columnas_lista() override;
    // Declares the list's state column (Agrega_columna: "Estado", list text) and keeps where it stands.
    void Agrega_estado_lista(const QString& expresion, int ancho);
    Condicion Cond_seleccion() override;
    bool Grid_por_seleccion() const override { return false; }
    void Muestra_registro(int fila) override;
    void Muestra_numero(const QString& numero) override;
    void LeerDatos() override;
    QList<Sentencia_ligada> Lecturas_documento(const QString& numero) override;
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
    bool Sentencia_linea(int fila, Sentencia_ligada& sentencia) override;
    bool Tras_lineas() override;
    bool Borra_linea(int fila) override;
    void Tras_guardar(const QString& guardado) override;
    QList<Sentencia_ligada> Lectura_encabezado_solo() override;
    bool Muestra_encabezado_solo(Resultado& rs) override;
    void Opcion(const QString& clave, QAction* accion) override;
    void Imprime_documento(const QString& destino) override { Q_UNUSED(destino); }
    QStringList Formas_consulta() const override { return {QStringLiteral("lisMOVXREFERENCIA")}; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // The buttons by the shown document's state and creator (the central rights matrix by default).
    virtual void Aplica_derechos(const QString& estado, const QString& creador);
    // The header's row as read, before anything is shown: a member whose Catalogos::lectura reads
    // columns of its own after the four the template reads takes them from column `propia` on.
    virtual void Encabezado_leido(const Resultado& rs, int propia) { Q_UNUSED(rs); Q_UNUSED(propia); }
    // What a new document's clearing reads besides the salesperson whose login is the user's (the
    // member's defaults for a new document), sent in the same round trip; none by default.
    virtual QList<Sentencia_ligada> Lecturas_al_agregar() { return {}; }
    // All a new document's clearing reads in its one round trip: the salesperson (its rows to
    // `vendedor`, when given), then Lecturas_al_agregar. A caller that sends them ahead (Anticipa)
    // with a read of its own has them taken by the clearing that follows at once.
    QList<Sentencia_ligada> Lecturas_nuevo(Resultado* vendedor = nullptr);
    // The control that takes the focus when a tab is shown, when it is not the template's; none by default.
    virtual QWidget* Foco_pestana(Pestana p) { Q_UNUSED(p); return nullptr; }
    // The header's values for the header procedure, after the key and the number (a member adds its own).
    virtual void Encabezado_venta(QList<QPair<QString, QVariant>>& valores);
    // The line procedure's values after the key and the number.
    virtual void Linea_venta(int fila, QList<QPair<QString, QVariant>>& valores);

    const Venta& venta() const { return v_; }
    // The series chosen, its kind and the document's numbering.
    const Numeracion_venta& numeracion() const { return numeracion_; }
    // The cancellation asked, and the list refreshed after the member's tools changed the state.
    const Posteo_venta& posteo() const { return posteo_; }

private:
    // The header's row read (its columns as Cabecera_venta::columnas gives them) shown in the boxes,
    // the tabs enabled and the rights applied; the lines and the tabs' rows untouched.
    void Muestra_cabecera(Resultado& rs);

    int columnaEstadoLista_ = 0;
    Venta v_;
    Cuadros_venta cuadros_{this};
    Montos_venta montos_;
    Pagos_venta cobros_;
    Cliente_venta cliente_;
    Pestanas_venta pestanas_;
    Cabecera_venta cabecera_;
    Numeracion_venta numeracion_;
    Detalle_venta detalle_;
    Posteo_venta posteo_;
    Seleccion_venta seleccion_;
    QString mostrado_;             // the number of the document last shown
    QString ivaEmpresa_;           // the company's IVA %, "___" without one
    bool leyendo_ = false;         // a stored document is being read into the form
    bool guardado_ = false;        // the last Aceptar saved
};
