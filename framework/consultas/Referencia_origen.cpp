/*
 * Lays out a column of labels and read-only boxes, then fills them from one row of
 * in_referencia_mov. The two functions are tied by the object names alone, so Disena_referencia
 * must have run on a frame inside the form before Describe_origen looks the boxes up.
 */
#include "Referencia_origen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "Manejo_SQL.h"
#include "Resultado.h"

void Disena_referencia(QGroupBox* marco)
{
    auto* capa = new QVBoxLayout(marco);
    // The label is named "lbl" plus the box's name; Describe_origen rebuilds both names from that
    // pattern to find the pair.
    auto par = [&](const QString& etiqueta, const QString& nombre) {
        auto* l = new QLabel(etiqueta, marco);
        l->setObjectName(QStringLiteral("lbl") + nombre);
        auto* c = new QLineEdit(marco);
        c->setObjectName(nombre);
        c->setReadOnly(true);
        l->setBuddy(c);
        capa->addWidget(l);
        capa->addWidget(c);
    };
    par(QStringLiteral("Tipo de documento :"), QStringLiteral("TIPO_REFERENCIA"));
    for (int i = 1; i <= 5; ++i)
        par(QStringLiteral("Referencia %1").arg(i), QStringLiteral("REFERENCIA%1").arg(i));
    capa->addStretch(1);
}

bool Describe_origen(QWidget* forma, const QString& empresa, const QString& bodega, const QString& tipo, const QVariant& numero)
{
    Sentencia_ligada referencia{QStringLiteral("Select * From in_referencia_mov($1, $2, $3, $4::integer, 'P')"),
                                {empresa, bodega, tipo, numero}};
    Resultado rs;
    if (referencia.lee(rs) != Lectura::Filas)
        return false;
    auto* tipoOrigen = forma->findChild<QLineEdit*>(QStringLiteral("TIPO_REFERENCIA"));
    tipoOrigen->setText(rs.texto(1));
    // Column 1 is the kind; each reference then takes three columns, title, value and description:
    // reference 1 reads 2, 3, 4 and reference 5 reads 14, 15, 16.
    for (int i = 1; i <= 5; ++i) {
        const QString titulo = rs.texto(3 * i - 1), valor = rs.texto(3 * i), descripcion = rs.texto(3 * i + 1);
        forma->findChild<QLabel*>(QStringLiteral("lblREFERENCIA%1").arg(i))->setText(titulo + QStringLiteral(" :"));
        forma->findChild<QLineEdit*>(QStringLiteral("REFERENCIA%1").arg(i))
            ->setText(descripcion.isEmpty() ? valor : valor + QStringLiteral(": ") + descripcion);
    }
    // The text decides in both directions, so a box hidden for one movement comes back when a
    // later one fills it.
    for (const QString& nombre : {QStringLiteral("TIPO_REFERENCIA"), QStringLiteral("REFERENCIA1"), QStringLiteral("REFERENCIA2"),
                                  QStringLiteral("REFERENCIA3"), QStringLiteral("REFERENCIA4"), QStringLiteral("REFERENCIA5")}) {
        auto* c = forma->findChild<QLineEdit*>(nombre);
        const bool vacia = c->text().isEmpty();
        c->setHidden(vacia);
        forma->findChild<QLabel*>(QStringLiteral("lbl") + nombre)->setHidden(vacia);
    }
    return true;
}
