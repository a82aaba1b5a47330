// The inquiry's tab "Proveedor": one column per supplier of the product with the terms of each.
#include "conPRODUCTO.h"

#include <QVBoxLayout>

#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Resultado.h"
#include "Sesion.h"
#include "conPRODUCTO_comun.h"

using namespace conPRODUCTO_comun;

// --- Suppliers -----------------------------------------------------------------------------------

QWidget* conPRODUCTO::Pestana_proveedor()
{
    // The page starts with only an empty layout. capaPROVEEDOR_ is kept because Grids_proveedor
    // later reaches the page through its parentWidget().
    auto* pagina = new QWidget;
    capaPROVEEDOR_ = new QVBoxLayout(pagina);
    // Its grid comes when it is first shown (Grids_proveedor).
    return pagina;
}

// Creates the grid on the first call only: the lookup by name finds it on later calls and returns.
// LeeProdProv fetches the grid by the same name, so this has to run before Lee_Tab3.
void conPRODUCTO::Grids_proveedor()
{
    if (grid(QStringLiteral("PRODPROV")))
        return;
    Grid* g = Grid_nuevo(QStringLiteral("PRODPROV"), capaPROVEEDOR_->parentWidget());
    capaPROVEEDOR_->addWidget(g);
    Configura_grid_proveedor();
    g->show();
}

void conPRODUCTO::Lee_Tab3()
{
    LeeProdProv();
}

// Fills the grid sideways: each supplier read becomes a column and its terms run down rows 1 to 9.
// The columns are cut back before the query, so suppliers of the previous product do not stay on
// screen even when the read fails.
void conPRODUCTO::LeeProdProv()
{
    Grid* g = grid(QStringLiteral("PRODPROV"));
    g->cortaColumnas(1);
    Resultado rs;
    // The supplier table is left joined, so a supplier without a master record still gets its
    // column, headed by its code.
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
            // Taken after the append, so c is the position of the column just added.
            const int c = g->columnas();
            // The stored width belongs to the column's position, not to the supplier in it; 9.5
            // applies when none is configured.
            g->ponAnchoColumna(c, Lee_config(NOMBRE + QStringLiteral("_PP"), QStringLiteral("Columna") + QString::number(c),
                                             QStringLiteral("9.5"))
                                      .toDouble());
            // A column mixes text, quantities and a date, so the format is set cell by cell
            // instead of once for the column.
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
            // Result column 1 went to the title, so row f shows result column f + 1: row 2 shows
            // column 3, the minimum purchase. Row 8 is the last purchase date in column 9, left
            // empty when null.
            for (int f = 1; f <= 9; ++f)
                g->ponTexto(c, f, f == 8 ? (rs.esNulo(9) ? QString() : Valor_campo(rs, 9)) : Texto_celda(rs, f + 1));
        }
    }
    Bloquea_grid(g, true, QString(), QString());
}
