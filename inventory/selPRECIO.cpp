#include "selPRECIO.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <utility>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Interaccion.h"
#include "Numeros.h"
#include "Manejo_Reportes.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "lisPRODUCTO.h"
#include "Lista_seleccion.h"
#include "parNIVEL_PRECIO.h"
#include "Grid.h"
#include "Caja_codigo.h"
#include "FUN_IN_PRODUCTO.h"
#include "Manejo_Grid.h"
#include "Medidas.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString INF_GENERAL = QStringLiteral("Inf. General");
const QString SECCION_GRID = QStringLiteral("selPRECIO");
constexpr int PESTANA_PRECIOS = 1;
constexpr double ALTO_FILA_UNIDAD = 12;   // points

// A right click on the grid, by the cell under the pointer.
class Filtro_clic_derecho : public QObject {
public:
    Filtro_clic_derecho(QAbstractItemView* vista, std::function<void(int, int)> accion)
        : QObject(vista), vista_(vista), accion_(std::move(accion)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
            return false;
        const QModelIndex i = vista_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (i.isValid())
            accion_(i.column() + 1, i.row() + 1);
        return true;
    }

private:
    QAbstractItemView* vista_;
    std::function<void(int, int)> accion_;
};

QString Codigo_titulo(const Grid* g, int col)
{
    return g->modelo()->headerData(col - 1, Qt::Horizontal).toString().section(QLatin1Char(':'), 0, 0).trimmed();
}

QStringList Titulos(const Grid* g)
{
    QStringList t;
    for (int c = 1; c <= g->columnas(); ++c)
        t << g->modelo()->headerData(c - 1, Qt::Horizontal).toString();
    return t;
}

Forma_catalogo::Descripcion Descripcion_PRECIO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Listas de precio");
    d.tabla = QStringLiteral("GN_LISTA_PRECIO_ENC");
    d.entidad = QStringLiteral("LISTA");
    d.anchoEstado = 1000;
    d.anchoMarco = 9000;
    d.pestanas = QStringLiteral("PRECIO");
    d.reporte = QStringLiteral("IN_Lista_Precio");   // its own listing below
    d.tituloReporte = QStringLiteral("Listado de precios");
    d.campos = {
        {.columna = "CODIGO_LISTA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705, .expresion = "RTrim(CODIGO_LISTA)", .edicion = Edicion::Llave,
         .pestana = INF_GENERAL},
        {.columna = "DESCRIPCION_LISTA", .etiqueta = "Descripción :", .largo = 80, .requerido = true,
         .titulo = "Descripción", .ancho = 3360, .pestana = INF_GENERAL},
        {.columna = "FECHA_INI", .etiqueta = "Fecha inicia vigencia :", .tipo = Campo::Fecha, .requerido = true,
         .titulo = "Fecha vigencia", .ancho = 1300, .edicion = Edicion::Llave, .pestana = INF_GENERAL},
        {.columna = "IVA_EN_PRECIO", .etiqueta = "Manejo de IVA en precios :", .tipo = Campo::Combo,
         .elementos = {"S: El precio SI incluye IVA", "N: El precio NO incluye IVA"}, .requerido = true,
         .titulo = "IVA en precio", .ancho = 1200,
         .expresion = "Case IVA_EN_PRECIO When 'N' Then 'N: No incluye' Else 'S: Si incluye' End",
         .pestana = INF_GENERAL, .inicial = "S"},
        {.columna = "VALOR_O_MARGEN", .etiqueta = "Precios en función de :", .tipo = Campo::Combo,
         .elementos = {"V: Valores monetarios", "M: Márgenes de utilidad"}, .requerido = true,
         .titulo = "En función de", .ancho = 1200,
         .expresion = "Case VALOR_O_MARGEN When 'V' Then 'V: Valor' Else 'M: Margen' End", .edicion = Edicion::Llave,
         .pestana = INF_GENERAL, .inicial = "V"},
    };
    return d;
}
} // namespace

selPRECIO::selPRECIO(QWidget* padre) : Forma_catalogo(QStringLiteral("selPRECIO"), Descripcion_PRECIO(), padre) {}

void selPRECIO::Controles_propios(QGridLayout*)
{
    QTabWidget* pestanas = Forma_catalogo::pestanas();
    auto* marco = new QGroupBox(QStringLiteral("          Sucursales que utilizan los precios"));
    marco->setObjectName(QStringLiteral("frmSUC"));
    SUCURSAL = new QTreeWidget(marco);
    SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    SUCURSAL->setRootIsDecorated(false);
    SUCURSAL->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre")});
    SUCURSAL->setColumnWidth(0, 1500 / TWIPS_POR_PIXEL);
    SUCURSAL->setColumnWidth(1, 4200 / TWIPS_POR_PIXEL);
    (new QVBoxLayout(marco))->addWidget(SUCURSAL);
    // The frame's icon, in the room its caption's leading blanks leave.
    auto* icono = new QLabel(marco);
    icono->setObjectName(QStringLiteral("Icono"));
    icono->setPixmap(Icono(QStringLiteral("B_SUCURSAL")).pixmap(16, 16));
    icono->setGeometry(8, 0, 16, 16);
    // The pattern the date is typed in, beside its picker.
    if (QHBoxLayout* linea = campos()->linea(QStringLiteral("FECHA_INI"))) {
        auto* mascara = new QLabel(QLatin1Char('(') + Formato_fecha_usuario().toUpper() + QLatin1Char(')'));
        mascara->setObjectName(QStringLiteral("MASK"));
        linea->addWidget(mascara);
    }
    campos()->agrega(INF_GENERAL, marco, 0);
    Llena_sucursales();

    // Tab "Precios".
    auto* tab = new QWidget;
    pestanas->addTab(tab, QStringLiteral("Precios"));
    auto* capa = new QGridLayout(tab);
    CODIGO_PRODUCTO = new QLineEdit(tab);
    CODIGO_PRODUCTO->setObjectName(QStringLiteral("CODIGO_PRODUCTO"));
    CODIGO_PRODUCTO->setMaxLength(30);
    Caja_mayusculas(CODIGO_PRODUCTO);
    Caja_selecciona(CODIGO_PRODUCTO);
    desPRODUCTO = new QLabel(tab);
    desPRODUCTO->setObjectName(QStringLiteral("desPRODUCTO"));
    CODIGO_NIVEL_PRECIO = new QComboBox(tab);
    CODIGO_NIVEL_PRECIO->setObjectName(QStringLiteral("CODIGO_NIVEL_PRECIO"));
    auto* nueva = new QGroupBox(QStringLiteral("Nueva columna :"), tab);
    nueva->setObjectName(QStringLiteral("frmNEWCOL"));
    CODIGO_MONEDA = new QComboBox(nueva);
    CODIGO_MONEDA->setObjectName(QStringLiteral("CODIGO_MONEDA"));
    // A long currency name must not push the rate's caption out of a narrow window: the box may
    // narrow to its code and a few letters (its drop-down still shows the whole names, below).
    CODIGO_MONEDA->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CODIGO_MONEDA->setMinimumContentsLength(10);
    TASA = new QLineEdit(nueva);
    TASA->setObjectName(QStringLiteral("TASA"));
    TASA->setMaxLength(14);
    TASA->setAlignment(Qt::AlignRight);
    {
        ReglaNumero regla;
        regla.decimales = 7;
        Caja_numero(TASA, regla);
        Caja_selecciona(TASA);
    }
    auto* boton = new QPushButton(QStringLiteral("->"), nueva);
    boton->setObjectName(QStringLiteral("cmdNewCol"));
    boton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    TASA->setMinimumWidth(TASA->fontMetrics().horizontalAdvance(QStringLiteral("00000000.0000000")) + 12);
    // Captions above their boxes; the button right of the last box shown.
    auto* capaNueva = new QGridLayout(nueva);
    lblMONEDA = new QLabel(QStringLiteral("Moneda :"), nueva);
    lblMONEDA->setObjectName(QStringLiteral("lblCODIGO_MONEDA"));
    lblTASA = new QLabel(QStringLiteral("Equivalente en moneda base :"), nueva);
    lblTASA->setObjectName(QStringLiteral("lblTASA"));
    Tip = Icono_ayuda(QStringLiteral("Utilice el botón (->) para agregar una nueva columna para la moneda indicada"), nueva);
    for (QLabel* etiqueta : {lblMONEDA, lblTASA}) {
        auto* titulo = new QHBoxLayout;
        titulo->setSpacing(4);
        titulo->addWidget(etiqueta);
        titulo->addStretch(1);
        capaNueva->addLayout(titulo, 0, etiqueta == lblMONEDA ? 0 : 1);
        titulos_ << titulo;
    }
    capaNueva->addWidget(CODIGO_MONEDA, 1, 0);
    capaNueva->addWidget(TASA, 1, 1);
    capaNueva->addWidget(boton, 1, 2);
    capaNueva->setColumnStretch(0, 1);
    auto* etiquetaProducto = new QLabel(QStringLiteral("Producto :"), tab);
    etiquetaProducto->setObjectName(QStringLiteral("lblPRODUCTO"));
    CONLIS = Icono_lista(tab);
    auto* tituloProducto = new QHBoxLayout;
    tituloProducto->addWidget(etiquetaProducto);
    tituloProducto->addWidget(CONLIS);
    VPRECIO = new Grid(tab);
    VPRECIO->setObjectName(QStringLiteral("VPRECIO"));
    VPRECIO->setFrameShape(QFrame::NoFrame);
    VPRECIO->verticalHeader()->setVisible(false);
    VPRECIO->reemplazaAlEditar = true;
    VPRECIO->flechasSalenDeEdicion = true;
    VPRECIO->setTabKeyNavigation(true);
    VPRECIO->viewport()->installEventFilter(new Filtro_clic_derecho(VPRECIO, [this](int c, int f) { VPRECIO_ClicDerecho(c, f); }));
    const int base = capa->rowCount();
    capa->addLayout(tituloProducto, base, 0);
    capa->addWidget(CODIGO_PRODUCTO, base, 1);
    capa->addWidget(desPRODUCTO, base, 2);
    auto* etiquetaNivel = new QLabel(QStringLiteral("Nivel de precio :"), tab);
    etiquetaNivel->setObjectName(QStringLiteral("lblCODIGO_NIVEL_PRECIO"));
    capa->addWidget(etiquetaNivel, base + 1, 0);
    capa->addWidget(CODIGO_NIVEL_PRECIO, base + 1, 1, 1, 2);
    capa->addWidget(nueva, base + 2, 0, 1, 3);
    capa->addWidget(VPRECIO, base + 3, 0, 1, 3);
    // The grid and the new-column controls work only while their tab is in front; outside
    // Consultar the focus goes to the tab's first box.
    const auto enFrente = [this, pestanas, tab, boton] {
        const bool precios = pestanas->currentWidget() == tab;
        for (QWidget* w : {static_cast<QWidget*>(VPRECIO), static_cast<QWidget*>(CODIGO_MONEDA),
                           static_cast<QWidget*>(TASA), static_cast<QWidget*>(boton)})
            w->setEnabled(precios);
    };
    connect(pestanas, &QTabWidget::currentChanged, this, [this, enFrente] {
        enFrente();
        Foco_pestana();
    });
    enFrente();
    Llena_combos();
    connect(CODIGO_PRODUCTO, &QLineEdit::textChanged, this, [this] { Producto_cambia(); });
    const auto eligeProducto = [this] {
        if (modo() == MODO_ELIMINAR)
            return;
        Apila_valor(false);
        Apila_valor(QString());
        if (Lista_seleccion::muestra<lisPRODUCTO>() && Saca_valor().toBool())
            CODIGO_PRODUCTO->setText(Saca_valor().toString().trimmed());
    };
    Caja_lista(CODIGO_PRODUCTO, {desPRODUCTO, etiquetaProducto, CONLIS}, eligeProducto);
    // Product and level choose the prices shown, so they work in Consultar too.
    Libre_al_bloquear(CODIGO_PRODUCTO);
    Libre_al_bloquear(CODIGO_NIVEL_PRECIO);
    connect(CODIGO_NIVEL_PRECIO, &QComboBox::activated, this, [this] { LeeGrid(false); });
    connect(CODIGO_MONEDA, &QComboBox::activated, this, [this] {
        if (Margenes())
            return;
        const QString codigo = CODIGO_MONEDA->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
        TASA->setText(Consulta_valor(QStringLiteral("Select TASA_EQUIVALENTE_A_BASE From GN_MONEDA Where CODIGO_EMPRESA = ")
                                         + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_MONEDA = ")
                                         + Texto_SQL(codigo), true).trimmed());
        Redondea_texto(TASA, 7);
        TASA->setEnabled(codigo != monedaBase_);
    });
    connect(boton, &QPushButton::clicked, this, [this] { cmdNewCol_Click(); });
    Define_Grid(false);
    Alinea_Controles();
}

// The company's active price levels in hierarchy order and its active currencies.
void selPRECIO::Llena_combos()
{
    const QString empresa = Texto_SQL(servicios().ID_EMPRESA());
    CODIGO_NIVEL_PRECIO->clear();
    Agrega_SQL(QStringLiteral("Select RTrim(CODIGO_NIVEL_PRECIO) || ': ' || DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO"
                              " Where CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And ESTADO_NIVEL_PRECIO = 'A' Order By JERARQUIA_NIVEL"));
    Resultado rs;
    if (Lee_consulta(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            CODIGO_NIVEL_PRECIO->addItem(rs.texto(1));
    CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
    CODIGO_MONEDA->clear();
    Agrega_SQL(QStringLiteral("Select RTrim(CODIGO_MONEDA) || ': ' || DESCRIPCION_MONEDA From GN_MONEDA"
                              " Where CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And ESTADO_MONEDA = 'A' Order By CODIGO_MONEDA"));
    Resultado rm;
    if (Lee_consulta(rm) == Lectura::Filas)
        for (; !rm.eof(); rm.siguiente())
            CODIGO_MONEDA->addItem(rm.texto(1));
    CODIGO_MONEDA->setCurrentIndex(-1);
    // The box may be narrower than its names; its drop-down never is.
    CODIGO_MONEDA->view()->setMinimumWidth(CODIGO_MONEDA->view()->sizeHintForColumn(0));
}

void selPRECIO::Alinea_Controles()
{
    for (QHBoxLayout* titulo : std::as_const(titulos_))
        titulo->removeWidget(Tip);
    titulos_.value(Margenes() ? 0 : 1)->insertWidget(1, Tip);
}

bool selPRECIO::Margenes() const
{
    return campos()->valor(QStringLiteral("VALOR_O_MARGEN")) == QLatin1String("M");
}

void selPRECIO::Producto_cambia()
{
    const QString codigo = CODIGO_PRODUCTO->text().trimmed();
    if (codigo.isEmpty()) {
        desPRODUCTO->clear();
        decimalesPrecio_ = 0;
        Define_Grid(false);
        return;
    }
    Agrega_SQL(QStringLiteral("Select DESCRIPCION_PRODUCTO From IN_PRODUCTO Where CODIGO_EMPRESA = ")
               + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_PRODUCTO = ") + Texto_SQL(codigo));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas) {
        desPRODUCTO->clear();   // no such product (yet): the grid keeps what it showed
        decimalesPrecio_ = 0;
        return;
    }
    desPRODUCTO->setText(rs.texto(1));
    // A price is money: at most four decimals, whatever the product's type asks for.
    decimalesPrecio_ = qBound(0, Decimales_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("P")).toInt(), 4);
    Define_Grid(true);
}

void selPRECIO::Define_Grid(bool revisa)
{
    ModeloGrid::Columna um;
    um.tipo = ModeloGrid::Estatico;
    um.bloqueada = true;
    VPRECIO->modelo()->defineColumnas({um});
    VPRECIO->modelo()->ponTitulo(1, QStringLiteral("UM"));
    Lee_anchos(VPRECIO, SECCION_GRID);
    if (VPRECIO->etiqueta == QLatin1String("-1"))
        VPRECIO->ponAnchoColumna(1, 11);
    VPRECIO->ponFilas(0);
    VPRECIO->setFocusPolicy(Qt::NoFocus);
    const QString codigo = CODIGO_PRODUCTO->text().trimmed();
    if (!codigo.isEmpty()) {
        const int decimales = Decimales_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("C")).toInt();
        const QString mascara = QStringLiteral("#########0") + (decimales > 0 ? QStringLiteral(".") + QString(decimales, QLatin1Char('0')) : QString());
        Agrega_SQL(QStringLiteral("Select CODIGO_UM, DESCRIPCION_CORTA_UM, FACTOR_CONVERSION From IN_PRODUCTO_UM"
                                  " Where CODIGO_EMPRESA = ") + Texto_SQL(servicios().ID_EMPRESA())
                   + QStringLiteral(" And CODIGO_PRODUCTO = ") + Texto_SQL(codigo)
                   + QStringLiteral(" And ESTADO_UM = 'A' Order By CODIGO_UM"));
        Resultado rs;
        QStringList filas;
        if (Lee_consulta(rs) == Lectura::Filas)
            for (; !rs.eof(); rs.siguiente())
                filas << rs.texto(1).trimmed() + QStringLiteral(": ") + rs.texto(2) + QStringLiteral(" (")
                             + Formato_numero(rs.texto(3), mascara) + QLatin1Char(')');
        if (!filas.isEmpty()) {
            VPRECIO->setFocusPolicy(Qt::StrongFocus);
            filas << QStringLiteral("** Eliminar **");
            VPRECIO->ponFilas(int(filas.size()));
            for (int i = 0; i < filas.size(); ++i)
                VPRECIO->ponTexto(1, i + 1, filas.at(i));
            for (int f = 1; f < VPRECIO->filas(); ++f)
                VPRECIO->ponAltoFila(f, ALTO_FILA_UNIDAD);
        }
    }
    VPRECIO->fijaPrimeraColumna(true);
    LeeGrid(revisa);
}

void selPRECIO::LeeGrid(bool revisa)
{
    Lee_sucursales();
    VPRECIO->cortaColumnas(1);
    if (!pestanas()->isVisible() || modo() == MODO_ELIMINAR)
        return;
    if (revisa)
        for (QWidget* requerido : {static_cast<QWidget*>(CODIGO_PRODUCTO), static_cast<QWidget*>(CODIGO_NIVEL_PRECIO)})
            if (Valida_requerido(requerido, pestanas(), PESTANA_PRECIOS))
                return;
    const QString codigo = CODIGO_PRODUCTO->text().trimmed();
    const QString nivelCodigo = CODIGO_NIVEL_PRECIO->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    if (codigo.isEmpty() || nivelCodigo.isEmpty()) {
        Bloquea_precios();
        return;
    }
    const QString empresa = Texto_SQL(servicios().ID_EMPRESA());
    Agrega_SQL(QStringLiteral("Select D.CODIGO_MONEDA, D.CODIGO_UM, D.") + (Margenes() ? QStringLiteral("MARGEN_GANANCIA") : QStringLiteral("PRECIO_VENTA"))
               + QStringLiteral(" From GN_LISTA_PRECIO_DET D Join GN_MONEDA M On M.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                                " And M.CODIGO_MONEDA = D.CODIGO_MONEDA And M.ESTADO_MONEDA = 'A' Where D.CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And D.CODIGO_LISTA = ") + Texto_SQL(texto(QStringLiteral("CODIGO_LISTA")).trimmed())
               + QStringLiteral(" And D.CODIGO_PRODUCTO = ") + Texto_SQL(codigo)
               + QStringLiteral(" And D.CODIGO_NIVEL_PRECIO = ") + Texto_SQL(nivelCodigo)
               + QStringLiteral(" Order By D.CODIGO_MONEDA"));
    Resultado rs;
    if (Lee_consulta(rs) == Lectura::Filas) {
        QString anterior;
        for (; !rs.eof(); rs.siguiente()) {
            const QString moneda = rs.texto(1).trimmed();
            if (moneda != anterior && !NuevaCol(moneda, true))
                continue;
            anterior = moneda;
            const QString um = rs.texto(2).trimmed();
            for (int f = 1; f < VPRECIO->filas(); ++f)
                if (VPRECIO->texto(1, f).section(QLatin1Char(':'), 0, 0) == um) {
                    VPRECIO->ponTexto(VPRECIO->columnas(), f, rs.texto(3));
                    break;
                }
        }
    }
    Bloquea_precios();
}

// Prices are typed in Agregar and Modificar only; the unit column never.
void selPRECIO::Bloquea_precios()
{
    Bloquea_grid(VPRECIO, modo() == MODO_ELIMINAR || modo() == MODO_CONSULTAR, QStringLiteral("1,"), QString());
}

void selPRECIO::VPRECIO_ClicDerecho(int col, int fila)
{
    // Only ticks: a left click is what unticks.
    if ((modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR) && col > 1 && fila >= 1 && fila == VPRECIO->filas())
        VPRECIO->ponTexto(col, fila, QStringLiteral("1"));
}

bool selPRECIO::NuevaCol(const QString& moneda, bool conDescripcion)
{
    const int existente = moneda.trimmed().isEmpty() ? 1 : Columna_moneda(Titulos(VPRECIO), moneda) + 1;
    if (existente > 0) {
        Mensaje_error(QStringLiteral("La moneda que desea agregar ya existe, cambie los valores relacionados o eliminelo"));
        if (VPRECIO->filas() > 0) {
            VPRECIO->ponCeldaActiva(existente, 1);
            VPRECIO->setFocus();
        }
        return false;
    }
    ModeloGrid::Columna col;
    col.tipo = ModeloGrid::Numero;
    col.minimo = QStringLiteral("0");
    col.maximo = Margenes() ? QStringLiteral("999") : QStringLiteral("9999999999");
    col.decimales = Margenes() ? 2 : decimalesPrecio_;
    VPRECIO->agregaColumna(col);
    const int c = VPRECIO->columnas();
    QString titulo = moneda.trimmed();
    if (conDescripcion)
        titulo += QStringLiteral(": ")
                  + Consulta_valor(QStringLiteral("Select DESCRIPCION_CORTA_MONEDA From GN_MONEDA Where CODIGO_EMPRESA = ")
                                       + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_MONEDA = ")
                                       + Texto_SQL(moneda.trimmed()), true).trimmed();
    VPRECIO->modelo()->ponTitulo(c, titulo);
    if (const int f = VPRECIO->filas(); f > 0) {
        ModeloGrid::Columna casilla;
        casilla.tipo = ModeloGrid::Casilla;
        VPRECIO->modelo()->ponAjuste(c, f, casilla);
        VPRECIO->modelo()->ponFondo(c, f, QColor(192, 192, 192));
    }
    VPRECIO->ponAnchoColumna(c, 13);
    Bloquea_precios();
    return true;
}

void selPRECIO::cmdNewCol_Click()
{
    const QString codigo = CODIGO_MONEDA->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    const int base = [&] {
        for (int c = 2; c <= VPRECIO->columnas(); ++c)
            if (Codigo_titulo(VPRECIO, c) == monedaBase_)
                return c;
        return 0;
    }();
    // A rate of 0 would divide by zero: refused before anything is added.
    if (base && !codigo.isEmpty() && codigo != monedaBase_ && !Margenes() && !Copia_por_tasa({}, TASA->text(), 0)) {
        Mensaje_error(QStringLiteral("Ingrese un valor mayor a CERO (0)"));
        TASA->setFocus();
        return;
    }
    if (!NuevaCol(codigo, true))
        return;
    const int c = VPRECIO->columnas();
    if (base) {
        QStringList valores;
        for (int f = 1; f < VPRECIO->filas(); ++f)
            valores << VPRECIO->texto(base, f);
        const auto copia = Copia_por_tasa(valores, Margenes() ? QStringLiteral("1") : TASA->text(), Margenes() ? 2 : decimalesPrecio_);
        if (copia)
            for (int f = 1; f < VPRECIO->filas(); ++f)
                VPRECIO->ponTexto(c, f, copia->at(f - 1));
    }
    if (VPRECIO->filas() > 0) {
        VPRECIO->ponCeldaActiva(c, 1);
        VPRECIO->setFocus();
    }
}

GridPrecios selPRECIO::Grid_precios() const
{
    GridPrecios g;
    g.empresa = servicios().ID_EMPRESA();
    g.lista = texto(QStringLiteral("CODIGO_LISTA")).trimmed();
    g.producto = CODIGO_PRODUCTO->text().trimmed();
    g.nivel = CODIGO_NIVEL_PRECIO->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    g.margenes = Margenes();
    g.conservaCeros = Consulta_valor(QStringLiteral("Select CANT_BASE_DE_PRECIO from IN_PARAMETRO Where CODIGO_EMPRESA = ")
                                         + Texto_SQL(g.empresa), true).trimmed() == QLatin1String("S");
    const int eliminar = VPRECIO->filas();
    for (int c = 2; c <= VPRECIO->columnas(); ++c) {
        ColumnaPrecio col;
        col.moneda = Codigo_titulo(VPRECIO, c);
        col.elimina = eliminar > 0 && VPRECIO->valor(c, eliminar) == 1;
        for (int f = 1; f < eliminar; ++f)
            col.celdas << CeldaPrecio{VPRECIO->texto(1, f).section(QLatin1Char(':'), 0, 0), VPRECIO->texto(c, f)};
        g.columnas << col;
    }
    return g;
}
// One item per active branch of the company, none ticked.
void selPRECIO::Llena_sucursales()
{
    SUCURSAL->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL Where CODIGO_EMPRESA = ")
               + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And ESTADO_SUCURSAL = 'A' Order By CODIGO_SUCURSAL"));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas)
        return;
    for (; !rs.eof(); rs.siguiente()) {
        auto* item = new QTreeWidgetItem(SUCURSAL, {rs.texto(1).trimmed(), rs.texto(2)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void selPRECIO::Refresca_propios()
{
    // Another company: its branches, levels, currencies and base currency; the product shown
    // was the other company's.
    Llena_sucursales();
    Llena_combos();
    Lee_moneda_base();
    CODIGO_PRODUCTO->clear();
}

void selPRECIO::Habilita_propios(int modo)
{
    ++habilitaciones_;
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    SUCURSAL->parentWidget()->setEnabled(edita);
    if (auto* nueva = findChild<QGroupBox*>(QStringLiteral("frmNEWCOL")))
        nueva->setEnabled(edita);
    // Prices belong to a list that exists: none while adding, none to show while deleting.
    pestanas()->setTabEnabled(PESTANA_PRECIOS, modo == MODO_MODIFICAR || modo == MODO_CONSULTAR);
    if (modo == MODO_AGREGAR || modo == MODO_ELIMINAR)
        pestanas()->setCurrentIndex(0);
    Bloquea_precios();
    if (modo == MODO_MODIFICAR) {
        // Modificar keeps the tab in front (the template brings the first field's forward) and
        // focuses that tab's first box.
        QMetaObject::invokeMethod(
            this,
            [this, pestana = pestanas()->currentIndex(), trasGuardar = std::exchange(focoTrasGuardar_, false),
             vez = habilitaciones_] {
                // Unless the user or another mode has moved on since.
                if (this->modo() != MODO_MODIFICAR || vez != habilitaciones_ || pestanas()->currentIndex() != 0)
                    return;
                pestanas()->setCurrentIndex(pestana);
                Foco_pestana(trasGuardar);
            },
            Qt::QueuedConnection);
    }
}

void selPRECIO::Foco_pestana(bool trasGuardar)
{
    if (modo() == MODO_CONSULTAR)
        return;
    QWidget* foco = nullptr;
    if (pestanas()->currentIndex() == PESTANA_PRECIOS) {
        foco = trasGuardar && !CODIGO_PRODUCTO->text().trimmed().isEmpty() ? static_cast<QWidget*>(CODIGO_MONEDA)
                                                                          : static_cast<QWidget*>(CODIGO_PRODUCTO);
    } else {
        foco = control(QStringLiteral("CODIGO_LISTA"));
        if (!foco || !foco->isEnabled())
            foco = control(QStringLiteral("DESCRIPCION_LISTA"));
    }
    // A focus that cannot be given is skipped.
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
}

void selPRECIO::Limpia_propios()
{
    for (int i = 0; i < SUCURSAL->topLevelItemCount(); ++i)
        SUCURSAL->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    // A new list starts on the server's date.
    campos()->ponValor(QStringLiteral("FECHA_INI"), Consulta_valor(QStringLiteral("Select to_char(current_date, 'YYYY-MM-DD')"), true));
    if (modo() == MODO_AGREGAR || modo() == MODO_ELIMINAR) {
        CODIGO_PRODUCTO->clear();
        desPRODUCTO->clear();
        CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
    }
}

void selPRECIO::Muestra_propios()
{
    LeeGrid(false);
    // A list of margins copies the base margins unchanged: no rate to ask for.
    const bool margenes = Margenes();
    TASA->setVisible(!margenes);
    lblTASA->setVisible(!margenes);
    TASA->setText(margenes ? QStringLiteral("1") : QString());
    Alinea_Controles();
}

void selPRECIO::Lee_sucursales()
{
    QStringList marcadas;
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL From GN_LISTA_PRECIO_SUCURSAL Where CODIGO_EMPRESA = ")
               + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_LISTA = ")
               + Texto_SQL(texto(QStringLiteral("CODIGO_LISTA")).trimmed()));
    Resultado rs;
    if (Lee_consulta(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            marcadas << rs.texto(1).trimmed();
    for (int i = 0; i < SUCURSAL->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = SUCURSAL->topLevelItem(i);
        item->setCheckState(0, marcadas.contains(item->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
}

ListaPrecio selPRECIO::Datos() const
{
    ListaPrecio l;
    l.empresa = servicios().ID_EMPRESA();
    l.codigo = texto(QStringLiteral("CODIGO_LISTA")).trimmed();
    l.descripcion = texto(QStringLiteral("DESCRIPCION_LISTA"));
    l.fechaIni = texto(QStringLiteral("FECHA_INI"));
    l.ivaEnPrecio = campos()->valor(QStringLiteral("IVA_EN_PRECIO"));
    l.valorOMargen = campos()->valor(QStringLiteral("VALOR_O_MARGEN"));
    l.estado = campos()->valor(QStringLiteral("ESTADO_LISTA"));
    for (int i = 0; i < SUCURSAL->topLevelItemCount(); ++i)
        if (SUCURSAL->topLevelItem(i)->checkState(0) == Qt::Checked)
            l.sucursales << SUCURSAL->topLevelItem(i)->text(0);
    return l;
}

// Prices go under a level: a product's prices without one are refused before anything is written.
bool selPRECIO::Valida_propios()
{
    if (modo() == MODO_ELIMINAR || CODIGO_PRODUCTO->text().trimmed().isEmpty() || VPRECIO->filas() == 0
        || !CODIGO_NIVEL_PRECIO->currentText().section(QLatin1Char(':'), 0, 0).trimmed().isEmpty())
        return true;
    pestanas()->setCurrentIndex(PESTANA_PRECIOS);
    Mensaje_error(QStringLiteral("Seleccione el nivel de precio"));
    CODIGO_NIVEL_PRECIO->setFocus();
    return false;
}

// The header with its branch rows in one transaction; the prices stay as they are (all go in Eliminar).
bool selPRECIO::Guarda()
{
    const ListaPrecio datos = Datos();
    const QString producto = CODIGO_PRODUCTO->text().trimmed();
    const bool conGrid = !producto.isEmpty() && VPRECIO->filas() > 0;
    if (conGrid && !Existe_registro(QStringLiteral("Select 1 From IN_PRODUCTO Where CODIGO_EMPRESA = ")
                                    + Texto_SQL(datos.empresa) + QStringLiteral(" And CODIGO_PRODUCTO = ") + Texto_SQL(producto))) {
        Mensaje_error(QStringLiteral("No existe el producto: ") + producto);
        return false;
    }
    const GridPrecios grid = conGrid ? Grid_precios() : GridPrecios{};
    int fallida = -1;
    if (!Guarda_lista_precio(datos, conGrid ? &grid : nullptr, &fallida)) {
        if (fallida >= 0 && VPRECIO->filas() > 0)
            VPRECIO->ponCeldaActiva(fallida + 2, 1);
        return false;
    }
    if (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR)
        // Once the template has refilled the list: the saved list on display again, in Modificar.
        QMetaObject::invokeMethod(
            this,
            [this, codigo = datos.codigo] {
                Selecciona_item(lista(), codigo, 0, true, QString());
                focoTrasGuardar_ = true;
                Opciones_click(QStringLiteral("Modificar"));
            },
            Qt::QueuedConnection);
    return true;
}

bool selPRECIO::Lee_moneda_base()
{
    monedaBase_ = Consulta_valor(QStringLiteral("Select MONEDA_BASE From GN_PARAMETRO Where CODIGO_EMPRESA = ")
                                     + Texto_SQL(servicios().ID_EMPRESA()),
                                 true)
                      .trimmed();
    if (!monedaBase_.isEmpty())
        return true;
    Mensaje_error(QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha "
                                 "realizado, DEFINALA EN GENERALES --> PARAMETROS"));
    return false;
}

bool selPRECIO::Permite_abrir()
{
    return Forma_catalogo::Permite_abrir() && Lee_moneda_base();
}

void selPRECIO::Al_activar(bool trasDialogo)
{
    Forma_catalogo::Al_activar(trasDialogo);
    // The base currency may have been changed meanwhile; without one the form closes.
    if (std::exchange(activada_, true) && !Lee_moneda_base())
        Cierra(true);
}

void selPRECIO::Al_descargar()
{
    Forma_catalogo::Al_descargar();
    Graba_anchos(VPRECIO, SECCION_GRID, false);
}

void selPRECIO::Listado()
{
    if (lista()->cuenta() == 0) {
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
        return;
    }
    lista()->setFocus();
    const QString empresa = servicios().ID_EMPRESA();
    const QString codigo = texto(QStringLiteral("CODIGO_LISTA")).trimmed();
    if (!Existe_registro(QStringLiteral("Select 1 from GN_LISTA_PRECIO_DET Where CODIGO_EMPRESA = ") + Texto_SQL(empresa)
                         + QStringLiteral(" And CODIGO_LISTA = ") + Texto_SQL(codigo))) {
        Mensaje_aviso(QStringLiteral("Se detectó que no hay valores ingresados para la lista de precio seleccionada"));
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("Desea incluir imágenes?")) == RESPUESTA_SI) {
        Apila_valor(codigo);
        parNIVEL_PRECIO dialogo(this);
        interaccion().ejecutaModal(dialogo);
        return;
    }
    Imprime_reporte(QStringLiteral("IN_Lista_Precio"),
                    QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(empresa)
                        + QStringLiteral(" And {GN_LISTA_PRECIO_ENC.CODIGO_LISTA} = ") + Texto_SQL(codigo),
                    QStringLiteral("Listado de precios"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}
