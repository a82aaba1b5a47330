/*
 * Runs the till's main window: it describes the tools, menus and forms, fills the company and
 * point-of-sale selectors, and switches tools on or off by the user's rights. The constructor
 * passes the table and the options to frmMenu. An activation reads the companies, then the branch,
 * then the points of sale, each depending on the one before, and applies the rights last. Tools
 * are switched through Habilita, which also asks whether the tool's form is available.
 */
#include "frmMenu_PV.h"

#include <QAction>
#include <QSignalBlocker>

#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Filas_SQL.h"
#include "Formas_PV.h"
#include "Inicio_sistema.h"
#include "Literales_SQL.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Version_programa.h"

namespace {
// This key and the next tie together the tool list, the form list, the rights and the exclusions
// in Herramientas_catalogo.
const QString B_USUARIO = QStringLiteral("B_USUARIO");
const QString B_PARAMETRO = QStringLiteral("B_PARAMETRO");

// The keys at positions desde up to, but not including, hasta.
QStringList Claves(const QList<Herramienta>& herramientas, int desde, int hasta)
{
    QStringList claves;
    for (int i = desde; i < hasta; ++i)
        claves << herramientas.at(i).clave;
    return claves;
}

// The rows of a query, each as "<column 1>: <column 2>" untrimmed; empty after an error (already shown).
QStringList Items(const Sentencia_ligada& consulta)
{
    // No rows and an error both give an empty list, so the caller cannot tell one from the other.
    Resultado rs;
    return consulta.lee(rs) == Lectura::Filas ? Items_codigo(rs, false) : QStringList();
}

// Refills a selector with the items, keeping the code selected before while it is listed, else
// the first item. True when the selected code changed.
bool Rellena(ComboSelector* selector, const QStringList& items)
{
    const QString antes = selector->codigo();
    // Clearing and refilling would otherwise announce passing selections. Nothing is announced at
    // the end either, so the caller must act on the returned value.
    const QSignalBlocker bloqueo(selector);
    selector->clear();
    selector->addItems(items);
    // Starts from no selection, so the final one is decided only by the two lines that follow.
    selector->setCurrentIndex(-1);
    if (antes.isEmpty() || !selector->seleccionaCodigo(antes))
        selector->setCurrentIndex(items.isEmpty() ? -1 : 0);
    // With "01" selected before and a new list that holds only "02", the first item is taken and
    // this is true; if "01" is still listed it is false.
    return selector->codigo() != antes;
}
} // namespace

TablaHerramientas Tabla_QEV_PV()
{
    TablaHerramientas t;
    // The order matters: the groups below are cut from this list by position.
    t.herramientas = {
        {B_USUARIO, QStringLiteral("Usuarios"), QStringLiteral("Usuarios del sistema")},
        {B_PARAMETRO, QStringLiteral("Parámetros"), QString()},
        {QStringLiteral("B_MOTIVO"), QStringLiteral("Sucesos"), QStringLiteral("Clasificación de sucesos")},
        {QStringLiteral("B_MONEDA"), QStringLiteral("Monedas"), QStringLiteral("Catálogo de monedas")},
        {QStringLiteral("B_SUCURSAL"), QStringLiteral("Puntos de venta"), QStringLiteral("Puntos de ventas por sucursal")},
        {QStringLiteral("B_BANCO"), QStringLiteral("Bancos"),
         QStringLiteral("Catálogo de bancos del sistema y cuentas de la empresa")},
        {QStringLiteral("B_EMISOR"), QStringLiteral("Emisores"), QStringLiteral("Catálogo de emisores de tarjetas de crédito")},
        {QStringLiteral("B_OTRO_TIPO_PAGO"), QStringLiteral("Otros tipos de pago"),
         QStringLiteral("Catálogo de otros tipos de pago")},
        {QStringLiteral("B_NIVEL_PRECIO"), QStringLiteral("Niveles de precio"), QStringLiteral("Catálogo de niveles de precio")},
        {QStringLiteral("B_CLIENTE_OMISION"), QStringLiteral("Características"),
         QStringLiteral("Características en definición de nuevos clientes")},
        {QStringLiteral("B_CLIENTE"), QStringLiteral("Clientes"), QStringLiteral("Catálogo de clientes")},
        {QStringLiteral("B_BODEGA"), QStringLiteral("Bodegas"), QStringLiteral("Catálogo de bodegas en el punto de venta")},
        {QStringLiteral("B_PRODUCTO"), QStringLiteral("Productos"), QStringLiteral("Catálogo de productos")},
        {QStringLiteral("B_PRECIO"), QStringLiteral("Precios"), QStringLiteral("Precios de productos")},
        {QStringLiteral("B_VENDEDOR"), QStringLiteral("Vendedores"), QStringLiteral("Catálogo de vendedores")},
        {QStringLiteral("B_SERIE"), QStringLiteral("Series"), QStringLiteral("Series utilizadas para facturación")},
        {QStringLiteral("B_FACTURA"), QStringLiteral("Facturación"), QStringLiteral("Facturación de mercadería")},
        {QStringLiteral("B_VALE"), QStringLiteral("Vales"), QStringLiteral("Vales por devolución de mercadería")},
        {QStringLiteral("B_RECIBO"), QStringLiteral("Recibos"), QStringLiteral("Recibos de caja")},
        {QStringLiteral("B_CUADRE"), QStringLiteral("Cuadre de cajas"),
         QStringLiteral("Cierre de transacciones en cajas registradoras")},
        {QStringLiteral("B_CUADRE_IMP"), QStringLiteral("Reimpresión cuadre"),
         QStringLiteral("Reimpresión de boletas de depósito y/o cuadres de caja")},
        {QStringLiteral("B_VENTAS"), QStringLiteral("Ventas"), QStringLiteral("Ventas por rango fechas")},
    };
    // Positions 0 to 15 run from B_USUARIO to B_SERIE, 16 to 20 from B_FACTURA to B_CUADRE_IMP,
    // and 21 is B_VENTAS. A tool added or moved above shifts these limits.
    const QStringList administracion = Claves(t.herramientas, 0, 16);
    const QStringList operacion = Claves(t.herramientas, 16, 21);
    const QStringList consultas = Claves(t.herramientas, 21, 22);
    // Administration must stay the first group, because Herramientas_catalogo takes its tools from
    // grupos.first().
    t.grupos = {
        {QStringLiteral("TB_PDVADM"), QStringLiteral("Administración"), administracion},
        {QStringLiteral("TM_PDVOPE"), QStringLiteral("Operación"), operacion},
        {QStringLiteral("TB_PDVC_R"), QStringLiteral("Consultas y reportes"), consultas},
        {QStringLiteral("TB_PERSONALIZAR"), QStringLiteral("Personalizar"), Herramientas_personalizar()},
        {QStringLiteral("TB_HERRAMIENTA"), QStringLiteral("Herramientas"), {QStringLiteral("B_ABOUT")}},
    };
    // The last text names the menu to open. It must match a name in t.menus, where PM_PUNTOVENTA
    // leads on to the three submenus.
    t.menuBarra = {{QStringLiteral("MB_PUNTOVENTA"), QStringLiteral("(&F) Punto de venta"), QStringLiteral("PM_PUNTOVENTA")}};
    t.menuBarra += Menu_barra_comun();
    t.menus = {
        {QStringLiteral("PM_PUNTOVENTA"),
         {{QStringLiteral("B_PDVADM"), QStringLiteral("&Administración"), QStringLiteral("PM_PDVADM")},
          {QStringLiteral("B_PDVOPE"), QStringLiteral("&Operación"), QStringLiteral("PM_PDVOPE")},
          {QStringLiteral("B_PDVC_R"), QStringLiteral("&Consultas y reportes"), QStringLiteral("PM_PDVC_R")}}},
        {QStringLiteral("PM_PDVADM"), Entradas_menu(administracion)},
        {QStringLiteral("PM_PDVOPE"), Entradas_menu(operacion)},
        {QStringLiteral("PM_PDVC_R"), Entradas_menu(consultas)},
    };
    // Links each tool to its form; Habilita searches this list as well. B_CUADRE and B_CUADRE_IMP
    // share parCUADRE_PV and differ only in the final number, 0 or 1.
    t.formas = {
        {B_USUARIO, QStringLiteral("selUSUARIO_PV")},
        {B_PARAMETRO, QStringLiteral("manPARAM_PV")},
        {QStringLiteral("B_SUCURSAL"), QStringLiteral("selSUCURSAL_PV")},
        {QStringLiteral("B_MOTIVO"), QStringLiteral("selMOTIVO_PV")},
        {QStringLiteral("B_MONEDA"), QStringLiteral("selMONEDA_PV")},
        {QStringLiteral("B_BANCO"), QStringLiteral("selBANCO_PV")},
        {QStringLiteral("B_EMISOR"), QStringLiteral("selEMISOR_TC_PV")},
        {QStringLiteral("B_OTRO_TIPO_PAGO"), QStringLiteral("selOTRO_TIPO_PAGO_PV")},
        {QStringLiteral("B_NIVEL_PRECIO"), QStringLiteral("selNIVELPRECIO_PV")},
        {QStringLiteral("B_CLIENTE_OMISION"), QStringLiteral("manCLIENTE_OMISION_PV")},
        {QStringLiteral("B_CLIENTE"), QStringLiteral("selCLIENTE_PV")},
        {QStringLiteral("B_BODEGA"), QStringLiteral("selBODEGA_PV")},
        {QStringLiteral("B_PRODUCTO"), QStringLiteral("selPRODUCTO_PV")},
        {QStringLiteral("B_PRECIO"), QStringLiteral("selPRECIO_PV")},
        {QStringLiteral("B_VENDEDOR"), QStringLiteral("selVENDEDOR_PV")},
        {QStringLiteral("B_SERIE"), QStringLiteral("selSERIE_PV")},
        {QStringLiteral("B_FACTURA"), QStringLiteral("selPV_FACTURA")},
        {QStringLiteral("B_VALE"), QStringLiteral("selVALE_DEV_PV")},
        {QStringLiteral("B_RECIBO"), QStringLiteral("selRECIBO_PV")},
        {QStringLiteral("B_CUADRE"), QStringLiteral("parCUADRE_PV"), true, 0},
        {QStringLiteral("B_CUADRE_IMP"), QStringLiteral("parCUADRE_PV"), true, 1},
        {QStringLiteral("B_VENTAS"), QStringLiteral("lisFACTURA_PV")},
    };
    // Every tool but the exit and the parameters needs a company; none needs a point of sale.
    t.sinEmpresa = {B_PARAMETRO};
    t.formasDocumento = {QStringLiteral("selPV_FACTURA")};
    return t;
}

namespace {
OpcionesMenu Opciones_PV()
{
    OpcionesMenu o;
    o.recargaAlAbrirSelector = false;
    o.selectorPuntoVenta = true;
    o.recuerdaSeleccion = false;
    // Primera_activacion relies on this: when it gives up during an open transaction, a later
    // activation does the refill.
    o.cadaActivacion = true;
    return o;
}
} // namespace

const QStringList& frmMenu_PV::Herramientas_catalogo()
{
    // Built once, at the first call, and kept for the life of the program. Users and parameters
    // are left out, so Existe_Sync does not touch them and B_USUARIO keeps following the
    // administrator right.
    static const QStringList claves = [] {
        QStringList c;
        const TablaHerramientas tabla = Tabla_QEV_PV();
        for (const QString& clave : tabla.grupos.first().herramientas)
            if (clave != B_USUARIO && clave != B_PARAMETRO)
                c << clave;
        return c;
    }();
    return claves;
}

frmMenu_PV::frmMenu_PV(QWidget* padre) : frmMenu(Tabla_QEV_PV(), Opciones_PV(), padre)
{
    Registra_formas_PV(*this);
    // Until the user check of the activation says otherwise.
    Habilita(B_USUARIO, false);
}

QString frmMenu_PV::ID_PUNTO_VENTA() const
{
    // The selector that the base window calls the branch's holds the points of sale here; the
    // branch itself is kept in sucursal_.
    return selectorSucursal()->codigo();
}

void frmMenu_PV::Primera_activacion()
{
    // A message shown in the middle of a form's save gives the activation back to this window:
    // the refill waits for the next activation, out of the save's transaction.
    if (Transaccion_abierta())
        return;
    // The selectors are filled before the rights are applied, and the second call may end the
    // program.
    Llena_empresas();
    Bloqueo_Funciones();
}

void frmMenu_PV::Llena_empresas()
{
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select CODIGO_EMPRESA"));
    sql.agrega(QStringLiteral("     , NOMBRE_EMPRESA"));
    sql.agrega(QStringLiteral("  From PV_PARAMETRO"));
    sql.agrega(QStringLiteral(" Order By 1"));
    // Rellena keeps the selector silent, so a change of company has to be passed on here. When the
    // company is the same, or none is listed, the branch and the points are still read again.
    const bool cambio = Rellena(selectorEmpresa(), Items(sql));
    if (cambio && !ID_EMPRESA().isEmpty())
        Cambio_empresa();   // refreshes the open forms and reads branch and points
    else
        Llena_sucursales();
}

void frmMenu_PV::Llena_sucursales()
{
    const QString empresa = ID_EMPRESA();
    // Cleared first, so that without a company no earlier branch remains.
    sucursal_.clear();
    if (!empresa.isEmpty()) {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("Select CODIGO_SUCURSAL"));
        sql.agrega(QStringLiteral("  From PV_PARAMETRO"));
        sql.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + sql.valor(Val(empresa)));
        sucursal_ = sql.valor_unico().trimmed();
    }
    Llena_Puntos();
}

void frmMenu_PV::Llena_Puntos()
{
    // Without a company the list stays empty and the refill below removes the old points.
    QStringList items;
    const QString empresa = ID_EMPRESA();
    if (!empresa.isEmpty()) {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("Select CODIGO_PUNTO_VENTA"));
        sql.agrega(QStringLiteral("     , RESPONSABLE_PUNTO_VENTA"));
        sql.agrega(QStringLiteral("  From PV_PUNTO_VENTA"));
        sql.agrega(QStringLiteral(" Where CODIGO_EMPRESA    = ") + sql.ligado(empresa));
        // Only the points assigned to this computer are listed. Both names are raised to upper
        // case, so "Caja1" matches "CAJA1".
        sql.agrega(QStringLiteral("   And upper(NOMBRE_PC) = upper(") + sql.ligado(Nombre_PC()) + QLatin1Char(')'));
        sql.agrega(QStringLiteral(" Order By 1"));
        items = Items(sql);
    }
    // The result is not used: a change of point of sale is not passed on from here.
    Rellena(selectorSucursal(), items);
}

void frmMenu_PV::Habilita(const QString& clave, bool habilitada)
{
    // A key without a tool is ignored.
    if (QAction* accion = herramienta(clave)) {
        // Looks up the form tied to the tool and asks whether it is available. A tool with no
        // entry in the form list counts as available.
        const bool disponible = [&] {
            for (const FormaHerramienta& f : tabla_.formas)
                if (f.clave == clave)
                    return Forma_disponible(f.forma);
            return true;
        }();
        // Both must hold: a tool the user has a right to stays off while its form is not
        // available.
        accion->setEnabled(habilitada && disponible);
    }
}

void frmMenu_PV::Bloqueo_Funciones()
{
    // Without a connection there is nobody to check, and the tools stay as they are.
    if (!sesion().conexion)
        return;
    const bool administrador = Es_administrador();
    Habilita(B_USUARIO, administrador);
    // Anyone but an administrator needs a row in PV_USUARIO, or the program ends. Administrators
    // pass without one, but the rights below still come from that table, so without a row they get
    // neither the sale tools nor the cash closing ones.
    if (!administrador) {
        const QString login = Sentencia_ligada{QStringLiteral("Select suser_sname()"), {}}.valor_unico();
        if (!Sentencia_ligada{QStringLiteral("Select 1 from PV_USUARIO where USUARIO = $1"), {login}}.existe()) {
            Mensaje_error(QStringLiteral("No se encontró la información del usuario: ") + login
                          + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA."));
            Termina_sistema();
            return;
        }
    }
    // The sale right: this computer has a point of sale, and the user may take orders or invoice.
    bool venta = false;
    // Only the existence of a row for this computer matters, whatever its company; the column
    // selected is not read.
    Sentencia_ligada punto;
    punto.agrega(QStringLiteral("Select TIPO_PUNTO_VENTA"));
    punto.agrega(QStringLiteral("  From PV_PUNTO_VENTA"));
    punto.agrega(QStringLiteral(" Where upper(NOMBRE_PC) = upper(") + punto.valor(Nombre_PC()) + QLatin1Char(')'));
    if (punto.existe()) {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("Select PERMITE_PED, PERMITE_FAC"));
        sql.agrega(QStringLiteral("  From PV_USUARIO"));
        sql.agrega(QStringLiteral(" Where USUARIO = suser_sname()"));
        const QList<QStringList> filas = Lee_filas(sql, Texto_fila::Pantalla);
        // One right is enough: PERMITE_PED at 0 with PERMITE_FAC at 1 opens the sale tools. No row
        // means no right.
        venta = !filas.isEmpty() && (filas.first().value(0) == QLatin1String("1") || filas.first().value(1) == QLatin1String("1"));
    }
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select 1"));
    sql.agrega(QStringLiteral("  From PV_USUARIO"));
    sql.agrega(QStringLiteral(" Where USUARIO     = suser_sname()"));
    sql.agrega(QStringLiteral("   And PERMITE_CUA = 1"));
    // This right does not depend on the computer having a point of sale; it opens receipts, cash
    // closing and reprinting alike.
    const bool cuadre = sql.existe();
    Habilita(QStringLiteral("B_FACTURA"), venta);
    Habilita(QStringLiteral("B_VALE"), venta);
    Habilita(QStringLiteral("B_RECIBO"), cuadre);
    Habilita(QStringLiteral("B_CUADRE"), cuadre);
    Habilita(QStringLiteral("B_CUADRE_IMP"), cuadre);
    // Acts on the catalogue tools only, none of which is switched above, so it undoes nothing set
    // there.
    Existe_Sync();
}

bool frmMenu_PV::Bandera(const QString& clave)
{
    // The flag is read from this window's own section of the settings, and a missing one counts as
    // False.
    const QString seccion = NSeccion();
    const bool valor = Lee_config(seccion, clave, QStringLiteral("False")).toString().trimmed().compare(
                           QLatin1String("True"), Qt::CaseInsensitive)
                       == 0;
    // Written back in one spelling: " true " is stored as "True" and any other word as "False", so
    // the entry exists after the first read.
    Graba_config(seccion, clave, valor ? QStringLiteral("True") : QStringLiteral("False"));
    return valor;
}

bool frmMenu_PV::Existe_Sync()
{
    const bool sincronizada = Bandera(QStringLiteral("SNC"));
    // A true flag turns the catalogue tools off. A false one turns them on again, though Habilita
    // still holds back those whose form is not available.
    for (const QString& clave : Herramientas_catalogo())
        Habilita(clave, !sincronizada);
    return sincronizada;
}
