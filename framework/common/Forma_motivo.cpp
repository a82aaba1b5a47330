/*
 * Ties a catalogue form to the type chosen in a combo above its list. The code of that choice is
 * read afresh each time it is needed: to narrow the selection, to fill the parameters and to
 * complete the key, so the three agree as long as the combo does not move between them. The
 * constructor restores the user's last type and Al_descargar stores the current one.
 */
#include "Forma_motivo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Configuracion_usuario.h"
#include "Posicion_ventana.h"
#include "Valores_SQL.h"
#include "Manejo_combo.h"
#include "Reglas_comerciales.h"

namespace {
const QString ULT_CLASE = QStringLiteral("ULT_CLASE");
} // namespace

Forma_motivo::Forma_motivo(const QString& nombre, Descripcion descripcion, const QStringList& tipos, QWidget* padre)
    : Forma_catalogo(nombre, std::move(descripcion), padre)
{
    // The type row between the toolbar and the list.
    auto* etiqueta = new QLabel(QStringLiteral("Suceso "), this);
    etiqueta->setObjectName(QStringLiteral("lblTIPO_MOTIVO"));
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setFixedWidth(1215 / TWIPS_POR_PIXEL);
    TIPO_MOTIVO = new QComboBox(this);
    TIPO_MOTIVO->setObjectName(QStringLiteral("TIPO_MOTIVO"));
    TIPO_MOTIVO->addItems(tipos);
    etiqueta->setBuddy(TIPO_MOTIVO);
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(TIPO_MOTIVO, 1);
    if (auto* capa = qobject_cast<QVBoxLayout*>(layout()))
        capa->insertLayout(1, fila);
    // Selected before the connection below exists, so restoring the type does not call
    // Rellena_lista from inside the constructor.
    TIPO_MOTIVO->setCurrentIndex(Indice_tipo_motivo(Lee_config(objectName(), ULT_CLASE, QString()).toString(), tipos));
    // A change of type lists that type's reasons and shows the first one.
    connect(TIPO_MOTIVO, &QComboBox::currentIndexChanged, this, [this] { Rellena_lista(); });
}

Condicion Forma_motivo::Cond_seleccion()
{
    return Forma_catalogo::Cond_seleccion().y(Condicion::igual(QStringLiteral("TIPO_MOTIVO"), Codigo_combo(TIPO_MOTIVO)));
}

void Forma_motivo::Parametros_propios(ParametrosABC& parametros)
{
    // Position 1 puts the type second, so the base form must already have supplied at least one
    // parameter.
    parametros.insert(1, qMakePair(QStringLiteral("TIPO_MOTIVO"), Texto_valor(Codigo_combo(TIPO_MOTIVO))));
}

void Forma_motivo::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    llave << qMakePair(QStringLiteral("TIPO_MOTIVO"), QVariant(Codigo_combo(TIPO_MOTIVO)));
}

void Forma_motivo::Al_descargar()
{
    Forma_catalogo::Al_descargar();
    Graba_config(objectName(), ULT_CLASE, Codigo_combo(TIPO_MOTIVO));
}
