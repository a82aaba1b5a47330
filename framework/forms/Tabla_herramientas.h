#pragma once
// What a program states of its main window: its tools, option groups, menus and which forms its
// tools open. The main-window template (frmMenu) builds the bars from it and adds its own bands.
#include <QList>
#include <QString>
#include <QStringList>

struct Herramienta {
    QString clave;         // "B_FACTURA"
    QString titulo;        // caption "Facturas"
    QString descripcion;   // tooltip "Facturación de mercadería/servicios"
};

// A group of the options bar (band 0), its buttons in order.
struct GrupoOpciones {
    QString clave;
    QString titulo;
    QStringList herramientas;
};

// An entry of a menu: a tool, or (with submenu) the opener of another pop-up band.
struct EntradaMenu {
    QString clave;
    QString titulo;        // empty: the tool's caption
    QString submenu;
};

// A pop-up band of the program ("PM_FACTURACION").
struct MenuEmergente {
    QString clave;
    QList<EntradaMenu> entradas;
};

// What a tool opens. A single window is loaded once and brought to the front afterwards; a new
// window is created on every click after the mode was pushed on the dialog parameter stack.
struct FormaHerramienta {
    QString clave;         // tool key
    QString forma;         // form name ("selFAC_FACTURA")
    bool ventanaNueva = false;
    int modo = 0;
};

struct TablaHerramientas {
    QList<Herramienta> herramientas;     // the program's own tools
    QList<GrupoOpciones> grupos;         // options bar, in order
    QList<EntradaMenu> menuBarra;        // menu bar entries before the template's own
    QList<MenuEmergente> menus;          // the program's pop-up bands
    QList<FormaHerramienta> formas;
    QStringList sinEmpresa;              // keys usable with no company selected (besides MB_SALIR)
    QStringList conSucursal;             // keys that need a branch
    QStringList formasDocumento;         // forms that lock the selectors while loaded
};

// Menu entries that open the given tools, with the tools' own captions.
inline QList<EntradaMenu> Entradas_menu(const QStringList& claves)
{
    QList<EntradaMenu> lista;
    for (const QString& clave : claves)
        lista << EntradaMenu{clave, QString(), QString()};
    return lista;
}

// The tools of the personalisation group and the menu-bar entries every main window ends with.
inline QStringList Herramientas_personalizar()
{
    return {QStringLiteral("B_FOPC"), QStringLiteral("B_FWRK"), QStringLiteral("B_TITMENU"), QStringLiteral("B_TITOPC")};
}

inline QList<EntradaMenu> Menu_barra_comun()
{
    return {
        {QStringLiteral("MB_PERSONALIZAR"), QStringLiteral("Pers&onalizar"), QStringLiteral("PM_PERSONALIZAR")},
        {QStringLiteral("MB_HERRAMIENTA"), QStringLiteral("&Herramientas"), QStringLiteral("PM_HERRAMIENTA")},
        {QStringLiteral("MB_VENTANA"), QStringLiteral("&Ventanas"), QStringLiteral("PM_VENTANAS")},
    };
}

// The differences between the programs built on the template.
struct OpcionesMenu {
    bool deslizador = true;              // list-share slider (else the serial port of label printing)
    bool bloqueaSelectores = true;       // lock rule while a document form is loaded
    bool recargaAlAbrirSelector = true;  // the reload after QEV_GN was started, on opening a selector
    bool selectorPuntoVenta = false;     // the second selector is the point of sale (PUNTO_VENTA), not the branch
    bool recuerdaSeleccion = true;       // the selected company and branch are kept per login in the settings
    bool cadaActivacion = false;         // the activation step runs at every activation, not only the first
    // The company and branch selectors. Without them no company is read or asked for: a program
    // with no database connection (the off-line program) has its tools usable at once.
    bool selectores = true;
    QString preguntaSalida = QStringLiteral("Está seguro de salir del sistema?");
};
