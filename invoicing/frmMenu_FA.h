#pragma once
// The main window of QEV_FA: the invoicing program's tool table on the main-window template.
#include "frmMenu.h"

// Bands, groups, menus and what each tool opens.
TablaHerramientas Tabla_QEV_FA();

class frmMenu_FA : public frmMenu {
    Q_OBJECT
public:
    explicit frmMenu_FA(QWidget* padre = nullptr);

protected:
    bool Accion_programa(const QString& clave) override;
};
