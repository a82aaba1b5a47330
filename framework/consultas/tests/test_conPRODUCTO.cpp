// The product inquiry, the movement inquiry and the list of a document's movements on a real server:
// the pending layouts and their quantities, the authorised movements of a range, the prices laid out,
// the reaction to a change of company, the picture's scroll bars, the keys, and the list's decision
// on 0, 1 and several movements.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Configuracion_usuario.h"
#include "Formas_consultas.h"
#include "Derechos_prueba.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_SQL.h"
#include "Medidas.h"
#include "Piezas_consulta.h"
#include "Pila_valores.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "conIN_MOVIMIENTO.h"
#include "conPRODUCTO.h"
#include "frmMenu.h"
#include "lisMOVXREFERENCIA.h"

namespace prueba_conPRODUCTO {

namespace {

// A bare statement's movement headers (e) with their lines (d), warehouses (b) and kinds (t).
const QString LINEAS_CON_NOMBRES = QStringLiteral(
    "IN_MOVIMIENTO_ENC e JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
    " AND d.CODIGO_BODEGA = e.CODIGO_BODEGA AND d.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO"
    " AND d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO"
    " JOIN IN_BODEGA b ON b.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND b.CODIGO_BODEGA = e.CODIGO_BODEGA"
    " JOIN IN_TIPO_MOVIMIENTO t ON t.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND t.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO");

// Company E1 with branch S1, warehouses B1 and B2, product P1 (no decimals; units UNI and CAJ of
// 12) with stock in both warehouses, a price list in GTQ; the rows set directly (no triggers), the
// test login with every right.
class ConsultaProducto : public PruebaBD {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E1");
        ventana.sucursal = QStringLiteral("S1");
        formaPrincipal() = &ventana;
        Datos(QStringLiteral(
            "TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
            "SET session_replication_role = replica;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1'), ('E2', 'Dos', '2');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL)"
            " VALUES ('E1', 'S1', 'Central', 'Cen'), ('E1', 'S2', 'Norte', 'Nor');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
            " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1);"
            "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E1', 'GTQ', 'GTQ');"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
            " VALUES ('E1', 'PUB', 'Público', 10);"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
            " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('E1', 'S', 'N', 'UNI', 'N', 'N', 'N', 'I');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD,"
            " DECIMAL_EN_PRECIO) VALUES ('E1', 'ENT', 'Enteros', 0, 2);"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO,"
            " COSTO_ACTIVO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,"
            " CODIGO_MARCA, ESTADO_PRODUCTO)"
            " VALUES ('E1', 'P1', 'Tornillo', 'P', 2, 2, 'E', 'ENT', 'SIN', 'FAM', 'SUB', 'MAR', 'A'),"
            "        ('E1', 'P10', 'Tuerca', 'P', 2, 2, 'E', 'ENT', 'SIN', 'FAM', 'SUB', 'MAR', 'A');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " VALUES ('E1', 'P1', 'UNI', 'Unidad', 1, 'A'), ('E1', 'P1', 'CAJ', 'Caja', 12, 'A');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA)"
            " VALUES ('E1', 'B1', 'Central'), ('E1', 'B2', 'Norte');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
            " VALUES ('E1', 'B1', 'U1', 'Estante'), ('E1', 'B1', 'U2', 'Piso'), ('E1', 'B2', 'U1', 'Patio');"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP,"
            " TRANSITO_BP) VALUES ('E1', 'B1', 'P1', 30, 0, 0), ('E1', 'B2', 'P1', 5, 2, 0);"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)"
            " VALUES ('E1', 'B1', 'U1', 'P1', 30), ('E1', 'B1', 'U2', 'P1', 0), ('E1', 'B2', 'U1', 'P1', 5);"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
            " DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA)"
            " VALUES ('E1', 'ENT', 'Compra local', 'Compra', 'E', 0), ('E1', 'SAL', 'Consumo', 'Consumo', 'S', 0);"
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO,"
            " VALOR_O_MARGEN) VALUES ('E1', 'L1', 'General', '2024-01-01', 'S', 'V');"
            "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('E1', 'L1', 'S1');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
            " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E1', 'L1', 'GTQ', 'P1', 'UNI', 'PUB', 10),"
            " ('E1', 'L1', 'GTQ', 'P1', 'CAJ', 'PUB', 110);"
            "SET session_replication_role = origin;"));
        Con_todos_los_derechos();
    }
    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaBD::TearDown();
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static void Directo(const QString& sql)
    {
        Datos(QStringLiteral("SET session_replication_role = replica;") + sql + QStringLiteral(";SET session_replication_role = origin;"));
    }
    // A movement and its one line of P1, entry or exit, in state P or A, at the given time (on the
    // line too, as the lines' trigger writes it).
    static void Movimiento(const QString& tipo, int numero, const QString& estado, const QString& fecha, double cantidad)
    {
        const bool entrada = tipo == QLatin1String("ENT");
        Directo(QStringLiteral("INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                               " NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E1', 'B1', '%1', %2, '%3', '%4');"
                               "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
                               " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, FECHA_MOVIMIENTO)"
                               " VALUES ('E1', 'B1', '%1', %2, 'U1', 'P1', 'UNI', %5, %6, %5, %6, '%3')")
                   .arg(tipo)
                   .arg(numero)
                   .arg(fecha, estado)
                   .arg(entrada ? cantidad : 0)
                   .arg(entrada ? 0 : cantidad));
    }
    static conPRODUCTO* Abre(const QString& producto)
    {
        Apila_valor(producto);
        auto* f = new conPRODUCTO;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // A column of a grid, its cells as numbers when they are.
    static QStringList Columna(Grid* g, int col)
    {
        QStringList c;
        for (int f = 1; f <= g->filas(); ++f)
            c << g->texto(col, f);
        return c;
    }
    static QList<double> Numeros(Grid* g, int col)
    {
        QList<double> c;
        for (int f = 1; f <= g->filas(); ++f)
            c << g->texto(col, f).remove(QLatin1Char(',')).toDouble();
        return c;
    }
};

} // namespace

// Opened with a code: the header and the stock tab are read before the window shows; warehouses
// with stock only (B1 then B2), the first one's locations with a positive sum, the prices pivoted.
TEST_F(ConsultaProducto, AbreConCodigoYLeeExistenciasYPrecios)
{
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    EXPECT_EQ(guion().textos(), QStringList());   // no message: the costs come through their views
    EXPECT_EQ(f->campo(QStringLiteral("DESCRIPCION_PRODUCTO"))->text(), QStringLiteral("Tornillo"));
    EXPECT_EQ(f->campo(QStringLiteral("ESTADO_PRODUCTO"))->text(), QStringLiteral("Activo"));
    EXPECT_EQ(f->campo(QStringLiteral("TIPO_COSTO"))->text(), QStringLiteral("Promedio"));
    EXPECT_EQ(Columna(f->grid(QStringLiteral("BODEGA")), 1), (QStringList{"B1: Central", "B2: Norte"}));
    EXPECT_EQ(Columna(f->grid(QStringLiteral("UBICACION")), 1), QStringList{"U1: Estante"});
    Grid* precios = f->grid(QStringLiteral("PRECIO"));
    ASSERT_EQ(precios->columnas(), 3);
    EXPECT_EQ(precios->modelo()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("GTQ: Quetzal"));
    EXPECT_EQ(Columna(precios, 1), (QStringList{"UNI", "CAJ"}));
    EXPECT_EQ(Numeros(precios, 3), (QList<double>{10, 110}));
    // Another warehouse's row shows its locations.
    bool cancelar = false;
    emit f->grid(QStringLiteral("BODEGA"))->dejaCelda(1, 1, 1, 2, &cancelar);
    EXPECT_EQ(Columna(f->grid(QStringLiteral("UBICACION")), 1), QStringList{"U1: Patio"});
    EXPECT_FALSE(f->pestanaLeida(1));
}

// Each tab's reads go in one round trip: a product read again takes its header and its stock tab,
// the tab "Movimiento" then its pending and authorised movements (the global stock, read with the
// stock tab, is not read again).
TEST_F(ConsultaProducto, CadaPestanaEnUnViaje)
{
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    quint64 antes = Envios_hechos();
    f->LeeDatos();
    EXPECT_EQ(Envios_hechos() - antes, 2u);
    EXPECT_EQ(Columna(f->grid(QStringLiteral("UBICACION")), 1), QStringList{"U1: Estante"});
    EXPECT_EQ(f->grid(QStringLiteral("PRECIO"))->filas(), 2);
    antes = Envios_hechos();
    f->pestanasProducto()->setCurrentIndex(1);
    EXPECT_EQ(Envios_hechos() - antes, 1u);
    EXPECT_FALSE(f->campo(QStringLiteral("TOT_RESERVA"))->text().isEmpty());
}

// The opening on a product: the right COS with the branches, warehouses and range, then the header,
// then the stock tab, one round trip each; the costs shown as the right read with them says.
TEST_F(ConsultaProducto, AperturaEnTresViajes)
{
    const quint64 antes = Envios_hechos();
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    EXPECT_EQ(Envios_hechos() - antes, 3u);
    EXPECT_EQ(f->campo(QStringLiteral("COSTO_PROMEDIO"))->text().toDouble(), 2.0);
    EXPECT_FALSE(f->grid(QStringLiteral("MOV_AUT"))->isColumnHidden(9));   // the cost column
    EXPECT_EQ(f->grid(QStringLiteral("BODEGA"))->filas(), 2);
}

// Without the right COS the costs are never read: the header shows the mask only, the cost columns
// are hidden and empty.
TEST_F(ConsultaProducto, SinDerechoDeCostos)
{
    Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0; UPDATE IN_PRODUCTO SET TIPO_COSTO = 'B';"
                         " UPDATE IN_BODEGA_PRODUCTO SET COSTO_BP = 7"));
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    EXPECT_EQ(f->campo(QStringLiteral("COSTO_PROMEDIO"))->text(), QStringLiteral("~~~~~~~~~~"));
    EXPECT_EQ(f->campo(QStringLiteral("COSTO_ACTIVO"))->text(), QStringLiteral("~~~~~~~~~~"));
    Grid* bodegas = f->grid(QStringLiteral("BODEGA"));
    EXPECT_TRUE(bodegas->isColumnHidden(5));
    EXPECT_EQ(Columna(bodegas, 6), (QStringList{QString(), QString()}));
    EXPECT_TRUE(f->bodegaPrecio()->isVisibleTo(f.get()));
    EXPECT_TRUE(f->grid(QStringLiteral("MOV_AUT"))->isColumnHidden(9));
}

// The reference and supplier tabs, filled (their grids shown) when first shown: a unit default for
// no use reads "* Ninguna *"; an associated product's quantity takes its own decimals and a unit it
// lacks leaves the cell empty; one column per supplier, cut back for a product with fewer.
TEST_F(ConsultaProducto, ReferenciaYProveedores)
{
    Directo(QStringLiteral(
        "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD)"
        " VALUES ('E1', 'TRE', 'Tres', 3);"
        "UPDATE IN_PRODUCTO SET CODIGO_TIPO_PROD = 'TRE' WHERE CODIGO_PRODUCTO = 'P10';"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
        " VALUES ('E1', 'P10', 'UNI', 'Unidad', 1, 'A');"
        "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E1', 'P1', 'UNI', 'INVT');"
        "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA)"
        " VALUES ('E1', 'P1', 'P10', 'CAJ', 1.5);"
        "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, DESCRIPCION_CORTA_PROVEEDOR,"
        " CODIGO_CONDICION, CODIGO_MONEDA) VALUES ('E1', 5, 'Distribuidora', 'Distri', 'CON', 'GTQ');"
        "INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, TPO_TIEMPO_ENTREGA,"
        " TIEMPO_ENTREGA, RELACION_VIGENTE) VALUES ('E1', 'P1', 5, 'M', 2, 0), ('E1', 'P1', 9, 'A', 1, 1),"
        " ('E1', 'P10', 5, 'D', 3, 1)"));
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    f->pestanasProducto()->setCurrentIndex(2);
    Grid* um = f->grid(QStringLiteral("UM"));
    ASSERT_NE(um, nullptr);
    EXPECT_TRUE(um->isVisibleTo(f.get()));
    EXPECT_EQ(Columna(um, 1), (QStringList{"UNI", "CAJ"}));
    EXPECT_EQ(Columna(um, 6), (QStringList{"Todas las transacciones de inventario", "* Ninguna *"}));
    Grid* aso = f->grid(QStringLiteral("ASOCIADO"));
    ASSERT_EQ(aso->filas(), 1);
    EXPECT_EQ(aso->texto(3, 1), QString());
    EXPECT_EQ(aso->modelo()->ajuste(4, 1).decimales, 3);
    f->pestanasProducto()->setCurrentIndex(3);
    Grid* pp = f->grid(QStringLiteral("PRODPROV"));
    ASSERT_NE(pp, nullptr);
    EXPECT_TRUE(pp->isVisibleTo(f.get()));
    ASSERT_EQ(pp->columnas(), 3);
    EXPECT_EQ(pp->modelo()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("5"));
    EXPECT_EQ(pp->texto(2, 1), QStringLiteral("Distri"));
    EXPECT_EQ(pp->texto(3, 1), QString());   // a supplier without its row
    EXPECT_EQ(pp->texto(2, 6), QStringLiteral("Meses"));
    EXPECT_EQ(pp->texto(3, 6), QStringLiteral("Años"));
    EXPECT_EQ(pp->texto(2, 9), QStringLiteral("No vigente"));
    f->busqueda()->setText(QStringLiteral("P10"));
    f->Busca();
    EXPECT_EQ(pp->columnas(), 2);
    EXPECT_EQ(pp->texto(2, 6), QStringLiteral("Días"));
}

// The pending layouts: an income of 10 + 2 in a unit of factor 12 is 12 UM and 144 ST; an arriving
// transfer received in part lists the rest, one received whole lists 0; a pending movement's button
// opens its inquiry; authorised movements of one day take it up to 23:59:59 and never a pending one.
TEST_F(ConsultaProducto, PendientesYAutorizados)
{
    Directo(QStringLiteral(
        "INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,"
        " FECHA_INGRESO, ESTADO_INGRESO) VALUES ('E1', 'S1', 'COM', 7, 1, '2026-03-01', 'P');"
        "INSERT INTO IN_INGRESO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO,"
        " CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM, CANTIDAD_BONIFICADA_UM,"
        " COSTO_UNITARIO_COMPRA) VALUES ('E1', 'S1', 'COM', 7, 'B1', 'U1', 'P1', 'CAJ', 10, 2, 5);"
        "INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO, FECHA_TRASLADO,"
        " ESTADO_TRASLADO) VALUES ('E1', 'B1', 1, 'B2', '2026-03-02', 'S'), ('E1', 'B1', 2, 'B2', '2026-03-02', 'S'),"
        " ('E1', 'B1', 3, 'B2', '2026-03-02', 'P');"
        "INSERT INTO IN_TRASLADO_BODEGA_DET (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, CODIGO_UBICA, CODIGO_PRODUCTO,"
        " CODIGO_UM, CANTIDAD_TRASLADO_UM, CANTIDAD_RECIBIDA_UM, UBICA_DESTINO)"
        " VALUES ('E1', 'B1', 1, 'U1', 'P1', 'CAJ', 10, 4, 'U1'), ('E1', 'B1', 2, 'U1', 'P1', 'UNI', 5, 5, 'U1'),"
        " ('E1', 'B1', 3, 'U1', 'P1', 'UNI', 3, 0, 'U1')"));
    Movimiento(QStringLiteral("ENT"), 1, QStringLiteral("A"), QStringLiteral("2026-03-10 00:00:00"), 1);
    Movimiento(QStringLiteral("SAL"), 2, QStringLiteral("A"), QStringLiteral("2026-03-10 23:59:59"), 2);
    Movimiento(QStringLiteral("ENT"), 3, QStringLiteral("A"), QStringLiteral("2026-03-11 00:00:00"), 3);
    Movimiento(QStringLiteral("ENT"), 4, QStringLiteral("A"), QStringLiteral("2026-03-09 23:59:59"), 4);
    Movimiento(QStringLiteral("SAL"), 5, QStringLiteral("P"), QStringLiteral("2026-03-10 12:00:00"), 5);

    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    f->fechaInicial()->setDate(QDate(2026, 3, 10));
    f->fechaFinal()->setDate(QDate(2026, 3, 10));
    f->pestanasProducto()->setCurrentIndex(1);
    Grid* pend = f->grid(QStringLiteral("MOV_PEND"));
    EXPECT_EQ(Columna(pend, 5), QStringList{"5"});   // the pending movement
    Grid* aut = f->grid(QStringLiteral("MOV_AUT"));
    EXPECT_EQ(Columna(aut, 5), (QStringList{"1", "2"}));
    EXPECT_FALSE(f->buscarMovimientos()->isEnabled());
    f->fechaInicial()->setDate(QDate(2026, 3, 9));
    EXPECT_TRUE(f->buscarMovimientos()->isEnabled());

    // The pending movement's button opens the movement inquiry the program's factory makes, on it.
    {
        frmMenu programa(TablaHerramientas{}, OpcionesMenu{});
        Registra_consultas(programa);
        programa.show();
        ventana.programa = &programa;
        const auto fin = qScopeGuard([this] { ventana.programa = nullptr; });
        emit pend->botonPresionado(1, 1);
        QApplication::processEvents();
        auto* m = qobject_cast<conIN_MOVIMIENTO*>(programa.Forma_cargada(QStringLiteral("conIN_MOVIMIENTO")));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->caja(QStringLiteral("CODIGO_BODEGA"))->text(), QStringLiteral("B1: Central"));
        EXPECT_EQ(m->caja(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"))->text(), QStringLiteral("SAL: Consumo"));
        EXPECT_EQ(m->caja(QStringLiteral("NUMERO_MOVIMIENTO"))->text().remove(QLatin1Char(',')).trimmed(), QStringLiteral("5"));
        EXPECT_EQ(m->caja(QStringLiteral("ESTADO_MOVIMIENTO"))->text(), QStringLiteral("Pendiente"));
        EXPECT_EQ(Valores_en_pila(), 0);
    }

    const struct {
        conPRODUCTO::Pendiente tipo;
        int colUM, colST;
        QList<double> um, st;
    } casos[] = {
        {conPRODUCTO::Ingresos, 8, 10, {12}, {144}},
        {conPRODUCTO::Entradas, 6, 7, {6, 0}, {72, 0}},
        {conPRODUCTO::Salidas, 6, 7, {3}, {3}},
    };
    for (const auto& c : casos) {
        f->movs()->setCurrentIndex(int(c.tipo));
        EXPECT_EQ(Numeros(pend, c.colUM), c.um) << int(c.tipo);
        EXPECT_EQ(Numeros(pend, c.colST), c.st) << int(c.tipo);
    }
}

// The authorised movements of a range are the product's lines whose header is authorised and dated
// in the range, the same rows the headers of the range give (read here from the headers, as a
// bare statement would): lines of several locations and units in one movement, other products'
// lines, pending movements, both warehouses and kinds, the range's first and last second and the
// seconds just outside it.
TEST_F(ConsultaProducto, AutorizadosSonLosDeLosEncabezadosDelRango)
{
    Directo(QStringLiteral(
        "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
        " FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO)"
        " SELECT 'E1', CASE WHEN n % 2 = 0 THEN 'B1' ELSE 'B2' END, CASE WHEN n % 3 = 0 THEN 'SAL' ELSE 'ENT' END, 100 + n,"
        "        timestamp '2026-02-27 23:59:59' + (n - 1) * interval '9 hours 1 second',"
        "        CASE WHEN n % 7 = 0 THEN 'P' ELSE 'A' END"
        " FROM generate_series(1, 300) n;"
        "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
        " FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E1', 'B1', 'ENT', 900, '2026-03-01 00:00:00', 'A'),"
        " ('E1', 'B1', 'ENT', 901, '2026-03-31 23:59:59', 'A'), ('E1', 'B1', 'ENT', 902, '2026-04-01 00:00:00', 'A'),"
        " ('E1', 'B1', 'ENT', 903, '2026-02-28 23:59:59', 'A');"
        "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
        " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, FECHA_MOVIMIENTO)"
        " SELECT e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO, l.u, l.p, l.m,"
        "        x.ent, x.sal, x.ent * l.f, x.sal * l.f, e.FECHA_MOVIMIENTO"
        " FROM IN_MOVIMIENTO_ENC e"
        " CROSS JOIN (VALUES ('U1', 'P1', 'UNI', 1), ('U1', 'P1', 'CAJ', 12), ('U2', 'P1', 'UNI', 1), ('U1', 'P10', 'UNI', 1))"
        "      l(u, p, m, f)"
        " CROSS JOIN LATERAL (SELECT CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN 1 + e.NUMERO_MOVIMIENTO % 5 ELSE 0 END AS ent,"
        "                            CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'SAL' THEN 1 + e.NUMERO_MOVIMIENTO % 4 ELSE 0 END AS sal) x"
        " WHERE e.CODIGO_EMPRESA = 'E1' AND (l.p = 'P10' OR l.u = 'U1' OR e.NUMERO_MOVIMIENTO % 4 = 0)"
        "   AND e.CODIGO_BODEGA IN (SELECT u.CODIGO_BODEGA FROM IN_UBICACION u WHERE u.CODIGO_EMPRESA = 'E1'"
        "                            AND u.CODIGO_UBICA = l.u);"
        "ANALYZE IN_MOVIMIENTO_ENC, IN_MOVIMIENTO_DET"));
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    f->pestanasProducto()->setCurrentIndex(1);
    Grid* aut = f->grid(QStringLiteral("MOV_AUT"));
    const struct {
        QDate desde, hasta;
        int minimo;   // the rows the range holds at least
    } rangos[] = {{QDate(2026, 3, 1), QDate(2026, 3, 31), 100}, {QDate(2026, 3, 10), QDate(2026, 3, 10), 2},
                  {QDate(2026, 2, 1), QDate(2026, 4, 30), 300}, {QDate(2026, 6, 1), QDate(2026, 6, 30), 0}};
    for (const auto& r : rangos) {
        f->fechaInicial()->setDate(r.desde);
        f->fechaFinal()->setDate(r.hasta);
        f->Movimientos_autorizados();
        QStringList forma;
        for (int fila = 1; fila <= aut->filas(); ++fila) {
            QStringList celdas;
            for (int c : {2, 4, 5, 6, 7})
                celdas << aut->texto(c, fila).remove(QLatin1Char(',')).trimmed();
            for (int c : {8, 9})
                celdas << QString::number(aut->texto(c, fila).remove(QLatin1Char(',')).toDouble());
            forma << celdas.join(QLatin1Char('|'));
        }
        const QString esperadas = BaseDatosPrueba::instancia().valorSuperusuario(
            QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(e.CODIGO_BODEGA) || ': ' || b.DESCRIPCION_BODEGA,"
                           " rtrim(e.CODIGO_TIPO_MOVIMIENTO) || ': ' || t.DESCRIPCION_CORTA_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO,"
                           " rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_UM), trim_scale(d.ENTRADA_UM), trim_scale(d.SALIDA_UM)), ';'"
                           " ORDER BY e.FECHA_MOVIMIENTO, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO,"
                           " d.CODIGO_UBICA, d.CODIGO_UM)"
                           " FROM ")
            + LINEAS_CON_NOMBRES
            + QStringLiteral(" WHERE e.CODIGO_EMPRESA = 'E1' AND e.ESTADO_MOVIMIENTO = 'A' AND d.CODIGO_PRODUCTO = 'P1'"
                             " AND e.FECHA_MOVIMIENTO >= '%1' AND e.FECHA_MOVIMIENTO < date '%2' + 1")
                  .arg(r.desde.toString(Qt::ISODate), r.hasta.toString(Qt::ISODate)));
        EXPECT_EQ(forma.join(QLatin1Char(';')), esperadas) << r.desde.toString(Qt::ISODate).toStdString();
        EXPECT_GE(forma.size(), r.minimo) << r.desde.toString(Qt::ISODate).toStdString();
    }
}

// The stock tab's warehouses and first locations and the pending movements are the rows bare
// statements give (texts in other scripts among them, as the server wrote them): warehouses with
// stock in code order, the first one's locations with stock, the pending lines of the product in
// the grid's order, other products' lines and authorised movements left out.
TEST_F(ConsultaProducto, ExistenciasYPendientesSonLosDeLasSentenciasDirectas)
{
    Directo(QStringLiteral(
        "UPDATE IN_BODEGA SET DESCRIPCION_BODEGA = 'Almacén Ñuñoa ' || chr(8364) WHERE CODIGO_BODEGA = 'B2';"
        "UPDATE IN_UBICACION SET DESCRIPCION_UBICA = 'Estante número 1 — alto' WHERE CODIGO_UBICA = 'U1';"
        "UPDATE IN_TIPO_MOVIMIENTO SET DESCRIPCION_CORTA_TIPO_MOVIMIENTO = 'Salida ¿a?' WHERE CODIGO_TIPO_MOVIMIENTO = 'SAL';"
        "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
        " FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO)"
        " SELECT 'E1', CASE WHEN n % 2 = 0 THEN 'B1' ELSE 'B2' END, CASE WHEN n % 3 = 0 THEN 'SAL' ELSE 'ENT' END, n,"
        "        timestamp '2026-03-01 08:00:00' + (n % 11) * interval '7 hours', CASE WHEN n % 4 = 0 THEN 'A' ELSE 'P' END"
        " FROM generate_series(1, 60) n;"
        "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
        " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, FECHA_MOVIMIENTO)"
        " SELECT e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO, 'U1', l.p, 'UNI',"
        "        CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN e.NUMERO_MOVIMIENTO ELSE 0 END,"
        "        CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'SAL' THEN e.NUMERO_MOVIMIENTO + 0.5 ELSE 0 END,"
        "        CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN e.NUMERO_MOVIMIENTO ELSE 0 END,"
        "        CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'SAL' THEN e.NUMERO_MOVIMIENTO + 0.5 ELSE 0 END, e.FECHA_MOVIMIENTO"
        " FROM IN_MOVIMIENTO_ENC e CROSS JOIN (VALUES ('P1'), ('P10')) l(p)"
        " WHERE e.CODIGO_EMPRESA = 'E1' AND (l.p = 'P1' OR e.NUMERO_MOVIMIENTO % 5 = 0)"));
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    const auto filas = [](Grid* g, std::initializer_list<int> textos, std::initializer_list<int> numeros) {
        QStringList todas;
        for (int fila = 1; fila <= g->filas(); ++fila) {
            QStringList celdas;
            for (int c : textos)
                celdas << g->texto(c, fila).trimmed();
            for (int c : numeros)
                celdas << QString::number(g->texto(c, fila).remove(QLatin1Char(',')).toDouble());
            todas << celdas.join(QLatin1Char('|'));
        }
        return todas.join(QLatin1Char(';'));
    };
    const auto directas = [](const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); };
    EXPECT_EQ(filas(f->grid(QStringLiteral("BODEGA")), {1}, {2, 3, 4, 5}),
              directas(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', rtrim(p.CODIGO_BODEGA) || ': ' || b.DESCRIPCION_BODEGA,"
                  " trim_scale(p.DISPONIBLE_BP), trim_scale(p.RESERVA_BP), trim_scale(p.TRANSITO_BP),"
                  " trim_scale(p.DISPONIBLE_BP + p.RESERVA_BP + p.TRANSITO_BP)), ';' ORDER BY p.CODIGO_BODEGA)"
                  " FROM IN_BODEGA_PRODUCTO p JOIN IN_BODEGA b ON b.CODIGO_EMPRESA = p.CODIGO_EMPRESA"
                  " AND b.CODIGO_BODEGA = p.CODIGO_BODEGA WHERE p.CODIGO_EMPRESA = 'E1' AND p.CODIGO_PRODUCTO = 'P1'"
                  " AND p.DISPONIBLE_BP + p.RESERVA_BP + p.TRANSITO_BP > 0")));
    EXPECT_EQ(filas(f->grid(QStringLiteral("UBICACION")), {1}, {2, 3, 4, 5}),
              directas(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', rtrim(p.CODIGO_UBICA) || ': ' || u.DESCRIPCION_UBICA,"
                  " trim_scale(p.DISPONIBLE_UP), trim_scale(p.RESERVA_UP), trim_scale(p.TRANSITO_UP),"
                  " trim_scale(p.DISPONIBLE_UP + p.RESERVA_UP + p.TRANSITO_UP)), ';' ORDER BY p.CODIGO_UBICA)"
                  " FROM IN_UBICACION_PRODUCTO p JOIN IN_UBICACION u ON u.CODIGO_EMPRESA = p.CODIGO_EMPRESA"
                  " AND u.CODIGO_BODEGA = p.CODIGO_BODEGA AND u.CODIGO_UBICA = p.CODIGO_UBICA"
                  " WHERE p.CODIGO_EMPRESA = 'E1' AND p.CODIGO_PRODUCTO = 'P1' AND p.CODIGO_BODEGA = 'B1'"
                  " AND p.DISPONIBLE_UP + p.RESERVA_UP + p.TRANSITO_UP > 0")));
    f->pestanasProducto()->setCurrentIndex(1);
    Grid* pend = f->grid(QStringLiteral("MOV_PEND"));
    const QString pendientes = filas(pend, {2, 4, 5, 6, 7}, {8, 9, 11, 12});
    EXPECT_EQ(pendientes,
              directas(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', x.BODEGA, x.TIPO, x.NUMERO_MOVIMIENTO, x.u, x.m, x.eu, x.su, x.es, x.ss), ';'"
                  " ORDER BY x.BODEGA, x.FECHA_MOVIMIENTO, x.TIPO, x.NUMERO_MOVIMIENTO) FROM (SELECT"
                  " rtrim(e.CODIGO_BODEGA) || ': ' || b.DESCRIPCION_BODEGA AS BODEGA, e.FECHA_MOVIMIENTO,"
                  " rtrim(e.CODIGO_TIPO_MOVIMIENTO) || ': ' || t.DESCRIPCION_CORTA_TIPO_MOVIMIENTO AS TIPO, e.NUMERO_MOVIMIENTO,"
                  " rtrim(d.CODIGO_UBICA) AS u, rtrim(d.CODIGO_UM) AS m, trim_scale(d.ENTRADA_UM) AS eu,"
                  " trim_scale(d.SALIDA_UM) AS su, trim_scale(d.ENTRADA_ST) AS es, trim_scale(d.SALIDA_ST) AS ss"
                  " FROM ")
                  + LINEAS_CON_NOMBRES
                  + QStringLiteral(" WHERE e.CODIGO_EMPRESA = 'E1' AND e.ESTADO_MOVIMIENTO = 'P' AND d.CODIGO_PRODUCTO = 'P1') x")));
    // The rows cover both warehouses and kinds, the texts in other scripts among them.
    EXPECT_EQ(pend->filas(), 45);
    EXPECT_TRUE(pendientes.contains(QStringLiteral("B2: Almacén Ñuñoa €|SAL: Salida ¿a?")));
    EXPECT_TRUE(pendientes.contains(QStringLiteral("B1: Central|ENT: Compra")));
    EXPECT_TRUE(filas(f->grid(QStringLiteral("UBICACION")), {1}, {}).contains(QStringLiteral("U1: Estante número 1 — alto")));
}

// Refresh_data: a window that never read a product refills on any change; one that read a product
// stays on a change of branch and is emptied on a change of company.
TEST_F(ConsultaProducto, CambioDeEmpresa)
{
    std::unique_ptr<conPRODUCTO> vacia(Abre(QString()));
    EXPECT_EQ(vacia->empresaDatos(), QString());
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    EXPECT_EQ(f->empresaDatos(), QStringLiteral("E1"));

    ventana.sucursal = QStringLiteral("S2");
    vacia->Refresh_data();
    f->Refresh_data();
    EXPECT_EQ(vacia->empresaDatos(), QStringLiteral("E1"));
    EXPECT_EQ(vacia->sucursal()->currentText(), QStringLiteral("S2: Norte"));
    EXPECT_EQ(f->producto(), QStringLiteral("P1"));
    EXPECT_EQ(f->grid(QStringLiteral("BODEGA"))->filas(), 2);

    ventana.empresa = QStringLiteral("E2");
    f->Refresh_data();
    EXPECT_EQ(f->producto(), QString());
    EXPECT_EQ(f->campo(QStringLiteral("DESCRIPCION_PRODUCTO"))->text(), QString());
    EXPECT_EQ(f->grid(QStringLiteral("BODEGA"))->filas(), 0);
    EXPECT_EQ(f->sucursal()->count(), 0);
    EXPECT_EQ(f->empresaDatos(), QStringLiteral("E2"));
}

// Keys: Enter searches what the box holds (a code matched whole: P1 is not P10), Alt+B on the first
// tab reads the authorised movements, Esc closes.
TEST_F(ConsultaProducto, Teclas)
{
    Movimiento(QStringLiteral("ENT"), 1, QStringLiteral("A"), QDate::currentDate().toString(Qt::ISODate), 1);
    conPRODUCTO* f = Abre(QString());
    QPointer<conPRODUCTO> vigilada(f);
    f->activateWindow();
    f->busqueda()->setFocus();
    f->busqueda()->setText(QStringLiteral("P1"));
    QTest::keyClick(f->busqueda(), Qt::Key_Return);
    EXPECT_EQ(f->producto(), QStringLiteral("P1"));
    EXPECT_EQ(f->campo(QStringLiteral("DESCRIPCION_PRODUCTO"))->text(), QStringLiteral("Tornillo"));
    EXPECT_EQ(f->busqueda()->text(), QString());
    ASSERT_EQ(f->pestanasProducto()->currentIndex(), 0);
    EXPECT_EQ(f->grid(QStringLiteral("MOV_AUT"))->filas(), 0);
    QTest::keyClick(f->busqueda(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(f->grid(QStringLiteral("MOV_AUT"))->filas(), 1);
    QTest::keyClick(f->busqueda(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(vigilada.isNull() || !vigilada->isVisible());
    delete vigilada.data();
}

// The picture: natural size with the bars it needs (none, the vertical one, both), the keys that
// move them, and fitted to the frame without bars.
TEST_F(ConsultaProducto, BarrasDeLaImagen)
{
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    f->resize(900, 700);
    f->pestanasProducto()->setCurrentIndex(4);
    QApplication::processEvents();
    QScrollArea* marco = f->marcoImagen();
    const QSize vista = marco->viewport()->size();
    const struct {
        const char* caso;
        QSize tamano;
        bool horizontal, vertical;
    } casos[] = {
        {"smaller", QSize(20, 20), false, false},
        {"only taller", QSize(20, vista.height() + 300), false, true},
        {"larger both ways", QSize(vista.width() + 300, vista.height() + 300), true, true},
    };
    for (const auto& c : casos) {
        QImage imagen(c.tamano, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        imagen.save(&b, "BMP");
        Datos(QStringLiteral("DELETE FROM IN_PRODUCTO_IMAGEN;"
                             "INSERT INTO IN_PRODUCTO_IMAGEN (CODIGO_EMPRESA, CODIGO_PRODUCTO, TIPO_ARCHIVO, IMAGEN)"
                             " VALUES ('E1', 'P1', 'BMP', decode('%1', 'hex'))")
                  .arg(QString::fromLatin1(bytes.toHex())));
        f->LeeDatos();
        f->pestanasProducto()->setCurrentIndex(0);
        f->pestanasProducto()->setCurrentIndex(4);
        QApplication::processEvents();
        EXPECT_EQ(marco->horizontalScrollBar()->isVisible(), c.horizontal) << c.caso;
        EXPECT_EQ(marco->verticalScrollBar()->isVisible(), c.vertical) << c.caso;
        EXPECT_FALSE(f->archivoImagen().isEmpty()) << c.caso;
    }
    QScrollBar* h = marco->horizontalScrollBar();
    QScrollBar* v = marco->verticalScrollBar();
    marco->setFocus();
    QTest::keyClick(marco, Qt::Key_End);
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(marco, Qt::Key_Home);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);
    QTest::keyClick(marco, Qt::Key_Right);
    EXPECT_EQ(h->value(), std::min(h->maximum(), 100 * h->singleStep()));
    f->ajustar()->setChecked(true);
    QApplication::processEvents();
    EXPECT_FALSE(h->isVisible());
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(f->imagen()->size(), marco->viewport()->size());
    f->ajustar()->setChecked(false);
    QApplication::processEvents();
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->value(), 0);
}

// The list of a document's movements: none says so and gives False, one is taken at once, three
// stay for the user with the origin described from the first.
TEST_F(ConsultaProducto, MovimientosDeUnDocumento)
{
    for (int n : {11, 12, 13})
        Movimiento(QStringLiteral("ENT"), n, QStringLiteral("A"), QStringLiteral("2026-03-10"), 1);
    Directo(QStringLiteral("INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                           " NUMERO_MOVIMIENTO, TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3)"
                           " VALUES ('E1', 'B1', 'ENT', 11, 'IC', 'S1', 'COM', '1'),"
                           " ('E1', 'B1', 'ENT', 12, 'TR', 'B1', '9', NULL), ('E1', 'B1', 'ENT', 13, 'TR', 'B1', '9', NULL);"
                           "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO)"
                           " VALUES ('E1', 'COM', 'Compras')"));
    const struct {
        const char* caso;
        QStringList valores;
        bool ok;
        int mensajes, modales;
        QString llave;
    } casos[] = {
        {"none", {"IC", "S1", "COM", "2", "", ""}, false, 1, 0, QString()},
        {"one", {"IC", "S1", "COM", "1", "", ""}, true, 0, 0, QStringLiteral("B1/ENT/11")},
        {"another company's value never matches", {"TR", "B1", "1", "", "", ""}, false, 1, 0, QString()},
    };
    for (const auto& c : casos) {
        guion().limpia();
        lisMOVXREFERENCIA lista;
        for (const QString& v : c.valores)
            Apila_valor(v);
        lista.Muestra();
        const bool ok = Saca_valor().toBool();
        EXPECT_EQ(ok, c.ok) << c.caso;
        EXPECT_EQ(guion().textos().size(), c.mensajes) << c.caso;
        EXPECT_EQ(guion().dialogosModales, c.modales) << c.caso;
        if (ok) {
            QStringList llave;
            for (int i = 0; i < 3; ++i)
                llave.prepend(Saca_valor().toString().trimmed());
            EXPECT_EQ(llave.join(QLatin1Char('/')), c.llave) << c.caso;
        }
        EXPECT_EQ(Valores_en_pila(), 0) << c.caso;
    }
    // Three rows (two here, the transfer's): the list shows, sorted by number, the origin described.
    Movimiento(QStringLiteral("SAL"), 14, QStringLiteral("A"), QStringLiteral("2026-03-10"), 1);
    Directo(QStringLiteral("INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                           " NUMERO_MOVIMIENTO, TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2)"
                           " VALUES ('E1', 'B1', 'SAL', 14, 'TR', 'B1', '9')"));
    guion().limpia();
    QString origen;
    int filas = 0;
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<lisMOVXREFERENCIA&>(d);
        filas = l.lista()->cuenta();
        origen = l.findChild<QLineEdit*>(QStringLiteral("TIPO_REFERENCIA"))->text();
        l.Aceptar();
    };
    lisMOVXREFERENCIA lista;
    for (const char* v : {"TR", "B1", "9", "", "", ""})
        Apila_valor(QString::fromLatin1(v));
    lista.Muestra();
    ASSERT_TRUE(Saca_valor().toBool());
    EXPECT_EQ(filas, 3);
    EXPECT_FALSE(origen.isEmpty());
    EXPECT_EQ(Saca_valor().toString().trimmed(), QStringLiteral("12"));
    Saca_valor();
    Saca_valor();
}

// The movement inquiry: header, lines with the product's decimals, "Entrada" by the type, a number
// received with thousands commas, the product button.
TEST_F(ConsultaProducto, ConsultaDeMovimiento)
{
    Movimiento(QStringLiteral("ENT"), 1234, QStringLiteral("P"), QStringLiteral("2026-03-10"), 7);
    frmMenu programa(TablaHerramientas{}, OpcionesMenu{});
    Registra_consultas(programa);
    programa.show();
    ventana.programa = &programa;
    const auto fin = qScopeGuard([this] { ventana.programa = nullptr; });
    for (const char* v : {"B1", "ENT", "1,234"})
        Apila_valor(QString::fromLatin1(v));
    conIN_MOVIMIENTO m;
    m.show();
    QApplication::processEvents();
    EXPECT_EQ(m.caja(QStringLiteral("ESTADO_MOVIMIENTO"))->text(), QStringLiteral("Pendiente"));
    EXPECT_EQ(m.caja(QStringLiteral("CODIGO_BODEGA"))->text(), QStringLiteral("B1: Central"));
    EXPECT_EQ(m.caja(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"))->text(), QStringLiteral("ENT: Compra local"));
    ASSERT_EQ(m.detalle()->filas(), 1);
    EXPECT_EQ(m.detalle()->modelo()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Entrada UM"));
    EXPECT_EQ(m.detalle()->texto(2, 1), QStringLiteral("P1"));
    EXPECT_EQ(m.detalle()->texto(5, 1).toDouble(), 7);
    EXPECT_FALSE(m.fechaContabilidad()->isVisibleTo(&m));
    EXPECT_EQ(m.caja(QStringLiteral("TIPO_REFERENCIA"))->text(), QStringLiteral("Movimiento manual"));
    // The product button opens the product inquiry the program's factory makes, on the line's product.
    m.Producto_click();
    QApplication::processEvents();
    EXPECT_EQ(AyudaRecorrido::Consultas_de_producto(programa), QStringList{"P1 Tornillo"});
    EXPECT_EQ(Valores_en_pila(), 0);
}

// The window's arrangement: the tab strip takes the window's height less the header frame and the
// toolbar (+ 160), never under 4815 (the toolbar then falls below the window's edge); widths follow
// the window. A window too narrow for the warehouse grid hides its frame and widens the locations'
// one; widening it brings the frame back and the locations' frame to 4875. The same on the
// reference tab for the associated products and the units (5085).
TEST_F(ConsultaProducto, DisposicionDeLaVentana)
{
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    QTabWidget* pestanas = f->pestanasProducto();
    auto* botones = f->findChild<QToolBar*>(QStringLiteral("Botones"));
    auto* general = f->findChild<QGroupBox*>(QStringLiteral("frmGeneral"));
    ASSERT_NE(botones, nullptr);
    const auto px = [](int twips) { return twips / TWIPS_POR_PIXEL; };
    f->resize(800, 700);
    QApplication::processEvents();
    EXPECT_EQ(general->y(), px(330));
    EXPECT_EQ(pestanas->y(), px(330) + general->height() + px(45));
    EXPECT_EQ(pestanas->height(), 700 - px(330) - general->height() - (botones->height() + px(160)));
    EXPECT_EQ(pestanas->width(), 800 - px(60) - px(60));
    EXPECT_EQ(general->width(), pestanas->width());
    EXPECT_EQ(f->busqueda()->geometry().right(), pestanas->geometry().right());
    EXPECT_EQ(botones->y(), pestanas->geometry().bottom() + 1 + px(60));
    EXPECT_EQ(botones->geometry().right() + 1, 800 - px(90));
    EXPECT_LE(botones->geometry().bottom(), 700);

    f->resize(800, 300);
    QApplication::processEvents();
    EXPECT_EQ(pestanas->height(), px(4815));
    EXPECT_EQ(botones->y(), pestanas->geometry().bottom() + 1 + px(60));
    EXPECT_GT(botones->geometry().bottom(), 300);

    f->resize(800, 700);
    QApplication::processEvents();
    EXPECT_TRUE(f->marcoBodega()->isVisible());
    EXPECT_EQ(f->marcoUbicacion()->width(), px(4875));
    EXPECT_GT(f->marcoBodega()->x(), f->marcoUbicacion()->x());   // the locations on the left
    f->resize(360, 700);
    QApplication::processEvents();
    EXPECT_FALSE(f->marcoBodega()->isVisible());
    EXPECT_GT(f->marcoUbicacion()->width(), px(4875) - 40);
    f->resize(800, 700);
    QApplication::processEvents();
    EXPECT_TRUE(f->marcoBodega()->isVisible());
    EXPECT_EQ(f->marcoUbicacion()->width(), px(4875));

    pestanas->setCurrentIndex(2);
    EXPECT_TRUE(f->marcoAsociado()->isVisible());
    EXPECT_EQ(f->marcoUM()->width(), px(5085));
    f->resize(375, 700);
    QApplication::processEvents();
    EXPECT_FALSE(f->marcoAsociado()->isVisible());
    EXPECT_GT(f->marcoUM()->width(), px(5085) - 40);
    f->resize(800, 700);
    QApplication::processEvents();
    EXPECT_TRUE(f->marcoAsociado()->isVisible());
    EXPECT_EQ(f->marcoUM()->width(), px(5085));
}

// A click where the user sees a tab reaches the tab strip and shows that tab; a click on
// "Información general" reaches the box.
TEST_F(ConsultaProducto, ClicEnLaPestana)
{
    std::unique_ptr<conPRODUCTO> f(Abre(QStringLiteral("P1")));
    f->resize(800, 700);
    QApplication::processEvents();
    QTabBar* barra = f->pestanasProducto()->tabBar();
    const QPoint punto = barra->mapTo(f.get(), barra->tabRect(1).center());
    QWidget* debajo = f->childAt(punto);
    ASSERT_NE(debajo, nullptr);
    EXPECT_EQ(debajo, barra) << debajo->metaObject()->className() << " " << qPrintable(debajo->objectName());
    QTest::mouseClick(debajo, Qt::LeftButton, {}, debajo->mapFrom(f.get(), punto));
    EXPECT_EQ(f->pestanasProducto()->currentIndex(), 1);
    const QPoint caja = f->general()->mapTo(f.get(), QPoint(5, f->general()->height() / 2));
    QWidget* w = f->childAt(caja);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, f->general()) << w->metaObject()->className() << " " << qPrintable(w->objectName());
}

// Clearing GRAL leaves the code and description of the header (885 high) and moves the tab strip
// up to 1260; the tab strip takes the room given back. Closing and reopening keeps it cleared;
// ticking it shows every row again.
TEST_F(ConsultaProducto, GeneralPlegado)
{
    Almacen_usuario()->clear();
    conPRODUCTO* f = Abre(QStringLiteral("P1"));
    auto* general = f->findChild<QGroupBox*>(QStringLiteral("frmGeneral"));
    EXPECT_TRUE(f->general()->isChecked());
    EXPECT_TRUE(f->campo(QStringLiteral("EXENTO_IVA"))->isVisible());
    EXPECT_GE(general->height(), f->campo(QStringLiteral("EXENTO_IVA"))->geometry().bottom());
    const int altoPestanas = f->pestanasProducto()->height();
    f->general()->click();
    EXPECT_FALSE(f->campo(QStringLiteral("EXENTO_IVA"))->isVisible());
    EXPECT_FALSE(f->campo(QStringLiteral("COSTO_ACTIVO"))->isVisible());
    EXPECT_TRUE(f->campo(QStringLiteral("DESCRIPCION_PRODUCTO"))->isVisible());
    EXPECT_EQ(general->height(), 885 / TWIPS_POR_PIXEL);
    EXPECT_EQ(f->pestanasProducto()->y(), 1260 / TWIPS_POR_PIXEL);
    EXPECT_GT(f->pestanasProducto()->height(), altoPestanas);
    QPointer<conPRODUCTO> vigilada(f);
    f->close();
    QApplication::processEvents();
    delete vigilada.data();
    EXPECT_EQ(Lee_config(QStringLiteral("Consulta de productos y servicios  (conPRODUCTO)"), QStringLiteral("GRAL")).toString(),
              QStringLiteral("0"));

    std::unique_ptr<conPRODUCTO> otra(Abre(QStringLiteral("P1")));
    EXPECT_FALSE(otra->general()->isChecked());
    EXPECT_FALSE(otra->campo(QStringLiteral("EXENTO_IVA"))->isVisible());
    EXPECT_EQ(otra->pestanasProducto()->y(), 1260 / TWIPS_POR_PIXEL);
    otra->general()->click();
    EXPECT_TRUE(otra->campo(QStringLiteral("EXENTO_IVA"))->isVisible());
    EXPECT_GT(otra->pestanasProducto()->y(), 1260 / TWIPS_POR_PIXEL);
}

namespace {

// The sub-codes of P1 (brand MAR) under a type ST of the given level kinds and components: sizes
// TAL (S, M active in that order; X inactive), fabrics TEL (AL, PO), one-letter LET (X), the
// brand's colours AZ and RJ; the stored sub-codes as "level codes separated by '.'=state".
class MatrizSubcodigos : public ConsultaProducto {
protected:
    void SetUp() override
    {
        ConsultaProducto::SetUp();
        Directo(QStringLiteral(
            "INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR)"
            " VALUES ('E1', 'TAL', 'Tallas', 'Talla'), ('E1', 'TEL', 'Telas', 'Tela'), ('E1', 'LET', 'Letras', 'Letra');"
            "INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, VALOR_SUBCODIGO, SECUENCIA_VALOR,"
            " DESCRIPCION_VALOR, ESTADO_VALOR)"
            " VALUES ('E1', 'TAL', 'M', 2, 'Mediana', 'A'), ('E1', 'TAL', 'S', 1, 'Pequeña', 'A'),"
            "        ('E1', 'TAL', 'X', 3, 'Extra', 'I'), ('E1', 'TEL', 'AL', 1, 'Algodón', 'A'),"
            "        ('E1', 'TEL', 'PO', 2, 'Poliéster', 'A'), ('E1', 'LET', 'X', 1, 'Equis', 'A');"
            "INSERT INTO IN_MARCA_COLOR (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR, DESCRIPCION_COLOR, DESCRIPCION_CORTA_COLOR,"
            " CODIGO_COLOR_STD, ESTADO_COLOR) VALUES ('E1', 'MAR', 'RJ', 'Rojo', 'Rojo', 'RJ', 'A'),"
            " ('E1', 'MAR', 'AZ', 'Azul', 'Azul', 'AZ', 'A');"
            "UPDATE IN_PRODUCTO SET CODIGO_TIPO_SUBCODIGO = 'ST' WHERE CODIGO_PRODUCTO = 'P1'"));
    }

    // The type (kind and up to five levels "<kind><component>") and the stored sub-codes; the
    // inquiry opened on P1 and its reference tab shown; its sub-code grid.
    Grid* Matriz(const QString& tipo, const QStringList& niveles, const QStringList& guardados)
    {
        QStringList columnas, valores;
        for (int k = 0; k < niveles.size(); ++k) {
            columnas << QStringLiteral("TPO_NIVEL%1, NIVEL%1").arg(k + 1);
            valores << QStringLiteral("'%1', %2").arg(niveles.at(k).left(1),
                                                      niveles.at(k).size() > 1 ? QLatin1Char('\'') + niveles.at(k).mid(1) + QLatin1Char('\'')
                                                                               : QStringLiteral("Null"));
        }
        QString sql = QStringLiteral("INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO,"
                                     " TIPO_SUBCODIGO%1) VALUES ('E1', 'ST', 'Tipo', '%2'%3);")
                          .arg(columnas.isEmpty() ? QString() : QStringLiteral(", ") + columnas.join(QStringLiteral(", ")), tipo,
                               valores.isEmpty() ? QString() : QStringLiteral(", ") + valores.join(QStringLiteral(", ")));
        for (const QString& g : guardados) {
            const QStringList partes = g.split(QLatin1Char('='));
            const QStringList n = partes.first().split(QLatin1Char('.'));
            QStringList celdas;
            for (int k = 0; k < 5; ++k)
                celdas << (k < n.size() ? QLatin1Char('\'') + n.at(k) + QLatin1Char('\'') : QStringLiteral("Null"));
            sql += QStringLiteral("INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_N1,"
                                  " SUBCODIGO_N2, SUBCODIGO_N3, SUBCODIGO_N4, SUBCODIGO_N5, ESTADO_SUBCODIGO)"
                                  " VALUES ('E1', 'P1', '%1', %2, '%3');")
                       .arg(n.join(QString()), celdas.join(QStringLiteral(", ")), partes.last());
        }
        Directo(sql);
        forma_.reset(Abre(QStringLiteral("P1")));
        forma_->pestanasProducto()->setCurrentIndex(2);
        return forma_->grid(QStringLiteral("SCOD"));
    }
    static QStringList Titulos(Grid* g)
    {
        QStringList t;
        for (int c = 0; c < g->columnas(); ++c)
            t << g->modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return t;
    }
    // Each row: its cells joined by "|" (a check cell as its state, 0, 1 or 2).
    static QStringList Filas(Grid* g)
    {
        QStringList filas;
        for (int f = 1; f <= g->filas(); ++f) {
            QStringList celdas;
            for (int c = 1; c <= g->columnas(); ++c)
                celdas << (g->modelo()->columna(c).tipo == ModeloGrid::Casilla ? QString::number(g->valor(c, f)) : g->texto(c, f));
            filas << celdas.join(QLatin1Char('|'));
        }
        return filas;
    }

    std::unique_ptr<conPRODUCTO> forma_;
};

} // namespace

// A type that is not compound shows an empty grid, without a word.
TEST_F(MatrizSubcodigos, TipoNoCompuesto)
{
    Grid* g = Matriz(QStringLiteral("NO"), {}, {});
    EXPECT_EQ(g->columnas(), 0);
    EXPECT_EQ(g->filas(), 0);
    EXPECT_EQ(guion().textos(), QStringList());
}

// Levels V, L: the free layout, a column titled by the component, "Libre" and "Estado"; rows in the
// order of the value's list position, then by the free code; a stored code its list no longer
// offers (X, inactive) ends its row there.
TEST_F(MatrizSubcodigos, DisenoLibre)
{
    Grid* g = Matriz(QStringLiteral("CO"), {QStringLiteral("VTAL"), QStringLiteral("L")},
                     {QStringLiteral("M.Z1=A"), QStringLiteral("S.B2=A"), QStringLiteral("S.A1=I"), QStringLiteral("X.C3=A")});
    EXPECT_EQ(Titulos(g), (QStringList{"Talla", "Libre", "Estado"}));
    EXPECT_EQ(Filas(g), (QStringList{"S: Pequeña|A1|I: Inactivo", "S: Pequeña|B2|A: Activo", "M: Mediana|Z1|A: Activo", "||"}));
}

// One value level: one row under blank row headers, one column per active value in list order, the
// corner "<title> -->"; an active sub-code ticked, an inactive one grey.
TEST_F(MatrizSubcodigos, UnNivel)
{
    Grid* g = Matriz(QStringLiteral("CO"), {QStringLiteral("VTAL")}, {QStringLiteral("S=A"), QStringLiteral("M=I")});
    EXPECT_EQ(Titulos(g), (QStringList{"S", "M"}));
    EXPECT_EQ(Filas(g), QStringList{"1|2"});
    EXPECT_EQ(Texto_esquina(g), QStringLiteral("Talla -->"));
    EXPECT_TRUE(g->verticalHeader()->isVisibleTo(g));
    // The row header is painted blank: no number over the one row.
    const QImage encabezado = g->verticalHeader()->grab().toImage();
    const QColor fondo = encabezado.pixelColor(2, encabezado.height() / 2);
    bool texto = false;
    for (int x = 0; x < encabezado.width() && !texto; ++x)
        for (int y = 0; y < encabezado.height() && !texto; ++y)
            texto = qGray(encabezado.pixel(x, y)) < 80 && encabezado.pixelColor(x, y) != fondo;
    EXPECT_FALSE(texto);
}

// Sizes by colours: two rows "S:Pequeña" and "M:Mediana", the colours across (by code), the size
// column's caption followed by " | Color -->"; (S, RJ) active ticked, (M, AZ) inactive grey; a
// sub-code of an inactive size (X) is not shown.
TEST_F(MatrizSubcodigos, TallasPorColores)
{
    Grid* g = Matriz(QStringLiteral("CO"), {QStringLiteral("VTAL"), QStringLiteral("C")},
                     {QStringLiteral("S.RJ=A"), QStringLiteral("M.AZ=I"), QStringLiteral("X.AZ=A")});
    EXPECT_EQ(Titulos(g), (QStringList{"Talla | Color -->", "AZ", "RJ"}));
    EXPECT_EQ(Filas(g), (QStringList{"S:Pequeña|0|1", "M:Mediana|2|0"}));
    EXPECT_EQ(Texto_esquina(g), QString());
}

// Three value levels: four rows, the outer level's text only on the first row of its group; a
// sub-code (M, PO, X) marks the fourth row, whose empty size cell takes the size above it.
TEST_F(MatrizSubcodigos, TresNiveles)
{
    Grid* g = Matriz(QStringLiteral("CO"), {QStringLiteral("VTAL"), QStringLiteral("VTEL"), QStringLiteral("VLET")},
                     {QStringLiteral("M.PO.X=A")});
    EXPECT_EQ(Titulos(g), (QStringList{"Talla", "Tela | Letra -->", "X"}));
    EXPECT_EQ(Filas(g), (QStringList{"S:Pequeña|AL:Algodón|0", "|PO:Poliéster|0", "M:Mediana|AL:Algodón|0", "|PO:Poliéster|1"}));
}

// A last level without any active value: the rows of the first levels, no value column, no mark.
TEST_F(MatrizSubcodigos, UltimoNivelSinValores)
{
    Directo(QStringLiteral("UPDATE IN_VALOR_SUBCODIGO SET ESTADO_VALOR = 'I' WHERE CODIGO_TIPO_VALOR = 'LET'"));
    Grid* g = Matriz(QStringLiteral("CO"), {QStringLiteral("VTAL"), QStringLiteral("VLET")}, {QStringLiteral("S.X=A")});
    EXPECT_EQ(Titulos(g), QStringList{"Talla | Letra -->"});
    EXPECT_EQ(Filas(g), (QStringList{"S:Pequeña", "M:Mediana"}));
}

// A colour level for a product without brand: the message once, and the first tab shown.
TEST_F(MatrizSubcodigos, ColorSinMarca)
{
    Directo(QStringLiteral("UPDATE IN_PRODUCTO SET CODIGO_MARCA = '' WHERE CODIGO_PRODUCTO = 'P1'"));
    Grid* g = Matriz(QStringLiteral("CO"), {QStringLiteral("VTAL"), QStringLiteral("C")}, {QStringLiteral("S.RJ=A")});
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{"Se detectó que los subcódigos necesitan utilizar los colores de las marcas y ud. no ha definido que"
                          " marca es el producto. DEFINALA E INTENTE NUEVAMENTE"});
    EXPECT_EQ(forma_->pestanasProducto()->currentIndex(), 0);
    EXPECT_EQ(g->filas(), 0);
}

} // namespace prueba_conPRODUCTO

