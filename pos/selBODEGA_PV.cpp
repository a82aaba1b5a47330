/*
 * Describes the warehouse catalogue to the generic form: the fields of one tab and the grid of
 * locations of the other. The description is built before the base constructor runs; the
 * constructor's body then sets the two tabs. The class overrides no method of the base, so a
 * change to the data asked for is made in the description.
 */
#include "selBODEGA_PV.h"

#include "Columna_PV.h"

namespace {
using Campo = Forma_catalogo::Campo;

// The fields, the grid and ponPestanas name their tab by its text, so all use these constants; a
// text changed in one place alone would no longer match its tab.
const QString GENERAL = QStringLiteral("General");
const QString UBICACIONES = QStringLiteral("Ubicaciones");

Forma_catalogo::Descripcion Descripcion_BODEGA_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Bodegas");
    d.tabla = QStringLiteral("PV_BODEGA");
    d.proporcion = true;
    d.sinPermisos = true;
    d.pestanas = QStringLiteral("BODEGA");
    Campo codigo = Campo_codigo("CODIGO_BODEGA", 5, 675);
    Campo descripcion = Campo_descripcion("DESCRIPCION_BODEGA", "Descripción", 3000);
    codigo.pestana = descripcion.pestana = GENERAL;
    // BODEGA_DEL_PUNTO is read back as the text of a combo item, so its expression and elementos
    // must agree: 0 gives "0: No", and any other value, null included, gives "1: Si".
    d.campos = {
        codigo,
        descripcion,
        {.columna = "RESPONSABLE_BODEGA", .etiqueta = "Responsable :", .largo = 80, .requerido = true, .titulo = "Responsable",
         .ancho = 1455, .pestana = GENERAL},
        {.columna = "CODIGO_BARRAS", .etiqueta = "Código de barras :", .largo = 30, .titulo = "Código barras", .ancho = 1455,
         .expresion = "Rtrim(CODIGO_BARRAS)", .pestana = GENERAL,
         .ayuda = "Se utilizará para identificar fácilmente la bodega en las tomas físicas"},
        {.columna = "BODEGA_DEL_PUNTO", .etiqueta = "Bodega del punto :", .tipo = Campo::Combo, .elementos = {"0: No", "1: Si"},
         .requerido = true, .titulo = "Del punto", .ancho = 675,
         .expresion = "Case BODEGA_DEL_PUNTO When 0 Then '0: No' Else '1: Si' End", .pestana = GENERAL},
    };
    // The required flag is an argument here because a location may have no bar code, while its
    // code and description must be filled in.
    auto columna = [](ColumnaDetalle c, const char* nombre, bool requerida, bool llave = false) {
        c.columna = QLatin1String(nombre);
        c.llave = llave;
        c.requerida = requerida;
        return c;
    };
    d.detalles = {{
        .tabla = QStringLiteral("PV_UBICACION"),
        .seccion = QStringLiteral("-Ubicacion"),
        .columnas = {columna(Columna_PV("Código", "7.5", "T", "10"), "CODIGO_UBICA", true, true).enMayusculas(),
                     columna(Columna_PV("Descripción", "19.25", "T", "80"), "DESCRIPCION_UBICA", true),
                     columna(Columna_PV("Código barras", "15", "T", "30"), "CODIGO_BARRAS", false)},
        .pregunta = QStringLiteral("Está seguro de eliminar la ubicación: %1?"),
        .repetida = QStringLiteral("La ubicación %1 está repetida."),
        .pestana = UBICACIONES,
        .titulo = QStringLiteral("Ubicaciones dentro de bodega"),
    }};
    return d;
}
} // namespace

selBODEGA_PV::selBODEGA_PV(QWidget* padre) : Forma_catalogo(QStringLiteral("selBODEGA_PV"), Descripcion_BODEGA_PV(), padre)
{
    campos()->ponPestanas({GENERAL, UBICACIONES});
}
