#pragma once
// Outgoing transfers ("Salidas de traslados de mercadería entre bodegas"): the origin warehouse
// prepares a transfer to another warehouse line by line (origin location, product, unit, quantity,
// and the destination's location), saves it pending, authorises its exit (the database posts the
// exit movement and puts the goods in transit) and prints the exit movement. States P, S, C, X;
// a cancelled transfer shows its reason.
#include "Forma_documento.h"

class QGroupBox;

class selTRASLADO_OUT : public Forma_documento {
    Q_OBJECT
public:
    explicit selTRASLADO_OUT(QWidget* padre = nullptr);

    // Grid columns.
    enum Columna { PRODUCTO_ = 1, DESCRIPCION, UM_, SALIDA, UBICA_ORIGEN, UBICA_DESTINO_, RECIBIDO, GRABA };

    QComboBox* bodega() const { return selector(QStringLiteral("BODEGA")); }
    QString codigoBodega() const { return codigo(QStringLiteral("BODEGA")); }
    QComboBox* bodegaDestino() const;
    QComboBox* ubicaDestino() const { return UBICA_DESTINO; }
    QGroupBox* cancelacion() const { return frmCANCELA; }
    QLineEdit* motivo() const { return VALOR_MOTIVO; }
    QLineEdit* observacionCancelacion() const { return OBS_CANCELACION; }

    // Prints the exit movement of the shown transfer ("P" window, "I" printer).
    void Imprime_Salida(const QString& destino);
    // The lines, then the cancellation frame of the shown transfer.
    void LeerDatos() override;

protected:
    void Tras_diseno() override;
    void Controles_linea(QGridLayout* capa, int& fila, bool antes) override;
    QWidget* Marco_propio(QWidget* padre) override;
    int Columnas_propias_lista() override;
    bool Valida_linea() override;
    void Linea_nueva(int fila, int decimales) override;
    void Habilita_propios(int modo) override;
    void Estado_propio(const QString& estado) override;
    void Enfoca(int modo) override;
    void Opcion(const QString& clave, QAction* accion) override;
    QString Pregunta_autoriza(const QString& numero) const override;
    void Imprime_documento(const QString& destino) override { Imprime_Salida(destino); }
    bool Teclado_propio(QWidget* foco) const override;
    void Consulta_documento() override;
    QStringList Formas_consulta() const override { return {QStringLiteral("lisMOVXREFERENCIA")}; }

private:
    void Llena_ubicaciones_destino();

    QComboBox* UBICA_DESTINO = nullptr;
    QString ubicaElegida_;   // the destination location last chosen, kept when the list is refilled
    QGroupBox* frmCANCELA = nullptr;
    QLineEdit* VALOR_MOTIVO = nullptr;
    QLineEdit* OBS_CANCELACION = nullptr;
};
