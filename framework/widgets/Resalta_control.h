#pragma once
// The focus frame of a form: a frame placed 2 pixels (30 twips) around the control that has the
// focus, in the control's container, and shown. The caller hides it when the control loses the
// focus. The frame lies under the control and lets the mouse through.
class QWidget;

void Resalta_control(QWidget* control, QWidget* marco);
