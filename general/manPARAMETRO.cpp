#include "manPARAMETRO.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Catalogo_iconos.h"
#include "Literales_SQL.h"
#include "Lista_seleccion.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Parametros_sistema.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Teclado.h"
#include "lisCLIENTE.h"
#include "lisPROVEEDOR.h"
#include "lisTIPOINGRESOCOSTO.h"
#include "lisTIPOMOVPROD.h"
#include "lisVENDEDOR.h"

namespace {

const QString TITULO = QStringLiteral("Parámetros del sistema");

// The lists of fixed items, in the order they are filled; the stored value is the letter before ":".
struct ListaFija {
    const char* nombre;
    QStringList items;
};
const QList<ListaFija>& Listas_fijas()
{
    static const QList<ListaFija> listas = {
        {"CODIGO_UTILIZA", {"B: Código de barras", "P: Código del proveedor", "S: Código de sistema"}},
        {"INFORMACION_CONTABLE", {"S: Si", "N: No"}},
        {"CANT_BASE_DE_PRECIO", {"N: El cliente", "S: La cantidad de venta"}},
        {"DEDUCE_PRECIO_UM", {"S: Si deduce precio", "N: Requiere en cada UM"}},
        {"SUGIERE_COMPRA_DIARIO", {"S: Ejecución diaria", "N: Ejecución manual"}},
        {"EXISTENCIA_TF", {"I: Disponibilidad al INICIAR el día", "F: Disponibilidad al FINALIZAR el día"}},
        {"DESPACHO_AUTOMATICO",
         {"A: Automático, sistema identifica disponibilidad", "M: Manual, usuario identifica disponibilidad"}},
        {"INFORMACION_CONTABLE_FA", {"S: Si", "N: No"}},
        {"COSTO_A_DEVOLVER",
         {"A: ACTUAL, Genera movimiento de inventario", "O: ORIGINAL, Genera ingreso con costo", "S: SOLICITA en pantalla"}},
        {"FACTURA_EN_DEVOLUCION", {"R: REQUERIDA para permitir devolución", "O: OPCIONAL para permitir devolución"}},
        {"DATOS_TC_OPCIONAL", {"N: Requerida", "S: Opcional"}},
    };
    return listas;
}

const QString AYUDA_MES = QStringLiteral("Limita que la fecha del movimiento esté en el mes especificado; Blanco=No limita");
const QString AYUDA_HOLGURA = QStringLiteral("Cantidad de días permitidos antes y después del mes de trabajo para registro "
                                             "de movimientos; Cero (0) =Ninguno");

// The boxes that only the tab in front enables.
const QStringList CAJAS_GENERAL = {"GEN_MES", "GEN_ANIO", "GEN_HOLGURA"};
const QStringList CAJAS_INVENTARIO = {"TMOV_SAL_TRASLADO",    "TMOV_ENT_TRASLADO", "TMOV_SAL_TOMA_FISICA",
                                      "TMOV_ENT_TOMA_FISICA", "TMOV_INGRESO",      "TMOV_INGRESO_BONO",
                                      "MES_TRABAJO",          "ANIO_TRABAJO",      "HOLGURA_TRABAJO"};
const QStringList CAJAS_FACTURACION = {"MES_TRABAJO_FAC", "ANIO_TRABAJO_FAC", "HOLGURA_TRABAJO_FAC"};
const QStringList PRIMER_CAMPO = {"MONEDA_BASE", "CODIGO_UTILIZA", "SAL_VTA", "IMPUESTO_IVA"};

QString Empresa()
{
    return Texto_SQL(servicios().ID_EMPRESA());
}

// A code is looked up as typed, never read as a date.
QString Descripcion(const QString& consulta)
{
    return Consulta_valor(consulta, true);
}

} // namespace

manPARAMETRO::manPARAMETRO(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("manPARAMETRO"));
    setAttribute(Qt::WA_DeleteOnClose);
    Construye();
    // Load: toolbar icons, lists, the four rows, the mode, the caption.
    Prepara_botones(Botones, 24);
    Define_campos();
    Leer_Param();
    sesion().modoActual = MODO_MODIFICAR;
    setWindowTitle(TITULO);
    Titulo_forma(this, QString());
    Instala_teclado(this, {[this] { Aceptar(); }, [this] { Cancelar(); }, nullptr, nullptr});
    Mnemonicos(this);
    MODULO->tabBar()->installEventFilter(this);
    connect(MODULO, &QTabWidget::currentChanged, this, &manPARAMETRO::Cambia_pestana);
}

// ---- Building the window -----------------------------------------------------------------------

void manPARAMETRO::Construye()
{
    MODULO = new QTabWidget(this);
    MODULO->setObjectName(QStringLiteral("MODULO"));
    MODULO->addTab(Pestana_general(), QStringLiteral("General"));
    MODULO->addTab(Pestana_inventario(), QStringLiteral("Inventario"));
    MODULO->addTab(Pestana_registro(), QStringLiteral("Registro ventas"));
    MODULO->addTab(Pestana_facturacion(), QStringLiteral("Facturación"));

    const BarraAceptar botones = Crea_botones_aceptar(this, QStringLiteral("Grabar los parámetros"),
                                                      QStringLiteral("Regresar a pantalla anterior"));
    Botones = botones.barra;
    Aceptar_ = botones.aceptar;
    Cancelar_ = botones.cancelar;
    connect(Aceptar_, &QAction::triggered, this, &manPARAMETRO::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &manPARAMETRO::Cancelar);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Botones);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addWidget(MODULO);
    capa->addLayout(pie);
    setFixedSize(sizeHint());

    // The states the form opens with: every box enabled but the inventory movement and period boxes and the
    // invoicing period boxes, which the first change of tab enables.
    for (const QString& nombre : CAJAS_INVENTARIO + CAJAS_FACTURACION)
        control(nombre)->setEnabled(false);
    for (int t = 0; t < Tablas_parametros().size(); ++t)
        Estados_diseno(t);
}

QLabel* manPARAMETRO::Bloque(QBoxLayout* capa, const QString& nombre, const QString& titulo, QWidget* campo,
                             QWidget* extra, const QString& ayuda, QLabel* icono)
{
    auto* etiqueta = new QLabel(titulo);
    etiqueta->setObjectName(QStringLiteral("lbl") + nombre);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(4);
    caption->addWidget(etiqueta);
    if (!ayuda.isEmpty())
        caption->addWidget(Icono_ayuda(ayuda));
    if (icono)
        caption->addWidget(icono);
    caption->addStretch(1);
    auto* linea = new QHBoxLayout;
    linea->addWidget(campo, qobject_cast<QComboBox*>(campo) ? 1 : 0);
    if (extra)
        linea->addWidget(extra, 1);
    else if (!qobject_cast<QComboBox*>(campo))
        linea->addStretch(1);
    auto* bloque = new QVBoxLayout;
    bloque->setSpacing(1);
    bloque->addLayout(caption);
    bloque->addLayout(linea);
    capa->addLayout(bloque);
    return etiqueta;
}

QComboBox* manPARAMETRO::Lista(const QString& nombre)
{
    auto* combo = new QComboBox;
    combo->setObjectName(nombre);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(18);
    return combo;
}

QLineEdit* manPARAMETRO::Campo_texto(const QString& nombre, int largo)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(nombre);
    caja->setMaxLength(largo);
    caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('W')) * qMin(largo, 10) + 12);
    Caja_selecciona(caja);
    return caja;
}

QLineEdit* manPARAMETRO::Campo_numero(const QString& nombre, int largo, int decimales, bool esLong, bool esPorcentaje)
{
    QLineEdit* caja = Campo_texto(nombre, largo);
    caja->setAlignment(Qt::AlignRight);
    ReglaNumero regla;
    regla.decimales = decimales;
    regla.esLong = esLong;
    regla.esPorcentaje = esPorcentaje;
    Caja_numero(caja, regla);
    return caja;
}

void manPARAMETRO::Campo_codigo(QBoxLayout* capa, const QString& nombre, const QString& titulo,
                               const QString& nombreDescripcion, std::function<QString(const QString&)> busca,
                               std::function<void()> lista, bool soloDigitos)
{
    QLineEdit* caja = soloDigitos ? Campo_numero(nombre, 10, 0, true) : Campo_texto(nombre, 5);
    if (!soloDigitos)
        Caja_mayusculas(caja);
    auto* descripcion = new QLabel;
    descripcion->setObjectName(nombreDescripcion);
    descripcion->setFrameShape(QFrame::StyledPanel);
    descripcion->setMinimumWidth(100);
    // The list icon at the end of the caption.
    QLabel* icono = Icono_lista();
    QLabel* etiqueta = Bloque(capa, nombre, titulo, caja, descripcion, QString(), icono);
    codigos_.insert(nombre, {caja, descripcion, std::move(busca), std::move(lista)});
    Caja_lista(caja, {etiqueta, descripcion, icono}, [this, nombre] { Abre_lista(nombre); });
    connect(caja, &QLineEdit::textChanged, this, [this, nombre](const QString& texto) {
        const Codigo& c = codigos_[nombre];
        c.descripcion->setText(c.busca(texto.trimmed()));
    });
}

QGroupBox* manPARAMETRO::Marco_periodo(QWidget* pagina, const QString& titulo, const QString& mes, const QString& anio,
                                       const QString& holgura, const QString& ayudaMes, const QString& ayudaHolgura,
                                       QWidget* boton)
{
    auto* marco = new QGroupBox(titulo);
    auto* grid = new QGridLayout(marco);
    auto caption = [](const QString& nombre, const QString& texto, const QString& ayuda) {
        auto* fila = new QHBoxLayout;
        auto* etiqueta = new QLabel(texto);
        etiqueta->setObjectName(QStringLiteral("lbl") + nombre);
        fila->addWidget(etiqueta);
        if (!ayuda.isEmpty())
            fila->addWidget(Icono_ayuda(ayuda));
        fila->addStretch(1);
        return fila;
    };
    auto campos = [](const QList<QWidget*>& lista) {
        auto* fila = new QHBoxLayout;
        for (QWidget* w : lista)
            if (w)
                fila->addWidget(w);
        fila->addStretch(1);
        return fila;
    };
    grid->addLayout(caption(mes, QStringLiteral("Mes y año de trabajo :"), ayudaMes), 0, 0);
    auto busca = [pagina](const QString& nombre) { return pagina->findChild<QWidget*>(nombre); };
    grid->addLayout(campos({busca(mes), busca(anio)}), 0, 1);
    grid->addLayout(caption(holgura, QStringLiteral("Días de holgura :"), ayudaHolgura), 1, 0);
    grid->addLayout(campos({busca(holgura), boton}), 1, 1);
    grid->setColumnStretch(1, 1);
    return marco;
}

QWidget* manPARAMETRO::Pestana_general()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    Bloque(capa, QStringLiteral("MONEDA_BASE"), QStringLiteral("Moneda base del sistema :"), Lista(QStringLiteral("MONEDA_BASE")),
           nullptr, QStringLiteral("Moneda que expresa valor del Inventario, Contabilidad, etc. usualmente es la del pais"));
    Bloque(capa, QStringLiteral("MONEDA_DOLAR"), QStringLiteral("Moneda de comparación :"),
           Lista(QStringLiteral("MONEDA_DOLAR")), nullptr,
           QStringLiteral("Moneda a la cual serán convertidos los valores en moneda base, usualmente una moneda más "
                          "estable (Ej. Dólar, Euro, etc.)"));
    // These three belong to no table and have no key filter.
    for (const auto& [nombre, largo] : {std::pair{"GEN_MES", 2}, std::pair{"GEN_ANIO", 4}, std::pair{"GEN_HOLGURA", 4}}) {
        auto* c = new QLineEdit(pagina);
        c->setObjectName(QLatin1String(nombre));
        c->setMaxLength(largo);
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QLatin1Char('9')) * largo + 14);
    }
    cmdAplicar = new QPushButton(QStringLiteral("-->"));
    cmdAplicar->setObjectName(QStringLiteral("cmdAplicar"));
    cmdAplicar->setToolTip(QStringLiteral("Aplicar vigencia a todos los módulos"));
    connect(cmdAplicar, &QPushButton::clicked, this, &manPARAMETRO::Aplicar);
    capa->addWidget(Marco_periodo(pagina, QStringLiteral("Tiempo activo para todos los módulos"), QStringLiteral("GEN_MES"),
                                  QStringLiteral("GEN_ANIO"), QStringLiteral("GEN_HOLGURA"), QString(), QString(), cmdAplicar));
    capa->addStretch(1);
    return pagina;
}

QWidget* manPARAMETRO::Pestana_inventario()
{
    auto tipo = [this](const QString& codigo) { return Dtipo(codigo); };
    auto listaTipos = [this](const QString& caja) {
        return [this, caja] { Elige(caja, [] { return Lista_seleccion::muestra<lisTIPOMOVPROD>(); }); };
    };
    auto marcoTipos = [&](const QString& titulo, const QString& salida, const QString& tituloSalida,
                          const QString& entrada, const QString& tituloEntrada) {
        auto* marco = new QGroupBox(titulo);
        auto* capa = new QVBoxLayout(marco);
        Campo_codigo(capa, salida, tituloSalida, QStringLiteral("des") + salida, tipo, listaTipos(salida));
        Campo_codigo(capa, entrada, tituloEntrada, QStringLiteral("des") + entrada, tipo, listaTipos(entrada));
        return marco;
    };

    auto* pagina = new QWidget;
    auto* arriba = new QHBoxLayout;
    Bloque(arriba, QStringLiteral("CODIGO_UTILIZA"), QStringLiteral("Código de producto a utilizar :"),
           Lista(QStringLiteral("CODIGO_UTILIZA")));
    Bloque(arriba, QStringLiteral("INFORMACION_CONTABLE"), QStringLiteral("Solicita información contable :"),
           Lista(QStringLiteral("INFORMACION_CONTABLE")));
    QLineEdit* unidad = Campo_texto(QStringLiteral("UNIDAD_MEDIDA_ST"), 5);
    Caja_mayusculas(unidad);
    Bloque(arriba, QStringLiteral("UNIDAD_MEDIDA_ST"), QStringLiteral("Unidad de medida STOCK :"), unidad);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(marcoTipos(QStringLiteral("Tipos de movimiento por traslado entre bodegas"),
                                    QStringLiteral("TMOV_SAL_TRASLADO"), QStringLiteral("Salida :"),
                                    QStringLiteral("TMOV_ENT_TRASLADO"), QStringLiteral("Entrada :")));
    izquierda->addWidget(marcoTipos(QStringLiteral("Tipos de movimiento para ingreso con costo"),
                                    QStringLiteral("TMOV_INGRESO"), QStringLiteral("Ingreso :"),
                                    QStringLiteral("TMOV_INGRESO_BONO"), QStringLiteral("Bonificación :")));
    auto* costoCero = new QCheckBox(QStringLiteral("Permite manejar costos en cero"));
    costoCero->setObjectName(QStringLiteral("PERMITE_COSTO_CERO"));
    izquierda->addWidget(costoCero);
    Campo_numero(QStringLiteral("MES_TRABAJO"), 2)->setParent(pagina);
    Campo_numero(QStringLiteral("ANIO_TRABAJO"), 4)->setParent(pagina);
    Campo_numero(QStringLiteral("HOLGURA_TRABAJO"), 4)->setParent(pagina);
    izquierda->addWidget(Marco_periodo(pagina, QStringLiteral("Tiempo activo para registro de movimientos"),
                                       QStringLiteral("MES_TRABAJO"), QStringLiteral("ANIO_TRABAJO"),
                                       QStringLiteral("HOLGURA_TRABAJO"), AYUDA_MES, AYUDA_HOLGURA));
    izquierda->addStretch(1);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(marcoTipos(QStringLiteral("Tipos de movimiento por toma física de inventario"),
                                  QStringLiteral("TMOV_SAL_TOMA_FISICA"), QStringLiteral("Salida :"),
                                  QStringLiteral("TMOV_ENT_TOMA_FISICA"), QStringLiteral("Entrada :")));
    Bloque(derecha, QStringLiteral("CANT_BASE_DE_PRECIO"), QStringLiteral("Nivel de precio en función de :"),
           Lista(QStringLiteral("CANT_BASE_DE_PRECIO")), nullptr,
           QStringLiteral("Si es en función de cantidad vendida deberá definir rango de cantidades en cada nivel de precio"));
    Bloque(derecha, QStringLiteral("DEDUCE_PRECIO_UM"), QStringLiteral("Deduce precios en UM :"),
           Lista(QStringLiteral("DEDUCE_PRECIO_UM")), nullptr,
           QStringLiteral("Si deduce los precios, utiliza factores de conversión para encontrar el precio no existente"));
    Bloque(derecha, QStringLiteral("SUGIERE_COMPRA_DIARIO"), QStringLiteral("Periodicidad análisis sugerencia compra :"),
           Lista(QStringLiteral("SUGIERE_COMPRA_DIARIO")), nullptr,
           QStringLiteral("Si la ejecución es diaria, en cada conexión evalua la información (Podria reducir el rendimiento)"));
    Bloque(derecha, QStringLiteral("EXISTENCIA_TF"), QStringLiteral("Comparación de diferencias en toma física :"),
           Lista(QStringLiteral("EXISTENCIA_TF")));
    derecha->addStretch(1);

    auto* columnas = new QHBoxLayout;
    columnas->addLayout(izquierda, 1);
    columnas->addLayout(derecha, 1);
    auto* capa = new QVBoxLayout(pagina);
    capa->addLayout(arriba);
    capa->addLayout(columnas);
    return pagina;
}

QWidget* manPARAMETRO::Pestana_registro()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    Campo_codigo(capa, QStringLiteral("SAL_VTA"), QStringLiteral("Tipo de movimiento para salidas por resumen diario de ventas :"),
                QStringLiteral("desSAL_VTA"), [this](const QString& codigo) { return Dtipo(codigo); },
                [this] { Elige(QStringLiteral("SAL_VTA"), [] { return Lista_seleccion::muestra<lisTIPOMOVPROD>(); }); });
    Campo_codigo(capa, QStringLiteral("CODIGO_VENDEDOR"),
                QStringLiteral("Vendedor a sugerir en registro de ventas (Información estadística) :"),
                QStringLiteral("desVENDEDOR"),
                [](const QString& codigo) {
                    if (codigo.isEmpty())
                        return QString();
                    Agrega_SQL(QStringLiteral("Select NOMBRE_VENDEDOR"));
                    Agrega_SQL(QStringLiteral("  From GN_VENDEDOR"));
                    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Empresa());
                    Agrega_SQL(QStringLiteral("   And CODIGO_VENDEDOR = ") + Texto_SQL(codigo));
                    return Consulta_valor(QString(), true);
                },
                [this] {
                    Elige(QStringLiteral("CODIGO_VENDEDOR"), [] {
                        Apila_valor(false);
                        return Lista_seleccion::muestra<lisVENDEDOR>();
                    });
                });
    Campo_codigo(capa, QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente para estadísticas :"),
                QStringLiteral("desCLIENTE"),
                [](const QString& codigo) {
                    if (codigo.isEmpty())
                        return QString();
                    Agrega_SQL(QStringLiteral("Select NOMBRE_CLIENTE"));
                    Agrega_SQL(QStringLiteral("  From GN_CLIENTE"));
                    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Empresa());
                    Agrega_SQL(QStringLiteral("   And CODIGO_CLIENTE = ") + Numero_SQL(codigo));
                    return Consulta_valor(QString(), true);
                },
                [this] {
                    // The list returns the tax number too; only the code is kept.
                    Elige(QStringLiteral("CODIGO_CLIENTE"),
                          [] {
                              Apila_valor(QString());
                              return Lista_seleccion::muestra<lisCLIENTE>();
                          },
                          1);
                },
                true);
    capa->addStretch(1);
    return pagina;
}

QWidget* manPARAMETRO::Pestana_facturacion()
{
    auto tipo = [this](const QString& codigo) { return Dtipo(codigo); };
    auto listaTipos = [this](const QString& caja) {
        return [this, caja] { Elige(caja, [] { return Lista_seleccion::muestra<lisTIPOMOVPROD>(); }); };
    };
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    Bloque(capa, QStringLiteral("IMPUESTO_IVA"), QStringLiteral("Impuesto al Valor Agregado (IVA) :"),
           Lista(QStringLiteral("IMPUESTO_IVA")));

    auto* izquierda = new QVBoxLayout;
    Bloque(izquierda, QStringLiteral("INFORMACION_CONTABLE_FA"), QStringLiteral("Solicita información contable :"),
           Lista(QStringLiteral("INFORMACION_CONTABLE_FA")));
    Bloque(izquierda, QStringLiteral("DESPACHO_AUTOMATICO"), QStringLiteral("Forma de despacho de pedidos :"),
           Lista(QStringLiteral("DESPACHO_AUTOMATICO")));
    Campo_codigo(izquierda, QStringLiteral("TMOV_SAL_FACT"), QStringLiteral("Mov. de inventario en SALIDA por factura :"),
                QStringLiteral("desTMOV_SAL_FACT"), tipo, listaTipos(QStringLiteral("TMOV_SAL_FACT")));
    Bloque(izquierda, QStringLiteral("FACTURA_EN_DEVOLUCION"), QStringLiteral("Registro de factura en devoluciones :"),
           Lista(QStringLiteral("FACTURA_EN_DEVOLUCION")));
    Bloque(izquierda, QStringLiteral("COSTO_A_DEVOLVER"), QStringLiteral("Costo a registrar en devoluciones:"),
           Lista(QStringLiteral("COSTO_A_DEVOLVER")));
    Campo_codigo(izquierda, QStringLiteral("TIPO_INGRESO_DEVOL"), QStringLiteral("Tipo ingreso con costo por devolución :"),
                QStringLiteral("desTIPO_INGRESO_DEVOL"),
                [](const QString& codigo) {
                    if (codigo.isEmpty())
                        return QString();
                    return Descripcion(QStringLiteral("Select DESCRIPCION_TIPO_INGRESO from IN_TIPO_INGRESO Where CODIGO_EMPRESA = ")
                                       + Empresa() + QStringLiteral(" And CODIGO_TIPO_INGRESO = ") + Texto_SQL(codigo));
                },
                [this] {
                    Elige(QStringLiteral("TIPO_INGRESO_DEVOL"), [] { return Lista_seleccion::muestra<lisTIPOINGRESOCOSTO>(); });
                });
    Bloque(izquierda, QStringLiteral("DATOS_TC_OPCIONAL"), QStringLiteral("Información en pagos con tarjeta de crédito :"),
           Lista(QStringLiteral("DATOS_TC_OPCIONAL")));
    izquierda->addStretch(1);

    auto* derecha = new QVBoxLayout;
    Campo_numero(QStringLiteral("MES_TRABAJO_FAC"), 2)->setParent(pagina);
    Campo_numero(QStringLiteral("ANIO_TRABAJO_FAC"), 4)->setParent(pagina);
    Campo_numero(QStringLiteral("HOLGURA_TRABAJO_FAC"), 4)->setParent(pagina);
    derecha->addWidget(Marco_periodo(pagina, QStringLiteral("Tiempo activo para registro de movimientos"),
                                     QStringLiteral("MES_TRABAJO_FAC"), QStringLiteral("ANIO_TRABAJO_FAC"),
                                     QStringLiteral("HOLGURA_TRABAJO_FAC"), AYUDA_MES, AYUDA_HOLGURA));
    Campo_codigo(derecha, QStringLiteral("TMOV_ENT_ANUL_FACT"), QStringLiteral("Mov. de inventario en ENTRADA por anulación:"),
                QStringLiteral("desTMOV_ENT_ANUL_FACT"), tipo, listaTipos(QStringLiteral("TMOV_ENT_ANUL_FACT")));
    auto* opcional = new QCheckBox(QStringLiteral("Permite modificación al usuario :"));
    opcional->setObjectName(QStringLiteral("PORCENTAJE_OPCIONAL"));
    opcional->setLayoutDirection(Qt::RightToLeft);
    Bloque(derecha, QStringLiteral("PORCENTAJE_DEVOLUCION"), QStringLiteral("(%) Máximo a reconocer en devoluciones :"),
           Campo_numero(QStringLiteral("PORCENTAJE_DEVOLUCION"), 7, 3, false, true), opcional,
           QStringLiteral("Indica el máximo porcentaje que podrá ser reconocido al cliente sobre el valor del producto al "
                          "registrar devoluciones"));
    Campo_codigo(derecha, QStringLiteral("TMOV_ENT_DEVOL"), QStringLiteral("Mov. de inventario en ENTRADA por devolución:"),
                QStringLiteral("desTMOV_ENT_DEVOL"), tipo, listaTipos(QStringLiteral("TMOV_ENT_DEVOL")));
    Campo_codigo(derecha, QStringLiteral("PROV_INGRESO_DEVOL"),
                QStringLiteral("Proveedor en ingreso con costo por devolución :"), QStringLiteral("desPROV_INGRESO_DEVOL"),
                [](const QString& codigo) {
                    if (codigo.isEmpty())
                        return QString();
                    return Descripcion(QStringLiteral("Select DESCRIPCION_PROVEEDOR from GN_PROVEEDOR Where CODIGO_EMPRESA = ")
                                       + Empresa() + QStringLiteral(" And CODIGO_PROVEEDOR = ") + Numero_SQL(codigo));
                },
                [this] { Elige(QStringLiteral("PROV_INGRESO_DEVOL"), [] { return Lista_seleccion::muestra<lisPROVEEDOR>(); }); },
                true);
    derecha->addStretch(1);

    auto* columnas = new QHBoxLayout;
    columnas->addLayout(izquierda, 1);
    columnas->addSpacing(12);
    columnas->addLayout(derecha, 1);
    capa->addLayout(columnas);
    return pagina;
}

// ---- Lists and reading ---------------------------------------------------------------------------

void manPARAMETRO::Define_campos()
{
    Llena_Monedas();
    Llena_Impuestos();
    for (const ListaFija& l : Listas_fijas()) {
        auto* combo = findChild<QComboBox*>(QLatin1String(l.nombre));
        combo->clear();
        combo->addItems(l.items);
        combo->setCurrentIndex(-1);
    }
}

void manPARAMETRO::Llena_Monedas()
{
    auto* base = findChild<QComboBox*>(QStringLiteral("MONEDA_BASE"));
    auto* dolar = findChild<QComboBox*>(QStringLiteral("MONEDA_DOLAR"));
    base->clear();
    dolar->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_MONEDA"));
    Agrega_SQL(QStringLiteral("     , SIMBOLO"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_MONEDA"));
    Agrega_SQL(QStringLiteral("  From GN_MONEDA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Empresa());
    Agrega_SQL(QStringLiteral("   And ESTADO_MONEDA  = 'A'"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_MONEDA"));
    if (!Abre_consulta(QString()))
        return;
    for (sesion().rs.primero(); !sesion().rs.eof(); sesion().rs.siguiente()) {
        const QString item = Valor_campo(1).trimmed() + QStringLiteral(": (") + Valor_campo(2).trimmed()
            + QStringLiteral(") - ") + Valor_campo(3);
        base->addItem(item);
        dolar->addItem(item);
    }
    base->setCurrentIndex(-1);
    dolar->setCurrentIndex(-1);
}

void manPARAMETRO::Llena_Impuestos()
{
    auto* iva = findChild<QComboBox*>(QStringLiteral("IMPUESTO_IVA"));
    iva->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_IMPUESTO"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_IMPUESTO"));
    Agrega_SQL(QStringLiteral("  From GN_IMPUESTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Empresa());
    Agrega_SQL(QStringLiteral("   And ESTADO_IMPUESTO = 'A'"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_IMPUESTO"));
    if (!Abre_consulta(QString()))
        return;
    for (sesion().rs.primero(); !sesion().rs.eof(); sesion().rs.siguiente()) {
        iva->addItem(Valor_campo(1).trimmed() + QStringLiteral(": ") + Valor_campo(2));
    }
    iva->setCurrentIndex(-1);
}

void manPARAMETRO::Leer_Param()
{
    const QString empresa = servicios().ID_EMPRESA();
    const QList<Tabla_parametro>& tablas = Tablas_parametros();
    for (int t = 0; t < tablas.size(); ++t) {
        // A company without a row, or a failed read, shows empty fields: never another company's.
        Limpia_tabla(t);
        Fila_parametro fila;
        if (!Lee_parametro(tablas.at(t), empresa, fila) || fila.isEmpty())
            continue;
        // Every value is held aside first: setting a code box looks its description up.
        for (const Columna_parametro& c : tablas.at(t).columnas)
            Pon_valor(c.control, fila.value(c.columna));
    }
}

QString manPARAMETRO::Dtipo(const QString& codigo)
{
    if (codigo.isEmpty())
        return QString();
    return Descripcion(QStringLiteral("Select DESCRIPCION_TIPO_MOVIMIENTO from IN_TIPO_MOVIMIENTO Where CODIGO_EMPRESA = ")
                       + Empresa() + QStringLiteral(" And CODIGO_TIPO_MOVIMIENTO = ") + Texto_SQL(codigo));
}

void manPARAMETRO::Refresh_data()
{
    Llena_Monedas();
    Llena_Impuestos();
    Leer_Param();
}

QWidget* manPARAMETRO::control(const QString& nombre) const
{
    return findChild<QWidget*>(nombre);
}

QString manPARAMETRO::Valor_control(const QString& nombre) const
{
    QWidget* w = control(nombre);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex() < 0 ? QString() : Codigo_combo(combo);
    if (auto* marca = qobject_cast<QCheckBox*>(w))
        return marca->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto* caja = qobject_cast<QLineEdit*>(w))
        return caja->text().trimmed();
    return QString();
}

void manPARAMETRO::Pon_valor(const QString& nombre, const QString& valor)
{
    QWidget* w = control(nombre);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Codes match exactly, never as the beginning of another code.
        if (valor.isEmpty())
            combo->setCurrentIndex(-1);
        else
            Busca_combo(combo, valor + QLatin1Char(':'), true);
    } else if (auto* marca = qobject_cast<QCheckBox*>(w)) {
        marca->setChecked(valor == QLatin1String("S"));
    } else if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        caja->setText(valor);
    }
}

void manPARAMETRO::Limpia_tabla(int tabla)
{
    for (const Columna_parametro& c : Tablas_parametros().at(tabla).columnas)
        if (!qobject_cast<QCheckBox*>(control(c.control)))
            Pon_valor(c.control, QString());
    Estados_diseno(tabla);
}

void manPARAMETRO::Estados_diseno(int tabla)
{
    // Check boxes go back to their design states.
    if (Tablas_parametros().at(tabla).tabla == QLatin1String("IN_PARAMETRO"))
        Pon_valor(QStringLiteral("PERMITE_COSTO_CERO"), QStringLiteral("N"));
    if (Tablas_parametros().at(tabla).tabla == QLatin1String("FA_PARAMETRO"))
        Pon_valor(QStringLiteral("PORCENTAJE_OPCIONAL"), QStringLiteral("S"));
}

// ---- Pick lists ----------------------------------------------------------------------------------

void manPARAMETRO::Abre_lista(const QString& caja)
{
    if (codigos_.contains(caja) && codigos_[caja].caja->isEnabled())
        codigos_[caja].lista();
}

void manPARAMETRO::Elige(const QString& caja, const std::function<int()>& muestra, int descartar)
{
    muestra();
    if (!Saca_valor().toBool())
        return;
    for (int i = 0; i < descartar; ++i)
        Saca_valor();
    // Codes kept as char(n) come back blank-padded.
    codigos_[caja].caja->setText(Texto_de(Saca_valor()).trimmed());
}

// ---- Tabs, keys, window --------------------------------------------------------------------------

void manPARAMETRO::Cambia_pestana(int indice)
{
    for (const QString& nombre : CAJAS_GENERAL)
        control(nombre)->setEnabled(indice == GENERAL);
    cmdAplicar->setEnabled(indice == GENERAL);
    for (const QString& nombre : CAJAS_INVENTARIO)
        control(nombre)->setEnabled(indice == INVENTARIO);
    for (const QString& nombre : CAJAS_FACTURACION)
        control(nombre)->setEnabled(indice == FACTURACION);
    if (indice >= 0 && indice < PRIMER_CAMPO.size())
        control(PRIMER_CAMPO.at(indice))->setFocus();
}

bool manPARAMETRO::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == MODULO->tabBar() && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (Navega_pestanas(MODULO, k->key(), k->modifiers()))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

bool manPARAMETRO::event(QEvent* evento)
{
    // Other forms change the program's one mode; Enter and the required checks depend on it.
    if (evento->type() == QEvent::WindowActivate)
        sesion().modoActual = MODO_MODIFICAR;
    return QWidget::event(evento);
}

void manPARAMETRO::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (posicionLeida_)
        return;
    posicionLeida_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // A fixed window: no minimise or maximise buttons.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint);
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [] { sesion().modoActual = MODO_MODIFICAR; });
        sub->show();
    }
    Lee_posicion(this, false, false);
}

void manPARAMETRO::closeEvent(QCloseEvent* evento)
{
    Graba_posicion(this);
    QWidget::closeEvent(evento);
}

void manPARAMETRO::Cancelar()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// ---- Saving --------------------------------------------------------------------------------------

bool manPARAMETRO::Falta_descripcion(const QString& caja, const QString& mensaje, int pestana)
{
    const Codigo& c = codigos_[caja];
    if (c.caja->text().trimmed().isEmpty() || !c.descripcion->text().isEmpty())
        return false;
    MODULO->setCurrentIndex(pestana);
    Mensaje_error(mensaje);
    c.caja->setFocus();
    return true;
}

bool manPARAMETRO::Periodo_invalido(const QString& mes, const QString& anio, const QString& holgura, int pestana)
{
    int campo = 0;
    const QString mensaje = Revisa_periodo(Valor_control(mes), Valor_control(anio), Valor_control(holgura), &campo);
    if (mensaje.isEmpty())
        return false;
    if (pestana >= 0)
        MODULO->setCurrentIndex(pestana);
    Mensaje_error(mensaje);
    control(QStringList{mes, anio, holgura}.at(campo))->setFocus();
    return true;
}

void manPARAMETRO::Aceptar()
{
    auto requerido = [this](const QString& nombre, int pestana) { return Valida_requerido(control(nombre), MODULO, pestana); };
    for (const QString& nombre : {QStringLiteral("MONEDA_BASE"), QStringLiteral("MONEDA_DOLAR")})
        if (requerido(nombre, GENERAL))
            return;
    for (const QString& nombre : {QStringLiteral("CODIGO_UTILIZA"), QStringLiteral("INFORMACION_CONTABLE"),
                                  QStringLiteral("UNIDAD_MEDIDA_ST"), QStringLiteral("CANT_BASE_DE_PRECIO"),
                                  QStringLiteral("DEDUCE_PRECIO_UM"), QStringLiteral("SUGIERE_COMPRA_DIARIO"),
                                  QStringLiteral("EXISTENCIA_TF")})
        if (requerido(nombre, INVENTARIO))
            return;
    if (requerido(QStringLiteral("SAL_VTA"), REGISTRO))
        return;
    if (codigos_[QStringLiteral("SAL_VTA")].descripcion->text().isEmpty()) {
        MODULO->setCurrentIndex(REGISTRO);
        Mensaje_error(QStringLiteral("El tipo de movimiento por venta de mercadería no existe"));
        control(QStringLiteral("SAL_VTA"))->setFocus();
        return;
    }
    if (Falta_descripcion(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("Debe asignar un código de vendedor que exista"))
        || Falta_descripcion(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Debe asignar un código de cliente que exista")))
        return;
    for (const QString& nombre : {QStringLiteral("INFORMACION_CONTABLE_FA"), QStringLiteral("DESPACHO_AUTOMATICO"),
                                  QStringLiteral("FACTURA_EN_DEVOLUCION"), QStringLiteral("COSTO_A_DEVOLVER"),
                                  QStringLiteral("PORCENTAJE_DEVOLUCION"), QStringLiteral("DATOS_TC_OPCIONAL")})
        if (requerido(nombre, FACTURACION))
            return;
    const QString porcentaje = Valor_control(QStringLiteral("PORCENTAJE_DEVOLUCION"));
    if (!Es_numero(porcentaje) || Compara_decimal(porcentaje, QStringLiteral("0")) < 0
        || Compara_decimal(porcentaje, QStringLiteral("100")) > 0) {
        MODULO->setCurrentIndex(FACTURACION);
        Mensaje_error(QStringLiteral("El porcentaje de valor a reconocer en devoluciones debe ser desde 0% hasta 100%, por "
                                     "favor ingrese un valor dentro del rango indicado"));
        control(QStringLiteral("PORCENTAJE_DEVOLUCION"))->setFocus();
        return;
    }
    if (Periodo_invalido(QStringLiteral("MES_TRABAJO"), QStringLiteral("ANIO_TRABAJO"), QStringLiteral("HOLGURA_TRABAJO"),
                         INVENTARIO)
        || Periodo_invalido(QStringLiteral("MES_TRABAJO_FAC"), QStringLiteral("ANIO_TRABAJO_FAC"),
                            QStringLiteral("HOLGURA_TRABAJO_FAC"), FACTURACION))
        return;
    // The optional codes, when given, must exist too: nothing is written while one does not.
    static const struct {
        const char* caja;
        Pestana pestana;
    } opcionales[] = {
        {"TMOV_SAL_TRASLADO", INVENTARIO},  {"TMOV_ENT_TRASLADO", INVENTARIO},  {"TMOV_SAL_TOMA_FISICA", INVENTARIO},
        {"TMOV_ENT_TOMA_FISICA", INVENTARIO}, {"TMOV_INGRESO", INVENTARIO},     {"TMOV_INGRESO_BONO", INVENTARIO},
        {"TMOV_SAL_FACT", FACTURACION},     {"TMOV_ENT_ANUL_FACT", FACTURACION}, {"TMOV_ENT_DEVOL", FACTURACION},
        {"TIPO_INGRESO_DEVOL", FACTURACION}, {"PROV_INGRESO_DEVOL", FACTURACION},
    };
    for (const auto& o : opcionales) {
        const QString caja = QLatin1String(o.caja);
        if (Falta_descripcion(caja, QStringLiteral("No existe ") + caja + QStringLiteral(": ") + Valor_control(caja),
                              o.pestana))
            return;
    }

    QList<Fila_parametro> filas;
    for (const Tabla_parametro& t : Tablas_parametros()) {
        Fila_parametro fila;
        for (const Columna_parametro& c : t.columnas)
            fila.insert(c.columna, Valor_control(c.control));
        filas << fila;
    }
    if (!Graba_parametros(servicios().ID_EMPRESA(), filas))
        return;
    Cambia_pestana(MODULO->currentIndex());
}

void manPARAMETRO::Aplicar()
{
    const QStringList cajas = CAJAS_GENERAL;
    int llenas = 0;
    for (const QString& nombre : cajas)
        llenas += Valor_control(nombre).isEmpty() ? 0 : 1;
    if (llenas != 0 && llenas != cajas.size()) {
        Mensaje_error(QStringLiteral("Debe especificar los tres valores: Mes, año y días de holgura"));
        return;
    }
    if (Periodo_invalido(cajas.at(0), cajas.at(1), cajas.at(2), -1))
        return;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de aplicar esta información a todos los meses? Podría limitar la "
                                            "operación en algunos módulos."))
        != RESPUESTA_SI)
        return;
    if (!Copia_periodo(servicios().ID_EMPRESA(), Valor_control(cajas.at(0)), Valor_control(cajas.at(1)),
                       Valor_control(cajas.at(2)))) {
        Mensaje_error(QStringLiteral("EXISTEN MODULOS QUE NO FUE POSIBLE ACTUALIZAR, verifique mensajes e intente nuevamente"));
        return;
    }
    for (const QString& nombre : cajas)
        Pon_valor(nombre, QString());
    Refresh_data();
}
