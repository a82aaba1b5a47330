#pragma once
// "Usuarios del sistema" of the till: one PV_USUARIO row per login of the till database, with the
// three rights and the two authorisation codes, kept together with the login itself. Only an
// administrator may open it or save in it. Each save is the template's one transaction. A stored
// code shows as a fixed mask and is never read back: untouched it stays, emptied it is cleared,
// retyped it is replaced.
#include "Forma_catalogo.h"

class QLineEdit;

class selUSUARIO_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selUSUARIO_PV(QWidget* padre = nullptr);

    // The mask a stored code shows.
    static QString Mascara_codigo();
    QLineEdit* caja(const QString& nombre) const;

protected:
    void Muestra_propios() override;
    void Limpia_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;
    bool Guarda() override;

private:
    struct UsuarioPV Usuario() const;
    QString login_;   // the checked login name of the save in progress
};
