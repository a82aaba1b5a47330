#pragma once
// The column search dialog. Takes from the dialog parameter stack the current criteria and the
// numeric-column flag when it loads (its constructor); on "Buscar" pushes the new criteria; on
// closing, however it closes, pushes the accepted flag.
#include <QDialog>
#include <QString>

// Between the parts of a criteria text (see Busca_lista.h).
inline const QString SEPARADOR_CRITERIO(QChar(0x00AC));   // "¬"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;

class frmBusqueda : public QDialog {
    Q_OBJECT
public:
    explicit frmBusqueda(QWidget* padre = nullptr);

    // Set up by the search before it shows the dialog.
    void preparaTexto();
    void preparaNumerica(int largoMaximo);
    void agregaColumna(const QString& titulo, const QString& expresion);

    QLineEdit* valor() const { return txtVALOR; }
    QRadioButton* operacionTexto(int i) const { return C_Operacion[i]; }
    QRadioButton* operacionNumero(int i) const { return N_Operacion[i]; }
    QCheckBox* mayusculas() const { return C_Mayusculas; }
    QAction* botonBuscar() const { return Buscar_; }
    QAction* botonCancelar() const { return Cancelar_; }

public slots:
    void Buscar();
    void Cancelar();

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QGroupBox* Frmfisico;
    QLabel* lblTIPO;
    QLabel* TitNOMBRE;
    QLabel* lblNOMBRE;
    QGroupBox* tpoBUSCA_C;
    QGroupBox* tpoBUSCA_N;
    QRadioButton* C_Operacion[2];
    QRadioButton* N_Operacion[5];
    QCheckBox* C_Mayusculas;
    QLabel* lblVALOR;
    QLineEdit* txtVALOR;
    QToolBar* Botones;
    QAction* Buscar_;
    QAction* Cancelar_;

    bool numerica_ = false;
    QString criterios_;
    bool aceptada_ = false;
    bool descargada_ = false;
};
