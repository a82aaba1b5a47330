#pragma once
// The one-screen maintenance form: fields over one or more tables that hold one row per company
// (the system parameters, say), read together when the form opens and after a change of company,
// checked, and saved together with one Accept in one transaction (each row inserted or updated on
// its key). A member declares its tables and fields (each field with its table, tab and group) and
// writes code only for its own lists, checks and extra controls, through the hooks below.
#include "Campos_forma.h"
#include "Guarda_forma.h"
#include "Servicios.h"
#include "Ventana_forma.h"

class QAction;
class QGridLayout;
class QTabWidget;
class QToolBar;

class Forma_mantenimiento : public Ventana_forma, public Refrescable {
    Q_OBJECT
    Q_INTERFACES(Refrescable)
public:
    struct Tabla {
        QString tabla;
        QString llave = QStringLiteral("CODIGO_EMPRESA");   // its key: the selected company
    };

    struct Descripcion {
        QString titulo;                 // the window's caption
        QList<Tabla> tablas;            // in the order they are read and saved
        QList<Campo_forma> campos;      // each with its table (`tabla`); none: shown, never read or saved
        QString pestanas;               // object name of the tab widget
        QString ayudaAceptar;           // tooltips of Accept and Cancel
        QString ayudaCancelar;
        Acceso acceso = Acceso::Libre;
    };

    Forma_mantenimiento(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);

    // Every table's row of the selected company; a table without one shows its fields empty
    // (check boxes at their opening state), never another company's values.
    void Lee();
    // The member's lists, then the rows.
    void Refresh_data() override;
    // Checks (the required fields on their tabs, then the member's), then the save.
    void Aceptar();
    void Cancelar();

    Campos_forma* campos() const { return campos_; }
    QWidget* control(const QString& nombre) const { return campos_->control(nombre); }
    QString valor(const QString& nombre) const { return campos_->valor(nombre); }
    QTabWidget* pestanas() const { return campos_->pestanas(); }
    QAction* botonAceptar() const { return Aceptar_; }
    QAction* botonCancelar() const { return Cancelar_; }
    // Once loaded: the room its fields and buttons need, whole.
    QSize sizeHint() const override;

protected:
    // Hooks for what is a member's own.
    virtual void Controles_propios() {}                    // after the fields were built
    virtual void Llena_listas() {}                          // lists that depend on the company
    virtual bool Valida_propios() { return true; }          // after the required fields
    virtual bool Guarda_propios() { return true; }          // inside the save's transaction
    virtual void Despues_de_guardar() {}

    void Al_cargar() override;
    void Al_descargar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    const Descripcion& descripcion() const { return descripcion_; }

private:
    bool Guarda_tabla(const Tabla& tabla);

    Descripcion descripcion_;
    Campos_forma* campos_;
    QToolBar* Botones = nullptr;
    QAction* Aceptar_ = nullptr;
    QAction* Cancelar_ = nullptr;
    QSize disenado_;
};
