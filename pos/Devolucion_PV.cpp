/*
 * Edits the goods taken back in one till transaction, in a grid whose rows are stored one by one
 * as the user leaves them. Lee fills the grid, the grid's signals complete and price the row being
 * typed, and Graba_Devol replaces its stored copy and shows the figures the database returns. The
 * hidden LLAVE cell ties a row to that stored copy, so it is written only after a read or a
 * successful save. While leyendo_ is set, the change handlers ignore what the code itself writes.
 * Mode, sequence, currency and price level are asked of the d_ callbacks at each use, so these
 * must be set.
 */
#include "Devolucion_PV.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Entrada_linea.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
// A stored number without its trailing decimal zeros.
QString Trim_decimal(const QString& numero)
{
    QString n = numero.trimmed();
    // Only zeros after a decimal point may go: "2.500" becomes "2.5" and "3.000" becomes "3",
    // while "100" keeps its zeros.
    if (n.contains(QLatin1Char('.'))) {
        while (n.endsWith(QLatin1Char('0')))
            n.chop(1);
        if (n.endsWith(QLatin1Char('.')))
            n.chop(1);
    }
    return n;
}

// Numbered from 1 in the order of the Columna calls in the constructor. Lee also uses the values
// up to CANTIDAD_ST as field numbers of its query, so a column moved here must move in both
// places.
enum Col { PRODUCTO = 1, DESCRIPCION, UM, CANTIDAD, PRECIO, PORCENTAJE, TOTAL, BODEGA, UBICACION, ESTADO, CANTIDAD_ST, LLAVE };

// The named columns as the grid helpers take them ("2,5,").
QString Columnas(std::initializer_list<Col> columnas)
{
    QString lista;
    for (const Col c : columnas)
        lista += QString::number(c) + QLatin1Char(',');
    return lista;
}

void Columna(const char* titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales = "",
             bool bloqueada = false, bool oculta = false)
{
    Define_columna_grid(QString::fromUtf8(titulo), QString::fromLatin1(ancho), false, QString::fromLatin1(tipo), false,
                        QString::fromLatin1(largo), QString::fromLatin1(decimales), oculta, bloqueada, QString(), QStringLiteral("30"),
                        false, false, QColor(), false);
}
} // namespace

Devolucion_PV::Devolucion_PV(Descripcion descripcion, QWidget* padre) : QWidget(padre), d_(std::move(descripcion))
{
    setObjectName(QStringLiteral("Devolucion_PV"));
    auto* capa = new QVBoxLayout(this);
    DEVOLUCION = new Grid(this);
    DEVOLUCION->setObjectName(QStringLiteral("DEVOLUCION"));
    DEVOLUCION->setToolTip(QStringLiteral("Mercadería recibida en transacción; utilice DblClick o F4 para presentar lista de producto / um"));
    capa->addWidget(DEVOLUCION, 1);
    auto* pie = new QHBoxLayout;
    auto* nota = new QLabel(QStringLiteral("** Shift+Del = Elimina línea;    DblClick = Lista de producto o unidad de medida"), this);
    nota->setObjectName(QStringLiteral("lblNOTA_DEV"));
    pie->addWidget(nota, 1);
    auto* lbl = new QLabel(QStringLiteral("Valor reconocido :"), this);
    lbl->setObjectName(QStringLiteral("lblTOTAL_DEV"));
    pie->addWidget(lbl);
    TOTAL_DEV = new QLabel(QStringLiteral("0.00"), this);
    TOTAL_DEV->setObjectName(QStringLiteral("TOTAL_DEV"));
    TOTAL_DEV->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TOTAL_DEV->setMinimumWidth(120);
    pie->addWidget(TOTAL_DEV);
    capa->addLayout(pie);

    // The column definitions name no grid: they gather in a shared list, emptied first, which
    // Configura_grid then applies to DEVOLUCION. No other grid may be defined in between.
    Limpia_columnas_grid();
    Columna("Producto", "13.5", "T", "30");
    Columna("Descripción", "30", "T", "80", "", true);
    Columna("UM", "6", "T", "5");
    Columna("Unidades", "8", "N", "10", "5");
    Columna("Precio", "9", "N", "10", "5", true);
    Columna("% Aplicado", "7", "N", "3", "3");
    Columna("Total Línea", "9", "N", "10", "2", true);
    Columna("Bodega", "8", "C", "5");
    Columna("Ubicación", "9", "C", "10");
    Columna("Estado mercadería", "16", "C", "40");
    Columna("Cant.ST", "6", "N", "10", "5", true, true);
    Columna("LLAVE", "1", "T", "80", "", true, true);
    Configura_grid(DEVOLUCION, QStringLiteral("selPV_FACTURA-Devol"), false, false, true, true, false, true, true, 0);

    // The next row is offered only once the current one is stored or has nothing to store;
    // otherwise the focus returns to the row to be corrected.
    connect(DEVOLUCION, &Grid::avanza, this, [this] {
        if (Graba_Devol(DEVOLUCION->filaActiva()))
            Agrega_fila(DEVOLUCION, 1, true, d_.modo());
        else
            DEVOLUCION->setFocus();
    });
    // Moving within a row saves nothing; leaving it for another row does. When the save is
    // refused, *cancelar holds the user on the unfinished row.
    connect(DEVOLUCION, &Grid::dejaCelda, this, [this](int, int fila, int nuevaCol, int nuevaFila, bool* cancelar) {
        if (leyendo_ || nuevaFila < 1 || nuevaCol < 1 || nuevaFila == fila || fila < 1)
            return;
        if (!Graba_Devol(fila)) {
            *cancelar = true;
            DEVOLUCION->setFocus();
        }
    });
    // A product fills in the rest of its row, a warehouse changes the locations offered, and unit,
    // quantity or percentage only reprice. The leyendo_ test keeps the cells written by Lee and
    // Producto from starting this again.
    connect(DEVOLUCION, &Grid::cambio, this, [this](int col, int fila) {
        if (leyendo_)
            return;
        if (col == PRODUCTO)
            Producto(fila);
        else if (col == BODEGA)
            Ubicaciones(fila);
        else if (col == UM || col == CANTIDAD || col == PORCENTAJE)
            Calcula_precio(fila);
    });
    connect(DEVOLUCION, &Grid::cambiaCombo, this, [this](int col, int fila) {
        if (!leyendo_ && col == BODEGA)
            Ubicaciones(fila);
    });
    connect(DEVOLUCION, &Grid::teclaCaracter, this, [](QChar* c) { *c = c->toUpper(); });
    // The stored copy is deleted before the grid row. If that delete fails, the key press is left
    // as it came and the row stays on screen, still matching the database.
    connect(DEVOLUCION, &Grid::teclaAbajo, this, [this](int* tecla, Qt::KeyboardModifiers m) {
        const int modo = d_.modo();
        if (*tecla != Qt::Key_Delete || m != Qt::ShiftModifier || modo != MODO_MODIFICAR)
            return;
        const int fila = DEVOLUCION->filaActiva();
        if (fila < 1 || fila > DEVOLUCION->filas() || !Delete_Devol(fila, true))
            return;
        *tecla = 0;
        // Signals raised by the removal are ignored, so dejaCelda cannot store the deleted row
        // again.
        const QScopedValueRollback<bool> l(leyendo_, true);
        DEVOLUCION->eliminaFila(fila);
        // With its last row gone the grid would have nowhere to type, so a blank one is put back.
        if (DEVOLUCION->filas() == 0)
            Nueva_fila(DEVOLUCION, true);
    });
}

// value(0) gives an empty text when the cell has no items: a warehouse without locations leaves
// the location blank, and Graba_Devol then asks for it.
void Devolucion_PV::Primero(int col, int fila)
{
    const QStringList elementos = DEVOLUCION->modelo()->elementos(col, fila);
    DEVOLUCION->ponTexto(col, fila, elementos.value(0));
}

// Joins the four cells that identify a stored line, for example "P001|UNI|B01|A01". Delete_Devol
// splits the text again and counts on this order and on exactly four parts.
QString Devolucion_PV::Llave_fila(int fila) const
{
    const auto c = [this, fila](int col) { return Codigo_celda(DEVOLUCION, col, fila).trimmed(); };
    return c(PRODUCTO) + QLatin1Char('|') + c(UM) + QLatin1Char('|') + c(BODEGA) + QLatin1Char('|') + c(UBICACION);
}

void Devolucion_PV::Lee()
{
    // Filling the cells must neither reprice the rows nor save them; the guard restores the
    // earlier value on leaving, whichever way that happens.
    const QScopedValueRollback<bool> l(leyendo_, true);
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("Select UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION From PV_PARAMETRO Where CODIGO_EMPRESA = $1"), {servicios().ID_EMPRESA()}, &rs}.ejecuta()
        && !rs.eof()) {
        // Kept as the defaults Producto gives a new line. When no parameter row is read, the
        // earlier values stay.
        unidad_ = rs.texto(1).trimmed();
        porcentaje_ = rs.texto(2).trimmed();
    }
    DEVOLUCION->ponFilas(0);
    // The point's warehouses and the goods' states, for every row.
    Resultado b;
    Limpia_lista_combo();
    if (Sentencia_ligada{QStringLiteral("Select CODIGO_BODEGA From PV_BODEGA Where CODIGO_EMPRESA = $1 And BODEGA_DEL_PUNTO = 1"
                                       " Order By CODIGO_BODEGA"), {servicios().ID_EMPRESA()}, &b}.ejecuta())
        for (; !b.eof(); b.siguiente())
            Agrega_lista_combo(b.texto(1).trimmed(), QString());
    // Warehouses, like the states below, are assigned once for the whole column (row 0). Locations
    // depend on each row's warehouse, so Ubicaciones assigns them row by row.
    Asigna_lista_combo(DEVOLUCION, BODEGA, true, 0, false);
    Resultado m;
    Limpia_lista_combo();
    if (Sentencia_ligada{QStringLiteral("Select VALOR_MOTIVO, DESCRIPCION_MOTIVO From PV_MOTIVO Where CODIGO_EMPRESA = $1"
                                       " And TIPO_MOTIVO = 'ESTME' Order By VALOR_MOTIVO"), {servicios().ID_EMPRESA()}, &m}.ejecuta())
        for (; !m.eof(); m.siguiente())
            Agrega_lista_combo(m.texto(1).trimmed(), m.texto(2).trimmed());
    Asigna_lista_combo(DEVOLUCION, ESTADO, true, 0, false);
    Nueva_fila(DEVOLUCION, true);
    Resultado r;
    if (Sentencia_ligada{QStringLiteral("Select rtrim(D.CODIGO_PRODUCTO), P.DESCRIPCION_PRODUCTO, rtrim(D.CODIGO_UM), D.CANTIDAD_UM,"
                                       " D.PRECIO_UM, D.PORC_APLICABLE, D.TOTAL_APLICADO, rtrim(D.CODIGO_BODEGA), rtrim(D.CODIGO_UBICA),"
                                       " rtrim(D.VALOR_MOTIVO), D.CANTIDAD_ST"
                                       " From PV_FACTURA_DEVOLUCION D Left Join PV_PRODUCTO P On P.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
                                       " And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                                       " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_SUCURSAL = $2 And D.SECUENCIA_INGRESO = $3"
                                       " Order By D.CODIGO_PRODUCTO, D.CODIGO_UM, D.CODIGO_BODEGA, D.CODIGO_UBICA"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), d_.secuencia()}, &r}.ejecuta())
        for (; !r.eof(); r.siguiente()) {
            // The last row is the blank one: it is filled here and another is added at the end of
            // the pass. Three stored lines therefore give four rows, the fourth ready for typing.
            const int fila = DEVOLUCION->filas();
            for (const int c : {PRODUCTO, DESCRIPCION, UM})
                DEVOLUCION->ponTexto(c, fila, r.texto(c).trimmed());
            DEVOLUCION->ponTexto(CANTIDAD, fila, Trim_decimal(r.texto(CANTIDAD)));
            DEVOLUCION->ponTexto(PRECIO, fila, Trim_decimal(r.texto(PRECIO)));
            DEVOLUCION->ponTexto(PORCENTAJE, fila, Trim_decimal(r.texto(PORCENTAJE)));
            DEVOLUCION->ponTexto(TOTAL, fila, Redondea_decimal(r.texto(TOTAL), 2));
            Pon_codigo_celda(DEVOLUCION, BODEGA, fila, r.texto(BODEGA));
            // The warehouse cell has to be set by now, because Ubicaciones reads it to list the
            // locations before it selects the stored one.
            Ubicaciones(fila, r.texto(UBICACION));
            Pon_codigo_celda(DEVOLUCION, ESTADO, fila, r.texto(ESTADO));
            DEVOLUCION->ponTexto(CANTIDAD_ST, fila, Trim_decimal(r.texto(CANTIDAD_ST)));
            // Built from the product, unit, warehouse and location cells, so it must follow all
            // four.
            DEVOLUCION->ponTexto(LLAVE, fila, Llave_fila(fila));
            Nueva_fila(DEVOLUCION, true);
        }
    Lee_monto();
    Habilita(d_.modo());
}

// Locks the grid in every mode but MODO_MODIFICAR. The columns passed, "2,5,7,11,12,", are the
// ones also defined as locked in the constructor: the description, the calculated figures and the
// key.
void Devolucion_PV::Habilita(int modo)
{
    const bool bloquea = modo != MODO_MODIFICAR;
    Bloquea_grid(DEVOLUCION, bloquea, Columnas({DESCRIPCION, PRECIO, TOTAL, CANTIDAD_ST, LLAVE}), QString());
}

// Looks up the product and, when it exists, proposes the default unit, a quantity of 1 and the
// default percentage, overwriting what the row had. An unknown code only clears the description.
void Devolucion_PV::Producto(int fila)
{
    Resultado rs;
    const bool hay = Sentencia_ligada{QStringLiteral("Select DESCRIPCION_PRODUCTO From PV_PRODUCTO Where CODIGO_EMPRESA = $1"
                                                    " And CODIGO_PRODUCTO = $2"), {servicios().ID_EMPRESA(), Codigo_celda(DEVOLUCION, PRODUCTO, fila).trimmed()}, &rs}.ejecuta()
                     && !rs.eof();
    DEVOLUCION->ponTexto(DESCRIPCION, fila, hay ? rs.texto(1).trimmed() : QString());
    if (!hay)
        return;
    // The change handlers are silent from here on, which is why the locations and the price are
    // requested explicitly below.
    const QScopedValueRollback<bool> l(leyendo_, true);
    DEVOLUCION->ponTexto(UM, fila, unidad_);
    DEVOLUCION->ponTexto(CANTIDAD, fila, QStringLiteral("1"));
    DEVOLUCION->ponTexto(PORCENTAJE, fila, Trim_decimal(porcentaje_));
    // A warehouse already chosen is kept; only an empty cell takes the first of the list.
    if (Codigo_celda(DEVOLUCION, BODEGA, fila).trimmed().isEmpty())
        Primero(BODEGA, fila);
    Ubicaciones(fila);
    Calcula_precio(fila);
}

// Rebuilds the location list of one row from its warehouse. Lee passes the stored location to
// select; without one, the first location is taken, so changing the warehouse replaces the old
// choice.
void Devolucion_PV::Ubicaciones(int fila, const QString& elegida)
{
    Resultado rs;
    Limpia_lista_combo();
    if (Sentencia_ligada{QStringLiteral("Select CODIGO_UBICA From PV_UBICACION Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2"
                                       " Order By CODIGO_UBICA"), {servicios().ID_EMPRESA(), Codigo_celda(DEVOLUCION, BODEGA, fila).trimmed()}, &rs}.ejecuta())
        for (; !rs.eof(); rs.siguiente())
            Agrega_lista_combo(rs.texto(1).trimmed(), QString());
    Asigna_lista_combo(DEVOLUCION, UBICACION, false, fila, false);
    if (!elegida.trimmed().isEmpty())
        Pon_codigo_celda(DEVOLUCION, UBICACION, fila, elegida.trimmed());
    else
        Primero(UBICACION, fila);
}

// Shows a price before the row is saved and stores nothing. With a product, unit, quantity or
// percentage missing or not numeric, or when the query gives no row, the cells keep their
// contents.
void Devolucion_PV::Calcula_precio(int fila)
{
    const auto c = [this, fila](int col) { return Codigo_celda(DEVOLUCION, col, fila).trimmed(); };
    QString cantidad = c(CANTIDAD);
    // Thousands commas would fail the number test and the numeric cast: "1,250.5" is sent as
    // "1250.5".
    cantidad.remove(QLatin1Char(','));
    QString porcentaje = c(PORCENTAJE);
    if (c(PRODUCTO).isEmpty() || c(UM).isEmpty() || !Es_numero(cantidad) || !Es_numero(porcentaje))
        return;
    Resultado rs;
    // The percentage applies to the amount for the whole quantity: an amount of 200 at 75 percent
    // is recognised as 150.00.
    if (!Sentencia_ligada{QStringLiteral("Select p.precio_um, pv_redondea_par(p.monto * $8::numeric / 100, 2), p.cantidad_st"
                                        " From pv_precio($1, $2, $3, $4, $5, $6, $7::numeric) p"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), c(PRODUCTO), c(UM), d_.moneda(), d_.nivel(), cantidad,
                          porcentaje}, &rs}.ejecuta()
        || rs.eof())
        return;
    DEVOLUCION->ponTexto(PRECIO, fila, Trim_decimal(rs.texto(1)));
    DEVOLUCION->ponTexto(TOTAL, fila, Redondea_decimal(rs.texto(2), 2));
    DEVOLUCION->ponTexto(CANTIDAD_ST, fila, Trim_decimal(rs.texto(3)));
}

// Returns true when the user may leave the row, which includes having nothing to save: another
// mode, a row out of range or a blank row. Valida_fila answers true for an incomplete row, hence
// the false that follows it. There is no test for changes, so an untouched row is also deleted and
// inserted again.
bool Devolucion_PV::Graba_Devol(int fila)
{
    if (d_.modo() != MODO_MODIFICAR || fila < 1 || fila > DEVOLUCION->filas())
        return true;
    if (Fila_vacia(DEVOLUCION, fila, true, PRODUCTO, ESTADO))
        return true;
    // Checked before anything is written: an incomplete row keeps its stored copy.
    if (Valida_fila(DEVOLUCION, fila, Columnas({PRODUCTO, UM, CANTIDAD, PORCENTAJE, BODEGA, UBICACION, ESTADO}), true, nullptr, 0, false))
        return false;
    const auto c = [this, fila](int col) { return Codigo_celda(DEVOLUCION, col, fila).trimmed(); };
    const auto numero = [&c](int col) {
        QString n = c(col);
        n.remove(QLatin1Char(','));
        return n;
    };
    Resultado rs;
    // Replacing the line by delete and insert lets its product, unit, warehouse or location
    // change, since the old copy is found by LLAVE. Both steps share one transaction so that a
    // failed insert does not cost the stored line.
    const bool ok = En_transaccion([&] {
        if (!Delete_Devol(fila, false))
            return false;
        return Sentencia_ligada{QStringLiteral("Insert Into PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO,"
                                  " CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)"
                                  " Values ($1, $2, $3, $4, $5, $6, $7, $8::numeric, $9::numeric, $10)"
                                  " Returning PRECIO_UM, TOTAL_APLICADO, CANTIDAD_ST"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), d_.secuencia(), c(PRODUCTO), c(UM), c(BODEGA), c(UBICACION),
                    numero(CANTIDAD), numero(PORCENTAJE), c(ESTADO)}, &rs}.ejecuta()
               && !rs.eof();
    });
    if (!ok)
        return false;
    // The insert sends no price, total or stock quantity: the values it returns are the stored
    // ones, and they replace those shown by Calcula_precio.
    DEVOLUCION->ponTexto(PRECIO, fila, Trim_decimal(rs.texto(1)));
    DEVOLUCION->ponTexto(TOTAL, fila, Redondea_decimal(rs.texto(2), 2));
    DEVOLUCION->ponTexto(CANTIDAD_ST, fila, Trim_decimal(rs.texto(3)));
    // Only now does the row match its new stored copy. After a failed save the old key remains,
    // and the next attempt still finds the old line.
    DEVOLUCION->ponTexto(LLAVE, fila, Llave_fila(fila));
    Lee_monto();
    return true;
}

// A row never stored has an empty key, which splits into one part, so there is nothing to delete
// and the answer is true. Graba_Devol passes refresca as false because it reads the total itself
// after the insert.
bool Devolucion_PV::Delete_Devol(int fila, bool refresca)
{
    // By the key the row was read or stored with, whatever its cells hold now.
    const QStringList k = DEVOLUCION->texto(LLAVE, fila).split(QLatin1Char('|'));
    if (k.size() != 4)
        return true;
    if (!Sentencia_ligada{QStringLiteral("Delete From PV_FACTURA_DEVOLUCION Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                           " And SECUENCIA_INGRESO = $3 And CODIGO_PRODUCTO = $4 And CODIGO_UM = $5"
                                           " And CODIGO_BODEGA = $6 And CODIGO_UBICA = $7"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), d_.secuencia(), k.at(0), k.at(1), k.at(2), k.at(3)}}.ejecuta())
        return false;
    if (refresca)
        Lee_monto();
    return true;
}

// Reads the total from the transaction's header instead of adding up the grid, so it must run
// after each stored change. A missing header or a failed query shows 0.00.
void Devolucion_PV::Lee_monto()
{
    Resultado rs;
    QString monto = QStringLiteral("0");
    if (Sentencia_ligada{QStringLiteral("Select MONTO_DEVOLUCION From PV_FACTURA_ENC Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                       " And SECUENCIA_INGRESO = $3"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), d_.secuencia()}, &rs}.ejecuta()
        && !rs.eof())
        monto = rs.texto(1).trimmed();
    TOTAL_DEV->setText(Formato_numero(monto, QStringLiteral("###,###,###,###,##0.00")));
    // The callback is optional and receives the amount as read, without the thousands separators
    // of the label.
    if (d_.monto)
        d_.monto(monto);
}
