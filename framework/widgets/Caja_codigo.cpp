/*
 * Gives text boxes their typing, selection and pick-list rules through event filters. Each rule is
 * a separate Filtro_caja, so one box can carry several; its eventFilter returns true to keep an
 * event from the box and false to let it through. Typed characters go through tecla, which hands
 * those of a numeric box to Tecla_numero. Other changes by the user, such as pasting, are checked
 * by Validador_limite, and Caja_numero turns its refusal into a message.
 */
#include "Caja_codigo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Mensajes.h"

namespace {

// One rule of one box: watches the box (and, for a pick list, the widgets around it).
class Filtro_caja : public QObject {
public:
    enum class Clase { Mayusculas, Numero, Selecciona, Lista };

    Filtro_caja(QLineEdit* caja, Clase clase) : QObject(caja), caja_(caja), clase_(clase) { caja->installEventFilter(this); }

    ReglaNumero regla;
    std::function<void()> abre;

    // Null entries are skipped, so a form may pass a widget it does not have.
    void vigila(QWidget* otro)
    {
        if (otro)
            otro->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (clase_) {
        case Clase::Mayusculas:
            if (objeto == caja_ && evento->type() == QEvent::KeyPress)
                return tecla(static_cast<QKeyEvent*>(evento));
            break;
        case Clase::Numero:
            if (objeto == caja_ && evento->type() == QEvent::KeyPress)
                return tecla(static_cast<QKeyEvent*>(evento));
            // Runs as the focus leaves and still returns false, so the box handles the event as
            // usual. Without decimals in the rule the text stays as typed.
            if (objeto == caja_ && evento->type() == QEvent::FocusOut && regla.decimales > 0 && editable())
                Redondea_texto(caja_, regla.decimales, false, regla.miles);
            break;
        case Clase::Selecciona:
            if (objeto == caja_ && evento->type() == QEvent::FocusIn)
                Selecciona_texto(caja_);
            break;
        case Clase::Lista:
            if (evento->type() == QEvent::MouseButtonDblClick) {
                if (editable() && abre)
                    abre();
                // A double click on the box itself also goes on to it, keeping its normal
                // selection of a word; on the other widgets it ends here.
                return objeto != caja_;
            }
            if (objeto == caja_ && evento->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(evento);
                if (k->key() == Qt::Key_F4 && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
                    if (editable() && abre)
                        abre();
                    // F4 is taken even when the box cannot be edited and no list opens.
                    return true;
                }
            }
            break;
        }
        return false;
    }

private:
    // A box that shows a record only (disabled or read-only) opens no list and takes no typing.
    bool editable() const { return caja_->isEnabled() && !Solo_lectura(caja_); }

    // The typed character after the rule: refused, changed (typed here) or let through.
    bool tecla(QKeyEvent* k)
    {
        const QString texto = k->text();
        // Editing keys, Enter and shortcuts are not single printable characters, or carry Ctrl or
        // Alt, so they reach the box untouched.
        if (texto.size() != 1 || !texto.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (!editable())
            return false;
        if (clase_ == Clase::Numero)
            return Tecla_numero(caja_, *k, regla);
        QChar c = texto.at(0);
        Mayuscula_tecla(c);
        // A null character means the key is refused: taking the event without inserting anything
        // drops it.
        if (c.isNull())
            return true;
        if (c == texto.at(0))
            return false;
        // A typed "a" is inserted as "A", replacing any selected text as typing does; returning
        // true keeps the box from adding the "a" too.
        caja_->insert(QString(c));
        return true;
    }

    QLineEdit* caja_;
    Clase clase_;
};

// The limit of a numeric box on whatever the user puts in it besides typing (pasting, dropping,
// undoing): such a change above the limit is undone. A value set by code stays as it came.
class Validador_limite : public QValidator {
public:
    Validador_limite(const ReglaNumero& regla, QObject* padre) : QValidator(padre), regla_(regla) {}

    State validate(QString& texto, int&) const override
    {
        // Excede_limite gives an empty text while the value is within the limit. Invalid makes the
        // box go back to what it held before the user's change.
        return Excede_limite(texto, regla_).isEmpty() ? Acceptable : Invalid;
    }

private:
    ReglaNumero regla_;
};

QLabel* Icono(const QString& clave, const QString& ayuda, QWidget* padre)
{
    auto* icono = new QLabel(padre);
    icono->setObjectName(clave == QLatin1String("CONLIS") ? QStringLiteral("CONLIS") : QStringLiteral("Tip"));
    icono->setPixmap(Icono(clave).pixmap(16, 16));
    icono->setToolTip(ayuda);
    icono->setFixedSize(16, 16);
    return icono;
}

} // namespace

// Does not look at whether the box can be edited: tecla has checked that before calling, and a
// form calling it directly has to decide it itself.
bool Tecla_numero(QLineEdit* caja, const QKeyEvent& tecla, const ReglaNumero& regla)
{
    const QString texto = tecla.text();
    if (texto.size() != 1 || !texto.at(0).isPrint() || (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QChar c = texto.at(0);
    Valida_numero(caja, c, regla);
    if (c.isNull())
        return true;
    if (c == texto.at(0))
        return false;
    caja->insert(QString(c));
    return true;
}

void Largo_maximo(QLineEdit* caja, int largo)
{
    if (caja->maxLength() == largo)
        return;
    // Read before setMaxLength, which drops the selection. A cursor at the start means a selection
    // made backwards, rebuilt from its end with a negative length: in "12345", start 1 and 3
    // characters give setSelection(4, -3), which leaves the cursor at 1 again.
    const int inicio = caja->selectionStart();
    const int seleccion = caja->selectedText().size();
    const int cursor = caja->cursorPosition();
    caja->setMaxLength(largo);
    if (inicio >= 0 && seleccion > 0)
        caja->setSelection(inicio == cursor ? qMin(inicio + seleccion, caja->text().size()) : inicio,
                           inicio == cursor ? -seleccion : seleccion);
    else
        caja->setCursorPosition(qMin(cursor, caja->text().size()));
}

void Caja_mayusculas(QLineEdit* caja)
{
    new Filtro_caja(caja, Filtro_caja::Clase::Mayusculas);
}

void Caja_numero(QLineEdit* caja, const ReglaNumero& regla)
{
    auto* filtro = new Filtro_caja(caja, Filtro_caja::Clase::Numero);
    // The filter keeps a copy, so changing the caller's rule later has no effect on this box.
    filtro->regla = regla;
    if (Limite_numero(regla).isEmpty())
        return;
    caja->setValidator(new Validador_limite(regla, caja));
    // The box tells of the refusal while it still holds the refused text, and undoes the change
    // after: the message waits until it has. A text set by code (not the user's) says nothing.
    QObject::connect(caja, &QLineEdit::inputRejected, caja, [caja, regla] {
        // The signal also comes when the maximum length cuts an entry short; the text is then
        // within the limit, the message is empty and nothing is shown.
        const QString mensaje = caja->isModified() ? Excede_limite(caja->text(), regla) : QString();
        if (mensaje.isEmpty())
            return;
        // The message is captured as text because the refused value is gone by the time this runs.
        // With the box as context, the call is dropped if the box is destroyed first.
        QMetaObject::invokeMethod(
            caja,
            [caja, mensaje] {
                Mensaje_error(mensaje);
                caja->setFocus();
            },
            Qt::QueuedConnection);
    });
}

void Caja_selecciona(QLineEdit* caja)
{
    new Filtro_caja(caja, Filtro_caja::Clase::Selecciona);
}

void Caja_lista(QLineEdit* caja, const QList<QWidget*>& otros, std::function<void()> abre)
{
    auto* filtro = new Filtro_caja(caja, Filtro_caja::Clase::Lista);
    filtro->abre = std::move(abre);
    // One filter serves all these widgets, so a double click on the caption or icon also opens the
    // list only while the box can be edited.
    for (QWidget* otro : otros)
        filtro->vigila(otro);
}

QLabel* Icono_lista(QWidget* padre)
{
    return Icono(QStringLiteral("CONLIS"), QStringLiteral("Lista de valores con DblClick o F4"), padre);
}

QLabel* Icono_ayuda(const QString& ayuda, QWidget* padre)
{
    return Icono(QStringLiteral("TIP"), ayuda, padre);
}
