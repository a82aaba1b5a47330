// The document template's layout: the header (Encabezado_documento) with its number; the line-entry
// strip, the inquiry bar and the grid; Tab's order through them.
#include "Forma_documento.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Consultas_documento.h"
#include "Detalle_documento.h"
#include "Grid.h"
#include "Guardado_documento.h"
#include "ListaRegistros.h"
#include "Lectura_documento.h"
#include "Numeracion_documento.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Seleccion_documento.h"

namespace {

// The widgets that Tab reaches in a layout, row by row and left to right, nested layouts included.
void Campos_tabulacion(QLayout* capa, QList<QWidget*>& campos)
{
    QList<std::pair<std::pair<int, int>, QLayoutItem*>> items;
    auto* rejilla = qobject_cast<QGridLayout*>(capa);
    for (int i = 0; i < capa->count(); ++i) {
        int fila = 0, col = i, filas = 0, cols = 0;
        if (rejilla)
            rejilla->getItemPosition(i, &fila, &col, &filas, &cols);
        items.append({{fila, col}, capa->itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [posicion, item] : std::as_const(items)) {
        if (QWidget* w = item->widget()) {
            if (w->focusPolicy() & Qt::TabFocus)
                campos << w;
        } else if (QLayout* anidada = item->layout()) {
            Campos_tabulacion(anidada, campos);
        }
    }
}

} // namespace

void Forma_documento::Diseno()
{
    guardado_ = new Guardado_documento(*this);
    auto* capaMarco = new QVBoxLayout(Mantenimiento);
    numeracion_ = new Numeracion_documento({.vista = d_.vistaNumero,
                                            .numeracion = d_.numeracion,
                                            .autoriza = d_.autoriza,
                                            .columna = d_.columnaNumero,
                                            .etiqueta = d_.etiquetaNumero,
                                            .siguiente = d_.etiquetaSiguiente},
                                           [this] { return Llave(); }, Mantenimiento);
    Campos_tabulacion(encabezado_->construye(capaMarco, Mantenimiento, numeracion_), tabulacion_);
    if (QWidget* propio = Marco_propio(Mantenimiento))
        capaMarco->addWidget(propio);
    Diseno_lineas(capaMarco);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Etiqueta_documento(QStringLiteral("** Shift+Del = Elimina línea"), QStringLiteral("lblNota"), Mantenimiento));
    pie->addStretch(1);
    pie->addWidget(Botones);
    capaMarco->addLayout(pie);
    for (QCheckBox* c : seleccion_->casillas())
        connect(c, &QCheckBox::clicked, this, [this] { ActualizaLista(); });
}

void Forma_documento::Diseno_lineas(QVBoxLayout* capaMarco)
{
    lineas_ = new Detalle_documento({.lineas = d_.lineas,
                                     .camposLinea = d_.camposLinea,
                                     .etiquetas = d_.etiquetas,
                                     .conEntrada = d_.conEntrada,
                                     .etiquetaProducto = d_.etiquetaProducto,
                                     .etiquetaUnidad = d_.etiquetaUnidad,
                                     .productos = d_.productos},
                                    *this,
                                    {.modo = [this] { return modo(); },
                                     .tecladoPropio = [this](QWidget* foco) { return encabezado_->campos()->controles().contains(foco); },
                                     .acepta = [this] { Aceptar(); },
                                     .reactiva = [this] { Form_Activate(true); },
                                     .documento = [this] { return encabezado_->numeroDocumento(); },
                                     .lee = [this](const QString& clave) { return Configuracion(clave, QString()); },
                                     .guarda = [this](const QString& clave, const QString& valor) {
                                         Guarda_configuracion(clave, valor);
                                     },
                                     .borra = [this](int fila) { return Borra_linea(fila); }},
                                    this);
    QGroupBox* frmDET = lineas_->construye(Mantenimiento);
    lectura_ = new Lectura_documento(d_, lineas_->columnas(), lineas_->grid(),
                                     {.llave = [this] { return Llave(); },
                                      .mostrado = [this] { return numeroMostrado(); },
                                      .prepara = [this](int fila, int decimales) { lineas_->Prepara_fila(fila, decimales); },
                                      .vacia = [this] { lineas_->Vacia_lineas(); },
                                      .bloquea = [this] { lineas_->Bloquea_lineas(); }},
                                     frmDET);
    // The member's fields join Tab's order where they stand, not after the template's own.
    Campos_tabulacion(lineas_->capaEntrada(), tabulacion_);
    for (int i = 1; i < tabulacion_.size(); ++i)
        setTabOrder(tabulacion_.at(i - 1), tabulacion_.at(i));

    consultas_ = new Consultas_documento({.consultaProducto = d_.consultaProducto,
                                          .clase = d_.clase,
                                          .referencias = d_.referencias,
                                          .tipoReferencia = d_.tipoReferencia,
                                          .documento = d_.documento,
                                          .articulo = d_.articulo},
                                         {.modo = [this] { return modo(); },
                                          .numero = [this] { return encabezado_->numeroDocumento(); },
                                          // The key after the company, and the number.
                                          .llaves =
                                              [this] {
                                                  QStringList llaves;
                                                  const auto llave = Llave();
                                                  for (int i = 1; i < llave.size(); ++i)
                                                      llaves << llave.at(i).second.toString();
                                                  return llaves << encabezado_->numeroDocumento();
                                              },
                                          .movimientos = [this] { Consulta_documento(); },
                                          .acepta = [this] { Aceptar(); },
                                          .relee = [this] { LeerDatos(); },
                                          .pulsa = [this](const QString& clave) { CONPROD_click(clave); },
                                          .boton = [this](const QString& clave) { return boton(clave); }},
                                         lineas_->entrada(), frmDET, Formas_consulta());
    CONPROD = consultas_->barra();
    lineas_->pon_barra(CONPROD);
    capaMarco->addWidget(frmDET, 1);
}

void Forma_documento::Tras_diseno()
{
    // The frame's width is the header's and the entry's: Aceptar and Cancelar may go into the
    // bar's overflow menu on a small screen rather than widen the window.
    Botones->setMinimumWidth(0);
    Prepara_botones(CONPROD, 24);
    if (d_.proporcion)
        Lista_arriba();
}

void Forma_documento::Lista_arriba()
{
    QSplitter* d = divisor();
    QWidget* banda = Registros->parentWidget();
    auto* capa = qobject_cast<QVBoxLayout*>(layout());
    if (banda == d || !capa)
        return;
    // The list alone shares the splitter with the frame, above it; its band (the selectors, the
    // states, the dates) stays above the list at its own height whatever the share.
    if (banda->layout())
        banda->layout()->removeWidget(Registros);
    d->insertWidget(0, Registros);
    banda->setParent(this);
    capa->insertWidget(capa->indexOf(d), banda);
    banda->show();
    // The frame scrolls when the share leaves it less than its controls need, so the slider
    // gives the list any share and nothing of the frame is lost.
    // Its foot (the totals, Aceptar and Cancelar) stays under the scrolled part, always in sight.
    auto* marco = new QWidget(d);
    marco->setObjectName(QStringLiteral("marcoDocumento"));
    auto* capaMarco = new QVBoxLayout(marco);
    capaMarco->setContentsMargins(0, 0, 0, 0);
    capaMarco->setSpacing(0);
    d->insertWidget(d->indexOf(Mantenimiento), marco);
    auto* desplaza = new QScrollArea(marco);
    desplaza->setObjectName(QStringLiteral("desplazaMantenimiento"));
    desplaza->setFrameShape(QFrame::NoFrame);
    desplaza->setWidgetResizable(true);
    desplaza->setWidget(Mantenimiento);
    capaMarco->addWidget(desplaza, 1);
    QLayout* propia = Mantenimiento->layout();
    for (int i = 0; propia && i < propia->count(); ++i) {
        QLayout* pie = propia->itemAt(i)->layout();
        if (!pie || pie->indexOf(Botones) < 0)
            continue;
        propia->removeItem(pie);
        pie->setParent(nullptr);
        auto* franja = new QWidget(marco);
        franja->setObjectName(QStringLiteral("pieDocumento"));
        franja->setLayout(pie);
        capaMarco->addWidget(franja);
        break;
    }
    // The list's own minimum would otherwise keep the window from a small screen.
    Registros->setMinimumHeight(1);
    d->setOrientation(Qt::Vertical);
    // With no share saved yet the frame takes most of the height, as designed.
    d->setStretchFactor(d->indexOf(Registros), 1);
    d->setStretchFactor(d->indexOf(marco), 3);
}

void Forma_documento::Cambia_Proporcion()
{
    if (!d_.proporcion)
        return;
    // With no share kept yet the list opens short and the frame takes the rest, as designed
    // (sizes in proportion: the splitter shares what it has by them).
    QSplitter* d = divisor();
    if (Lee_proporcion(this) < 0 && d->count() >= 2) {
        QList<int> tamanos(d->count(), 0);
        tamanos[0] = 250;
        tamanos[1] = 750;
        d->setSizes(tamanos);
    }
    Distribuye_pantalla(this, d, QStringLiteral("V"));
}

