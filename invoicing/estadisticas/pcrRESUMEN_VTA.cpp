/*
 * Answers a sales summary question for one period and either a branch or the whole company, on
 * screen or on paper. The base form calls back into Controles and Grids to build the window, and
 * loading restores the stored choices before Refresh_data fills the branches, the currency suffix
 * and the empty grids. Both buttons pass through Calcula_valores and Procesa_datos, so the query
 * and the printed report work from the same seven values of Valores. The rows of the query carry a
 * section number that decides which grid receives them. The suffix is shared state: Refresh_data
 * sets it, and Define_grids derives captions and decimals from it.
 */
#include "pcrRESUMEN_VTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Caja_fecha.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Proceso_largo.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {

// Serves as the form's name and as the stem of the names under which the column widths are kept,
// so changing it loses the widths users have stored.
const QString NOMBRE = QStringLiteral("pcrRESUMEN_VTA");
// The blanks before the colon stand where the other entries have a code; trimmed, they give an
// empty code, which Valores binds as Null.
const QString SUCURSALES_TODAS = QStringLiteral("     : Todas las sucursales");

// Adds one column to the list that the next Configura_grid applies. No grid is named here, so the
// order of the calls is the order of the columns.
void Columna(const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo,
             const QString& decimales)
{
    Define_columna_grid(titulo, ancho, false, tipo, false, largo, decimales, false, true, QString(), QString(), false,
                        false, QColor(), false);
}

// The object name matters: grid() finds the three grids by it.
Grid* Nuevo_grid(const QString& nombre, QWidget* padre)
{
    auto* g = new Grid(padre);
    g->setObjectName(nombre);
    return g;
}

QGroupBox* Marco(const QString& nombre, const QString& titulo, Grid* grid, QWidget* padre)
{
    auto* marco = new QGroupBox(titulo, padre);
    marco->setObjectName(nombre);
    auto* capa = new QVBoxLayout(marco);
    capa->setContentsMargins(2, 2, 2, 2);
    grid->setParent(marco);
    capa->addWidget(grid);
    return marco;
}

} // namespace

// The callbacks capture this and fill members that have nullptr initialisers. Those initialisers
// run after the base constructor, so callbacks run inside it would have their pointers wiped.
pcrRESUMEN_VTA::pcrRESUMEN_VTA(QWidget* padre)
    : Forma_reporte(NOMBRE,
                    {.titulo = QStringLiteral("Consulta resumida de ventas"),
                     .fechas = {{.nombre = QStringLiteral("FEC_INI"), .etiqueta = QStringLiteral("Fecha inicial :"),
                                 .inicioMes = true},
                                {.nombre = QStringLiteral("FEC_FIN"), .etiqueta = QStringLiteral("Fecha final :"),
                                 .lado = true}},
                     .propios = [this](QGridLayout& capa, int& fila) { Controles(capa, fila); },
                     .inferior = [this](QGridLayout& capa, int& fila) { Grids(capa, fila); },
                     .consultar =
                         [this] {
                             // An empty count must be replaced before Procesa_datos reads the
                             // values, otherwise the routine would get 0.
                             Calcula_valores();
                             Procesa_datos(QStringLiteral("BUSCAR"));
                         },
                     .mascara = false},
                    padre)
{
}

// The row counter belongs to the caller. It advances on the second widget of a pair, which keeps a
// label and its box on one row and leaves the counter on the next free row.
void pcrRESUMEN_VTA::Controles(QGridLayout& capa, int& fila)
{
    capa.addWidget(new QLabel(QStringLiteral("Sucursal :"), this), fila, 0);
    CODIGO_TIENDA = new QComboBox(this);
    CODIGO_TIENDA->setObjectName(QStringLiteral("CODIGO_TIENDA"));
    CODIGO_TIENDA->setMinimumWidth(220);
    capa.addWidget(CODIGO_TIENDA, fila++, 1);

    capa.addWidget(new QLabel(QStringLiteral("# Registros :"), this), fila, 0);
    REGS = Caja_registros();
    REGS->setMaximumWidth(60);
    capa.addWidget(REGS, fila++, 1);

    capa.addWidget(Grupo_valores(), fila, 0);
    MOVS = new QCheckBox(QStringLiteral("Incluye no vendidos"), this);
    MOVS->setObjectName(QStringLiteral("MOVS"));
    MOVS->setChecked(true);
    capa.addWidget(MOVS, fila++, 1);
}

void pcrRESUMEN_VTA::Grids(QGridLayout& capa, int& fila)
{
    FAMILIA = Nuevo_grid(QStringLiteral("FAMILIA"), this);
    TOPN = Nuevo_grid(QStringLiteral("TOPN"), this);
    BOTTOM = Nuevo_grid(QStringLiteral("BOTTOM"), this);
    // The family's frame opens with blanks that leave room for the window's picture.
    QGroupBox* familia = Marco(QStringLiteral("frameFAMILIA"), QStringLiteral("          Ventas por familia"), FAMILIA, this);
    Imagen(QStringLiteral("Icono"), QStringLiteral("B_RESUMEN_VTA"), familia)->move(6, 0);
    capa.addWidget(familia, fila, 0, 1, 2);
    // The family grid takes about three fifths of the room below, the two product grids the rest.
    capa.setRowStretch(fila++, 3);
    auto* productos = new QHBoxLayout;
    productos->addWidget(Marco(QStringLiteral("frameTOP"), QStringLiteral("Más vendidos"), TOPN, this));
    productos->addWidget(Marco(QStringLiteral("frameBOTTOM"), QStringLiteral("Menos vendidos"), BOTTOM, this));
    capa.addLayout(productos, fila, 0, 1, 2);
    capa.setRowStretch(fila++, 2);
    // One handler serves both product grids: the captured grid tells them apart, and the signal's
    // column is dropped because the row alone identifies the product.
    for (Grid* g : {TOPN, BOTTOM})
        connect(g, &Grid::botonPresionado, this, [this, g](int, int fila) { Boton_producto(g, fila); });
}

// Order matters here: the value kind is restored before Refresh_data, which derives the currency
// suffix and the grid captions from it.
void pcrRESUMEN_VTA::Al_cargar()
{
    Forma_reporte::Al_cargar();
    REGS->setText(Lee_config(windowTitle(), QStringLiteral("REGS"), QStringLiteral("10")).toString());
    Valor_consulta(true);
    MOVS->setChecked(Lee_config(windowTitle(), QStringLiteral("Movs"), QStringLiteral("1")).toString().trimmed().toInt() != 0);
    Fechas_servidor();
    Refresh_data();
}

// The three width names must stay equal to those Define_grids passes to Configura_grid. The count
// and the box go under the window title, where Al_cargar reads them; this method stores neither
// branch nor period.
void pcrRESUMEN_VTA::Al_descargar()
{
    Forma_reporte::Al_descargar();
    Graba_anchos(FAMILIA, NOMBRE + QStringLiteral("_fam"), true);
    Graba_anchos(TOPN, NOMBRE + QStringLiteral("_top"), true);
    Graba_anchos(BOTTOM, NOMBRE + QStringLiteral("_bot"), true);
    Graba_config(windowTitle(), QStringLiteral("REGS"), REGS->text());
    Graba_config(windowTitle(), QStringLiteral("Movs"), MOVS->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The period stays as chosen: this runs before every query too.
void pcrRESUMEN_VTA::Refresh_data()
{
    // The branch list may not be built yet when a refresh arrives.
    if (!CODIGO_TIENDA)
        return;
    // The code is read before the list is cleared, because the position of a branch may differ
    // after reloading.
    const QString codigo = CODIGO_TIENDA->currentIndex() < 0 ? QString() : Codigo_combo(CODIGO_TIENDA).trimmed();
    CODIGO_TIENDA->clear();
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("SELECT CODIGO_SUCURSAL, NOMBRE_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = $1"
                                        " ORDER BY CODIGO_SUCURSAL"),
                         {servicios().ID_EMPRESA()}, &rs}.ejecuta()
        && rs.filas() > 0) {
        CODIGO_TIENDA->addItem(SUCURSALES_TODAS);
        CODIGO_TIENDA->addItems(Items_codigo(rs));
        // The branch chosen stays chosen when the company has it (its whole code); otherwise none.
        if (codigo.isEmpty())
            CODIGO_TIENDA->setCurrentIndex(0);
        else
            CODIGO_TIENDA->setCurrentIndex(Indice_codigo(CODIGO_TIENDA, codigo));
    }

    // Units carry no currency, so they leave the suffix empty. Letter C takes the symbol of
    // MONEDA_DOLAR, any other letter that of MONEDA_BASE.
    sufijo_.clear();
    const QString letra = Valor_consulta(false);
    if (letra != QLatin1String("U")) {
        Resultado simbolo;
        const bool leido = Sentencia_ligada{
            letra == QLatin1String("C")
                ? QStringLiteral("SELECT M.SIMBOLO FROM GN_MONEDA M, GN_PARAMETRO P WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
                                 " AND P.MONEDA_DOLAR = M.CODIGO_MONEDA AND P.CODIGO_EMPRESA = $1")
                : QStringLiteral("SELECT M.SIMBOLO FROM GN_MONEDA M, GN_PARAMETRO P WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
                                 " AND P.MONEDA_BASE = M.CODIGO_MONEDA AND P.CODIGO_EMPRESA = $1"),
            {servicios().ID_EMPRESA()}, &simbolo}.ejecuta();
        // A symbol stored as "Q " gives " (Q)". A blank or unread symbol still gives " ()", not an
        // empty text, because Define_grids takes an empty suffix to mean units.
        sufijo_ = QStringLiteral(" (") + (leido && simbolo.filas() > 0 ? simbolo.texto(1).trimmed() : QString())
                  + QLatin1Char(')');
    }
    // Comes last, since the captions and decimals depend on the suffix just set.
    Define_grids();
}

void pcrRESUMEN_VTA::Define_grids()
{
    const QString decimales = sufijo_.isEmpty() ? QStringLiteral("0") : QStringLiteral("2");
    const QString cifra = sufijo_.isEmpty() ? QStringLiteral("Unidades") : QStringLiteral("Monto vta.");

    Limpia_columnas_grid();
    Columna(QStringLiteral("Familia"), QStringLiteral("35.625"), QStringLiteral("L"), QStringLiteral("3D"), QString());
    for (const char* genero : {"Masculino", "Femenino", "Unisex", "N/Aplica"})
        Columna(QLatin1String(genero) + sufijo_, QStringLiteral("9.5"), QStringLiteral("N"), QStringLiteral("10"), decimales);
    Columna(QStringLiteral("Total") + sufijo_, QStringLiteral("10"), QStringLiteral("N"), QStringLiteral("10"), decimales);
    Configura_grid(FAMILIA, NOMBRE + QStringLiteral("_fam"), false, false, false, true, false, true, true, 0);
    FAMILIA->ponFilas(0);
    // Turns 21 points into pixels of the screen: at 96 dots per inch, 21 * 96 / 72 = 28.
    FAMILIA->horizontalHeader()->setFixedHeight(qRound(21 * FAMILIA->logicalDpiY() / 72.0));

    for (const auto& [grid, seccion] : {std::pair{TOPN, QStringLiteral("_top")}, std::pair{BOTTOM, QStringLiteral("_bot")}}) {
        Limpia_columnas_grid();
        Columna(QStringLiteral("Producto"), QStringLiteral("16"), QStringLiteral("L"), QStringLiteral("3D"), QString());
        Columna(cifra, QStringLiteral("10"), QStringLiteral("N"), QStringLiteral("10"), decimales);
        Columna(QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("B"), QString(), QString());
        Configura_grid(grid, NOMBRE + seccion, false, false, false, true, false, true, true, 0);
        grid->ponFilas(0);
    }
    // Leaves the shared column list empty, so the next window to define a grid does not inherit
    // these columns.
    Limpia_columnas_grid();
}

QList<QVariant> pcrRESUMEN_VTA::Valores()
{
    // No selection and the entry for the whole company both end as an empty code, bound as Null.
    // In the count below, "1,000" loses its comma and becomes 1000, and text that is no number
    // becomes 0.
    const QString sucursal = CODIGO_TIENDA->currentIndex() < 0 ? QString() : Codigo_combo(CODIGO_TIENDA).trimmed();
    return {servicios().ID_EMPRESA(), sucursal.isEmpty() ? QVariant() : QVariant(sucursal),
            fecha(QStringLiteral("FEC_INI"))->date(), fecha(QStringLiteral("FEC_FIN"))->date(),
            REGS->text().remove(QLatin1Char(',')).trimmed().toInt(), MOVS->isChecked() ? 1 : 0, Valor_consulta(false)};
}

void pcrRESUMEN_VTA::Calcula_valores()
{
    // An empty count is taken as 10, and shown.
    if (Valida_requerido(REGS))
        REGS->setText(QStringLiteral("10"));
}

void pcrRESUMEN_VTA::Imprime_miembro()
{
    Calcula_valores();
    Procesa_datos(QStringLiteral("LISTADO"));
}

void pcrRESUMEN_VTA::Procesa_datos(const QString& modalidad)
{
    // Taken before Refresh_data clears and refills the branch list, so the query runs on the
    // choices as they stood at the click.
    const QList<QVariant> valores = Valores();
    if (modalidad == QLatin1String("LISTADO")) {
        // The names pair with the values by position; reordering one list without the other would
        // send a value under the wrong name.
        Imprime_filas(Formulas_valores({QStringLiteral("EMPRESA"), QStringLiteral("SUCURSAL"), QStringLiteral("FINI"),
                                        QStringLiteral("FFIN"), QStringLiteral("REGISTROS"), QStringLiteral("SIN_VENTA"),
                                        QStringLiteral("VALOR")},
                                       valores),
                      QStringLiteral("FA_Resumen_venta"), QString(), QStringLiteral("Resumen de venta"));
        return;
    }
    if (modalidad != QLatin1String("BUSCAR"))
        return;
    // Also empties the grids, so a failed or cancelled read leaves them blank instead of showing
    // the previous figures.
    Refresh_data();
    Resultado rs;
    bool leidas = false;
    {
        // A long read the user may cancel.
        Proceso_largo proceso(QStringLiteral("Resumen de venta"));
        leidas = Sentencia_ligada{QStringLiteral("SELECT ORDEN, REGISTRO, VALOR1, VALOR2, VALOR3, VALOR4, VALOR5"
                                                 " FROM fa_resumen_venta($1, $2, $3, $4, $5, $6, $7) ORDER BY ORDEN, SECUENCIA"),
                                  valores, &rs}.ejecuta();
    }
    if (!leidas)
        return;
    for (; !rs.eof(); rs.siguiente()) {
        const QString orden = rs.texto(1).trimmed();
        if (orden == QLatin1String("1")) {
            Nueva_fila(FAMILIA, true);
            // Result columns 2 to 7 (the family and five figures) land in grid columns 1 to 6.
            for (int c = 1; c <= 6; ++c)
                FAMILIA->ponTexto(c, FAMILIA->filas(), rs.texto(c + 1));
        } else if (orden == QLatin1String("2") || orden == QLatin1String("3")) {
            Grid* g = orden == QLatin1String("2") ? TOPN : BOTTOM;
            Nueva_fila(g, true);
            g->ponTexto(1, g->filas(), rs.texto(2));
            // The products' single figure comes in VALOR5, the seventh result column; the four
            // before it are not shown.
            g->ponTexto(2, g->filas(), rs.texto(7));
        }
    }
}

void pcrRESUMEN_VTA::Boton_producto(Grid* grid, int fila)
{
    const QString codigo = Codigo_celda(grid, 1, fila).trimmed();
    // The caption text is refused as well, in case the cell read is the heading and not a product.
    if (codigo.isEmpty() || codigo == QLatin1String("Producto")) {
        Mensaje_aviso(QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar"));
        return;
    }
    // The code waits on the stack for the inquiry window to take it when it is created. If no
    // window comes, it is removed again, or the next window to read the stack would receive it.
    Apila_valor(codigo);
    if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conPRODUCTO")))
        servicios().Muestra_forma(forma);
    else
        Saca_valor();   // no inquiry took the code
}

Grid* pcrRESUMEN_VTA::grid(const QString& nombre) const
{
    return findChild<Grid*>(nombre);
}
