#include "Forma_registros.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Menu_busqueda.h"
#include "Permiso_usuario.h"
#include "Posicion_ventana.h"
#include "Servicios.h"
#include "Teclado.h"

Forma_registros::Forma_registros(const QString& nombre, Marco marco, QWidget* padre)
    : Ventana_forma(nombre, padre), marco_(std::move(marco))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    ponMemoria({.estado = true, .tamano = true, .tamanoInicial = marco_.tamanoInicial});

    Opciones = new QToolBar(this);
    Opciones->setObjectName(QStringLiteral("Opciones"));
    Opciones->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    divisor_ = new QSplitter(Qt::Horizontal, this);
    Registros = new ListaRegistros(divisor_);
    Mantenimiento = new QGroupBox(QStringLiteral("Consultando"), divisor_);
    Mantenimiento->setObjectName(QStringLiteral("Mantenimiento"));
    divisor_->addWidget(Registros);
    divisor_->addWidget(Mantenimiento);
    const BarraAceptar botones = Crea_botones_aceptar(Mantenimiento);
    Botones = botones.barra;
    Aceptar_ = botones.aceptar;
    Cancelar_ = botones.cancelar;

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->addWidget(Opciones);
    capa->addWidget(divisor_, 1);

    busqueda_ = new Menu_busqueda(Registros, &copia_, this);
    connect(busqueda_, &Menu_busqueda::buscado, this, &Forma_registros::Registros_ItemClick);
    connect(Aceptar_, &QAction::triggered, this, &Forma_registros::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &Forma_registros::Cancelar);
    connect(Registros, &ListaRegistros::itemClick, this, &Forma_registros::Registros_ItemClick);
    connect(Registros, &ListaRegistros::columnClick, this, &Forma_registros::Ordena);
    connect(Registros, &ListaRegistros::dobleClick, this, [this] { Opciones_click(QStringLiteral("Modificar")); });
    connect(Registros, &ListaRegistros::menuBusqueda, this, &Forma_registros::Muestra_menu);

    // The form sees its keys before its controls.
    std::function<void()> enter;
    if (marco_.enterAcepta)
        enter = [this] { Aceptar(); };
    Instala_teclado(this, {enter, [this] { Salir_con_esc(); }, [this] { Muestra_menu(QCursor::pos()); },
                           [this] {
                               if (busqueda_->hayCriterios())
                                   busqueda_->siguiente();
                           },
                           [this] { return modo_; }});
    qApp->installEventFilter(this);
}

Forma_registros::~Forma_registros()
{
    // Only a closed form runs its unload; the end of the program runs none (as the main window says).
    qApp->removeEventFilter(this);
}

void Forma_registros::Salir_con_esc()
{
    const bool edita = modo_ == MODO_AGREGAR || modo_ == MODO_MODIFICAR;
    if (!edita || Descarta_cambios(Mantenimiento))
        Opciones_click(QStringLiteral("Salir"));
}

// --- Design -----------------------------------------------------------------------------------

void Forma_registros::Barra_opciones()
{
    const Agrega_boton agrega = [this](const QString& texto, const QString& clave, bool habilitado) {
        QAction* a = Opciones->addAction(texto);
        a->setObjectName(clave);
        a->setEnabled(habilitado);
        connect(a, &QAction::triggered, this, [this, clave] { Opciones_click(clave); });
        return a;
    };
    agrega(QStringLiteral("&Primero"), QStringLiteral("Primero"), true);
    agrega(QStringLiteral("A&nterior"), QStringLiteral("Anterior"), true);
    agrega(QStringLiteral("Siguien&te"), QStringLiteral("Siguiente"), true);
    agrega(QStringLiteral("&Ultimo"), QStringLiteral("Ultimo"), true);
    Opciones->addSeparator()->setObjectName(QStringLiteral("Sep1"));
    // The mode buttons are disabled by design; the rights enable them when the form loads.
    if (!marco_.soloConsulta) {
        agrega(QStringLiteral("&Agregar"), QStringLiteral("Agregar"), false);
        agrega(QStringLiteral("&Eliminar"), QStringLiteral("Eliminar"), false);
        agrega(QStringLiteral("&Modificar"), QStringLiteral("Modificar"), false);
    }
    agrega(QStringLiteral("&Consultar"), QStringLiteral("Consultar"), true);
    Opciones->addSeparator()->setObjectName(QStringLiteral("Sep2"));
    Botones_medio(agrega);
    agrega(QStringLiteral("&Salir"), QStringLiteral("Salir"), true);
}

// --- Load, activation, unload -----------------------------------------------------------------

void Forma_registros::Al_cargar()
{
    Barra_opciones();
    Diseno();
    if (!marco_.proporcion) {
        // The frame keeps its designed width; the list takes what the window has left.
        divisor_->setStretchFactor(0, 1);
        divisor_->setStretchFactor(1, 0);
        if (marco_.anchoMarco > 0)
            divisor_->setSizes({qMax(width() - marco_.anchoMarco / TWIPS_POR_PIXEL, 100), marco_.anchoMarco / TWIPS_POR_PIXEL});
    }
    if (marco_.soloConsulta)
        Botones->hide();
    Mnemonicos(this);
    Pon_modo(MODO_CONSULTAR);
    Prepara_botones(Opciones, 32);
    Prepara_botones(Botones, 24);
    // Aceptar and Cancelar never go into the bar's overflow menu.
    Botones->setMinimumWidth(Botones->sizeHint().width());
    Tras_diseno();
    Define_Sel();
    Define_Llaves();
    Llena();
    // The list opens with its first record chosen, as a list view does once it has items.
    if (Registros->cuenta() > 0)
        Registros->selecciona(1);
    cargaOrden_ = QStringLiteral("Cargada");
    busqueda_->criterios.clear();
    Consulta_Registro();
    Derechos();
}

void Forma_registros::Al_activar(bool trasDialogo)
{
    // The shared list definitions and order belong to whichever window defined them last. Back
    // from a dialog over the main window they are declared again only when the dialog declared
    // its own (a message box leaves them, and the list's order, as they were).
    if (cargaOrden_ == QLatin1String("Cargada"))
        cargaOrden_.clear();
    else if (!trasDialogo || !Columnas_propias())
        Datos_seleccion();
    // The window's mode is the one its frame names, unless the frame is being changed to a new
    // mode right now (a message box shown meanwhile).
    if (!habilitando_)
        if (const int modo = Modo_forma(Mantenimiento))
            modo_ = modo;
    if (marco_.proporcion)
        servicios().Calcula_Slider();
}

void Forma_registros::Al_desactivar()
{
    Lista_compartida().cuenta = 0;
}

void Forma_registros::Al_descargar()
{
    // Closing asks nothing and drops unsaved input.
    Graba_posicion(this);
    Graba_columnas(this, Registros);
    Descarga_propia();
}

// --- Public procedures ------------------------------------------------------------------------

void Forma_registros::Consulta_Registro()
{
    Pon_modo(MODO_CONSULTAR);
    Habilitar();
}

void Forma_registros::Consulta_mostrado(bool elegido)
{
    if (!elegido || !Sin_cambios(Mantenimiento)) {
        Consulta_Registro();
        return;
    }
    Pon_modo(MODO_CONSULTAR);
    Set_mantenimiento();
}

void Forma_registros::Pon_modo(int modo)
{
    modo_ = modo;
}

void Forma_registros::Datos_seleccion()
{
    Limpia_columnas();
    Columnas_lista();
    Orden_lista() = marco_.orden;
    Nulos_al_ordenar();
    propias_ = Lista_compartida().columnas;
}

void Forma_registros::Nulos_al_ordenar()
{
    if (!marco_.nulosMenores)
        return;
    QString& orden = Orden_lista();
    orden += orden.endsWith(QLatin1String(" Desc"), Qt::CaseInsensitive) ? QStringLiteral(" Nulls Last")
                                                                        : QStringLiteral(" Nulls First");
}

bool Forma_registros::Columnas_propias() const
{
    return Columnas_compartidas_son(propias_);
}

void Forma_registros::Define_Llaves()
{
    llaves_ = QStringLiteral("1;");
}

void Forma_registros::Define_Sel()
{
    Antes_de_columnas();
    Datos_seleccion();
    Registros->modelo()->limpiaTodo();
    Define_columnas(Registros, 3);
    Titulo_forma(this, marco_.titulo);
    busqueda_->defineColumnas(Lista_compartida().columnas);
    Define_propios();
    busqueda_->conectaCopia(Lee_columnas(this, Registros, busqueda_->menu()));
}

void Forma_registros::Llena()
{
    // A dialog shown meanwhile (a reason, a pick list) may have declared its own shared columns.
    if (!Columnas_propias())
        Datos_seleccion();
    Llena_lista(Registros, marco_.tabla, Condicion_lista(), copia_);
}

void Forma_registros::Lectura_llena(Sentencia_ligada& consulta)
{
    if (!Columnas_propias())
        Datos_seleccion();
    Lectura_lista(marco_.tabla, Condicion_lista(), consulta);
}

bool Forma_registros::Relee_fila(int fila, const Condicion& llave, const QList<Sentencia_ligada>& despues)
{
    if (!Columnas_propias())
        Datos_seleccion();
    return Relee_fila_lista(Registros, fila, marco_.tabla, Condicion_lista().y(llave), copia_, despues);
}

void Forma_registros::Habilitar()
{
    const QScopedValueRollback<bool> habilitando(habilitando_, true);
    // The chosen record shown, as a click shows it; the frame is marked unchanged once, by
    // Set_mantenimiento, after the mode is applied (a mark before it would never be read).
    if (modo_ != MODO_AGREGAR)
        Muestra_registro(Registros->cuenta() == 0 ? 0 : Registros->seleccionada());
    Set_mantenimiento();
}

void Forma_registros::Set_mantenimiento()
{
    const QScopedValueRollback<bool> habilitando(habilitando_, true);
    int modo = modo_;
    if (modo != MODO_CONSULTAR && isVisible() && !Mantenimiento->isVisible()) {
        Mensaje_error(QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento"));
        modo = MODO_CONSULTAR;
        Pon_modo(modo);
    }
    Aplica_modo(modo);
    Botones->setEnabled(true);
    // The frame disables its buttons in Consultar; their Alt letters follow.
    Aceptar_->setEnabled(modo != MODO_CONSULTAR);
    Cancelar_->setEnabled(modo != MODO_CONSULTAR);
    Titulo_modo(modo);
    if (modo == MODO_AGREGAR)
        Limpiar();
    Enfoca(modo);
    Marca_sin_cambios(Mantenimiento);
}

void Forma_registros::Titulo_modo(int modo)
{
    switch (modo) {
    case MODO_AGREGAR:
        Mantenimiento->setTitle(QStringLiteral("Agregando"));
        break;
    case MODO_ELIMINAR:
        Mantenimiento->setTitle(QStringLiteral("Eliminando"));
        break;
    case MODO_MODIFICAR:
        Mantenimiento->setTitle(QStringLiteral("Modificando"));
        break;
    default:
        Mantenimiento->setTitle(QStringLiteral("Consultando"));
        break;
    }
}

// --- List --------------------------------------------------------------------------------------

void Forma_registros::Registros_ItemClick()
{
    const int fila = Registros->cuenta() == 0 ? 0 : Registros->seleccionada();
    Muestra_registro(fila);
    Marca_sin_cambios(Mantenimiento);
}

void Forma_registros::Ordena(int columna)
{
    // The shared definitions may be another window's (a pick list opened over this one).
    if (!Columnas_propias())
        Datos_seleccion();
    Alterna_orden(cargaOrden_, columna);
    Nulos_al_ordenar();
    Llena();
}

void Forma_registros::Muestra_menu(const QPoint& global)
{
    busqueda_->muestra(global);
}

QAction* Forma_registros::boton(const QString& clave) const
{
    if (QAction* a = Accion_de({Opciones, Botones}, clave))
        return a;
    // A bar of the kind's own inside the frame (the documents' inquiry tools), in the order Qt finds them.
    if (const quint64 generacion = Generacion_widgets(); generacion != barrasGeneracion_) {
        barrasMarco_.clear();
        for (QToolBar* barra : Mantenimiento->findChildren<QToolBar*>())
            barrasMarco_ << barra;
        barrasGeneracion_ = generacion;
    }
    for (const QPointer<QToolBar>& barra : std::as_const(barrasMarco_))
        if (barra)
            if (QAction* a = Accion_de({barra.data()}, clave))
                return a;
    return nullptr;
}

// --- Buttons -----------------------------------------------------------------------------------

void Forma_registros::Opciones_click(const QString& clave)
{
    QAction* accion = boton(clave);
    if (!accion || !accion->isEnabled())
        return;
    if (const QString mover = Mover_navegacion(clave, Registros->cuenta()); !mover.isEmpty()) {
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
        if (!Permite_cambio(elimina) || !Confirma_permiso(accion))
            return;
        Pon_modo(elimina ? MODO_ELIMINAR : MODO_MODIFICAR);
        Habilitar();
    } else if (clave == QLatin1String("Consultar")) {
        Consulta_Registro();
    } else if (clave == QLatin1String("Listado")) {
        Registros->setFocus();
        Listado();
    } else if (clave == QLatin1String("Salir")) {
        Cierra();
    } else {
        Opcion(clave, accion);
    }
}

void Forma_registros::Cancelar()
{
    if (!Cancelar_->isEnabled())
        return;
    Registros_ItemClick();
    Consulta_Registro();
}
