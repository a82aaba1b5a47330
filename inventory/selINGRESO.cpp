/*
 * Sets up goods income as a Forma_documento: one description names the tables, the list selector,
 * the header field, the line columns and the database routines, and the base class works from it.
 * The class adds the supplier to the list of documents, prints the shown document with or without
 * costs, and opens the form tmpDIVISION_IC from the Distribuir button. The right COS runs through
 * all of it: it marks the cost columns and the cost box, and conCosto passes it on to the
 * printing.
 */
#include "selINGRESO.h"

#include "Impresion_ingreso.h"
#include "Manejo_Listas.h"
#include "Servicios.h"
#include "lisPROVEEDOR.h"

namespace {

// The parts of the description refer to each other by text, so a change in one place needs the
// same change in the others. argumentosLinea, llaveLinea, camposLinea and etiquetas name line
// columns by their nombre, and each lectura uses the aliases M, C, P and T that lecturaLineas
// sets. The accessors in the header look controls up by the names given here too, such as TIPO,
// BODEGA, BONIF, COSTO_UM and CODIGO_PROVEEDOR.
Forma_documento::Descripcion Descripcion_ingreso()
{
    using C = Forma_documento::Columna;
    // The placeholders differ by query: the supplier's takes the supplier code as $1 and the
    // company as $2, while the income type and warehouse lists take the company as $1. In
    // lecturaLineas the costs come by a Left Join, so a line without a cost row is still read,
    // with Null costs; product and product type are plain Joins, so a line needs both to appear.
    // The type supplies DECIMAL_EN_CANTIDAD for the columns marked decimalesProducto. A cost such
    // as 87.5000000000 takes 13 characters: two digits, the point and ten decimals.
    return {.titulo = QStringLiteral("Ingresos de mercadería con costo"),
            .tabla = QStringLiteral("IN_INGRESO_ENC"),
            .columnaNumero = QStringLiteral("NUMERO_INGRESO"),
            .columnaFecha = QStringLiteral("FECHA_INGRESO"),
            .columnaEstado = QStringLiteral("ESTADO_INGRESO"),
            .conSucursal = true,
            .selectores = {{"TIPO", "Tipo ingreso ", "CODIGO_TIPO_INGRESO",
                            "Select CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO From IN_TIPO_INGRESO"
                            " Where CODIGO_EMPRESA = $1 And ESTADO_TIPO_INGRESO = 'A'",
                            "Tipo"}},
            .campos = {{.columna = "CODIGO_PROVEEDOR", .etiqueta = "Proveedor :", .tipo = Campo_forma::Codigo, .largo = 10,
                        .requerido = true, .descripcion = "desPROVEEDOR",
                        .consulta = "Select DESCRIPCION_PROVEEDOR From GN_PROVEEDOR Where CODIGO_PROVEEDOR = $1"
                                    " And CODIGO_EMPRESA = $2",
                        .soloDigitos = true, .lista = [] { return Lista_seleccion::muestra<lisPROVEEDOR>(); },
                        .listaEtiqueta = false}},
            .etiquetaProducto = QStringLiteral("Producto a incluir en ingreso :"),
            .etiquetaUnidad = QStringLiteral("UM :"),
            .documento = QStringLiteral("ingreso"),
            .clase = QStringLiteral("IC"),
            .documentoAutorizado = QStringLiteral("movimiento"),
            .imagenAutorizar = QStringLiteral("CUSTOM2"),
            .botones = {{QStringLiteral("Distri&buir"), QStringLiteral("Distribuir"), QStringLiteral("CUSTOM15")}},
            .vistaNumero = QStringLiteral("in_siguiente_ing"),
            .numeracion = QStringLiteral("in_correlativo_ing"),
            .lineas = {C{.nombre = "PRODUCTO", .titulo = "Producto", .ancho = "8.25", .largo = "30", .lectura = "M.CODIGO_PRODUCTO"},
                       C{.nombre = "DESCRIPCION", .titulo = "Descripción", .ancho = "22.25", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                       C{.nombre = "UM", .titulo = "UM", .ancho = "3", .largo = "5", .lectura = "M.CODIGO_UM"},
                       C{.nombre = "CANTIDAD", .titulo = "Ingreso", .ancho = "6.5", .tipo = "N", .decimales = "5", .bloqueada = false,
                         .lectura = "M.CANTIDAD_PRODUCTO_UM", .decimalesProducto = true},
                       C{.nombre = "BONIF", .titulo = "Bonif.", .ancho = "6.5", .tipo = "N", .decimales = "5", .bloqueada = false,
                         .lectura = "M.CANTIDAD_BONIFICADA_UM", .decimalesProducto = true},
                       C{.nombre = "COSTO_UM", .titulo = "Costo en UM", .ancho = "15", .tipo = "N", .largo = "20", .decimales = "10", .bloqueada = false,
                         .lectura = "C.COSTO_UNITARIO_COMPRA", .derecho = "COS"},
                       C{.nombre = "TOTAL_LINEA", .titulo = "Total línea", .ancho = "15", .tipo = "N", .largo = "20", .decimales = "10",
                         .lectura = "C.TOTAL_LINEA_COMPRA", .texto = "0", .derecho = "COS"},
                       C{.nombre = "BODEGA", .titulo = "Bodega", .ancho = "6.625", .largo = "5", .lectura = "M.CODIGO_BODEGA"},
                       C{.nombre = "UBICACION", .titulo = "Ubicación", .ancho = "7.5", .lectura = "M.CODIGO_UBICA"},
                       C{.nombre = "IMPRIME", .titulo = " ", .ancho = "2.75", .tipo = "B", .largo = "0", .bloqueada = false, .texto = Etiquetas_lineas::TEXTO_BOTON},
                       C{.nombre = "CANT_IMPRESION", .titulo = "Cant. Impresión", .ancho = "10", .tipo = "N", .decimales = "5", .bloqueada = false,
                         .decimalesProducto = true},
                       C{.nombre = "GRABA", .titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
            .tablaLineas = QStringLiteral("IN_INGRESO_DET"),
            // The costs through their masked view only: Null without the right.
            .lecturaLineas = QStringLiteral(
                "IN_INGRESO_DET M Left Join IN_INGRESO_DET_COSTO C Using (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO,"
                " NUMERO_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM) Join IN_PRODUCTO P Using (CODIGO_EMPRESA,"
                " CODIGO_PRODUCTO) Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                " And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"),
            .decimalesLineas = QStringLiteral("T.DECIMAL_EN_CANTIDAD"),
            .ordenLineas = QStringLiteral("M.CODIGO_BODEGA, M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM"),
            .procedimientoLinea = QStringLiteral("abc_in_ingreso_det"),
            .argumentosLinea = {"BODEGA", "UBICACION", "PRODUCTO", "UM", "CANTIDAD", "BONIF", "COSTO_UM"},
            .llaveLinea = {{"CODIGO_BODEGA", "BODEGA"}, {"CODIGO_UBICA", "UBICACION"}, {"CODIGO_PRODUCTO", "PRODUCTO"},
                           {"CODIGO_UM", "UM"}},
            .autoriza = QStringLiteral("in_autoriza_ingreso"),
            // Without the right COS the costs are neither shown nor read, and a line goes without
            // one (Null): the database keeps the stored cost.
            .camposLinea = {{.nombre = "BODEGA", .etiqueta = "Bodega :", .columna = "BODEGA",
                             .consulta = "Select BS.CODIGO_BODEGA, BO.DESCRIPCION_BODEGA From IN_BODEGA_SUCURSAL BS"
                                         " Join IN_BODEGA BO Using (CODIGO_EMPRESA, CODIGO_BODEGA)"
                                         " Where BS.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2 And BO.ESTADO_BODEGA = 'A'",
                             .configuracion = "Bodega"},
                            {.nombre = "BONO", .etiqueta = "Bonif :", .columna = "BONIF", .vacio = "0"},
                            // Room for a usual cost with its ten decimals ("87.5000000000").
                            {.nombre = "COSTO", .etiqueta = "Costo en UM :", .columna = "COSTO_UM", .decimales = 10,
                             .largo = 21, .digitos = 13, .derecho = "COS"}},
            .etiquetas = {.boton = "IMPRIME", .cuenta = "CANT_IMPRESION", .bono = "BONIF"},
            .referencias = true};
}

} // namespace

selINGRESO::selINGRESO(QWidget* padre)
    : Forma_documento(QStringLiteral("selINGRESO"), Descripcion_ingreso(), padre)
{
}

void selINGRESO::Al_cargar()
{
    // The base class loads first; the button is then tied to tmpDIVISION_IC, the same form name
    // botonPropio opens, so both texts must change together.
    Forma_documento::Al_cargar();
    Accion_disponible(boton(QStringLiteral("Distribuir")), QStringLiteral("tmpDIVISION_IC"));
}

int selINGRESO::Columnas_propias_lista()
{
    // The list reads the supplier from the column the header field also uses, and shows the code,
    // not the name.
    Agrega_columna(QStringLiteral("CODIGO_PROVEEDOR"), QStringLiteral("Proveedor"), 1050, 1, QStringLiteral("N"), 10, 0);
    // Matches the single column added above; adding another means raising it too.
    return 1;
}

// Prints the document on display, identified by company, branch, income type and number together,
// since numbers run per type. The leading :: in the body picks the free function; without it the
// name would find this method, which takes only a destination. The last argument follows the right
// COS.
void selINGRESO::Formato_ING(const QString& destino)
{
    ::Formato_ING({servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), codigoTipo(), encabezado()->numeroDocumento()}, destino, conCosto());
}

void selINGRESO::botonPropio(const QString& clave)
{
    // Distribuir is the only button the description adds, so another key is ignored.
    if (clave != QLatin1String("Distribuir"))
        return;
    // A form that is already loaded is used again, which keeps one instance and what it holds; a
    // new one is asked for only when there is none. If that gives no form either, nothing happens.
    QWidget* forma = servicios().Forma_cargada(QStringLiteral("tmpDIVISION_IC"));
    if (!forma)
        forma = servicios().Nueva_forma(QStringLiteral("tmpDIVISION_IC"));
    if (forma) {
        servicios().Muestra_forma(forma);
        forma->setFocus();
    }
}
