/*
 * Builds the drop-down items and the four code boxes shared by the customer screens. An item is a
 * one-letter code, a colon and the label the user reads. The boxes come from one lambda, so they
 * differ only in column, caption, lookup and whether they are required; their pick lists are
 * attached afterwards by position.
 */
#include "Campos_cliente.h"

#include "lisCLASE_CLIENTE.h"
#include "lisCONDICION_PAGO.h"
#include "lisMONEDA.h"
#include "lisNIVEL_PRECIO.h"

namespace Items_cliente {
QStringList SiNo()
{
    return {QStringLiteral("S: Si"), QStringLiteral("N: No")};
}
QStringList Ubicacion()
{
    return {QStringLiteral("L: Local"), QStringLiteral("E: Exportación")};
}
QStringList Tipo()
{
    return {QStringLiteral("I: Persona Individual"), QStringLiteral("E: Empresa privada"),
            QStringLiteral("G: Entidad gubernamental")};
}
QStringList Genero()
{
    return {QStringLiteral("M: Masculino"), QStringLiteral("F: Femenino")};
}
QStringList Estado_civil()
{
    return {QStringLiteral("C: Casado"), QStringLiteral("S: Soltero"), QStringLiteral("O: Otro")};
}
} // namespace Items_cliente

QList<Campo_forma> Cajas_codigo_cliente(const QString& tabla, const QString& pestana, const QString& grupo, int lado)
{
    // Captions go through fromUtf8 because they hold accents ("Condición"); column names and
    // queries are plain ASCII, so fromLatin1 is enough for them. Every lookup expects the code as
    // $1 and the company as $2.
    auto caja = [&](const char* columna, const char* etiqueta, const char* consulta, bool requerido) {
        return Campo_forma{.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta),
                           .tipo = Campo_forma::Codigo, .largo = 5, .requerido = requerido, .mayusculas = true,
                           .pestana = pestana, .grupo = grupo, .lado = lado, .tabla = tabla,
                           .consulta = QString::fromLatin1(consulta)};
    };
    QList<Campo_forma> cajas = {
        caja("CODIGO_CLASE", "Clase de cliente:",
             "SELECT DESCRIPCION_CLASE FROM GN_CLASE_CLIENTE WHERE CODIGO_CLASE = $1 AND CODIGO_EMPRESA = $2", true),
        caja("CODIGO_MONEDA", "Moneda :",
             "SELECT DESCRIPCION_MONEDA FROM GN_MONEDA WHERE CODIGO_MONEDA = $1 AND CODIGO_EMPRESA = $2", true),
        caja("CODIGO_NIVEL_PRECIO", "Nivel de precio :",
             "SELECT DESCRIPCION_NIVEL_PRECIO FROM GN_NIVEL_PRECIO WHERE CODIGO_NIVEL_PRECIO = $1 AND CODIGO_EMPRESA = $2", false),
        caja("CODIGO_CONDICION", "Condición de pago :",
             "SELECT DESCRIPCION_CONDICION FROM GN_CONDICION_PAGO WHERE CODIGO_CONDICION = $1 AND CODIGO_EMPRESA = $2", true),
    };
    // The indexes follow the order of the list above: a box inserted or moved there has to be
    // moved here too, or it would open another box's pick list.
    cajas[0].lista = [] { return Lista_seleccion::muestra<lisCLASE_CLIENTE>(); };
    cajas[1].lista = [] { return Lista_seleccion::muestra<lisMONEDA>(); };
    cajas[2].lista = [] { return Lista_seleccion::muestra<lisNIVEL_PRECIO>(); };
    cajas[3].lista = [] { return Lista_seleccion::muestra<lisCONDICION_PAGO>(); };
    return cajas;
}
