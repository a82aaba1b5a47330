#pragma once
// What the salespeople form reads and writes besides its list: the login lookup, the brand and
// family choices of the company, a salesperson's limiting rows, and the one save of a salesperson
// with them. Plain data in and out, so that the rules are tested without a window.
#include <QString>
#include <QStringList>

#include "Manejo_combo.h"

struct DatosVendedor {
    QString empresa, codigo, nombre, nombreCorto;
    QString estado;                 // A or I
    QString usuario;                // the login; lower-cased when saved
    QStringList marcas, familias;   // the grids' cells ("<code>: <description>" or a bare code)
};

struct FalloVendedor {
    enum Paso { Ninguno, Requerido, Transaccion, Limitantes, Vendedor, Marca, Familia };
    Paso paso = Ninguno;
    int indice = -1;                // Marca, Familia: the grid row (index into the list)
    bool ok() const { return paso == Ninguno; }
};

// The login as it is stored: lower case, blanks around it dropped.
QString Login_vendedor(const QString& texto);

// A login of a user admitted to the company: the user's surnames, a comma, a blank and given names
// (shown beside the login) and the given names, a blank and the surnames (the full name). Both
// empty when the text is empty or no such user is admitted to the company.
struct UsuarioVendedor {
    QString descripcion;
    QString nombre;
};
UsuarioVendedor Busca_usuario(const QString& empresa, const QString& login);

// The items of a grid's choice list: "<code>: <short description>" of every brand ('M') or family
// ('F') of the company, inactive ones too. The code of an item (or of a bare code) is Codigo_item
// (Manejo_combo.h).
QStringList Opciones_limitante(const QString& empresa, QChar tipo);

// The codes a salesperson is limited to, of one kind.
QStringList Lee_limitantes(const QString& empresa, const QString& vendedor, QChar tipo);

// The salesperson save in the form's maintenance mode, in one transaction: the old limiting rows
// deleted, the salesperson through its save, then (outside Eliminar) one row per non-blank grid cell,
// a code chosen twice stored once. A code, name or state left empty (a code of blanks counts as
// empty) is refused before anything is sent. Any failure rolls everything back, its message shown.
FalloVendedor Graba_vendedor(const DatosVendedor& datos, int modo);
// Whether a required value is missing (a code of blanks counts as missing).
bool Faltan_requeridos(const DatosVendedor& datos, int modo);
// The same steps without the checks, inside a transaction the caller opened (the form's save).
FalloVendedor Graba_pasos_vendedor(const DatosVendedor& datos, int modo);
