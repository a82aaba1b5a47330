#pragma once
// "Series" of the till: the document series of the till's branch of the selected company and the
// authorised number ranges of each, in a grid. The record and its ranges are saved in the
// template's one transaction; a range's last used number is written only when the user changed it
// and only while the range still holds the number read; a range's delete and the renumbering of
// the later ones run at once, in one transaction.
#include "Forma_catalogo.h"

class Grid;
class QGroupBox;
class QLabel;

class selSERIE_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selSERIE_PV(QWidget* padre = nullptr);

    // The ranges grid's columns by name: a range's own six (PROPIAS), then who entered it and when.
    static inline const QString INICIAL = QStringLiteral("INICIAL"), FINAL = QStringLiteral("FINAL"),
                                ACTUAL = QStringLiteral("ACTUAL"), ALERTA = QStringLiteral("ALERTA"),
                                AUTORIZACION = QStringLiteral("AUTORIZACION"), FECHA = QStringLiteral("FECHA"),
                                FECHA_INGRESO = QStringLiteral("FECHA_INGRESO"), USUARIO_INGRESO = QStringLiteral("USUARIO_INGRESO");
    static inline const QStringList PROPIAS{INICIAL, FINAL, ACTUAL, ALERTA, AUTORIZACION, FECHA};
    static inline const QStringList TODAS{INICIAL, FINAL, ACTUAL, ALERTA, AUTORIZACION, FECHA, FECHA_INGRESO, USUARIO_INGRESO};

    Condicion Cond_seleccion() override;
    // The branch of the form: the company's till parameters, read when it opens.
    QString Sucursal() const { return sucursal_; }
    Grid* correlativos() const { return CORRELATIVO; }
    Detalle_grid* rangos() const { return rangos_; }
    QGroupBox* marcoCorrelativos() const { return frmCORRELATIVO; }
    void Lee_CORRELATIVO();
    // The lock rules of the ranges by mode, the flag "ULT" and each row's state.
    void Bloquea_Filas();

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Llave_propia(QList<QPair<QString, QVariant>>& llave) override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    void Parametros_propios(ParametrosABC& parametros) override;
    bool Guarda_propios() override;
    void Listado() override;
    void Refresca_propios() override;

private:
    struct FilaLeida {
        QString estado;
        QStringList celdas;   // columns 1 to 6 as read
    };
    void Lee_sucursal();
    void Tipo_cambiado();
    bool Del_DET();
    QString Tipo() const;
    bool Serie_con_rangos() const;

    Grid* CORRELATIVO = nullptr;
    QGroupBox* frmCORRELATIVO = nullptr;
    QLabel* CODIGO_SUCURSAL = nullptr;
    Detalle_grid* rangos_ = nullptr;
    QList<FilaLeida> leidas_;   // the stored ranges, by grid row
    QString sucursal_;
    bool cambiandoTipo_ = false;
};
