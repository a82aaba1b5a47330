#pragma once
// The three message boxes through which the programs speak to the user; each beeps first.
#include <QString>

void Mensaje_aviso(const QString& prompt);
void Mensaje_error(const QString& prompt);
// 6 Yes, 7 No, 2 Cancel; No is the default button.
int Mensaje_confirmacion(const QString& prompt, bool conCancelar = false);

constexpr int RESPUESTA_SI = 6;
constexpr int RESPUESTA_NO = 7;
constexpr int RESPUESTA_CANCELAR = 2;
