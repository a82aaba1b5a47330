#include "selPRECIO.h"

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
#include <QVBoxLayout>

#include "Interaccion.h"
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
#include "Resultado.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString INF_GENERAL = QStringLiteral("Inf. General");

// The product pick list on F4 (no Shift) or a double click, before the control sees the event.
class Filtro_producto : public QObject {
public:
    Filtro_producto(QObject* padre, std::function<void()> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        const bool f4 = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4
                        && !(static_cast<QKeyEvent*>(e)->modifiers() & Qt::ShiftModifier);
        if (!f4 && e->type() != QEvent::MouseButtonDblClick)
            return false;
        accion_();
        return true;
    }

private:
    std::function<void()> accion_;
};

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

Forma_catalogo::Descripcion Descripcion_PRECIO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Listas de precio");
    d.tabla = QStringLiteral("GN_LISTA_PRECIO_ENC");
    d.entidad = QStringLiteral("LISTA");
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
    QWidget* general = pestanas->widget(0);
    auto* marco = new QGroupBox(QStringLiteral("          Sucursales que utilizan los precios"));
    marco->setObjectName(QStringLiteral("frmSUC"));
    SUCURSAL = new QTreeWidget(marco);
    SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    SUCURSAL->setRootIsDecorated(false);
    SUCURSAL->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre")});
    (new QVBoxLayout(marco))->addWidget(SUCURSAL);
    // The pattern the date is typed in, beside its picker.
    if (QWidget* fecha = control(QStringLiteral("FECHA_INI")); fecha && fecha->parentWidget()) {
        auto* mascara = new QLabel(QLatin1Char('(') + Formato_fecha_usuario().toUpper() + QLatin1Char(')'), fecha->parentWidget());
        mascara->setObjectName(QStringLiteral("MASK"));
        if (auto* capa = qobject_cast<QGridLayout*>(fecha->parentWidget()->layout())) {
            const int i = capa->indexOf(fecha);
            int fila = 0, columna = 0, filas = 0, columnas = 0;
            if (i >= 0) {
                capa->getItemPosition(i, &fila, &columna, &filas, &columnas);
                capa->addWidget(mascara, fila, columna + columnas);
            }
        }
    }
    if (auto* capa = qobject_cast<QGridLayout*>(general ? general->layout() : nullptr))
        capa->addWidget(marco, capa->rowCount(), 0, 1, qMax(capa->columnCount(), 1));
    else if (general && general->layout())
        general->layout()->addWidget(marco);
    Llena_sucursales();

    // Tab "Precios".
    QWidget* tab = pestanas->count() > 1 ? pestanas->widget(1) : nullptr;
    if (!tab) {
        tab = new QWidget;
        pestanas->addTab(tab, QStringLiteral("Precios"));
    }
    auto* capa = qobject_cast<QGridLayout*>(tab->layout());
    if (!capa) {
        delete tab->layout();
        capa = new QGridLayout(tab);
    }
    CODIGO_PRODUCTO = new QLineEdit(tab);
    CODIGO_PRODUCTO->setObjectName(QStringLiteral("CODIGO_PRODUCTO"));
    CODIGO_PRODUCTO->setMaxLength(30);
    desPRODUCTO = new QLabel(tab);
    desPRODUCTO->setObjectName(QStringLiteral("desPRODUCTO"));
    CODIGO_NIVEL_PRECIO = new QComboBox(tab);
    CODIGO_NIVEL_PRECIO->setObjectName(QStringLiteral("CODIGO_NIVEL_PRECIO"));
    auto* nueva = new QGroupBox(QStringLiteral("Nueva columna :"), tab);
    nueva->setObjectName(QStringLiteral("frmNEWCOL"));
    CODIGO_MONEDA = new QComboBox(nueva);
    CODIGO_MONEDA->setObjectName(QStringLiteral("CODIGO_MONEDA"));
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
    auto* capaNueva = new QHBoxLayout(nueva);
    capaNueva->addWidget(new QLabel(QStringLiteral("Moneda :"), nueva));
    capaNueva->addWidget(CODIGO_MONEDA);
    lblTASA = new QLabel(QStringLiteral("Equivalente en moneda base :"), nueva);
    lblTASA->setObjectName(QStringLiteral("lblTASA"));
    capaNueva->addWidget(lblTASA);
    capaNueva->addWidget(TASA);
    capaNueva->addWidget(boton);
    auto* etiquetaProducto = new QLabel(QStringLiteral("Producto :"), tab);
    etiquetaProducto->setObjectName(QStringLiteral("lblPRODUCTO"));
    VPRECIO = new Grid(tab);
    VPRECIO->setObjectName(QStringLiteral("VPRECIO"));
    VPRECIO->viewport()->installEventFilter(new Filtro_clic_derecho(VPRECIO, [this](int c, int f) { VPRECIO_ClicDerecho(c, f); }));
    const int base = capa->rowCount();
    capa->addWidget(etiquetaProducto, base, 0);
    capa->addWidget(CODIGO_PRODUCTO, base, 1);
    capa->addWidget(desPRODUCTO, base, 2);
    capa->addWidget(new QLabel(QStringLiteral("Nivel de precio :"), tab), base + 1, 0);
    capa->addWidget(CODIGO_NIVEL_PRECIO, base + 1, 1, 1, 2);
    capa->addWidget(nueva, base + 2, 0, 1, 3);
    capa->addWidget(VPRECIO, base + 3, 0, 1, 3);
    // The grid and the new-column controls work only while their tab is in front.
    const auto enFrente = [this, pestanas, tab, boton] {
        const bool precios = pestanas->currentWidget() == tab;
        for (QWidget* w : {static_cast<QWidget*>(VPRECIO), static_cast<QWidget*>(CODIGO_MONEDA),
                           static_cast<QWidget*>(TASA), static_cast<QWidget*>(boton)})
            w->setEnabled(precios);
    };
    connect(pestanas, &QTabWidget::currentChanged, this, enFrente);
    enFrente();
    const QString empresa = Texto_SQL(servicios().ID_EMPRESA());
    Agrega_SQL(QStringLiteral("Select RTrim(CODIGO_NIVEL_PRECIO) || ': ' || DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO"
                              " Where CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And ESTADO_NIVEL_PRECIO = 'A' Order By JERARQUIA_NIVEL"));
    Resultado rs;
    if (Lee_consulta(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            CODIGO_NIVEL_PRECIO->addItem(rs.texto(1));
    CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
    Agrega_SQL(QStringLiteral("Select RTrim(CODIGO_MONEDA) || ': ' || DESCRIPCION_MONEDA From GN_MONEDA"
                              " Where CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And ESTADO_MONEDA = 'A' Order By CODIGO_MONEDA"));
    Resultado rm;
    if (Lee_consulta(rm) == Lectura::Filas)
        for (; !rm.eof(); rm.siguiente())
            CODIGO_MONEDA->addItem(rm.texto(1));
    CODIGO_MONEDA->setCurrentIndex(-1);
    connect(CODIGO_PRODUCTO, &QLineEdit::textChanged, this, [this] { Producto_cambia(); });
    connect(CODIGO_PRODUCTO, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = CODIGO_PRODUCTO->cursorPosition();
            CODIGO_PRODUCTO->setText(t.toUpper());
            CODIGO_PRODUCTO->setCursorPosition(cursor);
        }
    });
    const auto eligeProducto = [this] {
        if (modo() == MODO_ELIMINAR)
            return;
        Apila_valor(false);
        Apila_valor(QString());
        if (Lista_seleccion::muestra<lisPRODUCTO>() && Saca_valor().toBool())
            CODIGO_PRODUCTO->setText(Saca_valor().toString().trimmed());
    };
    for (QWidget* w : {static_cast<QWidget*>(CODIGO_PRODUCTO), static_cast<QWidget*>(desPRODUCTO), static_cast<QWidget*>(etiquetaProducto)})
        w->installEventFilter(new Filtro_producto(w, eligeProducto));
    connect(CODIGO_NIVEL_PRECIO, &QComboBox::activated, this, [this] { LeeGrid(); });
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
    Define_Grid();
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
        Define_Grid();
        return;
    }
    Agrega_SQL(QStringLiteral("Select DESCRIPCION_PRODUCTO From IN_PRODUCTO Where CODIGO_EMPRESA = ")
               + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_PRODUCTO = ") + Texto_SQL(codigo));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas) {
        desPRODUCTO->clear();   // no such product (yet): the grid keeps what it showed
        return;
    }
    desPRODUCTO->setText(rs.texto(1));
    Define_Grid();
}

void selPRECIO::Define_Grid()
{
    ModeloGrid::Columna um;
    um.tipo = ModeloGrid::Estatico;
    um.bloqueada = true;
    VPRECIO->modelo()->defineColumnas({um});
    VPRECIO->modelo()->ponTitulo(1, QStringLiteral("UM"));
    VPRECIO->ponFilas(0);
    const QString codigo = CODIGO_PRODUCTO->text().trimmed();
    decimalesPrecio_ = 4;
    if (!codigo.isEmpty()) {
        decimalesPrecio_ = Decimales_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("P")).toInt();
        const int decimalesCantidad = Decimales_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("C")).toInt();
        Agrega_SQL(QStringLiteral("Select CODIGO_UM, DESCRIPCION_CORTA_UM, FACTOR_CONVERSION From IN_PRODUCTO_UM"
                                  " Where CODIGO_EMPRESA = ") + Texto_SQL(servicios().ID_EMPRESA())
                   + QStringLiteral(" And CODIGO_PRODUCTO = ") + Texto_SQL(codigo)
                   + QStringLiteral(" And ESTADO_UM = 'A' Order By CODIGO_UM"));
        Resultado rs;
        QStringList filas;
        if (Lee_consulta(rs) == Lectura::Filas)
            for (; !rs.eof(); rs.siguiente())
                filas << rs.texto(1).trimmed() + QStringLiteral(": ") + rs.texto(2) + QStringLiteral(" (")
                         + QString::number(rs.texto(3).toDouble(), 'f', decimalesCantidad) + QLatin1Char(')');
        if (!filas.isEmpty()) {
            filas << QStringLiteral("** Eliminar **");
            VPRECIO->ponFilas(int(filas.size()));
            for (int i = 0; i < filas.size(); ++i)
                VPRECIO->ponTexto(1, i + 1, filas.at(i));
        }
    }
    VPRECIO->fijaPrimeraColumna(true);
    LeeGrid();
}

void selPRECIO::LeeGrid()
{
    VPRECIO->cortaColumnas(1);
    const QString codigo = CODIGO_PRODUCTO->text().trimmed();
    const QString nivelCodigo = CODIGO_NIVEL_PRECIO->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    if (modo() == MODO_ELIMINAR || codigo.isEmpty() || nivelCodigo.isEmpty())
        return;
    const QString empresa = Texto_SQL(servicios().ID_EMPRESA());
    Agrega_SQL(QStringLiteral("Select D.CODIGO_MONEDA, D.CODIGO_UM, D.") + (Margenes() ? QStringLiteral("MARGEN_GANANCIA") : QStringLiteral("PRECIO_VENTA"))
               + QStringLiteral(" From GN_LISTA_PRECIO_DET D Join GN_MONEDA M On M.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                                " And M.CODIGO_MONEDA = D.CODIGO_MONEDA And M.ESTADO_MONEDA = 'A' Where D.CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And D.CODIGO_LISTA = ") + Texto_SQL(texto(QStringLiteral("CODIGO_LISTA")).trimmed())
               + QStringLiteral(" And D.CODIGO_PRODUCTO = ") + Texto_SQL(codigo)
               + QStringLiteral(" And D.CODIGO_NIVEL_PRECIO = ") + Texto_SQL(nivelCodigo)
               + QStringLiteral(" Order By D.CODIGO_MONEDA"));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas)
        return;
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

void selPRECIO::VPRECIO_ClicDerecho(int col, int fila)
{
    // Only ticks: a left click is what unticks.
    if ((modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR) && col > 1 && fila >= 1 && fila == VPRECIO->filas())
        VPRECIO->ponTexto(col, fila, QStringLiteral("1"));
}

bool selPRECIO::NuevaCol(const QString& moneda, bool conDescripcion)
{
    for (int c = 1; c <= VPRECIO->columnas(); ++c) {
        const QString titulo = VPRECIO->modelo()->headerData(c - 1, Qt::Horizontal).toString();
        if (moneda.isEmpty() || (c > 1 && titulo.section(QLatin1Char(':'), 0, 0) == moneda)) {
            Mensaje_error(QStringLiteral("La moneda que desea agregar ya existe, cambie los valores relacionados o eliminelo"));
            if (VPRECIO->filas() > 0)
                VPRECIO->ponCeldaActiva(c, 1);
            return false;
        }
    }
    ModeloGrid::Columna col;
    col.tipo = ModeloGrid::Numero;
    col.minimo = QStringLiteral("0");
    col.maximo = Margenes() ? QStringLiteral("999") : QStringLiteral("9999999999");
    col.decimales = Margenes() ? 2 : decimalesPrecio_;
    VPRECIO->agregaColumna(col);
    const int c = VPRECIO->columnas();
    QString titulo = moneda;
    if (conDescripcion)
        titulo += QStringLiteral(": ")
                  + Consulta_valor(QStringLiteral("Select DESCRIPCION_CORTA_MONEDA From GN_MONEDA Where CODIGO_EMPRESA = ")
                                       + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_MONEDA = ")
                                       + Texto_SQL(moneda), true).trimmed();
    VPRECIO->modelo()->ponTitulo(c, titulo);
    if (const int f = VPRECIO->filas(); f > 0) {
        ModeloGrid::Columna casilla;
        casilla.tipo = ModeloGrid::Casilla;
        VPRECIO->modelo()->ponAjuste(c, f, casilla);
        VPRECIO->modelo()->ponFondo(c, f, QColor(192, 192, 192));
    }
    VPRECIO->ponAnchoColumna(c, 13);
    return true;
}

void selPRECIO::cmdNewCol_Click()
{
    const QString codigo = CODIGO_MONEDA->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    const int base = [&] {
        for (int c = 2; c <= VPRECIO->columnas(); ++c)
            if (VPRECIO->modelo()->headerData(c - 1, Qt::Horizontal).toString().section(QLatin1Char(':'), 0, 0) == monedaBase_)
                return c;
        return 0;
    }();
    if (base && codigo != monedaBase_ && !Margenes()) {
        const double t = TASA->text().toDouble();
        if (t <= 0) {
            Mensaje_error(QStringLiteral("Ingrese un valor mayor a CERO (0)"));
            return;
        }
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
    if (VPRECIO->filas() > 0)
        VPRECIO->ponCeldaActiva(c, 1);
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
        col.moneda = VPRECIO->modelo()->headerData(c - 1, Qt::Horizontal).toString().section(QLatin1Char(':'), 0, 0).trimmed();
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
    Llena_sucursales();
}

void selPRECIO::Habilita_propios(int modo)
{
    SUCURSAL->parentWidget()->setEnabled(modo == MODO_AGREGAR || modo == MODO_MODIFICAR);
    if (auto* nueva = findChild<QGroupBox*>(QStringLiteral("frmNEWCOL")))
        nueva->setEnabled(modo == MODO_AGREGAR || modo == MODO_MODIFICAR);
}

void selPRECIO::Limpia_propios()
{
    for (int i = 0; i < SUCURSAL->topLevelItemCount(); ++i)
        SUCURSAL->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    CODIGO_PRODUCTO->clear();
    desPRODUCTO->clear();
    CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
}

void selPRECIO::Muestra_propios()
{
    Lee_sucursales();
    LeeGrid();
    // A list of margins copies the base margins unchanged: no rate to ask for.
    const bool margenes = Margenes();
    TASA->setVisible(!margenes);
    lblTASA->setVisible(!margenes);
    TASA->setText(margenes ? QStringLiteral("1") : QString());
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
    if (modo() == MODO_AGREGAR)
        // Once the template has refilled the list: the new list on display, in Modificar.
        QMetaObject::invokeMethod(
            this,
            [this, codigo = datos.codigo] {
                Selecciona_item(lista(), codigo, 0, true, QString());
                Registros_ItemClick();
                Opciones_click(QStringLiteral("Modificar"));
            },
            Qt::QueuedConnection);
    return true;
}

bool selPRECIO::Permite_abrir()
{
    if (!Forma_catalogo::Permite_abrir())
        return false;
    monedaBase_ = Consulta_valor(QStringLiteral("Select MONEDA_BASE From GN_PARAMETRO Where CODIGO_EMPRESA = ")
                                     + Texto_SQL(servicios().ID_EMPRESA()),
                                 true)
                      .trimmed();
    if (monedaBase_.isEmpty()) {
        Mensaje_error(QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha "
                                     "realizado, DEFINALA EN GENERALES --> PARAMETROS"));
        return false;
    }
    return true;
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
