#pragma once
// The login dialog: user and password, the last user per person, and the unattended login of a
// "<user>/<password>" command line. Returns through the dialog parameter stack: on closing it
// pushes one Boolean, True when the user accepted with a user name.
#include <QDialog>

class QLineEdit;
class EtiquetaBoton;

// The "<user>/<password>" taken from the command line or the environment (Toma_login_externo),
// which the first showing of the dialog uses and wipes; in memory only, forgotten with the session.
QString& Login_linea_comandos();

class LOGIN : public QDialog {
    Q_OBJECT
public:
    explicit LOGIN(QWidget* padre = nullptr);

    // This showing logs in from the command line without waiting for the user.
    bool esAutomatico() const { return automatico_; }
    void acepta();
    void cancela();

    QLineEdit* txtUSER = nullptr;
    QLineEdit* txtPASSWORD = nullptr;

public slots:
    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    EtiquetaBoton* lblAceptar = nullptr;
    EtiquetaBoton* lblCancelar = nullptr;
    bool ok_ = false;
    bool automatico_ = false;
    bool descargado_ = false;
};
