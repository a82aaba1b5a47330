/*
 * Decides key by key what a numeric box may hold, and reshapes its text when the user enters or
 * leaves it. Valida_numero takes the text, selection and length from the box, and
 * Filtra_tecla_numero judges the text the key would produce, asking Excede_limite last, which gets
 * its bound from Limite_numero. Numbers stay text throughout, with the point as decimal mark.
 * Nothing is remembered between calls: the rule travels in ReglaNumero.
 */
#include "Manejo_Texto.h"

#include <QApplication>
#include <QLineEdit>

#include "Mensajes.h"
#include "Numeros.h"
#include "VersionInfo.h"

void Mayuscula_tecla(QChar& tecla, bool blancoAGuion)
{
    if (blancoAGuion && tecla == QLatin1Char(' '))
        tecla = QLatin1Char('_');
    else
        tecla = tecla.toUpper();
}

QString Limite_numero(const ReglaNumero& regla)
{
    if (regla.esPorcentaje)
        return QStringLiteral("100");
    if (!regla.maximo.isEmpty())
        return regla.maximo;
    // The order matters when several type flags are set: Byte and Integer together give 255.
    if (regla.esByte)
        return QStringLiteral("255");
    if (regla.esInteger)
        return QStringLiteral("32767");
    if (regla.esLong)
        return QStringLiteral("2147483647");
    return QString();
}

QString Excede_limite(const QString& texto, const ReglaNumero& regla)
{
    const QString limite = Limite_numero(regla);
    const QString numero = texto.trimmed();
    // The limit itself is accepted: for a percentage "100" passes and "100.5" gives the message.
    if (limite.isEmpty() || !Es_numero(numero) || Compara_decimal(numero, limite) <= 0)
        return QString();
    QString mensaje = QStringLiteral("El máximo valor que puede ingresar es: ") + limite;
    if (!regla.esPorcentaje)
        mensaje += QStringLiteral(", si necesita un número mayor, por favor contacte a su administrador y al "
                                  "representante más cercano de: ")
            + QStringLiteral(QEV_EMPRESA).toUpper();
    return mensaje;
}

// Tests the text as it would stand after the key, so typing over a selection or in the middle is
// judged by its result. With one decimal, "3" after "12.5" would give "12.53" and is refused.
QChar Filtra_tecla_numero(const QString& texto, int inicioSeleccion, int largoSeleccion, int largoMaximo, QChar tecla,
                          const ReglaNumero& regla, QString* mensaje)
{
    if (tecla.isNull())
        return tecla;
    if (tecla == QLatin1Char(','))
        tecla = QLatin1Char('.');
    // Backspace leaves before the trial text is built, where it would count as an inserted
    // character and be refused.
    if (tecla == QChar(8))
        return tecla;
    if (tecla == QLatin1Char('+'))
        return QChar();
    // A minus sign where no negative is taken is refused aloud: dropped without a word, "-3"
    // would stand as 3.
    if (tecla == QLatin1Char('-') && !regla.permiteMenos) {
        if (mensaje)
            *mensaje = MENSAJE_SIN_NEGATIVOS;
        return QChar();
    }

    QString futuro = texto;
    inicioSeleccion = qBound(0, inicioSeleccion, int(futuro.size()));
    futuro.replace(inicioSeleccion, largoSeleccion, tecla);
    futuro = futuro.trimmed();

    const int punto = futuro.indexOf(QLatin1Char('.'));
    if (punto >= 0 && regla.decimales == 0)
        return QChar();
    // A largoMaximo of 0 means no length limit and also switches off the integer-part test below.
    if (largoMaximo > 0 && futuro.size() > largoMaximo)
        return QChar();
    if (punto >= 0 && futuro.size() - punto - 1 > regla.decimales)
        return QChar();
    // Just the first point passes, so "1.2.3" fails at its second; a digit typed before "-5" fails
    // because the minus is no longer in front.
    for (int i = 0; i < futuro.size(); ++i) {
        const QChar c = futuro.at(i);
        const bool valido = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c == QLatin1Char('-') && i == 0 && regla.permiteMenos)
            || (c == QLatin1Char('.') && i == punto);
        if (!valido)
            return QChar();
    }
    // Keeps room for the point and the decimals: length 10 with 2 decimals leaves 10 - 2 - 1 = 7
    // characters for the integer part, a minus sign included.
    if (regla.decimales > 0 && largoMaximo > 0) {
        const int entera = punto < 0 ? futuro.size() : punto;
        if (entera > largoMaximo - regla.decimales - 1)
            return QChar();
    }
    const QString excede = Excede_limite(futuro, regla);
    if (!excede.isEmpty()) {
        if (mensaje)
            *mensaje = excede;
        return QChar();
    }
    return tecla;
}

void Valida_numero(QLineEdit* caja, QChar& tecla, int decimales, bool esLong, bool esInteger, bool esByte,
                   bool permiteMenos, bool esPorcentaje)
{
    // The values are matched by position, so this list must follow the field order of ReglaNumero.
    Valida_numero(caja, tecla, ReglaNumero{decimales, esLong, esInteger, esByte, permiteMenos, esPorcentaje, {}});
}

void Valida_numero(QLineEdit* caja, QChar& tecla, const ReglaNumero& regla)
{
    if (!caja)
        return;
    const int inicio = caja->hasSelectedText() ? caja->selectionStart() : caja->cursorPosition();
    const int largo = caja->hasSelectedText() ? int(caja->selectedText().size()) : 0;
    // 32767 is the default maxLength of a QLineEdit, taken here as no limit.
    const int maximo = caja->maxLength() >= 32767 ? 0 : caja->maxLength();
    QString mensaje;
    const QChar aceptada = Filtra_tecla_numero(caja->text(), inicio, largo, maximo, tecla, regla, &mensaje);
    if (aceptada.isNull() && !tecla.isNull()) {
        if (!mensaje.isEmpty())
            Mensaje_error(mensaje);
        else
            QApplication::beep();
    }
    // Written back for accepted keys too, since a "," may have become ".".
    tecla = aceptada;
}

void Selecciona_texto(QLineEdit* caja, const QString& formato)
{
    if (!caja || caja->text().isEmpty())
        return;
    if (!formato.isEmpty()) {
        QString limpio = caja->text();
        // Thousands commas go first, so that a text already formatted, such as "1,234.50", can be
        // formatted again.
        limpio.remove(QLatin1Char(','));
        caja->setText(Formato_numero(limpio, formato));
    }
    caja->selectAll();
}

// With decimals, an empty text counts as "0" unless mantieneVacio is set. Without decimals the
// text is cut at the point, not rounded: "12.9" gives "12".
QString Redondea_numero_texto(const QString& texto, int decimales, bool mantieneVacio, bool miles)
{
    if (texto.isEmpty() && mantieneVacio)
        return texto;
    if (decimales > 0) {
        QString salida = texto.isEmpty() ? QStringLiteral("0") : texto;
        salida.remove(QLatin1Char(','));
        // A point or a sign alone has no digits to round: it is padded like any text without
        // enough decimals ("." gives ".00", "-" gives "-.00").
        if (salida == QLatin1String(".") || salida == QLatin1String("-") || salida == QLatin1String("-.")) {
            if (!salida.endsWith(QLatin1Char('.')))
                salida += QLatin1Char('.');
            return salida + QString(decimales, QLatin1Char('0'));
        }
        if (!Es_numero(salida))
            return texto;
        salida = Redondea_decimal(salida, decimales);
        // The thousands format has two fixed decimals, so miles has no effect with another count.
        if (decimales == 2 && miles)
            salida = Formato_numero(salida, QStringLiteral("###,###,###,###,##0.00"));
        return salida;
    }
    const int punto = texto.indexOf(QLatin1Char('.'));
    return punto >= 0 ? texto.left(punto) : texto;
}

void Redondea_texto(QLineEdit* caja, int decimales, bool mantieneVacio, bool miles)
{
    if (caja)
        caja->setText(Redondea_numero_texto(caja->text(), decimales, mantieneVacio, miles));
}
