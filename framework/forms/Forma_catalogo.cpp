#include "Forma_catalogo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Menu_busqueda.h"
#include "Numeros.h"
#include "Permiso_usuario.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Teclado.h"

namespace {

const QString NOTA = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");
const QDate FECHA_VACIA(1900, 1, 1);

bool Dia_primero()
{
    return sesion().patronFecha.trimmed().toUpper().startsWith(QLatin1Char('D'));
}

QString Formato_fecha()
{
    return Dia_primero() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy");
}

bool Dentro_de_grid(QObject* objeto)
{
    for (QObject* o = objeto; o; o = o->parent())
        if (qobject_cast<Grid*>(o))
            return true;
    return false;
}

QString Codigo_de(const QString& texto)
{
    const int dos = texto.indexOf(QLatin1Char(':'));
    return (dos < 0 ? texto : texto.left(dos)).trimmed();
}

// Sets a combo cell to the item of that code (matched whole, never by prefix); a code with no
// item goes in as it is.
void Pon_codigo_celda(Grid* grid, int col, int fila, const QString& codigo)
{
    for (const QString& elemento : grid->modelo()->elementos(col, fila)) {
        if (Codigo_de(elemento) == codigo.trimmed()) {
            grid->ponTexto(col, fila, elemento);
            return;
        }
    }
    Busca_combo_celda(grid, codigo, col, fila);
}

bool Es_numero_entero(const QString& texto)
{
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

} // namespace

Forma_catalogo::Forma_catalogo(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : QWidget(padre), descripcion_(std::move(descripcion))
{
    setObjectName(nombre);
    setAttribute(Qt::WA_DeleteOnClose, false);

    Opciones = new QToolBar(this);
    Opciones->setObjectName(QStringLiteral("Opciones"));
    Opciones->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    divisor_ = new QSplitter(Qt::Horizontal, this);
    Registros = new ListaRegistros(divisor_);
    Mantenimiento = new QGroupBox(QStringLiteral("Consultando"), divisor_);
    Mantenimiento->setObjectName(QStringLiteral("Mantenimiento"));
    divisor_->addWidget(Registros);
    divisor_->addWidget(Mantenimiento);
    capaCampos_ = new QGridLayout;
    const BarraAceptar botones = Crea_botones_aceptar(Mantenimiento);
    Botones = botones.barra;
    Aceptar_ = botones.aceptar;
    Cancelar_ = botones.cancelar;

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->addWidget(Opciones);
    capa->addWidget(divisor_, 1);

    busqueda_ = new Menu_busqueda(Registros, &copia_, this);
    connect(busqueda_, &Menu_busqueda::buscado, this, &Forma_catalogo::Registros_ItemClick);
    connect(Aceptar_, &QAction::triggered, this, &Forma_catalogo::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &Forma_catalogo::Cancelar);
    connect(Registros, &ListaRegistros::itemClick, this, &Forma_catalogo::Registros_ItemClick);
    connect(Registros, &ListaRegistros::columnClick, this, &Forma_catalogo::Ordena);
    connect(Registros, &ListaRegistros::dobleClick, this, [this] { Opciones_click(QStringLiteral("Modificar")); });
    connect(Registros, &ListaRegistros::menuBusqueda, this, &Forma_catalogo::Muestra_menu);

    // The form sees its keys before its controls. Enter is this template's own (below): a grid
    // keeps it, a multi-line field never breaks a line with it.
    Instala_teclado(this, {nullptr, [this] { Opciones_click(QStringLiteral("Salir")); },
                           [this] { Muestra_menu(QCursor::pos()); },
                           [this] {
                               if (busqueda_->hayCriterios())
                                   busqueda_->siguiente();
                           }});
    qApp->installEventFilter(this);
    foco_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        for (Detalle& d : descripcion_.detalles) {
            if (!d.grid)
                continue;
            const bool estaba = antes && (antes == d.grid || d.grid->isAncestorOf(antes));
            const bool esta = ahora && (ahora == d.grid || d.grid->isAncestorOf(ahora));
            if (!estaba && esta && !d.grid->currentIndex().isValid())
                d.grid->ponCeldaActiva(1, 1);
            else if (estaba && !esta)
                d.grid->ponCeldaEnEncabezado(1);
        }
    });
}

Forma_catalogo::~Forma_catalogo()
{
    // Only a closed form runs its unload; the end of the program runs none (as the main window says).
    qApp->removeEventFilter(this);
    // The focus leaves the controls while they are destroyed, after this form's members are gone.
    disconnect(foco_);
}

// --- Design -----------------------------------------------------------------------------------

void Forma_catalogo::Diseno()
{
    auto agrega = [this](const QString& texto, const QString& clave, bool habilitado = true) {
        QAction* a = Opciones->addAction(texto);
        a->setObjectName(clave);
        a->setEnabled(habilitado);
        connect(a, &QAction::triggered, this, [this, clave] { Opciones_click(clave); });
        return a;
    };
    agrega(QStringLiteral("&Primero"), QStringLiteral("Primero"));
    agrega(QStringLiteral("A&nterior"), QStringLiteral("Anterior"));
    agrega(QStringLiteral("Siguien&te"), QStringLiteral("Siguiente"));
    agrega(QStringLiteral("&Ultimo"), QStringLiteral("Ultimo"));
    Opciones->addSeparator()->setObjectName(QStringLiteral("Sep1"));
    // The mode buttons are disabled by design; only the right to administer enables them.
    const bool libres = descripcion_.sinPermisos;
    agrega(QStringLiteral("&Agregar"), QStringLiteral("Agregar"), libres);
    agrega(QStringLiteral("&Eliminar"), QStringLiteral("Eliminar"), libres);
    agrega(QStringLiteral("&Modificar"), QStringLiteral("Modificar"), libres);
    agrega(QStringLiteral("&Consultar"), QStringLiteral("Consultar"));
    Opciones->addSeparator()->setObjectName(QStringLiteral("Sep2"));
    for (const BotonPropio& b : std::as_const(descripcion_.botones)) {
        QAction* a = agrega(b.texto, b.clave);
        if (!b.icono.isEmpty()) {
            QString icono = b.icono;
            Imagen_boton(a, icono);
        }
    }
    if (!descripcion_.reporte.isEmpty()) {
        agrega(QStringLiteral("Lista&do"), QStringLiteral("Listado"));
        Opciones->addSeparator()->setObjectName(QStringLiteral("Sep3"));
    } else if (!descripcion_.botones.isEmpty()) {
        Opciones->addSeparator()->setObjectName(QStringLiteral("Sep3"));
    }
    agrega(QStringLiteral("&Salir"), QStringLiteral("Salir"));

    // One label and one control per field, in the order of the declaration.
    int fila = 0;
    for (const Campo& c : std::as_const(descripcion_.campos)) {
        if (c.soloLista) {
            controles_ << nullptr;
            continue;
        }
        QWidget* control = nullptr;
        switch (c.tipo) {
        case Campo::Combo: {
            auto* combo = new QComboBox(Mantenimiento);
            combo->addItems(c.elementos);
            control = combo;
            break;
        }
        case Campo::Casilla:
            control = new QCheckBox(Mantenimiento);
            break;
        case Campo::Fecha: {
            auto* fecha = new QDateEdit(Mantenimiento);
            fecha->setCalendarPopup(true);
            fecha->setDisplayFormat(Formato_fecha());
            fecha->setMinimumDate(FECHA_VACIA);
            fecha->setSpecialValueText(QStringLiteral(" "));
            fecha->setDate(FECHA_VACIA);
            control = fecha;
            break;
        }
        case Campo::Multilinea: {
            auto* plano = new QPlainTextEdit(Mantenimiento);
            // Tab moves on to the next field, as in every other box; it never goes into the text.
            plano->setTabChangesFocus(true);
            control = plano;
            break;
        }
        default: {
            auto* caja = new QLineEdit(Mantenimiento);
            caja->setFrame(false);
            if (c.tipo == Campo::FechaMascara) {
                caja->setInputMask(QStringLiteral("99/99/9999;_"));
            } else if (c.tipo == Campo::Numero) {
                caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                const int largo = c.largo + (c.decimales > 0 ? c.decimales + 1 : 0) + (c.negativos ? 1 : 0);
                if (largo > 0)
                    caja->setMaxLength(largo);
            } else if (c.largo > 0) {
                caja->setMaxLength(c.largo);
            }
            caja->setReadOnly(c.soloLectura);
            control = caja;
            break;
        }
        }
        control->setObjectName(c.columna);
        control->installEventFilter(this);
        auto* etiqueta = new QLabel(c.etiqueta, Mantenimiento);
        etiqueta->setObjectName(QStringLiteral("lbl") + c.columna);
        Etiqueta_campo(etiqueta);
        etiqueta->setBuddy(control);
        capaCampos_->addWidget(etiqueta, fila, 0);
        capaCampos_->addWidget(control, fila, 1);
        ++fila;
        controles_ << control;
    }
    estado_ = new QComboBox(Mantenimiento);
    estado_->setObjectName(QStringLiteral("ESTADO_") + descripcion_.entidad);
    auto* etiquetaEstado = new QLabel(QStringLiteral("Estado :"), Mantenimiento);
    etiquetaEstado->setObjectName(QStringLiteral("lblESTADO_") + descripcion_.entidad);
    if (Con_estado()) {
        capaCampos_->addWidget(etiquetaEstado, fila, 0);
        capaCampos_->addWidget(estado_, fila, 1);
    } else {
        estado_->hide();
        etiquetaEstado->hide();
    }
    capaCampos_->setColumnStretch(1, 1);
    Controles_propios(capaCampos_);

    auto* capa = new QVBoxLayout(Mantenimiento);
    capa->addLayout(capaCampos_);
    for (Detalle& d : descripcion_.detalles) {
        d.grid = new Grid(Mantenimiento);
        d.grid->setObjectName(d.tabla);
        capa->addWidget(d.grid, 1);
        Conecta_grid(d);
    }
    if (descripcion_.detalles.isEmpty())
        capa->addStretch(1);
    auto* pie = new QHBoxLayout;
    if (!descripcion_.detalles.isEmpty()) {
        lblNota = new QLabel(NOTA, Mantenimiento);
        lblNota->setObjectName(QStringLiteral("lblNota"));
        pie->addWidget(lblNota);
    }
    pie->addStretch(1);
    pie->addWidget(Botones);
    capa->addLayout(pie);

    if (!descripcion_.proporcion) {
        // The frame keeps its designed width; the list takes what the window has left.
        divisor_->setStretchFactor(0, 1);
        divisor_->setStretchFactor(1, 0);
        divisor_->setSizes({qMax(width() - descripcion_.anchoMarco / TWIPS_POR_PIXEL, 100),
                            descripcion_.anchoMarco / TWIPS_POR_PIXEL});
    }
    Mnemonicos(this);
}

// --- Load, activation, unload -----------------------------------------------------------------

void Forma_catalogo::Carga()
{
    if (cargada_)
        return;
    cargada_ = true;
    Diseno();
    Pon_modo(MODO_CONSULTAR);
    Prepara_botones(Opciones, 32);
    Prepara_botones(Botones, 24);
    Define_Sel();
    Define_Llaves();
    Llena();
    // The list opens with its first record chosen, as a list view does once it has items.
    if (Registros->cuenta() > 0)
        Registros->selecciona(1);
    cargaOrden_ = QStringLiteral("Cargada");
    busqueda_->criterios.clear();
    Consulta_Registro();
    if (!descripcion_.sinPermisos)
        Permiso_usuario(QStringLiteral("ADM"), Opciones);
}

void Forma_catalogo::showEvent(QShowEvent* evento)
{
    Carga();
    QWidget::showEvent(evento);
    if (!posicionLeida_) {
        // Read once the form sits in its child window, whose place is the one kept.
        posicionLeida_ = true;
        // A first opening gets room for its list and its fields; a size the user left it with,
        // once saved, is restored over it.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            QSize deseado = sub->sizeHint().expandedTo(QSize(900, 600));
            if (QMdiArea* area = sub->mdiArea())
                deseado = deseado.boundedTo(area->viewport()->size());
            if (sub->width() < deseado.width() || sub->height() < deseado.height())
                sub->resize(deseado.expandedTo(sub->size()));
        }
        Lee_posicion(this, true, true);
        if (descripcion_.proporcion)
            Distribuye_pantalla(this, divisor_, QStringLiteral("H"));
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            if (sub->windowState().testFlag(Qt::WindowActive))
                Form_Activate();
    }
}

bool Forma_catalogo::event(QEvent* evento)
{
    // As a child window of the work area it hears of its activation from its frame.
    if (evento->type() == QEvent::ParentChange) {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (sub && sub != marcoHijo_) {
            marcoHijo_ = sub;
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
                if (!antes.testFlag(Qt::WindowActive) && ahora.testFlag(Qt::WindowActive))
                    Form_Activate();
                else if (antes.testFlag(Qt::WindowActive) && !ahora.testFlag(Qt::WindowActive))
                    Form_Deactivate();
            });
        }
    }
    // A form of its own (outside the main window's work area) hears of its activation directly; a
    // child window's form also hears when the main window is deactivated and activated again (a
    // modal dialog, a pick list, opened and closed over it), and is active again when its child
    // window is the work area's active one.
    if (evento->type() == QEvent::WindowActivate) {
        if (isWindow())
            Form_Activate();
        else if (Es_hija_activa())
            Form_Activate(true);
    } else if (evento->type() == QEvent::WindowDeactivate) {
        if (isWindow() || activa_)
            Form_Deactivate();
    }
    return QWidget::event(evento);
}

bool Forma_catalogo::Es_hija_activa() const
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
}

void Forma_catalogo::Pon_modo(int modo)
{
    modo_ = modo;
    sesion().modoActual = modo;
}

void Forma_catalogo::Form_Activate(bool trasDialogo)
{
    // An activation before the load is taken up when the load ends (showEvent).
    if (activa_ || !cargada_)
        return;
    activa_ = true;
    // The shared list definitions and order belong to whichever window defined them last. Back
    // from a dialog over the main window they are declared again only when the dialog declared
    // its own (a message box leaves them, and the list's order, as they were).
    if (cargaOrden_ == QLatin1String("Cargada"))
        cargaOrden_.clear();
    else if (!trasDialogo || !Columnas_propias())
        Datos_seleccion();
    // The program has one mode value: the window's own becomes it, read back from its frame
    // unless the frame is being changed to a new mode right now (a message box shown meanwhile).
    if (habilitando_) {
        sesion().modoActual = modo_;
    } else {
        Modo_forma(Mantenimiento);
        modo_ = sesion().modoActual;
    }
    if (descripcion_.proporcion)
        servicios().Calcula_Slider();
}

void Forma_catalogo::Form_Deactivate()
{
    activa_ = false;
    sesion().cuentaColumnas = 0;
}

void Forma_catalogo::closeEvent(QCloseEvent* evento)
{
    // Closing asks nothing and drops unsaved input.
    if (cargada_)
        Descarga();
    QWidget::closeEvent(evento);
}

void Forma_catalogo::Descarga()
{
    if (descargada_)
        return;
    descargada_ = true;
    Graba_posicion(this);
    for (Detalle& d : descripcion_.detalles)
        if (d.grid)
            Graba_anchos(d.grid, objectName() + d.seccion, true);
    Graba_columnas(this, Registros);
}

void Forma_catalogo::Cambia_Proporcion()
{
    if (descripcion_.proporcion)
        Distribuye_pantalla(this, divisor_, QStringLiteral("H"));
}

// --- Public procedures ------------------------------------------------------------------------

void Forma_catalogo::Consulta_Registro()
{
    Pon_modo(MODO_CONSULTAR);
    Habilitar();
}

QString Forma_catalogo::Estado_activo() const
{
    return descripcion_.masculino ? QStringLiteral("A: Activo") : QStringLiteral("A: Activa");
}

void Forma_catalogo::Datos_seleccion()
{
    Limpia_columnas();
    for (const Campo& c : std::as_const(descripcion_.campos)) {
        if (c.titulo.isEmpty())
            continue;
        const bool numero = c.tipo == Campo::Numero;
        Agrega_columna(c.expresion.isEmpty() ? c.columna : c.expresion, c.titulo, c.ancho, c.alineacion,
                       numero ? QStringLiteral("N") : QStringLiteral("C"), c.largo, numero ? c.decimales : 0);
    }
    const QString inactivo = descripcion_.masculino ? QStringLiteral("I: Inactivo") : QStringLiteral("I: Inactiva");
    if (Con_estado())
        Agrega_columna(QStringLiteral("Case ESTADO_%1 When 'A' Then '%2' Else '%3' End")
                           .arg(descripcion_.entidad, Estado_activo(), inactivo),
                       QStringLiteral("Estado"), 1200, 0, QStringLiteral("C"), 12, 0);
    Orden_lista() = descripcion_.orden;
    propias_ = sesion().columnasLista;
}

bool Forma_catalogo::Columnas_propias() const
{
    const QList<ColumnaLista>& compartidas = sesion().columnasLista;
    if (compartidas.size() != propias_.size())
        return false;
    for (int i = 0; i < compartidas.size(); ++i)
        if (compartidas.at(i).expresion != propias_.at(i).expresion || compartidas.at(i).titulo != propias_.at(i).titulo)
            return false;
    return true;
}

void Forma_catalogo::Define_Llaves()
{
    llaves_ = QStringLiteral("1;");
}

void Forma_catalogo::Define_Sel()
{
    Datos_seleccion();
    Registros->modelo()->limpiaTodo();
    Define_columnas(Registros, 3);
    condicionSeleccion = Cond_seleccion();
    Titulo_forma(this, descripcion_.titulo);
    estado_->clear();
    estado_->addItems({Estado_activo(), descripcion_.masculino ? QStringLiteral("I: Inactivo") : QStringLiteral("I: Inactiva")});
    busqueda_->defineColumnas(sesion().columnasLista);
    if (!descripcion_.detalles.isEmpty())
        Define_Grid();
    busqueda_->conectaCopia(Lee_columnas(this, Registros, busqueda_->menu()));
}

QString Forma_catalogo::Cond_seleccion()
{
    if (!descripcion_.deEmpresa)
        return QString();
    return QStringLiteral("CODIGO_EMPRESA = ") + Texto_SQL(servicios().ID_EMPRESA());
}

void Forma_catalogo::Refresh_data()
{
    // A form that is registered but not shown yet loads with the current company when it is shown.
    if (!cargada_ || !descripcion_.deEmpresa)
        return;
    // The refresh works in this window's mode; another window that is the active one keeps its
    // own as the program's (this one makes its mode current again when it is activated).
    const int modoPrograma = sesion().modoActual;
    sesion().modoActual = modo_;
    Refresca_propios();
    condicionSeleccion = Cond_seleccion();
    Datos_seleccion();
    Llena();
    Opciones_click(QStringLiteral("Primero"));
    if (Registros->cuenta() == 0)
        Consulta_Registro();
    if (!activa_)
        sesion().modoActual = modoPrograma;
}

void Forma_catalogo::Llena()
{
    Llena_lista(Registros, descripcion_.tabla, condicionSeleccion, copia_);
}

void Forma_catalogo::Habilitar()
{
    const QScopedValueRollback<bool> habilitando(habilitando_, true);
    int modo = modo_;
    sesion().modoActual = modo;
    if (modo != MODO_AGREGAR)
        Registros_ItemClick();
    if (modo != MODO_CONSULTAR && isVisible() && !Mantenimiento->isVisible()) {
        Mensaje_error(QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento"));
        modo = MODO_CONSULTAR;
        Pon_modo(modo);
    }
    // Consultar shows the record read-only in its normal colours; the other modes start from the
    // fields as they were before it was locked.
    Bloquea_edicion(Mantenimiento, false);
    Mantenimiento->setEnabled(true);
    for (int i = 0; i < descripcion_.campos.size(); ++i) {
        QWidget* control = controles_.value(i);
        if (!control)
            continue;
        const Campo& c = descripcion_.campos.at(i);
        if (i == 0)
            control->setEnabled(modo == MODO_AGREGAR);
        else
            control->setEnabled(modo != MODO_ELIMINAR && !c.soloLectura);
    }
    if (modo == MODO_AGREGAR) {
        estado_->setCurrentIndex(0);
        estado_->setEnabled(false);   // a new record is always active
    } else {
        estado_->setEnabled(modo != MODO_ELIMINAR);
    }
    for (Detalle& d : descripcion_.detalles)
        Bloquea_grid(d.grid, modo == MODO_CONSULTAR || modo == MODO_ELIMINAR, QString(), QString());
    Habilita_propios(modo);
    Bloquea_edicion(Mantenimiento, modo == MODO_CONSULTAR);
    Botones->setEnabled(true);
    // The frame disables its buttons in Consultar; their Alt letters follow.
    Aceptar_->setEnabled(modo != MODO_CONSULTAR);
    Cancelar_->setEnabled(modo != MODO_CONSULTAR);
    switch (modo) {
    case MODO_AGREGAR:
        Mantenimiento->setTitle(QStringLiteral("Agregando"));
        Limpiar();
        if (QWidget* llave = controles_.value(0))
            llave->setFocus();
        break;
    case MODO_ELIMINAR:
        Mantenimiento->setTitle(QStringLiteral("Eliminando"));
        break;
    case MODO_MODIFICAR:
        Mantenimiento->setTitle(QStringLiteral("Modificando"));
        for (int i = 1; i < controles_.size(); ++i) {
            if (controles_.at(i) && controles_.at(i)->isEnabled()) {
                controles_.at(i)->setFocus();
                break;
            }
        }
        break;
    default:
        Mantenimiento->setTitle(QStringLiteral("Consultando"));
        break;
    }
}

void Forma_catalogo::Limpiar()
{
    for (int i = 0; i < descripcion_.campos.size(); ++i) {
        const Campo& c = descripcion_.campos.at(i);
        if (!controles_.value(i))
            continue;
        if (c.tipo == Campo::Numero)
            ponTexto(c.columna, Redondea_decimal(QStringLiteral("0"), c.decimales));
        else
            ponTexto(c.columna, QString());
    }
    estado_->setCurrentIndex(0);
    for (Detalle& d : descripcion_.detalles) {
        Limpia_grid(d.grid);
        d.grid->ponCeldaEnEncabezado(1);
    }
    Limpia_propios();
}

// --- Fields ------------------------------------------------------------------------------------

QWidget* Forma_catalogo::control(const QString& columna) const
{
    if (estado_ && columna == estado_->objectName())
        return estado_;
    for (int i = 0; i < descripcion_.campos.size(); ++i)
        if (descripcion_.campos.at(i).columna == columna)
            return controles_.value(i);
    return nullptr;
}

QString Forma_catalogo::texto(const QString& columna) const
{
    QWidget* w = control(columna);
    if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        // A masked date with nothing typed is empty.
        if (!caja->inputMask().isEmpty() && !caja->hasAcceptableInput() && caja->text().remove(QLatin1Char('/')).trimmed().isEmpty())
            return QString();
        return caja->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* fecha = qobject_cast<QDateEdit*>(w))
        return fecha->date() == FECHA_VACIA ? QString() : fecha->date().toString(Formato_fecha());
    if (auto* plano = qobject_cast<QPlainTextEdit*>(w))
        return plano->toPlainText();
    if (auto* casilla = qobject_cast<QCheckBox*>(w)) {
        for (const Campo& c : descripcion_.campos)
            if (c.columna == columna)
                return casilla->isChecked() ? c.casillaSi : c.casillaNo;
    }
    return QString();
}

void Forma_catalogo::ponTexto(const QString& columna, const QString& valor)
{
    QWidget* w = control(columna);
    if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        caja->setText(valor);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        Busca_combo(combo, valor, true);
    } else if (auto* fecha = qobject_cast<QDateEdit*>(w)) {
        const QDate leida = QDate::fromString(valor.left(10), Formato_fecha());
        fecha->setDate(leida.isValid() ? leida : FECHA_VACIA);
    } else if (auto* plano = qobject_cast<QPlainTextEdit*>(w)) {
        plano->setPlainText(valor);
    } else if (auto* casilla = qobject_cast<QCheckBox*>(w)) {
        for (const Campo& c : descripcion_.campos)
            if (c.columna == columna)
                casilla->setChecked(valor == c.casillaSi || valor == QLatin1String("1"));
    }
}

QString Forma_catalogo::Literal_campo(const Campo& campo) const
{
    const QString valor = texto(campo.columna);
    switch (campo.tipo) {
    case Campo::Numero:
        return Numero_SQL(valor);
    case Campo::Fecha:
    case Campo::FechaMascara:
        // Only a date field's text is read as a date: "Calle 5/7/9" stays a text.
        return Texto_SQL(valor, false, true);
    case Campo::Combo:
        return Texto_SQL(Codigo_combo(qobject_cast<QComboBox*>(control(campo.columna))), false, false);
    case Campo::Casilla:
        return Es_numero_entero(valor) ? Numero_SQL(valor) : Texto_SQL(valor, false, false);
    default:
        return Texto_SQL(valor, false, false);
    }
}

ParametrosABC Forma_catalogo::Parametros()
{
    ParametrosABC parametros;
    if (descripcion_.deEmpresa)
        parametros << qMakePair(QStringLiteral("CODIGO_EMPRESA"), Texto_SQL(servicios().ID_EMPRESA(), false, false));
    for (const Campo& c : std::as_const(descripcion_.campos))
        if (!c.soloLista && c.seGuarda)
            parametros << qMakePair(c.columna, Literal_campo(c));
    if (Con_estado())
        parametros << qMakePair(estado_->objectName(), Texto_SQL(Codigo_combo(estado_), false, false));
    Parametros_propios(parametros);
    return parametros;
}

// --- List --------------------------------------------------------------------------------------

void Forma_catalogo::Registros_ItemClick()
{
    const int fila = Registros->seleccionada();
    if (Registros->cuenta() == 0 || fila == 0) {
        Limpiar();
        return;
    }
    int celda = 0;
    for (int i = 0; i < descripcion_.campos.size(); ++i) {
        const Campo& c = descripcion_.campos.at(i);
        if (c.titulo.isEmpty())
            continue;
        ++celda;
        if (controles_.value(i))
            ponTexto(c.columna, Registros->texto(fila, celda));
    }
    Busca_combo(estado_, Registros->texto(fila, celda + 1), true);
    // A record clicked while adding is the model of the new one, which is always active.
    if (modo_ == MODO_AGREGAR)
        estado_->setCurrentIndex(0);
    for (Detalle& d : descripcion_.detalles)
        Lee_detalle(d);
    Muestra_propios();
}

void Forma_catalogo::Ordena(int columna)
{
    // The shared definitions may be another window's (a pick list opened over this one).
    if (!Columnas_propias())
        Datos_seleccion();
    const QString c = QString::number(columna);
    bool descendente;
    if (c != cargaOrden_.left(cargaOrden_.size() - 1))
        descendente = cargaOrden_.isEmpty();   // the first sort after opening is descending
    else
        descendente = cargaOrden_.endsWith(QLatin1Char('A'));
    Orden_lista() = c + (descendente ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
    cargaOrden_ = c + (descendente ? QStringLiteral("D") : QStringLiteral("A"));
    Llena();
}

void Forma_catalogo::Muestra_menu(const QPoint& global)
{
    busqueda_->muestra(global);
}

QAction* Forma_catalogo::boton(const QString& clave) const
{
    for (QToolBar* barra : {Opciones, Botones})
        for (QAction* a : barra->actions())
            if (a->objectName() == clave)
                return a;
    return nullptr;
}

// --- Buttons -----------------------------------------------------------------------------------

void Forma_catalogo::Opciones_click(const QString& clave)
{
    QAction* accion = boton(clave);
    if (!accion || !accion->isEnabled())
        return;
    if (clave == QLatin1String("Primero") || clave == QLatin1String("Anterior") || clave == QLatin1String("Siguiente")
        || clave == QLatin1String("Ultimo")) {
        const QString mover = clave == QLatin1String("Primero") ? QStringLiteral("1")
            : clave == QLatin1String("Anterior")                ? QStringLiteral("-1")
            : clave == QLatin1String("Siguiente")               ? QStringLiteral("+1")
                                                                : QString::number(Registros->cuenta());
        Selecciona_item(Registros, QString(), 0, false, mover);
        Registros_ItemClick();
    } else if (clave == QLatin1String("Agregar")) {
        if (!Confirma_permiso(accion))
            return;
        Pon_modo(MODO_AGREGAR);
        Habilitar();
    } else if (clave == QLatin1String("Eliminar") || clave == QLatin1String("Modificar")) {
        const bool elimina = clave == QLatin1String("Eliminar");
        if (Registros->cuenta() == 0) {
            Mensaje_aviso(elimina ? QStringLiteral("No existen registros para eliminar")
                                  : QStringLiteral("No existen registros para modificar"));
            return;
        }
        if (!Confirma_permiso(accion))
            return;
        Pon_modo(elimina ? MODO_ELIMINAR : MODO_MODIFICAR);
        Habilitar();
    } else if (clave == QLatin1String("Consultar")) {
        Consulta_Registro();
    } else if (clave == QLatin1String("Listado")) {
        Registros->setFocus();
        const QString formula = descripcion_.deEmpresa
            ? QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA(), false, false)
            : QString();
        Imprime_reporte(descripcion_.reporte, formula, descripcion_.tituloReporte, QStringLiteral("P"), QString(),
                        QStringLiteral("V"));
    } else if (clave == QLatin1String("Salir")) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    } else {
        botonPropio(clave);
    }
}

void Forma_catalogo::Aceptar()
{
    if (!Aceptar_->isEnabled())
        return;
    // The save runs in this window's own mode, whatever another window's refresh left.
    const int modo = modo_;
    sesion().modoActual = modo;
    for (int i = 0; i < descripcion_.campos.size(); ++i) {
        const Campo& c = descripcion_.campos.at(i);
        QWidget* w = controles_.value(i);
        if (!w || !c.requerido)
            continue;
        QString mensaje = c.mensajeCero;
        if (Valida_requerido(w, nullptr, 0, c.noCero, mensaje, c.validaLista))
            return;
    }
    if (!Valida_propios())
        return;
    if (!Guarda())
        return;   // the error was shown; the window stays in its mode with what was typed

    sesion().modoActual = modo;   // a refresh of other windows during the save leaves this one's mode
    const bool muestraAgregado = modo == MODO_AGREGAR && descripcion_.muestraAgregado;
    if (modo == MODO_AGREGAR && !muestraAgregado) {
        Limpiar();
        if (QWidget* llave = controles_.value(0))
            llave->setFocus();
    }
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    if (modo == MODO_ELIMINAR) {
        // The deleted record is gone: the window stays in Eliminar showing the first one.
        Selecciona_item(Registros, QString(), 0, false, QStringLiteral("1"));
        Registros_ItemClick();
        return;
    }
    // The saved record by its whole code (a code is never matched by its beginning).
    Selecciona_item(Registros, texto(descripcion_.campos.value(0).columna), 0, true, QString());
    if (muestraAgregado) {
        // Still adding, with the record just saved on display as the model of the next one.
        Registros_ItemClick();
        if (QWidget* llave = controles_.value(0))
            llave->setFocus();
        return;
    }
    for (Detalle& d : descripcion_.detalles)
        Lee_detalle(d);
}

void Forma_catalogo::Cancelar()
{
    if (!Cancelar_->isEnabled())
        return;
    Registros_ItemClick();
    Consulta_Registro();
}

bool Forma_catalogo::Guarda()
{
    if (descripcion_.detalles.isEmpty())
        return Ejecuta_ABC(descripcion_.tabla, Parametros());
    return Guarda_detalles();
}

bool Forma_catalogo::Guarda_detalles()
{
    // Two lines with one key are refused before anything is written.
    if (modo_ != MODO_ELIMINAR)
        for (Detalle& d : descripcion_.detalles)
            if (!Revisa_repetidas(d))
                return false;
    if (!Inicia_transaccion())
        return false;
    bool ok = true;
    for (Detalle& d : descripcion_.detalles)
        ok = ok && Elimina_detalle(d);
    ok = ok && Ejecuta_ABC(descripcion_.tabla, Parametros());
    for (Detalle& d : descripcion_.detalles)
        ok = ok && Graba_detalle(d);
    ok = ok && Confirma_transaccion();
    if (!ok)
        Revierte_transaccion();   // neither the header nor any row stays changed
    return ok;
}

// --- Detail grids ------------------------------------------------------------------------------

bool Forma_catalogo::Revisa_repetidas(Detalle& detalle)
{
    if (detalle.repetida.isEmpty())
        return true;
    Grid* grid = detalle.grid;
    QStringList vistas;
    for (int fila = 1; fila <= grid->filas(); ++fila) {
        if (Fila_vacia(grid, fila, true, 0, 0))
            continue;
        const QString llave = Llave_fila(detalle, fila);
        if (!vistas.contains(llave)) {
            vistas << llave;
            continue;
        }
        Mensaje_error(detalle.repetida.arg(llave));
        Ubica_celda(grid, fila, 1);
        return false;
    }
    return true;
}

QString Forma_catalogo::Condicion_encabezado() const
{
    const Campo& llave = descripcion_.campos.value(0);
    QString condicion;
    if (descripcion_.deEmpresa)
        condicion = QStringLiteral("CODIGO_EMPRESA = ") + Texto_SQL(servicios().ID_EMPRESA(), false, false) + QStringLiteral(" And ");
    return condicion + llave.columna + QStringLiteral(" = ") + Literal_campo(llave);
}

void Forma_catalogo::Define_Grid()
{
    for (Detalle& d : descripcion_.detalles) {
        Limpia_columnas_grid();
        for (const ColumnaDetalle& c : std::as_const(d.columnas)) {
            const ColumnaGrid& g = c.grid;
            Define_columna_grid(g.titulo, g.ancho, g.subrayado, g.tipo, g.negativos, g.largo, g.decimales, g.oculta,
                                g.bloqueada, g.alineacion, g.anchoCombo, g.comboEditable, g.separadorMiles, g.fondo,
                                g.contrasena);
        }
        Configura_grid(d.grid, objectName() + d.seccion, false, false, true, true, true, false, true, 0);
        for (int i = 0; i < d.columnas.size(); ++i) {
            const ColumnaDetalle& c = d.columnas.at(i);
            QStringList elementos = c.elementos;
            if (!c.consulta.isEmpty()) {
                Agrega_SQL(c.consulta);
                Lee_combo_consulta(elementos);
            }
            if (elementos.isEmpty())
                continue;
            Limpia_lista_combo();
            sesion().listaCombo = elementos.join(QLatin1Char('\t'));
            Asigna_lista_combo(d.grid, i + 1, true, 0, false);
        }
        Listas_grid(d);
        d.grid->ponCeldaEnEncabezado(1);
    }
}

QString Forma_catalogo::Literal_celda(const Detalle& detalle, int col, int fila) const
{
    const ColumnaDetalle& c = detalle.columnas.at(col - 1);
    Grid* grid = detalle.grid;
    switch (grid->modelo()->columna(col).tipo) {
    case ModeloGrid::Numero:
        return Numero_SQL(grid->texto(col, fila));
    case ModeloGrid::Casilla:
        return QString::number(grid->valor(col, fila));
    case ModeloGrid::Fecha:
        return Texto_SQL(grid->texto(col, fila), false, true);
    case ModeloGrid::Combo:
        return Texto_SQL(Codigo_celda(grid, col, fila).trimmed(), false, false);
    default:
        // A free text keeps its colons; only a text declared as a code is cut at ":".
        if (c.codigo)
            return Texto_SQL(Codigo_celda(grid, col, fila).trimmed(), false, false);
        return Texto_SQL(grid->texto(col, fila), false, false);
    }
}

QString Forma_catalogo::Llave_fila(const Detalle& detalle, int fila) const
{
    QStringList partes;
    for (int i = 0; i < detalle.columnas.size(); ++i)
        if (detalle.columnas.at(i).llave)
            partes << Codigo_celda(detalle.grid, i + 1, fila).trimmed();
    return partes.join(QStringLiteral(", "));
}

bool Forma_catalogo::Elimina_detalle(Detalle& detalle)
{
    if (modo_ != MODO_ELIMINAR)
        return true;
    Agrega_SQL(QStringLiteral("DELETE FROM ") + detalle.tabla);
    Agrega_SQL(QStringLiteral(" WHERE ") + Condicion_encabezado());
    return Ejecuta_SQL();
}

bool Forma_catalogo::Graba_detalle(Detalle& detalle)
{
    if (modo_ == MODO_ELIMINAR)
        return true;
    Grid* grid = detalle.grid;
    QString requeridas;
    for (int i = 0; i < detalle.columnas.size(); ++i)
        if (detalle.columnas.at(i).requerida)
            requeridas += QString::number(i + 1) + QLatin1Char(',');
    const Campo& llave = descripcion_.campos.value(0);
    for (int fila = 1; fila <= grid->filas(); ++fila) {
        if (Fila_vacia(grid, fila, true, 0, 0))
            continue;   // a blank line is not stored
        if (Valida_fila(grid, fila, requeridas, true, nullptr, 0, true))
            return false;
        // Update else insert, as one statement on the row's key.
        QStringList columnas, valores, claves, cambios;
        if (descripcion_.deEmpresa) {
            columnas << QStringLiteral("CODIGO_EMPRESA");
            valores << Texto_SQL(servicios().ID_EMPRESA(), false, false);
            claves << QStringLiteral("CODIGO_EMPRESA");
        }
        columnas << llave.columna;
        valores << Literal_campo(llave);
        claves << llave.columna;
        for (int i = 0; i < detalle.columnas.size(); ++i) {
            const ColumnaDetalle& c = detalle.columnas.at(i);
            if (c.columna.isEmpty())
                continue;
            columnas << c.columna;
            valores << Literal_celda(detalle, i + 1, fila);
            if (c.llave)
                claves << c.columna;
            else
                cambios << c.columna + QStringLiteral(" = EXCLUDED.") + c.columna;
        }
        for (const auto& [columna, literal] : detalle.fijos) {
            columnas << columna;
            valores << literal;
            cambios << columna + QStringLiteral(" = EXCLUDED.") + columna;
        }
        Agrega_SQL(QStringLiteral("INSERT INTO ") + detalle.tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
                   + QLatin1Char(')'));
        Agrega_SQL(QStringLiteral("VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
        Agrega_SQL(QStringLiteral("ON CONFLICT (") + claves.join(QStringLiteral(", ")) + QStringLiteral(") DO ")
                   + (cambios.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + cambios.join(QStringLiteral(", "))));
        if (!Ejecuta_SQL()) {
            Ubica_celda(grid, fila, 1);
            return false;
        }
    }
    return true;
}

void Forma_catalogo::Lee_detalle(Detalle& detalle)
{
    Grid* grid = detalle.grid;
    Limpia_grid(grid);
    const Campo& llave = descripcion_.campos.value(0);
    if (!texto(llave.columna).trimmed().isEmpty()) {
        QStringList expresiones, orden;
        QList<int> columnas;
        for (int i = 0; i < detalle.columnas.size(); ++i) {
            const ColumnaDetalle& c = detalle.columnas.at(i);
            if (c.columna.isEmpty())
                continue;
            expresiones << (c.expresion.isEmpty() ? c.columna : c.expresion);
            columnas << i + 1;
            if (c.llave)
                orden << QString::number(expresiones.size());
        }
        Agrega_SQL(QStringLiteral("Select ") + expresiones.join(QStringLiteral(", ")));
        Agrega_SQL(QStringLiteral("  From ") + detalle.tabla);
        Agrega_SQL(QStringLiteral(" Where ") + Condicion_encabezado());
        const QString ordenFinal = detalle.orden.isEmpty() ? orden.join(QStringLiteral(", ")) : detalle.orden;
        if (!ordenFinal.isEmpty())
            Agrega_SQL(QStringLiteral(" Order By ") + ordenFinal);
        if (Abre_consulta(QString())) {
            Resultado& rs = sesion().rs;
            for (int fila = 1; !rs.eof(); rs.siguiente(), ++fila) {
                if (fila > 1)
                    Nueva_fila(grid, false);
                for (int k = 0; k < columnas.size(); ++k) {
                    const int col = columnas.at(k);
                    // A number goes into its cell exactly as stored (the reader's money mask
                    // would round it), so a save writes back what was read.
                    const bool numero = grid->modelo()->columna(col).tipo == ModeloGrid::Numero;
                    const QString valor = numero ? rs.texto(k + 1) : Valor_campo(k + 1, false);
                    if (grid->modelo()->columna(col).tipo == ModeloGrid::Combo)
                        Pon_codigo_celda(grid, col, fila, valor);
                    else
                        grid->ponTexto(col, fila, valor);
                }
            }
        }
    }
    grid->ponCeldaEnEncabezado(1);
}

bool Forma_catalogo::Del_detalle(Detalle& detalle)
{
    Grid* grid = detalle.grid;
    const int fila = grid->filaActiva();
    const QString llave = Llave_fila(detalle, fila);
    if (fila < 1 || llave.isEmpty())
        return true;
    QString condicion = Condicion_encabezado();
    for (int i = 0; i < detalle.columnas.size(); ++i)
        if (detalle.columnas.at(i).llave)
            condicion += QStringLiteral(" And ") + detalle.columnas.at(i).columna + QStringLiteral(" = ")
                + Literal_celda(detalle, i + 1, fila);
    // A count tells a line never stored ("0") from a check that failed (nothing): that line stays.
    const QString guardadas = Consulta_valor(QStringLiteral("Select count(*) From ") + detalle.tabla + QStringLiteral(" Where ") + condicion, true);
    if (guardadas.isEmpty())
        return false;
    if (guardadas == QLatin1String("0"))
        return true;   // never stored: the line just goes
    const QString pregunta = detalle.pregunta.isEmpty() ? QStringLiteral("Está seguro de eliminar la línea: %1?")
                                                        : detalle.pregunta;
    if (Mensaje_confirmacion(pregunta.arg(llave)) != RESPUESTA_SI)
        return false;
    // Deleted at once, outside the save's transaction.
    Agrega_SQL(QStringLiteral("DELETE FROM ") + detalle.tabla);
    return Ejecuta_SQL(QStringLiteral(" WHERE ") + condicion);
}

bool Forma_catalogo::Quita_linea(Detalle& detalle)
{
    // While adding, the lines belong to the new record only: a line copied from a model record
    // is taken out of the grid, never out of the model's stored lines.
    return modo_ == MODO_AGREGAR || Del_detalle(detalle);
}

void Forma_catalogo::Elimina_fila(Detalle& detalle, bool* tragada)
{
    Grid* grid = detalle.grid;
    if (modo_ == MODO_CONSULTAR)
        return;
    if (Quita_linea(detalle)) {
        *tragada = true;
        grid->eliminaFila(grid->filaActiva());
        if (grid->filas() == 0)
            Nueva_fila(grid, false);
    }
    grid->setFocus();
}

void Forma_catalogo::Conecta_grid(Detalle& detalle)
{
    Grid* grid = detalle.grid;
    auto detalleDe = [this, grid]() -> Detalle* {
        for (Detalle& d : descripcion_.detalles)
            if (d.grid == grid)
                return &d;
        return nullptr;
    };
    connect(grid, &Grid::teclaAbajo, this, [this, detalleDe](int* tecla, Qt::KeyboardModifiers m) {
        if (*tecla != Qt::Key_Delete || (m & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return;
        bool tragada = false;
        if (Detalle* d = detalleDe())
            Elimina_fila(*d, &tragada);
        if (tragada)
            *tecla = 0;
    });
    connect(grid, &Grid::teclaCaracter, this, [grid](QChar* c) {
        if (grid->columnaActiva() == 1)
            Mayuscula_tecla(*c);
    });
    connect(grid, &Grid::avanza, this, [grid](bool) { Agrega_fila(grid, 0, true); });
    // Changing the key of a stored line: it is deleted first, or kept and the typing goes into a
    // new line in front of it.
    connect(grid, &Grid::modoEdicion, this, [this, grid, detalleDe](int col, int fila, int modo, bool) {
        if (col != 1 || modo != 1 || modo_ == MODO_AGREGAR || Codigo_celda(grid, 1, fila).trimmed().isEmpty())
            return;   // while adding, a changed key only changes the grid
        Detalle* d = detalleDe();
        if (!d)
            return;
        grid->ponCeldaActiva(1, fila);
        if (!Quita_linea(*d))
            grid->insertaFila(fila);
        grid->setFocus();
    });
}

Grid* Forma_catalogo::grid(int detalle) const
{
    return detalle >= 0 && detalle < descripcion_.detalles.size() ? descripcion_.detalles.at(detalle).grid : nullptr;
}

// --- Keys --------------------------------------------------------------------------------------

bool Forma_catalogo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        auto* destino = static_cast<QWidget*>(objeto);
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool propio = destino == this || isAncestorOf(destino);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // A key on its way up from the focused control was judged there; a grid keeps its Enter.
        QWidget* foco = QApplication::focusWidget();
        if (propio && enter && (!foco || foco == destino) && !Dentro_de_grid(destino)) {
            int codigo = tecla->key();
            const bool multilinea = qobject_cast<QPlainTextEdit*>(destino) || qobject_cast<QPlainTextEdit*>(destino->parent());
            if (Tecla_Enter(codigo, tecla->modifiers())) {
                Aceptar();
                return true;
            }
            if (multilinea && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
                return true;   // Enter never breaks a line
            return false;
        }
        // Keystroke filters of the fields: codes in upper case, numbers within their limits.
        const int i = int(controles_.indexOf(destino));
        if (i >= 0 && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            const Campo& c = descripcion_.campos.at(i);
            QChar caracter = tecla->text().at(0);
            if (c.tipo == Campo::Numero)
                Valida_numero(static_cast<QLineEdit*>(destino), caracter, c.decimales, false, false, false, c.negativos);
            else if (c.mayusculas || i == 0)   // the key field types its letters in upper case
                Mayuscula_tecla(caracter);
            if (caracter.isNull())
                return true;
            if (caracter != tecla->text().at(0)) {
                QKeyEvent cambiada(QEvent::KeyPress, tecla->key(), tecla->modifiers(), QString(caracter));
                QApplication::sendEvent(destino, &cambiada);
                return true;
            }
        }
        return false;
    }
    const int i = int(controles_.indexOf(qobject_cast<QWidget*>(objeto)));
    if (i >= 0 && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        auto* caja = qobject_cast<QLineEdit*>(objeto);
        const Campo& c = descripcion_.campos.at(i);
        if (caja && evento->type() == QEvent::FocusIn)
            Selecciona_texto(caja);
        else if (caja && c.tipo == Campo::Numero && !caja->isReadOnly())
            Redondea_texto(caja, c.decimales);
    }
    return QWidget::eventFilter(objeto, evento);
}
