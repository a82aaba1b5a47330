#pragma once
// The window of a maintenance form, shared by the form templates: a child form of the main
// window's work area (or a window of its own in tests) that loads once, on first showing or when
// asked, reopens where the user left it, hears of its activation from its child window and runs
// its unload once, when it is closed (never at the end of the program).
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "ModeloGrid.h"

class Ventana_forma : public QWidget {
    Q_OBJECT
public:
    explicit Ventana_forma(const QString& nombre, QWidget* padre = nullptr);

    // What the user can change in a container, as Marca_sin_cambios keeps it: the fields' names and
    // values, and each grid's texts.
    struct Valores_edicion {
        QStringList campos;
        QList<ModeloGrid::Textos> grids;
        bool operator==(const Valores_edicion& otros) const { return campos == otros.campos && grids == otros.grids; }
    };

    // The load; runs once, on first showing or when called.
    void Carga();
    bool cargada() const { return cargada_; }

    // Activation and deactivation, as the child window reports them; an activation before the
    // load is taken up when the window first shows, a repeated one does nothing. `trasDialogo`:
    // the main window is active again after a dialog closed over it.
    void Form_Activate(bool trasDialogo = false);
    void Form_Deactivate();
    bool activa() const { return activa_; }

    // Closes the form (its child window when it has one); deferred until the current event ends
    // when the window may be in the middle of showing itself.
    void Cierra(bool diferido = false);

protected:
    struct Memoria {
        bool estado = true;          // the saved window state is restored
        bool tamano = true;          // the saved size is restored
        QSize tamanoInicial;         // room given to a first opening (empty: the child window's own)
        bool fija = false;           // no minimise or maximise buttons, no resizing by the form
    };
    void ponMemoria(const Memoria& memoria) { memoria_ = memoria; }

    // The template's own load and unload steps.
    virtual void Al_cargar() {}
    virtual void Al_descargar() {}
    virtual void Al_ubicar() {}   // after the first showing restored the window's place
    virtual void Al_activar(bool trasDialogo) { Q_UNUSED(trasDialogo); }
    virtual void Al_desactivar() {}
    // False keeps the window from showing (an access refused on opening): it closes.
    virtual bool Permite_abrir() { return true; }

    // Unsaved typing: the values of what the user can change inside the container (boxes, lists,
    // dates, check boxes, grid cells) are marked when the form shows what is stored (a record
    // read, a mode applied, a save done); Esc asks "¿Descartar los cambios?" when they differ,
    // and True lets it go on (no change, or Yes).
    void Marca_sin_cambios(const QWidget* contenedor);
    bool Sin_cambios(const QWidget* contenedor) const;
    bool Descarta_cambios(const QWidget* contenedor) const;
    // Every open cell editor of the form's grids gives its value to its cell before a save reads
    // them; a value a cell refuses stops it with "El valor ingresado no es válido en: <COLUMN>",
    // on that cell.
    bool Termina_ediciones();
    // Widgets a load adds to a window already showing stay hidden until Qt shows them a moment
    // later (a layout or a splitter queues it), so the layouts would measure the window without
    // them: they are shown now, as they would be then. A load that takes its size from its layout
    // calls it first.
    static void Muestra_agregados(QWidget* raiz);
    // A count that changes whenever a widget of the program gains or loses a child, changes parent or
    // changes order among its siblings: what was found among a window's widgets holds while it stays.
    static quint64 Generacion_widgets();

    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    bool Es_hija_activa() const;

    Memoria memoria_;
    bool cargada_ = false;
    bool posicionLeida_ = false;
    bool descargada_ = false;
    bool activa_ = false;
    bool verificada_ = false;
    bool rechazada_ = false;
    QWidget* marcoHijo_ = nullptr;
    Valores_edicion sinCambios_;
};
