#include "Pila_valores.h"

#include <QPointer>

#include "Sesion.h"

namespace {
// The program's one stack, emptied with the session (tests between cases).
QList<QVariant>& pila()
{
    static QList<QVariant> valores;
    static const bool conSesion = (Sesion::Al_reiniciar([] { pila().clear(); }), true);
    Q_UNUSED(conSesion);
    return valores;
}
} // namespace

void Apila_valor(const QVariant& valor)
{
    pila().append(valor);
}

QVariant Saca_valor()
{
    auto& valores = pila();
    if (valores.isEmpty())
        return QVariant();
    return valores.takeLast();
}

int Valores_en_pila()
{
    return pila().size();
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
