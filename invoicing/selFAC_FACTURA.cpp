#include "selFAC_FACTURA.h"

#include "Servicios.h"

namespace {

Forma_documento::Descripcion Descripcion_factura()
{
    using C = Forma_documento::Columna;
    const auto numero = [](const char* titulo, const char* ancho, const char* largo, const char* decimales, const char* lectura) {
        return C{.titulo = QString::fromUtf8(titulo), .ancho = ancho, .tipo = "N", .largo = largo, .decimales = decimales,
                 .lectura = lectura};
    };
    return {
        .titulo = QStringLiteral("Facturas"),
        // The list joins the customer and the salesperson (an invoice without them is not listed).
        .tabla = QStringLiteral("FA_FACTURA_ENC Join GN_CLIENTE On GN_CLIENTE.CODIGO_EMPRESA = FA_FACTURA_ENC.CODIGO_EMPRESA"
                                " And GN_CLIENTE.CODIGO_CLIENTE = FA_FACTURA_ENC.CODIGO_CLIENTE"
                                " Join GN_VENDEDOR On GN_VENDEDOR.CODIGO_EMPRESA = FA_FACTURA_ENC.CODIGO_EMPRESA"
                                " And GN_VENDEDOR.CODIGO_VENDEDOR = FA_FACTURA_ENC.CODIGO_VENDEDOR"),
        .columnaNumero = QStringLiteral("NUMERO_FACTURA"),
        .columnaFecha = QStringLiteral("FECHA_FACTURA"),
        .columnaEstado = QStringLiteral("ESTADO_FACTURA"),
        // The branch's active invoicing series, but those a point of sale of the branch numbers
        // (both would take numbers from copies of one range).
        .selectores = {{"SERIE", "Serie ", "CODIGO_SERIE",
                        "Select S.CODIGO_SERIE, S.DESCRIPCION_SERIE From GN_SERIE S Where S.CODIGO_EMPRESA = $1"
                        " And S.CODIGO_SUCURSAL = $2 And S.MODULO_FA = 'S' And S.ESTADO_SERIE = 'A'"
                        " And Not Exists (Select 1 From GN_PUNTO_VENTA PV Where PV.CODIGO_EMPRESA = S.CODIGO_EMPRESA"
                        " And PV.CODIGO_SUCURSAL = S.CODIGO_SUCURSAL And PV.CODIGO_SERIE = S.CODIGO_SERIE"
                        " And PV.ESTADO_PUNTO_VENTA = 'A' And PV.TIPO_PUNTO_VENTA In ('F', 'A'))",
                        QStringLiteral("SERIE_") + servicios().ID_SUCURSAL().trimmed()}},
        .etiquetaProducto = QStringLiteral("Producto a incluir en factura :"),
        .documento = QStringLiteral("factura"),
        .columnas = {.producto = 3, .descripcion = 4, .unidad = 2, .cantidad = 1, .ubicacion = 0, .graba = 18},
        .bloqueadas = QStringLiteral("2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"),
        .lineas = {{.titulo = "Unidades", .ancho = "8", .tipo = "N", .decimales = "5", .bloqueada = false, .decimalesProducto = true},
                   {.titulo = "UM", .ancho = "6", .largo = "5"},
                   {.titulo = "Producto", .ancho = "13.5", .largo = "30"},
                   {.titulo = "Descripción", .ancho = "39", .largo = "80"},
                   numero("Precio Efectivo", "9", "10", "5", ""),
                   numero("Sub-Total Línea", "9", "10", "2", ""),
                   numero("Precio Lista", "9", "10", "5", ""),
                   numero("% Desc. Producto", "5", "3", "3", ""),
                   numero("Precio Neto", "9", "10", "5", ""),
                   numero("Subtotal Linea", "9", "10", "2", ""),
                   numero("Desc. Producto Linea", "9", "10", "2", ""),
                   numero("Desc. Cliente Linea", "9", "10", "2", ""),
                   numero("Neto Linea", "9", "10", "2", ""),
                   numero("IVA Linea", "9", "10", "2", ""),
                   numero("STOCK", "9", "10", "5", ""),
                   C{.titulo = "Correlativo Ingreso", .ancho = "9", .tipo = "N", .largo = "5", .oculta = true},
                   numero("Cant.ST Devuelto", "9", "10", "5", ""),
                   C{.titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
        .tablaLineas = QStringLiteral("FA_FACTURA_DET"),
        .procedimientoLinea = QStringLiteral("abc_fa_factura_det")};
}

} // namespace

selFAC_FACTURA::selFAC_FACTURA(QWidget* padre)
    : Forma_venta(QStringLiteral("selFAC_FACTURA"), Descripcion_factura(),
                  {.documento = QStringLiteral("factura"),
                   .tablaNit = QStringLiteral("FA_FACTURA_NIT"),
                   .tablaDescuento = QStringLiteral("FA_FACTURA_DESCUENTO"),
                   .tablaObservacion = QStringLiteral("FA_FACTURA_OBS"),
                   .eliminaLinea = QStringLiteral("fa_factura_det_elimina"),
                   .grabaLineas = QStringLiteral("abc_fa_factura_lineas"),
                   .columnaTotal = 6},
                  padre)
{
}
