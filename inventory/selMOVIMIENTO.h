#pragma once
// Stock movements ("Movimientos de mercadería"): entries into and exits from one warehouse by type, one
// quantity per line (ENTRADA_UM or SALIDA_UM by the type), numbered per warehouse and type.
#include "Forma_documento.h"

class selMOVIMIENTO : public Forma_documento {
    Q_OBJECT
public:
    explicit selMOVIMIENTO(QWidget* padre = nullptr);

    QComboBox* bodega() const { return seleccion()->selector(QStringLiteral("BODEGA")); }
    QString codigoBodega() const { return seleccion()->codigo(QStringLiteral("BODEGA")); }
    QString codigoTipo() const { return seleccion()->codigo(QStringLiteral("TIPO")); }

protected:
    void Ajusta_columnas(QList<Columna>& columnas) override;
    void Imprime_documento(const QString& destino) override;
};
