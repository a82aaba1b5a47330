#pragma once
// What every form reaches of its program's main window, and what the main window reaches of its
// forms. Forms never call the main window by name: they use servicios(), and the main window
// learns what a form offers by asking it for the optional interfaces below (qobject_cast).
#include <QList>
#include <QObject>
#include <QString>

class QMdiSubWindow;
class QSerialPort;
class QSlider;
class QWidget;

// A form that refreshes itself after a change of company or branch.
class Refrescable {
public:
    virtual ~Refrescable() = default;
    virtual void Refresh_data() = 0;
};

// A form that lays itself out again from its saved list share ("Regs_pantalla").
class Proporcionable {
public:
    virtual ~Proporcionable() = default;
    virtual void Cambia_Proporcion() = 0;
};

Q_DECLARE_INTERFACE(Refrescable, "qev.Refrescable")
Q_DECLARE_INTERFACE(Proporcionable, "qev.Proporcionable")

class Servicios {
public:
    virtual ~Servicios() = default;

    // Code of the selected company or branch; an empty text when none is selected.
    virtual QString ID_EMPRESA() const = 0;
    virtual QString ID_SUCURSAL() const = 0;
    // The lock rule: the selectors are enabled when no loaded form other than the one named is one
    // of the program's document forms. Loading and closing a form through the registry applies
    // it too, so a document form need not call it itself.
    virtual void Bloquea_EMPSUC(const QString& formaUnload = QString()) = 0;
    // Puts the list-share slider at the active form's share ("H" list left of the detail, "V"
    // above it) and stores that share for the form.
    virtual void Calcula_Slider(const QString& H_V = QStringLiteral("H")) = 0;
    virtual void Llena_empresas() = 0;
    virtual void Llena_sucursales() = 0;

    // The window that dialogs, choosers (through interaccion()) and report previews take as parent.
    virtual QWidget* ventana() = 0;
    // The list-share slider (QEV_FA), or null.
    virtual QSlider* Visualiza_Regs() = 0;
    // The serial port of label printing (QEV_GN, QEV_IN), or null.
    virtual QSerialPort* Comm_Ctrl() = 0;

    // Registry of loaded forms: the main window first, then every form in the order it was
    // registered, shown or hidden, until it is destroyed.
    virtual QList<QWidget*> Formas_cargadas() const = 0;
    virtual void Registra_forma(QWidget* forma) = 0;
    // The loaded form of that object name, or null.
    virtual QWidget* Forma_cargada(const QString& nombre) const = 0;
    // Registers the form and shows it as a child window of the work area with the focus; closing
    // the child window unloads (deletes) the form.
    virtual QMdiSubWindow* Muestra_forma(QWidget* forma) = 0;

    // Forms that other forms open by name (an inquiry, a pick list, a dialog): whether the program
    // has the form yet, and a new instance of it (null when it has none). A form keeps the button
    // that opens another one disabled, with the tooltip "Disponible próximamente", until it has.
    virtual bool Forma_disponible(const QString& nombre) const
    {
        Q_UNUSED(nombre);
        return false;
    }
    virtual QWidget* Nueva_forma(const QString& nombre)
    {
        Q_UNUSED(nombre);
        return nullptr;
    }
};

Q_DECLARE_INTERFACE(Servicios, "qev.Servicios")

// The services of the session's main form; when the program has none (tests of a single form),
// an empty stand-in: no company, no branch, no slider, no port, nothing loaded.
Servicios& servicios();
// The main form is the widgets layer's (Ventanas_programa.h): it gives the services of the main
// form when it offers them, or null.
void Define_servicios_principal(Servicios* (*principal)());

// A form's tag text ("*" marks a form that a change of company or branch closes).
QString Etiqueta_forma(const QObject* forma);
void Pon_etiqueta_forma(QObject* forma, const QString& etiqueta);
