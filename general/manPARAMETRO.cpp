/*
 * Builds the form that edits one company's rows in four parameter tables. Free functions turn
 * short calls into field declarations, and the maintenance template builds, reads and saves the
 * boxes from that list. The class adds what a declaration does not hold: combos filled from the
 * company's currencies and taxes, checks before a save, and a button that copies one working
 * period to other modules. Declarations and methods are tied by control names, so a renamed
 * control must be changed in both. The tab numbers of the enum have to match the order of the
 * tabs.
 */
#include "manPARAMETRO.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "Lista_seleccion.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Parametros_sistema.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Sesion.h"
#include "lisCLIENTE.h"
#include "lisPROVEEDOR.h"
#include "lisTIPOINGRESOCOSTO.h"
#include "lisTIPOMOVPROD.h"
#include "lisVENDEDOR.h"

namespace {

using Campo = Campo_forma;

// Each stored field carries one of these names as its table. Columns that two tables share, such
// as MES_TRABAJO, are told apart by the table and by a control name of their own.
const QString GN = QStringLiteral("GN_PARAMETRO");
const QString IN = QStringLiteral("IN_PARAMETRO");
const QString TMP = QStringLiteral("TMP_PARAMETRO");
const QString FA = QStringLiteral("FA_PARAMETRO");
// Tab titles for the free functions of this namespace. Inside the class's methods the same words
// mean the enum numbers, because class scope hides these strings: there FACTURACION is 3, here it
// is the text of the tab.
const QString GENERAL = QStringLiteral("General");
const QString INVENTARIO = QStringLiteral("Inventario");
const QString REGISTRO = QStringLiteral("Registro ventas");
const QString FACTURACION = QStringLiteral("Facturación");

const QString AYUDA_MES = QStringLiteral("Limita que la fecha del movimiento esté en el mes especificado; Blanco=No limita");
const QString AYUDA_HOLGURA = QStringLiteral("Cantidad de días permitidos antes y después del mes de trabajo para registro "
                                             "de movimientos; Cero (0) =Ninguno");
// Used both by the movement-type boxes to show a description and by Dtipo. The code is bound first
// and the company second; swapping them would still run but look for the wrong row.
const QString TIPO_MOVIMIENTO = QStringLiteral("SELECT DESCRIPCION_TIPO_MOVIMIENTO FROM IN_TIPO_MOVIMIENTO"
                                               " WHERE CODIGO_TIPO_MOVIMIENTO = $1 AND CODIGO_EMPRESA = $2");

// A list of the table's: the stored value is the code before ":".
Campo Lista(const char* columna, const char* etiqueta, const QString& tabla, const QString& pestana, QStringList elementos,
            bool requerido = true, int lado = 0, const char* ayuda = "")
{
    // Labels and help go through fromUtf8 because they hold accented letters; column names are
    // plain ASCII. An item such as "S: Si" is shown whole and stored as S. An empty item list is
    // for combos that are filled later from the database.
    return {.columna = QLatin1String(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Combo,
            .elementos = std::move(elementos), .requerido = requerido, .pestana = pestana, .lado = lado, .tabla = tabla,
            .ayuda = QString::fromUtf8(ayuda)};
}

// A movement-type box with its description and pick list.
Campo Tipo_movimiento(const char* columna, const char* etiqueta, const QString& tabla, const QString& pestana, int lado,
                      const char* grupo = "", const char* tituloGrupo = "", bool soloAlFrente = false)
{
    // The query fills the description label beside the box, and Falta_descripcion later takes an
    // empty label as proof that the code does not exist. Without the query each code given would
    // be rejected.
    return {.columna = QLatin1String(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Codigo, .largo = 5,
            .pestana = pestana, .grupo = QLatin1String(grupo), .tituloGrupo = QString::fromUtf8(tituloGrupo), .lado = lado,
            .soloAlFrente = soloAlFrente, .tabla = tabla, .consulta = TIPO_MOVIMIENTO,
            .lista = [] { return Lista_seleccion::muestra<lisTIPOMOVPROD>(); }};
}

// The frame of a working period: month and year on one line, the slack days below.
QList<Campo> Periodo(const QString& tabla, const QString& pestana, int lado, const char* grupo, const char* titulo,
                     const QString& sufijo, bool ayudas)
{
    const QString nombreGrupo = QLatin1String(grupo);
    const QString tituloGrupo = QString::fromUtf8(titulo);
    // Captures by reference, which holds because the lambda is used only inside this function,
    // while the names it refers to are alive.
    auto numero = [&](const char* columna, int largo) {
        // An empty table turns the box into plain text that is neither read nor saved. The suffix
        // goes on the control name alone: with "_FAC", column MES_TRABAJO gets the control
        // MES_TRABAJO_FAC and still maps to MES_TRABAJO in its table.
        return Campo{.columna = QLatin1String(columna), .tipo = tabla.isEmpty() ? Campo::Texto : Campo::Numero, .largo = largo,
                     .seGuarda = !tabla.isEmpty(), .seLee = !tabla.isEmpty(), .pestana = pestana, .grupo = nombreGrupo,
                     .tituloGrupo = tituloGrupo, .lado = lado, .soloAlFrente = true, .tabla = tabla,
                     .control = QLatin1String(columna) + sufijo};
    };
    Campo mes = numero("MES_TRABAJO", 2);
    mes.etiqueta = QStringLiteral("Mes y año de trabajo :");
    Campo anio = numero("ANIO_TRABAJO", 4);
    // The year has no label of its own, because it shares the line and the label of the month.
    anio.alLado = true;
    Campo holgura = numero("HOLGURA_TRABAJO", 4);
    holgura.etiqueta = QStringLiteral("Días de holgura :");
    if (ayudas) {
        mes.ayuda = AYUDA_MES;
        holgura.ayuda = AYUDA_HOLGURA;
    }
    // The order month, year, slack is relied on: the caller that renames the copy boxes does it by
    // positions 0, 1 and 2.
    return {mes, anio, holgura};
}

QList<Campo> Campos_parametros()
{
    // The order of the entries matters, since tabs first appear here as general, inventory,
    // register and invoicing, the order of the enum Pestana. Both currency lists and the tax list
    // are declared without items; Llena_Monedas and Llena_Impuestos supply them for the company.
    QList<Campo> c;
    // General.
    c << Lista("MONEDA_BASE", "Moneda base del sistema :", GN, GENERAL, {}, true, 0,
               "Moneda que expresa valor del Inventario, Contabilidad, etc. usualmente es la del pais")
      << Lista("MONEDA_DOLAR", "Moneda de comparación :", GN, GENERAL, {}, true, 0,
               "Moneda a la cual serán convertidos los valores en moneda base, usualmente una moneda más estable (Ej. "
               "Dólar, Euro, etc.)");
    // The copy boxes belong to no table and have no key filter.
    QList<Campo> copia = Periodo(QString(), GENERAL, 0, "frmTIEMPO_GEN", "Tiempo activo para todos los módulos", QString(), false);
    // Renamed because an empty suffix would give these boxes the same control names as the
    // inventory period declared further down. Aplicar and Controles_propios look them up by these
    // names.
    copia[0].control = QStringLiteral("GEN_MES");
    copia[1].control = QStringLiteral("GEN_ANIO");
    copia[2].control = QStringLiteral("GEN_HOLGURA");
    c << copia;

    // Inventory: a row across the top, the transfer and income types and the period on the left,
    // the physical-count types and the price rules on the right.
    c << Lista("CODIGO_UTILIZA", "Código de producto a utilizar :", IN, INVENTARIO,
               {"B: Código de barras", "P: Código del proveedor", "S: Código de sistema"}, true, 2)
      << Lista("INFORMACION_CONTABLE", "Solicita información contable :", IN, INVENTARIO, {"S: Si", "N: No"}, true, 2)
      << Campo{.columna = "UNIDAD_MEDIDA_ST", .etiqueta = "Unidad de medida STOCK :", .largo = 5, .requerido = true,
               .mayusculas = true, .pestana = INVENTARIO, .lado = 2, .tabla = IN};
    // Boxes with the same group name share one frame. The first of each pair brings the frame
    // title and the second passes an empty one.
    c << Tipo_movimiento("TMOV_SAL_TRASLADO", "Salida :", IN, INVENTARIO, 0, "frmTRASLADO",
                         "Tipos de movimiento por traslado entre bodegas", true)
      << Tipo_movimiento("TMOV_ENT_TRASLADO", "Entrada :", IN, INVENTARIO, 0, "frmTRASLADO", "", true)
      << Tipo_movimiento("TMOV_INGRESO", "Ingreso :", IN, INVENTARIO, 0, "frmINGRESO",
                         "Tipos de movimiento para ingreso con costo", true)
      << Tipo_movimiento("TMOV_INGRESO_BONO", "Bonificación :", IN, INVENTARIO, 0, "frmINGRESO", "", true)
      << Campo{.columna = "PERMITE_COSTO_CERO", .etiqueta = "Permite manejar costos en cero", .tipo = Campo::Casilla,
               .casillaSi = "S", .casillaNo = "N", .pestana = INVENTARIO, .tabla = IN, .inicial = "N"};
    // With an empty suffix the controls keep the column names MES_TRABAJO, ANIO_TRABAJO and
    // HOLGURA_TRABAJO, which Valida_propios checks for the inventory tab.
    c << Periodo(IN, INVENTARIO, 0, "frmTIEMPO_IN", "Tiempo activo para registro de movimientos", QString(), true);
    c << Tipo_movimiento("TMOV_SAL_TOMA_FISICA", "Salida :", IN, INVENTARIO, 1, "frmTOMA",
                         "Tipos de movimiento por toma física de inventario", true)
      << Tipo_movimiento("TMOV_ENT_TOMA_FISICA", "Entrada :", IN, INVENTARIO, 1, "frmTOMA", "", true)
      << Lista("CANT_BASE_DE_PRECIO", "Nivel de precio en función de :", IN, INVENTARIO,
               {"N: El cliente", "S: La cantidad de venta"}, true, 1,
               "Si es en función de cantidad vendida deberá definir rango de cantidades en cada nivel de precio")
      << Lista("DEDUCE_PRECIO_UM", "Deduce precios en UM :", IN, INVENTARIO, {"S: Si deduce precio", "N: Requiere en cada UM"},
               true, 1, "Si deduce los precios, utiliza factores de conversión para encontrar el precio no existente")
      << Lista("SUGIERE_COMPRA_DIARIO", "Periodicidad análisis sugerencia compra :", IN, INVENTARIO,
               {"S: Ejecución diaria", "N: Ejecución manual"}, true, 1,
               "Si la ejecución es diaria, en cada conexión evalua la información (Podria reducir el rendimiento)")
      << Lista("EXISTENCIA_TF", "Comparación de diferencias en toma física :", IN, INVENTARIO,
               {"I: Disponibilidad al INICIAR el día", "F: Disponibilidad al FINALIZAR el día"}, true, 1);

    // Daily sales register: three codes that must exist when given.
    Campo venta = Tipo_movimiento("SAL_VTA", "Tipo de movimiento para salidas por resumen diario de ventas :", TMP, REGISTRO, 0);
    // This box is required and carries its own message for an unknown code, as do the salesperson
    // and customer boxes below. That is why the codes of this tab do not appear in OPCIONALES.
    venta.requerido = true;
    venta.mensajeNoExiste = QStringLiteral("El tipo de movimiento por venta de mercadería no existe");
    c << venta
      << Campo{.columna = "VENDEDOR_REGISTRO",
               .etiqueta = "Vendedor a sugerir en registro de ventas (Información estadística) :",
               .tipo = Campo::Codigo,
               .largo = 5,
               .pestana = REGISTRO,
               .tabla = TMP,
               .control = "CODIGO_VENDEDOR",
               .descripcion = "desVENDEDOR",
               .consulta = "SELECT NOMBRE_VENDEDOR FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = $1 AND CODIGO_EMPRESA = $2",
               .mensajeNoExiste = "Debe asignar un código de vendedor que exista",
               .lista =
                   [] {
                       // Must be pushed before the list opens, since the value is meant for that
                       // list.
                       Apila_valor(false);   // no filter of the caller: the active salespeople
                       return Lista_seleccion::muestra<lisVENDEDOR>();
                   }}
      << Campo{.columna = "CLIENTE_REGISTRO",
               .etiqueta = "Cliente para estadísticas :",
               .tipo = Campo::Codigo,
               .largo = 10,
               .pestana = REGISTRO,
               .tabla = TMP,
               .control = "CODIGO_CLIENTE",
               .descripcion = "desCLIENTE",
               .consulta = "SELECT NOMBRE_CLIENTE FROM GN_CLIENTE WHERE CODIGO_CLIENTE = $1 AND CODIGO_EMPRESA = $2",
               .soloDigitos = true,
               .mensajeNoExiste = "Debe asignar un código de cliente que exista",
               .lista =
                   [] {
                       Apila_valor(QString());   // no fixed customer
                       return Lista_seleccion::muestra<lisCLIENTE>();
                   },
               .descarta = 1};   // the tax number the list also returns

    // Invoicing: the tax across the top; the left column and the right one, declared so that the
    // required lists are checked in the order of the left column with the percentage before the
    // card details.
    c << Lista("IMPUESTO_IVA", "Impuesto al Valor Agregado (IVA) :", FA, FACTURACION, {}, false, 2);
    Campo contable = Lista("INFORMACION_CONTABLE", "Solicita información contable :", FA, FACTURACION, {"S: Si", "N: No"});
    // The inventory tab already has a control named INFORMACION_CONTABLE, the default name for
    // this column. A separate name keeps lookups by name from mixing the two boxes; the column
    // saved in FA_PARAMETRO stays the same.
    contable.control = QStringLiteral("INFORMACION_CONTABLE_FA");
    c << contable
      << Lista("DESPACHO_AUTOMATICO", "Forma de despacho de pedidos :", FA, FACTURACION,
               {"A: Automático, sistema identifica disponibilidad", "M: Manual, usuario identifica disponibilidad"})
      << Tipo_movimiento("TMOV_SAL_FACT", "Mov. de inventario en SALIDA por factura :", FA, FACTURACION, 0)
      << Lista("FACTURA_EN_DEVOLUCION", "Registro de factura en devoluciones :", FA, FACTURACION,
               {"R: REQUERIDA para permitir devolución", "O: OPCIONAL para permitir devolución"})
      << Lista("COSTO_A_DEVOLVER", "Costo a registrar en devoluciones:", FA, FACTURACION,
               {"A: ACTUAL, Genera movimiento de inventario", "O: ORIGINAL, Genera ingreso con costo",
                "S: SOLICITA en pantalla"})
      << Campo{.columna = "TIPO_INGRESO_DEVOL",
               .etiqueta = "Tipo ingreso con costo por devolución :",
               .tipo = Campo::Codigo,
               .largo = 5,
               .pestana = FACTURACION,
               .tabla = FA,
               .consulta = "SELECT DESCRIPCION_TIPO_INGRESO FROM IN_TIPO_INGRESO WHERE CODIGO_TIPO_INGRESO = $1"
                           " AND CODIGO_EMPRESA = $2",
               .lista = [] { return Lista_seleccion::muestra<lisTIPOINGRESOCOSTO>(); }};
    // The suffix yields MES_TRABAJO_FAC, ANIO_TRABAJO_FAC and HOLGURA_TRABAJO_FAC, the names that
    // Valida_propios passes for the invoicing tab.
    c << Periodo(FA, FACTURACION, 1, "frmTIEMPO_FA", "Tiempo activo para registro de movimientos", QStringLiteral("_FAC"), true);
    c << Tipo_movimiento("TMOV_ENT_ANUL_FACT", "Mov. de inventario en ENTRADA por anulación:", FA, FACTURACION, 1)
      << Campo{.columna = "PORCENTAJE_DEVOLUCION",
               .etiqueta = "(%) Máximo a reconocer en devoluciones :",
               .tipo = Campo::Numero,
               .largo = 3,
               .decimales = 3,
               .requerido = true,
               .pestana = FACTURACION,
               .lado = 1,
               .tabla = FA,
               .ayuda = "Indica el máximo porcentaje que podrá ser reconocido al cliente sobre el valor del producto al "
                        "registrar devoluciones",
               .porcentaje = true}
      << Campo{.columna = "PORCENTAJE_OPCIONAL", .etiqueta = "Permite modificación al usuario :", .tipo = Campo::Casilla,
               .casillaSi = "S", .casillaNo = "N", .pestana = FACTURACION, .lado = 1, .alLado = true, .tabla = FA,
               .inicial = "S"}
      << Lista("DATOS_TC_OPCIONAL", "Información en pagos con tarjeta de crédito :", FA, FACTURACION,
               {"N: Requerida", "S: Opcional"})
      << Tipo_movimiento("TMOV_ENT_DEVOL", "Mov. de inventario en ENTRADA por devolución:", FA, FACTURACION, 1)
      << Campo{.columna = "PROV_INGRESO_DEVOL",
               .etiqueta = "Proveedor en ingreso con costo por devolución :",
               .tipo = Campo::Codigo,
               .largo = 10,
               .pestana = FACTURACION,
               .lado = 1,
               .tabla = FA,
               .consulta = "SELECT DESCRIPCION_PROVEEDOR FROM GN_PROVEEDOR WHERE CODIGO_PROVEEDOR = $1 AND CODIGO_EMPRESA = $2",
               .soloDigitos = true,
               .lista = [] { return Lista_seleccion::muestra<lisPROVEEDOR>(); }};
    return c;
}

Forma_mantenimiento::Descripcion Descripcion_parametros()
{
    // The four tables named by the fields are listed here. The copy boxes of the general tab name
    // none, so they take no part in reading or saving.
    return {.titulo = QStringLiteral("Parámetros del sistema"),
            .tablas = {{.tabla = GN}, {.tabla = IN}, {.tabla = TMP}, {.tabla = FA}},
            .campos = Campos_parametros(),
            .pestanas = QStringLiteral("MODULO"),
            .ayudaAceptar = QStringLiteral("Grabar los parámetros"),
            .ayudaCancelar = QStringLiteral("Regresar a pantalla anterior")};
}

// The optional codes, which must exist when given, and their tabs.
const struct {
    // Control name of the box. It also appears in the error text, so the user reads, for example,
    // "No existe TMOV_INGRESO: 99" when 99 is not a movement type.
    const char* caja;
    // Tab to bring to the front when the code fails. It is written with the class name because a
    // bare INVENTARIO would be the title string here. The order of the rows decides which bad code
    // is reported first.
    manPARAMETRO::Pestana pestana;
} OPCIONALES[] = {
    {"TMOV_SAL_TRASLADO", manPARAMETRO::INVENTARIO},  {"TMOV_ENT_TRASLADO", manPARAMETRO::INVENTARIO},
    {"TMOV_SAL_TOMA_FISICA", manPARAMETRO::INVENTARIO}, {"TMOV_ENT_TOMA_FISICA", manPARAMETRO::INVENTARIO},
    {"TMOV_INGRESO", manPARAMETRO::INVENTARIO},       {"TMOV_INGRESO_BONO", manPARAMETRO::INVENTARIO},
    {"TMOV_SAL_FACT", manPARAMETRO::FACTURACION},     {"TMOV_ENT_ANUL_FACT", manPARAMETRO::FACTURACION},
    {"TMOV_ENT_DEVOL", manPARAMETRO::FACTURACION},    {"TIPO_INGRESO_DEVOL", manPARAMETRO::FACTURACION},
    {"PROV_INGRESO_DEVOL", manPARAMETRO::FACTURACION},
};

} // namespace

manPARAMETRO::manPARAMETRO(QWidget* padre) : Forma_mantenimiento(QStringLiteral("manPARAMETRO"), Descripcion_parametros(), padre)
{
    // Runs in the body so that virtual calls reach the overrides below; while the base is being
    // constructed they would still go to the base versions.
    Carga();
}

void manPARAMETRO::Controles_propios()
{
    // Needs the copy boxes to exist already, since the parent is taken from GEN_HOLGURA without a
    // test. That parent owns the button and deletes it.
    cmdAplicar = new QPushButton(QStringLiteral("-->"), control(QStringLiteral("GEN_HOLGURA"))->parentWidget());
    cmdAplicar->setObjectName(QStringLiteral("cmdAplicar"));
    cmdAplicar->setToolTip(QStringLiteral("Aplicar vigencia a todos los módulos"));
    // Position 1 places the button after the first item of the slack line, not at its end.
    campos()->linea(QStringLiteral("GEN_HOLGURA"))->insertWidget(1, cmdAplicar);
    connect(cmdAplicar, &QPushButton::clicked, this, &manPARAMETRO::Aplicar);
    // Like the copy boxes beside it, only while the general tab is in front.
    connect(pestanas(), &QTabWidget::currentChanged, this, [this](int indice) { cmdAplicar->setEnabled(indice == GENERAL); });
    // With the layout direction reversed, the tick is drawn to the right of its text.
    qobject_cast<QCheckBox*>(control(QStringLiteral("PORCENTAJE_OPCIONAL")))->setLayoutDirection(Qt::RightToLeft);
}

// ---- Lists and reading ---------------------------------------------------------------------------

void manPARAMETRO::Llena_listas()
{
    Define_campos();
}

void manPARAMETRO::Define_campos()
{
    // Both calls leave their combos without a selection, so a row has to be read after them for
    // the stored currencies and tax to show.
    Llena_Monedas();
    Llena_Impuestos();
}

void manPARAMETRO::Llena_Monedas()
{
    auto* base = qobject_cast<QComboBox*>(control(QStringLiteral("MONEDA_BASE")));
    auto* dolar = qobject_cast<QComboBox*>(control(QStringLiteral("MONEDA_DOLAR")));
    base->clear();
    dolar->clear();
    // Only active currencies of the session's company are offered, so one that has been made
    // inactive drops out of both lists.
    Sentencia_ligada s{QStringLiteral("SELECT CODIGO_MONEDA, SIMBOLO, DESCRIPCION_MONEDA FROM GN_MONEDA"
                                      " WHERE CODIGO_EMPRESA = $1 AND ESTADO_MONEDA = 'A' ORDER BY CODIGO_MONEDA"),
                       {servicios().ID_EMPRESA()}};
    Resultado rs;
    // With no rows, or when the read fails, the loop is skipped and both combos stay empty.
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente()) {
            // The code must come first and be trimmed, because the part before ":" is the stored
            // value. Code 1 with symbol $ and description Dólar becomes "1: ($) - Dólar".
            const QString item = rs.texto(1).trimmed() + QStringLiteral(": (") + rs.texto(2).trimmed() + QStringLiteral(") - ")
                + rs.texto(3);
            base->addItem(item);
            dolar->addItem(item);
        }
    // Qt selects the first item by itself when one is added to an empty combo. Resetting to -1
    // keeps the first currency from looking like a choice that nobody made.
    base->setCurrentIndex(-1);
    dolar->setCurrentIndex(-1);
}

void manPARAMETRO::Llena_Impuestos()
{
    auto* iva = qobject_cast<QComboBox*>(control(QStringLiteral("IMPUESTO_IVA")));
    iva->clear();
    Sentencia_ligada s{QStringLiteral("SELECT CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO FROM GN_IMPUESTO"
                                      " WHERE CODIGO_EMPRESA = $1 AND ESTADO_IMPUESTO = 'A' ORDER BY CODIGO_IMPUESTO"),
                       {servicios().ID_EMPRESA()}};
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        iva->addItems(Items_codigo(rs));
    // No selection is a valid state to save here, because the tax list is declared as not
    // required.
    iva->setCurrentIndex(-1);
}

void manPARAMETRO::Leer_Param()
{
    Lee();
}

QString manPARAMETRO::Dtipo(const QString& codigo)
{
    // An empty code is answered without a query.
    if (codigo.isEmpty())
        return QString();
    Resultado rs;
    // A failed read gives the same empty answer as an unknown code, so callers cannot tell the two
    // apart.
    if (Sentencia_ligada{TIPO_MOVIMIENTO, {codigo, servicios().ID_EMPRESA()}}.lee(rs) != Lectura::Filas)
        return QString();
    return rs.texto(1);
}

void manPARAMETRO::Abre_lista(const QString& caja)
{
    campos()->abreLista(caja);
}

// ---- Checks --------------------------------------------------------------------------------------

bool manPARAMETRO::Falta_descripcion(const QString& caja, const QString& mensaje, int pestana)
{
    // Returns true when there is something wrong, the reverse of Valida_propios. An empty code
    // passes, and so does a code whose description label has text; a code with an empty label is
    // reported as missing.
    if (valor(caja).isEmpty() || !campos()->descripcion(caja)->text().isEmpty())
        return false;
    // The tab has to come forward first, as a box on a hidden page cannot show the cursor to the
    // user.
    pestanas()->setCurrentIndex(pestana);
    Mensaje_error(mensaje);
    control(caja)->setFocus();
    return true;
}

bool manPARAMETRO::Periodo_invalido(const QString& mes, const QString& anio, const QString& holgura, int pestana)
{
    int campo = 0;
    // The message is empty when the period is accepted. Otherwise campo says which value is at
    // fault, counted from 0 in the order month, year, slack.
    const QString mensaje = Revisa_periodo(valor(mes), valor(anio), valor(holgura), &campo);
    if (mensaje.isEmpty())
        return false;
    // Aplicar passes -1 because its boxes are on the general tab, which is already in front when
    // its button can be pressed.
    if (pestana >= 0)
        pestanas()->setCurrentIndex(pestana);
    Mensaje_error(mensaje);
    // The list has the same order as the index: 2 picks the slack box. An index outside 0 to 2
    // would break at().
    control(QStringList{mes, anio, holgura}.at(campo))->setFocus();
    return true;
}

bool manPARAMETRO::Valida_propios()
{
    const QString porcentaje = valor(QStringLiteral("PORCENTAJE_DEVOLUCION"));
    // The number test comes first so that the comparisons run only on a valid number. Both limits
    // are included: 0 and 100 pass, while -1 and 100.001 are refused.
    if (!Es_numero(porcentaje) || Compara_decimal(porcentaje, QStringLiteral("0")) < 0
        || Compara_decimal(porcentaje, QStringLiteral("100")) > 0) {
        pestanas()->setCurrentIndex(FACTURACION);
        Mensaje_error(QStringLiteral("El porcentaje de valor a reconocer en devoluciones debe ser desde 0% hasta 100%, por "
                                     "favor ingrese un valor dentro del rango indicado"));
        control(QStringLiteral("PORCENTAJE_DEVOLUCION"))->setFocus();
        return false;
    }
    // The second check runs only when the first one passes, so the user gets one message at a
    // time, inventory before invoicing.
    if (Periodo_invalido(QStringLiteral("MES_TRABAJO"), QStringLiteral("ANIO_TRABAJO"), QStringLiteral("HOLGURA_TRABAJO"),
                         INVENTARIO)
        || Periodo_invalido(QStringLiteral("MES_TRABAJO_FAC"), QStringLiteral("ANIO_TRABAJO_FAC"),
                            QStringLiteral("HOLGURA_TRABAJO_FAC"), FACTURACION))
        return false;
    // The optional codes, when given, must exist too: nothing is written while one does not.
    for (const auto& o : OPCIONALES) {
        const QString caja = QLatin1String(o.caja);
        // Stops at the first code without a description; the call has by then shown the message
        // and moved the cursor.
        if (Falta_descripcion(caja, QStringLiteral("No existe ") + caja + QStringLiteral(": ") + valor(caja), o.pestana))
            return false;
    }
    return true;
}

// ---- The copy of the working period -------------------------------------------------------------

void manPARAMETRO::Aplicar()
{
    const QStringList cajas = {QStringLiteral("GEN_MES"), QStringLiteral("GEN_ANIO"), QStringLiteral("GEN_HOLGURA")};
    int llenas = 0;
    // Counts the boxes that hold more than blanks. Month 5 and year 2024 without slack give 2 and
    // stop below; 0 and 3 go on. Three empty boxes are let through because a blank month means no
    // limit.
    for (const QString& nombre : cajas)
        llenas += valor(nombre).trimmed().isEmpty() ? 0 : 1;
    if (llenas != 0 && llenas != cajas.size()) {
        Mensaje_error(QStringLiteral("Debe especificar los tres valores: Mes, año y días de holgura"));
        return;
    }
    if (Periodo_invalido(cajas.at(0), cajas.at(1), cajas.at(2), -1))
        return;
    // Any answer other than yes leaves both the tables and the copy boxes as they were.
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de aplicar esta información a todos los meses? Podría limitar la "
                                            "operación en algunos módulos."))
        != RESPUESTA_SI)
        return;
    // When the copy fails, the method returns before the boxes are cleared, so the user can try
    // again without typing the period anew.
    if (!Copia_periodo(servicios().ID_EMPRESA(), valor(cajas.at(0)).trimmed(), valor(cajas.at(1)).trimmed(),
                       valor(cajas.at(2)).trimmed())) {
        Mensaje_error(QStringLiteral("EXISTEN MODULOS QUE NO FUE POSIBLE ACTUALIZAR, verifique mensajes e intente nuevamente"));
        return;
    }
    // The copy boxes are not read from a table, so a refresh would not empty them; they are
    // cleared by hand.
    for (const QString& nombre : cajas)
        campos()->ponTexto(nombre, QString());
    // Brings the copied period into the inventory and invoicing tabs. Without it they would still
    // show the old values, and the next Accept would write those over the copy.
    Refresh_data();
}
