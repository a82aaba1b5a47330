/*
 * Describes a two-table pick list to Lista_seleccion and narrows it with one argument from the
 * value stack. The constructor fixes what stays the same between showings: the join, the active
 * test, the columns and the keys to return. tomaArgumentos then pops the customer code and leaves
 * the variable part of the filter in condicionLlamador.
 */
#include "lisCLIENTE.h"

#include "Literales_SQL.h"
#include "Pila_valores.h"

// Both tables have CODIGO_EMPRESA and CODIGO_CLIENTE, so these names must carry their table. The
// join leaves out a customer without a tax-number row and shows one with two numbers on two rows.
// The keys "1;3;" count the columns from 1: the code, then the N.I.T.
lisCLIENTE::lisCLIENTE()
    : Lista_seleccion(QStringLiteral("lisCLIENTE"),
                      {.titulo = QStringLiteral("Lista de clientes"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el cliente"),
                       .tablas = QStringLiteral("GN_CLIENTE, GN_CLIENTE_NIT"),
                       .columnaEmpresa = QStringLiteral("GN_CLIENTE.CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("GN_CLIENTE.ESTADO_CLIENTE = 'A'"
                                                   " And GN_CLIENTE.CODIGO_EMPRESA = GN_CLIENTE_NIT.CODIGO_EMPRESA"
                                                   " And GN_CLIENTE.CODIGO_CLIENTE = GN_CLIENTE_NIT.CODIGO_CLIENTE"),
                       .columnas = {{QStringLiteral("GN_CLIENTE.CODIGO_CLIENTE"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 15, 0},
                                    {QStringLiteral("GN_CLIENTE.NOMBRE_CLIENTE"), QStringLiteral("Nombre"), 3360, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("RTrim(GN_CLIENTE_NIT.NIT_CLIENTE)"), QStringLiteral("N.I.T."), 1500, 0, QStringLiteral("C"), 25, 0},
                                    {QStringLiteral("GN_CLIENTE.TELEFONO_CLIENTE"), QStringLiteral("Teléfono"), 1500, 0, QStringLiteral("C"), 30, 0},
                                    {QStringLiteral("GN_CLIENTE.DIRECCION_CLIENTE"), QStringLiteral("Dirección"), 3360, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("GN_CLIENTE.EMAIL_CLIENTE"), QStringLiteral("Correo electrónico"), 3360, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("GN_CLIENTE.SALDO_CLIENTE"), QStringLiteral("Saldo"), 1500, 0, QStringLiteral("N"), 12, 2},
                                    {QStringLiteral("RTrim(GN_CLIENTE.CODIGO_CLASE)"), QStringLiteral("Clase"), 660, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("RTrim(GN_CLIENTE.CODIGO_MONEDA)"), QStringLiteral("Moneda"), 660, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("RTrim(GN_CLIENTE.CODIGO_NIVEL_PRECIO)"), QStringLiteral("N.Precio"), 660, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("RTrim(GN_CLIENTE.CODIGO_CONDICION)"), QStringLiteral("C.Pago"), 660, 0, QStringLiteral("C"), 5, 0}},
                       .llaves = QStringLiteral("1;3;")})
{
}

void lisCLIENTE::tomaArgumentos()
{
    // One customer's tax numbers only; the code is a number, anything else is refused with its message.
    const QString codigo = Texto_de(Saca_valor());
    // An empty code returns before condicionLlamador is set, so no restriction on the customer is
    // added here; the test must stay ahead of the numeric conversion.
    if (codigo.isEmpty())
        return;
    const QString numero = Numero_SQL(codigo);   // a refused one marks the buffer: the fill sends nothing
    // The text "Null" becomes a null QVariant, so the condition does not receive that word as if
    // it were a customer code.
    condicionLlamador = Condicion::igual(QStringLiteral("GN_CLIENTE.CODIGO_CLIENTE"),
                                         numero == QLatin1String("Null") ? QVariant() : QVariant(numero));
}
