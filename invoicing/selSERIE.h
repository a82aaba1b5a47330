#pragma once
// The document series of the selected company and branch, each with its authorised number ranges.
// A member of the catalogue form whose save writes the series and its changed ranges in one
// transaction (Graba_pasos_serie). The ranges grid keeps each row's state, last number, first
// number and authorisation as read in hidden columns, so that its rows carry them wherever they
// move and the save names the range each row was read from.
#include "Datos_serie.h"
#include "Forma_catalogo.h"

class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;

class selSERIE : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selSERIE(QWidget* padre = nullptr);

    // The ranges grid's columns, by name: the range's own, the save mark ("*" a changed row), then
    // hidden the state, the last number, the first number and the authorisation as read.
    static inline const QString INICIAL = QStringLiteral("INICIAL"), FINAL = QStringLiteral("FINAL"),
                                ACTUAL = QStringLiteral("ACTUAL"), ALERTA = QStringLiteral("ALERTA"),
                                AUTORIZACION = QStringLiteral("AUTORIZACION"), FECHA = QStringLiteral("FECHA"),
                                FECHA_INGRESO = QStringLiteral("FECHA_INGRESO"), USUARIO_INGRESO = QStringLiteral("USUARIO_INGRESO"),
                                MARCA = QStringLiteral("GRABA"), ESTADO = QStringLiteral("ESTADO"),
                                LEIDO = QStringLiteral("LEIDO"), INI_LEIDO = QStringLiteral("INI_LEIDO"),
                                AUT_LEIDA = QStringLiteral("AUT_LEIDA");

    // Members of the form, named as the system names them.
    void Lee_CORRELATIVO();
    void Bloquea_Filas(int fila);
    bool Del_DET();
    void Define_Grid();

    Grid* correlativos() const { return CORRELATIVO; }
    Detalle_grid* rangos() const { return rangos_; }
    QGroupBox* marcoCorrelativos() const { return frmCORRELATIVO; }
    QComboBox* formatoFA() const { return FORMATO_FA; }
    QComboBox* formatoCC() const { return FORMATO_CC; }
    // The state of a grid row: 'P', 'A' or 'C'; a new row is pending.
    QChar Estado_fila(int fila) const;

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Llave_propia(QList<QPair<QString, QVariant>>& llave) override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;
    bool Guarda() override;
    Condicion Cond_seleccion() override;

private:
    void Regla_tipo();
    void Regla_modulos();
    void Pon_formatos();
    DatosSerie Datos() const;
    QString Empresa() const;
    QString Sucursal() const;
    QString Codigo() const;

    Grid* CORRELATIVO = nullptr;
    QGroupBox* frmCORRELATIVO = nullptr;
    QComboBox* TIPO_CORRELATIVO = nullptr;
    QComboBox* FORMATO_FA = nullptr;
    QComboBox* FORMATO_CC = nullptr;
    QCheckBox* MODULO_FA = nullptr;
    QCheckBox* MODULO_CC = nullptr;
    Detalle_grid* rangos_ = nullptr;
    DatosSerie guardados_;
    FalloSerie fallo_;
    bool leyendo_ = false;
    bool enReglaTipo_ = false;
};
