#pragma once
// Keystroke filters and focus helpers of the text boxes that hold codes and numbers.
#include <QChar>
#include <QString>

class QLineEdit;

struct ReglaNumero {
    int decimales = 0;
    bool esLong = false;
    bool esInteger = false;
    bool esByte = false;
    bool permiteMenos = false;
    bool esPorcentaje = false;
    QString maximo;   // a largest value of the box's own ("255"); a percentage keeps 100
    bool miles = false;   // on leaving, two decimals shown with thousands separators ("1,234.50")
};

// The largest value the rule lets in: 100 for a percentage, else its own maximum, else its type's
// (Byte 255, Integer 32767, Long 2147483647); empty when it has none.
QString Limite_numero(const ReglaNumero& regla);
// The maximum-value message when the text is a number above the rule's limit; empty otherwise.
QString Excede_limite(const QString& texto, const ReglaNumero& regla);

// Upper-cases the typed character; with the flag a blank becomes "_".
void Mayuscula_tecla(QChar& tecla, bool blancoAGuion = false);

// Keystroke filter of numeric boxes: a refused key becomes QChar() after a beep; "," becomes ".".
void Valida_numero(QLineEdit* caja, QChar& tecla, int decimales, bool esLong = false, bool esInteger = false,
                   bool esByte = false, bool permiteMenos = false, bool esPorcentaje = false);
void Valida_numero(QLineEdit* caja, QChar& tecla, const ReglaNumero& regla);
// The rule itself, on a box's text and selection. Returns the accepted key or QChar(); *mensaje
// receives the limit message when the value went over the type limit, or MENSAJE_SIN_NEGATIVOS
// for a minus sign in a box that takes no negatives.
inline const QString MENSAJE_SIN_NEGATIVOS = QStringLiteral("Este campo no acepta números negativos.");
QChar Filtra_tecla_numero(const QString& texto, int inicioSeleccion, int largoSeleccion, int largoMaximo,
                          QChar tecla, const ReglaNumero& regla, QString* mensaje = nullptr);

// On entering a box: reformat with the format (when given) and select the whole text.
void Selecciona_texto(QLineEdit* caja, const QString& formato = QString());

// On leaving a numeric box: normalise the text to n decimals.
void Redondea_texto(QLineEdit* caja, int decimales, bool mantieneVacio = false, bool miles = false);
QString Redondea_numero_texto(const QString& texto, int decimales, bool mantieneVacio = false, bool miles = false);
