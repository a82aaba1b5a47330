#include "selPRODUCTO.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "Carga_imagen.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Interaccion.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pila_valores.h"
#include "ModeloGrid.h"
#include "Permiso_usuario.h"
#include "Servicios.h"
#include "Sesion.h"
#include "lisPRODUCTO.h"
#include "lisPROVEEDOR.h"

namespace {
using Campo = Forma_catalogo::Campo;

// The tabs in the order of selPRODUCTO::Pestana.
const QStringList PESTANAS = {QStringLiteral("General"),  QStringLiteral("Clasificación"), QStringLiteral("Subcódigos"),
                              QStringLiteral("  UM  "),   QStringLiteral("Asociados"),     QStringLiteral("Existencia"),
                              QStringLiteral("Imagen")};
const QStringList ESTADOS_UM = {QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")};
const QStringList ESTADOS_SUBCODIGO = {QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")};
const QStringList TIEMPOS = {QStringLiteral("D: Días"), QStringLiteral("M: Meses"), QStringLiteral("A: Años")};
const QStringList RELACIONES = {QStringLiteral("0: No vigente"), QStringLiteral("1: Vigente")};

QStringList Usos()
{
    QStringList usos;
    for (const auto& [codigo, texto] : Usos_UM())
        usos << codigo + QStringLiteral(": ") + texto;
    return usos;
}

// The classification's pick lists as the code boxes open them: the brand and the sub-code type
// pass the sub-code guard first; the family and sub-family list sets both boxes.
Listas_producto Listas_guardadas(const Listas_producto& listas, const std::shared_ptr<selPRODUCTO*>& forma)
{
    Listas_producto l = listas;
    auto guarda = [forma](std::function<int()> lista, const QString& tipo) -> std::function<int()> {
        if (!lista)
            return {};
        return [forma, lista, tipo] {
            const int r = lista();
            if (!Saca_valor().toBool())
                return Apila_valor(false), r;
            const QVariant codigo = Saca_valor();
            if (*forma && !(*forma)->Verifica_cambio(tipo))
                return Apila_valor(false), r;
            Apila_valor(codigo);
            Apila_valor(true);
            return r;
        };
    };
    l.marca = guarda(listas.marca, QStringLiteral("M"));
    l.tipoSubcodigo = guarda(listas.tipoSubcodigo, QStringLiteral("T"));
    if (listas.subfamilia) {
        auto par = [forma, lista = listas.subfamilia](bool familia) -> std::function<int()> {
            return [forma, lista, familia] {
                const int r = lista();
                if (!Saca_valor().toBool())
                    return Apila_valor(false), r;
                const QString sub = Saca_valor().toString().trimmed();
                const QString fam = Saca_valor().toString().trimmed();
                // The other box is set here; the box that opened the list takes its own code.
                if (*forma)
                    (*forma)->ponTexto(familia ? QStringLiteral("CODIGO_SUBFAMILIA") : QStringLiteral("CODIGO_FAMILIA"),
                                       familia ? sub : fam);
                Apila_valor(familia ? fam : sub);
                Apila_valor(true);
                return r;
            };
        };
        l.subfamilia = par(false);
        l.familia = par(true);
    }
    return l;
}

Forma_catalogo::Descripcion Descripcion_PRODUCTO(const Listas_producto& listas)
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Productos y servicios");
    d.tabla = QStringLiteral("IN_PRODUCTO");
    d.entidad = QStringLiteral("PRODUCTO");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.anchoMarco = 7000;
    d.pestanas = QStringLiteral("Producto");
    const QString general = PESTANAS.at(selPRODUCTO::GENERAL);
    const QString clasificacion = PESTANAS.at(selPRODUCTO::CLASIFICACION);
    d.campos = {
        {.columna = "CODIGO_PRODUCTO", .etiqueta = "Código :", .largo = 30, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 1500, .expresion = "RTrim(CODIGO_PRODUCTO)", .edicion = Edicion::Llave, .pestana = general},
        {.columna = "DESCRIPCION_PRODUCTO", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3360, .pestana = general},
        {.columna = "DESCRIPCION_CORTA_PRODUCTO", .etiqueta = "Descripción corta :", .largo = 20,
         .titulo = "Descripción corta", .ancho = 1440, .pestana = general},
        {.columna = "CODIGO_BARRAS", .etiqueta = "Código de barras :", .largo = 30, .mayusculas = true,
         .titulo = "Código barras", .ancho = 1500, .expresion = "RTrim(CODIGO_BARRAS)", .pestana = general},
        {.columna = "COD_PRODUCTO_PROVEEDOR", .etiqueta = "Código del proveedor :", .largo = 30, .mayusculas = true,
         .titulo = "Código proveedor", .ancho = 1500, .expresion = "RTrim(COD_PRODUCTO_PROVEEDOR)", .pestana = general},
        {.columna = "TIPO_COSTO", .etiqueta = "Tipo de costo :", .tipo = Campo::Combo,
         .elementos = {"P: Promedio", "B: Por bodega", "E: PEPS", "U: UEPS", "S: Último / Standard"}, .requerido = true,
         .edicion = Edicion::Llave, .pestana = general, .inicial = "P"},
        // The costs are read only for a login with the cost right (Muestra_propios).
        {.columna = "COSTO_PROMEDIO", .etiqueta = "Costo promedio :", .largo = 21, .soloLectura = true, .seGuarda = false,
         .seLee = false, .edicion = Edicion::Nunca, .pestana = general},
        {.columna = "COSTO_ACTIVO", .etiqueta = "Costo activo :", .tipo = Campo::Numero, .largo = 10, .decimales = 10,
         .seGuarda = false, .seLee = false, .pestana = general},
        {.columna = "ORIGEN_PRODUCTO", .etiqueta = "Origen :", .tipo = Campo::Combo,
         .elementos = {"N: Nacional", "I: Importado"}, .requerido = true, .pestana = general, .inicial = "N"},
        {.columna = "SUGERENCIA_COMPRA", .etiqueta = "Base para compra :", .tipo = Campo::Combo,
         .elementos = {"E: Estadístico", "P: Pronóstico de venta"}, .requerido = true, .pestana = general,
         .ayuda = "Identifica como calcula la cantidad de compra. Estadístico: automático según historia; Pronóstico: manual según otros criterios"},
        {.columna = "TPO_TIEMPO_DISPONIBLE", .etiqueta = "UM tiempo disponible :", .tipo = Campo::Combo,
         .elementos = {"D: Días", "M: Meses", "A: Años"}, .pestana = general, .inicial = "D",
         .ayuda = "Indica en qué tiempo está expresado el mínimo y máximo disponible"},
        {.columna = "MIN_TIEMPO_DISPONIBLE", .etiqueta = "Min. Disponible :", .tipo = Campo::Numero, .largo = 3, .pestana = general,
         .maximo = "255"},
        {.columna = "MAX_TIEMPO_DISPONIBLE", .etiqueta = "Max. Disponible :", .tipo = Campo::Numero, .largo = 3, .pestana = general,
         .maximo = "255"},
        {.columna = "EXENTO_IVA", .etiqueta = "Exento de I.V.A. :", .tipo = Campo::Combo,
         .elementos = {"S: Si es exento", "N: No es exento"}, .requerido = true, .pestana = general, .inicial = "N"},
        {.columna = "DESCUENTO_PRODUCTO", .etiqueta = "% Descuento :", .tipo = Campo::Numero, .largo = 2, .decimales = 2,
         .requerido = true, .pestana = general, .porcentaje = true},
        {.columna = "CODIGO_TIPO_PROD", .etiqueta = "Tipo de producto :", .tipo = Campo::Codigo, .largo = 5,
         .requerido = true, .mayusculas = true, .pestana = clasificacion,
         .consulta = "Select DESCRIPCION_TIPO_PROD From IN_TIPO_PRODUCTO Where CODIGO_TIPO_PROD = $1 And CODIGO_EMPRESA = $2",
         .lista = listas.tipoProducto},
        {.columna = "CODIGO_TIPO_SUBCODIGO", .etiqueta = "Tipo subcódigos :", .tipo = Campo::Codigo, .largo = 5,
         .requerido = true, .mayusculas = true, .pestana = clasificacion,
         .consulta = "Select DESCRIPCION_TIPO_SUBCODIGO From IN_TIPO_SUBCODIGO Where CODIGO_TIPO_SUBCODIGO = $1 And CODIGO_EMPRESA = $2",
         .lista = listas.tipoSubcodigo},
        {.columna = "CODIGO_BARRAS_SUBCODIGO", .etiqueta = "Subcódigo barras :", .tipo = Campo::Combo,
         .elementos = {"N: No crea", "S: Si crea"}, .requerido = true, .pestana = clasificacion, .inicial = "N",
         .ayuda = "Los subcódigos de barras utiliza los valores especificados en cada componente"},
        {.columna = "CODIGO_FAMILIA", .etiqueta = "Familia :", .tipo = Campo::Codigo, .largo = 5, .requerido = true,
         .mayusculas = true, .pestana = clasificacion,
         .consulta = "Select DESCRIPCION_FAMILIA From IN_FAMILIA Where CODIGO_FAMILIA = $1 And CODIGO_EMPRESA = $2",
         .lista = listas.familia},
        // The sub-family's description belongs to the family in its box (Cambia_subfamilia).
        {.columna = "CODIGO_SUBFAMILIA", .etiqueta = "Sub familia :", .tipo = Campo::Codigo, .largo = 5, .requerido = true,
         .mayusculas = true, .pestana = clasificacion, .lista = listas.subfamilia},
        {.columna = "CODIGO_MARCA", .etiqueta = "Marca :", .tipo = Campo::Codigo, .largo = 5, .requerido = true,
         .mayusculas = true, .pestana = clasificacion,
         .consulta = "Select DESCRIPCION_MARCA From IN_MARCA Where CODIGO_MARCA = $1 And CODIGO_EMPRESA = $2",
         .lista = listas.marca},
        {.columna = "PRODUCTO_COMPUESTO", .etiqueta = "Producto compuesto por otros productos :", .tipo = Campo::Combo,
         .elementos = {"N: No compuesto; productos asociados son adicionales", "S: Si compuesto; productos asociados lo componen"},
         .requerido = true, .pestana = PESTANAS.at(selPRODUCTO::ASOCIADOS), .inicial = "N"},
    };
    return d;
}

QString Codigo_de(Grid* grid, int col, int fila)
{
    return Parte_codigo(grid->texto(col, fila));
}

// Runs a function on the events of a control before the control sees them.
class Filtro_eventos : public QObject {
public:
    Filtro_eventos(QObject* padre, std::function<bool(QEvent*)> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject*, QEvent* evento) override { return accion_(evento); }

private:
    std::function<bool(QEvent*)> accion_;
};

// Runs a function on the key presses of a control before the control sees them.
class Filtro_teclas : public QObject {
public:
    Filtro_teclas(QObject* padre, std::function<bool(QKeyEvent*)> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject*, QEvent* evento) override
    {
        return evento->type() == QEvent::KeyPress && accion_(static_cast<QKeyEvent*>(evento));
    }

private:
    std::function<bool(QKeyEvent*)> accion_;
};
} // namespace

selPRODUCTO::selPRODUCTO(Listas_producto listas, QWidget* padre)
    : selPRODUCTO(std::make_shared<selPRODUCTO*>(nullptr), std::move(listas), padre)
{
}

selPRODUCTO::selPRODUCTO(std::shared_ptr<selPRODUCTO*> yo, Listas_producto listas, QWidget* padre)
    : Forma_catalogo(QStringLiteral("selPRODUCTO"), Descripcion_PRODUCTO(Listas_guardadas(listas, yo)), padre),
      listas_(std::move(listas)), yo_(std::move(yo))
{
    *yo_ = this;
    campos()->ponPestanas(PESTANAS);
}

selPRODUCTO::~selPRODUCTO()
{
    *yo_ = nullptr;
}

QString selPRODUCTO::Empresa() const
{
    return servicios().ID_EMPRESA();
}

QString selPRODUCTO::Codigo() const
{
    return texto(QStringLiteral("CODIGO_PRODUCTO")).trimmed();
}

// --- Layout --------------------------------------------------------------------------------------

void selPRODUCTO::Controles_propios(QGridLayout* capa)
{
    Q_UNUSED(capa);
    Producto_ = Forma_catalogo::pestanas();

    // Sub-codes: their grid is built for the product's type and brand (Define_SCod).
    Campos_forma* c = campos();
    SCOD_ = c->agregaGrid(PESTANAS.at(SUBCODIGOS), QStringLiteral("SCOD"));
    UM_ = c->agregaGrid(PESTANAS.at(UM), QStringLiteral("UM"));
    // The associated products sit under the composed choice of their tab, at their own height.
    ASOCIADO_ = new Grid;
    ASOCIADO_->setObjectName(QStringLiteral("ASOCIADO"));
    c->agrega(PESTANAS.at(ASOCIADOS), ASOCIADO_, 0);

    // Stock figures and supplier conditions.
    auto* cifras = new QWidget;
    auto* panel = new QGridLayout(cifras);
    panel->setContentsMargins(0, 0, 0, 0);
    const QStringList rotulos = {QStringLiteral("Disponible ( + ) "), QStringLiteral("Reserva ( + ) "),
                                 QStringLiteral("Tránsito ( + ) "), QStringLiteral("TOTAL ")};
    const QStringList nombres = {QStringLiteral("DISPONIBLE_PRODUCTO"), QStringLiteral("RESERVA_PRODUCTO"),
                                 QStringLiteral("TRANSITO_PRODUCTO"), QStringLiteral("TOTAL")};
    for (int i = 0; i < 4; ++i) {
        auto* valor = new QLabel(QStringLiteral("0"), cifras);
        valor->setObjectName(nombres.at(i));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int fila = i == 3 ? 4 : i;
        panel->addWidget(new QLabel(rotulos.at(i), cifras), fila, 0);
        panel->addWidget(valor, fila, 1);
        existencias_ << valor;
    }
    panel->addWidget(new QLabel(QString(31, QLatin1Char('=')), cifras), 3, 1);
    c->agrega(PESTANAS.at(EXISTENCIA), cifras, 0);
    auto* frmproveedor = new QGroupBox(QStringLiteral("          Condiciones por proveedor"));
    frmproveedor->setObjectName(QStringLiteral("frmproveedor"));
    auto* capaProveedor = new QVBoxLayout(frmproveedor);
    auto* linea = new QHBoxLayout;
    linea->addWidget(new QLabel(QStringLiteral("Proveedor           "), frmproveedor));
    CODIGO_PROVEEDOR_ = new QLineEdit(frmproveedor);
    CODIGO_PROVEEDOR_->setObjectName(QStringLiteral("CODIGO_PROVEEDOR"));
    CODIGO_PROVEEDOR_->setMaxLength(10);
    CODIGO_PROVEEDOR_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CODIGO_PROVEEDOR_));
    linea->addWidget(CODIGO_PROVEEDOR_);
    cmdNewCol_ = new QPushButton(QStringLiteral("->"), frmproveedor);
    cmdNewCol_->setObjectName(QStringLiteral("cmdNewCol"));
    cmdNewCol_->setToolTip(QStringLiteral("Utilice el botón (->) para agregar una nueva columna para el proveedor indicado"));
    linea->addWidget(cmdNewCol_);
    capaProveedor->addLayout(linea);
    PRODPROV_ = new Grid(frmproveedor);
    PRODPROV_->setObjectName(QStringLiteral("PRODPROV"));
    capaProveedor->addWidget(PRODPROV_);
    c->agrega(PESTANAS.at(EXISTENCIA), frmproveedor);
    connect(cmdNewCol_, &QPushButton::clicked, this, &selPRODUCTO::NuevaCol);
    connect(CODIGO_PROVEEDOR_, &QLineEdit::returnPressed, this, &selPRODUCTO::NuevaCol);

    // The picture.
    frmIMAGEN_ = new QScrollArea;
    frmIMAGEN_->setObjectName(QStringLiteral("frmIMAGEN"));
    PImagen_ = new QLabel;
    PImagen_->setObjectName(QStringLiteral("PImagen"));
    frmIMAGEN_->setWidget(PImagen_);
    c->agrega(PESTANAS.at(IMAGEN), frmIMAGEN_);
    AJUSTAR_ = new QCheckBox(QStringLiteral("Ajustar imagen al espacio disponible"));
    AJUSTAR_->setObjectName(QStringLiteral("AJUSTAR"));
    c->agrega(PESTANAS.at(IMAGEN), AJUSTAR_, 0);
    auto* archivo = new QWidget;
    auto* lineaArchivo = new QHBoxLayout(archivo);
    lineaArchivo->setContentsMargins(0, 0, 0, 0);
    lineaArchivo->addWidget(new QLabel(QStringLiteral("Archivo con imagen del producto :"), archivo));
    Archivo_ = new QLabel(archivo);
    Archivo_->setObjectName(QStringLiteral("Archivo"));
    lineaArchivo->addWidget(Archivo_, 1);
    Importar_ = new QPushButton(QStringLiteral("Importar"), archivo);
    Importar_->setObjectName(QStringLiteral("Importar"));
    cmdDel_Imagen_ = new QPushButton(QStringLiteral("Eliminar imagen"), archivo);
    cmdDel_Imagen_->setObjectName(QStringLiteral("cmdDel_Imagen"));
    lineaArchivo->addWidget(Importar_);
    lineaArchivo->addWidget(cmdDel_Imagen_);
    c->agrega(PESTANAS.at(IMAGEN), archivo, 0);
    connect(AJUSTAR_, &QCheckBox::toggled, this, &selPRODUCTO::Ajusta_imagen);
    connect(Importar_, &QPushButton::clicked, this, &selPRODUCTO::Importar);
    connect(cmdDel_Imagen_, &QPushButton::clicked, this, &selPRODUCTO::Elimina_imagen);

    // The grids the template locks by mode; this form reads and writes their rows.
    Detalle_grid::Descripcion um{.seccion = QStringLiteral("_UM"),
                                 .columnas = {Columna_detalle("Código", "4.75", "T", "5"),
                                              Columna_detalle("Descripción", "20", "T", "80"),
                                              Columna_detalle("Descripción corta", "11.125", "T", "20"),
                                              Columna_detalle("Factor conversión", "12.25", "N", "10", "5"),
                                              Columna_detalle("Estado", "8.5", "C", "", "", ESTADOS_UM),
                                              Columna_detalle("Omisión en función", "12.125", "C", "", "", Usos(), "1")},
                                 .columnaNueva = 1, .encabezadosFila = false};
    um_ = new Detalle_grid(um, UM_, objectName(), this);
    um_->puedeBorrar = [this] { return Del_UM(); };
    Detalle_grid::Descripcion asociado{.seccion = QStringLiteral("_ASO"),
                                       .columnas = {Columna_detalle("Código", "6.875", "T", "30"),
                                                    Columna_detalle("Descripción", "17.875", "T", "80", "", {}, "", true),
                                                    Columna_detalle("Unidad de medida", "11.75", "C", ""),
                                                    Columna_detalle("Cantidad/Factor", "12.25", "N", "10", "5")},
                                       .bloqueadas = QStringLiteral("2,"), .columnaNueva = 1, .encabezadosFila = false};
    asociado_ = new Detalle_grid(asociado, ASOCIADO_, objectName(), this);
    asociado_->puedeBorrar = [this] { return Del_ASOCIADO(); };
    connect(ASOCIADO_, &Grid::cambio, this, [this](int col, int fila) {
        if (col == 1 && !mostrando_)
            Busca_asociado(fila);
    });
    connect(ASOCIADO_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        if (indice.column() != 0 || modo() == MODO_CONSULTAR || modo() == MODO_ELIMINAR)
            return;
        Apila_valor(false);
        Apila_valor(Codigo());
        if (Lista_seleccion::muestra<lisPRODUCTO>() && Saca_valor().toBool()) {
            ASOCIADO_->ponTexto(1, indice.row() + 1, Saca_valor().toString().trimmed());
            Busca_asociado(indice.row() + 1);
        }
    });
    // Transposed: the fields run down the rows under a frozen label column, one column per supplier.
    Detalle_grid::Descripcion prodprov{.seccion = QStringLiteral("_PP"),
                                       .columnas = {Columna_detalle("", "12", "L", "3D")},
                                       .mayusculas = QString(), .bloqueadas = QStringLiteral("1,"),
                                       .filasBloqueadas = QStringLiteral("1,8,"), .tabMueve = false,
                                       .encabezadosFila = false, .lineas = false};
    prodprov_ = new Detalle_grid(prodprov, PRODPROV_, objectName(), this);
    for (Detalle_grid* d : {um_, asociado_, prodprov_})
        Agrega_detalle(d);
    um_->define();
    asociado_->define();
    prodprov_->define();
    Etiquetas_proveedor();

    // A right click on a supplier's deletion mark ticks it (it never unticks).
    PRODPROV_->viewport()->installEventFilter(new Filtro_eventos(PRODPROV_, [this](QEvent* e) {
        if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
            return false;
        const QModelIndex i = PRODPROV_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        const int col = i.column() + 1, fila = i.row() + 1;
        if (i.isValid() && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR)
            && PRODPROV_->modelo()->ajuste(col, fila).tipo == ModeloGrid::Casilla && !PRODPROV_->modelo()->bloqueada(col, fila))
            PRODPROV_->ponTexto(col, fila, QStringLiteral("1"));
        return false;
    }));
    connect(Producto_, &QTabWidget::currentChanged, this, &selPRODUCTO::Pestana_cambiada);
    Conecta_subcodigos();
    // Double click on the picture: the stored picture in the system's viewer. Dragging it moves a
    // picture larger than the frame (not while it is fitted).
    PImagen_->installEventFilter(new Filtro_eventos(PImagen_, [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            Abre_imagen(this, PImagen_);
        } else if (e->type() == QEvent::MouseButtonPress) {
            arrastre_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        } else if (e->type() == QEvent::MouseMove && !AJUSTAR_->isChecked()
                   && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
            const QPoint ahora = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            const QPoint d = arrastre_ - ahora;
            QScrollBar* h = frmIMAGEN_->horizontalScrollBar();
            QScrollBar* v = frmIMAGEN_->verticalScrollBar();
            const int hAntes = h->value(), vAntes = v->value();
            h->setValue(h->value() + d.x());
            v->setValue(v->value() + d.y());
            // Past an edge the picture waits until the mouse comes back past where it stopped.
            if (h->value() != hAntes)
                arrastre_.setX(ahora.x());
            if (v->value() != vAntes)
                arrastre_.setY(ahora.y());
        }
        return false;
    }));
    // The supplier's pick list on a double click or F4 of its box.
    auto listaProveedor = [this] {
        if (!CODIGO_PROVEEDOR_->isEnabled())
            return;
        if (Lista_seleccion::muestra<lisPROVEEDOR>() && Saca_valor().toBool()) {
            CODIGO_PROVEEDOR_->setText(Saca_valor().toString().trimmed());
            NuevaCol();
        }
    };
    CODIGO_PROVEEDOR_->installEventFilter(new Filtro_eventos(CODIGO_PROVEEDOR_, [listaProveedor](QEvent* e) {
        const bool f4 = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4
                        && !(static_cast<QKeyEvent*>(e)->modifiers() & Qt::ShiftModifier);
        if (f4 || e->type() == QEvent::MouseButtonDblClick) {
            listaProveedor();
            return true;
        }
        return false;
    }));
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("CODIGO_TIPO_PROD"))
            Cambia_tipo_producto();
        else if (nombre == QLatin1String("CODIGO_TIPO_SUBCODIGO")) {
            Cambia_tipo_subcodigo();
            marcaSubcodigos_ = true;
        } else if (nombre == QLatin1String("CODIGO_MARCA"))
            marcaSubcodigos_ = true;
        else if (nombre == QLatin1String("CODIGO_SUBFAMILIA") || nombre == QLatin1String("CODIGO_FAMILIA"))
            Cambia_subfamilia();
        else if (nombre == QLatin1String("TIPO_COSTO"))
            Regla_costo();
        else if (nombre == QLatin1String("SUGERENCIA_COMPRA"))
            Regla_compra();
    });
    Vigila_cambio(QStringLiteral("CODIGO_MARCA"), QStringLiteral("M"));
    // A code typed while adding must be new (one ending in "*" is replaced at the save).
    if (auto* codigo = qobject_cast<QLineEdit*>(control(QStringLiteral("CODIGO_PRODUCTO"))))
        connect(codigo, &QLineEdit::editingFinished, this, [this, codigo] {
            const QString c = codigo->text().trimmed();
            if (modo() != MODO_AGREGAR || c.isEmpty() || c.endsWith(QLatin1Char('*')))
                return;
            if (Existe_registro(QStringLiteral("Select 1 From IN_PRODUCTO Where CODIGO_EMPRESA = %1 And CODIGO_PRODUCTO = %2")
                                    .arg(Texto_SQL(Empresa()), Texto_SQL(c)))) {
                Mensaje_error(QStringLiteral("El código de producto: %1, YA EXISTE y no podra definir otro producto con el mismo valor.").arg(c));
                codigo->setFocus();
            }
        });
    Vigila_cambio(QStringLiteral("CODIGO_TIPO_SUBCODIGO"), QStringLiteral("T"));
    conCostos_ = Permiso_usuario(QStringLiteral("COS"));
    Producto_->setTabEnabled(SUBCODIGOS, false);
}

void selPRODUCTO::Vigila_cambio(const QString& columna, const QString& tipo)
{
    // Every key typed into the brand or the sub-code type passes the sub-code guard first.
    if (QWidget* caja = control(columna))
        caja->installEventFilter(new Filtro_teclas(caja, [this, tipo](QKeyEvent* tecla) {
            if (tecla->text().isEmpty() && tecla->key() != Qt::Key_Backspace && tecla->key() != Qt::Key_Delete)
                return false;
            return !Verifica_cambio(tipo);
        }));
}

void selPRODUCTO::Pestana_cambiada(int indice)
{
    // The sub-codes need both a brand and a sub-code type.
    if (indice == SUBCODIGOS && (texto(QStringLiteral("CODIGO_MARCA")).isEmpty()
                                 || texto(QStringLiteral("CODIGO_TIPO_SUBCODIGO")).isEmpty())) {
        Producto_->setCurrentIndex(pestanaAnterior_ == SUBCODIGOS ? GENERAL : pestanaAnterior_);
        return;
    }
    pestanaAnterior_ = indice;
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    CODIGO_PROVEEDOR_->setEnabled(indice == EXISTENCIA && edita);
    cmdNewCol_->setEnabled(indice == EXISTENCIA && edita);
    if (nota())
        nota()->setVisible(indice == UM || indice == ASOCIADOS || (indice == SUBCODIGOS && libre_));
    if (modo() == MODO_CONSULTAR)
        return;
    if (indice == SUBCODIGOS)
        Define_SCod();
    else if (indice == UM)
        Cambia_decimales();
}

// --- Classification ------------------------------------------------------------------------------

void selPRODUCTO::Cambia_tipo_producto()
{
    const QString tipo = texto(QStringLiteral("CODIGO_TIPO_PROD")).trimmed();
    if (tipo.isEmpty())
        return;
    const QString naturaleza = Consulta_valor(QStringLiteral("Select TIPO_PRODUCTO From IN_TIPO_PRODUCTO Where CODIGO_EMPRESA = %1"
                                                             " And CODIGO_TIPO_PROD = %2")
                                                  .arg(Texto_SQL(Empresa()), Texto_SQL(tipo)),
                                              true);
    // A service keeps no stock and has no suppliers.
    const bool existencia = naturaleza.trimmed() != QLatin1String("S");
    Producto_->setTabEnabled(EXISTENCIA, existencia);
    if (auto* marco = Producto_->widget(EXISTENCIA)->findChild<QGroupBox*>(QStringLiteral("frmproveedor")))
        marco->setVisible(existencia);
}

void selPRODUCTO::Cambia_tipo_subcodigo()
{
    const QString tipo = texto(QStringLiteral("CODIGO_TIPO_SUBCODIGO")).trimmed();
    auto* barras = qobject_cast<QComboBox*>(control(QStringLiteral("CODIGO_BARRAS_SUBCODIGO")));
    if (tipo.isEmpty()) {
        Producto_->setTabEnabled(SUBCODIGOS, false);
        if (barras) {
            barras->setCurrentIndex(0);
            barras->setEnabled(false);
        }
        return;
    }
    const QString clase = Consulta_valor(QStringLiteral("Select TIPO_SUBCODIGO From IN_TIPO_SUBCODIGO Where CODIGO_EMPRESA = %1"
                                                        " And CODIGO_TIPO_SUBCODIGO = %2")
                                             .arg(Texto_SQL(Empresa()), Texto_SQL(tipo)),
                                         true)
                              .trimmed();
    if (clase.isEmpty())
        return;   // no such type: the tab and the barcode choice keep their state
    const bool compuesto = clase == QLatin1String("CO");
    Producto_->setTabEnabled(SUBCODIGOS, compuesto);
    if (barras) {
        if (!compuesto)
            barras->setCurrentIndex(0);
        barras->setEnabled(compuesto && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR));
    }
}

void selPRODUCTO::Cambia_subfamilia()
{
    QLabel* des = campos()->descripcion(QStringLiteral("CODIGO_SUBFAMILIA"));
    if (!des)
        return;
    const QString familia = texto(QStringLiteral("CODIGO_FAMILIA")).trimmed();
    const QString sub = texto(QStringLiteral("CODIGO_SUBFAMILIA")).trimmed();
    des->setText(familia.isEmpty() || sub.isEmpty()
                     ? QString()
                     : Consulta_valor(QStringLiteral("Select DESCRIPCION_SUBFAMILIA From IN_SUBFAMILIA Where CODIGO_EMPRESA = %1"
                                                     " And CODIGO_FAMILIA = %2 And CODIGO_SUBFAMILIA = %3")
                                          .arg(Texto_SQL(Empresa()), Texto_SQL(familia), Texto_SQL(sub)),
                                      true));
}

bool selPRODUCTO::Verifica_cambio(const QString& tipo)
{
    if (modo() != MODO_MODIFICAR || mostrando_)
        return true;
    if (!Existe_registro(QStringLiteral("Select 1 From IN_PRODUCTO_SUBCODIGO Where CODIGO_EMPRESA = %1 And CODIGO_PRODUCTO = %2")
                             .arg(Texto_SQL(Empresa()), Texto_SQL(Codigo()))))
        return true;
    const QString pregunta =
        tipo == QLatin1String("T")
            ? QStringLiteral("El producto tiene subcódigos que utilizan como base el tipo de subcódigo actual. DESEA ELIMINAR LOS "
                             "SUBCODIGOS Y DEFINIR UN NUEVO TIPO DE SUBCODIGO?")
            : QStringLiteral("El producto tiene subcódigos que utilizan como base la marca actual. DESEA ELIMINAR LOS SUBCODIGOS Y "
                             "DEFINIR UNA NUEVA MARCA?");
    if (Mensaje_confirmacion(pregunta) != RESPUESTA_SI)
        return false;
    // Deleted at once, before and outside the save.
    return Ejecuta_SQL(QStringLiteral("Delete From IN_PRODUCTO_SUBCODIGO Where CODIGO_EMPRESA = %1 And CODIGO_PRODUCTO = %2")
                           .arg(Texto_SQL(Empresa()), Texto_SQL(Codigo())));
}

void selPRODUCTO::Regla_costo()
{
    auto* costo = control(QStringLiteral("COSTO_ACTIVO"));
    if (!costo)
        return;
    const bool estandar = campos()->valor(QStringLiteral("TIPO_COSTO")) == QLatin1String("S");
    // A user without the cost right types the standard cost of a new product only.
    costo->setEnabled(estandar && (modo() == MODO_AGREGAR || (modo() == MODO_MODIFICAR && conCostos_)));
}

void selPRODUCTO::Regla_compra()
{
    const bool estadistico = campos()->valor(QStringLiteral("SUGERENCIA_COMPRA")) == QLatin1String("E");
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    for (const QString& nombre : {QStringLiteral("TPO_TIEMPO_DISPONIBLE"), QStringLiteral("MIN_TIEMPO_DISPONIBLE"),
                                  QStringLiteral("MAX_TIEMPO_DISPONIBLE")}) {
        QWidget* w = control(nombre);
        if (!w)
            continue;
        if (!estadistico && edita) {
            if (auto* combo = qobject_cast<QComboBox*>(w))
                combo->setCurrentIndex(-1);
            else
                ponTexto(nombre, QString());
        }
        w->setEnabled(estadistico && edita);
    }
}

void selPRODUCTO::Cambia_decimales()
{
    const QString tipo = texto(QStringLiteral("CODIGO_TIPO_PROD")).trimmed();
    decimales_ = tipo.isEmpty() ? 0
                                : Consulta_valor(QStringLiteral("Select DECIMAL_EN_CANTIDAD From IN_TIPO_PRODUCTO Where CODIGO_EMPRESA = %1"
                                                                " And CODIGO_TIPO_PROD = %2")
                                                     .arg(Texto_SQL(Empresa()), Texto_SQL(tipo)),
                                                 true)
                                      .toInt();
    UM_->modelo()->ponDecimalesColumna(4, decimales_);
}

// --- Modes ---------------------------------------------------------------------------------------

void selPRODUCTO::Habilita_propios(int modo)
{
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    Importar_->setEnabled(edita);
    cmdDel_Imagen_->setEnabled(edita);
    CODIGO_PROVEEDOR_->setEnabled(edita && Producto_->currentIndex() == EXISTENCIA);
    cmdNewCol_->setEnabled(edita && Producto_->currentIndex() == EXISTENCIA);
    Regla_costo();
    Regla_compra();
    Cambia_tipo_subcodigo();
    if (SCOD_->columnas() > 0)
        Bloquea_grid(SCOD_, !edita, QString(), QString());
}

void selPRODUCTO::Limpia_propios()
{
    mostrando_ = true;
    Limpia_grid(UM_);
    const LineaUM stock = Unidad_stock(Empresa());
    UM_->ponTexto(1, 1, stock.codigo);
    UM_->ponTexto(2, 1, stock.descripcion);
    UM_->ponTexto(3, 1, stock.corta);
    UM_->ponTexto(4, 1, stock.factor);
    Pon_codigo_celda(UM_, 5, 1, stock.estado);
    Nueva_fila(UM_, false);
    Limpia_grid(ASOCIADO_);
    PRODPROV_->cortaColumnas(1);
    CODIGO_PROVEEDOR_->clear();
    Muestra_existencia(Existencia{"0", "0", "0", "0"});
    PImagen_->clear();
    PImagen_->resize(0, 0);
    Pon_etiqueta_forma(PImagen_, QString());
    Archivo_->clear();
    pendiente_.clear();
    ponTexto(QStringLiteral("COSTO_PROMEDIO"), QStringLiteral("0.0000000000"));
    ponTexto(QStringLiteral("COSTO_ACTIVO"), QStringLiteral("0.0000000000"));
    marcaSubcodigos_ = true;
    mostrando_ = false;
    Producto_->setCurrentIndex(GENERAL);
}

void selPRODUCTO::Refresca_propios()
{
    conCostos_ = Permiso_usuario(QStringLiteral("COS"));
}

// --- Reading -------------------------------------------------------------------------------------

void selPRODUCTO::Muestra_propios()
{
    mostrando_ = true;
    Cabecera_producto c;
    const bool agregando = modo() == MODO_AGREGAR;
    // Costs: read only with the right, and never for a product taken as the model of a new one.
    if (Lee_cabecera(Empresa(), Codigo(), conCostos_ && !agregando, &c) && conCostos_ && !agregando) {
        ponTexto(QStringLiteral("COSTO_PROMEDIO"), c.costoPromedio);
        ponTexto(QStringLiteral("COSTO_ACTIVO"), c.costoActivo);
    } else {
        ponTexto(QStringLiteral("COSTO_PROMEDIO"), conCostos_ ? QStringLiteral("0.0000000000") : QString());
        ponTexto(QStringLiteral("COSTO_ACTIVO"), agregando ? QStringLiteral("0.0000000000") : QString());
    }
    // Rows written by other programs may leave these empty: they read as "N" and 0.
    for (const QString& nombre : {QStringLiteral("EXENTO_IVA"), QStringLiteral("PRODUCTO_COMPUESTO")})
        if (campos()->valor(nombre).isEmpty())
            campos()->ponValor(nombre, QStringLiteral("N"));
    if (campos()->valor(QStringLiteral("DESCUENTO_PRODUCTO")).trimmed().isEmpty())
        campos()->ponValor(QStringLiteral("DESCUENTO_PRODUCTO"), QStringLiteral("0"));
    Cambia_tipo_producto();
    Cambia_tipo_subcodigo();
    Cambia_subfamilia();
    marcaSubcodigos_ = true;
    Define_SCod();
    LeeUM();
    LeeASOCIADOS();
    LeeIMAGEN();
    // A product without a stock row shows zeros, never the previous product's figures.
    Muestra_existencia(agregando ? Existencia{"0", "0", "0", "0"} : Lee_existencia(Empresa(), Codigo(), decimales_));
    LeeProdProv();
    Regla_costo();
    Regla_compra();
    mostrando_ = false;
}

void selPRODUCTO::Muestra_existencia(const Existencia& e)
{
    const QString m = Mascara_existencia(decimales_);
    const QStringList v = {e.disponible, e.reserva, e.transito, e.total};
    for (int i = 0; i < 4; ++i)
        existencias_.at(i)->setText(v.at(i) == QLatin1String("0") ? Formato_numero(v.at(i), m) : v.at(i));
}

void selPRODUCTO::LeeUM()
{
    const bool antes = mostrando_;
    mostrando_ = true;
    Cambia_decimales();
    UM_->ponFilas(0);
    for (const LineaUM& l : Lee_unidades(Empresa(), Codigo())) {
        Nueva_fila(UM_, false);
        const int f = UM_->filas();
        UM_->ponTexto(1, f, l.codigo);
        UM_->ponTexto(2, f, l.descripcion);
        UM_->ponTexto(3, f, l.corta);
        UM_->ponTexto(4, f, l.factor);
        Pon_codigo_celda(UM_, 5, f, l.estado);
        if (!l.uso.trimmed().isEmpty())
            Pon_codigo_celda(UM_, 6, f, l.uso);
    }
    Nueva_fila(UM_, false);
    mostrando_ = antes;
}

void selPRODUCTO::Busca_asociado(int fila)
{
    const QString codigo = Parte_codigo(ASOCIADO_->texto(1, fila)).trimmed();
    const QString descripcion = codigo.isEmpty() ? QString()
                                                 : Consulta_valor(QStringLiteral("Select DESCRIPCION_PRODUCTO From IN_PRODUCTO"
                                                                                 " Where CODIGO_EMPRESA = %1 And CODIGO_PRODUCTO = %2")
                                                                      .arg(Texto_SQL(Empresa()), Texto_SQL(codigo)),
                                                                  true);
    ASOCIADO_->ponTexto(2, fila, descripcion);
    if (descripcion.isEmpty())
        return;
    ASOCIADO_->modelo()->ponElementos(3, fila, Unidades_asociado(Empresa(), codigo));
    // The quantity takes the decimals of the associated product's type.
    ASOCIADO_->modelo()->ponDecimales(4, fila, Decimales_cantidad(Empresa(), codigo));
}

void selPRODUCTO::LeeASOCIADOS()
{
    const bool antes = mostrando_;
    mostrando_ = true;
    ASOCIADO_->ponFilas(0);
    for (const LineaAsociado& l : Lee_asociados(Empresa(), Codigo())) {
        Nueva_fila(ASOCIADO_, false);
        const int f = ASOCIADO_->filas();
        ASOCIADO_->ponTexto(1, f, l.codigo);
        Busca_asociado(f);
        if (!l.um.isEmpty())
            Pon_codigo_celda(ASOCIADO_, 3, f, l.um);
        ASOCIADO_->ponTexto(4, f, l.cantidad);
    }
    Nueva_fila(ASOCIADO_, false);
    mostrando_ = antes;
}

namespace {
// The rows of a supplier column, from row 1: the cell each field takes.
ColumnaGrid Celda_proveedor(int fila, int decimales)
{
    const QString d = QString::number(decimales);
    static const QList<std::pair<QString, QString>> tipos = {
        {"L", ""}, {"N", "10"}, {"N", "10"}, {"T", "30"}, {"T", "30"}, {"C", ""}, {"N", "2"}, {"F", ""}, {"C", ""}, {"K", "0"}};
    const auto& t = tipos.at(fila - 1);
    return Columna_detalle("", "12", t.first, t.second, fila == 2 || fila == 3 ? d : QStringLiteral("0")).grid;
}

const QStringList ETIQUETAS_PROVEEDOR = {"Descripción corta", "Mínimo compra", "Múltiplo pedido", "Código barras",
                                         "Código proveedor", "Tipo tiempo", "Tiempo entrega", "Ultima compra",
                                         "Estado relación", "** Eliminar **"};
} // namespace

void selPRODUCTO::Etiquetas_proveedor()
{
    PRODPROV_->modelo()->ponTitulo(1, QStringLiteral("Proveedores -->"));
    PRODPROV_->ponFilas(ETIQUETAS_PROVEEDOR.size());
    for (int f = 1; f <= ETIQUETAS_PROVEEDOR.size(); ++f)
        PRODPROV_->ponTexto(1, f, ETIQUETAS_PROVEEDOR.at(f - 1));
    PRODPROV_->fijaPrimeraColumna(true);
}

void selPRODUCTO::Columna_proveedor(const QString& codigo, const QString& descripcion)
{
    ModeloGrid* m = PRODPROV_->modelo();
    ModeloGrid::Columna columna = Ajuste_celda(Columna_detalle(codigo, "12", "T", "30").grid);
    PRODPROV_->agregaColumna(columna);
    const int c = PRODPROV_->columnas();
    for (int f = 1; f <= PRODPROV_->filas(); ++f)
        m->ponAjuste(c, f, Ajuste_celda(Celda_proveedor(f, decimales_)));
    m->ponElementos(c, 6, TIEMPOS);
    m->ponElementos(c, 9, RELACIONES);
    m->ponFondo(c, 10, QColor(192, 192, 192));
    PRODPROV_->ponTexto(c, 1, descripcion);
    bool ok = false;
    const double ancho = Lee_config(prodprov_->seccion(), QStringLiteral("Columna%1").arg(c), QStringLiteral("12")).toDouble(&ok);
    PRODPROV_->ponAnchoColumna(c, ok && ancho >= 0 ? ancho : 12);
}

void selPRODUCTO::LeeProdProv()
{
    PRODPROV_->cortaColumnas(1);
    for (const ColumnaProveedor& p : Lee_proveedores(Empresa(), Codigo())) {
        Columna_proveedor(p.codigo, p.descripcion);
        const int c = PRODPROV_->columnas();
        const QStringList valores = {p.minimo, p.multiplo, p.barras, p.codigoProveedor};
        for (int f = 0; f < valores.size(); ++f)
            PRODPROV_->ponTexto(c, f + 2, valores.at(f));
        Pon_codigo_celda(PRODPROV_, c, 6, p.tipoTiempo);
        PRODPROV_->ponTexto(c, 7, p.tiempo);
        PRODPROV_->ponTexto(c, 8, p.fecha);
        Pon_codigo_celda(PRODPROV_, c, 9, p.relacion);
    }
    prodprov_->bloquea(modo());
}

void selPRODUCTO::NuevaCol()
{
    QStringList columnas;
    for (int c = 2; c <= PRODPROV_->columnas(); ++c)
        columnas << PRODPROV_->modelo()->columna(c).definicion.titulo;
    QString descripcion;
    int repetida = -1;
    const QString mensaje = Verifica_proveedor(Empresa(), CODIGO_PROVEEDOR_->text(), columnas, &descripcion, &repetida);
    if (!mensaje.isEmpty()) {
        Mensaje_error(mensaje);
        if (repetida >= 0)
            PRODPROV_->ponCeldaActiva(repetida + 2, 2);
        else
            CODIGO_PROVEEDOR_->setFocus();
        return;
    }
    Columna_proveedor(QString::number(CODIGO_PROVEEDOR_->text().trimmed().toLongLong()), descripcion);
    prodprov_->bloquea(modo());
    PRODPROV_->ponCeldaActiva(PRODPROV_->columnas(), 2);
}

// --- Sub-codes -----------------------------------------------------------------------------------

void selPRODUCTO::Define_SCod()
{
    if (!marcaSubcodigos_)
        return;
    if (texto(QStringLiteral("CODIGO_TIPO_SUBCODIGO")).trimmed().isEmpty()) {
        if (!mostrando_)
            Mensaje_error(QStringLiteral("Para poder utilizar los subcódigos deberá definir primero que tipo de subcódigo utiliza el producto"));
        return;
    }
    construyendo_ = true;
    SCOD_->ponFilas(0);
    SCOD_->modelo()->defineColumnas({});
    if (!Producto_->isTabEnabled(SUBCODIGOS)) {
        construyendo_ = false;
        return;
    }
    QString error;
    niveles_ = Lee_niveles(Empresa(), texto(QStringLiteral("CODIGO_TIPO_SUBCODIGO")).trimmed(),
                           texto(QStringLiteral("CODIGO_MARCA")).trimmed(), &error);
    if (!error.isEmpty() && !mostrando_) {
        Mensaje_error(error);
        Producto_->setCurrentIndex(GENERAL);
    }
    libre_ = Tiene_nivel_libre(niveles_);
    Limpia_columnas_grid();
    if (libre_) {
        RejillaLibre r(niveles_);
        nivelesTipo_ = r.totalNiveles();
        for (const RejillaLibre::Columna& c : r.columnas())
            Define_columna_grid(c.definicion.titulo, QStringLiteral("8.75"), false, c.esLista() ? QStringLiteral("C") : QStringLiteral("T"),
                                false, QStringLiteral("5"), QString(), false, false, QString(), QStringLiteral("1"), false, false,
                                QColor(), false);
        Define_columna_grid(QStringLiteral("Estado"), QStringLiteral("8.6"), false, QStringLiteral("C"), false, QStringLiteral("15"),
                            QString(), false, false, QString(), QString(), false, false, QColor(), false);
        Configura_grid(SCOD_, objectName(), false, false, true, true, false, false, true, 0);
        for (int c = 0; c < r.columnas().size(); ++c) {
            if (!r.columnas().at(c).esLista())
                continue;
            QStringList items;
            for (const ValorNivel& v : r.columnas().at(c).definicion.valores)
                items << v.codigo.trimmed() + QStringLiteral(": ") + v.texto;
            Lista_columna(SCOD_, c + 1, items);
        }
        Lista_columna(SCOD_, int(r.columnas().size()) + 1, ESTADOS_SUBCODIGO);
    } else {
        const QList<NivelSubcodigo> usados = Niveles_valor(niveles_);
        nivelesTipo_ = int(usados.size());
        RejillaValores r(usados);
        const QStringList titulos = r.titulosLlave();
        for (const QString& t : titulos)
            Define_columna_grid(t, QStringLiteral("10"), false, QStringLiteral("L"), false, QStringLiteral("3D"), QString(), false,
                                true, QString(), QString(), false, false, QColor(), false);
        for (const QString& v : r.columnasValor())
            Define_columna_grid(v, QStringLiteral("4.38"), false, QStringLiteral("K"), false, QStringLiteral("1"), QString(), false,
                                false, QStringLiteral("2"), QString(), false, false, QColor(192, 192, 192), false);
        Configura_grid(SCOD_, objectName(), false, false, false, false, usados.size() == 1, false, true, 0);
    }
    Lee_subcodigos_grid();
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    Bloquea_grid(SCOD_, !edita, libre_ ? QString() : QStringLiteral("1,2,3,4,").left(2 * qMax(0, nivelesTipo_ - 1)), QString());
    marcaSubcodigos_ = false;
    construyendo_ = false;
}

void selPRODUCTO::Conecta_subcodigos()
{
    // Emptying a stored sub-code's cell of the value grid deletes it at once, after the question.
    connect(SCOD_, &Grid::cambio, this, [this](int col, int fila) {
        if (!construyendo_ && libre_ && modo() == MODO_MODIFICAR)
            Cambio_libre(col, fila);
        if (construyendo_ || libre_ || modo() != MODO_MODIFICAR || SCOD_->valor(col, fila) != 0)
            return;
        RejillaValores r(Niveles_valor(niveles_));
        const int valor = col - r.columnasLlave() - 1;
        if (valor < 0)
            return;
        for (int f = 0; f < r.filas(); ++f)
            for (int v = 0; v < r.columnasValor().size(); ++v)
                r.ponEstado(v, f, SCOD_->valor(r.columnasLlave() + v + 1, f + 1));
        const Subcodigo s = r.subcodigo(valor, fila - 1);
        if (!Existe_subcodigo(Empresa(), Codigo(), s))
            return;
        const bool borrado =
            Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el subcódigo: ") + Nombre_subcodigo(s.niveles)) == RESPUESTA_SI
            && Ejecuta_SQL(Sentencia_subcodigo(2, Empresa(), Codigo(), s, nivelesTipo_, texto(QStringLiteral("CODIGO_BARRAS")),
                                               campos()->valor(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"))));
        if (!borrado) {
            construyendo_ = true;
            SCOD_->ponTexto(col, fila, QStringLiteral("2"));
            construyendo_ = false;
        }
    });
    // Shift+Del: a line of the free grid takes its stored sub-code with it, after the question.
    connect(SCOD_, &Grid::teclaAbajo, this, [this](int* tecla, Qt::KeyboardModifiers m) {
        if (*tecla != Qt::Key_Delete || (m & ~Qt::KeypadModifier) != Qt::ShiftModifier || modo() == MODO_CONSULTAR
            || modo() == MODO_ELIMINAR)
            return;
        const int fila = SCOD_->filaActiva();
        if (fila < 1 || fila > SCOD_->filas())
            return;
        if (!libre_ && SCOD_->texto(SCOD_->columnaActiva(), fila).isEmpty())
            return;
        if (libre_ && modo() == MODO_MODIFICAR) {
            RejillaLibre r(niveles_);
            r.lineas.clear();
            const int niveles = int(r.columnas().size());
            RejillaLibre::Linea l;
            for (int c = 1; c <= niveles; ++c)
                l.celdas << SCOD_->texto(c, fila);
            l.estado = SCOD_->texto(niveles + 1, fila);
            r.lineas << l;
            const Subcodigo s = r.subcodigo(0);
            if (Existe_subcodigo(Empresa(), Codigo(), s)
                && !(Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el subcódigo: ") + Nombre_subcodigo(s.niveles))
                         == RESPUESTA_SI
                     && Ejecuta_SQL(Sentencia_subcodigo(2, Empresa(), Codigo(), s, nivelesTipo_, texto(QStringLiteral("CODIGO_BARRAS")),
                                                        campos()->valor(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"))))))
                return;
        }
        SCOD_->eliminaFila(fila);
        if (fila - 1 < anteriores_.size())
            anteriores_.removeAt(fila - 1);
        *tecla = 0;
    });
}

void selPRODUCTO::Cambio_libre(int col, int fila)
{
    // A level cell of a stored line changed: the sub-code as it was stored goes first, after the
    // question; otherwise the cell takes its value back.
    RejillaLibre r(niveles_);
    const int niveles = int(r.columnas().size());
    if (col > niveles || fila - 1 >= anteriores_.size())
        return;
    const QString anterior = anteriores_.at(fila - 1).value(col - 1);
    if (anterior.trimmed().isEmpty() || anterior == SCOD_->texto(col, fila))
        return;
    r.lineas.clear();
    RejillaLibre::Linea l;
    for (int c = 1; c <= niveles; ++c)
        l.celdas << anteriores_.at(fila - 1).value(c - 1);
    l.estado = SCOD_->texto(niveles + 1, fila);
    r.lineas << l;
    Subcodigo s = r.subcodigo(0);
    if (s.estado.isEmpty())
        s.estado = QStringLiteral("I");
    bool borrado = !Existe_subcodigo(Empresa(), Codigo(), s);
    if (!borrado)
        borrado = Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el subcódigo: ") + Nombre_subcodigo(s.niveles)) == RESPUESTA_SI
                  && Ejecuta_SQL(Sentencia_subcodigo(2, Empresa(), Codigo(), s, nivelesTipo_, texto(QStringLiteral("CODIGO_BARRAS")),
                                                     campos()->valor(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"))));
    if (borrado) {
        anteriores_[fila - 1][col - 1] = SCOD_->texto(col, fila);
        return;
    }
    construyendo_ = true;
    SCOD_->ponTexto(col, fila, anterior);
    construyendo_ = false;
}

void selPRODUCTO::Lee_subcodigos_grid()
{
    const QList<Subcodigo> guardados = Lee_subcodigos(Empresa(), Codigo());
    if (libre_) {
        RejillaLibre r(niveles_);
        r.lee(guardados);
        SCOD_->ponFilas(int(r.lineas.size()));
        anteriores_.clear();
        for (int f = 0; f < r.lineas.size(); ++f) {
            const RejillaLibre::Linea& l = r.lineas.at(f);
            for (int c = 0; c < l.celdas.size(); ++c) {
                SCOD_->ponTexto(c + 1, f + 1, l.celdas.at(c));
                // A sub-code whose value is no longer offered stands out, and is sent again as it is.
                if (l.retenida)
                    SCOD_->modelo()->ponFondo(c + 1, f + 1, QColor(255, 255, 192));
            }
            SCOD_->ponTexto(int(l.celdas.size()) + 1, f + 1, l.estado);
            anteriores_ << l.celdas;
        }
        return;
    }
    RejillaValores r(Niveles_valor(niveles_));
    r.lee(guardados);
    SCOD_->ponFilas(r.filas());
    for (int f = 0; f < r.filas(); ++f) {
        for (int k = 0; k < r.columnasLlave(); ++k)
            SCOD_->ponTexto(k + 1, f + 1, r.celdaLlave(k, f));
        for (int v = 0; v < r.columnasValor().size(); ++v)
            SCOD_->ponTexto(r.columnasLlave() + v + 1, f + 1, r.estado(v, f) ? QString::number(r.estado(v, f)) : QString());
    }
}

QList<Subcodigo> selPRODUCTO::Subcodigos_grid(QString* error, Celda_error* celda) const
{
    error->clear();
    if (libre_) {
        RejillaLibre r(niveles_);
        r.lineas.clear();
        const int niveles = int(r.columnas().size());
        for (int f = 1; f <= SCOD_->filas(); ++f) {
            RejillaLibre::Linea l;
            for (int c = 1; c <= niveles; ++c)
                l.celdas << SCOD_->texto(c, f);
            l.estado = SCOD_->texto(niveles + 1, f);
            r.lineas << l;
        }
        int fila = -1, columna = -1;
        const QList<Subcodigo> lista = r.subcodigos(error, &fila, &columna);
        if (celda)
            *celda = Celda_error{fila, columna};
        return lista;
    }
    RejillaValores r(Niveles_valor(niveles_));
    for (int f = 0; f < r.filas(); ++f)
        for (int v = 0; v < r.columnasValor().size(); ++v)
            r.ponEstado(v, f, SCOD_->valor(r.columnasLlave() + v + 1, f + 1));
    return r.subcodigos();
}

// --- Picture -------------------------------------------------------------------------------------

void selPRODUCTO::LeeIMAGEN()
{
    if (modo() == MODO_AGREGAR)
        return;   // a product taken as a model lends no picture
    PImagen_->clear();
    Carga_imagen(QStringLiteral("IN_PRODUCTO_IMAGEN"), {{QStringLiteral("CODIGO_EMPRESA"), Empresa()}, {QStringLiteral("CODIGO_PRODUCTO"), Codigo()}},
                 PImagen_);
    pendiente_.clear();
    Ajusta_imagen();
}

void selPRODUCTO::Ajusta_imagen()
{
    frmIMAGEN_->setWidgetResizable(AJUSTAR_->isChecked());
    PImagen_->setScaledContents(AJUSTAR_->isChecked());
    if (!AJUSTAR_->isChecked() && !PImagen_->pixmap().isNull())
        PImagen_->resize(PImagen_->pixmap().size());
}

void selPRODUCTO::Importar()
{
    const QString carpeta = Archivo_->text().isEmpty() ? QString() : QFileInfo(Archivo_->text()).path();
    for (;;) {
        const QString archivo = interaccion().archivoAbrir(this, QStringLiteral("Imagen del producto"), Filtro_imagenes(), carpeta);
        // Closing the dialog without a choice leaves everything as it was.
        if (archivo.trimmed().isEmpty())
            return;
        if (!Imagen_aceptable(archivo)) {
            Mensaje_error(Mensaje_imagen_no_valida());
            continue;
        }
        Archivo_->setText(archivo);
        Archivo_->setToolTip(archivo);
        PImagen_->setPixmap(QPixmap::fromImage(Lee_imagen_archivo(archivo)));
        Ajusta_imagen();
        pendiente_ = archivo;
        return;
    }
}

void selPRODUCTO::Elimina_imagen()
{
    if (Archivo_imagen(PImagen_).isEmpty()) {
        Mensaje_error(QStringLiteral("El producto no posee imagen a eliminar"));
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("La eliminación de la imagen del producto no tiene reversión. Está seguro de eliminarla?"))
        != RESPUESTA_SI)
        return;
    if (!Ejecuta_SQL(QStringLiteral("Delete From IN_PRODUCTO_IMAGEN Where CODIGO_EMPRESA = %1 And CODIGO_PRODUCTO = %2")
                         .arg(Texto_SQL(Empresa()), Texto_SQL(Codigo()))))
        return;
    pendiente_.clear();
    Archivo_->clear();
    Archivo_->setToolTip(QString());
    PImagen_->clear();
    Pon_etiqueta_forma(PImagen_, QString());
    PImagen_->resize(0, 0);
}

// --- Deleting stored lines at once ---------------------------------------------------------------

bool selPRODUCTO::Del_UM()
{
    const int fila = UM_->filaActiva();
    const QString unidad = Parte_codigo(UM_->texto(1, fila)).trimmed();
    const QString condicion = QStringLiteral(" Where CODIGO_EMPRESA = %1 And CODIGO_PRODUCTO = %2 And CODIGO_UM = %3")
                                  .arg(Texto_SQL(Empresa()), Texto_SQL(Codigo()), Texto_SQL(unidad));
    if (unidad.isEmpty() || !Existe_registro(QStringLiteral("Select 1 From IN_PRODUCTO_UM") + condicion))
        return true;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar la unidad de medida: %1?").arg(unidad)) != RESPUESTA_SI)
        return false;
    // Its use row goes with it; the next save writes the use rows again.
    return Ejecuta_SQL(QStringLiteral("Delete From IN_PRODUCTO_UM_FUNCION") + condicion + QStringLiteral(";\rDelete From IN_PRODUCTO_UM")
                       + condicion);
}

bool selPRODUCTO::Del_ASOCIADO()
{
    const int fila = ASOCIADO_->filaActiva();
    const QString codigo = Parte_codigo(ASOCIADO_->texto(1, fila)).trimmed();
    const QString condicion = QStringLiteral(" Where CODIGO_EMPRESA = %1 And CODIGO_PRODUCTO = %2 And PRODUCTO_ASOCIADO = %3")
                                  .arg(Texto_SQL(Empresa()), Texto_SQL(Codigo()), Texto_SQL(codigo));
    if (codigo.isEmpty() || !Existe_registro(QStringLiteral("Select 1 From IN_PRODUCTO_ASOCIADO") + condicion))
        return true;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el producto asociado: %1?").arg(codigo)) != RESPUESTA_SI)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From IN_PRODUCTO_ASOCIADO") + condicion);
}

// --- Save ----------------------------------------------------------------------------------------

Producto_a_guardar selPRODUCTO::Datos() const
{
    Producto_a_guardar p;
    p.empresa = Empresa();
    Cabecera_producto& c = p.cabecera;
    for (const Columna_producto& k : Columnas_producto())
        c.*k.valor = campos()->valor(QLatin1String(k.columna));
    // The state is the template's box.
    c.estado = estado() ? Parte_codigo(estado()->currentText()).trimmed() : QStringLiteral("A");
    QWidget* costo = control(QStringLiteral("COSTO_ACTIVO"));
    p.pasaCosto = Pasa_costo_activo(c.tipoCosto, costo && costo->isEnabled());
    // The grid is written only while it belongs to the product's type and brand.
    p.escribeSubcodigos = Producto_->isTabEnabled(SUBCODIGOS) && !marcaSubcodigos_;
    p.nivelesTipo = nivelesTipo_;
    for (int f = 1; f <= UM_->filas(); ++f)
        p.unidades << LineaUM{UM_->texto(1, f), UM_->texto(2, f), UM_->texto(3, f), UM_->texto(4, f), Codigo_de(UM_, 5, f),
                              UM_->texto(6, f).isEmpty() ? QString() : Codigo_de(UM_, 6, f)};
    for (int f = 1; f <= ASOCIADO_->filas(); ++f)
        p.asociados << LineaAsociado{Parte_codigo(ASOCIADO_->texto(1, f)), Codigo_de(ASOCIADO_, 3, f), ASOCIADO_->texto(4, f)};
    for (int c = 2; c <= PRODPROV_->columnas(); ++c) {
        ColumnaProveedor c2{PRODPROV_->modelo()->columna(c).definicion.titulo, PRODPROV_->texto(c, 1), PRODPROV_->texto(c, 2),
                            PRODPROV_->texto(c, 3), PRODPROV_->texto(c, 4), PRODPROV_->texto(c, 5), Codigo_de(PRODPROV_, c, 6),
                            PRODPROV_->texto(c, 7), PRODPROV_->texto(c, 8), Codigo_de(PRODPROV_, c, 9)};
        c2.eliminar = PRODPROV_->valor(c, 10) == 1;
        p.proveedores << c2;
    }
    p.imagen = pendiente_;
    return p;
}

bool selPRODUCTO::Valida_propios()
{
    guardado_ = Datos();
    if (guardado_.escribeSubcodigos && sesion().modoActual != MODO_ELIMINAR) {
        QString error;
        Celda_error celda;
        guardado_.subcodigos = Subcodigos_grid(&error, &celda);
        if (!error.isEmpty()) {
            Mensaje_error(error);
            Producto_->setCurrentIndex(SUBCODIGOS);
            if (celda.fila >= 0)
                SCOD_->ponCeldaActiva(celda.columna + 1, celda.fila + 1);
            return false;
        }
    }
    Fallo_guardado fallo;
    if (!Valida_producto(guardado_, &fallo)) {
        const QHash<Parte_producto, std::pair<int, Grid*>> destino = {
            {Parte_producto::Subcodigos, {SUBCODIGOS, SCOD_}}, {Parte_producto::Unidades, {UM, UM_}},
            {Parte_producto::Asociados, {ASOCIADOS, ASOCIADO_}}, {Parte_producto::Proveedores, {EXISTENCIA, PRODPROV_}},
            {Parte_producto::Imagen, {IMAGEN, nullptr}}};
        const auto d = destino.value(fallo.parte, {GENERAL, nullptr});
        Producto_->setCurrentIndex(d.first);
        if (d.second && fallo.celda.fila >= 0) {
            const bool proveedores = fallo.parte == Parte_producto::Proveedores;
            d.second->ponCeldaActiva(fallo.celda.columna + (proveedores ? 2 : 1), fallo.celda.fila + (proveedores ? 0 : 1));
        }
        return false;
    }
    // The suggested code is the one saved and shown.
    ponTexto(QStringLiteral("CODIGO_PRODUCTO"), guardado_.cabecera.codigo);
    return true;
}

bool selPRODUCTO::Guarda_registro()
{
    return Elimina_hijos_producto(guardado_) && Guarda_cabecera_producto(guardado_);
}

bool selPRODUCTO::Guarda_propios()
{
    // The pending picture stays pending until the record is shown again after the commit.
    return Graba_hijos_producto(guardado_);
}
