#pragma once
// "Parámetros": the count file the program captures into (per user) and, behind Alt+D, the
// switch of the action log (for the machine, in <program>.ini).
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolBar;
class QToolButton;

class manPARAM_INF : public QWidget {
    Q_OBJECT
public:
    explicit manPARAM_INF(QWidget* padre = nullptr);

    QLineEdit* ARCHIVO = nullptr;
    QToolButton* cmdDIALOG = nullptr;
    QCheckBox* DEBOG = nullptr;
    QToolBar* Botones = nullptr;

    // Settings loaded into the window: the count file and the log flag.
    void Obtenemos_flag_debug();
    // The file chooser of exchange files, asked again while the choice is of another kind.
    void Dialogo();
    // Stores the path and the log flag and closes; stays, after the beep or message, when the path
    // is empty or names no file.
    bool Aceptar();
    // Shows the log switch when hidden, hides it when shown.
    void Alterna_bitacora();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    int flagLeido_ = 0;
    bool posicionLeida_ = false;
};
