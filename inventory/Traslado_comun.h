#pragma once
// What the outgoing transfer and the reception share: the cancellation frame and its contents, the
// report formula naming the other warehouse, and (Traslado_comun) the part of their form that is
// the same: the cancellation frame shown for a cancelled transfer, "Movimiento" listing the
// transfer's movements once it left the pending state.
#include <QString>
#include <QStringList>

#include "Forma_documento.h"

class QGroupBox;
class QLineEdit;
class QWidget;

// The frame "Información de cancelación" with its two display-only boxes, hidden.
QGroupBox* Marco_cancelacion(QWidget* padre, QLineEdit*& motivo, QLineEdit*& observacion);
// A transfer's reason, "<value>: <description>" (empty without one), and its remarks.
void Lee_cancelacion(const QString& origen, const QString& numero, QLineEdit* motivo, QLineEdit* observacion);
// The report parameter list as the movement report takes it: ORI_DES with the warehouse as shown
// ("<code>: <description>"), a literal of the formula language (its quotes doubled).
void Pon_ORI_DES(const QString& bodega);

class Traslado_comun : public Forma_documento {
    Q_OBJECT
public:
    // The warehouse the shown transfer leaves: with its number, the key of its movements and of its
    // cancellation.
    virtual QString origen() const = 0;

    QGroupBox* cancelacion() const { return frmCANCELA; }
    QLineEdit* motivo() const { return VALOR_MOTIVO; }
    QLineEdit* observacionCancelacion() const { return OBS_CANCELACION; }

    // The lines, then the cancellation frame of the shown transfer.
    void LeerDatos() override;

protected:
    using Forma_documento::Forma_documento;

    QWidget* Marco_propio(QWidget* padre) override;
    void Estado_propio(const QString& estado) override;
    void Consulta_documento() override;
    QStringList Formas_consulta() const override { return {QStringLiteral("lisMOVXREFERENCIA")}; }

private:
    QGroupBox* frmCANCELA = nullptr;
    QLineEdit* VALOR_MOTIVO = nullptr;
    QLineEdit* OBS_CANCELACION = nullptr;
};
