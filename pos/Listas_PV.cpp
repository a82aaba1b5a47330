/*
 * Defines the till's pick lists as descriptions of a table and its columns handed to
 * Lista_seleccion, with overrides where a list takes arguments. The arguments come off the shared
 * value stack in tomaArgumentos, last pushed first, and become condicionLlamador, the restriction
 * on the rows. In the product and customer lists llaves then names, by its position, the column
 * whose value is returned. Each tomaArgumentos must pop just what its caller pushed, or values are
 * left behind for, or taken from, another user of the stack.
 */
#include "Listas_PV.h"

#include "FUN_PV_PRODUCTO.h"
#include "Literales_SQL.h"
#include "Filas_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Servicios.h"
#include "lisPRODUCTO.h"
#include "lisVENDEDOR.h"

namespace {
// Builds a text column (type "C") from its SQL expression, heading, width and length. The literals
// are read as UTF-8 because headings such as "Código" carry accents.
ColumnaLista Texto(const char* expresion, const char* titulo, int ancho, int largo)
{
    return {QString::fromUtf8(expresion), QString::fromUtf8(titulo), ancho, 0, QStringLiteral("C"), largo, 0};
}

// The factor column, whose decimals are the product's quantity decimals.
const QString FACTOR_LISTA_PV = QStringLiteral("FACTOR_CONVERSION");
} // namespace

// The order of the columns matters: llaves picks the returned one by position, 1 for the product
// code, 3 for the barcode and 4 for the supplier's code. Moving a column means changing those
// numbers too.
lisPRODUCTO_PV::lisPRODUCTO_PV()
    : Lista_seleccion(QStringLiteral("lisPRODUCTO_PV"),
                      {.titulo = QStringLiteral("Lista de productos"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el producto"),
                       .tablas = QStringLiteral("PV_PRODUCTO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {Texto("RTrim(CODIGO_PRODUCTO)", "Código", 1500, 30),
                                    Texto("DESCRIPCION_PRODUCTO", "Descripción", 3360, 80),
                                    Texto("RTrim(CODIGO_BARRAS)", "Código barras", 1500, 30),
                                    Texto("RTrim(COD_PRODUCTO_PROVEEDOR)", "Código proveedor", 1500, 30)}})
{
}

void lisPRODUCTO_PV::tomaArgumentos()
{
    // A text is only ever a code to leave out: it never reaches the query as SQL.
    const QVariant argumento = Saca_valor();
    // Popped second because the caller pushes it first. It is kept in a member because llaves
    // needs it later.
    codigoConfigurado_ = Saca_valor().toBool();
    condicionLlamador = Condicion();
    // The variant's exact type decides: a Condicion_productos is taken as the whole restriction,
    // while anything else is read as text below and can only exclude one code. A blank text leaves
    // the list unrestricted.
    if (argumento.metaType() == QMetaType::fromType<Condicion_productos>()) {
        condicionLlamador = argumento.value<Condicion_productos>().condicion;
        return;
    }
    const QString excluido = Texto_de(argumento);
    if (!excluido.trimmed().isEmpty())
        condicionLlamador = Condicion::distinto(QStringLiteral("CODIGO_PRODUCTO"), excluido);
}

QString lisPRODUCTO_PV::llaves() const
{
    // Without the flag the product code is returned and the parameter table isn't queried.
    if (!codigoConfigurado_)
        return QStringLiteral("1;");
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select CODIGO_UTILIZA From PV_PARAMETRO Where CODIGO_EMPRESA = ")
               + sql.valor(servicios().ID_EMPRESA()));
    const QString utiliza = sql.valor_unico();
    if (utiliza == QLatin1String("S"))
        return QStringLiteral("1;");
    // Any value other than "S" or "B" ends at the supplier's code, and so does an empty one, as
    // when the company has no parameter row.
    return utiliza == QLatin1String("B") ? QStringLiteral("3;") : QStringLiteral("4;");
}

// The title ends in a colon because textoTitulo supplies the product. The factor column's decimals
// are provisional here, as they depend on a product not known until tomaArgumentos.
lisUM_PV::lisUM_PV()
    : Lista_seleccion(QStringLiteral("lisUM_PV"),
                      {.titulo = QStringLiteral("Lista de unidades de medida por producto: "),
                       .ayudaAceptar = QStringLiteral("Seleccionar la unidad de medida"),
                       .tablas = QStringLiteral("PV_PRODUCTO_UM"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {Texto("RTrim(CODIGO_UM)", "Código", 690, 30),
                                    Texto("DESCRIPCION_UM", "Descripción", 3360, 80),
                                    {FACTOR_LISTA_PV, QStringLiteral("Factor de conversión"), 1680, 1,
                                     QStringLiteral("N"), 10, 0}}})
{
}

void lisUM_PV::tomaArgumentos()
{
    producto_ = Texto_de(Saca_valor());
    // The flag is popped on the left of the && so that it leaves the stack even when the product
    // is blank. A typed code is then replaced by what the lookup returns; the other three results
    // are required by the call and not used.
    if (Saca_valor().toBool() && !producto_.trimmed().isEmpty()) {
        QString descripcion, unidad, cantidad;
        producto_ = Busca_Producto_PV(producto_, descripcion, unidad, cantidad);
    }
    // The column is found by its expression, not its position, so reordering the columns doesn't
    // break this. A decimals text that is no number gives 0. It has to follow the translation
    // above, since the decimals belong to the final product code.
    for (ColumnaLista& c : descripcion().columnas)
        if (c.expresion == FACTOR_LISTA_PV)
            c.decimales = Decimales_Producto_PV(producto_, QStringLiteral("C")).toInt();
    condicionLlamador = Condicion::igual(QStringLiteral("CODIGO_PRODUCTO"), producto_);
}

// Refuses to go on when producto_ is blank, whether the caller sent nothing or the lookup returned
// nothing. It relies on tomaArgumentos having run first.
bool lisUM_PV::alActivar()
{
    if (!producto_.trimmed().isEmpty())
        return true;
    Mensaje_error(QStringLiteral("No ha enviado el producto del cual desea consultar las unidades de medida"));
    return false;
}

// Takes nothing from the stack, having no tomaArgumentos of its own; the currency list below
// follows the same pattern.
lisNIVEL_PRECIO_PV::lisNIVEL_PRECIO_PV()
    : Lista_seleccion(QStringLiteral("lisNIVEL_PRECIO_PV"),
                      {.titulo = QStringLiteral("Lista de niveles de precios"),
                       .tablas = QStringLiteral("PV_NIVEL_PRECIO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {Texto("CODIGO_NIVEL_PRECIO", "Código", 705, 5),
                                    Texto("DESCRIPCION_NIVEL_PRECIO", "Descripción nivel", 3360, 80)},
                       .aceptarSinFilaCierra = true})
{
}

lisMONEDA_PV::lisMONEDA_PV()
    : Lista_seleccion(QStringLiteral("lisMONEDA_PV"),
                      {.titulo = QStringLiteral("Lista de monedas"),
                       .tablas = QStringLiteral("PV_MONEDA"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {Texto("CODIGO_MONEDA", "Código", 705, 5),
                                    Texto("DESCRIPCION_MONEDA", "Descripción moneda", 3360, 80)},
                       .aceptarSinFilaCierra = true})
{
}

// The tax number must stay first and the code second, because llaves_ refers to them by position.
lisCLIENTE_PV::lisCLIENTE_PV()
    : Lista_seleccion(QStringLiteral("lisCLIENTE_PV"),
                      {.titulo = QStringLiteral("Lista de clientes"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el cliente"),
                       .tablas = QStringLiteral("PV_CLIENTE"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {Texto("RTrim(NIT_CLIENTE)", "N.I.T.", 1500, 25), Texto("CODIGO_CLIENTE", "Código", 1000, 15),
                                    Texto("NOMBRE_FACTURA", "Nombre", 3360, 80), Texto("DIRECCION_FACTURA", "Dirección", 3360, 80),
                                    Texto("TELEFONO_CLIENTE", "Teléfono", 1500, 30)}})
{
}

// Pops in the reverse of the push order: smallest code, end of the tax number, returned column.
// The two restrictions are optional and add up: "500" and "89" list the customers with code 500 or
// more whose tax number ends in 89.
void lisCLIENTE_PV::tomaArgumentos()
{
    const QString minimo = Texto_de(Saca_valor());
    const QString nit = Texto_de(Saca_valor());
    const QString retorno = Texto_de(Saca_valor());
    condicionLlamador = Condicion();
    if (!minimo.isEmpty()) {
        // A code that is no number is refused with its message and marks the buffer: the fill sends nothing.
        const QString numero = Numero_SQL(minimo);
        // The text "Null" is turned into a null value here, so that it isn't compared as if it
        // were a code.
        condicionLlamador = Condicion::mayor_igual(QStringLiteral("CODIGO_CLIENTE"),
                                             numero == QLatin1String("Null") ? QVariant() : QVariant(numero));
    }
    // The tax number's end, every character taken literally.
    if (!nit.isEmpty())
        condicionLlamador = condicionLlamador.y(Condicion::terminaEn(QStringLiteral("NIT_CLIENTE"), nit));
    // Any other text leaves llaves_ as it was, which is the tax number's column in a new list.
    if (retorno == QLatin1String("1"))
        llaves_ = QStringLiteral("1;");
    else if (retorno == QLatin1String("2"))
        llaves_ = QStringLiteral("2;");
}

lisVENDEDOR_PV::lisVENDEDOR_PV()
    : Lista_seleccion(QStringLiteral("lisVENDEDOR_PV"),
                      {.titulo = QStringLiteral("Lista de vendedores"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el vendedor"),
                       .tablas = QStringLiteral("PV_VENDEDOR"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {Texto("CODIGO_VENDEDOR", "Código", 1000, 15), Texto("NOMBRE_VENDEDOR", "Nombre", 3360, 80)}})
{
}

void lisVENDEDOR_PV::tomaArgumentos()
{
    condicionLlamador = Condicion();
    // With False nothing more is popped, so a caller that pushes False must not push a condition
    // beneath it.
    if (!Saca_valor().toBool())
        return;
    // A value of another type is popped and dropped, leaving the list unrestricted.
    const QVariant argumento = Saca_valor();
    if (argumento.metaType() == QMetaType::fromType<Condicion_vendedores>())
        condicionLlamador = argumento.value<Condicion_vendedores>().condicion;
}

// Unlike the other lists here it gives no columnaEmpresa, so its rows aren't tied to a company.
lisUSUARIO_PV::lisUSUARIO_PV()
    : Lista_seleccion(QStringLiteral("lisUSUARIO_PV"),
                      {.titulo = QStringLiteral("Lista de usuarios"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el usuario"),
                       .tablas = QStringLiteral("PV_USUARIO"),
                       .columnas = {Texto("USUARIO", "Código", 1000, 15), Texto("APELLIDOS_USUARIO", "Apellidos", 3360, 80),
                                    Texto("NOMBRES_USUARIO", "Nombres", 3360, 80)}})
{
}
