#pragma once
// The reasons of the selected company, one event type at a time, for the office programs and the
// till: the type chosen above the list (among the member's types) decides which reasons are listed
// and under which type a new one is saved. The last type chosen is remembered per user
// ("ULT_CLASE"). A catalogue form; each program's member declares its table and fields.
#include "Forma_catalogo.h"

class QComboBox;

class Forma_motivo : public Forma_catalogo {
    Q_OBJECT
public:
    Forma_motivo(const QString& nombre, Descripcion descripcion, const QStringList& tipos, QWidget* padre = nullptr);

    Condicion Cond_seleccion() override;
    QComboBox* tipo() const { return TIPO_MOTIVO; }

protected:
    void Parametros_propios(ParametrosABC& parametros) override;
    void Llave_propia(QList<QPair<QString, QVariant>>& llave) override;
    void Al_descargar() override;

private:
    QComboBox* TIPO_MOTIVO;
};
