#pragma once
// The rights matrix of a sales document shown: which of Modificar, the posting and the cancelling
// the login may press, from the document's state, its rights AUT and OPE and whether it made the
// document. The database checks the same again at every call; this only sets the buttons.
#include <QString>

struct Derechos_venta {
    bool modificar = false;
    bool factura = false;
    bool anular = false;

    // `estado` the document's state letter ('P' pending, 'F' posted, 'X' cancelled); `creador`
    // whether the login is the one that created it.
    static Derechos_venta de(const QString& estado, bool aut, bool ope, bool creador);
};
