/*
 * Builds the general program's main window from a table of tools, groups, menus and forms, and
 * adds its own rules for companies and rights. The constructor hands the table to frmMenu,
 * registers the form factories and then replaces some menu entries with twins that have other
 * captions. Tool keys such as "B_PARAMETRO" tie the table, the twins and the rights check
 * together. A click on a twin leaves its caption in tituloPulsado_ while the tool runs, so a
 * refusal can name the entry the user saw.
 */
#include "frmMenu_GN.h"

#include <QAction>
#include <QMenu>

#include "Formas_GN.h"
#include "Inicio_sistema.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"

namespace {
// The window also acts on these two tools by itself: it enables or disables the first and opens
// the second when there is no company to work with.
const QString B_USUARIO = QStringLiteral("B_USUARIO");
const QString B_EMPRESA = QStringLiteral("B_EMPRESA");

// The captions that the configuration menu gives its tools where they differ from the side band's.
struct TituloMenu {
    const char* clave;
    const char* titulo;
};
// The captions hold accented letters and are decoded as UTF-8 in Entradas_propias_menu; the keys
// are plain ASCII.
const TituloMenu TITULOS_CONFIGURACION[] = {
    {"B_PARAMETRO", "Parámetros"},
    {"B_CLIENTE_OMISION", "Características"},
    {"B_ETIQUETA", "Etiquetas DATAMAX"},
    {"B_ETIQUETA_OTRAS", "Etiquetas OTRAS"},
    {"B_ETIQUETA_TSC", "Etiquetas TSC"},
};

QString Sin_mnemonico(QString texto)
{
    // The parameter is a copy, so the caller's text stays as it is. "&Generales" gives
    // "Generales".
    return texto.remove(QLatin1Char('&'));
}
} // namespace

const QStringList& frmMenu_GN::Herramientas_ADM()
{
    // Built once and kept for the whole run, so the returned reference stays valid. A key added
    // here both joins the configuration group and starts to need the right "ADM".
    static const QStringList claves{QStringLiteral("B_PARAMETRO"), QStringLiteral("B_CLIENTE_OMISION"),
                                    QStringLiteral("B_ETIQUETA"), QStringLiteral("B_ETIQUETA_OTRAS"),
                                    QStringLiteral("B_ETIQUETA_TSC")};
    return claves;
}

TablaHerramientas Tabla_QEV_GN()
{
    TablaHerramientas t;
    t.herramientas = {
        {B_USUARIO, QStringLiteral("Usuarios"), QStringLiteral("Usuarios del sistema")},
        {B_EMPRESA, QStringLiteral("Empresas"), QStringLiteral("Empresas a ser administradas")},
        {QStringLiteral("B_SUCURSAL"), QStringLiteral("Sucursales"), QStringLiteral("Sucursales de la empresa")},
        {QStringLiteral("B_MOTIVO"), QStringLiteral("Sucesos"), QStringLiteral("Clasificación de sucesos")},
        {QStringLiteral("B_COLOR"), QStringLiteral("Colores standard"), QStringLiteral("Catálogo de colores standard")},
        {QStringLiteral("B_MONEDA"), QStringLiteral("Monedas"), QStringLiteral("Catálogo de monedas")},
        {QStringLiteral("B_BANCO"), QStringLiteral("Bancos"),
         QStringLiteral("Catálogo de bancos del sistema y cuentas de la empresa")},
        {QStringLiteral("B_EMISOR"), QStringLiteral("Emisores"), QStringLiteral("Emisores de tarjetas de crédito")},
        {QStringLiteral("B_IMPUESTO"), QStringLiteral("Impuestos"), QStringLiteral("Catálogo de impuestos")},
        {QStringLiteral("B_OTRO_TIPO_PAGO"), QStringLiteral("Otros tipos de pago"),
         QStringLiteral("Catálogo de otros tipos de pago")},
        {QStringLiteral("B_CONDPAGO"), QStringLiteral("Condiciones pago"),
         QStringLiteral("Catálogo de condiciones de pago (crédito en días)")},
        {QStringLiteral("B_PROVEEDOR"), QStringLiteral("Proveedores"), QStringLiteral("Catálogo de proveedores")},
        {QStringLiteral("B_NIVELPRECIO"), QStringLiteral("Niveles de precio"),
         QStringLiteral("Clasificación de precios de producto")},
        {QStringLiteral("B_CLASE_CLIENTE"), QStringLiteral("Clases de cliente"), QStringLiteral("Clasificación de clientes")},
        {QStringLiteral("B_CLIENTE"), QStringLiteral("Clientes"), QStringLiteral("Catálogo de clientes")},
        {QStringLiteral("B_PARAMETRO"), QStringLiteral("Parámetros"),
         QStringLiteral("Parámetros por módulo para ejecución del sistema")},
        {QStringLiteral("B_CLIENTE_OMISION"), QStringLiteral("Características"),
         QStringLiteral("Características en definición de nuevos clientes")},
        {QStringLiteral("B_ETIQUETA"), QStringLiteral("Diseño etiqueta"),
         QStringLiteral("Diseño de etiqueta con código de barras DATAMAX")},
        {QStringLiteral("B_ETIQUETA_OTRAS"), QStringLiteral("Diseño etiqueta"),
         QStringLiteral("Diseño de etiqueta con código de barras OTRAS IMPRESORAS")},
        {QStringLiteral("B_ETIQUETA_TSC"), QStringLiteral("Diseño etiqueta"),
         QStringLiteral("Diseño de etiqueta con código de barras TSC")},
    };
    QStringList administracion;
    // The administration group is the first 15 tools of the list, B_USUARIO to B_CLIENTE. Their
    // order matters: a tool inserted among them needs a higher limit, or B_CLIENTE drops out of
    // the group.
    for (int i = 0; i < 15; ++i)
        administracion << t.herramientas.at(i).clave;
    const QStringList configuracion = frmMenu_GN::Herramientas_ADM();
    t.grupos = {
        {QStringLiteral("TB_GENADM"), QStringLiteral("Administración"), administracion},
        {QStringLiteral("TB_GENPAR"), QStringLiteral("Configuración"), configuracion},
        {QStringLiteral("TB_PERSONALIZAR"), QStringLiteral("Personalizar"),
         Herramientas_personalizar()},
        {QStringLiteral("TB_HERRAMIENTA"), QStringLiteral("Herramientas"), {QStringLiteral("B_ABOUT")}},
    };
    t.menuBarra = {
        {QStringLiteral("MB_GENERAL"), QStringLiteral("&Generales"), QStringLiteral("PM_GENERAL")},
    };
    t.menuBarra += Menu_barra_comun();
    // PM_GENERAL opens the two menus defined after it, linked by the names PM_GENADM and
    // PM_GENPAR.
    t.menus = {
        {QStringLiteral("PM_GENERAL"),
         {{QStringLiteral("B_GENADM"), QStringLiteral("&Administración"), QStringLiteral("PM_GENADM")},
          {QStringLiteral("B_GENPAR"), QStringLiteral("&Configuración"), QStringLiteral("PM_GENPAR")}}},
        {QStringLiteral("PM_GENADM"), Entradas_menu(administracion)},
        // The menu's own captions are given to twins of these tools (Entradas_propias_menu), so
        // that the side band keeps its captions.
        {QStringLiteral("PM_GENPAR"), Entradas_menu(configuracion)},
    };
    // Pairs each tool key with the name under which Registra_formas_GN registers the form.
    t.formas = {
        {B_USUARIO, QStringLiteral("selUSUARIO")},
        {B_EMPRESA, QStringLiteral("selEMPRESA")},
        {QStringLiteral("B_SUCURSAL"), QStringLiteral("selSUCURSAL")},
        {QStringLiteral("B_MOTIVO"), QStringLiteral("selMOTIVO")},
        {QStringLiteral("B_COLOR"), QStringLiteral("selSTD_COLOR")},
        {QStringLiteral("B_MONEDA"), QStringLiteral("selMONEDA")},
        {QStringLiteral("B_BANCO"), QStringLiteral("selBANCO")},
        {QStringLiteral("B_EMISOR"), QStringLiteral("selEMISOR_TC")},
        {QStringLiteral("B_IMPUESTO"), QStringLiteral("selIMPUESTO")},
        {QStringLiteral("B_OTRO_TIPO_PAGO"), QStringLiteral("selOTRO_TIPO_PAGO")},
        {QStringLiteral("B_CONDPAGO"), QStringLiteral("selCONDICION")},
        {QStringLiteral("B_PROVEEDOR"), QStringLiteral("selPROVEEDOR")},
        {QStringLiteral("B_NIVELPRECIO"), QStringLiteral("selNIVELPRECIO")},
        {QStringLiteral("B_CLASE_CLIENTE"), QStringLiteral("selCLASE_CLIENTE")},
        {QStringLiteral("B_CLIENTE"), QStringLiteral("selCLIENTE")},
        {QStringLiteral("B_PARAMETRO"), QStringLiteral("manPARAMETRO")},
        {QStringLiteral("B_CLIENTE_OMISION"), QStringLiteral("manCLIENTE_OMISION")},
        {QStringLiteral("B_ETIQUETA"), QStringLiteral("manETIQUETA")},
        {QStringLiteral("B_ETIQUETA_OTRAS"), QStringLiteral("manETIQUETA_OTRAS")},
        {QStringLiteral("B_ETIQUETA_TSC"), QStringLiteral("manETIQUETA_TSC")},
    };
    // Companies are defined before any can be selected.
    t.sinEmpresa = {B_EMPRESA};
    return t;
}

namespace {
// QEV_GN has the serial port of label printing instead of the slider, locks no selector and
// reloads nothing when a selector opens: it is the program that the others start.
OpcionesMenu Opciones_QEV_GN()
{
    OpcionesMenu o;
    o.deslizador = false;
    o.bloqueaSelectores = false;
    o.recargaAlAbrirSelector = false;
    return o;
}
} // namespace

frmMenu_GN::frmMenu_GN(QWidget* padre) : frmMenu(Tabla_QEV_GN(), Opciones_QEV_GN(), padre)
{
    Registra_formas_GN(*this);
    // Needs the menus and actions that the frmMenu constructor has made from the table.
    Entradas_propias_menu();
    // Until the user check has run, nobody has "Usuarios".
    if (QAction* usuarios = herramienta(B_USUARIO))
        usuarios->setEnabled(false);
}

void frmMenu_GN::Entradas_propias_menu()
{
    // Found by object name; without that menu there is nothing to replace.
    auto* menu = findChild<QMenu*>(QStringLiteral("PM_GENPAR"));
    if (!menu)
        return;
    for (const TituloMenu& t : TITULOS_CONFIGURACION) {
        const QString clave = QLatin1String(t.clave);
        const QString titulo = QString::fromUtf8(t.titulo);
        QAction* original = herramienta(clave);
        // No twin is made where the captions agree. By the table, B_PARAMETRO is "Parámetros" in
        // both places, while B_ETIQUETA is "Diseño etiqueta" against "Etiquetas DATAMAX" and gets
        // one.
        if (!original || original->text() == titulo)
            continue;
        // A twin with the menu's caption: it follows the tool's state and runs the same key.
        auto* gemela = new QAction(original->icon(), titulo, menu);
        // The twin has the tool's key as its object name too, so a search by name can meet either
        // action.
        gemela->setObjectName(clave);
        auto copia = [gemela, original] {
            gemela->setEnabled(original->isEnabled());
            gemela->setToolTip(original->toolTip());
        };
        // Run once by hand, because the signal reports only later changes.
        copia();
        // Every later change of the tool's state or tooltip reaches the twin. With the twin as
        // context, the connection ends when the twin is destroyed.
        connect(original, &QAction::changed, gemela, copia);
        connect(gemela, &QAction::triggered, this, [this, clave, gemela] {
            // Set before the click is handled and cleared after it, so a click on the side band
            // finds it empty.
            tituloPulsado_ = Sin_mnemonico(gemela->text());
            Herramienta_click(clave);
            tituloPulsado_.clear();
        });
        // The original marks the place, so the twin goes in before it is removed. removeAction
        // only takes it off this menu; the action itself lives on.
        menu->insertAction(original, gemela);
        menu->removeAction(original);
    }
}

void frmMenu_GN::Primera_activacion()
{
    // The company messages and the bootstrap come before the user check.
    frmMenu::Primera_activacion();
    // Runs last because it may end the program.
    Bloqueo_Funciones();
}

void frmMenu_GN::Sin_empresas()
{
    // Tells three cases apart in order: no company exists, none is assigned to this user, or none
    // of the user's is active. No query tests the last one; it is what remains after the other
    // two.
    const bool administrador = Es_administrador();
    // A lambda, so the right is looked up only in the branches that need it, and not at all for a
    // server administrator.
    auto puedeDefinir = [administrador] { return administrador || Permiso_usuario(QStringLiteral("ADM")); };
    if (!Sentencia_ligada{QStringLiteral("Select 1 from GN_EMPRESA")}.existe()) {
        if (puedeDefinir()) {
            Mensaje_aviso(QStringLiteral("Se detectó que no existen empresas de trabajo, defina una o más empresas a "
                                         "ser administradas."));
            // Goes through the normal tool click. B_EMPRESA is not one of the "ADM" tools, so
            // Permite_herramienta lets it pass, and the table lists it as usable without a
            // company.
            Herramienta_click(B_EMPRESA);
        } else {
            Mensaje_error(QStringLiteral("No existen empresas para administrar. SOLICITE AL ADMINISTRADOR QUE DEFINA "
                                         "LA(S) EMPRESA(S) DE TRABAJO."));
        }
        return;
    }
    // An administrator counts as assigned without having a row. For others suser_sname(), the SQL
    // Server login, must appear in the table.
    const bool asignadas =
        administrador || Sentencia_ligada{QStringLiteral("Select 1 from GN_USUARIO_EMPRESA Where USUARIO = suser_sname()")}.existe();
    if (!asignadas) {
        Mensaje_error(QStringLiteral("Se detectó que NO le han asignado empresa(s) de trabajo. SOLICITELA AL "
                                     "ADMINISTRADOR DEL SISTEMA."));
        return;
    }
    const QString inactivas =
        QStringLiteral("Se detecto que usted posee empresas para administrar, pero ninguna de ellas está activa");
    if (puedeDefinir()) {
        Mensaje_aviso(inactivas + QStringLiteral(", por favor active alguna empresa."));
        Herramienta_click(B_EMPRESA);
    } else {
        Mensaje_error(inactivas + QStringLiteral(". SOLICITE LA ACTIVACION DE ALGUNA EMPRESA AL ADMINISTRADOR."));
    }
}

void frmMenu_GN::Bloqueo_Funciones()
{
    QAction* usuarios = herramienta(B_USUARIO);
    // Administrators leave here, so they need no GN_USUARIO row.
    if (Es_administrador()) {
        // A tool whose form is not there yet stays disabled.
        if (usuarios)
            usuarios->setEnabled(Forma_disponible(QStringLiteral("selUSUARIO")));
        return;
    }
    if (usuarios)
        usuarios->setEnabled(false);
    // Read into a variable because it serves twice, as the bound value of the next query and in
    // the message.
    const QString login = Sentencia_ligada{QStringLiteral("Select suser_sname()")}.valor_unico();
    if (Sentencia_ligada{QStringLiteral("Select 1 from GN_USUARIO where USUARIO = $1"), {login}}.existe())
        return;
    Mensaje_error(QStringLiteral("No se encontró la información del usuario: ") + login
                  + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA."));
    Termina_sistema();
}

bool frmMenu_GN::Permite_herramienta(const QString& clave)
{
    // Tools outside the configuration group pass without a query.
    if (!Herramientas_ADM().contains(clave))
        return true;
    // Asked at every click, so a change of the user's rights counts at once.
    if (Permiso_usuario(QStringLiteral("ADM")))
        return true;
    // From the menu, B_ETIQUETA is refused as "ETIQUETAS DATAMAX"; from the side band, where no
    // caption was left, the action's own text gives "DISEÑO ETIQUETA".
    QString titulo = tituloPulsado_;
    if (titulo.isEmpty())
        if (QAction* accion = herramienta(clave))
            titulo = Sin_mnemonico(accion->text());
    Mensaje_error(QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA ACCEDER A ")
                  + titulo.toUpper() + QStringLiteral(", SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA."));
    return false;
}
