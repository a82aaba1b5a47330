#pragma once
// The catalogue form template: the records of one table in a list on the left, the fields of the
// selected record on the right, the navigation and mode buttons on top, Accept and Cancel at the
// foot of the fields. A member states only its own parts as data (Descripcion): caption, table,
// fields with their kinds, tabs, groups, list columns and checks, who may change the records, the
// report of its list button, the main-window selectors its saves reload and, in the master-detail
// variant, its detail grids with their tables. It writes code only for what is its own, through
// the hooks below.
//
// Built on the form pieces: the window (Ventana_forma), the fields (Campos_forma), the detail
// grids (Detalle_grid) and the save's access and transaction (Guarda_forma).
//
// Modes: 4 Consultar (the start), 1 Agregar, 2 Eliminar, 3 Modificar. Each window keeps its own
// mode; the program's one mode value is the active window's, read back from its frame caption
// when the window becomes active, and every save runs in the window's own mode. A refresh of a
// window that is not the active one leaves the program's mode as it was.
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
#include "Ventana_forma.h"

class Grid;
class ListaRegistros;
class Menu_busqueda;
class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QSplitter;
class QTabWidget;
class QToolBar;

class Forma_catalogo : public Ventana_forma, public Refrescable, public Proporcionable {
    Q_OBJECT
    Q_INTERFACES(Refrescable Proporcionable)
public:
    using Campo = Campo_forma;
    using ColumnaDetalle = ::ColumnaDetalle;
    using Detalle = Detalle_grid::Descripcion;

    struct BotonPropio {
        QString texto;                  // caption with its Alt letter, "(&b) Correo"
        QString clave;                  // the button's key, handled by botonPropio()
        QString icono;                  // the icon catalogue's key, when it has one
    };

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
    };

    Forma_catalogo(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);
    ~Forma_catalogo() override;

    // Public procedures of every member.
    void Consulta_Registro();
    void Datos_seleccion();
    void Define_Llaves();
    void Define_Sel();
    void Habilitar();
    void Limpiar();
    // After a change of company or branch; nothing before the load. Members add their own steps
    // in Refresca_propios.
    void Refresh_data() final;
    virtual Condicion Cond_seleccion();
    void Cambia_Proporcion() override;

    // Events, reachable for the main window and for tests.
    void Opciones_click(const QString& clave);
    void Aceptar();
    void Cancelar();
    void Registros_ItemClick();
    void Ordena(int columna);

    // Controls.
    ListaRegistros* lista() const { return Registros; }
    QGroupBox* marco() const { return Mantenimiento; }
    QWidget* control(const QString& columna) const;
    QComboBox* estado() const { return estado_; }
    QAction* boton(const QString& clave) const;
    QToolBar* opciones() const { return Opciones; }
    QToolBar* botones() const { return Botones; }
    Menu_busqueda* busqueda() const { return busqueda_; }
    Grid* grid(int detalle = 0) const;
    QTabWidget* pestanas() const;
    Campos_forma* campos() const { return campos_; }
    QString estadoCarga() const { return cargaOrden_; }
    int modo() const { return modo_; }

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
    virtual void Listado();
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

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void Al_cargar() override;
    void Al_descargar() override;
    void Al_activar(bool trasDialogo) override;
    void Al_ubicar() override { Cambia_Proporcion(); }
    void Al_desactivar() override;
    bool Permite_abrir() override;

    const Descripcion& descripcion() const { return descripcion_; }
    // The condition after "Where" that the list was filled with.
    Condicion condicionSeleccion;
    // The header's key of a detail table: company and record key, as column and value.
    ParametrosABC Llave_encabezado() const;
    QLabel* nota() const { return lblNota; }

private:
    void Diseno();
    void Llena();
    void Muestra_menu(const QPoint& global);
    ParametrosABC Parametros();
    QString Estado_activo() const;
    QString Estado_inactivo() const;
    bool Con_estado() const { return !descripcion_.entidad.isEmpty(); }
    Acceso acceso() const { return descripcion_.sinPermisos ? Acceso::Libre : descripcion_.acceso; }
    void Lee_registro(const QString& llave);
    void Pon_modo(int modo);
    // The shared list definitions are this window's own (no other window declared its columns).
    bool Columnas_propias() const;
    void Recarga_selectores();

    Descripcion descripcion_;
    Campos_forma* campos_;
    QToolBar* Opciones;
    QSplitter* divisor_;
    ListaRegistros* Registros;
    QGroupBox* Mantenimiento;
    QGridLayout* capaCampos_;
    QToolBar* Botones;
    QAction* Aceptar_;
    QAction* Cancelar_;
    QLabel* lblNota = nullptr;
    QComboBox* estado_ = nullptr;
    QList<Detalle_grid*> detalles_;     // declared grids first, then the member's own
    int declarados_ = 0;                // how many of them the template reads and saves
    Menu_busqueda* busqueda_;
    QList<ColumnaLista> copia_;
    QList<ColumnaLista> propias_;       // the list columns as this window declares them
    QString llaves_;
    QString cargaOrden_;                // "Cargada" until the first activation, then the sort state
    int modo_ = MODO_CONSULTAR;
    bool habilitando_ = false;          // Habilitar is applying a new mode (the frame's caption lags)
};
