#pragma once
// "Usuarios del sistema": one GN_USUARIO row per database login, with the person's names, the
// five rights and the companies the login may work in, kept together with the login itself.
// Only an administrator may open it or save in it. Each save is one transaction: the rows and
// the login are written, or neither is.
#include "Forma_catalogo.h"

class ListaRegistros;
class QCheckBox;
class QLineEdit;

class selUSUARIO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selUSUARIO(QWidget* padre = nullptr);

    // Public procedures of the form.
    bool Nuevo_usuario();
    bool Cambia_usuario();
    bool Elimina_usuario();
    // The rights and companies of the user in the fields, as the database holds them.
    void LeeData();

    ListaRegistros* empresas() const { return EMPRESA; }
    QLineEdit* clave() const { return CLAVE_ACCESO; }
    QCheckBox* permiso(const QString& columna) const;

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda() override;
    void botonPropio(const QString& clave) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // False, after the message, when the login may not administer users; the form then closes.
    bool Administrador();
    void Cierra();
    void Llena_empresas();
    // The statements of the user's companies: the rows of the companies listed here are
    // replaced by the ticked ones; rows of companies not listed (inactive ones) stay.
    bool Graba_USR_EMP(const QString& usuario);
    void Empresa_desmarcada(int fila, bool marcada);
    QString Usuario_campo() const;

    QLineEdit* CLAVE_ACCESO = nullptr;
    ListaRegistros* EMPRESA = nullptr;
    QList<QCheckBox*> permisos_;
    QString nombreLogin_;   // the checked login name of the save in progress; empty: the row has none
    bool verificado_ = false;
};
