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
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "Catalogo_iconos.h"
#include "Consultas_documento.h"
#include "Grid.h"
#include "Guardado_documento.h"
#include "ListaRegistros.h"
#include "Lectura_documento.h"
#include "Numeracion_documento.h"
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
    auto* frmDET = new QGroupBox(QStringLiteral("Detalle del movimiento"), Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capaDet = new QVBoxLayout(frmDET);
    DETALLE = new Grid(frmDET);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    lectura_ = new Lectura_documento(d_, columnas_, DETALLE,
                                     {.llave = [this] { return Llave(); },
                                      .mostrado = [this] { return numeroMostrado(); },
                                      .prepara = [this](int fila, int decimales) { Prepara_fila(fila, decimales); },
                                      .vacia = [this] { Vacia_lineas(); },
                                      .bloquea = [this] { Bloquea_lineas(); }},
                                     frmDET);
    entrada_ = new Entrada_linea(frmDET, DETALLE, d_.columnas,
                                 {.uso = [this] { return Uso_producto(); },
                                  .edita = [this] { return modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR; },
                                  .nueva =
                                      [this](int fila, int decimales) {
                                          Prepara_fila(fila, decimales);
                                          camposLinea_->pon(DETALLE, fila);
                                          Linea_nueva(fila, decimales);
                                      },
                                  .limpia = [this] { camposLinea_->limpia(); },
                                  .bloquea = [this] { Bloquea_lineas(); },
                                  .acepta = [this] { Aceptar(); },
                                  .reactiva = [this] { Form_Activate(true); },
                                  .tecladoPropio = [this](QWidget* foco) {
                                      // A location chosen before the product is typed as usual.
                                      const bool lugar = camposLinea_->con_combo() && foco
                                          && (foco == entrada_->ubicacion() || entrada_->ubicacion()->isAncestorOf(foco));
                                      return lugar || Teclado_propio(foco) || encabezado_->campos()->controles().contains(foco)
                                          || camposLinea_->propio(foco);
                                  },
                                  .documento = [this] { return encabezado_->numeroDocumento(); }},
                                 d_.productos);
    camposLinea_ = new Campos_linea(frmDET, d_.camposLinea,
                                    {.decimales = [this] { return entrada_->decimales(); },
                                     .ubicaciones = [this](const QString& bodega) { entrada_->Llena_ubicaciones(bodega); },
                                     .lee = [this](const QString& clave) { return Configuracion(clave, QString()); },
                                     .guarda = [this](const QString& clave, const QString& valor) {
                                         Guarda_configuracion(clave, valor);
                                     },
                                     .llenaCombo = &Llena_combo});
    if (d_.etiquetas.boton > 0)
        etiquetas_ = new Etiquetas_lineas(frmDET, entrada_, DETALLE, d_.etiquetas, camposLinea_);
    auto* entrada = new QGridLayout;
    int filaDet = 0;
    camposLinea_->construye(entrada, filaDet, true);
    Controles_linea(entrada, filaDet, true);
    entrada_->construye(entrada, filaDet, d_.etiquetaProducto, d_.etiquetaUnidad);
    camposLinea_->construye(entrada, filaDet, false, etiquetas_ ? QList<QWidget*>{etiquetas_->boton()} : QList<QWidget*>());
    Controles_linea(entrada, filaDet, false);
    capaDet->addLayout(entrada);
    if (!d_.conEntrada)
        for (int i = 0; i < entrada->count(); ++i)
            if (QWidget* w = entrada->itemAt(i)->widget())
                w->hide();
    // The member's fields join Tab's order where they stand, not after the template's own.
    Campos_tabulacion(entrada, tabulacion_);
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
                                         entrada_, frmDET, Formas_consulta());
    CONPROD = consultas_->barra();
    capaDet->addWidget(CONPROD);
    capaDet->addWidget(DETALLE, 1);
    capaMarco->addWidget(frmDET, 1);
    connect(DETALLE, &Grid::cambio, this, [this](int col, int fila) {
        if (col != d_.columnas.graba && fila >= 1)
            ::Linea_Grid(DETALLE, d_.columnas).marca(fila);
    });
    connect(DETALLE, &Grid::teclaAbajo, this, &Forma_documento::Grid_tecla);
}

void Forma_documento::Tras_diseno()
{
    // The frame's width is the header's and the entry's: Aceptar and Cancelar may go into the
    // bar's overflow menu on a small screen rather than widen the window.
    Botones->setMinimumWidth(0);
    Prepara_botones(CONPROD, 24);
}

