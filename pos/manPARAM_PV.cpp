/*
 * Describes the general-parameters form as a list of fields, each tagged with the table that holds
 * it, and lets that tag steer the rest. Loading fills the currency lists, then reads one row per
 * table for the selected company and remembers the two counters as read. Saving turns the fields
 * of the parameter table into column and literal pairs and hands them on together with the
 * counters as read and as typed. The same tag decides which controls are locked while the main
 * window reports a synchroniser.
 */
#include "manPARAM_PV.h"

#include <QComboBox>
#include <QTabWidget>

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_PV.h"

namespace {
const QString PARAMETRO = QStringLiteral("PV_PARAMETRO");
const QString LOCAL = QStringLiteral("PV_PARAMETRO_LOCAL");
const QString EMPRESA = QStringLiteral("Empresa");
const QString SUCURSAL = QStringLiteral("Sucursal");
const QString SISTEMA = QStringLiteral("Sistema");
const QString DOCUMENTOS = QStringLiteral("Documentos");

// Leaves the field type at its default and fixes the table to PARAMETRO, which is why the
// counters, stored in LOCAL, are written out in full in the list. A group title goes only with the
// first field of its frame; the later ones pass an empty text.
Campo_forma Texto(const char* columna, const char* etiqueta, int largo, const QString& pestana, const char* grupo,
                  const char* tituloGrupo, bool mayusculas = false, bool requerido = true)
{
    return {.columna = QLatin1String(columna), .etiqueta = QString::fromUtf8(etiqueta), .largo = largo,
            .requerido = requerido, .mayusculas = mayusculas, .pestana = pestana, .grupo = QLatin1String(grupo),
            .tituloGrupo = QString::fromUtf8(tituloGrupo), .tabla = PARAMETRO};
}

// Every list built here lands in the frame of the "Sistema" tab. An empty element list is allowed:
// the two currency fields start that way and Llena_listas supplies their entries on each load.
Campo_forma Lista(const char* columna, const char* etiqueta, const QStringList& elementos, bool requerido = true)
{
    return {.columna = QLatin1String(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo_forma::Combo,
            .elementos = elementos, .requerido = requerido, .pestana = SISTEMA, .grupo = QStringLiteral("frmSISTEMA"),
            .tabla = PARAMETRO};
}

Forma_mantenimiento::Descripcion Descripcion_parametros_PV()
{
    Forma_mantenimiento::Descripcion d;
    d.titulo = QStringLiteral("Parámetros generales");
    d.pestanas = QStringLiteral("PARAM");
    // The rows are read and saved by the member: the parameter row is keyed by the typed code.
    d.campos = {
        Texto("CODIGO_EMPRESA", "Código :", 5, EMPRESA, "frmEMPRESA", "Identificación de la empresa", true),
        Texto("NOMBRE_EMPRESA", "Nombre comercial :", 80, EMPRESA, "frmEMPRESA", ""),
        Texto("NIT_EMPRESA", "N.I.T. :", 15, EMPRESA, "frmEMPRESA", ""),
        Texto("CODIGO_SUCURSAL", "Código :", 5, SUCURSAL, "frmSUCURSAL", "Identificación de la sucursal", true),
        Texto("NOMBRE_SUCURSAL", "Nombre sucursal :", 80, SUCURSAL, "frmSUCURSAL", ""),
        Texto("DIRECCION_SUCURSAL", "Dirección :", 80, SUCURSAL, "frmSUCURSAL", ""),
        Texto("TELEFONO_SUCURSAL", "Teléfono(s) :", 30, SUCURSAL, "frmSUCURSAL", ""),
        {.columna = "PORCENTAJE_IMPUESTO", .etiqueta = "% IVA :", .tipo = Campo_forma::Numero, .largo = 3, .decimales = 3,
         .requerido = true, .pestana = SISTEMA, .grupo = "frmSISTEMA", .tituloGrupo = "Información general",
         .tabla = PARAMETRO, .ayuda = "Debe ingresar un valor entero, ejemplo: IVA = 12.000"},
        Lista("IVA_EN_PRECIO", "IVA en precio :", {"S: SI incluye IVA", "N: NO incluye IVA"}),
        Lista("CODIGO_UTILIZA", "Código de producto a utilizar :",
              {"B: Código de barras", "P: Código del proveedor", "S: Código de sistema"}),
        Lista("CANT_BASE_DE_PRECIO", "Nivel de precio en función de :", {"N: El cliente", "S: La cantidad de venta"}),
        Lista("DEDUCE_PRECIO_UM", "Deduce precios en UM :", {"S: Si deduce precio", "N: Requiere en cada UM"}),
        Texto("UNIDAD_MEDIDA_ST", "Código para STOCK :", 5, SISTEMA, "frmSISTEMA", "", true),
        Lista("MONEDA_BASE", "Moneda base del sistema :", {}, false),
        Lista("MONEDA_DOLAR", "Moneda de comparación :", {}, false),
        {.columna = "PORCENTAJE_DEVOLUCION", .etiqueta = "% a reconocer devolución :", .tipo = Campo_forma::Numero,
         .largo = 3, .decimales = 3, .requerido = true, .noCero = true, .mensajeCero = "Ingrese un valor mayor a CERO (0)",
         .pestana = SISTEMA, .grupo = "frmSISTEMA", .tabla = PARAMETRO, .inicial = "100.000", .porcentaje = true},
        Lista("DATOS_TC_OPCIONAL", "Información en pagos con tarjeta crédito :", {"N: Requerida", "S: Opcional"}),
        {.columna = "ULTIMO_VALE", .etiqueta = "Último No. de vale :", .tipo = Campo_forma::Numero, .largo = 10,
         .requerido = true, .pestana = DOCUMENTOS, .grupo = "frmDOCUMENTOS", .tituloGrupo = "Información para documentos",
         .tabla = LOCAL},
        {.columna = "ULTIMO_RECIBO", .etiqueta = "Último No. de recibo caja :", .tipo = Campo_forma::Numero, .largo = 10,
         .requerido = true, .pestana = DOCUMENTOS, .grupo = "frmDOCUMENTOS", .tabla = LOCAL},
    };
    // Tips beside two more labels.
    for (Campo_forma& c : d.campos) {
        // Matched by column name after the list is built, because Lista takes no tip; renaming
        // either column in the list above would silently drop its tip.
        if (c.columna == QLatin1String("CANT_BASE_DE_PRECIO"))
            c.ayuda = QStringLiteral("Si es en función de cantidad vendida deberá definir rango de cantidades en cada nivel de precio");
        else if (c.columna == QLatin1String("DEDUCE_PRECIO_UM"))
            c.ayuda = QStringLiteral("Si deduce los precios, utiliza factores de conversión para encontrar el precio no existente");
    }
    return d;
}
} // namespace

manPARAM_PV::manPARAM_PV(QWidget* padre) : Forma_mantenimiento(QStringLiteral("manPARAM_PV"), Descripcion_parametros_PV(), padre)
{
    // Called from this constructor's body, where virtual calls already reach this class's
    // overrides; from the base constructor they would not.
    Carga();
}

bool manPARAM_PV::Sincronizada() const
{
    // The cast gives null when there is no main window or it is of another class; the till then
    // counts as not synchronised and the parameters stay editable.
    auto* menu = qobject_cast<frmMenu_PV*>(formaPrincipal().data());
    return menu && menu->Existe_Sync();
}

void manPARAM_PV::Aplica_sincronizacion()
{
    // Works in both directions, so fields locked earlier open again once the flag goes off. Fields
    // tagged LOCAL are skipped: with the flag on, CODIGO_EMPRESA is disabled while ULTIMO_VALE
    // keeps its state.
    const bool editable = !Sincronizada();
    for (const Campo_forma& c : campos()->campos())
        if (c.tabla == PARAMETRO)
            if (QWidget* w = control(c.nombre()))
                w->setEnabled(editable);
}

void manPARAM_PV::Controles_propios()
{
    // The flag is asked for again on each tab change, so a change in the main window shows here
    // without reopening the form.
    if (QTabWidget* tabs = pestanas())
        connect(tabs, &QTabWidget::currentChanged, this, [this] { Aplica_sincronizacion(); });
    Aplica_sincronizacion();
}

void manPARAM_PV::Llena_listas()
{
    // With no company selected the currency query is skipped and both lists end up empty, which
    // the fields tolerate because they are not required.
    const QString empresa = servicios().ID_EMPRESA();
    QStringList monedas;
    if (!empresa.isEmpty()) {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("Select CODIGO_MONEDA"));
        sql.agrega(QStringLiteral("     , SIMBOLO"));
        sql.agrega(QStringLiteral("     , DESCRIPCION_MONEDA"));
        sql.agrega(QStringLiteral("  From PV_MONEDA"));
        sql.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + sql.ligado(empresa));
        Resultado rs;
        sql.agrega(QStringLiteral(" Order By CODIGO_MONEDA"));
        // Code "USD" with symbol "$" and description "Dólar" becomes "USD: ($) - Dólar". Any
        // result other than rows leaves the list empty.
        if (sql.lee(rs) == Lectura::Filas)
            for (; !rs.eof(); rs.siguiente())
                monedas << Valor_campo(rs, 1).trimmed() + QStringLiteral(": (") + Valor_campo(rs, 2) + QStringLiteral(") - ")
                               + Valor_campo(rs, 3);
    }
    for (const char* nombre : {"MONEDA_BASE", "MONEDA_DOLAR"}) {
        auto* combo = qobject_cast<QComboBox*>(control(QLatin1String(nombre)));
        // Clearing first keeps a reload from doubling the entries. The index goes back to -1
        // because Qt selects the first entry added to an empty combo. This has to precede the row
        // read below, or it would blank a currency just loaded.
        combo->clear();
        combo->addItems(monedas);
        combo->setCurrentIndex(-1);
    }
    // The rows of the selected company; none (a new till) leaves the fields empty.
    leidos_ = {};
    for (const QString& tabla : {PARAMETRO, LOCAL}) {
        campos()->limpia(false, tabla);
        // The test for an empty company comes first, so no read is tried without a key. After a
        // failed or empty read the table's fields are cleared again, and leidos_ keeps its reset
        // value unless the LOCAL row was really read.
        if (empresa.isEmpty()
            || campos()->lee(tabla, {{QStringLiteral("CODIGO_EMPRESA"), empresa}}, tabla) != Campos_forma::Lectura::Leida)
            campos()->limpia(false, tabla);
        else if (tabla == LOCAL)
            leidos_ = {valor(QStringLiteral("ULTIMO_VALE")), valor(QStringLiteral("ULTIMO_RECIBO"))};
    }
    Aplica_sincronizacion();
}

bool manPARAM_PV::Valida_propios()
{
    // The pair is given as voucher first, receipt second, the same order used for leidos_ and in
    // Guarda_propios; swapping it in one place would mix up the two counters.
    return Revisa_contadores_PV({valor(QStringLiteral("ULTIMO_VALE")), valor(QStringLiteral("ULTIMO_RECIBO"))});
}

bool manPARAM_PV::Guarda_propios()
{
    // Only PARAMETRO fields become column pairs; the LOCAL counters travel separately in the call
    // at the end.
    ColumnasParametro columnas;
    for (const Campo_forma& c : campos()->campos())
        if (c.tabla == PARAMETRO)
            columnas << qMakePair(c.columna, campos()->literal(c));
    // The counters belong to the selected company; a new till has none yet: the typed one.
    QString empresa = servicios().ID_EMPRESA();
    if (empresa.isEmpty())
        empresa = valor(QStringLiteral("CODIGO_EMPRESA")).trimmed();
    // leidos_ still holds the counters from the last load, not what is typed now, so the call
    // receives both states.
    return Pasos_parametros_PV(columnas, empresa, leidos_,
                               {valor(QStringLiteral("ULTIMO_VALE")), valor(QStringLiteral("ULTIMO_RECIBO"))});
}

void manPARAM_PV::Despues_de_guardar()
{
    // The selectors are refilled before the reload, since Llena_listas takes its company from
    // servicios().ID_EMPRESA().
    servicios().Llena_empresas();
    // The counters now stored are the ones the next save guards.
    Refresh_data();
}
