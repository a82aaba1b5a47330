#pragma once
// A sales document's reservation tab: from which warehouse and location each product of the shown
// document is delivered. A product of the lines is chosen; the units it was asked in give the
// ordered, reserved and pending figures, in the line's unit and in stock units; the product's stored
// reservations are listed. The reservation typed is stored by the form's save (Graba, inside its
// transaction); Shift+Del in the grid deletes a stored reservation after a question, in a
// transaction of its own. A member declares its tables, captions and settings (Declaracion).
//
// Two ways of storing and reading:
// - the central one (an order): a control row names the line's unit before each statement on the
//   reservations (the delete of an earlier row of the same warehouse, location, product and unit,
//   then the insert); the reservations are those of the header's current sequence; the database
//   divides the figures. A reservation typed is checked whole (Valida) before the save.
// - the till's (`caja`): one call of the routine `graba` stores the reservation, replacing an
//   earlier row, and the product's units, figures and reservations are read with every line's
//   figures in the same round trip (the routine `lectura`), for the form to show after the commit
//   (Lee_producto); that read holds every product's reservations, and serves the product chosen
//   next when nothing else went to the server in between.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "Resultado.h"

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;

class Reserva_documento : public QWidget {
    Q_OBJECT
public:
    // What a document's tab declares; every default is the central database's. In every
    // statement $1 is the company, $2 the branch and $3 the document's number.
    struct Declaracion {
        QString documento;          // "pedido", in the captions
        QString configuracion;      // the grid's settings, "selFAC_PEDIDO-Reserva"
        QString lineas;             // the document's lines, "FA_PEDIDO_DET"
        QString reservas;           // its reservations, "FA_PEDIDO_RESERVA"
        QString numero;             // the number's column of both, "NUMERO_PEDIDO"
        QString productos = QStringLiteral("IN_PRODUCTO");              // for the products' descriptions
        QString unidadesProducto = QStringLiteral("IN_PRODUCTO_UM");    // a product's units
        QString nombresBodega = QStringLiteral("IN_BODEGA");            // for the warehouses' names in the grid
        QString ubicaciones = QStringLiteral("IN_UBICACION");           // the warehouses' locations
        // The warehouses offered (code, description; $2 the branch where it names one): the branch's.
        QString bodegas = QStringLiteral("Select rtrim(B.CODIGO_BODEGA), B.DESCRIPCION_BODEGA From IN_BODEGA B"
                                         " Join IN_BODEGA_SUCURSAL BS On BS.CODIGO_EMPRESA = B.CODIGO_EMPRESA"
                                         " And BS.CODIGO_BODEGA = B.CODIGO_BODEGA"
                                         " Where BS.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2 Order By B.CODIGO_BODEGA");
        // The stock unit's name.
        QString unidadStock = QStringLiteral("Select rtrim(UNIDAD_MEDIDA_ST) From IN_PARAMETRO Where CODIGO_EMPRESA = $1");
        // The header whose current reservation sequence (CORR_RESERVA) the reservations belong to.
        QString encabezado;
        // The till's tab: stored through the routine `graba` (the key, the number, warehouse,
        // location, product, unit, the line's unit, the quantity) and read in one statement; the
        // product heads it and the keys go product, warehouse, location, quantity, unit, the
        // line's unit and the reservations; the location is chosen, not typed; the unit has no pick
        // list; only a quantity makes a reservation pending; a clearing keeps the warehouse; the
        // stock unit's name is read at set-up.
        bool caja = false;
        QString graba;
        // The till's read (`caja`), a routine planned by key: (company, branch, number, product,
        // every line) gives the lines (the product's or all) in their order, each with its kind 1,
        // correlative, whether it is the product's, unit, ordered in the unit and in stock units,
        // reserved and pending in stock units, the quantity decimals and whether the product is
        // known; then the stored reservations (kind 2: warehouse with its name, location, unit,
        // reserved in the unit and in stock units, the three codes as stored); each row names its
        // product last. The codes may come padded, as stored: the reader trims them.
        QString lectura;
        // The product's quantity decimals; empty: the central catalogue's.
        std::function<QString(const QString& producto)> decimales;
        // The till's figures from a line's quantities (ordered in its unit and in stock units,
        // reserved and pending in stock units): ordered, reserved and pending in the unit, then in
        // stock units. Required with `caja`.
        std::function<QStringList(const QString& pedido_um, const QString& pedido_st, const QString& reservado_st,
                                  const QString& pendiente_st)>
            cifras;
    };

    // `numero`: the shown document's number; `edita`: the form's mode edits.
    Reserva_documento(Declaracion declaracion, std::function<QString()> numero, std::function<bool()> edita,
                      QWidget* padre = nullptr);

    // The lines' products read again for the shown document; the product chosen before stays chosen.
    void Lee();
    // A stored line's correlative with its pending and reserved stock figures, each the read's own
    // text as the server wrote it (null for a null), not copied: they stay valid until the tab
    // reads again, and a caller comparing them with what it showed makes a text of the few that
    // changed only.
    struct Cifras_guardadas {
        QByteArrayView correlativo, pendiente, reservado;
    };
    // The till's: the chosen product's units, figures and reservations read again in the same
    // statement as every stored line's figures (into `todas`, in the lines' order). False when the
    // read failed.
    bool Lee_producto(QList<Cifras_guardadas>* todas);
    // The warehouses offered (read once at set-up), and the stock unit's name.
    void Llena_bodegas();
    // Nothing chosen nor typed.
    void Limpia();
    void Habilita(bool edita);
    // Chooses a product of the lines (its code), as a click does.
    void Elige_producto(const QString& producto);
    // Whether anything of a reservation was typed.
    bool Pendiente() const;
    // The typed reservation complete and its unit the product's; false after the message, the
    // focus on the box to mend.
    bool Valida();
    // Stores the typed reservation; the caller's transaction holds it. False after the message.
    bool Graba();
    // Deletes the stored reservation of the grid's row after the question; true when deleted.
    bool Elimina(int fila);

    QComboBox* producto() const { return CODIGO_PRODUCTO; }
    QComboBox* bodega() const { return CODIGO_BODEGA; }
    QComboBox* ubicacion() const { return CODIGO_UBICA; }
    QComboBox* unidadSolicitada() const { return UM_SOLICITADA; }
    QLineEdit* unidad() const { return CODIGO_UM; }
    QLineEdit* cantidad() const { return RESERVA_UM; }
    Grid* grid() const { return RESERVA; }
    QLabel* cifra(const QString& nombre) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Producto_elegido();
    void Bodega_elegida();
    void Unidad_elegida();
    // The product's reservations of the current sequence read into the grid.
    void Lee_reservas();
    // The product's stored reservations in the grid (bodega, ubicación, UM, reserved in UM and ST).
    void Muestra_reservas(const QList<QStringList>& reservas);
    void Muestra_cifras(const QString& pedido_um, const QString& pedido_st, const QString& reservado_st,
                        const QString& pendiente_st);
    // The control row naming the line's unit for the next statement on the reservations.
    bool Control() const;
    // The document's key over its lines or reservations, their columns prefixed by `alias`; and
    // the rows of the header's current sequence.
    QString Llave(const QString& alias = QString()) const;
    QString Vigente() const;
    // The till's read (`lectura`) of the product's lines and reservations: every line's, or the
    // product's.
    QString Lectura(bool todas) const;
    // The product's quantity decimals (the declared ones, or the central catalogue's).
    QString Decimales(const QString& producto) const;
    static QString Codigo(const QComboBox* combo);

    Declaracion d_;
    std::function<QString()> numero_;
    std::function<bool()> edita_;
    QComboBox* CODIGO_PRODUCTO;
    QComboBox* CODIGO_BODEGA;
    QComboBox* CODIGO_UBICA;
    QComboBox* UM_SOLICITADA;
    QLineEdit* CODIGO_UM;
    QLineEdit* RESERVA_UM;
    Grid* RESERVA;
    QLabel* CST;
    QList<QLabel*> cifras_;
    int decimales_ = 5;
    // What the last reservation stored read in its save, of which product, and when (the till's
    // Graba; Envios_hechos).
    Resultado leidaGrabada_;
    QString productoGrabado_;
    quint64 leidaEnvio_ = 0;
    // The last read of every line of the document numbered `vigenteNumero_`, and when it was read.
    Resultado vigente_;
    QString vigenteNumero_;
    quint64 vigenteEnvio_ = 0;
};
