/*
 * Lists the units of one product, adapting the list to that product each time its arguments are
 * taken. tomaArgumentos settles producto_, the factor's decimals and the filter; alActivar then
 * relies on producto_ to decide whether the list may go on.
 */
#include "lisUM.h"

#include "FUN_IN_PRODUCTO.h"
#include "Literales_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Servicios.h"

namespace {
// The factor column, whose decimals are the product's quantity decimals.
const QString FACTOR = QStringLiteral("FACTOR_CONVERSION");
}

lisUM::lisUM()
    : Lista_seleccion(QStringLiteral("lisUM"),
                      {.titulo = QStringLiteral("Lista de unidades de medida por producto: "),
                       .ayudaAceptar = QStringLiteral("Seleccionar la unidad de medida"),
                       .tablas = QStringLiteral("IN_PRODUCTO_UM"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {{QStringLiteral("RTrim(CODIGO_UM)"), QStringLiteral("Código"), 690, 0, QStringLiteral("C"), 30, 0},
                                    {QStringLiteral("DESCRIPCION_UM"), QStringLiteral("Descripción"), 3360, 0, QStringLiteral("C"), 80, 0},
                                    {FACTOR, QStringLiteral("Factor de conversión"), 1680, 1, QStringLiteral("N"), 10, 0}}})
{
}

void lisUM::tomaArgumentos()
{
    // The product was pushed last, so it is popped first and the resolve flag second.
    producto_ = Texto_de(Saca_valor());
    const bool resuelve = Saca_valor().toBool();
    const QString empresa = servicios().ID_EMPRESA();
    if (resuelve) {
        QString descripcion, unidad, cantidad;
        // The description, unit and quantity are discarded; only the resolved code matters. A code
        // that is not found leaves producto_ empty, which alActivar catches.
        producto_ = Busca_Producto(empresa, producto_, QString(), descripcion, unidad, cantidad);
    }
    // The decimals are set again at each call because they depend on the product: one whose type
    // keeps 3 quantity decimals gets 3 here.
    for (ColumnaLista& c : descripcion().columnas)
        if (c.expresion == FACTOR)
            c.decimales = Decimales_Producto(empresa, producto_, QStringLiteral("C")).toInt();
    condicionLlamador = Condicion::igual(QStringLiteral("CODIGO_PRODUCTO"), producto_).y(Condicion::sql("ESTADO_UM = 'A'"));
}

bool lisUM::alActivar()
{
    if (!producto_.trimmed().isEmpty())
        return true;
    Mensaje_error(QStringLiteral("No ha enviado el producto del cual desea consultar las unidades de medida"));
    return false;
}
