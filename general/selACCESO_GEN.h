#pragma once
// "Usuarios por opción": one right chosen from a list and every user with a tick that says whether
// the user holds it; Accept writes the ticks of all users at once, in one transaction. Opened by
// the users form; only an administrator may open it or save in it.
#include <QDialog>

class ListaRegistros;
class QAction;
class QComboBox;
class QPushButton;
class QToolBar;

class selACCESO_GEN : public QDialog {
    Q_OBJECT
public:
    explicit selACCESO_GEN(QWidget* padre = nullptr);

    // The load; False (after the message) when the login may not administer users.
    bool Carga();
    // The column of the chosen right; empty for an item outside the list.
    QString Campo_Acceso() const;
    void Llena_forma();
    void Marca_Usr(bool marca);
    // The stored ticks of the chosen right; unsaved ticks are dropped.
    void Cambia_opcion();
    void Aceptar();
    void Cancelar();

    QComboBox* opcion() const { return OPCION; }
    ListaRegistros* usuarios() const { return USUARIO; }
    QAction* botonAceptar() const { return Aceptar_; }
    QAction* botonCancelar() const { return Cancelar_; }
    QPushButton* botonMarca() const { return cmdMarca; }
    QPushButton* botonDesmarca() const { return cmdDesmarca; }

    void done(int resultado) override;

private:
    QComboBox* OPCION;
    ListaRegistros* USUARIO;
    QPushButton* cmdMarca;
    QPushButton* cmdDesmarca;
    QToolBar* Botones;
    QAction* Aceptar_;
    QAction* Cancelar_;
    bool cargada_ = false;
};
