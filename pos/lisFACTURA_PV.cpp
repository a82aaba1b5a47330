/*
 * Lists invoices and their sum for a date range and a currency. The constructor builds the widgets
 * and wires their signals, Al_cargar sets the opening filter and runs the first query, and from
 * then on a filter change goes through Llena_Valores. The list and the sum both take their
 * condition from Cond_Sel, so they describe the same invoices. Column definitions sit in a list
 * shared with other windows, which is why the fills check Columnas_iguales and call Datos_Lista
 * first when it fails.
 */
#include "lisFACTURA_PV.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "Ayudas_forma.h"
#include "Caja_fecha.h"
#include "Catalogo_iconos.h"
#include "Filas_SQL.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Menu_busqueda.h"
#include "Numeros.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Teclado.h"

namespace {
// The sort state of the list: the last column clicked and "A" or "D", for the whole run.
QString& Orden_ventas()
{
    // Returned by reference so that Alterna_orden can change the state in place; it starts empty.
    static QString estado;
    return estado;
}
} // namespace

lisFACTURA_PV::lisFACTURA_PV(QWidget* padre) : Ventana_forma(QStringLiteral("lisFACTURA_PV"), padre)
{
    // The starting size is in twips and is divided down to pixels: at 15 twips a pixel, 6780 by
    // 4140 gives 452 by 276.
    ponMemoria({.estado = false, .tamano = true, .tamanoInicial = QSize(6780 / TWIPS_POR_PIXEL, 4140 / TWIPS_POR_PIXEL)});
    setWindowTitle(QStringLiteral("Ventas por rango de fechas"));
    const QString formato = Formato_fecha(sesion().patronFecha);
    FECHA_I = new Caja_fecha(this);
    FECHA_I->setObjectName(QStringLiteral("FECHA_I"));
    FECHA_I->setCalendarPopup(true);
    FECHA_I->setDisplayFormat(formato);
    // The upper limit is a date with a time, unlike FECHA_I, because Cond_Sel sends its time of
    // day to the query as well.
    FECHA_F = new QDateTimeEdit(this);
    FECHA_F->setObjectName(QStringLiteral("FECHA_F"));
    FECHA_F->setCalendarPopup(true);
    FECHA_F->setDisplayFormat(formato);
    lblFILTRO = new QLabel(this);
    lblFILTRO->setObjectName(QStringLiteral("lblFILTRO"));
    auto* lblMONEDA = new QLabel(QStringLiteral("Moneda :"), this);
    lblMONEDA->setObjectName(QStringLiteral("lblMONEDA"));
    MONEDA = new QComboBox(this);
    MONEDA->setObjectName(QStringLiteral("MONEDA"));
    lblMONEDA->setBuddy(MONEDA);
    Registros = new ListaRegistros(this);
    lblTOTAL = new QLabel(QStringLiteral("TOTAL Ventas :"), this);
    lblTOTAL->setObjectName(QStringLiteral("lblTOTAL"));
    TOTAL = new QLabel(this);
    TOTAL->setObjectName(QStringLiteral("TOTAL"));
    TOTAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TOTAL->setFont(QFont(QStringLiteral("Tahoma"), 18, QFont::Bold));
    TOTAL->setAutoFillBackground(true);
    TOTAL->setStyleSheet(QStringLiteral("color: white; background-color: palette(dark);"));
    TOTAL->setMinimumWidth(3000 / TWIPS_POR_PIXEL);
    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Botones->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* cancelar = Botones->addAction(QStringLiteral("Cance&lar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    cancelar->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
    connect(cancelar, &QAction::triggered, this, [this] { Cierra(); });

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Del"), this));
    filtro->addWidget(FECHA_I);
    filtro->addWidget(new QLabel(QStringLiteral("Al"), this));
    filtro->addWidget(FECHA_F);
    filtro->addWidget(lblFILTRO);
    filtro->addStretch(1);
    auto* moneda = new QHBoxLayout;
    moneda->addWidget(lblMONEDA);
    moneda->addWidget(MONEDA, 1);
    auto* pie = new QGridLayout;
    pie->addWidget(lblTOTAL, 0, 0);
    pie->addWidget(TOTAL, 1, 0);
    pie->setColumnStretch(1, 1);
    pie->addWidget(Botones, 1, 2, Qt::AlignBottom);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addLayout(filtro);
    capa->addLayout(moneda);
    capa->addWidget(Registros, 1);
    capa->addLayout(pie);

    // The menu keeps the address of copia_, the same list that is passed to Llena_lista at each
    // fill.
    busqueda_ = new Menu_busqueda(Registros, &copia_, this);
    connect(Registros, &ListaRegistros::columnClick, this, &lisFACTURA_PV::Ordena);
    connect(Registros, &ListaRegistros::menuBusqueda, this, [this](const QPoint& p) { busqueda_->muestra(p); });
    // Refills only once the set-up is over and the box is on screen, so values set by code
    // beforehand cost no query.
    connect(FECHA_I, &QDateEdit::dateChanged, this, [this] {
        if (!definiendo_ && FECHA_I->isVisible())
            Llena_Valores();
    });
    connect(FECHA_F, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!definiendo_ && FECHA_F->isVisible())
            Llena_Valores();
    });
    // The activated signal comes from the user's choice only, not from code that fills the combo
    // or selects in it.
    connect(MONEDA, &QComboBox::activated, this, [this] {
        if (!definiendo_ && MONEDA->isVisible())
            Llena_Valores();
    });
    Instala_teclado(this, {{}, [this] { Cierra(); }, [this] { busqueda_->muestra(QCursor::pos()); },
                           [this] {
                               if (busqueda_->hayCriterios())
                                   busqueda_->siguiente();
                           }});
}

// The order matters: Define_frm sets the dates and currency that the condition reads, and since
// its own changes are silenced, Llena_Valores has to be called here for the first fill.
void lisFACTURA_PV::Al_cargar()
{
    Prepara_botones(Botones, 24);
    Mnemonicos(this);
    lblFILTRO->setText(QStringLiteral("(") + sesion().patronFecha.toUpper() + QStringLiteral(")"));
    Define_frm();
    Llena_Valores();
    Titulo_forma(this, QString());
    busqueda_->conectaCopia(Lee_columnas(this, Registros, busqueda_->menu()));
}

void lisFACTURA_PV::Al_descargar()
{
    Graba_posicion(this);
    Graba_columnas(this, Registros);
}

// Only the column definitions are put back. The rows are not queried again, so invoices issued
// meanwhile show up at the next filter change or header click.
void lisFACTURA_PV::Al_activar(bool)
{
    // Another window may have declared the shared columns since.
    if (!Columnas_iguales(Registros))
        Datos_Lista();
}

void lisFACTURA_PV::Define_frm()
{
    // Silences the date handlers while the defaults go in; otherwise setting the first date could
    // query with the second date and the currency still unset.
    definiendo_ = true;
    // The server's current day, whole.
    const QDate hoy = QDate::fromString(Sentencia_ligada{QStringLiteral("Select current_date::text"), {}}.valor_unico(), Qt::ISODate);
    FECHA_I->setDate(hoy);
    FECHA_F->setDateTime(QDateTime(hoy, QTime(23, 59, 59)));
    MONEDA->clear();
    const QList<QStringList> monedas = Lee_filas(Sentencia_ligada{QStringLiteral("Select CODIGO_MONEDA, DESCRIPCION_MONEDA From PV_MONEDA"
                                                                " Where CODIGO_EMPRESA = $1 Order By CODIGO_MONEDA"), {servicios().ID_EMPRESA()}});
    for (const QStringList& m : monedas)
        MONEDA->addItem(Item_codigo(m.value(0), m.value(1)));
    // The base currency can be selected only after the combo has been filled above.
    const QString base = Sentencia_ligada{QStringLiteral("Select MONEDA_BASE From PV_PARAMETRO Where CODIGO_EMPRESA = $1"), {servicios().ID_EMPRESA()}}.valor_unico();
    Busca_combo(MONEDA, base.trimmed(), true);
    // Declares the columns first, because the search menu is then given them from the shared list.
    Datos_Lista();
    Registros->modelo()->limpiaTodo();
    Define_columnas(Registros, 3);
    busqueda_->defineColumnas(Lista_compartida().columnas);
    Orden_lista() = QStringLiteral("1");
    definiendo_ = false;
}

// Clears the shared list before adding, so that columns left by another window do not mix with
// these. A change here alters what both the list query and the search work with.
void lisFACTURA_PV::Datos_Lista()
{
    Limpia_columnas();
    Agrega_columna(QStringLiteral("CODIGO_PUNTO_VENTA"), QStringLiteral("P.Vta"), 700, 0, QStringLiteral("C"), 5, 0);
    Agrega_columna(QStringLiteral("CODIGO_SERIE"), QStringLiteral("Serie"), 700, 0, QStringLiteral("C"), 5, 0);
    Agrega_columna(QStringLiteral("NUMERO_FACTURA"), QStringLiteral("Factura"), 1000, 1, QStringLiteral("N"), 10, 0);
    Agrega_columna(QStringLiteral("FECHA_FACTURA"), QStringLiteral("Fecha"), 1080, 0, QStringLiteral("T"), 10, 0);
    Agrega_columna(QStringLiteral("Rtrim(NIT_CLIENTE)"), QStringLiteral("N.I.T."), 1200, 0, QStringLiteral("T"), 10, 0);
    // The code is padded to ten characters so that sorting as text follows the numeric order: 42
    // gets eight leading blanks and comes before 100. The coalesce keeps a null name from turning
    // the whole text null.
    Agrega_columna(QStringLiteral("lpad(CODIGO_CLIENTE::text, 10) || ': ' || coalesce(NOMBRE_FACTURA, '')"), QStringLiteral("Cliente"),
                   3050, 0, QStringLiteral("C"), 86, 0);
    Agrega_columna(QStringLiteral("MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, QStringLiteral("N"), 15, 2);
}

Condicion lisFACTURA_PV::Cond_Sel() const
{
    // The from-date counts from the start of its day; the to-date and time as they stand.
    const QString moneda = Codigo_combo(MONEDA).trimmed();
    // Both limits are inclusive. With the 5th as from-date and the 6th at 23:59:59 as to-date, an
    // invoice at 00:00:00 on the 5th is in and one at 00:00:00 on the 7th is out. The ISO texts do
    // not depend on the display format.
    return Condicion::igual(QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA())
        .y(Condicion::mayor_igual(QStringLiteral("FECHA_FACTURA"), FECHA_I->date().toString(Qt::ISODate)))
        .y(Condicion::menor_igual(QStringLiteral("FECHA_FACTURA"),
                                  FECHA_F->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
        .y(Condicion::sql("ESTADO_FACTURA = 'F'"))
        .y(Condicion::igual(QStringLiteral("CODIGO_MONEDA"), moneda.isEmpty() ? QVariant() : QVariant(moneda)));
}

// Llena_lista receives no columns as an argument, so the shared declaration must be this window's
// before the call.
void lisFACTURA_PV::Llena_lista_ventas()
{
    if (!Columnas_iguales(Registros))
        Datos_Lista();
    Llena_lista(Registros, QStringLiteral("PV_FACTURA_ENC"), Cond_Sel(), copia_);
}

void lisFACTURA_PV::Llena_Valores()
{
    Llena_lista_ventas();
    Sentencia_ligada sql;
    // The database adds up the total, so it does not depend on the rows loaded in the list or on
    // their formatted text.
    sql.agrega(QStringLiteral("Select Sum(MONTO_TOTAL) From PV_FACTURA_ENC Where ") + sql.condicion(Cond_Sel()));
    const QString suma = sql.valor_unico();
    // Sum over no rows is null, which arrives as empty text and leaves the label blank instead of
    // showing zero. Otherwise commas are removed before rounding: 1234.5 is shown as 1,234.50.
    TOTAL->setText(suma.trimmed().isEmpty() ? QString()
                                            : Formato_numero(Redondea_decimal(suma.trimmed().remove(QLatin1Char(',')), 2),
                                                             QStringLiteral("###,###,###,###,##0.00")));
}

// The sort state is switched before the list is filled again under the current filter. The sum is
// not queried, since order cannot change it.
void lisFACTURA_PV::Ordena(int columna)
{
    if (!Columnas_iguales(Registros))
        Datos_Lista();
    Alterna_orden(Orden_ventas(), columna);
    Llena_lista(Registros, QStringLiteral("PV_FACTURA_ENC"), Cond_Sel(), copia_);
}
