#pragma once
// The daily sales register of the selected branch: one day per record (its sale date the key),
// with the warehouse the goods leave, the comparison rate, remarks and the cash breakdown, saved
// through abc_tmp_hoja_ctrl_enc (which refuses a day authorised or changed since it was read).
// "Autorizar" turns a pending day into its stock movement (tmp_autoriza_venta) and prints the
// day and the movement; "Imp Doc." prints them again.
#include "Forma_catalogo.h"

class selREGISTRO_VENTA : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selREGISTRO_VENTA(QWidget* padre = nullptr);

    Condicion Cond_seleccion() override;

    // The day's control sheets as the report shows them: none "", one "7", several "15 - 18"
    // (the first and the last as listed).
    static QString Texto_hojas(const QStringList& hojas);

    // The shown day, printed to `destino` ("P" preview, "I" printer) with its movement.
    void Imprime(const QString& destino);

protected:
    void Llave_propia(QList<QPair<QString, QVariant>>& llave) override;
    void Muestra_propios() override;
    void Limpia_propios() override;
    void Parametros_propios(ParametrosABC& parametros) override;
    void botonPropio(const QString& clave) override;
    bool Permite_cambio(bool elimina) override;

private:
    void Autoriza();
    void Pinta_sobra_falta();       // the over/short caption and colour of the shown day
    QList<QVariant> Dia() const;    // company, branch, sale date of the shown day

    QString versionLeida_;          // VERSION_REGISTRO as read: what a change or delete checks
    QString estadoLeido_;           // 'P' or 'A' as read
};
