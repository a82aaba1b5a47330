#pragma once
// The catalogue form template: the records of one table in a list on the left, the fields of the
// selected record on the right, the navigation and mode buttons on top, Accept and Cancel at the
// foot of the fields. A member states only its own parts as data (Descripcion): caption, table,
// fields with their kinds, tabs, groups, list columns and checks, who may change the records, the
// report of its list button, the main-window selectors its saves reload and, in the master-detail
// variant, its detail grids with their tables. It writes code only for what is its own, through
// the hooks below.
//
// Built on the form pieces: the frame (Forma_registros), the fields (Campos_forma), the detail
// grids (Detalle_grid) and the save's access and transaction (Guarda_forma).
//
// The frame (list, toolbar, modes, activation, keys) is Forma_registros; every save runs in the
// window's own mode, and a refresh of a window that is not the active one leaves the program's
// mode as it was.
//
// Showing a record reads it by its key (the list row's first column) with one SELECT of the
// declared columns, so fields without a list column work and values come as the server holds
// them. The save runs in one transaction: the detail rows' deletion (in Eliminar), the record
// (abc_<table>, or the member's Guarda_registro), the detail rows and the member's own rows
// (Guarda_propios); any failure rolls everything back.
#include <QList>
#include <QStringList>

#include "Campos_forma.h"
#include "Condicion_SQL.h"
#include "Definicion_columnas.h"
#include "Detalle_grid.h"
#include "Guarda_forma.h"
#include "Manejo_SQL.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Forma_registros.h"

class Grid;
class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QTabWidget;

class Forma_catalogo : public Forma_registros, public Refrescable, public Proporcionable {
    Q_OBJECT
    Q_INTERFACES(Refrescable Proporcionable)
public:
    using Campo = Campo_forma;
    using ColumnaDetalle = ::ColumnaDetalle;
    using Detalle = Detalle_grid::Descripcion;

    // The main window's selectors a save fills again (the form keeps its mode).
    enum class Recarga { Ninguna, Empresas, Sucursales };

    struct Descripcion {
        QString titulo;                 // the member's title, added to the caption by Titulo_forma
        QString tabla;                  // the table; its save is abc_<table>
        QString entidad;                // suffix of the state column: ESTADO_<entidad>; empty: the table has none
        bool masculino = false;         // "A: Activo" / "I: Inactivo"
        int anchoEstado = 1200;         // twips of the state's list column
        bool deEmpresa = true;          // rows of the selected company
        QList<Campo> campos;            // the key first
        QString reporte;                // report of "Lista&do"; empty: no such button
        QString tituloReporte;
        QList<BotonPropio> botones;     // the member's own buttons, before "Lista&do"
        QList<Detalle> detalles;        // master-detail: one entry per grid
        bool proporcion = false;        // list share from the main window's slider (QEV_FA, QEV_PV)
        bool sinPermisos = false;       // no rights check (QEV_PV): the same as acceso = Libre
        int anchoMarco = 5000;          // twips of the frame when the list share is not used
        Acceso acceso = Acceso::Derecho_ADM;
        QString mensajeAcceso;          // what a login without access is told
        Recarga recarga = Recarga::Ninguna;
        QString pestanas;               // object name of the tab widget, when fields declare tabs
        bool muestraAgregado = false;   // after an add the saved record stays on display, still adding
        QString orden = QStringLiteral("1");   // the list's order whenever its columns are declared
        bool nulosMenores = false;      // Nulls sort as the lowest value: first ascending, last descending
        // Modificar keeps the tab in front; the focus goes to the first field of that tab, and to
        // the first of another tab brought forward (not while consulting).
        bool focoPorPestana = false;
        // Told when a key typed while adding names a record that exists ("%1" the key); empty: none.
        QString llaveExiste;
        // Browsing only: records are never added, deleted or changed here.
        bool soloConsulta = false;
    };

    Forma_catalogo(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);
    ~Forma_catalogo() override;

    // Public procedures of every member.
    void Limpiar() override;
    // After a change of company or branch; nothing before the load. Members add their own steps
    // in Refresca_propios.
    void Refresh_data() final;
    virtual Condicion Cond_seleccion();
    void Cambia_Proporcion() override;

    // Events, reachable for the main window and for tests.
    void Aceptar() override;

    // Controls.
    QWidget* control(const QString& columna) const;
    QComboBox* estado() const { return estado_; }
    Grid* grid(int detalle = 0) const;
    QTabWidget* pestanas() const;
    Campos_forma* campos() const { return campos_; }

    // Texts of the fields as the save reads them.
    QString texto(const QString& columna) const;
    void ponTexto(const QString& columna, const QString& texto);

protected:
    // Hooks for what is a member's own.
    virtual void Controles_propios(QGridLayout* capa) { Q_UNUSED(capa); }  // extra controls in the frame
    virtual void Habilita_propios(int modo) { Q_UNUSED(modo); }
    virtual void Limpia_propios() {}
    virtual void Muestra_propios() {}                     // after a record was shown
    virtual bool Valida_propios() { return true; }        // after the required fields
    virtual void Parametros_propios(ParametrosABC& parametros) { Q_UNUSED(parametros); }
    virtual void Listas_grid(Detalle_grid& detalle) { Q_UNUSED(detalle); }   // combo lists of a grid, after configuring
    virtual void botonPropio(const QString& clave) { Q_UNUSED(clave); }
    // "Lista&do": the declared report of the company's rows, previewed; a member with a listing of
    // its own (a question first, another selection) replaces it.
    void Listado() override;
    virtual void Refresca_propios() {}                    // first step of Refresh_data
    // The list filled again with the condition built now, its first record shown; the mode stays
    // (a member whose condition follows a selector of its own).
    void Rellena_lista();
    // Key columns of the record beyond the company and the first field (a type the list is limited to).
    virtual void Llave_propia(QList<QPair<QString, QVariant>>& llave) { Q_UNUSED(llave); }
    // The record's own statement inside the save's transaction; abc_<table> unless the member says otherwise.
    virtual bool Guarda_registro();
    // The member's own rows, inside the save's transaction, after the record and the detail rows.
    virtual bool Guarda_propios() { return true; }

    // The whole save of Aceptar, after the checks: the steps above in one transaction. False
    // leaves the window in its mode with what was typed.
    virtual bool Guarda();

    // A grid of the member's own (made in Controles_propios): the template locks it by mode and
    // keeps its widths; the note is shown under the fields.
    void Agrega_detalle(Detalle_grid* detalle);
    Detalle_grid* detalle(int indice) const { return detalles_.value(indice); }

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void Al_ubicar() override { Cambia_Proporcion(); }
    bool Permite_abrir() override;

    // The frame's parts of this kind.
    void Botones_medio(const Agrega_boton& agrega) override;
    void Diseno() override;
    void Define_propios() override;
    void Columnas_lista() override;
    Condicion Condicion_lista() override { return condicionSeleccion; }
    void Muestra_registro(int fila) override;
    void Aplica_modo(int modo) override;
    void Enfoca(int modo) override;
    void Derechos() override;
    void Descarga_propia() override;
    void Opcion(const QString& clave, QAction* accion) override;

    const Descripcion& descripcion() const { return descripcion_; }
    // The condition after "Where" that the list was filled with.
    Condicion condicionSeleccion;
    // The header's key of a detail table: company and record key, as column and value.
    ParametrosABC Llave_encabezado() const;
    QLabel* nota() const { return lblNota; }

private:
    ParametrosABC Parametros();
    QString Estado_activo() const;
    QString Estado_inactivo() const;
    bool Con_estado() const { return !descripcion_.entidad.isEmpty(); }
    Acceso acceso() const { return descripcion_.sinPermisos ? Acceso::Libre : descripcion_.acceso; }
    void Lee_registro(const QString& llave);
    void Recarga_selectores(int modo);

    Descripcion descripcion_;
    Campos_forma* campos_;
    QGridLayout* capaCampos_;
    QLabel* lblNota = nullptr;
    QComboBox* estado_ = nullptr;
    QList<Detalle_grid*> detalles_;     // declared grids first, then the member's own
    int declarados_ = 0;                // how many of them the template reads and saves
};
