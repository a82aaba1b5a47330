#pragma once
// Physical counts ("Toma física"): the company's counts, with no selector above the list. A count
// names its responsible, its date, optional family and product ranges and the warehouses taking
// part (ticked while it is new, fixed by its first save); its lines are typed or scanned per
// warehouse, location, product and unit, each acceptance storing the whole count. The database
// compares it with the stock, authorises it into adjustment movements or cancels it with a
// reason. States P, A, C; a cancelled count shows its reason.
#include "Forma_documento.h"

class QGroupBox;
class QTreeWidget;

class selTOMAFISICA : public Forma_documento {
    Q_OBJECT
public:
    explicit selTOMAFISICA(QWidget* padre = nullptr);

    QTreeWidget* bodegas() const { return BODEGA; }
    QComboBox* bodegaLinea() const;
    QComboBox* familiaInicial() const { return CODIGO_FAMILIA_I; }
    QComboBox* familiaFinal() const { return CODIGO_FAMILIA_F; }
    QLineEdit* productoInicial() const { return CODIGO_PRODUCTO_I; }
    QLineEdit* productoFinal() const { return CODIGO_PRODUCTO_F; }
    QGroupBox* cancelacion() const { return frmCANCELA; }
    QLineEdit* motivo() const { return VALOR_MOTIVO; }
    QLineEdit* observacionCancelacion() const { return OBS_CANCELACION; }

    // The warehouse list: every warehouse of the company, unticked, for a new count (empty
    // number); a stored count's warehouses, ticked and fixed.
    void Llenamos_bodegas(const QString& numero);
    // The results of the shown count ("P" window, "I" printer), then its adjustment movements.
    void Imprime_Toma(const QString& destino);
    // Cancels the shown count with a reason.
    void Anula_mov();
    // The sheet to count by hand.
    void Toma_manual();

    void Limpiar() override;
    void LeerDatos() override;
    bool CORR_Doc() override;

protected:
    QWidget* Marco_propio(QWidget* padre) override;
    // Number, date, responsible, state, the family and product ranges and the cancellation.
    void Columnas_lista() override;
    void Define_propios() override;
    QString Vista_numero() override;
    void Encabezado_propio(QList<QPair<QString, QVariant>>& valores) override;
    bool Guarda_encabezado() override;
    bool Bloquea_existencias() override { return true; }
    bool Valida_encabezado() override;
    void Tras_guardar(const QString& guardado) override;
    QString Uso_producto() const override { return QStringLiteral("INVT"); }
    void Habilita_propios(int modo) override;
    void Estado_propio(const QString& estado) override;
    bool Permite_cambio(bool elimina) override;
    void Derechos() override;
    void botonPropio(const QString& clave) override;
    bool Autoriza_documento(const QString& numero) override;
    bool Antes_de_autorizar(const QString& numero) override;
    void Imprime_documento(const QString& destino) override { Imprime_Toma(destino); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Familia_click(QComboBox* elegida, QComboBox* otra);
    void Rehace_bodegas_linea();
    void Lee_propios(const QString& numero);
    QStringList Bodegas_marcadas() const;
    void Lista_rango(QLineEdit* caja);

    QGroupBox* frmCANCELA = nullptr;
    QLineEdit* VALOR_MOTIVO = nullptr;
    QLineEdit* OBS_CANCELACION = nullptr;
    QComboBox* CODIGO_FAMILIA_I = nullptr;
    QComboBox* CODIGO_FAMILIA_F = nullptr;
    QLineEdit* CODIGO_PRODUCTO_I = nullptr;
    QLineEdit* CODIGO_PRODUCTO_F = nullptr;
    QTreeWidget* BODEGA = nullptr;
    bool nueva_ = true;           // the warehouse list still shows its tick boxes
    QString autorizada_;          // the count just authorised, whose movements its print adds
};
