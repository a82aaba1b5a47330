#include "selINGRESO.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Ayudas_forma.h"
#include "Cantidad_etiquetas.h"
#include "Datos_bodega.h"
#include "Caja_codigo.h"
#include "Etiquetas_ingreso.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Impresion_ingreso.h"
#include "Interaccion.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Servicios.h"
#include "Sesion.h"
#include "lisPROVEEDOR.h"

namespace {

const QString TEXTO_BOTON = QStringLiteral("Etiq.");

Forma_documento::Descripcion Descripcion_ingreso()
{
    using C = Forma_documento::Columna;
    return {.titulo = QStringLiteral("Ingresos de mercadería con costo"),
            .tabla = QStringLiteral("IN_INGRESO_ENC"),
            .columnaNumero = QStringLiteral("NUMERO_INGRESO"),
            .columnaFecha = QStringLiteral("FECHA_INGRESO"),
            .columnaEstado = QStringLiteral("ESTADO_INGRESO"),
            .conSucursal = true,
            .selectores = {{"TIPO", "Tipo ingreso ", "CODIGO_TIPO_INGRESO",
                            "Select CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO From IN_TIPO_INGRESO"
                            " Where CODIGO_EMPRESA = $1 And ESTADO_TIPO_INGRESO = 'A'",
                            "Tipo"}},
            .campos = {{.columna = "CODIGO_PROVEEDOR", .etiqueta = "Proveedor :", .tipo = Campo_forma::Codigo, .largo = 10,
                        .requerido = true, .descripcion = "desPROVEEDOR",
                        .consulta = "Select DESCRIPCION_PROVEEDOR From GN_PROVEEDOR Where CODIGO_PROVEEDOR = $1"
                                    " And CODIGO_EMPRESA = $2",
                        .soloDigitos = true, .lista = [] { return Lista_seleccion::muestra<lisPROVEEDOR>(); },
                        .listaEtiqueta = false}},
            .etiquetaProducto = QStringLiteral("Producto a incluir en ingreso :"),
            .etiquetaUnidad = QStringLiteral("UM :"),
            .documento = QStringLiteral("ingreso"),
            .clase = QStringLiteral("IC"),
            .documentoAutorizado = QStringLiteral("movimiento"),
            .imagenAutorizar = QStringLiteral("CUSTOM2"),
            .columnas = {.producto = selINGRESO::PRODUCTO_, .descripcion = selINGRESO::DESCRIPCION,
                         .unidad = selINGRESO::UM_, .cantidad = selINGRESO::INGRESO,
                         .ubicacion = selINGRESO::UBICACION_, .bodega = selINGRESO::BODEGA_, .graba = selINGRESO::GRABA},
            .bloqueadas = QStringLiteral("1,2,3,7,8,9,"),
            .botones = {{QStringLiteral("Distri&buir"), QStringLiteral("Distribuir"), QStringLiteral("CUSTOM15")}},
            .vistaNumero = QStringLiteral("in_siguiente_ing"),
            .numeracion = QStringLiteral("in_correlativo_ing"),
            .lineas = {C{.titulo = "Producto", .ancho = "8.25", .largo = "30", .lectura = "M.CODIGO_PRODUCTO"},
                       C{.titulo = "Descripción", .ancho = "22.25", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                       C{.titulo = "UM", .ancho = "3", .largo = "5", .lectura = "M.CODIGO_UM"},
                       C{.titulo = "Ingreso", .ancho = "6.5", .tipo = "N", .decimales = "5", .bloqueada = false,
                         .lectura = "M.CANTIDAD_PRODUCTO_UM", .decimalesProducto = true},
                       C{.titulo = "Bonif.", .ancho = "6.5", .tipo = "N", .decimales = "5", .bloqueada = false,
                         .lectura = "M.CANTIDAD_BONIFICADA_UM", .decimalesProducto = true},
                       C{.titulo = "Costo en UM", .ancho = "15", .tipo = "N", .largo = "20", .decimales = "10", .bloqueada = false,
                         .lectura = "C.COSTO_UNITARIO_COMPRA"},
                       C{.titulo = "Total línea", .ancho = "15", .tipo = "N", .largo = "20", .decimales = "10",
                         .lectura = "C.TOTAL_LINEA_COMPRA"},
                       C{.titulo = "Bodega", .ancho = "6.625", .largo = "5", .lectura = "M.CODIGO_BODEGA"},
                       C{.titulo = "Ubicación", .ancho = "7.5", .lectura = "M.CODIGO_UBICA"},
                       C{.titulo = " ", .ancho = "2.75", .tipo = "B", .largo = "0", .bloqueada = false, .texto = TEXTO_BOTON},
                       C{.titulo = "Cant. Impresión", .ancho = "10", .tipo = "N", .decimales = "5", .bloqueada = false,
                         .decimalesProducto = true},
                       C{.titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
            .tablaLineas = QStringLiteral("IN_INGRESO_DET"),
            // The costs through their masked view only: Null without the right.
            .lecturaLineas = QStringLiteral(
                "IN_INGRESO_DET M Left Join IN_INGRESO_DET_COSTO C Using (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO,"
                " NUMERO_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM) Join IN_PRODUCTO P Using (CODIGO_EMPRESA,"
                " CODIGO_PRODUCTO) Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                " And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"),
            .decimalesLineas = QStringLiteral("T.DECIMAL_EN_CANTIDAD"),
            .ordenLineas = QStringLiteral("M.CODIGO_BODEGA, M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM"),
            .procedimientoLinea = QStringLiteral("abc_in_ingreso_det"),
            .argumentosLinea = {selINGRESO::BODEGA_, selINGRESO::UBICACION_, selINGRESO::PRODUCTO_, selINGRESO::UM_,
                                selINGRESO::INGRESO, selINGRESO::BONIF, selINGRESO::COSTO_UM},
            .llaveLinea = {{"CODIGO_BODEGA", selINGRESO::BODEGA_}, {"CODIGO_UBICA", selINGRESO::UBICACION_},
                           {"CODIGO_PRODUCTO", selINGRESO::PRODUCTO_}, {"CODIGO_UM", selINGRESO::UM_}},
            .autoriza = QStringLiteral("in_autoriza_ingreso")};
}

QString Empresa()
{
    return servicios().ID_EMPRESA();
}

QString Sucursal()
{
    return servicios().ID_SUCURSAL();
}

QLabel* Etiqueta(const QString& texto, const QString& nombre)
{
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    return l;
}

} // namespace

selINGRESO::selINGRESO(QWidget* padre)
    : Forma_documento(QStringLiteral("selINGRESO"), Descripcion_ingreso(), padre)
{
}

QString selINGRESO::codigoTipo() const
{
    return Codigo(tipo());
}

void selINGRESO::Al_cargar()
{
    Forma_documento::Al_cargar();
    Disponible(boton(QStringLiteral("Distribuir")), QStringLiteral("tmpDIVISION_IC"));
    connect(grid(), &Grid::botonPresionado, this, [this](int, int fila) { Imprime_linea(fila); });
    // Every move into a count cell, also the first click into a grid that has no active cell yet.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& actual) {
        if (actual.isValid() && actual.column() + 1 == CANT_IMPRESION)
            Cuenta_linea(actual.row() + 1);
    });
}

// --- Controls ---------------------------------------------------------------------------------------

void selINGRESO::Controles_linea(QGridLayout* capa, int& fila, bool antes)
{
    if (antes) {
        BODEGA = new QComboBox;
        BODEGA->setObjectName(QStringLiteral("BODEGA"));
        capa->addWidget(Etiqueta(QStringLiteral("Bodega :"), QStringLiteral("lblBODEGA")), fila, 0);
        capa->addWidget(BODEGA, fila++, 1, 1, 3);
        // The line's warehouse gives the locations; the list of incomes does not depend on it.
        connect(BODEGA, &QComboBox::currentIndexChanged, this, [this] { Llena_ubicaciones(Codigo(BODEGA)); });
        return;
    }
    BONO = new QLineEdit;
    BONO->setObjectName(QStringLiteral("BONO"));
    BONO->setMaxLength(16);
    BONO->setAlignment(Qt::AlignRight);
    capa->addWidget(Etiqueta(QStringLiteral("Bonif :"), QStringLiteral("lblBONO")), fila, 0);
    capa->addWidget(BONO, fila, 2);
    COSTO = new QLineEdit;
    COSTO->setObjectName(QStringLiteral("COSTO"));
    COSTO->setMaxLength(21);
    COSTO->setAlignment(Qt::AlignRight);
    // Room for a usual cost with its ten decimals ("87.5000000000") when the window is narrow.
    COSTO->setMinimumWidth(COSTO->fontMetrics().horizontalAdvance(QString(13, QLatin1Char('0'))) + 8);
    lblCOSTO = Etiqueta(QStringLiteral("Costo en UM :"), QStringLiteral("lblCOSTO"));
    cmdPrt = new QPushButton(TEXTO_BOTON);
    cmdPrt->setObjectName(QStringLiteral("cmdPrt"));
    cmdPrt->setToolTip(QStringLiteral("Imprime las etiquetas del producto"));
    // Its caption's width, not the style's wider minimum: the line's boxes fit a small screen.
    cmdPrt->setMinimumWidth(cmdPrt->fontMetrics().horizontalAdvance(TEXTO_BOTON) + 16);
    // The cost and the label button share the bonus's row: the grid below keeps the room.
    auto* costo = new QHBoxLayout;
    costo->addWidget(lblCOSTO);
    costo->addWidget(COSTO);
    costo->addWidget(cmdPrt);
    costo->addStretch(1);
    capa->addLayout(costo, fila++, 3);
    Caja_selecciona(BONO);
    Caja_selecciona(COSTO);
    connect(BONO, &QLineEdit::editingFinished, this, [this] { Redondea_texto(BONO, Decimales_actuales(), true); });
    connect(COSTO, &QLineEdit::editingFinished, this, [this] { Redondea_texto(COSTO, 10, true); });
    connect(cmdPrt, &QPushButton::clicked, this, &selINGRESO::cmdPrt_Click);
}

int selINGRESO::Columnas_propias_lista()
{
    Agrega_columna(QStringLiteral("CODIGO_PROVEEDOR"), QStringLiteral("Proveedor"), 1050, 1, QStringLiteral("N"), 10, 0);
    return 1;
}

void selINGRESO::Define_propios()
{
    Llena_combo(BODEGA, Sql_bodegas_sucursal(Empresa(), Sucursal()), Configuracion(QStringLiteral("Bodega"), QString()));
    Llena_ubicaciones(Codigo(BODEGA));
    Forma_documento::Define_propios();
}

void selINGRESO::Descarga_propia()
{
    Guarda_configuracion(QStringLiteral("Bodega"), Codigo(BODEGA));
    Forma_documento::Descarga_propia();
}

// --- The grid ---------------------------------------------------------------------------------------

void selINGRESO::Define_Grid()
{
    conCosto_ = Permiso_usuario(QStringLiteral("COS"));
    lblCOSTO->setVisible(conCosto_);
    COSTO->setVisible(conCosto_);
    Forma_documento::Define_Grid();
    // Widths saved while the costs were hidden.
    if (conCosto_ && grid()->anchoColumna(COSTO_UM) <= 0) {
        grid()->ponAnchoColumna(COSTO_UM, 15);
        grid()->ponAnchoColumna(TOTAL, 15);
    }
}

void selINGRESO::Ajusta_columnas(QList<Forma_documento::Columna>& columnas)
{
    // Without the right the costs are neither shown nor read, and a line goes without one (Null):
    // the database keeps the stored cost.
    for (int c : {COSTO_UM, TOTAL}) {
        columnas[c - 1].oculta = !conCosto_;
        if (!conCosto_)
            columnas[c - 1].lectura = QStringLiteral("Null");
    }
}

void selINGRESO::Linea_nueva(int fila, int)
{
    Grid* g = grid();
    g->ponTexto(BONIF, fila, ::Linea_Grid::Numero(BONO->text()));
    // Without the right the cost stays unknown here: the line goes with none.
    g->ponTexto(COSTO_UM, fila, conCosto_ ? ::Linea_Grid::Numero(COSTO->text()) : QString());
    g->ponTexto(TOTAL, fila, conCosto_ ? QStringLiteral("0") : QString());
}

void selINGRESO::Bloquea_propios(int)
{
    // The label buttons work in every mode.
    ModeloGrid* m = grid()->modelo();
    if (m->columnas() < IMPRIME)
        return;
    m->columna(IMPRIME).bloqueada = false;
    for (int f = 1; f <= m->filas(); ++f)
        m->ponBloqueo(IMPRIME, f, false);
}

// --- The save -----------------------------------------------------------------------------------------

void selINGRESO::Formato_ING(const QString& destino)
{
    ::Formato_ING({Empresa(), Sucursal(), codigoTipo(), numeroDocumento()}, destino, conCosto_);
}

void selINGRESO::Imprime_documento(const QString& destino)
{
    Formato_ING(destino);
}

// --- Entry ----------------------------------------------------------------------------------------------

QString selINGRESO::Uso_producto() const
{
    return QStringLiteral("INVC");
}

bool selINGRESO::Valida_bodega()
{
    return !Valida_requerido(BODEGA);
}

bool selINGRESO::Valida_linea()
{
    if (BONO->text().trimmed().isEmpty()) {
        BONO->setText(QStringLiteral("0"));
        Redondea_texto(BONO, Decimales_actuales(), true);
    }
    return !conCosto_ || !Valida_requerido(COSTO);
}

QString selINGRESO::Bodega_linea() const
{
    return Codigo(BODEGA);
}

void selINGRESO::Limpia_det_propios()
{
    BONO->clear();
    COSTO->clear();
}

void selINGRESO::Habilita_propios(int modo)
{
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    for (QWidget* w : std::initializer_list<QWidget*>{BONO, COSTO, BODEGA, cmdPrt})
        w->setEnabled(edita);
}

bool selINGRESO::Teclado_propio(QWidget* foco) const
{
    return foco && (foco == BONO || foco == COSTO || ubicacion()->isAncestorOf(foco)
                    || foco == ubicacion());
}

bool selINGRESO::eventFilter(QObject* objeto, QEvent* evento)
{
    // The bonus takes the current product's quantity decimals, the cost ten; neither a sign.
    if (evento->type() == QEvent::KeyPress && (objeto == BONO || objeto == COSTO)) {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        int d = 10;
        if (objeto == BONO && !tecla.text().isEmpty()) {
            d = Decimales_actuales();
            Largo_maximo(BONO, d > 0 ? 11 + d : 10);
        }
        if (Tecla_numero(static_cast<QLineEdit*>(objeto), tecla, {.decimales = d}))
            return true;
    }
    return Forma_documento::eventFilter(objeto, evento);
}

// --- Inquiries and tools --------------------------------------------------------------------------------

QStringList selINGRESO::Formas_consulta() const
{
    return {QStringLiteral("lisMOVXREFERENCIA"), QStringLiteral("conIN_MOVIMIENTO")};
}

void selINGRESO::Estado_propio(const QString& estado)
{
    // The movements an income made exist once it is authorised.
    if (QAction* a = boton(QStringLiteral("Movimiento")))
        a->setEnabled(estado == QLatin1String("A"));
}

void selINGRESO::Consulta_documento()
{
    QWidget* forma = servicios().Nueva_forma(QStringLiteral("lisMOVXREFERENCIA"));
    auto* lista = qobject_cast<QDialog*>(forma);
    if (!lista) {
        delete forma;
        return;
    }
    for (const QString& valor : {QStringLiteral("IC"), Sucursal(), codigoTipo(), numeroDocumento(), QString(), QString()})
        Apila_valor(valor);
    interaccion().ejecutaModal(*lista);
    delete lista;
    Form_Activate(true);
    if (!Saca_valor().toBool())
        return;
    if (QWidget* consulta = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(consulta);
}

void selINGRESO::botonPropio(const QString& clave)
{
    if (clave != QLatin1String("Distribuir"))
        return;
    QWidget* forma = servicios().Forma_cargada(QStringLiteral("tmpDIVISION_IC"));
    if (!forma)
        forma = servicios().Nueva_forma(QStringLiteral("tmpDIVISION_IC"));
    if (forma) {
        servicios().Muestra_forma(forma);
        forma->setFocus();
    }
}

// --- Labels ---------------------------------------------------------------------------------------------

void selINGRESO::cmdPrt_Click()
{
    const QString texto = producto()->text().trimmed();
    if (texto.isEmpty() && entrada()->linea.producto.isEmpty()) {
        Mensaje_error(MENSAJE_ETIQUETA_SIN_PRODUCTO);
        return;
    }
    QString codigo;
    Cantidad_etiquetas cuenta;
    if (!texto.isEmpty()) {
        PRODUCTO_LostFocus();
        codigo = entrada()->productoActual;
        if (codigo.isEmpty())
            return;   // the lookup told why
        cuenta = Cantidad_etiquetas::Suma(cantidad()->text(), BONO->text());
    } else {
        // The last line entered, if it is still in the grid.
        codigo = entrada()->linea.producto;
        const int fila = ::Linea_Grid(grid(), descripcion().columnas).busca(entrada()->linea);
        if (fila > 0)
            cuenta = Cantidad_etiquetas::Suma(grid()->texto(INGRESO, fila), grid()->texto(BONIF, fila));
    }
    const int copias = cuenta.Copias_boton();
    if (copias == 0) {
        cantidad()->setFocus();
        return;
    }
    Imprime_etiquetas_producto(Empresa(), codigo, copias);
}

void selINGRESO::Imprime_linea(int fila)
{
    Grid* g = grid();
    if (fila < 1 || fila > g->filas())
        return;
    const int copias = Cantidad_etiquetas(g->texto(CANT_IMPRESION, fila)).Copias_linea();
    if (copias == 0) {
        Ubica_celda(g, fila, CANT_IMPRESION);
        g->setFocus();
        return;
    }
    Imprime_etiquetas_producto(Empresa(), g->texto(PRODUCTO_, fila).trimmed(), copias);
}

void selINGRESO::Cuenta_linea(int fila)
{
    Grid* g = grid();
    if (fila < 1 || fila > g->filas() || Cantidad_etiquetas(g->texto(CANT_IMPRESION, fila)).positiva())
        return;
    g->ponTexto(CANT_IMPRESION, fila, Cantidad_etiquetas::Suma(g->texto(INGRESO, fila), g->texto(BONIF, fila)).decimal());
}
