#pragma once
// The main window of QEV_GN: the general definitions program's tool table on the main-window
// template, the company bootstrap that leads an administrator to the company form, the tools that
// need the administration right and the user check at the first activation.
#include "frmMenu.h"

// Bands, groups, menus and what each tool opens.
TablaHerramientas Tabla_QEV_GN();

class frmMenu_GN : public frmMenu {
    Q_OBJECT
public:
    explicit frmMenu_GN(QWidget* padre = nullptr);

    // The user check: a server administrator gets "Usuarios"; anyone else loses it, and a login
    // without its GN_USUARIO row ends the program.
    void Bloqueo_Funciones();

    // The tools of the configuration group, which need the right "ADM".
    static const QStringList& Herramientas_ADM();

protected:
    void Sin_empresas() override;
    void Primera_activacion() override;
    bool Permite_herramienta(const QString& clave) override;

private:
    void Entradas_propias_menu();
    QString tituloPulsado_;   // caption of the menu entry being clicked, when it has its own
};
