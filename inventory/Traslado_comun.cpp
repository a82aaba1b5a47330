/*
 * Supplies the cancellation part and the movement inquiry that transfer forms have in common. The
 * frame is built hidden while the form is being made; reading a document then fills its boxes from
 * the transfer's header row, and the document's state decides whether the frame is seen. Origin
 * warehouse and number together identify the transfer in both queries. A separate helper prepares
 * the warehouse formula in the shared report parameters.
 */
#include "Traslado_comun.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "Entrada_linea.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

// The caller's two pointers are set through the references; the boxes belong to the frame, and the
// frame to the parent given.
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
    // Cleared before the query, so a transfer without a number, a failed read or an absent row
    // leaves the boxes empty, not showing the previous transfer's reason.
    motivo->clear();
    observacion->clear();
    Resultado rs;
    // An empty number is stopped here because it could not be cast to integer. The left join keeps
    // the transfer's row when its reason has no catalogue entry: the code then shows with nothing
    // after the colon.
    if (!numero.isEmpty()
        && Sentencia_ligada{QStringLiteral("Select rtrim(E.VALOR_MOTIVO) || ': ' || coalesce(M.DESCRIPCION_MOTIVO, ''), E.OBS_CANCELACION"
                                           "  From IN_TRASLADO_BODEGA_ENC E Left Join GN_MOTIVO M On M.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                           " And M.TIPO_MOTIVO = 'TRASB' And M.VALOR_MOTIVO = E.VALOR_MOTIVO"
                                           " Where E.CODIGO_EMPRESA = $1 And E.CODIGO_BODEGA = $2 And E.NUMERO_TRASLADO = $3::integer"),
                            {servicios().ID_EMPRESA(), origen, numero}, &rs}.ejecuta()
        && !rs.eof()) {
        motivo->setText(rs.texto(1));
        observacion->setText(rs.texto(2));
    }
}

void Pon_ORI_DES(const QString& bodega)
{
    QString texto = bodega.trimmed();
    // The list is sized first because the next line writes its element 0. For example, "B1: D'Oro"
    // becomes ORI_DES='B1: D''Oro'.
    Dimensiona_parametros(1);
    Parametros_reporte().lista[0] = QStringLiteral("ORI_DES='") + texto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QWidget* Traslado_comun::Marco_propio(QWidget* padre)
{
    frmCANCELA = Marco_cancelacion(padre, VALOR_MOTIVO, OBS_CANCELACION);
    return frmCANCELA;
}

void Traslado_comun::Estado_propio(const QString& estado)
{
    // The state box changes while the window is still being made.
    if (frmCANCELA)
        frmCANCELA->setVisible(estado == QLatin1String("X"));
    // Combined with the button's present state, so this can only take the permission away: a
    // button already disabled stays so in every state.
    if (QAction* movimiento = boton(QStringLiteral("Movimiento")))
        movimiento->setEnabled(movimiento->isEnabled() && estado != QLatin1String("P"));
}

void Traslado_comun::LeerDatos()
{
    Forma_documento::LeerDatos();
    // The cancellation's reason and its remarks.
    Lee_cancelacion(origen(), numeroMostrado(), VALOR_MOTIVO, OBS_CANCELACION);
}

void Traslado_comun::Consulta_documento()
{
    // The movements of the transfer: reference "TR", its origin and its number.
    lineas()->entrada()->consulta_movimientos(QStringLiteral("TR"), {origen(), encabezado()->numeroDocumento()});
}
