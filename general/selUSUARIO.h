#pragma once
// "Usuarios del sistema": one GN_USUARIO row per database login, with the person's names, the
// five rights and the companies the login may work in, kept together with the login itself.
// Only an administrator may open it or save in it (its declared access). Each save is the
// template's one transaction: the rows and the login are written, or neither is.
#include "Forma_catalogo.h"

class ListaRegistros;
class QCheckBox;
class QLineEdit;
struct Sentencia_ligada;

class selUSUARIO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selUSUARIO(QWidget* padre = nullptr);

    // Public procedures of the form: the statements of a save, inside its transaction.
    bool Nuevo_usuario();
    bool Cambia_usuario();
    bool Elimina_usuario();
    // The companies of the user in the fields, as the database holds them; with the flag, its
    // rights too (they are read with the user's row).
    void LeeData(bool derechos);

    ListaRegistros* empresas() const { return EMPRESA; }
    QLineEdit* clave() const;
    QCheckBox* permiso(const QString& columna) const;

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;
    bool Guarda() override;
    void botonPropio(const QString& clave) override;

private:
    void Llena_empresas();
    // The statements of the user's companies: the rows of the companies listed here are
    // replaced by the ticked ones; rows of companies not listed (inactive ones) stay.
    bool Graba_USR_EMP(const QString& usuario);
    void Empresa_desmarcada(int fila, bool marcada);
    QString Usuario_campo() const;
    // A right's check box, bound to the statement: its placeholder.
    QString Derecho(Sentencia_ligada& s, const char* columna) const;

    QLineEdit* CLAVE_ACCESO = nullptr;
    ListaRegistros* EMPRESA = nullptr;
    QString nombreLogin_;   // the checked login name of the save in progress; empty: the row has none
};
