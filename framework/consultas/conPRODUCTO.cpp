#include "conPRODUCTO.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Carga_imagen.h"
#include "Catalogo_iconos.h"
#include "Configuracion_usuario.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Literales_SQL.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Medidas.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Permiso_usuario.h"
#include "Piezas_consulta.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Precios_consulta.h"
#include "Programa.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Subcodigos.h"
#include "lisPRODUCTO.h"

namespace {

const QString NOMBRE = QStringLiteral("conPRODUCTO");
const QString MASCARA_COSTO = QStringLiteral("~~~~~~~~~~");

QLabel* Titulo(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

// One column definition, locked unless said otherwise.
void Columna(const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo = QString(),
             const QString& decimales = QString(), bool oculta = false, bool bloqueada = true)
{
    Define_columna_grid(titulo, ancho, false, tipo, false, largo, decimales, oculta, bloqueada, QString(), QString(), false,
                        false, QColor(), false);
}

Grid* Nuevo_grid(const QString& nombre, QWidget* padre)
{
    auto* g = new Grid(padre);
    g->setObjectName(nombre);
    return g;
}

// Reads rows with the company and the product bound as $1 and $2 (and the rest after them).
bool Lee(Resultado& rs, const QString& sql, const QList<QVariant>& valores)
{
    return Consulta_propia(sql, valores, rs, true);
}

QString Texto_celda(const Resultado& rs, int columna)
{
    return rs.esNulo(columna) ? QString() : rs.texto(columna);
}

// The costs come only through their masking views, and only for a login with the right COS: without
// it they are never read.
QString Costo_linea_movimiento(bool costos, const QString& d)
{
    if (!costos)
        return QStringLiteral("Null");
    return QStringLiteral("(Select C.COSTO_TOTAL_MOV From IN_MOVIMIENTO_DET_COSTO C Where C.CODIGO_EMPRESA = %1.CODIGO_EMPRESA"
                          " And C.CODIGO_BODEGA = %1.CODIGO_BODEGA And C.CODIGO_TIPO_MOVIMIENTO = %1.CODIGO_TIPO_MOVIMIENTO"
                          " And C.NUMERO_MOVIMIENTO = %1.NUMERO_MOVIMIENTO And C.CODIGO_UBICA = %1.CODIGO_UBICA"
                          " And C.CODIGO_PRODUCTO = %1.CODIGO_PRODUCTO And C.CODIGO_UM = %1.CODIGO_UM)")
        .arg(d);
}

// The pending kinds: their columns (caption, width, kind, length, decimals: "q" the product's
// quantity decimals) and their query ($1 company, $2 product, $3 the cost or Null without COS).
struct ColumnaPendiente {
    const char* titulo;
    const char* ancho;
    const char* tipo;
    const char* largo;
    const char* decimales;
};
struct Pendiente_def {
    QList<ColumnaPendiente> columnas;
    int costo;           // grid column of the cost (0: none)
    int transito;        // grid column coloured as the transit total (0: none)
    int reserva;         // grid column coloured as the reservation total (0: none)
    int desde;           // the grid column the query's first column goes to
    const char* sql;
};

const QString DESC_BODEGA = QStringLiteral(
    "rtrim(%1) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B Where B.CODIGO_EMPRESA = %2"
    " And B.CODIGO_BODEGA = %1), '')");

const Pendiente_def PENDIENTES[] = {
    {{{" ", "1", "B", "0", "0"}, {"Bodega", "13.2", "T", "86", "0"}, {"Fecha", "7", "F", "0", "0"},
      {"Tipo", "12.5", "T", "86", "0"}, {"Número", "5.9", "N", "10", "0"}, {"Ubi.", "7", "T", "10", "0"},
      {"U.M.", "4", "T", "5", "0"}, {"Entrada UM", "5.9", "N", "10", "q"}, {"Salida  UM", "5.9", "N", "10", "q"},
      {"Costo total", "13.4", "N", "20", "10"}, {"Entrada ST", "5.9", "N", "10", "q"}, {"Salida ST", "5.9", "N", "10", "q"}},
     10, 11, 12, 2,
     "Select rtrim(E.CODIGO_BODEGA) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B"
     " Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.CODIGO_BODEGA), '') As BODEGA,"
     " E.FECHA_MOVIMIENTO,"
     " rtrim(E.CODIGO_TIPO_MOVIMIENTO) || ': ' || coalesce((Select T.DESCRIPCION_CORTA_TIPO_MOVIMIENTO From IN_TIPO_MOVIMIENTO T"
     " Where T.CODIGO_EMPRESA = E.CODIGO_EMPRESA And T.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO), '') As TIPO,"
     " E.NUMERO_MOVIMIENTO, rtrim(D.CODIGO_UBICA), rtrim(D.CODIGO_UM), D.ENTRADA_UM, D.SALIDA_UM,"
     " %COSTO%, D.ENTRADA_ST, D.SALIDA_ST"
     " From IN_MOVIMIENTO_ENC E Join IN_MOVIMIENTO_DET D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
     " And D.CODIGO_BODEGA = E.CODIGO_BODEGA And D.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO"
     " And D.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO"
     " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_PRODUCTO = $2 And E.ESTADO_MOVIMIENTO = 'P' And $3::boolean Is Not Null"
     " Order By BODEGA, E.FECHA_MOVIMIENTO, TIPO, E.NUMERO_MOVIMIENTO"},
    {{{"Sucursal", "12.25", "T", "86", "0"}, {"Tipo ing.", "12.5", "T", "86", "0"}, {"Número", "6.25", "N", "10", "0"},
      {"Fecha", "7.1", "F", "0", "0"}, {"Bodega", "13.2", "T", "86", "0"}, {"Ubi.", "7", "T", "10", "0"},
      {"U.M.", "4", "T", "5", "0"}, {"Entrada UM", "6.4", "N", "10", "q"}, {"Costo total", "12.5", "N", "20", "10"},
      {"Entrada ST", "6.2", "N", "10", "q"}},
     9, 10, 0, 1,
     "Select rtrim(E.CODIGO_SUCURSAL) || ': ' || coalesce((Select S.NOMBRE_CORTO_SUCURSAL From GN_SUCURSAL S"
     " Where S.CODIGO_EMPRESA = E.CODIGO_EMPRESA And S.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL), '') As SUCURSAL,"
     " rtrim(E.CODIGO_TIPO_INGRESO) || ': ' || coalesce((Select T.DESCRIPCION_TIPO_INGRESO From IN_TIPO_INGRESO T"
     " Where T.CODIGO_EMPRESA = E.CODIGO_EMPRESA And T.CODIGO_TIPO_INGRESO = E.CODIGO_TIPO_INGRESO), '') As TIPO,"
     " E.NUMERO_INGRESO, E.FECHA_INGRESO,"
     " rtrim(D.CODIGO_BODEGA) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B"
     " Where B.CODIGO_EMPRESA = D.CODIGO_EMPRESA And B.CODIGO_BODEGA = D.CODIGO_BODEGA), ''),"
     " rtrim(D.CODIGO_UBICA), rtrim(D.CODIGO_UM), D.CANTIDAD_PRODUCTO_UM + D.CANTIDAD_BONIFICADA_UM,"
     " %COSTO%,"
     " (D.CANTIDAD_PRODUCTO_UM + D.CANTIDAD_BONIFICADA_UM) * (Select U.FACTOR_CONVERSION From IN_PRODUCTO_UM U"
     " Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA And U.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO And U.CODIGO_UM = D.CODIGO_UM)"
     " From IN_INGRESO_ENC E Join IN_INGRESO_DET D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
     " And D.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL And D.CODIGO_TIPO_INGRESO = E.CODIGO_TIPO_INGRESO"
     " And D.NUMERO_INGRESO = E.NUMERO_INGRESO"
     " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_PRODUCTO = $2 And E.ESTADO_INGRESO = 'P' And $3::boolean Is Not Null"
     " Order By SUCURSAL, TIPO, E.NUMERO_INGRESO"},
};

// The transfers' layout, leaving ('P') or arriving ('S', what is still to be received).
QString Sql_traslados(bool llegan)
{
    const QString cantidad = llegan ? QStringLiteral("D.CANTIDAD_TRASLADO_UM - coalesce(D.CANTIDAD_RECIBIDA_UM, 0)")
                                    : QStringLiteral("D.CANTIDAD_TRASLADO_UM");
    return QStringLiteral(
               "Select rtrim(E.CODIGO_BODEGA) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B"
               " Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.CODIGO_BODEGA), '') As ORIGEN,"
               " E.NUMERO_TRASLADO, E.FECHA_TRASLADO, rtrim(D.CODIGO_UBICA), rtrim(D.CODIGO_UM), %1,"
               " (%1) * (Select U.FACTOR_CONVERSION From IN_PRODUCTO_UM U Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
               " And U.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO And U.CODIGO_UM = D.CODIGO_UM),"
               " rtrim(E.BODEGA_DESTINO) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B"
               " Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.BODEGA_DESTINO), ''),"
               " rtrim(D.UBICA_DESTINO)"
               " From IN_TRASLADO_BODEGA_ENC E Join IN_TRASLADO_BODEGA_DET D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
               " And D.CODIGO_BODEGA = E.CODIGO_BODEGA And D.NUMERO_TRASLADO = E.NUMERO_TRASLADO"
               " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_PRODUCTO = $2 And E.ESTADO_TRASLADO = '%2' And $3::boolean Is Not Null"
               " Order By ORIGEN, E.NUMERO_TRASLADO")
        .arg(cantidad, llegan ? QStringLiteral("S") : QStringLiteral("P"));
}

const char* SQL_PEDIDOS =
    "Select rtrim(S.CODIGO_SUCURSAL) || ': ' || S.NOMBRE_SUCURSAL As SUCURSAL, E.NUMERO_PEDIDO, E.FECHA_PEDIDO,"
    " P.CORR_RESERVA, rtrim(B.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, rtrim(P.CODIGO_UBICA), rtrim(P.CODIGO_UM),"
    " P.RESERVA_UM, P.RESERVA_ST"
    " From FA_PEDIDO_RESERVA P Join FA_PEDIDO_ENC E On E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " And E.CODIGO_SUCURSAL = P.CODIGO_SUCURSAL And E.NUMERO_PEDIDO = P.NUMERO_PEDIDO And E.CORR_RESERVA = P.CORR_RESERVA"
    " Join GN_SUCURSAL S On S.CODIGO_EMPRESA = P.CODIGO_EMPRESA And S.CODIGO_SUCURSAL = P.CODIGO_SUCURSAL"
    " Join IN_BODEGA B On B.CODIGO_EMPRESA = P.CODIGO_EMPRESA And B.CODIGO_BODEGA = P.CODIGO_BODEGA"
    " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2 And $3::boolean Is Not Null"
    " Order By SUCURSAL, E.NUMERO_PEDIDO";

const QList<ColumnaPendiente> COLUMNAS_TRASLADO(bool llegan)
{
    return {{"Bodega Origen", "13.7", "T", "86", "0"},
            {"Número", "6.2", "N", "10", "0"},
            {"Fecha", "7.5", "F", "0", "0"},
            {"U.Origen", "7", "T", "10", "0"},
            {"U.M.", "4", "T", "5", "0"},
            {llegan ? "Entrada UM" : "Salida UM", "7", "N", "10", "q"},
            {llegan ? "Entrada ST" : "Salida ST", "7", "N", "10", "q"},
            {"B.Destino", "17.5", "T", "86", "0"},
            {"U.Destino", "7", "T", "10", "0"}};
}

const QList<ColumnaPendiente> COLUMNAS_PEDIDO = {
    {"Sucursal", "19.7", "T", "86", "0"},           {"Número", "6.2", "N", "10", "0"},
    {"Fecha", "7.5", "F", "0", "0"},                {"Correlativo Reserva", "7.4", "N", "10", "0"},
    {"Bodega", "24.6", "T", "86", "0"},             {"Ubicación", "7", "T", "91", "0"},
    {"U.M.", "4", "T", "5", "0"},                   {"Reserva UM", "7", "N", "10", "q"},
    {"Reserva ST", "7", "N", "10", "q"}};

QStringList Items(Resultado& rs)
{
    QStringList items;
    for (; !rs.eof(); rs.siguiente())
        items << rs.texto(1).trimmed() + QStringLiteral(": ") + rs.texto(2);
    return items;
}

} // namespace

conPRODUCTO::conPRODUCTO(QWidget* padre) : Consulta_producto(NOMBRE, 4815, padre)
{
}

Grid* conPRODUCTO::Grid_nuevo(const QString& nombre, QWidget* padre)
{
    auto* g = Nuevo_grid(nombre, padre);
    Registra_grid(nombre, g);
    return g;
}

conPRODUCTO::~conPRODUCTO()
{
    delete original_;
    delete carpeta_;
}

QLineEdit* conPRODUCTO::Caja(const QString& nombre)
{
    static const QStringList derecha = {"COSTO_PROMEDIO", "COSTO_ACTIVO", "DESCUENTO_PRODUCTO", "DISPONIBLE_PRODUCTO",
                                        "RESERVA_PRODUCTO", "TRANSITO_PRODUCTO", "TOTAL", "TOT_TRANSITO", "TOT_RESERVA"};
    QLineEdit* c = Caja_consulta(nombre, this, derecha.contains(nombre));
    Registra_caja(c);
    return c;
}

// --- Design ----------------------------------------------------------------------------------------

void conPRODUCTO::Pestanas(QTabWidget* pestanas)
{
    costos_ = Permiso_usuario(QStringLiteral("COS"));
    pestanas->addTab(Pestana_existencia(), QStringLiteral("  Existencia - Precio"));
    pestanas->addTab(Pestana_movimiento(), QStringLiteral("Movimiento"));
    pestanas->addTab(Pestana_referencia(), QStringLiteral("Referencia"));
    pestanas->addTab(Pestana_proveedor(), QStringLiteral("Proveedor"));
    pestanas->addTab(Pestana_imagen(), QStringLiteral("Imagen"));
    connect(pestanas, &QTabWidget::currentChanged, this, [this](int i) {
        SUCURSAL->setEnabled(i == 0);
        BODEGA_PRECIO->setEnabled(i == 0);
        FECHAI->setEnabled(i == 1);
        FECHAF->setEnabled(i == 1);
    });
    FECHAI->setEnabled(false);
    FECHAF->setEnabled(false);
    // Alt+B reads the authorised movements from any tab, the search button enabled or not.
    auto* altB = new QAction(this);
    altB->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_B)});
    connect(altB, &QAction::triggered, this, [this] { Movimientos_autorizados(); });
    addAction(altB);
    Pestanas_perezosas(pestanas, {[this] { Lee_Tab0(); }, [this] { Lee_Tab1(); }, [this] { Lee_Tab2(); },
                                  [this] { Lee_Tab3(); }, [this] { Lee_Tab4(); }});
}

void conPRODUCTO::Tras_disenar()
{
    Llena_combo();
}


void conPRODUCTO::Filas_generales(General_consulta& general)
{
    const QList<QPair<const char*, const char*>> campos = {
        {"DESCRIPCION_CORTA_PRODUCTO", "Descripción corta :"}, {"CODIGO_BARRAS", "Código de barras :"},
        {"COD_PRODUCTO_PROVEEDOR", "Código del proveedor :"},  {"ESTADO_PRODUCTO", "Estado :"},
        {"TIPO_COSTO", "Tipo de costo :"},                      {"COSTO_PROMEDIO", "Costo promedio :"},
        {"COSTO_ACTIVO", "Costo activo :"},                     {"ORIGEN_PRODUCTO", "Origen :"},
        {"SUGERENCIA_COMPRA", "Base para compra :"},            {"DISPONIBILIDAD", "Características de disponibilidad :"},
        {"EXENTO_IVA", "Exento de I.V.A. :"},                   {"DESCUENTO_PRODUCTO", "% Descuento :"}};
    static const QStringList derecha = {"COSTO_PROMEDIO", "COSTO_ACTIVO", "DESCUENTO_PRODUCTO"};
    for (int i = 0; i < campos.size(); ++i)
        general.Agrega_campo(campos.at(i).first, campos.at(i).second, (i / 4) * 2, i % 4,
                             derecha.contains(QString::fromLatin1(campos.at(i).first)));
    DESCRIPCION_PRODUCTO = general.cajas.at(1);
}


QWidget* conPRODUCTO::Pestana_existencia()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    const Existencia_consulta existencia = Crea_existencia(pagina, capa);
    for (QLineEdit* c : existencia.globales)
        Registra_caja(c);
    frmBODEGA = existencia.frmBODEGA;
    frmUBICACION = existencia.frmUBICACION;
    Registra_grid(QStringLiteral("BODEGA"), existencia.BODEGA);
    Registra_grid(QStringLiteral("UBICACION"), existencia.UBICACION);

    auto* frmPRECIO = new QGroupBox(QStringLiteral("          Precios"), pagina);
    frmPRECIO->setObjectName(QStringLiteral("frmPRECIO"));
    auto* p = new QGridLayout(frmPRECIO);
    SUCURSAL = new QComboBox(frmPRECIO);
    SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    BODEGA_PRECIO = new QComboBox(frmPRECIO);
    BODEGA_PRECIO->setObjectName(QStringLiteral("BODEGA_PRECIO"));
    lblBODEGA_PRECIO = new QLabel(QStringLiteral("Bodega ref. "), frmPRECIO);
    p->addWidget(new QLabel(QStringLiteral("Sucursal "), frmPRECIO), 0, 0);
    p->addWidget(SUCURSAL, 0, 1);
    p->addWidget(lblBODEGA_PRECIO, 0, 2);
    p->addWidget(BODEGA_PRECIO, 0, 3);
    p->setColumnStretch(4, 1);
    p->addWidget(Grid_nuevo(QStringLiteral("PRECIO"), frmPRECIO), 1, 0, 1, 5);
    capa->addWidget(frmPRECIO, 1);
    for (QComboBox* c : {SUCURSAL, BODEGA_PRECIO})
        connect(c, &QComboBox::activated, this, [this] {
            if (!llenandoCombos_)
                Consulta_precios();
        });
    connect(grid(QStringLiteral("BODEGA")), &Grid::dejaCelda, this, [this](int, int, int nuevaCol, int nuevaFila, bool*) {
        if (nuevaCol > 0 && nuevaFila > 0)
            Ubicaciones(nuevaFila);
    });
    return pagina;
}

QWidget* conPRODUCTO::Pestana_movimiento()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    auto* frmPENDIENTE = new QGroupBox(QStringLiteral("Integración de mercadería en tránsito y reserva"), pagina);
    frmPENDIENTE->setObjectName(QStringLiteral("frmPENDIENTE"));
    auto* pend = new QGridLayout(frmPENDIENTE);
    QLineEdit* transito = Caja(QStringLiteral("TOT_TRANSITO"));
    QLineEdit* reserva = Caja(QStringLiteral("TOT_RESERVA"));
    Colores_transito(transito);
    Colores_reserva(reserva);
    MOVS = new QTabBar(frmPENDIENTE);
    MOVS->setObjectName(QStringLiteral("MOVS"));
    for (const char* t : {" Movimiento", " Ingreso c/costo", " Salida * traslado", " Entrada * traslado", " Pedido"})
        MOVS->addTab(QString::fromUtf8(t));
    pend->addWidget(MOVS, 0, 0, 2, 1, Qt::AlignBottom);
    pend->addWidget(new QLabel(QStringLiteral("TOTAL Tránsito "), frmPENDIENTE), 0, 1);
    pend->addWidget(transito, 0, 2);
    pend->addWidget(new QLabel(QStringLiteral("TOTAL Reserva "), frmPENDIENTE), 1, 1);
    pend->addWidget(reserva, 1, 2);
    pend->setColumnStretch(0, 1);
    pend->addWidget(Grid_nuevo(QStringLiteral("MOV_PEND"), frmPENDIENTE), 2, 0, 1, 3);
    capa->addWidget(frmPENDIENTE, 1);
    connect(MOVS, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0)
            Pendientes(Pendiente(i));
    });
    connect(grid(QStringLiteral("MOV_PEND")), &Grid::botonPresionado, this, [this](int, int fila) {
        Abre_movimiento(grid(QStringLiteral("MOV_PEND")), fila);
    });

    auto* frmAUTORIZADO = new QGroupBox(QStringLiteral("          Entradas y salidas autorizadas"), pagina);
    frmAUTORIZADO->setObjectName(QStringLiteral("frmAUTORIZADO"));
    auto* aut = new QGridLayout(frmAUTORIZADO);
    auto* CON_MOV = new QToolBar(frmAUTORIZADO);
    CON_MOV->setObjectName(QStringLiteral("CON_MOV"));
    buscarMov_ = CON_MOV->addAction(Icono(QStringLiteral("BUSCAR")), QStringLiteral("&Buscar"));
    buscarMov_->setObjectName(QStringLiteral("Consultar"));
    CON_MOV->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Prepara_botones(CON_MOV, 32);
    connect(buscarMov_, &QAction::triggered, this, [this] { Movimientos_autorizados(); });
    FECHAI = new QDateEdit(frmAUTORIZADO);
    FECHAI->setObjectName(QStringLiteral("FECHAI"));
    FECHAF = new QDateEdit(frmAUTORIZADO);
    FECHAF->setObjectName(QStringLiteral("FECHAF"));
    for (QDateEdit* f : {FECHAI, FECHAF}) {
        f->setCalendarPopup(true);
        f->setDisplayFormat(Formato_fecha(sesion().patronFecha));
        connect(f, &QDateEdit::dateChanged, buscarMov_, [this] { buscarMov_->setEnabled(true); });
    }
    aut->addWidget(CON_MOV, 0, 0, 2, 1, Qt::AlignRight);
    aut->addWidget(new QLabel(QStringLiteral("Fecha inicial"), frmAUTORIZADO), 0, 1);
    aut->addWidget(FECHAI, 0, 2);
    aut->addWidget(new QLabel(QStringLiteral("Fecha final"), frmAUTORIZADO), 1, 1);
    aut->addWidget(FECHAF, 1, 2);
    aut->setColumnStretch(0, 1);
    aut->addWidget(Grid_nuevo(QStringLiteral("MOV_AUT"), frmAUTORIZADO), 2, 0, 1, 3);
    capa->addWidget(frmAUTORIZADO, 2);
    connect(grid(QStringLiteral("MOV_AUT")), &Grid::botonPresionado, this, [this](int, int fila) {
        Abre_movimiento(grid(QStringLiteral("MOV_AUT")), fila);
    });
    // The range starts on the first day of the server's month and ends today.
    Resultado rs;
    if (Lee(rs, QStringLiteral("Select date_trunc('month', localtimestamp)::date, current_date"), {}) && !rs.eof()) {
        FECHAI->setDate(QDate::fromString(rs.texto(1), Qt::ISODate));
        FECHAF->setDate(QDate::fromString(rs.texto(2), Qt::ISODate));
    }
    return pagina;
}

QWidget* conPRODUCTO::Pestana_referencia()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    auto* datos = new QGridLayout;
    const QList<QPair<const char*, const char*>> referencias = {{"CODIGO_FAMILIA", "Familia :"},
                                                                {"CODIGO_SUBFAMILIA", "Sub familia :"},
                                                                {"CODIGO_TIPO_PROD", "Tipo de producto :"},
                                                                {"CODIGO_MARCA", "Marca :"}};
    for (int i = 0; i < referencias.size(); ++i) {
        const int fila = (i / 2) * 2, col = (i % 2) * 2;
        datos->addWidget(Titulo(QString::fromUtf8(referencias.at(i).second), pagina), fila, col, 1, 2);
        QLineEdit* c = Caja(QString::fromLatin1(referencias.at(i).first));
        c->setParent(pagina);
        c->setMaximumWidth(90);
        datos->addWidget(c, fila + 1, col);
        auto* d = new QLabel(pagina);
        d->setObjectName(QStringLiteral("des") + QString::fromLatin1(referencias.at(i).first));
        descripciones_ << d;
        datos->addWidget(d, fila + 1, col + 1);
    }
    datos->setColumnStretch(1, 1);
    datos->setColumnStretch(3, 1);
    capa->addLayout(datos);

    auto* fila = new QHBoxLayout;
    frmUM = new QGroupBox(QStringLiteral("          Unidades de medida"), pagina);
    frmUM->setObjectName(QStringLiteral("frmUM"));
    auto* um = new QVBoxLayout(frmUM);
    um->addWidget(Grid_nuevo(QStringLiteral("UM"), frmUM));
    frmUM->setFixedWidth(ANCHO_UM / TWIPS_POR_PIXEL);
    frmASOCIADO = new QGroupBox(QStringLiteral("Productos asociados al facturar"), pagina);
    frmASOCIADO->setObjectName(QStringLiteral("frmASOCIADO"));
    auto* aso = new QVBoxLayout(frmASOCIADO);
    PRODUCTO_COMPUESTO = new QCheckBox(QStringLiteral("Compuesto"), frmASOCIADO);
    PRODUCTO_COMPUESTO->setObjectName(QStringLiteral("PRODUCTO_COMPUESTO"));
    connect(PRODUCTO_COMPUESTO, &QCheckBox::clicked, this, [this] { PRODUCTO_COMPUESTO->setChecked(compuesto_); });
    aso->addWidget(PRODUCTO_COMPUESTO);
    aso->addWidget(Grid_nuevo(QStringLiteral("ASOCIADO"), frmASOCIADO));
    frmASOCIADO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fila->addWidget(frmUM);
    fila->addWidget(frmASOCIADO, 1);
    capa->addLayout(fila, 1);

    auto* frmSUBCODIGO = new QGroupBox(QStringLiteral("          Subcódigos"), pagina);
    frmSUBCODIGO->setObjectName(QStringLiteral("frmSUBCODIGO"));
    auto* sub = new QGridLayout(frmSUBCODIGO);
    sub->addWidget(Titulo(QStringLiteral("Tipo :"), frmSUBCODIGO), 0, 0, 1, 2);
    QLineEdit* tipo = Caja(QStringLiteral("CODIGO_TIPO_SUBCODIGO"));
    tipo->setParent(frmSUBCODIGO);
    tipo->setMaximumWidth(90);
    sub->addWidget(tipo, 1, 0);
    desCODIGO_TIPO_SUBCODIGO = new QLabel(frmSUBCODIGO);
    desCODIGO_TIPO_SUBCODIGO->setObjectName(QStringLiteral("desCODIGO_TIPO_SUBCODIGO"));
    descripciones_ << desCODIGO_TIPO_SUBCODIGO;
    sub->addWidget(desCODIGO_TIPO_SUBCODIGO, 1, 1);
    sub->addWidget(Titulo(QStringLiteral("Subcódigo barras :"), frmSUBCODIGO), 0, 2);
    QLineEdit* barras = Caja(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"));
    barras->setParent(frmSUBCODIGO);
    sub->addWidget(barras, 1, 2);
    sub->setColumnStretch(1, 1);
    sub->addWidget(Grid_nuevo(QStringLiteral("SCOD"), frmSUBCODIGO), 2, 0, 1, 3);
    capa->addWidget(frmSUBCODIGO, 1);
    return pagina;
}

QWidget* conPRODUCTO::Pestana_proveedor()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->addWidget(Grid_nuevo(QStringLiteral("PRODPROV"), pagina));
    return pagina;
}

QWidget* conPRODUCTO::Pestana_imagen()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    frmIMAGEN = new QScrollArea(pagina);
    frmIMAGEN->setObjectName(QStringLiteral("frmIMAGEN"));
    frmIMAGEN->setFrameShape(QFrame::NoFrame);
    frmIMAGEN->setFocusPolicy(Qt::StrongFocus);
    frmIMAGEN->installEventFilter(this);
    PImagen = new QLabel;
    PImagen->setObjectName(QStringLiteral("PImagen"));
    PImagen->setCursor(Qt::OpenHandCursor);
    PImagen->installEventFilter(this);
    frmIMAGEN->setWidget(PImagen);
    capa->addWidget(frmIMAGEN, 1);
    AJUSTAR = new QCheckBox(QStringLiteral("Ajustar imagen al espacio disponible"), pagina);
    AJUSTAR->setObjectName(QStringLiteral("AJUSTAR"));
    connect(AJUSTAR, &QCheckBox::toggled, this, [this] { Ajusta_imagen(); });
    capa->addWidget(AJUSTAR);
    return pagina;
}

void conPRODUCTO::Define_grids()
{
    costos_ = Permiso_usuario(QStringLiteral("COS"));
    const QString q = QString::number(decCantidad_);
    Limpia_columnas_grid();
    Columna(QStringLiteral("Bodega"), QStringLiteral("12"), QStringLiteral("T"), QStringLiteral("86"), QStringLiteral("0"));
    Columna(QStringLiteral("Disponible"), QStringLiteral("7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("Reserva"), QStringLiteral("6.7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("Tránsito"), QStringLiteral("6.7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("TOTAL"), QStringLiteral("7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("Costo en bodega"), QStringLiteral("12"), QStringLiteral("N"), QStringLiteral("20"), QStringLiteral("10"),
            !costos_);
    Configura_grid(grid(QStringLiteral("BODEGA")), NOMBRE + QStringLiteral("_BOD"), false, false, false, true, false, true, true, 0);
    if (costos_ && grid(QStringLiteral("BODEGA"))->anchoColumna(6) <= 0)
        grid(QStringLiteral("BODEGA"))->ponAnchoColumna(6, 12);

    Limpia_columnas_grid();
    Columna(QStringLiteral("Ubicación"), QStringLiteral("15"), QStringLiteral("T"), QStringLiteral("91"), QStringLiteral("0"));
    for (const char* t : {"Disponible", "Reserva", "Tránsito", "TOTAL"})
        Columna(QString::fromUtf8(t), QStringLiteral("7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Configura_grid(grid(QStringLiteral("UBICACION")), NOMBRE + QStringLiteral("_UBI"), false, false, false, true, false, true, true, 0);

    Limpia_columnas_grid();
    Columna(QStringLiteral("U.Medida"), QStringLiteral("15"), QStringLiteral("L"));
    Columna(QStringLiteral("Nivel"), QStringLiteral("16"), QStringLiteral("L"));
    Configura_grid(grid(QStringLiteral("PRECIO")), NOMBRE + QStringLiteral("_PRE"), false, false, false, true, false, true, true, 0);

    Limpia_columnas_grid();
    Columna(QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("B"), QString(), QString(), false, false);
    Columna(QStringLiteral("Bodega"), QStringLiteral("13.2"), QStringLiteral("T"), QStringLiteral("86"));
    Columna(QStringLiteral("Fecha"), QStringLiteral("7"), QStringLiteral("F"));
    Columna(QStringLiteral("Tipo"), QStringLiteral("12.5"), QStringLiteral("T"), QStringLiteral("86"));
    Columna(QStringLiteral("Número"), QStringLiteral("5.9"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("0"));
    Columna(QStringLiteral("Ubi."), QStringLiteral("5"), QStringLiteral("T"), QStringLiteral("10"));
    Columna(QStringLiteral("U.M."), QStringLiteral("4"), QStringLiteral("T"), QStringLiteral("5"));
    Columna(QStringLiteral("Entrada UM"), QStringLiteral("5.9"), QStringLiteral("N"), QStringLiteral("10"), q);
    Columna(QStringLiteral("Salida  UM"), QStringLiteral("5.9"), QStringLiteral("N"), QStringLiteral("10"), q);
    Columna(QStringLiteral("Costo movimiento"), QStringLiteral("13.4"), QStringLiteral("N"), QStringLiteral("20"),
            QStringLiteral("10"), !costos_);
    Configura_grid(grid(QStringLiteral("MOV_AUT")), NOMBRE + QStringLiteral("_MA"), false, false, false, true, false, true, true, 0);
    if (costos_ && grid(QStringLiteral("MOV_AUT"))->anchoColumna(10) <= 0)
        grid(QStringLiteral("MOV_AUT"))->ponAnchoColumna(10, 13.4);

    Limpia_columnas_grid();
    Columna(QStringLiteral("Código"), QStringLiteral("5.2"), QStringLiteral("T"), QStringLiteral("5"));
    Columna(QStringLiteral("Descripción"), QStringLiteral("18.2"), QStringLiteral("T"), QStringLiteral("80"));
    Columna(QStringLiteral("D.Corta"), QStringLiteral("8.5"), QStringLiteral("T"), QStringLiteral("20"));
    Columna(QStringLiteral("F.Conversión"), QStringLiteral("9.4"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("Estado"), QStringLiteral("7.4"), QStringLiteral("T"), QStringLiteral("15"));
    Columna(QStringLiteral("Omisión en función"), QStringLiteral("25"), QStringLiteral("T"), QStringLiteral("40"));
    Configura_grid(grid(QStringLiteral("UM")), NOMBRE + QStringLiteral("_UM"), false, false, true, true, false, true, true, 0);

    Limpia_columnas_grid();
    Columna(QStringLiteral("Código"), QStringLiteral("8"), QStringLiteral("T"), QStringLiteral("30"));
    Columna(QStringLiteral("Descripción"), QStringLiteral("17.875"), QStringLiteral("T"), QStringLiteral("80"));
    Columna(QStringLiteral("Unidad medida"), QStringLiteral("9.5"), QStringLiteral("T"), QStringLiteral("20"));
    Columna(QStringLiteral("Cantidad"), QStringLiteral("7.9"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Configura_grid(grid(QStringLiteral("ASOCIADO")), NOMBRE + QStringLiteral("_ASO"), false, false, true, true, false, true, true, 0);

    Limpia_columnas_grid();
    Columna(QString(), QStringLiteral("13"), QStringLiteral("L"), QStringLiteral("3D"), QString(), false, false);
    Grid* pp = grid(QStringLiteral("PRODPROV"));
    Configura_grid(pp, NOMBRE + QStringLiteral("_PP"), false, false, true, false, false, true, true, 0);
    pp->ponFilas(10);
    pp->modelo()->ponTitulo(1, QStringLiteral("Proveedores -->"));
    const char* etiquetas[] = {"Descripción corta", "Mínimo compra", "Múltiplo pedido", "Código barras", "Código proveedor",
                               "Tipo tiempo", "Tiempo entrega", "Última compra", "Estado relación"};
    for (int f = 1; f <= 9; ++f)
        pp->ponTexto(1, f, QString::fromUtf8(etiquetas[f - 1]));
    pp->fijaPrimeraColumna(true);

    for (const char* g : {"BODEGA", "UBICACION", "PRECIO", "MOV_AUT", "UM", "ASOCIADO"})
        grid(QString::fromLatin1(g))->ponFilas(0);
    static const QStringList secciones = {"_BOD", "_UBI", "_PRE", "_MA", "_UM", "_ASO", "_PP"};
    const QStringList nombres = {"BODEGA", "UBICACION", "PRECIO", "MOV_AUT", "UM", "ASOCIADO", "PRODPROV"};
    for (int i = 0; i < nombres.size(); ++i)
        Guarda_anchos(grid(nombres.at(i)), NOMBRE + secciones.at(i));
}

void conPRODUCTO::Llena_combo()
{
    llenandoCombos_ = true;
    SUCURSAL->clear();
    BODEGA_PRECIO->clear();
    Resultado rs;
    if (Lee(rs, QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL Where CODIGO_EMPRESA = $1"
                               " Order By CODIGO_SUCURSAL"),
            {servicios().ID_EMPRESA()})) {
        SUCURSAL->addItems(Items(rs));
        SUCURSAL->setCurrentIndex(Indice_codigo(SUCURSAL, servicios().ID_SUCURSAL().trimmed()));
    }
    Resultado rb;
    if (Lee(rb, QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = $1"
                               " Order By CODIGO_BODEGA"),
            {servicios().ID_EMPRESA()})) {
        BODEGA_PRECIO->addItems(Items(rb));
        BODEGA_PRECIO->setCurrentIndex(BODEGA_PRECIO->count() > 0 ? 0 : -1);
    }
    llenandoCombos_ = false;
    Consulta_precios();
}

// --- Load, search, company ------------------------------------------------------------------------

void conPRODUCTO::Toma_llave()
{
    // The button's own Alt+B would make the window's ambiguous.
    buscarMov_->setShortcutContext(Qt::WidgetShortcut);
    const QString codigo = Saca_valor().toString();
    campo(QStringLiteral("CODIGO_PRODUCTO"))->setText(codigo);
    if (!codigo.isEmpty()) {
        LeeDatos();
        Marca_empresa();
    } else {
        Lee_pestana_actual();
    }
    if (!costos_) {
        campo(QStringLiteral("COSTO_PROMEDIO"))->setText(MASCARA_COSTO);
        campo(QStringLiteral("COSTO_ACTIVO"))->setText(MASCARA_COSTO);
    }
}

QString conPRODUCTO::Busca_codigo(const QString& texto, QString& descripcion)
{
    QString codigo = texto, unidad, cantidad;
    return Busca_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("INVC"), descripcion, unidad, cantidad);
}

bool conPRODUCTO::Lista_productos(QString& codigo)
{
    Apila_valor(true);
    Apila_valor(QString());
    Lista_seleccion::muestra<lisPRODUCTO>();
    if (!Saca_valor().toBool())
        return false;
    codigo = Saca_valor().toString();
    return true;
}

void conPRODUCTO::Limpia_encabezado()
{
    const QString codigo = producto();
    for (QLineEdit* c : cajas())
        c->clear();
    campo(QStringLiteral("CODIGO_PRODUCTO"))->setText(codigo);
    for (QLabel* d : std::as_const(descripciones_))
        d->clear();
    tipoSubcodigo_.clear();
}

void conPRODUCTO::LeeDatos()
{
    const QString codigo = producto();
    Limpia_encabezado();
    const QString costos = costos_ ? QStringLiteral("(Select to_char(C.COSTO_PROMEDIO, 'FM9999999990.0000000000') From IN_PRODUCTO_COSTO C"
                                                    " Where C.CODIGO_EMPRESA = IN_PRODUCTO.CODIGO_EMPRESA"
                                                    " And C.CODIGO_PRODUCTO = IN_PRODUCTO.CODIGO_PRODUCTO),"
                                                    " (Select to_char(C.COSTO_ACTIVO, 'FM9999999990.0000000000') From IN_PRODUCTO_COSTO C"
                                                    " Where C.CODIGO_EMPRESA = IN_PRODUCTO.CODIGO_EMPRESA"
                                                    " And C.CODIGO_PRODUCTO = IN_PRODUCTO.CODIGO_PRODUCTO)")
                                   : QStringLiteral("Null, Null");
    Resultado rs;
    const bool leido =
        Lee(rs,
            QStringLiteral(
                "Select Case TIPO_COSTO When 'P' Then 'Promedio' When 'B' Then 'Por bodega' When 'E' Then 'PEPS'"
                " When 'U' Then 'UEPS' Else 'Último / Standard' End, %1,"
                " Case When ORIGEN_PRODUCTO = 'N' Then 'Nacional' Else 'Importado' End,"
                " Case When SUGERENCIA_COMPRA = 'E' Then 'Estadístico' Else 'Pronóstico de venta' End,"
                " Case TPO_TIEMPO_DISPONIBLE When 'D' Then 'Dias' When 'M' Then 'Meses' When 'A' Then 'Años' End,"
                " MIN_TIEMPO_DISPONIBLE, MAX_TIEMPO_DISPONIBLE, rtrim(CODIGO_TIPO_PROD), rtrim(CODIGO_TIPO_SUBCODIGO),"
                " Case When CODIGO_BARRAS_SUBCODIGO = 'N' Then 'No crea' Else 'Si crea' End, rtrim(CODIGO_FAMILIA),"
                " rtrim(CODIGO_SUBFAMILIA), rtrim(CODIGO_MARCA),"
                " Case When ESTADO_PRODUCTO = 'A' Then 'Activo' Else 'Inactivo' End, rtrim(CODIGO_BARRAS),"
                " rtrim(COD_PRODUCTO_PROVEEDOR), DESCRIPCION_CORTA_PRODUCTO, DESCRIPCION_PRODUCTO,"
                " Case When EXENTO_IVA = 'S' Then 'SI es exento' Else 'NO es exento' End,"
                " to_char(coalesce(DESCUENTO_PRODUCTO, 0), 'FM990.00'),"
                " Case When PRODUCTO_COMPUESTO = 'S' Then 1 Else 0 End"
                " From IN_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2")
                .arg(costos),
            {servicios().ID_EMPRESA(), codigo});
    const bool hay = leido && !rs.eof();
    if (hay) {
        const char* destinos[] = {"TIPO_COSTO", "COSTO_PROMEDIO", "COSTO_ACTIVO", "ORIGEN_PRODUCTO", "SUGERENCIA_COMPRA",
                                  nullptr, nullptr, nullptr, "CODIGO_TIPO_PROD", "CODIGO_TIPO_SUBCODIGO",
                                  "CODIGO_BARRAS_SUBCODIGO", "CODIGO_FAMILIA", "CODIGO_SUBFAMILIA", "CODIGO_MARCA",
                                  "ESTADO_PRODUCTO", "CODIGO_BARRAS", "COD_PRODUCTO_PROVEEDOR", "DESCRIPCION_CORTA_PRODUCTO",
                                  "DESCRIPCION_PRODUCTO", "EXENTO_IVA", "DESCUENTO_PRODUCTO"};
        for (int i = 0; i < 21; ++i)
            if (destinos[i])
                campo(QString::fromLatin1(destinos[i]))->setText(Texto_celda(rs, i + 1));
        const QString unidad = Texto_celda(rs, 6);
        campo(QStringLiteral("DISPONIBILIDAD"))
            ->setText(unidad.isEmpty() ? QStringLiteral(" ** No aplica, pues la disponibilidad la define el pronóstico de ventas **")
                                       : QStringLiteral("(") + unidad + QStringLiteral(")   Mínimo: ") + Texto_celda(rs, 7)
                                             + QStringLiteral(", Máximo: ") + Texto_celda(rs, 8));
        compuesto_ = rs.texto(22) == QLatin1String("1");
        PRODUCTO_COMPUESTO->setChecked(compuesto_);
        decCantidad_ = Decimales_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("C")).toInt();
        decPrecio_ = Decimales_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("P")).toInt();
    }
    if (!costos_) {
        campo(QStringLiteral("COSTO_PROMEDIO"))->setText(MASCARA_COSTO);
        campo(QStringLiteral("COSTO_ACTIVO"))->setText(MASCARA_COSTO);
    }
    Decimales_movimientos();
    Limpia_pestanas();
}

void conPRODUCTO::Decimales_movimientos()
{
    Grid* g = grid(QStringLiteral("MOV_AUT"));
    for (int c : {8, 9})
        g->modelo()->ponDecimalesColumna(c, decCantidad_);
}

void conPRODUCTO::Limpia_empresa()
{
    Limpia_encabezado();
    campo(QStringLiteral("CODIGO_PRODUCTO"))->clear();
    Define_grids();
    Llena_combo();
    Grid* scod = grid(QStringLiteral("SCOD"));
    scod->ponFilas(0);
    scod->modelo()->defineColumnas({});
    grid(QStringLiteral("MOV_PEND"))->ponFilas(0);
    PImagen->clear();
    PImagen->resize(0, 0);
    delete original_;
    original_ = nullptr;
    archivoImagen_.clear();
}

// --- Stock and prices -----------------------------------------------------------------------------

void conPRODUCTO::Lee_Tab0()
{
    Tab0_Existencia_global();
    Grid* bodegas = grid(QStringLiteral("BODEGA"));
    bodegas->ponFilas(0);
    grid(QStringLiteral("UBICACION"))->ponFilas(0);
    Resultado rs;
    if (Lee(rs,
            QStringLiteral("Select rtrim(P.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, P.DISPONIBLE_BP, P.RESERVA_BP,"
                           " P.TRANSITO_BP, P.DISPONIBLE_BP + P.RESERVA_BP + P.TRANSITO_BP, %1"
                           " From IN_BODEGA_PRODUCTO P Join IN_BODEGA B On B.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                           " And B.CODIGO_BODEGA = P.CODIGO_BODEGA"
                           " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2"
                           " And P.DISPONIBLE_BP + P.RESERVA_BP + P.TRANSITO_BP > 0 Order By P.CODIGO_BODEGA")
                .arg(costos_ ? QStringLiteral("(Select C.COSTO_BP From IN_BODEGA_PRODUCTO_COSTO C Where C.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                              " And C.CODIGO_BODEGA = P.CODIGO_BODEGA And C.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO)")
                             : QStringLiteral("Null")),
            {servicios().ID_EMPRESA(), producto()})) {
        Llena_existencias(bodegas, rs, 6, decCantidad_);
    }
    if (bodegas->filas() > 0) {
        bodegas->ponCeldaActiva(1, 1);
        Ubicaciones(1);
    }
    const bool porBodega = campo(QStringLiteral("TIPO_COSTO"))->text() == QLatin1String("Por bodega");
    bodegas->setColumnHidden(5, !(porBodega && costos_));
    lblBODEGA_PRECIO->setVisible(porBodega);
    BODEGA_PRECIO->setVisible(porBodega);
    Consulta_precios();
}

void conPRODUCTO::Tab0_Existencia_global()
{
    const char* nombres[] = {"DISPONIBLE_PRODUCTO", "RESERVA_PRODUCTO", "TRANSITO_PRODUCTO", "TOTAL", "TOT_RESERVA", "TOT_TRANSITO"};
    for (const char* n : nombres)
        campo(QString::fromLatin1(n))->clear();
    Resultado rs;
    if (!Lee(rs,
             QStringLiteral("Select DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO,"
                            " DISPONIBLE_PRODUCTO + RESERVA_PRODUCTO + TRANSITO_PRODUCTO"
                            " From IN_PRODUCTO_EXISTENCIA Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
             {servicios().ID_EMPRESA(), producto()})
        || rs.eof())
        return;
    for (int i = 0; i < 4; ++i)
        campo(QString::fromLatin1(nombres[i]))->setText(Formatea_cantidad(Texto_celda(rs, i + 1), decCantidad_));
    campo(QStringLiteral("TOT_RESERVA"))->setText(campo(QStringLiteral("RESERVA_PRODUCTO"))->text());
    campo(QStringLiteral("TOT_TRANSITO"))->setText(campo(QStringLiteral("TRANSITO_PRODUCTO"))->text());
}

void conPRODUCTO::Ubicaciones(int fila)
{
    Grid* bodegas = grid(QStringLiteral("BODEGA"));
    Grid* ubicaciones = grid(QStringLiteral("UBICACION"));
    const QString bodega = Codigo_celda(bodegas, 1, fila);
    ubicaciones->ponFilas(0);
    Resultado rs;
    if (!Lee(rs,
             QStringLiteral("Select rtrim(P.CODIGO_UBICA) || ': ' || U.DESCRIPCION_UBICA, P.DISPONIBLE_UP, P.RESERVA_UP,"
                            " P.TRANSITO_UP, P.DISPONIBLE_UP + P.RESERVA_UP + P.TRANSITO_UP"
                            " From IN_UBICACION_PRODUCTO P Join IN_UBICACION U On U.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                            " And U.CODIGO_BODEGA = P.CODIGO_BODEGA And U.CODIGO_UBICA = P.CODIGO_UBICA"
                            " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2 And P.CODIGO_BODEGA = $3"
                            " And P.DISPONIBLE_UP + P.RESERVA_UP + P.TRANSITO_UP > 0 Order By P.CODIGO_UBICA"),
             {servicios().ID_EMPRESA(), producto(), bodega}))
        return;
    Llena_existencias(ubicaciones, rs, 5, decCantidad_);
}

void conPRODUCTO::Consulta_precios()
{
    Grid* g = grid(QStringLiteral("PRECIO"));
    if (!g)
        return;
    g->ponFilas(0);
    g->cortaColumnas(2);
    const QString empresa = Texto_SQL(servicios().ID_EMPRESA());
    const QString sucursal = Texto_SQL(Codigo_item(SUCURSAL->currentText()));
    const QString codigo = Texto_SQL(producto());
    const QString bodega = BODEGA_PRECIO->isVisibleTo(this) ? Texto_SQL(Codigo_item(BODEGA_PRECIO->currentText()))
                                                            : QStringLiteral("Null");
    const QString argumentos = QStringLiteral("(%1, %2, %3, %4)").arg(empresa, sucursal, codigo, bodega);
    Resultado rs;
    if (Lee_consulta(rs, QStringLiteral("Select columna From in_consulta_precios_columnas") + argumentos
                             + QStringLiteral("; Select unidad, nivel, columna, precio From in_consulta_precios") + argumentos)
        != Lectura::Filas)
        return;
    QStringList columnas;
    for (; !rs.eof(); rs.siguiente())
        columnas << rs.texto(1);
    if (columnas.isEmpty())
        return;
    for (const QString& c : std::as_const(columnas)) {
        ModeloGrid::Columna columna;
        columna.definicion.titulo = c;
        columna.definicion.ancho = QStringLiteral("10");
        columna.definicion.tipo = QStringLiteral("L");
        columna.tipo = ModeloGrid::Estatico;
        columna.bloqueada = true;
        g->agregaColumna(columna);
        g->ponAnchoColumna(g->columnas(), 10);
    }
    QList<PrecioLeido> precios;
    if (rs.siguienteConjunto())
        for (; !rs.eof(); rs.siguiente())
            precios.append({rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3), rs.texto(4)});
    const QList<FilaPrecio> filas = Pivota_precios(columnas, precios);
    ModeloGrid::Columna precio;
    precio.definicion.tipo = QStringLiteral("N");
    precio.definicion.largo = QStringLiteral("15");
    precio.definicion.decimales = QString::number(decPrecio_);
    precio.definicion.alineacion = QStringLiteral("1");
    precio.tipo = ModeloGrid::Numero;
    precio.decimales = decPrecio_;
    precio.bloqueada = true;
    for (const FilaPrecio& f : filas) {
        Nueva_fila(g, true);
        const int n = g->filas();
        g->ponTexto(1, n, f.unidad);
        g->ponTexto(2, n, f.nivel);
        for (int c = 0; c < f.precios.size(); ++c) {
            if (f.precios.at(c).isEmpty())
                continue;
            g->modelo()->ponAjuste(c + 3, n, precio);
            g->ponTexto(c + 3, n, f.precios.at(c));
        }
    }
}

// --- Movements -----------------------------------------------------------------------------------

void conPRODUCTO::Lee_Tab1()
{
    Tab0_Existencia_global();
    const QSignalBlocker bloqueo(MOVS);
    MOVS->setCurrentIndex(0);
    Pendientes(Movimientos);
    Movimientos_autorizados();
}

void conPRODUCTO::Pendientes(Pendiente tipo)
{
    QList<ColumnaPendiente> columnas;
    int costo = 0, transito = 0, reserva = 0, desde = 1;
    QString sql;
    if (tipo == Movimientos || tipo == Ingresos) {
        const Pendiente_def& d = PENDIENTES[tipo];
        columnas = d.columnas;
        costo = d.costo;
        transito = d.transito;
        reserva = d.reserva;
        desde = d.desde;
        sql = QString::fromUtf8(d.sql);
        QString costo = QStringLiteral("Null");
        if (tipo == Movimientos)
            costo = Costo_linea_movimiento(costos_, QStringLiteral("D"));
        else if (costos_)
            costo = QStringLiteral("(Select C.TOTAL_LINEA_COMPRA From IN_INGRESO_DET_COSTO C Where C.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                                   " And C.CODIGO_SUCURSAL = D.CODIGO_SUCURSAL And C.CODIGO_TIPO_INGRESO = D.CODIGO_TIPO_INGRESO"
                                   " And C.NUMERO_INGRESO = D.NUMERO_INGRESO And C.CODIGO_BODEGA = D.CODIGO_BODEGA"
                                   " And C.CODIGO_UBICA = D.CODIGO_UBICA And C.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                                   " And C.CODIGO_UM = D.CODIGO_UM Limit 1)");
        sql.replace(QStringLiteral("%COSTO%"), costo);
    } else if (tipo == Salidas || tipo == Entradas) {
        columnas = COLUMNAS_TRASLADO(tipo == Entradas);
        (tipo == Entradas ? transito : reserva) = 7;
        sql = Sql_traslados(tipo == Entradas);
    } else {
        columnas = COLUMNAS_PEDIDO;
        reserva = 9;
        sql = QString::fromUtf8(SQL_PEDIDOS);
    }
    Limpia_columnas_grid();
    for (int i = 0; i < columnas.size(); ++i) {
        const ColumnaPendiente& c = columnas.at(i);
        const QString dec = QString::fromLatin1(c.decimales) == QLatin1String("q") ? QString::number(decCantidad_)
                                                                                 : QString::fromLatin1(c.decimales);
        Columna(QString::fromUtf8(c.titulo), QString::fromLatin1(c.ancho), QString::fromLatin1(c.tipo),
                QString::fromLatin1(c.largo), dec, i + 1 == costo && !costos_, !(tipo == Movimientos && i == 0));
    }
    Grid* g = grid(QStringLiteral("MOV_PEND"));
    Configura_grid(g, NOMBRE, false, false, false, false, false, true, true, 0);
    g->ponFilas(0);
    if (costo && costos_ && g->anchoColumna(costo) <= 0)
        g->ponAnchoColumna(costo, QString::fromLatin1(columnas.at(costo - 1).ancho).toDouble());
    Resultado rs;
    if (!Lee(rs, sql, {servicios().ID_EMPRESA(), producto(), costos_}))
        return;
    const QColor fondoTransito = QApplication::palette().color(QPalette::Shadow);
    const QColor fondoReserva = QApplication::palette().color(QPalette::ToolTipBase);
    for (; !rs.eof(); rs.siguiente()) {
        Nueva_fila(g, true);
        const int f = g->filas();
        for (int c = desde; c <= g->columnas(); ++c) {
            const int q = c - desde + 1;
            if (q > rs.columnas())
                break;
            const bool fecha = QString::fromLatin1(columnas.at(c - 1).tipo) == QLatin1String("F");
            g->ponTexto(c, f, fecha ? Valor_campo(rs, q) : Texto_celda(rs, q));
        }
        if (transito)
            g->modelo()->ponFondo(transito, f, fondoTransito);
        if (reserva)
            g->modelo()->ponFondo(reserva, f, fondoReserva);
    }
    if (tipo == Movimientos)
        for (int f = 1; f <= g->filas(); ++f)
            g->modelo()->ponBloqueo(1, f, false);
}

void conPRODUCTO::Movimientos_autorizados()
{
    Grid* g = grid(QStringLiteral("MOV_AUT"));
    g->ponFilas(0);
    Resultado rs;
    // The range takes its whole last day: movements before the start of the day after it.
    if (Lee(rs,
            QStringLiteral("Select rtrim(E.CODIGO_BODEGA) || ': ' || coalesce((Select B.DESCRIPCION_BODEGA From IN_BODEGA B"
                           " Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.CODIGO_BODEGA), '') As BODEGA,"
                           " E.FECHA_MOVIMIENTO,"
                           " rtrim(E.CODIGO_TIPO_MOVIMIENTO) || ': ' || coalesce((Select T.DESCRIPCION_CORTA_TIPO_MOVIMIENTO"
                           " From IN_TIPO_MOVIMIENTO T Where T.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                           " And T.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO), '') As TIPO,"
                           " E.NUMERO_MOVIMIENTO, rtrim(D.CODIGO_UBICA), rtrim(D.CODIGO_UM), D.ENTRADA_UM, D.SALIDA_UM,"
                           " %1"
                           " From IN_MOVIMIENTO_DET D Join IN_MOVIMIENTO_ENC E On E.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                           " And E.CODIGO_BODEGA = D.CODIGO_BODEGA And E.CODIGO_TIPO_MOVIMIENTO = D.CODIGO_TIPO_MOVIMIENTO"
                           " And E.NUMERO_MOVIMIENTO = D.NUMERO_MOVIMIENTO"
                           " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_PRODUCTO = $2 And E.ESTADO_MOVIMIENTO = 'A'"
                           " And E.FECHA_MOVIMIENTO >= $3::date And E.FECHA_MOVIMIENTO < $4::date + 1"
                           " Order By E.FECHA_MOVIMIENTO, BODEGA, TIPO, E.NUMERO_MOVIMIENTO")
                .arg(Costo_linea_movimiento(costos_, QStringLiteral("D"))),
            {servicios().ID_EMPRESA(), producto(), FECHAI->date().toString(Qt::ISODate), FECHAF->date().toString(Qt::ISODate)})) {
        const int n = rs.filas();
        g->ponFilas(n);
        for (int f = 1; f <= n; ++f, rs.siguiente()) {
            for (int c = 2; c <= 10; ++c)
                g->ponTexto(c, f, c == 3 ? Valor_campo(rs, 2) : Texto_celda(rs, c - 1));
            g->modelo()->ponBloqueo(1, f, false);
        }
    }
    buscarMov_->setEnabled(false);
}

void conPRODUCTO::Abre_movimiento(Grid* grid, int fila)
{
    if (fila < 1 || fila > grid->filas())
        return;
    Apila_valor(Codigo_celda(grid, 2, fila));
    Apila_valor(Codigo_celda(grid, 4, fila));
    Apila_valor(Codigo_celda(grid, 5, fila));
    if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(forma);
}

// --- Reference, suppliers, picture ---------------------------------------------------------------

void conPRODUCTO::Lee_Tab2()
{
    const QString empresa = servicios().ID_EMPRESA();
    auto texto = [this](const char* n) { return campo(QString::fromLatin1(n))->text(); };
    const QList<QPair<QString, QPair<QString, QList<QVariant>>>> consultas = {
        {QStringLiteral("desCODIGO_FAMILIA"),
         {QStringLiteral("Select DESCRIPCION_FAMILIA From IN_FAMILIA Where CODIGO_EMPRESA = $1 And CODIGO_FAMILIA = $2"),
          {empresa, texto("CODIGO_FAMILIA")}}},
        {QStringLiteral("desCODIGO_SUBFAMILIA"),
         {QStringLiteral("Select DESCRIPCION_SUBFAMILIA From IN_SUBFAMILIA Where CODIGO_EMPRESA = $1 And CODIGO_FAMILIA = $2"
                         " And CODIGO_SUBFAMILIA = $3"),
          {empresa, texto("CODIGO_FAMILIA"), texto("CODIGO_SUBFAMILIA")}}},
        {QStringLiteral("desCODIGO_TIPO_PROD"),
         {QStringLiteral("Select DESCRIPCION_TIPO_PROD From IN_TIPO_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_TIPO_PROD = $2"),
          {empresa, texto("CODIGO_TIPO_PROD")}}},
        {QStringLiteral("desCODIGO_MARCA"),
         {QStringLiteral("Select DESCRIPCION_MARCA From IN_MARCA Where CODIGO_EMPRESA = $1 And CODIGO_MARCA = $2"),
          {empresa, texto("CODIGO_MARCA")}}},
        {QStringLiteral("desCODIGO_TIPO_SUBCODIGO"),
         {QStringLiteral("Select DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO From IN_TIPO_SUBCODIGO Where CODIGO_EMPRESA = $1"
                         " And CODIGO_TIPO_SUBCODIGO = $2"),
          {empresa, texto("CODIGO_TIPO_SUBCODIGO")}}}};
    for (const auto& [etiqueta, consulta] : consultas) {
        auto* l = findChild<QLabel*>(etiqueta);
        Resultado rs;
        const bool hay = Lee(rs, consulta.first, consulta.second) && !rs.eof();
        l->setText(hay ? rs.texto(1) : QString());
        if (l == desCODIGO_TIPO_SUBCODIGO)
            tipoSubcodigo_ = hay ? rs.texto(2).trimmed() : QString();
    }
    LeeUM();
    LeeASOCIADOS();
    Define_SCod();
}

void conPRODUCTO::LeeUM()
{
    Grid* g = grid(QStringLiteral("UM"));
    g->ponFilas(0);
    Resultado rs;
    if (!Lee(rs,
             QStringLiteral("Select rtrim(U.CODIGO_UM), U.DESCRIPCION_UM, U.DESCRIPCION_CORTA_UM, U.FACTOR_CONVERSION,"
                            " Case When U.ESTADO_UM = 'A' Then 'Activa' Else 'Inactiva' End,"
                            " Case When F.CODIGO_UM Is Null Then '* Ninguna *' Else Case F.USO_UM When 'INVC' Then 'Compras de mercadería' When 'INVE' Then 'Entradas a inventario'"
                            " When 'INVS' Then 'Salidas de inventario' When 'INVT' Then 'Todas las transacciones de inventario'"
                            " When 'FACT' Then 'Todas las transacciones de facturación' When 'FACD' Then 'Devolución de mercadería'"
                            " Else '' End End"
                            " From IN_PRODUCTO_UM U Left Join IN_PRODUCTO_UM_FUNCION F On F.CODIGO_EMPRESA = U.CODIGO_EMPRESA"
                            " And F.CODIGO_PRODUCTO = U.CODIGO_PRODUCTO And F.CODIGO_UM = U.CODIGO_UM"
                            " Where U.CODIGO_EMPRESA = $1 And U.CODIGO_PRODUCTO = $2 Order By U.FACTOR_CONVERSION, U.CODIGO_UM"),
             {servicios().ID_EMPRESA(), producto()}))
        return;
    for (; !rs.eof(); rs.siguiente()) {
        Nueva_fila(g, true);
        const int f = g->filas();
        g->modelo()->ponDecimales(4, f, decCantidad_);
        for (int c = 1; c <= 6; ++c)
            g->ponTexto(c, f, Texto_celda(rs, c));
    }
}

void conPRODUCTO::LeeASOCIADOS()
{
    Grid* g = grid(QStringLiteral("ASOCIADO"));
    g->ponFilas(0);
    Resultado rs;
    if (!Lee(rs,
             QStringLiteral("Select rtrim(A.PRODUCTO_ASOCIADO), O.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD,"
                            " rtrim(A.CODIGO_UM) || ': ' || (Select U.DESCRIPCION_UM From IN_PRODUCTO_UM U"
                            " Where U.CODIGO_EMPRESA = A.CODIGO_EMPRESA And U.CODIGO_PRODUCTO = A.PRODUCTO_ASOCIADO"
                            " And U.CODIGO_UM = A.CODIGO_UM And trim(A.CODIGO_UM) <> ''), A.CANTIDAD_ASOCIADA"
                            " From IN_PRODUCTO_ASOCIADO A Join IN_PRODUCTO O On O.CODIGO_EMPRESA = A.CODIGO_EMPRESA"
                            " And O.CODIGO_PRODUCTO = A.PRODUCTO_ASOCIADO Join IN_TIPO_PRODUCTO T"
                            " On T.CODIGO_EMPRESA = O.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = O.CODIGO_TIPO_PROD"
                            " Where A.CODIGO_EMPRESA = $1 And A.CODIGO_PRODUCTO = $2 Order By A.PRODUCTO_ASOCIADO"),
             {servicios().ID_EMPRESA(), producto()}))
        return;
    for (; !rs.eof(); rs.siguiente()) {
        Nueva_fila(g, true);
        const int f = g->filas();
        g->ponTexto(1, f, Texto_celda(rs, 1));
        g->ponTexto(2, f, Texto_celda(rs, 2));
        g->ponTexto(3, f, Texto_celda(rs, 4));
        g->modelo()->ponDecimales(4, f, rs.texto(3).toInt());
        g->ponTexto(4, f, Texto_celda(rs, 5));
    }
}

void conPRODUCTO::Define_SCod()
{
    Grid* g = grid(QStringLiteral("SCOD"));
    g->ponFilas(0);
    g->modelo()->defineColumnas({});
    Esquina_matriz(g, QString(), 0);
    if (tipoSubcodigo_ != QLatin1String("CO"))
        return;
    QString error;
    const QList<NivelSubcodigo> niveles = Lee_niveles(servicios().ID_EMPRESA(), campo(QStringLiteral("CODIGO_TIPO_SUBCODIGO"))->text(),
                                                      campo(QStringLiteral("CODIGO_MARCA"))->text(), &error);
    if (!error.isEmpty()) {
        Mensaje_error(error);
        Producto->setCurrentIndex(0);
        return;
    }
    const QList<Subcodigo> guardados = Lee_subcodigos(servicios().ID_EMPRESA(), producto());
    Limpia_columnas_grid();
    if (Tiene_nivel_libre(niveles)) {
        RejillaLibre r(niveles);
        for (const RejillaLibre::Columna& c : r.columnas())
            Columna(c.definicion.titulo, QStringLiteral("16.5"), QStringLiteral("T"), QStringLiteral("86"));
        Columna(QStringLiteral("Estado"), QStringLiteral("9.5"), QStringLiteral("T"), QStringLiteral("15"));
        Configura_grid(g, NOMBRE, false, false, false, false, false, true, true, 0);
        r.lee(guardados);
        // The empty line the form offers for a new sub-code has no place in an inquiry.
        int n = 0;
        for (const RejillaLibre::Linea& l : std::as_const(r.lineas))
            if (!l.estado.isEmpty() || !l.celdas.join(QString()).trimmed().isEmpty())
                ++n;
        g->ponFilas(n);
        for (int f = 0; f < n; ++f) {
            const RejillaLibre::Linea& l = r.lineas.at(f);
            // A code its list no longer offers ends the row there: that level, the later ones and
            // the state stay empty.
            bool sigue = true;
            for (int c = 0; c < l.celdas.size() && sigue; ++c) {
                sigue = !r.columnas().at(c).esLista() || l.celdas.at(c).isEmpty() || l.celdas.at(c).contains(QLatin1Char(':'));
                if (sigue)
                    g->ponTexto(c + 1, f + 1, l.celdas.at(c));
            }
            if (sigue)
                g->ponTexto(int(l.celdas.size()) + 1, f + 1, l.estado);
        }
    } else {
        const QList<NivelSubcodigo> usados = Niveles_valor(niveles);
        RejillaValores r(usados);
        for (const QString& t : r.titulosLlave())
            Columna(t, QStringLiteral("15.5"), QStringLiteral("L"), QStringLiteral("3D"));
        for (const QString& v : r.columnasValor())
            Define_columna_grid(v, QStringLiteral("6"), false, QStringLiteral("K"), false, QStringLiteral("1"), QString(), false,
                                true, QStringLiteral("2"), QString(), false, false, QColor(192, 192, 192), false);
        Configura_grid(g, NOMBRE, false, false, false, false, usados.size() == 1, true, true, 0);
        // One level: one row under blank row headers, the corner telling what the columns are.
        if (usados.size() == 1) {
            Esquina_matriz(g, r.esquina(), 15);
        }
        r.lee(guardados);
        g->ponFilas(r.filas());
        for (int f = 0; f < r.filas(); ++f) {
            for (int k = 0; k < r.columnasLlave(); ++k)
                g->ponTexto(k + 1, f + 1, r.celdaLlave(k, f));
            for (int v = 0; v < r.columnasValor().size(); ++v)
                g->ponTexto(r.columnasLlave() + v + 1, f + 1, r.estado(v, f) ? QString::number(r.estado(v, f)) : QString());
        }
    }
    Bloquea_grid(g, true, QString(), QString());
}

void conPRODUCTO::Lee_Tab3()
{
    LeeProdProv();
}

void conPRODUCTO::LeeProdProv()
{
    Grid* g = grid(QStringLiteral("PRODPROV"));
    g->cortaColumnas(1);
    Resultado rs;
    if (Lee(rs,
            QStringLiteral("Select P.CODIGO_PROVEEDOR, G.DESCRIPCION_CORTA_PROVEEDOR, P.MINIMO_COMPRA, P.MULTIPLO_COMPRA,"
                           " rtrim(P.CODIGO_BARRAS), rtrim(P.COD_PRODUCTO_PROVEEDOR),"
                           " Case P.TPO_TIEMPO_ENTREGA When 'D' Then 'Días' When 'M' Then 'Meses' Else 'Años' End,"
                           " P.TIEMPO_ENTREGA, P.FECHA_ULTIMA_COMPRA,"
                           " Case When P.RELACION_VIGENTE = 0 Then 'No vigente' Else 'Vigente' End"
                           " From IN_PRODUCTO_PROVEEDOR P Left Join GN_PROVEEDOR G On G.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                           " And G.CODIGO_PROVEEDOR = P.CODIGO_PROVEEDOR"
                           " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2 Order By P.CODIGO_PROVEEDOR"),
            {servicios().ID_EMPRESA(), producto()})) {
        const QString q = QString::number(decCantidad_);
        for (; !rs.eof(); rs.siguiente()) {
            ModeloGrid::Columna columna;
            columna.definicion.titulo = rs.texto(1);
            columna.definicion.tipo = QStringLiteral("T");
            columna.tipo = ModeloGrid::Texto;
            columna.bloqueada = true;
            g->agregaColumna(columna);
            const int c = g->columnas();
            g->ponAnchoColumna(c, Lee_config(NOMBRE + QStringLiteral("_PP"), QStringLiteral("Columna") + QString::number(c),
                                             QStringLiteral("9.5"))
                                      .toDouble());
            auto ajuste = [&](int fila, const QString& tipo, const QString& largo, const QString& decimales) {
                ColumnaGrid d;
                d.tipo = tipo;
                d.largo = largo;
                d.decimales = decimales;
                d.bloqueada = true;
                g->modelo()->ponAjuste(c, fila, Ajuste_celda(d));
            };
            ajuste(1, QStringLiteral("L"), QString(), QString());
            ajuste(2, QStringLiteral("N"), QStringLiteral("10"), q);
            ajuste(3, QStringLiteral("N"), QStringLiteral("10"), q);
            ajuste(7, QStringLiteral("N"), QStringLiteral("2"), QStringLiteral("0"));
            ajuste(8, QStringLiteral("F"), QString(), QString());
            for (int f = 1; f <= 9; ++f)
                g->ponTexto(c, f, f == 8 ? (rs.esNulo(9) ? QString() : Valor_campo(rs, 9)) : Texto_celda(rs, f + 1));
        }
    }
    Bloquea_grid(g, true, QString(), QString());
}

void conPRODUCTO::Lee_Tab4()
{
    LeeIMAGEN();
}

void conPRODUCTO::LeeIMAGEN()
{
    delete original_;
    original_ = nullptr;
    archivoImagen_.clear();
    PImagen->clear();
    if (Carga_imagen(QStringLiteral("IN_PRODUCTO_IMAGEN"),
                     {{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()}, {QStringLiteral("CODIGO_PRODUCTO"), producto()}},
                     PImagen)) {
        // The loader's file is one per type for the whole program: this window keeps its own copy,
        // which its double click opens.
        const QString leido = Archivo_imagen(PImagen);
        if (!carpeta_)
            carpeta_ = new QTemporaryDir;
        const QString copia = carpeta_->filePath(QStringLiteral("imagen.") + QFileInfo(leido).suffix());
        QFile::remove(copia);
        if (carpeta_->isValid() && QFile::copy(leido, copia) && !Lee_imagen_archivo(copia).isNull())
            archivoImagen_ = copia;
        original_ = new QImage(Lee_imagen_archivo(leido));
    }
    Ajusta_imagen();
}

void conPRODUCTO::Ajusta_imagen()
{
    if (!original_ || original_->isNull()) {
        PImagen->clear();
        PImagen->resize(0, 0);
        frmIMAGEN->setWidgetResizable(false);
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(*original_);
    PImagen->setPixmap(pixmap);
    if (AJUSTAR->isChecked()) {
        // Stretched over the whole frame (a frame without a border or bars: its own size).
        PImagen->setScaledContents(true);
        frmIMAGEN->setWidgetResizable(false);
        frmIMAGEN->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frmIMAGEN->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        PImagen->resize(frmIMAGEN->size());
    } else {
        PImagen->setScaledContents(false);
        frmIMAGEN->setWidgetResizable(false);
        frmIMAGEN->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        frmIMAGEN->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        PImagen->resize(pixmap.size());
    }
    frmIMAGEN->horizontalScrollBar()->setValue(0);
    frmIMAGEN->verticalScrollBar()->setValue(0);
}

bool conPRODUCTO::Teclas_imagen(int tecla)
{
    QScrollBar* h = frmIMAGEN->horizontalScrollBar();
    QScrollBar* v = frmIMAGEN->verticalScrollBar();
    auto mueve = [](QScrollBar* b, int delta) { b->setValue(std::clamp(b->value() + delta, 0, b->maximum())); };
    switch (tecla) {
    case Qt::Key_Left:
        if (h->isVisible())
            mueve(h, -100 * h->singleStep());
        return true;
    case Qt::Key_Right:
        if (h->isVisible())
            mueve(h, 100 * h->singleStep());
        return true;
    case Qt::Key_Up:
        if (v->isVisible())
            mueve(v, -100 * v->singleStep());
        return true;
    case Qt::Key_Down:
        if (v->isVisible())
            mueve(v, 100 * v->singleStep());
        return true;
    case Qt::Key_PageUp:
        if (v->isVisible())
            mueve(v, -v->pageStep());
        return true;
    case Qt::Key_PageDown:
        if (v->isVisible())
            mueve(v, v->pageStep());
        return true;
    case Qt::Key_Home:
        h->setValue(0);
        v->setValue(0);
        return true;
    case Qt::Key_End:
        if (h->isVisible())
            h->setValue(h->maximum());
        if (v->isVisible())
            v->setValue(v->maximum());
        return true;
    default:
        return false;
    }
}

bool conPRODUCTO::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == PImagen) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            ancla_ = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
            PImagen->setCursor(Qt::ClosedHandCursor);
            return true;
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(evento);
            QScrollBar* h = frmIMAGEN->horizontalScrollBar();
            QScrollBar* v = frmIMAGEN->verticalScrollBar();
            if (m->buttons() != Qt::LeftButton || AJUSTAR->isChecked() || (!h->isVisible() && !v->isVisible()))
                return true;
            const QPoint ahora = m->globalPosition().toPoint();
            // The picture follows the mouse; at an edge the anchor stays, so the mouse must come
            // back past it before the picture moves the other way.
            const int dx = ancla_.x() - ahora.x(), dy = ancla_.y() - ahora.y();
            if (h->maximum() > 0 && dx != 0) {
                const int antes = h->value();
                h->setValue(std::clamp(antes + dx, 0, h->maximum()));
                if (h->value() != antes)
                    ancla_.setX(ahora.x());
            }
            if (v->maximum() > 0 && dy != 0) {
                const int antes = v->value();
                v->setValue(std::clamp(antes + dy, 0, v->maximum()));
                if (v->value() != antes)
                    ancla_.setY(ahora.y());
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            PImagen->setCursor(Qt::OpenHandCursor);
            return true;
        case QEvent::MouseButtonDblClick:
            if (!archivoImagen_.isEmpty() && !Lee_imagen_archivo(archivoImagen_).isNull())
                Abre_documento(this, archivoImagen_);
            return true;
        default:
            break;
        }
    }
    if (objeto == frmIMAGEN && evento->type() == QEvent::KeyPress && Producto->currentIndex() == 4) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->modifiers() == Qt::NoModifier && Teclas_imagen(k->key()))
            return true;
    }
    return Consulta_producto::eventFilter(objeto, evento);
}

void conPRODUCTO::Acomoda_pestana()
{
    // Only the current tab's frames are placed; a frame whose grid is left without room is hidden.
    if (Producto->currentIndex() == 0)
        Acomoda_par(frmUBICACION, ANCHO_UBICACION, frmBODEGA, Producto->width());
    if (Producto->currentIndex() == 2)
        Acomoda_par(frmUM, ANCHO_UM, frmASOCIADO, Producto->width());
    if (AJUSTAR && AJUSTAR->isChecked())
        Ajusta_imagen();
}
