/*
 * Describes the customer classes as data for Forma_catalogo: code, descriptions, state and three
 * flags built by one helper. The constructor passes that description on and adds no behaviour.
 */
#include "selCLASE_CLIENTE.h"

namespace {
using Campo = Forma_catalogo::Campo;

// Builds a required yes/no combo that starts at N, so a new class accepts nothing until the user
// says so. The calls share one group and therefore one frame title. The expression must give
// exactly the texts in elementos: a stored S is listed as "S: Acepta", and any other value, null
// included, falls into the Else and is listed as "N: No acepta".
Campo Bandera(const char* columna, const char* etiqueta, const char* titulo, const char* expresion)
{
    return {.columna = QString::fromUtf8(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Combo,
            .elementos = {QStringLiteral("S: Acepta"), QStringLiteral("N: No acepta")}, .requerido = true,
            .titulo = QString::fromUtf8(titulo), .ancho = 1000, .expresion = QString::fromUtf8(expresion),
            .grupo = QStringLiteral("frmDATOS"), .tituloGrupo = QStringLiteral("Datos para facturación "),
            .inicial = QStringLiteral("N")};
}

Forma_catalogo::Descripcion Descripcion_CLASE_CLIENTE()
{
    // The order of campos matters, and each Case expression repeats the texts of its combo items;
    // change both together. The state can be edited in Modificar and starts at A.
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Clases de clientes");
    d.tabla = QStringLiteral("GN_CLASE_CLIENTE");
    // The state is declared here, so that it keeps its place before the billing flags.
    d.campos = {
        {.columna = "CODIGO_CLASE", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705, .expresion = "RTrim(CODIGO_CLASE)"},
        Campo_descripcion("DESCRIPCION_CLASE"),
        Campo_corta("DESCRIPCION_CORTA_CLASE"),
        {.columna = "ESTADO_CLASE", .etiqueta = "Estado :", .tipo = Campo::Combo,
         .elementos = {"A: Activa", "I: Inactiva"}, .requerido = true, .titulo = "Estado", .ancho = 1000,
         .expresion = "Case ESTADO_CLASE When 'A' Then 'A: Activa' Else 'I: Inactiva' End",
         .edicion = Edicion::Modificar, .inicial = "A"},
        Bandera("ACEPTA_SOBREGIRO", "Sobregiro :", "Sobregiro",
                "Case ACEPTA_SOBREGIRO When 'S' Then 'S: Acepta' Else 'N: No acepta' End"),
        Bandera("ACEPTA_MOROSIDAD", "Morosidad :", "Morosidad",
                "Case ACEPTA_MOROSIDAD When 'S' Then 'S: Acepta' Else 'N: No acepta' End"),
        Bandera("ACEPTA_CHEQUE_RECHAZADO", "Cheques rechazados :", "Cheques rechazados",
                "Case ACEPTA_CHEQUE_RECHAZADO When 'S' Then 'S: Acepta' Else 'N: No acepta' End"),
    };
    return d;
}
} // namespace

selCLASE_CLIENTE::selCLASE_CLIENTE(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selCLASE_CLIENTE"), Descripcion_CLASE_CLIENTE(), padre)
{
}
