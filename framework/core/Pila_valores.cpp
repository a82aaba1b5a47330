#include "Pila_valores.h"

#include <QPointer>

#include "Sesion.h"

void Apila_valor(const QVariant& valor)
{
    sesion().pila.append(valor);
}

QVariant Saca_valor()
{
    auto& pila = sesion().pila;
    if (pila.isEmpty())
        return QVariant();
    return pila.takeLast();
}

int Valores_en_pila()
{
    return sesion().pila.size();
}

QVariant Valor_control(QObject* control)
{
    return QVariant::fromValue(QPointer<QObject>(control));
}

QString Texto_de(const QVariant& valor)
{
    if (valor.canConvert<QPointer<QObject>>() && valor.metaType() == QMetaType::fromType<QPointer<QObject>>())
        return Texto_control(valor.value<QPointer<QObject>>().data());
    return valor.toString();
}

QString Texto_control(const QObject* control)
{
    // Read through the meta-object, by the control's class and the property that holds its text:
    // the core links no Qt Widgets.
    static const struct {
        const char* clase;
        const char* propiedad;
    } textos[] = {
        {"QLineEdit", "text"},
        {"QComboBox", "currentText"},
        {"QPlainTextEdit", "plainText"},
        {"QTextEdit", "plainText"},
        {"QLabel", "text"},
    };
    if (control)
        for (const auto& t : textos)
            if (control->inherits(t.clase))
                return control->property(t.propiedad).toString();
    return QString();
}
