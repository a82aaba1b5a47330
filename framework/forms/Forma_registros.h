#pragma once
// The frame of the record forms, shared by the catalogue template (Forma_catalogo) and the document
// template (Forma_documento): the records in a list on the left beside the frame of the shown one
// ("Mantenimiento") with its share of the splitter; the toolbar on top (navigation, the modes, the
// kind's and the member's own buttons, the listing, exit); Aceptar and Cancelar at the frame's foot;
// the mode machine, activation, the list's columns, sort and search menu, the form's keys and its
// window memory.
//
// Modes: 4 Consultar (the start), 1 Agregar, 2 Eliminar, 3 Modificar. Each window keeps its own
// mode (modo()), read back from its frame caption when the window becomes active, and gives it as a
// value to what reads it (its fields' checks, its grids, its save).
//
// A kind of form fills the frame (Diseno), says which record a list row is (Muestra_registro), how
// a mode is applied to its controls (Aplica_modo) and what Aceptar saves; the rest is here.
#include <functional>

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include "Condicion_SQL.h"
#include "Definicion_columnas.h"
#include "Manejo_SQL.h"
#include "Sesion.h"
#include "Ventana_forma.h"

class ListaRegistros;
class Menu_busqueda;
class QAction;
class QGroupBox;
class QSplitter;
class QToolBar;

class Forma_registros : public Ventana_forma {
    Q_OBJECT
public:
    struct BotonPropio {
        QString texto;                  // caption with its Alt letter, "(&b) Correo"
        QString clave;                  // the button's key, handled by Opcion()
        QString icono;                  // the icon catalogue's key, when it has one
    };

    // How the frame is laid out and filled.
    struct Marco {
        QString titulo;                 // the member's title, added to the caption by Titulo_forma
        QString tabla;                  // the table (or view) the list is filled from
        QString orden = QStringLiteral("1");   // the list's order whenever its columns are declared
        bool nulosMenores = false;      // Nulls sort as the lowest value: first ascending, last descending
        bool proporcion = false;        // list share from the main window's slider (QEV_FA, QEV_PV)
        int anchoMarco = 0;             // twips of the frame beside the list; 0: the splitter's own
        QSize tamanoInicial = QSize(900, 600);
        bool enterAcepta = false;       // Enter accepts from any control (else the kind judges it)
        // Browsing only: no Agregar, Eliminar or Modificar, no Aceptar or Cancelar; always Consultar.
        bool soloConsulta = false;
    };

    Forma_registros(const QString& nombre, Marco marco, QWidget* padre = nullptr);
    ~Forma_registros() override;

    // Public procedures of every member.
    void Consulta_Registro();
    // Consultar for a key that needs only the mode: a record shown that is the list's chosen one
    // (`elegido`) and unchanged since it was read is not read again; else as Consulta_Registro.
    void Consulta_mostrado(bool elegido);
    void Datos_seleccion();
    void Define_Llaves();
    void Define_Sel();
    void Habilitar();
    // The mode applied to the frame without reading the list row again.
    void Set_mantenimiento();
    virtual void Limpiar() = 0;

    // Events, reachable for the main window and for tests.
    void Opciones_click(const QString& clave);
    virtual void Aceptar() = 0;
    void Cancelar();
    void Registros_ItemClick();
    void Ordena(int columna);

    // Controls.
    ListaRegistros* lista() const { return Registros; }
    QGroupBox* marco() const { return Mantenimiento; }
    QAction* boton(const QString& clave) const;
    QToolBar* opciones() const { return Opciones; }
    QToolBar* botones() const { return Botones; }
    Menu_busqueda* busqueda() const { return busqueda_; }
    QString estadoCarga() const { return cargaOrden_; }
    int modo() const { return modo_; }

protected:
    // --- What a kind of form gives the frame ---
    // The toolbar's buttons between the modes and "&Salir" (agrega puts one on the bar).
    using Agrega_boton = std::function<QAction*(const QString& texto, const QString& clave, bool habilitado)>;
    virtual void Botones_medio(const Agrega_boton& agrega) { Q_UNUSED(agrega); }
    // The frame's contents (the toolbar, the list and the Mantenimiento box exist already); the
    // kind places `botones()` at its frame's foot.
    virtual void Diseno() = 0;
    // After the bars got their sizes, before the list is defined.
    virtual void Tras_diseno() {}
    // Define_Sel's steps: before the list's columns, and after the list was defined (the kind's
    // selectors and grids), before the search menu takes the list's copy.
    virtual void Antes_de_columnas() {}
    virtual void Define_propios() {}
    // The list's columns (Agrega_columna each).
    virtual void Columnas_lista() = 0;
    // The condition the list is filled with.
    virtual Condicion Condicion_lista() = 0;
    // The list row shown in the frame (1 on); 0: there is none, the frame clears.
    virtual void Muestra_registro(int fila) = 0;
    // The mode applied to the kind's controls, before the title and the frame's buttons.
    virtual void Aplica_modo(int modo) = 0;
    // The control that takes the focus in the mode, after the frame's title (and the clearing of
    // Agregar) were set.
    virtual void Enfoca(int modo) { Q_UNUSED(modo); }
    // Whether the list's row may be changed or deleted (a message told why not).
    virtual bool Permite_cambio(bool elimina) { Q_UNUSED(elimina); return true; }
    // The rights and access once the form is loaded.
    virtual void Derechos() = 0;
    // The kind's unload steps, after the window's place and the list's widths.
    virtual void Descarga_propia() {}
    // A toolbar button that is not the frame's own.
    virtual void Opcion(const QString& clave, QAction* accion) { Q_UNUSED(clave); Q_UNUSED(accion); }
    // "Lista&do".
    virtual void Listado() {}

    void Al_cargar() override;
    void Al_descargar() override;
    void Al_activar(bool trasDialogo) override;
    void Al_desactivar() override;

    void Pon_modo(int modo);
    // The list filled with the kind's condition.
    void Llena();
    // The statement Llena sends now, written only.
    void Lectura_llena(Sentencia_ligada& consulta);
    // The list's row `fila` (from 1) read again alone, the list's condition and `llave` naming it;
    // False when they name no row or several. `despues` go in its round trip (Relee_fila_lista).
    bool Relee_fila(int fila, const Condicion& llave, const QList<Sentencia_ligada>& despues = {});
    void Muestra_menu(const QPoint& global);
    // The shared list definitions are this window's own (no other window declared its columns).
    bool Columnas_propias() const;
    // The order of a list whose Nulls sort as the lowest value gets their place.
    void Nulos_al_ordenar();
    // The frame's caption by mode ("Agregando", ...).
    void Titulo_modo(int modo);
    // The list's copy of the search menu.
    QList<ColumnaLista>& copia() { return copia_; }
    QSplitter* divisor() const { return divisor_; }
    QAction* aceptar() const { return Aceptar_; }
    const Marco& marcoForma() const { return marco_; }
    // Typing not saved yet is dropped only when the user says so (Esc).
    void Salir_con_esc();
    bool habilitando() const { return habilitando_; }

    ListaRegistros* Registros;
    QGroupBox* Mantenimiento;
    QToolBar* Opciones;
    QToolBar* Botones;

private:
    void Barra_opciones();

    Marco marco_;
    QSplitter* divisor_;
    QAction* Aceptar_;
    QAction* Cancelar_;
    Menu_busqueda* busqueda_;
    QList<ColumnaLista> copia_;
    QList<ColumnaLista> propias_;       // the list columns as this window declares them
    QString llaves_;
    QString cargaOrden_;                // "Cargada" until the first activation, then the sort state
    int modo_ = MODO_CONSULTAR;
    bool habilitando_ = false;          // Habilitar is applying a new mode (the frame's caption lags)
    // The frame's own bars (boton), found again when the widgets changed (Generacion_widgets).
    mutable QList<QPointer<QToolBar>> barrasMarco_;
    mutable quint64 barrasGeneracion_ = 0;
};
