/*
 * Describes the inventory program's main window as data and hands it to the common main-window
 * class. One table holds the tools, their side-band groups, the menus and the form each tool
 * opens, all tied together by text keys, so a key must be spelled the same wherever it appears.
 * The constructor passes table and options to the base and then registers the inventory forms. The
 * one key with an action of its own is answered in Accion_programa.
 */
#include "frmMenu_IN.h"

#include "Formas_IN.h"

namespace {
// The source's literals are UTF-8; decoding them as such keeps the accents of titles like
// "Recepción".
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}
} // namespace

TablaHerramientas Tabla_QEV_IN()
{
    TablaHerramientas t;
    t.herramientas = {
        {L("MB_GENERAL"), L("&Generales"), QString()},
        {L("B_COMPONENTE"), L("Componentes"), L("Componentes para subcódigo de producto")},
        {L("B_TPOSUBCODIGO"), L("Tipos subcódigo"), L("Tipos de subcódigo de producto")},
        {L("B_TPOINGRESO"), L("Tipos de ingreso"), L("Catálogo de tipos de ingreso con costo")},
        {L("B_TIPOMOVPROD"), L("Tipos de movimiento"), L("Catálogo de tipos de movimiento")},
        {L("B_TPOPROD"), L("Tipos de producto"), L("Catálogo de tipos de producto")},
        {L("B_BODEGA"), L("Bodegas"), L("Catálogo de bodegas")},
        {L("B_MARCA"), L("Marcas"), L("Catálogo de marcas")},
        {L("B_FAMILIA"), L("Familias"), L("Catálogo de familias de producto")},
        {L("B_PRODUCTO"), L("Productos"), L("Catálogo de productos y servicios")},
        {L("B_PRECIO"), L("Lista de precios"), L("Administración de listas de precios")},
        {L("B_MOVIMIENTO"), L("Movimientos"), L("Entradas y Salidas de mercadería")},
        {L("B_INGRESO"), L("Ingresos con costo"), L("Ingresos de mercadería con costo")},
        {L("B_TRASLADO_OUT"), L("Salida de traslados"), L("Salidas de traslados de mercadería entre bodegas")},
        {L("B_TRASLADO_IN"), L("Recepción traslados"), L("Recepción de traslados de mercadería entre bodegas")},
        {L("B_TOMAFISICA"), L("Toma física"), L("Conteo físico de las existencias de los productos")},
        {L("B_CON_PROD"), L("Productos"), L("Información general, existencias, movimientos, precios, etc.")},
        {L("B_PRESUC"), L("Precios * sucursal"), L("Reporte de precios por sucursal")},
        {L("B_KARDEX"), L("Kardex"), L("Kardex por bodega y producto")},
        {L("B_VALINV"), L("Valor inventario"), L("Valor del inventario")},
    };
    // These three key lists feed both the side-band groups and the menus below, so a tool added to
    // one of them appears in both places. It also needs its row in t.herramientas and, to open a
    // form, one in t.formas.
    const QStringList administracion{L("B_COMPONENTE"), L("B_TPOSUBCODIGO"), L("B_TPOINGRESO"), L("B_TIPOMOVPROD"),
                                     L("B_TPOPROD"),    L("B_BODEGA"),       L("B_MARCA"),      L("B_FAMILIA"),
                                     L("B_PRODUCTO"),   L("B_PRECIO")};
    const QStringList operacion{L("B_MOVIMIENTO"), L("B_INGRESO"), L("B_TRASLADO_OUT"), L("B_TRASLADO_IN"),
                                L("B_TOMAFISICA")};
    const QStringList consultas{L("B_CON_PROD"), L("B_PRESUC"), L("B_KARDEX"), L("B_VALINV")};
    t.grupos = {
        {L("TB_INVADM"), L("Administración"), administracion},
        {L("TB_INVOPE"), L("Operación"), operacion},
        {L("TB_INVC_R"), L("Consultas y reportes"), consultas},
        {L("TB_PERSONALIZAR"), L("Personalizar"), Herramientas_personalizar()},
        {L("TB_HERRAMIENTA"), L("Herramientas"), {L("B_ABOUT")}},
    };
    // MB_GENERAL names no menu in its third field, since choosing it runs Accion_programa;
    // MB_INVENTARIO names PM_INVENTARIO, defined in t.menus.
    t.menuBarra = {
        {L("MB_GENERAL"), L("&Generales"), QString()},
        {L("MB_INVENTARIO"), L("&Inventario"), L("PM_INVENTARIO")},
    };
    // Appended after the assignment above, which would otherwise replace the common entries.
    t.menuBarra += Menu_barra_comun();
    // The menu says in full what the side band abbreviates.
    QList<EntradaMenu> menuOperacion = Entradas_menu(operacion);
    // Only this copy of the entries is changed: the band keeps "Recepción traslados" from
    // t.herramientas while the menu shows "Recepción de traslados".
    for (EntradaMenu& e : menuOperacion)
        if (e.clave == QLatin1String("B_TRASLADO_IN"))
            e.titulo = L("Recepción de traslados");
    // The menus nest by key: PM_INVENTARIO holds three entries, and the third field of each names
    // the submenu defined further down in this same list.
    t.menus = {
        {L("PM_INVENTARIO"),
         {{L("B_INVADM"), L("&Administración"), L("PM_INVADM")},
          {L("B_INVOPE"), L("&Operación"), L("PM_INVOPE")},
          {L("B_INVC_R"), L("&Consultas y reportes"), L("PM_INVC_R")}}},
        {L("PM_INVADM"), Entradas_menu(administracion)},
        {L("PM_INVOPE"), menuOperacion},
        {L("PM_INVC_R"), Entradas_menu(consultas)},
    };
    // The second field is the form's name, as text: a misspelt one is not caught when compiling.
    t.formas = {
        {L("B_COMPONENTE"), L("selCOMPONENTE")},
        {L("B_TPOSUBCODIGO"), L("selTIPOSUBCODIGO")},
        {L("B_TPOINGRESO"), L("selTIPOINGRESO")},
        {L("B_TIPOMOVPROD"), L("selTIPOMOVPROD")},
        {L("B_TPOPROD"), L("selTIPOPRODUCTO")},
        {L("B_BODEGA"), L("selBODEGA")},
        {L("B_MARCA"), L("selMARCA")},
        {L("B_FAMILIA"), L("selFAMILIA")},
        {L("B_PRODUCTO"), L("selPRODUCTO")},
        {L("B_PRECIO"), L("selPRECIO")},
        {L("B_MOVIMIENTO"), L("selMOVIMIENTO")},
        {L("B_INGRESO"), L("selINGRESO")},
        {L("B_TRASLADO_OUT"), L("selTRASLADO_OUT")},
        {L("B_TRASLADO_IN"), L("selTRASLADO_IN")},
        {L("B_TOMAFISICA"), L("selTOMAFISICA")},
        // A new inquiry window at every click.
        {L("B_CON_PROD"), L("conPRODUCTO"), true},
        {L("B_PRESUC"), L("repPRECIO_SUCURSAL")},
        {L("B_KARDEX"), L("repKARDEX")},
        {L("B_VALINV"), L("repVALOR_INV")},
    };
    t.sinEmpresa = {L("MB_GENERAL")};
    // The same five tools as the operation group; the list after it names the forms those five
    // open. A new document tool has to be added to each of these lists.
    t.conSucursal = {L("B_MOVIMIENTO"), L("B_INGRESO"), L("B_TRASLADO_OUT"), L("B_TRASLADO_IN"), L("B_TOMAFISICA")};
    t.formasDocumento = {L("selMOVIMIENTO"), L("selINGRESO"), L("selTRASLADO_OUT"), L("selTRASLADO_IN"),
                         L("selTOMAFISICA")};
    return t;
}

OpcionesMenu Opciones_QEV_IN()
{
    OpcionesMenu o;
    o.deslizador = false;   // the serial port of label printing instead
    o.bloqueaSelectores = true;
    o.recargaAlAbrirSelector = true;
    return o;
}

frmMenu_IN::frmMenu_IN(QWidget* padre) : frmMenu(Tabla_QEV_IN(), Opciones_QEV_IN(), padre)
{
    // Done in the constructor, so the forms named in the table are registered before the window is
    // used.
    Registra_formas_IN(*this);
}

// Returns true when the key was dealt with here and false for the others, which tells the caller
// that this program has no action of its own for them.
bool frmMenu_IN::Accion_programa(const QString& clave)
{
    if (clave == QLatin1String("MB_GENERAL")) {
        Inicia_QEV_GN();
        return true;
    }
    return false;
}
