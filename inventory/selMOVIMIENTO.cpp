/*
 * Sets up stock movements as a Forma_documento, with a warehouse and a movement type as selectors
 * and one quantity per line. The base class works from the description; this class only changes
 * the quantity's caption to suit the type and passes the shown document to the printing. Both
 * depend on the codes currently chosen in the two selectors.
 */
#include "selMOVIMIENTO.h"

#include "Imprime_movimiento.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {

Forma_documento::Descripcion Descripcion_movimiento()
{
    // One grid column serves two stored ones: ENTRADA_UM + SALIDA_UM gives the quantity whichever
    // of them holds it, so an entry of 12 and 0 shows 12 and an exit of 0 and 5 shows 5. Neither
    // may be Null, as the sum would be Null too. The warehouse comes from the selector, so the
    // lines carry only a location. argumentosLinea and llaveLinea refer to the columns by nombre
    // and must follow any renaming.
    return {
        .titulo = QStringLiteral("Movimientos de mercadería"),
        .tabla = QStringLiteral("IN_MOVIMIENTO_ENC"),
        .columnaNumero = QStringLiteral("NUMERO_MOVIMIENTO"),
        .columnaFecha = QStringLiteral("FECHA_MOVIMIENTO"),
        .columnaEstado = QStringLiteral("ESTADO_MOVIMIENTO"),
        .selectores = {{"BODEGA", "Bodega ", "CODIGO_BODEGA",
                        "Select BS.CODIGO_BODEGA, BO.DESCRIPCION_BODEGA From IN_BODEGA_SUCURSAL BS Join IN_BODEGA BO"
                        " Using (CODIGO_EMPRESA, CODIGO_BODEGA) Where BS.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2"
                        " And BO.ESTADO_BODEGA = 'A'",
                        "Bodega", true},
                       {"TIPO", "Tipo movimiento ", "CODIGO_TIPO_MOVIMIENTO",
                        "Select CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO From IN_TIPO_MOVIMIENTO"
                        " Where CODIGO_EMPRESA = $1 And ESTADO_TIPO_MOVIMIENTO = 'A'",
                        "Tipo"}},
        .etiquetaProducto = QStringLiteral("Producto a incluir en movimiento :"),
        .documento = QStringLiteral("movimiento"),
        .clase = QStringLiteral("MI"),
        .vistaNumero = QStringLiteral("in_siguiente_es"),
        .numeracion = QStringLiteral("in_correlativo_es"),
        .lineas = {{.nombre = "PRODUCTO", .titulo = "Producto", .ancho = "8.25", .largo = "30", .lectura = "M.CODIGO_PRODUCTO"},
                   {.nombre = "DESCRIPCION", .titulo = "Descripción", .ancho = "22.25", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                   {.nombre = "UM", .titulo = "UM", .ancho = "3", .largo = "5", .lectura = "M.CODIGO_UM"},
                   {.nombre = "CANTIDAD", .titulo = "Entrada", .ancho = "6.875", .tipo = "N", .decimales = "5", .bloqueada = false,
                    .lectura = "M.ENTRADA_UM + M.SALIDA_UM", .decimalesProducto = true},
                   {.nombre = "UBICACION", .titulo = "Ubicación", .ancho = "8", .lectura = "M.CODIGO_UBICA"},
                   {.nombre = "GRABA", .titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
        .tablaLineas = QStringLiteral("IN_MOVIMIENTO_DET"),
        .lecturaLineas = QStringLiteral("IN_MOVIMIENTO_DET M Join IN_PRODUCTO P Using (CODIGO_EMPRESA, CODIGO_PRODUCTO)"
                                        " Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                        " And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"),
        .decimalesLineas = QStringLiteral("T.DECIMAL_EN_CANTIDAD"),
        .ordenLineas = QStringLiteral("M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM"),
        .procedimientoLinea = QStringLiteral("abc_in_movimiento_det"),
        .argumentosLinea = {"UBICACION", "PRODUCTO", "UM", "CANTIDAD"},
        .llaveLinea = {{"CODIGO_UBICA", "UBICACION"}, {"CODIGO_PRODUCTO", "PRODUCTO"}, {"CODIGO_UM", "UM"}},
        .autoriza = QStringLiteral("in_autoriza_movimiento")};
}
} // namespace

selMOVIMIENTO::selMOVIMIENTO(QWidget* padre)
    : Forma_documento(QStringLiteral("selMOVIMIENTO"), Descripcion_movimiento(), padre) {}

// The quantity's caption follows the type: an entry's or an exit's.
void selMOVIMIENTO::Ajusta_columnas(QList<Columna>& columnas)
{
    Resultado rs;
    // The result is looked at only when the query ran and found a row, as && stops at the first
    // false. A type that is missing, cannot be read or is not E ends up with the exit's caption.
    const bool entrada = Sentencia_ligada{QStringLiteral("Select TIPO_MOVIMIENTO From IN_TIPO_MOVIMIENTO Where CODIGO_EMPRESA = $1"
                                                         " And CODIGO_TIPO_MOVIMIENTO = $2"),
                                          {servicios().ID_EMPRESA(), codigoTipo()}, &rs}.ejecuta()
        && !rs.eof() && rs.texto(1).trimmed() == QLatin1String("E");
    // columna() counts from 1 and the list from 0, hence the - 1: grid column 4 is entry 3 of the
    // list. The title set in the description is replaced in both cases.
    columnas[columna(Columna::CANTIDAD) - 1].titulo = entrada ? QStringLiteral("Entrada") : QStringLiteral("Salida");
}

void selMOVIMIENTO::Imprime_documento(const QString& destino)
{
    // Numbers run per warehouse and type, so all three values are needed to tell which document to
    // print.
    Imprime_movimiento(codigoBodega(), codigoTipo(), encabezado()->numeroDocumento(), destino);
}
