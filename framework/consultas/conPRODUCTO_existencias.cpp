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
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Piezas_consulta.h"
#include "Precios_consulta.h"
#include "Resultado.h"
#include "Sesion.h"
#include "conPRODUCTO_comun.h"

using namespace conPRODUCTO_comun;

namespace {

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

void conPRODUCTO::Llena_combo()
{
    llenandoCombos_ = true;
    SUCURSAL->clear();
    BODEGA_PRECIO->clear();
    Resultado rs;
    if (Lee(rs, QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL Where CODIGO_EMPRESA = $1"
                               " Order By CODIGO_SUCURSAL"),
            {servicios().ID_EMPRESA()})) {
        SUCURSAL->addItems(Items(rs));
        SUCURSAL->setCurrentIndex(Indice_codigo(SUCURSAL, servicios().ID_SUCURSAL().trimmed()));
    }
    Resultado rb;
    if (Lee(rb, QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = $1"
                               " Order By CODIGO_BODEGA"),
            {servicios().ID_EMPRESA()})) {
        BODEGA_PRECIO->addItems(Items(rb));
        BODEGA_PRECIO->setCurrentIndex(BODEGA_PRECIO->count() > 0 ? 0 : -1);
    }
    llenandoCombos_ = false;
    Consulta_precios();
}

// --- Stock and prices -----------------------------------------------------------------------------

void conPRODUCTO::Lee_Tab0()
{
    Tab0_Existencia_global();
    Grid* bodegas = grid(QStringLiteral("BODEGA"));
    bodegas->ponFilas(0);
    grid(QStringLiteral("UBICACION"))->ponFilas(0);
    Resultado rs;
    if (Lee(rs,
            QStringLiteral("Select rtrim(P.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, P.DISPONIBLE_BP, P.RESERVA_BP,"
                           " P.TRANSITO_BP, P.DISPONIBLE_BP + P.RESERVA_BP + P.TRANSITO_BP, %1"
                           " From IN_BODEGA_PRODUCTO P Join IN_BODEGA B On B.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                           " And B.CODIGO_BODEGA = P.CODIGO_BODEGA"
                           " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2"
                           " And P.DISPONIBLE_BP + P.RESERVA_BP + P.TRANSITO_BP > 0 Order By P.CODIGO_BODEGA")
                .arg(costos_ ? QStringLiteral("(Select C.COSTO_BP From IN_BODEGA_PRODUCTO_COSTO C Where C.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                              " And C.CODIGO_BODEGA = P.CODIGO_BODEGA And C.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO)")
                             : QStringLiteral("Null")),
            {servicios().ID_EMPRESA(), producto()})) {
        Llena_existencias(bodegas, rs, 6, decCantidad_);
    }
    if (bodegas->filas() > 0) {
        bodegas->ponCeldaActiva(1, 1);
        Ubicaciones(1);
    }
    const bool porBodega = campo(QStringLiteral("TIPO_COSTO"))->text() == QLatin1String("Por bodega");
    bodegas->setColumnHidden(5, !(porBodega && costos_));
    lblBODEGA_PRECIO->setVisible(porBodega);
    BODEGA_PRECIO->setVisible(porBodega);
    Consulta_precios();
}

void conPRODUCTO::Tab0_Existencia_global()
{
    const char* nombres[] = {"DISPONIBLE_PRODUCTO", "RESERVA_PRODUCTO", "TRANSITO_PRODUCTO", "TOTAL", "TOT_RESERVA", "TOT_TRANSITO"};
    for (const char* n : nombres)
        campo(QString::fromLatin1(n))->clear();
    Resultado rs;
    if (!Lee(rs,
             QStringLiteral("Select DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO,"
                            " DISPONIBLE_PRODUCTO + RESERVA_PRODUCTO + TRANSITO_PRODUCTO"
                            " From IN_PRODUCTO_EXISTENCIA Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
             {servicios().ID_EMPRESA(), producto()})
        || rs.eof())
        return;
    for (int i = 0; i < 4; ++i)
        campo(QString::fromLatin1(nombres[i]))->setText(Formatea_cantidad(Texto_celda(rs, i + 1), decCantidad_));
    campo(QStringLiteral("TOT_RESERVA"))->setText(campo(QStringLiteral("RESERVA_PRODUCTO"))->text());
    campo(QStringLiteral("TOT_TRANSITO"))->setText(campo(QStringLiteral("TRANSITO_PRODUCTO"))->text());
}

void conPRODUCTO::Ubicaciones(int fila)
{
    Grid* bodegas = grid(QStringLiteral("BODEGA"));
    Grid* ubicaciones = grid(QStringLiteral("UBICACION"));
    const QString bodega = Codigo_celda(bodegas, 1, fila);
    ubicaciones->ponFilas(0);
    Resultado rs;
    if (!Lee(rs,
             QStringLiteral("Select rtrim(P.CODIGO_UBICA) || ': ' || U.DESCRIPCION_UBICA, P.DISPONIBLE_UP, P.RESERVA_UP,"
                            " P.TRANSITO_UP, P.DISPONIBLE_UP + P.RESERVA_UP + P.TRANSITO_UP"
                            " From IN_UBICACION_PRODUCTO P Join IN_UBICACION U On U.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                            " And U.CODIGO_BODEGA = P.CODIGO_BODEGA And U.CODIGO_UBICA = P.CODIGO_UBICA"
                            " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2 And P.CODIGO_BODEGA = $3"
                            " And P.DISPONIBLE_UP + P.RESERVA_UP + P.TRANSITO_UP > 0 Order By P.CODIGO_UBICA"),
             {servicios().ID_EMPRESA(), producto(), bodega}))
        return;
    Llena_existencias(ubicaciones, rs, 5, decCantidad_);
}

void conPRODUCTO::Consulta_precios()
{
    Grid* g = grid(QStringLiteral("PRECIO"));
    if (!g)
        return;
    g->ponFilas(0);
    g->cortaColumnas(2);
    const QString empresa = Texto_SQL(servicios().ID_EMPRESA());
    const QString sucursal = Texto_SQL(Codigo_item(SUCURSAL->currentText()));
    const QString codigo = Texto_SQL(producto());
    const QString bodega = BODEGA_PRECIO->isVisibleTo(this) ? Texto_SQL(Codigo_item(BODEGA_PRECIO->currentText()))
                                                            : QStringLiteral("Null");
    const QString argumentos = QStringLiteral("(%1, %2, %3, %4)").arg(empresa, sucursal, codigo, bodega);
    // Two statements in one round trip: their values go as literals.
    Sentencia_ligada lectura{QStringLiteral("Select columna From in_consulta_precios_columnas") + argumentos
                             + QStringLiteral("; Select unidad, nivel, columna, precio From in_consulta_precios") + argumentos};
    Resultado rs;
    if (lectura.lee(rs) != Lectura::Filas)
        return;
    QStringList columnas;
    for (; !rs.eof(); rs.siguiente())
        columnas << rs.texto(1);
    if (columnas.isEmpty())
        return;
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
    if (rs.siguienteConjunto())
        for (; !rs.eof(); rs.siguiente())
            precios.append({rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3), rs.texto(4)});
    const QList<FilaPrecio> filas = Pivota_precios(columnas, precios);
    ModeloGrid::Columna precio;
    precio.definicion.tipo = QStringLiteral("N");
    precio.definicion.largo = QStringLiteral("15");
    precio.definicion.decimales = QString::number(decPrecio_);
    precio.definicion.alineacion = QStringLiteral("1");
    precio.tipo = ModeloGrid::Numero;
    precio.decimales = decPrecio_;
    precio.bloqueada = true;
    for (const FilaPrecio& f : filas) {
        Nueva_fila(g, true);
        const int n = g->filas();
        g->ponTexto(1, n, f.unidad);
        g->ponTexto(2, n, f.nivel);
        for (int c = 0; c < f.precios.size(); ++c) {
            if (f.precios.at(c).isEmpty())
                continue;
            g->modelo()->ponAjuste(c + 3, n, precio);
            g->ponTexto(c + 3, n, f.precios.at(c));
        }
    }
}
