#pragma once
// The payments tab of a sales document: cash in one box (saved with the header), cheques, cards
// and the company's other payment types as rows of one grid, one sub-tab per kind, and the frame
// that sums them against the document's total. Given the document's payment tables and key, so
// every sales document that keeps a payment breakdown uses it.
//
// A row is stored when the user leaves it, in Modificar only: one transaction deletes the row's
// stored version by the key it was stored under (kept in a hidden column, so editing a key cell
// replaces the row) and inserts the row as it stands; a failed insert leaves the stored row. The
// header's sums per kind are the database's, read back after every statement. Card rows are keyed
// by a sequence (two payments with one card stay two); other-type rows by their grid position,
// kept consecutive by renumbering on Shift+Del.
//
// A card reader types its tracks into the swipe box: the first complete track fills the last row's
// number and expiry; the rest of the swipe, up to and with the reader's Enter, is swallowed (the
// Enter never accepts the form), and the box then reads the next swipe.
#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class Grid;
class QLabel;
class QLineEdit;
class QTabBar;
class Resultado;
struct Sentencia_ligada;

// A magnetic-stripe track typed by the card reader: the card number and its expiry "MM/YY", or
// nothing while the track is incomplete or malformed (separators "^", else "&").
struct Banda_tarjeta {
    QString numero;
    QString vence;
};
std::optional<Banda_tarjeta> Lee_banda(const QString& texto);

// The difference between the document's total and what was paid (exact decimal texts): shown
// rounded to two decimals, coloured on its unrounded value (red money missing, blue over, white
// none); an amount over shows as a positive one.
struct Diferencia_pago {
    QString texto;
    QColor color;
};
Diferencia_pago Diferencia(const QString& total, const QString& pagado);

class Pagos_documento : public QWidget {
    Q_OBJECT
public:
    struct Descripcion {
        QString encabezado;     // "FA_FACTURA_ENC"
        QString cheques;        // "FA_FACTURA_CHEQUE"
        QString tarjetas;       // "FA_FACTURA_TC"
        QString otros;          // "FA_FACTURA_OTROS"
        QString forma;          // the form's name: the grids' widths are read under <forma>-PCHE, -PTC, -POTR
        // The document's key with its number, as columns and values; the company first.
        std::function<QList<QPair<QString, QVariant>>()> llave;
        std::function<int()> modo;
        std::function<QString()> total;      // the document's total as shown
        std::function<QString()> moneda;     // the document's currency code
        std::function<QString()> cliente;    // the customer's code
        std::function<void()> distribuye;    // the form's layout after a sub-tab switch
        // The catalogues' prefix: banks, card issuers, other payment types and currencies are
        // <catalogos>BANCO, _EMISOR_TC, _OTRO_TIPO_PAGO and _MONEDA.
        QString catalogos = QStringLiteral("GN_");
        // The other types have a state (ESTADO_TIPO_PAGO, an inactive one marked " (*)").
        bool estadoTipos = true;
        // The read of whether the customer pays with cheques (its first column 'S' when so); none:
        // PAGA_EN_CHEQUES of GN_CLIENTE by its code.
        std::function<Sentencia_ligada()> lecturaCheques;
        QString tituloDevolucion = QStringLiteral("Devoluciones ");
        // Receipts ('R') and vouchers ('V') paid with: their other-type rows are picked from a list
        // (double click or F4), never typed. `eligeDocumento` shows the kind's list and gives the
        // number and balance picked; none: the lists are not available yet.
        bool documentos = false;
        std::function<bool(const QString& especial, QString& numero, QString& saldo)> eligeDocumento;
    };
    enum Subtab { CHEQUES, TARJETAS, OTROS };

    explicit Pagos_documento(Descripcion descripcion, QWidget* padre = nullptr);

    // The other payment types' sub-tabs, once when the form is set up.
    void Configura_OtrosPagos();
    // The card grid's reads (the issuers' list and the stored rows), sent ahead with another round
    // trip (the tab's gate): Muestra builds the card grid from them instead of reading them again.
    struct Tarjetas_leidas {
        Resultado* emisores = nullptr;
        Resultado* filas = nullptr;
    };
    // The tab shown: the Cheques sub-tab only for a customer who pays with cheques, the grid of the
    // sub-tab chosen, the focus in the cash box. `actual` false: another tab is shown. `cheques`:
    // the rows of lectura_cheques when they were read with something else (else read here);
    // `tarjetas`: those of lecturas_tarjetas, taken when the card sub-tab is the one shown.
    void Muestra(bool actual, const Resultado* cheques = nullptr, const Tarjetas_leidas* tarjetas = nullptr);
    // The read of whether the shown customer pays with cheques, for Muestra.
    Sentencia_ligada lectura_cheques() const;
    // The card grid's reads into `destino`, for Muestra.
    QList<Sentencia_ligada> lecturas_tarjetas(const Tarjetas_leidas& destino) const;
    // The sub-tab switch: the grid of the current sub-tab rebuilt from the stored rows (the card
    // grid's from `tarjetas` when given), the focus in the swipe box or the grid unless `enfoca` is
    // false (Muestra puts it in the cash box).
    void Cambia_subtab(const Tarjetas_leidas* tarjetas = nullptr, bool enfoca = true);
    void Calcula_Pagos();
    // The header's amounts, from the document read ("" counts as 0).
    void Pon_montos(const QString& efectivo, const QString& cheques, const QString& tarjetas, const QString& otros,
                    const QString& devolucion);
    void Limpia();
    // The cash box as a number, for the header save.
    QString efectivo() const;
    // By the form's mode: the cash box editable with the header, the grid and swipe locked in
    // Consultar and Eliminar.
    void Habilita(int modo);
    // Every payment row of the document deleted, in the caller's transaction (a switch to credit).
    bool Borra_todos();

    bool Graba_Info_GRID(int fila);
    // A receipt or voucher picked into a row of its sub-tab: the amount is what is still missing
    // (0 when nothing is), at most the balance; the row is stored.
    void Elige_documento(int fila);
    // What the payments still miss of the document's total (0 when covered), as a decimal text.
    QString faltante() const;
    bool Delete_DetPago(int fila, bool renumera);

    // Controls, for the form's layout and tests.
    Grid* grid() const { return DET_PAGO; }
    QTabBar* subtabs() const { return lblDET_PAGO; }
    QLineEdit* caja(const QString& nombre) const;
    QLabel* etiqueta(const QString& nombre) const;
    bool tarjetaLeida() const { return Tarjeta_Leida; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The labels found by name, kept (the totals are shown again after every line saved).
    mutable QHash<QString, QPointer<QLabel>> etiquetas_;
    Subtab subtab() const;
    QString tipoOtro() const;
    void Grid_Cheque();
    void Grid_Tarjeta(const Tarjetas_leidas* leidas = nullptr);
    void Grid_Otros(QString& bloqueadas);
    // A grid's reads: with `catalogo` (code, description; $1 the company) the list of its combo
    // column into `lista`, then the stored rows (`consulta`, its condition at %1) into `filas`.
    QList<Sentencia_ligada> Lecturas_filas(const QString& consulta, const QString& catalogo, Resultado* lista,
                                           Resultado* filas) const;
    // The stored rows, each given to `pon`, and the list of column `columnaCombo`, read in one round
    // trip (Lecturas_filas), or taken from `leidas` when they were read already.
    void Lee_filas(const QString& consulta, const std::function<void(Resultado&, int)>& pon,
                   const QString& catalogo = QString(), int columnaCombo = 0, const Tarjetas_leidas* leidas = nullptr);
    // The card grid's statements: its rows (condition at %1) and the issuers' list.
    QString Consulta_tarjetas() const;
    QString Catalogo_tarjetas() const;
    void Lee_monto(Subtab s);
    // The read of the subtab's sum in the header, and its figure shown from what it read.
    Sentencia_ligada Lectura_monto(Subtab s, Resultado* destino);
    void Muestra_monto(Subtab s, Resultado& rs);
    // The row's insert, held for the COMMIT of the transaction open (Ejecuta_al_confirmar); the key
    // it was stored under goes to the row's key cell once it ran.
    bool Inserta(int fila);
    void Conversion(int fila);
    void Tecla(int* tecla, Qt::KeyboardModifiers modificadores);
    void Banda();
    // From an accepted track to the reader's Enter: the box swallows the keys aimed at it.
    void Espera_enter(bool leida);
    QString Donde(QList<QVariant>& valores) const;
    QString tabla(Subtab s) const;
    int columnaLlave() const;     // the hidden column of the stored key

    Descripcion d_;
    Grid* DET_PAGO = nullptr;
    QTabBar* lblDET_PAGO = nullptr;
    QLineEdit* MONTO_EFECTIVO = nullptr;
    QLineEdit* INPUT_TC = nullptr;
    QLineEdit* lblINPUT_TC = nullptr;
    QWidget* frmINTEGRACION = nullptr;
    QList<QLabel*> montos_;
    QString totalPago_;            // TOTAL_PAGO's unformatted sum
    // The five payments' texts totalPago_ was summed from, and the text TOTAL_PAGO was given.
    std::optional<std::array<QString, 5>> sumados_;
    QString totalMostrado_;
    QString diferencia_;           // DIFERENCIA's unrounded value
    QString mascaraFechas_;        // "F" at each key position of a date, of the other type shown
    QString especial_;             // the other type's special kind ('M' foreign currency)
    int columnasOtro_ = 0;         // visible columns of the other type shown
    bool Tarjeta_Leida = false;
    bool construyendo_ = false;
    bool actual_ = false;
};
