/*
 * Shows a company's cash receipts for reading only: a list filtered by state, a frame with the
 * chosen receipt and a tab strip whose tabs share one payments grid. Choosing a list row copies it
 * into the frame, and Muestra_pagos() then defines the grid again for the current tab and reads
 * the payments by the number now in the frame. So the frame has to be filled before the payments
 * are. Column definitions and drop-down items are collected by calls that name no grid, and
 * Configura_grid() and Asigna_lista_combo() then apply them, so the order of those calls matters.
 */
#include "selRECIBO_PV.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <functional>

#include "Ayudas_forma.h"
#include "Configuracion_usuario.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {

// The letter before the colon is the state as the table stores it; Muestra_registro() hands the
// combo that letter alone.
const QStringList ESTADOS{QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizado"), QStringLiteral("X: Anulado")};
// The amounts of the frame: Diseno() aligns them to the right and Limpia_propios() sets them to
// 0.00.
const QStringList MONTOS{QStringLiteral("MONTO_EFECTIVO"), QStringLiteral("MONTO_CHEQUE"), QStringLiteral("MONTO_TC"),
                         QStringLiteral("MONTO_OTROS"), QStringLiteral("MONTO_TOTAL"), QStringLiteral("SALDO_RECIBO")};
// The frame's fields in the list's column order (columns 1 to 14).
const QStringList COLUMNAS{QStringLiteral("NUMERO_RECIBO"), QStringLiteral("FECHA_RECIBO"), QStringLiteral("SECUENCIA_INGRESO_ORIGEN"),
                           QStringLiteral("MONTO_EFECTIVO"), QStringLiteral("MONTO_CHEQUE"), QStringLiteral("MONTO_TC"),
                           QStringLiteral("MONTO_OTROS"), QStringLiteral("MONTO_TOTAL"), QStringLiteral("SALDO_RECIBO"),
                           QStringLiteral("ESTADO_RECIBO"), QStringLiteral("CORRELATIVO_CUADRE_REG"),
                           QStringLiteral("CORRELATIVO_CUADRE_ANUL"), QStringLiteral("FECHA_CANCELO"), QStringLiteral("USUARIO_CANCELO")};
// Positions of the two fixed tabs. Each tab from index 2 on is a payment type read from
// PV_OTRO_TIPO_PAGO, so a new fixed tab would also mean changing the 2 in Configura_OtrosPagos().
enum Pestana { CHEQUES = 0, TARJETAS = 1 };

// Describes one field of the frame that can't be edited in any mode. Labels go through fromUtf8()
// because they carry accents, while column and group names are plain Latin-1.
Campo_forma Muestra(const char* columna, const char* etiqueta, const char* grupo = "", const char* tituloGrupo = "", int lado = 0)
{
    // Fields with the same group name belong together, and Descripcion_RECIBO_PV() gives the
    // group's title on its first field only.
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .soloLectura = true,
            .seLee = false, .edicion = Edicion::Nunca, .grupo = QString::fromLatin1(grupo),
            .tituloGrupo = QString::fromUtf8(tituloGrupo), .lado = lado};
}

Forma_catalogo::Descripcion Descripcion_RECIBO_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Recibos de Caja");
    d.tabla = QStringLiteral("PV_RECIBO_CAJA_ENC");
    d.proporcion = true;
    d.sinPermisos = true;
    d.soloConsulta = true;
    const char* integracion = "frmINTEGRACION";
    const char* tituloIntegracion = "Integración de pagos realizados";
    // The order counts: the lines after this list reach the date and the state by their index.
    d.campos = {
        Muestra("NUMERO_RECIBO", "No. Recibo :"),
        Muestra("FECHA_RECIBO", "Fecha :"),
        Muestra("ESTADO_RECIBO", "Estado :"),
        Muestra("SECUENCIA_INGRESO_ORIGEN", "Transacción originó :", "", "", 1),
        Muestra("CORRELATIVO_CUADRE_REG", "Registro en cuadre :", "", "", 1),
        Muestra("CORRELATIVO_CUADRE_ANUL", "Anulado en cuadre :", "", "", 1),
        Muestra("MONTO_EFECTIVO", "Efectivo :", integracion, tituloIntegracion),
        Muestra("MONTO_CHEQUE", "Cheques (+) :", integracion),
        Muestra("MONTO_TC", "Tarjetas Crédito (+) :", integracion),
        Muestra("MONTO_OTROS", "Otros tipos pago (+) :", integracion),
        Muestra("MONTO_TOTAL", "Total pagado (=) :", integracion),
        Muestra("SALDO_RECIBO", "Saldo :", integracion),
        Muestra("FECHA_CANCELO", "Fecha :", "lblCANCELACION", "Cancelación", 1),
        Muestra("USUARIO_CANCELO", "Usuario :", "lblCANCELACION", "", 1),
    };
    // Index 1 is FECHA_RECIBO and index 2 is ESTADO_RECIBO. A field inserted above them would move
    // the date and combo types to the wrong fields.
    d.campos[1].tipo = Campo_forma::Fecha;
    d.campos[2].tipo = Campo_forma::Combo;
    d.campos[2].elementos = ESTADOS;
    // The button is tied by name to Listado(), which this class overrides to print the receipt
    // shown.
    d.botones = {{QStringLiteral("Imp. &Doc."), QStringLiteral("Listado"), QString()}};
    return d;
}

// Adds one column to the definitions waiting for the next Configura_grid(). Columns are numbered
// from 1 in the order of these calls, and the code that fills the rows counts on that. Width,
// length and decimals travel as text.
void Columna(const QString& titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales = "0",
             bool miles = false)
{
    Define_columna_grid(titulo, QString::fromLatin1(ancho), false, QString::fromLatin1(tipo), false, QString::fromLatin1(largo),
                        QString::fromLatin1(decimales), false, false, QString(), QStringLiteral("1"), false, miles, QColor(), false);
}

void Monto(const char* ancho)
{
    // Ten digits long, two decimals and the thousands flag on, so that amounts look alike in the
    // three kinds of grid; only the width differs.
    Columna(QStringLiteral("Monto"), ancho, "N", "10", "2", true);
}

// The drop-down items of a grid column from a catalogue of the company ("<code>: <description>").
void Lista_columna(Grid* grid, int columna, const QString& consulta)
{
    // The query has to take the company as its single parameter, $1, and return the code first and
    // the description second.
    const QList<QStringList> filas = Lee_filas(Sentencia_ligada{consulta, {servicios().ID_EMPRESA()}});
    // Without rows the column is left with no drop-down at all, and the shared item list isn't
    // touched.
    if (filas.isEmpty())
        return;
    // The item list is shared by whoever builds a drop-down, so it is emptied first; otherwise
    // items of an earlier column could end up in this one.
    Limpia_lista_combo();
    for (const QStringList& f : filas)
        Agrega_lista_combo(f.value(0), f.value(1));
    // Hands the collected items to the column, which must already exist: call this after
    // Configura_grid().
    Asigna_lista_combo(grid, columna, true, 0, false);
}

// A date kept as 'MM/DD/YYYY' in a key of an other payment, shown in the user's order.
QString Fecha_de_llave(const QString& texto)
{
    // Month first, whatever the user's pattern: '03/25/2024' is read as 25 March. '25/03/2024' has
    // no valid month, so it isn't a date here.
    const QDate f = QDate::fromString(texto.trimmed(), QStringLiteral("MM/dd/yyyy"));
    // A text that can't be read as a date is shown as stored, only trimmed, so nothing the key
    // holds is hidden.
    return f.isValid() ? f.toString(Formato_fecha(sesion().patronFecha)) : texto.trimmed();
}

} // namespace

selRECIBO_PV::selRECIBO_PV(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selRECIBO_PV"), Descripcion_RECIBO_PV(), padre)
{
}

// --- Design -----------------------------------------------------------------------------------

void selRECIBO_PV::Diseno()
{
    // The base class goes first, because the controls, the frame and the list used below are its
    // own.
    Forma_catalogo::Diseno();
    // A field whose control isn't a line edit gives null in the cast and is passed over.
    for (const QString& columna : MONTOS)
        if (auto* caja = qobject_cast<QLineEdit*>(control(columna)))
            caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The balance stands out in bold. The font is copied and changed, so its family and size stay
    // as they were.
    if (QWidget* saldo = control(QStringLiteral("SALDO_RECIBO"))) {
        QFont negrita = saldo->font();
        negrita.setBold(true);
        saldo->setFont(negrita);
    }

    // The payments under the receipt, filling what the frame has left.
    lblDET_PAGO = new QTabBar(Mantenimiento);
    lblDET_PAGO->setObjectName(QStringLiteral("lblDET_PAGO"));
    lblDET_PAGO->setUsesScrollButtons(true);
    lblDET_PAGO->setExpanding(false);
    lblDET_PAGO->addTab(QStringLiteral("Cheques"));
    lblDET_PAGO->addTab(QStringLiteral("Tarjetas Crédito"));
    Libre_al_bloquear(lblDET_PAGO);
    DET_PAGO = new Grid(Mantenimiento);
    DET_PAGO->setObjectName(QStringLiteral("DET_PAGO"));
    auto* capa = qobject_cast<QBoxLayout*>(Mantenimiento->layout());
    // In a frame without a box layout the strip and the grid would still be its children, but
    // nothing would place them.
    if (capa) {
        // The fields keep their height; the payments take the rest of the frame.
        capa->insertWidget(1, lblDET_PAGO);
        // Stretch 1 on the grid and 0 on the spacers below gives the grid all the spare height; a
        // spacer with a stretch of its own would share it.
        capa->insertWidget(2, DET_PAGO, 1);
        for (int i = 0; i < capa->count(); ++i)
            if (capa->itemAt(i)->spacerItem())
                capa->setStretch(i, 0);
    }
    // A click moves the focus to the grid, except on the cards tab. This signal also comes when
    // the current tab is clicked again, which currentChanged doesn't report.
    connect(lblDET_PAGO, &QTabBar::tabBarClicked, this, [this](int indice) {
        if (indice != TARJETAS)
            DET_PAGO->setFocus();
    });
    // Fires for a change made by mouse, keyboard or code, so the grid follows the strip in each
    // case. Configura_OtrosPagos() blocks it while it rebuilds the tabs.
    connect(lblDET_PAGO, &QTabBar::currentChanged, this, [this] { Muestra_pagos(); });

    // The state filter above the list.
    auto* izquierda = new QWidget(divisor());
    // The new panel takes the first place in the splitter and the list moves into it at the end of
    // this method, which leaves the boxes above the list.
    divisor()->insertWidget(0, izquierda);
    auto* capaIzquierda = new QVBoxLayout(izquierda);
    capaIzquierda->setContentsMargins(0, 0, 0, 0);
    auto* filtro = new QHBoxLayout;
    auto* lblFILTRO = new QLabel(QStringLiteral("Estados"), izquierda);
    lblFILTRO->setObjectName(QStringLiteral("lblFILTRO"));
    filtro->addWidget(lblFILTRO);
    // Builds one state box. The object name given here is the one casilla() looks for.
    const auto agrega = [&](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(QString::fromLatin1(texto), izquierda);
        c->setObjectName(QString::fromLatin1(nombre));
        filtro->addWidget(c);
        // clicked comes from the user and not from setChecked(), so restoring the boxes in
        // Define_propios() doesn't refill the list once for each box.
        connect(c, &QCheckBox::clicked, this, [this] { ActualizaLista(); });
        return c;
    };
    Pendiente = agrega("Pendiente", "Pendientes");
    Autorizado = agrega("Autorizado", "Autorizados");
    Anulado = agrega("Anulado", "Anulados");
    filtro->addStretch(1);
    capaIzquierda->addLayout(filtro);
    // Adding the list to this layout makes the panel its parent. Stretch 1 gives it the height
    // that the row of boxes leaves.
    capaIzquierda->addWidget(Registros, 1);
}

void selRECIBO_PV::Define_propios()
{
    // The boxes as the user left them, before the first condition is built.
    const QString seccion = Seccion_ventana(this);
    // The third argument is the value used when nothing was saved yet: a new user starts with only
    // the authorized receipts ticked.
    Pendiente->setChecked(Lee_config(seccion, QStringLiteral("Pend"), QStringLiteral("0")).toInt() != 0);
    Autorizado->setChecked(Lee_config(seccion, QStringLiteral("Aut"), QStringLiteral("1")).toInt() != 0);
    Anulado->setChecked(Lee_config(seccion, QStringLiteral("Anul"), QStringLiteral("0")).toInt() != 0);
    // Both the boxes and the payment types are ready before the base class goes on, because its
    // part may ask for the condition or show a record.
    Configura_OtrosPagos();
    Forma_catalogo::Define_propios();
}

void selRECIBO_PV::Descarga_propia()
{
    Forma_catalogo::Descarga_propia();
    // An empty section means the grid was never defined, so there are no widths to keep. Otherwise
    // they are saved under the section the grid was last defined for.
    if (!seccionMostrada_.isEmpty())
        Graba_anchos(DET_PAGO, seccionMostrada_, false);
    const QString seccion = Seccion_ventana(this);
    // The same three keys that Define_propios() reads, kept as "1" or "0" in the section of this
    // window.
    Graba_config(seccion, QStringLiteral("Pend"), Pendiente->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Graba_config(seccion, QStringLiteral("Aut"), Autorizado->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Graba_config(seccion, QStringLiteral("Anul"), Anulado->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

QCheckBox* selRECIBO_PV::casilla(const QString& nombre) const
{
    // Finds the box by object name: "Pendiente", "Autorizado" or "Anulado". A name that no check
    // box below the form has gives null.
    return findChild<QCheckBox*>(nombre);
}

// --- List -------------------------------------------------------------------------------------

void selRECIBO_PV::Columnas_lista()
{
    // Shorthand for an amount column: 1180 wide, 15 digits, two decimals.
    const auto monto = [](const char* columna, const char* titulo) {
        Agrega_columna(QString::fromLatin1(columna), QString::fromUtf8(titulo), 1180, 1, QStringLiteral("N"), 15, 2);
    };
    const auto numero = [](const QString& expresion, const char* titulo, int ancho) {
        Agrega_columna(expresion, QString::fromUtf8(titulo), ancho, 0, QStringLiteral("N"), 10, 0);
    };
    // The fourteen columns follow the order of COLUMNAS, because Muestra_registro() copies them by
    // position. A column added, removed or moved here needs the same change there.
    numero(QStringLiteral("NUMERO_RECIBO"), "No. Recibo", 1050);
    Agrega_columna(QStringLiteral("Cast(FECHA_RECIBO As date)"), QStringLiteral("Fecha"), 1070, 0, QStringLiteral("C"), 10, 0);
    // A zero becomes Null, so a receipt without an originating transaction shows an empty cell and
    // not a 0. The two till closing numbers below do the same.
    numero(QStringLiteral("NullIf(SECUENCIA_INGRESO_ORIGEN, 0)"), "Tran. Origen", 1110);
    monto("MONTO_EFECTIVO", "Efectivo");
    monto("MONTO_CHEQUE", "Cheque");
    monto("MONTO_TC", "T.Crédito");
    monto("MONTO_OTROS", "Otros");
    monto("MONTO_TOTAL", "TOTAL");
    monto("SALDO_RECIBO", "Saldo");
    // Each text starts with its state letter, which Muestra_registro() cuts out again. Whatever is
    // neither 'P' nor 'A' falls to the Else branch.
    Agrega_columna(QStringLiteral("Case ESTADO_RECIBO When 'P' Then 'P: Pendiente' When 'A' Then 'A: Autorizado' Else 'X: Anulado' End"),
                   QStringLiteral("Estado"), 2025, 0, QStringLiteral("C"), 11, 0);
    numero(QStringLiteral("NullIf(CORRELATIVO_CUADRE_REG, 0)"), "Registro en Cuadre", 1605);
    numero(QStringLiteral("NullIf(CORRELATIVO_CUADRE_ANUL, 0)"), "Anulado en Cuadre", 1605);
    Agrega_columna(QStringLiteral("Cast(FECHA_CANCELO As date)"), QStringLiteral("F.Cancelación"), 1260, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("USUARIO_CANCELO"), QStringLiteral("U.Cancelación"), 1230, 0, QStringLiteral("C"), 15, 0);
}

Condicion selRECIBO_PV::Cond_seleccion()
{
    // Every receipt of the company in the till's database, of the states ticked (a blank one
    // whatever is ticked).
    QList<QVariant> estados{QStringLiteral(" ")};
    // The boxes are null until Diseno() has made them, so a condition asked for earlier holds the
    // blank state only. With just Autorizado ticked the list is ' ' and 'A'; the blank also keeps
    // the list from ever being empty.
    if (Pendiente && Pendiente->isChecked())
        estados << QStringLiteral("P");
    if (Autorizado && Autorizado->isChecked())
        estados << QStringLiteral("A");
    if (Anulado && Anulado->isChecked())
        estados << QStringLiteral("X");
    // Narrows the base condition and doesn't replace it, so what the base class filters by still
    // holds.
    return Forma_catalogo::Cond_seleccion().y(Condicion::en(QStringLiteral("ESTADO_RECIBO"), estados));
}

void selRECIBO_PV::ActualizaLista()
{
    // The list comes first: the record is then taken from the rows of the new filter and not from
    // the old ones.
    Rellena_lista();
    Consulta_Registro();
}

void selRECIBO_PV::Muestra_registro(int fila)
{
    // Row 0 is no receipt, as list rows count from 1; the base class deals with it.
    if (fila == 0) {
        Forma_catalogo::Muestra_registro(fila);
        return;
    }
    // The receipt as its list row has it.
    for (int c = 0; c < COLUMNAS.size(); ++c) {
        // List columns count from 1 and COLUMNAS from 0. For c = 9 the text comes from column 10,
        // and "A: Autorizado" goes to ESTADO_RECIBO as "A".
        const QString texto = Registros->texto(fila, c + 1);
        ponTexto(COLUMNAS.at(c), COLUMNAS.at(c) == QLatin1String("ESTADO_RECIBO") ? texto.left(1) : texto);
    }
    // Has to stay after the loop: the payment queries take the receipt number from the frame, so
    // an earlier call would read the payments of the previous receipt.
    Muestra_pagos();
}

void selRECIBO_PV::Limpia_propios()
{
    // The date is asked of the database, so a wrong clock on the till doesn't matter.
    ponTexto(QStringLiteral("FECHA_RECIBO"), Sentencia_ligada{QStringLiteral("Select current_date"), {}}.valor_unico());
    // Index -1 leaves the combo with no state chosen.
    if (auto* combo = qobject_cast<QComboBox*>(control(QStringLiteral("ESTADO_RECIBO"))))
        combo->setCurrentIndex(-1);
    for (const QString& columna : MONTOS)
        ponTexto(columna, QStringLiteral("0.00"));
    // Brings the grid in line with the cleared frame. A blank number becomes Null in
    // Llave_recibo() and matches no payment.
    Muestra_pagos();
}

// --- Printing ---------------------------------------------------------------------------------

void selRECIBO_PV::Listado()
{
    // The check looks at the list: when the filter leaves it empty there is no receipt to print.
    if (Registros->cuenta() == 0) {
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir el documento"));
        return;
    }
    // Makes room for the three parameters before they are set by index; a fourth one needs this
    // number raised too.
    Dimensiona_parametros(3);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
    Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(servicios().ID_SUCURSAL());
    // The number may be shown with thousands separators, so "1,234" is turned into 1234 before it
    // becomes an SQL literal.
    Parametros_reporte().lista[2] = QStringLiteral("_recibo=") + Numero_SQL(texto(QStringLiteral("NUMERO_RECIBO")).remove(QLatin1Char(',')));
    Imprime_reporte(QStringLiteral("PV_Recibo_Caja"), QString(), QStringLiteral("Recibos de caja"), QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
}

// --- Payment grids ----------------------------------------------------------------------------

void selRECIBO_PV::Configura_OtrosPagos()
{
    // Removing or adding tabs can change the current one, and the signal would redefine the grid
    // halfway through the rebuild. The strip is blocked until this method returns.
    const QSignalBlocker bloqueo(lblDET_PAGO);
    // The tabs of the previous company go, always taking index 2 until just the two fixed ones are
    // left, so the method can run again and again.
    while (lblDET_PAGO->count() > 2)
        lblDET_PAGO->removeTab(2);
    // Receipts are never paid with receipts: their type has no tab.
    const QList<QStringList> tipos = Lee_filas(Sentencia_ligada{QStringLiteral("Select CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO"
                                                              "  From PV_OTRO_TIPO_PAGO"
                                                              " Where CODIGO_EMPRESA = $1"
                                                              "   And coalesce(TIPO_PAGO_ESPECIAL, 'X') <> 'R'"
                                                              " Order By CODIGO_TIPO_PAGO"), {servicios().ID_EMPRESA()}});
    // The text is "code: description", and Grid_Otros() gets the code back from before the first
    // colon, so this form must be kept. Types with a Null TIPO_PAGO_ESPECIAL get a tab as well:
    // coalesce reads Null as 'X', where a bare comparison with Null would drop them.
    for (const QStringList& t : tipos)
        lblDET_PAGO->addTab(t.value(0) + QStringLiteral(": ") + t.value(1));
}

QString selRECIBO_PV::Seccion_pagos() const
{
    // All the other payment types share "-POTR", so a width changed on one of them carries over to
    // the rest. The suffixes must equal those given to Configura_grid() in the three Grid_
    // methods, or widths would be saved under one name and read under another.
    const int i = lblDET_PAGO->currentIndex();
    return objectName() + (i == CHEQUES ? QStringLiteral("-PCHE") : i == TARJETAS ? QStringLiteral("-PTC") : QStringLiteral("-POTR"));
}

void selRECIBO_PV::Muestra_pagos()
{
    // The grid doesn't exist before Diseno() has made it.
    if (!DET_PAGO)
        return;
    // The widths the user left on the grid shown so far are kept before it is defined again.
    if (!seccionMostrada_.isEmpty())
        Graba_anchos(DET_PAGO, seccionMostrada_, false);
    // Drops column definitions still waiting from elsewhere, which would otherwise come before the
    // ones of this grid.
    Limpia_columnas_grid();
    DET_PAGO->ponFilas(0);
    // The fixed tabs have their own methods; any later index is a payment type of the company.
    const int i = lblDET_PAGO->currentIndex();
    if (i == CHEQUES)
        Grid_Cheque();
    else if (i == TARJETAS)
        Grid_Tarjeta();
    else
        Grid_Otros();
    // Remembered only now, once the grid has its new columns. On the next call the current tab has
    // already changed, so Seccion_pagos() could no longer tell whose widths are on the screen.
    seccionMostrada_ = Seccion_pagos();
    // With no columns or rows named, the lock covers the whole grid. It is set again on each pass,
    // since the grid has just been defined anew.
    Bloquea_grid(DET_PAGO, true, QString(), QString());
}

namespace {
// The receipt shown, as the statements' values: company, branch and number (Null when none).
QList<QVariant> Llave_recibo(const QString& numero)
{
    // "1,024" is sent as "1024". A blank number is sent as Null, and a comparison with Null is
    // never true, so the query returns no rows.
    QString n = numero.trimmed();
    n.remove(QLatin1Char(','));
    return {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), n.isEmpty() ? QVariant() : QVariant(n)};
}

// The rows of a payment grid, one grid row each, then the blank row it always ends in.
void Llena_pagos(Grid* grid, const QString& consulta, const QList<QVariant>& valores,
                 const std::function<void(Resultado&, int)>& pon)
{
    Resultado rs;
    // When the statement fails no row is added and the grid stays as Configura_grid() left it.
    if (Sentencia_ligada{consulta, valores, &rs}.ejecuta())
        for (; !rs.eof(); rs.siguiente()) {
            // The last row is the blank one: it is filled and a new blank row is added after it.
            // Three payments therefore make four rows.
            pon(rs, grid->filas());
            Nueva_fila(grid, true);
        }
}
} // namespace

void selRECIBO_PV::Grid_Cheque()
{
    // Five columns in the order of the Select below, so field n of the result goes to grid column
    // n.
    Columna(QStringLiteral("Banco"), "24.25", "C", "85");
    Columna(QStringLiteral("Serie"), "5.75", "T", "5");
    Columna(QStringLiteral("Número"), "10", "N", "10");
    Columna(QStringLiteral("Fecha"), "9.6", "F", "10");
    Monto("14.5");
    Configura_grid(DET_PAGO, objectName() + QStringLiteral("-PCHE"), false, false, true, true, false, true, true, 0);
    // The bank items are attached before the rows are read, because Pon_codigo_celda() gets only
    // the bank's code for the cell.
    Lista_columna(DET_PAGO, 1, QStringLiteral("Select CODIGO_BANCO, DESCRIPCION_BANCO From PV_BANCO Where CODIGO_EMPRESA = $1"
                                              " Order By CODIGO_BANCO"));
    const QString patron = sesion().patronFecha;
    Llena_pagos(DET_PAGO,
                QStringLiteral("Select CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE"
                               "  From PV_RECIBO_CAJA_CHEQUE"
                               " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And NUMERO_RECIBO = $3"
                               " Order By CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE"),
                Llave_recibo(texto(QStringLiteral("NUMERO_RECIBO"))), [this, patron](Resultado& rs, int fila) {
                    Pon_codigo_celda(DET_PAGO, 1, fila, rs.texto(1).trimmed());
                    DET_PAGO->ponTexto(2, fila, rs.texto(2).trimmed());
                    DET_PAGO->ponTexto(3, fila, rs.texto(3).trimmed());
                    // The date is formatted with the user's pattern, taken from the session before
                    // the rows are read.
                    DET_PAGO->ponTexto(4, fila, Formatea_campo(rs, 4, false, patron));
                    DET_PAGO->ponTexto(5, fila, Redondea_decimal(rs.texto(5), 2));
                });
}

void selRECIBO_PV::Grid_Tarjeta()
{
    // Same order as the Select again: the issuer is column 3 both here and in the result.
    Columna(QStringLiteral("# Tarjeta"), "14.75", "T", "25");
    Columna(QStringLiteral("Vence"), "5.25", "M", "99//99");
    Columna(QStringLiteral("Emisor"), "23.875", "C", "86");
    Columna(QStringLiteral("Autorización"), "9.75", "N", "10");
    Monto("10.5");
    Configura_grid(DET_PAGO, objectName() + QStringLiteral("-PTC"), false, false, true, true, false, true, true, 0);
    // The issuers' list goes to column 3, so moving that column means changing this number and the
    // one used when the row is filled.
    Lista_columna(DET_PAGO, 3, QStringLiteral("Select CODIGO_EMISOR, DESCRIPCION_EMISOR From PV_EMISOR_TC Where CODIGO_EMPRESA = $1"
                                              " Order By CODIGO_EMISOR"));
    // The number is shown masked whatever was stored.
    Llena_pagos(DET_PAGO,
                QStringLiteral("Select pv_enmascara_tarjeta(btrim(NUMERO_TC)), VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION,"
                               "       MONTO_TC"
                               "  From PV_RECIBO_CAJA_TC"
                               " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And NUMERO_RECIBO = $3"
                               " Order By SECUENCIA_TC"),
                Llave_recibo(texto(QStringLiteral("NUMERO_RECIBO"))), [this](Resultado& rs, int fila) {
                    // The Select passes the number through pv_enmascara_tarjeta(), so the masking
                    // is done in the database and this code receives only its result.
                    DET_PAGO->ponTexto(1, fila, rs.texto(1).trimmed());
                    DET_PAGO->ponTexto(2, fila, rs.texto(2).trimmed());
                    // A card without an issuer keeps its cell empty instead of looking up a blank
                    // code.
                    if (!rs.texto(3).trimmed().isEmpty())
                        Pon_codigo_celda(DET_PAGO, 3, fila, rs.texto(3).trimmed());
                    DET_PAGO->ponTexto(4, fila, rs.texto(4).trimmed());
                    DET_PAGO->ponTexto(5, fila, Redondea_decimal(rs.texto(5), 2));
                });
}

void selRECIBO_PV::Grid_Otros()
{
    // Takes the code from the tab's text: "12: Vales" gives "12". Only the first colon counts, so
    // a description may hold others.
    const QString tipo = lblDET_PAGO->tabText(lblDET_PAGO->currentIndex()).section(QLatin1Char(':'), 0, 0).trimmed();
    Resultado rs;
    // False when the statement fails or the type isn't found. The grid then has only the amount
    // column, and no keys are read.
    const bool hay = Sentencia_ligada{QStringLiteral("Select TITULO_COL1, TIPO_COL1, TITULO_COL2, TIPO_COL2,"
                                                    "       TITULO_COL3, TIPO_COL3, TITULO_COL4, TIPO_COL4"
                                                    "  From PV_OTRO_TIPO_PAGO"
                                                    " Where CODIGO_EMPRESA = $1 And CODIGO_TIPO_PAGO = $2"), {servicios().ID_EMPRESA(), tipo}, &rs}.ejecuta()
                     && !rs.eof();
    // The type's key columns in use, each by its kind; the sale keeps key n of a row in LLAVEn.
    QList<bool> fechas;
    // Titles and kinds come in pairs: for k = 3 the title is field 5 and the kind is field 6.
    for (int k = 1; hay && k <= 4; ++k) {
        const QString titulo = rs.texto(2 * k - 1).trimmed();
        // A blank title means that the key isn't used. The first key is exempt and gets a column
        // even without a title.
        if (k > 1 && titulo.isEmpty())
            continue;
        // 'N' makes a number column and 'F' a date column; any other kind, a blank one included,
        // is shown as text.
        const QString clase = rs.texto(2 * k).trimmed();
        if (clase == QLatin1String("N"))
            Columna(titulo, "14.5", "N", "15");
        else if (clase == QLatin1String("F"))
            Columna(titulo, "14.5", "F", "15");
        else
            Columna(titulo, "14.5", "T", "15");
        // One entry for each key column made. Its size is the number of keys to read, and entry k
        // - 1 tells whether column k needs Fecha_de_llave().
        fechas << (clase == QLatin1String("F"));
    }
    Monto("10.5");
    Configura_grid(DET_PAGO, objectName() + QStringLiteral("-POTR"), false, false, true, true, false, true, true, 0);
    const int llaves = int(fechas.size());
    QString columnas;
    // Two key columns give "LLAVE1, LLAVE2, " and the amount follows. The numbers count the
    // columns made: with titles only in the first and third places, the second column is filled
    // from LLAVE2. Only the loop counter goes into the text, while the values are bound.
    for (int k = 1; k <= llaves; ++k)
        columnas += QStringLiteral("LLAVE%1, ").arg(k);
    QList<QVariant> valores = Llave_recibo(texto(QStringLiteral("NUMERO_RECIBO")));
    // The type code goes last because it is $4, after the company, branch and number.
    valores << tipo;
    Llena_pagos(DET_PAGO,
                QStringLiteral("Select ") + columnas
                    + QStringLiteral("MONTO_OTRO"
                                     "  From PV_RECIBO_CAJA_OTROS"
                                     " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And NUMERO_RECIBO = $3"
                                     "   And CODIGO_TIPO_PAGO = $4"
                                     " Order By SECUENCIA_OTRO"),
                valores, [this, fechas, llaves](Resultado& rs, int fila) {
                    // Each key under its own column, the amount always under "Monto".
                    for (int k = 1; k <= llaves; ++k)
                        DET_PAGO->ponTexto(k, fila, fechas.at(k - 1) ? Fecha_de_llave(rs.texto(k)) : rs.texto(k).trimmed());
                    // The amount is the last field of the result and the last column of the grid:
                    // with two keys, the third in both.
                    DET_PAGO->ponTexto(llaves + 1, fila, Redondea_decimal(rs.texto(llaves + 1), 2));
                });
}
