#include "Pila_valores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    if (valor.canConvert<QPointer<QObject>>() && valor.metaType() == QMetaType::fromType<QPointer<QObject>>())
        return Texto_control(valor.value<QPointer<QObject>>().data());
    return valor.toString();
}

QString Texto_control(const QObject* control)
{
    if (auto* caja = qobject_cast<const QLineEdit*>(control))
        return caja->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* plano = qobject_cast<const QPlainTextEdit*>(control))
        return plano->toPlainText();
    if (auto* texto = qobject_cast<const QTextEdit*>(control))
        return texto->toPlainText();
    if (auto* etiqueta = qobject_cast<const QLabel*>(control))
        return etiqueta->text();
    return QString();
}
