/*
 * Builds and serves the declared boxes of the line-entry strip. Declarations, controls and
 * captions are three lists matched by index; a declaration with a query becomes a combo and one
 * without becomes a number box, and later methods tell the two apart by casting the control.
 * construye has to run for both kinds before rights are read or controls enabled, since a slot
 * holds null until then. For a line, valida_cajas first fills empty boxes with their defaults,
 * which pon then copies to the grid.
 */
#include "Campos_linea.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Entrada_linea.h"
#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Permiso_usuario.h"

Campos_linea::Campos_linea(QWidget* padre, QList<Campo_linea> campos, Ganchos ganchos)
    : QObject(padre), padre_(padre), campos_(std::move(campos)), g_(std::move(ganchos))
{
    // Null slots make both lists as long as campos_, so either pass of construye can fill position
    // i in place.
    for (int i = 0; i < campos_.size(); ++i) {
        controles_ << nullptr;
        etiquetas_ << nullptr;
    }
}

void Campos_linea::construye(QGridLayout* capa, int& fila, bool antes, const QList<QWidget*>& junto)
{
    QHBoxLayout* resto = nullptr;
    for (int i = 0; i < campos_.size(); ++i) {
        const Campo_linea& c = campos_.at(i);
        // A combo has a query and a box has none, so this skips the boxes when antes is true and
        // the combos when it is false.
        if (c.consulta.isEmpty() == antes)
            continue;
        QLabel* etiqueta = Etiqueta_documento(c.etiqueta, QStringLiteral("lbl") + c.nombre, padre_);
        etiquetas_[i] = etiqueta;
        if (antes) {
            auto* combo = new QComboBox(padre_);
            combo->setObjectName(c.nombre);
            controles_[i] = combo;
            capa->addWidget(etiqueta, fila, 0);
            capa->addWidget(combo, fila++, 1, 1, 3);
            // The lines' warehouse gives the locations; the list of documents does not depend on it.
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, combo] { g_.ubicaciones(Codigo_combo(combo).trimmed()); });
            continue;
        }
        auto* caja = new QLineEdit(padre_);
        caja->setObjectName(c.nombre);
        caja->setMaxLength(c.largo);
        caja->setAlignment(Qt::AlignRight);
        if (c.digitos > 0)
            caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QString(c.digitos, QLatin1Char('0'))) + 8);
        controles_[i] = caja;
        Caja_selecciona(caja);
        // The lambda keeps the index and asks for the decimals when editing ends, so a box that
        // follows the product uses the one current at that moment.
        connect(caja, &QLineEdit::editingFinished, this, [this, caja, i] { Redondea_texto(caja, Decimales(campos_.at(i)), true); });
        // The first box under the quantity; the others share its row, which the grid so keeps.
        if (!resto) {
            capa->addWidget(etiqueta, fila, 0);
            capa->addWidget(caja, fila, 2);
            resto = new QHBoxLayout;
            continue;
        }
        resto->addWidget(etiqueta);
        resto->addWidget(caja);
    }
    // resto is created with the first box; if it is still null there were none, and neither fila
    // moves nor junto is placed.
    if (!resto)
        return;
    for (QWidget* w : junto)
        resto->addWidget(w);
    resto->addStretch(1);
    capa->addLayout(resto, fila++, 3);
}

QWidget* Campos_linea::control(const QString& nombre) const
{
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_.at(i).nombre == nombre)
            return controles_.at(i);
    return nullptr;
}

// Null for an unknown name and also for a column that belongs to a combo, because the cast fails.
QLineEdit* Campos_linea::caja(const QString& columna) const
{
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_.at(i).columna == columna)
            return qobject_cast<QLineEdit*>(controles_.at(i));
    return nullptr;
}

void Campos_linea::llena()
{
    for (int i = 0; i < campos_.size(); ++i)
        if (auto* combo = qobject_cast<QComboBox*>(controles_.at(i))) {
            g_.llenaCombo(combo, campos_.at(i).consulta, g_.lee(campos_.at(i).configuracion));
            // Asked for explicitly: currentIndexChanged is emitted only when the index changes,
            // which a refill does not guarantee.
            g_.ubicaciones(Codigo_combo(combo).trimmed());
        }
}

void Campos_linea::guarda() const
{
    for (int i = 0; i < campos_.size(); ++i)
        if (auto* combo = qobject_cast<QComboBox*>(controles_.at(i)))
            g_.guarda(campos_.at(i).configuracion, Codigo_combo(combo).trimmed());
}

void Campos_linea::lee_derechos(const QStringList& otros)
{
    // Emptied so that no earlier answer survives; after that each distinct right is asked for
    // once, however many boxes share it.
    derechos_.clear();
    for (const QString& d : otros)
        if (!d.isEmpty() && !derechos_.contains(d))
            derechos_.insert(d, Permiso_usuario(d));
    for (int i = 0; i < campos_.size(); ++i) {
        const QString& d = campos_.at(i).derecho;
        if (d.isEmpty())
            continue;
        if (!derechos_.contains(d))
            derechos_.insert(d, Permiso_usuario(d));
        controles_.at(i)->setVisible(derechos_.value(d));
        etiquetas_.at(i)->setVisible(derechos_.value(d));
    }
}

void Campos_linea::habilita(bool edita)
{
    for (QWidget* w : std::as_const(controles_))
        w->setEnabled(edita);
}

void Campos_linea::limpia()
{
    for (QWidget* w : std::as_const(controles_))
        if (auto* caja = qobject_cast<QLineEdit*>(w))
            caja->clear();
}

QString Campos_linea::bodega() const
{
    for (QWidget* w : controles_)
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return Codigo_combo(combo).trimmed();
    return QString();
}

bool Campos_linea::con_combo() const
{
    for (const Campo_linea& c : campos_)
        if (!c.consulta.isEmpty())
            return true;
    return false;
}

bool Campos_linea::valida_combos() const
{
    for (QWidget* w : controles_)
        if (qobject_cast<QComboBox*>(w) && Valida_requerido(w))
            return false;
    return true;
}

bool Campos_linea::valida_cajas()
{
    for (int i = 0; i < campos_.size(); ++i) {
        const Campo_linea& c = campos_.at(i);
        auto* caja = qobject_cast<QLineEdit*>(controles_.at(i));
        // A box hidden for lack of its right is not checked, as the user could not fill it.
        if (!caja || !permitido(c.derecho))
            continue;
        if (caja->text().trimmed().isEmpty() && !c.vacio.isEmpty()) {
            caja->setText(c.vacio);
            // setText does not emit editingFinished, so the default has to be rounded here.
            Redondea_texto(caja, Decimales(c), true);
        }
        if (Valida_requerido(caja))
            return false;
    }
    return true;
}

void Campos_linea::pon(Grid* grid, int fila) const
{
    for (int i = 0; i < campos_.size(); ++i)
        if (auto* caja = qobject_cast<QLineEdit*>(controles_.at(i)))
            grid->ponTexto(g_.columna(campos_.at(i).columna), fila,
                           permitido(campos_.at(i).derecho) ? Linea_Grid::Numero(caja->text()) : QString());
}

bool Campos_linea::propio(const QWidget* foco) const
{
    // The const_cast only lets the pointer be searched for in a list of non-const ones; combos are
    // left out by the cast before it.
    return foco && qobject_cast<const QLineEdit*>(foco) && controles_.contains(const_cast<QWidget*>(foco));
}

bool Campos_linea::filtra(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int i = int(controles_.indexOf(qobject_cast<QWidget*>(objeto)));
    auto* caja = i >= 0 ? qobject_cast<QLineEdit*>(controles_.at(i)) : nullptr;
    if (!caja)
        return false;
    // Neither a sign; a box of the product's decimals takes its length from them.
    const auto& tecla = *static_cast<QKeyEvent*>(evento);
    const Campo_linea& c = campos_.at(i);
    // A key without text, such as an arrow, does not ask for the product's decimals and leaves d
    // below zero.
    const int d = c.decimales >= 0 || tecla.text().isEmpty() ? c.decimales : g_.decimales();
    // With 3 product decimals the length becomes 14, and with none 10; a box with fixed decimals
    // keeps its declared length.
    if (c.decimales < 0 && !tecla.text().isEmpty())
        Largo_maximo(caja, d > 0 ? 11 + d : 10);
    return Tecla_numero(caja, tecla, {.decimales = d >= 0 ? d : 10});
}

int Campos_linea::Decimales(const Campo_linea& c) const
{
    return c.decimales >= 0 ? c.decimales : g_.decimales();
}
