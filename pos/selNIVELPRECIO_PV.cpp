/*
 * Describes the price level catalogue and converts its typed numbers on the way to the save. The
 * description gives hierarchy and quantities a ReglaNumero instead of a numeric type, so
 * Parametros_propios has to turn their box texts into values itself.
 */
#include "selNIVELPRECIO_PV.h"

#include "Reglas_comerciales.h"
#include "Valores_SQL.h"

namespace {
using Campo = Forma_catalogo::Campo;

// These names serve both the description and Parametros_propios; a column renamed in one place
// only would no longer be converted.
const QString JERARQUIA = QStringLiteral("JERARQUIA_NIVEL");
const QStringList CANTIDADES = {QStringLiteral("CANTIDAD_INICIAL"), QStringLiteral("CANTIDAD_FINAL")};

// Builds one end of the range. Neither end is marked required, so a level may have no range.
Campo Cantidad(const QString& columna, const char* etiqueta, const char* titulo, const char* ayuda)
{
    return {.columna = columna, .etiqueta = QString::fromUtf8(etiqueta), .largo = 16, .titulo = QString::fromUtf8(titulo),
            .ancho = 1575, .alineacion = 1,
            .ayuda = QString::fromUtf8(ayuda), .regla = ReglaNumero{.decimales = DECIMALES_CANTIDAD_NIVEL},
            .alSalir = Regla_cantidad};
}

Forma_catalogo::Descripcion Descripcion_NIVELPRECIO_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Niveles de precio");
    d.tabla = QStringLiteral("PV_NIVEL_PRECIO");
    d.proporcion = true;
    d.sinPermisos = true;
    // Position in campos, counted from 1: code, description, hierarchy, then the start quantity. A
    // field inserted before it means changing this number.
    d.orden = QStringLiteral("4");
    d.nulosMenores = true;
    // Listed as stored, so that the order by the start quantity is by its value. Hierarchy and
    // quantities are typed by their own rules (a quantity left or saved as 0 is Null).
    d.campos = {
        Campo_codigo("CODIGO_NIVEL_PRECIO"), Campo_descripcion("DESCRIPCION_NIVEL_PRECIO"),
        {.columna = JERARQUIA, .etiqueta = "Jerarquía :", .largo = 3, .requerido = true, .titulo = "Jerarquía",
         .ancho = 1000, .alineacion = 1, .ayuda = "Indica cuales niveles son mejores que otros (Menor = Mejor)",
         .regla = ReglaNumero{.esByte = true}},
        Cantidad(CANTIDADES.at(0), "Cantidad inicial :", "Cantidad Inicial",
                 "Si define inicio de rango, la deducción de precios será por cantidad vendida"),
        Cantidad(CANTIDADES.at(1), "Cantidad final :", "Cantidad Final",
                 "Si define final de rango, la deducción de precios será por cantidad vendida"),
    };
    return d;
}
} // namespace

selNIVELPRECIO_PV::selNIVELPRECIO_PV(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selNIVELPRECIO_PV"), Descripcion_NIVELPRECIO_PV(), padre)
{
}

void selNIVELPRECIO_PV::Parametros_propios(ParametrosABC& parametros)
{
    // The binding is by reference, so the new value lands in the parameters themselves; columns
    // outside the three named keep theirs.
    for (auto& [columna, valor] : parametros)
        if (columna == JERARQUIA || CANTIDADES.contains(columna))
            valor = Numero_valor(texto(columna));
}
