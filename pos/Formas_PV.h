#pragma once
// The forms that QEV_PV's tools open. A tool stays disabled ("Disponible próximamente") until its
// form's factory is registered here.
class frmMenu;

void Registra_formas_PV(frmMenu& menu);
