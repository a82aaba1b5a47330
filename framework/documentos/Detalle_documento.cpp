/*
 * Assembles the lines panel of a document: the entry row, the declared extra fields, an optional
 * labels button and the grid. construye must run first, since the other steps use the widgets it
 * makes; pon_barra then places the bar and the grid, and define gives the grid its columns. A
 * typed line goes through Linea_pendiente, which checks it and fills the entry's `linea`, and then
 * Linea_Grid, which has the entry put it in the grid. The mode, saving and deleting come from the
 * form's hooks, and the member's own steps from pasos_.
 */
#include "Detalle_documento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "Ayudas_forma.h"
#include "Campos_linea.h"
#include "Entrada_linea.h"
#include "Etiquetas_lineas.h"
#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Seleccion_documento.h"
#include "Sesion.h"

// Counts from 1, as the grid's columns do, and gives 0 for a name that is not declared. If a name
// is repeated the first one counts.
int Posicion_columna(const QList<Columna_documento>& columnas, const QString& nombre)
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).nombre == nombre)
            return i + 1;
    return 0;
}

// A column the document does not declare stays at 0: the sales lines, for instance, have no
// location unless the member adds it.
ColumnasLinea Columnas_linea(const QList<Columna_documento>& columnas)
{
    using C = Columna_documento;
    const auto en = [&columnas](const QString& nombre) { return Posicion_columna(columnas, nombre); };
    return {.producto = en(C::PRODUCTO),
            .descripcion = en(C::DESCRIPCION),
            .unidad = en(C::UNIDAD),
            .cantidad = en(C::CANTIDAD),
            .ubicacion = en(C::UBICACION),
            .bodega = en(C::BODEGA),
            .graba = en(C::GRABA)};
}

// Each number is followed by a comma, so locked columns 2 and 3 give "2,3,", which the constructor
// turns into numbers with Lista_numeros.
QString Columnas_bloqueadas(const QList<Columna_documento>& columnas)
{
    QString lista;
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).bloqueada && columnas.at(i).nombre != Columna_documento::GRABA)
            lista += QString::number(i + 1) + QLatin1Char(',');
    return lista;
}

// columnas_linea_ and bloqueadas_ are computed from d_, so d_ has to be declared before them in
// the class: members are initialised in declaration order, not in the order written here.
Detalle_documento::Detalle_documento(Declaracion declaracion, Pasos_lineas& pasos, Ganchos ganchos, QWidget* forma)
    : QObject(forma),
      d_(std::move(declaracion)),
      columnas_linea_(Columnas_linea(d_.lineas)),
      bloqueadas_(Lista_numeros(Columnas_bloqueadas(d_.lineas))),
      pasos_(pasos),
      g_(std::move(ganchos)),
      forma_(forma)
{
}

bool Detalle_documento::edita() const
{
    const int modo = g_.modo();
    return modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
}

QGroupBox* Detalle_documento::construye(QWidget* padre)
{
    marco_ = new QGroupBox(QStringLiteral("Detalle del movimiento"), padre);
    marco_->setObjectName(QStringLiteral("frmDET"));
    capa_ = new QVBoxLayout(marco_);
    grid_ = new Grid(marco_);
    grid_->setObjectName(QStringLiteral("DETALLE"));
    // These hooks use camposLinea_, which is made only further down. They capture `this` and read
    // the pointer when called, so none of them may run before construye has made it.
    entrada_ = new Entrada_linea(marco_, grid_, columnas_linea_,
                                 {.uso = [this] { return uso(); },
                                  .edita = [this] { return edita(); },
                                  .nueva =
                                      [this](int fila, int decimales) {
                                          // The decimals and fixed texts go first, then the
                                          // declared fields, and the member's step last, so it can
                                          // overwrite what the others put.
                                          Prepara_fila(fila, decimales);
                                          camposLinea_->pon(grid_, fila);
                                          pasos_.Linea_nueva(fila, decimales);
                                      },
                                  .limpia = [this] { camposLinea_->limpia(); },
                                  .bloquea = [this] { Bloquea_lineas(); },
                                  .acepta = [this] { g_.acepta(); },
                                  .reactiva = [this] { g_.reactiva(); },
                                  .tecladoPropio = [this](QWidget* foco) {
                                      // A location chosen before the product is typed as usual.
                                      const bool lugar = camposLinea_->con_combo() && foco
                                          && (foco == entrada_->ubicacion() || entrada_->ubicacion()->isAncestorOf(foco));
                                      return lugar || pasos_.Teclado_propio(foco) || g_.tecladoPropio(foco) || camposLinea_->propio(foco);
                                  },
                                  .documento = [this] { return g_.documento(); }},
                                 d_.productos);
    camposLinea_ = new Campos_linea(marco_, d_.camposLinea,
                                    {.decimales = [this] { return entrada_->decimales(); },
                                     .ubicaciones = [this](const QString& bodega) { entrada_->Llena_ubicaciones(bodega); },
                                     .lee = [this](const QString& clave) { return g_.lee(clave); },
                                     .guarda = [this](const QString& clave, const QString& valor) { g_.guarda(clave, valor); },
                                     .llenaCombo = &Llena_combo,
                                     .columna = [this](const QString& nombre) { return Posicion_columna(d_.lineas, nombre); }});
    // Without a declared button etiquetas_ is not made, which is why its other uses test it first.
    if (!d_.etiquetas.boton.isEmpty())
        etiquetas_ = new Etiquetas_lineas(marco_, entrada_, grid_, d_.etiquetas,
                                          {.boton = Posicion_columna(d_.lineas, d_.etiquetas.boton),
                                           .cuenta = Posicion_columna(d_.lineas, d_.etiquetas.cuenta),
                                           .bono = Posicion_columna(d_.lineas, d_.etiquetas.bono)},
                                          camposLinea_);
    capaEntrada_ = new QGridLayout;
    int fila = 0;
    // The declared fields and the member's controls are each asked twice: with true for what goes
    // before the product entry and with false for what follows it.
    camposLinea_->construye(capaEntrada_, fila, true);
    pasos_.Controles_linea(capaEntrada_, fila, true);
    entrada_->construye(capaEntrada_, fila, d_.etiquetaProducto, d_.etiquetaUnidad);
    camposLinea_->construye(capaEntrada_, fila, false, etiquetas_ ? QList<QWidget*>{etiquetas_->boton()} : QList<QWidget*>());
    pasos_.Controles_linea(capaEntrada_, fila, false);
    capa_->addLayout(capaEntrada_);
    // A document without an entry row still has its widgets made, only hidden, because habilita,
    // Limpiar_Det and others use them regardless. Layout items that are not widgets give null and
    // are skipped.
    if (!d_.conEntrada)
        for (int i = 0; i < capaEntrada_->count(); ++i)
            if (QWidget* w = capaEntrada_->itemAt(i)->widget())
                w->hide();
    connect(grid_, &Grid::cambio, this, [this](int col, int fila) {
        // The mark's own column is left out so that marking a row does not come back here as
        // another change. Rows start at 1. The `::` is needed because the method Linea_Grid hides
        // the outer name.
        if (col != columnas_linea_.graba && fila >= 1)
            ::Linea_Grid(grid_, columnas_linea_).marca(fila);
    });
    connect(grid_, &Grid::teclaAbajo, this, [this](int* tecla, Qt::KeyboardModifiers modificadores) {
        Grid_tecla(tecla, modificadores);
    });
    return marco_;
}

void Detalle_documento::pon_barra(QToolBar* barra)
{
    capa_->addWidget(barra);
    // Stretch 1 gives the grid the height left over by the entry row and the bar.
    capa_->addWidget(grid_, 1);
}

void Detalle_documento::define()
{
    // Starts from a fresh copy of the declaration, so rights applied by an earlier call do not
    // carry over.
    columnas_ = d_.lineas;
    QStringList derechos;
    for (const Columna& c : std::as_const(columnas_))
        derechos << c.derecho;
    camposLinea_->lee_derechos(derechos);
    // Without its right a column is neither shown nor read, and a line goes without it (Null).
    for (Columna& c : columnas_)
        if (!camposLinea_->permitido(c.derecho)) {
            // The column is hidden and not removed: columnas_linea_ and bloqueadas_ hold positions
            // computed from the full list, and "Null" keeps its place in the lines' read. Its
            // fixed text is cleared so that Prepara_fila does not write it.
            c.oculta = true;
            c.lectura = QStringLiteral("Null");
            c.texto.clear();
        }
    // The member adjusts the columns after the rights are applied and before the grid is defined.
    // It must keep their order, as the stored positions are not computed again.
    pasos_.Ajusta_columnas(columnas_);
    // The definitions gather in a shared list that Configura_grid then uses, so what another grid
    // left there has to be cleared first.
    Limpia_columnas_grid();
    for (const Columna& c : std::as_const(columnas_)) {
        Define_columna_grid(c.titulo, c.ancho, false, c.tipo, false, c.largo, c.decimales, c.oculta, c.bloqueada, QString(),
                            QString(), false, false, QColor(), false);
        // The name is not among the arguments above, so it is set on the definition just added.
        definicionesGrid().columnas.last().nombre = c.nombre;
    }
    Configura_grid(grid_, forma_->objectName(), false, false, true, false, false, false, true, 0);
    // Widths saved while a right hid the column.
    for (int i = 0; i < columnas_.size(); ++i)
        if (!columnas_.at(i).derecho.isEmpty() && !columnas_.at(i).oculta && grid_->anchoColumna(i + 1) <= 0)
            grid_->ponAnchoColumna(i + 1, columnas_.at(i).ancho.toDouble());
    Vacia_lineas();
    Bloquea_lineas();
}

void Detalle_documento::Bloquea_lineas()
{
    // Before define has run there are no columns to lock.
    if (grid_->columnas() == 0)
        return;
    // Only the quantity (and what the member unlocks) is ever typed.
    const bool edita = this->edita();
    // Outside editing the whole grid is locked and no column list is needed; while editing only
    // the columns in bloqueadas_ are. The labels and the member's step come afterwards, since this
    // call would undo what they unlock.
    Bloquea_grid(grid_, !edita, edita ? bloqueadas_ : QList<int>(), QList<int>());
    if (etiquetas_)
        etiquetas_->Desbloquea();
    pasos_.Bloquea_propios(g_.modo());
}

void Detalle_documento::Vacia_lineas()
{
    grid_->ponFilas(0);
}

void Detalle_documento::Limpiar_Det()
{
    entrada_->limpia();
}

void Detalle_documento::habilita(bool edita)
{
    entrada_->habilita(edita);
    camposLinea_->habilita(edita);
    if (etiquetas_)
        etiquetas_->boton()->setEnabled(edita);
}

void Detalle_documento::Prepara_fila(int fila, int decimales)
{
    for (int i = 0; i < columnas_.size(); ++i) {
        const Columna& c = columnas_.at(i);
        // The model's column counts from 1 here too, hence i + 1.
        if (c.decimalesProducto)
            grid_->modelo()->ponDecimales(i + 1, fila, decimales);
        if (!c.texto.isEmpty())
            grid_->ponTexto(i + 1, fila, c.texto);
    }
}

QString Detalle_documento::uso() const
{
    const QString propio = pasos_.Uso_producto();
    if (!propio.isEmpty())
        return propio;
    // Without a use given by the member, the quantity's caption in the grid decides: one starting
    // with a capital E gives INVE and any other, such as "Unidades", gives INVS. headerData counts
    // from 0, hence the - 1; while the grid still lacks that column the caption is empty and the
    // result is INVS.
    const QString titulo = grid_->columnas() >= columnas_linea_.cantidad
        ? grid_->model()->headerData(columnas_linea_.cantidad - 1, Qt::Horizontal).toString()
        : QString();
    return titulo.startsWith(QLatin1Char('E')) ? QStringLiteral("INVE") : QStringLiteral("INVS");
}

void Detalle_documento::PRODUCTO_LostFocus()
{
    entrada_->busca();
}

int Detalle_documento::Decimales_actuales()
{
    return entrada_->decimales();
}

void Detalle_documento::Linea_Grid(bool reemplaza)
{
    entrada_->pon(reemplaza);
}

// Takes in what is still typed in the entry row. A product typed makes a line; a quantity alone
// replaces the one of the line last worked on; with both empty there is nothing to do and the
// result is true. False means that a check failed and the caller must not go on.
bool Detalle_documento::Linea_pendiente()
{
    // The line's place: its declared warehouse, then the location (a whole code of the list).
    const auto valida_lugar = [this] {
        // Valida_requerido gives true when the value is missing, hence the negation. The chain
        // stops at the first failure, so later checks do not run.
        return camposLinea_->valida_combos() && !Valida_requerido(entrada_->ubicacion()) && entrada_->ubicacion_de_lista();
    };
    if (!entrada_->producto()->text().trimmed().isEmpty()) {
        // The product may have been typed without leaving its box, so it is looked up here; if
        // productoActual is still empty after that, there is no product to enter.
        PRODUCTO_LostFocus();
        // Lines that carry a declared warehouse check their place (the warehouse, then the
        // location) before the product and its unit.
        const bool lugarPrimero = camposLinea_->con_combo();
        if (lugarPrimero && !valida_lugar())
            return false;
        if (entrada_->productoActual.isEmpty()) {
            entrada_->enfoca_producto();
            return false;
        }
        if (Valida_requerido(entrada_->unidad()))
            return false;
        if (!lugarPrimero && !valida_lugar())
            return false;
        if (!camposLinea_->valida_cajas() || !pasos_.Valida_linea())
            return false;
        // `linea` is filled here only after every check has passed, so a refused entry does not
        // replace its values from this point.
        LineaActual& linea = entrada_->linea;
        linea.producto = entrada_->productoActual;
        linea.unidad = entrada_->unidad()->text().trimmed();
        // The location's whole code: the list check let through only a text of exactly one item.
        linea.ubicacion = Codigo(entrada_->ubicacion());
        linea.bodega = camposLinea_->bodega();
        Linea_Grid(false);
    } else if (!entrada_->cantidad()->text().trimmed().isEmpty()) {
        // A quantity alone needs the product of an earlier line in `linea`; without one there is
        // nothing to apply it to.
        if (entrada_->linea.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            entrada_->producto()->setFocus();
            return false;
        }
        Linea_Grid(true);
    }
    return true;
}

void Detalle_documento::Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores)
{
    const int modo = g_.modo();
    if (modo == MODO_CONSULTAR)
        return;
    // Adding, the line only leaves the grid; a stored line goes at once, after the question.
    entrada_->borra_fila(tecla, modificadores, modo == MODO_AGREGAR, [this](int) {
        const int fila = grid_->filaActiva();
        if (fila < 1)
            return false;
        if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el producto: ")
                                 + grid_->texto(columnas_linea_.producto, fila).trimmed() + QStringLiteral("?"))
            != 6)
            return false;
        return g_.borra(fila);
    });
}

void Detalle_documento::descarga()
{
    // The declared fields' values are kept even if the grid was never defined; the widths are
    // saved only when it has columns, under the same form name define passes to Configura_grid.
    camposLinea_->guarda();
    // No question: lines not yet accepted are lost.
    if (grid_->columnas() > 0)
        Graba_anchos(grid_, forma_->objectName(), true);
}
