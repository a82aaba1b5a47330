#pragma once
// The till sale's list and rights, without a window: which transactions the list shows (the
// branch's, of the states ticked, dated in the range, of the series chosen or still without one)
// and which of the form's buttons the login's till rights open.
#include <QDate>
#include <QString>
#include <QStringList>

#include "Condicion_SQL.h"

// The list's tables: a transaction whose salesperson left the till's copy stays listed.
inline const QString TABLA_LISTA_PV = QStringLiteral(
    "PV_FACTURA_ENC Left Join PV_VENDEDOR On PV_VENDEDOR.CODIGO_EMPRESA = PV_FACTURA_ENC.CODIGO_EMPRESA"
    " And PV_VENDEDOR.CODIGO_VENDEDOR = PV_FACTURA_ENC.CODIGO_VENDEDOR");

struct Condicion_lista_PV {
    QString empresa;
    QString sucursal;
    QString serie;          // the series box's code; none chosen lists nothing
    QStringList estados;    // the letters ticked: "P", "F", "X"; none ticked lists nothing
    QDate desde;
    QDate hasta;

    // Orders not yet invoiced carry no series: they are listed under every series.
    Condicion condicion() const;
};

// The buttons the till rights open: Agregar, Eliminar, Modificar and Recibo with PERMITE_PED;
// Factura, Anular and ReImp. with PERMITE_FAC.
struct Derechos_PV {
    bool pedidos = false;
    bool facturas = false;
    bool leidos = false;    // the login has a till user row; without one the buttons stay as they are

    // The login's row of PV_USUARIO.
    static Derechos_PV Lee();
};
