#include "selMOVIMIENTO.h"

#include "Imprime_movimiento.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {

Forma_documento::Descripcion Descripcion_movimiento()
{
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
        .columnas = {.producto = 1, .descripcion = 2, .unidad = 3, .cantidad = 4, .ubicacion = 5, .graba = 6},
        .bloqueadas = QStringLiteral("1,2,3,5,"),
        .vistaNumero = QStringLiteral("in_siguiente_es"),
        .numeracion = QStringLiteral("in_correlativo_es"),
        .lineas = {{.titulo = "Producto", .ancho = "8.25", .largo = "30", .lectura = "M.CODIGO_PRODUCTO"},
                   {.titulo = "Descripción", .ancho = "22.25", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                   {.titulo = "UM", .ancho = "3", .largo = "5", .lectura = "M.CODIGO_UM"},
                   {.titulo = "Entrada", .ancho = "6.875", .tipo = "N", .decimales = "5", .bloqueada = false,
                    .lectura = "M.ENTRADA_UM + M.SALIDA_UM", .decimalesProducto = true},
                   {.titulo = "Ubicación", .ancho = "8", .lectura = "M.CODIGO_UBICA"},
                   {.titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
        .tablaLineas = QStringLiteral("IN_MOVIMIENTO_DET"),
        .lecturaLineas = QStringLiteral("IN_MOVIMIENTO_DET M Join IN_PRODUCTO P Using (CODIGO_EMPRESA, CODIGO_PRODUCTO)"
                                        " Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                        " And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"),
        .decimalesLineas = QStringLiteral("T.DECIMAL_EN_CANTIDAD"),
        .ordenLineas = QStringLiteral("M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM"),
        .procedimientoLinea = QStringLiteral("abc_in_movimiento_det"),
        .argumentosLinea = {5, 1, 3, 4},
        .llaveLinea = {{"CODIGO_UBICA", 5}, {"CODIGO_PRODUCTO", 1}, {"CODIGO_UM", 3}},
        .autoriza = QStringLiteral("in_autoriza_movimiento")};
}
} // namespace

selMOVIMIENTO::selMOVIMIENTO(QWidget* padre)
    : Forma_documento(QStringLiteral("selMOVIMIENTO"), Descripcion_movimiento(), padre) {}

// The quantity's caption follows the type: an entry's or an exit's.
void selMOVIMIENTO::Ajusta_columnas(QList<Columna>& columnas)
{
    Resultado rs;
    const bool entrada = Sentencia_ligada{QStringLiteral("Select TIPO_MOVIMIENTO From IN_TIPO_MOVIMIENTO Where CODIGO_EMPRESA = $1"
                                                         " And CODIGO_TIPO_MOVIMIENTO = $2"),
                                          {servicios().ID_EMPRESA(), codigoTipo()}, &rs}.ejecuta()
        && !rs.eof() && rs.texto(1).trimmed() == QLatin1String("E");
    columnas[3].titulo = entrada ? QStringLiteral("Entrada") : QStringLiteral("Salida");
}

void selMOVIMIENTO::Imprime_documento(const QString& destino)
{
    Imprime_movimiento(codigoBodega(), codigoTipo(), encabezado()->numeroDocumento(), destino);
}
