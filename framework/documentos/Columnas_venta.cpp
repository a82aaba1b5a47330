/*
 * Builds the column declarations of a sales document's lines as plain values, with no state kept
 * between calls. Small makers give one column each, and Lineas strings them together in a fixed
 * order. That order matters, because Posicion_columna turns a column's place in the list, counted
 * from 1, into its grid column. The `lectura` texts are SQL over the aliases M and P, so the query
 * that reads the lines has to use those aliases.
 */
#include "Columnas_venta.h"

Columnas_venta::Columna Columnas_venta::Numero(const QString& nombre, const char* titulo, const char* ancho, const char* largo,
                                               const char* decimales, const char* lectura)
{
    return {.nombre = nombre, .titulo = QString::fromUtf8(titulo), .ancho = ancho, .tipo = "N", .largo = largo,
            .decimales = decimales, .lectura = lectura};
}

Columnas_venta::Columna Columnas_venta::Precio(const QString& nombre, const char* titulo, const char* ancho, const char* lectura)
{
    // Length 10 and 5 decimals are the column's general format; decimalesPrecio marks it as one
    // that follows the product's price decimals.
    Columna c = Numero(nombre, titulo, ancho, "10", "5", lectura);
    c.decimalesPrecio = true;
    return c;
}

QList<Columnas_venta::Columna> Columnas_venta::Precios()
{
    // Built apart because Numero does not set decimalesProducto. With it,
    // Detalle_documento::Prepara_fila gives each cell the decimals of its own product, so a
    // product with 2 shows 2 although the column declares 5.
    Columna stock = Numero("STOCK", "STOCK", "9", "10", "5", "M.CANTIDAD_ST");
    stock.decimalesProducto = true;
    return {Precio("PRECIO_LISTA", "Precio Lista", "9", "M.PRECIO_UM"),
            Numero("DESCUENTO_PRODUCTO", "% Desc. Producto", "5", "3", "3", "M.DESCUENTO_PRODUCTO"),
            Precio("PRECIO_NETO", "Precio Neto", "9", "M.PRECIO_UM_NETO"),
            Numero("BRUTO", "Subtotal Linea", "9", "10", "2", "M.VALOR_BRUTO"),
            Numero("VALOR_DESCUENTO_P", "Desc. Producto Linea", "9", "10", "2", "M.VALOR_DESCUENTO_P"),
            Numero("VALOR_DESCUENTO_C", "Desc. Cliente Linea", "9", "10", "2", "M.VALOR_DESCUENTO_C"),
            Numero("NETO", "Neto Linea", "9", "10", "2", "M.VALOR_NETO"),
            Numero("IVA", "IVA Linea", "9", "10", "2", "M.VALOR_IVA"),
            stock};
}

Columnas_venta::Columna Columnas_venta::Graba()
{
    // It has no `lectura`, as the mark belongs to the grid and not to the stored line.
    return {.nombre = Columna::GRABA, .titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true};
}

QList<Columnas_venta::Columna> Columnas_venta::Lineas(const QList<Columna>& propias, const QList<Columna>& finales)
{
    QList<Columna> c{{.nombre = Columna::CANTIDAD, .titulo = "Unidades", .ancho = "8", .tipo = "N", .decimales = "5", .bloqueada = false,
                      .lectura = "M.CANTIDAD_UM", .decimalesProducto = true},
                     {.nombre = Columna::UNIDAD, .titulo = "UM", .ancho = "6", .largo = "5", .lectura = "rtrim(M.CODIGO_UM)"},
                     {.nombre = Columna::PRODUCTO, .titulo = "Producto", .ancho = "13.5", .largo = "30", .lectura = "rtrim(M.CODIGO_PRODUCTO)"},
                     {.nombre = Columna::DESCRIPCION, .titulo = QString::fromUtf8("Descripción"), .ancho = "39", .largo = "80",
                      .lectura = "P.DESCRIPCION_PRODUCTO"},
                     Precio("PRECIO_EFECTIVO", "Precio Efectivo", "9", "M.PRECIO_UM_IVA"),
                     Numero(Columna::TOTAL, "Sub-Total Línea", "9", "10", "2", "M.VALOR_TOTAL")};
    // For Lineas_reserva this gives the six columns above as 1 to 6, PENDIENTE_RESERVA as 7, the
    // prices as 8 to 16, RESERVADO as 17, the entry number as 18 and the mark as 19. A column
    // inserted here moves those after it.
    c << propias << Precios() << finales << Graba();
    return c;
}

Columnas_venta::Columna Columnas_venta::Correlativo()
{
    return {.nombre = Columna::CORRELATIVO, .titulo = "Correlativo Ingreso", .ancho = "9", .tipo = "N", .largo = "5", .oculta = true,
            .lectura = "M.CORR_INGRESO"};
}

QList<Columnas_venta::Columna> Columnas_venta::Lineas_reserva()
{
    // In stock units: 12 on the line with 5 reserved leaves 7 pending.
    Columna pendiente = Numero("PENDIENTE_RESERVA", "Pendiente reserva (ST)", "10.6", "10", "5", "M.CANTIDAD_ST - M.RESERVA_ST");
    pendiente.decimalesProducto = true;
    // The reserved quantity and the entry number, hidden, are left open while a document is edited.
    Columna reservado{.nombre = "RESERVADO", .titulo = "RESERVADO", .ancho = "9", .tipo = "N", .largo = "10", .decimales = "5",
                      .oculta = true, .bloqueada = false, .lectura = "M.RESERVA_ST", .decimalesProducto = true};
    Columna correlativo = Correlativo();
    // Changes this copy only; other callers of Correlativo get the column as declared there.
    correlativo.bloqueada = false;
    return Lineas({pendiente}, {reservado, correlativo});
}

QString Columnas_venta::Tabla_lista(const QString& encabezado)
{
    // `encabezado` is also the qualifier of the joined columns, so it must be a bare table name
    // without an alias. Both joins match the company as well as the code, so that equal codes in
    // two companies do not mix.
    return encabezado + QStringLiteral(" Join GN_CLIENTE On GN_CLIENTE.CODIGO_EMPRESA = ") + encabezado
        + QStringLiteral(".CODIGO_EMPRESA And GN_CLIENTE.CODIGO_CLIENTE = ") + encabezado
        + QStringLiteral(".CODIGO_CLIENTE Join GN_VENDEDOR On GN_VENDEDOR.CODIGO_EMPRESA = ") + encabezado
        + QStringLiteral(".CODIGO_EMPRESA And GN_VENDEDOR.CODIGO_VENDEDOR = ") + encabezado + QStringLiteral(".CODIGO_VENDEDOR");
}
