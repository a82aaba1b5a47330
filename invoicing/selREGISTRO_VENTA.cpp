#include "selREGISTRO_VENTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Configuracion_usuario.h"
#include "Entrada_linea.h"
#include "FUN_IN_PRODUCTO.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "Catalogo_iconos.h"
#include "Imprime_movimiento.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"
#include "Posicion_ventana.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Manejo_Texto.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString FECHA = QStringLiteral("FECHA_VENTA");
const QString BODEGA = QStringLiteral("CODIGO_BODEGA");

// The lines' grid: quantity, product, description, unit, price, subtotal, salesperson, save mark.
enum Columna { CANTIDAD = 1, PRODUCTO, DESCRIPCION, UM, PRECIO, SUBTOTAL, VENDEDOR, GRABA };
constexpr ColumnasLinea COLUMNAS{.producto = PRODUCTO, .descripcion = DESCRIPCION, .unidad = UM, .cantidad = CANTIDAD,
                                 .ubicacion = 0, .graba = GRABA, .vendedor = VENDEDOR};

// The breakdown's amounts: the numeric keypad types into them as usual.
const QStringList MONTOS{QStringLiteral("MNT_EFECTIVO"), QStringLiteral("MNT_CHEQUE"), QStringLiteral("MNT_TC"),
                         QStringLiteral("MNT_GASTO"), QStringLiteral("MNT_ANTICIPO"), QStringLiteral("MNT_OTRO")};

// The list shows the sale date as the date boxes do, so a saved day is found again by its text.
QString Fecha_lista()
{
    QString patron = Formato_fecha(sesion().patronFecha);
    patron.replace(QStringLiteral("dd"), QStringLiteral("DD")).replace(QStringLiteral("yyyy"), QStringLiteral("YYYY"));
    return QStringLiteral("to_char(TMP_HOJA_CTRL_ENC.FECHA_VENTA, '") + patron + QStringLiteral("')");
}

// An amount of the cash breakdown, with its help icon.
Campo Monto(const char* columna, const char* etiqueta, const char* ayuda)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Numero,
            .largo = 15, .decimales = 2, .grupo = QStringLiteral("DESGLOSE"), .tituloGrupo = QStringLiteral("Desglose de valores"),
            .ayuda = QString::fromUtf8(ayuda), .miles = true};
}

// A total the database computes: shown, never typed nor sent.
Campo Total(const char* columna, const char* etiqueta, bool seLee = true)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Numero,
            .largo = 15, .decimales = 2, .soloLectura = true, .seGuarda = false, .seLee = seLee, .edicion = Edicion::Nunca,
            .grupo = QStringLiteral("DESGLOSE")};
}

// The row of boxes that holds `control`, found inside `capa`.
QBoxLayout* Linea_de(QLayout* capa, QWidget* control)
{
    for (int i = 0; capa && i < capa->count(); ++i)
        if (QLayout* interior = capa->itemAt(i)->layout()) {
            if (auto* linea = qobject_cast<QBoxLayout*>(interior); linea && linea->indexOf(control) >= 0)
                return linea;
            if (QBoxLayout* hallada = Linea_de(interior, control))
                return hallada;
        }
    return nullptr;
}

// The entry strip in two rows: the unit beside the product and the quantity beside the salesperson
// (each row of `entrada` holds caption, icon, box and name; the second of each pair moves right).
void Compacta_entrada(QGridLayout* entrada)
{
    const int filas = entrada->rowCount();
    if (filas != 4)
        return;
    const int columnas = entrada->columnCount();
    for (int origen = 1, destino = 0; origen < filas; origen += 2, ++destino) {
        for (int c = 0; c < columnas; ++c) {
            if (QLayoutItem* item = entrada->itemAtPosition(destino * 2, c); item && destino > 0) {
                entrada->takeAt(entrada->indexOf(item));
                entrada->addItem(item, destino, c);
            }
        }
        for (int c = 0; c < columnas; ++c)
            if (QLayoutItem* item = entrada->itemAtPosition(origen, c)) {
                entrada->takeAt(entrada->indexOf(item));
                entrada->addItem(item, destino, columnas + c);
            }
    }
}

Forma_catalogo::Descripcion Descripcion_registro()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Registro de ventas");
    d.tabla = QStringLiteral("TMP_HOJA_CTRL_ENC");
    d.proporcion = true;
    // The database checks the operation and authorisation rights of every change.
    d.acceso = Acceso::Libre;
    d.orden = QStringLiteral("TMP_HOJA_CTRL_ENC.FECHA_VENTA");
    d.botones = {{QStringLiteral("Autori&zar"), QStringLiteral("Autorizar"), QStringLiteral("CUSTOM1")},
                 {QStringLiteral("Imp &Doc."), QStringLiteral("Listado")}};
    d.campos = {
        {.columna = FECHA, .etiqueta = "Fecha de venta :", .tipo = Campo::Fecha, .requerido = true, .titulo = "Fecha",
         .ancho = 1070, .expresion = Fecha_lista(), .edicion = Edicion::Llave},
        // The branch's active warehouses (filled at set-up).
        {.columna = BODEGA, .etiqueta = "Bodega de venta :", .tipo = Campo::Combo, .requerido = true, .titulo = "Bodega",
         .ancho = 735, .edicion = Edicion::Llave},
        // The comparison currency's rate when the day was added, kept by the day.
        {.columna = "TASA_DOLAR", .etiqueta = "Tasa a ( ) :", .tipo = Campo::Numero, .largo = 6, .decimales = 7,
         .edicion = Edicion::Nunca},
        {.columna = "OBS_DIA", .etiqueta = "Observaciones :", .largo = 255, .titulo = "Observaciones", .ancho = 4230},
        // The day's state: shown, never typed nor sent (the database keeps it).
        {.columna = "ESTADO_VENTA", .etiqueta = "Estado :", .tipo = Campo::Combo, .elementos = {"P: Pendiente", "A: Autorizado"},
         .soloLectura = true, .seGuarda = false, .titulo = "Estado", .ancho = 1180,
         .expresion = "Case TMP_HOJA_CTRL_ENC.ESTADO_VENTA When 'P' Then 'P: Pendiente' Else 'A: Autorizado' End",
         .edicion = Edicion::Nunca, .inicial = "P"},
        Monto("MNT_EFECTIVO", " (+) Efectivo    ", "Ingrese el efectivo con el cual cerro el día de venta"),
        Monto("MNT_CHEQUE", " (+) Cheques    ", "Ingrese la cantidad en cheques con el cual cerro el día de venta"),
        Monto("MNT_TC", " (+) T.Crédito    ", "Ingrese la cantidad en vouchers de TC con el cual cerro el día de venta"),
        Monto("MNT_GASTO", " (+) Gastos    ", "Ingrese el efectivo gastado para el día de venta"),
        Monto("MNT_ANTICIPO", " (+) Anticipos    ", "Ingrese la cantidad para anticipos en el día de venta"),
        Monto("MNT_OTRO", " (+) Otros    ", "Ingrese la cantidad gastada por otro concepto para el día de venta"),
        Total("TOTAL_MNT", " (=) Total Caja"),
        Total("TOTAL_DET", "TOTAL VENTA"),
        Total("SOBRA_FALTA", " (+) Sobrante"),
        Total("CUADRE", "* * TOTAL CALCULADO * *", false),
    };
    return d;
}
} // namespace

selREGISTRO_VENTA::selREGISTRO_VENTA(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selREGISTRO_VENTA"), Descripcion_registro(), padre)
{
}

Condicion selREGISTRO_VENTA::Cond_seleccion()
{
    // The branch's days of the ticked states (a blank state always).
    Condicion_documentos c{.columnaEstado = QStringLiteral("ESTADO_VENTA"),
                           .llaves = {{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()},
                                      {QStringLiteral("CODIGO_SUCURSAL"), servicios().ID_SUCURSAL()}},
                           .pendientes = !Pendiente || Pendiente->isChecked(),
                           .autorizados = !Autorizado || Autorizado->isChecked()};
    return c.condicion();
}

// --- Design -------------------------------------------------------------------------------------

void selREGISTRO_VENTA::Controles_propios(QGridLayout* capa)
{
    // Left: the state band above the list.
    auto* izquierda = new QWidget(divisor());
    divisor()->insertWidget(0, izquierda);
    auto* capaIzquierda = new QVBoxLayout(izquierda);
    capaIzquierda->setContentsMargins(0, 0, 0, 0);
    auto* filtro = new QHBoxLayout;
    auto* lblFILTRO = new QLabel(QStringLiteral(" Estados"), izquierda);
    lblFILTRO->setObjectName(QStringLiteral("lblFILTRO"));
    Pendiente = new QCheckBox(QStringLiteral("Pendientes"), izquierda);
    Pendiente->setObjectName(QStringLiteral("Pendiente"));
    Autorizado = new QCheckBox(QStringLiteral("Autorizados"), izquierda);
    Autorizado->setObjectName(QStringLiteral("Autorizado"));
    filtro->addWidget(lblFILTRO);
    filtro->addWidget(Pendiente);
    filtro->addWidget(Autorizado);
    filtro->addStretch(1);
    capaIzquierda->addLayout(filtro);
    capaIzquierda->addWidget(Registros, 1);
    for (QCheckBox* c : {Pendiente, Autorizado})
        connect(c, &QCheckBox::clicked, this, [this] { ActualizaLista(); });

    // The breakdown goes beside the lines: taken out of the header's rows.
    QWidget* desglose = campos()->grupo(QStringLiteral("DESGLOSE"));
    if (desglose)
        capa->removeWidget(desglose);
    // Beside the sale date, its pattern: "(DD/MM/YYYY)".
    if (QWidget* fecha = control(FECHA))
        if (QBoxLayout* linea = Linea_de(capa, fecha)) {
            auto* mascara = new QLabel(QStringLiteral("(") + Formato_fecha_usuario().toUpper() + QStringLiteral(")"), fecha->parentWidget());
            mascara->setObjectName(QStringLiteral("MASK"));
            linea->insertWidget(linea->indexOf(fecha) + 1, mascara);
        }
    NUMERO = new QTreeWidget(Mantenimiento);
    NUMERO->setObjectName(QStringLiteral("NUMERO"));
    NUMERO->setHeaderLabels({QStringLiteral("# Hojas de control")});
    NUMERO->setRootIsDecorated(false);
    NUMERO->setToolTip(QStringLiteral("Utilice DobleClick sobre los números para agregar un nuevo correlativo de hoja"));
    NUMERO->setMaximumWidth(NUMERO->fontMetrics().horizontalAdvance(QStringLiteral("# Hojas de control")) * 3 / 2);
    Acumula = new QCheckBox(QStringLiteral("Acumula detalles"), Mantenimiento);
    Acumula->setObjectName(QStringLiteral("Acumula"));
    // The header's rows: the warehouse with the state at its right; below the state the control
    // sheets; left of them the date with "Acumula detalles" and the rate on one row, the remarks
    // below.
    const auto fila_de = [&](const QString& columna) {
        QBoxLayout* titulo = campos()->etiqueta(columna) ? Linea_de(capa, campos()->etiqueta(columna)) : nullptr;
        QBoxLayout* linea = Linea_de(capa, control(columna));
        for (QBoxLayout* l : {titulo, linea})
            if (l)
                capa->removeItem(l);
        return std::pair{titulo, linea};
    };
    const auto [tituloBodega, lineaBodega] = fila_de(BODEGA);
    const auto [tituloEstado, lineaEstado] = fila_de(QStringLiteral("ESTADO_VENTA"));
    const auto [tituloFecha, lineaFecha] = fila_de(FECHA);
    const auto [tituloTasa, lineaTasa] = fila_de(QStringLiteral("TASA_DOLAR"));
    const auto [tituloObs, lineaObs] = fila_de(QStringLiteral("OBS_DIA"));
    const auto pon = [&](QBoxLayout* l, int f, int c, int columnas = 1) {
        if (l)
            capa->addLayout(l, f, c, 1, columnas);
    };
    pon(tituloBodega, 0, 0);
    pon(lineaBodega, 0, 1);
    pon(tituloEstado, 0, 2);
    pon(lineaEstado, 0, 3);
    pon(tituloFecha, 1, 0);
    pon(lineaFecha, 1, 1);
    if (lineaFecha) {
        lineaFecha->addSpacing(12);
        lineaFecha->addWidget(Acumula);
        lineaFecha->addSpacing(12);
        for (QBoxLayout* l : {tituloTasa, lineaTasa})
            while (l && l->count() > 0) {
                QLayoutItem* item = l->takeAt(0);
                if (item->widget())
                    lineaFecha->addWidget(item->widget());
                delete item;
            }
        lineaFecha->addStretch(1);
        delete tituloTasa;
        delete lineaTasa;
    }
    pon(tituloObs, 2, 0);
    pon(lineaObs, 2, 1);
    capa->addWidget(NUMERO, 1, 2, 2, 2);
    int fila = 3;

    // The lines: the entry strip, the inquiries and the grid.
    auto* frmDET = new QGroupBox(QStringLiteral("Detalle de venta"), Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capaDet = new QVBoxLayout(frmDET);
    DETALLE = new Grid(frmDET);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->setToolTip(QStringLiteral("** Shift+Del = Elimina línea"));
    const auto edita = [this] { return modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR; };
    entrada_ = new Entrada_linea(frmDET, DETALLE, COLUMNAS,
                                 {.uso = [] { return QStringLiteral("INVS"); },
                                  .edita = edita,
                                  .nueva =
                                      [this, edita](int fila, int) {
                                          DETALLE->modelo()->ponDecimales(
                                              PRECIO, fila,
                                              Decimales_Producto(servicios().ID_EMPRESA(), entrada_->linea.producto,
                                                                 QStringLiteral("P"))
                                                  .toInt());
                                          // The day's first line takes its first control sheet.
                                          if (edita() && NUMERO->topLevelItemCount() == 0)
                                              CORR_Hoja();
                                      },
                                  .limpia = [] {},
                                  .bloquea = [this] { Habilita_propios(modo()); },
                                  .acepta = [this] { Aceptar(); },
                                  .reactiva = [this] { Form_Activate(true); },
                                  .tecladoPropio = [this](QWidget* foco) {
                                      for (const QString& m : MONTOS)
                                          if (foco && foco == control(m))
                                              return true;
                                      return false;
                                  },
                                  .acumula = [this] { return Acumula->isChecked(); }});
    auto* entrada = new QGridLayout;
    int filaDet = 0;
    entrada_->construye(entrada, filaDet, QStringLiteral("Producto vendido :"), QStringLiteral("UM :"));
    Compacta_entrada(entrada);
    capaDet->addLayout(entrada);
    CONPROD = entrada_->barra_consultas(frmDET, QStringLiteral("conPRODUCTO"), {QStringLiteral("lisMOVXREFERENCIA")},
                                        [this](const QString& clave) { CONPROD_click(clave); });
    Prepara_botones(CONPROD, 24);
    capaDet->addWidget(CONPROD);
    capaDet->addWidget(DETALLE, 1);
    // The lines and, at their right, the day's cash breakdown: the grid takes the height left.
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(frmDET, 1);
    if (desglose) {
        // Its ten rows set the body's height: kept close together.
        if (auto* g = qobject_cast<QGridLayout*>(desglose->layout()))
            g->setVerticalSpacing(2);
        // Its amounts keep room for a day's figure however narrow the window.
        for (QLineEdit* monto : desglose->findChildren<QLineEdit*>())
            monto->setMinimumWidth(monto->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999.99")) + 8);
        cuerpo->addWidget(desglose);
    }
    capa->addLayout(cuerpo, fila, 0, 1, -1);
    capa->setRowStretch(fila++, 1);
    // Consulting still shows the lines, the sheets and the inquiries.
    for (QWidget* w : std::initializer_list<QWidget*>{NUMERO, CONPROD, DETALLE})
        Libre_al_bloquear(w);
    connect(DETALLE, &Grid::cambio, this, [this](int col, int fila) {
        if (col != GRABA && fila >= 1)
            Linea_Grid(DETALLE, COLUMNAS).marca(fila);
    });
    connect(DETALLE, &Grid::teclaAbajo, this, &selREGISTRO_VENTA::Grid_tecla);
}

void selREGISTRO_VENTA::Define_Grid()
{
    struct Definicion {
        const char* titulo;
        const char* ancho;
        const char* tipo;
        const char* largo;
        const char* decimales;
        bool oculta;
        bool bloqueada;
    };
    const Definicion columnas[] = {
        {"Cantidad", "6", "N", "10", "0", false, false},          {"Producto", "7.1", "T", "30", "0", false, true},
        {"Descripción", "14.4", "T", "80", "0", false, true},     {"UM", "4", "T", "5", "0", false, true},
        {"Precio", "8.25", "N", "10", "2", false, true},          {"Sub Total", "8.25", "N", "10", "2", false, true},
        {"Vendedor", "27.625", "C", "5", "0", false, false},      {"GRABA", "1", "T", "1", "0", true, true},
    };
    Limpia_columnas_grid();
    for (const Definicion& c : columnas)
        Define_columna_grid(QString::fromUtf8(c.titulo), QString::fromLatin1(c.ancho), false, QString::fromLatin1(c.tipo), false,
                            QString::fromLatin1(c.largo), QString::fromLatin1(c.decimales), c.oculta, c.bloqueada, QString(),
                            QString(), false, false, QColor(), false);
    Configura_grid(DETALLE, objectName(), false, false, true, false, false, false, true, 0);
    DETALLE->ponFilas(0);
    // Every salesperson of the company, active or not, for every line.
    Limpia_lista_combo();
    const QList<QStringList> vendedores = Lee_filas(
        QStringLiteral("Select Upper(RTrim(CODIGO_VENDEDOR)), NOMBRE_VENDEDOR From GN_VENDEDOR Where CODIGO_EMPRESA = $1"),
        {servicios().ID_EMPRESA()});
    if (vendedores.isEmpty())
        return;
    for (const QStringList& v : vendedores)
        Agrega_lista_combo(v.value(0), v.value(1));
    Asigna_lista_combo(DETALLE, VENDEDOR, true, 0, false);
}

void selREGISTRO_VENTA::Define_propios()
{
    // The boxes as the user left them, before the list's condition reads them.
    const QString seccion = Seccion_ventana(this);
    Pendiente->setChecked(Lee_config(seccion, QStringLiteral("Pnd"), QStringLiteral("1")).toString() == QLatin1String("1"));
    Autorizado->setChecked(Lee_config(seccion, QStringLiteral("Aut"), QStringLiteral("0")).toString() == QLatin1String("1"));
    Acumula->setChecked(Lee_config(seccion, QStringLiteral("Acum"), QStringLiteral("0")).toString() == QLatin1String("1"));
    Forma_catalogo::Define_propios();
    // The branch's active warehouses.
    if (auto* bodega = qobject_cast<QComboBox*>(control(BODEGA))) {
        bodega->clear();
        bodega->addItems(Primeras(Lee_filas(
            QStringLiteral("Select RTrim(BS.CODIGO_BODEGA) || ': ' || BO.DESCRIPCION_BODEGA"
                           "  From IN_BODEGA_SUCURSAL BS"
                           "  Join IN_BODEGA BO On BO.CODIGO_EMPRESA = BS.CODIGO_EMPRESA And BO.CODIGO_BODEGA = BS.CODIGO_BODEGA"
                           " Where BS.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2 And BO.ESTADO_BODEGA = 'A'"
                           " Order By BS.CODIGO_BODEGA"),
            {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()})));
        bodega->setCurrentIndex(-1);
    }
    // The comparison currency: its symbol in the rate's caption, its rate for a new day. Without
    // one the caption shows empty parentheses and nothing can be saved.
    const QList<QStringList> moneda = Lee_filas(QStringLiteral("Select RTrim(M.SIMBOLO), M.TASA_EQUIVALENTE_A_BASE::text"
                                                               "  From GN_PARAMETRO P"
                                                               "  Join GN_MONEDA M On M.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                                               "   And M.CODIGO_MONEDA = P.MONEDA_DOLAR"
                                                               " Where P.CODIGO_EMPRESA = $1"),
                                                {servicios().ID_EMPRESA()});
    tasaOmision_ = moneda.isEmpty() ? QString() : moneda.first().value(1);
    if (QLabel* tasa = campos()->etiqueta(QStringLiteral("TASA_DOLAR")))
        tasa->setText(QStringLiteral("Tasa a (") + (moneda.isEmpty() ? QString() : moneda.first().value(0).trimmed())
                      + QStringLiteral(") :"));
    Define_Grid();
    entrada_->vendedorOmision =
        Lee_valor(QStringLiteral("Select RTrim(VENDEDOR_REGISTRO) From TMP_PARAMETRO Where CODIGO_EMPRESA = $1"),
                  {servicios().ID_EMPRESA()})
            .trimmed();
    entrada_->vendedor()->setText(entrada_->vendedorOmision);
}

void selREGISTRO_VENTA::Descarga_propia()
{
    Forma_catalogo::Descarga_propia();
    // No question: lines not yet accepted are lost (sheets taken stay).
    if (DETALLE->columnas() > 0)
        Graba_anchos(DETALLE, objectName(), true);
    const QString seccion = Seccion_ventana(this);
    Graba_config(seccion, QStringLiteral("Bodega_") + servicios().ID_SUCURSAL().trimmed(), campos()->valor(BODEGA));
    for (const auto& [clave, casilla] : {qMakePair(QStringLiteral("Pnd"), Pendiente), qMakePair(QStringLiteral("Aut"), Autorizado),
                                         qMakePair(QStringLiteral("Acum"), Acumula)})
        Graba_config(seccion, clave, casilla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void selREGISTRO_VENTA::ActualizaLista()
{
    Rellena_lista();
    if (lista()->cuenta() == 0 || !Pendiente->isChecked())
        Consulta_Registro();
}

QString selREGISTRO_VENTA::Texto_hojas(const QStringList& hojas)
{
    if (hojas.isEmpty())
        return QString();
    if (hojas.size() == 1)
        return hojas.first();
    return hojas.first() + QStringLiteral(" - ") + hojas.last();
}

void selREGISTRO_VENTA::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    // The listed date is text in the user's pattern: bound as a date; the day is the branch's.
    for (auto& [columna, valor] : llave)
        if (columna == FECHA)
            valor = QDate::fromString(valor.toString(), Formato_fecha_usuario());
    llave << qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(servicios().ID_SUCURSAL()));
}

QList<QVariant> selREGISTRO_VENTA::Dia() const
{
    return {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), campos()->dato(campos()->campos().first())};
}

void selREGISTRO_VENTA::Muestra_propios()
{
    LeerDatos();
    // An authorised day is only consulted; while adding, a day chosen in the list is not the new one.
    if (modo() != MODO_CONSULTAR && !versionLeida_.isEmpty() && estadoLeido_ != QLatin1String("P")) {
        Mensaje_aviso(QStringLiteral("Se detectó que estas ventas ya estan autorizadas, solo puede consultarlas"));
        Consulta_Registro();
    } else if (modo() == MODO_AGREGAR) {
        Limpiar();
    }
}

void selREGISTRO_VENTA::Lee_ENC()
{
    const QList<QVariant> dia = Dia();
    NUMERO->clear();
    for (const QString& hoja : Primeras(Lee_filas(
             QStringLiteral("Select HOJA_CONTROL::text From TMP_HOJA_CTRL_NUM"
                            " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3 Order By HOJA_CONTROL"),
             dia)))
        NUMERO->addTopLevelItem(new QTreeWidgetItem(NUMERO, {hoja.trimmed()}));
    const QList<QStringList> filas = Lee_filas(
        QStringLiteral("Select VERSION_REGISTRO::text, ESTADO_VENTA, (TOTAL_DET + SOBRA_FALTA)::text From TMP_HOJA_CTRL_ENC"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
        dia);
    versionLeida_ = filas.isEmpty() ? QString() : filas.first().value(0).trimmed();
    estadoLeido_ = filas.isEmpty() ? QString() : filas.first().value(1).trimmed();
    // The cash-up total the lines and the over/short make (a day gone keeps what was shown).
    if (!filas.isEmpty()) {
        campos()->ponValor(QStringLiteral("CUADRE"), filas.first().value(2));
        // The amounts and totals as the amounts show themselves when left: "1,234.50".
        for (const QString& columna : MONTOS + QStringList{QStringLiteral("TOTAL_MNT"), QStringLiteral("TOTAL_DET"),
                                                           QStringLiteral("SOBRA_FALTA"), QStringLiteral("CUADRE")})
            if (auto* caja = qobject_cast<QLineEdit*>(control(columna)))
                Redondea_texto(caja, 2, false, true);
    }
    Pinta_sobra_falta();
    Estado_consultas();
}

void selREGISTRO_VENTA::LeerDatos()
{
    Lee_ENC();
    DETALLE->ponFilas(0);
    const QList<QStringList> lineas = Lee_filas(
        QStringLiteral("Select D.CANTIDAD_VENTA_UM::text, RTrim(D.CODIGO_PRODUCTO), RTrim(D.CODIGO_UM), D.PRECIO_VENTA::text,"
                       " D.TOTAL_LINEA::text, P.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD::text, T.DECIMAL_EN_PRECIO::text,"
                       " Upper(RTrim(D.CODIGO_VENDEDOR))"
                       "  From TMP_HOJA_CTRL_DET D"
                       "  Join IN_PRODUCTO P On P.CODIGO_EMPRESA = D.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                       "  Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"
                       " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_SUCURSAL = $2 And D.FECHA_VENTA = $3"
                       " Order By D.SECUENCIA"),
        Dia());
    for (const QStringList& l : lineas) {
        Nueva_fila(DETALLE, false);
        const int fila = DETALLE->filas();
        DETALLE->modelo()->ponDecimales(CANTIDAD, fila, l.value(6).toInt());
        DETALLE->ponTexto(CANTIDAD, fila, l.value(0));
        DETALLE->ponTexto(PRODUCTO, fila, l.value(1));
        DETALLE->ponTexto(DESCRIPCION, fila, l.value(5));
        DETALLE->ponTexto(UM, fila, l.value(2));
        DETALLE->modelo()->ponDecimales(PRECIO, fila, l.value(7).toInt());
        DETALLE->ponTexto(PRECIO, fila, l.value(3));
        DETALLE->ponTexto(SUBTOTAL, fila, l.value(4));
        Pon_codigo_celda(DETALLE, VENDEDOR, fila, l.value(8));
        DETALLE->ponTexto(GRABA, fila, QString());
    }
    Habilita_propios(modo());
}

void selREGISTRO_VENTA::Pinta_sobra_falta()
{
    // Over (zero included) in blue, short in red.
    const bool falta = Numero_valor(campos()->valor(QStringLiteral("SOBRA_FALTA"))).toDouble() < 0;
    const QColor color = falta ? QColor(Qt::red) : QColor(Qt::blue);
    if (QLabel* etiqueta = campos()->etiqueta(QStringLiteral("SOBRA_FALTA")))
        etiqueta->setText(falta ? QStringLiteral(" (-) Faltante") : QStringLiteral(" (+) Sobrante"));
    if (QWidget* caja = control(QStringLiteral("SOBRA_FALTA"))) {
        QPalette paleta = caja->palette();
        paleta.setColor(QPalette::Text, color);
        caja->setPalette(paleta);
    }
}

bool selREGISTRO_VENTA::Permite_cambio(bool elimina)
{
    // An authorised day (any state but pending, a blank one too) can only be consulted and printed.
    if (versionLeida_.isEmpty() || estadoLeido_ == QLatin1String("P"))
        return true;
    Mensaje_error(elimina ? QStringLiteral("Las ventas que desea eliminar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")
                          : QStringLiteral("Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION"));
    return false;
}

void selREGISTRO_VENTA::Limpia_propios()
{
    versionLeida_.clear();
    estadoLeido_.clear();
    if (!NUMERO)
        return;
    NUMERO->clear();
    // A new day is today's, the server's, at the comparison currency's rate; adding, its warehouse
    // is the one last chosen at the branch (else the first).
    campos()->ponValor(FECHA, Lee_valor(QStringLiteral("Select current_date::text")));
    campos()->ponValor(QStringLiteral("TASA_DOLAR"), tasaOmision_);
    if (modo() == MODO_AGREGAR)
        if (auto* bodega = qobject_cast<QComboBox*>(control(BODEGA))) {
            const QString recordada =
                Lee_config(Seccion_ventana(this), QStringLiteral("Bodega_") + servicios().ID_SUCURSAL().trimmed(), QString())
                    .toString();
            int i = recordada.isEmpty() ? -1 : bodega->findText(recordada + QLatin1Char(':'), Qt::MatchStartsWith);
            bodega->setCurrentIndex(i >= 0 ? i : (bodega->count() > 0 ? 0 : -1));
        }
    entrada_->limpia();
    DETALLE->ponFilas(0);
    // The next keypad digit starts a new quantity.
    entrada_->primeraTecla = true;
    Estado_consultas();
}

void selREGISTRO_VENTA::Estado_consultas()
{
    // The movement of an authorised day (any state but pending).
    if (QAction* a = boton(QStringLiteral("Movimiento")); a && !a->property("qev_proximamente").toBool())
        a->setEnabled(!versionLeida_.isEmpty() && estadoLeido_ != QLatin1String("P"));
}

void selREGISTRO_VENTA::Habilita_propios(int modo)
{
    if (!entrada_)
        return;
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    entrada_->habilita(edita);
    Acumula->setEnabled(edita);
    // Only the quantity and the salesperson of a line are typed in the grid.
    Bloquea_grid(DETALLE, !edita, QStringLiteral("2,3,4,5,6,"), QString());
}

void selREGISTRO_VENTA::Enfoca(int modo)
{
    Forma_catalogo::Enfoca(modo);
    if (modo == MODO_MODIFICAR)
        entrada_->producto()->setFocus();
}

void selREGISTRO_VENTA::Parametros_propios(ParametrosABC& parametros)
{
    parametros.insert(1, qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(servicios().ID_SUCURSAL())));
    if (modo() != MODO_AGREGAR && !versionLeida_.isEmpty())
        parametros << qMakePair(QStringLiteral("VERSION_LEIDA"), Numero_valor(versionLeida_));
}

// --- Save ---------------------------------------------------------------------------------------

bool selREGISTRO_VENTA::Antes_de_validar()
{
    // Before the required fields: without a comparison currency nothing is saved, in any mode.
    const QLabel* tasa = campos()->etiqueta(QStringLiteral("TASA_DOLAR"));
    if (tasa && tasa->text().endsWith(QLatin1String("() :"))) {
        Mensaje_error(QStringLiteral("Se detectó que no ha especificado moneda de comparación, no podra registrar ninguna venta "
                                     "hasta que sea definida la moneda de comparación en GENERALES --> PARAMETROS"));
        return false;
    }
    if (modo() == MODO_ELIMINAR) {
        if (versionLeida_.isEmpty()) {
            Mensaje_error(QStringLiteral("No existe registro de venta a eliminar!"));
            return false;
        }
        const QLabel* etiqueta = campos()->etiqueta(FECHA);
        if (Mensaje_confirmacion(QStringLiteral("¿¿¿ Está seguro de eliminar la ")
                                 + (etiqueta ? etiqueta->text().toLower() : QString()) + QLatin1Char(' ') + texto(FECHA)
                                 + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los "
                                                  "productos !!!"))
            != RESPUESTA_SI)
            return false;
        entrada_->cantidad()->clear();
    }
    return true;
}

bool selREGISTRO_VENTA::Valida_propios()
{
    return modo() == MODO_ELIMINAR || Linea_pendiente();
}

bool selREGISTRO_VENTA::Linea_pendiente()
{
    QLineEdit* producto = entrada_->producto();
    QLineEdit* vendedor = entrada_->vendedor();
    LineaActual& linea = entrada_->linea;
    if (!producto->text().trimmed().isEmpty()) {
        if (Valida_requerido(vendedor))
            return false;
        if (entrada_->nombreVendedor()->text().isEmpty()) {
            Mensaje_error(QStringLiteral("El vendedor que ha especificado no existe"));
            vendedor->setFocus();
            return false;
        }
        entrada_->busca();
        if (entrada_->productoActual.isEmpty()) {
            entrada_->enfoca_producto();
            return false;
        }
        if (Valida_requerido(entrada_->unidad()))
            return false;
        linea.producto = entrada_->productoActual;
        linea.unidad = entrada_->unidad()->text().trimmed();
        linea.vendedor = vendedor->text().trimmed();
        entrada_->pon(false);
    } else if (!entrada_->cantidad()->text().trimmed().isEmpty()) {
        // A quantity alone replaces the last line's: there must be one.
        if (entrada_->productoActual.isEmpty() || entrada_->ultima() < 1 || entrada_->ultima() > DETALLE->filas()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            producto->setFocus();
            return false;
        }
        linea.producto = entrada_->productoActual;
        linea.vendedor = vendedor->text().trimmed();
        entrada_->pon(true);
    }
    return true;
}

bool selREGISTRO_VENTA::Guarda()
{
    guardado_ = Forma_catalogo::Guarda();
    return guardado_;
}

bool selREGISTRO_VENTA::Guarda_propios()
{
    // Deleting, the header's delete took the lines and sheets.
    if (modo() == MODO_ELIMINAR)
        return true;
    const QList<QVariant> dia = Dia();
    for (int fila : Linea_Grid(DETALLE, COLUMNAS).marcadas()) {
        QList<QVariant> valores = dia;
        valores << fila << Codigo_celda(DETALLE, PRODUCTO, fila).trimmed() << Codigo_celda(DETALLE, UM, fila).trimmed()
                << Linea_Grid::Numero(DETALLE->texto(CANTIDAD, fila)) << Codigo_celda(DETALLE, VENDEDOR, fila).trimmed();
        if (!Ejecuta_parametros(QStringLiteral("CALL abc_tmp_hoja_ctrl_det($1, $2, $3::date, $4::integer, $5, $6, $7::numeric, $8)"),
                                valores)) {
            Ubica_celda(DETALLE, fila, CANTIDAD);
            return false;
        }
    }
    return Ejecuta_parametros(QStringLiteral("CALL tmp_calcula_hoja($1, $2, $3::date)"), dia);
}

void selREGISTRO_VENTA::Aceptar()
{
    if (!aceptar()->isEnabled() || !Antes_de_validar())
        return;
    const int modo = this->modo();
    const QString fecha = texto(FECHA);
    guardado_ = false;
    Forma_catalogo::Aceptar();
    if (!guardado_ || modo == MODO_ELIMINAR)
        return;
    // The saved day goes on in Modificar, listed among the pending ones.
    if (!Pendiente->isChecked()) {
        Pendiente->setChecked(true);
        Rellena_lista();
    }
    entrada_->limpia();
    entrada_->primeraTecla = true;
    Selecciona_item(Registros, fecha, 0, true, QString());
    Pon_modo(MODO_MODIFICAR);
    Habilitar();
    entrada_->producto()->setFocus();
}

// --- Lines -------------------------------------------------------------------------------------

void selREGISTRO_VENTA::Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores)
{
    if (modo() == MODO_CONSULTAR)
        return;
    // Adding, the line only leaves the grid; a stored line goes at once, after the question.
    entrada_->borra_fila(tecla, modificadores, modo() == MODO_AGREGAR, [this](int) { return Del_DET(); });
}

bool selREGISTRO_VENTA::Del_DET()
{
    const int fila = DETALLE->filaActiva();
    if (fila < 1)
        return false;
    const QString producto = Codigo_celda(DETALLE, PRODUCTO, fila).trimmed();
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el producto: ") + producto + QStringLiteral("?")) != RESPUESTA_SI)
        return false;
    // One call: the line as shown (its sequence, product and unit), the later ones moved up, the
    // day priced again; refused when the day changed since it was read.
    QList<QVariant> valores = Dia();
    valores << fila << producto << Codigo_celda(DETALLE, UM, fila).trimmed()
            << (versionLeida_.isEmpty() ? QVariant() : QVariant(versionLeida_.toInt()));
    if (!Ejecuta_parametros(
            QStringLiteral("CALL tmp_hoja_ctrl_det_elimina($1, $2, $3::date, $4::integer, $5, $6, $7::integer)"), valores))
        return false;
    QList<QPair<QString, QVariant>> llave{{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()},
                                          {QStringLiteral("CODIGO_SUCURSAL"), servicios().ID_SUCURSAL()},
                                          {FECHA, Dia().at(2)}};
    campos()->lee(QStringLiteral("TMP_HOJA_CTRL_ENC"), llave, QString(),
                  {QStringLiteral("TOTAL_DET"), QStringLiteral("SOBRA_FALTA")});
    Lee_ENC();
    return true;
}

bool selREGISTRO_VENTA::CORR_Hoja()
{
    const QList<QVariant> dia = Dia();
    if (dia.at(2).isNull())
        return false;
    // No counter row for the branch: no sheet, and nothing said; a refusal is said after the
    // database's own message.
    Resultado rs;
    const Lectura lectura =
        Lee_sentencia(rs, QStringLiteral("Select hoja_control::text From tmp_toma_hoja($1, $2, $3::date)"), dia);
    if (lectura == Lectura::Error)
        Mensaje_error(QStringLiteral("No se pudo registrar el correlativo de la hoja"));
    if (lectura != Lectura::Filas || rs.eof() || rs.texto(1).trimmed().isEmpty())
        return false;
    auto* item = new QTreeWidgetItem(NUMERO, {rs.texto(1).trimmed()});
    NUMERO->scrollToItem(item);
    return true;
}

void selREGISTRO_VENTA::NUMERO_DblClick()
{
    if (modo() != MODO_MODIFICAR) {
        Mensaje_error(QStringLiteral("Solo puede trabajar con los correlativos de control cuanto está MODIFICANDO la información."));
        return;
    }
    CORR_Hoja();
}

void selREGISTRO_VENTA::NUMERO_MouseUp(Qt::MouseButton boton)
{
    if (boton != Qt::RightButton)
        return;
    if (modo() != MODO_MODIFICAR) {
        Mensaje_error(QStringLiteral("Solo puede trabajar con los correlativos de control cuanto está MODIFICANDO la información."));
        return;
    }
    QTreeWidgetItem* item = NUMERO->currentItem();
    if (!item)
        return;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el documento: ") + item->text(0) + QStringLiteral("?"))
        != RESPUESTA_SI)
        return;
    QList<QVariant> valores = Dia();
    valores << item->text(0).toInt();
    if (Ejecuta_parametros(QStringLiteral("CALL tmp_elimina_hoja($1, $2, $3::date, $4::integer)"), valores))
        delete item;
}

void selREGISTRO_VENTA::CONLIS(int indice)
{
    if (modo() == MODO_ELIMINAR || modo() == MODO_CONSULTAR)
        return;
    entrada_->lista(indice);
}

void selREGISTRO_VENTA::CONPROD_click(const QString& clave)
{
    QAction* accion = boton(clave);
    if (!accion || !accion->isEnabled())
        return;
    const QString c = clave.toLower();
    if (c == QLatin1String("producto"))
        entrada_->consulta_producto(QStringLiteral("conPRODUCTO"));
    else if (c == QLatin1String("movimiento"))
        // The movements of the day's authorisation: reference 'RV', the branch and the sale date as stored.
        entrada_->consulta_movimientos(QStringLiteral("RV"), {servicios().ID_SUCURSAL().trimmed(),
                                                              Dia().at(2).toDate().toString(QStringLiteral("MM/dd/yyyy"))});
}

bool selREGISTRO_VENTA::eventFilter(QObject* objeto, QEvent* evento)
{
    if (NUMERO && objeto == NUMERO->viewport()) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            NUMERO_DblClick();
            return true;
        }
        if (evento->type() == QEvent::MouseButtonRelease)
            NUMERO_MouseUp(static_cast<QMouseEvent*>(evento)->button());
    }
    return Forma_catalogo::eventFilter(objeto, evento);
}

void selREGISTRO_VENTA::botonPropio(const QString& clave)
{
    if (clave == QLatin1String("Autorizar")) {
        // Authorised from Consultar, on the day the list shows.
        if (lista()->cuenta() > 0)
            Consulta_Registro();
        Autoriza();
    }
}

void selREGISTRO_VENTA::Derechos()
{
    // Entering days takes the operation right, authorising them the authorisation right, printing
    // them the printing right (the database checks every change again).
    Forma_catalogo::Derechos();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Autorizar", "Listado"})
        if (QAction* a = boton(QString::fromLatin1(clave)))
            a->setEnabled(false);
    for (const char* derecho : {"OPE", "AUT", "IMP"})
        Permiso_usuario(QString::fromLatin1(derecho), Opciones);
}

void selREGISTRO_VENTA::Listado()
{
    // "Imp Doc.": the shown day and its movement, previewed.
    if (lista()->cuenta() == 0 || versionLeida_.isEmpty())
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
    else
        Imprime(QStringLiteral("P"));
}

void selREGISTRO_VENTA::Autoriza()
{
    if (lista()->cuenta() == 0 || versionLeida_.isEmpty()) {
        Mensaje_aviso(QStringLiteral("No existen registros para autorizar"));
        return;
    }
    const QString fecha = texto(FECHA);
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de autorizar las ventas del día: ") + fecha
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != RESPUESTA_SI)
        return;
    // No breakdown entered: the stored amounts, not the shown texts.
    const QString sinDesglose = Lee_valor(
        QStringLiteral("Select (TOTAL_MNT = 0)::text From TMP_HOJA_CTRL_ENC"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
        Dia());
    if (sinDesglose == QLatin1String("true")
        && Mensaje_confirmacion(QStringLiteral("SE DETECTO QUE PROBABLEMENTE NO HA INGRESADO EL 'DESGLOCE DE VALORES', "
                                               "ESTA SEGURO DE AUTORIZAR?"))
               != RESPUESTA_SI)
        return;
    const QList<QStringList> filas = Lee_filas(
        QStringLiteral("Select coalesce(codigo_tipo_movimiento, ''), coalesce(numero_movimiento::text, '')"
                       " From tmp_autoriza_venta($1, $2, $3)"),
        Dia());
    if (filas.isEmpty()) {
        Mensaje_error(QStringLiteral("No se pudo autorizar las ventas para el día: ") + fecha);
        return;
    }
    // The day and its movement printed, then the list as the boxes say: the day stays shown
    // only when authorised days are listed.
    Imprime(QStringLiteral("I"));
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    if (Autorizado->isChecked()) {
        Selecciona_item(Registros, fecha, 0, true, QString());
        Registros_ItemClick();
    }
}

void selREGISTRO_VENTA::Imprime(const QString& destino)
{
    const QList<QVariant> dia = Dia();
    const QDate fecha = dia.at(2).toDate();
    // The sheets as the list shows them: the first and the last listed.
    QStringList hojas;
    for (int i = 0; i < NUMERO->topLevelItemCount(); ++i)
        hojas << NUMERO->topLevelItem(i)->text(0);
    if (!Ejecuta_parametros(QStringLiteral("Update TMP_HOJA_CTRL_ENC Set CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1"
                                           " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
                            dia))
        return;
    Lote_impresion lote;
    Dimensiona_parametros(1);
    sesion().parametrosReporte[0] = QStringLiteral("HOJAS='") + Texto_hojas(hojas) + QLatin1Char('\'');
    Imprime_reporte(QStringLiteral("TMP_Venta_Dia"),
                    QStringLiteral("{TMP_HOJA_CTRL_ENC.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA(), false, false)
                        + QStringLiteral(" And {TMP_HOJA_CTRL_ENC.CODIGO_SUCURSAL} = ")
                        + Texto_SQL(servicios().ID_SUCURSAL(), false, false)
                        + QStringLiteral(" And {TMP_HOJA_CTRL_ENC.FECHA_VENTA}     = DateTime (%1,%2,%3)")
                              .arg(fecha.year()).arg(fecha.month()).arg(fecha.day()),
                    QStringLiteral("Impresión de movimientos ventas diarias"), destino, QString(), QStringLiteral("V"));
    const QList<QStringList> movimientos = Lee_filas(
        QStringLiteral("Select CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO::text From IN_MOVIMIENTO_REFERENCIA"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $4 And TIPO_REFERENCIA = 'RV'"
                       " And REFERENCIA1 = RTrim($2) And REFERENCIA2 = to_char($3::date, 'MM/DD/YYYY')"
                       " Order By NUMERO_MOVIMIENTO"),
        {dia.at(0), dia.at(1), dia.at(2), campos()->valor(BODEGA)});
    if (!movimientos.isEmpty())
        Imprime_movimiento(campos()->valor(BODEGA), movimientos.last().value(0).trimmed(),
                           movimientos.last().value(1).trimmed(), destino);
}
