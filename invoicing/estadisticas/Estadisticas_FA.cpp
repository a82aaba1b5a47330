/*
 * Builds the sales statistics windows, each a Forma_reporte whose Imprime_miembro turns the
 * controls into formulas and a report name and passes them to Imprime_filas. Windows with controls
 * of their own give the base a callback to Controles; Al_cargar then sets starting values, and the
 * lists that depend on the company are read again by Refresh_data. Where a report takes row
 * values, Formulas_valores receives a list of names and a list from Valores matched by position,
 * so both must change together. pcrVENTA_SF and pcrVENTA_FP each hold three reports, picked by a
 * mode fixed at construction.
 */
#include "Estadisticas_FA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Caja_codigo.h"
#include "Caja_fecha.h"
#include "Configuracion_usuario.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Resultado.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Servicios.h"
#include "Sesion.h"
#include "frmMenu.h"
#include "pcrRESUMEN_VTA.h"

namespace {

// "DateTime(2024,3,1,00,00,00)", or the day's last second.
QString Momento(const QDate& fecha, bool fin)
{
    // Month and day go in without padding, while the time is a ready-made text of three fields.
    // For 31 March 2024 with `fin` set the result is "DateTime(2024,3,31,23,59,59)", so a range
    // closed with it takes in the whole last day.
    return QStringLiteral("DateTime(%1,%2,%3,%4)")
        .arg(fecha.year())
        .arg(fecha.month())
        .arg(fecha.day())
        .arg(fin ? QStringLiteral("23,59,59") : QStringLiteral("00,00,00"));
}

// What a mode changes in its window: the title, which also names the printout and can serve as a
// settings section, and the report to run.
struct ModoVenta {
    QString titulo;
    QString reporte;
};

// A mode other than 2 or 3 gets the volume report. This agrees with the constructor, which stores
// 1 for a mode out of range, so the title taken from the raw mode and the report taken later from
// modo_ belong together.
ModoVenta Modo_venta_sf(int modo)
{
    switch (modo) {
    case 2:
        return {QStringLiteral("Evolución de venta por: sucursal/familia/marca"), QStringLiteral("FA_Venta_Evolucion")};
    case 3:
        return {QStringLiteral("Comparativo de venta entre: sucursales/familias/marcas"),
                QStringLiteral("FA_Venta_Comparativo")};
    default:
        return {QStringLiteral("Volumen de venta por: sucursal/familia/marca"), QStringLiteral("FA_Venta_SF")};
    }
}

// The blanks stand where other entries carry their code, so the trimmed code is empty and
// Texto_o_nulo binds Null, meaning no single branch. LlenaFiltros also recognises the entry by its
// leading blank, and Sucursales by its whole text.
const QString TODAS_SUCURSALES = QStringLiteral("     : Todas las sucursales");

// A bound value: the text, or Null when empty.
QVariant Texto_o_nulo(const QString& texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// The same fallback as Modo_venta_sf: a mode other than 2 or 3 gives the sales by family and
// gender, in step with the 1 that the constructor stores.
ModoVenta Modo_venta_fp(int modo)
{
    switch (modo) {
    case 2:
        return {QStringLiteral("Productos mejor vendidos por familia"), QStringLiteral("FA_Venta_Mejores")};
    case 3:
        return {QStringLiteral("Existencia y ventas por familia - género"), QStringLiteral("FA_Existencia_venta")};
    default:
        return {QStringLiteral("Ventas por familia - género"), QStringLiteral("FA_Venta_Genero")};
    }
}

// The windows of a mode: the period's two dates and the member's own controls.
Forma_reporte::Descripcion Descripcion_modo(const QString& titulo, std::function<void(QGridLayout&, int&)> propios)
{
    // No designed caption: the window's caption is the mode's title and its name.
    return {.textoTitulo = titulo,
            .fechas = {{.nombre = QStringLiteral("FEC_INI"), .etiqueta = QStringLiteral("Fecha inicial :"), .inicioMes = true},
                       {.nombre = QStringLiteral("FEC_FIN"), .etiqueta = QStringLiteral("Fecha final :"), .lado = true}},
            .propios = std::move(propios)};
}

// The three pictures of a window's modes ("IMG0" to "IMG2", the tools' icons), only the mode's shown.
QList<QLabel*> Imagenes_modo(const QStringList& claves, int modo, QWidget* padre)
{
    QList<QLabel*> imagenes;
    for (int i = 0; i < claves.size(); ++i) {
        imagenes << Forma_reporte::Imagen(QStringLiteral("IMG%1").arg(i), claves.at(i), padre);
        // Modes count from 1 and pictures from 0: mode 2 shows IMG1 and hides IMG0 and IMG2.
        imagenes.last()->setVisible(i == modo - 1);
    }
    return imagenes;
}

// The object name is set as well as the text, so the label can be found by name like the control
// it belongs to.
QLabel* Etiqueta(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

} // namespace

// Ties each window's name to a factory that creates a new, parentless window on each call. The
// names have to match those the menu asks for. The two windows with modes are built through their
// default constructors, which take the mode from Modo_pila at that moment.
void Registra_estadisticas(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("pcrDESCUADRES"), [] { return new pcrDESCUADRES; });
    menu.Registra_fabrica(QStringLiteral("pcrMARGEN_UTILIDAD"), [] { return new pcrMARGEN_UTILIDAD; });
    menu.Registra_fabrica(QStringLiteral("pcrCOMISION"), [] { return new pcrCOMISION; });
    menu.Registra_fabrica(QStringLiteral("pcrVENTA_SF"), [] { return new pcrVENTA_SF; });
    menu.Registra_fabrica(QStringLiteral("pcrVENTA_FP"), [] { return new pcrVENTA_FP; });
    menu.Registra_fabrica(QStringLiteral("pcrDESGLOSE"), [] { return new pcrDESGLOSE; });
    menu.Registra_fabrica(QStringLiteral("pcrRESUMEN_VTA"), [] { return new pcrRESUMEN_VTA; });
}

pcrDESCUADRES::pcrDESCUADRES(QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrDESCUADRES"),
                    {.titulo = QStringLiteral("Descuadres en registro de ventas"),
                     .fechas = {{.nombre = QStringLiteral("FEC_INI"), .etiqueta = QStringLiteral("Fecha inicial :"),
                                 .inicioMes = true},
                                {.nombre = QStringLiteral("FEC_FIN"), .etiqueta = QStringLiteral("Fecha final :"),
                                 .lado = true}},
                     .refresca = false},
                    padre)
{
}

// The period runs from the first second of the initial day to the last second of the final one, so
// sales made during the final day are inside it.
QStringList pcrDESCUADRES::Formulas() const
{
    return {QStringLiteral("_fechai=") + Momento(fecha(QStringLiteral("FEC_INI"))->date(), false),
            QStringLiteral("_fechaf=") + Momento(fecha(QStringLiteral("FEC_FIN"))->date(), true)};
}

// The formulas carry only the period; the company is limited here, through the report's record
// selection.
QString pcrDESCUADRES::Seleccion() const
{
    return QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA());
}

void pcrDESCUADRES::Imprime_miembro()
{
    Imprime_filas(Formulas(), QStringLiteral("FA_Descuadre_Venta"), Seleccion(), QStringLiteral("Descuadres en ventas"));
}

pcrMARGEN_UTILIDAD::pcrMARGEN_UTILIDAD(QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrMARGEN_UTILIDAD"),
                    {.titulo = QStringLiteral("Márgenes de utilidad"),
                     .pares = {Par::Tiendas, Par::Familias},
                     .fechas = {{.nombre = QStringLiteral("FECHAI"), .etiqueta = QStringLiteral("Fecha inicial :"),
                                 .inicioMes = true},
                                {.nombre = QStringLiteral("FECHAF"), .etiqueta = QStringLiteral("Fecha final :"),
                                 .lado = true}},
                     // One product box alone narrows nothing.
                     .productosAmbos = false},
                    padre)
{
}

// Gives the report its period, the cost formula from Suprime_costo and the branch texts. These
// formulas do not filter by branch: the rows are narrowed in Seleccion, which has to use the same
// test for a chosen branch.
QStringList pcrMARGEN_UTILIDAD::Formulas() const
{
    QStringList f{QStringLiteral("FINI=") + Fecha_reporte(fecha(QStringLiteral("FECHAI"))->date()),
                  QStringLiteral("FFIN=") + Fecha_reporte(fecha(QStringLiteral("FECHAF"))->date()), Suprime_costo()};
    // The branches named as their whole entries, or '' when none is chosen ("No utilizar").
    const QComboBox* inicial = lista(QStringLiteral("CODIGO_TIENDA"));
    // The list's last entry is the one for no branch, so an index counts only when another entry
    // follows it. With three branches and that entry, indexes 0 to 2 name a branch and 3 does not;
    // an empty list, at index -1, fails the first test.
    const bool conSucursal = inicial && inicial->currentIndex() >= 0 && inicial->currentIndex() + 1 < inicial->count();
    f << QStringLiteral("SUC_INI=") + (conSucursal ? Texto_SQL(inicial->currentText()) : QStringLiteral("''"))
      << QStringLiteral("SUC_FIN=") + (conSucursal ? Texto_SQL(lista(QStringLiteral("CODIGO_TIENDA_F"))->currentText())
                                                   : QStringLiteral("''"));
    return f;
}

// Builds the record selection by appending conditions to the company's, which is always there;
// that is why each later piece can open with " And ". Branch, product and family are optional, the
// period is not.
QString pcrMARGEN_UTILIDAD::Seleccion() const
{
    QString s = QStringLiteral("{FA_RESUMENDIA_PR.CODIGO_EMPRESA}        = ") + Texto_SQL(servicios().ID_EMPRESA());
    const QComboBox* inicial = lista(QStringLiteral("CODIGO_TIENDA"));
    // The initial branch decides for both ends: when it is the closing entry, the final branch is
    // not looked at and no branch condition is added.
    if (inicial && inicial->currentIndex() >= 0 && inicial->currentIndex() + 1 < inicial->count())
        s += QStringLiteral(" And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} >= ") + Texto_SQL(codigo(QStringLiteral("CODIGO_TIENDA")))
             + QStringLiteral(" And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} <= ") + Texto_SQL(codigo(QStringLiteral("CODIGO_TIENDA_F")));
    const QString productoI = caja(QStringLiteral("PRODUCTOI"))->text();
    const QString productoF = caja(QStringLiteral("PRODUCTOF"))->text();
    // A range needs both ends. With only an initial product typed, or only blanks in one of the
    // boxes, products are not narrowed.
    if (!productoI.trimmed().isEmpty() && !productoF.trimmed().isEmpty())
        s += QStringLiteral(" And {IN_PRODUCTO.CODIGO_PRODUCTO} >=") + Texto_SQL(productoI)
             + QStringLiteral(" And {IN_PRODUCTO.CODIGO_PRODUCTO} <=") + Texto_SQL(productoF);
    const QString familiaI = codigo(QStringLiteral("FAMILIAI"));
    const QString familiaF = codigo(QStringLiteral("FAMILIAF"));
    // The same rule for families: a list without a code at either end leaves the family condition
    // out.
    if (!familiaI.isEmpty() && !familiaF.isEmpty())
        s += QStringLiteral(" And {IN_PRODUCTO.CODIGO_FAMILIA} >=") + Texto_SQL(familiaI)
             + QStringLiteral(" And {IN_PRODUCTO.CODIGO_FAMILIA} <=") + Texto_SQL(familiaF);
    // Plain dates, both ends included, compared with the day of the summary rows; no time of day
    // is needed here, unlike in pcrDESCUADRES.
    s += QStringLiteral(" And {FA_RESUMENDIA_PR.FECHA_RESUMEN} >= ") + Fecha_reporte(fecha(QStringLiteral("FECHAI"))->date())
         + QStringLiteral(" And {FA_RESUMENDIA_PR.FECHA_RESUMEN} <= ") + Fecha_reporte(fecha(QStringLiteral("FECHAF"))->date());
    return s;
}

void pcrMARGEN_UTILIDAD::Imprime_miembro()
{
    Imprime_filas(Formulas(), QStringLiteral("FA_Venta_Margen"), Seleccion(), QStringLiteral("Margen de utilidades"));
}

pcrCOMISION::pcrCOMISION(QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrCOMISION"),
                    {.titulo = QStringLiteral("Comisión directa por vendedor"),
                     .fechas = {{.nombre = QStringLiteral("FEC_INI"), .etiqueta = QStringLiteral("Fecha inicial :"),
                                 .inicioMes = true},
                                {.nombre = QStringLiteral("FEC_FIN"), .etiqueta = QStringLiteral("Fecha final :"),
                                 .lado = true}},
                     .propios = [this](QGridLayout& capa, int& fila) { Controles(capa, fila); },
                     .refresca = false},
                    padre)
{
}

// Adds the window's own rows to the base's grid. `fila` is the next free row and is shared with
// the caller: the last widget placed in a row advances it, so on return it points below everything
// added here.
void pcrCOMISION::Controles(QGridLayout& capa, int& fila)
{
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de información a imprimir"), this);
    tipo->setObjectName(QStringLiteral("frmTIPO_REPORTE"));
    auto* opciones = new QHBoxLayout(tipo);
    optDETALLE = new QRadioButton(QStringLiteral("&Detallada"), tipo);
    optDETALLE->setObjectName(QStringLiteral("optDETALLE"));
    optRESUMEN = new QRadioButton(QStringLiteral("Resumi&da"), tipo);
    optRESUMEN->setObjectName(QStringLiteral("optRESUMEN"));
    optRESUMEN->setChecked(true);
    opciones->addWidget(optDETALLE);
    opciones->addWidget(optRESUMEN);
    capa.addWidget(tipo, fila++, 0, 1, 2);

    capa.addWidget(new QLabel(QStringLiteral("Valores expresados en :"), this), fila, 0);
    MONEDA = new QComboBox(this);
    MONEDA->setObjectName(QStringLiteral("MONEDA"));
    MONEDA->addItems({QStringLiteral("C: Moneda de comparación"), QStringLiteral("L: Moneda local")});
    // Starts in local currency. This choice is not among the settings saved on unloading, so a new
    // window starts with it again.
    MONEDA->setCurrentIndex(1);
    capa.addWidget(MONEDA, fila++, 1);

    capa.addWidget(new QLabel(QStringLiteral("Comisión ( 0.00% - 100.00% ) :"), this), fila, 0);
    COMISION = new QLineEdit(this);
    COMISION->setObjectName(QStringLiteral("COMISION"));
    // Six characters are just enough for the largest value, "100.00".
    COMISION->setMaxLength(6);
    COMISION->setAlignment(Qt::AlignRight);
    Caja_numero(COMISION, {.decimales = 2, .esPorcentaje = true});
    Caja_selecciona(COMISION);
    capa.addWidget(COMISION, fila++, 1);

    capa.addWidget(new QLabel(QStringLiteral("Base para comisión :"), this), fila, 0);
    BASE = new QComboBox(this);
    BASE->setObjectName(QStringLiteral("BASE"));
    BASE->addItems({QStringLiteral("B: Venta bruta (valores con IVA)"), QStringLiteral("N: Venta neta")});
    capa.addWidget(BASE, fila++, 1);
}

// Restores the last commission and base used, or 2.00 and net sales the first time. The settings
// are filed under the window's title, so Al_descargar must find the same title to write where this
// reads.
void pcrCOMISION::Al_cargar()
{
    Forma_reporte::Al_cargar();
    COMISION->setText(Lee_config(windowTitle(), QStringLiteral("COMISION"), QStringLiteral("2.00")).toString());
    Busca_combo(BASE, Lee_config(windowTitle(), QStringLiteral("BASE"), QStringLiteral("N")).toString().trimmed(), true);
}

void pcrCOMISION::Al_descargar()
{
    Forma_reporte::Al_descargar();
    Graba_config(windowTitle(), QStringLiteral("COMISION"), COMISION->text());
    // The code alone is stored, for example "N", and Al_cargar looks the entry up by it; the
    // entry's wording can change without losing the setting.
    Graba_config(windowTitle(), QStringLiteral("BASE"), Codigo_combo(BASE).trimmed());
}

// The company travels as a formula, because Imprime_miembro passes an empty record selection.
// Texts go quoted through Texto_SQL, while the commission goes as a number through Numero_SQL.
QStringList pcrCOMISION::Formulas() const
{
    const QDate inicial = fecha(QStringLiteral("FEC_INI"))->date();
    const QDate final_ = fecha(QStringLiteral("FEC_FIN"))->date();
    return {QStringLiteral("_EMPRESA=") + Texto_SQL(servicios().ID_EMPRESA()),
            QStringLiteral("_FECHA_INI=") + Fecha_reporte(inicial), QStringLiteral("_FECHA_FIN=") + Fecha_reporte(final_),
            QStringLiteral("_LOCAL_COMPARACION=") + Texto_SQL(Codigo_combo(MONEDA).trimmed()),
            QStringLiteral("_COMISION=") + Numero_SQL(COMISION->text()),
            QStringLiteral("_BRUTA_NETA=") + Texto_SQL(Codigo_combo(BASE).trimmed())};
}

// Both reports take the same formulas, so the choice between detail and summary changes nothing
// else.
QString pcrCOMISION::Reporte() const
{
    return optDETALLE->isChecked() ? QStringLiteral("FA_Comision_Detalle") : QStringLiteral("FA_Comision_Resumen");
}

void pcrCOMISION::Imprime_miembro()
{
    Imprime_filas(Formulas(), Reporte(), QString(), QStringLiteral("Comisiones sobre ventas"));
}

// Modo_pila is called while the arguments are being prepared, before any part of the window
// exists, and its result goes on to the constructor that does the work.
pcrVENTA_SF::pcrVENTA_SF(QWidget* padre) : pcrVENTA_SF(Modo_pila(), padre) {}

// The base is built before modo_ has a value, so the title comes from the parameter. The lambda is
// only handed over at this point: Controles reads modo_, and so must not run until the constructor
// has set it.
pcrVENTA_SF::pcrVENTA_SF(int modo, QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrVENTA_SF"),
                    Descripcion_modo(Modo_venta_sf(modo).titulo, [this](QGridLayout& capa, int& fila) { Controles(capa, fila); }),
                    padre),
      modo_(modo >= 1 && modo <= 3 ? modo : 1)
{
}

void pcrVENTA_SF::Controles(QGridLayout& capa, int& fila)
{
    auto* graph = new QGroupBox(QStringLiteral("      Criterios de comparación"), this);
    graph->setObjectName(QStringLiteral("Graph"));
    auto* opciones = new QVBoxLayout(graph);
    // Creates one option and leaves it in the member passed by reference; the shared parent frame
    // makes the three exclusive.
    auto opcion = [&](QRadioButton*& o, const QString& nombre, const QString& texto) {
        o = new QRadioButton(texto, graph);
        o->setObjectName(nombre);
        opciones->addWidget(o);
    };
    opcion(optTIENDAS, QStringLiteral("optTIENDAS"), QStringLiteral("Ventas entre sucursales"));
    opcion(optFAMILIAS, QStringLiteral("optFAMILIAS"), QStringLiteral("Ventas entre familias"));
    opcion(optMARCAS, QStringLiteral("optMARCAS"), QStringLiteral("Ventas entre marcas"));
    // Checked before the signals are connected: Sucursales would otherwise run now and use labels
    // and lists that are not created until further down.
    optTIENDAS->setChecked(true);
    // The mode's picture sits in the blanks that open the frame's caption.
    for (QLabel* imagen : Imagenes_modo({QStringLiteral("B_SUC_FAM"), QStringLiteral("B_EVOLUCION"),
                                         QStringLiteral("B_COMPARATIVO")},
                                        modo_, graph))
        imagen->move(6, 0);
    capa.addWidget(graph, fila, 0);
    capa.addWidget(Grupo_valores(), fila++, 1);

    // Places a caption over its list in one cell of the current row. `fila` is captured by
    // reference, so the increments between the calls move the next pair down.
    auto lista = [&](QComboBox*& combo, QLabel*& etiqueta, const QString& nombre, const QString& texto, int columna) {
        etiqueta = Etiqueta(QStringLiteral("lbl") + nombre, texto, this);
        combo = new QComboBox(this);
        combo->setObjectName(nombre);
        combo->setMinimumWidth(180);
        auto* caja = new QVBoxLayout;
        caja->addWidget(etiqueta);
        caja->addWidget(combo);
        capa.addLayout(caja, fila, columna);
    };
    lista(CODIGO_TIENDA, lblCODIGO_TIENDA, QStringLiteral("CODIGO_TIENDA"), QStringLiteral("Sucursal inicial :"), 0);
    lista(CODIGO_TIENDA_F, lblCODIGO_TIENDA_F, QStringLiteral("CODIGO_TIENDA_F"), QStringLiteral("Sucursal final :"), 1);
    ++fila;
    lista(FILTRO_INI, lblFILTRO_INI, QStringLiteral("FILTRO_INI"), QStringLiteral("Familia inicial :"), 0);
    lista(FILTRO_FIN, lblFILTRO_FIN, QStringLiteral("FILTRO_FIN"), QStringLiteral("Familia final :"), 1);
    ++fila;
    // The family or brand range has no use while branches are compared, which is the starting
    // option; LlenaFiltros enables it.
    FILTRO_INI->setEnabled(false);
    FILTRO_FIN->setEnabled(false);

    // A change of option emits toggled twice, once from the option going off and once from the one
    // going on. Acting only on the latter runs a single refill for each change.
    connect(optTIENDAS, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            Sucursales();
    });
    connect(optFAMILIAS, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            LlenaFiltros(QStringLiteral("F"));
    });
    connect(optMARCAS, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            LlenaFiltros(QStringLiteral("M"));
    });
}

void pcrVENTA_SF::Al_cargar()
{
    Forma_reporte::Al_cargar();
    Fechas_servidor();
    Valor_consulta(true);
}

// A change of company keeps the period chosen.
void pcrVENTA_SF::Refresh_data()
{
    // The lists are created in Controles; a refresh that comes before it has nothing to fill.
    if (!CODIGO_TIENDA)
        return;
    CODIGO_TIENDA->clear();
    CODIGO_TIENDA_F->clear();
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("SELECT CODIGO_SUCURSAL, NOMBRE_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = $1"
                                        " ORDER BY CODIGO_SUCURSAL"),
                         {servicios().ID_EMPRESA()}, &rs}.ejecuta()
        && rs.filas() > 0) {
        // Both lists get the same branches, and the selection starts as the full range, first to
        // last.
        const QStringList items = Items_codigo(rs, false);
        CODIGO_TIENDA->addItems(items);
        CODIGO_TIENDA_F->addItems(items);
        CODIGO_TIENDA->setCurrentIndex(0);
        CODIGO_TIENDA_F->setCurrentIndex(CODIGO_TIENDA_F->count() - 1);
        // Added after the final list was set, and to the initial list only. With three branches
        // the initial list holds four entries and the final one three; the option checked then
        // decides whether the fourth stays.
        CODIGO_TIENDA->addItem(TODAS_SUCURSALES);
    }
    // Brings the lists in line with the option in force, since clearing them has undone what it
    // had arranged. For families or brands this also reads the new company's entries.
    if (optTIENDAS->isChecked())
        Sucursales();
    else
        LlenaFiltros(optFAMILIAS->isChecked() ? QStringLiteral("F") : QStringLiteral("M"));
}

// Turns the window to comparing branches: a range of two lists, without the entry for all
// branches, and the filters emptied and disabled.
void pcrVENTA_SF::Sucursales()
{
    lblCODIGO_TIENDA->setText(QStringLiteral("Sucursal inicial :"));
    // Removed only if it is really the last entry, so a second call, or a list without it, loses
    // no branch.
    if (CODIGO_TIENDA->count() > 0 && CODIGO_TIENDA->itemText(CODIGO_TIENDA->count() - 1) == TODAS_SUCURSALES)
        CODIGO_TIENDA->removeItem(CODIGO_TIENDA->count() - 1);
    if (CODIGO_TIENDA->count() > 0)
        CODIGO_TIENDA->setCurrentIndex(0);
    lblCODIGO_TIENDA_F->setVisible(true);
    CODIGO_TIENDA_F->setVisible(true);
    // The last branch, or no selection when the list is empty, since a count of 0 gives -1.
    CODIGO_TIENDA_F->setCurrentIndex(CODIGO_TIENDA_F->count() - 1);
    for (QComboBox* c : {FILTRO_INI, FILTRO_FIN}) {
        c->setCurrentIndex(-1);
        c->setEnabled(false);
    }
}

// Turns the window to comparing families ("F") or brands (any other text): the two filters are
// loaded with the company's entries, and the branch range shrinks to one list that can also mean
// all branches.
void pcrVENTA_SF::LlenaFiltros(const QString& tipo)
{
    const bool familias = tipo == QLatin1String("F");
    const QString consulta = familias ? QStringLiteral("SELECT CODIGO_FAMILIA, DESCRIPCION_FAMILIA FROM IN_FAMILIA"
                                                       " WHERE CODIGO_EMPRESA = $1 ORDER BY CODIGO_FAMILIA")
                                      : QStringLiteral("SELECT CODIGO_MARCA, DESCRIPCION_MARCA FROM IN_MARCA"
                                                       " WHERE CODIGO_EMPRESA = $1 ORDER BY CODIGO_MARCA");
    lblFILTRO_INI->setText(familias ? QStringLiteral("Familia inicial :") : QStringLiteral("Marca inicial :"));
    lblFILTRO_FIN->setText(familias ? QStringLiteral("Familia final :") : QStringLiteral("Marca final :"));
    QStringList items;
    Resultado rs;
    if (Sentencia_ligada{consulta, {servicios().ID_EMPRESA()}, &rs}.ejecuta() && rs.filas() > 0)
        items = Items_codigo(rs);
    // Cleared even when the query fails or returns nothing, so that switching from families to
    // brands cannot leave the former codes under the new captions.
    for (QComboBox* c : {FILTRO_INI, FILTRO_FIN}) {
        c->clear();
        c->addItems(items);
        c->setEnabled(true);
    }
    FILTRO_INI->setCurrentIndex(items.isEmpty() ? -1 : 0);
    // Selects the whole range at first: with five entries, indexes 0 and 4. With none, the size
    // less one is -1, which is no selection, as in the initial list.
    FILTRO_FIN->setCurrentIndex(static_cast<int>(items.size()) - 1);
    lblCODIGO_TIENDA->setText(QStringLiteral("Sucursal :"));
    // The leading blank marks the entry for all branches as already there, so going from families
    // to brands does not add it twice. A company without branches still gets it, as the sole
    // entry.
    if (CODIGO_TIENDA->count() == 0 || !CODIGO_TIENDA->itemText(CODIGO_TIENDA->count() - 1).startsWith(QLatin1Char(' ')))
        CODIGO_TIENDA->addItem(TODAS_SUCURSALES);
    CODIGO_TIENDA->setCurrentIndex(CODIGO_TIENDA->count() - 1);
    // Hidden but not cleared: Valores ignores the final list in this state and sends the single
    // branch as both ends.
    lblCODIGO_TIENDA_F->setVisible(false);
    CODIGO_TIENDA_F->setVisible(false);
}

QString pcrVENTA_SF::Reporte() const
{
    return Modo_venta_sf(modo_).reporte;
}

// The word the report receives as _ENTIDAD; it follows the same options, in the same order, as the
// number 1, 2 or 3 sent by Valores.
QString pcrVENTA_SF::Entidad() const
{
    return optTIENDAS->isChecked() ? QStringLiteral("SUCURSAL")
                                   : optFAMILIAS->isChecked() ? QStringLiteral("FAMILIA") : QStringLiteral("MARCA");
}

// Ten names against the nine values of Valores plus the flag appended here. An entry moved in one
// list and not in the other would send a value under the wrong name.
QStringList pcrVENTA_SF::Formulas_filas()
{
    // Only the volume asks for the months without sales left out.
    return Formulas_valores({QStringLiteral("EMPRESA"), QStringLiteral("TIPO"), QStringLiteral("SUCURSALI"),
                             QStringLiteral("SUCURSALF"), QStringLiteral("FILTROI"), QStringLiteral("FILTROF"),
                             QStringLiteral("VALOR"), QStringLiteral("FINI"), QStringLiteral("FFIN"), QStringLiteral("COMPLETA")},
                            Valores() << (modo_ == 1 ? QStringLiteral("N") : QStringLiteral("S")));
}

// The row values in the order that Formulas_filas names them. Comparing families with all branches
// chosen gives type 2, Null for both branch ends, the two family codes, the value letter and the
// period.
QList<QVariant> pcrVENTA_SF::Valores()
{
    const bool tiendas = optTIENDAS->isChecked();
    const int tipo = tiendas ? 1 : optFAMILIAS->isChecked() ? 2 : 3;
    const QVariant tienda = Texto_o_nulo(Codigo_combo(CODIGO_TIENDA).trimmed());
    // The final branch goes as its item holds it, blanks and all.
    const QVariant tiendaF = tiendas ? Texto_o_nulo(CODIGO_TIENDA_F->currentIndex() < 0 ? QString()
                                                                                      : Codigo_combo(CODIGO_TIENDA_F))
                                     : tienda;
    // A filter is Null when branches are compared or nothing is selected, which leaves that end of
    // the range open to the report as an absent value rather than an empty text.
    auto filtro = [&](const QComboBox* c) {
        return tiendas || c->currentIndex() < 0 ? QVariant() : Texto_o_nulo(Codigo_combo(c));
    };
    return {servicios().ID_EMPRESA(), tipo, tienda, tiendaF, filtro(FILTRO_INI), filtro(FILTRO_FIN), Valor_consulta(false),
            fecha(QStringLiteral("FEC_INI"))->date(), fecha(QStringLiteral("FEC_FIN"))->date()};
}

// Only the caption of what is compared; the values that choose the rows come from Formulas_filas,
// and Imprime_miembro joins the two.
QStringList pcrVENTA_SF::Formulas() const
{
    return {QStringLiteral("_ENTIDAD=") + Texto_SQL(Entidad())};
}

void pcrVENTA_SF::Imprime_miembro()
{
    Imprime_filas(Formulas() + Formulas_filas(), Reporte(), QString(), Modo_venta_sf(modo_).titulo);
}

pcrDESGLOSE::pcrDESGLOSE(QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrDESGLOSE"),
                    {.titulo = QStringLiteral("Desglose de formas de pago"),
                     .fechas = {{.nombre = QStringLiteral("FEC_INI"), .etiqueta = QStringLiteral("Fecha inicial :")},
                                {.nombre = QStringLiteral("FEC_FIN"), .etiqueta = QStringLiteral("Fecha final :"),
                                 .lado = true}},
                     .casillas = {{.nombre = QStringLiteral("TCREDITO"),
                                   .texto = QStringLiteral("Imprime tarjetas de crédito")}},
                     .propios = [this](QGridLayout& capa, int& fila) { Controles(capa, fila); },
                     .refresca = false},
                    padre)
{
}

void pcrDESGLOSE::Controles(QGridLayout& capa, int& fila)
{
    capa.addWidget(new QLabel(QStringLiteral("Moneda :"), this), fila, 0);
    MONEDA = new QComboBox(this);
    MONEDA->setObjectName(QStringLiteral("MONEDA"));
    capa.addWidget(MONEDA, fila++, 1);
}

// The currencies are loaded here because Refresh_data skips them until the window is loaded. Card
// vouchers start as included on each opening.
void pcrDESGLOSE::Al_cargar()
{
    Forma_reporte::Al_cargar();
    Llena_monedas();
    casilla(QStringLiteral("TCREDITO"))->setChecked(true);
}

void pcrDESGLOSE::Refresh_data()
{
    // The base refreshes first; the currency list follows only in a loaded window, as Al_cargar
    // does the first filling itself.
    Forma_reporte::Refresh_data();
    if (cargada())
        Llena_monedas();
}

// Reloads the company's currencies and selects its base currency. The choice made before is not
// kept, since it may not exist in another company.
void pcrDESGLOSE::Llena_monedas()
{
    MONEDA->clear();
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("SELECT CODIGO_MONEDA, DESCRIPCION_MONEDA FROM GN_MONEDA WHERE CODIGO_EMPRESA = $1"
                                        " ORDER BY CODIGO_MONEDA"),
                         {servicios().ID_EMPRESA()}, &rs}.ejecuta()
        && rs.filas() > 0)
        MONEDA->addItems(Items_codigo(rs));
    Resultado base;
    // Without a parameter row the list is left with no selection, and the currency then goes out
    // as Null instead of defaulting to the first entry.
    if (Sentencia_ligada{QStringLiteral("SELECT MONEDA_BASE FROM GN_PARAMETRO WHERE CODIGO_EMPRESA = $1"),
                         {servicios().ID_EMPRESA()}, &base}.ejecuta()
        && base.filas() > 0)
        Busca_combo(MONEDA, base.texto(1).trimmed(), true);
    else
        MONEDA->setCurrentIndex(-1);
}

// Five values matching the five names in Imprime_miembro. An empty branch or an unselected
// currency is bound as Null, not as an empty text.
QList<QVariant> pcrDESGLOSE::Valores() const
{
    return {servicios().ID_EMPRESA(), Texto_o_nulo(servicios().ID_SUCURSAL()),
            Texto_o_nulo(MONEDA->currentIndex() < 0 ? QString() : Codigo_combo(MONEDA).trimmed()),
            fecha(QStringLiteral("FEC_INI"))->date(), fecha(QStringLiteral("FEC_FIN"))->date()};
}

// The parameters of the two printouts: 1 for the breakdown by form of payment, any other number
// for the card vouchers. The breakdown gets its company, branch and period from Valores, so here
// it needs only the user and the currency.
QStringList pcrDESGLOSE::Param_Reporte(int reporte) const
{
    Resultado rs;
    // The user comes from the database session; if the query fails, the unquoted word Null goes in
    // its place, so the formula still has a value.
    const QString usuario = Sentencia_ligada{QStringLiteral("SELECT qev_usuario()"), {}, &rs}.ejecuta() && rs.filas() > 0
                                ? Texto_SQL(rs.texto(1).trimmed())
                                : QStringLiteral("Null");
    const bool conMoneda = MONEDA->currentIndex() >= 0;
    // The breakdown receives the currency's whole entry, code and description, while the vouchers
    // below receive the code alone.
    if (reporte == 1)
        return {QStringLiteral("_user=") + usuario,
                QStringLiteral("_moneda=") + (conMoneda ? Texto_SQL(MONEDA->currentText().trimmed()) : QStringLiteral("Null"))};
    const QDate inicial = fecha(QStringLiteral("FEC_INI"))->date();
    const QDate final_ = fecha(QStringLiteral("FEC_FIN"))->date();
    const QString sucursal = servicios().ID_SUCURSAL();
    // The period opens with a plain date and closes at the last second of the final day, so
    // vouchers from that day's afternoon are included.
    return {QStringLiteral("_user=") + usuario,
            QStringLiteral("_moneda=") + (conMoneda ? Texto_SQL(Codigo_combo(MONEDA).trimmed()) : QStringLiteral("Null")),
            QStringLiteral("_FINI=") + Fecha_reporte(inicial), QStringLiteral("_FFIN=") + Momento(final_, true),
            QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA()),
            QStringLiteral("_sucursal=") + (sucursal.isEmpty() ? QStringLiteral("Null") : Texto_SQL(sucursal))};
}

// Prints up to two reports in a row: the breakdown, and then the card vouchers if their box is
// checked. Both read the same controls, so they cover the same period, branch and currency.
void pcrDESGLOSE::Imprime_miembro()
{
    Imprime_filas(Param_Reporte(1)
                      + Formulas_valores({QStringLiteral("EMPRESA"), QStringLiteral("SUCURSAL"), QStringLiteral("MONEDA"),
                                          QStringLiteral("FINI"), QStringLiteral("FFIN")},
                                         Valores()),
                  QStringLiteral("FA_Venta_Desglose"), QString(), QStringLiteral("Desglose de formas de pago"));
    if (casilla(QStringLiteral("TCREDITO"))->isChecked())
        Imprime_filas(Param_Reporte(0), QStringLiteral("FA_Voucher"), QString(),
                         QStringLiteral("Tarjetas de crédito/débito utilizadas"));
}

pcrVENTA_FP::pcrVENTA_FP(QWidget* padre) : pcrVENTA_FP(Modo_pila(), padre) {}

// As in pcrVENTA_SF, the title is taken from the parameter because modo_ is set only after the
// base, and Controles, which uses modo_, has to run later.
pcrVENTA_FP::pcrVENTA_FP(int modo, QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrVENTA_FP"),
                    Descripcion_modo(Modo_venta_fp(modo).titulo, [this](QGridLayout& capa, int& fila) { Controles(capa, fila); }),
                    padre),
      modo_(modo >= 1 && modo <= 3 ? modo : 1)
{
}

void pcrVENTA_FP::Controles(QGridLayout& capa, int& fila)
{
    auto lista = [&](QComboBox*& combo, const QString& nombre, const QString& texto, int columna, int ancho) {
        auto* caja = new QVBoxLayout;
        // Only the branch's caption shares its line with the pictures; the stretch of 1 gives the
        // caption the rest of the width.
        if (nombre == QLatin1String("CODIGO_TIENDA")) {
            // The mode's picture, before the branch's caption.
            auto* titulo = new QHBoxLayout;
            for (QLabel* imagen : Imagenes_modo({QStringLiteral("B_GENERO"), QStringLiteral("B_MEJORES"),
                                                 QStringLiteral("B_EXISTENCIA_VTA")},
                                                modo_, this))
                titulo->addWidget(imagen);
            titulo->addWidget(Etiqueta(QStringLiteral("lbl") + nombre, texto, this), 1);
            caja->addLayout(titulo);
        } else {
            caja->addWidget(Etiqueta(QStringLiteral("lbl") + nombre, texto, this));
        }
        combo = new QComboBox(this);
        combo->setObjectName(nombre);
        combo->setMinimumWidth(180);
        caja->addWidget(combo);
        capa.addLayout(caja, fila, columna, 1, ancho);
    };
    lista(CODIGO_TIENDA, QStringLiteral("CODIGO_TIENDA"), QStringLiteral("      Sucursal :"), 0, 2);
    ++fila;
    lista(CODIGO_FAMILIA, QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("Familia inicial :"), 0, 1);
    lista(CODIGO_FAMILIA_F, QStringLiteral("CODIGO_FAMILIA_F"), QStringLiteral("Familia final :"), 1, 1);
    ++fila;
    capa.addWidget(Grupo_valores(), fila, 0);

    auto* regs = new QHBoxLayout;
    lblREGS = Etiqueta(QStringLiteral("lblREGS"), QStringLiteral("Top N (dif. valores) :"), this);
    REGS = Caja_registros();
    regs->addWidget(lblREGS);
    regs->addWidget(REGS);
    // Top N and the frame of options below go into the same cell. They never appear together,
    // because Al_cargar shows the first in mode 2 only and the second in mode 3 only.
    capa.addLayout(regs, fila, 1);

    frmOTRA_OPC = new QGroupBox(QStringLiteral("Información a incluir"), this);
    frmOTRA_OPC->setObjectName(QStringLiteral("frmOTRA_OPC"));
    auto* opciones = new QVBoxLayout(frmOTRA_OPC);
    auto casilla = [&](QCheckBox*& c, const QString& nombre, const QString& texto) {
        c = new QCheckBox(texto, frmOTRA_OPC);
        c->setObjectName(nombre);
        c->setChecked(true);
        opciones->addWidget(c);
    };
    casilla(EXISTENCIA, QStringLiteral("EXISTENCIA"), QStringLiteral("Existencias a fecha final"));
    casilla(NO_APLICA, QStringLiteral("NO_APLICA"), QStringLiteral("Género \" NO APLICA \""));
    casilla(MOVS, QStringLiteral("MOVS"), QStringLiteral("Familias sin venta"));
    capa.addWidget(frmOTRA_OPC, fila++, 1);
}

// Fits the common set of controls to the mode and restores its settings. The controls a mode does
// not use still exist, only hidden, so other methods can touch them without testing for null.
void pcrVENTA_FP::Al_cargar()
{
    Forma_reporte::Al_cargar();
    Fechas_servidor();
    lblREGS->setVisible(modo_ == 2);
    REGS->setVisible(modo_ == 2);
    frmOTRA_OPC->setVisible(modo_ == 3);
    if (modo_ == 3) {
        const QString titulo = Modo_venta_fp(modo_).titulo;
        // Stored as "1" or "0"; text that is not a number reads as 0 and unchecks the box. With
        // nothing stored, stock is included and the gender that does not apply is left out. MOVS
        // is not stored and keeps the check given in Controles.
        EXISTENCIA->setChecked(Lee_config(titulo, QStringLiteral("EXISTENCIA"), QStringLiteral("1")).toInt() != 0);
        NO_APLICA->setChecked(Lee_config(titulo, QStringLiteral("NO_APLICA"), QStringLiteral("0")).toInt() != 0);
    }
    REGS->setText(Lee_config(windowTitle(), QStringLiteral("REGS"), QStringLiteral("7")).toString());
    Valor_consulta(true);
}

// Writes back what Al_cargar read, under the same sections. The boxes are saved in mode 3 only, so
// closing a window of another mode, where they are hidden, does not overwrite them.
void pcrVENTA_FP::Al_descargar()
{
    Forma_reporte::Al_descargar();
    Graba_config(windowTitle(), QStringLiteral("REGS"), REGS->text());
    if (modo_ == 3) {
        const QString titulo = Modo_venta_fp(modo_).titulo;
        Graba_config(titulo, QStringLiteral("EXISTENCIA"), EXISTENCIA->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        Graba_config(titulo, QStringLiteral("NO_APLICA"), NO_APLICA->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// A change of company keeps the period, the options and Top N.
void pcrVENTA_FP::Refresh_data()
{
    if (!CODIGO_TIENDA)
        return;
    CODIGO_TIENDA->clear();
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("SELECT CODIGO_SUCURSAL, NOMBRE_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = $1"
                                        " ORDER BY CODIGO_SUCURSAL"),
                         {servicios().ID_EMPRESA()}, &rs}.ejecuta()
        && rs.filas() > 0) {
        // Here the entry for all branches comes first and is the one selected, and it stays in the
        // list: this window has no branch range that would require removing it.
        CODIGO_TIENDA->addItem(TODAS_SUCURSALES);
        CODIGO_TIENDA->addItems(Items_codigo(rs, false));
        CODIGO_TIENDA->setCurrentIndex(0);
    }
    QStringList familias;
    Resultado fam;
    if (Sentencia_ligada{QStringLiteral("SELECT CODIGO_FAMILIA, DESCRIPCION_FAMILIA FROM IN_FAMILIA WHERE CODIGO_EMPRESA = $1"
                                        " ORDER BY CODIGO_FAMILIA"),
                         {servicios().ID_EMPRESA()}, &fam}.ejecuta()
        && fam.filas() > 0)
        familias = Items_codigo(fam, false);
    for (QComboBox* c : {CODIGO_FAMILIA, CODIGO_FAMILIA_F}) {
        c->clear();
        c->addItems(familias);
    }
    // The full range of families, first to last; both lists are left without a selection when the
    // company has none.
    CODIGO_FAMILIA->setCurrentIndex(familias.isEmpty() ? -1 : 0);
    CODIGO_FAMILIA_F->setCurrentIndex(static_cast<int>(familias.size()) - 1);
}

QString pcrVENTA_FP::Reporte() const
{
    return Modo_venta_fp(modo_).reporte;
}

// Names the values of the current mode: seven in mode 1, eight in mode 2 with TOP_N at the end,
// nine in mode 3 with SIN_VENTA in fifth place and EXISTENCIA last. Valores branches on modo_ at
// the same places.
QStringList pcrVENTA_FP::Formulas_filas()
{
    const QStringList inicio{QStringLiteral("EMPRESA"), QStringLiteral("SUCURSAL"), QStringLiteral("FINI"), QStringLiteral("FFIN")};
    const QStringList familias{QStringLiteral("VALOR"), QStringLiteral("FAMILIAI"), QStringLiteral("FAMILIAF")};
    switch (modo_) {
    case 2:
        return Formulas_valores(inicio + familias + QStringList{QStringLiteral("TOP_N")}, Valores());
    case 3:
        return Formulas_valores(inicio + QStringList{QStringLiteral("SIN_VENTA")} + familias
                                    + QStringList{QStringLiteral("EXISTENCIA")},
                                Valores());
    default:
        return Formulas_valores(inicio + familias, Valores());
    }
}

// Builds the list in the order of Formulas_filas: company, branch and period, then the mode 3 flag
// for families without sales, then the value letter and family range, and last the extra value of
// mode 2 or 3.
QList<QVariant> pcrVENTA_FP::Valores()
{
    const QString letra = Valor_consulta(false);
    auto codigo = [](const QComboBox* c) {
        return c->currentIndex() < 0 ? QVariant() : Texto_o_nulo(Codigo_combo(c).trimmed());
    };
    QList<QVariant> valores{servicios().ID_EMPRESA(), codigo(CODIGO_TIENDA), fecha(QStringLiteral("FEC_INI"))->date(),
                            fecha(QStringLiteral("FEC_FIN"))->date()};
    if (modo_ == 3)
        valores << (MOVS->isChecked() ? 1 : 0);
    valores << letra << codigo(CODIGO_FAMILIA) << codigo(CODIGO_FAMILIA_F);
    if (modo_ == 2) {
        bool numero = false;
        // Thousands commas are dropped before converting, so "1,000" gives 1000. An empty or
        // non-numeric box clears `numero` and sends Null, not 0.
        const int top = REGS->text().remove(QLatin1Char(',')).trimmed().toInt(&numero);
        valores << (numero ? QVariant(top) : QVariant());
    } else if (modo_ == 3) {
        // Stock is requested by repeating the value letter, which tells the report how to express
        // it as well; Null asks for none.
        valores << (EXISTENCIA->isChecked() ? QVariant(letra) : QVariant());
    }
    return valores;
}

QStringList pcrVENTA_FP::Formulas()
{
    // Only the report of stock and sales takes formulas of its own; the others run on the row
    // values alone.
    if (modo_ != 3)
        return {};
    return {QStringLiteral("_Inluye_NA=") + (NO_APLICA->isChecked() ? QStringLiteral("1") : QStringLiteral("0")),
            QStringLiteral("_Compara=")
                + (Valor_consulta(false) == QLatin1String("C") ? QStringLiteral("True") : QStringLiteral("False"))};
}

// The formulas and the row values travel in one list. The record selection is empty, so the
// company, branch, period and families are limited by those values alone.
void pcrVENTA_FP::Imprime_miembro()
{
    Imprime_filas(Formulas() + Formulas_filas(), Reporte(), QString(), Modo_venta_fp(modo_).titulo);
}
