#pragma once
// "Ventas por rango de fechas": the till's invoices ('F') of the company issued between two dates
// in one currency, with their total, read-only. The range opens as the server's whole current day
// (to 23:59:59) and the currency as the base one; a change of either fills the list and the total
// again. The list sorts by its headers and searches as the pick lists do; its sort state lasts the
// run of the program.
#include <QList>

#include "Condicion_SQL.h"
#include "Definicion_columnas.h"
#include "Ventana_forma.h"

class Caja_fecha;
class ListaRegistros;
class Menu_busqueda;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QToolBar;

class lisFACTURA_PV : public Ventana_forma {
    Q_OBJECT
public:
    explicit lisFACTURA_PV(QWidget* padre = nullptr);

    // The invoices counted: the company, the range, issued, the currency (none: nothing matches).
    Condicion Cond_Sel() const;
    void Datos_Lista();
    void Define_frm();
    // The list and the total, with the same condition.
    void Llena_Valores();
    // A header click: the list sorted again, the total left as it was.
    void Ordena(int columna);

    ListaRegistros* lista() const { return Registros; }
    Caja_fecha* desde() const { return FECHA_I; }
    QDateTimeEdit* hasta() const { return FECHA_F; }
    QComboBox* moneda() const { return MONEDA; }
    QLabel* total() const { return TOTAL; }
    Menu_busqueda* busqueda() const { return busqueda_; }

protected:
    void Al_cargar() override;
    void Al_descargar() override;
    void Al_activar(bool trasDialogo) override;

private:
    void Llena_lista_ventas();

    Caja_fecha* FECHA_I;
    QDateTimeEdit* FECHA_F;
    QLabel* lblFILTRO;
    QComboBox* MONEDA;
    ListaRegistros* Registros;
    QLabel* lblTOTAL;
    QLabel* TOTAL;
    QToolBar* Botones;
    Menu_busqueda* busqueda_;
    QList<ColumnaLista> copia_;
    bool definiendo_ = true;    // the set-up's own changes fill nothing
};
