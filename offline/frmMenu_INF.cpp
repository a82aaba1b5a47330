/*
 * Main menu of the off-line program: it describes its tools in a table, registers how each tool's
 * window is made, and checks the configuration when first shown. The tools' keys tie the table
 * together, and the form names in it must match those given to Registra_fabrica. Lee_config_INF
 * fills acc_, which the capture window receives later, and reports failure through the form's
 * label: "*" means that the program cannot go on. Primera_activacion and closeEvent read that
 * label to end without asking. The report tool has no window and runs through Accion_programa
 * instead.
 */
#include "frmMenu_INF.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>

#include "Conexion_ACCESS.h"
#include "Configuracion_INF.h"
#include "Configuracion_ini.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Mensajes.h"
#include "Lectura_archivo.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "Rutas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "manETIQUETA.h"
#include "manETIQUETA_OTRAS.h"
#include "manETIQUETA_TSC.h"
#include "manPARAM_INF.h"
#include "manTOMA_FISICA.h"

namespace {
const QString B_TOMA = QStringLiteral("B_TOMA");
const QString B_TOMA_REPORTE = QStringLiteral("B_TOMA_REPORTE");
const QString B_PARAMETRO = QStringLiteral("B_PARAMETRO");
// QEV.ini holds a few short lines; a file far beyond that is no configuration file.
constexpr qint64 TAMANO_INI = 1024 * 1024;

OpcionesMenu Opciones_QEV_INF()
{
    OpcionesMenu o;
    // With the slider off and no selectors, the menu keeps only what the off-line tools need.
    o.deslizador = false;   // the serial port of label printing instead
    o.bloqueaSelectores = false;
    o.recargaAlAbrirSelector = false;
    o.recuerdaSeleccion = false;
    o.selectores = false;
    o.preguntaSalida = QStringLiteral("Está seguro de apagar el sistema?");
    return o;
}
} // namespace

TablaHerramientas Tabla_QEV_INF()
{
    TablaHerramientas t;
    t.herramientas = {
        {B_TOMA, QStringLiteral("Toma física"), QStringLiteral("Registro de la toma física")},
        {B_TOMA_REPORTE, QStringLiteral("Reporte toma física"), QStringLiteral("Reporte toma física")},
        {B_PARAMETRO, QStringLiteral("Configuración"), QStringLiteral("Configuración")},
        {QStringLiteral("B_ETIQUETA"), QStringLiteral("Diseño etiqueta"), QStringLiteral("Etiquetas con impresoras DATAMAX")},
        {QStringLiteral("B_ETIQUETA_TSC"), QStringLiteral("Diseño etiqueta"), QStringLiteral("Etiquetas con impresoras TSC")},
        {QStringLiteral("B_ETIQUETA_OTRAS"), QStringLiteral("Diseño etiqueta"),
         QStringLiteral("Etiquetas con otras impresoras")},
    };
    // One list feeds both the toolbar group and the drop-down menu, so the two show the same tools
    // in the same order. A new tool has to be added here as well as in the table above.
    const QStringList inventario{B_TOMA, B_TOMA_REPORTE, B_PARAMETRO, QStringLiteral("B_ETIQUETA"),
                                 QStringLiteral("B_ETIQUETA_TSC"), QStringLiteral("B_ETIQUETA_OTRAS")};
    t.grupos = {{QStringLiteral("TB_INVENTARIO"), QStringLiteral("Inventario"), inventario}};
    t.menuBarra = {{QStringLiteral("MB_INVENTARIO"), QStringLiteral("&Inventario"), QStringLiteral("PM_INVENTARIO")}};
    t.menus = {{QStringLiteral("PM_INVENTARIO"), Entradas_menu(inventario)}};
    // B_TOMA_REPORTE is left out on purpose of this list, as it opens no form; its key is handled
    // in Accion_programa.
    t.formas = {
        {B_TOMA, QStringLiteral("manTOMA_FISICA")},
        {B_PARAMETRO, QStringLiteral("manPARAM_INF")},
        {QStringLiteral("B_ETIQUETA"), QStringLiteral("manETIQUETA")},
        {QStringLiteral("B_ETIQUETA_TSC"), QStringLiteral("manETIQUETA_TSC")},
        {QStringLiteral("B_ETIQUETA_OTRAS"), QStringLiteral("manETIQUETA_OTRAS")},
    };
    return t;
}

frmMenu_INF::frmMenu_INF(QWidget* padre) : frmMenu(Tabla_QEV_INF(), Opciones_QEV_INF(), padre)
{
    setWindowTitle(QStringLiteral("Transacción OFF-LINE (frmMENU)"));
    // The capture window takes the new-product text when it loads; a window that finds no usable
    // count file is not made at all, so the tool ends there.
    Registra_fabrica(QStringLiteral("manTOMA_FISICA"), [this]() -> QWidget* {
        if (!manTOMA_FISICA::Revisa_archivo(Archivo_toma()))
            return nullptr;
        // Pushed only after the file check, so that a refused opening leaves no stray value on the
        // stack, and before the window is made, so that the value is there to be taken.
        Apila_valor(Texto_nuevo_producto());
        return new manTOMA_FISICA(acc_);
    });
    Registra_fabrica(QStringLiteral("manPARAM_INF"), [] { return new manPARAM_INF; });
    Registra_fabrica(QStringLiteral("manETIQUETA"), [] { return new manETIQUETA; });
    Registra_fabrica(QStringLiteral("manETIQUETA_TSC"), [] { return new manETIQUETA_TSC; });
    Registra_fabrica(QStringLiteral("manETIQUETA_OTRAS"), [] { return new manETIQUETA_OTRAS; });
}

QString frmMenu_INF::DProd(const QString&)
{
    // The product is ignored: every one gets 5, as text.
    return QStringLiteral("5");
}

void frmMenu_INF::showEvent(QShowEvent* evento)
{
    // The template sets the caption and restores the position; then the configuration is read.
    frmMenu::showEvent(evento);
    if (!leido_) {
        // Set before the reading, because a message shown there runs its own event loop and
        // another show event could otherwise start a second reading. The result is not used here;
        // a failure is carried by the form's label.
        leido_ = true;
        Lee_config_INF();
        formaPrincipal() = this;
    }
}

bool frmMenu_INF::Lee_config_INF()
{
    const QString ruta = Archivo_configuracion(QStringLiteral("QEV.ini"));
    if (!QFileInfo::exists(ruta)) {
        // The mark goes on before the message, so an activation or a close while it is open
        // already finds the program unable to go on.
        Pon_etiqueta_forma(this, QStringLiteral("*"));
        Mensaje_error(QStringLiteral("Se detectó que no ha configurado la información general del programa (QEV.Ini). "
                                     "Utilice primero algún programa que tenga conectividad con la Base de datos (Ej. "
                                     "QEV_IN.Exe)"));
        Termina_sistema();
        return false;
    }
    // CRD= gives the reports folder; a file that cannot be read leaves it empty, and the data
    // source test below says why.
    QFile archivo(ruta);
    QString error;
    if (Abre_lectura(archivo, error)) {
        ValoresINI valores;
        Interpreta_INI(archivo.read(TAMANO_INI), valores);
        Ruta_reportes() = valores.crd;
    }
    // Marked first: an activation while the data source's message is shown must find the mark.
    Pon_etiqueta_forma(this, QStringLiteral("*"));
    // The data source is looked for in the folder where QEV.ini was found. An empty result means
    // that it did not open, and then the "*" stays; otherwise the label is cleared and closing
    // follows the normal path.
    acc_ = Conexion_ACCESS_en(QFileInfo(ruta).path());
    if (!acc_.isEmpty())
        Pon_etiqueta_forma(this, QString());
    return !acc_.isEmpty();
}

void frmMenu_INF::Primera_activacion()
{
    // A program whose data source did not open ends here, without the exit question.
    if (Etiqueta_forma(this) == QLatin1String("*"))
        close();
}

void frmMenu_INF::closeEvent(QCloseEvent* evento)
{
    if (Etiqueta_forma(this) == QLatin1String("*")) {
        // The close is refused and Termina_sistema is called in its place; the template's
        // closeEvent, with its exit question, is not reached.
        evento->ignore();
        Termina_sistema();
        return;
    }
    frmMenu::closeEvent(evento);
}

bool frmMenu_INF::Accion_programa(const QString& clave)
{
    // False tells the caller that the key was not handled here; true is returned for the report
    // even when it ends in the message about the missing count file.
    if (clave != B_TOMA_REPORTE)
        return false;
    Imprime_reporte_acc();
    return true;
}

void frmMenu_INF::Imprime_reporte_acc()
{
    const QString archivo = Archivo_toma();
    if (!Existe_archivo_toma(archivo)) {
        Mensaje_error(QStringLiteral("Debe definir archivo para la toma física. DEFINALO EN LA OPCION DE CONFIGURACION"));
        return;
    }
    const QString nombre = Ruta_archivo(archivo.trimmed(), false, false, true).trimmed();
    // The list must have its two places before they are filled by index. The second parameter
    // carries the same text that the capture window receives for new products, so both must keep
    // coming from Texto_nuevo_producto.
    Dimensiona_parametros(2);
    Parametros_reporte().lista[0] = QStringLiteral("_archivo=") + Texto_SQL(nombre);
    Parametros_reporte().lista[1] = QStringLiteral("_desc_nuevo_prod=") + Texto_SQL(Texto_nuevo_producto());
    // The report reads the count file itself as its data source: the trimmed path after the
    // "sqlite:" prefix, because the check above also accepts a path with blanks around it.
    Imprime_reporte(QStringLiteral("IN_Toma_Fisica"), QString(), QStringLiteral("Detalle toma física"),
                    QStringLiteral("P"), QStringLiteral("sqlite:") + archivo.trimmed(), QStringLiteral("V"));
}
