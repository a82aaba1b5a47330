#pragma once
// The catalogue form template: the records of one table in a list on the left, the fields of the
// selected record on the right, the navigation and mode buttons on top, Accept and Cancel at the
// foot of the fields. A member states only its own parts as data (Descripcion): caption, table,
// fields with their list columns and limits, required checks, the report of its list button and,
// in the master-detail variant, its detail grids with their tables. It writes code only for what
// is its own, through the hooks below.
//
// Modes: 4 Consultar (the start), 1 Agregar, 2 Eliminar, 3 Modificar. Each window keeps its own
// mode; the program's one mode value is the active window's, read back from its frame caption
// when the window becomes active, and every save runs in the window's own mode. A refresh of a
// window that is not the active one leaves the program's mode as it was. After a delete the
// window shows the first record in Consultar.
//
// The plain variant saves with one call of abc_<table>; the master-detail variant runs, inside one
// transaction, the deletion of the detail rows (in Eliminar), the header's save and one
// update-else-insert of each detail row that is not blank, and rolls everything back when any
// step fails.
#include <QList>
#include <QStringList>
#include <QWidget>

#include "Definicion_columnas.h"
#include "Manejo_SQL.h"
#include "Servicios.h"
#include "Sesion.h"

class Grid;
class ListaRegistros;
class Menu_busqueda;
class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QSplitter;
class QToolBar;
class QVBoxLayout;

class Forma_catalogo : public QWidget, public Refrescable, public Proporcionable {
    Q_OBJECT
    Q_INTERFACES(Refrescable Proporcionable)
public:
    // One field of the record and, unless told otherwise, its column in the list.
    struct Campo {
        enum Tipo { Texto, Numero, Fecha, FechaMascara, Combo, Casilla, Multilinea };
        QString columna;                // the table column: the control's name and the save's parameter
        QString etiqueta;               // caption of its label, "Código :"
        Tipo tipo = Texto;
        int largo = 0;                  // characters; numbers: the box's length (digits, point and decimals)
        int decimales = 0;
        QStringList elementos;          // Combo: "<code>: <text>" items
        bool requerido = false;
        bool noCero = false;            // a number that must not be zero
        QString mensajeCero;            // message of the zero check (the default when empty)
        bool validaLista = false;       // the combo's text must match exactly one item
        bool negativos = false;         // a number box takes a leading minus
        bool mayusculas = false;        // typed letters become upper case (the key field always does)
        bool soloLectura = false;       // shown, never edited
        bool seGuarda = true;           // passed to the save
        QString casillaSi = QStringLiteral("1"), casillaNo = QStringLiteral("0");   // what a check box stores
        // Its list column; an empty title keeps the field out of the list.
        QString titulo;
        int ancho = 1000;               // twips
        int alineacion = 0;
        QString expresion;              // SQL of the list column; the column name when empty
        bool soloLista = false;         // a list column with no field (a joined description)
    };

    // One column of a detail grid and of its table.
    struct ColumnaDetalle {
        ColumnaGrid grid;               // the fifteen fields of the grid column
        QString columna;                // the detail table's column; empty: neither read nor saved
        bool llave = false;             // part of the row's key (with the company and the header key)
        bool codigo = false;            // a text cell holding "<code>: <text>": its code is saved
        bool requerida = false;         // a row that is not blank must have it
        QStringList elementos;          // combo items "<code>: <text>"
        QString consulta;               // or the two-column query (code, description) of its items
        QString expresion;              // how it is read; the column name when empty
    };

    struct Detalle {
        QString tabla;                  // the detail table
        QString seccion;                // suffix of the width section after the form name ("-CTA")
        QList<ColumnaDetalle> columnas;
        ParametrosABC fijos;            // values every saved row also takes
        QString pregunta;               // "Está seguro de eliminar la cuenta: %1?" (%1 the row's key)
        QString orden;                  // Order By of the reading; the key columns when empty
        QString repetida;               // "La cuenta %1 está repetida.": two lines with one key are refused
        Grid* grid = nullptr;           // made by the template
    };

    struct BotonPropio {
        QString texto;                  // caption with its Alt letter, "(&b) Correo"
        QString clave;                  // the button's key, handled by botonPropio()
        QString icono;                  // the icon catalogue's key, when it has one
    };

    struct Descripcion {
        QString titulo;                 // the member's title, added to the caption by Titulo_forma
        QString tabla;                  // the table; its save is abc_<table>
        QString entidad;                // suffix of the state column: ESTADO_<entidad>; empty: the table has none
        bool masculino = false;         // "A: Activo" / "I: Inactivo"
        bool deEmpresa = true;          // rows of the selected company
        QList<Campo> campos;            // the key first
        QString reporte;                // report of "Lista&do"; empty: no such button
        QString tituloReporte;
        QList<BotonPropio> botones;     // the member's own buttons, before "Lista&do"
        QList<Detalle> detalles;        // master-detail: one entry per grid
        bool proporcion = false;        // list share from the main window's slider (QEV_FA, QEV_PV)
        bool sinPermisos = false;       // no rights check (QEV_PV): the mode buttons start enabled
        bool muestraAgregado = false;   // after an add the saved record stays on display, still adding
        int anchoMarco = 5000;          // twips of the frame when the list share is not used
        QString orden = QStringLiteral("1");   // the list's order whenever its columns are declared
    };

    Forma_catalogo(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);
    ~Forma_catalogo() override;

    // The load; runs once, on first showing or when called.
    void Carga();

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
    virtual QString Cond_seleccion();
    void Cambia_Proporcion() override;

    // Events, reachable for the main window and for tests.
    // `trasDialogo`: the main window is active again after a dialog closed over it.
    void Form_Activate(bool trasDialogo = false);
    void Form_Deactivate();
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
    virtual void Listas_grid(Detalle& detalle) { Q_UNUSED(detalle); }   // combo lists of a grid, after configuring
    virtual void botonPropio(const QString& clave) { Q_UNUSED(clave); }
    virtual void Refresca_propios() {}                    // first step of Refresh_data
    virtual void Define_Grid();

    // The save of Aceptar, after the checks: the plain or the master-detail save; a member with a
    // save of its own replaces it. False leaves the window in its mode with what was typed.
    virtual bool Guarda();

    // The save's steps of a master-detail member, one per detail grid.
    virtual bool Elimina_detalle(Detalle& detalle);
    virtual bool Graba_detalle(Detalle& detalle);
    virtual void Lee_detalle(Detalle& detalle);
    // Shift+Del and a changed key: True when the grid's active row may go.
    virtual bool Del_detalle(Detalle& detalle);

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;

    const Descripcion& descripcion() const { return descripcion_; }
    QList<Detalle>& detalles() { return descripcion_.detalles; }
    // The condition after "Where" that the list was filled with.
    QString condicionSeleccion;
    // The header's key condition of a detail table: company and header key.
    QString Condicion_encabezado() const;

private:
    void Diseno();
    void Llena();
    void Muestra_menu(const QPoint& global);
    bool Guarda_detalles();
    bool Revisa_repetidas(Detalle& detalle);
    ParametrosABC Parametros();
    QString Literal_campo(const Campo& campo) const;
    QString Literal_celda(const Detalle& detalle, int col, int fila) const;
    QString Llave_fila(const Detalle& detalle, int fila) const;
    void Conecta_grid(Detalle& detalle);
    void Elimina_fila(Detalle& detalle, bool* tecla);
    bool Quita_linea(Detalle& detalle);
    void Pon_modo(int modo);
    bool Es_hija_activa() const;
    // The shared list definitions are this window's own (no other window declared its columns).
    bool Columnas_propias() const;
    void Descarga();
    QString Estado_activo() const;
    bool Con_estado() const { return !descripcion_.entidad.isEmpty(); }

    Descripcion descripcion_;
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
    QList<QWidget*> controles_;     // one per field, null for list-only columns
    Menu_busqueda* busqueda_;
    QList<ColumnaLista> copia_;
    QList<ColumnaLista> propias_;    // the list columns as this window declares them
    QString llaves_;
    QString cargaOrden_;            // "Cargada" until the first activation, then the sort state
    bool cargada_ = false;
    bool posicionLeida_ = false;
    bool descargada_ = false;
    bool activa_ = false;
    int modo_ = MODO_CONSULTAR;
    bool habilitando_ = false;      // Habilitar is applying a new mode (the frame's caption lags)
    QWidget* marcoHijo_ = nullptr;   // the child window whose activation the form follows
    QMetaObject::Connection foco_;   // the grids' focus handling
};
