/*
 * Shows one till product: its general data, its stock by warehouse and location, and its units and
 * associated products. Toma_llave takes the code and LeeDatos fills the general boxes and resets
 * the tabs, whose own queries run through the readers given to Pestanas_perezosas. LeeDatos also
 * sets decCantidad_, which formats the stock figures, so it has to come before the stock is read.
 * The queries are bound to the current company and to producto(). Choosing a warehouse row reads
 * the locations of that warehouse.
 */
#include "conPRODUCTO_PV.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Configuracion_usuario.h"
#include "FUN_PV_PRODUCTO.h"
#include "Grid.h"
#include "Lista_seleccion.h"
#include "Listas_PV.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Medidas.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {

// Also the prefix of the name under which each grid is configured and its widths are kept, as in
// conPRODUCTO_PV_BOD.
const QString NOMBRE_CONSULTA_PV = QStringLiteral("conPRODUCTO_PV");

// A locked column of the inquiry's grids: "T" text of the given length, "N" a number of 10 digits,
// 5 decimals by definition (the stock cells take the product's), never negative.
void Columna_consulta_PV(const char* titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales)
{
    // Titles are read as UTF-8 because they carry accents; the other texts are plain digits and
    // letters.
    Define_columna_grid(QString::fromUtf8(titulo), QString::fromLatin1(ancho), false, QString::fromLatin1(tipo), false,
                        QString::fromLatin1(largo), QString::fromLatin1(decimales), false, true, QString(), QString(), false,
                        false, QColor(), false);
}

// The stock grids' five columns: the warehouse or location, available, reserved, in transit, total.
void Columnas_existencia_consulta_PV(const char* primera, const char* anchoPrimera, const char* anchoReserva)
{
    // Both stock queries select their five values in this order and fill the grid by position, so
    // a column moved or added here must change in both queries too.
    Columna_consulta_PV(primera, anchoPrimera, "T", "86", "0");
    Columna_consulta_PV("Disponible", "7", "N", "10", "5");
    Columna_consulta_PV("Reserva", anchoReserva, "N", "10", "5");
    Columna_consulta_PV("Tránsito", anchoReserva, "N", "10", "5");
    Columna_consulta_PV("TOTAL", "7", "N", "10", "5");
}

// The rows are left in rs for the caller to read after the statement object is gone. True does not
// promise a row: callers test rs.eof() before they read.
bool Lee_consulta_PV(Resultado& rs, const QString& sql, const QList<QVariant>& valores)
{
    return Sentencia_ligada{sql, valores, &rs}.ejecuta(true);
}

} // namespace

conPRODUCTO_PV::conPRODUCTO_PV(QWidget* padre) : Consulta_producto(NOMBRE_CONSULTA_PV, 0, padre)
{
}

QGroupBox* conPRODUCTO_PV::marco(const QString& nombre) const
{
    // Null when no group box below this window has that object name.
    return findChild<QGroupBox*>(nombre);
}

// --- Design ----------------------------------------------------------------------------------------

void conPRODUCTO_PV::Filas_generales(General_consulta& general)
{
    // These field names are the ones LeeDatos and Limpia_empresa look up with campo(), so a
    // renamed field has to change in all three methods.
    general.Agrega_campo("EXENTO_IVA", "Exento de I.V.A. :", 0, 0);
    general.Agrega_campo("DESCUENTO_PRODUCTO", "% Descuento :", 0, 1, true);
    general.Agrega_campo("CODIGO_BARRAS", "Código de barras :", 0, 2);
    general.Agrega_campo("COD_PRODUCTO_PROVEEDOR", "Código del proveedor :", 0, 3);
    general.Agrega_campo("DECIMALES_CANTIDAD", "Decimales cantidad :", 2, 0);
    general.Agrega_campo("DECIMALES_PRECIO", "Decimales precio :", 2, 1);
    general.Agrega_campo("TIPO_PRODUCTO", "Tipo producto :", 2, 2, false, 2)->setMaxLength(21);
    general.filas->setColumnStretch(3, 1);
}

void conPRODUCTO_PV::Pestanas(QTabWidget* pestanas)
{
    pestanas->addTab(Pestana_existencia(), QStringLiteral("    Existencia"));
    pestanas->addTab(Pestana_referencia(), QStringLiteral("Referencia"));
    // The readers are listed in the order of the tabs: stock is index 0 and reference index 1.
    // Acomoda_pestana counts on the same order.
    Pestanas_perezosas(pestanas, {[this] { Lee_Tab0(); }, [this] { Lee_Tab1(); }});
}

QWidget* conPRODUCTO_PV::Pestana_existencia()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    const Existencia_consulta existencia = Crea_existencia(pagina, capa);
    for (QLineEdit* c : existencia.globales)
        Registra_caja(c);
    frmBODEGA = existencia.frmBODEGA;
    frmUBICACION = existencia.frmUBICACION;
    // Registration order matters: BODEGA and UBICACION here, then UM and ASOCIADO in the next tab.
    // Define_grids pairs the grids with their name suffixes by position.
    Registra_grid(QStringLiteral("BODEGA"), existencia.BODEGA);
    Registra_grid(QStringLiteral("UBICACION"), existencia.UBICACION);
    // A click on a warehouse row shows its locations.
    connect(existencia.BODEGA, &Grid::dejaCelda, this, [this](int, int, int nuevaCol, int nuevaFila, bool*) {
        // Rows and columns count from 1, so zero or less is not a data cell and the locations stay
        // as they are.
        if (nuevaCol > 0 && nuevaFila > 0)
            Ubicaciones(nuevaFila);
    });
    return pagina;
}

QWidget* conPRODUCTO_PV::Pestana_referencia()
{
    auto* pagina = new QWidget;
    auto* capa = new QHBoxLayout(pagina);
    auto* um = new Grid(pagina);
    um->setObjectName(QStringLiteral("UM"));
    frmUM = Marco_grid(QStringLiteral("frmUM"), QStringLiteral("          Unidades de medida"), um, pagina);
    // The design width is in twips and Qt wants pixels, hence the division.
    frmUM->setFixedWidth(ANCHO_UM / TWIPS_POR_PIXEL);
    auto* asociado = new Grid(pagina);
    asociado->setObjectName(QStringLiteral("ASOCIADO"));
    frmASOCIADO = Marco_grid(QStringLiteral("frmASOCIADO"), QStringLiteral("Productos asociados al facturar"), asociado, pagina);
    // With its width hint ignored this frame can shrink below what its grid asks for, and it takes
    // the room that the fixed units frame leaves.
    frmASOCIADO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    capa->addWidget(frmUM);
    capa->addWidget(frmASOCIADO, 1);
    Registra_grid(QStringLiteral("UM"), um);
    Registra_grid(QStringLiteral("ASOCIADO"), asociado);
    return pagina;
}

void conPRODUCTO_PV::Define_grids()
{
    // Column definitions name no grid: they gather in shared state until Configura_grid applies
    // them. Clearing before each set keeps the columns of one grid out of the next.
    Limpia_columnas_grid();
    Columnas_existencia_consulta_PV("Bodega", "12", "6.7");
    Configura_grid(grid(QStringLiteral("BODEGA")), NOMBRE_CONSULTA_PV + QStringLiteral("_BOD"), false, false, false, false, false, true,
                   true, 0);
    Limpia_columnas_grid();
    Columnas_existencia_consulta_PV("Ubicación", "15", "7");
    Configura_grid(grid(QStringLiteral("UBICACION")), NOMBRE_CONSULTA_PV + QStringLiteral("_UBI"), false, false, false, false, false, true,
                   true, 0);
    Limpia_columnas_grid();
    Columna_consulta_PV("Código", "5.2", "T", "5", "0");
    Columna_consulta_PV("Descripción", "18.2", "T", "80", "0");
    Columna_consulta_PV("F.Conversión", "9.4", "N", "10", "5");
    Configura_grid(grid(QStringLiteral("UM")), NOMBRE_CONSULTA_PV + QStringLiteral("_UM"), false, false, true, true, false, true, true, 0);
    Limpia_columnas_grid();
    Columna_consulta_PV("Código", "8", "T", "30", "0");
    Columna_consulta_PV("Descripción", "17.875", "T", "80", "0");
    Columna_consulta_PV("Unidad medida", "9.5", "T", "20", "0");
    Columna_consulta_PV("Cantidad", "7.9", "N", "10", "5");
    Configura_grid(grid(QStringLiteral("ASOCIADO")), NOMBRE_CONSULTA_PV + QStringLiteral("_ASO"), false, false, true, true, false, true,
                   true, 0);
    // One suffix for each grid, in registration order, and equal to the one given to
    // Configura_grid above. The loop runs over the registered grids, so a fifth grid needs a fifth
    // suffix here or the index leaves the array.
    static const char* secciones[] = {"_BOD", "_UBI", "_UM", "_ASO"};
    for (int i = 0; i < grids().size(); ++i) {
        // Limpia_empresa calls this method as well, and this is the line that removes the rows of
        // the previous company.
        grids().at(i).second->ponFilas(0);
        Guarda_anchos(grids().at(i).second, NOMBRE_CONSULTA_PV + QLatin1String(secciones[i]));
    }
}

// --- Load, search, company ------------------------------------------------------------------------

void conPRODUCTO_PV::Toma_llave()
{
    // The value pushed by the opener is taken off the stack even when it is blank, so it is not
    // left there for the next reader. A blank code empties the box and reads nothing.
    const QString codigo = Saca_valor().toString().trimmed();
    campo(QStringLiteral("CODIGO_PRODUCTO"))->setText(codigo);
    if (!codigo.isEmpty())
        LeeDatos();
    // The data on display are the main window's company's: only a change of company clears them.
    Marca_empresa();
}

QString conPRODUCTO_PV::Busca_codigo(const QString& texto, QString& descripcion)
{
    // The till's search also returns a unit and a quantity; this window has no use for them and
    // drops them.
    QString unidad, cantidad;
    return Busca_Producto_PV(texto, descripcion, unidad, cantidad);
}

bool conPRODUCTO_PV::Lista_productos(QString& codigo)
{
    // The list takes its two values from the stack and answers the same way: on top whether
    // something was chosen, and below it the code. After a refusal only the first is popped and
    // codigo keeps its value, so the order of the two pops must not change.
    Apila_valor(true);
    Apila_valor(QString());
    Lista_seleccion::muestra<lisPRODUCTO_PV>();
    if (!Saca_valor().toBool())
        return false;
    codigo = Saca_valor().toString();
    return true;
}

void conPRODUCTO_PV::LeeDatos()
{
    Resultado rs;
    // Both Case expressions send everything else, null included, to their Else: a kind other than
    // P reads "Servicio" and an exemption other than S reads "NO es exento".
    if (Lee_consulta_PV(rs,
               QStringLiteral("Select DESCRIPCION_PRODUCTO,"
                              " Case EXENTO_IVA When 'S' Then 'SI es exento' Else 'NO es exento' End,"
                              " coalesce(DESCUENTO_PRODUCTO, 0)::numeric(6,3), CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, DECIMALES_CANTIDAD,"
                              " DECIMALES_PRECIO, Case TIPO_PRODUCTO When 'P' Then 'Producto' Else 'Servicio' End"
                              " From PV_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
               {servicios().ID_EMPRESA(), producto()})
        && !rs.eof()) {
        // An unknown product leaves the boxes and the decimals as they were.
        const char* destinos[] = {"DESCRIPCION_PRODUCTO",   "EXENTO_IVA",         "DESCUENTO_PRODUCTO", "CODIGO_BARRAS",
                                  "COD_PRODUCTO_PROVEEDOR", "DECIMALES_CANTIDAD", "DECIMALES_PRECIO",   "TIPO_PRODUCTO"};
        // Result columns count from 1, so destinos[i] takes column i + 1: i = 5 puts column 6,
        // DECIMALES_CANTIDAD, in its box. The names must follow the order of the Select.
        for (int i = 0; i < 8; ++i)
            campo(QString::fromLatin1(destinos[i]))->setText(Valor_campo(rs, i + 1));
        // Column 6 again, kept as a number for the stock figures; a text that is no number gives
        // 0.
        decCantidad_ = rs.texto(6).toInt();
    }
    // Runs whether or not a product was found, since the tabs may still hold the previous one. It
    // comes after decCantidad_ is set, so a tab read from here on uses the new decimals.
    Limpia_pestanas();
    Acomoda();
}

void conPRODUCTO_PV::Limpia_empresa()
{
    // The four global stock boxes are cleared here too. decCantidad_ is left alone; the next
    // product found sets it.
    for (const char* n : {"CODIGO_PRODUCTO", "DESCRIPCION_PRODUCTO", "CODIGO_BARRAS", "COD_PRODUCTO_PROVEEDOR", "DECIMALES_CANTIDAD",
                          "DECIMALES_PRECIO", "TIPO_PRODUCTO", "EXENTO_IVA", "DESCUENTO_PRODUCTO", "DISPONIBLE_PRODUCTO",
                          "RESERVA_PRODUCTO", "TRANSITO_PRODUCTO", "TOTAL"})
        campo(QString::fromLatin1(n))->clear();
    Define_grids();
}

// --- Stock -----------------------------------------------------------------------------------------

void conPRODUCTO_PV::Lee_Tab0()
{
    Tab0_Existencia_global();
    Grid* bodegas = grid(QStringLiteral("BODEGA"));
    Resultado rs;
    // Every warehouse of the till with stock of the product, whether of this point of sale or not.
    const bool leido = Lee_consulta_PV(
        rs,
        QStringLiteral("Select rtrim(BP.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, BP.DISPONIBLE_BP, BP.RESERVA_BP,"
                       " BP.TRANSITO_BP, BP.DISPONIBLE_BP + BP.RESERVA_BP + BP.TRANSITO_BP"
                       " From PV_BODEGA_PRODUCTO BP Join PV_BODEGA B On B.CODIGO_EMPRESA = BP.CODIGO_EMPRESA"
                       " And B.CODIGO_BODEGA = BP.CODIGO_BODEGA"
                       " Where BP.DISPONIBLE_BP + BP.RESERVA_BP + BP.TRANSITO_BP > 0"
                       " And BP.CODIGO_EMPRESA = $1 And BP.CODIGO_PRODUCTO = $2 Order By BP.CODIGO_BODEGA"),
        {servicios().ID_EMPRESA(), producto()});
    // Both grids are emptied even when the query failed, so stock of the previous product does not
    // stay under the new code. The locations go too, because they belong to a warehouse row that
    // is gone.
    bodegas->ponFilas(0);
    grid(QStringLiteral("UBICACION"))->ponFilas(0);
    if (leido)
        Llena_existencias(bodegas, rs, 5, decCantidad_);
    // The first warehouse becomes the active one and its locations are read at once, so the two
    // grids agree from the start. Without stock the locations grid stays empty.
    if (bodegas->filas() > 0) {
        bodegas->ponCeldaActiva(1, 1);
        Ubicaciones(1);
    }
}

void conPRODUCTO_PV::Tab0_Existencia_global()
{
    // In the order of the four sums: nombres[i] takes column i + 1.
    static const char* nombres[] = {"DISPONIBLE_PRODUCTO", "RESERVA_PRODUCTO", "TRANSITO_PRODUCTO", "TOTAL"};
    // Sums without a Group By return one row even when the product has no stock rows, with nulls
    // that turn into empty texts. These totals can differ from the warehouse grid, which lists
    // only positive totals: with one warehouse at 10 and another at -2, the grid shows the 10 and
    // TOTAL is 8.
    Resultado rs;
    // Every row of the product counts, whatever its warehouse and its total.
    if (Lee_consulta_PV(rs,
               QStringLiteral("Select Sum(DISPONIBLE_BP), Sum(RESERVA_BP), Sum(TRANSITO_BP),"
                              " Sum(DISPONIBLE_BP + RESERVA_BP + TRANSITO_BP) From PV_BODEGA_PRODUCTO"
                              " Where CODIGO_PRODUCTO = $2 And CODIGO_EMPRESA = $1"),
               {servicios().ID_EMPRESA(), producto()})
        && !rs.eof())
        for (int i = 0; i < 4; ++i)
            campo(QString::fromLatin1(nombres[i]))->setText(rs.esNulo(i + 1) ? QString() : rs.texto(i + 1));
    // A failed query leaves the previous figures, shown with this product's decimals.
    for (const char* n : nombres) {
        QLineEdit* c = campo(QString::fromLatin1(n));
        // A figure left from before may already carry thousands separators, so they are removed
        // first: "1,234.5" is formatted again from "1234.5".
        c->setText(Formatea_cantidad(c->text().remove(QLatin1Char(',')), decCantidad_));
    }
}

void conPRODUCTO_PV::Ubicaciones(int fila)
{
    Grid* bodegas = grid(QStringLiteral("BODEGA"));
    Grid* ubicaciones = grid(QStringLiteral("UBICACION"));
    // A row outside the grid leaves the locations as they are.
    if (fila < 1 || fila > bodegas->filas())
        return;
    // The cell holds code and description joined by ": ", and the query needs the code alone.
    const QString bodega = Codigo_celda(bodegas, 1, fila);
    Resultado rs;
    // Placeholders bind by number, not by where they stand in the text: $2 is the product and $3
    // the warehouse, although $3 comes first in the Where.
    const bool leido = Lee_consulta_PV(
        rs,
        QStringLiteral("Select rtrim(UP.CODIGO_UBICA) || ': ' || U.DESCRIPCION_UBICA, UP.DISPONIBLE_UP, UP.RESERVA_UP,"
                       " UP.TRANSITO_UP, UP.DISPONIBLE_UP + UP.RESERVA_UP + UP.TRANSITO_UP"
                       " From PV_UBICACION_PRODUCTO UP Join PV_UBICACION U On U.CODIGO_EMPRESA = UP.CODIGO_EMPRESA"
                       " And U.CODIGO_BODEGA = UP.CODIGO_BODEGA And U.CODIGO_UBICA = UP.CODIGO_UBICA"
                       " Where UP.DISPONIBLE_UP + UP.RESERVA_UP + UP.TRANSITO_UP > 0"
                       " And UP.CODIGO_EMPRESA = $1 And UP.CODIGO_BODEGA = $3 And UP.CODIGO_PRODUCTO = $2"
                       " Order By UP.CODIGO_UBICA"),
        {servicios().ID_EMPRESA(), producto(), bodega});
    // Emptied after a failed read as well, so the locations of another warehouse do not stay
    // beside the chosen one.
    ubicaciones->ponFilas(0);
    if (leido)
        Llena_existencias(ubicaciones, rs, 5, decCantidad_);
}

// --- Reference -------------------------------------------------------------------------------------

void conPRODUCTO_PV::Lee_Tab1()
{
    // The two reads are independent: each empties its own grid first, and a failure in one does
    // not stop the other.
    LeeUM();
    LeeASOCIADOS();
}

void conPRODUCTO_PV::LeeUM()
{
    Grid* g = grid(QStringLiteral("UM"));
    // Emptied before the query, so an error leaves an empty grid and not the units of another
    // product.
    g->ponFilas(0);
    Resultado rs;
    if (!Lee_consulta_PV(rs,
                QStringLiteral("Select rtrim(CODIGO_UM), DESCRIPCION_UM, FACTOR_CONVERSION From PV_PRODUCTO_UM"
                               " Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2 Order By FACTOR_CONVERSION, CODIGO_UM"),
                {servicios().ID_EMPRESA(), producto()}))
        return;
    // The conversion factor keeps its column's five decimals.
    for (; !rs.eof(); rs.siguiente()) {
        // The row is added at the end, which makes g->filas() its number in the lines below.
        Nueva_fila(g, true);
        // Grid columns and result columns share their numbers here, so the Select must keep the
        // order of the grid.
        for (int c = 1; c <= 3; ++c)
            g->ponTexto(c, g->filas(), rs.esNulo(c) ? QString() : rs.texto(c));
    }
}

void conPRODUCTO_PV::LeeASOCIADOS()
{
    Grid* g = grid(QStringLiteral("ASOCIADO"));
    g->ponFilas(0);
    Resultado rs;
    // A unit without its row leaves the unit empty; a product without its row is not listed.
    if (!Lee_consulta_PV(rs,
                QStringLiteral("Select rtrim(A.PRODUCTO_ASOCIADO), O.DESCRIPCION_PRODUCTO, O.DECIMALES_CANTIDAD,"
                               " rtrim(A.CODIGO_UM) || ': ' || (Select U.DESCRIPCION_UM From PV_PRODUCTO_UM U"
                               " Where A.CODIGO_EMPRESA = U.CODIGO_EMPRESA And A.PRODUCTO_ASOCIADO = U.CODIGO_PRODUCTO"
                               " And A.CODIGO_UM = U.CODIGO_UM), A.CANTIDAD_ASOCIADA"
                               " From PV_PRODUCTO_ASOCIADO A Join PV_PRODUCTO O On A.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
                               " And A.PRODUCTO_ASOCIADO = O.CODIGO_PRODUCTO"
                               " Where A.CODIGO_EMPRESA = $1 And A.CODIGO_PRODUCTO = $2 Order By A.PRODUCTO_ASOCIADO"),
                {servicios().ID_EMPRESA(), producto()}))
        return;
    for (; !rs.eof(); rs.siguiente()) {
        Nueva_fila(g, true);
        // From here on the numbers part: results 1, 2, 4 and 5 go to grid columns 1 to 4, because
        // result 3 carries only the decimals.
        const int f = g->filas();
        g->ponTexto(1, f, rs.texto(1));
        g->ponTexto(2, f, rs.texto(2));
        // In SQL a text joined to a null is null, so a unit whose description is not found loses
        // its code as well and the cell is left empty.
        g->ponTexto(3, f, rs.esNulo(4) ? QString() : rs.texto(4));
        // The quantity with the associated product's own decimals.
        g->modelo()->ponDecimales(4, f, rs.texto(3).toInt());
        g->ponTexto(4, f, rs.esNulo(5) ? QString() : rs.texto(5));
    }
}

// --- Layout and keys -------------------------------------------------------------------------------

void conPRODUCTO_PV::Acomoda_pestana()
{
    // Only the current tab's frames are placed; a frame whose grid is left without room is hidden.
    if (Producto->currentIndex() == 0)
        Acomoda_par(frmUBICACION, ANCHO_UBICACION, frmBODEGA, Producto->width());
    else
        Acomoda_par(frmUM, ANCHO_UM, frmASOCIADO, Producto->width());
}
