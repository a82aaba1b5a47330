#include "Columnas_venta.h"

Columnas_venta::Columna Columnas_venta::Numero(const char* titulo, const char* ancho, const char* largo, const char* decimales)
{
    return {.titulo = QString::fromUtf8(titulo), .ancho = ancho, .tipo = "N", .largo = largo, .decimales = decimales};
}

QList<Columnas_venta::Columna> Columnas_venta::Precios()
{
    return {Numero("Precio Lista", "9", "10", "5"),
            Numero("% Desc. Producto", "5", "3", "3"),
            Numero("Precio Neto", "9", "10", "5"),
            Numero("Subtotal Linea", "9", "10", "2"),
            Numero("Desc. Producto Linea", "9", "10", "2"),
            Numero("Desc. Cliente Linea", "9", "10", "2"),
            Numero("Neto Linea", "9", "10", "2"),
            Numero("IVA Linea", "9", "10", "2"),
            Numero("STOCK", "9", "10", "5")};
}

Columnas_venta::Columna Columnas_venta::Graba()
{
    return {.titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true};
}

QList<Columnas_venta::Columna> Columnas_venta::Lineas(const QList<Columna>& propias, const QList<Columna>& finales)
{
    QList<Columna> c{{.titulo = "Unidades", .ancho = "8", .tipo = "N", .decimales = "5", .bloqueada = false, .decimalesProducto = true},
                     {.titulo = "UM", .ancho = "6", .largo = "5"},
                     {.titulo = "Producto", .ancho = "13.5", .largo = "30"},
                     {.titulo = QString::fromUtf8("Descripción"), .ancho = "39", .largo = "80"},
                     Numero("Precio Efectivo", "9", "10", "5"),
                     Numero("Sub-Total Línea", "9", "10", "2")};
    c << propias << Precios() << finales << Graba();
    return c;
}

QList<Columnas_venta::Columna> Columnas_venta::Lineas_reserva()
{
    return Lineas({Numero("Pendiente reserva (ST)", "10.6", "10", "5")},
                  {{.titulo = "RESERVADO", .ancho = "9", .tipo = "N", .largo = "10", .decimales = "5", .oculta = true},
                   {.titulo = "Correlativo Ingreso", .ancho = "9", .tipo = "N", .largo = "5", .oculta = true}});
}

QString Columnas_venta::Tabla_lista(const QString& encabezado)
{
    return encabezado + QStringLiteral(" Join GN_CLIENTE On GN_CLIENTE.CODIGO_EMPRESA = ") + encabezado
        + QStringLiteral(".CODIGO_EMPRESA And GN_CLIENTE.CODIGO_CLIENTE = ") + encabezado
        + QStringLiteral(".CODIGO_CLIENTE Join GN_VENDEDOR On GN_VENDEDOR.CODIGO_EMPRESA = ") + encabezado
        + QStringLiteral(".CODIGO_EMPRESA And GN_VENDEDOR.CODIGO_VENDEDOR = ") + encabezado + QStringLiteral(".CODIGO_VENDEDOR");
}
