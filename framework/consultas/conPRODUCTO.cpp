// The inquiry: its general rows, its tabs and grids, the product read into its header, the search,
// the company changed. Each tab's reading lives in a file named for it: the stock and prices
// (conPRODUCTO_existencias), the movements (_movimientos), the reference data (_referencia), the
// suppliers (_proveedor), the picture (_imagen).
#include "conPRODUCTO.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Permiso_usuario.h"
#include "Piezas_consulta.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Sesion.h"
#include "conPRODUCTO_comun.h"
#include "lisPRODUCTO.h"

using namespace conPRODUCTO_comun;

namespace {

// Stands in the two cost boxes when the user lacks the right COS, so a withheld cost can't be
// taken for an empty one. Toma_llave and LeeDatos both write it, after whatever clears or fills
// those boxes.
const QString MASCARA_COSTO = QStringLiteral("~~~~~~~~~~");

Grid* Nuevo_grid(const QString& nombre, QWidget* padre)
{
    auto* g = new Grid(padre);
    g->setObjectName(nombre);
    return g;
}

} // namespace

conPRODUCTO::conPRODUCTO(QWidget* padre) : Consulta_producto(NOMBRE, 4815, padre)
{
}

// Makes the grid and registers it under the name that the rest of the class passes to grid().
// Define_grids tests that lookup for null to tell whether a tab's grids have been made yet, so a
// grid must be registered as soon as it exists.
Grid* conPRODUCTO::Grid_nuevo(const QString& nombre, QWidget* padre)
{
    auto* g = Nuevo_grid(nombre, padre);
    Registra_grid(nombre, g);
    return g;
}

conPRODUCTO::~conPRODUCTO()
{
    // QImage and QTemporaryDir are not QObjects, so no Qt parent deletes them. Either may still be
    // null here, which delete accepts. Unless its auto-removal is switched off, the QTemporaryDir
    // takes its folder on disk with it.
    delete original_;
    delete carpeta_;
}

QLineEdit* conPRODUCTO::Caja(const QString& nombre)
{
    // The boxes that hold figures, matched by exact name. A new numeric box has to be added here
    // to get the same treatment from Caja_consulta; the general rows keep their own shorter list
    // in Filas_generales.
    static const QStringList derecha = {"COSTO_PROMEDIO", "COSTO_ACTIVO", "DESCUENTO_PRODUCTO", "DISPONIBLE_PRODUCTO",
                                        "RESERVA_PRODUCTO", "TRANSITO_PRODUCTO", "TOTAL", "TOT_TRANSITO", "TOT_RESERVA"};
    QLineEdit* c = Caja_consulta(nombre, this, derecha.contains(nombre));
    Registra_caja(c);
    return c;
}

// --- Design ----------------------------------------------------------------------------------------

void conPRODUCTO::Pestanas(QTabWidget* pestanas)
{
    // The order of these calls fixes the tab indexes that other code relies on: 0 and 1 in the
    // handler below, 0 and 2 in Acomoda_pestana, and the position of each reader given to
    // Pestanas_perezosas. Moving or inserting a tab means changing all of them.
    pestanas->addTab(Pestana_existencia(), QStringLiteral("  Existencia - Precio"));
    pestanas->addTab(Pestana_movimiento(), QStringLiteral("Movimiento"));
    pestanas->addTab(Pestana_referencia(), QStringLiteral("Referencia"));
    pestanas->addTab(Pestana_proveedor(), QStringLiteral("Proveedor"));
    pestanas->addTab(Pestana_imagen(), QStringLiteral("Imagen"));
    // The branch and warehouse combos only serve the stock and price tab, the date range only the
    // movements tab; on tabs 2 to 4 all four are disabled.
    connect(pestanas, &QTabWidget::currentChanged, this, [this](int i) {
        SUCURSAL->setEnabled(i == 0);
        BODEGA_PRECIO->setEnabled(i == 0);
        FECHAI->setEnabled(i == 1);
        FECHAF->setEnabled(i == 1);
    });
    // Starting state for tab 0, set by hand: adding the first tab already made it current, before
    // the handler above was connected, so that change never reached it.
    FECHAI->setEnabled(false);
    FECHAF->setEnabled(false);
    // Alt+B reads the authorised movements from any tab, the search button enabled or not.
    auto* altB = new QAction(this);
    altB->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_B)});
    connect(altB, &QAction::triggered, this, [this] { Movimientos_autorizados(); });
    addAction(altB);
    // One reader per tab, in the order of the addTab calls. For the reference and supplier tabs
    // the grids are made before the read, which needs them to put its rows in.
    Pestanas_perezosas(pestanas, {[this] { Lee_Tab0(); }, [this] { Lee_Tab1(); },
                                  [this] {
                                      Grids_referencia();
                                      Lee_Tab2();
                                  },
                                  [this] {
                                      Grids_proveedor();
                                      Lee_Tab3();
                                  },
                                  [this] { Lee_Tab4(); }});
}

void conPRODUCTO::Tras_disenar()
{
    // The right COS (the grids' cost columns follow it), the branches and warehouses with the
    // movements' range, which starts on the first day of the server's month and ends today, in one
    // round trip. The prices are read with the stock tab, which the opening reads (with a product
    // or without).
    Resultado permiso, sucursales, bodegas, fechas;
    // Each statement carries the address of the local Resultado it fills, so these must outlive
    // the call to Consultas_propias; they are read only after it returns.
    QList<Sentencia_ligada> lecturas = {Lectura_permiso(QStringLiteral("COS"), &permiso)};
    lecturas << Lectura_combos(&sucursales, &bodegas);
    lecturas << Sentencia_ligada{QStringLiteral("Select date_trunc('month', localtimestamp)::date, current_date"), {}, &fechas};
    Consultas_propias(lecturas);
    // Set before the product is read: LeeDatos chooses from costos_ whether the costs are asked
    // for at all, and Define_grids whether their columns are shown.
    costos_ = Permiso_leido(permiso);
    Llena_combos(sucursales, bodegas);
    // If the read failed or gave no row, the two dates keep the values they had. Columns count
    // from 1: with a server date of the 17th, column 1 is the 1st of that month and column 2 the
    // 17th.
    if (fechas.abierto() && !fechas.eof()) {
        FECHAI->setDate(QDate::fromString(fechas.texto(1), Qt::ISODate));
        FECHAF->setDate(QDate::fromString(fechas.texto(2), Qt::ISODate));
    }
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
    // Lays the twelve fields out in three blocks of four. The block gives an even position (0, 2
    // or 4) and the remainder a place from 0 to 3 within it: COSTO_PROMEDIO, i = 5, gets 2 and 1.
    // Inserting a field in the list shifts all those after it.
    for (int i = 0; i < campos.size(); ++i)
        general.Agrega_campo(campos.at(i).first, campos.at(i).second, (i / 4) * 2, i % 4,
                             derecha.contains(QString::fromLatin1(campos.at(i).first)));
    // Taken by position, not by name: a box put ahead of it in general.cajas would make this
    // pointer refer to another field.
    DESCRIPCION_PRODUCTO = general.cajas.at(1);
}

void conPRODUCTO::Define_grids()
{
    // The right COS was read with the opening's reads (Tras_disenar) or again for a new company.
    const QString q = QString::number(decCantidad_);
    // Columna names no grid: the calls gather a shared list of columns that the next
    // Configura_grid lays on its grid. Each grid therefore starts by emptying the list, or it
    // would also get the columns of the one before. The order of the calls is the column number,
    // from 1, used below to reach the cost columns.
    Limpia_columnas_grid();
    Columna(QStringLiteral("Bodega"), QStringLiteral("12"), QStringLiteral("T"), QStringLiteral("86"), QStringLiteral("0"));
    Columna(QStringLiteral("Disponible"), QStringLiteral("7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("Reserva"), QStringLiteral("6.7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("Tránsito"), QStringLiteral("6.7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("TOTAL"), QStringLiteral("7"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"));
    Columna(QStringLiteral("Costo en bodega"), QStringLiteral("12"), QStringLiteral("N"), QStringLiteral("20"), QStringLiteral("10"),
            !costos_);
    Configura_grid(grid(QStringLiteral("BODEGA")), NOMBRE + QStringLiteral("_BOD"), false, false, false, true, false, true, true, 0);
    // With the right COS, the cost column may still come out of Configura_grid with no width; it
    // then gets its design width back so the costs can be seen. A positive width is left alone.
    // The same is done for column 10 of MOV_AUT.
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
    // The quantity columns take the decimals in decCantidad_ as they stand now. The product's own
    // decimals arrive later, in LeeDatos, which then calls Decimales_movimientos.
    Columna(QStringLiteral("Entrada UM"), QStringLiteral("5.9"), QStringLiteral("N"), QStringLiteral("10"), q);
    Columna(QStringLiteral("Salida  UM"), QStringLiteral("5.9"), QStringLiteral("N"), QStringLiteral("10"), q);
    Columna(QStringLiteral("Costo movimiento"), QStringLiteral("13.4"), QStringLiteral("N"), QStringLiteral("20"),
            QStringLiteral("10"), !costos_);
    Configura_grid(grid(QStringLiteral("MOV_AUT")), NOMBRE + QStringLiteral("_MA"), false, false, false, true, false, true, true, 0);
    if (costos_ && grid(QStringLiteral("MOV_AUT"))->anchoColumna(10) <= 0)
        grid(QStringLiteral("MOV_AUT"))->ponAnchoColumna(10, 13.4);

    // Leaves the four grids without rows. Limpia_empresa relies on this when the company changes:
    // it calls Define_grids and then empties by itself only the grids not covered here.
    for (const char* g : {"BODEGA", "UBICACION", "PRECIO", "MOV_AUT"})
        grid(QString::fromLatin1(g))->ponFilas(0);
    // Runs parallel to nombres, and each suffix must be the one given to Configura_grid for that
    // grid, so that its widths are kept under the same section: i = 3 pairs MOV_AUT with "_MA".
    static const QStringList secciones = {"_BOD", "_UBI", "_PRE", "_MA"};
    const QStringList nombres = {"BODEGA", "UBICACION", "PRECIO", "MOV_AUT"};
    for (int i = 0; i < nombres.size(); ++i)
        Guarda_anchos(grid(nombres.at(i)), NOMBRE + secciones.at(i));
    // The grids of the tabs shown since they were made.
    if (grid(QStringLiteral("UM")))
        Configura_grids_referencia();
    if (grid(QStringLiteral("PRODPROV")))
        Configura_grid_proveedor();
}

// Needs both UM and ASOCIADO to exist. Define_grids tests only UM before calling it, so the two
// grids must be made together.
void conPRODUCTO::Configura_grids_referencia()
{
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

    for (const char* g : {"UM", "ASOCIADO"})
        grid(QString::fromLatin1(g))->ponFilas(0);
    Guarda_anchos(grid(QStringLiteral("UM")), NOMBRE + QStringLiteral("_UM"));
    Guarda_anchos(grid(QStringLiteral("ASOCIADO")), NOMBRE + QStringLiteral("_ASO"));
}

void conPRODUCTO::Configura_grid_proveedor()
{
    // This grid lies on its side: the attributes run down column 1 instead of heading the columns,
    // and the title of that column points to the suppliers at its right.
    Limpia_columnas_grid();
    Columna(QString(), QStringLiteral("13"), QStringLiteral("L"), QStringLiteral("3D"), QString(), false, false);
    Grid* pp = grid(QStringLiteral("PRODPROV"));
    Configura_grid(pp, NOMBRE + QStringLiteral("_PP"), false, false, true, false, false, true, true, 0);
    pp->ponFilas(10);
    pp->modelo()->ponTitulo(1, QStringLiteral("Proveedores -->"));
    const char* etiquetas[] = {"Descripción corta", "Mínimo compra", "Múltiplo pedido", "Código barras", "Código proveedor",
                               "Tipo tiempo", "Tiempo entrega", "Última compra", "Estado relación"};
    // Rows count from 1 and the array from 0: row 1 takes "Descripción corta" and row 9 "Estado
    // relación". The bound 9 must follow the length of the array. The labels have accents, hence
    // fromUtf8.
    for (int f = 1; f <= 9; ++f)
        pp->ponTexto(1, f, QString::fromUtf8(etiquetas[f - 1]));
    pp->fijaPrimeraColumna(true);
    Guarda_anchos(pp, NOMBRE + QStringLiteral("_PP"));
}

void conPRODUCTO::Acomoda_pestana()
{
    // Only the current tab's frames are placed; a frame whose grid is left without room is hidden.
    if (Producto->currentIndex() == 0)
        Acomoda_par(frmUBICACION, ANCHO_UBICACION, frmBODEGA, Producto->width());
    if (Producto->currentIndex() == 2)
        Acomoda_par(frmUM, ANCHO_UM, frmASOCIADO, Producto->width());
    // AJUSTAR is null until the picture tab has been made, so it is tested first. While it is
    // checked the picture is fitted again at each layout, whichever tab is current.
    if (AJUSTAR && AJUSTAR->isChecked())
        Ajusta_imagen();
}

// --- Load, search, company ------------------------------------------------------------------------

void conPRODUCTO::Toma_llave()
{
    // The button's own Alt+B would make the window's ambiguous.
    buscarMov_->setShortcutContext(Qt::WidgetShortcut);
    // Takes the code its opener pushed. It goes into the box before LeeDatos runs, because
    // LeeDatos takes the product from producto() and not from an argument.
    const QString codigo = Saca_valor().toString();
    campo(QStringLiteral("CODIGO_PRODUCTO"))->setText(codigo);
    if (!codigo.isEmpty()) {
        LeeDatos();
        Marca_empresa();
    } else {
        // Without a product there is no header to read, but the current tab is still read: the
        // opening is on the stock tab, whose prices are wanted even so.
        Lee_pestana_actual();
    }
    // LeeDatos masks the costs itself, but it did not run if the code was empty, so the mask is
    // written here for both cases.
    if (!costos_) {
        campo(QStringLiteral("COSTO_PROMEDIO"))->setText(MASCARA_COSTO);
        campo(QStringLiteral("COSTO_ACTIVO"))->setText(MASCARA_COSTO);
    }
}

QString conPRODUCTO::Busca_codigo(const QString& texto, QString& descripcion)
{
    // texto is const, so the search works on a copy of it. The unit and quantity are only there to
    // satisfy the call and are dropped; the caller gets the returned code and the description.
    QString codigo = texto, unidad, cantidad;
    return Busca_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("INVC"), descripcion, unidad, cantidad);
}

bool conPRODUCTO::Lista_productos(QString& codigo)
{
    // The list is spoken to through the value stack: two values are pushed for it, and its answer
    // is popped as a flag first and then, only if the flag is true, the code. On a cancel nothing
    // more is popped and codigo keeps its value, so the list must leave no code behind, or a later
    // Saca_valor would take it.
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
    // The code is saved first and put back after the loop, because its own box is among those
    // cleared. A caller that wants it gone too, as Limpia_empresa does, clears it afterwards.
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
    // Both forms give exactly two columns, so the positions of the later ones don't move. Without
    // the right the costs are not even fetched. They are subqueries, not a join, so a product with
    // no cost row still comes back, with null costs; each may find at most one row, or the
    // statement fails.
    const QString costos = costos_ ? QStringLiteral("(Select to_char(C.COSTO_PROMEDIO, 'FM9999999990.0000000000') From IN_PRODUCTO_COSTO C"
                                                    " Where C.CODIGO_EMPRESA = IN_PRODUCTO.CODIGO_EMPRESA"
                                                    " And C.CODIGO_PRODUCTO = IN_PRODUCTO.CODIGO_PRODUCTO),"
                                                    " (Select to_char(C.COSTO_ACTIVO, 'FM9999999990.0000000000') From IN_PRODUCTO_COSTO C"
                                                    " Where C.CODIGO_EMPRESA = IN_PRODUCTO.CODIGO_EMPRESA"
                                                    " And C.CODIGO_PRODUCTO = IN_PRODUCTO.CODIGO_PRODUCTO)")
                                   : QStringLiteral("Null, Null");
    // One row with 24 columns: %1 stands for the two costs, columns 2 and 3. Columns 1 to 21 go to
    // the boxes, and 22 to 24 are the composite flag and the decimals for quantity and price.
    // Adding or moving a column means changing destinos and the fixed numbers below as well.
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
                " Case When PRODUCTO_COMPUESTO = 'S' Then 1 Else 0 End,"
                // The decimals of its type (Decimales_Producto): 5 without a type or one not found.
                " Case When nullif(rtrim(CODIGO_TIPO_PROD), '') Is Null Then 5 Else coalesce((Select"
                " coalesce(T.DECIMAL_EN_CANTIDAD, 0) From IN_TIPO_PRODUCTO T Where T.CODIGO_EMPRESA = IN_PRODUCTO.CODIGO_EMPRESA"
                " And T.CODIGO_TIPO_PROD = IN_PRODUCTO.CODIGO_TIPO_PROD), 5) End,"
                " Case When nullif(rtrim(CODIGO_TIPO_PROD), '') Is Null Then 5 Else coalesce((Select"
                " coalesce(T.DECIMAL_EN_PRECIO, 0) From IN_TIPO_PRODUCTO T Where T.CODIGO_EMPRESA = IN_PRODUCTO.CODIGO_EMPRESA"
                " And T.CODIGO_TIPO_PROD = IN_PRODUCTO.CODIGO_TIPO_PROD), 5) End"
                " From IN_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2")
                .arg(costos),
            {servicios().ID_EMPRESA(), codigo});
    // A failed read and a product that isn't found end alike: the boxes stay as Limpia_encabezado
    // left them, blank but for the code.
    const bool hay = leido && !rs.eof();
    if (hay) {
        // Entry i receives column i + 1: CODIGO_TIPO_PROD, at index 8, takes column 9. The three
        // null entries are columns 6 to 8, which have no box of their own and are joined into
        // DISPONIBILIDAD below.
        const char* destinos[] = {"TIPO_COSTO", "COSTO_PROMEDIO", "COSTO_ACTIVO", "ORIGEN_PRODUCTO", "SUGERENCIA_COMPRA",
                                  nullptr, nullptr, nullptr, "CODIGO_TIPO_PROD", "CODIGO_TIPO_SUBCODIGO",
                                  "CODIGO_BARRAS_SUBCODIGO", "CODIGO_FAMILIA", "CODIGO_SUBFAMILIA", "CODIGO_MARCA",
                                  "ESTADO_PRODUCTO", "CODIGO_BARRAS", "COD_PRODUCTO_PROVEEDOR", "DESCRIPCION_CORTA_PRODUCTO",
                                  "DESCRIPCION_PRODUCTO", "EXENTO_IVA", "DESCUENTO_PRODUCTO"};
        for (int i = 0; i < 21; ++i)
            if (destinos[i])
                campo(QString::fromLatin1(destinos[i]))->setText(Texto_celda(rs, i + 1));
        // The SQL Case has no Else, so a time unit other than D, M or A comes back null and gives
        // the "No aplica" text. With M, a minimum of 1 and a maximum of 3, the box reads "(Meses)
        // Mínimo: 1, Máximo: 3".
        const QString unidad = Texto_celda(rs, 6);
        campo(QStringLiteral("DISPONIBILIDAD"))
            ->setText(unidad.isEmpty() ? QStringLiteral(" ** No aplica, pues la disponibilidad la define el pronóstico de ventas **")
                                       : QStringLiteral("(") + unidad + QStringLiteral(")   Mínimo: ") + Texto_celda(rs, 7)
                                             + QStringLiteral(", Máximo: ") + Texto_celda(rs, 8));
        compuesto_ = rs.texto(22) == QLatin1String("1");
        PRODUCTO_COMPUESTO->setChecked(compuesto_);
        decCantidad_ = rs.texto(23).toInt();
        decPrecio_ = rs.texto(24).toInt();
    }
    // Comes after the boxes are filled, since the null costs would otherwise overwrite the mask
    // with blanks. It stands outside the test on the row, so a product that isn't found is masked
    // too.
    if (!costos_) {
        campo(QStringLiteral("COSTO_PROMEDIO"))->setText(MASCARA_COSTO);
        campo(QStringLiteral("COSTO_ACTIVO"))->setText(MASCARA_COSTO);
    }
    // Must follow the reading of decCantidad_, as the movement columns depend on it. The tabs are
    // cleared last, so that each is read again for the new product.
    Decimales_movimientos();
    Limpia_pestanas();
}

void conPRODUCTO::Limpia_empresa()
{
    // Keeps the product code, which belongs to the company being left, hence the separate clear
    // that follows.
    Limpia_encabezado();
    campo(QStringLiteral("CODIGO_PRODUCTO"))->clear();
    // The right is asked for again before Define_grids, which shows or hides the cost columns by
    // it; in the other order the grids would follow the former company's right.
    costos_ = Permiso_usuario(QStringLiteral("COS"));
    Define_grids();
    Llena_combo();
    // The sub-code grid may not exist yet, as the reference tab is only completed when first
    // shown. Its columns go as well as its rows, since Define_grids does not lay them out again.
    if (Grid* scod = grid(QStringLiteral("SCOD"))) {
        scod->ponFilas(0);
        scod->modelo()->defineColumnas({});
    }
    grid(QStringLiteral("MOV_PEND"))->ponFilas(0);
    // Drops the picture on screen and the copy in memory. The pointer goes back to null because
    // the destructor deletes it again; carpeta_ is kept until then.
    PImagen->clear();
    PImagen->resize(0, 0);
    delete original_;
    original_ = nullptr;
    archivoImagen_.clear();
}
