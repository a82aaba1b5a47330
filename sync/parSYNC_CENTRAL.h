#pragma once
// The synchroniser's window "Exportación / Importación de datos": the four modes, the settings of
// the chosen one, "Procesar", the progress bar and a status line with the outcome of the run. Alt+E
// shows the till's feature flags. Started with a mode it is locked and runs once, 2 s after it shows.
#include <QDialog>

#include "Ajustes_sync.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

class parSYNC_CENTRAL : public QDialog {
    Q_OBJECT
public:
    // `modo` 0: by hand; 1 to 4: one unattended run of that mode, then the program ends.
    explicit parSYNC_CENTRAL(int modo = 0, QWidget* padre = nullptr);

    void Datos_Modo();
    // One run with what the window shows; its exit status. By hand, what stops the run (settings,
    // no point of sale, no database) is also shown in a box; unattended never.
    int Procesar();
    int modo() const { return modo_; }
    QString estadoTexto() const;
    // A login handed over by another program (QEV_LOGIN): it fills the user of every mode whose user
    // is empty, and the password of every mode whose user it is. No password is kept across a change
    // of mode otherwise: it belongs to the user it was typed for.
    void Fija_login(const QString& usuario, const QString& contrasena);

signals:
    void terminado(int estado);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // The window sees its controls' key presses first (Alt+E).
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* campo(const char* nombre, bool oculto = false);
    QLineEdit* Campo_de(Campo_sync campo) const;
    void Aplica_login();
    void Elige_modo(int modo);
    void Cambia_FTP(bool marcado);
    bool Tecla_especial(const QKeyEvent* evento);

    int modo_ = 1;
    QString loginUsuario, loginClave;
    bool porLinea = false;
    QRadioButton* MODO[5] = {};
    QLineEdit *DSN, *USR_NAME, *PWD, *PATH_COPY, *PATH_REF, *DOMINIO, *USR_FTP, *PWD_FTP, *SUBDIR_FTP, *FTP_CA;
    QCheckBox *DIAL_UP, *BITACORA, *ACT_DIR, *Copia_FTP;
    QGroupBox *frmOPCION_SYNC, *frmCENTRAL, *frmREFERENCIAS, *frmFTP, *frmESPECIAL;
    QLabel *lblPATH_COPY, *lblEstado;
    QProgressBar* Progreso;
    QPushButton *cmdEXPORTA, *cmdTest;
    QTimer* Auto_run;
};
