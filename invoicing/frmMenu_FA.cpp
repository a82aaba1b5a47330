/*
 * Describes the invoicing main window as data and hands it to the general window in frmMenu.
 * Tabla_QEV_FA fills one table whose lists refer to one another by text keys: a tool key such as
 * B_FACTURA ties together a caption, a group, a menu entry and a form name. The constructor passes
 * that table to the base and then registers the program's forms. Accion_programa answers for
 * MB_GENERAL, which has a caption but no form row.
 */
#include "frmMenu_FA.h"

#include "Formas_FA.h"

TablaHerramientas Tabla_QEV_FA()
{
    TablaHerramientas t;
    // Each row is a key, a caption and a longer description. The lists below repeat the key, so
    // renaming one here means renaming it in its group list, in formas and, where present, in
    // conSucursal.
    t.herramientas = {
        {QStringLiteral("MB_GENERAL"), QStringLiteral("&Generales"), QString()},
        {QStringLiteral("B_VENDEDOR"), QStringLiteral("Vendedores"), QStringLiteral("Vendedores de la empresa")},
        {QStringLiteral("B_SERIE"), QStringLiteral("Series"), QStringLiteral("Series de documentos")},
        {QStringLiteral("B_CORR_VTA"), QStringLiteral("Corr. Hoja control"),
         QStringLiteral("Correlativos de hojas de control de venta")},
        {QStringLiteral("B_REG_VTA"), QStringLiteral("Registro de ventas"), QStringLiteral("Registro de ventas por sucursal")},
        {QStringLiteral("B_COTIZA"), QStringLiteral("Cotizaciones"), QStringLiteral("Cotización de mercadería/servicios")},
        {QStringLiteral("B_PEDIDO"), QStringLiteral("Pedidos"),
         QStringLiteral("Pedidos de mercadería/servicios ( reserva de mercadería )")},
        {QStringLiteral("B_FACTURA"), QStringLiteral("Facturas"), QStringLiteral("Facturación de mercadería/servicios")},
        {QStringLiteral("B_DEVOLUCION"), QStringLiteral("Devoluciones"), QStringLiteral("Devolución de mercadería")},
        {QStringLiteral("B_DESCUADRE"), QStringLiteral("Descuadres"),
         QStringLiteral("Descuadre (faltante o sobrante) en registro de ventas")},
        {QStringLiteral("B_EXISTENCIA_VTA"), QStringLiteral("Existencia / vta."),
         QStringLiteral("Existencias y ventas por familia - género")},
        {QStringLiteral("B_RESUMEN_VTA"), QStringLiteral("Resumen de venta"), QStringLiteral("Resumen de venta por familia")},
        {QStringLiteral("B_SUC_FAM"), QStringLiteral("Volúmenes"), QStringLiteral("Gráfica de volúmenes por sucursal o familia")},
        {QStringLiteral("B_EVOLUCION"), QStringLiteral("Evolución"), QStringLiteral("Gráfica de evolución por sucursal o familia")},
        {QStringLiteral("B_COMPARATIVO"), QStringLiteral("Comparativo"),
         QStringLiteral("Gráfica de comparación entre sucursales o familias")},
        {QStringLiteral("B_GENERO"), QStringLiteral("Género"), QStringLiteral("Ventas por familia - género")},
        {QStringLiteral("B_MEJORES"), QStringLiteral("Mejores"),
         QStringLiteral("Gráfica de productos mejores vendidos por familia")},
        {QStringLiteral("B_MARGEN"), QStringLiteral("Margen de utilidad"), QStringLiteral("Márgenes de utilidad por fechas")},
        {QStringLiteral("B_DESGLOSE"), QStringLiteral("Desglose pagos"),
         QStringLiteral("Desglose de pagos en ventas y devoluciones")},
        {QStringLiteral("B_COMISION"), QStringLiteral("Comisiones"), QStringLiteral("Comisión directa por vendedor")},
    };
    // These three lists are each used twice, for a group and for a popup menu, so a key added here
    // reaches both. Together they hold 3 + 5 + 11 = 19 keys, one for each row of formas.
    const QStringList administracion{QStringLiteral("B_VENDEDOR"), QStringLiteral("B_SERIE"), QStringLiteral("B_CORR_VTA")};
    const QStringList operacion{QStringLiteral("B_REG_VTA"), QStringLiteral("B_COTIZA"), QStringLiteral("B_PEDIDO"),
                                QStringLiteral("B_FACTURA"), QStringLiteral("B_DEVOLUCION")};
    const QStringList consultas{QStringLiteral("B_DESCUADRE"), QStringLiteral("B_EXISTENCIA_VTA"),
                                QStringLiteral("B_RESUMEN_VTA"), QStringLiteral("B_SUC_FAM"),
                                QStringLiteral("B_EVOLUCION"), QStringLiteral("B_COMPARATIVO"),
                                QStringLiteral("B_GENERO"), QStringLiteral("B_MEJORES"),
                                QStringLiteral("B_MARGEN"), QStringLiteral("B_DESGLOSE"),
                                QStringLiteral("B_COMISION")};
    // The first three groups take the lists above. The keys of Personalizar come from a helper,
    // and B_ABOUT has neither a caption row nor a form row in this function.
    t.grupos = {
        {QStringLiteral("TB_FACADM"), QStringLiteral("Administración"), administracion},
        {QStringLiteral("TB_FACOPE"), QStringLiteral("Operación"), operacion},
        {QStringLiteral("TB_FACC_R"), QStringLiteral("Consultas y reportes"), consultas},
        {QStringLiteral("TB_PERSONALIZAR"), QStringLiteral("Personalizar"),
         Herramientas_personalizar()},
        {QStringLiteral("TB_HERRAMIENTA"), QStringLiteral("Herramientas"), {QStringLiteral("B_ABOUT")}},
    };
    // The third value names the popup an entry opens. It is empty for MB_GENERAL, which
    // Accion_programa carries out instead.
    t.menuBarra = {
        {QStringLiteral("MB_GENERAL"), QStringLiteral("&Generales"), QString()},
        {QStringLiteral("MB_FACTURACION"), QStringLiteral("&Facturación"), QStringLiteral("PM_FACTURACION")},
    };
    // Appended after the assignment above, which would otherwise replace these entries; the
    // program's own two therefore stay first in the list.
    t.menuBarra += Menu_barra_comun();
    // Popups are chained by name alone: MB_FACTURACION points to PM_FACTURACION, whose entry
    // B_FACADM points to PM_FACADM, which holds the administracion tools. Both ends of each link
    // must be spelled the same.
    t.menus = {
        {QStringLiteral("PM_FACTURACION"),
         {{QStringLiteral("B_FACADM"), QStringLiteral("&Administración"), QStringLiteral("PM_FACADM")},
          {QStringLiteral("B_FACOPE"), QStringLiteral("&Operación"), QStringLiteral("PM_FACOPE")},
          {QStringLiteral("B_FACC_R"), QStringLiteral("&Consultas y reportes"), QStringLiteral("PM_FACC_R")}}},
        {QStringLiteral("PM_FACADM"), Entradas_menu(administracion)},
        {QStringLiteral("PM_FACOPE"), Entradas_menu(operacion)},
        {QStringLiteral("PM_FACC_R"), Entradas_menu(consultas)},
    };
    // Tools can share a form and differ by the closing number: pcrVENTA_SF serves B_SUC_FAM with
    // 1, B_EVOLUCION with 2 and B_COMPARATIVO with 3, and the form opened from B_EVOLUCION then
    // reports modo() 2. Numbers belong to their form, so pcrVENTA_FP has its own 1 to 3, with 3 on
    // B_EXISTENCIA_VTA.
    t.formas = {
        {QStringLiteral("B_VENDEDOR"), QStringLiteral("selVENDEDOR")},
        {QStringLiteral("B_SERIE"), QStringLiteral("selSERIE")},
        {QStringLiteral("B_CORR_VTA"), QStringLiteral("selCORR_VTA")},
        {QStringLiteral("B_REG_VTA"), QStringLiteral("selREGISTRO_VENTA")},
        {QStringLiteral("B_COTIZA"), QStringLiteral("selFAC_COTIZACION")},
        {QStringLiteral("B_PEDIDO"), QStringLiteral("selFAC_PEDIDO")},
        {QStringLiteral("B_FACTURA"), QStringLiteral("selFAC_FACTURA")},
        {QStringLiteral("B_DEVOLUCION"), QStringLiteral("selFAC_DEVOLUCION")},
        {QStringLiteral("B_DESCUADRE"), QStringLiteral("pcrDESCUADRES")},
        {QStringLiteral("B_EXISTENCIA_VTA"), QStringLiteral("pcrVENTA_FP"), true, 3},
        {QStringLiteral("B_RESUMEN_VTA"), QStringLiteral("pcrRESUMEN_VTA")},
        {QStringLiteral("B_SUC_FAM"), QStringLiteral("pcrVENTA_SF"), true, 1},
        {QStringLiteral("B_EVOLUCION"), QStringLiteral("pcrVENTA_SF"), true, 2},
        {QStringLiteral("B_COMPARATIVO"), QStringLiteral("pcrVENTA_SF"), true, 3},
        {QStringLiteral("B_GENERO"), QStringLiteral("pcrVENTA_FP"), true, 1},
        {QStringLiteral("B_MEJORES"), QStringLiteral("pcrVENTA_FP"), true, 2},
        {QStringLiteral("B_MARGEN"), QStringLiteral("pcrMARGEN_UTILIDAD")},
        {QStringLiteral("B_DESGLOSE"), QStringLiteral("pcrDESGLOSE")},
        {QStringLiteral("B_COMISION"), QStringLiteral("pcrCOMISION")},
    };
    t.sinEmpresa = {QStringLiteral("MB_GENERAL")};
    // Not the same set as operacion: B_SERIE comes from administracion, and B_DEVOLUCION is not
    // listed.
    t.conSucursal = {QStringLiteral("B_REG_VTA"), QStringLiteral("B_FACTURA"), QStringLiteral("B_SERIE"),
                     QStringLiteral("B_PEDIDO"), QStringLiteral("B_COTIZA")};
    // Holds form names, not tool keys as the two lists before it do. They are the five forms that
    // the operacion tools open.
    t.formasDocumento = {QStringLiteral("selREGISTRO_VENTA"), QStringLiteral("selFAC_COTIZACION"),
                         QStringLiteral("selFAC_PEDIDO"), QStringLiteral("selFAC_FACTURA"),
                         QStringLiteral("selFAC_DEVOLUCION")};
    return t;
}

// The registration receives this window as an argument, so it runs in the body, once the base has
// been built with its table.
frmMenu_FA::frmMenu_FA(QWidget* padre) : frmMenu(Tabla_QEV_FA(), OpcionesMenu{}, padre)
{
    Registra_formas_FA(*this);
}

// True tells the caller that the key was handled here, false that it was not. The result does not
// report whether the started program came up.
bool frmMenu_FA::Accion_programa(const QString& clave)
{
    if (clave == QLatin1String("MB_GENERAL")) {
        Inicia_QEV_GN();
        return true;
    }
    return false;
}
