#pragma once
// Outgoing transfers ("Salidas de traslados de mercadería entre bodegas"): the origin warehouse
// prepares a transfer to another warehouse line by line (origin location, product, unit, quantity,
// and the destination's location), saves it pending, authorises its exit (the database posts the
// exit movement and puts the goods in transit) and prints the exit movement. States P, S, C, X;
// a cancelled transfer shows its reason.
#include "Traslado_comun.h"

class selTRASLADO_OUT : public Traslado_comun {
    Q_OBJECT
public:
    explicit selTRASLADO_OUT(QWidget* padre = nullptr);

    QComboBox* bodega() const { return seleccion()->selector(QStringLiteral("BODEGA")); }
    QString codigoBodega() const { return seleccion()->codigo(QStringLiteral("BODEGA")); }
    QComboBox* bodegaDestino() const;
    QComboBox* ubicaDestino() const { return UBICA_DESTINO; }
    // The transfer leaves the warehouse chosen.
    QString origen() const override { return codigoBodega(); }

    // Prints the exit movement of the shown transfer ("P" window, "I" printer).
    void Imprime_Salida(const QString& destino);

protected:
    void Tras_diseno() override;
    void Controles_linea(QGridLayout* capa, int& fila, bool antes) override;
    int Columnas_propias_lista() override;
    bool Valida_linea() override;
    void Linea_nueva(int fila, int decimales) override;
    void Habilita_propios(int modo) override;
    void Enfoca(int modo) override;
    void Opcion(const QString& clave, QAction* accion) override;
    void Imprime_documento(const QString& destino) override { Imprime_Salida(destino); }
    bool Teclado_propio(QWidget* foco) const override;

private:
    void Llena_ubicaciones_destino();

    QComboBox* UBICA_DESTINO = nullptr;
    QString ubicaElegida_;   // the destination location last chosen, kept when the list is refilled
};
