/*
 * Runs the product form: a field table describes the header for the catalogue template, and helper
 * objects attached to the tabs handle sub-codes, units, associated products, stock with suppliers,
 * and the picture. Changes in the classification, cost type and purchase basis come in through one
 * signal and open, close or empty whatever depends on them. Showing a record fills the tabs in a
 * fixed order, since the unit step reads the decimals that later steps use. Saving works from a
 * snapshot: Valida_propios fills guardado_, and the two save steps write only from it, so
 * validation has to run first. Two flags steer the flow: mostrando_ marks values set by the
 * program, and pendiente marks a sub-code grid that must be rebuilt before use.
 */
#include "selPRODUCTO.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <memory>

#include "Filas_SQL.h"
#include "Grid.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pila_valores.h"
#include "Permiso_usuario.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

// The tabs in the order of selPRODUCTO::Pestana.
const QStringList PESTANAS = {QStringLiteral("General"),  QStringLiteral("Clasificación"), QStringLiteral("Subcódigos"),
                              QStringLiteral("  UM  "),   QStringLiteral("Asociados"),     QStringLiteral("Existencia"),
                              QStringLiteral("Imagen")};
// The units grid's columns by name (the code's is its table column).
const QString UM_CODIGO = QStringLiteral("CODIGO_UM");
const QString UM_DESCRIPCION = QStringLiteral("DESCRIPCION");
const QString UM_CORTA = QStringLiteral("CORTA");
const QString UM_FACTOR = QStringLiteral("FACTOR");
const QString UM_ESTADO = QStringLiteral("ESTADO");
const QString UM_USO = QStringLiteral("USO");
// The code stands before the colon and the text after it. Datos cuts the code out again with
// Codigo_de, so an entry without that shape could not be saved as a code.
const QStringList ESTADOS_UM = {QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")};
const QStringList ESTADOS_SUBCODIGO = {QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")};
const QStringList TIEMPOS = {QStringLiteral("D: Días"), QStringLiteral("M: Meses"), QStringLiteral("A: Años")};
const QStringList RELACIONES = {QStringLiteral("0: No vigente"), QStringLiteral("1: Vigente")};

// Gives each unit use as "code: text", the same shape as the fixed lists above, so that the use
// column can be read back with Codigo_de like the state column.
QStringList Usos()
{
    QStringList usos;
    for (const auto& [codigo, texto] : Usos_UM())
        usos << codigo + QStringLiteral(": ") + texto;
    return usos;
}

// The classification's pick lists as the code boxes open them: the family and sub-family list
// sets both boxes.
Listas_producto Listas_guardadas(const Listas_producto& listas, const std::shared_ptr<selPRODUCTO*>& forma)
{
    // Works on a copy, so the caller's functions stay as they were. Without a sub-family list the
    // copy goes back unchanged.
    Listas_producto l = listas;
    if (listas.subfamilia) {
        // Makes one of two variants of the same list; familia tells which box opened it. The
        // functions hold the shared cell and not the window itself, because they are built before
        // the window's base class exists.
        auto par = [forma, lista = listas.subfamilia](bool familia) -> std::function<int()> {
            return [forma, lista, familia] {
                const int r = lista();
                // The flag comes off the stack first. When nothing was chosen no codes are popped,
                // and a single false goes back for the box that opened the list.
                if (!Saca_valor().toBool())
                    return Apila_valor(false), r;
                // The list leaves the family first and the sub-family second, so they come off in
                // reverse: sub-family, then family. Swapping these two lines would put each code
                // in the other's box.
                const QString sub = Saca_valor().toString().trimmed();
                const QString fam = Saca_valor().toString().trimmed();
                // The other box is set here; the box that opened the list takes its own code.
                if (*forma)
                    (*forma)->ponTexto(familia ? QStringLiteral("CODIGO_SUBFAMILIA") : QStringLiteral("CODIGO_FAMILIA"),
                                       familia ? sub : fam);
                // The code goes on before the flag, because the reader takes the flag first.
                // Example: the list leaves F1, S2, true; opened from the family box, S2 is written
                // to the sub-family box here and F1, true is left for the family box.
                Apila_valor(familia ? fam : sub);
                Apila_valor(true);
                return r;
            };
        };
        // Both variants call the function copied from listas, not the one in l, so replacing
        // l.subfamilia does not make it call itself.
        l.subfamilia = par(false);
        l.familia = par(true);
    }
    return l;
}

// Builds the description from which the template makes the header boxes, their lookups and their
// tabs. The wrapped pick lists have to be ready when it is called, as they are copied into the
// fields.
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
    d.llaveExiste = QStringLiteral("El código de producto: %1, YA EXISTE y no podra definir otro producto con el mismo valor.");
    // Each field names its tab by text, so the text is taken from PESTANAS through the enum. A
    // literal typed here could drift from the tab's real name, which for the units even has spaces
    // around it.
    const QString general = PESTANAS.at(selPRODUCTO::GENERAL);
    const QString clasificacion = PESTANAS.at(selPRODUCTO::CLASIFICACION);
    // In the lookups $1 is the typed code and $2 the company; the boxes named in consultaCon
    // follow from $3, which ties the sub-family to its family. The two cost fields are marked as
    // neither read nor saved: Muestra_propios fills them, and Datos works out separately whether
    // the active cost goes into the save.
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
        // The sub-family belongs to the family in its box.
        {.columna = "CODIGO_SUBFAMILIA", .etiqueta = "Sub familia :", .tipo = Campo::Codigo, .largo = 5, .requerido = true,
         .mayusculas = true, .pestana = clasificacion,
         .consulta = "Select DESCRIPCION_SUBFAMILIA From IN_SUBFAMILIA Where CODIGO_SUBFAMILIA = $1 And CODIGO_EMPRESA = $2"
                     " And CODIGO_FAMILIA = $3",
         .lista = listas.subfamilia, .consultaCon = {"CODIGO_FAMILIA"}},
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

// Takes the code out of a "code: text" cell, so "I: Inactiva" gives I. Rows count from 1, as in
// the loop of Datos.
QString Codigo_de(Grid* grid, int col, int fila)
{
    return Parte_codigo(grid->texto(col, fila));
}

} // namespace

// Creates the empty cell that will point to this window and hands it to the private constructor.
// The pick lists need something to capture before the base class is built, when this cannot be
// used yet.
selPRODUCTO::selPRODUCTO(Listas_producto listas, QWidget* padre)
    : selPRODUCTO(std::make_shared<selPRODUCTO*>(nullptr), std::move(listas), padre)
{
}

// The base class is initialised first and takes copies of listas and yo; only then are both moved
// into the members. Moving them any earlier would leave the description with empty lists. The cell
// gets its pointer in the body, once the object exists.
selPRODUCTO::selPRODUCTO(std::shared_ptr<selPRODUCTO*> yo, Listas_producto listas, QWidget* padre)
    : Forma_catalogo(QStringLiteral("selPRODUCTO"), Descripcion_PRODUCTO(Listas_guardadas(listas, yo)), padre),
      listas_(std::move(listas)), yo_(std::move(yo))
{
    *yo_ = this;
    // From here on the enum values serve as tab indexes for setTabEnabled and setCurrentIndex, so
    // a tab added to or moved in PESTANAS needs the same change in Pestana.
    campos()->ponPestanas(PESTANAS);
}

// Empties the shared cell. A pick list function that is still held somewhere, or returns after the
// window has gone, then finds null and leaves the other box alone.
selPRODUCTO::~selPRODUCTO()
{
    *yo_ = nullptr;
}

// Asked again on each call and never kept in a member, so the queries use the company in force at
// that moment.
QString selPRODUCTO::Empresa() const
{
    return servicios().ID_EMPRESA();
}

// Trimmed because it serves as a key in the queries and for the child rows.
QString selPRODUCTO::Codigo() const
{
    return texto(QStringLiteral("CODIGO_PRODUCTO")).trimmed();
}

// --- Layout --------------------------------------------------------------------------------------

void selPRODUCTO::Controles_propios(QGridLayout*)
{
    Producto_ = Forma_catalogo::pestanas();

    // Sub-codes: their grid is built for the product's type and brand (Define_SCod).
    Campos_forma* c = campos();
    subcodigos_ = new Grid_subcodigos(c, PESTANAS.at(SUBCODIGOS), objectName(), this);
    // The helpers receive functions instead of values, since no product is loaded yet when they
    // are built. Each call then sees the company, code and mode of that moment; the associated
    // products share the same three functions.
    subcodigos_->empresa = [this] { return Empresa(); };
    subcodigos_->producto = [this] { return Codigo(); };
    subcodigos_->modo = [this] { return modo(); };
    UM_ = c->agregaGrid(PESTANAS.at(UM), QStringLiteral("UM"));
    asociados_ = new Asociados_producto(c, PESTANAS.at(ASOCIADOS), objectName(), this);
    asociados_->empresa = subcodigos_->empresa;
    asociados_->producto = subcodigos_->producto;
    asociados_->modo = subcodigos_->modo;

    // Stock figures and supplier conditions.
    auto* cifras = new QWidget;
    auto* panel = new QGridLayout(cifras);
    panel->setContentsMargins(0, 0, 0, 0);
    const QStringList rotulos = {QStringLiteral("Disponible ( + ) "), QStringLiteral("Reserva ( + ) "),
                                 QStringLiteral("Tránsito ( + ) "), QStringLiteral("TOTAL ")};
    const QStringList nombres = {QStringLiteral("DISPONIBLE_PRODUCTO"), QStringLiteral("RESERVA_PRODUCTO"),
                                 QStringLiteral("TRANSITO_PRODUCTO"), QStringLiteral("TOTAL")};
    // Grid rows 0 to 2 hold the first three figures. The total, i = 3, goes to row 4, because row
    // 3 is kept for the line of equal signs added after the loop. The order of the labels must
    // match the list of values in Muestra_existencia.
    for (int i = 0; i < 4; ++i) {
        existencias_ << new QLabel(QStringLiteral("0"), cifras);
        existencias_.last()->setObjectName(nombres.at(i));
        existencias_.last()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panel->addWidget(new QLabel(rotulos.at(i), cifras), i == 3 ? 4 : i, 0);
        panel->addWidget(existencias_.last(), i == 3 ? 4 : i, 1);
    }
    panel->addWidget(new QLabel(QString(31, QLatin1Char('=')), cifras), 3, 1);
    c->agrega(PESTANAS.at(EXISTENCIA), cifras, 0);
    proveedores_ = new Proveedores_producto(c, PESTANAS.at(EXISTENCIA), objectName(), this);
    proveedores_->empresa = [this] { return Empresa(); };
    proveedores_->modo = [this] { return modo(); };
    imagen_ = new Imagen_registro(QStringLiteral("IN_PRODUCTO_IMAGEN"), QStringLiteral("producto"), c, PESTANAS.at(IMAGEN), this);
    // Worked out at each call, so the picture follows the code in the box at that moment, also for
    // a new product whose code is still being typed.
    imagen_->llaves = [this] {
        return LlavesImagen{{QStringLiteral("CODIGO_EMPRESA"), Empresa()}, {QStringLiteral("CODIGO_PRODUCTO"), Codigo()}};
    };

    // The grids the template locks by mode; this form reads and writes their rows.
    // A stored line deleted from the grid goes at once, after the question (a unit with its use row).
    ColumnaDetalle unidad = Columna_detalle("Código", "4.75", "T", "5");
    unidad.columna = UM_CODIGO;
    unidad.llave = unidad.codigo = unidad.mayusculas = true;
    Detalle_grid::Descripcion um{.tabla = QStringLiteral("IN_PRODUCTO_UM"), .seccion = QStringLiteral("_UM"),
                                 .columnas = {unidad,
                                              Columna_detalle("Descripción", "20", "T", "80").llamada(UM_DESCRIPCION),
                                              Columna_detalle("Descripción corta", "11.125", "T", "20").llamada(UM_CORTA),
                                              Columna_detalle("Factor conversión", "12.25", "N", "10", "5").llamada(UM_FACTOR),
                                              Columna_detalle("Estado", "8.5", "C", "", "", ESTADOS_UM).llamada(UM_ESTADO),
                                              Columna_detalle("Omisión en función", "12.125", "C", "", "", Usos(), "1").llamada(UM_USO)},
                                 .pregunta = QStringLiteral("Está seguro de eliminar la unidad de medida: %1?"),
                                 .encabezadosFila = false, .guarda = false,
                                 .tambien = {QStringLiteral("IN_PRODUCTO_UM_FUNCION")}};
    um_ = new Detalle_grid(um, UM_, objectName(), this);
    // This loop needs all three owners built, because it asks asociados_ and proveedores_ for
    // their detail grids. The key function is the same for the three, so their rows hang from the
    // same product.
    for (Detalle_grid* d : {um_, asociados_->detalle(), proveedores_->detalle()}) {
        d->encabezado = [this] { return Llave_encabezado(); };
        Agrega_detalle(d);
    }
    um_->define();
    connect(Producto_, &QTabWidget::currentChanged, this, &selPRODUCTO::Pestana_cambiada);
    // Type and brand changes only mark the sub-code grid as pending; the rebuild waits until
    // Define_SCod runs, on opening the tab or showing a record. Nothing here refreshes the
    // quantity decimals after a new product type: that happens when the units tab is opened.
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("CODIGO_TIPO_PROD"))
            Cambia_tipo_producto();
        else if (nombre == QLatin1String("CODIGO_TIPO_SUBCODIGO")) {
            Cambia_tipo_subcodigo();
            subcodigos_->pendiente = true;
        } else if (nombre == QLatin1String("CODIGO_MARCA"))
            subcodigos_->pendiente = true;
        else if (nombre == QLatin1String("TIPO_COSTO"))
            Regla_costo();
        else if (nombre == QLatin1String("SUGERENCIA_COMPRA"))
            Regla_compra();
    });
    // The brand and the sub-code type pass the sub-code guard first.
    campos()->ponGuardia(QStringLiteral("CODIGO_MARCA"), [this] { return Verifica_cambio(QStringLiteral("M")); });
    campos()->ponGuardia(QStringLiteral("CODIGO_TIPO_SUBCODIGO"), [this] { return Verifica_cambio(QStringLiteral("T")); });
    conCostos_ = Permiso_usuario(QStringLiteral("COS"));
    // Closed until Cambia_tipo_subcodigo finds a type of class "CO".
    Producto_->setTabEnabled(SUBCODIGOS, false);
}

// Checks and prepares a tab each time it becomes the current one, whether the user or the program
// selected it.
void selPRODUCTO::Pestana_cambiada(int indice)
{
    // The sub-codes need both a brand and a sub-code type.
    if (indice == SUBCODIGOS && (texto(QStringLiteral("CODIGO_MARCA")).isEmpty()
                                 || texto(QStringLiteral("CODIGO_TIPO_SUBCODIGO")).isEmpty())) {
        // Going back emits the signal again, so this method runs a second time for the tab
        // returned to and does the rest there; hence the return. Example: from UM (3) to
        // SUBCODIGOS (2) without a brand, pestanaAnterior_ is still 3 and the form returns to 3.
        // If the remembered tab is SUBCODIGOS itself, selecting it would change nothing, so
        // GENERAL is used.
        Producto_->setCurrentIndex(pestanaAnterior_ == SUBCODIGOS ? GENERAL : pestanaAnterior_);
        return;
    }
    // Recorded only after the check above, so a refused tab is never remembered as the one to
    // return to.
    pestanaAnterior_ = indice;
    // Suppliers can be edited only while their tab is open in add or modify mode. Habilita_propios
    // applies the same rule when the mode changes and the tab does not, so both places must agree.
    proveedores_->habilita(indice == EXISTENCIA && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR));
    if (nota())
        nota()->setVisible(indice == UM || indice == ASOCIADOS || (indice == SUBCODIGOS && subcodigos_->libre()));
    // When consulting, Muestra_propios has already built the sub-codes and read the decimals.
    // While editing, the codes may have changed since then, so the two steps below repeat that
    // work on opening the tab.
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
    // An empty code leaves the stock tab as it was.
    const QString tipo = texto(QStringLiteral("CODIGO_TIPO_PROD")).trimmed();
    if (tipo.isEmpty())
        return;
    const QString naturaleza = Sentencia_ligada{QStringLiteral("Select TIPO_PRODUCTO From IN_TIPO_PRODUCTO Where CODIGO_EMPRESA = $1"
                                                               " And CODIGO_TIPO_PROD = $2"),
                                                {Val(Empresa()), Val(tipo)}}
                                   .valor_unico();
    // A service keeps no stock and has no suppliers.
    const bool existencia = naturaleza.trimmed() != QLatin1String("S");
    // Any answer but "S", an empty one included, keeps the stock tab and the supplier frame
    // available.
    Producto_->setTabEnabled(EXISTENCIA, existencia);
    proveedores_->marco()->setVisible(existencia);
}

// Sets the sub-code tab and the barcode choice from the class of the sub-code type. It reads
// modo(), so it has to run after a mode change as well as after a new type; Habilita_propios sees
// to that.
void selPRODUCTO::Cambia_tipo_subcodigo()
{
    const QString tipo = texto(QStringLiteral("CODIGO_TIPO_SUBCODIGO")).trimmed();
    // Null if the control is missing or is not a combo box, which is why each use below is
    // guarded.
    auto* barras = qobject_cast<QComboBox*>(control(QStringLiteral("CODIGO_BARRAS_SUBCODIGO")));
    if (tipo.isEmpty()) {
        Producto_->setTabEnabled(SUBCODIGOS, false);
        if (barras) {
            // Index 0 is "N: No crea": without a type there are no sub-codes to create barcodes
            // for.
            barras->setCurrentIndex(0);
            barras->setEnabled(false);
        }
        return;
    }
    const QString clase = Sentencia_ligada{QStringLiteral("Select TIPO_SUBCODIGO From IN_TIPO_SUBCODIGO Where CODIGO_EMPRESA = $1"
                                                          " And CODIGO_TIPO_SUBCODIGO = $2"),
                                           {Val(Empresa()), Val(tipo)}}
                              .valor_unico()
                              .trimmed();
    if (clase.isEmpty())
        return;   // no such type: the tab and the barcode choice keep their state
    const bool compuesto = clase == QLatin1String("CO");
    // Only "CO" opens the tab. Any other class closes it and puts the barcode choice back to "N:
    // No crea", while for "CO" the stored or chosen value is kept.
    Producto_->setTabEnabled(SUBCODIGOS, compuesto);
    if (barras) {
        if (!compuesto)
            barras->setCurrentIndex(0);
        barras->setEnabled(compuesto && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR));
    }
}

// Answers whether the brand or sub-code type may change. It is true without a question when the
// form is not modifying, when a record is being shown, or when the product has no stored
// sub-codes; otherwise it depends on the user's yes and on the deletion succeeding. The argument
// only selects the wording: "T" for the type, anything else for the brand.
bool selPRODUCTO::Verifica_cambio(const QString& tipo)
{
    // Tested before the query: a new product has no sub-codes of its own to lose, and values
    // filled in from a record are not a change made by the user.
    if (modo() != MODO_MODIFICAR || mostrando_)
        return true;
    if (!Sentencia_ligada{QStringLiteral("Select 1 From IN_PRODUCTO_SUBCODIGO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
                          {Val(Empresa()), Val(Codigo())}}.existe())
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
    return Sentencia_ligada{QStringLiteral("Delete From IN_PRODUCTO_SUBCODIGO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
                            {Texto_valor(Empresa(), Apostrofes::Reemplaza), Texto_valor(Codigo(), Apostrofes::Reemplaza)}}
        .ejecuta();
}

// Opens the active cost box from three things: cost type "S", the mode and the cost right. For
// example, with type "S" and no right the box is open when adding and closed when modifying. Its
// state also counts in the save, since Datos passes it to Pasa_costo_activo, so this must run
// after any of the three changes.
void selPRODUCTO::Regla_costo()
{
    auto* costo = control(QStringLiteral("COSTO_ACTIVO"));
    if (!costo)
        return;
    const bool estandar = campos()->valor(QStringLiteral("TIPO_COSTO")) == QLatin1String("S");
    // A user without the cost right types the standard cost of a new product only.
    costo->setEnabled(estandar && (modo() == MODO_AGREGAR || (modo() == MODO_MODIFICAR && conCostos_)));
}

// The time unit, minimum and maximum apply only to the statistical basis "E"; with any other
// basis, or none, they are closed.
void selPRODUCTO::Regla_compra()
{
    const bool estadistico = campos()->valor(QStringLiteral("SUGERENCIA_COMPRA")) == QLatin1String("E");
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    for (const QString& nombre : {QStringLiteral("TPO_TIEMPO_DISPONIBLE"), QStringLiteral("MIN_TIEMPO_DISPONIBLE"),
                                  QStringLiteral("MAX_TIEMPO_DISPONIBLE")}) {
        QWidget* w = control(nombre);
        if (!w)
            continue;
        // Emptied only while adding or modifying, so consulting a record still shows its stored
        // values in closed boxes. Going back to "E" opens the boxes again but does not bring the
        // emptied values back.
        if (!estadistico && edita) {
            // Index -1 leaves the combo with nothing selected; the two number boxes are emptied
            // through their text.
            if (auto* combo = qobject_cast<QComboBox*>(w))
                combo->setCurrentIndex(-1);
            else
                ponTexto(nombre, QString());
        }
        w->setEnabled(estadistico && edita);
    }
}

// Reads how many decimals quantities take for the product's type and applies them to the factor
// column. No type, no row or a text that is not a number all give 0. The result stays in
// decimales_ for the stock figures and the suppliers.
void selPRODUCTO::Cambia_decimales()
{
    const QString tipo = texto(QStringLiteral("CODIGO_TIPO_PROD")).trimmed();
    decimales_ = tipo.isEmpty() ? 0
                                : Sentencia_ligada{QStringLiteral("Select DECIMAL_EN_CANTIDAD From IN_TIPO_PRODUCTO"
                                                                  " Where CODIGO_EMPRESA = $1 And CODIGO_TIPO_PROD = $2"),
                                                   {Val(Empresa()), Val(tipo)}}
                                      .valor_unico()
                                      .toInt();
    UM_->modelo()->ponDecimalesColumna(um_->columna(UM_FACTOR), decimales_);
}

// --- Modes ---------------------------------------------------------------------------------------

void selPRODUCTO::Habilita_propios(int modo)
{
    // The argument hides the method modo() here, but the three rules called below ask modo()
    // themselves. The form's own mode must therefore already be the new one when this runs.
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    imagen_->habilita(edita);
    proveedores_->habilita(edita && Producto_->currentIndex() == EXISTENCIA);
    Regla_costo();
    Regla_compra();
    Cambia_tipo_subcodigo();
    subcodigos_->bloquea(edita);
}

void selPRODUCTO::Limpia_propios()
{
    // Marks the clearing as the program's work, so that Verifica_cambio asks nothing meanwhile.
    mostrando_ = true;
    Limpia_grid(UM_);
    // A new product starts with the company's stock unit in row 1, followed by an empty row for
    // the next unit.
    const LineaUM stock = Unidad_stock(Empresa());
    um_->ponTexto(UM_CODIGO, 1, stock.codigo);
    um_->ponTexto(UM_DESCRIPCION, 1, stock.descripcion);
    um_->ponTexto(UM_CORTA, 1, stock.corta);
    um_->ponTexto(UM_FACTOR, 1, stock.factor);
    Pon_codigo_celda(UM_, um_->columna(UM_ESTADO), 1, stock.estado);
    Nueva_fila(UM_, false);
    Limpia_grid(asociados_->grid());
    proveedores_->limpia();
    Muestra_existencia(Existencia{"0", "0", "0", "0"});
    imagen_->limpia();
    ponTexto(QStringLiteral("COSTO_PROMEDIO"), QStringLiteral("0.0000000000"));
    ponTexto(QStringLiteral("COSTO_ACTIVO"), QStringLiteral("0.0000000000"));
    // The sub-code grid may still hold the previous product's lines. Pending forces a rebuild
    // before use and keeps Datos from marking them for writing.
    subcodigos_->pendiente = true;
    mostrando_ = false;
    Producto_->setCurrentIndex(GENERAL);
}

// Renews the copy of the right taken in Controles_propios. The boxes follow only when Regla_costo
// or Muestra_propios next runs.
void selPRODUCTO::Refresca_propios()
{
    conCostos_ = Permiso_usuario(QStringLiteral("COS"));
}

// --- Reading -------------------------------------------------------------------------------------

void selPRODUCTO::Muestra_propios()
{
    // Raised for the whole fill: it keeps the brand and type guard quiet, and stops Define_SCod
    // from showing its message about a missing type.
    mostrando_ = true;
    Cabecera_producto c;
    // A record shown in add mode is only a model for the new product, so its costs, stock and
    // picture are left behind.
    const bool agregando = modo() == MODO_AGREGAR;
    // Costs: read only with the right, and never for a product taken as the model of a new one.
    if (Lee_cabecera(Empresa(), Codigo(), conCostos_ && !agregando, &c) && conCostos_ && !agregando) {
        ponTexto(QStringLiteral("COSTO_PROMEDIO"), c.costoPromedio);
        ponTexto(QStringLiteral("COSTO_ACTIVO"), c.costoActivo);
    } else {
        // Blank means not shown, zeros mean a starting value. Consulting without the right leaves
        // both boxes blank; adding from a model without the right gives a blank average and an
        // active cost of zero, because the user may type the latter.
        ponTexto(QStringLiteral("COSTO_PROMEDIO"), conCostos_ ? QStringLiteral("0.0000000000") : QString());
        ponTexto(QStringLiteral("COSTO_ACTIVO"), agregando ? QStringLiteral("0.0000000000") : QString());
    }
    // Rows written by other programs may leave these empty: they read as "N" and 0.
    for (const QString& nombre : {QStringLiteral("EXENTO_IVA"), QStringLiteral("PRODUCTO_COMPUESTO")})
        if (campos()->valor(nombre).isEmpty())
            campos()->ponValor(nombre, QStringLiteral("N"));
    if (campos()->valor(QStringLiteral("DESCUENTO_PRODUCTO")).trimmed().isEmpty())
        campos()->ponValor(QStringLiteral("DESCUENTO_PRODUCTO"), QStringLiteral("0"));
    // The tabs are settled before Define_SCod, which passes on whether the sub-code tab is
    // enabled.
    Cambia_tipo_producto();
    Cambia_tipo_subcodigo();
    // Without this, Define_SCod would return at once whenever the grid was up to date for the
    // previous product.
    subcodigos_->pendiente = true;
    Define_SCod();
    // Also sets decimales_ through Cambia_decimales. The stock figures and the suppliers below use
    // that number, so reading them earlier would apply the previous product's decimals.
    LeeUM();
    asociados_->lee();
    // A product taken as a model lends no picture.
    if (!agregando)
        imagen_->lee();
    // A product without a stock row shows zeros, never the previous product's figures.
    Muestra_existencia(agregando ? Existencia{"0", "0", "0", "0"} : Lee_existencia(Empresa(), Codigo(), decimales_));
    proveedores_->decimales = decimales_;
    proveedores_->lee(Codigo());
    // These come last because they depend on the values just filled in. In add mode Regla_compra
    // also empties the times copied from a model whose basis is not "E".
    Regla_costo();
    Regla_compra();
    mostrando_ = false;
}

void selPRODUCTO::Muestra_existencia(const Existencia& e)
{
    const QString m = Mascara_existencia(decimales_);
    const QStringList v = {e.disponible, e.reserva, e.transito, e.total};
    // Only the exact text "0" gets the mask here. Other figures are shown as received, since
    // Lee_existencia was already given the decimals.
    for (int i = 0; i < 4; ++i)
        existencias_.at(i)->setText(v.at(i) == QLatin1String("0") ? Formato_numero(v.at(i), m) : v.at(i));
}

// Reloads the units of the product in the code box, dropping whatever the grid holds, unsaved rows
// included.
void selPRODUCTO::LeeUM()
{
    // The previous value is restored at the end instead of a plain false: inside Muestra_propios
    // the flag must stay raised after this returns.
    const bool antes = mostrando_;
    mostrando_ = true;
    Cambia_decimales();
    UM_->ponFilas(0);
    for (const LineaUM& l : Lee_unidades(Empresa(), Codigo())) {
        Nueva_fila(UM_, false);
        // Read after Nueva_fila, so f is the row just added; rows count from 1.
        const int f = UM_->filas();
        um_->ponTexto(UM_CODIGO, f, l.codigo);
        um_->ponTexto(UM_DESCRIPCION, f, l.descripcion);
        um_->ponTexto(UM_CORTA, f, l.corta);
        um_->ponTexto(UM_FACTOR, f, l.factor);
        Pon_codigo_celda(UM_, um_->columna(UM_ESTADO), f, l.estado);
        // A unit without a use keeps an empty cell, which Datos turns back into an empty code.
        if (!l.uso.trimmed().isEmpty())
            Pon_codigo_celda(UM_, um_->columna(UM_USO), f, l.uso);
    }
    // Leaves an empty row at the end for typing another unit.
    Nueva_fila(UM_, false);
    mostrando_ = antes;
}

// --- Sub-codes -----------------------------------------------------------------------------------

void selPRODUCTO::Define_SCod()
{
    // Nothing to do while the grid still belongs to the current type and brand.
    if (!subcodigos_->pendiente)
        return;
    // Without a type the grid stays pending, so the next call tries again. The message appears
    // only when the user caused the call, not while a record is being shown.
    if (texto(QStringLiteral("CODIGO_TIPO_SUBCODIGO")).trimmed().isEmpty()) {
        if (!mostrando_)
            Mensaje_error(QStringLiteral("Para poder utilizar los subcódigos deberá definir primero que tipo de subcódigo utiliza el producto"));
        return;
    }
    // The second argument is true when the user is acting and false while a record is being filled
    // in. If the grid cannot be defined, the form goes back to the first tab.
    if (!subcodigos_->define(Producto_->isTabEnabled(SUBCODIGOS), !mostrando_))
        Producto_->setCurrentIndex(GENERAL);
}

// --- Save ----------------------------------------------------------------------------------------

Producto_a_guardar selPRODUCTO::Datos() const
{
    // Collects the whole form into one structure without changing it. The sub-code lines are
    // missing on purpose: reading them can fail with a message, and Valida_propios adds them.
    Producto_a_guardar p;
    p.modo = modo();
    p.empresa = Empresa();
    Cabecera_producto& c = p.cabecera;
    // Each entry pairs a column name with a pointer to a member of Cabecera_producto, so a column
    // added to that table is copied without touching this loop.
    for (const Columna_producto& k : Columnas_producto())
        c.*k.valor = campos()->valor(QLatin1String(k.columna));
    // The state is the template's box.
    c.estado = estado() ? Parte_codigo(estado()->currentText()).trimmed() : QStringLiteral("A");
    QWidget* costo = control(QStringLiteral("COSTO_ACTIVO"));
    // A missing or closed cost box counts as not editable, so the rule of Regla_costo carries over
    // into the save.
    p.pasaCosto = Pasa_costo_activo(c.tipoCosto, costo && costo->isEnabled());
    // The grid is written only while it belongs to the product's type and brand.
    p.escribeSubcodigos = Producto_->isTabEnabled(SUBCODIGOS) && !subcodigos_->pendiente;
    p.nivelesTipo = subcodigos_->niveles();
    // Takes all rows, the empty one at the end included; none is filtered out here.
    for (int f = 1; f <= UM_->filas(); ++f)
        p.unidades << LineaUM{um_->texto(UM_CODIGO, f), um_->texto(UM_DESCRIPCION, f), um_->texto(UM_CORTA, f),
                              um_->texto(UM_FACTOR, f), Codigo_de(UM_, um_->columna(UM_ESTADO), f),
                              um_->texto(UM_USO, f).isEmpty() ? QString() : Codigo_de(UM_, um_->columna(UM_USO), f)};
    p.asociados = asociados_->lineas();
    p.proveedores = proveedores_->columnas();
    p.imagen = imagen_->pendiente();
    return p;
}

// Takes the snapshot that the save will write, completes it with the sub-codes and has it checked.
// On a failure it opens the tab concerned, puts the cursor on the faulty cell when there is one,
// and stops the save by returning false.
bool selPRODUCTO::Valida_propios()
{
    guardado_ = Datos();
    // Sub-code lines are read only if the grid is to be written, and a deletion does not need
    // them.
    if (guardado_.escribeSubcodigos && guardado_.modo != MODO_ELIMINAR) {
        QString error;
        Celda_error celda;
        guardado_.subcodigos = subcodigos_->subcodigos(&error, &celda);
        if (!error.isEmpty()) {
            Mensaje_error(error);
            Producto_->setCurrentIndex(SUBCODIGOS);
            // A negative row means the error has no cell. The error counts from 0 and the grid
            // from 1, hence the two additions.
            if (celda.fila >= 0)
                subcodigos_->grid()->ponCeldaActiva(celda.columna + 1, celda.fila + 1);
            return false;
        }
    }
    Fallo_guardado fallo;
    if (!Valida_producto(guardado_, &fallo)) {
        const QHash<Parte_producto, std::pair<int, Grid*>> destino = {
            {Parte_producto::Subcodigos, {SUBCODIGOS, subcodigos_->grid()}}, {Parte_producto::Unidades, {UM, UM_}},
            {Parte_producto::Asociados, {ASOCIADOS, asociados_->grid()}}, {Parte_producto::Proveedores, {EXISTENCIA, proveedores_->grid()}},
            {Parte_producto::Imagen, {IMAGEN, nullptr}}};
        // A part not listed above leads to the first tab with no grid. The picture has a tab but
        // no cell to point at.
        const auto d = destino.value(fallo.parte, {GENERAL, nullptr});
        Producto_->setCurrentIndex(d.first);
        if (d.second && fallo.celda.fila >= 0) {
            const bool proveedores = fallo.parte == Parte_producto::Proveedores;
            // The supplier grid holds one supplier per column, so its offsets differ. A failure at
            // column 0, row 3 goes to column 1, row 4 in the other grids, but to column 2, row 3
            // in this one.
            d.second->ponCeldaActiva(fallo.celda.columna + (proveedores ? 2 : 1), fallo.celda.fila + (proveedores ? 0 : 1));
        }
        return false;
    }
    // The suggested code is the one saved and shown.
    ponTexto(QStringLiteral("CODIGO_PRODUCTO"), guardado_.cabecera.codigo);
    return true;
}

// The child rows go first and the header is written only if that succeeded. Both work on guardado_
// as validation left it, not on the boxes.
bool selPRODUCTO::Guarda_registro()
{
    return Elimina_hijos_producto(guardado_) && Guarda_cabecera_producto(guardado_);
}

// Writes the child rows from the same snapshot as the header, so the two cannot differ even if a
// box changes in between.
bool selPRODUCTO::Guarda_propios()
{
    // The pending picture stays pending until the record is shown again after the commit.
    return Graba_hijos_producto(guardado_);
}
