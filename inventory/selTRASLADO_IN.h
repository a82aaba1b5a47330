#pragma once
// Transfer reception ("Recepción de traslados de mercadería entre bodegas"): the destination
// warehouse lists the transfers addressed to it, prepares each sent one (the location that receives
// each line and the quantity received now), then receives it (an entry movement into the
// destination) or cancels what was not received (an entry back into the origin, with a reason),
// and prints the entry movements. No adding, deleting or line entry: the transfers are the
// outgoing form's.
#include "Traslado_comun.h"

class selTRASLADO_IN : public Traslado_comun {
    Q_OBJECT
public:
    explicit selTRASLADO_IN(QWidget* padre = nullptr);

    QComboBox* bodega() const { return seleccion()->selector(QStringLiteral("BODEGA")); }
    QString codigoBodega() const { return seleccion()->codigo(QStringLiteral("BODEGA")); }
    // The origin of the shown transfer.
    QString origen() const override;

    void LeerDatos() override;
    // Writes every row's receiving location and quantity, in one transaction.
    void Aceptar() override;
    // "C" receives, anything else cancels.
    void Recibe(const QString& accion);
    // Prints an entry movement of the shown transfer: the one given, else the only one or the one
    // picked from lisMOVTRAS.
    void Imprime_Entrada(const QString& destino, QString bodega = QString(), QString tipo = QString(),
                         QString numero = QString());

protected:
    QList<QPair<QString, QVariant>> Llave() const override;
    Condicion Cond_seleccion() override;
    void Tras_diseno() override;
    int Columnas_propias_lista() override;
    bool Permite_cambio(bool elimina) override;
    void Derechos() override;
    void botonPropio(const QString& clave) override;
    void Imprime_documento(const QString& destino) override { Imprime_Entrada(destino); }
};
