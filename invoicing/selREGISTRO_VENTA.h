#pragma once
// The daily sales register of the selected branch: one day per record (its sale date the key),
// with the warehouse the goods leave, the comparison rate, remarks and the cash breakdown, saved
// through abc_tmp_hoja_ctrl_enc (which refuses a day authorised or changed since it was read).
// "Autorizar" turns a pending day into its stock movement (tmp_autoriza_venta) and prints the
// day and the movement; "Imp Doc." prints them again.
//
// The day's lines come from the document templates' line pieces: the entry strip (product, unit,
// salesperson, quantity, the numeric keypad typing into the quantity) puts each line into the grid
// by the register's rules ("Acumula detalles" merges equal lines, a quantity alone replaces the last
// line's), the marked lines go with the day's save in one call that prices the day too
// (tmp_hoja_ctrl_lineas, a refusal putting the cursor on its line; a save without marked lines
// prices it with tmp_calcula_hoja), and Shift+Del deletes a stored line at once
// (tmp_hoja_ctrl_det_elimina). The first line of a day without control sheets takes the branch's
// next one (tmp_toma_hoja).
#include "Forma_catalogo.h"

class Entrada_linea;
class Grid;
class QCheckBox;
class QToolBar;
class QTreeWidget;

class selREGISTRO_VENTA : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selREGISTRO_VENTA(QWidget* padre = nullptr);

    Condicion Cond_seleccion() override;

    // The day's control sheets as the report shows them: none "", one "7", several "15 - 18"
    // (the first and the last as listed).
    static QString Texto_hojas(const QStringList& hojas);

    // The shown day, printed to `destino` ("P" preview, "I" printer) with its movement.
    void Imprime(const QString& destino);

    // Public procedures and events, reachable for tests.
    void Aceptar() override;
    // The list filled again by the state boxes; browsing when it is empty or pending days are not listed.
    void ActualizaLista();
    // The branch's next control sheet for the shown date, listed; False when none was taken.
    bool CORR_Hoja();
    // Shift+Del's delete of the grid's active line (after the question), the header read again.
    bool Del_DET();
    // The shown day's sheets, version, state and totals read again.
    void Lee_ENC();
    // The shown day's lines into the grid, unmarked.
    void LeerDatos();
    void CONPROD_click(const QString& clave);
    // The pick lists: 0 products, 1 units, 2 salespeople.
    void CONLIS(int indice);
    // The sheet list: a double click takes a sheet, the right button removes the selected one.
    void NUMERO_DblClick();
    void NUMERO_MouseUp(Qt::MouseButton boton);

    Grid* grid() const { return DETALLE; }
    Entrada_linea* entrada() const { return entrada_; }
    QCheckBox* pendiente() const { return Pendiente; }
    QCheckBox* autorizado() const { return Autorizado; }
    QCheckBox* acumula() const { return Acumula; }
    QTreeWidget* hojas() const { return NUMERO; }
    QToolBar* consultas() const { return CONPROD; }

protected:
    void Llave_propia(QList<QPair<QString, QVariant>>& llave) override;
    void Muestra_propios() override;
    void Limpia_propios() override;
    void Parametros_propios(ParametrosABC& parametros) override;
    void botonPropio(const QString& clave) override;
    bool Permite_cambio(bool elimina) override;
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    bool Valida_propios() override;
    void Listado() override;
    void Derechos() override;
    bool Guarda() override;
    bool Guarda_propios() override;
    void Define_propios() override;
    void Descarga_propia() override;
    void Enfoca(int modo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Autoriza();
    bool Antes_de_validar();        // the checks that come before the required fields
    void Pinta_sobra_falta();       // the over/short caption and colour of the shown day
    // The shown day's sheets, version, state and totals read again and shown, with its lines into
    // `lineas` (when given) as their columns' texts: one round trip.
    void Lee_dia(QList<QStringList>* lineas);
    QList<QVariant> Dia() const;    // company, branch, sale date of the shown day
    void Define_Grid();
    bool Linea_pendiente();         // the entry's line into the grid before the save
    void Estado_consultas();        // "Movimiento" only for an authorised day
    void Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores);

    QString versionLeida_;          // VERSION_REGISTRO as read: what a change or delete checks
    QString estadoLeido_;           // 'P' or 'A' as read
    bool guardado_ = false;         // the last Aceptar's save committed
    QString tasaOmision_;           // a new day's rate: the comparison currency's, as read at set-up
    Entrada_linea* entrada_ = nullptr;
    Grid* DETALLE = nullptr;
    QCheckBox* Pendiente = nullptr;
    QCheckBox* Autorizado = nullptr;
    QCheckBox* Acumula = nullptr;
    QTreeWidget* NUMERO = nullptr;
    QToolBar* CONPROD = nullptr;
};
