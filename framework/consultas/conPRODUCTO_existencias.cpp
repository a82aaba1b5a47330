// The inquiry's tab "Existencia - Precio": the product's stock (global, by warehouse, by location)
// and its prices by level for the branch and warehouse chosen.
#include "conPRODUCTO.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Piezas_consulta.h"
#include "Precios_consulta.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"
#include "conPRODUCTO_comun.h"

using namespace conPRODUCTO_comun;

namespace {

// Walks the rows left in rs to the end, so a result serves one call. Each row gives one entry from
// columns 1 and 2, with the code trimmed: "01  " and "Centro" give "01: Centro". Lectura_precios
// hands that text to Codigo_item to have the code back, so the shape must stay.
QStringList Items(Resultado& rs)
{
    QStringList items;
    for (; !rs.eof(); rs.siguiente())
        items << rs.texto(1).trimmed() + QStringLiteral(": ") + rs.texto(2);
    return items;
}

} // namespace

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
    // The signal activated comes from the user's choice, not from setCurrentIndex in code; the
    // flag also keeps the prices from being read while Llena_combos is refilling the lists.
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

// Builds the two statements without running them. The results belong to the caller and must live
// until the statements have run, as each statement keeps the pointer it fills.
QList<Sentencia_ligada> conPRODUCTO::Lectura_combos(Resultado* sucursales, Resultado* bodegas) const
{
    const QString empresa = servicios().ID_EMPRESA();
    return {Sentencia_ligada{QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL"
                                            " Where CODIGO_EMPRESA = $1 Order By CODIGO_SUCURSAL"),
                             {empresa}, sucursales},
            Sentencia_ligada{QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From IN_BODEGA"
                                            " Where CODIGO_EMPRESA = $1 Order By CODIGO_BODEGA"),
                             {empresa}, bodegas}};
}

// Both lists are emptied first, so a result that did not open leaves its list empty instead of
// with the entries from before.
void conPRODUCTO::Llena_combos(Resultado& sucursales, Resultado& bodegas)
{
    llenandoCombos_ = true;
    SUCURSAL->clear();
    BODEGA_PRECIO->clear();
    if (sucursales.abierto()) {
        SUCURSAL->addItems(Items(sucursales));
        SUCURSAL->setCurrentIndex(Indice_codigo(SUCURSAL, servicios().ID_SUCURSAL().trimmed()));
    }
    if (bodegas.abierto()) {
        BODEGA_PRECIO->addItems(Items(bodegas));
        BODEGA_PRECIO->setCurrentIndex(BODEGA_PRECIO->count() > 0 ? 0 : -1);
    }
    llenandoCombos_ = false;
}

// Reads and fills both lists. Setting the entries in code does not set off the price query, so a
// caller who needs the prices at once passes true.
void conPRODUCTO::Llena_combo(bool precios)
{
    Resultado sucursales, bodegas;
    Consultas_propias(Lectura_combos(&sucursales, &bodegas));
    Llena_combos(sucursales, bodegas);
    if (precios)
        Consulta_precios();
}

// --- Stock and prices -----------------------------------------------------------------------------

void conPRODUCTO::Lee_Tab0()
{
    Grid* bodegas = grid(QStringLiteral("BODEGA"));
    bodegas->ponFilas(0);
    grid(QStringLiteral("UBICACION"))->ponFilas(0);
    // The warehouse of reference of the prices shows for a cost by warehouse only (the header says).
    const bool porBodega = campo(QStringLiteral("TIPO_COSTO"))->text() == QLatin1String("Por bodega");
    // This must come before Lectura_precios below, which looks at whether BODEGA_PRECIO shows to
    // decide if its warehouse goes into the query.
    lblBODEGA_PRECIO->setVisible(porBodega);
    BODEGA_PRECIO->setVisible(porBodega);
    // The global stock, the warehouses, the first one's locations and the prices in one round trip.
    Resultado global, filasBodegas, ubicaciones, columnas, precios;
    // The warehouses are not known yet at this point, so with true the locations' statement finds
    // the first one by itself.
    QList<Sentencia_ligada> lecturas = {Lectura_existencia_global(&global), Lectura_bodegas(&filasBodegas),
                                        Lectura_ubicaciones(true, QString(), &ubicaciones)};
    lecturas << Lectura_precios(&columnas, &precios);
    Consultas_propias(lecturas);
    Llena_existencia_global(global);
    if (filasBodegas.abierto())
        Llena_existencias(bodegas, filasBodegas, 6, decCantidad_);
    // Row 1 is the warehouse whose locations were read: Lectura_bodegas and the subquery in
    // Lectura_ubicaciones share the filter (total over 0) and the order by code.
    if (bodegas->filas() > 0) {
        bodegas->ponCeldaActiva(1, 1);
        if (ubicaciones.abierto())
            Llena_existencias(grid(QStringLiteral("UBICACION")), ubicaciones, 5, decCantidad_);
    }
    bodegas->setColumnHidden(5, !(porBodega && costos_));
    Llena_precios(columnas, precios);
}

Sentencia_ligada conPRODUCTO::Lectura_existencia_global(Resultado* rs) const
{
    return {QStringLiteral("Select DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO,"
                           " DISPONIBLE_PRODUCTO + RESERVA_PRODUCTO + TRANSITO_PRODUCTO"
                           " From IN_PRODUCTO_EXISTENCIA Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
            {servicios().ID_EMPRESA(), producto()},
            rs};
}

void conPRODUCTO::Llena_existencia_global(const Resultado& rs)
{
    // The first four names follow the order of the columns in Lectura_existencia_global, so name i
    // takes column i + 1. The last two are the boxes of the movement tab. With 10 available, 3
    // reserved and 2 in transit, TOTAL reads 15 and TOT_RESERVA 3.
    const char* nombres[] = {"DISPONIBLE_PRODUCTO", "RESERVA_PRODUCTO", "TRANSITO_PRODUCTO", "TOTAL", "TOT_RESERVA", "TOT_TRANSITO"};
    for (const char* n : nombres)
        campo(QString::fromLatin1(n))->clear();
    // No row or a failed read leaves the six boxes empty, not at zero.
    if (!rs.abierto() || rs.eof())
        return;
    for (int i = 0; i < 4; ++i)
        campo(QString::fromLatin1(nombres[i]))->setText(Formatea_cantidad(Texto_celda(rs, i + 1), decCantidad_));
    // Copied from the boxes filled by the loop above, already formatted, so these two lines must
    // follow it.
    campo(QStringLiteral("TOT_RESERVA"))->setText(campo(QStringLiteral("RESERVA_PRODUCTO"))->text());
    campo(QStringLiteral("TOT_TRANSITO"))->setText(campo(QStringLiteral("TRANSITO_PRODUCTO"))->text());
}

void conPRODUCTO::Tab0_Existencia_global()
{
    Resultado rs;
    Lectura_existencia_global(&rs).ejecuta();
    Llena_existencia_global(rs);
}

// Brings the warehouses whose available, reserved and in-transit stock adds up to more than 0; 5
// and -5 would add up to 0 and be left out. Without costos_ a Null stands for the cost, so the
// statement keeps the six columns Lee_Tab0 fills.
Sentencia_ligada conPRODUCTO::Lectura_bodegas(Resultado* rs) const
{
    return {QStringLiteral("Select rtrim(P.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, P.DISPONIBLE_BP, P.RESERVA_BP,"
                           " P.TRANSITO_BP, P.DISPONIBLE_BP + P.RESERVA_BP + P.TRANSITO_BP, %1"
                           " From IN_BODEGA_PRODUCTO P Join IN_BODEGA B On B.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                           " And B.CODIGO_BODEGA = P.CODIGO_BODEGA"
                           " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2"
                           " And P.DISPONIBLE_BP + P.RESERVA_BP + P.TRANSITO_BP > 0 Order By P.CODIGO_BODEGA")
                .arg(costos_ ? QStringLiteral("(Select C.COSTO_BP From IN_BODEGA_PRODUCTO_COSTO C Where C.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                              " And C.CODIGO_BODEGA = P.CODIGO_BODEGA And C.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO)")
                             : QStringLiteral("Null")),
            {servicios().ID_EMPRESA(), producto()},
            rs};
}

// Reads the locations of the warehouse in the given BODEGA row; the code comes out of the cell's
// "code: description" text. The grid is emptied before the read, so a failure leaves it empty.
void conPRODUCTO::Ubicaciones(int fila)
{
    Grid* ubicaciones = grid(QStringLiteral("UBICACION"));
    const QString bodega = Codigo_celda(grid(QStringLiteral("BODEGA")), 1, fila);
    ubicaciones->ponFilas(0);
    Resultado rs;
    if (!Lectura_ubicaciones(false, bodega, &rs).ejecuta())
        return;
    Llena_existencias(ubicaciones, rs, 5, decCantidad_);
}

// Two forms of one statement: with primera the warehouse is a subquery, the first by code with
// stock, and bodega is ignored; otherwise it is bound as $3.
Sentencia_ligada conPRODUCTO::Lectura_ubicaciones(bool primera, const QString& bodega, Resultado* rs) const
{
    const QString deBodega =
        primera ? QStringLiteral("(Select F.CODIGO_BODEGA From IN_BODEGA_PRODUCTO F Join IN_BODEGA G"
                                          " On G.CODIGO_EMPRESA = F.CODIGO_EMPRESA And G.CODIGO_BODEGA = F.CODIGO_BODEGA"
                                          " Where F.CODIGO_EMPRESA = $1 And F.CODIGO_PRODUCTO = $2"
                                          " And F.DISPONIBLE_BP + F.RESERVA_BP + F.TRANSITO_BP > 0"
                                          " Order By F.CODIGO_BODEGA Limit 1)")
                         : QStringLiteral("$3");
    // The values must match the parameters in the text, two with the subquery and three without
    // it, since PostgreSQL rejects a different count.
    QList<QVariant> valores = {servicios().ID_EMPRESA(), producto()};
    if (!primera)
        valores << bodega;
    return {QStringLiteral("Select rtrim(P.CODIGO_UBICA) || ': ' || U.DESCRIPCION_UBICA, P.DISPONIBLE_UP, P.RESERVA_UP,"
                           " P.TRANSITO_UP, P.DISPONIBLE_UP + P.RESERVA_UP + P.TRANSITO_UP"
                           " From IN_UBICACION_PRODUCTO P Join IN_UBICACION U On U.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                           " And U.CODIGO_BODEGA = P.CODIGO_BODEGA And U.CODIGO_UBICA = P.CODIGO_UBICA"
                           " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2 And P.CODIGO_BODEGA = %1"
                           " And P.DISPONIBLE_UP + P.RESERVA_UP + P.TRANSITO_UP > 0 Order By P.CODIGO_UBICA")
                .arg(deBodega),
            valores, rs};
}

void conPRODUCTO::Consulta_precios()
{
    Resultado columnas, precios;
    Consultas_propias(Lectura_precios(&columnas, &precios));
    Llena_precios(columnas, precios);
}

QList<Sentencia_ligada> conPRODUCTO::Lectura_precios(Resultado* columnas, Resultado* precios) const
{
    // The branch's list for the product; the warehouse of reference only while it shows.
    // An empty text goes as Null, apostrophes replaced, as the screen's texts go (Valores_SQL.h).
    const auto texto = [](const QString& t) { return Texto_valor(t, Apostrofes::Reemplaza); };
    // Both functions take the same four values by position. isVisibleTo asks whether the list
    // would show once this window does, so it answers before the window is on screen; a hidden
    // parent in between counts as not showing. Null goes when there is no warehouse of reference.
    const QList<QVariant> argumentos = {
        texto(servicios().ID_EMPRESA()), texto(Codigo_item(SUCURSAL->currentText())), texto(producto()),
        BODEGA_PRECIO->isVisibleTo(this) ? texto(Codigo_item(BODEGA_PRECIO->currentText())) : QVariant()};
    return {Sentencia_ligada{QStringLiteral("Select columna From in_consulta_precios_columnas($1, $2, $3, $4)"), argumentos, columnas},
            Sentencia_ligada{QStringLiteral("Select unidad, nivel, columna, precio From in_consulta_precios($1, $2, $3, $4)"),
                             argumentos, precios}};
}

// rs brings the captions of the price columns and filasPrecio the prices, one per unit, level and
// column. The grid is rebuilt from both, as the number of columns changes with the answer.
void conPRODUCTO::Llena_precios(Resultado& rs, Resultado& filasPrecio)
{
    Grid* g = grid(QStringLiteral("PRECIO"));
    if (!g)
        return;
    g->ponFilas(0);
    // Units and levels stay as the first two columns; the price columns of the last query go,
    // before the return below, so that an empty answer leaves none of them.
    g->cortaColumnas(2);
    if (!rs.abierto() || rs.eof())
        return;
    QStringList columnas;
    for (; !rs.eof(); rs.siguiente())
        columnas << rs.texto(1);
    // The columns are made as plain text; the cells that get a price are turned into numbers one
    // by one further down.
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
    if (filasPrecio.abierto())
        for (; !filasPrecio.eof(); filasPrecio.siguiente())
            precios.append({filasPrecio.texto(1).trimmed(), filasPrecio.texto(2).trimmed(), filasPrecio.texto(3),
                            filasPrecio.texto(4)});
    // The prices arrive one per row and leave as one row per unit and level, each price at its
    // caption's place in columnas: index 0 goes to grid column 3, index 1 to column 4.
    const QList<FilaPrecio> filas = Pivota_precios(columnas, precios);
    ModeloGrid::Columna precio;
    precio.definicion.tipo = QStringLiteral("N");
    precio.definicion.largo = QStringLiteral("15");
    precio.definicion.decimales = QString::number(decPrecio_);
    precio.definicion.alineacion = QStringLiteral("1");
    precio.tipo = ModeloGrid::Numero;
    precio.decimales = decPrecio_;
    precio.bloqueada = true;
    const ModeloGrid::Llenado llenado(g->modelo());
    int n = g->filas();
    Nuevas_filas(g, int(filas.size()), true);
    for (const FilaPrecio& f : filas) {
        ++n;
        g->ponTexto(1, n, f.unidad);
        g->ponTexto(2, n, f.nivel);
        for (int c = 0; c < f.precios.size(); ++c) {
            // A level without a price in this column keeps a blank text cell, not a zero.
            if (f.precios.at(c).isEmpty())
                continue;
            g->modelo()->ponAjuste(c + 3, n, precio);
            g->ponTexto(c + 3, n, f.precios.at(c));
        }
    }
}
