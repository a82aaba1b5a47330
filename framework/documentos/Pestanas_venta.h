#pragma once
// The sales document's tabs (F5 to F12): the lines, billing data, discounts, audit, totals,
// remarks, and a member's reservation, payments and goods taken back; each tab's rows read the
// first time it is shown for the document (its read flag: a save writes or deletes a tab's one-row
// table only when set), the focus of the tab shown, and the tabs a stored document opens. It sees
// of the form only its boxes, the other collaborators and what the Forma below gives.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class Cliente_venta;
class Cuadros_venta;
class Montos_venta;
class Pagos_venta;
class QTabWidget;
class QTextEdit;
class QWidget;
struct Sentencia_ligada;

class Pestanas_venta {
public:
    // A member's tabs are inserted where their option says, so a tab's place is `indice(pestana)`.
    enum Pestana { MERCADERIA, FACTURACION, DESCUENTOS, AUDITORIA, TOTALES, OBSERVACIONES, PAGOS, RESERVA, DEVOLUCION };

    struct Forma {
        Cuadros_venta& cuadros;
        Cliente_venta& cliente;
        Pagos_venta& cobros;
        Montos_venta& montos;
        // The one-row tables: billing data (none: the header's), device, remarks and its column.
        QString encabezado, tablaNit, tablaDescuento, tablaObservacion, columnaObservacion;
        QString tituloOrigen;           // the origin's caption on the billing tab
        QString devolucion;             // the goods taken back's caption; empty: no such tab
        bool conPagos = true;
        // The member's reservation and goods taken back: content, first read, focus.
        std::function<QWidget*()> reserva, devolucionContenido, focoReserva;
        std::function<void()> leeReserva, leeDevolucion;
        // " Where ..." of the document shown, its values bound in the statement.
        std::function<QString(Sentencia_ligada&)> donde;
        std::function<bool()> numerado;     // the document shown has its number
        std::function<int()> modo;
        std::function<bool()> leyendo;      // a stored document is being read into the form
        std::function<void(const std::function<void()>&)> como_lectura;   // runs it as a read
        std::function<void()> leeLineas;    // the lines' tab read for a stored document
        std::function<QWidget*()> focoLineas;
        // The member's control that takes the focus on a tab; none: the template's.
        std::function<QWidget*(Pestana)> foco;
        std::function<bool()> visible;      // the form is shown
        std::function<QString()> nombre;    // the form's name (the payments' grids' widths)
    };

    explicit Pestanas_venta(Forma forma) : f_(std::move(forma)) {}

    // The tabs put in `tabs`: the lines' frame first, the template's audit frame on the audit tab.
    void llena(QTabWidget* tabs, QWidget* lineas, QWidget* auditoria);
    QTabWidget* tabs() const { return tabs_; }
    QTextEdit* observacion() const { return observacion_; }
    int indice(Pestana p) const { return int(orden_.indexOf(p)); }
    Pestana actual() const;
    // Whether a tab's rows were read for the document shown; read (a tab kept in the header); none.
    bool leida(Pestana p) const { return leidas_.value(p, false); }
    void marca(Pestana p) { leidas_.insert(p, true); }
    void olvida() { leidas_.clear(); }
    // The tab shown, its rows read when not read yet for the document, the focus on its first box.
    void muestra(int indice);
    // The payments, reservation and goods taken back opened for a stored document (the payments of
    // a cash condition only).
    void habilita(int modo);
    // The one-row tables of the tabs read for the document written under its key and number, or
    // deleted when emptied.
    bool guarda(const QList<QPair<QString, QVariant>>& llave);

private:
    QWidget* facturacion();
    QWidget* descuentos();
    QWidget* auditoria(QWidget* marco);
    QWidget* observaciones();
    void lee(Pestana p);
    void lee_nit();
    void lee_descuento();
    void lee_observacion();

    Forma f_;
    QTabWidget* tabs_ = nullptr;
    QTextEdit* observacion_ = nullptr;
    QHash<int, bool> leidas_;
    QList<Pestana> orden_;
};
