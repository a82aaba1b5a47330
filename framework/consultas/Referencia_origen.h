#pragma once
// The frame that describes the document a movement came from, shared by the movement inquiry and the
// list of the movements a document made: the kind under "Tipo de documento :" and five references,
// each under its title, described by in_referencia_mov.
#include <QString>
#include <QVariant>

class QGroupBox;
class QWidget;

// The frame's labels and boxes: lblTIPO_REFERENCIA, TIPO_REFERENCIA, lblREFERENCIA1..5, REFERENCIA1..5.
void Disena_referencia(QGroupBox* marco);
// Fills the frame inside the form from the movement's origin: each label its title followed by " :",
// each box its value, then ": " and the description when there is one; an empty box is hidden with
// its label. A movement the function does not find leaves the frame as it was.
bool Describe_origen(QWidget* forma, const QString& empresa, const QString& bodega, const QString& tipo, const QVariant& numero);
