#include "Lista_seleccion.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Dialogos.h"
#include "Forma_registros.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Menu_busqueda.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Servicios.h"
#include "Teclado.h"

namespace {
const QString SIN_REGISTROS = QStringLiteral("Se detectó que no existen registros para seleccionar");
} // namespace

Lista_seleccion::Lista_seleccion(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : QDialog(padre ? padre : servicios().ventana()), descripcion_(std::move(descripcion))
{
    setObjectName(nombre);
    setModal(true);
    setSizeGripEnabled(true);

    Registros = new ListaRegistros(this);
    const BarraAceptar botones = Crea_botones_aceptar(this, descripcion_.ayudaAceptar,
                                                      QStringLiteral("Regresar a la pantalla anterior"));
    Botones = botones.barra;
    Aceptar_ = botones.aceptar;
    Cancelar_ = botones.cancelar;
    Prepara_botones(Botones, 24);
    Mnemonicos(this);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Botones);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addWidget(Registros, 1);
    capa->addLayout(pie);
    resize(6720 / TWIPS_POR_PIXEL, 3195 / TWIPS_POR_PIXEL);

    busqueda_ = new Menu_busqueda(Registros, &copia_, this);
    connect(Aceptar_, &QAction::triggered, this, &Lista_seleccion::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &Lista_seleccion::Cancelar);
    connect(Registros, &ListaRegistros::dobleClick, this, &Lista_seleccion::Aceptar);
    connect(Registros, &ListaRegistros::columnClick, this, &Lista_seleccion::Ordena);
    connect(Registros, &ListaRegistros::menuBusqueda, this, &Lista_seleccion::MuestraMenu);
    Instala_teclado(this, {[this] { Enter(); }, [this] { Cancelar(); },
                           [this] { MuestraMenu(QCursor::pos()); },
                           [this] {
                               if (busqueda_->hayCriterios())
                                   busqueda_->siguiente();
                           },
                           [this] { return modoLlamador_; }});
}

namespace {
// The mode of the record form the list is opened from (the one holding the focus); from a window
// without modes Enter accepts.
int Modo_llamador()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* forma = qobject_cast<Forma_registros*>(w))
            return forma->modo();
        if (w->isWindow())
            break;
    }
    return MODO_MODIFICAR;
}
} // namespace

Condicion Lista_seleccion::condicion() const
{
    Condicion empresa;
    if (!descripcion_.columnaEmpresa.isEmpty())
        empresa = Condicion::igual(descripcion_.columnaEmpresa, servicios().ID_EMPRESA());
    return empresa.y(descripcion_.condicion).y(condicionLlamador);
}

void Lista_seleccion::Llena()
{
    Limpia_columnas();
    for (const ColumnaLista& c : std::as_const(descripcion_.columnas))
        Agrega_columna(c.expresion, c.titulo, c.ancho, c.alineacion, c.tipo, c.largo, c.decimales);
    busqueda_->defineColumnas(descripcion_.columnas);
    Registros->modelo()->limpiaTodo();
    Define_columnas(Registros, 3);
    Orden_lista() = descripcion_.ordenInicial;
    llavesActuales_ = llaves();
    Llena_lista(Registros, descripcion_.tablas, condicion(), copia_);
}

int Lista_seleccion::Muestra()
{
    // Load: a window opened again starts from its design, but keeps its sort and search state.
    cargada_ = true;
    ok_ = false;
    modoLlamador_ = descripcion_.enterSiempre ? MODO_MODIFICAR : Modo_llamador();
    condicionLlamador = Condicion();
    if (descripcion_.ordenPorApertura)
        orden_.clear();
    setWindowTitle(descripcion_.titulo);
    tomaArgumentos();
    Llena();
    Titulo_forma(this, textoTitulo());
    // The designed room is what its list and buttons need whole, at least; a size the user left it
    // with is restored over it.
    resize(size().expandedTo(sizeHint()));
    Lee_posicion(this, false, true);
    busqueda_->conectaCopia(Lee_columnas(this, Registros, busqueda_->menu()));
    Registros->setFocus();
    if (!alActivar()) {
        done(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return dialogos().ejecutaModal(*this);
}

void Lista_seleccion::Aceptar()
{
    int fila = 0;
    bool encontrado = false;
    if (!Toma_seleccion(Registros, fila, llavesActuales_, encontrado)) {
        if (descripcion_.aceptarSinFilaCierra) {
            reject();
            return;
        }
        Mensaje_error(SIN_REGISTROS);
        return;
    }
    ok_ = true;
    accept();
}

void Lista_seleccion::Enter()
{
    // Enter never closes the list empty: with no row chosen it takes the row under the cursor,
    // or the first one; an empty list stays open and says so.
    if (Registros->seleccionada() == 0 && Registros->cuenta() > 0) {
        const QModelIndex actual = Registros->currentIndex();
        Registros->selecciona(actual.isValid() ? actual.row() + 1 : 1);
    }
    if (Registros->cuenta() == 0) {
        Mensaje_error(SIN_REGISTROS);
        return;
    }
    Aceptar();
}

void Lista_seleccion::Cancelar()
{
    reject();
}

void Lista_seleccion::done(int resultado)
{
    // Unload, however the window closes: its place and columns are kept, the OK flag goes last.
    if (cargada_) {
        if (!alCerrar())
            return;
        cargada_ = false;
        Graba_posicion(this);
        Graba_columnas(this, Registros);
        alDescargar();
        Apila_valor(ok_);
    }
    QDialog::done(resultado);
}

void Lista_seleccion::Ordena(int columna)
{
    Alterna_orden(orden_, columna);
    // While the modal window is open no other window declares columns: the shared ones are ours.
    Llena_lista(Registros, descripcion_.tablas, condicion(), copia_);
}

void Lista_seleccion::MuestraMenu(const QPoint& global)
{
    busqueda_->muestra(global);
}
