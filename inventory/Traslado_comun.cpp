#include "Traslado_comun.h"

#include "Lista_seleccion.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "Entrada_linea.h"
#include "Interaccion.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

QGroupBox* Marco_cancelacion(QWidget* padre, QLineEdit*& motivo, QLineEdit*& observacion)
{
    auto* marco = new QGroupBox(QStringLiteral("Información de cancelación"), padre);
    marco->setObjectName(QStringLiteral("frmCANCELA"));
    auto* capa = new QGridLayout(marco);
    motivo = new QLineEdit(marco);
    motivo->setObjectName(QStringLiteral("VALOR_MOTIVO"));
    observacion = new QLineEdit(marco);
    observacion->setObjectName(QStringLiteral("OBS_CANCELACION"));
    for (QLineEdit* caja : {motivo, observacion}) {
        caja->setMaxLength(80);
        caja->setEnabled(false);
    }
    capa->addWidget(Etiqueta_documento(QStringLiteral("Motivo :"), QStringLiteral("lblVALOR_MOTIVO"), marco), 0, 0);
    capa->addWidget(motivo, 0, 1);
    capa->addWidget(Etiqueta_documento(QStringLiteral("Observaciones :"), QStringLiteral("lblOBS_CANCELACION"), marco), 1, 0);
    capa->addWidget(observacion, 1, 1);
    marco->hide();
    return marco;
}

void Lee_cancelacion(const QString& origen, const QString& numero, QLineEdit* motivo, QLineEdit* observacion)
{
    motivo->clear();
    observacion->clear();
    Resultado rs;
    if (!numero.isEmpty()
        && Consulta_propia(QStringLiteral("Select rtrim(E.VALOR_MOTIVO) || ': ' || coalesce(M.DESCRIPCION_MOTIVO, ''), E.OBS_CANCELACION"
                                          "  From IN_TRASLADO_BODEGA_ENC E Left Join GN_MOTIVO M On M.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                          " And M.TIPO_MOTIVO = 'TRASB' And M.VALOR_MOTIVO = E.VALOR_MOTIVO"
                                          " Where E.CODIGO_EMPRESA = $1 And E.CODIGO_BODEGA = $2 And E.NUMERO_TRASLADO = $3::integer"),
                           {servicios().ID_EMPRESA(), origen, numero}, rs)
        && !rs.eof()) {
        motivo->setText(rs.texto(1));
        observacion->setText(rs.texto(2));
    }
}

void Pon_ORI_DES(const QString& bodega)
{
    QString texto = bodega.trimmed();
    Dimensiona_parametros(1);
    sesion().parametrosReporte[0] = QStringLiteral("ORI_DES='") + texto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

void Consulta_movimientos_traslado(const QString& origen, const QString& numero, const std::function<void()>& reactiva)
{
    QWidget* forma = servicios().Nueva_forma(QStringLiteral("lisMOVXREFERENCIA"));
    auto* lista = qobject_cast<QDialog*>(forma);
    if (!lista) {
        delete forma;
        return;
    }
    for (const QString& valor : {QStringLiteral("TR"), origen, numero, QString(), QString(), QString()})
        Apila_valor(valor);
    if (auto* seleccion = qobject_cast<Lista_seleccion*>(lista))
        seleccion->Muestra();
    else
        interaccion().ejecutaModal(*lista);
    delete lista;
    reactiva();
    if (!Saca_valor().toBool())
        return;
    if (QWidget* consulta = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(consulta);
}
