/*
 * Runs the main window of an MDI program. Menus, a side band and optional company and branch
 * selectors are built from a table the caller supplies, and tools are actions kept by key whose
 * clicks end in one dispatcher. Forms come from registered factories and are tracked in a registry
 * of guarded pointers, which the refresh, closing and selector-locking steps walk. Actions must
 * exist before the bars that look them up. Saved layout and position are applied at the first
 * show, and the selectors are filled on the activation that follows.
 */
#include "frmMenu.h"

#include <numeric>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProxyStyle>
#include <QSerialPort>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "Archivo_diseno.h"
#include "Ayudas_forma.h"
#include "Barra_opciones.h"
#include "Carga_imagen.h"
#include "Catalogo_iconos.h"
#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Dialogos.h"
#include "Instancia_programa.h"
#include "Programa.h"
#include "Interaccion.h"
#include "Literales_SQL.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Version_programa.h"
#include "frmAcerca_de.h"

namespace {
// Settings section for the remembered company and branch; the work area's picture is kept apart,
// under PERSONALIZACION.
const QString SECCION = QStringLiteral("frmMenu");
const QString PERSONALIZACION = QStringLiteral("PERSONALIZACION");
const QString FONDOAREA = QStringLiteral("FONDOAREA");
// Dynamic property that keeps a tool's own description. The tooltip cannot serve as the store,
// because Actualiza_disponibles overwrites it while the tool's form has no factory.
const char* const DESCRIPCION = "qev_descripcion";
const QString FILTRO_IMAGENES = QStringLiteral("Pictures (*.bmp;*.jpg)");

// The template's own tools, the same in every program built on it.
const Herramienta PROPIAS[] = {
    {QStringLiteral("B_FOPC"), QStringLiteral("Opciones"), QStringLiteral("Cambiar el fondo de las opciones")},
    {QStringLiteral("B_FWRK"), QStringLiteral("Trabajo"), QStringLiteral("Cambiar el fondo del área de trabajo")},
    {QStringLiteral("B_TITMENU"), QStringLiteral("Títulos del menú"), QStringLiteral("Cambiar color en títulos del menú")},
    {QStringLiteral("B_TITOPC"), QStringLiteral("Títulos de opciones"), QStringLiteral("Cambiar color en títulos de opciones")},
    {QStringLiteral("B_ABOUT"), QStringLiteral("Acerca de..."),
     QStringLiteral("Información acerca del sistema y la empresa que lo creó")},
    {QStringLiteral("PM_HORIZONTAL"), QStringLiteral("Alinear &horizontal"), QString()},
    {QStringLiteral("PM_VERTICAL"), QStringLiteral("Alinear &vertical"), QString()},
    {QStringLiteral("PM_CASCADA"), QStringLiteral("Alinear en &cascada"), QString()},
    {QStringLiteral("MB_SALIR"), QStringLiteral("Salir del sistema"), QString()},
};

// Settings keys carry codes read from the database: a "/" there must not open a subsection.
QString Clave(const QString& prefijo, const QString& resto = QString())
{
    // Prefix, user and rest are joined with no separator before the whole is cleaned: "SUC_", user
    // "USR1" and company "01" give "SUC_USR101". Each user thus has a company of their own, and a
    // branch for each company.
    return Seccion_config(prefijo + sesion().usuario + resto);
}

// Turns a caption into plain text for tooltips and messages. "Alinear &horizontal" becomes
// "Alinear horizontal".
QString Sin_mnemonico(QString texto)
{
    // Doubled ampersands are parked as \x01 while the single ones are removed, then come back as
    // one: "A && &B" ends as "A & B". Removing the single ones first would lose the literal
    // ampersand too.
    return texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The forms' windows keep their own title bar when maximised. Otherwise Qt moves their buttons
// into the menu bar's corners, in place of the list-share slider and the exit tool.
class Estilo_subventana : public QProxyStyle
{
public:
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* widget,
                  QStyleHintReturn* respuesta) const override
    {
        if (pista == QStyle::SH_Workspace_FillSpaceOnMaximize)
            return 1;
        return QProxyStyle::styleHint(pista, opcion, widget, respuesta);
    }
};
} // namespace

QString frmMenu::Texto_proximamente()
{
    return QStringLiteral("Disponible próximamente");
}

// parte is a percentage, scaled to the slider's maximum: 25 with a maximum of 200 gives 50, and
// with a maximum of 100 the share and the position are the same number.
int frmMenu::Posicion_deslizador(double parte, int maximo)
{
    // To the nearest whole number, a half to the even neighbour (57.5 -> 58, 58.5 -> 58).
    return static_cast<int>(std::nearbyint(parte * maximo / 100.0));
}

// The order matters: the work area is needed by every later step that shows forms, the actions are
// looked up by the side band and the menus, and the selectors come last because nothing before
// them uses them. Saved settings are not read here but in showEvent. The serial port is made only
// when the slider is switched off.
frmMenu::frmMenu(const TablaHerramientas& tabla, const OpcionesMenu& opciones, QWidget* padre)
    : QMainWindow(padre), tabla_(tabla), opcionesMenu_(opciones)
{
    setObjectName(QStringLiteral("frmMenu"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("AreaTrabajo"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Kept so that Carga_fondo_trabajo can put the plain background back when the picture is
    // removed or cannot be read.
    fondoOriginal_ = area_->background();
    setCentralWidget(area_);

    Crea_acciones();
    Crea_barra_opciones();
    Crea_menus();
    if (opcionesMenu_.selectores)
        Crea_selectores();
    if (!opcionesMenu_.deslizador) {
        puerto_ = new QSerialPort(this);
        puerto_->setObjectName(QStringLiteral("Comm_Ctrl"));
    }
    resize(1024, 720);
}

frmMenu::~frmMenu()
{
    // The forms go with the window: none of them may reach back into a half-destroyed window.
    for (const QPointer<QWidget>& forma : std::as_const(registro_))
        if (forma)
            disconnect(forma, nullptr, this, nullptr);
    registro_.clear();
}

// --- Building the bars -------------------------------------------------------------------------

QAction* frmMenu::Crea_accion(const QString& clave, const QString& titulo, const QString& descripcion)
{
    // The window owns the action, and the same object is shared by the side band and the menus, so
    // enabling or disabling it shows in both.
    auto* accion = new QAction(Icono(clave), titulo, this);
    accion->setObjectName(clave);
    accion->setToolTip(descripcion.isEmpty() ? Sin_mnemonico(titulo) : descripcion);
    accion->setProperty(DESCRIPCION, descripcion);
    // The key is captured by value, so every tool goes through the same checks in
    // Herramienta_click whichever bar it was clicked on.
    connect(accion, &QAction::triggered, this, [this, clave] { Herramienta_click(clave); });
    acciones_.insert(clave, accion);
    return accion;
}

// The template's tools are made first and an existing key is passed over, so a table entry that
// reuses a template key such as "B_ABOUT" neither replaces that tool nor changes its caption.
void frmMenu::Crea_acciones()
{
    for (const Herramienta& h : PROPIAS)
        Crea_accion(h.clave, h.titulo, h.descripcion);
    for (const Herramienta& h : tabla_.herramientas)
        if (!acciones_.contains(h.clave))
            Crea_accion(h.clave, h.titulo, h.descripcion);
    // No factory is registered yet at this point, so the tools listed in tabla_.formas start out
    // disabled.
    Actualiza_disponibles();
}

// Matches the tools that open a form to the factories known so far. It runs again at each
// Registra_fabrica, so a tool comes alive as soon as its form can be built. Tools without a row in
// tabla_.formas are left untouched.
void frmMenu::Actualiza_disponibles()
{
    for (const FormaHerramienta& f : tabla_.formas) {
        QAction* accion = herramienta(f.clave);
        if (!accion)
            continue;
        const bool disponible = fabricas_.contains(f.forma);
        accion->setEnabled(disponible);
        // An empty description is harmless here: QAction then falls back to its own text as the
        // tooltip.
        accion->setToolTip(disponible ? accion->property(DESCRIPCION).toString() : Texto_proximamente());
    }
}

void frmMenu::Crea_barra_opciones()
{
    opciones_ = new Barra_opciones;
    for (const GrupoOpciones& g : tabla_.grupos) {
        opciones_->agregaGrupo(g.clave, g.titulo);
        // A key with no action behind it is skipped, so a group may list tools that were never
        // defined.
        for (const QString& clave : g.herramientas)
            if (QAction* accion = herramienta(clave))
                opciones_->agregaBoton(g.clave, accion);
    }
    muelle_ = new QDockWidget(QStringLiteral("Módulos"), this);
    // saveState and restoreState recognise docks and toolbars by object name, and Diseno uses the
    // same name as the key of the dock's title. Renaming it would orphan layouts already saved.
    muelle_->setObjectName(QStringLiteral("TB_MODULOS"));
    muelle_->setWidget(opciones_);
    // Without DockWidgetClosable the user can move or float the band but not close it.
    muelle_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    muelle_->setMinimumWidth(190);
    addDockWidget(Qt::LeftDockWidgetArea, muelle_);
}

// Fills the pop-up bands and the menu bar from the table, reusing the actions already made. Must
// run after Crea_acciones, since the fixed bands add their tools without checking that they exist.
void frmMenu::Crea_menus()
{
    // Every pop-up band first, so that entries can open bands listed after them.
    auto creaMenu = [this](const QString& clave) {
        auto* menu = new QMenu(this);
        menu->setObjectName(clave);
        menus_.insert(clave, menu);
        return menu;
    };
    QMenu* ventanas = creaMenu(QStringLiteral("PM_VENTANAS"));
    ventanas->addAction(herramienta(QStringLiteral("PM_HORIZONTAL")));
    ventanas->addAction(herramienta(QStringLiteral("PM_VERTICAL")));
    ventanas->addAction(herramienta(QStringLiteral("PM_CASCADA")));
    // The list of open windows is rebuilt each time the band is about to show, so nothing has to
    // update it when windows open, close or change title.
    connect(ventanas, &QMenu::aboutToShow, this, &frmMenu::Actualiza_ventanas);
    QMenu* personalizar = creaMenu(QStringLiteral("PM_PERSONALIZAR"));
    for (const char* clave : {"B_FOPC", "B_FWRK", "B_TITMENU", "B_TITOPC"})
        personalizar->addAction(herramienta(QLatin1String(clave)));
    creaMenu(QStringLiteral("PM_HERRAMIENTA"))->addAction(herramienta(QStringLiteral("B_ABOUT")));
    for (const MenuEmergente& m : tabla_.menus)
        creaMenu(m.clave);

    // Adds one table entry to a band or to the menu bar. An entry with a submenu hangs that band
    // there; one without it becomes a command, which is the shared tool, a new action for a key
    // not seen before, or a twin with its own caption.
    auto agrega = [this](QWidget* destino, const EntradaMenu& e) {
        if (!e.submenu.isEmpty()) {
            QMenu* sub = Menu(e.submenu);
            // An entry that names an unknown band is left out.
            if (!sub)
                return;
            sub->setTitle(e.titulo);
            // The band keeps its own key as object name; the action that opens it carries the
            // entry's key.
            sub->menuAction()->setObjectName(e.clave);
            destino->addAction(sub->menuAction());
            return;
        }
        QAction* accion = herramienta(e.clave);
        if (!accion) {
            // A key that was in neither tool list gets its action here, with no description. Its
            // click takes the usual route through Herramienta_click and, if the key is no template
            // tool and has no form row, ends in Accion_programa.
            accion = Crea_accion(e.clave, e.titulo, QString());
        } else if (!e.titulo.isEmpty() && e.titulo != accion->text()) {
            // A menu caption of its own goes on a twin of the tool, so that the side band keeps the
            // tool's caption; the twin follows the tool's state and runs the same key.
            QAction* original = accion;
            accion = new QAction(original->icon(), e.titulo, destino);
            accion->setObjectName(e.clave);
            auto copia = [accion, original] {
                accion->setEnabled(original->isEnabled());
                accion->setToolTip(original->toolTip());
            };
            // Called once by hand for the starting state; afterwards the changed signal repeats
            // it. The twin is the context of that connection, so the link goes when the twin does.
            copia();
            connect(original, &QAction::changed, accion, copia);
            // The twin is not put in acciones_. herramienta() keeps finding the tool itself, and a
            // saved layout neither stores nor changes the twin's caption.
            connect(accion, &QAction::triggered, this, [this, clave = e.clave] { Herramienta_click(clave); });
        }
        // A command on the menu bar reads as text, as its neighbours do.
        if (qobject_cast<QMenuBar*>(destino))
            accion->setIcon(QIcon());
        destino->addAction(accion);
    };
    for (const MenuEmergente& m : tabla_.menus)
        for (const EntradaMenu& e : m.entradas)
            agrega(Menu(m.clave), e);

    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MB_MODULOS"));
    for (const EntradaMenu& e : tabla_.menuBarra)
        agrega(barra, e);

    // The right end of the menu bar: the list-share slider, the help key and the exit tool.
    auto* esquina = new QWidget(barra);
    auto* capa = new QHBoxLayout(esquina);
    capa->setContentsMargins(4, 0, 4, 0);
    if (opcionesMenu_.deslizador) {
        auto* minimo = new QLabel(QStringLiteral("Proporción de lista (Min)"), esquina);
        minimo->setObjectName(QStringLiteral("AnchoRegsMin"));
        deslizador_ = new QSlider(Qt::Horizontal, esquina);
        deslizador_->setObjectName(QStringLiteral("Visualiza_Regs"));
        // The range has to stay 0 to 100, because Deslizador_movido stores the position unscaled
        // as a percentage. With a maximum of 200, a stored 40 would be shown at position 80 and
        // then stored as 80.
        deslizador_->setRange(0, 100);
        deslizador_->setFixedWidth(140);
        auto* maximo = new QLabel(QStringLiteral("(Max)"), esquina);
        maximo->setObjectName(QStringLiteral("AnchoRegsMax"));
        capa->addWidget(minimo);
        capa->addWidget(deslizador_);
        capa->addWidget(maximo);
        connect(deslizador_, &QSlider::valueChanged, this, &frmMenu::Deslizador_movido);
    }
    auto* ayuda = new QLabel(QStringLiteral("F1"), esquina);
    ayuda->setObjectName(QStringLiteral("L_HELP"));
    capa->addSpacing(12);
    capa->addWidget(ayuda);
    auto* salir = new QToolButton(esquina);
    // The button takes its text, icon and state from the exit tool, so a click runs
    // Herramienta_click, then close(), and the question in closeEvent.
    salir->setDefaultAction(herramienta(QStringLiteral("MB_SALIR")));
    salir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    salir->setAutoRaise(true);
    capa->addWidget(salir);
    barra->setCornerWidget(esquina, Qt::TopRightCorner);
}

// Builds the toolbar with the company selector and a second one that is either branch or point of
// sale. The choice changes captions, tooltip and object names only: the second selector is
// sucursal_ in both cases, filled and read by the same methods.
void frmMenu::Crea_selectores()
{
    const bool punto = opcionesMenu_.selectorPuntoVenta;
    barraEmpresa_ = new QToolBar(punto ? QStringLiteral("Empresa administrada en el sistema")
                                       : QStringLiteral("Empresas y sucursales administradas en el sistema"),
                                 this);
    // Key of this toolbar in the saved layout, for its place as well as for its title.
    barraEmpresa_->setObjectName(QStringLiteral("OpcEMPRESA"));
    const QString ayuda = QStringLiteral("Indica la empresa en la cual se efectúan las operaciones");
    auto* lblEmpresa = new QLabel(QStringLiteral("Empresa:"), barraEmpresa_);
    lblEmpresa->setObjectName(QStringLiteral("lblEMPRESA"));
    lblEmpresa->setToolTip(ayuda);
    empresa_ = new ComboSelector(barraEmpresa_);
    empresa_->setObjectName(QStringLiteral("EMPRESA"));
    empresa_->setToolTip(ayuda);
    auto* lblSucursal = new QLabel(punto ? QStringLiteral("Punto de venta:") : QStringLiteral("Sucursal:"), barraEmpresa_);
    lblSucursal->setObjectName(punto ? QStringLiteral("lblPUNTO_VENTA") : QStringLiteral("lblSUCURSAL"));
    if (punto)
        lblSucursal->setToolTip(QStringLiteral("Indica el punto de venta donde se registran las transacciones"));
    sucursal_ = new ComboSelector(barraEmpresa_);
    sucursal_->setObjectName(punto ? QStringLiteral("PUNTO_VENTA") : QStringLiteral("SUCURSAL"));
    barraEmpresa_->addWidget(lblEmpresa);
    barraEmpresa_->addWidget(empresa_);
    barraEmpresa_->addSeparator();
    barraEmpresa_->addWidget(lblSucursal);
    barraEmpresa_->addWidget(sucursal_);
    addToolBar(Qt::TopToolBarArea, barraEmpresa_);

    // Fills change the selection with signals blocked and run the change step themselves; this is
    // the user's choice (and any other change of selection), never the emptying of a selector.
    connect(empresa_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Cambio_empresa();
    });
    connect(sucursal_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Cambio_sucursal();
    });
    connect(empresa_, &ComboSelector::abriendo, this, [this] { Abre_selector(true); });
    connect(sucursal_, &ComboSelector::abriendo, this, [this] { Abre_selector(false); });
}

// --- Load, activation, exit --------------------------------------------------------------------

void frmMenu::showEvent(QShowEvent* evento)
{
    // Show events also come after hiding or minimising, so the settings are read only at the first
    // one. The company list is merely requested here; event() fills it once the window is active,
    // when a message can appear over it.
    if (!cargada_) {
        cargada_ = true;
        SetConfiguraciones();
        recargaEmpresas_ = true;
    }
    QMainWindow::showEvent(evento);
    // Without a window manager nothing else would hand the new window the focus.
    activateWindow();
}

bool frmMenu::event(QEvent* evento)
{
    // The base class handles the activation first, so the steps below work on a window that is
    // already active.
    const bool resultado = QMainWindow::event(evento);
    // Takes the layout once more at the first activation. The copy made in SetConfiguraciones
    // dates from before the window was shown; closeEvent compares against this later one, so
    // changes made by the showing itself do not count as the user's.
    if (evento->type() == QEvent::WindowActivate && !disenoTomado_) {
        disenoGuardado_ = Diseno();
        disenoTomado_ = true;
    }
    // Fills the selectors when a reload is pending or, with cadaActivacion, at each activation
    // after loading. activando_ stops re-entry: a message closed during the fill activates the
    // window again and would start a second fill inside the first.
    if (evento->type() == QEvent::WindowActivate && !activando_
        && (recargaEmpresas_ || (opcionesMenu_.cadaActivacion && cargada_))) {
        activando_ = true;
        // The destructor lowers the flag on every way out, exceptions included. Left raised, it
        // would block all later reloads.
        struct Fin {
            bool& marca;
            ~Fin() { marca = false; }
        } fin{activando_};
        Primera_activacion();
    }
    return resultado;
}

// Step taken on an activation seen by event(). Abre_selector goes straight to Activacion instead,
// so work added here does not run when a selector is reloaded.
void frmMenu::Primera_activacion()
{
    Activacion();
}

// Reloads the companies, which in turn reloads the branches, and then sets whether the selectors
// may be used.
void frmMenu::Activacion()
{
    // Cleared first: the fill may show a message, and its closing activates this window again.
    recargaEmpresas_ = false;
    Llena_empresas();
    Bloquea_EMPSUC();
}

void frmMenu::SetConfiguraciones()
{
    // The user's own layout, else the one the machine's administrator left for every user.
    archivoDiseno_ = Archivo_diseno_usuario();
    Diseno_barras diseno;
    // The second file is read only if the first one fails. With neither, the bars stay as built.
    if (Lee_diseno(archivoDiseno_, diseno)
        || Lee_diseno(Carpeta_sistema() + Titulo_programa() + QStringLiteral("_AB.chg"), diseno))
        Aplica_diseno(diseno);
    // Baseline for closeEvent, taken after the saved layout is in place so that loading it does
    // not count as a change.
    disenoGuardado_ = Diseno();
    Bloquea_EMPSUC();
    const QString fondo = Lee_config(PERSONALIZACION, FONDOAREA).toString();
    // A picture that has been moved or deleted is passed over without a message, and its path
    // stays in the settings.
    if (!fondo.isEmpty() && QFileInfo(fondo).isFile())
        Carga_fondo_trabajo(fondo);
    setWindowTitle(Titulo_principal());
    Lee_posicion(this, true, true);
}

// Handles each request to close, from the exit tool or from the window's own button. Any answer
// but yes leaves everything as it was.
void frmMenu::closeEvent(QCloseEvent* evento)
{
    // The program ends here or not at all: the window itself never closes, so open child windows
    // run none of their closing steps.
    evento->ignore();
    if (Mensaje_confirmacion(opcionesMenu_.preguntaSalida) != RESPUESTA_SI)
        return;
    Graba_posicion(this);
    // The position is stored at each confirmed exit, the layout only if it differs from the
    // baseline. A layout that cannot be written gives a message but does not hold up the exit.
    if (Diseno() != disenoGuardado_)
        Guarda_diseno();
    Termina_sistema();
}

// --- Layout file -------------------------------------------------------------------------------

Diseno_barras frmMenu::Diseno() const
{
    Diseno_barras diseno;
    diseno.estado = saveState();
    // Tools, groups, dock and toolbar share one map of titles, so their keys must not coincide.
    for (auto i = acciones_.cbegin(); i != acciones_.cend(); ++i)
        diseno.titulos.insert(i.key(), i.value()->text());
    for (const QString& grupo : opciones_->grupos())
        diseno.titulos.insert(grupo, opciones_->tituloGrupo(grupo));
    diseno.titulos.insert(muelle_->objectName(), muelle_->windowTitle());
    if (barraEmpresa_)
        diseno.titulos.insert(barraEmpresa_->objectName(), barraEmpresa_->windowTitle());
    diseno.colorTitulos = opciones_->colorTitulos();
    diseno.colorOpciones = opciones_->colorOpciones();
    diseno.fondo = opciones_->fondo();
    return diseno;
}

// Puts a snapshot back, the reverse of Diseno. Each title is offered to tools, groups, the dock
// and the toolbar in that order; a key that fits none is ignored, so a layout that mentions a tool
// no longer defined still loads.
void frmMenu::Aplica_diseno(const Diseno_barras& diseno)
{
    // Bars are matched by object name, so they must have been created and named before this runs.
    restoreState(diseno.estado);
    const QStringList grupos = opciones_->grupos();
    for (auto i = diseno.titulos.cbegin(); i != diseno.titulos.cend(); ++i) {
        if (QAction* accion = herramienta(i.key()))
            accion->setText(i.value());
        else if (grupos.contains(i.key()))
            opciones_->ponTituloGrupo(i.key(), i.value());
        else if (i.key() == muelle_->objectName())
            muelle_->setWindowTitle(i.value());
        else if (barraEmpresa_ && i.key() == barraEmpresa_->objectName())
            barraEmpresa_->setWindowTitle(i.value());
    }
    opciones_->ponColorTitulos(diseno.colorTitulos);
    opciones_->ponColorOpciones(diseno.colorOpciones);
    opciones_->ponFondo(diseno.fondo);
}

// Writes the current layout and tells whether it worked. The personalisation tools call it at
// once, without waiting for the exit.
bool frmMenu::Guarda_diseno()
{
    if (archivoDiseno_.isEmpty())
        archivoDiseno_ = Archivo_diseno_usuario();
    // One snapshot serves for the file and for the baseline, so the two agree. After a failed
    // write the baseline stays as it was, and closeEvent finds the difference and tries again.
    const Diseno_barras diseno = Diseno();
    if (Graba_diseno(archivoDiseno_, diseno)) {
        disenoGuardado_ = diseno;
        return true;
    }
    Mensaje_error(QStringLiteral("No se pudo grabar el archivo ") + archivoDiseno_
                  + QStringLiteral(", revise que su carpeta de configuración permita escribir en ella."));
    return false;
}

// --- Selectors ---------------------------------------------------------------------------------

QString frmMenu::ID_EMPRESA() const
{
    return empresa_ ? empresa_->codigo() : QString();
}

QString frmMenu::ID_SUCURSAL() const
{
    return sucursal_ ? sucursal_->codigo() : QString();
}

// Reads the active companies, selects the remembered one and runs the change step. If none can be
// read it ends in Sin_empresas; if the remembered one is gone, the user has to choose. In both
// cases the branch selector stays empty.
void frmMenu::Llena_empresas()
{
    if (!empresa_)
        return;
    const bool administrador = Es_administrador();
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_EMPRESA"));
    s.agrega(QStringLiteral("     , NOMBRE_EMPRESA"));
    s.agrega(QStringLiteral("  From GN_EMPRESA"));
    s.agrega(QStringLiteral(" Where ESTADO_EMPRESA  = 'A'"));
    // An administrator is offered every active company; anyone else only those assigned to their
    // database login.
    if (!administrador) {
        s.agrega(QStringLiteral("   And CODIGO_EMPRESA in (Select CODIGO_EMPRESA From GN_USUARIO_EMPRESA"));
        s.agrega(QStringLiteral("                          Where USUARIO = suser_sname())"));
    }
    {
        // Both are emptied together, so that a branch of the former company does not remain beside
        // a list that is being refilled.
        const QSignalBlocker a(empresa_), b(sucursal_);
        empresa_->clear();
        sucursal_->clear();
    }
    QStringList items;
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        items = Items_codigo(rs, false);
    if (items.isEmpty()) {
        Sin_empresas();
        return;
    }
    const QString recordada = Lee_config(SECCION, Clave(QStringLiteral("EMP_"))).toString();
    bool seleccionada = true;
    {
        const QSignalBlocker bloqueo(empresa_);
        empresa_->addItems(items);
        // A combo box selects its first item when items are added to an empty one. The selection
        // is taken off again so that only a deliberate choice counts.
        empresa_->setCurrentIndex(-1);
        if (recordada.isEmpty())
            empresa_->setCurrentIndex(0);
        else
            seleccionada = empresa_->seleccionaCodigo(recordada);
    }
    // No change step runs here: forms are not refreshed and the stored code is kept. Until the
    // user picks a company, Herramienta_click refuses the tools that need one.
    if (!seleccionada) {
        Mensaje_aviso(QStringLiteral("La empresa que estaba utilizando ya no está disponible, POR FAVOR SELECCIONE "
                                     "OTRA EMPRESA DE TRABAJO."));
        empresa_->setFocus();
        return;
    }
    // The selection was made with signals blocked, so the change step has to be called by hand.
    Cambio_empresa();
}

// Chooses between two messages by asking whether the table has any row at all, whatever its state.
// A row means that companies exist but none is active and assigned to this user; otherwise the
// second message is shown.
void frmMenu::Sin_empresas()
{
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("Select 1 From GN_EMPRESA Limit 1")}.lee(rs) == Lectura::Filas)
        Mensaje_error(QStringLiteral("Se detectó que NO LE HAN ASIGNADO empresa(s) de trabajo activas. SOLICITE "
                                     "ACCESO AL ADMINISTRADOR DEL SISTEMA."));
    else
        Mensaje_error(QStringLiteral("Se detectó que NO EXISTEN empresas de trabajo, SOLICITE AL ADMINISTRADOR DEL "
                                     "SISTEMA LA DEFINICION DE LA(S) EMPRESA(S)."));
}

// Fills the branches of the selected company and picks the remembered one. Runs after each change
// of company.
void frmMenu::Llena_sucursales()
{
    if (!sucursal_)
        return;
    const QString empresa = ID_EMPRESA();
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_SUCURSAL"));
    s.agrega(QStringLiteral("     , NOMBRE_SUCURSAL"));
    s.agrega(QStringLiteral("  From GN_SUCURSAL"));
    // A code is never a date, whatever slashes it holds.
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.texto_ligado(empresa));
    s.agrega(QStringLiteral("   And ESTADO_SUCURSAL = 'A'"));
    {
        const QSignalBlocker bloqueo(sucursal_);
        sucursal_->clear();
    }
    Resultado rs;
    // With no rows, or a failed read, the selector stays empty and no change step runs. Tools in
    // conSucursal are then refused.
    if (s.lee(rs) != Lectura::Filas)
        return;
    const QStringList items = Items_codigo(rs, false);
    // The company's code is part of the key, so going back to a company brings back the branch
    // last used in it.
    const QString recordada = Lee_config(SECCION, Clave(QStringLiteral("SUC_"), empresa)).toString();
    {
        const QSignalBlocker bloqueo(sucursal_);
        sucursal_->addItems(items);
        sucursal_->setCurrentIndex(-1);
        // Unlike the company, a remembered branch that is gone gives way to the first in the list
        // without a message.
        if (recordada.isEmpty() || !sucursal_->seleccionaCodigo(recordada))
            sucursal_->setCurrentIndex(0);
    }
    Cambio_sucursal();
}

// The forms hear of a change of company here and, if the new company has branches, again through
// Llena_sucursales and Cambio_sucursal. Refresh_data must therefore stand being called twice, the
// first time before the new branch is known.
void frmMenu::Cambio_empresa()
{
    Difunde_refresco();
    // Comes after the refresh, so a form that labels itself "*" while refreshing is closed in this
    // same step.
    Cierra_marcadas();
    if (opcionesMenu_.recuerdaSeleccion)
        Graba_config(SECCION, Clave(QStringLiteral("EMP_")), ID_EMPRESA());
    Llena_sucursales();
}

void frmMenu::Cambio_sucursal()
{
    Difunde_refresco();
    Cierra_marcadas();
    if (opcionesMenu_.recuerdaSeleccion)
        Graba_config(SECCION, Clave(QStringLiteral("SUC_"), ID_EMPRESA()), ID_SUCURSAL());
}

void frmMenu::Difunde_refresco()
{
    // Guarded copies, because a refresh may close other forms and so alter the registry during the
    // walk. This window is in the list too, first.
    QList<QPointer<QWidget>> formas;
    for (QWidget* forma : Formas_cargadas())
        formas << forma;
    for (const QPointer<QWidget>& forma : formas) {
        // A form closed by an earlier refresh is skipped; a failing refresh does not stop the rest.
        if (auto* refrescable = qobject_cast<Refrescable*>(forma.data())) {
            try {
                refrescable->Refresh_data();
            } catch (...) {
            }
        }
    }
}

void frmMenu::Cierra_marcadas()
{
    // Works on a copy, since Descarga_forma takes forms out of the registry while the loop runs.
    // The menu window itself is in the list and must be skipped.
    const QList<QWidget*> formas = Formas_cargadas();
    for (QWidget* forma : formas)
        if (forma != this && Etiqueta_forma(forma) == QLatin1String("*"))
            Descarga_forma(forma);
}

void frmMenu::Descarga_forma(QWidget* forma)
{
    // Out of the registry at once, so the rest of this change step no longer reaches it.
    registro_.removeAll(forma);
    // Cuts every connection from the form to this window, including the one to destroyed. That
    // handler no longer runs for this form, which is why the selectors are reviewed explicitly
    // below.
    disconnect(forma, nullptr, this, nullptr);
    Cierra_ventana(forma);
    Bloquea_EMPSUC();
}

// Reloads a list as its selector opens, but only if marca_ shows that QEV_GN has been started or
// called since the last reload. The mark is then cleared, so opening it again costs no query.
void frmMenu::Abre_selector(bool esEmpresa)
{
    if (!opcionesMenu_.recargaAlAbrirSelector || marca_.isEmpty())
        return;
    if (esEmpresa) {
        // The remembered company is forgotten first, so Llena_empresas takes the first in the list
        // instead of looking for the old code.
        Graba_config(SECCION, Clave(QStringLiteral("EMP_")), QString());
        recargaEmpresas_ = true;
        Activacion();
    } else {
        Llena_sucursales();
    }
    marca_.clear();
}

// Locks both selectors while a document form is loaded, if the program asks for it. formaUnload
// names a form on its way out that may still be registered: with only that one loaded, the
// selectors open again.
void frmMenu::Bloquea_EMPSUC(const QString& formaUnload)
{
    bool permitido = true;
    if (opcionesMenu_.bloqueaSelectores) {
        for (const QPointer<QWidget>& forma : std::as_const(registro_))
            if (forma && forma->objectName() != formaUnload && tabla_.formasDocumento.contains(forma->objectName()))
                permitido = false;
    }
    // The two selectors are created together, so this test covers both.
    if (!empresa_)
        return;
    empresa_->setEnabled(permitido);
    sucursal_->setEnabled(permitido);
}

// --- Slider ------------------------------------------------------------------------------------

QWidget* frmMenu::Forma_activa() const
{
    QMdiSubWindow* sub = area_->currentSubWindow();
    // While the work area changes its active window, the one becoming active hears of it (and
    // asks for its share) before the area names it current.
    if (!sub)
        for (QMdiSubWindow* s : area_->subWindowList())
            if (s->windowState().testFlag(Qt::WindowActive)) {
                sub = s;
                break;
            }
    return sub ? sub->widget() : nullptr;
}

// Sets the slider to the active form's share. Signals are blocked while the position is set, and
// the storing step is called once by hand. Since that stores the share, a form is measured only
// the first time and later calls use the kept value.
void frmMenu::Calcula_Slider(const QString&)
{
    if (!deslizador_)
        return;
    // The form's share: the one kept for it (each move of the slider keeps it and lays the form
    // out by it), else as measured along its splitter, which knows whether its list is left of
    // the detail or above it. A splitter not laid out yet measures nothing: nothing is stored then.
    QWidget* forma = Forma_activa();
    QSplitter* divisor = Divisor_forma(forma);
    double parte = forma ? Lee_proporcion(forma) : -1;
    // A negative share means that none is kept for the form, or that there is no form.
    if (parte < 0) {
        if (divisor && divisor->count() >= 2) {
            const QList<int> tamanos = divisor->sizes();
            if (std::accumulate(tamanos.cbegin(), tamanos.cend(), 0) <= 0)
                return;
        }
        // A form without a splitter gets 0.
        parte = divisor ? Proporcion_lista(divisor) : 0.0;
    }
    {
        const QSignalBlocker bloqueo(deslizador_);
        deslizador_->setValue(Posicion_deslizador(parte, deslizador_->maximum()));
    }
    // Stored and applied even when the position did not change.
    Deslizador_movido(deslizador_->value());
}

void frmMenu::Deslizador_movido(int valor)
{
    QWidget* forma = Forma_activa();
    if (!forma)
        return;
    // Stored before the form is told: Cambia_Proporcion gets no value as an argument.
    Graba_proporcion(forma, valor);
    if (auto* proporcionable = qobject_cast<Proporcionable*>(forma))
        proporcionable->Cambia_Proporcion();
}

// --- Registry of loaded forms ------------------------------------------------------------------

QList<QWidget*> frmMenu::Formas_cargadas() const
{
    // The menu window always heads the list, so callers that close forms have to leave it out.
    // Guards whose form is gone are skipped.
    QList<QWidget*> formas{const_cast<frmMenu*>(this)};
    for (const QPointer<QWidget>& forma : registro_)
        if (forma)
            formas << forma.data();
    return formas;
}

void frmMenu::Registra_forma(QWidget* forma)
{
    // A form already registered is refused, which also avoids a second connection to its destroyed
    // signal.
    if (!forma || forma == this || registro_.contains(forma))
        return;
    registro_ << forma;
    // A widget tells of its end before its guards are cleared: it is taken out by its address.
    connect(forma, &QObject::destroyed, this, [this, forma] {
        registro_.removeIf([forma](const QPointer<QWidget>& f) { return !f || f.data() == forma; });
        Bloquea_EMPSUC();
    });
    Bloquea_EMPSUC();
}

// Finds a form by object name and returns the first in order of registration. Several may share a
// name if their tool opens a new window each time.
QWidget* frmMenu::Forma_cargada(const QString& nombre) const
{
    for (const QPointer<QWidget>& forma : registro_)
        if (forma && forma->objectName() == nombre)
            return forma.data();
    return nullptr;
}

// Puts a form in the work area and brings it to the front. Serves new forms and loaded ones alike.
QMdiSubWindow* frmMenu::Muestra_forma(QWidget* forma)
{
    Registra_forma(forma);
    // A form already in the area has its subwindow as parent and keeps it; only a new one is
    // wrapped.
    auto* sub = qobject_cast<QMdiSubWindow*>(forma->parentWidget());
    if (!sub) {
        sub = area_->addSubWindow(forma);
        // Closing the subwindow deletes it together with the form. The form's destroyed signal
        // then clears the registry and may free the selectors.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (!estiloSubventana_) {
            // One style serves all subwindows. setStyle does not take ownership, so the main
            // window is made its parent and deletes it.
            estiloSubventana_ = new Estilo_subventana;
            estiloSubventana_->setParent(this);
        }
        sub->setStyle(estiloSubventana_);
    }
    forma->show();
    sub->show();
    area_->setActiveSubWindow(sub);
    forma->setFocus();
    return sub;
}

// Makes a form available under a name. A second factory for the same name replaces the first, and
// the tools that open the form are enabled at once.
void frmMenu::Registra_fabrica(const QString& forma, Fabrica fabrica)
{
    fabricas_.insert(forma, std::move(fabrica));
    Actualiza_disponibles();
}

// Only builds the form, or gives null if there is no factory. It is neither named, registered nor
// shown; Abre_forma does that for tools.
QWidget* frmMenu::Nueva_forma(const QString& forma)
{
    const Fabrica fabrica = fabricas_.value(forma);
    return fabrica ? fabrica() : nullptr;
}

// --- Tool click --------------------------------------------------------------------------------

void frmMenu::Herramienta_click(const QString& clave)
{
    // Programs without selectors skip this check. Leaving must stay possible without a company;
    // other tools, the template's own included, are exempt only if listed in sinEmpresa.
    if (empresa_ && clave != QLatin1String("MB_SALIR") && !tabla_.sinEmpresa.contains(clave) && ID_EMPRESA().isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, por lo que NO "
                                     "podrá efectuar ninguna operación hasta seleccionar alguna."));
        empresa_->setFocus();
        return;
    }
    // QEV_GN was started or called earlier, so the lists are read again at the next tool click.
    // This comes before the branch check, which then sees the fresh selection.
    if (!marca_.isEmpty()) {
        Llena_empresas();
        Llena_sucursales();
        marca_.clear();
    }
    if (sucursal_ && ID_SUCURSAL().isEmpty() && tabla_.conSucursal.contains(clave)) {
        QAction* accion = herramienta(clave);
        Mensaje_error(QStringLiteral("Se detectó que usted no ha seleccionado sucursal de trabajo, por lo que NO "
                                     "podrá utilizar la opción: ")
                      + (accion ? Sin_mnemonico(accion->text()) : clave));
        sucursal_->setFocus();
        return;
    }
    // The names cross over: the horizontal arrangement makes full-width strips placed one below
    // another, hence Qt::Vertical, and the vertical one makes columns.
    if (clave == QLatin1String("PM_HORIZONTAL"))
        Alinea(Qt::Vertical);
    else if (clave == QLatin1String("PM_VERTICAL"))
        Alinea(Qt::Horizontal);
    else if (clave == QLatin1String("PM_CASCADA"))
        area_->cascadeSubWindows();
    else if (clave == QLatin1String("B_FOPC"))
        Fondo_opciones();
    else if (clave == QLatin1String("B_FWRK"))
        Fondo_trabajo();
    else if (clave == QLatin1String("B_TITMENU"))
        Color_titulos(true);
    else if (clave == QLatin1String("B_TITOPC"))
        Color_titulos(false);
    else if (clave == QLatin1String("B_ABOUT"))
        Acerca_de();
    else if (clave == QLatin1String("MB_SALIR"))
        close();
    else {
        // The first row with this key decides. A refusal by Permite_herramienta ends the click
        // there; it does not fall through to Accion_programa.
        for (const FormaHerramienta& forma : tabla_.formas)
            if (forma.clave == clave) {
                if (Permite_herramienta(clave))
                    Abre_forma(forma);
                return;
            }
        Accion_programa(clave);
    }
}

// Last stop for keys that are neither template tools nor in tabla_.formas. Does nothing here, and
// Herramienta_click ignores the answer.
bool frmMenu::Accion_programa(const QString&)
{
    return false;
}

// Asked only before a tool opens a form, not for the template's own tools. Here it lets all
// through.
bool frmMenu::Permite_herramienta(const QString&)
{
    return true;
}

// Opens the form of a table row. Without ventanaNueva a loaded form of that name is brought to the
// front instead of building another. False means that there is no factory or that it gave no form.
bool frmMenu::Abre_forma(const FormaHerramienta& f)
{
    const Fabrica fabrica = fabricas_.value(f.forma);
    if (!fabrica)
        return false;
    if (!f.ventanaNueva) {
        if (QWidget* abierta = Forma_cargada(f.forma)) {
            Muestra_forma(abierta);
            return true;
        }
    } else {
        // The mode is stacked before the factory runs, so it is already there while the form is
        // being built. Rows without ventanaNueva stack nothing.
        Apila_valor(f.modo);
    }
    QWidget* forma = fabrica();
    if (!forma)
        return false;
    // Forma_cargada and Bloquea_EMPSUC go by object name. A form that sets a name other than
    // f.forma keeps it, and is then not found under f.forma at the next click.
    if (forma->objectName().isEmpty())
        forma->setObjectName(f.forma);
    Muestra_forma(forma);
    return true;
}

// Shares the work area equally among the visible windows, in order of creation. Three windows in a
// height of 600 get 200 each, at 0, 200 and 400; in a height of 100 they get 33 each and one pixel
// is left over.
void frmMenu::Alinea(Qt::Orientation orientacion)
{
    QList<QMdiSubWindow*> ventanas;
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            ventanas << sub;
    // Also keeps the divisions by n below from dividing by zero.
    if (ventanas.isEmpty())
        return;
    const QRect zona = area_->viewport()->rect();
    const int n = static_cast<int>(ventanas.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = ventanas.at(i);
        // A maximised window is restored first, so that the geometry set next is the one it shows.
        if (sub->isMaximized())
            sub->showNormal();
        if (orientacion == Qt::Vertical) {
            const int alto = zona.height() / n;
            sub->setGeometry(0, i * alto, zona.width(), alto);
        } else {
            const int ancho = zona.width() / n;
            sub->setGeometry(i * ancho, 0, ancho, zona.height());
        }
    }
}

// Replaces the open-window entries at the end of the band; the three arranging tools above them
// stay. The separator belongs to the replaced part, so with no windows it disappears too.
void frmMenu::Actualiza_ventanas()
{
    QMenu* menu = Menu(QStringLiteral("PM_VENTANAS"));
    for (QAction* accion : std::as_const(accionesVentanas_)) {
        menu->removeAction(accion);
        // Taking an action off the menu does not delete it, and each opening makes new ones, so
        // the old ones are disposed of here.
        accion->deleteLater();
    }
    accionesVentanas_.clear();
    const QList<QMdiSubWindow*> ventanas = area_->subWindowList(QMdiArea::CreationOrder);
    if (ventanas.isEmpty())
        return;
    accionesVentanas_ << menu->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : ventanas) {
        // The first nine windows get their digit as access key and the rest get none. Ampersands
        // in titles are doubled to show as such: a first window "A & B" reads "&1 A && B".
        const QString texto = (++n < 10 ? QStringLiteral("&%1 ").arg(n) : QString())
                              + QString(sub->windowTitle()).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* accion = menu->addAction(texto);
        accion->setObjectName(QStringLiteral("ListaVentanas"));
        accion->setCheckable(true);
        accion->setChecked(sub == area_->currentSubWindow());
        // The window may be closed while its entry still exists; the guard then turns the click
        // into nothing.
        QPointer<QMdiSubWindow> destino(sub);
        connect(accion, &QAction::triggered, this, [this, destino] {
            if (destino)
                area_->setActiveSubWindow(destino);
        });
        accionesVentanas_ << accion;
    }
}

// --- Personalisation, about box, QEV_GN --------------------------------------------------------

void frmMenu::Carga_fondo_trabajo(const QString& archivo)
{
    const QImage imagen = archivo.isEmpty() ? QImage() : Lee_imagen_archivo(archivo);
    fondoTrabajo_ = imagen.isNull() ? QString() : archivo;
    area_->setBackground(imagen.isNull() ? fondoOriginal_ : QBrush(QPixmap::fromImage(imagen)));
}

void frmMenu::Fondo_trabajo()
{
    const QString nuevo = dialogos().archivoAbrir(this, QString(), Filtro_Qt(FILTRO_IMAGENES), QString()).trimmed();
    // Leaving the chooser without a file is the way to remove the picture. It asks first, and does
    // nothing if there is none.
    if (nuevo.isEmpty()) {
        if (fondoTrabajo_.isEmpty())
            return;
        if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el fondo para el área de trabajo?"))
            != RESPUESTA_SI)
            return;
    }
    Carga_fondo_trabajo(nuevo);
    // Only the path is kept, in the user's settings. The side band's picture, by contrast, travels
    // inside the layout file.
    Graba_config(PERSONALIZACION, FONDOAREA, nuevo);
    area_->viewport()->update();
}

// The side band's counterpart of Fondo_trabajo, with the same rule that no file means an offer to
// remove. The picture is part of the layout, which is saved straight away.
void frmMenu::Fondo_opciones()
{
    const QString nuevo = dialogos().archivoAbrir(this, QString(), Filtro_Qt(FILTRO_IMAGENES), QString()).trimmed();
    if (nuevo.isEmpty()) {
        if (opciones_->fondo().isNull())
            return;
        if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el fondo para las opciones?")) != RESPUESTA_SI)
            return;
        opciones_->ponFondo(QImage());
    } else {
        opciones_->ponFondo(Lee_imagen_archivo(nuevo));
    }
    Guarda_diseno();
}

// One chooser for two colours: deMenu selects the band's titles, otherwise its options. Both share
// ultimoColor_, so the chooser opens on the last colour picked for either.
void frmMenu::Color_titulos(bool deMenu)
{
    // A cancelled chooser still applies the colour it holds: the one chosen last in this run.
    const QColor elegido = dialogos().color(this, ultimoColor_);
    if (elegido.isValid())
        ultimoColor_ = elegido;
    if (deMenu)
        opciones_->ponColorTitulos(ultimoColor_);
    else
        opciones_->ponColorOpciones(ultimoColor_);
    Guarda_diseno();
}

void frmMenu::Acerca_de()
{
    // Lives on the stack, so it has to run modally: it is destroyed when this method returns.
    frmAcerca_de acerca(this);
    dialogos().ejecutaModal(acerca);
}

QString frmMenu::Programa_QEV_GN() const
{
    QString carpeta = QCoreApplication::applicationDirPath();
    // The slash is added only if missing, as in a root folder. "/opt/app" gives "/opt/app/QEV_GN".
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta + QStringLiteral("QEV_GN");
}

void frmMenu::Inicia_QEV_GN()
{
    // A copy already running comes to the front; the selectors reload after it as after a new one.
    if (Llama_programa(QStringLiteral("QEV_GN"))) {
        // Read by Herramienta_click and Abre_selector as "the definitions may have changed". Set
        // only once the other program is known to be running, so a failed start causes no reload.
        marca_ = QStringLiteral("*");
        return;
    }
    const QString programa = Programa_QEV_GN();
    const QFileInfo archivo(programa);
    // Tested beforehand so that the message can name the exact path expected.
    if (!archivo.isFile() || !archivo.isExecutable()) {
        Mensaje_error(QStringLiteral("Se detectó que el programa para administrar las definiciones generales no está "
                                     "disponible, revise el siguiente directorio y archivo: ")
                      + programa);
        return;
    }
    // The login travels in the child's environment, never on its command line.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Added to a copy of this process's environment: the child inherits all the rest, and this
    // program's own variables do not change.
    entorno.insert(QStringLiteral("QEV_LOGIN"), sesion().usuario + QLatin1Char('/') + sesion().contrasena);
    if (!Arranca_programa(programa, entorno)) {
        Mensaje_error(QStringLiteral("No se pudo iniciar el programa: ") + programa);
        return;
    }
    marca_ = QStringLiteral("*");
}

// Starts the program detached, so it outlives both the local QProcess and this program. The result
// tells only whether it started, not how it ended.
bool frmMenu::Arranca_programa(const QString& programa, const QProcessEnvironment& entorno)
{
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setProcessEnvironment(entorno);
    proceso.setWorkingDirectory(Carpeta_programa());
    return proceso.startDetached();
}
