#pragma once
// The main window of QEV_IN: the inventory program's tool table on the main-window template, with
// the serial port of label printing and the selectors locked while an inventory document is open.
#include "frmMenu.h"

// Bands, groups, menus and what each tool opens.
TablaHerramientas Tabla_QEV_IN();
OpcionesMenu Opciones_QEV_IN();

class frmMenu_IN : public frmMenu {
    Q_OBJECT
public:
    explicit frmMenu_IN(QWidget* padre = nullptr);

protected:
    bool Accion_programa(const QString& clave) override;
};
