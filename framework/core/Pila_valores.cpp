#include "Pila_valores.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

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
    if (valor.canConvert<QPointer<QObject>>() && valor.metaType() == QMetaType::fromType<QPointer<QObject>>()) {
        QObject* control = valor.value<QPointer<QObject>>().data();
        if (auto* caja = qobject_cast<QLineEdit*>(control))
            return caja->text();
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentText();
        if (auto* texto = qobject_cast<QTextEdit*>(control))
            return texto->toPlainText();
        return QString();
    }
    return valor.toString();
}
