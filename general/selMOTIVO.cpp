#include "selMOTIVO.h"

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
using Campo = Forma_catalogo::Campo;

const QString ULT_CLASE = QStringLiteral("ULT_CLASE");

Forma_catalogo::Descripcion Descripcion_MOTIVO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Clasificación de sucesos");
    d.tabla = QStringLiteral("GN_MOTIVO");
    d.entidad = QStringLiteral("MOTIVO");
    d.anchoEstado = 885;
    d.masculino = true;
    d.campos = {
        Campo_codigo("VALOR_MOTIVO"),
        Campo_descripcion("DESCRIPCION_MOTIVO", "Descripción motivo", 3930),
    };
    return d;
}
} // namespace

selMOTIVO::selMOTIVO(QWidget* padre) : Forma_catalogo(QStringLiteral("selMOTIVO"), Descripcion_MOTIVO(), padre)
{
    // The type row between the toolbar and the list.
    auto* etiqueta = new QLabel(QStringLiteral("Suceso "), this);
    etiqueta->setObjectName(QStringLiteral("lblTIPO_MOTIVO"));
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setFixedWidth(1215 / TWIPS_POR_PIXEL);
    TIPO_MOTIVO = new QComboBox(this);
    TIPO_MOTIVO->setObjectName(QStringLiteral("TIPO_MOTIVO"));
    TIPO_MOTIVO->addItems(Tipos_motivo());
    etiqueta->setBuddy(TIPO_MOTIVO);
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(TIPO_MOTIVO, 1);
    if (auto* capa = qobject_cast<QVBoxLayout*>(layout()))
        capa->insertLayout(1, fila);
    TIPO_MOTIVO->setCurrentIndex(Indice_tipo_motivo(Lee_config(objectName(), ULT_CLASE, QStringLiteral("TRASB")).toString()));
    // A change of type lists that type's reasons and shows the first one.
    connect(TIPO_MOTIVO, &QComboBox::currentIndexChanged, this, [this] { Rellena_lista(); });
}

Condicion selMOTIVO::Cond_seleccion()
{
    return Condicion::igual(QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA())
        .y(Condicion::igual(QStringLiteral("TIPO_MOTIVO"), Codigo_combo(TIPO_MOTIVO)));
}

void selMOTIVO::Parametros_propios(ParametrosABC& parametros)
{
    parametros.insert(1, qMakePair(QStringLiteral("TIPO_MOTIVO"), Texto_valor(Codigo_combo(TIPO_MOTIVO))));
}

void selMOTIVO::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    llave << qMakePair(QStringLiteral("TIPO_MOTIVO"), QVariant(Codigo_combo(TIPO_MOTIVO)));
}

void selMOTIVO::Al_descargar()
{
    Forma_catalogo::Al_descargar();
    Graba_config(objectName(), ULT_CLASE, Codigo_combo(TIPO_MOTIVO));
}
