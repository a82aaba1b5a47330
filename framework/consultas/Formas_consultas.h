#pragma once
// The inquiries QEV_IN and QEV_FA both open by name: the product inquiry, the movement inquiry and
// the list of the movements a document made.
class frmMenu;

void Registra_consultas(frmMenu& menu);
